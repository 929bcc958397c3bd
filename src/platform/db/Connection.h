#pragma once
#include "platform/db/DbTypes.h"
#include "platform/db/SqlText.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace bv {
class Value;
}

namespace bv::db {

class Query;
namespace detail {
class Driver;
}

// A connection to PostgreSQL (libpq) or MySQL/MariaDB (MariaDB client), chosen by the provider name:
// MySQL when it is "MySQL" (any letter case), PostgreSQL otherwise.
//
// One thread at a time uses a connection (each thread has its own). Queries connect it on demand. When
// the server goes away the failing call raises EDatabaseError with IsConnectionLost(); the next call
// connects again, except inside a transaction that the loss undid: then every call fails until Rollback.
class Connection {
public:
  // Statement monitor: every connection of the process reports to it. Texts are statements, parameter
  // names with their types, connection targets (never a password) and error messages.
  using Monitor = std::function<void(const QString& text, TTraceFlag flag)>;

  Connection();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Unique within the process and never reused, also after the object is gone.
  uint64_t Id() const { return id_; }

  QString ProviderName() const { return provider_; }
  void SetProviderName(const QString& v); // disconnects when the dialect changes
  QString Server() const { return server_; }
  void SetServer(const QString& v) { server_ = v; }
  int Port() const { return port_; } // 0: the dialect's default
  void SetPort(int v) { port_ = v; }
  QString Username() const { return user_; }
  void SetUsername(const QString& v) { user_ = v; }
  QString Password() const { return password_; }
  void SetPassword(const QString& v) { password_ = v; }
  QString Database() const { return database_; }
  void SetDatabase(const QString& v) { database_ = v; }
  // Seconds a call waits for an answer of the server before the link counts as dead: the call fails with
  // IsConnectionLost() and the next one connects again. 0: no limit. Applies from the next connect.
  static constexpr int DefaultCommandTimeout = 60;
  int CommandTimeout() const { return commandTimeout_; }
  void SetCommandTimeout(int seconds) { commandTimeout_ = seconds < 0 ? 0 : seconds; }
  // "Name=Value" lines; understood: ApplicationName, ConnectionTimeout and CommandTimeout (seconds),
  // SSLMode (PostgreSQL), each optionally prefixed "PostgreSQL." or "MySQL.". Others are ignored.
  QStringList SpecificOptions() const { return options_; }
  void SetSpecificOptions(const QStringList& v) { options_ = v; }

  bool IsMySQL() const { return mysql_; }
  sql::Dialect GetDialect() const { return mysql_ ? sql::Dialect::MySQL : sql::Dialect::PostgreSQL; }

  void Connect();
  void Disconnect();
  // Connected and not known to be lost.
  bool Connected() const;
  void SetConnected(bool v) { v ? Connect() : Disconnect(); }

  void StartTransaction();
  void Commit();
  void Rollback(); // never fails because the connection is gone
  // The transaction was committed by a statement the caller sent (a pipeline's last one).
  void Committed();
  bool InTransaction() const { return inTransaction_; }

  // Runs a text without parameters; several statements separated by ";" are allowed. Returns the rows
  // affected by the last one.
  int64_t ExecSQL(const QString& sql);

  // Inserts rows into a table with every value bound, in batches of one multi-row statement prepared once
  // (PostgreSQL: all batches in one pipeline). `table` and `columns` are SQL names; `values` holds the rows
  // one after the other, types.size() values each; `suffix` (SQL without parameters, "ON DUPLICATE KEY
  // UPDATE ...") follows each statement. Returns the rows inserted.
  int64_t InsertRows(const QString& table, const QStringList& columns, const std::vector<TFieldType>& types,
                     const std::vector<bv::Value>& values, const QString& suffix = {});

  // The error event: sees every failure of a call on this connection (connecting included) before it
  // goes on to the caller. It must not raise.
  using ErrorHandler = std::function<void(const std::exception& e)>;
  void SetOnError(ErrorHandler h) { onError_ = std::move(h); }
  const ErrorHandler& OnError() const { return onError_; }

  // Runs on every session after the first (a reconnection, or a connect after Disconnect), before the call
  // that needed it: it restores what a session holds, such as a lock. A raise drops the new session and
  // goes to that call.
  using SessionHandler = std::function<void(Connection& c)>;
  void SetOnReconnect(SessionHandler h) { onReconnect_ = std::move(h); }

  static void SetMonitor(Monitor m);
  static bool MonitorActive();
  static void Trace(const QString& text, TTraceFlag flag);

  // --- for Query ---
  // The live session, connecting or reconnecting as needed.
  detail::Driver& Session();
  // Counts each successful connect: prepared statements of an earlier session are gone.
  uint64_t SessionSerial() const { return serial_; }
  // Records a failure of a call on this connection (a lost connection ends the transaction).
  void NoteFailure(const std::exception& e);
  void Register(Query* q);
  void Unregister(Query* q);

private:
  void Open();
  void DropDriver();

  const uint64_t id_;
  QString provider_ = QStringLiteral("PostgreSQL");
  QString server_;
  int port_ = 0;
  QString user_;
  QString password_;
  QString database_;
  QStringList options_;
  int commandTimeout_ = DefaultCommandTimeout;
  bool mysql_ = false;

  std::unique_ptr<detail::Driver> driver_;
  uint64_t serial_ = 0;
  bool inTransaction_ = false;
  bool transactionLost_ = false;
  ErrorHandler onError_;
  SessionHandler onReconnect_;

  std::mutex queriesMutex_;
  std::unordered_set<Query*> queries_;
};

} // namespace bv::db
