/*
 * Asks whether a paid sale becomes an NFC-e or an order, and gives the answer as the dialog's
 * result: rejected for the first, accepted for the second. Mouse, shortcut and Enter all end in a
 * button press, so the two connections in the constructor are the one place where a choice is
 * turned into a result. The change label starts empty and is filled by the opener before exec.
 */
#include "tables/orderroute/ui/uSelecionaTipoVenda.h"

#include "platform/ui/bvComponentes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

using bv::ui::Nomeado;

TFSelecionaTipoVenda::TFSelecionaTipoVenda(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
  setObjectName(QStringLiteral("FSelecionaTipoVenda"));
  setModal(true);
  auto* l = new QVBoxLayout(this);
  auto* b = new QHBoxLayout;
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(16);
  f.setBold(true);
  btnNFCe = Nomeado(new QPushButton(QStringLiteral("&NFC-e"), this), "btnNFCe");
  btnPedido = Nomeado(new QPushButton(QStringLiteral("&Pedido"), this), "btnPedido");
  QPalette cor = palette();
  cor.setColor(QPalette::ButtonText, cor.color(QPalette::Highlight));
  for (QPushButton* p : {btnNFCe, btnPedido}) {
    p->setFont(f);
    p->setPalette(cor);
    p->setMinimumSize(180, 90);
    p->setAutoDefault(false);
    b->addWidget(p);
  }
  l->addLayout(b);
  lbTroco = Nomeado(new QLabel(this), "lbTroco");
  QFont t(QStringLiteral("Arial"));
  t.setPixelSize(31);
  lbTroco->setFont(t);
  lbTroco->setAlignment(Qt::AlignCenter);
  l->addWidget(lbTroco);
  // NFC-e is the reject side, so a window closed in some other way also counts as NFC-e.
  connect(btnNFCe, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnPedido, &QPushButton::clicked, this, &QDialog::accept);
  // Centred on the screen, not on the till's window under it.
  bv::ui::CentraAoMostrar(this);
}

void TFSelecionaTipoVenda::keyPressEvent(QKeyEvent* e)
{
  if (e->modifiers() & Qt::ControlModifier) {
    // Pressed through click, so the shortcut takes the same path as the mouse.
    if (e->key() == Qt::Key_N) return btnNFCe->click();
    if (e->key() == Qt::Key_P) return btnPedido->click();
  }
  // No title bar: Esc does not close it either; one of the two buttons decides (Enter presses the focused one).
  if (e->key() == Qt::Key_Escape) return;
  // Has to come before QDialog's own handling, which would otherwise get the key first.
  if (bv::ui::PressionaBotaoFocado(this, e)) return;
  QDialog::keyPressEvent(e);
}
