// The SOAP base through the component's transmit hook: the envelope, the action, retries, saved files and
// taking the answer out of the SOAP text.
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestDb.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace test_WebService {

using namespace kit;

namespace {

// The canned status answer. Its cStat 107 is what makes the status service's call return true, and
// its tMed of 3 is the source of the 3000 ms wait and of TMed 3 checked further down. Many tests
// build their own answers by replacing exact pieces of this text, such as the tMed, cUF or cStat
// element or the name nfeResultMsg. A change of spacing or element order here would turn those
// replacements into no-ops, so the tests would run on the plain answer without a word.
const QString kResposta = QStringLiteral(
    "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg>"
    "<retConsStatServ versao=\"4.00\" "
    "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>T</verAplic>"
    "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF><tMed>3</tMed></retConsStatServ>"
    "</nfeResultMsg></soap:Body></soap:Envelope>");

// The record a transmit hook keeps for the test to read afterwards. The hook holds a reference to
// it, so it has to outlive the component: the tests declare it before the component, and it is
// then destroyed after it. Assigning a fresh value to it between two parts of a test is fine,
// because the hook goes on writing to the same object.
struct Transmissao {
  // Both lists grow together in the hook that Componente sets, so the same index in the two is the
  // same post. A failed post is recorded as well, which lets a test count attempts and not just
  // successes.
  QStringList envelopes, acoes;
  // Counted down by one at each failing post. With 2 here the first and second posts fail and the
  // third one is answered.
  int falhas = 0; // the first calls that fail
};

// Builds a component that talks to no network: its services table is a file written from `tabela`,
// and its transmit hook notes the post and answers it. The state is SP and the environment is the
// homologation one, so a table meant for a plain NF-e call needs the section [NFe_SP_H]; tests
// that want another section change the state, the model, the environment or the emission form
// first.
std::unique_ptr<TKitNFe> Componente(Transmissao& t, const QString& pasta, const QByteArray& tabela)
{
  // The folder comes first, since opening a QFile for writing creates the file but not the folders
  // above it.
  QDir().mkpath(pasta);
  QFile f(pasta + QStringLiteral("/DEDaZEdUvuvizuz.ini"));
  f.open(QIODevice::WriteOnly);
  f.write(tabela);
  // Closing flushes what QFile still holds in its buffer, so the table is whole on disk before its
  // name is handed to the settings.
  f.close();
  auto k = std::make_unique<TKitNFe>();
  k->Configuracoes().Arquivos().SetIniServicos(f.fileName());
  k->Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  // The saving folder sits below the test's own folder, apart from the services table, so a
  // listing of "salvar" shows the exchange files and not the table.
  k->Configuracoes().Arquivos().SetPathSalvar(pasta + QStringLiteral("/salvar"));
  k->Configuracoes().WebServices().SetUF(QStringLiteral("SP"));
  // Saving starts off, so a test that does not look at files leaves none. The tests about saved
  // files switch it on again, together with the web-service setting when they want the SOAP texts
  // too.
  k->Configuracoes().Geral().Salvar = false;
  // The hook stands for the whole HTTP exchange. It receives the envelope, the address, the action
  // and the content type, and gives back the answer text, the HTTP status and an internal error
  // code through its last three parameters. Here the address and the content type are ignored;
  // tests that check those replace the hook.
  k->OnTransmit = [&t](const QString& dados, const QString&, const QString& acao, const QString&,
                       QString& resposta, int& http, int& interno) {
    t.envelopes << dados;
    t.acoes << acao;
    // A simulated failure leaves the answer and the HTTP status as they came and sets just the
    // internal code. The envelope and action were noted before this point, so the attempt still
    // counts in the record.
    if (t.falhas > 0) {
      --t.falhas;
      interno = 10054;
      return;
    }
    // The internal code is left at the 0 the caller passes in; together with status 200 that is a
    // good post.
    http = 200;
    resposta = kResposta;
  };
  return k;
}

// Every post is answered with the status answer.
void RespondeSempre(TKitNFe& nfe, const QString& texto = kResposta)
{
  // The text is captured by value, because the argument may be a temporary that is gone by the
  // time a post happens. This assignment replaces the hook Componente set, so after it the
  // Transmissao of the test receives no more envelopes or actions.
  nfe.OnTransmit = [texto](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                           int& http, int&) {
    http = 200;
    resposta = texto;
  };
}

// A table in INI form. The section name is made of the model, the state and the environment
// letter, and the key is the service's name followed by the layout version. The two versions have
// different addresses, so one table serves the tests of layout 4.00 and those of 3.10.
const QByteArray kTabela = "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://sefaz.teste/status4\r\n"
                           "NfeStatusServico_3.10=https://sefaz.teste/status3\r\n";

} // namespace

// The two layouts are compared as whole texts, so the order of the namespaces, the absence of
// blanks between elements and the place of the declaration are all part of what is held. What
// differs between them is the header: 3.10 sends nfeCabecMsg with cUF first and versaoDados
// second, in the namespace of the body, while 4.00 goes from the envelope's start tag straight to
// the body.
TEST(SoapBase, EnvelopeWithAndWithoutHeaderAndTheDeclaration)
{
  struct {
    // The layout configured for the call; it picks the table's key, the namespace and whether
    // there is a header.
    TpcnVersaoDF versao;
    QString esperado;
  } casos[] = {
      {ve400,
       QStringLiteral(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/"
           "XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:soap12=\"http://www.w3.org/"
           "2003/05/soap-envelope\"><soap12:Body><nfeDadosMsg "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
           "NFeStatusServico4\"><consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
           "<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body>"
           "</soap12:Envelope>")},
      {ve310,
       QStringLiteral(
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/"
           "XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:soap12=\"http://www.w3.org/"
           "2003/05/soap-envelope\"><soap12:Header><nfeCabecMsg "
           "xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
           "NfeStatusServico2\"><cUF>35</cUF><versaoDados>3.10</versaoDados></nfeCabecMsg></soap12:Header>"
           "<soap12:Body><nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2\">"
           "<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
           "versao=\"3.10\"><tpAmb>2</tpAmb><cUF>35"
           "</cUF><xServ>STATUS</xServ></consStatServ></nfeDadosMsg></soap12:Body></soap12:Envelope>")},
  };
  for (const auto& c : casos) {
    Transmissao t;
    // The layout's number goes into the folder name, so the two cases do not share a services
    // table or a saving folder.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/soap%1").arg(int(c.versao)), kTabela);
    k->Configuracoes().Geral().VersaoDF = c.versao;
    // With the adjustment on, the tMed of the answer is turned from seconds into milliseconds: 3
    // in the canned answer becomes the 3000 expected at the end of the case.
    k->Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    EXPECT_TRUE(k->WebServices().StatusServico().Executar());
    ASSERT_EQ(t.envelopes.size(), 1);
    // An exact comparison and not a search, since an extra blank or a swapped attribute would
    // change the text that is posted.
    EXPECT_EQ(t.envelopes[0], c.esperado);
    // The average time of the answer becomes the wait before a receipt query.
    EXPECT_EQ(k->Configuracoes().WebServices().AguardarConsultaRet, 3000u);
  }
}

// A call gives back the SSL type and the SOAP header it found: a layout 4.00 call, whose post changed the
// SSL type, leaves the next call of layout 3.10 its header. Every post presents the company certificate.
TEST(StatusServico, TheHeaderAndTheSslTypeComeBackAfterACall)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/volta"), kTabela);
  // A copy of the hook Componente set, taken before the assignment below. Calling k->OnTransmit
  // from inside the new hook would call the new hook itself without end.
  const auto transmite = k->OnTransmit;
  QList<bool> comCertificado;
  k->OnTransmit = [&](const QString& dados, const QString& url, const QString& acao, const QString& mime,
                      QString& resposta, int& http, int& interno) {
    // The value is noted first and then spoiled. If a call did not set the certificate flag anew
    // for its post, the second call would note the false left here and the final list would read
    // true, false.
    comCertificado << k->SSL().UseCertificateHTTP;
    k->SSL().UseCertificateHTTP = false;
    // The hook plays the part of a post that changes the SSL type. The test sets TLS 1.3 before
    // the calls and expects to find 1.3 after each of the two, so the service has to put back what
    // it found.
    k->SSL().SSLType = LT_TLSv1;
    transmite(dados, url, acao, mime, resposta, http, interno);
  };
  k->SSL().SSLType = LT_TLSv1_3;
  k->Configuracoes().Geral().VersaoDF = ve400;
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  EXPECT_EQ(k->SSL().SSLType, LT_TLSv1_3);
  // The same service object is used for the second call. If the first call had left its header
  // element cleared, this 3.10 envelope would go out without the header that its layout needs.
  k->Configuracoes().Geral().VersaoDF = ve310;
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  ASSERT_EQ(t.envelopes.size(), 2);
  EXPECT_FALSE(t.envelopes[0].contains(QLatin1String("nfeCabecMsg")));
  EXPECT_TRUE(t.envelopes[1].contains(QLatin1String("<soap12:Header><nfeCabecMsg ")));
  EXPECT_EQ(k->SSL().SSLType, LT_TLSv1_3);
  EXPECT_EQ(comCertificado, (QList<bool>{true, true}));
}

namespace {

// A service that builds its own steps up to `passos` and leaves the rest to the base.
class TServicoDeTeste final : public TDFeWebService {
public:
  using TDFeWebService::TDFeWebService;
  using TDFeWebService::CarregarOpcoesXml;
  // How many preparation steps the service takes on itself, in their order: 1 covers the address,
  // 2 adds the namespace and the action, 3 adds the message. A step above the number is passed to
  // the base, which raises for it; so 2 gives an address and a namespace and then fails at the
  // message.
  int passos = 0;
  QString url = QStringLiteral("https://sefaz.teste/x"), servico = QStringLiteral("urn:teste"),
          acao = QStringLiteral("urn:acao");
  // False clears the header element, and the envelope then has no header. True leaves the default
  // element in place, which makes the base build a header and ask for a version this class does
  // not supply.
  bool cabecalho = false;
  QString dados = QStringLiteral("<consulta/>"); // the service message
  QString arqEnv, arqResp; // the name suffixes of the saved request and answer
  QString mime;            // the content type of the post
  bool contarPrefixos = false; // each file prefix asked for is the next number, 14 digits wide
  int prefixos = 0;
  // When filled, it takes the place of the whole envelope, so the text reaches the posting step
  // exactly as the test wrote it.
  QString envelope; // an envelope the service builds itself; empty leaves it to the base
  QString resumo;   // the service's summary of the answer
  QStringList retorno; // the answer's element names; empty leaves the reading to the base


protected:
  // The class name ends the base's failure messages and the log's start line, so the tests can
  // compare those texts to the letter.
  QString NomeClasse() const override { return QStringLiteral("TServicoDeTeste"); }
  QString GerarMsgLog() override { return resumo; }
  // Two ways of reading. With no names given the base runs and raises its "não implementado"
  // failure, which most of these tests catch after the post has been made. With names given, the
  // content of the first matching element becomes RetWS and the call counts as good without any
  // status being looked at.
  bool TratarResposta() override
  {
    if (retorno.isEmpty()) return TDFeWebService::TratarResposta();
    ExtrairRetWS(retorno);
    return true;
  }
  // A filled envelope is stored as it stands and the base's building is skipped, header and body
  // included. The declaration step still comes afterwards, and that is what the tests with an
  // envelope of their own look at.
  void MontarEnvelopeSoap() override
  {
    if (envelope.isEmpty()) return TDFeWebService::MontarEnvelopeSoap();
    FPEnvelopeSoap = envelope;
  }
  // The counting prefix makes it visible how often a prefix is asked for: the first request gives
  // 00000000000001, the second 00000000000002. It keeps the 14 digits of the usual time stamp, so
  // the names have the same shape either way.
  QString GerarPrefixoArquivo() override
  {
    if (!contarPrefixos) return TDFeWebService::GerarPrefixoArquivo();
    return QString::number(++prefixos).rightJustified(14, u'0');
  }
  // The address may be given as an empty text, which is another case than a step left to the base:
  // the first fails as "não definida", the second as "não implementado".
  void DefinirURL() override
  {
    if (passos < 1) return TDFeWebService::DefinirURL();
    FPURL = url;
  }
  void DefinirServicoEAction() override
  {
    // What the base step leaves when it fails: nothing of a namespace or action set before it.
    FPServico = servico;
    // The fields are filled even when the base is to raise just below. After a handled failure the
    // test can then tell that the base emptied them, and did not merely find them empty.
    FPSoapAction = acao;
    if (passos < 2) return TDFeWebService::DefinirServicoEAction();
    FPServico = servico;
    FPSoapAction = acao;
  }
  // The header element is cleared before anything else, whatever the number of steps, because it
  // decides the shape of the envelope and not the message. The message is set ahead of the call to
  // the base for the same reason as the namespace and the action: a failure there has to be seen
  // emptying it.
  void DefinirDadosMsg() override
  {
    if (!cabecalho) FPHeaderElement.clear();
    FPDadosMsg = dados;
    if (passos < 3) return TDFeWebService::DefinirDadosMsg();
    FPDadosMsg = dados;
    // The content type and the two file suffixes are set in this step, so a service that runs
    // fewer than three steps goes on with whatever the base has for them.
    FPMimeType = mime;
    FPArqEnv = arqEnv;
    FPArqResp = arqResp;
  }
};

} // namespace

// An envelope posted as XML (no content type, or one naming XML in any case) goes out behind the UTF-8
// declaration; one posted as another type goes as it is; the type reaches the post.
TEST(SoapBase, OnlyAnXmlPostGetsTheDeclaration)
{
  // An empty content type counts as XML and so does "text/XML", capital letters and charset
  // included; JSON is the case where the text is passed on untouched.
  const struct {
    const char* mime;
    bool declarado;
  } casos[] = {{"", true}, {"text/XML; charset=utf-8", true}, {"application/json", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mime);
    TKitNFe nfe;
    QString enviado, tipo;
    nfe.OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString& mime,
                         QString& resposta, int& http, int&) {
      enviado = dados;
      tipo = mime;
      http = 200;
      resposta = kResposta;
    };
    TServicoDeTeste s(&nfe);
    // All three steps are the service's own and no element names are set, so the call gets as far
    // as the post and fails afterwards, in the reading. The exception expected below therefore
    // does not keep the hook from having seen the envelope.
    s.passos = 3;
    s.mime = QString::fromLatin1(c.mime);
    EXPECT_THROW(s.Executar(), EKitDFeException); // its answer is left to the base
    EXPECT_EQ(tipo, QString::fromLatin1(c.mime));
    // The check covers the declaration and the start of the envelope in one piece, so a
    // declaration followed by a blank or a line break would not pass.
    EXPECT_EQ(enviado.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope ")),
              c.declarado)
        << enviado.left(80).toStdString();
    EXPECT_TRUE(enviado.endsWith(QLatin1String("</soap12:Envelope>")));
    // Without the declaration the envelope has to open the text; the line keeps a JSON post from
    // passing merely because something else stands in front.
    if (!c.declarado) EXPECT_TRUE(enviado.startsWith(QLatin1String("<soap12:Envelope ")));
  }
}

// A service starts with the SOAP 1.2 names, no Authorization header, the 200-202 status check and every text of
// a call empty.
TEST(SoapBase, WhatAServiceHoldsWhenCreated)
{
  // A created service is looked at before any call, so these are the values the constructor leaves
  // and not what a call's clearing gives.
  TKitNFe nfe;
  TServicoDeTeste s(&nfe);
  EXPECT_EQ(s.SoapVersion(), QStringLiteral("soap12"));
  EXPECT_EQ(s.HeaderElement(), QStringLiteral("nfeCabecMsg"));
  EXPECT_EQ(s.BodyElement(), QStringLiteral("nfeDadosMsg"));
  EXPECT_TRUE(s.ValidateReturnCode());
  for (const QString& texto : {s.AuthorizationHeader(), s.DadosMsg(), s.EnvelopeSoap(), s.RetornoWS(), s.RetWS(),
                               s.Msg(), s.URL(), s.VersaoServico(), s.Servico(), s.SoapAction(), s.MimeType(),
                               s.ArqEnv(), s.ArqResp()})
    EXPECT_TRUE(texto.isEmpty()) << texto.toStdString();
}

// An envelope that already declares UTF-8 in its first 50 characters goes as it is; one declaring another
// encoding, or naming UTF-8 only further on, has that declaration replaced by the UTF-8 one.
TEST(SoapBase, AnEnvelopesOwnDeclarationIsKeptOnlyWhenItSaysUtf8)
{
  // The limit is counted on the raw text: the opening up to version="1.0" takes 19 characters,
  // encoding=" takes 10 and UTF-8 takes 5. With 16 blanks between, the name ends at 19 + 16 + 10 +
  // 5 = 50 and the declaration is kept; with 17 it ends at 51 and the declaration is replaced.
  const QString utf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  const struct {
    // The envelope given to the service and the text that has to reach the hook. In the kept cases
    // the two are equal, apostrophes and lower-case utf-8 included.
    QString envelope, enviado;
  } casos[] = {
      {QStringLiteral("<?xml version='1.0' encoding='utf-8'?><e/>"),
       QStringLiteral("<?xml version='1.0' encoding='utf-8'?><e/>")},
      {QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><e/>"), utf8 + QStringLiteral("<e/>")},
      {QStringLiteral("<?xml version=\"1.0\"                              encoding=\"UTF-8\"?><e/>"),
       utf8 + QStringLiteral("<e/>")},
      // "UTF-8" ending on the 50th character is still within the first 50; one character later it is not.
      {QStringLiteral("<?xml version=\"1.0\"") + QString(16, u' ') + QStringLiteral("encoding=\"UTF-8\"?><e/>"),
       QStringLiteral("<?xml version=\"1.0\"") + QString(16, u' ') + QStringLiteral("encoding=\"UTF-8\"?><e/>")},
      {QStringLiteral("<?xml version=\"1.0\"") + QString(17, u' ') + QStringLiteral("encoding=\"UTF-8\"?><e/>"),
       utf8 + QStringLiteral("<e/>")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.envelope.toStdString());
    TKitNFe nfe;
    QString enviado;
    nfe.OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                         int& http, int&) {
      enviado = dados;
      http = 200;
      resposta = kResposta;
    };
    TServicoDeTeste s(&nfe);
    s.passos = 3;
    // The envelope of the case bypasses the building of the base, so the one change the posting
    // can show is the one made to the declaration.
    s.envelope = c.envelope;
    EXPECT_THROW(s.Executar(), EKitDFeException); // its answer is left to the base
    EXPECT_EQ(enviado, c.enviado);
  }
}

// The log of a call whose interpretation fails still has the service's summary, between the failure and its
// report, while a failed post logs none; a failure of a preparation step the log hook takes lets that step go
// on, so the call is still posted, with the namespace, action and message the failed steps left empty, and
// returns false.
TEST(SoapBase, TheSummaryOfAFailedReadingAndHandledFailuresOfThePreparation)
{
  // The failure of the reading, as the log writes it. In the first case it appears twice: once
  // when the reading fails and once as the call's report, with the service's summary logged
  // between the two.
  const QString trata = QStringLiteral("ERRO: TratarResposta não implementado para: TServicoDeTeste");
  const struct {
    // 3 leaves just the reading to fail, 0 leaves every preparation step to the base.
    int passos;
    bool tratado;
    int interno; // the internal error code of the post
    QStringList log;
  } casos[] = {
      {3, false, 0, {QStringLiteral("Inicio TServicoDeTeste"), trata, QStringLiteral("resumo"), trata}},
      {3, false, 10054, {QStringLiteral("Inicio TServicoDeTeste"), QStringLiteral("ERRO: Erro ao Transmitir")}},
      {0,
       true,
       0,
       {QStringLiteral("Inicio TServicoDeTeste"), QStringLiteral("ERRO: DefinirURL não implementado para: TServicoDeTeste"),
        QStringLiteral("ERRO: URL não definida para: TServicoDeTeste"),
        QStringLiteral("ERRO: DefinirServicoEAction não implementado para: TServicoDeTeste"),
        QStringLiteral("ERRO: Servico não definido para: TServicoDeTeste"),
        QStringLiteral("ERRO: SoapAction não definido para: TServicoDeTeste"),
        QStringLiteral("ERRO: DefinirDadosMsg não implementado para: TServicoDeTeste"), trata, QStringLiteral("resumo")}},
  };
  // The three cases go through different ends. An unhandled failure of the reading raises after
  // the summary; a failed post raises without one; with handled failures the seven failing points
  // each log a line, the summary comes last and the call gives false.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passos);
    TKitNFe nfe;
    int postados = 0;
    QString acaoPostada;
    nfe.OnTransmit = [&](const QString&, const QString&, const QString& acao, const QString&, QString& resposta,
                         int& http, int& interno) {
      ++postados;
      acaoPostada = acao;
      // The status is 200 and an answer is present in the failing case as well, so the internal
      // code alone is what makes the post a failure.
      interno = c.interno;
      http = 200;
      resposta = kResposta;
    };
    QStringList log;
    nfe.OnGerarLog = [&](const QString& linha, bool& tratado) {
      log << linha;
      // Just the failure lines are taken as handled. The start line and the summary go through the
      // same hook and are left alone, so they do not count as handled errors.
      tratado = c.tratado && linha.startsWith(u"ERRO: ");
    };
    TServicoDeTeste s(&nfe);
    s.passos = c.passos;
    s.resumo = QStringLiteral("resumo");
    if (c.tratado)
      EXPECT_FALSE(s.Executar());
    else
      EXPECT_THROW(s.Executar(), EKitDFeException);
    // One post in each of the cases. With handled preparation failures the envelope is still sent,
    // though address, namespace, action and message are empty by then.
    EXPECT_EQ(postados, 1);
    EXPECT_EQ(log, c.log) << log.join(u'|').toStdString();
    if (c.tratado) {
      // The service set all of these to its own values before the base raised, so empty texts here
      // mean that the base cleared them on its way out.
      EXPECT_EQ(QStringList({s.Servico(), s.SoapAction(), acaoPostada, s.DadosMsg()}),
                QStringList({QString(), QString(), QString(), QString()}));
      // With no namespace the body element is still written, with an empty xmlns and nothing
      // inside; the envelope is built from whatever the steps left.
      EXPECT_TRUE(s.EnvelopeSoap().contains(QLatin1String("<nfeDadosMsg xmlns=\"\"></nfeDadosMsg>")))
          << s.EnvelopeSoap().toStdString();
    }
  }
}

// A side whose name suffix is empty saves nothing, whatever the settings; the other side saves its message
// and its SOAP text.
TEST(SoapBase, AnEmptySuffixSavesNothingOfItsSide)
{
  // The two suffixes and the names expected after the 14-character prefix. The SOAP name comes
  // ahead of the plain one in the lists because "-" sorts before ".".
  const struct {
    const char *env, *resp;
    QStringList arquivos;
  } casos[] = {
      {"", "", {}},
      {"ped-x", "", {QStringLiteral("-ped-x-soap.xml"), QStringLiteral("-ped-x.xml")}},
      {"", "x", {QStringLiteral("-x-soap.xml"), QStringLiteral("-x.xml")}},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.env << '/' << c.resp);
    // A folder per case, emptied before use: files of an earlier run would be listed with the new
    // ones and break the comparison.
    const QString pasta = bvtest::TempDir() + QStringLiteral("/sufixo%1").arg(n++);
    QDir(pasta).removeRecursively();
    TKitNFe nfe;
    nfe.Configuracoes().Arquivos().SetPathSalvar(pasta);
    // Both switches are on, the general one for the message files and the web-service one for the
    // SOAP files, so a missing file can be put down to the empty suffix and not to a setting.
    nfe.Configuracoes().Geral().Salvar = true;
    nfe.Configuracoes().WebServices().Salvar = true;
    nfe.OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int&) {
      http = 200;
      resposta = kResposta;
    };
    TServicoDeTeste s(&nfe);
    s.passos = 3;
    s.arqEnv = QString::fromLatin1(c.env);
    s.arqResp = QString::fromLatin1(c.resp);
    // The prefix has whole seconds, so the lower bound is widened here and cut to the second where
    // it is used. A call started at 10:00:05.400 gives 10:00:04.401, cut to 10:00:04, and a prefix
    // of 10:00:05 passes although it lies before the real start.
    const QDateTime antes = QDateTime::currentDateTime().addMSecs(-999);
    EXPECT_THROW(s.Executar(), EKitDFeException); // its answer is left to the base
    const QDateTime depois = QDateTime::currentDateTime();
    QStringList salvos;
    for (const QString& f : QDir(pasta).entryList(QDir::Files, QDir::Name)) {
      // The first 14 characters are the time stamp, which differs from run to run; what follows is
      // the part that can be compared.
      salvos << f.mid(14);
      // The prefix is the local time of the saving, to the second.
      const QDateTime hora = QDateTime::fromString(f.left(14), QStringLiteral("yyyyMMddHHmmss"));
      EXPECT_TRUE(hora.isValid() && hora >= antes.addMSecs(-antes.time().msec()) && hora <= depois)
          << f.toStdString();
    }
    EXPECT_EQ(salvos, c.arquivos) << salvos.join(u',').toStdString();
  }
}

// The prefix is taken once for the request's two files and once more for the answer's two.
TEST(SoapBase, TheRequestAndTheAnswerTakeAPrefixEach)
{
  // The counting prefix replaces the time here. Two files written in the same second would share a
  // time stamp by chance, while equal numbers show that one prefix was asked for and used twice.
  const QString pasta = bvtest::TempDir() + QStringLiteral("/prefixos");
  QDir(pasta).removeRecursively();
  TKitNFe nfe;
  nfe.Configuracoes().Arquivos().SetPathSalvar(pasta);
  nfe.Configuracoes().Geral().Salvar = true;
  nfe.Configuracoes().WebServices().Salvar = true;
  RespondeSempre(nfe);
  TServicoDeTeste s(&nfe);
  s.passos = 3;
  s.arqEnv = QStringLiteral("ped-x");
  s.arqResp = QStringLiteral("x");
  s.contarPrefixos = true;
  EXPECT_THROW(s.Executar(), EKitDFeException); // its answer is left to the base
  // Number 1 on both request files and number 2 on both answer files. A prefix taken per file
  // would run up to 4.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files, QDir::Name),
            QStringList({"00000000000001-ped-x-soap.xml", "00000000000001-ped-x.xml", "00000000000002-x-soap.xml",
                         "00000000000002-x.xml"}));
}

// Each saved file holds its own text: the message and the answer taken out under the general setting, the
// envelope and the raw answer under the web-service one.
TEST(SoapBase, EachSavedFileHoldsItsOwnTextUnderItsOwnSetting)
{
  // The saved message and answer are written with this declaration in front. The envelope is not
  // given it again in the expected texts, because the text the service holds after the call
  // already starts with one.
  const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  const struct {
    // The two switches are tried apart and together. The case with both off is left out, since it
    // would leave no file to compare.
    bool geral, webServices;
  } casos[] = {{true, false}, {false, true}, {true, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.geral << c.webServices);
    const QString pasta = bvtest::TempDir() + QStringLiteral("/conteudos");
    QDir(pasta).removeRecursively();
    TKitNFe nfe;
    nfe.Configuracoes().Arquivos().SetPathSalvar(pasta);
    nfe.Configuracoes().Geral().Salvar = c.geral;
    nfe.Configuracoes().WebServices().Salvar = c.webServices;
    nfe.OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int&) {
      http = 200;
      resposta = kResposta;
    };
    TServicoDeTeste s(&nfe);
    s.passos = 3;
    s.arqEnv = QStringLiteral("ped-x");
    s.arqResp = QStringLiteral("x");
    s.contarPrefixos = true;
    // With an element name the reading succeeds, so RetWS holds the inner answer and can serve as
    // the expected content of the answer file.
    s.retorno = QStringList{QStringLiteral("nfeResultMsg")};
    ASSERT_TRUE(s.Executar());
    // This guards the comparison below. An empty RetWS would make the expected file a bare
    // declaration, and the check would then pass on nothing.
    ASSERT_TRUE(s.RetWS().startsWith(QLatin1String("<retConsStatServ"))) << s.RetWS().toStdString();
    // File names against contents for the settings of the case. The counting prefix makes the
    // names known beforehand: 1 for the request, 2 for the answer.
    QMap<QString, QString> esperados;
    if (c.geral) {
      esperados[QStringLiteral("00000000000001-ped-x.xml")] = declaracao + QStringLiteral("<consulta/>");
      esperados[QStringLiteral("00000000000002-x.xml")] = declaracao + s.RetWS();
    }
    if (c.webServices) {
      esperados[QStringLiteral("00000000000001-ped-x-soap.xml")] = s.EnvelopeSoap();
      // The raw answer of the hook has no declaration; the saved file has one in front of it.
      esperados[QStringLiteral("00000000000002-x-soap.xml")] = declaracao + kResposta;
    }
    QMap<QString, QString> salvos;
    for (const QString& f : QDir(pasta).entryList(QDir::Files)) {
      QFile arquivo(pasta + u'/' + f);
      ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
      salvos[f] = QString::fromUtf8(arquivo.readAll());
    }
    // Comparing the maps covers names and contents at once, and also that no other file was
    // written.
    EXPECT_EQ(salvos, esperados);
  }
}

// A company certificate whose validity is over stops the call before anything is posted; the request is
// already saved by then.
TEST(SoapBase, AnExpiredCertificatePostsNothingAfterTheRequestIsSaved)
{
  // Everything the test needs is made in this folder: the certificate authority's files, the key,
  // the expired certificate and, below it, the saving folder. It is emptied first because the
  // authority's index and serial files would otherwise carry over from an earlier run.
  const QString pasta = bvtest::TempDir() + QStringLiteral("/certificado-vencido");
  QDir(pasta).removeRecursively();
  QDir().mkpath(pasta);
  // The assertion inside ends the lambda and not the test; a file that could not be written shows
  // up afterwards as a failing openssl command.
  const auto grava = [&](const char* nome, const QByteArray& dados) {
    QFile f(pasta + u'/' + QLatin1String(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
  };
  // The smallest set of settings that "openssl ca" accepts. That command is used because it takes
  // explicit start and end dates, which is how a certificate that is already over can be made at
  // any time. It insists on an index and a serial file, so both are written as well.
  grava("ca.cnf", "[ca]\ndefault_ca=d\n[d]\ndatabase=index.txt\nnew_certs_dir=.\nserial=serial\ndefault_md=sha256\n"
                  "policy=p\nunique_subject=no\n[p]\ncommonName=supplied\n");
  grava("index.txt", "");
  grava("serial", "1000\n");
  // The commands depend on their order: the first writes the key and the request, the second signs
  // the request with that key for January 2020, and the third packs certificate and key into the
  // PFX file the component opens. The end is noon UTC, so its date reads as 1 February 2020 in
  // nearly any time zone, and the expected message names that day.
  const QList<QStringList> comandos = {
      {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", "k.pem", "-subj",
       "/CN=EMPRESA TESTE LTDA:11222333000181", "-out", "r.csr"},
      {"ca", "-batch", "-config", "ca.cnf", "-selfsign", "-keyfile", "k.pem", "-in", "r.csr", "-startdate",
       "20200101000000Z", "-enddate", "20200201120000Z", "-out", "c.pem", "-notext"},
      {"pkcs12", "-export", "-in", "c.pem", "-inkey", "k.pem", "-out", "vencido.pfx", "-passout", "pass:senha-teste"}};
  for (const QStringList& args : comandos) {
    QProcess p;
    // The file names in the arguments are relative, so the process has to run inside the test's
    // folder.
    p.setWorkingDirectory(pasta);
    // Standard error is merged into the output, which is where openssl explains a failure; the
    // exit code check prints it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    // Up to a minute per command; making an RSA key can take a while on a slow machine, and a
    // missing openssl fails here too.
    ASSERT_TRUE(p.waitForFinished(60000)) << args.join(u' ').toStdString();
    ASSERT_EQ(p.exitCode(), 0) << args.join(u' ').toStdString() << "\n" << p.readAll().toStdString();
  }

  TKitNFe nfe;
  // The library is chosen before the certificate is set, so the PFX file is read through OpenSSL
  // and not through a system store.
  nfe.Configuracoes().Geral().SetSSLLib(libOpenSSL);
  TCertificadosConf& cert = nfe.Configuracoes().Certificados();
  cert.SetArquivoPFX(pasta + QStringLiteral("/vencido.pfx"));
  cert.SetSenha(QByteArrayLiteral("senha-teste"));
  // Without this switch the dates of the certificate would not be looked at and the post would go
  // out.
  cert.VerificarValidade = true;
  nfe.Configuracoes().Arquivos().SetPathSalvar(pasta + QStringLiteral("/salvar"));
  nfe.Configuracoes().Geral().Salvar = true;
  int postados = 0;
  nfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                       int&) {
    ++postados;
    http = 200;
    resposta = kResposta;
  };
  TServicoDeTeste s(&nfe);
  s.passos = 3;
  s.arqEnv = QStringLiteral("ped-x");
  s.arqResp = QStringLiteral("x");
  try {
    s.Executar();
    // Reached when no exception came; without this line a call that went through would leave just
    // the count below to tell.
    ADD_FAILURE() << "posted with an expired certificate";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Data de Validade do Certificado já expirou: 01/02/2020"));
  }
  EXPECT_EQ(postados, 0);
  QStringList salvos;
  for (const QString& f : QDir(pasta + QStringLiteral("/salvar")).entryList(QDir::Files)) salvos << f.mid(14);
  // The message file is there although nothing was posted, so saving comes before the check of the
  // certificate. The web-service saving is not switched on in this test, hence no SOAP file beside
  // it.
  EXPECT_EQ(salvos, QStringList{QStringLiteral("-ped-x.xml")});
}

// The writer options a service hands on are the component's, each setting to its own option.
TEST(SoapBase, TheWriterOptionsComeFromTheComponentsSettings)
{
  // The test class makes the protected option loader public, so the options are checked without a
  // call being made.
  TKitNFe nfe;
  TConfiguracoes& c = nfe.Configuracoes();
  c.Geral().SetFormatoAlerta(QStringLiteral("[%ID%] %MSG%"));
  c.WebServices().QuebradeLinha = QStringLiteral("#");
  TServicoDeTeste s(&nfe);
  // One options object is reused over the three cases, so a switch that was not written again
  // would keep the value of the case before and be noticed.
  TKitXmlWriterOptions o;
  // Over the cases each switch is on once and off otherwise, so none can take another's value.
  const struct {
    // Exactly one of the three is on per case. If two settings were crossed, at least one case
    // would find a true where it expects a false.
    bool acentos, espacos, identar;
  } casos[] = {{true, false, false}, {false, true, false}, {false, false, true}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.acentos << k.espacos << k.identar);
    c.Geral().RetirarAcentos = k.acentos;
    c.Geral().RetirarEspacos = k.espacos;
    c.Geral().IdentarXML = k.identar;
    s.CarregarOpcoesXml(o);
    EXPECT_EQ(o.FormatoAlerta, QStringLiteral("[%ID%] %MSG%"));
    EXPECT_EQ(o.RetirarAcentos, k.acentos);
    EXPECT_EQ(o.RetirarEspacos, k.espacos);
    EXPECT_EQ(o.IdentarXML, k.identar);
    EXPECT_EQ(o.QuebraLinha, QStringLiteral("#"));
  }
}

// Each step a service leaves to the base, and each part of the call it leaves empty, fails naming itself
// and the service's class.
TEST(SoapBase, AStepLeftToTheBaseOrLeftEmptyFailsNamingTheService)
{
  // The rows follow the order of a call: address, namespace and action, message, header, reading.
  // Each fails one point later than the one before, and since an unhandled failure stops the call,
  // the message names the first point that was missing.
  const struct {
    int passos;
    // In the rows that leave a step to the base, the values here are non-empty, so the failure
    // comes from the step and not from a missing value.
    QString url, servico, acao;
    bool cabecalho;
    const char* texto;
  } casos[] = {
      {0, "u", "s", "a", false, "DefinirURL não implementado para: "},
      {1, "", "s", "a", false, "URL não definida para: "},
      {1, "u", "s", "a", false, "DefinirServicoEAction não implementado para: "},
      {2, "u", "", "a", false, "Servico não definido para: "},
      {2, "u", "s", "", false, "SoapAction não definido para: "},
      {2, "u", "s", "a", false, "DefinirDadosMsg não implementado para: "},
      {3, "u", "s", "a", true, "GerarVersaoDadosSoap não implementado para: "},
      {3, "u", "s", "a", false, "TratarResposta não implementado para: "},
  };
  // No log hook is set, so nothing takes the failures as handled and each reaches the catch below.
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    TKitNFe nfe;
    int postados = 0;
    nfe.OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                         int&) {
      ++postados;
      http = 200;
      resposta = kResposta;
    };
    TServicoDeTeste s(&nfe);
    s.passos = k.passos;
    s.url = k.url;
    s.servico = k.servico;
    s.acao = k.acao;
    s.cabecalho = k.cabecalho;
    try {
      s.Executar();
      ADD_FAILURE() << "the call went through";
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(k.texto) + QStringLiteral("TServicoDeTeste"));
    }
    // One post in the last row alone, where the three steps are the service's own and there is no
    // header: its failure is in the reading. The row with the header has the same number of steps
    // but fails while the envelope is being built, before the post.
    EXPECT_EQ(postados, k.passos == 3 && !k.cabecalho ? 1 : 0);
  }
}

// A signed message that comes with its own declaration goes into the body without it: the envelope, posted as
// it is because it is signed, carries no declaration at all.
TEST(SoapBase, ASignedMessagesDeclarationIsLeftOutOfTheBody)
{
  // Two rules meet here. A declaration inside the body would make the envelope invalid XML, so the
  // message loses its own; and a signed message's envelope is left as built, so the declaration
  // the other tests expect in front is missing as well.
  TKitNFe nfe;
  QStringList enviados;
  nfe.OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                       int& http, int&) {
    enviados << dados;
    http = 200;
    resposta = kResposta;
  };
  TServicoDeTeste s(&nfe);
  s.passos = 3;
  // An empty Signature element is enough to have the message treated as signed; no real signature
  // is involved.
  s.dados = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><consulta><Signature/></consulta>");
  EXPECT_THROW(s.Executar(), EKitDFeException); // the test service reads no answer
  ASSERT_EQ(enviados.size(), 1);
  EXPECT_FALSE(enviados[0].contains(QStringLiteral("<?xml"))) << qPrintable(enviados[0]);
  EXPECT_TRUE(enviados[0].contains(
      QStringLiteral("<nfeDadosMsg xmlns=\"urn:teste\"><consulta><Signature/></consulta></nfeDadosMsg>")))
      << qPrintable(enviados[0]);
}

// The answer's summary goes to the log hook; with Visualizar on it is also shown, unless the hook handled it.
TEST(SoapBase, VisualizarShowsTheAnswerUnlessTheLogHookHandledIt)
{
  // A presenter that keeps the texts instead of opening windows. It answers true to each prompt,
  // so the code that shows one goes on as if the user had accepted it.
  struct Gravado final : bv::ui::Presenter {
    QStringList textos;
    bool Mostrar(const bv::ui::Prompt& p) override
    {
      textos << p.Texto;
      return true;
    }
    void MostrarExcecao(const QString& m) override { textos << m; }
  };
  const auto presenter = std::make_shared<Gravado>();
  // SetPresenter hands back the one in use before, which is put back at the end so that later
  // tests do not write into this object.
  const auto antigo = bv::ui::SetPresenter(presenter);
  const struct {
    // The last row shows that the hook's answer outweighs the setting: Visualizar is on and
    // nothing is displayed.
    bool visualizar, tratado;
    int exibidas;
  } casos[] = {{false, false, 0}, {true, false, 1}, {true, true, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.visualizar << c.tratado);
    presenter->textos.clear();
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/visualizar"), kTabela);
    k->Configuracoes().WebServices().Visualizar = c.visualizar;
    QStringList log;
    // The hook gives the same answer for each line it gets, the start line included, and keeps all
    // of them so that the summary can be searched for below.
    k->OnGerarLog = [&](const QString& linha, bool& tratado) {
      log << linha;
      tratado = c.tratado;
    };
    ASSERT_TRUE(k->WebServices().StatusServico().Executar());
    ASSERT_EQ(presenter->textos.size(), c.exibidas) << presenter->textos.join('|').toStdString();
    // The summary is found by a piece of its text, since its place among the log lines is of no
    // interest here. The next check needs the whole line, to compare it with what was displayed.
    const auto resumo = std::find_if(log.cbegin(), log.cend(),
                                     [](const QString& l) { return l.contains(u"Status Descrição: Serviço em Operação"); });
    ASSERT_NE(resumo, log.cend()) << log.join('|').toStdString();
    if (c.exibidas) EXPECT_EQ(presenter->textos.front(), *resumo) << "only the summary, not the start line";
  }
  // A service with no summary shows no empty box.
  presenter->textos.clear();
  TKitNFe nfe;
  nfe.Configuracoes().WebServices().Visualizar = true;
  RespondeSempre(nfe);
  TServicoDeTeste s(&nfe);
  s.passos = 3;
  // The service reads its answer well but has no summary, as `resumo` is left empty. With
  // Visualizar on, that has to display nothing at all, not a box without text.
  s.retorno = QStringList{QStringLiteral("nfeResultMsg")};
  ASSERT_TRUE(s.Executar());
  EXPECT_TRUE(presenter->textos.isEmpty()) << presenter->textos.join('|').toStdString();
  bv::ui::SetPresenter(antigo);
}

// The first call shows the default action, the namespace followed by the method name. The rest of
// the test walks through what a failed post can lead to: raised without a handler, repeated by a
// handler, or taken by it without an answer.
TEST(SoapBase, AStarActionPostsNoneAndARetryPostsTheSameEnvelopeAgain)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/acao"),
                      "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://sefaz.teste/status4\r\n");
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  EXPECT_EQ(t.acoes.value(0),
            QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"));
  {
    // The table's action "*": the envelope goes out with no action at all.
    Transmissao semAcao;
    // The state's section points to a section of actions by name, and that section gives "*" for
    // the service. This marks "no action" on purpose, which is not the same as a missing entry: a
    // missing one is filled with the default seen above.
    auto estrela = Componente(semAcao, bvtest::TempDir() + QStringLiteral("/estrela"),
                              "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://sefaz.teste/status4\r\n"
                              "SoapAction=Acoes_SP\r\n[Acoes_SP]\r\nNfeStatusServico_4.00=*\r\n");
    EXPECT_TRUE(estrela->WebServices().StatusServico().Executar());
    ASSERT_EQ(semAcao.acoes.size(), 1);
    EXPECT_TRUE(semAcao.acoes[0].isEmpty()) << semAcao.acoes[0].toStdString();
    EXPECT_TRUE(estrela->WebServices().StatusServico().SoapAction().isEmpty());
  }

  // A failed post: without a handler it raises, the request files are written and the answer files are not.
  t = {};
  // The component's hook refers to this same object, so setting the count after the reset above is
  // enough to make its next post fail.
  t.falhas = 1;
  k->Configuracoes().Geral().Salvar = true;
  k->Configuracoes().WebServices().Salvar = true;
  try {
    k->WebServices().StatusServico().Executar();
    ADD_FAILURE() << "a failed transmission went through";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Erro ao Transmitir"));
  }
  const QStringList salvos = QDir(bvtest::TempDir() + QStringLiteral("/acao/salvar")).entryList(QDir::Files);
  // The optional "-soap" lets the pattern take both request files. Two matches here and two files
  // in all below mean that nothing of an answer was written.
  EXPECT_EQ(salvos.filter(QRegularExpression(QStringLiteral("^[0-9]{14}-ped-sta(-soap)?\\.xml$"))).size(), 2)
      << salvos.join(u',').toStdString();
  EXPECT_EQ(salvos.size(), 2) << salvos.join(u',').toStdString();
  // The status has to return to idle on the way out of an exception too, or the component would
  // look busy for good.
  EXPECT_EQ(k->Status(), stIdle);

  int chamadas = 0;
  // The error hook decides what follows a failure: its two last parameters ask for a retry or
  // declare the failure handled. This one asks for retries and counts how often it was consulted.
  k->OnTransmitError = [&](int, int interno, const QString&, const QString&, const QString&, bool& retentar,
                           bool&) {
    ++chamadas;
    EXPECT_EQ(interno, 10054);
    // The handler is asked after each failure, so a retry granted without limit would spin for
    // ever if posts kept failing.
    retentar = chamadas < 10; // a failure that never clears ends the test, not a loop
  };
  // Every post starts from an empty answer and codes of 0, though the failed one before left a page and a
  // status behind.
  const auto transmite = k->OnTransmit;
  // One entry per post, made of the answer's size, the HTTP status and the internal code as the
  // hook received them.
  QStringList inicios;
  k->OnTransmit = [&](const QString& dados, const QString& url, const QString& acao, const QString& mime,
                      QString& resposta, int& http, int& interno) {
    // Taken before the inner hook runs, so it shows the state handed in and not the result of this
    // post.
    inicios << QStringLiteral("%1/%2/%3").arg(resposta.size()).arg(http).arg(interno);
    transmite(dados, url, acao, mime, resposta, http, interno);
    // A failed post is made to leave a page of 17 characters and a status of 502. A service that
    // passed these on would show them in the next entry, where 0/0/0 is expected.
    if (interno != 0) {
      resposta = QStringLiteral("<html>502</html>");
      http = 502;
    }
  };
  t = {};
  t.falhas = 2;
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  // Two failures, two questions to the handler, and a third post that is answered.
  EXPECT_EQ(chamadas, 2);
  ASSERT_EQ(t.envelopes.size(), 3);
  // The first and the third envelope are equal, so a retry sends the text already built and does
  // not build or declare it a second time.
  EXPECT_EQ(t.envelopes[0], t.envelopes[2]);
  EXPECT_EQ(inicios, QStringList({"0/0/0", "0/0/0", "0/0/0"}));
  // Back to the plain hook, so that the failing post below leaves an empty answer and not the
  // page.
  k->OnTransmit = transmite;

  // A handler that takes the failure without a retry ends the post with no answer, which the reading meets.
  k->OnTransmitError = [](int, int, const QString&, const QString&, const QString&, bool&, bool& tratado) {
    tratado = true;
  };
  t = {};
  t.falhas = 1;
  try {
    k->WebServices().StatusServico().Executar();
    ADD_FAILURE() << "an empty answer went through";
  } catch (const EKitDFeException& e) {
    // The message ends here because there was no answer; when there is one, its text follows after
    // a line break, as the next tests expect.
    EXPECT_EQ(e.Message(), QStringLiteral("Erro ao obter resposta do webservice."));
  }
  EXPECT_EQ(t.envelopes.size(), 1);
}

// A post whose hook reports the code of a connection that timed out, with no handler taking over, is a
// time-out; the component is back at rest.
TEST(SoapBase, AConnectionThatTimedOutRaisesTheTimeOut)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/tempo"), kTabela);
  // The internal code 10060 is all the hook gives; the answer stays empty and the HTTP status 0.
  k->OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString&, int&,
                     int& interno) { interno = 10060; };
  try {
    k->WebServices().StatusServico().Executar();
    ADD_FAILURE() << "a timed-out post went through";
  } catch (const EKitDFeExceptionTimeOut& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Connection Time Out"));
  }
  EXPECT_EQ(k->Status(), stIdle);
}

// A failed post or an answer without its element, taken as handled by the log hook: nothing is raised, the
// call returns false and the log has the error.
TEST(SoapBase, AFailureTheLogHookHandlesMakesTheCallReturnFalse)
{
  // The first row fails in the post, the second in the reading of an answer that was posted well.
  // The log line of the second carries the answer's text after a line break, so the page of a
  // proxy can be read in the log.
  const struct {
    const char* nome;
    int interno;
    QString resposta;
    QString erro;
  } casos[] = {
      {"post", 10054, {}, QStringLiteral("ERRO: Erro ao Transmitir")},
      {"resposta", 0, QStringLiteral("<html>fora do ar</html>"),
       QStringLiteral("ERRO: Erro ao obter resposta do webservice.\r\n<html>fora do ar</html>")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/tratado"), kTabela);
    int postados = 0;
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int& interno) {
      ++postados;
      interno = c.interno;
      // A status of 200 in both rows: the first fails by its internal code, the second by the
      // missing element.
      http = 200;
      resposta = c.resposta;
    };
    QStringList log;
    k->OnGerarLog = [&](const QString& linha, bool& tratado) {
      log << linha;
      // The start line also comes through this hook and is not an error, so it is left unhandled.
      tratado = linha.startsWith(u"ERRO: ");
    };
    int transmitidos = 0; // the transmitted hook follows only an answer that was read
    k->OnTransmitted = [&](const QByteArray&, int) { ++transmitidos; };
    // Starts as true, so a call that threw before assigning it would show up in the next check as
    // well.
    bool resultado = true;
    EXPECT_NO_THROW(resultado = k->WebServices().StatusServico().Executar());
    EXPECT_FALSE(resultado);
    EXPECT_EQ(postados, 1);
    // Zero in both rows, although one post was made: the hook for a transmitted answer is not
    // reached when the reading failed.
    EXPECT_EQ(transmitidos, 0);
    EXPECT_TRUE(log.contains(c.erro)) << log.join(u'|').toStdString();
    EXPECT_EQ(k->Status(), stIdle);
  }
}

// The extraction on its own, without a component. The names are tried in the order of the list,
// not in the order of the text, and the result comes without the blanks around it.
TEST(SoapBase, TheAnswerIsTakenOutByNameWithOrWithoutPrefix)
{
  // The order matters for the rows with two elements: the first name wins though its element
  // stands second, and it gives way when its element holds nothing but a blank.
  const QStringList nomes = {QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("nfeResultMsg")};
  struct {
    const char* nome;
    QString soap;
    QString esperado;
  } casos[] = {
      {"sem prefixo", QStringLiteral("<Body><nfeResultMsg xmlns=\"x\"> <a/> </nfeResultMsg></Body>"),
       QStringLiteral("<a/>")},
      {"com prefixo",
       QStringLiteral("<Body><ns2:nfeResultMsg xmlns:ns2=\"x\"><a/></ns2:nfeResultMsg></Body>"),
       QStringLiteral("<a/>")},
      {"letra diferente", QStringLiteral("<NFERESULTMSG><a/></NFERESULTMSG>"), QStringLiteral("<a/>")},
      {"o primeiro nome vence",
       QStringLiteral("<nfeResultMsg><b/></nfeResultMsg><nfeStatusServicoNF2Result><a/>"
                      "</nfeStatusServicoNF2Result>"),
       QStringLiteral("<a/>")},
      {"o primeiro vazio, o seguinte vale",
       QStringLiteral("<nfeStatusServicoNF2Result> </nfeStatusServicoNF2Result><nfeResultMsg><a/></nfeResultMsg>"),
       QStringLiteral("<a/>")},
      {"nome mais longo não conta", QStringLiteral("<nfeResultMsgZip><a/></nfeResultMsgZip>"), QString()},
      // A longer name in front is skipped: the element is the one whose start tag names it exactly.
      {"nome mais longo antes", QStringLiteral("<nfeResultMsgZip>x</nfeResultMsgZip><nfeResultMsg><a/></nfeResultMsg>"),
       QStringLiteral("<a/>")},
      {"falha SOAP", QStringLiteral("<soap:Fault><soap:Reason>x</soap:Reason></soap:Fault>"), QString()},
      // An unprefixed start tag, even an empty one, rules out the prefixed form of the same name.
      {"sem prefixo e vazio",
       QStringLiteral("<nfeResultMsg></nfeResultMsg><ns2:nfeResultMsg xmlns:ns2=\"x\"><a/></ns2:nfeResultMsg>"),
       QString()},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ExtrairRetornoSoap(c.soap, nomes), c.esperado) << c.nome;
  // The entity &amp; is decoded ahead of the others. The piece "&amp;lt;" therefore becomes "&lt;"
  // and then "<", so text that was escaped twice comes out plain.
  EXPECT_EQ(DecodificarEntidades(QStringLiteral("&lt;a&gt;S&atilde;o &amp;lt;&lt;/a&gt;")),
            QStringLiteral("<a>São <</a>"));
}

// An answer from the shared authoriser of RS whose clock runs more than 50 minutes ahead is taken
// to be an hour ahead and is set back. The test first tries the limit around the present time and
// then, with old dates, the rule for times far from the clock.
TEST(StatusServico, AnSvrsClockAnHourAheadIsCorrectedAndOthersAreNot)
{
  struct {
    const char* nome;
    QByteArray url;
    // The lead of the simulated clock, in minutes, over the moment the test noted.
    int adiante;  // minutes
    // What is left after the reading. For 51 minutes it is -9, since the correction takes a full
    // hour off and does not set the two clocks equal.
    int esperado; // minutes ahead after the correction
    int segundos = 0; // ahead on top of the minutes, far from the next minute so a slow run cannot cross it
  } casos[] = {
      {"SVRS uma hora adiante", "https://nfce-homologacao.svrs.rs.gov.br/ws/status4", 60, 0},
      {"SVRS dentro de 50 minutos", "https://nfce-homologacao.svrs.rs.gov.br/ws/status4", 40, 40},
      // 50 whole minutes are not more than 50: only the 51st minute is corrected.
      {"SVRS 50 minutos e 55 segundos adiante", "https://nfce-homologacao.svrs.rs.gov.br/ws/status4", 50, 50, 55},
      {"SVRS 51 minutos adiante", "https://nfce-homologacao.svrs.rs.gov.br/ws/status4", 51, -9, 55},
      {"outro autorizador", "https://sefaz.teste/status4", 60, 60},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/svrs"),
                        "[NFe_SP_H]\r\nNfeStatusServico_4.00=" + c.url + "\r\n");
    // Read once, so the time written into the answer and the difference measured later start from
    // the same moment.
    const QDateTime agora = QDateTime::currentDateTime();
    // The offset is fixed text and the time is the local reading. What is compared below is the
    // clock reading that comes back, which is the same text without its offset.
    const QString dh = agora.addSecs(c.adiante * 60 + c.segundos).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                       QStringLiteral("-03:00");
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int&) {
      http = 200;
      resposta = QString(kResposta).replace(QStringLiteral("<tMed>3</tMed>"),
                                            QStringLiteral("<tMed>3</tMed><dhRecbto>") + dh +
                                                QStringLiteral("</dhRecbto>"));
    };
    ASSERT_TRUE(k->WebServices().StatusServico().Executar());
    const qint64 adiante = agora.secsTo(bv::ToQDateTime(k->WebServices().StatusServico().dhRecbto));
    // The tolerance of two minutes absorbs the extra 55 seconds. At 51 minutes 55 seconds the
    // corrected lead is about -8.1, which is within 2 of -9; at 50 minutes 55 seconds it stays
    // about 50.9, within 2 of 50. An hour's correction too many or too few falls far outside.
    EXPECT_NEAR(double(adiante) / 60.0, c.esperado, 2.0);
  }

  // Far from the clock: an answer inside the summer time of its state is kept, one outside it, or of a
  // state that had none, comes an hour earlier.
  const struct {
    // The answer's time with its offset, the state's code and the reading expected. January 2016
    // with offset -02:00 is summer time in SP and keeps 10:00; July with -03:00 is not and reads
    // 09:00; the January time of state 29 reads 09:00 as well, because that state kept no summer
    // time.
    const char *dh, *cUF, *lido;
  } datas[] = {{"2016-01-10T10:00:00-02:00", "35", "10/01/2016 10:00:00"},
               {"2016-07-10T10:00:00-03:00", "35", "10/07/2016 09:00:00"},
               {"2016-01-10T10:00:00-03:00", "29", "10/01/2016 09:00:00"}};
  for (const auto& d : datas) {
    SCOPED_TRACE(d.dh);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/svrs"),
                        "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://nfce-homologacao.svrs.rs.gov.br/ws/status4\r\n");
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int&) {
      http = 200;
      // Both replacements work on the exact text of the canned answer; the time is put in behind
      // tMed, as in the first part.
      resposta = QString(kResposta)
                     .replace(QStringLiteral("<cUF>35</cUF>"), QStringLiteral("<cUF>%1</cUF>").arg(QLatin1String(d.cUF)))
                     .replace(QStringLiteral("<tMed>3</tMed>"),
                              QStringLiteral("<tMed>3</tMed><dhRecbto>%1</dhRecbto>").arg(QLatin1String(d.dh)));
    };
    ASSERT_TRUE(k->WebServices().StatusServico().Executar());
    EXPECT_EQ(bv::ToQDateTime(k->WebServices().StatusServico().dhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
              QLatin1String(d.lido));
  }
}

// The environment and the state are the answer's, not the station's.
TEST(StatusServico, TheEnvironmentAndStateAreTheAnswers)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/doretorno"), kTabela);
  k->OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                     int&) {
    http = 200;
    // The answer names production and state 43 while the component is set to homologation and SP.
    // With equal values the test could not tell which of the two sides the fields came from.
    resposta = QString(kResposta)
                   .replace(QStringLiteral("<tpAmb>2</tpAmb>"), QStringLiteral("<tpAmb>1</tpAmb>"))
                   .replace(QStringLiteral("<cUF>35</cUF>"), QStringLiteral("<cUF>43</cUF>"));
  };
  // This makes sure the two sides really differ before the call; if the default environment were
  // production, the check on tpAmb would prove nothing.
  ASSERT_EQ(k->Configuracoes().WebServices().Ambiente, taHomologacao);
  TNFeStatusServico& s = k->WebServices().StatusServico();
  EXPECT_TRUE(s.Executar());
  EXPECT_EQ(s.tpAmb, taProducao);
  EXPECT_EQ(s.cUF, 43);
}

// An answer that does not parse leaves the status at its cleared values and the call false, raising
// nothing; one that fails on a value keeps what was read before it, and is judged by its cStat.
TEST(StatusServico, ABrokenAnswerIsNoFailureOfTheCall)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/quebrada"), kTabela);
  // Captured by reference, so the hook sends whatever the test put here before each of the two
  // calls.
  QString retorno;
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                      int&) {
    http = 200;
    resposta = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                              "<nfeResultMsg>") +
               retorno + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
  };
  TNFeStatusServico& s = k->WebServices().StatusServico();
  // The closing tag of the root is missing. The text is refused as a whole, and the cStat of 107
  // in it must not reach the service, although it stands ahead of the break.
  retorno = QStringLiteral("<retConsStatServ versao=\"4.00\"><verAplic>T</verAplic><cStat>107</cStat>");
  EXPECT_FALSE(s.Executar());
  EXPECT_EQ(s.cStat, 0);
  EXPECT_TRUE(s.verAplic.isEmpty());
  EXPECT_TRUE(s.versao.isEmpty());
  // Well-formed this time, with a date that cannot be read. The fields ahead of it (version,
  // application, status and reason) are in; tMed stands behind it and stays 0. The status of 107
  // still makes the call good.
  retorno = QStringLiteral("<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>T</verAplic><cStat>107</cStat>"
                           "<xMotivo>Em Operação</xMotivo><dhRecbto>ontem</dhRecbto><tMed>3</tMed></retConsStatServ>");
  EXPECT_TRUE(s.Executar());
  EXPECT_EQ(s.versao, QStringLiteral("4.00"));
  EXPECT_EQ(s.xMotivo, QStringLiteral("Em Operação"));
  EXPECT_EQ(s.TMed, 0) << "read after the value that failed";
  EXPECT_EQ(k->Status(), stIdle);
}

// The status message on its own: a group suffix closes the element by the same name, and cUF goes out only
// when asked for; the request's file name is the local time of the call. The answer reader says whether it
// read the whole answer, keeping what it read before a value that failed.
TEST(StatusServico, TheMessageAndTheAnswerOnTheirOwn)
{
  // The arguments are the version, the namespace attribute, the group suffix and whether cUF is
  // written. The suffix is part of both the start tag and the end tag, so a message with a
  // mismatched pair would show in the comparison.
  TConsStatServ pedido(QStringLiteral("1.00"), QStringLiteral("xmlns=\"urn:teste\""), QStringLiteral("Cte"), false);
  pedido.tpAmb = taHomologacao;
  // Set although this message does not carry it: the expected text has no cUF, so the flag and not
  // the value decides.
  pedido.cUF = 43;
  EXPECT_EQ(pedido.GerarXML(), QStringLiteral("<consStatServCte xmlns=\"urn:teste\" versao=\"1.00\"><tpAmb>2</tpAmb>"
                                              "<xServ>STATUS</xServ></consStatServCte>"));
  TConsStatServ comUF(QStringLiteral("4.00"), QStringLiteral("xmlns=\"urn:teste\""), QString(), true);
  // The environment is left alone here and goes out as 1, which is the value a new message starts
  // with.
  comUF.cUF = 43;
  EXPECT_EQ(comUF.GerarXML(), QStringLiteral("<consStatServ xmlns=\"urn:teste\" versao=\"4.00\"><tpAmb>1</tpAmb>"
                                             "<cUF>43</cUF><xServ>STATUS</xServ></consStatServ>"));
  // The same window as for the saved files: widened by almost a second and cut to the second
  // below, because the name's time has no milliseconds.
  const QDateTime antes = QDateTime::currentDateTime().addMSecs(-999);
  const QString nome = comUF.ObterNomeArquivo();
  const QDateTime depois = QDateTime::currentDateTime();
  ASSERT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{14}-ped-sta\\.xml$")).match(nome).hasMatch()) << nome.toStdString();
  const QDateTime hora = QDateTime::fromString(nome.left(14), QStringLiteral("yyyyMMddHHmmss"));
  EXPECT_TRUE(hora >= antes.addMSecs(-antes.time().msec()) && hora <= depois) << nome.toStdString();

  // The reader is used three times in a row. The first two texts cannot be read, and the status
  // has to be still 0 after them, so nothing of a broken text is kept.
  TRetConsStatServ ret;
  EXPECT_FALSE(ret.LerXml()) << "an empty text";
  ret.XmlRetorno = QStringLiteral("<retConsStatServ versao=\"4.00\"><cStat>107");
  EXPECT_FALSE(ret.LerXml()) << "a text that does not parse";
  EXPECT_EQ(ret.cStat, 0);
  // The root's name, the prefix and the namespace are all foreign here; the fields are
  // nevertheless found by their local names. The two times have different clock readings, so one
  // taken for the other would be noticed.
  ret.XmlRetorno = QStringLiteral("<x:ret xmlns:x=\"urn:qualquer\" versao=\"4.00\"><x:tpAmb>2</x:tpAmb><x:verAplic>SP</x:verAplic>"
                                  "<x:cStat>107</x:cStat><x:xMotivo>Em Operação</x:xMotivo><x:cUF>35</x:cUF>"
                                  "<x:dhRecbto>2026-12-31T10:20:30-03:00</x:dhRecbto><x:tMed>2</x:tMed>"
                                  "<x:dhRetorno>2026-12-31T11:00:00-03:00</x:dhRetorno><x:xObs>ok</x:xObs></x:ret>");
  EXPECT_TRUE(ret.LerXml());
  // The fields are put side by side as texts, so a single comparison covers them and a failure
  // prints the whole answer.
  EXPECT_EQ(QStringList({ret.versao, TipoAmbienteToStr(ret.tpAmb), ret.verAplic, QString::number(ret.cStat), ret.xMotivo,
                         QString::number(ret.cUF),
                         bv::ToQDateTime(ret.dhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
                         QString::number(ret.tMed),
                         bv::ToQDateTime(ret.dhRetorno).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), ret.xObs}),
            QStringList({"4.00", "2", "SP", "107", QString::fromUtf8("Em Operação"), "35", "31/12/2026 10:20:30", "2",
                         "31/12/2026 11:00:00", "ok"}));
  TRetConsStatServ falha;
  falha.XmlRetorno = QStringLiteral("<retConsStatServ versao=\"4.00\"><tpAmb>2</tpAmb><cStat>107</cStat><cUF>35</cUF>"
                                    "<dhRecbto>ontem</dhRecbto><tMed>3</tMed></retConsStatServ>");
  EXPECT_FALSE(falha.LerXml()) << "a date that is no date";
  // The status and the state stand before the broken date and are kept; tMed stands behind it and
  // is still 0. The false of LerXml is the one sign that the answer was cut short.
  EXPECT_EQ(QString::number(falha.cStat) + ' ' + QString::number(falha.cUF) + ' ' + QString::number(falha.tMed),
            QStringLiteral("107 35 0"));
}

// Cleared, the status service holds the configured environment and state; the wait before a receipt query
// is the shop's own while the adjustment is off.
TEST(StatusServico, TheClearedEnvironmentAndAWaitLeftAlone)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/limpo"), kTabela);
  // A reference to the component's own service, so the changes of the settings below act on the
  // object that is cleared.
  TNFeStatusServico& s = k->WebServices().StatusServico();
  // Two pairs that differ in both values. The second pass has to replace what the first one left,
  // so a value set just once at creation would fail.
  for (const auto& [ambiente, uf, codigo] : {std::tuple{taProducao, "RS", 43}, std::tuple{taHomologacao, "SP", 35}}) {
    k->Configuracoes().WebServices().Ambiente = ambiente;
    k->Configuracoes().WebServices().SetUF(QString::fromLatin1(uf));
    s.Clear();
    EXPECT_EQ(s.tpAmb, ambiente) << uf;
    EXPECT_EQ(s.cUF, codigo) << uf;
    // The status each clearing leaves is the service's own; it is what the component shows while
    // the service runs.
    EXPECT_EQ(s.Status(), stNFeStatusServico);
  }
  k->Configuracoes().WebServices().AjustaAguardaConsultaRet = false;
  // A wait that the answer's average time (3, so 3000) would change if the adjustment were on. It
  // must be the same after the call, while TMed is still filled from the answer.
  k->Configuracoes().WebServices().AguardarConsultaRet = 5000;
  EXPECT_TRUE(s.Executar());
  EXPECT_EQ(s.TMed, 3);
  EXPECT_EQ(k->Configuracoes().WebServices().AguardarConsultaRet, 5000u);
}

// The average time SEFAZ reports sets the wait before a receipt query; an answer without it sets no wait.
TEST(StatusServico, AnAnswerWithoutItsAverageTimeLeavesNoWait)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/tmed"), kTabela);
  k->OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                     int&) {
    http = 200;
    // Without the element TMed reads as 0, and with the adjustment on that 0 is written over the
    // wait.
    resposta = QString(kResposta).remove(QStringLiteral("<tMed>3</tMed>"));
  };
  k->Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
  // A wait other than 0 to begin with, so that the 0 found afterwards is known to have been
  // written by the call.
  k->Configuracoes().WebServices().AguardarConsultaRet = 5000;
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  EXPECT_EQ(k->WebServices().StatusServico().TMed, 0);
  EXPECT_EQ(k->Configuracoes().WebServices().AguardarConsultaRet, 0u);
}

// The status answer is taken from under any of its three elements.
TEST(StatusServico, TheAnswerUnderEachOfItsElements)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/statuselementos"), kTabela);
  // The hook reads this by reference at each post; the loop changes it before calling.
  QString elemento;
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                      int&) {
    http = 200;
    // Replacing the name changes the start tag and the end tag alike, so the answer stays
    // well-formed under each name.
    resposta = QString(kResposta).replace(QStringLiteral("nfeResultMsg"), elemento);
  };
  for (const char* e : {"nfeStatusServicoNF2Result", "NfeStatusServicoNFResult", "nfeResultMsg"}) {
    SCOPED_TRACE(e);
    elemento = QLatin1String(e);
    EXPECT_TRUE(k->WebServices().StatusServico().Executar());
    EXPECT_EQ(k->WebServices().StatusServico().cStat, 107);
  }
  // Two of them in one answer: the earlier name in the list wins, wherever it stands in the text.
  const struct {
    // `antes` stands first in the text and carries 108, `depois` stands second and carries 107. In
    // both pairs the second one is earlier in the service's list, so reading 107 shows that the
    // list decides and not the position.
    const char *antes, *depois;
  } pares[] = {{"NfeStatusServicoNFResult", "nfeStatusServicoNF2Result"}, {"nfeResultMsg", "NfeStatusServicoNFResult"}};
  for (const auto& p : pares) {
    SCOPED_TRACE(p.depois);
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                        int&) {
      http = 200;
      const QString parado = QString(kResposta)
                                 .replace(QStringLiteral("<cStat>107</cStat>"), QStringLiteral("<cStat>108</cStat>"))
                                 .replace(QStringLiteral("nfeResultMsg"), QLatin1String(p.antes));
      const QString valido = QString(kResposta).replace(QStringLiteral("nfeResultMsg"), QLatin1String(p.depois));
      // The two answers are joined into one body. The first part is the text up to the first
      // answer's end of the body, the second is everything after the second answer's start of the
      // body, so one envelope holds both result elements.
      resposta = parado.section(QStringLiteral("</soap:Body>"), 0, 0) +
                 valido.section(QStringLiteral("<soap:Body>"), 1);
    };
    EXPECT_TRUE(k->WebServices().StatusServico().Executar());
    EXPECT_EQ(k->WebServices().StatusServico().cStat, 107);
  }
}

// Each call starts from an empty answer: a failed call after a good one leaves nothing of the good one.
// The answer is saved under the status answer's own suffix.
TEST(StatusServico, AFailedCallLeavesNoOldAnswerAndTheAnswerIsSavedAsSta)
{
  Transmissao t;
  const QString pasta = bvtest::TempDir() + QStringLiteral("/statuslimpo");
  // The files of an earlier run carry other time stamps and would add to the count of two expected
  // below.
  QDir(pasta + QStringLiteral("/salvar")).removeRecursively();
  auto k = Componente(t, pasta, kTabela);
  k->Configuracoes().Geral().Salvar = true;
  k->Configuracoes().WebServices().Salvar = true;
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                      int& interno) {
    // The failure is switched on between the two calls, so the same service first gets a full
    // answer and then none.
    if (t.falhas > 0) {
      interno = 10054;
      return;
    }
    http = 200;
    // The canned answer lacks the two times and the observation. They are added so that each field
    // holds something in the first call and an empty one after the second means that it was
    // cleared.
    resposta = QString(kResposta).replace(
        QStringLiteral("</tMed>"), QStringLiteral("</tMed><dhRecbto>2025-01-15T10:05:03-03:00</dhRecbto>"
                                                  "<dhRetorno>2025-01-15T11:20:00-03:00</dhRetorno><xObs>ok</xObs>"));
  };
  TNFeStatusServico& s = k->WebServices().StatusServico();
  ASSERT_TRUE(s.Executar());
  ASSERT_EQ(s.cStat, 107);
  QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList(QDir::Files);
  EXPECT_EQ(salvos.filter(QRegularExpression(QStringLiteral("^[0-9]{14}-sta(-soap)?\\.xml$"))).size(), 2)
      << salvos.join(u',').toStdString();

  // The failure is taken by the log hook, so the second call returns false and the fields can be
  // looked at without an exception in between.
  k->OnGerarLog = [](const QString& linha, bool& tratado) { tratado = linha.startsWith(u"ERRO: "); };
  t.falhas = 1;
  EXPECT_FALSE(s.Executar());
  // Each field the first answer filled is back at its empty or zero value. The clearing comes
  // before the post, so a failure of the post does not bring the old answer back.
  EXPECT_EQ(QStringList({s.versao, s.verAplic, QString::number(s.cStat), s.xMotivo, QString::number(double(s.dhRecbto)),
                         QString::number(s.TMed), QString::number(double(s.dhRetorno)), s.xObs}),
            QStringList({"", "", "0", "", "0", "0", "0", ""}));
}

// The voiding's answer is taken from under any of its three elements.
TEST(Inutilizacao, TheAnswerUnderEachOfItsElements)
{
  Transmissao t;
  // The voiding is asked for model 65, so its address has to stand in the NFC-e section, although
  // the component keeps its own configured model.
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/inutelementos"),
                      "[NFCe_SP_H]\r\nNfeInutilizacao_4.00=https://sefaz.teste/inu4\r\n");
  k->Configuracoes().Arquivos().Salvar = false;
  // Signed by the hook: no certificate is needed to get the request out.
  k->SSL().AntesDeAssinar = [](QString& xml, const QString&, const QString&, const QString&, const QString&,
                               const QString&) {
    // The hook puts an empty Signature in front of the closing tag. The request then counts as
    // signed and goes on to the post.
    xml.replace(QLatin1String("</inutNFe>"), QLatin1String("<Signature/></inutNFe>"));
  };
  QString elemento;
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                      int&) {
    http = 200;
    // The marker %1 stands in the start tag and in the end tag; one arg call fills both.
    resposta = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                              "<%1><retInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                              "<infInut><tpAmb>2</tpAmb><verAplic>SP_NFCE</verAplic><cStat>102</cStat>"
                              "<xMotivo>Inutilização de número homologado</xMotivo><cUF>35</cUF>"
                              "<nProt>135250000000099</nProt></infInut></retInutNFe></%1></soap:Body>"
                              "</soap:Envelope>")
                   .arg(elemento);
  };
  for (const char* e : {"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"}) {
    SCOPED_TRACE(e);
    elemento = QLatin1String(e);
    // The CNPJ is typed with its punctuation, and the call has to take it that way.
    k->WebServices().Inutiliza(QStringLiteral("11.222.333/0001-81"), QStringLiteral("Numeração pulada no caixa"),
                               25, 65, 1, 10, 12);
    // The number is read from the component's own service after the call; the three passes use the
    // same object, so each answer replaces the one before.
    const auto& inu = k->WebServices().Inutilizacao();
    EXPECT_EQ(inu.cStat, 102);
    EXPECT_EQ(inu.Protocolo, QStringLiteral("135250000000099"));
  }
  // A CNPJ of letters and digits typed in lower case goes out in upper case.
  QString pedido;
  // A second hook, because this part looks at the request and not at the element of the answer.
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    pedido = dados;
    http = 200;
    resposta = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                              "<nfeResultMsg><retInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                              "<infInut><tpAmb>2</tpAmb><cStat>102</cStat><xMotivo>Homologado</xMotivo>"
                              "</infInut></retInutNFe></nfeResultMsg></soap:Body></soap:Envelope>");
  };
  // The dots, the slash and the hyphen go, the letters are raised, and 14 characters remain:
  // 12ABC34501DE35. The check digits have to be right for this alphanumeric form, since the
  // voiding refuses a CNPJ that does not check.
  k->WebServices().Inutiliza(QStringLiteral("12.abc.345/01de-35"), QStringLiteral("Numeração pulada no caixa"), 25,
                             65, 1, 10, 12);
  EXPECT_EQ(k->WebServices().Inutilizacao().CNPJ, QStringLiteral("12ABC34501DE35"));
  EXPECT_TRUE(pedido.contains(QLatin1String("<CNPJ>12ABC34501DE35</CNPJ>"))) << pedido.toStdString();
}

// A namespace and an action the services table names are posted as named; the message carries the
// station's cUF though the state's entry sends it to a shared authoriser.
TEST(StatusServico, TheTablesNamespaceAndActionAreKeptAndCufGoesOut)
{
  Transmissao t;
  // The state's section has nothing but a pointer to another section, which holds the address and,
  // through WSDL and SoapAction, names two more sections with the namespace and the action. The
  // lookup thus takes two steps before it reaches "urn:rs-status".
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/wsdl"),
                      "[NFe_SP_H]\r\nUsar=NFe_SVRS_H\r\n[NFe_SVRS_H]\r\n"
                      "NfeStatusServico_4.00=https://svrs.teste/status4\r\nWSDL=Wsdl_RS\r\nSoapAction=Acoes_RS\r\n"
                      "[Wsdl_RS]\r\nNfeStatusServico_4.00=urn:rs-status\r\n"
                      "[Acoes_RS]\r\nNfeStatusServico_4.00=urn:rs-status/consulta\r\n");
  k->OnTransmit = [&t](const QString& dados, const QString&, const QString& acao, const QString&, QString& resposta,
                       int& http, int&) {
    t.envelopes << dados;
    t.acoes << acao;
    http = 200;
    // The return time is given without an offset and reads as it stands, which the log line below
    // shows in day, month and year order.
    resposta = QString(kResposta).replace(QStringLiteral("</tMed>"),
                                          QStringLiteral("</tMed><dhRetorno>2026-12-31T10:20:30</dhRetorno>"));
  };
  QStringList log;
  k->OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  // Searched inside the joined log, with the line breaks on both sides, so the time has to fill
  // its own line of the summary.
  EXPECT_TRUE(log.join(u'|').contains(QStringLiteral("\r\nRetorno: 31/12/2026 10:20:30\r\n")))
      << log.join(u'|').toStdString();
  ASSERT_EQ(t.envelopes.size(), 1);
  EXPECT_EQ(t.acoes[0], QStringLiteral("urn:rs-status/consulta"));
  EXPECT_TRUE(t.envelopes[0].contains(QStringLiteral("<soap12:Body><nfeDadosMsg xmlns=\"urn:rs-status\">")))
      << t.envelopes[0].toStdString();
  // The code is that of SP, 35, though the address belongs to the shared authoriser: the message
  // speaks of the state asked about and not of who answers.
  EXPECT_TRUE(t.envelopes[0].contains(QStringLiteral("<tpAmb>2</tpAmb><cUF>35</cUF><xServ>STATUS</xServ>")))
      << t.envelopes[0].toStdString();
}

// Below layout 4.00 the namespace and action are the service's own: Bahia's NF-e has its own names.
TEST(StatusServico, TheNamespaceAndActionBelowLayout400)
{
  // The one combination with names of its own is an NF-e of BA in layout 3.10 under normal
  // emission, where the action also carries the method name. The other rows each change one thing,
  // the layout, the model, the state or the emission form, and come back to the "2" names.
  const struct {
    const char* uf;
    TpcnModeloDF modelo;
    QString servico, acao;
    // The defaults are those of most rows; a row that needs another emission form or layout names
    // it.
    TKitTipoEmissao forma = teNormal;
    TpcnVersaoDF versao = ve310;
  } casos[] = {
      {"BA", moNFe, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2",
       "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2", teNormal, ve200},
      {"BA", moNFe, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico",
       "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico/NfeStatusServicoNF"},
      {"BA", moNFCe, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2",
       "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2"},
      {"SP", moNFe, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2",
       "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2"},
      {"BA", moNFe, "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2",
       "http://www.portalfiscal.inf.br/nfe/wsdl/NfeStatusServico2", teContingencia},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.uf << ' ' << int(c.modelo) << ' ' << int(c.forma));
    Transmissao t;
    // Both models of BA and the NF-e of SP have an address, as does layout 2.00. The case of
    // contingency emission uses the same BA section, so the table does not change with it.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/abaixo400"),
                        "[NFe_BA_H]\r\nNfeStatusServico_3.10=https://ba.teste/nfe\r\n"
                        "NfeStatusServico_2.00=https://ba.teste/nfe2\r\n"
                        "[NFCe_BA_H]\r\nNfeStatusServico_3.10=https://ba.teste/nfce\r\n"
                        "[NFe_SP_H]\r\nNfeStatusServico_3.10=https://sp.teste/nfe\r\n");
    k->Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
    k->Configuracoes().Geral().SetModeloDF(c.modelo);
    k->Configuracoes().Geral().VersaoDF = c.versao;
    k->Configuracoes().Geral().FormaEmissao = c.forma;
    EXPECT_TRUE(k->WebServices().StatusServico().Executar());
    ASSERT_EQ(t.acoes.size(), 1);
    EXPECT_EQ(t.acoes[0], c.acao);
    // The namespace is checked in the envelope itself, next to the action noted by the hook, since
    // the two are different texts in the Bahian case.
    EXPECT_TRUE(t.envelopes[0].contains(QStringLiteral("<nfeDadosMsg xmlns=\"") + c.servico + QStringLiteral("\">")))
        << t.envelopes[0].toStdString();
  }
}

namespace {
// The status service, its key reading and its version header in reach.
class TModeloDaChave final : public TNFeStatusServico {
public:
  using TNFeStatusServico::TNFeStatusServico;
  using TNFeWebService::ExtrairModeloDF;
  using TNFeWebService::GerarVersaoDadosSoap;
  // Lets a test put a version into the call without running the step that would look it up.
  void SetVersaoServico(const QString& v) { FPVersaoServico = v; }
};
} // namespace

// A key's model code gives the model; an unknown code or no key gives the configured one.
TEST(StatusServico, TheModelOfAKeyOrTheConfiguredOne)
{
  // The model is the 21st and 22nd digit of the key: 35, 2503 and the 14 digits of the CNPJ make
  // 20, and then come 55 or 65. A leading "NFe" does not shift this reading. The code 99 is
  // neither, and a text of blanks has no model at all.
  const struct {
    const char* chave;
    std::optional<TpcnModeloDF> modelo; // none: the configured one
  } casos[] = {
      {"35250311222333000181550010000050021202553110", moNFe},
      {"NFe35250311222333000181650010000050021202553110", moNFCe},
      {"35250311222333000181990010000050021202553110", std::nullopt},
      {"   ", std::nullopt},
  };
  // Both configured models are tried, because with one alone a fixed fallback of the same value
  // could not be told from the configured one.
  for (const TpcnModeloDF configurado : {moNFe, moNFCe}) {
    TKitNFe nfe;
    nfe.Configuracoes().Geral().SetModeloDF(configurado);
    TModeloDaChave s(&nfe);
    for (const auto& c : casos)
      EXPECT_EQ(s.ExtrairModeloDF(QString::fromLatin1(c.chave)), c.modelo.value_or(configurado))
          << c.chave << " configured " << int(configurado);
  }
}

// The version header takes the call's version; a call that has none takes the services table's version of
// the configured layout.
TEST(StatusServico, TheVersionHeaderTakesTheTablesVersionWhenTheCallHasNone)
{
  // The version in the header comes from the call when it has one, even if that is not the
  // configured layout, as the third row with 2.00 shows. With an empty one, the version under
  // which the table lists the service is taken.
  const struct {
    TpcnVersaoDF configurada;
    const char* daChamada;
    const char* esperado;
  } casos[] = {
      {ve400, "", "<versaoDados>4.00</versaoDados>"},
      {ve310, "", "<versaoDados>3.10</versaoDados>"},
      {ve400, "2.00", "<versaoDados>2.00</versaoDados>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.esperado);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/versaodados"), kTabela);
    k->Configuracoes().Geral().VersaoDF = c.configurada;
    TModeloDaChave s(k.get());
    // An empty text leaves the call without a version and sends the header to the table.
    s.SetVersaoServico(QString::fromLatin1(c.daChamada));
    EXPECT_EQ(s.GerarVersaoDadosSoap(), QString::fromLatin1(c.esperado));
  }
}

// A status other than 107 is no failure: the call returns false with the answer's texts, and the log
// carries the whole summary; the component shows the service while it runs. A failure from outside the
// pack comes with the service's lead-in.
TEST(StatusServico, ARefusedStatusItsSummaryAndAFailureFromOutside)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/parado"), kTabela);
  // The component's status noted during each post. A call that set it too late or took it back too
  // early would leave another value here than the service's own.
  std::vector<TStatusKitNFe> vistos;
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                      int&) {
    vistos.push_back(k->Status());
    http = 200;
    // The status and the reason stand next to each other in the canned answer and are replaced as
    // one piece; the observation is added behind tMed.
    resposta = QString(kResposta)
                   .replace(QStringLiteral("<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo>"),
                            QStringLiteral("<cStat>108</cStat><xMotivo>Serviço Paralisado Momentaneamente</xMotivo>"))
                   .replace(QStringLiteral("</tMed>"), QStringLiteral("</tMed><xObs>volta logo</xObs>"));
  };
  QStringList log;
  k->OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
  TNFeStatusServico& s = k->WebServices().StatusServico();
  EXPECT_FALSE(s.Executar());
  EXPECT_EQ(vistos, std::vector<TStatusKitNFe>{stNFeStatusServico});
  EXPECT_EQ(k->Status(), stIdle);
  EXPECT_EQ(s.cStat, 108);
  // The message joins the reason and the observation with a line break. With no observation just
  // the reason would be expected.
  EXPECT_EQ(s.Msg(), QStringLiteral("Serviço Paralisado Momentaneamente\r\nvolta logo"));
  // The whole block is compared as one log line. The two times are missing in this answer, and
  // their lines stay with the label alone instead of showing a zero date.
  EXPECT_TRUE(log.contains(QStringLiteral(
      "Versão Layout: 4.00 \r\nAmbiente: 2\r\nVersão Aplicativo: T \r\nStatus Código: 108\r\n"
      "Status Descrição: Serviço Paralisado Momentaneamente\r\nUF: SP\r\nRecebimento: \r\nTempo Médio: 3\r\n"
      "Retorno: \r\nObservação: volta logo\r\n")))
      << log.join(u'|').toStdString();
  // With both times the summary writes each in its own line, as the clock reads it.
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                      int&) {
    // The second answer has the usual 107, so the same service that returned false a moment ago
    // now returns true.
    http = 200;
    resposta = QString(kResposta).replace(
        QStringLiteral("</tMed>"), QStringLiteral("</tMed><dhRecbto>2025-01-15T10:05:03-03:00</dhRecbto>"
                                                  "<dhRetorno>2025-01-15T11:20:00-03:00</dhRetorno>"));
  };
  log.clear();
  EXPECT_TRUE(s.Executar());
  EXPECT_TRUE(log.contains(QStringLiteral(
      "Versão Layout: 4.00 \r\nAmbiente: 2\r\nVersão Aplicativo: T \r\nStatus Código: 107\r\n"
      "Status Descrição: Serviço em Operação\r\nUF: SP\r\nRecebimento: 15/01/2025 10:05:03\r\nTempo Médio: 3\r\n"
      "Retorno: 15/01/2025 11:20:00\r\nObservação: \r\n")))
      << log.join(u'|').toStdString();

  // An exception that is not of the pack, thrown from inside the hook. The service has to turn it
  // into its own type, with its lead-in and the original text at the end, so that callers need to
  // catch one type only.
  k->OnTransmit = [](const QString&, const QString&, const QString&, const QString&, QString&, int&, int&) {
    throw std::runtime_error("rede caiu");
  };
  try {
    s.Executar();
    ADD_FAILURE() << "a failure from outside went through";
  } catch (const EKitDFeException& e) {
    // The original text closes the message after a line break, which keeps the cause readable
    // under the general advice.
    EXPECT_EQ(e.Message(), QStringLiteral("WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\nrede caiu"));
  }
  EXPECT_EQ(k->Status(), stIdle);
  // Taken by the log hook, the same failure makes the call false.
  log.clear();
  // The same failure again, this time handled by the hook. The text that would have been raised is
  // logged instead and the call ends with false.
  k->OnGerarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = linha.startsWith(u"ERRO: ");
  };
  EXPECT_FALSE(s.Executar());
  EXPECT_TRUE(log.contains(QStringLiteral(
      "ERRO: WebService Consulta Status serviço:\r\n- Inativo ou Inoperante tente novamente.\r\nrede caiu")))
      << log.join(u'|').toStdString();
  EXPECT_EQ(k->Status(), stIdle);
}

// The receipt query repeats itself while the lot is in processing. The number of attempts counts
// the repetitions: one attempt gives two queries with one wait between them.
TEST(Recibo, ALotStillInProcessingIsAskedAgainUntilTheAttemptsEnd)
{
  Transmissao t;
  const QString pasta = bvtest::TempDir() + QStringLiteral("/recibo");
  QDir(pasta + QStringLiteral("/salvar")).removeRecursively();
  auto k = Componente(t, pasta, "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().Geral().Salvar = true;
  k->Configuracoes().WebServices().SetTentativas(1);
  // An interval of 0 does not mean no wait; the service raises it to a second, as the 1000 below
  // shows. This keeps it from asking the authority without pause.
  k->Configuracoes().WebServices().SetIntervaloTentativas(0);
  int consultas = 0;
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    ++consultas;
    // Checked inside the hook, so the message of the second query is held to the same text as the
    // first, with the receipt free of its blanks.
    EXPECT_TRUE(dados.contains(
        QLatin1String("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                      "<tpAmb>2</tpAmb><nRec>351000000000001</nRec></consReciNFe>")));
    http = 200;
    resposta = QStringLiteral(
        "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
        "<nRec>351000000000001</nRec><cStat>105</cStat><xMotivo>Lote em processamento</xMotivo>"
        "</retConsReciNFe></nfeResultMsg></Body></Envelope>");
  };
  auto& r = k->WebServices().Retorno();
  QList<uint32_t> esperas;
  // The waiting is a hook, so the test notes the times instead of sleeping through them.
  r.Esperar = [&](uint32_t ms) { esperas << ms; };
  r.SetRecibo(QStringLiteral(" 351000000000001 "));
  // The status shows the receipt query through every attempt and its waits: one change in, one out.
  int mudancas = 0;
  k->OnStatusChange = [&] { ++mudancas; };
  EXPECT_FALSE(r.Executar());
  // One change when the query starts and one when it ends. If the status went back to idle between
  // two attempts, the count would be 4.
  EXPECT_EQ(mudancas, 2);
  EXPECT_EQ(consultas, 2);
  EXPECT_EQ(r.Consultas(), 2);
  EXPECT_EQ(esperas, (QList<uint32_t>{1000})) << "an interval of 0 waits a second";
  EXPECT_EQ(r.Msg(), QStringLiteral("Lote em processamento"));
  EXPECT_EQ(k->Status(), stIdle);
  // Request and answer saved under the receipt number, without its blanks.
  QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList(QDir::Files);
  salvos.sort();
  // Two queries were made and there are still two files: the name comes from the receipt number
  // and not from the time, so the second exchange writes over the first.
  EXPECT_EQ(salvos, (QStringList{QStringLiteral("351000000000001-ped-rec.xml"), QStringLiteral("351000000000001-pro-rec.xml")}));
}

// Clearing either receipt query takes the configured environment and state; the receipt asked for stays.
TEST(Recibo, TheClearedQueriesTakeTheConfiguredEnvironmentAndState)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-limpo"), kTabela);
  // The two receipt queries share a base, and the test goes through a pointer to it; the status is
  // what tells them apart.
  const struct {
    TNFeConsultaReciboBase* servico;
    TStatusKitNFe status;
  } servicos[] = {{&k->WebServices().Retorno(), stNFeRetRecepcao}, {&k->WebServices().Recibo(), stNFeRecibo}};
  for (const auto& s : servicos) {
    SCOPED_TRACE(int(s.status));
    // Set once before the clearings. The receipt is an input of the query, and the clearing at the
    // start of a call must not lose it.
    s.servico->SetRecibo(QStringLiteral("351000000000001"));
    for (const auto& [ambiente, uf, codigo] :
         {std::tuple{taHomologacao, "RS", 43}, std::tuple{taProducao, "SP", 35}}) {
      k->Configuracoes().WebServices().Ambiente = ambiente;
      k->Configuracoes().WebServices().SetUF(QString::fromLatin1(uf));
      // The clearing reads the settings at that moment, so the second pass has to show the second
      // pair of values.
      s.servico->Clear();
      EXPECT_EQ(s.servico->TpAmb, ambiente) << uf;
      EXPECT_EQ(s.servico->cUF, codigo) << uf;
      EXPECT_EQ(s.servico->Status(), s.status);
    }
    EXPECT_EQ(s.servico->Recibo(), QStringLiteral("351000000000001"));
  }
}

// A receipt is the SEFAZ's text: in the query it stays text, and of it only the digits name the saved files,
// so no separator or dot of it reaches a path.
TEST(Recibo, AReceiptOfOtherCharactersStaysTextAndNamesNoPath)
{
  Transmissao t;
  const QString pasta = bvtest::TempDir() + QStringLiteral("/recibo-texto");
  QDir(pasta).removeRecursively();
  auto k = Componente(t, pasta, "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().Geral().Salvar = true;
  k->Configuracoes().WebServices().SetTentativas(1);
  QString enviado;
  // The answer has no protocols and the list has no documents; this test is about the request and
  // the file names alone.
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    enviado = dados;
    http = 200;
    resposta = QStringLiteral(
        "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>104</cStat>"
        "<xMotivo>Lote processado</xMotivo></retConsReciNFe></nfeResultMsg></Body></Envelope>");
  };
  auto& r = k->WebServices().Retorno();
  r.Esperar = [](uint32_t) {};
  // A receipt with separators, dots and markup. The query has to carry it escaped, character for
  // character, while a file name made of it as it stands would lead out of the saving folder.
  r.SetRecibo(QStringLiteral("35/../1<b>&9"));
  r.Executar();
  EXPECT_TRUE(enviado.contains(QLatin1String("<nRec>35/../1&lt;b&gt;&amp;9</nRec>"))) << enviado.toStdString();
  QStringList salvos;
  // The search covers the whole folder of the test and its subfolders, so a file that had landed
  // beside the saving folder would be listed too.
  for (QDirIterator it(pasta, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    salvos << QDir(pasta).relativeFilePath(it.next());
  salvos.sort();
  // Of "35/../1<b>&9" the digits 3, 5, 1 and 9 remain, which gives 3519 for both names, and both
  // lie in the saving folder.
  EXPECT_EQ(salvos,
            (QStringList{QStringLiteral("salvar/3519-ped-rec.xml"), QStringLiteral("salvar/3519-pro-rec.xml")}));
  // The message's own file name takes the same digits.
  TConsReciDFe consulta(QStringLiteral("4.00"), QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""),
                        QStringLiteral("NFe"));
  // The message object makes its file name by itself, apart from the service, and has to apply the
  // same rule.
  consulta.nRec = r.Recibo();
  EXPECT_EQ(consulta.ObterNomeArquivo(), QStringLiteral("3519-ped-rec.xml"));
}

namespace {

// A document of the list as signed: its key, number and a signed text the lot and the nfeProc take.
NotaFiscal& NotaAssinada(TKitNFe& k, const QString& chave, int nNF)
{
  // Adds a document to the list and gives back a reference to it. Several tests keep such
  // references while further documents are added, so the list must not move its documents when it
  // grows.
  NotaFiscal& n = k.NotasFiscais().Add();
  // The key goes in with its "NFe" prefix, as the Id of the document has it, while protocols name
  // the bare 44 digits. The matching of a protocol has to bridge that difference.
  n.NFe().infNFe.ID = QStringLiteral("NFe") + chave;
  n.NFe().Ide.nNF = nNF;
  n.NFe().Ide.cUF = 35;
  // The smallest text the services accept as a signed document: a root in the namespace, an infNFe
  // with the Id and a Signature. Its content is not filled from the fields above, so tests that
  // need the two to agree set both.
  n.SetXMLOriginal(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe Id=\"NFe") + chave +
                   QStringLiteral("\" versao=\"4.00\"/><Signature/></NFe>"));
  return n;
}

// Two keys of the same issuer, month and series that differ in the number (1 and 2), the code and
// the check digit. Protocols can thus be matched by key and the messages told apart by number.
const QString kChaveA = QStringLiteral("35250311222333000181550010000000011000000011");
const QString kChaveB = QStringLiteral("35250311222333000181550010000000021000000024");

} // namespace

// Refusals of the authorisation before anything is posted, each with its own text.
TEST(Autorizacao, ALotTheRulesRefuseIsNeverPosted)
{
  // Each row loads the component through its own function and names the start of the refusal. The
  // three rules stand for the number of documents, their environment and the size of the message.
  struct {
    const char* nome;
    // Runs after the common settings, so it can change the model and add as many documents as its
    // case needs.
    std::function<void(TKitNFe&)> prepara;
    QString texto;
  } casos[] = {
      {"duas NFC-e",
       [](TKitNFe& k) {
         k.Configuracoes().Geral().SetModeloDF(moNFCe);
         NotaAssinada(k, kChaveA, 1).NFe().Ide.modelo = 65;
         NotaAssinada(k, kChaveB, 2).NFe().Ide.modelo = 65;
       },
       QStringLiteral("ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: 2")},
      {"ambiente do XML",
       [](TKitNFe& k) { NotaAssinada(k, kChaveA, 1).NFe().Ide.tpAmb = taProducao; },
       QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                      "(Configuracoes.WebServices.Ambiente)")},
      {"mais de 500 Kbytes",
       [](TKitNFe& k) {
         // The text is blown up to 520 times 1024 characters plus the tags, well over the limit of
         // 500 Kbytes. The message gives the size in whole Kbytes, hence the 520 in the expected
         // text.
         NotaAssinada(k, kChaveA, 1).SetXMLOriginal(
             QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>") +
             QString(520 * 1024, QLatin1Char('x')) + QStringLiteral("</infNFe><Signature/></NFe>"));
       },
       QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 520 Kbytes")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    // Both models have an address, so the refusal cannot come from a missing entry of the table.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/lote"),
                        "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n"
                        "[NFCe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
    const QString salvar = bvtest::TempDir() + QStringLiteral("/lote/salvar");
    QDir(salvar).removeRecursively();
    k->Configuracoes().Geral().Salvar = true;
    // Both kinds of saving are on; an empty folder at the end then shows that the refusal came
    // before the saving, not that saving was off.
    k->Configuracoes().WebServices().Salvar = true;
    c.prepara(*k);
    try {
      // The lot number, then the synchronous and the zipped flag, both off.
      k->WebServices().Envia(QStringLiteral("7"), false, false);
      ADD_FAILURE() << "sent";
    } catch (const EKitDFeException& e) {
      // Just the beginning is compared, so further text after the expected part does not matter.
      EXPECT_TRUE(e.Message().startsWith(c.texto)) << e.Message().toStdString();
    }
    EXPECT_TRUE(t.envelopes.isEmpty());
    // Nor is the refused request saved.
    EXPECT_EQ(QDir(salvar).entryList(QDir::Files), QStringList());
    EXPECT_EQ(k->Status(), stIdle);
  }

  // The voiding refuses a CNPJ that is not one, reduced to its letters and digits.
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/inut"), kTabela);
  try {
    // The right check digits are 81; 80 makes the number invalid. The message shows the CNPJ
    // stripped of its punctuation, so the cleaning comes ahead of the check.
    k->WebServices().Inutiliza(QStringLiteral("11.222.333/0001-80"), QStringLiteral("Numeração pulada no caixa"),
                               25, 65, 1, 10, 12);
    ADD_FAILURE() << "voided";
  } catch (const EKitNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("CNPJ: 11222333000180, inválido."));
  }
  EXPECT_TRUE(t.envelopes.isEmpty());
}

// A processed lot with a rejected document first and an authorised one after it, and a protocol group
// without its information, which matches no document.
TEST(Recibo, AProcessedLotGivesEachDocumentItsProtocolAndNamesTheOnesNotConfirmed)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/protocolos"),
                      "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().Arquivos().Salvar = false;
  // Both references are used after the second document was added and again after the answer was
  // read and the query cleared.
  NotaFiscal& a = NotaAssinada(*k, kChaveA, 1);
  NotaFiscal& b = NotaAssinada(*k, kChaveB, 2);
  // The text of the document to be rejected, kept so that the test can tell afterwards that it was
  // left as it was signed.
  const QString assinadoB = b.XMLOriginal();
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    http = 200;
    // The key of B is %2 and stands first in the answer, the key of A is %1 and stands second. The
    // order of the answer is thus the reverse of the list, and matching by position would give
    // each document the other's protocol.
    resposta = QStringLiteral(
                   "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                   "<nRec>351000000000002</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                   "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%2</chNFe><cStat>539</cStat>"
                   "<xMotivo>Rejeição: Duplicidade de NF-e</xMotivo></infProt></protNFe>"
                   "<protNFe versao=\"4.00\"><infProt Id=\"ID135250000000001\"><tpAmb>2</tpAmb><chNFe>%1"
                   "</chNFe><nProt>135250000000001</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
                   "</xMotivo></infProt></protNFe><protNFe versao=\"4.00\"/>"
                   "</retConsReciNFe></nfeResultMsg></Body></Envelope>")
                   .arg(kChaveA, kChaveB);
  };
  auto& r = k->WebServices().Retorno();
  r.SetRecibo(QStringLiteral("351000000000002"));
  // One authorised document is enough for a good result, though another was rejected; what was not
  // confirmed is told by Msg.
  EXPECT_TRUE(r.Executar());
  // The empty third group is counted as an item, but it has no key and so finds no document.
  EXPECT_EQ(r.NFeRetorno().ProtDFe.Count(), 3);
  EXPECT_TRUE(a.Confirmada());
  EXPECT_EQ(a.NFe().procNFe.nProt, QStringLiteral("135250000000001"));
  // The document's text is now the processed form: the signed NFe inside nfeProc, with the
  // protocol behind it.
  EXPECT_TRUE(a.XMLOriginal().contains(QLatin1String("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                                     "versao=\"4.00\"><NFe xmlns")))
      << a.XMLOriginal().toStdString();
  // It wraps its own protocol element, not the first one of the answer.
  EXPECT_TRUE(a.XMLOriginal().endsWith(
      QStringLiteral("<protNFe versao=\"4.00\"><infProt Id=\"ID135250000000001\"><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
                     "<nProt>135250000000001</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                     "</infProt></protNFe></nfeProc>")
          .arg(kChaveA)))
      << a.XMLOriginal().toStdString();
  EXPECT_FALSE(b.Confirmada());
  EXPECT_EQ(b.NFe().procNFe.cStat, 539);
  // A rejected document keeps its signed text unwrapped, so it can be corrected or sent again.
  EXPECT_EQ(b.XMLOriginal(), assinadoB);
  // The form is the document's number, "->", the status, "-" and the reason, one line for each
  // unconfirmed document. A is confirmed and is not named.
  EXPECT_EQ(r.Msg(), QStringLiteral("Nota(s) não confirmadas:\r\n2->539-Rejeição: Duplicidade de NF-e\r\n"));
  // The first protocol of the answer, though refused.
  EXPECT_EQ(r.xMotivo, QStringLiteral("Rejeição: Duplicidade de NF-e"));
  EXPECT_EQ(r.ChaveNFe, kChaveB);
  EXPECT_EQ(r.cStat, 539);
  // The first protocol of the answer is the rejection of B, which has no number; the number of A
  // further on is not taken in its place.
  EXPECT_TRUE(r.Protocolo.isEmpty());

  // The next query's clearing takes back what this answer gave, but the environment and the protocol's
  // XML; the receipt and the first protocol's key stay.
  const QString protocoloA = a.NFe().procNFe.XML_prot;
  // Makes sure there is a protocol text to lose before the clearing is tried.
  ASSERT_FALSE(protocoloA.isEmpty());
  r.Clear();
  for (NotaFiscal* n : {&a, &b}) {
    const auto& p = n->NFe().procNFe;
    EXPECT_EQ(p.cStat, 0);
    EXPECT_TRUE(p.nProt.isEmpty() && p.chDFe.isEmpty() && p.xMotivo.isEmpty());
    // The environment survives the clearing, while the status, the number, the key and the reason
    // go back to empty.
    EXPECT_EQ(p.tpAmb, taHomologacao);
    EXPECT_FALSE(n->Confirmada());
  }
  EXPECT_EQ(a.NFe().procNFe.XML_prot, protocoloA);
  EXPECT_EQ(r.Recibo(), QStringLiteral("351000000000002"));
  EXPECT_EQ(r.ChaveNFe, kChaveB);
}

// A component holding the signed documents A (number 1) and B (number 2), whose receipt query is answered
// with `resposta` at once.
std::unique_ptr<TKitNFe> DuasNotasRespondidas(Transmissao& t, const QString& pasta, const QString& resposta)
{
  // The answer is fixed from the start, since the two tests that use this differ in the answer
  // alone. The Transmissao stays empty: its recording hook is replaced two steps further on.
  auto k = Componente(t, bvtest::TempDir() + pasta,
                      "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().Arquivos().Salvar = false;
  NotaAssinada(*k, kChaveA, 1);
  NotaAssinada(*k, kChaveB, 2);
  RespondeSempre(*k, resposta);
  // An empty wait function, so a query that did wait would not hold up the test.
  k->WebServices().Retorno().Esperar = [](uint32_t) {};
  return k;
}

// Every document left unconfirmed is named, in the list's order whatever the answer's.
TEST(Recibo, TheUnconfirmedDocumentsAreNamedInTheListsOrder)
{
  Transmissao t;
  auto k = DuasNotasRespondidas(t, QStringLiteral("/nao-confirmadas"), QStringLiteral(
               "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
               "<nRec>351000000000015</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%2</chNFe><cStat>302</cStat>"
               "<xMotivo>Uso Denegado</xMotivo></infProt></protNFe>"
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe><cStat>539</cStat>"
               "<xMotivo>Rejeição: Duplicidade de NF-e</xMotivo></infProt></protNFe>"
               "</retConsReciNFe></nfeResultMsg></Body></Envelope>")
               .arg(kChaveA, kChaveB));
  auto& r = k->WebServices().Retorno();
  r.SetRecibo(QStringLiteral("351000000000015"));
  // No document was confirmed, so the result is false although the lot itself was processed.
  EXPECT_FALSE(r.Executar());
  // The answer speaks of document 2 first and of document 1 second. The message has them as 1 and
  // 2, so it is put together from the list and not while the protocols are read.
  EXPECT_EQ(r.Msg(), QStringLiteral("Nota(s) não confirmadas:\r\n1->539-Rejeição: Duplicidade de NF-e\r\n"
                                    "2->302-Uso Denegado\r\n"));
}

// The key, number and status left on the query are those of the answer's first protocol, whatever the order
// of the documents in the list.
TEST(Recibo, TheFirstProtocolOfTheAnswerNamesTheQuery)
{
  Transmissao t;
  auto k = DuasNotasRespondidas(t, QStringLiteral("/primeiro-protocolo"), QStringLiteral(
               "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
               "<nRec>351000000000014</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe><nProt>135250000000021"
               "</nProt><cStat>150</cStat><xMotivo>Autorizado fora de prazo</xMotivo></infProt></protNFe>"
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%2</chNFe><nProt>135250000000022"
               "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
               "</retConsReciNFe></nfeResultMsg></Body></Envelope>")
               .arg(kChaveB, kChaveA));
  auto& r = k->WebServices().Retorno();
  r.SetRecibo(QStringLiteral("351000000000014"));
  ASSERT_TRUE(r.Executar());
  // The key of B is the first argument of the answer and fills the first protocol. B is the second
  // document of the list, and its 150 and its number are still what the query shows.
  EXPECT_EQ(QStringList({r.ChaveNFe, r.Protocolo, QString::number(r.cStat), r.xMotivo}).join(u'|'),
            kChaveB + QStringLiteral("|135250000000021|150|Autorizado fora de prazo"));
}

// A protocol of the previous answer is taken back from every document of its key, the list holding the same
// document twice.
TEST(Recibo, TheNextClearingTakesTheProtocolBackFromEveryDocumentOfItsKey)
{
  // The clearing goes by the keys of the previous answer and looks at the list for each of them.
  // With the same document loaded twice, stopping at the first hit would leave the second one
  // confirmed by a protocol that was taken back.
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/protocolos-repetidos"),
                      "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().Arquivos().Salvar = false;
  // Two entries of the same key and number, then one of another key.
  NotaFiscal& a = NotaAssinada(*k, kChaveA, 1);
  NotaFiscal& copia = NotaAssinada(*k, kChaveA, 1);
  NotaFiscal& b = NotaAssinada(*k, kChaveB, 2);
  // The answer has a protocol for key A alone.
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    http = 200;
    resposta = QStringLiteral(
                   "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                   "<nRec>351000000000013</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                   "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe><nProt>135250000000013"
                   "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                   "</retConsReciNFe></nfeResultMsg></Body></Envelope>")
                   .arg(kChaveA);
  };
  auto& r = k->WebServices().Retorno();
  r.Esperar = [](uint32_t) {};
  r.SetRecibo(QStringLiteral("351000000000013"));
  EXPECT_TRUE(r.Executar());
  ASSERT_TRUE(a.Confirmada());
  // The second document of the key holds a protocol as well; the document of another key keeps its own.
  copia.NFe().procNFe = a.NFe().procNFe;
  // B gets a protocol by hand that no answer of this query gave. It must survive the clearing,
  // which shows that the clearing is not applied to the whole list.
  b.NFe().procNFe.nProt = QStringLiteral("135250000000099");
  b.NFe().procNFe.cStat = 100;
  r.Clear();
  for (NotaFiscal* n : {&a, &copia}) {
    EXPECT_EQ(n->NFe().procNFe.cStat, 0);
    EXPECT_TRUE(n->NFe().procNFe.nProt.isEmpty());
  }
  EXPECT_EQ(b.NFe().procNFe.nProt, QStringLiteral("135250000000099"));
  EXPECT_TRUE(b.Confirmada());
}

// The receipt query's waits: the first before the first query (none when 0), then the interval between
// queries, never under a second; a lot processed with an out-of-time authorisation is confirmed, a denial is
// not.
TEST(Recibo, TheWaitsBeforeEachQueryAndWhatAProcessedLotConfirms)
{
  // Wraps the status part and an optional protocol into a full answer; the two are joined first
  // and put in as one piece.
  const auto resposta = [](const char* lote, const QString& protocolo) {
    return QStringLiteral("<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                          "<nRec>351000000000004</nRec>%1</retConsReciNFe></nfeResultMsg></Body></Envelope>")
        .arg(QLatin1String(lote) + protocolo);
  };
  const char* k104 = "<cStat>104</cStat><xMotivo>Lote processado</xMotivo>";
  const char* k105 = "<cStat>105</cStat><xMotivo>Lote em processamento</xMotivo>";
  // The key is fixed, while the status and the reason vary from case to case. The protocol number
  // is there even in the denied case, so a number alone must not count as an authorisation.
  const auto protocolo = [](int cStat, const char* motivo) {
    return QStringLiteral(
               "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
               "<nProt>135250000000011</nProt><cStat>%2</cStat><xMotivo>%3</xMotivo></infProt></protNFe>")
        .arg(kChaveA)
        .arg(cStat)
        .arg(QString::fromUtf8(motivo));
  };
  const struct Caso {
    const char* nome;
    // The wait before the first query and the interval between queries, both in milliseconds. A 0
    // means no wait for the first and one second for the second.
    uint32_t aguardar, intervalo;
    int tentativas;
    // The answers in the order of the posts. Their number is also the number of posts expected.
    QStringList respostas;
    bool resultado, confirmada;
    // The waits in their order. With 300 before the first query, an interval of 0 and three
    // attempts, there are four queries and the list 300, 1000, 1000, 1000.
    QList<uint32_t> esperas;
    QString msg;
  } casos[] = {
      {"processed at once",
       0,
       0,
       3,
       {resposta(k104, protocolo(100, "Autorizado o uso da NF-e"))},
       true,
       true,
       {},
       QStringLiteral("Autorizado o uso da NF-e")},
      {"still in processing after the attempts",
       300,
       0,
       3,
       {resposta(k105, {}), resposta(k105, {}), resposta(k105, {}), resposta(k105, {})},
       false,
       false,
       {300, 1000, 1000, 1000},
       QStringLiteral("Lote em processamento")},
      {"out of time, after an interval of its own",
       0,
       2500,
       1,
       {resposta(k105, {}),
        resposta(k104, protocolo(150, "Autorizado o uso da NF-e, autorizacao fora de prazo"))},
       true,
       true,
       {2500},
       QStringLiteral("Autorizado o uso da NF-e, autorizacao fora de prazo")},
      {"denied",
       0,
       0,
       1,
       {resposta(k104, protocolo(302, "Uso Denegado"))},
       false,
       false,
       {},
       QStringLiteral("Nota(s) não confirmadas:\r\n1->302-Uso Denegado\r\n")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/esperas"),
                        "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
    k->Configuracoes().Arquivos().Salvar = false;
    k->Configuracoes().WebServices().AguardarConsultaRet = c.aguardar;
    k->Configuracoes().WebServices().SetIntervaloTentativas(c.intervalo);
    k->Configuracoes().WebServices().SetTentativas(c.tentativas);
    // One document is loaded in each case, since a processed lot has to have something to confirm.
    NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
    const QString assinado = n.XMLOriginal();
    k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& r,
                        int& http, int&) {
      http = 200;
      // The answer is picked by the number of envelopes noted so far, before this one is added:
      // the first post takes index 0. Past the end `value` gives an empty text, so a query too
      // many would meet an answer that cannot be read.
      r = c.respostas.value(t.envelopes.size());
      t.envelopes << dados;
    };
    auto& ret = k->WebServices().Retorno();
    QList<uint32_t> esperas;
    ret.Esperar = [&](uint32_t ms) { esperas << ms; };
    ret.SetRecibo(QStringLiteral("351000000000004"));
    EXPECT_EQ(ret.Executar(), c.resultado);
    EXPECT_EQ(t.envelopes.size(), c.respostas.size());
    EXPECT_EQ(esperas, c.esperas);
    EXPECT_EQ(ret.Msg(), c.msg);
    EXPECT_EQ(n.Confirmada(), c.confirmada);
    // The processed form is written exactly when the document is confirmed. The out-of-time
    // authorisation (150) gets it, the denial (302) does not.
    EXPECT_EQ(n.XMLOriginal().contains(QLatin1String("<nfeProc")), c.confirmada);
    if (!c.confirmada) EXPECT_EQ(n.XMLOriginal(), assinado);
  }
}

// A receipt SEFAZ does not know ends the queries at once with its reason; the log gets the summary of the
// answer, nine lines.
TEST(Recibo, AnUnknownReceiptEndsAtOnceAndTheAnswerIsSummedUp)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-106"),
                      "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  // Three attempts are allowed, yet one query is made: the repetition is for a lot in processing,
  // and 106 is a final answer.
  k->Configuracoes().WebServices().SetTentativas(3);
  NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
  const QString assinado = n.XMLOriginal();
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    t.envelopes << dados;
    http = 200;
    resposta = QStringLiteral(
        "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE</verAplic>"
        "<nRec>351000000000009</nRec><cStat>106</cStat><xMotivo>Lote não localizado</xMotivo><cUF>35</cUF>"
        "<cMsg>7</cMsg><xMsg>Consulte mais tarde</xMsg></retConsReciNFe></nfeResultMsg></Body></Envelope>");
  };
  // The log is collected without anything being marked as handled.
  QStringList log;
  k->OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
  auto& r = k->WebServices().Retorno();
  QList<uint32_t> esperas;
  r.Esperar = [&](uint32_t ms) { esperas << ms; };
  r.SetRecibo(QStringLiteral("351000000000009"));
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(t.envelopes.size(), 1);
  EXPECT_TRUE(esperas.isEmpty());
  EXPECT_EQ(r.cStat, 106);
  EXPECT_EQ(r.Msg(), QStringLiteral("Lote não localizado"));
  EXPECT_EQ(n.XMLOriginal(), assinado);
  EXPECT_EQ(k->Status(), stIdle);
  // The anchor at the start of the line picks the summary out of the log, and the list of one also
  // says that it was written once.
  EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^Versão Layout: "))), QStringList{QStringLiteral(
                     "Versão Layout: 4.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: SP_NFE \r\nRecibo: 351000000000009 \r\n"
                     "Status Código: 106 \r\nStatus Descrição: Lote não localizado \r\nUF: SP \r\ncMsg: 7 \r\n"
                     "xMsg: Consulte mais tarde \r\n")});
}

// A post that fails or an answer without its result element ends the receipt queries at the first one: the
// error reaches the caller, no interval is waited, the document is untouched and the component is at rest.
TEST(Recibo, AFailedQueryEndsTheQueriesAtOnce)
{
  // A page of a proxy, longer than a line: the message carries it whole.
  const QString pagina = QStringLiteral("<html><body>%1</body></html>").arg(QString(400, u'x'));
  // Each row fails in its own way: the post itself, a short page without the result element, and a
  // long one. In the last two the text of the page follows the message after a line break.
  const struct {
    const char* nome;
    int interno;
    QString resposta;
    QString erro;
  } casos[] = {
      {"post", 10054, {}, QStringLiteral("Erro ao Transmitir")},
      {"resposta", 0, QStringLiteral("<html>fora do ar</html>"),
       QStringLiteral("Erro ao obter resposta do webservice.\r\n<html>fora do ar</html>")},
      {"pagina", 0, pagina, QStringLiteral("Erro ao obter resposta do webservice.\r\n") + pagina},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-falha"),
                        "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
    k->Configuracoes().Arquivos().Salvar = false;
    // A wait ahead of the first query, so that the list of waits is not empty and an interval
    // after the failure would show as a second entry.
    k->Configuracoes().WebServices().AguardarConsultaRet = 200;
    k->Configuracoes().WebServices().SetTentativas(3);
    NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
    const QString assinado = n.XMLOriginal();
    // The status seen during the post. It must be the receipt query's own at that time and idle
    // after the exception.
    QList<TStatusKitNFe> durante;
    k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int& interno) {
      t.envelopes << dados;
      durante << k->Status();
      http = 200;
      // The row's internal code is 0 for the two pages, so those posts succeed and it is the
      // reading that fails.
      interno = c.interno;
      resposta = c.resposta;
    };
    auto& r = k->WebServices().Retorno();
    QList<uint32_t> esperas;
    r.Esperar = [&](uint32_t ms) { esperas << ms; };
    r.SetRecibo(QStringLiteral("351000000000012"));
    try {
      r.Executar();
      ADD_FAILURE() << "the failure did not reach the caller";
    } catch (const EKitDFeException& e) {
      // The whole text is compared, so the long page must not be shortened.
      EXPECT_EQ(e.Message(), c.erro);
    }
    EXPECT_EQ(t.envelopes.size(), 1);
    EXPECT_EQ(durante, QList<TStatusKitNFe>{stNFeRetRecepcao});
    EXPECT_EQ(esperas, QList<uint32_t>{200}) << "only the wait before the first query";
    EXPECT_EQ(n.XMLOriginal(), assinado);
    EXPECT_EQ(k->Status(), stIdle);
  }
}

// The receipt query's refusals: a document of another environment before anything is posted; a protocol
// whose digest is not the document's, the documents handled before it keeping theirs.
TEST(Recibo, ADocumentOfAnotherEnvironmentAndAProtocolOfAnotherDigest)
{
  // The first row is stopped before any query because a document says production while the
  // component is set to homologation. The second gets its answer and stops in the middle of the
  // protocols.
  const struct {
    const char* nome;
    bool producao;
    int consultas;
    QString texto;
    // Whether B ends up confirmed: not in the first row, where nothing was asked, and yes in the
    // second, where its protocol stands ahead of the one that fails.
    bool bConfirmada;
  } casos[] = {
      {"ambiente do XML", true, 0,
       QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                      "(Configuracoes.WebServices.Ambiente)"),
       false},
      {"digest de outro documento", false, 1,
       QStringLiteral("DigestValue do documento ") + kChaveA + QStringLiteral(" não confere."), true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-recusas"),
                        "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
    k->Configuracoes().Arquivos().Salvar = false;
    // With this on, the digest of a protocol is held against the one of the document's signature.
    k->Configuracoes().Geral().ValidarDigest = true;
    NotaFiscal& a = NotaAssinada(*k, kChaveA, 1);
    NotaFiscal& b = NotaAssinada(*k, kChaveB, 2);
    if (c.producao) a.NFe().Ide.tpAmb = taProducao;
    int consultas = 0;
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int&) {
      ++consultas;
      http = 200;
      // B's protocol comes first and has no digest, so there is nothing to compare and B is
      // confirmed. A's comes second with a digest its document does not have, and the query raises
      // there. What B received by then is kept.
      resposta = QStringLiteral(
                     "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                     "<nRec>351000000000005</nRec><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                     "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%2</chNFe><nProt>135250000000002"
                     "</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>"
                     "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe><nProt>135250000000001"
                     "</nProt><digVal>b3V0cm8=</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
                     "</xMotivo></infProt></protNFe></retConsReciNFe></nfeResultMsg></Body></Envelope>")
                     .arg(kChaveA, kChaveB);
    };
    auto& r = k->WebServices().Retorno();
    r.Esperar = [](uint32_t) {};
    r.SetRecibo(QStringLiteral("351000000000005"));
    try {
      r.Executar();
      ADD_FAILURE() << "not refused";
    } catch (const EKitNFeException& e) {
      EXPECT_EQ(e.Message(), c.texto);
    }
    EXPECT_EQ(consultas, c.consultas);
    EXPECT_EQ(b.Confirmada(), c.bConfirmada);
    EXPECT_FALSE(a.Confirmada());
    EXPECT_EQ(k->Status(), stIdle);
  }
}

// The receipt query's service and action by the layout and the version, a table's own kept from 4.00.
TEST(Recibo, TheServiceAndTheActionByLayoutAndVersion)
{
  struct Consulta final : TNFeRetRecepcao {
    using TNFeRetRecepcao::TNFeRetRecepcao;
    // Sets what earlier steps of a call would have left, the layout, the version and the table's
    // names, and then runs this one step, so no address or document is needed.
    void Define(TLayOut layout, TpcnVersaoDF versao, const QString& servico, const QString& acao)
    {
      FPLayout = layout;
      VersaoDF = versao;
      FPServico = servico;
      FPSoapAction = acao;
      DefinirServicoEAction();
    }
  };
  const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
  const struct {
    // The older receipt layout has fixed names whatever the version or the table say. The
    // authorisation layout has fixed names at 3.10 too; from 4.00 on the table's names stay, and
    // what is missing is filled in.
    TLayOut layout;
    TpcnVersaoDF versao;
    // An empty text stands for a table without the entry. With a namespace and no action, the
    // action is built from that namespace: "urn:s" becomes "urn:s/nfeRetAutorizacaoLote".
    const char *daTabela, *acaoDaTabela;
    QString servico, acao;
  } casos[] = {
      {LayNfeRetRecepcao, ve400, "urn:s", "urn:a", wsdl + "NfeRetRecepcao2", wsdl + "NfeRetRecepcao2"},
      {LayNfeRetRecepcao, ve310, "", "", wsdl + "NfeRetRecepcao2", wsdl + "NfeRetRecepcao2"},
      {LayNfeRetAutorizacao, ve310, "urn:s", "urn:a", wsdl + "NfeRetAutorizacao", wsdl + "NfeRetAutorizacao"},
      {LayNfeRetAutorizacao, ve400, "", "", wsdl + "NFeRetAutorizacao4",
       wsdl + "NFeRetAutorizacao4/nfeRetAutorizacaoLote"},
      {LayNfeRetAutorizacao, ve400, "urn:s", "", "urn:s", "urn:s/nfeRetAutorizacaoLote"},
      {LayNfeRetAutorizacao, ve400, "urn:s", "urn:a", "urn:s", "urn:a"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(int(c.layout)) + " " + std::to_string(int(c.versao)) + " " + c.daTabela + " " +
                 c.acaoDaTabela);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-acao"), "[NFe_SP_H]\r\n");
    // Built on the component's own list of documents, which is empty here.
    Consulta consulta(k.get(), k->NotasFiscais());
    consulta.Define(c.layout, c.versao, QString::fromLatin1(c.daTabela), QString::fromLatin1(c.acaoDaTabela));
    EXPECT_EQ(consulta.Servico(), c.servico);
    EXPECT_EQ(consulta.SoapAction(), c.acao);
  }
}

// A document below 4.00 is asked for with the SOAP header the service had, though the component is set to
// 4.00; one of 4.00 goes without it.

// A component with both layouts' receipt addresses whose SEFAZ answers "Lote não localizado" (106), noting each
// envelope and, when asked, each address.
std::unique_ptr<TKitNFe> ComponenteRecibo(Transmissao& t, const QString& pasta, TpcnVersaoDF versao,
                                          QStringList* enderecos)
{
  // Both layouts have an address, so the address noted tells which of them the query chose.
  auto k = Componente(t, bvtest::TempDir() + pasta,
                      "[NFe_SP_H]\r\nNFeRetAutorizacao_3.10=https://sefaz.teste/ret3\r\n"
                      "NFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().Geral().VersaoDF = versao;
  k->Configuracoes().Arquivos().Salvar = false;
  // The record is captured by reference and the pointer by value. The pointer may be null, when
  // the caller has no interest in the addresses.
  k->OnTransmit = [&t, enderecos](const QString& dados, const QString& url, const QString&, const QString&,
                                  QString& resposta, int& http, int&) {
    t.envelopes << dados;
    if (enderecos) *enderecos << url;
    http = 200;
    // The 106 ends the query after one post, so each call of Executar adds exactly one envelope.
    resposta = QStringLiteral("<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                              "<cStat>106</cStat><xMotivo>Lote não localizado</xMotivo></retConsReciNFe>"
                              "</nfeResultMsg></Body></Envelope>");
  };
  return k;
}

TEST(Recibo, TheHeaderGoesOnlyWithADocumentBelowFourHundred)
{
  // The component is set to 4.00 in both passes; it is the version of the loaded document that
  // changes.
  for (const double versao : {3.10, 4.00}) {
    SCOPED_TRACE(versao);
    Transmissao t;
    auto k = ComponenteRecibo(t, QStringLiteral("/recibo-cabecalho"), ve400, nullptr);
    // The version is set in the fields of the document and not in its text, which keeps saying
    // 4.00; the query goes by the field.
    NotaAssinada(*k, kChaveA, 1).NFe().infNFe.Versao = versao;
    auto& r = k->WebServices().Retorno();
    r.Esperar = [](uint32_t) {};
    r.SetRecibo(QStringLiteral("351000000000007"));
    EXPECT_FALSE(r.Executar());
    ASSERT_EQ(t.envelopes.size(), 1);
    EXPECT_EQ(t.envelopes[0].contains(QLatin1String("<soap12:Header><nfeCabecMsg ")), versao < 4.0)
        << t.envelopes[0].toStdString();
  }
}

// A query of a document below 4.00 after one of 4.00 on the same service goes with the SOAP header again.
TEST(Recibo, TheHeaderComesBackAfterAQueryWithoutIt)
{
  Transmissao t;
  auto k = ComponenteRecibo(t, QStringLiteral("/recibo-cabecalho-volta"), ve400, nullptr);
  NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
  auto& r = k->WebServices().Retorno();
  r.Esperar = [](uint32_t) {};
  r.SetRecibo(QStringLiteral("351000000000017"));
  // The query without a header comes first on purpose. If it left the header element empty on the
  // service, the second envelope would lack it.
  for (const double versao : {4.00, 3.10}) {
    // The same document changes its version between the two queries, so nothing but the layout
    // differs.
    n.NFe().infNFe.Versao = versao;
    EXPECT_FALSE(r.Executar());
  }
  ASSERT_EQ(t.envelopes.size(), 2);
  EXPECT_FALSE(t.envelopes[0].contains(QLatin1String("<soap12:Header>"))) << t.envelopes[0].toStdString();
  EXPECT_TRUE(t.envelopes[1].contains(QLatin1String("<soap12:Header><nfeCabecMsg "))) << t.envelopes[1].toStdString();
}

// Where the state does not authorise by lot (a 2.00 document, an NFC-e of 3.10 in AM) the receipt is asked of
// the older receipt service, at its own address and by its own action.
TEST(Recibo, WithoutTheLotAuthorisationTheOlderReceiptServiceIsAsked)
{
  const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NfeRetRecepcao2");
  // Two reasons for the older service: the layout, since 2.00 knows no authorisation by lot, and
  // the state, since the NFC-e of AM in 3.10 keeps to the old one.
  const struct {
    const char* nome;
    double versao;
    int modelo, cUF;
    const char* uf;
    QString endereco;
  } casos[] = {
      {"2.00 em SP", 2.00, 55, 35, "SP", QStringLiteral("https://sefaz.teste/retrec2")},
      {"NFC-e 3.10 no AM", 3.10, 65, 13, "AM", QStringLiteral("https://sefaz.teste/retrec-am")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    // The receipt address of the lot authorisation is listed beside the older one for each case.
    // Taking the wrong service would therefore give an answer all the same, and the address is
    // what reveals it.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-antigo"),
                        "[NFe_SP_H]\r\nNfeRetRecepcao_2.00=https://sefaz.teste/retrec2\r\n"
                        "NFeRetAutorizacao_2.00=https://sefaz.teste/ret2\r\n"
                        "[NFCe_AM_H]\r\nNfeRetRecepcao_3.10=https://sefaz.teste/retrec-am\r\n"
                        "NFeRetAutorizacao_3.10=https://sefaz.teste/ret-am\r\n");
    k->Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
    NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
    // The version, the model and the state are the inputs of the decision, and all three are set
    // on the document.
    n.NFe().infNFe.Versao = c.versao;
    n.NFe().Ide.modelo = c.modelo;
    n.NFe().Ide.cUF = c.cUF;
    QStringList enderecos, acoes;
    k->OnTransmit = [&](const QString&, const QString& url, const QString& acao, const QString&, QString& resposta,
                        int& http, int&) {
      enderecos << url;
      acoes << acao;
      http = 200;
      // The answer comes under the older service's own result element, which the query must also
      // accept.
      resposta = QStringLiteral("<Envelope><Body><nfeRetRecepcao2Result><retConsReciNFe versao=\"2.00\">"
                                "<tpAmb>2</tpAmb><cStat>106</cStat><xMotivo>Lote não localizado</xMotivo>"
                                "</retConsReciNFe></nfeRetRecepcao2Result></Body></Envelope>");
    };
    auto& r = k->WebServices().Retorno();
    r.Esperar = [](uint32_t) {};
    r.SetRecibo(QStringLiteral("351000000000018"));
    EXPECT_FALSE(r.Executar());
    EXPECT_EQ(r.Msg(), QStringLiteral("Lote não localizado"));
    // A single address and a single action: the query does not try the newer service first.
    EXPECT_EQ(enderecos, QStringList{c.endereco});
    EXPECT_EQ(acoes, QStringList{wsdl});
  }
}

// Without a document in the list the configured layout decides: 3.10 asks the older address, with the header.
TEST(Recibo, WithoutADocumentTheConfiguredLayoutDecides)
{
  Transmissao t;
  QStringList enderecos;
  // The configured layout is 3.10 and no document is loaded, so nothing else could have given the
  // version checked below.
  auto k = ComponenteRecibo(t, QStringLiteral("/recibo-sem-nota"), ve310, &enderecos);
  auto& r = k->WebServices().Retorno();
  r.Esperar = [](uint32_t) {};
  r.SetRecibo(QStringLiteral("351000000000011"));
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(r.VersaoDF, ve310);
  EXPECT_EQ(enderecos, QStringList{QStringLiteral("https://sefaz.teste/ret3")});
  ASSERT_EQ(t.envelopes.size(), 1);
  EXPECT_TRUE(t.envelopes[0].contains(QLatin1String("<soap12:Header><nfeCabecMsg "))) << t.envelopes[0].toStdString();
  // The message carries the same version as the address and the header, so the three agree.
  EXPECT_TRUE(t.envelopes[0].contains(QLatin1String("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                                    "versao=\"3.10\">")))
      << t.envelopes[0].toStdString();
}

// Every character reference the answer decoder knows, each alone and with "&amp;" taken first.
TEST(Recibo, TheAnswerDecoderReadsEveryReferenceItKnows)
{
  // The reference and the character it stands for, the Latin letters with both of their cases.
  const struct {
    const char *de, *para;
  } casos[] = {
      {"&amp;", "&"},     {"&lt;", "<"},      {"&gt;", ">"},      {"&quot;", "\""},   {"&#39;", "'"},
      {"&#45;", "-"},     {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},
      {"&atilde;", "ã"}, {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"},
      {"&Eacute;", "É"}, {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"},
      {"&oacute;", "ó"}, {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},
      {"&Ocirc;", "Ô"},  {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},
      {"&ccedil;", "ç"}, {"&Ccedil;", "Ç"}, {"&apos;", "'"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.de);
    // A letter on each side shows that the reference is replaced in place, without eating or
    // adding anything next to it.
    EXPECT_EQ(DecodificarEntidades(QStringLiteral("a") + QString::fromUtf8(c.de) + QStringLiteral("b")),
              QStringLiteral("a") + QString::fromUtf8(c.para) + QStringLiteral("b"));
  }
  // A trace of the order: "&amp;ccedil;" first becomes "&ccedil;" and then "ç". The piece
  // "&amp;amp;" becomes "&amp;" in that first step and stays so, because ampersands are decoded
  // once and not again after the others.
  EXPECT_EQ(DecodificarEntidades(QStringLiteral("&amp;ccedil;&amp;amp;")), QStringLiteral("ç&amp;"));
}

// The answer reader takes the protocols and keys its group suffix names, and no others; a copy of its
// protocols is a list of its own.
TEST(Recibo, TheAnswerReaderTakesTheProtocolsOfItsGroup)
{
  // The suffix given here selects the names protCTe and chCTe. The same reader with the suffix NFe
  // serves the receipt query.
  TRetConsReciDFe r(QStringLiteral("CTe"));
  // A protocol of another group and a foreign key inside the right protocol. The first must not be
  // counted and the second must not be taken for the key, which has to read 3 and not 2.
  r.XmlRetorno = QStringLiteral(
      "<retConsReciCTe versao=\"4.00\"><tpAmb>2</tpAmb><nRec>351000000000008</nRec><cStat>104</cStat>"
      "<protNFe><infProt><tpAmb>2</tpAmb><chNFe>1</chNFe></infProt></protNFe>"
      "<protCTe><infProt><tpAmb>2</tpAmb><chNFe>2</chNFe><chCTe>3</chCTe><cStat>100</cStat></infProt></protCTe>"
      "</retConsReciCTe>");
  EXPECT_TRUE(r.LerXML());
  ASSERT_EQ(r.ProtDFe.Count(), 1);
  EXPECT_EQ(r.ProtDFe[0]->chDFe, QStringLiteral("3"));
  EXPECT_EQ(r.ProtDFe[0]->cStat, 100);
  // The copy is made by assignment into an existing collection. The change to the original right
  // after it must not show in the copy, so the items are copied and not shared.
  TProtDFeCollection copia;
  copia = r.ProtDFe;
  r.ProtDFe[0]->chDFe = QStringLiteral("4");
  ASSERT_EQ(copia.Count(), 1);
  EXPECT_EQ(copia[0]->chDFe, QStringLiteral("3"));
}

// An answer whose elements carry a namespace prefix is read as a plain one, its protocol included.
TEST(Recibo, TheAnswerReaderTakesPrefixedElements)
{
  TRetConsReciDFe r(QStringLiteral("NFe"));
  // The prefix stands on the root, on the fields and inside the protocol, so it has to be looked
  // past at each depth.
  r.XmlRetorno = QStringLiteral(
      "<n:retConsReciNFe xmlns:n=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><n:tpAmb>1</n:tpAmb>"
      "<n:nRec>351000000000016</n:nRec><n:cStat>104</n:cStat><n:xMotivo>Lote processado</n:xMotivo>"
      "<n:protNFe versao=\"4.00\"><n:infProt Id=\"ID135250000000016\"><n:tpAmb>1</n:tpAmb>"
      "<n:chNFe>35250111222333000181650010000000161000000160</n:chNFe><n:nProt>135250000000016</n:nProt>"
      "<n:cStat>100</n:cStat></n:infProt></n:protNFe></n:retConsReciNFe>");
  EXPECT_TRUE(r.LerXML());
  EXPECT_EQ(
      QStringList({r.versao, QString::number(int(r.tpAmb)), r.nRec, QString::number(r.cStat), r.xMotivo}),
      QStringList({QStringLiteral("4.00"), QString::number(int(taProducao)),
                   QStringLiteral("351000000000016"), QStringLiteral("104"),
                   QStringLiteral("Lote processado")}));
  ASSERT_EQ(r.ProtDFe.Count(), 1);
  const auto& p = *r.ProtDFe[0];
  EXPECT_EQ(QStringList({p.Id, p.chDFe, p.nProt, QString::number(p.cStat)}),
            QStringList({QStringLiteral("ID135250000000016"),
                         QStringLiteral("35250111222333000181650010000000161000000160"),
                         QStringLiteral("135250000000016"), QStringLiteral("100")}));
  // The protocol's text is kept as it was received, with the prefix, even though its fields were
  // read without it.
  EXPECT_TRUE(p.XMLprotDFe.startsWith(QLatin1String("<n:protNFe"))) << p.XMLprotDFe.toStdString();
}

// An answer that does not parse reads as false, with no protocol; the receipt query takes it for a lot that is
// neither processed nor in processing and ends without touching the document.
TEST(Recibo, AnAnswerThatDoesNotParse)
{
  // An empty text, one without its end tag and one that is no XML. The second has a cStat of 104
  // in it, which must not be taken from a text that is broken further on.
  for (const char* texto : {"", "<retConsReciNFe versao=\"4.00\"><cStat>104</cStat>", "texto qualquer"}) {
    SCOPED_TRACE(texto);
    TRetConsReciDFe r(QStringLiteral("NFe"));
    r.XmlRetorno = QString::fromUtf8(texto);
    EXPECT_FALSE(r.LerXML());
    EXPECT_EQ(r.cStat, 0);
    EXPECT_EQ(r.ProtDFe.Count(), 0);
  }

  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-quebrado"),
                      "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().Arquivos().Salvar = false;
  // Attempts are left over, and still one query has to be made: an unreadable answer gives the
  // status 0, which is not the status of a lot in processing.
  k->Configuracoes().WebServices().SetTentativas(3);
  NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
  const QString assinado = n.XMLOriginal();
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    t.envelopes << dados;
    http = 200;
    // The answer is escaped inside its element and lacks its end tags. The SOAP text around it is
    // in order, so the result is found, and it is the inner text that fails to parse.
    resposta = QStringLiteral("<Envelope><Body><nfeResultMsg>&lt;retConsReciNFe versao=\"4.00\"&gt;&lt;cStat&gt;104"
                              "&lt;/cStat&gt;&lt;protNFe&gt;</nfeResultMsg></Body></Envelope>");
  };
  auto& r = k->WebServices().Retorno();
  r.Esperar = [](uint32_t) {};
  r.SetRecibo(QStringLiteral("351000000000010"));
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(t.envelopes.size(), 1);
  EXPECT_EQ(r.cStat, 0);
  EXPECT_EQ(r.NFeRetorno().ProtDFe.Count(), 0);
  EXPECT_EQ(n.XMLOriginal(), assinado);
  EXPECT_EQ(k->Status(), stIdle);
}

// The answer is found in each of its four result elements, as XML or escaped inside the element; the lot's
// fields (its environment and state other than the configured ones) and every field of the protocol reach the
// service and the document.
TEST(Recibo, TheAnswerInEachResultElementAndEveryFieldOfItsProtocol)
{
  // The values of the lot and those of its protocol are chosen to differ: environment 1 against 2,
  // application SP_NFE_PL against SP_NFE_PL_009, message code 8 against 9. A field taken from the
  // wrong level is then visible.
  const QString lote = QStringLiteral(
      "<retConsReciNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>1</tpAmb>"
      "<verAplic>SP_NFE_PL</verAplic><nRec>351000000000006</nRec><cStat>104</cStat><xMotivo>Lote processado"
      "</xMotivo><cUF>43</cUF><cMsg>8</cMsg><xMsg>Aviso do lote</xMsg><protNFe versao=\"4.00\">"
      "<infProt Id=\"ID135250000000006\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL_009</verAplic><chNFe>%1</chNFe>"
      "<dhRecbto>2025-03-01T10:20:30-03:00</dhRecbto><nProt>135250000000006</nProt><digVal>ZGlnZXN0</digVal>"
      "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cMsg>9</cMsg><xMsg>Mensagem do fisco</xMsg>"
      "</infProt></protNFe></retConsReciNFe>")
                           .arg(kChaveA);
  for (const char* elemento :
       {"nfeRetAutorizacaoResult", "nfeRetAutorizacaoLoteResult", "nfeResultMsg", "nfeRetRecepcao2Result"})
    for (const bool escapado : {false, true}) {
      SCOPED_TRACE(std::string(elemento) + (escapado ? " escaped" : ""));
      Transmissao t;
      auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo-campos"),
                          "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
      // The protocol carries a digest that the test document does not have; with the check on, the
      // query would stop there.
      k->Configuracoes().Geral().ValidarDigest = false;
      NotaFiscal& a = NotaAssinada(*k, kChaveA, 1);
      k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                          int& http, int&) {
        http = 200;
        // The escaped form turns the inner tags into references, so the result element holds plain
        // text that has to be decoded before it can be read as XML.
        resposta = QStringLiteral("<Envelope><Body><%1>%2</%1></Body></Envelope>")
                       .arg(QLatin1String(elemento), escapado ? lote.toHtmlEscaped() : lote);
      };
      auto& r = k->WebServices().Retorno();
      r.Esperar = [](uint32_t) {};
      r.SetRecibo(QStringLiteral("351000000000006"));
      ASSERT_TRUE(r.Executar());
      // These come from the lot's own level. The environment 1 and the state 43 replace the
      // configured homologation and SP.
      EXPECT_EQ(QStringList({r.versao, TipoAmbienteToStr(r.TpAmb), r.verAplic, QString::number(r.cUF),
                             QString::number(r.cMsg), r.xMsg})
                    .join(u'|'),
                QStringLiteral("4.00|1|SP_NFE_PL|43|8|Aviso do lote"));
      // After the protocols: the first one's reason, key, number and status.
      EXPECT_EQ(QStringList({r.xMotivo, r.Msg(), r.ChaveNFe, r.Protocolo, QString::number(r.cStat)}).join(u'|'),
                QStringLiteral("Autorizado o uso da NF-e|Autorizado o uso da NF-e|") + kChaveA +
                    QStringLiteral("|135250000000006|100"));
      // A reference into the document, so the same name shows the protocol's values here and the
      // cleared ones after the query's clearing.
      const auto& p = a.NFe().procNFe;
      EXPECT_EQ(QStringList({TipoAmbienteToStr(p.tpAmb), p.verAplic, p.chDFe,
                             bv::ToQDateTime(p.dhRecbto).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), p.nProt,
                             p.digVal, QString::number(p.cStat), p.xMotivo, QString::number(p.cMsg), p.xMsg})
                    .join(u'|'),
                QStringLiteral("2|SP_NFE_PL_009|") + kChaveA +
                    QStringLiteral("|2025-03-01 10:20:30|135250000000006|ZGlnZXN0|100|Autorizado o uso da NF-e|9|"
                                   "Mensagem do fisco"));
      // The protocol's raw text is kept beside its fields, in the plain form even when the answer
      // came escaped.
      EXPECT_TRUE(p.XML_prot.contains(QLatin1String("<nProt>135250000000006</nProt>"))) << p.XML_prot.toStdString();
      EXPECT_TRUE(a.XMLOriginal().contains(QLatin1String("<nfeProc"))) << a.XMLOriginal().toStdString();
      ASSERT_EQ(r.NFeRetorno().ProtDFe.Count(), 1);
      EXPECT_EQ(r.NFeRetorno().ProtDFe[0]->Id, QStringLiteral("ID135250000000006"));
      // The next query's clearing takes back every field the protocol gave, but the environment and its XML.
      r.Clear();
      // The expected text keeps the 2 of the environment; the other fields are empty or 0, which
      // gives the row of separators.
      EXPECT_EQ(QStringList({TipoAmbienteToStr(p.tpAmb), p.verAplic, p.chDFe, QString::number(double(p.dhRecbto)),
                             p.nProt, p.digVal, QString::number(p.cStat), p.xMotivo, QString::number(p.cMsg), p.xMsg})
                    .join(u'|'),
                QStringLiteral("2|||0|||0||0|"));
      // The query's own answer fields are emptied and its reader is a new one.
      EXPECT_EQ(QStringList({r.versao, r.verAplic, QString::number(r.cStat), r.xMotivo, QString::number(r.cMsg),
                             r.xMsg, QString::number(r.NFeRetorno().cStat),
                             QString::number(r.NFeRetorno().ProtDFe.Count())})
                    .join(u'|'),
                QStringLiteral("||0||0||0|0"));
      EXPECT_TRUE(p.XML_prot.contains(QLatin1String("<nProt>135250000000006</nProt>")));
      EXPECT_EQ(QStringList({r.Recibo(), r.ChaveNFe, r.Protocolo}).join(u'|'),
                QStringLiteral("351000000000006|") + kChaveA + QStringLiteral("|135250000000006"));
    }
}

// The processed document is saved only when the files are kept: over the file it came from when that exists,
// and under its own name in the saving folder when that is another.
TEST(Recibo, TheProcessedDocumentIsSavedOverItsFileAndUnderItsName)
{
  // A lot with one authorising protocol. It names neither the state nor the application, which
  // this test does not need.
  const QString lote = QStringLiteral(
      "<Envelope><Body><nfeResultMsg><retConsReciNFe versao=\"4.00\"><tpAmb>2</tpAmb><cStat>104</cStat>"
      "<xMotivo>Lote processado</xMotivo><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
      "<nProt>135250000000007</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt>"
      "</protNFe></retConsReciNFe></nfeResultMsg></Body></Envelope>")
                           .arg(kChaveA);
  const struct {
    // The rows vary the saving of files and whether the document knows the file it came from.
    const char* nome;
    bool salvar, arquivoProprio;
    bool proprioProcessado; // the document's own file holds the nfeProc afterwards
    int comNome;            // files under the document's own name in the saving folder
  } casos[] = {{"files not kept", false, true, false, 0},
               {"kept, over its own file and under its name", true, true, true, 1},
               {"kept, under its name", true, false, false, 1}};
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new folder per row, so the files of one row are not counted in the next.
    const QString pasta = bvtest::TempDir() + QStringLiteral("/recibo-salvo-%1").arg(++n);
    Transmissao t;
    auto k = Componente(t, pasta, "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
    k->Configuracoes().Geral().ValidarDigest = false;
    k->Configuracoes().Arquivos().Salvar = c.salvar;
    NotaFiscal& a = NotaAssinada(*k, kChaveA, 1);
    const QString proprio = pasta + QStringLiteral("/proprio-nfe.xml");
    {
      QFile f(proprio);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // The file starts as something that is plainly not the processed document. After the query
      // the test reads it back to see whether it was written over.
      f.write("<NFe/>");
    }
    // With an empty name the document has no file of its own. The file still exists on disk and
    // must then stay as it is.
    a.NomeArq = c.arquivoProprio ? proprio : QString();
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                        int&) {
      http = 200;
      resposta = lote;
    };
    auto& r = k->WebServices().Retorno();
    r.Esperar = [](uint32_t) {};
    r.SetRecibo(QStringLiteral("351000000000007"));
    ASSERT_TRUE(r.Executar());
    ASSERT_TRUE(a.XMLOriginal().contains(QLatin1String("<nfeProc")));
    QFile f(proprio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // True in the one row that both keeps files and has a name: the processed text replaces the
    // old content.
    EXPECT_EQ(f.readAll().contains("<nfeProc"), c.proprioProcessado);
    int comNome = 0;
    // The name under the saving folder may lie in subfolders, so the search goes down into them.
    for (QDirIterator it(pasta + QStringLiteral("/salvar"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
      QFile salvo(it.next());
      // Other files of the exchange may be there; the count is for the document's name, its key
      // followed by "-nfe.xml".
      if (it.fileName() != kChaveA + QStringLiteral("-nfe.xml")) continue;
      ASSERT_TRUE(salvo.open(QIODevice::ReadOnly));
      EXPECT_TRUE(salvo.readAll().contains("<nfeProc")) << qPrintable(it.filePath());
      ++comNome;
    }
    EXPECT_EQ(comNome, c.comNome);
  }
}

// The protocol of a synchronous authorisation reaches the document field by field, its environment and
// application version being the answer's; the asynchronous reader answers false for no text or a broken one.
TEST(Autorizacao, TheDocumentTakesEveryFieldOfItsProtocol)
{
  // The lot and its protocol again carry different values, so that the origin of each field of the
  // document can be read off the result.
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/aut-campos"),
                      "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
  k->Configuracoes().Arquivos().Salvar = false;
  k->Configuracoes().Geral().ValidarDigest = false;
  NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta, int& http,
                      int&) {
    http = 200;
    resposta = QStringLiteral(
                   "<Envelope><Body><nfeResultMsg><retEnviNFe versao=\"4.00\"><tpAmb>1</tpAmb>"
                   "<verAplic>SP_LOTE</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                   "<dhRecbto>2025-03-01T10:20:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt>"
                   "<tpAmb>2</tpAmb><verAplic>SP_PROT</verAplic><chNFe>%1</chNFe>"
                   "<dhRecbto>2025-03-01T10:20:30-03:00</dhRecbto><nProt>135250000000006</nProt>"
                   "<digVal>ZGlnZXN0</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                   "<cMsg>9</cMsg><xMsg>Mensagem do fisco</xMsg></infProt></protNFe></retEnviNFe></nfeResultMsg>"
                   "</Body></Envelope>")
                   .arg(kChaveA);
  };
  // Synchronous and not zipped: the answer brings the protocol at once, and no receipt query
  // follows.
  ASSERT_TRUE(k->WebServices().Envia(QStringLiteral("7"), true, false));
  const auto& p = n.NFe().procNFe;
  // The environment 1 and SP_LOTE are the lot's; the time 10:20:30 is the protocol's and not the
  // lot's 10:20:00. The remaining fields are found in the protocol alone.
  EXPECT_EQ(QStringList({TipoAmbienteToStr(p.tpAmb), p.verAplic, p.chDFe,
                         bv::ToQDateTime(p.dhRecbto).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), p.nProt,
                         p.digVal, QString::number(p.cStat), p.xMotivo, QString::number(p.cMsg), p.xMsg})
                .join(u'|'),
            QStringLiteral("1|SP_LOTE|") + kChaveA +
                QStringLiteral("|2025-03-01 10:20:30|135250000000006|ZGlnZXN0|100|Autorizado o uso da NF-e|9|"
                               "Mensagem do fisco"));
  EXPECT_TRUE(p.XML_prot.startsWith(QLatin1String("<protNFe"))) << p.XML_prot.toStdString();
  EXPECT_TRUE(p.XML_prot.contains(QLatin1String("<nProt>135250000000006</nProt>"))) << p.XML_prot.toStdString();

  // The asynchronous reader on its own, first with nothing and then with a text that breaks off
  // behind its status.
  for (const QString& texto : {QString(), QStringLiteral("<retEnviNFe><cStat>103</cStat>")}) {
    TretEnvDFe r;
    r.XmlRetorno = texto;
    EXPECT_FALSE(r.LerXml()) << texto.toStdString();
  }
  TretEnvDFe r;
  r.XmlRetorno = QStringLiteral("<retEnviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                                "<verAplic>SP</verAplic><cStat>103</cStat><xMotivo>Lote recebido</xMotivo><cUF>35</cUF>"
                                "<infRec><nRec>351000000000006</nRec><dhRecbto>2025-03-01T10:20:30-03:00</dhRecbto>"
                                "<tMed>2</tMed></infRec></retEnviNFe>");
  ASSERT_TRUE(r.LerXml());
  // The receipt, its time and the average time come from the infRec group, one level below the
  // other fields.
  EXPECT_EQ(QStringList({r.versao, TipoAmbienteToStr(r.tpAmb), r.verAplic, QString::number(r.cStat), r.xMotivo,
                         QString::number(r.cUF), r.infRec.nRec,
                         bv::ToQDateTime(r.infRec.dhRecbto).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                         QString::number(r.infRec.tMed)})
                .join(u'|'),
            QStringLiteral("4.00|2|SP|103|Lote recebido|35|351000000000006|2025-03-01 10:20:30|2"));
}

// A synchronous authorisation is read whether its answer comes as retEnviNFe or as retConsReciNFe; a
// rejected document raises with its protocol's reason and gets nothing.
TEST(Autorizacao, TheSynchronousAnswerInEitherFormAndARejectedDocument)
{
  // The root element of the answer, the protocol's status and its reason. Both 100 and 150
  // authorise, 539 does not.
  const struct {
    const char* nome;
    const char* raiz;
    int cStat;
    const char* motivo;
  } casos[] = {
      {"retEnviNFe autorizada", "retEnviNFe", 100, "Autorizado o uso da NF-e"},
      {"retConsReciNFe autorizada", "retConsReciNFe", 100, "Autorizado o uso da NF-e"},
      {"retEnviNFe fora de prazo", "retEnviNFe", 150, "Autorizado o uso da NF-e, autorizacao fora de prazo"},
      {"retEnviNFe rejeitada", "retEnviNFe", 539, "Rejeição: Duplicidade de NF-e"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/sinc"),
                        "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
    k->Configuracoes().Arquivos().Salvar = false;
    NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
    const QString assinado = n.XMLOriginal();
    k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                        int& http, int&) {
      t.envelopes << dados;
      http = 200;
      // The root's name is put in at its start and its end. The lot's own status is 104 in each
      // row, so the outcome hangs on the protocol.
      resposta = QStringLiteral("<Envelope><Body><nfeResultMsg><%1 versao=\"4.00\"><tpAmb>2</tpAmb>"
                                "<verAplic>SP</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo>"
                                "<cUF>35</cUF><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%2</chNFe>"
                                "<nProt>135250000000009</nProt><cStat>%3</cStat><xMotivo>%4</xMotivo></infProt>"
                                "</protNFe></%1></nfeResultMsg></Body></Envelope>")
                     .arg(QLatin1String(c.raiz), kChaveA)
                     .arg(c.cStat)
                     .arg(QString::fromUtf8(c.motivo));
    };
    const bool autorizada = c.cStat != 539;
    // What a previous receipt query left.
    k->WebServices().Retorno().cStat = 104;
    // Together with the status set above, this is what an earlier receipt query would leave; the
    // send has to reset it, or a caller could take the old result for the new one.
    k->WebServices().Retorno().xMotivo = QStringLiteral("Lote processado");
    try {
      // A good call must belong to an authorising row and an exception to the rejected one. The
      // check sits in both branches, so neither outcome can pass in the wrong row.
      EXPECT_TRUE(k->WebServices().Envia(QStringLiteral("7"), true, false));
      EXPECT_TRUE(autorizada);
    } catch (const EKitDFeException& e) {
      EXPECT_FALSE(autorizada);
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.motivo));
    }
    ASSERT_EQ(t.envelopes.size(), 1);
    EXPECT_TRUE(t.envelopes[0].contains(QLatin1String("<idLote>7</idLote><indSinc>1</indSinc>")));
    auto& env = k->WebServices().Enviar();
    // The status left on the service is the protocol's and not the lot's 104.
    EXPECT_EQ(env.cStat, c.cStat);
    EXPECT_EQ(env.xMotivo, QString::fromUtf8(c.motivo));
    // Number and reason are joined into one text: "0" means status 0 and an empty reason.
    EXPECT_EQ(QString::number(k->WebServices().Retorno().cStat) + k->WebServices().Retorno().xMotivo, "0")
        << "a send starts with the receipt query reset";
    if (autorizada) {
      EXPECT_EQ(env.Protocolo, QStringLiteral("135250000000009"));
      EXPECT_TRUE(n.XMLOriginal().contains(QLatin1String("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"")));
      EXPECT_EQ(n.NFe().procNFe.cStat, c.cStat);
    } else {
      // The answer did carry a protocol number in the rejected row as well; it must not be handed
      // on, since nothing was authorised.
      EXPECT_TRUE(env.Protocolo.isEmpty());
      EXPECT_EQ(n.XMLOriginal(), assinado);
      EXPECT_EQ(n.NFe().procNFe.cStat, 0);
    }
  }
}

// What one authorisation answer gives: an NFC-e lot is sent and read synchronous whatever was asked; a lot
// refused as a whole keeps the answer's status and raises with it; a protocol of a key not loaded touches no
// document; the digest is compared only when the protocol carries one; a lot left for later goes on to the
// receipt query when the log hook takes the error.
TEST(Autorizacao, WhatEachAnswerGivesTheLotAndItsDocument)
{
  // The first marker is the key, the second takes an optional digest. An empty text in its place
  // leaves a protocol without one.
  const QString protocolo = QStringLiteral(
      "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>%1</chNFe><nProt>135250000000009</nProt>%2"
      "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe>");
  // The root's name is a parameter, as some rows answer with the receipt query's element and one
  // with other capitals.
  const auto resposta = [](const QString& raiz, const QString& corpo) {
    return QStringLiteral(
               "<Envelope><Body><nfeResultMsg><%1 versao=\"4.00\"><tpAmb>2</tpAmb>%2</%1></nfeResultMsg>"
               "</Body></Envelope>")
        .arg(raiz, corpo);
  };
  const QString lote104 = QStringLiteral("<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>");
  // One row per kind of answer. The fields say how the lot is asked for, what is answered and what
  // must be left on the service and on the document.
  const struct Caso {
    const char* nome;
    bool nfce, sincrono, digest, tratado;
    QStringList respostas;
    // Left unset, the send has to return true; a text means that the call raises exactly that
    // message.
    std::optional<QString> erro; // unset: true
    int cStat;
    bool processada;
    // Two for the rows that go on to the receipt query, one for those that end with the
    // authorisation.
    int envelopes;
    // False by default: a refused lot or one still waiting leaves the service without a number.
    bool protocolo = false; // Enviar.Protocolo holds the protocol's number
  } casos[] = {
      {"NFC-e asked asynchronous",
       true,
       false,
       false,
       false,
       {resposta("retEnviNFe", lote104 + protocolo.arg(kChaveA, QString()))},
       {},
       100,
       true,
       1,
       true},
      {"lot refused whole",
       false,
       true,
       false,
       false,
       {resposta("retEnviNFe",
                 QStringLiteral("<cStat>225</cStat><xMotivo>Rejeição: Falha no Schema XML</xMotivo>"))},
       QStringLiteral("Rejeição: Falha no Schema XML"),
       225,
       false,
       1},
      // An authorising protocol counts only in a processed lot (104): here one of a cancelled document.
      {"authorising protocol in an answer other than a processed lot",
       false,
       true,
       false,
       false,
       {resposta("retEnviNFe", QStringLiteral("<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>") +
                                   protocolo.arg(kChaveA, QString()))},
       QStringLiteral("Autorizado o uso da NF-e"),
       100,
       false,
       1},
      {"protocol of a key not loaded",
       false,
       true,
       false,
       false,
       {resposta("retEnviNFe", lote104 + protocolo.arg(kChaveB, QString()))},
       {},
       100,
       false,
       1,
       true},
      {"answer element in other letters",
       false,
       true,
       false,
       false,
       {resposta("RetEnviNFe", lote104 + protocolo.arg(kChaveA, QString()))},
       {},
       100,
       true,
       1,
       true},
      {"digest checked, none in the protocol",
       false,
       true,
       true,
       false,
       {resposta("retEnviNFe", lote104 + protocolo.arg(kChaveA, QString()))},
       {},
       100,
       true,
       1,
       true},
      {"digest checked, another in the protocol",
       false,
       true,
       true,
       false,
       {resposta("retEnviNFe",
                 lote104 + protocolo.arg(kChaveA, QStringLiteral("<digVal>b3V0cm8=</digVal>")))},
       QStringLiteral("DigestValue do documento ") + kChaveA + QStringLiteral(" não confere."),
       100,
       false,
       1,
       true},
      {"left for later, taken by the hook",
       false,
       true,
       false,
       true,
       {resposta("retEnviNFe", QStringLiteral("<nRec>351000000000003</nRec><cStat>103</cStat>"
                                              "<xMotivo>Lote recebido com sucesso</xMotivo>")),
        resposta("retConsReciNFe", QStringLiteral("<nRec>351000000000003</nRec>") + lote104 +
                                       protocolo.arg(kChaveA, QString()))},
       {},
       103,
       true,
       2},
      // Taken by the hook, a synchronous answer goes on to the receipt query only with a receipt and 103.
      {"lot refused whole, taken by the hook",
       false,
       true,
       false,
       true,
       {resposta("retEnviNFe", QStringLiteral("<nRec>351000000000003</nRec><cStat>225</cStat>"
                                              "<xMotivo>Rejeição: Falha no Schema XML</xMotivo>"))},
       {},
       225,
       false,
       1},
      {"left for later without a receipt, taken by the hook",
       false,
       true,
       false,
       true,
       {resposta("retEnviNFe", QStringLiteral("<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"))},
       {},
       103,
       false,
       1},
      {"asynchronous, the receipt query refuses the document",
       false,
       false,
       false,
       false,
       {resposta("retEnviNFe", QStringLiteral("<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo>"
                                              "<infRec><nRec>351000000000003</nRec><tMed>1</tMed></infRec>")),
        resposta("retConsReciNFe",
                 QStringLiteral("<nRec>351000000000003</nRec>") + lote104 +
                     QStringLiteral("<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>") + kChaveA +
                     QStringLiteral("</chNFe><cStat>539</cStat><xMotivo>Rejeição: Duplicidade de NF-e</xMotivo>"
                                    "</infProt></protNFe>"))},
       QStringLiteral("Nota(s) não confirmadas:\r\n1->539-Rejeição: Duplicidade de NF-e\r\n"),
       103,
       false,
       2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    // The NF-e section has the addresses of both services. The NFC-e section has just the
    // authorisation, since its lot is answered at once and needs no receipt query.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/respostas"),
                        "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n"
                        "NFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n"
                        "[NFCe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
    k->Configuracoes().Arquivos().Salvar = false;
    // One repetition is allowed, without a configured interval; the second answers of these rows
    // are final, so it is not used.
    k->Configuracoes().WebServices().SetTentativas(1);
    k->Configuracoes().WebServices().SetIntervaloTentativas(0);
    k->Configuracoes().Geral().ValidarDigest = c.digest;
    if (c.nfce) k->Configuracoes().Geral().SetModeloDF(moNFCe);
    QStringList log;
    k->OnGerarLog = [&](const QString& linha, bool& tratado) {
      log << linha;
      // The failure lines alone are answered by the row's flag. With it on, the error is taken and
      // the send continues as far as the answer allows.
      if (linha.startsWith(QLatin1String("ERRO: "))) tratado = c.tratado;
    };
    NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
    if (c.nfce) n.NFe().Ide.modelo = 65;
    // A digest of the document's own, different from the one in the row with another digest. Where
    // the protocol has none, the row has to pass despite the check being on.
    n.NFe().signature.DigestValue = QStringLiteral("cHJvcHJpbw=="); // so a protocol without one is seen uncompared
    const QString assinado = n.XMLOriginal();
    k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& r,
                        int& http, int&) {
      http = 200;
      // The first post takes the first answer and the second the next one; a post too many would
      // get an empty text.
      r = c.respostas.value(t.envelopes.size());
      t.envelopes << dados;
    };
    std::optional<QString> erro;
    try {
      // The NFC-e row works on the service itself, because the flag under test is the one set on
      // it and the service has to overrule it.
      if (c.nfce) {
        // The authorisation itself: asked for an asynchronous lot, it sends and reads a synchronous one.
        auto& env = k->WebServices().Enviar();
        env.Clear();
        env.SetLote(QStringLiteral("7"));
        env.Sincrono = false;
        EXPECT_TRUE(env.Executar());
      } else {
        EXPECT_TRUE(k->WebServices().Envia(QStringLiteral("7"), c.sincrono, false));
      }
    } catch (const EKitDFeException& e) {
      // Kept and compared outside the catch, so an exception where none is expected fails as
      // clearly as a missing one.
      erro = e.Message();
    }
    EXPECT_EQ(erro, c.erro);
    // An assertion, because the lines after it read the envelopes by index; the log is printed to
    // show where the send stopped.
    ASSERT_EQ(t.envelopes.size(), c.envelopes) << log.join('|').toStdString();
    EXPECT_TRUE(t.envelopes[0].contains(c.nfce || c.sincrono ? QLatin1String("<indSinc>1</indSinc>")
                                                             : QLatin1String("<indSinc>0</indSinc>")));
    // The second envelope has to ask for the receipt that the first answer gave.
    if (c.envelopes > 1) EXPECT_TRUE(t.envelopes[1].contains(QLatin1String("<nRec>351000000000003</nRec>")));
    // A synchronous answer reaches the protocol-query reader renamed, whatever letters it came in.
    if (c.nfce || c.sincrono) {
      // The text handed to the protocol-query reader. The root retEnviNFe is renamed to the
      // element that reader knows, and the search without regard to case covers the row whose
      // answer starts with RetEnviNFe.
      const QString lido = k->WebServices().Enviar().NFeRetornoSincrono().XmlRetorno;
      EXPECT_TRUE(lido.contains(QLatin1String("<retConsSitNFe versao=")) &&
                  !lido.contains(QLatin1String("retEnviNFe"), Qt::CaseInsensitive))
          << lido.toStdString();
    }
    // After a handled 103 the service keeps 103, though the receipt query then confirms the
    // document; the two results live on their own services.
    EXPECT_EQ(k->WebServices().Enviar().cStat, c.cStat);
    EXPECT_EQ(k->WebServices().Enviar().Protocolo,
              c.protocolo ? QStringLiteral("135250000000009") : QString());
    // Confirmation belongs to the document. The row with a protocol of another key succeeds and
    // still leaves this document as it was.
    EXPECT_EQ(n.Confirmada(), c.processada);
    if (c.processada)
      EXPECT_TRUE(
          n.XMLOriginal().contains(QLatin1String("<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"")));
    else
      EXPECT_EQ(n.XMLOriginal(), assinado);
  }
}

// The lot message: the document cut out of any wrapper, the header only below layout 4.00 (whatever layout
// is configured), the table's namespace and action from 4.00, and a zipped lot as one gzip member without
// name or time, in Base64 on one line, holding the declared message.
TEST(Autorizacao, TheLotMessageItsHeaderAndItsGzipMember)
{
  // The expected message is put together from the same pieces as the document, so the test
  // compares the lot with what was loaded and not with a fixed copy.
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  const QString nfe = QStringLiteral("<NFe xmlns=\"") + ns + QStringLiteral("\"><infNFe Id=\"NFe") + kChaveA +
                      QStringLiteral("\" versao=\"%1\"/><Signature/></NFe>");
  // Below 4.00 the namespace and the action are equal and there is a header. At 4.00 the action
  // gets the method's name, and a zipped lot adds "ZIP" to the action and "Zip" to the body
  // element, also when the names come from the table.
  const struct {
    const char* nome;
    double versaoXml;
    bool zipado;
    const char* tabela;
    QString acao, corpo;
    bool cabecalho;
  } casos[] = {
      {"3.10 plain", 3.10, false, "NfeAutorizacao_3.10=https://sefaz.teste/aut3\r\n",
       ns + QStringLiteral("/wsdl/NfeAutorizacao"), QStringLiteral("<nfeDadosMsg xmlns=\"") + ns + "/wsdl/NfeAutorizacao\">",
       true},
      {"4.00 plain", 4.00, false, "NfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n",
       ns + QStringLiteral("/wsdl/NFeAutorizacao4/nfeAutorizacaoLote"),
       QStringLiteral("<nfeDadosMsg xmlns=\"") + ns + "/wsdl/NFeAutorizacao4\">", false},
      {"4.00 zipped, names of the table", 4.00, true,
       "NfeAutorizacao_4.00=https://sefaz.teste/aut4\r\nWSDL=Wsdl_SP\r\nSoapAction=Acoes_SP\r\n"
       "[Wsdl_SP]\r\nNfeAutorizacao_4.00=urn:sp-aut\r\n[Acoes_SP]\r\nNfeAutorizacao_4.00=urn:sp-aut/lote\r\n",
       QStringLiteral("urn:sp-aut/loteZIP"), QStringLiteral("<nfeDadosMsgZip xmlns=\"urn:sp-aut\">"), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    // The row's lines follow the section's name directly, so they may open further sections of
    // their own, as the last row does.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/mensagem"), QByteArray("[NFe_SP_H]\r\n") + c.tabela);
    // The configured layout is 4.00 in each row. The 3.10 row still needs its header and its own
    // names, so it is the document's version that counts.
    k->Configuracoes().Geral().VersaoDF = ve400;
    k->Configuracoes().Arquivos().Salvar = false;
    NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
    n.NFe().infNFe.Versao = c.versaoXml;
    // Two fixed decimals, because 3.10 written in the shortest form would read 3.1.
    const QString documento = nfe.arg(QString::number(c.versaoXml, 'f', 2));
    // The document is loaded with a declaration and inside an nfeProc with a protocol. The lot
    // must contain just the NFe element cut out of it.
    n.SetXMLOriginal(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc>") + documento +
                     QStringLiteral("<protNFe/></nfeProc>"));
    // The component's hook answers with a status answer, which holds no authorisation; the send
    // raises after the envelope was noted.
    EXPECT_THROW(k->WebServices().Envia(QStringLiteral("7"), true, c.zipado), EKitDFeException); // no answer
    ASSERT_EQ(t.envelopes.size(), 1);
    const QString& env = t.envelopes[0];
    EXPECT_EQ(t.acoes[0], c.acao);
    EXPECT_EQ(env.contains(QLatin1String("<soap12:Header><nfeCabecMsg ")), c.cabecalho);
    // The position of the whole start tag, namespace included; the content is measured from its
    // end.
    const qsizetype ini = env.indexOf(c.corpo);
    ASSERT_GE(ini, 0) << env.toStdString();
    const QString mensagem = QStringLiteral("<enviNFe xmlns=\"") + ns + QStringLiteral("\" versao=\"") +
                             QString::number(c.versaoXml, 'f', 2) +
                             QStringLiteral("\"><idLote>7</idLote><indSinc>1</indSinc>") + documento +
                             QStringLiteral("</enviNFe>");
    // The end is found by "</nfeDadosMsg" without its closing bracket, which fits the plain
    // element and the zipped one alike.
    const QString dentro = env.mid(ini + c.corpo.size(), env.indexOf(QLatin1String("</nfeDadosMsg"), ini) -
                                                             ini - c.corpo.size());
    if (!c.zipado) {
      EXPECT_EQ(dentro, mensagem);
      continue;
    }
    EXPECT_FALSE(dentro.contains(u'\n'));
    // Decoding stops at any character foreign to Base64. Encoding the result again and comparing
    // it then shows that the text has the standard alphabet and padding.
    const QByteArray gz = QByteArray::fromBase64(dentro.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_EQ(gz.toBase64(), dentro.toLatin1()) << "standard Base64 with its padding";
    // A gzip member has a header of 10 bytes and a trailer of 8, so anything of 18 bytes or less
    // would hold no data.
    ASSERT_GT(gz.size(), 18);
    // ID1 ID2, deflate, no flags (no name), time 0, extra flags of the default level, system 255.
    EXPECT_EQ(gz.left(8).toHex(), QByteArray("1f8b080000000000"));
    // The tenth byte is the system field. The ninth, the extra flags, is not compared.
    EXPECT_EQ(quint8(gz.at(9)), 255);
    z_stream z{};
    // Adding 16 to the window bits tells zlib to expect a gzip wrapper and nothing else; 15 is the
    // largest window.
    ASSERT_EQ(inflateInit2(&z, 16 + 15), Z_OK);
    // 64 KB of room, far more than the message with one small document needs, so a single call of
    // inflate can finish.
    QByteArray saida(1 << 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.constData()));
    z.avail_in = uInt(gz.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u) << "one member, nothing after it";
    saida.resize(qsizetype(z.total_out));
    inflateEnd(&z);
    // The zipped text has the declaration in front, while the plain lot in the body has none:
    // inside the archive the message is a document of its own.
    EXPECT_EQ(QString::fromUtf8(saida), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + mensagem);
  }
}

// The authorisation by the documents' layout: the service, the action and the body element (zipped or
// not), the synchronous indicator, the summary in the log and the names the exchange is saved under.
// Only an old NF-e lot is read as an asynchronous answer: an NFC-e lot of the old layout is answered at once.
TEST(Autorizacao, AnOldNfceLotIsAnsweredSynchronously)
{
  // An NFC-e of layout 3.00 is asked for as asynchronous. Both the authorisation and the older
  // reception have an address, so the action is not forced by a missing entry.
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/nfce300"),
                      "[NFCe_SP_H]\r\nNfeAutorizacao_3.00=https://sefaz.teste/aut3\r\n"
                      "NfeRecepcao_3.00=https://sefaz.teste/rec3\r\n");
  k->Configuracoes().Geral().Salvar = false;
  k->Configuracoes().Arquivos().Salvar = false;
  k->Configuracoes().Geral().SetModeloDF(moNFCe);
  k->Configuracoes().Geral().VersaoDF = ve300;
  NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
  n.NFe().Ide.modelo = 65;
  // The document's version decides on the old layout; the configured version is set to the same.
  n.NFe().infNFe.Versao = 3.00;
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& r, int& http,
                      int&) {
    t.envelopes << dados;
    http = 200;
    // The answer comes with a protocol and no receipt. Read as an asynchronous answer it would
    // show just the lot's 104 and no number.
    r = QStringLiteral("<Envelope><Body><nfeAutorizacaoLoteResult><retEnviNFe versao=\"3.00\"><tpAmb>2</tpAmb>"
                       "<verAplic>SP</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                       "<dhRecbto>2025-01-15T10:05:03-03:00</dhRecbto><protNFe versao=\"3.00\"><infProt>"
                       "<tpAmb>2</tpAmb><chNFe>") +
        kChaveA +
        QStringLiteral("</chNFe><nProt>135250000000009</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e"
                       "</xMotivo></infProt></protNFe></retEnviNFe></nfeAutorizacaoLoteResult></Body></Envelope>");
  };
  auto& env = k->WebServices().Enviar();
  env.Clear();
  env.SetLote(QStringLiteral("7"));
  env.Sincrono = false;
  EXPECT_TRUE(env.Executar()) << env.Msg().toStdString();
  ASSERT_EQ(t.envelopes.size(), 1);
  // The indicator says synchronous although the flag was set to false, the same rule as for an
  // NFC-e of the current layout.
  EXPECT_TRUE(t.envelopes[0].contains(QLatin1String("<indSinc>1</indSinc>")));
  // The status is the protocol's 100, which proves that the answer was read down to its protocol.
  EXPECT_EQ(env.cStat, 100);
  EXPECT_EQ(env.Protocolo, QStringLiteral("135250000000009"));
}

TEST(Autorizacao, TheServiceTheLogAndTheFilesByLayoutAndAnswer)
{
  // The common beginning of the action names; each row adds its service, and the method where
  // there is one.
  const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
  // The status, the time and the protocol that the synchronous answers share. The key is joined in
  // and not put in by a marker, which leaves %1 free for the receipt that some rows have and
  // others lack.
  const QString prot = QStringLiteral(
      "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>2025-01-15T10:05:03-03:00"
      "</dhRecbto>%1<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>") + kChaveA + QStringLiteral(
      "</chNFe><nProt>135250000000009</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
      "</infProt></protNFe>");
  // The summary of a synchronous answer, the same for these rows. The line of the key stays empty,
  // as the answer has it inside the protocol alone.
  const QString sinc = QStringLiteral(
      "Versão Layout: 4.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: SP \r\nStatus Código: 100 \r\n"
      "Status Descrição: Autorizado o uso da NF-e \r\nUF: SP \r\ndhRecbto: 15/01/2025 10:05:03 \r\nchNFe:  \r\n");
  // The rows cover the old reception, the authorisation of 3.10 and that of 4.00, each with the
  // action, the body element, the answer, the log block and the saved names that follow from it.
  const struct {
    const char* nome;
    TpcnVersaoDF versao;
    double versaoXml;
    bool sincrono, zipado;
    const char* tabela;
    QString acao, corpo, resposta, log;
    // The request is named by the lot. An asynchronous answer is named by the lot too; a
    // synchronous one by its receipt when it has one and by the lot when not.
    QStringList arquivos;
  } casos[] = {
      {"2.00 asynchronous", ve200, 2.00, false, false, "NfeRecepcao_2.00=https://sefaz.teste/rec2\r\n",
       wsdl + "NfeRecepcao2", "nfeDadosMsg",
       QStringLiteral("<nfeRecepcaoLote2Result><retEnviNFe versao=\"2.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                      "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF><infRec>"
                      "<nRec>351000000000003</nRec><dhRecbto>2025-01-15T10:05:03-03:00</dhRecbto><tMed>2</tMed>"
                      "</infRec></retEnviNFe></nfeRecepcaoLote2Result>"),
       QStringLiteral("Versão Layout: 2.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: SP \r\nStatus Código: 103 \r\n"
                      "Status Descrição: Lote recebido com sucesso \r\nUF: SP \r\nRecibo: 351000000000003 \r\n"
                      "Recebimento: 15/01/2025 10:05:03 \r\nTempo Médio: 2 \r\n"),
       {"7-env-lot.xml", "7-rec.xml"}},
      // An old NF-e lot is answered asynchronously even when asked synchronous: the summary is of that
      // answer, while the files follow the synchronous call.
      {"2.00 asked synchronous", ve200, 2.00, true, false, "NfeRecepcao_2.00=https://sefaz.teste/rec2\r\n",
       wsdl + "NfeRecepcao2", "nfeDadosMsg",
       QStringLiteral("<nfeRecepcaoLote2Result><retEnviNFe versao=\"2.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                      "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF><infRec>"
                      "<nRec>351000000000003</nRec><dhRecbto>2025-01-15T10:05:03-03:00</dhRecbto><tMed>2</tMed>"
                      "</infRec></retEnviNFe></nfeRecepcaoLote2Result>"),
       QStringLiteral("Versão Layout: 2.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: SP \r\nStatus Código: 103 \r\n"
                      "Status Descrição: Lote recebido com sucesso \r\nUF: SP \r\nRecibo: 351000000000003 \r\n"
                      "Recebimento: 15/01/2025 10:05:03 \r\nTempo Médio: 2 \r\n"),
       {"351000000000003-pro-rec.xml", "7-env-lot.xml"}},
      {"3.10 zipped, with a receipt", ve310, 3.10, true, true, "NfeAutorizacao_3.10=https://sefaz.teste/aut3\r\n",
       wsdl + "NfeAutorizacaoLoteZip", "nfeDadosMsgZip",
       QStringLiteral("<nfeAutorizacaoLoteResult><retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>") +
           prot.arg(QStringLiteral("<nRec>351000000000004</nRec>")) +
           QStringLiteral("</retEnviNFe></nfeAutorizacaoLoteResult>"),
       sinc, {"351000000000004-pro-rec.xml", "7-env-lot.xml"}},
      {"4.00 zipped, without a receipt", ve400, 4.00, true, true, "NfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n",
       wsdl + "NFeAutorizacao4/nfeAutorizacaoLoteZIP", "nfeDadosMsgZip",
       QStringLiteral("<nfeResultMsg><retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>") +
           prot.arg(QString()) + QStringLiteral("</retEnviNFe></nfeResultMsg>"),
       sinc, {"7-env-lot.xml", "7-pro-lot.xml"}},
      // The receipt is the SEFAZ's text: only its digits name the answer's file.
      {"4.00 zipped, a receipt of other characters", ve400, 4.00, true, true,
       "NfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n", wsdl + "NFeAutorizacao4/nfeAutorizacaoLoteZIP",
       "nfeDadosMsgZip",
       QStringLiteral("<nfeResultMsg><retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic>") +
           prot.arg(QStringLiteral("<nRec>35/../10</nRec>")) + QStringLiteral("</retEnviNFe></nfeResultMsg>"),
       sinc, {"3510-pro-rec.xml", "7-env-lot.xml"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Rows of the same version share a folder, which is why it is emptied at the start of each.
    const QString pasta = bvtest::TempDir() + QStringLiteral("/camada-") + QString::number(int(c.versao));
    QDir(pasta).removeRecursively();
    Transmissao t;
    auto k = Componente(t, pasta, QByteArray("[NFe_SP_H]\r\n") + c.tabela);
    k->Configuracoes().Geral().VersaoDF = c.versao;
    k->Configuracoes().Geral().Salvar = true;
    // The document files are not kept, so the saving folder holds the exchange alone.
    k->Configuracoes().Arquivos().Salvar = false;
    QStringList log;
    k->OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
    NotaFiscal& n = NotaAssinada(*k, kChaveA, 1);
    n.NFe().infNFe.Versao = c.versaoXml;
    k->OnTransmit = [&](const QString& dados, const QString&, const QString& acao, const QString&, QString& r,
                        int& http, int&) {
      t.envelopes << dados;
      t.acoes << acao;
      http = 200;
      r = QStringLiteral("<Envelope><Body>") + c.resposta + QStringLiteral("</Body></Envelope>");
    };
    auto& env = k->WebServices().Enviar();
    env.Clear();
    env.SetLote(QStringLiteral("7"));
    // The service is called directly and not through Envia, so the flags are set here, after the
    // clearing.
    env.Sincrono = c.sincrono;
    env.Zipado = c.zipado;
    EXPECT_TRUE(env.Executar());
    ASSERT_EQ(t.envelopes.size(), 1);
    EXPECT_EQ(t.acoes[0], c.acao);
    const QString abre = QLatin1Char('<') + c.corpo + QStringLiteral(" xmlns=\"");
    ASSERT_TRUE(t.envelopes[0].contains(abre)) << t.envelopes[0].left(600).toStdString();
    if (c.zipado) {
      // The message travels inside the archive, so none of its tags may be visible in the
      // envelope.
      EXPECT_FALSE(t.envelopes[0].contains(QLatin1String("<enviNFe")));
    } else {
      EXPECT_TRUE(t.envelopes[0].contains(QLatin1String("<enviNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" "
                                                        "versao=\"2.00\"><idLote>7</idLote><NFe")))
          << "no synchronous indicator on the old reception";
    }
    // The block has to be one entry of the log, with its lines in this order.
    EXPECT_TRUE(log.contains(c.log)) << log.join('|').toStdString();
    QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList(QDir::Files);
    salvos.sort();
    EXPECT_EQ(salvos, c.arquivos);
  }

  // The answer is found under each of the authorisation's result elements.
  for (const char* elemento : {"nfeAutorizacaoLoteResult", "nfeAutorizacaoResult", "nfeAutorizacaoLoteZipResult",
                               "nfeResultMsg", "nfeResultMsgZip", "nfeRecepcaoLote2Result"}) {
    // The loop's answers differ in the name around them alone; the result must be the same for the
    // six names.
    SCOPED_TRACE(elemento);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/resultado"),
                        "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
    k->Configuracoes().Geral().Salvar = false;
    k->Configuracoes().Arquivos().Salvar = false;
    NotaAssinada(*k, kChaveA, 1);
    const QString nome = QLatin1String(elemento);
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& r, int& http, int&) {
      http = 200;
      // The name stands in the start and the end tag. The answer has no receipt, and none is
      // needed for a synchronous lot.
      r = QStringLiteral("<Envelope><Body><") + nome + QStringLiteral("><retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
          "<verAplic>SP</verAplic>") + prot.arg(QString()) + QStringLiteral("</retEnviNFe></") + nome +
          QStringLiteral("></Body></Envelope>");
    };
    auto& env = k->WebServices().Enviar();
    env.Clear();
    env.SetLote(QStringLiteral("7"));
    env.Sincrono = true;
    EXPECT_TRUE(env.Executar());
    EXPECT_EQ(env.cStat, 100);
    EXPECT_EQ(env.Protocolo, QStringLiteral("135250000000009"));
  }

  // 50 NF-e go in one lot and 51 do not; the size limit is that of the text posted, so a document too big
  // for a plain lot goes zipped.
  for (int quantas : {50, 51}) {
    SCOPED_TRACE(quantas);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/cinquenta"),
                        "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
    k->Configuracoes().Geral().Salvar = false;
    // The same key is loaded many times with different numbers. The limit is on the number of
    // documents, so equal keys do not matter here.
    for (int i = 1; i <= quantas; ++i) NotaAssinada(*k, kChaveA, i);
    try {
      k->WebServices().Envia(QStringLiteral("7"), false, false);
    } catch (const EKitDFeException& e) {
      // The lot of 50 ends in an exception as well, because the hook's status answer is no
      // authorisation; that one is let pass. For 51 the text has to be the one about the number of
      // documents.
      if (quantas == 51)
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: 51")))
            << e.Message().toStdString();
    }
    // The count of posts is what separates the two: 50 reach the network and 51 do not.
    ASSERT_EQ(t.envelopes.size(), quantas == 50 ? 1 : 0);
    if (quantas == 50) EXPECT_EQ(t.envelopes[0].count(QLatin1String("<NFe xmlns")), 50);
  }
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/grande"),
                      "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
  // The document that was refused as a plain lot elsewhere, 520 times 1024 equal characters plus
  // its tags.
  NotaAssinada(*k, kChaveA, 1).SetXMLOriginal(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>") +
                                               QString(520 * 1024, QLatin1Char('x')) +
                                               QStringLiteral("</infNFe><Signature/></NFe>"));
  try {
    // Zipped this time. Such a run of equal characters shrinks to very little, so the text that is
    // posted is far below the limit, and the limit is applied to that text.
    k->WebServices().Envia(QStringLiteral("7"), true, true);
  } catch (const EKitDFeException& e) {
    // Any other exception is fine, as the hook gives no authorisation; just the refusal for size
    // must not come.
    EXPECT_FALSE(e.Message().startsWith(QStringLiteral("Tamanho do XML"))) << e.Message().toStdString();
  }
  EXPECT_EQ(t.envelopes.size(), 1);
}

// A lot number given with blanks around it goes into idLote and into both file names trimmed: the layout's
// idLote holds digits only.
TEST(Autorizacao, ALotNumberWithBlanksGoesOutTrimmed)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/lote-com-brancos");
  QDir(pasta).removeRecursively();
  Transmissao t;
  auto k = Componente(t, pasta, "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
  k->Configuracoes().Geral().Salvar = true;
  k->Configuracoes().Arquivos().Salvar = false;
  NotaAssinada(*k, kChaveA, 1);
  // One answer serves both sends of this test; it has no receipt, so the answer files are named
  // after the lot.
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& r, int& http,
                      int&) {
    t.envelopes << dados;
    http = 200;
    r = QStringLiteral("<Envelope><Body><nfeResultMsg><retEnviNFe versao=\"4.00\"><tpAmb>2</tpAmb>"
                       "<verAplic>SP</verAplic><cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF>"
                       "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><chNFe>") +
        kChaveA +
        QStringLiteral("</chNFe><nProt>135250000000009</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da "
                       "NF-e</xMotivo></infProt></protNFe></retEnviNFe></nfeResultMsg></Body></Envelope>");
  };
  // The blanks on both sides have to be gone in the message and in the names; a blank in idLote
  // would break the layout's rule of digits.
  EXPECT_TRUE(k->WebServices().Envia(QStringLiteral(" 7 "), true, false));
  ASSERT_EQ(t.envelopes.size(), 1);
  EXPECT_TRUE(t.envelopes[0].contains(QLatin1String("<idLote>7</idLote><indSinc>1</indSinc>")))
      << t.envelopes[0].left(400).toStdString();
  QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList(QDir::Files);
  salvos.sort();
  // A name with blanks would show up here as another entry.
  EXPECT_EQ(salvos, (QStringList{QStringLiteral("7-env-lot.xml"), QStringLiteral("7-pro-lot.xml")}));
  // A lot given as a number goes as its decimal text.
  EXPECT_TRUE(k->WebServices().Envia(8, true, false));
  ASSERT_EQ(t.envelopes.size(), 2);
  // The number 8 becomes the text "8", with no sign or leading zeros, and goes the same way as a
  // text.
  EXPECT_TRUE(t.envelopes[1].contains(QLatin1String("<idLote>8</idLote><indSinc>1</indSinc>")))
      << t.envelopes[1].left(400).toStdString();
}

// Clearing the authorisation takes the configured environment and state, and keeps the lot, the synchronous
// and the zipped settings it was given.
TEST(Autorizacao, TheClearedServiceTakesTheConfiguredEnvironmentAndStateAndKeepsItsInputs)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/aut-limpo"), kTabela);
  TNFeRecepcao& e = k->WebServices().Enviar();
  // The inputs are set before the first clearing and are looked at after the second, so they have
  // to last through both.
  e.SetLote(QStringLiteral(" 12 "));
  e.Sincrono = true;
  e.Zipado = true;
  for (const auto& [ambiente, uf, codigo] : {std::tuple{taHomologacao, "RS", 43}, std::tuple{taProducao, "SP", 35}}) {
    k->Configuracoes().WebServices().Ambiente = ambiente;
    k->Configuracoes().WebServices().SetUF(QString::fromLatin1(uf));
    // The environment and the state are taken from the settings at this moment; the two passes
    // differ in both.
    e.Clear();
    EXPECT_EQ(e.TpAmb, ambiente) << uf;
    EXPECT_EQ(e.cUF, codigo) << uf;
    EXPECT_EQ(e.Status(), stNFeRecepcao);
  }
  // The lot is kept in its trimmed form, so the trimming happens when it is set and not when the
  // message is written.
  EXPECT_EQ(e.Lote(), QStringLiteral("12"));
  EXPECT_TRUE(e.Sincrono);
  EXPECT_TRUE(e.Zipado);
}

// A lot message of exactly 512000 characters is posted; one character more is refused before anything goes.
TEST(Autorizacao, AMessageOfExactlyTheSizeLimitGoesAndOneCharacterMoreDoesNot)
{
  // What a single send gives back: the lot message as posted, the error's text if it raised, and
  // the number of posts.
  struct Envio {
    QString mensagem, erro;
    int postados = 0;
  };
  // Sends one document with the given number of filling characters, on a new component each time,
  // so no send is influenced by the one before.
  const auto envia = [](qsizetype recheio) {
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/aut-limite"),
                        "[NFe_SP_H]\r\nNfeAutorizacao_4.00=https://sefaz.teste/aut4\r\n");
    NotaAssinada(*k, kChaveA, 1)
        .SetXMLOriginal(QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe>") +
                        QString(recheio, QLatin1Char('x')) + QStringLiteral("</infNFe><Signature/></NFe>"));
    Envio r;
    try {
      k->WebServices().Envia(QStringLiteral("7"), false, false);
    } catch (const EKitDFeException& e) {
      r.erro = e.Message();
    }
    r.postados = int(t.envelopes.size());
    if (r.postados > 0) {
      const QString& env = t.envelopes[0];
      const qsizetype ini = env.indexOf(QLatin1String("<enviNFe "));
      const qsizetype fim = env.indexOf(QLatin1String("</enviNFe>"));
      // From the start tag to the end tag; the 10 is the length of "</enviNFe>".
      if (ini >= 0 && fim > ini) r.mensagem = env.mid(ini, fim + 10 - ini);
    }
    return r;
  };
  const Envio amostra = envia(1000);
  ASSERT_EQ(amostra.postados, 1);
  ASSERT_FALSE(amostra.mensagem.isEmpty());
  // The first send measures the rest of the message: its size less the 1000 filling characters.
  // Taking that from 512000, which is 500 times 1024, gives the filling for a message of exactly
  // the limit.
  const qsizetype recheio = 512000 - (amostra.mensagem.size() - 1000);
  const Envio limite = envia(recheio);
  ASSERT_EQ(limite.postados, 1) << limite.erro.toStdString();
  // Checks the arithmetic: the message really has the limit's length, so the next send really is
  // one character over it.
  EXPECT_EQ(limite.mensagem.size(), 512000);
  EXPECT_FALSE(limite.erro.startsWith(QStringLiteral("Tamanho do XML"))) << limite.erro.toStdString();
  const Envio acima = envia(recheio + 1);
  EXPECT_EQ(acima.postados, 0);
  // The size shown is in whole Kbytes: 512001 divided by 1024 gives 500, so the text says more
  // than 500 and then 500. The decision is made on characters, not on the rounded figure.
  EXPECT_EQ(acima.erro, QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: 500 Kbytes"));
}

// The authoriser and the layout of an event lot by its first event's type, the key's model and state, the
// configured model and the emission form.
TEST(EnvioEvento, EachTypeGoesToItsAuthoriser)
{
  struct Envio final : TNFeEnvEvento {
    using TNFeEnvEvento::TNFeEnvEvento;
    // The clearing first, as at the start of a call, and then the step that picks the address; the
    // address and the layout can then be read without a message being built.
    void Define()
    {
      Clear();
      DefinirURL();
    }
  };
  // An NFC-e key and an NF-e key, the model being the digits 65 and 55. Several rows combine one
  // of them with the other configured model on purpose.
  const QString nfce = QStringLiteral("NFe35250311222333000181650010000001021202504126");
  const QString nfe = QStringLiteral("NFe") + kChaveA;
  // The section that is asked for is made of two parts. The key gives the model in its name and,
  // as a rule, the state, while the kind of event, the emission form and the configured model
  // decide whether the state, the contingency authoriser, SVRS or the national environment
  // answers.
  const struct {
    const char* nome;
    TKitTipoEvento tipo;
    QString chave;
    TpcnModeloDF configurado;
    TKitTipoEmissao emissao;
    const char* url;
    TLayOut layout;
    // The configured state, which matters for the EPEC of an NFC-e: SP has a service of its own,
    // and with RJ configured the same key is sent to the national environment.
    const char* uf = "SP";
  } casos[] = {
      {"cancelamento no estado", teCancelamento, nfce, moNFCe, teNormal, "https://nfce-sp/ev", LayNFeEvento},
      {"substituição no estado", teCancSubst, nfce, moNFCe, teNormal, "https://nfce-sp/ev", LayNFeEvento},
      {"cancelamento em SVC-AN", teCancelamento, nfce, moNFCe, teSVCAN, "https://nfce-svcan/ev", LayNFeEvento},
      {"manifestação no AN", teManifDestCiencia, nfe, moNFe, teNormal, "https://nfe-an/ev", LayNFeEventoAN},
      {"insucesso no SVRS", teInsucessoEntregaNFe, nfe, moNFe, teNormal, "https://nfe-svrs/ev", LayNFeEvento},
      {"conciliação de NF-e no SVRS", teConcFinanceira, nfe, moNFe, teNormal, "https://nfe-svrs/ev", LayNFeEvento},
      {"conciliação de NFC-e no estado", teConcFinanceira, nfce, moNFCe, teNormal, "https://nfce-sp/ev",
       LayNFeEvento},
      {"EPEC de NFC-e em SP", teEPECNFe, nfce, moNFCe, teNormal, "https://nfce-sp/epec", LayNFCeEPEC},
      {"EPEC de NF-e no AN", teEPECNFe, nfe, moNFe, teNormal, "https://nfe-an/ev", LayNFeEventoAN},
      // The configured state decides, not the key's.
      {"EPEC de NFC-e fora de SP no AN", teEPECNFe, nfce, moNFCe, teNormal, "https://nfce-an/ev", LayNFeEventoAN,
       "RJ"},
      {"cancelamento de conciliação de NFC-e no estado", teCancConcFinanceira, nfce, moNFCe, teNormal,
       "https://nfce-sp/ev", LayNFeEvento},
      {"cancelamento em SVC-RS", teCancelamento, nfce, moNFCe, teSVCRS, "https://nfce-svcrs/ev", LayNFeEvento},
      {"carta de correção em SVC-AN", teCCe, nfe, moNFe, teSVCAN, "https://nfe-svcan/ev", LayNFeEvento},
      // The configured model decides, not the key's: the key gives only the section's name.
      {"conciliação de chave NFC-e com NF-e configurada", teConcFinanceira, nfce, moNFe, teNormal,
       "https://nfce-svrs/ev", LayNFeEvento},
      {"conciliação de chave NF-e com NFC-e configurada", teConcFinanceira, nfe, moNFCe, teNormal,
       "https://nfe-sp/ev", LayNFeEvento},
      {"EPEC de chave NF-e com NFC-e configurada em SP", teEPECNFe, nfe, moNFCe, teNormal, "https://nfe-sp/epec",
       LayNFCeEPEC},
      {"EPEC de chave NFC-e com NF-e configurada no AN", teEPECNFe, nfce, moNFe, teNormal, "https://nfce-an/ev",
       LayNFeEventoAN},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/eventos"),
                        "[NFCe_SP_H]\r\nRecepcaoEvento_4.00=https://nfce-sp/ev\r\nEventoEPEC_4.00=https://nfce-sp/epec\r\n"
                        "[NFCe_SVC-AN_H]\r\nRecepcaoEvento_4.00=https://nfce-svcan/ev\r\n"
                        "[NFCe_SVC-RS_H]\r\nRecepcaoEvento_4.00=https://nfce-svcrs/ev\r\n"
                        "[NFe_SVC-AN_H]\r\nRecepcaoEvento_4.00=https://nfe-svcan/ev\r\n"
                        "[NFe_SP_H]\r\nRecepcaoEvento_4.00=https://nfe-sp/ev\r\nEventoEPEC_4.00=https://nfe-sp/epec\r\n"
                        "[NFe_AN_H]\r\nRecepcaoEvento_4.00=https://nfe-an/ev\r\n"
                        "[NFe_SVRS_H]\r\nRecepcaoEvento_4.00=https://nfe-svrs/ev\r\n"
                        "[NFCe_SVRS_H]\r\nRecepcaoEvento_4.00=https://nfce-svrs/ev\r\n"
                        "[NFCe_AN_H]\r\nRecepcaoEvento_4.00=https://nfce-an/ev\r\n");
    // Set after the component was built, in place of the SP it starts with.
    k->Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
    k->Configuracoes().Geral().SetModeloDF(c.configurado);
    k->Configuracoes().Geral().FormaEmissao = c.emissao;
    TEventoNFe lote;
    // The first event of the lot is what the choice is made from; a lot of one is enough to see
    // it.
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = c.tipo;
    ev.chNFe = c.chave;
    ev.tpAmb = taHomologacao;
    Envio envio(k.get(), lote);
    envio.Define();
    EXPECT_EQ(envio.URL(), QString::fromLatin1(c.url));
    // The layout is checked beside the address, since it is what later selects the service's names
    // and schemas; two rows with equal addresses could still differ in it.
    EXPECT_EQ(envio.Layout(), c.layout);
  }

  // Every type of an NF-e lot (a code shared with another document's type is read as the NF-e one): the
  // seven of the key's state, the shared authoriser's list, the rest national.
  const QStringList doEstado = {"110110", "110111", "110112", "111500", "111501", "111502", "111503"};
  // The codes sent to the shared authoriser. A code in neither of the two lists is expected at the
  // national environment.
  const QStringList doSvrs = {"110192", "110193", "110750", "110751", "110001", "112110", "112120",
                              "112130", "112140", "211110", "211120", "211124", "211128", "211130",
                              "211140", "211150", "212110", "212120", "112150"};
  int tipos = 0;
  // The types are walked by their number until one has no code, so a type added to the enumeration
  // is tried without a change here. If it belongs to one of the lists and is missing from it, the
  // check on the address fails.
  for (int v = 0; !TpEventoToStr(TKitTipoEvento(v)).isEmpty(); ++v, ++tipos) {
    const QString codigo = TpEventoToStr(TKitTipoEvento(v));
    SCOPED_TRACE(codigo.toStdString());
    bool ok = false;
    // Some codes belong to types of several documents. When the NF-e reading of the code gives
    // another type than the one at hand, the type is not the NF-e one and is skipped; the count
    // still includes it.
    if (StrToTpEventoNFe(ok, codigo) != TKitTipoEvento(v)) continue;
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/eventos"),
                        "[NFe_SP_H]\r\nRecepcaoEvento_4.00=https://nfe-sp/ev\r\n"
                        "[NFe_AN_H]\r\nRecepcaoEvento_4.00=https://nfe-an/ev\r\n"
                        "[NFe_SVRS_H]\r\nRecepcaoEvento_4.00=https://nfe-svrs/ev\r\n");
    TEventoNFe lote;
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = TKitTipoEvento(v);
    ev.chNFe = nfe;
    ev.tpAmb = taHomologacao;
    Envio envio(k.get(), lote);
    envio.Define();
    const bool estado = doEstado.contains(codigo), svrs = doSvrs.contains(codigo);
    // The three sections have different addresses, so the address names the authoriser.
    EXPECT_EQ(envio.URL(), estado ? QStringLiteral("https://nfe-sp/ev")
                           : svrs ? QStringLiteral("https://nfe-svrs/ev")
                                  : QStringLiteral("https://nfe-an/ev"));
    EXPECT_EQ(envio.Layout(), estado || svrs ? LayNFeEvento : LayNFeEventoAN);
  }
  // A guard on the loop's end: an enumeration with a gap in its codes would stop the walk early
  // and leave the rest untested.
  EXPECT_GT(tipos, 90);
}

namespace {

// Every field and group of an event's detail with a value of its own, so a detail that loses one differs.
void PreencheDetalhe(TDetEvento& d)
{
  // One moment is used for the dates of the detail; the tests that rely on this function compare
  // whole texts, in which each date has its own element.
  const TDateTime dia = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(10, 20, 30)));
  d.xCorrecao = QStringLiteral("Endereco do destinatario corrigido");
  d.SetxCondUso(QStringLiteral("Condicoes proprias de uso"));
  d.nProt = QStringLiteral("135250000000001");
  d.xJust = QStringLiteral("Justificativa do evento de teste");
  d.cOrgaoAutor = 35;
  d.tpAutor = taEmpresaDestinataria;
  d.verAplic = QStringLiteral("9.8.7");
  d.chNFeRef = QStringLiteral("35250311222333000181650010000000021000000027");
  d.dhEmi = dia;
  d.tpNF = tnSaida;
  d.IE = QStringLiteral("111222333444");
  d.dest.UF = QStringLiteral("RJ");
  d.dest.CNPJCPF = QStringLiteral("99888777000166");
  d.dest.IE = QStringLiteral("77665544");
  d.vNF = Currency(123.45);
  d.vICMS = Currency(12.34);
  d.vST = Currency(1.23);
  // New adds an item to the list and hands it back to be filled. Each of the lists below gets one
  // item, which is enough for it to appear in the message.
  auto* pedido = d.itemPedido.New();
  pedido->numItem = 2;
  pedido->qtdeItem = Currency(3);
  d.idPedidoCancelado = QStringLiteral("ID1115003525031122233300018155001000000001100000001101");
  d.dhEntrega = dia;
  d.nDoc = QStringLiteral("12345678909");
  d.xNome = QStringLiteral("Recebedor da entrega");
  d.latGPS = -23.5;
  d.longGPS = -46.6;
  d.hashComprovante = QStringLiteral("aGFzaGRvY29tcHJvdmFudGU=");
  d.dhHashComprovante = dia;
  d.nProtEvento = QStringLiteral("135250000000002");
  d.autXML.New()->CNPJCPF = QStringLiteral("44555666000177");
  d.tpAutorizacao = taPermite;
  d.dhTentativaEntrega = dia;
  d.nTentativa = 2;
  d.tpMotivo = tmOutro;
  d.xJustMotivo = QStringLiteral("Ninguem no endereco");
  d.hashTentativaEntrega = QStringLiteral("aGFzaGRhdGVudGF0aXZh");
  d.dhHashTentativaEntrega = dia;
  d.UF = QStringLiteral("MG");
  auto* pag = d.detPag.New();
  pag->vPag = Currency(50);
  pag->xPag = QStringLiteral("Pagamento");
  pag->dPag = dia;
  pag->CNPJPag = QStringLiteral("11222333000181");
  d.tpEventoAut = QStringLiteral("110130");
  auto* pres = d.gCredPres.New();
  pres->nItem = 1;
  pres->vBCCredPres = 10;
  pres->cCredPres = cp01;
  // The item numbers run on from list to list, from 3 up to 10, so a group written from a
  // neighbouring list would show another number.
  d.gConsumo.New()->nItem = 3;
  d.gConsumoZFM.New()->nItem = 4;
  d.gPerecimento.New()->nItem = 5;
  d.gPerecimentoForn.New()->nItem = 6;
  d.gItemNaoFornecido.New()->nItem = 7;
  d.gImobilizacao.New()->nItem = 8;
  d.gConsumoComb.New()->nItem = 9;
  d.gCredito.New()->nItem = 10;
  d.indAceitacao = iaAceite;
  d.dPrevEntrega = dia;
}

// An event lot's message as built, unsigned: the message may fail its schemas; what was built is what counts.
struct EnvioSemAssinatura : TNFeEnvEvento {
  using TNFeEnvEvento::TNFeEnvEvento;
  // The environment right after the clearing, before a lot's first event has had a say.
  TKitTipoAmbiente AmbienteInicial()
  {
    Clear();
    return TpAmb;
  }
  QString Mensagem()
  {
    // The order is that of a call: clearing, address, message. The address step also sets the
    // version and the layout that the message needs.
    Clear();
    DefinirURL();
    // The message is stored before it is validated, so the exception of the validation comes too
    // late to lose it.
    try {
      DefinirDadosMsg();
    } catch (const std::exception&) {
      // unsigned, or on stand-in schemas: the built message is still there
    }
    return FPDadosMsg;
  }

protected:
  // Takes the place of the signing: the text that would be signed is stored as the message, so no
  // certificate is needed and the built XML can be compared as it is.
  void AssinarXML(const QString& ConteudoXML, const QString&, const QString&, const QString&, const QString&,
                  const QString&, const QString&) override
  {
    FPDadosMsg = ConteudoXML;
  }
};

// The event element of a text: from "<evento " to its end tag.
QString ElementoEvento(const QString& texto)
{
  // The blank after the name keeps longer names such as envEvento or an eventoX from being taken.
  // The first event alone is cut out, and a text without a whole one gives an empty result.
  const qsizetype a = texto.indexOf(QLatin1String("<evento "));
  const qsizetype b = texto.indexOf(QLatin1String("</evento>"), a);
  // 9 is the length of "</evento>", so the end tag is part of the result.
  return a < 0 || b < 0 ? QString() : texto.mid(a, b + 9 - a);
}

} // namespace

// The lot that is sent carries each event's detail as the event itself would write it: for every type with a
// detail, the fields of its row, its lists included, and nothing the type does not carry.
TEST(EnvioEvento, TheLotSentCarriesEachTypesOwnDetail)
{
  // The message as built, unsigned; the reference is the component's own lot written with the same settings.
  struct Envio final : EnvioSemAssinatura {
    using EnvioSemAssinatura::EnvioSemAssinatura;
    // Writes the test's own lot the way the service does: the same lot number, version, writer
    // options and time zone. With these equal, a difference between the two texts can come from
    // the events' details alone.
    QString Referencia(TEventoNFe& lote)
    {
      lote.idLote = idLote;
      lote.Versao = FPVersaoServico;
      // The same loader the service uses for its own writer, so accents, blanks and indentation
      // cannot make the texts differ.
      CarregarOpcoesXml(lote.Opcoes());
      lote.TimeZoneConf = FPConfiguracoes->WebServices().TimeZoneConf;
      lote.GerarXml();
      return lote.Document().Xml();
    }
  };
  // The event types with a row of their own in the sending. The list is fixed text, so a new type
  // has to be added here to be covered.
  const QStringList codigos = {"110110", "110111", "110112", "210200", "210210", "210220", "210240", "110140",
                               "111500", "111501", "111502", "111503", "110130", "110131", "110193", "110751",
                               "110150", "110192", "110750", "110001", "112110", "112120", "112130", "112140",
                               "211110", "211120", "211124", "211128", "211130", "211140", "211150", "212110",
                               "212120", "112150"};
  // For these the message has no more than the head of the detail; the manifestation without a
  // reason is one example, and that is why 210240 is not in this list.
  const QStringList semDetalhe = {"210200", "210210", "210220", "112110"};
  for (const QString& codigo : codigos) {
    SCOPED_TRACE(codigo.toStdString());
    bool ok = false;
    const TKitTipoEvento tipo = StrToTpEventoNFe(ok, codigo);
    ASSERT_TRUE(ok);
    // A new component for each code, with the three authorisers a type may go to; where a type
    // goes is not the point of this test.
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/detalhes"),
                        "[NFe_SP_H]\r\nRecepcaoEvento_4.00=https://nfe-sp/ev\r\n"
                        "[NFe_AN_H]\r\nRecepcaoEvento_4.00=https://nfe-an/ev\r\n"
                        "[NFe_SVRS_H]\r\nRecepcaoEvento_4.00=https://nfe-svrs/ev\r\n");
    // The event's time goes out in the zone of the component's setting.
    k->Configuracoes().WebServices().TimeZoneConf.ModoDeteccao = tzManual;
    // Set to -02:00 by hand, so the event's time does not depend on the machine's zone and the
    // offset can be checked as text below.
    k->Configuracoes().WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-02:00");
    TEventoNFe lote;
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = tipo;
    ev.chNFe = kChaveA;
    ev.CNPJ = QStringLiteral("11222333000181");
    ev.tpAmb = taHomologacao;
    ev.dhEvento = bv::FromQDateTime(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
    ev.nSeqEvento = 1;
    // The version of the event is given here, while the lot is written in the version found for
    // the service.
    ev.versaoEvento = QStringLiteral("1.00");
    // Everything the detail can hold is filled, including what the type at hand has no use for; a
    // field that leaks into the message shows in the comparison.
    PreencheDetalhe(ev.detEvento);
    // An authority of its own, not the key's state.
    ev.SetcOrgao(91);
    Envio envio(k.get(), lote);
    envio.idLote = 7;
    // Built before the detail is cut down further below, so the message is the one made from the
    // full detail.
    const QString enviado = ElementoEvento(envio.Mensagem());
    ASSERT_FALSE(enviado.isEmpty());
    // The authority 91 is not the state of the key. It is there to show that a given authority is
    // kept and not worked out again.
    EXPECT_TRUE(enviado.contains(QLatin1String("<cOrgao>91</cOrgao>"))) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains(QLatin1String("<detEvento"))) << enviado.toStdString();
    EXPECT_TRUE(enviado.contains(QLatin1String("<dhEvento>2025-03-11T09:00:00-02:00</dhEvento>")))
        << enviado.toStdString();
    if (semDetalhe.contains(codigo)) {
      // Only the head of the detail goes: what else the event holds stays out.
      TDetEvento cabeca;
      // The head is the authority of the author, the kind of author and the application's version.
      // These are copied to an empty detail, which then replaces the full one for the reference.
      cabeca.cOrgaoAutor = ev.detEvento.cOrgaoAutor;
      cabeca.tpAutor = ev.detEvento.tpAutor;
      cabeca.verAplic = ev.detEvento.verAplic;
      ev.detEvento = cabeca;
    }
    // For the types with a detail the reference is written from the full one. A field lost in the
    // copy to the sent lot, or a list left out, makes the two differ.
    EXPECT_EQ(enviado, ElementoEvento(envio.Referencia(lote)));
  }
}

// The event service and its SOAP action: fixed below layout 4.00; from 4.00 on the defaults fill only what
// the services table left empty.
TEST(EnvioEvento, TheServiceAndTheActionByTheDocumentVersion)
{
  struct Envio final : TNFeEnvEvento {
    using TNFeEnvEvento::TNFeEnvEvento;
    // Puts in what the table lookup would have left and runs the step alone.
    void Define(const QString& servico, const QString& acao)
    {
      FPServico = servico;
      FPSoapAction = acao;
      DefinirServicoEAction();
    }
  };
  const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
  // Empty texts stand for a table without the entries. At 4.00 an empty action is built from the
  // namespace in use, so "urn:servico" gives "urn:servico/nfeRecepcaoEvento"; at 3.10 the table's
  // names are replaced even when both are there.
  const struct {
    TpcnVersaoDF versao;
    const char *daTabela, *acaoDaTabela;
    QString servico, acao;
  } casos[] = {
      {ve400, "", "", wsdl + "NFeRecepcaoEvento4", wsdl + "NFeRecepcaoEvento4/nfeRecepcaoEvento"},
      {ve400, "urn:servico", "", "urn:servico", "urn:servico/nfeRecepcaoEvento"},
      {ve400, "urn:servico", "urn:acao", "urn:servico", "urn:acao"},
      {ve310, "urn:servico", "urn:acao", wsdl + "RecepcaoEvento", wsdl + "RecepcaoEvento"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.daTabela) + " " + c.acaoDaTabela + " " + std::to_string(int(c.versao)));
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/acao"), "[NFCe_SP_H]\r\n");
    // The version comes from the configuration here; no event is in the lot.
    k->Configuracoes().Geral().VersaoDF = c.versao;
    TEventoNFe lote;
    Envio envio(k.get(), lote);
    envio.Define(QString::fromLatin1(c.daTabela), QString::fromLatin1(c.acaoDaTabela));
    EXPECT_EQ(envio.Servico(), c.servico);
    EXPECT_EQ(envio.SoapAction(), c.acao);
  }
}

// The protocol query's service and action: from 4.00 on the defaults fill only what the services table left
// empty; below it the Bahian NF-e of 3.10 in normal issue has its own service name, every other case the "2".
TEST(ConsultaProtocolo, TheServiceAndTheActionByVersionStateModelAndIssueForm)
{
  // The step under test is protected, so a derived class sets its inputs and calls it.
  struct Consulta final : TNFeConsulta {
    using TNFeConsulta::TNFeConsulta;
    void Define(const QString& servico, const QString& acao)
    {
      FPServico = servico;
      FPSoapAction = acao;
      DefinirServicoEAction();
    }
  };
  const QString wsdl = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
  // From the Bahian row of 3.10 on, each row changes a single condition, the model, the emission
  // form, the state or the version, and each change leads back to NfeConsulta2. So all four
  // conditions are needed for the name without the "2".
  const struct {
    TpcnVersaoDF versao;
    const char* uf;
    TpcnModeloDF modelo;
    TKitTipoEmissao emissao;
    const char *daTabela, *acaoDaTabela;
    QString servico, acao;
  } casos[] = {
      {ve400, "SP", moNFCe, teNormal, "", "", wsdl + "NFeConsultaProtocolo4",
       wsdl + "NFeConsultaProtocolo4/nfeConsultaNF"},
      {ve400, "SP", moNFCe, teNormal, "urn:s", "", "urn:s", "urn:s/nfeConsultaNF"},
      {ve400, "BA", moNFe, teNormal, "urn:s", "urn:a", "urn:s", "urn:a"},
      {ve310, "BA", moNFe, teNormal, "urn:s", "urn:a", wsdl + "NfeConsulta", wsdl + "NfeConsulta"},
      {ve310, "BA", moNFCe, teNormal, "", "", wsdl + "NfeConsulta2", wsdl + "NfeConsulta2"},
      {ve310, "BA", moNFe, teSVCAN, "", "", wsdl + "NfeConsulta2", wsdl + "NfeConsulta2"},
      {ve310, "SP", moNFe, teNormal, "", "", wsdl + "NfeConsulta2", wsdl + "NfeConsulta2"},
      {ve200, "BA", moNFe, teNormal, "", "", wsdl + "NfeConsulta2", wsdl + "NfeConsulta2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.uf) + " " + std::to_string(int(c.versao)) + " " + std::to_string(int(c.modelo)) +
                 " " + std::to_string(int(c.emissao)) + " " + c.daTabela + " " + c.acaoDaTabela);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consulta"), "[NFCe_SP_H]\r\n");
    k->Configuracoes().Geral().VersaoDF = c.versao;
    k->Configuracoes().Geral().SetModeloDF(c.modelo);
    k->Configuracoes().Geral().FormaEmissao = c.emissao;
    // The state is the configured one; no key is given in this test.
    k->Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
    Consulta consulta(k.get(), k->NotasFiscais());
    consulta.Define(QString::fromLatin1(c.daTabela), QString::fromLatin1(c.acaoDaTabela));
    EXPECT_EQ(consulta.Servico(), c.servico);
    EXPECT_EQ(consulta.SoapAction(), c.acao);
  }
}

// The protocol query's address: the key's model and state, the environment of the first loaded document or
// else the configured one, and the contingency authoriser of the configured issue form.
TEST(ConsultaProtocolo, TheAddressByTheKeyTheLoadedDocumentAndTheIssueForm)
{
  struct Consulta final : TNFeConsulta {
    using TNFeConsulta::TNFeConsulta;
    // The address alone, without the post that a full call would make.
    void Define() { DefinirURL(); }
    QString UFSoap() { return GerarUFSoap(); }
  };
  // Adds the check digit to the first 43 digits. The digit is worked out by the library's own
  // function, so the keys are valid without being written by hand.
  const auto chave = [](const char* sem) {
    int dv = 0;
    EXPECT_TRUE(CalcularDigitoChaveAcesso(QString::fromLatin1(sem), dv));
    return QString::fromLatin1(sem) + QString::number(dv);
  };
  // An NFC-e of SP (35 and model 65) and, next to it, an NF-e of MG (31 and model 55), while the
  // component stays set to SP and NFC-e for both.
  const QString nfceSP = chave("3525031122233300018165001000000102120250412");
  const QString nfeMG = chave("3125031122233300018155001000000001100000001");
  // The rows vary the configured environment, the environment of a loaded document and the
  // emission form. The address tells which section was asked, since each has its own.
  const struct {
    const char* nome;
    QString chave;
    TKitTipoAmbiente configurado;
    std::optional<TKitTipoAmbiente> carregado;
    TKitTipoEmissao emissao;
    const char* url;
    TKitTipoAmbiente tpAmb;
    int cUF;
  } casos[] = {
      {"homologação configurada", nfceSP, taHomologacao, std::nullopt, teNormal, "https://nfce-sp-h/sit", taHomologacao, 35},
      {"produção configurada", nfceSP, taProducao, std::nullopt, teNormal, "https://nfce-sp-p/sit", taProducao, 35},
      {"o documento carregado decide", nfceSP, taProducao, taHomologacao, teNormal, "https://nfce-sp-h/sit",
       taHomologacao, 35},
      {"SVC-AN", nfceSP, taHomologacao, std::nullopt, teSVCAN, "https://nfce-svcan-h/sit", taHomologacao, 35},
      {"SVC-RS", nfceSP, taHomologacao, std::nullopt, teSVCRS, "https://nfce-svcrs-h/sit", taHomologacao, 35},
      {"NF-e de outro estado", nfeMG, taHomologacao, std::nullopt, teNormal, "https://nfe-mg-h/sit", taHomologacao, 31},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    // Sections for both environments of SP and for both contingency authorisers. The NF-e section
    // of SP is there as the wrong answer for the key of MG: it would be found if the configured
    // state were used.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consultaurl"),
                        "[NFCe_SP_H]\r\nNfeConsultaProtocolo_4.00=https://nfce-sp-h/sit\r\n"
                        "[NFCe_SP_P]\r\nNfeConsultaProtocolo_4.00=https://nfce-sp-p/sit\r\n"
                        "[NFCe_SVC-AN_H]\r\nNfeConsultaProtocolo_4.00=https://nfce-svcan-h/sit\r\n"
                        "[NFCe_SVC-RS_H]\r\nNfeConsultaProtocolo_4.00=https://nfce-svcrs-h/sit\r\n"
                        "[NFe_MG_H]\r\nNfeConsultaProtocolo_4.00=https://nfe-mg-h/sit\r\n"
                        "[NFe_SP_H]\r\nNfeConsultaProtocolo_4.00=https://nfe-sp-h/sit\r\n");
    k->Configuracoes().Geral().SetModeloDF(moNFCe);
    k->Configuracoes().Geral().FormaEmissao = c.emissao;
    k->Configuracoes().WebServices().Ambiente = c.configurado;
    // The document is added with its environment and nothing else. Production is configured in
    // that row, and the address of homologation is expected.
    if (c.carregado) k->NotasFiscais().Add().NFe().Ide.tpAmb = *c.carregado;
    Consulta consulta(k.get(), k->NotasFiscais());
    consulta.SetNFeChave(c.chave);
    consulta.Define();
    EXPECT_EQ(consulta.URL(), QString::fromLatin1(c.url));
    EXPECT_EQ(consulta.TpAmb, c.tpAmb);
    // The state is taken from the first two digits of the key, 31 for the last row, although SP is
    // configured.
    EXPECT_EQ(consulta.cUF, c.cUF);
    // The header of a layout that has one names the key's state, not the configured one.
    EXPECT_EQ(consulta.UFSoap(), QStringLiteral("<cUF>%1</cUF>").arg(c.cUF));
    // The version is the one the table lists the service under, found along with the address.
    EXPECT_EQ(consulta.VersaoServico(), QStringLiteral("4.00"));
  }
}

// Clearing the protocol query takes the configured environment and state; the key and the events setting stay.
TEST(ConsultaProtocolo, TheClearedQueryTakesTheConfiguredEnvironmentAndStateAndKeepsTheKey)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consulta-limpa"), kTabela);
  TNFeConsulta& c = k->WebServices().Consulta();
  // Given with the prefix and expected at the end without it, so the key is reduced to its digits
  // when it is set.
  c.SetNFeChave(QStringLiteral("NFe35250311222333000181650010000001011202504111"));
  c.ExtrairEventos = true;
  for (const auto& [ambiente, uf, codigo] : {std::tuple{taHomologacao, "RS", 43}, std::tuple{taProducao, "SP", 35}}) {
    k->Configuracoes().WebServices().Ambiente = ambiente;
    k->Configuracoes().WebServices().SetUF(QString::fromLatin1(uf));
    // A call clears the service before it runs. The key and the events setting are given before
    // the call, so losing them here would make the query ask for nothing.
    c.Clear();
    EXPECT_EQ(c.TpAmb, ambiente) << uf;
    EXPECT_EQ(c.cUF, codigo) << uf;
    EXPECT_EQ(c.Status(), stNFeConsulta);
  }
  EXPECT_EQ(c.NFeChave(), QStringLiteral("35250311222333000181650010000001011202504111"));
  EXPECT_TRUE(c.ExtrairEventos);
}

// The protocol query's log: eleven labelled lines in their order, the time as day, month, year and seconds.
TEST(ConsultaProtocolo, TheLogLines)
{
  struct Consulta final : TNFeConsulta {
    using TNFeConsulta::GerarMsgLog;
    using TNFeConsulta::TNFeConsulta;
  };
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consultalog"), "[NFCe_SP_H]\r\n");
  Consulta consulta(k.get(), k->NotasFiscais());
  // The key without its check digit, completed below so that the setter gets a valid one.
  QString chave = QStringLiteral("3525031122233300018165001000000102120250412");
  int dv = 0;
  ASSERT_TRUE(CalcularDigitoChaveAcesso(chave, dv));
  chave += QString::number(dv);
  consulta.SetNFeChave(QStringLiteral("NFe") + chave);
  consulta.versao = QStringLiteral("4.00");
  consulta.TpAmb = taHomologacao;
  consulta.verAplic = QStringLiteral("SP_NFCE_1");
  consulta.cStat = 101;
  consulta.XMotivo = QStringLiteral("Cancelamento de NF-e homologado");
  // 31 is not the state of the key, which begins with 35. The log must show MG, so its line
  // follows the answer's state and not the key.
  consulta.cUF = 31;
  // A TDateTime counts days, with the time of day as the fraction, so the date and the time can
  // simply be added.
  consulta.DhRecbto = TDateTime(double(bv::EncodeDate(2025, 4, 12)) + double(bv::EncodeTime(9, 5, 7)));
  consulta.Protocolo = QStringLiteral("135250000000042");
  // The digest comes from the protocol object; the other lines are read from the service's own
  // fields.
  consulta.protNFe().digVal = QStringLiteral("abc=");
  // The key appears twice, as the identifier and as the access key; one arg call fills both
  // markers.
  EXPECT_EQ(consulta.GerarMsgLog(),
            QStringLiteral("Versão Layout: 4.00 \r\nIdentificador: %1 \r\n"
                           "Ambiente: 2 \r\nVersão Aplicativo: SP_NFCE_1 \r\nStatus Código: 101 \r\n"
                           "Status Descrição: Cancelamento de NF-e homologado \r\nUF: MG \r\n"
                           "Chave Acesso: %1 \r\n"
                           "Recebimento: 12/04/2025 09:05:07 \r\nProtocolo: 135250000000042 \r\n"
                           "Digest Value: abc= \r\n")
                .arg(chave));
}

// A cancellation record is read only with a cancelled status (101, 151, 155), a protocol only with a status
// that has one; with the record, the query's protocol and time are the cancellation's, not the authorisation's.
TEST(ConsultaProtocolo, TheCancellationRecordGivesTheProtocolOnlyWithACancelledStatus)
{
  struct Consulta final : TNFeConsulta {
    using TNFeConsulta::TNFeConsulta;
    // Puts a SOAP text in as if it had been received and runs the reading alone, with no address
    // and no post.
    bool Responde(const QString& resposta)
    {
      FPRetornoWS = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                   "<nfeResultMsg>") +
                    resposta + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
      return TratarResposta();
    }
  };
  // The same answer under any status and with or without a prefix. It holds a protocol and a
  // cancellation record in each case, so what is read and what is not depends on the status alone.
  const auto resposta = [](int cStat, const char* prefixo) {
    const QString p = QString::fromLatin1(prefixo);
    // Writes one element with the prefix in both of its tags.
    const auto e = [&](const char* nome, const QString& valor) {
      return QStringLiteral("<%1%2>%3</%1%2>").arg(p, QLatin1String(nome), valor);
    };
    // For the prefix "ns:" the colon is cut off and put in front, which makes the declaration
    // xmlns:ns. With an empty prefix the plain xmlns remains and the elements are in the default
    // namespace.
    return QStringLiteral("<%1retConsSitNFe versao=\"4.00\" xmlns%2=\"http://www.portalfiscal.inf.br/nfe\">")
               .arg(p, p.isEmpty() ? QString() : QStringLiteral(":") + p.chopped(1)) +
           e("tpAmb", "2") + e("verAplic", "SP_1") + e("cStat", QString::number(cStat)) + e("xMotivo", "Situação") +
           e("cUF", "35") + e("dhRecbto", "2025-04-12T10:00:00-03:00") + e("chNFe", "chave") +
           QStringLiteral("<%1protNFe versao=\"4.00\"><%1infProt>").arg(p) + e("tpAmb", "2") +
           e("verAplic", "SP_P") + e("chNFe", "chave") + e("dhRecbto", "2025-04-11T09:00:00-03:00") +
           e("nProt", "135000000000001") + e("digVal", "dig=") + e("cStat", "100") +
           e("xMotivo", "Autorizado o uso da NF-e") + e("cMsg", "4") + e("xMsg", "Aviso") +
           QStringLiteral("</%1infProt></%1protNFe><%1retCancNFe versao=\"4.00\"><%1infCanc>").arg(p) +
           e("tpAmb", "2") + e("verAplic", "SP_C") + e("cStat", "101") + e("xMotivo", "Cancelamento homologado") +
           e("cUF", "35") + e("chNFe", "chave") + e("dhRecbto", "2025-04-12T08:30:00-03:00") +
           e("nProt", "135000000000099") + QStringLiteral("</%1infCanc></%1retCancNFe></%1retConsSitNFe>").arg(p);
  };
  // 101 and 155 are cancelled statuses and take the cancellation's number and its time of 08:30.
  // 100 takes the protocol's number and 09:00. 217 has neither and ends with nothing, although
  // both stand in its text.
  const struct {
    int cStat;
    const char* prefixo;
    bool resultado;
    int cancelamento; // the record's cStat as read, 0 when not read
    const char *protocolo, *hora;
  } casos[] = {
      {101, "", true, 101, "135000000000099", "12/04/2025 08:30"},
      {155, "ns:", true, 101, "135000000000099", "12/04/2025 08:30"},
      {100, "", true, 0, "135000000000001", "11/04/2025 09:00"},
      {217, "", false, 0, "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.cStat) + c.prefixo);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consultacanc"), "[NFCe_SP_H]\r\n");
    Consulta consulta(k.get(), k->NotasFiscais());
    consulta.Clear();
    // The false of the 217 row goes with the fields left empty below; the other statuses count as
    // a found document.
    EXPECT_EQ(consulta.Responde(resposta(c.cStat, c.prefixo)), c.resultado);
    EXPECT_EQ(consulta.cStat, c.cStat);
    // The record says 101 inside even when the query's status is 155: the two are read from
    // different places.
    EXPECT_EQ(consulta.retCancNFe().cStat, c.cancelamento);
    if (c.cancelamento) {
      EXPECT_EQ(consulta.retCancNFe().nProt, QStringLiteral("135000000000099"));
      EXPECT_EQ(consulta.retCancNFe().verAplic, QStringLiteral("SP_C"));
      EXPECT_EQ(consulta.retCancNFe().xMotivo, QStringLiteral("Cancelamento homologado"));
      EXPECT_EQ(consulta.retCancNFe().cUF, 35);
      EXPECT_EQ(consulta.retCancNFe().chNFE, QStringLiteral("chave"));
      EXPECT_EQ(consulta.retCancNFe().tpAmb, taHomologacao);
      EXPECT_EQ(bv::ToQDateTime(consulta.retCancNFe().dhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
                QStringLiteral("12/04/2025 08:30"));
    }
    // Every field of the protocol reaches the service's own, when the status has one.
    if (c.cStat != 217) {
      // The protocol is read for the cancelled statuses too, so the authorisation's data stay
      // available beside the cancellation's.
      const auto& p = consulta.protNFe();
      EXPECT_EQ(QStringList({TipoAmbienteToStr(p.tpAmb), p.verAplic, p.chDFe,
                             bv::ToQDateTime(p.dhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm")), p.nProt, p.digVal,
                             QString::number(p.cStat), p.xMotivo, QString::number(p.cMsg), p.xMsg})
                    .join(u'|'),
                QStringLiteral("2|SP_P|chave|11/04/2025 09:00|135000000000001|dig=|100|Autorizado o uso da NF-e|4|Aviso"));
    }
    EXPECT_EQ(consulta.Protocolo, QString::fromLatin1(c.protocolo));
    // A time of 0 means that none was read and is turned into an empty text, since formatting it
    // would give an old date.
    EXPECT_EQ(consulta.DhRecbto == TDateTime(0) ? QString()
                                                : bv::ToQDateTime(consulta.DhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
              QString::fromLatin1(c.hora));
    // The protocol of a status that has none is not read.
    EXPECT_EQ(consulta.protNFe().nProt, c.cStat == 217 ? QString() : QStringLiteral("135000000000001"));
    // With a cancellation or with no protocol the message is the query's own reason; with a plain
    // authorisation it is the protocol's.
    EXPECT_EQ(consulta.Msg(), c.cancelamento || c.cStat == 217 ? QStringLiteral("Situação")
                                                               : QStringLiteral("Autorizado o uso da NF-e"));
  }
}

// A protocol the answer writes with apostrophes joins the loaded document with double quotes.
TEST(ConsultaProtocolo, AProtocolWrittenWithApostrophesJoinsTheDocumentWithQuotes)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consultaaspas"),
                      "[NFe_SP_H]\r\nNfeConsultaProtocolo_4.00=https://sefaz.teste/sit4\r\n");
  k->Configuracoes().Arquivos().Salvar = false;
  // 43 digits; the check digit is added, because the key is used for a real call and must be
  // valid.
  const QString semDigito = QStringLiteral("3525031122233300018155001000000001100000001");
  int dv = 0;
  ASSERT_TRUE(CalcularDigitoChaveAcesso(semDigito, dv));
  const QString chave = semDigito + QString::number(dv);
  // The document has the same key as the query, so the protocol of the answer can be joined to it.
  NotaFiscal& n = NotaAssinada(*k, chave, 1);
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    http = 200;
    // The attributes are written with apostrophes, as XML allows. The document's own text uses
    // double quotes, and the joined text is to have one style.
    resposta = QStringLiteral(
                   "<Envelope><Body><nfeResultMsg><retConsSitNFe versao='4.00'><tpAmb>2</tpAmb><cStat>100</cStat>"
                   "<xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF><chNFe>%1</chNFe>"
                   "<protNFe versao='4.00'><infProt Id='ID135250000000001'><tpAmb>2</tpAmb><chNFe>%1</chNFe>"
                   "<nProt>135250000000001</nProt><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                   "</infProt></protNFe></retConsSitNFe></nfeResultMsg></Body></Envelope>")
                   .arg(chave);
  };
  auto& c = k->WebServices().Consulta();
  c.SetNFeChave(chave);
  EXPECT_TRUE(c.Executar());
  EXPECT_TRUE(n.XMLOriginal().contains(QLatin1String(
      "<protNFe versao=\"4.00\"><infProt Id=\"ID135250000000001\"><tpAmb>2</tpAmb>")))
      << n.XMLOriginal().toStdString();
  // No apostrophe may remain anywhere in the processed text, the root and the protocol's
  // attributes included.
  EXPECT_FALSE(n.XMLOriginal().contains(u'\'')) << n.XMLOriginal().toStdString();
}

// The answer reader takes the protocol only with a status that carries one, and the cancellation record only
// with a cancelled status, whatever the answer holds.
TEST(ConsultaProtocolo, TheAnswerReaderTakesProtocolAndCancellationByStatus)
{
  // Three groups: a protocol without a cancellation, both, and neither. The cancellation is a
  // subset of the protocol's statuses, so no row has it alone.
  const struct {
    int cStat;
    bool protocolo, cancelamento;
  } casos[] = {
      {100, true, false}, {101, true, true},   {104, true, false},  {150, true, false},  {151, true, true},
      {155, true, true},  {110, false, false}, {135, false, false}, {217, false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cStat);
    TRetConsSitNFe r(QStringLiteral("4.00"));
    // The same text for each status, holding both a protocol and a cancellation record, so that
    // the status is the one thing that can make a difference.
    r.XmlRetorno =
        QStringLiteral(
            "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
            "<tpAmb>2</tpAmb><cStat>%1</cStat><xMotivo>Situação</xMotivo><cUF>35</cUF>"
            "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><nProt>135000000000001</nProt>"
            "<cStat>100</cStat></infProt></protNFe><retCancNFe versao=\"4.00\"><infCanc><tpAmb>2</tpAmb>"
            "<cStat>101</cStat><nProt>135000000000099</nProt></infCanc></retCancNFe></retConsSitNFe>")
            .arg(c.cStat);
    ASSERT_TRUE(r.LerXml());
    EXPECT_EQ(r.cStat, c.cStat);
    // The raw text of the protocol is left empty as well when the status carries none, not just
    // its fields.
    EXPECT_EQ(r.XMLprotNFe.startsWith(QLatin1String("<protNFe")), c.protocolo) << r.XMLprotNFe.toStdString();
    EXPECT_EQ(r.protNFe.nProt, c.protocolo ? QStringLiteral("135000000000001") : QString());
    EXPECT_EQ(r.retCancNFe.cStat, c.cancelamento ? 101 : 0);
    EXPECT_EQ(r.retCancNFe.nProt, c.cancelamento ? QStringLiteral("135000000000099") : QString());
  }
}

// The protocol query's answer is taken from under any of its three elements.
TEST(ConsultaProtocolo, TheAnswerUnderEachOfItsElements)
{
  struct Consulta final : TNFeConsulta {
    using TNFeConsulta::TNFeConsulta;
    // The name of the element is a parameter here, put into the start and the end tag.
    bool Responde(const QString& elemento, const QString& resposta)
    {
      FPRetornoWS = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                   "<%1>%2</%1></soap:Body></soap:Envelope>")
                        .arg(elemento, resposta);
      return TratarResposta();
    }
  };
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consultaelementos"), "[NFCe_SP_H]\r\n");
  Consulta consulta(k.get(), k->NotasFiscais());
  for (const char* elemento : {"NfeConsultaNF2Result", "NfeConsultaNFResult", "nfeResultMsg"}) {
    SCOPED_TRACE(elemento);
    // Without the clearing the values of the pass before would still be there, and an element that
    // is not recognised could pass unnoticed.
    consulta.Clear();
    EXPECT_TRUE(consulta.Responde(
        QLatin1String(elemento),
        QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                       "<cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF>"
                       "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><nProt>135000000000001</nProt>"
                       "<cStat>100</cStat></infProt></protNFe></retConsSitNFe>")));
    EXPECT_EQ(consulta.cStat, 100);
    EXPECT_EQ(consulta.Protocolo, QStringLiteral("135000000000001"));
  }
}

// A cancellation by substitution registered for the document gives the query its protocol, time and message,
// as a cancellation does; the last cancelling event wins and a correction letter after it counts for nothing.
TEST(ConsultaProtocolo, AnEventCancellingBySubstitutionGivesTheProtocol)
{
  struct Consulta final : TNFeConsulta {
    using TNFeConsulta::TNFeConsulta;
    // The reading alone, as in the test of the cancellation record; the answers of this test carry
    // events in its place.
    bool Responde(const QString& resposta)
    {
      FPRetornoWS = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                                   "<nfeResultMsg>") +
                    resposta + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
      return TratarResposta();
    }
  };
  // One processed event: the event as sent and, behind it, the authority's answer. The kind, the
  // number, the time and the reason vary; the last three are what the query may take over.
  const auto evento = [](const char* tipo, const char* nProt, const char* registro, const char* motivo) {
    return QStringLiteral("<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID%1chave01\">"
                          "<cOrgao>35</cOrgao><tpAmb>2</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>chave</chNFe>"
                          "<dhEvento>2025-04-12T09:00:00-03:00</dhEvento><tpEvento>%1</tpEvento>"
                          "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
                          "<descEvento>Evento</descEvento></detEvento></infEvento></evento>"
                          "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EV</verAplic>"
                          "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>%4</xMotivo><chNFe>chave</chNFe>"
                          "<tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>%3</dhRegEvento>"
                          "<nProt>%2</nProt></infEvento></retEvento></procEventoNFe>")
        .arg(QLatin1String(tipo), QLatin1String(nProt), QLatin1String(registro), QString::fromUtf8(motivo));
  };
  // The open beginning of an answer with status 101; the events and the end tag are added by the
  // test. There is no protocol and no cancellation record in it, so the number can come from an
  // event alone.
  const QString cabeca = QStringLiteral(
      "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
      "<verAplic>SP_1</verAplic><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
      "<dhRecbto>2025-04-12T11:00:00-03:00</dhRecbto><chNFe>chave</chNFe>");
  const QString substituicao =
      evento("110112", "135000000000777", "2025-04-12T10:15:00-03:00", "Substituição registrada");
  // Registered earlier than the substitution and with another number, so that taking the first
  // cancelling event would give 555 and not 777.
  const QString cancelamento = evento("110111", "135000000000555", "2025-04-12T10:00:00-03:00", "Cancelamento registrado");
  // The letter is the last event of its row and has the latest time. It is no cancellation, so its
  // number 888 must not be taken.
  const QString carta = evento("110110", "135000000000888", "2025-04-12T10:30:00-03:00", "Carta registrada");
  const struct {
    const char* nome;
    QString eventos;
  } casos[] = {{"substitution alone", substituicao},
               {"a cancellation, then the substitution, then a letter", cancelamento + substituicao + carta}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/consultasubst"), "[NFCe_SP_H]\r\n");
    Consulta consulta(k.get(), k->NotasFiscais());
    consulta.Clear();
    EXPECT_TRUE(consulta.Responde(cabeca + c.eventos + QStringLiteral("</retConsSitNFe>")));
    EXPECT_EQ(consulta.cStat, 101);
    // The same result in both rows: neither an earlier cancellation nor a later letter changes it.
    EXPECT_EQ(consulta.Protocolo, QStringLiteral("135000000000777"));
    EXPECT_EQ(bv::ToQDateTime(consulta.DhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm")),
              QStringLiteral("12/04/2025 10:15"));
    EXPECT_EQ(consulta.Msg(), QStringLiteral("Substituição registrada"));
  }
}

// With no document loaded, the events of an answer are saved each in the folder of its own type, issuer (its
// CNPJ, else its CPF) and date, named by its Id without the "ID", or by the local time stamp when it has no Id.
TEST(ConsultaProtocolo, EachSavedEventGoesToTheFolderOfItsTypeIssuerAndDate)
{
  struct Consulta final : TNFeConsulta {
    using TNFeConsulta::TNFeConsulta;
    // No document is loaded in this test, and the events are saved by this reading itself.
    bool Responde(const QString& resposta)
    {
      FPRetornoWS =
          QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                         "<nfeResultMsg>") +
          resposta + QStringLiteral("</nfeResultMsg></soap:Body></soap:Envelope>");
      return TratarResposta();
    }
  };
  const QString chave = QStringLiteral("35250311222333000181650010000001011202504111");
  // The issuer is handed in as a whole element, CNPJ or CPF, so the two kinds can be tried. The Id
  // is "ID" followed by the type, the key and the sequence 01, and the file's name is taken from
  // it.
  const auto evento = [&](const char* tipo, const char* emitente, const char* dia) {
    return QStringLiteral(
               "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID%1%2\">"
               "<cOrgao>35</cOrgao><tpAmb>2</tpAmb>%3<chNFe>%5</chNFe>"
               "<dhEvento>%4T09:00:00-03:00</dhEvento><tpEvento>%1</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
               "<descEvento>Evento</descEvento></detEvento></infEvento></evento>"
               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EV</verAplic>"
               "<cOrgao>35</cOrgao><cStat>135</cStat><xMotivo>Registrado</xMotivo><chNFe>%5</chNFe>"
               "<tpEvento>%1</tpEvento><nSeqEvento>1</nSeqEvento>"
               "<dhRegEvento>%4T10:00:00-03:00</dhRegEvento><nProt>135000000000555</nProt></infEvento>"
               "</retEvento></procEventoNFe>")
        .arg(QLatin1String(tipo), chave + QStringLiteral("01"), QLatin1String(emitente), QLatin1String(dia),
             chave);
  };
  const QString pasta = bvtest::TempDir() + QStringLiteral("/consultaeventos");
  QDir(pasta).removeRecursively();
  Transmissao t;
  auto k = Componente(t, pasta, "[NFCe_SP_H]\r\n");
  auto& arq = k->Configuracoes().Arquivos();
  // A folder for events of its own, apart from the general saving folder.
  arq.PathEvento = pasta + QStringLiteral("/eventos");
  arq.SalvarEvento = true;
  // Each of these adds one part to the folder: the issuer's number, the month and the type's
  // literal. Together they give every event of this test a folder of its own.
  arq.SepararPorCNPJ = true;
  arq.SetSepararPorMes(true);
  arq.AdicionarLiteral = true;
  Consulta consulta(k.get(), k->NotasFiscais());
  consulta.Clear();
  // Set after the clearing, and needed: it is what has the events taken out of the answer at all.
  consulta.ExtrairEventos = true;
  // Counts the XML files below the event folder; the iterator is moved on in the loop's head, so
  // the body has nothing to do but count.
  const auto eventosSalvos = [&] {
    int n = 0;
    for (QDirIterator it(arq.PathEvento, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
         it.hasNext(); it.next())
      ++n;
    return n;
  };
  // A denied document's answer saves none of the events it carries.
  EXPECT_FALSE(consulta.Responde(
      QStringLiteral("<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
                     "<cStat>110</cStat><xMotivo>Uso Denegado</xMotivo><cUF>35</cUF><chNFe>") +
      chave + QStringLiteral("</chNFe>") + evento("110110", "<CNPJ>11222333000181</CNPJ>", "2025-04-12") +
      QStringLiteral("</retConsSitNFe>")));
  // The event of the denied answer is complete and would be saved under another status, so it is
  // the 110 that holds it back.
  EXPECT_EQ(eventosSalvos(), 0);
  // An event with no Id at all is named by the local time stamp.
  QString semId = evento("110110", "<CNPJ>11222333000181</CNPJ>", "2025-06-20");
  // The Id is cut out of a normal event, which leaves the rest as it was; the next line makes sure
  // that the cut worked, or the time stamp would not be tested.
  semId.remove(QRegularExpression(QStringLiteral(" Id=\"[^\"]*\"")));
  ASSERT_FALSE(semId.contains(QLatin1String("Id=")));
  // Three events in one answer: a cancellation of a CNPJ in April, a letter of a CPF in May and a
  // letter without an Id in June.
  ASSERT_TRUE(consulta.Responde(
      QStringLiteral(
          "<retConsSitNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb>"
          "<verAplic>SP_1</verAplic><cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo>"
          "<cUF>35</cUF><chNFe>") +
      chave + QStringLiteral("</chNFe>") + evento("110111", "<CNPJ>11222333000181</CNPJ>", "2025-04-12") +
      evento("110110", "<CPF>12345678909</CPF>", "2025-05-03") + semId + QStringLiteral("</retConsSitNFe>")));
  QStringList salvos;
  for (QDirIterator it(arq.PathEvento, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
       it.hasNext();)
    salvos << it.next();
  salvos.sort();
  // The expected folders come from the same rules the saving uses, with the type, the issuer and
  // the date of each event handed in. The checks on the month and the issuer below keep this from
  // being a mere comparison of the function with itself.
  const QString cancelamento =
      arq.GetPathEvento(teCancelamento, QStringLiteral("11222333000181"), {}, bv::EncodeDate(2025, 4, 12));
  const QString carta =
      arq.GetPathEvento(teCCe, QStringLiteral("12345678909"), {}, bv::EncodeDate(2025, 5, 3));
  // The folders tell the issuer and the month apart.
  EXPECT_TRUE(cancelamento.contains(QLatin1String("/11222333000181/202504"))) << cancelamento.toStdString();
  EXPECT_TRUE(carta.contains(QLatin1String("/12345678909/202505"))) << carta.toStdString();
  EXPECT_NE(QFileInfo(cancelamento).fileName(), QFileInfo(carta).fileName()) << "the type's literal";
  // The names are the Ids without their "ID": type, key and 01.
  QStringList esperados{cancelamento + QStringLiteral("/110111") + chave +
                            QStringLiteral("01-procEventoNFe.xml"),
                        carta + QStringLiteral("/110110") + chave + QStringLiteral("01-procEventoNFe.xml")};
  const QString semNome =
      arq.GetPathEvento(teCCe, QStringLiteral("11222333000181"), {}, bv::EncodeDate(2025, 6, 20));
  // 14 digits and the common suffix; the time itself is not compared, since it is that of the run.
  const QRegularExpression carimbo(QStringLiteral("^\\d{14}-procEventoNFe\\.xml$"));
  // Found by its folder, because its name is not known beforehand.
  const auto doSemId = std::find_if(salvos.cbegin(), salvos.cend(),
                                    [&](const QString& f) { return QFileInfo(f).path() == semNome; });
  ASSERT_NE(doSemId, salvos.cend()) << semNome.toStdString();
  EXPECT_TRUE(carimbo.match(QFileInfo(*doSemId).fileName()).hasMatch()) << doSemId->toStdString();
  // Taken out of the list so that the remaining two can be compared with the names that are known.
  salvos.removeAll(*doSemId);
  esperados.sort();
  EXPECT_EQ(salvos, esperados);
}

// A lot answered in another order: each event takes the answer item of its own key, exactly as sent, and its
// own processed event; an item whose key differs by case or prefix is no match.
TEST(EnvioEvento, EachEventTakesTheAnswerOfItsOwnKey)
{
  struct Envio final : TNFeEnvEvento {
    using TNFeEnvEvento::TNFeEnvEvento;
    // The text sent is needed besides the answer: the processed event is put together from the
    // event as it went out and the answer's item. Both are set after the clearing, which starts
    // the reading from empty values.
    bool Responde(const QString& enviado, const QString& resposta)
    {
      Clear();
      FPDadosMsg = enviado;
      FPRetornoWS = resposta;
      return TratarResposta();
    }
  };
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/ordem"),
                      "[NFCe_SP_H]\r\nRecepcaoEvento_1.00=https://nfce-sp/ev\r\n");
  k->Configuracoes().Geral().SetModeloDF(moNFCe);
  // With saving off, the processed events stay in memory and no folder matters.
  k->Configuracoes().Arquivos().SalvarEvento = false;
  // Three keys that differ in number, code and check digit, in the order in which the lot has
  // them.
  const QString chaveA = QStringLiteral("35250311222333000181650010000001021202504126");
  const QString chaveB = QStringLiteral("35250311222333000181650010000001031202504131");
  const QString chaveC = QStringLiteral("35250311222333000181650010000001041202504137");
  // A key with the letters of an alphanumeric CNPJ, answered in lower case.
  const QString chaveD = QStringLiteral("35250312ABC34501DE35650010000001051202504142");
  TEventoNFe lote;
  for (const QString& chave : {chaveA, chaveB, chaveC, chaveD}) {
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = teCancelamento;
    ev.chNFe = chave;
    ev.tpAmb = taHomologacao;
  }
  // The signature value is the key itself, so the processed event shows from which sent event it
  // was cut.
  const auto evento = [](const QString& chave) {
    return QStringLiteral("<evento versao=\"1.00\"><infEvento Id=\"ID110111") + chave +
           QStringLiteral("01\"><chNFe>%1</chNFe></infEvento><Signature><SignatureValue>%1</SignatureValue>"
                          "</Signature></evento>")
               .arg(chave);
  };
  // One item of the answer. The reason is made from the status, and the protocol number is a
  // single digit that tells the items apart.
  const auto item = [](const QString& chave, int cStat, const char* nProt) {
    return QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>%2</cStat>"
                          "<xMotivo>m%2</xMotivo><chNFe>%1</chNFe><tpEvento>110111</tpEvento>"
                          "<nProt>%3</nProt></infEvento></retEvento>")
        .arg(chave)
        .arg(cStat)
        .arg(QLatin1String(nProt));
  };
  // The events stand in the order A, B, C, D, the same as in the lot.
  const QString enviado = QStringLiteral("<envEvento><idLote>9</idLote>") + evento(chaveA) + evento(chaveB) +
                          evento(chaveC) + evento(chaveD) + QStringLiteral("</envEvento>");
  // The answer runs C, B, A, B again and D, so no event finds its item by position. C's key
  // carries a prefix and D's is in lower case, and both are to be passed over.
  const QString resposta = QStringLiteral("<Envelope><Body><nfeResultMsg><retEnvEvento versao=\"1.00\">"
                                          "<tpAmb>2</tpAmb><cStat>128</cStat><xMotivo>Lote processado</xMotivo>") +
                           item(QStringLiteral("NFe") + chaveC, 135, "3") + item(chaveB, 135, "2") +
                           item(chaveA, 573, "") + item(chaveB, 573, "8") + // a later item of a key is not read
                           item(chaveD.toLower(), 135, "4") +
                           QStringLiteral("</retEnvEvento></nfeResultMsg></Body></Envelope>");
  Envio envio(k.get(), lote);
  // The lot was processed (128), and that makes the reading good, whatever became of the single
  // events.
  ASSERT_TRUE(envio.Responde(enviado, resposta));
  const TRetInfEvento& a = lote.Evento.Items(0)->RetInfEvento;
  const TRetInfEvento& b = lote.Evento.Items(1)->RetInfEvento;
  const TRetInfEvento& c = lote.Evento.Items(2)->RetInfEvento;
  // A finds its item in third place. 573 registers nothing, so there is no processed event for it.
  EXPECT_EQ(a.cStat, 573);
  EXPECT_TRUE(a.XML.isEmpty());
  EXPECT_EQ(b.cStat, 135);
  // The first item with B's key has the number 2 and the later one the number 8; the first is
  // kept.
  EXPECT_EQ(b.nProt, QStringLiteral("2"));
  const QString procB = QString::fromUtf8(b.XML);
  EXPECT_TRUE(procB.contains(QStringLiteral("<infEvento Id=\"ID110111") + chaveB)) << procB.toStdString();
  // The key has to stand in the answer's part as well, where tpEvento follows it; in the sent
  // event of this test nothing follows the key.
  EXPECT_TRUE(procB.contains(QStringLiteral("<chNFe>") + chaveB + QStringLiteral("</chNFe><tpEvento>")))
      << procB.toStdString();
  // A stands ahead of B in the sent text, so cutting out the wrong event would bring its key in
  // here.
  EXPECT_FALSE(procB.contains(chaveA)) << procB.toStdString();
  EXPECT_EQ(c.cStat, 0) << "a key with its prefix is another key";
  EXPECT_TRUE(c.XML.isEmpty());
  const TRetInfEvento& d = lote.Evento.Items(3)->RetInfEvento;
  EXPECT_EQ(d.cStat, 0) << "a key in another case is another key";
  EXPECT_TRUE(d.XML.isEmpty());
}

// The statuses that register an event give it its processed event, whole and in order; any other status is
// copied with its text and gives none.
TEST(EnvioEvento, TheRegisteringStatusesGiveTheProcessedEvent)
{
  struct Envio final : TNFeEnvEvento {
    using TNFeEnvEvento::TNFeEnvEvento;
    bool Responde(const QString& enviado, const QString& resposta)
    {
      Clear();
      FPDadosMsg = enviado;
      FPRetornoWS = resposta;
      return TratarResposta();
    }
  };
  const QString chave = QStringLiteral("35250311222333000181650010000001021202504126");
  // The piece between the event's tags is kept apart, because the processed event must repeat it
  // unchanged.
  const QString infEvento = QStringLiteral("<infEvento Id=\"ID110111") + chave + QStringLiteral("01\"><chNFe>") + chave +
                            QStringLiteral("</chNFe></infEvento>");
  const QString enviado = QStringLiteral("<envEvento><idLote>9</idLote><evento versao=\"1.00\">") + infEvento +
                          QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignatureValue>SV"
                                         "</SignatureValue></Signature></evento></envEvento>");
  // 135, 136 and 155 register the event, 573 does not. The rest of the answer is the same for the
  // four.
  for (const int cStat : {135, 136, 155, 573}) {
    SCOPED_TRACE(cStat);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/registro"),
                        "[NFCe_SP_H]\r\nRecepcaoEvento_1.00=https://nfce-sp/ev\r\n");
    k->Configuracoes().Geral().SetModeloDF(moNFCe);
    k->Configuracoes().Arquivos().SalvarEvento = false;
    TEventoNFe lote;
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = teCancelamento;
    ev.chNFe = chave;
    // The status is in the element and again in the reason, so the text copied to the event can be
    // tied to its item.
    const QString infRet = QStringLiteral("<infEvento><tpAmb>2</tpAmb><cStat>%1</cStat><xMotivo>motivo %1</xMotivo>"
                                          "<chNFe>%2</chNFe><tpEvento>110111</tpEvento>"
                                          "<dhRegEvento>2025-04-12T10:00:00-03:00</dhRegEvento><nProt>135000000000555"
                                          "</nProt></infEvento>")
                               .arg(cStat)
                               .arg(chave);
    // The lot answer in another environment than the configured one and its item.
    const QString resposta = QStringLiteral("<Envelope><Body><nfeResultMsg><retEnvEvento versao=\"1.00\"><tpAmb>1</tpAmb>"
                                            "<cStat>128</cStat><xMotivo>Lote processado</xMotivo>"
                                            "<retEvento versao=\"1.00\">") +
                             infRet + QStringLiteral("</retEvento></retEnvEvento></nfeResultMsg></Body></Envelope>");
    // A new service for each status, on a new lot with the one event.
    Envio envio(k.get(), lote);
    ASSERT_TRUE(envio.Responde(enviado, resposta));
    EXPECT_EQ(envio.TpAmb, taProducao) << "the lot answer's environment";
    const TRetInfEvento& r = lote.Evento.Items(0)->RetInfEvento;
    // The status, the reason, the environment and the number are copied for 573 as well; the one
    // thing it does not give is the processed event.
    EXPECT_EQ(r.cStat, cStat);
    EXPECT_EQ(r.xMotivo, QStringLiteral("motivo %1").arg(cStat));
    EXPECT_EQ(r.tpAmb, taHomologacao);
    EXPECT_EQ(r.nProt, QStringLiteral("135000000000555"));
    EXPECT_EQ(bv::ToQDateTime(r.dhRegEvento), QDateTime(QDate(2025, 4, 12), QTime(10, 0)));
    // The expected text: the declaration, procEventoNFe with its version and namespace, then the
    // event as sent with its signature and behind it the item as answered. Nothing may come
    // between the two.
    const QString proc =
        cStat == 573 ? QString()
                     : QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                                      "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\">") +
                           infEvento +
                           QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignatureValue>SV"
                                          "</SignatureValue></Signature></evento><retEvento versao=\"1.00\">") +
                           infRet + QStringLiteral("</retEvento></procEventoNFe>");
    // Compared as a whole, since a signature is valid only for the exact text that was signed.
    EXPECT_EQ(QString::fromUtf8(r.XML), proc);
    // The answer item keeps the text it was read from unless the event was registered.
    EXPECT_EQ(QString::fromUtf8(envio.EventoRetorno().retEvento.Items(0)->RetInfEvento.XML),
              proc.isEmpty() ? infRet : proc);

    // A lot the authoriser did not process touches no event, though its item names the key.
    if (cStat != 135) continue;
    // A second lot with the same key, so an item matching it exists in the answer; the refusal of
    // the lot has to come before the items are looked at.
    TEventoNFe outro;
    TInfEvento& o = outro.Evento.New()->InfEvento;
    o.tpEvento = teCancelamento;
    o.chNFe = chave;
    Envio recusa(k.get(), outro);
    // The 128 and its reason are replaced by 215; the item with its 135 stays in the text.
    EXPECT_FALSE(recusa.Responde(enviado, QString(resposta).replace(
                                              QStringLiteral("<cStat>128</cStat><xMotivo>Lote processado</xMotivo>"),
                                              QStringLiteral("<cStat>215</cStat><xMotivo>Rejeição</xMotivo>"))));
    EXPECT_EQ(recusa.cStat, 215);
    EXPECT_EQ(recusa.Msg(), QStringLiteral("Rejeição"));
    // The event is as untouched as before the answer.
    EXPECT_EQ(outro.Evento.Items(0)->RetInfEvento.cStat, 0);
    EXPECT_TRUE(outro.Evento.Items(0)->RetInfEvento.XML.isEmpty());
    // An answer that does not read leaves nothing of the one before: no status, no text, no event touched.
    EXPECT_FALSE(recusa.Responde(
        enviado, QStringLiteral("<Envelope><Body><nfeResultMsg>resposta que não é XML</nfeResultMsg></Body></Envelope>")));
    // The same service read a 215 just before this. A 0 shows that the old status was cleared and
    // not kept when the new text could not be read.
    EXPECT_EQ(recusa.cStat, 0);
    EXPECT_EQ(recusa.xMotivo, QString());
    EXPECT_EQ(recusa.Msg(), QString());
    EXPECT_EQ(outro.Evento.Items(0)->RetInfEvento.cStat, 0);

    // The older answer elements carry the same answer.
    for (const char* elemento : {"nfeRecepcaoEventoResult", "nfeRecepcaoEventoNFResult"}) {
      SCOPED_TRACE(elemento);
      // A new lot for each element, so the status found on the event comes from this reading.
      TEventoNFe antigo;
      TInfEvento& a = antigo.Evento.New()->InfEvento;
      a.tpEvento = teCancelamento;
      a.chNFe = chave;
      Envio leitura(k.get(), antigo);
      // Both tags are renamed by the one replacement, and the content is the one already read
      // under the newer name.
      EXPECT_TRUE(leitura.Responde(enviado, QString(resposta).replace(QLatin1String("nfeResultMsg"),
                                                                      QLatin1String(elemento))));
      EXPECT_EQ(antigo.Evento.Items(0)->RetInfEvento.cStat, 135);
    }
  }
}

// The service starts from the configured environment; the lot then goes in its first event's environment,
// every event of the message with it.
TEST(EnvioEvento, EveryEventOfTheMessageGoesInTheFirstEventsEnvironment)
{
  using Envio = EnvioSemAssinatura;
  // Both directions are tried, since with one alone a fixed environment could pass for the rule.
  for (const TKitTipoAmbiente configurado : {taProducao, taHomologacao}) {
    SCOPED_TRACE(int(configurado));
    const TKitTipoAmbiente outro = configurado == taProducao ? taHomologacao : taProducao;
    Transmissao t;
    // Both environments of SP have an address, so the one picked tells which environment decided.
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/ambiente-evento"),
                        "[NFe_SP_H]\r\nRecepcaoEvento_4.00=https://nfe-sp-h/ev\r\n"
                        "[NFe_SP_P]\r\nRecepcaoEvento_4.00=https://nfe-sp-p/ev\r\n");
    k->Configuracoes().WebServices().Ambiente = configurado;
    TEventoNFe lote;
    // The first event has the environment that is not configured and the second the configured
    // one. Taking the last event or the setting would give the opposite result.
    for (const TKitTipoAmbiente ambiente : {outro, configurado}) {
      TInfEvento& ev = lote.Evento.New()->InfEvento;
      ev.tpEvento = teCancelamento;
      ev.chNFe = kChaveA;
      // The issuers and the registrations also differ, to show that these too are the first
      // event's.
      ev.CNPJ = ambiente == outro ? QStringLiteral("11222333000181") : QStringLiteral("44555666000177");
      ev.detEvento.IE = ambiente == outro ? QStringLiteral("111111111111") : QStringLiteral("222222222222");
      ev.tpAmb = ambiente;
      ev.dhEvento = bv::FromQDateTime(QDateTime(QDate(2025, 3, 11), QTime(9, 0)));
      ev.nSeqEvento = 1;
      ev.detEvento.nProt = QStringLiteral("135250000000001");
      ev.detEvento.xJust = QStringLiteral("Justificativa do evento de teste");
    }
    Envio envio(k.get(), lote);
    // Before the message is built the service is still in the configured environment.
    EXPECT_EQ(envio.AmbienteInicial(), configurado);
    const QString mensagem = envio.Mensagem();
    // The change is made while the address is defined, which is why the address below is that of
    // the other environment as well.
    EXPECT_EQ(envio.TpAmb, outro);
    EXPECT_EQ(envio.CNPJ, QStringLiteral("11222333000181")) << "the first event's";
    EXPECT_EQ(envio.IE, QStringLiteral("111111111111")) << "the first event's";
    EXPECT_EQ(envio.URL(), outro == taProducao ? QStringLiteral("https://nfe-sp-p/ev") : QStringLiteral("https://nfe-sp-h/ev"));
    const QString deste = QStringLiteral("<tpAmb>%1</tpAmb>").arg(TipoAmbienteToStr(outro));
    const QString daquele = QStringLiteral("<tpAmb>%1</tpAmb>").arg(TipoAmbienteToStr(configurado));
    EXPECT_EQ(mensagem.count(QLatin1String("<evento ")), 2) << mensagem.toStdString();
    // Two elements for two events, both with the first event's environment: the second event's own
    // value was replaced in the message.
    EXPECT_EQ(mensagem.count(deste), 2) << mensagem.toStdString();
    // The lot as a whole has to be in a single environment, so none of the other may remain.
    EXPECT_EQ(mensagem.count(daquele), 0) << mensagem.toStdString();
  }
}

// The lot is written in the event version of the schemas found for the service, not in a fixed one.
TEST(EnvioEvento, TheLotIsWrittenInTheVersionOfTheSchemasFound)
{
  using Envio = EnvioSemAssinatura;
  // The folder holds the services table and, below it, a set of schema files made for this test.
  const QString pasta = bvtest::TempDir() + QStringLiteral("/versao-evento");
  Transmissao t;
  auto k = Componente(t, pasta, "[NFe_SP_H]\r\nRecepcaoEvento_4.00=https://nfe-sp-h/ev\r\n");
  // A schema set of a later event version: each file of the shipped set under version 1.01.
  const QString esquemas = pasta + QStringLiteral("/esquemas");
  QDir().mkpath(esquemas);
  // Just the names of the shipped files are used. Each is created empty under the next version,
  // because the version is found from the file names; the validation that then fails is caught
  // inside Mensagem.
  for (const QString& nome : QDir(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"))
                                 .entryList({QStringLiteral("*_v1.00.xsd")}, QDir::Files)) {
    QFile f(esquemas + u'/' + QString(nome).replace(QLatin1String("_v1.00"), QLatin1String("_v1.01")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  // Replaces the shipped folder that Componente set, so no file of version 1.00 is in reach.
  k->Configuracoes().Arquivos().SetPathSchemas(esquemas);
  TEventoNFe lote;
  TInfEvento& ev = lote.Evento.New()->InfEvento;
  ev.tpEvento = teCancelamento;
  ev.chNFe = kChaveA;
  // No version is set on the event here; whatever the message shows was found by the service.
  ev.tpAmb = taHomologacao;
  ev.detEvento.nProt = QStringLiteral("135250000000001");
  ev.detEvento.xJust = QStringLiteral("Justificativa do evento de teste");
  Envio envio(k.get(), lote);
  const QString mensagem = envio.Mensagem();
  // The lot, its event and the event's detail.
  EXPECT_EQ(mensagem.count(QLatin1String("versao=\"1.01\"")), 3) << mensagem.toStdString();
  // The version also goes into an element of its own, beside the three attributes counted above.
  EXPECT_TRUE(mensagem.contains(QLatin1String("<verEvento>1.01</verEvento>"))) << mensagem.toStdString();
}

// The answered lot takes the service's lot number; a registered event is saved in the event folder of the
// lot's first type, under its own issuer and state registration, and both the event and its answer item name
// the file.
TEST(EnvioEvento, ARegisteredEventIsSavedInTheFolderOfTheLotsFirstType)
{
  struct Envio final : TNFeEnvEvento {
    using TNFeEnvEvento::TNFeEnvEvento;
    // The sent text is part of the reading: the saved file is the processed event, made from both
    // texts.
    bool Responde(const QString& enviado, const QString& resposta)
    {
      Clear();
      FPDadosMsg = enviado;
      FPRetornoWS = resposta;
      return TratarResposta();
    }
  };
  const QString pasta = bvtest::TempDir() + QStringLiteral("/evento-pasta");
  QDir(pasta).removeRecursively();
  Transmissao t;
  auto k = Componente(t, pasta, "[NFCe_SP_H]\r\nRecepcaoEvento_1.00=https://nfce-sp/ev\r\n");
  k->Configuracoes().Geral().SetModeloDF(moNFCe);
  auto& arq = k->Configuracoes().Arquivos();
  arq.SalvarEvento = true;
  arq.PathEvento = pasta + QStringLiteral("/eventos");
  // A folder per issuer and a literal per type, so the path shows whose number and which type were
  // used for it.
  arq.SepararPorCNPJ = true;
  arq.AdicionarLiteral = true;
  // Two events of different types, issuers and registrations. The second is a correction letter,
  // in a lot that begins with a cancellation.
  const struct {
    TKitTipoEvento tipo;
    QString codigo, chave, cnpj, ie;
  } eventos[] = {
      {teCancelamento, QStringLiteral("110111"), QStringLiteral("35250311222333000181650010000001021202504126"),
       QStringLiteral("11222333000181"), QStringLiteral("111111111111")},
      {teCCe, QStringLiteral("110110"), QStringLiteral("35250344555666000177650010000001031202504131"),
       QStringLiteral("44555666000177"), QStringLiteral("222222222222")},
  };
  TEventoNFe lote;
  QString enviado = QStringLiteral("<envEvento><idLote>9</idLote>");
  QString itens;
  for (const auto& e : eventos) {
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = e.tipo;
    ev.chNFe = e.chave;
    ev.CNPJ = e.cnpj;
    ev.detEvento.IE = e.ie;
    // The Id is set on the event too, since the file's name is made of it without the "ID".
    ev.id = QStringLiteral("ID") + e.codigo + e.chave + QStringLiteral("01");
    enviado += QStringLiteral("<evento versao=\"1.00\"><infEvento Id=\"%1\"><chNFe>%2</chNFe></infEvento><Signature>"
                              "<SignatureValue>%2</SignatureValue></Signature></evento>")
                   .arg(ev.id, e.chave);
    // The items are collected in the order of the events; both are registered with 135.
    itens += QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat><xMotivo>ok"
                            "</xMotivo><chNFe>%1</chNFe><tpEvento>%2</tpEvento><nProt>1</nProt></infEvento></retEvento>")
                 .arg(e.chave, e.codigo);
  }
  enviado += QStringLiteral("</envEvento>");
  const QString resposta = QStringLiteral("<Envelope><Body><nfeResultMsg><retEnvEvento versao=\"1.00\"><tpAmb>2</tpAmb>"
                                          "<cStat>128</cStat><xMotivo>Lote processado</xMotivo>") +
                           itens + QStringLiteral("</retEnvEvento></nfeResultMsg></Body></Envelope>");
  Envio envio(k.get(), lote);
  // Given to the service and not to the lot; the reading hands it on to the lot, which is checked
  // below.
  envio.idLote = 9;
  ASSERT_TRUE(envio.Responde(enviado, resposta));
  EXPECT_EQ(lote.idLote, 9) << "the lot takes the service's lot number";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& e = eventos[i];
    // The folder expected for both events is that of a cancellation, the first event's type,
    // though issuer and registration are each event's own.
    const QString folder = arq.GetPathEvento(teCancelamento, e.cnpj, e.ie);
    ASSERT_TRUE(folder.contains(e.cnpj)) << folder.toStdString();
    // For the letter the two folders must differ, or the test could not tell which type was used.
    if (i == 1) ASSERT_NE(folder, arq.GetPathEvento(e.tipo, e.cnpj, e.ie)) << "the types' folders differ";
    const QString arquivo = folder + u'/' + e.codigo + e.chave + QStringLiteral("01-procEventoNFe.xml");
    const TRetInfEvento& r = lote.Evento.Items(i)->RetInfEvento;
    EXPECT_EQ(r.NomeArquivo, arquivo);
    // The name is noted twice, on the event of the lot and on the item of the answer, so either
    // can be followed to the file.
    EXPECT_EQ(envio.EventoRetorno().retEvento.Items(i)->RetInfEvento.NomeArquivo, arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    // The file holds byte for byte what the event keeps in memory.
    EXPECT_EQ(f.readAll(), r.XML);
  }
}

// The log lines of an event answer: five, and a sixth with the first item's registration time when the answer
// has an item.
TEST(EnvioEvento, TheLogLinesOfTheAnswer)
{
  struct Envio final : TNFeEnvEvento {
    using TNFeEnvEvento::TNFeEnvEvento;
    // Clears, reads and gives back the summary. The result of the reading is not looked at, since
    // one of the cases is a refused lot and the lines are due there too.
    QString Log(const QString& resposta)
    {
      Clear();
      FPRetornoWS = QStringLiteral("<Envelope><Body><nfeResultMsg>") + resposta +
                    QStringLiteral("</nfeResultMsg></Body></Envelope>");
      TratarResposta();
      return GerarMsgLog();
    }
  };
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/log-evento"),
                      "[NFCe_SP_H]\r\nRecepcaoEvento_1.00=https://nfce-sp/ev\r\n");
  k->Configuracoes().Geral().SetModeloDF(moNFCe);
  k->Configuracoes().Arquivos().SalvarEvento = false;
  // The lot is empty. The summary is made from the answer alone, so items whose keys match no
  // event still give their time.
  TEventoNFe lote;
  Envio envio(k.get(), lote);
  const QString cabeca = QStringLiteral("<retEnvEvento versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                                        "<verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao>");
  // The first three of the five lines, which are the same in each case; the status and the reason
  // follow.
  const QString cinco = QStringLiteral("Versão Layout: 1.00 \r\nAmbiente: 2 \r\nVersão Aplicativo: SP_EVENTOS \r\n");
  // The last line depends on there being an item, not on its time: an item without a time leaves
  // the label with blanks behind it, and an answer without items leaves the line out.
  const struct {
    const char* nome;
    QString resposta, log;
  } casos[] = {
      {"an item registered",
       cabeca + QStringLiteral("<cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\">"
                               "<infEvento><tpAmb>2</tpAmb><cStat>135</cStat><chNFe>K</chNFe><tpEvento>110111</tpEvento>"
                               "<dhRegEvento>2025-01-15T10:05:03-03:00</dhRegEvento></infEvento></retEvento></retEnvEvento>"),
       cinco + QStringLiteral("Status Código: 128 \r\nStatus Descrição: Lote de Evento Processado \r\n"
                              "Recebimento: 15/01/2025 10:05:03 \r\n")},
      {"two items: the first one's time",
       cabeca + QStringLiteral("<cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\">"
                               "<infEvento><tpAmb>2</tpAmb><cStat>135</cStat><chNFe>K</chNFe><tpEvento>110111</tpEvento>"
                               "<dhRegEvento>2025-01-15T10:05:03-03:00</dhRegEvento></infEvento></retEvento>"
                               "<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><cStat>135</cStat><chNFe>L</chNFe>"
                               "<tpEvento>110111</tpEvento><dhRegEvento>2025-02-20T11:06:04-03:00</dhRegEvento>"
                               "</infEvento></retEvento></retEnvEvento>"),
       cinco + QStringLiteral("Status Código: 128 \r\nStatus Descrição: Lote de Evento Processado \r\n"
                              "Recebimento: 15/01/2025 10:05:03 \r\n")},
      {"an item without its time",
       cabeca + QStringLiteral("<cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo><retEvento versao=\"1.00\">"
                               "<infEvento><tpAmb>2</tpAmb><cStat>573</cStat><chNFe>K</chNFe></infEvento></retEvento>"
                               "</retEnvEvento>"),
       cinco + QStringLiteral("Status Código: 128 \r\nStatus Descrição: Lote de Evento Processado \r\nRecebimento:  \r\n")},
      {"no item", cabeca + QStringLiteral("<cStat>215</cStat><xMotivo>Rejeição: Falha no schema XML</xMotivo></retEnvEvento>"),
       cinco + QStringLiteral("Status Código: 215 \r\nStatus Descrição: Rejeição: Falha no schema XML \r\n")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(envio.Log(c.resposta), c.log) << c.nome;
}

// A walk through two services on one component. The register query goes from a good answer in SP
// to the special body of MT and back, then to a refusal and to the NFC-e section; the generic
// sender then posts a text, an address and an action of the caller's choice.
TEST(ServicosSecundarios, RegisterQueryAndTheGenericSender)
{
  Transmissao t;
  // MT has an address of its own because its body differs, and the NFC-e section of SP has another
  // one, so the address shows which section was used.
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/cad"),
                      "[NFe_SP_H]\r\nNfeConsultaCadastro_4.00=https://sefaz.teste/cad4\r\n"
                      "[NFe_MT_H]\r\nNfeConsultaCadastro_4.00=https://sefaz.teste/cadmt\r\n"
                      "[NFCe_SP_H]\r\nNfeConsultaCadastro_4.00=https://sefaz.teste/cadnfce\r\n");
  // Captured by reference in the hook, so the later parts of the test change the answer by
  // changing this text.
  QString resposta = QStringLiteral(
      "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg>"
      "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat><xMotivo>Consulta "
      "cadastro com uma "
      "ocorrência</xMotivo><UF>SP</UF><cUF>35</cUF></infCons></retConsCad></nfeResultMsg></soap:Body></"
      "soap:Envelope>");
  QStringList urls;
  k->OnTransmit = [&](const QString& dados, const QString& url, const QString& acao, const QString&, QString& r,
                      int& http, int&) {
    t.envelopes << dados;
    t.acoes << acao;
    urls << url;
    http = 200;
    r = resposta;
  };
  auto& cad = k->WebServices().ConsultaCadastro();
  // The registration is set first and the CNPJ after it; the query takes one document, and the
  // later one empties the earlier.
  cad.SetIE(QStringLiteral("111111111111"));
  cad.SetCNPJ(QStringLiteral("11222333000181"));
  EXPECT_TRUE(cad.IE().isEmpty());
  EXPECT_TRUE(cad.Executar());
  EXPECT_EQ(cad.cStat, 111);
  ASSERT_EQ(t.envelopes.size(), 1);
  // The request has the CNPJ and no element for the registration, which matches the emptied field
  // above.
  EXPECT_TRUE(
      t.envelopes[0].contains(QLatin1String("<infCons><xServ>CONS-CAD</xServ><UF>SP</UF><CNPJ>11222333000181"
                                            "</CNPJ></infCons></ConsCad></nfeDadosMsg>")))
      << t.envelopes[0].toStdString();
  EXPECT_EQ(t.acoes[0],
            QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4/consultaCadastro"));
  // The state of the query is set on the service and overrules the configured SP, both for the
  // address and for the shape of the body.
  cad.UF = QStringLiteral("MT");
  EXPECT_TRUE(cad.Executar());
  // MT wants one more element around the message. The namespace moves to that element, and the
  // inner one goes without.
  EXPECT_TRUE(t.envelopes[1].contains(
      QLatin1String("<consultaCadastro xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                    "CadConsultaCadastro4\"><nfeDadosMsg><ConsCad")))
      << t.envelopes[1].toStdString();

  // Any other status than one or more registrations found is a failure with the authority's reason.
  resposta.replace(QStringLiteral("<cStat>111</cStat><xMotivo>Consulta cadastro com uma ocorrência</xMotivo>"),
                   QStringLiteral("<cStat>259</cStat><xMotivo>Rejeição: CNPJ da consulta não cadastrado como "
                                  "contribuinte na UF</xMotivo>"));
  cad.UF = QStringLiteral("SP");
  // The same query as before with the status 259: the call gives false and raises nothing, with
  // the reason in Msg.
  EXPECT_FALSE(cad.Executar());
  EXPECT_EQ(cad.cStat, 259);
  EXPECT_EQ(cad.Msg(), QStringLiteral("Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"));
  // Mato Grosso's body element was for its call only.
  ASSERT_EQ(t.envelopes.size(), 3);
  // The service is the same object that just asked MT, so a body element left over from that call
  // would show in this envelope.
  EXPECT_FALSE(t.envelopes[2].contains(QLatin1String("<consultaCadastro"))) << t.envelopes[2].toStdString();
  EXPECT_FALSE(t.envelopes[2].contains(QLatin1String("<nfeDadosMsg><nfeDadosMsg>")));
  EXPECT_EQ(urls.last(), QStringLiteral("https://sefaz.teste/cad4"));
  // An NFC-e component asks its own model's section.
  k->Configuracoes().Geral().SetModeloDF(moNFCe);
  EXPECT_FALSE(cad.Executar());
  EXPECT_EQ(urls.last(), QStringLiteral("https://sefaz.teste/cadnfce"));
  k->Configuracoes().Geral().SetModeloDF(moNFe);
  // The generic sender's envelope is then the one at index 0.
  t.envelopes.clear();

  auto& envio = k->WebServices().EnvioWebService();
  envio.XMLEnvio = QStringLiteral("<qualquer xmlns=\"x\"/>");
  envio.URLEnvio = QStringLiteral("https://sefaz.teste/outro");
  // The namespace is not given. It is taken from the action by dropping its last part, the method,
  // as the envelope checked at the end shows.
  envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/Outro/metodo");
  resposta =
      QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><r/>"
                     "</soap:Body></soap:Envelope>");
  EXPECT_TRUE(envio.Executar());
  // There is no result element in this answer, so the content of the body itself is what the
  // sender gives back.
  EXPECT_EQ(envio.RetWS(), QStringLiteral("<r/>"));
  // To the address and under the action given.
  EXPECT_EQ(urls.last(), QStringLiteral("https://sefaz.teste/outro"));
  // The values of the caller are used as they are; no entry of the services table takes part.
  EXPECT_EQ(t.acoes.last(), QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/Outro/metodo"));
  ASSERT_EQ(t.envelopes.size(), 1);
  EXPECT_TRUE(t.envelopes[0].contains(
      QLatin1String("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/Outro\">"
                    "<qualquer xmlns=\"x\"/></nfeDadosMsg>")));
}

// The register query's answer under each element it may come in; each document set empties the other two.
TEST(ServicosSecundarios, TheRegisterAnswerUnderEachOfItsElementsAndOneDocumentAtATime)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/cadastro"),
                      "[NFe_SP_H]\r\nNfeConsultaCadastro_4.00=https://sefaz.teste/cad4\r\n");
  // Set before each post by the loop and read by the hook.
  QString elemento;
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& r, int& http, int&) {
    http = 200;
    r = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><%1>"
                       "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat>"
                       "<xMotivo>Consulta cadastro com uma ocorrência</xMotivo><UF>SP</UF><cUF>35</cUF></infCons>"
                       "</retConsCad></%1></soap:Body></soap:Envelope>")
            .arg(elemento);
  };
  auto& cad = k->WebServices().ConsultaCadastro();
  cad.SetCNPJ(QStringLiteral("11222333000181"));
  // The four names the register's answer may come under, older and newer services together.
  for (const char* e : {"consultaCadastroResult", "consultaCadastro2Result", "nfeResultMsg", "consultaCadastro4Result"}) {
    elemento = QLatin1String(e);
    EXPECT_TRUE(cad.Executar()) << e;
    EXPECT_EQ(cad.cStat, 111) << e;
    EXPECT_EQ(cad.cUF, 35) << e;
  }

  // The three documents side by side, so that one comparison shows which is set and that the other
  // two are empty.
  const auto documentos = [&] { return cad.IE() + u'|' + cad.CNPJ() + u'|' + cad.CPF(); };
  cad.SetCPF(QStringLiteral("52998224725"));
  EXPECT_EQ(documentos(), QStringLiteral("||52998224725"));
  cad.SetIE(QStringLiteral("110042490114"));
  EXPECT_EQ(documentos(), QStringLiteral("110042490114||"));
  cad.SetCPF(QStringLiteral("52998224725"));
  // Two documents are set in a row and the last one stands.
  cad.SetCNPJ(QStringLiteral("11222333000181"));
  EXPECT_EQ(documentos(), QStringLiteral("|11222333000181|"));
  // An empty registration does not count as a choice of document, so it may be set without losing
  // the CNPJ.
  cad.SetIE(QString());
  EXPECT_EQ(documentos(), QStringLiteral("|11222333000181|")) << "an empty value empties nothing";
}

// The security-code administration holds its answer good for the statuses 150 to 153 only.
TEST(ServicosSecundarios, TheSecurityCodeAnswerIsGoodFrom150To153)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/csc"),
                      "[NFCe_SP_H]\r\nAdministrarCSCNFCe_1.00=https://sefaz.teste/csc\r\n");
  // The status and the operation are read by the hook at each post, so the test steers the answers
  // with these two variables.
  int cStat = 0;
  QString indOp = QStringLiteral("<indOp>1</indOp>");
  QString enviado;
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& r, int& http,
                      int&) {
    enviado = dados;
    http = 200;
    // The markers are out of order in the text; the first arg call fills the status, in the
    // element and in the reason, and the second the operation.
    r = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                       "<admCscNFCeResult><retAdmCscNFCe versao=\"1.00\"><tpAmb>2</tpAmb>%2"
                       "<cStat>%1</cStat><xMotivo>M%1</xMotivo></retAdmCscNFCe></admCscNFCeResult></soap:Body>"
                       "</soap:Envelope>")
            .arg(cStat)
            .arg(indOp);
  };
  auto& csc = k->WebServices().AdministrarCSCNFCe();
  csc.RaizCNPJ = QStringLiteral("11222333");
  // The four good statuses with one neighbour on each side.
  for (const auto& [codigo, bom] : {std::pair{149, false}, {150, true}, {151, true}, {152, true}, {153, true}, {154, false}}) {
    cStat = codigo;
    // The reason is passed on for the bad statuses too, which is what the component's own call
    // raises further down.
    EXPECT_EQ(csc.Executar(), bom) << codigo;
    EXPECT_EQ(csc.Msg(), QStringLiteral("M%1").arg(codigo));
  }
  // Each call reads into a new answer: what an earlier answer held does not stay.
  cStat = 150;
  // An operation other than the default one, so that its disappearance in the next answer can be
  // seen.
  indOp = QStringLiteral("<indOp>2</indOp>");
  ASSERT_TRUE(csc.Executar());
  EXPECT_EQ(csc.retAdmCSCNFCe().indOp, ioNovoCSC);
  // The next answer has no operation element at all. Reading ioConsultaCSC then means the value of
  // a new answer object and not the one read before.
  indOp.clear();
  // Switched on after the earlier calls, so just the one exchange below is on disk.
  k->Configuracoes().Geral().Salvar = true;
  ASSERT_TRUE(csc.Executar());
  EXPECT_EQ(csc.retAdmCSCNFCe().indOp, ioConsultaCSC);
  // The exchange is saved under the service's own suffixes.
  QStringList sufixos;
  for (const QString& f : QDir(bvtest::TempDir() + QStringLiteral("/csc/salvar")).entryList(QDir::Files))
    sufixos << f.mid(f.indexOf(u'-'));
  sufixos.sort();
  // The time stamp in front is cut off at the first hyphen, since it changes from run to run.
  EXPECT_EQ(sufixos, (QStringList{QStringLiteral("-csc.xml"), QStringLiteral("-ped-csc.xml")}));

  // The component's own call fills the request and raises the answer's text when the answer is no good.
  cStat = 150;
  EXPECT_TRUE(
      k->AdministrarCSC(QStringLiteral("99887766"), ioNovoCSC, QStringLiteral("000002"), QStringLiteral("CSC2")));
  // The arguments of the component's call are left on the service, each in its own field. All four
  // have values that differ from those before.
  EXPECT_EQ(std::tie(csc.RaizCNPJ, csc.indOP, csc.idCsc, csc.codigoCsc),
            std::make_tuple(QStringLiteral("99887766"), ioNovoCSC, QStringLiteral("000002"), QStringLiteral("CSC2")));
  // The request: the configured environment (homologation), the operation and the CNPJ root.
  EXPECT_TRUE(enviado.contains(QLatin1String("<admCscNFCe versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\">"
                                             "<tpAmb>2</tpAmb><indOp>2</indOp><raizCNPJ>99887766</raizCNPJ>")))
      << enviado.toStdString();
  cStat = 154;
  // The last two arguments are empty; the status alone decides the refusal.
  try {
    k->AdministrarCSC(QStringLiteral("99887766"), ioConsultaCSC, {}, {});
    ADD_FAILURE() << "a refused administration taken";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("M154"));
  }
}

// Below layout 4.00 the register query goes to the older service, the action its namespace, and its header
// carries the state's IBGE code; a failure from outside each secondary service comes with its own lead-in.
TEST(ServicosSecundarios, TheOlderRegisterQueryAndEachServicesLeadInForAFailureFromOutside)
{
  Transmissao t;
  // The register query has an address under 3.10 in both states. The other two services have
  // versions of their own, 1.00 and 1.01, which do not follow the configured layout.
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/secundarios"),
                      "[NFe_SP_H]\r\nNfeConsultaCadastro_3.10=https://sefaz.teste/cad2\r\n"
                      "[NFe_MT_H]\r\nNfeConsultaCadastro_3.10=https://sefaz.teste/cad2mt\r\n"
                      "[NFCe_SP_H]\r\nAdministrarCSCNFCe_1.00=https://sefaz.teste/csc\r\n"
                      "[NFe_AN_H]\r\nNFeDistribuicaoDFe_1.01=https://sefaz.teste/dist\r\n");
  // Two registrations with different numbers, situations and names, so that the order and the
  // fields of each can be checked.
  QString resposta = QStringLiteral(
      "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><consultaCadastro2Result>"
      "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>112</cStat><xMotivo>Consulta "
      "cadastro com mais de uma ocorrência</xMotivo><UF>SP</UF><CNPJ>11222333000181</CNPJ>"
      "<dhCons>2025-03-10T14:30:05-03:00</dhCons><cUF>35</cUF>"
      "<infCad><IE>110042490114</IE><CNPJ>11222333000181</CNPJ><UF>SP</UF><cSit>1</cSit><xNome>Loja Um</xNome>"
      "</infCad><infCad><IE>110042490115</IE><CNPJ>11222333000262</CNPJ><UF>SP</UF><cSit>0</cSit>"
      "<xNome>Loja Dois</xNome></infCad></infCons></retConsCad>"
      "</consultaCadastro2Result></soap:Body></soap:Envelope>");
  // Filled by both hooks of the test, so it ends up with one entry for each post in the order of
  // the calls.
  std::vector<TStatusKitNFe> vistos;
  k->OnTransmit = [&](const QString& dados, const QString&, const QString& acao, const QString&, QString& r,
                      int& http, int&) {
    vistos.push_back(k->Status());
    t.envelopes << dados;
    t.acoes << acao;
    http = 200;
    r = resposta;
  };
  k->Configuracoes().Geral().VersaoDF = ve310;
  // On from the start; the names of the files are looked at after the last call.
  k->Configuracoes().Geral().Salvar = true;
  auto& cad = k->WebServices().ConsultaCadastro();
  cad.SetCNPJ(QStringLiteral("11222333000181"));
  EXPECT_TRUE(cad.Executar()) << "112: more than one registration";
  EXPECT_EQ(cad.cStat, 112);
  EXPECT_EQ(bv::ToQDateTime(cad.DhCons).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            QStringLiteral("10/03/2025 14:30:05"));
  const TRetConsCad& ret = cad.RetConsCad();
  EXPECT_EQ(ret.cStat, 112);
  EXPECT_EQ(ret.CNPJ, QStringLiteral("11222333000181"));
  ASSERT_EQ(ret.infCad.size(), 2u);
  // The first registration is read into the first item, the second into the next; the situation
  // differs between them (1 and 0).
  EXPECT_EQ(ret.infCad[0].IE + u'|' + ret.infCad[0].cSit + u'|' + ret.infCad[0].xNome,
            QStringLiteral("110042490114|1|Loja Um"));
  EXPECT_EQ(ret.infCad[1].CNPJ + u'|' + ret.infCad[1].cSit + u'|' + ret.infCad[1].xNome,
            QStringLiteral("11222333000262|0|Loja Dois"));
  // The query is cleared with a full answer in it, to see that the list of registrations goes too.
  cad.Clear();
  EXPECT_TRUE(cad.RetConsCad().infCad.empty()) << "a new answer object";
  EXPECT_EQ(cad.RetConsCad().cStat, 0);
  // At this layout the action is the bare namespace, without a method.
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro2");
  ASSERT_EQ(t.envelopes.size(), 1);
  EXPECT_EQ(t.acoes[0], ns);
  EXPECT_TRUE(t.envelopes[0].contains(QStringLiteral("<nfeCabecMsg xmlns=\"") + ns + QStringLiteral("\"><cUF>35</cUF>")))
      << t.envelopes[0].toStdString();
  // The header names the state asked, and Mato Grosso's own wrapping belongs to layout 4.00 (this exchange
  // is not saved: the files below are the first call's).
  k->Configuracoes().Geral().Salvar = false;
  // For MT the header's code is 51 although SP is configured, so it follows the state that is
  // asked.
  cad.UF = QStringLiteral("MT");
  EXPECT_TRUE(cad.Executar());
  k->Configuracoes().Geral().Salvar = true;
  ASSERT_EQ(t.envelopes.size(), 2);
  EXPECT_TRUE(t.envelopes[1].contains(QStringLiteral("<nfeCabecMsg xmlns=\"") + ns + QStringLiteral("\"><cUF>51</cUF>")))
      << t.envelopes[1].toStdString();
  EXPECT_FALSE(t.envelopes[1].contains(QLatin1String("<consultaCadastro"))) << t.envelopes[1].toStdString();
  // The three services below run under layout 4.00; their own versions come from the table.
  k->Configuracoes().Geral().VersaoDF = ve400;

  // No answer comes from this point on. The status is noted before the throw, so the entry exists
  // for each failing call.
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString&, int&, int&) {
    vistos.push_back(k->Status());
    throw std::runtime_error("rede caiu");
  };
  // The part that the three messages have in common: the advice and the original text of the
  // failure. What differs is the lead-in with the service's name.
  const QString inoperante = QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.\r\nrede caiu");
  auto& csc = k->WebServices().AdministrarCSCNFCe();
  csc.RaizCNPJ = QStringLiteral("11222333");
  auto& dist = k->WebServices().DistribuicaoDFe();
  dist.CNPJCPF = QStringLiteral("11222333000181");
  dist.ultNSU = QStringLiteral("0");
  // The generic sender has no name of its own to show; its lead-in carries the namespace taken
  // from the action.
  auto& envio = k->WebServices().EnvioWebService();
  envio.XMLEnvio = QStringLiteral("<qualquer xmlns=\"x\"/>");
  envio.URLEnvio = QStringLiteral("https://sefaz.teste/outro");
  envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/Outro/metodo");
  const struct {
    const char* nome;
    // Wrapped in functions, because the three services are of different types and have no common
    // variable here.
    std::function<bool()> executa;
    QString mensagem;
  } casos[] = {
      {"CSC", [&] { return csc.Executar(); }, QStringLiteral("WebService Administrar CSC da NFC-e:") + inoperante},
      {"distribution", [&] { return dist.Executar(); },
       QStringLiteral("WebService Distribuição de DFe:") + inoperante},
      {"generic sender", [&] { return envio.Executar(); },
       QStringLiteral("WebService: http://www.portalfiscal.inf.br/nfe/wsdl/Outro") + inoperante},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      c.executa();
      ADD_FAILURE() << "a failure from outside went through";
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), c.mensagem);
    }
    // The component has to be at rest before the next service starts, also after a failure from
    // outside.
    EXPECT_EQ(k->Status(), stIdle);
  }
  // Two register queries and then one entry for each failing service, in the order of the table
  // above.
  EXPECT_EQ(vistos,
            (std::vector<TStatusKitNFe>{stNFeCadastro, stNFeCadastro, stAdmCSCNFCe, stDistDFeInt, stEnvioWebService}));
  // Each service's exchanges under its own suffixes: the register query's request and answer, the other
  // requests (their answers never came; the generic sender saves none).
  QStringList sufixos;
  for (const QString& f : QDir(bvtest::TempDir() + QStringLiteral("/secundarios/salvar")).entryList(QDir::Files))
    sufixos << f.mid(f.indexOf(u'-'));
  sufixos.sort();
  // Requests are saved ahead of the post, so those of the two failed services are there without an
  // answer beside them.
  EXPECT_EQ(sufixos, (QStringList{QStringLiteral("-cad.xml"), QStringLiteral("-con-dist-dfe.xml"),
                                  QStringLiteral("-ped-cad.xml"), QStringLiteral("-ped-csc.xml")}));
}

// The distribution asks the national section of the key's model (without a key, the NF-e section, the only
// one that lists the service, whatever model the component issues), and takes its answer under either
// element it may come in.
TEST(ServicosSecundarios, TheDistributionAsksTheSectionOfTheKeysModelAndReadsEitherAnswerElement)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/distribuicao"),
                      "[NFe_AN_H]\r\nNFeDistribuicaoDFe_1.01=https://sefaz.teste/dist-nfe\r\n"
                      "[NFCe_AN_H]\r\nNFeDistribuicaoDFe_1.01=https://sefaz.teste/dist-nfce\r\n");
  // The component is set to NFC-e, the wrong model for a distribution without a key; the first
  // case must still ask the NF-e section.
  k->Configuracoes().Geral().SetModeloDF(moNFCe);
  QString elemento, url;
  // The address is noted by each post and the answer's element is set by the case.
  k->OnTransmit = [&](const QString&, const QString& u, const QString&, const QString&, QString& r, int& http, int&) {
    url = u;
    http = 200;
    r = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><%1>"
                       "<retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>137</cStat><xMotivo>Nenhum documento "
                       "localizado</xMotivo><ultNSU>000000000000000</ultNSU><maxNSU>000000000000000</maxNSU>"
                       "</retDistDFeInt></%1></soap:Body></soap:Envelope>")
            .arg(elemento);
  };
  const struct {
    const char* caso;
    const char* chave;
    // Both element names are used over the cases; the NFC-e key goes with the first one again, so
    // the element does not hang on the model.
    const char* elemento;
    const char* url;
  } casos[] = {
      {"no key", "", "nfeDistDFeInteresseResult", "https://sefaz.teste/dist-nfe"},
      {"NF-e key", "35250244555666000199550010000012341000012347", "nfeResultMsg", "https://sefaz.teste/dist-nfe"},
      {"NFC-e key", "35250244555666000199650010000012341000012347", "nfeDistDFeInteresseResult",
       "https://sefaz.teste/dist-nfce"},
  };
  auto& dist = k->WebServices().DistribuicaoDFe();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The inputs are set anew for each case, because the same service is used and the key changes
    // the selection.
    dist.CNPJCPF = QStringLiteral("11222333000181");
    dist.ultNSU = QStringLiteral("0");
    dist.chNFe = QLatin1String(c.chave);
    elemento = QLatin1String(c.elemento);
    // Emptied before the call, so an address of the case before cannot pass for the one of this
    // call.
    url.clear();
    EXPECT_TRUE(dist.Executar());
    EXPECT_EQ(url, QLatin1String(c.url));
    EXPECT_EQ(dist.retDistDFeInt().cStat, 137);
  }
  // Saved, the exchange goes under the service's own suffixes.
  k->Configuracoes().Geral().Salvar = true;
  // One more call with the values of the last case, made just to have its files on disk.
  ASSERT_TRUE(dist.Executar());
  QStringList sufixos;
  for (const QString& f : QDir(bvtest::TempDir() + QStringLiteral("/distribuicao/salvar")).entryList(QDir::Files))
    sufixos << f.mid(f.indexOf(u'-'));
  sufixos.sort();
  EXPECT_EQ(sufixos, (QStringList{QStringLiteral("-con-dist-dfe.xml"), QStringLiteral("-dist-dfe.xml")}));

  // The component's three calls each fill the author's state, the document and one of the three selections.
  elemento = QStringLiteral("nfeResultMsg");
  const QString nfe = QStringLiteral("35250244555666000199550010000012341000012347");
  const struct {
    const char* caso;
    std::function<bool()> chama;
    // The three selections in a fixed order. One is filled per case and the other two have to be
    // empty, even though the case before filled one of them on the same service.
    QStringList selecao; // ultNSU, NSU, chNFe
  } chamadas[] = {
      {"by last NSU",
       [&] { return k->DistribuicaoDFePorUltNSU(35, QStringLiteral("44555666000199"), QStringLiteral("12")); },
       {QStringLiteral("12"), QString(), QString()}},
      {"by NSU", [&] { return k->DistribuicaoDFePorNSU(35, QStringLiteral("44555666000199"), QStringLiteral("7")); },
       {QString(), QStringLiteral("7"), QString()}},
      {"by key", [&] { return k->DistribuicaoDFePorChaveNFe(35, QStringLiteral("44555666000199"), nfe); },
       {QString(), QString(), nfe}},
  };
  for (const auto& c : chamadas) {
    SCOPED_TRACE(c.caso);
    // The saving is still on, and each of these calls gets the same good answer with 137; what
    // counts is what was put on the service.
    EXPECT_TRUE(c.chama());
    EXPECT_EQ(dist.cUFAutor, 35);
    EXPECT_EQ(dist.CNPJCPF, QStringLiteral("44555666000199"));
    EXPECT_EQ((QStringList{dist.ultNSU, dist.NSU, dist.chNFe}), c.selecao);
  }
}

// The distribution's request: an NSU of blanks asks by the last NSU, and the envelope carries no header on any
// layout.
TEST(ServicosSecundarios, TheDistributionAsksByTheTrimmedSelectionWithoutAHeader)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/distpedido"),
                      "[NFe_AN_H]\r\nNFeDistribuicaoDFe_1.01=https://sefaz.teste/dist-nfe\r\n");
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& r, int& http,
                      int&) {
    t.envelopes << dados;
    http = 200;
    r = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                       "<nfeResultMsg><retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>137</cStat>"
                       "<xMotivo>Nenhum documento localizado</xMotivo></retDistDFeInt></nfeResultMsg></soap:Body>"
                       "</soap:Envelope>");
  };
  auto& dist = k->WebServices().DistribuicaoDFe();
  // Both layouts are tried, because at 3.10 the other services of this file do send a header.
  for (TpcnVersaoDF versao : {ve400, ve310}) {
    SCOPED_TRACE(int(versao));
    k->Configuracoes().Geral().VersaoDF = versao;
    t.envelopes.clear();
    dist.CNPJCPF = QStringLiteral("11222333000181");
    // Blanks around the number and, in the next field, blanks alone. The second is no selection at
    // all, so the query goes by the last NSU.
    dist.ultNSU = QStringLiteral(" 12 ");
    dist.NSU = QStringLiteral("   ");
    dist.chNFe.clear();
    EXPECT_TRUE(dist.Executar());
    ASSERT_EQ(t.envelopes.size(), 1);
    // The 12 is trimmed and filled up with zeros to 15 digits.
    EXPECT_TRUE(t.envelopes[0].contains(QLatin1String("<distNSU><ultNSU>000000000000012</ultNSU></distNSU>")))
        << t.envelopes[0].toStdString();
    // The bare word is searched, so neither the header element nor one with another prefix may be
    // there.
    EXPECT_FALSE(t.envelopes[0].contains(QLatin1String("Header"))) << t.envelopes[0].toStdString();
  }
}

// Each document the distribution returns is named by its kind; documents are saved under the setting, events
// only when events are saved too, and a lot with documents (138) is a good answer.
TEST(ServicosSecundarios, EachDistributedDocumentIsNamedByItsKindAndSavedByTheSettings)
{
  // Makes what the authority sends for a document: its UTF-8 text as a gzip member, in Base64.
  const auto zipado = [](const QString& xml) {
    const QByteArray dados = xml.toUtf8();
    z_stream z{};
    // The 16 added to the window bits asks zlib for a gzip wrapper in place of its own.
    EXPECT_EQ(deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The bound zlib gives for this input, with some bytes to spare, so one call of deflate can
    // finish the whole text.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cut to what was really written; the zeros behind it would otherwise be encoded with the
    // data.
    saida.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return QString::fromLatin1(saida.toBase64());
  };
  // Two documents of the same issuer. The first appears as a summary and in both events, the
  // second as a full processed document.
  const QString k1 = QStringLiteral("35250244555666000199550010000012341000012347");
  const QString k2 = QStringLiteral("35250244555666000199550010000012351000012352");
  const QString emitente = QStringLiteral("<CNPJ>44555666000199</CNPJ><xNome>FORNECEDOR</xNome><IE>110042490114</IE>");
  // One document of each kind in this order: the summary of an NF-e, the summary of an event, a
  // processed NF-e and a processed event. The root element is what tells them apart.
  const QStringList documentos = {
      QStringLiteral("<resNFe versao=\"1.01\"><chNFe>%1</chNFe>%2<dhEmi>2025-02-10T10:00:00-03:00</dhEmi></resNFe>")
          .arg(k1, emitente),
      QStringLiteral("<resEvento versao=\"1.01\"><CNPJ>44555666000199</CNPJ><chNFe>%1</chNFe>"
                     "<dhEvento>2025-02-11T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                     "<nSeqEvento>1</nSeqEvento></resEvento>")
          .arg(k1),
      QStringLiteral("<nfeProc versao=\"4.00\"><NFe><infNFe Id=\"NFe%1\"><ide><dhEmi>2025-02-10T10:00:00-03:00</dhEmi>"
                     "</ide><emit>%2</emit></infNFe></NFe></nfeProc>")
          .arg(k2, emitente),
      QStringLiteral("<procEventoNFe versao=\"1.00\"><evento><infEvento Id=\"ID110111%1%2\"><CNPJ>44555666000199"
                     "</CNPJ><chNFe>%1</chNFe><dhEvento>2025-02-11T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
                     "</infEvento></evento></procEventoNFe>")
          .arg(k1, QStringLiteral("01")),
  };
  QString lote;
  // The number behind 14 zeros gives an NSU of 15 digits, 1 to 4 in the order of the list.
  for (int i = 0; i < documentos.size(); ++i)
    lote += QStringLiteral("<docZip NSU=\"00000000000000%1\" schema=\"x\">%2</docZip>").arg(i + 1).arg(zipado(documentos[i]));
  Transmissao t;
  const QString pasta = bvtest::TempDir() + QStringLiteral("/distribuidos");
  auto k = Componente(t, pasta, "[NFe_AN_H]\r\nNFeDistribuicaoDFe_1.01=https://sefaz.teste/dist-nfe\r\n");
  k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& r, int& http, int&) {
    http = 200;
    r = QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body>"
                       "<nfeDistDFeInteresseResult><retDistDFeInt versao=\"1.01\"><tpAmb>2</tpAmb><cStat>138</cStat>"
                       "<xMotivo>Documento localizado</xMotivo><ultNSU>000000000000004</ultNSU>"
                       "<maxNSU>000000000000004</maxNSU><loteDistDFeInt>%1</loteDistDFeInt></retDistDFeInt>"
                       "</nfeDistDFeInteresseResult></soap:Body></soap:Envelope>")
            .arg(lote);
  };
  const QString baixados = pasta + QStringLiteral("/baixados/");
  // An NF-e is named by its key and an event by its type, key and two-digit sequence, so the
  // sequence 1 of the event's summary becomes 01. The ending tells the kind: the summaries have
  // names of their own beside the full documents.
  const QStringList nomes = {k1 + QStringLiteral("-resNFe.xml"), QStringLiteral("110111") + k1 + QStringLiteral("01-resEventoNFe.xml"),
                             k2 + QStringLiteral("-nfe.xml"), QStringLiteral("110111") + k1 + QStringLiteral("01-procEventoNFe.xml")};
  // Saving events without saving documents writes nothing, and saving documents alone leaves the
  // two events out. Just with both on are the four files there.
  const struct {
    bool salvar, salvarEvento;
    QStringList gravados;
  } casos[] = {
      {false, true, {}},
      {true, false, {nomes[0], nomes[2]}},
      {true, true, nomes},
  };
  auto& dist = k->WebServices().DistribuicaoDFe();
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.salvar << c.salvarEvento);
    // Emptied for each case, so the files found at the end are those of this case.
    QDir(baixados).removeRecursively();
    k->Configuracoes().Arquivos().Salvar = c.salvar;
    k->Configuracoes().Arquivos().SalvarEvento = c.salvarEvento;
    dist.CNPJCPF = QStringLiteral("11222333000181");
    dist.ultNSU = QStringLiteral("0");
    // The folder given for the download is used as it stands, in place of the one the general
    // settings would give.
    dist.PathDownload = baixados;
    EXPECT_TRUE(dist.Executar());
    QStringList esperados;
    for (const QString& n : nomes) esperados << baixados + n;
    // The list names the four documents in the order of the answer in each case, also when nothing
    // was written: it says where a document belongs, not that its file exists.
    EXPECT_EQ(dist.ListaArqs, esperados);
    // The single name is overwritten document by document and ends as the last one's.
    EXPECT_EQ(dist.NomeArq, esperados.last());
    QStringList gravados = QDir(baixados).entryList(QDir::Files);
    gravados.sort();
    QStringList esperadosGravados = c.gravados;
    // Both lists are sorted, because the expected names are in the order of the answer and the
    // folder's are not.
    esperadosGravados.sort();
    EXPECT_EQ(gravados, esperadosGravados);
  }
}

} // namespace test_WebService
