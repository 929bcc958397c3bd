// Template databases: built once by whichever binary comes first, while the others wait, and copied
// into a database of each binary; the program's schema is one of them.
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

namespace test_template {

namespace {

// The family of templates of this run, "bv_prova_<pid of the parent test>", so runs in parallel keep apart.
QString Familia()
{
  const QByteArray pai = qgetenv("BV_PROVA_PAI");
  return QStringLiteral("bv_prova_") + (pai.isEmpty() ? QString::number(getpid()) : QString::fromLatin1(pai));
}
QString Modelo()
{
  return Familia() + QStringLiteral("_modelo");
}

QStringList Bancos(bv::db::Connection& c, const QString& prefixo)
{
  bv::db::Query q(&c);
  q.SetSQL(QStringLiteral("select datname from pg_database where starts_with(datname, :p) order by 1"));
  q.ParamByName(QStringLiteral("p")).SetAsString(prefixo);
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next())
    r << q.Fields(0).AsString();
  return r;
}

// Whether that many other sessions came to wait for the template lock (bvTestDb.cpp), within a bound that
// only turns a hang into a failure.
bool OutrosEsperam(bv::db::Connection& c, int quantos)
{
  const QString sql = QStringLiteral(
      "select count(*) from pg_locks where locktype = 'advisory' and not granted and objsubid = 1 and "
      "classid::bigint = (7369402018143003::bigint >> 32) and objid::bigint = (7369402018143003::bigint & "
      "4294967295)");
  QDeadlineTimer prazo(120000);
  while (bvtest::Scalar(c, sql) < quantos) {
    if (prazo.hasExpired()) return false;
    QThread::msleep(20);
  }
  return true;
}

// Run by the parent below in several processes at once: the builder writes a line into a file shared
// by all of them, so the parent counts the builds.
TEST(TemplateChild, DISABLED_Copy)
{
  const QString log = qEnvironmentVariable("BV_PROVA_LOG");
  ASSERT_FALSE(log.isEmpty());
  const auto& d = bvtest::internal::PgCopy(QStringLiteral("prova"), Familia(), Modelo(),
                                           [&](const bvtest::DbInfo& obra) {
                                             auto c = bvtest::OpenConnection(obra);
                                             c->ExecSQL(QStringLiteral("create table marca (quem int)"));
                                             bvtest::Executa(
                                                 *c, QStringLiteral("insert into marca values (:quem)"),
                                                 {{"quem", int(getpid())}});
                                             // The build lasts until the three other binaries wait for
                                             // the template lock, so they meet it held.
                                             EXPECT_TRUE(OutrosEsperam(*c, 3));
                                             QFile f(log);
                                             ASSERT_TRUE(f.open(QIODevice::Append));
                                             f.write(QByteArray::number(getpid()) + '\n');
                                           });
  auto c = bvtest::OpenConnection(d);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from marca")), 1);
  EXPECT_TRUE(d.database.endsWith(QStringLiteral("_%1_prova").arg(getpid()))) << d.database.toStdString();
}

TEST(Template, BuiltOnceWhileBinariesRunInParallelAndStaleOnesGo)
{
  auto admin = bvtest::OpenConnection(bvtest::Pg());
  const QString velho = Familia() + QStringLiteral("_velho");
  admin->ExecSQL(QStringLiteral("create database %1").arg(velho));

  const QString log = bvtest::TempDir() + QStringLiteral("/construcoes.txt");
  std::vector<std::unique_ptr<QProcess>> filhos;
  for (int i = 0; i < 4; ++i) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BV_PROVA_PAI"), QString::number(getpid()));
    env.insert(QStringLiteral("BV_PROVA_LOG"), log);
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(QCoreApplication::applicationFilePath(),
             {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=TemplateChild.*")});
    filhos.push_back(std::move(p));
  }
  for (auto& p : filhos) {
    ASSERT_TRUE(p->waitForFinished(300000));
    EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
  }
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll().count('\n'), 1) << "one build for four binaries";

  EXPECT_EQ(Bancos(*admin, Familia() + u'_'), QStringList{Modelo()})
      << "the stale template went, the copies were dropped at their binaries' end";
  admin->ExecSQL(QStringLiteral("drop database %1").arg(Modelo()));
}

TEST(Template, FailedBuildLeavesNoTemplate)
{
  const QString modelo = Familia() + QStringLiteral("_falho");
  EXPECT_THROW(bvtest::internal::PgCopy(QStringLiteral("falho"), Familia(), modelo,
                                        [](const bvtest::DbInfo&) { throw std::runtime_error("step failed"); }),
               std::runtime_error);
  auto admin = bvtest::OpenConnection(bvtest::Pg());
  EXPECT_EQ(Bancos(*admin, modelo), QStringList()) << "neither the template nor its unfinished build";
}

TEST(Template, SchemaCopyHasTheProgramsSchema)
{
  const auto& d = bvtest::PgSchema();
  EXPECT_EQ(&d, &bvtest::PgSchema()) << "one copy per binary";
  EXPECT_NE(d.database, bvtest::Pg().database) << "the empty database stays empty";
  EXPECT_TRUE(bvtest::SchemaTemplateName().startsWith(QStringLiteral("bv_modelo_")));
  auto c = bvtest::OpenConnection(d);
  EXPECT_GE(bvtest::Scalar(*c, QStringLiteral("select versaobanco::int from configuracao")), 7);
  EXPECT_GT(bvtest::Scalar(*c, QStringLiteral("select count(*) from pg_tables where schemaname = 'public'")),
            5);
}

} // namespace

} // namespace test_template
