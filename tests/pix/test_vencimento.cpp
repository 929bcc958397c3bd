/*
 * Drives the PIX endpoints for due-date charges, webhooks, recurrences, payer confirmations and
 * recurring charges against a fake provider, and checks the schemas they read and write. An
 * endpoint test builds a Cenario, fills a request schema held by the endpoint, makes the call,
 * then looks at the returned flag or exception, the schemas left behind and the requests the fake
 * recorded, which Para picks out by path. The endpoints keep state between calls: sending a
 * request empties its schema, so it must be filled again before the next send, and many checks
 * depend on what an earlier call left. A refusal by the provider comes back as false with Problema
 * filled, while a refusal by the endpoint itself is an EKitPixException and sends nothing. The
 * remaining tests use schemas alone, comparing their JSON or INI text with literals.
 */
#include "pix/KitPIXBRCode.h"
#include "pix/KitPixEndPointCobV.h"
#include "pix/KitPixEndPointRec.h"
#include "pix/KitPixEndPoints.h"
#include "platform/xml/KitValidador.h"

#include "support/bvTestDb.h"
#include "support/bvTestPsp.h"
#include "support/fakes/bvFakePsp.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>

namespace test_vencimento {

using namespace kit::pix;
using bvtest::TKitPSPTeste;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakePsp;

namespace {

// Member order matters: members are built from top to bottom and destroyed in reverse, so the fake
// exists before the driver and the PSP that talk to it and outlives both.
struct Cenario {
  FakePsp fake{CertificadosDoBinario()};
  TKitPixCD pix;
  TKitPSPTeste psp;
  // Runs once all three members are built, as LigaAoFake needs each of them. The authority handed
  // over comes from the same CertificadosDoBinario() the fake was built with, so both ends refer
  // to one set of certificates.
  Cenario() { bvtest::LigaAoFake(pix, psp, fake, CertificadosDoBinario().Ca); }
  // A due-date request of 100.00 due on 2030-05-10, to a payer with a CPF.
  TKitPIXCobVSolicitada& Pedido()
  {
    // This is the endpoint's own request, not a copy: a caller adds rules through the returned
    // reference and CriarCobranca then sends them. The Clear comes first so that rules from an
    // earlier case in the same scenario cannot leak into the next one.
    TKitPIXCobVSolicitada& s = psp.epCobV->CobVSolicitada;
    s.Clear();
    s.Setchave(psp.ChavePIX());
    // 0.75 of a day is 18:00. The time is there on purpose: the tests expect the bare date
    // "2030-05-10" in the body, and midnight when the answer is read, so the time of day has to be
    // dropped on the way.
    s.calendario.SetdataDeVencimento(TDateTime(bv::EncodeDate(2030, 5, 10).Val + 0.75));
    s.devedor.Setcpf(QStringLiteral("12345678909"));
    s.devedor.Setnome(QStringLiteral("Fulano de Tal"));
    s.valor.original = Currency(100);
    return s;
  }
};

// Pads the number with zeros to 28 digits after the four letters, giving 32 characters: TxId(1) is
// "VENC", 27 zeros and "1". That length lies within the 26 to 35 that the strict txid rule
// accepts, so the same ids serve with either rule.
QString TxId(int n) { return QStringLiteral("VENC%1").arg(n, 28, 10, QLatin1Char('0')); }

std::vector<bvtest::fakes::RequisicaoHttp> Para(const FakePsp& f, const QByteArray& prefixo)
{
  std::vector<bvtest::fakes::RequisicaoHttp> r;
  // Matches are copied out, so a caller's result stays as it is when later calls record more
  // requests.
  for (auto& q : f.https.requisicoes.Todos())
    if (q.Caminho.startsWith(prefixo)) r.push_back(q);
  return r;
}

TDateTime Data(int a, int m, int d) { return bv::EncodeDate(a, m, d); }

} // namespace

// Runs each rule through a full round trip: the case alters the base request, the body sent must
// hold the expected "valor" text, and the value read from the provider's answer must write that
// same text again. A rule lost or changed in either direction therefore shows up as a difference.
TEST(Vencimento, ModalidadesDeMultaJurosAbatimentoEDesconto)
{
  using VM = TKitPIXValoresModalidade;
  using JM = TKitPIXJurosModalidade;
  using DM = TKitPIXDescontoModalidade;
  // The same expected text serves for the body sent and for the answer read back. An empty refusal
  // text marks a case the provider must accept.
  const struct Caso {
    const char* nome;
    // Called on the value of a request that Pedido has just filled with an original of 100.00, so
    // a case states just the rules it adds.
    std::function<void(TKitPIXCobVValor&)> regras;
    QByteArray valorEnviado; // the "valor" object as sent
    QString recusa;          // the provider's detail when it refuses
  } casos[] = {
      {"só o original", [](TKitPIXCobVValor&) {}, R"({"original":"100.00"})", {}},
      {"multa fixa", [](TKitPIXCobVValor& v) { v.multa.modalidade = VM::pvmValorFixo; v.multa.valorPerc = Currency(5); },
       R"({"original":"100.00","multa":{"modalidade":1,"valorPerc":"5.00"}})", {}},
      {"multa percentual e juros ao mês em dias corridos",
       [](TKitPIXCobVValor& v) {
         // The fine is set before the interest, yet the expected text has "juros" before "multa":
         // the order in the JSON belongs to the schema and not to the order of assignment.
         v.multa.modalidade = VM::pvmPercentual;
         v.multa.valorPerc = Currency(2);
         v.juros.modalidade = JM::pjmPercentualMesDiasCorridos;
         v.juros.valorPerc = Currency(1);
       },
       R"({"original":"100.00","juros":{"modalidade":3,"valorPerc":"1.00"},"multa":{"modalidade":2,"valorPerc":"2.00"}})", {}},
      {"juros por dia útil", [](TKitPIXCobVValor& v) { v.juros.modalidade = JM::pjmValorDiasUteis; v.juros.valorPerc = Currency(0.33); },
       R"({"original":"100.00","juros":{"modalidade":5,"valorPerc":"0.33"}})", {}},
      {"abatimento percentual", [](TKitPIXCobVValor& v) { v.abatimento.modalidade = VM::pvmPercentual; v.abatimento.valorPerc = Currency(10); },
       R"({"original":"100.00","abatimento":{"modalidade":2,"valorPerc":"10.00"}})", {}},
      {"desconto em duas datas fixas",
       [](TKitPIXCobVValor& v) {
         // For modalities 1 and 2 the discount travels as a dated list. Both dates, 30 April and 5
         // May, fall before the due date of 10 May, which is why the provider takes them; the case
         // with 1 June shows the opposite.
         v.desconto.modalidade = DM::pdmValorFixo;
         auto& a = v.desconto.descontosDataFixa.New();
         a.Setdata(Data(2030, 4, 30));
         a.valorPerc = Currency(10);
         auto& b = v.desconto.descontosDataFixa.New();
         b.Setdata(Data(2030, 5, 5));
         b.valorPerc = Currency(5);
       },
       R"({"original":"100.00","desconto":{"modalidade":1,"descontoDataFixa":[{"data":"2030-04-30","valorPerc":"10.00"},{"data":"2030-05-05","valorPerc":"5.00"}]}})",
       {}},
      {"desconto percentual por dia útil",
       [](TKitPIXCobVValor& v) {
         // Modality 6 carries a single value, and 0.5 is written with two decimals as "0.50". The
         // list entry is filled as well to prove that the modality, not the presence of data,
         // decides what goes out.
         v.desconto.modalidade = DM::pdmPercentualDiaUtil;
         v.desconto.valorPerc = Currency(0.5);
         v.desconto.descontosDataFixa.New().Setdata(Data(2030, 4, 30)); // not sent for this modality
       },
       R"({"original":"100.00","desconto":{"modalidade":6,"valorPerc":"0.50"}})", {}},
      {"desconto em data fixa sem datas",
       [](TKitPIXCobVValor& v) {
         // The value of 3 is not written because modality 2 takes its amounts from the list. With
         // no entry the body holds the modality alone; the driver sends it all the same, and it is
         // the provider that refuses.
         v.desconto.modalidade = DM::pdmPercentual;
         v.desconto.valorPerc = Currency(3);
       },
       R"({"original":"100.00","desconto":{"modalidade":2}})", "desconto por data fixa: 1 a 3 datas"},
      {"desconto depois do vencimento",
       [](TKitPIXCobVValor& v) {
         // 1 June comes after the due date of 10 May. The driver does not compare the two dates:
         // the request goes out in full and the refusal comes back as a problem with status 400.
         v.desconto.modalidade = DM::pdmValorFixo;
         auto& a = v.desconto.descontosDataFixa.New();
         a.Setdata(Data(2030, 6, 1));
         a.valorPerc = Currency(1);
       },
       R"({"original":"100.00","desconto":{"modalidade":1,"descontoDataFixa":[{"data":"2030-06-01","valorPerc":"1.00"}]}})",
       "descontoDataFixa inválido"},
  };
  // One scenario serves all the cases. That works because Pedido clears the request each time and
  // each case has its own txid, so the count of recorded requests under that path must be 1
  // however many cases ran before.
  Cenario c;
  int n = 0;
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    TKitPIXCobVSolicitada& s = c.Pedido();
    k.regras(s.valor);
    TKitPixEndPointCobV& ep = *c.psp.epCobV;
    const QString txid = TxId(++n);
    const bool ok = ep.CriarCobranca(txid);
    const auto enviados = Para(c.fake, "/api/v2/cobv/" + txid.toUtf8());
    ASSERT_EQ(enviados.size(), 1u);
    EXPECT_EQ(enviados[0].Metodo, "PUT");
    const QByteArray corpo = enviados[0].Corpo;
    EXPECT_TRUE(corpo.contains(R"("calendario":{"dataDeVencimento":"2030-05-10","validadeAposVencimento":0})")) << corpo.constData();
    // The brace added after the expected text closes the body itself, so the match also shows that
    // "valor" is its last member and that nothing was written after the expected rules.
    EXPECT_TRUE(corpo.contains(R"("valor":)" + k.valorEnviado + "}") || corpo.endsWith(R"("valor":)" + k.valorEnviado + "}"))
        << corpo.constData();
    // A refusal by the provider is an ordinary return with the reason in Problema, not an
    // exception. The rest of the loop reads a generated charge, so a refused case stops here.
    if (!k.recusa.isEmpty()) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(ep.Problema.status, 400);
      EXPECT_EQ(ep.Problema.detail, k.recusa);
      continue;
    }
    ASSERT_TRUE(ok) << ep.Problema.AsJSON().toStdString();
    EXPECT_TRUE(ep.CobVSolicitada.IsEmpty());
    // The provider's answer carries the rules back, and the till reads them as it sent them.
    TKitPIXCobVGerada& g = ep.CobVGerada;
    EXPECT_EQ(g.txId(), txid);
    EXPECT_EQ(g.status, TKitPIXStatusCobranca::stcATIVA);
    // Compared as an exact date-time: the 18:00 given by Pedido must be gone, leaving midnight of
    // 10 May.
    EXPECT_EQ(g.calendario.dataDeVencimento().Val, Data(2030, 5, 10).Val);
    EXPECT_GT(g.calendario.criacao.Val, 0);
    EXPECT_EQ(g.recebedor.nome(), c.fake.NomeRecebedor);
    // DoWriteToJSon fills the given object with the members alone, without the "valor" wrapper
    // that AsJSON puts around them. The result can thus be compared directly with the text
    // expected in the request.
    TKitJson valor = TKitJson::Objeto();
    g.valor.DoWriteToJSon(valor);
    EXPECT_EQ(valor.Compacto().toUtf8(), k.valorEnviado);
    EXPECT_FALSE(g.pixCopiaECola.isEmpty());
  }
}

// A due-date charge answered without its copy-and-paste text gets the dynamic code of its location; a
// tampered text is refused after the answer was stored.
TEST(Vencimento, CopiaEColaDaLocationOuAdulteradaRecusada)
{
  {
    // Each half has a scenario of its own, so the switch set on one fake cannot affect the other.
    Cenario c;
    c.fake.SemCopiaECola = true;
    c.Pedido();
    ASSERT_TRUE(c.psp.epCobV->CriarCobranca(TxId(901))) << c.psp.epCobV->Problema.AsJSON().toStdString();
    const TKitPIXCobVGerada& g = c.psp.epCobV->CobVGerada;
    // The completed text is parsed back as a dynamic code and not compared as a string. What
    // matters is that it leads to the location in the answer and names the receiver, wherever the
    // other fields of the code stand.
    TKitPIXQRCodeDinamico qr;
    qr.SetAsString(g.pixCopiaECola);
    EXPECT_EQ(qr.URL(), g.loc.location);
    EXPECT_EQ(qr.MerchantName(), c.fake.NomeRecebedor);
  }
  {
    Cenario c;
    c.fake.AdulteraCopiaECola = true;
    c.Pedido();
    // The exception does not mean that no charge exists. By the time the text is checked the
    // provider has answered, the answer is stored and the request is emptied, so a caller who
    // catches this still finds the txid in CobVGerada and must not assume that nothing was
    // created.
    EXPECT_THROW(c.psp.epCobV->CriarCobranca(TxId(902)), EKitPixException);
    EXPECT_EQ(c.psp.epCobV->CobVGerada.txId(), TxId(902)) << "the answer was stored before the check";
    EXPECT_TRUE(c.psp.epCobV->CobVSolicitada.IsEmpty());
  }
}

// The check of a created charge compares its code with the answer's own location: an answer whose location
// differs from the one in its copy-and-paste text is refused.
TEST(Vencimento, ACopiaEColaDeOutraLocationERecusada)
{
  Cenario c;
  // The handler receives the status and the body by reference before the endpoint reads them, so
  // the test can alter an answer without a special mode in the fake.
  c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString&, const TKitCabecalhosHttp&, int& codigo,
                                       QByteArray& corpo) {
    // Three groups: the key with its opening quote, the value, and the closing quote. With the
    // replacement, "location":"a/b" becomes "location":"a/b-outra". The location embedded in the
    // copy-and-paste text does not follow that key, so it stays unchanged and the two disagree.
    static const QRegularExpression location(QStringLiteral(R"(("location":")([^"]+)("))"));
    // Limited to 201, the answer to a creation, so answers with another status pass untouched.
    if (codigo == 201) corpo = QString::fromUtf8(corpo).replace(location, QStringLiteral("\\1\\2-outra\\3")).toUtf8();
  };
  c.Pedido();
  try {
    c.psp.epCobV->CriarCobranca(TxId(930));
    ADD_FAILURE() << "not refused";
  } catch (const EKitPixException& e) {
    // Just the start and the end of the message are fixed: it opens by quoting a location and
    // closes with the altered one. The part between depends on the location the fake made up for
    // this charge.
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Falha de seguranca: location \""))) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().endsWith(QStringLiteral("-outra\""))) << e.Message().toStdString();
  }
}

// Only a create completes a missing copy-and-paste text and checks the text, and checks it only while the
// component asks for it and the provider follows the Central Bank; a revision takes the answer as it comes.
TEST(Vencimento, SoACriacaoCompletaEConfereOCopiaECola)
{
  // The refusal needs both switches on: either one being off is enough for the tampered text to be
  // accepted. The last column is thus the "and" of the two before it.
  const struct {
    const char* nome;
    bool componenteConfere, bacen, recusada;
  } casos[] = {
      {"checked", true, true, true},
      {"the component's check off", false, true, false},
      {"a provider out of Central Bank mode", true, false, false},
  };
  int n = 910;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    Cenario c;
    c.fake.AdulteraCopiaECola = true;
    c.pix.ValidarCopiaECola = k.componenteConfere;
    c.psp.SetIsBacen(k.bacen);
    c.Pedido();
    TKitPixEndPointCobV& ep = *c.psp.epCobV;
    const QString txid = TxId(++n);
    if (k.recusada)
      EXPECT_THROW(ep.CriarCobranca(txid), EKitPixException);
    else
      EXPECT_TRUE(ep.CriarCobranca(txid)) << ep.Problema.AsJSON().toStdString();
    // Both switches go back on before the revision. Otherwise, in the second and third cases, an
    // accepted revision could be explained by the check still being off. In the first case the
    // revision works although the creation threw, because the provider had already stored the
    // charge.
    c.pix.ValidarCopiaECola = true;
    c.psp.SetIsBacen(true);
    ep.CobVRevisada.valor.original = Currency(90);
    EXPECT_TRUE(ep.RevisarCobranca(txid)) << ep.Problema.AsJSON().toStdString();
    EXPECT_FALSE(ep.CobVGerada.pixCopiaECola.isEmpty()) << "the tampered text as it came";
  }
  // A fresh scenario whose provider leaves the text out. The creation fills the gap from the
  // location, while the revision's answer replaces CobVGerada whole, so the text completed earlier
  // is gone and is not built again.
  Cenario c;
  c.fake.SemCopiaECola = true;
  c.Pedido();
  TKitPixEndPointCobV& ep = *c.psp.epCobV;
  ASSERT_TRUE(ep.CriarCobranca(TxId(920))) << ep.Problema.AsJSON().toStdString();
  EXPECT_FALSE(ep.CobVGerada.pixCopiaECola.isEmpty());
  ep.CobVRevisada.valor.original = Currency(90);
  ASSERT_TRUE(ep.RevisarCobranca(TxId(920))) << ep.Problema.AsJSON().toStdString();
  EXPECT_TRUE(ep.CobVGerada.pixCopiaECola.isEmpty()) << "a revision completes nothing";
  // The txid goes into the path as given, blanks and all.
  c.Pedido();
  // The result is ignored on purpose, as only the path matters here. The leading blank must arrive
  // encoded as "%20" and not be trimmed; an id made of blanks alone is another matter and is
  // refused before sending.
  ep.CriarCobranca(QStringLiteral(" ") + TxId(921));
  EXPECT_EQ(c.fake.https.requisicoes.Todos().back().Caminho, "/api/v2/cobv/%20" + TxId(921).toUtf8());
}

// Building the code needs the receiver's name and city from the driver. If either is missing the
// creation still succeeds and the text stays empty, so a caller must be ready for an accepted
// charge without a copy-and-paste text.
TEST(Vencimento, SemNomeOuCidadeDoRecebedorOCopiaEColaNaoEGerado)
{
  const struct {
    const char* nome;
    QString recebedor, cidade;
  } casos[] = {
      {"no receiver name", QString(), QStringLiteral("CURITIBA")},
      {"no receiver city", QStringLiteral("LOJA"), QString()},
  };
  int n = 930;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    // Declared before the scenario and so destroyed after it: the handler below holds a reference
    // to this list and is still set while the scenario is being torn down.
    QStringList log;
    Cenario c;
    c.fake.SemCopiaECola = true;
    c.pix.Recebedor.SetNome(k.recebedor);
    c.pix.Recebedor.SetCidade(k.cidade);
    // The final check rests on lines that must not be there, so the log is collected well above
    // level 2, where the endpoints' own lines begin. At a low level the absence would prove
    // little.
    c.pix.NivelLog = 4;
    c.pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
    c.Pedido();
    TKitPixEndPointCobV& ep = *c.psp.epCobV;
    ASSERT_TRUE(ep.CriarCobranca(TxId(++n))) << ep.Problema.AsJSON().toStdString();
    // Rules out the other explanation: the answer did carry a location, so the text is missing
    // because of the receiver's data alone.
    EXPECT_FALSE(ep.CobVGerada.loc.location.isEmpty());
    EXPECT_TRUE(ep.CobVGerada.pixCopiaECola.isEmpty());
    EXPECT_TRUE(log.filter(QStringLiteral("Recebedor")).isEmpty() && log.filter(QStringLiteral("GerarQRCode")).isEmpty())
        << "not even tried: " << log.join(QStringLiteral(" | ")).toStdString();
  }
}

// Follows two charges through their life. The first gets a fine and a new amount, the second is
// removed by its receiver, and the queries further down count on both, so the order of the calls
// is part of the test.
TEST(Vencimento, RevisadaConsultadaEListada)
{
  Cenario c;
  // Pedido returns the endpoint's own request, so this line and the next one change the same
  // object by two routes.
  c.Pedido().valor.multa.modalidade = TKitPIXValoresModalidade::pvmValorFixo;
  c.psp.epCobV->CobVSolicitada.valor.multa.valorPerc = Currency(3);
  TKitPixEndPointCobV& ep = *c.psp.epCobV;
  ASSERT_TRUE(ep.CriarCobranca(TxId(1))) << ep.Problema.AsJSON().toStdString();
  EXPECT_TRUE(ep.CobVSolicitada.IsEmpty()) << "the request goes with its call";
  c.Pedido();
  ASSERT_TRUE(ep.CriarCobranca(TxId(2)));

  // The revision carries just what changes. It is sent on the first charge, whose revision number
  // then rises from 0 to 1 while its amount goes from 100.00 to 120.00.
  ep.CobVRevisada.valor.original = Currency(120);
  ASSERT_TRUE(ep.RevisarCobranca(TxId(1))) << ep.Problema.AsJSON().toStdString();
  EXPECT_EQ(ep.CobVGerada.revisao(), 1);
  EXPECT_EQ(ep.CobVGerada.valor.original, Currency(120));
  // A status with no other field is already a revision worth sending: the schema does not count as
  // empty, so the call is not refused.
  ep.CobVRevisada.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  ASSERT_TRUE(ep.RevisarCobranca(TxId(2)));

  ASSERT_TRUE(ep.ConsultarCobranca(TxId(2), 1));
  EXPECT_EQ(ep.CobVCompleta.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  EXPECT_EQ(Para(c.fake, "/api/v2/cobv/").back().Alvo, "/api/v2/cobv/" + TxId(2).toUtf8() + "?revisao=1");
  // No charge has this txid. The 404 comes back as false with Problema filled, and the answers of
  // earlier calls must be gone, or a caller could take the second charge's data for an answer to
  // this query.
  EXPECT_FALSE(ep.ConsultarCobranca(TxId(3)));
  EXPECT_EQ(ep.Problema.status, 404);
  EXPECT_TRUE(ep.CobVCompleta.IsEmpty()) << "the answers read before go with the call";
  EXPECT_TRUE(ep.CobVGerada.IsEmpty());
  EXPECT_EQ(Para(c.fake, "/api/v2/cobv/").back().Alvo, "/api/v2/cobv/" + TxId(3).toUtf8())
      << "no revision, no query";
  // Only the target is checked. Leaving the argument out dropped the query in the call before,
  // whereas -1 is passed on and left to the provider to judge.
  ep.ConsultarCobranca(TxId(2), -1);
  EXPECT_EQ(Para(c.fake, "/api/v2/cobv/").back().Alvo, "/api/v2/cobv/" + TxId(2).toUtf8() + "?revisao=-1")
      << "a negative revision is sent as such";

  // Page 0 stands for no page and is left out of the query, while the page size of 10 is sent. The
  // dots and the dash of the CPF are stripped before it goes.
  ASSERT_TRUE(ep.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), QStringLiteral("123.456.789-09"), false,
                                    TKitPIXStatusCobranca::stcATIVA, 0, 10));
  // Both charges come back although the second was removed and the query asks for ATIVA, so the
  // fake does not filter by status. What is tested is the query sent and the reading of the list.
  EXPECT_EQ(ep.CobsVConsultadas.cobs.Count(), 2);
  EXPECT_EQ(ep.CobsVConsultadas.cobs.Items(0).valor.original, Currency(120));
  EXPECT_EQ(ep.CobsVConsultadas.cobs.Items(1).calendario.dataDeVencimento().Val, Data(2030, 5, 10).Val);
  EXPECT_EQ(Para(c.fake, "/api/v2/cobv").back().Alvo,
            "/api/v2/cobv?inicio=2030-01-01T00%3A00%3A00.000Z&fim=2030-12-31T00%3A00%3A00.000Z&cpf=12345678909&"
            "locationPresente=false&status=ATIVA&paginacao.itensPorPagina=10");
  // The first page is a page asked for.
  ASSERT_TRUE(ep.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), QString(), false,
                                    TKitPIXStatusCobranca::stcNENHUM, 1, 0));
  EXPECT_TRUE(
      Para(c.fake, "/api/v2/cobv").back().Alvo.endsWith("&locationPresente=false&paginacao.paginaAtual=1"))
      << Para(c.fake, "/api/v2/cobv").back().Alvo.toStdString();
  // A CNPJ goes as "cnpj" by its letters and digits; no document, neither.
  const struct {
    const char* documento;
    const char* consulta;
  } documentos[] = {{"11.222.333/0001-81", "&cnpj=11222333000181&"}, {"", "Z&locationPresente"}};
  for (const auto& d : documentos) {
    SCOPED_TRACE(d.documento);
    ASSERT_TRUE(ep.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), QString::fromUtf8(d.documento), true));
    const QByteArray alvo = Para(c.fake, "/api/v2/cobv").back().Alvo;
    EXPECT_TRUE(alvo.contains(d.consulta)) << alvo.toStdString();
    EXPECT_FALSE(alvo.contains("cpf=")) << alvo.toStdString();
    EXPECT_TRUE(alvo.contains("locationPresente=true")) << alvo.toStdString();
  }
  // A document that is no CPF is refused before anything is sent.
  const size_t antes = c.fake.https.requisicoes.Todos().size();
  try {
    // The CPF ends in 00 instead of the valid 09, so its check digits fail although its length is
    // right.
    ep.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), QStringLiteral("123.456.789-00"));
    ADD_FAILURE() << "sent";
  } catch (const EKitPixException& e) {
    // The validator is given the bare digits and must produce the very message the endpoint
    // raised. This ties the two together without fixing the wording, and it shows that the
    // punctuation is no part of the complaint.
    EXPECT_EQ(e.Message(), kit::TKitValidador::ValidarCPF(QStringLiteral("12345678900"))) << "the CPF check's own message";
  }
  EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), antes);
  // The endpoint empties its schemas first and validates the document afterwards. After such an
  // exception the list of the last successful query is no longer available.
  EXPECT_TRUE(ep.CobsVConsultadas.IsEmpty()) << "the last list is cleared before the check";
}

// From log level 2 each call first writes its own line, also when it is then refused.
TEST(Vencimento, CadaChamadaEscreveSuaLinhaNoLog)
{
  QStringList log; // outlives the scenario, which still logs as it ends
  Cenario c;
  c.pix.NivelLog = 2;
  c.pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  TKitPixEndPointCobV& ep = *c.psp.epCobV;
  // The table runs twice, first at level 2 and then at level 1. Its order matters in the first
  // run: the first entry creates the charge that the revision and the lookup then use. Results are
  // ignored, since only the lines written count.
  const struct {
    std::function<void()> chamada;
    QString linha;
  } casos[] = {
      {[&] { c.Pedido(); ep.CriarCobranca(TxId(1)); }, "CriarCobrancaVencimento( " + TxId(1) + " )"},
      {[&] { ep.CobVRevisada.valor.original = Currency(5); ep.RevisarCobranca(TxId(1)); },
       "RevisarCobranca(" + TxId(1) + ")"},
      {[&] { ep.ConsultarCobranca(TxId(1), 2); }, "ConsultarCobrancaVencimento( " + TxId(1) + ", 2 )"},
      {[&] { EXPECT_THROW(ep.ConsultarCobranca(QStringLiteral(" "), 0), EKitPixException); },
       QStringLiteral("ConsultarCobrancaVencimento(  , 0 )")},
      {[&] {
         // (14 * 60 + 30) / 1440 is 870 minutes over the 1440 of a day, about 0.604, which is
         // 14:30:00. The log shows the time of day and the document as typed, unlike the query,
         // which takes the bare digits.
         ep.ConsultarCobrancas(TDateTime(Data(2024, 5, 10).Val + (14 * 60 + 30) / 1440.0), Data(2024, 5, 11),
                               QStringLiteral("123.456.789-09"), false, TKitPIXStatusCobranca::stcATIVA, 1, 10);
       },
       QStringLiteral("ConsultarCobrancas(10/05/2024 14:30:00, 11/05/2024 00:00:00, 123.456.789-09, False, ATIVA, 1, 10)")},
      {[&] {
         // Arguments without a value still hold their place in the line: the empty document and
         // the status of none leave nothing between their commas, while the zeros of the paging
         // are printed.
         ep.ConsultarCobrancas(Data(2024, 5, 10), Data(2024, 5, 11), QString(), true, TKitPIXStatusCobranca::stcNENHUM, 0, 0);
       },
       QStringLiteral("ConsultarCobrancas(10/05/2024 00:00:00, 11/05/2024 00:00:00, , True, , 0, 0)")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha.toStdString());
    // Emptied for each case, so that a line written by an earlier call cannot satisfy the check of
    // a later one.
    log.clear();
    k.chamada();
    EXPECT_TRUE(log.contains(k.linha)) << log.join(QStringLiteral(" | ")).toStdString();
  }
  // Below level 2, none of them.
  c.pix.NivelLog = 1;
  log.clear();
  ep.ConsultarCobranca(TxId(1), 0);
  EXPECT_FALSE(log.filter(QStringLiteral("ConsultarCobrancaVencimento")).size());
  // The same calls at level 1 must do their work without their line. The entry with a blank txid
  // still expects its exception, so lowering the level changes the log and not the checks.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha.toStdString());
    log.clear();
    k.chamada();
    EXPECT_FALSE(log.contains(k.linha)) << log.join(QStringLiteral(" | ")).toStdString();
  }
}

// Gathers the rules that hold without a provider's answer: what is refused before sending, the
// limit on discounts, when a schema counts as empty, and how strictly a txid is judged.
TEST(Vencimento, RegrasDoEsquema)
{
  // A request without txid or without content is refused before anything is sent.
  Cenario c;
  TKitPixEndPointCobV& ep = *c.psp.epCobV;
  // Turns a call into a comparable text: the exception's message, or "aceito" when nothing was
  // thrown. A call that is wrongly accepted therefore fails as a plain mismatch of two strings.
  const auto recusa = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const EKitPixException& e) {
      return e.Message();
    }
    return QStringLiteral("aceito");
  };
  const QString txidInvalido = QStringLiteral("Parâmetros txid inválido ou não informado");
  // Filled before the refusals so that the check after the loop can show it untouched. It also
  // makes the blank txid the only fault in the revision below.
  ep.CobVRevisada.valor.original = Currency(1);
  // The first two entries show that a txid of blanks counts as missing, just as an empty one does.
  // The last one has a good txid but a request never filled, and gets the message about the
  // object.
  const struct {
    std::function<void()> chamada;
    QString mensagem;
  } recusas[] = {
      {[&] { ep.CriarCobranca(QStringLiteral("  ")); }, txidInvalido},
      {[&] { ep.RevisarCobranca(QStringLiteral("  ")); }, txidInvalido},
      {[&] { ep.ConsultarCobranca(QString(), 0); }, txidInvalido},
      {[&] { ep.CriarCobranca(TxId(1)); }, QStringLiteral("Objeto CobVSolicitada não preenchido")},
  };
  for (const auto& k : recusas) {
    SCOPED_TRACE(k.mensagem.toStdString());
    EXPECT_EQ(recusa(k.chamada), k.mensagem);
  }
  // An empty txid clears nothing: the revision waiting to go is still there.
  EXPECT_EQ(ep.CobVRevisada.valor.original, Currency(1));
  ep.CobVRevisada.Clear();
  EXPECT_EQ(recusa([&] { ep.RevisarCobranca(TxId(1)); }), QStringLiteral("Objeto CobVRevisada não preenchido"));
  EXPECT_TRUE(c.fake.https.requisicoes.Todos().empty());

  // At most three fixed-date discounts, from the caller or from an answer.
  const QString limite = QStringLiteral("Limite de descontoDataFixa atingido (3)");
  TKitPIXDesconto d;
  // Three entries are taken and the fourth New throws without adding anything, so the count stays
  // at 3 after the refusal.
  for (int i = 0; i < 3; ++i) d.descontosDataFixa.New();
  EXPECT_EQ(recusa([&] { d.descontosDataFixa.New(); }), limite);
  EXPECT_EQ(d.descontosDataFixa.Count(), 3);
  // Insert checks no limit: only Add, New and reading do.
  d.descontosDataFixa.Insert(1, std::make_unique<TKitPIXDescontoDataFixa>());
  EXPECT_EQ(d.descontosDataFixa.Count(), 4);
  // The limit is met while reading as well. The four entries are empty objects, so it is their
  // number that counts and not their content, and the refusal reaches the caller of SetAsJSON.
  TKitPIXCobVCompleta lida;
  EXPECT_EQ(recusa([&] {
              lida.SetAsJSON(
                  R"({"valor":{"original":"1.00","desconto":{"modalidade":1,"descontoDataFixa":[{},{},{},{}]}}})");
            }),
            limite);

  // An answer always writes txid, revisao and status; a discount of no modality with a value is an
  // empty object.
  TKitPIXCobVGerada g;
  // A value with no modality is enough for the discount to count as filled, so its key is written,
  // but with nothing inside. The original of 0 is written beside it as "0.00".
  g.valor.desconto.valorPerc = Currency(1);
  EXPECT_EQ(g.AsJSON(), QStringLiteral(R"({"valor":{"original":"0.00","desconto":{}},"txid":"","revisao":0,"status":""})"));
  // The groups in their order: the calendar, the payer, the receiver, the location, the value.
  TKitPIXCobVGerada ordem;
  // The groups are filled in exactly the reverse of the expected order, from the value back to the
  // calendar. The order in the text can therefore come only from the schema.
  ordem.valor.original = Currency(1);
  ordem.loc.location = QStringLiteral("pix.exemplo/cobv/7");
  ordem.recebedor.Setnome(QStringLiteral("Loja"));
  ordem.devedor.Setnome(QStringLiteral("Ana"));
  ordem.calendario.SetdataDeVencimento(Data(2030, 5, 10));
  EXPECT_EQ(ordem.AsJSON(),
            QStringLiteral(R"({"calendario":{"dataDeVencimento":"2030-05-10","validadeAposVencimento":0},)"
                           R"("devedor":{"nome":"Ana"},"recebedor":{"nome":"Loja"},"loc":{"location":"pix.exemplo/cobv/7"},)"
                           R"("valor":{"original":"1.00"},"txid":"","revisao":0,"status":""})"));
  // Its own fields count as the nested groups do: one of them alone is an answer to write.
  const std::pair<const char*, std::function<void(TKitPIXCobVGerada&)>> sozinhos[] = {
      {"txid", [](TKitPIXCobVGerada& a) { a.SettxId(QStringLiteral("T1")); }},
      {"revisao", [](TKitPIXCobVGerada& a) { a.Setrevisao(1); }},
      {"status", [](TKitPIXCobVGerada& a) { a.status = TKitPIXStatusCobranca::stcATIVA; }},
  };
  for (const auto& [membro, poe] : sozinhos) {
    SCOPED_TRACE(membro);
    // A new charge for each entry, so the member under test is the only one that is set.
    TKitPIXCobVGerada so;
    poe(so);
    EXPECT_FALSE(so.IsEmpty());
  }

  // The endpoint's schemas keep the relaxed rules of a provider in strict mode; the strict txid rule
  // holds only where a caller asks for it.
  ASSERT_TRUE(c.psp.IsBacen());
  // Five letters are far below the strict minimum of 26, yet they are taken: the PSP being in
  // Central Bank mode does not by itself switch this schema to the strict rule.
  ep.CobVGerada.SettxId(QStringLiteral("curto"));
  EXPECT_EQ(ep.CobVGerada.txId(), QStringLiteral("curto"));
  ep.CobVGerada.SetIsBacen(true);
  // Under the strict rule a short txid throws, and the value held before stays. A failed setter
  // does not leave the field empty.
  EXPECT_THROW(ep.CobVGerada.SettxId(QStringLiteral("outro")), EKitPixException);
  EXPECT_EQ(ep.CobVGerada.txId(), QStringLiteral("curto"));
  // From 26 to 35 letters and digits, both bounds taken.
  for (const auto& [tamanho, aceito] : {std::pair{25, false}, {26, true}, {35, true}, {36, false}}) {
    const QString txid = QString(tamanho, QLatin1Char('A'));
    bool recusado = false;
    try {
      ep.CobVGerada.SettxId(txid);
    } catch (const EKitPixException&) {
      recusado = true;
    }
    EXPECT_EQ(recusado, !aceito) << tamanho;
    if (aceito) EXPECT_EQ(ep.CobVGerada.txId(), txid) << tamanho;
  }
  // An answer's txid is read as it stands, under those rules too.
  ep.CobVGerada.SetAsJSON(QStringLiteral(R"({"txid":"lido"})"));
  EXPECT_EQ(ep.CobVGerada.txId(), QStringLiteral("lido"));
  // A negative revision of either kind of charge is stored as 0.
  ep.CobVGerada.Setrevisao(-3);
  EXPECT_EQ(ep.CobVGerada.revisao(), 0);
  TKitPIXCobGerada imediata;
  imediata.Setrevisao(-1);
  EXPECT_EQ(imediata.revisao(), 0);
  imediata.Setrevisao(2);
  EXPECT_EQ(imediata.revisao(), 2);
}

// What each schema writes: a calendar with only its due date (the validity as 0, a negative one left out), an
// original of 0 beside a fine, a fixed-date discount of no value (empty, yet written in its list), a percentage
// discount (its list, never the single value) and a per-business-day one (the single value, never the list);
// dates keep the day alone.
TEST(Vencimento, OQueCadaEsquemaEscreve)
{
  TKitPIXCalendarioCobVSolicitada cal;
  // The added 0.4 is 09:36 of the same day. The setter drops it at once, so what is read back is
  // already midnight and not merely printed as a date.
  cal.SetdataDeVencimento(TDateTime(Data(2030, 5, 10).Val + 0.4));
  EXPECT_EQ(cal.dataDeVencimento().Val, Data(2030, 5, 10).Val);
  EXPECT_EQ(cal.AsJSON(), QStringLiteral(R"({"calendario":{"dataDeVencimento":"2030-05-10","validadeAposVencimento":0}})"));
  cal.validadeAposVencimento = -1; // a negative validity is left out
  EXPECT_EQ(cal.AsJSON(), QStringLiteral(R"({"calendario":{"dataDeVencimento":"2030-05-10"}})"));

  TKitPIXDescontoDataFixa semValor;
  // 0.9 of a day is 21:36, close to midnight, so rounding instead of cutting would move the date
  // to 1 May.
  semValor.Setdata(TDateTime(Data(2030, 4, 30).Val + 0.9));
  EXPECT_EQ(semValor.data().Val, Data(2030, 4, 30).Val);
  // A fixed-date discount needs both its date and its value to count as filled. This does not
  // decide whether it is written: inside a discount's list the entry without a value still goes
  // out, as "0.00".
  EXPECT_TRUE(semValor.IsEmpty()) << "a date without a value";
  TKitPIXDescontoDataFixa semData;
  semData.valorPerc = Currency(5);
  EXPECT_TRUE(semData.IsEmpty()) << "a value without a date";

  using DM = TKitPIXDescontoModalidade;
  const struct {
    const char* nome;
    std::function<void(TKitPIXCobVValor&)> monta;
    const char* json;
  } casos[] = {
      {"original zero with a fine",
       [](TKitPIXCobVValor& v) {
         v.multa.modalidade = TKitPIXValoresModalidade::pvmValorFixo;
         v.multa.valorPerc = Currency(2);
       },
       R"({"original":"0.00","multa":{"modalidade":1,"valorPerc":"2.00"}})"},
      {"a fine of no value: its modality alone",
       [](TKitPIXCobVValor& v) { v.multa.modalidade = TKitPIXValoresModalidade::pvmValorFixo; },
       R"({"original":"0.00","multa":{"modalidade":1}})"},
      {"a fixed-date discount of no value",
       [&](TKitPIXCobVValor& v) {
         // Uses the date stored above, from which the time was already cut, hence the capture by
         // reference.
         v.desconto.modalidade = DM::pdmValorFixo;
         v.desconto.descontosDataFixa.New().Setdata(semValor.data());
       },
       R"({"original":"0.00","desconto":{"modalidade":1,"descontoDataFixa":[{"data":"2030-04-30","valorPerc":"0.00"}]}})"},
      {"percentage: the list only",
       [](TKitPIXCobVValor& v) {
         v.desconto.modalidade = DM::pdmPercentual;
         v.desconto.valorPerc = Currency(3);
         TKitPIXDescontoDataFixa& d = v.desconto.descontosDataFixa.New();
         d.Setdata(Data(2030, 5, 1));
         d.valorPerc = Currency(5);
       },
       R"({"original":"0.00","desconto":{"modalidade":2,"descontoDataFixa":[{"data":"2030-05-01","valorPerc":"5.00"}]}})"},
      {"per business day: the value only",
       [](TKitPIXCobVValor& v) {
         // Modality 4 writes its single value, 0.1 as "0.10". The dated entry added after it must
         // leave no trace in the text.
         v.desconto.modalidade = DM::pdmValorDiaUtil;
         v.desconto.valorPerc = Currency(0.1);
         v.desconto.descontosDataFixa.New().Setdata(Data(2030, 5, 1));
       },
       R"({"original":"0.00","desconto":{"modalidade":4,"valorPerc":"0.10"}})"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    // A new value for each case keeps the rules of one from reaching the next. AsJSON wraps the
    // members in the object's name, so the expected text is placed inside {"valor":...} before the
    // comparison.
    TKitPIXCobVValor v;
    k.monta(v);
    EXPECT_EQ(v.AsJSON(), QStringLiteral(R"({"valor":%1})").arg(QString::fromUtf8(k.json)));
  }
}

// A copy takes every field and nested schema, the lists deeply, and keeps its own object name, and a cleared
// charge writes what a new one writes; through AssignSchema only a fixed-date discount and a complete charge
// copy, from their own class alone, and the other classes refuse.
TEST(Vencimento, CopiasDosEsquemas)
{
  // Each kind of nesting appears at least once: plain groups, a list inside a group of a group,
  // and the list of payments at the top. A copy that missed a level would write a shorter text.
  const QString json = QStringLiteral(
      R"({"chave":"chave@exemplo.com","calendario":{"criacao":"2030-05-01T10:00:00.000-03:00","dataDeVencimento":"2030-05-10",)"
      R"("validadeAposVencimento":5},"devedor":{"cpf":"12345678909","nome":"Fulano"},)"
      R"("loc":{"id":7,"location":"pix.exemplo/cobv/7"},"valor":{"original":"100.00","desconto":{"modalidade":1,)"
      R"("descontoDataFixa":[{"data":"2030-05-05","valorPerc":"3.00"}]},"multa":{"modalidade":2,"valorPerc":"2.00"}},)"
      R"("txid":"VENC1","revisao":2,"status":"ATIVA","pix":[{"endToEndId":"E1","txid":"VENC1","valor":"100.00"}]})");
  TKitPIXCobVCompleta origem;
  origem.SetAsJSON(json);
  // Preconditions for the comparisons below. If the reading had lost the lists, the copy and its
  // source could be equal simply because both were missing them.
  ASSERT_EQ(origem.valor.desconto.descontosDataFixa.Count(), 1);
  ASSERT_EQ(origem.pix.Count(), 1);
  TKitPIXCobVCompleta copia;
  copia.Assign(origem);
  EXPECT_EQ(copia.AsJSON(), origem.AsJSON());
  // Changes the source after the copy was made. If the two shared their entries, the copy would
  // now show 9 instead of 3.
  origem.valor.desconto.descontosDataFixa.Items(0).valorPerc = Currency(9);
  EXPECT_EQ(copia.valor.desconto.descontosDataFixa.Items(0).valorPerc, Currency(3)) << "the list copied, not shared";

  TKitPIXCobVCompleta outra;
  outra.AssignSchema(copia);
  EXPECT_EQ(outra.AsJSON(), copia.AsJSON());
  TKitPIXCobVGerada gerada;
  gerada.SetAsJSON(QStringLiteral(R"({"txid":"OUTRA","revisao":1})"));
  // A generated charge given to a complete one is ignored without an exception. This differs from
  // the classes tried at the end, which throw whatever they are given; here the caller gets no
  // sign that nothing was copied.
  outra.AssignSchema(gerada);
  EXPECT_EQ(outra.AsJSON(), copia.AsJSON()) << "a charge of another class copies nothing";
  // Compared with a newly built charge and not with a fixed text, so any field that Clear forgot
  // to reset would appear as a difference.
  outra.Clear();
  EXPECT_EQ(outra.AsJSON(), TKitPIXCobVCompleta().AsJSON()) << "cleared whole: the calendar's zone, the revision, the pix";

  TKitPIXDescontoDataFixa d, e;
  d.Setdata(Data(2030, 5, 5));
  d.valorPerc = Currency(1);
  e.AssignSchema(d);
  EXPECT_EQ(e.AsJSON(), d.AsJSON());
  // The source is a discount and not a fixed-date entry. Nothing is copied and nothing is cleared:
  // the value of 1 taken before stays.
  e.AssignSchema(TKitPIXDesconto());
  EXPECT_EQ(e.valorPerc, Currency(1));

  // The fine copied from the abatement is still written as the fine.
  TKitPIXCobVValor v;
  v.abatimento.modalidade = TKitPIXValoresModalidade::pvmPercentual;
  v.abatimento.valorPerc = Currency(4);
  // Both rules have the same class and differ by the object name each was given when built. Assign
  // must copy the modality and the value but leave that name, or the fine would be written under
  // the abatement's key.
  v.multa.Assign(v.abatimento);
  EXPECT_EQ(v.multa.AsJSON(), QStringLiteral(R"({"multa":{"modalidade":2,"valorPerc":"4.00"}})"));

  // Expects the given schema to refuse any AssignSchema, with its own class name at the end of the
  // message. The source is a complete charge, a class unlike that of each target tried below.
  const auto recusa = [](TKitPIXSchema& s, const QString& classe) {
    try {
      s.AssignSchema(TKitPIXCobVCompleta());
      ADD_FAILURE() << classe.toStdString() << " copied through AssignSchema";
    } catch (const EKitPixException& x) {
      EXPECT_EQ(x.Message(), QStringLiteral("Método AssignSchema não implementado para Classe ") + classe);
    }
  };
  TKitPIXCobVSolicitada solicitada;
  TKitPIXCobVValor valor;
  recusa(gerada, QStringLiteral("TKitPIXCobVGerada"));
  recusa(solicitada, QStringLiteral("TKitPIXCobVSolicitada"));
  recusa(valor, QStringLiteral("TKitPIXCobVValor"));
  // The refused copy must not have touched the target: it still holds the txid read earlier.
  EXPECT_EQ(gerada.txId(), QStringLiteral("OUTRA"));
}

// Every modality goes by its position in its list, written and read; a discount reads its single value only
// above position 2 and its fixed-date list only up to 2.
TEST(Vencimento, CadaModalidadeVaiPelaSuaPosicao)
{
  using VM = TKitPIXValoresModalidade;
  using JM = TKitPIXJurosModalidade;
  using DM = TKitPIXDescontoModalidade;
  // The index in the list given is the number expected in the JSON. Each value is written, with
  // position 0 leaving the key out, and then read back from a text built with the rule's own
  // object name. For interest at index 3 the text is {"juros":{"modalidade":3}} and the value read
  // must be pjmPercentualMesDiasCorridos.
  const auto confere = [](auto& regra, const auto& valores) {
    for (int i = 0; i < int(std::size(valores)); ++i) {
      SCOPED_TRACE(i);
      regra.Clear();
      regra.modalidade = valores[i];
      regra.valorPerc = Currency(1);
      const QString json = regra.AsJSON();
      EXPECT_EQ(json.contains(QStringLiteral("\"modalidade\":%1").arg(i)), i > 0) << json.toStdString();
      // Cleared between writing and reading. Otherwise the modality set above would still be
      // there, and the reading would seem to work even if it did nothing.
      regra.Clear();
      regra.SetAsJSON(QStringLiteral(R"({"%1":{"modalidade":%2}})").arg(regra.NomeObjeto()).arg(i));
      EXPECT_EQ(regra.modalidade, valores[i]);
    }
  };
  TKitPIXModalidadeValor multa(QStringLiteral("multa"));
  confere(multa, std::array{VM::pvmNenhum, VM::pvmValorFixo, VM::pvmPercentual});
  TKitPIXJuros juros(QStringLiteral("juros"));
  confere(juros, std::array{JM::pjmNenhum, JM::pjmValorDiasCorridos, JM::pjmPercentualDiaDiasCorridos,
                            JM::pjmPercentualMesDiasCorridos, JM::pjmPercentualAnoDiasCorridos, JM::pjmValorDiasUteis,
                            JM::pjmPercentualDiaDiasUteis, JM::pjmPercentualMesDiasUteis,
                            JM::pjmPercentualAnoDiasUteis});
  TKitPIXDesconto desconto;
  confere(desconto, std::array{DM::pdmNenhum, DM::pdmValorFixo, DM::pdmPercentual, DM::pdmValorDiaCorrido,
                               DM::pdmValorDiaUtil, DM::pdmPercentualDiaCorrido, DM::pdmPercentualDiaUtil});
  // What a discount reads beside its modality.
  for (int m = 0; m <= 6; ++m) {
    SCOPED_TRACE(m);
    desconto.SetAsJSON(QStringLiteral(R"({"desconto":{"modalidade":%1,"valorPerc":"0.50",)"
                                      R"("descontoDataFixa":[{"data":"2030-05-01","valorPerc":"5.00"}]}})")
                           .arg(m));
    EXPECT_EQ(desconto.valorPerc, m > 2 ? Currency(0.5) : Currency());
    EXPECT_EQ(desconto.descontosDataFixa.Count(), m > 2 ? 0 : 1);
  }
  // From position 3 the single value is always written, 0.00 too.
  desconto.Clear();
  desconto.modalidade = DM::pdmValorDiaCorrido;
  EXPECT_EQ(desconto.AsJSON(), QStringLiteral(R"({"desconto":{"modalidade":3,"valorPerc":"0.00"}})"));
  // A revision writes its status last, and only when it has one; a status alone is not empty.
  TKitPIXCobVRevisada r;
  // Set before the value, although it is written after it.
  r.status = TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR;
  EXPECT_FALSE(r.IsEmpty());
  r.valor.original = Currency(1);
  EXPECT_EQ(r.AsJSON(), QStringLiteral(R"({"valor":{"original":"1.00"},"status":"REMOVIDA_PELO_USUARIO_RECEBEDOR"})"));
  r.status = TKitPIXStatusCobranca::stcNENHUM;
  EXPECT_EQ(r.AsJSON(), QStringLiteral(R"({"valor":{"original":"1.00"}})"));
  r.status = TKitPIXStatusCobranca::stcATIVA;
  r.Clear();
  EXPECT_EQ(r.status, TKitPIXStatusCobranca::stcNENHUM);
  EXPECT_TRUE(r.IsEmpty());
  // The endpoint needs its PSP.
  try {
    TKitPixEndPointCobV semPsp(nullptr);
    ADD_FAILURE() << "an endpoint without its PSP";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }
}

// A due-date request read from INI text: the revision reads the payer up to the name only, then its status.
TEST(Vencimento, CarregaDeIni)
{
  // The section name is left out so that the same text can be read as a request and as a revision.
  // The values need work to become JSON: "100,5" has a decimal comma and "1.5" a point, the CEP
  // "80010" is padded to "00080010", "pr" is raised to "PR", and a bias of 180 minutes becomes the
  // offset -03:00.
  const QString corpo = QStringLiteral(
      "chave=loja@pix.com.br\nsolicitacaoPagador=Mensalidade\ncriacao=2030-05-01T08:30:00\ncriacaoBias=180\n"
      "dataDeVencimento=2030-05-10T15:00:00\nvalidadeAposVencimento=30\nvalorOriginal=100,5\nmultaModalidade=2\n"
      "multaValorPercentual=2\njurosModalidade=3\njurosValorPercentual=1.5\nabatimentoModalidade=1\n"
      "abatimentoValorPercentual=5\ndescontoModalidade=4\ndescontoValorPercentual=0.5\ndevedorCPF=123.456.789-09\n"
      "devedorNome=Fulano\ndevedorEmail=fulano@exemplo.com\ndevedorLogradouro=Rua A\ndevedorCidade=Curitiba\n"
      "devedorUF=pr\ndevedorCEP=80010\nstatus=3\n"
      "[infoAdicionais001]\nnome=Mesa\nvalor=7\n[infoAdicionais002]\nnome=Turma\nvalor=B\n"
      "[infoAdicionais004]\nnome=Depois\nvalor=da falta\n"); // the walk stops at the missing 003
  TKitPIXCobVSolicitada s;
  s.valor.desconto.descontosDataFixa.New().Setdata(Data(2030, 5, 1)); // not read from INI: kept
  s.LoadFromIni(QStringLiteral("[CobVSolicitada]\n") + corpo);
  EXPECT_EQ(s.valor.desconto.descontosDataFixa.Count(), 1) << "the request is filled, not cleared first";
  // The dated discount kept from before does not appear, since modality 4 writes only its single
  // value. The "status=3" in the text has no effect on a request, which has no such member in its
  // output.
  EXPECT_EQ(s.AsJSON(),
            QStringLiteral(
                R"({"chave":"loja@pix.com.br","solicitacaoPagador":"Mensalidade","infoAdicionais":[{"nome":"Mesa","valor":"7"},)"
                R"({"nome":"Turma","valor":"B"}],"calendario":{"criacao":"2030-05-01T08:30:00.000-03:00",)"
                R"("dataDeVencimento":"2030-05-10","validadeAposVencimento":30},"devedor":{"cpf":"12345678909","nome":"Fulano",)"
                R"("email":"fulano@exemplo.com","logradouro":"Rua A","cidade":"Curitiba","cep":"00080010","uf":"PR"},)"
                R"("valor":{"original":"100.50","abatimento":{"modalidade":1,"valorPerc":"5.00"},)"
                R"("desconto":{"modalidade":4,"valorPerc":"0.50"},"juros":{"modalidade":3,"valorPerc":"1.50"},)"
                R"("multa":{"modalidade":2,"valorPerc":"2.00"}}})"));

  TKitPIXCobVRevisada r;
  // The same text read as a revision: status 3 becomes the removal by the receiver, and the
  // payer's address and e-mail are skipped although they are present.
  r.LoadFromIni(QStringLiteral("[CobVRevisada]\n") + corpo);
  EXPECT_EQ(r.status, TKitPIXStatusCobranca::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
  EXPECT_EQ(r.devedor.nome(), QStringLiteral("Fulano"));
  EXPECT_TRUE(r.devedor.email().isEmpty() && r.devedor.logradouro().isEmpty() && r.devedor.cidade().isEmpty() &&
              r.devedor.uf().isEmpty() && r.devedor.cep().isEmpty());
  EXPECT_EQ(r.infoAdicionais.Count(), 2);
  // Read again without "status": its default, none, over the one held.
  r.LoadFromIni(QStringLiteral("[CobVRevisada]\nchave=loja@pix.com.br\nsolicitacaoPagador=Outra\n"));
  EXPECT_EQ(r.solicitacaoPagador(), QStringLiteral("Outra"));
  EXPECT_EQ(r.status, TKitPIXStatusCobranca::stcNENHUM);

  TKitPIXCobVSolicitada ruim;
  // The document is validated while it is being read: the wrong final digits 00 make the whole
  // load throw.
  EXPECT_THROW(ruim.LoadFromIni(QStringLiteral("[CobVSolicitada]\ndevedorCPF=123.456.789-00\n")), EKitPixException);
}

// A text holding "[", "]" and "=" is INI content; any other text names an INI file, whose absence is an error.
TEST(Vencimento, TextoOuArquivoIni)
{
  // The directory and the file in it are removed when this object goes out of scope, also when a
  // check fails midway.
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString arquivo = pasta.filePath(QStringLiteral("cobv.ini"));
  {
    // The inner block matters: the file is flushed and closed when f is destroyed, before
    // LoadFromIni opens it by name.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[CobVSolicitada]\nchave=arquivo@pix.com.br\n");
  }
  // Each of the last three texts lacks just one kind of sign: the first has no brackets, the
  // second no "=", the third no "]". One missing sign is enough for the text to be taken as a file
  // name.
  const struct {
    QString texto;
    QString chave; // read into the request; empty: refused
  } casos[] = {
      {QStringLiteral("[CobVSolicitada]\nchave=texto@pix.com.br\n"), QStringLiteral("texto@pix.com.br")},
      {arquivo, QStringLiteral("arquivo@pix.com.br")},
      {QStringLiteral("chave=sem@secao.com\nvalorOriginal=1\n"), {}},
      {QStringLiteral("[CobVSolicitada]\nchave\n"), {}},
      {QStringLiteral("[CobVSolicitada\nchave=sem@fecho.com\n"), {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto.toStdString());
    TKitPIXCobVSolicitada s;
    if (k.chave.isEmpty()) {
      try {
        s.LoadFromIni(k.texto);
        ADD_FAILURE() << "read as INI content";
      } catch (const EKitPixException& e) {
        // The message repeats the text without its final line break, because the name is trimmed
        // first. A caller who passes malformed content is thus told about a missing file and not
        // about a syntax error.
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo INI não encontrado: ") + k.texto.trimmed());
      }
    } else {
      s.LoadFromIni(k.texto);
      EXPECT_EQ(s.chave(), k.chave);
    }
  }
}

// Takes the three webhook endpoints through configuration, lookup and removal, and then through
// their refusals. They differ in the key: the plain webhook gets it as an argument, while the
// other two take none and rely on the PSP.
TEST(Vencimento, WebhooksConfiguradosConsultadosListadosERemovidos)
{
  Cenario c;
  const QString chave = c.psp.ChavePIX();
  TKitPixEndPointWebhook& wh = *c.psp.epWebhook;
  EXPECT_THROW(wh.ConfigurarWebhook({}), EKitPixException);
  EXPECT_THROW(wh.ConfigurarWebhook(chave), EKitPixException); // nothing to send
  // Both refused calls above left nothing behind, so the count of 1 below also proves that they
  // sent nothing.
  wh.WebhookSolicitado.webhookUrl = QStringLiteral("https://loja.example/pix");
  ASSERT_TRUE(wh.ConfigurarWebhook(chave)) << wh.Problema.AsJSON().toStdString();
  EXPECT_TRUE(wh.WebhookSolicitado.IsEmpty());
  const auto put = Para(c.fake, "/api/v2/webhook/");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].Corpo, R"({"webhookUrl":"https://loja.example/pix"})");
  EXPECT_EQ(put[0].Cabecalho("Content-Type"), "application/json");

  ASSERT_TRUE(wh.ConsultarWebhook(chave));
  EXPECT_EQ(wh.WebhookConsultado.webhookUrl, QStringLiteral("https://loja.example/pix"));
  EXPECT_EQ(wh.WebhookConsultado.chave, chave);
  // The time is the provider's, so the test can only ask that one was read and not which.
  EXPECT_GT(wh.WebhookConsultado.criacao.Val, 0);
  // A refused call clears nothing: the last answer and the last problem stay.
  wh.Problema.detail = QStringLiteral("anterior");
  // The second call has a good key but no body, as the successful configuration emptied it. In
  // both, the check comes before the clearing, so the answer and the detail planted above survive.
  for (const auto& recusa : std::initializer_list<std::function<void()>>{[&] { wh.ConsultarWebhook({}); },
                                                                          [&] { wh.ConfigurarWebhook(chave); }}) {
    EXPECT_THROW(recusa(), EKitPixException);
    EXPECT_EQ(wh.WebhookConsultado.chave, chave);
    EXPECT_EQ(wh.Problema.detail, QStringLiteral("anterior"));
  }
  ASSERT_TRUE(wh.ConsultarWebhooks(Data(2024, 1, 1), Data(2031, 1, 1), -1, 0));
  ASSERT_EQ(wh.WebhooksConsultados.webhooks.Count(), 1);
  // A negative page is sent by this list and only 0 means no page. The list of recurrences behaves
  // otherwise: there a page of -1 is left out.
  EXPECT_TRUE(Para(c.fake, "/api/v2/webhook").back().Alvo.endsWith("&paginacao.paginaAtual=-1"));
  ASSERT_TRUE(wh.CancelarWebhook(chave));
  // The lookup after the removal proves that the webhook is really gone at the provider; the
  // successful return alone would not.
  EXPECT_FALSE(wh.ConsultarWebhook(chave));
  EXPECT_EQ(wh.Problema.status, 404);

  // Recurrences: configured under the key, read and removed without it.
  TKitPixEndPointWebhookRec& rec = *c.psp.epWebhookRec;
  EXPECT_THROW(rec.ConfigurarWebhookRec(), EKitPixException);
  rec.WebhookRecSolicitado.webhookUrl = QStringLiteral("https://loja.example/rec");
  ASSERT_TRUE(rec.ConfigurarWebhookRec()) << rec.Problema.AsJSON().toStdString();
  ASSERT_TRUE(rec.ConsultarWebhookRec());
  EXPECT_EQ(rec.WebhookRecConsultado.webhookUrl, QStringLiteral("https://loja.example/rec"));
  ASSERT_TRUE(rec.CancelarWebhookRec());
  EXPECT_TRUE(rec.WebhookRecConsultado.IsEmpty()) << "the answer read before goes with the next call";

  // Recurring charges: always under the PSP's key.
  TKitPixEndPointWebhookCobR& cobr = *c.psp.epWebhookCobR;
  // The driver does not check the scheme. The address goes out as given and it is the provider
  // that refuses it, hence false with a problem and no exception. The refused call also empties
  // the body, so the address is set again below.
  cobr.WebhookCobRSolicitado.webhookUrl = QStringLiteral("http://inseguro.example/cobr");
  EXPECT_FALSE(cobr.ConfigurarWebhookCobR());
  EXPECT_EQ(cobr.Problema.detail, QStringLiteral("webhookUrl deve ser https"));
  cobr.WebhookCobRSolicitado.webhookUrl = QStringLiteral("https://loja.example/cobr");
  ASSERT_TRUE(cobr.ConfigurarWebhookCobR());
  ASSERT_TRUE(cobr.ConsultarWebhookCobR());
  EXPECT_EQ(cobr.WebhookCobRConsultado.webhookUrl, QStringLiteral("https://loja.example/cobr"));
  ASSERT_TRUE(cobr.CancelarWebhookCobR());
  EXPECT_TRUE(cobr.WebhookCobRConsultado.IsEmpty()) << "the answer read before goes with the next call";
  EXPECT_EQ(Para(c.fake, "/api/v2/webhookcobr/").back().Caminho, "/api/v2/webhookcobr/" + chave.toUtf8());
  EXPECT_EQ(Para(c.fake, "/api/v2/webhookrec").back().Caminho, "/api/v2/webhookrec");

  // A PSP on its own, with neither key nor connection. The lookup has to throw before it would
  // need either, and the planted answer shows that the clearing comes after the key check.
  TKitPSPTeste semChave;
  semChave.epWebhookCobR->WebhookCobRConsultado.webhookUrl = QStringLiteral("https://loja.example/cobr");
  EXPECT_THROW(semChave.epWebhookCobR->ConsultarWebhookCobR(), EKitPixException);
  EXPECT_EQ(semChave.epWebhookCobR->WebhookCobRConsultado.webhookUrl, QStringLiteral("https://loja.example/cobr"))
      << "refused without the PSP's key: nothing cleared";

  // Zero dates still go as "inicio" and "fim"; no paging without a page.
  (void)wh.ConsultarWebhooks(TDateTime(), TDateTime(), 0, 0);
  EXPECT_TRUE(Para(c.fake, "/api/v2/webhook").back().Alvo.endsWith(
      "/webhook?inicio=1899-12-30T00%3A00%3A00.000Z&fim=1899-12-30T00%3A00%3A00.000Z"));

  // Only 204 counts as a removal.
  rec.WebhookRecSolicitado.webhookUrl = QStringLiteral("https://loja.example/rec");
  // A webhook is set up again so that the removal below finds something to remove and the server
  // really answers 204.
  ASSERT_TRUE(rec.ConfigurarWebhookRec());
  // Turns the success of a removal into 200 after the server has answered. Anything that is not
  // 204 passes unchanged.
  c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString&, const TKitCabecalhosHttp&, int& codigo, QByteArray&) {
    if (codigo == 204) codigo = 200;
  };
  EXPECT_FALSE(rec.CancelarWebhookRec());
  // Two sources are at work: the returned flag follows the altered code, while the status in
  // Problema is still the one the server gave. A caller may thus see false beside a status that
  // looks like success.
  EXPECT_EQ(rec.Problema.status, 204) << "the status the server gave";
  c.psp.QuandoReceberRespostaHttp = nullptr;
}

// Each of the three removals counts only 204 as success: answered 200 it returns false with the status in
// its problem. A listing sends its page size alone when no page is given.
TEST(Vencimento, CadaRemocaoDeWebhookSoCom204EAListaComSeuTamanhoDePagina)
{
  Cenario c;
  const QString chave = c.psp.ChavePIX();
  TKitPixEndPointWebhook& wh = *c.psp.epWebhook;
  TKitPixEndPointWebhookRec& rec = *c.psp.epWebhookRec;
  TKitPixEndPointWebhookCobR& cobr = *c.psp.epWebhookCobR;
  wh.WebhookSolicitado.webhookUrl = QStringLiteral("https://loja.example/pix");
  ASSERT_TRUE(wh.ConfigurarWebhook(chave)) << wh.Problema.AsJSON().toStdString();
  rec.WebhookRecSolicitado.webhookUrl = QStringLiteral("https://loja.example/rec");
  ASSERT_TRUE(rec.ConfigurarWebhookRec()) << rec.Problema.AsJSON().toStdString();
  cobr.WebhookCobRSolicitado.webhookUrl = QStringLiteral("https://loja.example/cobr");
  ASSERT_TRUE(cobr.ConfigurarWebhookCobR()) << cobr.Problema.AsJSON().toStdString();

  // Page 0 is left out and the size of 25 is sent. The "Z" in the check is the end of the "fim"
  // date, so nothing else stands between the two.
  ASSERT_TRUE(wh.ConsultarWebhooks(Data(2024, 1, 1), Data(2031, 1, 1), 0, 25));
  const QByteArray alvo = Para(c.fake, "/api/v2/webhook").back().Alvo;
  EXPECT_TRUE(alvo.endsWith("Z&paginacao.itensPorPagina=25")) << alvo.toStdString();
  EXPECT_FALSE(alvo.contains("paginaAtual")) << alvo.toStdString();

  c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString&, const TKitCabecalhosHttp&, int& codigo, QByteArray&) {
    if (codigo == 204) codigo = 200;
  };
  const struct {
    const char* nome;
    std::function<bool()> remove;
    // A reference into the endpoint and not a copy, so the last loop, which runs after new calls,
    // sees the problem as it is then.
    TKitPIXProblema& problema;
  } casos[] = {
      {"CancelarWebhook", [&] { return wh.CancelarWebhook(chave); }, wh.Problema},
      {"CancelarWebhookRec", [&] { return rec.CancelarWebhookRec(); }, rec.Problema},
      {"CancelarWebhookCobR", [&] { return cobr.CancelarWebhookCobR(); }, cobr.Problema},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    EXPECT_FALSE(k.remove());
    EXPECT_EQ(k.problema.status, 204) << "the status the server gave";
  }
  c.psp.QuandoReceberRespostaHttp = nullptr;
  // The next call of each endpoint empties the problem its failure left.
  wh.WebhookSolicitado.webhookUrl = QStringLiteral("https://loja.example/pix");
  rec.WebhookRecSolicitado.webhookUrl = QStringLiteral("https://loja.example/rec");
  cobr.WebhookCobRSolicitado.webhookUrl = QStringLiteral("https://loja.example/cobr");
  EXPECT_TRUE(wh.ConfigurarWebhook(chave));
  EXPECT_TRUE(rec.ConfigurarWebhookRec());
  EXPECT_TRUE(cobr.ConfigurarWebhookCobR());
  for (const auto& k : casos) EXPECT_TRUE(k.problema.IsEmpty()) << k.nome;
}

// Each webhook call writes its line first; the refusals, in the order of their checks, send nothing. The
// recurrence's configuration goes under the PSP's key without checking it; the recurring charge's never
// runs without it.
TEST(Vencimento, WebhooksEscrevemSuaLinhaERecusamSemEnviar)
{
  QStringList log;
  Cenario c;
  c.pix.NivelLog = 2;
  c.pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  TKitPixEndPointWebhook& wh = *c.psp.epWebhook;
  TKitPixEndPointWebhookRec& rec = *c.psp.epWebhookRec;
  TKitPixEndPointWebhookCobR& cobr = *c.psp.epWebhookCobR;
  // A second driver on the same fake, its PIX key never set.
  TKitPixCD pixSemChave;
  TKitPSPTeste semChave;
  pixSemChave.NivelLog = 2;
  pixSemChave.QuandoGravarLog = c.pix.QuandoGravarLog;
  pixSemChave.TimeOut = c.pix.TimeOut;
  semChave.UrlBase = c.psp.UrlBase;
  semChave.UrlToken = c.psp.UrlToken;
  semChave.ArquivoCA = c.psp.ArquivoCA;
  semChave.SetClientID(c.psp.ClientID());
  semChave.SetClientSecret(c.psp.ClientSecret());
  pixSemChave.SetPSP(&semChave);
  const QString semChavePix = QStringLiteral("Chave Pix não informada");
  const QString chaveInvalida = QStringLiteral("Parâmetros Chave inválido ou não informado");
  // The entries run in order on shared endpoints. An empty refusal means only that the request was
  // sent: what the provider made of it is not looked at here, since some of these calls ask for
  // things that do not exist.
  const struct {
    const char* linha;
    std::function<void()> chamada;
    QString recusa; // empty: sent
  } casos[] = {
      {"ConfigurarWebhook(aChave: )", [&] { wh.ConfigurarWebhook({}); }, chaveInvalida},
      {"ConfigurarWebhook(aChave: k)", [&] { wh.ConfigurarWebhook(QStringLiteral("k")); },
       QStringLiteral("Objeto WebhookSolicitado não preenchido")},
      {"ConsultarWebhook(aChave: )", [&] { wh.ConsultarWebhook({}); }, chaveInvalida},
      {"CancelarWebhook(aChave: )", [&] { wh.CancelarWebhook({}); }, chaveInvalida},
      {"CancelarWebhook(aChave:  )", [&] { wh.CancelarWebhook(QStringLiteral(" ")); }, {}}, // a blank is a key
      {"ConsultarWebhook(aChave:  )", [&] { wh.ConsultarWebhook(QStringLiteral(" ")); }, {}},
      {"ConfigurarWebhook(aChave:  )", [&] { wh.ConfigurarWebhook(QStringLiteral(" ")); },
       QStringLiteral("Objeto WebhookSolicitado não preenchido")},
      {"ConsultarWebhooks(Inicio: 01/02/2024 00:00:00, Fim: 03/04/2025 00:00:00, PagAtual: 2, ItensPorPag: 0)",
       [&] { wh.ConsultarWebhooks(Data(2024, 2, 1), Data(2025, 4, 3), 2, 0); }, {}},
      {"ConfigurarWebhookRec", [&] { rec.ConfigurarWebhookRec(); },
       QStringLiteral("Objeto WebhookRecSolicitado não preenchido")},
      {"ConfigurarWebhookRec",
       [&] {
         // The recurrence endpoint does not look at the key, so this is sent although the PSP has
         // none. The check near the end shows the path it took.
         semChave.epWebhookRec->WebhookRecSolicitado.webhookUrl = QStringLiteral("https://loja.example/rec");
         semChave.epWebhookRec->ConfigurarWebhookRec();
       },
       {}},
      {"ConsultarWebhookRec", [&] { rec.ConsultarWebhookRec(); }, {}},
      {"CancelarWebhookRec", [&] { rec.CancelarWebhookRec(); }, {}},
      {"ConfigurarWebhookCobR", [&] { cobr.ConfigurarWebhookCobR(); },
       QStringLiteral("Objeto WebhookCobRSolicitado não preenchido")},
      {"ConfigurarWebhookCobR", [&] { semChave.epWebhookCobR->ConfigurarWebhookCobR(); }, semChavePix}, // key first
      {"ConfigurarWebhookCobR",
       [&] {
         // Now the body is filled and the refusal is still about the key. Together with the entry
         // before, where both were missing, this fixes the order: first the key, then the body.
         semChave.epWebhookCobR->WebhookCobRSolicitado.webhookUrl = QStringLiteral("https://loja.example/cobr");
         semChave.epWebhookCobR->ConfigurarWebhookCobR();
       },
       semChavePix},
      {"ConsultarWebhookCobR", [&] { semChave.epWebhookCobR->ConsultarWebhookCobR(); }, semChavePix},
      {"CancelarWebhookCobR", [&] { semChave.epWebhookCobR->CancelarWebhookCobR(); }, semChavePix},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha);
    log.clear();
    // Counted anew for each entry, since the ones that are sent raise the total.
    const size_t antes = c.fake.https.requisicoes.Todos().size();
    try {
      k.chamada();
      EXPECT_TRUE(k.recusa.isEmpty()) << "not refused";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), k.recusa);
    }
    // The operation's line must be the very first one written by the call, ahead of anything the
    // request logs. value(0) gives an empty text if the log is empty, so a missing line fails the
    // check instead of reading past the end.
    EXPECT_EQ(log.value(0), QString::fromUtf8(k.linha)) << log.join(QStringLiteral(" | ")).toStdString();
    if (!k.recusa.isEmpty()) EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), antes) << "nothing sent";
  }
  // Below level 2 no webhook call writes its line.
  c.pix.NivelLog = 1;
  log.clear();
  wh.ConsultarWebhook(QStringLiteral("k"));
  wh.ConsultarWebhooks(Data(2024, 2, 1), Data(2025, 4, 3), 2, 0); // the list checked below stays the last one
  rec.ConsultarWebhookRec();
  cobr.ConsultarWebhookCobR();
  EXPECT_EQ(log.filter(QStringLiteral("Webhook")), QStringList{}) << log.join(QStringLiteral(" | ")).toStdString();
  c.pix.QuandoGravarLog = nullptr;
  pixSemChave.QuandoGravarLog = nullptr;
  // The prefix also takes the lookups by key and the other two kinds of webhook, so the exact path
  // is compared, and the last match wins. That is the listing made just above at level 1, with
  // page 2 and no size.
  QByteArray lista;
  for (const auto& q : Para(c.fake, "/api/v2/webhook"))
    if (q.Caminho == "/api/v2/webhook") lista = q.Alvo;
  EXPECT_TRUE(lista.endsWith("&paginacao.paginaAtual=2")) << lista.toStdString();
  // A key of blanks is a key: it reaches the provider as given, in the path.
  QByteArrayList porChave;
  // Lists method and path in the order sent: the removal and the lookup with a blank key from the
  // table, then the lookup of "k". No PUT appears, because both configurations with a key lacked a
  // body and were refused.
  for (const auto& q : Para(c.fake, "/api/v2/webhook/")) porChave << q.Metodo + ' ' + q.Caminho;
  EXPECT_EQ(porChave, (QByteArrayList{"DELETE /api/v2/webhook/%20", "GET /api/v2/webhook/%20", "GET /api/v2/webhook/k"}))
      << porChave.join(" | ").toStdString();
  // Without the PSP's key the recurrence's webhook went all the same, its key empty in the path.
  const auto puts = Para(c.fake, "/api/v2/webhookrec/");
  ASSERT_FALSE(puts.empty());
  EXPECT_EQ(puts.back().Metodo, "PUT");
  EXPECT_EQ(puts.back().Caminho, "/api/v2/webhookrec/");
  try {
    TKitPixEndPointWebhookCobR semPsp(nullptr);
    ADD_FAILURE() << "an endpoint without its PSP";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }
}

// A failure of the request machinery reaches the caller as raised, and the request it interrupted has
// already been cleared.
TEST(Vencimento, FalhaDoEnvioDeUmPedidoDeRecorrenciaChegaComOPedidoJaLimpo)
{
  try {
    TKitPixEndPointSolicRec semPsp(nullptr);
    ADD_FAILURE() << "an endpoint without its PSP";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }
  // Without a driver behind it the PSP cannot send. The failure therefore arises inside the
  // request step and not in the checks of the endpoint, which the filled request below passes.
  TKitPSPTeste solto; // attached to no charge component
  TKitPixEndPointSolicRec& sol = *solto.epSolicRec;
  // 29 characters, the same length as the ids the fake hands out for recurrences.
  sol.SolicitacaoSolicitada.SetidRec(QStringLiteral("RR1234567820300501abcdefghijk"));
  sol.SolicitacaoSolicitada.destinatario.Setcpf(QStringLiteral("12345678909"));
  try {
    sol.CriarSolicitacaoConfirmacao();
    ADD_FAILURE() << "sent without its component";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }
  // The request was emptied before the send was tried, so a caller who wants to try again after
  // such a failure has to fill it anew.
  EXPECT_TRUE(sol.SolicitacaoSolicitada.IsEmpty());
}

// Follows one recurrence from its creation through the payer's approval to its charges, retries
// and cancellation. The stages build on each other: the ids taken early on are used to the end,
// and the provider refuses a charge until the approval has happened.
TEST(Vencimento, RecorrenciaSolicitadaAprovadaECobradaComRetentativas)
{
  Cenario c;
  // The recurrence, then the request to the payer to confirm it.
  TKitPixEndPointRec& rec = *c.psp.epRec;
  EXPECT_THROW(rec.CriarRecorrencia(), EKitPixException);
  TKitPIXRecSolicitada& r = rec.RecorrenciaSolicitada;
  r.vinculo.Setobjeto(QStringLiteral("Mensalidade"));
  r.vinculo.devedor.Setcpf(QStringLiteral("12345678909"));
  r.vinculo.devedor.Setnome(QStringLiteral("Fulano de Tal"));
  r.calendario.periodicidade = TKitPIXPeriodicidade::perMENSAL;
  r.calendario.dataInicial = Data(2030, 5, 1);
  r.valor.valorRec = Currency(89.9);
  r.politicaRetentativa = TKitPIXRetentativa::rttPERMITE_3R_7D;
  ASSERT_TRUE(rec.CriarRecorrencia()) << rec.Problema.AsJSON().toStdString();
  // Copied at once, since RecorrenciaGerada is emptied by later calls on the same endpoint.
  const QString idRec = rec.RecorrenciaGerada.idRec();
  EXPECT_EQ(idRec.size(), 29);
  EXPECT_EQ(rec.RecorrenciaGerada.status, TKitPIXStatusRecorrencia::strCRIADA);
  EXPECT_TRUE(rec.RecorrenciaSolicitada.IsEmpty());

  TKitPixEndPointSolicRec& sol = *c.psp.epSolicRec;
  sol.SolicitacaoSolicitada.SetidRec(idRec);
  // This date goes out as a full date-time in UTC form, unlike the due dates, which are sent as
  // the day alone.
  sol.SolicitacaoSolicitada.calendario.dataExpiracaoSolicitacao = Data(2030, 4, 25);
  sol.SolicitacaoSolicitada.destinatario.Setcpf(QStringLiteral("12345678909"));
  ASSERT_TRUE(sol.CriarSolicitacaoConfirmacao()) << sol.Problema.AsJSON().toStdString();
  const QString idSolic = sol.SolicitacaoGerada.idSolicRec();
  EXPECT_TRUE(idSolic.startsWith("SC"));
  EXPECT_EQ(sol.SolicitacaoGerada.recPayload.idRec(), idRec);
  EXPECT_EQ(sol.SolicitacaoGerada.recPayload.valor.valorRec, Currency(89.9));
  EXPECT_EQ(Para(c.fake, "/api/v2/solicrec").back().Corpo,
            R"({"idRec":")" + idRec.toUtf8() + R"(","calendario":{"dataExpiracaoSolicitacao":"2030-04-25T00:00:00.000Z"},"destinatario":{"cpf":"12345678909"}})");
  ASSERT_TRUE(sol.ConsultarSolicitacao(idSolic));
  EXPECT_EQ(sol.SolicitacaoCompleta.status, TKitPIXStatusSolicitacaoRecorrencia::ssrCRIADA);
  // Taken before the two refused lookups. They must leave both the count of requests and the last
  // answer read as they were.
  const size_t pedidos = c.fake.https.requisicoes.Todos().size();
  for (const QString& id : {QString(), QStringLiteral("  ")}) {
    try {
      sol.ConsultarSolicitacao(id);
      ADD_FAILURE() << "a request looked up without its id";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Parâmetros idSolicRec inválido ou não informado"));
    }
  }
  EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), pedidos);
  EXPECT_EQ(sol.SolicitacaoCompleta.status, TKitPIXStatusSolicitacaoRecorrencia::ssrCRIADA);

  // No charge before the payer approves.
  TKitPixEndPointCobR& cobr = *c.psp.epCobR;
  // Each call to CriarCobranca empties the request, also when the provider refuses it, so this
  // refills it before each attempt. The due date of 10 June 2030 is the one from which the retry
  // window is counted.
  const auto pedido = [&] {
    cobr.CobRSolicitada.SetidRec(idRec);
    cobr.CobRSolicitada.valor.original = Currency(89.9);
    cobr.CobRSolicitada.calendario.dataDeVencimento = Data(2030, 6, 10);
  };
  pedido();
  // With an empty txid the charge goes out as a POST and the provider picks the id. It is refused
  // because the payer has not approved yet.
  EXPECT_FALSE(cobr.CriarCobranca({}));
  EXPECT_EQ(cobr.Problema.detail, QStringLiteral("A recorrência deve estar aprovada"));
  // Changes the state at the provider alone. The driver learns of it through the lookup that
  // follows, and only then does the same charge go through.
  c.fake.AprovaRecorrencia(idRec);
  ASSERT_TRUE(rec.ConsultarRecorrencia(idRec));
  EXPECT_EQ(rec.RecorrenciaCompleta.status, TKitPIXStatusRecorrencia::strAPROVADA);
  pedido();
  ASSERT_TRUE(cobr.CriarCobranca({})) << cobr.Problema.AsJSON().toStdString();
  EXPECT_TRUE(cobr.Problema.IsEmpty()) << "the refusal before is cleared by the call";
  EXPECT_EQ(Para(c.fake, "/api/v2/cobr").back().Metodo, "POST");
  const QString txid = cobr.CobRGerada.txId();
  EXPECT_EQ(cobr.CobRGerada.status, TKitPIXStatusRegistroCobranca::srcCRIADA);
  EXPECT_TRUE(rec.ConsultarRecorrencia(idRec, txid));
  EXPECT_EQ(Para(c.fake, "/api/v2/rec/").back().Alvo, "/api/v2/rec/" + idRec.toUtf8() + "?txid=" + txid.toUtf8());
  // The retry policy was given to the recurrence and not to the charge, and it comes back in the
  // charge's answer.
  EXPECT_EQ(cobr.CobRGerada.politicaRetentativa, TKitPIXRetentativa::rttPERMITE_3R_7D);

  // Retries: three at most, each within seven days after the due date.
  const struct {
    TDateTime data;
    bool aceita;
    QString detalhe;
  } tentativas[] = {
      {Data(2030, 6, 18), false, "Data fora dos sete dias após o vencimento"},
      {TDateTime(Data(2030, 6, 11).Val + 0.625), true, {}}, // the day alone goes in the path
      {Data(2030, 6, 13), true, {}},
      {Data(2030, 6, 17), true, {}},
      {Data(2030, 6, 16), false, "Limite de três retentativas atingido"},
  };
  int aceitas = 0;
  for (const auto& t : tentativas) {
    const bool ok = cobr.SolicitarRetentativa(txid, t.data);
    EXPECT_EQ(ok, t.aceita) << PIXData(t.data).toStdString();
    if (ok) {
      ++aceitas;
      // Each accepted retry adds one attempt to the charge. The newest is last, at index aceitas -
      // 1, and a refused date must not raise the count.
      EXPECT_EQ(cobr.CobRCompleta.tentativas.Count(), aceitas);
      EXPECT_EQ(cobr.CobRCompleta.tentativas.Items(aceitas - 1).tipo, TKitPIXTipoTentativaCobranca::ttcRIFL);
      EXPECT_EQ(Para(c.fake, "/api/v2/cobr/").back().Caminho,
                "/api/v2/cobr/" + txid.toUtf8() + "/retentativa/" + PIXData(t.data).toUtf8());
    } else {
      EXPECT_EQ(cobr.Problema.detail, t.detalhe);
    }
  }
  // A zero date is caught by the endpoint itself and throws, unlike the dates above, which the
  // provider judged.
  EXPECT_THROW(cobr.SolicitarRetentativa(txid, TDateTime()), EKitPixException);

  // Cancelled, then listed.
  cobr.CobRRevisada.status = TKitPIXStatusRegistroCobranca::srcCANCELADA;
  // "ajusteDiaUtil" is written even though nothing set it, so a revision meant only to cancel
  // still sends that member as true.
  EXPECT_EQ(cobr.CobRRevisada.AsJSON(), QStringLiteral(R"({"status":"CANCELADA","ajusteDiaUtil":true})"));
  ASSERT_TRUE(cobr.RevisarCobranca(txid));
  EXPECT_TRUE(cobr.CobRRevisada.IsEmpty()) << "the request goes with its call";
  EXPECT_EQ(cobr.CobRGerada.status, TKitPIXStatusRegistroCobranca::srcCANCELADA);
  // 12 June lies inside the window, but the charge is cancelled by now, so the provider refuses.
  EXPECT_FALSE(cobr.SolicitarRetentativa(txid, Data(2030, 6, 12)));
  EXPECT_TRUE(cobr.CobRGerada.IsEmpty()) << "the revision's answer goes with the next call";
  ASSERT_TRUE(cobr.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), idRec));
  ASSERT_EQ(cobr.CobsRConsultadas.cobsr.Count(), 1);
  // The three attempts are still there: cancelling the charge does not erase its history.
  EXPECT_EQ(cobr.CobsRConsultadas.cobsr.Items(0).tentativas.Count(), 3);

  // Under a txid of its own the charge is put there, and is asked for by it.
  QStringList log;
  c.pix.NivelLog = 2;
  c.pix.QuandoGravarLog = [&log](const QString& l, bool&) { log << l; };
  // A txid chosen by the caller changes both the method and the path: a PUT on the txid instead of
  // the POST used when it was empty.
  const QString meu = TxId(7);
  pedido();
  ASSERT_TRUE(cobr.CriarCobranca(meu)) << cobr.Problema.AsJSON().toStdString();
  EXPECT_EQ(Para(c.fake, "/api/v2/cobr/").back().Metodo, "PUT");
  EXPECT_EQ(Para(c.fake, "/api/v2/cobr/").back().Caminho, "/api/v2/cobr/" + meu.toUtf8());
  EXPECT_EQ(cobr.CobRGerada.txId(), meu);
  EXPECT_TRUE(cobr.CobRSolicitada.IsEmpty());
  ASSERT_TRUE(cobr.ConsultarCobranca(meu));
  EXPECT_EQ(Para(c.fake, "/api/v2/cobr/").back().Metodo, "GET");
  EXPECT_EQ(cobr.CobRCompleta.txId(), meu);
  EXPECT_TRUE(log.contains(QStringLiteral("CriarCobrancaRecorrente(txid: %1)").arg(meu)));
  EXPECT_TRUE(log.contains(QStringLiteral("ConsultarCobrancaRecorrente(txId: %1)").arg(meu)));

  // Refused before anything is sent.
  const size_t enviadas = c.fake.https.requisicoes.Todos().size();
  const QString txidInvalido = QStringLiteral("Parâmetros txid inválido ou não informado");
  // The table runs twice, at level 2 and at level 1, so each entry prepares what it needs. The
  // second fills the revision so that the blank txid is its only fault, and the third clears what
  // the second left behind.
  const std::pair<QString, std::function<void()>> recusas[] = {
      {QStringLiteral("Objeto CobRSolicitada não preenchido"), [&] { cobr.CriarCobranca(meu); }},
      {txidInvalido,
       [&] {
         cobr.CobRRevisada.status = TKitPIXStatusRegistroCobranca::srcCANCELADA;
         cobr.RevisarCobranca(QStringLiteral("  "));
       }},
      {QStringLiteral("Objeto CobRRevisada não preenchido"),
       [&] {
         cobr.CobRRevisada.Clear();
         cobr.RevisarCobranca(meu);
       }},
      {txidInvalido, [&] { cobr.ConsultarCobranca({}); }},
      {txidInvalido, [&] { cobr.SolicitarRetentativa({}, Data(2030, 6, 12)); }},
      {QStringLiteral("Parâmetros DataLiquidacao inválido ou não informado"),
       [&] { cobr.SolicitarRetentativa(meu, TDateTime()); }},
  };
  for (const auto& [mensagem, chama] : recusas) {
    SCOPED_TRACE(mensagem.toStdString());
    try {
      chama();
      ADD_FAILURE() << "not refused";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), mensagem);
    }
  }
  // A bad CPF refuses the list query with the validator's text, after the schemas are cleared.
  ASSERT_FALSE(cobr.CobRCompleta.IsEmpty());
  try {
    // Unlike the refusals in the table, this one comes after the endpoint was emptied. A wrong
    // document therefore costs the caller the answers read before, although nothing is sent.
    cobr.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), {}, QStringLiteral("123.456.789-00"));
    ADD_FAILURE() << "a list query under a bad CPF";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("CPF inválido"));
  }
  EXPECT_TRUE(cobr.CobRCompleta.IsEmpty());
  EXPECT_TRUE(cobr.CobsRConsultadas.IsEmpty()) << "the list read before goes too";
  EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), enviadas);
  // The txid is logged as given: one blank belongs to the line's format and the other two are the
  // txid.
  EXPECT_TRUE(log.contains(QStringLiteral("RevisarCobrancaRecorrente(txId:   )")));
  EXPECT_TRUE(log.contains(QStringLiteral("SolicitarRetentativa(txId: ; data: 12/06/2030)")));
  // Below level 2 none of the operations' lines is written.
  c.pix.NivelLog = 1;
  log.clear();
  for (const auto& [mensagem, chama] : recusas)
    EXPECT_THROW(chama(), EKitPixException) << mensagem.toStdString();
  EXPECT_THROW(cobr.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), {}, QStringLiteral("123.456.789-00")),
               EKitPixException);
  // "Recorrente" is part of the lines of creation, revision, lookup and listing. The retry's line
  // lacks the word, so it is looked for by its own start.
  for (const QString& l : log)
    EXPECT_FALSE(l.contains(QLatin1String("Recorrente")) || l.startsWith(QLatin1String("SolicitarRetentativa")))
        << l.toStdString();
  c.pix.NivelLog = 2;

  // The list query: the period alone by default; every key in its order.
  ASSERT_TRUE(cobr.ConsultarCobrancas(Data(2030, 1, 1), TDateTime(Data(2030, 12, 31).Val + 0.5)));
  EXPECT_EQ(Para(c.fake, "/api/v2/cobr").back().Alvo,
            "/api/v2/cobr?inicio=2030-01-01T00%3A00%3A00.000Z&fim=2030-12-31T12%3A00%3A00.000Z");
  // The query does not follow the arguments: the agreement "C1" is passed after the status but
  // stands before it in the target. The log line checked below keeps the order of the arguments.
  ASSERT_TRUE(cobr.ConsultarCobrancas(Data(2030, 1, 1), Data(2030, 12, 31), idRec, QStringLiteral("11.222.333/0001-81"),
                                      TKitPIXStatusRegistroCobranca::srcATIVA, QStringLiteral("C1"), 2, 50));
  EXPECT_TRUE(Para(c.fake, "/api/v2/cobr")
                  .back()
                  .Alvo.endsWith("&idRec=" + idRec.toUtf8() +
                                 "&cnpj=11222333000181&convenio=C1&status=ATIVA&paginacao.paginaAtual=2&"
                                 "paginacao.itensPorPagina=50"))
      << Para(c.fake, "/api/v2/cobr").back().Alvo.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("ConsultarCobrancasRecorrentes(01/01/2030 00:00:00, 31/12/2030 00:00:00, %1, "
                                          "11.222.333/0001-81, ATIVA, C1, 2, 50)")
                               .arg(idRec)));
  // A txid of blanks is no empty one: the charge is put on it as given.
  pedido();
  // Creation tests for an empty txid only, so two blanks are sent as "%20%20". The revision
  // refuses the same text, as the table above shows. The result is ignored because only the
  // request matters.
  cobr.CriarCobranca(QStringLiteral("  "));
  EXPECT_EQ(Para(c.fake, "/api/v2/cobr/").back().Metodo, "PUT");
  EXPECT_EQ(Para(c.fake, "/api/v2/cobr/").back().Alvo, "/api/v2/cobr/%20%20");
  // Needed before the test ends: this log was declared after the scenario and is destroyed before
  // it, so a handler left in place would write to a list that no longer exists.
  c.pix.QuandoGravarLog = nullptr;
  try {
    TKitPixEndPointCobR semPsp(nullptr);
    ADD_FAILURE() << "an endpoint without its PSP";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }

  sol.SolicitacaoRevisada.status = TKitPIXStatusSolicitacaoRecorrencia::ssrCANCELADA;
  ASSERT_TRUE(sol.RevisarSolicitacao(idSolic)) << sol.Problema.AsJSON().toStdString();
  EXPECT_EQ(sol.SolicitacaoGerada.status, TKitPIXStatusSolicitacaoRecorrencia::ssrCANCELADA);
  {
    // PATCH on the request's own path with the status alone as a JSON body; the lookup a GET on it.
    const auto revisao = Para(c.fake, "/api/v2/solicrec/").back();
    EXPECT_EQ(revisao.Metodo, "PATCH");
    EXPECT_EQ(revisao.Caminho, "/api/v2/solicrec/" + idSolic.toUtf8());
    EXPECT_EQ(revisao.Corpo, R"({"status":"CANCELADA"})");
    EXPECT_EQ(revisao.Cabecalho("Content-Type"), "application/json");
    EXPECT_TRUE(sol.SolicitacaoRevisada.IsEmpty()) << "the request body is cleared with the call";
    // The prefix takes all requests on this one id. The first is the lookup made long before the
    // revision, and it carried no query.
    const auto consultas = Para(c.fake, "/api/v2/solicrec/" + idSolic.toUtf8());
    EXPECT_EQ(consultas.front().Metodo, "GET");
    EXPECT_EQ(consultas.front().Alvo, "/api/v2/solicrec/" + idSolic.toUtf8());
    EXPECT_EQ(Para(c.fake, "/api/v2/solicrec").front().Metodo, "POST");
    EXPECT_EQ(Para(c.fake, "/api/v2/solicrec").front().Alvo, "/api/v2/solicrec");
    // The id goes into the path as the caller gave it, blanks included.
    sol.ConsultarSolicitacao(idSolic + QStringLiteral(" "));
    EXPECT_EQ(Para(c.fake, "/api/v2/solicrec/").back().Alvo, "/api/v2/solicrec/" + idSolic.toUtf8() + "%20");
    sol.SolicitacaoRevisada.status = TKitPIXStatusSolicitacaoRecorrencia::ssrCANCELADA;
    sol.RevisarSolicitacao(QStringLiteral(" ") + idSolic);
    EXPECT_EQ(Para(c.fake, "/api/v2/solicrec/").back().Metodo, "PATCH");
    EXPECT_EQ(Para(c.fake, "/api/v2/solicrec/").back().Alvo, "/api/v2/solicrec/%20" + idSolic.toUtf8());
  }
  // A revision is answered with 201; a 200 is a failure that leaves no answer.
  c.psp.QuandoReceberRespostaHttp = [](const QString&, const QString&, const TKitCabecalhosHttp&, int& codigo, QByteArray&) {
    // Turns the answer to the revision into 200. The body remains that of a good answer, so the
    // failure can only come from the status.
    if (codigo == 201) codigo = 200;
  };
  sol.SolicitacaoRevisada.status = TKitPIXStatusSolicitacaoRecorrencia::ssrCANCELADA;
  EXPECT_FALSE(sol.RevisarSolicitacao(idSolic));
  EXPECT_TRUE(sol.SolicitacaoGerada.IsEmpty());
  EXPECT_FALSE(sol.Problema.IsEmpty());
  c.psp.QuandoReceberRespostaHttp = nullptr;

  // Each request's refusals before anything is sent, after its log line; a later success keeps the
  // earlier problem.
  {
    QStringList linhas;
    // Kept so that the level can be put back at the end of the block, after it has been lowered to
    // 1.
    const auto nivel = c.pix.NivelLog;
    c.pix.NivelLog = 2;
    c.pix.QuandoGravarLog = [&linhas](const QString& l, bool&) { linhas << l; };
    const size_t antes = c.fake.https.requisicoes.Todos().size();
    sol.SolicitacaoSolicitada.Clear();
    // The order fixes the list of lines compared below, one line for each entry. The entries set
    // or clear the revision themselves, since a refused call leaves it as it was and they run a
    // second time at level 1.
    const std::pair<QString, std::function<void()>> recusas[] = {
        {QStringLiteral("Objeto SolicitacaoSolicitada não preenchido"), [&] { sol.CriarSolicitacaoConfirmacao(); }},
        {QStringLiteral("Parâmetros idSolicRec inválido ou não informado"),
         [&] {
           sol.SolicitacaoRevisada.status = TKitPIXStatusSolicitacaoRecorrencia::ssrCANCELADA;
           sol.RevisarSolicitacao(QStringLiteral(" "));
         }},
        // The id is checked before the body: a blank id with nothing to revise is told as the id.
        {QStringLiteral("Parâmetros idSolicRec inválido ou não informado"),
         [&] {
           sol.SolicitacaoRevisada.Clear();
           sol.RevisarSolicitacao(QString());
         }},
        {QStringLiteral("Objeto SolicitacaoRevisada não preenchido"),
         [&] {
           sol.SolicitacaoRevisada.Clear();
           sol.RevisarSolicitacao(idSolic);
         }},
    };
    for (const auto& [mensagem, chama] : recusas) {
      SCOPED_TRACE(mensagem.toStdString());
      try {
        chama();
        ADD_FAILURE() << "not refused";
      } catch (const EKitPixException& e) {
        EXPECT_EQ(e.Message(), mensagem);
      }
    }
    EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), antes);
    // An exact comparison of the whole list: refused calls write their own line and nothing more.
    // In the second line one blank comes from the format and one from the id.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("CriarSolicitacaoConfirmacao"),
                                   QStringLiteral("RevisarSolicitacao(idSolicRec:  )"),
                                   QStringLiteral("RevisarSolicitacao(idSolicRec: )"),
                                   QStringLiteral("RevisarSolicitacao(idSolicRec: %1)").arg(idSolic)}));
    ASSERT_TRUE(sol.ConsultarSolicitacao(idSolic));
    EXPECT_TRUE(linhas.contains(QStringLiteral("ConsultarSolicitacao(%1)").arg(idSolic)));
    // The problem is still the one from the revision answered with 200 above, although this lookup
    // worked. For this endpoint the returned flag tells whether a call succeeded; a filled
    // Problema does not.
    EXPECT_FALSE(sol.Problema.IsEmpty());
    // Below level 2 none of the operations' lines is written.
    c.pix.NivelLog = 1;
    linhas.clear();
    for (const auto& [mensagem, chama] : recusas)
      EXPECT_THROW(chama(), EKitPixException) << mensagem.toStdString();
    ASSERT_TRUE(sol.ConsultarSolicitacao(idSolic));
    for (const QString& l : linhas)
      for (const char* operacao : {"CriarSolicitacaoConfirmacao", "RevisarSolicitacao(", "ConsultarSolicitacao("})
        EXPECT_FALSE(l.startsWith(QLatin1String(operacao))) << l.toStdString();
    // The list of lines lives only in this block, while the driver goes on logging, so the handler
    // must be taken away before the block ends.
    c.pix.QuandoGravarLog = nullptr;
    c.pix.NivelLog = nivel;
  }

  rec.RecorrenciaRevisada.calendario.dataFinal = Data(2031, 5, 1);
  // The refusal of the blank id leaves the revision filled, so the next call can send the end date
  // without setting it again.
  EXPECT_THROW(rec.RevisarRecorrencia(QStringLiteral(" ")), EKitPixException);
  ASSERT_TRUE(rec.RevisarRecorrencia(idRec));
  EXPECT_EQ(rec.RecorrenciaGerada.calendario.dataFinal.Val, Data(2031, 5, 1).Val);
  {
    const auto revisao = Para(c.fake, "/api/v2/rec/").back();
    EXPECT_EQ(revisao.Metodo, "PATCH");
    EXPECT_EQ(revisao.Alvo, "/api/v2/rec/" + idRec.toUtf8());
    EXPECT_EQ(revisao.Corpo, R"({"calendario":{"dataFinal":"2031-05-01"}})");
    EXPECT_EQ(revisao.Cabecalho("Content-Type"), "application/json");
    EXPECT_TRUE(rec.RecorrenciaRevisada.IsEmpty()) << "the request body is cleared with the call";
    const auto criacao = Para(c.fake, "/api/v2/rec").front();
    EXPECT_EQ(criacao.Metodo, "POST");
    EXPECT_EQ(criacao.Alvo, "/api/v2/rec");
  }
  ASSERT_TRUE(rec.ConsultarRecorrencias(Data(2030, 1, 1), Data(2030, 12, 31), {}, false, TKitPIXStatusRecorrencia::strAPROVADA));
  EXPECT_EQ(rec.RecorrenciasConsultadas.recs.Count(), 1);
  EXPECT_TRUE(Para(c.fake, "/api/v2/rec").back().Alvo.endsWith("&locationPresente=false&status=APROVADA"));
}

// The listing of recurrences: both dates always (also zero), the document by its letters and digits as a
// CPF or a CNPJ, whether a location is present always, the status and the paging only when given; its log
// line names every argument. A failed creation's problem survives a later successful look-up, which sends
// no "txid" when none is given.
TEST(Vencimento, ConsultasDeRecorrencias)
{
  try {
    TKitPixEndPointRec semPsp(nullptr);
    ADD_FAILURE() << "an endpoint without its PSP";
  } catch (const EKitPixException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Componente KitPSP não atribuido"));
  }
  QStringList log; // outlives the scenario, which still logs as it ends
  Cenario c;
  TKitPixEndPointRec& rec = *c.psp.epRec;
  // The two periods as they stand in a query. The first is the zero date-time, 30 December 1899,
  // which this list writes out in full.
  const char* zero = "inicio=1899-12-30T00%3A00%3A00.000Z&fim=1899-12-30T00%3A00%3A00.000Z";
  const char* ano = "inicio=2030-01-01T00%3A00%3A00.000Z&fim=2030-12-31T00%3A00%3A00.000Z";
  const struct {
    TDateTime inicio, fim;
    const char* documento;
    bool location;
    TKitPIXStatusRecorrencia status;
    // Zero and negative pages are both left out of this query, as the case with -1 shows, whereas
    // the webhook list sends -1 as it stands.
    int pagina, itens;
    QByteArray consulta;
  } casos[] = {
      {TDateTime(0), TDateTime(0), "", false, TKitPIXStatusRecorrencia::strNENHUM, 0, 0,
       QByteArray(zero) + "&locationPresente=false"},
      {Data(2030, 1, 1), Data(2030, 12, 31), "123.456.789-09", true, TKitPIXStatusRecorrencia::strCRIADA, -1, 5,
       QByteArray(ano) + "&cpf=12345678909&locationPresente=true&status=CRIADA&paginacao.itensPorPagina=5"},
      {Data(2030, 1, 1), Data(2030, 12, 31), "11.222.333/0001-81", false, TKitPIXStatusRecorrencia::strNENHUM, 2, 0,
       QByteArray(ano) + "&cnpj=11222333000181&locationPresente=false&paginacao.paginaAtual=2"},
      // Letters are kept, in capitals.
      {Data(2030, 1, 1), Data(2030, 12, 31), "12.abc.345/01de-35", false, TKitPIXStatusRecorrencia::strNENHUM, 0, 0,
       QByteArray(ano) + "&cnpj=12ABC34501DE35&locationPresente=false"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.consulta.toStdString());
    // The agreement "C1" is given in every case and appears in no expected query. Comparing the
    // whole target and not a part of it is what shows this; the log line further down does name
    // it.
    ASSERT_TRUE(rec.ConsultarRecorrencias(k.inicio, k.fim, QString::fromUtf8(k.documento), k.location, k.status,
                                          QStringLiteral("C1"), k.pagina, k.itens));
    EXPECT_EQ(Para(c.fake, "/api/v2/rec").back().Alvo, "/api/v2/rec?" + k.consulta);
  }
  // Up to 11 characters a document is checked as a CPF, from 12 on as a CNPJ.
  const struct {
    const char* documento;
    const char* erro;
  } recusados[] = {
      {"123.456.789-00", "CPF inválido"},
      {"123.456.789-012", "CNPJ deve ter 14 caracteres"},
  };
  for (const auto& k : recusados) {
    SCOPED_TRACE(k.documento);
    const size_t antes = c.fake.https.requisicoes.Todos().size();
    // A good listing first, so that there is a result whose disappearance can be seen. It is also
    // the one request that the count below allows for.
    ASSERT_TRUE(rec.ConsultarRecorrencias(Data(2030, 1, 1), Data(2030, 12, 31), {}, false,
                                          TKitPIXStatusRecorrencia::strNENHUM, {}, 0, 0));
    ASSERT_FALSE(rec.RecorrenciasConsultadas.IsEmpty());
    try {
      rec.ConsultarRecorrencias(Data(2030, 1, 1), Data(2030, 12, 31), QString::fromUtf8(k.documento), false,
                                TKitPIXStatusRecorrencia::strNENHUM, {}, 0, 0);
      ADD_FAILURE() << "a wrong document sent";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(k.erro));
    }
    EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), antes + 1);
    EXPECT_TRUE(rec.RecorrenciasConsultadas.IsEmpty()) << "the document is checked after the endpoint was cleared";
  }

  c.pix.NivelLog = 2;
  c.pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  rec.ConsultarRecorrencias(TDateTime(Data(2030, 1, 1).Val + (14 * 60 + 30) / 1440.0), Data(2030, 12, 31),
                            QStringLiteral("123.456.789-09"), true, TKitPIXStatusRecorrencia::strAPROVADA,
                            QStringLiteral("C1"), 1, 10);
  EXPECT_TRUE(log.contains(QStringLiteral("ConsultarRecorrencias(01/01/2030 14:30:00, 31/12/2030 00:00:00, "
                                          "123.456.789-09, True, APROVADA, C1, 1, 10)")))
      << log.join(QStringLiteral(" | ")).toStdString();
  rec.ConsultarRecorrencias(Data(2030, 1, 1), Data(2030, 12, 31), {}, false, TKitPIXStatusRecorrencia::strNENHUM, {}, 0, 0);
  EXPECT_TRUE(log.contains(QStringLiteral("ConsultarRecorrencias(01/01/2030 00:00:00, 31/12/2030 00:00:00, , False, , , 0, 0)")))
      << log.join(QStringLiteral(" | ")).toStdString();
  c.pix.QuandoGravarLog = nullptr;
  c.pix.NivelLog = 0;

  TKitPIXRecSolicitada& r = rec.RecorrenciaSolicitada;
  r.vinculo.Setobjeto(QStringLiteral("Mensalidade"));
  r.calendario.periodicidade = TKitPIXPeriodicidade::perMENSAL;
  r.calendario.dataInicial = Data(2030, 5, 1);
  // The first creation only provides an id for the lookups; the refused one that follows provides
  // the problem which must outlive them.
  ASSERT_TRUE(rec.CriarRecorrencia()) << rec.Problema.AsJSON().toStdString();
  const QString idRec = rec.RecorrenciaGerada.idRec();
  rec.RecorrenciaSolicitada.valor.valorRec = Currency(10); // no link, no calendar: refused
  EXPECT_FALSE(rec.CriarRecorrencia());
  EXPECT_EQ(rec.Problema.status, 400);
  EXPECT_TRUE(rec.RecorrenciaGerada.IsEmpty());
  // A look-up clears the endpoint before it sends, a revision waiting to go included.
  rec.RecorrenciaRevisada.calendario.dataFinal = Data(2031, 5, 1);
  ASSERT_TRUE(rec.ConsultarRecorrencia(idRec, {}));
  EXPECT_EQ(Para(c.fake, "/api/v2/rec/").back().Alvo, "/api/v2/rec/" + idRec.toUtf8());
  // Still the 400 of the failed creation: a successful lookup here does not empty Problema, so a
  // caller has to go by the returned flag.
  EXPECT_EQ(rec.Problema.status, 400);
  EXPECT_EQ(rec.RecorrenciaCompleta.idRec(), idRec);
  EXPECT_TRUE(rec.RecorrenciaRevisada.IsEmpty());
  // The id goes into the path as the caller gave it, blanks included; the refused look-up leaves no answer.
  EXPECT_FALSE(rec.ConsultarRecorrencia(idRec + QStringLiteral(" "), {}));
  EXPECT_EQ(Para(c.fake, "/api/v2/rec/").back().Alvo, "/api/v2/rec/" + idRec.toUtf8() + "%20");
  EXPECT_TRUE(rec.RecorrenciaCompleta.IsEmpty());
}

// A token the provider refuses stops a recurrence's or a webhook's request before it goes out; by then the
// endpoint was cleared, its request with it, and the webhook endpoint's problem too.
TEST(Vencimento, ARefusedTokenFindsTheRecurrenceAndWebhookRequestsCleared)
{
  Cenario c;
  // The wrong secret makes the provider refuse the token. The request for the token fails before
  // the operation's own request is made, and the failure arrives as EKitPixHttpException.
  c.psp.SetClientSecret(QStringLiteral("errado"));
  TKitPixEndPointRec& rec = *c.psp.epRec;
  TKitPixEndPointWebhook& wh = *c.psp.epWebhook;
  const struct {
    const char* nome;
    std::function<void()> chama;
    // Tells whether the endpoint was already emptied when the token failed. For the webhook it
    // includes the problem; for the recurrence only the request is looked at.
    std::function<bool()> limpo;
    QByteArray caminho;
  } casos[] = {
      {"recurrence",
       [&] {
         rec.RecorrenciaSolicitada.vinculo.Setobjeto(QStringLiteral("Mensalidade"));
         rec.CriarRecorrencia();
       },
       [&] { return rec.RecorrenciaSolicitada.IsEmpty(); }, "/api/v2/rec"},
      {"webhook",
       [&] {
         wh.WebhookSolicitado.webhookUrl = QStringLiteral("https://loja.example/pix");
         // Planted so that there is a problem to clear; an endpoint that never had one would pass
         // the check without having done anything.
         wh.Problema.status = 500;
         wh.ConfigurarWebhook(c.psp.ChavePIX());
       },
       [&] { return wh.WebhookSolicitado.IsEmpty() && wh.Problema.IsEmpty(); }, "/api/v2/webhook"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    EXPECT_THROW(k.chama(), EKitPixHttpException);
    EXPECT_TRUE(k.limpo());
    // The path searched for is that of the operation alone, so the refused token request does not
    // count.
    EXPECT_TRUE(Para(c.fake, k.caminho).empty());
  }
}

// Each recurrence operation writes its line from log level 2 only and refuses what is missing with its
// own text, before anything is sent or changed; a revision's id is checked before its body.
TEST(Vencimento, CadaOperacaoDeRecorrenciaEscreveSuaLinhaERecusaSemEnviar)
{
  QStringList log; // outlives the scenario, which still logs as it ends
  Cenario c;
  c.pix.NivelLog = 2;
  c.pix.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  TKitPixEndPointRec& rec = *c.psp.epRec;
  const size_t antes = c.fake.https.requisicoes.Todos().size();
  // The entries depend on each other. The third fills the revision, and the fourth first checks
  // that the refusal left it filled and then clears it. That ends the table in the state it began
  // with, so the second run at level 1 finds the same conditions.
  const struct {
    std::function<void()> chamada;
    QString linha, recusa;
  } casos[] = {
      {[&] { rec.CriarRecorrencia(); }, QStringLiteral("CriarRecorrencia"),
       QStringLiteral("Objeto RecorrenciaSolicitada não preenchido")},
      // The id is checked before the body: with neither, the id is named.
      {[&] { rec.RevisarRecorrencia(QStringLiteral(" ")); }, QStringLiteral("RevisarRecorrencia(idRec:  )"),
       QStringLiteral("Parâmetros idRec inválido ou não informado")},
      {[&] {
         rec.RecorrenciaRevisada.calendario.dataFinal = Data(2031, 5, 1);
         rec.RevisarRecorrencia(QStringLiteral("  "));
       },
       QStringLiteral("RevisarRecorrencia(idRec:   )"), QStringLiteral("Parâmetros idRec inválido ou não informado")},
      {[&] {
         EXPECT_FALSE(rec.RecorrenciaRevisada.IsEmpty()) << "a refused call changes nothing";
         rec.RecorrenciaRevisada.Clear();
         rec.RevisarRecorrencia(QStringLiteral("RR1"));
       },
       QStringLiteral("RevisarRecorrencia(idRec: RR1)"), QStringLiteral("Objeto RecorrenciaRevisada não preenchido")},
      {[&] { rec.ConsultarRecorrencia(QStringLiteral(" ")); }, QStringLiteral("ConsultarRecorrencia( )"),
       QStringLiteral("Parâmetros idRec inválido ou não informado")},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha.toStdString());
    log.clear();
    try {
      k.chamada();
      ADD_FAILURE() << "not refused";
    } catch (const EKitPixException& e) {
      EXPECT_EQ(e.Message(), k.recusa);
    }
    EXPECT_TRUE(log.contains(k.linha)) << log.join(QStringLiteral(" | ")).toStdString();
  }
  // Below level 2, none of the lines.
  c.pix.NivelLog = 1;
  log.clear();
  for (const auto& k : casos) {
    SCOPED_TRACE(k.linha.toStdString());
    // The refusals must not depend on the log level: at level 1 each call still throws, only
    // without its line.
    EXPECT_THROW(k.chamada(), EKitPixException);
    EXPECT_FALSE(log.contains(k.linha)) << log.join(QStringLiteral(" | ")).toStdString();
  }
  EXPECT_EQ(c.fake.https.requisicoes.Todos().size(), antes);
  c.pix.QuandoGravarLog = nullptr;
}

// Every list query sends "inicio" and "fim" always: a zero date of a plain date-time as an empty text; the
// recurrence and webhook lists write it in their own format, as the zero date-time.
TEST(Vencimento, UmaDataZeroEmCadaLista)
{
  Cenario c;
  // A date-time built without arguments is the zero date. Only the start is zero, so that the end
  // date shows the normal form beside it in the same query.
  const TDateTime zero;
  const TDateTime fim = Data(2030, 12, 31);
  TKitPSP& psp = c.psp;
  // The two ways a zero date is written. Both keep the "inicio" key in the query; only its value
  // differs, empty in the one and the full zero date-time in the other.
  const QByteArray vazio = "?inicio=&fim=2030-12-31T00%3A00%3A00.000Z";
  const QByteArray formatada = "?inicio=1899-12-30T00%3A00%3A00.000Z&fim=2030-12-31T00%3A00%3A00.000Z";
  const struct {
    const char* lista;
    std::function<void()> consulta;
    QByteArray caminho, consultaEnviada;
  } casos[] = {
      {"received PIX", [&] { psp.epPix->ConsultarPixRecebidos(zero, fim); }, "/api/v2/pix", vazio},
      {"immediate charges", [&] { psp.epCob->ConsultarCobrancas(zero, fim); }, "/api/v2/cob", vazio},
      {"due-date charges", [&] { psp.epCobV->ConsultarCobrancas(zero, fim); }, "/api/v2/cobv", vazio},
      {"recurring charges", [&] { psp.epCobR->ConsultarCobrancas(zero, fim); }, "/api/v2/cobr", vazio},
      {"recurrence locations", [&] { psp.epLocRec->ConsultarLocations(zero, fim); }, "/api/v2/locrec", vazio},
      {"recurrences", [&] { psp.epRec->ConsultarRecorrencias(zero, fim); }, "/api/v2/rec", formatada},
      {"webhooks", [&] { psp.epWebhook->ConsultarWebhooks(zero, fim); }, "/api/v2/webhook", formatada},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.lista);
    k.consulta();
    const auto enviada = c.fake.https.requisicoes.Todos().back();
    EXPECT_EQ(enviada.Caminho, k.caminho);
    // Compared as a prefix because some lists add more after the period, as the recurrences do
    // with "locationPresente".
    EXPECT_TRUE(enviada.Alvo.startsWith(k.caminho + k.consultaEnviada)) << enviada.Alvo.toStdString();
  }
}

} // namespace test_vencimento
