// Exchange coupons on PostgreSQL: read with their item's net value (or its share for part of the item),
// used once from a free state, freed by their payment line; the goods they stand for follow them in and
// out of stock.
#include "BancoVenda.h"
#include "entities/sale/Controller.CupomDeTroca.h"
#include "persistence/bvTransacao.h"
#include "support/bvTestComandos.h"
#include "support/bvTestMapeamento.h"

namespace test_cupomdetroca {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Numero;
using bvtest::Texto;

// A coupon's quantity as the test writes it: "null" for none.
bv::Value Quantidade(const char* q)
{
  return qstrcmp(q, "null") == 0 ? bv::Value::Null() : bv::Value(QByteArray(q).toDouble());
}

using CCT = TController_CupomDeTroca;

class CupomDeTroca : public BancoVenda {
protected:
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    Produto(1);
    venda = Venda();
    item = Item(venda, 1, 1, 10, 10, QStringLiteral("desconto, acrescimo"), QStringLiteral("1.50, 0.25"));
  }
  int Novo()
  {
    TCupomDeTroca c;
    c.Codvenda = venda;
    c.Sequencia = item;
    c.Codproduto = 1;
    c.Data = bv::Date();
    c.Status = StatusCupomNaoUtilizado;
    CCT::Salvar(c);
    return c.Codcupomdetroca;
  }
  QString Status(int cupom)
  {
    return Texto(*c, QStringLiteral("select status from cupomdetroca where codcupomdetroca = :cupom"), {{"cupom", cupom}});
  }
  int venda = 0;
  int item = 0;
};

TEST_F(CupomDeTroca, ACouponIsReadWithItsItemsNetValueAndAMissingOneIsBlank)
{
  const int cupom = Novo();
  ASSERT_GT(cupom, 0);
  const auto lido = CCT::Get(cupom);
  EXPECT_EQ(lido->Codcupomdetroca, cupom);
  EXPECT_EQ(lido->Descricao, u"Produto 1");
  EXPECT_DOUBLE_EQ(lido->ValorLiquido(), 8.75);
  EXPECT_EQ(lido->Sequencia, item);
  EXPECT_EQ(lido->Codvenda, venda);
  // The document and the status are stored cut to their sizes.
  TCupomDeTroca longo;
  longo.Codvenda = venda;
  longo.Sequencia = item;
  longo.Codproduto = 1;
  longo.Cpfcupomdetroca = QString(25, u'1');
  longo.Status = QString(45, u'x');
  longo.Data = bv::EncodeDate(2026, 3, 2);
  CCT::Salvar(longo);
  // Read back whole, with its item and product.
  EXPECT_EQ(longo.Descricao, u"Produto 1");
  EXPECT_DOUBLE_EQ(longo.ValorLiquido(), 8.75);
  EXPECT_EQ(CCT::Get(longo.Codcupomdetroca)->Data.Val, bv::EncodeDate(2026, 3, 2).Val);
  EXPECT_EQ(Texto(*c, QStringLiteral("select length(cpfcupomdetroca) || ',' || length(status) from cupomdetroca "
                                     "where codcupomdetroca = :cupom"),
                  {{"cupom", longo.Codcupomdetroca}}),
            u"18,40");

  EXPECT_EQ(CCT::Get(cupom + 100)->Codcupomdetroca, 0);
  // Nor one whose item's product is gone.
  Executa(*c, QStringLiteral("update produtovenda set codproduto = 999 where sequencia = :item"), {{"item", item}});
  EXPECT_EQ(CCT::Get(cupom)->Codcupomdetroca, 0);
  Executa(*c, QStringLiteral("update produtovenda set codproduto = 1 where sequencia = :item"), {{"item", item}});
  ASSERT_EQ(CCT::Get(cupom)->Codcupomdetroca, cupom);
  // A coupon whose item is gone is not found either.
  Executa(*c, QStringLiteral("delete from produtovenda where sequencia = :item"), {{"item", item}});
  const auto orfao = CCT::Get(cupom);
  EXPECT_EQ(orfao->Codcupomdetroca, 0);
  EXPECT_DOUBLE_EQ(orfao->ValorLiquido(), 0);
}

// The coupon's mapping whole: its own columns under its alias, the item's and product's read through the
// joins, and the units and stock flag the coupon carries besides.
TEST(CupomDeTrocaMapeamento, EveryPropertyWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TCupomDeTroca::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("cupomdetroca c"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join produtovenda pv on pv.sequencia = c.sequencia and pv.codvenda "
                                            "= c.codvenda  inner join produto p on p.codproduto = pv.codproduto "));
  EXPECT_EQ(m.GetJoin(false), QString());
  const bvtest::PropEsperada props[] = {
      {"Codcupomdetroca", "codcupomdetroca", "", "c", "PKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "c", "", "", 0, 0},
      {"Cpfcupomdetroca", "cpfcupomdetroca", "", "c", "", "", 18, 0},
      {"Data", "data", "", "c", "", "", 0, 0},
      {"Status", "status", "", "c", "", "", 40, 0},
      {"Codpgtomovimentoecf", "codpgtomovimentoecf", "", "c", "", "", 0, 0},
      {"Codproduto", "codproduto", "", "c", "", "", 0, 0},
      {"Sequencia", "sequencia", "", "c", "", "", 0, 0},
      {"Quantidadetroca", "quantidadetroca", "", "c", "", "", 0, 0},
      {"Voltouestoque", "voltouestoque", "", "c", "", "", 0, 0},
      {"Descricao", "descricao", "", "p", "CampoJoinPg", "", 0, 0},
      {"ValorTotal", "valortotal", "", "pv", "CampoJoinPg", "", 0, 0},
      {"Desconto", "desconto", "", "pv", "CampoJoinPg", "", 0, 0},
      {"Acrescimo", "acrescimo", "", "pv", "CampoJoinPg", "", 0, 0},
      {"QuantidadeItem", "quantidade", "", "pv", "CampoJoinPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The description is the sold item's product's, whatever product the coupon row names.
TEST_F(CupomDeTroca, TheDescriptionComesFromTheItemsProductNotTheCoupons)
{
  Produto(2);
  const int cupom = Novo();
  Executa(*c, QStringLiteral("update cupomdetroca set codproduto = 2 where codcupomdetroca = :cupom"), {{"cupom", cupom}});
  const auto lido = CCT::Get(cupom);
  EXPECT_EQ(lido->Codcupomdetroca, cupom);
  EXPECT_EQ(lido->Codproduto, 2);
  EXPECT_EQ(lido->Descricao, u"Produto 1");
}

TEST_F(CupomDeTroca, ACouponIsUsedOnlyFromAFreeStateAndFreedByItsPaymentLine)
{
  const int cupom = Novo();
  const int outro = Novo();
  // Not a coupon payment: nothing is sent to the database at all.
  EXPECT_EQ(bvtest::IdasAoBanco([] { EXPECT_FALSE(CCT::MarcarUtilizado(0, 5)); }), 0);
  EXPECT_TRUE(CCT::MarcarUtilizado(cupom, 5));
  EXPECT_EQ(Status(cupom), u"Utilizado");
  // A second till handing in the same coupon does not take it, and the first line keeps it.
  EXPECT_FALSE(CCT::MarcarUtilizado(cupom, 6));
  EXPECT_EQ(Numero(*c, QStringLiteral("select codpgtomovimentoecf from cupomdetroca where codcupomdetroca = :cupom"), {{"cupom", cupom}}),
            5);
  EXPECT_FALSE(CCT::MarcarUtilizado(cupom + 100, 6));

  CCT::LiberarPorPagamento(6); // a line that used no coupon
  EXPECT_EQ(Status(cupom), u"Utilizado");
  EXPECT_EQ(Status(outro), u"Não Utilizado");
  CCT::LiberarPorPagamento(5);
  EXPECT_EQ(Status(cupom), u"Não Utilizado");
  EXPECT_EQ(CCT::Get(cupom)->Codpgtomovimentoecf, 5); // the line's key stays until a new use
  EXPECT_TRUE(CCT::MarcarUtilizado(cupom, 7));
}

// Line 0 frees the coupons never used (they carry line 0); a coupon stored without a status is free, so the
// payment that accepted it also marks it used.
TEST_F(CupomDeTroca, LineZeroFreesTheNeverUsedOnesAndACouponWithoutAStatusIsFree)
{
  const int semStatus = Novo();
  const int usado = Novo();
  ASSERT_TRUE(CCT::MarcarUtilizado(usado, 5));
  const auto SemStatus = [&] {
    Executa(*c, QStringLiteral("update cupomdetroca set status = null where codcupomdetroca = :cupom"),
            {{"cupom", semStatus}});
  };
  SemStatus();
  CCT::LiberarPorPagamento(0);
  EXPECT_EQ(Status(semStatus), u"Não Utilizado");
  EXPECT_EQ(Status(usado), u"Utilizado");

  SemStatus();
  EXPECT_TRUE(CCT::Get(semStatus)->Status.isEmpty());
  EXPECT_TRUE(CCT::MarcarUtilizado(semStatus, 9));
  EXPECT_EQ(Status(semStatus), u"Utilizado");
  EXPECT_EQ(CCT::Get(semStatus)->Codpgtomovimentoecf, 9);
  EXPECT_FALSE(CCT::MarcarUtilizado(semStatus, 10));
}

// Three sugars of 16,47: a coupon for one is worth one, and a coupon made before its units were kept
// (no quantity) stands for the whole item.
TEST_F(CupomDeTroca, ACouponIsWorthTheShareOfTheItemItStandsFor)
{
  const int tres = Item(venda, 1, 3, 5.49, 16.47);
  const int comDesconto =
      Item(venda, 1, 3, 10, 30, QStringLiteral("desconto, acrescimo"), QStringLiteral("1.00, 0.10"));
  // Shares of the sale's discount and surcharge of four places: the whole item is worth its net value in cents.
  const int quatroCasas =
      Item(venda, 1, 1, 10, 10, QStringLiteral("desconto, acrescimo"), QStringLiteral("1.3333, 0.0025"));
  // A half cent after an even digit stays down (ABNT), whole or shared.
  const int meioCentavo = Item(venda, 1, 1, 10, 10, QStringLiteral("desconto"), QStringLiteral("1.235"));
  const int doisMeio = Item(venda, 1, 2, 4.365, 8.73);
  struct Caso {
    int item;
    const char* quantidade; // "null": none
    double valor;
  } casos[] = {{tres, "1", 5.49},  {tres, "2", 10.98}, {tres, "3", 16.47},       {tres, "null", 16.47},
               {tres, "0", 16.47}, {tres, "5", 16.47}, {comDesconto, "1", 9.70}, {comDesconto, "null", 29.10},
               {item, "0.5", 4.38},  // 8.75 / 2 = 4.375, ABNT to the even digit
               {quatroCasas, "null", 8.67},  // 10 - 1.3333 + 0.0025 = 8.6692
               {meioCentavo, "null", 8.76},  // 8.765
               {doisMeio, "1", 4.36}};       // 8.73 / 2 = 4.365
  for (const Caso& k : casos) {
    const int cupom =
        int(Scalar(*c,
                   QStringLiteral("insert into cupomdetroca (codvenda, sequencia, codproduto, status, "
                                  "quantidadetroca) values (:venda, :item, 1, 'Não Utilizado', :quantidade) "
                                  "returning codcupomdetroca"),
                   {{"venda", venda}, {"item", k.item}, {"quantidade", Quantidade(k.quantidade)}}));
    EXPECT_DOUBLE_EQ(CCT::Get(cupom)->ValorLiquido(), k.valor) << k.item << " x " << k.quantidade;
  }
  // The units are stored with the coupon.
  TCupomDeTroca c;
  c.Codvenda = venda;
  c.Sequencia = tres;
  c.Codproduto = 1;
  c.Status = StatusCupomNaoUtilizado;
  c.Quantidadetroca = 1;
  CCT::Salvar(c);
  EXPECT_DOUBLE_EQ(CCT::Get(c.Codcupomdetroca)->ValorLiquido(), 5.49);
  EXPECT_DOUBLE_EQ(CCT::Get(c.Codcupomdetroca)->QuantidadeTrocada(), 1);
}

// A used coupon's goods are back in stock where the item took them from, once; freeing it takes them out
// again. Items whose stock never went out, or came back already, move nothing.
TEST_F(CupomDeTroca, TheGoodsOfAUsedCouponComeBackToStockAndGoOutAgainWhenItIsFreed)
{
  Produto(2);
  Produto(3);
  Executa(*c, QStringLiteral("update produto set quantidade = 10 where codproduto in (1, 2, 3)"));
  const auto Estoque = [&](int p) {
    return Numero(*c, QStringLiteral("select quantidade from produto where codproduto = :p"), {{"p", p}});
  };
  const int proprio = Item(venda, 1, 3, 5.49, 16.47, QStringLiteral("baixouestoque, quantidadebaixada"),
                           QStringLiteral("true, 3"));
  // Taken from a linked product, two units of it per item unit.
  const int vinculado = Item(venda, 3, 3, 2, 6, QStringLiteral("baixouestoque, codbaixar, quantidadeproduto"),
                             QStringLiteral("true, 2, 6"));
  const int semBaixa = Item(venda, 3, 2, 2, 4);
  const int devolvido =
      Item(venda, 3, 2, 2, 4, QStringLiteral("baixouestoque, voltouestoque, quantidadebaixada"),
           QStringLiteral("true, true, 2"));
  const auto Cupom = [&](int seq, const char* quantidade) {
    return int(Scalar(*c,
                      QStringLiteral("insert into cupomdetroca (codvenda, sequencia, codproduto, status, "
                                     "quantidadetroca) values (:venda, :seq, 1, 'Não Utilizado', :quantidade) "
                                     "returning codcupomdetroca"),
                      {{"venda", venda}, {"seq", seq}, {"quantidade", Quantidade(quantidade)}}));
  };
  const int umAcucar = Cupom(proprio, "1");
  ASSERT_TRUE(CCT::MarcarUtilizado(umAcucar, 5));
  EXPECT_DOUBLE_EQ(Estoque(1), 11);
  EXPECT_FALSE(CCT::MarcarUtilizado(umAcucar, 6)) << "used once";
  EXPECT_DOUBLE_EQ(Estoque(1), 11) << "given back once";
  CCT::LiberarPorPagamento(5);
  EXPECT_DOUBLE_EQ(Estoque(1), 10) << "freed: the customer has the goods again";
  CCT::LiberarPorPagamento(5);
  EXPECT_DOUBLE_EQ(Estoque(1), 10) << "taken out once";
  ASSERT_TRUE(CCT::MarcarUtilizado(umAcucar, 7));
  EXPECT_DOUBLE_EQ(Estoque(1), 11);

  ASSERT_TRUE(CCT::MarcarUtilizado(Cupom(proprio, "null"), 8)); // an old coupon: the whole item
  EXPECT_DOUBLE_EQ(Estoque(1), 14);
  ASSERT_TRUE(CCT::MarcarUtilizado(Cupom(vinculado, "1"), 9));
  EXPECT_DOUBLE_EQ(Estoque(2), 12) << "back to the linked product that gave";
  EXPECT_DOUBLE_EQ(Estoque(3), 10);
  ASSERT_TRUE(CCT::MarcarUtilizado(Cupom(semBaixa, "1"), 10));
  ASSERT_TRUE(CCT::MarcarUtilizado(Cupom(devolvido, "1"), 11));
  EXPECT_DOUBLE_EQ(Estoque(3), 10) << "nothing went out, or it came back already";
  CCT::LiberarPorPagamento(10);
  CCT::LiberarPorPagamento(11);
  EXPECT_DOUBLE_EQ(Estoque(3), 10) << "and nothing goes out on freeing them";
  CCT::LiberarPorPagamento(9);
  EXPECT_DOUBLE_EQ(Estoque(2), 10);

  // A use that fails after the mark (the caller's transaction undone) leaves the stock as it was.
  const int outro = Cupom(proprio, "1");
  EXPECT_THROW(bv::EmTransacao(c.get(),
                               [&] {
                                 CCT::MarcarUtilizado(outro, 12);
                                 throw bv::Exception(QStringLiteral("pagamento recusado"));
                               }),
               bv::Exception);
  EXPECT_DOUBLE_EQ(Estoque(1), 14);
  EXPECT_EQ(Status(outro), u"Não Utilizado");
}

} // namespace

} // namespace test_cupomdetroca
