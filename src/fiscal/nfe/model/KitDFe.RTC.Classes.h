#pragma once
#include "platform/rtl/DateTime.h"
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/xml/KitObjectList.h"

#include <QString>

// Groups of the 2026 tax reform (IBS, CBS and the selective tax IS), shared by the fiscal-document models.
// Every number here is a double. Groups own their sub-groups and collections; Assign copies deeply.
namespace kit {

class TgDif : public TKitGroup<TgDif> {
public:
  double pDif = 0, vDif = 0;
};

class TgDevTrib : public TKitGroup<TgDevTrib> {
public:
  double pDevTrib = 0, vDevTrib = 0;
};

class TgRed : public TKitGroup<TgRed> {
public:
  double pRedAliq = 0, pAliqEfet = 0;
};

class TgIBSUFValores : public TKitGroup<TgIBSUFValores> {
public:
  double pIBSUF = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBSUF = 0;
};

class TgIBSMunValores : public TKitGroup<TgIBSMunValores> {
public:
  double pIBSMun = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vIBSMun = 0;
};

class TgALCZFMCBS : public TKitGroup<TgALCZFMCBS> {
public:
  TtpALCZFMCBS tpALCZFMCBS = tpALCZFMCBSnOpInd;
  QString nProcSuframa;
  double pAliqEfetRegCBS = 0, vTribRegCBS = 0;
};

class TgCBSValores : public TKitGroup<TgCBSValores> {
public:
  double pCBS = 0;
  TgDif gDif;
  TgDevTrib gDevTrib;
  TgRed gRed;
  double vCBS = 0;
  TgALCZFMCBS gALCZFMCBS;
};

class TgTribRegular : public TKitGroup<TgTribRegular> {
public:
  TCSTIBSCBS CSTReg = cstNenhum;
  QString cClassTribReg;
  double pAliqEfetRegIBSUF = 0, vTribRegIBSUF = 0, pAliqEfetRegIBSMun = 0, vTribRegIBSMun = 0,
         pAliqEfetRegCBS = 0, vTribRegCBS = 0;
};

class TgTribCompraGov : public TKitGroup<TgTribCompraGov> {
public:
  double pAliqIBSUF = 0, vTribIBSUF = 0, pAliqIBSMun = 0, vTribIBSMun = 0, pAliqCBS = 0, vTribCBS = 0;
};

class TgIBSCBS : public TKitGroup<TgIBSCBS> {
public:
  double vBC = 0, vIBS = 0;
  TgIBSUFValores gIBSUF;
  TgIBSMunValores gIBSMun;
  TgCBSValores gCBS;
  TgTribRegular gTribRegular;
  TgTribCompraGov gTribCompraGov;
};

// ---- single-phase taxation --------------------------------------------------------------------------------

class TgMonoPadraoIBSQtde : public TKitGroup<TgMonoPadraoIBSQtde> {
public:
  double qBCMono = 0, adRemIBS = 0, vIBSMono = 0;
};

class TgMonoRetenIBSQtde : public TKitGroup<TgMonoRetenIBSQtde> {
public:
  double qBCMonoReten = 0, adRemIBSReten = 0, vIBSMonoReten = 0;
};

class TgMonoPadraoIBSAliq : public TKitGroup<TgMonoPadraoIBSAliq> {
public:
  double vBCMono = 0, pAliqMonoUF = 0, vIBSMonoUF = 0, pAliqMonoMun = 0, vIBSMonoMun = 0, vIBSMono = 0;
};

class TgMonoRetenIBSAliq : public TKitGroup<TgMonoRetenIBSAliq> {
public:
  double vBCMonoReten = 0, pAliqMonoReten = 0, vIBSMonoReten = 0;
};

// The single-phase tax withheld earlier in the chain; the layout carries its quantity and rate too.
class TgMonoRetIBS : public TKitGroup<TgMonoRetIBS> {
public:
  double vIBSMonoRet = 0;
  double qBCMonoRet = 0, adRemIBSRet = 0;
};

class TgpBioDiferencaIBS : public TKitGroup<TgpBioDiferencaIBS> {
public:
  double qBCBioComb = 0, vIBSDiferenca = 0;
};

class TgMonoPadraoCBSQtde : public TKitGroup<TgMonoPadraoCBSQtde> {
public:
  double qBCMono = 0, adRemCBS = 0, vCBSMono = 0;
};

class TgMonoRetenCBSQtde : public TKitGroup<TgMonoRetenCBSQtde> {
public:
  double qBCMonoReten = 0, adRemCBSReten = 0, vCBSMonoReten = 0;
};

class TgMonoPadraoCBSAliq : public TKitGroup<TgMonoPadraoCBSAliq> {
public:
  double vBCMono = 0, pAliqMonoCBS = 0, vCBSMono = 0;
};

class TgMonoRetenCBSAliq : public TKitGroup<TgMonoRetenCBSAliq> {
public:
  double vBCMonoReten = 0, pAliqMonoReten = 0, vCBSMonoReten = 0;
};

class TgMonoRetCBS : public TKitGroup<TgMonoRetCBS> {
public:
  double vCBSMonoRet = 0;
  double qBCMonoRet = 0, adRemCBSRet = 0;
};

class TgpBioDiferencaCBS : public TKitGroup<TgpBioDiferencaCBS> {
public:
  double qBCBioComb = 0, vCBSDiferenca = 0;
};

class TgIBSMonoAdRem : public TKitGroup<TgIBSMonoAdRem> {
public:
  TgMonoPadraoIBSQtde gMonoPadrao;
  TgMonoRetenIBSQtde gMonoReten;
  TgMonoRetIBS gMonoRet;
  TgpBioDiferencaIBS gpBioDiferenca;
};

class TgIBSMonoAdValorem : public TKitGroup<TgIBSMonoAdValorem> {
public:
  TgMonoPadraoIBSAliq gMonoPadrao;
  TgMonoRetenIBSAliq gMonoReten;
  TgMonoRetIBS gMonoRet;
  TgpBioDiferencaIBS gpBioDiferenca;
};

class TgCBSMonoAdRem : public TKitGroup<TgCBSMonoAdRem> {
public:
  TgMonoPadraoCBSQtde gMonoPadrao;
  TgMonoRetenCBSQtde gMonoReten;
  TgMonoRetCBS gMonoRet;
  TgpBioDiferencaCBS gpBioDiferenca;
};

class TgCBSMonoAdValorem : public TKitGroup<TgCBSMonoAdValorem> {
public:
  TgMonoPadraoCBSAliq gMonoPadrao;
  TgMonoRetenCBSAliq gMonoReten;
  TgMonoRetCBS gMonoRet;
  TgpBioDiferencaCBS gpBioDiferenca;
};

// Deferral of the single-phase tax.
class TgMonoDif : public TKitGroup<TgMonoDif> {
public:
  double pDifIBS = 0, vIBSMonoDif = 0, pDifCBS = 0, vCBSMonoDif = 0;
};

// The layout writes one set of groups for both taxes, taxed by quantity: the ad rem parts fill them; the ad
// valorem parts and the biofuel differences have no element in the layout.
class TgIBSCBSMono : public TKitGroup<TgIBSCBSMono> {
public:
  TgIBSMonoAdRem gIBSMonoAdRem;
  TgIBSMonoAdValorem gIBSMonoAdValorem;
  TgCBSMonoAdRem gCBSMonoAdRem;
  TgCBSMonoAdValorem gCBSMonoAdValorem;
  TgMonoDif gMonoDif;
  double vTotIBSMonoItem = 0, vTotCBSMonoItem = 0;
};

// ---- credits and adjustments ------------------------------------------------------------------------------

class TgTransfCred : public TKitGroup<TgTransfCred> {
public:
  double vIBS = 0, vCBS = 0;
};

class TgAjusteCompet : public TKitGroup<TgAjusteCompet> {
public:
  TDateTime competApur;
  double vIBS = 0, vCBS = 0;
};

class TgEstornoCred : public TKitGroup<TgEstornoCred> {
public:
  double vIBSEstCred = 0, vCBSEstCred = 0;
};

class TgIBSCBSCredPres : public TKitGroup<TgIBSCBSCredPres> {
public:
  double pCredPres = 0, vCredPres = 0, vCredPresCondSus = 0;
};

class TgCredPresOper : public TKitGroup<TgCredPresOper> {
public:
  double vBCCredPres = 0;
  TcCredPres cCredPres = cpNenhum;
  TgIBSCBSCredPres gIBSCredPres;
  TgIBSCBSCredPres gCBSCredPres;
};

class TCredPresIBSZFM : public TKitGroup<TCredPresIBSZFM> {
public:
  TDateTime competApur;
  TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
  double vCredPresIBSZFM = 0;
};

// IBS and CBS of an item.
class TIBSCBS : public TKitGroup<TIBSCBS> {
public:
  TCSTIBSCBS CST = cstNenhum;
  QString cClassTrib;
  TIndicadorEx indDoacao = tieNenhum;
  TgIBSCBS gIBSCBS;
  TgIBSCBSMono gIBSCBSMono;
  TgTransfCred gTransfCred;
  TgAjusteCompet gAjusteCompet;
  TgEstornoCred gEstornoCred;
  TgCredPresOper gCredPresOper;
  TCredPresIBSZFM gCredPresIBSZFM;
};

// Selective tax of an item.
class TgIS : public TKitGroup<TgIS> {
public:
  QString CSTIS, cClassTribIS;
  double vBCIS = 0, pIS = 0, adRemIS = 0;
  QString uTrib;
  double qTrib = 0, vIS = 0;
};

// A document item that an item refers to.
class TDFeReferenciado : public TKitGroup<TDFeReferenciado> {
public:
  QString chaveAcesso;
  int nItem = 0;
};

// ---- identification groups --------------------------------------------------------------------------------

class TDFErefCollectionItem : public TKitGroup<TDFErefCollectionItem> {
public:
  QString refDFeChave;
};
class TDFErefCollection final : public TKitCollection<TDFErefCollectionItem, false> {};

class TgCompraGov : public TKitGroup<TgCompraGov> {
public:
  TtpEnteGov tpEnteGov = tcgNenhum;
  double pRedutor = 0;
  TtpOperGov tpOperGov = togNenhum;
  TDFErefCollection refDFeAnt;
};

class TrefDFePagAntCollectionItem : public TKitGroup<TrefDFePagAntCollectionItem> {
public:
  QString refDFEChave;
};
class TrefDFePagAntCollection final : public TKitCollection<TrefDFePagAntCollectionItem, false> {};

class TgPagAntecipado : public TKitGroup<TgPagAntecipado> {
public:
  TrefDFePagAntCollection refNFe;
};

// ---- totals -----------------------------------------------------------------------------------------------

class TISTot : public TKitGroup<TISTot> {
public:
  double vIS = 0;
};

class TgIBSUFTot : public TKitGroup<TgIBSUFTot> {
public:
  double vDif = 0, vDevTrib = 0, vIBSUF = 0;
};

class TgIBSMunTot : public TKitGroup<TgIBSMunTot> {
public:
  double vDif = 0, vDevTrib = 0, vIBSMun = 0;
};

class TgIBS : public TKitGroup<TgIBS> {
public:
  TgIBSUFTot gIBSUFTot;
  TgIBSMunTot gIBSMunTot;
  double vIBS = 0, vCredPres = 0, vCredPresCondSus = 0;
};

class TgCBS : public TKitGroup<TgCBS> {
public:
  double vDif = 0, vDevTrib = 0, vCBS = 0, vCredPres = 0, vCredPresCondSus = 0;
};

class TgMono : public TKitGroup<TgMono> {
public:
  double vIBSMono = 0, vCBSMono = 0, vIBSMonoReten = 0, vCBSMonoReten = 0, vIBSMonoRet = 0, vCBSMonoRet = 0;
};

class TIBSCBSTot : public TKitGroup<TIBSCBSTot> {
public:
  double vBCIBSCBS = 0;
  TgIBS gIBS;
  TgCBS gCBS;
  TgMono gMono;
  TgEstornoCred gEstornoCred;
};

// ---- groups of the shared vocabulary that no NF-e group holds ---------------------------------------------

class TrefDFeAntCollectionItem : public TKitGroup<TrefDFeAntCollectionItem> {
public:
  QString refDFeAnt;
};
class TrefDFeAntCollection final : public TKitCollection<TrefDFeAntCollectionItem, false> {};

class TgCompraGovReduzido : public TKitGroup<TgCompraGovReduzido> {
public:
  TtpEnteGov tpEnteGov = tcgNenhum;
  double pRedutor = 0;
  TtpOperGov tpOperGov = togNenhum;
  TrefDFeAntCollection refDFe;
};

class TpgtoCollectionItem : public TKitGroup<TpgtoCollectionItem> {
public:
  QString tpMeioPgto, CNPJReceb, CNPJBasePSP;
  int nPag = 0;
  QString idTransacao;
};
class TpgtoCollection final : public TKitCollection<TpgtoCollectionItem> {};

class TpgtoVinc : public TKitGroup<TpgtoVinc> {
public:
  TpgtoCollection pgto;
};

class TgPagAntecipadoProd : public TKitGroup<TgPagAntecipadoProd> {
public:
  QString chDFePagAnt;
  int nItemPagAnt = 0;
};

} // namespace kit
