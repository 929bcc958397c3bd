#pragma once
#include "fiscal/nfe/model/KitDFe.RTC.Classes.h"
#include "fiscal/nfe/model/KitXmlWriter.h"

#include <memory>

namespace kit {

// Writer of the tax-reform groups (IBS, CBS, selective tax) that every fiscal document carries; the document
// writers derive from it and only decide where the groups go. It keeps document state across one build:
// the header's government-purchase data, read by the item groups, and whether an item wrote "IBSCBS".
class TDFeRTCXmlWriter : public TKitXmlWriter {
public:
  TDFeRTCXmlWriter() = default;

  TModelosDFe ModelosDFe = mdfNFe;
  TtpNFDebito tpNFDebito = tdNenhum;

  // ---- item IBS/CBS groups ----
  TKitXmlNode* Gerar_IBSCBS(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_IBSCBSBPe(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_IBSCBSCTe(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_IBSCBSNF3e(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_IBSCBSNFAg(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_IBSCBSNFCom(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_IBSCBSNFe(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_IBSCBSNFGas(const TIBSCBS& IBSCBS);
  TKitXmlNode* Gerar_gIBSCBS(const TgIBSCBS& gIBSCBS);
  TKitXmlNode* Gerar_gIBSUF(const TgIBSUFValores& gIBSUF);
  TKitXmlNode* Gerar_gIBSMun(const TgIBSMunValores& gIBSMun);
  TKitXmlNode* Gerar_gCBS(const TgCBSValores& gCBS);
  TKitXmlNode* Gerar_gDif(const TgDif& gDif);
  TKitXmlNode* Gerar_gDevTrib(const TgDevTrib& gDevTrib);
  TKitXmlNode* Gerar_gRed(const TgRed& gRed);
  TKitXmlNode* Gerar_gTribRegular(const TgTribRegular& gTribRegular);
  TKitXmlNode* Gerar_gTribCompraGov(const TgTribCompraGov& gTribCompraGov);
  TKitXmlNode* Gerar_gEstornoCred(const TgEstornoCred& gEstornoCred);
  TKitXmlNode* Gerar_gALCZFMCBS(const TgALCZFMCBS& gALCZFMCBS);
  TKitXmlNode* Gerar_gTransfCred(const TgTransfCred& gTransfCred);
  TKitXmlNode* Gerar_gAjusteCompet(const TgAjusteCompet& gAjusteCompet);
  TKitXmlNode* Gerar_gCredPresOper(const TgCredPresOper& gCredPresOper);
  TKitXmlNode* Gerar_gCredPresIBSZFM(const TCredPresIBSZFM& gCredPresIBSZFM);
  TKitXmlNode* Gerar_gIBSCBSCredPres(const TgIBSCBSCredPres& CredPres, const QString& Grupo);

  // ---- single-phase groups, selective tax, referenced document ----
  TKitXmlNode* Gerar_gIBSCBSMono(const TgIBSCBSMono& gIBSCBSMono);
  TKitXmlNode* Gerar_gMonoPadrao(const TgIBSCBSMono& gIBSCBSMono);
  TKitXmlNode* Gerar_gMonoReten(const TgIBSCBSMono& gIBSCBSMono);
  TKitXmlNode* Gerar_gMonoRet(const TgIBSCBSMono& gIBSCBSMono);
  TKitXmlNode* Gerar_gMonoDif(const TgMonoDif& gMonoDif);
  TKitXmlNode* Gerar_ISel(const TgIS& ISel);
  TKitXmlNode* Gerar_DFeReferenciado(const TDFeReferenciado& DFeReferenciado);

  // ---- totals, government purchase, advance payment, payment links ----
  TKitXmlNode* Gerar_IBSCBSTot(const TIBSCBSTot& IBSCBSTot);
  TKitXmlNode* Gerar_gIBSTot(const TgIBS& gIBS);
  TKitXmlNode* Gerar_gIBSUFTot(const TgIBSUFTot& gIBSUFTot);
  TKitXmlNode* Gerar_gIBSMunTot(const TgIBSMunTot& gIBSMunTot);
  TKitXmlNode* Gerar_gCBSTot(const TgCBS& gCBS);
  TKitXmlNode* Gerar_gMonoTot(const TgMono& gMono);
  TKitXmlNode* Gerar_gEstornoCredTot(const TgEstornoCred& gEstornoCred);
  TKitXmlNode* Gerar_ISTot(const TISTot& ISTot);
  TKitXmlNode* Gerar_gCompraGov(const TgCompraGov& gCompraGov);
  TKitXmlNode* Gerar_gCompraGovReduzido(const TgCompraGovReduzido& gCompraGov);
  TKitXmlNode* Gerar_gPagAntecipado(const TgPagAntecipado& gPagAntecipado);
  TKitXmlNode* Gerar_gPagAntecipadoIde(const TgPagAntecipado& gPagAntecipado);
  TKitXmlNode* Gerar_gPagAntecipadoProd(const TgPagAntecipadoProd& gPagAntecipado);
  TKitXmlNode* Gerar_pgtoVinc(const TpgtoVinc& pgtoVinc);
  TKitXmlNodeArray Gerar_pgto(const TpgtoCollection& pgto);

private:
  template <class TParte>
  TKitXmlNode* GerarParte(const QString& Grupo, const TParte& parte, const QString& idAliq, const QString& tagAliq,
                          double aliquota, const QString& descAliq, const QString& idValor, const QString& tagValor,
                          double valor, const QString& descValor);

protected:
  std::unique_ptr<TKitXmlWriterOptions> CreateOptions() override;
  // A value of the model that the group of the layout has no field for: left out, with an alert.
  void AlertaSemCampo(const QString& Grupo, const QString& Campo);

  // Set by the item group when an item writes "IBSCBS"; the totals group is written only when set.
  bool FpGerarGrupoIBSCBSTot = false;
  // Government-purchase reducer and kind of entity of the document, taken from the header before any item.
  double FpRedutor = 0;
  TtpEnteGov FtpEnteGov = tcgNenhum;
};

} // namespace kit
