// The instalment rules: the equal shares cut to the cent with the rest on the last one, the due dates,
// the recomputation after the operator types a row, and every refusal.
#include "support/bvTestPagamento.h"
#include "payment/receivables/uGerarParcelasRegras.h"
#include "platform/rtl/BrFormat.h"

namespace test_gerarparcelas {

using namespace bvtest;

namespace {

// Exercises TGerarParcelasRegras, which splits a sale's value into instalments, as the window
// would drive it. Regras fills in the typed fields, Gerar builds the rows in Grade, Recalcula
// spreads the rest after a row is typed over, and Gravar checks the rows and confirms them by
// setting gerar. Recalcula works from the row last given to SelecionaLinha, so that call comes
// first. The rows hold text in Brazilian format, and the tests compare that text along with the
// messages the presenter saw.
class GerarParcelas : public EstacaoPagamento {
protected:
  // Starts from a valid form, so a test changes only the field it is about. The sale is dated 5
  // January 2026, five days before the default first due date, which leaves room for a date before
  // the sale.
  TGerarParcelasRegras Regras(const char* valor, const char* n, const char* intervalo = "30",
                              TDate data = bv::EncodeDate(2026, 1, 10))
  {
    TGerarParcelasRegras r;
    r.NumeroNF = QStringLiteral("1234");
    r.Valor = bv::StrToCurr(QString::fromUtf8(valor));
    r.Parcelas = QString::fromUtf8(n);
    r.Intervalo = QString::fromUtf8(intervalo);
    r.Data = data;
    r.DataVenda = bv::EncodeDate(2026, 1, 5);
    r.ParcelaDireto = true;
    return r;
  }
  static QStringList Valores(const TGerarParcelasRegras& r)
  {
    QStringList v;
    for (const auto& l : r.Grade) v << l.Valor;
    return v;
  }
};

// Shares are cut, not rounded: 100.00 / 3 gives 33.33 twice and the last row gets 100.00 - 66.66 =
// 33.34. For 1234.57 in two, 617.285 is cut to 617.28 and 617.29 is left. A value smaller than one
// cent per row leaves zeros in front, as 0.01 in three shows.
TEST_F(GerarParcelas, EqualSharesCutToTheCentTheLastTakesTheRest)
{
  const struct {
    const char *valor, *n;
    QStringList esperado;
  } casos[] = {
      {"100,00", "3", {"33,33", "33,33", "33,34"}},
      {"10,00", "4", {"2,50", "2,50", "2,50", "2,50"}},
      {"0,01", "3", {"0,00", "0,00", "0,01"}},
      {"0,29", "1", {"0,29"}},
      {"1234,57", "2", {"617,28", "617,29"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.valor);
    auto r = Regras(k.valor, k.n);
    // Stops here on failure, since the checks below are about rows that only a successful run
    // creates.
    ASSERT_TRUE(r.Gerar());
    EXPECT_EQ(Valores(r), k.esperado);
    EXPECT_TRUE(r.GravarHabilitado);
    // Two fields that differ only in case: Parcelas is the text typed for the count, parcelas the
    // number of rows made.
    EXPECT_EQ(r.parcelas, r.Grade.size());
  }
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

TEST_F(GerarParcelas, DueDatesLabelsAndDocuments)
{
  auto r = Regras("100,00", "3");
  ASSERT_TRUE(r.Gerar());
  ASSERT_EQ(r.Grade.size(), 3u);
  // The first row is due on the given date itself and the interval counts days, not months: 10
  // January plus 30 days is 9 February, and 30 more is 11 March.
  const char* datas[] = {"10/01/2026", "09/02/2026", "11/03/2026"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(r.Grade[i].Data, QString::fromUtf8(datas[i]));
    EXPECT_EQ(r.Grade[i].Parcela, QStringLiteral("%1/3").arg(i + 1));
    EXPECT_EQ(r.Grade[i].Documento, QStringLiteral("1234/%1").arg(i + 1));
  }
  EXPECT_TRUE(r.Gravar());
  EXPECT_TRUE(r.gerar);
}

TEST_F(GerarParcelas, RecomputationAfterTheOperatorTypesARow)
{
  // Rows up to the typed one are kept and the rest is shared over those after it: 25 + 50 leaves
  // 25, or 12.50 each. An amount above the value is brought down to it. Here shares are rounded,
  // unlike in Gerar: after 0.02, 99.98 / 3 gives 33.33 twice and the last row takes 33.32. Halves
  // go to the even cent, so 33.335 and 33.345 both become 33.34.
  const struct {
    const char* caso;
    const char *valor, *n;
    int linha;
    const char* digitado;
    QStringList esperado;
  } casos[] = {
      {"row 1 of 3 typed 40", "100,00", "3", 1, "40", {"40", "30", "30"}},
      {"row 1 of 3 over the value", "100,00", "3", 1, "150", {"100", "0", "0"}},
      {"row 2 of 4 keeps rows 1 and 2", "100,00", "4", 2, "50", {"25", "50", "12,5", "12,5"}},
      {"rest rounds onto the last row", "100,00", "4", 1, "0,01", {"0,01", "33,33", "33,33", "33,33"}},
      {"the last row takes what is not covered", "100,00", "3", 3, "10", {"33,33", "33,33", "33,34"}},
      {"thousands separators", "2000,00", "2", 1, "1.500,00", {"1500", "500"}},
      {"no trailing zeros", "50,00", "3", 1, "24,80", {"24,8", "12,6", "12,6"}},
      {"the rounding rest of the share onto the last row", "100,00", "4", 1, "0,02", {"0,02", "33,33", "33,33", "33,32"}},
      {"a typed amount rounded to the cent", "100,00", "3", 1, "33,335", {"33,34", "33,33", "33,33"}},
      {"a typed amount rounded to the even cent", "100,00", "3", 1, "33,345", {"33,34", "33,33", "33,33"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    auto r = Regras(k.valor, k.n);
    ASSERT_TRUE(r.Gerar());
    // The cases count rows from 1 as the operator does, while Grade counts from 0; SelecionaLinha
    // takes the count from 1.
    r.Grade[size_t(k.linha - 1)].Valor = QString::fromUtf8(k.digitado);
    r.SelecionaLinha(k.linha);
    r.Recalcula();
    // No rows follow the last one to take the difference, so what the operator typed there does
    // not stand.
    if (k.linha == 3) {
      // rows 1 and 2 kept, the last row gets its value plus the uncovered rest: 10 + 23.34
      EXPECT_EQ(Valores(r), (QStringList{"33,33", "33,33", "33,34"}));
      continue;
    }
    EXPECT_EQ(Valores(r), k.esperado);
    // Confirming proves that the rewritten rows still add up to the value and that text such as
    // 12,5 is read back correctly.
    EXPECT_TRUE(r.Gravar()) << presenter->Textos().join('|').toStdString();
  }
}

// A cell that is no number, or a negative one, ends the recomputation without a word: the rows before it
// keep their new text, the others theirs.
TEST_F(GerarParcelas, RecomputationStopsAtACellThatIsNoNumber)
{
  for (const char* celula : {"abc", "-5"}) {
    SCOPED_TRACE(celula);
    auto r = Regras("100,00", "3");
    ASSERT_TRUE(r.Gerar());
    r.Grade[0].Valor = QStringLiteral("40");
    r.Grade[1].Valor = QString::fromUtf8(celula);
    // Selecting row 2 makes the walk pass row 1 and meet the bad cell. Row 3 keeps the 33,34 that
    // Gerar put there, although the rows no longer add up.
    r.SelecionaLinha(2);
    r.Recalcula();
    EXPECT_EQ(Valores(r), (QStringList{"40", QString::fromUtf8(celula), "33,34"}));
  }
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

TEST_F(GerarParcelas, RefusalsKeepGravarFromConfirming)
{
  // Two kinds of refusal with a message each. An empty field, a value of 0 and an unset date count
  // as not filled in; a count of 0, an unreadable or negative interval and a date before the sale
  // are filled in but unusable.
  const struct {
    const char* caso;
    const char *valor, *n, *intervalo;
    TDate data;
    const char* mensagem;
  } casos[] = {
      {"value 0", "0", "3", "30", bv::EncodeDate(2026, 1, 10), "Preencher todos os campos antes de gerar a parcela."},
      {"count empty", "100", "", "30", bv::EncodeDate(2026, 1, 10), "Preencher todos os campos antes de gerar a parcela."},
      {"interval empty", "100", "3", "", bv::EncodeDate(2026, 1, 10), "Preencher todos os campos antes de gerar a parcela."},
      {"first due date unreadable", "100", "3", "30", TDate(), "Preencher todos os campos antes de gerar a parcela."},
      {"count 0", "100", "0", "30", bv::EncodeDate(2026, 1, 10),
       "Impossível Gerar Parcela, Verifique as Informações e Tente Novamente!"},
      {"interval that is no number", "100", "3", "abc", bv::EncodeDate(2026, 1, 10),
       "Impossível Gerar Parcela, Verifique as Informações e Tente Novamente!"},
      {"interval below 0", "100", "3", "-30", bv::EncodeDate(2026, 3, 10),
       "Impossível Gerar Parcela, Verifique as Informações e Tente Novamente!"},
      {"first due date before the sale", "100", "3", "30", bv::EncodeDate(2026, 1, 4),
       "Impossível Gerar Parcela, Verifique as Informações e Tente Novamente!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    presenter->vistos.clear();
    auto r = Regras(k.valor, k.n, k.intervalo, k.data);
    EXPECT_FALSE(r.Gerar());
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    // Gravar must refuse after a failed Gerar, so a caller that looks only at gerar does not take
    // the instalments as confirmed.
    EXPECT_FALSE(r.Gravar());
    EXPECT_FALSE(r.gerar);
  }
  // One interval of 0 with a single instalment is no interval at all; with several, each is due on the
  // first due date, also when run directly.
  auto um = Regras("100", "1", "0");
  // RodaDireto generates and confirms in one call. An interval of 0 passes here, whereas -30 is
  // refused above.
  EXPECT_TRUE(um.RodaDireto());
  EXPECT_EQ(Valores(um), QStringList{"100,00"});
  auto mesmoDia = Regras("100", "3", "0", bv::EncodeDate(2026, 1, 10));
  EXPECT_TRUE(mesmoDia.RodaDireto()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Valores(mesmoDia), (QStringList{"33,33", "33,33", "33,34"}));
  QStringList datas;
  for (const auto& l : mesmoDia.Grade) datas << l.Data;
  EXPECT_EQ(datas, (QStringList{"10/01/2026", "10/01/2026", "10/01/2026"}));
  // A later refused attempt leaves the old rows on screen but confirms nothing.
  auto r = Regras("100", "3");
  ASSERT_TRUE(r.Gerar());
  r.Parcelas = QStringLiteral("0");
  EXPECT_FALSE(r.Gerar());
  EXPECT_EQ(r.Grade.size(), 3u);
  // The three old rows are valid and add up to 100, so the refusal comes from the failed Gerar and
  // not from the rows.
  EXPECT_FALSE(r.Gravar());
}

TEST_F(GerarParcelas, GravarChecksEveryRow)
{
  const struct {
    const char* caso;
    // The row counts from 1; column 2 is the due date and any other number here means the value.
    int linha, coluna;
    const char* texto;
    const char* mensagem;
  } casos[] = {
      {"no calendar date", 2, 2, "31/02/2026", "Data Inválida 31/02/2026!"},
      {"due before the sale", 1, 2, "01/01/2026", "Data Inválida 01/01/2026!"},
      {"value that is no number", 1, 0, "abc", "Valor Inválido abc!"},
      {"value below 0", 2, 0, "-5,00", "Valor Inválido -5,00!"},
      {"rows that do not add up", 3, 0, "1,00", "A Soma das Parcelas (67,66) Difere do Valor (100,00)!"},
  };
  // Rows are generated afresh for each case and one cell is spoiled, so the message can only come
  // from that cell. In the last case 33.33 + 33.33 + 1.00 makes the 67,66 named in the message.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    presenter->vistos.clear();
    auto r = Regras("100", "3");
    ASSERT_TRUE(r.Gerar());
    auto& l = r.Grade[size_t(k.linha - 1)];
    (k.coluna == 2 ? l.Data : l.Valor) = QString::fromUtf8(k.texto);
    EXPECT_FALSE(r.Gravar());
    EXPECT_FALSE(r.gerar);
    // Exactly one message is expected: a bad cell ends the check before the sum is compared, which
    // would fail as well for a value such as -5,00.
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
  }
  // Two bad due dates: the first row that fails is the one named.
  presenter->vistos.clear();
  auto r = Regras("100", "3");
  ASSERT_TRUE(r.Gerar());
  r.Grade[1].Data = QStringLiteral("31/02/2026");
  r.Grade[2].Data = QStringLiteral("30/02/2026");
  EXPECT_FALSE(r.Gravar());
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Data Inválida 31/02/2026!")});
}

TEST_F(GerarParcelas, LeavingTheCount)
{
  auto r = Regras("100", "");
  r.SaiParcelas();
  EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade de Parcela(s) Inválida."});
  r.Parcelas = QStringLiteral("1");
  r.SaiParcelas();
  // One instalment has no following due date, so the interval of 30 is of no use and its field is
  // locked.
  EXPECT_FALSE(r.IntervaloHabilitado);
  // A single instalment without an interval leaves the interval editable.
  r.Intervalo = QStringLiteral("0");
  r.SaiParcelas();
  EXPECT_TRUE(r.IntervaloHabilitado);
  r.Parcelas = QStringLiteral("3");
  r.SaiParcelas();
  EXPECT_TRUE(r.IntervaloHabilitado);
  // Two instalments are no longer below the bound: the interval stays editable.
  r.Parcelas = QStringLiteral("1");
  r.Intervalo = QStringLiteral("30");
  r.SaiParcelas();
  // Confirms that the field is locked again first; otherwise the last check could pass on a state
  // left from before.
  ASSERT_FALSE(r.IntervaloHabilitado);
  r.Parcelas = QStringLiteral("2");
  r.SaiParcelas();
  EXPECT_TRUE(r.IntervaloHabilitado);
}

} // namespace

} // namespace test_gerarparcelas
