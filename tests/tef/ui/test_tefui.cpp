// The TEF windows offscreen: the wait window's cancel and QR code, the menu's digit shortcut, the field
// prompt's money typing and length check, the message window's countdown, and the handlers the wiring
// installs.
#include "platform/report/bvQrCode.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "tef/pdv/bvGanchosTef.h"
#include "tef/pdv/uDMTefApi.h"
#include "tef/ui/bvLigacaoTefUi.h"
#include "tef/ui/uCarregandoTEF.h"
#include "tef/ui/uExibeMensagemTef.h"
#include "tef/ui/uFrmStatusSmartpos.h"
#include "tef/ui/uObterCampoTEF.h"
#include "tef/ui/uOpcoesTEF.h"

#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

BVTEST_USE_QAPPLICATION();

namespace test_tefui {

using namespace bv::tef;

TEST(JanelasTef, EsperaCancelaSoQuandoPermitidoEMostraOQRCode)
{
  TFCarregandoTEF w;
  w.Mostrar();
  QTest::keyClick(&w, Qt::Key_Escape);
  QTest::mouseClick(&w, Qt::LeftButton);
  QTest::mouseClick(w.lbTefOperador, Qt::LeftButton);
  EXPECT_FALSE(w.Cancelado());
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(w.lbCancelar->isHidden());
  w.SetPodeCancelar(true);
  EXPECT_FALSE(w.lbCancelar->isHidden());
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.Cancelado());
  w.SetCancelado(false);
  QTest::mouseClick(w.lbTefOperador, Qt::LeftButton);
  EXPECT_TRUE(w.Cancelado());
  // Cancelling withdrawn again: the hint goes and Esc asks nothing.
  w.SetCancelado(false);
  w.SetPodeCancelar(false);
  EXPECT_TRUE(w.lbCancelar->isHidden());
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.Cancelado());
  w.SetPodeCancelar(true);
  // Shown again, the window starts without the cancel asked before.
  w.Ocultar();
  w.Mostrar();
  EXPECT_FALSE(w.Cancelado());
  QTest::mouseClick(&w, Qt::LeftButton);
  EXPECT_TRUE(w.Cancelado());
  w.SetQRCode(QStringLiteral("00020101021226"));
  EXPECT_FALSE(w.imgQRCode->isHidden());
  w.SetQRCode({});
  EXPECT_TRUE(w.imgQRCode->isHidden());
  w.SetLinhas(QStringLiteral("INSIRA O CARTAO"), {});
  EXPECT_FALSE(w.lbTefOperador->isHidden());
  EXPECT_TRUE(w.lbTefCliente->isHidden());
  w.SetLinhas(QStringLiteral("   "), QStringLiteral("DIGITE A SENHA"));
  EXPECT_TRUE(w.lbTefOperador->isHidden()) << "blanks only";
  EXPECT_FALSE(w.lbTefCliente->isHidden());
  EXPECT_EQ(w.lbTefCliente->text(), QStringLiteral("DIGITE A SENHA"));
}

TEST(JanelasTef, MenuComAtalhoNumerico)
{
  for (const bool atalho : {true, false}) {
    SCOPED_TRACE(atalho);
    TFOpcoesTEF w;
    w.SetOpcoes({QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito")});
    w.UsaTeclasDeAtalho = atalho;
    w.SetItemSelecionado(1);
    int resultado = -1;
    QTimer::singleShot(0, &w, [&] {
      EXPECT_EQ(w.ItemSelecionado(), 0); // opens on the first line
      QTest::keyClick(w.lbOpcoes, Qt::Key_2);
      if (w.isVisible()) {
        EXPECT_EQ(w.ItemSelecionado(), 1);
        w.done(QDialog::Rejected);
      }
    });
    resultado = w.exec();
    EXPECT_EQ(resultado, atalho ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(w.ItemSelecionado(), 1);
  }
}

TEST(JanelasTef, CampoMonetarioEComprimentoMinimo)
{
  TFObterCampoTEF w;
  w.Regras.TipoCampo = tcoCurrency;
  w.Regras.TamanhoMaximo = 4;
  QTimer::singleShot(0, &w, [&] {
    QTest::keyClicks(w.edtResposta, QStringLiteral("12345"));
    EXPECT_EQ(w.edtResposta->text(), QStringLiteral("R$ 12,34"));
    QTest::keyClick(w.edtResposta, Qt::Key_Return);
  });
  EXPECT_EQ(w.exec(), QDialog::Accepted);
  EXPECT_EQ(w.Resposta(), QStringLiteral("12.34"));

  auto presenter = std::make_shared<bvtest::PresenterTeste>();
  bv::ui::SetPresenter(presenter);
  TFObterCampoTEF m;
  m.Regras.SetMascara(QStringLiteral("@@/@@"));
  m.SetOcultar(true);
  QTimer::singleShot(0, &m, [&] {
    QTest::keyClicks(m.edtResposta, QStringLiteral("12"));
    QTest::keyClick(m.edtResposta, Qt::Key_Return);
    EXPECT_TRUE(m.isVisible());
    m.reject();
  });
  EXPECT_EQ(m.exec(), QDialog::Rejected);
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, QStringLiteral("O Tamanho Mínimo para este campo e: 4"));
  EXPECT_EQ(presenter->vistos[0].Tipo, bv::TAPressioneESC) << "a notice of one button";
  EXPECT_EQ(m.edtResposta->echoMode(), QLineEdit::Password);
  bv::ui::SetPresenter(nullptr);
}

TEST(JanelasTef, MensagemComContagemQueParaAoClicar)
{
  TFExibeMensagemTef semTempo;
  semTempo.SetMensagem(QStringLiteral("APROVADA"));
  QTimer::singleShot(0, &semTempo, [&] {
    EXPECT_FALSE(semTempo.tEspera->isActive());
    semTempo.btOk->click();
  });
  EXPECT_EQ(semTempo.exec(), QDialog::Accepted);

  TFExibeMensagemTef w;
  w.TempoEspera = 3000;
  QTimer::singleShot(0, &w, [&] {
    EXPECT_TRUE(w.tEspera->isActive());
    QTest::mouseClick(w.lMensagem, Qt::LeftButton);
    EXPECT_FALSE(w.tEspera->isActive());
    EXPECT_EQ(w.btOk->text(), QStringLiteral("OK"));
    w.btOk->click();
  });
  EXPECT_EQ(w.exec(), QDialog::Accepted);
}

// With the shortcuts on, a digit that begins no line selects nothing; a click on the current line then picks
// it. Without a digit typed, or after a letter, the click only selects.
TEST(JanelasTef, MenuCliqueAposDigitoEscolheALinha)
{
  for (const auto& [tecla, digito] : {std::pair{Qt::Key_9, true}, std::pair{Qt::Key_unknown, false},
                                      std::pair{Qt::Key_X, false}}) {
    SCOPED_TRACE(int(tecla));
    TFOpcoesTEF w;
    w.SetOpcoes({QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito")});
    w.UsaTeclasDeAtalho = true;
    bool aberta = false;
    QTimer::singleShot(0, &w, [&, tecla = tecla] {
      if (tecla != Qt::Key_unknown) QTest::keyClick(w.lbOpcoes, tecla);
      const QRect linha = w.lbOpcoes->visualItemRect(w.lbOpcoes->item(0));
      QTest::mouseClick(w.lbOpcoes->viewport(), Qt::LeftButton, {}, linha.center());
      aberta = w.isVisible();
      if (aberta) w.reject();
    });
    EXPECT_EQ(w.exec(), digito ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(aberta, !digito);
    EXPECT_EQ(w.ItemSelecionado(), 0);
  }
}

// The menu's and the field's buttons and keys: Enter confirms, Esc and "C&ancelar" cancel, "&Voltar" goes
// back.
TEST(JanelasTef, ConfirmarCancelarEVoltarNoMenuENoCampo)
{
  struct Caso {
    const char* nome;
    std::function<void(TFOpcoesTEF&)> menu;
    std::function<void(TFObterCampoTEF&)> campo;
    int resultado;
  } casos[] = {
      {"Enter", [](TFOpcoesTEF& w) { QTest::keyClick(w.lbOpcoes, Qt::Key_Return); },
       [](TFObterCampoTEF& w) { QTest::keyClick(w.edtResposta, Qt::Key_Return); }, QDialog::Accepted},
      {"Esc", [](TFOpcoesTEF& w) { QTest::keyClick(w.lbOpcoes, Qt::Key_Escape); },
       [](TFObterCampoTEF& w) { QTest::keyClick(w.edtResposta, Qt::Key_Escape); }, QDialog::Rejected},
      {"Cancelar", [](TFOpcoesTEF& w) { w.btnCancelar->click(); }, [](TFObterCampoTEF& w) { w.btnCancelar->click(); },
       QDialog::Rejected},
      {"Voltar", [](TFOpcoesTEF& w) { w.btnVoltar->click(); }, [](TFObterCampoTEF& w) { w.btnVoltar->click(); },
       TFOpcoesTEF::mrRetry},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TFOpcoesTEF m;
    m.SetOpcoes({QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito")});
    QTimer::singleShot(0, &m, [&] {
      QTest::keyClick(m.lbOpcoes, Qt::Key_Down);
      c.menu(m);
    });
    EXPECT_EQ(m.exec(), c.resultado);
    EXPECT_EQ(m.ItemSelecionado(), 1);
    TFObterCampoTEF f;
    QTimer::singleShot(0, &f, [&] {
      QTest::keyClicks(f.edtResposta, QStringLiteral("abc"));
      c.campo(f);
    });
    EXPECT_EQ(f.exec(), c.resultado);
    EXPECT_EQ(f.Resposta(), QStringLiteral("abc"));
  }
  EXPECT_EQ(TFObterCampoTEF::mrRetry, TFOpcoesTEF::mrRetry);
}

// A confirmation refused for its length brings the operator back to the answer, even from the button.
TEST(JanelasTef, CampoRecusadoVoltaOFocoAResposta)
{
  auto presenter = std::make_shared<bvtest::PresenterTeste>();
  bv::ui::SetPresenter(presenter);
  TFObterCampoTEF w;
  w.Regras.TamanhoMinimo = 3;
  QTimer::singleShot(0, &w, [&] {
    QTest::keyClicks(w.edtResposta, QStringLiteral("12"));
    w.btnConfirmar->setFocus();
    QTest::keyClick(w.btnConfirmar, Qt::Key_Space);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.focusWidget(), w.edtResposta);
    w.reject();
  });
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, QStringLiteral("O Tamanho Mínimo para este campo e: 3"));
  bv::ui::SetPresenter(nullptr);
}

// Money and decimals typed from the right through the window, a number past 32 bits shown and read as zero;
// Esc ends the window whatever was typed; a hidden answer shows stars and reads as typed; a letter field
// takes only the letters A to Z.
TEST(JanelasTef, ValoresDigitadosPelaDireitaEscCancelaERespostaOculta)
{
  struct Caso {
    TTipoCampo tipo;
    bool ocultar;
    const char* teclas;
    const char* mostra;
    const char* le;
  } casos[] = {
      {tcoCurrency, false, "123456", "R$ 1.234,56", "1234.56"},
      {tcoDecimal, false, "123456", "1234,56", "1234.56"},
      {tcoCurrency, false, "12345678901", "R$ 0,00", "0.00"},
      {tcoDecimal, false, "12345678901", "0,00", "0.00"},
      {tcoString, true, "4321", "****", "4321"},
      {tcoCurrency, false, "1234\b", "R$ 1,23", "1.23"},
      // The largest 32-bit number still reads; one more is zero.
      {tcoCurrency, false, "2147483647", "R$ 21.474.836,47", "21474836.47"},
      {tcoDecimal, false, "2147483648", "0,00", "0.00"},
      // Accented letters and punctuation enter no letter field.
      {tcoAlfa, false, "aé,b", "AB", "AB"},
      {tcoAlfaNum, false, "1ç-a", "1A", "1A"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.teclas);
    TFObterCampoTEF w;
    w.Regras.TipoCampo = c.tipo;
    w.SetOcultar(c.ocultar);
    EXPECT_EQ(w.Ocultar(), c.ocultar);
    QString mostrado;
    QTimer::singleShot(0, &w, [&] {
      for (const QChar ch : QString::fromUtf8(c.teclas)) {
        if (ch.unicode() < 128)
          QTest::keyClick(w.edtResposta, char(ch.unicode()));
        else // a letter with no key of its own in the test's key map
          QTest::sendKeyEvent(QTest::Click, w.edtResposta, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      }
      mostrado = w.edtResposta->displayText();
      QTest::keyClick(w.edtResposta, Qt::Key_Escape);
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
    EXPECT_EQ(mostrado, QString::fromUtf8(c.mostra));
    EXPECT_EQ(w.Resposta(), QString::fromLatin1(c.le));
  }
}

// With a display time the button counts the seconds down and the window ends by itself; Enter ends a
// countdown at once.
TEST(JanelasTef, MensagemComTempoTerminaSozinhaOuPeloEnter)
{
  TFExibeMensagemTef conta;
  conta.SetMensagem(QStringLiteral("APROVADA"));
  conta.TempoEspera = 2000;
  QStringList textos;
  QObject::connect(conta.tEspera, &QTimer::timeout, &conta, [&] { textos << conta.btOk->text(); });
  EXPECT_EQ(conta.exec(), QDialog::Accepted);
  EXPECT_FALSE(conta.tEspera->isActive());
  ASSERT_FALSE(textos.isEmpty());
  static const QRegularExpression contagem(QStringLiteral("^OK( \\([12]\\))?$"));
  for (const QString& t : textos)
    EXPECT_TRUE(contagem.match(t).hasMatch()) << qPrintable(t);

  // Each tick while time is left writes the whole seconds left on the button.
  TFExibeMensagemTef longa;
  longa.TempoEspera = 2000000000;
  longa.tEspera->setInterval(0);
  QString primeiro;
  QObject::connect(longa.tEspera, &QTimer::timeout, &longa, [&] {
    if (!primeiro.isEmpty()) return;
    primeiro = longa.btOk->text();
    QTest::keyClick(longa.btOk, Qt::Key_Return);
  });
  EXPECT_EQ(longa.exec(), QDialog::Accepted);
  const QRegularExpressionMatch segundos = QRegularExpression(QStringLiteral("^OK \\((\\d+)\\)$")).match(primeiro);
  ASSERT_TRUE(segundos.hasMatch()) << qPrintable(primeiro);
  EXPECT_GE(segundos.captured(1).toLongLong(), 1);
  EXPECT_LE(segundos.captured(1).toLongLong(), 2000000);

  // With exactly one whole second left the button still counts; with none left the window ends.
  TFExibeMensagemTef ultimo;
  ultimo.TempoEspera = 1000;
  ultimo.tEspera->setInterval(0);
  const QDateTime inicio = QDateTime::currentDateTime();
  QDateTime agora = inicio;
  ultimo.Agora = [&] { return agora; };
  QStringList vistos;
  QObject::connect(ultimo.tEspera, &QTimer::timeout, &ultimo, [&] {
    vistos << ultimo.btOk->text();
    agora = inicio.addMSecs(1000);
    if (vistos.size() > 2) ultimo.reject(); // it should have ended by now
  });
  EXPECT_EQ(ultimo.exec(), QDialog::Accepted);
  EXPECT_EQ(vistos, QStringList({QStringLiteral("OK (1)"), QStringLiteral("OK (1)")}));

  // A key other than Enter on the button, or a click on the window, stops the countdown once it shows on the
  // button, and the button reads "OK" again; OK still ends it.
  for (const bool tecla : {true, false}) {
    SCOPED_TRACE(tecla ? "key" : "click");
    TFExibeMensagemTef parada;
    parada.TempoEspera = 60000;
    parada.tEspera->setInterval(0);
    bool parou = false, aberta = false;
    QString contando;
    QObject::connect(parada.tEspera, &QTimer::timeout, &parada, [&] {
      if (!contando.isEmpty()) return;
      contando = parada.btOk->text();
      if (tecla)
        QTest::keyClick(parada.btOk, Qt::Key_A);
      else
        QTest::mouseClick(&parada, Qt::LeftButton);
      parou = !parada.tEspera->isActive() && parada.btOk->text() == QStringLiteral("OK");
      aberta = parada.isVisible();
      QTest::keyClick(parada.btOk, Qt::Key_Return);
    });
    EXPECT_EQ(parada.exec(), QDialog::Accepted);
    EXPECT_TRUE(contando.startsWith(QStringLiteral("OK ("))) << qPrintable(contando);
    EXPECT_TRUE(parou);
    EXPECT_TRUE(aberta);
  }

  TFExibeMensagemTef enter;
  enter.TempoEspera = 60000;
  bool contando = false;
  QTimer::singleShot(0, &enter, [&] {
    contando = enter.tEspera->isActive();
    QTest::keyClick(enter.btOk, Qt::Key_Return);
  });
  EXPECT_EQ(enter.exec(), QDialog::Accepted);
  EXPECT_TRUE(contando);
}

// A title or message of three lines makes its window two text lines taller.
TEST(JanelasTef, TextoDeVariasLinhasAumentaAJanela)
{
  const QString texto = QStringLiteral("SENHA\rDO\rCARTAO");
  TFObterCampoTEF campo;
  const int alturaCampo = campo.height();
  campo.SetTitulo(texto);
  EXPECT_EQ(campo.height(), alturaCampo + 2 * QFontMetrics(campo.lTitulo->font()).height());
  TFExibeMensagemTef mensagem;
  const int alturaMensagem = mensagem.height();
  mensagem.SetMensagem(texto);
  EXPECT_EQ(mensagem.height(), alturaMensagem + 2 * QFontMetrics(mensagem.lMensagem->font()).height());
}

// Each window opens at the centre of the screen, not of the window the operator was in, with its own
// size, which the operator cannot change, its border and its caption.
TEST(JanelasTef, CadaJanelaNoCentroDaTelaComSeuTamanhoEBorda)
{
  QWidget caixa;
  caixa.setGeometry(20, 20, 300, 200);
  caixa.show();
  caixa.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
  TFCarregandoTEF espera;
  TFOpcoesTEF menu;
  TFObterCampoTEF campo;
  TFExibeMensagemTef mensagem;
  const struct {
    QWidget* janela;
    QSize tamanho;
    Qt::WindowType tipo;
    bool semBorda;
    const char* titulo;
    std::vector<const char*> paineis; // white, on the window's blue
  } casos[] = {
      {&espera, {512, 515}, Qt::Dialog, true, "Carregando", {"Panel1"}},
      {&menu, {508, 477}, Qt::Tool, false, "TEF Brivant", {"pnTitulo", "pnBotoes"}},
      {&campo, {508, 163}, Qt::Tool, false, "TEF Brivant", {"pnTitulo", "pnBotoes"}},
      {&mensagem, {520, 134}, Qt::Dialog, true, "Mensagem do TEF", {"pnMensagem"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    c.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.janela));
    const QPoint centro = c.janela->screen()->availableGeometry().center();
    EXPECT_LE((c.janela->frameGeometry().center() - centro).manhattanLength(), 2)
        << c.janela->frameGeometry().center().x() << "," << c.janela->frameGeometry().center().y();
    EXPECT_EQ(c.janela->size(), c.tamanho);
    EXPECT_EQ(c.janela->minimumSize(), c.tamanho);
    EXPECT_EQ(c.janela->maximumSize(), c.tamanho);
    EXPECT_EQ(c.janela->windowType(), c.tipo);
    EXPECT_EQ(c.janela->windowFlags().testFlag(Qt::FramelessWindowHint), c.semBorda);
    EXPECT_EQ(c.janela->windowTitle(), QString::fromUtf8(c.titulo));
    const QImage imagem = c.janela->grab().toImage();
    EXPECT_EQ(imagem.pixelColor(1, 1), QColor(102, 151, 216));
    for (const char* nome : c.paineis) {
      SCOPED_TRACE(nome);
      const QWidget* painel = c.janela->findChild<QWidget*>(QLatin1String(nome));
      ASSERT_TRUE(painel);
      const QPoint dentro = painel->mapTo(c.janela, QPoint(2, 2));
      EXPECT_EQ(imagem.pixelColor(dentro), QColor(Qt::white));
    }
    c.janela->hide();
  }
}

// The wait window's lines sit in their group box, whose click also cancels; the QR code is the text with
// its UTF-8 byte-order mark, one pixel per module in a quiet zone of two, stretched into 280 x 280.
TEST(JanelasTef, EsperaComOsTextosNoGrupoEOQRCodeComMarcaDeOrdem)
{
  TFCarregandoTEF w;
  w.Mostrar();
  auto* grupo = w.findChild<QGroupBox*>(QStringLiteral("GroupBox1"));
  ASSERT_TRUE(grupo);
  EXPECT_EQ(grupo->parentWidget()->objectName(), QStringLiteral("Panel1"));
  for (QLabel* l : {w.lbTefCliente, w.lbTefOperador, w.lbCancelar})
    EXPECT_EQ(l->parentWidget(), grupo) << qPrintable(l->objectName());
  EXPECT_EQ(w.imgQRCode->parentWidget()->objectName(), QStringLiteral("Panel1"));
  QTest::mouseClick(grupo, Qt::LeftButton);
  EXPECT_FALSE(w.Cancelado());
  w.SetPodeCancelar(true);
  QTest::mouseClick(grupo, Qt::LeftButton);
  EXPECT_TRUE(w.Cancelado());

  const QString texto = QStringLiteral("00020101021226830014br.gov.bcb.pix2561qrpix.exemplo/v2/cobv/Olá");
  w.SetQRCode(texto);
  const QImage esperado = bv::report::ImagemQr(QChar(0xFEFF) + texto, 1, 2)
                              .scaled(280, 280, Qt::KeepAspectRatio, Qt::FastTransformation)
                              .convertToFormat(QImage::Format_RGB32);
  const QImage visto = w.imgQRCode->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(visto.size(), QSize(280, 280));
  EXPECT_TRUE(visto == esperado);
}

// Each place of the wait window takes the click that cancels, and none does while cancelling is not allowed
// (the hint, hidden then, is clicked only once it shows).
TEST(JanelasTef, EsperaCancelaPeloCliqueEmCadaLugar)
{
  TFCarregandoTEF w;
  w.Mostrar();
  w.SetQRCode(QStringLiteral("00020101021226"));
  w.SetLinhas(QStringLiteral("INSIRA O CARTAO"), QStringLiteral("DIGITE A SENHA"));
  const char* lugares[] = {"", "Panel1", "imgQRCode", "GroupBox1", "lbTefCliente", "lbTefOperador", "lbCancelar"};
  for (const char* nome : lugares) {
    SCOPED_TRACE(*nome ? nome : "the window");
    QWidget* alvo = *nome ? w.findChild<QWidget*>(QLatin1String(nome)) : &w;
    ASSERT_TRUE(alvo);
    for (const bool pode : {false, true}) {
      w.SetPodeCancelar(pode);
      w.SetCancelado(false);
      if (!alvo->isVisible()) continue;
      // A corner of the place itself, not of a control over it.
      QTest::mouseClick(alvo, Qt::LeftButton, {}, QPoint(1, 1));
      EXPECT_EQ(w.Cancelado(), pode) << pode;
    }
    EXPECT_TRUE(alvo->isVisible());
  }
}

// The controls of the menu, the field prompt and the message window in their sizes; the menu's lines 23
// pixels high.
TEST(JanelasTef, ControlesNosSeusTamanhos)
{
  TFOpcoesTEF menu;
  menu.SetOpcoes({QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito")});
  TFObterCampoTEF campo;
  TFExibeMensagemTef mensagem;
  const struct {
    QWidget* janela;
    const char* controle;
    QSize tamanho; // a width of 0: only the height is fixed
  } casos[] = {
      {&menu, "pTitulo", {0, 49}},           {&menu, "lbOpcoes", {483, 348}},
      {&menu, "btnConfirmar", {57, 49}},     {&menu, "btnCancelar", {57, 49}},
      {&menu, "btnVoltar", {57, 49}},        {&campo, "lTitulo", {489, 49}},
      {&campo, "edtResposta", {481, 33}},    {&campo, "btnConfirmar", {57, 49}},
      {&campo, "btnCancelar", {57, 49}},     {&campo, "btnVoltar", {57, 49}},
      {&mensagem, "lMensagem", {0, 78}},     {&mensagem, "btOk", {98, 33}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.controle);
    c.janela->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(c.janela));
    const QWidget* w = c.janela->findChild<QWidget*>(QLatin1String(c.controle));
    ASSERT_TRUE(w);
    EXPECT_EQ(w->height(), c.tamanho.height());
    if (c.tamanho.width() > 0) EXPECT_EQ(w->width(), c.tamanho.width());
    // Wholly inside its window.
    EXPECT_TRUE(c.janela->rect().contains(QRect(w->mapTo(c.janela, QPoint(0, 0)), w->size())));
  }
  for (int i = 0; i < menu.lbOpcoes->count(); ++i)
    EXPECT_EQ(menu.lbOpcoes->visualItemRect(menu.lbOpcoes->item(i)).height(), 23) << i;
  // The message's button at the bottom of the white panel.
  const QWidget* painel = mensagem.findChild<QWidget*>(QStringLiteral("pnMensagem"));
  ASSERT_TRUE(painel);
  EXPECT_LE(painel->height() - (mensagem.btOk->y() + mensagem.btOk->height()), 4);
}

// Esc never ends the message window: without a countdown it stays until OK; on the button it stops a
// countdown as any other key does.
TEST(JanelasTef, MensagemNaoTerminaComEsc)
{
  for (const int tempo : {0, 60000}) {
    SCOPED_TRACE(tempo);
    TFExibeMensagemTef w;
    w.TempoEspera = tempo;
    bool aberta = false, parada = false;
    QTimer::singleShot(0, &w, [&] {
      QTest::keyClick(w.btOk, Qt::Key_Escape);
      QTest::keyClick(&w, Qt::Key_Escape);
      aberta = w.isVisible();
      parada = !w.tEspera->isActive();
      if (aberta) w.btOk->click();
      else w.done(QDialog::Accepted + 10);
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_TRUE(aberta);
    EXPECT_TRUE(parada);
  }
}

// A digit that begins no line, then an arrow moving the selection: with the shortcuts on the digit still
// counts, and the moved-to line is picked.
TEST(JanelasTef, MenuDigitoSeguidoDeSetaEscolheALinha)
{
  for (const bool atalho : {true, false}) {
    SCOPED_TRACE(atalho);
    TFOpcoesTEF w;
    w.SetOpcoes({QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito")});
    w.UsaTeclasDeAtalho = atalho;
    QTimer::singleShot(0, &w, [&] {
      QTest::keyClick(w.lbOpcoes, Qt::Key_9);
      QTest::keyClick(w.lbOpcoes, Qt::Key_Down);
      if (w.isVisible()) w.reject();
    });
    EXPECT_EQ(w.exec(), atalho ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(w.ItemSelecionado(), 1);
  }
}

// The digit of the line already selected picks it at once when the shortcuts are on; without them the
// window stays open on that line.
TEST(JanelasTef, MenuDigitoDaLinhaJaEscolhida)
{
  for (const bool atalho : {true, false}) {
    SCOPED_TRACE(atalho);
    TFOpcoesTEF w;
    w.SetOpcoes({QStringLiteral("1 - Debito"), QStringLiteral("2 - Credito")});
    w.UsaTeclasDeAtalho = atalho;
    bool aberta = false;
    QTimer::singleShot(0, &w, [&] {
      QTest::keyClick(w.lbOpcoes, Qt::Key_1);
      aberta = w.isVisible();
      if (aberta) w.reject();
    });
    EXPECT_EQ(w.exec(), atalho ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(aberta, !atalho);
    EXPECT_EQ(w.ItemSelecionado(), 0);
  }
}

// The texts and fonts of the windows' controls as they are made.
TEST(JanelasTef, TextosEFontesDosControles)
{
  TFCarregandoTEF espera;
  TFOpcoesTEF menu;
  TFObterCampoTEF campo;
  TFExibeMensagemTef mensagem;
  const struct {
    QWidget* janela;
    const char* controle;
    const char* texto; // nullptr: the control has no text of its own here
    const char* familia;
    int pixels;
    bool negrito;
  } casos[] = {
      {&espera, "lbTefCliente", "Processando...", "Arial", 21, true},
      {&espera, "lbTefOperador", "Processando...", "Arial", 21, true},
      {&espera, "lbCancelar", "Tecle \"ESC\" OU Click aqui para cancelar.", "Arial", 16, false},
      {&menu, "pTitulo", nullptr, "Tahoma", 19, false},
      {&menu, "lbOpcoes", nullptr, "Tahoma", 19, true},
      {&campo, "lTitulo", "lTitulo", "Tahoma", 19, false},
      {&campo, "edtResposta", "", "Tahoma", 21, false},
      {&mensagem, "lMensagem", nullptr, "MS Reference Sans Serif", 19, true},
      {&mensagem, "btOk", "OK", nullptr, 0, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.controle);
    const QWidget* w = c.janela->findChild<QWidget*>(QLatin1String(c.controle));
    ASSERT_TRUE(w);
    if (c.texto) {
      QString texto;
      if (auto* l = qobject_cast<const QLabel*>(w)) texto = l->text();
      else if (auto* e = qobject_cast<const QLineEdit*>(w)) texto = e->text();
      else if (auto* b = qobject_cast<const QAbstractButton*>(w)) texto = b->text();
      EXPECT_EQ(texto, QString::fromUtf8(c.texto));
    }
    if (c.familia) {
      EXPECT_EQ(w->font().family(), QLatin1String(c.familia));
      EXPECT_EQ(w->font().pixelSize(), c.pixels);
      EXPECT_EQ(w->font().bold(), c.negrito);
    }
  }
  EXPECT_TRUE(espera.lbTefCliente->isHidden());
  EXPECT_EQ(espera.lbTefCliente->minimumHeight(), 50);
  EXPECT_EQ(espera.lbTefCliente->maximumHeight(), 50);
  for (QWidget* janela : {static_cast<QWidget*>(&menu), static_cast<QWidget*>(&campo)}) {
    QStringList botoes;
    for (const char* nome : {"btnConfirmar", "btnCancelar", "btnVoltar"})
      botoes << janela->findChild<QAbstractButton*>(QLatin1String(nome))->text();
    EXPECT_EQ(botoes, (QStringList{QStringLiteral("&Confirmar"), QStringLiteral("C&ancelar"), QStringLiteral("&Voltar")}))
        << qPrintable(janela->objectName());
  }
}

// The operator's Esc, queued to the real wait window while the TEF client waits, is seen by the waits
// themselves (the client's loop runs no events of its own) and cancels the operation once.
TEST(JanelasTef, EscNaEsperaChegaPelasEsperasDoCliente)
{
  bv::LigaTefUi();
  TDMTefApi dm;
  auto* w = dynamic_cast<TFCarregandoTEF*>(&dm.StatusTEF());
  ASSERT_NE(w, nullptr);
  dm.ExibirCarregando();
  bool cancelar = false;
  dm.KitTEFQuandoEsperarOperacao(opapiPinPad, cancelar); // from now on the operator can cancel
  EXPECT_FALSE(cancelar);
  QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
  dm.KitTEFQuandoEsperarOperacao(opapiPinPad, cancelar);
  EXPECT_FALSE(cancelar);
  dm.KitTEFQuandoEsperarOperacao(opapiPinPad, cancelar);
  EXPECT_TRUE(cancelar) << "the Esc queued during the wait";
  cancelar = false;
  dm.KitTEFQuandoEsperarOperacao(opapiPinPad, cancelar);
  EXPECT_FALSE(cancelar) << "passed on once";
  dm.OcultaCarregando();
}

TEST(JanelasTef, LigacaoInstalaAsJanelas)
{
  bv::LigaTefUi();
  for (const char* nome : {"TFOpcoesTEF", "TFObterCampoTEF", "TFExibeMensagemTef"})
    EXPECT_FALSE(bv::ui::JanelasSemTratador().contains(QString::fromLatin1(nome))) << nome;
  ASSERT_TRUE(ganchos::CriaTelaEsperaTEF);
  EXPECT_NE(ganchos::CriaTelaEsperaTEF(), nullptr);
}

// A field request reaches the window as the data module makes it: its title, its initial value in the box,
// the box read-only when asked, without the back button; what the box holds is the answer.
TEST(JanelasTef, PedidoDeCampoChegaAJanela)
{
  bv::LigaTefUi();
  const auto campo = bv::ui::TratadorDe(QStringLiteral("TFObterCampoTEF"));
  ASSERT_TRUE(campo);
  TPedidoObterCampoTEF p;
  p.Titulo = QStringLiteral("Ultimos digitos do cartao");
  p.Resposta = QStringLiteral("0000");
  p.SomenteLeitura = true;
  p.ExibeVoltar = false;
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto* w = dynamic_cast<TFObterCampoTEF*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    visto = true;
    EXPECT_EQ(w->lTitulo->text(), p.Titulo);
    EXPECT_TRUE(w->edtResposta->isReadOnly());
    EXPECT_EQ(w->edtResposta->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(w->btnVoltar->isHidden());
    QTest::keyClicks(w->edtResposta, QStringLiteral("12"));
    EXPECT_EQ(w->edtResposta->text(), QStringLiteral("0000")) << "nothing typed into a read-only box";
    QTest::keyClick(w->edtResposta, Qt::Key_Return);
  });
  EXPECT_TRUE(campo(p));
  EXPECT_TRUE(visto);
  EXPECT_EQ(p.Resultado, TResultadoTef::Ok);
  EXPECT_EQ(p.Resposta, QStringLiteral("0000"));
}

TEST(JanelasTef, StatusSmartposTextos)
{
  EXPECT_EQ(TFrmStatusSmartpos::TextoValor(1234.5), QStringLiteral("Valor: R$ 1.234,50"));
  EXPECT_EQ(TFrmStatusSmartpos::TextoValor(0), QStringLiteral("Valor: R$ 0,00"));
  struct Caso {
    qint64 segundos;
    const char* texto;
  };
  for (const Caso& c : {Caso{0, "00:00"}, Caso{75, "01:15"}, Caso{180, "03:00"}})
    EXPECT_EQ(TFrmStatusSmartpos::TextoTempo(c.segundos), QString::fromLatin1(c.texto));
}

// The counter reads the seconds since the window showed, however long before that it was made.
TEST(JanelasTef, StatusSmartposContaDesdeQueAparece)
{
  TFrmStatusSmartpos w;
  QDateTime agora = QDateTime::currentDateTime().addSecs(600);
  w.Agora = [&] { return agora; };
  QStringList lidos;
  QMetaObject::invokeMethod(
      &w,
      [&] {
        lidos << w.lblTempo->text();
        // Whole seconds: 999 ms more is still 01:15.
        for (const int passo : {75000, 999, 104001}) {
          agora = agora.addMSecs(passo);
          QMetaObject::invokeMethod(w.tmrAtualiza, "timeout");
          lidos << w.lblTempo->text();
        }
        w.FinalizarComSucesso();
      },
      Qt::QueuedConnection);
  w.Exibir();
  EXPECT_EQ(lidos, QStringList({QStringLiteral("00:00"), QStringLiteral("01:15"), QStringLiteral("01:15"), QStringLiteral("03:00")}));
}

TEST(JanelasTef, StatusSmartposSoTerminaPeloFimDaEspera)
{
  bv::LigaTefUi();
  ASSERT_TRUE(ganchos::CriaTelaStatusSmartpos);
  std::unique_ptr<ITelaStatusSmartpos> tela = ganchos::CriaTelaStatusSmartpos();
  auto* w = dynamic_cast<TFrmStatusSmartpos*>(tela.get());
  ASSERT_TRUE(w);
  // The header strip above the content, both inside the background panel.
  for (const char* painel : {"pnCabecalho", "pnConteudo"}) {
    auto* p = w->findChild<QFrame*>(QLatin1StringView(painel));
    ASSERT_TRUE(p) << painel;
    EXPECT_EQ(p->parentWidget(), w->findChild<QFrame*>(QStringLiteral("pnFundo"))) << painel;
  }
  EXPECT_EQ(w->lblTitulo->parentWidget()->objectName(), QStringLiteral("pnCabecalho"));
  EXPECT_EQ(w->lblTempo->parentWidget()->objectName(), QStringLiteral("pnConteudo"));
  const QString padrao = w->lblMensagem->text();
  tela->DefinirPagamento(40, QStringLiteral("   "));
  EXPECT_EQ(w->lblMensagem->text(), padrao);
  EXPECT_EQ(w->lblValor->text(), QStringLiteral("Valor: R$ 40,00"));
  tela->DefinirPagamento(40, QStringLiteral("Cancelando transacao no smartpos..."));
  EXPECT_EQ(w->lblMensagem->text(), QStringLiteral("Cancelando transacao no smartpos..."));
  tela->DefinirPagamento(40, QStringLiteral(" Cancelando transacao no smartpos... "));
  EXPECT_EQ(w->lblMensagem->text(), QStringLiteral(" Cancelando transacao no smartpos... ")) << "shown as given";

  // While it is shown the events run; Esc does not end it; the end of the wait does, once.
  bool visivel = false, ativoTimer = false, centrada = false;
  int tiques = 0, fins = 0;
  QObject::connect(w, &QDialog::finished, [&] { ++fins; });
  QTimer tique;
  QObject::connect(&tique, &QTimer::timeout, [&] { ++tiques; });
  tique.start(5);
  QTimer::singleShot(30, [&] {
    visivel = w->isVisible();
    centrada = w->screen() && w->geometry().center() == w->screen()->availableGeometry().center();
    ativoTimer = w->tmrAtualiza->isActive();
    QTest::keyClick(w, Qt::Key_Escape);
    QTimer::singleShot(20, [&] {
      visivel = visivel && w->isVisible();
      tela->FinalizarComSucesso();
      tela->FinalizarComSucesso();
    });
  });
  tela->Exibir();
  EXPECT_TRUE(visivel);
  EXPECT_TRUE(centrada);
  EXPECT_TRUE(ativoTimer);
  EXPECT_GT(tiques, 0);
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(w->tmrAtualiza->isActive());
  EXPECT_EQ(w->lblTempo->text(), QStringLiteral("00:00"));
  EXPECT_EQ(fins, 1) << "the second end does nothing";
}

// The window as the operator sees it: its caption, a fixed 480 x 260 without border, the texts and the faces
// of its lines, the colours of its strip and of its content, a marquee bar and a timer of one second, off
// until the window shows.
TEST(JanelasTef, StatusSmartposAparencia)
{
  TFrmStatusSmartpos w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Aguardando smartpos"));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(w.minimumSize(), QSize(480, 260));
  EXPECT_EQ(w.maximumSize(), QSize(480, 260));
  EXPECT_EQ(w.font().family(), QStringLiteral("Segoe UI"));
  EXPECT_EQ(w.font().pixelSize(), 13);
  EXPECT_EQ(w.lblTitulo->text(), QStringLiteral("Aguardando smartpos"));
  EXPECT_EQ(w.lblTempo->text(), QStringLiteral("00:00"));
  EXPECT_EQ(w.lblMensagem->text(), QStringLiteral("Operador deve concluir a cobranca no terminal."));
  EXPECT_TRUE(w.lblValor->text().isEmpty()) << "the amount line starts empty";
  const struct {
    QLabel* rotulo;
    const char* familia;
    int px;
    bool negrito;
    QColor cor;
  } rotulos[] = {{w.lblTitulo, "Segoe UI Semibold", 24, false, Qt::white},
                 {w.lblValor, "Segoe UI Semibold", 24, false, Qt::black},
                 {w.lblMensagem, "Segoe UI", 16, false, QColor(0x80, 0x80, 0x80)},
                 {w.lblTempo, "Consolas", 19, true, QColor(0x80, 0x80, 0x80)}};
  for (const auto& r : rotulos) {
    SCOPED_TRACE(r.rotulo->objectName().toStdString());
    r.rotulo->ensurePolished();
    EXPECT_EQ(r.rotulo->font().family(), QLatin1String(r.familia));
    EXPECT_EQ(r.rotulo->font().pixelSize(), r.px);
    EXPECT_EQ(r.rotulo->font().bold(), r.negrito);
    EXPECT_EQ(r.rotulo->alignment(), Qt::AlignCenter);
    EXPECT_EQ(r.rotulo->palette().color(QPalette::WindowText).name(), QColor(r.cor).name());
  }
  EXPECT_TRUE(w.lblMensagem->wordWrap());
  EXPECT_EQ(w.pgbProcessando->minimum(), 0);
  EXPECT_EQ(w.pgbProcessando->maximum(), 0);
  EXPECT_EQ(w.tmrAtualiza->interval(), 1000);
  EXPECT_FALSE(w.tmrAtualiza->isActive());
  // The strip dark grey, the content light grey (a spot clear of the lines).
  const QImage imagem = w.grab().toImage();
  EXPECT_EQ(QColor(imagem.pixel(4, 4)).name(), QStringLiteral("#3f3f3f"));
  EXPECT_EQ(QColor(imagem.pixel(4, 250)).name(), QStringLiteral("#fafafa"));
}

// Over the window the operator works in, the status window stands at its centre.
TEST(JanelasTef, StatusSmartposNoCentroDaJanelaPrincipal)
{
  QWidget principal;
  principal.setGeometry(40, 60, 900, 700);
  principal.show();
  principal.activateWindow();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeWindow(), &principal);
  TFrmStatusSmartpos w;
  QPoint centro, esperado;
  QMetaObject::invokeMethod(
      &w,
      [&] {
        centro = w.frameGeometry().center();
        esperado = principal.frameGeometry().center();
        w.FinalizarComSucesso();
      },
      Qt::QueuedConnection);
  w.Exibir();
  EXPECT_LE((centro - esperado).manhattanLength(), 2) << centro.x() << "," << centro.y() << " vs " << esperado.x() << ","
                                                       << esperado.y();
}

// The background fills the window, the title its 60-pixel strip, and the content's lines stand where the
// window places them below it; a wait that is over when the window opens shows it and ends it at once, its
// counter never started.
TEST(JanelasTef, StatusSmartposNosSeusLugaresETerminadoAoAbrir)
{
  bv::LigaTefUi();
  std::unique_ptr<ITelaStatusSmartpos> tela = ganchos::CriaTelaStatusSmartpos();
  auto* w = dynamic_cast<TFrmStatusSmartpos*>(tela.get());
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->lblValor->text().isEmpty());
  bool visivel = false, ativoTimer = true;
  QMetaObject::invokeMethod(
      w,
      [&] {
        visivel = w->isVisible();
        const struct {
          QWidget* controle;
          QRect lugar;
        } lugares[] = {{w->pnFundo, {0, 0, 480, 260}},           {w->lblTitulo, {0, 0, 480, 60}},
                       {w->pnCabecalho, {0, 0, 480, 60}},        {w->pnConteudo, {0, 60, 480, 200}},
                       {w->lblValor, {0, 16, 480, 36}},          {w->lblMensagem, {16, 64, 448, 50}},
                       {w->pgbProcessando, {32, 128, 416, 18}}, {w->lblTempo, {0, 158, 480, 26}}};
        for (const auto& l : lugares)
          EXPECT_EQ(l.controle->geometry(), l.lugar) << l.controle->objectName().toStdString();
        tela->FinalizarComSucesso();
        ativoTimer = w->tmrAtualiza->isActive();
      },
      Qt::QueuedConnection);
  tela->DefinirPagamento(12, QString());
  tela->Exibir();
  EXPECT_TRUE(visivel);
  EXPECT_FALSE(ativoTimer);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->result(), int(QDialog::Accepted));
  EXPECT_EQ(w->lblValor->text(), QStringLiteral("Valor: R$ 12,00"));
  EXPECT_EQ(w->lblMensagem->text(), QStringLiteral("Operador deve concluir a cobranca no terminal."));
}

} // namespace test_tefui
