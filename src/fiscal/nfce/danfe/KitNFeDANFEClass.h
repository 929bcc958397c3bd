#pragma once
// The two DANFE bases: TKitNFeDANFEClass for the A4 layouts (product details, references, protocol,
// contingency and the additional-data box) and TKitNFeDANFCEClass for the receipt layouts (roll options
// and the payment line).
#include "fiscal/nfce/danfe/KitDFeDANFeReport.h"

#include <set>

namespace kit {

enum TDetVeiculo {
  dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor, dv_CMT,
  dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod, dv_cCorDENATRAN,
  dv_lota, dv_tpRest
};
enum TDetMedicamento { dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC };
enum TDetArmamento { da_tpArma, da_nSerie, da_nCano, da_descr };
enum TDetCombustivel { dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE };
enum TDetRastro { dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg };
enum TDescricaoPagamento { icaTipo, icaBandeira, icaAutorizacao };
using TDetVeiculos = std::set<TDetVeiculo>;
using TDetMedicamentos = std::set<TDetMedicamento>;
using TDetArmamentos = std::set<TDetArmamento>;
using TDetCombustiveis = std::set<TDetCombustivel>;
using TDetRastros = std::set<TDetRastro>;
using TDescricaoPagamentos = std::set<TDescricaoPagamento>;

class TKitNFeDANFEClass : public TKitDFeDANFeReport {
public:
  QString NomeClasse() const override { return QStringLiteral("TKitNFeDANFEClass"); }

  TImprimirUnidQtdeValor ImprimeValor = iuComercial;
  bool ImprimeDescPorPercentual = false;
  bool ImprimeDetalhamentoEspecifico = true;
  TpcnImprimeDescAcrescItem ImprimeDescAcrescItem = idaiSempre;
  TPosRecibo PosCanhoto = prCabecalho;
  TPosReciboLayout PosCanhotoLayout = prlPadrao;
  bool ExibeResumoCanhoto = true;
  QString TextoResumoCanhoto;
  bool ExibeCampoFatura = true;
  bool ExibeDadosISSQN = false;
  bool ExibeDadosDocReferenciados = true;
  bool ExibeDadosInscricaoSuframa = true;
  TDetVeiculos DetVeiculos{dv_chassi, dv_xCor, dv_nSerie, dv_tpComb, dv_nMotor, dv_anoMod, dv_anoFab};
  TDetMedicamentos DetMedicamentos{dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC};
  TDetArmamentos DetArmamentos{da_tpArma, da_nSerie, da_nCano, da_descr};
  TDetCombustiveis DetCombustiveis{dc_cProdANP, dc_CODIF,   dc_qTemp,     dc_UFCons,
                                   dc_CIDE,     dc_qBCProd, dc_vAliqProd, dc_vCIDE};
  TDetRastros DetRastros{dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg};
  bool ExpandirDadosAdicionaisAuto = false;
  TpcnInformacoesDePagamento ExibeCampoDePagamento = eipNunca;
  bool FormularioContinuo = false;
  bool Etiqueta = false;
  bool FormatarNumeroDocumento = true;
  bool ExibeCampoDuplicata = true;
  bool LogoemCima = false;

  TpcnPercentualTributos TributosPercentual() const { return FTributosPercentual; }
  void SetTributosPercentual(TpcnPercentualTributos v);
  double TributosPercentualPersonalizado() const { return FTributosPercentualPersonalizado; }
  void SetTributosPercentualPersonalizado(double v);

  QString ManterinfAdProd(const nfe::TNFe& NFe, int Item) const override;
  virtual QString ManterVeiculos(const nfe::TNFe& NFe, int Item) const;
  virtual QString ManterMedicamentos(const nfe::TNFe& NFe, int Item) const;
  virtual QString ManterArma(const nfe::TNFe& NFe, int Item) const;
  virtual QString ManterCombustivel(const nfe::TNFe& NFe, int Item) const;
  virtual QString ManterRastro(const nfe::TNFe& NFe, int Item) const;
  virtual double ManterVDesc(double vDesc, double vUnCom, double qCom) const;
  virtual QString ManterDocreferenciados(const nfe::TNFe& NFe) const;
  virtual QString ManterContingencia(const nfe::TNFe& NFe) const;
  virtual double ManterVTribPerc(double vTotTrib, double vProd, double vNF) const;
  virtual QString ManterValAprox(const nfe::TNFe& NFe, int Item) const;

  bool ManterColunaDesconto(double Value) const;
  QString ManterProtocolo(const nfe::TNFe& NFe) const;
  QString ManterSuframa(const nfe::TNFe& NFe) const;
  QString ManterPagamentos(const nfe::TNFe& NFe) const;
  QString ManterInformacoesDadosAdicionais(const nfe::TNFe& NFe) const;

private:
  TpcnPercentualTributos FTributosPercentual = ptValorProdutos;
  double FTributosPercentualPersonalizado = 0;
};

class TKitNFeDANFCEClass : public TKitDFeDANFeReport {
public:
  QString NomeClasse() const override { return QStringLiteral("TKitNFeDANFCEClass"); }

  int LarguraBobina = 302; // pixels at 96 dpi
  bool ImprimeDescAcrescItem = true;
  bool ImprimeItens = true;
  bool ImprimeQRCodeLateral = false;
  bool ImprimeLogoLateral = false;
  int EspacoFinal = 38; // pixels
  TDescricaoPagamentos DescricaoPagamentos{icaTipo, icaBandeira};
  bool FormularioContinuo = false;
  bool FormatarNumeroDocumento = true;
  bool ViaConsumidor = false;
  double vTroco = 0;

  // One excludes the other: setting one to true clears the other.
  bool ImprimeEmUmaLinha() const { return FImprimeEmUmaLinha; }
  void SetImprimeEmUmaLinha(bool v);
  bool ImprimeEmDuasLinhas() const { return FImprimeEmDuasLinhas; }
  void SetImprimeEmDuasLinhas(bool v);

  virtual QString ManterDescricaoPagamentos(const nfe::TpagCollectionItem& aPagto) const;

private:
  bool FImprimeEmUmaLinha = false, FImprimeEmDuasLinhas = false;
};

} // namespace kit
