// The SEFAZ services of the component against the strict fake SEFAZ on loopback.
#include "fiscal/nfce/danfe/KitDFeDANFeReport.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestDb.h"
#include "support/bvTestSefaz.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace test_sefaz {

using namespace kit;
using bvtest::CertificadosSefaz;
using bvtest::SefazTeste;
using bvtest::fakes::CenarioSefaz;

namespace {

const QString kChave = QStringLiteral("35250311222333000181650010000001011202504111");

QString Le(const QString& arquivo)
{
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

std::string S(const QString& s)
{
  return s.toStdString();
}

// An event of the given kind for the test key, by the shop, at this moment, added to the lot.
TInfEvento& NovoEvento(TEventoNFe& lote, TKitTipoEvento tipo)
{
  TInfEvento& ev = lote.Evento.New()->InfEvento;
  ev.tpEvento = tipo;
  ev.chNFe = kChave;
  ev.CNPJ = QStringLiteral("11222333000181");
  ev.dhEvento = bv::Now();
  return ev;
}

struct Sefaz : ::testing::Test {
  QString pasta;
  std::unique_ptr<TKitNFe> k;
  // The voidings' issuer and reason; the range 7 to 9 of 2025 voided into the folder "inu".
  const QString cnpjInu = QStringLiteral("11.222.333/0001-81"),
                motivoInu = QStringLiteral("Numeração pulada pelo caixa");
  bool InutilizaSeteANove()
  {
    k->Configuracoes().Arquivos().PathInu = pasta + QStringLiteral("/inu");
    return k->Inutilizar(cnpjInu, motivoInu, 2025, 1, 7, 9);
  }

  void SetUp() override
  {
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/sefaz%1").arg(++n);
    bvtest::PreparaSefaz();
    // The documents here are fixed, dated long ago: their lateness is not what these tests check.
    SefazTeste().ConfereAtraso = false;
    k = std::make_unique<TKitNFe>();
    auto& c = k->Configuracoes();
    c.Geral().SetSSLLib(libOpenSSL);
    c.Geral().SetModeloDF(moNFCe);
    c.Geral().SetCSC(QStringLiteral("A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6"));
    c.Geral().SetIdCSC(QStringLiteral("000001"));
    c.Geral().Salvar = true;
    c.Certificados().SetArquivoPFX(CertificadosSefaz().ClientePfx);
    c.Certificados().SetSenha(CertificadosSefaz().SenhaPfx.toUtf8());
    c.WebServices().SetUF(QStringLiteral("SP"));
    c.WebServices().Ambiente = taProducao;
    c.WebServices().SetArquivoCA(CertificadosSefaz().Ca);
    c.WebServices().SetTimeOut(60000);  // generous: a loaded machine answers slowly
    c.WebServices().Salvar = true;
    c.WebServices().AguardarConsultaRet = 0;
    // The receipt query's waits between attempts are spent at once (they have their own test).
    k->WebServices().Retorno().Esperar = [](uint32_t) {};
    c.Arquivos().SetPathSchemas(bvtest::PastaEsquemasNFe());
    c.Arquivos().SetIniServicos(SefazTeste().GravaTabelaServicos(pasta + QStringLiteral("/tabela")));
    c.Arquivos().SetPathSalvar(pasta + QStringLiteral("/salvar"));
    c.Arquivos().PathNFe = pasta + QStringLiteral("/nfe");
    c.Arquivos().Salvar = true;
  }
  void TearDown() override { bvtest::ConfereSefaz(); }

  // The golden NFC-e of the writer, unsigned, ready to be signed and sent.
  NotaFiscal& Documento()
  {
    k->NotasFiscais().Clear();
    EXPECT_TRUE(k->NotasFiscais().LoadFromFile(QStringLiteral(BV_GOLDEN_DIR "/nfce-simples-nacional.xml")));
    NotaFiscal& n = k->NotasFiscais().Items(0);
    n.NFe().signature.Clear();
    n.NFe().infNFeSupl.qrCode.clear();
    n.NFe().infNFeSupl.urlChave.clear();
    n.NomeArq.clear();
    return n;
  }

  // Documents 41 and 42 sent one by one, each answered with a protocol of its own key, then loaded back
  // together as processed: their keys and protocols, in that order.
  void EnviaDoisECarrega(QStringList& chaves, QStringList& protocolos)
  {
    SefazTeste().ProtocoloPorChave = true;
    QStringList processados;
    for (const int numero : {41, 42}) {
      NotaFiscal& n = Documento();
      n.NFe().Ide.nNF = numero;
      ASSERT_TRUE(k->Enviar(QString::number(numero), false, true, true));
      processados << n.XMLOriginal();
      chaves << n.NumID();
      protocolos << n.NFe().procNFe.nProt;
    }
    k->NotasFiscais().Clear();
    for (const QString& xml : processados)
      ASSERT_TRUE(k->NotasFiscais().LoadFromString(xml));
  }
};

enum class Acao { Status, Autoriza, AutorizaNFeAssincrona, Consulta, Recibo };
enum class Erro { Nenhum, DFe, TimeOut, NFe };

} // namespace

TEST_F(Sefaz, EveryScenarioEndsAsTheServicesSay)
{
  struct Caso {
    const char* nome;
    CenarioSefaz cenario;
    Acao acao;
    std::optional<bool> resultado; // unset when the call raises
    Erro erro;
    QString mensagem; // the exception's message (or Msg) begins with it
    int cStat;
    bool processada; // the document became its nfeProc
  } casos[] = {
      {"status 107", CenarioSefaz::Normal, Acao::Status, true, Erro::Nenhum,
       QStringLiteral("Serviço em Operação"), 107, false},
      {"autorizada 100", CenarioSefaz::Normal, Acao::Autoriza, true, Erro::Nenhum, {}, 100, true},
      {"autorizada fora de prazo 150",
       CenarioSefaz::Autoriza150,
       Acao::Autoriza,
       true,
       Erro::Nenhum,
       {},
       150,
       true},
      {"duplicidade com outra chave 539",
       CenarioSefaz::Rejeita539,
       Acao::Autoriza,
       {},
       Erro::DFe,
       QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso"),
       539,
       false},
      {"duplicidade 204",
       CenarioSefaz::Rejeita204,
       Acao::Autoriza,
       {},
       Erro::DFe,
       QStringLiteral("Rejeição: Duplicidade de NF-e"),
       204,
       false},
      {"lote recebido 103 numa chamada síncrona",
       CenarioSefaz::Recebe103,
       Acao::Autoriza,
       {},
       Erro::DFe,
       QStringLiteral("Lote recebido com sucesso"),
       103,
       false},
      {"105 e depois 104 pela consulta do recibo",
       CenarioSefaz::Recebe103,
       Acao::AutorizaNFeAssincrona,
       true,
       Erro::Nenhum,
       {},
       100,
       true},
      {"consulta 217", CenarioSefaz::Consulta217, Acao::Consulta, false, Erro::Nenhum,
       QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"), 217, false},
      {"consulta 110", CenarioSefaz::Consulta110, Acao::Consulta, false, Erro::Nenhum,
       QStringLiteral("Uso Denegado"), 110, false},
      {"falha SOAP",
       CenarioSefaz::FalhaSoap,
       Acao::Status,
       {},
       Erro::DFe,
       QStringLiteral("Erro ao obter resposta do webservice.\r\n<?xml"),
       0,
       false},
      {"página HTML com 500",
       CenarioSefaz::PaginaHtml500,
       Acao::Status,
       {},
       Erro::DFe,
       QStringLiteral("Erro Interno: 0\nErro HTTP: 500"),
       0,
       false},
      {"sem o elemento do resultado",
       CenarioSefaz::SemResultado,
       Acao::Autoriza,
       {},
       Erro::DFe,
       QStringLiteral("Erro ao obter resposta do webservice."),
       0,
       false},
      {"resultado com prefixo", CenarioSefaz::ComPrefixo, Acao::Autoriza, true, Erro::Nenhum, {}, 100, true},
      // No document is loaded, so none is confirmed; the protocol read from the escaped answer gives its
      // values.
      {"corpo escapado na consulta do recibo", CenarioSefaz::CorpoEscapado, Acao::Recibo, false, Erro::Nenhum,
       QStringLiteral("Autorizado o uso da NF-e"), 100, false},
      {"digVal errado",
       CenarioSefaz::DigValErrado,
       Acao::Autoriza,
       {},
       Erro::NFe,
       QStringLiteral("DigestValue do documento ") + kChave + QStringLiteral(" não confere."),
       100,
       false},
      // Base64 tells its letters' case apart: the same digest in another case is another digest.
      {"digVal em outra caixa",
       CenarioSefaz::DigValCaixa,
       Acao::Autoriza,
       {},
       Erro::NFe,
       QStringLiteral("DigestValue do documento ") + kChave + QStringLiteral(" não confere."),
       100,
       false},
      {"mais lenta que o tempo limite",
       CenarioSefaz::Lento,
       Acao::Status,
       {},
       Erro::TimeOut,
       QStringLiteral("Connection Time Out"),
       0,
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    SefazTeste().Cenario(c.cenario);
    if (c.cenario == CenarioSefaz::Lento) k->Configuracoes().WebServices().SetTimeOut(1000);
    std::optional<bool> resultado;
    Erro erro = Erro::Nenhum;
    QString mensagem;
    int cStat = 0;
    NotaFiscal* nota = nullptr;
    try {
      switch (c.acao) {
      case Acao::Status: resultado = k->WebServices().StatusServico().Executar(); break;
      case Acao::Autoriza:
        nota = &Documento();
        resultado = k->Enviar(QStringLiteral("77"), false, true, true);
        break;
      case Acao::AutorizaNFeAssincrona:
        k->Configuracoes().Geral().SetModeloDF(moNFe);
        nota = &Documento();
        resultado = k->Enviar(QStringLiteral("77"), false, false, false);
        // 105 once, then 104: the receipt was asked for twice.
        EXPECT_EQ(k->WebServices().Retorno().Consultas(), 2);
        break;
      case Acao::Consulta:
        SefazTeste().chaves.Add(kChave); // sent before
        k->WebServices().Consulta().SetNFeChave(kChave);
        resultado = k->WebServices().Consulta().Executar();
        break;
      case Acao::Recibo:
        k->WebServices().Retorno().SetRecibo(QString::fromLatin1(bvtest::fakes::FakeSefaz::Recibo));
        resultado = k->WebServices().Retorno().Executar();
        break;
      }
    } catch (const EKitDFeExceptionTimeOut& e) {
      erro = Erro::TimeOut;
      mensagem = e.Message();
    } catch (const EKitNFeException& e) {
      erro = Erro::NFe;
      mensagem = e.Message();
    } catch (const EKitDFeException& e) {
      erro = Erro::DFe;
      mensagem = e.Message();
    }
    switch (c.acao) {
    case Acao::Status:
      cStat = k->WebServices().StatusServico().cStat;
      if (erro == Erro::Nenhum) mensagem = k->WebServices().StatusServico().Msg();
      break;
    case Acao::Autoriza:
    case Acao::AutorizaNFeAssincrona:
      cStat = c.acao == Acao::Autoriza ? k->WebServices().Enviar().cStat : k->WebServices().Retorno().cStat;
      break;
    case Acao::Consulta:
      cStat = k->WebServices().Consulta().cStat;
      mensagem = k->WebServices().Consulta().Msg();
      break;
    case Acao::Recibo:
      cStat = k->WebServices().Retorno().cStat;
      mensagem = k->WebServices().Retorno().Msg();
      break;
    }
    EXPECT_EQ(resultado, c.resultado);
    EXPECT_EQ(int(erro), int(c.erro)) << S(mensagem);
    EXPECT_TRUE(mensagem.startsWith(c.mensagem)) << S(mensagem);
    EXPECT_EQ(cStat, c.cStat);
    EXPECT_EQ(k->Status(), stIdle);
    if (nota) {
      const bool proc = nota->XMLOriginal().contains(QLatin1String("<nfeProc"));
      EXPECT_EQ(proc, c.processada);
      EXPECT_EQ(nota->Confirmada(), c.processada);
      if (c.processada) {
        EXPECT_EQ(nota->NFe().procNFe.nProt, QLatin1String(bvtest::fakes::FakeSefaz::Protocolo));
        // The processed document is saved under the document folder and keeps a signature xmlsec1 accepts.
        const QString salvo = Le(nota->CalcularNomeArquivoCompleto());
        EXPECT_TRUE(salvo.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc")))
            << S(salvo.left(80));
        const QString cmd =
            QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe "
                           "--trusted-pem '%1' '%2' >/dev/null 2>&1")
                .arg(CertificadosSefaz().Ca, nota->CalcularNomeArquivoCompleto());
        EXPECT_EQ(std::system(cmd.toLocal8Bit().constData()), 0);
      } else {
        EXPECT_TRUE(nota->NFe().procNFe.nProt.isEmpty());
      }
    }
  }
}

// The voiding service's name and action: layout 4.00, the older layouts, and Bahia's own NF-e name on 3.10.
TEST(Inutilizacao, ServiceAndActionByLayoutStateAndModel)
{
  struct Inutilizacao final : TNFeInutilizacao {
    using TNFeInutilizacao::TNFeInutilizacao;
    void Define(const QString& servico = {}, const QString& acao = {})
    {
      Clear();
      FPServico = servico;
      FPSoapAction = acao;
      DefinirServicoEAction();
    }
  };
  const QString w = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");
  const struct {
    const char* uf;
    int modelo;
    TpcnVersaoDF versao;
    TKitTipoEmissao emissao;
    QString servico, acao;
  } casos[] = {
      {"BA", 55, ve400, teNormal, w + "NFeInutilizacao4", w + "NFeInutilizacao4/nfeInutilizacaoNF"},
      {"BA", 55, ve310, teNormal, w + "NfeInutilizacao", w + "NfeInutilizacao/NfeInutilizacao"},
      {"BA", 65, ve310, teNormal, w + "NfeInutilizacao2", w + "NfeInutilizacao2"},
      {"BA", 55, ve310, teContingencia, w + "NfeInutilizacao2", w + "NfeInutilizacao2"},
      {"BA", 55, ve200, teNormal, w + "NfeInutilizacao2", w + "NfeInutilizacao2"},
      {"SP", 55, ve310, teNormal, w + "NfeInutilizacao2", w + "NfeInutilizacao2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.uf << " " << c.modelo << " " << int(c.versao) << " " << int(c.emissao));
    TKitNFe k;
    k.Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
    k.Configuracoes().Geral().VersaoDF = c.versao;
    k.Configuracoes().Geral().FormaEmissao = c.emissao;
    Inutilizacao i(&k);
    i.Modelo = c.modelo;
    i.Define();
    EXPECT_EQ(i.Servico(), c.servico);
    EXPECT_EQ(i.SoapAction(), c.acao);
  }
  // A service and action the services table names: 4.00 keeps both, Bahia's 3.10 the service, the rest neither.
  const struct {
    const char* uf;
    TpcnVersaoDF versao;
    QString acao, servico, esperadaAcao;
  } nomeados[] = {
      {"BA", ve400, "urn:inu", "urn:srv", "urn:inu"},
      {"BA", ve400, "", "urn:srv", "urn:srv/nfeInutilizacaoNF"},
      {"BA", ve310, "urn:inu", "urn:srv", "urn:srv/NfeInutilizacao"},
      {"SP", ve310, "urn:inu", w + "NfeInutilizacao2", w + "NfeInutilizacao2"},
  };
  for (const auto& c : nomeados) {
    SCOPED_TRACE(testing::Message() << c.uf << " " << int(c.versao) << " " << c.acao.toStdString());
    TKitNFe k;
    k.Configuracoes().WebServices().SetUF(QString::fromLatin1(c.uf));
    k.Configuracoes().Geral().VersaoDF = c.versao;
    Inutilizacao i(&k);
    i.Modelo = 55;
    i.Define(QStringLiteral("urn:srv"), c.acao);
    EXPECT_EQ(i.Servico(), c.servico);
    EXPECT_EQ(i.SoapAction(), c.esperadaAcao);
  }
}

// The voiding's address is the section of the model voided, whatever model the component issues.
TEST(Inutilizacao, TheAddressIsThatOfTheModelVoided)
{
  struct Inutilizacao final : TNFeInutilizacao {
    using TNFeInutilizacao::DefinirURL;
    using TNFeInutilizacao::TNFeInutilizacao;
  };
  const QString pasta = bvtest::TempDir() + QStringLiteral("/inu-modelo");
  QDir().mkpath(pasta);
  QFile f(pasta + QStringLiteral("/DEDaZEdUvuvizuz.ini"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[NFe_SP_H]\r\nNfeInutilizacao_4.00=https://nfe/inu\r\n"
          "[NFCe_SP_H]\r\nNfeInutilizacao_4.00=https://nfce/inu\r\n");
  f.close();
  for (const auto& [modelo, url] : {std::pair{55, "https://nfe/inu"}, std::pair{65, "https://nfce/inu"}}) {
    SCOPED_TRACE(modelo);
    TKitNFe k;
    k.Configuracoes().Geral().SetModeloDF(moNFCe);
    k.Configuracoes().WebServices().SetUF(QStringLiteral("SP"));
    k.Configuracoes().WebServices().Ambiente = taHomologacao;
    k.Configuracoes().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
    k.Configuracoes().Arquivos().SetIniServicos(f.fileName());
    Inutilizacao i(&k);
    i.Modelo = modelo;
    i.DefinirURL();
    EXPECT_EQ(i.URL(), QLatin1String(url));
    EXPECT_EQ(i.VersaoServico(), QStringLiteral("4.00"));
  }
}

// Before an answer the voiding's summary holds the configured environment and state and no reception time.
TEST(Inutilizacao, TheSummaryBeforeAnAnswerHasNoReceptionTime)
{
  struct Inutilizacao final : TNFeInutilizacao {
    using TNFeInutilizacao::GerarMsgLog;
    using TNFeInutilizacao::TNFeInutilizacao;
  };
  TKitNFe k;
  k.Configuracoes().WebServices().SetUF(QStringLiteral("MG"));
  k.Configuracoes().WebServices().Ambiente = taHomologacao;
  Inutilizacao i(&k);
  i.Clear();
  EXPECT_EQ(i.GerarMsgLog(), QStringLiteral("Versão Layout:  \r\nAmbiente: 2 \r\nVersão Aplicativo:  \r\n"
                                            "Status Código: 0 \r\nStatus Descrição:  \r\nUF: MG \r\n"
                                            "Recebimento:  \r\n"));
}

// The voiding's file names keep its Id from the first two digits on, the letters of an alphanumeric CNPJ
// included; blanks around the Id and anything but letters and digits are dropped.
TEST(Inutilizacao, TheFileNamesKeepTheIdFromItsFirstDigits)
{
  struct Inutilizacao final : TNFeInutilizacao {
    using TNFeInutilizacao::TNFeInutilizacao;
    using TNFeInutilizacao::GerarPrefixoArquivo;
  };
  const struct {
    const char* id;
    const char* prefixo;
  } casos[] = {
      {"ID35251122233300018165001000000007000000009", "35251122233300018165001000000007000000009"},
      {" ID352512ABC34501DE3565001000000007000000009 ", "352512ABC34501DE3565001000000007000000009"},
      {"ID3525../12AB", "352512AB"},
      {"IDX", ""},
  };
  TKitNFe k;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.id);
    Inutilizacao i(&k);
    i.ID = QString::fromLatin1(c.id);
    EXPECT_EQ(i.GerarPrefixoArquivo(), QString::fromLatin1(c.prefixo));
    TinutNFe pedido;
    pedido.ID = QString::fromLatin1(c.id);
    EXPECT_EQ(pedido.ObterNomeArquivo(), QString::fromLatin1(c.prefixo) + QStringLiteral("-ped-inu.xml"));
  }
}

// The request's Id and document element by year, state and document; the justification's and the model's
// refusals.
// A request read back: every field of it, its document a CPF where the state writes one; the answer part of a
// bare request holds the request's own fields and no status; an empty answer reads nothing.
TEST(Inutilizacao, ARequestReadsBackWithEveryField)
{
  TinutNFe pedido;
  pedido.tpAmb = taHomologacao;
  pedido.cUF = 51;
  pedido.ano = 2025;
  pedido.CNPJ = QStringLiteral("123.456.789-09");
  pedido.modelo = 65;
  pedido.serie = 3;
  pedido.nNFIni = 7;
  pedido.nNFFin = 9;
  pedido.xJust = QStringLiteral("Numeração pulada pelo caixa");
  pedido.Versao = QStringLiteral("4.00");
  const QString xml = pedido.GerarXML();

  TinutNFe lido;
  ASSERT_TRUE(lido.LerXMLFromString(xml));
  EXPECT_EQ(lido.ID, pedido.ID);
  EXPECT_EQ(lido.tpAmb, taHomologacao);
  EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                .arg(lido.cUF)
                .arg(lido.ano)
                .arg(lido.CNPJ)
                .arg(lido.modelo)
                .arg(lido.serie)
                .arg(lido.nNFIni)
                .arg(lido.nNFFin),
            QStringLiteral("51|25|12345678909|65|3|7|9"));
  EXPECT_EQ(lido.xJust, pedido.xJust);
  const TRetInutNFe& r = lido.RetInutNFe;
  EXPECT_EQ(r.cStat, 0);
  EXPECT_EQ(r.Id, pedido.ID);
  EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                .arg(r.cUF)
                .arg(r.ano)
                .arg(r.CNPJ)
                .arg(r.Modelo)
                .arg(r.Serie)
                .arg(r.nNFIni)
                .arg(r.nNFFin),
            QStringLiteral("51|25|12345678909|65|3|7|9"));
  EXPECT_EQ(r.xJust, pedido.xJust);
  // The answer reader takes the justification itself.
  TRetInutNFe direto;
  direto.XmlRetorno = xml;
  ASSERT_TRUE(direto.LerXml());
  EXPECT_EQ(direto.xJust, pedido.xJust);

  TRetInutNFe vazio;
  EXPECT_FALSE(vazio.LerXml());

  // A processed voiding holding its answer only: the request takes the answer's Id and environment.
  TinutNFe resposta;
  ASSERT_TRUE(resposta.LerXMLFromString(QStringLiteral(
      "<ProcInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><retInutNFe versao=\"4.00\">"
      "<infInut Id=\"ID135250000000077\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat>"
      "<xMotivo>Inutilizacao homologada</xMotivo><cUF>35</cUF><nProt>135250000000077</nProt></infInut>"
      "</retInutNFe></ProcInutNFe>")));
  EXPECT_EQ(resposta.ID, QStringLiteral("ID135250000000077"));
  EXPECT_EQ(resposta.tpAmb, taHomologacao);
  EXPECT_EQ(resposta.RetInutNFe.cStat, 102);
}

TEST(Inutilizacao, TheIdAndTheDocumentByYearStateAndDocumentAndTheRefusals)
{
  const struct {
    int ano, cUF;
    const char* documento;
    const char* id;
    const char* elementos;
  } casos[] = {
      {2025, 35, "11.222.333/0001-81", "ID352511222333000181650010000000070000000" "09",
       "<ano>25</ano><CNPJ>11222333000181</CNPJ>"},
      {25, 35, "11222333000181", "ID352511222333000181650010000000070000000" "09",
       "<ano>25</ano><CNPJ>11222333000181</CNPJ>"},
      {2025, 51, "123.456.789-09", "ID512500012345678909650010000000070000000" "09",
       "<ano>25</ano><CPF>12345678909</CPF>"},
      // A CNPJ of the same state keeps its digits and its own element.
      {2025, 51, "11222333000181", "ID512511222333000181650010000000070000000" "09",
       "<ano>25</ano><CNPJ>11222333000181</CNPJ>"},
      {2025, 35, "123.456.789-09", "ID352512345678909650010000000070000000" "09",
       "<ano>25</ano><CNPJ>12345678909</CNPJ>"},
      // The letters of an alphanumeric CNPJ go in upper case.
      {2025, 35, "12.abc.345/0001-xy", "ID352512ABC3450001XY650010000000070000000" "09",
       "<ano>25</ano><CNPJ>12ABC3450001XY</CNPJ>"},
      // Only a year above 2000 is reduced.
      {2000, 35, "11222333000181", "ID350011222333000181650010000000070000000" "09",
       "<ano>2000</ano><CNPJ>11222333000181</CNPJ>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.ano << " " << c.cUF << " " << c.documento);
    TinutNFe pedido;
    pedido.tpAmb = taHomologacao;
    pedido.cUF = c.cUF;
    pedido.ano = c.ano;
    pedido.CNPJ = QString::fromLatin1(c.documento);
    pedido.modelo = 65;
    pedido.serie = 1;
    pedido.nNFIni = 7;
    pedido.nNFFin = 9;
    pedido.xJust = QStringLiteral("Numeração pulada pelo caixa");
    pedido.Versao = QStringLiteral("4.00");
    const QString xml = pedido.GerarXML();
    EXPECT_EQ(pedido.ID, QString::fromLatin1(c.id));
    EXPECT_TRUE(xml.contains(QString::fromLatin1(c.elementos))) << S(xml);
    // The whole request: no declaration, every element in its place with its own value.
    if (QLatin1String(c.documento) == QLatin1String("11.222.333/0001-81"))
      EXPECT_EQ(xml, QStringLiteral("<inutNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                    "<infInut Id=\"%1\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ><cUF>35</cUF>"
                                    "<ano>25</ano><CNPJ>11222333000181</CNPJ><mod>65</mod><serie>1</serie><nNFIni>7</nNFIni>"
                                    "<nNFFin>9</nNFFin><xJust>Numeração pulada pelo caixa</xJust></infInut>"
                                    "</inutNFe>")
                         .arg(pedido.ID));
  }

  TKitNFe k;
  TNFeInutilizacao inu(&k);
  const struct {
    const char* justificativa;
    const char* erro;
  } justificativas[] = {
      {"   ", "Informar uma Justificativa para Inutilização de numeração da Nota Fiscal Eletronica"},
      {" Catorze letras ", "A Justificativa para Inutilização de numeração da Nota Fiscal Eletronica deve ter no "
                          "minimo 15 caracteres"},
  };
  for (const auto& j : justificativas) {
    try {
      inu.SetJustificativa(QString::fromUtf8(j.justificativa));
      ADD_FAILURE() << j.justificativa;
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(j.erro));
    }
  }
  inu.SetJustificativa(QStringLiteral("  Numeração pulou  "));
  EXPECT_EQ(inu.Justificativa(), QStringLiteral("Numeração pulou"));
  // The request carries the justification as stored, blanks inside it included.
  {
    TinutNFe pedido;
    pedido.xJust = QStringLiteral("Numeração  pulada   pelo caixa");
    EXPECT_TRUE(pedido.GerarXML().contains(QStringLiteral("<xJust>Numeração  pulada   pelo caixa</xJust>")));
  }
  // A refusal the log hook takes as handled leaves the setter, and the trimmed text is kept all the same.
  QStringList log;
  k.OnGerarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = true;
  };
  EXPECT_NO_THROW(inu.SetJustificativa(QStringLiteral("  curta  ")));
  EXPECT_EQ(inu.Justificativa(), QStringLiteral("curta"));
  EXPECT_EQ(log, QStringList{QStringLiteral("ERRO: A Justificativa para Inutilização de numeração da Nota Fiscal "
                                            "Eletronica deve ter no minimo 15 caracteres")});
  k.OnGerarLog = {};
  inu.Modelo = 59;
  try {
    inu.Executar();
    ADD_FAILURE() << "model 59";
  } catch (const EKitNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Modelo Inválido: 59"));
  }
}

TEST(ConsReciDFe, TheMessageAndItsFileName)
{
  TConsReciDFe c(QStringLiteral("4.00"), QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""),
                 QStringLiteral("NFe"));
  c.tpAmb = taHomologacao;
  c.nRec = QStringLiteral(" 351-000<98765 ");
  EXPECT_EQ(c.GerarXML(), QStringLiteral("<consReciNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                         "<tpAmb>2</tpAmb><nRec> 351-000&lt;98765 </nRec></consReciNFe>"));
  EXPECT_EQ(c.ObterNomeArquivo(), QStringLiteral("35100098765-ped-rec.xml"));
}

// The status and protocol-query messages: cUF only when the status message is asked to carry it.
TEST(ConsReciDFe, TheStatusAndProtocolQueryMessages)
{
  for (bool comUF : {true, false}) {
    TConsStatServ c(QStringLiteral("4.00"), QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""), QString(),
                    comUF);
    c.tpAmb = taHomologacao;
    c.cUF = 35;
    EXPECT_EQ(c.GerarXML(), QStringLiteral("<consStatServ xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">"
                                           "<tpAmb>2</tpAmb>") +
                                (comUF ? QStringLiteral("<cUF>35</cUF>") : QString()) +
                                QStringLiteral("<xServ>STATUS</xServ></consStatServ>"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}-ped-sta\\.xml$")).match(c.ObterNomeArquivo()).hasMatch())
        << S(c.ObterNomeArquivo());
  }
  // A group suffix names both tags.
  TConsStatServ g(QStringLiteral("1.00"), QStringLiteral("xmlns=\"urn:x\""), QStringLiteral("Cte"), false);
  g.tpAmb = taProducao;
  EXPECT_EQ(g.GerarXML(), QStringLiteral("<consStatServCte xmlns=\"urn:x\" versao=\"1.00\"><tpAmb>1</tpAmb>"
                                         "<xServ>STATUS</xServ></consStatServCte>"));
  TConsSitNFe s;
  s.tpAmb = taProducao;
  s.Versao = QStringLiteral("4.00");
  s.chNFe = QStringLiteral("35250111222333000181650010000000011123456780");
  EXPECT_EQ(s.GerarXML(), QStringLiteral("<consSitNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><tpAmb>1</tpAmb>"
                                         "<xServ>CONSULTAR</xServ><chNFe>35250111222333000181650010000000011123456780"
                                         "</chNFe></consSitNFe>"));
  EXPECT_EQ(s.ObterNomeArquivo(), QStringLiteral("35250111222333000181650010000000011123456780-ped-sit.xml"));
}

// The register-query message: one document, the IE first; what the caller gives is written as text.
TEST(ConsReciDFe, TheRegisterQueryMessage)
{
  struct Caso {
    const char* IE;
    const char* CNPJ;
    const char* CPF;
    const char* documento;
  };
  for (const Caso& c : {Caso{"110042490114", "11222333000181", "", "<IE>110042490114</IE>"},
                        Caso{"", "11222333000181", "52998224725", "<CNPJ>11222333000181</CNPJ>"},
                        Caso{"", "", "52998224725", "<CPF>52998224725</CPF>"},
                        Caso{"1</IE><x>", "", "", "<IE>1&lt;/IE&gt;&lt;x&gt;</IE>"}}) {
    TConsCad cons;
    cons.UF = QStringLiteral("SP");
    cons.IE = QLatin1String(c.IE);
    cons.CNPJ = QLatin1String(c.CNPJ);
    cons.CPF = QLatin1String(c.CPF);
    cons.Versao = QStringLiteral("4.00");
    EXPECT_EQ(cons.GerarXML(), QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><infCons>"
                                              "<xServ>CONS-CAD</xServ><UF>SP</UF>") +
                                   QLatin1String(c.documento) + QStringLiteral("</infCons></ConsCad>"));
  }
}

// The receipt asked for once: the answer is reported and nothing else happens (no second query, no
// document touched), the exchanges saved under the time of the query.
TEST_F(Sefaz, TheOneShotReceiptQueryAsksOnceAndOnlyReports)
{
  struct {
    const char* nome;
    CenarioSefaz cenario;
    QString recibo;
    bool resultado;
    int cStat;
    QString xMotivo;
    int protocolos;
  } casos[] = {
      {"processado 104", CenarioSefaz::Normal, QString::fromLatin1(bvtest::fakes::FakeSefaz::Recibo), true, 104,
       QStringLiteral("Lote processado"), 1},
      {"em processamento 105", CenarioSefaz::Recebe103, QString::fromLatin1(bvtest::fakes::FakeSefaz::Recibo), false,
       105, QStringLiteral("Lote em processamento"), 0},
      {"não localizado 106", CenarioSefaz::Normal, QStringLiteral("351000000000001"), false, 106,
       QStringLiteral("Lote não localizado"), 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    SefazTeste().Cenario(c.cenario);
    SefazTeste().requisicoes.Clear();
    NotaFiscal& nota = Documento();
    TNFeRecibo& r = k->WebServices().Recibo();
    r.SetRecibo(c.recibo);
    QStringList log;
    k->OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
    QList<TStatusKitNFe> estados;
    k->OnStatusChange = [&] { estados << k->Status(); };
    EXPECT_EQ(r.Executar(), c.resultado);
    k->OnGerarLog = nullptr;
    k->OnStatusChange = nullptr;
    EXPECT_EQ(estados, (QList<TStatusKitNFe>{stNFeRecibo, stIdle}));
    // The summary: the first seven lines of the repeated query's, without the message code and text.
    EXPECT_EQ(log.filter(QRegularExpression(QStringLiteral("^Versão Layout: "))),
              QStringList{QStringLiteral("Versão Layout: 4.00 \r\nAmbiente: 1 \r\nVersão Aplicativo: SP_NFCE_PL_009_V400 \r\n"
                                         "Recibo: %1 \r\nStatus Código: %2 \r\nStatus Descrição: %3 \r\nUF: SP \r\n")
                              .arg(c.recibo)
                              .arg(c.cStat)
                              .arg(c.xMotivo)});
    EXPECT_EQ(r.cStat, c.cStat);
    EXPECT_EQ(r.xMotivo, c.xMotivo);
    EXPECT_EQ(r.Msg(), c.xMotivo);
    EXPECT_EQ(r.NFeRetorno().nRec, c.recibo);
    EXPECT_EQ(r.NFeRetorno().ProtDFe.Count(), c.protocolos);
    EXPECT_EQ(k->Status(), stIdle);
    EXPECT_TRUE(nota.NFe().procNFe.nProt.isEmpty());
    EXPECT_FALSE(nota.XMLOriginal().contains(QLatin1String("<nfeProc")));
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].Servico, QStringLiteral("NFeRetAutorizacao4"));
    TConsReciDFe esperado(QStringLiteral("4.00"), QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\""),
                          QStringLiteral("NFe"));
    esperado.nRec = c.recibo;
    EXPECT_TRUE(reqs[0].Mensagem.contains(esperado.GerarXML())) << S(reqs[0].Mensagem);
    QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList({QStringLiteral("*-rec*.xml")});
    for (QString& f : salvos)
      f.replace(QRegularExpression(QStringLiteral("^\\d{14}-")), QStringLiteral("<hora>-"));
    salvos.sort();
    EXPECT_EQ(salvos, (QStringList{QStringLiteral("<hora>-ped-rec-soap.xml"), QStringLiteral("<hora>-ped-rec.xml"),
                                   QStringLiteral("<hora>-pro-rec-soap.xml"), QStringLiteral("<hora>-pro-rec.xml")}));
  }
}

// An event of a type that has no detail: the message is refused before anything is sent, and without a
// detail schema there is nothing more to check it by; after an event of another type, that type's schema
// checks the details.
TEST_F(Sefaz, AnEventOfATypeWithoutADetailIsRefusedBeforeItIsSent)
{
  struct {
    const char* nome;
    bool mensagemSemDetalhe; // a message schema that lets the detail out
    QString erro;
    bool cancelamentoAntes = false; // a cancellation with too short a justification leads the lot
    QString prefixo = QStringLiteral("Falha na validação da Mensagem do Evento: ");
  } casos[] = {
      {"o esquema da mensagem pede o detalhe", false, QStringLiteral("detEvento")},
      {"o esquema da mensagem aceita a falta", true, QStringLiteral("Schema do Evento não foi definido")},
      // The type without a detail leaves the schema of the event before it: the cancellation's.
      {"um cancelamento antes dele", true, QStringLiteral("xJust"), true,
       QStringLiteral("Falha na validação dos dados do Evento: ")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    // Types outside the state's list go to the national authority.
    QFile tabela(k->Configuracoes().Arquivos().IniServicos());
    ASSERT_TRUE(tabela.open(QIODevice::Append));
    tabela.write("[NFCe_AN_P]\r\nRecepcaoEvento_4.00=" + SefazTeste().Url().toUtf8() + "/ws/NFeRecepcaoEvento4.asmx\r\n");
    tabela.close();
    if (c.mensagemSemDetalhe) {
      const QString esquemas = pasta + QStringLiteral("/esquemas");
      QDir().mkpath(esquemas);
      for (const QFileInfo& f : QDir(bvtest::PastaEsquemasNFe()).entryInfoList(QDir::Files))
        ASSERT_TRUE(QFile::copy(f.absoluteFilePath(), esquemas + u'/' + f.fileName()));
      QFile leiaute(esquemas + QStringLiteral("/leiauteEvento_v1.00.xsd"));
      ASSERT_TRUE(leiaute.open(QIODevice::ReadOnly));
      QByteArray x = leiaute.readAll();
      leiaute.close();
      ASSERT_TRUE(x.contains("<xs:element name=\"detEvento\">"));
      x.replace("<xs:element name=\"detEvento\">", "<xs:element name=\"detEvento\" minOccurs=\"0\">");
      ASSERT_TRUE(leiaute.open(QIODevice::WriteOnly | QIODevice::Truncate));
      leiaute.write(x);
      leiaute.close();
      k->Configuracoes().Arquivos().SetPathSchemas(esquemas);
    }
    SefazTeste().requisicoes.Clear();
    auto& lote = k->EventoNFe();
    lote.Evento.Clear();
    if (c.cancelamentoAntes) {
      TInfEvento& cancela = NovoEvento(lote, teCancelamento);
      cancela.detEvento.nProt = QStringLiteral("135250000000001");
      cancela.detEvento.xJust = QStringLiteral("Curta");
    }
    TInfEvento& ev = NovoEvento(lote, teVinculoPgto);
    QString mensagem;
    try {
      k->EnviarEvento(3);
      ADD_FAILURE() << "sent";
    } catch (const EKitNFeException& e) {
      mensagem = e.Message();
    }
    EXPECT_TRUE(mensagem.startsWith(c.prefixo)) << S(mensagem);
    EXPECT_TRUE(mensagem.contains(c.erro)) << S(mensagem);
    EXPECT_EQ(c.prefixo + k->WebServices().EnvEvento().Msg(), mensagem) << "the errors are the service's message";
    EXPECT_FALSE(mensagem.contains(QLatin1String("e110300"))) << S(mensagem);
    EXPECT_TRUE(SefazTeste().requisicoes.Todos().empty());
    EXPECT_TRUE(ev.id.isEmpty()) << "the lot keeps its Ids";
  }
}

// A lot led by a cancellation goes wholly to the key's state, and every detail is checked against the
// schema of the lot's last type: the cancellation's detail is no acknowledgement, nothing is sent.
TEST_F(Sefaz, EveryDetailOfALotIsCheckedAgainstTheLastTypesSchema)
{
  auto& lote = k->EventoNFe();
  lote.Evento.Clear();
  TInfEvento& cancela = NovoEvento(lote, teCancelamento);
  cancela.detEvento.nProt = QStringLiteral("135250000000001");
  cancela.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
  TInfEvento& ciencia = NovoEvento(lote, teManifDestCiencia);
  SefazTeste().requisicoes.Clear();
  QString mensagem;
  try {
    k->EnviarEvento(6);
    ADD_FAILURE() << "sent";
  } catch (const EKitNFeException& e) {
    mensagem = e.Message();
  }
  EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha na validação dos dados do Evento: "))) << S(mensagem);
  EXPECT_EQ(QStringLiteral("Falha na validação dos dados do Evento: ") + k->WebServices().EnvEvento().Msg(), mensagem);
  EXPECT_TRUE(mensagem.contains(QLatin1String("'Cancelamento' is not an element of the set {'Ciencia da Operacao'}")))
      << S(mensagem);
  EXPECT_EQ(k->WebServices().EnvEvento().Layout(), LayNFeEvento) << "the state's service, not the national one";
  EXPECT_TRUE(SefazTeste().requisicoes.Todos().empty());
  EXPECT_TRUE(cancela.id.isEmpty() && ciencia.id.isEmpty()) << "the lot keeps its Ids";
}

// The detail of every event is checked, not only the first one's: a lot whose second cancellation has too short a
// justification is refused before it is sent.
TEST_F(Sefaz, ALaterEventsDetailIsCheckedToo)
{
  auto& lote = k->EventoNFe();
  lote.Evento.Clear();
  TInfEvento& primeiro = NovoEvento(lote, teCancelamento);
  primeiro.detEvento.nProt = QStringLiteral("135250000000001");
  primeiro.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
  TInfEvento& segundo = NovoEvento(lote, teCancelamento);
  segundo.nSeqEvento = 2; // an Id of its own
  segundo.detEvento.nProt = QStringLiteral("135250000000001");
  segundo.detEvento.xJust = QStringLiteral("Curta");
  SefazTeste().requisicoes.Clear();
  QString mensagem;
  try {
    k->EnviarEvento(6);
    ADD_FAILURE() << "sent";
  } catch (const EKitNFeException& e) {
    mensagem = e.Message();
  }
  EXPECT_EQ(QStringLiteral("Falha na validação dos dados do Evento: ") + k->WebServices().EnvEvento().Msg(), mensagem);
  EXPECT_TRUE(mensagem.contains(QLatin1String("xJust"))) << S(mensagem);
  EXPECT_TRUE(SefazTeste().requisicoes.Todos().empty());
  EXPECT_TRUE(primeiro.id.isEmpty() && segundo.id.isEmpty()) << "the lot keeps its Ids";
}

// An event that cannot be signed says so with the signer's reason and is not sent.
TEST_F(Sefaz, AnEventThatCannotBeSignedIsNotSent)
{
  k->Configuracoes().Certificados().SetArquivoPFX(pasta + QStringLiteral("/nenhum.pfx"));
  auto& lote = k->EventoNFe();
  lote.Evento.Clear();
  TInfEvento& ev = NovoEvento(lote, teCancelamento);
  ev.detEvento.nProt = QStringLiteral("135250000000001");
  ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
  SefazTeste().requisicoes.Clear();
  QString mensagem;
  try {
    k->EnviarEvento(7);
    ADD_FAILURE() << "sent";
  } catch (const std::exception& e) {
    const auto* b = dynamic_cast<const bv::Exception*>(&e);
    mensagem = b ? b->Message() : QString::fromUtf8(e.what());
  }
  EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Falha ao assinar o Envio de Evento \r\n"))) << S(mensagem);
  EXPECT_GT(mensagem.size(), QStringLiteral("Falha ao assinar o Envio de Evento \r\n").size()) << "the reason";
  EXPECT_TRUE(SefazTeste().requisicoes.Todos().empty());
  EXPECT_TRUE(ev.id.isEmpty());
}

// The lot that is sent carries each event's own fields: a correction letter whose conditions of use were
// never set goes with the standard ones.
TEST_F(Sefaz, ACorrectionLetterWithoutItsConditionsGoesWithTheStandardOnes)
{
  auto& lote = k->EventoNFe();
  lote.Evento.Clear();
  TInfEvento& ev = NovoEvento(lote, teCCe);
  ev.detEvento.xCorrecao = QStringLiteral("Endereco do destinatario corrigido para a rua certa");
  ASSERT_TRUE(ev.detEvento.xCondUso().isEmpty());
  ASSERT_TRUE(k->EnviarEvento(4));
  const auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].Mensagem.contains(QLatin1String("<xCondUso>A Carta de Correcao e disciplinada")))
      << S(reqs[0].Mensagem);
  EXPECT_EQ(lote.Evento.Items(0)->RetInfEvento.cStat, 135);
}

// The component's own cancellation of the loaded documents, correction letter and voiding (the till calls
// none of them) go out through the services with what they take from the document, the letters and the
// settings; the cancellation and the letter first empty the event lot.
TEST_F(Sefaz, TheCancellationTheCorrectionLetterAndTheVoidingOfTheComponent)
{
  const QString justificativa = QStringLiteral("Cliente desistiu da compra no caixa");
  const auto sobra = [this] { k->EventoNFe().Evento.New()->InfEvento.tpEvento = teManifDestCiencia; };
  const struct {
    const char* nome;
    std::function<void()> executa;
    QStringList servicos;
    QStringList trechos; // of the last message sent
  } casos[] = {
      {"cancelamento",
       [&] {
         Documento();
         ASSERT_TRUE(k->Enviar(QStringLiteral("5"), false, true, true));
         sobra();
         SefazTeste().requisicoes.Clear();
         ASSERT_TRUE(k->Cancelamento(justificativa, 8));
         ASSERT_EQ(k->EventoNFe().Evento.Count(), 1);
         EXPECT_EQ(k->EventoNFe().Evento.Items(0)->InfEvento.tpEvento, teCancelamento);
       },
       {"NFeConsultaProtocolo4", "NFeRecepcaoEvento4"},
       {QStringLiteral("<cOrgao>35</cOrgao>"), QStringLiteral("<CNPJ>11222333000181</CNPJ>"),
        QStringLiteral("<chNFe>") + kChave + QStringLiteral("</chNFe>"), QStringLiteral("<tpEvento>110111</tpEvento>"),
        QStringLiteral("<nProt>") + QLatin1String(bvtest::fakes::FakeSefaz::Protocolo) + QStringLiteral("</nProt>"),
        QStringLiteral("<xJust>") + justificativa + QStringLiteral("</xJust>")}},
      {"carta de correção",
       [&] {
         k->NotasFiscais().Clear();
         sobra();
         TInfEvento& carta = k->CartaCorrecao().CCe().Evento.New()->InfEvento;
         carta.tpEvento = teCancelamento; // the copy is always a correction letter
         carta.SetcOrgao(91); // not the key's state: the letter's own
         carta.CNPJ = QStringLiteral("11222333000181");
         carta.chNFe = kChave;
         carta.dhEvento = bv::Now();
         carta.nSeqEvento = 2;
         carta.detEvento.xCorrecao = QStringLiteral("Endereco do destinatario corrigido para a rua certa");
         SefazTeste().requisicoes.Clear();
         ASSERT_TRUE(k->EnviarCartaCorrecao(4));
         ASSERT_EQ(k->EventoNFe().Evento.Count(), 1);
         EXPECT_EQ(k->EventoNFe().Evento.Items(0)->InfEvento.tpEvento, teCCe);
       },
       {"NFeRecepcaoEvento4"},
       {QStringLiteral("<CNPJ>11222333000181</CNPJ>"), QStringLiteral("<chNFe>") + kChave + QStringLiteral("</chNFe>"),
        QStringLiteral("<cOrgao>91</cOrgao>"), QStringLiteral("<tpEvento>110110</tpEvento>"),
        QStringLiteral("<nSeqEvento>2</nSeqEvento>"),
        QStringLiteral("<xCorrecao>Endereco do destinatario corrigido para a rua certa</xCorrecao>")}},
      {"inutilização",
       [&] {
         SefazTeste().requisicoes.Clear();
         ASSERT_TRUE(k->Inutilizar(QStringLiteral("11222333000181"), QStringLiteral("Numeracao pulada no caixa"), 25,
                                   1, 10, 12));
         EXPECT_EQ(k->WebServices().Inutilizacao().cStat, 102);
       },
       {"NFeInutilizacao4"},
       {QStringLiteral("<ano>25</ano>"), QStringLiteral("<mod>65</mod>"), QStringLiteral("<serie>1</serie>"),
        QStringLiteral("<nNFIni>10</nNFIni>"), QStringLiteral("<nNFFin>12</nNFFin>")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    c.executa();
    QStringList servicos;
    for (const auto& r : SefazTeste().requisicoes.Todos())
      servicos << r.Servico;
    EXPECT_EQ(servicos, c.servicos);
    const QString mensagem = SefazTeste().requisicoes.Todos().empty() ? QString()
                                                                      : SefazTeste().requisicoes.Todos().back().Mensagem;
    for (const QString& t : c.trechos)
      EXPECT_TRUE(mensagem.contains(t)) << S(t) << "\n" << S(mensagem);
  }
}

TEST_F(Sefaz, SigningAgainLeavesOneSignatureAndOneQrGroupOutsideTheSignedPart)
{
  NotaFiscal& n = Documento();
  n.Assinar();
  const QString primeira = n.XMLAssinado();
  // Read back and signed again: the old signature and QR group are replaced, not repeated.
  k->NotasFiscais().Clear();
  ASSERT_TRUE(k->NotasFiscais().LoadFromString(primeira));
  NotaFiscal& m = k->NotasFiscais().Items(0);
  m.NomeArq.clear();
  m.Assinar();
  const QString xml = m.XMLAssinado();
  EXPECT_EQ(xml.count(QLatin1String("<Signature ")), 1) << S(xml);
  EXPECT_EQ(xml.count(QLatin1String("<infNFeSupl>")), 1) << S(xml);
  // The QR group stands between the signed part and the signature.
  const qsizetype fimInf = xml.indexOf(QLatin1String("</infNFe>")), supl = xml.indexOf(QLatin1String("<infNFeSupl>")),
                  assinatura = xml.indexOf(QLatin1String("<Signature "));
  EXPECT_TRUE(fimInf < supl && supl < assinatura) << S(xml);
  // The model holds the values the document carries, read back from the signature's text.
  const auto& sig = m.NFe().signature;
  ASSERT_FALSE(sig.DigestValue.isEmpty() || sig.SignatureValue.isEmpty() || sig.X509Certificate.isEmpty());
  EXPECT_TRUE(xml.contains(QStringLiteral("<X509Certificate>") + sig.X509Certificate + QStringLiteral("</X509Certificate>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<DigestValue>") + m.NFe().signature.DigestValue + QStringLiteral("</DigestValue>")));
  EXPECT_TRUE(xml.contains(QStringLiteral("<SignatureValue>") + m.NFe().signature.SignatureValue +
                           QStringLiteral("</SignatureValue>")));
  EXPECT_EQ(m.NFe().signature.URI, QStringLiteral("#") + m.NFe().infNFe.ID);
  EXPECT_NO_THROW(m.Validar()) << S(m.ErroValidacaoCompleto());
  QDir().mkpath(pasta);
  const QString arquivo = pasta + QStringLiteral("/assinada-de-novo.xml");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(xml.toUtf8());
  f.close();
  const QString cmd = QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe "
                                     "--trusted-pem '%1' '%2' >/dev/null 2>&1")
                          .arg(CertificadosSefaz().Ca, arquivo);
  EXPECT_EQ(std::system(cmd.toLocal8Bit().constData()), 0);
}

// Signing saves the signed text with its QR group, unless only processed documents are kept.
// The certificate must be the issuer's unless a hook takes the signing in hand; the QR group goes with an
// NFC-e and not with an NF-e printed in portrait.
TEST_F(Sefaz, SigningChecksTheIssuerAndAddsTheQrGroupWhereItBelongs)
{
  NotaFiscal& n = Documento();
  n.NFe().Emit.CNPJCPF = QStringLiteral("11444777000161"); // another company's
  try {
    n.Assinar();
    ADD_FAILURE() << "signed for another issuer";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
  }
  EXPECT_TRUE(n.NFe().signature.SignatureValue.isEmpty());
  int antes = 0;
  k->SSL().AntesDeAssinar = [&](QString&, const QString&, const QString&, const QString&, const QString&,
                                const QString&) { ++antes; };
  EXPECT_NO_THROW(n.Assinar());
  EXPECT_EQ(antes, 1);
  EXPECT_FALSE(n.NFe().signature.SignatureValue.isEmpty()) << "signed without the issuer's check";
  k->SSL().AntesDeAssinar = nullptr;

  // An NF-e printed in portrait carries no QR group; the NFC-e and the simplified NF-e of type 2 do. The
  // schema of layout 4.00 has no print type 6: that NF-e gets its QR group and is then refused. A layout
  // below 4.00 has a QR code but no consultation address.
  const struct {
    const char* golden;
    int modelo;
    TKitTipoImpressao tpImp;
    bool qr, recusada;
    double versao = 4.00;
    bool url = qr;
  } casos[] = {
      {"nfce-simples-nacional.xml", 65, tiNFCe, true, false},
      {"nfe-ipi-transporte-duplicatas.xml", 55, tiRetrato, false, false},
      {"nfe-ipi-transporte-duplicatas.xml", 55, tiSimplificadoTipo2, true, true},
      {"nfce-simples-nacional.xml", 65, tiNFCe, true, true, 3.10, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.golden + std::string(" tpImp ") + std::to_string(int(c.tpImp)));
    k->NotasFiscais().Clear();
    ASSERT_TRUE(k->NotasFiscais().LoadFromFile(QStringLiteral(BV_GOLDEN_DIR "/") + QLatin1String(c.golden)));
    NotaFiscal& d = k->NotasFiscais().Items(0);
    d.NFe().signature.Clear();
    d.NFe().infNFeSupl.qrCode.clear();
    d.NFe().infNFeSupl.urlChave.clear();
    d.NomeArq.clear();
    ASSERT_EQ(d.NFe().Ide.modelo, c.modelo);
    d.NFe().Ide.tpImp = c.tpImp;
    d.NFe().infNFe.Versao = c.versao;
    if (c.recusada) {
      EXPECT_THROW(d.Assinar(), EKitNFeException);
    } else {
      d.Assinar();
    }
    EXPECT_EQ(d.NFe().signature.SignatureValue.isEmpty(), c.recusada);
    EXPECT_EQ(!d.NFe().infNFeSupl.qrCode.isEmpty(), c.qr);
    EXPECT_EQ(!d.NFe().infNFeSupl.urlChave.isEmpty(), c.url);
    if (c.recusada) continue;
    EXPECT_EQ(d.XMLAssinado().contains(QLatin1String("<infNFeSupl>")), c.qr) << S(d.XMLAssinado().right(1500));
  }
  // A document that has a file name of its own is saved under it.
  NotaFiscal& comNome = Documento();
  QDir().mkpath(pasta);
  comNome.NomeArq = pasta + QStringLiteral("/proprio-nfe.xml");
  comNome.Assinar();
  EXPECT_EQ(comNome.NomeArq, pasta + QStringLiteral("/proprio-nfe.xml"));
  EXPECT_EQ(Le(comNome.NomeArq), comNome.XMLAssinado());
  // Signed again with another number, and so another key: the name follows the key, in the same folder.
  comNome.NFe().Ide.nNF += 1;
  comNome.Assinar();
  EXPECT_EQ(comNome.NomeArq, pasta + QLatin1Char('/') + comNome.NumID() + QStringLiteral("-nfe.xml"));
  EXPECT_EQ(Le(comNome.NomeArq), comNome.XMLAssinado());

  // The signed text asked of a document not signed yet is made then.
  NotaFiscal& semAssinar = Documento();
  semAssinar.GerarXML();
  ASSERT_FALSE(semAssinar.XMLOriginal().contains(QLatin1String("<Signature"))) << S(semAssinar.XMLOriginal().right(500));
  const QString assinado = semAssinar.XMLAssinado();
  EXPECT_TRUE(assinado.contains(QStringLiteral("<SignatureValue>") + semAssinar.NFe().signature.SignatureValue))
      << S(assinado.right(1500));
  EXPECT_FALSE(semAssinar.NFe().signature.SignatureValue.isEmpty());
  EXPECT_EQ(semAssinar.XMLOriginal(), assinado);
}

TEST_F(Sefaz, ASignedDocumentIsSavedWithItsQrGroupUnlessOnlyProcessedOnesAreKept)
{
  const QString nfe = pasta + QStringLiteral("/nfe");
  // Nothing is saved with saving off, nor when only processed documents are kept.
  for (const auto& [salvar, soProcessadas] : {std::pair{true, false}, std::pair{true, true}, std::pair{false, false}}) {
    SCOPED_TRACE(testing::Message() << "salvar " << salvar << " só processadas " << soProcessadas);
    QDir(nfe).removeRecursively();
    k->Configuracoes().Arquivos().Salvar = salvar;
    k->Configuracoes().Arquivos().SalvarApenasNFeProcessadas = soProcessadas;
    NotaFiscal& n = Documento();
    n.Assinar();
    ASSERT_FALSE(n.NFe().signature.SignatureValue.isEmpty());
    QStringList salvos;
    for (QDirIterator it(nfe, {QStringLiteral("*-nfe.xml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
      salvos << it.next();
    if (soProcessadas || !salvar) {
      EXPECT_TRUE(salvos.isEmpty()) << S(salvos.join(u' '));
      continue;
    }
    ASSERT_EQ(salvos.size(), 1) << S(salvos.join(u' '));
    EXPECT_TRUE(salvos[0].endsWith(QLatin1Char('/') + n.NumID() + QStringLiteral("-nfe.xml"))) << S(salvos[0]);
    const QString salvo = Le(salvos[0]);
    ASSERT_FALSE(n.NFe().infNFeSupl.qrCode.isEmpty());
    EXPECT_TRUE(salvo.contains(n.NFe().infNFeSupl.qrCode)) << S(salvo.right(1500));
    EXPECT_TRUE(salvo.contains(QStringLiteral("<urlChave>") + n.NFe().infNFeSupl.urlChave + QStringLiteral("</urlChave>")))
        << S(salvo.right(1500));
    EXPECT_TRUE(salvo.contains(QLatin1String("<SignatureValue>")));
  }
}

TEST_F(Sefaz, TheLotGoesZippedOrSignedAndTheExchangesAreSaved)
{
  NotaFiscal& n = Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral(" 77 "), false, true, true));
  auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].Zipada);
  EXPECT_TRUE(reqs[0].Envelope.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap12:Envelope"));
  // The lot number goes out trimmed (the schema takes digits only), and so do the file names.
  EXPECT_TRUE(reqs[0].Mensagem.contains(QLatin1String("<idLote>77</idLote><indSinc>1</indSinc><NFe")))
      << S(reqs[0].Mensagem.left(300));
  const QString salvar = pasta + QStringLiteral("/salvar/");
  for (const char* f : {"77-env-lot.xml", "77-env-lot-soap.xml", "77-pro-lot.xml", "77-pro-lot-soap.xml"})
    EXPECT_TRUE(QFile::exists(salvar + QLatin1String(f))) << f;
  EXPECT_TRUE(Le(salvar + QStringLiteral("77-pro-lot.xml")).contains(QLatin1String("<cStat>100</cStat>")));
  // The signed NFC-e carries its QR code and consultation address.
  EXPECT_TRUE(n.NFe().infNFeSupl.qrCode.contains(kChave + QStringLiteral("|2|1|1|")));
  EXPECT_EQ(n.NFe().infNFeSupl.urlChave,
            QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta"));
  // The signature checks out, and no longer once the signed text is changed.
  QString erros;
  EXPECT_TRUE(k->NotasFiscais().VerificarAssinatura(erros)) << S(erros);
  QString alterado = n.XMLAssinado();
  alterado.replace(QStringLiteral("<vNF>43.05</vNF>"), QStringLiteral("<vNF>43.06</vNF>"));
  ASSERT_NE(alterado, n.XMLAssinado());
  n.SetXMLOriginal(alterado);
  EXPECT_FALSE(k->NotasFiscais().VerificarAssinatura(erros));
  EXPECT_TRUE(erros.startsWith(QStringLiteral("Falha na validação da assinatura da nota: 101"))) << S(erros);

  // An NF-e lot unzipped: the signed envelope goes without a declaration (the same document, to a SEFAZ
  // that does not hold it yet).
  SefazTeste().requisicoes.Clear();
  SefazTeste().chaves.Clear();
  k->Configuracoes().Geral().SetModeloDF(moNFe);
  Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("78"), false, true, false));
  reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_FALSE(reqs[0].Zipada);
  EXPECT_TRUE(reqs[0].Envelope.startsWith("<soap12:Envelope"));

  // Every send starts from cleared authorisation and receipt objects, also one refused at once.
  ASSERT_EQ(k->WebServices().Enviar().cStat, 100);
  k->WebServices().Retorno().cStat = 104;
  k->NotasFiscais().Clear();
  EXPECT_THROW(k->Enviar(QStringLiteral("79"), false, true, false), EKitDFeException);
  EXPECT_EQ(k->WebServices().Enviar().cStat, 0);
  EXPECT_TRUE(k->WebServices().Enviar().xMotivo.isEmpty());
  EXPECT_EQ(k->WebServices().Retorno().cStat, 0);
}

// A document its schema refuses is neither signed nor sent: the component raises the validation's message,
// SEFAZ receives nothing, no signed file is saved and the model holds no signature.
TEST_F(Sefaz, ADocumentTheSchemaRefusesIsNeitherSignedNorSent)
{
  NotaFiscal& n = Documento();
  n.NFe().Emit.xFant = QString(61, u'A'); // the schema takes up to 60
  try {
    k->Enviar(QStringLiteral("77"), false, true, true);
    ADD_FAILURE() << "sent";
  } catch (const EKitNFeException& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Falha na validação dos dados da nota: 101"))) << S(e.Message());
    EXPECT_TRUE(e.Message().contains(QStringLiteral("xFant"))) << S(e.Message());
  }
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
  EXPECT_TRUE(n.NFe().signature.SignatureValue.isEmpty());
  QStringList assinados;
  for (QDirIterator it(pasta, {QStringLiteral("*-nfe.xml")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    assinados << it.next();
  EXPECT_TRUE(assinados.isEmpty()) << S(assinados.join(u' '));
  EXPECT_THROW(n.Assinar(), EKitNFeException);
  EXPECT_TRUE(n.NFe().signature.SignatureValue.isEmpty());

  // Mended, the same document is signed and sent.
  n.NFe().Emit.xFant = QStringLiteral("Bom Preco");
  EXPECT_TRUE(k->Enviar(QStringLiteral("77"), false, true, true));
  EXPECT_FALSE(n.NFe().signature.SignatureValue.isEmpty());
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 1u);
}

// The shared authoriser's clock an hour off is put back an hour, unless the answer is less than 50 minutes
// off or falls on a day of the state's summer time; another authoriser's time is never touched.
TEST_F(Sefaz, TheSharedAuthorisersReceiptTimeIsPutBackAnHourWhenItsClockIsOff)
{
  const auto texto = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + "-03:00"; };
  struct Caso {
    const char* nome;
    QString dhRecbto;
    int correcao; // seconds taken off
  };
  const QDateTime agora = QDateTime::currentDateTime();
  for (const Caso& c : {Caso{"an hour ahead", texto(agora.addSecs(3600)), 3600},
                        Caso{"twenty minutes ahead", texto(agora.addSecs(1200)), 0},
                        Caso{"an hour behind", texto(agora.addSecs(-3600)), 3600},
                        Caso{"a winter day of 2019", QStringLiteral("2019-06-03T10:00:00-03:00"), 3600},
                        Caso{"a winter day of 2015", QStringLiteral("2015-07-06T10:00:00-03:00"), 3600},
                        Caso{"a summer day of SP", QStringLiteral("2018-12-03T10:00:00-02:00"), 0}}) {
    SCOPED_TRACE(c.nome);
    SefazTeste().DhRecbtoStatus(c.dhRecbto);
    TNFeStatusServico& st = k->WebServices().StatusServico();
    st.HostSVRS = QStringLiteral("outro.example");
    ASSERT_TRUE(st.Executar());
    const QDateTime recebido = bv::ToQDateTime(st.dhRecbto);
    st.HostSVRS = QUrl(SefazTeste().Url()).host();
    ASSERT_TRUE(st.Executar());
    EXPECT_EQ(bv::ToQDateTime(st.dhRecbto).secsTo(recebido), c.correcao);
  }
}

// A call opens its log with the service's name and, once the answer is read, hands the envelope as it was
// posted and the answer's HTTP status to the transmitted hook.
TEST_F(Sefaz, ACallIsLoggedByItsServiceAndReportsWhatWasPosted)
{
  QStringList log;
  k->OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
  QList<QByteArray> enviados;
  QList<int> codigos;
  k->OnTransmitted = [&](const QByteArray& xml, int http) {
    enviados << xml;
    codigos << http;
  };
  ASSERT_TRUE(k->WebServices().StatusServico().Executar());
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.first(), QStringLiteral("Inicio TNFeStatusServico"));
  const auto requisicoes = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(requisicoes.size(), 1u);
  ASSERT_EQ(enviados.size(), 1);
  EXPECT_EQ(enviados[0], requisicoes[0].Envelope);
  EXPECT_EQ(codigos, QList<int>{200});
}

// A post the server refuses reaches the transmit-error hook with the HTTP status and the internal code the
// connection reported.
TEST_F(Sefaz, ARefusedPostHandsItsCodesToTheTransmitErrorHook)
{
  SefazTeste().Cenario(CenarioSefaz::PaginaHtml500);
  QList<int> codigos;
  k->OnTransmitError = [&](int http, int interno, const QString&, const QString&, const QString&, bool&,
                           bool& tratado) {
    codigos << http << interno;
    tratado = true;
  };
  // Taken by the hook, the post ends with no answer, which the reading meets.
  EXPECT_THROW(k->WebServices().StatusServico().Executar(), EKitDFeException);
  EXPECT_EQ(codigos, (QList<int>{500, 0}));
}

TEST_F(Sefaz, AServerTheTillDoesNotTrustIsRefusedBeforeAnythingIsSent)
{
  static bvtest::fakes::CertificadosTeste outra(bvtest::TempDir() + QStringLiteral("/outra-ca"));
  k->Configuracoes().WebServices().SetArquivoCA(outra.Ca);
  EXPECT_THROW(k->WebServices().StatusServico().Executar(), EKitDFeException);
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
  EXPECT_EQ(k->Status(), stIdle);
}

// The demo's SEFAZ gives each authorisation its own protocol number, and its query answers the same one.
TEST_F(Sefaz, EachAuthorisationHasItsOwnProtocolWhenAskedSo)
{
  SefazTeste().ProtocoloPorChave = true;
  QStringList protocolos;
  for (const int numero : {41, 42}) {
    NotaFiscal& n = Documento();
    n.NFe().Ide.nNF = numero;
    ASSERT_TRUE(k->Enviar(QString::number(numero), false, true, true));
    const QString protocolo = n.NFe().procNFe.nProt;
    EXPECT_EQ(protocolo.size(), 15) << S(protocolo);
    EXPECT_TRUE(protocolo.endsWith(QStringLiteral("0000000%1").arg(numero))) << S(protocolo);
    ASSERT_TRUE(k->Consultar());
    EXPECT_EQ(k->WebServices().Consulta().Protocolo, protocolo);
    protocolos << protocolo;
  }
  EXPECT_NE(protocolos[0], protocolos[1]);
}

// Ten documents in a row over one kept connection with one TLS handshake; SEFAZ closing it while idle
// costs a new one that resumes the session; an answer lost on the kept connection is not sent again.
TEST_F(Sefaz, DocumentsInARowGoOverOneKeptConnectionAndNoneTwice)
{
  auto& sefaz = SefazTeste();
  sefaz.Https().ConexoesPersistentes(true);
  const int conexoes = sefaz.Https().ConexoesAceitas();
  const auto autorizacoes = [&] {
    int n = 0;
    for (const auto& r : sefaz.requisicoes.Todos())
      n += r.Servico == QLatin1String("NFeAutorizacao4");
    return n;
  };
  for (int numero = 71; numero <= 80; ++numero) {
    Documento().NFe().Ide.nNF = numero;
    ASSERT_TRUE(k->Enviar(QString::number(numero), false, true, true)) << numero;
  }
  EXPECT_EQ(autorizacoes(), 10);
  EXPECT_EQ(sefaz.Https().ConexoesAceitas() - conexoes, 1);

  const int retomadas = sefaz.Https().SessoesRetomadas();
  sefaz.Https().FechaConexaoMantida();
  ASSERT_TRUE(sefaz.Https().EsperaOcioso());
  Documento().NFe().Ide.nNF = 81;
  ASSERT_TRUE(k->Enviar(QStringLiteral("81"), false, true, true));
  EXPECT_EQ(autorizacoes(), 11);
  EXPECT_EQ(sefaz.Https().ConexoesAceitas() - conexoes, 2);
  EXPECT_EQ(sefaz.Https().SessoesRetomadas() - retomadas, 1);

  sefaz.ServicosSemResposta({QStringLiteral("NFeAutorizacao4")});
  Documento().NFe().Ide.nNF = 82;
  EXPECT_THROW(k->Enviar(QStringLiteral("82"), false, true, true), std::exception);
  ASSERT_TRUE(sefaz.Https().EsperaOcioso());
  EXPECT_EQ(autorizacoes(), 12) << "the document whose answer was lost went once";
  EXPECT_EQ(sefaz.chaves.Count(), 12u);
}

// A document that already has a file gets its processed form written over it, and a copy under its own name
// in the documents folder.
TEST_F(Sefaz, AnAuthorisedDocumentWithAFileIsWrittenOverItAndUnderItsOwnName)
{
  NotaFiscal& n = Documento();
  const QString fora = pasta + QStringLiteral("/fora");
  QDir().mkpath(fora);
  n.NomeArq = fora + QStringLiteral("/documento.xml");
  QFile f(n.NomeArq);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<antigo/>");
  f.close();
  const QString dele = n.NomeArq;
  ASSERT_TRUE(k->Enviar(QStringLiteral("9"), false, true, true));
  EXPECT_TRUE(Le(dele).startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc")))
      << S(Le(dele).left(80));
  const QString proprio = n.CalcularNomeArquivoCompleto(QString(), QString());
  EXPECT_NE(proprio, dele);
  EXPECT_EQ(Le(proprio), Le(dele));
  EXPECT_EQ(n.NomeArq, proprio);
}

TEST_F(Sefaz, AProtocolQueryUpdatesTheLoadedDocumentOfItsKeyOnly)
{
  NotaFiscal& n = Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("9"), false, true, true));
  const QString assinado = n.XMLAssinado();
  // Loaded again from its signed text, the query gives it its processed form.
  k->NotasFiscais().Clear();
  ASSERT_TRUE(k->NotasFiscais().LoadFromString(assinado));
  ASSERT_TRUE(k->Consultar());
  NotaFiscal& carregada = k->NotasFiscais().Items(0);
  EXPECT_EQ(k->WebServices().Consulta().Protocolo, QLatin1String(bvtest::fakes::FakeSefaz::Protocolo));
  // The exchange is saved under the key.
  QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList({QStringLiteral("*sit*.xml")});
  salvos.sort();
  EXPECT_EQ(salvos, (QStringList{kChave + QStringLiteral("-ped-sit-soap.xml"), kChave + QStringLiteral("-ped-sit.xml"),
                                 kChave + QStringLiteral("-sit-soap.xml"), kChave + QStringLiteral("-sit.xml")}));
  EXPECT_TRUE(carregada.XMLOriginal().contains(QLatin1String("<nfeProc")))
      << S(carregada.XMLOriginal().left(100));
  EXPECT_TRUE(carregada.Confirmada());

  // Another key while a document is loaded: the answer stands, and the loaded one is neither changed nor
  // written again.
  const QString antes = carregada.XMLOriginal();
  const int statusAntes = carregada.NFe().procNFe.cStat;
  const auto arquivos = [&] {
    QStringList r;
    for (QDirIterator it(pasta + QStringLiteral("/nfe"), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
      QFile f(it.next());
      r << f.fileName() + QStringLiteral("=") +
               QString::fromUtf8(f.open(QIODevice::ReadOnly) ? f.readAll() : "");
    }
    r.sort();
    return r;
  };
  const QStringList arquivosAntes = arquivos();
  ASSERT_FALSE(arquivosAntes.isEmpty());
  QString outra = kChave.left(25) + QStringLiteral("000000102120250411");
  int dv = 0;
  ASSERT_TRUE(CalcularDigitoChaveAcesso(outra.left(43), dv));
  outra = outra.left(43) + QString::number(dv);
  SefazTeste().chaves.Add(outra); // sent by another till
  k->WebServices().Consulta().SetNFeChave(outra);
  EXPECT_TRUE(k->WebServices().Consulta().Executar());
  EXPECT_EQ(k->WebServices().Consulta().cStat, 100);
  EXPECT_EQ(k->WebServices().Consulta().Protocolo, QLatin1String(bvtest::fakes::FakeSefaz::Protocolo));
  EXPECT_EQ(carregada.XMLOriginal(), antes);
  EXPECT_EQ(carregada.NFe().procNFe.cStat, statusAntes);
  EXPECT_EQ(arquivos(), arquivosAntes);

  const QString errada = QStringLiteral("NFe") + kChave.left(43) + QStringLiteral("0");
  try {
    k->WebServices().Consulta().SetNFeChave(errada);
    ADD_FAILURE() << "an invalid key was taken";
  } catch (const EKitNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Chave \"") + errada + QStringLiteral("\" inválida."));
  }
  EXPECT_EQ(k->WebServices().Consulta().NFeChave(), outra);
  // The key of an Id: its 44 digits.
  k->WebServices().Consulta().SetNFeChave(QStringLiteral("NFe") + kChave);
  EXPECT_EQ(k->WebServices().Consulta().NFeChave(), kChave);
  // The key it already holds changes nothing: a new query's empty key set empty again is not checked.
  TKitNFe novo;
  EXPECT_NO_THROW(novo.WebServices().Consulta().SetNFeChave(QString()));
  EXPECT_TRUE(novo.WebServices().Consulta().NFeChave().isEmpty());
}

// A query by a key given empties the loaded documents and asks SEFAZ for that key, events as asked.
TEST_F(Sefaz, AQueryByAGivenKeyDropsTheLoadedDocumentsAndAsksForThatKey)
{
  for (const bool eventos : {true, false}) {
    SCOPED_TRACE(eventos);
    SetUp();
    Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("6"), false, true, true));
    Documento(); // a loaded document that the key given replaces
    auto& consulta = k->WebServices().Consulta();
    consulta.ExtrairEventos = !eventos;
    ASSERT_TRUE(k->Consultar(QStringLiteral("NFe") + kChave, eventos));
    EXPECT_EQ(k->NotasFiscais().Count(), 0);
    EXPECT_EQ(consulta.NFeChave(), kChave);
    EXPECT_EQ(consulta.ExtrairEventos, eventos);
    EXPECT_EQ(consulta.cStat, 100);
    EXPECT_EQ(consulta.Protocolo, QLatin1String(bvtest::fakes::FakeSefaz::Protocolo));
  }
}

// An answer the reader stops in (an environment that is neither 1 nor 2) keeps what was read before it: no
// status, a failed query, the loaded document as it was, even though the protocol follows in the answer.
TEST_F(Sefaz, AProtocolQueryAnswerUnreadableFromItsEnvironmentOnChangesNothing)
{
  NotaFiscal& n = Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("8"), false, true, true));
  // Loaded again as it was signed, without its protocol.
  const QString assinado = ExtrairGrupoDFeXml(n.XMLAssinado(), QStringLiteral("NFe"),
                                              QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
  k->NotasFiscais().Clear();
  ASSERT_TRUE(k->NotasFiscais().LoadFromString(assinado));
  ASSERT_FALSE(k->NotasFiscais().Items(0).Confirmada());
  const QString antes = k->NotasFiscais().Items(0).XMLOriginal();
  SefazTeste().Cenario(CenarioSefaz::ConsultaAmbiente3);
  auto& consulta = k->WebServices().Consulta();
  consulta.SetNFeChave(kChave);
  EXPECT_FALSE(consulta.Executar());
  EXPECT_EQ(consulta.cStat, 0);
  EXPECT_EQ(consulta.verAplic, QStringLiteral("SP_NFCE_PL_009_V400"));
  EXPECT_EQ(consulta.Protocolo, QString());
  const NotaFiscal& carregada = k->NotasFiscais().Items(0);
  EXPECT_EQ(carregada.XMLOriginal(), antes);
  EXPECT_FALSE(carregada.XMLOriginal().contains(QLatin1String("<nfeProc")));
  EXPECT_FALSE(carregada.Confirmada());
}

// A status that is neither processed nor cancelled (a denial carrying its own protocol, a key the SEFAZ has no
// record of) leaves the loaded document as it was and writes no file.
TEST_F(Sefaz, AProtocolQueryNeitherProcessedNorCancelledLeavesTheLoadedDocumentAlone)
{
  const struct {
    const char* nome;
    CenarioSefaz cenario;
    int cStat;
    const char* motivo;
  } casos[] = {
      {"denied", CenarioSefaz::Consulta110, 110, "Uso Denegado"},
      {"no record of the key", CenarioSefaz::Consulta217, 217, "Rejeição: NF-e não consta na base de dados da SEFAZ"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    NotaFiscal& n = Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("8"), false, true, true));
    const QString assinado = ExtrairGrupoDFeXml(n.XMLAssinado(), QStringLiteral("NFe"),
                                                QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    k->NotasFiscais().Clear();
    ASSERT_TRUE(k->NotasFiscais().LoadFromString(assinado));
    const QString antes = k->NotasFiscais().Items(0).XMLOriginal();
    const int statusAntes = k->NotasFiscais().Items(0).NFe().procNFe.cStat;
    ASSERT_TRUE(QDir(pasta + QStringLiteral("/nfe")).removeRecursively());
    k->Configuracoes().Arquivos().SalvarEvento = true;
    k->Configuracoes().Arquivos().PathEvento = pasta + QStringLiteral("/eventos");
    SefazTeste().Cenario(c.cenario);
    auto& consulta = k->WebServices().Consulta();
    consulta.ExtrairEventos = true;
    consulta.SetNFeChave(kChave);
    EXPECT_FALSE(consulta.Executar());
    EXPECT_EQ(consulta.cStat, c.cStat);
    EXPECT_EQ(consulta.XMotivo, QString::fromUtf8(c.motivo));
    const NotaFiscal& carregada = k->NotasFiscais().Items(0);
    EXPECT_EQ(carregada.XMLOriginal(), antes);
    EXPECT_EQ(carregada.NFe().procNFe.cStat, statusAntes);
    EXPECT_TRUE(carregada.NFe().procNFe.nProt.isEmpty());
    EXPECT_FALSE(QDir(pasta + QStringLiteral("/nfe")).exists());
    EXPECT_FALSE(QDir(pasta + QStringLiteral("/eventos")).exists());
  }
}

// The protocol query takes a digest in another letter case for the document's own; the authorisation does not.
TEST_F(Sefaz, TheProtocolQueryComparesTheDigestInUpperCase)
{
  Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("5"), false, true, true));
  SefazTeste().Cenario(CenarioSefaz::DigValCaixa);
  auto& consulta = k->WebServices().Consulta();
  consulta.SetNFeChave(kChave);
  EXPECT_TRUE(consulta.Executar());
  EXPECT_EQ(consulta.cStat, 100);
  EXPECT_NE(consulta.protNFe().digVal, k->NotasFiscais().Items(0).NFe().signature.DigestValue);
  EXPECT_EQ(consulta.protNFe().digVal.toUpper(), k->NotasFiscais().Items(0).NFe().signature.DigestValue.toUpper());

  // Another digest is refused while the digest is checked, and taken when it is not.
  SefazTeste().Cenario(CenarioSefaz::DigValErrado);
  const QString antes = k->NotasFiscais().Items(0).XMLOriginal();
  const int statusAntes = k->NotasFiscais().Items(0).NFe().procNFe.cStat;
  try {
    consulta.Executar();
    ADD_FAILURE() << "another digest was taken";
  } catch (const EKitNFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("DigestValue do documento ") + kChave + QStringLiteral(" não confere."));
  }
  // The document is not changed.
  EXPECT_EQ(k->NotasFiscais().Items(0).XMLOriginal(), antes);
  EXPECT_EQ(k->NotasFiscais().Items(0).NFe().procNFe.cStat, statusAntes);
  k->Configuracoes().Geral().ValidarDigest = false;
  EXPECT_TRUE(consulta.Executar());
  EXPECT_EQ(consulta.protNFe().digVal, QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA="));
}

TEST_F(Sefaz, ACancellationEventIsSignedSentAndItsProcessedEventSaved)
{
  struct {
    const char* nome;
    CenarioSefaz cenario;
    int cStat;
    bool registrado;
  } casos[] = {{"registrado 135", CenarioSefaz::Normal, 135, true},
               {"duplicidade 573", CenarioSefaz::Cancela573, 573, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    k->Configuracoes().Arquivos().SalvarEvento = true;
    k->Configuracoes().Arquivos().PathEvento = pasta + QStringLiteral("/eventos");
    Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("5"), false, true, true));
    SefazTeste().Cenario(c.cenario);
    auto& lote = k->EventoNFe();
    lote.Evento.Clear();
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = teCancelamento;
    ev.dhEvento = bv::Now();
    ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
    ASSERT_TRUE(k->EnviarEvento(1));
    // The exchange is saved under the lot's number.
    const QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList({QStringLiteral("*eve*.xml")});
    EXPECT_TRUE(salvos.contains(QStringLiteral("1-ped-eve.xml")) && salvos.contains(QStringLiteral("1-eve.xml")))
        << S(salvos.join(u' '));
    // The component filled the key, the issuer and the document's protocol.
    EXPECT_EQ(ev.chNFe, kChave);
    EXPECT_EQ(ev.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(ev.detEvento.nProt, QLatin1String(bvtest::fakes::FakeSefaz::Protocolo));
    const TRetInfEvento& ret = lote.Evento.Items(0)->RetInfEvento;
    EXPECT_EQ(k->WebServices().EnvEvento().cStat, 128);
    EXPECT_EQ(ret.cStat, c.cStat);
    const QString arquivo = ret.NomeArquivo;
    if (c.registrado) {
      EXPECT_EQ(ret.nProt, QLatin1String(bvtest::fakes::FakeSefaz::ProtocoloEvento));
      EXPECT_TRUE(
          arquivo.endsWith(QStringLiteral("/110111") + kChave + QStringLiteral("01-procEventoNFe.xml")))
          << S(arquivo);
      const QString cmd =
          QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infEvento "
                         "--trusted-pem '%1' '%2' >/dev/null 2>&1")
              .arg(CertificadosSefaz().Ca, arquivo);
      EXPECT_EQ(std::system(cmd.toLocal8Bit().constData()), 0);
      EXPECT_TRUE(Le(arquivo).contains(QLatin1String("<retEvento versao=\"1.00\"><infEvento>")));
    } else {
      EXPECT_TRUE(arquivo.isEmpty());
      EXPECT_TRUE(ret.XML.isEmpty());
    }
  }
}

TEST_F(Sefaz, ARangeIsVoidedAndItsProcessedVoidingSaved)
{
  k->Configuracoes().Arquivos().PathInu = pasta + QStringLiteral("/inu");
  // The justification is trimmed and needs 15 characters.
  EXPECT_THROW(
      k->Inutilizar(QStringLiteral("11.222.333/0001-81"), QStringLiteral("  curta demais  "), 2025, 1, 7, 9),
      EKitDFeException);
  EXPECT_THROW(k->Inutilizar(QStringLiteral("11.222.333/0001-80"),
                             QStringLiteral("Numeração pulada pelo caixa"), 2025, 1, 7, 9),
               EKitNFeException);
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);

  ASSERT_TRUE(k->Inutilizar(QStringLiteral("11.222.333/0001-81"),
                            QStringLiteral("  Numeração pulada pelo caixa  "), 2025, 1, 7, 9));
  auto& inu = k->WebServices().Inutilizacao();
  const QString id = QStringLiteral("3525112223330001816500100000000700000000") + QStringLiteral("9");
  EXPECT_EQ(inu.ID, QStringLiteral("ID") + id);
  EXPECT_EQ(inu.cStat, 102);
  EXPECT_EQ(inu.Protocolo, QLatin1String(bvtest::fakes::FakeSefaz::ProtocoloEvento));
  EXPECT_TRUE(inu.NomeArquivo.endsWith(QStringLiteral("/") + id + QStringLiteral("-procInutNFe.xml")))
      << S(inu.NomeArquivo);
  const QString salvo = Le(inu.NomeArquivo);
  EXPECT_TRUE(salvo.startsWith(
      QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\"")));
  // The processed voiding: the namespace, the signed request, the answer as received, in that order.
  EXPECT_TRUE(inu.XML_ProcInutNFe.startsWith(QLatin1String(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ProcInutNFe versao=\"4.00\" "
      "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe ")))
      << S(inu.XML_ProcInutNFe);
  EXPECT_GT(inu.XML_ProcInutNFe.indexOf(QLatin1String("</Signature></inutNFe><retInutNFe")), 0) << S(inu.XML_ProcInutNFe);
  EXPECT_TRUE(inu.XML_ProcInutNFe.endsWith(QLatin1String("</retInutNFe></ProcInutNFe>"))) << S(inu.XML_ProcInutNFe);
  const QString cmd =
      QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infInut "
                     "--trusted-pem '%1' '%2' >/dev/null 2>&1")
          .arg(CertificadosSefaz().Ca, inu.NomeArquivo);
  EXPECT_EQ(std::system(cmd.toLocal8Bit().constData()), 0);
  const auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(
      reqs[0].Mensagem.contains(QLatin1String("<ano>25</ano><CNPJ>11222333000181</CNPJ><mod>65</mod>")));
  EXPECT_TRUE(reqs[0].Mensagem.contains(QStringLiteral("<xJust>Numeração pulada pelo caixa</xJust>")))
      << S(reqs[0].Mensagem);
  // The exchange is saved under the Id's digits.
  QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList({QStringLiteral("*inu*.xml")});
  salvos.sort();
  EXPECT_EQ(salvos, (QStringList{id + QStringLiteral("-inu-soap.xml"), id + QStringLiteral("-inu.xml"),
                                 id + QStringLiteral("-ped-inu-soap.xml"), id + QStringLiteral("-ped-inu.xml")}));

  // A clearing empties the answer but keeps what was asked, the Id and the voiding's file.
  inu.Clear();
  EXPECT_EQ(inu.cStat, 0);
  EXPECT_EQ(inu.ID, QStringLiteral("ID") + id);
  EXPECT_TRUE(inu.NomeArquivo.endsWith(QStringLiteral("/") + id + QStringLiteral("-procInutNFe.xml")));
  EXPECT_EQ(QStringLiteral("%1|%2|%3|%4").arg(inu.NumeroInicial).arg(inu.NumeroFinal).arg(inu.Serie).arg(inu.Justificativa()),
            QStringLiteral("7|9|1|Numeração pulada pelo caixa"));
  // The stored document reads back with its request and its answer.
  TinutNFe lido;
  ASSERT_TRUE(lido.LerXMLFromString(salvo));
  EXPECT_EQ(lido.nNFIni, 7);
  EXPECT_EQ(lido.nNFFin, 9);
  EXPECT_EQ(lido.RetInutNFe.cStat, 102);
  EXPECT_EQ(lido.RetInutNFe.nProt, QLatin1String(bvtest::fakes::FakeSefaz::ProtocoloEvento));
  EXPECT_EQ(lido.ObterNomeArquivo(), id + QStringLiteral("-ped-inu.xml"));
  EXPECT_EQ(lido.Versao, QStringLiteral("4.00"));
  EXPECT_EQ(lido.XML, salvo);
  EXPECT_EQ(lido.tpAmb, taProducao);
  EXPECT_EQ(lido.RetInutNFe.CNPJ + u'|' + QString::number(lido.RetInutNFe.Modelo) + u'|' +
                QString::number(lido.RetInutNFe.nNFFin),
            QStringLiteral("11222333000181|65|9"));
  EXPECT_NE(double(lido.RetInutNFe.dhRecbto), 0.0);
  // The answer holds no justification: the request's is taken.
  EXPECT_EQ(lido.RetInutNFe.xJust, QStringLiteral("Numeração pulada pelo caixa"));
  EXPECT_FALSE(TinutNFe().LerXMLFromString(QStringLiteral("<ProcInutNFe><inutNFe>")));
  // The root's name is taken in any case: a "procInutNFe" document reads the same.
  TinutNFe minusculo;
  const QString raizMinuscula =
      QString(salvo).replace(QLatin1String("ProcInutNFe"), QLatin1String("procInutNFe"));
  ASSERT_TRUE(minusculo.LerXMLFromString(raizMinuscula));
  EXPECT_EQ(QStringLiteral("%1|%2|%3").arg(minusculo.Versao).arg(minusculo.nNFIni).arg(minusculo.nNFFin),
            QStringLiteral("4.00|7|9"));
  // Read with its signature, the request is written again signed: the signature still holds.
  ASSERT_FALSE(lido.signature.DigestValue.isEmpty());
  const QString reescrito = pasta + QStringLiteral("/reescrito.xml");
  {
    QFile f(reescrito);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lido.GerarXML().toUtf8());
  }
  EXPECT_EQ(std::system(QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infInut "
                                       "--trusted-pem '%1' '%2' >/dev/null 2>&1")
                            .arg(CertificadosSefaz().Ca, reescrito)
                            .toLocal8Bit()
                            .constData()),
            0)
      << S(lido.GerarXML());
  // From the file, the same; a missing file reads nothing.
  TinutNFe doArquivo;
  ASSERT_TRUE(doArquivo.LerXML(inu.NomeArquivo));
  EXPECT_EQ(doArquivo.ID, inu.ID);
  EXPECT_EQ(doArquivo.RetInutNFe.cStat, 102);
  EXPECT_FALSE(TinutNFe().LerXML(pasta + QStringLiteral("/nenhum.xml")));
  // A bare request: its fields and signature, an answer part without status.
  TinutNFe pedido;
  ASSERT_TRUE(pedido.LerXMLFromString(reqs[0].Mensagem));
  EXPECT_EQ(pedido.ID, inu.ID);
  EXPECT_EQ(pedido.nNFFin, 9);
  EXPECT_EQ(pedido.RetInutNFe.cStat, 0);
  EXPECT_EQ(pedido.RetInutNFe.Id, inu.ID);
  EXPECT_EQ(pedido.signature.DigestValue, lido.signature.DigestValue);

  // Files kept apart by issuer: the voiding goes to the folder of the CNPJ it voids for, not the certificate's.
  k->Configuracoes().Arquivos().SepararPorCNPJ = true;
  ASSERT_TRUE(k->Inutilizar(QStringLiteral("11.444.777/0001-61"), QStringLiteral("Numeração pulada pelo caixa"),
                            2025, 1, 10, 12));
  EXPECT_TRUE(inu.NomeArquivo.contains(QStringLiteral("/11444777000161/"))) << S(inu.NomeArquivo);
  EXPECT_TRUE(QFile::exists(inu.NomeArquivo)) << S(inu.NomeArquivo);
}

// The request voids in the configured state: its code opens the Id and fills cUF.
TEST_F(Sefaz, TheVoidingRequestCarriesTheConfiguredStatesCode)
{
  struct Inutilizacao final : TNFeInutilizacao {
    using TNFeInutilizacao::TNFeInutilizacao;
    QString Pedido()
    {
      DefinirDadosMsg();
      return FPDadosMsg;
    }
  };
  k->Configuracoes().WebServices().SetUF(QStringLiteral("MG"));
  Inutilizacao i(k.get());
  i.CNPJ = cnpjInu;
  i.Modelo = 65;
  i.Serie = 1;
  i.Ano = 2025;
  i.NumeroInicial = 7;
  i.NumeroFinal = 9;
  i.SetJustificativa(motivoInu);
  const QString pedido = i.Pedido();
  EXPECT_EQ(i.ID, QStringLiteral("ID31251122233300018165001000000007000000009"));
  EXPECT_TRUE(pedido.contains(QLatin1String("<cUF>31</cUF>"))) << S(pedido);
}

// A voiding done is summed up in the log, seven lines; one whose request cannot be signed is never sent.
TEST_F(Sefaz, AVoidingIsSummedUpAndOneThatCannotBeSignedIsNotSent)
{
  QStringList log;
  k->OnGerarLog = [&](const QString& linha, bool&) { log << linha; };
  const QString &cnpj = cnpjInu, &motivo = motivoInu;
  ASSERT_TRUE(InutilizaSeteANove());
  auto& inu = k->WebServices().Inutilizacao();
  ASSERT_NE(double(inu.dhRecbto), 0.0);
  ASSERT_FALSE(inu.verAplic.isEmpty());
  const QStringList resumos = log.filter(QRegularExpression(QStringLiteral("^Versão Layout: ")));
  EXPECT_EQ(resumos, QStringList{QStringLiteral("Versão Layout: 4.00 \r\nAmbiente: 1 \r\nVersão Aplicativo: %1 \r\n"
                                                "Status Código: 102 \r\nStatus Descrição: %2 \r\nUF: SP \r\n"
                                                "Recebimento: %3 \r\n")
                                     .arg(inu.verAplic, inu.xMotivo,
                                          bv::ToQDateTime(inu.dhRecbto).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))})
      << S(log.join(u'|'));

  k->Configuracoes().Certificados().SetArquivoPFX(pasta + QStringLiteral("/nenhum.pfx"));
  SefazTeste().requisicoes.Clear();
  QString mensagem;
  try {
    k->Inutilizar(cnpj, motivo, 2025, 1, 10, 12);
    ADD_FAILURE() << "voided";
  } catch (const std::exception& e) {
    const auto* b = dynamic_cast<const bv::Exception*>(&e);
    mensagem = b ? b->Message() : QString::fromUtf8(e.what());
  }
  const QString inicio = QStringLiteral("Falha ao assinar Inutilização Nota Fiscal Eletrônica \r\n");
  EXPECT_TRUE(mensagem.startsWith(inicio)) << S(mensagem);
  EXPECT_GT(mensagem.size(), inicio.size()) << "the reason";
  EXPECT_TRUE(SefazTeste().requisicoes.Todos().empty());
}

// The same range voided again: its answer is kept as a processed voiding and saved, but the call fails with
// it; a range that overlaps one voided before: the call fails and nothing is built.
TEST_F(Sefaz, AVoidingRepeatedKeepsItsAnswerAndAnOverlapKeepsNothing)
{
  const QString &cnpj = cnpjInu, &motivo = motivoInu;
  ASSERT_TRUE(InutilizaSeteANove());
  auto& inu = k->WebServices().Inutilizacao();
  const QString arquivo = inu.NomeArquivo;
  ASSERT_TRUE(QFile::remove(arquivo));
  const struct {
    const char* nome;
    int inicial, final, cStat;
    const char* mensagem;
    bool guardada;
  } casos[] = {
      {"the same range", 7, 9, 563,
       "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização", true},
      {"an overlapping range", 8, 10, 256,
       "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      k->Inutilizar(cnpj, motivo, 2025, 1, c.inicial, c.final);
      ADD_FAILURE() << "voided";
    } catch (const EKitDFeException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.mensagem));
    }
    EXPECT_EQ(inu.cStat, c.cStat);
    EXPECT_EQ(inu.XML_ProcInutNFe.contains(QStringLiteral("<cStat>%1</cStat>").arg(c.cStat)), c.guardada)
        << S(inu.XML_ProcInutNFe);
    EXPECT_EQ(inu.XML_ProcInutNFe.isEmpty(), !c.guardada) << "nothing of the voiding before is left";
    EXPECT_EQ(inu.NomeArquivo, arquivo) << "the name of the last voiding kept";
  }
  // Only the repeated range's answer was saved, under the range's name.
  EXPECT_TRUE(Le(arquivo).contains(QStringLiteral("<cStat>563</cStat>")));
}

// The voiding's folder follows the file settings (the issuer's CNPJ, the voided model's prefix); the
// processed voiding is written only when the settings save files, though its name is kept either way; an
// answer without its result element raises and builds nothing.
TEST_F(Sefaz, TheVoidingsFolderAndFileFollowTheSettingsAndAnAnswerWithoutResultRaises)
{
  const QString &cnpj = cnpjInu, &motivo = motivoInu;
  const QString id = QStringLiteral("3525112223330001816500100000000700000000") + QStringLiteral("9");
  const struct {
    const char* nome;
    bool salvar, separar;
    const char* subpasta;
  } casos[] = {
      {"saved, one folder", true, false, ""},
      {"saved, by CNPJ and model", true, true, "/11222333000181/NFCe"},
      {"not saved", false, false, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    auto& arq = k->Configuracoes().Arquivos();
    arq.PathInu = pasta + QStringLiteral("/inu");
    arq.Salvar = c.salvar;
    arq.SepararPorCNPJ = c.separar;
    arq.SepararPorModelo = c.separar;
    ASSERT_TRUE(k->Inutilizar(cnpj, motivo, 2025, 1, 7, 9));
    auto& inu = k->WebServices().Inutilizacao();
    const QString nome = pasta + QStringLiteral("/inu") + QLatin1String(c.subpasta) + QLatin1Char('/') + id +
                         QStringLiteral("-procInutNFe.xml");
    EXPECT_EQ(inu.NomeArquivo, nome);
    EXPECT_EQ(QFile::exists(nome), c.salvar);
    EXPECT_TRUE(inu.XML_ProcInutNFe.contains(QLatin1String("<cStat>102</cStat>")));
    if (c.salvar) EXPECT_EQ(Le(nome), inu.XML_ProcInutNFe);
  }

  SetUp();
  k->Configuracoes().Arquivos().PathInu = pasta + QStringLiteral("/inu");
  SefazTeste().Cenario(CenarioSefaz::SemResultado);
  try {
    k->Inutilizar(cnpj, motivo, 2025, 1, 7, 9);
    ADD_FAILURE() << "voided";
  } catch (const EKitDFeException& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao obter resposta do webservice."))) << S(e.Message());
  }
  auto& inu = k->WebServices().Inutilizacao();
  EXPECT_EQ(inu.cStat, 0);
  EXPECT_TRUE(inu.XML_ProcInutNFe.isEmpty());
  EXPECT_TRUE(inu.NomeArquivo.isEmpty());
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 1u);
  SefazTeste().Cenario(CenarioSefaz::Normal);

  // A justification refused while the log hook takes the failure as handled: no exception, the trimmed text
  // is kept.
  QStringList log;
  k->OnGerarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = true;
  };
  inu.SetJustificativa(QStringLiteral("  curta demais  "));
  EXPECT_EQ(inu.Justificativa(), QStringLiteral("curta demais"));
  EXPECT_TRUE(log.contains(QStringLiteral("ERRO: A Justificativa para Inutilização de numeração da Nota Fiscal "
                                          "Eletronica deve ter no minimo 15 caracteres")))
      << S(log.join(u'|'));
  k->OnGerarLog = nullptr;
}

// The voiding's answer is found under each of its result elements, and its environment and state are taken.
TEST_F(Sefaz, TheVoidingAnswerIsReadUnderEachOfItsResultElements)
{
  for (const char* elemento : {"nfeInutilizacaoNF2Result", "nfeInutilizacaoNFResult", "nfeResultMsg"}) {
    SCOPED_TRACE(elemento);
    SetUp();
    k->Configuracoes().Arquivos().Salvar = false;
    const QString nome = QLatin1String(elemento);
    k->OnTransmit = [&](const QString&, const QString&, const QString&, const QString&, QString& r, int& http, int&) {
      http = 200;
      r = QStringLiteral("<Envelope><Body><") + nome +
          QStringLiteral("><retInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infInut>"
                         "<tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat><xMotivo>Inutilizacao homologada"
                         "</xMotivo><cUF>41</cUF><ano>25</ano><CNPJ>11222333000181</CNPJ><mod>65</mod><serie>1</serie>"
                         "<nNFIni>7</nNFIni><nNFFin>9</nNFFin><dhRecbto>2025-01-15T10:05:03-03:00</dhRecbto>"
                         "<nProt>135250000000077</nProt></infInut></retInutNFe></") +
          nome + QStringLiteral("></Body></Envelope>");
    };
    ASSERT_TRUE(k->Inutilizar(QStringLiteral("11.222.333/0001-81"), QStringLiteral("Numeração pulada pelo caixa"),
                              2025, 1, 7, 9));
    auto& inu = k->WebServices().Inutilizacao();
    EXPECT_EQ(inu.cStat, 102);
    EXPECT_EQ(inu.Protocolo, QStringLiteral("135250000000077"));
    // The environment and the state are the answer's, not the configured production in SP.
    EXPECT_EQ(inu.TpAmb, taHomologacao);
    EXPECT_EQ(inu.cUF, 41);
    k->OnTransmit = nullptr;
  }
}

// A voiding whose answer holds no result keeps nothing of the answer before it but the name of its file.
TEST_F(Sefaz, AVoidingWithoutAnAnswerKeepsNothingOfTheAnswerBefore)
{
  const QString &cnpj = cnpjInu, &motivo = motivoInu;
  ASSERT_TRUE(InutilizaSeteANove());
  auto& inu = k->WebServices().Inutilizacao();
  const QString arquivo = inu.NomeArquivo;
  ASSERT_FALSE(inu.Protocolo.isEmpty() || inu.verAplic.isEmpty() || inu.xMotivo.isEmpty() || inu.versao.isEmpty());
  SefazTeste().Cenario(CenarioSefaz::SemResultado);
  EXPECT_THROW(k->Inutilizar(cnpj, motivo, 2025, 1, 10, 12), EKitDFeException);
  SefazTeste().Cenario(CenarioSefaz::Normal);
  EXPECT_EQ(QStringList({inu.Protocolo, inu.verAplic, inu.xMotivo, inu.versao, QString::number(inu.cStat),
                         QString::number(double(inu.dhRecbto)), inu.XML_ProcInutNFe}),
            QStringList({"", "", "", "", "0", "0", ""}));
  EXPECT_EQ(inu.NomeArquivo, arquivo);
}

// Whatever the justification holds, the request is a signed inutNFe the schema takes, and it carries the
// text: escaped, and cleaned only of what the schema refuses.
TEST_F(Sefaz, AnyJustificationGivesAValidSignedVoidingRequest)
{
  const struct {
    const char* nome;
    QString justificativa, enviada;
  } casos[] = {
      {"e comercial e menor que", QStringLiteral("Cliente & Cia <desistiu> da compra"), {}},
      {"fecha o elemento", QStringLiteral("Numeração pulada</xJust><xServ>NADA</xServ>"), {}},
      {"aspas e CDATA", QStringLiteral("Erro \"grave\" no 'caixa' ]]> e fim"), {}},
      {"entidades escritas", QStringLiteral("Texto com &lt; e &#60; e &amp; literais"), {}},
      {"quebra de linha e tabulação", QStringLiteral("Linha um do motivo\r\nLinha\tdois"),
       QStringLiteral("Linha um do motivo;Linha dois")},
      {"fora do Latin-1", QStringLiteral("Numeração — pulada “no” caixa €"),
       QStringLiteral("Numeração - pulada \"no\" caixa EUR")},
      {"caractere de controle", QStringLiteral("Motivo\x01 com controle"), QStringLiteral("Motivo com controle")},
  };
  int numero = 10;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    k->Configuracoes().Arquivos().PathInu = pasta + QStringLiteral("/inu");
    const QString enviada = c.enviada.isEmpty() ? c.justificativa : c.enviada;
    numero += 10;
    bool ok = false;
    try {
      ok = k->Inutilizar(QStringLiteral("11.222.333/0001-81"), c.justificativa, 2025, 1, numero, numero + 2);
    } catch (const EKitDFeException& e) {
      ADD_FAILURE() << S(e.Message());
    }
    EXPECT_TRUE(ok);
    for (const QString& e : SefazTeste().problemas.Todos())
      ADD_FAILURE() << "the fake refused the request: " << S(e);
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 1u);
    auto& inu = k->WebServices().Inutilizacao();
    // The request on its own, against the schema of the service.
    const QString pedido = pasta + QStringLiteral("/pedido.xml");
    QFile f(pedido);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reqs[0].Mensagem.toUtf8());
    f.close();
    const QString xmllint =
        QStringLiteral("xmllint --noout --schema '" BV_SOURCE_DIR "/resources/Schemas/NFe/inutNFe_v4.00.xsd' "
                       "'%1' >/dev/null 2>&1")
            .arg(pedido);
    EXPECT_EQ(std::system(xmllint.toLocal8Bit().constData()), 0) << S(reqs[0].Mensagem);
    const QString xmlsec =
        QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infInut "
                       "--trusted-pem '%1' '%2' >/dev/null 2>&1")
            .arg(CertificadosSefaz().Ca, inu.NomeArquivo);
    EXPECT_EQ(std::system(xmlsec.toLocal8Bit().constData()), 0);
    TinutNFe lido;
    ASSERT_TRUE(lido.LerXMLFromString(Le(inu.NomeArquivo)));
    EXPECT_EQ(lido.xJust, enviada);
    EXPECT_EQ(lido.nNFIni, numero);
    EXPECT_EQ(lido.ID, inu.ID);
  }
}

TEST_F(Sefaz, ACancelledDocumentKeepsTheTextItWasSignedWith)
{
  for (bool atualizar : {true, false}) {
    SCOPED_TRACE(atualizar ? "AtualizarXMLCancelado" : "sem AtualizarXMLCancelado");
    SetUp();
    k->Configuracoes().Geral().AtualizarXMLCancelado = atualizar;
    NotaFiscal& n = Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("3"), false, true, true));
    const QString nfe = ExtrairGrupoDFeXml(n.XMLAssinado(), QStringLiteral("NFe"),
                                           QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    ASSERT_FALSE(nfe.isEmpty());
    SefazTeste().Cenario(CenarioSefaz::Consulta101);
    k->Configuracoes().Arquivos().SalvarEvento = true;
    k->Configuracoes().Arquivos().PathEvento = pasta + QStringLiteral("/eventos");
    // Saved only when processed at the send: the query writes the document it brought up to date, cancelled
    // or not, where it is missing.
    k->Configuracoes().Arquivos().SalvarApenasNFeProcessadas = true;
    ASSERT_TRUE(QFile::remove(n.CalcularNomeArquivoCompleto()));
    ASSERT_TRUE(k->Consultar({}, true));
    auto& consulta = k->WebServices().Consulta();
    EXPECT_EQ(consulta.cStat, 101);
    EXPECT_EQ(consulta.Protocolo, QLatin1String(bvtest::fakes::FakeSefaz::ProtocoloEvento));
    NotaFiscal& carregada = k->NotasFiscais().Items(0);
    EXPECT_EQ(carregada.cStat(), atualizar ? 101 : 100);
    EXPECT_EQ(carregada.NFe().procNFe.nProt,
              QLatin1String(atualizar ? bvtest::fakes::FakeSefaz::ProtocoloEvento
                                      : bvtest::fakes::FakeSefaz::Protocolo));
    // The signed document element is carried over untouched, so its signature still holds.
    EXPECT_TRUE(carregada.XMLOriginal().contains(nfe.mid(nfe.indexOf(QLatin1String("<NFe")))));
    ASSERT_TRUE(QFile::exists(carregada.CalcularNomeArquivoCompleto()));
    const QString cmd =
        QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:infNFe "
                       "--trusted-pem '%1' '%2' >/dev/null 2>&1")
            .arg(CertificadosSefaz().Ca, carregada.CalcularNomeArquivoCompleto());
    EXPECT_EQ(std::system(cmd.toLocal8Bit().constData()), 0);
    // The document with its events, and each event in a file of its own.
    EXPECT_TRUE(consulta.RetNFeDFe.contains(QLatin1String("</procNFe><procEventoNFe")))
        << S(consulta.RetNFeDFe.left(200));
    const QString pastaNFe = QFileInfo(carregada.CalcularNomeArquivoCompleto()).path();
    EXPECT_TRUE(QFile::exists(pastaNFe + QStringLiteral("/") + kChave + QStringLiteral("-NFeDFe.xml")));
    const QStringList eventos =
        QDir(pasta + QStringLiteral("/eventos"))
            .entryList({QStringLiteral("*-procEventoNFe.xml")}, QDir::Files, QDir::NoSort);
    QStringList todos;
    QDirIterator it(pasta + QStringLiteral("/eventos"), {QStringLiteral("*-procEventoNFe.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      todos << QFileInfo(it.next()).fileName();
    EXPECT_EQ(todos, QStringList{QStringLiteral("110111") + kChave + QStringLiteral("01-procEventoNFe.xml")});
  }
}

TEST_F(Sefaz, TheOfflineVersionThreeQrCodeIsSignedWithTheCertificate)
{
  k->Configuracoes().Geral().VersaoQRCode = veqr300;
  NotaFiscal& n = Documento();
  n.NFe().infNFe.ID = QStringLiteral("NFe35250311222333000181650010000001019202504117");
  n.NFe().signature.DigestValue = QStringLiteral("bWVyY2VhcmlhIGJvbSBwcmVjbz0=");
  n.NFe().Dest.CNPJCPF = QStringLiteral("123.456.789-09");
  const QString qr = k->GetURLQRCode(n.NFe());
  const QString p = QStringLiteral("35250311222333000181650010000001019202504117|3|1|10|43.05|2|12345678909");
  ASSERT_TRUE(qr.contains(QStringLiteral("?p=") + p + QStringLiteral("|"))) << S(qr);
  const QByteArray assinatura = QByteArray::fromBase64(qr.mid(qr.lastIndexOf(u'|') + 1).toLatin1());
  EXPECT_TRUE(k->SSL().ValidarHash(p.toUtf8(), dgstSHA1, assinatura, true));
  EXPECT_FALSE(k->SSL().ValidarHash((p + QStringLiteral("0")).toUtf8(), dgstSHA1, assinatura, true));
  // The recipient's type: 1 for a CNPJ, 2 for a CPF, 3 for a foreign id; none gives empty type and id.
  const struct {
    const char* estrangeiro;
    const char* cnpjcpf;
    const char* destinatario;
  } destinatarios[] = {
      {"", "11.222.333/0001-81", "1|11222333000181"},
      {"1234567", "", "3|1234567"},
      // A document of 11 or 14 digits gives its type even beside a foreign id, which stays the id.
      {"1234567", "529.982.247-25", "2|1234567"},
      {"1234567", "11.222.333/0001-81", "1|1234567"},
      {"", "", "|"},
  };
  for (const auto& d : destinatarios) {
    SCOPED_TRACE(d.destinatario);
    n.NFe().Dest.idEstrangeiro = QLatin1String(d.estrangeiro);
    n.NFe().Dest.CNPJCPF = QLatin1String(d.cnpjcpf);
    const QString texto = k->GetURLQRCode(n.NFe());
    const QString parte = QStringLiteral("35250311222333000181650010000001019202504117|3|1|10|43.05|") +
                          QLatin1String(d.destinatario);
    ASSERT_TRUE(texto.contains(QStringLiteral("?p=") + parte + QStringLiteral("|"))) << S(texto);
    EXPECT_TRUE(k->SSL().ValidarHash(parte.toUtf8(), dgstSHA1,
                                     QByteArray::fromBase64(texto.mid(texto.lastIndexOf(u'|') + 1).toLatin1()), true));
  }

  // A key whose text carries a folder never leaves the document folder.
  n.NFe().infNFe.ID = QStringLiteral("NFe3525031122233300018165/../../0010000001011202504111");
  EXPECT_EQ(QFileInfo(n.CalcularNomeArquivoCompleto({}, pasta)).fileName(),
            QStringLiteral("35250311222333000181650010000001011202504111-nfe.xml"));
}

// The offline text of version 3 carries the consumer's document as 3 to 14 digits: any other document is
// refused before the document is signed, naming its field; the texts that do not carry it take any.
TEST_F(Sefaz, AConsumerDocumentTheOfflineQrCodeCannotCarryIsRefusedBeforeSigning)
{
  const struct {
    TpcnVersaoQrCode qr;
    bool offline;
    const char* estrangeiro;
    const char* cnpjcpf;
    const char* campo; // the field the refusal names; "" when signed
    const char* informado = ""; // the document as the refusal shows it
  } casos[] = {
      {veqr300, true, "AB12345", "", "idEstrangeiro", "AB12345"},
      {veqr300, true, "PASSAPORTE-X1", "", "idEstrangeiro", "PASSAPORTE-X1"},
      {veqr300, true, "12", "", "idEstrangeiro", "12"},
      {veqr300, true, "1234567", "", ""},
      {veqr300, true, "", "12.ABC.345/01DE-35", "CNPJ", "12ABC34501DE35"},
      {veqr300, true, "", "123.456.789-09", ""},
      {veqr300, false, "AB12345", "", ""},
      {veqr200, true, "AB12345", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.estrangeiro) + c.cnpjcpf + (c.offline ? " offline" : " online"));
    k->Configuracoes().Geral().VersaoQRCode = c.qr;
    NotaFiscal& n = Documento();
    n.NFe().Ide.tpEmis = c.offline ? teOffLine : teNormal;
    n.NFe().Dest.idEstrangeiro = QLatin1String(c.estrangeiro);
    n.NFe().Dest.CNPJCPF = QLatin1String(c.cnpjcpf);
    if (*c.campo) {
      try {
        n.Assinar();
        ADD_FAILURE() << "signed";
      } catch (const EKitNFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("%1 do destinatário inválido para a emissão em contingência off-line: o "
                                              "QR Code só aceita de 3 a 14 dígitos, sem letras (informado: \"%2\").")
                                   .arg(QLatin1String(c.campo), QLatin1String(c.informado)));
      }
      EXPECT_TRUE(n.NFe().signature.DigestValue.isEmpty());
      EXPECT_TRUE(n.NFe().infNFeSupl.qrCode.isEmpty());
    } else {
      EXPECT_NO_THROW(n.Assinar());
      EXPECT_FALSE(n.NFe().infNFeSupl.qrCode.isEmpty());
    }
  }
}

// A cancellation event takes the loaded document's protocol without asking SEFAZ; a document loaded
// without one has its key queried first.
// A send that asks for printing prints each authorised document through the linked layout; one that does
// not prints nothing, and a denied document is not printed.
TEST_F(Sefaz, AnAuthorisedDocumentIsPrintedWhenTheSendAsksSo)
{
  struct Layout final : TKitDFeDANFeReport {
    std::vector<const nfe::TNFe*> impressos;
    void ImprimirDANFE(const nfe::TNFe* n) override { impressos.push_back(n); }
  };
  const struct {
    CenarioSefaz cenario;
    bool imprimir, confirmada;
  } casos[] = {
      {CenarioSefaz::Normal, true, true},
      {CenarioSefaz::Normal, false, true},
      {CenarioSefaz::Denega110, true, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << int(c.cenario) << " " << c.imprimir);
    SetUp();
    SefazTeste().Cenario(c.cenario);
    Layout layout;
    k->SetDANFE(&layout);
    // The denial taken as handled by the log hook: the send goes on to its printing step.
    k->OnGerarLog = [](const QString&, bool& tratado) { tratado = true; };
    Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("5"), c.imprimir, true, true));
    ASSERT_EQ(k->NotasFiscais().Items(0).Confirmada(), c.confirmada);
    EXPECT_EQ(layout.impressos, c.imprimir && c.confirmada
                                    ? std::vector<const nfe::TNFe*>{&k->NotasFiscais().Items(0).NFe()}
                                    : std::vector<const nfe::TNFe*>{});
    k->SetDANFE(nullptr);
  }
}

// A send refused before anything goes out leaves no answer of the send before it to be read as its own.
TEST_F(Sefaz, ARefusedSendLeavesNoAnswerOfTheSendBefore)
{
  Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("5"), false, true, true));
  ASSERT_EQ(k->WebServices().Enviar().cStat, 100);
  k->WebServices().Retorno().cStat = 104; // as a lot sent apart and its receipt queried would leave it
  k->NotasFiscais().Clear();
  EXPECT_THROW(k->Enviar(QStringLiteral("6"), false, true, true), EKitDFeException);
  EXPECT_EQ(k->WebServices().Enviar().cStat, 0);
  EXPECT_TRUE(k->WebServices().Enviar().Protocolo.isEmpty());
  EXPECT_EQ(k->WebServices().Retorno().cStat, 0);
}

TEST_F(Sefaz, AnEventTakesTheDocumentsProtocolOrQueriesTheKeyForIt)
{
  const struct {
    const char* nome;
    bool semProtocolo;
    QStringList servicos;
    CenarioSefaz cenario = CenarioSefaz::Normal;
    TKitTipoEvento tipo = teCancelamento;
    bool brancos = false; // the event given blanks for its issuer and protocol
  } casos[] = {
      {"protocolo no documento", false, {"NFeRecepcaoEvento4"}},
      // Blanks are no issuer and no protocol: both come from the document.
      {"emitente e protocolo em branco", false, {"NFeRecepcaoEvento4"}, CenarioSefaz::Normal, teCancelamento, true},
      {"documento sem protocolo", true, {"NFeConsultaProtocolo4", "NFeRecepcaoEvento4"}},
      // The query that should give the protocol fails: its reason is raised and no event goes out.
      {"documento sem protocolo, chave sem registro", true, {"NFeConsultaProtocolo4"}, CenarioSefaz::Consulta217},
      // A cancellation by substitution takes the protocol the same way.
      {"substituição, protocolo no documento", false, {"NFeRecepcaoEvento4"}, CenarioSefaz::Normal, teCancSubst},
      {"substituição, documento sem protocolo", true, {"NFeConsultaProtocolo4", "NFeRecepcaoEvento4"},
       CenarioSefaz::Normal, teCancSubst},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("5"), false, true, true));
    if (c.semProtocolo) {
      const QString assinado = ExtrairGrupoDFeXml(k->NotasFiscais().Items(0).XMLAssinado(), QStringLiteral("NFe"),
                                                  QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
      k->NotasFiscais().Clear();
      ASSERT_TRUE(k->NotasFiscais().LoadFromString(assinado));
      ASSERT_TRUE(k->NotasFiscais().Items(0).NFe().procNFe.nProt.isEmpty());
    }
    SefazTeste().requisicoes.Clear();
    SefazTeste().Cenario(c.cenario);
    auto& lote = k->EventoNFe();
    lote.Evento.Clear();
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = c.tipo;
    ev.dhEvento = bv::Now();
    ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
    if (c.tipo == teCancSubst) {
      ev.detEvento.cOrgaoAutor = 35;
      ev.detEvento.verAplic = QStringLiteral("1.0.0");
      ev.detEvento.chNFeRef = QString(kChave).replace(34, 1, u'9');
    }
    ev.tpAmb = taHomologacao; // the configured environment replaces it
    if (c.brancos) ev.CNPJ = ev.detEvento.nProt = QStringLiteral("  ");
    if (c.cenario == CenarioSefaz::Consulta217) {
      try {
        k->EnviarEvento(1);
        ADD_FAILURE() << "sent";
      } catch (const EKitDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"));
      }
      EXPECT_EQ(SefazTeste().requisicoes.Count(), 1u);
      EXPECT_EQ(SefazTeste().requisicoes.Todos()[0].Servico, c.servicos[0]);
      continue;
    }
    ASSERT_TRUE(k->EnviarEvento(1));
    EXPECT_EQ(ev.detEvento.nProt, QLatin1String(bvtest::fakes::FakeSefaz::Protocolo));
    // The key, the issuer and the first sequence come from the loaded document.
    EXPECT_EQ(ev.chNFe, kChave);
    EXPECT_EQ(ev.CNPJ, k->NotasFiscais().Items(0).NFe().Emit.CNPJCPF);
    EXPECT_FALSE(ev.CNPJ.isEmpty());
    EXPECT_EQ(ev.nSeqEvento, 1);
    EXPECT_EQ(ev.tpAmb, taProducao);
    QStringList servicos;
    for (const auto& r : SefazTeste().requisicoes.Todos())
      servicos << r.Servico;
    EXPECT_EQ(servicos, c.servicos);
  }
}

// With several documents loaded, an event takes the protocol of the document of its own key, not the first's.
TEST_F(Sefaz, AnEventAmongSeveralLoadedDocumentsTakesTheProtocolOfItsKey)
{
  QStringList chaves, protocolos;
  ASSERT_NO_FATAL_FAILURE(EnviaDoisECarrega(chaves, protocolos));
  ASSERT_NE(protocolos[0], protocolos[1]);
  SefazTeste().requisicoes.Clear();
  TInfEvento& ev = k->EventoNFe().Evento.New()->InfEvento;
  ev.tpEvento = teCancelamento;
  ev.dhEvento = bv::Now();
  ev.chNFe = chaves[1];
  ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
  ASSERT_TRUE(k->EnviarEvento(1));
  EXPECT_EQ(ev.detEvento.nProt, protocolos[1]);
  const auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].Mensagem.contains(QStringLiteral("<chNFe>") + chaves[1] + QStringLiteral("</chNFe>")))
      << S(reqs[0].Mensagem);
  EXPECT_TRUE(reqs[0].Mensagem.contains(QStringLiteral("<nProt>") + protocolos[1] + QStringLiteral("</nProt>")))
      << S(reqs[0].Mensagem);
}

// Each event of a lot of two takes back the Id of its own place in the message.
TEST_F(Sefaz, EachEventOfALotTakesTheIdOfItsOwnPlace)
{
  QStringList chaves, protocolos;
  ASSERT_NO_FATAL_FAILURE(EnviaDoisECarrega(chaves, protocolos));
  auto& lote = k->EventoNFe();
  lote.Evento.Clear();
  for (const QString& chave : chaves) {
    TInfEvento& ev = lote.Evento.New()->InfEvento;
    ev.tpEvento = teCancelamento;
    ev.dhEvento = bv::Now();
    ev.chNFe = chave;
    ev.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
  }
  ASSERT_TRUE(k->EnviarEvento(1));
  ASSERT_EQ(lote.Evento.Count(), 2);
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(lote.Evento.Items(i)->InfEvento.id, QStringLiteral("ID110111") + chaves[i] + QStringLiteral("01")) << i;
}

TEST_F(Sefaz, CancellingTheLoadedDocumentsQueriesEachKeyForItsProtocolThenSendsItsEvent)
{
  try {
    k->Cancelamento(QStringLiteral("Cliente desistiu da compra no caixa"), 4);
    ADD_FAILURE() << "cancelled with no document";
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ERRO: Nenhuma Nota Fiscal Eletrônica Informada!"));
  }
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);

  struct {
    const char* nome;
    CenarioSefaz cenario;
    QString erro; // the exception's message begins with it; empty: no exception
    QStringList servicos;
  } casos[] = {
      {"cancelada", CenarioSefaz::Normal, {}, {"NFeConsultaProtocolo4", "NFeRecepcaoEvento4"}},
      {"chave sem registro",
       CenarioSefaz::Consulta217,
       QStringLiteral("Rejeição: NF-e não consta na base de dados da SEFAZ"),
       {"NFeConsultaProtocolo4"}},
      {"lote recusado",
       CenarioSefaz::RecusaLoteEvento,
       QStringLiteral("Rejeição: CNPJ informado inválido (DV ou zeros)"),
       {"NFeConsultaProtocolo4", "NFeRecepcaoEvento4"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("5"), false, true, true));
    // Loaded again from its signed text: no protocol in it, so only the query can give one.
    const QString assinado = ExtrairGrupoDFeXml(k->NotasFiscais().Items(0).XMLAssinado(), QStringLiteral("NFe"),
                                                QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    k->NotasFiscais().Clear();
    ASSERT_TRUE(k->NotasFiscais().LoadFromString(assinado));
    ASSERT_TRUE(k->NotasFiscais().Items(0).NFe().procNFe.nProt.isEmpty());
    SefazTeste().requisicoes.Clear();
    SefazTeste().Cenario(c.cenario);
    QString erro;
    try {
      EXPECT_TRUE(k->Cancelamento(QStringLiteral("Cliente desistiu da compra no caixa"), 4));
    } catch (const EKitDFeException& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro.isEmpty(), c.erro.isEmpty()) << S(erro);
    EXPECT_TRUE(erro.startsWith(c.erro)) << S(erro);
    QStringList servicos;
    for (const auto& r : SefazTeste().requisicoes.Todos())
      servicos << r.Servico;
    EXPECT_EQ(servicos, c.servicos);
    if (servicos.size() < 2) continue;
    const QString ev = SefazTeste().requisicoes.Todos()[1].Mensagem;
    for (const QString& parte :
         {QStringLiteral("<idLote>4</idLote>"), QStringLiteral("<cOrgao>35</cOrgao>"),
          QStringLiteral("<CNPJ>11222333000181</CNPJ><chNFe>") + kChave + QStringLiteral("</chNFe>"),
          QStringLiteral("<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"),
          QStringLiteral("<nProt>") + QLatin1String(bvtest::fakes::FakeSefaz::Protocolo) +
              QStringLiteral("</nProt><xJust>Cliente desistiu da compra no caixa</xJust>")})
      EXPECT_TRUE(ev.contains(parte)) << S(parte) << "\n" << S(ev);
    if (c.erro.isEmpty()) {
      EXPECT_EQ(k->EventoNFe().Evento.Items(0)->RetInfEvento.nProt,
                QLatin1String(bvtest::fakes::FakeSefaz::ProtocoloEvento));
    } else {
      // The lot refused as a whole: its status and text are the service's, no event is touched.
      EXPECT_EQ(k->WebServices().EnvEvento().cStat, 489);
      EXPECT_TRUE(c.erro.endsWith(k->WebServices().EnvEvento().xMotivo)) << S(k->WebServices().EnvEvento().xMotivo);
      EXPECT_EQ(k->EventoNFe().Evento.Items(0)->RetInfEvento.cStat, 0);
      EXPECT_TRUE(k->EventoNFe().Evento.Items(0)->RetInfEvento.XML.isEmpty());
    }
  }
}

TEST_F(Sefaz, ACorrectionLetterIsCopiedIntoTheLotAsSuchAndSent)
{
  Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("6"), false, true, true));
  SefazTeste().requisicoes.Clear();
  // A stale event of the lot goes; the letter's own type does not matter.
  k->EventoNFe().Evento.New()->InfEvento.tpEvento = teCancelamento;
  auto& cartas = k->CartaCorrecao().CCe().Evento;
  TInfEvento& carta = cartas.New()->InfEvento;
  carta.chNFe = kChave;
  carta.tpEvento = teCancelamento;
  carta.nSeqEvento = 2;
  carta.dhEvento = bv::Now();
  carta.detEvento.xCorrecao = QStringLiteral("Endereco do destinatario corrigido para a rua certa");
  ASSERT_TRUE(k->EnviarCartaCorrecao(8));
  ASSERT_EQ(k->EventoNFe().Evento.Count(), 1);
  const TInfEvento& enviado = k->EventoNFe().Evento.Items(0)->InfEvento;
  EXPECT_EQ(enviado.tpEvento, teCCe);
  EXPECT_EQ(enviado.CNPJ, QStringLiteral("11222333000181"));
  // A cancellation's protocol is never asked for a letter.
  EXPECT_TRUE(enviado.detEvento.nProt.isEmpty());
  const auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].Servico, QStringLiteral("NFeRecepcaoEvento4"));
  for (const QString& parte :
       {QStringLiteral("<tpEvento>110110</tpEvento><nSeqEvento>2</nSeqEvento>"),
        QStringLiteral("<xCorrecao>Endereco do destinatario corrigido para a rua certa</xCorrecao>"),
        QStringLiteral("<xCondUso>A Carta de Correcao e disciplinada")})
    EXPECT_TRUE(reqs[0].Mensagem.contains(parte)) << S(parte) << "\n" << S(reqs[0].Mensagem);
  EXPECT_EQ(k->EventoNFe().Evento.Items(0)->RetInfEvento.cStat, 135);
}

TEST_F(Sefaz, AQueryReadsEveryEventOfTheAnswerWholeAndOnlyACancellationGivesTheProtocol)
{
  k->Configuracoes().Arquivos().SalvarEvento = true;
  k->Configuracoes().Arquivos().PathEvento = pasta + QStringLiteral("/eventos");
  k->Configuracoes().Geral().AtualizarXMLCancelado = true;
  NotaFiscal& n = Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("7"), false, true, true));
  const QString nomeNFe = n.CalcularNomeArquivoCompleto();
  SefazTeste().Cenario(CenarioSefaz::ConsultaEventos);
  // An answer of another version than the request's: the processed document follows under the answer's.
  SefazTeste().VersaoConsulta(QStringLiteral("4.01"));
  struct Volta {
    ~Volta() { SefazTeste().VersaoConsulta(QStringLiteral("4.00")); }
  } volta;
  ASSERT_TRUE(k->Consultar({}, true));
  auto& consulta = k->WebServices().Consulta();
  EXPECT_EQ(consulta.cStat, 101);
  // The cancellation gives the protocol and its time, though a correction letter comes after it.
  EXPECT_EQ(consulta.Protocolo, QLatin1String(bvtest::fakes::FakeSefaz::ProtocoloEvento));
  EXPECT_EQ(bv::ToQDate(consulta.DhRecbto), QDate(2025, 4, 11));
  EXPECT_EQ(consulta.Msg(), QStringLiteral("Evento registrado e vinculado a NF-e"));

  struct {
    TKitTipoEvento tpEvento;
    const char* codigo;
    QString nProtDet, xJust, xCorrecao, nProtRet;
    QDate registro;
  } eventos[] = {
      {teCancelamento, "110111", QLatin1String(bvtest::fakes::FakeSefaz::Protocolo),
       QStringLiteral("Cliente desistiu da compra"), {}, QLatin1String(bvtest::fakes::FakeSefaz::ProtocoloEvento),
       QDate(2025, 4, 11)},
      {teCCe, "110110", {}, {}, QStringLiteral("Endereco do destinatario corrigido"),
       QStringLiteral("135250000012399"), QDate(2025, 4, 10)},
  };
  ASSERT_EQ(consulta.procEventoNFe().Count(), 2);
  QStringList esperados;
  for (int i = 0; i < 2; ++i) {
    const auto& e = eventos[i];
    SCOPED_TRACE(e.codigo);
    const TRetEventoNFe& lido = consulta.procEventoNFe().Items(i)->RetEventoNFe;
    const QString id = QLatin1String(e.codigo) + kChave + QStringLiteral("01");
    EXPECT_EQ(lido.InfEvento.id, QStringLiteral("ID") + id);
    EXPECT_EQ(lido.InfEvento.tpEvento, e.tpEvento);
    EXPECT_EQ(lido.InfEvento.chNFe, kChave);
    EXPECT_EQ(lido.InfEvento.CNPJ, QStringLiteral("11222333000181"));
    EXPECT_EQ(lido.InfEvento.cOrgao(), 35);
    EXPECT_EQ(lido.InfEvento.nSeqEvento, 1);
    EXPECT_EQ(lido.InfEvento.versaoEvento, QStringLiteral("1.00"));
    EXPECT_EQ(lido.InfEvento.detEvento.nProt, e.nProtDet);
    EXPECT_EQ(lido.InfEvento.detEvento.xJust, e.xJust);
    EXPECT_EQ(lido.InfEvento.detEvento.xCorrecao, e.xCorrecao);
    EXPECT_TRUE(lido.XmlRetorno.startsWith(QLatin1String("<procEventoNFe"))) << S(lido.XmlRetorno.left(60));
    EXPECT_EQ(lido.XML, lido.XmlRetorno.toUtf8());
    ASSERT_EQ(lido.retEvento.Count(), 1);
    const TRetInfEvento& ret = lido.retEvento.Items(0)->RetInfEvento;
    EXPECT_EQ(ret.Id, QStringLiteral("ID") + e.nProtRet);
    EXPECT_EQ(ret.cStat, 135);
    EXPECT_EQ(ret.tpEvento, e.tpEvento);
    EXPECT_EQ(ret.nProt, e.nProtRet);
    EXPECT_EQ(bv::ToQDate(ret.dhRegEvento), e.registro);
    esperados << id + QStringLiteral("-procEventoNFe.xml");
  }
  // Both events follow the processed document, and each is saved under its Id.
  const qsizetype fimProc = consulta.RetNFeDFe.indexOf(QLatin1String("</procNFe>"));
  ASSERT_GT(fimProc, 0);
  {
    // The processed document's content under a procNFe of the answer's version, then the events as they came.
    const QString xml = k->NotasFiscais().Items(0).XMLOriginal();
    const qsizetype ini = xml.indexOf(u'>', xml.indexOf(QLatin1String("<nfeProc"))) + 1;
    const QString conteudo = xml.mid(ini, xml.lastIndexOf(QLatin1String("</nfeProc>")) - ini);
    const QString cabeca = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"%1\">")
                               .arg(consulta.versao);
    EXPECT_EQ(consulta.RetNFeDFe.left(cabeca.size() + conteudo.size() + 10), cabeca + conteudo + QStringLiteral("</procNFe>"));
    EXPECT_TRUE(consulta.RetNFeDFe.endsWith(QLatin1String("</procEventoNFe></NFeDFe>"))) << S(consulta.RetNFeDFe.right(80));
    EXPECT_EQ(consulta.versao, QStringLiteral("4.01"));
  }
  EXPECT_EQ(consulta.RetNFeDFe.count(QLatin1String("<procEventoNFe")), 2);
  EXPECT_GT(consulta.RetNFeDFe.indexOf(QLatin1String("<procEventoNFe")), fimProc);
  QStringList salvos;
  QDirIterator it(pasta + QStringLiteral("/eventos"), {QStringLiteral("*-procEventoNFe.xml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    salvos << QFileInfo(it.next()).fileName();
  salvos.sort();
  esperados.sort();
  EXPECT_EQ(salvos, esperados);

  // The next query begins from nothing: an answer without events leaves none behind.
  SefazTeste().Cenario(CenarioSefaz::Normal);
  ASSERT_TRUE(k->Consultar());
  EXPECT_EQ(consulta.procEventoNFe().Count(), 0);
  EXPECT_EQ(consulta.Protocolo, QLatin1String(bvtest::fakes::FakeSefaz::Protocolo));

  // 135 counts as cancelled but carries no protocol: the loaded document only takes the status.
  const QString antes = k->NotasFiscais().Items(0).XMLOriginal();
  SefazTeste().Cenario(CenarioSefaz::Consulta135);
  ASSERT_TRUE(k->Consultar());
  EXPECT_EQ(consulta.cStat, 135);
  EXPECT_EQ(k->NotasFiscais().Items(0).NFe().procNFe.cStat, 135);
  EXPECT_EQ(k->NotasFiscais().Items(0).XMLOriginal(), antes);
  EXPECT_EQ(QFileInfo(nomeNFe).exists(), true);
  // Its event still follows the loaded document in the NFeDFe text.
  const qsizetype fimDoc = consulta.RetNFeDFe.indexOf(QLatin1String("</procNFe>"));
  ASSERT_GT(fimDoc, 0) << S(consulta.RetNFeDFe);
  EXPECT_TRUE(consulta.RetNFeDFe.contains(QLatin1String("<protNFe"))) << S(consulta.RetNFeDFe);
  EXPECT_GT(consulta.RetNFeDFe.indexOf(QLatin1String("<tpEvento>110110</tpEvento>")), fimDoc);
  EXPECT_EQ(consulta.Protocolo, QString()); // a correction letter is no cancellation
}

// The document with its events goes to the folder of its issuer (CNPJ and IE) and of its emission month when
// the settings date by emission, else not to that month; each event file is its procEventoNFe whole, under the
// events' version and the portal namespace.
TEST_F(Sefaz, TheQueryFilesTheDocumentByIssuerAndEmissionAndEachEventWhole)
{
  for (bool emissao : {true, false}) {
    SCOPED_TRACE(emissao ? "EmissaoPathNFe" : "sem EmissaoPathNFe");
    SetUp();
    auto& arq = k->Configuracoes().Arquivos();
    arq.SalvarEvento = true;
    arq.PathEvento = pasta + QStringLiteral("/eventos");
    NotaFiscal& n = Documento();
    ASSERT_TRUE(k->Enviar(QStringLiteral("8"), false, true, true));
    arq.SepararPorCNPJ = true;
    arq.SepararPorIE = true;
    arq.SetSepararPorMes(true);
    arq.EmissaoPathNFe = emissao;
    ASSERT_EQ(bv::ToQDate(n.NFe().Ide.dEmi).toString(QStringLiteral("yyyyMM")), QStringLiteral("202503"));
    SefazTeste().Cenario(CenarioSefaz::ConsultaEventos);
    ASSERT_TRUE(k->Consultar({}, true));
    QStringList achados;
    QDirIterator it(pasta + QStringLiteral("/nfe"), {kChave + QStringLiteral("-NFeDFe.xml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      achados << QFileInfo(it.next()).path();
    ASSERT_EQ(achados.size(), 1) << S(achados.join(u' '));
    EXPECT_TRUE(achados[0].contains(QLatin1String("/11222333000181/111222333444/"))) << S(achados[0]);
    EXPECT_EQ(achados[0].contains(QLatin1String("/202503")), emissao) << S(achados[0]);

    int arquivos = 0;
    QDirIterator ev(arq.PathEvento, {QStringLiteral("*-procEventoNFe.xml")}, QDir::Files, QDirIterator::Subdirectories);
    while (ev.hasNext()) {
      const QString nome = ev.next();
      ++arquivos;
      const QString texto = Le(nome);
      EXPECT_TRUE(texto.startsWith(QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe "
                                                 "versao=\"1.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento")))
          << S(texto.left(120));
      EXPECT_TRUE(texto.endsWith(QLatin1String("</retEvento></procEventoNFe>"))) << S(texto.right(80));
      EXPECT_EQ(texto.count(QLatin1String("<procEventoNFe")), 1) << S(nome);
      // The file reads back as the event its name gives.
      TRetEventoNFe lido;
      lido.XmlRetorno = texto;
      ASSERT_TRUE(lido.LerXml()) << S(nome);
      EXPECT_EQ(lido.InfEvento.id.mid(2) + QStringLiteral("-procEventoNFe.xml"), QFileInfo(nome).fileName());
      ASSERT_EQ(lido.retEvento.Count(), 1) << S(nome);
      EXPECT_EQ(lido.retEvento.Items(0)->RetInfEvento.tpEvento, lido.InfEvento.tpEvento);
    }
    EXPECT_EQ(arquivos, 2);
  }
}

// With the saving of files off, the query still brings the document and its events together, but writes
// neither that text nor the events.
TEST_F(Sefaz, WithSavingOffTheQueryWritesNoFileOfTheDocumentOrItsEvents)
{
  auto& arq = k->Configuracoes().Arquivos();
  arq.SalvarEvento = true;
  arq.PathEvento = pasta + QStringLiteral("/eventos");
  Documento();
  ASSERT_TRUE(k->Enviar(QStringLiteral("8"), false, true, true));
  arq.Salvar = false;
  SefazTeste().Cenario(CenarioSefaz::ConsultaEventos);
  ASSERT_TRUE(k->Consultar({}, true));
  EXPECT_TRUE(k->WebServices().Consulta().RetNFeDFe.contains(QLatin1String("</procNFe><procEventoNFe")));
  QStringList escritos;
  QDirIterator it(pasta, {QStringLiteral("*-NFeDFe.xml"), QStringLiteral("*-procEventoNFe.xml")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    escritos << it.next();
  EXPECT_EQ(escritos, QStringList());
}

TEST_F(Sefaz, AQueryOfAKeyNotLoadedSavesOnlyTheEventsOfTheAnswer)
{
  for (bool extrair : {true, false}) {
    SCOPED_TRACE(extrair ? "ExtrairEventos" : "sem ExtrairEventos");
    SetUp();
    k->Configuracoes().Arquivos().SalvarEvento = true;
    k->Configuracoes().Arquivos().PathEvento = pasta + QStringLiteral("/eventos");
    SefazTeste().Cenario(CenarioSefaz::ConsultaEventos);
    SefazTeste().chaves.Add(kChave); // sent by another program
    Documento(); // a query by key empties the document list first
    ASSERT_TRUE(k->Consultar(kChave, extrair));
    EXPECT_EQ(k->NotasFiscais().Count(), 0);
    EXPECT_EQ(k->WebServices().Consulta().procEventoNFe().Count(), 2);
    EXPECT_TRUE(k->WebServices().Consulta().RetNFeDFe.isEmpty());
    int eventos = 0, outros = 0;
    QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (f.endsWith(QLatin1String("-procEventoNFe.xml")))
        ++eventos;
      else if (!f.contains(QLatin1String("/salvar/")) && !f.contains(QLatin1String("/tabela/")))
        ++outros;
    }
    EXPECT_EQ(eventos, extrair ? 2 : 0);
    EXPECT_EQ(outros, 0);
  }
}

TEST_F(Sefaz, TheSecurityCodesOfACnpjRootAreQueriedCreatedAndRevoked)
{
  struct {
    const char* nome;
    CenarioSefaz cenario;
    TpcnIndOperacao op;
    QString idCsc, codigoCsc;
    QString erro; // the exception's message begins with it; empty: none
    int cStat;
    QStringList ids; // the codes the answer gives
  } casos[] = {
      {"consulta", CenarioSefaz::Normal, ioConsultaCSC, {}, {}, {}, 150, {"000001", "000002"}},
      {"novo", CenarioSefaz::Normal, ioNovoCSC, {}, {}, {}, 151, {"000003"}},
      {"revoga",
       CenarioSefaz::Normal,
       ioRevogaCSC,
       QStringLiteral("000002"),
       QStringLiteral("B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6Q7"),
       {},
       152,
       {"000002"}},
      {"recusado",
       CenarioSefaz::CscRecusado,
       ioConsultaCSC,
       {},
       {},
       QStringLiteral("Rejeição: Código Identificador do CSC"),
       462,
       {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    SefazTeste().Cenario(c.cenario);
    QString erro;
    try {
      EXPECT_TRUE(k->AdministrarCSC(QStringLiteral("11.222.333/0001-81"), c.op, c.idCsc, c.codigoCsc));
    } catch (const EKitDFeException& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro.isEmpty(), c.erro.isEmpty()) << S(erro);
    EXPECT_TRUE(erro.startsWith(c.erro)) << S(erro);
    const auto& ret = k->WebServices().AdministrarCSCNFCe().retAdmCSCNFCe();
    EXPECT_EQ(ret.cStat, c.cStat);
    EXPECT_EQ(ret.indOp, c.op);
    QStringList ids;
    for (const auto& d : ret.dadosCsc)
      ids << d.idCsc;
    EXPECT_EQ(ids, c.ids);
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].Servico, QStringLiteral("CscNFCe"));
    EXPECT_TRUE(reqs[0].Mensagem.contains(QLatin1String("<raizCNPJ>11222333</raizCNPJ>")));
    EXPECT_EQ(k->Status(), stIdle);
  }
  // The code to revoke is the caller's text: written as text.
  SetUp();
  SefazTeste().Cenario(CenarioSefaz::Normal);
  try {
    k->AdministrarCSC(QStringLiteral("11222333"), ioRevogaCSC, QStringLiteral("000002"), QStringLiteral("A</codigoCsc>&B"));
  } catch (const std::exception&) {
  }
  const auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].Mensagem.contains(QLatin1String("<codigoCsc>A&lt;/codigoCsc&gt;&amp;B</codigoCsc></dadosCsc>")))
      << S(reqs[0].Mensagem);
  // The authority reads it as one code out of its pattern and refuses it.
  const auto recusas = SefazTeste().problemas.Todos();
  ASSERT_EQ(recusas.size(), 1u);
  EXPECT_TRUE(recusas[0].contains(QLatin1String("fora do leiaute"))) << S(recusas[0]);
  SefazTeste().problemas.Clear();
  // The exchanges are saved under their own suffixes.
  const QStringList salvos = QDir(pasta + QStringLiteral("/salvar")).entryList({QStringLiteral("*-csc.xml")});
  EXPECT_FALSE(salvos.isEmpty());
}

TEST_F(Sefaz, TheDistributedDocumentsAreUnpackedNamedAndSavedAsTheSettingsAsk)
{
  const QString chave = QLatin1String(bvtest::fakes::FakeSefaz::ChaveDistribuida);
  struct {
    const char* nome;
    CenarioSefaz cenario;
    QString chNFe, nsu, ultNSU;
    bool salvarEvento;
    const char* pedido; // the request part that asks
    QString erro;
    int cStat;
  } casos[] = {
      {"por último NSU",
       CenarioSefaz::Normal,
       {},
       {},
       QStringLiteral("12"),
       true,
       "<distNSU><ultNSU>000000000000012</ultNSU></distNSU>",
       {},
       138},
      {"por NSU sem eventos",
       CenarioSefaz::Normal,
       {},
       QStringLiteral("3"),
       QStringLiteral("12"),
       false,
       "<consNSU><NSU>000000000000003</NSU></consNSU>",
       {},
       138},
      {"por chave",
       CenarioSefaz::Normal,
       QStringLiteral("NFe") + chave,
       QStringLiteral("3"),
       {},
       true,
       "<consChNFe><chNFe>35250244555666000199550010000012341000012347</chNFe></consChNFe>",
       {},
       138},
      {"nada",
       CenarioSefaz::Distribuicao137,
       {},
       {},
       QStringLiteral("4"),
       true,
       "<distNSU><ultNSU>000000000000004</ultNSU></distNSU>",
       {},
       137},
      {"NSU alto demais",
       CenarioSefaz::Distribuicao589,
       {},
       {},
       QStringLiteral("99"),
       true,
       "<distNSU><ultNSU>000000000000099</ultNSU></distNSU>",
       QStringLiteral("Rejeição: Número do NSU informado superior"),
       589},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    SefazTeste().Cenario(c.cenario);
    auto& arq = k->Configuracoes().Arquivos();
    arq.SalvarEvento = c.salvarEvento;
    arq.DownloadDFe.PathDownload = pasta + QStringLiteral("/down");
    arq.AdicionarLiteral = true;
    QString erro;
    try {
      EXPECT_TRUE(k->DistribuicaoDFe(35, QStringLiteral("11.222.333/0001-81"), c.ultNSU, c.nsu, c.chNFe));
    } catch (const EKitDFeException& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro.isEmpty(), c.erro.isEmpty()) << S(erro);
    EXPECT_TRUE(erro.startsWith(c.erro)) << S(erro);
    auto& dist = k->WebServices().DistribuicaoDFe();
    EXPECT_EQ(dist.retDistDFeInt().cStat, c.cStat);
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].Servico, QStringLiteral("NFeDistribuicaoDFe"));
    EXPECT_TRUE(reqs[0].Mensagem.contains(
        QStringLiteral("<tpAmb>1</tpAmb><cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ>") +
        QLatin1String(c.pedido)))
        << S(reqs[0].Mensagem);
    EXPECT_EQ(k->Status(), stIdle);
    if (c.cStat != 138) {
      EXPECT_TRUE(dist.ListaArqs.isEmpty());
      continue;
    }
    EXPECT_EQ(dist.retDistDFeInt().ultNSU, QStringLiteral("000000000000004"));
    const auto& docs = dist.retDistDFeInt().docZip;
    ASSERT_EQ(docs.size(), 5u);
    // Each document by its own name; the one that is not gzip has none.
    const QStringList nomes = {chave + QStringLiteral("-resNFe.xml"),
                               QStringLiteral("110110") + chave + QStringLiteral("03-resEventoNFe.xml"),
                               chave + QStringLiteral("-nfe.xml"),
                               QStringLiteral("110110") + chave + QStringLiteral("03-procEventoNFe.xml")};
    QStringList dados;
    for (const QString& f : dist.ListaArqs)
      dados << QFileInfo(f).fileName();
    EXPECT_EQ(dados, nomes);
    EXPECT_TRUE(docs[0].XML.startsWith(QLatin1String("<resNFe"))) << S(docs[0].XML.left(40));
    EXPECT_EQ(docs[0].NSU, QStringLiteral("000000000000001"));
    EXPECT_EQ(docs[1].schema, QStringLiteral("resEvento_v1.01.xsd"));
    EXPECT_TRUE(docs[4].XML.isEmpty());
    EXPECT_TRUE(docs[4].NomeArq.isEmpty());
    // The NF-e documents are written; the events only when the settings save events.
    for (int i = 0; i < 4; ++i) {
      const bool evento = i == 1 || i == 3;
      EXPECT_EQ(QFile::exists(dist.ListaArqs[i]), !evento || c.salvarEvento) << S(dist.ListaArqs[i]);
      // The download folders: the documents' and, by event type, the events'.
      EXPECT_EQ(QFileInfo(dist.ListaArqs[i]).path(),
                pasta + (evento ? QStringLiteral("/down/Evento/CCe") : QStringLiteral("/down/Down")));
    }
    EXPECT_EQ(Le(dist.ListaArqs[0]),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + docs[0].XML);
  }
  // Folders by month: dated by each document's own date when the settings ask so (the summary and the
  // document of 14/02/2025, the events of the 15th), else by today's.
  for (bool emissao : {true, false}) {
    SCOPED_TRACE(emissao);
    SetUp();
    SefazTeste().Cenario(CenarioSefaz::Normal);
    auto& arq = k->Configuracoes().Arquivos();
    arq.DownloadDFe.PathDownload = pasta + QStringLiteral("/down");
    arq.DownloadDFe.SepararPorNome = true;
    arq.SalvarEvento = true;
    arq.SetSepararPorMes(true);
    arq.EmissaoPathNFe = emissao;
    ASSERT_TRUE(k->DistribuicaoDFe(35, QStringLiteral("11.222.333/0001-81"), QStringLiteral("12"), {}, {}));
    const QStringList& lista = k->WebServices().DistribuicaoDFe().ListaArqs;
    ASSERT_EQ(lista.size(), 4);
    for (int i = 0; i < 4; ++i) {
      const QString pai = QFileInfo(lista[i]).path();
      // Only the summary names its issuer, whose name gives it a folder of its own.
      EXPECT_TRUE(pai.startsWith(pasta + (i == 0 ? QStringLiteral("/down/FornecedorLtda/") : QStringLiteral("/down/"))))
          << S(pai);
      EXPECT_EQ(pai.contains(QStringLiteral("/202502")), emissao) << S(pai);
      EXPECT_TRUE(QFile::exists(lista[i])) << S(lista[i]);
    }
  }
  // Without saving, every document is named and listed, and none is written.
  SetUp();
  SefazTeste().Cenario(CenarioSefaz::Normal);
  auto& arq = k->Configuracoes().Arquivos();
  arq.DownloadDFe.PathDownload = pasta + QStringLiteral("/naosalva");
  arq.SalvarEvento = true;
  arq.Salvar = false;
  ASSERT_TRUE(k->DistribuicaoDFe(35, QStringLiteral("11.222.333/0001-81"), QStringLiteral("12"), {}, {}));
  EXPECT_EQ(k->WebServices().DistribuicaoDFe().ListaArqs.size(), 4);
  QDirIterator escritos(pasta + QStringLiteral("/naosalva"), QDir::Files, QDirIterator::Subdirectories);
  EXPECT_FALSE(escritos.hasNext()) << S(escritos.hasNext() ? escritos.next() : QString());
}

// Each short form asks by its own field alone.
TEST_F(Sefaz, EachShortFormOfTheDistributionAsksByItsOwnField)
{
  const QString chave = QLatin1String(bvtest::fakes::FakeSefaz::ChaveDistribuida);
  const struct {
    const char* nome;
    std::function<bool()> pede;
    const char* pedido;
  } casos[] = {
      {"por último NSU", [&] { return k->DistribuicaoDFePorUltNSU(35, QStringLiteral("11.222.333/0001-81"), QStringLiteral("12")); },
       "<distNSU><ultNSU>000000000000012</ultNSU></distNSU>"},
      {"por NSU", [&] { return k->DistribuicaoDFePorNSU(35, QStringLiteral("11.222.333/0001-81"), QStringLiteral("3")); },
       "<consNSU><NSU>000000000000003</NSU></consNSU>"},
      {"por chave", [&] { return k->DistribuicaoDFePorChaveNFe(35, QStringLiteral("11.222.333/0001-81"), chave); },
       "<consChNFe><chNFe>35250244555666000199550010000012341000012347</chNFe></consChNFe>"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    SefazTeste().Cenario(CenarioSefaz::Normal);
    k->Configuracoes().Arquivos().DownloadDFe.PathDownload = pasta + QStringLiteral("/curtas");
    EXPECT_TRUE(c.pede());
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_TRUE(reqs[0].Mensagem.contains(QStringLiteral("<cUFAutor>35</cUFAutor><CNPJ>11222333000181</CNPJ>") +
                                          QLatin1String(c.pedido) + QStringLiteral("</distDFeInt>")))
        << S(reqs[0].Mensagem);
  }
}

} // namespace test_sefaz
