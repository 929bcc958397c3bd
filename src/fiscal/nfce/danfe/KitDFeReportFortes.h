#pragma once
// Operations shared by the banded receipt layouts: pixel and font conversions, column spreading, font
// fitting and logo loading. Widths are pixels at 96 dpi (the layouts' design unit); fonts are measured the
// way the report engine measures them.
#include "platform/report/bvRelatorio.h"

#include <QByteArray>
#include <QString>

namespace kit {

class TKitDFeReport;

struct TFonteRelatorio {
  QString Familia = QStringLiteral("Liberation Sans");
  double AlturaPx = 9; // character height in pixels at 96 dpi
  bool Negrito = false;
  bool Italico = false;
  double Pontos() const { return AlturaPx * 0.75; }
};

class TDFeReportFortes {
public:
  static double PxParaMm(double px) { return px * 25.4 / 96.0; }
  // The text's width in pixels at 96 dpi in the font.
  static double LarguraTexto(const QString& texto, const TFonteRelatorio& fonte);
  // The text cut to n characters, then padded, or its "|" separators widened evenly (the rightmost ones
  // take the remainder) so that it has exactly n characters.
  static QString TextoEspacejado(const QString& texto, int n);
  // The text spread over the width: the longest spread form narrower than the width.
  static QString EspacejarTextoGrafico(const QString& texto, double larguraPx, const TFonteRelatorio& fonte);
  // The font height (pixels) at which the text fits one line of the width, going down to the minimum.
  static double DiminuirFonteSeNecessario(const QString& texto, double larguraPx, TFonteRelatorio fonte,
                                          double minimoPx);
  // The picture of a logo setting: the file it names, else the text itself as the picture's bytes (one
  // byte per character); empty when neither decodes.
  static QByteArray CarregarLogo(const QString& logo);
  // The PDF file to write: refused when blank ("Erro ao gerar PDF. Arquivo não informado"); a name without
  // folder goes into the program's folder; a missing folder is created, or refused when it cannot be.
  static QString AjustarFiltroPDF(const QString& Arquivo);
  // The report's page margins (millimetres): the component's top, bottom, left and right ones.
  static void AjustarMargem(bv::report::Relatorio& Report, const TKitDFeReport& Componente);
  // The printer and copies a report is printed with: with copies asked for (NumCopias above 0) the
  // component's printer when it names one and its copies; without, the current printer and one copy.
  struct AjusteImpressao {
    QString Impressora;
    int Copias = 1;
  };
  static AjusteImpressao AjustarReport(const TKitDFeReport& Componente);
};

} // namespace kit
