// The SOAP base through the component's transmit hook: the envelope, the action, retries, saved files and
// taking the answer out of the SOAP text.
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace test_WebService {

using namespace kit;

namespace {

const QString kResposta = QStringLiteral(
    "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg>"
    "<retConsStatServ versao=\"4.00\" "
    "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><tpAmb>2</tpAmb><verAplic>T</verAplic>"
    "<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF><tMed>3</tMed></retConsStatServ>"
    "</nfeResultMsg></soap:Body></soap:Envelope>");

struct Transmissao {
  QStringList envelopes, acoes;
  int falhas = 0; // the first calls that fail
};

std::unique_ptr<TKitNFe> Componente(Transmissao& t, const QString& pasta, const QByteArray& tabela)
{
  QDir().mkpath(pasta);
  QFile f(pasta + QStringLiteral("/DEDaZEdUvuvizuz.ini"));
  f.open(QIODevice::WriteOnly);
  f.write(tabela);
  f.close();
  auto k = std::make_unique<TKitNFe>();
  k->Configuracoes().Arquivos().SetIniServicos(f.fileName());
  k->Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  k->Configuracoes().Arquivos().SetPathSalvar(pasta + QStringLiteral("/salvar"));
  k->Configuracoes().WebServices().SetUF(QStringLiteral("SP"));
  k->Configuracoes().Geral().Salvar = false;
  k->OnTransmit = [&t](const QString& dados, const QString&, const QString& acao, const QString&,
                       QString& resposta, int& http, int& interno) {
    t.envelopes << dados;
    t.acoes << acao;
    if (t.falhas > 0) {
      --t.falhas;
      interno = 10054;
      return;
    }
    http = 200;
    resposta = kResposta;
  };
  return k;
}

const QByteArray kTabela = "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://sefaz.teste/status4\r\n"
                           "NfeStatusServico_3.10=https://sefaz.teste/status3\r\n";

} // namespace

TEST(SoapBase, EnvelopeWithAndWithoutHeaderAndTheDeclaration)
{
  struct {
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
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/soap%1").arg(int(c.versao)), kTabela);
    k->Configuracoes().Geral().VersaoDF = c.versao;
    k->Configuracoes().WebServices().AjustaAguardaConsultaRet = true;
    EXPECT_TRUE(k->WebServices().StatusServico().Executar());
    ASSERT_EQ(t.envelopes.size(), 1);
    EXPECT_EQ(t.envelopes[0], c.esperado);
    // The average time of the answer becomes the wait before a receipt query.
    EXPECT_EQ(k->Configuracoes().WebServices().AguardarConsultaRet, 3000u);
  }
}

// The answer's summary goes to the log hook; with Visualizar on it is also shown, unless the hook handled it.
TEST(SoapBase, VisualizarShowsTheAnswerUnlessTheLogHookHandledIt)
{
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
  const auto antigo = bv::ui::SetPresenter(presenter);
  const struct {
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
    k->OnGerarLog = [&](const QString& linha, bool& tratado) {
      log << linha;
      tratado = c.tratado;
    };
    ASSERT_TRUE(k->WebServices().StatusServico().Executar());
    ASSERT_EQ(presenter->textos.size(), c.exibidas) << presenter->textos.join('|').toStdString();
    const auto resumo = std::find_if(log.cbegin(), log.cend(),
                                     [](const QString& l) { return l.contains(u"Status Descrição: Serviço em Operação"); });
    ASSERT_NE(resumo, log.cend()) << log.join('|').toStdString();
    if (c.exibidas) EXPECT_EQ(presenter->textos.front(), *resumo) << "only the summary, not the start line";
  }
  bv::ui::SetPresenter(antigo);
}

TEST(SoapBase, AStarActionPostsNoneAndARetryPostsTheSameEnvelopeAgain)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/acao"),
                      "[NFe_SP_H]\r\nNfeStatusServico_4.00=https://sefaz.teste/status4\r\n");
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  EXPECT_EQ(t.acoes.value(0),
            QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4/nfeStatusServicoNF"));

  // A failed post: without a handler it raises, the request files are written and the answer files are not.
  t = {};
  t.falhas = 1;
  k->Configuracoes().Geral().Salvar = true;
  k->Configuracoes().WebServices().Salvar = true;
  EXPECT_THROW(k->WebServices().StatusServico().Executar(), EKitDFeException);
  const QStringList salvos = QDir(bvtest::TempDir() + QStringLiteral("/acao/salvar")).entryList(QDir::Files);
  EXPECT_EQ(salvos.filter(QStringLiteral("-ped-sta")).size(), 2) << salvos.join(u',').toStdString();
  EXPECT_EQ(salvos.size(), 2) << salvos.join(u',').toStdString();
  EXPECT_EQ(k->Status(), stIdle);

  int chamadas = 0;
  k->OnTransmitError = [&](int, int interno, const QString&, const QString&, const QString&, bool& retentar,
                           bool&) {
    ++chamadas;
    EXPECT_EQ(interno, 10054);
    retentar = true;
  };
  t = {};
  t.falhas = 2;
  EXPECT_TRUE(k->WebServices().StatusServico().Executar());
  EXPECT_EQ(chamadas, 2);
  ASSERT_EQ(t.envelopes.size(), 3);
  EXPECT_EQ(t.envelopes[0], t.envelopes[2]);
}

TEST(SoapBase, TheAnswerIsTakenOutByNameWithOrWithoutPrefix)
{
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
      {"nome mais longo não conta", QStringLiteral("<nfeResultMsgZip><a/></nfeResultMsgZip>"), QString()},
      {"falha SOAP", QStringLiteral("<soap:Fault><soap:Reason>x</soap:Reason></soap:Fault>"), QString()},
  };
  for (const auto& c : casos)
    EXPECT_EQ(ExtrairRetornoSoap(c.soap, nomes), c.esperado) << c.nome;
  EXPECT_EQ(DecodificarEntidades(QStringLiteral("&lt;a&gt;S&atilde;o &amp;lt;&lt;/a&gt;")),
            QStringLiteral("<a>São <</a>"));
}

TEST(StatusServico, AnSvrsClockAnHourAheadIsCorrectedAndOthersAreNot)
{
  struct {
    const char* nome;
    QByteArray url;
    int adiante;  // minutes
    int esperado; // minutes ahead after the correction
  } casos[] = {
      {"SVRS uma hora adiante", "https://nfce-homologacao.svrs.rs.gov.br/ws/status4", 60, 0},
      {"SVRS dentro de 50 minutos", "https://nfce-homologacao.svrs.rs.gov.br/ws/status4", 40, 40},
      {"outro autorizador", "https://sefaz.teste/status4", 60, 60},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Transmissao t;
    auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/svrs"),
                        "[NFe_SP_H]\r\nNfeStatusServico_4.00=" + c.url + "\r\n");
    const QDateTime agora = QDateTime::currentDateTime();
    const QString dh = agora.addSecs(c.adiante * 60).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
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
    EXPECT_NEAR(double(adiante) / 60.0, c.esperado, 2.0);
  }
}

TEST(Recibo, ALotStillInProcessingIsAskedAgainUntilTheAttemptsEnd)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/recibo"),
                      "[NFe_SP_H]\r\nNFeRetAutorizacao_4.00=https://sefaz.teste/ret4\r\n");
  k->Configuracoes().WebServices().SetTentativas(1);
  k->Configuracoes().WebServices().SetIntervaloTentativas(0);
  int consultas = 0;
  k->OnTransmit = [&](const QString& dados, const QString&, const QString&, const QString&, QString& resposta,
                      int& http, int&) {
    ++consultas;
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
  r.SetRecibo(QStringLiteral(" 351000000000001 "));
  // The status shows the receipt query through every attempt and its waits: one change in, one out.
  int mudancas = 0;
  k->OnStatusChange = [&] { ++mudancas; };
  EXPECT_FALSE(r.Executar());
  EXPECT_EQ(mudancas, 2);
  EXPECT_EQ(consultas, 2);
  EXPECT_EQ(r.Consultas(), 2);
  EXPECT_EQ(r.Msg(), QStringLiteral("Lote em processamento"));
  EXPECT_EQ(k->Status(), stIdle);
}

TEST(ServicosSecundarios, RegisterQueryAndTheGenericSender)
{
  Transmissao t;
  auto k = Componente(t, bvtest::TempDir() + QStringLiteral("/cad"),
                      "[NFe_SP_H]\r\nNfeConsultaCadastro_4.00=https://sefaz.teste/cad4\r\n"
                      "[NFe_MT_H]\r\nNfeConsultaCadastro_4.00=https://sefaz.teste/cadmt\r\n");
  QString resposta = QStringLiteral(
      "<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><nfeResultMsg>"
      "<retConsCad versao=\"2.00\"><infCons><verAplic>SP</verAplic><cStat>111</cStat><xMotivo>Consulta "
      "cadastro com uma "
      "ocorrência</xMotivo><UF>SP</UF><cUF>35</cUF></infCons></retConsCad></nfeResultMsg></soap:Body></"
      "soap:Envelope>");
  k->OnTransmit = [&](const QString& dados, const QString&, const QString& acao, const QString&, QString& r,
                      int& http, int&) {
    t.envelopes << dados;
    t.acoes << acao;
    http = 200;
    r = resposta;
  };
  auto& cad = k->WebServices().ConsultaCadastro();
  cad.SetIE(QStringLiteral("111111111111"));
  cad.SetCNPJ(QStringLiteral("11222333000181"));
  EXPECT_TRUE(cad.IE().isEmpty());
  EXPECT_TRUE(cad.Executar());
  EXPECT_EQ(cad.cStat, 111);
  ASSERT_EQ(t.envelopes.size(), 1);
  EXPECT_TRUE(
      t.envelopes[0].contains(QLatin1String("<infCons><xServ>CONS-CAD</xServ><UF>SP</UF><CNPJ>11222333000181"
                                            "</CNPJ></infCons></ConsCad></nfeDadosMsg>")))
      << t.envelopes[0].toStdString();
  EXPECT_EQ(t.acoes[0],
            QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4/consultaCadastro"));
  cad.UF = QStringLiteral("MT");
  EXPECT_TRUE(cad.Executar());
  EXPECT_TRUE(t.envelopes[1].contains(
      QLatin1String("<consultaCadastro xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/"
                    "CadConsultaCadastro4\"><nfeDadosMsg><ConsCad")))
      << t.envelopes[1].toStdString();

  auto& envio = k->WebServices().EnvioWebService();
  envio.XMLEnvio = QStringLiteral("<qualquer xmlns=\"x\"/>");
  envio.URLEnvio = QStringLiteral("https://sefaz.teste/outro");
  envio.SoapActionEnvio = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/Outro/metodo");
  resposta =
      QStringLiteral("<soap:Envelope xmlns:soap=\"http://www.w3.org/2003/05/soap-envelope\"><soap:Body><r/>"
                     "</soap:Body></soap:Envelope>");
  EXPECT_TRUE(envio.Executar());
  EXPECT_EQ(envio.RetWS(), QStringLiteral("<r/>"));
  EXPECT_TRUE(t.envelopes[2].contains(
      QLatin1String("<nfeDadosMsg xmlns=\"http://www.portalfiscal.inf.br/nfe/wsdl/Outro\">"
                    "<qualquer xmlns=\"x\"/></nfeDadosMsg>")));
}

} // namespace test_WebService
