#pragma once
// A fresh copy of the program's schema with the default connection on it and the sale hooks filled,
// and the seed rows the sale tests share; the tests run their statements and reads on it with
// bvTestConnection.h.
#include "entities/sale/bvGanchosVenda.h"
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLog.h"
#include "support/bvTestSchema.h"

#include <QStringList>
#include <gtest/gtest.h>

class BancoVenda : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Empties the tables the sale tests fill.
  void Limpa();
  // Fills the sale's till hooks with the till records.
  void LigaCaixa();

  // The shop's fiscal rows (bvTestLojaFiscal.h) with an emitter of the regime named (CRT 1 for "Simples
  // Nacional", 3 for "Normal") and model/series 65/1 (key 1); CFOP 5102 (key 1), the settings row, and ECF
  // rate rows for CTI "TTT" at 0, 7, 12 and 18.
  void SemeiaBase(const char* regime = "Normal");
  // A product with CST, CSOSN, ICMS rate and PIS/COFINS codes; the other fiscal columns as the SQL.
  void Produto(int codproduto, const QString& extra = {});
  // A sale of model/series 1 with its values (SQL column list and values).
  int Venda(const QString& colunas = {}, const QString& valores = {});
  // An item of the sale: product, quantity, unit value and total; returns its sequencia.
  int Item(int codvenda, int codproduto, double quantidade, double unitario, double total,
           const QString& colunas = {}, const QString& valores = {});

  std::unique_ptr<bv::db::Connection> c;
  bvtest::LogGravado log; // what the sale code wrote to the program's logs
  QStringList& linhas = log.etapas; // its performance lines
};
