#include "frame/ui/uAlerta.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>

TFAlerta* FAlerta = nullptr;

TFAlerta::TFAlerta(QWidget* parent) : TFAlertaBase(parent)
{
  setObjectName(QStringLiteral("FAlerta"));
  MontaComponentes();
  QFont fonte(QStringLiteral("MS Reference Sans Serif"));
  fonte.setPixelSize(16);
  fonte.setBold(true);
  texto->setFont(fonte);
  texto->setContentsMargins(0, 0, 0, 25);
  GridPanel1->setFixedHeight(28);
  for (QPushButton* b : {BtnConfirmar, BtnCancelar})
    b->setFixedSize(75, 28);
  // The hint keeps its own font when the window takes the message's (AjustaTamanhoAlerta).
  QFont dica(QStringLiteral("MS Sans Serif"));
  dica.setPixelSize(13);
  dica.setBold(false);
  Label2->setFont(dica);
  Label2->setFixedHeight(17);
  layout()->setSizeConstraint(QLayout::SetNoConstraint);
  resize(406, 136);
}

QString TFAlerta::DicaToque() const
{
  return QStringLiteral("Toque Aqui Para Continuar.");
}

void AjustaTamanhoAlerta(TFAlerta* Alerta, const QString& Texto)
{
  const QString t = Texto.trimmed();
  Alerta->setFont(Alerta->texto->font());
  const QScreen* tela = QGuiApplication::primaryScreen();
  const QRect area = tela ? tela->geometry() : QRect(0, 0, 1024, 768);
  const QFontMetrics fm(Alerta->font());
  const QRect medido =
      fm.boundingRect(QRect(0, 0, area.width() / 2, 100000), Qt::TextWordWrap | Qt::TextExpandTabs, t);
  const int largura = std::max(medido.width() + 16, 406);
  const int altura = std::max(medido.height() + 75, 136);
  Alerta->resize(largura, altura);
  Alerta->move(area.x() + area.width() / 2 - largura / 2, area.y() + area.height() / 2 - altura / 2);
}
