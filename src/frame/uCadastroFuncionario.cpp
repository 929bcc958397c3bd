#include "frame/uCadastroFuncionario.h"

#include "frame/bvInstalacao.h"
#include "frame/bvTentativasSenha.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Connection.h"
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

namespace {

QString Digitos(const QString& Numero)
{
  QString digitos;
  for (const QChar c : Numero)
    if (c.isDigit()) digitos += c;
  return digitos;
}

} // namespace

bool TCadastroFuncionario::CartaoDoCodigo(const QString& Numero, int32_t CodFuncionario)
{
  const QString digitos = Digitos(Numero);
  QString semZeros = digitos;
  while (semZeros.startsWith(u'0'))
    semZeros.remove(0, 1);
  const QString codigo = QString::number(CodFuncionario);
  // The code written with at least 4 digits, anywhere ("0019" for 19, "4321" for 4321): a number holding a
  // code that long is guessed from it, one merely ending with a shorter code is not.
  if (semZeros == codigo || digitos.contains(QStringLiteral("%1").arg(CodFuncionario, 4, 10, QChar(u'0'))))
    return true;
  if (CodFuncionario <= 0) return false;
  // The code written again and again (from any of its digits on), then perhaps zeros.
  const QString repetido = codigo.repeated(int(semZeros.size() / codigo.size()) + 2);
  for (QString parte = semZeros; parte.size() >= codigo.size(); parte.chop(1)) {
    if (repetido.contains(parte)) return true;
    if (!parte.endsWith(u'0')) break;
  }
  return false;
}

bool TCadastroFuncionario::CartaoDeUmDigito(const QString& Numero)
{
  QString texto;
  for (const QChar c : Numero)
    if (c.isLetterOrNumber()) texto += c;
  return texto.size() > 1 && texto.count(texto.front()) == texto.size() && texto.front().isDigit();
}

void TCadastroFuncionario::GravaCartao(bv::db::Connection& Conexao, int32_t CodFuncionario, const QString& Cartao,
                                       bv::senha::TCusto Custo)
{
  LeCadastro(Conexao, CodFuncionario);
  const QString numero = Cartao.trimmed();
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral(
      "update funcionario set cartao = :hash, cartaochave = :resumo where codfuncionario = :f"));
  q.ParamByName("f").SetAsInteger(CodFuncionario);
  if (numero.isEmpty()) {
    q.ParamByName("hash").Clear();
    q.ParamByName("resumo").Clear();
    q.ExecSQL();
    return;
  }
  if (numero.size() < 8)
    throw bv::Exception(QStringLiteral("Cartão Inválido: Informe o Número do Cartão com Pelo Menos 8 Caracteres."));
  if (CartaoDeUmDigito(numero))
    throw bv::Exception(QStringLiteral("Cartão Inválido: o Número Não Pode Ser Um Só Dígito Repetido."));
  if (CartaoDoCodigo(numero, CodFuncionario))
    throw bv::Exception(QStringLiteral("Cartão Inválido: o Número Não Pode Conter o Código do Funcionário."));
  const QString resumo = bv::senha::ResumoCartao(bv::app::ConfigInstalacao().ChaveCartao, numero);
  if (resumo.isEmpty())
    throw bv::Exception(
        QStringLiteral("Chave dos Cartões Não Configurada: Informe [cartao] chave no instalacao.ini, "
                       "com Pelo Menos %1 Caracteres.")
            .arg(bv::senha::kChaveCartaoMinima));
  bv::db::Query outro(&Conexao);
  outro.SetSQL(
      QStringLiteral("select 1 from funcionario where cartaochave = :resumo and codfuncionario <> :f"));
  outro.ParamByName("resumo").SetAsString(resumo);
  outro.ParamByName("f").SetAsInteger(CodFuncionario);
  outro.Open();
  if (!outro.IsEmpty()) throw bv::Exception(QStringLiteral("Cartão Já Cadastrado para Outro Funcionário!"));
  q.ParamByName("hash").SetAsString(bv::senha::Gera(numero, Custo));
  q.ParamByName("resumo").SetAsString(resumo);
  q.ExecSQL();
}

int TCadastroFuncionario::ConverteSenhas(bv::db::Connection& Conexao, bv::senha::TCusto Custo)
{
  // The rows are locked while they are read, so each is rewritten by its key alone: a password kept as
  // typed is read here but never sent back to the server, where a statement log would keep it. Whether
  // there is one is asked first, without a transaction: the usual answer is no, in one round trip.
  {
    bv::db::Query ha(&Conexao);
    ha.SetSQL(QStringLiteral("select 1 from funcionario where senha is not null and senha <> '' and senha not "
                             "like '$argon2id$%' limit 1"));
    ha.Open();
    if (ha.IsEmpty()) return 0;
  }
  int n = 0;
  bv::EmTransacao(&Conexao, [&] {
    bv::db::Query q(&Conexao);
    q.SetSQL(QStringLiteral(
        "select codfuncionario, senha from funcionario where senha is not null and senha <> '' "
        "and senha not like '$argon2id$%' order by codfuncionario for update"));
    q.Open();
    for (auto& l : bv::LeLinhas<TLinhaSenhaGuardada>(q)) {
      if (bv::senha::EhHash(l.Senha)) continue;
      bv::db::Query u(&Conexao);
      u.SetSQL(QStringLiteral("update funcionario set senha = :hash where codfuncionario = :f"));
      u.ParamByName("hash").SetAsString(bv::senha::Gera(l.Senha, Custo));
      u.ParamByName("f").SetAsInteger(l.Codfuncionario);
      l.Senha.fill(QChar(u'\0'));
      n += int(u.ExecSQL());
    }
  });
  // The old row versions still hold the passwords as typed until the table is rewritten; a session that
  // holds the table meanwhile is not waited for long.
  if (n > 0 && !Conexao.IsMySQL() && !Conexao.InTransaction()) {
    Conexao.ExecSQL(QStringLiteral("set lock_timeout = '10s'"));
    try {
      Conexao.ExecSQL(QStringLiteral("vacuum full funcionario"));
    } catch (...) {
      Conexao.ExecSQL(QStringLiteral("reset lock_timeout"));
      throw;
    }
    Conexao.ExecSQL(QStringLiteral("reset lock_timeout"));
  }
  return n;
}

void TCadastroFuncionario::Libera(bv::db::Connection& Conexao, int32_t CodFuncionario)
{
  LeCadastro(Conexao, CodFuncionario);
  bv::senha::TTentativas::Libera(Conexao, CodFuncionario);
}
