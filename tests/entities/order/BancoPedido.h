#pragma once
// A fresh copy of the program's schema with the default connection on it, emptied of the order rows.
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

class BancoPedido : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  void Exec(const QString& sql) { c->ExecSQL(sql); }
  int64_t Scalar(const QString& sql) { return bvtest::Scalar(*c, sql); }
  QString Texto(const QString& sql);
  bool Nulo(const QString& sql);

  std::unique_ptr<bv::db::Connection> c;
};
