// The contingency copy of a sale on PostgreSQL with the till records: items, payments, financial rows,
// cash movements and the till's sale in progress move to the copy, all or nothing.
#include "BancoVenda.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace test_contingencia {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Numero;
using bvtest::Texto;
using bvtest::Nulo;

using CV = TController_Venda;

class Contingencia : public BancoVenda {
protected:
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    Produto(1, QStringLiteral("quantidade = 100"));
    Produto(2, QStringLiteral("quantidade = 100"));
    Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Prazo')"));
    Executa(*c, QStringLiteral("insert into caixa (codcaixa, codmodeloserie, numerocaixa, codvenda) values (1, 1, '001', '')"));
    venda = Venda(QStringLiteral("cnfe, dashboard_uuid, valortotalproduto, valortotalnf"),
                  QStringLiteral("123, 'aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee', 10, 10"));
    ativo = Item(venda, 1, 2, 5, 10);
    TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, ativo);
    Item(venda, 2, 1, 3, 3, QStringLiteral("statusatualizado"), QStringLiteral("true"));
    prazo = Pagamento(false);
    cancelado = Pagamento(true);
    for (int parcela = 1; parcela <= 3; ++parcela)
      Executa(*c, QStringLiteral("insert into contasareceber (codvenda, codpgtomovimentoecf, parcela, valor) values (:venda, :prazo, :parcela, 3.33)"), {{"venda", venda}, {"prazo", prazo}, {"parcela", parcela}});
    Executa(*c, QStringLiteral("insert into livrocaixa (codvenda, codpgtomovimentoecf, valor) values (:venda, :cancelado, 1)"), {{"venda", venda}, {"cancelado", cancelado}});
    Executa(*c, QStringLiteral("insert into operadordecaixa (codvenda, tipo, valoroperacao) values (:venda, 'Troco Solidário', 0.5)"), {{"venda", venda}});
  }
  int Pagamento(bool cancelada)
  {
    TPgtoVenda p;
    p.Codvenda = venda;
    p.Codformapagamento = 1;
    p.Valorpago = 10;
    p.Prazo = true;
    p.Cancelado = cancelada;
    TController_PgtoVenda::Salvar(p);
    return p.Codpgtomovimentoecf;
  }
  double Saldo(int produto)
  {
    return Numero(*c, QStringLiteral("select quantidade from produto where codproduto = :produto"), {{"produto", produto}});
  }
  // What the source owns: its items, payment lines, receivables, cash-book rows and movements.
  QString Fonte()
  {
    QStringList r;
    for (const char* t : {"produtovenda", "pgtomovimentoecf", "contasareceber", "livrocaixa", "operadordecaixa"})
      r << QString::number(Scalar(
          *c, QStringLiteral("select count(*) from %1 where codvenda = :venda").arg(QString::fromLatin1(t)),
          {{"venda", venda}}));
    return r.join(u' ');
  }
  int venda = 0, ativo = 0, prazo = 0, cancelado = 0;
};

TEST_F(Contingencia, TheCopyTakesOverItemsPaymentsFinancialRowsMovementsAndTheTill)
{
  const int proximo = int(Scalar(*c, QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")));
  Executa(*c, QStringLiteral("update pgtomovimentoecf set troco = 1.5, nsu = '000123', tef = true, cartaopos = true, "
                             "pixpsp = true, codrespostatef = 77 where codpgtomovimentoecf = :prazo"),
          {{"prazo", prazo}});
  // A second line, typed after the first: the copy keeps them in that order.
  const int vista = Pagamento(false);
  Executa(*c, QStringLiteral("update pgtomovimentoecf set valorpago = 4, prazo = false where codpgtomovimentoecf = :vista"),
          {{"vista", vista}});
  // What an item and a payment line carry over to the copy.
  const auto itens = [&](int v) {
    return Texto(*c, QStringLiteral("select string_agg(concat_ws(' ', codprodutovenda, codproduto, quantidade, valorunitario, "
                                    "valortotal, desconto, acrescimo, cst, aliquotaicms, valoricms, valorpis, statusatualizado, imei, "
                                    "sequenciaapp), '|' order by sequencia) from produtovenda where codvenda = :v"),
                 {{"v", v}});
  };
  const auto linhas = [&](int v) {
    return Texto(*c, QStringLiteral("select string_agg(concat_ws(' ', codformapagamento, valorpago, troco, prazo, nsu, tef, cartaopos, pixpsp, "
                                    "codrespostatef), '|' order by codpgtomovimentoecf) "
                                    "from pgtomovimentoecf where codvenda = :v and codpgtomovimentoecf <> :cancelado"),
                 {{"v", v}, {"cancelado", cancelado}});
  };
  // The device fields, discounts and taxes of an item come with it.
  Executa(*c, QStringLiteral("update produtovenda set imei = '359881234567890', sequenciaapp = sequencia + 40, "
                             "desconto = 0.25, acrescimo = 0.1, cst = '020', aliquotaicms = 18, valoricms = 1.8, "
                             "valorpis = 0.17 where codvenda = :v"),
          {{"v", venda}});
  // The rest of the sale's row comes over as it stands.
  Executa(*c, QStringLiteral("update venda set nome = 'Consumidor Final', cnpjcpf = '12345678909', situacao = 'Aberta', "
                             "dfe_status = 'pendente', horasaida = '10:11:12', valorfrete = 1.25, "
                             "descontoacrescimoproduto = -1.25, codvendedor = 3, codoperador = 4, ecf = '007', "
                             "versaoapp = 'anterior', codcaixa = 2 where codvenda = :v"),
          {{"v", venda}});
  // The sale's own till takes the copy, not another one.
  Executa(*c, QStringLiteral("insert into caixa (codcaixa, codmodeloserie, numerocaixa, codvenda) values (2, 1, '002', '')"));
  // The source as the till stores it (its columns through the records, as the copy's are).
  CV::SalvaVenda(*CV::GetVenda(venda));
  const auto itensLidos = TController_ProdutoVenda::GetProdutos(venda, true);
  for (const auto& i : *itensLidos)
    TController_ProdutoVenda::Salvar(*i);
  const auto pagamentosLidos = TController_PgtoVenda::GetPagamentos(venda, true);
  for (const auto& p : *pagamentosLidos)
    TController_PgtoVenda::Salvar(*p);
  // The cancelled item first in the sequence (and item 1) though stored after the other: the copy follows the
  // sequence, so its items keep their numbers.
  Executa(*c, QStringLiteral("update produtovenda set sequencia = case when statusatualizado then -sequencia else "
                             "sequencia end, codprodutovenda = case when statusatualizado then 1 else 2 end "
                             "where codvenda = :v"),
          {{"v", venda}});
  const auto linhaVenda = [&](int v) {
    return Texto(*c, QStringLiteral("select (to_jsonb(venda) - array['codvenda', 'cnfe', 'numeronf', "
                                    "'codvendaorigemcontigencia', 'vendaemcontigencia', "
                                    "'datahoraentradacontigencia'])::text from venda where codvenda = :v"),
                 {{"v", v}});
  };
  const QString vendaFonte = linhaVenda(venda);
  // Every column of an item and of a payment line but its key, its sale and what the stock-out writes.
  const auto itensInteiros = [&](int v) {
    return Texto(*c, QStringLiteral("select string_agg((to_jsonb(pv) - array['sequencia', 'codvenda', "
                                    "'baixouestoque', 'voltouestoque', 'codbaixar', 'codbaixarnoestoque', "
                                    "'quantidadeproduto', 'quantidadebaixar', 'codproducao', 'tipoproduto', "
                                    "'quantidadebaixada'])::text, '|' order by sequencia) from produtovenda pv "
                                    "where codvenda = :v"),
                 {{"v", v}});
  };
  const auto linhasInteiras = [&](int v) {
    return Texto(*c, QStringLiteral("select string_agg((to_jsonb(p) - array['codpgtomovimentoecf', 'codvenda', "
                                    "'cancelado'])::text, '|' order by codpgtomovimentoecf) from pgtomovimentoecf p where codvenda = :v and "
                                    "codpgtomovimentoecf <> :cancelado"),
                 {{"v", v}, {"cancelado", cancelado}});
  };
  const QString itensInteirosFonte = itensInteiros(venda), linhasInteirasFonte = linhasInteiras(venda);
  const QString itensFonte = itens(venda), linhaFonte = linhas(venda);
  EXPECT_TRUE(itensFonte.contains(u"359881234567890")) << itensFonte.toStdString();
  const double antesDaCopia = bv::Now().Val;
  const int copia = CV::DuplicaVendaContingencia(venda);
  const double depoisDaCopia = bv::Now().Val;
  ASSERT_GT(copia, venda);
  EXPECT_EQ(linhaVenda(copia), vendaFonte);
  EXPECT_EQ(itensInteiros(copia), itensInteirosFonte);
  EXPECT_EQ(linhasInteiras(copia), linhasInteirasFonte);
  EXPECT_EQ(itens(copia), itensFonte);
  EXPECT_EQ(linhas(copia), linhaFonte);
  EXPECT_TRUE(linhaFonte.contains(u" 77|")) << linhaFonte.toStdString();
  const auto v = CV::GetVenda(copia);
  EXPECT_EQ(v->Numeronf, proximo);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = 1")), proximo + 1)
      << "the copy's number is taken from the series: no later sale draws it again";
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select cnfe from venda where codvenda = :copia"), {{"copia", copia}}));
  EXPECT_EQ(v->CodVendaOrigemContigencia, venda);
  EXPECT_TRUE(v->VendaEmContigencia);
  // The moment of the copy, to the second as stored.
  const double segundo = 1.0 / 86400;
  EXPECT_GE(v->DataHoraEntradaContigencia.Val, antesDaCopia - segundo);
  EXPECT_LE(v->DataHoraEntradaContigencia.Val, depoisDaCopia + segundo);
  EXPECT_EQ(v->Dashboard_uuid, u"aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
  EXPECT_DOUBLE_EQ(v->Valortotalnf, 10);

  // Both items, the cancelled one still cancelled; only the active one took stock again, and the source gave
  // its stock back: the stock is out once.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :copia"), {{"copia", copia}}), 2);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :copia and statusatualizado"), {{"copia", copia}}), 1);
  EXPECT_DOUBLE_EQ(Saldo(1), 98);
  EXPECT_DOUBLE_EQ(Saldo(2), 100);
  EXPECT_EQ(Texto(*c, QStringLiteral("select voltouestoque::text from produtovenda where sequencia = :ativo"), {{"ativo", ativo}}), u"true");
  // The cancelled copy tells it went out and came back, as the active one that it went out.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(concat_ws('/', baixouestoque, coalesce(voltouestoque, false), "
                                     "quantidadebaixada), ' ' order by sequencia) from produtovenda where codvenda = :copia"),
                  {{"copia", copia}}),
            u"t/t/1 t/f/2");

  // The payments not cancelled are copied, the first with its instalments; the cancelled one stays with its row.
  const auto pagamentos = TController_PgtoVenda::GetPagamentos(copia, true);
  ASSERT_EQ(pagamentos->Count(), 2);
  const int novo = (*pagamentos)[0].Codpgtomovimentoecf;
  EXPECT_NE(novo, prazo);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from contasareceber where codvenda = :copia and codpgtomovimentoecf = :novo"), {{"copia", copia}, {"novo", novo}}), 3);
  EXPECT_EQ(Fonte(), u"2 3 0 1 0");
  EXPECT_EQ(Texto(*c, QStringLiteral("select cancelado::text from pgtomovimentoecf where codpgtomovimentoecf = :prazo"), {{"prazo", prazo}}),
            u"true")
      << "the source's line was given to the copy";
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from operadordecaixa where codvenda = :copia"), {{"copia", copia}}), 1);
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codcaixa || ':' || codvenda, ' ' order by codcaixa) from caixa")),
            QStringLiteral("1: 2:%1").arg(copia));
}

TEST_F(Contingencia, ACopyThatFailsHalfWayLeavesTheSourceAsItWas)
{
  const QString antes = Fonte();
  const qint64 vendas = Scalar(*c, QStringLiteral("select count(*) from venda"));
  const qint64 numero = Scalar(*c, QStringLiteral("select numeroinicionf from modeloserie"));
  bv::venda::ganchos::TransferirOperadorDeCaixa = [](int32_t, int32_t, bv::db::Connection*) {
    throw bv::Exception(QStringLiteral("falha forçada"));
  };
  EXPECT_THROW(CV::DuplicaVendaContingencia(venda), bv::Exception);
  EXPECT_EQ(Fonte(), antes);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), vendas);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda")), 2);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select numeroinicionf from modeloserie")), numero);
  EXPECT_DOUBLE_EQ(Saldo(1), 98);
  EXPECT_EQ(Texto(*c, QStringLiteral("select codvenda from caixa where codcaixa = 1")), u"");
}

// A sale is copied once: asked again, the copy made before is returned and nothing more is copied or
// moved. Of two copies an earlier version made, the one whose document was issued carries the sale, else
// the first made.
TEST_F(Contingencia, ASaleIsCopiedOnceAndItsIssuedCopyCarriesIt)
{
  const int copia = CV::DuplicaVendaContingencia(venda);
  const qint64 vendas = Scalar(*c, QStringLiteral("select count(*) from venda"));
  const qint64 numero = Scalar(*c, QStringLiteral("select numeroinicionf from modeloserie"));
  const QString fonte = Fonte();
  EXPECT_EQ(CV::DuplicaVendaContingencia(venda), copia);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), vendas);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select numeroinicionf from modeloserie")), numero);
  EXPECT_EQ(Fonte(), fonte);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pgtomovimentoecf where codvenda = :copia and not cancelado"),
                   {{"copia", copia}}),
            1);
  EXPECT_DOUBLE_EQ(Saldo(1), 98);
  EXPECT_EQ(CV::GetCopiaContingencia(venda), copia);
  EXPECT_EQ(CV::GetOrigemContingencia(copia), venda);
  EXPECT_EQ(CV::GetOrigemContingencia(venda), 0);

  const int segunda = Venda(QStringLiteral("codvendaorigemcontigencia"), QString::number(venda));
  ASSERT_GT(segunda, copia);
  EXPECT_EQ(CV::GetCopiaContingencia(venda), copia) << "neither issued: the first made";
  Executa(*c, QStringLiteral("insert into nfce (codvenda, status) values (:v, 'Contingência')"), {{"v", segunda}});
  EXPECT_EQ(CV::GetCopiaContingencia(venda), segunda) << "the one issued";
  EXPECT_EQ(CV::GetCopiaContingencia(segunda), 0);
}

TEST_F(Contingencia, AnEmptySaleIsCopiedAndAMissingOneIsRefused)
{
  const int vazia = Venda();
  Executa(*c, QStringLiteral("insert into operadordecaixa (codvenda, tipo, valoroperacao) values (:vazia, 'Sangria', 1)"), {{"vazia", vazia}});
  const int copia = CV::DuplicaVendaContingencia(vazia);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where codvenda = :copia"), {{"copia", copia}}), 0);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from operadordecaixa where codvenda = :copia"), {{"copia", copia}}), 1);
  EXPECT_EQ(Texto(*c, QStringLiteral("select codvenda from caixa where codcaixa = 1")), QString::number(copia));

  // A sale going on under a new number, not offline: the copy points back at it but is no contingency sale.
  const int outra = Venda();
  const int renumerada = CV::DuplicaVendaContingencia(outra, nullptr, false);
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(' ', codvendaorigemcontigencia, coalesce(vendaemcontigencia, "
                                     "false), datahoraentradacontigencia is null) from venda where codvenda = :v"),
                  {{"v", renumerada}}),
            QStringLiteral("%1 f t").arg(outra));

  const qint64 vendas = Scalar(*c, QStringLiteral("select count(*) from venda"));
  try {
    CV::DuplicaVendaContingencia(987654);
    ADD_FAILURE() << "a missing sale was copied";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), u"Venda 987654 não localizada");
  }
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from venda")), vendas);
}

} // namespace

} // namespace test_contingencia
