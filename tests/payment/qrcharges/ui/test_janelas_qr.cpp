// The QR charge windows offscreen. PIX on the fake PSP: the QR code on screen reads back (zbarimg) as the
// charge's copy-and-paste text and the window ends when the charge is paid; Esc asks, then cancels the
// charge at the provider. Mercado Pago on its fake: the till's QR picture shown while the order waits,
// Esc deletes the order, a payment ends the window paid.
#include "payment/qrcharges/cFuncoesImagens.h"
#include "payment/qrcharges/ui/uCobrancaMercadoPago.h"
#include "payment/qrcharges/ui/uCobrancaPixCD.h"
#include "pix/KitPixCD.h"

#include "support/bvTestDb.h"
#include "support/bvTestMain.h"
#include "support/bvTestMercadoPago.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestPsp.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <utility>

namespace test_janelas_qr {

BVTEST_USE_QAPPLICATION();

using namespace bvtest;

namespace {

const fakes::CertificadosTeste& Certificados()
{
  static const fakes::CertificadosTeste c(QDir(TempDir()).filePath("pix-ui-ca"));
  return c;
}

// The picture on screen, on a white margin, as zbarimg reads it: the bytes the code carries.
QByteArray LeQr(QWidget* w)
{
  const QImage tela = w->grab().toImage();
  QImage folha(tela.width() + 80, tela.height() + 80, QImage::Format_RGB32);
  folha.fill(Qt::white);
  QPainter(&folha).drawImage(40, 40, tela);
  const QString arquivo = QDir(TempDir()).filePath("qr-tela.png");
  folha.save(arquivo);
  QProcess zbar;
  zbar.start(QStringLiteral("zbarimg"),
             {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), arquivo});
  EXPECT_TRUE(zbar.waitForFinished(30000));
  QByteArray lido = zbar.readAllStandardOutput();
  while (lido.endsWith('\n')) lido.chop(1);
  return lido;
}

// The label's text, as the label draws it (wrapped when it wraps), inside the label's own rectangle, and the
// label inside the window: nothing of it cut off.
void ConfereCabe(const QLabel* l)
{
  SCOPED_TRACE(l->objectName().toStdString() + ": " + l->text().toStdString());
  ASSERT_TRUE(l->isVisible());
  const QRect area = l->contentsRect();
  const int flags = int(l->alignment()) | (l->wordWrap() ? int(Qt::TextWordWrap) : 0);
  const QRect texto = QFontMetrics(l->font()).boundingRect(area, flags, l->text());
  EXPECT_TRUE(area.contains(texto)) << "text " << texto.width() << "x" << texto.height() << " in "
                                    << area.width() << "x" << area.height();
  const QWidget* janela = l->window();
  const QRect naJanela(l->mapTo(janela, QPoint(0, 0)), l->size());
  EXPECT_TRUE(janela->rect().contains(naJanela));
  for (const QWidget* p = l->parentWidget(); p && p != janela; p = p->parentWidget())
    EXPECT_TRUE(QRect(p->mapTo(janela, QPoint(0, 0)), p->size()).contains(naJanela)) << p->objectName().toStdString();
}

class JanelaPix : public ::testing::Test {
protected:
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  fakes::FakePsp fake{Certificados()};
  TConfiguracaoPix config;
  TDMPixCD dm{{{QStringLiteral("Itaú"), [this] { return PspDoFake(fake, Certificados().Ca); }, true, false}}};
  TCobrancaPixCD fluxo{dm};

  void SetUp() override
  {
    bv::ui::SetPresenter(presenter);
    config.Ativo = true;
    config.Psp = QStringLiteral("Itaú");
    config.Expiracaocobranca = 300;
    config.Chavepix = fake.ChavePix;
    config.Clientid = fake.ClientId;
    config.Clientsecret = fake.ClientSecret;
    ASSERT_NE(dm.ConfiguraPSP(config), nullptr) << dm.UltimoErro().toStdString();
    dm.KitPixCD1.Recebedor.SetNome(fake.NomeRecebedor);
    dm.KitPixCD1.Recebedor.SetCidade(fake.CidadeRecebedor);
    fluxo.ReiniciarFluxo();
    fluxo.Config = &config;
    fluxo.ValorOperacao = 25;
  }
  void TearDown() override { bv::ui::SetPresenter(nullptr); }
  // The window with its timers shortened, shown.
  static void Rapida(TFCobrancaPixCD& j)
  {
    for (QTimer* t : {&j.tmIniciaFluxo, &j.tmConsultarPagto, &j.tmConsultarDevolucao, &j.tmEncerrar})
      t->setInterval(20);
    j.open();
  }
};

} // namespace

// Before the flow starts: the blue border of the PIX window, the status in the system's highlight colour, and
// the four timers at their intervals, each firing once; only the start is running.
TEST_F(JanelaPix, TheWindowsBorderStatusColourAndTimersWhileStarting)
{
  TFCobrancaPixCD janela(fluxo);
  janela.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  EXPECT_EQ(janela.grab().toImage().pixelColor(1, 1), QColor(102, 151, 216)) << "the border";
  EXPECT_EQ(janela.lbTefOperador->text(), QStringLiteral("AGUARDANDO..."));
  EXPECT_EQ(janela.lbTefOperador->palette().color(QPalette::WindowText), janela.palette().color(QPalette::Highlight));
  EXPECT_FALSE(janela.pbConsulta->isVisible());
  EXPECT_EQ(std::pair(janela.pbConsulta->minimumHeight(), janela.pbConsulta->maximumHeight()), std::pair(10, 10))
      << "10 pixels high";
  QStringList timers;
  for (const QTimer* t : {&janela.tmIniciaFluxo, &janela.tmConsultarPagto, &janela.tmConsultarDevolucao,
                          &janela.tmEncerrar})
    timers << QStringLiteral("%1%2%3").arg(t->interval()).arg(t->isSingleShot() ? "" : " repeats").arg(
                  t->isActive() ? " on" : "");
  EXPECT_EQ(timers, (QStringList{"2000 on", "5000", "5000", "2000"}));
  janela.reject();
}

// A status set in the middle of a step is on screen at once: the refused charge's status already reads while
// its message is shown.
TEST_F(JanelaPix, TheStatusIsOnScreenBeforeTheMessageThatFollowsIt)
{
  config.Chavepix = QStringLiteral("outra-chave@exemplo.com.br");
  ASSERT_NE(dm.ConfiguraPSP(config), nullptr) << dm.UltimoErro().toStdString();
  TFCobrancaPixCD janela(fluxo);
  QStringList naMensagem;
  presenter->aoMostrar = [&](const bv::ui::Prompt&) { naMensagem << janela.lbTefOperador->text(); };
  Rapida(janela);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !naMensagem.isEmpty(); }, 30000));
  presenter->aoMostrar = nullptr;
  EXPECT_EQ(naMensagem, QStringList{QStringLiteral("Erro ao criar cobrança")});
  janela.reject();
}

TEST_F(JanelaPix, QrCodeOnScreenIsTheChargeAndPaymentEndsTheWindow)
{
  QWidget dono; // the opener in a corner: the window is centred on the screen all the same
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TFCobrancaPixCD janela(fluxo, &dono);
  // What the customer sees while the first query of the charge runs.
  QStringList naPrimeiraConsulta;
  dm.PSP()->QuandoReceberRespostaHttp = [&](const QString& url, const QString& metodo, const kit::pix::TKitCabecalhosHttp&,
                                            int&, QByteArray&) {
    if (metodo == u"GET" && url.contains(u"/cob/") && naPrimeiraConsulta.isEmpty())
      naPrimeiraConsulta << QString::number(janela.imgQRCode->isVisible()) +
                                QString::number(!janela.imgQRCode->pixmap().isNull()) +
                                QString::number(janela.lbCancelar->isVisible());
  };
  Rapida(janela);
  QApplication::processEvents();
  EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(janela.size(), QSize(512, 391));
  EXPECT_LE((janela.frameGeometry().center() - janela.screen()->availableGeometry().center()).manhattanLength(), 2);
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.imgQRCode->isVisible(); }, 60000));
  EXPECT_TRUE(janela.lbCancelar->isVisible());
  EXPECT_EQ(naPrimeiraConsulta, QStringList{"111"}) << "the code and the hint shown, then the first query";
  const QString texto = fluxo.fFluxoDados.QRCode;
  ASSERT_FALSE(texto.isEmpty());
  // The charge's code as UTF-8 after the byte-order mark.
  EXPECT_EQ(LeQr(janela.imgQRCode).toHex(' '), (QByteArray("\xEF\xBB\xBF") + texto.toUtf8()).toHex(' '));
  // Drawn one pixel a module, black on white, inside a quiet zone of one module: a side of 17 + 4v modules plus
  // two, and each finder pattern's dark edge right inside the white border.
  const QImage& qr = janela.ImagemQr();
  ASSERT_EQ(qr.width(), qr.height());
  EXPECT_EQ((qr.width() - 2 - 17) % 4, 0) << qr.width();
  const auto linha = [&](int y, int x0, int n) {
    QString t;
    for (int x = x0; x < x0 + n; ++x) {
      const int cinza = qGray(qr.pixel(x, y));
      t += cinza == 0 ? u'#' : cinza == 255 ? u'.' : u'?';
    }
    return t;
  };
  const int fim = qr.width() - 1;
  EXPECT_EQ(linha(0, 0, 9), QStringLiteral("........."));
  EXPECT_EQ(linha(1, 0, 9), QStringLiteral(".#######."));
  EXPECT_EQ(linha(1, fim - 8, 9), QStringLiteral(".#######."));
  EXPECT_EQ(linha(fim - 1, 0, 9), QStringLiteral(".#######."));
  EXPECT_EQ(linha(fim, 0, 9), QStringLiteral("........."));
  EXPECT_EQ(janela.lbTefOperador->text(), QStringLiteral("AGUARDANDO PAGAMENTO"));
  // The cancel hint and the status line fit below the QR code.
  ConfereCabe(janela.lbCancelar);
  ConfereCabe(janela.lbTefOperador);

  // The timed queries show their progress on the bar, of 36.
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.pbConsulta->isVisible(); }, 60000));
  EXPECT_EQ(janela.pbConsulta->maximum(), 36);
  EXPECT_GE(janela.pbConsulta->value(), 1);
  EXPECT_LE(janela.pbConsulta->value(), 36);

  fake.Paga(fluxo.fFluxoDados.TxID);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }, 60000));
  EXPECT_EQ(janela.lbTefOperador->text(), QStringLiteral("PAGAMENTO FINALIZADO"));
  EXPECT_FALSE(janela.lbCancelar->isVisible());
  const auto r = fluxo.TomaResposta();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Sucesso);
  EXPECT_EQ(r->Qrcode, texto);
  EXPECT_FALSE(r->E2E.isEmpty());
}

TEST_F(JanelaPix, EscAsksThenCancelsTheChargeAtTheProvider)
{
  TFCobrancaPixCD janela(fluxo);
  // Esc before the QR code does nothing.
  QTest::keyClick(&janela, Qt::Key_Escape);
  EXPECT_TRUE(presenter->vistos.empty());
  Rapida(janela);
  janela.tmConsultarPagto.setInterval(3600 * 1000); // the next timed query is due while Esc is pressed
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.imgQRCode->isVisible(); }, 60000));
  ASSERT_TRUE(janela.tmConsultarPagto.isActive());
  // No timed query runs under the question.
  std::vector<bool> consultaNaPergunta;
  presenter->aoMostrar = [&](const bv::ui::Prompt&) {
    consultaNaPergunta.push_back(janela.tmConsultarPagto.isActive());
  };
  presenter->respostas[QStringLiteral("Deseja realmente Cancelar a Cobrança?")] = true;
  QTest::keyClick(&janela, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }, 60000));
  presenter->aoMostrar = nullptr;
  EXPECT_EQ(consultaNaPergunta, std::vector<bool>{false});
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja realmente Cancelar a Cobrança?")});
  EXPECT_EQ(janela.lbTefOperador->text(), QStringLiteral("Cobrança cancelada com sucesso"));
  int revisoes = 0;
  for (const auto& q : fake.https.requisicoes.Todos())
    if (q.Metodo == "PATCH") ++revisoes;
  EXPECT_EQ(revisoes, 1);
  const auto r = fluxo.TomaResposta();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Sucesso);
  EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
}

// A click on the hint cancels as Esc does: asked, "Não" leaves the charge waiting, and it is paid after.
TEST_F(JanelaPix, AClickOnTheHintAsksAndNaoKeepsTheChargeWaiting)
{
  TFCobrancaPixCD janela(fluxo);
  Rapida(janela);
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.lbCancelar->isVisible(); }, 60000));
  EXPECT_EQ(janela.lbCancelar->text(), QStringLiteral("Tecle \"ESC\" OU Click aqui para cancelar."));
  presenter->respostas[QStringLiteral("Deseja realmente Cancelar a Cobrança?")] = false;
  QTest::mouseClick(janela.lbCancelar, Qt::LeftButton);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja realmente Cancelar a Cobrança?")});
  EXPECT_TRUE(janela.isVisible());
  EXPECT_TRUE(janela.lbCancelar->isVisible());
  fake.Paga(fluxo.fFluxoDados.TxID);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }, 60000));
  EXPECT_EQ(janela.lbTefOperador->text(), QStringLiteral("PAGAMENTO FINALIZADO"));
  for (const auto& q : fake.https.requisicoes.Todos()) EXPECT_NE(q.Metodo, "PATCH");
  const auto r = fluxo.TomaResposta();
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Sucesso);
}

// A click anywhere on the window cancels as Esc does: on the QR code, the status line, the panel, the group
// box and the window itself, each asked in turn.
TEST_F(JanelaPix, AClickAnywhereOnTheWindowAsksToCancel)
{
  TFCobrancaPixCD janela(fluxo);
  Rapida(janela);
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela.imgQRCode->isVisible(); }, 60000));
  const QString pergunta = QStringLiteral("Deseja realmente Cancelar a Cobrança?");
  presenter->respostas[pergunta] = false;
  const std::pair<const char*, QWidget*> alvos[] = {{"imgQRCode", janela.imgQRCode},
                                                    {"lbTefOperador", janela.lbTefOperador},
                                                    {"Panel1", janela.Panel1},
                                                    {"GroupBox1", janela.GroupBox1},
                                                    {"the window", &janela}};
  for (const auto& [nome, alvo] : alvos) {
    SCOPED_TRACE(nome);
    presenter->vistos.clear();
    QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
    EXPECT_TRUE(janela.isVisible());
  }
  fake.Paga(fluxo.fFluxoDados.TxID);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }, 60000));
  for (const auto& q : fake.https.requisicoes.Todos()) EXPECT_NE(q.Metodo, "PATCH");
}

class JanelaMercadoPago : public AmbienteMp {
protected:
  TCobrancaMercadoPago fluxo;
  void SetUp() override
  {
    AmbienteMp::SetUp();
    Aponta(fluxo);
    fluxo.CodCaixa = 1;
    fluxo.CodPgto = 345;
    fluxo.ValorReceber = 12.5;
  }
  static void Rapida(TFCobrancaMercadoPago& j)
  {
    for (QTimer* t : {&j.tmIniciaFluxo, &j.tmConsultarPagto, &j.tmConsultaCancelamento, &j.tmEncerrar})
      t->setInterval(20);
    j.open();
  }
};

// Before the order is sent: no frame, 512 by 391 in the middle of the screen whoever opened it, the blue
// border, the status and the hint in their fonts, no picture and no hint yet.
TEST_F(JanelaMercadoPago, TheWindowsLookWhileStarting)
{
  QWidget dono;
  dono.setGeometry(0, 0, 200, 100);
  dono.show();
  TFCobrancaMercadoPago janela(fluxo, &dono);
  janela.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(janela.size(), QSize(512, 391));
  EXPECT_LE((janela.frameGeometry().center() - janela.screen()->availableGeometry().center()).manhattanLength(), 2);
  const QImage tela = janela.grab().toImage();
  EXPECT_EQ(tela.pixelColor(1, 1), QColor(102, 153, 216)) << "the border";
  EXPECT_EQ(tela.pixelColor(3, 3), QColor(Qt::white)) << "the panel inside the border";
  EXPECT_EQ(janela.imgQRCode->size(), QSize(280, 280));
  EXPECT_EQ(janela.lbOperador->alignment(), Qt::AlignCenter);
  EXPECT_EQ(janela.lbOperador->text(), QStringLiteral("AGUARDANDO..."));
  EXPECT_EQ(janela.lbOperador->palette().color(QPalette::WindowText), QColor(Qt::black));
  const QFont status = janela.lbOperador->font(), dica = janela.lbCancelar->font();
  EXPECT_EQ(status.family() + ' ' + QString::number(status.pixelSize()) + (status.bold() ? " bold" : ""),
            QStringLiteral("Arial 21 bold"));
  EXPECT_EQ(dica.family() + ' ' + QString::number(dica.pixelSize()) + (dica.bold() ? " bold" : ""),
            QStringLiteral("Arial 16"));
  EXPECT_FALSE(janela.imgQRCode->isVisible());
  EXPECT_FALSE(janela.lbCancelar->isVisible());
  EXPECT_TRUE(janela.lbOperador->wordWrap());
  // The four timers at their intervals, each firing once; only the start is running.
  QStringList timers;
  for (const QTimer* t : {&janela.tmIniciaFluxo, &janela.tmConsultarPagto, &janela.tmConsultaCancelamento,
                          &janela.tmEncerrar})
    timers << QStringLiteral("%1%2%3").arg(t->interval()).arg(t->isSingleShot() ? "" : " repeats").arg(
                  t->isActive() ? " on" : "");
  EXPECT_EQ(timers, (QStringList{"2000 on", "5000", "5000", "2000"}));
  janela.reject();
}

TEST_F(JanelaMercadoPago, QrPictureWhileWaitingThenPaidOrCancelled)
{
  // Paid; cancelled by Esc (after an Esc while starting); cancelled by a click on the status, the hint, the
  // picture, the window, its panel or the box. A cancelled charge ends with the picture hidden.
  enum Fim { Paga, Esc, Status, Dica, Figura, Janela, Painel, Caixa };
  for (const Fim fim : {Paga, Esc, Status, Dica, Figura, Janela, Painel, Caixa}) {
    SCOPED_TRACE(int(fim));
    const bool paga = fim == Paga;
    TCobrancaMercadoPago f = fluxo;
    f.CodPgto = 345 + int(fim); // each charge its own line
    TFCobrancaMercadoPago janela(f);
    Rapida(janela);
    if (fim == Esc) {
      // Esc before the order is sent does nothing: the start still comes.
      QTest::keyClick(&janela, Qt::Key_Escape);
      EXPECT_TRUE(janela.tmIniciaFluxo.isActive());
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return janela.imgQRCode->isVisible(); }, 60000));
    EXPECT_EQ(LeQr(janela.imgQRCode), QByteArray(kQr));
    // At the top of the panel, 110 pixels in from each side of its 3-pixel border.
    const QRect qr = janela.imgQRCode->geometry();
    EXPECT_EQ(qr.topLeft(), QPoint(113, 3));
    EXPECT_EQ(janela.Panel1->width() - qr.right() - 1, 113);
    EXPECT_TRUE(janela.lbCancelar->isVisible());
    EXPECT_EQ(janela.lbOperador->text(), QStringLiteral("AGUARDANDO PAGAMENTO"));
    EXPECT_EQ(janela.lbOperador->palette().color(QPalette::WindowText), QColor(227, 218, 26));
    ConfereCabe(janela.lbCancelar);
    ConfereCabe(janela.lbOperador);
    const QJsonObject ordem = fake.Ordem(QStringLiteral("0007"));
    EXPECT_EQ(ordem.value("external_reference").toString(), QString::number(f.CodPgto));
    EXPECT_EQ(ordem.value("total_amount").toDouble(), 12.5);
    const QJsonArray itens = ordem.value("items").toArray();
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].toObject().value("unit_price").toDouble(), 12.5);
    EXPECT_EQ(itens[0].toObject().value("quantity").toDouble(), 1.0);
    // The whole order, member by member.
    EXPECT_EQ(ordem, (QJsonObject{{"description", "VENDA PDV"},
                                  {"external_reference", QString::number(f.CodPgto)},
                                  {"title", "VENDA"},
                                  {"total_amount", 12.5},
                                  {"items", QJsonArray{QJsonObject{{"category", "Geral"},
                                                                   {"description", "Venda"},
                                                                   {"quantity", 1},
                                                                   {"sku_number", "1"},
                                                                   {"title", "Venda"},
                                                                   {"total_amount", 12.5},
                                                                   {"unit_measure", "UN"},
                                                                   {"unit_price", 12.5}}}}}));
    if (paga)
      fake.Paga(QStringLiteral("0007"));
    else if (fim == Esc)
      QTest::keyClick(&janela, Qt::Key_Escape);
    else if (fim == Janela)
      QTest::mouseClick(&janela, Qt::LeftButton, {}, QPoint(1, 1));
    else
      QTest::mouseClick(fim == Status  ? static_cast<QWidget*>(janela.lbOperador)
                        : fim == Dica  ? static_cast<QWidget*>(janela.lbCancelar)
                        : fim == Painel ? static_cast<QWidget*>(janela.Panel1)
                        : fim == Caixa ? static_cast<QWidget*>(janela.GroupBox1)
                                       : static_cast<QWidget*>(janela.imgQRCode),
                        Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !janela.isVisible(); }, 60000));
    EXPECT_EQ(janela.result(), paga ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(janela.lbOperador->text(), paga ? QStringLiteral("PAGAMENTO FINALIZADO") : QStringLiteral("ORDEM CANCELADA"));
    EXPECT_EQ(janela.lbOperador->palette().color(QPalette::WindowText), QColor(31, 227, 9));
    EXPECT_EQ(janela.imgQRCode->isHidden(), !paga) << "the picture goes with the accepted cancellation";
    EXPECT_TRUE(janela.lbCancelar->isHidden()) << "the hint goes with the offer to cancel";
    EXPECT_FALSE(fake.TemOrdem(QStringLiteral("0007")));
  }
  EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
}

// The till's QR picture on the label: a PNG in Base64 replaces the picture; an empty text or one that is
// not a PNG leaves the picture there.
TEST(ImagemQrNaJanela, OnlyAPngReplacesThePicture)
{
  QLabel rotulo;
  rotulo.resize(40, 40);
  QImage antes(20, 20, QImage::Format_RGB32);
  antes.fill(Qt::red);
  rotulo.setPixmap(QPixmap::fromImage(antes));
  const qint64 chave = rotulo.pixmap().cacheKey();
  for (const QString& texto : {QString(), QStringLiteral("bm8gcG5n"), QStringLiteral("@@@")}) {
    CarregarBase64Png(&rotulo, texto);
    EXPECT_EQ(rotulo.pixmap().cacheKey(), chave) << texto.toStdString();
  }
  QImage novo(20, 20, QImage::Format_RGB32);
  novo.fill(Qt::blue);
  CarregarBase64Png(&rotulo, bv::qrcharges::PngParaBase64(novo));
  EXPECT_NE(rotulo.pixmap().cacheKey(), chave);
  EXPECT_EQ(rotulo.pixmap().toImage().pixelColor(0, 0), QColor(Qt::blue));
}

} // namespace test_janelas_qr
