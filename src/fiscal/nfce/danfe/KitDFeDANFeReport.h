#pragma once
// The DANFE base: layout options shared by every DANFE and DANFCe layout, the print entry points each
// layout fulfils, the value calculations and the text rules (Manter...) that turn fields of a TNFe into
// printed text.
#include "fiscal/nfce/danfe/KitDFeReport.h"
#include "fiscal/nfe/model/KitNFe.Classes.h"
#include "fiscal/nfe/signing/KitNFe.EnvEvento.h"
#include "platform/rtl/Exceptions.h"

#include <QString>

class QIODevice;

namespace kit {

// A failure of a layout (missing document, an entry point the layout does not have, a PDF not written).
class EKitDANFE : public bv::Exception {
public:
  using bv::Exception::Exception;
};

enum TpcnTributos { trbNenhum, trbNormal, trbSeparadamente };
enum TinfAdcProd { infNenhum, infDescricao, infSeparadamente };
enum TValorLiquido { TVLFrete = 1, TVLDesconto = 2, TVLOutros = 4, TVLSeguros = 8 };
using TValorLiquidoFlag = int;
inline constexpr TValorLiquidoFlag TVLTodos = TVLFrete | TVLDesconto | TVLOutros | TVLSeguros;

// The answer of a number-range voiding as the layouts print it, with the Id of the request.
struct TInutilizacaoDANFE {
  QString IDInutilizacao; // the request's Id
  QString versao, Id, verAplic, xMotivo, xJust, CNPJ, nProt;
  TKitTipoAmbiente tpAmb = taProducao;
  int cStat = 0, cUF = 0, ano = 0, Modelo = 0, Serie = 0, nNFIni = 0, nNFFin = 0;
  TDateTime dhRecbto;
};

class TKitDFeDANFeReport;

// What a layout asks of the NF-e component it is linked to; the component answers it. The link goes both
// ways: the component's DANFE is the layout whose KitNFe is the component, set from either side, and
// whichever of the two goes first takes itself out of the other.
class TKitNFeVinculoDANFE {
public:
  TKitNFeVinculoDANFE(const TKitNFeVinculoDANFE&) = delete;
  TKitNFeVinculoDANFE& operator=(const TKitNFeVinculoDANFE&) = delete;

  // The layout the component prints through; none when no layout is linked.
  TKitDFeDANFeReport* DANFE() const { return FDANFE; }
  // Links ADANFE (none: unlinks): the layout linked before, if still linked here, is unlinked, and the
  // new one's KitNFe becomes this component.
  void SetDANFE(TKitDFeDANFeReport* ADANFE);
  // The folder of a document's PDF under the component's file rules (per-document folders); the initial
  // folder unchanged when the component has none.
  virtual QString PathPDFDANFE(const QString& PastaInicial, const nfe::TNFe& NFe)
  {
    (void)NFe;
    return PastaInicial;
  }
  // The line-break character of the component's settings; empty when it has none.
  virtual QString QuebraDeLinhaDANFE() { return {}; }

  virtual int QuantidadeNFe() = 0;
  virtual const nfe::TNFe& NFeDaLista(int Index) = 0; // from 0
  // The event batch and the voiding answer; null when the component has none.
  virtual TEventoNFe* EventoDANFE() = 0;
  virtual const TInutilizacaoDANFE* InutilizacaoDANFE() = 0;
  virtual QString URLConsultaNFCeDANFE(int CUF, TKitTipoAmbiente TipoAmbiente, double Versao) = 0;
  virtual QString URLQRCodeDANFE(const nfe::TNFe& NFe) = 0;
  virtual QString ChaveContingenciaDANFE(const nfe::TNFe& NFe) = 0;

protected:
  TKitNFeVinculoDANFE() = default;
  // The removal notice: the linked layout's KitNFe becomes empty.
  ~TKitNFeVinculoDANFE();
  TKitDFeDANFeReport* FDANFE = nullptr;

private:
  friend class TKitDFeDANFeReport;
};

class TKitDFeDANFeReport : public TKitDFeReport {
public:
  // A copy is a layout of its own: its settings, no link (each side of a link knows only the other).
  // The removal notice: the component linked to this layout forgets it.
  ~TKitDFeDANFeReport() override;

  // The NF-e component this layout is linked to; none for a layout on its own.
  TKitNFeVinculoDANFE* KitNFe() const { return FKitNFe.p; }
  // Links AValue (none: unlinks): the component linked before, if it still prints through this layout,
  // is unlinked, and the new one's DANFE becomes this layout.
  void SetKitNFe(TKitNFeVinculoDANFE* AValue);
  // With a linked component holding documents: the folder of the document being printed
  // (IndexImpressaoIndividual, counted from 1 by the template layouts) under the component's rules.
  QString GetSeparadorPathPDF(const QString& pastaInicial) const override;

  TKitTipoImpressao TipoDANFE = tiRetrato;
  // The kind of receipt the layout prints; a layout may answer its change.
  virtual void SetTipoDANFE(TKitTipoImpressao AValue) { TipoDANFE = AValue; }
  bool QuebraLinhaEmDetalhamentos = true;
  bool ImprimeTotalLiquido = false;
  TpcnTributos ImprimeTributos = trbNormal;
  bool ExibeICMSDesoneradoComoDesconto = false;
  bool ExibeTotalTributosItem = false;
  TinfAdcProd ExibeInforAdicProduto = infDescricao;
  bool ImprimeCodigoEan = false;
  bool ImprimeInfContr = true;
  bool ImprimeNomeFantasia = false;
  bool ImprimeXPedNItemPed = false;
  // The line-break character the document texts carry: the linked component's, else this one (empty: "|").
  QString QuebraDeLinha;

  // Run-time values of one print.
  QString Protocolo;
  bool Cancelada = false;
  double vTribFed = 0, vTribEst = 0, vTribMun = 0;
  QString FonteTributos, ChaveTributos;

  // The class name that the not-implemented failures name.
  virtual QString NomeClasse() const { return QStringLiteral("TKitDFeDANFeReport"); }

  // Print entry points: a null document raises "Componente KitNFe não atribuído"; the base of each
  // raises "<name> não implementado em: <class>".
  virtual void ImprimirDANFE(const nfe::TNFe* NFe);
  // Sets Cancelada, prints the DANFE and clears Cancelada again, also on failure.
  virtual void ImprimirDANFECancelado(const nfe::TNFe* NFe);
  virtual void ImprimirDANFEResumido(const nfe::TNFe* NFe);
  virtual void ImprimirDANFEPDF(const nfe::TNFe* NFe);
  virtual void ImprimirDANFEPDF(QIODevice& AStream, const nfe::TNFe* NFe);
  virtual void ImprimirDANFEResumidoPDF(const nfe::TNFe* NFe);
  virtual void ImprimirDANFEResumidoPDF(QIODevice& AStream, const nfe::TNFe* NFe);
  virtual void ImprimirEVENTO(const nfe::TNFe* NFe);
  virtual void ImprimirEVENTOPDF(const nfe::TNFe* NFe);
  virtual void ImprimirEVENTOPDF(QIODevice& AStream, const nfe::TNFe* NFe);
  virtual void ImprimirINUTILIZACAO(const nfe::TNFe* NFe);
  virtual void ImprimirINUTILIZACAOPDF(const nfe::TNFe* NFe);
  virtual void ImprimirINUTILIZACAOPDF(QIODevice& AStream, const nfe::TNFe* NFe);
  virtual void ImprimirCupomVerde(const QString& AQRCode, const QString& AMensagemRodape, const nfe::TNFe* NFe);

  QString CaractereQuebraDeLinha() const;
  virtual QString SeparadorDetalhamentos() const;
  virtual QString ManterCodigo(const QString& cEAN, const QString& cProd) const;
  virtual QString ManterNomeImpresso(const QString& xNome, const QString& xFant) const;
  virtual QString ManterUnidades(const QString& uCom, const QString& uTrib) const;
  virtual QString ManterQuantidades(double qCom, double qTrib) const;
  virtual QString ManterValoresUnitarios(double vUnCom, double vUnTrib) const;
  virtual QString ManterInfAdFisco(const nfe::TNFe& NFe) const;
  virtual QString TrataDocumento(const QString& sCNPJCPF) const;
  virtual QString ManterinfAdProd(const nfe::TNFe& NFe, int Item) const;
  virtual QString ManterXPedNItemPed(const nfe::TNFe& NFe, int Item) const;
  virtual QString ManterInfCompl(const nfe::TNFe& NFe) const;
  virtual QString ManterInfContr(const nfe::TNFe& NFe) const;
  virtual QString ManterObsFisco(const nfe::TNFe& NFe) const;
  virtual QString ManterProcreferenciado(const nfe::TNFe& NFe) const;
  virtual QString ManterVprod(double VProd, double vDesc) const;
  virtual QString ManterCst(TpcnCRT ACRT, TCSOSNIcms ACSOSN, TCSTIcms ACST) const;
  virtual QString ManterdvTotTrib(double ADvTotTrib) const;

  QString ManterXProd(const nfe::TNFe& NFe, int Item) const;
  double CalcularValorLiquidoItem(const nfe::TNFe& NFe, int Item, TValorLiquidoFlag Flags) const;
  double CalcularValorLiquidoItem(const nfe::TNFe& NFe, int Item) const
  {
    return CalcularValorLiquidoItem(NFe, Item, TVLTodos);
  }
  double CalcularValorDescontoItem(const nfe::TNFe& NFe, int Item) const;
  double CalcularValorDescontoTotal(const nfe::TNFe& NFe) const;

private:
  friend class TKitNFeVinculoDANFE;
  // The link, never copied: a copied or assigned layout keeps its own.
  struct TVinculo {
    TKitNFeVinculoDANFE* p = nullptr;
    TVinculo() = default;
    TVinculo(const TVinculo&) {}
    TVinculo& operator=(const TVinculo&) { return *this; }
  } FKitNFe;

protected:
  [[noreturn]] void NaoImplementado(const char* operacao) const;
  static const nfe::TNFe& Documento(const nfe::TNFe* NFe);
  static bool ItemValido(const nfe::TNFe& NFe, int Item) { return Item >= 0 && Item < NFe.Det.Count(); }
};

// " CPF: 000.000.000-00" / " CNPJ: 00.000.000/0000-00" pictures of a document number.
QString FormatarCNPJouCPF(const QString& doc);

} // namespace kit
