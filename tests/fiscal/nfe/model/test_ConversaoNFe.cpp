/*
 * Checks the conversions between the fiscal enumerations and the text codes, descriptions,
 * web-service names and schema stems that go with them. Most checks are driven by tables in which
 * the position in the list is the enumeration's numeric value, so the lists depend on the declared
 * order, and one test pins that order by name. A shared template runs a writer and a tolerant
 * reader against each other; the tolerant readers report a miss through a bool and a fallback
 * value, while the strict ones throw. Later tests cover service names, schemas, versions, printed
 * texts and event codes. The tests share no state and can run in any order.
 */
#include "TestWriter.h"

#include "platform/xml/KitExceptions.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace test_ConversaoNFe {

using namespace kit;

namespace {

// Values 0..count-1 (and 255 when the type has it) to their codes, and each code back to its value; a text
// that is no code gives the first entry's value with ok false.
template <class E>
void RoundTrip(const char* name, QString (*toStr)(E), E (*from)(bool&, const QString&),
               const QStringList& codes, E noMatch, bool has255 = false)
{
  // The index is cast straight to the enumeration, so a code's place in the list matters and its
  // number does not. In the tPag list, for example, "20" stands at position 18, so value 18 must
  // write "20" and "20" must read back as 18.
  for (int i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(toStr(E(i)), codes[i]) << name << " " << i;
    // Starting from false means the reader has to set the flag itself; one that left it alone on a
    // hit would fail the check below.
    bool ok = false;
    EXPECT_EQ(int(from(ok, codes[i])), i) << name << " " << i;
    EXPECT_TRUE(ok) << name << " " << i;
    // Digits don't change under toLower, so this pass matters for codes with letters: "2B" at
    // position 1 of modECF is read as "2b" and must still give 1.
    bool okLower = false;
    EXPECT_EQ(int(from(okLower, codes[i].toLower())), i) << name << " lower " << i;
  }
  // The flag now starts true, so the reader must clear it on a miss. "zz" is in none of the lists
  // passed to this template.
  bool ok = true;
  EXPECT_EQ(from(ok, "zz"), noMatch) << name;
  EXPECT_FALSE(ok) << name;
  ok = true;
  // Where the list ends in an empty code, as in indPag, the text would be a lone blank and not a
  // code with a blank after it, so the check is left out. Elsewhere, such as "99 " for tBand, the
  // added blank must turn a good code into a miss.
  if (!codes.last().isEmpty()) {
    from(ok, codes.last() + " ");
    EXPECT_FALSE(ok) << name << " a blank after the code";
  }
  // For these types the value 255 stands outside the list and pairs with the empty text both ways:
  // it writes "" and "" reads back as 255 with ok true. Their lists therefore hold no empty code
  // of their own, since "" could not read back as two values.
  if (has255) {
    EXPECT_EQ(toStr(E(255)), "") << name;
    ok = false;
    EXPECT_EQ(int(from(ok, "")), 255) << name;
    EXPECT_TRUE(ok) << name;
  }
}

// Keeps the literals in the order given, and an empty literal stays as an entry of its own.
// Dropping it would shift the later codes by one value.
QStringList L(std::initializer_list<const char*> l)
{
  QStringList r;
  for (const char* s : l)
    r << QString::fromUtf8(s);
  return r;
}

} // namespace

// One call per enumeration, each naming its writer, its reader, the codes in declared order and
// the value expected on a miss. When a value is added, its code goes at the same position here as
// in the enumeration, even if the codes then stop rising.
TEST(ConversaoNFe, EveryPairRoundTrips)
{
  // The empty text is a real code here, that of the fourth value, so reading "" succeeds with 3
  // while "zz" fails with ipVista.
  RoundTrip<TpcnIndicadorPagamento>("indPag", IndicadorPagamentoToStr, StrToIndicadorPagamento,
                                    L({"0", "1", "2", ""}), ipVista);
  RoundTrip<TpcnDeterminacaoBaseIcms>("modBC", DeterminacaoBaseIcmsToStr, StrToDeterminacaoBaseIcms,
                                      L({"0", "1", "2", "3", ""}), dbiMargemValorAgregado);
  // Seven codes for the values 0 to 6, with the true at the end asking for the check of value 255
  // against the empty text as well.
  RoundTrip<TpcnDeterminacaoBaseIcmsST>("modBCST", DeterminacaoBaseIcmsSTToStr, StrToDeterminacaoBaseIcmsST,
                                        L({"0", "1", "2", "3", "4", "5", "6"}), dbisPrecoTabelado, true);
  // The codes follow the values one above them up to "12" and then jump: value 12 writes "16" and
  // value 13 writes "90". Casting the number in the text to the enumeration would go wrong from
  // there on.
  RoundTrip<TpcnMotivoDesoneracaoICMS>(
      "motDesICMS", MotivoDesoneracaoICMSToStr, StrToMotivoDesoneracaoICMS,
      L({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "16", "90"}), mdiTaxi, true);
  // The order is not numeric: "00", "49", "50" and "99" hold the values 0 to 3, and "01" comes
  // fifth with value 4. Sorting the list would break the pairing.
  RoundTrip<TpcnCstIpi>(
      "CSTIPI", CstIpiToStr, StrToCstIpi,
      L({"00", "49", "50", "99", "01", "02", "03", "04", "05", "51", "52", "53", "54", "55"}), ipi00);
  RoundTrip<TpcnIndicadorProcesso>("indProc", IndicadorProcessoToStr, StrToIndicadorProcesso,
                                   L({"0", "1", "2", "3", "4", "9"}), ipSEFAZ);
  // The empty code sits at value 0, which is also the value given on a miss. A caller can tell an
  // empty field from an unknown text only by the flag: "" gives ok true and "zz" gives ok false.
  RoundTrip<TpcnECFModRef>("modECF", ECFModRefToStr, StrToECFModRef, L({"", "2B", "2C", "2D"}),
                           ECFModRefVazio);
  RoundTrip<TpcnISSQNcSitTrib>("cSitTrib", ISSQNcSitTribToStr, StrToISSQNcSitTrib,
                               L({"", "N", "R", "S", "I"}), ISSQNcSitTribVazio);
  RoundTrip<TpcnDestinoOperacao>("idDest", DestinoOperacaoToStr, StrToDestinoOperacao, L({"1", "2", "3"}),
                                 doInterna);
  RoundTrip<TpcnConsumidorFinal>("indFinal", ConsumidorFinalToStr, StrToConsumidorFinal, L({"0", "1"}),
                                 cfNao);
  // The codes run with the values up to 5, then value 6 writes "9".
  RoundTrip<TpcnPresencaComprador>("indPres", PresencaCompradorToStr, StrToPresencaComprador,
                                   L({"0", "1", "2", "3", "4", "5", "9"}), pcNao);
  // Later codes were placed at the end whatever their number, so "99" has value 17 while "20" has
  // 18, "91" has 21 and "24" has 23. The numeric values must not be taken from the codes.
  RoundTrip<TpcnFormaPagamento>("tPag", FormaPagamentoToStr, StrToFormaPagamento,
                                L({"01", "02", "03", "04", "05", "10", "11", "12", "13", "14", "15", "16",
                                   "17", "18", "19", "90", "98", "99", "20", "21", "22", "91", "23", "24"}),
                                fpDinheiro);
  // Values 0 to 26 write "01" to "27" with the leading zero, and value 27 writes "99". The empty
  // text reads as 255, not as the last named value.
  RoundTrip<TpcnBandeiraCartao>(
      "tBand", BandeiraCartaoToStr, StrToBandeiraCartao,
      L({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "14",
         "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "99"}),
      bcVisa, true);
  // "1" is also the beginning of "10" to "13", so the reader must compare the whole text: "1"
  // gives 0 and "10" gives 9.
  RoundTrip<TpcnTipoViaTransp>("tpViaTransp", TipoViaTranspToStr, StrToTipoViaTransp,
                               L({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"}),
                               tvMaritima);
  RoundTrip<TpcnTipoIntermedio>("tpIntermedio", TipoIntermedioToStr, StrToTipoIntermedio, L({"1", "2", "3"}),
                                tiContaPropria);
  RoundTrip<TpcnindISS>("indISS", IndISSToStr, StrToIndISS, L({"1", "2", "3", "4", "5", "6", "7"}),
                        iiExigivel);
  // The list skips "4" and "7" and puts "9" before "8": value 5 writes "9" and value 6 writes "8".
  RoundTrip<TpcnTipoAutor>("tpAutor", TipoAutorToStr, StrToTipoAutor, L({"1", "2", "3", "5", "6", "9", "8"}),
                           taEmpresaEmitente);
  RoundTrip<TpcnIndOperacao>("indOp", IndOperacaoToStr, StrToIndOperacao, L({"1", "2", "3"}), ioConsultaCSC);
  RoundTrip<TIndSomaPISST>("indSomaPISST", IndSomaPISSTToStr, StrToIndSomaPISST, L({"", "0", "1"}),
                           ispNenhum);
  RoundTrip<TIndSomaCOFINSST>("indSomaCOFINSST", IndSomaCOFINSSTToStr, StrToIndSomaCOFINSST,
                              L({"", "0", "1"}), iscNenhum);
  RoundTrip<TpcnFinalidadeNFe>("finNFe", FinalidadeNFeToStr, StrToFinalidadeNFe,
                               L({"1", "2", "3", "4", "5", "6"}), fnNormal);
  // "0" belongs to the last value, so toOutros, numerically 3, writes "0", and value 0 writes "1".
  RoundTrip<TpcnTipoOperacao>("tpOp", TipoOperacaoToStr, StrToTipoOperacao, L({"1", "2", "3", "0"}),
                              toVendaConcessionaria);
  RoundTrip<TpcnCondicaoVeiculo>("condVeic", CondicaoVeiculoToStr, StrToCondicaoVeiculo, L({"1", "2", "3"}),
                                 cvAcabado);
  RoundTrip<TpcnTipoArma>("tpArma", TipoArmaToStr, StrToTipoArma, L({"0", "1"}), taUsoPermitido);
  RoundTrip<TpcnIndEscala>("indEscala", IndEscalaToStr, StrToIndEscala, L({"S", "N", ""}), ieRelevante);
  // The last value is 5 and writes "9". The number 9 cast to the type is no named value, which the
  // freight description test relies on.
  RoundTrip<TpcnModalidadeFrete>("modFrete", ModalidadeFreteToStr, StrToModalidadeFrete,
                                 L({"0", "1", "2", "3", "4", "9"}), mfContaEmitente);
  // The empty text is the code of the third value, taNaoInformar, and so it reads back with ok
  // true and not as the fallback taNaoPermite.
  RoundTrip<TAutorizacao>("tpAutorizacao", AutorizacaoToStr, StrToAutorizacao, L({"0", "1", ""}),
                          taNaoPermite);
  RoundTrip<TindIntermed>("indIntermed", IndIntermedToStr, StrToIndIntermed, L({"", "0", "1"}),
                          iiSemOperacao);
  // Codes here have two digits, and "08" needs its zero; a later test checks that "8" alone is a
  // miss.
  RoundTrip<TtpAto>("tpAto", TpAtoToStr, StrToTpAto, L({"", "08", "10", "12", "14", "15"}), taNenhum);
  RoundTrip<TindImport>("indImport", IndImportToStr, StrToIndImport, L({"0", "1"}), iiNacional);
  // Just two values, the second of which writes "9".
  RoundTrip<TmotRedAdRem>("motRedAdRem", MotRedAdRemToStr, StrToMotRedAdRem, L({"1", "9"}),
                          motTranspColetivo);
  RoundTrip<TtpMotivo>("tpMotivo", TpMotivoToStr, StrToTpMotivo, L({"1", "2", "3", "4"}), tmNaoEncontrado);
}

// Covers the pairs whose fallback is not value 0, and single cases around the edges of the
// tolerant readers: gaps in the code lists, missing zeros, letter case and blanks in front. CRT
// falls back to crtRegimeNormal, which is value 2, and indTot to itNaoSomaTotalNFe, which is value
// 1.
TEST(ConversaoNFe, ExtraEntriesLastMatchAndFirstEntryOnNoMatch)
{
  bool ok = false;
  // CRT: an extra first entry reads the empty text as crtRegimeNormal but is never written.
  EXPECT_EQ(CRTToStr(crtSimplesNacional), "1");
  EXPECT_EQ(CRTToStr(crtSimplesExcessoReceita), "2");
  EXPECT_EQ(CRTToStr(crtRegimeNormal), "3");
  EXPECT_EQ(CRTToStr(crtMEI), "4");
  // The empty text counts as a hit. "5" below gives the same value as a miss, so the flag is what
  // separates the two.
  EXPECT_EQ(StrToCRT(ok, ""), crtRegimeNormal);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToCRT(ok, "1"), crtSimplesNacional);
  EXPECT_EQ(StrToCRT(ok, "5"), crtRegimeNormal);
  EXPECT_FALSE(ok);
  // indTot lists "0" first.
  EXPECT_EQ(IndicadorTotalToStr(itSomaTotalNFe), "1");
  EXPECT_EQ(IndicadorTotalToStr(itNaoSomaTotalNFe), "0");
  EXPECT_EQ(StrToIndicadorTotal(ok, "1"), itSomaTotalNFe);
  // A miss gives itNaoSomaTotalNFe although its numeric value is 1, because the fallback follows
  // the table's first entry and not the lowest value.
  EXPECT_EQ(StrToIndicadorTotal(ok, "2"), itNaoSomaTotalNFe);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToECFModRef(ok, "2b"), ECFModRef2B);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToIndEscala(ok, "s"), ieRelevante);
  EXPECT_EQ(StrToISSQNcSitTrib(ok, "i"), ISSQNcSitTribISENTA);
  // Reading "" gives the value whose code is empty, dbiNenhum, and not the fallback
  // dbiMargemValorAgregado.
  EXPECT_EQ(StrToDeterminacaoBaseIcms(ok, ""), dbiNenhum);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToFormaPagamento(ok, "17"), fpPagamentoInstantaneo);
  // The text is matched as written and not as a number: "1" is not "01". The value is fpDinheiro
  // either way, so the flag has to show the miss.
  EXPECT_EQ(StrToFormaPagamento(ok, "1"), fpDinheiro);
  EXPECT_FALSE(ok);
  EXPECT_EQ(FormaPagamentoToStr(fpPagInstantaneoPIXAutomatico), "23");
  EXPECT_EQ(FormaPagamentoToStr(fpTEFBookTransfer), "24");
  // "4" and "7" are the gaps in the tpAutor codes. Both must fail and not slide to the
  // neighbouring entry.
  EXPECT_EQ(StrToTipoAutor(ok, "4"), taEmpresaEmitente);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTipoAutor(ok, "7"), taEmpresaEmitente);
  EXPECT_FALSE(ok);
  EXPECT_EQ(TipoAutorToStr(taEmpresaSucessora), "8");
  // taNenhum is also what the empty text gives, so the flag carries the difference between no act
  // and the unpadded "8".
  EXPECT_EQ(StrToTpAto(ok, "8"), taNenhum);
  EXPECT_FALSE(ok);
  // A blank in front is a miss as well, which completes the check of a blank after the code in the
  // round trip. The value alone proves nothing here, because "00" is ipi00 too.
  EXPECT_EQ(StrToCstIpi(ok, " 00"), ipi00);
  EXPECT_FALSE(ok);
}

// The strict readers take no flag: they return the value or throw EKitException, with the
// offending text at the end of the message. Each loop counts over the whole list, so the bound,
// the list and the enumeration have to grow together.
TEST(ConversaoNFe, StrictPairs)
{
  // Same codes as the tolerant indPag pair, so the two forms must stay in step. "" is a valid code
  // here too and gives ipNenhum without an exception.
  const QStringList indPag = L({"0", "1", "2", ""});
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(IndicadorPagamentoToStrEx(TpcnIndicadorPagamento(i)), indPag[i]);
    EXPECT_EQ(StrToIndicadorPagamentoEx(indPag[i]), TpcnIndicadorPagamento(i));
  }
  // The guide codes have no leading zero while the credit codes below do. The error cases use
  // this: "01" fails for the first and "1" fails for the second.
  const QStringList guia = L({"", "1", "2", "3", "4", "5", "6", "7"});
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(TpGuiaToStr(TtpGuia(i)), guia[i]);
    EXPECT_EQ(StrToTpGuia(guia[i]), TtpGuia(i));
  }
  const QStringList cred = L({"", "01", "02", "03", "04", "05", "06"});
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(TpNFCreditoToStr(TtpNFCredito(i)), cred[i]);
    EXPECT_EQ(StrToTpNFCredito(cred[i]), TtpNFCredito(i));
  }
  // Each call is wrapped in a function object so that it runs inside the try block of the loop and
  // not while the table is built.
  const struct {
    std::function<void()> call;
    const char* message;
  } errors[] = {
      {[] { StrToIndicadorPagamentoEx("3"); }, "Valor string inválido para TpcnIndicadorPagamento: 3"},
      {[] { StrToTpNFCredito("1"); }, "Valor string inválido para TtpNFCredito: 1"},
      {[] { StrToTpGuia("01"); }, "Valor string inválido para TtpGuia: 01"},
  };
  // If the call returns, the line after it records a failure; otherwise the message is compared in
  // full. The expected text holds accented letters and is decoded as UTF-8 before the comparison.
  for (const auto& e : errors) {
    try {
      e.call();
      ADD_FAILURE() << e.message;
    } catch (const EKitException& ex) {
      EXPECT_EQ(ex.Message(), QString::fromUtf8(e.message));
    }
  }
}

// The strict readers compare exactly: a blank beside a code matches nothing.
TEST(ConversaoNFe, StrictPairsTrimNothing)
{
  // The messages show two blanks after the colon where the text itself begins with one: the first
  // belongs to the message and the second to the input. They must not be reduced to one, as they
  // prove the text is reported untrimmed.
  const struct {
    std::function<void()> call;
    const char* message;
  } errors[] = {
      {[] { StrToIndicadorPagamentoEx(" 0"); }, "Valor string inválido para TpcnIndicadorPagamento:  0"},
      {[] { StrToIndicadorPagamentoEx(" "); }, "Valor string inválido para TpcnIndicadorPagamento:  "},
      {[] { StrToTpGuia("1 "); }, "Valor string inválido para TtpGuia: 1 "},
      {[] { StrToTpNFCredito(" 01"); }, "Valor string inválido para TtpNFCredito:  01"},
  };
  for (const auto& e : errors) {
    try {
      e.call();
      ADD_FAILURE() << e.message;
    } catch (const EKitException& ex) {
      EXPECT_EQ(ex.Message(), QString::fromUtf8(e.message));
    }
  }
}

// Each enumeration's values by name, in their declared order: the code tables above go by the order, so a
// name out of its place writes another value's code.
TEST(ConversaoNFe, ValuesByNameInTheirOrder)
{
  // The values are held as plain int so that unrelated enumerations fit in one table. Some types
  // listed here, such as TpcnindISSRet or TForcarGeracaoTag, have no code list in the tests above,
  // so this is where their order is pinned.
  const struct {
    const char* tipo;
    std::vector<int> valores;
  } casos[] = {
      {"TpcnIndicadorPagamento", {ipVista, ipPrazo, ipOutras, ipNenhum}},
      {"TpcnDeterminacaoBaseIcms",
       {dbiMargemValorAgregado, dbiPauta, dbiPrecoTabelado, dbiValorOperacao, dbiNenhum}},
      {"TpcnDeterminacaoBaseIcmsST",
       {dbisPrecoTabelado, dbisListaNegativa, dbisListaPositiva, dbisListaNeutra, dbisMargemValorAgregado,
        dbisPauta, dbisValordaOperacao}},
      {"TpcnMotivoDesoneracaoICMS",
       {mdiTaxi, mdiDeficienteFisico, mdiProdutorAgropecuario, mdiFrotistaLocadora, mdiDiplomaticoConsular,
        mdiAmazoniaLivreComercio, mdiSuframa, mdiVendaOrgaosPublicos, mdiOutros, mdiDeficienteCondutor,
        mdiDeficienteNaoCondutor, mdiOrgaoFomento, mdiOlimpiadaRio2016, mdiSolicitadoFisco}},
      {"TpcnCstIpi",
       {ipi00, ipi49, ipi50, ipi99, ipi01, ipi02, ipi03, ipi04, ipi05, ipi51, ipi52, ipi53, ipi54, ipi55}},
      {"TpcnIndicadorProcesso",
       {ipSEFAZ, ipJusticaFederal, ipJusticaEstadual, ipSecexRFB, ipCONFAZ, ipOutros}},
      {"TpcnCRT", {crtSimplesNacional, crtSimplesExcessoReceita, crtRegimeNormal, crtMEI}},
      {"TpcnIndicadorTotal", {itSomaTotalNFe, itNaoSomaTotalNFe}},
      {"TpcnECFModRef", {ECFModRefVazio, ECFModRef2B, ECFModRef2C, ECFModRef2D}},
      {"TpcnISSQNcSitTrib",
       {ISSQNcSitTribVazio, ISSQNcSitTribNORMAL, ISSQNcSitTribRETIDA, ISSQNcSitTribSUBSTITUTA,
        ISSQNcSitTribISENTA}},
      {"TpcnDestinoOperacao", {doInterna, doInterestadual, doExterior}},
      {"TpcnConsumidorFinal", {cfNao, cfConsumidorFinal}},
      {"TpcnPresencaComprador",
       {pcNao, pcPresencial, pcInternet, pcTeleatendimento, pcEntregaDomicilio,
        pcPresencialForaEstabelecimento, pcOutros}},
      {"TpcnFormaPagamento",
       {fpDinheiro,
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
        fpTEFBookTransfer}},
      {"TpcnBandeiraCartao",
       {bcVisa,        bcMasterCard, bcAmericanExpress, bcSorocred,   bcDinersClub, bcElo,    bcHipercard,
        bcAura,        bcCabal,      bcAlelo,           bcBanesCard,  bcCalCard,    bcCredz,  bcDiscover,
        bcGoodCard,    bcGreenCard,  bcHiper,           bcJcB,        bcMais,       bcMaxVan, bcPolicard,
        bcRedeCompras, bcSodexo,     bcValeCard,        bcVerocheque, bcVR,         bcTicket, bcOutros}},
      {"TpcnTipoViaTransp",
       {tvMaritima, tvFluvial, tvLacustre, tvAerea, tvPostal, tvFerroviaria, tvRodoviaria, tvConduto,
        tvMeiosProprios, tvEntradaSaidaFicta, tvCourier, tvEmMaos, tvPorReboque}},
      {"TpcnTipoIntermedio", {tiContaPropria, tiContaOrdem, tiEncomenda}},
      {"TpcnindISS",
       {iiExigivel, iiNaoIncidencia, iiIsencao, iiExportacao, iiImunidade, iiExigSuspDecisaoJudicial,
        iiExigSuspProcessoAdm}},
      {"TpcnTipoAutor",
       {taEmpresaEmitente, taEmpresaDestinataria, taEmpresa, taFisco, taRFB, taOutros, taEmpresaSucessora}},
      {"TpcnIndOperacao", {ioConsultaCSC, ioNovoCSC, ioRevogaCSC}},
      {"TIndSomaPISST", {ispNenhum, ispPISSTNaoCompoe, ispPISSTCompoe}},
      {"TIndSomaCOFINSST", {iscNenhum, iscCOFINSSTNaoCompoe, iscCOFINSSTCompoe}},
      {"TpcnFinalidadeNFe", {fnNormal, fnComplementar, fnAjuste, fnDevolucao, fnCredito, fnDebito}},
      {"TpcnTipoOperacao", {toVendaConcessionaria, toFaturamentoDireto, toVendaDireta, toOutros}},
      {"TpcnCondicaoVeiculo", {cvAcabado, cvInacabado, cvSemiAcabado}},
      {"TpcnTipoArma", {taUsoPermitido, taUsoRestrito}},
      {"TpcnIndEscala", {ieRelevante, ieNaoRelevante, ieNenhum}},
      {"TpcnModalidadeFrete",
       {mfContaEmitente, mfContaDestinatario, mfContaTerceiros, mfProprioRemetente, mfProprioDestinatario,
        mfSemFrete}},
      {"TAutorizacao", {taNaoPermite, taPermite, taNaoInformar}},
      {"TindIntermed", {iiSemOperacao, iiOperacaoSemIntermediador, iiOperacaoComIntermediador}},
      {"TtpAto",
       {taNenhum, taTermoAcordo, taRegimeEspecial, taAutorizacaoEspecifica, taAjusteSNIEF, taConvenioICMS}},
      {"TindImport", {iiNacional, iiImportado}},
      {"TmotRedAdRem", {motTranspColetivo, motOutros}},
      {"TtpMotivo", {tmNaoEncontrado, tmRecusa, tmInexistente, tmOutro}},
      {"TtpGuia", {tpgNenhum, tpgGTA, tpgTTA, tpgDTA, tpgATV, tpgPTV, tpgGTV, tpgGuiaFlorestal}},
      {"TtpNFCredito",
       {tcNenhum, tcMultaJuros, tcApropriacaoCreditoPresumido, tcRetorno, tcReducaoValores,
        tcTransferenciaCreditoSucessao, tcRetornoRecusaParcial}},
      {"TpcnindISSRet", {iirSim, iirNao}},
      {"TpcnPercentualTributos", {ptValorProdutos, ptValorNF, ptPersonalizado}},
      {"TpcnImprimeDescAcrescItem", {idaiSempre, idaiNunca, idaiComValor}},
      {"TImprimirUnidQtdeValor", {iuComercial, iuTributavel, iuComercialETributavel}},
      {"TpcnInformacoesDePagamento", {eipNunca, eipAdicionais, eipQuadro}},
      {"TForcarGeracaoTag", {fgtNunca, fgtSomenteProducao, fgtSomenteHomologacao, fgtSempre}},
      {"TStatusKitNFe",
       {stIdle, stNFeStatusServico, stNFeRecepcao, stNFeRetRecepcao, stNFeConsulta, stNFeCancelamento,
        stNFeInutilizacao, stNFeRecibo, stNFeCadastro, stNFeEmail, stNFeCCe, stNFeEvento, stConsNFeDest,
        stDownloadNFe, stAdmCSCNFCe, stDistDFeInt, stEnvioWebService}},
  };
  // Position and value must agree. A value inserted in the middle moves the ones after it and
  // fails here; one added at the end needs an entry of its own to be covered.
  for (const auto& c : casos)
    for (int i = 0; i < int(c.valores.size()); ++i)
      EXPECT_EQ(c.valores[size_t(i)], i) << c.tipo << " " << i;
}

// Every web-service layout with its service name and its message's schema, and every schema's stem, in the
// types' order.
TEST(ConversaoNFe, EveryLayoutAndSchemaWhole)
{
  // Several layouts share a schema: both LayNfeRecepcao and LayNfeAutorizacao use schNfe, and the
  // three event layouts use schenvEvento. The last three entries have no service name and fall to
  // schErro.
  const struct {
    TLayOut layout;
    const char* servico;
    TSchemaNFe schema;
    const char* radical;
  } layouts[] = {
      {LayNfeRecepcao, "NfeRecepcao", schNfe, "Nfe"},
      {LayNfeRetRecepcao, "NfeRetRecepcao", schconsReciNFe, "consReciNFe"},
      {LayNfeCancelamento, "NfeCancelamento", schcancNFe, "cancNFe"},
      {LayNfeInutilizacao, "NfeInutilizacao", schInutNFe, "InutNFe"},
      {LayNfeConsulta, "NfeConsultaProtocolo", schconsSitNFe, "consSitNFe"},
      {LayNfeStatusServico, "NfeStatusServico", schconsStatServ, "consStatServ"},
      {LayNfeCadastro, "NfeConsultaCadastro", schconsCad, "consCad"},
      {LayNFeCCe, "RecepcaoEvento", schenvEvento, "envEvento"},
      {LayNFeEvento, "RecepcaoEvento", schenvEvento, "envEvento"},
      {LayNFeEventoAN, "RecepcaoEvento", schenvEvento, "envEvento"},
      {LayNFeConsNFeDest, "NfeConsultaDest", schconsNFeDest, "consNFeDest"},
      {LayNFeDownloadNFe, "NfeDownloadNF", schdownloadNFe, "downloadNFe"},
      {LayNfeAutorizacao, "NfeAutorizacao", schNfe, "Nfe"},
      {LayNfeRetAutorizacao, "NfeRetAutorizacao", schretEnviNFe, "retEnviNFe"},
      {LayAdministrarCSCNFCe, "AdministrarCSCNFCe", schadmCscNFCe, "admCscNFCe"},
      {LayDistDFeInt, "NFeDistribuicaoDFe", schdistDFeInt, "distDFeInt"},
      {LayNFCeEPEC, "EventoEPEC", scheventoEPEC, "eventoEPEC"},
      {LayNFeURLQRCode, "", schErro, "Erro"},
      {LayURLConsultaNFe, "", schErro, "Erro"},
      {LayURLConsultaNFCe, "", schErro, "Erro"},
  };
  // Ties the table's length to the last layout: LayURLConsultaNFCe has value 19, so 20 rows are
  // needed. The assertion stops the test, because the row by row checks assume that row i is
  // layout i.
  ASSERT_EQ(std::size(layouts), size_t(LayURLConsultaNFCe) + 1);
  for (size_t i = 0; i < std::size(layouts); ++i) {
    const auto& l = layouts[i];
    SCOPED_TRACE(l.servico);
    EXPECT_EQ(int(l.layout), int(i));
    // Follows the whole chain for a layout: its service name, its schema, and then the stem
    // written for that schema.
    EXPECT_EQ(LayOutToServico(l.layout), QLatin1String(l.servico));
    EXPECT_EQ(LayOutToSchema(l.layout), l.schema);
    EXPECT_EQ(SchemaNFeToStr(l.schema), QLatin1String(l.radical));
  }
  const struct {
    TSchemaNFe schema;
    const char* radical;
  } esquemas[] = {
      {schErro, "Erro"},
      {schNfe, "Nfe"},
      {schcancNFe, "cancNFe"},
      {schInutNFe, "InutNFe"},
      {schEnvCCe, "EnvCCe"},
      {schEnvEventoCancNFe, "EnvEventoCancNFe"},
      {schEnvConfRecebto, "EnvConfRecebto"},
      {schEnvEPEC, "EnvEPEC"},
      {schconsReciNFe, "consReciNFe"},
      {schconsSitNFe, "consSitNFe"},
      {schconsStatServ, "consStatServ"},
      {schconsCad, "consCad"},
      {schenvEvento, "envEvento"},
      {schconsNFeDest, "consNFeDest"},
      {schdownloadNFe, "downloadNFe"},
      {schretEnviNFe, "retEnviNFe"},
      {schadmCscNFCe, "admCscNFCe"},
      {schdistDFeInt, "distDFeInt"},
      {scheventoEPEC, "eventoEPEC"},
      {schCancSubst, "CancSubst"},
      {schPedProrrog1, "PedProrrog1"},
      {schPedProrrog2, "PedProrrog2"},
      {schCanPedProrrog1, "CanPedProrrog1"},
      {schCanPedProrrog2, "CanPedProrrog2"},
      {schManifDestConfirmacao, "ManifDestConfirmacao"},
      {schManifDestCiencia, "ManifDestCiencia"},
      {schManifDestDesconhecimento, "ManifDestDesconhecimento"},
      {schManifDestOperNaoRealizada, "ManifDestOperNaoRealizada"},
      {schCompEntrega, "CompEntrega"},
      {schCancCompEntrega, "CancCompEntrega"},
      {schAtorInteressadoNFe, "AtorInteressadoNFe"},
      {schInsucessoEntregaNFe, "InsucessoEntregaNFe"},
      {schCancInsucessoEntregaNFe, "CancInsucessoEntregaNFe"},
      {schConcFinanceira, "ConcFinanceira"},
      {schCancConcFinanceira, "CancConcFinanceira"},
      {schCancGenerico, "CancGenerico"},
      {schPagIntegLibCredPresAdq, "PagIntegLibCredPresAdq"},
      {schImporALCZFM, "ImporALCZFM"},
      {schPerecPerdaRouboFurtoTranspContratFornec, "PerecPerdaRouboFurtoTranspContratFornec"},
      {schFornecNaoRealizPagAntec, "FornecNaoRealizPagAntec"},
      {schSolicApropCredPres, "SolicApropCredPres"},
      {schDestItemConsPessoal, "DestItemConsPessoal"},
      {schPerecPerdaRouboFurtoTranspContratAqu, "PerecPerdaRouboFurtoTranspContratAqu"},
      {schAceiteDebitoApuracaoNotaCredito, "AceiteDebitoApuracaoNotaCredito"},
      {schImobilizacaoItem, "ImobilizacaoItem"},
      {schSolicApropCredCombustivel, "SolicApropCredCombustivel"},
      {schSolicApropCredBensServicos, "SolicApropCredBensServicos"},
      {schManifPedTransfCredIBSSucessao, "ManifPedTransfCredIBSSucessao"},
      {schManifPedTransfCredCBSSucessao, "ManifPedTransfCredCBSSucessao"},
      {schAtualizacaoDataPrevisaoEntrega, "AtualizacaoDataPrevisaoEntrega"}
  };
  // The last schema has value 49 and the table 50 rows. A schema added after it means a new row
  // and a new bound here, and the loop over 50 schemas in the event schema test must grow too.
  ASSERT_EQ(std::size(esquemas), size_t(schAtualizacaoDataPrevisaoEntrega) + 1);
  for (size_t i = 0; i < std::size(esquemas); ++i) {
    EXPECT_EQ(int(esquemas[i].schema), int(i)) << esquemas[i].radical;
    EXPECT_EQ(SchemaNFeToStr(esquemas[i].schema), QLatin1String(esquemas[i].radical));
  }
}

// Goes from service names back to layouts and on to schemas, then covers the document models, the
// layout versions as text and as number, and the QR code versions. Out-of-range values are made by
// casting numbers no name stands for.
TEST(ConversaoNFe, LayoutsSchemasModelsAndVersions)
{
  bool ok = false;
  // Three layouts write "RecepcaoEvento", so the name can't lead back to all of them. The last in
  // order, LayNFeEventoAN, is the one returned; LayNFeCCe and LayNFeEvento don't survive a round
  // trip through their name.
  EXPECT_EQ(ServicoToLayOut(ok, "RecepcaoEvento"), LayNFeEventoAN);
  EXPECT_TRUE(ok);
  // Service names are matched without regard to letter case.
  EXPECT_EQ(ServicoToLayOut(ok, "nfeautorizacao"), LayNfeAutorizacao);
  EXPECT_TRUE(ok);
  // "NfeConsulta" is the start of "NfeConsultaProtocolo" and "NfeConsultaDest", yet it must miss:
  // a part of a name is not enough. The miss gives the first layout with ok false.
  EXPECT_EQ(ServicoToLayOut(ok, "NfeConsulta"), LayNfeRecepcao);
  EXPECT_FALSE(ok);
  EXPECT_EQ(LayOutToServico(LayNFeCCe), "RecepcaoEvento");
  EXPECT_EQ(LayOutToServico(LayNfeConsulta), "NfeConsultaProtocolo");
  EXPECT_EQ(LayOutToServico(LayNFeURLQRCode), "");
  EXPECT_EQ(LayOutToServico(LayURLConsultaNFCe), "");
  // Joins the three lookups from service name to schema stem. The flag has to be looked at in
  // between: an unknown name gives LayNfeRecepcao as fallback, and its stem "Nfe" would look like
  // a proper answer.
  const auto stem = [](const char* servico) {
    bool found = false;
    const TLayOut l = ServicoToLayOut(found, servico);
    return found ? SchemaNFeToStr(LayOutToSchema(l)) : QString();
  };
  EXPECT_EQ(stem("NfeAutorizacao"), "Nfe");
  EXPECT_EQ(stem("RecepcaoEvento"), "envEvento");
  EXPECT_EQ(stem("NfeRetAutorizacao"), "retEnviNFe");
  EXPECT_EQ(stem("EventoEPEC"), "eventoEPEC");
  EXPECT_EQ(stem("NaoExiste"), "");
  EXPECT_EQ(LayOutToSchema(LayURLConsultaNFe), schErro);
  EXPECT_EQ(SchemaNFeToStr(schErro), "Erro");
  EXPECT_EQ(SchemaNFeToStr(schconsStatServ), "consStatServ");
  EXPECT_EQ(SchemaNFeToStr(schCancGenerico), "CancGenerico");
  EXPECT_EQ(SchemaNFeToStr(schAtualizacaoDataPrevisaoEntrega), "AtualizacaoDataPrevisaoEntrega");

  EXPECT_EQ(ModeloDFToStr(moNFe), "55");
  EXPECT_EQ(ModeloDFToStr(moNFCe), "65");
  EXPECT_EQ(StrToModeloDF(ok, "65"), moNFCe);
  EXPECT_TRUE(ok);
  // An unknown model falls back to moNFe, so a caller that ignores the flag would treat a "57"
  // document as "55".
  EXPECT_EQ(StrToModeloDF(ok, "57"), moNFe);
  EXPECT_FALSE(ok);
  EXPECT_EQ(ModeloDFToPrefixo(moNFCe), "NFCe");
  EXPECT_EQ(ModeloDFToPrefixo(moNFe), "NFe");

  // A number between two versions gives the lower one: 3.09 becomes 3.00, 2.5 becomes 2.00, and
  // 4.01 stays with 4.00. Zero, below them all, gives 2.00, and the flag is true in each of these
  // cases.
  const struct {
    double v;
    TpcnVersaoDF r;
  } versions[] = {{3.10, ve310}, {3.09, ve300}, {4.01, ve400}, {0, ve200},
                  {2.5, ve200},  {3.0, ve300},  {4.0, ve400}};
  for (const auto& c : versions) {
    ok = false;
    EXPECT_EQ(DblToVersaoDF(ok, c.v), c.r) << c.v;
    EXPECT_TRUE(ok);
  }
  // NaN compares false with every number, so it belongs to no range. It is the one input here that
  // is refused, with ve310 as the value; the loop before left ok true, so the call must clear it.
  EXPECT_EQ(DblToVersaoDF(ok, std::nan("")), ve310);
  EXPECT_FALSE(ok);
  // The positions are the version values 0 to 3, used as casts in the loop below.
  const char* texts[] = {"2.00", "3.00", "3.10", "4.00"};
  const double numbers[] = {2.0, 3.0, 3.1, 4.0};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(VersaoDFToStr(TpcnVersaoDF(i)), texts[i]);
    // The doubles are compared exactly. 3.1 has no exact binary form, so the function must return
    // the very double the literal gives.
    EXPECT_EQ(VersaoDFToDbl(TpcnVersaoDF(i)), numbers[i]) << texts[i];
    // The way back must land on the same version. For 3.1 this checks that the boundary value
    // itself counts as ve310 and does not slip down to ve300.
    EXPECT_EQ(DblToVersaoDF(ok, VersaoDFToDbl(TpcnVersaoDF(i))), TpcnVersaoDF(i));
  }
  // The names are listed and not cast from the index, so this also ties each name to its number:
  // veqr200 must write "2" and give 2.0.
  const TpcnVersaoQrCode qrs[] = {veqr000, veqr100, veqr200, veqr300};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(VersaoQrCodeToStr(qrs[i]), QString::number(i));
    EXPECT_EQ(VersaoQrCodeToDbl(qrs[i]), double(i));
  }
  EXPECT_EQ(ModeloDFToPrefixo(TpcnModeloDF(7)), "NFe") << "every value but the NFC-e's";
  EXPECT_EQ(VersaoDFToDbl(ve310), 3.1);
  // A version outside the enumeration gives 0 and no error. Fed back to DblToVersaoDF, that 0
  // would be read as ve200 with ok true, so the failure does not carry through.
  EXPECT_EQ(VersaoDFToDbl(TpcnVersaoDF(9)), 0);
  EXPECT_EQ(VersaoQrCodeToStr(veqr200), "2");
  EXPECT_EQ(VersaoQrCodeToDbl(veqr000), 0);
  EXPECT_EQ(VersaoQrCodeToDbl(veqr300), 3.0);
  EXPECT_EQ(VersaoQrCodeToDbl(TpcnVersaoQrCode(7)), 0);
}

// Checks the texts meant for reading, with the edge cases: free text given by the caller, numbers
// outside a table, padded and unpadded input, and wording that depends on the version.
TEST(ConversaoNFe, ReceiptTexts)
{
  // The second argument counts for fpOutro, where it replaces the table's text. If it is empty,
  // "Outro" is used.
  EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, "Vale da casa"), "Vale da casa");
  EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, ""), "Outro");
  // The given texts come back as they stand, blanks included.
  EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, " Vale da casa "), " Vale da casa ");
  // Two blanks are not an empty text, so they win over "Outro".
  EXPECT_EQ(FormaPagamentoToDescricao(fpOutro, "  "), "  ");
  // When nothing matches, the input is put in front of the undefined text as it stands, with no
  // separator, so " AB " keeps both its blanks.
  EXPECT_EQ(VeiculoCorDENATRANStr(" AB "), QString::fromUtf8(" AB NÃO DEFINIDA"));
  EXPECT_EQ(VeiculoCombustivelStr(" 99"), QString::fromUtf8(" 99NÃO DEFINIDO"));
  // For a payment form other than fpOutro the caller's text is ignored.
  EXPECT_EQ(FormaPagamentoToDescricao(fpCartaoCredito, "x"), QString::fromUtf8("Cartão de Crédito"));
  EXPECT_EQ(FormaPagamentoToDescricao(fpPagamentoInstantaneo), QString::fromUtf8("PIX - Dinâmico"));
  EXPECT_EQ(FormaPagamentoToDescricao(fpDepositoBancario), QString::fromUtf8("Deposito Bancário"));
  EXPECT_EQ(FormaPagamentoToDescricao(fpTEFBookTransfer), "TEF - Book Transfer");
  // Runs up to the last named form, so a form placed before it without a description fails here.
  for (int i = 0; i <= int(fpTEFBookTransfer); ++i)
    EXPECT_FALSE(FormaPagamentoToDescricao(TpcnFormaPagamento(i)).isEmpty()) << i;
  EXPECT_EQ(BandeiraCartaoToDescStr(bcOutros), "Outros");
  EXPECT_EQ(BandeiraCartaoToDescStr(bcDinersClub), "Diners Club");
  EXPECT_EQ(BandeiraCartaoToDescStr(TpcnBandeiraCartao(255)), "");
  EXPECT_EQ(IndicadorProcessoToDescrStr(ipJusticaFederal), QString::fromUtf8("JUSTIÇA FEDERAL"));
  EXPECT_EQ(IndicadorProcessoToDescrStr(ipOutros), "OUTROS");
  // The restriction numbers go from 4 to 9, so 5 is a gap. The number is written in front of the
  // undefined text, with its sign if negative.
  EXPECT_EQ(VeiculoRestricaoStr(5), QString::fromUtf8("5NÃO DEFINIDO"));
  EXPECT_EQ(VeiculoRestricaoStr(9), "9-OUTRAS");
  EXPECT_EQ(VeiculoRestricaoStr(-1), QString::fromUtf8("-1NÃO DEFINIDO"));
  EXPECT_EQ(VeiculoCorDENATRANStr("07"), QString::fromUtf8("07-GRENÁ"));
  // One digit is accepted and the printed text has the zero, so "1" and "01" style input lead to
  // entries of the same table; "07" above shows the padded form.
  EXPECT_EQ(VeiculoCorDENATRANStr("1"), "01-AMARELO");
  EXPECT_EQ(VeiculoCorDENATRANStr("AB"), QString::fromUtf8("ABNÃO DEFINIDA"));
  EXPECT_EQ(VeiculoCondicaoStr(cvSemiAcabado), "3-SEMI-ACABADO");
  EXPECT_EQ(VeiculoVINStr("R"), "R-REMARCADO");
  EXPECT_EQ(VeiculoVINStr("N"), "N-NORMAL");
  // The comparison minds letter case here, unlike the code readers, and the undefined text does
  // not repeat the input.
  EXPECT_EQ(VeiculoVINStr("r"), QString::fromUtf8("NÃO DEFINIDA"));
  EXPECT_EQ(VeiculoEspecieStr(0), QString::fromUtf8("0NÃO DEFINIDA"));
  EXPECT_EQ(VeiculoEspecieStr(7), QString::fromUtf8("07-COLEÇÃO"));
  EXPECT_EQ(VeiculoTipoStr(30), QString::fromUtf8("30NÃO DEFINIDO"));
  EXPECT_EQ(VeiculoTipoStr(26), "26-MOTOR-CASA");
  EXPECT_EQ(VeiculoCombustivelStr("99"), QString::fromUtf8("99NÃO DEFINIDO"));
  // The input is prefixed here too, but as it is empty nothing shows in front.
  EXPECT_EQ(VeiculoCombustivelStr(""), QString::fromUtf8("NÃO DEFINIDO"));
  EXPECT_EQ(VeiculoCombustivelStr("27"), QString::fromUtf8("27-ETANOL/ELÉTRICO"));
  EXPECT_EQ(VeiculoTipoOperacaoStr(toOutros), "0-OUTROS");
  EXPECT_EQ(ArmaTipoStr(taUsoRestrito), "1-USO RESTRITO");
  // The wording changes with the version: the same freight value is "DEST/REM" up to 3.10 and
  // "DESTINATARIO" in 4.00. mfSemFrete reads alike in both.
  EXPECT_EQ(ModalidadeFreteToDesStr(mfContaDestinatario, ve310), "1 - DEST/REM");
  EXPECT_EQ(ModalidadeFreteToDesStr(mfContaDestinatario, ve400), "1 - DESTINATARIO");
  EXPECT_EQ(ModalidadeFreteToDesStr(mfContaEmitente, ve200), "0 - EMITENTE");
  EXPECT_EQ(ModalidadeFreteToDesStr(mfSemFrete, ve300), "9 - SEM FRETE");
  EXPECT_EQ(ModalidadeFreteToDesStr(mfSemFrete, ve400), "9 - SEM FRETE");
  // 9 is the code of mfSemFrete and not its value, which is 5. Casting the code to the enumeration
  // gives an unnamed value and so an empty text.
  EXPECT_EQ(ModalidadeFreteToDesStr(TpcnModalidadeFrete(9), ve400), "");
}

// Every text and code of the tables, entry by entry, so that a swapped or mistyped entry shows.
TEST(ConversaoNFe, EveryEntryOfTheReceiptTextAndEventTables)
{
  // Pairs the forms by name, so this table does not depend on the order of the enumeration. The
  // literals hold accents and are decoded as UTF-8.
  const std::pair<TpcnFormaPagamento, const char*> formas[] = {
      {fpDinheiro, "Dinheiro"}, {fpCheque, "Cheque"}, {fpCartaoCredito, "Cartão de Crédito"},
      {fpCartaoDebito, "Cartão de Débito"}, {fpCreditoLoja, "Cartão da Loja (Private Label)"},
      {fpValeAlimentacao, "Vale Alimentação"}, {fpValeRefeicao, "Vale Refeição"},
      {fpValePresente, "Vale Presente"}, {fpValeCombustivel, "Vale Combustível"},
      {fpDuplicataMercantil, "Duplicata Mercantil"}, {fpBoletoBancario, "Boleto Bancário"},
      {fpDepositoBancario, "Deposito Bancário"}, {fpPagamentoInstantaneo, "PIX - Dinâmico"},
      {fpTransfBancario, "Transferência Bancária"}, {fpProgramaFidelidade, "Programa Fidelidade"},
      {fpSemPagamento, "Sem Pagamento"}, {fpRegimeEspecial, "Regime Especial NFF"}, {fpOutro, "Outro"},
      {fpPagamentoInstantaneoEstatico, "PIX - Estático"}, {fpCreditoEmLojaPorDevolucao, "Crédito em Loja"},
      {fpFalhaHardware, "Falha de hardware do sistema emissor"}, {fpPagamentoPosterior, "Pagamento Posterior"},
      {fpPagInstantaneoPIXAutomatico, "PIX - Automatico"}, {fpTEFBookTransfer, "TEF - Book Transfer"}};
  for (const auto& [forma, texto] : formas)
    EXPECT_EQ(FormaPagamentoToDescricao(forma), QString::fromUtf8(texto)) << texto;
  // A value outside a table gives the empty text.
  EXPECT_EQ(FormaPagamentoToDescricao(TpcnFormaPagamento(200)), QString());
  EXPECT_EQ(IndicadorProcessoToDescrStr(TpcnIndicadorProcesso(200)), QString());
  EXPECT_EQ(VeiculoCondicaoStr(TpcnCondicaoVeiculo(200)), QString());
  EXPECT_EQ(VeiculoTipoOperacaoStr(TpcnTipoOperacao(200)), QString());
  EXPECT_EQ(ArmaTipoStr(TpcnTipoArma(200)), QString());
  // Goes by position and needs one text for each value from 0 to bcOutros, 28 in all. The loop
  // takes its bound from the enumeration, so a brand added without its text here would make it
  // read past the end or compare with a neighbour's.
  const char* const bandeiras[] = {
      "Visa", "MasterCard", "AmericanExpress", "Sorocred", "Diners Club", "Elo", "Hipercard", "Aura", "Cabal",
      "Alelo", "BanesCard", "CalCard", "Credz", "Discover", "GoodCard", "GreenCard", "Hiper", "JcB", "Mais",
      "MaxVan", "Policard", "RedeCompras", "Sodexo", "ValeCard", "Verocheque", "VR", "Ticket", "Outros"};
  for (int i = 0; i <= int(bcOutros); ++i)
    EXPECT_EQ(BandeiraCartaoToDescStr(TpcnBandeiraCartao(i)), QString::fromUtf8(bandeiras[i])) << i;
  using Linhas = std::vector<std::pair<int, const char*>>;
  // The functions differ in what they take, a number or a text, so each is wrapped in one that
  // takes an int. For the two that take text, QString::number gives "1" and not "01", so the rows
  // 1 to 9 also test input without the zero.
  const struct {
    const char* tabela;
    std::function<QString(int)> texto;
    Linhas linhas;
  } porNumero[] = {
      {"VeiculoRestricaoStr", [](int n) { return VeiculoRestricaoStr(n); },
       Linhas{
        {0, "0-NÃO HÁ"}, {1, "1-ALIENAÇÃO FIDUCIÁRIA"}, {2, "2-RESERVA DE DOMICÍLIO"},
        {3, "3-RESERVA DE DOMÍNIO"}, {4, "4-PENHOR DE VEÍCULOS"}, {9, "9-OUTRAS"}}},
      {"VeiculoCorDENATRANStr", [](int n) { return VeiculoCorDENATRANStr(QString::number(n)); },
       Linhas{
        {1, "01-AMARELO"}, {2, "02-AZUL"}, {3, "03-BEGE"}, {4, "04-BRANCA"}, {5, "05-CINZA"}, {6, "06-DOURADA"},
        {7, "07-GRENÁ"}, {8, "08-LARANJA"}, {9, "09-MARROM"}, {10, "10-PRATA"}, {11, "11-PRETA"},
        {12, "12-ROSA"}, {13, "13-ROXA"}, {14, "14-VERDE"}, {15, "15-VERMELHA"}, {16, "16-FANTASIA"}}},
      {"VeiculoEspecieStr", [](int n) { return VeiculoEspecieStr(n); },
       Linhas{
        {1, "01-PASSAGEIRO"}, {2, "02-CARGA"}, {3, "03-MISTO"}, {4, "04-CORRIDA"}, {5, "05-TRAÇÃO"},
        {6, "06-ESPECIAL"}, {7, "07-COLEÇÃO"}}},
      {"VeiculoTipoStr", [](int n) { return VeiculoTipoStr(n); },
       Linhas{
        {1, "01-BICICLETA"}, {2, "02-CICLOMOTOR"}, {3, "03-MOTONETA"}, {4, "04-MOTOCICLETA"}, {5, "05-TRICICLO"},
        {6, "06-AUTOMÓVEL"}, {7, "07-MICROONIBUS"}, {8, "08-ONIBUS"}, {9, "09-BONDE"}, {10, "10-REBOQUE"},
        {11, "11-SEMI-REBOQUE"}, {12, "12-CHARRETE"}, {13, "13-CAMIONETA"}, {14, "14-CAMINHÃO"},
        {15, "15-CARROÇA"}, {16, "16-CARRO DE MÃO"}, {17, "17-CAMINHÃO TRATOR"}, {18, "18-TRATOR DE RODAS"},
        {19, "19-TRATOR DE ESTEIRAS"}, {20, "20-TRATOR MISTO"}, {21, "21-QUADRICICLO"},
        {22, "22-CHASSI/PLATAFORMA"}, {23, "23-CAMINHONETE"}, {24, "24-SIDE-CAR"}, {25, "25-UTILITÁRIO"},
        {26, "26-MOTOR-CASA"}}},
      {"VeiculoCombustivelStr", [](int n) { return VeiculoCombustivelStr(QString::number(n)); },
       Linhas{
        {1, "01-ÁLCOOL"}, {2, "02-GASOLINA"}, {3, "03-DIESEL"}, {4, "04-GASOGÊNIO"}, {5, "05-GÁS METANO"},
        {6, "06-ELETRICO/F INTERNA"}, {7, "07-ELETRICO/F EXTERNA"}, {8, "08-GASOLINA/GNC"}, {9, "09-ÁLCOOL/GNC"},
        {10, "10-DIESEL / GNC"}, {11, "11-VIDE CAMPO OBSERVAÇÃO"}, {12, "12-ÁLCOOL/GNV"},
        {13, "13-GASOLINA/GNV"}, {14, "14-DIESEL/GNV"}, {15, "15-GÁS NATURAL VEICULAR"},
        {16, "16-ÁLCOOL/GASOLINA"}, {17, "17-GASOLINA/ÁLCOOL/GNV"}, {18, "18-GASOLINA/ELÉTRICO"},
        {19, "19-GASOLINA/ÁLCOOL/ELÉTRICO"}, {20, "20-GÁS/NATURAL/LIQUEFEITO"}, {21, "21-DIESEL/ELÉTRICO"},
        {22, "22-HÍBRIDO"}, {23, "23-HÍBRIDO PLUG-IN"}, {24, "24-ELÉTRICO"}, {25, "25-CÉLULA COMBUSTÍVEL"},
        {26, "26-HÍBRIDO/GÁS NATURAL VEICULAR"}, {27, "27-ETANOL/ELÉTRICO"}}},
  };
  for (const auto& t : porNumero)
    for (const auto& [n, texto] : t.linhas)
      EXPECT_EQ(t.texto(n), QString::fromUtf8(texto)) << t.tabela << " " << n;
  // The small tables whole.
  const std::pair<QString, const char*> pequenas[] = {
      {IndicadorProcessoToDescrStr(ipSEFAZ), "SEFAZ"},
      {IndicadorProcessoToDescrStr(ipJusticaFederal), "JUSTIÇA FEDERAL"},
      {IndicadorProcessoToDescrStr(ipJusticaEstadual), "JUSTIÇA ESTADUAL"},
      {IndicadorProcessoToDescrStr(ipSecexRFB), "SECEX / RFB"},
      {IndicadorProcessoToDescrStr(ipCONFAZ), "CONFAZ"},
      {IndicadorProcessoToDescrStr(ipOutros), "OUTROS"},
      {VeiculoCondicaoStr(cvAcabado), "1-ACABADO"},
      {VeiculoCondicaoStr(cvInacabado), "2-INACABADO"},
      {VeiculoCondicaoStr(cvSemiAcabado), "3-SEMI-ACABADO"},
      {VeiculoTipoOperacaoStr(toVendaConcessionaria), "1-VENDA CONCESSIONÁRIA"},
      {VeiculoTipoOperacaoStr(toFaturamentoDireto), "2-FAT. DIRETO CONS. FINAL"},
      {VeiculoTipoOperacaoStr(toVendaDireta), "3-VENDA DIRETA"},
      {VeiculoTipoOperacaoStr(toOutros), "0-OUTROS"},
      {ArmaTipoStr(taUsoPermitido), "0-USO PERMITIDO"},
      {ArmaTipoStr(taUsoRestrito), "1-USO RESTRITO"},
  };
  // The functions ran while the table was being built, so just the finished texts are compared
  // here.
  for (const auto& [texto, esperado] : pequenas)
    EXPECT_EQ(texto, QString::fromUtf8(esperado));
  // Two texts for each value, one for the versions before 4.00 and one for 4.00. They differ for
  // mfContaEmitente and mfContaDestinatario and are the same for the other four.
  const struct {
    TpcnModalidadeFrete modalidade;
    const char *antigo, *v400;
  } fretes[] = {
      {mfContaEmitente, "0 - EMITENTE", "0 - REMETENTE"},     {mfContaDestinatario, "1 - DEST/REM", "1 - DESTINATARIO"},
      {mfContaTerceiros, "2 - TERCEIROS", "2 - TERCEIROS"},   {mfProprioRemetente, "3 - PROP/REMT", "3 - PROP/REMT"},
      {mfProprioDestinatario, "4 - PROP/DEST", "4 - PROP/DEST"}, {mfSemFrete, "9 - SEM FRETE", "9 - SEM FRETE"},
  };
  for (const auto& f : fretes) {
    for (TpcnVersaoDF v : {ve200, ve300, ve310})
      EXPECT_EQ(ModalidadeFreteToDesStr(f.modalidade, v), QString::fromLatin1(f.antigo)) << f.antigo << " " << int(v);
    EXPECT_EQ(ModalidadeFreteToDesStr(f.modalidade, ve400), QString::fromLatin1(f.v400)) << f.v400;
  }
  // An unknown version gives the empty text even for a valid freight value; it does not fall back
  // to either wording.
  EXPECT_EQ(ModalidadeFreteToDesStr(mfContaEmitente, TpcnVersaoDF(200)), QString());
  // The stems are an "e" followed by the six digits of the event code: schcancNFe has "e110111",
  // and "110111" is read as teCancelamento in the table below.
  const std::pair<TSchemaNFe, const char*> esquemas[] = {
      {schCancGenerico, "e110001"}, {schCancInsucessoEntregaNFe, "e110193"}, {schEnvCCe, "e110110"},
      {schConcFinanceira, "e110750"}, {schcancNFe, "e110111"}, {schCancConcFinanceira, "e110751"},
      {schCancSubst, "e110112"}, {schPagIntegLibCredPresAdq, "e112110"}, {schEnvEPEC, "e110140"},
      {schImporALCZFM, "e112120"}, {schPedProrrog1, "e111500"},
      {schPerecPerdaRouboFurtoTranspContratFornec, "e112130"}, {schPedProrrog2, "e111501"},
      {schFornecNaoRealizPagAntec, "e112140"}, {schCanPedProrrog1, "e111502"},
      {schSolicApropCredPres, "e211110"}, {schCanPedProrrog2, "e111503"}, {schDestItemConsPessoal, "e211120"},
      {schManifDestConfirmacao, "e210200"}, {schPerecPerdaRouboFurtoTranspContratAqu, "e211124"},
      {schManifDestCiencia, "e210210"}, {schAceiteDebitoApuracaoNotaCredito, "e211128"},
      {schManifDestDesconhecimento, "e210220"}, {schImobilizacaoItem, "e211130"},
      {schManifDestOperNaoRealizada, "e210240"}, {schSolicApropCredCombustivel, "e211140"},
      {schCompEntrega, "e110130"}, {schSolicApropCredBensServicos, "e211150"}, {schCancCompEntrega, "e110131"},
      {schManifPedTransfCredIBSSucessao, "e212110"}, {schAtorInteressadoNFe, "e110150"},
      {schManifPedTransfCredCBSSucessao, "e212120"}, {schInsucessoEntregaNFe, "e110192"},
      {schAtualizacaoDataPrevisaoEntrega, "e112150"}};
  for (const auto& [esquema, radical] : esquemas)
    EXPECT_EQ(SchemaEventoToStr(esquema), QString::fromLatin1(radical)) << radical;
  // Pairs by name with no order needed. It has 51 rows: the code "-99999" of teNaoMapeado and 50
  // event types, the number the next test counts.
  const std::pair<const char*, TKitTipoEvento> eventos[] = {
      {"-99999", teNaoMapeado}, {"610130", teComprEntregaCTe}, {"110110", teCCe},
      {"610131", teCancComprEntregaCTe}, {"110111", teCancelamento}, {"610601", teCTeCancelado},
      {"110112", teCancSubst}, {"110192", teInsucessoEntregaNFe}, {"110140", teEPECNFe},
      {"110193", teCancInsucessoEntregaNFe}, {"111500", tePedProrrog1}, {"610514", teRegPasNfeProMDFeCte},
      {"111501", tePedProrrog2}, {"610500", teRegistroPassagemNFe}, {"111502", teCanPedProrrog1},
      {"110750", teConcFinanceira}, {"111503", teCanPedProrrog2}, {"110751", teCancConcFinanceira},
      {"210200", teManifDestConfirmacao}, {"510630", teRegistroPassagemMDFe}, {"210210", teManifDestCiencia},
      {"110001", teCancGenerico}, {"210220", teManifDestDesconhecimento}, {"112110", tePagIntegLibCredPresAdq},
      {"210240", teManifDestOperNaoRealizada}, {"112120", teImporALCZFM}, {"610600", teRegistroCTe},
      {"112130", tePerecPerdaRouboFurtoTranspContratFornec}, {"610614", teMDFeAutorizadoComCTe},
      {"112140", teFornecNaoRealizPagAntec}, {"790700", teAverbacaoExportacao},
      {"211110", teSolicApropCredPres}, {"990900", teVistoriaSuframa}, {"211120", teDestItemConsPessoal},
      {"990910", teConfInternalizacao}, {"211124", tePerecPerdaRouboFurtoTranspContratAqu},
      {"110180", teComprEntrega}, {"211128", teAceiteDebitoApuracaoNotaCredito},
      {"610554", teRegPasAutMDFeComCte}, {"211130", teImobilizacaoItem}, {"610510", teRegPasNfeProMDFe},
      {"211140", teSolicApropCredCombustivel}, {"610615", teCancelamentoMDFeAutComCTe},
      {"211150", teSolicApropCredBensServicos}, {"610610", teMDFeAutorizado},
      {"212110", teManifPedTransfCredIBSSucessao}, {"110130", teComprEntregaNFe},
      {"212120", teManifPedTransfCredCBSSucessao}, {"110131", teCancComprEntregaNFe},
      {"112150", teAtualizacaoDataPrevisaoEntrega}, {"110150", teAtorInteressadoNFe}};
  for (const auto& [codigo, tipo] : eventos) {
    bool ok = false;
    // For "-99999" the expected value is the fallback as well, so the flag check after this line
    // is what proves the code was found.
    EXPECT_EQ(StrToTpEventoNFe(ok, QString::fromLatin1(codigo)), tipo) << codigo;
    EXPECT_TRUE(ok) << codigo;
  }
}

TEST(ConversaoNFe, EventCodesAndEventSchemas)
{
  bool ok = false;
  EXPECT_EQ(StrToTpEventoNFe(ok, "110111"), teCancelamento);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoNFe(ok, "110112"), teCancSubst);
  // teNaoMapeado has a code of its own, which reads with ok true. "110113" gives the same value
  // with ok false, so the value alone doesn't say whether the text was known.
  EXPECT_EQ(StrToTpEventoNFe(ok, "-99999"), teNaoMapeado);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoNFe(ok, "110113"), teNaoMapeado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpEventoNFe(ok, "110111 "), teNaoMapeado);
  EXPECT_FALSE(ok);
  EXPECT_EQ(StrToTpEventoNFe(ok, "110300"), teNaoMapeado); // teVinculoPgto is never read
  EXPECT_FALSE(ok);
  // Every event type the table reads gives back the code the event table writes for it.
  int read = 0;
  // Writes each type from 1 to the last and reads the result back. A type whose code the reader
  // doesn't know comes back as teNaoMapeado with the flag false and is not counted.
  for (int i = 1; i <= int(teCancVinculoPgto); ++i) {
    const TKitTipoEvento t = TKitTipoEvento(i);
    bool found = false;
    if (StrToTpEventoNFe(found, TpEventoToStr(t)) == t && found) ++read;
  }
  // Matches the 50 types in the table of the test before. Teaching the reader a new event means a
  // new row there and a higher number here.
  EXPECT_EQ(read, 50);
  // schenvEvento, the schema of the event layouts, has no event code of its own and so gives the
  // empty text.
  EXPECT_EQ(SchemaEventoToStr(schenvEvento), "");
  EXPECT_EQ(SchemaEventoToStr(schEnvCCe), "e110110");
  EXPECT_EQ(SchemaEventoToStr(schcancNFe), "e110111");
  EXPECT_EQ(SchemaEventoToStr(schEnvEPEC), "e110140");
  EXPECT_EQ(SchemaEventoToStr(schAtualizacaoDataPrevisaoEntrega), "e112150");
  int stems = 0;
  // Adds one for each schema with a stem, over the 50 schema values 0 to 49.
  for (int i = 0; i < 50; ++i)
    stems += !SchemaEventoToStr(TSchemaNFe(i)).isEmpty();
  // The table of the test before lists 34 stems by name. The same count here shows that the other
  // 16 schemas give the empty text, which that table can't show.
  EXPECT_EQ(stems, 34);
}

} // namespace test_ConversaoNFe
