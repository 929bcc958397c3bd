// The financial rows of a sale's payment lines given back, detached and moved, the sale unlinked from
// its orders, and a single payment following the total, on PostgreSQL with the till records.
#include "BancoVenda.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestMapeamento.h"

#include <functional>

namespace test_financeiro {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;

using CV = TController_Venda;

// Fixture for the tests that need the database. Each one starts from seeded base rows, payment
// form 1 and a sale of 42.30 whose key is in venda. Payments go through the controller, while
// cash-book entries, receivables, cheques and coupons are inserted with plain SQL, so that a test
// can pair line and sale numbers freely.
class Financeiro : public BancoVenda {
protected:
  void SetUp() override
  {
    // The base fixture is set up before the first statement goes out over c.
    BancoVenda::SetUp();
    SemeiaBase();
    // Payment reads inner join formapagamento, so without this row the lines saved with form 1
    // would drop out of the totals.
    Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro')"));
    venda = Venda(QStringLiteral("valortotalnf"), QStringLiteral("42.30"));
  }
  // Saves a payment line and returns it with the key that Salvar filled in; the tests use that key
  // to tie financial rows and coupons to the line. A codpedidovenda above zero marks a line that
  // came from an order-sale, and the default 0 one typed in the sale itself.
  TPgtoVenda Pagamento(int codvenda, double pago, double troco, int codpedidovenda = 0)
  {
    TPgtoVenda p;
    p.Codvenda = codvenda;
    p.Codformapagamento = 1;
    p.Valorpago = pago;
    p.Troco = troco;
    p.CodPedidoVenda = codpedidovenda;
    TController_PgtoVenda::Salvar(p);
    return p;
  }
  // One cash-book entry, receivable and cheque of the line under the sale given.
  void Financeiros(int codvenda, int codpgto)
  {
    // The table name is spliced into the text because SQL parameters can only stand for values.
    // The three tables share the columns codvenda, codpgtomovimentoecf and valor, which lets one
    // statement serve them all.
    for (const char* t : {"livrocaixa", "contasareceber", "cheque"})
      Executa(*c,
              QStringLiteral("insert into %1 (codvenda, codpgtomovimentoecf, valor) values (:venda, :pgto, 1)")
                  .arg(QLatin1String(t)),
              {{"venda", codvenda}, {"pgto", codpgto}});
  }
  // The rows of each table under (sale, line), "livrocaixa contasareceber cheque"; a null key matches a
  // null column.
  QString De(const bv::Value& codvenda, const bv::Value& codpgto)
  {
    QStringList r;
    // "is not distinct from" treats two nulls as equal, where "=" would match no row at all. The
    // casts give a null parameter a type that PostgreSQL can compare.
    for (const char* t : {"livrocaixa", "contasareceber", "cheque"})
      r << QString::number(Scalar(*c,
                                  QStringLiteral("select count(*) from %1 where codvenda is not distinct from "
                                                 "cast(:venda as integer) and codpgtomovimentoecf is not distinct "
                                                 "from cast(:pgto as integer)")
                                      .arg(QLatin1String(t)),
                                  {{"venda", codvenda}, {"pgto", codpgto}}));
    // The counts keep the order of the table list, so "0 1 1" means no cash-book entry, one
    // receivable and one cheque.
    return r.join(u' ');
  }
  // Records a coupon as used by the line codpgto. The status goes through fromUtf8 because the
  // values compared in the tests contain accents.
  void Cupom(int codpgto, const char* status)
  {
    Executa(*c, QStringLiteral("insert into cupomdetroca (codpgtomovimentoecf, status) values (:codpgto, :status)"), {{"codpgto", codpgto}, {"status", QString::fromUtf8(status)}});
  }
  // Key of the sale made in SetUp. Tests add an offset to it, such as venda + 1000, to name
  // another sale; most of those numbers have no sale row behind them.
  int venda = 0;
};

// Each payment line stands for one branch of the reversal: typed in the sale, brought from an
// order-sale, cancelled, with a negative order-sale number, and belonging to another sale. Extra
// financial rows under foreign sale numbers show which deletes and updates filter by sale as well
// as by line.
TEST_F(Financeiro, AReversalDeletesOrDetachesByTheLinesOriginAndFreesItsCoupon)
{
  const TPgtoVenda propria = Pagamento(venda, 20, 0);
  // The order-sale number 77 is what makes the reversal detach this line's rows instead of
  // deleting them.
  const TPgtoVenda importada = Pagamento(venda, 22.30, 0, 77);
  const TPgtoVenda cancelada = Pagamento(venda, 5, 0);
  const TPgtoVenda semOrigem = Pagamento(venda, 1, 0, -1); // below zero: no order-sale either
  Pagamento(venda, 1, 0); // a line that used no coupon
  const TPgtoVenda deOutraVenda = Pagamento(venda + 1, 3, 0);
  // Pagamento saves live lines only, so the cancellation is written straight to the row
  // afterwards.
  Executa(*c, QStringLiteral("update pgtomovimentoecf set cancelado = true where codpgtomovimentoecf = :Codpgtomovimentoecf"), {{"Codpgtomovimentoecf", cancelada.Codpgtomovimentoecf}});
  Financeiros(venda, propria.Codpgtomovimentoecf);
  // Tells a delete by line number alone from one by line and sale: the cash-book entry here goes,
  // while the receivable and the cheque stay.
  Financeiros(venda + 1000, propria.Codpgtomovimentoecf); // the same line number under another sale
  Financeiros(venda, importada.Codpgtomovimentoecf);
  Financeiros(venda + 2000, importada.Codpgtomovimentoecf); // detached only under the line's own sale
  Financeiros(venda, cancelada.Codpgtomovimentoecf);
  Financeiros(venda, semOrigem.Codpgtomovimentoecf);
  Cupom(propria.Codpgtomovimentoecf, "Utilizado");
  Cupom(importada.Codpgtomovimentoecf, "Utilizado");
  Cupom(cancelada.Codpgtomovimentoecf, "Utilizado");
  // This line belongs to venda + 1, so its coupon must still read "Utilizado" after the reversal
  // of venda.
  Cupom(deOutraVenda.Codpgtomovimentoecf, "Utilizado");
  // Each coupon's status by the line that used it.
  const auto cupons = [&] {
    QStringList r;
    // The order of this list fixes the positions in the expected text. string_agg joins the
    // statuses of all coupons of a line, so a second coupon row would show up as an extra status.
    for (const TPgtoVenda* p : {&propria, &importada, &cancelada, &deOutraVenda})
      r << Texto(*c, QStringLiteral("select string_agg(status, ',') from cupomdetroca where codpgtomovimentoecf = :p"),
                 {{"p", p->Codpgtomovimentoecf}});
    return r.join(u'|');
  };

  // Called twice, as a cancellation and a later status query may both do: each row is given back once.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    CV::EstornaFinanceiroVenda(venda);
    // The own line loses every cash-book entry of its number; receivables and cheques only under its sale.
    EXPECT_EQ(De(venda, propria.Codpgtomovimentoecf), u"0 0 0");
    // The cash-book entry is gone although it was under another sale, while the receivable and the
    // cheque remain because their sale number differs.
    EXPECT_EQ(De(venda + 1000, propria.Codpgtomovimentoecf), u"0 1 1");
    EXPECT_EQ(De(venda, semOrigem.Codpgtomovimentoecf), u"0 0 0");
    // The order-sale's line keeps its rows, detached.
    EXPECT_EQ(De(venda, importada.Codpgtomovimentoecf), u"0 0 0");
    // Only the rows of importada under venda lose both keys, one in each table. The count stays at
    // one on the second pass, since detached rows no longer match the sale or the line.
    EXPECT_EQ(De(bv::Value::Null(), bv::Value::Null()), u"1 1 1");
    EXPECT_EQ(De(venda + 2000, importada.Codpgtomovimentoecf), u"1 1 1");
    // The cancelled line is left alone.
    EXPECT_EQ(De(venda, cancelada.Codpgtomovimentoecf), u"1 1 1");
    // The reversed lines' coupons are free again; the line without one frees none of the others.
    EXPECT_EQ(cupons(), QStringLiteral("Não Utilizado|Não Utilizado|Utilizado|Utilizado"));
  }
}

// The reversal is one transaction: when the receivables step throws, whatever had been changed by
// then is rolled back and the exception still reaches the caller.
TEST_F(Financeiro, AReversalThatFailsHalfWayLeavesEveryRow)
{
  const TPgtoVenda p = Pagamento(venda, 20, 0);
  Financeiros(venda, p.Codpgtomovimentoecf);
  // Replaces the hook that the reversal calls for receivables, which makes the failure come from
  // inside the operation and not from the database.
  bv::venda::ganchos::ExcluirContasaReceberPorPagamento = [](const TPgtoVenda&, bv::db::Connection*) {
    throw bv::Exception(QStringLiteral("falha forçada"));
  };
  EXPECT_THROW(CV::EstornaFinanceiroVenda(venda), bv::Exception);
  EXPECT_EQ(De(venda, p.Codpgtomovimentoecf), u"1 1 1");
}

// Detaching and moving a line's rows are each all or nothing: their last step failing leaves the rows the
// first step had changed as they were.
TEST_F(Financeiro, DetachingOrMovingThatFailsHalfWayLeavesEveryRow)
{
  const TPgtoVenda p = Pagamento(venda, 20, 0, 77);
  Financeiros(venda, p.Codpgtomovimentoecf);
  // Each case pairs a way of failing with the operation it breaks, so both go through the same
  // checks below.
  const struct {
    const char* nome;
    std::function<void()> falha; // the operation's last step made to fail
    std::function<void()> executa;
  } casos[] = {
      {"detach",
       [] {
         bv::venda::ganchos::DesvincularCheques = [](const TPgtoVenda&, bv::db::Connection*) {
           throw bv::Exception(QStringLiteral("falha forçada"));
         };
       },
       [&] { CV::DesvincularFinanceiroPagamento(p); }},
      {"move",
       [] {
         bv::venda::ganchos::TransferirLivroCaixa = [](int32_t, int32_t, int32_t, bv::db::Connection*) {
           throw bv::Exception(QStringLiteral("falha forçada"));
         };
       },
       [&] { CV::TransferirFinanceiroPagamento(p.Codpgtomovimentoecf + 1, p.Codpgtomovimentoecf, venda + 1); }},
  };
  // Here c is the case and hides the fixture's connection of the same name; De is a member
  // function and still uses the connection.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The order matters: the throwing hook from falha has to be the last one assigned when executa
    // runs.
    LigaCaixa();
    c.falha();
    EXPECT_THROW(c.executa(), bv::Exception);
    // Checked under the original sale and line, so a row left detached or already moved to the new
    // keys would lower its count to 0.
    EXPECT_EQ(De(venda, p.Codpgtomovimentoecf), u"1 1 1");
  }
}

// The move selects rows by the old line number alone and rewrites both keys. No payment line is
// saved here, so the operation depends only on the numbers it is given.
TEST_F(Financeiro, RowsOfTheOldLineMoveWhateverSaleTheyWereOn)
{
  Financeiros(venda, 500);
  Financeiros(venda + 1000, 500);
  Financeiros(venda, 501);
  CV::TransferirFinanceiroPagamento(600, 500, 4242);
  EXPECT_EQ(De(4242, 600), u"2 2 2");
  EXPECT_EQ(De(venda, 501), u"1 1 1");
}

// Every table gets a row for venda and one for venda + 1, so an update or delete without the sale
// filter would show in the counts.
TEST_F(Financeiro, UnlinkingASaleRemovesItsDonationAndItsOrdersLinks)
{
  // The donation and the withdrawal of the same sale differ only in tipo, which shows that the
  // delete filters by type as well as by sale.
  Executa(*c, QStringLiteral("insert into operadordecaixa (codvenda, tipo, valoroperacao) values (:venda, 'Troco Solidário', 0.5), "
                      "(:venda, 'Sangria', 10), (:outra, 'Troco Solidário', 0.25)"), {{"venda", venda}, {"outra", venda + 1}});
  Executa(*c, QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (5, 'Maria')"));
  Executa(*c, QStringLiteral("insert into entrega (codcliente, codvenda) values (5, :venda), (5, :outra)"), {{"venda", venda}, {"outra", venda + 1}});
  Executa(*c, QStringLiteral("insert into pedido (codvenda) values (:venda), (:outra)"), {{"venda", venda}, {"outra", venda + 1}});
  Executa(*c, QStringLiteral("insert into pedidovenda (codvenda, numeronfecf) values (:venda, 10), (:p2, 11)"), {{"venda", venda}, {"p2", venda + 1}});
  // No sale: nothing is sent to the database at all.
  for (const int semVenda : {0, -1})
    EXPECT_EQ(bvtest::IdasAoBanco([semVenda] { CV::DesvinculaVenda(semVenda); }), 0) << semVenda;
  // All three cash operations are still there after the calls with 0 and -1.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from operadordecaixa")), 3);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from entrega where codvenda is null")), 0);
  CV::DesvinculaVenda(venda);
  // Subtracting venda makes the expected text independent of the generated key: 0 is this sale and
  // 1 the next. What remains is this sale's withdrawal and the other sale's donation.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(tipo || ':' || (codvenda - :venda), ',' order by tipo) "
                                     "from operadordecaixa"), {{"venda", venda}}),
            u"Sangria:0,Troco Solidário:1");
  // The delivery row itself survives with an empty link; only its reference to the sale is
  // cleared.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from entrega where codvenda is null")), 1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from entrega where codvenda = :outra"), {{"outra", venda + 1}}), 1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pedido where codvenda is null")), 1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pedido where codvenda = :outra"), {{"outra", venda + 1}}), 1);
  // The order-sale must lose the sale's key and the fiscal number together, so both are tested on
  // the same row.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pedidovenda where codvenda is null and numeronfecf is null")), 1);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pedidovenda where codvenda = :p1"), {{"p1", venda + 1}}), 1);
}

// With exactly one live line, the amount paid becomes the sale total and the change drops to zero:
// 50.00 paid with 7.70 change turns into 42.30 paid with none. With two lines or none, nothing is
// altered or created.
TEST_F(Financeiro, ASinglePaymentFollowsTheSaleTotal)
{
  const struct {
    int linhas;
    bool ajusta;
    bool comCancelada; // a cancelled line besides: it neither counts nor changes
  } casos[] = {{1, true, false}, {2, false, false}, {0, false, false}, {1, true, true}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.linhas);
    // A new sale for each case keeps the lines of earlier cases out of the totals.
    const int v = Venda(QStringLiteral("valortotalnf"), QStringLiteral("42.30"));
    for (int i = 0; i < caso.linhas; ++i)
      Pagamento(v, 50.00, 7.70);
    if (caso.comCancelada) {
      // Paid 9 and change 1 are values used by no other line here, so the query at the end can
      // recognise the cancelled line as unchanged.
      const TPgtoVenda cancelada = Pagamento(v, 9, 1);
      Executa(*c, QStringLiteral("update pgtomovimentoecf set cancelado = true where codpgtomovimentoecf = :p"),
              {{"p", cancelada.Codpgtomovimentoecf}});
    }
    CV::AjustaPagamentoUnico(v);
    // This is the check that reveals the adjustment: one line goes from 50.00 to 42.30, while two
    // lines stay at 100.00 and none at 0.
    EXPECT_DOUBLE_EQ(TController_PgtoVenda::GetTotalPago(v), caso.ajusta ? 42.30 : 50.00 * caso.linhas);
    // A single line nets 42.30 before and after, since 50.00 - 7.70 = 42.30; the check guards
    // against the change being left at 7.70, which would give 34.60. Two lines net 84.60.
    EXPECT_DOUBLE_EQ(TController_PgtoVenda::GetTotalLiquido(v), caso.ajusta ? 42.30 : 42.30 * caso.linhas);
    EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pgtomovimentoecf where codvenda = :v and cancelado "
                                        "and valorpago = 9 and troco = 1"), {{"v", v}}),
              caso.comCancelada ? 1 : 0);
  }
}

// The payment lines of a sale are read in the order typed, every line of the form of payment's join;
// the totals are one row of sums without a grouping; one line is read by its key with a limit of one.
TEST_F(Financeiro, ThePaymentLinesStatements)
{
  using P = TController_PgtoVenda;
  // Placeholders are numbered in the order the conditions are added, so the sale is p_0 and the
  // cancelled flag p_1.
  const QString vivas = QStringLiteral("where (pg.codvenda = :p_0) and (pg.cancelado = :p_1)");
  const QString ordem = QStringLiteral(" order by pg.codpgtomovimentoecf asc");
  const struct {
    const char* caso;
    std::function<void()> le;
    QString colunas; // empty: every mapped column
    QString condicao;
  } casos[] = {
      {"one line", [] { P::Get(7); }, {}, QStringLiteral("where (pg.codpgtomovimentoecf = :p_0) limit 1")},
      {"live lines", [] { P::GetPagamentos(7, false); }, {}, vivas + ordem},
      {"every line", [] { P::GetPagamentos(7, true); }, {}, QStringLiteral("where (pg.codvenda = :p_0)") + ordem},
      {"paid", [] { P::GetTotalPago(7); }, QStringLiteral("select sum(pg.valorpago) as valorpago"), vivas + " limit 1"},
      {"net", [] { P::GetTotalLiquido(7); }, QStringLiteral("select sum(pg.valorpago) as valorpago, sum(pg.troco) as troco"),
       vivas + " limit 1"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // Whitespace is collapsed and case lowered, so the comparison depends on the statement's
    // content and not on its layout.
    const QString sql = bvtest::ComandoExecutado(k.le, QStringLiteral("pgtomovimentoecf")).simplified().toLower();
    // Takes the text before the join. If the join is missing or worded differently, section
    // returns the whole statement and the column checks below fail.
    const QString cabeca = sql.section(QStringLiteral(" from pgtomovimentoecf pg inner join formapagamento fp on "
                                                      "fp.codformapagamento = pg.codformapagamento "),
                                       0, 0);
    // Everything after the join, compared in full, so an extra condition, ordering or limit also
    // fails. Without the separator the result is empty and matches no case.
    EXPECT_EQ(sql.section(QStringLiteral("fp.codformapagamento = pg.codformapagamento "), 1), k.condicao);
    // Only both ends of the full column list are checked here, as the mapping test below covers
    // each property. The list starts at the line's key because Empresa_id, the first property, is
    // marked IgnorePg.
    if (k.colunas.isEmpty())
      EXPECT_TRUE(cabeca.startsWith(QStringLiteral("select pg.codpgtomovimentoecf, pg.codvenda,")) &&
                  cabeca.endsWith(QStringLiteral(", pg.codtransacaopagamento, codpedidocomanda")))
          << cabeca.toStdString();
    else
      EXPECT_EQ(cabeca, k.colunas);
  }
}

// Reads only the entity's metadata, so it needs neither the fixture nor a database.
TEST(PgtoVendaMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TPgtoVenda::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("pgtomovimentoecf pg"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  // The blanks at both ends are part of the value: the text is placed directly between the table
  // name and the conditions.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" inner join formapagamento fp on fp.codformapagamento = pg.codformapagamento "));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // The rows follow the declaration order of the properties, which is also the order of the
  // selected columns. Those marked CampoJoinPg carry the alias fp because they come from
  // formapagamento, and Codpedidocomanda has no alias, which is why it ends the select list
  // unqualified.
  const bvtest::PropEsperada props[] = {
      {"Empresa_id", "empresa_id", "empresa_id", "pg", "IgnorePg PKMy", "", 0, 0},
      {"Codpgtomovimentoecf", "codpgtomovimentoecf", "", "pg", "PKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "pg", "FKPg", "", 0, 0},
      {"Venda_Id", "venda_id", "", "pg", "FKMy IgnorePg", "", 0, 0},
      {"Codformapagamento", "codformapagamento", "", "pg", "FKPg", "", 0, 0},
      {"FormaPagamentoApp_Id", "formapagamentoapp_id", "", "pg", "IgnorePg FKMy", "", 0, 0},
      {"FormaPagamento", "formapagamento", "formapagamento", "pg", "", "", 40, 0},
      {"NomePagamentoNfce", "nomepagamentonfce", "", "fp", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Valorpago", "valorpago", "", "pg", "", "", 0, 0},
      {"Troco", "troco", "", "pg", "", "", 0, 0},
      {"Ecf", "ecf", "", "pg", "", "", 4, 0},
      {"Vinculado", "vinculado", "", "pg", "", "", 0, 0},
      {"Cancelado", "cancelado", "", "pg", "", "", 0, 0},
      {"Datahora", "datahora", "", "pg", "", "", 0, 0},
      {"Nsu", "nsu", "", "pg", "", "", 20, 0},
      {"Codcaixa", "codcaixa", "", "pg", "", "", 0, 0},
      {"Prazo", "prazo", "", "pg", "", "", 0, 0},
      {"Cheque", "cheque", "", "pg", "", "", 0, 0},
      {"Tef", "tef", "", "pg", "", "", 0, 0},
      {"Guiacheque", "guiacheque", "", "pg", "", "", 0, 0},
      {"Cartaopos", "cartaopos", "", "pg", "", "", 0, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "", "pg", "", "", 0, 0},
      {"Status", "status", "", "pg", "", "", 20, 0},
      {"Pay_tipo_operacao", "pay_tipo_operacao", "", "pg", "", "", 0, 0},
      {"ValorDescontoCupom", "valordescontocupom", "", "pg", "", "", 0, 0},
      {"ValorAcrescimoCupom", "valoracrescimocupom", "", "pg", "", "", 0, 0},
      {"CodPromocao", "codpromocao", "", "pg", "FKPg", "", 0, 0},
      {"CodRespostaTef", "codrespostatef", "", "pg", "FKPg", "", 0, 0},
      {"CodRespostaTefCancelamento", "codrespostatefcancelamento", "", "pg", "FKPg", "", 0, 0},
      {"PixPsp", "pixpsp", "", "pg", "", "", 0, 0},
      {"CodPedidoVenda", "codpedidovenda", "", "pg", "FKPg", "", 0, 0},
      {"CodPgtoPedidoVenda", "codpgtopedidovenda", "", "pg", "FKPg", "", 0, 0},
      {"PdvLivroCaixa", "pdvlivrocaixa", "", "fp", "CampoJoinPg", "", 0, 0},
      {"CodPlanoDeContasCaixa", "codplanodecontascaixa", "", "fp", "CampoJoinPg", "", 0, 0},
      {"TipoTratamento", "tipotratamento", "", "fp", "CampoJoinPg", "", 0, 0},
      {"Sequenciaapp", "sequenciaapp", "sequenciaapp", "pg", "FKPg FKMy", "", 0, 0},
      {"Imei", "imei", "imei", "pg", "", "", 200, 0},
      {"pay_cnpj", "pay_cnpj", "pay_cnpj", "pg", "", "", 0, 0},
      {"pay_bandeira", "pay_bandeira", "pay_bandeira", "pg", "", "", 0, 0},
      {"pay_cartao", "pay_cartao", "pay_cartao", "pg", "", "", 0, 0},
      {"pay_operacao", "pay_operacao", "pay_operacao", "pg", "", "", 0, 0},
      {"pay_valor", "pay_valor", "pay_valor", "pg", "", "", 0, 0},
      {"pay_tipo", "pay_tipo", "pay_tipo", "pg", "", "", 0, 0},
      {"pay_data", "pay_data", "pay_data", "pg", "", "", 0, 0},
      {"pay_hora", "pay_hora", "pay_hora", "pg", "", "", 0, 0},
      {"pay_nsu", "pay_nsu", "pay_nsu", "pg", "", "", 0, 0},
      {"pay_aid", "pay_aid", "pay_aid", "pg", "", "", 0, 0},
      {"pay_ns", "pay_ns", "pay_ns", "pg", "", "", 0, 0},
      {"pay_parcelas", "pay_parcelas", "pay_parcelas", "pg", "", "", 0, 0},
      {"pay_atk", "pay_atk", "pay_atk", "pg", "", "", 0, 0},
      {"pay_documentovinculado", "pay_documentovinculado", "pay_documentovinculado", "pg", "", "", 0, 0},
      {"pix_psp", "pix_psp", "pix_psp", "pg", "", "", 0, 0},
      {"pix_chave", "pix_chave", "pix_chave", "pg", "", "", 0, 0},
      {"pix_pagador", "pix_pagador", "pix_pagador", "pg", "", "", 0, 0},
      {"pix_pagador_documento", "pix_pagador_documento", "pix_pagador_documento", "pg", "", "", 0, 0},
      {"pix_endtoendid", "pix_endtoendid", "pix_endtoendid", "pg", "", "", 0, 0},
      {"pix_txid", "pix_txid", "pix_txid", "pg", "", "", 0, 0},
      {"RespostaSipag", "respostasipag", "respostasipag", "pg", "", "", 0, 0},
      {"CanceladoPos", "canceladopos", "canceladopos", "pg", "", "", 0, 0},
      {"CanceladoPos_Data", "canceladopos_data", "canceladopos_data", "pg", "", "", 0, 0},
      {"ArqBackup", "arqbackup", "arqbackup", "pg", "", "", 0, 0},
      {"Codtransacaopagamento", "codtransacaopagamento", "", "pg", "FKPg", "", 0, 0},
      {"Codpedidocomanda", "codpedidocomanda", "", "", "IgnoreMy", "", 0, 0},
  };
  // A property added to, removed from or moved within TPgtoVenda needs the same change in the
  // table above.
  bvtest::ConfereProps(m, props);
}

} // namespace

} // namespace test_financeiro
