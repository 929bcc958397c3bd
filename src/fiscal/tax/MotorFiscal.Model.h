#pragma once
// The inputs of one tax calculation (item, party profiles, operation) and its result.

#include "fiscal/tax/MotorFiscal.Types.h"
#include "platform/rtl/DateTime.h"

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

class TPerfilFiscal {
public:
  TRegimeTributario Regime = TRegimeTributario::rtNormal;
  QString UF, CodMunicipio, CnpjCpf;
  bool Contribuinte = true;
  bool ConsumidorFinal = false;
};

class TOperacaoFiscal {
public:
  TTipoDocumento TipoDocumento = TTipoDocumento::tdNFe;
  TFinalidadeOperacao Finalidade = TFinalidadeOperacao::foRevenda;
  QString Cfop;
  TDateTime DataEmissao;
  bool Interestadual = false;
  TTributos Tributos = TTributos::FromByte(0x7F);
};

struct TResICMS {
  Currency VBC, PICMS, VICMSOp, PDif, VICMSDif, VICMS, PCredSN, VCredSN, VICMSDeson;
  int32_t MotDeson = 0;
};
struct TResICMSMono {
  Currency QBCMono, AdRemICMS, VICMSMonoOp, PDif, VICMSMonoDif, VICMSMono;
  Currency QBCMonoReten, AdRemICMSReten, VICMSMonoReten;
  Currency QBCMonoRet, AdRemICMSRet, VICMSMonoRet;
};
struct TResICMSRet {
  Currency VBCSTRet, PST, VICMSSubstituto, VICMSSTRet, VBCEfet, PICMSEfet, VICMSEfet;
};
struct TResST {
  Currency VBC, PICMSST, PMVA, VICMSST;
};
struct TResFCP {
  Currency VBC, PFCP, VFCP, VBCFCPST, PFCPST, VFCPST;
};
struct TResDIFAL {
  Currency VBCUFDest, PICMSUFDest, PICMSInter, PPartilha, VICMSUFDest, VICMSUFRemet, VFCPUFDest;
};
struct TResIPI {
  Currency VBC, PIPI, VIPI, QUnid, VUnid;
};
struct TResPIS {
  Currency VBC, PPIS, VPIS, VCredito;
  QString Cst;
};
struct TResCOFINS {
  Currency VBC, PCOFINS, VCOFINS, VCredito;
  QString Cst;
};
struct TResISS {
  Currency VBC, PISS, VISS;
  bool Retido = false;
};
struct TResIS {
  Currency VBC, PIS, VIS;
};
struct TResImpostoRT {
  Currency VBC, PAliq, PRedAliq, PAliqEfet, PDif, VDif, VTrib;
  friend bool operator==(const TResImpostoRT&, const TResImpostoRT&) = default;
};
struct TResIBSCBSMonoGrupo {
  Currency QBCMono, AdRemIBS, AdRemCBS, VIBSMono, VCBSMono;
  friend bool operator==(const TResIBSCBSMonoGrupo&, const TResIBSCBSMonoGrupo&) = default;
};
struct TResIBSCBSMonoDif {
  Currency PDifIBS, VIBSMonoDif, PDifCBS, VCBSMonoDif;
  friend bool operator==(const TResIBSCBSMonoDif&, const TResIBSCBSMonoDif&) = default;
};
struct TResIBSCBSMono {
  bool Aplicavel = false;
  TResIBSCBSMonoGrupo Padrao, Reten, Ret;
  TResIBSCBSMonoDif Dif;
  Currency VTotIBSMonoItem, VTotCBSMonoItem;
  friend bool operator==(const TResIBSCBSMono&, const TResIBSCBSMono&) = default;
};
struct TResTribRegular {
  bool Aplicavel = false;
  QString CstReg, CClassTribReg;
  Currency PAliqEfetRegIBSUF, VTribRegIBSUF, PAliqEfetRegIBSMun, VTribRegIBSMun, PAliqEfetRegCBS, VTribRegCBS;
  friend bool operator==(const TResTribRegular&, const TResTribRegular&) = default;
};
struct TResRetencoes {
  Currency VBC, PRetPIS, VRetPIS, PRetCOFINS, VRetCOFINS, PRetCSLL, VRetCSLL, PRetIRRF, VRetIRRF, VRetPCC,
      VRetTotal;
};

class TResultadoFiscal {
public:
  TResICMS ICMS;
  TResICMSMono ICMSMono;
  TResICMSRet ICMSRet;
  TResST ST;
  TResFCP FCP;
  TResDIFAL DIFAL;
  TResIPI IPI;
  TResPIS PIS;
  TResCOFINS COFINS;
  TResISS ISS;
  TResIS Seletivo;
  TResImpostoRT IBSUF, IBSMun, CBS;
  TResIBSCBSMono IBSCBSMono;
  TResTribRegular TribRegular;
  TResRetencoes TribRetido;

  Currency TotalTributos() const;
  Currency TotalTributosPorFora() const;
  Currency TotalCreditos() const;
};

} // namespace motorfiscal
