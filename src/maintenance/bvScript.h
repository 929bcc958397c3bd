#pragma once
// Multi-statement SQL scripts: splitting into statements and running them one by one.
#include <QString>
#include <QStringList>
#include <functional>
#include <map>

namespace bv::db {
class Connection;
}

namespace bv::maint {

// Splits a PostgreSQL script at the ";" that end statements. A ";" inside a single-quoted string (also
// E'...' with backslash escapes), a quoted identifier, a dollar-quoted body ($$...$$, $tag$...$tag$), a
// "--" comment or a /* */ comment (nested) ends nothing. Statements come back trimmed, without their ";";
// pieces holding only blanks and comments are left out.
QStringList DivideScript(const QString& script);

enum class TErrorAction { eaContinue, eaFail };

// The loader of a table that a script fills from a data file the program carries.
using TCarregador = std::function<void(const QString& arquivo, bv::db::Connection& conn)>;
using TCarregadores = std::map<QString, TCarregador>;

// Runs a script statement by statement on a connection, in autocommit, like the script component of the
// database layer. When a statement fails, OnError decides: go on with the next one or stop (the error is
// then raised). Without OnError the run stops. A "begin" left open by the script is rolled back at the
// end, so a broken step cannot hold the session in a failed transaction.
// A statement "\carrega <tabela> '<arquivo>'" is not sent to the server: the executor's loader of that
// table fills it from the data file; an unknown table or a loader that raises fails the statement.
class TScriptExecutor {
public:
  QStringList& SQL() { return sql_; }
  void Clear() { sql_.clear(); }
  void SetConnection(bv::db::Connection* c) { conn_ = c; }
  bv::db::Connection* Connection() const { return conn_; }

  // Returns the number of statements that failed.
  int Execute();

  std::function<TErrorAction(const QString& statement, const QString& message)> OnError;
  const TCarregadores* Carregadores = nullptr;

private:
  QStringList sql_;
  bv::db::Connection* conn_ = nullptr;
};

} // namespace bv::maint
