/*
 * Turns the fields of a TNFe into the text and amounts a layout prints, and keeps the link between
 * a layout and its NF-e component consistent from both ends. The print entry points here fail with
 * the class name until a layout overrides them; ImprimirDANFECancelado alone does work, by
 * flagging Cancelada around the virtual ImprimirDANFE. The text rules read the layout's option
 * fields on each call, so options must be set before printing. ManterXProd builds a whole item
 * description out of the smaller rules, and the item calculations return empty text or 0 for an
 * index outside Det.
 */
#include "fiscal/nfce/danfe/KitDFeDANFeReport.h"

#include "fiscal/nfce/danfe/KitDFeReport.h"
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "platform/xml/KitValidador.h"

namespace kit {

using nfe::TNFe;

namespace {
// Ends the block with the break and a space, so that further text can follow directly: "A: 1" and
// "B: 2" with "|" give "A: 1|B: 2| ". An empty list gives empty text and so leaves no stray break.
QString Juntar(const QStringList& partes, const QString& L)
{
  return partes.isEmpty() ? QString() : partes.join(L) + L + QLatin1Char(' ');
}
} // namespace

// The length without punctuation picks the picture: 14 characters make a CNPJ, 11 a CPF. Text of
// another length comes back exactly as given, not even trimmed.
QString FormatarCNPJouCPF(const QString& doc)
{
  QString d = doc.trimmed();
  d.remove(QLatin1Char('.')).remove(QLatin1Char('/')).remove(QLatin1Char('-'));
  if (d.size() == 14) return TKitValidador::FormatarCNPJ(d);
  if (d.size() == 11) return TKitValidador::FormatarCPF(d);
  return doc;
}

TKitNFeVinculoDANFE::~TKitNFeVinculoDANFE()
{
  // Clears the field directly instead of calling SetKitNFe, which would call back into a component
  // already being destroyed.
  if (FDANFE) FDANFE->FKitNFe.p = nullptr;
}

// The two setters call each other, and each stops once its own side already holds the value.
// Replacing layout A by B: FDANFE becomes B, A drops its KitNFe and sees that DANFE() is no longer
// A, then B takes this component and finds DANFE() already B.
void TKitNFeVinculoDANFE::SetDANFE(TKitDFeDANFeReport* ADANFE)
{
  if (ADANFE == FDANFE) return;
  TKitDFeDANFeReport* antigo = FDANFE;
  FDANFE = ADANFE; // first, so that the other side's calls back find the link made
  if (antigo && antigo->KitNFe() == this) antigo->SetKitNFe(nullptr);
  if (ADANFE && ADANFE->KitNFe() != this) ADANFE->SetKitNFe(this);
}

TKitDFeDANFeReport::~TKitDFeDANFeReport()
{
  // SetDANFE calls back into SetKitNFe(nullptr) on this layout, which works because the members
  // still exist while the destructor body runs.
  if (FKitNFe.p && FKitNFe.p->DANFE() == this) FKitNFe.p->SetDANFE(nullptr);
}

void TKitDFeDANFeReport::SetKitNFe(TKitNFeVinculoDANFE* AValue)
{
  if (AValue == FKitNFe.p) return;
  TKitNFeVinculoDANFE* antigo = FKitNFe.p;
  // Stored before either call below, so that the calls back from SetDANFE find this side settled
  // and the recursion ends.
  FKitNFe.p = AValue;
  // Only a component that still prints through this layout lets it go: another layout linked there since
  // keeps its link.
  if (antigo && antigo->DANFE() == this) antigo->SetDANFE(nullptr);
  if (AValue && AValue->DANFE() != this) AValue->SetDANFE(this);
}

// Falls back to the initial folder when there is no component, no document or no document at the
// index, so NFeDaLista is asked only for a valid position.
QString TKitDFeDANFeReport::GetSeparadorPathPDF(const QString& pastaInicial) const
{
  TKitNFeVinculoDANFE* kit = FKitNFe.p;
  if (!kit || kit->QuantidadeNFe() <= 0) return pastaInicial;
  int indice = IndexImpressaoIndividual;
  // The template layouts count their documents from 1.
  const QString classe = NomeClasse();
  if (classe == u"TKitNFeDANFCEFR" || classe == u"TKitNFeDANFEFR") {
    // The corrected index is stored, not just used here: a template layout still at 0 stays at 1
    // afterwards. An index of 3 then reads list position 2, while other layouts use their index as
    // the position itself.
    if (IndexImpressaoIndividual <= 0) IndexImpressaoIndividual = 1;
    indice = IndexImpressaoIndividual - 1;
  }
  if (indice < 0 || indice >= kit->QuantidadeNFe()) return pastaInicial;
  return kit->PathPDFDANFE(pastaInicial, kit->NFeDaLista(indice));
}

void TKitDFeDANFeReport::NaoImplementado(const char* operacao) const
{
  throw EKitDANFE(QString::fromLatin1(operacao) + QStringLiteral(" não implementado em: ") + NomeClasse());
}

// Returns a reference to the caller's document, not a copy, so the document must outlive its use.
const TNFe& TKitDFeDANFeReport::Documento(const TNFe* NFe)
{
  if (!NFe) throw EKitDANFE(QStringLiteral("Componente KitNFe não atribuído"));
  return *NFe;
}

void TKitDFeDANFeReport::ImprimirDANFE(const TNFe*) { NaoImplementado("ImprimirDANFE"); }
void TKitDFeDANFeReport::ImprimirDANFECancelado(const TNFe* NFe)
{
  // Overrides of ImprimirDANFE can read this flag during the call. It is cleared on both ways out,
  // so a failed print doesn't mark the next receipt as cancelled; it ends false even if it was
  // true before.
  Cancelada = true;
  try {
    ImprimirDANFE(NFe);
  } catch (...) {
    Cancelada = false;
    throw;
  }
  Cancelada = false;
}
void TKitDFeDANFeReport::ImprimirDANFEResumido(const TNFe*) { NaoImplementado("ImprimirDANFEResumido"); }
void TKitDFeDANFeReport::ImprimirDANFEPDF(const TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TKitDFeDANFeReport::ImprimirDANFEPDF(QIODevice&, const TNFe*) { NaoImplementado("ImprimirDANFEPDF"); }
void TKitDFeDANFeReport::ImprimirDANFEResumidoPDF(const TNFe*) { NaoImplementado("ImprimirDANFEResumidoPDF"); }
void TKitDFeDANFeReport::ImprimirDANFEResumidoPDF(QIODevice&, const TNFe*)
{
  NaoImplementado("ImprimirDANFEResumidoPDF");
}
void TKitDFeDANFeReport::ImprimirEVENTO(const TNFe*) { NaoImplementado("ImprimirEVENTO"); }
void TKitDFeDANFeReport::ImprimirEVENTOPDF(const TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TKitDFeDANFeReport::ImprimirEVENTOPDF(QIODevice&, const TNFe*) { NaoImplementado("ImprimirEVENTOPDF"); }
void TKitDFeDANFeReport::ImprimirINUTILIZACAO(const TNFe*) { NaoImplementado("ImprimirINUTILIZACAO"); }
void TKitDFeDANFeReport::ImprimirINUTILIZACAOPDF(const TNFe*) { NaoImplementado("ImprimirINUTILIZACAOPDF"); }
void TKitDFeDANFeReport::ImprimirINUTILIZACAOPDF(QIODevice&, const TNFe*)
{
  NaoImplementado("ImprimirINUTILIZACAOPDF");
}
void TKitDFeDANFeReport::ImprimirCupomVerde(const QString&, const QString&, const TNFe*)
{
  NaoImplementado("ImprimirCupomVerde");
}

QString TKitDFeDANFeReport::CaractereQuebraDeLinha() const
{
  if (FKitNFe.p)
    if (const QString q = FKitNFe.p->QuebraDeLinhaDANFE(); !q.isEmpty()) return q;
  return QuebraDeLinha.isEmpty() ? QStringLiteral("|") : QuebraDeLinha;
}

QString TKitDFeDANFeReport::SeparadorDetalhamentos() const
{
  return QuebraLinhaEmDetalhamentos ? CRLF : QStringLiteral(" - ");
}

QString TKitDFeDANFeReport::ManterCodigo(const QString& cEAN, const QString& cProd) const
{
  const QString ean = cEAN.trimmed();
  // "SEM GTIN" is the NF-e filler for a product without a barcode, so it counts as no code and the
  // product's own code is printed.
  if (ImprimeCodigoEan && !ean.isEmpty() && ean != QStringLiteral("SEM GTIN")) return ean;
  return cProd.trimmed();
}

QString TKitDFeDANFeReport::ManterNomeImpresso(const QString& xNome, const QString& xFant) const
{
  return ImprimeNomeFantasia && !xFant.isEmpty() ? xFant : xNome;
}

// The taxable unit goes on a second line under the commercial one. ManterQuantidades and
// ManterValoresUnitarios stack their pairs in the same order, which keeps the columns of an item
// aligned line by line.
QString TKitDFeDANFeReport::ManterUnidades(const QString& uCom, const QString& uTrib) const
{
  QString r = uCom.trimmed();
  if (!uTrib.trimmed().isEmpty()) r += CRLF + uTrib.trimmed();
  return r;
}

QString TKitDFeDANFeReport::ManterQuantidades(double qCom, double qTrib) const
{
  QString r = FormatarQuantidade(qCom);
  if (qTrib > 0) r += CRLF + FormatarQuantidade(qTrib);
  return r;
}

QString TKitDFeDANFeReport::ManterValoresUnitarios(double vUnCom, double vUnTrib) const
{
  QString r = FormatarValorUnitario(vUnCom);
  if (vUnTrib > 0) r += CRLF + FormatarValorUnitario(vUnTrib);
  return r;
}

QString TKitDFeDANFeReport::ManterInfAdFisco(const TNFe& NFe) const
{
  QString t = NFe.InfAdic.infAdFisco;
  // Removes one final CRLF, both characters of it, so that the check for the layout's own break
  // below sees the real end of the text.
  if (t.endsWith(CRLF)) t.chop(2);
  if (t.isEmpty()) return t;
  const QString L = CaractereQuebraDeLinha();
  // A closing break is needed only when another block of additional information follows, and it
  // isn't doubled if the text already ends with one.
  const bool segue = !NFe.InfAdic.infCpl.isEmpty() || NFe.InfAdic.obsFisco.Count() > 0 ||
                     NFe.InfAdic.procRef.Count() > 0 || NFe.InfAdic.obsCont.Count() > 0;
  if (segue && !t.endsWith(L)) t += L;
  return t;
}

// The label goes by the raw length, before any formatting, so the number is expected without
// punctuation.
QString TKitDFeDANFeReport::TrataDocumento(const QString& sCNPJCPF) const
{
  if (sCNPJCPF.isEmpty()) return {};
  return (sCNPJCPF.size() == 14 ? QStringLiteral(" CNPJ: ") : QStringLiteral(" CPF: ")) + FormatarCNPJouCPF(sCNPJCPF);
}

// Only the infDescricao mode joins this text to the description; the other modes give empty text
// here. With "|" as break and QuebraLinhaEmDetalhamentos off, "Azul|M" becomes " - Azul - M", the
// leading separator parting it from the product name.
QString TKitDFeDANFeReport::ManterinfAdProd(const TNFe& NFe, int Item) const
{
  if (ExibeInforAdicProduto != infDescricao || !ItemValido(NFe, Item)) return {};
  const QString S = SeparadorDetalhamentos();
  QString t = NFe.Det[Item]->infAdProd.trimmed();
  t.replace(CaractereQuebraDeLinha(), S, Qt::CaseInsensitive);
  return t.isEmpty() ? t : S + t;
}

QString TKitDFeDANFeReport::ManterXPedNItemPed(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  const auto& p = NFe.Det[Item]->Prod;
  if (!ImprimeXPedNItemPed || (p.xPed.isEmpty() && p.nItemPed.isEmpty())) return {};
  QString t = QStringLiteral(";N.Pedido = ") + p.xPed + QStringLiteral("  N.Item = ") + p.nItemPed;
  // The leading ";" is a placeholder that becomes the separator, giving for instance " - N.Pedido
  // = 12  N.Item = 3". A ";" inside xPed or nItemPed is replaced as well.
  return t.replace(QLatin1Char(';'), SeparadorDetalhamentos());
}

QString TKitDFeDANFeReport::ManterInfCompl(const TNFe& NFe) const { return NFe.InfAdic.infCpl; }

QString TKitDFeDANFeReport::ManterInfContr(const TNFe& NFe) const
{
  if (!ImprimeInfContr) return {};
  QStringList l;
  for (int i = 0; i < NFe.InfAdic.obsCont.Count(); ++i)
    l << NFe.InfAdic.obsCont[i]->xCampo + QStringLiteral(": ") + NFe.InfAdic.obsCont[i]->xTexto;
  return Juntar(l, CaractereQuebraDeLinha());
}

QString TKitDFeDANFeReport::ManterObsFisco(const TNFe& NFe) const
{
  QStringList l;
  for (int i = 0; i < NFe.InfAdic.obsFisco.Count(); ++i)
    l << NFe.InfAdic.obsFisco[i]->xCampo + QStringLiteral(": ") + NFe.InfAdic.obsFisco[i]->xTexto;
  return Juntar(l, CaractereQuebraDeLinha());
}

QString TKitDFeDANFeReport::ManterProcreferenciado(const TNFe& NFe) const
{
  QStringList l;
  for (int i = 0; i < NFe.InfAdic.procRef.Count(); ++i) {
    const auto* p = NFe.InfAdic.procRef[i];
    l << QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: ") + p->nProc + QStringLiteral(" - ORIGEM: ") +
             IndicadorProcessoToDescrStr(p->indProc);
  }
  return Juntar(l, CaractereQuebraDeLinha());
}

QString TKitDFeDANFeReport::ManterVprod(double VProd, double vDesc) const
{
  return FormatarNumeroBr(ImprimeTotalLiquido ? VProd - vDesc : VProd);
}

// Simples Nacional and MEI issuers print the CSOSN, others the CST. The single-phase fuel codes
// 02, 15, 53 and 61 are the exception: they print as CST whatever the issuer's regime.
QString TKitDFeDANFeReport::ManterCst(TpcnCRT ACRT, TCSOSNIcms ACSOSN, TCSTIcms ACST) const
{
  const bool simples = ACRT == crtSimplesNacional || ACRT == crtMEI;
  const bool mono = ACST == cst02 || ACST == cst15 || ACST == cst53 || ACST == cst61;
  return simples && !mono ? CSOSNIcmsToStr(ACSOSN) : CSTIcmsToStr(ACST);
}

QString TKitDFeDANFeReport::ManterdvTotTrib(double ADvTotTrib) const
{
  // With the option off the result is a formatted zero, not empty text.
  return FormatarNumeroBr(ExibeTotalTributosItem ? ADvTotTrib : 0.0);
}

QString TKitDFeDANFeReport::ManterXProd(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  return NFe.Det[Item]->Prod.xProd + ManterinfAdProd(NFe, Item) + ManterXPedNItemPed(NFe, Item);
}

double TKitDFeDANFeReport::CalcularValorDescontoItem(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return 0;
  const auto* d = NFe.Det[Item];
  double v = d->Prod.vDesc.ToDouble();
  if (ExibeICMSDesoneradoComoDesconto) v += d->Imposto.ICMS.vICMSDeson.ToDouble();
  return v;
}

// Reads the document's own totals instead of adding up the items, under the same option as the
// item discount so that both treat the exempted ICMS alike.
double TKitDFeDANFeReport::CalcularValorDescontoTotal(const TNFe& NFe) const
{
  double v = NFe.Total.ICMSTot.vDesc.ToDouble();
  if (ExibeICMSDesoneradoComoDesconto) v += NFe.Total.ICMSTot.vICMSDeson.ToDouble();
  return v;
}

// Flags is a bit mask of TValorLiquido. For a product of 100 with discount 10, other costs 5,
// freight 8 and insurance 2, TVLTodos gives 105, and TVLDesconto with TVLOutros gives 95.
double TKitDFeDANFeReport::CalcularValorLiquidoItem(const TNFe& NFe, int Item, TValorLiquidoFlag Flags) const
{
  if (!ItemValido(NFe, Item)) return 0;
  const auto& p = NFe.Det[Item]->Prod;
  double v = p.vProd.ToDouble();
  if (Flags & TVLDesconto) v -= CalcularValorDescontoItem(NFe, Item);
  if (Flags & TVLOutros) v += p.vOutro.ToDouble();
  // Freight and insurance go together: either flag adds both amounts.
  if (Flags & (TVLFrete | TVLSeguros)) v += p.vFrete.ToDouble() + p.vSeg.ToDouble();
  return v;
}

} // namespace kit
