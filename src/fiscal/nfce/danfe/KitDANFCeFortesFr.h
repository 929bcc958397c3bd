#pragma once
// The roll receipt of an NFC-e (DANFCe) and the receipt of a cancelled NFC-e, laid out band by band on the
// report engine for an 80 mm or 58 mm roll: printed through CUPS, or rendered to PDF (file or stream).
#include "fiscal/nfce/danfe/KitDFeReportFortes.h"
#include "fiscal/nfce/danfe/KitNFeDANFEClass.h"
#include "platform/report/bvRelatorio.h"

namespace kit {

enum TKitNFeDANFCeFiltro { fiNenhum, fiPDF };

class TKitNFeDANFCeFortes : public TKitNFeDANFCEClass {
public:
  QString NomeClasse() const override { return QStringLiteral("TKitNFeDANFCeFortes"); }

  int TamanhoLogoHeight = 50; // pixels
  int TamanhoLogoWidth = 77;
  TFonteRelatorio FonteLinhaItem{QStringLiteral("Liberation Mono"), 7 / 0.75, false};

  void ImprimirDANFE(const nfe::TNFe* NFe) override;
  void ImprimirDANFEResumido(const nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(const nfe::TNFe* NFe) override;
  void ImprimirDANFEPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;
  void ImprimirDANFEResumidoPDF(const nfe::TNFe* NFe) override;
  void ImprimirDANFEResumidoPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;
  // The cancellation receipt; Cancelada is left as the caller set it.
  void ImprimirDANFECancelado(const nfe::TNFe* NFe) override;
  void ImprimirEVENTO(const nfe::TNFe* NFe) override { ImprimirDANFECancelado(NFe); }
  void ImprimirEVENTOPDF(const nfe::TNFe* NFe) override;
  void ImprimirEVENTOPDF(QIODevice& AStream, const nfe::TNFe* NFe) override;

  // The laid-out receipts, for a preview window or a benchmark.
  bv::report::Relatorio MontarVenda(const nfe::TNFe& NFe, bool Resumido) const;
  bv::report::Relatorio MontarCancelamento(const nfe::TNFe& NFe) const;
  // The paper width in millimetres: LarguraBobina at 96 dpi, rounded (302 px give 80 mm).
  int LarguraPapelMm() const;
  // The QR-code text: the document's trimmed infNFeSupl.qrCode; without one, the linked NF-e
  // component's for the document.
  QString TextoQRCode(const nfe::TNFe& NFe) const;
  // The consultation address: the document's infNFeSupl.urlChave; without one, the linked NF-e
  // component's for the document's state, environment and version.
  QString URLConsulta(const nfe::TNFe& NFe) const;
  // The default file name: the access key's letters and digits followed by "-nfe.pdf".
  static QString NomeArquivoPadrao(const nfe::TNFe& NFe);
  // The print job's title: NomeDocumento, or the access key followed by "-cancelado" for the cancellation
  // receipt and by "-nfe.xml".
  QString TituloImpressao(const nfe::TNFe& NFe, bool Cancelamento) const;

  // The one-line item: "[DesProd]" of the template filled with the description, cut or padded to the
  // first length from 10 characters on whose line is at least 40 px short of the width.
  static QString AjustarDescricaoProduto(const QString& modelo, const QString& xProd, double larguraPx,
                                         const TFonteRelatorio& fonte);
  // Texts of the receipt (also checked by tests).
  static QString MontarEnderecoEmitente(const nfe::TNFe& NFe);
  QString LinhaConsumidor(const nfe::TNFe& NFe) const;
  QString TextoTributos(const nfe::TNFe& NFe) const;
  QStringList Observacoes(const nfe::TNFe& NFe) const;
  QString NumeroDocumento(const nfe::TNFe& NFe) const;
  QString SerieDocumento(const nfe::TNFe& NFe) const;

  // The document to print: the one given, else the first of the linked NF-e component's list; with
  // neither, "Componente KitNFe não atribuído".
  const nfe::TNFe& AtribuirNFe(const nfe::TNFe* NFe) const;

private:
  void Imprimir(const nfe::TNFe* NFe, bool Cancelamento, bool Resumido, TKitNFeDANFCeFiltro Filtro,
                QIODevice* AStream);
  // The sale's receipt and the cancellation's (always summarised).
  void ImprimirVenda(const nfe::TNFe* NFe, bool Resumido, TKitNFeDANFCeFiltro Filtro, QIODevice* AStream)
  {
    Imprimir(NFe, false, Resumido, Filtro, AStream);
  }
  void ImprimirCancelamento(const nfe::TNFe* NFe, TKitNFeDANFCeFiltro Filtro, QIODevice* AStream)
  {
    Imprimir(NFe, true, true, Filtro, AStream);
  }
};

} // namespace kit
