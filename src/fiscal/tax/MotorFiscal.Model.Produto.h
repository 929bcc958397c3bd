#pragma once
// The item of one tax calculation: its values and the inputs of each tax.

#include "fiscal/tax/MotorFiscal.Types.h"

namespace motorfiscal {

struct TItemICMS {
  QString CstCsosn;
  Currency PReducaoICMS, PICMS, PFCP;
  bool CalculaFCP = false;
  Currency PDiferimentoICMS, PCredSN, PICMSInterestadual, PICMSInternaDestino;
  bool BaseICMSInformada = false;
  Currency VBCICMSInformada;
  int32_t MotivoDesoneracao = 0;
};

struct TItemST {
  Currency PMVA;
  TModalidadeBCST ModalidadeBCST = TModalidadeBCST::mbMargemValorAgregado;
  Currency VBCSTInformada, PReducaoBaseST, PFCPST, PICMSST;
  bool IncluiIPInaBaseST = false;
  bool DeduzICMSProprioST = false;
  Currency PICMSProprioST;
  Currency VBCSTRet, PSTRet, VICMSSubstituto, VICMSSTRet;
  Currency VBCEfet, PRedBCEfet, PICMSEfet;
};

struct TItemMono {
  Currency QBCMonoICMS, AdRemICMS, PDifICMSMono;
  Currency QBCMonoRetenICMS, AdRemICMSReten;
  Currency QBCMonoRetICMS, AdRemICMSRet;
};

struct TItemIPI {
  TModoIPI Modo = TModoIPI::miPercentual;
  QString Cst;
  Currency PIPI, PReducao, VPorUnidade;
};

struct TItemPISCOFINS {
  QString CstPis, CstCofins;
  Currency PPIS, PCOFINS, VPisPorUnidade, VCofinsPorUnidade;
  TRegimePISCOFINS Regime = TRegimePISCOFINS::rpcNaoCumulativo;
  bool AbaterICMS = false;
  bool BaseInformada = false;
  Currency VBCInformada;
};

struct TItemISS {
  Currency PISS;
  bool Retido = false;
};

struct TItemRetencoes {
  Currency PRetPIS, PRetCOFINS, PRetCSLL, PRetIRRF;
  Currency Piso = Currency(10);
};

struct TItemDIFAL {
  Currency PFCPDestino;
  Currency PPartilhaDestino = Currency(100);
  bool BaseDupla = true;
};

struct TItemDevolucao {
  bool DestacaICMSProprioSN = false;
  bool UsarVICMSInformado = false;
  Currency VICMSInformado;
  bool UsarVICMSSTInformado = false;
  Currency VICMSSTInformado;
};

struct TItemReforma {
  QString CClassTrib, CClassTribReg;
  Currency QBCMono, AdRemIBS, AdRemCBS, PDifIBSMono, PDifCBSMono;
};

class TItemFiscal {
public:
  Currency VProd, Quantidade, VFrete, VSeg, VOutro, VDesc, VDescCondicional;
  bool FreteCompoeBase = true;
  Currency VII, VServ;
  QString Origem, Ncm, Cest;
  TItemICMS ICMS;
  TItemST ST;
  TItemMono Mono;
  TItemIPI IPI;
  TItemPISCOFINS PISCOFINS;
  TItemISS ISS;
  TItemRetencoes Retencoes;
  TItemDIFAL DIFAL;
  TItemDevolucao Devolucao;
  TItemReforma Reforma;
};

} // namespace motorfiscal
