#include "frame/bvTentativasSenha.h"

#include "frame/bvSenha.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/bvLog.h"

namespace {

struct TLinhaTentativa final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Falhas = 0;
};

struct TLinhaSenhaFuncionario final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Senha;
};

} // namespace

const bv::EntityMeta& TLinhaTentativa::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaTentativa>("bvTentativasSenha.TLinhaTentativa").prop(BV_MEMBRO(Falhas)).build();
  return m;
}

const bv::EntityMeta& TLinhaSenhaFuncionario::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaSenhaFuncionario>("bvTentativasSenha.TLinhaSenhaFuncionario").prop(BV_MEMBRO(Senha)).build();
  return m;
}

namespace bv::senha {

TTentativas::TTentativas(bv::db::Connection& Conexao, int32_t CodCaixa, TLimite Limite)
    : conexao_(Conexao), codcaixa_(CodCaixa), limite_(std::move(Limite))
{
}

TDateTime TTentativas::Agora() const
{
  return limite_.Agora ? limite_.Agora() : bv::Now();
}

QString TTentativas::Mensagem() const
{
  return QStringLiteral("Usuário Bloqueado por Excesso de Tentativas. Aguarde %1 Minutos ou Solicite a "
                        "Liberação a um Administrador.")
      .arg(limite_.Minutos);
}

void TTentativas::Prepara(bv::db::Query& q, const QString& Sql, int32_t CodFuncionario) const
{
  q.SetSQL(Sql);
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  q.ParamByName("c").SetAsInteger(codcaixa_);
}

QString TTentativas::Bloqueio(int32_t CodFuncionario)
{
  bv::db::Query q(&conexao_);
  Prepara(q, QStringLiteral("select falhas from tentativasenha where codfuncionario = :f and codcaixa = :c and "
                            "bloqueadoate > :agora"),
          CodFuncionario);
  q.ParamByName("agora").SetAsDateTime(Agora());
  q.Open();
  return q.IsEmpty() ? QString() : Mensagem();
}

QString TTentativas::Falha(int32_t CodFuncionario, const QString& Formulario)
{
  bv::db::Query q(&conexao_);
  Prepara(q, QStringLiteral("insert into tentativasenha (codfuncionario, codcaixa, falhas) values (:f, :c, 1) "
                            "on conflict (codfuncionario, codcaixa) do update set falhas = tentativasenha.falhas "
                            "+ 1 returning falhas"),
          CodFuncionario);
  q.Open();
  const int falhas = bv::LeLinha<TLinhaTentativa>(q).Falhas;
  bv::LogErro(Formulario, QStringLiteral("Senha ou cartão recusado para o funcionário %1 no caixa %2 (%3 de %4)")
                              .arg(CodFuncionario)
                              .arg(codcaixa_)
                              .arg(falhas)
                              .arg(limite_.Falhas));
  if (falhas < limite_.Falhas) return {};
  const TDateTime agora = Agora();
  bv::db::Query b(&conexao_);
  Prepara(b, QStringLiteral("update tentativasenha set falhas = 0, bloqueadoate = :ate where codfuncionario = :f "
                            "and codcaixa = :c"),
          CodFuncionario);
  b.ParamByName("ate").SetAsDateTime(TDateTime(agora.Val + limite_.Minutos / 1440.0));
  b.ExecSQL();
  RegistraOperacao(conexao_, Formulario, QStringLiteral("Bloqueio por Excesso de Tentativas"), CodFuncionario,
                   codcaixa_, 0, agora);
  bv::LogErro(Formulario, QStringLiteral("Funcionário %1 bloqueado no caixa %2 por %3 minutos")
                              .arg(CodFuncionario)
                              .arg(codcaixa_)
                              .arg(limite_.Minutos));
  return Mensagem();
}

void TTentativas::Sucesso(int32_t CodFuncionario)
{
  bv::db::Query q(&conexao_);
  Prepara(q, QStringLiteral("delete from tentativasenha where codfuncionario = :f and codcaixa = :c"), CodFuncionario);
  q.ExecSQL();
}

TTentativas::TConferencia TTentativas::ConfereSenha(int32_t CodFuncionario, const QString& Senha,
                                                    const QString& Formulario)
{
  if (Senha.isEmpty()) return {};
  if (QString b = Bloqueio(CodFuncionario); !b.isEmpty()) return {false, b};
  bv::db::Query q(&conexao_);
  q.SetSQL(QStringLiteral("select coalesce(senha, '') as senha from funcionario where codfuncionario = :f"));
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  q.Open();
  if (!q.IsEmpty() && bv::senha::Confere(bv::LeLinha<TLinhaSenhaFuncionario>(q).Senha, Senha)) {
    Sucesso(CodFuncionario);
    return {true, {}};
  }
  return {false, Falha(CodFuncionario, Formulario)};
}

void TTentativas::Libera(bv::db::Connection& Conexao, int32_t CodFuncionario)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("delete from tentativasenha where codfuncionario = :f"));
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  q.ExecSQL();
}

void RegistraOperacao(bv::db::Connection& Conexao, const QString& Formulario, const QString& Operacao,
                      int32_t CodUsuario, int32_t CodCaixa, int32_t CodVenda, TDateTime Quando)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("insert into operacaoadm (formulario, codusuario, dataoperacao, tipooperacao, codcaixa, "
                          "codvenda) values (:formulario, :codusuario, :dataoperacao, :tipooperacao, :codcaixa, "
                          ":codvenda)"));
  q.ParamByName("formulario").SetAsString(Formulario);
  q.ParamByName("codusuario").SetAsInteger(CodUsuario);
  q.ParamByName("dataoperacao").SetAsDateTime(Quando);
  q.ParamByName("tipooperacao").SetAsString(Operacao);
  if (CodCaixa > 0)
    q.ParamByName("codcaixa").SetAsInteger(CodCaixa);
  else
    q.ParamByName("codcaixa").Clear();
  if (CodVenda > 0)
    q.ParamByName("codvenda").SetAsInteger(CodVenda);
  else
    q.ParamByName("codvenda").Clear();
  q.ExecSQL();
}

} // namespace bv::senha
