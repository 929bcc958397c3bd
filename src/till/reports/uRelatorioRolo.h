#pragma once
// The till's roll printouts built line by line: logo band, cut line, centred titles, label and value
// lines, group headings and the credit line at the foot. Each line is its own band, so a roll is as long
// as its content; objects given a name can be found and changed before printing.
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/Currency.h"
#include "till/uCreditoRelatorio.h"

#include <QString>

namespace bv::relatorios {

class TRolo {
public:
  // width 77 mm for the receipts and shift reports, 72 mm for the kitchen and order documents; page
  // height 0 is the endless roll.
  explicit TRolo(const QString& nome, double largura = 77, double altura = 0);

  bv::report::Relatorio Relatorio;

  // The logo band MDLogo with the shop's report logo (shown only when one is stored).
  void Logo(const QByteArray& imagem);
  void Corte();
  // One line of text; centred and bold as asked; nome names the text object; recuo (mm) indents it (a
  // wrapped text drops its leading blanks).
  void Texto(const QString& texto, bool centro = false, bool negrito = false, double tamanho = 8,
             const QString& nome = {}, double recuo = 0);
  // A label on the left and its value on the right of the same line.
  void Par(const QString& rotulo, const QString& valor, bool negrito = false, const QString& nomeRotulo = {});
  void Valor(const QString& rotulo, Currency valor, bool negrito = false) { Par(rotulo, Moeda(valor), negrito); }
  // Up to four columns over the width, the first left-aligned and the others right-aligned.
  void Colunas(const QStringList& colunas, bool negrito = false);
  void Separador();
  void Espaco(double mm = 3);
  void Rodape();

  static QString Moeda(Currency v);

private:
  bv::report::Banda& NovaBanda(double altura);
  double largura_;
  int bandas_ = 0;
};

} // namespace bv::relatorios
