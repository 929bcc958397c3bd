#pragma once
// The rules of the instalment window (TFGerarParcelas, "Gerar Financeiro"): one on-account payment line
// split into instalments (value, label, due date, document number) that the operator generates, edits
// and confirms, or that the caller runs without showing the window (ParcelaDireto). Money is exact to
// the cent: each instalment is the equal share cut to the cent and the last one takes the rest.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvPresenter.h"

#include <QString>

#include <vector>

// One grid row, as its four cells show it.
struct TLinhaParcela {
  QString Valor;     // column 0, "33,33"
  QString Parcela;   // column 1, "2/3"
  QString Data;      // column 2, "09/02/2026"
  QString Documento; // column 3, "1234/2"
};

class TGerarParcelasRegras final : public bv::ui::PedidoJanela {
public:
  QString Janela() const override { return QStringLiteral("TFGerarParcelas"); }

  // Filled by the caller.
  QString NumeroNF;     // prefix of the document numbers
  Currency Valor;       // edtvalor
  QString Parcelas;     // edtparcelas
  QString Intervalo;    // edtintervalo (days)
  TDate Data;           // edtdata: the first due date
  TDate DataVenda;      // no due date may lie before it (0: no limit)
  bool ParcelaDireto = false;

  // Results.
  bool gerar = false;        // true only after a successful Gravar
  int parcelas = 0;          // instalments of the last successful generation
  int ParcelasParcial = 0;   // the grid row selected last (1-based)
  std::vector<TLinhaParcela> Grade; // rows 1..N
  bool GravarHabilitado = false;
  bool IntervaloHabilitado = true;

  // "Gerar": checks the inputs and writes the grid. False when refused (its message shown).
  bool Gerar();
  // The operator selected a grid row (1-based).
  void SelecionaLinha(int Linha) { ParcelasParcial = Linha; }
  // The focus left the grid: the rows up to the selected one keep what was typed (cut to what is left of
  // the value), the rest of the value is spread over the rows after it, the last taking the rounding
  // rest. A cell that is not a number ends it, the rows rewritten so far keeping their new text.
  void Recalcula();
  // "Gravar": true (and gerar) when a generation succeeded and every row holds a valid value and due
  // date adding up to the value; otherwise the first fault is shown and the window stays.
  bool Gravar();
  // Leaving edtparcelas: an empty count is refused and cleared; a count below 2 disables the interval.
  void SaiParcelas();
  // Direct mode: Gerar then Gravar without a window.
  bool RodaDireto();

  // A cell of column 0 as money ("1.234,56", "40"); false when it is no number.
  static bool LeValor(const QString& Texto, Currency& Valor);
  // A cell of column 2 as a date; false when it is no calendar date.
  static bool LeData(const QString& Texto, TDate& Data);
};
