// A sale's NFC-e against the fake SEFAZ: authorised online, issued offline in contingency, leaving
// contingency only when the online attempt succeeds, the service status, and the protocol query with its
// answer applied to the NFC-e row and mirrored onto the sale, nothing changed for an unknown key, no request
// without a key. The component takes its client certificate from the PFX bytes of the settings row.
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/Controller.XmlVenda.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "fiscal/nfce/bvNFe.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestDb.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestLog.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestSefaz.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeHttps.h"
#include "support/fakes/bvFakeSefaz.h"
#include "support/fakes/bvFakeSmtp.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QUrl>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

namespace test_sefaz {

// The receipts are laid out with fonts.
[[maybe_unused]] static const bool bvtestUsaGui_ = ::bvtest::SetAppFactory(
    [](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace bvtest::banco;
using bvtest::CertificadosSefaz;
using bvtest::SefazTeste;
using bvtest::fakes::CenarioSefaz;

namespace {

class Sefaz : public testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // The records as the program start wires them; the frame's version.
    bvtest::LigaRegistros();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("TaliscopePDV : 9.9"); };
  }
  void SetUp() override
  {
    bvtest::PreparaSefaz(true);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; delete from produtovenda;"
         "delete from venda; delete from produto; delete from cfop; delete from aliquotaecf; delete from grupo;"
         "delete from formapagamento; delete from configuracao; delete from caixa;"
         "delete from modeloserie; delete from configuracaonfce; delete from configuracao2; delete from emitente;"
         "delete from cidade; delete from regimetributario;"
         "insert into configuracao2 (ativaregrasreforma) values (false);"
         "insert into configuracao (codconfiguracao, pis, cofins, reduziricmsbasepiscofins, contingenciaforcada) "
         "  values (1, 1.65, 7.6, false, false);"
         "insert into caixa (codcaixa, numerocaixa, emcontigencia, qtdemcontigencia) values (7, '007', false, 0);"
         "insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda de mercadoria');"
         "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, 1);"
         "insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Geral', 'Geral');"
         "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce) values "
         "  (1, 'Dinheiro', 'Dinheiro');"
         "insert into produto (codproduto, descricao, codgrupo, unidademedida, cst, csosn, cti, aliquotaicms, ncm, "
         "  cstpis, cstcofins) values (1, 'Produto 1', 1, 'UN', '000', '102', 'TTT', 18, '22030000', '01', '01')");
    bvtest::GravaLojaFiscal(Conexao(), {.RazaoSocial = QStringLiteral("Loja"),
                                        .NomeFantasia = {},
                                        .Telefone = {},
                                        .Certificado = &CertificadosSefaz()});
  }
  void TearDown() override { bvtest::ConfereSefaz(); }
  static int32_t OfflineSemResposta();

  // The component pointed at the fake; everything else as the settings give it.
  static std::unique_ptr<TbvNFe> NFe()
  {
    auto n = std::make_unique<TbvNFe>();
    auto& c = n->Componente().Configuracoes();
    const QString pasta = bvtest::TempDir() + QStringLiteral("/consulta-nfce");
    c.WebServices().SetArquivoCA(CertificadosSefaz().Ca);
    c.WebServices().SetTimeOut(60000);  // generous: a loaded machine answers slowly
    c.Arquivos().SetPathSchemas(bvtest::PastaEsquemasNFe());
    c.Arquivos().SetIniServicos(SefazTeste().GravaTabelaServicos(pasta + QStringLiteral("/tabela")));
    c.Arquivos().SetPathSalvar(pasta + QStringLiteral("/salvar"));
    c.Arquivos().PathNFe = pasta + QStringLiteral("/nfe");
    return n;
  }
  // A sale with its NFC-e row in the given status and a valid key.
  static int32_t Venda(const char* status)
  {
    const auto v = int32_t(Numero("insert into venda (codmodeloserie, numeronf, dataemisao) values (1, 10, "
                                  "current_date) returning codvenda"));
    Exec(QStringLiteral("insert into pgtomovimentoecf (codvenda, valorpago, troco) values (:v, 10, 0)"), {{"v", v}});
    auto row = TController_NFce::GetNFce(v);
    row->Chnfe = kit::GerarChaveAcesso(35, bv::EncodeDate(2025, 3, 5), "11222333000181", 1, 10 + v, 1, 12345678, 65);
    row->Status = QString::fromUtf8(status);
    TController_NFce::Salvar(*row);
    return v;
  }
};

TEST_F(Sefaz, TheAnswerIsAppliedToTheRowAndTheSale)
{
  struct Caso {
    CenarioSefaz cenario;
    bool enviada; // SEFAZ received the key before
    const char* antes;
    bool resultado;
    const char* status;
    const char* cstat;
    const char* situacao;
    bool recusa = false; // the answer cannot be stored: raised, the row unchanged
  };
  const Caso casos[] = {
      // An authorisation with no document of the key stored is never stored as a bare status.
      {CenarioSefaz::Normal, true, "Contingência", false, "Contingência", "", "<null>", true},
      {CenarioSefaz::Consulta101, true, "Transmitida", true, "Cancelada", "101", "Cancelado"},
      {CenarioSefaz::Consulta217, true, "Contingência", false, "Contingência", "", "<null>"},
      // An answer that is no authorisation, cancellation or voiding is stored and keeps the status.
      {CenarioSefaz::Consulta135, true, "Contingência", true, "Contingência", "135", "<null>"},
      {CenarioSefaz::Normal, false, "Contingência", false, "Contingência", "", "<null>"},
  };
  for (const auto& c : casos) {
    const int32_t v = Venda(c.antes);
    if (c.enviada) SefazTeste().chaves.Add(TController_NFce::GetChave(v));
    SefazTeste().Cenario(c.cenario);
    auto nfe = NFe();
    bool recusou = false, aplicada = false;
    try {
      aplicada = nfe->Consultar(v, false, false);
    } catch (const std::exception&) {
      recusou = true;
    }
    EXPECT_EQ(recusou, c.recusa) << int(c.cenario);
    EXPECT_EQ(aplicada, c.resultado) << int(c.cenario);
    auto row = TController_NFce::GetNFce(v);
    EXPECT_EQ(row->Status, QString::fromUtf8(c.status)) << int(c.cenario);
    EXPECT_EQ(row->Cstat, c.cstat) << int(c.cenario);
    EXPECT_EQ(Texto(QStringLiteral("select dfe_status from venda where codvenda = :v"), {{"v", v}}),
              QString::fromUtf8(c.status));
    EXPECT_EQ(Texto(QStringLiteral("select situacao from venda where codvenda = :v"), {{"v", v}}), c.situacao);
    // The protocol the answer brings: none of the document with an answer 135.
    EXPECT_EQ(row->Nprot.isEmpty(), !c.resultado || c.cenario == CenarioSefaz::Consulta135) << int(c.cenario);
  }
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 5u);
}

TEST_F(Sefaz, TheServiceIsUpOnlyWhenSefazSaysItRuns)
{
  for (int cStat : {108, 109, 0, 100, 999})
    EXPECT_FALSE(TbvNFe::ServicoEmOperacao(cStat)) << cStat;
  EXPECT_TRUE(TbvNFe::ServicoEmOperacao(107));
  struct Caso {
    CenarioSefaz cenario;
    bool resultado;
  };
  for (const Caso& c : {Caso{CenarioSefaz::Normal, true}, Caso{CenarioSefaz::PaginaHtml500, false},
                        Caso{CenarioSefaz::FalhaSoap, false}}) {
    SefazTeste().Cenario(c.cenario);
    EXPECT_EQ(NFe()->StatusServico(), c.resultado) << int(c.cenario);
  }
}

// The reason stored for a send that failed for want of a connection: each marker of the upper-cased
// message, a later one of the table over an earlier one; a message with none is no connection failure.
TEST(ConnectionFailure, TheReasonOfEachMarkerTheLaterOneWinning)
{
  const std::pair<const char*, const char*> casos[] = {
      {"Erro Interno: 1\n12007 - nome", "12007 - ERRO DE CONEXÃO COM O SERVIDOR"},
      {"12002 - tempo esgotado", "12002 - ERRO TIMEOUT DE CONEXÃO COM O SERVIDOR"},
      {"12029 - recusada", "12029 - ATINGIDO LIMITE DE TEMPO DE CONEXÃO"},
      {"Erro HTTP: 0", "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
      {"erro nao catalogado", "ERRO NÃO CATALOGADO"},
      {"12007 - nome\nErro HTTP: 0", "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
      {"Erro HTTP: 0 12002 - tempo", "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR"},
      {"12029 - recusada, erro nao catalogado", "ERRO NÃO CATALOGADO"},
      {"Erro não catalogado", ""},
      {"12007", ""},
      {"Rejeição: 225 - Falha no Schema XML", ""},
  };
  for (const auto& [falha, motivo] : casos)
    EXPECT_EQ(TbvNFe::MotivoFalhaConexao(QString::fromUtf8(falha)), QString::fromUtf8(motivo)) << falha;
}

TEST_F(Sefaz, EnteringContingencyHonoursTheSetting)
{
  struct Caso {
    bool proibido;
    bool forcada;
    const char* caixa;
    const char* configuracao;
  };
  const Caso casos[] = {{false, false, "true|0", "false"}, {false, true, "true|0", "true"},
                        {true, false, "false|3", "false"}, {true, true, "false|3", "false"}};
  for (const auto& c : casos) {
    Exec(QStringLiteral("delete from caixa; delete from configuracao;"
                        "insert into configuracao (contingenciaforcada) values (false);"
                        "insert into caixa (codcaixa, numerocaixa, emcontigencia, qtdemcontigencia) values "
                        "(7, '007', false, 3)"));
    Exec("update configuracaonfce set naoentraremcontingencia = :proibido", {{"proibido", c.proibido}});
    auto nfe = NFe();
    if (c.forcada)
      nfe->ContingenciaEntrarForcada(7);
    else
      nfe->ContingenciaEntrar(7);
    EXPECT_EQ(Texto("select emcontigencia || '|' || qtdemcontigencia from caixa"), c.caixa) << c.proibido << c.forcada;
    EXPECT_EQ(Texto("select contingenciaforcada::text from configuracao"), c.configuracao) << c.proibido << c.forcada;
  }
}

// A sale of till 7 with three items paid in cash.
int32_t VendaParaEmitir()
{
  const auto v = int32_t(Numero("insert into venda (codmodeloserie, codcfop, numeronf, codcaixa, dataemisao, "
                                "valortotalproduto) values (1, 1, 10, 7, current_date, 16) returning codvenda"));
  for (int i = 1; i <= 3; ++i)
    Exec(QStringLiteral("insert into produtovenda (codvenda, codproduto, quantidade, valorunitario, valortotal, "
                        "codcfop, ncmvenda, unidademedidavenda) values (:v, 1, :i, 2, :p3, 1, '22030000', 'UN')"), {{"v", v}, {"i", i}, {"p3", 2 * i}});
  Exec(QStringLiteral("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco) "
                      "values (:v, 1, 'Dinheiro', 20, 8)"), {{"v", v}});
  return v;
}

TEST_F(Sefaz, ASaleIsAuthorisedOnlineAndItsSignedDocumentKept)
{
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  QStringList progresso;
  nfe->OnProgresso = [&](int estagio, const QString& texto) { progresso << QStringLiteral("%1 %2").arg(estagio).arg(texto); };
  const QDateTime antes = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
  ASSERT_TRUE(nfe->Transmitir(v, true));
  const QDateTime depois = QDateTime::currentDateTime();
  ASSERT_GE(progresso.size(), 3);
  EXPECT_EQ(progresso[0], "1 Gerando a NFC-e");
  EXPECT_EQ(progresso[1], "1 NFC-e nº 10 gerada");
  EXPECT_TRUE(progresso.contains("2 Enviando a NFC-e para a SEFAZ")) << progresso.join('|').toStdString();
  // One lot named by the document's number, answered at once, zipped.
  const auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].Zipada);
  EXPECT_TRUE(reqs[0].Mensagem.contains(QLatin1String("<idLote>10</idLote><indSinc>1</indSinc>")))
      << reqs[0].Mensagem.left(300).toStdString();
  auto row = TController_NFce::GetNFce(v);
  EXPECT_EQ(row->Status, "Transmitida");
  EXPECT_EQ(row->Cstat, "100");
  EXPECT_EQ(row->Nprot, bvtest::fakes::FakeSefaz::Protocolo);
  EXPECT_EQ(row->Chnfe.size(), 44);
  EXPECT_EQ(Texto(QStringLiteral("select dfe_status from venda where codvenda = :v"), {{"v", v}}), "Transmitida");
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
  EXPECT_TRUE(xml.contains("<protNFe")) << xml.constData();
  EXPECT_TRUE(xml.contains("<SignatureValue>"));
  EXPECT_TRUE(xml.contains(row->Chnfe.toUtf8()));
  // Issued at the time of issue, to the second: never later.
  const QDateTime dhEmi = QDateTime::fromString(
      QRegularExpression(QStringLiteral("<dhEmi>([^<]+)</dhEmi>")).match(QString::fromUtf8(xml)).captured(1),
      Qt::ISODate);
  ASSERT_TRUE(dhEmi.isValid()) << xml.constData();
  EXPECT_LE(antes, dhEmi);
  EXPECT_LE(dhEmi, depois);
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
  // The shop's test certificate is valid for thirty days and names the emitter's CNPJ.
  EXPECT_NEAR(double(nfe->Certificado_Date()), double(bv::Now()) + 30, 0.1);
  EXPECT_EQ(nfe->Certificado_CnpjCpf(), QStringLiteral("11222333000181"));
}

// The send's answer on the row and with the stored document, for each authorising code: the status, code,
// reason, protocol and key of the answer, on the row as on the stored document.
TEST_F(Sefaz, AnAuthorisedSendsAnswerIsStoredOnTheRowAndWithItsDocument)
{
  const struct {
    CenarioSefaz cenario;
    const char* cstat;
    const char* motivo;
  } casos[] = {{CenarioSefaz::Normal, "100", "Autorizado o uso da NF-e"},
               {CenarioSefaz::Autoriza150, "150", "Autorizado o uso da NF-e, autorização fora de prazo"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cstat);
    SetUp();
    SefazTeste().Cenario(c.cenario);
    int32_t v = VendaParaEmitir();
    auto nfe = NFe();
    QStringList etapas;
    bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
      if (e.startsWith(QStringLiteral("TransmitirOnline: Enviar")) || e.startsWith(QStringLiteral("TransmitirOnline: grava")))
        etapas << e;
    };
    {
      struct Solta {
        ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
      } solta;
      ASSERT_TRUE(nfe->Transmitir(v, true));
    }
    EXPECT_EQ(etapas, (QStringList{QStringLiteral("TransmitirOnline: Enviar (ida e volta SEFAZ)"),
                                   QStringLiteral("TransmitirOnline: grava status + XML da venda")}));
    const auto row = TController_NFce::GetNFce(v);
    EXPECT_EQ((QStringList{row->Status, row->Cstat, row->Xmotivo, row->Nprot}),
              (QStringList{"Transmitida", c.cstat, QString::fromUtf8(c.motivo), bvtest::fakes::FakeSefaz::Protocolo}));
    const QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
    EXPECT_TRUE(xml.contains("<chNFe>" + row->Chnfe.toUtf8() + "</chNFe>")) << xml.constData();
    // The newest stored document of the sale is its current one.
    EXPECT_EQ(Texto(QStringLiteral("select cstat || '|' || status || '|' || xmotivo from xmlvenda where codvenda = :v "
                                   "order by data desc, codxmlvenda desc limit 1"),
                    {{"v", v}}),
              QStringLiteral("%1|Transmitida|%2").arg(QLatin1String(c.cstat), QString::fromUtf8(c.motivo)));
    EXPECT_EQ(Texto(QStringLiteral("select dfe_status from venda where codvenda = :v"), {{"v", v}}), "Transmitida");
    TearDown();
  }
}

TEST_F(Sefaz, ATillInContingencyIssuesOfflineAndCountsIt)
{
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 2");
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  // A protocol and receipt of an earlier answer are not the offline document's.
  Exec(QStringLiteral("insert into nfce (codvenda, status, nprot, recibo) values (:v, '', '135250000000009', '351000000000009')"),
       {{"v", v}});
  QStringList progresso;
  nfe->OnProgresso = [&](int estagio, const QString& texto) { progresso << QStringLiteral("%1 %2").arg(estagio).arg(texto); };
  const TDateTime antes = bv::Now();
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (e.startsWith(QStringLiteral("TransmitirO"))) etapas << e;
  };
  {
    struct Solta {
      ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
    } solta;
    ASSERT_TRUE(nfe->Transmitir(v, true));
  }
  const TDateTime depois = bv::Now();
  EXPECT_EQ(etapas, (QStringList{QStringLiteral("TransmitirOffLine (CONTINGENCIA): assina o XML"),
                                 QStringLiteral("TransmitirOffLine (CONTINGENCIA): grava NFce + XML + status")}));
  EXPECT_EQ(progresso, (QStringList{"4 Caixa em contingência: emitindo a NFC-e offline",
                                    "4 NFC-e nº 10 emitida em contingência"}));
  auto row = TController_NFce::GetNFce(v);
  // Every field the offline issue writes, each its own, so a value left out or given its neighbour's shows.
  EXPECT_EQ((QStringList{row->Status, row->Xmotivo, row->Nprot, row->Recibo, row->Cont_xjust, row->Cont_iddest,
                         row->Cont_tpemis, row->Cont_finnfe, row->Cont_indfinal, row->Cont_indpres}),
            (QStringList{"Contingência", "Sem Retorno da Sefaz de Origem!", "", "", "Sem Retorno da Sefaz de Origem!",
                         "doInterna", "teOffLine", "fnNormal", "cfConsumidorFinal", "pcPresencial"}));
  EXPECT_GE(double(row->Cont_dhcont), double(antes) - 1.0 / 86400);
  EXPECT_LE(double(row->Cont_dhcont), double(depois));
  EXPECT_GE(double(row->Dhrecibo), double(antes) - 1.0 / 86400);
  // The stored document: no cStat, the contingency status and its reason.
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(cstat, '') || '|' || status || '|' || xmotivo from xmlvenda "
                                 "where codvenda = :v order by data desc, codxmlvenda desc limit 1"),
                  {{"v", v}}),
            "|Contingência|Sem Retorno da Sefaz de Origem!");
  EXPECT_EQ(Texto(QStringLiteral("select dfe_status from venda where codvenda = :v"), {{"v", v}}), "Contingência");
  EXPECT_EQ(row->Chnfe.mid(34, 1), "9"); // the emission type in the key
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
  EXPECT_TRUE(xml.contains("<tpEmis>9</tpEmis>")) << xml.constData();
  EXPECT_TRUE(xml.contains("<SignatureValue>"));
  EXPECT_FALSE(xml.contains("<protNFe"));
  EXPECT_EQ(Texto("select qtdemcontigencia from caixa"), "3");
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u); // nothing sent
}

// The road is the sale's own till's: a sale of the till in contingency goes offline and is counted there,
// one of the other till goes online, whichever till the other one is.
TEST_F(Sefaz, EachSaleTakesTheContingencyOfItsOwnTill)
{
  const struct {
    int32_t emContingencia, daVenda;
    const char* status;
    const char* contagens;
  } casos[] = {{8, 8, "Contingência", "7:0,8:3"}, {8, 7, "Transmitida", "7:0,8:2"},
               {7, 8, "Transmitida", "7:2,8:0"}, {7, 7, "Contingência", "7:3,8:0"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("till %1 in contingency, sale of till %2").arg(c.emContingencia).arg(c.daVenda).toStdString());
    SetUp();
    Exec("insert into caixa (codcaixa, numerocaixa, emcontigencia, qtdemcontigencia) values (8, '008', false, 0)");
    Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 2 "
         "where codcaixa = :c",
         {{"c", c.emContingencia}});
    int32_t v = VendaParaEmitir();
    Exec("update venda set codcaixa = :c where codvenda = :v", {{"c", c.daVenda}, {"v", v}});
    const int32_t origem = v;
    ASSERT_TRUE(NFe()->Transmitir(v, true));
    EXPECT_EQ(v, origem);
    EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8(c.status));
    EXPECT_EQ(Texto("select string_agg(codcaixa || ':' || qtdemcontigencia, ',' order by codcaixa) from caixa"),
              c.contagens);
    TearDown();
  }
}

// The shop's forced contingency issues offline a till whose own row is out of contingency, never leaving it
// however old the entry is; the offline issue renews an entry older than a day.
TEST_F(Sefaz, TheForcedContingencyIssuesOfflineAndRenewsAnOldEntry)
{
  Exec("update configuracao set contingenciaforcada = true; update caixa set emcontigencia = false, "
       "datahoraentradacontigencia = now() - interval '30 hours', qtdemcontigencia = 5");
  int32_t v = VendaParaEmitir();
  const int32_t origem = v;
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  EXPECT_EQ(v, origem);
  EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
  EXPECT_EQ(Texto("select qtdemcontigencia || '|' || (datahoraentradacontigencia > now() - interval '1 hour') "
                  "from caixa"),
            "6|true");
}

// The QR code of a signed document: version 2.00 only offline to a CPF; 3.00 to a CNPJ, to no one, or online.
TEST_F(Sefaz, TheSignedDocumentsQrCodeTakesTheVersionOfItsIssueAndRecipient)
{
  const struct {
    bool contingencia;
    const char* documento;
    const char* versao;
  } casos[] = {{true, "529.982.247-25", "2"}, {true, "11.222.333/0001-81", "3"}, {true, "", "3"},
               {false, "529.982.247-25", "3"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.contingencia).arg(QLatin1String(c.documento)).toStdString());
    SetUp();
    Exec("update caixa set emcontigencia = :c, datahoraentradacontigencia = now()", {{"c", c.contingencia}});
    int32_t v = VendaParaEmitir();
    Exec("update venda set cnpjcpf = :d, nome = 'Consumidor' where codvenda = :v",
         {{"d", QString::fromLatin1(c.documento)}, {"v", v}});
    ASSERT_TRUE(NFe()->Transmitir(v, true));
    const QString xml = QString::fromUtf8(TController_XmlVenda::GetArquivoXml(v));
    EXPECT_EQ(QRegularExpression(QStringLiteral("<qrCode>.*\\?p=\\d{44}\\|(\\d)\\|"),
                                 QRegularExpression::DotMatchesEverythingOption)
                  .match(xml)
                  .captured(1),
              QLatin1String(c.versao))
        << xml.toStdString();
    TearDown();
  }
}

TEST_F(Sefaz, AnUnconfirmedStateAddressIsLoggedOnceNamingTheStateAndTheAddress)
{
  // The services table marks the state's homologation QR code address unconfirmed.
  auto nfe = NFe();
  auto& arquivos = nfe->Componente().Configuracoes().Arquivos();
  QFile original(arquivos.IniServicos());
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  QByteArray tabela = original.readAll();
  tabela.replace("[NFCe_SP_H]\r\n", "[NFCe_SP_H]\r\nNaoConfirmado=URL-QRCode\r\n");
  const QString pasta = bvtest::TempDir() + QStringLiteral("/tabela-nao-confirmada");
  QDir().mkpath(pasta);
  QFile marcada(pasta + QStringLiteral("/DEDaZEdUvuvizuz.ini"));
  ASSERT_TRUE(marcada.open(QIODevice::WriteOnly));
  marcada.write(tabela);
  marcada.close();
  arquivos.SetIniServicos(marcada.fileName());
  QFile::remove(TFuncoesUteis::ArquivoLog());

  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 2");
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(nfe->Transmitir(v, true));
  // The next documents of the run read the same address again.
  nfe->Componente().Configuracoes().Geral().VersaoQRCode = kit::veqr200;
  EXPECT_FALSE(nfe->Componente().GetURLQRCode(35, kit::taHomologacao, QStringLiteral("35250311222333000181650010000000101123456780"),
                                              QString(), bv::Now(), 16, 0, QStringLiteral("abc"), 4.0)
                   .isEmpty());

  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(log.readAll());
  const QString endereco = QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode");
  EXPECT_EQ(texto.count(endereco), 1) << texto.toStdString();
  const QString linha = texto.split(QLatin1Char('\n')).filter(endereco).value(0);
  EXPECT_TRUE(linha.contains(QLatin1String("URL-QRCode")) && linha.contains(QLatin1String(" SP "))) << linha.toStdString();
  // The confirmed consultation address is not logged.
  EXPECT_FALSE(texto.contains(QLatin1String("URL-ConsultaNFCe"))) << texto.toStdString();
}

TEST_F(Sefaz, AStoredOfflineDocumentIsSentLaterAsItWasSigned)
{
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  const QString chave = TController_NFce::GetChave(v);
  const QByteArray offline = TController_XmlVenda::GetArquivoXml(v);
  // The sale changes after the offline issue: a rebuild would carry the new values.
  Exec(QStringLiteral("update produtovenda set quantidade = 9, valortotal = 18 where codvenda = :v"), {{"v", v}});

  auto nfe = NFe();
  nfe->AtualizarNotasContigencia(7);
  auto row = TController_NFce::GetNFce(v);
  EXPECT_EQ(row->Status, "Transmitida");
  EXPECT_EQ(row->Cstat, "100");
  EXPECT_EQ(row->Chnfe, chave);
  const QByteArray autorizado = TController_XmlVenda::GetArquivoXml(v);
  EXPECT_TRUE(autorizado.contains("<protNFe"));
  EXPECT_TRUE(autorizado.contains("<tpEmis>9</tpEmis>"));
  EXPECT_TRUE(autorizado.contains("<qCom>1.0000</qCom>")) << autorizado.constData();
  EXPECT_FALSE(autorizado.contains("<qCom>9.0000</qCom>"));
  const auto assinatura = [](const QByteArray& x) {
    const qsizetype i = x.indexOf("<SignatureValue>");
    return i < 0 ? QByteArray() : x.mid(i, x.indexOf("</SignatureValue>", i) - i);
  };
  EXPECT_FALSE(assinatura(offline).isEmpty());
  EXPECT_EQ(assinatura(autorizado), assinatura(offline));
  // The later send is the sale's number as its lot, answered at once, zipped.
  const auto reqs = SefazTeste().requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_TRUE(reqs[0].Zipada);
  EXPECT_TRUE(reqs[0].Mensagem.contains(QLatin1String("<idLote>10</idLote><indSinc>1</indSinc>")))
      << reqs[0].Mensagem.left(300).toStdString();
}

// Without its stored offline document (not loaded, or the stored one not offline) the later send builds the
// document again from the sale and the row's contingency data: offline still, with the first offline moment.
TEST_F(Sefaz, AnOfflineDocumentNotLoadedIsBuiltAgainFromTheRowForTheLaterSend)
{
  const struct {
    const char* caso;
    bool carrega;
    bool armazenadoNormal;
  } casos[] = {{"not loaded", false, false}, {"stored one not offline", true, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
    int32_t v = VendaParaEmitir();
    ASSERT_TRUE(NFe()->Transmitir(v, true));
    const QString dhCont = QRegularExpression(QStringLiteral("<dhCont>([^<]+)</dhCont>"))
                               .match(QString::fromUtf8(TController_XmlVenda::GetArquivoXml(v)))
                               .captured(1);
    ASSERT_FALSE(dhCont.isEmpty());
    // The sale changes after the offline issue, its total kept: only a rebuild carries it.
    Exec(QStringLiteral("update produtovenda set quantidade = 2, valorunitario = 1 where codvenda = :v and "
                        "quantidade = 1"),
         {{"v", v}});
    if (c.armazenadoNormal)
      Exec(QStringLiteral("update xmlvenda set arquivoxml = convert_to(replace(convert_from(arquivoxml, 'UTF8'), "
                          "'<tpEmis>9</tpEmis>', '<tpEmis>1</tpEmis>'), 'UTF8') where codvenda = :v"),
           {{"v", v}});
    ASSERT_TRUE(NFe()->TransmitirNFContingencia(v, false, c.carrega));
    EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
    const QByteArray enviado = TController_XmlVenda::GetArquivoXml(v);
    EXPECT_TRUE(enviado.contains("<protNFe")) << enviado.constData();
    EXPECT_TRUE(enviado.contains("<tpEmis>9</tpEmis>"));
    EXPECT_TRUE(enviado.contains("<dhCont>" + dhCont.toUtf8() + "</dhCont>"));
    EXPECT_TRUE(enviado.contains("<xJust>Sem Retorno da Sefaz de Origem!</xJust>"));
    EXPECT_FALSE(enviado.contains("<qCom>1.0000</qCom>"));
    TearDown();
  }
}

// A later send of an offline document that fails raises nothing: the failure is shown only when asked, the
// document waits as it was and the till's contingency is left as it is.
TEST_F(Sefaz, AFailedLaterSendOfAnOfflineDocumentIsShownOnlyWhenAsked)
{
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  int32_t outra = VendaParaEmitir();
  Exec("update venda set numeronf = 11 where codvenda = :v", {{"v", outra}});
  ASSERT_TRUE(NFe()->Transmitir(outra, true));
  const QString caixa = Texto("select emcontigencia || '|' || qtdemcontigencia from caixa");
  SefazTeste().Cenario(CenarioSefaz::PaginaHtml500);
  auto presenter = bvtest::PresenterTeste::Instala();
  // The send itself failing, asked to show it: one message, with a single button.
  EXPECT_FALSE(NFe()->TransmitirNFContingencia(outra, true, true));
  ASSERT_EQ(presenter->vistos.size(), 1u) << presenter->Textos().join(u'\n').toStdString();
  EXPECT_EQ(presenter->vistos[0].Tipo, bv::TAPressioneESC);
  for (const bool retorno : {false, true}) {
    SCOPED_TRACE(retorno);
    presenter->vistos.clear();
    bool r = true;
    EXPECT_NO_THROW(r = NFe()->TransmitirNFContingencia(v, retorno, true));
    EXPECT_FALSE(r);
    EXPECT_EQ(presenter->Textos().size(), retorno ? 1 : 0) << presenter->Textos().join(u'\n').toStdString();
    for (const auto& visto : presenter->vistos) EXPECT_EQ(visto.Tipo, bv::TAPressioneESC) << "a single button";
    EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
    EXPECT_EQ(Texto("select emcontigencia || '|' || qtdemcontigencia from caixa"), caixa);
  }
  // The round over the till's offline documents never asks to show it.
  presenter->vistos.clear();
  EXPECT_EQ(NFe()->AtualizarNotasContigencia(7), 0);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'\n').toStdString();
  EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
}

QStringList Servicos();

// A later send SEFAZ refuses as a duplicate of what it holds: the query of the key takes the authorisation,
// quietly, and the send counts as done.
TEST_F(Sefaz, ARefusedLaterSendOfAnOfflineDocumentIsSettledByTheQuery)
{
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  ASSERT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
  SefazTeste().Cenario(CenarioSefaz::Rejeita539);
  SefazTeste().requisicoes.Clear();
  auto presenter = bvtest::PresenterTeste::Instala();
  bool r = false;
  EXPECT_NO_THROW(r = NFe()->TransmitirNFContingencia(v, true, true));
  EXPECT_TRUE(r);
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4");
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(u'\n').toStdString();
}

// An offline sale issued, sent and authorised, then what a stop before its answer was stored leaves: the
// row still waiting, with the time its document left, and no answer stored.
int32_t Sefaz::OfflineSemResposta()
{
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t v = VendaParaEmitir();
  EXPECT_TRUE(NFe()->Transmitir(v, true));
  NFe()->AtualizarNotasContigencia(7);
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  Exec("delete from xmlvenda where codvenda = :v and position('<protNFe'::bytea in arquivoxml) > 0", {{"v", v}});
  Exec(QStringLiteral("update nfce set status = :s, cstat = '', nprot = '' where codvenda = :v"),
       {{"v", v}, {"s", QString::fromUtf8("Contingência")}});
  return v;
}

// The next round asks SEFAZ for the key of a document that left first and stores the document SEFAZ holds,
// never sending it again.
TEST_F(Sefaz, AnOfflineDocumentSentBeforeIsAskedOfSefazBeforeItGoesAgain)
{
  const int32_t v = OfflineSemResposta();
  SefazTeste().requisicoes.Clear();
  EXPECT_EQ(NFe()->AtualizarNotasContigencia(7), 1);
  EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4");
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<protNFe"));
}

// SEFAZ's answer about a key carries the digest of the document it authorised under that key, also when
// other documents went after it, and the till checks it against the document it stores.
TEST_F(Sefaz, TheQueryOfAnEarlierKeyCarriesItsOwnDigest)
{
  const auto digest = [](const QByteArray& x, const char* tag) {
    const QByteArray a = QByteArray("<") + tag + ">", f = QByteArray("</") + tag + ">";
    const qsizetype i = x.indexOf(a);
    return i < 0 ? QByteArray() : x.mid(i + a.size(), x.indexOf(f, i) - i - a.size());
  };
  const int32_t v = OfflineSemResposta();
  // Another document, of a lower number, goes to SEFAZ before the first is asked about.
  int32_t w = VendaParaEmitir();
  Exec(QStringLiteral("update venda set numeronf = 9 where codvenda = :w"), {{"w", w}});
  ASSERT_TRUE(NFe()->Transmitir(w, true));
  SefazTeste().requisicoes.Clear();
  EXPECT_EQ(NFe()->AtualizarNotasContigencia(7), 2);
  EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4");
  for (const int32_t venda : {v, w}) {
    const QByteArray xml = TController_XmlVenda::GetArquivoXml(venda);
    EXPECT_FALSE(digest(xml, "digVal").isEmpty()) << xml.constData();
    EXPECT_EQ(digest(xml, "digVal"), digest(xml, "DigestValue"));
  }
}

TEST_F(Sefaz, ARejectedSendAsksForTheKeyAndTakesItsAnswer)
{
  // SEFAZ refuses the lot as a duplicate (539) but knows the key as authorised: the query's answer stands.
  int32_t v = VendaParaEmitir();
  SefazTeste().Cenario(CenarioSefaz::Rejeita539);
  auto nfe = NFe();
  EXPECT_FALSE(nfe->Transmitir(v, true));
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from venda")), 1); // no copy
  auto row = TController_NFce::GetNFce(v);
  EXPECT_EQ(row->Status, "Transmitida");
  EXPECT_EQ(row->Cstat, "100");
  EXPECT_EQ(row->Nprot, bvtest::fakes::FakeSefaz::Protocolo);
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
  std::vector<QString> servicos;
  for (const auto& r : SefazTeste().requisicoes.Todos())
    servicos.push_back(r.Servico);
  EXPECT_EQ(servicos, (std::vector<QString>{"NFeAutorizacao4", "NFeConsultaProtocolo4"}));
  // The signed document stored before the query, then the answer's.
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from xmlvenda where codvenda = :v"), {{"v", v}}), 2);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from xmlvenda where codvenda = :v and "
                                  "position('<SignatureValue>'::bytea in arquivoxml) > 0"), {{"v", v}}),
            2);
}

TEST_F(Sefaz, ATimeOutPutsTheTillIntoContingencyAndTheCopyIsIssuedOffline)
{
  int32_t v = VendaParaEmitir();
  const int32_t original = v;
  // The sale's stock is out, as the till takes it when the items are registered.
  Exec("update produto set quantidade = 100");
  for (const QString& seq : Texto(QStringLiteral("select string_agg(sequencia::text, ',') from produtovenda "
                                                 "where codvenda = :v"), {{"v", v}})
                                .split(u','))
    TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, seq.toInt());
  ASSERT_EQ(Texto("select quantidade::int from produto"), "94");
  SefazTeste().Cenario(CenarioSefaz::Lento);
  auto nfe = NFe();
  nfe->Componente().Configuracoes().WebServices().SetTimeOut(5000); // time to connect and send first
  ASSERT_TRUE(nfe->Transmitir(v, true));
  // The sale stays with its document and the text of SEFAZ's missing answer; its copy is issued offline.
  EXPECT_NE(v, original);
  auto antes = TController_NFce::GetNFce(original);
  EXPECT_EQ(antes->Status, "");
  EXPECT_EQ(antes->Xmotivo.toStdString(), "A SEFAZ RECEBEU A NFC-E E NÃO RESPONDEU");
  auto copia = TController_NFce::GetNFce(v);
  EXPECT_EQ(copia->Status, "Contingência");
  EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<tpEmis>9</tpEmis>"));
  EXPECT_EQ(Texto("select emcontigencia || '|' || qtdemcontigencia from caixa"), "true|1");
  // The source gave back what the copy took: its stock and its payment line.
  EXPECT_EQ(Texto("select quantidade::int from produto"), "94");
  EXPECT_EQ(Texto(QStringLiteral("select bool_and(voltouestoque)::text from produtovenda where codvenda = :original"), {{"original", original}}),
            "true");
  EXPECT_EQ(Texto("select string_agg(codvenda || ':' || cancelado, ',' order by codvenda) from pgtomovimentoecf"),
            QStringLiteral("%1:true,%2:false").arg(original).arg(v));
}

// Why the first number of a sale moved to its copy waits: SEFAZ took the document and did not answer (its
// connection closed, or its answer held past the time limit), or it was never reached (its address refused
// the connection, or it took the connection and never finished the handshake), each told as it happened.
TEST_F(Sefaz, ALostAnswerIsToldAsSuchAndARefusedConnectionAsRefused)
{
  enum class Falha { Perdida, Retida, SemHandshake, Recusada };
  const struct {
    const char* caso;
    Falha falha;
    const char* motivo;
    const char* servicos;
  } casos[] = {
      {"answer lost", Falha::Perdida, "A SEFAZ RECEBEU A NFC-E E NÃO RESPONDEU", "NFeAutorizacao4,NFeConsultaProtocolo4"},
      {"answer held past the limit", Falha::Retida, "A SEFAZ RECEBEU A NFC-E E NÃO RESPONDEU",
       "NFeAutorizacao4,NFeConsultaProtocolo4"},
      {"no handshake within the limit", Falha::SemHandshake,
       "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR", ""},
      {"connection refused", Falha::Recusada, "ERRO HTTP NÃO FOI POSSIVEL ESTABELECER CONEXÃO COM O SERVIDOR", ""},
  };
  const QStringList envio{QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    SetUp();
    int32_t v = VendaParaEmitir();
    const int32_t origem = v;
    auto nfe = NFe();
    switch (c.falha) {
    case Falha::Perdida: SefazTeste().ServicosSemResposta(envio); break;
    case Falha::Retida: SefazTeste().ServicosLentos(envio); break;
    case Falha::SemHandshake: SefazTeste().SemHandshake(true); break;
    case Falha::Recusada: SefazTeste().Fora(); break;
    }
    // Only the held calls wait for the time limit, one that leaves a loaded machine the time to connect and
    // send first.
    if (c.falha == Falha::Retida || c.falha == Falha::SemHandshake)
      nfe->Componente().Configuracoes().WebServices().SetTimeOut(c.falha == Falha::Retida ? 5000 : 1000);
    ASSERT_TRUE(nfe->Transmitir(v, true));
    ASSERT_NE(v, origem);
    EXPECT_EQ(TController_NFce::GetNFce(origem)->Xmotivo, QString::fromUtf8(c.motivo));
    EXPECT_EQ(Servicos().join(','), c.servicos);
    SefazTeste().Volta();
    SefazTeste().SemHandshake(false);
    TearDown();
  }
}

TEST_F(Sefaz, LeavingContingencyFailsWhenTheOnlineAttemptFails)
{
  // The period is over, so the till tries online; SEFAZ fails and no copy may be made.
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now() - interval '2 hours', "
       "qtdemcontigencia = 1; update configuracaonfce set temposaidacontigencia = 1");
  int32_t v = VendaParaEmitir();
  SefazTeste().Cenario(CenarioSefaz::PaginaHtml500);
  auto nfe = NFe();
  EXPECT_FALSE(nfe->Transmitir(v, false));
  // The failed attempt re-entered contingency: a new period, and the document stored without answer.
  EXPECT_EQ(Texto("select emcontigencia || '|' || qtdemcontigencia from caixa"), "true|0");
  auto row = TController_NFce::GetNFce(v);
  EXPECT_EQ(row->Status, "");
  EXPECT_FALSE(row->Xmotivo.isEmpty());
  EXPECT_FALSE(TController_XmlVenda::GetArquivoXml(v).isEmpty());

  // A copy allowed: the returned sale is the copy, issued offline; the source waits with no status.
  SetUp();
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now() - interval '2 hours', "
       "qtdemcontigencia = 1; update configuracaonfce set temposaidacontigencia = 1");
  int32_t w = VendaParaEmitir();
  const int32_t origem = w;
  SefazTeste().Cenario(CenarioSefaz::PaginaHtml500);
  EXPECT_TRUE(NFe()->Transmitir(w, true));
  EXPECT_NE(w, origem);
  EXPECT_EQ(TController_NFce::GetStatus(origem), "");
  EXPECT_EQ(TController_NFce::GetStatus(w), QString::fromUtf8("Contingência"));
  EXPECT_EQ(Texto("select emcontigencia || '|' || qtdemcontigencia from caixa"), "true|1");
}

// A till whose online attempt ends its contingency sends its documents waiting offline at once, unless the
// settings leave them to the back office; the issuing object says the contingency ended.
TEST_F(Sefaz, LeavingContingencySendsTheTillsWaitingDocuments)
{
  for (const bool retaguarda : {false, true}) {
    SCOPED_TRACE(retaguarda ? "left to the back office" : "sent by the till");
    SetUp();
    Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
    Exec(QStringLiteral("update configuracaonfce set temposaidacontigencia = 1, qtdemcontigencia = 10, "
                        "naoatualizarnotascontingencia = :r"),
         {{"r", retaguarda}});
    int32_t w = VendaParaEmitir();
    ASSERT_TRUE(NFe()->Transmitir(w, true));
    ASSERT_EQ(TController_NFce::GetStatus(w), QString::fromUtf8("Contingência"));
    // Another till's document waiting offline waits for that till.
    Exec("insert into caixa (codcaixa, numerocaixa, emcontigencia, datahoraentradacontigencia, "
         "qtdemcontigencia) values (8, '008', true, now(), 0)");
    int32_t outra = VendaParaEmitir();
    Exec("update venda set codcaixa = 8, numeronf = 12 where codvenda = :v", {{"v", outra}});
    ASSERT_TRUE(NFe()->Transmitir(outra, true));
    ASSERT_EQ(TController_NFce::GetStatus(outra), QString::fromUtf8("Contingência"));
    Exec("update caixa set datahoraentradacontigencia = now() - interval '2 hours' where codcaixa = 7");
    int32_t v = VendaParaEmitir();
    Exec("update venda set numeronf = 11 where codvenda = :v", {{"v", v}}); // the next number, as the till gives
    auto nfe = NFe();
    ASSERT_TRUE(nfe->Transmitir(v, true));
    EXPECT_TRUE(nfe->SaiuContingencia);
    EXPECT_FALSE(nfe->EntrouContingencia);
    EXPECT_EQ(Texto("select emcontigencia::int from caixa where codcaixa = 7"), "0");
    EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
    EXPECT_EQ(TController_NFce::GetStatus(w), retaguarda ? QString::fromUtf8("Contingência") : QStringLiteral("Transmitida"));
    EXPECT_EQ(TController_NFce::GetStatus(outra), QString::fromUtf8("Contingência"));
    TearDown();
  }
}

// A failure forced on a table's writes: "<table>|<condition on old and new>" (condition may be empty).
void FalhaForcada(const QString& alvo)
{
  Exec("drop trigger if exists falha_forcada on nfce; drop trigger if exists falha_forcada on xmlvenda;"
       "drop trigger if exists falha_forcada on produtovenda; drop trigger if exists falha_forcada on caixa;"
       "create or replace function falha_forcada() returns trigger language plpgsql as $$ begin raise exception "
       "'falha forçada'; end $$");
  if (alvo.isEmpty()) return;
  const QStringList p = alvo.split(u'|');
  const QString quando = p.value(1);
  Exec(QStringLiteral("create trigger falha_forcada before %1 on %2 for each row %3 execute function falha_forcada()")
           .arg(quando.contains(QLatin1String("old.")) ? QStringLiteral("update") : QStringLiteral("insert or update"),
                p[0], quando.isEmpty() ? QString() : QStringLiteral("when (%1)").arg(quando)));
}

// What the sale holds: its NFC-e status, its stored documents, its items whose stock is out, and the
// till's offline count.
QString Estado(int32_t v)
{
  return Texto(QStringLiteral("select coalesce((select status from nfce where codvenda = :v), '-') || '|' || "
                              "(select count(*) from xmlvenda where codvenda = :v) || '|' || "
                              "(select count(*) from produtovenda where codvenda = :v and baixouestoque and "
                              "not coalesce(voltouestoque, false)) || '|' || "
                              "(select qtdemcontigencia from caixa where codcaixa = 7)"), {{"v", v}});
}

TEST_F(Sefaz, AnOfflineIssueIsStoredOnlyWholeWithItsSignedValidDocument)
{
  const struct {
    const char* nome;
    const char* antes; // SQL that makes the issue fail, or a forced failure ("table|condition")
    bool gatilho;
  } casos[] = {
      {"wrong certificate password", "update configuracaonfce set senhapfx = 'errada'", false},
      {"document against the schema", "update emitente set inscricaoestadualrg = 'IE-INVALIDA'", false},
      {"status row", "nfce|", true},
      {"stored document", "xmlvenda|", true},
      {"stock-out", "produtovenda|new.baixouestoque and not old.baixouestoque", true},
      {"offline count", "caixa|new.qtdemcontigencia is distinct from old.qtdemcontigencia", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 2");
    int32_t v = VendaParaEmitir();
    const QString senha = Texto("select senhapfx from configuracaonfce");
    if (c.gatilho)
      FalhaForcada(QString::fromUtf8(c.antes));
    else
      Exec(QString::fromUtf8(c.antes));
    EXPECT_THROW(NFe()->Transmitir(v, true), std::exception);
    FalhaForcada(QString());
    EXPECT_EQ(Estado(v), "-|0|0|2") << "nothing of the issue stays";

    // Started again with the fault gone, the sale is issued whole.
    Exec("update configuracaonfce set senhapfx = :senha", {{"senha", senha}});
    Exec("update emitente set inscricaoestadualrg = '111222333444'");
    ASSERT_TRUE(NFe()->Transmitir(v, true));
    EXPECT_EQ(Estado(v), "Contingência|1|3|3");
  }
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
}

QStringList Servicos();

// SEFAZ authorised the document and its answer could not be stored: it is asked for the key at once (the
// store failing again here), and the sale stays locked by its stored key, never changed before SEFAZ is
// asked. The next attempt asks SEFAZ first and takes its answer: the key is never sent twice.
TEST_F(Sefaz, TheAnswerOfASendIsStoredWholeOrTheSaleStaysLocked)
{
  for (const char* falha : {"nfce|new.status = 'Transmitida'", "xmlvenda|", "produtovenda|new.baixouestoque and not old.baixouestoque"}) {
    SCOPED_TRACE(falha);
    SetUp();
    int32_t v = VendaParaEmitir();
    FalhaForcada(QString::fromUtf8(falha));
    QFile::remove(TFuncoesUteis::ArquivoLog());
    QString erro;
    try {
      NFe()->Transmitir(v, true);
    } catch (const std::exception& e) {
      erro = bv::ExceptionMessage(e);
    }
    EXPECT_FALSE(erro.isEmpty()) << "raised";
    FalhaForcada(QString());
    const bool marca = QString::fromUtf8(falha).startsWith(u"xmlvenda");
    // The operator reads the program's sentence; the database's own text is in the log only.
    if (!marca)
      EXPECT_EQ(erro, QStringLiteral("A SEFAZ Autorizou a NFC-e, Mas a Resposta Não Pôde Ser Gravada. A Venda Fica "
                                     "Bloqueada e a SEFAZ Será Consultada Antes de Qualquer Alteração."));
    if (marca) {
      // The mark itself could not be stored: nothing left for SEFAZ, nothing locked.
      EXPECT_EQ(Estado(v), "-|0|0|0");
      EXPECT_FALSE(TController_Venda::TransmissaoTentada(v));
      EXPECT_EQ(Servicos().join(','), "");
      EXPECT_TRUE(NFe()->Transmitir(v, true));
      EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4");
      EXPECT_EQ(Estado(v).section(u'|', 0, 0), "Transmitida");
      continue;
    }
    EXPECT_EQ(Estado(v), "|1|0|0") << "no status without its document and its stock-out; the document as it left";
    EXPECT_TRUE(TController_Venda::TransmissaoTentada(v)) << "locked";
    EXPECT_EQ(TController_NFce::GetChave(v).size(), 44);
    // The reason the mark left on the row, its document stored without one.
    EXPECT_EQ(Texto(QStringLiteral("select n.xmotivo || '|' || x.xmotivo from nfce n, xmlvenda x where n.codvenda = :v "
                                   "and x.codvenda = :v order by x.codxmlvenda desc limit 1"),
                    {{"v", v}}),
              QStringLiteral("NFC-e Enviada à SEFAZ, Aguardando a Resposta|"));
    EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4");
    QFile log(TFuncoesUteis::ArquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(QStringLiteral("a resposta não foi gravada")));
    // Tried again, SEFAZ is asked and its answer recorded with all it moves, the key never sent twice.
    SefazTeste().requisicoes.Clear();
    EXPECT_FALSE(NFe()->Transmitir(v, true));
    EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4");
    EXPECT_EQ(Estado(v).section(u'|', 0, 0), "Transmitida");
    EXPECT_EQ(Estado(v).section(u'|', 2), "3|0");
    EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<protNFe"));
  }
}

// The NFe element of each authorisation lot SEFAZ received, as it came.
QStringList DocumentosEnviados()
{
  static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*?</NFe>"), QRegularExpression::DotMatchesEverythingOption);
  QStringList r;
  for (const auto& q : SefazTeste().requisicoes.Todos())
    if (q.Servico == u"NFeAutorizacao4") r << nfe.match(q.Mensagem).captured(0);
  return r;
}

// A document that left without an answer is asked of SEFAZ before it goes again, and goes again only as the
// bytes stored when it left: a SEFAZ whose query does not see it yet answers the second send 204, and the
// sale stays locked; an answer whose digest is not the document's is not taken; the answer that follows is
// stored with the very document SEFAZ holds.
TEST_F(Sefaz, ADocumentSentAgainIsTheOneThatLeftAndIsStoredAsSefazHoldsIt)
{
  Exec("update configuracaonfce set naoentraremcontingencia = true");
  int32_t v = VendaParaEmitir();
  SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
  EXPECT_THROW(NFe()->Transmitir(v, true), std::exception);
  SefazTeste().ServicosSemResposta({});
  EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4");
  const QString chave = TController_NFce::GetChave(v);
  EXPECT_EQ(TController_NFce::GetStatus(v), "");
  EXPECT_TRUE(TController_Venda::TransmissaoTentada(v));
  QStringList enviados;

  struct Passo {
    CenarioSefaz cenario;
    const char* servicos;
    const char* status;
    const char* erro; // the start of what is raised; nullptr: nothing
  } passos[] = {
      {CenarioSefaz::Consulta217, "NFeConsultaProtocolo4,NFeAutorizacao4,NFeConsultaProtocolo4", "",
       "Rejeição: Duplicidade de NF-e [nProt:"},
      {CenarioSefaz::DigValErrado, "NFeConsultaProtocolo4", "", "A Resposta da SEFAZ Não Corresponde ao Documento"},
      {CenarioSefaz::Normal, "NFeConsultaProtocolo4", "Transmitida", nullptr},
  };
  for (const auto& p : passos) {
    SCOPED_TRACE(int(p.cenario));
    enviados << DocumentosEnviados();
    SefazTeste().requisicoes.Clear();
    SefazTeste().Cenario(p.cenario);
    QString erro;
    try {
      EXPECT_FALSE(NFe()->Transmitir(v, true));
    } catch (const std::exception& e) {
      erro = bv::ExceptionMessage(e);
    }
    if (p.erro) EXPECT_TRUE(erro.startsWith(QString::fromUtf8(p.erro))) << erro.toStdString();
    else EXPECT_EQ(erro, "");
    EXPECT_EQ(Servicos().join(','), p.servicos);
    EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8(p.status));
    EXPECT_EQ(TController_NFce::GetChave(v), chave) << "one key";
  }
  // What is stored is what SEFAZ holds: the document that left, with SEFAZ's protocol and its digest.
  const QString guardado = QString::fromUtf8(TController_XmlVenda::GetArquivoXml(v));
  ASSERT_TRUE(guardado.contains(QStringLiteral("<protNFe"))) << guardado.toStdString();
  static const QRegularExpression nfe(QStringLiteral("<NFe[ >].*?</NFe>"), QRegularExpression::DotMatchesEverythingOption);
  const QString doc = nfe.match(guardado).captured(0);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from xmlvenda where codvenda = :v"), {{"v", v}}), "2");
  const QRegularExpression digest(QStringLiteral("<DigestValue>([^<]+)</DigestValue>"));
  const QRegularExpression digVal(QStringLiteral("<digVal>([^<]+)</digVal>"));
  EXPECT_EQ(digVal.match(guardado).captured(1), digest.match(doc).captured(1));
  enviados << DocumentosEnviados();
  ASSERT_EQ(enviados.size(), 2);
  EXPECT_EQ(enviados[1], enviados[0]) << "sent again byte for byte, never built again";
  // The fake reads the message back from its parser, which writes an empty element short.
  static const QRegularExpression vazio(QStringLiteral("<(\\w+)([^<>]*)></\\1>"));
  EXPECT_EQ(QString(doc).replace(vazio, QStringLiteral("<\\1\\2/>")), enviados[0]);
}

// SEFAZ's answer about a document that left, which the database refuses to store: asked again each time,
// never taken for no answer, so the key is never sent a second time; stored once the database takes it.
TEST_F(Sefaz, AnAnswerThatCannotBeStoredIsAskedAgainAndTheKeyNeverSentTwice)
{
  Exec("update configuracaonfce set naoentraremcontingencia = true");
  int32_t v = VendaParaEmitir();
  FalhaForcada(QStringLiteral("nfce|new.status = 'Transmitida'"));
  SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4")});
  EXPECT_THROW(NFe()->Transmitir(v, true), std::exception);
  SefazTeste().ServicosSemResposta({});
  EXPECT_THROW(NFe()->Transmitir(v, true), std::exception);
  EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4,NFeConsultaProtocolo4");
  EXPECT_EQ(Estado(v), "|1|0|0") << "locked by its mark, the document as it left";
  FalhaForcada(QString());
  EXPECT_FALSE(NFe()->Transmitir(v, true));
  EXPECT_EQ(Estado(v).section(u'|', 0, 0), "Transmitida");
  EXPECT_EQ(DocumentosEnviados().size(), 1);
}

TEST_F(Sefaz, ASaleSefazDidNotAuthoriseGetsNoCopy)
{
  // The send fails; the query after it answers. Neither on a normal till nor on one leaving contingency
  // is the sale copied: SEFAZ has its key.
  const struct {
    const char* nome;
    CenarioSefaz cenario;
    bool saindoDaContingencia;
    const char* estado; // status|cStat|reason
  } casos[] = {
      {"rejected, authorised by the query", CenarioSefaz::Rejeita539, false, "Transmitida|100|Autorizado o uso da NF-e"},
      {"the same leaving contingency", CenarioSefaz::Rejeita539, true, "Transmitida|100|Autorizado o uso da NF-e"},
      {"denied", CenarioSefaz::Denega110, false, "Denegada|110|Uso Denegado"},
      {"denied leaving contingency", CenarioSefaz::Denega110, true, "Denegada|110|Uso Denegado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    if (c.saindoDaContingencia)
      Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now() - interval '2 hours', "
           "qtdemcontigencia = 1; update configuracaonfce set temposaidacontigencia = 1");
    int32_t v = VendaParaEmitir();
    const int32_t original = v;
    SefazTeste().Cenario(c.cenario);
    EXPECT_FALSE(NFe()->Transmitir(v, true));
    EXPECT_EQ(v, original);
    EXPECT_EQ(Numero("select count(*) from venda"), 1) << "no copy";
    EXPECT_EQ(Texto(QStringLiteral("select coalesce(status, '') || '|' || cstat || '|' || xmotivo from nfce where "
                                   "codvenda = :v"), {{"v", v}}),
              QString::fromUtf8(c.estado));
  }
}

// The dhEmi of a document as SEFAZ received it.
QDateTime DhEmi(const QString& documento)
{
  return QDateTime::fromString(
      QRegularExpression(QStringLiteral("<dhEmi>([^<]+)</dhEmi>")).match(documento).captured(1), Qt::ISODate);
}

// A denial is final: the document kept with the denial's protocol, the stock and the payment given back,
// and a later issue of the sale sends nothing.
TEST_F(Sefaz, ADeniedSaleIsFinalWithItsDocumentAndGivesBackItsStockAndPayment)
{
  int32_t v = VendaParaEmitir();
  Exec("update produto set quantidade = 100");
  for (const QString& seq : Texto(QStringLiteral("select string_agg(sequencia::text, ',') from produtovenda "
                                                 "where codvenda = :v"), {{"v", v}})
                                .split(u','))
    TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, seq.toInt());
  SefazTeste().Cenario(CenarioSefaz::Denega110);
  EXPECT_FALSE(NFe()->Transmitir(v, true));
  EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4") << "the send's answer is the denial: nothing asked";
  EXPECT_EQ(Texto(QStringLiteral("select status || '|' || cstat || '|' || nprot from nfce where codvenda = :v"), {{"v", v}}),
            QStringLiteral("Denegada|110|%1").arg(QLatin1String(bvtest::fakes::FakeSefaz::Protocolo)));
  EXPECT_EQ(Texto(QStringLiteral("select dfe_status from venda where codvenda = :v"), {{"v", v}}), "Denegada");
  const QString xml = QString::fromUtf8(TController_XmlVenda::GetArquivoXml(v));
  EXPECT_TRUE(xml.contains(QStringLiteral("<nfeProc"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<cStat>110</cStat>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<SignatureValue>")));
  EXPECT_EQ(Texto("select quantidade::int from produto"), "100");
  EXPECT_EQ(Texto(QStringLiteral("select bool_and(voltouestoque)::text from produtovenda where codvenda = :v"), {{"v", v}}),
            "true");
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
  EXPECT_EQ(Numero("select count(*) from venda"), 1) << "no copy";
  // The denied number is final: asked again, nothing is sent.
  SefazTeste().requisicoes.Clear();
  SefazTeste().Cenario(CenarioSefaz::Normal);
  QString erro;
  try {
    NFe()->TransmitirOuEmitida(v, true);
  } catch (const std::exception& e) {
    erro = bv::ExceptionMessage(e);
  }
  EXPECT_EQ(erro, QStringLiteral("A SEFAZ Denegou a NFC-e nº 10 da Venda %1 (110 - Uso Denegado): a Venda Não Vale, Seu "
                                 "Estoque e Seus Pagamentos Foram Estornados e o Número Não Será Usado de Novo.")
                      .arg(v));
  EXPECT_EQ(Servicos().join(','), "");
  EXPECT_EQ(TController_NFce::GetStatus(v), "Denegada");

  // A sale that left without an answer, which SEFAZ says it denied when asked: final the same way.
  SetUp();
  Exec("update configuracaonfce set naoentraremcontingencia = true");
  v = VendaParaEmitir();
  SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
  EXPECT_THROW(NFe()->Transmitir(v, true), std::exception);
  SefazTeste().ServicosSemResposta({});
  SefazTeste().requisicoes.Clear();
  SefazTeste().Cenario(CenarioSefaz::Consulta110);
  EXPECT_FALSE(NFe()->Transmitir(v, true));
  EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4");
  EXPECT_EQ(Texto(QStringLiteral("select status || '|' || cstat from nfce where codvenda = :v"), {{"v", v}}), "Denegada|110");
  EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<cStat>110</cStat>"));
}

// A document SEFAZ refused leaves nothing at SEFAZ (its query answers 217): the sale is free again, and
// once its record is corrected the next issue builds it anew, dated then, under a new key.
TEST_F(Sefaz, ARefusedDocumentIsBuiltAgainWithTheCorrectedRecord)
{
  int32_t v = VendaParaEmitir();
  SefazTeste().NcmRecusado(QStringLiteral("22030000"));
  QString erro;
  try {
    NFe()->Transmitir(v, true);
  } catch (const std::exception& e) {
    erro = bv::ExceptionMessage(e);
  }
  EXPECT_TRUE(erro.startsWith(QStringLiteral("A SEFAZ Recusou a NFC-e nº 10 (778 - Rejeição: Informado NCM inexistente)")))
      << erro.toStdString();
  EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4");
  EXPECT_EQ(SefazTeste().chaves.Count(), 0u);
  EXPECT_FALSE(TController_Venda::TransmissaoTentada(v)) << "the payments may be changed";
  EXPECT_EQ(TController_Venda::GetCnfe(v), 0) << "the items may be changed";
  EXPECT_EQ(Estado(v), "-|0|0|0");
  EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
  EXPECT_EQ(Numero("select count(*) from venda"), 1) << "no copy";
  // The record corrected, the sale dated before: the next issue goes out with the new values, dated now.
  Exec("update produto set ncm = '22021000'; update produtovenda set ncmvenda = '22021000'");
  const QDateTime antigo = QDateTime::currentDateTime().addSecs(-3600);
  Exec(QStringLiteral("update venda set dataemisao = cast(:d as date), horasaida = :h where codvenda = :v"),
       {{"d", antigo.toString(QStringLiteral("yyyy-MM-dd"))}, {"h", antigo.toString(QStringLiteral("hh:mm:ss"))}, {"v", v}});
  SefazTeste().NcmRecusado({});
  const QDateTime antes = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
  EXPECT_TRUE(NFe()->Transmitir(v, true));
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  const QStringList enviados = DocumentosEnviados();
  ASSERT_EQ(enviados.size(), 2);
  EXPECT_TRUE(enviados[0].contains(QStringLiteral("<NCM>22030000</NCM>")));
  EXPECT_TRUE(enviados[1].contains(QStringLiteral("<NCM>22021000</NCM>")));
  EXPECT_FALSE(enviados[1].contains(QStringLiteral("<NCM>22030000</NCM>")));
  EXPECT_LE(antes, DhEmi(enviados[1]));
  const QString chave = TController_NFce::GetChave(v);
  EXPECT_TRUE(enviados[1].contains(chave));
  EXPECT_FALSE(enviados[0].contains(chave)) << "a new key";
}

// A sale marked as sent, which SEFAZ does not hold once asked, goes again as it left unless its dhEmi is
// past SEFAZ's tolerance: then it is built again, dated now, and authorised.
TEST_F(Sefaz, AMarkedSaleSefazDoesNotHoldPastTheToleranceIsBuiltAgain)
{
  Exec("update configuracaonfce set naoentraremcontingencia = true");
  int32_t v = VendaParaEmitir();
  const QDateTime antigo = QDateTime::currentDateTime().addSecs(-(bvtest::fakes::FakeSefaz::MinutosTolerancia + 5) * 60);
  Exec(QStringLiteral("update venda set dataemisao = cast(:d as date), horasaida = :h where codvenda = :v"),
       {{"d", antigo.toString(QStringLiteral("yyyy-MM-dd"))}, {"h", antigo.toString(QStringLiteral("hh:mm:ss"))}, {"v", v}});
  // Sent with its own date, both answers lost.
  SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
  {
    auto nfe = NFe();
    nfe->NaoAtualizarDataHora = true;
    EXPECT_THROW(nfe->Transmitir(v, true), std::exception);
    EXPECT_FALSE(nfe->NaoAtualizarDataHora) << "cleared on the way out";
  }
  SefazTeste().ServicosSemResposta({});
  const QString marcada = TController_NFce::GetChave(v);
  ASSERT_EQ(marcada.size(), 44);
  EXPECT_TRUE(TController_Venda::TransmissaoTentada(v));
  EXPECT_EQ(SefazTeste().chaves.Count(), 0u) << "refused as late, nothing kept";
  SefazTeste().requisicoes.Clear();
  const QDateTime antes = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
  EXPECT_TRUE(NFe()->Transmitir(v, true));
  EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4,NFeAutorizacao4");
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  EXPECT_NE(TController_NFce::GetChave(v), marcada);
  const QStringList enviados = DocumentosEnviados();
  ASSERT_EQ(enviados.size(), 1);
  EXPECT_LE(antes, DhEmi(enviados[0]));
}

// Keeping the sale's own emission date holds for the one transmission it was set for.
TEST_F(Sefaz, TheKeptEmissionDateHoldsForOneTransmissionOnly)
{
  const QDateTime pedido = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - 120);
  const int32_t a = VendaParaEmitir();
  const int32_t b = VendaParaEmitir();
  Exec(QStringLiteral("update venda set numeronf = 10 + codvenda, dataemisao = cast(:d as date), horasaida = :h"),
       {{"d", pedido.toString(QStringLiteral("yyyy-MM-dd"))}, {"h", pedido.toString(QStringLiteral("hh:mm:ss"))}});
  auto nfe = NFe();
  nfe->NaoAtualizarDataHora = true;
  int32_t v = a;
  ASSERT_TRUE(nfe->Transmitir(v, true));
  EXPECT_FALSE(nfe->NaoAtualizarDataHora);
  v = b;
  ASSERT_TRUE(nfe->Transmitir(v, true));
  const QStringList enviados = DocumentosEnviados();
  ASSERT_EQ(enviados.size(), 2);
  EXPECT_EQ(DhEmi(enviados[0]), pedido);
  EXPECT_LT(pedido, DhEmi(enviados[1]));

  // Issued offline, the document keeps the sale's date too.
  const int32_t offline = VendaParaEmitir();
  Exec(QStringLiteral("update venda set numeronf = 10 + codvenda, dataemisao = cast(:d as date), horasaida = :h "
                      "where codvenda = :v"),
       {{"d", pedido.toString(QStringLiteral("yyyy-MM-dd"))}, {"h", pedido.toString(QStringLiteral("hh:mm:ss"))},
        {"v", offline}});
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now()");
  nfe->NaoAtualizarDataHora = true;
  v = offline;
  ASSERT_TRUE(nfe->Transmitir(v, true));
  EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
  EXPECT_EQ(DhEmi(QString::fromUtf8(TController_XmlVenda::GetArquivoXml(v))), pedido);
  Exec("update caixa set emcontigencia = false");

  // A transmission that raises sets it back all the same.
  const int32_t c = VendaParaEmitir();
  Exec("insert into nfce (codvenda, status) values (:v, 'Denegada')", {{"v", c}});
  nfe->NaoAtualizarDataHora = true;
  v = c;
  EXPECT_THROW(nfe->Transmitir(v, true), std::exception);
  EXPECT_FALSE(nfe->NaoAtualizarDataHora);

  // So does one of a sale whose number's voiding left, when its copy under a new number cannot be made.
  const int32_t d = VendaParaEmitir();
  Exec("insert into nfce (codvenda, status, naoconfirmada) values (:v, '', true)", {{"v", d}});
  nfe->NaoAtualizarDataHora = true;
  v = d;
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("venda"), QStringLiteral("23514"));
    EXPECT_THROW(nfe->Transmitir(v, true), std::exception);
  }
  EXPECT_FALSE(nfe->NaoAtualizarDataHora);
}

// A stopped or failing service (108, 109, 999) says nothing of the document: SEFAZ is unavailable, on the
// send as on the query, and the sale goes to its contingency copy.
TEST_F(Sefaz, AStoppedServiceIsSefazUnavailableOnTheSendAndOnTheQuery)
{
  for (int cStat : {108, 109, 999}) {
    SCOPED_TRACE(cStat);
    // On the first send, its query answering the same.
    SetUp();
    int32_t v = VendaParaEmitir();
    const int32_t original = v;
    SefazTeste().CStatParalisado = cStat;
    EXPECT_TRUE(NFe()->Transmitir(v, true));
    EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4");
    EXPECT_NE(v, original) << "its contingency copy";
    EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência");
    auto fonte = TController_NFce::GetNFce(original);
    EXPECT_EQ(fonte->Status, "");
    EXPECT_EQ(fonte->Cstat, "");
    EXPECT_TRUE(fonte->Xmotivo.startsWith(QStringLiteral("A SEFAZ Está Indisponível (%1 - ").arg(cStat)))
        << fonte->Xmotivo.toStdString();
    EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "true");

    // On the query of a sale that left without an answer.
    SetUp();
    Exec("update configuracaonfce set naoentraremcontingencia = true");
    v = VendaParaEmitir();
    SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
    EXPECT_THROW(NFe()->Transmitir(v, true), std::exception);
    SefazTeste().ServicosSemResposta({});
    Exec("update configuracaonfce set naoentraremcontingencia = false");
    SefazTeste().requisicoes.Clear();
    SefazTeste().CStatParalisado = cStat;
    const int32_t marcada = v;
    EXPECT_TRUE(NFe()->Transmitir(v, true));
    EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4") << "never sent again while SEFAZ is unavailable";
    EXPECT_NE(v, marcada);
    EXPECT_EQ(TController_NFce::GetStatus(v), "Contingência");
    EXPECT_EQ(Texto(QStringLiteral("select coalesce(status, '') || '|' || cstat from nfce where codvenda = :v"), {{"v", marcada}}),
              "|");
    EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "true");
    SefazTeste().CStatParalisado = 0;
  }
}

TEST_F(Sefaz, AServerCertificateRefusedIsNoOutage)
{
  static bvtest::fakes::CertificadosTeste outra(bvtest::TempDir() + QStringLiteral("/outra-ca-nfce"));
  const QString pasta = bvtest::TempDir() + QStringLiteral("/certificado-recusado/");
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  nfe->Componente().Configuracoes().WebServices().SetArquivoCA(outra.Ca);
  QString erro;
  try {
    nfe->Transmitir(v, true);
  } catch (const bv::Exception& e) {
    erro = e.Message();
  }
  bv::app::SetArquivoPrograma(QString());
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Certificado do servidor da SEFAZ recusado: "))) << erro.toStdString();
  EXPECT_GT(erro.size(), 45) << "the reason follows";
  EXPECT_EQ(Texto("select emcontigencia || '|' || qtdemcontigencia from caixa"), "false|0");
  EXPECT_EQ(Numero("select count(*) from venda"), 1) << "no copy";
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
  QFile log(pasta + QStringLiteral("pdv.log"));
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString texto = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(texto.contains(erro)) << texto.toStdString();
}

// The station's arquivo.ini may set how long SEFAZ is waited for; a value that is no time is refused.
TEST_F(Sefaz, TheStationSetsHowLongSefazIsWaitedFor)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/tempo-limite-nfce/");
  QDir().mkpath(pasta);
  const struct {
    const char* valor;
    int tempo; // 0: refused
  } casos[] = {{"", 5000}, {" 12000 ", 12000}, {"0", 0}, {"-5", 0}, {"5s", 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor);
    QFile ini(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(QByteArray("[nfce]\r\ntempolimite=") + c.valor + "\r\n");
    ini.close();
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    try {
      TbvNFe nfe;
      EXPECT_EQ(nfe.Componente().Configuracoes().WebServices().TimeOut(), c.tempo);
      EXPECT_EQ(nfe.Componente().SSL().TimeOut, c.tempo) << "the transport waits as long";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(c.tempo, 0) << e.Message().toStdString();
      EXPECT_EQ(e.Message(), QStringLiteral("bvNFe.ConfiguraWebServices: '%1' não é um tempo limite válido "
                                            "(milissegundos) para a NFC-e")
                                 .arg(QString::fromUtf8(c.valor).trimmed()));
    }
    bv::app::SetArquivoPrograma(QString());
  }
}

// The services table of the demo without its SEFAZ, as scripts/run.sh writes it.
QString TabelaSemSefaz()
{
  const QString arquivo = bvtest::TempDir() + QStringLiteral("/servicos-sem-sefaz.ini");
  QProcess p;
  p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral(". '%1' && escreve_servicos_sem_sefaz '%2'")
                                                             .arg(QStringLiteral(BV_RUN_SH), arquivo)});
  EXPECT_TRUE(p.waitForFinished(30000));
  EXPECT_EQ(p.exitCode(), 0);
  return arquivo;
}

TEST_F(Sefaz, WithoutASefazInTheTableNothingIsSentAndTheOperatorIsTold)
{
  auto presenter = bvtest::PresenterTeste::Instala();
  const QString sem = QStringLiteral("Nenhuma SEFAZ configurada para esta estação: a tabela de serviços não tem o "
                                     "endereço de autorização da NFC-e de SP em homologação. Nada foi enviado.");
  const QString just = QStringLiteral("Cliente desistiu da compra");
  auto nfe = NFe();
  nfe->Componente().Configuracoes().Arquivos().SetIniServicos(TabelaSemSefaz());
  // In contingency the till still issues offline: the table keeps what the receipt prints.
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t offline = VendaParaEmitir();
  ASSERT_TRUE(nfe->Transmitir(offline, true));
  EXPECT_EQ(TController_NFce::GetNFce(offline)->Status, "Contingência");
  ASSERT_EQ(SefazTeste().requisicoes.Count(), 0u);

  // Every road that would reach SEFAZ is refused up front, in the operator's words: what the road
  // raised, returned or showed.
  const auto mostrado = [&] {
    return presenter->Textos().isEmpty() ? QString() : presenter->Textos().constLast();
  };
  const auto autorizada = [&](bool respostaPerdida) {
    const int32_t v = Venda("Transmitida");
    auto row = TController_NFce::GetNFce(v);
    row->Nprot = QStringLiteral("135250000000001");
    row->Naoconfirmada = respostaPerdida;
    TController_NFce::Salvar(*row);
    return v;
  };
  QString protocolo, motivo;
  const struct {
    const char* caminho;
    std::function<QString()> percorre;
    int32_t venda; // whose NFC-e keeps its status (0: none)
    const char* status;
  } caminhos[] = {
      {"sending the offline document later",
       [&] {
         EXPECT_FALSE(nfe->TransmitirNFContingencia(offline, true, true));
         return mostrado();
       },
       offline, "Contingência"},
      {"querying it",
       [&] {
         presenter->campos.push_back(TController_NFce::GetChave(offline));
         EXPECT_FALSE(nfe->Consultar(offline, true, false));
         return mostrado();
       },
       offline, "Contingência"},
      {"issuing online",
       [&] {
         Exec("update caixa set emcontigencia = false");
         int32_t v = VendaParaEmitir();
         try {
           nfe->Transmitir(v, true);
         } catch (const bv::Exception& e) {
           EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
           return e.Message();
         }
         return QStringLiteral("issued without a SEFAZ");
       },
       0, ""},
      {"cancelling", [&] { return nfe->CancelarVenda(autorizada(false), just); }, 0, ""},
      {"cancelling after a lost answer", [&] { return nfe->CancelarVenda(autorizada(true), just); }, 0, ""},
      {"cancelling by substitution",
       [&] {
         const int32_t v = autorizada(false);
         nfe->CancelarVendaSubistituicao(v, nfe->ChaveAcessoVenda(v, 9), true);
         EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
         return mostrado();
       },
       0, ""},
      {"voiding the sale's number",
       [&] {
         EXPECT_FALSE(nfe->InutilizaVenda(offline, just, true));
         return mostrado();
       },
       offline, "Contingência"},
      {"voiding a range",
       [&] {
         EXPECT_FALSE(nfe->InutilizarFaixa(1, 20, 25, just, protocolo, motivo));
         return mostrado();
       },
       0, ""},
  };
  for (const auto& c : caminhos) {
    SCOPED_TRACE(c.caminho);
    presenter->vistos.clear();
    EXPECT_EQ(c.percorre(), sem) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
    if (c.venda) EXPECT_EQ(TController_NFce::GetStatus(c.venda), QString::fromUtf8(c.status));
  }
  EXPECT_EQ(Numero("select count(*) from nfce where status in ('Cancelada', 'Inutilizada')"), 0);
  bv::ui::SetPresenter(nullptr);
}

// A SEFAZ that does not answer reaches the operator in the program's words, with the component's details in
// the error log; the till does not enter contingency (the settings forbid it) and the sale stays unissued.
TEST_F(Sefaz, TransportFailuresReachTheOperatorInPortuguese)
{
  QTcpServer fechado; // a port nobody listens on any more
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  const quint16 portaFechada = fechado.serverPort();
  fechado.close();
  QTcpServer mudo; // takes the connection and never says a word: the kernel queues it, nobody reads it
  ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost));
  static bvtest::fakes::CertificadosTeste outra(bvtest::TempDir() + QStringLiteral("/outra-ca-transporte"));
  const struct {
    const char* nome;
    QString base;   // where the services table points
    int tempoMs;    // the client's time-out
    QString ca;     // the authorities the station trusts
    QString texto;  // what the operator reads
    const char* detalhe; // the component's own text, in the log after it
  } casos[] = {
      {"host not found", QStringLiteral("https://sefaz.invalid"), 60000, CertificadosSefaz().Ca,
       QStringLiteral("Não foi possível comunicar com a SEFAZ: o servidor sefaz.invalid não foi encontrado (confira o "
                      "endereço e a conexão com a internet)"), "Erro Interno: 6"},
      {"refused", QStringLiteral("https://127.0.0.1:%1").arg(portaFechada), 60000, CertificadosSefaz().Ca,
       QStringLiteral("Não foi possível comunicar com a SEFAZ: o servidor 127.0.0.1:%1 recusou a conexão").arg(portaFechada), "Erro Interno: 7"},
      {"no answer", QStringLiteral("https://127.0.0.1:%1").arg(mudo.serverPort()), 300, CertificadosSefaz().Ca,
       QStringLiteral("Não foi possível comunicar com a SEFAZ: o servidor 127.0.0.1:%1 não respondeu a tempo").arg(mudo.serverPort()), "Connection Time Out"},
      {"wrong certificate", SefazTeste().Url(), 60000, outra.Ca,
       QStringLiteral("Certificado do servidor da SEFAZ recusado: o certificado do servidor localhost:%1 não é confiável").arg(QUrl(SefazTeste().Url()).port()), "Erro Interno: 60"},
  };
  const QString pasta = bvtest::TempDir() + QStringLiteral("/falhas-transporte/");
  QDir().mkpath(pasta);
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Exec("update configuracaonfce set naoentraremcontingencia = true");
    QFile::remove(TFuncoesUteis::ArquivoLog());
    auto nfe = NFe();
    auto& conf = nfe->Componente().Configuracoes();
    QFile original(conf.Arquivos().IniServicos());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray tabela = original.readAll().replace(SefazTeste().Url().toUtf8(), c.base.toUtf8());
    QFile apontada(pasta + QStringLiteral("servicos.ini"));
    ASSERT_TRUE(apontada.open(QIODevice::WriteOnly | QIODevice::Truncate));
    apontada.write(tabela);
    apontada.close();
    conf.Arquivos().SetIniServicos(apontada.fileName());
    conf.WebServices().SetTimeOut(c.tempoMs);
    conf.WebServices().SetArquivoCA(c.ca);
    int32_t v = VendaParaEmitir();
    QString erro;
    try {
      nfe->Transmitir(v, true);
      ADD_FAILURE() << "no failure";
    } catch (const bv::Exception& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, c.texto);
    EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
    EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
    QFile log(TFuncoesUteis::ArquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(texto.contains(c.texto + QStringLiteral(" | ") + QString::fromUtf8(c.detalhe)))
        << texto.toStdString();
  }
  mudo.close(); // lets the queued connections go
  bv::app::SetArquivoPrograma(QString());
}

TEST_F(Sefaz, WithoutAKeyNothingIsAsked)
{
  const auto v = int32_t(Numero("insert into venda (codmodeloserie, numeronf, dataemisao) values (1, 10, "
                                "current_date) returning codvenda"));
  auto nfe = NFe();
  EXPECT_FALSE(nfe->Consultar(v, false, false));
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
}

// The key rebuilt from the sale: the emitter's state and CNPJ, the emission date, the series of the sale's
// model (0 when it is no number), its number, the emission type given and its random code, model 65.
TEST_F(Sefaz, TheSalesKeyIsRebuiltFromItsSeriesNumberAndCode)
{
  const struct {
    const char* serie;
    int numerica;
    const char* uf; // the emitter's state, and its code in the key
    int cuf;
  } casos[] = {{"2", 2, "SP", 35}, {"A", 0, "MG", 31}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.serie);
    Exec("update modeloserie set serie = :s where codmodeloserie = 1", {{"s", QString::fromLatin1(c.serie)}});
    Exec("update cidade set uf = :uf where codcidade = (select codcidade from emitente)",
         {{"uf", QString::fromLatin1(c.uf)}});
    const auto v = int32_t(Numero("insert into venda (codmodeloserie, numeronf, dataemisao, cnfe) values (1, 57, "
                                  "'2025-03-05', 12345678) returning codvenda"));
    auto nfe = NFe();
    for (const int tipo : {1, 9})
      EXPECT_EQ(nfe->ChaveAcessoVenda(v, tipo), kit::GerarChaveAcesso(c.cuf, bv::EncodeDate(2025, 3, 5), "11222333000181",
                                                                      c.numerica, 57, tipo, 12345678, 65))
          << tipo;
  }
}

} // namespace

// The query from the document: the saved file of the key rebuilt from the sale when the row has neither key
// nor stored XML, the offline key first; nothing asked when there is no file.
TEST_F(Sefaz, TheQueryFromTheDocumentFindsTheSavedFileOfTheSale)
{
  SefazTeste().Cenario(CenarioSefaz::Normal);
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  ASSERT_TRUE(nfe->Transmitir(v, true));
  const QString chave = TController_NFce::GetChave(v);
  ASSERT_EQ(nfe->ChaveAcessoVenda(v, 9), chave);
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
  const QString arquivo = nfe->CaminhoXmlNFe(chave);
  // In the folder of the NFC-e files, named by the key.
  EXPECT_TRUE(arquivo.startsWith(nfe->Componente().Configuracoes().Arquivos().PathNFe + u'/')) << arquivo.toStdString();
  EXPECT_TRUE(arquivo.endsWith(u'/' + chave + QStringLiteral("-nfe.xml"))) << arquivo.toStdString();
  // Only the key's letters and digits name the file: nothing in it leads out of the folder.
  EXPECT_EQ(nfe->CaminhoXmlNFe(QStringLiteral("../") + chave + QStringLiteral("/..")), arquivo);
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(xml);
  f.close();
  Exec("update nfce set chnfe = null where codvenda = :v", {{"v", v}});
  Exec("delete from xmlvenda where codvenda = :v", {{"v", v}});
  Exec("update caixa set emcontigencia = false");
  SefazTeste().chaves.Add(chave); // the offline document reached SEFAZ meanwhile
  // A file under the normal key too: the offline key's is the one taken.
  const QString outro = nfe->CaminhoXmlNFe(nfe->ChaveAcessoVenda(v, 1));
  QFile n(outro);
  ASSERT_TRUE(n.open(QIODevice::WriteOnly | QIODevice::Truncate));
  n.write("nada de xml");
  n.close();

  const size_t antes = SefazTeste().requisicoes.Count();
  const bool consultou = nfe->ConsultarXML(v, false);
  QFile::remove(outro);
  ASSERT_TRUE(consultou);
  EXPECT_EQ(SefazTeste().requisicoes.Count(), antes + 1);
  auto row = TController_NFce::GetNFce(v);
  EXPECT_EQ(row->Status, "Transmitida");
  EXPECT_EQ(row->Chnfe, chave);
  EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<protNFe")) << "the answer completes the document";
  {
    QFile gravado(arquivo);
    ASSERT_TRUE(gravado.open(QIODevice::ReadOnly));
    EXPECT_TRUE(gravado.readAll().contains("<protNFe")) << "and its file";
  }

  QFile::remove(arquivo);
  Exec("update nfce set chnfe = null where codvenda = :v", {{"v", v}});
  Exec("delete from xmlvenda where codvenda = :v", {{"v", v}});
  EXPECT_FALSE(nfe->ConsultarXML(v, false));
  EXPECT_EQ(SefazTeste().requisicoes.Count(), antes + 1);

  // A document issued online is found under the normal key.
  int32_t w = VendaParaEmitir();
  Exec("update venda set numeronf = 11 where codvenda = :w", {{"w", w}});
  ASSERT_TRUE(nfe->Transmitir(w, true));
  const QString normal = TController_NFce::GetChave(w);
  ASSERT_EQ(nfe->ChaveAcessoVenda(w, 1), normal);
  QFile g(nfe->CaminhoXmlNFe(normal));
  ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
  g.write(TController_XmlVenda::GetArquivoXml(w));
  g.close();
  Exec("update nfce set chnfe = null where codvenda = :w", {{"w", w}});
  Exec("delete from xmlvenda where codvenda = :w", {{"w", w}});
  const size_t depois = SefazTeste().requisicoes.Count();
  ASSERT_TRUE(nfe->ConsultarXML(w, false));
  EXPECT_EQ(SefazTeste().requisicoes.Count(), depois + 1);
  EXPECT_EQ(TController_NFce::GetNFce(w)->Chnfe, normal);
  EXPECT_EQ(TController_NFce::GetStatus(w), "Transmitida");
  // The row's key without a stored document: the saved file all the same.
  Exec("delete from xmlvenda where codvenda = :w", {{"w", w}});
  ASSERT_EQ(TController_NFce::GetChave(w), normal);
  ASSERT_TRUE(nfe->ConsultarXML(w, false));
  EXPECT_EQ(SefazTeste().requisicoes.Count(), depois + 2);
  EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(w).contains("<protNFe"));
  QFile::remove(g.fileName());
}

TEST_F(Sefaz, AStoredDocumentIsRebuiltOrTakenFromAFile)
{
  SefazTeste().Cenario(CenarioSefaz::Normal);
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  ASSERT_TRUE(nfe->Transmitir(v, true));
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
  const QString chave = TController_NFce::GetChave(v);

  // Rebuilt and signed again, the document takes SEFAZ's answer for its key.
  Exec(QStringLiteral("delete from xmlvenda where codvenda = :v"), {{"v", v}});
  ASSERT_TRUE(nfe->RecomporXML(v, false));
  const QByteArray recomposto = TController_XmlVenda::GetArquivoXml(v);
  EXPECT_TRUE(recomposto.contains("<protNFe")) << recomposto.constData();
  EXPECT_TRUE(recomposto.contains(chave.toUtf8()));
  // A rebuild that fails (a sale without items) gives false, and shows why only when asked to.
  {
    auto presenter = bvtest::PresenterTeste::Instala();
    const int32_t vazia = int32_t(Numero("insert into venda (codmodeloserie, codcfop, numeronf, codcaixa, dataemisao) "
                                         "values (1, 1, 50, 7, current_date) returning codvenda"));
    for (const bool exibe : {false, true}) {
      SCOPED_TRACE(exibe);
      presenter->vistos.clear();
      bool r = true;
      EXPECT_NO_THROW(r = nfe->RecomporXML(vazia, exibe));
      EXPECT_FALSE(r);
      EXPECT_EQ(presenter->Textos().size(), exibe ? 1 : 0) << presenter->Textos().join(u'\n').toStdString();
    }
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from xmlvenda where codvenda = :v"), {{"v", vazia}}), "0");
    bv::ui::SetPresenter(nullptr);
  }

  // A file is taken only when it is the sale's document.
  const QString arquivo = bvtest::TempDir() + QStringLiteral("/documento-nfce.xml");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(xml);
  f.close();
  struct Caso {
    QString arquivo;
    int numero, modelo, serie;
    bool resultado;
  };
  const Caso casos[] = {{arquivo, 10, 65, 2, false}, {arquivo, 11, 65, 1, false}, {arquivo, 10, 55, 1, false},
                        {arquivo + "x", 10, 65, 1, false}, {arquivo, 10, 65, 1, true}};
  for (const Caso& c : casos) {
    Exec(QStringLiteral("delete from xmlvenda where codvenda = :v"), {{"v", v}});
    EXPECT_EQ(nfe->GravaXmlByFile(c.arquivo, v, c.numero, c.modelo, c.serie), c.resultado)
        << c.numero << " " << c.modelo << " " << c.serie;
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from xmlvenda where codvenda = :v and not valido"), {{"v", v}}),
              c.resultado ? "1" : "0");
  }
  EXPECT_EQ(TController_XmlVenda::GetArquivoXml(v), xml) << "the file's bytes as they are";
}

namespace {

// The text pdftotext reads from a PDF, blanks folded.
QString TextoPdf(const QByteArray& pdf)
{
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-"), QStringLiteral("-")});
  p.write(pdf);
  p.closeWriteChannel();
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("\\s+")),
                                                              QStringLiteral(" "));
}

TEST_F(Sefaz, TheReceiptComesFromTheStoredDocument)
{
  SefazTeste().Cenario(CenarioSefaz::Normal);
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  ASSERT_TRUE(nfe->Transmitir(v, true));
  const QString chave = TController_NFce::GetChave(v);

  // The PDF of the authorised document, also after the component was emptied.
  nfe->LimparComponente();
  const QString pdf = TextoPdf(nfe->getPDFCupomNormal(v));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Produto 1"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(bvtest::fakes::FakeSefaz::Protocolo)) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("Dinheiro"))) << pdf.toStdString();
  // The narrow receipt is the 58 mm roll's, the normal one the 80 mm roll's.
  for (const auto& [pdfDe, mm] : {std::pair{&TbvNFe::getPDFCupomNormal, 80.0}, std::pair{&TbvNFe::getPDFCupom56C, 58.0}}) {
    const QByteArray bytes = ((*nfe).*pdfDe)(v);
    EXPECT_TRUE(TextoPdf(bytes).contains(QStringLiteral("Produto 1")));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {QStringLiteral("-")});
    info.write(bytes);
    info.closeWriteChannel();
    ASSERT_TRUE(info.waitForFinished(30000));
    const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x")).match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(m.hasMatch()) << mm;
    EXPECT_NEAR(m.captured(1).toDouble(), mm / 25.4 * 72, 1) << mm;
  }

  // Printed on the direct printer, never previewed.
  bvtest::fakes::FakeCups cups(QStringLiteral("NFCe"));
  Exec("update configuracao set pdvvisualizarimpressoes = true");
  nfe->ImpressoraDireta = QStringLiteral("NFCe");
  QStringList etapas;
  bv::ganchos::EtapaMarcada = [&etapas](const QString& e) {
    if (e.startsWith(QStringLiteral("    Imprimir80C"))) etapas << e;
  };
  {
    struct Solta {
      ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
    } solta;
    nfe->Imprimir80C(v);
  }
  EXPECT_EQ(etapas, (QStringList{QStringLiteral("    Imprimir80C: ConfiguraReportNFceNormal (FastReport)"),
                                 QStringLiteral("    Imprimir80C: le NFce + XML do banco"),
                                 QStringLiteral("    Imprimir80C: reparse do XML (LoadFrom)"),
                                 QStringLiteral("    Imprimir80C: Imprimir (renderiza + impressora)")}));
  const QList<QByteArray> trabalhos = cups.Trabalhos(1);
  ASSERT_EQ(trabalhos.size(), 1) << cups.Log().constData();
  EXPECT_TRUE(TextoPdf(trabalhos[0]).contains(QStringLiteral("Produto 1")));

  // A sale without NFC-e, and one not transmitted, only say why.
  auto presenter = bvtest::PresenterTeste::Instala();
  const auto semNota = int32_t(Numero("insert into venda (codmodeloserie, numeronf) values (1, 99) returning codvenda"));
  nfe->Imprimir80C(semNota);
  const int32_t naoTransmitida = Venda("");
  nfe->Imprimir80C(naoTransmitida);
  // A status of blanks only is none either, whatever stored document or file there is.
  nfe->Imprimir80C(Venda("   "));
  bv::ui::SetPresenter(nullptr);
  EXPECT_EQ(presenter->Textos(), (QStringList{QStringLiteral("Não Existem NFC-e Selecionada Para Efetuar a Impressão"),
                                              QStringLiteral("NFC-e não Transmitida!"),
                                              QStringLiteral("NFC-e não Transmitida!")}));
  EXPECT_EQ(presenter->Tipos(),
            (std::vector<bv::TTipoAlerta>{bv::TAPressioneESC, bv::TAPressioneESC, bv::TAPressioneESC}));
  EXPECT_EQ(cups.Trabalhos(1).size(), 1);
  EXPECT_EQ(chave.size(), 44);

  // Without a stored document the receipt comes from the key's file.
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
  Exec("delete from xmlvenda where codvenda = :v", {{"v", v}});
  const QString arquivo = nfe->CaminhoXmlNFe(chave);
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(xml);
  f.close();
  nfe->Imprimir80C(v);
  const QList<QByteArray> depois = cups.Trabalhos(2);
  ASSERT_EQ(depois.size(), 2) << cups.Log().constData();
  EXPECT_TRUE(TextoPdf(depois[1]).contains(QStringLiteral("Produto 1")));
  QFile::remove(arquivo);
}

// The receipt by WhatsApp: the stored document's PDF posted to the station's message service with the
// shop's token; what is missing is said, and nothing is sent.
TEST_F(Sefaz, TheReceiptGoesToTheWhatsAppServiceFromTheStoredDocument)
{
  SefazTeste().Cenario(CenarioSefaz::Normal);
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  const QString chave = TController_NFce::GetChave(v);
  bvtest::fakes::FakeHttps servico(CertificadosSefaz());
  bvtest::fakes::RespostaHttp ok;
  ok.Corpo = "{\"ok\":true}";
  servico.Responde("POST", "/api/messages/send", ok);
  struct Ini {
    ~Ini()
    {
      TFuncoesUteis::GravaIni(QStringLiteral("WHATSAPP"), QStringLiteral("URL"), {});
      TFuncoesUteis::GravaIni(QStringLiteral("WHATSAPP"), QStringLiteral("CERTIFICADOSCA"), {});
    }
  } limpa;
  TFuncoesUteis::GravaIni(QStringLiteral("WHATSAPP"), QStringLiteral("CERTIFICADOSCA"), CertificadosSefaz().Ca);

  // Without token, number or service nothing goes.
  EXPECT_EQ(NFe()->EnviarWhatsapp(v, QStringLiteral("11987654321")), QStringLiteral("Token Não Configurado"));
  Exec("update configuracaonfce set tokenapiwhatsapp = 'tok-Whats-42'");
  EXPECT_EQ(NFe()->EnviarWhatsapp(v, QStringLiteral(" ( ) - ")), QStringLiteral("Informe um número de WhatsApp para o envio."));
  EXPECT_EQ(NFe()->EnviarWhatsapp(v, QStringLiteral("11987654321")), QStringLiteral("Serviço de WhatsApp Não Configurado"));
  EXPECT_EQ(servico.requisicoes.Count(), 0u);

  TFuncoesUteis::GravaIni(QStringLiteral("WHATSAPP"), QStringLiteral("URL"), servico.Url());
  EXPECT_EQ(NFe()->EnviarWhatsapp(v, QStringLiteral("(11) 98765-4321")), QStringLiteral("Enviado"));
  ASSERT_EQ(servico.requisicoes.Count(), 1u);
  const auto r = servico.requisicoes.Todos().front();
  EXPECT_EQ(r.Cabecalho("Authorization"), "Bearer tok-Whats-42");
  EXPECT_TRUE(r.Corpo.contains("name=\"number\"\r\n\r\n5511987654321\r\n"));
  EXPECT_TRUE(r.Corpo.contains("name=\"body\"\r\n\r\nNFC-e: 10\r\n"));
  const qsizetype ini = r.Corpo.indexOf("%PDF"), fim = r.Corpo.lastIndexOf("%%EOF");
  ASSERT_GE(ini, 0);
  ASSERT_GT(fim, ini);
  const QString pdf = TextoPdf(r.Corpo.mid(ini, fim + 5 - ini));
  EXPECT_TRUE(pdf.contains(QStringLiteral("Produto 1"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(bvtest::fakes::FakeSefaz::Protocolo)) << pdf.toStdString();

  // The service refuses: its status text, nothing raised; a sale without a stored document says so.
  bvtest::fakes::RespostaHttp recusa;
  recusa.Status = 401;
  servico.Responde("POST", "/api/messages/send", recusa);
  EXPECT_EQ(NFe()->EnviarWhatsapp(v, QStringLiteral("11987654321")), QStringLiteral("Unauthorized"));
  const auto semNota = int32_t(Numero("insert into venda (codmodeloserie, numeronf) values (1, 99) returning codvenda"));
  EXPECT_TRUE(NFe()->EnviarWhatsapp(semNota, QStringLiteral("11987654321")).contains(QStringLiteral("não encontrado")));
  EXPECT_EQ(servico.requisicoes.Count(), 2u);
  EXPECT_EQ(chave.size(), 44);
}

// An entry invoice's XML (an NF-e of a supplier) as its A4 DANFE in the folder, named by number and key;
// a broken XML writes nothing and is logged, never raised.
TEST_F(Sefaz, AnEntryInvoiceBecomesItsA4PdfInTheFolder)
{
  QFile f(QStringLiteral(BV_SOURCE_DIR "/tests/fiscal/nfe/xml/golden/nfe-ipi-transporte-duplicatas.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  const QRegularExpressionMatch id = QRegularExpression(QStringLiteral("Id=\"NFe([0-9]{44})\"")).match(QString::fromUtf8(xml));
  ASSERT_TRUE(id.hasMatch());
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("entradas"));
  QDir(pasta).removeRecursively();
  bvtest::LogGravado log;
  auto nfe = NFe();
  nfe->SalvarPDFEntrada(xml, pasta, QStringLiteral("5001"), id.captured(1));
  QFile pdf(QDir(pasta).filePath(QStringLiteral("5001 - ") + id.captured(1) + QStringLiteral(".pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << pdf.fileName().toStdString();
  const QString texto = TextoPdf(pdf.readAll());
  EXPECT_TRUE(texto.contains(QStringLiteral("DANFE"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Maquina de cafe expresso"))) << texto.toStdString();
  EXPECT_TRUE(log.erros.isEmpty()) << log.erros.join('\n').toStdString();

  nfe->SalvarPDFEntrada("<NFe/>", pasta, QStringLiteral("5002"), id.captured(1));
  nfe->SalvarPDFEntrada("   ", pasta, QStringLiteral("5003"), id.captured(1));
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 1);
  ASSERT_EQ(log.erros.size(), 1);
  EXPECT_TRUE(log.erros[0].contains(QStringLiteral("bvNFe.SalvarPDFEntrada"))) << log.erros[0].toStdString();
  // The component still issues NFC-e afterwards.
  int32_t v = VendaParaEmitir();
  EXPECT_TRUE(nfe->Transmitir(v, true));
}

// The consumer the till put on the sale (the loose document and name, or a registered customer) is the
// receipt's consumer, as the NFC-e names it.
TEST_F(Sefaz, TheReceiptNamesTheConsumerTheTillIdentified)
{
  Exec("delete from cliente where codcliente = 60; insert into cliente (codcliente, razaosocialnome, cnpjcpf, "
       "codcidade, inativo) values (60, 'Maria Cliente', '529.982.247-25', 1, false)");
  const struct {
    const char* nome;
    void (*identifica)(int32_t codvenda);
    const char* linha;
  } casos[] = {
      {"a loose CPF", [](int32_t v) { TController_Venda::SetConsumidor(v, QStringLiteral("João"), QStringLiteral("11144477735")); },
       "CONSUMIDOR CPF: 111.444.777-35"},
      {"a loose CNPJ",
       [](int32_t v) { TController_Venda::SetConsumidor(v, QStringLiteral("Beta Ltda"), QStringLiteral("11222333000181")); },
       "CONSUMIDOR CNPJ: 11.222.333/0001-81"},
      {"a registered customer", [](int32_t v) { TController_Venda::SetCliente(v, 60); }, "CONSUMIDOR CPF: 529.982.247-25"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; delete from produtovenda; "
         "delete from venda");
    SefazTeste().chaves.Clear();
    int32_t v = VendaParaEmitir();
    c.identifica(v);
    auto nfe = NFe();
    ASSERT_TRUE(nfe->Transmitir(v, true));
    const QString pdf = TextoPdf(nfe->getPDFCupomNormal(v));
    EXPECT_TRUE(pdf.contains(QString::fromUtf8(c.linha))) << pdf.toStdString();
  }
}


// ---- Cancelling and voiding ----

struct Acesso : Sefaz {
  using Sefaz::NFe;
};

// The presenter double while it lives.
struct Presenter {
  std::shared_ptr<bvtest::PresenterTeste> p = bvtest::PresenterTeste::Instala();
  ~Presenter() { bv::ui::SetPresenter(nullptr); }
};

// Without an address the customer's stored one is offered; a different one typed is stored in the customer's
// register only when the operator says so, whatever the send then does.
TEST_F(Sefaz, AnAddressTypedForTheReceiptIsStoredWithTheCustomerWhenAsked)
{
  // Without a mail server, port, user or password nothing is asked and nothing is shown.
  for (const char* vazia : {"emailhost", "emailport", "emailuser", "emailpass"}) {
    SCOPED_TRACE(vazia);
    Exec("update configuracaonfce set emailhost = '127.0.0.1', emailport = '25', emailuser = 'caixa', "
         "emailpass = 'senha'");
    Exec(QStringLiteral("update configuracaonfce set %1 = ''").arg(QLatin1String(vazia)));
    Presenter p;
    auto nfe = NFe();
    nfe->ExibeStatus(true);
    EXPECT_EQ(nfe->EnviarEmail(VendaParaEmitir(), QString()), QStringLiteral("E-Mail Não Configurado"));
    EXPECT_TRUE(p.p->Textos().isEmpty());
    EXPECT_TRUE(p.p->camposVistos.empty());
    Exec("delete from pgtomovimentoecf; delete from produtovenda; delete from venda");
  }
  QTcpServer fechado; // the SMTP server's port, nobody listening any more
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  const quint16 porta = fechado.serverPort();
  fechado.close();
  Exec(QStringLiteral("update configuracaonfce set emailhost = '127.0.0.1', emailport = :p, emailuser = 'caixa', "
                      "emailpass = 'senha'"),
       {{"p", QString::number(porta)}});
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  const struct {
    const char* digitado;
    bool salvar;
    const char* fica;
  } casos[] = {{"novo@cliente.com.br", true, "novo@cliente.com.br"},
               {"outro@cliente.com.br", false, "velho@cliente.com.br"},
               {"Velho@Cliente.com.br", true, "Velho@Cliente.com.br"},
               {"velho@cliente.com.br", true, "velho@cliente.com.br"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.digitado);
    Exec("delete from cliente where codcliente = 60; insert into cliente (codcliente, razaosocialnome, cnpjcpf, "
         "codcidade, inativo, email) values (60, 'Maria Cliente', '529.982.247-25', 1, false, 'velho@cliente.com.br')");
    Exec(QStringLiteral("update venda set codcliente = 60 where codvenda = :v"), {{"v", v}});
    Presenter p;
    p.p->campos.push_back(QString::fromUtf8(c.digitado));
    p.p->respostas[QStringLiteral("Deseja salvar o e-mail no cadastro do cliente?")] = c.salvar;
    auto nfe = NFe();
    nfe->ExibeStatus(true);
    EXPECT_NE(nfe->EnviarEmail(v, QStringLiteral("  ")), QStringLiteral("Email Enviado Com Sucesso!"));
    ASSERT_EQ(p.p->camposVistos.size(), 1u);
    EXPECT_EQ(p.p->camposVistos[0].Titulo, QStringLiteral("E-Mail De Destino"));
    EXPECT_EQ(p.p->camposVistos[0].Rotulo, QStringLiteral("E-Mail"));
    EXPECT_EQ(p.p->camposVistos[0].TamanhoMaximo, 0);
    EXPECT_EQ(p.p->camposVistos[0].Operacao, bv::ui::tcString);
    EXPECT_EQ(p.p->camposVistos[0].Texto, QStringLiteral("velho@cliente.com.br"));
    EXPECT_EQ(!p.p->vistos.empty() && p.p->vistos.front().Texto == QStringLiteral("Deseja salvar o e-mail no cadastro do cliente?"),
              QLatin1String(c.digitado) != QLatin1String("velho@cliente.com.br"));
    EXPECT_EQ(Texto("select email from cliente where codcliente = 60"), QString::fromUtf8(c.fica));
  }
  // The prompt cancelled gives nothing and shows nothing; an address typed blank is none, and says so;
  // without the status shown nothing is asked.
  const struct {
    bool exibe;
    std::optional<QString> digitado;
    const char* resultado;
    bool pergunta;
  } vazios[] = {{true, std::nullopt, "", true}, {true, QStringLiteral("   "), "E-mail não informado", true},
                {false, std::nullopt, "E-mail não informado", false}};
  for (const auto& c : vazios) {
    SCOPED_TRACE(c.resultado);
    Presenter p;
    p.p->campos.push_back(c.digitado);
    auto nfe = NFe();
    nfe->ExibeStatus(c.exibe);
    EXPECT_EQ(nfe->EnviarEmail(v, QString()), QString::fromUtf8(c.resultado));
    EXPECT_EQ(p.p->camposVistos.size(), c.pergunta ? 1u : 0u);
    EXPECT_EQ(p.p->Textos(), c.exibe && *c.resultado ? QStringList{QString::fromUtf8(c.resultado)} : QStringList{});
    if (c.exibe && *c.resultado) EXPECT_EQ(p.p->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC});
  }
  // A sale without a customer offers no stored address and asks nothing about storing the one typed.
  {
    Exec(QStringLiteral("update venda set codcliente = null where codvenda = :v"), {{"v", v}});
    Presenter p;
    p.p->campos.push_back(QStringLiteral("novo@cliente.com.br"));
    auto nfe = NFe();
    nfe->ExibeStatus(true);
    EXPECT_NE(nfe->EnviarEmail(v, QString()), QStringLiteral("Email Enviado Com Sucesso!"));
    ASSERT_EQ(p.p->camposVistos.size(), 1u);
    EXPECT_EQ(p.p->camposVistos[0].Texto, QString());
    EXPECT_FALSE(p.p->Textos().contains(QStringLiteral("Deseja salvar o e-mail no cadastro do cliente?")))
        << p.p->Textos().join(u'|').toStdString();
  }
  // A sale not yet sent has no key: that is said before any address is asked for.
  {
    Presenter p;
    auto nfe = NFe();
    nfe->ExibeStatus(true);
    const QString semChave = QStringLiteral("Não e Possível Enviar E-mail, NFC-e sem Chave de Acesso");
    EXPECT_EQ(nfe->EnviarEmail(VendaParaEmitir(), QString()), semChave);
    EXPECT_TRUE(p.p->camposVistos.empty());
    EXPECT_EQ(p.p->Textos(), QStringList{semChave});
  }
}

// The receipt goes through the mail server and the account of the settings row, each column to its own use.
TEST_F(Sefaz, TheReceiptGoesThroughTheRowsMailServerAndAccount)
{
  bvtest::fakes::FakeSmtp smtp;
  smtp.UsaTls(bvtest::fakes::CertificadosDoBinario(), bvtest::fakes::TlsSmtp::StartTls);
  smtp.ExigeLogin(QStringLiteral("caixa@loja.com.br"), QStringLiteral("s3nh@"));
  TFuncoesUteis::GravaIni(QStringLiteral("EMAIL"), QStringLiteral("CERTIFICADOSCA"),
                          bvtest::fakes::CertificadosDoBinario().Ca);
  Exec(QStringLiteral("update configuracaonfce set emailhost = 'localhost', emailport = :p, emailuser = "
                      "'caixa@loja.com.br', emailpass = 's3nh@', emailassunto = 'NFC-e [n] de [d] as [h]', "
                      "emailmsg = 'Total [vt] chave [ca]'"),
       {{"p", QString::number(smtp.Port())}});
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  // The exit date apart from the issue date, so that the subject shows which one it took.
  Exec(QStringLiteral("update venda set datasaida = dataemisao - 2 where codvenda = :v"), {{"v", v}});
  Presenter p;
  // What the last operation left is cleared before the mail; the sale's document stays loaded after it.
  const auto nfe = NFe();
  nfe->Componente().Configuracoes().Geral().FormaEmissao = kit::teOffLine;
  EXPECT_EQ(nfe->EnviarEmail(v, QStringLiteral("cliente@exemplo.com.br")), QStringLiteral("Email Enviado Com Sucesso!"));
  EXPECT_EQ(p.p->Textos(), QStringList{QStringLiteral("Email Enviado Com Sucesso!")});
  EXPECT_EQ(nfe->Componente().Configuracoes().Geral().FormaEmissao, kit::teNormal);
  ASSERT_EQ(nfe->Componente().NotasFiscais().Count(), 1);
  EXPECT_EQ(nfe->Componente().NotasFiscais().Items(0).NumID(), TController_NFce::GetChave(v).trimmed());
  TFuncoesUteis::GravaIni(QStringLiteral("EMAIL"), QStringLiteral("CERTIFICADOSCA"), QString());
  ASSERT_TRUE(smtp.mensagens.Espera(1));
  const auto m = smtp.mensagens.Todos().front();
  EXPECT_EQ(m.Usuario, QStringLiteral("caixa@loja.com.br"));
  EXPECT_EQ(m.Para, QStringList{QStringLiteral("cliente@exemplo.com.br")});
  // Sent in the emitter's legal name, not its trade name.
  const QString razao = Texto(QStringLiteral("select razaosocial from emitente"));
  ASSERT_NE(razao, Texto(QStringLiteral("select nomefantasia from emitente")));
  EXPECT_TRUE(m.Dados.contains(("\r\nFrom: \"" + razao + "\" <caixa@loja.com.br>\r\n").toUtf8()))
      << m.Dados.left(800).constData();
  // The row's subject and text, filled from the sale: its number, exit date and time, total and key.
  const QStringList venda = Texto(QStringLiteral("select numeronf || '|' || to_char(datasaida, 'DD/MM/YYYY') || '|' || "
                                                 "horasaida || '|' || replace(valortotalnf::numeric(15,2)::text, '.', "
                                                 "',') from venda where codvenda = :v"),
                                  {{"v", v}})
                                .split(u'|');
  ASSERT_EQ(venda.size(), 4);
  EXPECT_TRUE(m.Dados.contains(
      QStringLiteral("\r\nSubject: NFC-e %1 de %2 as %3\r\n").arg(venda[0], venda[1], venda[2]).toUtf8()))
      << m.Dados.left(800).constData();
  const qsizetype texto = m.Dados.indexOf("\r\n\r\n", m.Dados.indexOf("Content-Type: text/plain")) + 4;
  EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(m.Dados.mid(texto, m.Dados.indexOf("\r\n--", texto) - texto))),
            QStringLiteral("Total %1 chave %2").arg(venda[3], TController_NFce::GetChave(v).trimmed()));
}

// The client's time-out where an answer is held: it gives up on the held one soon, and still waits for
// the answers that come on a loaded machine. The fake lets a held answer go as soon as the client closes
// the connection, so the request that follows is served at once.
constexpr int kTempoLimite = 5000;

// The services asked, in order.
QStringList Servicos()
{
  QStringList r;
  for (const auto& q : SefazTeste().requisicoes.Todos()) r << q.Servico;
  return r;
}

// An authorised sale of three items whose stock is out, paid in cash with its cash-book line.
int32_t VendaAutorizada()
{
  Exec("update produto set quantidade = 100");
  int32_t v = VendaParaEmitir();
  for (const QString& seq :
       Texto(QStringLiteral("select string_agg(sequencia::text, ',') from produtovenda where codvenda = :v"), {{"v", v}})
           .split(u','))
    TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, seq.toInt());
  Exec(QStringLiteral("insert into livrocaixa (codpgtomovimentoecf) select codpgtomovimentoecf from "
                      "pgtomovimentoecf where codvenda = :v"), {{"v", v}});
  EXPECT_TRUE(Acesso::NFe()->Transmitir(v, true));
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  SefazTeste().requisicoes.Clear();
  return v;
}

// The sale's state: NFC-e status | stock | cash-book lines | justification.
QString EstadoVenda(int32_t v)
{
  return Texto(QStringLiteral("select coalesce(n.status, '') || '|' || (select quantidade::int from produto) || '|' || "
                              "(select count(*) from livrocaixa) || '|' || coalesce(v.justificativacancelamento, '') "
                              "from venda v left join nfce n on n.codvenda = v.codvenda where v.codvenda = :v"), {{"v", v}});
}

const QString kJust = QStringLiteral("Cliente desistiu da compra");

// A back-office order claimed by the sale, as its import leaves it.
void PedidoDaVenda(int32_t v)
{
  Exec("insert into cliente (codcliente, razaosocialnome) values (1, 'Maria') on conflict do nothing");
  Exec("delete from pedidovenda where codpedidovenda = 900");
  Exec("insert into pedidovenda (codpedidovenda, codcliente, status, tipo, codvenda, numeronfecf) values "
       "(900, 1, 'F', 'O', :v, :t)",
       {{"v", v}, {"t", QString::number(v)}});
}

// That order's link: "codvenda/numeronfecf", "null/null" once the sale let it go.
QString PedidoVinculado()
{
  return Texto(QStringLiteral("select coalesce(codvenda::text, 'null') || '/' || coalesce(numeronfecf, 'null') "
                              "from pedidovenda where codpedidovenda = 900"));
}

TEST_F(Sefaz, ACancellationIsAppliedOnlyWhenSefazRegistersIt)
{
  const struct {
    int cStat;
    const char* estado;
    const char* erro; // the refusal raised; "" for none
  } casos[] = {
      {135, "Cancelada|100|0|Cliente desistiu da compra", ""},
      {155, "Cancelada|100|0|Cliente desistiu da compra", ""},
      {218, "Transmitida|94|1|", "Código:218\r\nMotivo: Rejeição: NF-e já está cancelada na base de dados da SEFAZ"},
      {501, "Transmitida|94|1|", "Código:501\r\nMotivo: Rejeição: Prazo de cancelamento superior ao previsto na Legislação"},
      {573, "Transmitida|94|1|", "Código:573\r\nMotivo: Rejeição: Duplicidade de evento"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cStat);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    SefazTeste().chaves.Clear(); // number 10 again, of a shop started over: new to SEFAZ too
    const int32_t v = VendaAutorizada();
    PedidoDaVenda(v);
    const QString chave = TController_NFce::GetChave(v);
    const QString protocolo = TController_NFce::GetNFce(v)->Nprot;
    const QString motivoAnterior = TController_NFce::GetNFce(v)->Xmotivoanterior;
    SefazTeste().CStatEvento = c.cStat;
    SefazTeste().requisicoes.Clear();
    Presenter p;
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    if (*c.erro) {
      try {
        nfe->CancelarVenda(v, kJust);
        ADD_FAILURE() << "no refusal";
      } catch (const bv::Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\n")));
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.erro))) << e.Message().toStdString();
        EXPECT_EQ(e.Message(), QStringLiteral("Ocorreu o seguinte erro ao cancelar a nota fiscal eletrônica:\r\n") +
                                   QString::fromUtf8(c.erro));
      }
    } else {
      EXPECT_EQ(nfe->CancelarVenda(v, kJust), QString());
      EXPECT_TRUE(p.p->Textos().join('|').startsWith(QString::number(c.cStat) + QStringLiteral(" - ")))
          << p.p->Textos().join('|').toStdString();
      auto row = TController_NFce::GetNFce(v);
      EXPECT_EQ(row->Cstat, QString::number(c.cStat));
      EXPECT_EQ(row->Xmotivo, c.cStat == 135 ? QStringLiteral("Evento registrado e vinculado a NF-e")
                                             : QStringLiteral("Cancelamento homologado fora de prazo"));
      // Only a cancellation by substitution keeps the reason it replaces.
      EXPECT_EQ(row->Xmotivoanterior, motivoAnterior);
      EXPECT_EQ(TController_XmlVenda::GetXmlVenda(v)->Status, "Cancelada");
    }
    EXPECT_EQ(EstadoVenda(v), QString::fromUtf8(c.estado));
    // A cancelled sale lets its order go, to be imported again.
    EXPECT_EQ(PedidoVinculado(), *c.erro ? QStringLiteral("%1/%1").arg(v) : QStringLiteral("null/null"));
    // Status first, then the one event lot (checked by the fake against its schema and signature).
    EXPECT_EQ(Servicos().mid(0, 2).join(','), "NFeStatusServico4,NFeRecepcaoEvento4");
    EXPECT_EQ(Servicos().count("NFeRecepcaoEvento4"), 1);
    // Lot 1: the cancellation of the sale's key with its protocol and the justification.
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_GE(reqs.size(), 2u);
    const QString m = reqs[1].Mensagem;
    EXPECT_TRUE(m.contains(QStringLiteral("<idLote>1</idLote>"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<chNFe>") + chave + QStringLiteral("</chNFe>"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<tpEvento>110111</tpEvento>"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<descEvento>Cancelamento</descEvento><nProt>") + protocolo +
                           QStringLiteral("</nProt><xJust>") + kJust + QStringLiteral("</xJust></detEvento>")))
        << m.toStdString();
  }
}

// The online issue and the query start from a cleared component: a voiding answer the last operation left
// is gone once they have talked to SEFAZ.
TEST_F(Sefaz, TheSefazOperationsStartFromAClearedComponent)
{
  Presenter p;
  const struct {
    const char* nome;
    std::function<void(TbvNFe&)> faz;
  } operacoes[] = {
      {"issuing online",
       [](TbvNFe& n) {
         int32_t v = VendaParaEmitir();
         EXPECT_TRUE(n.Transmitir(v, true));
       }},
      {"querying", [](TbvNFe& n) { EXPECT_TRUE(n.Consultar(VendaAutorizada(), false, false)); }},
  };
  for (const auto& o : operacoes) {
    SCOPED_TRACE(o.nome);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    SefazTeste().chaves.Clear();
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    auto& inutilizacao = nfe->Componente().WebServices().Inutilizacao();
    inutilizacao.cStat = 102;
    o.faz(*nfe);
    EXPECT_EQ(inutilizacao.cStat, 0);
  }
}

// The later send of an offline document and the check of a sale against its document start from a cleared
// component: a document the last operation left is not taken for the sale's.
TEST_F(Sefaz, ADocumentTheLastOperationLeftIsNotTakenForTheSales)
{
  Presenter p;
  const QString venda = QStringLiteral("select valortotalnf::numeric(15,2)::text from venda where codvenda = :v");
  const struct {
    const char* nome;
    bool offline;
    std::function<void(TbvNFe&, int32_t)> faz;
  } operacoes[] = {
      {"sending the offline document", true,
       [](TbvNFe& n, int32_t v) { EXPECT_TRUE(n.TransmitirNFContingencia(v, false, true)); }},
      {"taking the document's values", false,
       [&venda](TbvNFe& n, int32_t v) {
         const QString documento = Texto(venda, {{"v", v}});
         Exec("update xmlvenda set valido = true where codvenda = :v", {{"v", v}});
         Exec("update venda set valortotalnf = valortotalnf + 1 where codvenda = :v", {{"v", v}});
         n.ValidaValoresPeloXML(v);
         EXPECT_EQ(Texto(venda, {{"v", v}}), documento);
       }},
  };
  for (const auto& o : operacoes) {
    SCOPED_TRACE(o.nome);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    Exec("update caixa set emcontigencia = :c, datahoraentradacontigencia = now(), qtdemcontigencia = 0",
         {{"c", o.offline}});
    SefazTeste().chaves.Clear();
    int32_t v = o.offline ? VendaParaEmitir() : VendaAutorizada();
    if (o.offline) ASSERT_TRUE(NFe()->Transmitir(v, true));
    Exec("update caixa set emcontigencia = false");
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    // Left by the operation before, an offline issue: the offline form and its document.
    nfe->Componente().Configuracoes().Geral().FormaEmissao = kit::teOffLine;
    nfe->Componente().NotasFiscais().Add();
    o.faz(*nfe, v);
    EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  }
}

TEST_F(Sefaz, ACancellationRefusedBeforeSendingAsksNothing)
{
  const int32_t v = VendaAutorizada();
  const struct {
    const char* status; // the row's status; "semchave" clears the key
    QString just;
    const char* resultado;
  } casos[] = {
      {"Contingência", kJust, "Impossível Cancelar NFC-e Não Transmitida!"},
      {"Cancelada", kJust, "Impossível Cancelar NFC-e Não Transmitida!"},
      {"semchave", kJust, "Impossível Cancelar NFC-e Sem Chave de Acesso!"},
      {"Transmitida", QStringLiteral("   "), "Motivo do Cancelamento não Informado!"},
      {"Transmitida", QStringLiteral("Curta demais.."), "A Justificativa Deve Ter Entre 15 e 255 Caracteres!"},
      {"Transmitida", QString(256, u'x'), "A Justificativa Deve Ter Entre 15 e 255 Caracteres!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.resultado);
    auto row = TController_NFce::GetNFce(v);
    const QString chave = row->Chnfe;
    if (QLatin1String(c.status) == QLatin1String("semchave")) row->Chnfe.clear();
    else row->Status = QString::fromUtf8(c.status);
    TController_NFce::Salvar(*row);
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    EXPECT_EQ(nfe->CancelarVenda(v, c.just), QString::fromUtf8(c.resultado));
    EXPECT_EQ(Servicos(), QStringList());
    row = TController_NFce::GetNFce(v);
    row->Chnfe = chave;
    row->Status = QStringLiteral("Transmitida");
    TController_NFce::Salvar(*row);
  }
  EXPECT_EQ(EstadoVenda(v), "Transmitida|94|1|");
  // Showing its status, the object shows the refusal it answers.
  auto nfe = NFe();
  nfe->ExibeStatus(true);
  Exec("update nfce set status = 'Contingência' where codvenda = :v", {{"v", v}});
  {
    Presenter p;
    EXPECT_EQ(nfe->CancelarVenda(v, kJust), QStringLiteral("Impossível Cancelar NFC-e Não Transmitida!"));
    EXPECT_EQ(p.p->Textos(), QStringList{QStringLiteral("Impossível Cancelar NFC-e Não Transmitida!")});
  }
  Exec("update nfce set status = 'Transmitida' where codvenda = :v", {{"v", v}});
  // Neither a stored document nor the key's file: nothing is sent.
  nfe->ExibeStatus(false);
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
  Exec("delete from xmlvenda where codvenda = :v", {{"v", v}});
  const QString arquivo = nfe->CaminhoXmlNFe(TController_NFce::GetChave(v));
  QFile::remove(arquivo);
  EXPECT_EQ(nfe->CancelarVenda(v, kJust), QStringLiteral("Não Foi Possível Carregar o XML!"));
  EXPECT_EQ(Servicos(), QStringList());
  EXPECT_EQ(EstadoVenda(v), "Transmitida|94|1|");
  // The key's file stands in for the stored document; 255 characters are taken whole.
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(xml);
  }
  EXPECT_EQ(nfe->CancelarVenda(v, QString(255, u'y')), QString());
  QFile::remove(arquivo);
  EXPECT_EQ(EstadoVenda(v), QStringLiteral("Cancelada|100|0|") + QString(255, u'y'));
}

// While SEFAZ's status service says it is not in operation no cancellation event is sent, either way the sale
// is cancelled: the operator reads why, and the sale stays as it was.
TEST_F(Sefaz, NoCancellationIsSentWhileSefazIsNotInOperation)
{
  const int32_t v = VendaAutorizada();
  const QString texto = QStringLiteral("A SEFAZ Não Está em Operação: 108 - Serviço Paralisado Momentaneamente (curto prazo)");
  SefazTeste().requisicoes.Clear();
  SefazTeste().CStatParalisado = 108;
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  EXPECT_EQ(nfe->CancelarVenda(v, kJust), QStringLiteral("A NFC-e Não Foi Cancelada: ") + texto);
  EXPECT_EQ(Servicos(), QStringList{QStringLiteral("NFeStatusServico4")});
  EXPECT_EQ(EstadoVenda(v), "Transmitida|94|1|");

  SefazTeste().requisicoes.Clear();
  {
    Presenter p;
    nfe->CancelarVendaSubistituicao(v, nfe->ChaveAcessoVenda(v, 9), true);
    EXPECT_EQ(p.p->Textos(), QStringList{texto});
  }
  EXPECT_EQ(Servicos(), QStringList{QStringLiteral("NFeStatusServico4")});
  EXPECT_EQ(EstadoVenda(v), "Transmitida|94|1|");
  SefazTeste().CStatParalisado = 0;
}

// Showing its status, the object asks the justification, starting with the one given: a cancelled prompt
// sends nothing, one too short is refused by the prompt, and the one typed goes with the event.
TEST_F(Sefaz, TheOperatorTypesTheCancellationsJustificationOrCancelsThePrompt)
{
  const int32_t v = VendaAutorizada();
  auto nfe = NFe();
  nfe->ExibeStatus(true);
  Presenter p;
  p.p->campos = {std::nullopt};
  TFuncoesUteis::Carregando(TCInicio);
  EXPECT_EQ(nfe->CancelarVenda(v, QStringLiteral("Proposta do caixa")), QString());
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << "the prompt cancelled hides the loading window";
  ASSERT_EQ(p.p->camposVistos.size(), 1u);
  EXPECT_EQ(p.p->camposVistos[0].Titulo, QStringLiteral("Cancelamento NFC-e"));
  EXPECT_EQ(p.p->camposVistos[0].Rotulo, QStringLiteral(" Justificativa:"));
  EXPECT_EQ(p.p->camposVistos[0].Texto, QStringLiteral("Proposta do caixa"));
  EXPECT_EQ(Servicos(), QStringList());
  EXPECT_EQ(EstadoVenda(v), "Transmitida|94|1|");
  EXPECT_TRUE(p.p->Textos().isEmpty());

  p.p->campos = {QStringLiteral("Curta demais.."), QStringLiteral("Cliente desistiu da compra")};
  QStringList etapas;
  {
    bvtest::LogGravado log;
    EXPECT_EQ(nfe->CancelarVenda(v, QString()), QString());
    EXPECT_EQ(log.etapas.filter(QStringLiteral("  CancelarVenda: venda %1 | cStat do evento = 135 (").arg(v)).size(), 1)
        << log.etapas.join('\n').toStdString();
    EXPECT_TRUE(log.etapas.contains(QStringLiteral("  CancelarVenda: APLICANDO cancelamento (grava NFce, estorna estoque)")));
    etapas = log.etapas;
  }
  const QStringList textos = p.p->Textos();
  ASSERT_EQ(textos.size(), 2) << textos.join('|').toStdString(); // the refusal, then SEFAZ's answer
  EXPECT_TRUE(textos[1].startsWith(QStringLiteral("135 - "))) << textos.join('|').toStdString();
  // The step line carries the event's reason whole, as shown.
  EXPECT_TRUE(etapas.contains(
      QStringLiteral("  CancelarVenda: venda %1 | cStat do evento = 135 (%2)").arg(v).arg(textos[1].mid(6))))
      << etapas.join('\n').toStdString();
  EXPECT_EQ(EstadoVenda(v), "Cancelada|100|0|Cliente desistiu da compra");

  // Voiding without a justification given: the prompt starts with the sale's own; cancelled, it hides the
  // loading window and voids nothing.
  const int32_t outra = Venda("Contingência");
  Exec(QStringLiteral("update venda set justificativacancelamento = 'Proposta da venda' where codvenda = :v"),
       {{"v", outra}});
  SefazTeste().requisicoes.Clear();
  p.p->campos = {std::nullopt};
  p.p->camposVistos.clear();
  TFuncoesUteis::Carregando(TCInicio);
  EXPECT_FALSE(nfe->InutilizaVenda(outra, QString(), true));
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  ASSERT_EQ(p.p->camposVistos.size(), 1u);
  EXPECT_EQ(p.p->camposVistos[0].Titulo, QStringLiteral("Inutilizar NFC-e"));
  EXPECT_EQ(p.p->camposVistos[0].Rotulo, QStringLiteral(" Justificativa:"));
  EXPECT_EQ(p.p->camposVistos[0].Texto, QStringLiteral("Proposta da venda"));
  EXPECT_EQ(Servicos(), QStringList());
}

QString ErrosXmllint(const QByteArray& xml, const char* esquema);

// The stored document of a sale cancelled by its 110111: the authorised NFe with its protocol, then the
// processed event SEFAZ registered, valid against its schema.
void ConfereCancelamentoGuardado(int32_t v)
{
  const auto row = TController_XmlVenda::GetXmlVenda(v);
  EXPECT_EQ(row->Status, "Cancelada");
  const QByteArray xml = row->ArquivoXml;
  const qsizetype nfeFim = xml.indexOf("</NFe>"), protocolo = xml.indexOf("<protNFe"),
                  inicio = xml.indexOf("<procEventoNFe"), fim = xml.indexOf("</procEventoNFe>");
  ASSERT_TRUE(nfeFim > 0 && protocolo > nfeFim && inicio > protocolo && fim > inicio) << xml.constData();
  const QByteArray evento = xml.mid(inicio, fim + 16 - inicio);
  EXPECT_TRUE(evento.contains("<tpEvento>110111</tpEvento>")) << evento.constData();
  EXPECT_TRUE(evento.contains("<nProt>" + QByteArray(bvtest::fakes::FakeSefaz::ProtocoloEvento) + "</nProt>"))
      << evento.constData();
  EXPECT_EQ(ErrosXmllint(evento, "procEventoCancNFe_v1.00.xsd"), QString());
}

TEST_F(Sefaz, ALostCancellationAnswerIsQueriedNeverSentAgain)
{
  // SEFAZ registered the event but its answer did not arrive: the query finds the document cancelled.
  {
    const int32_t v = VendaAutorizada();
    SefazTeste().ServicosLentos({QStringLiteral("NFeRecepcaoEvento4")});
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    nfe->Componente().Configuracoes().WebServices().SetTimeOut(kTempoLimite);
    try {
      EXPECT_EQ(nfe->CancelarVenda(v, kJust), QString());
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(Servicos().join(','), "NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4");
    EXPECT_EQ(EstadoVenda(v), "Cancelada|100|0|Cliente desistiu da compra");
    ConfereCancelamentoGuardado(v);
  }
  // Neither the event nor the query answered: nothing is marked, and the next attempt asks first.
  Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
       "delete from produtovenda; delete from venda");
  SefazTeste().canceladas.Clear();
  SefazTeste().chaves.Clear();
  const int32_t v = VendaAutorizada();
  SefazTeste().ServicosLentos({QStringLiteral("NFeRecepcaoEvento4"), QStringLiteral("NFeConsultaProtocolo4")});
  {
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    nfe->Componente().Configuracoes().WebServices().SetTimeOut(kTempoLimite);
    try {
      nfe->CancelarVenda(v, kJust);
      ADD_FAILURE() << "a lost answer reported as done";
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("A SEFAZ Não Respondeu ao Cancelamento"))) << e.Message().toStdString();
      EXPECT_TRUE(e.Message().contains(QStringLiteral("Será Consultada Antes de Nova Tentativa"))) << e.Message().toStdString();
    }
    EXPECT_EQ(EstadoVenda(v), "Transmitida|94|1|");
    EXPECT_TRUE(TController_NFce::GetNFce(v)->Naoconfirmada);
  }
  SefazTeste().ServicosLentos({});
  SefazTeste().requisicoes.Clear();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  EXPECT_EQ(nfe->CancelarVenda(v, kJust), QString());
  EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4");
  EXPECT_EQ(TController_NFce::GetStatus(v), "Cancelada");
  EXPECT_FALSE(TController_NFce::GetNFce(v)->Naoconfirmada);
  EXPECT_EQ(Texto(QStringLiteral("select quantidade::int from produto")), "100");
  ConfereCancelamentoGuardado(v);
}

// A sale authorised after all while its contingency copy was issued: cancelled by substitution (event
// 110112 naming the copy's key and the till's own justification, never SEFAZ's text kept on the row,
// checked by the fake against its schema and signature) only when SEFAZ registers it; a refusal, and a
// duplicate whose query shows the document not cancelled, change nothing. A sale not authorised sends
// nothing.
TEST_F(Sefaz, AnAuthorisedSaleIsCancelledBySubstitutionOnlyWhenSefazRegistersIt)
{
  const QString justificativa = QStringLiteral("Sem Retorno da Sefaz de Origem");
  const struct {
    int cStat;
    const char* estado;
    const char* servicos;
  } casos[] = {{135, "Cancelada|100|0|", "NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4"},
               {501, "Transmitida|94|1|", "NFeStatusServico4,NFeRecepcaoEvento4"},
               {573, "Transmitida|94|1|", "NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cStat);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    SefazTeste().chaves.Clear(); // number 10 again, of a shop started over: new to SEFAZ too
    const int32_t v = VendaAutorizada();
    const QString motivo = TController_NFce::GetNFce(v)->Xmotivo;
    const QString chave = TController_NFce::GetChave(v);
    const QString protocolo = TController_NFce::GetNFce(v)->Nprot;
    SefazTeste().CStatEvento = c.cStat;
    Presenter p;
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    const QString copia = nfe->ChaveAcessoVenda(v, 9);
    nfe->CancelarVendaSubistituicao(v, copia, true);
    EXPECT_EQ(EstadoVenda(v), QString::fromUtf8(c.estado));
    EXPECT_EQ(Servicos().join(','), c.servicos);
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_GE(reqs.size(), 2u);
    const QString m = reqs[1].Mensagem;
    EXPECT_TRUE(m.contains(QStringLiteral("<tpEvento>110112</tpEvento>"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<chNFeRef>") + copia + QStringLiteral("</chNFeRef>")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<xJust>") + justificativa + QStringLiteral("</xJust>")))
        << m.toStdString();
    // The lot of the sale's number; the event of the sale's key, by the emitter, with the document's protocol.
    EXPECT_TRUE(m.contains(QStringLiteral("<idLote>%1</idLote>").arg(v))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<CNPJ>11222333000181</CNPJ><chNFe>") + chave + QStringLiteral("</chNFe>")))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("<descEvento>Cancelamento por substituicao</descEvento><cOrgaoAutor>35"
                                          "</cOrgaoAutor><tpAutor>1</tpAutor><verAplic>1.0.0.0</verAplic><nProt>") +
                           protocolo + QStringLiteral("</nProt><xJust>") + justificativa +
                           QStringLiteral("</xJust><chNFeRef>") + copia + QStringLiteral("</chNFeRef></detEvento>")))
        << m.toStdString();
    if (c.cStat != 135) {
      // What SEFAZ answered, in the operator's words.
      EXPECT_TRUE(p.p->Textos().join('|').contains(QString::number(c.cStat))) << p.p->Textos().join('|').toStdString();
    }
    auto row = TController_NFce::GetNFce(v);
    if (c.cStat == 135) {
      EXPECT_EQ(row->Xmotivoanterior, motivo);
      EXPECT_EQ(row->Xmotivo, QStringLiteral("Evento registrado e vinculado a NF-e"));
      EXPECT_EQ(row->Cstat, "135");
      EXPECT_EQ(TController_XmlVenda::GetXmlVenda(v)->Status, "Cancelada");
    } else {
      EXPECT_EQ(row->Xmotivo, motivo);
    }
  }
  // Only an authorised sale is cancelled so.
  SefazTeste().requisicoes.Clear();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  const int32_t v = int32_t(Numero("select max(codvenda) from venda"));
  auto row = TController_NFce::GetNFce(v);
  row->Status = QStringLiteral("Contingência");
  TController_NFce::Salvar(*row);
  nfe->CancelarVendaSubistituicao(v, nfe->ChaveAcessoVenda(v, 9), true);
  EXPECT_EQ(Servicos(), QStringList());
}

// The 110112's answer lost: SEFAZ registered the event. Asked at once, a query that answers settles it; when
// the query is lost too the sale waits, and the next settlement's event meets SEFAZ's duplicate refusal
// (573), then the query of the document finds it cancelled: cancelled once, its stock given back once.
TEST_F(Sefaz, ALostSubstitutionAnswerIsSettledByTheQueryOfTheDocument)
{
  const struct {
    const char* nome;
    QStringList perdidos; // the services whose answers are lost at the first settlement
    const char* primeira; // the services asked at the first settlement, then its state
    const char* estado;
  } casos[] = {
      {"the query answers", {"NFeRecepcaoEvento4"}, "NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4",
       "Cancelada|100|0|"},
      {"the query lost too", {"NFeRecepcaoEvento4", "NFeConsultaProtocolo4"},
       "NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4", "Transmitida|94|1|"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    const int32_t v = VendaAutorizada();
    const QString chave = TController_NFce::GetChave(v);
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    const QString copia = nfe->ChaveAcessoVenda(v, 9);
    SefazTeste().ServicosSemResposta(c.perdidos);
    nfe->CancelarVendaSubistituicao(v, copia, false);
    EXPECT_EQ(Servicos().join(','), c.primeira);
    EXPECT_EQ(EstadoVenda(v), QString::fromUtf8(c.estado));
    EXPECT_EQ(SefazTeste().canceladas.Todos(), std::vector<QString>{chave}) << "SEFAZ registered the event";
    SefazTeste().ServicosSemResposta({});
    SefazTeste().requisicoes.Clear();
    nfe->CancelarVendaSubistituicao(v, copia, false);
    if (QString::fromUtf8(c.estado).startsWith(u"Cancelada")) {
      EXPECT_EQ(Servicos(), QStringList()) << "settled at once: nothing more is sent";
    } else {
      EXPECT_EQ(Servicos().join(','), "NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4");
      const QString evento = SefazTeste().requisicoes.Todos().at(1).Mensagem;
      EXPECT_TRUE(evento.contains(QStringLiteral("<tpEvento>110112</tpEvento>"))) << evento.toStdString();
      auto row = TController_NFce::GetNFce(v);
      EXPECT_EQ(row->Cstat, "101") << "the query's answer";
    }
    EXPECT_EQ(EstadoVenda(v), "Cancelada|100|0|");
    EXPECT_EQ(SefazTeste().canceladas.Todos(), std::vector<QString>{chave});
    EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<tpEvento>110112</tpEvento>"));
  }
}

QString ErrosXmllint(const QByteArray& xml, const char* esquema);

// The first number cancelled by substitution sends the settlement's justification (the operator's, else the
// till's own) and keeps the document SEFAZ holds: the authorised NFe, its protocol, then the processed
// 110112 naming the copy, each valid against its schema.
TEST_F(Sefaz, AFirstNumberCancelledBySubstitutionKeepsItsJustificationAndTheDocumentSefazHolds)
{
  const struct {
    QString dada;
    QString enviada;
  } casos[] = {{QString(), QStringLiteral("Sem Retorno da Sefaz de Origem")},
               {kJust, kJust},
               {QStringLiteral("curta"), QStringLiteral("Sem Retorno da Sefaz de Origem")}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.dada.toStdString());
    SetUp();
    const int32_t v = VendaAutorizada();
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    const QString copia = nfe->ChaveAcessoVenda(v, 9);
    nfe->CancelarVendaSubistituicao(v, copia, false, c.dada);
    ASSERT_EQ(TController_NFce::GetStatus(v), "Cancelada");
    const QString enviado = SefazTeste().requisicoes.Todos().at(1).Mensagem;
    EXPECT_TRUE(enviado.contains(QStringLiteral("<xJust>") + c.enviada + QStringLiteral("</xJust>")))
        << enviado.toStdString();

    const auto row = TController_XmlVenda::GetXmlVenda(v);
    EXPECT_EQ(row->Status, "Cancelada");
    const QByteArray xml = row->ArquivoXml;
    const qsizetype nfeInicio = xml.indexOf("<NFe "), nfeFim = xml.indexOf("</NFe>");
    ASSERT_TRUE(nfeInicio > 0 && nfeFim > nfeInicio) << xml.constData();
    EXPECT_EQ(ErrosXmllint(xml.mid(nfeInicio, nfeFim + 6 - nfeInicio), "nfe_v4.00.xsd"), QString());
    const qsizetype protocolo = xml.indexOf("<protNFe"), inicio = xml.indexOf("<procEventoNFe"),
                    fim = xml.indexOf("</procEventoNFe>");
    ASSERT_TRUE(protocolo > nfeFim && inicio > protocolo && fim > inicio) << xml.constData();
    const QByteArray evento = xml.mid(inicio, fim + 16 - inicio);
    EXPECT_TRUE(evento.contains("<tpEvento>110112</tpEvento>")) << evento.constData();
    EXPECT_TRUE(evento.contains("<chNFeRef>" + copia.toUtf8() + "</chNFeRef>")) << evento.constData();
    EXPECT_EQ(ErrosXmllint(evento, "procEventoCancSubst_v1.00.xsd"), QString());
    const int numero = int(Numero(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}));
    EXPECT_TRUE(nfe->ValidaXML(*TController_XmlVenda::GetXmlVenda(v), numero, QStringLiteral("Cancelada")));
  }
}

// The documents a till issued offline go to SEFAZ in the order they were issued, whatever order the
// database keeps their rows in.
TEST_F(Sefaz, OfflineDocumentsAreSentInTheOrderTheyWereIssued)
{
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  std::vector<int32_t> vendas;
  for (int i = 0; i < 3; ++i) {
    int32_t v = VendaParaEmitir();
    Exec(QStringLiteral("update venda set numeronf = 10 + :i where codvenda = :v"), {{"i", i}, {"v", v}});
    ASSERT_TRUE(NFe()->Transmitir(v, true));
    ASSERT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
    vendas.push_back(v);
  }
  // Rows written again are met last by a scan: the oldest last.
  for (const int32_t v : {vendas[1], vendas[0]})
    Exec(QStringLiteral("update venda set numeronf = numeronf where codvenda = :v"), {{"v", v}});
  Exec("update caixa set emcontigencia = false");
  SefazTeste().requisicoes.Clear();
  EXPECT_EQ(NFe()->AtualizarNotasContigencia(7), 3);
  QStringList enviados, emitidos;
  static const QRegularExpression id(QStringLiteral("Id=\"NFe(\\d{44})\""));
  for (const auto& r : SefazTeste().requisicoes.Todos())
    if (r.Servico == u"NFeAutorizacao4") enviados << QString::number(id.match(r.Mensagem).captured(1).mid(25, 9).toInt());
  for (const int32_t v : vendas)
    emitidos << Texto(QStringLiteral("select numeronf::text from venda where codvenda = :v"), {{"v", v}});
  EXPECT_EQ(enviados, emitidos);
}

// A till back from contingency sends its own offline documents; till 0 sends every till's.
TEST_F(Sefaz, OfflineDocumentsAreSentByTheirOwnTill)
{
  Exec("insert into caixa (codcaixa, numerocaixa, emcontigencia, qtdemcontigencia) values (8, '008', false, 0);"
       "update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  std::vector<int32_t> vendas;
  for (int i = 0; i < 2; ++i) {
    int32_t v = VendaParaEmitir();
    Exec(QStringLiteral("update venda set numeronf = 10 + :i where codvenda = :v"), {{"i", i}, {"v", v}});
    ASSERT_TRUE(NFe()->Transmitir(v, true));
    ASSERT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
    vendas.push_back(v);
  }
  Exec(QStringLiteral("update venda set codcaixa = 8 where codvenda = :v"), {{"v", vendas[1]}});
  Exec("update caixa set emcontigencia = false");
  EXPECT_EQ(NFe()->AtualizarNotasContigencia(7), 1);
  EXPECT_EQ(TController_NFce::GetStatus(vendas[0]), "Transmitida");
  EXPECT_EQ(TController_NFce::GetStatus(vendas[1]), QString::fromUtf8("Contingência"));
  EXPECT_EQ(NFe()->AtualizarNotasContigencia(0), 1);
  EXPECT_EQ(TController_NFce::GetStatus(vendas[1]), "Transmitida");
}

// An open sale: its number drawn, nothing sent.
int32_t VendaAberta()
{
  Exec("update produto set quantidade = 100");
  const int32_t v = VendaParaEmitir();
  Exec(QStringLiteral("update venda set cnfe = 12345678 where codvenda = :v"), {{"v", v}});
  for (const QString& seq :
       Texto(QStringLiteral("select string_agg(sequencia::text, ',') from produtovenda where codvenda = :v"), {{"v", v}})
           .split(u','))
    TbvEstoque::New()->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, seq.toInt());
  Exec(QStringLiteral("insert into livrocaixa (codpgtomovimentoecf) select codpgtomovimentoecf from "
                      "pgtomovimentoecf where codvenda = :v"), {{"v", v}});
  return v;
}

// The operator's query: the sale's key offered in its prompt, a cancelled prompt asking nothing, SEFAZ's
// answer shown.
TEST_F(Sefaz, TheOperatorsQueryOffersTheKeyAndShowsTheAnswer)
{
  SefazTeste().Cenario(CenarioSefaz::Normal);
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  const QString chave = TController_NFce::GetChave(v);
  Presenter p;
  auto nfe = NFe();
  SefazTeste().requisicoes.Clear();
  p.p->campos = {std::nullopt};
  EXPECT_FALSE(nfe->Consultar(v, true, false));
  ASSERT_EQ(p.p->camposVistos.size(), 1u);
  EXPECT_EQ(p.p->camposVistos[0].Titulo, QStringLiteral("Taliscope NFC-E"));
  EXPECT_EQ(p.p->camposVistos[0].Rotulo, QStringLiteral("Chave da NFC-e:"));
  EXPECT_EQ(p.p->camposVistos[0].Texto, chave);
  EXPECT_EQ(p.p->camposVistos[0].TamanhoMaximo, 44);
  // The prompt takes a whole key only.
  ASSERT_TRUE(p.p->camposVistos[0].Valida);
  EXPECT_EQ(p.p->camposVistos[0].Valida(chave.left(43)), QStringLiteral("O Tamanho Mínimo para este campo e: 44"));
  EXPECT_EQ(p.p->camposVistos[0].Valida(chave), QString());
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 0u);
  // A typed key that is no access key, and a query SEFAZ's server fails: shown in a box to close, false,
  // the sale unchanged.
  QString errada = chave;
  errada[43] = QChar(u'0' + (errada[43].unicode() - u'0' + 1) % 10);
  const struct {
    QString chave;
    CenarioSefaz cenario;
    QString texto;
    size_t pedidos;
  } falhas[] = {
      {errada, CenarioSefaz::Normal, QStringLiteral("Chave \"") + errada + QStringLiteral("\" inválida."), 0},
      {chave, CenarioSefaz::FalhaSoap,
       QStringLiteral("A SEFAZ respondeu com uma falha do seu servidor (soap:Receiver: Servidor indisponível)"), 1},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.texto.toStdString());
    SefazTeste().Cenario(f.cenario);
    SefazTeste().requisicoes.Clear();
    p.p->vistos.clear();
    p.p->campos = {f.chave};
    EXPECT_FALSE(nfe->Consultar(v, true, false));
    ASSERT_EQ(p.p->Textos().size(), 1) << p.p->Textos().join(u'|').toStdString();
    EXPECT_EQ(p.p->Textos()[0], f.texto);
    EXPECT_EQ(p.p->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC});
    EXPECT_EQ(SefazTeste().requisicoes.Count(), f.pedidos);
    EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  }
  SefazTeste().Cenario(CenarioSefaz::Normal);
  p.p->vistos.clear();
  p.p->campos = {chave};
  EXPECT_TRUE(nfe->Consultar(v, true, false));
  const QStringList textos = p.p->Textos();
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos[0], QStringLiteral("100 - Autorizado o uso da NF-e")) << textos.join('|').toStdString();
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  // A key the operator corrects in the prompt is the one the row keeps.
  const QString guardada = nfe->ChaveAcessoVenda(v, 9);
  ASSERT_NE(guardada, chave);
  Exec("update nfce set chnfe = :k where codvenda = :v", {{"k", guardada}, {"v", v}});
  p.p->camposVistos.clear();
  p.p->campos = {chave};
  EXPECT_TRUE(nfe->Consultar(v, true, false));
  ASSERT_EQ(p.p->camposVistos.size(), 1u);
  EXPECT_EQ(p.p->camposVistos[0].Texto, guardada);
  EXPECT_EQ(TController_NFce::GetChave(v), chave);
}

// The operator's query completes the sale's stored document too: a sale issued offline that SEFAZ holds becomes
// authorised with its document and its protocol.
TEST_F(Sefaz, TheOperatorsQueryCompletesTheStoredDocument)
{
  SefazTeste().Cenario(CenarioSefaz::Normal);
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  ASSERT_TRUE(nfe->Transmitir(v, true));
  ASSERT_EQ(TController_NFce::GetStatus(v), "Contingência");
  const QString chave = TController_NFce::GetChave(v);
  Exec("update caixa set emcontigencia = false");
  SefazTeste().chaves.Add(chave); // the offline document reached SEFAZ meanwhile
  Presenter p;
  p.p->campos = {chave};
  EXPECT_TRUE(nfe->Consultar(v, true, false)) << p.p->Textos().join(u'|').toStdString();
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<protNFe"));
}

// The query from the document: a stored XML that cannot be read raises to the caller; a saved file that cannot
// be read is shown when asked and gives false, and nothing is asked of SEFAZ.
TEST_F(Sefaz, TheQueryFromTheDocumentRefusesWhatItCannotRead)
{
  SefazTeste().Cenario(CenarioSefaz::Normal);
  int32_t v = VendaParaEmitir();
  auto nfe = NFe();
  ASSERT_TRUE(nfe->Transmitir(v, true));
  const QString chave = TController_NFce::GetChave(v);
  const size_t antes = SefazTeste().requisicoes.Count();
  Exec(QStringLiteral("update xmlvenda set arquivoxml = 'nada de xml' where codvenda = :v"), {{"v", v}});
  try {
    nfe->ConsultarXML(v, true);
    ADD_FAILURE() << "an unreadable stored document was queried";
  } catch (const std::exception& e) {
    EXPECT_EQ(bv::ExceptionMessage(e), QStringLiteral("O XML Armazenado da Venda %1 Não Pôde Ser Carregado.").arg(v));
  }
  EXPECT_EQ(SefazTeste().requisicoes.Count(), antes);

  Exec(QStringLiteral("update nfce set chnfe = null where codvenda = :v"), {{"v", v}});
  Exec(QStringLiteral("delete from xmlvenda where codvenda = :v"), {{"v", v}});
  ASSERT_EQ(nfe->ChaveAcessoVenda(v, 1), chave);
  const QString arquivo = nfe->CaminhoXmlNFe(chave);
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write("nada de xml");
  f.close();
  for (const bool exibir : {false, true}) {
    SCOPED_TRACE(exibir);
    Presenter p;
    EXPECT_FALSE(nfe->ConsultarXML(v, exibir));
    EXPECT_EQ(p.p->Textos().isEmpty(), !exibir) << p.p->Textos().join(u'|').toStdString();
    EXPECT_EQ(SefazTeste().requisicoes.Count(), antes);
  }
  EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
  QFile::remove(arquivo);
}

// SEFAZ's refusal of a voiding, and its answer to a voiding done, are shown when the operator asked for the
// answer, and only then.
TEST_F(Sefaz, AVoidingSefazRefusesIsShownOnlyWhenAsked)
{
  for (const bool exibir : {true, false}) {
    SCOPED_TRACE(exibir);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    SefazTeste().chaves.Clear();
    SefazTeste().inutilizadas.Clear();
    SefazTeste().CStatInutilizacao = 241;
    const int32_t v = VendaAberta();
    Presenter p;
    auto nfe = NFe();
    nfe->ExibeStatus(true);
    EXPECT_FALSE(nfe->InutilizaVenda(v, kJust, exibir));
    const QStringList textos = p.p->Textos();
    if (exibir) {
      ASSERT_EQ(textos.size(), 1);
      EXPECT_TRUE(textos[0].contains(QStringLiteral("Um número da faixa já foi utilizado"))) << textos[0].toStdString();
    } else {
      EXPECT_TRUE(textos.isEmpty()) << textos.join('|').toStdString();
    }
    EXPECT_EQ(TController_NFce::GetStatus(v), QString());
  }
  SefazTeste().CStatInutilizacao = 102;
  // A number voided: SEFAZ's answer shown likewise.
  for (const bool exibir : {true, false}) {
    SCOPED_TRACE(exibir);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    SefazTeste().chaves.Clear();
    SefazTeste().inutilizadas.Clear();
    const int32_t v = VendaAberta();
    Presenter p;
    auto nfe = NFe();
    nfe->ExibeStatus(true);
    EXPECT_TRUE(nfe->InutilizaVenda(v, kJust, exibir));
    EXPECT_EQ(p.p->Textos(), exibir ? QStringList{QStringLiteral("102 - Inutilização de número homologado")}
                                    : QStringList())
        << p.p->Textos().join('|').toStdString();
    EXPECT_EQ(TController_NFce::GetStatus(v), QStringLiteral("Inutilizada"));
  }
}

TEST_F(Sefaz, ANumberIsVoidedOnlyWhenSefazHoldsNoDocumentOfIt)
{
  enum class Antes { Nada, Autorizada, ConsultaMuda, Recusa241, Perdida };
  const struct {
    const char* nome;
    Antes antes;
    bool resultado;
    const char* estado;
    const char* servicos;
  } casos[] = {
      {"unknown to SEFAZ", Antes::Nada, true, "Inutilizada|100|0|Cliente desistiu da compra",
       "NFeConsultaProtocolo4,NFeInutilizacao4"},
      // Held by SEFAZ though no document of it is stored here: nothing voided, and no bare status stored.
      {"authorised after all", Antes::Autorizada, false, "|94|1|", "NFeConsultaProtocolo4"},
      {"the query unanswered", Antes::ConsultaMuda, false, "|94|1|", "NFeConsultaProtocolo4"},
      {"the voiding refused", Antes::Recusa241, false, "|94|1|", "NFeConsultaProtocolo4,NFeInutilizacao4"},
      {"the voiding unanswered", Antes::Perdida, false, "|94|1|", "NFeConsultaProtocolo4,NFeInutilizacao4"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    SefazTeste().requisicoes.Clear();
    SefazTeste().chaves.Clear();
    SefazTeste().inutilizadas.Clear();
    SefazTeste().ServicosLentos({});
    SefazTeste().CStatInutilizacao = 102;
    const int32_t v = VendaAberta();
    PedidoDaVenda(v);
    Exec(QStringLiteral("update venda set sincronizado = true where codvenda = :v"), {{"v", v}});
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    nfe->Componente().Configuracoes().WebServices().SetTimeOut(kTempoLimite);
    if (c.antes == Antes::Autorizada) SefazTeste().chaves.Add(nfe->ChaveAcessoVenda(v, 1));
    if (c.antes == Antes::ConsultaMuda) SefazTeste().ServicosLentos({QStringLiteral("NFeConsultaProtocolo4")});
    if (c.antes == Antes::Recusa241) SefazTeste().CStatInutilizacao = 241;
    if (c.antes == Antes::Perdida) SefazTeste().ServicosLentos({QStringLiteral("NFeInutilizacao4")});
    {
      bvtest::LogGravado log;
      EXPECT_EQ(nfe->InutilizaVenda(v, kJust, true), c.resultado);
      EXPECT_EQ(log.etapas.contains(QStringLiteral("  InutilizaVenda: NAO aplicou (venda intacta, estoque nao estornado)")),
                !c.resultado);
      EXPECT_EQ(log.etapas.contains(QStringLiteral(
                    "  InutilizaVenda: APLICANDO inutilizacao (grava NFce, estorna estoque, cancela venda)")),
                c.resultado);
      if (c.resultado)
        EXPECT_EQ(log.etapas.filter(QStringLiteral("  InutilizaVenda: venda %1 | inutilizou agora = True | cStat = 102 (")
                                        .arg(v))
                      .size(),
                  1)
            << log.etapas.join('\n').toStdString();
      // The line of the voiding's answer, whole, whenever the number went to SEFAZ.
      const char* linha = c.antes == Antes::Nada        ? "True | cStat = 102 (Inutilização de número homologado)"
                          : c.antes == Antes::Recusa241 ? "False | cStat = 241 (Rejeição: Um número da faixa já foi utilizado)"
                          : c.antes == Antes::Perdida   ? "False | cStat = 0 ()"
                                                        : nullptr;
      if (linha)
        EXPECT_TRUE(log.etapas.contains(
            QStringLiteral("  InutilizaVenda: venda %1 | inutilizou agora = ").arg(v) + QString::fromUtf8(linha)))
            << log.etapas.join('\n').toStdString();
      else
        EXPECT_TRUE(log.etapas.filter(QStringLiteral("inutilizou agora")).isEmpty());
    }
    EXPECT_EQ(EstadoVenda(v), QString::fromUtf8(c.estado));
    EXPECT_EQ(PedidoVinculado(), c.resultado ? QStringLiteral("null/null") : QStringLiteral("%1/%1").arg(v));
    EXPECT_EQ(Servicos().join(','), c.servicos);
    if (c.resultado) {
      // This year, the sale's model and series, its number as first and last.
      const auto reqs = SefazTeste().requisicoes.Todos();
      ASSERT_FALSE(reqs.empty());
      const auto venda = TController_Venda::GetVenda(v);
      EXPECT_TRUE(reqs.back().Mensagem.contains(
          QStringLiteral("<ano>%1</ano><CNPJ>11222333000181</CNPJ><mod>65</mod><serie>1</serie><nNFIni>%2</nNFIni>"
                         "<nNFFin>%2</nNFFin>")
              .arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0'))
              .arg(venda->Numeronf)))
          << reqs.back().Mensagem.toStdString();
      auto row = TController_NFce::GetNFce(v);
      EXPECT_EQ(row->Cstat, "102");
      EXPECT_EQ(row->Nprot, bvtest::fakes::FakeSefaz::ProtocoloEvento);
      EXPECT_EQ(row->Xmotivo, QStringLiteral("Inutilização de número homologado"));
      // The row's key becomes the voiding's Id without its "ID".
      const QString id = nfe->Componente().WebServices().Inutilizacao().ID;
      EXPECT_EQ(id.size(), 43) << id.toStdString();
      EXPECT_EQ(QStringLiteral("ID") + row->Chnfe, id);
      EXPECT_TRUE(TController_XmlVenda::GetArquivoXml(v).contains("<retInutNFe")) ;
      // The voiding's receipt time, and the sale sent to the back office again.
      EXPECT_EQ(Texto(QStringLiteral("select coalesce((n.dhrecibo > '2001-01-01')::text, 'null') || '|' || "
                                     "v.sincronizado::text from venda v join nfce n using (codvenda) where "
                                     "v.codvenda = :v"),
                      {{"v", v}}),
                "true|false");
    }
    EXPECT_EQ(TController_NFce::GetNFce(v)->Naoconfirmada, c.antes == Antes::Perdida);
    if (c.antes == Antes::Recusa241)
      EXPECT_FALSE(TController_Venda::TransmissaoTentada(v)) << "a refused voiding leaves the sale open to change";
  }
  // After the lost answer the next attempt queries first; SEFAZ then says the range is voided already.
  const int32_t v = int32_t(Numero("select max(codvenda) from venda"));
  SefazTeste().ServicosLentos({});
  SefazTeste().CStatInutilizacao = 563;
  SefazTeste().requisicoes.Clear();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  EXPECT_TRUE(nfe->InutilizaVenda(v, kJust, true));
  EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4,NFeInutilizacao4");
  EXPECT_EQ(EstadoVenda(v), "Inutilizada|100|0|Cliente desistiu da compra");
  // Printed, the voided sale gives no receipt: its stored voiding goes to the roll layout's voiding report,
  // which it has not.
  nfe->ImpressoraDireta = QStringLiteral("NFCe");
  try {
    nfe->Imprimir80C(v);
    ADD_FAILURE() << "printed";
  } catch (const std::exception& e) {
    EXPECT_EQ(bv::ExceptionMessage(e), QStringLiteral("ImprimirINUTILIZACAO não implementado em: TKitNFeDANFCeFortes"));
  }
  EXPECT_EQ(nfe->Componente().InutNFe().nNFIni, TController_Venda::GetVenda(v)->Numeronf) << "the voiding was read";
  EXPECT_EQ(nfe->Componente().DANFE(), nullptr) << "the layout lets go of the component";
}

// The till stops while SEFAZ voids the number, before its answer is stored: the voiding was marked before
// it left, so the next try, by F6 again or by the start's settling of a number given up in contingency, takes
// SEFAZ's refusal of the same range (563, or 256 from a SEFAZ that answers so) as the number voided: final,
// its stock given back, nothing left waiting. A number voided before within a range is answered 256 and is
// taken as voided too.
TEST_F(Sefaz, AVoidingStoppedBeforeItsAnswerWasStoredIsVoidedAtTheNextTry)
{
  struct Parada {}; // the stop: nothing after the step runs
  const struct {
    const char* nome;
    bool parada; // the first voiding stopped after SEFAZ took it, else the number voided within a range
    bool inicio; // settled by the start's road (a number given up in contingency), else tried again
    int cStat;   // SEFAZ's answer
    bool forcada; // SEFAZ answers cStat to the same request again
  } casos[] = {{"tried again, answered 563", true, false, 563, false},
               {"the start's road, answered 256", true, true, 256, true},
               {"voided within a range before", false, false, 256, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    const int32_t v = VendaAberta();
    if (c.inicio) ASSERT_TRUE(NFe()->InutilizaContingencia(v, kJust));
    const int numero = int(Numero(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}));
    if (c.parada) {
      const struct Solta {
        ~Solta() { bv::ganchos::EtapaMarcada.Esvazia(); }
      } solta;
      bv::ganchos::EtapaMarcada = [](const QString& etapa) {
        if (etapa == u"InutilizaVenda: Inutiliza (ida e volta SEFAZ)") throw Parada{};
      };
      auto nfe = NFe();
      nfe->ExibeStatus(false);
      if (c.inicio) EXPECT_THROW(nfe->AcertaNumerosPendentes(7), Parada);
      else EXPECT_THROW(nfe->InutilizaVenda(v, kJust, true), Parada);
      ASSERT_EQ(SefazTeste().inutilizadas.Count(), 1u) << "SEFAZ voided the number";
      EXPECT_TRUE(TController_NFce::GetNFce(v)->Naoconfirmada) << "the voiding marked before it left";
      EXPECT_NE(TController_NFce::GetStatus(v), "Inutilizada");
    } else {
      const QString k = NFe()->ChaveAcessoVenda(v, 1);
      SefazTeste().inutilizadas.Add(QStringLiteral("%1|%2|%3|%4|%5|%6")
                                        .arg(k.mid(2, 2).toInt())
                                        .arg(k.mid(6, 14))
                                        .arg(k.mid(20, 2).toInt())
                                        .arg(k.mid(22, 3).toInt())
                                        .arg(numero - 1)
                                        .arg(numero + 1));
    }

    SefazTeste().requisicoes.Clear();
    if (c.forcada) SefazTeste().CStatInutilizacao = c.cStat;
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    if (c.inicio) {
      nfe->AcertaNumerosPendentes(7);
      EXPECT_EQ(nfe->Acertos,
                QStringList{QStringLiteral("NFC-e Nº %1 Inutilizada na SEFAZ (%2).").arg(numero).arg(kJust)});
    } else {
      EXPECT_TRUE(nfe->InutilizaVenda(v, kJust, true));
    }
    EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4,NFeInutilizacao4");
    EXPECT_EQ(EstadoVenda(v), "Inutilizada|100|0|Cliente desistiu da compra");
    const auto row = TController_NFce::GetNFce(v);
    EXPECT_EQ(row->Cstat, QString::number(c.cStat));
    EXPECT_FALSE(row->Naoconfirmada);
    // 563 carries the processed voiding; 256 none.
    EXPECT_EQ(TController_XmlVenda::GetArquivoXml(v).contains("<retInutNFe"), c.cStat == 563);
    EXPECT_TRUE(TController_Venda::GetNumerosAInutilizar(7).empty());
    EXPECT_EQ(SefazTeste().inutilizadas.Count(), 1u);
  }
}

// A document issued offline whose voiding went out without an answer is never sent when the offline
// documents go to SEFAZ: its voiding is sent again instead, and SEFAZ's 563 voids the number.
TEST_F(Sefaz, AnOfflineDocumentWhoseVoidingWentOutIsNeverSent)
{
  Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
  int32_t v = VendaParaEmitir();
  ASSERT_TRUE(NFe()->Transmitir(v, true));
  ASSERT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
  Exec("update caixa set emcontigencia = false");
  SefazTeste().ServicosSemResposta({QStringLiteral("NFeInutilizacao4")});
  {
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    EXPECT_FALSE(nfe->InutilizaVenda(v, kJust, false));
  }
  ASSERT_EQ(SefazTeste().inutilizadas.Count(), 1u);
  SefazTeste().ServicosSemResposta({});
  SefazTeste().requisicoes.Clear();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  EXPECT_EQ(nfe->AtualizarNotasContigencia(7), 0);
  EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4,NFeInutilizacao4");
  const auto row = TController_NFce::GetNFce(v);
  EXPECT_EQ(row->Status + u'|' + row->Cstat, "Inutilizada|563");
  EXPECT_FALSE(row->Naoconfirmada);
}

// What SEFAZ holds authorised and not cancelled, in money: the vNF of every key it took in an authorisation
// lot (once however often it came), less those whose cancellation it registered.
double DeclaradoNaSefaz()
{
  static const QRegularExpression documento(QStringLiteral("Id=\"NFe(\\d{44})\".*?<vNF>([0-9.]+)</vNF>"),
                                            QRegularExpression::DotMatchesEverythingOption);
  std::map<QString, double> valores;
  for (const auto& r : SefazTeste().requisicoes.Todos())
    if (r.Servico == u"NFeAutorizacao4")
      for (auto it = documento.globalMatch(r.Mensagem); it.hasNext();) {
        const auto m = it.next();
        valores[m.captured(1)] = m.captured(2).toDouble();
      }
  const std::vector<QString> canceladas = SefazTeste().canceladas.Todos();
  const std::vector<QString> recebidas = SefazTeste().chaves.Todos();
  double total = 0;
  for (const auto& [chave, valor] : valores)
    if (std::find(recebidas.begin(), recebidas.end(), chave) != recebidas.end() &&
        std::find(canceladas.begin(), canceladas.end(), chave) == canceladas.end())
      total += valor;
  return total;
}

// SEFAZ takes the lot and its answer is lost, and so is the query's: the sale moves to a contingency copy
// under the next number and its first number waits. Once SEFAZ answers again, by the voiding road (the
// viewer's "Inutilizar") or by the start's road, the first number is found authorised and cancelled by
// substitution referencing the copy, sent first: one authorised document for the sale, SEFAZ's declared
// total the sale's, and nothing left waiting.
TEST_F(Sefaz, ADocumentSefazTookWithoutAnswerIsCancelledBySubstitutionOfItsCopy)
{
  for (const bool inicio : {false, true}) {
    SCOPED_TRACE(inicio ? "the start's road" : "the voiding road");
    SetUp();
    Exec("update produto set quantidade = 100");
    int32_t v = VendaParaEmitir();
    const int32_t origem = v;
    SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    ASSERT_TRUE(nfe->Transmitir(v, true));
    ASSERT_NE(v, origem);
    EXPECT_EQ(TController_NFce::GetStatus(origem), "");
    EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
    EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4") << "a send, a query, then contingency";
    ASSERT_EQ(TController_Venda::GetNumerosAInutilizar(7).size(), 1u);

    SefazTeste().ServicosSemResposta({});
    SefazTeste().requisicoes.Clear();
    Presenter p;
    // The viewer's issuing object shows its results.
    nfe->ExibeStatus(!inicio);
    if (inicio)
      nfe->AcertaNumerosPendentes(7);
    else
      EXPECT_FALSE(nfe->InutilizaVenda(origem, kJust, true)) << "nothing is voided";
    EXPECT_EQ(TController_NFce::GetStatus(origem), "Cancelada");
    EXPECT_EQ(TController_NFce::GetStatus(v), "Transmitida");
    EXPECT_EQ(Servicos().join(','), "NFeConsultaProtocolo4,NFeAutorizacao4,NFeStatusServico4,NFeRecepcaoEvento4,"
                                    "NFeConsultaProtocolo4")
        << "the cancelled document asked for as SEFAZ holds it";
    const auto reqs = SefazTeste().requisicoes.Todos();
    ASSERT_EQ(reqs.size(), 5u);
    const QString evento = reqs[3].Mensagem;
    EXPECT_TRUE(evento.contains(QStringLiteral("<tpEvento>110112</tpEvento>"))) << evento.toStdString();
    // The operator's justification on the voiding road, the till's own on the start's.
    const QString just = inicio ? QStringLiteral("NFC-e sem retorno da SEFAZ, substituida em contingencia") : kJust;
    EXPECT_TRUE(evento.contains(QStringLiteral("<xJust>") + just + QStringLiteral("</xJust>"))) << evento.toStdString();
    EXPECT_TRUE(evento.contains(QStringLiteral("<chNFeRef>") + TController_NFce::GetChave(v) +
                                QStringLiteral("</chNFeRef>")));
    const int numero = int(Numero(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", origem}}));
    const int numeroCopia = int(Numero(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}));
    const QString aviso = QStringLiteral("NFC-e Nº %1 Cancelada por Substituição: a SEFAZ a Havia Autorizado Sem Que a "
                                         "Resposta Chegasse, e a Venda Está na NFC-e Nº %2, Emitida em Contingência.")
                              .arg(numero)
                              .arg(numeroCopia);
    EXPECT_EQ(nfe->Acertos, QStringList{aviso});
    if (!inicio) EXPECT_TRUE(p.p->Textos().contains(aviso)) << p.p->Textos().join('|').toStdString();
    SefazTeste().requisicoes.Clear();
    EXPECT_TRUE(SefazTeste().requisicoes.Todos().empty());
    EXPECT_EQ(TController_Venda::GetNumerosAInutilizar(7).size(), 0u) << "nothing left waiting";
    // The sale counts once: its copy holds its payment, the first number none.
    EXPECT_EQ(Texto("select string_agg(codvenda || ':' || cancelado, ',' order by codvenda) from pgtomovimentoecf"),
              QStringLiteral("%1:true,%2:false").arg(origem).arg(v));
    EXPECT_EQ(Texto(QStringLiteral("select situacao from venda where codvenda = :v"), {{"v", origem}}), "Cancelado");
  }
}

// A first number SEFAZ holds whose cancellation by substitution SEFAZ refuses stays authorised, and the
// operator reads SEFAZ's answer in the settlement's notice.
TEST_F(Sefaz, ASubstitutionSefazRefusesIsToldWithItsAnswer)
{
  int32_t v = VendaParaEmitir();
  const int32_t origem = v;
  SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  ASSERT_TRUE(nfe->Transmitir(v, true));
  ASSERT_NE(v, origem);
  SefazTeste().ServicosSemResposta({});
  SefazTeste().CStatEvento = 501;
  nfe->AcertaNumerosPendentes(7);
  EXPECT_EQ(TController_NFce::GetStatus(origem), "Transmitida");
  ASSERT_EQ(nfe->Acertos.size(), 1);
  EXPECT_TRUE(nfe->Acertos[0].contains(
      QStringLiteral("Não Pôde Ser Cancelada (a SEFAZ respondeu 501 - Rejeição: Prazo de cancelamento superior ao "
                     "previsto na Legislação)")))
      << nfe->Acertos[0].toStdString();
}

// SEFAZ took the lot and lost the answer: once it answers again and the duplicate is cancelled, the total it
// holds declared is the sales' total.
TEST_F(Sefaz, SefazDeclaresEachSaleOnceAfterALostAnswer)
{
  int32_t v = VendaParaEmitir();
  SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  ASSERT_TRUE(nfe->Transmitir(v, true));
  SefazTeste().ServicosSemResposta({});
  nfe->AcertaNumerosPendentes(7);
  const double vendas = Texto("select sum(valortotalnf)::text from venda where coalesce(situacao, '') <> 'Cancelado'")
                            .toDouble();
  EXPECT_GT(vendas, 0);
  EXPECT_DOUBLE_EQ(DeclaradoNaSefaz(), vendas);
}

// A number given up locally ("Contingência Inut.") waits for SEFAZ, listed as waiting: when SEFAZ answers, a
// document it holds (sent from contingency, the answer lost) is cancelled, and one it never saw has its
// number voided. The stock stays given back either way.
TEST_F(Sefaz, ANumberGivenUpLocallyIsSettledAtSefaz)
{
  const struct {
    const char* nome;
    bool naSefaz;
    const char* estado;
    const char* servicos;
  } casos[] = {
      {"never seen by SEFAZ", false, "Inutilizada|100|0|Cliente desistiu da compra",
       "NFeConsultaProtocolo4,NFeInutilizacao4"},
      {"held by SEFAZ", true, "Cancelada|100|0|Cliente desistiu da compra",
       "NFeConsultaProtocolo4,NFeStatusServico4,NFeRecepcaoEvento4,NFeConsultaProtocolo4"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    Exec("update caixa set emcontigencia = true, datahoraentradacontigencia = now(), qtdemcontigencia = 0");
    const int32_t v = VendaAberta();
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    int32_t cod = v;
    ASSERT_TRUE(nfe->Transmitir(cod, true));
    ASSERT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
    if (c.naSefaz) {
      SefazTeste().ServicosSemResposta({QStringLiteral("NFeAutorizacao4"), QStringLiteral("NFeConsultaProtocolo4")});
      EXPECT_FALSE(nfe->TransmitirNFContingencia(v, false, true));
      SefazTeste().ServicosSemResposta({});
    }
    ASSERT_TRUE(nfe->InutilizaContingencia(v, kJust));
    EXPECT_EQ(EstadoVenda(v), QString::fromUtf8("Contingência Inut.|100|0|Cliente desistiu da compra"));
    ASSERT_EQ(TController_Venda::GetNumerosAInutilizar(7).size(), 1u) << "waiting for SEFAZ";
    Exec("update caixa set emcontigencia = false");
    SefazTeste().requisicoes.Clear();
    Presenter p;
    // Told as soon as it is settled: after its own requests, with the number's state already stored.
    QStringList avisos;
    nfe->AvisaAcerto = [&](const QString& texto) {
      avisos << QStringLiteral("%1 %2 %3").arg(Servicos().join(',')).arg(EstadoVenda(v).section(u'|', 0, 0)).arg(texto);
    };
    nfe->AcertaNumerosPendentes(7);
    EXPECT_EQ(EstadoVenda(v), QString::fromUtf8(c.estado));
    EXPECT_EQ(Servicos().join(','), c.servicos);
    EXPECT_EQ(nfe->Acertos.size(), 1) << nfe->Acertos.join('|').toStdString();
    EXPECT_EQ(nfe->AcertosAvisados, 1);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("%1 %2 %3")
                                      .arg(QString::fromUtf8(c.servicos))
                                      .arg(QString::fromUtf8(c.estado).section(u'|', 0, 0))
                                      .arg(nfe->Acertos.value(0))});
    EXPECT_EQ(TController_Venda::GetNumerosAInutilizar(7).size(), 0u);
  }
}

// SEFAZ answering with a fault of its server is an outage as a lost connection is: a send and a query,
// then the till enters contingency and the sale goes to its copy. The operator and the row read a
// Portuguese sentence saying what SEFAZ answered, never its envelope or page, and the log has both; with
// contingency forbidden the same sentence is raised.
TEST_F(Sefaz, ASoapFaultOrAServerErrorIsAnOutageToldInPortuguese)
{
  const struct {
    CenarioSefaz cenario;
    QString texto;
  } casos[] = {
      {CenarioSefaz::FalhaSoap,
       QStringLiteral("A SEFAZ respondeu com uma falha do seu servidor (soap:Receiver: Servidor indisponível)")},
      {CenarioSefaz::PaginaHtml500,
       QStringLiteral("A SEFAZ respondeu com o erro HTTP 500 do seu servidor (500 - Erro interno do servidor)")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    for (const bool proibida : {false, true}) {
      SetUp();
      Exec(QStringLiteral("update configuracaonfce set naoentraremcontingencia = :p"), {{"p", proibida}});
      QFile::remove(TFuncoesUteis::ArquivoLog());
      int32_t v = VendaParaEmitir();
      const int32_t origem = v;
      SefazTeste().Cenario(c.cenario);
      auto nfe = NFe();
      if (proibida) {
        QString erro;
        try {
          nfe->Transmitir(v, true);
          ADD_FAILURE() << "no failure";
        } catch (const bv::Exception& e) {
          erro = e.Message();
        }
        EXPECT_EQ(erro, c.texto);
        EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "false");
      } else {
        ASSERT_TRUE(nfe->Transmitir(v, true));
        EXPECT_NE(v, origem) << "issued offline under the next number";
        EXPECT_EQ(TController_NFce::GetNFce(origem)->Xmotivo, c.texto);
        EXPECT_EQ(TController_NFce::GetStatus(v), QString::fromUtf8("Contingência"));
        EXPECT_EQ(Texto("select emcontigencia::text from caixa"), "true");
        EXPECT_TRUE(nfe->EntrouContingencia);
      }
      EXPECT_EQ(Servicos().join(','), "NFeAutorizacao4,NFeConsultaProtocolo4") << "a send and a query, no more";
      QFile log(TFuncoesUteis::ArquivoLog());
      ASSERT_TRUE(log.open(QIODevice::ReadOnly));
      const QString texto = QString::fromUtf8(log.readAll());
      EXPECT_TRUE(texto.contains(c.texto)) << texto.toStdString();
    }
  }
}

TEST_F(Sefaz, AVoidingRefusedBeforeSendingAsksNothing)
{
  const int32_t v = VendaAberta();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  // No justification and no prompt allowed: nothing happens.
  EXPECT_FALSE(nfe->InutilizaVenda(v, QString(), false));
  EXPECT_FALSE(nfe->InutilizaVenda(v, QStringLiteral("Curta demais.."), true));
  for (const char* status : {"Transmitida", "Inutilizada"}) {
    auto row = TController_NFce::GetNFce(v);
    row->Status = QString::fromUtf8(status);
    TController_NFce::Salvar(*row);
    EXPECT_FALSE(nfe->InutilizaVenda(v, kJust, true));
  }
  EXPECT_EQ(Servicos(), QStringList());
  EXPECT_EQ(EstadoVenda(v), "Inutilizada|94|1|");
}

TEST_F(Sefaz, ARangeIsVoidedWithoutTouchingASale)
{
  Presenter p;
  QString protocolo, motivo;
  EXPECT_TRUE(NFe()->InutilizarFaixa(1, 20, 25, kJust, protocolo, motivo));
  EXPECT_EQ(protocolo, bvtest::fakes::FakeSefaz::ProtocoloEvento);
  EXPECT_EQ(motivo, QStringLiteral("Inutilização de número homologado"));
  ASSERT_EQ(SefazTeste().requisicoes.Count(), 1u);
  const QString m = SefazTeste().requisicoes.Todos()[0].Mensagem;
  EXPECT_TRUE(m.contains("<mod>65</mod><serie>1</serie><nNFIni>20</nNFIni><nNFFin>25</nNFFin>")) << m.toStdString();
  const QString ano = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
  EXPECT_TRUE(m.contains(QStringLiteral("<ano>%1</ano><CNPJ>11222333000181</CNPJ>").arg(ano))) << m.toStdString();
  EXPECT_TRUE(m.contains(QStringLiteral("<xJust>") + kJust + QStringLiteral("</xJust>"))) << m.toStdString();
  SefazTeste().CStatInutilizacao = 241;
  EXPECT_FALSE(NFe()->InutilizarFaixa(1, 20, 25, kJust, protocolo, motivo));
  EXPECT_FALSE(NFe()->InutilizarFaixa(1, 20, 25, QStringLiteral("curta"), protocolo, motivo));
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 2u);
  EXPECT_EQ(p.p->Textos().value(0), QStringLiteral("102 - Inutilização de número homologado"));
  EXPECT_EQ(p.p->Textos().value(1), QStringLiteral("Rejeição: Um número da faixa já foi utilizado"));
  EXPECT_EQ(p.p->Textos().value(2), QStringLiteral("A Justificativa Deve Ter Entre 15 e 255 Caracteres!"));
  // A series that is not registered is refused before SEFAZ.
  EXPECT_FALSE(NFe()->InutilizarFaixa(999, 20, 25, kJust, protocolo, motivo));
  EXPECT_EQ(SefazTeste().requisicoes.Count(), 2u);
  EXPECT_TRUE(p.p->Textos().value(3).contains(QStringLiteral("Modelo/série 999 não cadastrado"))) << p.p->Textos().value(3).toStdString();
}

// A sale of another series is voided under its own model and series, and so is a range of another
// registered series.
TEST_F(Sefaz, TheVoidingTakesTheSeriesOfItsSaleOrOfItsRange)
{
  Exec("update modeloserie set serie = '3' where codmodeloserie = 1");
  const int32_t v = VendaAberta();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  ASSERT_TRUE(nfe->InutilizaVenda(v, kJust, true));
  const int numero = int(Numero(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}));
  const QString venda = SefazTeste().requisicoes.Todos().back().Mensagem;
  EXPECT_TRUE(venda.contains(QStringLiteral("<mod>65</mod><serie>3</serie><nNFIni>%1</nNFIni><nNFFin>%1</nNFFin>").arg(numero)))
      << venda.toStdString();

  Exec("insert into modeloserie (codmodeloserie, modelo, serie) values (2, '65', '7')");
  Presenter p;
  QString protocolo, motivo;
  ASSERT_TRUE(nfe->InutilizarFaixa(2, 20, 25, kJust, protocolo, motivo));
  const QString faixa = SefazTeste().requisicoes.Todos().back().Mensagem;
  EXPECT_TRUE(faixa.contains("<mod>65</mod><serie>7</serie><nNFIni>20</nNFIni><nNFFin>25</nNFFin>")) << faixa.toStdString();
}

TEST_F(Sefaz, AContingencyDocumentIsGivenUpWithoutSefaz)
{
  const int32_t v = VendaAberta();
  auto row = TController_NFce::GetNFce(v);
  row->Status = QStringLiteral("Contingência");
  TController_NFce::Salvar(*row);
  PedidoDaVenda(v);
  Exec(QStringLiteral("update venda set sincronizado = true where codvenda = :v"), {{"v", v}});
  Exec(QStringLiteral("update nfce set dhrecibo = '2000-01-01' where codvenda = :v"), {{"v", v}});
  EXPECT_TRUE(NFe()->InutilizaContingencia(v, QStringLiteral("curta")));
  EXPECT_EQ(EstadoVenda(v), "Contingência Inut.|100|0|curta");
  // Its receipt time is the give-up's, and the sale goes to the back office again.
  EXPECT_EQ(Texto(QStringLiteral("select (n.dhrecibo > '2001-01-01')::text || '|' || v.sincronizado::text from venda v "
                                 "join nfce n using (codvenda) where v.codvenda = :v"),
                  {{"v", v}}),
            "true|false");
  EXPECT_EQ(PedidoVinculado(), QStringLiteral("null/null"));
  EXPECT_EQ(Servicos(), QStringList());
}

// A stored document checked against its sale: valid only with its protocol, its number and a matching
// status; a valid row is the sale's only one, a row of another number is deleted, an unreadable one is
// marked invalid. The same for a stored voiding and its range.
TEST_F(Sefaz, AStoredDocumentIsValidOnlyForItsNumberAndStatus)
{
  const int32_t v = VendaAberta();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  int32_t cod = v;
  ASSERT_TRUE(nfe->Transmitir(cod, true));
  const QByteArray autorizada = TController_XmlVenda::GetArquivoXml(v);
  const int numero = int(Numero(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}));
  const struct {
    const char* caso;
    bool inutilizacao;
    int numero;
    const char* status;
    bool valido;
    const char* linhas; // valido of the sale's rows, oldest first
  } casos[] = {
      {"authorised", false, numero, "Transmitida", true, "true"},
      {"status not matching", false, numero, "Cancelada", false, "true,false"},
      {"authorised late, status not matching", false, numero, "Cancelada", false, "true,false"},
      {"another number", false, numero + 1, "Transmitida", false, "true"},
      {"unreadable", false, numero, "Transmitida", false, "true,false"},
      {"altered after signing", false, numero, "Transmitida", false, "true,false"},
      {"against the schema outside the signature", false, numero, "Transmitida", false, "true,false"},
      {"voided", true, numero, "Inutilizada", true, "true"},
      {"voided, status not matching", true, numero, "Transmitida", false, "true,false"},
      {"outside the range", true, numero + 1, "Inutilizada", false, "true"},
      {"outside the range, below it", true, numero - 1, "Inutilizada", false, "true"},
      {"voiding unreadable", true, numero, "Inutilizada", false, "true,false"},
      {"without its protocol", false, numero, "Transmitida", false, "true,false"},
      {"voiding without its protocol", true, numero, "Inutilizada", false, "true,false"},
  };
  // A stored voiding of the same number, as InutilizaVenda keeps it.
  const QByteArray inutilizada =
      QStringLiteral("<ProcInutNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><inutNFe versao=\"4.00\">"
                     "<infInut Id=\"ID3525112223330001816500100000%1\"><tpAmb>2</tpAmb><xServ>INUTILIZAR</xServ>"
                     "<cUF>35</cUF><ano>25</ano><CNPJ>11222333000181</CNPJ><mod>65</mod><serie>1</serie>"
                     "<nNFIni>%1</nNFIni><nNFFin>%1</nNFFin><xJust>Cliente desistiu da compra</xJust></infInut></inutNFe>"
                     "<retInutNFe versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>102</cStat>"
                     "<xMotivo>Inutilizacao de numero homologado</xMotivo><cUF>35</cUF><ano>25</ano>"
                     "<CNPJ>11222333000181</CNPJ><mod>65</mod><serie>1</serie><nNFIni>%1</nNFIni><nNFFin>%1</nNFFin>"
                     "<dhRecbto>2025-03-05T10:00:00-03:00</dhRecbto><nProt>135250000012346</nProt></infInut>"
                     "</retInutNFe></ProcInutNFe>")
          .arg(numero)
          .toUtf8();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Exec(QStringLiteral("delete from xmlvenda where codvenda = :v"), {{"v", v}});
    const QByteArray xml = c.inutilizacao ? inutilizada : autorizada;
    TController_XmlVenda::GravarXml(v, xml, QString(), QString(), QString());
    QByteArray guardado = QString(c.caso).contains("unreadable") ? QByteArray("<nfeProc>") : xml;
    // A signed value changed afterwards: the document still reads and fits its schema, its digest does not.
    if (QLatin1String(c.caso) == QLatin1String("altered after signing")) {
      const qsizetype x = guardado.indexOf("<xProd>");
      ASSERT_GT(x, 0);
      guardado[x + 7] = guardado[x + 7] == 'Z' ? 'Y' : 'Z';
    }
    // A QR code too short for the schema: outside the signed group, so the signature still holds.
    if (QLatin1String(c.caso) == QLatin1String("against the schema outside the signature")) {
      const QRegularExpression qr(QStringLiteral("<qrCode>.*?</qrCode>"), QRegularExpression::DotMatchesEverythingOption);
      QString texto = QString::fromUtf8(guardado);
      ASSERT_TRUE(qr.match(texto).hasMatch()) << guardado.constData();
      guardado = texto.replace(qr, QStringLiteral("<qrCode>x</qrCode>")).toUtf8();
    }
    // Authorised out of time (150): an authorised document all the same.
    if (QString(c.caso).startsWith("authorised late")) {
      const qsizetype prot = guardado.indexOf("<protNFe"), x = guardado.indexOf("<cStat>100</cStat>", prot);
      ASSERT_TRUE(prot > 0 && x > prot) << guardado.constData();
      guardado.replace(x, 18, "<cStat>150</cStat>");
    }
    // The signed document alone, as an offline issue keeps it; the voiding's answer without its number.
    if (QString(c.caso).contains("without its protocol")) {
      if (c.inutilizacao) {
        const QRegularExpression protocolo(QStringLiteral("<nProt>[^<]*</nProt>"));
        guardado = QString::fromUtf8(guardado).remove(protocolo).toUtf8();
      } else {
        const qsizetype a = guardado.indexOf("<NFe"), b = guardado.indexOf("</NFe>");
        ASSERT_TRUE(a >= 0 && b > a);
        guardado = guardado.mid(a, b + 6 - a);
      }
      ASSERT_FALSE(guardado.contains("nProt")) << guardado.constData();
    }
    auto row = TController_XmlVenda::GravarXml(v, guardado, QString(), QString(), QString());
    Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
    row->Valido = true;
    const bool r = c.inutilizacao ? nfe->ValidaXmlInutilizado(*row, c.numero, QString::fromUtf8(c.status))
                                  : nfe->ValidaXML(*row, c.numero, QString::fromUtf8(c.status));
    EXPECT_EQ(r, c.valido);
    EXPECT_EQ(row->Valido, c.valido);
    EXPECT_EQ(Texto(QStringLiteral("select string_agg(valido::text, ',' order by codxmlvenda) from xmlvenda where "
                                   "codvenda = :v"), {{"v", v}}),
              QString::fromUtf8(c.linhas));
    if (c.valido)
      EXPECT_EQ(Texto(QStringLiteral("select ambiente from xmlvenda where codvenda = :v"), {{"v", v}}), "Homologação");
    // A voiding of another range leaves the row passed in empty, as its stored row is gone.
    if (QString::fromUtf8(c.caso).startsWith(QStringLiteral("outside the range"))) {
      EXPECT_EQ(row->Codxmlvenda, 0);
      EXPECT_TRUE(row->ArquivoXml.isEmpty());
    }
  }
  // A voiding done in production names its environment so.
  Exec(QStringLiteral("delete from xmlvenda where codvenda = :v"), {{"v", v}});
  auto producao = TController_XmlVenda::GravarXml(v, QByteArray(inutilizada).replace("<tpAmb>2</tpAmb>", "<tpAmb>1</tpAmb>"),
                                                  QString(), QString(), QString());
  EXPECT_TRUE(nfe->ValidaXmlInutilizado(*producao, numero, QStringLiteral("Inutilizada")));
  EXPECT_EQ(Texto(QStringLiteral("select ambiente from xmlvenda where codvenda = :v"), {{"v", v}}), "Produção");
  // So does an authorised document issued in production (signed again in that environment).
  auto& notas = nfe->Componente().NotasFiscais();
  notas.Clear();
  notas.LoadFromString(QString::fromUtf8(autorizada));
  notas.Items(0).NFe().Ide.tpAmb = kit::taProducao;
  notas.Items(0).Assinar();
  const QByteArray emProducao = notas.Items(0).XMLOriginal().toUtf8();
  notas.Clear();
  ASSERT_TRUE(emProducao.contains("<tpAmb>1</tpAmb>") && emProducao.contains("<nProt>")) << emProducao.constData();
  Exec(QStringLiteral("delete from xmlvenda where codvenda = :v"), {{"v", v}});
  auto autorizadaProducao = TController_XmlVenda::GravarXml(v, emProducao, QString(), QString(), QString());
  EXPECT_TRUE(nfe->ValidaXML(*autorizadaProducao, numero, QStringLiteral("Transmitida")));
  EXPECT_EQ(Texto(QStringLiteral("select ambiente from xmlvenda where codvenda = :v"), {{"v", v}}), "Produção");
}

// The sale's dates, totals and items brought back to its authorised document; nothing is touched while the
// newest stored document is not valid.
TEST_F(Sefaz, TheSaleTakesTheValuesOfItsAuthorisedDocument)
{
  const int32_t v = VendaAberta();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  int32_t cod = v;
  ASSERT_TRUE(nfe->Transmitir(cod, true));
  const QString retrato =
      QStringLiteral("select v.dataemisao || ' ' || v.valortotalnf::numeric(15,2) || ' ' || "
                     "v.valortotalproduto::numeric(15,2) || ' ' || string_agg(p.valorunitario::numeric(15,4) || '/' || "
                     "p.valortotal::numeric(15,2), ',' order by p.sequencia) from venda v join produtovenda p using "
                     "(codvenda) where v.codvenda = :v group by v.codvenda");
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  const QString documento = Texto(retrato, {{"v", v}});
  Exec("update venda set valortotalnf = valortotalnf + 1, valortotalproduto = 0, dataemisao = current_date - 3 "
       "where codvenda = :v",
       {{"v", v}});
  Exec("update produtovenda set valortotal = valortotal + 5, valorunitario = 99 where codvenda = :v", {{"v", v}});
  const QString mudado = Texto(retrato, {{"v", v}});
  ASSERT_NE(mudado, documento);
  Exec(QStringLiteral("update xmlvenda set valido = false where codvenda = :v"), {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(retrato, {{"v", v}}), mudado);
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  // A valid document of a sale no longer in force (voided, given up) corrects nothing either.
  for (const char* status : {"Inutilizada", "Contingência Inut."}) {
    Exec(QStringLiteral("update nfce set status = :s where codvenda = :v"), {{"s", QString::fromUtf8(status)}, {"v", v}});
    nfe->ValidaValoresPeloXML(v);
    EXPECT_EQ(Texto(retrato, {{"v", v}}), mudado) << status;
  }
  // A sale in force is corrected: authorised, cancelled, or issued offline.
  for (const char* status : {"Cancelada", "Contingência", "Transmitida"}) {
    Exec("update venda set valortotalnf = valortotalnf + 1, valortotalproduto = 0, dataemisao = current_date - 3 "
         "where codvenda = :v",
         {{"v", v}});
    Exec("update produtovenda set valortotal = valortotal + 5, valorunitario = 99 where codvenda = :v", {{"v", v}});
    Exec(QStringLiteral("update nfce set status = :s where codvenda = :v"), {{"s", QString::fromUtf8(status)}, {"v", v}});
    nfe->ValidaValoresPeloXML(v);
    EXPECT_EQ(Texto(retrato, {{"v", v}}), documento) << status;
  }

  // A document with both a discount and a surcharge the sale does not hold: the surcharge's rule comes last.
  QByteArray xml = TController_XmlVenda::GetArquivoXml(v);
  const qsizetype inicio = xml.indexOf("<ICMSTot>"), fim = xml.indexOf("</ICMSTot>");
  ASSERT_GT(inicio, 0);
  QByteArray totais = xml.mid(inicio, fim - inicio);
  totais.replace("<vDesc>0.00</vDesc>", "<vDesc>2.00</vDesc>").replace("<vOutro>0.00</vOutro>", "<vOutro>3.00</vOutro>");
  ASSERT_TRUE(totais.contains("<vDesc>2.00</vDesc>") && totais.contains("<vOutro>3.00</vOutro>")) << totais.constData();
  TController_XmlVenda::GravarXml(v, xml.replace(inicio, fim - inicio, totais), "100", "Transmitida", QString());
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  Exec(QStringLiteral("update venda set descontoitens = 1, acrescimoitens = 1, descontoacrescimoproduto = 0 "
                      "where codvenda = :v"),
       {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(QStringLiteral("select descontoitens::numeric(15,2) || '|' || acrescimoitens::numeric(15,2) || '|' || "
                                 "descontoacrescimoproduto::numeric(15,2) from venda where codvenda = :v"),
                  {{"v", v}}),
            "0.00|0.00|3.00");

  // A discount alone: the sale's own discounts go to 0 and the whole discount stands as a negative adjustment;
  // the date of leaving comes from dhSaiEnt.
  xml = TController_XmlVenda::GetArquivoXml(v);
  {
    const qsizetype a = xml.indexOf("<ICMSTot>"), b = xml.indexOf("</ICMSTot>");
    QByteArray t = xml.mid(a, b - a);
    t.replace("<vOutro>3.00</vOutro>", "<vOutro>0.00</vOutro>").replace("<vDesc>2.00</vDesc>", "<vDesc>1.25</vDesc>");
    ASSERT_TRUE(t.contains("<vDesc>1.25</vDesc>") && t.contains("<vOutro>0.00</vOutro>")) << t.constData();
    xml.replace(a, b - a, t);
    const qsizetype emi = xml.indexOf("</dhEmi>");
    ASSERT_GT(emi, 0);
    xml.insert(emi + 8, "<dhSaiEnt>2025-02-14T09:30:00-03:00</dhSaiEnt>");
  }
  TController_XmlVenda::GravarXml(v, xml, "100", "Transmitida", QString());
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  Exec(QStringLiteral("update venda set descontoitens = 0.5, acrescimoitens = 0, descontoacrescimoproduto = 0, "
                      "datasaida = null where codvenda = :v"),
       {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(QStringLiteral("select descontoitens::numeric(15,2) || '|' || acrescimoitens::numeric(15,2) || '|' || "
                                 "descontoacrescimoproduto::numeric(15,2) || '|' || datasaida::date from venda "
                                 "where codvenda = :v"),
                  {{"v", v}}),
            "0.00|0.00|-1.25|2025-02-14");

  // Each tax and charge total from its own element: distinct values, so one read from another's shows.
  xml = TController_XmlVenda::GetArquivoXml(v);
  const qsizetype de = xml.indexOf("<ICMSTot>"), ate = xml.indexOf("</ICMSTot>");
  QString icmsTot = QString::fromUtf8(xml.mid(de, ate - de));
  const struct {
    const char* tag;
    const char* valor;
  } valores[] = {{"vBC", "11.10"}, {"vICMS", "2.20"}, {"vBCST", "33.30"}, {"vST", "4.40"}, {"vSeg", "5.50"},
                 {"vFrete", "6.60"}};
  for (const auto& x : valores) {
    const QRegularExpression elemento(QStringLiteral("<%1>[^<]*</%1>").arg(QLatin1String(x.tag)));
    ASSERT_TRUE(elemento.match(icmsTot).hasMatch()) << x.tag;
    icmsTot.replace(elemento, QStringLiteral("<%1>%2</%1>").arg(QLatin1String(x.tag), QLatin1String(x.valor)));
  }
  TController_XmlVenda::GravarXml(v, xml.replace(de, ate - de, icmsTot.toUtf8()), "100", "Transmitida", QString());
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(QStringLiteral("select concat_ws('|', basecalculoicms::numeric(15,2), valoricms::numeric(15,2), "
                                 "basecalculost::numeric(15,2), valorst::numeric(15,2), valorseguro::numeric(15,2), "
                                 "valorfrete::numeric(15,2)) from venda where codvenda = :v"),
                  {{"v", v}}),
            "11.10|2.20|33.30|4.40|5.50|6.60");
}

// Each item takes its document's CFOP, CST, discount, surcharge and ICMS; its PIS and COFINS only under the
// normal regime (codes 2 and 3), never under the Simples nor a MEI's.
TEST_F(Sefaz, EachItemTakesItsDocumentsValuesAndItsContributionsUnderTheNormalRegime)
{
  const int32_t v = VendaAberta();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  int32_t cod = v;
  ASSERT_TRUE(nfe->Transmitir(cod, true));
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  const QString itens = QStringLiteral(
      "select string_agg(concat_ws('/', c.codigo, p.cst, p.descontoitem::numeric(15,2), p.desconto::numeric(15,2), "
      "p.acrescimoitem::numeric(15,2), p.acrescimo::numeric(15,2), p.valoricms::numeric(15,2)), ',' order by "
      "p.sequencia) from produtovenda p join cfop c on c.codcfop = p.codcfop where p.codvenda = :v");
  const QString contribuicoes = QStringLiteral(
      "select string_agg(concat_ws('/', cstpisvenda, aliquotapis::numeric(15,4), cstcofinsvenda), ',' order by "
      "sequencia) from produtovenda where codvenda = :v");
  const QString documento = Texto(itens, {{"v", v}});
  const QString contribuicoesDocumento = Texto(contribuicoes, {{"v", v}});
  ASSERT_TRUE(documento.startsWith(QStringLiteral("5102/"))) << documento.toStdString();
  Exec("insert into cfop (codcfop, codigo, nomecfop) values (2, 6108, 'Venda a consumidor de outro estado')");
  // Codes 1 (Simples), 3 (Normal) and 4 (the Simples of a MEI).
  const struct {
    const char* regime;
    bool mei, contribuicoes;
  } regimes[] = {{"Simples Nacional", false, false}, {"Normal", false, true}, {"Simples Nacional", true, false}};
  for (const auto& r : regimes) {
    SCOPED_TRACE(testing::Message() << r.regime << (r.mei ? " MEI" : ""));
    Exec(QStringLiteral("update regimetributario set nomeregime = :r"), {{"r", r.regime}});
    Exec(QStringLiteral("update emitente set mei = :m"), {{"m", r.mei}});
    Exec(QStringLiteral("update produtovenda set codcfop = 2, cst = '999', descontoitem = 1.5, acrescimoitem = 2, "
                        "valoricms = 7, cstpisvenda = '99', aliquotapis = 9, cstcofinsvenda = '99' where codvenda = :v"),
         {{"v", v}});
    const QString mexido = Texto(contribuicoes, {{"v", v}});
    ASSERT_NE(mexido, contribuicoesDocumento);
    nfe->ValidaValoresPeloXML(v);
    EXPECT_EQ(Texto(itens, {{"v", v}}), documento);
    EXPECT_EQ(Texto(contribuicoes, {{"v", v}}), r.contribuicoes ? contribuicoesDocumento : mexido);
  }
}

// An item of a document under the normal regime: its CST from the ICMS group with the leading "0" a
// two-character code gets, a CFOP the table lacks registered for it, PIS and COFINS whole (code 2 too, the
// Simples above the revenue limit); an item of another product under the same number is left alone.
TEST_F(Sefaz, AnItemTakesItsCstANewCfopAndItsWholeContributions)
{
  const int32_t v = VendaAberta();
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  int32_t cod = v;
  ASSERT_TRUE(nfe->Transmitir(cod, true));
  QString xml = QString::fromUtf8(TController_XmlVenda::GetArquivoXml(v));
  const auto troca = [&](const char* padrao, const QString& por) {
    const QRegularExpression r(QString::fromUtf8(padrao));
    ASSERT_TRUE(r.match(xml).hasMatch()) << padrao << "\n" << xml.toStdString();
    xml.replace(r, por);
  };
  troca("<ICMS>.*?</ICMS>", QStringLiteral("<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>10.10</vBC>"
                                          "<pICMS>18.0000</pICMS><vICMS>1.82</vICMS></ICMS00></ICMS>"));
  troca("<CFOP>5102</CFOP>", QStringLiteral("<CFOP>5405</CFOP>"));
  troca("<PIS>.*?</PIS>", QStringLiteral("<PIS><PISAliq><CST>02</CST><vBC>8.10</vBC><pPIS>2.1000</pPIS>"
                                        "<vPIS>0.17</vPIS></PISAliq></PIS>"));
  troca("<COFINS>.*?</COFINS>", QStringLiteral("<COFINS><COFINSAliq><CST>02</CST><vBC>8.20</vBC><pCOFINS>9.6500"
                                              "</pCOFINS><vCOFINS>0.79</vCOFINS></COFINSAliq></COFINS>"));
  const QString item = QStringLiteral(
      "select concat_ws('/', c.codigo, p.cst, p.baseicms::numeric(15,2), p.valoricms::numeric(15,2), p.cstpisvenda, "
      "p.aliquotapis::numeric(15,4), p.basepis::numeric(15,2), p.valorpis::numeric(15,2), p.cstcofinsvenda, "
      "p.aliquotacofins::numeric(15,4), p.basecofins::numeric(15,2), p.valorcofins::numeric(15,2)) from produtovenda p "
      "join cfop c on c.codcfop = p.codcfop where p.codvenda = :v");
  const char* antes = "5102/999/0.00/7.00/99/9.0000/1.00/1.00/99/9.0000/1.00/1.00";
  const auto mexe = [&] {
    Exec(QStringLiteral("update produtovenda set codcfop = 1, cst = '999', baseicms = 0, valoricms = 7, "
                        "cstpisvenda = '99', aliquotapis = 9, basepis = 1, valorpis = 1, cstcofinsvenda = '99', "
                        "aliquotacofins = 9, basecofins = 1, valorcofins = 1 where codvenda = :v"),
         {{"v", v}});
    ASSERT_EQ(Texto(item, {{"v", v}}), QString::fromUtf8(antes));
  };
  Exec("update regimetributario set nomeregime = 'Simples Nacional'");
  Exec("update emitente set excessofaturamento = true, mei = false");
  // The fixture's rows carry their own numbers: the next one made follows them.
  Exec("select setval(pg_get_serial_sequence('cfop', 'codcfop'), (select max(codcfop) from cfop))");
  // Another product under the item's number: nothing of it is touched.
  QString outro = xml;
  outro.replace(QRegularExpression(QStringLiteral("<cProd>[^<]*</cProd>")), QStringLiteral("<cProd>999</cProd>"));
  TController_XmlVenda::GravarXml(v, outro.toUtf8(), "100", "Transmitida", QString());
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  mexe();
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(item, {{"v", v}}), QString::fromUtf8(antes));

  TController_XmlVenda::GravarXml(v, xml.toUtf8(), "100", "Transmitida", QString());
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  mexe();
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(item, {{"v", v}}),
            QStringLiteral("5405/000/10.10/1.82/02/2.1000/8.10/0.17/02/9.6500/8.20/0.79"));
  EXPECT_EQ(Numero("select count(*) from cfop where codigo = 5405"), 1);

  // The PIS CST it holds already: the item keeps its own PIS and COFINS.
  Exec(QStringLiteral("update produtovenda set aliquotapis = 9, aliquotacofins = 9 where codvenda = :v"), {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(item, {{"v", v}}), QStringLiteral("5405/000/10.10/1.82/02/9.0000/8.10/0.17/02/9.0000/8.20/0.79"));

  // Cancelled items holding the document's numbers are left alone; the pending ones after them take them.
  Exec(QStringLiteral("update produtovenda set statusatualizado = true, cst = '999' where codvenda = :v"), {{"v", v}});
  Exec(QStringLiteral("insert into produtovenda select (jsonb_populate_record(p, jsonb_build_object('sequencia', "
                      "(select max(sequencia) from produtovenda) + n, 'codprodutovenda', (select max(codprodutovenda) "
                      "from produtovenda) + n, 'statusatualizado', null, 'nitemnfe', null))).* from (select p, "
                      "row_number() over (order by sequencia) n from produtovenda p where codvenda = :v) c"),
       {{"v", v}});
  nfe->ValidaValoresPeloXML(v);
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(coalesce(statusatualizado::text, 'pending') || ':' || cst, ',' "
                                 "order by sequencia) from produtovenda where codvenda = :v"),
                  {{"v", v}}),
            "true:999,true:999,true:999,pending:000,pending:000,pending:000");
}

// SEFAZ's answer to the query moves the sale's stock and money with its status: a sale given up locally
// that SEFAZ holds as authorised takes its stock out again; one SEFAZ holds as cancelled gives it back and
// reverses its payments.
TEST_F(Sefaz, TheQueriedStatusMovesTheSalesStock)
{
  const struct {
    const char* caso;
    const char* antes; // the row's status before the query ("" keeps the authorised sale as it is)
    CenarioSefaz cenario;
    const char* estado; // EstadoVenda after the query
    const char* resposta; // cStat and reason stored on the row
  } casos[] = {
      {"cancelled here, authorised at SEFAZ", "Cancelada", CenarioSefaz::Normal, "Transmitida|94|1|",
       "100 Autorizado o uso da NF-e"},
      {"cancelled here, authorised out of time at SEFAZ", "Cancelada", CenarioSefaz::Autoriza150, "Transmitida|94|1|",
       "150 Autorizado o uso da NF-e, autorização fora de prazo"},
      {"authorised here, cancelled at SEFAZ", "", CenarioSefaz::Consulta101, "Cancelada|100|0|",
       "101 Cancelamento de NF-e homologado"},
      {"authorised here, voided at SEFAZ", "", CenarioSefaz::Consulta102, "Inutilizada|100|0|",
       "102 Inutilização de número homologado"},
      {"voided here, authorised at SEFAZ", "Inutilizada", CenarioSefaz::Normal, "Transmitida|94|1|",
       "100 Autorizado o uso da NF-e"},
      {"voided in contingency here, authorised at SEFAZ", "Contingência Inut.", CenarioSefaz::Normal,
       "Transmitida|94|1|", "100 Autorizado o uso da NF-e"},
      // Already given up here: its stock and money are not moved a second time.
      {"cancelled here, cancelled at SEFAZ", "Cancelada", CenarioSefaz::Consulta101, "Cancelada|100|1|",
       "101 Cancelamento de NF-e homologado"},
  };
  Exec("insert into cliente (codcliente, razaosocialnome) values (900, 'Cliente da entrega') on conflict do nothing");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
         "delete from produtovenda; delete from venda");
    SefazTeste().chaves.Clear();
    SefazTeste().Cenario(CenarioSefaz::Normal);
    const int32_t v = VendaAutorizada();
    if (*c.antes) {
      Exec(QStringLiteral("update nfce set status = :s where codvenda = :v"), {{"s", QString::fromUtf8(c.antes)}, {"v", v}});
      TbvEstoque::New()->Saida()->VoltaOperacao(TTipoMovimentacao::tmVenda, v, false);
      ASSERT_EQ(EstadoVenda(v), QStringLiteral("%1|100|1|").arg(QString::fromUtf8(c.antes)));
    }
    // A delivery the sale settled, and an old receipt time.
    Exec("delete from entrega");
    Exec("insert into entrega (codentrega, codcliente, status, codvenda) values (900, 900, 'Fechada', :v)",
         {{"v", v}});
    Exec("update nfce set dhrecibo = '2000-01-01' where codvenda = :v", {{"v", v}});
    SefazTeste().Cenario(c.cenario);
    EXPECT_TRUE(NFe()->Consultar(v, false, true));
    EXPECT_EQ(EstadoVenda(v), QString::fromUtf8(c.estado));
    EXPECT_EQ(Servicos(), QStringList{"NFeConsultaProtocolo4"});
    EXPECT_EQ(Texto(QStringLiteral("select cstat || ' ' || xmotivo || '|' || (dhrecibo > '2001-01-01')::text from nfce "
                                   "where codvenda = :v"),
                    {{"v", v}}),
              QString::fromUtf8(c.resposta) + QStringLiteral("|true"));
    // A document no longer valid loses its links; a valid one keeps them.
    const bool invalida =
        (c.cenario == CenarioSefaz::Consulta101 || c.cenario == CenarioSefaz::Consulta102) && !*c.antes;
    EXPECT_EQ(Texto(QStringLiteral("select coalesce(codvenda, 0) from entrega where codentrega = 900")),
              invalida ? QStringLiteral("0") : QString::number(v));
  }
  Exec("delete from entrega");

  // An answer applied without a document loaded: the sale's newest stored document is checked no more.
  Exec("delete from livrocaixa; delete from xmlvenda; delete from nfce; delete from pgtomovimentoecf; "
       "delete from produtovenda; delete from venda");
  SefazTeste().chaves.Clear();
  SefazTeste().Cenario(CenarioSefaz::Normal);
  const int32_t v = VendaAutorizada();
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  const QString linhas = QStringLiteral("select string_agg(valido::text, ',' order by codxmlvenda) from xmlvenda "
                                        "where codvenda = :v");
  ASSERT_EQ(Texto(linhas, {{"v", v}}), "true,true");
  SefazTeste().Cenario(CenarioSefaz::Consulta101);
  EXPECT_TRUE(NFe()->Consultar(v, false, false));
  EXPECT_EQ(TController_NFce::GetStatus(v), "Cancelada");
  EXPECT_EQ(Texto(linhas, {{"v", v}}), "true,false");
  // With the document loaded the answer's document is stored as a new row, not validated; the rows before
  // it keep their mark.
  Exec(QStringLiteral("update xmlvenda set valido = true where codvenda = :v"), {{"v", v}});
  EXPECT_TRUE(NFe()->Consultar(v, false, true));
  EXPECT_EQ(Texto(linhas, {{"v", v}}), "true,true,false");
  // That row carries the answer as the sale's row took it.
  EXPECT_EQ(Texto(QStringLiteral("select cstat || '|' || status || '|' || xmotivo from xmlvenda where codvenda = :v "
                                 "order by codxmlvenda desc limit 1"),
                  {{"v", v}}),
            QStringLiteral("101|Cancelada|Cancelamento de NF-e homologado"));
  SefazTeste().Cenario(CenarioSefaz::Normal);
}

// The errors xmllint finds validating a text against a schema of the package; empty when valid.
QString ErrosXmllint(const QByteArray& xml, const char* esquema)
{
  static int n = 0;
  const QString arquivo = bvtest::TempDir() + QStringLiteral("/xmllint-%1.xml").arg(++n);
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write ") + arquivo;
  f.write(xml);
  f.close();
  QProcess p;
  p.start(QStringLiteral("xmllint"),
          {QStringLiteral("--noout"), QStringLiteral("--schema"),
           QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe/") + QLatin1String(esquema), arquivo});
  if (!p.waitForFinished(60000)) return QStringLiteral("xmllint is needed (libxml2-utils)");
  return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

// A cancelled sale keeps the document as SEFAZ holds it: the authorised document with its protocol, then the
// processed cancellation event (the signed request and SEFAZ's answer), each valid against its schema; the
// program's own check takes the stored row as the cancelled sale's.
TEST_F(Sefaz, ACancelledSaleKeepsItsDocumentWithTheCancellationEvent)
{
  const int32_t v = VendaAutorizada();
  const int numero = int(Numero(QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}));
  Presenter p;
  auto nfe = NFe();
  nfe->ExibeStatus(false);
  ASSERT_EQ(nfe->CancelarVenda(v, kJust), QString());
  EXPECT_EQ(Servicos(), (QStringList{"NFeStatusServico4", "NFeRecepcaoEvento4", "NFeConsultaProtocolo4"}));
  auto row = TController_XmlVenda::GetXmlVenda(v);
  const QByteArray xml = row->ArquivoXml;
  EXPECT_EQ(row->Status, "Cancelada");

  const qsizetype inicio = xml.indexOf("<procEventoNFe"), fim = xml.indexOf("</procEventoNFe>");
  ASSERT_TRUE(inicio > 0 && fim > inicio) << xml.constData();
  const QByteArray evento = xml.mid(inicio, fim + 16 - inicio);
  EXPECT_TRUE(evento.contains("<tpEvento>110111</tpEvento>")) << evento.constData();
  EXPECT_TRUE(evento.contains("<xJust>" + kJust.toUtf8() + "</xJust>")) << evento.constData();
  EXPECT_TRUE(evento.contains("<nProt>" + QByteArray(bvtest::fakes::FakeSefaz::ProtocoloEvento) + "</nProt>"));
  EXPECT_EQ(ErrosXmllint(evento, "procEventoCancNFe_v1.00.xsd"), QString());

  const qsizetype nfeInicio = xml.indexOf("<NFe "), nfeFim = xml.indexOf("</NFe>");
  ASSERT_TRUE(nfeInicio > 0 && nfeFim > nfeInicio) << xml.constData();
  EXPECT_EQ(ErrosXmllint(xml.mid(nfeInicio, nfeFim + 6 - nfeInicio), "nfe_v4.00.xsd"), QString());
  const qsizetype protocolo = xml.indexOf("<protNFe");
  EXPECT_TRUE(protocolo > nfeFim && protocolo < inicio) << xml.constData();

  // The registered event makes it a cancelled document, never an authorised one.
  EXPECT_FALSE(nfe->ValidaXML(*row, numero, QStringLiteral("Transmitida")));
  EXPECT_TRUE(nfe->ValidaXML(*row, numero, QStringLiteral("Cancelada")));
  EXPECT_TRUE(TController_XmlVenda::GetXmlVenda(v)->Valido);
}

// A cancelled sale prints its receipt and then its cancellation, both from its stored document, on the
// direct printer as under the preview and without it, which print on the station's NFC-e printer.
TEST_F(Sefaz, ACancelledSalePrintsItsReceiptAndThenItsCancellation)
{
  const int32_t v = VendaAutorizada();
  {
    Presenter p;
    auto nfe = NFe();
    nfe->ExibeStatus(false);
    ASSERT_EQ(nfe->CancelarVenda(v, kJust), QString());
  }
  // The station's NFC-e printer is not the default one.
  bvtest::fakes::FakeCups cups(QStringLiteral("Padrao"));
  cups.AdicionaFila(QStringLiteral("NFCe"));
  struct Limpa {
    ~Limpa()
    {
      TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), {});
      bv::ganchos::VisualizaRelatorio.Esvazia();
    }
  } limpa;
  TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), QStringLiteral("NFCe"));
  int previstos = 0;
  bv::ganchos::VisualizaRelatorio = [&previstos](const bv::report::RelatorioPreparado&,
                                                 const std::function<void()>& imprime) {
    ++previstos;
    imprime();
  };
  int impressos = 0;
  // On the direct printer, under the preview, and on the station's printer without preview.
  enum class Via { Direta, Previa, Estacao };
  for (const Via via : {Via::Direta, Via::Previa, Via::Estacao}) {
    SCOPED_TRACE(int(via));
    const bool direta = via == Via::Direta;
    Exec(QStringLiteral("update configuracao set pdvvisualizarimpressoes = :p"), {{"p", via != Via::Estacao}});
    auto nfe = NFe();
    QStringList progresso;
    nfe->OnProgresso = [&](int estagio, const QString& texto) { progresso << QStringLiteral("%1 %2").arg(estagio).arg(texto); };
    // The preview is the station's: its settings row open.
    const std::unique_ptr<TDMConexao> estacao = via == Via::Previa ? bvtest::caixa::Estacao() : nullptr;
    if (direta) nfe->ImpressoraDireta = QStringLiteral("NFCe");
    nfe->Imprimir80C(v);
    impressos += 2;
    const QList<QByteArray> trabalhos = cups.Trabalhos(impressos, QStringLiteral("NFCe"));
    ASSERT_EQ(trabalhos.size(), impressos) << cups.Log().constData();
    const QString cupom = TextoPdf(trabalhos[impressos - 2]), cancelamento = TextoPdf(trabalhos[impressos - 1]);
    EXPECT_TRUE(cupom.contains(QStringLiteral("Produto 1"))) << cupom.toStdString();
    EXPECT_FALSE(cupom.contains(QStringLiteral("NFC-e CANCELADA"))) << cupom.toStdString();
    EXPECT_TRUE(cancelamento.contains(QStringLiteral("NFC-e CANCELADA"))) << cancelamento.toStdString();
    EXPECT_EQ(previstos, direta ? 0 : 2);
    EXPECT_EQ(progresso, QStringList{QStringLiteral("5 Imprimindo o cupom")});
    // The stored document was read as the component's events too.
    const auto& lote = nfe->Componente().EventoNFe().Evento;
    ASSERT_EQ(lote.Count(), 1);
    EXPECT_EQ(lote.Items(0)->XML, QString::fromUtf8(TController_XmlVenda::GetArquivoXml(v)));
  }
}

} // namespace

} // namespace test_sefaz
