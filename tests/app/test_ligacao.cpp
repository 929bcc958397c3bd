// What the program start connects, run on the program's schema: the comanda hooks of the kiosk sale read
// and settle the real table orders.
#include "app/uLigacao.h"
#include "platform/rtl/bvGancho.h"
#include "support/bvTestBanco.h"
#include "till/bvGanchosPDV.h"

#include <gtest/gtest.h>

namespace test_ligacao {

namespace {

namespace G = bv::pdv::ganchos;
using namespace bvtest::banco;

// The main window's NFC-e checks, the offline contingency at start and F6's voiding at SEFAZ are the
// program's own.
TEST(Ligacao, TheTillsNfceChecksAndVoidingAreConnected)
{
  bv::EsvaziaGanchos();
  bv::app::LigaSubsistemas();
  EXPECT_TRUE(G::VerificaAmbienteNFCe);
  EXPECT_TRUE(G::VerificaSaidaContingencia);
  EXPECT_TRUE(G::VerificaCFOPAliquotas);
  EXPECT_TRUE(G::VerificaCertificadoDigital);
  EXPECT_TRUE(G::EntrarContingenciaPDV);
  EXPECT_TRUE(G::InutilizaVenda);
  bv::EsvaziaGanchos();
}

TEST(Ligacao, TheComandaHooksReadAndSettleTheTableOrder)
{
  Exec("insert into produto (codproduto, descricao) values (901, 'Chopp'), (902, 'Limão')");
  Exec("insert into mesa (codmesa, nome, status, codpedido) values (904, '12', 'ABERTA', 940)");
  Exec("insert into pedido (codpedido, codmesa, fechado) values (940, 904, false)");
  const auto item = [](int produto, const char* situacao, int acrescimo, const char* hora) {
    return int(Numero(QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, "
                                     "valorunitario, valortotal, situacao, sequenciaacrescimo, datahorainsercao) "
                                     "values (940, %1, 2, 9.5, 19, '%2', %3, '2026-05-01 %4') returning sequencia")
                          .arg(produto)
                          .arg(QString::fromUtf8(situacao))
                          .arg(acrescimo)
                          .arg(QString::fromLatin1(hora))));
  };
  const int chopp = item(901, "Válido", 0, "10:00:00");
  const int limao = item(902, "Válido", chopp, "10:01:00");
  item(901, "Cancelado", 0, "10:02:00");

  bv::EsvaziaGanchos();
  bv::app::LigaSubsistemas();

  const bv::pdv::TComandaMesa comanda = G::GetComanda(QStringLiteral("12"));
  EXPECT_TRUE(comanda.Existe);
  EXPECT_EQ(comanda.Status, QStringLiteral("ABERTA"));
  EXPECT_EQ(comanda.Codpedido, 940);
  EXPECT_FALSE(G::GetComanda(QStringLiteral("13")).Existe);

  // The valid lines, the add-on after its main line, with their values.
  const std::vector<bv::pdv::TItemComanda> itens = G::GetItensComanda(940);
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(itens[0].Sequencia, chopp);
  EXPECT_EQ(itens[0].Codproduto, 901);
  EXPECT_EQ(itens[0].Quantidade, 2);
  EXPECT_EQ(itens[0].Valorunitario, 9.5);
  EXPECT_EQ(itens[0].Valortotal, 19);
  EXPECT_EQ(itens[1].Sequencia, limao);
  EXPECT_EQ(itens[1].Sequenciaacrescimo, chopp);

  G::FinalizaPedidoComanda(940, 77);
  EXPECT_EQ(Texto("select fechado || ' ' || codvenda from pedido where codpedido = 940"), "true 77");
  EXPECT_EQ(Texto("select coalesce(codpedido, 0) from mesa where codmesa = 904"), "0");
  bv::EsvaziaGanchos();
}

} // namespace

} // namespace test_ligacao
