#pragma once
// The result of one tax calculation: the groups of each tax and the three totals.

#include "fiscal/tax/MotorFiscal.Types.h"

namespace motorfiscal {

struct TResICMS {
  Currency VBC, PICMS, VICMSOp, PDif, VICMSDif, VICMS, PCredSN, VCredSN, VICMSDeson;
  int32_t MotDeson = 0;
  friend bool operator==(const TResICMS&, const TResICMS&) = default;
};
struct TResICMSMono {
  Currency QBCMono, AdRemICMS, VICMSMonoOp, PDif, VICMSMonoDif, VICMSMono;
  Currency QBCMonoReten, AdRemICMSReten, VICMSMonoReten;
  Currency QBCMonoRet, AdRemICMSRet, VICMSMonoRet;
  friend bool operator==(const TResICMSMono&, const TResICMSMono&) = default;
};
struct TResICMSRet {
  Currency VBCSTRet, PST, VICMSSubstituto, VICMSSTRet, VBCEfet, PICMSEfet, VICMSEfet;
  friend bool operator==(const TResICMSRet&, const TResICMSRet&) = default;
};
struct TResST {
  Currency VBC, PICMSST, PMVA, VICMSST;
  friend bool operator==(const TResST&, const TResST&) = default;
};
struct TResFCP {
  Currency VBC, PFCP, VFCP, VBCFCPST, PFCPST, VFCPST;
  friend bool operator==(const TResFCP&, const TResFCP&) = default;
};
struct TResDIFAL {
  Currency VBCUFDest, PICMSUFDest, PICMSInter, PPartilha, VICMSUFDest, VICMSUFRemet, VFCPUFDest;
  friend bool operator==(const TResDIFAL&, const TResDIFAL&) = default;
};
struct TResIPI {
  Currency VBC, PIPI, VIPI, QUnid, VUnid;
  friend bool operator==(const TResIPI&, const TResIPI&) = default;
};
struct TResPIS {
  Currency VBC, PPIS, VPIS, VCredito;
  QString Cst;
  friend bool operator==(const TResPIS&, const TResPIS&) = default;
};
struct TResCOFINS {
  Currency VBC, PCOFINS, VCOFINS, VCredito;
  QString Cst;
  friend bool operator==(const TResCOFINS&, const TResCOFINS&) = default;
};
struct TResISS {
  Currency VBC, PISS, VISS;
  bool Retido = false;
  friend bool operator==(const TResISS&, const TResISS&) = default;
};
struct TResIS {
  Currency VBC, PIS, VIS;
  friend bool operator==(const TResIS&, const TResIS&) = default;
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
  friend bool operator==(const TResRetencoes&, const TResRetencoes&) = default;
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
  friend bool operator==(const TResultadoFiscal&, const TResultadoFiscal&) = default;
};

} // namespace motorfiscal
