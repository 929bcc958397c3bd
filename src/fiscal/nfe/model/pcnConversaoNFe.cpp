/*
 * Converts the enumerations of the NF-e to their codes, schema names and printed texts, and reads
 * codes back. Most pairs of functions share one Entry table: ToStrT writes from it and FromStrT
 * reads from it, reporting an unknown code through ok while still returning the first entry's
 * value. The strict pairs index their tables by enum value when writing and raise on unknown text
 * when reading. Receipt texts come from ToStrT, from tables indexed by enum value, or from
 * ByNumber for raw vehicle numbers. Table order therefore matters: the first entry is the fallback
 * and the last duplicate wins.
 */
#include "fiscal/nfe/model/pcnConversaoNFe.h"

#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"
#include "fiscal/nfe/model/pcnConversao.h"

#include <array>
#include <cmath>
#include <iterator>

namespace kit {

namespace {

// One entry of a code table: the code and the value it stands for.
struct Entry {
  // ToStrT reads it as UTF-8, which the accented description tables need; StrictToStr reads it as
  // Latin-1, which agrees only for plain ASCII codes.
  const char* code;
  // A plain int lets one struct serve many enumerations, but the compiler does not notice an
  // enumerator of the wrong type. An entry holding -1 could not be read back, since
  // StrToEnumeradoEm uses -1 as its mark for no match.
  int value;
};

// Value to code: the last entry holding the value wins; none gives the empty text. The codes of a table
// are made texts once, so that a code costs no allocation at every use.
template <const auto& Tabela>
QString ToStrT(int v)
{
  constexpr size_t n = std::size(Tabela);
  // The table is a template argument, so each table has its own instantiation and its own static
  // array, filled on the first call. Initialisation of a local static is thread-safe, and later
  // calls return shared copies of these texts.
  static const std::array<QString, n> textos = [] {
    std::array<QString, n> r;
    // The texts keep the table's order, so the index found in Tabela below is also right in this
    // array.
    for (size_t i = 0; i < n; ++i)
      r[i] = QString::fromUtf8(Tabela[i].code);
    return r;
  }();
  const std::ptrdiff_t i = EntradaDoEnumerado(v, n, [](size_t k) { return Tabela[k].value; });
  return i < 0 ? QString() : textos[size_t(i)];
}

// Code to value: the last entry whose code equals the text ignoring letter case wins; none gives the first
// entry's value with ok false.
template <class T, size_t N>
T FromStrT(bool& ok, const QString& s, const Entry (&t)[N])
{
  // The walk works on int and the cast turns its result into the enumeration, fallback included.
  // With an unknown text the returned value looks like a normal first entry, so callers must look
  // at ok.
  return T(StrToEnumeradoEm(
      ok, s, N, [&t](size_t i) { return t[i].code; }, [&t](size_t i) { return t[i].value; }));
}

// Used by the tolerant and the strict pair alike. StrictToStr takes the enum value as an index, so
// these entries must stay in enum order; the first one is also what StrToIndicadorPagamento
// returns for an unknown code.
constexpr Entry kIndicadorPagamento[] = {{"0", ipVista}, {"1", ipPrazo}, {"2", ipOutras}, {"", ipNenhum}};
constexpr Entry kDeterminacaoBaseIcms[] = {{"0", dbiMargemValorAgregado},
                                           {"1", dbiPauta},
                                           {"2", dbiPrecoTabelado},
                                           {"3", dbiValorOperacao},
                                           {"", dbiNenhum}};
// The last entry holds 255 as a bare number instead of an enumerator. StrToDeterminacaoBaseIcmsST
// can therefore return a value that a switch over the names in this table does not cover.
constexpr Entry kDeterminacaoBaseIcmsST[] = {{"0", dbisPrecoTabelado},       {"1", dbisListaNegativa},
                                             {"2", dbisListaPositiva},       {"3", dbisListaNeutra},
                                             {"4", dbisMargemValorAgregado}, {"5", dbisPauta},
                                             {"6", dbisValordaOperacao},     {"", 255}};
// Codes run from 1 to 12 and then jump to 16 and 90. A number in a gap, such as "13", finds no
// entry and yields mdiTaxi with ok false.
constexpr Entry kMotivoDesoneracaoICMS[] = {{"1", mdiTaxi},
                                            {"2", mdiDeficienteFisico},
                                            {"3", mdiProdutorAgropecuario},
                                            {"4", mdiFrotistaLocadora},
                                            {"5", mdiDiplomaticoConsular},
                                            {"6", mdiAmazoniaLivreComercio},
                                            {"7", mdiSuframa},
                                            {"8", mdiVendaOrgaosPublicos},
                                            {"9", mdiOutros},
                                            {"10", mdiDeficienteCondutor},
                                            {"11", mdiDeficienteNaoCondutor},
                                            {"12", mdiOrgaoFomento},
                                            {"16", mdiOlimpiadaRio2016},
                                            {"90", mdiSolicitadoFisco},
                                            {"", 255}};
// The order is not numeric and the search does not need it to be, but ipi00 must stay first as the
// fallback: "77" gives ipi00 with ok false.
constexpr Entry kCstIpi[] = {{"00", ipi00}, {"49", ipi49}, {"50", ipi50}, {"99", ipi99}, {"01", ipi01},
                             {"02", ipi02}, {"03", ipi03}, {"04", ipi04}, {"05", ipi05}, {"51", ipi51},
                             {"52", ipi52}, {"53", ipi53}, {"54", ipi54}, {"55", ipi55}};
// ipOutros is the sixth entry but has the code "9", so position and code part after "4".
// kIndicadorProcessoDescr is read by enum value, not by these codes.
constexpr Entry kIndicadorProcesso[] = {{"0", ipSEFAZ},    {"1", ipJusticaFederal}, {"2", ipJusticaEstadual},
                                        {"3", ipSecexRFB}, {"4", ipCONFAZ},         {"9", ipOutros}};
// crtRegimeNormal stands twice. Writing takes the later entry, so it comes out as "3", while the
// first entry supplies the fallback. Moving the first entry behind the other would change what is
// written.
constexpr Entry kCRT[] = {{"", crtRegimeNormal},
                          {"1", crtSimplesNacional},
                          {"2", crtSimplesExcessoReceita},
                          {"3", crtRegimeNormal},
                          {"4", crtMEI}};
constexpr Entry kIndicadorTotal[] = {{"0", itNaoSomaTotalNFe}, {"1", itSomaTotalNFe}};
// Letter case does not matter when reading, so "2b" gives ECFModRef2B; writing gives back the
// capital form.
constexpr Entry kECFModRef[] = {
    {"", ECFModRefVazio}, {"2B", ECFModRef2B}, {"2C", ECFModRef2C}, {"2D", ECFModRef2D}};
constexpr Entry kISSQNcSitTrib[] = {{"", ISSQNcSitTribVazio},
                                    {"N", ISSQNcSitTribNORMAL},
                                    {"R", ISSQNcSitTribRETIDA},
                                    {"S", ISSQNcSitTribSUBSTITUTA},
                                    {"I", ISSQNcSitTribISENTA}};
// Codes start at 1, so "0" finds no entry and gives doInterna with ok false.
constexpr Entry kDestinoOperacao[] = {{"1", doInterna}, {"2", doInterestadual}, {"3", doExterior}};
constexpr Entry kConsumidorFinal[] = {{"0", cfNao}, {"1", cfConsumidorFinal}};
// After 5 the codes jump to 9; "6" gives pcNao with ok false.
constexpr Entry kPresencaComprador[] = {{"0", pcNao},
                                        {"1", pcPresencial},
                                        {"2", pcInternet},
                                        {"3", pcTeleatendimento},
                                        {"4", pcEntregaDomicilio},
                                        {"5", pcPresencialForaEstabelecimento},
                                        {"9", pcOutros}};
// The entries after "99" are out of numeric order, which neither direction of the search minds. A
// payment form added here also needs a text in kFormaPagamentoDescr, or its receipt description
// comes out empty.
constexpr Entry kFormaPagamento[] = {{"01", fpDinheiro},
                                     {"02", fpCheque},
                                     {"03", fpCartaoCredito},
                                     {"04", fpCartaoDebito},
                                     {"05", fpCreditoLoja},
                                     {"10", fpValeAlimentacao},
                                     {"11", fpValeRefeicao},
                                     {"12", fpValePresente},
                                     {"13", fpValeCombustivel},
                                     {"14", fpDuplicataMercantil},
                                     {"15", fpBoletoBancario},
                                     {"16", fpDepositoBancario},
                                     {"17", fpPagamentoInstantaneo},
                                     {"18", fpTransfBancario},
                                     {"19", fpProgramaFidelidade},
                                     {"90", fpSemPagamento},
                                     {"98", fpRegimeEspecial},
                                     {"99", fpOutro},
                                     {"20", fpPagamentoInstantaneoEstatico},
                                     {"21", fpCreditoEmLojaPorDevolucao},
                                     {"22", fpFalhaHardware},
                                     {"91", fpPagamentoPosterior},
                                     {"23", fpPagInstantaneoPIXAutomatico},
                                     {"24", fpTEFBookTransfer}};
// Codes are compared as text, so "1" does not match "01" and gives bcVisa with ok false. bcOutros
// has the code "99" while its enum value is 27, as the assertion below kBandeiraDescr requires, so
// code and enum value are not interchangeable.
constexpr Entry kBandeiraCartao[] = {{"01", bcVisa},
                                     {"02", bcMasterCard},
                                     {"03", bcAmericanExpress},
                                     {"04", bcSorocred},
                                     {"05", bcDinersClub},
                                     {"06", bcElo},
                                     {"07", bcHipercard},
                                     {"08", bcAura},
                                     {"09", bcCabal},
                                     {"10", bcAlelo},
                                     {"11", bcBanesCard},
                                     {"12", bcCalCard},
                                     {"13", bcCredz},
                                     {"14", bcDiscover},
                                     {"15", bcGoodCard},
                                     {"16", bcGreenCard},
                                     {"17", bcHiper},
                                     {"18", bcJcB},
                                     {"19", bcMais},
                                     {"20", bcMaxVan},
                                     {"21", bcPolicard},
                                     {"22", bcRedeCompras},
                                     {"23", bcSodexo},
                                     {"24", bcValeCard},
                                     {"25", bcVerocheque},
                                     {"26", bcVR},
                                     {"27", bcTicket},
                                     {"99", bcOutros},
                                     {"", 255}};
// Whole texts are compared, so "1" never picks up "10" to "13", and "01" matches nothing and falls
// back to tvMaritima.
constexpr Entry kTipoViaTransp[] = {{"1", tvMaritima},      {"2", tvFluvial},
                                    {"3", tvLacustre},      {"4", tvAerea},
                                    {"5", tvPostal},        {"6", tvFerroviaria},
                                    {"7", tvRodoviaria},    {"8", tvConduto},
                                    {"9", tvMeiosProprios}, {"10", tvEntradaSaidaFicta},
                                    {"11", tvCourier},      {"12", tvEmMaos},
                                    {"13", tvPorReboque}};
constexpr Entry kTipoIntermedio[] = {{"1", tiContaPropria}, {"2", tiContaOrdem}, {"3", tiEncomenda}};
// These enumerators share the prefix ii with those of kIndIntermed and kIndImport, which are read
// as other types; as Entry stores an int, a mix-up would still compile.
constexpr Entry kIndISS[] = {
    {"1", iiExigivel},           {"2", iiNaoIncidencia}, {"3", iiIsencao},
    {"4", iiExportacao},         {"5", iiImunidade},     {"6", iiExigSuspDecisaoJudicial},
    {"7", iiExigSuspProcessoAdm}};
// There is no "4" or "7"; either one reads as taEmpresaEmitente with ok false. That "8" follows
// "9" makes no difference, because codes are searched, not indexed.
constexpr Entry kTipoAutor[] = {
    {"1", taEmpresaEmitente}, {"2", taEmpresaDestinataria}, {"3", taEmpresa}, {"5", taFisco}, {"6", taRFB},
    {"9", taOutros},          {"8", taEmpresaSucessora}};
constexpr Entry kIndOperacao[] = {{"1", ioConsultaCSC}, {"2", ioNovoCSC}, {"3", ioRevogaCSC}};
// ispNenhum comes first and so is the fallback; moving "0" to the front would turn an unknown code
// into ispPISSTNaoCompoe.
constexpr Entry kIndSomaPISST[] = {{"", ispNenhum}, {"0", ispPISSTNaoCompoe}, {"1", ispPISSTCompoe}};
constexpr Entry kIndSomaCOFINSST[] = {{"", iscNenhum}, {"0", iscCOFINSSTNaoCompoe}, {"1", iscCOFINSSTCompoe}};
constexpr Entry kFinalidadeNFe[] = {{"1", fnNormal},    {"2", fnComplementar}, {"3", fnAjuste},
                                    {"4", fnDevolucao}, {"5", fnCredito},      {"6", fnDebito}};
// toOutros has the code "0" but stands last, so an unknown code gives toVendaConcessionaria, not
// toOutros. VeiculoTipoOperacaoStr lists its texts in this same order.
constexpr Entry kTipoOperacao[] = {
    {"1", toVendaConcessionaria}, {"2", toFaturamentoDireto}, {"3", toVendaDireta}, {"0", toOutros}};
constexpr Entry kCondicaoVeiculo[] = {{"1", cvAcabado}, {"2", cvInacabado}, {"3", cvSemiAcabado}};
constexpr Entry kTipoArma[] = {{"0", taUsoPermitido}, {"1", taUsoRestrito}};
constexpr Entry kIndEscala[] = {{"S", ieRelevante}, {"N", ieNaoRelevante}, {"", ieNenhum}};
// mfSemFrete is the sixth entry but has the code "9"; the texts of ModalidadeFreteToDesStr keep
// this order.
constexpr Entry kModalidadeFrete[] = {{"0", mfContaEmitente},       {"1", mfContaDestinatario},
                                      {"2", mfContaTerceiros},      {"3", mfProprioRemetente},
                                      {"4", mfProprioDestinatario}, {"9", mfSemFrete}};
// taNaoPermite, not taNaoInformar, is the fallback for an unknown code, because it stands first.
constexpr Entry kAutorizacao[] = {{"0", taNaoPermite}, {"1", taPermite}, {"", taNaoInformar}};
constexpr Entry kIndIntermed[] = {
    {"", iiSemOperacao}, {"0", iiOperacaoSemIntermediador}, {"1", iiOperacaoComIntermediador}};
// Codes have two digits: "8" does not match "08" and gives taNenhum with ok false.
constexpr Entry kTpAto[] = {{"", taNenhum},           {"08", taTermoAcordo},
                            {"10", taRegimeEspecial}, {"12", taAutorizacaoEspecifica},
                            {"14", taAjusteSNIEF},    {"15", taConvenioICMS}};
constexpr Entry kIndImport[] = {{"0", iiNacional}, {"1", iiImportado}};
constexpr Entry kMotRedAdRem[] = {{"1", motTranspColetivo}, {"9", motOutros}};
constexpr Entry kTpMotivo[] = {{"1", tmNaoEncontrado}, {"2", tmRecusa}, {"3", tmInexistente}, {"4", tmOutro}};
} // namespace

QString IndicadorPagamentoToStr(TpcnIndicadorPagamento v)
{
  return ToStrT<kIndicadorPagamento>(int(v));
}
// An unknown text gives ipVista with ok false, where StrToIndicadorPagamentoEx raises for the same
// text.
TpcnIndicadorPagamento StrToIndicadorPagamento(bool& ok, const QString& s)
{
  return FromStrT<TpcnIndicadorPagamento>(ok, s, kIndicadorPagamento);
}
QString DeterminacaoBaseIcmsToStr(TpcnDeterminacaoBaseIcms v)
{
  return ToStrT<kDeterminacaoBaseIcms>(int(v));
}
TpcnDeterminacaoBaseIcms StrToDeterminacaoBaseIcms(bool& ok, const QString& s)
{
  return FromStrT<TpcnDeterminacaoBaseIcms>(ok, s, kDeterminacaoBaseIcms);
}
QString DeterminacaoBaseIcmsSTToStr(TpcnDeterminacaoBaseIcmsST v)
{
  return ToStrT<kDeterminacaoBaseIcmsST>(int(v));
}
TpcnDeterminacaoBaseIcmsST StrToDeterminacaoBaseIcmsST(bool& ok, const QString& s)
{
  return FromStrT<TpcnDeterminacaoBaseIcmsST>(ok, s, kDeterminacaoBaseIcmsST);
}
QString MotivoDesoneracaoICMSToStr(TpcnMotivoDesoneracaoICMS v)
{
  return ToStrT<kMotivoDesoneracaoICMS>(int(v));
}
TpcnMotivoDesoneracaoICMS StrToMotivoDesoneracaoICMS(bool& ok, const QString& s)
{
  return FromStrT<TpcnMotivoDesoneracaoICMS>(ok, s, kMotivoDesoneracaoICMS);
}
// The entry is found by its stored value, so ipi01 gives "01" although it stands fifth in the
// table.
QString CstIpiToStr(TpcnCstIpi v)
{
  return ToStrT<kCstIpi>(int(v));
}
TpcnCstIpi StrToCstIpi(bool& ok, const QString& s)
{
  return FromStrT<TpcnCstIpi>(ok, s, kCstIpi);
}
QString IndicadorProcessoToStr(TpcnIndicadorProcesso v)
{
  return ToStrT<kIndicadorProcesso>(int(v));
}
TpcnIndicadorProcesso StrToIndicadorProcesso(bool& ok, const QString& s)
{
  return FromStrT<TpcnIndicadorProcesso>(ok, s, kIndicadorProcesso);
}
QString CRTToStr(TpcnCRT v)
{
  return ToStrT<kCRT>(int(v));
}
// The text "5" gives crtRegimeNormal with ok false, the same value that a proper "3" gives with ok
// true; only ok tells the two apart.
TpcnCRT StrToCRT(bool& ok, const QString& s)
{
  return FromStrT<TpcnCRT>(ok, s, kCRT);
}
QString IndicadorTotalToStr(TpcnIndicadorTotal v)
{
  return ToStrT<kIndicadorTotal>(int(v));
}
TpcnIndicadorTotal StrToIndicadorTotal(bool& ok, const QString& s)
{
  return FromStrT<TpcnIndicadorTotal>(ok, s, kIndicadorTotal);
}
QString ECFModRefToStr(TpcnECFModRef v)
{
  return ToStrT<kECFModRef>(int(v));
}
TpcnECFModRef StrToECFModRef(bool& ok, const QString& s)
{
  return FromStrT<TpcnECFModRef>(ok, s, kECFModRef);
}
QString ISSQNcSitTribToStr(TpcnISSQNcSitTrib v)
{
  return ToStrT<kISSQNcSitTrib>(int(v));
}
TpcnISSQNcSitTrib StrToISSQNcSitTrib(bool& ok, const QString& s)
{
  return FromStrT<TpcnISSQNcSitTrib>(ok, s, kISSQNcSitTrib);
}
QString DestinoOperacaoToStr(TpcnDestinoOperacao v)
{
  return ToStrT<kDestinoOperacao>(int(v));
}
TpcnDestinoOperacao StrToDestinoOperacao(bool& ok, const QString& s)
{
  return FromStrT<TpcnDestinoOperacao>(ok, s, kDestinoOperacao);
}
QString ConsumidorFinalToStr(TpcnConsumidorFinal v)
{
  return ToStrT<kConsumidorFinal>(int(v));
}
TpcnConsumidorFinal StrToConsumidorFinal(bool& ok, const QString& s)
{
  return FromStrT<TpcnConsumidorFinal>(ok, s, kConsumidorFinal);
}
QString PresencaCompradorToStr(TpcnPresencaComprador v)
{
  return ToStrT<kPresencaComprador>(int(v));
}
TpcnPresencaComprador StrToPresencaComprador(bool& ok, const QString& s)
{
  return FromStrT<TpcnPresencaComprador>(ok, s, kPresencaComprador);
}
// Gives the code, such as "99" for fpOutro. The text for people comes from
// FormaPagamentoToDescricao, which searches a table of its own.
QString FormaPagamentoToStr(TpcnFormaPagamento v)
{
  return ToStrT<kFormaPagamento>(int(v));
}
// "06" has no entry and gives fpDinheiro with ok false, so a caller that ignores ok takes an
// unknown form for that one.
TpcnFormaPagamento StrToFormaPagamento(bool& ok, const QString& s)
{
  return FromStrT<TpcnFormaPagamento>(ok, s, kFormaPagamento);
}
QString BandeiraCartaoToStr(TpcnBandeiraCartao v)
{
  return ToStrT<kBandeiraCartao>(int(v));
}
TpcnBandeiraCartao StrToBandeiraCartao(bool& ok, const QString& s)
{
  return FromStrT<TpcnBandeiraCartao>(ok, s, kBandeiraCartao);
}
QString TipoViaTranspToStr(TpcnTipoViaTransp v)
{
  return ToStrT<kTipoViaTransp>(int(v));
}
TpcnTipoViaTransp StrToTipoViaTransp(bool& ok, const QString& s)
{
  return FromStrT<TpcnTipoViaTransp>(ok, s, kTipoViaTransp);
}
QString TipoIntermedioToStr(TpcnTipoIntermedio v)
{
  return ToStrT<kTipoIntermedio>(int(v));
}
TpcnTipoIntermedio StrToTipoIntermedio(bool& ok, const QString& s)
{
  return FromStrT<TpcnTipoIntermedio>(ok, s, kTipoIntermedio);
}
QString IndISSToStr(TpcnindISS v)
{
  return ToStrT<kIndISS>(int(v));
}
TpcnindISS StrToIndISS(bool& ok, const QString& s)
{
  return FromStrT<TpcnindISS>(ok, s, kIndISS);
}
QString TipoAutorToStr(TpcnTipoAutor v)
{
  return ToStrT<kTipoAutor>(int(v));
}
TpcnTipoAutor StrToTipoAutor(bool& ok, const QString& s)
{
  return FromStrT<TpcnTipoAutor>(ok, s, kTipoAutor);
}
QString IndOperacaoToStr(TpcnIndOperacao v)
{
  return ToStrT<kIndOperacao>(int(v));
}
TpcnIndOperacao StrToIndOperacao(bool& ok, const QString& s)
{
  return FromStrT<TpcnIndOperacao>(ok, s, kIndOperacao);
}
QString IndSomaPISSTToStr(TIndSomaPISST v)
{
  return ToStrT<kIndSomaPISST>(int(v));
}
TIndSomaPISST StrToIndSomaPISST(bool& ok, const QString& s)
{
  return FromStrT<TIndSomaPISST>(ok, s, kIndSomaPISST);
}
QString IndSomaCOFINSSTToStr(TIndSomaCOFINSST v)
{
  return ToStrT<kIndSomaCOFINSST>(int(v));
}
TIndSomaCOFINSST StrToIndSomaCOFINSST(bool& ok, const QString& s)
{
  return FromStrT<TIndSomaCOFINSST>(ok, s, kIndSomaCOFINSST);
}
QString FinalidadeNFeToStr(TpcnFinalidadeNFe v)
{
  return ToStrT<kFinalidadeNFe>(int(v));
}
TpcnFinalidadeNFe StrToFinalidadeNFe(bool& ok, const QString& s)
{
  return FromStrT<TpcnFinalidadeNFe>(ok, s, kFinalidadeNFe);
}
QString TipoOperacaoToStr(TpcnTipoOperacao v)
{
  return ToStrT<kTipoOperacao>(int(v));
}
TpcnTipoOperacao StrToTipoOperacao(bool& ok, const QString& s)
{
  return FromStrT<TpcnTipoOperacao>(ok, s, kTipoOperacao);
}
QString CondicaoVeiculoToStr(TpcnCondicaoVeiculo v)
{
  return ToStrT<kCondicaoVeiculo>(int(v));
}
TpcnCondicaoVeiculo StrToCondicaoVeiculo(bool& ok, const QString& s)
{
  return FromStrT<TpcnCondicaoVeiculo>(ok, s, kCondicaoVeiculo);
}
QString TipoArmaToStr(TpcnTipoArma v)
{
  return ToStrT<kTipoArma>(int(v));
}
TpcnTipoArma StrToTipoArma(bool& ok, const QString& s)
{
  return FromStrT<TpcnTipoArma>(ok, s, kTipoArma);
}
QString IndEscalaToStr(TpcnIndEscala v)
{
  return ToStrT<kIndEscala>(int(v));
}
TpcnIndEscala StrToIndEscala(bool& ok, const QString& s)
{
  return FromStrT<TpcnIndEscala>(ok, s, kIndEscala);
}
QString ModalidadeFreteToStr(TpcnModalidadeFrete v)
{
  return ToStrT<kModalidadeFrete>(int(v));
}
TpcnModalidadeFrete StrToModalidadeFrete(bool& ok, const QString& s)
{
  return FromStrT<TpcnModalidadeFrete>(ok, s, kModalidadeFrete);
}
QString AutorizacaoToStr(TAutorizacao v)
{
  return ToStrT<kAutorizacao>(int(v));
}
TAutorizacao StrToAutorizacao(bool& ok, const QString& s)
{
  return FromStrT<TAutorizacao>(ok, s, kAutorizacao);
}
QString IndIntermedToStr(TindIntermed v)
{
  return ToStrT<kIndIntermed>(int(v));
}
TindIntermed StrToIndIntermed(bool& ok, const QString& s)
{
  return FromStrT<TindIntermed>(ok, s, kIndIntermed);
}
QString TpAtoToStr(TtpAto v)
{
  return ToStrT<kTpAto>(int(v));
}
TtpAto StrToTpAto(bool& ok, const QString& s)
{
  return FromStrT<TtpAto>(ok, s, kTpAto);
}
QString IndImportToStr(TindImport v)
{
  return ToStrT<kIndImport>(int(v));
}
TindImport StrToIndImport(bool& ok, const QString& s)
{
  return FromStrT<TindImport>(ok, s, kIndImport);
}
QString MotRedAdRemToStr(TmotRedAdRem v)
{
  return ToStrT<kMotRedAdRem>(int(v));
}
TmotRedAdRem StrToMotRedAdRem(bool& ok, const QString& s)
{
  return FromStrT<TmotRedAdRem>(ok, s, kMotRedAdRem);
}
QString TpMotivoToStr(TtpMotivo v)
{
  return ToStrT<kTpMotivo>(int(v));
}
TtpMotivo StrToTpMotivo(bool& ok, const QString& s)
{
  return FromStrT<TtpMotivo>(ok, s, kTpMotivo);
}

// ---- strict pairs
// ------------------------------------------------------------------------------------------

namespace {
// The index is the enum value, so index 3 holds the code "3". An entry inserted in the middle
// would shift the codes of the values after it.
constexpr const char* kTpGuia[] = {"", "1", "2", "3", "4", "5", "6", "7"};
// Codes here have two digits, so StrToTpNFCredito takes "03" for the value 3 and raises for "3".
constexpr const char* kTpNFCredito[] = {"", "01", "02", "03", "04", "05", "06"};

template <size_t N>
QString StrictToStr(const char* const (&t)[N], unsigned v)
{
  // The unsigned parameter turns a negative value into a large number, so one comparison covers
  // both ends. With the seven entries of kTpNFCredito, the value 7 is out of range and gives an
  // empty text, not an exception.
  return v < N ? QString::fromLatin1(t[v]) : QString();
}

template <class T, size_t N>
T StrictFromStr(const char* const (&t)[N], const QString& s, const char* typeName)
{
  // The position of the first match is the value, so this reader and StrictToStr stay inverse to
  // each other without a stored value.
  for (size_t i = 0; i < N; ++i)
    if (detail::EqualsExact(s, t[i])) return T(i);
  // No return follows, so this call must not come back; it receives the type name and the text
  // that matched nothing.
  detail::RaiseValorInvalido(typeName, s);
}

// The same over a code table whose entries stand in declaration order, one per value.
template <size_t N>
QString StrictToStr(const Entry (&t)[N], unsigned v)
{
  // Looks at the position alone and ignores the stored value, so it is right only while entry v
  // holds the value v.
  return v < N ? QString::fromLatin1(t[v].code) : QString();
}

template <class T, size_t N>
T StrictFromStr(const Entry (&t)[N], const QString& s, const char* typeName)
{
  // Takes the stored value, not the position, so reading would survive a reordering that breaks
  // StrictToStr. Of equal codes the first wins, where FromStrT takes the last.
  for (const Entry& e : t)
    if (detail::EqualsExact(s, e.code)) return T(e.value);
  detail::RaiseValorInvalido(typeName, s);
}
} // namespace

// One table serves both pairs of the payment indicator.
QString IndicadorPagamentoToStrEx(TpcnIndicadorPagamento v)
{
  // Picks the entry straight by index, while IndicadorPagamentoToStr searches for the value; the
  // two agree as long as the table keeps enum order.
  return StrictToStr(kIndicadorPagamento, v);
}
TpcnIndicadorPagamento StrToIndicadorPagamentoEx(const QString& s)
{
  return StrictFromStr<TpcnIndicadorPagamento>(kIndicadorPagamento, s, "TpcnIndicadorPagamento");
}
QString TpGuiaToStr(TtpGuia v)
{
  return StrictToStr(kTpGuia, v);
}
TtpGuia StrToTpGuia(const QString& s)
{
  return StrictFromStr<TtpGuia>(kTpGuia, s, "TtpGuia");
}
QString TpNFCreditoToStr(TtpNFCredito v)
{
  return StrictToStr(kTpNFCredito, v);
}
TtpNFCredito StrToTpNFCredito(const QString& s)
{
  return StrictFromStr<TtpNFCredito>(kTpNFCredito, s, "TtpNFCredito");
}

// ---- layouts, schemas, models and versions
// -----------------------------------------------------------------

namespace {
// Three layouts share the service RecepcaoEvento. Each of them writes that name, but reading it
// returns the last one, LayNFeEventoAN, so LayNFeCCe does not survive a round trip. The order of
// these three entries is therefore part of the behaviour. LayNfeRecepcao, the first entry, is the
// fallback.
constexpr Entry kServico[] = {
    {"NfeRecepcao", LayNfeRecepcao},
    {"NfeRetRecepcao", LayNfeRetRecepcao},
    {"NfeCancelamento", LayNfeCancelamento},
    {"NfeInutilizacao", LayNfeInutilizacao},
    {"NfeConsultaProtocolo", LayNfeConsulta},
    {"NfeStatusServico", LayNfeStatusServico},
    {"NfeConsultaCadastro", LayNfeCadastro},
    {"RecepcaoEvento", LayNFeCCe},
    {"RecepcaoEvento", LayNFeEvento},
    {"RecepcaoEvento", LayNFeEventoAN},
    {"NfeConsultaDest", LayNFeConsNFeDest},
    {"NfeDownloadNF", LayNFeDownloadNFe},
    {"NfeAutorizacao", LayNfeAutorizacao},
    {"NfeRetAutorizacao", LayNfeRetAutorizacao},
    {"AdministrarCSCNFCe", LayAdministrarCSCNFCe},
    {"NFeDistribuicaoDFe", LayDistDFeInt},
    {"EventoEPEC", LayNFCeEPEC},
};

// KIT_X turns each name of the list macro into a string, so the names are not typed a second time
// here. SchemaNFeToStr indexes this table by enum value, so list and enumeration must have the
// same order.
constexpr const char* kSchemaNFeNome[] = {
#define KIT_X(n) #n,
    KIT_SCHEMA_NFE_LIST(KIT_X)
#undef KIT_X
};
// Stops the build when the list grows or shrinks; the number must be changed along with it.
static_assert(std::size(kSchemaNFeNome) == 50);

constexpr Entry kModeloDF[] = {{"55", moNFe}, {"65", moNFCe}};
// Codes carry two decimals: "3.1" is a different text from "3.10" and gives ve200 with ok false.
constexpr Entry kVersaoDF[] = {{"2.00", ve200}, {"3.00", ve300}, {"3.10", ve310}, {"4.00", ve400}};
constexpr Entry kVersaoQrCode[] = {{"0", veqr000}, {"1", veqr100}, {"2", veqr200}, {"3", veqr300}};
} // namespace

QString LayOutToServico(TLayOut v)
{
  return ToStrT<kServico>(int(v));
}
TLayOut ServicoToLayOut(bool& ok, const QString& s)
{
  return FromStrT<TLayOut>(ok, s, kServico);
}

TSchemaNFe LayOutToSchema(TLayOut v)
{
  // Several layouts share a schema: the three event layouts give schenvEvento, and LayNfeRecepcao
  // and LayNfeAutorizacao both give schNfe, so the layout cannot be derived back from the schema.
  // Each layout in kServico has a case here; a new one without a case gives schErro.
  switch (v) {
  case LayNfeRecepcao:
    return schNfe;
  case LayNfeRetRecepcao:
    return schconsReciNFe;
  case LayNfeCancelamento:
    return schcancNFe;
  case LayNfeInutilizacao:
    return schInutNFe;
  case LayNfeConsulta:
    return schconsSitNFe;
  case LayNfeStatusServico:
    return schconsStatServ;
  case LayNfeCadastro:
    return schconsCad;
  case LayNFeCCe:
  case LayNFeEvento:
  case LayNFeEventoAN:
    return schenvEvento;
  case LayNFeConsNFeDest:
    return schconsNFeDest;
  case LayNFeDownloadNFe:
    return schdownloadNFe;
  case LayNfeAutorizacao:
    return schNfe;
  case LayNfeRetAutorizacao:
    return schretEnviNFe;
  case LayAdministrarCSCNFCe:
    return schadmCscNFCe;
  case LayDistDFeInt:
    return schdistDFeInt;
  case LayNFCeEPEC:
    return scheventoEPEC;
  default:
    return schErro;
  }
}

QString SchemaNFeToStr(TSchemaNFe v)
{
  // The cast makes a negative value large, so this check covers both ends before the table is
  // indexed.
  if (unsigned(v) >= std::size(kSchemaNFeNome)) return {};
  // Skips the three letters "sch" in front of the enumerator's name: schconsReciNFe becomes
  // "consReciNFe". A name without that prefix would lose its own first three letters.
  return QString::fromLatin1(kSchemaNFeNome[v] + 3);
}

QString ModeloDFToStr(TpcnModeloDF v)
{
  return ToStrT<kModeloDF>(int(v));
}
TpcnModeloDF StrToModeloDF(bool& ok, const QString& s)
{
  return FromStrT<TpcnModeloDF>(ok, s, kModeloDF);
}
QString ModeloDFToPrefixo(TpcnModeloDF v)
{
  // Only moNFCe is tested; any other value, even one outside kModeloDF, gives "NFe" rather than an
  // empty text.
  return v == moNFCe ? QStringLiteral("NFCe") : QStringLiteral("NFe");
}

QString VersaoDFToStr(TpcnVersaoDF v)
{
  return ToStrT<kVersaoDF>(int(v));
}

double VersaoDFToDbl(TpcnVersaoDF v)
{
  // Zero marks a value without a case; it is not the number of a version in kVersaoDF.
  switch (v) {
  case ve200:
    return 2.0;
  case ve300:
    return 3.0;
  case ve310:
    return 3.1;
  case ve400:
    return 4.0;
  default:
    return 0;
  }
}

TpcnVersaoDF DblToVersaoDF(bool& ok, double v)
{
  ok = true;
  // The outer ranges are open: 1.0 and 2.5 give ve200, and 5.0 gives ve400. In between, 3.05 gives
  // ve300. The bounds are the same literals that VersaoDFToDbl returns, so its 3.1 compares equal
  // and reads back as ve310.
  if (v < 3.0) return ve200;
  if (v >= 3.0 && v < 3.1) return ve300;
  if (v >= 3.1 && v < 4.0) return ve310;
  if (v >= 4.0) return ve400;
  // Reached only by NaN, for which each comparison above is false; every other number falls into
  // one of the ranges.
  ok = false;
  return ve310;
}

QString VersaoQrCodeToStr(TpcnVersaoQrCode v)
{
  return ToStrT<kVersaoQrCode>(int(v));
}

double VersaoQrCodeToDbl(TpcnVersaoQrCode v)
{
  // Zero is both the number of veqr000 and the result for a value without a case, so the result
  // alone cannot tell them apart.
  switch (v) {
  case veqr000:
    return 0.0;
  case veqr100:
    return 1.0;
  case veqr200:
    return 2.0;
  case veqr300:
    return 3.0;
  default:
    return 0;
  }
}

// ---- texts of the printed receipts
// -------------------------------------------------------------------------

namespace {
template <size_t N>
QString TextAt(const char* const (&t)[N], unsigned v)
{
  // A negative enum value arrives as a large unsigned number and gives an empty text like any
  // other value past the end. Decoding as UTF-8 keeps the accents of the tables.
  return v < N ? QString::fromUtf8(t[v]) : QString();
}

// Number of a text field: an integer, or 0.
int NumberOf(const QString& s)
{
  // The reading is decimal, so a leading zero does no more than disappear: "07" gives 7. Letters
  // or a number beyond int give 0, which ByNumber does not accept as an index, so such a text ends
  // in the fallback word.
  bool ok = false;
  const int n = Trim(s).toInt(&ok);
  return ok ? n : 0;
}

// Indexed by enum value, so the order must be that of the enumeration: index 5 is "OUTROS", whose
// code in kIndicadorProcesso is "9".
constexpr const char* kIndicadorProcessoDescr[] = {"SEFAZ",       "JUSTIÇA FEDERAL", "JUSTIÇA ESTADUAL",
                                                   "SECEX / RFB", "CONFAZ",          "OUTROS"};
// The description takes the place of the code, so ToStrT can look it up by value. The order need
// not match the enumeration, unlike in the tables read through TextAt.
constexpr Entry kFormaPagamentoDescr[] = {
    {"Dinheiro", fpDinheiro},
    {"Cheque", fpCheque},
    {"Cartão de Crédito", fpCartaoCredito},
    {"Cartão de Débito", fpCartaoDebito},
    {"Cartão da Loja (Private Label)", fpCreditoLoja},
    {"Vale Alimentação", fpValeAlimentacao},
    {"Vale Refeição", fpValeRefeicao},
    {"Vale Presente", fpValePresente},
    {"Vale Combustível", fpValeCombustivel},
    {"Duplicata Mercantil", fpDuplicataMercantil},
    {"Boleto Bancário", fpBoletoBancario},
    {"Deposito Bancário", fpDepositoBancario},
    {"PIX - Dinâmico", fpPagamentoInstantaneo},
    {"Transferência Bancária", fpTransfBancario},
    {"Programa Fidelidade", fpProgramaFidelidade},
    {"Sem Pagamento", fpSemPagamento},
    {"Regime Especial NFF", fpRegimeEspecial},
    {"Outro", fpOutro},
    {"PIX - Estático", fpPagamentoInstantaneoEstatico},
    {"Crédito em Loja", fpCreditoEmLojaPorDevolucao},
    {"Falha de hardware do sistema emissor", fpFalhaHardware},
    {"Pagamento Posterior", fpPagamentoPosterior},
    {"PIX - Automatico", fpPagInstantaneoPIXAutomatico},
    {"TEF - Book Transfer", fpTEFBookTransfer},
};
constexpr const char* kBandeiraDescr[] = {
    "Visa",        "MasterCard", "AmericanExpress", "Sorocred",   "Diners Club", "Elo",    "Hipercard",
    "Aura",        "Cabal",      "Alelo",           "BanesCard",  "CalCard",     "Credz",  "Discover",
    "GoodCard",    "GreenCard",  "Hiper",           "JcB",        "Mais",        "MaxVan", "Policard",
    "RedeCompras", "Sodexo",     "ValeCard",        "Verocheque", "VR",          "Ticket", "Outros"};
// Ties the length to the enumeration: 28 texts require bcOutros to be 27. A brand put before
// bcOutros without a text stops the build instead of shifting the texts after it.
static_assert(std::size(kBandeiraDescr) == size_t(bcOutros) + 1);

// Index 0 only keeps number and index equal, so index 4 is "04-BRANCA"; ByNumber never returns it.
// The same holds for the three vehicle tables that follow.
constexpr const char* kCorDENATRAN[] = {
    "",           "01-AMARELO", "02-AZUL",    "03-BEGE",     "04-BRANCA",  "05-CINZA",
    "06-DOURADA", "07-GRENÁ",   "08-LARANJA", "09-MARROM",   "10-PRATA",   "11-PRETA",
    "12-ROSA",    "13-ROXA",    "14-VERDE",   "15-VERMELHA", "16-FANTASIA"};
constexpr const char* kEspecie[] = {"",           "01-PASSAGEIRO", "02-CARGA",    "03-MISTO",
                                    "04-CORRIDA", "05-TRAÇÃO",     "06-ESPECIAL", "07-COLEÇÃO"};
constexpr const char* kTipoVeiculo[] = {"",
                                        "01-BICICLETA",
                                        "02-CICLOMOTOR",
                                        "03-MOTONETA",
                                        "04-MOTOCICLETA",
                                        "05-TRICICLO",
                                        "06-AUTOMÓVEL",
                                        "07-MICROONIBUS",
                                        "08-ONIBUS",
                                        "09-BONDE",
                                        "10-REBOQUE",
                                        "11-SEMI-REBOQUE",
                                        "12-CHARRETE",
                                        "13-CAMIONETA",
                                        "14-CAMINHÃO",
                                        "15-CARROÇA",
                                        "16-CARRO DE MÃO",
                                        "17-CAMINHÃO TRATOR",
                                        "18-TRATOR DE RODAS",
                                        "19-TRATOR DE ESTEIRAS",
                                        "20-TRATOR MISTO",
                                        "21-QUADRICICLO",
                                        "22-CHASSI/PLATAFORMA",
                                        "23-CAMINHONETE",
                                        "24-SIDE-CAR",
                                        "25-UTILITÁRIO",
                                        "26-MOTOR-CASA"};
constexpr const char* kCombustivel[] = {"",
                                        "01-ÁLCOOL",
                                        "02-GASOLINA",
                                        "03-DIESEL",
                                        "04-GASOGÊNIO",
                                        "05-GÁS METANO",
                                        "06-ELETRICO/F INTERNA",
                                        "07-ELETRICO/F EXTERNA",
                                        "08-GASOLINA/GNC",
                                        "09-ÁLCOOL/GNC",
                                        "10-DIESEL / GNC",
                                        "11-VIDE CAMPO OBSERVAÇÃO",
                                        "12-ÁLCOOL/GNV",
                                        "13-GASOLINA/GNV",
                                        "14-DIESEL/GNV",
                                        "15-GÁS NATURAL VEICULAR",
                                        "16-ÁLCOOL/GASOLINA",
                                        "17-GASOLINA/ÁLCOOL/GNV",
                                        "18-GASOLINA/ELÉTRICO",
                                        "19-GASOLINA/ÁLCOOL/ELÉTRICO",
                                        "20-GÁS/NATURAL/LIQUEFEITO",
                                        "21-DIESEL/ELÉTRICO",
                                        "22-HÍBRIDO",
                                        "23-HÍBRIDO PLUG-IN",
                                        "24-ELÉTRICO",
                                        "25-CÉLULA COMBUSTÍVEL",
                                        "26-HÍBRIDO/GÁS NATURAL VEICULAR",
                                        "27-ETANOL/ELÉTRICO"};

// Number in 1..N-1 of the table gives its text; any other gives the number's own text and the fallback word.
template <size_t N>
QString ByNumber(const char* const (&t)[N], int n, const QString& own, const char* fallback)
{
  // The lower bound is tested first, so the cast to size_t never sees a negative number.
  if (n >= 1 && size_t(n) < N) return QString::fromUtf8(t[n]);
  // The caller's text is kept as received and the word follows without a space: colour "17", one
  // past the table, gives "17NÃO DEFINIDA".
  return own + QString::fromUtf8(fallback);
}
} // namespace

QString IndicadorProcessoToDescrStr(TpcnIndicadorProcesso v)
{
  return TextAt(kIndicadorProcessoDescr, v);
}

QString FormaPagamentoToDescricao(TpcnFormaPagamento v, const QString& xPag)
{
  // The free text replaces "Outro" only for fpOutro and only when it is not empty; with any other
  // form xPag is ignored.
  if (v == fpOutro && !xPag.isEmpty()) return xPag;
  return ToStrT<kFormaPagamentoDescr>(int(v));
}

QString BandeiraCartaoToDescStr(TpcnBandeiraCartao v)
{
  // The bare 255 of kBandeiraCartao lies beyond the 28 texts and gives an empty description.
  return TextAt(kBandeiraDescr, v);
}

QString VeiculoRestricaoStr(int tpRest)
{
  // The numbers jump from 4 to 9 and 0 has a text of its own, which ByNumber could not express
  // because it rejects 0. A number in the gap keeps its digits: 5 gives "5NÃO DEFINIDO".
  switch (tpRest) {
  case 0:
    return QStringLiteral("0-NÃO HÁ");
  case 1:
    return QStringLiteral("1-ALIENAÇÃO FIDUCIÁRIA");
  case 2:
    return QStringLiteral("2-RESERVA DE DOMICÍLIO");
  case 3:
    return QStringLiteral("3-RESERVA DE DOMÍNIO");
  case 4:
    return QStringLiteral("4-PENHOR DE VEÍCULOS");
  case 9:
    return QStringLiteral("9-OUTRAS");
  default:
    return QString::number(tpRest) + QStringLiteral("NÃO DEFINIDO");
  }
}

QString VeiculoCorDENATRANStr(const QString& cCorDENATRAN)
{
  // The field is passed twice, as a number to choose the text and unchanged for the fallback. Both
  // "4" and "04" give "04-BRANCA".
  return ByNumber(kCorDENATRAN, NumberOf(cCorDENATRAN), cCorDENATRAN, "NÃO DEFINIDA");
}

QString VeiculoCondicaoStr(TpcnCondicaoVeiculo v)
{
  // Texts stand by enum value from 0, while the digit in each text is the code from
  // kCondicaoVeiculo, which starts at 1. Index 0 therefore prints "1-ACABADO".
  static constexpr const char* t[] = {"1-ACABADO", "2-INACABADO", "3-SEMI-ACABADO"};
  return TextAt(t, v);
}

QString VeiculoVINStr(const QString& VIN)
{
  // Letter case matters here, so "r" is not recognised. The fallback leaves out the received text,
  // unlike the one of ByNumber.
  if (VIN == QLatin1String("R")) return QStringLiteral("R-REMARCADO");
  if (VIN == QLatin1String("N")) return QStringLiteral("N-NORMAL");
  return QStringLiteral("NÃO DEFINIDA");
}

QString VeiculoEspecieStr(int espVeic)
{
  // The number is already an int, so the fallback's own text is made from it: 3 gives "03-MISTO"
  // and 8 gives "8NÃO DEFINIDA".
  return ByNumber(kEspecie, espVeic, QString::number(espVeic), "NÃO DEFINIDA");
}

QString VeiculoTipoStr(int tpVeic)
{
  return ByNumber(kTipoVeiculo, tpVeic, QString::number(tpVeic), "NÃO DEFINIDO");
}

QString VeiculoCombustivelStr(const QString& tpComb)
{
  // Arrives as text and goes through NumberOf: "16" gives "16-ÁLCOOL/GASOLINA", and "28", one past
  // the last fuel, gives "28NÃO DEFINIDO".
  return ByNumber(kCombustivel, NumberOf(tpComb), tpComb, "NÃO DEFINIDO");
}

QString VeiculoTipoOperacaoStr(TpcnTipoOperacao v)
{
  // Read by enum value, with code 0 last: index 3 gives "0-OUTROS". Sorting the texts by their
  // printed digit would give each operation a wrong one.
  static constexpr const char* t[] = {"1-VENDA CONCESSIONÁRIA", "2-FAT. DIRETO CONS. FINAL", "3-VENDA DIRETA",
                                      "0-OUTROS"};
  return TextAt(t, v);
}

QString ArmaTipoStr(TpcnTipoArma v)
{
  static constexpr const char* t[] = {"0-USO PERMITIDO", "1-USO RESTRITO"};
  return TextAt(t, v);
}

QString ModalidadeFreteToDesStr(TpcnModalidadeFrete v, TpcnVersaoDF versao)
{
  // The two tables differ only in their first two texts: value 0 prints "0 - EMITENTE" up to ve310
  // and "0 - REMETENTE" for ve400. Both are read by enum value, so "9 - SEM FRETE" sits at index
  // 5.
  static constexpr const char* antes400[] = {"0 - EMITENTE",  "1 - DEST/REM",  "2 - TERCEIROS",
                                             "3 - PROP/REMT", "4 - PROP/DEST", "9 - SEM FRETE"};
  static constexpr const char* desde400[] = {"0 - REMETENTE", "1 - DESTINATARIO", "2 - TERCEIROS",
                                             "3 - PROP/REMT", "4 - PROP/DEST",    "9 - SEM FRETE"};
  switch (versao) {
  case ve200:
  case ve300:
  case ve310:
    return TextAt(antes400, v);
  case ve400:
    return TextAt(desde400, v);
  // A version without a case gives an empty text, so a new version must be added to one of the two
  // groups.
  default:
    return {};
  }
}

// ---- NF-e event codes
// --------------------------------------------------------------------------------------

namespace {
// teNaoMapeado stands first as the fallback of the search; beyond that the order is free, since no
// code appears twice.
constexpr Entry kEventoNFe[] = {
    {"-99999", teNaoMapeado},
    {"110110", teCCe},
    {"110111", teCancelamento},
    {"110112", teCancSubst},
    {"110140", teEPECNFe},
    {"111500", tePedProrrog1},
    {"111501", tePedProrrog2},
    {"111502", teCanPedProrrog1},
    {"111503", teCanPedProrrog2},
    {"210200", teManifDestConfirmacao},
    {"210210", teManifDestCiencia},
    {"210220", teManifDestDesconhecimento},
    {"210240", teManifDestOperNaoRealizada},
    {"610600", teRegistroCTe},
    {"610614", teMDFeAutorizadoComCTe},
    {"790700", teAverbacaoExportacao},
    {"990900", teVistoriaSuframa},
    {"990910", teConfInternalizacao},
    {"110180", teComprEntrega},
    {"610554", teRegPasAutMDFeComCte},
    {"610510", teRegPasNfeProMDFe},
    {"610615", teCancelamentoMDFeAutComCTe},
    {"610610", teMDFeAutorizado},
    {"110130", teComprEntregaNFe},
    {"110131", teCancComprEntregaNFe},
    {"110150", teAtorInteressadoNFe},
    {"610130", teComprEntregaCTe},
    {"610131", teCancComprEntregaCTe},
    {"610601", teCTeCancelado},
    {"110192", teInsucessoEntregaNFe},
    {"110193", teCancInsucessoEntregaNFe},
    {"610514", teRegPasNfeProMDFeCte},
    {"610500", teRegistroPassagemNFe},
    {"110750", teConcFinanceira},
    {"110751", teCancConcFinanceira},
    {"510630", teRegistroPassagemMDFe},
    {"110001", teCancGenerico},
    {"112110", tePagIntegLibCredPresAdq},
    {"112120", teImporALCZFM},
    {"112130", tePerecPerdaRouboFurtoTranspContratFornec},
    {"112140", teFornecNaoRealizPagAntec},
    {"211110", teSolicApropCredPres},
    {"211120", teDestItemConsPessoal},
    {"211124", tePerecPerdaRouboFurtoTranspContratAqu},
    {"211128", teAceiteDebitoApuracaoNotaCredito},
    {"211130", teImobilizacaoItem},
    {"211140", teSolicApropCredCombustivel},
    {"211150", teSolicApropCredBensServicos},
    {"212110", teManifPedTransfCredIBSSucessao},
    {"212120", teManifPedTransfCredCBSSucessao},
    {"112150", teAtualizacaoDataPrevisaoEntrega},
};
static_assert(std::size(kEventoNFe) == 51);

// Each name is the letter "e" followed by a code of kEventoNFe: schCancSubst gives "e110112", and
// teCancSubst has the code "110112". Not every event has a schema here: there are 34 entries
// against 51 in that table.
constexpr Entry kSchemaEvento[] = {
    {"e110001", schCancGenerico},
    {"e110110", schEnvCCe},
    {"e110111", schcancNFe},
    {"e110112", schCancSubst},
    {"e110140", schEnvEPEC},
    {"e111500", schPedProrrog1},
    {"e111501", schPedProrrog2},
    {"e111502", schCanPedProrrog1},
    {"e111503", schCanPedProrrog2},
    {"e210200", schManifDestConfirmacao},
    {"e210210", schManifDestCiencia},
    {"e210220", schManifDestDesconhecimento},
    {"e210240", schManifDestOperNaoRealizada},
    {"e110130", schCompEntrega},
    {"e110131", schCancCompEntrega},
    {"e110150", schAtorInteressadoNFe},
    {"e110192", schInsucessoEntregaNFe},
    {"e110193", schCancInsucessoEntregaNFe},
    {"e110750", schConcFinanceira},
    {"e110751", schCancConcFinanceira},
    {"e112110", schPagIntegLibCredPresAdq},
    {"e112120", schImporALCZFM},
    {"e112130", schPerecPerdaRouboFurtoTranspContratFornec},
    {"e112140", schFornecNaoRealizPagAntec},
    {"e211110", schSolicApropCredPres},
    {"e211120", schDestItemConsPessoal},
    {"e211124", schPerecPerdaRouboFurtoTranspContratAqu},
    {"e211128", schAceiteDebitoApuracaoNotaCredito},
    {"e211130", schImobilizacaoItem},
    {"e211140", schSolicApropCredCombustivel},
    {"e211150", schSolicApropCredBensServicos},
    {"e212110", schManifPedTransfCredIBSSucessao},
    {"e212120", schManifPedTransfCredCBSSucessao},
    {"e112150", schAtualizacaoDataPrevisaoEntrega},
};
static_assert(std::size(kSchemaEvento) == 34);

} // namespace

// StrToTpEventoList holds this function as the reader for "NFE", so its signature must keep
// fitting TStrToTpEvento.
TKitTipoEvento StrToTpEventoNFe(bool& ok, const QString& s)
{
  const TKitTipoEvento r = FromStrT<TKitTipoEvento>(ok, s, kEventoNFe);
  // Names the fallback again, so the result for an unknown code does not depend on which entry
  // stands first in kEventoNFe.
  return ok ? r : teNaoMapeado;
}

QString SchemaEventoToStr(TSchemaNFe v)
{
  // schcancNFe gives "e110111" here but "cancNFe" from SchemaNFeToStr. A schema without an entry
  // in this table, such as schNfe, gives an empty text.
  return ToStrT<kSchemaEvento>(int(v));
}

} // namespace kit
