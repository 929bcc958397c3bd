#include "frame/uCadastroFuncionario.h"

#include "frame/bvTentativasSenha.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

namespace {

struct TLinhaCadastroFuncionario final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  QString Tipousuario;
};

struct TLinhaSenhaGuardada final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codfuncionario = 0;
  QString Senha;
};

} // namespace

const bv::EntityMeta& TLinhaCadastroFuncionario::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaCadastroFuncionario>("uCadastroFuncionario.TLinhaCadastroFuncionario")
                                       .prop(BV_MEMBRO(Codfuncionario))
                                       .prop(BV_MEMBRO(Tipousuario))
                                       .build();
  return m;
}

const bv::EntityMeta& TLinhaSenhaGuardada::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaSenhaGuardada>("uCadastroFuncionario.TLinhaSenhaGuardada")
                                       .prop(BV_MEMBRO(Codfuncionario))
                                       .prop(BV_MEMBRO(Senha))
                                       .build();
  return m;
}

namespace {

TLinhaCadastroFuncionario LeCadastro(bv::db::Connection& Conexao, int32_t CodFuncionario)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("select codfuncionario, coalesce(tipousuario, '') as tipousuario from funcionario "
                          "where codfuncionario = :f"));
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  q.Open();
  if (q.IsEmpty()) throw bv::Exception(QStringLiteral("Funcionário %1 Não Cadastrado!").arg(CodFuncionario));
  return bv::LeLinha<TLinhaCadastroFuncionario>(q);
}

void GravaCredencial(bv::db::Connection& Conexao, const char* Sql, int32_t CodFuncionario, const QString& Valor)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QString::fromLatin1(Sql));
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  if (Valor.isEmpty())
    q.ParamByName("v").Clear();
  else
    q.ParamByName("v").SetAsString(Valor);
  q.ExecSQL();
}

} // namespace

void TCadastroFuncionario::GravaSenha(bv::db::Connection& Conexao, int32_t CodFuncionario, const QString& Senha,
                                      bv::senha::TCusto Custo)
{
  const TLinhaCadastroFuncionario f = LeCadastro(Conexao, CodFuncionario);
  if (Senha.isEmpty() && f.Tipousuario != u"Retaguarda")
    throw bv::Exception(QStringLiteral("Informe a Senha: o Usuário do Caixa Não Pode Ficar Sem Senha!"));
  const QString hash = Senha.isEmpty() ? QString() : bv::senha::Gera(Senha, Custo);
  bv::EmTransacao(&Conexao, [&] {
    GravaCredencial(Conexao, "update funcionario set senha = :v where codfuncionario = :f", CodFuncionario, hash);
    bv::senha::TTentativas::Libera(Conexao, CodFuncionario);
  });
}

void TCadastroFuncionario::GravaCartao(bv::db::Connection& Conexao, int32_t CodFuncionario, const QString& Cartao,
                                       bv::senha::TCusto Custo)
{
  LeCadastro(Conexao, CodFuncionario);
  const QString numero = Cartao.trimmed();
  if (!numero.isEmpty() && (numero.size() < 8 || numero == QString::number(CodFuncionario)))
    throw bv::Exception(QStringLiteral("Cartão Inválido: Informe o Número do Cartão com Pelo Menos 8 Caracteres."));
  const QString hash = numero.isEmpty() ? QString() : bv::senha::Gera(numero, Custo);
  GravaCredencial(Conexao, "update funcionario set cartao = :v where codfuncionario = :f", CodFuncionario, hash);
}

int TCadastroFuncionario::ConverteSenhas(bv::db::Connection& Conexao, bv::senha::TCusto Custo)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral("select codfuncionario, senha from funcionario where senha is not null and senha <> '' "
                          "and senha not like '$argon2id$%' order by codfuncionario"));
  q.Open();
  const auto linhas = bv::LeLinhas<TLinhaSenhaGuardada>(q);
  int n = 0;
  for (const auto& l : linhas) {
    if (bv::senha::EhHash(l.Senha)) continue;
    // Only the value read is replaced, so a password changed meanwhile is kept.
    bv::db::Query u(&Conexao);
    u.SetSQL(QStringLiteral("update funcionario set senha = :hash where codfuncionario = :f and senha = :antiga"));
    u.ParamByName("hash").SetAsString(bv::senha::Gera(l.Senha, Custo));
    u.ParamByName("f").SetAsInteger(l.Codfuncionario);
    u.ParamByName("antiga").SetAsString(l.Senha);
    n += int(u.ExecSQL());
  }
  return n;
}

void TCadastroFuncionario::Libera(bv::db::Connection& Conexao, int32_t CodFuncionario)
{
  LeCadastro(Conexao, CodFuncionario);
  bv::senha::TTentativas::Libera(Conexao, CodFuncionario);
}
