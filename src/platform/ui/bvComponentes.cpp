#include "platform/ui/bvComponentes.h"

#include <QApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace bv::ui {

QHBoxLayout* LinhaBotoes(std::initializer_list<QWidget*> botoes)
{
  auto* linha = new QHBoxLayout;
  linha->addStretch();
  for (QWidget* b : botoes)
    linha->addWidget(b);
  return linha;
}

void TelaCheia(QWidget* janela)
{
  if (const QScreen* tela = QGuiApplication::primaryScreen()) janela->setGeometry(tela->geometry());
  janela->setWindowState(janela->windowState() | Qt::WindowFullScreen);
}

void TomaTeclado(QWidget* janela)
{
  janela->raise();
  janela->activateWindow();
  janela->setFocus();
}

TTouchKeyboard::TTouchKeyboard(QWidget* parent) : QWidget(parent)
{
  auto* teclas = new QGridLayout(this);
  const QStringList rotulos = {"7", "8", "9", "4", "5", "6", "1", "2", "3", "←", "0", "Limpar"};
  for (int i = 0; i < rotulos.size(); ++i) {
    auto* b = new QPushButton(rotulos[i], this);
    b->setObjectName(QStringLiteral("tecla") + QString::number(i));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(40);
    teclas->addWidget(b, i / 3, i % 3);
    const QString r = rotulos[i];
    connect(b, &QPushButton::clicked, this, [r] {
      auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      if (!e || e->isReadOnly()) return;
      if (r == u"←")
        e->backspace();
      else if (r == u"Limpar")
        e->clear();
      else
        e->insert(r);
    });
  }
}

TKitEnterTab::TKitEnterTab(QWidget* Janela) : QObject(Janela), janela_(Janela)
{
  // The application's filter sees the key before the focused edit does; only edits of this window count.
  qApp->installEventFilter(this);
}

bool TKitEnterTab::eventFilter(QObject* o, QEvent* e)
{
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
  auto* edit = qobject_cast<QLineEdit*>(o);
  if (!edit || edit->window() != janela_->window()) return false;
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(edit, &tab);
  return true;
}

} // namespace bv::ui
