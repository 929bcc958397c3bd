// Kiosk turns driven offscreen through the real windows as a customer would: a touch, the photo of the
// camera stand-in, CPF and phone, three items scanned, one removed, one raised, paid by debit on the TEF
// stand-in; a scanned start paid by PIX on the fake PSP; an idle sale cancelled by the inactivity timer.
// The sale, its NFC-e (valid against the schema), photo and recording are checked afterwards.
#include "ambiente_kiosk.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/till/bvLigacaoVenda.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "frame/ui/uAlerta.h"
#include "frame/uFuncoesUteis.h"
#include "kiosk/bvGanchosKiosk.h"
#include "kiosk/bvLigacaoKiosk.h"
#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/uFuncoesCapturaVideo.h"
#include "kiosk/uQuadrosCamera.h"
#include "kiosk/ui/bvLigacaoKioskUi.h"
#include "kiosk/ui/uaaIdentificacao.h"
#include "kiosk/ui/uaaPrincipal.h"
#include "kiosk/ui/uaaSelecionaFP.h"
#include "kiosk/ui/uaaVenda.h"
#include "payment/qrcharges/bvGanchosQrCharges.h"
#include "payment/qrcharges/uPixCD.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "payment/road/ui/bvLigacaoPaymentRoadUi.h"
#include "frame/bvPrograma.h"
#include "platform/os/bvBibliotecas.h"
#include "platform/os/bvSom.h"
#include "platform/rtl/Exceptions.h"
#include "platform/report/bvRelatorio.h"
#include "support/bvTestCliSiTef.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestLog.h"
#include "support/bvTestMain.h"
#include "support/bvTestPsp.h"
#include "support/fakes/bvFakeCamera.h"
#include "tef/pdv/bvLigacaoTefPdv.h"
#include "tef/pdv/uTefApi.h"
#include "till/UPDV.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"
#include "till/bvLigacaoTill.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace test_quiosque {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

BVTEST_USE_QAPPLICATION();

namespace {

// The first quantisation table of a JPEG, sorted (empty when there is none).
std::vector<int> TabelaQuantizacao(const QByteArray& jpeg)
{
  const int i = jpeg.indexOf(QByteArray("\xff\xdb", 2));
  if (i < 0 || jpeg.size() < i + 5 + 64 || (uchar(jpeg[i + 4]) >> 4) != 0) return {};
  std::vector<int> t;
  for (int k = 0; k < 64; ++k) t.push_back(uchar(jpeg[i + 5 + k]));
  std::sort(t.begin(), t.end());
  return t;
}

// The standard luminance table of the JPEG standard (Annex K) at a quality, as libjpeg scales it.
std::vector<int> TabelaNaQualidade(int q)
{
  static const int base[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                               14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                               18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                               49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
  const int escala = q < 50 ? 5000 / q : 200 - 2 * q;
  std::vector<int> t;
  for (int v : base) t.push_back(std::clamp((v * escala + 50) / 100, 1, 255));
  std::sort(t.begin(), t.end());
  return t;
}

using namespace kit;
using namespace kit::nfe;
using bv::tef::TbvTefApi;

const QString kDebito = QStringLiteral(
    "funcao 2\n"
    "cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\n"
    "cmd 0 156 0 0 REDE TESTE\n"
    "cmd 0 134 0 0 123456\n"
    "cmd 0 135 0 0 AUT77\n"
    "cmd 0 100 0 0 0100\n"
    "cmd 0 2021 0 0 4761731234560010\n"
    "cmd 0 950 0 0 11222333000181\n"
    "cmd 0 951 0 0 02\n"
    "cmd 0 952 0 0 AUT77\n"
    "cmd 0 953 0 0 00125\n"
    "cmd 0 121 0 0 COMPROVANTE DEBITO\\r\\n\n"
    "cmd 0 133 0 0 998877\n"
    "fim 0\n");

const bvtest::fakes::CertificadosTeste& CertificadosPix()
{
  static const bvtest::fakes::CertificadosTeste c(QDir(bvtest::TempDir()).filePath("pix-ca"));
  return c;
}

template <class W = QWidget>
W* Visivel(const char* nome)
{
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == QLatin1String(nome)) return qobject_cast<W*>(w);
  return nullptr;
}

// Runs on the event loop, after the handler that queued it.
void Depois(std::function<void()> f)
{
  QTimer::singleShot(0, qApp, std::move(f));
}
void Clica(QWidget* janela, const char* botao)
{
  QPointer<QPushButton> b = janela->findChild<QPushButton*>(QLatin1String(botao));
  ASSERT_TRUE(b) << botao;
  Depois([b] {
    if (b) b->click();
  });
}
// A tap on a cell of a grid, as a finger gives it.
void Toca(QTableWidget* grade, int linha, int coluna)
{
  QPointer<QTableWidget> g = grade;
  Depois([g, linha, coluna] {
    if (!g || !g->item(linha, coluna)) return;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(linha, coluna)).center());
  });
}
template <class W = QWidget>
W* Filho(const char* janela, const char* nome)
{
  QWidget* j = Visivel(janela);
  return j ? j->findChild<W*>(QLatin1String(nome)) : nullptr;
}
// The second layout's items and tiles.
QTableWidget* grade()
{
  return Filho<QTableWidget>("FaaVendaModelo2", "dgListaProduto");
}
QTableWidget* ladrilhos()
{
  return Filho<QTableWidget>("FaaVendaModelo2", "DBCtrlGrid1");
}
void Digita(QWidget* janela, const QString& texto)
{
  QPointer<QWidget> j = janela;
  Depois([j, texto] {
    if (!j) return;
    for (const QChar c : texto) {
      if (c.unicode() < 128) {
        QTest::keyClick(j, char(c.unicode()));
        continue;
      }
      // A key the test keyboard has no code for (another script's digit): its text alone.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(j, &press);
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(j, &release);
    }
    QTest::keyClick(j, Qt::Key_Return);
  });
}

class Quiosque : public bvtest::AmbienteKiosk {
protected:
  bvtest::CliSiTefSimulada sim;
  std::shared_ptr<TbvTefApi> tef;
  bvtest::fakes::FakePsp psp{CertificadosPix()};
  std::shared_ptr<TbvPixCD> pix;
  std::unique_ptr<bvtest::fakes::FakeCamera> camera;
  std::unique_ptr<bvtest::EstacaoFiscal> fiscal; // the NFC-e issued at the fake SEFAZ
  QString pastaVideos = QDir(bvtest::TempDir()).filePath("gravacoes");

  void SetUp() override
  {
    AmbienteKiosk::SetUp();
    Executa("update configuracao set tefip = true; update configuracao2 set tef_codigoloja = '00000000', "
            "tef_ip = '127.0.0.1'; update caixa set portapinpad = 'COM1';");
    Executa("insert into configuracaopix (ativo, psp, expiracaocobranca, timeout, chavepix, clientid, "
            "clientsecret) values (true, 'Itaú', 300, 10000, :chave, :id, :segredo)",
            {{"chave", psp.ChavePix}, {"id", psp.ClientId}, {"segredo", psp.ClientSecret}});
    NovoModulo();
    bv::LigaVendaAoCaixa();
    bv::LigaPaymentRecords();
    bv::LigaTill();
    bv::LigaTefPdv();
    bv::LigaPaymentRoad();
    bv::LigaPaymentRoadUi();
    bv::LigaKiosk();
    bv::LigaKioskUi();
    fiscal = std::make_unique<bvtest::EstacaoFiscal>(QDir(bvtest::TempDir()).filePath("quiosque"));
    bv::ganchos::VisualizaRelatorio = [](const bv::report::RelatorioPreparado&, const std::function<void()>&) {};
    tef = std::make_shared<TbvTefApi>(1);
    tef->PastaBiblioteca = bvtest::CliSiTefSimulada::PastaBiblioteca();
    tef->DiretorioTrabalho = sim.PastaTrabalho();
    Tef(tef);
    std::vector<TProvedorPix> provedores{
        {QStringLiteral("Itaú"), [this] { return bvtest::PspDoFake(psp, CertificadosPix().Ca); }, true, false}};
    pix = std::make_shared<TbvPixCD>(std::move(provedores), QDir(bvtest::TempDir()).filePath("CertificadosPix"));
    pix->Inicializa();
    PixCD(pix);
  }
  void TearDown() override
  {
    for (const char* chave : {"ip", "porta", "usuario", "senha", "pasta"})
      TFuncoesUteis::GravaIni(QStringLiteral("capturavideo"), QLatin1String(chave), QString());
    Tef(nullptr);
    PixCD(nullptr);
    tef.reset();
    pix.reset();
    fiscal.reset();
    AmbienteKiosk::TearDown();
  }
  void LigaCamera()
  {
    camera = std::make_unique<bvtest::fakes::FakeCamera>(QStringLiteral("caixa"), QStringLiteral("segredo"));
    ASSERT_TRUE(camera->Pronta());
    const QList<QPair<const char*, QString>> ini{{"ip", "127.0.0.1"}, {"porta", QString::number(camera->Port())},
                                                 {"usuario", "caixa"}, {"senha", "segredo"}, {"pasta", pastaVideos}};
    for (const auto& [chave, valor] : ini) TFuncoesUteis::GravaIni(QStringLiteral("capturavideo"), QLatin1String(chave), valor);
    TFuncoesUteis::GravaIni(QStringLiteral("WEBCAM"), QStringLiteral("Device"), QStringLiteral("Câmera IP"));
  }

  // The customer's steps, each run once its window shows what it waits for; the start screen is closed
  // after the last one. A step not reached in time fails the test and closes every window; the start screen
  // closing before the last step fails it too.
  struct Passo {
    const char* nome;
    std::function<bool()> pronto;
    std::function<void()> acao;
  };
  void Roda(std::vector<Passo> passos)
  {
    size_t i = 0;
    QElapsedTimer limite;
    limite.start();
    QTimer t;
    QObject::connect(&t, &QTimer::timeout, [&] {
      if (i == passos.size()) {
        if (auto* p = Visivel<QDialog>("FaaPrincipal")) p->done(0);
        return;
      }
      if (limite.elapsed() > 90000) {
        ADD_FAILURE() << "step not reached: " << passos[i].nome << " | " << presenter->Textos().join('|').toStdString();
        for (QWidget* w : QApplication::topLevelWidgets())
          if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->done(0);
        i = passos.size();
        return;
      }
      if (!passos[i].pronto()) return;
      passos[i].acao();
      ++i;
    });
    t.start(20);
    TFuncoesAutoAtendimento::ChamaPrincipalAutoAtendimento();
    // The start screen stays up for the whole run: it closes only after the last step.
    if (i < passos.size()) ADD_FAILURE() << "the start screen closed before step: " << passos[i].nome;
  }
  static int Itens()
  {
    return Texto("select count(*) from produtovenda where statusatualizado is null").toInt();
  }
  static bool SoPrincipal()
  {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QDialog*>(w) && w->isVisible() && w->objectName() != u"FaaPrincipal") return false;
    return Visivel("FaaPrincipal") != nullptr;
  }
  QByteArray nfce; // the last one checked
  // The last NFC-e SEFAZ was asked to authorise: valid, of that total.
  void ConfereNFCe(const char* vNF)
  {
    nfce.clear();
    const QStringList enviadas = fiscal->Mensagens(QStringLiteral("NFeAutorizacao4"));
    ASSERT_FALSE(enviadas.isEmpty());
    const QString lote = enviadas.last();
    const qsizetype ini = lote.indexOf(QStringLiteral("<NFe ")), fim = lote.lastIndexOf(QStringLiteral("</NFe>"));
    ASSERT_TRUE(ini >= 0 && fim > ini) << lote.toStdString();
    nfce = lote.mid(ini, fim + 6 - ini).toUtf8();
    const QStringList erros = bvtest::ValidarContraPacoteNFe(nfce);
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString() << "\n" << nfce.constData();
    EXPECT_TRUE(nfce.contains(QByteArray("<vNF>") + vNF + "</vNF>")) << nfce.constData();
  }
};

TEST_F(Quiosque, ACustomerIdentifiedScansThreeRemovesOneAndPaysByDebit)
{
  LigaCamera();
  if (HasFatalFailure()) return;
  Config("aa_tirar_foto_iniciovenda = true, aa_solicitar_cpf_iniciovenda = true, "
         "aa_solicitar_telefone_iniciovenda = true, capturavideo_habilitado = true, "
         "pdvcomandatouchfppix = 0"); // no PIX button
  sim.Grava(kDebito);
  TDMConexao cx; // the station's settings, which the card client reads
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ReabreConfiguracao();
  RelerConfiguracao();
  ASSERT_TRUE(tef->Inicializa()) << presenter->Textos().join('|').toStdString() << " | "
                                 << sim.Chamadas().join('|').toStdString();
  bool finalVisto = false;
  QString video;
  auto teclas = [](QWidget* j, const char* digitos) {
    for (const char* d = digitos; *d; ++d) Clica(j, QByteArray("btn").append(*d).constData());
    Clica(j, "btnConfirmar");
  };
  Roda({
      {"start screen", [] { return Visivel("FaaPrincipal"); },
       [] { Clica(Visivel("FaaPrincipal"), "btnIniciar"); }},
      {"photo",
       [] {
         auto* f = Visivel("FaaTirarFoto");
         auto* preview = f ? f->findChild<QLabel*>("imgPreview") : nullptr;
         return preview && !preview->pixmap().isNull();
       },
       [] { Clica(Visivel("FaaTirarFoto"), "btnTirarFoto"); }},
      {"cpf", [] { return Visivel("FaaSolicitaCPF"); },
       [&] { teclas(Visivel("FaaSolicitaCPF"), "52998224725"); }},
      {"phone", [] { return Visivel("FaaSolicitaTelefone"); },
       [&] { teclas(Visivel("FaaSolicitaTelefone"), "41999998888"); }},
      {"first item", [] { return Visivel("FaaVenda"); },
       [] { Digita(Visivel("FaaVenda"), "7890000000017"); }},
      {"second item", [] { return Itens() == 1; },
       [] { Digita(Visivel("FaaVenda"), QStringLiteral("7890000000024") + QString::fromUtf8("\u0663")); }},
      {"third item", [] { return Itens() == 2; }, [] { Digita(Visivel("FaaVenda"), "7890000000031"); }},
      {"minus on the sugar",
       [] {
         auto* g = Visivel("FaaVenda") ? Visivel("FaaVenda")->findChild<QTableWidget*>("dgListaProduto") : nullptr;
         return Itens() == 3 && g && g->rowCount() == 3;
       },
       [] {
         auto* g = Visivel("FaaVenda")->findChild<QTableWidget*>("dgListaProduto");
         QPointer<QPushButton> b = qobject_cast<QPushButton*>(g->cellWidget(1, 7));
         Depois([b] { if (b) b->click(); });
       }},
      {"plus on the coffee",
       [] {
         return Itens() == 2 &&
                Visivel("FaaVenda")->findChild<QTableWidget*>("dgListaProduto")->rowCount() == 2;
       },
       [] {
         auto* g = Visivel("FaaVenda")->findChild<QTableWidget*>("dgListaProduto");
         QPointer<QPushButton> b = qobject_cast<QPushButton*>(g->cellWidget(0, 8));
         Depois([b] { if (b) b->click(); });
       }},
      {"pay",
       [&] {
         video = Texto("select coalesce(capturavideo_arquivo, '') from venda");
         return Texto("select quantidade::float8 from produtovenda where codproduto = 1") == "2" &&
                QFileInfo(bv::kiosk::CapturaVideo().ArquivoAtual()).size() > 20000;
       },
       [] { Clica(Visivel("FaaVenda"), "btnFinalizar"); }},
      {"debit",
       [] {
         return Visivel("FaaSelecionaFP") &&
                Visivel("FaaSelecionaFP")->findChild<QPushButton*>("btnDebito")->isVisible();
       },
       [&] {
         EXPECT_TRUE(Filho<QPushButton>("FaaSelecionaFP", "btnCredito")->isVisible());
         EXPECT_FALSE(Filho<QPushButton>("FaaSelecionaFP", "btnPix")->isVisible());
         video = bv::kiosk::CapturaVideo().ArquivoAtual();
         Clica(Visivel("FaaSelecionaFP"), "btnDebito");
       }},
      {"final message", [] { return Visivel("FaaMSGFinal"); },
       [&] { finalVisto = Visivel("FaaMSGFinal") == FaaMSGFinal; }},
      {"start screen again", [] { return SoPrincipal() && Texto("select status from caixa") == "Livre"; },
       [] {}},
  });
  EXPECT_TRUE(finalVisto) << "the message shown is the one kept";
  ASSERT_NE(FaaMSGFinal, nullptr) << "kept after the turn";
  EXPECT_EQ(Texto("select status from caixa"), "Livre");
  EXPECT_EQ(Texto("select cnpjcpf || ' ' || informacaocomplementaradicional from venda"),
            "529.982.247-25 41999998888");
  EXPECT_EQ(Texto("select string_agg(codproduto || 'x' || quantidade::float8 || case when statusatualizado "
                  "then ' cancelado' "
                  "else '' end, ', ' order by codprodutovenda) from produtovenda"),
            "1x2, 2x1 cancelado, 3x1");
  EXPECT_EQ(
      Texto(
          "select string_agg(codproduto || '=' || quantidade::float8, ' ' order by codproduto) from produto"),
      "1=98 2=100 3=1");
  EXPECT_EQ(
      Texto("select codformapagamento || ' ' || tef::int || ' ' || valorpago::float8 from pgtomovimentoecf"),
      "4 1 42.79");
  EXPECT_TRUE(Texto("select encode(substring(foto from 1 for 2), 'hex') from vendafoto").startsWith("ffd8"));
  ConfereNFCe("42.79");
  // The card group as the TEF answer gave it: integrated, the acquirer, the brand, the authorisation.
  EXPECT_TRUE(nfce.contains("<tPag>04</tPag><vPag>42.79</vPag><card><tpIntegra>1</tpIntegra><CNPJ>11222333000181"
                            "</CNPJ><tBand>02</tBand><cAut>AUT77</cAut></card>"))
      << nfce.constData();
  // The recording: its path on the sale, a video of the camera's stream.
  ASSERT_FALSE(video.isEmpty());
  EXPECT_EQ(Texto("select capturavideo_arquivo from venda"), TController_Venda::NormalizaCaminho(video));
  QProcess p;
  p.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_type:format=duration", "-of", "default=nw=1", video});
  p.waitForFinished(30000);
  const QString probe = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_TRUE(probe.contains("codec_type=video")) << probe.toStdString();
  EXPECT_GT(probe.section("duration=", 1).section('\n', 0, 0).toDouble(), 0.0) << probe.toStdString();
}

TEST_F(Quiosque, AScannedStartPaidByPix)
{
  presenter->janelas.push_back([this](bv::ui::PedidoJanela& pedido) {
    TCobrancaPixCD& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(pedido).Fluxo;
    f.IniciaFluxo();
    for (int passo = 0; passo < 50 && !f.Encerrar; ++passo) {
      if (!f.IniciarTimerPagto) break;
      f.IniciarTimerPagto = false;
      psp.Paga(f.fFluxoDados.TxID);
      f.ConsultaPagtoTimer();
    }
    return true;
  });
  Roda({
      // Another script's digits (Arabic-Indic one and two) are not the scanner's: not collected.
      {"scan on the start screen", [] { return Visivel("FaaPrincipal"); },
       [] { Digita(Visivel("FaaPrincipal"), QString::fromUtf8("\u0661\u0662") + QStringLiteral("7890000000024")); }},
      {"pay", [] { return Visivel("FaaVenda") && Itens() == 1; },
       [] { Clica(Visivel("FaaVenda"), "btnFinalizar"); }},
      {"pix", [] { return Visivel("FaaSelecionaFP"); },
       [] {
         auto* fp = Visivel("FaaSelecionaFP");
         EXPECT_FALSE(fp->findChild<QPushButton*>("btnCredito")->isHidden());
         Clica(fp, "btnPix");
       }},
      {"start screen again", [] { return SoPrincipal() && Texto("select status from caixa") == "Livre"; },
       [] {}},
  });
  EXPECT_EQ(Texto("select codformapagamento || ' ' || valorpago::float8 from pgtomovimentoecf"), "20 5.49");
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFCobrancaPixCD"});
  ConfereNFCe("5.49");
  // A dynamic PIX whatever the form's NFC-e name.
  EXPECT_TRUE(nfce.contains("<tPag>17</tPag><vPag>5.49</vPag>")) << nfce.constData();
}

// The sounds the kiosk plays, by file.
class SonsTocados final : public bv::os::TocadorSom {
public:
  QStringList tocados;
  void Toca(const QString& a, bool) override { tocados << QFileInfo(a).fileName(); }
  void Para() override {}
};

// Sound files beside the program, where the kiosk looks for them (the spy player needs only their names);
// their paths.
QStringList GravaSons(const QStringList& nomes)
{
  QDir(bv::app::PastaPrograma()).mkpath(QStringLiteral("Sons"));
  QStringList caminhos;
  for (const QString& n : nomes) {
    QFile wav(QDir(bv::app::PastaPrograma()).filePath(QStringLiteral("Sons/") + n));
    EXPECT_TRUE(wav.open(QIODevice::WriteOnly)) << n.toStdString();
    wav.write("RIFF");
    caminhos << wav.fileName();
  }
  return caminhos;
}

// Each form of payment's button shows by its own setting alone, whatever the other two hold.
TEST_F(Quiosque, EachPaymentButtonFollowsItsOwnSetting)
{
  const struct {
    const char* sets;
    QStringList visiveis;
  } casos[] = {
      {"pdvcomandatouchfpcredito = 1, pdvcomandatouchfpdebito = 0, pdvcomandatouchfppix = null",
       {"btnCredito", "btnVoltar"}},
      {"pdvcomandatouchfpcredito = 0, pdvcomandatouchfpdebito = 2, pdvcomandatouchfppix = -1",
       {"btnDebito", "btnVoltar"}},
      {"pdvcomandatouchfpcredito = -1, pdvcomandatouchfpdebito = null, pdvcomandatouchfppix = 3",
       {"btnPix", "btnVoltar"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.sets);
    Config(QString::fromLatin1(c.sets));
    TFaaSelecionaFP w;
    w.show();
    QStringList visiveis;
    for (QPushButton* b : {w.btnCredito, w.btnDebito, w.btnPix, w.btnVoltar})
      if (b->isVisible()) visiveis << b->objectName();
    EXPECT_EQ(visiveis, c.visiveis);
  }
}

TEST_F(Quiosque, ARefusedPaymentBringsTheButtonsBackAndVoltarLeavesTheSaleAsItWas)
{
  Config("pdvcomandatouchfpcredito = 0, pdvcomandatouchfpdebito = null"); // PIX alone
  const QString wav = GravaSons({"erro.wav"}).front();
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  auto visiveis = [] {
    QStringList r;
    for (const char* b : {"btnCredito", "btnDebito", "btnPix", "btnVoltar"})
      if (Filho<QPushButton>("FaaSelecionaFP", b)->isVisible()) r << QLatin1String(b);
    return r;
  };
  QStringList naCobranca{"-"};
  bool habilitadaNaCobranca = true;
  Roda({
      {"start screen", [] { return Visivel("FaaPrincipal"); }, [] { Clica(Visivel("FaaPrincipal"), "btnIniciar"); }},
      {"item", [] { return Visivel("FaaVenda"); }, [] { Digita(Visivel("FaaVenda"), "7890000000024"); }},
      {"pay", [] { return Itens() == 1; }, [] { Clica(Visivel("FaaVenda"), "btnFinalizar"); }},
      {"pix given up",
       [] { return Visivel("FaaSelecionaFP"); },
       [&] {
         EXPECT_EQ(visiveis(), (QStringList{"btnPix", "btnVoltar"}));
         sons->tocados.clear();
         // While the charge runs the choice offers nothing to tap: no second charge.
         presenter->janelas.push_back([&](bv::ui::PedidoJanela&) {
           naCobranca = visiveis();
           habilitadaNaCobranca = Visivel("FaaSelecionaFP")->isEnabled();
           return false;
         });
         Clica(Visivel("FaaSelecionaFP"), "btnPix"); // the charge window is closed unpaid
       }},
      {"buttons back", [&] { return sons->tocados.contains(QStringLiteral("erro.wav")); },
       [&] {
         EXPECT_EQ(visiveis(), (QStringList{"btnPix", "btnVoltar"}));
         EXPECT_TRUE(Visivel("FaaSelecionaFP")->isEnabled());
         Clica(Visivel("FaaSelecionaFP"), "btnVoltar");
       }},
      {"back on the sale",
       [] { return Visivel("FaaVenda") && !Visivel("FaaSelecionaFP") && !Visivel("FPagamento"); },
       [] {
         EXPECT_EQ(Itens(), 1);
         EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where cancelado is not true"), "0");
         EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
         Clica(Visivel("FaaVenda"), "btnCancelar");
       }},
      {"start screen again", [] { return SoPrincipal() && Texto("select status from caixa") == "Livre"; }, [] {}},
  });
  EXPECT_EQ(sons->tocados.count(QStringLiteral("erro.wav")), 1);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFCobrancaPixCD"});
  EXPECT_TRUE(naCobranca.isEmpty()) << naCobranca.join(u',').toStdString();
  EXPECT_FALSE(habilitadaNaCobranca);
  bv::os::SetTocadorSom(antigo);
  QFile::remove(wav);
}

// A charge that fails on the way (here the prescription check raising) brings the buttons and the window back;
// the failure goes to the window's guard, which tells it.
TEST_F(Quiosque, AChargeThatRaisesBringsTheButtonsAndTheWindowBack)
{
  Config("pdvcomandatouchfpcredito = 0, pdvcomandatouchfpdebito = null"); // PIX alone
  namespace G = bv::pdv::ganchos;
  ASSERT_FALSE(bool(G::ReceituarioCompleto));
  G::ReceituarioCompleto = [](int) -> bool { throw bv::Exception(QStringLiteral("receituário indisponível")); };
  TFaaSelecionaFP escolha;
  escolha.show();
  QApplication::processEvents();
  presenter->vistos.clear();
  escolha.btnPix->click();
  G::ReceituarioCompleto.Esvazia();
  EXPECT_TRUE(escolha.isEnabled());
  EXPECT_TRUE(escolha.btnPix->isVisible());
  EXPECT_TRUE(escolha.btnVoltar->isVisible());
  EXPECT_FALSE(escolha.btnCredito->isVisible());
  EXPECT_TRUE(escolha.isVisible());
  EXPECT_EQ(presenter->vistos.size(), 1u) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), "0");
}

// A card the network declines: "erro.wav", the three buttons back, and the sale as it was.
TEST_F(Quiosque, ADeclinedCardPlaysTheErrorAndOffersTheButtonsAgain)
{
  sim.Grava(QStringLiteral("funcao 2\ncmd 1 0 0 0 INSIRA OU PASSE O CARTAO\nfim -6\n"));
  TDMConexao cx; // the station's settings, which the card client reads
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ReabreConfiguracao();
  RelerConfiguracao();
  ASSERT_TRUE(tef->Inicializa()) << presenter->Textos().join('|').toStdString();
  const QString wav = GravaSons({"erro.wav"}).front();
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  QStringList visiveis;
  Roda({
      {"start screen", [] { return Visivel("FaaPrincipal"); }, [] { Clica(Visivel("FaaPrincipal"), "btnIniciar"); }},
      {"item", [] { return Visivel("FaaVenda"); }, [] { Digita(Visivel("FaaVenda"), "7890000000024"); }},
      {"pay", [] { return Itens() == 1; }, [] { Clica(Visivel("FaaVenda"), "btnFinalizar"); }},
      {"debit", [] { return Visivel("FaaSelecionaFP"); },
       [&] {
         sons->tocados.clear();
         Clica(Visivel("FaaSelecionaFP"), "btnDebito");
       }},
      {"declined", [&] { return sons->tocados.contains(QStringLiteral("erro.wav")); },
       [&] {
         for (const char* b : {"btnCredito", "btnDebito", "btnPix", "btnVoltar"})
           if (Filho<QPushButton>("FaaSelecionaFP", b)->isVisible()) visiveis << QLatin1String(b);
         EXPECT_TRUE(Visivel("FaaSelecionaFP")->isEnabled());
         EXPECT_EQ(Itens(), 1);
         EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf where cancelado is not true"), "0");
         EXPECT_EQ(Texto("select status from caixa"), "Em Venda");
         Clica(Visivel("FaaSelecionaFP"), "btnVoltar");
       }},
      {"back on the sale", [] { return Visivel("FaaVenda") && !Visivel("FaaSelecionaFP"); },
       [] { Clica(Visivel("FaaVenda"), "btnCancelar"); }},
      {"start screen again", [] { return SoPrincipal() && Texto("select status from caixa") == "Livre"; }, [] {}},
  });
  EXPECT_EQ(visiveis, (QStringList{"btnCredito", "btnDebito", "btnPix", "btnVoltar"}));
  EXPECT_EQ(sons->tocados.count(QStringLiteral("erro.wav")), 1);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|5,49|")).size(), 1) << sim.Chamadas().join(u'|').toStdString();
  bv::os::SetTocadorSom(antigo);
  QFile::remove(wav);
}

// Minus on a unit of an item from an imported comanda asks the administrator: refused, the item and its
// quantity stay and no sound plays; given, one unit goes with the removal sound. Its last unit the same
// way: refused, it stays; given, the item goes.
TEST_F(Quiosque, MinusOnAComandaItemAsksTheAdministratorFirst)
{
  Config("pdv_senhaadm_cancelaritem_importado = true");
  const QString wav = GravaSons({"removeuitem.wav"}).front();
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  TPDV::IniciaVenda(QString(), 0);
  ASSERT_TRUE(TFuncoesAutoAtendimento::LancaCodigo("7890000000024"));
  const int seq = Texto("select sequencia from produtovenda").toInt();
  const int item = Texto("select codprodutovenda from produtovenda").toInt();
  ASSERT_TRUE(TFuncoesAutoAtendimento::AlteraQuantidadeItemAutoAtendimento(bv::pdv::Estacao().CodVenda(), seq, 2));
  Executa("update produtovenda set codpedidocomanda = 77");
  const struct {
    std::optional<bv::ui::RespostaAutorizacao> consentimento;
    bool diminuiu;
    const char* quantidade;
    double antes;
  } casos[] = {{std::nullopt, false, "2", 2},
               {bv::ui::RespostaAutorizacao{false, 5, "x", {}}, true, "1", 2},
               {std::nullopt, false, "1", 1},
               {bv::ui::RespostaAutorizacao{false, 5, "x", {}}, true, "", 1}};
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.quantidade) + " of " + std::to_string(k.antes));
    sons->tocados.clear();
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes = {k.consentimento};
    EXPECT_EQ(TFuncoesAutoAtendimento::DiminuiItem(item, seq, k.antes), k.diminuiu);
    EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
    EXPECT_EQ(Texto("select coalesce(string_agg(quantidade::float8::text, ','), '') from produtovenda where "
                    "statusatualizado is null"),
              k.quantidade);
    EXPECT_EQ(sons->tocados.count(QStringLiteral("removeuitem.wav")), k.diminuiu ? 1 : 0);
  }
  TPDV::CancelaVenda();
  bv::os::SetTocadorSom(antigo);
  QFile::remove(wav);
}

// Minus on an item of less than one unit (a weighed one) takes the whole item away: no quantity of zero or less
// is ever stored.
TEST_F(Quiosque, MinusOnLessThanOneUnitCancelsTheWholeItem)
{
  TPDV::IniciaVenda(QString(), 0);
  ASSERT_TRUE(TFuncoesAutoAtendimento::LancaCodigo("7890000000024"));
  const int seq = Texto("select sequencia from produtovenda").toInt();
  const int item = Texto("select codprodutovenda from produtovenda").toInt();
  Executa("update produtovenda set quantidade = 0.5");
  EXPECT_TRUE(TFuncoesAutoAtendimento::DiminuiItem(item, seq, 0.5));
  EXPECT_EQ(Texto("select quantidade::float8 || ' ' || coalesce(statusatualizado, false) from produtovenda"),
            "0.5 true")
      << "cancelled as it stood";
  EXPECT_TRUE(presenter->autorizacoesVistas.empty()) << "no administrator for an item of the sale itself";
  TPDV::CancelaVenda();
}

// With any step before the sale (or the second layout) set, the start screen waits for a touch: a scan
// and Enter there start nothing.
// The Windows keys, with or without Ctrl, are kept from the system by every kiosk window; other keys pass.
TEST_F(Quiosque, TheWindowsKeysNeverLeaveAKioskWindow)
{
  TFaaPrincipal principal;
  TFaaSolicitaCPF cpf;
  TFaaTirarFoto foto;
  TFaaVenda venda;
  TFaaVendaModelo2 modelo2;
  TFaaSelecionaFP pagamento;
  for (QWidget* w : std::initializer_list<QWidget*>{&principal, &cpf, &foto, &venda, &modelo2, &pagamento})
    for (const int tecla : {int(Qt::Key_Super_L), int(Qt::Key_Super_R), int(Qt::Key_Meta)})
      for (const auto mods : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QKeyEvent e(QEvent::KeyPress, tecla, mods);
        QCoreApplication::sendEvent(w, &e);
        EXPECT_TRUE(e.isAccepted()) << w->objectName().toStdString() << " " << tecla << " " << int(mods);
      }
  QKeyEvent outra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::sendEvent(&cpf, &outra);
  EXPECT_FALSE(outra.isAccepted()) << "another key goes on as usual";
}

// The start screen in scanner mode takes the scanner's digits and swallows them, lets any other key go on
// uncollected, and on Enter starts a turn with what it collected (an empty sale on Enter alone), the code
// registered with its sound before the sale window shows.
TEST_F(Quiosque, TheStartScreenCollectsTheScannersDigitsAndEnterStartsTheTurnWithThem)
{
  const QStringList arquivos{"adicionouitem.wav", "erro.wav"};
  GravaSons(arquivos);
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  QString itens;
  bv::kiosk::ganchos::MostraVenda = [&] {
    itens = Texto("select coalesce(string_agg(codproduto::text, ','), '') from produtovenda where codvenda = :v",
                  {{"v", bv::pdv::Estacao().CodVenda()}});
    TPDV::CancelaVenda();
  };
  TFaaPrincipal principal;
  principal.show();
  const struct {
    const char* teclas;
    const char* itens; // the sale's products as the sale window finds them; "-": no sale window
    QStringList sons;
  } casos[] = {{"7890000000017", "1", {"adicionouitem.wav"}},
               {"78900x00000017", "1", {"adicionouitem.wav"}},
               {"", "", {}},
               {"999", "", {"erro.wav"}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.teclas);
    itens = QStringLiteral("-");
    sons->tocados.clear();
    for (const char* t = c.teclas; *t; ++t) {
      const bool digito = *t >= '0' && *t <= '9';
      QKeyEvent e(QEvent::KeyPress, digito ? Qt::Key_0 + (*t - '0') : Qt::Key_X, Qt::NoModifier, QString(QLatin1Char(*t)));
      QCoreApplication::sendEvent(&principal, &e);
      EXPECT_EQ(e.isAccepted(), digito) << *t;
    }
    EXPECT_EQ(itens, QStringLiteral("-")) << "nothing starts before Enter";
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(&principal, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(itens, QString::fromUtf8(c.itens));
    EXPECT_EQ(sons->tocados, c.sons);
    EXPECT_TRUE(principal.CodigoBarra.isEmpty());
    EXPECT_EQ(Texto("select status from caixa"), "Livre");
  }
  bv::os::SetTocadorSom(antigo);
  for (const QString& a : arquivos) QFile::remove(QDir(bv::app::PastaPrograma()).filePath(QStringLiteral("Sons/") + a));
}

// Every tap on the sale windows' buttons and on the payment choice, and a code scanned on the sale window,
// starts the idle countdown's full period again.
TEST_F(Quiosque, EveryTapOnTheSaleWindowsAndThePaymentChoiceStartsTheCountdownAgain)
{
  QTimer& t = TFuncoesAutoAtendimento::TimerInatividade();
  Executa("update produto set exibirautoatendimento = (codproduto = 2)");
  TPDV::IniciaVenda(QString(), 0);
  TFaaVenda venda;
  TFaaVendaModelo2 modelo2;
  TFaaSelecionaFP pagamento;
  for (QWidget* w : std::initializer_list<QWidget*>{&venda, &modelo2, &pagamento}) w->show();
  const struct {
    QWidget* janela;
    const char* botao;
  } casos[] = {{&venda, "btnSobeLista"}, {&venda, "btnDesceLista"}, {&modelo2, "btnSobeLista"},
               {&modelo2, "btnDesceLista"}, {&pagamento, "btnVoltar"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela->objectName().toStdString() + "." + c.botao);
    TFuncoesAutoAtendimento::ParaTimerInatividade();
    auto* b = c.janela->findChild<QPushButton*>(QLatin1String(c.botao));
    ASSERT_TRUE(b);
    b->click();
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.interval(), 3 * 60000);
  }
  // A tap on a tile: its product registered, the countdown started again.
  TFuncoesAutoAtendimento::ParaTimerInatividade();
  QTableWidget* tiles = modelo2.DBCtrlGrid1;
  ASSERT_TRUE(tiles->item(0, 0));
  QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, tiles->visualItemRect(tiles->item(0, 0)).center());
  EXPECT_EQ(Itens(), 1);
  EXPECT_TRUE(t.isActive());
  EXPECT_EQ(t.interval(), 3 * 60000);
  // The item images: plus and minus on the first layout, minus on the second.
  venda.AtualizaItens();
  modelo2.AtualizaItens();
  const struct {
    TFaaVendaBase* janela;
    int coluna;
    const char* botao;
  } imagens[] = {{&venda, 8, "btnAddItem"}, {&venda, 7, "btnCancelaItem"}, {&modelo2, 7, "btnCancelaItem"}};
  for (const auto& c : imagens) {
    SCOPED_TRACE(c.janela->objectName().toStdString() + "." + c.botao);
    TFuncoesAutoAtendimento::ParaTimerInatividade();
    auto* b = qobject_cast<QPushButton*>(c.janela->dgListaProduto->cellWidget(0, c.coluna));
    ASSERT_TRUE(b);
    ASSERT_EQ(b->objectName(), c.botao);
    b->click();
    EXPECT_TRUE(t.isActive());
  }
  EXPECT_EQ(Itens(), 0) << "plus, minus, then the whole item taken";
  TFuncoesAutoAtendimento::ParaTimerInatividade();
  QKeyEvent soEnter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(&venda, &soEnter);
  EXPECT_FALSE(t.isActive()) << "Enter with nothing scanned does nothing";
  for (const char d : QByteArray("999")) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_0 + (d - '0'), Qt::NoModifier, QString(QLatin1Char(d)));
    QCoreApplication::sendEvent(&venda, &e);
  }
  EXPECT_FALSE(t.isActive()) << "not before Enter";
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(&venda, &enter);
  EXPECT_TRUE(t.isActive());
  TFuncoesAutoAtendimento::ParaTimerInatividade();
  TPDV::CancelaVenda();
}

// Every kiosk window covers the whole screen as it shows.
TEST_F(Quiosque, EveryKioskWindowCoversTheWholeScreen)
{
  TFaaPrincipal principal;
  TFaaTirarFoto foto;
  TFaaSolicitaCPF cpf;
  TFaaSolicitaTelefone telefone;
  TFaaVenda venda;
  TFaaVendaModelo2 modelo2;
  TFaaSelecionaFP pagamento;
  TFaaMSGFinal final;
  const QRect tela = QGuiApplication::primaryScreen()->geometry();
  for (TFaaJanela* w : std::initializer_list<TFaaJanela*>{&principal, &foto, &cpf, &telefone, &venda, &modelo2,
                                                          &pagamento, &final}) {
    SCOPED_TRACE(w->objectName().toStdString());
    QRect visto;
    bool cheia = false;
    QTimer::singleShot(0, w, [&visto, &cheia, w] {
      visto = w->geometry();
      cheia = w->windowState() & Qt::WindowFullScreen;
      w->done(QDialog::Rejected);
    });
    w->Exibe();
    EXPECT_EQ(visto, tela);
    EXPECT_TRUE(cheia);
  }
}

// The keypads as the customer sees them: the empty mask, the refusal on the message line, which the next
// digit clears, and CANCELAR leaving no value.
TEST_F(Quiosque, TheKeypadsShowTheMaskTheRefusalAndCancelLeavesNoValue)
{
  TFaaSolicitaCPF cpf;
  TFaaSolicitaTelefone telefone;
  const struct {
    TFaaTeclado* janela;
    QString* valor;
    const char *visor, *mascara, *recusa, *aceito;
  } casos[] = {{&cpf, &cpf.Cpf, "lbCpf", "___.___.___-__", "CPF/CNPJ inválido!", "52998224725"},
               {&telefone, &telefone.Telefone, "lbTelefone", "(__) _____-____", "Informe seu telefone!", "7"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.visor);
    TFaaTeclado& w = *c.janela;
    w.show();
    const auto botao = [&w](const char* nome) { return w.findChild<QPushButton*>(QLatin1String(nome)); };
    ASSERT_EQ(w.lbVisor->objectName(), QLatin1String(c.visor));
    EXPECT_EQ(w.lbVisor->text(), QString::fromUtf8(c.mascara));
    botao("btnConfirmar")->click();
    EXPECT_EQ(w.lbMsg->text(), QString::fromUtf8(c.recusa));
    EXPECT_TRUE(w.isVisible());
    botao("btn7")->click();
    EXPECT_EQ(w.lbVisor->text(), QStringLiteral("7"));
    EXPECT_TRUE(w.lbMsg->text().isEmpty());
    // APAGAR takes the last digit off, LIMPAR every digit: the mask again.
    QTest::mouseClick(botao("btn8"), Qt::LeftButton);
    QTest::mouseClick(botao("btn9"), Qt::LeftButton);
    QTest::mouseClick(botao("btnApagar"), Qt::LeftButton);
    EXPECT_EQ(w.lbVisor->text(), QStringLiteral("78"));
    QTest::mouseClick(botao("btnLimpar"), Qt::LeftButton);
    EXPECT_EQ(w.lbVisor->text(), QString::fromUtf8(c.mascara));
    botao("btnCancelar")->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(c.valor->isEmpty());
    // Shown again: the value typed and confirmed is the window's result.
    w.show();
    for (const char* d = c.aceito; *d; ++d) botao(QByteArray("btn").append(*d).constData())->click();
    botao("btnConfirmar")->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(*c.valor, QString::fromLatin1(c.aceito));
  }
}

// The identification windows' captions, the keypad's rows with each button's own digit, and every touch
// starting the idle countdown again.
TEST_F(Quiosque, TheIdentificationWindowsCarryTheirCaptionsAndTheKeypadItsRows)
{
  QTimer& inatividade = TFuncoesAutoAtendimento::TimerInatividade();
  const auto toque = [&inatividade](QPushButton* b) {
    TFuncoesAutoAtendimento::ParaTimerInatividade();
    b->click();
    return inatividade.isActive();
  };
  TFaaSolicitaCPF cpf;
  TFaaSolicitaTelefone telefone;
  const struct {
    TFaaTeclado* janela;
    const char *titulo, *rotulo;
  } casos[] = {{&cpf, "Informe seu CPF", "INFORME SEU CPF"}, {&telefone, "Informe seu Telefone", "INFORME SEU TELEFONE"}};
  const char* const linhas[4][3] = {
      {"btn7", "btn8", "btn9"}, {"btn4", "btn5", "btn6"}, {"btn1", "btn2", "btn3"}, {"btnApagar", "btn0", "btnLimpar"}};
  for (const auto& c : casos) {
    TFaaTeclado& w = *c.janela;
    SCOPED_TRACE(w.objectName().toStdString());
    w.show();
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(c.titulo));
    EXPECT_EQ(w.lbTitulo->text(), QString::fromUtf8(c.rotulo));
    // The keypad stands in the middle of the window, also after the window changes size.
    const auto centrado = [&w] {
      return (w.pnTeclado->geometry().center() - w.pnFundo->rect().center()).manhattanLength() <= 1;
    };
    EXPECT_TRUE(centrado());
    w.resize(w.width() + 200, w.height() + 120);
    EXPECT_TRUE(centrado());
    const auto botao = [&w](const char* nome) { return w.findChild<QPushButton*>(QLatin1String(nome)); };
    auto* grade = w.pnTeclado->findChild<QGridLayout*>();
    ASSERT_TRUE(grade);
    for (int l = 0; l < 4; ++l)
      for (int col = 0; col < 3; ++col) {
        QPushButton* b = botao(linhas[l][col]);
        ASSERT_TRUE(b) << linhas[l][col];
        int linha = -1, coluna = -1, ls = 0, cs = 0;
        grade->getItemPosition(grade->indexOf(b), &linha, &coluna, &ls, &cs);
        EXPECT_EQ(std::pair(linha, coluna), std::pair(l, col)) << linhas[l][col];
      }
    EXPECT_EQ(botao("btnApagar")->text(), QStringLiteral("APAGAR"));
    EXPECT_EQ(botao("btnLimpar")->text(), QStringLiteral("LIMPAR"));
    QHBoxLayout* rodape = nullptr;
    for (auto* h : w.pnTeclado->findChildren<QHBoxLayout*>())
      if (h->indexOf(botao("btnCancelar")) >= 0) rodape = h;
    ASSERT_TRUE(rodape);
    EXPECT_EQ(rodape->indexOf(botao("btnCancelar")), 0);
    EXPECT_EQ(rodape->indexOf(botao("btnConfirmar")), 1);
    EXPECT_EQ(botao("btnCancelar")->text(), QStringLiteral("CANCELAR"));
    EXPECT_EQ(botao("btnConfirmar")->text(), QStringLiteral("CONFIRMAR"));
    for (const char* d : {"btn1", "btn2", "btn3", "btn4", "btn5", "btn6", "btn7", "btn8", "btn9", "btn0"}) {
      EXPECT_EQ(botao(d)->text(), QString(QLatin1Char(d[3])));
      EXPECT_EQ(botao(d)->property("Tag"), QVariant(d[3] - '0')) << "the digit the shared handler reads";
      EXPECT_TRUE(toque(botao(d))) << d;
    }
    EXPECT_EQ(w.lbVisor->text(), QStringLiteral("1234567890"));
    for (const char* n : {"btnApagar", "btnLimpar", "btnConfirmar", "btnCancelar"}) EXPECT_TRUE(toque(botao(n))) << n;
  }
  TFaaTirarFoto foto;
  EXPECT_EQ(foto.windowTitle(), QStringLiteral("Tirar Foto"));
  EXPECT_EQ(foto.lbInstrucao->text(), QStringLiteral("Foto automatica..."));
  EXPECT_EQ(foto.lbStatus->text(), QStringLiteral("Camera"));
  EXPECT_EQ(foto.btnCancelar->text(), QStringLiteral("CANCELAR"));
  EXPECT_EQ(foto.btnTirarFoto->text(), QStringLiteral("TIRAR FOTO"));
  foto.show(); // no camera here
  // The background panel takes the whole window and holds every control.
  EXPECT_EQ(foto.pnFundo->geometry(), foto.rect());
  for (QWidget* c : std::initializer_list<QWidget*>{foto.lbInstrucao, foto.imgPreview, foto.lbStatus, foto.btnCancelar,
                                                    foto.btnTirarFoto})
    EXPECT_TRUE(foto.pnFundo->isAncestorOf(c)) << c->objectName().toStdString();
  EXPECT_TRUE(toque(foto.btnTirarFoto));
  EXPECT_TRUE(toque(foto.btnCancelar));
  TFuncoesAutoAtendimento::ParaTimerInatividade();
}

// Each identification step greets the customer with its own sound as it shows; the photo's plays before
// the camera is looked for.
TEST_F(Quiosque, EachIdentificationStepPlaysItsSoundAsItShows)
{
  QStringList arquivos{"informeoseucpf.wav", "informeseutelefone.wav", "capturafoto.wav"};
  GravaSons(arquivos);
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  {
    TFaaSolicitaCPF cpf;
    cpf.show();
    TFaaSolicitaTelefone telefone;
    telefone.show();
    TFaaTirarFoto foto; // no camera here
    foto.show();
    EXPECT_EQ(foto.lbStatus->text(), QStringLiteral("Nenhuma câmera encontrada"));
  }
  EXPECT_EQ(sons->tocados, arquivos);
  bv::os::SetTocadorSom(antigo);
  for (const QString& a : arquivos) QFile::remove(QDir(bv::app::PastaPrograma()).filePath(QStringLiteral("Sons/") + a));
}

// The sale window plays the shop's own start sound (its name trimmed); the final message plays its sound
// half a second after it shows and goes four seconds later.
TEST_F(Quiosque, TheSaleWindowAndTheFinalMessagePlayTheirSounds)
{
  const QStringList arquivos{"bemvindo.wav", "finalizouvenda.wav"};
  GravaSons(arquivos);
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  Config("aa_audiopersonalizado_iniciar = '  bemvindo.wav '");
  {
    TFaaVenda venda;
    venda.show();
    EXPECT_EQ(sons->tocados, QStringList{"bemvindo.wav"});
  }
  // Without a name of its own the sale window plays nothing (not the program's bell either).
  const QString campainha = QDir(bv::app::PastaPrograma()).filePath(QStringLiteral("campainha.wav"));
  {
    QFile wav(campainha);
    ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
    wav.write("RIFF");
  }
  for (const char* vazio : {"'   '", "null"}) {
    Config(QStringLiteral("aa_audiopersonalizado_iniciar = ") + QLatin1String(vazio));
    sons->tocados.clear();
    TFaaVenda venda;
    venda.show();
    EXPECT_TRUE(sons->tocados.isEmpty()) << vazio << " " << sons->tocados.join(u',').toStdString();
  }
  QFile::remove(campainha);
  sons->tocados.clear();
  {
    TFaaMSGFinal mensagem;
    TFuncoesAutoAtendimento::TimerInatividade().start(60000);
    mensagem.show();
    EXPECT_FALSE(TFuncoesAutoAtendimento::TimerInatividade().isActive()) << "the message stops the countdown";
    EXPECT_TRUE(sons->tocados.isEmpty()) << "not at once";
    EXPECT_TRUE(mensagem.Timer2->isActive());
    EXPECT_EQ(mensagem.Timer2->interval(), 500) << "the sound half a second after the message";
    QTRY_COMPARE_WITH_TIMEOUT(sons->tocados, QStringList{"finalizouvenda.wav"}, 5000);
    EXPECT_TRUE(mensagem.isVisible());
    EXPECT_TRUE(mensagem.Timer1->isActive());
    EXPECT_EQ(mensagem.Timer1->interval(), 4000);
    QTRY_VERIFY_WITH_TIMEOUT(!mensagem.isVisible(), 10000);
  }
  bv::os::SetTocadorSom(antigo);
  for (const QString& a : arquivos) QFile::remove(QDir(bv::app::PastaPrograma()).filePath(QStringLiteral("Sons/") + a));
}

// The texts the customer reads on the sale windows and the payment choice.
TEST_F(Quiosque, TheSaleAndPaymentWindowsShowTheirTexts)
{
  TFaaVenda venda;
  TFaaVendaModelo2 modelo2;
  TFaaSelecionaFP pagamento;
  const struct {
    QWidget* janela;
    const char* nome;
    const char* texto;
  } casos[] = {
      {&venda, "lbtitulo", "PASSE O CÓDIGO DE BARRAS NO LEITOR"},
      {&venda, "btnCancelar", "CANCELAR"},
      {&venda, "btnFinalizar", "PAGAR"},
      {&venda, "btnSobeLista", "SUBIR"},
      {&venda, "btnDesceLista", "DESCER"},
      {&modelo2, "lbtitulo", "SELECIONE OS PRODUTOS"},
      {&modelo2, "btnCancelar", "CANCELAR"},
      {&modelo2, "btnFinalizar", "PAGAR"},
      {&modelo2, "btnSobeLista", "SUBIR"},
      {&modelo2, "btnDesceLista", "DESCER"},
      {&pagamento, "btnCredito", "CRÉDITO"},
      {&pagamento, "btnDebito", "DÉBITO"},
      {&pagamento, "btnPix", "PIX       "},
      {&pagamento, "btnVoltar", "Voltar"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela->objectName().toStdString() + "." + c.nome);
    QObject* o = c.janela->findChild<QObject*>(QLatin1String(c.nome));
    ASSERT_TRUE(o);
    const QString texto = o->property("text").toString();
    EXPECT_EQ(texto, QString::fromUtf8(c.texto));
  }
}

// The photo step without any camera offers only CANCELAR; a configured camera that is not there gives way to
// the one there is; a countdown of 0 or less runs 3 seconds.
TEST_F(Quiosque, ThePhotoStepTakesTheCameraThereIsOrOffersOnlyCancelar)
{
  {
    TFaaTirarFoto w;
    w.show();
    EXPECT_EQ(w.lbStatus->text(), QStringLiteral("Nenhuma câmera encontrada"));
    EXPECT_EQ(w.lbInstrucao->text(), QStringLiteral("Câmera não encontrada. Toque em CANCELAR."));
    EXPECT_FALSE(w.Timer1->isActive());
    w.btnTirarFoto->click();
    EXPECT_EQ(w.lbStatus->text(), QStringLiteral("A câmera precisa estar ligada"));
    EXPECT_TRUE(w.isVisible());
    w.btnCancelar->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_TRUE(w.FotoBytes.isEmpty());
  }
  LigaCamera();
  if (HasFatalFailure()) return;
  TFuncoesUteis::GravaIni(QStringLiteral("WEBCAM"), QStringLiteral("Device"), QStringLiteral("/dev/video9"));
  const struct {
    int segundos;
    const char* instrucao;
  } casos[] = {{0, "Foto automática em 3..."}, {-2, "Foto automática em 3..."}, {5, "Foto automática em 5..."}};
  for (const auto& c : casos) {
    Config(QStringLiteral("aa_segundos_foto_iniciovenda = %1").arg(c.segundos));
    TFaaTirarFoto w;
    w.show();
    EXPECT_EQ(w.lbStatus->text(), QStringLiteral("Câmera ligada")) << c.segundos;
    EXPECT_EQ(w.lbInstrucao->text(), QString::fromUtf8(c.instrucao)) << c.segundos;
    EXPECT_TRUE(w.Timer1->isActive()) << c.segundos;
    w.btnCancelar->click();
    EXPECT_FALSE(w.Timer1->isActive()) << c.segundos;
  }
  // "Device" names a listed camera other than the first: its frames are the ones shown; a camera not
  // connected: the first listed one's frames are.
  const struct {
    QString device;
    QStringList dispositivos;
  } escolhas[] = {{TQuadrosCamera::CameraIp(), {QStringLiteral("/dev/video0"), TQuadrosCamera::CameraIp()}},
                  {QStringLiteral("/dev/video9"), {TQuadrosCamera::CameraIp(), QStringLiteral("/dev/video0")}}};
  for (const auto& c : escolhas) {
    TFuncoesUteis::GravaIni(QStringLiteral("WEBCAM"), QStringLiteral("Device"), c.device);
    TFaaTirarFoto w;
    w.fDispositivos = c.dispositivos;
    w.show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.imgPreview->pixmap().isNull(); }, 60000)) << qPrintable(c.device);
    w.btnCancelar->click();
    // Dismissed, the window lets the camera go.
    EXPECT_TRUE(camera->encerradas.Espera(camera->reproducoes.Count())) << qPrintable(c.device);
  }
}

// The countdown shows each second left and takes the photo at zero; before a frame has come the photo
// fails and the window stays, without counting again, until TIRAR FOTO takes a frame; TIRAR FOTO during
// the countdown takes it at once. A camera whose
// decoder cannot start offers only CANCELAR.
TEST_F(Quiosque, TheCountdownTakesThePhotoAtZeroAndAPhotoWithoutAFrameIsTold)
{
  LigaCamera();
  if (HasFatalFailure()) return;
  Config(QStringLiteral("aa_segundos_foto_iniciovenda = 3"));
  {
    TFaaTirarFoto w;
    w.show(); // nothing runs the event loop here: no frame arrives
    ASSERT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 1000);
    QStringList vistos;
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(QMetaObject::invokeMethod(w.Timer1, "timeout"));
      vistos << w.lbInstrucao->text();
    }
    EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("Foto automática em 2..."),
                                   QString::fromUtf8("Foto automática em 1..."), QStringLiteral("Capturando...")}));
    EXPECT_EQ(w.lbStatus->text(), QStringLiteral("Falha ao processar a foto"));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.FotoBytes.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.imgPreview->pixmap().isNull(); }, 60000));
    w.btnTirarFoto->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(w.FotoBytes.startsWith("\xff\xd8")) << "a JPEG";
    EXPECT_EQ(TabelaQuantizacao(w.FotoBytes), TabelaNaQualidade(80)) << "quality 80";
  }
  {
    // TIRAR FOTO before a frame has come: the photo fails, the countdown stops and the window stays.
    Config(QStringLiteral("aa_segundos_foto_iniciovenda = 600"));
    TFaaTirarFoto w;
    w.show(); // nothing runs the event loop here: no frame arrives
    ASSERT_TRUE(w.Timer1->isActive());
    w.btnTirarFoto->click();
    EXPECT_EQ(w.lbStatus->text(), QStringLiteral("Falha ao processar a foto"));
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.isVisible());
  }
  {
    // TIRAR FOTO during the countdown takes the photo at once and stops it.
    Config(QStringLiteral("aa_segundos_foto_iniciovenda = 600"));
    TFaaTirarFoto w;
    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.imgPreview->pixmap().isNull(); }, 60000));
    ASSERT_TRUE(w.Timer1->isActive());
    w.btnTirarFoto->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.FotoBytes.startsWith("\xff\xd8")) << "a JPEG";
  }
  const QByteArray caminho = qgetenv("PATH");
  qputenv("PATH", "");
  TFaaTirarFoto w;
  w.show();
  qputenv("PATH", caminho);
  EXPECT_EQ(w.lbStatus->text(), QString::fromUtf8("Falha ao abrir a câmera"));
  EXPECT_EQ(w.lbInstrucao->text(), QString::fromUtf8("Câmera não encontrada. Toque em CANCELAR."));
  EXPECT_FALSE(w.Timer1->isActive());
  w.btnCancelar->click();
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

TEST_F(Quiosque, AStartScreenThatWaitsForATouchIgnoresTheScanner)
{
  for (const char* chave : {"autoatendimentomodelo2", "aa_solicitar_cpf_iniciovenda", "aa_tirar_foto_iniciovenda",
                            "aa_solicitar_telefone_iniciovenda"}) {
    SCOPED_TRACE(chave);
    Config(QStringLiteral("autoatendimentomodelo2 = false, aa_solicitar_cpf_iniciovenda = false, "
                          "aa_tirar_foto_iniciovenda = false, aa_solicitar_telefone_iniciovenda = false"));
    Config(QLatin1String(chave) + QStringLiteral(" = true"));
    Roda({
        {"scan on the start screen",
         [] {
           return Visivel("FaaPrincipal") && Filho<QPushButton>("FaaPrincipal", "btnIniciar")->isVisible();
         },
         [] { Digita(Visivel("FaaPrincipal"), "7890000000017"); }},
        {"the scan went by", [] { return SoPrincipal(); }, [] {}},
    });
    EXPECT_EQ(Texto("select count(*) from venda"), "0");
    EXPECT_EQ(Texto("select status from caixa"), "Livre");
  }
}

// The background shows the scan template, or with any of the four switches the touch template under a
// caption-less button that covers it whole; the templates themselves stay hidden.
TEST_F(Quiosque, TheStartScreensBackgroundTellsHowTheTurnStarts)
{
  for (const char* chave : {"", "autoatendimentomodelo2", "aa_solicitar_cpf_iniciovenda", "aa_tirar_foto_iniciovenda",
                            "aa_solicitar_telefone_iniciovenda"}) {
    SCOPED_TRACE(chave);
    Config(QStringLiteral("autoatendimentomodelo2 = false, aa_solicitar_cpf_iniciovenda = false, "
                          "aa_tirar_foto_iniciovenda = false, aa_solicitar_telefone_iniciovenda = false"));
    const bool toque = *chave != '\0';
    if (toque) Config(QLatin1String(chave) + QStringLiteral(" = true"));
    TFaaPrincipal principal;
    principal.show();
    QApplication::processEvents();
    EXPECT_FALSE(principal.imgLeitor->isVisible());
    EXPECT_FALSE(principal.imgToqueNaTela->isVisible());
    EXPECT_EQ(principal.imgfundo->text(), (toque ? principal.imgToqueNaTela : principal.imgLeitor)->text());
    EXPECT_EQ(principal.btnIniciar->isVisible(), toque);
    EXPECT_EQ(principal.btnIniciar->text(), toque ? QString() : QStringLiteral("INICIAR"));
    if (toque) EXPECT_TRUE(principal.btnIniciar->geometry().contains(principal.imgfundo->geometry()));
  }
}

TEST_F(Quiosque, AnIdleSaleIsCancelledByTheTimerAndItsStockGivenBack)
{
  Roda({
      {"scan on the start screen", [] { return Visivel("FaaPrincipal"); },
       [] { Digita(Visivel("FaaPrincipal"), "7890000000017"); }},
      {"second item", [] { return Visivel("FaaVenda") && Itens() == 1; },
       [] { Digita(Visivel("FaaVenda"), "7890000000031"); }},
      {"idle",
       [] {
         return Itens() == 2 && Texto("select quantidade::float8 from produto where codproduto = 3") == "1";
       },
       [] {
         // A message window left open over the sale window.
         Depois([] {
           TFAlerta alerta(QApplication::activeModalWidget());
           alerta.Prepara({QStringLiteral("Produto Não Cadastrado!"), TAPressioneESC});
           alerta.exec();
         });
       }},
      {"message on screen", [] { return Visivel("FAlerta") != nullptr; },
       [] {
         // The configured 3 minutes run from the last tap; the timer is then made to fire.
         QTimer& t = TFuncoesAutoAtendimento::TimerInatividade();
         EXPECT_TRUE(t.isActive());
         EXPECT_EQ(t.interval(), 3 * 60000);
         t.start(0);
       }},
      {"start screen again", [] { return SoPrincipal() && Texto("select status from caixa") == "Livre"; },
       [] {}},
  });
  EXPECT_FALSE(TFuncoesAutoAtendimento::TimerInatividade().isActive());
  EXPECT_EQ(
      Texto(
          "select string_agg(codproduto || '=' || quantidade::float8, ' ' order by codproduto) from produto"),
      "1=100 2=100 3=2");
  EXPECT_EQ(Texto("select justificativacancelamento from venda"),
            "Venda Cancelada Pelo Cliente no Auto Atendimento");
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), "0");
  EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join('|').toStdString();
}

// A customer who leaves during an identification step: the timer cancels the sale just started, the step's
// window goes, and the turn ends there, with no sale window, back on the start screen.
TEST_F(Quiosque, AnIdleIdentificationStepEndsTheTurnWithTheSaleCancelled)
{
  const struct {
    const char* chave;
    const char* janela;
  } casos[] = {{"aa_tirar_foto_iniciovenda", "FaaTirarFoto"},
               {"aa_solicitar_cpf_iniciovenda", "FaaSolicitaCPF"},
               {"aa_solicitar_telefone_iniciovenda", "FaaSolicitaTelefone"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela);
    const QString antes = Texto("select coalesce(max(codvenda), 0) from venda");
    Config(QStringLiteral("aa_tirar_foto_iniciovenda = false, aa_solicitar_cpf_iniciovenda = false, "
                          "aa_solicitar_telefone_iniciovenda = false"));
    Config(QLatin1String(c.chave) + QStringLiteral(" = true"));
    bool vendaVista = false;
    Roda({
        {"touch", [] { return Visivel("FaaPrincipal"); }, [] { Clica(Visivel("FaaPrincipal"), "btnIniciar"); }},
        {"the step's window", [&] { return Visivel(c.janela) != nullptr; },
         [] {
           QTimer& t = TFuncoesAutoAtendimento::TimerInatividade();
           EXPECT_TRUE(t.isActive());
           t.start(0);
         }},
        {"start screen again",
         [&] {
           vendaVista |= Visivel("FaaVenda") != nullptr;
           return SoPrincipal() && Texto("select status from caixa") == "Livre";
         },
         [] {}},
    });
    EXPECT_FALSE(vendaVista);
    EXPECT_FALSE(TFuncoesAutoAtendimento::TimerInatividade().isActive());
    EXPECT_EQ(Texto(QStringLiteral("select count(*) || ' ' || coalesce(max(justificativacancelamento), 'null') from "
                                   "venda where codvenda > %1").arg(antes)),
              "1 Venda Cancelada Pelo Cliente no Auto Atendimento");
    EXPECT_TRUE(presenter->vistos.empty()) << presenter->Textos().join('|').toStdString();
  }
}

TEST_F(Quiosque, TheSecondLayoutSellsByTilesItsArrowsMoveThroughTheItemsAndItIsPaidByPix)
{
  Config("autoatendimentomodelo2 = true");
  // Four tiles in the shop's order: two rows of three.
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, cti, ncm, "
          "codcfop, cst, csosn, aliquotaicms, cstpis, cstcofins, exibirautoatendimento) values "
          "(4, 'Pão de Queijo', 'UN', 100, 2.50, false, 'Normal', 'TTT', '09012100', 1, '000', '102', 18, '01', '01', "
          "true); update produto set posicao = 5 - codproduto, exibirautoatendimento = true;");
  presenter->janelas.push_back([this](bv::ui::PedidoJanela& pedido) {
    TCobrancaPixCD& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(pedido).Fluxo;
    f.IniciaFluxo();
    for (int passo = 0; passo < 50 && !f.Encerrar; ++passo) {
      if (!f.IniciarTimerPagto) break;
      f.IniciarTimerPagto = false;
      psp.Paga(f.fFluxoDados.TxID);
      f.ConsultaPagtoTimer();
    }
    return true;
  });
  // The minus here takes the item with no sound.
  const QString wav = GravaSons({"removeuitem.wav"}).front();
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  QStringList telhas, avisos;
  int linhaAposSubir = -1, linhaAposDescer = -1, linhaNoTopo = -1;
  int ladrilhoAposDescer = -1, ladrilhoNoFim = -1, ladrilhoAposSubir = -1;
  Roda({
      // The scanner starts nothing here: only a touch.
      {"touch on the start screen",
       [] {
         return Visivel("FaaPrincipal") && Filho<QPushButton>("FaaPrincipal", "btnIniciar")->isVisible();
       },
       [] { Clica(Visivel("FaaPrincipal"), "btnIniciar"); }},
      {"PAGAR with no item", [] { return ladrilhos() && ladrilhos()->item(0, 0); },
       [&] {
         // The shop's tiles: the products shown at the kiosk, with their code and price.
         for (int r = 0; r < ladrilhos()->rowCount(); ++r)
           for (int c = 0; c < ladrilhos()->columnCount(); ++c)
             if (auto* t = ladrilhos()->item(r, c)) telhas << t->text().replace(u'\n', u'|');
         Clica(Visivel("FaaVendaModelo2"), "btnFinalizar");
       }},
      {"coffee tile", [] { return !Visivel("FPagamento") && Visivel("FaaVendaModelo2"); },
       [&] {
         avisos = presenter->Textos();
         Toca(ladrilhos(), 1, 0);
       }},
      {"sugar tile", [] { return Itens() == 1; }, [] { Toca(ladrilhos(), 0, 2); }},
      {"coffee tile again", [] { return Itens() == 2; }, [] { Toca(ladrilhos(), 1, 0); }},
      {"up arrow", [] { return Itens() == 3 && grade()->rowCount() == 3 && grade()->currentRow() == 2; },
       [] { Clica(Visivel("FaaVendaModelo2"), "PngSpeedButton1"); }},
      {"up arrow twice more", [&] { return grade()->currentRow() == 1; },
       [&] {
         linhaAposSubir = 1;
         Clica(Visivel("FaaVendaModelo2"), "PngSpeedButton1");
         Clica(Visivel("FaaVendaModelo2"), "PngSpeedButton1");
       }},
      {"down arrow", [&] { return grade()->currentRow() == 0; },
       [&] {
         linhaNoTopo = 0;
         Clica(Visivel("FaaVendaModelo2"), "PngSpeedButton2");
       }},
      {"minus on the sugar", [&] { return grade()->currentRow() == 1; },
       [&] {
         linhaAposDescer = grade()->currentRow();
         // Five of it: the minus still takes it whole.
         EXPECT_TRUE(TFuncoesAutoAtendimento::AlteraQuantidadeItemAutoAtendimento(
             bv::pdv::Estacao().CodVenda(), Texto("select sequencia from produtovenda where codproduto = 2").toInt(), 5));
         QPointer<QPushButton> b = qobject_cast<QPushButton*>(grade()->cellWidget(1, 7));
         ASSERT_TRUE(b);
         Depois([b] { if (b) b->click(); });
       }},
      {"DESCER through the tiles", [] { return Itens() == 2 && grade()->rowCount() == 2; },
       [&] {
         ladrilhos()->setCurrentCell(0, 0);
         Clica(Visivel("FaaVendaModelo2"), "btnDesceLista");
       }},
      {"DESCER past the row's end", [&] { return ladrilhos()->currentColumn() == 1; },
       [&] {
         ladrilhoAposDescer = ladrilhos()->currentRow() * 3 + ladrilhos()->currentColumn();
         Clica(Visivel("FaaVendaModelo2"), "btnDesceLista");
         Clica(Visivel("FaaVendaModelo2"), "btnDesceLista");
         Clica(Visivel("FaaVendaModelo2"), "btnDesceLista"); // the last tile stays the last
       }},
      {"SUBIR through the tiles", [&] { return ladrilhos()->currentRow() == 1; },
       [&] {
         ladrilhoNoFim = ladrilhos()->currentRow() * 3 + ladrilhos()->currentColumn();
         Clica(Visivel("FaaVendaModelo2"), "btnSobeLista");
       }},
      {"pay", [&] { return ladrilhos()->currentRow() == 0; },
       [&] {
         ladrilhoAposSubir = ladrilhos()->currentRow() * 3 + ladrilhos()->currentColumn();
         Clica(Visivel("FaaVendaModelo2"), "btnFinalizar");
       }},
      {"pix", [] { return Visivel("FaaSelecionaFP"); }, [] { Clica(Visivel("FaaSelecionaFP"), "btnPix"); }},
      {"start screen again", [] { return SoPrincipal() && Texto("select status from caixa") == "Livre"; },
       [] {}},
  });
  EXPECT_EQ(telhas, (QStringList{QString::fromUtf8("Cód.: 4|Pão de Queijo|R$ 2,50"),
                                 QString::fromUtf8("Cód.: 3|Leite Integral|R$ 4,99"),
                                 QString::fromUtf8("Cód.: 2|Açúcar Cristal|R$ 5,49"),
                                 QString::fromUtf8("Cód.: 1|Café Torrado|R$ 18,90")}));
  EXPECT_EQ(avisos, QStringList{QString::fromUtf8("Impossível Efetuar Pagamento sem Itens na Venda!")});
  EXPECT_EQ(linhaAposSubir, 1);
  EXPECT_EQ(linhaNoTopo, 0); // the first item stays the first
  EXPECT_EQ(linhaAposDescer, 1);
  EXPECT_EQ(ladrilhoAposDescer, 1) << "DESCER: the next tile of the row";
  EXPECT_EQ(ladrilhoNoFim, 3) << "the fourth and last tile";
  EXPECT_EQ(ladrilhoAposSubir, 2) << "SUBIR: the tile before it, at the first row's end";
  // Each tap one unit; the minus took the sugar whole.
  EXPECT_EQ(Texto("select string_agg(codproduto || 'x' || quantidade::float8 || case when statusatualizado "
                  "then ' cancelado' "
                  "else '' end, ', ' order by codprodutovenda) from produtovenda"),
            "1x1, 2x5 cancelado, 1x1");
  EXPECT_FALSE(sons->tocados.contains(QStringLiteral("removeuitem.wav"))) << sons->tocados.join(u' ').toStdString();
  bv::os::SetTocadorSom(antigo);
  QFile::remove(wav);
  EXPECT_EQ(Texto("select codformapagamento || ' ' || valorpago::float8 from pgtomovimentoecf"), "20 37.8");
  ConfereNFCe("37.80");
}

TEST_F(Quiosque, TheSaleWindowShowsTheStoredLogoOrElseTheTillsOwn)
{
  auto figura = [](Qt::GlobalColor cor) {
    QPixmap p(16, 16);
    p.fill(cor);
    return p;
  };
  const QIcon antes = QApplication::windowIcon();
  QApplication::setWindowIcon(QIcon(figura(Qt::red)));
  QByteArray png;
  QBuffer b(&png);
  b.open(QIODevice::WriteOnly);
  figura(Qt::blue).save(&b, "PNG");
  const struct {
    const char* caso;
    QByteArray guardado;
    QColor cor;
  } casos[] = {{"none stored", {}, Qt::red}, {"stored", png, Qt::blue}, {"stored unreadable", "nada", Qt::red}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    Executa("update configuracao set pdvlogoprincipal = :logo",
            {{"logo", k.guardado.isEmpty() ? bv::Value::Null() : bv::Value(k.guardado)}});
    RelerConfiguracao();
    TFaaVenda w;
    w.show();
    const QImage i = w.imgLogoCliente->pixmap().toImage();
    ASSERT_FALSE(i.isNull());
    EXPECT_EQ(i.pixelColor(i.width() / 2, i.height() / 2), k.cor);
    w.reject();
  }
  QApplication::setWindowIcon(antes);
}

// With the camera on, the sale window shows the camera's panel where the logo stands and records the sale
// under the till's and the sale's numbers; its dismissal stops the recording. Off, the logo and no recording.
TEST_F(Quiosque, WithTheCameraOnTheSaleWindowShowsItsPanelAndRecordsUntilDismissed)
{
  // A till other than the first: the recording goes under its own number.
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento, emcontigencia) values (2, '008', 1, 'Livre', '', true, false, true, true)");
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  ASSERT_EQ(bv::pdv::Estacao().Caixa().Codcaixa, 2);
  LigaCamera();
  TPDV::IniciaVenda(QString(), 0);
  const int venda = bv::pdv::Estacao().CodVenda();
  ASSERT_GT(venda, 0);
  // The live picture through the libvlc stand-in, as on a window system: each call it takes, by line.
  const QString log = QDir(bvtest::TempDir()).filePath("libvlc-venda.log");
  qputenv("BV_VLC_LOG", QFile::encodeName(log));
  ASSERT_TRUE(bv::os::DefinePastaBibliotecas(QString::fromUtf8(BV_PASTA_LIBVLC)));
  bv::kiosk::CapturaVideo().DefineJanelaNativa([] { return true; });
  const auto chamadas = [&log] { return bvtest::ChamadasVlc(log); };
  for (const bool ligada : {true, false}) {
    SCOPED_TRACE(ligada);
    Config(QStringLiteral("capturavideo_habilitado = %1").arg(ligada ? "true" : "false"));
    Executa("update venda set capturavideo_arquivo = null");
    TFaaVenda w;
    w.show();
    EXPECT_EQ(w.pnCamera->isHidden(), !ligada);
    EXPECT_EQ(w.imgLogoCliente->isHidden(), ligada);
    EXPECT_EQ(bv::kiosk::CapturaVideo().Gravando(), ligada);
    const QString arquivo = bv::kiosk::CapturaVideo().ArquivoAtual();
    EXPECT_EQ(QFileInfo(arquivo).fileName().startsWith(
                  QStringLiteral("caixa%1_venda%2_").arg(bv::pdv::Estacao().Caixa().Codcaixa).arg(venda)),
              ligada)
        << arquivo.toStdString();
    EXPECT_EQ(Texto("select coalesce(capturavideo_arquivo, '') from venda where codvenda = :v", {{"v", venda}}),
              ligada ? TController_Venda::NormalizaCaminho(arquivo) : QString());
    EXPECT_EQ(chamadas().contains(QStringLiteral("libvlc_media_player_play")), ligada);
    w.reject();
    EXPECT_FALSE(bv::kiosk::CapturaVideo().Gravando());
    // Dismissed, the window stops the live picture too.
    EXPECT_EQ(chamadas(), ligada ? (QStringList{"libvlc_media_player_stop", "libvlc_media_player_release"}) : QStringList{});
  }
  bv::kiosk::CapturaVideo().DefineJanelaNativa({});
  qunsetenv("BV_VLC_LOG");
  bv::os::DefinePastaBibliotecas({});
  TPDV::CancelaVenda();
}

// A sale without items shows only the picture asking for a scan; the first item brings the list with its
// total, "SUBIR", "DESCER" and "PAGAR", and the last one cancelled takes them away again. A scan typed
// after a tap on the list or on a button still reaches the window.
TEST_F(Quiosque, TheFirstLayoutShowsTheListOnlyWhileTheSaleHasItems)
{
  TPDV::IniciaVenda(QString(), 0);
  TFaaVenda w;
  w.show();
  const auto vistos = [&w] {
    QStringList r;
    for (QWidget* c : std::initializer_list<QWidget*>{w.imgLeiaCodigo, w.pnDadosVenda, w.lbTotal, w.btnSobeLista,
                                                     w.btnDesceLista, w.btnFinalizar, w.btnCancelar})
      if (c->isVisibleTo(&w)) r << c->objectName();
    return r;
  };
  EXPECT_EQ(vistos(), (QStringList{"imgLeiaCodigo", "btnCancelar"}));
  // A code no product has: the error sound, the till's message, nothing added; Enter alone does nothing.
  GravaSons({"erro.wav", "adicionouitem.wav"});
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  presenter->vistos.clear();
  QTest::keyClicks(&w, "7890000000099");
  QTest::keyClick(&w, Qt::Key_Return);
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(sons->tocados, QStringList{"erro.wav"});
  EXPECT_FALSE(presenter->Textos().isEmpty());
  EXPECT_EQ(Itens(), 0);
  EXPECT_EQ(vistos(), (QStringList{"imgLeiaCodigo", "btnCancelar"}));
  QTest::keyClicks(&w, "7890000000017");
  QTest::keyClick(&w, Qt::Key_Return);
  ASSERT_EQ(Itens(), 1) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(sons->tocados, (QStringList{"erro.wav", "adicionouitem.wav"}));
  bv::os::SetTocadorSom(antigo);
  for (const char* som : {"Sons/erro.wav", "Sons/adicionouitem.wav"})
    QFile::remove(QDir(bv::app::PastaPrograma()).filePath(QLatin1String(som)));
  EXPECT_EQ(vistos(),
            (QStringList{"pnDadosVenda", "lbTotal", "btnSobeLista", "btnDesceLista", "btnFinalizar", "btnCancelar"}));
  EXPECT_EQ(w.dgListaProduto->rowCount(), 1);
  // A tap on the list or a button leaves the scanner's keys to the window, wherever it is tapped.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  QTest::mouseClick(w.dgListaProduto->viewport(), Qt::LeftButton, {},
                    w.dgListaProduto->visualItemRect(w.dgListaProduto->item(0, 1)).center());
  QTest::mouseClick(qobject_cast<QPushButton*>(w.dgListaProduto->cellWidget(0, 7)), Qt::LeftButton);
  ASSERT_EQ(Itens(), 0) << "the minus took it";
  ASSERT_TRUE(QApplication::focusWidget());
  QTest::keyClicks(QApplication::focusWidget(), "7890000000017");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(Itens(), 1) << QApplication::focusWidget()->objectName().toStdString();
  QTest::mouseClick(w.dgListaProduto->viewport(), Qt::LeftButton, {},
                    w.dgListaProduto->visualItemRect(w.dgListaProduto->item(0, 1)).center());
  QTest::keyClicks(QApplication::focusWidget(), "7890000000024");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(Itens(), 2) << QApplication::focusWidget()->objectName().toStdString();
  EXPECT_EQ(w.dgListaProduto->rowCount(), 2);
  // "SUBIR" and "DESCER" move through the items; plus and minus leave the cursor on their item.
  QTableWidget* g = w.dgListaProduto;
  EXPECT_EQ(g->currentRow(), 1) << "on the item just scanned";
  w.btnSobeLista->click();
  EXPECT_EQ(g->currentRow(), 0);
  w.btnSobeLista->click();
  EXPECT_EQ(g->currentRow(), 0);
  w.btnDesceLista->click();
  w.btnDesceLista->click();
  EXPECT_EQ(g->currentRow(), 1);
  qobject_cast<QPushButton*>(g->cellWidget(0, 8))->click();
  const QString cafe = QStringLiteral("select quantidade::float8 from produtovenda where codproduto = 1 and statusatualizado is null");
  EXPECT_EQ(Texto(cafe), "2");
  EXPECT_EQ(g->currentRow(), 0);
  qobject_cast<QPushButton*>(g->cellWidget(0, 7))->click();
  EXPECT_EQ(Texto(cafe), "1");
  EXPECT_EQ(g->currentRow(), 0);
  TPDV::CancelaItem(Texto("select codprodutovenda from produtovenda where codproduto = 2").toInt());
  w.AtualizaItens();
  QPointer<QPushButton> menos = qobject_cast<QPushButton*>(w.dgListaProduto->cellWidget(0, 7));
  ASSERT_TRUE(menos);
  menos->click();
  EXPECT_EQ(Itens(), 0);
  EXPECT_EQ(vistos(), (QStringList{"imgLeiaCodigo", "btnCancelar"}));
  w.reject();
  TPDV::CancelaVenda();
}

// Plus plays the added sound when the quantity grew, and none when the stock refused it.
TEST_F(Quiosque, PlusSoundsOnlyWhenTheQuantityGrew)
{
  TPDV::IniciaVenda(QString(), 0);
  TFaaVenda w;
  w.show();
  ASSERT_TRUE(TFuncoesAutoAtendimento::LancaCodigo("7890000000031")); // 2 in stock
  w.AtualizaItens();
  const QString wav = GravaSons({"adicionouitem.wav"}).front();
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  const struct {
    const char* quantidade;
    QStringList tocados;
  } casos[] = {{"2", {"adicionouitem.wav"}}, {"2", {}}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.quantidade);
    sons->tocados.clear();
    auto* mais = qobject_cast<QPushButton*>(w.dgListaProduto->cellWidget(0, 8));
    ASSERT_TRUE(mais);
    mais->click();
    EXPECT_EQ(Texto("select quantidade::float8 from produtovenda"), k.quantidade);
    EXPECT_EQ(sons->tocados, k.tocados);
  }
  EXPECT_EQ(presenter->Textos().last(), "Quantidade em Estoque Insuficiente!");
  bv::os::SetTocadorSom(antigo);
  QFile::remove(wav);
  w.reject();
  TPDV::CancelaVenda();
}

// The scanner's digits and Enter on the first layout: a code registered sounds as added, one that is not
// sounds the error and adds nothing; Enter with no digits does nothing.
TEST_F(Quiosque, AScannedCodeSoundsAddedOrTheErrorAndEnterAloneDoesNothing)
{
  TPDV::IniciaVenda(QString(), 0);
  TFaaVenda w;
  w.show();
  const QStringList arquivos = GravaSons({"adicionouitem.wav", "erro.wav"});
  auto sons = std::make_shared<SonsTocados>();
  auto antigo = bv::os::SetTocadorSom(sons);
  const struct {
    const char* lido;
    QStringList tocados;
    const char* itens;
  } casos[] = {{"7890000000024", {"adicionouitem.wav"}, "1"}, {"7899999999999", {"erro.wav"}, "1"}, {"", {}, "1"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.lido);
    sons->tocados.clear();
    QTest::keyClicks(&w, QString::fromLatin1(k.lido));
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_EQ(sons->tocados, k.tocados);
    EXPECT_EQ(Texto("select count(*) from produtovenda where statusatualizado is null"), k.itens);
    EXPECT_TRUE(w.CodigoBarra.isEmpty());
  }
  bv::os::SetTocadorSom(antigo);
  for (const QString& a : arquivos) QFile::remove(a);
  w.reject();
  TPDV::CancelaVenda();
}

TEST_F(Quiosque, ACancelledItemIsDrawnRedWithoutItsValuesOrButtons)
{
  // The kiosk lists only live items; a list that holds a cancelled one draws it this way.
  TPDV::IniciaVenda(QString(), 0);
  ASSERT_TRUE(TFuncoesAutoAtendimento::LancaCodigo("7890000000017"));
  ASSERT_TRUE(TFuncoesAutoAtendimento::LancaCodigo("7890000000024"));
  TPDV::CancelaItem(Texto("select codprodutovenda from produtovenda where codproduto = 2").toInt());
  ASSERT_EQ(Itens(), 1);
  const int codvenda = bv::pdv::Estacao().CodVenda();
  const QColor vermelho(Qt::red), preto(Qt::black);
  TFaaVenda primeiro;
  TFaaVendaModelo2 segundo;
  for (TFaaVendaBase* w : {static_cast<TFaaVendaBase*>(&primeiro), static_cast<TFaaVendaBase*>(&segundo)}) {
    SCOPED_TRACE(w->objectName().toStdString());
    QTableWidget* g = w->dgListaProduto;
    w->AtualizaItens();
    EXPECT_EQ(g->rowCount(), 1); // the kiosk's own list
    EXPECT_EQ(w->lbTotal->text(), QStringLiteral("Total Produto R$ 18,90")); // the sale's total
    w->MostraItens(TFuncoesAutoAtendimento::ItensVenda(codvenda, false),
                   TFuncoesAutoAtendimento::TotalVenda(codvenda));
    ASSERT_EQ(g->rowCount(), 2);
    // Row 0: the coffee, live; row 1: the sugar, cancelled.
    EXPECT_EQ(g->item(0, 1)->foreground().color(), preto);
    EXPECT_EQ(g->item(0, 6)->text(), "R$ 18,90");
    EXPECT_TRUE(g->cellWidget(0, 7));
    EXPECT_EQ(g->item(1, 1)->text(), QString::fromUtf8("Açúcar Cristal"));
    EXPECT_EQ(g->item(1, 1)->foreground().color(), vermelho);
    EXPECT_EQ(g->item(1, 2)->text(), "1");
    EXPECT_EQ(g->item(1, 2)->foreground().color(), vermelho);
    for (int c : {3, 4, 5, 6}) EXPECT_TRUE(g->item(1, c)->text().isEmpty()) << c;
    EXPECT_FALSE(g->cellWidget(1, 7)); // no minus
    EXPECT_FALSE(g->cellWidget(1, 8)); // no plus
    // The second layout's rows: number, description, total and minus only.
    QList<int> ocultas;
    for (int c = 0; c < g->columnCount(); ++c)
      if (g->isColumnHidden(c)) ocultas << c;
    EXPECT_EQ(ocultas, w == &segundo ? (QList<int>{2, 3, 4, 5, 8}) : QList<int>{});
  }
  EXPECT_TRUE(primeiro.findChild<QPushButton*>("btnFinalizar")->isVisibleTo(&primeiro));
  TPDV::CancelaVenda();
}

} // namespace

} // namespace test_quiosque
