/*
 * Forwards the calls of the two template-based components to a report data object that each one
 * owns and builds with itself as owner. What gets printed is chosen through the owner's indexes:
 * the A4 class steps IndexImpressaoIndividual or IndexImpressaoEventosIndividual through a list,
 * and the report data reads them back to pick the document or event. The DANFCe class forwards
 * once per call and leaves the indexes alone. PDF calls without a stream keep the returned path in
 * FArquivoPDF; calls with a stream leave that field as it was.
 */
#include "fiscal/nfce/danfe/KitNFeDANFEFR.h"

namespace kit {

using nfe::TNFe;

// ---- A4 DANFE ---------------------------------------------------------------------------------------------

TKitNFeDANFEFR::TKitNFeDANFEFR() : FdmDanfe(std::make_unique<TKitNFeFRClass>(this)) {}
TKitNFeDANFEFR::~TKitNFeDANFEFR() = default;

void TKitNFeDANFEFR::ImprimirDANFE(const TNFe* NFe)
{
  FdmDanfe->ImprimirDANFE(NFe);
}
void TKitNFeDANFEFR::ImprimirDANFEResumido(const TNFe* NFe)
{
  FdmDanfe->ImprimirDANFEResumido(NFe);
}
void TKitNFeDANFEFR::ImprimirDANFEPDF(QIODevice& AStream, const TNFe* NFe)
{
  FdmDanfe->ImprimirDANFEPDF(NFe, &AStream);
}

// A given document makes one PDF. Null makes one per document, and FArquivoPDF ends with the path
// of the last one, or blank for an empty list.
void TKitNFeDANFEFR::ImprimirDANFEPDF(const TNFe* NFe)
{
  if (NFe) {
    FArquivoPDF = FdmDanfe->ImprimirDANFEPDF(NFe);
    return;
  }
  // One PDF per document of the NF-e component.
  if (!KitNFe()) throw EKitNFeDANFEFR(QStringLiteral("Propriedade KitNFe não assinalada."));
  FArquivoPDF.clear();
  for (int i = 1; i <= KitNFe()->QuantidadeNFe(); ++i) {
    // The index counts from 1, and a positive value makes PrepareReport take just that document: i
    // = 1 reads NFeDaLista(0).
    IndexImpressaoIndividual = i;
    FArquivoPDF = FdmDanfe->ImprimirDANFEPDF(nullptr);
  }
}

void TKitNFeDANFEFR::ImprimirEVENTO(const TNFe* NFe)
{
  // -2 marks a batch print, which lets PrepareReportEvento add the pages of later events to those
  // already prepared.
  IndexImpressaoIndividual = -2;
  if (NFe) {
    IndexImpressaoEventosIndividual = 1;
    FdmDanfe->ImprimirEVENTO(nullptr);
    return;
  }
  TEventoNFe* eventos = KitNFe() ? KitNFe()->EventoDANFE() : nullptr;
  if (!eventos) {
    FdmDanfe->ImprimirEVENTO(nullptr); // raises why there is nothing to print
    return;
  }
  // One report per event of the batch; an empty batch prints nothing.
  for (int i = 1; i <= eventos->Evento.Count(); ++i) {
    IndexImpressaoEventosIndividual = i;
    FdmDanfe->ImprimirEVENTO(nullptr);
  }
}

void TKitNFeDANFEFR::ImprimirEVENTOPDF(QIODevice& AStream, const TNFe* NFe)
{
  FdmDanfe->ImprimirEVENTOPDF(NFe, &AStream);
}

void TKitNFeDANFEFR::ImprimirEVENTOPDF(const TNFe* NFe)
{
  // Anything but -2 makes PrepareReportEvento clear the earlier pages, so each PDF holds one
  // event.
  IndexImpressaoIndividual = -1;
  FArquivoPDF.clear();
  // Puts the event index back to 0 on every way out, exceptions included, so a later call starts
  // from the default event and not from the last one of this batch.
  struct Zera {
    int& i;
    ~Zera() { i = 0; }
  } zera{IndexImpressaoEventosIndividual};
  if (NFe) {
    IndexImpressaoEventosIndividual = 1;
    FArquivoPDF = FdmDanfe->ImprimirEVENTOPDF(NFe);
    return;
  }
  TEventoNFe* eventos = KitNFe() ? KitNFe()->EventoDANFE() : nullptr;
  if (!eventos) {
    FArquivoPDF = FdmDanfe->ImprimirEVENTOPDF(nullptr); // raises why there is nothing to write
    return;
  }
  // One PDF per event of the batch; an empty batch writes none.
  for (int i = 1; i <= eventos->Evento.Count(); ++i) {
    IndexImpressaoEventosIndividual = i;
    FArquivoPDF = FdmDanfe->ImprimirEVENTOPDF(nullptr);
  }
}

void TKitNFeDANFEFR::ImprimirINUTILIZACAO(const TNFe* NFe)
{
  FdmDanfe->ImprimirINUTILIZACAO(NFe);
}
void TKitNFeDANFEFR::ImprimirINUTILIZACAOPDF(const TNFe* NFe)
{
  FArquivoPDF = FdmDanfe->ImprimirINUTILIZACAOPDF(NFe);
}
void TKitNFeDANFEFR::ImprimirINUTILIZACAOPDF(QIODevice& AStream, const TNFe* NFe)
{
  FdmDanfe->ImprimirINUTILIZACAOPDF(NFe, &AStream);
}

// ---- DANFCe -----------------------------------------------------------------------------------------------

TKitNFeDANFCEFR::TKitNFeDANFCEFR() : FdmDanfe(std::make_unique<TKitNFeFRClass>(this)) {}
TKitNFeDANFCEFR::~TKitNFeDANFCEFR() = default;

void TKitNFeDANFCEFR::ImprimirDANFE(const TNFe* NFe)
{
  FdmDanfe->ImprimirDANFE(NFe);
}
void TKitNFeDANFCEFR::ImprimirDANFEResumido(const TNFe* NFe)
{
  FdmDanfe->ImprimirDANFEResumido(NFe);
}
void TKitNFeDANFCEFR::ImprimirDANFEPDF(QIODevice& AStream, const TNFe* NFe)
{
  FdmDanfe->ImprimirDANFEPDF(NFe, &AStream);
}
// Null does not loop here: PrepareReport looks at IndexImpressaoIndividual, and zero or less joins
// the component's documents in a single PDF.
void TKitNFeDANFCEFR::ImprimirDANFEPDF(const TNFe* NFe)
{
  FArquivoPDF = FdmDanfe->ImprimirDANFEPDF(NFe);
}
// The event's document is looked for among the NF-e component's documents.
void TKitNFeDANFCEFR::ImprimirEVENTO(const TNFe*)
{
  FdmDanfe->ImprimirEVENTO(nullptr);
}
void TKitNFeDANFCEFR::ImprimirEVENTOPDF(QIODevice& AStream, const TNFe* NFe)
{
  FdmDanfe->ImprimirEVENTOPDF(NFe, &AStream);
}
void TKitNFeDANFCEFR::ImprimirEVENTOPDF(const TNFe* NFe)
{
  FArquivoPDF = FdmDanfe->ImprimirEVENTOPDF(NFe);
}
void TKitNFeDANFCEFR::ImprimirINUTILIZACAO(const TNFe* NFe)
{
  FdmDanfe->ImprimirINUTILIZACAO(NFe);
}
void TKitNFeDANFCEFR::ImprimirINUTILIZACAOPDF(const TNFe* NFe)
{
  FArquivoPDF = FdmDanfe->ImprimirINUTILIZACAOPDF(NFe);
}
void TKitNFeDANFCEFR::ImprimirINUTILIZACAOPDF(QIODevice& AStream, const TNFe* NFe)
{
  FdmDanfe->ImprimirINUTILIZACAOPDF(NFe, &AStream);
}

} // namespace kit
