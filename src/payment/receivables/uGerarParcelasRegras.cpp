/*
 * Splits one amount into instalments kept as text cells in Grade, lets them be edited and checks
 * them before they are accepted. Gerar fills the grid, Recalcula spreads the rest after an edit,
 * and Gravar reads every cell back through LeValor and LeData. The count in parcelas ties them
 * together: Recalcula and Gravar do nothing unless it matches the grid's size. Valor stays the
 * reference throughout.
 */
#include "payment/receivables/uGerarParcelasRegras.h"

#include "frame/bvAviso.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"

#include <algorithm>
#include <cmath>

using bv::Aviso;

namespace {

const QString kPreencher = QStringLiteral("Preencher todos os campos antes de gerar a parcela.");
const QString kImpossivel = QStringLiteral("Impossível Gerar Parcela, Verifique as Informações e Tente Novamente!");

QString Fixo2(Currency v)
{
  return bv::FormatCurr(QStringLiteral("0.00"), v);
}

} // namespace

bool TGerarParcelasRegras::LeValor(const QString& Texto, Currency& Valor)
{
  QString t = Texto.trimmed();
  // Dots are taken as thousands separators: "1.234,56" becomes "1234,56", and "12.50" reads as
  // 1250. Valor is left alone when the text is refused.
  t.remove(QLatin1Char('.'));
  Currency c;
  if (t.isEmpty() || !bv::TryStrToCurr(t, c)) return false;
  Valor = bv::RoundABNT(c, 2);
  return true;
}

bool TGerarParcelasRegras::LeData(const QString& Texto, TDate& Data)
{
  if (!TFuncoesUteis::ValidaData(Texto)) return false;
  TDateTime d;
  if (!bv::TryStrToDate(Texto.trimmed(), d)) return false;
  Data = TDate(std::floor(d.Val));
  return true;
}

bool TGerarParcelasRegras::Gerar()
{
  const QString dataTexto = bv::DateToStr(Data);
  // A first due date the window could not read arrives as no date at all.
  if (Valor <= Currency(0) || Parcelas.trimmed().isEmpty() || Intervalo.trimmed().isEmpty() || !(Data.Val > 0) ||
      !TFuncoesUteis::ValidaData(dataTexto)) {
    Aviso(kPreencher);
    return false;
  }
  int intervalo = 0, n = 0;
  const bool intervaloOk = bv::TryStrToInt(Intervalo, intervalo);
  const bool contagemOk = bv::TryStrToInt(Parcelas, n);
  // A count of 0, an interval that is no whole number of days or below 0 and a first due date before the
  // sale are refused: nothing is generated. An interval of 0 puts every instalment on the first due date.
  if (!contagemOk || n <= 0 || !intervaloOk || intervalo < 0 || (DataVenda.Val > 0 && Data < DataVenda)) {
    // A refused attempt leaves the grid on screen, but nothing can be confirmed until one succeeds.
    parcelas = ParcelasParcial = 0;
    Aviso(kImpossivel);
    return false;
  }
  // The last row counts as selected at first, so a Recalcula before any selection keeps all rows
  // and puts the difference on the last.
  parcelas = ParcelasParcial = n;
  // The equal share cut to whole cents; the last instalment takes what is left.
  const Currency valor = bv::RoundABNT(Valor, 2);
  // Raw counts ten-thousandths, so 100 of them make a cent. 100.00 in 3 is 10000 cents, 3333 each:
  // two rows of 33.33 and a last one of 33.34. When there are fewer cents than rows, the last row
  // takes everything.
  const int64_t centavos = valor.Raw() / 100;
  const Currency base = Currency::FromRaw((centavos / n) * 100);
  const Currency resto = valor - base * n;
  Grade.assign(size_t(n), {});
  for (int i = 1; i <= n; ++i) {
    TLinhaParcela& l = Grade[size_t(i - 1)];
    l.Valor = Fixo2(i == n ? base + resto : base);
    l.Parcela = QString::number(i) + QLatin1Char('/') + QString::number(n);
    // The interval is in days, not months: from 10/01/2026 with 30 days, the second row falls on
    // 09/02/2026.
    l.Data = bv::DateToStr(TDate(Data.Val + double(i - 1) * intervalo));
    l.Documento = NumeroNF + QLatin1Char('/') + QString::number(i);
  }
  GravarHabilitado = true;
  return true;
}

void TGerarParcelasRegras::Recalcula()
{
  const int TotalParcelasParcial = int(Grade.size());
  const int n = TotalParcelasParcial;
  if (parcelas < 1 || n != parcelas) return;
  // A selection outside the grid is pulled to its first or last row, which keeps the indexes below
  // valid.
  const int k = std::clamp(ParcelasParcial, 1, n);
  Currency ValorTotalParcial = bv::RoundABNT(Valor, 2); // not yet assigned
  // Rewritten cells in the shortest notation: "40", "33,5".
  for (int i = 1; i <= k; ++i) {
    Currency v;
    if (!LeValor(Grade[size_t(i - 1)].Valor, v)) return;
    if (v < Currency(0)) return;
    // A typed value is cut to what is left: with 100.00, rows of 70 and 50 become 70 and 30, and
    // the rows after them get 0.
    if (ValorTotalParcial >= v) {
      ValorTotalParcial -= v;
    } else {
      v = ValorTotalParcial;
      ValorTotalParcial = Currency(0);
    }
    Grade[size_t(i - 1)].Valor = bv::CurrToStr(v);
  }
  if (k == n) {
    // With no rows after the selected one, the last takes what is left: 20, 30 and 40 of 100.00
    // end as 20, 30 and 50.
    Currency ultimo;
    if (!LeValor(Grade[size_t(n - 1)].Valor, ultimo)) return;
    Grade[size_t(n - 1)].Valor = bv::CurrToStr(ultimo + ValorTotalParcial);
    return;
  }
  const int ValorRestoParcelas = n - k;
  // With 50.00 left for 3 rows the share rounds to 16.67, which is 0.01 too much in all, so the
  // last row gets 16.66.
  const Currency ValorRestoParcial = bv::RoundABNT(ValorTotalParcial / Currency(ValorRestoParcelas), 2);
  for (int i = k + 1; i <= n; ++i) {
    Currency v = ValorRestoParcial;
    if (i == n) v = ValorRestoParcial + bv::RoundABNT(ValorTotalParcial - ValorRestoParcial * ValorRestoParcelas, 2);
    Grade[size_t(i - 1)].Valor = bv::CurrToStr(v);
  }
}

bool TGerarParcelasRegras::Gravar()
{
  if (parcelas < 1 || int(Grade.size()) != parcelas) return false;
  Currency soma;
  for (const TLinhaParcela& l : Grade) {
    TDate d;
    if (!LeData(l.Data, d) || (DataVenda.Val > 0 && d < DataVenda)) {
      Aviso(QStringLiteral("Data Inválida ") + l.Data + QStringLiteral("!"));
      return false;
    }
    Currency v;
    if (!LeValor(l.Valor, v) || v < Currency(0)) {
      Aviso(QStringLiteral("Valor Inválido ") + l.Valor + QStringLiteral("!"));
      return false;
    }
    soma += v;
  }
  // Currency is fixed point, so the exact comparison is sound; a difference of one cent refuses
  // the grid.
  if (soma != bv::RoundABNT(Valor, 2)) {
    Aviso(QStringLiteral("A Soma das Parcelas (") + bv::FormatMoney(soma) +
          QStringLiteral(") Difere do Valor (") + bv::FormatMoney(Valor) + QStringLiteral(")!"));
    return false;
  }
  gerar = true;
  return true;
}

void TGerarParcelasRegras::SaiParcelas()
{
  if (Parcelas.trimmed().isEmpty()) {
    Aviso(QStringLiteral("Quantidade de Parcela(s) Inválida."));
    Parcelas.clear();
    return;
  }
  int intervalo = 0;
  const int n = bv::StrToIntDef(Parcelas, 0);
  // Text that is no number counts as 0 instalments. The interval is disabled only if it already
  // holds a number above 0; a blank one stays editable because Gerar would refuse it.
  IntervaloHabilitado = !(n < 2 && bv::TryStrToInt(Intervalo, intervalo) && intervalo > 0);
}

bool TGerarParcelasRegras::RodaDireto()
{
  ParcelaDireto = true;
  // The result can be ignored on a new object: a refused Gerar leaves parcelas at 0, and Gravar
  // then returns false without a second message.
  Gerar();
  return Gravar();
}
