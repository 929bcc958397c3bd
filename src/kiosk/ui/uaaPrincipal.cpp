#include "kiosk/ui/uaaPrincipal.h"

#include "kiosk/uFuncoesAutoAtendimento.h"
#include "kiosk/uaaRegras.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFaaPrincipal::TFaaPrincipal(QWidget* parent) : TFaaJanela("FaaPrincipal", parent)
{
  auto* l = new QVBoxLayout(this);
  imgfundo = Rotulo("imgfundo", QString(), 40);
  btnIniciar = Botao("btnIniciar", QStringLiteral("INICIAR"), [] { TFuncoesAutoAtendimento::IniciaAutoAtendimento({}); });
  btnIniciar->setFlat(true);
  btnIniciar->hide();
  l->addWidget(imgfundo, 1);
  l->addWidget(btnIniciar, 1);
}

void TFaaPrincipal::showEvent(QShowEvent* e)
{
  TFaaJanela::showEvent(e);
  Trata("FormShow", [this] {
    const bool toque = TaaPrincipalRegras::PrecisaToque();
    btnIniciar->setVisible(toque);
    btnIniciar->setText(toque ? QString() : QStringLiteral("INICIAR"));
    imgfundo->setText(toque ? QStringLiteral("TOQUE NA TELA PARA COMEÇAR")
                            : QStringLiteral("PASSE O PRIMEIRO PRODUTO NO LEITOR"));
    imgfundo->setVisible(!toque);
    if (toque) btnIniciar->setText(QStringLiteral("TOQUE NA TELA PARA COMEÇAR"));
  }, false);
}

void TFaaPrincipal::keyPressEvent(QKeyEvent* e)
{
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const auto tecla = TaaPrincipalRegras::TeclaOperador(e->key(), ctrl);
  if (tecla != TaaPrincipalRegras::TTecla::Nenhuma) {
    e->accept();
    bool sair = false;
    Trata("FormKeyDown", [&] { sair = TaaPrincipalRegras::Executa(tecla); }, false);
    if (sair) done(QDialog::Accepted);
    return;
  }
  const QString t = e->text();
  bool toque = false;
  Trata("FormKeyPress", [&] { toque = TaaPrincipalRegras::PrecisaToque(); }, false);
  if (!toque && DigitoLeitor(t)) {
    CodigoBarra += t;
    e->accept();
    return;
  }
  if (!toque && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    e->accept();
    const QString codigo = CodigoBarra;
    CodigoBarra.clear();
    Trata("FormKeyPress", [&] { TFuncoesAutoAtendimento::IniciaAutoAtendimento(codigo); }, false);
    return;
  }
  TFaaJanela::keyPressEvent(e);
}
