// Exchange coupons on PostgreSQL: read with their item's net value, used once from a free state, freed
// by their payment line.
#include "BancoVenda.h"
#include "entities/sale/Controller.CupomDeTroca.h"

namespace test_cupomdetroca {

namespace {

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
    return Texto(QStringLiteral("select status from cupomdetroca where codcupomdetroca = %1").arg(cupom));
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

  EXPECT_EQ(CCT::Get(cupom + 100)->Codcupomdetroca, 0);
  // A coupon whose item is gone is not found either.
  Exec(QStringLiteral("delete from produtovenda where sequencia = %1").arg(item));
  const auto orfao = CCT::Get(cupom);
  EXPECT_EQ(orfao->Codcupomdetroca, 0);
  EXPECT_DOUBLE_EQ(orfao->ValorLiquido(), 0);
}

TEST_F(CupomDeTroca, ACouponIsUsedOnlyFromAFreeStateAndFreedByItsPaymentLine)
{
  const int cupom = Novo();
  const int outro = Novo();
  EXPECT_FALSE(CCT::MarcarUtilizado(0, 5)); // not a coupon payment
  EXPECT_TRUE(CCT::MarcarUtilizado(cupom, 5));
  EXPECT_EQ(Status(cupom), u"Utilizado");
  // A second till handing in the same coupon does not take it, and the first line keeps it.
  EXPECT_FALSE(CCT::MarcarUtilizado(cupom, 6));
  EXPECT_EQ(Numero(QStringLiteral("select codpgtomovimentoecf from cupomdetroca where codcupomdetroca = %1")
                       .arg(cupom)),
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

} // namespace

} // namespace test_cupomdetroca
