#pragma once
// A fresh copy of the program's schema with the default connection on it, emptied of the order rows; the
// tests run their statements and reads on it with bvTestConnection.h.
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

class BancoPedido : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<bv::db::Connection> c;
};
