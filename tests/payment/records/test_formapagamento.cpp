// Forms of payment read by code on the program's schema: the whole row, the single flags and texts, and
// what a code without a row answers.
#include "payment/records/Controller.FormaPagamento.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_formapagamento {

namespace {

class FormaPagamento : public ::testing::Test {
protected:
  std::unique_ptr<bv::db::Connection> c = bvtest::OpenConnection(bvtest::PgSchema());
  void SetUp() override
  {
    c->ExecSQL(QStringLiteral(
        "delete from formapagamento;"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, tipotratamento, "
        "porcentagemacrescimo, porcentagemdesconto, valorminimo, chavepix, exibirqrcodenatela, troca, "
        "formaexcluisivagrupoclientes, codplanocontasaidaretaguarda, tef_tipo, tef_tipo_parcelamento, "
        "parcelas_maximas, modalidade_credito_padrao, brivantpaytipo) values "
        "(7, 'Cartão Crédito', false, true, 'À Vista', 2.5, 0, 10, null, false, false, true, 33, 'Crédito', "
        "' Parcelado Emissor ', 12, 'loja', 'Mercado Pago'),"
        "(8, 'PIX', false, false, 'À Vista', 0, 0, 0, 'loja@exemplo.com.br', true, true, false, null, null, "
        "null, null, null, null)"));
  }
};

TEST_F(FormaPagamento, GetReadsTheWholeRowAndAnEmptyFormForAMissingCode)
{
  auto f = TController_FormaPagamento::Get(7, c.get());
  EXPECT_EQ(f->Codformapagamento, 7);
  EXPECT_EQ(f->Descricao, QStringLiteral("Cartão Crédito"));
  EXPECT_TRUE(f->Tef);
  EXPECT_FALSE(f->Permitetroco);
  EXPECT_DOUBLE_EQ(f->PorcentagemAcrescimo, 2.5);
  EXPECT_DOUBLE_EQ(f->ValorMinimo, 10);
  EXPECT_EQ(f->Tef_Tipo, QStringLiteral("Crédito"));
  EXPECT_EQ(f->ParcelasMaximas, 12);
  EXPECT_EQ(f->ModalidadeCreditoPadrao, QStringLiteral("loja"));
  EXPECT_EQ(f->Brivantpaytipo, QStringLiteral("Mercado Pago"));
  EXPECT_EQ(f->GetModalidadeFinanciamento(), 2);
  // The other server's own columns are never read here.
  EXPECT_EQ(f->ID, 0);
  EXPECT_EQ(f->Empresa_id, 0);
  EXPECT_TRUE(f->Tipo_Pagamento.isEmpty());

  auto vazio = TController_FormaPagamento::Get(99, c.get());
  EXPECT_EQ(vazio->Codformapagamento, 0);
  EXPECT_TRUE(vazio->Descricao.isEmpty());
}

TEST_F(FormaPagamento, SingleValuesByCode)
{
  EXPECT_FALSE(TController_FormaPagamento::GetTroca(7, c.get()));
  EXPECT_TRUE(TController_FormaPagamento::GetTroca(8, c.get()));
  EXPECT_FALSE(TController_FormaPagamento::GetTroca(99, c.get()));
  EXPECT_TRUE(TController_FormaPagamento::GetFormaExcluisivaGrupoClientes(7, c.get()));
  EXPECT_FALSE(TController_FormaPagamento::GetFormaExcluisivaGrupoClientes(8, c.get()));
  EXPECT_FALSE(TController_FormaPagamento::GetFormaExcluisivaGrupoClientes(99, c.get()));
  EXPECT_EQ(TController_FormaPagamento::GetCodPlanoContaSaidaRetaguarda(7, c.get()), 33);
  EXPECT_EQ(TController_FormaPagamento::GetCodPlanoContaSaidaRetaguarda(8, c.get()), 0);
  EXPECT_EQ(TController_FormaPagamento::GetCodPlanoContaSaidaRetaguarda(99, c.get()), 0);
  EXPECT_EQ(TController_FormaPagamento::GetDescricao(8, c.get()), QStringLiteral("PIX"));
  EXPECT_EQ(TController_FormaPagamento::GetDescricao(99, c.get()),
            QStringLiteral("Forma de Pagamento Não Localizada"));

  auto pix = TController_FormaPagamento::GetDadosPix(8, c.get());
  EXPECT_EQ(pix->Chavepix, QStringLiteral("loja@exemplo.com.br"));
  EXPECT_TRUE(pix->ExibirQrcodeNaTela);
  EXPECT_TRUE(pix->Descricao.isEmpty()); // only the two PIX columns are read
  auto semPix = TController_FormaPagamento::GetDadosPix(99, c.get());
  EXPECT_TRUE(semPix->Chavepix.isEmpty());
  EXPECT_FALSE(semPix->ExibirQrcodeNaTela);
}

// On the cloud's MySQL table the same entity reads its MySQL keys and leaves the columns only PostgreSQL has.
TEST(FormaPagamentoMy, GetReadsTheCloudRowWithItsOwnKeys)
{
  auto my = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*my, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/forma_pagamento_apps.sql"),
                        {QStringLiteral("forma_pagamento_apps")});
  my->ExecSQL(QStringLiteral(
      "insert into forma_pagamento_apps (id, codformapagamento, empresa_id, descricao, permitetroco, tef, "
      "tipo_pagamento, tef_tipo_parcelamento, parcelas_maximas) values (9, 3, 2, 'Boleto', 1, 0, 'BO', "
      "'Parcelado Estabelecimento', 6)"));
  const auto f = TController_FormaPagamento::Get(3, my.get());
  EXPECT_EQ(f->ID, 9);
  EXPECT_EQ(f->Codformapagamento, 3);
  EXPECT_EQ(f->Empresa_id, 2);
  EXPECT_EQ(f->Descricao, QStringLiteral("Boleto"));
  EXPECT_TRUE(f->Permitetroco);
  EXPECT_EQ(f->Tipo_Pagamento, QStringLiteral("BO"));
  EXPECT_EQ(f->ParcelasMaximas, 6);
  EXPECT_EQ(f->GetModalidadeFinanciamento(), 3);
  EXPECT_FALSE(f->Cheque) << "a column only PostgreSQL has";
  EXPECT_EQ(TController_FormaPagamento::Get(4, my.get())->Codformapagamento, 0);
}

TEST(FormaPagamentoSemBanco, ExclusiveFlagOfCodeZeroNeedsNoDatabase)
{
  bv::db::Connection desligada; // never connected: a query on it would raise
  EXPECT_FALSE(TController_FormaPagamento::GetFormaExcluisivaGrupoClientes(0, &desligada));
  EXPECT_FALSE(TController_FormaPagamento::GetFormaExcluisivaGrupoClientes(-3, &desligada));
  EXPECT_ANY_THROW(TController_FormaPagamento::GetTroca(7, &desligada));
}

TEST(FormaPagamentoSemBanco, FinancingModeFromTheTrimmedExactText)
{
  const struct {
    const char* texto;
    int modo;
  } casos[] = {
      {"À Vista", 1},        {"Á Vista", 1},     {" Parcelado Emissor ", 2}, {"Parcelado Estabelecimento", 3},
      {"à vista", 0},        {"A Vista", 0},     {"", 0},                    {"parcelado emissor", 0},
      {"Parcelado", 0},
  };
  for (const auto& k : casos) {
    TFormaPagamento f;
    f.Tef_Tipo_Parcelamento = QString::fromUtf8(k.texto);
    EXPECT_EQ(f.GetModalidadeFinanciamento(), k.modo) << k.texto;
  }
}

} // namespace

} // namespace test_formapagamento
