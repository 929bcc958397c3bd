// The schema update against a real PostgreSQL: fresh databases, pending steps only, failing statements,
// interruption, unreachable servers and the progress shown.
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "maintenance/uAtualizacao.h"
#include "maintenance/ui/uStatusAtualizacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"

#include "support/bvTestMain.h"
#include "support/fakes/bvRelayTcp.h"
#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

namespace test_atualizacao {

// Drives the schema update against PostgreSQL databases created and dropped by the tests, then
// compares marker rows, the stored versaobanco, the log and the progress events with what a run
// should leave. The fixture points the program path at a temporary folder, so arquivo.ini and
// pdv.log are found there, and a hook replaces the progress window with a recorder. Tests that use
// their own scripts follow a fixed order: create the database, write arquivo.ini, create the
// update objects, replace the steps, run. Versions count from 0, so n steps end at version n - 1.
// The last test leaves the fixture aside and checks the real window.
BVTEST_USE_QAPPLICATION();

namespace {

// A database of its own for each test, on the test server.
class Banco {
public:
  // Drops what an aborted run may have left under the same name before creating the database.
  // template0 lets the encoding be stated whatever the server's default template uses. The name
  // goes into the SQL unquoted, so PostgreSQL folds it to lower case while SetDatabase passes it
  // as written: keep suffixes in lower case, without spaces or signs.
  explicit Banco(const QString& sufixo)
  {
    const auto& pg = bvtest::Pg();
    nome = pg.database + QStringLiteral("_") + sufixo;
    Admin().ExecSQL(QStringLiteral("drop database if exists %1").arg(nome));
    Admin().ExecSQL(QStringLiteral("create database %1 template template0 encoding 'UTF8'").arg(nome));
    bvtest::SetCoordinates(conn, pg);
    conn.SetDatabase(nome);
  }
  // The test's own session is closed first. Force ends the others, such as the update's
  // ConnectLocal, because a Banco is a local of the test body and dies before TearDown frees the
  // update objects. Errors are swallowed since an exception leaving a destructor would end the
  // whole test program.
  ~Banco()
  {
    conn.Disconnect();
    try {
      Admin().ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(nome));
    } catch (...) {
    }
  }
  // One connection shared by the Banco objects, given its coordinates on first use, which the
  // still empty database name reveals. It stays on the test server's base database because
  // PostgreSQL does not drop the database a session is connected to.
  static bv::db::Connection& Admin()
  {
    static bv::db::Connection c;
    if (c.Database().isEmpty()) {
      const auto& pg = bvtest::Pg();
      bvtest::SetCoordinates(c, pg);
    }
    return c;
  }
  QString nome;
  bv::db::Connection conn;
};

// Turns the calls on the progress window into text lines, so a test can compare their order and
// arguments as one list. The list belongs to the fixture and must outlive this object, which holds
// just a pointer to it.
class StatusTeste final : public bv::maint::IStatusAtualizacao {
public:
  explicit StatusTeste(QStringList* eventos) : e(eventos) {}
  void Mostrar() override { *e << QStringLiteral("mostrar"); }
  void Ocultar() override { *e << QStringLiteral("ocultar"); }
  void SetStatus(const QString& t) override { *e << QStringLiteral("status ") + t; }
  void SetMaximo(int m) override { *e << QStringLiteral("maximo %1").arg(m); }
  void SetPosicao(int p) override { *e << QStringLiteral("posicao %1").arg(p); }
  // Simulates the program being closed in the middle of an update. With interromperEm = 2 the
  // first two calls pass and the third throws. While interromperEm is negative the calls are not
  // even counted, because the test on the left of && fails first.
  void ProcessaMensagens() override
  {
    if (interromperEm >= 0 && ++chamadas > interromperEm) throw std::runtime_error("programa encerrado");
  }
  QStringList* e;
  // -1 switches the interruption off; 0 would throw at the very first call.
  int interromperEm = -1;
  int chamadas = 0;
};

class Atualizacao : public testing::Test {
protected:
  void SetUp() override
  {
    // The counter outlives the single tests, so each SetUp gets a fresh folder and no test reads
    // the arquivo.ini or pdv.log of an earlier one.
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/atualizacao%1/").arg(++n);
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    status = nullptr;
    // Must be in place before CriaObjetosAtualizacao, which asks it for the status object.
    // Ownership goes to the caller; the fixture keeps a plain pointer in status so that a test can
    // set interromperEm later. The pointer is null until the objects are created.
    bv::maint::ganchos::NovoStatusAtualizacao = [this]() -> std::unique_ptr<bv::maint::IStatusAtualizacao> {
      auto s = std::make_unique<StatusTeste>(&eventos);
      status = s.get();
      return s;
    };
  }
  void TearDown() override
  {
    // Freed first, while eventos still exists, since the status object writes to it. The hook is
    // cleared next because its lambda captures this fixture, which is about to be destroyed.
    LiberaObjetosAtualizacao();
    bv::maint::ganchos::NovoStatusAtualizacao = nullptr;
    bv::app::SetArquivoPrograma(QString());
  }
  // Writes arquivo.ini with the test server's coordinates. A porta of 0 stands for the server's
  // own port, so a test passes 1 to aim at a port where nothing answers. The text in extra lands
  // after the password, still inside [dadosbanco], and has to bring its own line ends.
  void Ini(const QString& banco, int porta = 0, const QString& extra = {})
  {
    const auto& pg = bvtest::Pg();
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The password and extra are filled in by one arg call, so a "%6" inside the password would be
    // kept as text instead of being taken for the next placeholder.
    f.write(
        QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\nsenha=%5\r\n%6")
            .arg(pg.host, banco, pg.user)
            .arg(porta ? porta : pg.port)
            .arg(pg.password, extra)
            .toUtf8());
  }
  // Replaces the carried steps by the given scripts.
  static void Etapas(const QStringList& scripts)
  {
    // Needs the objects of CriaObjetosAtualizacao, since DMAtualizacao is dereferenced here. The
    // position in the list is the step's number: the second script becomes step 1, named
    // "0001-teste.sql", and that name appears in the log. An empty script still gives a step,
    // holding one empty line.
    auto& lista = DMAtualizacao->AtualizacaoBanco1.ListaAtualizacoes;
    lista.Clear();
    for (int i = 0; i < scripts.size(); ++i) {
      TSql& s = lista.Add();
      s.Nome = QStringLiteral("%1-teste.sql").arg(i, 4, 10, QChar(u'0'));
      s.SQL = scripts[i].split(u'\n');
    }
  }
  // Creates the configuracao table without a row, so a test that needs a stored version inserts it
  // itself.
  static void Bootstrap(Banco& b) { b.conn.ExecSQL(bv::maint::ScriptBootstrap()); }
  // Gives an empty string when no log was written, so it can be printed in a failure message
  // without checking first.
  QString Log()
  {
    QFile f(pasta + QStringLiteral("pdv.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QString pasta;
  QStringList eventos;
  StatusTeste* status = nullptr;
};

TEST_F(Atualizacao, FreshDatabaseHoldsEveryStep)
{
  Banco b(QStringLiteral("novo"));
  const auto& pg = bvtest::Pg();
  // Starts at -1 so that the 0 expected below proves the call really wrote the count. No
  // arquivo.ini is needed here, because the coordinates are passed as arguments.
  int falhas = -1;
  const int versao = bv::maint::CriaBancoAtualizado(pg.host, pg.port, pg.user, pg.password, b.nome, &falhas);
  const int n = int(bv::maint::EtapasEmbutidas().size());
  EXPECT_EQ(versao, n - 1);
  EXPECT_EQ(falhas, 0) << Log().toStdString();
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QString::number(n - 1));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from configuracao")),
            QStringLiteral("1"));
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select count(*) from configuracao2 where codconfiguracao = 1")),
            QStringLiteral("1"));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from configuracaonfce")),
            QStringLiteral("0"));
  // The serial of configuracao2 goes on after the row the step inserted.
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("insert into configuracao2 default values returning codconfiguracao")),
            QStringLiteral("2"));
  // Objects that the shop's other programs and the till's routines name.
  const char* const objetos[] = {
      "select count(*) from information_schema.columns where table_name = 'configuracao' and "
      "column_name = 'codformapagamentofp' and data_type = 'integer'",
      "select count(*) from (select 1 from pg_constraint where conname in ('pk_pagamentoprodutopedido', "
      "'fk_pagamentoprodutopedido_codproduto', 'fk_pagamentoprodutopedido_codpedido', "
      "'fk_pagamentoprodutopedido_sequencia', 'fk_pagamentoprodutopedido_codpagamentoparcial') having "
      "count(*) = 5) t",
      "select count(*) from pg_trigger t join pg_proc p on p.oid = t.tgfoid where t.tgname = "
      "'tg_atualiza_num_item_produtopedido' and p.proname = 'atualiza_num_item_produtopedido'",
      "select count(*) from pg_trigger t join pg_proc p on p.oid = t.tgfoid where t.tgname = "
      "'tg_atualizar_timestamp_vendafoto' and p.proname = 'atualizar_timestamp'",
      "select count(*) from (select 1 from pg_trigger where tgname in ('trigger_atualiza_numeronf', "
      "'trigger_diminui_numeronf', 'tg_atualiza_mesa_dataultimoitem', 'tg_limpa_codpedido_mesa') having "
      "count(*) = 4) t",
      "select count(*) from pg_indexes where indexname = 'idx_vendafoto_codvenda'",
      "select count(*) from (select 1 from information_schema.columns where table_name = 'vendafoto' and ("
      "(column_name = 'id' and data_type = 'integer' and column_default like 'nextval(%') or "
      "(column_name = 'codvenda' and data_type = 'integer' and is_nullable = 'NO') or "
      "(column_name = 'foto' and data_type = 'bytea') or "
      "(column_name in ('created_at', 'updated_at') and data_type = 'timestamp without time zone' and "
      "column_default = 'now()')) having count(*) = 5) t",
      "select count(*) from pg_constraint c join pg_attribute a on a.attrelid = c.conrelid and a.attnum = "
      "c.conkey[1] where c.conrelid = 'vendafoto'::regclass and c.contype = 'p' and a.attname = 'id'",
  };
  // The queries are written to give exactly 1. Those that look for several objects wrap them in a
  // subquery whose "having count(*) = N" returns one row when all N are present and none
  // otherwise: with four of the five constraints the outer count is 0, not 4.
  for (const char* sql : objetos)
    EXPECT_EQ(bvtest::sql::Texto(b.conn, QString::fromUtf8(sql)), QStringLiteral("1")) << sql;
  // This trigger must be absent, which the list above cannot express because it expects 1 for its
  // entries.
  EXPECT_EQ(
      bvtest::sql::Texto(
          b.conn, QStringLiteral("select count(*) from pg_trigger where tgname = 'tg_numera_produtopedido'")),
      QStringLiteral("0"));
  // Main lines of an order are numbered after the order's own; an extra keeps the number it brings.
  b.conn.ExecSQL(QStringLiteral(
      "insert into pedido (codpedido) values (1), (2); insert into produtopedido (codpedido, "
      "sequenciaacrescimo, codprodutopedido) values (1, 0, 50), (1, 0, 50), (2, 0, 7), (1, 3, 40)"));
  // Ordering by sequencia follows the insertion. The two lines of order 1 arrive with 50 and
  // become 1 and 2, the line of order 2 arrives with 7 and starts again at 1, and the extra, with
  // sequenciaacrescimo 3, keeps its 40.
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select string_agg(codpedido || ':' || codprodutopedido, ',' order by "
                                       "sequencia) from produtopedido")),
            QStringLiteral("1:1,1:2,2:1,1:40"));

  // Running again changes nothing.
  EXPECT_EQ(bv::maint::CriaBancoAtualizado(pg.host, pg.port, pg.user, pg.password, b.nome, &falhas), n - 1);
  EXPECT_EQ(falhas, 0);
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from configuracao")),
            QStringLiteral("1"));
}

// A shop database that another program already uses gets the till's steps: the rows of the shared
// settings table all stay, duplicates included, and a sale inserted with its own number keeps it.
TEST_F(Atualizacao, StepsKeepTheRowsAndNumbersOfTheShopsOtherPrograms)
{
  Banco b(QStringLiteral("compartilhado"));
  Bootstrap(b);
  Ini(b.nome);
  CriaObjetosAtualizacao();
  const auto embutidas = bv::maint::EtapasEmbutidas();
  const int ateConfig = 8; // the settings table exists, the steps after it have not run
  // Loads just the first eight of the carried steps, so the run stops at version 7 and leaves the
  // database half way, where the other programs' rows can be put in.
  auto& lista = DMAtualizacao->AtualizacaoBanco1.ListaAtualizacoes;
  lista.Clear();
  for (int i = 0; i < ateConfig; ++i) {
    TSql& s = lista.Add();
    s.Nome = embutidas[size_t(i)].Nome;
    s.SQL = QString::fromUtf8(embutidas[size_t(i)].Conteudo).split(u'\n');
  }
  AtualizaBancoDados();
  ASSERT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QString::number(ateConfig - 1));
  // Two pairs of duplicates, one with an empty identificador and one with null. SQL compares the
  // two differently: a unique index normally refuses a repeated '' but accepts repeated nulls, so
  // both kinds are needed to show that duplicates survive.
  b.conn.ExecSQL(QStringLiteral(
      "insert into config (chave, nome, identificador, conteudo) values ('retaguarda', 'a', '', '1'), "
      "('retaguarda', 'a', '', '2'), ('retaguarda', 'b', null, '3'), ('retaguarda', 'b', null, '4')"));
  // The shop's series as its other programs keep them, with their numbers, one of them still at 0.
  b.conn.ExecSQL(QStringLiteral("alter table modeloserie add column numeroinicionf integer; insert into modeloserie "
                                "(codmodeloserie, modelo, serie, numeroinicionf) values (3, '65', '1', 0), "
                                "(4, '65', '2', 12)"));
  // The row numbers are part of the snapshot, so a step that deleted rows and inserted them again
  // under new numbers would be noticed as well as a lost row.
  const QString antes = bvtest::sql::Texto(
      b.conn, QStringLiteral("select string_agg(codconfig || ':' || conteudo, ',' order by "
                             "codconfig) from config"));

  // Puts the full list back in place of the shortened one. The stored version is 7, so the second
  // run goes on with step 8.
  DMAtualizacao->AtualizacaoBanco1.CarregaEtapasEmbutidas();
  AtualizaBancoDados();
  const int n = int(embutidas.size());
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QString::number(n - 1));
  EXPECT_EQ(
      bvtest::sql::Texto(
          b.conn, QStringLiteral("select string_agg(codconfig || ':' || conteudo, ',' order by codconfig) "
                                 "from config")),
      antes);
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select string_agg(codmodeloserie || ':' || numeroinicionf, "
                                                      "' ' order by codmodeloserie) from modeloserie")),
            "3:1 4:12")
      << "a series at 0 starts at 1, the others keep their numbers";
  // Deletes of the shop's programs work as before.
  b.conn.ExecSQL(QStringLiteral("delete from config where conteudo = '4'"));
  EXPECT_EQ(
      bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from config where chave = 'retaguarda'")),
      "3");
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select count(*) from pg_trigger where tgname like 'tg_preserva%'")),
            "0");
  // The primary key is the one unique index allowed on config. Another over the repeated columns
  // could not be created while the duplicates are there, or would stop the other programs from
  // adding such rows.
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select count(*) from pg_indexes where tablename = 'config' and "
                                       "indexdef like 'CREATE UNIQUE%' and indexname <> 'pkconfig'")),
            "0");

  // The series starts at 70 and two sales follow. The first brings 1234 and keeps it; the second
  // brings nothing and gets 71. The series ends at 72, so it moved on by two, counting the sale
  // that had its own number.
  b.conn.ExecSQL(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) "
                                "values (5, '55', '1', 70)"));
  EXPECT_EQ(
      bvtest::sql::Texto(
          b.conn, QStringLiteral("insert into venda (codmodeloserie, numeronf) values (5, 1234) returning "
                                 "numeronf")),
      "1234");
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("insert into venda (codmodeloserie) values (5) returning numeronf")),
            "71");
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 5")),
            "72");
}

TEST_F(Atualizacao, RemoveAcentoReplacesEveryAccentedLetter)
{
  Banco b(QStringLiteral("acento"));
  const auto& pg = bvtest::Pg();
  bv::maint::CriaBancoAtualizado(pg.host, pg.port, pg.user, pg.password, b.nome);
  // The two strings pair up by position and must stay equally long: the letter at one index of de
  // has to become the letter at the same index of para, with ÿ and ý both giving y.
  const QString de = QStringLiteral("áàãâäÁÀÃÂÄéèêëÉÈÊËíìîïÍÌÎÏóòõôöÓÒÕÔÖúùûüÚÙÛÜñÑçÇÿýÝ");
  const QString para = QStringLiteral("aaaaaAAAAAeeeeEEEEiiiiIIIIoooooOOOOOuuuuUUUUnNcCyyY");
  EXPECT_EQ(bvtest::sql::Texto(b.conn, "select remove_acento(:de)", {{"de", de}}), para);
  // Characters outside the list pass through unchanged, here the semicolon, the percent sign and
  // Ø, which has no replacement.
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select remove_acento('Ação; 50% Øx')")),
            QStringLiteral("Acao; 50% Øx"));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select coalesce(remove_acento(null), 'nulo')")),
            QStringLiteral("nulo"));
  // "i" is PostgreSQL's mark for an immutable function and "true" says it is strict. Immutable is
  // what allows a function in an index expression; strict makes a null argument return null
  // without running the body, as the query before this one expects.
  EXPECT_EQ(
      bvtest::sql::Texto(
          b.conn,
          QStringLiteral(
              "select provolatile::text || proisstrict::text from pg_proc where proname = 'remove_acento'")),
      QStringLiteral("itrue"));
}

TEST_F(Atualizacao, RunsOnlyTheStepsAfterTheStoredVersion)
{
  Banco b(QStringLiteral("pendentes"));
  Bootstrap(b);
  // marca has no key, so it records every execution: a step that ran twice would show up as a
  // repeated number.
  b.conn.ExecSQL(
      QStringLiteral("create table marca (etapa int); insert into configuracao (versaobanco) values ('2')"));
  Ini(b.nome);
  CriaObjetosAtualizacao();
  QStringList scripts;
  for (int i = 0; i < 6; ++i)
    scripts << QStringLiteral("insert into marca values (%1);").arg(i);
  Etapas(scripts);
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select string_agg(etapa::text, ',' order by etapa) from marca")),
            QStringLiteral("3,4,5"));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QStringLiteral("5"));
  // With version 2 stored, steps 3 to 5 are pending. The maximum is the number of steps, 6, while
  // the text names the last step's number, 5, and the position is the number of the step being
  // started, not a count of steps done. The window is shown once and hidden once.
  const QStringList esperado = {QStringLiteral("mostrar"),
                                QStringLiteral("status Atualizando Banco de Dados"),
                                QStringLiteral("posicao 0"),
                                QStringLiteral("maximo 6"),
                                QStringLiteral("status Atualizando Banco de Dados Etapa : 3 De : 5"),
                                QStringLiteral("posicao 3"),
                                QStringLiteral("status Atualizando Banco de Dados Etapa : 4 De : 5"),
                                QStringLiteral("posicao 4"),
                                QStringLiteral("status Atualizando Banco de Dados Etapa : 5 De : 5"),
                                QStringLiteral("posicao 5"),
                                QStringLiteral("ocultar")};
  EXPECT_EQ(eventos, esperado);

  // Up to date (or newer): nothing runs and nothing is shown.
  for (const char* v : {"5", "9"}) {
    // The list still holds the events of the previous run, so it is emptied before checking that
    // this one adds none. The expected 3 rows are those of the first run.
    eventos.clear();
    bvtest::sql::Executa(b.conn, QStringLiteral("update configuracao set versaobanco = :v"),
                         {{"v", QString::fromLatin1(v)}});
    AtualizaBancoDados();
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from marca")), QStringLiteral("3"));
  }
}

TEST_F(Atualizacao, EmptyVersionRunsEveryStepAndAnEmptyTableGetsItsRow)
{
  Banco b(QStringLiteral("vazio"));
  Bootstrap(b);
  b.conn.ExecSQL(QStringLiteral("create table marca (etapa int)"));
  Ini(b.nome);
  CriaObjetosAtualizacao();
  // The middle step is empty. It adds nothing to marca but must not stop the run or shift the
  // numbers, so step 2 follows it and the stored version is 2.
  Etapas({QStringLiteral("insert into marca values (0);"), QString(),
          QStringLiteral("insert into marca values (2);")});
  AtualizaBancoDados(); // no row in configuracao: the first store adds it
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select string_agg(etapa::text, ',' order by etapa) from marca")),
            QStringLiteral("0,2"));
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select count(*) || ':' || max(versaobanco) from configuracao")),
            QStringLiteral("1:2"));

  // An empty version and a null one both count as no version at all, so the whole list runs again.
  // Two of the three steps insert a row, which takes marca from 2 rows to 4 and then to 6.
  b.conn.ExecSQL(QStringLiteral("update configuracao set versaobanco = ''"));
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from marca")), QStringLiteral("4"));
  b.conn.ExecSQL(QStringLiteral("update configuracao set versaobanco = null"));
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from marca")), QStringLiteral("6"));

  // An empty last step stores its number like any other.
  Etapas({QStringLiteral("insert into marca values (0);"), QString(),
          QStringLiteral("insert into marca values (2);"), QString()});
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QStringLiteral("3"));
}

// With a second settings row the version is read from the first row and stored back on it.
TEST_F(Atualizacao, TheVersionIsReadAndStoredOnTheFirstRow)
{
  Banco b(QStringLiteral("duaslinhas"));
  Bootstrap(b);
  // The rows disagree on purpose. Reading 0 leaves steps 1 and 2 pending, while reading 7 would
  // leave nothing to do. Afterwards the first row holds 2 and the second still holds 7, so the
  // store does not touch all rows.
  b.conn.ExecSQL(QStringLiteral("create table marca (etapa int); "
                                "insert into configuracao (versaobanco) values ('0'); "
                                "insert into configuracao (versaobanco) values ('7')"));
  Ini(b.nome);
  CriaObjetosAtualizacao();
  Etapas({QStringLiteral("insert into marca values (0);"), QStringLiteral("insert into marca values (1);"),
          QStringLiteral("insert into marca values (2);")});
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select string_agg(etapa::text, ',' order by etapa) from marca")),
            QStringLiteral("1,2"));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select string_agg(versaobanco, ',' order by "
                                                      "codconfiguracao) from configuracao")),
            QStringLiteral("2,7"));
}

TEST_F(Atualizacao, FailingStatementIsSkippedLoggedAndTheStepCounts)
{
  Banco b(QStringLiteral("falha"));
  Bootstrap(b);
  b.conn.ExecSQL(QStringLiteral("create table marca (etapa int)"));
  Ini(b.nome);
  CriaObjetosAtualizacao();
  // Step 0 has a bad statement between two good ones, which keep their effect because no
  // transaction surrounds them. Step 1 opens a transaction and never commits it, so the row 4
  // inserted before the error is lost with it.
  Etapas({QStringLiteral("insert into marca values (1);\nselec errado from;\ninsert into marca values (3);"),
          QStringLiteral("begin;\ninsert into marca values (4);\nselect 1/0;\ninsert into marca values (5);"),
          QStringLiteral("insert into marca values (6);")});
  AtualizaBancoDados();
  // Step 1 left its transaction open after a failure: it was undone and step 2 still ran.
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select string_agg(etapa::text, ',' order by etapa) from marca")),
            QStringLiteral("1,3,6"));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QStringLiteral("2"));
  // One failure comes from step 0 and two from step 1: the division by zero and the insert after
  // it, which PostgreSQL refuses because the transaction is already aborted.
  EXPECT_EQ(DMAtualizacao->ComandosComFalha, 3);
  const QString log = Log();
  EXPECT_TRUE(log.contains(QStringLiteral("Modulo      : Atualizacao\r\n")));
  EXPECT_TRUE(log.contains(QStringLiteral("Função      : AtualizaBancoDados: etapa 0 (0000-teste.sql)\r\n")));
  // The command is logged without its closing semicolon, and the line above it identifies the step
  // by number and name, so a maintainer can find the statement in its script.
  EXPECT_TRUE(log.contains(QStringLiteral("| Comando: selec errado from\r\n")));
  EXPECT_TRUE(log.contains(QStringLiteral("Função      : AtualizaBancoDados: etapa 1 (0001-teste.sql)\r\n")));
}

TEST_F(Atualizacao, InterruptedUpdateResumesWithTheStepAfterTheLastStored)
{
  Banco b(QStringLiteral("interrompida"));
  Bootstrap(b);
  b.conn.ExecSQL(QStringLiteral("create table marca (etapa int)"));
  Ini(b.nome);
  CriaObjetosAtualizacao();
  QStringList scripts;
  for (int i = 0; i < 5; ++i)
    scripts << QStringLiteral("insert into marca values (%1);").arg(i);
  Etapas(scripts);
  status->interromperEm = 2; // stops while step 2 starts
  AtualizaBancoDados();
  // The exception thrown by the status object does not leave AtualizaBancoDados. Steps 0 and 1
  // were complete and stored, so the version is 1, and the window is hidden even on this path.
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QStringLiteral("1"));
  EXPECT_EQ(eventos.last(), QStringLiteral("ocultar"));
  // The same objects are used again, so the switch has to be turned off or the next call would
  // throw at once. The second run starts at step 2; the numbers 0 to 4 appear once each, which
  // shows that step 2 had not run before the interruption.
  status->interromperEm = -1;
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select string_agg(etapa::text, ',' order by etapa) from marca")),
            QStringLiteral("0,1,2,3,4"));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QStringLiteral("4"));
}

// The number of step 1 cannot be stored: the update ends there, quietly, and step 2 waits. A login that
// finds no version column shows nothing either.
TEST_F(Atualizacao, AVersionThatCannotBeStoredEndsTheUpdateThere)
{
  Banco b(QStringLiteral("semversao"));
  Bootstrap(b);
  // The trigger refuses the value 1 and nothing else. Storing 2 would succeed, so a version still
  // at 0 shows that the run ended after step 1 and did not merely lose one number.
  b.conn.ExecSQL(QStringLiteral(
      "create table marca (etapa int); insert into configuracao (versaobanco) values ('0');"
      "create function recusa_versao() returns trigger language plpgsql as $$ begin "
      "if new.versaobanco = '1' then raise exception 'disco cheio'; end if; return new; end; $$;"
      "create trigger tg_recusa_versao before update on configuracao for each row execute function recusa_versao()"));
  Ini(b.nome);
  CriaObjetosAtualizacao();
  Etapas({QStringLiteral("insert into marca values (0);"), QStringLiteral("insert into marca values (1);"),
          QStringLiteral("insert into marca values (2);")});
  EXPECT_NO_THROW(AtualizaBancoDados());
  EXPECT_EQ(bvtest::sql::Texto(
                b.conn, QStringLiteral("select string_agg(etapa::text, ',' order by etapa) from marca")),
            QStringLiteral("1")) << "step 2 does not run";
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")), QStringLiteral("0"));
  ASSERT_FALSE(eventos.isEmpty());
  EXPECT_EQ(eventos.last(), QStringLiteral("ocultar"));
  // A version that cannot be stored leaves no log entry, unlike a failing statement of a step.
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("pdv.log")));

  // Renaming the column makes the version unreadable. VerificaAtualizacao must then end before
  // showing the window or running a step, so marca keeps its single row.
  b.conn.ExecSQL(QStringLiteral("alter table configuracao rename column versaobanco to versaoantiga"));
  eventos.clear();
  EXPECT_NO_THROW(VerificaAtualizacao());
  EXPECT_TRUE(eventos.isEmpty());
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from marca")), QStringLiteral("1"));
}

TEST_F(Atualizacao, EndsQuietlyWhenTheDatabaseCannotBeUsed)
{
  Banco b(QStringLiteral("quieta"));
  struct Caso {
    const char* nome;
    std::function<void()> prepara;
  };
  // The order matters. The first four cases need a database without configuracao; the fifth
  // creates the table and the sixth replaces its row. The check after the loop reads the x1 left
  // by that last case, so a new case belongs before it or must restore that value.
  const Caso casos[] = {
      {"servidor fora do ar", [&] { Ini(b.nome, 1); }},
      {"banco inexistente", [&] { Ini(b.nome + QStringLiteral("_nao_existe")); }},
      {"porta que não é número",
       [&] {
         QFile f(pasta + QStringLiteral("arquivo.ini"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         f.write(QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nporta=abc\r\n")
                     .arg(bvtest::Pg().host, b.nome)
                     .toUtf8());
       }},
      {"sem configuracao", [&] { Ini(b.nome); }},
      {"versão só de brancos",
       [&] {
         Ini(b.nome);
         Bootstrap(b);
         b.conn.ExecSQL(QStringLiteral(
             "delete from configuracao; insert into configuracao (versaobanco) values ('  ')"));
       }},
      {"versão que não é número",
       [&] {
         Ini(b.nome);
         b.conn.ExecSQL(QStringLiteral(
             "delete from configuracao; insert into configuracao (versaobanco) values ('x1')"));
       }},
  };
  for (const Caso& c : casos) {
    // Frees the objects so that a case does not inherit the connection or counters of the one
    // before. VerificaAtualizacao creates them again, which is why DMAtualizacao can be used right
    // after it.
    LiberaObjetosAtualizacao();
    eventos.clear();
    c.prepara();
    EXPECT_NO_THROW(VerificaAtualizacao()) << c.nome;
    EXPECT_TRUE(eventos.isEmpty()) << c.nome;
    EXPECT_EQ(DMAtualizacao->ComandosComFalha, 0) << c.nome;
  }
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("pdv.log")));
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select versaobanco from configuracao")),
            QStringLiteral("x1"));
}

TEST_F(Atualizacao, ScrambledPasswordOfArquivoIni)
{
  // The key lives in a configuration shared by the whole program, so it is cleared at the end of
  // the test to keep it from reaching later ones. The sample password holds a semicolon and a
  // letter outside ASCII, which have to survive the round trip and the file.
  bv::maint::ConfigAtualizacao().ChaveSenha = QStringLiteral("chave-da-instalacao");
  const QString armazenada = bv::maint::EmbaralhaSenha(QStringLiteral("s3nha;Ç"));
  EXPECT_NE(armazenada, QStringLiteral("s3nha;Ç"));
  EXPECT_EQ(bv::maint::DesembaralhaSenha(armazenada), QStringLiteral("s3nha;Ç"));
  EXPECT_THROW(bv::maint::DesembaralhaSenha(QStringLiteral("não é base64!")), bv::Exception);

  // The update connects with the unscrambled password (the test server trusts any password, so a
  // wrong one is seen as an unreadable form instead).
  Banco b(QStringLiteral("senha"));
  Bootstrap(b);
  b.conn.ExecSQL(QStringLiteral("create table marca (etapa int)"));
  Ini(b.nome, 0, QStringLiteral("criptografada=SIM\r\n"));
  {
    // Ini wrote the plain password, so its line is swapped here for the scrambled form. The file
    // is closed between reading and writing because an open QFile cannot be opened again, and the
    // block ends before the update runs so that the text has reached the disk.
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString t = QString::fromUtf8(f.readAll());
    f.close();
    t.replace(QStringLiteral("senha=") + bvtest::Pg().password + QStringLiteral("\r\n"),
              QStringLiteral("senha=") + bv::maint::EmbaralhaSenha(bvtest::Pg().password) +
                  QStringLiteral("\r\n"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(t.toUtf8());
  }
  CriaObjetosAtualizacao();
  Etapas({QStringLiteral("insert into marca values (0);")});
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from marca")), QStringLiteral("1"));

  // The connection takes the password unscrambled, not the stored form.
  {
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\n"
                           "criptografada=SIM\r\nsenha=%5\r\n")
                .arg(bvtest::Pg().host, b.nome, bvtest::Pg().user)
                .arg(bvtest::Pg().port)
                .arg(bv::maint::EmbaralhaSenha(QStringLiteral("s3nha;Ç")))
                .toUtf8());
  }
  // arquivo.ini was rewritten after the objects were created, and the new password still arrives:
  // the file is read at each run, not just at creation.
  AtualizaBancoDados();
  EXPECT_EQ(DMAtualizacao->ConnectLocal.Password(), QStringLiteral("s3nha;Ç"));

  // Any other flag than "SIM" leaves the password as it is stored.
  for (const char* flag : {"NAO", "sim"}) {
    // The flag is compared exactly, so the lower-case "sim" does not count as "SIM". The flag also
    // fills the second %5, giving for example "digitada-NAO", so a password left over from the
    // previous turn would not match.
    SCOPED_TRACE(flag);
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[bd]\r\nhost=%1\r\nnome=%2\r\n[dadosbanco]\r\nlogin=%3\r\nporta=%4\r\n"
                           "criptografada=%5\r\nsenha=digitada-%5\r\n")
                .arg(bvtest::Pg().host, b.nome, bvtest::Pg().user)
                .arg(bvtest::Pg().port)
                .arg(QString::fromLatin1(flag))
                .toUtf8());
    // The file object lives until the end of this turn of the loop, so it must be closed here for
    // the update to read the complete text.
    f.close();
    AtualizaBancoDados();
    EXPECT_EQ(DMAtualizacao->ConnectLocal.Password(), QStringLiteral("digitada-") + QString::fromLatin1(flag));
  }
  bv::maint::ConfigAtualizacao().ChaveSenha.clear();
}

// Without "host" and "login" in arquivo.ini the update connects to 127.0.0.1 as "postgres".
TEST_F(Atualizacao, TheServerAndUserDefaultToTheLocalPostgres)
{
  const auto& pg = bvtest::Pg();
  // The defaults can reach the test server just when it is this address and this user, so the test
  // stops here if the server is set up differently.
  ASSERT_EQ(pg.host, QStringLiteral("127.0.0.1")) << "the test server is the local one";
  ASSERT_EQ(pg.user, QStringLiteral("postgres"));
  Banco b(QStringLiteral("padroes"));
  Bootstrap(b);
  b.conn.ExecSQL(QStringLiteral("create table marca (etapa int)"));
  {
    // The port, the name and the password are still given, because this part is about host and
    // login alone and the test server may listen on another port.
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[bd]\r\nnome=%1\r\n[dadosbanco]\r\nporta=%2\r\nsenha=%3\r\n")
                .arg(b.nome)
                .arg(pg.port)
                .arg(pg.password)
                .toUtf8());
  }
  CriaObjetosAtualizacao();
  Etapas({QStringLiteral("insert into marca values (0);")});
  AtualizaBancoDados();
  EXPECT_EQ(bvtest::sql::Texto(b.conn, QStringLiteral("select count(*) from marca")), QStringLiteral("1"));

  // With none of the keys the update aims at database "taliscope" on port 5432 with the installation's
  // password (no server answers there: it ends quietly).
  bv::maint::ConfigAtualizacao().SenhaPadraoBanco = QStringLiteral("senha-da-instalacao");
  {
    // Opening with Truncate and writing nothing leaves an empty file, so none of the keys is
    // present.
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  }
  EXPECT_NO_THROW(VerificaAtualizacao());
  bv::maint::ConfigAtualizacao().SenhaPadraoBanco.clear();
  // The connection keeps the coordinates it was given even though connecting failed, so they can
  // be read after the run.
  const bv::db::Connection& c = DMAtualizacao->ConnectLocal;
  EXPECT_EQ(QStringList({c.Server(), c.Database(), QString::number(c.Port()), c.Username(), c.Password()}),
            QStringList({"127.0.0.1", "taliscope", "5432", "postgres", "senha-da-instalacao"}));
}

// Every key of arquivo.ini that is given is the one the update connects with, none of the defaults (no
// server answers on port 1: it ends quietly).
TEST_F(Atualizacao, TheConnectionTakesEveryKeyOfArquivoIni)
{
  {
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[bd]\r\nhost=localhost\r\nnome=loja\r\n[dadosbanco]\r\nlogin=caixa\r\nporta=1\r\n"
            "senha=digitada\r\n");
  }
  EXPECT_NO_THROW(VerificaAtualizacao());
  const bv::db::Connection& c = DMAtualizacao->ConnectLocal;
  EXPECT_EQ(QStringList({c.Server(), c.Database(), QString::number(c.Port()), c.Username(), c.Password()}),
            QStringList({"localhost", "loja", "1", "caixa", "digitada"}));
  EXPECT_TRUE(eventos.isEmpty());
}

// At creation the update touches the update service's database server once when one is set (here the test
// MariaDB behind a relay that counts the links) and lets the link go; an unreachable one changes nothing;
// without one nothing is contacted.
TEST_F(Atualizacao, TheUpdateServersDatabaseIsTouchedOnceWhenOneIsSet)
{
  const auto& my = bvtest::My();
  bvtest::fakes::Relay relay(my.port);
  auto& cfg = bv::maint::ConfigAtualizacao();
  // The configuration is shared by the whole program, so a copy is kept and put back at the end.
  const bv::maint::TConfigAtualizacao antes = cfg;
  const struct {
    const char* caso;
    QString servidor;
    int porta;
    int conexoes;
  } casos[] = {{"set", my.host, relay.Port(), 1}, {"unreachable", my.host, 1, 0}, {"none", QString(), relay.Port(), 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The relay counts links from its start, so the difference from this value is what the current
    // case added. The unreachable case aims at port 1, past the relay, and therefore expects 0;
    // the last case keeps the relay's port and leaves out just the server name.
    const int inicio = relay.Conexoes();
    cfg.NuvemServidor = c.servidor;
    cfg.NuvemPorta = c.porta;
    cfg.NuvemUsuario = my.user;
    cfg.NuvemSenha = my.password;
    // The contact is made at creation, so the objects of the previous case are freed to make
    // CriaObjetosAtualizacao really create them again.
    LiberaObjetosAtualizacao();
    EXPECT_NO_THROW(CriaObjetosAtualizacao());
    ASSERT_NE(DMAtualizacao, nullptr);
    EXPECT_NE(FStatusAtualizacao, nullptr);
    EXPECT_FALSE(DMAtualizacao->ConnectNuvem.Connected());
    EXPECT_EQ(relay.Conexoes() - inicio, c.conexoes);
  }
  cfg = antes;
}

TEST(StatusAtualizacao, WindowShowsTheStepOverTheBar)
{
  TFStatusAtualizacao w;
  EXPECT_EQ(w.size(), QSize(593, 226));
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w.LbStatus->text(), QStringLiteral("..."));
  // The label is a child of the bar, which draws the step's text on top of it; once the window is
  // shown the label has to cover the bar's whole area.
  EXPECT_EQ(w.LbStatus->parentWidget(), w.ProgressBar1);
  auto* aguarde = w.findChild<QLabel*>(QStringLiteral("lbAguarde"));
  ASSERT_NE(aguarde, nullptr);
  EXPECT_EQ(aguarde->text(), QStringLiteral("Aguarde Realizando Atualização do Sistema."));
  EXPECT_TRUE(aguarde->wordWrap());
  // Created at every start and seldom shown: its picture is loaded only when it is shown.
  auto* imagem = w.findChild<QLabel*>(QStringLiteral("imgAtualizacao"));
  ASSERT_NE(imagem, nullptr);
  EXPECT_TRUE(imagem->pixmap().isNull());
  w.show();
  // Lets the pending show, layout and move events take effect before the geometry is read.
  QApplication::processEvents();
  EXPECT_EQ(w.LbStatus->geometry(), w.ProgressBar1->rect());
  ASSERT_TRUE(w.screen());
  // Two pixels are tolerated because halving odd widths and heights rounds the centres.
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "on the desktop's centre";
  EXPECT_FALSE(imagem->pixmap().isNull());
  // The text centred in the white panel, its picture on the right, a light blue frame around the panel.
  EXPECT_TRUE(aguarde->alignment() & Qt::AlignHCenter);
  EXPECT_TRUE(aguarde->alignment() & Qt::AlignVCenter);
  EXPECT_LE(aguarde->geometry().right(), imagem->geometry().left());
  const QImage tela = w.grab().toImage();
  EXPECT_EQ(tela.pixelColor(1, 1), QColor(0x87, 0xCE, 0xFA));
  EXPECT_EQ(tela.pixelColor(w.width() - 2, w.height() / 2), QColor(0x87, 0xCE, 0xFA));
  // Translates a point just inside the label's corner into the window's coordinates, since the
  // image shows the whole window. The text is centred, so this corner shows the background alone.
  const QPoint dentro = aguarde->mapTo(&w, QPoint(1, 1));
  EXPECT_EQ(tela.pixelColor(dentro), QColor(Qt::white));

  auto s = bv::maint::ui::NovaJanelaStatusAtualizacao();
  ASSERT_NE(s, nullptr);
  s->Mostrar();
  s->SetMaximo(10);
  s->SetPosicao(4);
  s->SetStatus(QStringLiteral("Atualizando Banco de Dados Etapa : 4 De : 9"));
  s->ProcessaMensagens();
  auto* janela = qobject_cast<TFStatusAtualizacao*>(QApplication::activeWindow());
  TFStatusAtualizacao* achada = nullptr;
  // The factory returns the interface, not the widget, so the window is looked for among the
  // top-level widgets, leaving out w, which is of the same class and still open.
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* j = qobject_cast<TFStatusAtualizacao*>(top); j && j != &w) achada = j;
  (void)janela;
  ASSERT_NE(achada, nullptr);
  EXPECT_TRUE(achada->isVisible());
  EXPECT_EQ(achada->ProgressBar1->maximum(), 10);
  EXPECT_EQ(achada->ProgressBar1->value(), 4);
  EXPECT_EQ(achada->LbStatus->text(), QStringLiteral("Atualizando Banco de Dados Etapa : 4 De : 9"));
  // Hiding does not destroy the window: s still owns it, so achada can be asked for its visibility
  // afterwards.
  s->Ocultar();
  EXPECT_FALSE(achada->isVisible());
}

} // namespace

} // namespace test_atualizacao
