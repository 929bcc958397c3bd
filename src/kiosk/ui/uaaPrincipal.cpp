/*
 * Shows the start screen and turns a tap or a scan into a customer turn. PrecisaToque picks the
 * mode: in touch mode the button covers the background, otherwise digits gather in CodigoBarra
 * until Enter. Operator keys are looked at before either.
 */
#include "kiosk/ui/uaaPrincipal.h"

#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/uaaRegras.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TFaaPrincipal::TFaaPrincipal(QWidget* parent) : TFaaJanela("FaaPrincipal", parent)
{
  auto* l = new QGridLayout(this);
  imgfundo = Rotulo("imgfundo", QString(), 40);
  imgLeitor = Rotulo("imgLeitor", QStringLiteral("PASSE O PRIMEIRO PRODUTO NO LEITOR"), 40);
  imgToqueNaTela = Rotulo("imgToqueNaTela", QStringLiteral("TOQUE NA TELA PARA COMEÇAR"), 40);
  imgLeitor->hide();
  imgToqueNaTela->hide();
  btnIniciar = Botao("btnIniciar", QStringLiteral("INICIAR"), [] { TFuncoesAutoAtendimento::IniciaAutoAtendimento({}); });
  btnIniciar->setFlat(true);
  btnIniciar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  btnIniciar->hide();
  // The button lies over the whole background.
  l->addWidget(imgfundo, 0, 0);
  l->addWidget(btnIniciar, 0, 0);
}

// The mode is read again on each showing, so a changed setting takes effect then. The hidden
// template labels supply a picture if they have one, or else their text.
void TFaaPrincipal::showEvent(QShowEvent* e)
{
  TFaaJanela::showEvent(e);
  Trata("FormShow", [this] {
    btnIniciar->hide();
    const bool toque = TaaPrincipalRegras::PrecisaToque();
    const QLabel* modelo = toque ? imgToqueNaTela : imgLeitor;
    if (modelo->pixmap().isNull())
      imgfundo->setText(modelo->text());
    else
      imgfundo->setPixmap(modelo->pixmap());
    btnIniciar->setText(toque ? QString() : QStringLiteral("INICIAR"));
    btnIniciar->setVisible(toque);
  }, false);
}

void TFaaPrincipal::keyPressEvent(QKeyEvent* e)
{
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const auto tecla = TaaPrincipalRegras::TeclaOperador(e->key(), ctrl);
  if (tecla != TaaPrincipalRegras::TTecla::Nenhuma) {
    e->accept();
    bool sair = false;
    // sair stays false if the action fails, so an error never closes the start screen.
    Trata("FormKeyDown", [&] { sair = TaaPrincipalRegras::Executa(tecla); }, false);
    if (sair) done(QDialog::Accepted);
    return;
  }
  const QString t = e->text();
  bool toque = false;
  // Also asked under the guard; on a failure toque stays false and the key is treated as scanner
  // input.
  Trata("FormKeyPress", [&] { toque = TaaPrincipalRegras::PrecisaToque(); }, false);
  if (!toque && DigitoLeitor(t)) {
    CodigoBarra += t;
    e->accept();
    return;
  }
  if (!toque && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    e->accept();
    // The code is copied and the buffer emptied before the turn starts, so the next scan begins
    // from nothing even if this call fails.
    const QString codigo = CodigoBarra;
    CodigoBarra.clear();
    Trata("FormKeyPress", [&] { TFuncoesAutoAtendimento::IniciaAutoAtendimento(codigo); }, false);
    return;
  }
  TFaaJanela::keyPressEvent(e);
}
