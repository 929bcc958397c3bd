// Interest and fines of the marked instalments at the payment date.
#include "payment/receivables/uEncargosReceber.h"
#include "platform/rtl/BrFormat.h"

#include <gtest/gtest.h>

namespace test_encargos {

namespace {

// Checks how TEncargosReceber::RecalculaEncargos turns a list of instalments, a set of rates and a
// payment date into interest, fine and total. The function writes its results into the rows it is
// given, so each test builds rows with Parcela, runs it and reads the same rows back. Late charges
// depend on the days between the due date and this fixed date, while flat interest and the fixed
// fine are shared by value over the marked rows. The last test covers what a second working does
// to rows that already hold charges.
const TDate kPagamento = bv::EncodeDate(2026, 3, 20);

// The charge fields and Valortotal are left as a new row has them, so a total seen after the
// recalculation was written by it.
TParcelaReceber Parcela(double valor, int diasAtraso, bool marcada = true)
{
  TParcelaReceber p;
  p.Marcado = marcada;
  p.Valor = Currency(valor);
  // Dates count in days, so 10 days late gives 10 March 2026 and -5 gives a due date five days
  // after the payment.
  p.Datavencimento = TDate(kPagamento.Val - diasAtraso);
  return p;
}

TEST(Encargos, InterestAndFineOfOneInstalment)
{
  // Interest runs on the days late less one: 100 at 1% a day, ten days late, is 100 x 1% x 9 =
  // 9.00. In simple mode the rate is divided by 30 first: 0.075 / 30 = 0.0025, kept as 0.002, so
  // 10000 gives 1.80. For the tiny fine, interest of 0.603 shows as 0.60; adding 0.004 makes
  // 0.607, which rounds to 0.61, and the fine is the 0.01 between them.
  const struct {
    const char* caso;
    double valor;
    int atraso;
    // Filled by position: settings read, interest rate (daily, or monthly in simple mode), flat
    // interest in percent, fixed fine as an amount, fine in percent, simple mode.
    TConfigFinanc config;
    double juros, multa, total;
    double porcentagem; // the interest rate kept with an overdue instalment
  } casos[] = {
      {"ten days late", 100, 10, {true, 1, 0, 0, 2, false}, 9.00, 2.00, 111.00, 1},
      {"simple mode: monthly rate over 30 days", 100, 10, {true, 2, 0, 0, 0, true}, 0.60, 0, 100.60, 2},
      {"simple mode: a daily rate's half goes to the even digit", 10000, 10, {true, 0.075, 0, 0, 0, true}, 1.80, 0,
       10001.80, 0.075},
      {"one day late: the fine only", 100, 1, {true, 1, 0, 0, 2, false}, 0, 2.00, 102.00, 1},
      {"a percent fine without daily interest", 100, 10, {true, 0, 0, 0, 2, false}, 0, 2.00, 102.00, 0},
      {"the fine is what it adds to the rounded interest", 100, 10, {true, 2, 0, 0, 0.004, true}, 0.60, 0.01,
       100.61, 2},
      {"due on the payment date", 100, 0, {true, 1, 0, 0, 2, false}, 0, 0, 100, 0},
      {"not yet due", 100, -5, {true, 1, 0, 0, 2, false}, 0, 0, 100, 0},
      {"settings not read", 100, 10, {false, 1, 0, 0, 2, false}, 0, 0, 100, 0},
      {"settings not read: no flat interest nor fixed fine", 100, 10, {false, 0, 5, 10, 0, false}, 0, 0, 100, 0},
      {"negative rates charge nothing", 100, 10, {true, -1, 0, 0, -2, false}, 0, 0, 100, 0},
      {"a negative flat interest or fixed fine charges nothing", 100, 10, {true, 0, -5, -10, 0, false}, 0, 0, 100, 0},
      {"value 0 gets no charge", 0, 10, {true, 1, 5, 10, 2, false}, 0, 0, 0, 0},
      {"a negative value gets no charge", -10, 10, {true, 1, 5, 10, 2, false}, 0, 0, -10, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    std::vector<TParcelaReceber> l{Parcela(k.valor, k.atraso)};
    TEncargosReceber::RecalculaEncargos(l, k.config, kPagamento);
    EXPECT_EQ(l[0].Valorjuros, Currency(k.juros));
    EXPECT_EQ(l[0].Valormulta, Currency(k.multa));
    EXPECT_EQ(l[0].Valortotal, Currency(k.total));
    // The rate stays with an overdue row even when it earned no interest: one day late gives
    // interest 0 but rate 1. A row that is not overdue, or a negative rate, leaves 0.
    EXPECT_DOUBLE_EQ(l[0].Porcentagemjuros, k.porcentagem);
  }
}

TEST(Encargos, FlatInterestAndFixedFineSharedOverTheMarked)
{
  // The last one, marked and negative, takes no share and counts in no share.
  std::vector<TParcelaReceber> l{Parcela(100, 0), Parcela(300, -10), Parcela(500, 3, false), Parcela(-50, 3)};
  // 5% flat interest and a fixed fine of 10. The base is 100 + 300 = 400, so the fine splits into
  // 10 x 100/400 = 2.50 and 10 x 300/400 = 7.50. Neither row is late, which shows that these two
  // charges do not wait for the due date.
  TConfigFinanc c{true, 0, 5, 10, 0, false};
  TEncargosReceber::RecalculaEncargos(l, c, kPagamento);
  EXPECT_EQ(l[3].Valorjurostotal + l[3].Valormulta, Currency(0));
  EXPECT_DOUBLE_EQ(l[3].Porcentagemjurostotal, 0);
  EXPECT_EQ(l[3].Valortotal, Currency(-50));
  EXPECT_EQ(l[0].Valorjurostotal, Currency(5));
  EXPECT_EQ(l[1].Valorjurostotal, Currency(15));
  EXPECT_DOUBLE_EQ(l[0].Porcentagemjurostotal, 5);
  EXPECT_DOUBLE_EQ(l[1].Porcentagemjurostotal, 5);
  EXPECT_DOUBLE_EQ(l[2].Porcentagemjurostotal, 0);
  EXPECT_EQ(l[0].Valormulta, Currency(2.5));
  EXPECT_EQ(l[1].Valormulta, Currency(7.5));
  EXPECT_EQ(l[0].Valortotal, Currency(107.5));
  EXPECT_EQ(l[1].Valortotal, Currency(322.5));
  EXPECT_EQ(l[2].Valortotal, Currency(0)); // unmarked rows are never touched
  // The marked row of -50 is left out of this sum too; counting it would give 350.
  EXPECT_EQ(TEncargosReceber::TotalValorMarcado(l), Currency(400));
  // Unmarking keeps the last charges; marking again works them out anew.
  l[0].Marcado = false;
  TEncargosReceber::RecalculaEncargos(l, c, kPagamento);
  EXPECT_EQ(l[0].Valortotal, Currency(107.5));
  // With the first row unmarked the base is 300 alone, so this row now carries the whole fine
  // instead of 7.50.
  EXPECT_EQ(l[1].Valormulta, Currency(10));

  // Each share is rounded alone; the shares are not made to add up to the fine.
  std::vector<TParcelaReceber> tres{Parcela(100, 0), Parcela(100, 0), Parcela(100, 0)};
  // 10 / 3 is rounded to 3.33 in each row, so the three rows together charge 9.99.
  TEncargosReceber::RecalculaEncargos(tres, {true, 0, 0, 10, 0, false}, kPagamento);
  for (const TParcelaReceber& p : tres) {
    EXPECT_EQ(p.Valormulta, Currency(3.33));
    EXPECT_EQ(p.Valortotal, Currency(103.33));
  }
}


// A marked row starts from its value, every charge and discount of an earlier working cleared; an unmarked row
// keeps whatever it holds.
TEST(Encargos, MarkedRowsStartFromTheirValueAndUnmarkedOnesAreLeft)
{
  // Each charge field gets a different number, so a field that is missed or mixed up with another
  // shows in the comparison.
  const auto antiga = [](bool marcada) {
    TParcelaReceber p = Parcela(100, 10, marcada);
    p.Valorjuros = Currency(1);
    p.Valorjurostotal = Currency(2);
    p.Valormulta = Currency(3);
    p.Valordesconto = Currency(4);
    p.Valordescontoporcentagem = Currency(5);
    p.Porcentagemjuros = 6;
    p.Porcentagemjurostotal = 7;
    p.Porcentagemdesconto = 8;
    p.Valortotal = Currency(9);
    return p;
  };
  // Joins the nine result fields into one text, so that one comparison covers them all and a
  // failure prints both rows whole.
  const auto colunas = [](const TParcelaReceber& p) {
    return QStringList{p.Valorjuros.ToString(), p.Valorjurostotal.ToString(), p.Valormulta.ToString(),
                       p.Valordesconto.ToString(), p.Valordescontoporcentagem.ToString(),
                       QString::number(p.Porcentagemjuros), QString::number(p.Porcentagemjurostotal),
                       QString::number(p.Porcentagemdesconto), p.Valortotal.ToString()}
        .join(u'|');
  };
  std::vector<TParcelaReceber> l{antiga(true), antiga(false)};
  // Default settings charge nothing, although the marked row is ten days late; what is left in it
  // is the effect of the clearing alone.
  TEncargosReceber::RecalculaEncargos(l, TConfigFinanc{}, kPagamento);
  TParcelaReceber limpa = Parcela(100, 10);
  // Parcela does not set the total, while a recalculated row without charges is due at its value.
  limpa.Valortotal = Currency(100);
  EXPECT_EQ(colunas(l[0]), colunas(limpa)) << "every charge cleared, due at its value";
  EXPECT_EQ(colunas(l[1]), colunas(antiga(false)));
}

} // namespace

} // namespace test_encargos
