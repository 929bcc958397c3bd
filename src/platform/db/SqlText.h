#pragma once
// Reading statement texts: named parameters, top-level clauses, statement count. Quoted literals, quoted
// identifiers, comments and (PostgreSQL) dollar-quoted texts are skipped; "::" is a cast, ":=" an
// assignment, never a parameter.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace bv::db::sql {

enum class Dialect { PostgreSQL, MySQL };

struct Parsed {
  // UTF-8 text for the server: PostgreSQL "$n" (one number per distinct name, reused by every occurrence),
  // MySQL "?" (one per occurrence); trailing semicolons removed for MySQL.
  QByteArray text;
  QStringList names;            // distinct parameter names in order of first appearance
  std::vector<int> occurrences; // the name index of each placeholder, in text order
  bool multiStatement = false;  // more than one statement separated by ";"
};

Parsed Parse(const QString& sql, Dialect d);

// Adds a condition to the WHERE clause of the first SELECT ("(old) AND (cond)"), creating it when there is
// none, before GROUP BY / HAVING / ORDER BY / LIMIT ...
QString AddWhere(const QString& sql, const QString& condition, Dialect d);
// Removes the top-level WHERE clause.
QString DeleteWhere(const QString& sql, Dialect d);
// Replaces the top-level ORDER BY list; an empty order removes the clause.
QString SetOrderBy(const QString& sql, const QString& order, Dialect d);

// The statements of a script, cut at every ";" outside literals, quoted identifiers, comments and
// dollar-quoted texts; each trimmed, without its ";". Pieces with only blanks and comments are left out.
QStringList SplitStatements(const QString& script, Dialect d);

} // namespace bv::db::sql
