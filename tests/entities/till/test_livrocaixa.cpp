// Posting finished sales to the cash book: one entry per posting payment line, once, with the running
// balance of the whole book, also with two stations posting at once; and the entries following their
// payment lines.
#include "Dados.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestLog.h"
#include "support/bvTestMapeamento.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

#include <functional>
#include <thread>

namespace test_livrocaixa {

using C = TController_LivroCaixa;
using namespace bvtest::banco;

namespace {

// Runs the posting of sales against a real database and reads the stored entries back with SQL. A
// test seeds sales and payment lines through dados, calls GravaVendaPDV, then checks the rows in
// livrocaixa, the running balance and the lines that the posting wrote to the captured log. Most
// expectations count or order the whole table, so a test relies on starting with an empty book.
// Later tests cover two threads posting on their own connections, a posting the database refuses,
// and entries being relinked or deleted. The last one checks the record's mapping without the
// fixture.
class LivroCaixa : public testing::Test {
protected:
  // Declared before the two references below because members are initialised in declaration order
  // and both bind to lists inside it.
  bvtest::LogGravado log;
  QStringList& etapas = log.etapas;
  QStringList& erros = log.erros;
  // The payment lines name their form of payment by code, so the forms must exist first. The tests
  // rely on form 1 posting to account 7, form 2 posting without an account and form 3 not posting.
  void SetUp() override { dados::Formas(); }
};

TEST_F(LivroCaixa, ACashPaymentPostsItsNetAmountOnce)
{
  // The newest entry's balance, though an older one holds a higher one.
  Exec("insert into livrocaixa (tipo, valor, saldoacumulado) values ('E', 30, 40.5), ('S', 30, 10.5)");
  // The seeded rows run 40.5, then 40.5 - 30 = 10.5. Taking the highest balance, or the first row,
  // would give 40.5.
  EXPECT_EQ(C::GetSaldoAcumulado(), 10.5);
  const int32_t v = dados::Venda(5);
  const int32_t l = dados::Linha(v, 1, "Dinheiro", "100.00", "20.00");
  // The lambda holds the posting alone, since reading the entry back inside it would add to the
  // count of round trips.
  EXPECT_EQ(bvtest::IdasAoBanco([&] { C::GravaVendaPDV(v); }), 1) << "the sale's posting is one round trip";
  const auto e = C::GetByPgtoVenda(l);
  ASSERT_GT(e->Codlivrocaixa, 0);
  EXPECT_EQ(e->Tipo, "E");
  // The change is taken off what was paid: 100.00 - 20.00 = 80.
  EXPECT_EQ(e->Valor, 80.0);
  // The newest balance plus the net amount: 10.5 + 80 = 90.5.
  EXPECT_EQ(e->Saldoacumulado, 90.5);
  EXPECT_EQ(e->Descricao, "Mov. PDV: 001 Nº NF: 1234 - Dinheiro");
  EXPECT_EQ(e->Codplanoconta, 7);
  EXPECT_EQ(e->CodCliente, 5);
  // The entry points at the payment line and leaves its sale column null. DesvincularPagamento,
  // tested further down, depends on this difference.
  EXPECT_EQ(
      Texto(QStringLiteral("select codvenda from livrocaixa where codpgtomovimentoecf = :l"), {{"l", l}}),
      "<null>");
  // Compared as text so that the column's four decimals show, which a comparison of doubles would
  // hide.
  EXPECT_EQ(
      Texto(QStringLiteral("select valor::text from livrocaixa where codpgtomovimentoecf = :l"), {{"l", l}}),
      "80.0000")
      << "money stored exactly";
  // Today's date, no balance figure, and none of the references it does not set.
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws('|', datalancamento = current_date, valorsaldo::float8, "
                                 "coalesce(codpagamentoparcial, codpedido, codentrega, codpedidovenda, codpgtopedidovenda, "
                                 "codvenda, codcontasareceber, codnfcom)::text, 'nulas') from livrocaixa where "
                                 "codpgtomovimentoecf = :l"),
                  {{"l", l}}),
            "t|0|nulas");
  // The columns the entry does not map are left to their defaults.
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws('|', coalesce(origem, '<null>'), lancadomanual, marcador, offline, "
                                 "coalesce(codoperadordecaixa::text, '<null>'), coalesce(codmovimentoacumulado::text, "
                                 "'<null>'), datahoralancamento is not null) from livrocaixa where codpgtomovimentoecf = :l"),
                  {{"l", l}}),
            "<null>|f|f|f|<null>|<null>|t");
  // An ASSERT, because etapas[0] is read next and would be out of range on an empty list.
  ASSERT_EQ(etapas.size(), 1);
  // The entries stored and the lines left out, and the posting's time.
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^  GravaVendaPDV: 1 lancados / 0 ignorados \\| venda 0 ms, "
                                                "GetPagamentos 0 ms, GetByPgtoVenda 0 ms, GetSaldoAcumulado 0 ms, "
                                                "InsertOrUpdate \\d+ ms$"))
                  .match(etapas[0])
                  .hasMatch())
      << etapas[0].toStdString();

  C::GravaVendaPDV(v);
  // The two seeded rows plus the one entry from the first call.
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 3) << "a second call posts nothing";
  EXPECT_TRUE(etapas[1].startsWith("  GravaVendaPDV: 0 lancados / 1 ignorados"));
}

// An entry stored through the record writes the columns the record maps: the supply's and withdrawal's
// own columns keep their defaults, whatever the record holds.
TEST_F(LivroCaixa, AnEntryStoredThroughTheRecordLeavesTheColumnsItDoesNotMapToTheirDefaults)
{
  TLivroCaixa l;
  l.Tipo = QStringLiteral("E");
  l.Valor = 2.5;
  l.Descricao = QStringLiteral("Recebimento");
  // This field and the next three get values that differ from the column defaults, so a column
  // written by mistake would show in the query below.
  l.Origem = QStringLiteral("PDV");
  l.Lancadomanual = true;
  l.Codoperadordecaixa = 5;
  l.Codmovimentoacumulado = 6;
  // The record has no key yet, so this inserts a row and puts the new key into l, which the query
  // then uses to find it.
  C::GetDao()->InsertOrUpdate(l, 0);
  ASSERT_GT(l.Codlivrocaixa, 0);
  // The first three values come from the record. The other four are the defaults, null or false,
  // despite what was set above.
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws('|', tipo, valor::numeric(15,2), descricao, coalesce(origem, "
                                 "'<null>'), lancadomanual, coalesce(codoperadordecaixa::text, '<null>'), "
                                 "coalesce(codmovimentoacumulado::text, '<null>')) from livrocaixa where "
                                 "codlivrocaixa = :c"),
                  {{"c", l.Codlivrocaixa}}),
            "E|2.50|Recebimento|<null>|f|<null>|<null>");
}

TEST_F(LivroCaixa, AnOrdersEntryNamesTheOrderNumber)
{
  // The sale is inserted by hand so that it points at this series of modelo '0'. Its entry then
  // reads "Nº Pedido" with the sale's numeronf, where the other tests read "Nº NF".
  Exec("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (2, '0', '1', 1)");
  const int32_t v = int32_t(Numero("insert into venda (codmodeloserie, dataemisao, numeronf) values (2, current_date, 1) "
                                   "returning codvenda"));
  const int32_t l = dados::Linha(v, 1, "Dinheiro", "30.00", "0");
  C::GravaVendaPDV(v);
  EXPECT_EQ(C::GetByPgtoVenda(l)->Descricao, "Mov. PDV: 001 Nº Pedido: 1 - Dinheiro");
}

TEST_F(LivroCaixa, EachPostingLineBuildsOnTheBalanceBeforeIt)
{
  EXPECT_EQ(C::GetSaldoAcumulado(), 0.0) << "an empty book";
  const int32_t v = dados::Venda();
  dados::Linha(v, 1, "Dinheiro", "30.00", "0");
  dados::Linha(v, 2, "Cartao", "35.50", "0"); // above the line before it: summed in the lines' order
  dados::Linha(v, 3, "Cheque", "10.00", "0");
  dados::Linha(v, 1, "Dinheiro", "99.00", "0", true);
  C::GravaVendaPDV(v);
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 2) << "the cheque form does not post; cancelled lines never";
  // 30.00 + 35.50; neither the cheque's 10.00 nor the cancelled 99.00 reaches the balance.
  EXPECT_EQ(C::GetSaldoAcumulado(), 65.5);
  // The order matters here: posting the card line first would still end at 65.50, but the text
  // would read "35.50 65.50".
  EXPECT_EQ(Texto("select string_agg(saldoacumulado::numeric(15,2)::text, ' ' order by codlivrocaixa) from livrocaixa"),
            "30.00 65.50")
      << "each line on the one before it";
  // The one ignored line is the cheque. The cancelled line appears in neither count.
  EXPECT_TRUE(etapas.back().startsWith("  GravaVendaPDV: 2 lancados / 1 ignorados"));
  EXPECT_EQ(Texto("select descricao from livrocaixa where valor = 35.5"), "Mov. PDV: 001 Nº NF: 1234 - Cartao");
  // Stored as 0 and not as null, because the account is not mapped as a foreign key.
  EXPECT_EQ(Texto("select codplanoconta from livrocaixa where valor = 35.5"), "0") << "a form naming no cash account";
  EXPECT_EQ(Texto("select codcliente from livrocaixa limit 1"), "<null>");
  // A form whose flag was left null does not post; an amount posts as the line holds it, unrounded.
  Exec("insert into formapagamento (codformapagamento, descricao, pdvlivrocaixa) values (4, 'Vale', null)");
  const int32_t w = dados::Venda();
  dados::Linha(w, 4, "Vale", "8.00", "0");
  dados::Linha(w, 2, "Cartao", "0.0049", "0");
  C::GravaVendaPDV(w);
  EXPECT_TRUE(etapas.back().startsWith("  GravaVendaPDV: 1 lancados / 1 ignorados")) << etapas.back().toStdString();
  // 65.5 + 0.0049 = 65.5049; rounding the amount to cents would have left 65.5000.
  EXPECT_EQ(Texto("select saldoacumulado::text from livrocaixa order by codlivrocaixa desc limit 1"), "65.5049");
}

// A payment line stored without its change or its till number posts as a change of 0 and an empty number:
// the entry keeps its amount, its text and the running balance.
TEST_F(LivroCaixa, ALineWithoutItsChangeOrTillNumberPostsThemAsZeroAndEmpty)
{
  // Gives the book a balance to build on, 5 + 10 = 15, so a null change spoiling the sum would be
  // noticed.
  Exec("insert into livrocaixa (tipo, valor, saldoacumulado) values ('E', 5, 5)");
  const int32_t v = dados::Venda();
  // Written as plain SQL so that the change and the till number are left out of the insert.
  const int32_t l = int32_t(Numero(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, "
                                                  "formapagamento, valorpago, cancelado) values (:v, 1, 'Dinheiro', "
                                                  "10, false) returning codpgtomovimentoecf"),
                                   {{"v", v}}));
  C::GravaVendaPDV(v);
  // The two blanks after "PDV:" surround the empty till number. concat_ws skips nulls, so a null
  // amount or balance would shorten the text and fail the comparison.
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws('|', valor::numeric(15,2), saldoacumulado::numeric(15,2), "
                                 "descricao) from livrocaixa where codpgtomovimentoecf = :l"),
                  {{"l", l}}),
            "10.00|15.00|Mov. PDV:  Nº NF: 1234 - Dinheiro");
}

// The entry names the sale's customer; a sale without one, stored as null or as 0, gives an entry without.
TEST_F(LivroCaixa, TheEntryNamesTheSalesCustomerOrNone)
{
  // The customer is kept as SQL text, since null has to be written as a keyword and not as a
  // number.
  const struct {
    const char* cliente;
    const char* esperado;
  } casos[] = {{"5", "5"}, {"null", "<null>"}, {"0", "<null>"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.cliente);
    const int32_t v = dados::Venda();
    Exec(QStringLiteral("update venda set codcliente = %1 where codvenda = :v").arg(QLatin1String(k.cliente)),
         {{"v", v}});
    // Each round has its own sale and line, and the query filters by that line, so entries of
    // earlier rounds do not matter.
    const int32_t l = dados::Linha(v, 1, "Dinheiro", "1.00", "0");
    C::GravaVendaPDV(v);
    EXPECT_EQ(Texto(QStringLiteral("select codcliente from livrocaixa where codpgtomovimentoecf = :l"), {{"l", l}}),
              QString::fromLatin1(k.esperado));
  }
}

TEST_F(LivroCaixa, TwoStationsPostingAtOnceKeepOneRunningBalance)
{
  // Sales per station: 400 in total, and 400 * 1.25 gives the 500.0000 expected below.
  constexpr int kVendas = 200;
  std::vector<int32_t> vendas;
  for (int i = 0; i < 2 * kVendas; ++i) {
    const int32_t v = dados::Venda();
    dados::Linha(v, 1, "Dinheiro", "1.25", "0.00");
    vendas.push_back(v);
  }
  std::thread t[2];
  for (int s = 0; s < 2; ++s)
    t[s] = std::thread([&, s] {
      // Each thread opens its own connection, so the postings run in two database sessions that
      // compete for the newest balance.
      auto conn = OutraConexao();
      // Station 0 takes the even indexes and station 1 the odd ones, so no sale is posted by both.
      for (int i = s; i < 2 * kVendas; i += 2)
        C::GravaVendaPDV(vendas[size_t(i)], conn.get());
    });
  // Both threads must finish before the book is read, and destroying a thread that is still
  // joinable would end the program.
  for (auto& x : t)
    x.join();
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 2 * kVendas);
  // Had two postings read the same balance, one amount would be lost and the last balance would
  // fall short of 500.
  EXPECT_EQ(Texto("select saldoacumulado::text from livrocaixa order by codlivrocaixa desc limit 1"), "500.0000");
  EXPECT_EQ(Numero("select count(distinct saldoacumulado) from livrocaixa"), 2 * kVendas) << "no balance twice";
  // lag gives null for the first entry, and null <> 1.25 is not true, so that row is not counted
  // as a wrong step.
  EXPECT_EQ(Numero("select count(*) from (select saldoacumulado - lag(saldoacumulado) over (order by codlivrocaixa) "
                   "as passo from livrocaixa) x where passo <> 1.25"),
            0)
      << "every entry builds on the one before it";
}

TEST_F(LivroCaixa, AFailureIsLoggedAndRaised)
{
  const int32_t v = dados::Venda();
  dados::Linha(v, 1, "Dinheiro", "10", "0");
  // The line's 10 breaks this check, so the database refuses the insert. Adding it works because
  // the book is still empty.
  Exec("alter table livrocaixa add constraint livrocaixa_teste check (valor < 0)");
  EXPECT_THROW(C::GravaVendaPDV(v), std::exception);
  // Dropped before the ASSERT below, which would leave the test early and keep the constraint on
  // the table.
  Exec("alter table livrocaixa drop constraint livrocaixa_teste");
  ASSERT_EQ(erros.size(), 1);
  EXPECT_TRUE(erros[0].startsWith("TController_LivroCaixa.GravaVendaPDV: "));
  EXPECT_TRUE(erros[0].contains("livrocaixa_teste")) << "the failure's own message: " << erros[0].toStdString();
  EXPECT_TRUE(etapas.back().startsWith("  GravaVendaPDV: 0 lancados")) << "the step line comes first";
  EXPECT_LT(log.linhas.indexOf(etapas.back()), log.linhas.indexOf(erros[0])) << "the step line comes first";
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 0);
  // The failed attempt leaves no trace that would make the line count as already posted.
  C::GravaVendaPDV(v);
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 1) << "posting again after the failure";
  // A sale that is not there is an error, never a crash.
  EXPECT_THROW(C::GravaVendaPDV(v + 1000), bv::Exception);
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 1);
}

TEST_F(LivroCaixa, EntriesFollowTheirPaymentLines)
{
  const int32_t v = dados::Venda();
  const int32_t l = dados::Linha(v, 1, "Dinheiro", "10", "0");
  C::GravaVendaPDV(v);
  TPgtoVenda p;
  p.Codvenda = v;
  p.Codpgtomovimentoecf = l;
  // The entry's sale column is null, so the pair of sale and line does not match it.
  C::DesvincularPagamento(p);
  EXPECT_EQ(
      Numero(QStringLiteral("select count(*) from livrocaixa where codpgtomovimentoecf = :l"), {{"l", l}}), 1)
      << "an entry without a sale is not unlinked";
  // The arguments are the new line, the old line and the new sale: the entry found by l becomes
  // 888/777.
  C::TransferirPagamento(777, l, 888);
  EXPECT_EQ(Texto("select codvenda || '/' || codpgtomovimentoecf from livrocaixa"), "888/777");
  p.Codvenda = 888;
  p.Codpgtomovimentoecf = 777;
  C::DesvincularPagamento(p);
  // Both references are cleared; coalesce turns each null into 0, so one left in place would make
  // the sum differ from 0.
  EXPECT_EQ(Texto("select coalesce(codvenda, 0) + coalesce(codpgtomovimentoecf, 0) from livrocaixa"), "0");
  // Four different values, so the delete by order 6 can only match through codpedido.
  Exec("update livrocaixa set codpgtomovimentoecf = 5, codpedido = 6, codpedidovenda = 7, codcontasareceber = 8");
  C::ExcluirPorPedido(6);
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 0);
  // The result is an object with key 0, not a null pointer, so callers test the key.
  EXPECT_EQ(C::GetByPgtoVenda(777)->Codlivrocaixa, 0) << "no entry: an empty one";
}

// A newest balance left null counts as 0; each delete takes only the entries of its own document and
// leaves every other balance as it was.
TEST_F(LivroCaixa, ANullNewestBalanceCountsAsZeroAndEachDeleteTakesOnlyItsOwnEntries)
{
  Exec("insert into livrocaixa (tipo, valor, saldoacumulado) values ('E', 10, 10), ('S', 3, null)");
  EXPECT_EQ(C::GetSaldoAcumulado(), 0.0);
  const int32_t v = dados::Venda();
  const int32_t l = dados::Linha(v, 1, "Dinheiro", "4.00", "0");
  C::GravaVendaPDV(v);
  // 0 + 4 = 4; skipping back to the last balance that is not null would give 14.
  EXPECT_EQ(C::GetByPgtoVenda(l)->Saldoacumulado, 4.0);

  Exec("delete from livrocaixa");
  // The balances 1 to 5 serve as row labels. Rows 1 to 4 each carry one reference, and row 5
  // carries none and must outlast every delete.
  Exec("insert into livrocaixa (tipo, valor, saldoacumulado, codpgtomovimentoecf, codpedidovenda, codpedido, "
       "codcontasareceber) values ('E', 1, 1, 51, null, null, null), ('E', 1, 2, null, 52, null, null), "
       "('E', 1, 3, null, null, 53, null), ('E', 1, 4, null, null, null, 54), ('E', 1, 5, null, null, null, null)");
  // The cases build on each other: each expected list is what remains after its own delete and
  // those before it, so their order matters.
  const struct {
    const char* caso;
    std::function<void()> exclui;
    const char* restam;
  } casos[] = {
      {"payment line", [] { C::ExcluirPorPagamento(51); }, "2,3,4,5"},
      {"order-sale", [] { C::ExcluirPorPedidoVenda(52); }, "3,4,5"},
      {"order", [] { C::ExcluirPorPedido(53); }, "4,5"},
      {"receivable", [] { C::ExcluirPorContasaReceber(54); }, "5"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    c.exclui();
    // The surviving labels also show that a delete does not recompute the balances of later
    // entries.
    EXPECT_EQ(Texto("select string_agg(saldoacumulado::int::text, ',' order by codlivrocaixa) from livrocaixa"),
              QString::fromLatin1(c.restam));
  }
}

// The entry's mapping, property by property: no cloud table, the key from the sequence, every reference but
// the account a foreign key (a 0 stored as null), the kind and the text cut to their columns; the supply's
// and withdrawal's own columns never written through the record.
TEST(LivroCaixaMapeamento, EveryPropertyInItsOrderWithItsColumnMarkersAndSizes)
{
  // A plain TEST suffices, as the mapping is read from the record's metadata and needs no forms of
  // payment.
  const bv::EntityMeta& m = TLivroCaixa::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("livrocaixa l"));
  EXPECT_TRUE(m.GetTableName(false, false).isEmpty());
  // Codplanoconta has no FKPg marker, which fits the 0 stored for a form without an account. The
  // last four carry IgnorePg, which is why the record test above finds their defaults.
  const bvtest::PropEsperada props[] = {
      {"Codlivrocaixa", "codlivrocaixa", "", "l", "PKPg AutoIncPG", "", 0, 0},
      {"Tipo", "tipo", "", "l", "", "", 1, 0},
      {"Datalancamento", "datalancamento", "", "l", "", "", 0, 0},
      {"Valor", "valor", "", "l", "", "", 0, 0},
      {"Descricao", "descricao", "", "l", "", "", 100, 0},
      {"Saldoacumulado", "saldoacumulado", "", "l", "", "", 0, 0},
      {"Valorsaldo", "valorsaldo", "", "l", "", "", 0, 0},
      {"Codplanoconta", "codplanoconta", "", "l", "", "", 0, 0},
      {"Codpagamentoparcial", "codpagamentoparcial", "", "l", "FKPg", "", 0, 0},
      {"Codpedido", "codpedido", "", "l", "FKPg", "", 0, 0},
      {"Codentrega", "codentrega", "", "l", "FKPg", "", 0, 0},
      {"CodPgtoMovimentoEcf", "codpgtomovimentoecf", "", "l", "FKPg", "", 0, 0},
      {"CodPedidoVenda", "codpedidovenda", "", "l", "FKPg", "", 0, 0},
      {"CodPgtoPedidoVenda", "codpgtopedidovenda", "", "l", "FKPg", "", 0, 0},
      {"CodVenda", "codvenda", "", "l", "FKPg", "", 0, 0},
      {"CodCliente", "codcliente", "", "l", "FKPg", "", 0, 0},
      {"CodContasaReceber", "codcontasareceber", "", "l", "FKPg", "", 0, 0},
      {"Codnfcom", "codnfcom", "", "l", "FKPg", "", 0, 0},
      {"Codoperadordecaixa", "codoperadordecaixa", "", "l", "IgnorePg", "", 0, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "", "l", "IgnorePg", "", 0, 0},
      {"Origem", "origem", "", "l", "IgnorePg", "", 0, 0},
      {"Lancadomanual", "lancadomanual", "", "l", "IgnorePg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

} // namespace

} // namespace test_livrocaixa
