#pragma once
// A shop on the test server for the sales-order import: settings rows, one fiscal series, a free till
// with its operator, products, customers, forms of payment and a few sales orders; the till's station on
// the till row (the test's own: bvTestCaixa.h) with the operator logged in; a recording presenter. The till's, the payment road's and the import's routines are wired as the program
// wires them. Its statements and reads go through bvTestConnection.h (bvtest::sql).
#include "support/bvTestCaixa.h"

#include <gtest/gtest.h>

namespace bvtest {

class AmbienteImportacao : public Caixa {
protected:
  void SetUp() override;
  // A new station, as a new start of the program, on the till row as the database holds it.
  void NovoModulo() { AbreCaixa(); }
  // An order of customer 1 in status, with a header form (0: none) and the products' total.
  static void Pedido(int cod, const char* status, double total, int forma = 0);
  static void Item(int cod, int codproduto, double quantidade, double unitario, double total, double desconto = 0,
                   double acrescimo = 0);
  static void Pagamento(int cod, int forma, double valor, double troco = 0);
  // The sale's live items as "codproduto x quantidade @ unitario = total cfop" lines.
  static QStringList Itens(int codvenda);
  // The sale's payment lines not cancelled as "form = value".
  static QStringList Pagamentos(int codvenda);
  // The order's status/codvenda/numeronfecf ("<vazio>" without the order).
  static QString Estado(int cod);
};

} // namespace bvtest
