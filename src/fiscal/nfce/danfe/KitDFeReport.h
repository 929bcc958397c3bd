#pragma once
// The report base of every fiscal-document layout: printer, copies, PDF folder and file name, logo,
// margins and the number formats of quantities, unit prices and rates.
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <QString>

#include <functional>

namespace bv::report {
struct RelatorioPreparado;
}

namespace kit {

// The line break of the documents' texts.
inline const QString CRLF = QStringLiteral("\r\n");

// "," as decimal separator and "." for thousands, with a Delphi picture ("0" digit, "," grouping):
// FormatarNumeroBr(1234.5) == "1.234,50".
QString FormatarNumeroBr(double valor, const QString& mascara = QStringLiteral(",0.00"));
// The layouts' money fields: the number as text, and the value as the engine's number.
inline QString Dinheiro(double v)
{
  return FormatarNumeroBr(v);
}
inline double D(const Currency& c)
{
  return c.ToDouble();
}
// "dd/mm/yyyy hh:nn:ss"; empty for a date never set.
QString DataHora(TDateTime dt);
// "0" for n <= 0, else "," "0." and n zeros (",0.000" for 3).
QString MascaraDecimais(int n);
// Only the ASCII letters and digits of a text taken from document data, for file names.
QString SomenteLetrasEDigitos(const QString& texto);

enum TDetFormato { tdetInteger, tdetMascara };

class TCasasDecimais {
public:
  TDetFormato Formato = tdetInteger;
  QString MaskqCom = QStringLiteral(",0.00");
  QString MaskvUnCom = QStringLiteral(",0.00");
  QString MaskAliquota = QStringLiteral(",0.00");

  int qCom() const { return FqCom; }
  void SetqCom(int v);
  int vUnCom() const { return FvUnCom; }
  void SetvUnCom(int v);
  int Aliquota() const { return FAliquota; }
  void SetAliquota(int v);

private:
  int FqCom = 2, FvUnCom = 2, FAliquota = 2;
};

class TExpandeLogoMarcaConfig {
public:
  int Altura = 0, Esquerda = 0, Topo = 0, Largura = 0;
  bool Dimensionar = false;
  bool Esticar = true;
};

class TKitDFeReport {
public:
  virtual ~TKitDFeReport() = default;

  QString Impressora;
  int NumCopias() const { return FNumCopias; }
  void SetNumCopias(int v)
  {
    if (v >= 0) FNumCopias = v;
  }
  bool MostraPreview = true;
  bool MostraSetup = false;
  bool MostraStatus = true;
  bool UsaSeparadorPathPDF = false;
  QString Logo;
  QString Sistema = QStringLiteral("TaliscopePDV");
  QString Usuario, Site, Email;
  double MargemInferior = 8, MargemSuperior = 8, MargemEsquerda = 6, MargemDireita = 5.1;
  bool ExpandeLogoMarca = false;
  TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
  TCasasDecimais CasasDecimais;
  bool AlterarEscalaPadrao = false;
  int NovaEscala = 96;
  mutable int IndexImpressaoIndividual = 0; // raised to 1 by a layout that counts from 1 when it reads it
  int IndexImpressaoEventosIndividual = 0;

  // The name of the PDF file (and of the print job). A value with a folder stores the folder as PathPDF;
  // a name without extension gets ".pdf"; a blank value keeps the stored name.
  QString NomeDocumento() const { return FNomeDocumento; }
  void SetNomeDocumento(const QString& valor);
  // The PDF folder, with a trailing "/": the stored folder, or "pdf/" beside the program when none is
  // stored. Written with a file name, the folder is stored and the name goes to NomeDocumento.
  QString PathPDF() const;
  QString PathPDFArmazenado() const { return FPathPDF; }
  void SetPathPDF(const QString& valor);
  QString ArquivoPDF() const { return FArquivoPDF; }
  // A prepared document to the printer (Imprime), or first into the preview when MostraPreview is on and the
  // program has one: the operator prints from there.
  void ImprimeOuVisualiza(const bv::report::RelatorioPreparado& Relatorio, const std::function<void()>& Imprime) const;

  virtual QString GetSeparadorPathPDF(const QString& pastaInicial) const { return pastaInicial; }
  // Whole values without decimals unless forced; fractions always with the quantity mask.
  virtual QString FormatarQuantidade(double valor, bool ForcarDecimais = true) const;
  virtual QString FormatarValorUnitario(double valor) const;
  virtual QString FormatarAliquota(double valor) const;

protected:
  QString FArquivoPDF;

private:
  int FNumCopias = 1;
  QString FNomeDocumento, FPathPDF;
};

} // namespace kit
