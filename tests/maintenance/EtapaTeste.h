#pragma once
// Runs a built-in schema step again on a connection, as the update runs it.
#include "maintenance/bvScript.h"
#include "maintenance/uSQLBanco.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "support/bvTestConnection.h"

#include <QString>

#include <gtest/gtest.h>

namespace bvtest {

// The text of the built-in step named nome; empty when there is none.
inline QString TextoEtapa(const QString& nome)
{
  for (const auto& e : bv::maint::EtapasEmbutidas())
    if (e.Nome == nome) return QString::fromUtf8(e.Conteudo);
  return {};
}

// Runs the text of a step on c; returns the statements that failed.
inline int ExecutaTextoEtapa(bv::db::Connection& c, const QString& texto)
{
  bv::maint::TScriptExecutor x;
  x.SetConnection(&c);
  x.Carregadores = &bv::maint::CarregadoresEtapas();
  x.SQL() = texto.split(u'\n');
  return x.Execute();
}

// Runs the built-in step of that name again on c; returns the statements that failed.
inline int ExecutaEtapa(bv::db::Connection& c, const QString& nome)
{
  const QString texto = TextoEtapa(nome);
  EXPECT_FALSE(texto.isEmpty()) << nome.toStdString();
  return ExecutaTextoEtapa(c, texto);
}

// The SQLSTATE and the server's message the statement fails with; empty when it does not fail.
inline QString Recusa(bv::db::Connection& c, const QString& sql)
{
  try {
    Executa(c, sql);
  } catch (const bv::db::EDatabaseError& e) {
    return e.SqlState() + u' ' + e.Message();
  }
  return {};
}

// Each case's statement fails with an integrity error whose SQLSTATE starts with estado and whose message
// names the case's rule (its member nome); caso names the case in a failure.
template <class Casos>
void EsperaRecusas(bv::db::Connection& c, const Casos& casos, const char* estado = "23")
{
  for (const auto& r : casos) {
    const QString recusa = Recusa(c, QString::fromLatin1(r.sql));
    EXPECT_TRUE(recusa.startsWith(QString::fromLatin1(estado)) && recusa.contains(QString::fromLatin1(r.nome)))
        << r.caso << ": " << recusa.toStdString();
  }
}

} // namespace bvtest
