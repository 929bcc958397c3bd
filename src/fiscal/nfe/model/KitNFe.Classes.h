#pragma once
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "fiscal/nfe/model/KitDFe.RTC.Classes.h"
#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "fiscal/nfe/model/KitDFeComum.Proc.h"
#include "platform/xml/KitObjectList.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"

#include <QString>

// The NF-e / NFC-e document of the national layout 4.00 in memory: one class per group of the layout, named
// after its tags. Plain data: nothing is validated or converted here. Every group owns its sub-groups and
// collections for its whole life; Assign makes an independent deep copy.
namespace kit::nfe {

// ---- identification ---------------------------------------------------------------------------------------

class TinfNFe : public TKitGroup<TinfNFe> {
public:
  QString ID;
  double Versao = 0;
};

class TRefNF : public TKitGroup<TRefNF> {
public:
  int cUF = 0;
  QString AAMM, CNPJ;
  int modelo = 0, serie = 0, nNF = 0;
};

class TRefNFP : public TKitGroup<TRefNFP> {
public:
  int cUF = 0;
  QString AAMM, CNPJCPF, IE, modelo;
  int serie = 0, nNF = 0;
};

class TRefECF : public TKitGroup<TRefECF> {
public:
  TpcnECFModRef modelo = ECFModRefVazio;
  QString nECF, nCOO;
};

class TNFrefCollectionItem : public TKitGroup<TNFrefCollectionItem> {
public:
  QString refNFe, refNFeSig, refCTe;
  TRefNF RefNF;
  TRefECF RefECF;
  TRefNFP RefNFP;
};
class TNFrefCollection final : public TKitCollection<TNFrefCollectionItem> {};

class TIde : public TKitGroup<TIde> {
public:
  int cUF = 0, cNF = 0;
  QString natOp;
  TpcnIndicadorPagamento indPag = ipVista;
  int modelo = 0, serie = 0, nNF = 0;
  TDateTime dEmi, dSaiEnt, hSaiEnt;
  // The zone designators dhEmi, dhSaiEnt and dhCont were read with.
  TFusoLido FusoEmi, FusoSaiEnt, FusoCont;
  TTipoNFe tpNF = tnEntrada;
  TpcnDestinoOperacao idDest = doInterna;
  int cMunFG = 0;
  TNFrefCollection NFref;
  TKitTipoImpressao tpImp = tiSemGeracao;
  TKitTipoEmissao tpEmis = teNormal;
  int cDV = 0;
  TKitTipoAmbiente tpAmb = taProducao;
  TpcnFinalidadeNFe finNFe = fnNormal;
  TpcnConsumidorFinal indFinal = cfNao;
  TpcnPresencaComprador indPres = pcNao;
  TindIntermed indIntermed = iiSemOperacao;
  QString cIndOp;
  TKitProcessoEmissao procEmi = peAplicativoContribuinte;
  QString verProc;
  TDateTime dhCont;
  QString xJust;
  TDateTime dPrevEntrega;
  int cMunFGIBS = 0;
  TtpNFDebito tpNFDebito = tdNenhum;
  TtpNFCredito tpNFCredito = tcNenhum;
  TgCompraGov gCompraGov;
  TgPagAntecipado gPagAntecipado;
};

// ---- issuer, recipient and places -------------------------------------------------------------------------

class TenderEmit : public TKitGroup<TenderEmit> {
public:
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun, UF;
  int CEP = 0, cPais = 0;
  QString xPais, fone;
};

class TEnderDest : public TKitGroup<TEnderDest> {
public:
  QString xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun, UF;
  int CEP = 0, cPais = 0;
  QString xPais, fone;
};

class TEmit : public TKitGroup<TEmit> {
public:
  QString CNPJCPF, xNome, xFant;
  TenderEmit EnderEmit;
  QString IE, IEST, IM, CNAE;
  TpcnCRT CRT = crtRegimeNormal;
  QString ISUFEmit;
};

class TAvulsa : public TKitGroup<TAvulsa> {
public:
  QString CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR;
  TDateTime dEmi;
  Currency vDAR;
  QString repEmi;
  TDateTime dPag;
};

class TDest : public TKitGroup<TDest> {
public:
  QString CNPJCPF, idEstrangeiro, xNome;
  TEnderDest EnderDest;
  TindIEDest indIEDest = inContribuinte;
  QString IE, ISUF, IM, Email;
};

class TRetirada : public TKitGroup<TRetirada> {
public:
  QString CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun, UF;
  int CEP = 0, cPais = 0;
  QString xPais, fone, Email, IE;
};

class TEntrega : public TKitGroup<TEntrega> {
public:
  QString CNPJCPF, xNome, xLgr, nro, xCpl, xBairro;
  int cMun = 0;
  QString xMun, UF;
  int CEP = 0, cPais = 0;
  QString xPais, fone, Email, IE;
};

class TautXMLCollectionItem : public TKitGroup<TautXMLCollectionItem> {
public:
  QString CNPJCPF;
};
class TautXMLCollection final : public TKitCollection<TautXMLCollectionItem> {};

// ---- items: product --------------------------------------------------------------------------------------

class TobsItem : public TKitGroup<TobsItem> {
public:
  QString xCampo, xTexto;
};

class TNVECollectionItem : public TKitGroup<TNVECollectionItem> {
public:
  QString NVE;
};
class TNVECollection final : public TKitCollection<TNVECollectionItem> {};

class TAdiCollectionItem : public TKitGroup<TAdiCollectionItem> {
public:
  int nAdicao = 0, nSeqAdi = 0;
  QString cFabricante;
  Currency vDescDI;
  QString nDraw;
};
class TAdiCollection final : public TKitCollection<TAdiCollectionItem> {};

class TDICollectionItem : public TKitGroup<TDICollectionItem> {
public:
  QString nDi;
  TDateTime dDi;
  QString xLocDesemb, UFDesemb;
  TDateTime dDesemb;
  TpcnTipoViaTransp tpViaTransp = tvMaritima;
  Currency vAFRMM;
  TpcnTipoIntermedio tpIntermedio = tiContaPropria;
  QString CNPJ, UFTerceiro, cExportador;
  TAdiCollection adi;
};
class TDICollection final : public TKitCollection<TDICollectionItem> {};

class TdetExportCollectionItem : public TKitGroup<TdetExportCollectionItem> {
public:
  QString nDraw, nRE, chNFe;
  Currency qExport;
};
class TdetExportCollection final : public TKitCollection<TdetExportCollectionItem> {};

class TRastroCollectionItem : public TKitGroup<TRastroCollectionItem> {
public:
  QString nLote;
  Currency qLote;
  TDateTime dFab, dVal;
  QString cAgreg;
};
class TRastroCollection final : public TKitCollection<TRastroCollectionItem> {};

class TMedCollectionItem : public TKitGroup<TMedCollectionItem> {
public:
  QString cProdANVISA, xMotivoIsencao, nLote;
  Currency qLote;
  TDateTime dFab, dVal;
  Currency vPMC;
};
class TMedCollection final : public TKitCollection<TMedCollectionItem> {};

class TArmaCollectionItem : public TKitGroup<TArmaCollectionItem> {
public:
  TpcnTipoArma tpArma = taUsoPermitido;
  QString nSerie, nCano, descr;
};
class TArmaCollection final : public TKitCollection<TArmaCollectionItem> {};

class TorigCombCollectionItem : public TKitGroup<TorigCombCollectionItem> {
public:
  TindImport indImport = iiNacional;
  int cUFOrig = 0;
  Currency pOrig;
};
class TorigCombCollection final : public TKitCollection<TorigCombCollectionItem> {};

class TCredPresumidoCollectionItem : public TKitGroup<TCredPresumidoCollectionItem> {
public:
  QString cCredPresumido;
  double pCredPresumido = 0, vCredPresumido = 0;
};
class TCredPresumidoCollection final : public TKitCollection<TCredPresumidoCollectionItem> {};

class TveicProd : public TKitGroup<TveicProd> {
public:
  TpcnTipoOperacao tpOP = toVendaConcessionaria;
  QString chassi, cCor, xCor, pot, Cilin, pesoL, pesoB, nSerie, tpComb;
  // Printable name of the fuel type ("02 - GASOLINA"); tpComb itself when it is no number of the table.
  QString CombDescricao() const;
  QString nMotor, CMT, dist;
  int anoMod = 0, anoFab = 0;
  QString tpPint;
  int tpVeic = 0, espVeic = 0;
  QString VIN;
  TpcnCondicaoVeiculo condVeic = cvAcabado;
  QString cMod, cCorDENATRAN;
  int lota = 0, tpRest = 0;
};

class TCIDE : public TKitGroup<TCIDE> {
public:
  Currency qBCProd, vAliqProd, vCIDE;
};

class TICMSComb : public TKitGroup<TICMSComb> {
public:
  Currency vBCICMS, vICMS, vBCICMSST, vICMSST;
};

class TICMSInter : public TKitGroup<TICMSInter> {
public:
  Currency vBCICMSSTDest, vICMSSTDest;
};

class TICMSCons : public TKitGroup<TICMSCons> {
public:
  Currency vBCICMSSTCons, vICMSSTCons;
  QString UFcons;
};

class Tencerrante : public TKitGroup<Tencerrante> {
public:
  int nBico = 0, nBomba = 0, nTanque = 0;
  Currency vEncIni, vEncFin;
};

class TComb : public TKitGroup<TComb> {
public:
  int cProdANP = 0;
  Currency pMixGN;
  QString descANP;
  Currency pGLP, pGNn, pGNi, vPart;
  QString CODIF;
  Currency qTemp;
  QString UFcons;
  TCIDE CIDE;
  TICMSComb ICMS;
  TICMSInter ICMSInter;
  TICMSCons ICMSCons;
  Tencerrante encerrante;
  Currency pBio;
  TorigCombCollection origComb;
};

class TProd : public TKitGroup<TProd> {
public:
  QString cProd;
  int nItem = 0;
  QString cEAN, cBarra, xProd, NCM;
  TNVECollection NVE;
  QString EXTIPI, CFOP, uCom;
  Currency qCom;
  double vUnCom = 0;
  Currency vProd;
  QString cEANTrib, cBarraTrib, uTrib;
  Currency qTrib;
  double vUnTrib = 0;
  Currency vFrete, vSeg, vDesc, vOutro;
  TpcnIndicadorTotal IndTot = itSomaTotalNFe;
  TDICollection DI;
  QString xPed, nItemPed;
  TdetExportCollection detExport;
  TRastroCollection rastro;
  TveicProd veicProd;
  TMedCollection med;
  TArmaCollection arma;
  TComb comb;
  QString nRECOPI, nFCI, CEST;
  TpcnIndEscala indEscala = ieNenhum;
  QString CNPJFab, cBenef;
  TCredPresumidoCollection CredPresumido;
  TIndicadorEx indBemMovelUsado = tieNenhum;
  TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
};

// ---- items: taxes -----------------------------------------------------------------------------------------

// One group for every ICMS situation: the writer chooses the element from CST and CSOSN.
class TICMS : public TKitGroup<TICMS> {
public:
  TOrigemMercadoria orig = oeNacional;
  TCSTIcms CST = cstVazio;
  TCSOSNIcms CSOSN = csosnVazio;
  TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
  Currency pRedBC, vBC, pICMS, vICMS;
  TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
  Currency pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
  QString UFST;
  Currency pBCOp, vBCSTRet, vICMSSTRet;
  TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
  Currency pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vICMSDeson, vICMSOp, pDif, vICMSDif, vBCFCP, pFCP,
      vFCP, vBCFCPST, pFCPST, vFCPST, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pST, pRedBCEfet, vBCEfet, pICMSEfet,
      vICMSEfet, vICMSSubstituto, vICMSSTDeson;
  TpcnMotivoDesoneracaoICMS motDesICMSST = mdiTaxi;
  Currency pFCPDif, vFCPDif, vFCPEfet, adRemICMS, vICMSMono, qBCMono, adRemICMSReten, vICMSMonoReten,
      qBCMonoReten, pRedAdRem;
  TmotRedAdRem motRedAdRem = motTranspColetivo;
  Currency vICMSMonoOp, qBCMonoDif, adRemICMSDif, vICMSMonoDif, adRemICMSRet, vICMSMonoRet, qBCMonoRet;
  TIndicadorEx indDeduzDeson = tieNenhum;
  QString cBenefRBC;
};

class TIPI : public TKitGroup<TIPI> {
public:
  QString clEnq, CNPJProd, cSelo;
  int64_t qSelo = 0; // up to twelve digits
  QString cEnq;
  TpcnCstIpi CST = ipi00;
  Currency vBC, qUnid, vUnid, pIPI, vIPI;
};

class TII : public TKitGroup<TII> {
public:
  Currency vBc, vDespAdu, vII, vIOF;
};

class TPIS : public TKitGroup<TPIS> {
public:
  TCSTPis CST = pis01;
  Currency vBC, pPIS, vPIS, qBCProd, vAliqProd;
};

class TPISST : public TKitGroup<TPISST> {
public:
  Currency vBc, pPis, qBCProd, vAliqProd, vPIS;
  TIndSomaPISST indSomaPISST = ispNenhum;
};

class TCOFINS : public TKitGroup<TCOFINS> {
public:
  TCSTCofins CST = cof01;
  Currency vBC, pCOFINS, vCOFINS, vBCProd, vAliqProd, qBCProd;
};

class TCOFINSST : public TKitGroup<TCOFINSST> {
public:
  Currency vBC, pCOFINS, qBCProd, vAliqProd, vCOFINS;
  TIndSomaCOFINSST indSomaCOFINSST = iscNenhum;
};

class TISSQN : public TKitGroup<TISSQN> {
public:
  Currency vBC, vAliq, vISSQN;
  int cMunFG = 0;
  QString cListServ;
  TpcnISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;
  Currency vDeducao, vOutro, vDescIncond, vDescCond;
  TpcnindISSRet indISSRet = iirSim;
  Currency vISSRet;
  TpcnindISS indISS = iiExigivel;
  QString cServico;
  int cMun = 0, cPais = 0;
  QString nProcesso;
  TindIncentivo indIncentivo = iiSim;
};

class TICMSUFDest : public TKitGroup<TICMSUFDest> {
public:
  Currency vBCUFDest, vBCFCPUFDest, pFCPUFDest, pICMSUFDest, pICMSInter, pICMSInterPart, vFCPUFDest,
      vICMSUFDest, vICMSUFRemet;
};

class TImposto : public TKitGroup<TImposto> {
public:
  Currency vTotTrib;
  TICMS ICMS;
  TIPI IPI;
  TII II;
  TPIS PIS;
  TPISST PISST;
  TCOFINS COFINS;
  TCOFINSST COFINSST;
  TISSQN ISSQN;
  TICMSUFDest ICMSUFDest;
  TgIS ISel;
  TIBSCBS IBSCBS;
};

class TDetCollectionItem : public TKitGroup<TDetCollectionItem> {
public:
  TProd Prod;
  TImposto Imposto;
  Currency pDevol, vIPIDevol;
  QString infAdProd;
  TobsItem obsCont, obsFisco;
  Currency vItem;
  TDFeReferenciado DFeReferenciado;
};
class TDetCollection final : public TKitCollection<TDetCollectionItem> {};

// ---- totals -----------------------------------------------------------------------------------------------

class TICMSTot : public TKitGroup<TICMSTot> {
public:
  Currency vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST, vFCPSTRet,
      vProd, vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib, vICMSMono,
      vICMSMonoReten, vICMSMonoRet, qBCMono, qBCMonoReten, qBCMonoRet;
};

class TISSQNtot : public TKitGroup<TISSQNtot> {
public:
  Currency vServ, vBC, vISS, vPIS, vCOFINS;
  TDateTime dCompet;
  Currency vDeducao, vOutro, vDescIncond, vDescCond, vISSRet;
  TRegTribISSQN cRegTrib = RTISSMicroempresaMunicipal;
};

class TretTrib : public TKitGroup<TretTrib> {
public:
  Currency vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};

class TTotal : public TKitGroup<TTotal> {
public:
  TICMSTot ICMSTot;
  TISSQNtot ISSQNtot;
  TretTrib retTrib;
  TISTot ISTot;
  TIBSCBSTot IBSCBSTot;
  double vNFTot = 0;
};

// ---- transport --------------------------------------------------------------------------------------------

class TTransporta : public TKitGroup<TTransporta> {
public:
  QString CNPJCPF, xNome, IE, xEnder, xMun, UF;
};

class TretTransp : public TKitGroup<TretTransp> {
public:
  Currency vServ, vBCRet, pICMSRet, vICMSRet;
  QString CFOP;
  int cMunFG = 0;
};

class TveicTransp : public TKitGroup<TveicTransp> {
public:
  QString placa, UF, RNTC;
};

class TReboqueCollectionItem : public TKitGroup<TReboqueCollectionItem> {
public:
  QString placa, UF, RNTC;
};
class TReboqueCollection final : public TKitCollection<TReboqueCollectionItem> {};

class TLacresCollectionItem : public TKitGroup<TLacresCollectionItem> {
public:
  QString nLacre;
};
class TLacresCollection final : public TKitCollection<TLacresCollectionItem> {};

class TVolCollectionItem : public TKitGroup<TVolCollectionItem> {
public:
  int64_t qVol = 0; // up to 15 digits in the layout
  QString esp, marca, nVol;
  Currency pesoL, pesoB;
  TLacresCollection Lacres;
};
class TVolCollection final : public TKitCollection<TVolCollectionItem> {};

class TTransp : public TKitGroup<TTransp> {
public:
  TpcnModalidadeFrete modFrete = mfContaEmitente;
  TTransporta Transporta;
  TretTransp retTransp;
  TveicTransp veicTransp;
  TVolCollection Vol;
  TReboqueCollection Reboque;
  QString vagao, balsa;
};

// ---- billing and payment ----------------------------------------------------------------------------------

class TFat : public TKitGroup<TFat> {
public:
  QString nFat;
  Currency vOrig, vDesc, vLiq;
};

class TDupCollectionItem : public TKitGroup<TDupCollectionItem> {
public:
  QString nDup;
  TDateTime dVenc;
  Currency vDup;
};
class TDupCollection final : public TKitCollection<TDupCollectionItem> {};

class TCobr : public TKitGroup<TCobr> {
public:
  TFat Fat;
  TDupCollection Dup;
};

// One payment line; tBand 255 is "no card brand" (the empty code).
class TpagCollectionItem : public TKitGroup<TpagCollectionItem> {
public:
  TpcnIndicadorPagamento indPag = ipNenhum;
  TpcnFormaPagamento tPag = fpDinheiro;
  QString xPag;
  Currency vPag;
  TtpIntegra tpIntegra = tiNaoInformado;
  QString CNPJ;
  TpcnBandeiraCartao tBand = TpcnBandeiraCartao(255);
  QString cAut;
  TDateTime dPag;
  QString CNPJPag, UFPag, CNPJReceb, idTermPag;
};

class TpagCollection final : public TKitCollection<TpagCollectionItem> {
public:
  Currency vTroco;

  TpagCollection& operator=(const TpagCollection& Source)
  {
    Assign(Source);
    return *this;
  }
  void Assign(const TpagCollection& Source)
  {
    vTroco = Source.vTroco;
    TKitCollection<TpagCollectionItem>::Assign(Source);
  }
};

// ---- intermediary, additional information, export, purchase ----------------------------------------------

class TinfIntermed : public TKitGroup<TinfIntermed> {
public:
  QString CNPJ, idCadIntTran;
};

class TobsContCollectionItem : public TKitGroup<TobsContCollectionItem> {
public:
  QString xCampo, xTexto;
};
class TobsContCollection final : public TKitCollection<TobsContCollectionItem> {};

class TobsFiscoCollectionItem : public TKitGroup<TobsFiscoCollectionItem> {
public:
  QString xCampo, xTexto;
};
class TobsFiscoCollection final : public TKitCollection<TobsFiscoCollectionItem> {};

class TprocRefCollectionItem : public TKitGroup<TprocRefCollectionItem> {
public:
  QString nProc;
  TpcnIndicadorProcesso indProc = ipSEFAZ;
  TtpAto tpAto = taNenhum;
};
class TprocRefCollection final : public TKitCollection<TprocRefCollectionItem> {};

class TInfAdic : public TKitGroup<TInfAdic> {
public:
  QString infAdFisco, infCpl;
  TobsContCollection obsCont;
  TobsFiscoCollection obsFisco;
  TprocRefCollection procRef;
};

class TExporta : public TKitGroup<TExporta> {
public:
  QString UFembarq, xLocEmbarq, UFSaidaPais, xLocExporta, xLocDespacho;
};

class TCompra : public TKitGroup<TCompra> {
public:
  QString xNEmp, xPed, xCont;
};

// ---- sugar cane -------------------------------------------------------------------------------------------

class TForDiaCollectionItem : public TKitGroup<TForDiaCollectionItem> {
public:
  int dia = 0;
  double qtde = 0; // ten decimals in the layout
};
class TForDiaCollection final : public TKitCollection<TForDiaCollectionItem> {};

class TDeducCollectionItem : public TKitGroup<TDeducCollectionItem> {
public:
  QString xDed;
  Currency vDed;
};
class TDeducCollection final : public TKitCollection<TDeducCollectionItem> {};

class Tcana : public TKitGroup<Tcana> {
public:
  QString safra, ref;
  TForDiaCollection fordia;
  double qTotMes = 0, qTotAnt = 0, qTotGer = 0;
  TDeducCollection deduc;
  Currency vFor, vTotDed, vLiqFor;
};

// ---- supplement, technical responsible, agriculture, PAA --------------------------------------------------

class TinfNFeSupl : public TKitGroup<TinfNFeSupl> {
public:
  QString qrCode, urlChave;
};

class TinfRespTec : public TKitGroup<TinfRespTec> {
public:
  QString CNPJ, xContato, email, fone;
  int idCSRT = 0;
  QString hashCSRT;
};

class TdefensivoCollectionItem : public TKitGroup<TdefensivoCollectionItem> {
public:
  QString nReceituario, CPFRespTec;
};
class TdefensivoCollection final : public TKitCollection<TdefensivoCollectionItem> {};

class TguiaTransito : public TKitGroup<TguiaTransito> {
public:
  QString UFGuia;
  TtpGuia tpGuia = tpgNenhum;
  QString serieGuia, nGuia;
};

class Tagropecuario : public TKitGroup<Tagropecuario> {
public:
  TdefensivoCollection defensivo;
  TguiaTransito guiaTransito;
};

class TinfPAA : public TKitGroup<TinfPAA> {
public:
  QString CNPJPAA, SignatureValue, Modulus, Exponent;
};

// ---- the document -----------------------------------------------------------------------------------------

class TNFe : public TKitGroup<TNFe> {
public:
  TNFe();

  TinfNFe infNFe;
  TIde Ide;
  TEmit Emit;
  TAvulsa Avulsa;
  TDest Dest;
  TRetirada Retirada;
  TEntrega Entrega;
  TautXMLCollection autXML;
  TDetCollection Det;
  TTotal Total;
  TTransp Transp;
  TCobr Cobr;
  TpagCollection pag;
  TinfIntermed infIntermed;
  TInfAdic InfAdic;
  TExporta exporta;
  TCompra compra;
  Tcana cana;
  TinfNFeSupl infNFeSupl;
  TSignature signature;
  TProcDFe procNFe;
  TinfRespTec infRespTec;
  Tagropecuario agropecuario;
  TinfPAA infPAA;
};

} // namespace kit::nfe
