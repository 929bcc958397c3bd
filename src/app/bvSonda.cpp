#include "app/bvSonda.h"

#include "frame/bvGanchos.h"
#include "platform/rede/bvRede.h"
#include "platform/rtl/Exceptions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace bv::app {

namespace {

// The window of that name; of two shown, the modal one on top.
QWidget* Janela(const QString& nome)
{
  if (QWidget* m = QApplication::activeModalWidget(); m && m->objectName() == nome) return m;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->objectName() == nome) return w;
  return nullptr;
}

// "J" or "J/C": the window, or the first control of that name below it.
QWidget* Controle(const QString& caminho)
{
  const qsizetype barra = caminho.indexOf(u'/');
  QWidget* janela = Janela(barra < 0 ? caminho : caminho.left(barra));
  if (!janela || barra < 0) return janela;
  const QString nome = caminho.mid(barra + 1);
  for (QWidget* c : janela->findChildren<QWidget*>(nome))
    if (c->isVisible()) return c;
  return janela->findChild<QWidget*>(nome);
}

bool Disponivel(const QWidget* w)
{
  return w && w->isVisible() && w->isEnabled();
}

// As for a person: a window below a modal one takes no click.
bool Clicavel(const QWidget* w)
{
  const QWidget* modal = QApplication::activeModalWidget();
  return Disponivel(w) && (!modal || w->window() == modal);
}

void Clica(QWidget* controle)
{
  const QPointer<QWidget> w(controle);
  if (auto* b = qobject_cast<QAbstractButton*>(controle)) {
    b->click();
    return;
  }
  // As a person's press: the window comes to the front and the control takes the focus by its policy.
  controle->window()->activateWindow();
  if (controle->focusPolicy() & Qt::ClickFocus) controle->setFocus(Qt::MouseFocusReason);
  const QPointF centro = QRectF(w->rect()).center();
  const QPointF global = w->mapToGlobal(centro);
  QMouseEvent aperta(QEvent::MouseButtonPress, centro, global, Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
  QCoreApplication::sendEvent(controle, &aperta);
  if (!w) return;
  QMouseEvent solta(QEvent::MouseButtonRelease, centro, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(controle, &solta);
}

QString Texto(const QWidget* w)
{
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return QStringLiteral("-");
}

QByteArray Responde(const QString& pedido)
{
  const QString comando = pedido.section(u' ', 0, 0);
  const QString alvo = pedido.section(u' ', 1);
  if (comando == u"janelas") {
    QStringList r;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) r << w->objectName() + u':' + QString::fromLatin1(w->metaObject()->className());
    return r.join(u' ').toUtf8();
  }
  if (comando == u"foco") {
    // The window's own focus control: the one that takes the keys once the window is active.
    const QWidget* j = Janela(alvo);
    const QWidget* f = j ? j->focusWidget() : nullptr;
    return f ? f->objectName().toUtf8() : QByteArray("-");
  }
  if (comando == u"visivel") return Disponivel(Controle(alvo)) ? "1" : "0";
  if (comando == u"texto") {
    const QWidget* w = Controle(alvo);
    return w ? Texto(w).toUtf8().replace('\n', ' ') : QByteArray("-");
  }
  if (comando == u"linhas") {
    const QWidget* w = Controle(alvo);
    if (auto* v = qobject_cast<const QAbstractItemView*>(w))
      return QByteArray::number(v->model() ? v->model()->rowCount() : 0);
    if (auto* c = qobject_cast<const QComboBox*>(w)) return QByteArray::number(c->count());
    return "-";
  }
  if (comando == u"propriedade") {
    const QWidget* w = Controle(alvo.section(u' ', 0, 0));
    return w ? w->property(alvo.section(u' ', 1).toLatin1().constData()).toString().toUtf8()
             : QByteArray("-");
  }
  if (comando == u"janela") {
    const QWidget* w = Janela(alvo);
    return w ? QByteArray::number(quint64(w->winId())) : QByteArray("-");
  }
  if (comando == u"clica") {
    QWidget* w = Controle(alvo);
    if (!Clicavel(w)) return "nao";
    // After the answer is sent: the click may open a modal window whose loop lasts long.
    const QPointer<QWidget> p(w);
    QTimer::singleShot(0, w, [p] {
      if (Clicavel(p)) Clica(p);
    });
    return "ok";
  }
  if (comando == u"controles") {
    QStringList r;
    if (QWidget* j = Janela(alvo))
      for (const QWidget* c : j->findChildren<QWidget*>())
        if (!c->objectName().isEmpty())
          r << QStringLiteral("%1:%2:%3:%4")
                   .arg(c->objectName(), QString::fromLatin1(c->metaObject()->className()))
                   .arg(int(c->isVisible()))
                   .arg(int(c->isEnabled()));
    return r.join(u' ').toUtf8();
  }
  return "?";
}

} // namespace

void IniciaEncerramentoEmEtapa()
{
  const QString encerra = qEnvironmentVariable("BV_ENCERRA_APOS_ETAPA");
  if (encerra.isEmpty()) return;
  bv::ganchos::EtapaMarcada = [encerra](const QString& Etapa) {
    if (Etapa == encerra) ::_exit(86);
  };
}

void FalhaNaPartida()
{
  const QString falha = qEnvironmentVariable("BV_FALHA_NA_PARTIDA");
  if (!falha.isEmpty()) throw bv::Exception(falha);
}

void IniciaSonda()
{
  const QString caminho = qEnvironmentVariable("BV_SONDA");
  if (caminho.isEmpty()) return;
  QString erro;
  try {
    if (bv::rede::Rede().OuveLocal(caminho, Responde, erro)) return;
  } catch (const std::exception& e) {
    erro = bv::ExceptionMessage(e);
  }
  qWarning("BV_SONDA: %s", qUtf8Printable(erro));
}

} // namespace bv::app
