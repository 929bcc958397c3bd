/*
 * Checks the conversions between enumerations and the short text codes used in Brazilian fiscal
 * documents, in both directions and including the error messages. Plain enumerations go through
 * one shared helper that treats a value's position as its index in a list of codes, and a second
 * test ties those positions to the enumerator names, so the two only prove the mapping together.
 * ICMS codes, event types, schema names and state codes have their own tests because their rules
 * differ. The event reader registries are process-wide lists, so what one test adds stays there
 * for later code in the same run.
 */
#include "TestWriter.h"

#include "fiscal/nfe/model/KitDFe.Conversao.h"
#include "platform/xml/KitExceptions.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace test_Conversao {

using namespace kit;

namespace {

// Every value to its code and back through the exact reading; the strict form raises the type's message.
template <class E>
void RoundTrip(int count, QString (*toStr)(E), bool (*tryFrom)(const QString&, E&), E (*from)(const QString&),
               const char* typeName, const QStringList& codes)
{
  // The lists are indexed by position below, so a size mismatch has to stop here. ASSERT returns
  // from this helper only; the calling test goes on with its next type.
  ASSERT_EQ(codes.size(), count) << typeName;
  for (int i = 0; i < count; ++i) {
    // The cast assumes the enumeration runs from 0 to count - 1 without gaps. For TindIEDest, i =
    // 2 is the third value and must give the third code, "9", not "2".
    const E v = E(i);
    // Types without a writer in the tested API pass nullptr, as TModal does, and are then checked
    // for reading only.
    if (toStr) {
      EXPECT_EQ(toStr(v), codes[i]) << typeName << " " << i;
    }
    // Some types have just the strict reader, such as TtpNFDebito; for them both this block and
    // the failed-read check at the end are skipped.
    if (tryFrom) {
      E back{};
      EXPECT_TRUE(tryFrom(codes[i], back)) << typeName << " " << i;
      EXPECT_EQ(int(back), i) << typeName << " " << i;
    }
    // The strict reader is required for each type and must agree with the exact one. For a valid
    // code it returns normally; an exception here would leave the helper and fail the whole test.
    EXPECT_EQ(int(from(codes[i])), i) << typeName << " " << i;
  }
  // "zz" is not in any of the code lists passed in, so the strict reader has to throw. Reaching
  // the line after the call means it accepted the text, which is recorded as a failure without
  // stopping the helper.
  try {
    from("zz");
    ADD_FAILURE() << typeName;
  } catch (const EKitException& e) {
    // The message carries the type name, so the typeName argument is part of the expected result
    // and not just a label: it has to match the spelling in the message letter for letter, as in
    // "TtpIntegra".
    EXPECT_EQ(e.Message(), QStringLiteral("Valor string inválido para %1: zz").arg(typeName));
  }
  if (tryFrom) {
    // Starts from the last value rather than the first, so that a reader which resets its output
    // to zero on failure would be noticed. With count = 9 the variable holds 8 before the call and
    // must still hold 8 after it.
    E back = E(count - 1);
    // The leading blank turns a valid code into an invalid one. For TOrigemMercadoria the last
    // code is empty, so the text tried is a single blank, which must not be taken for the empty
    // code.
    EXPECT_FALSE(tryFrom(" " + codes.last(), back)) << typeName; // nothing is trimmed
    EXPECT_EQ(int(back), count - 1) << typeName << ": a failed read leaves the value as it was";
  }
}

// Decodes as UTF-8 and keeps the order given, since the position in the list is what links a code
// to its value.
QStringList Seq(std::initializer_list<const char*> l)
{
  QStringList r;
  for (const char* s : l)
    r << QString::fromUtf8(s);
  return r;
}

} // namespace

// Each call passes the number of values, the writer, the exact reader, the strict reader, the type
// name and the codes in declared order. A new enumerator needs its code inserted at the same
// position and the count raised; placed in the middle, it shifts the index of the values after it.
// TCSTIcms is left out because several of its values share a code, so writing and reading back
// would not return the same value.
TEST(KitDFeConversao, EveryValueToItsCodeAndBack)
{
  RoundTrip<TKitTipoImpressao>(7, TipoImpressaoToStr, TryStrToTipoImpressao, StrToTipoImpressao,
                               "TKitTipoImpressao", Seq({"0", "1", "2", "3", "4", "5", "6"}));
  RoundTrip<TKitTipoEmissao>(9, TipoEmissaoToStr, TryStrToTipoEmissao, StrToTipoEmissao, "TKitTipoEmissao",
                             Seq({"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  RoundTrip<TKitTipoAmbiente>(2, TipoAmbienteToStr, TryStrToTipoAmbiente, StrToTipoAmbiente,
                              "TKitTipoAmbiente", Seq({"1", "2"}));
  RoundTrip<TKitProcessoEmissao>(5, ProcessoEmissaoToStr, TryStrToProcessoEmissao, StrToProcessoEmissao,
                                 "TKitProcessoEmissao", Seq({"0", "1", "2", "3", "4"}));
  RoundTrip<TModal>(6, nullptr, TryStrToModal, StrToModal, "TModal",
                    Seq({"01", "02", "03", "04", "05", "06"}));
  // Position and code differ here: value 0 is the empty code, value 1 is "1" and value 2 is "0".
  // Converting the code to a number and casting it would swap meanings.
  RoundTrip<TIndicadorEx>(3, IndicadorExToStr, TryStrToIndicadorEx, StrToIndicadorEx, "TIndicadorEx",
                          Seq({"", "1", "0"}));
  RoundTrip<TSituacaoDFe>(4, nullptr, TryStrToSituacaoDFe, StrToSituacaoDFe, "TSituacaoDFe",
                          Seq({"1", "2", "3", "4"}));
  RoundTrip<TTipoNFe>(2, TipoNFeToStr, TryStrToTipoNFe, StrToTipoNFe, "TTipoNFe", Seq({"0", "1"}));
  // The empty code is the last entry, index 10, while most other types with an empty code have it
  // first. A zero-initialised variable of this type therefore means "0" and not "no value".
  RoundTrip<TOrigemMercadoria>(11, OrigemMercadoriaToStr, TryStrToOrigemMercadoria, StrToOrigemMercadoria,
                               "TOrigemMercadoria",
                               Seq({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""}));
  RoundTrip<TCSOSNIcms>(11, CSOSNIcmsToStr, TryStrToCSOSNIcms, StrToCSOSNIcms, "TCSOSNIcms",
                        Seq({"", "101", "102", "103", "201", "202", "203", "300", "400", "500", "900"}));
  // Shared by PIS and COFINS, whose code lists are the same. The numbers have gaps, so the index
  // is not the code: "09" is index 8, "49" is index 9 and "60" is index 17.
  const QStringList pis = Seq({"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                               "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                               "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"});
  RoundTrip<TCSTPis>(33, CSTPisToStr, TryStrToCSTPis, StrToCSTPis, "TCSTPis", pis);
  RoundTrip<TCSTCofins>(33, CSTCofinsToStr, TryStrToCSTCofins, StrToCSTCofins, "TCSTCofins", pis);
  RoundTrip<TtpIntegra>(3, TpIntegraToStr, TryStrToTpIntegra, StrToTpIntegra, "TtpIntegra",
                        Seq({"", "1", "2"}));
  RoundTrip<TindIEDest>(3, IndIEDestToStr, TryStrToIndIEDest, StrToIndIEDest, "TindIEDest",
                        Seq({"1", "2", "9"}));
  // Code "0" belongs to the last value, index 6, after "1" to "6" at indexes 0 to 5.
  RoundTrip<TRegTribISSQN>(7, RegTribISSQNToStr, TryStrToRegTribISSQN, StrToRegTribISSQN, "TRegTribISSQN",
                           Seq({"1", "2", "3", "4", "5", "6", "0"}));
  RoundTrip<TindIncentivo>(2, IndIncentivoToStr, TryStrToIndIncentivo, StrToIndIncentivo, "TindIncentivo",
                           Seq({"1", "2"}));
  // No exact reader is passed, so only the writer and the strict reader are covered, including the
  // exception for an unknown code.
  RoundTrip<TtpNFDebito>(9, TpNFDebitoToStr, nullptr, StrToTpNFDebito, "TtpNFDebito",
                         Seq({"", "01", "02", "03", "04", "05", "06", "07", "08"}));
  RoundTrip<TtpEnteGov>(7, TpEnteGovToStr, TryStrToTpEnteGov, StrToTpEnteGov, "TtpEnteGov",
                        Seq({"", "1", "2", "3", "4", "5", "6"}));
  RoundTrip<TtpOperGov>(5, TpOperGovToStr, TryStrToTpOperGov, StrToTpOperGov, "TtpOperGov",
                        Seq({"", "1", "2", "3", "4"}));
  RoundTrip<TCSTIBSCBS>(19, CSTIBSCBSToStr, TryStrToCSTIBSCBS, StrToCSTIBSCBS, "TCSTIBSCBS",
                        Seq({"", "000", "010", "011", "200", "220", "221", "222", "400", "410", "510", "515",
                             "550", "620", "800", "810", "811", "820", "830"}));
  RoundTrip<TcCredPres>(
      14, CCredPresToStr, TryStrToCCredPres, StrToCCredPres, "TcCredPres",
      Seq({"", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13"}));
  RoundTrip<TIndAceitacao>(2, IndAceitacaoToStr, TryStrToIndAceitacao, StrToIndAceitacao, "TIndAceitacao",
                           Seq({"0", "1"}));
  RoundTrip<TTpCredPresIBSZFM>(6, TpCredPresIBSZFMToStr, nullptr, StrToTpCredPresIBSZFM, "TTpCredPresIBSZFM",
                               Seq({"", "0", "1", "2", "3", "4"}));
  RoundTrip<TtpALCZFMCBS>(2, TpALCZFMCBSToStr, TryStrToTpALCZFMCBS, StrToTpALCZFMCBS, "TtpALCZFMCBS",
                          Seq({"1", "2"}));
}

// Each enumeration's values by name, in their declared order (the code tables above go by the order).
TEST(KitDFeConversao, ValuesByNameInTheirOrder)
{
  // The round trips cast from integers and would still pass if two enumerator names traded places.
  // Listing the names and comparing each with its index closes that gap: csosn500 must be 9, the
  // position of "500" in its code list.
  const struct {
    const char* tipo;
    std::vector<int> valores;
  } casos[] = {
      {"TKitTipoImpressao",
       {tiSemGeracao, tiRetrato, tiPaisagem, tiSimplificado, tiNFCe, tiMsgEletronica, tiSimplificadoTipo2}},
      {"TKitTipoEmissao",
       {teNormal, teContingencia, teSCAN, teDPEC, teFSDA, teSVCAN, teSVCRS, teSVCSP, teOffLine}},
      {"TKitTipoAmbiente", {taProducao, taHomologacao}},
      {"TKitProcessoEmissao",
       {peAplicativoContribuinte, peAvulsaFisco, peAvulsaContribuinte, peContribuinteAplicativoFisco,
        peProvedorAssinaturaAutorizacao}},
      {"TModal", {mdRodoviario, mdAereo, mdAquaviario, mdFerroviario, mdDutoviario, mdMultimodal}},
      {"TIndicadorEx", {tieNenhum, tieSim, tieNao}},
      {"TSituacaoDFe", {snAutorizado, snDenegado, snCancelado, snEncerrado}},
      {"TTipoNFe", {tnEntrada, tnSaida}},
      {"TOrigemMercadoria",
       {oeNacional, oeEstrangeiraImportacaoDireta, oeEstrangeiraAdquiridaBrasil,
        oeNacionalConteudoImportacaoSuperior40, oeNacionalProcessosBasicos,
        oeNacionalConteudoImportacaoInferiorIgual40, oeEstrangeiraImportacaoDiretaSemSimilar,
        oeEstrangeiraAdquiridaBrasilSemSimilar, oeNacionalConteudoImportacaoSuperior70, oeReservadoParaUsoFuturo,
        oeVazio}},
      {"TCSOSNIcms",
       {csosnVazio, csosn101, csosn102, csosn103, csosn201, csosn202, csosn203, csosn300, csosn400, csosn500,
        csosn900}},
      {"TtpIntegra", {tiNaoInformado, tiPagIntegrado, tiPagNaoIntegrado}},
      {"TindIEDest", {inContribuinte, inIsento, inNaoContribuinte}},
      {"TRegTribISSQN",
       {RTISSMicroempresaMunicipal, RTISSEstimativa, RTISSSociedadeProfissionais, RTISSCooperativa, RTISSMEI,
        RTISSMEEPP, RTISSNenhum}},
      {"TindIncentivo", {iiSim, iiNao}},
      {"TtpNFDebito",
       {tdNenhum, tdTransferenciaCreditoCooperativa, tdAnulacao, tdDebitosNaoProcessadas, tdMultaJuros,
        tdTransferenciaCreditoSucessao, tdPagamentoAntecipado, tdPerdaEmEstoque, tdDesenquadramentodoSN}},
      {"TtpEnteGov",
       {tcgNenhum, tcgUniao, tcgEstados, tcgDistritoFederal, tcgMunicipios, tcgConsorcioPublico, tcgComiteGestorIBS}},
      {"TtpOperGov",
       {togNenhum, togFornecimento, togRecebimentoPag, togFornecimentoPagRealizado, togRecebimentoPagFornecPosterior}},
      {"TIndAceitacao", {iaNaoAceite, iaAceite}},
      {"TTpCredPresIBSZFM",
       {tcpNenhum, tcpSemCredito, tcpBensConsumoFinal, tcpBensCapital, tcpBensIntermediarios,
        tcpBensInformaticaOutros}},
      {"TtpALCZFMCBS", {tpALCZFMCBSnOpInd, tpALCZFMCBSOpInd}},
      {"TCSTIcms",
       {cstVazio, cst00, cst10, cst20, cst30, cst40, cst41, cst45, cst50, cst51, cst60, cst70, cst80, cst81, cst90,
        cstICMSOutraUF, cstICMSSN, cstPart10, cstPart90, cstRep41, cstRep60, cst02, cst15, cst53, cst61, cst01,
        cst12, cst13, cst14, cst21, cst72, cst73, cst74, cstPart20}},
      {"TCSTIBSCBS",
       {cstNenhum, cst000, cst010, cst011, cst200, cst220, cst221, cst222, cst400, cst410, cst510, cst515, cst550,
        cst620, cst800, cst810, cst811, cst820, cst830}},
      {"TcCredPres",
       {cpNenhum, cp01, cp02, cp03, cp04, cp05, cp06, cp07, cp08, cp09, cp10, cp11, cp12, cp13}},
      {"TKitTagAssinatura", {taSempre, taNunca, taSomenteSeAssinada, taSomenteParaNaoAssinada}},
      {"TModelosDFe",
       {mdfBPe, mdfBPeTM, mdfBPeTA, mdfCTe, mdfCTeOS, mdfCTeSimp, mdfGTVe, mdfNF3e, mdfNFAg, mdfNFCom, mdfNFe,
        mdfNFCe, mdfNFGas}},
      {"TPosRecibo", {prCabecalho, prRodape, prEsquerda}},
      {"TPosReciboLayout", {prlPadrao, prlBarra}},
      {"TKitTipoCampo",
       {tcStr, tcInt, tcInt64, tcDat, tcDatHor, tcEsp, tcDe1, tcDe2, tcDe3, tcDe4, tcDe5, tcDe6, tcDe7, tcDe8, tcDe10,
        tcHor, tcDatCFe, tcHorCFe, tcDatVcto, tcDatHorCFe, tcBool, tcStrOrig, tcNumStr, tcDatUSA, tcBoolStr, tcDatBol}},
  };
  // The type name is printed with a mismatch, and the two compared numbers show which value is out
  // of place and where it was expected.
  for (const auto& c : casos)
    for (int i = 0; i < int(c.valores.size()); ++i)
      EXPECT_EQ(c.valores[size_t(i)], i) << c.tipo;
  // PIS and COFINS have 33 values each, so only the places around the gaps in the numbering are
  // pinned. The codes "01" to "09" fill 0 to 8, which puts 49 at 9; "50" to "56" fill 10 to 16,
  // which puts 60 at 17; "60" to "67" end at 24, which puts 70 at 25.
  EXPECT_EQ(int(pis01), 0);
  EXPECT_EQ(int(pis49), 9);
  EXPECT_EQ(int(pis60), 17);
  EXPECT_EQ(int(pis70), 25);
  EXPECT_EQ(int(pis99), 32);
  EXPECT_EQ(int(cof49), 9);
  EXPECT_EQ(int(cof99), 32);
}

// ICMS is the one type here whose written and read texts differ. Several values are written with
// the same two digits, so the reader takes longer texts to tell them apart: cstPart10 is written
// "10" but read from "10part". Feeding a written code back can thus give another value, for "10"
// the plain cst10.
TEST(KitDFeConversao, IcmsWritesXmlCodesAndReadsReadingCodes)
{
  // Written codes by position, repeats included: index 14 (cst90), index 15 (cstICMSOutraUF) and
  // index 18 (cstPart90) all hold "90".
  const QStringList xml = Seq({"",   "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70",
                               "80", "81", "90", "90", "SN", "10", "90", "41", "60", "02", "15", "53",
                               "61", "01", "12", "13", "14", "21", "72", "73", "74", "20"});
  // Reading texts in the same order, without repeats, so that each value can be reached. Index 15
  // is read from "91" although it is written as "90".
  const QStringList leitura =
      Seq({"",   "00", "10", "20", "30", "40",     "41",     "45",    "50",    "51",    "60", "70",
           "80", "81", "90", "91", "SN", "10part", "90part", "41rep", "60rep", "02",    "15", "53",
           "61", "01", "12", "13", "14", "21",     "72",     "73",    "74",    "20part"});
  // The last enumerator is the loop bound, so both lists need exactly one entry for each value up
  // to cstPart20, which is index 33. A value added after it needs the bound moved as well.
  for (int i = 0; i <= int(cstPart20); ++i) {
    EXPECT_EQ(CSTIcmsToStr(TCSTIcms(i)), xml[i]) << i;
    EXPECT_EQ(StrToCSTIcms(leitura[i]), TCSTIcms(i)) << i;
  }
  // Where a code is shared in writing, the bare digits must read as the plain value; the others
  // need their own text.
  EXPECT_EQ(StrToCSTIcms("10"), cst10);
  EXPECT_EQ(StrToCSTIcms("90"), cst90);
  EXPECT_EQ(StrToCSTIcms("91"), cstICMSOutraUF);
  EXPECT_EQ(StrToCSTIcms("10part"), cstPart10);
  // The values that share an XML code, by name.
  EXPECT_EQ(CSTIcmsToStr(cstICMSOutraUF), "90");
  EXPECT_EQ(CSTIcmsToStr(cstPart90), "90");
  EXPECT_EQ(CSTIcmsToStr(cstRep41), "41");
  EXPECT_EQ(CSTIcmsToStr(cstICMSSN), "SN");
  EXPECT_EQ(RegTribISSQNToStr(RTISSNenhum), "0");
  // Reading is case-sensitive: "10part" and "SN" are valid, but the same texts in the other case
  // must raise the error, with the text quoted as it was given.
  for (const char* s : {"10PART", "sn"}) {
    try {
      StrToCSTIcms(s);
      ADD_FAILURE() << s;
    } catch (const EKitException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Valor string inválido para TCSTIcms: %1").arg(QLatin1String(s)));
    }
  }
  // An empty text is a failed read for a type without an empty code, but a valid one for
  // TOrigemMercadoria, where it gives oeVazio. Callers cannot treat empty input the same way for
  // all types.
  TKitTipoAmbiente amb;
  EXPECT_FALSE(TryStrToTipoAmbiente("", amb));
  EXPECT_FALSE(TryStrToTipoAmbiente(" 1", amb)); // nothing is trimmed
  EXPECT_FALSE(TryStrToTipoAmbiente("1 ", amb));
  TOrigemMercadoria orig;
  EXPECT_TRUE(TryStrToOrigemMercadoria("", orig));
  EXPECT_EQ(orig, oeVazio);
  try {
    StrToTipoAmbiente("3");
    FAIL();
  } catch (const EKitException& e) {
    EXPECT_EQ(e.Message(), "Valor string inválido para TKitTipoAmbiente: 3");
  }
}

// An event type has three texts: a code, a short name and a description name. The code is not
// unique, and the description is empty for some types, so neither can stand as a key for the type.
// The single checks at the top cover values whose texts don't follow from the enumerator's
// spelling, such as teCancSubst giving "CancelamentoPorSubstituicao".
TEST(KitDFeConversao, EventTypesCodesAndNames)
{
  EXPECT_EQ(TpEventoToStr(teNaoMapeado), "-99999");
  EXPECT_EQ(TpEventoToStr(teCancSubst), "110112");
  EXPECT_EQ(TpEventoToStr(teEncerramento), "110112");
  EXPECT_EQ(TpEventoToStr(teCancVinculoPgto), "110301");
  EXPECT_EQ(TpEventoToStr(teAtualizacaoDataPrevisaoEntrega), "112150");
  EXPECT_EQ(TpEventoToNome(teCancSubst), "CancelamentoPorSubstituicao");
  EXPECT_EQ(TpEventoToNome(teCancelamento), "Cancelamento");
  EXPECT_EQ(TpEventoToNome(teautorizadoRedespIntermed), "AutorizadoRedespIntermed");
  EXPECT_EQ(TpEventoToNome(teautorizadoServMultimodal), "AutorizadoServMultimodal");
  EXPECT_EQ(TpEventoToNome(teVinculoPgto), "VinculoPagamento");
  EXPECT_EQ(TpEventoToNome(tePerecPerdaRouboFurtoTranspContratAqu), "PerecPerdaRouboFurtoTranspContratAqu");
  // Every code is six digits, and exactly seven codes are shared by two values.
  QMap<QString, int> uses;
  // Starts at 1 because value 0 is teNaoMapeado, whose "-99999" marks an unmapped type and is no
  // event code.
  for (int i = 1; i <= int(teCancVinculoPgto); ++i) {
    const QString c = TpEventoToStr(TKitTipoEvento(i));
    EXPECT_EQ(c.size(), 6) << i;
    ++uses[c];
  }
  // Counts codes used exactly twice. The seven are 110112, 110115, 110116, 110117, 240140, 240150
  // and 240170; 110112, for one, is both teEncerramento and teCancSubst. Because of them a code
  // can only be turned back into a type when the document kind is known, which is what the
  // registries are for.
  int doubled = 0;
  for (int n : uses)
    doubled += n == 2;
  EXPECT_EQ(doubled, 7);
  EXPECT_EQ(TpEventoToDescStr(teCancSubst), "CancelamentoPorSubstituicao");
  EXPECT_EQ(TpEventoToDescStr(teComprEntrega), "");
  // Starts at 0, unlike the code loop, because teNaoMapeado does have a description name. The
  // total is checked first, then the identity of the unnamed types, so a failure shows whether the
  // number or the choice changed.
  int unnamed = 0;
  for (int i = 0; i <= int(teCancVinculoPgto); ++i)
    unnamed += TpEventoToDescStr(TKitTipoEvento(i)).isEmpty();
  EXPECT_EQ(unnamed, 11);
  // These eleven have no name; every other type is named by its short name.
  const QList<TKitTipoEvento> semNome = {teComprEntrega,           teCancComprEntrega,        teInclusaoDFe,
                                         teAutorizadoSubstituicao, teAutorizadoAjuste,        teLiberacaoPrazoCancelado,
                                         tePagamentoOperacao,      teConfirmaServMDFe,        teAlteracaoPagtoServMDFe,
                                         teInsucessoEntregaNFe,    teCancInsucessoEntregaNFe};
  for (int i = 0; i <= int(teCancVinculoPgto); ++i) {
    const TKitTipoEvento t = TKitTipoEvento(i);
    EXPECT_EQ(TpEventoToDescStr(t), semNome.contains(t) ? QString() : TpEventoToNome(t)) << i;
  }
}

// Every event type in its order, with its code and short name.
TEST(KitDFeConversao, EveryEventTypesCodeAndName)
{
  // Rows must stay in declared order, since each row's position is compared with its enumerator's
  // value. An event type added to the enumeration needs a row at the same place.
  const struct {
    TKitTipoEvento tipo;
    const char* codigo;
    const char* nome;
  } tipos[] = {
      {teNaoMapeado, "-99999", "NaoMapeado"},
      {teCCe, "110110", "CCe"},
      {teCancelamento, "110111", "Cancelamento"},
      {teManifDestConfirmacao, "210200", "ManifDestConfirmacao"},
      {teManifDestCiencia, "210210", "ManifDestCiencia"},
      {teManifDestDesconhecimento, "210220", "ManifDestDesconhecimento"},
      {teManifDestOperNaoRealizada, "210240", "ManifDestOperNaoRealizada"},
      {teEncerramento, "110112", "Encerramento"},
      {teEPEC, "110113", "EPEC"},
      {teInclusaoCondutor, "110114", "InclusaoCondutor"},
      {teMultiModal, "110160", "MultiModal"},
      {teRegistroPassagem, "310620", "RegistroPassagem"},
      {teRegistroPassagemBRId, "510620", "RegistroPassagemBRId"},
      {teEPECNFe, "110140", "EPECNFe"},
      {teRegistroCTe, "610600", "RegistroCTe"},
      {teRegistroPassagemNFeCancelado, "610501", "RegistroPassagemNFeCancelado"},
      {teRegistroPassagemNFeRFID, "610550", "RegistroPassagemNFeRFID"},
      {teCTeCancelado, "610601", "CTeCancelado"},
      {teMDFeCancelado, "610611", "MDFeCancelado"},
      {teVistoriaSuframa, "990900", "VistoriaSuframa"},
      {tePedProrrog1, "111500", "PedProrrog1"},
      {tePedProrrog2, "111501", "PedProrrog2"},
      {teCanPedProrrog1, "111502", "CanPedProrrog1"},
      {teCanPedProrrog2, "111503", "CanPedProrrog2"},
      {teEventoFiscoPP1, "411500", "EventoFiscoPP1"},
      {teEventoFiscoPP2, "411501", "EventoFiscoPP2"},
      {teEventoFiscoCPP1, "411502", "EventoFiscoCPP1"},
      {teEventoFiscoCPP2, "411503", "EventoFiscoCPP2"},
      {teRegistroPassagemNFe, "610500", "RegistroPassagemNFe"},
      {teConfInternalizacao, "990910", "ConfInternalizacao"},
      {teCTeAutorizado, "000000", "CTeAutorizado"},
      {teMDFeAutorizado, "610610", "MDFeAutorizado"},
      {tePrestDesacordo, "610110", "PrestDesacordo"},
      {teGTV, "110170", "GTV"},
      {teMDFeAutorizado2, "310610", "MDFeAutorizado2"},
      {teNaoEmbarque, "110115", "NaoEmbarque"},
      {teMDFeCancelado2, "310611", "MDFeCancelado2"},
      {teMDFeAutorizadoComCTe, "610614", "MDFeAutorizadoComCTe"},
      {teRegPasNfeProMDFe, "610510", "RegPasNfeProMDFe"},
      {teRegPasNfeProMDFeCte, "610514", "RegPasNfeProMDFeCte"},
      {teRegPasAutMDFeComCte, "610554", "RegPasAutMDFeComCte"},
      {teCancelamentoMDFeAutComCTe, "610615", "CancelamentoMDFeAutComCTe"},
      {teAverbacaoExportacao, "790700", "AverbacaoExportacao"},
      {teAutCteComplementar, "240130", "AutCteComplementar"},
      {teCancCteComplementar, "240131", "CancCteComplementar"},
      {teCTeSubstituicao, "240140", "CTeSubstituicao"},
      {teCTeAnulacao, "240150", "CTeAnulacao"},
      {teLiberacaoEPEC, "240160", "LiberacaoEPEC"},
      {teLiberacaoPrazoCanc, "240170", "LiberacaoPrazoCanc"},
      {teAutorizadoRedespacho, "440130", "AutorizadoRedespacho"},
      {teautorizadoRedespIntermed, "440140", "AutorizadoRedespIntermed"},
      {teAutorizadoSubcontratacao, "440150", "AutorizadoSubcontratacao"},
      {teautorizadoServMultimodal, "440160", "AutorizadoServMultimodal"},
      {teCancSubst, "110112", "CancelamentoPorSubstituicao"},
      {teAlteracaoPoltrona, "110116", "AlteracaoPoltrona"},
      {teComprEntrega, "110180", "ComprEntrega"},
      {teCancComprEntrega, "110181", "CancComprEntrega"},
      {teInclusaoDFe, "110115", "InclusaoDFe"},
      {teAutorizadoSubstituicao, "240140", "AutorizadoSubstituicao"},
      {teAutorizadoAjuste, "240150", "AutorizadoAjuste"},
      {teLiberacaoPrazoCancelado, "240170", "LiberacaoPrazoCancelado"},
      {tePagamentoOperacao, "110116", "PagamentoOperacao"},
      {teExcessoBagagem, "110117", "ExcessoBagagem"},
      {teEncerramentoFisco, "310112", "EncerramentoFisco"},
      {teComprEntregaNFe, "110130", "ComprEntregaNFe"},
      {teCancComprEntregaNFe, "110131", "CancComprEntregaNFe"},
      {teAtorInteressadoNFe, "110150", "AtorInteressadoNFe"},
      {teComprEntregaCTe, "610130", "ComprEntregaCTe"},
      {teCancComprEntregaCTe, "610131", "CancComprEntregaCTe"},
      {teConfirmaServMDFe, "110117", "ConfirmaServMDFe"},
      {teAlteracaoPagtoServMDFe, "110118", "AlteracaoPagtoServMDFe"},
      {teCancPrestDesacordo, "610111", "CancPrestDesacordo"},
      {teInsucessoEntregaCTe, "110190", "InsucessoEntregaCTe"},
      {teCancInsucessoEntregaCTe, "110191", "CancInsucessoEntregaCTe"},
      {teInsucessoEntregaNFe, "110192", "InsucessoEntregaNFe"},
      {teCancInsucessoEntregaNFe, "110193", "CancInsucessoEntregaNFe"},
      {teConcFinanceira, "110750", "ConcFinanceira"},
      {teCancConcFinanceira, "110751", "CancConcFinanceira"},
      {teRegistroPassagemMDFe, "510630", "RegistroPassagemMDFe"},
      {teCancGenerico, "110001", "CancGenerico"},
      {tePagIntegLibCredPresAdq, "112110", "PagIntegLibCredPresAdq"},
      {teImporALCZFM, "112120", "ImporALCZFM"},
      {tePerecPerdaRouboFurtoTranspContratFornec, "112130", "PerecPerdaRouboFurtoTranspContratFornec"},
      {teFornecNaoRealizPagAntec, "112140", "FornecNaoRealizPagAntec"},
      {teSolicApropCredPres, "211110", "SolicApropCredPres"},
      {teDestItemConsPessoal, "211120", "DestItemConsPessoal"},
      {tePerecPerdaRouboFurtoTranspContratAqu, "211124", "PerecPerdaRouboFurtoTranspContratAqu"},
      {teAceiteDebitoApuracaoNotaCredito, "211128", "AceiteDebitoApuracaoNotaCredito"},
      {teImobilizacaoItem, "211130", "ImobilizacaoItem"},
      {teSolicApropCredCombustivel, "211140", "SolicApropCredCombustivel"},
      {teSolicApropCredBensServicos, "211150", "SolicApropCredBensServicos"},
      {teManifPedTransfCredIBSSucessao, "212110", "ManifPedTransfCredIBSSucessao"},
      {teManifPedTransfCredCBSSucessao, "212120", "ManifPedTransfCredCBSSucessao"},
      {teAtualizacaoDataPrevisaoEntrega, "112150", "AtualizacaoDataPrevisaoEntrega"},
      {teVinculoPgto, "110300", "VinculoPagamento"},
      {teCancVinculoPgto, "110301", "CancVinculoPgto"},
  };
  // Together with the position check in the loop, this proves that each value from 0 to
  // teCancVinculoPgto has exactly one row: the size rules out a missing or extra row, the position
  // a swapped or repeated one.
  ASSERT_EQ(std::size(tipos), size_t(teCancVinculoPgto) + 1);
  // The event-type names are the short names, but for eleven types that have none.
  const TKitTipoEvento semNome[] = {teComprEntrega,           teCancComprEntrega,        teInclusaoDFe,
                                    teAutorizadoSubstituicao, teAutorizadoAjuste,        teLiberacaoPrazoCancelado,
                                    tePagamentoOperacao,      teConfirmaServMDFe,        teAlteracaoPagtoServMDFe,
                                    teInsucessoEntregaNFe,    teCancInsucessoEntregaNFe};
  for (size_t i = 0; i < std::size(tipos); ++i) {
    EXPECT_EQ(int(tipos[i].tipo), int(i)) << tipos[i].nome;
    EXPECT_EQ(TpEventoToStr(tipos[i].tipo), QLatin1String(tipos[i].codigo)) << tipos[i].nome;
    EXPECT_EQ(TpEventoToNome(tipos[i].tipo), QLatin1String(tipos[i].nome)) << tipos[i].nome;
    // True when the type is not in the list of unnamed ones, as find then returns the end. Those
    // types must give an empty description while still having a short name: teComprEntrega is
    // "ComprEntrega" by short name and "" by description.
    const bool temNome = std::find(std::begin(semNome), std::end(semNome), tipos[i].tipo) == std::end(semNome);
    EXPECT_EQ(TpEventoToDescStr(tipos[i].tipo), temNome ? QLatin1String(tipos[i].nome) : QLatin1String(""))
        << tipos[i].nome;
  }
}

// Covers the two registries that map a document kind to the function reading its event codes. Both
// keep one entry per kind, under an upper-cased name, and the first registration wins. Sizes are
// measured just before each addition instead of being fixed numbers, because the lists already
// hold what registered itself at start-up. Nothing here removes the entries added, so they remain
// for the rest of the process.
TEST(KitDFeConversao, EventParserRegistries)
{
  bool ok = true;
  // The NF-e kind registers itself at start-up; a later registration of the same kind changes nothing.
  const auto registrados = StrToTpEventoDFeList().size();
  // The reader offered here answers teCCe to anything. Had it replaced the existing one, the
  // lookup of "110111" below would give teCCe instead of teCancelamento, so that lookup proves the
  // entry is untouched as well as the size.
  RegistrarStrToTpEventoDFe(
      [](bool& o, const QString&) {
        o = true;
        return teCCe;
      },
      "nfe");
  EXPECT_EQ(StrToTpEventoDFeList().size(), registrados);
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "nfe"), teCancelamento);
  EXPECT_TRUE(ok);
  // A kind without a registered reader is no error: the result is teNaoMapeado with the flag
  // cleared. Callers have to look at the flag or at that value.
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "CTe"), teNaoMapeado);
  EXPECT_FALSE(ok);
  // A new kind is appended under its upper-cased name and found in any letter case.
  const auto kinds = StrToTpEventoDFeList().size();
  // This reader knows only "110112". The later lookup of "110111" must fail although the NF-e
  // reader accepts that code, which shows that the answer comes from the reader of the requested
  // kind alone, with no fallback to another.
  RegistrarStrToTpEventoDFe(
      [](bool& o, const QString& s) {
        o = s == "110112";
        return o ? teEncerramento : teNaoMapeado;
      },
      "MDFe");
  // Has to be an ASSERT, because the next check looks at the last entry, which is the new one only
  // if the list really grew.
  ASSERT_EQ(StrToTpEventoDFeList().size(), kinds + 1);
  EXPECT_EQ(StrToTpEventoDFeList().back().NomeDFe, "MDFE");
  EXPECT_EQ(StrToTpEventoDFe(ok, "110112", "mdfe"), teEncerramento);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToTpEventoDFe(ok, "110111", "MDFE"), teNaoMapeado);
  EXPECT_FALSE(ok);
  const auto before = StrToTpEventoList().size();
  // Registering a null reader under a kind already present must neither add an entry nor overwrite
  // the old one. The loop below confirms the second part by finding the NF-e reader still in
  // place, in one single entry.
  RegistrarStrToTpEvento(nullptr, "NFE");
  RegistrarStrToTpEvento(nullptr, "nfe");
  EXPECT_EQ(StrToTpEventoList().size(), before);
  int nfe = 0;
  for (const auto& e : StrToTpEventoList())
    if (e.NomeDFe == "NFE") {
      ++nfe;
      EXPECT_EQ(e.StrToTpEventoMethod, &StrToTpEventoNFe); // the NF-e unit's own reader
    }
  EXPECT_EQ(nfe, 1);
  // A kind not yet there grows the list by one entry, upper-cased, holding its reader.
  const TStrToTpEvento leitor = [](bool& o, const QString&) {
    o = true;
    return teEncerramento;
  };
  RegistrarStrToTpEvento(leitor, "CTe");
  ASSERT_EQ(StrToTpEventoList().size(), before + 1);
  EXPECT_EQ(StrToTpEventoList().back().NomeDFe, "CTE");
  EXPECT_EQ(StrToTpEventoList().back().StrToTpEventoMethod, leitor);
}

// The lookup tested first differs from the one in the pcnConversao tests: with several matching
// codes this one takes the first, that one the last. Tables whose codes differ only in letter case
// give different results in the two.
TEST(KitDFeConversao, GenericLookupsSchemasAndSimplesGroups)
{
  bool ok = true;
  static constexpr const char* codes2[] = {"0", "1"};
  static constexpr int values34[] = {3, 4};
  // On a miss the result is the table's first value, here 3, which is also the valid answer for
  // "0". Only the flag tells the two apart.
  EXPECT_EQ(StrToEnumeradoDFe(ok, "x", codes2, values34), 3);
  EXPECT_FALSE(ok);
  static constexpr const char* same[] = {"a", "A"};
  static constexpr int values12[] = {1, 2};
  // "A" equals the second code exactly, yet the first, "a", is taken: letter case is ignored and
  // the search stops at the first hit.
  EXPECT_EQ(StrToEnumeradoDFe(ok, "A", same, values12), 1); // first match
  EXPECT_TRUE(ok);
  static constexpr const char* acentos[] = {"x", "ação"};
  EXPECT_EQ(StrToEnumeradoDFe(ok, QString::fromUtf8("AÇÃO"), acentos, values12), 2); // accented letters too
  EXPECT_TRUE(ok);

  // The name is cut at the first "_", gets "sch" in front unless it already starts with it, and is
  // then looked up without regard to letter case. "procEventoNFe_v1.00.xsd" becomes
  // "procEventoNFe", then "schprocEventoNFe".
  EXPECT_EQ(StrToSchemaDFe("procEventoNFe_v1.00.xsd"), schprocEventoNFe);
  EXPECT_EQ(StrToSchemaDFe("schresNFe"), schresNFe);
  EXPECT_EQ(StrToSchemaDFe("RESNFE_v1.01.xsd"), schresNFe);
  EXPECT_EQ(StrToSchemaDFe("resEvento_1_v1.01.xsd"), schresEvento); // cut at the first "_"
  try {
    StrToSchemaDFe("xyz");
    FAIL();
  } catch (const EKitException& e) {
    // The message quotes the name after the prefix was added, so "xyz" is reported as "schxyz".
    EXPECT_EQ(e.Message(), QString::fromUtf8("\"schxyz\" não é um valor TSchemaDFe válido."));
  }
  try {
    StrToSchemaDFe("SCHresNFe"); // the prefix is "sch" exactly: this one gets another in front
    FAIL();
  } catch (const EKitException& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("\"schSCHresNFe\" não é um valor TSchemaDFe válido."));
  }
  // Every schema by its name, in the order of the values.
  const char* esquemas[] = {"resNFe",   "resEvento",      "procNFe",  "procEventoNFe", "resCTe",    "procCTe",
                            "procCTeOS", "procEventoCTe", "resMDFe",  "procMDFe",      "procEventoMDFe", "resBPe",
                            "procBPe",  "procEventoBPe",  "procGTVe", "procCTeSimp"};
  for (int i = 0; i < int(std::size(esquemas)); ++i)
    EXPECT_EQ(int(StrToSchemaDFe(QString::fromLatin1(esquemas[i]) + "_v1.00.xsd")), i) << esquemas[i];
  // Pins the last value to 15, matching the 16 names above, so the list and the enumeration end at
  // the same schema.
  EXPECT_EQ(int(schprocCTeSimp), 15);
  // Group for each CSOSN by position. Several codes share a group: 103, 300 and 400 go with 102,
  // and 203 goes with 202. The empty value has an empty group.
  const char* grupos[] = {"", "101", "102", "102", "201", "202", "202", "102", "102", "500", "900"};
  for (int i = 0; i <= int(csosn900); ++i)
    EXPECT_EQ(CSOSNIcmsToGrupoSN(TCSOSNIcms(i)), grupos[i]) << i;
}

// Covers the older generic pair in its two forms, one taking Qt lists and one taking constant
// arrays, which must agree, and then the state, emission and environment codes built for plain
// output.
TEST(PcnConversao, GenericPairAndStates)
{
  bool ok = true;
  EXPECT_EQ(StrToEnumerado(ok, "x", QStringList{"0", "1"}, QList<int>{3, 4}), 3);
  EXPECT_FALSE(ok);
  // The exact match "A" comes first, but the later "a" also matches because letter case is
  // ignored, and the last match wins, giving 2.
  EXPECT_EQ(StrToEnumerado(ok, "A", QStringList{"A", "a"}, QList<int>{1, 2}), 2); // last match
  EXPECT_TRUE(ok);
  // An empty code is an ordinary entry that an empty text can match. The text " 1" is not trimmed,
  // so it misses and falls back to the first value, 5, the same value "1" would give; the cleared
  // flag is the only sign of the miss.
  static constexpr const char* lastEmpty[] = {"1", ""};
  static constexpr int values[] = {5, 6};
  EXPECT_EQ(StrToEnumerado(ok, "", lastEmpty, values), 6);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToEnumerado(ok, " 1", lastEmpty, values), 5);
  EXPECT_FALSE(ok);
  // A value that is not in the table gives an empty text and no error. In this table that looks
  // the same as the code stored for 6, so the result alone does not show whether the value was
  // found.
  EXPECT_EQ(EnumeradoToStr(9, lastEmpty, values), "");
  EXPECT_EQ(EnumeradoToStr(9, QStringList{"1", ""}, QList<int>{5, 6}), "");
  EXPECT_EQ(EnumeradoToStr(6, QStringList{"1", "x"}, QList<int>{5, 6}), "x");
  static constexpr const char* twice[] = {"a", "b"};
  static constexpr int sameValue[] = {7, 7};
  // The last match wins in this direction too: both entries hold 7 and the second one's code is
  // returned.
  EXPECT_EQ(EnumeradoToStr(7, twice, sameValue), "b");
  EXPECT_EQ(EnumeradoToStr(7, QStringList{"a", "b"}, QList<int>{7, 7}), "b");

  // The two arrays are paired by position, "SP" at index 24 with 35, for example. They are not
  // sorted, so a state has to be inserted or moved in both at once.
  const char* ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                       "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  const int cufs[] = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15,
                      25, 41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17};
  for (int i = 0; i < 27; ++i)
    EXPECT_EQ(UFtoCUF(ufs[i]), cufs[i]) << ufs[i];
  // Unlike the generic lookup, the state reader is case-sensitive. Anything other than the 27
  // abbreviations gives -1, "EX" and the empty text included, so the result has to be tested
  // before it is written out as a code.
  EXPECT_EQ(UFtoCUF("sp"), -1);
  EXPECT_EQ(UFtoCUF("EX"), -1);
  EXPECT_EQ(UFtoCUF(""), -1);
  EXPECT_EQ(UFtoCUF(" SP"), -1); // nothing is trimmed
  EXPECT_EQ(UFtoCUF("SP "), -1);
  const TKitTipoEmissao emissoes[] = {teNormal, teContingencia, teSCAN, teDPEC, teFSDA,
                                      teSVCAN,  teSVCRS,        teSVCSP, teOffLine};
  // The emission code is the position plus one: teNormal, value 0, is "1" and teOffLine, value 8,
  // is "9".
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(TpEmisToStr(emissoes[i]), QString::number(i + 1)) << i;
  EXPECT_EQ(TpAmbToStr(taProducao), "1");
  EXPECT_EQ(TpAmbToStr(taHomologacao), "2");
}

// The constant-table form, under every code table, walks on past a match: the last matching entry wins.
TEST(PcnConversao, TheTableFormTakesTheLastMatch)
{
  // "A" and "a" both match either spelling, so a search for "A" passes index 0 and ends at index 2
  // with the value 3. "B" finds the single "b" and gives 2, and "c" matches nothing and falls back
  // to the first value, 1.
  static constexpr const char* codes[] = {"A", "b", "a"};
  static constexpr int values[] = {1, 2, 3};
  // Starts false so that the first check proves a match sets the flag, rather than leaving it as
  // it was.
  bool ok = false;
  EXPECT_EQ(StrToEnumerado(ok, "A", codes, values), 3);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToEnumerado(ok, "B", codes, values), 2);
  EXPECT_TRUE(ok);
  EXPECT_EQ(StrToEnumerado(ok, "c", codes, values), 1);
  EXPECT_FALSE(ok);
  // Letter case is ignored for accented letters too.
  static constexpr const char* acentos[] = {"x", "ação"};
  static constexpr int valores[] = {1, 2};
  EXPECT_EQ(StrToEnumerado(ok, QString::fromUtf8("AÇÃO"), acentos, valores), 2);
  EXPECT_TRUE(ok);
  // The same accented search through the list form, to show that both forms fold letters beyond
  // ASCII alike. The list entry is decoded from UTF-8 explicitly, while the array form takes the
  // raw literal.
  EXPECT_EQ(StrToEnumerado(ok, QString::fromUtf8("AÇÃO"), QStringList{"x", QString::fromUtf8("ação")}, QList<int>{1, 2}),
            2);
  EXPECT_TRUE(ok);
}

} // namespace test_Conversao
