#pragma once
// A shop on the test server for the sales-order import: settings rows, one fiscal series, a free till
// with its operator, products, customers, forms of payment and a few sales orders; DM1 connected on the
// till row; a recording presenter. The till's, the payment road's and the import's routines are wired as
// the program wires them.
#include "frame/uDM1.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace bvtest {

class AmbienteImportacao : public ::testing::Test {
protected:
  std::unique_ptr<TDM1> dm;
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();

  void SetUp() override;
  void TearDown() override;
  // A fresh data module on the till row as the database holds it.
  void NovoModulo();
  static void Executa(const QString& sql);
  static QString Valor(const QString& sql);
  // A setting of a configuration row; the data module reads it afresh.
  void Liga(const char* tabela, const char* campo, const char* valor = "true");
  // An order of customer 1 in status, with a header form (0: none) and the products' total.
  static void Pedido(int cod, const char* status, double total, int forma = 0);
  static void Item(int cod, int codproduto, double quantidade, double unitario, double total, double desconto = 0,
                   double acrescimo = 0);
  static void Pagamento(int cod, int forma, double valor, double troco = 0);
  // The sale's live items as "codproduto x quantidade @ unitario = total cfop" lines.
  static QStringList Itens(int codvenda);
  // The sale's payment lines not cancelled as "form = value".
  static QStringList Pagamentos(int codvenda);
  // The order's status/codvenda/numeronfecf.
  static QString Estado(int cod);
};

} // namespace bvtest
