#pragma once
// Tests of the till's routines over the schema database: the fixture that runs them on the test's station
// (bvTestEstacao.h) or, for the tests of the main data module's own station, on that module on a till row,
// with the test's presenter. The test's SetUp wires what it runs (bvTestLigacao.h; bv::LigaTill for the
// frame's readers of the station), writes its rows and then calls AbreCaixa. Also statements on
// connections of their own.
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/rtl/bvGancho.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "support/bvTestSenha.h"
#include "support/bvTestSql.h"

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

// The operator's row open on the data module by his key, as a login leaves it.
inline void EntraOperador(TDM1& dm, const QString& usuario)
{
  bv::db::Query q(dm.GetConn());
  q.SetSQL(QStringLiteral("select coalesce(min(codfuncionario), 0) as codfuncionario from funcionario where usuario = :usuario"));
  q.ParamByName(QStringLiteral("usuario")).SetAsString(usuario);
  q.Open();
  dm.QFuncionario.Close();
  dm.QFuncionario.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(q.FieldByName(QStringLiteral("codfuncionario")).AsInteger());
  dm.QFuncionario.Open();
}

// Another operator's shift open on till 1 under operator control: Bia (employee 6) on shift 74; with
// ComVendaAberta, a sale of hers left open on the till. That sale's codvenda, 0 without one. The station
// reads the rows when it opens.
inline int TurnoDeOutroOperador(bool ComVendaAberta)
{
  Executa("delete from funcionario where codfuncionario = 6; insert into funcionario (codfuncionario, usuario, "
          "senha, nome, administrador, inativo) values (6, 'bia', 'b', 'Bia Caixa', false, false);"
          "delete from movimentoacumulado; insert into movimentoacumulado (codmovimentoacumulado, codcaixa, "
          "codfuncionario, datainicial, supervisor) values (74, 1, 6, now(), true);"
          "update configuracao set supervisor = true;"
          "update caixa set operadoraberto = true, codmovimentoacumulado = 74, codfuncionarioaberturadia = 6");
  if (!ComVendaAberta) return 0;
  Executa("insert into venda (codcaixa, codmodeloserie, numeronf, codmovimentoacumulado, codoperador) values "
          "(1, 1, 900, 74, 6);"
          "update caixa set status = 'Em Venda', codvenda = (select max(codvenda) from venda)::text");
  return Primeiro("select codvenda from caixa").toInt();
}

} // namespace bvtest::caixa

namespace bvtest {

// The till's station and a recording presenter; every hook emptied at the end. The station is the test's
// own (Posto::Estacao) or the main data module on the till row (Posto::Modulo), for the tests of that
// module's own station.
class Caixa : public ::testing::Test {
protected:
  enum class Posto { Estacao, Modulo };
  explicit Caixa(Posto posto = Posto::Estacao) : posto_(posto) {}

  std::unique_ptr<TDM1> dm;              // Posto::Modulo
  std::unique_ptr<EstacaoTeste> estacao; // Posto::Estacao
  std::shared_ptr<PresenterTeste> presenter = PresenterTeste::Instala();

  // A fresh station, as at the program's start, on the till row as the database holds it (none when 0);
  // the passwords the fixture wrote as typed are stored as hashes, as the program's schema update leaves
  // them.
  void AbreCaixa(int codcaixa = 1)
  {
    estacao.reset();
    dm.reset();
    if (posto_ == Posto::Estacao)
      estacao = std::make_unique<EstacaoTeste>(codcaixa);
    else
      dm = caixa::Modulo(codcaixa);
    SenhasComoHash(*Conexao());
  }
  // The operator logged in as the program's login leaves it.
  void EntraOperador(const QString& usuario)
  {
    if (estacao)
      estacao->EntraOperador(usuario);
    else
      caixa::EntraOperador(*dm, usuario);
  }
  // The station's connection.
  bv::db::Connection* Conexao() { return estacao ? &estacao->Conexao() : dm->GetConn(); }
  // The till row read afresh by the station.
  void RelerCaixa()
  {
    if (estacao) {
      bv::db::Query& linha = estacao->Comando(bv::dm1sql::TComando::Caixa);
      if (linha.Active()) linha.Refresh();
      estacao->Caixa(true);
      return;
    }
    dm->QCaixa.Close();
    dm->QCaixa.Open();
  }
  // The settings rows read afresh by the station.
  void RelerConfiguracao()
  {
    if (estacao) {
      estacao->RelerConfiguracao();
      return;
    }
    dm->TabConfiguracao.Close();
    dm->TabConfiguracao2.Close();
  }
  // The station's card-payment and PIX objects, and who released the last action.
  void Tef(std::shared_ptr<ibvTefApi> t)
  {
    if (estacao)
      estacao->TefTeste = std::move(t);
    else if (dm)
      dm->bvTef = std::move(t);
  }
  void PixCD(std::shared_ptr<ibvPixCD> p)
  {
    if (estacao)
      estacao->PixTeste = std::move(p);
    else if (dm)
      dm->bvPixCD = std::move(p);
  }
  void Liberacao(int32_t codfuncionario)
  {
    if (estacao)
      estacao->Liberacao = codfuncionario;
    else if (dm)
      dm->CodFuncionarioLiberacao = codfuncionario;
  }
  void TearDown() override
  {
    estacao.reset();
    dm.reset();
    bv::EsvaziaGanchos(); // a test that stopped half-way leaves no routine behind
    bv::ui::SetPresenter(nullptr);
  }
  // The statements of bvTestConnection.h, each on a connection of its own to the schema database.
  static void Executa(const QString& sql, const Parametros& ps = {}) { caixa::Executa(sql, ps); }
  // A setting of a configuration row, its value bound as text the server reads as the column's type ("null":
  // none); the station reads it afresh.
  void Liga(const char* tabela, const char* campo, const char* valor = "true")
  {
    Executa(
        QStringLiteral("update %1 set %2 = :valor").arg(QLatin1String(tabela), QLatin1String(campo)),
        {{"valor", qstrcmp(valor, "null") == 0 ? bv::Value::Null() : bv::Value(QString::fromUtf8(valor))}});
    RelerConfiguracao();
  }

private:
  Posto posto_;
};

} // namespace bvtest
