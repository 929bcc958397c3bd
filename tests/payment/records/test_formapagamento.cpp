// Forms of payment read by code on the program's schema: the whole row, the single flags and texts, and
// what a code without a row answers.
#include "entities/sale/bvGanchosVenda.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <functional>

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

// The sale controller names the payment lines it makes of a delivery's or a table's payments by the form's
// description, through the forms' wiring.
TEST_F(FormaPagamento, TheSaleControllerReadsTheDescriptionThroughTheWiring)
{
  namespace vg = bv::venda::ganchos;
  vg::DescricaoFormaPagamento.Esvazia();
  bv::LigaPaymentRecords();
  struct Solta {
    ~Solta() { bv::venda::ganchos::DescricaoFormaPagamento.Esvazia(); }
  } solta;
  ASSERT_TRUE(vg::DescricaoFormaPagamento);
  EXPECT_EQ(vg::DescricaoFormaPagamento(8, c.get()), QStringLiteral("PIX"));
  EXPECT_EQ(vg::DescricaoFormaPagamento(99, c.get()), QStringLiteral("Forma de Pagamento Não Localizada"));
}

// What each operation asks of the table: the columns it reads (every mapped one for Get and GetTroca), the
// one condition on the code and the row limit (none for GetDadosPix).
TEST_F(FormaPagamento, EachOperationReadsItsColumnsOfTheCodesRowWithItsLimit)
{
  using C = TController_FormaPagamento;
  QStringList todas; // every column the form maps on this server, in the mapping's order
  for (QString n : bvtest::ComandoExecutado([&] { C::Get(7, c.get()); }, QStringLiteral("formapagamento"))
                       .toLower()
                       .simplified()
                       .section(QStringLiteral(" from "), 0, 0)
                       .mid(7)
                       .split(u','))
    todas << n.trimmed().section(u'.', -1).section(u' ', 0, 0);
  ASSERT_EQ(todas.size(), 47) << todas.join(u',').toStdString();
  EXPECT_EQ(todas.first(), QStringLiteral("codformapagamento"));
  EXPECT_EQ(todas.last(), QStringLiteral("subtipo_voucher"));
  EXPECT_FALSE(todas.contains(QStringLiteral("id")) || todas.contains(QStringLiteral("empresa_id")) ||
               todas.contains(QStringLiteral("tipo_pagamento")));
  const struct {
    const char* operacao;
    std::function<void()> le;
    QStringList colunas;
    bool limite;
  } casos[] = {
      {"Get", [&] { C::Get(7, c.get()); }, todas, true},
      {"GetTroca", [&] { C::GetTroca(7, c.get()); }, todas, true},
      {"GetFormaExcluisivaGrupoClientes", [&] { C::GetFormaExcluisivaGrupoClientes(7, c.get()); },
       {"codformapagamento", "formaexcluisivagrupoclientes"}, true},
      {"GetCodPlanoContaSaidaRetaguarda", [&] { C::GetCodPlanoContaSaidaRetaguarda(7, c.get()); },
       {"codformapagamento", "codplanocontasaidaretaguarda"}, true},
      {"GetDadosPix", [&] { C::GetDadosPix(7, c.get()); }, {"chavepix", "exibirqrcodenatela"}, false},
      {"GetDescricao", [&] { C::GetDescricao(7, c.get()); }, {"descricao"}, true},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.operacao);
    QStringList textos;
    EXPECT_EQ(bvtest::IdasAoBanco(k.le, &textos), 1) << textos.join(u'\n').toStdString();
    const QString sql = textos.value(0).toLower().simplified();
    QStringList nomes;
    for (QString n : sql.section(QStringLiteral(" from "), 0, 0).mid(7).split(u','))
      nomes << n.trimmed().section(u'.', -1).section(u' ', 0, 0);
    EXPECT_EQ(nomes, k.colunas) << sql.toStdString();
    const QString resto = sql.section(QStringLiteral(" from "), 1);
    EXPECT_EQ(resto, QStringLiteral("formapagamento f where (f.codformapagamento = :p_0)") +
                         (k.limite ? QStringLiteral(" limit 1") : QString()));
  }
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

// The form of payment's declared mapping, property by property: the cloud table's own key and columns,
// the 19 columns PostgreSQL alone holds, the two accounts as foreign keys, and the sizes of the texts.
TEST(FormaPagamentoMapeamento, EveryPropertyWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TFormaPagamento::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("formapagamento f"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("forma_pagamento_apps"));
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  const bvtest::PropEsperada props[] = {
      {"ID", "id", "id", "f", "IgnorePg PKMy AutoIncMy", "", 0, 0},
      {"Codformapagamento", "codformapagamento", "codformapagamento", "f", "PKPg PKMy", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "f", "IgnorePg PKMy", "", 0, 0},
      {"Posicao", "posicao", "posicao", "f", "", "", 0, 0},
      {"Descricao", "descricao", "descricao", "f", "", "", 40, 0},
      {"Permitetroco", "permitetroco", "permitetroco", "f", "", "", 0, 0},
      {"App_Restrita", "app_restrita", "app_restrita", "f", "", "", 0, 0},
      {"NaoInfluenciarBI", "naoinfluenciarbi", "naoinfluenciarbi", "f", "IgnoreMy", "", 0, 0},
      {"Tipotratamento", "tipotratamento", "tipotratamento", "f", "", "", 20, 0},
      {"Tef", "tef", "tef", "f", "", "", 0, 0},
      {"Brivantpaytipo", "brivantpaytipo", "brivantpaytipo", "f", "", "", 20, 0},
      {"Chavepix", "chavepix", "chavepix", "f", "", "", 100, 0},
      {"Updated_at", "updated_at", "updated_at", "f", "", "", 0, 0},
      {"Created_at", "created_at", "created_at", "f", "", "", 0, 0},
      {"NomePagamentoNfce", "nomepagamentonfce", "nomepagamentonfce", "f", "", "", 60, 0},
      {"ExibirNoApp", "exibirnoapp", "exibirnoapp", "f", "", "", 0, 0},
      {"App_Autoatendimento", "app_autoatendimento", "app_autoatendimento", "f", "", "", 0, 0},
      {"Intervalo", "intervalo", "intervalo", "f", "", "", 0, 0},
      {"Parcelas", "parcelas", "parcelas", "f", "", "", 0, 0},
      {"Qtdparcelasaprazo", "qtdparcelasaprazo", "qtdparcelasaprazo", "f", "IgnoreMy", "", 0, 0},
      {"Tipo_Pagamento", "tipo_pagamento", "tipo_pagamento", "f", "IgnorePg", "", 2, 0},
      {"PorcentagemAcrescimo", "porcentagemacrescimo", "porcentagemacrescimo", "f", "", "", 0, 0},
      {"PorcentagemDesconto", "porcentagemdesconto", "porcentagemdesconto", "f", "", "", 0, 0},
      {"Cheque", "cheque", "cheque", "f", "IgnoreMy", "", 0, 0},
      {"ContasReceber", "contasreceber", "contasreceber", "f", "IgnoreMy", "", 0, 0},
      {"VendaComImpedimento", "vendacomimpedimento", "vendacomimpedimento", "f", "IgnoreMy", "", 0, 0},
      {"BaixarLimite", "baixarlimite", "baixarlimite", "f", "IgnoreMy", "", 0, 0},
      {"PdvContasAReceberDireto", "pdvcontasareceberdireto", "pdvcontasareceberdireto", "f", "IgnoreMy", "",
       0, 0},
      {"CodPlanodeContasCaixa", "codplanodecontascaixa", "codplanodecontascaixa", "f", "IgnoreMy FKPg", "", 0,
       0},
      {"VendaSemCadastro", "vendasemcadastro", "vendasemcadastro", "f", "IgnoreMy", "", 0, 0},
      {"ObrigatorioSelecionarCliente", "obrigatorioselecionarcliente", "obrigatorioselecionarcliente", "f",
       "IgnoreMy", "", 0, 0},
      {"Formaexcluisivagrupoclientes", "formaexcluisivagrupoclientes", "formaexcluisivagrupoclientes", "f",
       "IgnoreMy", "", 0, 0},
      {"CartaoPos", "cartaopos", "cartaopos", "f", "IgnoreMy", "", 0, 0},
      {"ExibirQrcodeNaTela", "exibirqrcodenatela", "exibirqrcodenatela", "f", "IgnoreMy", "", 0, 0},
      {"ValorMinimo", "valorminimo", "valorminimo", "f", "IgnoreMy", "", 0, 0},
      {"Tef_Tipo", "tef_tipo", "tef_tipo", "f", "", "", 0, 0},
      {"Tef_Tipo_Parcelamento", "tef_tipo_parcelamento", "tef_tipo_parcelamento", "f", "", "", 0, 0},
      {"Tef_Parcelas", "tef_parcelas", "tef_parcelas", "f", "", "", 0, 0},
      {"Troca", "troca", "troca", "f", "IgnoreMy", "", 0, 0},
      {"TipoPreco", "tipopreco", "tipopreco", "f", "", "", 0, 0},
      {"Cashback", "cashback", "cashback", "f", "IgnoreMy", "", 0, 0},
      {"UtilizarCashback", "utilizarcashback", "utilizarcashback", "f", "IgnoreMy", "", 0, 0},
      {"codplanocontasaidaretaguarda", "codplanocontasaidaretaguarda", "codplanocontasaidaretaguarda", "f",
       "IgnoreMy FKPg", "", 0, 0},
      {"abrirgaveta", "abrirgaveta", "abrirgaveta", "f", "IgnoreMy", "", 0, 0},
      {"App_Valor_Minimo_Pedido", "app_valor_minimo_pedido", "app_valor_minimo_pedido", "f", "", "", 0, 0},
      {"tipo_picpay", "tipo_picpay", "tipo_picpay", "f", "", "", 0, 0},
      {"Modo", "modo", "modo", "f", "", "", 16, 0},
      {"ParcelasMaximas", "parcelas_maximas", "parcelas_maximas", "f", "", "", 0, 0},
      {"ModalidadeCreditoPadrao", "modalidade_credito_padrao", "modalidade_credito_padrao", "f", "", "", 32,
       0},
      {"SubtipoVoucher", "subtipo_voucher", "subtipo_voucher", "f", "", "", 16, 0},
  };
  bvtest::ConfereProps(m, props);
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
