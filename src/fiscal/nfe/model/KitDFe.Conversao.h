#pragma once
#include <QString>
#include <cstdint>
#include <span>
#include <vector>

// Enumerations shared by the fiscal documents (DF-e) with their XML codes.
namespace kit {

// Field type of a simple XML field.
enum TKitTipoCampo : uint8_t {
  tcStr,
  tcInt,
  tcInt64,
  tcDat,
  tcDatHor,
  tcEsp,
  tcDe1,
  tcDe2,
  tcDe3,
  tcDe4,
  tcDe5,
  tcDe6,
  tcDe7,
  tcDe8,
  tcDe10,
  tcHor,
  tcDatCFe,
  tcHorCFe,
  tcDatVcto,
  tcDatHorCFe,
  tcBool,
  tcStrOrig,
  tcNumStr,
  tcDatUSA,
  tcBoolStr,
  tcDatBol
};

enum TKitTagAssinatura : uint8_t { taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada };

enum TModelosDFe : uint8_t {
  mdfBPe,
  mdfBPeTM,
  mdfBPeTA,
  mdfCTe,
  mdfCTeOS,
  mdfCTeSimp,
  mdfGTVe,
  mdfNF3e,
  mdfNFAg,
  mdfNFCom,
  mdfNFe,
  mdfNFCe,
  mdfNFGas
};

enum TPosRecibo : uint8_t { prCabecalho, prRodape, prEsquerda };
enum TPosReciboLayout : uint8_t { prlPadrao, prlBarra };

// clang-format off
#define KIT_SCHEMA_DFE_LIST(X) \
  X(schresNFe) \
  X(schresEvento) \
  X(schprocNFe) \
  X(schprocEventoNFe) \
  X(schresCTe) \
  X(schprocCTe) \
  X(schprocCTeOS) \
  X(schprocEventoCTe) \
  X(schresMDFe) \
  X(schprocMDFe) \
  X(schprocEventoMDFe) \
  X(schresBPe) \
  X(schprocBPe) \
  X(schprocEventoBPe) \
  X(schprocGTVe) \
  X(schprocCTeSimp)
// clang-format on

enum TSchemaDFe : uint8_t {
#define KIT_X(n) n,
  KIT_SCHEMA_DFE_LIST(KIT_X)
#undef KIT_X
};

enum TKitTipoImpressao : uint8_t {
  tiSemGeracao,
  tiRetrato,
  tiPaisagem,
  tiSimplificado,
  tiNFCe,
  tiMsgEletronica,
  tiSimplificadoTipo2
};
enum TKitTipoEmissao : uint8_t {
  teNormal,
  teContingencia,
  teSCAN,
  teDPEC,
  teFSDA,
  teSVCAN,
  teSVCRS,
  teSVCSP,
  teOffLine
};
enum TKitTipoAmbiente : uint8_t { taProducao, taHomologacao };
enum TKitProcessoEmissao : uint8_t {
  peAplicativoContribuinte,
  peAvulsaFisco,
  peAvulsaContribuinte,
  peContribuinteAplicativoFisco,
  peProvedorAssinaturaAutorizacao
};
enum TModal : uint8_t { mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal };
enum TIndicadorEx : uint8_t { tieNenhum, tieSim, tieNao };
enum TSituacaoDFe : uint8_t { snAutorizado, snDenegado, snCancelado, snEncerrado };
enum TTipoNFe : uint8_t { tnEntrada, tnSaida };
enum TOrigemMercadoria : uint8_t {
  oeNacional,
  oeEstrangeiraImportacaoDireta,
  oeEstrangeiraAdquiridaBrasil,
  oeNacionalConteudoImportacaoSuperior40,
  oeNacionalProcessosBasicos,
  oeNacionalConteudoImportacaoInferiorIgual40,
  oeEstrangeiraImportacaoDiretaSemSimilar,
  oeEstrangeiraAdquiridaBrasilSemSimilar,
  oeNacionalConteudoImportacaoSuperior70,
  oeReservadoParaUsoFuturo,
  oeVazio
};
enum TCSTIcms : uint8_t {
  cstVazio,
  cst00,
  cst10,
  cst20,
  cst30,
  cst40,
  cst41,
  cst45,
  cst50,
  cst51,
  cst60,
  cst70,
  cst80,
  cst81,
  cst90,
  cstICMSOutraUF,
  cstICMSSN,
  cstPart10,
  cstPart90,
  cstRep41,
  cstRep60,
  cst02,
  cst15,
  cst53,
  cst61,
  cst01,
  cst12,
  cst13,
  cst14,
  cst21,
  cst72,
  cst73,
  cst74,
  cstPart20
};
enum TCSOSNIcms : uint8_t {
  csosnVazio,
  csosn101,
  csosn102,
  csosn103,
  csosn201,
  csosn202,
  csosn203,
  csosn300,
  csosn400,
  csosn500,
  csosn900
};
enum TCSTPis : uint8_t {
  pis01,
  pis02,
  pis03,
  pis04,
  pis05,
  pis06,
  pis07,
  pis08,
  pis09,
  pis49,
  pis50,
  pis51,
  pis52,
  pis53,
  pis54,
  pis55,
  pis56,
  pis60,
  pis61,
  pis62,
  pis63,
  pis64,
  pis65,
  pis66,
  pis67,
  pis70,
  pis71,
  pis72,
  pis73,
  pis74,
  pis75,
  pis98,
  pis99
};
enum TCSTCofins : uint8_t {
  cof01,
  cof02,
  cof03,
  cof04,
  cof05,
  cof06,
  cof07,
  cof08,
  cof09,
  cof49,
  cof50,
  cof51,
  cof52,
  cof53,
  cof54,
  cof55,
  cof56,
  cof60,
  cof61,
  cof62,
  cof63,
  cof64,
  cof65,
  cof66,
  cof67,
  cof70,
  cof71,
  cof72,
  cof73,
  cof74,
  cof75,
  cof98,
  cof99
};
enum TtpIntegra : uint8_t { tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado };
enum TindIEDest : uint8_t { inContribuinte, inIsento, inNaoContribuinte };
enum TRegTribISSQN : uint8_t {
  RTISSMicroempresaMunicipal,
  RTISSEstimativa,
  RTISSSociedadeProfissionais,
  RTISSCooperativa,
  RTISSMEI,
  RTISSMEEPP,
  RTISSNenhum
};
enum TindIncentivo : uint8_t { iiSim, iiNao };
enum TtpNFDebito : uint8_t {
  tdNenhum,
  tdTransferenciaCreditoCooperativa,
  tdAnulacao,
  tdDebitosNaoProcessadas,
  tdMultaJuros,
  tdTransferenciaCreditoSucessao,
  tdPagamentoAntecipado,
  tdPerdaEmEstoque,
  tdDesenquadramentodoSN
};
enum TtpEnteGov : uint8_t {
  tcgNenhum,
  tcgUniao,
  tcgEstados,
  tcgDistritoFederal,
  tcgMunicipios,
  tcgConsorcioPublico,
  tcgComiteGestorIBS
};
enum TtpOperGov : uint8_t {
  togNenhum,
  togFornecimento,
  togRecebimentoPag,
  togFornecimentoPagRealizado,
  togRecebimentoPagFornecPosterior
};
enum TCSTIBSCBS : uint8_t {
  cstNenhum,
  cst000,
  cst010,
  cst011,
  cst200,
  cst220,
  cst221,
  cst222,
  cst400,
  cst410,
  cst510,
  cst515,
  cst550,
  cst620,
  cst800,
  cst810,
  cst811,
  cst820,
  cst830
};
enum TcCredPres : uint8_t {
  cpNenhum,
  cp01,
  cp02,
  cp03,
  cp04,
  cp05,
  cp06,
  cp07,
  cp08,
  cp09,
  cp10,
  cp11,
  cp12,
  cp13
};
enum TIndAceitacao : uint8_t { iaNaoAceite, iaAceite };
enum TTpCredPresIBSZFM : uint8_t {
  tcpNenhum,
  tcpSemCredito,
  tcpBensConsumoFinal,
  tcpBensCapital,
  tcpBensIntermediarios,
  tcpBensInformaticaOutros
};
enum TtpALCZFMCBS : uint8_t { tpALCZFMCBSnOpInd, tpALCZFMCBSOpInd };

// Event types: value, event code.
// clang-format off
#define KIT_TIPO_EVENTO_LIST(X) \
  X(teNaoMapeado, "-99999") \
  X(teCCe, "110110") \
  X(teCancelamento, "110111") \
  X(teManifDestConfirmacao, "210200") \
  X(teManifDestCiencia, "210210") \
  X(teManifDestDesconhecimento, "210220") \
  X(teManifDestOperNaoRealizada, "210240") \
  X(teEncerramento, "110112") \
  X(teEPEC, "110113") \
  X(teInclusaoCondutor, "110114") \
  X(teMultiModal, "110160") \
  X(teRegistroPassagem, "310620") \
  X(teRegistroPassagemBRId, "510620") \
  X(teEPECNFe, "110140") \
  X(teRegistroCTe, "610600") \
  X(teRegistroPassagemNFeCancelado, "610501") \
  X(teRegistroPassagemNFeRFID, "610550") \
  X(teCTeCancelado, "610601") \
  X(teMDFeCancelado, "610611") \
  X(teVistoriaSuframa, "990900") \
  X(tePedProrrog1, "111500") \
  X(tePedProrrog2, "111501") \
  X(teCanPedProrrog1, "111502") \
  X(teCanPedProrrog2, "111503") \
  X(teEventoFiscoPP1, "411500") \
  X(teEventoFiscoPP2, "411501") \
  X(teEventoFiscoCPP1, "411502") \
  X(teEventoFiscoCPP2, "411503") \
  X(teRegistroPassagemNFe, "610500") \
  X(teConfInternalizacao, "990910") \
  X(teCTeAutorizado, "000000") \
  X(teMDFeAutorizado, "610610") \
  X(tePrestDesacordo, "610110") \
  X(teGTV, "110170") \
  X(teMDFeAutorizado2, "310610") \
  X(teNaoEmbarque, "110115") \
  X(teMDFeCancelado2, "310611") \
  X(teMDFeAutorizadoComCTe, "610614") \
  X(teRegPasNfeProMDFe, "610510") \
  X(teRegPasNfeProMDFeCte, "610514") \
  X(teRegPasAutMDFeComCte, "610554") \
  X(teCancelamentoMDFeAutComCTe, "610615") \
  X(teAverbacaoExportacao, "790700") \
  X(teAutCteComplementar, "240130") \
  X(teCancCteComplementar, "240131") \
  X(teCTeSubstituicao, "240140") \
  X(teCTeAnulacao, "240150") \
  X(teLiberacaoEPEC, "240160") \
  X(teLiberacaoPrazoCanc, "240170") \
  X(teAutorizadoRedespacho, "440130") \
  X(teautorizadoRedespIntermed, "440140") \
  X(teAutorizadoSubcontratacao, "440150") \
  X(teautorizadoServMultimodal, "440160") \
  X(teCancSubst, "110112") \
  X(teAlteracaoPoltrona, "110116") \
  X(teComprEntrega, "110180") \
  X(teCancComprEntrega, "110181") \
  X(teInclusaoDFe, "110115") \
  X(teAutorizadoSubstituicao, "240140") \
  X(teAutorizadoAjuste, "2401" "50") \
  X(teLiberacaoPrazoCancelado, "240170") \
  X(tePagamentoOperacao, "110116") \
  X(teExcessoBagagem, "110117") \
  X(teEncerramentoFisco, "310112") \
  X(teComprEntregaNFe, "110130") \
  X(teCancComprEntregaNFe, "110131") \
  X(teAtorInteressadoNFe, "110150") \
  X(teComprEntregaCTe, "6" "1" "0" "1" "3" "0") \
  X(teCancComprEntregaCTe, "610131") \
  X(teConfirmaServMDFe, "110117") \
  X(teAlteracaoPagtoServMDFe, "110118") \
  X(teCancPrestDesacordo, "610111") \
  X(teInsucessoEntregaCTe, "110190") \
  X(teCancInsucessoEntregaCTe, "110191") \
  X(teInsucessoEntregaNFe, "110192") \
  X(teCancInsucessoEntregaNFe, "11019" "3") \
  X(teConcFinanceira, "110750") \
  X(teCancConcFinanceira, "110751") \
  X(teRegistroPassagemMDFe, "5106" "30") \
  X(teCancGenerico, "110001") \
  X(tePagIntegLibCredPresAdq, "112110") \
  X(teImporALCZFM, "112120") \
  X(tePerecPerdaRouboFurtoTranspContratFornec, "112130") \
  X(teFornecNaoRealizPagAntec, "112" "14" "0") \
  X(teSolicApropCredPres, "211110") \
  X(teDestItemConsPessoal, "211" "12" "0") \
  X(tePerecPerdaRouboFurtoTranspContratAqu, "211124") \
  X(teAceiteDebitoApuracaoNotaCredito, "211128") \
  X(teImobilizacaoItem, "211130") \
  X(teSolicApropCredCombustivel, "211140") \
  X(teSolicApropCredBensServicos, "211150") \
  X(teManifPedTransfCredIBSSucessao, "21" "21" "1" "0") \
  X(teManifPedTransfCredCBSSucessao, "212120") \
  X(teAtualizacaoDataPrevisaoEntrega, "11215" "0") \
  X(teVinculoPgto, "110300") \
  X(teCancVinculoPgto, "11" "03" "0" "1")
// clang-format on

enum TKitTipoEvento : uint8_t {
#define KIT_X(n, c) n,
  KIT_TIPO_EVENTO_LIST(KIT_X)
#undef KIT_X
};

// Value name of an event type ("teCCe"); empty outside the type.
QString TipoEventoNome(TKitTipoEvento v);

// ---- value to code / code to value ------------------------------------------------------------------------
// TryStrTo*: exact comparison (case matters, nothing trimmed), first equal entry; false when none.
// StrTo*: the same, raising EKitException "Valor string inválido para <type>: <text>" when none.

QString TipoImpressaoToStr(TKitTipoImpressao v);
bool TryStrToTipoImpressao(const QString& s, TKitTipoImpressao& v);
TKitTipoImpressao StrToTipoImpressao(const QString& s);

QString TipoEmissaoToStr(TKitTipoEmissao v);
bool TryStrToTipoEmissao(const QString& s, TKitTipoEmissao& v);
TKitTipoEmissao StrToTipoEmissao(const QString& s);

QString TipoAmbienteToStr(TKitTipoAmbiente v);
bool TryStrToTipoAmbiente(const QString& s, TKitTipoAmbiente& v);
TKitTipoAmbiente StrToTipoAmbiente(const QString& s);

QString ProcessoEmissaoToStr(TKitProcessoEmissao v);
bool TryStrToProcessoEmissao(const QString& s, TKitProcessoEmissao& v);
TKitProcessoEmissao StrToProcessoEmissao(const QString& s);

bool TryStrToModal(const QString& s, TModal& v);
TModal StrToModal(const QString& s);

QString IndicadorExToStr(TIndicadorEx v);
bool TryStrToIndicadorEx(const QString& s, TIndicadorEx& v);
TIndicadorEx StrToIndicadorEx(const QString& s);

bool TryStrToSituacaoDFe(const QString& s, TSituacaoDFe& v);
TSituacaoDFe StrToSituacaoDFe(const QString& s);

QString TipoNFeToStr(TTipoNFe v);
bool TryStrToTipoNFe(const QString& s, TTipoNFe& v);
TTipoNFe StrToTipoNFe(const QString& s);

QString OrigemMercadoriaToStr(TOrigemMercadoria v);
bool TryStrToOrigemMercadoria(const QString& s, TOrigemMercadoria& v);
TOrigemMercadoria StrToOrigemMercadoria(const QString& s);

// Writes the XML codes; reads the reading codes ("10part", "91", "41rep" ...).
QString CSTIcmsToStr(TCSTIcms v);
bool TryStrToCSTIcms(const QString& s, TCSTIcms& v);
TCSTIcms StrToCSTIcms(const QString& s);

QString CSOSNIcmsToStr(TCSOSNIcms v);
bool TryStrToCSOSNIcms(const QString& s, TCSOSNIcms& v);
TCSOSNIcms StrToCSOSNIcms(const QString& s);

QString CSTPisToStr(TCSTPis v);
bool TryStrToCSTPis(const QString& s, TCSTPis& v);
TCSTPis StrToCSTPis(const QString& s);

QString CSTCofinsToStr(TCSTCofins v);
bool TryStrToCSTCofins(const QString& s, TCSTCofins& v);
TCSTCofins StrToCSTCofins(const QString& s);

QString TpIntegraToStr(TtpIntegra v);
bool TryStrToTpIntegra(const QString& s, TtpIntegra& v);
TtpIntegra StrToTpIntegra(const QString& s);

QString IndIEDestToStr(TindIEDest v);
bool TryStrToIndIEDest(const QString& s, TindIEDest& v);
TindIEDest StrToIndIEDest(const QString& s);

QString RegTribISSQNToStr(TRegTribISSQN v);
bool TryStrToRegTribISSQN(const QString& s, TRegTribISSQN& v);
TRegTribISSQN StrToRegTribISSQN(const QString& s);

QString IndIncentivoToStr(TindIncentivo v);
bool TryStrToIndIncentivo(const QString& s, TindIncentivo& v);
TindIncentivo StrToIndIncentivo(const QString& s);

QString TpNFDebitoToStr(TtpNFDebito v);
TtpNFDebito StrToTpNFDebito(const QString& s);

QString TpEnteGovToStr(TtpEnteGov v);
bool TryStrToTpEnteGov(const QString& s, TtpEnteGov& v);
TtpEnteGov StrToTpEnteGov(const QString& s);

QString TpOperGovToStr(TtpOperGov v);
bool TryStrToTpOperGov(const QString& s, TtpOperGov& v);
TtpOperGov StrToTpOperGov(const QString& s);

QString CSTIBSCBSToStr(TCSTIBSCBS v);
bool TryStrToCSTIBSCBS(const QString& s, TCSTIBSCBS& v);
TCSTIBSCBS StrToCSTIBSCBS(const QString& s);

QString CCredPresToStr(TcCredPres v);
bool TryStrToCCredPres(const QString& s, TcCredPres& v);
TcCredPres StrToCCredPres(const QString& s);

QString IndAceitacaoToStr(TIndAceitacao v);
bool TryStrToIndAceitacao(const QString& s, TIndAceitacao& v);
TIndAceitacao StrToIndAceitacao(const QString& s);

QString TpCredPresIBSZFMToStr(TTpCredPresIBSZFM v);
TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString& s);

QString TpALCZFMCBSToStr(TtpALCZFMCBS v);
bool TryStrToTpALCZFMCBS(const QString& s, TtpALCZFMCBS& v);
TtpALCZFMCBS StrToTpALCZFMCBS(const QString& s);

// ---- events
// ------------------------------------------------------------------------------------------------

QString TpEventoToStr(TKitTipoEvento v);
// Short name: the value name without "te" (four values have names of their own).
QString TpEventoToNome(TKitTipoEvento v);

// Parser of the event codes of one document kind.
using TStrToTpEvento = TKitTipoEvento (*)(bool& ok, const QString& s);
struct TStrToTpEventoDFe {
  TStrToTpEvento StrToTpEventoMethod = nullptr;
  QString NomeDFe;
};
// Program-wide; holds the NF-e reader from the start, other kinds register at start-up.
std::vector<TStrToTpEventoDFe>& StrToTpEventoDFeList();

// First match ignoring letter case gives the value at the same position; no match: the first value, ok false.
int StrToEnumeradoDFe(bool& ok, const QString& s, std::span<const char* const> codes,
                      std::span<const int> values);
// The first registration of a kind stays.
void RegistrarStrToTpEventoDFe(TStrToTpEvento parser, const QString& nomeDFe);
TKitTipoEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& nomeDFe);

// "resNFe_v1.01.xsd" -> schresNFe; raises EKitException for a name that is not a TSchemaDFe value.
TSchemaDFe StrToSchemaDFe(const QString& s);
// Suffix of the Simples Nacional ICMS group element ("101", "102", ...); empty for csosnVazio.
QString CSOSNIcmsToGrupoSN(TCSOSNIcms v);

namespace detail {
// Case-insensitive equality of a text and a UTF-8 code.
bool EqualsCI(const QString& s, const char* code);
bool EqualsExact(const QString& s, const char* code);
[[noreturn]] void RaiseValorInvalido(const char* typeName, const QString& s);
} // namespace detail

} // namespace kit
