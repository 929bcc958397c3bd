// The backup at exit against the test server: Debian's pg_dump behind the program's "POSTGRESQL" folder,
// the dump restored into a fresh database and compared table by table, the container read back, and the
// failures (a tool that fails, a dump that is no archive) reported as failures.
#include "maintenance/uCopiaSeguranca.h"

#include "maintenance/bvGanchosAtualizacao.h"
#include "maintenance/ui/uStatusAtualizacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLog.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QScreen>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <vector>

namespace test_copia_seguranca {

namespace {

const QString kPgBin = QStringLiteral("/usr/lib/postgresql/15/bin");

// A program folder of its own, with a POSTGRESQL folder holding `pg_dump` (a link to Debian's or a script).
QString PastaPrograma(const QString& nome, const QByteArray& script = {})
{
  const QString pasta = bvtest::TempDir() + QLatin1Char('/') + nome;
  QDir().mkpath(pasta + QStringLiteral("/POSTGRESQL"));
  const QString ferramenta = pasta + QStringLiteral("/POSTGRESQL/pg_dump");
  if (script.isEmpty()) {
    QFile::link(kPgBin + QStringLiteral("/pg_dump"), ferramenta);
  } else {
    QFile f(ferramenta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script);
    f.close();
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return pasta;
}

QByteArray Descompacta(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray dados = f.readAll();
  z_stream z{};
  inflateInit(&z);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  QByteArray saida;
  int r = Z_OK;
  while (r == Z_OK) {
    char buf[65536];
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    r = inflate(&z, Z_NO_FLUSH);
    saida.append(buf, int(sizeof buf - z.avail_out));
  }
  inflateEnd(&z);
  return r == Z_STREAM_END ? saida : QByteArray();
}

uint32_t U32(const QByteArray& b, int pos)
{
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(b[pos + i]);
  return v;
}

// Row count and a checksum of every table of the public schema, by table name.
QMap<QString, QString> Conteudo(bv::db::Connection& c)
{
  bv::db::Query tabelas(&c);
  tabelas.SetSQL(QStringLiteral("select tablename from pg_tables where schemaname = 'public' order by 1"));
  tabelas.Open();
  QMap<QString, QString> r;
  for (; !tabelas.Eof(); tabelas.Next()) {
    const QString t = tabelas.Fields(0).AsString();
    bv::db::Query q(&c);
    q.SetSQL(QStringLiteral("select count(*) || ':' || coalesce(md5(string_agg(x::text, '|' order by x::text)), '') "
                            "from public.%1 x").arg(t));
    q.Open();
    r[t] = q.Fields(0).AsString();
  }
  return r;
}

// A new empty database named after the test database and Sufixo, created on admin, which it connects.
QString BancoNovo(bv::db::Connection& admin, const QString& Sufixo)
{
  const auto& pg = bvtest::Pg();
  bvtest::SetCoordinates(admin, pg);
  const QString nome = pg.database + Sufixo;
  admin.ExecSQL(QStringLiteral("drop database if exists %1").arg(nome));
  admin.ExecSQL(QStringLiteral("create database %1 template template0 encoding 'UTF8'").arg(nome));
  return nome;
}

class CopiaSeguranca : public ::testing::Test {
protected:
  void SetUp() override
  {
    presenter = bvtest::PresenterTeste::Instala();
    bvtest::SetCoordinates(conexao, bvtest::PgSchema());
    conexao.ExecSQL(QStringLiteral("insert into marca (codmarca, descricao) values (9001, 'Marca da Cópia') "
                                   "on conflict do nothing"));
  }
  std::shared_ptr<bvtest::PresenterTeste> presenter;
  bv::db::Connection conexao;
};

// Without a POSTGRESQL folder (none, or a file of that name) there is no copy and nothing is shown.
TEST_F(CopiaSeguranca, StationWithoutTheToolsFolderExitsWithoutAnything)
{
  for (const bool arquivo : {false, true}) {
    SCOPED_TRACE(arquivo);
    const QString pasta = bvtest::TempDir() + (arquivo ? QStringLiteral("/arquivo-ferramentas")
                                                       : QStringLiteral("/sem-ferramentas"));
    QDir().mkpath(pasta);
    if (arquivo) {
      QFile f(pasta + QStringLiteral("/POSTGRESQL"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    presenter->vistos.clear();
    EXPECT_FALSE(bv::maint::EfetuaCopiaSeguranca({pasta, &conexao, 0, {}}));
    EXPECT_TRUE(presenter->Textos().isEmpty());
    EXPECT_FALSE(QDir(pasta + QStringLiteral("/BACKUP")).exists());
  }
}

TEST_F(CopiaSeguranca, DumpRestoresIntoAnEqualDatabaseAndTheContainerHoldsIt)
{
  const QString pasta = PastaPrograma(QStringLiteral("real"));
  const QDateTime momento(QDate(2026, 12, 31), QTime(23, 59, 58));
  ASSERT_TRUE(bv::maint::EfetuaCopiaSeguranca({pasta, &conexao, 0, momento})) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Cópia Concluída com Sucesso em ") + pasta + QStringLiteral("/BACKUP/")});
  const QString dump = pasta + QStringLiteral("/BACKUP/dados_31-12-2026_23-59-58.sql");
  ASSERT_TRUE(QFile::exists(dump));
  EXPECT_TRUE(bv::maint::DumpTarLegivel(dump));
  // The copies hold the whole database: the folder and the files are the till's user's alone.
  const auto outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  for (const QString& f : {pasta + QStringLiteral("/BACKUP"), dump, pasta + QStringLiteral("/BACKUP/dados_31-12-2026_23-59-58.Bkp")})
    EXPECT_EQ(QFile::permissions(f) & outros, QFileDevice::Permissions{}) << f.toStdString();

  // The container: count 1, the name in 29 code units, the size and the dump's bytes, the end mark.
  const QByteArray c = Descompacta(pasta + QStringLiteral("/BACKUP/dados_31-12-2026_23-59-58.Bkp"));
  ASSERT_GT(c.size(), 12);
  EXPECT_EQ(U32(c, 0), 1u);
  ASSERT_EQ(U32(c, 4), 29u);
  QString nome;
  for (int i = 0; i < 29; ++i) nome += QChar(char16_t(uint8_t(c[8 + 2 * i]) | (uint8_t(c[9 + 2 * i]) << 8)));
  EXPECT_EQ(nome, QStringLiteral("dados_31-12-2026_23-59-58.sql"));
  const uint32_t tamanho = U32(c, 66);
  QFile f(dump);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray original = f.readAll();
  ASSERT_EQ(tamanho, uint32_t(original.size()));
  EXPECT_EQ(c.mid(70, int(tamanho)), original);
  EXPECT_EQ(c.size(), 70 + int(tamanho) + 1);
  EXPECT_EQ(c.back(), '\0');

  // Restored into a fresh database, every table holds the same rows.
  const auto& pg = bvtest::Pg();
  bv::db::Connection admin;
  const QString restaurado = BancoNovo(admin, QStringLiteral("_restaurado"));
  QProcess restore;
  restore.start(kPgBin + QStringLiteral("/pg_restore"),
                {QStringLiteral("--host"), pg.host, QStringLiteral("--port"), QString::number(pg.port),
                 QStringLiteral("--username"), pg.user, QStringLiteral("--dbname"), restaurado, dump});
  ASSERT_TRUE(restore.waitForFinished(120000));
  ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
  bv::db::Connection copia;
  bvtest::SetCoordinates(copia, pg);
  copia.SetDatabase(restaurado);
  const auto antes = Conteudo(conexao);
  EXPECT_GT(antes.size(), 50);
  EXPECT_EQ(Conteudo(copia), antes);
  copia.Disconnect();
  admin.ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(restaurado));
}

// A database holding large objects: the dump (its objects in blobs.toc and blob_<oid>.dat members) is
// accepted and restores them; the same dump short of one object's member is refused.
TEST_F(CopiaSeguranca, ADatabaseWithLargeObjectsIsCopiedAndRestored)
{
  bv::db::Query lo(&conexao);
  lo.SetSQL(QStringLiteral("select lo_from_bytea(0, convert_to(repeat('objeto ', 300), 'UTF8'))::bigint as oid"));
  lo.Open();
  const qint64 oid = lo.Fields(0).AsLargeInt();
  lo.Close();
  lo.SetSQL(QStringLiteral("select lo_from_bytea(0, '\\x00ff10'::bytea)::bigint"));
  lo.Open();
  const qint64 outro = lo.Fields(0).AsLargeInt();
  lo.Close();
  const auto apaga = [&] {
    conexao.ExecSQL(QStringLiteral("select lo_unlink(%1), lo_unlink(%2)").arg(oid).arg(outro));
  };

  const QString pasta = PastaPrograma(QStringLiteral("objetos"));
  const QDateTime momento(QDate(2026, 3, 4), QTime(5, 6, 7));
  const bool copiou = bv::maint::EfetuaCopiaSeguranca({pasta, &conexao, 0, momento});
  EXPECT_TRUE(copiou) << presenter->Textos().join('|').toStdString();
  const QString dump = pasta + QStringLiteral("/BACKUP/dados_04-03-2026_05-06-07.sql");
  EXPECT_TRUE(bv::maint::DumpTarLegivel(dump));
  QProcess tar;
  tar.start(QStringLiteral("tar"), {QStringLiteral("-tf"), dump});
  ASSERT_TRUE(tar.waitForFinished(60000));
  const QStringList membros = QString::fromLatin1(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(membros.contains(QStringLiteral("blob_%1.dat").arg(oid))) << membros.join(' ').toStdString();

  const auto& pg = bvtest::Pg();
  bv::db::Connection admin;
  const QString restaurado = BancoNovo(admin, QStringLiteral("_objetos"));
  QProcess restore;
  restore.start(kPgBin + QStringLiteral("/pg_restore"),
                {QStringLiteral("--host"), pg.host, QStringLiteral("--port"), QString::number(pg.port),
                 QStringLiteral("--username"), pg.user, QStringLiteral("--dbname"), restaurado, dump});
  ASSERT_TRUE(restore.waitForFinished(120000));
  EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
  {
    bv::db::Connection copia;
    bvtest::SetCoordinates(copia, pg);
    copia.SetDatabase(restaurado);
    bv::db::Query q(&copia);
    const QString objetos = QStringLiteral(
        "select string_agg(oid::text || ':' || md5(lo_get(oid)), ' ' order by oid) from pg_largeobject_metadata");
    q.SetSQL(objetos);
    q.Open();
    bv::db::Query original(&conexao);
    original.SetSQL(objetos);
    original.Open();
    EXPECT_EQ(q.Fields(0).AsString(), original.Fields(0).AsString());
    EXPECT_TRUE(q.Fields(0).AsString().contains(QString::number(oid)));
  }
  admin.ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(restaurado));

  // The same dump with one object's member taken out, its framing sound.
  presenter->vistos.clear();
  const QString sem = PastaPrograma(
      QStringLiteral("semobjeto"),
      QStringLiteral("#!/bin/sh\n/usr/lib/postgresql/15/bin/pg_dump \"$@\" || exit 1\n"
                     "f=\"$(echo \"$@\" | sed 's/.*--file \\([^ ]*\\).*/\\1/')\"\n"
                     "tar --delete -f \"$f\" blob_%1.dat\nexit 0\n")
          .arg(outro)
          .toLatin1());
  EXPECT_FALSE(bv::maint::EfetuaCopiaSeguranca({sem, &conexao, 0, momento}));
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Ocorreu um erro ao efetuar a Cópia de Segurança, Entre em contato com o Suporte!")});
  EXPECT_TRUE(QDir(sem + QStringLiteral("/BACKUP")).entryList({QStringLiteral("*.sql"), QStringLiteral("*.Bkp")}).isEmpty());
  apaga();
}

TEST_F(CopiaSeguranca, FailuresAreReportedAsFailures)
{
  struct Caso {
    const char* nome;
    QByteArray script;
  } casos[] = {
      // A big enough file, but the tool failed.
      {"falha", "#!/bin/sh\nfor a; do f=$a; done\nhead -c 5000 /dev/zero > \"$(echo \"$@\" | sed 's/.*--file \\([^ ]*\\).*/\\1/')\"\nexit 1\n"},
      // The tool ended well but wrote something that is no pg_dump archive.
      {"lixo", "#!/bin/sh\nhead -c 5000 /dev/urandom > \"$(echo \"$@\" | sed 's/.*--file \\([^ ]*\\).*/\\1/')\"\nexit 0\n"},
      // The tool cannot log in: nothing written.
      {"nada", "#!/bin/sh\nexit 0\n"},
      // A real dump cut after its first 4 KiB, the tool ending well: its first header is sound.
      {"cortado", "#!/bin/sh\n/usr/lib/postgresql/15/bin/pg_dump \"$@\" || exit 1\n"
                  "truncate -s 4096 \"$(echo \"$@\" | sed 's/.*--file \\([^ ]*\\).*/\\1/')\"\nexit 0\n"},
      // A real dump whose last table's data member is gone, its framing sound.
      {"semmembro", "#!/bin/sh\n/usr/lib/postgresql/15/bin/pg_dump \"$@\" || exit 1\n"
                    "f=\"$(echo \"$@\" | sed 's/.*--file \\([^ ]*\\).*/\\1/')\"\n"
                    "m=$(tar -tf \"$f\" | grep '^[0-9]*\\.dat$' | tail -1) && tar --delete -f \"$f\" \"$m\"\nexit 0\n"},
      // A real dump whose zero blocks at the end (the end-of-archive mark) are cut off.
      {"semfim", "#!/bin/sh\n/usr/lib/postgresql/15/bin/pg_dump \"$@\" || exit 1\n"
                  "f=\"$(echo \"$@\" | sed 's/.*--file \\([^ ]*\\).*/\\1/')\"\ns=$(stat -c %s \"$f\")\n"
                  "while [ $s -gt 0 ] && [ -z \"$(tail -c 512 \"$f\" | tr -d '\\000')\" ]; do\n"
                  "  s=$((s - 512)); truncate -s $s \"$f\"\ndone\nexit 0\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    const QString pasta = PastaPrograma(QString::fromLatin1(c.nome), c.script);
    bvtest::LogGravado log;
    EXPECT_FALSE(bv::maint::EfetuaCopiaSeguranca({pasta, &conexao, 0, {}}));
    EXPECT_EQ(presenter->Textos(),
              QStringList{QStringLiteral("Ocorreu um erro ao efetuar a Cópia de Segurança, Entre em contato com o Suporte!")});
    EXPECT_TRUE(log.erros.isEmpty()) << "the message is the only report: " << log.erros.join('\n').toStdString();
    EXPECT_TRUE(QDir(pasta + QStringLiteral("/BACKUP")).entryList({QStringLiteral("*.Bkp")}).isEmpty());
    EXPECT_TRUE(QDir(pasta + QStringLiteral("/BACKUP")).entryList({QStringLiteral("*.sql")}).isEmpty())
        << "the partial dump is removed";
  }
}

// A copy killed while it packs the dump (a child process stopped inside the packing, then killed) leaves
// no file under a copy's name; the next copy removes what it left and takes both names.
TEST_F(CopiaSeguranca, ACopyKilledWhilePackingLeavesNoFileUnderACopysName)
{
  const QString pasta = PastaPrograma(QStringLiteral("morta"));
  const QString backup = pasta + QStringLiteral("/BACKUP");
  int aviso[2];
  ASSERT_EQ(::pipe(aviso), 0);
  const pid_t filho = ::fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    ::close(aviso[0]);
    bv::maint::TOpcoesCopiaSeguranca o{pasta, &conexao, 0, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))};
    o.PecaCompactada = [&aviso] {
      const char c = 'c';
      [[maybe_unused]] const auto n = ::write(aviso[1], &c, 1);
      for (;;) ::pause(); // held inside the packing until killed
    };
    bv::maint::EfetuaCopiaSeguranca(o);
    ::_exit(0); // the copy ended without packing: the parent reads no byte
  }
  ::close(aviso[1]);
  char c = 0;
  const auto lidos = ::read(aviso[0], &c, 1);
  ::close(aviso[0]);
  ::kill(filho, SIGKILL);
  int estado = 0;
  ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
  ASSERT_EQ(lidos, 1) << "the copy never reached its packing";
  EXPECT_TRUE(WIFSIGNALED(estado));
  const QStringList deixados = QDir(backup).entryList(QDir::Files, QDir::Name);
  EXPECT_EQ(deixados, (QStringList{QStringLiteral("dados_02-01-2026_03-04-05.Bkp.parcial"),
                                    QStringLiteral("dados_02-01-2026_03-04-05.sql.parcial")}));

  ASSERT_TRUE(bv::maint::EfetuaCopiaSeguranca({pasta, &conexao, 0, QDateTime(QDate(2026, 1, 2), QTime(3, 5, 0))}));
  EXPECT_EQ(QDir(backup).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("dados_02-01-2026_03-05-00.Bkp"), QStringLiteral("dados_02-01-2026_03-05-00.sql")}));
  EXPECT_TRUE(bv::maint::DumpTarLegivel(backup + QStringLiteral("/dados_02-01-2026_03-05-00.sql")));
  // A later copy leaves the earlier ones where they are.
  ASSERT_TRUE(bv::maint::EfetuaCopiaSeguranca({pasta, &conexao, 0, QDateTime(QDate(2026, 1, 2), QTime(3, 6, 0))}));
  EXPECT_EQ(QDir(backup).entryList(QDir::Files, QDir::Name),
            (QStringList{QStringLiteral("dados_02-01-2026_03-05-00.Bkp"), QStringLiteral("dados_02-01-2026_03-05-00.sql"),
                         QStringLiteral("dados_02-01-2026_03-06-00.Bkp"), QStringLiteral("dados_02-01-2026_03-06-00.sql")}));
}

// The wait window is on screen while the copy runs and gone when it has ended, well or not.
TEST_F(CopiaSeguranca, TheWaitWindowShowsWhileTheCopyRunsAndGoesWhenItEnds)
{
  bv::maint::ganchos::NovaJanelaCopiaSeguranca = [] { return bv::maint::ui::NovaJanelaCopiaSeguranca(); };
  const auto janela = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("FCopiaSeguranca")) return w;
    return static_cast<QWidget*>(nullptr);
  };
  QStringList vistas, forma;
  bv::maint::TOpcoesCopiaSeguranca o{PastaPrograma(QStringLiteral("espera")), &conexao, 0, {}};
  o.PecaCompactada = [&] {
    QWidget* w = janela();
    if (!w || !w->isVisible() || !vistas.isEmpty()) return;
    const QLabel* texto = w->findChild<QLabel*>(QStringLiteral("lbCopia"));
    vistas << w->windowTitle() << (texto ? texto->text() : QString());
    // A tool window of a fixed size without system buttons, centred on the screen, with its picture.
    const Qt::WindowFlags f = w->windowFlags();
    const QLabel* figura = w->findChild<QLabel*>(QStringLiteral("imgCopia"));
    forma = QStringList{
        (f & Qt::WindowType_Mask) == Qt::Tool ? "tool" : "not tool",
        (f & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)).toInt()
            ? "buttons"
            : "no buttons",
        w->minimumSize() == w->maximumSize() ? "fixed" : "resizable",
        (w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength() <= 2
            ? "centred"
            : "off centre",
        figura && !figura->pixmap().isNull() ? "picture" : "no picture"};
    // The text's panel is white: a corner of it, away from the picture and the text.
    QFrame* painel = w->findChild<QFrame*>(QStringLiteral("pnCopia"));
    const QImage fundo = painel ? painel->grab().toImage() : QImage();
    forma << (!fundo.isNull() && fundo.pixelColor(fundo.width() - 2, fundo.height() - 2) == QColor(Qt::white)
                  ? "white panel"
                  : "panel not white");
  };
  // The window is hidden before the message, which has a single button, after a good copy and a failed one.
  QStringList aoAvisar;
  presenter->aoMostrar = [&](const bv::ui::Prompt&) {
    aoAvisar << (janela() && janela()->isVisible() ? "window shown" : "window hidden");
  };
  EXPECT_TRUE(bv::maint::EfetuaCopiaSeguranca(o));
  EXPECT_EQ(vistas, (QStringList{QString::fromUtf8("Cópia de Segurança"),
                                 QString::fromUtf8("Cópia de segurança em andamento,\n... Aguarde sua finalização")}));
  EXPECT_EQ(forma, (QStringList{"tool", "no buttons", "fixed", "centred", "picture", "white panel"}));
  EXPECT_EQ(janela(), nullptr);
  EXPECT_FALSE(bv::maint::EfetuaCopiaSeguranca({PastaPrograma(QStringLiteral("espera-falha"), "#!/bin/sh\nexit 0\n"),
                                                &conexao, 0, {}}));
  EXPECT_EQ(janela(), nullptr);
  EXPECT_EQ(aoAvisar, (QStringList{"window hidden", "window hidden"}));
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TAPressioneESC}));
  presenter->aoMostrar = nullptr;
  bv::maint::ganchos::NovaJanelaCopiaSeguranca.Esvazia();
}

// The tool run with the added variables in its folder: its exit code; -1 when it cannot start. A
// POSTGRESQL folder without the tool is a failed copy, told as such.
TEST_F(CopiaSeguranca, TheToolsExitCodeAndAToolThatIsMissing)
{
  const QString pasta = PastaPrograma(QStringLiteral("sem-pg_dump"));
  QProcessEnvironment v;
  v.insert(QStringLiteral("BV_SAIDA"), QStringLiteral("7"));
  // The program's own environment reaches the tool too, the given variables added to it.
  qputenv("BV_DO_PROGRAMA", "herdada");
  const int saida = bv::maint::ExecutaProcessoEspera(
      QStringLiteral("/bin/sh"),
      {QStringLiteral("-c"),
       QStringLiteral("test \"$(pwd)\" = \"$1\" && test \"$BV_DO_PROGRAMA\" = herdada && exit $BV_SAIDA"),
       QStringLiteral("sh"), QDir(pasta).canonicalPath()},
      pasta, v);
  qunsetenv("BV_DO_PROGRAMA");
  EXPECT_EQ(saida, 7);
  ASSERT_TRUE(QFile::remove(pasta + QStringLiteral("/POSTGRESQL/pg_dump")));
  EXPECT_EQ(bv::maint::ExecutaProcessoEspera(pasta + QStringLiteral("/POSTGRESQL/pg_dump"), {}, pasta), -1);
  presenter->vistos.clear();
  EXPECT_FALSE(bv::maint::EfetuaCopiaSeguranca({pasta, &conexao, 0, {}}));
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Ocorreu um erro ao efetuar a Cópia de Segurança, Entre em contato com o Suporte!")});
  EXPECT_TRUE(QDir(pasta + QStringLiteral("/BACKUP")).entryList(QDir::Files).isEmpty());
}

// The tool is run in its own folder with the working connection's server, port, user and database in the
// set order; the password reaches it through PGPASSWORD only, never on its command line.
TEST_F(CopiaSeguranca, TheToolGetsTheConnectionInOrderAndThePasswordOnlyInItsEnvironment)
{
  const QString pasta = PastaPrograma(QStringLiteral("argumentos"),
                                      "#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s\\n' \"$@\" > \"$d/args.txt\"\n"
                                      "printf '%s' \"$PGPASSWORD\" > \"$d/senha.txt\"\npwd > \"$d/pasta.txt\"\nexit 1\n");
  bv::db::Connection alvo;
  alvo.SetServer(QStringLiteral("servidor.loja"));
  alvo.SetPort(6543);
  alvo.SetUsername(QStringLiteral("caixa"));
  alvo.SetPassword(QStringLiteral("segredo-da-copia"));
  alvo.SetDatabase(QStringLiteral("taliscope_loja"));
  const QDateTime momento(QDate(2026, 2, 1), QTime(10, 20, 30));
  EXPECT_FALSE(bv::maint::EfetuaCopiaSeguranca({pasta, &alvo, 0, momento}));
  const auto le = [&](const char* nome) {
    QFile f(pasta + QStringLiteral("/POSTGRESQL/") + QLatin1String(nome));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<nada>");
  };
  const QString dump = pasta + QStringLiteral("/BACKUP/dados_01-02-2026_10-20-30.sql");
  EXPECT_EQ(le("args.txt").split(u'\n', Qt::SkipEmptyParts),
            (QStringList{QStringLiteral("--host"), QStringLiteral("servidor.loja"), QStringLiteral("--port"),
                         QStringLiteral("6543"), QStringLiteral("--username"), QStringLiteral("caixa"),
                         QStringLiteral("--format"), QStringLiteral("tar"), QStringLiteral("--verbose"),
                         QStringLiteral("--file"), dump + QStringLiteral(".parcial"), QStringLiteral("--"),
                         QStringLiteral("taliscope_loja")}));
  EXPECT_EQ(le("senha.txt"), QStringLiteral("segredo-da-copia"));
  EXPECT_EQ(le("pasta.txt").trimmed(), QDir(pasta + QStringLiteral("/POSTGRESQL")).canonicalPath());
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Ocorreu um erro ao efetuar a Cópia de Segurança, Entre em contato com o Suporte!")});
}

TEST_F(CopiaSeguranca, FileSizeOfAMissingFileIsZero)
{
  EXPECT_EQ(bv::maint::TamanhoArquivo(bvtest::TempDir() + QStringLiteral("/nao-existe")), 0);
  // The wait window stays up 5 seconds before the dump starts, unless told otherwise.
  EXPECT_EQ(bv::maint::TOpcoesCopiaSeguranca{}.PausaMs, 5000);
}

// A database with nothing in it: its dump is a sound archive of a few KiB, but the container packing it
// holds 1000 bytes or fewer, which is a failed copy.
TEST_F(CopiaSeguranca, AContainerOf1000BytesOrFewerIsAFailedCopy)
{
  const auto& pg = bvtest::Pg();
  bv::db::Connection admin;
  const QString vazio = BancoNovo(admin, QStringLiteral("_vazio"));
  bv::db::Connection alvo;
  bvtest::SetCoordinates(alvo, pg);
  alvo.SetDatabase(vazio);
  const QString pasta = PastaPrograma(QStringLiteral("vazio"));
  EXPECT_FALSE(bv::maint::EfetuaCopiaSeguranca({pasta, &alvo, 0, {}}));
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Ocorreu um erro ao efetuar a Cópia de Segurança, Entre em contato com o Suporte!")});
  EXPECT_TRUE(QDir(pasta + QStringLiteral("/BACKUP")).entryList(QDir::Files).isEmpty());
  admin.ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(vazio));
}

// A ustar member: its 512-byte header (name, mode, sizes, checksum, "ustar" magic) and its data in whole blocks.
QByteArray MembroTar(const QByteArray& nome, const QByteArray& dados)
{
  QByteArray h(512, '\0');
  const auto campo = [&h](int pos, const QByteArray& v) { h.replace(pos, int(v.size()), v); };
  campo(0, nome);
  campo(100, "0000600");
  campo(108, "0000000");
  campo(116, "0000000");
  campo(124, QByteArray::number(qlonglong(dados.size()), 8).rightJustified(11, '0'));
  campo(136, "00000000000");
  campo(156, "0");
  campo(257, QByteArray("ustar\0" "00", 8));
  campo(148, "        ");
  int soma = 0;
  for (const char c : h) soma += uint8_t(c);
  campo(148, QByteArray::number(soma, 8).rightJustified(6, '0') + QByteArray("\0 ", 2));
  QByteArray r = h + dados;
  r.append(QByteArray((512 - dados.size() % 512) % 512, '\0'));
  return r;
}

// A container of exactly 1000 bytes is a failed copy and one of 1001 a good one: the dump of an empty
// database with a member of bytes that do not pack added, as long as the container needs.
TEST_F(CopiaSeguranca, AContainerOfExactly1000BytesFailsAndOneOf1001Passes)
{
  const auto& pg = bvtest::Pg();
  bv::db::Connection admin;
  const QString vazio = BancoNovo(admin, QStringLiteral("_limite"));
  const QString pasta = bvtest::TempDir() + QStringLiteral("/limite");
  QDir().mkpath(pasta);
  QProcess dump;
  dump.start(kPgBin + QStringLiteral("/pg_dump"),
             {QStringLiteral("--host"), pg.host, QStringLiteral("--port"), QString::number(pg.port), QStringLiteral("--username"),
              pg.user, QStringLiteral("--format"), QStringLiteral("tar"), QStringLiteral("--file"),
              pasta + QStringLiteral("/base.tar"), vazio});
  ASSERT_TRUE(dump.waitForFinished(120000));
  ASSERT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().toStdString();
  admin.ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(vazio));
  QFile b(pasta + QStringLiteral("/base.tar"));
  ASSERT_TRUE(b.open(QIODevice::ReadOnly));
  QByteArray base = b.readAll();
  // Its members up to the end-of-archive blocks.
  qsizetype fim = 0;
  while (fim + 512 <= base.size() && base.mid(fim, 512) != QByteArray(512, '\0'))
    fim += 512 + (base.mid(fim + 124, 12).trimmed().replace('\0', "").toLongLong(nullptr, 8) + 511) / 512 * 512;
  ASSERT_LT(fim, base.size());
  base.truncate(fim);

  const QDateTime momento(QDate(2026, 2, 1), QTime(10, 20, 30));
  const QString nome = QStringLiteral("dados_01-02-2026_10-20-30.sql");
  // Bytes that do not pack, the same at every run for a seed.
  const auto ruido = [](uint32_t x, int n) {
    QByteArray r;
    while (r.size() < n) {
      x = x * 1103515245u + 12345u;
      r.append(char(x >> 24));
    }
    return r;
  };
  const auto tamanhoDoContainer = [&](const QByteArray& arquivo) {
    QFile f(pasta + QLatin1Char('/') + nome);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(arquivo);
    f.close();
    bv::maint::CompactaArquivos(pasta + QStringLiteral("/medida.Bkp"), {f.fileName()});
    return QFileInfo(pasta + QStringLiteral("/medida.Bkp")).size();
  };
  const struct {
    qint64 tamanho;
    bool boa;
  } casos[] = {{1000, false}, {1001, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tamanho);
    // The packed size of such bytes moves by a few bytes at a time: a seed and a length that give it exactly.
    QByteArray arquivo;
    for (uint32_t semente = 1; semente < 200 && arquivo.isEmpty(); ++semente)
      for (int n = 0; n < 100 && arquivo.isEmpty(); ++n) {
        arquivo = base + MembroTar("ruido.dat", ruido(semente, n)) + QByteArray(1024, '\0');
        if (tamanhoDoContainer(arquivo) != c.tamanho) arquivo.clear();
      }
    ASSERT_FALSE(arquivo.isEmpty()) << "no dump gives that container";
    const QString pronto = pasta + QStringLiteral("/pronto-") + QString::number(c.tamanho) + QStringLiteral(".tar");
    QFile f(pronto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo);
    f.close();
    const QString programa = PastaPrograma(QStringLiteral("limite-") + QString::number(c.tamanho),
                                           "#!/bin/sh\ncp '" + pronto.toUtf8() +
                                               "' \"$(echo \"$@\" | sed 's/.*--file \\([^ ]*\\).*/\\1/')\"\n");
    presenter->vistos.clear();
    EXPECT_EQ(bv::maint::EfetuaCopiaSeguranca({programa, &conexao, 0, momento}), c.boa);
    EXPECT_EQ(QFileInfo(programa + QStringLiteral("/BACKUP/dados_01-02-2026_10-20-30.Bkp")).size(),
              c.boa ? c.tamanho : 0);
    EXPECT_EQ(presenter->Textos().value(0).startsWith(QStringLiteral("Cópia Concluída")), c.boa)
        << presenter->Textos().join('|').toStdString();
  }
}

// The container of several files: one zlib stream at the best level, the files in list order, each with its
// name without folder, its size, its bytes and the end mark.
TEST_F(CopiaSeguranca, TheContainerHoldsTheListedFilesInOrder)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/container");
  QDir().mkpath(pasta + QStringLiteral("/sub"));
  const QList<QPair<QString, QByteArray>> arquivos{{QStringLiteral("sub/b.sql"), QByteArray("segundo\0arquivo", 15)},
                                                   {QStringLiteral("a.txt"), QByteArray()},
                                                   {QStringLiteral("sub/Ção.dat"), QByteArray(3 * 1024 * 1024 + 7, 'x')}};
  QStringList caminhos;
  for (const auto& [nome, dados] : arquivos) {
    QFile f(pasta + QLatin1Char('/') + nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    caminhos << f.fileName();
  }
  const QString container = pasta + QStringLiteral("/c.Bkp");
  bv::maint::CompactaArquivos(container, caminhos);
  QFile bruto(container);
  ASSERT_TRUE(bruto.open(QIODevice::ReadOnly));
  EXPECT_EQ(bruto.read(2).toHex(), "78da") << "a zlib header of the best compression";
  const QByteArray c = Descompacta(container);
  ASSERT_GE(c.size(), 4);
  EXPECT_EQ(U32(c, 0), 3u);
  int pos = 4;
  for (const auto& [nome, dados] : arquivos) {
    SCOPED_TRACE(nome.toStdString());
    const QString esperado = QFileInfo(nome).fileName();
    ASSERT_LE(pos + 4, c.size());
    const uint32_t n = U32(c, pos);
    ASSERT_EQ(n, uint32_t(esperado.size()));
    QString lido;
    for (uint32_t i = 0; i < n; ++i)
      lido += QChar(char16_t(uint8_t(c[pos + 4 + 2 * i]) | (uint8_t(c[pos + 5 + 2 * i]) << 8)));
    EXPECT_EQ(lido, esperado);
    pos += 4 + 2 * int(n);
    ASSERT_EQ(U32(c, pos), uint32_t(dados.size()));
    EXPECT_EQ(c.mid(pos + 4, dados.size()), dados);
    pos += 4 + int(dados.size());
    EXPECT_EQ(c[pos], '\0') << "the end mark";
    ++pos;
  }
  EXPECT_EQ(pos, c.size());
}

} // namespace

} // namespace test_copia_seguranca
