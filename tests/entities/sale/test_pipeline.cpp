// The pipeline that settles a finished sale: reload, freight fold-in, apportionment, ICMS/PIS/COFINS,
// IBS/CBS through the tax engine and its rule tables, totals, store; all in one transaction.
#include "BancoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "fiscal/tax/MotorFiscal.Infra.RegrasRT.h"
#include "fiscal/tax/MotorFiscal.Model.Empresa.h"
#include "fiscal/tax/MotorFiscal.Model.Operacao.h"
#include "fiscal/tax/MotorFiscal.Model.Produto.h"
#include "fiscal/tax/MotorFiscal.Model.Resultado.h"

#include <QRegularExpression>
#include "persistence/bvRTTI.h"

namespace test_pipeline {

namespace {

using bvtest::Executa;
using bvtest::Numero;
using bvtest::Texto;
using bvtest::Nulo;

using CV = TController_Venda;
using CPV = TController_ProdutoVenda;

// Shared ground for the settlement tests: seeded tables, three products that differ in tax
// classification, and helpers to compare a sale with its earlier state. The step lines checked as
// linhas, the log and the connection c come from the base fixture.
class Pipeline : public BancoVenda {
protected:
  void SetUp() override
  {
    // The inherited set-up and seeding run first, as the statements below use its connection and
    // add to its rows.
    BancoVenda::SetUp();
    SemeiaBase();
    // The two codes the tests switch between carry different CSTs, 000 and 200, so the stored CST
    // shows which code was really used.
    Executa(*c, QStringLiteral("insert into rt_cclasstrib (cclasstrib, cst, tipoaliquota) values ('000001', '000', "
                        "'2 - Padrão'), ('200001', '200', '2 - Padrão')"));
    Produto(1, QStringLiteral("cclasstrib_nfce = '000001', cclasstrib_nfe = '000001'"));
    // Product 2 differs from product 1 in its ICMS: CST 020 with a reduction of 10. Sales that mix
    // the two therefore run both kinds of item through the ICMS step.
    Produto(2, QStringLiteral("cclasstrib_nfce = '000001', cclasstrib_nfe = '000001', cst = '020', "
                              "reducaoicms = 10"));
    // SEMREGRA is not inserted in rt_cclasstrib, which makes product 3 the item without a rule:
    // its IBS/CBS columns end up cleared.
    Produto(3, QStringLiteral("cclasstrib_nfce = 'SEMREGRA'"));
  }
  // Every stored value of the sale and its items, as text.
  QString Retrato(int v)
  {
    // Whole rows as JSON take in columns added later without a change here, and the order by keeps
    // the text the same between reads. Cancelled items are included. A sale without items gives
    // null for the whole text, because || with a null is null.
    return Texto(*c, QStringLiteral("select (select row_to_json(x)::text from venda x where codvenda = :v) || "
                                "(select string_agg(row_to_json(p)::text, '|' order by sequencia) from "
                                "produtovenda p where codvenda = :v)"), {{"v", v}});
  }
  // Adds a customer with a complete address, the kind that can carry a freight. The city is
  // inserted on conflict do nothing, so a city 1 that is already there does no harm.
  void ClienteCompleto(int cod)
  {
    Executa(*c, QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, "
                        "'São Paulo', 'SP') on conflict do nothing"));
    Executa(*c, QStringLiteral(
             "insert into cliente (codcliente, cnpjcpf, razaosocialnome, logradouro, numero, bairro, "
             "codcidade, cep) values (:cod, '529.982.247-25', 'Maria', 'Rua A', '10', 'Centro', 1, "
             "'01001000')"), {{"cod", cod}});
  }
};

// One run through every step, with an adjustment, freight and insurance to share out, followed by
// two more runs that must not move a single stored value.
TEST_F(Pipeline, FiftyItemsAreSettledWithTheirStepLinesAndASecondRunChangesNothing)
{
  ClienteCompleto(5);
  const int v = Venda(QStringLiteral("codcliente, descontoacrescimoproduto, valorfrete, valorseguro"),
                      QStringLiteral("5, -10, 5, 2"));
  // Products 1 and 2 alternate, quantities go 1, 2, 3 and prices rise by one: for i = 4 it is
  // product 1, quantity 2 at 5.50, total 11.00. Uneven totals make the shares round, which is what
  // the sums below put to the test.
  for (int i = 0; i < 50; ++i)
    Item(v, 1 + i % 2, 1 + i % 3, 1.5 + i, (1 + i % 3) * (1.5 + i));
  // A cancelled item large enough to show at once in a total or a share that wrongly took it in.
  Item(v, 1, 1, 1000, 1000, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  // The header starts with the sum of the active items only, leaving out the cancelled 1000.
  Executa(*c, QStringLiteral("update venda set valortotalproduto = (select sum(valortotal) from produtovenda where "
                      "statusatualizado is null) where codvenda = :v"), {{"v", v}});

  const auto s = CV::RateiaValoresETotaliza(v, true, 65);
  // The settlement must have closed the transaction it opened.
  EXPECT_FALSE(c->InTransaction());
  // A fatal check, since the loop below indexes seven lines.
  ASSERT_EQ(linhas.size(), 7) << linhas.join(u'\n').toStdString();
  // The lines are compared as text, so the column and join counts are part of the expectation: a
  // change to the columns these reads report has to be followed here and in the other tests that
  // list the lines.
  const char* const esperadas[] = {"  GetVenda (207 colunas + 3 joins)",
                                   "  GetProdutos (50 itens x 188 colunas + 3 joins)",
                                   "  RatearValores (50 itens)",
                                   "  AtualizaTributacao (ICMS/PIS/COFINS)",
                                   "  AtualizaTributacaoRT: 50 itens | calculo ",
                                   "  AtualizaValoresProdutos (totaliza a venda)",
                                   "  SalvaVenda"};
  for (int i = 0; i < 7; ++i)
    if (i == 4) // the reform's own line goes on with its times
      EXPECT_TRUE(linhas[i].startsWith(QString::fromLatin1(esperadas[i]))) << linhas[i].toStdString();
    else
      EXPECT_EQ(linhas[i], QString::fromLatin1(esperadas[i]));

  EXPECT_DOUBLE_EQ(s->Valorfrete, 5); // a recipient with a full address carries the freight
  // The shares must add up to the header's amount again, so cents lost or gained by rounding item
  // by item have to be settled among the items. The 1e-9 allows for binary fractions, not for a
  // missing cent.
  EXPECT_NEAR(Numero(*c, QStringLiteral("select sum(desconto) from produtovenda where statusatualizado is null")),
              10, 1e-9);
  EXPECT_NEAR(
      Numero(*c, QStringLiteral("select sum(valorfrete) from produtovenda where statusatualizado is null")), 5,
      1e-9);
  EXPECT_NEAR(
      Numero(*c, QStringLiteral("select sum(valorseguro) from produtovenda where statusatualizado is null")), 2,
      1e-9);
  // The adjustment enters with its sign, here -10, so the discount lowers the total without a
  // subtraction of its own.
  EXPECT_NEAR(s->Valortotalnf,
              s->Valortotalproduto + s->Valorst + s->Valoripi + s->Valorfrete + s->Valorseguro +
                  s->DescontoAcrescimoProduto,
              1e-9);
  EXPECT_GT(s->Ibscbstot_gibs_vibs, 0);
  EXPECT_GT(s->Ibscbstot_gcbs_vcbs, 0);
  // IBS, CBS and IS come on top of the invoice total in a separate field; Valortotalnf itself does
  // not contain them.
  EXPECT_NEAR(s->Vnftot, s->Valortotalnf + s->Ibscbstot_gibs_vibs + s->Ibscbstot_gcbs_vcbs + s->Istot_vis,
              1e-9);
  EXPECT_EQ(s->Istot_vis, 0);
  EXPECT_NEAR(s->Ibscbstot_gcbs_vcbs,
              Numero(*c, QStringLiteral(
                  "select sum(ibscbs_gibscbs_gcbs_vcbs) from produtovenda where statusatualizado is null")),
              1e-9);
  EXPECT_GT(s->Valoricms, 0);
  EXPECT_GT(s->ValorPis, 0);
  // The returned object and the stored row have to agree, so the totals are read again from the
  // database.
  const auto lida = CV::GetVenda(v);
  EXPECT_DOUBLE_EQ(lida->Vnftot, s->Vnftot);
  EXPECT_DOUBLE_EQ(lida->Valortotalnf, s->Valortotalnf);
  // The cancelled item got no CST: the recomputation passed it over.
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select ibscbs_cst from produtovenda where statusatualizado")));

  // Settling again must start from the same inputs. If shares or freight were added to earlier
  // ones instead of replacing them, this text would change.
  const QString antes = Retrato(v);
  CV::RateiaETotaliza(v, true, 65);
  EXPECT_EQ(Retrato(v), antes);

  // The items handed on are the rows as stored, every column as a fresh read gives it.
  std::unique_ptr<TListaProdutoVenda> itens;
  // The last argument receives the items as the run leaves them, so a caller can go on without
  // reading them again; the arguments between the model and it are left empty.
  CV::RateiaValoresETotaliza(v, true, 65, nullptr, {}, std::nullopt, &itens);
  EXPECT_EQ(Retrato(v), antes);
  const auto lidos = CPV::GetProdutos(v, false);
  ASSERT_TRUE(itens);
  ASSERT_EQ(itens->Count(), 50);
  ASSERT_EQ(lidos->Count(), 50);
  // Walking the mapped properties compares each column without naming it here. Nested objects and
  // lists are skipped, since they have no column value to compare.
  const bv::TbvRTTI rtti(TProdutoVenda::Meta(), true);
  for (int i = 0; i < 50; ++i)
    for (const bv::PropertyMeta& p : TProdutoVenda::Meta().Props)
      if (p.Kind != bv::PropKind::Object && p.Kind != bv::PropKind::ObjectList)
        ASSERT_EQ(rtti.ValorDataSet(p, (*itens)[i]).first.ToString(),
                  rtti.ValorDataSet(p, (*lidos)[i]).first.ToString())
            << "item " << i << ", " << p.Name.toStdString();
}

// Each case settles the same sale under a different issue date. If the rates followed today's date
// instead, the three cases could not give different results.
TEST_F(Pipeline, ASaleTakesTheWorkedIbsCbsAtItsOwnDateNotTheStationsClock)
{
  // Two later rate periods: from 2031 CBS is 8.8, and from 2032 the municipal IBS becomes 0.5 as
  // well. The 2026 sale comes before both and must not see them.
  Executa(*c, QStringLiteral(
      "insert into rt_aliquota (dtinivig, pcbs, pibsuf, pibsmun) values ('2031-01-01', 8.8, 0.1, 0), "
      "('2032-01-01', 8.8, 0.1, 0.5)"));
  const struct {
    const char* data;
    // All worked from the base of 65.47: CBS 0.9% gives 0.589, so 0.59, and 8.8% gives 5.761, so
    // 5.76; the state's 0.1% gives 0.065, so 0.07; the municipality's 0.5% gives 0.327, so 0.33.
    double cbs, ibsuf, ibsmun;
  } casos[] = {{"2026-03-02", 0.59, 0.07, 0}, {"2031-02-01", 5.76, 0.07, 0}, {"2032-02-01", 5.76, 0.07, 0.33}};
  for (const auto& k : casos) {
    const int v = Venda(QStringLiteral("descontoacrescimoproduto"), QStringLiteral("-10"));
    Executa(*c, QStringLiteral("update venda set dataemisao = :data, valortotalproduto = 100 where codvenda = :v"), {{"data", QString::fromLatin1(k.data)}, {"v", v}});
    const int item = Item(v, 1, 1, 100, 100);
    const auto s = CV::RateiaValoresETotaliza(v, false, 55);
    // Starts with a blank because the column list is put directly in front of it.
    const QString onde = QStringLiteral(" from produtovenda where sequencia = :item");
    // 90.00 less its ICMS 16.20, PIS 1.49 and COFINS 6.84.
    EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select ibscbs_gibscbs_vbc") + onde, {{"item", item}}), 65.47)
        << k.data;
    EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select ibscbs_gibscbs_gcbs_vcbs") + onde, {{"item", item}}),
                     k.cbs)
        << k.data;
    EXPECT_DOUBLE_EQ(
        Numero(*c, QStringLiteral("select ibscbs_gibscbs_gibsuf_vibsuf") + onde, {{"item", item}}), k.ibsuf)
        << k.data;
    EXPECT_DOUBLE_EQ(
        Numero(*c, QStringLiteral("select ibscbs_gibscbs_gibsmun_vibsmun") + onde, {{"item", item}}), k.ibsmun)
        << k.data;
    // The IBS is the state's and the municipality's together.
    EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select ibscbs_gibscbs_vibs") + onde, {{"item", item}}),
                     k.ibsuf + k.ibsmun)
        << k.data;
    EXPECT_EQ(Texto(*c, QStringLiteral("select ibscbs_cst") + onde, {{"item", item}}), u"000");
    EXPECT_TRUE(
        Texto(*c, QStringLiteral("select ibscbs_gibscbs_gtribregular_cstreg") + onde, {{"item", item}})
            .isEmpty());
    // An empty text and a null may look alike once read, so this second check tells them apart:
    // without the regular taxation the code is stored as empty, not as null.
    EXPECT_FALSE(
        Nulo(*c, QStringLiteral("select ibscbs_gibscbs_gtribregular_cstreg") + onde, {{"item", item}}));
    EXPECT_DOUBLE_EQ(
        Numero(*c, QStringLiteral("select ibscbs_gibscbs_gtribcompragov_vtribcbs") + onde, {{"item", item}}),
        0);
    // 100 less the discount of 10, plus the taxes: 90.66 for 2026 and 96.16 for 2032.
    EXPECT_DOUBLE_EQ(s->Vnftot, 90 + k.cbs + k.ibsuf + k.ibsmun) << k.data;
  }
}

// Folding needs three things at once: the flag, a freight above zero and a customer without a full
// address. Then -3 + 10 = 7 becomes the adjustment and the freight 0; otherwise both stay as they
// were.
TEST_F(Pipeline, FreightBecomesSurchargeOnlyWhenTheCustomerCannotCarryIt)
{
  ClienteCompleto(5);
  // Customer 6 has document, name and city, so the missing street address alone decides the case
  // against customer 5.
  Executa(*c, QStringLiteral("insert into cliente (codcliente, cnpjcpf, razaosocialnome, codcidade) values (6, "
                             "'529.982.247-25', 'Maria', 1)")); // a city but no address
  const struct {
    bool freteComoAcrescimo;
    double frete;
    int cliente;
    double freteDepois, ajusteDepois;
  } casos[] = {
      {true, 10, 0, 0, 7},
      {true, 10, 6, 0, 7},
      {true, 10, 5, 10, -3},
      {false, 10, 0, 10, -3},
      {true, 0, 0, 0, -3},
      {true, -10, 0, -10, -3}, // only a freight above zero is folded in
  };
  for (const auto& k : casos) {
    // Customer 0 in the table stands for a sale without a customer and is written as null.
    const int v = Venda(QStringLiteral("descontoacrescimoproduto, valorfrete, valortotalproduto, codcliente"),
                        QStringLiteral("-3, %1, 100, %2")
                            .arg(k.frete)
                            .arg(k.cliente ? QString::number(k.cliente) : QStringLiteral("null")));
    Item(v, 3, 1, 100, 100);
    const auto s = CV::RateiaValoresETotaliza(v, k.freteComoAcrescimo, 65);
    EXPECT_DOUBLE_EQ(s->Valorfrete, k.freteDepois) << k.freteComoAcrescimo << k.frete << k.cliente;
    EXPECT_DOUBLE_EQ(s->DescontoAcrescimoProduto, k.ajusteDepois)
        << k.freteComoAcrescimo << k.frete << k.cliente;
    // Folding only moves the amount: with a freight of 10 the total is 107 either way, and with
    // -10 it is 87.
    EXPECT_DOUBLE_EQ(s->Valortotalnf, 100 + k.frete - 3);
    // The item carries what the sale carries: a folded freight as surcharge.
    EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(' ', sum(coalesce(valorfrete, 0))::float8, sum(coalesce(acrescimo, "
                                       "0) - coalesce(desconto, 0))::float8) from produtovenda where codvenda = :v"),
                    {{"v", v}}),
              QStringLiteral("%1 %2").arg(k.freteDepois).arg(k.ajusteDepois))
        << k.freteComoAcrescimo << k.frete << k.cliente;
    // The product's code has no rule: stored with empty codes and cleared values.
    EXPECT_TRUE(
        Texto(*c, QStringLiteral("select ibscbs_cclasstrib || ibscbs_cst from produtovenda where codvenda = :v"), {{"v", v}})
            .isEmpty());
  }
}

// The recipient is looked at only for a freight to fold in: without the emitter's table a sale without
// freight still settles, one with freight cannot.
TEST_F(Pipeline, TheRecipientIsCheckedOnlyForAFreight)
{
  // Two sales that differ in the freight alone, so a different outcome can only come from the
  // check of the recipient.
  const int semFrete = Venda(QStringLiteral("valorfrete, valortotalproduto"), QStringLiteral("0, 10"));
  Item(semFrete, 1, 1, 10, 10);
  const int comFrete = Venda(QStringLiteral("valorfrete, valortotalproduto"), QStringLiteral("5, 10"));
  Item(comFrete, 1, 1, 10, 10);
  // With the table gone under that name, a read of the emitter fails; that makes an otherwise
  // invisible lookup visible as an exception.
  Executa(*c, QStringLiteral("alter table emitente rename to emitente_fora"));
  const auto settle = [](int v, bool freteComoAcrescimo) { // the regime given: only the recipient reads the emitter
    CV::RateiaValoresETotaliza(v, freteComoAcrescimo, 65, nullptr, {}, 1);
  };
  // These are non-fatal checks, so the table gets its name back at the end even when one of them
  // fails.
  EXPECT_NO_THROW(settle(semFrete, true));
  EXPECT_NO_THROW(settle(comFrete, false)); // the order route never asks
  EXPECT_ANY_THROW(settle(comFrete, true));
  Executa(*c, QStringLiteral("alter table emitente_fora rename to emitente"));
}

// The emitter's regime, read at each run, decides how the items' ICMS is worked out.
TEST_F(Pipeline, TheEmittersRegimeDecidesTheItemsIcms)
{
  // Normal comes back after Simples Nacional on purpose: a regime remembered from an earlier run
  // would give the wrong ICMS in the second or the third case. For Normal, 18% of 10 is 1.8.
  const struct {
    const char* regime;
    const char* esperado; // cst, rate and value of the item's ICMS
  } casos[] = {{"Normal", "000 18 1.8"}, {"Simples Nacional", "102 0 0"}, {"Normal", "000 18 1.8"}};
  for (const auto& k : casos) {
    // Without a where clause, the whole table takes the new name, whichever row the emitter points
    // to.
    Executa(*c, QStringLiteral("update regimetributario set nomeregime = :regime"),
            {{"regime", QString::fromLatin1(k.regime)}});
    const int v = Venda(QStringLiteral("valortotalproduto"), QStringLiteral("10"));
    Item(v, 1, 1, 10, 10);
    CV::RateiaValoresETotaliza(v, true, 65);
    EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(' ', cst, aliquotaicms::float8, valoricms::float8) from "
                                       "produtovenda where codvenda = :v"),
                    {{"v", v}}),
              QString::fromLatin1(k.esperado))
        << k.regime;
  }
}

// An item whose product names a classification the table lacks gets no IBS/CBS, and the log says so.
TEST_F(Pipeline, AClassificationMissingFromTheTableIsNoticedForTheItem)
{
  // Earlier entries are dropped so that the notice found below was written by this run.
  log.erros.clear();
  // The code exists on the product but is not inserted in rt_cclasstrib; the notice has to name
  // both the code and the product.
  Produto(4, QStringLiteral("cclasstrib_nfce = '777001'"));
  const int v = Venda();
  Item(v, 4, 1, 10, 10);
  CV::RateiaValoresETotaliza(v, true, 65);
  const QStringList& avisos = log.erros;
  // Looks for the exact text among the notices, so others may be logged beside it.
  EXPECT_TRUE(avisos.contains(QStringLiteral("ObterAliquotasVigentes: Classificação tributária 777001 do produto 4 não cadastrada "
                                             "(rt_cclasstrib): IBS/CBS do item não calculado")))
      << avisos.join(u'\n').toStdString();
}

// Three edges of the reload: only cancelled items, no items but a freight to fold, and a sale
// number that does not exist.
TEST_F(Pipeline, ASaleWithoutActiveItemsIsOnlyReloadedAndAMissingSaleIsRefused)
{
  const int v = Venda(QStringLiteral("valortotalnf"), QStringLiteral("42"));
  Item(v, 1, 1, 10, 10, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  const auto s = CV::RateiaValoresETotaliza(v, true, 65);
  EXPECT_EQ(s->Codvenda, v);
  // 42 does not match the cancelled item of 10, so its survival shows that no total was worked
  // out.
  EXPECT_DOUBLE_EQ(s->Valortotalnf, 42);
  EXPECT_EQ(linhas, QStringList({"  GetVenda (207 colunas + 3 joins)", "  GetProdutos (0 itens x 188 colunas + 3 joins)"}));
  // Without items the freight is still folded in and stored, and nothing more runs.
  linhas.clear();
  // The freight of 10 folds into the -3 and gives 7, while the invoice total stays at its 42
  // because the totals step is not reached.
  const int f = Venda(QStringLiteral("descontoacrescimoproduto, valorfrete, valortotalproduto, valortotalnf"),
                      QStringLiteral("-3, 10, 35, 42"));
  const auto sf = CV::RateiaValoresETotaliza(f, true, 65);
  EXPECT_DOUBLE_EQ(sf->Valorfrete, 0);
  EXPECT_DOUBLE_EQ(sf->DescontoAcrescimoProduto, 7);
  EXPECT_DOUBLE_EQ(sf->Valortotalnf, 42);
  EXPECT_EQ(linhas.size(), 2);
  // Read again, as the folded freight must be in the database and not just in the returned object.
  const auto lida = CV::GetVenda(f);
  EXPECT_DOUBLE_EQ(lida->Valorfrete, 0);
  EXPECT_DOUBLE_EQ(lida->DescontoAcrescimoProduto, 7);
  try {
    CV::RateiaValoresETotaliza(4040, true, 65);
    // Reached only if nothing was thrown; without it a silent return would let the test pass.
    ADD_FAILURE() << "a missing sale was settled";
  } catch (const std::exception& e) {
    EXPECT_EQ(bv::ExceptionMessage(e), u"Venda 4040 não localizada");
  }
}

// The failure is placed in the ICMS step, after the freight of 6 has had its chance to fold into
// the -4 and the shares have been worked out, so there are earlier changes that must not remain.
TEST_F(Pipeline, AFailureHalfWayLeavesTheSaleAndItsItemsAsTheyWere)
{
  const int v = Venda(QStringLiteral("descontoacrescimoproduto, valorfrete, valortotalproduto"),
                      QStringLiteral("-4, 6, 20"));
  Item(v, 1, 1, 10, 10);
  Item(v, 1, 1, 10, 10);
  const QString antes = Retrato(v);
  // Renaming the table the ICMS step reads makes that step fail in the database itself.
  Executa(*c, QStringLiteral("alter table aliquotaecf rename to aliquotaecf_fora"));
  linhas.clear();
  EXPECT_ANY_THROW(CV::RateiaValoresETotaliza(v, true, 65));
  // The name goes back before the checks, as the schema should be whole whatever they find.
  Executa(*c, QStringLiteral("alter table aliquotaecf_fora rename to aliquotaecf"));
  // No transaction may stay open after the exception, or later statements on this connection would
  // run inside it.
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(Retrato(v), antes);
  // The step lines written before the failure stay in the measurement; the failed step writes none.
  EXPECT_EQ(linhas, QStringList({"  GetVenda (207 colunas + 3 joins)",
                                 "  GetProdutos (2 itens x 188 colunas + 3 joins)", "  RatearValores (2 itens)"}));
}

TEST_F(Pipeline, OnlyAnNfceSaleMovesAnItemFromTheNfeToTheNfceCode)
{
  // From here product 1 has 200001 for the NFC-e and still 000001 for the NF-e, so the stored code
  // tells which of the two was used.
  Executa(*c, QStringLiteral("update produto set cclasstrib_nfce = '200001' where codproduto = 1"));
  for (int modelo : {55, 65}) {
    const int v = Venda();
    // The item arrives with the NF-e code in both places, its main and its regular one; under
    // model 65 both move to 200001, under 55 both stay.
    const int item =
        Item(v, 1, 1, 10, 10, QStringLiteral("ibscbs_cclasstrib, ibscbs_gibscbs_gtribregular_cclasstribreg"),
             QStringLiteral("'000001', '000001'"));
    // A cancelled item with the same code, to show that it is neither worked out nor counted.
    const int cancelado = Item(v, 1, 1, 10, 10, QStringLiteral("ibscbs_cclasstrib, statusatualizado"),
                               QStringLiteral("'000001', true"));
    // The flag is false so that the codes given to the item come into play; the tests that look at
    // the reset of the items pass true.
    CPV::AtualizaTributacaoRT(v, false, modelo);
    const QString onde = QStringLiteral(" from produtovenda where sequencia = :item");
    const char* codigo = modelo == 65 ? "200001" : "000001";
    EXPECT_EQ(Texto(*c, QStringLiteral("select ibscbs_cclasstrib") + onde, {{"item", item}}),
              QString::fromLatin1(codigo))
        << modelo;
    EXPECT_EQ(Texto(*c, QStringLiteral("select ibscbs_gibscbs_gtribregular_cclasstribreg") + onde,
                    {{"item", item}}),
              QString::fromLatin1(codigo))
        << modelo;
    EXPECT_EQ(Texto(*c, QStringLiteral("select ibscbs_cst") + onde, {{"item", item}}),
              modelo == 65 ? u"200" : u"000")
        << modelo;
    EXPECT_EQ(Texto(*c, QStringLiteral("select versaoapp") + onde, {{"item", item}}), u"TaliscopePDV : 9.9");
    EXPECT_TRUE(
        Nulo(*c, QStringLiteral("select ibscbs_cst from produtovenda where sequencia = :cancelado"), {{"cancelado", cancelado}}));
  }
  // One item in the line, although the sale has two: the cancelled one is not counted.
  EXPECT_TRUE(linhas.last().startsWith(u"  AtualizaTributacaoRT: 1 itens | calculo "))
      << linhas.last().toStdString();
}

// An item without a classification code is cleared without the engine and keeps its codes as they are.
TEST_F(Pipeline, AnItemWithoutAClassificationIsClearedAndKeepsItsCodes)
{
  const int v = Venda();
  // The code is two blanks, and the 200 and the 9s are leftovers of an earlier calculation: the
  // values must go to 0 while the blanks and the CST remain.
  const int item = Item(v, 1, 1, 10, 10,
                        QStringLiteral("ibscbs_cclasstrib, ibscbs_cst, ibscbs_gibscbs_vbc, ibscbs_gibscbs_gcbs_vcbs"),
                        QStringLiteral("'  ', '200', 9, 9"));
  CPV::AtualizaTributacaoRT(v, false, 55);
  // concat_ws leaves out nulls together with their separator, so the full four parts also show
  // that the cleared values are zeros and not nulls.
  EXPECT_EQ(Texto(*c,
                  QStringLiteral("select concat_ws('|', ibscbs_cclasstrib, ibscbs_cst, ibscbs_gibscbs_vbc::float8, "
                                 "ibscbs_gibscbs_gcbs_vcbs::float8) from produtovenda where sequencia = :item"),
                  {{"item", item}}),
            u"  |200|0|0");
}

// A code the classification table lacks is no error: the engine still works the item out (no rule, no base),
// and its CST is emptied whatever it held.
TEST_F(Pipeline, ACodeMissingFromTheTableIsWorkedOutWithAnEmptyCst)
{
  const int v = Venda();
  // The old CST 200 and the base of 9 are there to be overwritten; empty columns would prove
  // nothing.
  const int item = Item(v, 1, 1, 100, 100, QStringLiteral("ibscbs_cclasstrib, ibscbs_cst, ibscbs_gibscbs_vbc"),
                        QStringLiteral("'777001', '200', 9"));
  CPV::AtualizaTributacaoRT(v, false, 55);
  // The coalesce separates an empty CST from a null one: the expected text has nothing between the
  // bars, where a null would read 'nulo'.
  EXPECT_EQ(Texto(*c,
                  QStringLiteral("select concat_ws('|', ibscbs_cclasstrib, coalesce(ibscbs_cst, 'nulo'), "
                                 "ibscbs_gibscbs_vbc::float8) from produtovenda where sequencia = :item"),
                  {{"item", item}}),
            u"777001||0");
}

// The ICMS, PIS and COFINS line is written once their statements have gone to the database, so that it
// times them: the lines before it are all there when they are sent, and it is not.
TEST_F(Pipeline, TheIcmsLineFollowsItsStatements)
{
  const int v = Venda(QStringLiteral("valortotalproduto"), QStringLiteral("10"));
  Item(v, 1, 1, 10, 10);
  // -1 means that the statement has not been seen yet; the monitor keeps the first count and
  // ignores later matches.
  qsizetype linhasAoEnviar = -1;
  // The monitor is handed each statement's text. At the first one naming aliquotaecf it notes how
  // many step lines exist, which places the statement among the lines without measuring time.
  bv::db::Connection::SetMonitor([&](const QString& t, bv::db::TTraceFlag) {
    if (linhasAoEnviar < 0 && t.contains(u"aliquotaecf")) linhasAoEnviar = linhas.size();
  });
  try {
    CV::RateiaValoresETotaliza(v, true, 65);
  } catch (...) {
    // The monitor is set for the class, not for one connection, and refers to locals of this test.
    // It has to be removed on the failing path as well, or later statements would call it with
    // those locals gone.
    bv::db::Connection::SetMonitor(nullptr);
    throw;
  }
  bv::db::Connection::SetMonitor(nullptr);
  // Three lines stand before the statement: the two reads and the apportionment. The ICMS line is
  // therefore the fourth, at index 3.
  ASSERT_EQ(linhasAoEnviar, 3) << linhas.join(u'\n').toStdString();
  ASSERT_GT(linhas.size(), 3);
  EXPECT_EQ(linhas[3], "  AtualizaTributacao (ICMS/PIS/COFINS)");
}

// A sale with nothing to share: its items' earlier shares, cancelled items' too, are cleared all the same.
TEST_F(Pipeline, ASaleWithNothingToShareClearsTheItemsEarlierShares)
{
  const int v = Venda(QStringLiteral("valortotalproduto"), QStringLiteral("10"));
  const QString colunas = QStringLiteral("desconto, acrescimo, valorfrete, valorseguro");
  // Shares left from an earlier settlement; the header has no adjustment, freight or insurance to
  // replace them with.
  Item(v, 1, 1, 10, 10, colunas, QStringLiteral("2, 1, 3, 4"));
  Item(v, 1, 1, 10, 10, colunas + QStringLiteral(", statusatualizado"), QStringLiteral("5, 6, 7, 8, true"));
  const auto s = CV::RateiaValoresETotaliza(v, true, 65);
  // The count takes in both items, as it does not filter on the cancelled mark. A column cleared
  // to null passes as well, because null <> 0 is not true in SQL.
  EXPECT_EQ(Numero(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :v and (desconto <> 0 or "
                                      "acrescimo <> 0 or valorfrete <> 0 or valorseguro <> 0)"),
                   {{"v", v}}),
            0);
  // Just the active item's 10: the old shares must not slip into the total either.
  EXPECT_DOUBLE_EQ(s->Valortotalnf, 10);
}

// A failure before the items are worked out (the reset statement) ends the recomputation without its line.
TEST_F(Pipeline, AFailureBeforeTheItemLoopWritesNoStepLine)
{
  const int v = Venda();
  Item(v, 1, 1, 10, 10);
  Executa(*c, QStringLiteral("alter table rt_cclasstrib rename to rt_cclasstrib_fora"));
  linhas.clear();
  // With true the run begins with the reset, which needs the renamed table, so it fails before an
  // item is worked out.
  EXPECT_ANY_THROW(CPV::AtualizaTributacaoRT(v, true, 65));
  Executa(*c, QStringLiteral("alter table rt_cclasstrib_fora rename to rt_cclasstrib"));
  for (const QString& l : linhas)
    EXPECT_FALSE(l.contains(u"AtualizaTributacaoRT")) << l.toStdString();
  // The same call with the table back now writes its line, so its absence above came from the
  // failure and not from the fixture.
  CPV::AtualizaTributacaoRT(v, true, 65);
  ASSERT_FALSE(linhas.isEmpty());
  EXPECT_TRUE(linhas.last().startsWith(u"  AtualizaTributacaoRT: 1 itens | calculo ")) << linhas.last().toStdString();
}

// An item whose code carries the regular taxation stores the regular code's CST, rates and values.
TEST_F(Pipeline, AnItemUnderTheRegularTaxationStoresItsCodesValues)
{
  // 550001 is marked as carrying the regular taxation, so an item under it is also worked out by
  // its second code; 000001 supplies that code's CST and rates.
  Executa(*c, QStringLiteral("insert into rt_cclasstrib (cclasstrib, cst, tipoaliquota, indtribregular) values "
                             "('550001', '550', '3 - Sem Alíquota', true)"));
  // The item's codes are taken trimmed: a regular code of blanks is none.
  const struct {
    // With the second code 000001, the base of 100 at 0.1% and 0.9% gives values equal to the
    // rates: 0.1 and 0.9. With blanks, the regular CST is empty, hence the two spaces after 550,
    // and its six numbers are 0.
    const char *codigos, *esperado;
  } casos[] = {{"'550001', '000001'", "550 000 0.1 0.1 0 0 0.9 0.9"}, {"'550001', '   '", "550  0 0 0 0 0 0"}};
  for (const auto& k : casos) {
    const int v = Venda();
    const int item = Item(v, 1, 1, 100, 100,
                          QStringLiteral("ibscbs_cclasstrib, ibscbs_gibscbs_gtribregular_cclasstribreg"),
                          QString::fromLatin1(k.codigos));
    CPV::AtualizaTributacaoRT(v, false, 55);
    // Joined with || on purpose: one null would make the whole text null, so the comparison also
    // shows that every part is filled.
    EXPECT_EQ(Texto(*c,
                    QStringLiteral("select ibscbs_cst || ' ' || ibscbs_gibscbs_gtribregular_cstreg || ' ' || "
                                   "ibscbs_gibscbs_gtribregular_paliqefetregibsuf::float8 || ' ' || "
                                   "ibscbs_gibscbs_gtribregular_vtribregibsuf::float8 || ' ' || "
                                   "ibscbs_gibscbs_gtribregular_paliqefetregibsmun::float8 || ' ' || "
                                   "ibscbs_gibscbs_gtribregular_vtribregibsmun::float8 || ' ' || "
                                   "ibscbs_gibscbs_gtribregular_paliqefetregcbs::float8 || ' ' || "
                                   "ibscbs_gibscbs_gtribregular_vtribregcbs::float8 from produtovenda where sequencia = :item"),
                    {{"item", item}}),
              QString::fromLatin1(k.esperado))
        << k.codigos;
  }
}

// A store refused on the second of three items passes the error on, still with the step line for the three
// items, and leaves every item as it was.
TEST_F(Pipeline, AFailedStoreStillWritesTheStepLineAndChangesNoItem)
{
  const int v = Venda();
  Item(v, 1, 1, 10, 10);
  const int segundo = Item(v, 1, 1, 20, 20);
  Item(v, 1, 1, 30, 30);
  // Taken before the trigger exists, as the state to which the refused store has to return.
  const QString antes = Retrato(v);
  // The trigger raises an error just for the second item, so the failure comes from the database
  // during the store, after all three items have been worked out.
  Executa(*c, QStringLiteral(
      "create function recusa_item() returns trigger language plpgsql as $$ begin if new.sequencia = %1 then "
      "raise exception 'item recusado'; end if; return new; end $$; "
      "create trigger recusa_item before update on produtovenda for each row execute function recusa_item()")
                  .arg(segundo));
  try {
    CPV::AtualizaTributacaoRT(v, false, 65);
    ADD_FAILURE() << "the refused store was not reported";
  } catch (const std::exception& e) {
    EXPECT_TRUE(bv::ExceptionMessage(e).contains(u"item recusado")) << bv::ExceptionMessage(e).toStdString();
  }
  ASSERT_FALSE(linhas.isEmpty());
  // The line is written although the store failed, and it counts the items worked out, not those
  // stored.
  EXPECT_TRUE(linhas.last().startsWith(u"  AtualizaTributacaoRT: 3 itens | calculo "))
      << linhas.last().toStdString();
  EXPECT_FALSE(c->InTransaction());
  // The first and third items were acceptable to the trigger; that they are unchanged too shows
  // the store is all or nothing.
  EXPECT_EQ(Retrato(v), antes);
}

// What the engine does not give is stored as zero whatever the item held: the three devolution values, the six
// government-purchase values and, without the regular taxation, its six values and an empty (not null) code;
// each rate lands in its own column.
TEST_F(Pipeline, TheConstantZerosAndTheRatesOfAnItemAreStoredInTheirOwnColumns)
{
  const int v = Venda();
  // A fixed issue date ties the sale to known rates, independent of the day the test runs.
  Executa(*c, QStringLiteral("update venda set dataemisao = '2026-03-02' where codvenda = :v"), {{"v", v}});
  const QStringList zeros{
      "ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib",        "ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib",
      "ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib",          "ibscbs_gibscbs_gtribcompragov_paliqibsuf",
      "ibscbs_gibscbs_gtribcompragov_vtribibsuf",       "ibscbs_gibscbs_gtribcompragov_paliqibsmun",
      "ibscbs_gibscbs_gtribcompragov_vtribibsmun",      "ibscbs_gibscbs_gtribcompragov_paliqcbs",
      "ibscbs_gibscbs_gtribcompragov_vtribcbs",         "ibscbs_gibscbs_gtribregular_paliqefetregibsuf",
      "ibscbs_gibscbs_gtribregular_vtribregibsuf",      "ibscbs_gibscbs_gtribregular_paliqefetregibsmun",
      "ibscbs_gibscbs_gtribregular_vtribregibsmun",     "ibscbs_gibscbs_gtribregular_paliqefetregcbs",
      "ibscbs_gibscbs_gtribregular_vtribregcbs"};
  QStringList noves;
  // One 9 for each column in zeros, so the two lists keep the same length when a column is added.
  for (qsizetype i = 0; i < zeros.size(); ++i)
    noves << QStringLiteral("9");
  // Each column starts at 9 and the regular CST at 'x'. A column the store forgot would keep that
  // value, where a zero at the start would hide it.
  const int item = Item(v, 1, 1, 100, 100,
                        QStringLiteral("ibscbs_cclasstrib, ibscbs_gibscbs_gtribregular_cstreg, ") + zeros.join(", "),
                        QStringLiteral("'000001', 'x', ") + noves.join(", "));
  CPV::AtualizaTributacaoRT(v, false, 55);
  const QString onde = QStringLiteral(" from produtovenda where sequencia = :item");
  for (const QString& coluna : zeros)
    EXPECT_DOUBLE_EQ(Numero(*c, "select " + coluna + "::float8" + onde, {{"item", item}}), 0) << coluna.toStdString();
  // QString() equals an empty text, and the coalesce turns a null into 'nulo', so this passes for
  // an empty code and fails for a null.
  EXPECT_EQ(Texto(*c, QStringLiteral("select coalesce(ibscbs_gibscbs_gtribregular_cstreg, 'nulo')") + onde,
                  {{"item", item}}),
            QString());
  // State, municipality and CBS have different rates, 0.1, 0 and 0.9, so a rate in a neighbour's
  // column shows.
  EXPECT_EQ(Texto(*c,
                  QStringLiteral("select ibscbs_gibscbs_gibsuf_pibsuf::float8 || ' ' || "
                                 "ibscbs_gibscbs_gibsmun_pibsmun::float8 || ' ' || ibscbs_gibscbs_gcbs_pcbs::float8") +
                      onde,
                  {{"item", item}}),
            u"0.1 0 0.9");
}

// The engine prices the item's value before its own adjustments, its freight and insurance, its own and
// its shared surcharges on top and its own and its shared discounts off: (100 + 2 - 1) + 7 + 11 + (3 + 1) -
// (5 + 2) = 116.
TEST_F(Pipeline, TheBaseTakesTheItemsValueWithItsOwnAndItsSharedAdjustments)
{
  const int v = Venda();
  Executa(*c, QStringLiteral("update venda set dataemisao = '2026-03-02' where codvenda = :v"), {{"v", v}});
  // The total of 100 is already net of the item's own discount of 2 and surcharge of 1. Putting
  // them back gives 101, and taking them again later cancels out, so the base comes to 100 + 3 - 5
  // + 7 + 11 = 116.
  const int item = Item(v, 1, 1, 100, 100,
                        QStringLiteral("ibscbs_cclasstrib, descontoitem, acrescimoitem, desconto, acrescimo, "
                                       "valorfrete, valorseguro"),
                        QStringLiteral("'000001', 2, 1, 5, 3, 7, 11"));
  CPV::AtualizaTributacaoRT(v, false, 55);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select ibscbs_gibscbs_vbc::float8 from produtovenda where sequencia = :i"),
                          {{"i", item}}),
                   116);
  // Run again, every rule from the cache: its step line whole, with this run's hits and database reads.
  auto& cache = motorfiscal::ObterCacheRT();
  // The cache's counters run on across runs and tests, so the second run is judged by the
  // difference from here.
  const int64_t acertos = cache.Acertos(), faltas = cache.Faltas();
  CPV::AtualizaTributacaoRT(v, false, 55);
  ASSERT_GT(cache.Acertos(), acertos);
  // No new miss means that every rule the second run needed was already in the cache.
  EXPECT_EQ(cache.Faltas(), faltas);
  ASSERT_FALSE(linhas.isEmpty());
  // The pattern is anchored at both ends to check the line whole. The two times vary and are
  // matched as digits; the hits are this run's difference, while the number of rules is the
  // cache's full count.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^  AtualizaTributacaoRT: 1 itens \\| calculo \\d+ ms, gravacao \\d+ ms "
                                                "\\| cache RT: %1 acertos, 0 consultas ao banco \\(cache tem %2 "
                                                "regras\\)$")
                                     .arg(cache.Acertos() - acertos)
                                     .arg(cache.TotalItens()))
                  .match(linhas.last())
                  .hasMatch())
      << linhas.last().toStdString();
}

// The engine's recipient is left at its defaults, of no state and no municipality: the rates a state or a city
// has in force reach no sale, not even one to a customer of that city.
TEST_F(Pipeline, TheRatesOfAStateOrACityReachNoSale)
{
  // This customer lives in city 3550308 of SP, exactly the place the two rate rows below are for.
  ClienteCompleto(5);
  // The state's row uses 5 and the city's row 7 throughout, so if either reached the sale, the
  // result would tell which one.
  Executa(*c, QStringLiteral("insert into rt_aliquota (dtinivig, uf, codmunicipio, pcbs, pibsuf, pibsmun) values "
                             "('2026-01-01', 'SP', '', 5, 5, 5), ('2026-01-01', 'SP', '3550308', 7, 7, 7)"));
  const int v = Venda(QStringLiteral("codcliente"), QStringLiteral("5"));
  Executa(*c, QStringLiteral("update venda set dataemisao = '2026-03-02' where codvenda = :v"), {{"v", v}});
  const int item = Item(v, 1, 1, 100, 100, QStringLiteral("ibscbs_cclasstrib"), QStringLiteral("'000001'"));
  CPV::AtualizaTributacaoRT(v, false, 55);
  // On a base of 100 each value equals its rate: 0.9, 0.1 and 0. A 5 or a 7 here would mean that
  // the customer's place was taken into account.
  EXPECT_EQ(Texto(*c,
                  QStringLiteral("select concat_ws(' ', ibscbs_gibscbs_gcbs_pcbs::float8, "
                                 "ibscbs_gibscbs_gibsuf_pibsuf::float8, ibscbs_gibscbs_gibsmun_pibsmun::float8, "
                                 "ibscbs_gibscbs_gcbs_vcbs::float8, ibscbs_gibscbs_gibsuf_vibsuf::float8, "
                                 "ibscbs_gibscbs_gibsmun_vibsmun::float8) from produtovenda where sequencia = :i"),
                  {{"i", item}}),
            u"0.9 0.1 0 0.9 0.1 0");
}

// Each value of the engine's result lands in its own column (every source a distinct value, so a swapped
// pair shows); the state and municipal IBS add up; the devolution and government-purchase values are 0
// whatever the item held; the regular taxation's code and values only where it applies.
TEST(TributacaoRTItem, EachValueOfTheResultLandsInItsOwnColumn)
{
  using P = TProdutoVenda;
  // The same table is checked with and without the regular taxation; r and the pointers into it
  // are made anew for each pass.
  for (bool regular : {true, false}) {
    SCOPED_TRACE(regular ? "regular taxation" : "no regular taxation");
    motorfiscal::TResultadoFiscal r;
    auto& uf = r.IBSUF;
    auto& mun = r.IBSMun;
    auto& cbs = r.CBS;
    auto& tr = r.TribRegular;
    auto& m = r.IBSCBSMono;
    const struct {
      // Pairs a property of the item with the address of the result value it must receive, so one
      // table both fills the result and checks the item.
      double P::*campo;
      Currency* origem; // null: the column is 0
      // Marks values that count only under the regular taxation: in the second pass they are
      // filled in the result all the same, and must still arrive as 0.
      bool soRegular = false;
    } casos[] = {
        {&P::Ibscbs_gibscbs_vbc, &uf.VBC},
        {&P::Ibscbs_gibscbs_gibsuf_pibsuf, &uf.PAliq},
        {&P::Ibscbs_gibscbs_gibsuf_gdif_pdif, &uf.PDif},
        {&P::Ibscbs_gibscbs_gibsuf_gdif_vdif, &uf.VDif},
        {&P::Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib, nullptr},
        {&P::Ibscbs_gibscbs_gibsuf_gred_predaliq, &uf.PRedAliq},
        {&P::Ibscbs_gibscbs_gibsuf_gred_paliqefet, &uf.PAliqEfet},
        {&P::Ibscbs_gibscbs_gibsuf_vibsuf, &uf.VTrib},
        {&P::Ibscbs_gibscbs_gibsmun_pibsmun, &mun.PAliq},
        {&P::Ibscbs_gibscbs_gibsmun_gdif_pdif, &mun.PDif},
        {&P::Ibscbs_gibscbs_gibsmun_gdif_vdif, &mun.VDif},
        {&P::Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib, nullptr},
        {&P::Ibscbs_gibscbs_gibsmun_gred_predaliq, &mun.PRedAliq},
        {&P::Ibscbs_gibscbs_gibsmun_gred_paliqefet, &mun.PAliqEfet},
        {&P::Ibscbs_gibscbs_gibsmun_vibsmun, &mun.VTrib},
        {&P::Ibscbs_gibscbs_gcbs_pcbs, &cbs.PAliq},
        {&P::Ibscbs_gibscbs_gcbs_gdif_pdif, &cbs.PDif},
        {&P::Ibscbs_gibscbs_gcbs_gdif_vdif, &cbs.VDif},
        {&P::Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib, nullptr},
        {&P::Ibscbs_gibscbs_gcbs_gred_predaliq, &cbs.PRedAliq},
        {&P::Ibscbs_gibscbs_gcbs_gred_paliqefet, &cbs.PAliqEfet},
        {&P::Ibscbs_gibscbs_gcbs_vcbs, &cbs.VTrib},
        {&P::Ibscbs_gibscbs_gtribregular_paliqefetregibsuf, &tr.PAliqEfetRegIBSUF, true},
        {&P::Ibscbs_gibscbs_gtribregular_vtribregibsuf, &tr.VTribRegIBSUF, true},
        {&P::Ibscbs_gibscbs_gtribregular_paliqefetregibsmun, &tr.PAliqEfetRegIBSMun, true},
        {&P::Ibscbs_gibscbs_gtribregular_vtribregibsmun, &tr.VTribRegIBSMun, true},
        {&P::Ibscbs_gibscbs_gtribregular_paliqefetregcbs, &tr.PAliqEfetRegCBS, true},
        {&P::Ibscbs_gibscbs_gtribregular_vtribregcbs, &tr.VTribRegCBS, true},
        {&P::Ibscbs_gibscbs_gtribcompragov_paliqibsuf, nullptr},
        {&P::Ibscbs_gibscbs_gtribcompragov_vtribibsuf, nullptr},
        {&P::Ibscbs_gibscbs_gtribcompragov_paliqibsmun, nullptr},
        {&P::Ibscbs_gibscbs_gtribcompragov_vtribibsmun, nullptr},
        {&P::Ibscbs_gibscbs_gtribcompragov_paliqcbs, nullptr},
        {&P::Ibscbs_gibscbs_gtribcompragov_vtribcbs, nullptr},
        {&P::Ibscbs_gibscbsmono_gmonopadrao_qbcmono, &m.Padrao.QBCMono},
        {&P::Ibscbs_gibscbsmono_gmonopadrao_adremibs, &m.Padrao.AdRemIBS},
        {&P::Ibscbs_gibscbsmono_gmonopadrao_adremcbs, &m.Padrao.AdRemCBS},
        {&P::Ibscbs_gibscbsmono_gmonopadrao_vibsmono, &m.Padrao.VIBSMono},
        {&P::Ibscbs_gibscbsmono_gmonopadrao_vcbsmono, &m.Padrao.VCBSMono},
        {&P::Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten, &m.Reten.QBCMono},
        {&P::Ibscbs_gibscbsmono_gmonoreten_adremibsreten, &m.Reten.AdRemIBS},
        {&P::Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten, &m.Reten.VIBSMono},
        {&P::Ibscbs_gibscbsmono_gmonoreten_adremcbsreten, &m.Reten.AdRemCBS},
        {&P::Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten, &m.Reten.VCBSMono},
        {&P::Ibscbs_gibscbsmono_gmonoret_qbcmonoret, &m.Ret.QBCMono},
        {&P::Ibscbs_gibscbsmono_gmonoret_adremibsret, &m.Ret.AdRemIBS},
        {&P::Ibscbs_gibscbsmono_gmonoret_vibsmonoret, &m.Ret.VIBSMono},
        {&P::Ibscbs_gibscbsmono_gmonoret_adremcbsret, &m.Ret.AdRemCBS},
        {&P::Ibscbs_gibscbsmono_gmonoret_vcbsmonoret, &m.Ret.VCBSMono},
        {&P::Ibscbs_gibscbsmono_gmonodif_pdifibs, &m.Dif.PDifIBS},
        {&P::Ibscbs_gibscbsmono_gmonodif_vibsmonodif, &m.Dif.VIBSMonoDif},
        {&P::Ibscbs_gibscbsmono_gmonodif_pdifcbs, &m.Dif.PDifCBS},
        {&P::Ibscbs_gibscbsmono_gmonodif_vcbsmonodif, &m.Dif.VCBSMonoDif},
        {&P::Ibscbs_gibscbsmono_vtotibsmonoitem, &m.VTotIBSMonoItem},
        {&P::Ibscbs_gibscbsmono_vtotcbsmonoitem, &m.VTotCBSMonoItem},
    };
    // Distinct values of four decimals: 1.0001, 2.0002, ... The municipal base is none of the item's.
    int n = 0;
    for (const auto& c : casos)
      if (c.origem) {
        ++n;
        *c.origem = Currency::FromRaw(int64_t(n) * 10001);
      }
    // The item has a single base, taken from the state's IBS. This municipal base of 99.9999
    // differs from every other value, so it would show if it were used.
    mun.VBC = Currency::FromRaw(999999);
    tr.Aplicavel = regular;
    tr.CstReg = QStringLiteral("550");
    P item;
    // 77 is none of the expected values, so a column that the filling leaves out fails, the zero
    // columns included.
    for (const auto& c : casos) item.*c.campo = 77; // what the item held before
    item.Ibscbs_gibscbs_vibs = 77;
    item.Ibscbs_gibscbs_gtribregular_cstreg = QStringLiteral("x");
    CPV::PreencheTributacaoRTItem(item, r);
    for (const auto& c : casos) {
      // Raw holds the amount times 10,000, so dividing by 10000.0 gives the value the property
      // should have: 10001 becomes 1.0001.
      const double esperado = !c.origem || (c.soRegular && !regular) ? 0 : double(c.origem->Raw()) / 10000.0;
      EXPECT_DOUBLE_EQ(item.*c.campo, esperado) << int(&c - casos);
    }
    // The two amounts are added as whole numbers before the division, which avoids a rounding
    // difference: 70007 + 130013 is 200020, or 20.002.
    EXPECT_DOUBLE_EQ(item.Ibscbs_gibscbs_vibs, double(uf.VTrib.Raw() + mun.VTrib.Raw()) / 10000.0);
    // Checked before Value() is read: the code must be set even when it is empty.
    ASSERT_TRUE(item.Ibscbs_gibscbs_gtribregular_cstreg.HasValue());
    EXPECT_EQ(item.Ibscbs_gibscbs_gtribregular_cstreg.Value(), regular ? u"550" : u"");
  }
}

// The reset before the recomputation clears the competence adjustment's CBS but leaves its IBS, which the
// engine does not fill either: an item with a rule keeps it, one without a rule is cleared whole. Neither
// the reset nor the clearing touches the withheld and retained monophase CBS rates of an item without a rule.
TEST_F(Pipeline, TheResetLeavesTheCompetenceAdjustmentsIbs)
{
  const int v = Venda();
  const QString colunas = QStringLiteral("ibscbs_gajustecompet_vibs, ibscbs_gajustecompet_vcbs, "
                                         "ibscbs_gibscbsmono_gmonoreten_adremcbsreten, "
                                         "ibscbs_gibscbsmono_gmonoret_adremcbsret");
  // Both items start with the same four values, 3 to 6, and differ in the product: 1 has a rule, 3
  // has none. Whatever differs afterwards comes from the rule.
  const int comRegra = Item(v, 1, 1, 10, 10, colunas, QStringLiteral("3, 4, 5, 6"));
  const int semRegra = Item(v, 3, 1, 10, 10, colunas, QStringLiteral("3, 4, 5, 6"));
  CPV::AtualizaTributacaoRT(v, true, 65);
  // The coalesce shows a null CST as '-', so the blank at the end of the second result below means
  // an empty CST, not a missing one.
  const QString sql =
      QStringLiteral("select ibscbs_gajustecompet_vibs::float8 || ' ' || ibscbs_gajustecompet_vcbs::float8 || ' ' || "
                     "coalesce(ibscbs_cst, '-') from produtovenda where sequencia = :item");
  // The item with a rule keeps the IBS of 3, loses the CBS of 4 and gets CST 000 from its
  // product's code.
  EXPECT_EQ(Texto(*c, sql, {{"item", comRegra}}), u"3 0 000");
  EXPECT_EQ(Texto(*c, sql, {{"item", semRegra}}), u"0 0 ");
  // The starting 5 and 6 must come back untouched for the item without a rule.
  EXPECT_EQ(Texto(*c,
                  QStringLiteral("select ibscbs_gibscbsmono_gmonoreten_adremcbsreten::float8 || ' ' || "
                                 "ibscbs_gibscbsmono_gmonoret_adremcbsret::float8 from produtovenda where sequencia = "
                                 ":item"),
                  {{"item", semRegra}}),
            u"5 6");
}

// The reset clears the groups the engine leaves alone (credit transfer, competence adjustment but its IBS,
// credit reversal, presumed credits) and their dates, and empties the regular taxation's codes; the donation
// flag, the presumed-credit code and the Manaus credit type stay.
TEST_F(Pipeline, TheResetClearsTheGroupsTheEngineLeavesAlone)
{
  const int v = Venda();
  // The columns that must end at 0. The adjustment's IBS is left out and given its own 3 below,
  // since it has to survive.
  const QStringList grupos{"ibscbs_gtransfcred_vibs",
                           "ibscbs_gtransfcred_vcbs",
                           "ibscbs_gajustecompet_vcbs",
                           "ibscbs_gestornocred_vibsestcred",
                           "ibscbs_gestornocred_vcbsestcred",
                           "ibscbs_gcredpresoper_vbccredpres",
                           "ibscbs_gcredpresoper_gibscredpres_pcredpres",
                           "ibscbs_gcredpresoper_gibscredpres_vcredpres",
                           "ibscbs_gcredpresoper_gibscredpres_vcredprescondsus",
                           "ibscbs_gcredpresoper_gcbscredpres_pcredpres",
                           "ibscbs_gcredpresoper_gcbscredpres_vcredpres",
                           "ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus",
                           "ibscbs_gcredpresibszfm_vcredpresibszfm"};
  QStringList noves;
  for (qsizetype i = 0; i < grupos.size(); ++i)
    noves << QStringLiteral("9");
  // The values after the nines are for the columns checked by name: IBS 3, two dates, the regular
  // code 'x' to be emptied, and 1, 2 and 3, distinct so that a mix-up among the kept columns
  // shows.
  const int item = Item(v, 1, 1, 10, 10,
                        grupos.join(", ") + QStringLiteral(", ibscbs_gajustecompet_vibs, "
                                                           "ibscbs_gajustecompet_competapur, "
                                                           "ibscbs_gcredpresibszfm_competapur, "
                                                           "ibscbs_gibscbs_gtribregular_cclasstribreg, ibscbs_inddoacao, "
                                                           "ibscbs_gcredpresoper_ccredpres, "
                                                           "ibscbs_gcredpresibszfm_tpcredpresibszfm"),
                        noves.join(", ") + QStringLiteral(", 3, '2026-01-01', '2026-01-01', 'x', 1, 2, 3"));
  CPV::AtualizaTributacaoRT(v, true, 65);
  const QString onde = QStringLiteral(" from produtovenda where sequencia = :item");
  for (const QString& coluna : grupos)
    EXPECT_DOUBLE_EQ(Numero(*c, "select " + coluna + "::float8" + onde, {{"item", item}}), 0) << coluna.toStdString();
  // In order: the IBS kept, both dates null, the regular code emptied but not null, then 1, 2 and
  // 3 kept, and the CST worked out anew. The coalesces matter because concat_ws would silently
  // skip a null and shift the parts.
  EXPECT_EQ(Texto(*c,
                  QStringLiteral("select concat_ws('|', ibscbs_gajustecompet_vibs::float8, "
                                 "coalesce(ibscbs_gajustecompet_competapur::text, 'nulo'), "
                                 "coalesce(ibscbs_gcredpresibszfm_competapur::text, 'nulo'), "
                                 "coalesce(ibscbs_gibscbs_gtribregular_cclasstribreg, 'nulo'), ibscbs_inddoacao, "
                                 "ibscbs_gcredpresoper_ccredpres, ibscbs_gcredpresibszfm_tpcredpresibszfm, ibscbs_cst)") +
                      onde,
                  {{"item", item}}),
            u"3|nulo|nulo||1|2|3|000");
}

// Each value of the engine's result reaches its own property of the item, divided by 10,000 and nothing else;
// IBS is the state's and the municipality's added.
TEST(PreencheRT, EachResultValueReachesItsOwnProperty)
{
  using R = motorfiscal::TResultadoFiscal;
  using P = TProdutoVenda;
  const struct {
    const char* nome;
    // A function and not a pointer to member, because a C++ member pointer cannot name a field
    // inside a nested member such as IBSCBSMono.Padrao. The macro below writes one lambda per row,
    // and also the name shown on failure.
    Currency& (*campo)(R&);
    double P::*prop;
  } casos[] = {
#define BV_RT(g, f, prop) {#g "." #f, [](R& r) -> Currency& { return r.g.f; }, &P::prop}
      BV_RT(IBSUF, VBC, Ibscbs_gibscbs_vbc),
      BV_RT(IBSUF, PAliq, Ibscbs_gibscbs_gibsuf_pibsuf),
      BV_RT(IBSUF, PDif, Ibscbs_gibscbs_gibsuf_gdif_pdif),
      BV_RT(IBSUF, VDif, Ibscbs_gibscbs_gibsuf_gdif_vdif),
      BV_RT(IBSUF, PRedAliq, Ibscbs_gibscbs_gibsuf_gred_predaliq),
      BV_RT(IBSUF, PAliqEfet, Ibscbs_gibscbs_gibsuf_gred_paliqefet),
      BV_RT(IBSUF, VTrib, Ibscbs_gibscbs_gibsuf_vibsuf),
      BV_RT(IBSMun, PAliq, Ibscbs_gibscbs_gibsmun_pibsmun),
      BV_RT(IBSMun, PDif, Ibscbs_gibscbs_gibsmun_gdif_pdif),
      BV_RT(IBSMun, VDif, Ibscbs_gibscbs_gibsmun_gdif_vdif),
      BV_RT(IBSMun, PRedAliq, Ibscbs_gibscbs_gibsmun_gred_predaliq),
      BV_RT(IBSMun, PAliqEfet, Ibscbs_gibscbs_gibsmun_gred_paliqefet),
      BV_RT(IBSMun, VTrib, Ibscbs_gibscbs_gibsmun_vibsmun),
      BV_RT(CBS, PAliq, Ibscbs_gibscbs_gcbs_pcbs),
      BV_RT(CBS, PDif, Ibscbs_gibscbs_gcbs_gdif_pdif),
      BV_RT(CBS, VDif, Ibscbs_gibscbs_gcbs_gdif_vdif),
      BV_RT(CBS, PRedAliq, Ibscbs_gibscbs_gcbs_gred_predaliq),
      BV_RT(CBS, PAliqEfet, Ibscbs_gibscbs_gcbs_gred_paliqefet),
      BV_RT(CBS, VTrib, Ibscbs_gibscbs_gcbs_vcbs),
      BV_RT(TribRegular, PAliqEfetRegIBSUF, Ibscbs_gibscbs_gtribregular_paliqefetregibsuf),
      BV_RT(TribRegular, VTribRegIBSUF, Ibscbs_gibscbs_gtribregular_vtribregibsuf),
      BV_RT(TribRegular, PAliqEfetRegIBSMun, Ibscbs_gibscbs_gtribregular_paliqefetregibsmun),
      BV_RT(TribRegular, VTribRegIBSMun, Ibscbs_gibscbs_gtribregular_vtribregibsmun),
      BV_RT(TribRegular, PAliqEfetRegCBS, Ibscbs_gibscbs_gtribregular_paliqefetregcbs),
      BV_RT(TribRegular, VTribRegCBS, Ibscbs_gibscbs_gtribregular_vtribregcbs),
      BV_RT(IBSCBSMono.Padrao, QBCMono, Ibscbs_gibscbsmono_gmonopadrao_qbcmono),
      BV_RT(IBSCBSMono.Padrao, AdRemIBS, Ibscbs_gibscbsmono_gmonopadrao_adremibs),
      BV_RT(IBSCBSMono.Padrao, AdRemCBS, Ibscbs_gibscbsmono_gmonopadrao_adremcbs),
      BV_RT(IBSCBSMono.Padrao, VIBSMono, Ibscbs_gibscbsmono_gmonopadrao_vibsmono),
      BV_RT(IBSCBSMono.Padrao, VCBSMono, Ibscbs_gibscbsmono_gmonopadrao_vcbsmono),
      BV_RT(IBSCBSMono.Reten, QBCMono, Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten),
      BV_RT(IBSCBSMono.Reten, AdRemIBS, Ibscbs_gibscbsmono_gmonoreten_adremibsreten),
      BV_RT(IBSCBSMono.Reten, VIBSMono, Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten),
      BV_RT(IBSCBSMono.Reten, AdRemCBS, Ibscbs_gibscbsmono_gmonoreten_adremcbsreten),
      BV_RT(IBSCBSMono.Reten, VCBSMono, Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten),
      BV_RT(IBSCBSMono.Ret, QBCMono, Ibscbs_gibscbsmono_gmonoret_qbcmonoret),
      BV_RT(IBSCBSMono.Ret, AdRemIBS, Ibscbs_gibscbsmono_gmonoret_adremibsret),
      BV_RT(IBSCBSMono.Ret, VIBSMono, Ibscbs_gibscbsmono_gmonoret_vibsmonoret),
      BV_RT(IBSCBSMono.Ret, AdRemCBS, Ibscbs_gibscbsmono_gmonoret_adremcbsret),
      BV_RT(IBSCBSMono.Ret, VCBSMono, Ibscbs_gibscbsmono_gmonoret_vcbsmonoret),
      BV_RT(IBSCBSMono.Dif, PDifIBS, Ibscbs_gibscbsmono_gmonodif_pdifibs),
      BV_RT(IBSCBSMono.Dif, VIBSMonoDif, Ibscbs_gibscbsmono_gmonodif_vibsmonodif),
      BV_RT(IBSCBSMono.Dif, PDifCBS, Ibscbs_gibscbsmono_gmonodif_pdifcbs),
      BV_RT(IBSCBSMono.Dif, VCBSMonoDif, Ibscbs_gibscbsmono_gmonodif_vcbsmonodif),
      BV_RT(IBSCBSMono, VTotIBSMonoItem, Ibscbs_gibscbsmono_vtotibsmonoitem),
      BV_RT(IBSCBSMono, VTotCBSMonoItem, Ibscbs_gibscbsmono_vtotcbsmonoitem),
#undef BV_RT
  };
  R r;
  // Without this the six regular-taxation values would be stored as 0, and their rows in the table
  // would fail.
  r.TribRegular.Aplicavel = true;
  r.TribRegular.CstReg = QStringLiteral("000");
  int64_t raw = 0;
  // Row n receives n times 10001, that is 1.0001, 2.0002 and so on, so no two sources are equal
  // and a swapped pair cannot go unnoticed.
  for (const auto& k : casos)
    k.campo(r) = Currency::FromRaw(raw += 10001);
  P item;
  CPV::PreencheTributacaoRTItem(item, r);
  // The second loop counts again from zero in the same order, so each row expects the very number
  // it was given above.
  raw = 0;
  for (const auto& k : casos) {
    raw += 10001;
    // Compared exactly, without a tolerance: the property must be the raw amount divided by 10,000
    // once, with no further rounding on the way.
    EXPECT_EQ(item.*k.prop, double(raw) / 10000) << k.nome;
  }
  // The factors 7 and 13 are the table positions of the state's and the municipality's VTrib rows;
  // putting a row in before either of them means changing them here. Together they give 20.002.
  EXPECT_EQ(item.Ibscbs_gibscbs_vibs, double(10001 * 7 + 10001 * 13) / 10000);
  EXPECT_EQ(item.Ibscbs_gibscbs_gtribregular_cstreg.GetValueOrDefault(), u"000");
}

} // namespace

} // namespace test_pipeline
