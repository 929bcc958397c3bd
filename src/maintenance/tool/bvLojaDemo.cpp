#include "maintenance/tool/bvLojaDemo.h"

#include "frame/bvSenha.h"
#include "frame/uCadastroFuncionario.h"
#include "persistence/bvLinha.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/SqlText.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <vector>

namespace bv::maint {

namespace {

// What a seed statement may name: the run's values (":usuario", ":pfx", ":senhapfx",
// ":segredopix", ":numerocaixa", ":serie"), the keys of the rows ensured before it and the counters.
using Valores = QHash<QString, bv::Value>;

void Liga(db::Query& q, const QString& sql, const Valores& valores, const QString& onde)
{
  q.SetSQL(sql);
  for (db::Param& p : q.GetParams()) {
    const auto v = valores.constFind(p.Nome().toLower());
    if (v == valores.constEnd())
      throw bv::Exception(QStringLiteral("%1: parâmetro desconhecido :%2").arg(onde, p.Nome()));
    if (v->Type() == bv::ValueType::Bytes)
      p.SetAsBytes(v->ToBytes());
    else
      p.SetValue(*v);
  }
}

// The first column of the first row as an integer; 0 when there is no row.
int Inteiro(db::Connection& c, const QString& sql, const Valores& valores = {}, const QString& onde = {})
{
  db::Query q(&c);
  Liga(q, sql, valores, onde);
  q.Open();
  const int r = q.IsEmpty() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
  q.Close();
  return r;
}

struct TLinhaSenhaDemo final : bv::TbvEntidade {
  BV_ENTIDADE
  QString Senha;
};

const bv::EntityMeta& TLinhaSenhaDemo::Meta()
{
  static const bv::EntityMeta& m =
      bv::entity<TLinhaSenhaDemo>("bvLojaDemo.TLinhaSenhaDemo").prop(BV_MEMBRO(Senha)).build();
  return m;
}

bool SenhaConfere(db::Connection& c, int funcionario, const QString& senha)
{
  db::Query q(&c);
  q.SetSQL(QStringLiteral("select coalesce(senha, '') as senha from funcionario where codfuncionario = :f"));
  q.ParamByName("f").SetAsInteger(funcionario);
  q.Open();
  return !q.IsEmpty() && bv::senha::Confere(bv::LeLinha<TLinhaSenhaDemo>(q).Senha, senha);
}

int64_t Executa(db::Connection& c, const QString& sql, const Valores& valores, const QString& onde)
{
  db::Query q(&c);
  Liga(q, sql, valores, onde);
  return q.ExecSQL();
}

// One block of a seed file: a line "--@ <verb> [<name>] [conta <counter>] [se <condition>...]" and the
// statements up to the next such line.
//   garante <name>  the first statement finds the row's key; when it finds none (no row, null or 0) the
//                   next one adds the row and returns its key, the rest run after it, and the shop
//                   changed. The key is :<name> in every later statement.
//   altera          every statement; one that touches a row changes the shop.
//   executa         every statement, not counted as a change.
// "conta <counter>" adds one to :<counter> before the block runs. A condition is "certificado" (a
// certificate was given), "VAR=value" or "VAR!=value" of the environment; all must hold.
struct Bloco {
  QString Onde; // file:line
  QString Verbo;
  QString Nome;
  QString Contador;
  QStringList Condicoes;
  QStringList Comandos;
};

std::vector<Bloco> LeSemente(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw bv::Exception(QStringLiteral("Semente da loja de demonstração ilegível: ") + arquivo);
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n');
  std::vector<Bloco> blocos;
  QString corpo;
  const auto fecha = [&] {
    if (blocos.empty()) return;
    Bloco& b = blocos.back();
    b.Comandos = db::sql::SplitStatements(corpo, db::sql::Dialect::PostgreSQL);
    if (b.Comandos.isEmpty() || (b.Verbo == u"garante" && b.Comandos.size() < 2))
      throw bv::Exception(QStringLiteral("%1: bloco sem os comandos de \"%2\"").arg(b.Onde, b.Verbo));
    corpo.clear();
  };
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const QString& linha = linhas[i];
    if (!linha.startsWith(u"--@")) {
      if (!blocos.empty()) corpo += linha + u'\n';
      continue;
    }
    fecha();
    Bloco b;
    b.Onde = QStringLiteral("%1:%2").arg(QFileInfo(arquivo).fileName()).arg(i + 1);
    const QStringList t = linha.mid(3).split(u' ', Qt::SkipEmptyParts);
    qsizetype k = 0;
    b.Verbo = t.value(k++);
    if (b.Verbo != u"garante" && b.Verbo != u"altera" && b.Verbo != u"executa")
      throw bv::Exception(QStringLiteral("%1: verbo desconhecido \"%2\"").arg(b.Onde, b.Verbo));
    if (b.Verbo == u"garante" && k < t.size() && t[k] != u"conta" && t[k] != u"se") b.Nome = t[k++];
    if (k + 1 < t.size() && t[k] == u"conta") {
      b.Contador = t[k + 1];
      k += 2;
    }
    if (k < t.size() && t[k] == u"se") {
      b.Condicoes = t.mid(k + 1);
      k = t.size();
    }
    if (k < t.size()) throw bv::Exception(QStringLiteral("%1: linha de bloco inválida").arg(b.Onde));
    blocos.push_back(std::move(b));
  }
  fecha();
  return blocos;
}

bool Vale(const Bloco& b, bool certificado)
{
  static const QRegularExpression re(QStringLiteral("^(BV_[A-Z_]+)(!?=)(.*)$"));
  for (const QString& c : b.Condicoes) {
    if (c == u"certificado") {
      if (!certificado) return false;
      continue;
    }
    const auto m = re.match(c);
    if (!m.hasMatch()) throw bv::Exception(QStringLiteral("%1: condição inválida \"%2\"").arg(b.Onde, c));
    if ((qEnvironmentVariable(m.captured(1).toLatin1().constData()) == m.captured(3)) != (m.captured(2) == u"="))
      return false;
  }
  return true;
}

void Carrega(db::Connection& c, const Bloco& b, Valores& valores, QHash<QString, int>& contadores, TLojaDemo& r)
{
  if (!b.Contador.isEmpty()) valores.insert(b.Contador, ++contadores[b.Contador]);
  if (b.Verbo == u"garante") {
    int k = Inteiro(c, b.Comandos[0], valores, b.Onde);
    const bool novo = !k;
    if (novo) {
      r.Alterou = true;
      k = Inteiro(c, b.Comandos[1], valores, b.Onde);
      if (k <= 0) throw bv::Exception(QStringLiteral("Falha ao gravar a loja de demonstração: ") + b.Comandos[1]);
    }
    if (!b.Nome.isEmpty()) valores.insert(b.Nome, k);
    for (qsizetype i = 2; novo && i < b.Comandos.size(); ++i)
      Executa(c, b.Comandos[i], valores, b.Onde);
    return;
  }
  for (const QString& sql : b.Comandos)
    if (Executa(c, sql, valores, b.Onde) > 0 && b.Verbo == u"altera") r.Alterou = true;
}

} // namespace

bool NomeBancoValido(const QString& nome)
{
  static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
  return re.match(nome).hasMatch();
}

bool CriaBancoSeAusente(const TDestinoBanco& destino)
{
  if (!NomeBancoValido(destino.Banco))
    throw bv::Exception(QStringLiteral("Nome de banco inválido: \"%1\"").arg(destino.Banco));
  db::Connection c;
  c.SetServer(destino.Servidor);
  c.SetPort(destino.Porta);
  c.SetUsername(destino.Usuario);
  c.SetPassword(destino.Senha);
  c.SetDatabase(QStringLiteral("postgres"));
  c.Connect();
  if (Inteiro(c, QStringLiteral("select 1 from pg_database where datname = :nome"),
              {{QStringLiteral("nome"), destino.Banco}}))
    return false;
  // The name is checked above; a database name cannot be a parameter.
  c.ExecSQL(QStringLiteral("create database \"%1\" template template0 encoding 'UTF8'").arg(destino.Banco));
  c.Disconnect();
  return true;
}

namespace {

// The certificate's password and the PSP's secret go as parameters of the seed's statements: the server's
// statement log (on in a shop more often than one thinks) is off for the load's transaction, and a role
// that may not turn it off is sent no secret.
void SemRegistroDeComandos(db::Connection& c)
{
  db::Query q(&c);
  q.SetSQL(QStringLiteral(
      "select set_config('log_statement', 'none', true), set_config('log_duration', 'off', true), "
      "set_config('log_min_duration_statement', '-1', true), "
      "set_config('log_min_duration_sample', '-1', true), set_config('log_transaction_sample_rate', '0', true), "
      "set_config('log_parameter_max_length', '0', true), "
      "set_config('log_parameter_max_length_on_error', '0', true), "
      "set_config('log_min_error_statement', 'panic', true)"));
  try {
    q.Open();
  } catch (const std::exception& e) {
    throw bv::Exception(
        QStringLiteral("A senha do certificado e o segredo do PSP só são gravados por um usuário que "
                       "possa desligar o registro de comandos do servidor (%1)")
            .arg(bv::ExceptionMessage(e)));
  }
}

} // namespace

QString UsuarioDemo()
{
  return QStringLiteral("demo");
}

TLojaDemo CarregaLojaDemo(db::Connection& c, const QString& senhaOperador, const TCertificadoDemo& certificado,
                          int numeroCaixa)
{
  if (senhaOperador.isEmpty())
    throw bv::Exception(QStringLiteral("Informe a senha do operador de demonstração"));
  if (numeroCaixa < 1 || numeroCaixa > 99)
    throw bv::Exception(QStringLiteral("Número de caixa inválido: %1 (de 1 a 99)").arg(numeroCaixa));
  // One seed file per subsystem (resources/demo), in the order of their names.
  const QString pasta = QStringLiteral(":/demo");
  const QStringList arquivos = QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  if (arquivos.isEmpty()) throw bv::Exception(QStringLiteral("Sementes da loja de demonstração ausentes"));
  std::vector<Bloco> blocos;
  for (const QString& a : arquivos)
    for (Bloco& b : LeSemente(pasta + u'/' + a))
      blocos.push_back(std::move(b));

  Valores valores{{QStringLiteral("usuario"), UsuarioDemo()},
                  {QStringLiteral("pfx"), certificado.Pfx},
                  {QStringLiteral("senhapfx"), certificado.Senha},
                  {QStringLiteral("segredopix"), qEnvironmentVariable("BV_DEMO_PIX_SEGREDO")},
                  // The till as it shows its number ("001") and the NFC-e series of its own.
                  {QStringLiteral("numerocaixa"), QStringLiteral("%1").arg(numeroCaixa, 3, 10, QLatin1Char('0'))},
                  {QStringLiteral("serie"), QString::number(numeroCaixa)}};
  QHash<QString, int> contadores;
  const bool comCertificado = !certificado.Pfx.isEmpty();
  TLojaDemo r;
  c.StartTransaction();
  try {
    if (!certificado.Senha.isEmpty() || !valores.value(QStringLiteral("segredopix")).ToString().isEmpty())
      SemRegistroDeComandos(c);
    if (!Inteiro(c, QStringLiteral("select count(*) from configuracao")))
      throw bv::Exception(QStringLiteral("O banco não está atualizado (configuracao sem linha)"));
    for (const Bloco& b : blocos)
      if (Vale(b, comCertificado)) Carrega(c, b, valores, contadores, r);
    // The operator's password as the register stores it (a hash); kept while it is the one given.
    const int funcionario = valores.value(QStringLiteral("funcionario")).ToInt32();
    if (!SenhaConfere(c, funcionario, senhaOperador)) {
      TCadastroFuncionario::GravaSenha(c, funcionario, senhaOperador);
      r.Alterou = true;
    }
    c.Commit();
  } catch (...) {
    c.Rollback();
    throw;
  }
  r.CodEmitente = valores.value(QStringLiteral("emitente")).ToInt32();
  r.CodCaixa = valores.value(QStringLiteral("caixa")).ToInt32();
  r.CodFuncionario = valores.value(QStringLiteral("funcionario")).ToInt32();
  r.Produtos = contadores.value(QStringLiteral("produtos"));
  r.FormasPagamento = contadores.value(QStringLiteral("formas"));
  return r;
}

} // namespace bv::maint
