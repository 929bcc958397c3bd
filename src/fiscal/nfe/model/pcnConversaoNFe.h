/*
 * Gives the NF-e and NFC-e model its vocabulary: unscoped enumerations held in one byte, and the
 * functions that turn them into XML codes, version numbers and receipt texts and back. Reading a
 * document passes a tag's text to a StrTo function and keeps the enumerator; writing passes the
 * enumerator to the matching ToStr function. Enumerators count from 0 in declaration order, so
 * their numbers are neither codes nor truth values: iirSim is 0 and iirNao is 1. They share the
 * namespace kit, so a new name must not occur in another enumeration.
 */
#pragma once
#include "fiscal/nfe/model/KitDFe.Conversao.h"

#include <QString>
#include <cstdint>

// Enumerations of the NF-e/NFC-e document with their XML codes, the layouts, schemas and versions, and the
// description texts of the printed receipts.
namespace kit {

// ipNenhum comes last, so a zeroed field says ipVista and absence has to be assigned. Two readers
// serve this type: StrToIndicadorPagamento reports through ok, StrToIndicadorPagamentoEx throws.
enum TpcnIndicadorPagamento : uint8_t { ipVista, ipPrazo, ipOutras, ipNenhum };
// Absence is an enumerator here, dbiNenhum, while TpcnDeterminacaoBaseIcmsST marks it with 255, so
// a test written for one does not fit the other.
enum TpcnDeterminacaoBaseIcms : uint8_t {
  dbiMargemValorAgregado,
  dbiPauta,
  dbiPrecoTabelado,
  dbiValorOperacao,
  dbiNenhum
};
// 255: no code.
enum TpcnDeterminacaoBaseIcmsST : uint8_t {
  // The fixed uint8_t base makes 255 a valid value of the type although no enumerator bears it.
  // Zero is dbisPrecoTabelado, so an unset field must be given 255 explicitly, and a switch over
  // the names needs a default branch to catch it.
  dbisPrecoTabelado,
  dbisListaNegativa,
  dbisListaPositiva,
  dbisListaNeutra,
  dbisMargemValorAgregado,
  dbisPauta,
  dbisValordaOperacao
};
// 255: no code.
enum TpcnMotivoDesoneracaoICMS : uint8_t {
  // mdiOutros is 8 in a range of 0 to 13, so it cannot serve as the upper bound of a loop or range
  // check.
  mdiTaxi,
  mdiDeficienteFisico,
  mdiProdutorAgropecuario,
  mdiFrotistaLocadora,
  mdiDiplomaticoConsular,
  mdiAmazoniaLivreComercio,
  mdiSuframa,
  mdiVendaOrgaosPublicos,
  mdiOutros,
  mdiDeficienteCondutor,
  mdiDeficienteNaoCondutor,
  mdiOrgaoFomento,
  mdiOlimpiadaRio2016,
  mdiSolicitadoFisco
};
// The numbers do not follow the names: ipi00 is 0, ipi49 is 1, ipi50 is 2, ipi99 is 3 and ipi01 is
// 4. Casting the integer 1 would give ipi49, so go through CstIpiToStr and StrToCstIpi.
enum TpcnCstIpi : uint8_t {
  ipi00,
  ipi49,
  ipi50,
  ipi99,
  ipi01,
  ipi02,
  ipi03,
  ipi04,
  ipi05,
  ipi51,
  ipi52,
  ipi53,
  ipi54,
  ipi55
};
// ipOutros here and ipOutras in TpcnIndicadorPagamento differ by one letter and have different
// numbers, 5 and 2. Both convert to integers, so a mix-up in a comparison can compile.
enum TpcnIndicadorProcesso : uint8_t {
  ipSEFAZ,
  ipJusticaFederal,
  ipJusticaEstadual,
  ipSecexRFB,
  ipCONFAZ,
  ipOutros
};
// crtMEI is 3 and stands after crtRegimeNormal, so a range test such as "below crtRegimeNormal"
// leaves it out; name it where the simplified regimes are meant.
enum TpcnCRT : uint8_t { crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI };
enum TpcnIndicadorTotal : uint8_t { itSomaTotalNFe, itNaoSomaTotalNFe };
// The empty entry stands first, here and in TpcnISSQNcSitTrib, so a zeroed field is already empty.
enum TpcnECFModRef : uint8_t { ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D };
enum TpcnISSQNcSitTrib : uint8_t {
  ISSQNcSitTribVazio,
  ISSQNcSitTribNORMAL,
  ISSQNcSitTribRETIDA,
  ISSQNcSitTribSUBSTITUTA,
  ISSQNcSitTribISENTA
};
enum TpcnDestinoOperacao : uint8_t { doInterna, doInterestadual, doExterior };
enum TpcnConsumidorFinal : uint8_t { cfNao, cfConsumidorFinal };
// Presence has two entries, pcPresencial (1) and pcPresencialForaEstabelecimento (5), so a test
// for a buyer on the spot has to name both.
enum TpcnPresencaComprador : uint8_t {
  pcNao,
  pcPresencial,
  pcInternet,
  pcTeleatendimento,
  pcEntregaDomicilio,
  pcPresencialForaEstabelecimento,
  pcOutros
};
// fpOutro is 17 and six entries follow it, up to fpTEFBookTransfer at 23, so it is no upper bound.
// Zero is fpDinheiro; fpSemPagamento (15) must be chosen explicitly. fpPagamentoInstantaneo (12)
// and fpPagamentoInstantaneoEstatico (18) are separate entries, and a test for instant payment has
// to consider both.
enum TpcnFormaPagamento : uint8_t {
  fpDinheiro,
  fpCheque,
  fpCartaoCredito,
  fpCartaoDebito,
  fpCreditoLoja,
  fpValeAlimentacao,
  fpValeRefeicao,
  fpValePresente,
  fpValeCombustivel,
  fpDuplicataMercantil,
  fpBoletoBancario,
  fpDepositoBancario,
  fpPagamentoInstantaneo,
  fpTransfBancario,
  fpProgramaFidelidade,
  fpSemPagamento,
  fpRegimeEspecial,
  fpOutro,
  fpPagamentoInstantaneoEstatico,
  fpCreditoEmLojaPorDevolucao,
  fpFalhaHardware,
  fpPagamentoPosterior,
  fpPagInstantaneoPIXAutomatico,
  fpTEFBookTransfer
};
// 255: no card brand.
enum TpcnBandeiraCartao : uint8_t {
  // bcVisa is 0, so a zeroed field names a brand. bcOutros (27) is an entry of its own and does
  // not mean that the brand is absent.
  bcVisa,
  bcMasterCard,
  bcAmericanExpress,
  bcSorocred,
  bcDinersClub,
  bcElo,
  bcHipercard,
  bcAura,
  bcCabal,
  bcAlelo,
  bcBanesCard,
  bcCalCard,
  bcCredz,
  bcDiscover,
  bcGoodCard,
  bcGreenCard,
  bcHiper,
  bcJcB,
  bcMais,
  bcMaxVan,
  bcPolicard,
  bcRedeCompras,
  bcSodexo,
  bcValeCard,
  bcVerocheque,
  bcVR,
  bcTicket,
  bcOutros
};
enum TpcnTipoViaTransp : uint8_t {
  tvMaritima,
  tvFluvial,
  tvLacustre,
  tvAerea,
  tvPostal,
  tvFerroviaria,
  tvRodoviaria,
  tvConduto,
  tvMeiosProprios,
  tvEntradaSaidaFicta,
  tvCourier,
  tvEmMaos,
  tvPorReboque
};
enum TpcnTipoIntermedio : uint8_t { tiContaPropria, tiContaOrdem, tiEncomenda };
// iiExigivel, iiSemOperacao of TindIntermed and iiNacional of TindImport share a prefix and the
// number 0, so a value compared with the wrong type's name would still match.
enum TpcnindISS : uint8_t {
  iiExigivel,
  iiNaoIncidencia,
  iiIsencao,
  iiExportacao,
  iiImunidade,
  iiExigSuspDecisaoJudicial,
  iiExigSuspProcessoAdm
};
// taOutros is 5 and taEmpresaSucessora follows it as 6. The ta prefix also serves TpcnTipoArma,
// TAutorizacao and TtpAto, so check all four before adding a name.
enum TpcnTipoAutor : uint8_t {
  taEmpresaEmitente,
  taEmpresaDestinataria,
  taEmpresa,
  taFisco,
  taRFB,
  taOutros,
  taEmpresaSucessora
};
enum TpcnIndOperacao : uint8_t { ioConsultaCSC, ioNovoCSC, ioRevogaCSC };
// ispNenhum and ispPISSTNaoCompoe are different answers, nothing stated and a stated no, and must
// not be merged into one false value. TIndSomaCOFINSST keeps the same three steps.
enum TIndSomaPISST : uint8_t { ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe };
enum TIndSomaCOFINSST : uint8_t { iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe };
enum TpcnFinalidadeNFe : uint8_t { fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito };
enum TpcnTipoOperacao : uint8_t { toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros };
enum TpcnCondicaoVeiculo : uint8_t { cvAcabado, cvInacabado, cvSemiAcabado };
enum TpcnTipoArma : uint8_t { taUsoPermitido, taUsoRestrito };
// ieNenhum comes last, so a zeroed field states ieRelevante; assign ieNenhum where no scale is
// given.
enum TpcnIndEscala : uint8_t { ieRelevante, ieNaoRelevante, ieNenhum };
// Zero is mfContaEmitente, so an unset field puts the freight on the issuer's account; a document
// without freight needs mfSemFrete, which is 5.
enum TpcnModalidadeFrete : uint8_t {
  mfContaEmitente,
  mfContaDestinatario,
  mfContaTerceiros,
  mfProprioRemetente,
  mfProprioDestinatario,
  mfSemFrete
};
// Three states, not a flag: taNaoInformar is 2 and would count as true in a bare condition, so
// compare with taPermite.
enum TAutorizacao : uint8_t { taNaoPermite, taPermite, taNaoInformar };
enum TindIntermed : uint8_t { iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador };
enum TtpAto : uint8_t {
  taNenhum,
  taTermoAcordo,
  taRegimeEspecial,
  taAutorizacaoEspecifica,
  taAjusteSNIEF,
  taConvenioICMS
};
enum TindImport : uint8_t { iiNacional, iiImportado };
enum TmotRedAdRem : uint8_t { motTranspColetivo, motOutros };
enum TtpMotivo : uint8_t { tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro };
enum TtpGuia : uint8_t { tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal };
// The tc prefix is shared with the field types, such as tcStr and tcInt, that TLeitor::rCampo
// takes, so a new name must avoid both sets.
enum TtpNFCredito : uint8_t {
  tcNenhum,
  tcMultaJuros,
  tcApropriacaoCreditoPresumido,
  tcRetorno,
  tcReducaoValores,
  tcTransferenciaCreditoSucessao,
  tcRetornoRecusaParcial
};

// Without a code table: settings and states.
enum TpcnindISSRet : uint8_t { iirSim, iirNao };
enum TpcnPercentualTributos : uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
enum TpcnImprimeDescAcrescItem : uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum TImprimirUnidQtdeValor : uint8_t { iuComercial, iuTributavel, iuComercialETributavel };
enum TpcnInformacoesDePagamento : uint8_t { eipNunca, eipAdicionais, eipQuadro };
enum TForcarGeracaoTag : uint8_t { fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre };
// One state at a time, not bit flags: stNFeStatusServico (1) combined with stNFeRecepcao (2) would
// give 3, which is stNFeRetRecepcao.
enum TStatusKitNFe : uint8_t {
  stIdle,
  stNFeStatusServico,
  stNFeRecepcao,
  stNFeRetRecepcao,
  stNFeConsulta,
  stNFeCancelamento,
  stNFeInutilizacao,
  stNFeRecibo,
  stNFeCadastro,
  stNFeEmail,
  stNFeCCe,
  stNFeEvento,
  stConsNFeDest,
  stDownloadNFe,
  stAdmCSCNFCe,
  stDistDFeInt,
  stEnvioWebService
};

// ---- value to code / code to value (ok: the text was a code; no match gives the first entry's value) ----

QString IndicadorPagamentoToStr(TpcnIndicadorPagamento v);
// An unknown text still yields a legitimate enumerator, so the result means nothing until ok is
// seen to be true. Test the flag before passing it to another reader, which reports its own
// outcome there.
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, const QString& s);
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms v);
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s);
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST v);
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s);
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS v);
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s);
QString CstIpiToStr(TpcnCstIpi v);
TpcnCstIpi StrToCstIpi(bool& ok, const QString& s);
QString IndicadorProcessoToStr(TpcnIndicadorProcesso v);
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& s);
QString CRTToStr(TpcnCRT v);
TpcnCRT StrToCRT(bool& ok, const QString& s);
QString IndicadorTotalToStr(TpcnIndicadorTotal v);
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& s);
QString ECFModRefToStr(TpcnECFModRef v);
TpcnECFModRef StrToECFModRef(bool& ok, const QString& s);
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v);
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s);
QString DestinoOperacaoToStr(TpcnDestinoOperacao v);
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s);
QString ConsumidorFinalToStr(TpcnConsumidorFinal v);
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s);
QString PresencaCompradorToStr(TpcnPresencaComprador v);
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& s);
QString FormaPagamentoToStr(TpcnFormaPagamento v);
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& s);
QString BandeiraCartaoToStr(TpcnBandeiraCartao v);
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s);
QString TipoViaTranspToStr(TpcnTipoViaTransp v);
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s);
QString TipoIntermedioToStr(TpcnTipoIntermedio v);
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s);
QString IndISSToStr(TpcnindISS v);
TpcnindISS StrToIndISS(bool& ok, const QString& s);
QString TipoAutorToStr(TpcnTipoAutor v);
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& s);
QString IndOperacaoToStr(TpcnIndOperacao v);
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& s);
QString IndSomaPISSTToStr(TIndSomaPISST v);
TIndSomaPISST StrToIndSomaPISST(bool& ok, const QString& s);
QString IndSomaCOFINSSTToStr(TIndSomaCOFINSST v);
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, const QString& s);
QString FinalidadeNFeToStr(TpcnFinalidadeNFe v);
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, const QString& s);
QString TipoOperacaoToStr(TpcnTipoOperacao v);
TpcnTipoOperacao StrToTipoOperacao(bool& ok, const QString& s);
QString CondicaoVeiculoToStr(TpcnCondicaoVeiculo v);
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, const QString& s);
QString TipoArmaToStr(TpcnTipoArma v);
TpcnTipoArma StrToTipoArma(bool& ok, const QString& s);
QString IndEscalaToStr(TpcnIndEscala v);
TpcnIndEscala StrToIndEscala(bool& ok, const QString& s);
QString ModalidadeFreteToStr(TpcnModalidadeFrete v);
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, const QString& s);
QString AutorizacaoToStr(TAutorizacao v);
TAutorizacao StrToAutorizacao(bool& ok, const QString& s);
QString IndIntermedToStr(TindIntermed v);
TindIntermed StrToIndIntermed(bool& ok, const QString& s);
QString TpAtoToStr(TtpAto v);
TtpAto StrToTpAto(bool& ok, const QString& s);
QString IndImportToStr(TindImport v);
TindImport StrToIndImport(bool& ok, const QString& s);
QString MotRedAdRemToStr(TmotRedAdRem v);
TmotRedAdRem StrToMotRedAdRem(bool& ok, const QString& s);
QString TpMotivoToStr(TtpMotivo v);
TtpMotivo StrToTpMotivo(bool& ok, const QString& s);

// ---- strict pairs: exact comparison, EKitException "Valor string inválido para <type>: <text>" ------------

QString IndicadorPagamentoToStrEx(TpcnIndicadorPagamento v);
// There is no flag here: an unknown text ends in the exception, which stops the reading unless the
// caller catches it. As the comparison is exact, a code with a blank around it fails as well.
TpcnIndicadorPagamento StrToIndicadorPagamentoEx(const QString& s);
QString TpGuiaToStr(TtpGuia v);
// Strict although its name lacks the Ex suffix, as is StrToTpNFCredito below; a caller used to the
// ok readers must expect an exception.
TtpGuia StrToTpGuia(const QString& s);
QString TpNFCreditoToStr(TtpNFCredito v);
TtpNFCredito StrToTpNFCredito(const QString& s);

// ---- layouts, schemas, models and versions --------------------------------------------------------------

enum TLayOut : uint8_t {
  LayNfeRecepcao,
  LayNfeRetRecepcao,
  LayNfeCancelamento,
  LayNfeInutilizacao,
  LayNfeConsulta,
  LayNfeStatusServico,
  LayNfeCadastro,
  LayNFeCCe,
  LayNFeEvento,
  LayNFeEventoAN,
  LayNFeConsNFeDest,
  LayNFeDownloadNFe,
  LayNfeAutorizacao,
  LayNfeRetAutorizacao,
  LayAdministrarCSCNFCe,
  LayDistDFeInt,
  LayNFCeEPEC,
  LayNFeURLQRCode,
  LayURLConsultaNFe,
  LayURLConsultaNFCe
};

// clang-format off
#define KIT_SCHEMA_NFE_LIST(X) \
  X(schErro) \
  X(schNfe) \
  X(schcancNFe) \
  X(schInutNFe) \
  X(schEnvCCe) \
  X(schEnvEventoCancNFe) \
  X(schEnvConfRecebto) \
  X(schEnvEPEC) \
  X(schconsReciNFe) \
  X(schconsSitNFe) \
  X(schconsStatServ) \
  X(schconsCad) \
  X(schenvEvento) \
  X(schconsNFeDest) \
  X(schdownloadNFe) \
  X(schretEnviNFe) \
  X(schadmCscNFCe) \
  X(schdistDFeInt) \
  X(scheventoEPEC) \
  X(schCancSubst) \
  X(schPedProrrog1) \
  X(schPedProrrog2) \
  X(schCanPedProrrog1) \
  X(schCanPedProrrog2) \
  X(schManifDestConfirmacao) \
  X(schManifDestCiencia) \
  X(schManifDestDesconhecimento) \
  X(schManifDestOperNaoRealizada) \
  X(schCompEntrega) \
  X(schCancCompEntrega) \
  X(schAtorInteressadoNFe) \
  X(schInsucessoEntregaNFe) \
  X(schCancInsucessoEntregaNFe) \
  X(schConcFinanceira) \
  X(schCancConcFinanceira) \
  X(schCancGenerico) \
  X(schPagIntegLibCredPresAdq) \
  X(schImporALCZFM) \
  X(schPerecPerdaRouboFurtoTranspContratFornec) \
  X(schFornecNaoRealizPagAntec) \
  X(schSolicApropCredPres) \
  X(schDestItemConsPessoal) \
  X(schPerecPerdaRouboFurtoTranspContratAqu) \
  X(schAceiteDebitoApuracaoNotaCredito) \
  X(schImobilizacaoItem) \
  X(schSolicApropCredCombustivel) \
  X(schSolicApropCredBensServicos) \
  X(schManifPedTransfCredIBSSucessao) \
  X(schManifPedTransfCredCBSSucessao) \
  X(schAtualizacaoDataPrevisaoEntrega)
// clang-format on

enum TSchemaNFe : uint8_t {
// Each name of the list becomes an enumerator in list order, so schErro is 0 and schNfe is 1. Add
// a schema to the list and not here; one put in the middle moves the numbers of those after it.
#define KIT_X(n) n,
  KIT_SCHEMA_NFE_LIST(KIT_X)
#undef KIT_X
};

// The values are 0 and 1, not the document model numbers 55 and 65, so never write them out by a
// cast.
enum TpcnModeloDF : uint8_t { moNFe, moNFCe };
// Declared in ascending order, so ve310 < ve400 holds and versions can be compared with < and >=.
// A new version belongs in its numeric place.
enum TpcnVersaoDF : uint8_t { ve200, ve300, ve310, ve400 };
enum TpcnVersaoQrCode : uint8_t { veqr000, veqr100, veqr200, veqr300 };

QString LayOutToServico(TLayOut v);
TLayOut ServicoToLayOut(bool& ok, const QString& s);
// Middle step from a service name to a schema name: ServicoToLayOut gives the layout, this gives
// the schema and SchemaNFeToStr its text. Check the ok of the first step, since a failed lookup
// still hands over a layout.
TSchemaNFe LayOutToSchema(TLayOut v);
QString SchemaNFeToStr(TSchemaNFe v);
QString ModeloDFToStr(TpcnModeloDF v);
TpcnModeloDF StrToModeloDF(bool& ok, const QString& s);
QString ModeloDFToPrefixo(TpcnModeloDF v);
QString VersaoDFToStr(TpcnVersaoDF v);
double VersaoDFToDbl(TpcnVersaoDF v);
// The fallback is itself a real version, so without looking at ok an unsupported number passes for
// a supported one.
TpcnVersaoDF DblToVersaoDF(bool& ok, double v);
QString VersaoQrCodeToStr(TpcnVersaoQrCode v);
double VersaoQrCodeToDbl(TpcnVersaoQrCode v);

// ---- texts of the printed receipts and the NF-e event codes ---------------------------------------------

QString IndicadorProcessoToDescrStr(TpcnIndicadorProcesso v);
// fpOutro with a description of its own gives that description.
QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString& xPag = {});
QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v);
// Takes the document's raw number, as do VeiculoEspecieStr and VeiculoTipoStr, so the compiler
// cannot keep a value of another field from being passed.
QString VeiculoRestricaoStr(int tpRest);
QString VeiculoCorDENATRANStr(const QString& cCorDENATRAN);
QString VeiculoCondicaoStr(TpcnCondicaoVeiculo v);
QString VeiculoVINStr(const QString& VIN);
QString VeiculoEspecieStr(int espVeic);
QString VeiculoTipoStr(int tpVeic);
QString VeiculoCombustivelStr(const QString& tpComb);
QString VeiculoTipoOperacaoStr(TpcnTipoOperacao v);
QString ArmaTipoStr(TpcnTipoArma v);
// The wording depends on the layout as well as on the entry, so pass the version of the document
// being printed, not a fixed one.
QString ModalidadeFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao);
// Reader of the NF-e event codes; registered under "NFe" at start-up.
TKitTipoEvento StrToTpEventoNFe(bool& ok, const QString& s);
QString SchemaEventoToStr(TSchemaNFe v);

} // namespace kit
