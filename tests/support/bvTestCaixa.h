#pragma once
// Tests of the sale routines over the schema database: statements on connections of their own, the main
// data module on a till row and the fixture that holds it with the test's presenter. The test's SetUp
// wires what it runs (bvTestLigacao.h), writes its rows and then calls AbreCaixa.
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"
#include "platform/db/Query.h"
#include "platform/rtl/bvGancho.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace bvtest::caixa {

// The statements and reads of bvTestConnection.h, each on a connection of its own to the schema database.
inline void Executa(const QString& sql, const Parametros& ps = {})
{
  bvtest::Executa(*OpenConnection(PgSchema()), sql, ps);
}

// The first column of every row as text, joined by " | "; semLinhas when there is none.
inline QString Valores(const QString& sql, const QString& semLinhas = QString(), const Parametros& ps = {})
{
  const auto c = OpenConnection(PgSchema());
  bv::db::Query q(c.get());
  Prepara(q, sql, ps);
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next())
    r << q.Fields(0).AsString();
  return r.isEmpty() ? semLinhas : r.join(QStringLiteral(" | "));
}

// The first column of the first row as text; semLinhas when there is none.
inline QString Primeiro(const QString& sql, const QString& semLinhas = QString(), const Parametros& ps = {})
{
  const auto c = OpenConnection(PgSchema());
  bv::db::Query q(c.get());
  Prepara(q, sql, ps);
  q.Open();
  return q.IsEmpty() ? semLinhas : q.Fields(0).AsString();
}

// The main data module connected to the schema database, with the till row codcaixa open (none when 0).
inline std::unique_ptr<TDM1> Modulo(int codcaixa = 1)
{
  auto dm = std::make_unique<TDM1>();
  SetCoordinates(dm->ZConnection1, PgSchema());
  dm->ZConnection1.Connect();
  if (codcaixa > 0) {
    dm->QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    dm->QCaixa.Open();
  }
  return dm;
}

// The station's settings module on the schema database, with its settings row open.
inline std::unique_ptr<TDMConexao> Estacao()
{
  auto cx = std::make_unique<TDMConexao>();
  SetCoordinates(cx->DBPostgres, PgSchema());
  cx->DBPostgres.Connect();
  cx->QConfiguracao.Open();
  return cx;
}

// The operator's row open on the data module, as a login leaves it.
inline void EntraOperador(TDM1& dm, const QString& usuario, const QString& senha)
{
  dm.QFuncionario.ParamByName(QStringLiteral("usuario")).SetAsString(usuario);
  dm.QFuncionario.ParamByName(QStringLiteral("senha")).SetAsString(senha);
  dm.QFuncionario.Open();
}

} // namespace bvtest::caixa

namespace bvtest {

// The main data module on a till and a recording presenter; every hook emptied at the end.
class Caixa : public ::testing::Test {
protected:
  std::unique_ptr<TDM1> dm;
  std::shared_ptr<PresenterTeste> presenter = PresenterTeste::Instala();

  // A fresh data module, as at the program's start, on the till row as the database holds it.
  void AbreCaixa(int codcaixa = 1)
  {
    dm.reset();
    dm = caixa::Modulo(codcaixa);
  }
  void TearDown() override
  {
    dm.reset();
    bv::EsvaziaGanchos(); // a test that stopped half-way leaves no routine behind
    bv::ui::SetPresenter(nullptr);
  }
  static void Executa(const QString& sql, const Parametros& ps = {}) { caixa::Executa(sql, ps); }
  // A setting of a configuration row, its value bound as text the server reads as the column's type ("null":
  // none); the data module reads it afresh.
  void Liga(const char* tabela, const char* campo, const char* valor = "true")
  {
    Executa(
        QStringLiteral("update %1 set %2 = :valor").arg(QLatin1String(tabela), QLatin1String(campo)),
        {{"valor", qstrcmp(valor, "null") == 0 ? bv::Value::Null() : bv::Value(QString::fromUtf8(valor))}});
    dm->TabConfiguracao.Close();
    dm->TabConfiguracao2.Close();
  }
};

} // namespace bvtest
