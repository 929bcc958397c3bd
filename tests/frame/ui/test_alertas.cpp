#include "FrameTeste.h"

#include "frame/ui/uAlerta.h"
#include "frame/ui/uAlertaTelaCheia.h"
#include "frame/ui/uPresenterJanelas.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace test_alertas {

using frameteste::Linhas;

namespace {

// Drives the message windows through the presenter of the windows, on the offscreen platform.
class Alertas : public ::testing::Test {
protected:
  void SetUp() override
  {
    antigo = bv::ui::SetPresenter(std::make_shared<bv::app::ui::TPresenterJanelas>());
    linhas.Configuracao("false as saircomesc, false as pdvtouch");
    linhas.Caixa("false as pdvoffline, false as pdvcomandatouch, false as autoatendimento");
  }
  void TearDown() override { bv::ui::SetPresenter(antigo); }

  // The window ExibeMensagem shows now.
  static TFAlertaBase* Janela()
  {
    if (FAlertaTelaCheia) return FAlertaTelaCheia;
    return FAlerta;
  }

  // Calls ExibeMensagem; acao runs once the window is up. A window still up 10 s later is a failure
  // and is taken down, so a broken key never hangs the run.
  bool Exibe(const QString& texto, TTipoAlerta tipo, std::function<void(TFAlertaBase*)> acao,
             const QString& l1 = {}, const QString& l2 = {})
  {
    bool agiu = false;
    QTimer::singleShot(0, [&] {
      TFAlertaBase* j = Janela();
      if (!j || !j->isVisible()) {
        ADD_FAILURE() << "no message window is shown";
        return;
      }
      agiu = true;
      acao(j);
    });
    QTimer guarda;
    guarda.setSingleShot(true);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
      if (TFAlertaBase* j = Janela(); j && j->isVisible()) {
        ADD_FAILURE() << "the message window did not go away";
        j->Dispensa();
      }
    });
    guarda.start(10000);
    const bool r = telaCheia ? TFuncoesUteis::ExibeMensagemTelaCheia(texto, tipo, l1, l2)
                             : TFuncoesUteis::ExibeMensagem(texto, tipo, l1, l2);
    EXPECT_TRUE(agiu);
    EXPECT_EQ(FAlerta, nullptr); // freed and cleared after every call
    EXPECT_EQ(FAlertaTelaCheia, nullptr);
    return r;
  }

  Linhas linhas;
  bool telaCheia = false; // the full-screen window, as with pdv_alerta_tela_cheia on
  std::shared_ptr<bv::ui::Presenter> antigo;
};

// A question answered "Sim" whose loop has not ended yet when a queued key opens another question: the
// second gets a window of its own and its own answer, and the first keeps "Sim".
TEST_F(Alertas, AQuestionOpenedInsideAnotherOnesLoopHasAWindowOfItsOwn)
{
  for (bool cheia : {false, true}) {
    SCOPED_TRACE(cheia ? "full screen" : "compact");
    telaCheia = cheia;
    bool segunda = true;
    const bool primeira = Exibe("Deseja Imprimir Cupom de Troca?", TASimNao, [&](TFAlertaBase* j) {
      j->BtnConfirmarClick();
      QTimer::singleShot(0, [j] {
        TFAlertaBase* outra = Janela();
        ASSERT_NE(outra, nullptr);
        EXPECT_NE(outra, j);
        EXPECT_TRUE(outra->isVisible());
        QTest::keyClick(outra, Qt::Key_F1);
      });
      segunda = cheia ? TFuncoesUteis::ExibeMensagemTelaCheia("Deseja realmente sair do sistema?", TASimNao)
                      : TFuncoesUteis::ExibeMensagem("Deseja realmente sair do sistema?", TASimNao);
      EXPECT_EQ(Janela(), j) << "the window below is back in its global";
    });
    EXPECT_TRUE(primeira);
    EXPECT_FALSE(segunda) << "its own answer, never the one of the window below";
  }
}

TEST_F(Alertas, ButtonsAndCaptionsByKind)
{
  const struct {
    TTipoAlerta tipo;
    bool botoes;
    const char* confirmar;
    const char* cancelar;
  } casos[] = {
      {TAConfirmaCancela, true, "Confirmar", "Cancelar"},
      {TASimNao, true, "Sim", "Não"},
      {TAPressioneESC, false, "", ""},
      {TANaoSim, true, "Sim", "Não"},
      {TAPersonalizado, true, "NFC-e", "Pedido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.tipo));
    for (bool primeiro : {true, false}) {
      const bool r = Exibe(
          "Escolha", c.tipo,
          [&](TFAlertaBase* j) {
            EXPECT_EQ(j->texto->text(), "Escolha");
            EXPECT_EQ(j->GridPanel1->isVisible(), c.botoes);
            EXPECT_EQ(j->BtnConfirmar->isVisible(), c.botoes);
            EXPECT_EQ(j->BtnCancelar->isVisible(), c.botoes);
            EXPECT_EQ(j->Label2->isVisible(), !c.botoes);
            if (!c.botoes) {
              j->Dispensa();
              return;
            }
            EXPECT_EQ(j->BtnConfirmar->text(), QString::fromUtf8(c.confirmar));
            EXPECT_EQ(j->BtnCancelar->text(), QString::fromUtf8(c.cancelar));
            QTest::mouseClick(primeiro ? j->BtnConfirmar : j->BtnCancelar, Qt::LeftButton);
          },
          "NFC-e", "Pedido");
      EXPECT_EQ(r, c.botoes && primeiro);
    }
  }
}

TEST_F(Alertas, NoticeGoesAwayByTheConfiguredKeyOrAClick)
{
  // saircomesc off: Esc leaves the window up, F1 dismisses it.
  EXPECT_FALSE(Exibe("Venda cancelada", TAPressioneESC, [](TFAlertaBase* j) {
    EXPECT_EQ(j->Tecla, "f1");
    EXPECT_EQ(j->Label2->text(), "Pressione F1 ou Click Aqui Para Continuar");
    QTest::keyClick(j, Qt::Key_Escape);
    EXPECT_TRUE(j->isVisible());
    QTest::keyClick(j, Qt::Key_Return);
    EXPECT_TRUE(j->isVisible());
    QTest::keyClick(j, Qt::Key_F1);
    EXPECT_FALSE(j->isVisible());
  }));
  // saircomesc on: the reverse.
  linhas.Configuracao("true as saircomesc, false as pdvtouch");
  EXPECT_FALSE(Exibe("Venda cancelada", TAPressioneESC, [](TFAlertaBase* j) {
    EXPECT_EQ(j->Tecla, "esc");
    EXPECT_EQ(j->Label2->text(), "Pressione ESC ou Click Aqui Para Continuar");
    QTest::keyClick(j, Qt::Key_F1);
    EXPECT_TRUE(j->isVisible());
    QTest::keyClick(j, Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
  }));
  // The setting cannot be read: F1.
  linhas.Config().Close();
  EXPECT_FALSE(Exibe("Sem configuração", TAPressioneESC, [](TFAlertaBase* j) {
    EXPECT_EQ(j->Tecla, "f1");
    QTest::keyClick(j, Qt::Key_F1);
  }));
  // A click on the message, the panel or the hint.
  for (const char* alvo : {"texto", "Panel2", "Label2"}) {
    SCOPED_TRACE(alvo);
    EXPECT_FALSE(Exibe("Clique", TAPressioneESC, [&](TFAlertaBase* j) {
      QTest::mouseClick(j->findChild<QWidget*>(alvo), Qt::LeftButton);
      EXPECT_FALSE(j->isVisible());
    }));
  }
}

// A key typed ahead of a question (before it showed, or a moment after, by the window system's time
// stamps) never answers it: the operator's Enter meant for the window before must not say "Sim".
TEST_F(Alertas, AKeyTypedAheadOfAQuestionDoesNotAnswerIt)
{
  auto tecla = [](QWidget* alvo, int k, quint64 ts) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    e.setTimestamp(ts);
    QApplication::sendEvent(alvo, &e);
  };
  const quint64 esc = 0x40000000; // above any stamp the other tests' synthetic mouse events carry
  QWidget principal;
  principal.show();
  tecla(&principal, Qt::Key_Escape, esc); // the key that asks
  EXPECT_TRUE(Exibe("Deseja realmente sair do sistema?", TASimNao, [&](TFAlertaBase* j) {
    tecla(j->BtnConfirmar, Qt::Key_Return, esc + 40);
    EXPECT_TRUE(j->isVisible()) << "Enter typed 40 ms after the Esc answered the question";
    tecla(j->BtnConfirmar, Qt::Key_Return, esc + 900);
    EXPECT_FALSE(j->isVisible());
  }));
  // A message that only informs takes any key at once.
  tecla(&principal, Qt::Key_Escape, esc + 2000);
  EXPECT_FALSE(Exibe("Produto sem estoque", TAPressioneESC, [&](TFAlertaBase* j) {
    tecla(j, Qt::Key_F1, esc + 2010);
    EXPECT_FALSE(j->isVisible());
  }));
}

TEST_F(Alertas, QuestionsIgnoreClicksOnTheTextAndEnterPressesTheFocusedButton)
{
  // A click on the message or its panel leaves every kind of question up, in both windows.
  for (bool cheia : {false, true}) {
    telaCheia = cheia;
    for (TTipoAlerta tipo : {TAConfirmaCancela, TASimNao, TANaoSim, TAPersonalizado}) {
      SCOPED_TRACE(
          QStringLiteral("%1 %2").arg(cheia ? "full screen" : "compact").arg(int(tipo)).toStdString());
      EXPECT_FALSE(Exibe(
          "Escolha", tipo,
          [](TFAlertaBase* j) {
            for (QWidget* alvo : {static_cast<QWidget*>(j->texto), static_cast<QWidget*>(j->Panel2)}) {
              QTest::mouseClick(alvo, Qt::LeftButton);
              EXPECT_TRUE(j->isVisible()) << alvo->objectName().toStdString();
            }
            j->BtnCancelar->click();
          },
          "NFC-e", "Pedido"));
    }
  }
  telaCheia = false;
  EXPECT_TRUE(Exibe("Deseja continuar?", TASimNao, [](TFAlertaBase* j) {
    QTest::mouseClick(j->texto, Qt::LeftButton);
    QTest::mouseClick(j->Panel2, Qt::LeftButton);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(j->focusWidget(), j->BtnConfirmar);
    QTest::keyClick(j, Qt::Key_Return);
  }));
  EXPECT_FALSE(Exibe("Excluir o item?", TANaoSim, [](TFAlertaBase* j) {
    EXPECT_EQ(j->focusWidget(), j->BtnCancelar);
    QTest::keyClick(j, Qt::Key_Return);
  }));
  EXPECT_TRUE(Exibe("Confirma o fechamento?", TAConfirmaCancela, [](TFAlertaBase* j) {
    EXPECT_EQ(j->focusWidget(), j->BtnConfirmar);
    QTest::keyClick(j, Qt::Key_Enter);
  }));
  // The dismiss key ends a question too, answering "no"; the other key does nothing.
  EXPECT_FALSE(Exibe("Sair?", TASimNao, [](TFAlertaBase* j) {
    QTest::keyClick(j, Qt::Key_Escape);
    EXPECT_TRUE(j->isVisible());
    QTest::keyClick(j->BtnConfirmar, Qt::Key_F1);
    EXPECT_FALSE(j->isVisible());
  }));
  linhas.Configuracao("true as saircomesc, false as pdvtouch");
  EXPECT_FALSE(Exibe("Sair?", TAConfirmaCancela, [](TFAlertaBase* j) {
    QTest::keyClick(j->BtnConfirmar, Qt::Key_Escape);
    EXPECT_FALSE(j->isVisible());
  }));
}

TEST_F(Alertas, CopyAndTheSystemsCloseCommand)
{
  for (bool cheia : {false, true}) {
    SCOPED_TRACE(cheia ? "full screen" : "compact");
    telaCheia = cheia;
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Exibe("Código 7891234567895 não encontrado", TAPressioneESC, [](TFAlertaBase* j) {
      QTest::keyClick(j, Qt::Key_C, Qt::ControlModifier);
      EXPECT_EQ(QGuiApplication::clipboard()->text(), "Código 7891234567895 não encontrado");
      QTest::keyClick(j, Qt::Key_F4, Qt::AltModifier);
      EXPECT_TRUE(j->isVisible());
      j->close();
      EXPECT_TRUE(j->isVisible());
      QTest::keyClick(j, Qt::Key_F1);
    }));
  }
}

TEST_F(Alertas, CompactWindowFitsItsText)
{
  const QRect tela = QGuiApplication::primaryScreen()->geometry();
  Exibe("Ok", TAPressioneESC, [&](TFAlertaBase* j) {
    EXPECT_EQ(j->size(), QSize(406, 136));
    EXPECT_EQ(j->pos(), QPoint(tela.width() / 2 - 203, tela.height() / 2 - 68));
    EXPECT_EQ(j->windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
    j->Dispensa();
  });
  // The text is measured trimmed: blank lines around it do not grow the window. It is shown as given.
  Exibe("\n\n\n\n  Ok  \n\n\n\n\n", TAPressioneESC, [&](TFAlertaBase* j) {
    EXPECT_EQ(j->size(), QSize(406, 136));
    EXPECT_EQ(j->texto->text(), "\n\n\n\n  Ok  \n\n\n\n\n");
    j->Dispensa();
  });
  QString longo;
  for (int i = 0; i < 60; ++i)
    longo += "palavra ";
  Exibe(longo, TASimNao, [&](TFAlertaBase* j) {
    EXPECT_LE(j->width(), std::max(406, tela.width() / 2 + 16));
    EXPECT_GT(j->height(), 136);
    EXPECT_EQ(j->x(), tela.width() / 2 - j->width() / 2);
    EXPECT_EQ(j->y(), tela.height() / 2 - j->height() / 2);
    // Measured in the message's own font: the grown window holds every wrapped line.
    EXPECT_LE(j->texto->heightForWidth(j->texto->width()), j->texto->height());
    j->Dispensa();
  });
  // Measured within half the screen's width, then 16 pixels wider and 75 higher than the text: four lines,
  // each a word a little narrower than that half.
  const QFontMetrics fm(TFAlerta().texto->font());
  QString palavra;
  while (fm.horizontalAdvance(palavra) <= tela.width() / 2 - 10)
    palavra += u'i';
  // The word ends so that the window's width is odd: each half is rounded down on its own.
  QString linhas4;
  QRect medido;
  for (const char* fim : {"", ".", "l", "t", "r", "f"}) {
    linhas4 = QStringList(4, palavra + QLatin1String(fim)).join(u' ');
    medido = fm.boundingRect(QRect(0, 0, tela.width() / 2, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, linhas4);
    if ((medido.width() + 16) % 2) break;
  }
  ASSERT_EQ((medido.width() + 16) % 2, 1) << "an odd window width";
  ASSERT_GT(medido.width() + 16, 406) << "a text wide enough to grow the window";
  ASSERT_GT(medido.height() + 75, 136) << "a text high enough to grow the window";
  QSize tamanho;
  QPoint posicao;
  Exibe(linhas4, TAPressioneESC, [&](TFAlertaBase* j) {
    tamanho = j->size();
    posicao = j->pos();
    j->Dispensa();
  });
  EXPECT_EQ(tamanho, QSize(medido.width() + 16, medido.height() + 75));
  EXPECT_EQ(posicao, QPoint(tela.width() / 2 - tamanho.width() / 2, tela.height() / 2 - tamanho.height() / 2));
}

// The design values of the two windows: the shared colour on a white panel, no border, the fonts and
// heights of the message, the button row and the hint.
TEST_F(Alertas, DesignValuesOfBothWindows)
{
  const struct {
    bool telaCheia;
    const char* fonte;
    int texto, linhaBotoes, dica;
    const char* fonteDica;
    int dicaPixels;
    bool dicaNegrito;
    QSize confirmar, cancelar;
    QMargins margemTexto;
  } casos[] = {
      {false, "MS Reference Sans Serif", 16, 28, 17, "MS Sans Serif", 13, false, {75, 28}, {75, 28}, {0, 0, 0, 25}},
      {true, "Segoe UI", 32, 86, 40, "Segoe UI", 32, true, {201, 76}, {238, 76}, {0, 20, 0, 0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.fonte);
    telaCheia = c.telaCheia;
    Exibe("Confirma?", TASimNao, [&](TFAlertaBase* j) {
      EXPECT_TRUE(j->windowFlags() & Qt::FramelessWindowHint);
      EXPECT_TRUE(j->autoFillBackground());
      EXPECT_EQ(j->palette().color(QPalette::Window), QColor(102, 151, 216)); // the colour 14194534
      EXPECT_EQ(j->Panel2->palette().color(QPalette::Window), QColor(Qt::white));
      EXPECT_EQ(j->texto->font().family(), QString::fromLatin1(c.fonte));
      EXPECT_EQ(j->texto->font().pixelSize(), c.texto);
      EXPECT_TRUE(j->texto->font().bold());
      EXPECT_TRUE(j->texto->wordWrap());
      EXPECT_EQ(j->GridPanel1->maximumHeight(), c.linhaBotoes);
      EXPECT_EQ(j->BtnConfirmar->size(), c.confirmar);
      EXPECT_EQ(j->BtnCancelar->size(), c.cancelar);
      EXPECT_EQ(j->Label2->maximumHeight(), c.dica);
      EXPECT_EQ(j->Label2->font().family(), QString::fromLatin1(c.fonteDica));
      EXPECT_EQ(j->Label2->font().pixelSize(), c.dicaPixels);
      EXPECT_EQ(j->Label2->font().bold(), c.dicaNegrito);
      EXPECT_EQ(j->texto->contentsMargins(), c.margemTexto);
      EXPECT_EQ(j->texto->alignment(), Qt::AlignCenter);
      EXPECT_GT(j->GridPanel1->y(), j->texto->geometry().bottom()) << "the button row below the message";
      EXPECT_EQ(j->layout()->contentsMargins(), QMargins(3, 3, 3, 3)) << "the white panel's margin";
      // The buttons meet in the middle of the row: the first at the right of its half, the second at the
      // left of its own.
      const int meio = j->GridPanel1->width() / 2;
      const int vao = static_cast<QGridLayout*>(j->GridPanel1->layout())->horizontalSpacing();
      EXPECT_LT(j->BtnConfirmar->geometry().right(), meio);
      EXPECT_GE(j->BtnCancelar->x(), meio);
      EXPECT_LE(j->BtnCancelar->x() - j->BtnConfirmar->geometry().right(), vao + 2);
      if (c.telaCheia) {
        EXPECT_EQ(j->GridPanel1->contentsMargins().bottom(), 10);
        EXPECT_EQ(static_cast<QGridLayout*>(j->GridPanel1->layout())->horizontalSpacing(), 60)
            << "30 pixels on each button's side towards the other";
        for (QPushButton* botao : {j->BtnConfirmar, j->BtnCancelar})
          EXPECT_EQ(botao->font().pixelSize(), 32) << botao->objectName().toStdString();
      }
      j->BtnCancelar->click();
    });
    // A notice: the hint stands at the bottom of the panel, below the message.
    Exibe("Aviso", TAPressioneESC, [&](TFAlertaBase* j) {
      EXPECT_GT(j->Label2->y(), j->texto->geometry().bottom());
      EXPECT_EQ(j->Label2->geometry().bottom(), j->Panel2->rect().bottom());
      j->Dispensa();
    });
  }
  // Before a showing: the hint's design caption, the timer off.
  TFAlerta compacta;
  EXPECT_EQ(compacta.Label2->text(), "Pressione ESC para continuar.");
  EXPECT_EQ(compacta.BtnConfirmar->text(), "Confirmar");
  EXPECT_EQ(compacta.BtnCancelar->text(), "Cancelar");
  TFAlertaTelaCheia cheia;
  EXPECT_FALSE(cheia.tmFechaAlerta.isActive());
}

TEST_F(Alertas, FullScreenWindowInTouchModeGoesAwayByItself)
{
  telaCheia = true;
  linhas.Configuracao("false as saircomesc, false as pdvtouch, 5 as pdv_tempoexibicaoalerta_autoatendimento");
  const QRect tela = QGuiApplication::primaryScreen()->geometry();

  // Not a touch till: no timer, the usual hint.
  EXPECT_FALSE(Exibe("Aviso", TAPressioneESC, [&](TFAlertaBase* j) {
    auto* t = qobject_cast<TFAlertaTelaCheia*>(j);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->size(), tela.size());
    EXPECT_FALSE(t->tmFechaAlerta.isActive());
    EXPECT_EQ(t->tmFechaAlerta.interval(), 10000); // its design interval
    EXPECT_EQ(t->Label2->text(), "Pressione F1 ou Click Aqui Para Continuar");
    QTest::keyClick(t, Qt::Key_F1);
  }));

  linhas.Caixa("false as pdvoffline, true as pdvcomandatouch, false as autoatendimento");
  EXPECT_FALSE(Exibe("Aviso", TASimNao, [&](TFAlertaBase* j) {
    auto* t = static_cast<TFAlertaTelaCheia*>(j);
    EXPECT_EQ(t->Label2->text(), "Toque Na Tela Para Continuar.");
    EXPECT_TRUE(t->tmFechaAlerta.isActive());
    EXPECT_EQ(t->tmFechaAlerta.interval(), 5000);
    EXPECT_EQ(t->BtnConfirmar->width(), 201);
    EXPECT_EQ(t->BtnCancelar->width(), 238);
    t->tmFechaAlerta.setInterval(1); // let the time run out now
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t->isVisible(); }, 5000));
  }));

  // No time, or no such column: no timer.
  for (const char* config : {"false as saircomesc, false as pdvtouch, 0 as pdv_tempoexibicaoalerta_autoatendimento",
                             "false as saircomesc, false as pdvtouch"}) {
    linhas.Configuracao(config);
    EXPECT_FALSE(Exibe("Aviso", TAPressioneESC, [&](TFAlertaBase* j) {
      EXPECT_FALSE(static_cast<TFAlertaTelaCheia*>(j)->tmFechaAlerta.isActive());
      QTest::mouseClick(j->Label2, Qt::LeftButton);
    }));
  }

  // The compact window in touch mode has its own hint, whichever key dismisses it.
  telaCheia = false;
  for (bool esc : {false, true}) {
    SCOPED_TRACE(esc ? "saircomesc" : "F1");
    linhas.Configuracao(esc ? "true as saircomesc, false as pdvtouch" : "false as saircomesc, false as pdvtouch");
    EXPECT_FALSE(Exibe("Aviso", TAPressioneESC, [&](TFAlertaBase* j) {
      EXPECT_NE(qobject_cast<TFAlerta*>(j), nullptr);
      EXPECT_EQ(j->Label2->text(), "Toque Aqui Para Continuar.");
      QTest::keyClick(j, esc ? Qt::Key_Escape : Qt::Key_F1);
    }));
  }
}

TEST(PresenterJanelas, InstallsThePresenterAndTheLoadingWindow)
{
  auto antigoP = bv::ui::SetPresenter(nullptr);
  auto antigoI = bv::app::SetIndicadorCarregando(nullptr);
  bv::app::ui::InstalaJanelas();
  EXPECT_NE(dynamic_cast<bv::app::ui::TPresenterJanelas*>(bv::ui::GetPresenter().get()), nullptr);
  EXPECT_NE(dynamic_cast<bv::app::ui::TIndicadorCarregandoJanela*>(bv::app::GetIndicadorCarregando().get()),
            nullptr);
  bv::ui::SetPresenter(antigoP);
  bv::app::SetIndicadorCarregando(antigoI);
}

} // namespace

} // namespace test_alertas
