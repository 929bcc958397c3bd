#include "platform/db/Connection.h"

#include "platform/db/DbError.h"
#include "platform/db/Driver.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <atomic>

namespace bv::db {
namespace {

std::atomic<uint64_t> g_nextId{0};

struct MonitorState {
  std::mutex mutex;
  std::shared_ptr<const Connection::Monitor> fn;
  std::atomic<bool> on{false};
};

MonitorState& TheMonitor()
{
  static MonitorState* const m = new MonitorState; // never destroyed: threads may trace at exit
  return *m;
}

const QString kTransactionLost =
    QStringLiteral("a transação em andamento foi desfeita; desfaça-a (Rollback) antes de continuar");

} // namespace

namespace detail {
QString LostMessage(const QString& driverMessage)
{
  return QStringLiteral("Conexão com o banco de dados perdida: ") + driverMessage;
}

QString NoAnswerMessage(int timeoutMs)
{
  const QString segundos = timeoutMs % 1000 == 0
                               ? QString::number(timeoutMs / 1000)
                               : QString::number(timeoutMs / 1000.0, 'f', 1).replace(u'.', u',');
  return QStringLiteral("o servidor não respondeu em %1 s").arg(segundos);
}

QString ConnectFailedMessage(const QString& host, int port, const QString& reason)
{
  QString onde = host.isEmpty() ? QStringLiteral("local") : host;
  if (port > 0) onde += u':' + QString::number(port);
  return QStringLiteral("Não foi possível conectar ao banco de dados %1: %2").arg(onde, reason);
}

std::vector<ExecResult> Driver::ExecutePipeline(const std::vector<PipelineItem>& items,
                                                const std::function<void()>& meanwhile)
{
  for (const PipelineItem& i : items)
    if (i.prepare) i.statement->Prepare(*i.parsed, *i.args);
  std::vector<ExecResult> r;
  r.reserve(items.size());
  for (const PipelineItem& i : items)
    r.push_back(i.statement->Execute(*i.parsed, *i.args));
  if (meanwhile) meanwhile();
  return r;
}
} // namespace detail

Connection::Connection() : id_(++g_nextId) {}

Connection::~Connection()
{
  std::unordered_set<Query*> qs;
  {
    std::lock_guard<std::mutex> lock(queriesMutex_);
    qs.swap(queries_);
  }
  for (Query* q : qs)
    q->ConnectionGone();
  DropDriver();
}

void Connection::SetProviderName(const QString& v)
{
  const bool my = v.trimmed().compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0;
  if (my != mysql_) Disconnect();
  provider_ = v;
  mysql_ = my;
}

void Connection::Connect()
{
  if (driver_ && !driver_->Lost()) return;
  Open();
}

void Connection::Open()
{
  DropDriver();
  detail::Driver::Target t;
  t.host = server_;
  t.port = port_;
  t.user = user_;
  t.password = password_;
  t.database = database_;
  t.applicationName = QStringLiteral("TaliscopePDV");
  t.commandTimeout = commandTimeout_;
  for (const QString& line : options_) {
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0) continue;
    QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    for (const char* prefix : {"PostgreSQL.", "MySQL."})
      if (key.startsWith(QLatin1String(prefix), Qt::CaseInsensitive))
        key = key.mid(qsizetype(strlen(prefix)));
    if (key.compare(QLatin1String("ApplicationName"), Qt::CaseInsensitive) == 0)
      t.applicationName = value;
    else if (key.compare(QLatin1String("ConnectionTimeout"), Qt::CaseInsensitive) == 0)
      t.connectTimeout = value.toInt();
    else if (key.compare(QLatin1String("CommandTimeout"), Qt::CaseInsensitive) == 0)
      t.commandTimeout = std::max(0, value.toInt());
    else if (key.compare(QLatin1String("SSLMode"), Qt::CaseInsensitive) == 0)
      t.sslMode = value;
  }
  if (MonitorActive())
    Trace(QStringLiteral("Connect: %1@%2:%3/%4 (%5)")
              .arg(user_, server_, QString::number(port_), database_,
                   mysql_ ? QStringLiteral("MySQL") : QStringLiteral("PostgreSQL")),
          tfConnect);
  std::unique_ptr<detail::Driver> d = mysql_ ? detail::NewMyDriver() : detail::NewPgDriver();
  try {
    d->Open(t);
  } catch (const EDatabaseError& e) {
    Trace(e.Message(), tfError);
    if (onError_) onError_(e);
    throw;
  }
  driver_ = std::move(d);
  ++serial_;
  inTransaction_ = false;
  transactionLost_ = false;
  if (serial_ > 1 && onReconnect_) {
    try {
      onReconnect_(*this);
    } catch (...) {
      DropDriver();
      throw;
    }
  }
}

void Connection::DropDriver()
{
  driver_.reset();
}

void Connection::Disconnect()
{
  if (driver_ && MonitorActive()) Trace(QStringLiteral("Disconnect"), tfConnect);
  DropDriver();
  inTransaction_ = false;
  transactionLost_ = false;
}

bool Connection::Connected() const
{
  return driver_ && !driver_->Lost();
}

detail::Driver& Connection::Session()
{
  if (transactionLost_)
    throw EDatabaseError(detail::LostMessage(kTransactionLost), {}, 0, EDatabaseError::Kind::ConnectionLost);
  if (!driver_ || driver_->Lost()) {
    if (inTransaction_) {
      inTransaction_ = false;
      transactionLost_ = true;
      throw EDatabaseError(detail::LostMessage(kTransactionLost), {}, 0,
                           EDatabaseError::Kind::ConnectionLost);
    }
    Open();
  }
  return *driver_;
}

void Connection::NoteFailure(const std::exception& e)
{
  auto* de = dynamic_cast<const EDatabaseError*>(&e);
  if (de && MonitorActive()) Trace(de->Message(), tfError);
  if (de && de->IsConnectionLost() && inTransaction_) {
    inTransaction_ = false;
    transactionLost_ = true;
  }
  if (onError_) onError_(e);
}

void Connection::StartTransaction()
{
  if (inTransaction_) throw EDatabaseError(QStringLiteral("Já existe uma transação ativa nesta conexão"));
  detail::Driver& d = Session();
  bool enviado = true;
  try {
    enviado = d.Begin();
  } catch (const std::exception& e) {
    Trace(QStringLiteral("Start transaction"), tfTransact);
    NoteFailure(e);
    throw;
  }
  if (enviado)
    Trace(QStringLiteral("Start transaction"), tfTransact);
  else
    Trace(QStringLiteral("Start transaction (sent with the next statement)"), tfMisc);
  inTransaction_ = true;
}

void Connection::Commit()
{
  if (transactionLost_) {
    transactionLost_ = false;
    throw EDatabaseError(detail::LostMessage(kTransactionLost), {}, 0, EDatabaseError::Kind::ConnectionLost);
  }
  if (!inTransaction_) return;
  Trace(QStringLiteral("Commit"), tfTransact);
  inTransaction_ = false; // the server ends the transaction whether the commit succeeds or not
  try {
    driver_->Commit();
  } catch (const std::exception& e) {
    NoteFailure(e);
    throw;
  }
}

void Connection::Committed()
{
  inTransaction_ = false;
  transactionLost_ = false;
}

void Connection::Rollback()
{
  transactionLost_ = false;
  if (!inTransaction_) return;
  inTransaction_ = false;
  Trace(QStringLiteral("Rollback"), tfTransact);
  if (!driver_ || driver_->Lost()) return;
  try {
    driver_->Rollback();
  } catch (const EDatabaseError& e) {
    NoteFailure(e);
    if (!e.IsConnectionLost()) throw;
  }
}

int64_t Connection::ExecSQL(const QString& sql)
{
  detail::Driver& d = Session();
  if (MonitorActive()) Trace(sql, tfQExecute);
  try {
    return d.ExecSimple(sql);
  } catch (const std::exception& e) {
    NoteFailure(e);
    throw;
  }
}

int64_t Connection::InsertRows(const QString& table, const QStringList& columns,
                               const std::vector<TFieldType>& types, const std::vector<bv::Value>& values,
                               const QString& suffix)
{
  if (types.empty() || values.empty()) return 0;
  if (int(types.size()) != columns.size() || values.size() % types.size() != 0)
    throw EDatabaseError(QStringLiteral("InsertRows: %1 colunas, %2 tipos e %3 valores")
                             .arg(columns.size())
                             .arg(types.size())
                             .arg(values.size()));
  detail::Driver& d = Session();
  if (MonitorActive())
    Trace(QStringLiteral("INSERT INTO %1 (%2): %3 registros")
              .arg(table, columns.join(QStringLiteral(", ")))
              .arg(values.size() / types.size()),
          tfQExecute);
  try {
    return d.InsertRows(table, columns, types, values, suffix);
  } catch (const std::exception& e) {
    NoteFailure(e);
    throw;
  }
}

void Connection::SetMonitor(Monitor m)
{
  MonitorState& s = TheMonitor();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.fn = m ? std::make_shared<const Monitor>(std::move(m)) : nullptr;
  s.on.store(bool(s.fn));
}

bool Connection::MonitorActive()
{
  return TheMonitor().on.load(std::memory_order_relaxed);
}

void Connection::Trace(const QString& text, TTraceFlag flag)
{
  MonitorState& s = TheMonitor();
  if (!s.on.load(std::memory_order_relaxed)) return;
  std::shared_ptr<const Monitor> fn;
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    fn = s.fn;
  }
  if (!fn) return;
  try {
    (*fn)(text, flag);
  } catch (...) {
    // a monitor never stops a statement
  }
}

void Connection::Register(Query* q)
{
  std::lock_guard<std::mutex> lock(queriesMutex_);
  queries_.insert(q);
}

void Connection::Unregister(Query* q)
{
  std::lock_guard<std::mutex> lock(queriesMutex_);
  queries_.erase(q);
}

} // namespace bv::db
