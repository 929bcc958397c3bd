#pragma once
// A fresh stock world on this binary's copy of the program's schema: products with balances and kinds,
// links and recipes, document items, batches and the shop's stock settings; and readers of what the
// stock operations left behind. The tests run their own statements and reads on `c` with
// bvTestConnection.h.
#include "platform/db/Connection.h"

#include <QString>
#include <gtest/gtest.h>

#include <memory>

namespace teste {

struct FlagsItem {
  bool baixou = false;
  bool voltou = false;
  int codproducao = 0; // null reads 0
  int codbaixar = 0;
  double qtdproduto = 0; // column quantidadeproduto
  double qtdbaixar = 0;  // column quantidadebaixar
  QString tipoproduto;
  int codbaixarnoestoque = 0; // sale items only
};

class BancoEstoque : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  void Produto(int cod, const char* tipo, double quantidade, bool permiteNegativo = false);
  void Vinculo(int final, int origem, double quantidade);
  void ItemVenda(int sequencia, int codvenda, int codproduto, double quantidade, int codcfop = 0);
  void ItemPedido(int sequencia, int codpedido, int codproduto, double quantidade);
  // A batch register row with `quantidade` left, and a live sold batch of `qlote` on the sale item.
  void Lote(int codlote, int codproduto, double quantidade);
  void LoteVendido(int codlotevenda, int codlote, int codvenda, int sequencia, double qlote);
  void Config(bool estoqueNegativo, bool baixaRestaurante, bool baixaComposicao);

  double Saldo(int cod); // -999999 without the product
  FlagsItem Item(const char* tabela, int sequencia);
  FlagsItem Venda(int sequencia) { return Item("produtovenda", sequencia); }

  std::unique_ptr<bv::db::Connection> c;
};

} // namespace teste
