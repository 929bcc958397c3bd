/*
 * Creates this process's test databases and temporary folder on first request, talking to the
 * servers through libpq and the MariaDB client library directly, and drops them at the end. One
 * process-wide State holds whatever was created; the accessors and the cleanup lock its mutex
 * before touching it. An accessor registers the exit handler, creates the resource and stores it
 * only once creation has succeeded, so a call that threw can be repeated. The mutex is not
 * recursive and stays locked while a template is built, so the build callback must not call these
 * accessors itself.
 */
#include "bvTestDb.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>

#include <libpq-fe.h>
#include <mysql.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>
#include <unistd.h>

namespace bvtest {
namespace {

// Guarded by its mutex. An empty optional or pointer means "not created", which is also how the
// cleanup knows that there is nothing to drop.
struct State {
  std::mutex mutex;
  // Taken when the state is first used. A child forked later inherits this value while its own
  // getpid() differs, and Cleanup() compares the two.
  pid_t owner = getpid(); // only this process drops and removes
  bool cleanupRegistered = false;
  bool cleanedUp = false;
  std::optional<DbInfo> pg;
  std::optional<DbInfo> my;
  std::map<QString, DbInfo> pgCopies; // by suffix; nodes stay put, so references stay valid
  std::unique_ptr<QTemporaryDir> tempDir;
};

// Never destroyed: Cleanup() may run from atexit after static destructors have started.
State& TheState()
{
  static State* const state = new State;
  return *state;
}

void CleanupAtExit()
{
  internal::Cleanup();
}

void RegisterCleanup(State& s)
{
  // The caller holds the mutex. Registration comes before creation; if creation then fails, the
  // handler finds the slot empty and skips it.
  if (!s.cleanupRegistered) {
    std::atexit(CleanupAtExit);
    s.cleanupRegistered = true;
  }
}

QString EnvText(const char* name, const char* fallback)
{
  // A variable that is set but empty counts as set, so it gives an empty text and not the
  // fallback.
  return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QString::fromUtf8(fallback);
}

int EnvPort(const char* name, int fallback)
{
  if (!qEnvironmentVariableIsSet(name)) return fallback;
  bool ok = false;
  const int port = qEnvironmentVariable(name).trimmed().toInt(&ok);
  // A bad value throws instead of falling back, so a mistyped port does not quietly send the tests
  // to the default server. " 15432 " is accepted after trimming; "0", "65536" and an empty value
  // are not.
  if (!ok || port <= 0 || port > 65535)
    throw std::runtime_error(std::string(name) + " is not a port number: \"" +
                             qEnvironmentVariable(name).toStdString() + "\"");
  return port;
}

// Lower case, letters, digits and "_" only.
QString Sanitised(const QString& text)
{
  // One "_" replaces each character outside the set: "Loja-2.a" becomes "loja_2_a". Applying it to
  // its own result changes nothing, which is what lets CreatePgCopy test a name by comparing it
  // with its sanitised form.
  QString out = text.toLower();
  for (QChar& c : out)
    if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_')) c = u'_';
  return out;
}

QString BinaryName()
{
  return Sanitised(QString::fromLocal8Bit(program_invocation_short_name));
}

// "t_<binary>_<pid>", or "t_<binary>_<pid>_<suffix>".
QString DatabaseName(const QString& suffix = QString())
{
  QString tail = QStringLiteral("_%1").arg(getpid());
  if (!suffix.isEmpty()) tail += u'_' + Sanitised(suffix);
  // Only the binary's name is shortened, so the pid and suffix that tell databases apart survive.
  // With pid 12345 and no suffix the tail "_12345" takes 6, leaving 55 for the name: 2 + 55 + 6 =
  // 63.
  const qsizetype room = 63 - 2 - tail.size(); // identifiers stay within 63 characters on both servers
  return QStringLiteral("t_") + BinaryName().left(room) + tail;
}

std::string Where(const char* server, const DbInfo& d)
{
  return std::string(server) + " test server at " + d.host.toStdString() + ":" + std::to_string(d.port) +
         " (user " + d.user.toStdString() + ")";
}

std::runtime_error Unreachable(const char* server, const DbInfo& d, const std::string& cause)
{
  return std::runtime_error(Where(server, d) + " cannot be reached: " + cause +
                            "\nStart the test servers with \"scripts/db.sh start build/test/db\""
                            " (scripts/test.sh does this).");
}

// --- PostgreSQL

struct PgCloser {
  void operator()(PGconn* c) const { PQfinish(c); }
};
using PgConn = std::unique_ptr<PGconn, PgCloser>;

// The database is passed apart from d.database because administration runs from "postgres": the
// target may not exist yet, and a session cannot drop the database it is connected to.
PgConn PgConnect(const DbInfo& d, const QString& database)
{
  const QByteArray host = d.host.toUtf8(), port = QByteArray::number(d.port), user = d.user.toUtf8(),
                   password = d.password.toUtf8(), dbname = database.toUtf8();
  // Keys and values pair up by position and both lists end with a null; the byte arrays above own
  // the texts until the call returns.
  const char* const keys[] = {"host", "port", "user", "password", "dbname", "connect_timeout", nullptr};
  const char* const values[] = {
      host.constData(), port.constData(), user.constData(), password.constData(), dbname.constData(), "10",
      nullptr};
  PgConn conn(PQconnectdbParams(keys, values, 0));
  // libpq returns null only when it cannot allocate; any other failure gives a connection object
  // carrying the message, which is read here before conn is freed.
  if (!conn || PQstatus(conn.get()) != CONNECTION_OK)
    throw Unreachable("PostgreSQL", d,
                      conn ? QString::fromUtf8(PQerrorMessage(conn.get())).trimmed().toStdString()
                           : std::string("out of memory"));
  PQsetNoticeProcessor(
      conn.get(), [](void*, const char*) {}, nullptr); // "does not exist, skipping"
  return conn;
}

void PgExec(PGconn* conn, const DbInfo& d, const QString& sql)
{
  std::unique_ptr<PGresult, void (*)(PGresult*)> res(PQexec(conn, sql.toUtf8().constData()), PQclear);
  // Accepts only commands that return no rows. A select ends with another status and would throw
  // here, so even the lock's select goes through PgColumn.
  if (!res || PQresultStatus(res.get()) != PGRES_COMMAND_OK)
    throw std::runtime_error(Where("PostgreSQL", d) + ": \"" + sql.toStdString() +
                             "\" failed: " + QString::fromUtf8(PQerrorMessage(conn)).trimmed().toStdString());
}

// The first column of every row of a query with text parameters.
QStringList PgColumn(PGconn* conn, const DbInfo& d, const QString& sql, const QStringList& params = {})
{
  // Owns the bytes that the pointers in `values` refer to, so it has to outlive the query call.
  std::vector<QByteArray> texts;
  std::vector<const char*> values;
  for (const QString& p : params)
    texts.push_back(p.toUtf8());
  for (const QByteArray& t : texts)
    values.push_back(t.constData());
  std::unique_ptr<PGresult, void (*)(PGresult*)> res(
      PQexecParams(conn, sql.toUtf8().constData(), int(values.size()), nullptr, values.data(), nullptr,
                   nullptr, 0),
      PQclear);
  if (!res || PQresultStatus(res.get()) != PGRES_TUPLES_OK)
    throw std::runtime_error(Where("PostgreSQL", d) + ": \"" + sql.toStdString() +
                             "\" failed: " + QString::fromUtf8(PQerrorMessage(conn)).trimmed().toStdString());
  QStringList out;
  for (int i = 0; i < PQntuples(res.get()); ++i)
    out << QString::fromUtf8(PQgetvalue(res.get(), i, 0));
  return out;
}

// Names are sanitised (letters, digits, "_"), so quoting them is enough.
QString PgDrop(const QString& name)
{
  // "force" ends sessions still open on the database; without it, a connection left open by a test
  // would make the drop fail.
  return QStringLiteral("drop database if exists \"%1\" with (force)").arg(name);
}

DbInfo PgServer()
{
  DbInfo d;
  d.host = EnvText("BV_TEST_PG_HOST", "127.0.0.1");
  d.port = EnvPort("BV_TEST_PG_PORT", 15432);
  d.user = EnvText("BV_TEST_PG_USER", "postgres");
  d.password = EnvText("BV_TEST_PG_PASSWORD", "");
  return d;
}

void PgCreate(PGconn* conn, const DbInfo& d, const QString& name, const QString& templateName)
{
  PgExec(conn, d, PgDrop(name));
  // Sent apart from the drop: PostgreSQL refuses to create a database inside a transaction block,
  // and several statements in one PQexec text run as a single transaction.
  PgExec(conn, d,
         QStringLiteral("create database \"%1\" encoding 'UTF8' template \"%2\"").arg(name, templateName));
}

DbInfo CreatePg()
{
  DbInfo d = PgServer();
  d.database = DatabaseName();
  PgConn conn = PgConnect(d, QStringLiteral("postgres"));
  PgCreate(conn.get(), d, d.database, QStringLiteral("template0"));
  return d;
}

// Held while a template is looked for, built or copied; one key for every template of every binary.
constexpr const char* kTemplateLock = "select pg_advisory_lock(7369402018143003)";

DbInfo CreatePgCopy(const QString& suffix, const QString& family, const QString& templateName,
                    const std::function<void(const DbInfo&)>& build)
{
  // The names go into quoted SQL unescaped, and the sweep below finds old templates by the family
  // prefix, so both must already have the expected form. The limit of 50 leaves room for "_obra":
  // 55 characters at most, within the 63 allowed.
  if (Sanitised(family) != family || !templateName.startsWith(family + u'_') ||
      Sanitised(templateName) != templateName || templateName.size() > 50)
    throw std::logic_error("bvtest: unusable template name " + templateName.toStdString());
  DbInfo d = PgServer();
  d.database = DatabaseName(suffix);
  PgConn conn = PgConnect(d, QStringLiteral("postgres")); // closing it releases the lock
  // Waits here while another binary's session holds the lock. The check for the template comes
  // after it, so a binary that waited finds the finished template and does not build again.
  PgColumn(conn.get(), d, QString::fromLatin1(kTemplateLock));
  const QString exists = QStringLiteral("select datname from pg_database where datname = $1");
  if (PgColumn(conn.get(), d, exists, {templateName}).isEmpty()) {
    DbInfo work = d;
    // Built under a working name and renamed only when complete, so an interrupted build is not
    // mistaken for a template. What it leaves behind is dropped by the PgCreate of the next build
    // of that template.
    work.database = templateName + QStringLiteral("_obra");
    PgCreate(conn.get(), d, work.database, QStringLiteral("template0"));
    try {
      build(work);
    } catch (...) {
      // A failing drop is only reported, so that the rethrow below still carries the build's own
      // error.
      try {
        PgExec(conn.get(), d, PgDrop(work.database));
      } catch (const std::exception& e) {
        std::fprintf(stderr, "bvtest: warning: %s\n", e.what());
      }
      throw;
    }
    // The rename fails while a session is on the database, so `build` must have closed its
    // connections before returning.
    PgExec(conn.get(), d, QStringLiteral("alter database \"%1\" rename to \"%2\"").arg(work.database, templateName));
    // starts_with compares the prefix literally, whereas in a LIKE pattern the "_" of the family
    // would match any character.
    const QStringList stale = PgColumn(
        conn.get(), d,
        QStringLiteral("select datname from pg_database where starts_with(datname, $1) and datname <> $2"),
        {family + u'_', templateName});
    // A name that sanitising would change was not made by this code and may not suit plain
    // quoting, so it is left alone.
    for (const QString& name : stale)
      if (Sanitised(name) == name) PgExec(conn.get(), d, PgDrop(name));
  }
  // Copied while the lock is still held; otherwise a binary with another template of the family
  // could drop this one as stale before the copy.
  PgCreate(conn.get(), d, d.database, templateName);
  return d;
}

void DropPg(const DbInfo& d)
{
  PgConn conn = PgConnect(d, QStringLiteral("postgres"));
  PgExec(conn.get(), d, PgDrop(d.database));
}

// --- MariaDB

struct MyCloser {
  void operator()(MYSQL* m) const { mysql_close(m); }
};
using MyConn = std::unique_ptr<MYSQL, MyCloser>;

MyConn MyConnect(const DbInfo& d)
{
  // Library initialisation is not thread-safe, and mysql_init would run it implicitly, so it is
  // done once beforehand.
  static std::once_flag libraryInit;
  std::call_once(libraryInit, [] { mysql_library_init(0, nullptr, nullptr); });
  MyConn conn(mysql_init(nullptr));
  if (!conn) throw Unreachable("MariaDB", d, "out of memory");
  const unsigned int timeout = 10;
  // Options take effect only when set between mysql_init and the connect call.
  mysql_options(conn.get(), MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
  mysql_options(conn.get(), MYSQL_SET_CHARSET_NAME, "utf8mb4");
  const QByteArray host = d.host.toUtf8(), user = d.user.toUtf8(), password = d.password.toUtf8();
  // No default database is selected, since the one to work on may not exist yet. On failure the
  // handle still holds the error text.
  if (!mysql_real_connect(conn.get(), host.constData(), user.constData(), password.constData(), nullptr,
                          static_cast<unsigned int>(d.port), nullptr, 0))
    throw Unreachable("MariaDB", d, mysql_error(conn.get()));
  return conn;
}

void MyExec(MYSQL* conn, const DbInfo& d, const QString& sql)
{
  const QByteArray text = sql.toUtf8();
  if (mysql_real_query(conn, text.constData(), static_cast<unsigned long>(text.size())) != 0)
    throw std::runtime_error(Where("MariaDB", d) + ": \"" + sql.toStdString() +
                             "\" failed: " + mysql_error(conn));
}

QString MyDrop(const QString& name)
{
  return QStringLiteral("drop database if exists `%1`").arg(name);
}

DbInfo CreateMy()
{
  DbInfo d;
  d.host = EnvText("BV_TEST_MY_HOST", "127.0.0.1");
  d.port = EnvPort("BV_TEST_MY_PORT", 13306);
  d.user = EnvText("BV_TEST_MY_USER", "root");
  d.password = EnvText("BV_TEST_MY_PASSWORD", "");
  d.database = DatabaseName();
  // Tells users of the coordinates, such as SetCoordinates, which provider to choose.
  d.mysql = true;
  MyConn conn = MyConnect(d);
  MyExec(conn.get(), d, MyDrop(d.database));
  MyExec(conn.get(), d, QStringLiteral("create database `%1` character set utf8mb4").arg(d.database));
  return d;
}

void DropMy(const DbInfo& d)
{
  MyConn conn = MyConnect(d);
  MyExec(conn.get(), d, MyDrop(d.database));
}

} // namespace

// The reference points into the state that is not destroyed, so it stays valid for the whole
// process. Concurrent first calls wait on the mutex and get the same database.
const DbInfo& Pg()
{
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (!s.pg) {
    RegisterCleanup(s);
    s.pg = CreatePg();
  }
  return *s.pg;
}

const DbInfo& My()
{
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (!s.my) {
    RegisterCleanup(s);
    s.my = CreateMy();
  }
  return *s.my;
}

const DbInfo& internal::PgCopy(const QString& suffix, const QString& family, const QString& templateName,
                               const std::function<void(const DbInfo&)>& build)
{
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  // The suffix alone is the key: a later call with the same suffix gets the first copy, whatever
  // template or build it names.
  if (auto it = s.pgCopies.find(suffix); it != s.pgCopies.end()) return it->second;
  RegisterCleanup(s);
  // The copy is made before emplace runs, so an exception leaves the map without an entry for the
  // suffix.
  return s.pgCopies.emplace(suffix, CreatePgCopy(suffix, family, templateName, build)).first->second;
}

QString TempDir()
{
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  if (!s.tempDir) {
    RegisterCleanup(s);
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/bvtest-" + BinaryName() + "-XXXXXX");
    if (!dir->isValid())
      throw std::runtime_error("cannot create a temporary folder in " + QDir::tempPath().toStdString() +
                               ": " + dir->errorString().toStdString());
    // Stored only after the validity check, so a failed attempt is not remembered.
    s.tempDir = std::move(dir);
  }
  return s.tempDir->path();
}

void internal::Cleanup()
{
  State& s = TheState();
  std::lock_guard lock(s.mutex);
  // A second call stops here, and so does a forked child, which would otherwise drop databases its
  // parent is still using.
  if (s.cleanedUp || s.owner != getpid()) return;
  // Set before the drops, so a drop that fails is not tried again by the call at exit.
  s.cleanedUp = true;
  // A leftover is not a test failure: warn and go on.
  try {
    if (s.pg) DropPg(*s.pg);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bvtest: warning: %s\n", e.what());
  }
  // Each copy has its own try, so one that cannot be dropped does not keep the rest from being
  // dropped. An exception leaving an exit handler would also terminate the process.
  for (const auto& [suffix, d] : s.pgCopies) {
    try {
      DropPg(d);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bvtest: warning: %s\n", e.what());
    }
  }
  try {
    if (s.my) DropMy(*s.my);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bvtest: warning: %s\n", e.what());
  }
  if (s.tempDir && !s.tempDir->remove())
    std::fprintf(stderr, "bvtest: warning: cannot remove %s\n", qPrintable(s.tempDir->path()));
  s.tempDir.reset();
}

} // namespace bvtest
