#pragma once
// What a routine sends to the database, read from the statement monitor while it runs: its round trips
// (statements with their first preparation, and transaction commands) and the text of a statement it ran,
// to ask PostgreSQL for that statement's plan.
#include "platform/db/Connection.h"
#include "support/bvTestConnection.h"

#include <QString>
#include <QStringList>

#include <utility>

namespace bvtest {

// The round trips of the process while `f` runs; `textos`, if given, receives each statement's text, and
// `preparos` the number of them that prepared a statement.
template <typename F>
int IdasAoBanco(F&& f, QStringList* textos = nullptr, int* preparos = nullptr)
{
  int idas = 0;
  if (preparos) *preparos = 0;
  bv::db::Connection::SetMonitor([&idas, textos, preparos](const QString& t, bv::db::TTraceFlag flag) {
    // A statement sent in the round trip of the one before it is no trip of its own.
    if (flag == bv::db::tfQPipelined && textos) *textos << t;
    if (flag != bv::db::tfQExecute && flag != bv::db::tfQPrepare && flag != bv::db::tfTransact) return;
    ++idas;
    if (preparos && flag == bv::db::tfQPrepare) ++*preparos;
    if (textos) *textos << t;
  });
  try {
    std::forward<F>(f)();
  } catch (...) {
    bv::db::Connection::SetMonitor(nullptr);
    throw;
  }
  bv::db::Connection::SetMonitor(nullptr);
  return idas;
}

// The last statement run while `f` runs whose text holds `trecho`; empty when none did.
template <typename F>
QString ComandoExecutado(F&& f, const QString& trecho)
{
  QStringList textos;
  IdasAoBanco(std::forward<F>(f), &textos);
  for (auto it = textos.crbegin(); it != textos.crend(); ++it)
    if (it->contains(trecho)) return *it;
  return {};
}

// PostgreSQL's plan of `comando` with its parameters bound as given, one line a row.
inline QStringList Plano(bv::db::Connection& c, const QString& comando, const Parametros& ps = {})
{
  return Coluna(c, QStringLiteral("explain ") + comando, ps);
}

} // namespace bvtest
