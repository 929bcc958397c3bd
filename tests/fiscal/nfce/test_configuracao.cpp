// The component set up from the NFC-e settings row and the emitter: wait and interval units, the
// environment kept as stored, the time zone of MT, the certificate from its raw bytes or the store, and a
// failing step named in its error.
#include "entities/company/RegistroCompany.h"
#include "entities/config/RegistroConfig.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestDb.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPresenter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <functional>
#include <iterator>

#include <gtest/gtest.h>

namespace test_configuracao {

using namespace bvtest::banco;
using namespace kit;

namespace {

TEST(ConfiguracaoNFCe, WaitAndIntervalTextsInSecondsOrMilliseconds)
{
  struct Caso {
    const char* texto;
    uint32_t ms;
  };
  for (const Caso& c : {Caso{"5", 5000}, Caso{"999", 999000}, Caso{"1000", 1000}, Caso{"2500", 2500},
                        Caso{"", 0}, Caso{" 3 ", 3000}})
    EXPECT_EQ(MilissegundosConfiguracao(QString::fromUtf8(c.texto), "x"), c.ms) << c.texto;
  for (const char* ruim : {"abc", "1,5", "-2"})
    EXPECT_THROW(MilissegundosConfiguracao(QString::fromUtf8(ruim), "x"), bv::Exception) << ruim;
}

TEST(ConfiguracaoNFCe, OnlyTheExactWordGivesHomologation)
{
  EXPECT_EQ(AmbienteConfiguracao(QStringLiteral("Homologação")), taHomologacao);
  for (const char* t : {"homologação", "Homologacao", "Produção", "", "HOMOLOGAÇÃO"})
    EXPECT_EQ(AmbienteConfiguracao(QString::fromUtf8(t)), taProducao) << t;
}

class Componente : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    bv::RegistraEntidadesConfig();
    bv::RegistraEntidadesCompany();
  }
  void SetUp() override
  {
    Exec("delete from configuracaonfce; delete from configuracao2; delete from emitente; delete from cidade;"
         "delete from regimetributario;"
         "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (2, 5103403, 'Cuiabá', 'MT');"
         "insert into configuracao2 (ativaregrasreforma) values (true)");
    // The emitter in São Paulo; each test writes its NFC-e settings row.
    bvtest::GravaLojaFiscal(Conexao(), {.RazaoSocial = QStringLiteral("Loja"),
                                        .NomeFantasia = {},
                                        .Endereco = false,
                                        .NumeroInicioNF = 0,
                                        .ConfiguracaoNFCe = false});
  }
};

TEST_F(Componente, TheSettingsRowReachesTheComponent)
{
  Exec("insert into configuracaonfce (webservicesambiente, webservicesaguardar, webservicestentativas, "
       "webservicesintervalo, geralidtoken, geraltoken, certificadonumerodeserie, senhacertificado, "
       "geralexibirerroschemas, geralretiraracentos, geralformatoalerta, webservicesvisualizar, "
       "webservicesajustaraut) values "
       "('Homologação', '4', '0', '2', '000001', 'CSC123', 'ABCDEF', 'senha', false, false, '[%ID%] %MSG%', "
       "true, true)");
  TbvNFe nfe;
  auto& c = nfe.Componente().Configuracoes();
  EXPECT_EQ(nfe.Ambiente, taHomologacao);
  EXPECT_EQ(c.WebServices().Ambiente, taHomologacao);
  EXPECT_EQ(c.WebServices().UF(), "SP");
  EXPECT_EQ(c.WebServices().TimeZoneConf.ModoDeteccao, kit::tzSistema);
  EXPECT_EQ(c.WebServices().AguardarConsultaRet, 4000u);
  EXPECT_EQ(c.WebServices().Tentativas(), 5);
  EXPECT_EQ(c.WebServices().IntervaloTentativas(), 2000u);
  EXPECT_EQ(c.Geral().ModeloDF(), moNFCe);
  EXPECT_TRUE(c.Geral().AtualizarXMLCancelado);
  EXPECT_EQ(c.Geral().IdCSC(), "000001");
  EXPECT_EQ(c.Geral().CSC(), "CSC123");
  // The component's own defaults are the other way round: each of these comes from the row.
  EXPECT_FALSE(c.Geral().ExibirErroSchema);
  EXPECT_FALSE(c.Geral().RetirarAcentos);
  EXPECT_EQ(c.Geral().FormatoAlerta(), "[%ID%] %MSG%");
  EXPECT_TRUE(c.WebServices().Visualizar);
  EXPECT_TRUE(c.WebServices().AjustaAguardaConsultaRet);
  // Without the PFX and its password the certificate is taken by serial number.
  EXPECT_EQ(c.Certificados().NumeroSerie(), "ABCDEF");
  EXPECT_TRUE(c.Certificados().DadosPFX().isEmpty());
  EXPECT_TRUE(nfe.AtivaRegrasReformaDB);
}

// The schema-error, accent, alert-format and web-service display settings of the row, each way.
TEST_F(Componente, TheGeneralAndWebServiceFlagsOfTheRowReachTheComponent)
{
  for (const bool ligado : {true, false}) {
    SCOPED_TRACE(ligado ? "on" : "off");
    Exec("delete from configuracaonfce");
    Exec("insert into configuracaonfce (geralexibirerroschemas, geralretiraracentos, geralformatoalerta, "
         "webservicesvisualizar, webservicesajustaraut) values (:v, :v, :f, :v, :v)",
         {{"v", ligado}, {"f", ligado ? QStringLiteral("%TAG%: %MSG%") : QStringLiteral("ID %ID% - %MSG%")}});
    TbvNFe nfe;
    auto& c = nfe.Componente().Configuracoes();
    EXPECT_EQ(c.Geral().ExibirErroSchema, ligado);
    EXPECT_EQ(c.Geral().RetirarAcentos, ligado);
    EXPECT_EQ(c.Geral().FormatoAlerta(), ligado ? QStringLiteral("%TAG%: %MSG%") : QStringLiteral("ID %ID% - %MSG%"));
    EXPECT_EQ(c.WebServices().Visualizar, ligado);
    EXPECT_EQ(c.WebServices().AjustaAguardaConsultaRet, ligado);
  }
}

// Each flag of the row reaches its own setting: one column on, every other off.
TEST_F(Componente, EachFlagOfTheRowReachesItsOwnSetting)
{
  const char* const colunas[] = {"geralexibirerroschemas", "geralretiraracentos",    "webservicesvisualizar",
                                 "webservicesajustaraut",  "arquivospastamensal",    "arquivosaddliteral",
                                 "arquivosemissaopathnfe", "arquivossepararporcnpj"};
  for (const char* ligada : colunas) {
    SCOPED_TRACE(ligada);
    Exec("delete from configuracaonfce");
    QStringList valores;
    for (const char* c : colunas) valores << (QLatin1String(c) == QLatin1String(ligada) ? "true" : "false");
    Exec(QStringLiteral("insert into configuracaonfce (%1) values (%2)")
             .arg(QStringList(std::begin(colunas), std::end(colunas)).join(u','), valores.join(u',')));
    TbvNFe nfe;
    auto& c = nfe.Componente().Configuracoes();
    const bool lidos[] = {c.Geral().ExibirErroSchema,          c.Geral().RetirarAcentos,
                          c.WebServices().Visualizar,          c.WebServices().AjustaAguardaConsultaRet,
                          c.Arquivos().SepararPorMes(),        c.Arquivos().AdicionarLiteral,
                          c.Arquivos().EmissaoPathNFe,         c.Arquivos().SepararPorCNPJ};
    QStringList ligadas;
    for (size_t i = 0; i < std::size(lidos); ++i)
      if (lidos[i]) ligadas << QLatin1String(colunas[i]);
    EXPECT_EQ(ligadas, QStringList{QLatin1String(ligada)});
  }
}

TEST_F(Componente, TheStoredEnvironmentIsKeptAndMTTakesItsStatesTimeZone)
{
  Exec("update emitente set codcidade = 2");
  Exec("insert into configuracaonfce (webservicesambiente) values ('Produção')");
  TbvNFe nfe;
  EXPECT_EQ(nfe.Ambiente, taProducao);
  EXPECT_EQ(nfe.Componente().Configuracoes().WebServices().UF(), "MT"); // the emitter's state, whichever it is
  EXPECT_EQ(nfe.Componente().Configuracoes().WebServices().TimeZoneConf.ModoDeteccao, kit::tzPCN);
  EXPECT_EQ(Texto("select webservicesambiente from configuracaonfce"), "Produção"); // nothing written back
}

// The folder settings as stored, the program's own folders for the schemas and the events; a state written in
// lower case is no state and takes no state's time zone.
TEST_F(Componente, TheFoldersAsStoredAndAStateInLowerCase)
{
  Exec("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (3, 5103404, 'Cuiabá', 'mt');"
       "update emitente set codcidade = 3;"
       "insert into configuracaonfce (arquivospastamensal, arquivosaddliteral, arquivosemissaopathnfe, "
       "arquivossepararporcnpj, geralpathsalvar, arquivospathnfe, arquivospathinul) values "
       "(true, true, true, true, '/var/nfce/salvar', '/var/nfce/nfe', '/var/nfce/inu')");
  TbvNFe nfe;
  auto& c = nfe.Componente().Configuracoes();
  auto& a = c.Arquivos();
  EXPECT_TRUE(a.Salvar);
  EXPECT_TRUE(a.SalvarEvento);
  EXPECT_TRUE(a.SepararPorMes());
  EXPECT_TRUE(a.AdicionarLiteral);
  EXPECT_TRUE(a.EmissaoPathNFe);
  EXPECT_TRUE(a.SepararPorCNPJ);
  EXPECT_FALSE(a.SepararPorModelo);
  EXPECT_TRUE(a.PathSalvar().startsWith(QStringLiteral("/var/nfce/salvar"))) << a.PathSalvar().toStdString();
  EXPECT_EQ(a.PathNFe, QStringLiteral("/var/nfce/nfe"));
  EXPECT_EQ(a.PathInu, QStringLiteral("/var/nfce/inu"));
  const QDir programa(bv::app::PastaPrograma());
  EXPECT_EQ(a.PathEvento, programa.filePath(QStringLiteral("EVENTOS")));
  EXPECT_TRUE(a.PathSchemas().startsWith(programa.filePath(QStringLiteral("Schemas/NFe"))))
      << a.PathSchemas().toStdString();
  EXPECT_EQ(c.WebServices().TimeZoneConf.ModoDeteccao, kit::tzSistema);
}

// The NFC-e's own file lies in the component's folder of documents, under the NFC-e's model name when the
// literal folder is on, named by the key.
TEST_F(Componente, TheDocumentsFileIsLookedForInTheFolderOfTheNFCeModel)
{
  const QString chave = QStringLiteral("35250311222333000181650010000000411000000419");
  for (const bool literal : {false, true}) {
    SCOPED_TRACE(literal ? "literal on" : "literal off");
    const QString pasta = bvtest::TempDir() + (literal ? QStringLiteral("/com-literal") : QStringLiteral("/sem-literal"));
    Exec("delete from configuracaonfce");
    Exec("insert into configuracaonfce (arquivosaddliteral, arquivospastamensal, arquivossepararporcnpj, "
         "arquivospathnfe) values (:l, false, false, :p)",
         {{"l", literal}, {"p", pasta}});
    TbvNFe nfe;
    EXPECT_EQ(nfe.CaminhoXmlNFe(chave),
              pasta + (literal ? QStringLiteral("/NFCe/") : QStringLiteral("/")) + chave + QStringLiteral("-nfe.xml"));
  }
}

// The component's status reaches the progress receiver (stages 2 and 3) and, when the object shows it, the
// loading window with its text; the end of an operation shuts the window; the distribution service opens
// none.
TEST_F(Componente, TheComponentsStatusReachesTheProgressAndTheLoadingWindow)
{
  Exec("insert into configuracaonfce default values");
  const struct Caso {
    TStatusKitNFe status;
    const char* progresso; // empty: none
    const char* janela;    // empty: the window is not opened
  } casos[] = {
      {stNFeStatusServico, "3 Verificando o serviço da SEFAZ", "Verificando Status do serviço..."},
      {stNFeRecepcao, "2 Enviando a NFC-e para a SEFAZ", "Enviando Dados da NFC-e..."},
      {stNFeRetRecepcao, "2 Aguardando o retorno da SEFAZ", "Recebendo Dados da NFC-e..."},
      {stNFeRecibo, "2 Aguardando o retorno da SEFAZ", "Consultando Recibo de Lote..."},
      {stNFeConsulta, "3 Consultando a NFC-e na SEFAZ", "Consultando NFC-e..."},
      {stConsNFeDest, "", "Consultando NFC-e..."},
      {stNFeCancelamento, "", "Enviando Cancelamento de NFC-e..."},
      {stNFeInutilizacao, "", "Enviando Pedido de Inutilização..."},
      {stNFeCadastro, "", "Consultando Cadastro..."},
      {stNFeEmail, "", "Enviando Email..."},
      {stNFeCCe, "", "Enviando Carta de Correção..."},
      {stNFeEvento, "", "Enviando Evento..."},
      {stEnvioWebService, "", "Enviando Evento..."},
      {stDownloadNFe, "", "Realizando Download NFC-e..."},
      {stAdmCSCNFCe, "", "Administrando CSC..."},
      {stDistDFeInt, "", ""},
  };
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  const auto antigo = bv::app::SetIndicadorCarregando(indicador);
  // A message waiting in the queue: delivered by the status handler when it lets the window messages run.
  int entregues = 0;
  const auto posta = [&entregues] {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&entregues] { ++entregues; }, Qt::QueuedConnection);
  };
  for (bool exibe : {true, false}) {
    TbvNFe nfe(nullptr, exibe);
    QStringList progresso;
    nfe.OnProgresso = [&](int estagio, const QString& texto) {
      progresso << QStringLiteral("%1 %2").arg(estagio).arg(texto);
    };
    for (const Caso& c : casos) {
      SCOPED_TRACE(testing::Message() << int(c.status) << (exibe ? " shown" : " not shown"));
      progresso.clear();
      indicador->chamadas.clear();
      // Every status, the end of the operation included, lets the messages run while the window is shown.
      for (const TStatusKitNFe s : {c.status, stIdle}) {
        entregues = 0;
        posta();
        nfe.Componente().SetStatus(s);
        EXPECT_EQ(entregues, exibe ? 1 : 0) << int(s);
        QCoreApplication::processEvents();
      }
      EXPECT_EQ(progresso.join('|'), QString::fromUtf8(c.progresso));
      const QStringList janela =
          *c.janela && exibe
              ? QStringList{QStringLiteral("mostra"), QString::fromUtf8(c.janela), QStringLiteral("fecha")}
              : (exibe ? QStringList{QStringLiteral("fecha")} : QStringList{});
      EXPECT_EQ(indicador->chamadas, janela);
    }
  }
  // Switched after it was made: the object shows its status as it was last told.
  TbvNFe nfe(nullptr, true);
  for (const bool exibe : {false, true}) {
    SCOPED_TRACE(exibe ? "switched on" : "switched off");
    indicador->chamadas.clear();
    nfe.ExibeStatus(exibe);
    nfe.Componente().SetStatus(stNFeCancelamento);
    nfe.Componente().SetStatus(stIdle);
    const QStringList janela{QStringLiteral("mostra"), QStringLiteral("Enviando Cancelamento de NFC-e..."),
                             QStringLiteral("fecha")};
    EXPECT_EQ(indicador->chamadas, exibe ? janela : QStringList());
  }
  bv::app::SetIndicadorCarregando(antigo);
}

TEST_F(Componente, ThePfxIsTakenAsItsRawBytes)
{
  // Bytes outside ASCII, as a PFX file holds them.
  const QByteArray pfx("\x30\x82\x01\xff\x00\x80zz", 8);
  Exec("insert into configuracaonfce (senhapfx, certificadonumerodeserie, certificadopfx) values ('segredo', "
       "'IGNORADO', :pfx)",
       {{"pfx", pfx}});
  TbvNFe nfe;
  auto& cert = nfe.Componente().Configuracoes().Certificados();
  EXPECT_EQ(cert.DadosPFX(), pfx);
  EXPECT_EQ(cert.Senha(), "segredo");
  EXPECT_TRUE(cert.NumeroSerie().isEmpty());
  // These bytes open no certificate: the certificate layer's error reaches the caller as it is.
  const auto erro = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return QString();
  };
  const QString cnpj = erro([&] { nfe.Certificado_CnpjCpf(); });
  const QString validade = erro([&] { nfe.Certificado_Date(); });
  EXPECT_FALSE(cnpj.isEmpty());
  EXPECT_EQ(cnpj, erro([&] { nfe.Componente().SSL().CertCNPJ(); }));
  EXPECT_EQ(validade, erro([&] { nfe.Componente().SSL().CertDataVenc(); }));
}

// A PFX without its password, or a password without a PFX, opens nothing: the certificate is the store's,
// by serial number.
TEST_F(Componente, APfxWithoutItsPasswordFallsBackToTheSerialNumber)
{
  const struct {
    const char* senhapfx;
    bv::Value pfx;
  } casos[] = {{"", QByteArray("\x30\x82\x01\xff", 4)}, {"segredo", bv::Value::Null()}, {"segredo", QByteArray()}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.senhapfx);
    Exec("delete from configuracaonfce");
    Exec("insert into configuracaonfce (senhapfx, certificadonumerodeserie, senhacertificado, certificadopfx) "
         "values (:senhapfx, 'ABCDEF', 'senha', :pfx)",
         {{"senhapfx", QString::fromUtf8(c.senhapfx)}, {"pfx", c.pfx}});
    TbvNFe nfe;
    auto& cert = nfe.Componente().Configuracoes().Certificados();
    EXPECT_TRUE(cert.DadosPFX().isEmpty());
    EXPECT_EQ(cert.NumeroSerie(), "ABCDEF");
    EXPECT_EQ(cert.Senha(), "senha");
  }
}

// What an operation left in the component is emptied before the next: the documents, the answers of the
// receipt, protocol and voiding services, the events, and the issue form back to normal.
TEST_F(Componente, ClearingTheComponentLeavesNothingOfTheLastOperation)
{
  Exec("insert into configuracaonfce default values");
  TbvNFe nfe;
  auto& k = nfe.Componente();
  k.NotasFiscais().Add();
  k.EventoNFe().Evento.New();
  k.WebServices().Retorno().cStat = 104;
  k.WebServices().Consulta().cStat = 100;
  k.WebServices().Consulta().Protocolo = QStringLiteral("135250000000001");
  k.WebServices().Inutilizacao().cStat = 102;
  k.WebServices().Inutilizacao().Protocolo = QStringLiteral("135250000000002");
  k.Configuracoes().Geral().FormaEmissao = kit::teOffLine;
  nfe.LimparComponente();
  EXPECT_EQ(k.NotasFiscais().Count(), 0);
  EXPECT_EQ(k.EventoNFe().Evento.Count(), 0);
  EXPECT_EQ(k.WebServices().Retorno().cStat, 0);
  EXPECT_EQ(k.WebServices().Consulta().cStat, 0);
  EXPECT_TRUE(k.WebServices().Consulta().Protocolo.isEmpty());
  EXPECT_EQ(k.WebServices().Inutilizacao().cStat, 0);
  EXPECT_TRUE(k.WebServices().Inutilizacao().Protocolo.isEmpty());
  EXPECT_EQ(k.Configuracoes().Geral().FormaEmissao, kit::teNormal);
}

// The operations start from an empty component: what the last one left is gone even when they end early
// (no sale, no file, no mail server, no SEFAZ address for the station).
TEST_F(Componente, OperationsStartByClearingWhatTheLastOneLeft)
{
  Exec("insert into configuracaonfce default values");
  TbvNFe nfe(nullptr, false);
  auto& k = nfe.Componente();
  const std::pair<const char*, std::function<void()>> operacoes[] = {
      {"ConsultarXML", [&] { EXPECT_FALSE(nfe.ConsultarXML(999, false)); }},
      {"GravaXmlByFile", [&] { EXPECT_FALSE(nfe.GravaXmlByFile(QStringLiteral("/nao/existe.xml"), 999, 1, 65, 1)); }},
      {"EnviarEmail", [&] { EXPECT_EQ(nfe.EnviarEmail(999, QStringLiteral("a@b.com")), "E-Mail Não Configurado"); }},
      {"CriarXML", [&] { EXPECT_ANY_THROW(nfe.CriarXML(999)); }},
      {"StatusServico", [&] { EXPECT_FALSE(nfe.StatusServico()); }},
      {"InutilizaVenda",
       [&] { EXPECT_FALSE(nfe.InutilizaVenda(999, QStringLiteral("NUMERACAO PULADA NO CAIXA"), false)); }},
      {"RecomporXML", [&] { EXPECT_FALSE(nfe.RecomporXML(999, false)); }},
      {"Imprimir80C", [&] { nfe.Imprimir80C(999); }},
      {"InutilizarFaixa",
       [&] {
         QString protocolo, motivo;
         EXPECT_FALSE(nfe.InutilizarFaixa(999, 1, 2, QStringLiteral("NUMERACAO PULADA NO CAIXA"), protocolo, motivo));
       }},
      {"SalvarPDFEntrada",
       [&] { nfe.SalvarPDFEntrada("<NFe/>", QDir::tempPath(), QStringLiteral("1"), QString(44, u'1')); }},
  };
  auto presenter = bvtest::PresenterTeste::Instala();
  for (const auto& [nome, operacao] : operacoes) {
    SCOPED_TRACE(nome);
    k.NotasFiscais().Add();
    k.EventoNFe().Evento.New();
    k.WebServices().Retorno().cStat = 104;
    k.WebServices().Consulta().cStat = 100;
    k.WebServices().Inutilizacao().cStat = 102;
    k.Configuracoes().Geral().FormaEmissao = kit::teOffLine;
    operacao();
    EXPECT_EQ(k.NotasFiscais().Count(), 0);
    EXPECT_EQ(k.EventoNFe().Evento.Count(), 0);
    EXPECT_EQ(k.WebServices().Retorno().cStat, 0);
    EXPECT_EQ(k.WebServices().Consulta().cStat, 0);
    EXPECT_EQ(k.WebServices().Inutilizacao().cStat, 0);
    EXPECT_EQ(k.Configuracoes().Geral().FormaEmissao, kit::teNormal);
  }
  bv::ui::SetPresenter(nullptr);
}

// Configuring sets the fixed general settings and empties the proxy over whatever the component was left
// with, takes a number of attempts as stored, and hands the PFX password over as UTF-8 (as OpenSSL reads a
// PKCS#12 password).
TEST_F(Componente, ConfiguringSetsTheFixedGeneralSettingsAgainAndTheAttemptsAsStored)
{
  Exec("insert into configuracaonfce (webservicestentativas, senhapfx, certificadopfx) values ('3', 'sênha', :pfx)",
       {{"pfx", QByteArray("\x30\x82\x01\xff", 4)}});
  TbvNFe nfe;
  auto& k = nfe.Componente();
  auto& g = k.Configuracoes().Geral();
  EXPECT_EQ(k.Configuracoes().WebServices().Tentativas(), 3);
  EXPECT_EQ(k.Configuracoes().Certificados().Senha(), QStringLiteral("sênha").toUtf8());
  g.SetSSLLib(libNone);
  k.SSL().SSLType = LT_TLSv1;
  g.VersaoDF = ve310;
  g.FormaEmissao = teOffLine;
  g.SetModeloDF(moNFe);
  g.VersaoQRCode = veqr300;
  auto& w = k.Configuracoes().WebServices();
  w.SetProxyHost(QStringLiteral("proxy.loja"));
  w.SetProxyPort(QStringLiteral("3128"));
  w.SetProxyUser(QStringLiteral("caixa"));
  w.SetProxyPass(QStringLiteral("segredo"));
  k.Configuracoes().Certificados().SetNumeroSerie(QStringLiteral("ABCDEF"));
  nfe.ConfiguraComponente();
  // The PFX, not a serial number the component still held.
  EXPECT_TRUE(k.Configuracoes().Certificados().NumeroSerie().isEmpty());
  // SEFAZ is reached without a proxy.
  EXPECT_EQ(QStringList({w.ProxyHost(), w.ProxyPort(), w.ProxyUser(), w.ProxyPass()}).join(u'|'),
            QStringLiteral("|||"));
  EXPECT_EQ(g.SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(g.SSLHttpLib(), httpOpenSSL);
  EXPECT_EQ(g.SSLXmlSignLib(), xsLibXml2);
  EXPECT_EQ(k.SSL().SSLType, LT_TLSv1_2);
  EXPECT_EQ(g.VersaoDF, ve400);
  EXPECT_EQ(g.FormaEmissao, teNormal);
  EXPECT_EQ(g.ModeloDF(), moNFCe);
  EXPECT_EQ(g.VersaoQRCode, veqr200);
}

// The receipt columns of the shop's configuration, read when the object is made, reach the layouts'
// settings each to its own (a roll width or logo size never set keeps the 80 mm roll's), and the PDF folder
// is the component's NF-e folder.
TEST_F(Componente, TheReceiptColumnsReachTheLayoutsSettings)
{
  Exec("insert into configuracaonfce (arquivospathnfe) values ('/var/nfce/nfe')");
  const auto lidos = [] {
    TbvNFe nfe;
    const TConfDanfce d = nfe.ConfDanfce();
    EXPECT_TRUE(d.PathPDF.startsWith(QStringLiteral("/var/nfce/nfe"))) << d.PathPDF.toStdString();
    return QStringList{QString::number(d.Rel_largura), QString::number(d.Rel_margemtopo),
                       QString::number(d.Rel_margemfundo), QString::number(d.Rel_margemesquerda),
                       QString::number(d.Rel_margemdireita), QString::number(d.Rel_larguralogo),
                       QString::number(d.Rel_algutalogo), QString::number(d.Pdvvisualizarimpressoes),
                       QString::number(d.Pdvexibirdescontoacrescimoitem), QString::number(d.Pdvimprimiemumalinha),
                       QString::number(d.Rel_danfcasasdecimais)}
        .join(u'|');
  };
  ASSERT_EQ(Texto("select count(*) from configuracao where codconfiguracao = 1"), "1");
  Exec("update configuracao set rel_largura = 272, rel_margemtopo = 3, rel_margemfundo = 4, rel_margemesquerda = 5, "
       "rel_margemdireita = 6, rel_larguralogo = 91, rel_algutalogo = 43, pdvvisualizarimpressoes = true, "
       "pdvexibirdescontoacrescimoitem = false, pdvimprimiemumalinha = true, rel_danfcasasdecimais = 4 "
       "where codconfiguracao = 1");
  EXPECT_EQ(lidos(), QStringLiteral("272|3|4|5|6|91|43|1|0|1|4"));
  Exec("update configuracao set rel_largura = 0, rel_larguralogo = 0, rel_algutalogo = null, "
       "pdvvisualizarimpressoes = false, pdvexibirdescontoacrescimoitem = true, pdvimprimiemumalinha = false, "
       "rel_danfcasasdecimais = 2 where codconfiguracao = 1");
  EXPECT_EQ(lidos(), QStringLiteral("302|3|4|5|6|77|50|0|1|0|2"));

  // The receipt logo reaches the layouts as its bytes, one character a byte; none gives no logo.
  EXPECT_EQ(TbvNFe().ConfDanfce().Logo, QString());
  const QByteArray logo("\x89PNG\r\n\x1a\n\x00\xff", 10);
  Exec("update configuracao set pdvlogodanfe = :logo", {{"logo", logo}});
  EXPECT_EQ(TbvNFe().ConfDanfce().Logo.toLatin1(), logo);

  // The item font of the roll comes from the second settings row; one never set keeps the roll's 7 points.
  Exec("update configuracao2 set pdvtamanhofonteprodutocupom = 11");
  EXPECT_EQ(TbvNFe().ConfDanfce().Pdvtamanhofonteprodutocupom, 11);
  Exec("update configuracao2 set pdvtamanhofonteprodutocupom = 0");
  EXPECT_EQ(TbvNFe().ConfDanfce().Pdvtamanhofonteprodutocupom, 7);
}

// Each mail column of the row reaches its own field of the mail server, the secure link either way.
TEST_F(Componente, EachMailColumnReachesItsOwnField)
{
  for (const bool ssl : {true, false}) {
    SCOPED_TRACE(ssl ? "ssl" : "no ssl");
    Exec("delete from configuracaonfce");
    Exec("insert into configuracaonfce (emailhost, emailport, emailssl, emailuser, emailpass) values "
         "('smtp.loja', '465', :ssl, 'caixa@loja.com.br', 'segredo')",
         {{"ssl", ssl}});
    TbvNFe nfe;
    const kit::TConfEmailNfce& e = nfe.ConfEmail();
    EXPECT_EQ(QStringList({e.Host, e.Porta, e.Usuario, e.Senha}).join(u'|'),
              QStringLiteral("smtp.loja|465|caixa@loja.com.br|segredo"));
    EXPECT_EQ(e.SSL, ssl);
  }
}

TEST_F(Componente, AFailingStepIsNamedAndNoObjectIsMade)
{
  Exec("insert into configuracaonfce (webservicestentativas) values ('muitas')");
  QFile::remove(TFuncoesUteis::ArquivoLog());
  try {
    TbvNFe nfe;
    FAIL() << "built";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("bvNFe.ConfiguraWebServices: 'muitas' não é um valor inteiro válido para "
                                          "webservicestentativas"));
  }
  // The error log names the step and carries the cause.
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(texto.contains(QString::fromUtf8("Função      : bvNFe.ConfiguraWebServices\r\n"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains("muitas")) << texto.toStdString();
}

// A step that cannot read what it needs is named in the error, the steps after it do not run.
TEST_F(Componente, EachFailingStepCarriesItsOwnName)
{
  struct Caso {
    const char* sql;
    const char* rotina;
  };
  for (const Caso& c :
       {Caso{"insert into configuracaonfce (webservicesaguardar) values ('logo')", "bvNFe.ConfiguraWebServices: "},
        Caso{"insert into configuracaonfce (webservicesambiente) values ('Homologação');"
             "alter table configuracao rename to configuracao_fora",
             "bvNFe.ConfiguraDanfe: "}}) {
    Exec("delete from configuracaonfce");
    Exec(c.sql);
    try {
      TbvNFe nfe;
      ADD_FAILURE() << "built: " << c.rotina;
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QLatin1String(c.rotina))) << e.Message().toStdString();
    }
  }
  Exec("alter table configuracao_fora rename to configuracao");
}

// The station's time limit for SEFAZ must be a positive number of milliseconds: any other text is refused by
// the step that reads it, under its name.
TEST_F(Componente, AStationTimeLimitThatIsNoPositiveNumberIsRefused)
{
  Exec("insert into configuracaonfce (webservicestentativas) values ('3')");
  for (const char* tempo : {"abc", "0", "-5", "1,5"}) {
    SCOPED_TRACE(tempo);
    TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE"), QString::fromUtf8(tempo));
    try {
      TbvNFe nfe;
      ADD_FAILURE() << "built";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("bvNFe.ConfiguraWebServices: '%1' não é um tempo limite válido "
                                            "(milissegundos) para a NFC-e")
                                 .arg(QString::fromUtf8(tempo)));
    }
  }
  TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE"), QStringLiteral("5000"));
  EXPECT_NO_THROW(TbvNFe());
  TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("TEMPOLIMITE"), QString());
}

TEST_F(Componente, TheSessionKeepsOneObjectUntilReleased)
{
  // The configuration's steps in the performance log, once for the kept object.
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (e.startsWith(QStringLiteral("    ConfiguraComponente"))) etapas << e;
  };
  struct Solta {
    ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
  } solta;
  const QStringList passos{QStringLiteral("    ConfiguraComponente: le configuracao NFC-e + emitente"),
                           QStringLiteral("    ConfiguraComponente: ConfiguraCertificado"),
                           QStringLiteral("    ConfiguraComponente: webservices + pastas + danfe + email")};
  Exec("insert into configuracaonfce (webservicestentativas) values ('muitas')");
  EXPECT_THROW(NFeSessao(), bv::Exception); // nothing kept
  // The certificate's step is marked before the web services' one fails.
  EXPECT_EQ(etapas, passos.mid(0, 2));
  etapas.clear();
  Exec("update configuracaonfce set webservicestentativas = '3', webservicesambiente = 'Homologação'");
  TbvNFe& a = NFeSessao();
  EXPECT_EQ(a.Ambiente, taHomologacao);
  EXPECT_EQ(etapas, passos);
  // The kept object shows its status in the loading window.
  {
    auto indicador = std::make_shared<bvtest::IndicadorTeste>();
    const auto antigo = bv::app::SetIndicadorCarregando(indicador);
    a.Componente().SetStatus(stNFeCancelamento);
    a.Componente().SetStatus(stIdle);
    bv::app::SetIndicadorCarregando(antigo);
    EXPECT_EQ(indicador->chamadas, (QStringList{QStringLiteral("mostra"),
                                                QStringLiteral("Enviando Cancelamento de NFC-e..."),
                                                QStringLiteral("fecha")}));
  }
  Exec("update configuracaonfce set webservicesambiente = 'Produção'");
  EXPECT_EQ(&NFeSessao(), &a);
  EXPECT_EQ(NFeSessao().Ambiente, taHomologacao); // configured once
  EXPECT_EQ(etapas, passos);
  LiberaNFeSessao();
  EXPECT_EQ(NFeSessao().Ambiente, taProducao); // a new object from the current settings
  LiberaNFeSessao();
}

} // namespace

} // namespace test_configuracao
