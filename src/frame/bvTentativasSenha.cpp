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

// The row of an employee's failures.
QString ChaveFuncionario(int32_t CodFuncionario)
{
  return QStringLiteral("f") + QString::number(CodFuncionario);
}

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

QString TTentativas::Mensagem(const TConta& Conta) const
{
  // The cards of a till lock no user: the operator is told which cards, how long, and that the password
  // still consents.
  if (Conta.Chave.startsWith(u'c'))
    return QStringLiteral("Cartões Deste Caixa Bloqueados por Excesso de Tentativas. Aguarde %1 Minutos ou "
                          "Solicite a Liberação dos Cartões a um Administrador. A Senha Continua Aceita.")
        .arg(limite_.Minutos);
  return QStringLiteral("Usuário Bloqueado por Excesso de Tentativas. Aguarde %1 Minutos ou Solicite a "
                        "Liberação a um Administrador.")
      .arg(limite_.Minutos);
}

TTentativas::TConta TTentativas::Funcionario(int32_t CodFuncionario) const
{
  return {ChaveFuncionario(CodFuncionario), CodFuncionario,
          QStringLiteral("o funcionário %1").arg(CodFuncionario)};
}

TTentativas::TConta TTentativas::Cartoes() const
{
  return {QStringLiteral("c") + QString::number(codcaixa_), 0, QStringLiteral("cartão desconhecido")};
}

TTentativas::TConta TTentativas::Usuario(const QString& Usuario) const
{
  return {QStringLiteral("u") + bv::senha::ResumoUsuario(Usuario), 0, QStringLiteral("usuário desconhecido")};
}

QString TTentativas::Bloqueio(const TConta& Conta)
{
  bv::db::Query q(&conexao_);
  q.SetSQL(QStringLiteral("select falhas from tentativasenha where chave = :k and bloqueadoate > :agora"));
  q.ParamByName("k").SetAsString(Conta.Chave);
  q.ParamByName("agora").SetAsDateTime(Agora());
  q.Open();
  return q.IsEmpty() ? QString() : Mensagem(Conta);
}

TTentativas::TTentativa TTentativas::Toma(const TConta& Conta)
{
  TTentativa t;
  t.Conta = Conta;
  t.Quando = Agora();
  // The count goes on from the one before unless that one is older than the lock's minutes or a lock came
  // between; a locked row is left as it stands and answers no row. The row's lock is taken by the
  // statement itself, so tries at several tills are counted one after the other.
  const QString seguinte = QStringLiteral(
      "(case when tentativasenha.bloqueadoate is null and tentativasenha.ultimafalha >= :desde "
      "then tentativasenha.falhas + 1 else 1 end)");
  bv::db::Query q(&conexao_);
  q.SetSQL(QStringLiteral("insert into tentativasenha (chave, codfuncionario, codcaixa, falhas, ultimafalha, "
                          "bloqueadoate) values (:k, :f, :c, 1, :agora, case when 1 >= :limite then :ate end) "
                          "on conflict (chave) do update set falhas = %1, bloqueadoate = case when %1 >= :limite "
                          "then :ate end, ultimafalha = excluded.ultimafalha, codcaixa = excluded.codcaixa "
                          "where tentativasenha.bloqueadoate is null or tentativasenha.bloqueadoate <= :agora "
                          "returning falhas")
               .arg(seguinte));
  q.ParamByName("k").SetAsString(Conta.Chave);
  q.ParamByName("f").SetAsInteger(Conta.CodFuncionario);
  q.ParamByName("c").SetAsInteger(codcaixa_);
  q.ParamByName("agora").SetAsDateTime(t.Quando);
  q.ParamByName("desde").SetAsDateTime(TDateTime(t.Quando.Val - limite_.Minutos / 1440.0));
  q.ParamByName("ate").SetAsDateTime(TDateTime(t.Quando.Val + limite_.Minutos / 1440.0));
  q.ParamByName("limite").SetAsInteger(limite_.Falhas);
  q.Open();
  if (q.IsEmpty()) {
    t.Bloqueio = Mensagem(Conta);
    return t;
  }
  t.Numero = bv::LeLinha<TLinhaTentativa>(q).Falhas;
  t.Ultima = t.Numero >= limite_.Falhas;
  return t;
}

QString TTentativas::Recusada(const TTentativa& Tentativa, const QString& Formulario)
{
  if (!Tentativa.Bloqueio.isEmpty()) return Tentativa.Bloqueio;
  const TConta& conta = Tentativa.Conta;
  bv::LogErro(Formulario, QStringLiteral("Senha ou cartão recusado para %1 no caixa %2 (%3 de %4)")
                              .arg(conta.Nome)
                              .arg(codcaixa_)
                              .arg(Tentativa.Numero)
                              .arg(limite_.Falhas));
  if (!Tentativa.Ultima) return {};
  RegistraOperacao(conexao_, Formulario,
                   conta.Chave.startsWith(u'c')
                       ? QStringLiteral("Bloqueio de Cartões por Excesso de Tentativas")
                       : QStringLiteral("Bloqueio por Excesso de Tentativas"),
                   conta.CodFuncionario, codcaixa_, 0, Tentativa.Quando);
  bv::LogErro(Formulario, QStringLiteral("Bloqueado por %1 minutos: %2 (caixa %3)")
                              .arg(limite_.Minutos)
                              .arg(conta.Nome)
                              .arg(codcaixa_));
  return Mensagem(conta);
}

void TTentativas::Devolve(const TTentativa& Tentativa)
{
  if (!Tentativa.Bloqueio.isEmpty() || Tentativa.Numero <= 0) return;
  bv::db::Query q(&conexao_);
  // The first try given back leaves no count behind.
  q.SetSQL(Tentativa.Numero == 1
               ? QStringLiteral("delete from tentativasenha where chave = :k and falhas = :n and ultimafalha = :agora")
               : QStringLiteral("update tentativasenha set falhas = falhas - 1, bloqueadoate = null where chave = "
                                ":k and falhas = :n and ultimafalha = :agora"));
  q.ParamByName("k").SetAsString(Tentativa.Conta.Chave);
  q.ParamByName("n").SetAsInteger(Tentativa.Numero);
  q.ParamByName("agora").SetAsDateTime(Tentativa.Quando);
  q.ExecSQL();
}

QString TTentativas::Falha(const TConta& Conta, const QString& Formulario)
{
  return Recusada(Toma(Conta), Formulario);
}

TTentativas::TTentativa TTentativas::Toma(int32_t CodFuncionario)
{
  return Toma(Funcionario(CodFuncionario));
}

TTentativas::TTentativa TTentativas::TomaCartao()
{
  return Toma(Cartoes());
}

TTentativas::TTentativa TTentativas::TomaUsuario(const QString& Usuario)
{
  return Toma(this->Usuario(Usuario));
}

QString TTentativas::Bloqueio(int32_t CodFuncionario)
{
  return Bloqueio(Funcionario(CodFuncionario));
}

QString TTentativas::Falha(int32_t CodFuncionario, const QString& Formulario)
{
  return Falha(Funcionario(CodFuncionario), Formulario);
}

void TTentativas::Sucesso(int32_t CodFuncionario)
{
  bv::db::Query q(&conexao_);
  q.SetSQL(QStringLiteral("delete from tentativasenha where chave = :k"));
  q.ParamByName("k").SetAsString(Funcionario(CodFuncionario).Chave);
  q.ExecSQL();
}

QString TTentativas::BloqueioCartao()
{
  return Bloqueio(Cartoes());
}

QString TTentativas::FalhaCartao(const QString& Formulario)
{
  return Falha(Cartoes(), Formulario);
}

QString TTentativas::BloqueioUsuario(const QString& Usuario)
{
  return Bloqueio(this->Usuario(Usuario));
}

QString TTentativas::FalhaUsuario(const QString& Usuario, const QString& Formulario)
{
  return Falha(this->Usuario(Usuario), Formulario);
}

TTentativas::TConferencia TTentativas::ConfereSenha(int32_t CodFuncionario, const QString& Senha,
                                                    const QString& Formulario)
{
  const TTentativa t = Toma(CodFuncionario);
  if (!t.Bloqueio.isEmpty()) return {false, t.Bloqueio};
  bv::db::Query q(&conexao_);
  q.SetSQL(QStringLiteral("select coalesce(senha, '') as senha from funcionario where codfuncionario = :f"));
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  q.Open();
  if (q.IsEmpty()) {
    bv::senha::ConfereNinguem(Senha);
    return {};
  }
  if (!Senha.isEmpty() && bv::senha::Confere(bv::LeLinha<TLinhaSenhaFuncionario>(q).Senha, Senha)) {
    Sucesso(CodFuncionario);
    return {true, {}};
  }
  return {false, Recusada(t, Formulario)};
}

void TTentativas::Libera(bv::db::Connection& Conexao, int32_t CodFuncionario)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("delete from tentativasenha where chave = :k"));
  q.ParamByName("k").SetAsString(ChaveFuncionario(CodFuncionario));
  q.ExecSQL();
}

int TTentativas::LiberaCartoes(bv::db::Connection& Conexao)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("delete from tentativasenha where chave like 'c%'"));
  return int(q.ExecSQL());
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
