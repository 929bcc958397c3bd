/*
 * Builds the widget tree of a QR charge dialog and hands each control back through the references
 * in TControlesCobranca. The dialog holds the white panel, and the panel stacks the QR label over
 * the status group. Every widget gets a parent, so the dialog frees them all. The returned layout
 * is the group's own, so rows the caller adds land under the cancel line.
 */
#include "payment/qrcharges/ui/uJanelaCobranca.h"

#include "platform/ui/bvComponentes.h"

#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using bv::ui::Nomeado;

QVBoxLayout* MontaJanelaCobranca(QDialog& janela, const QString& nome, const QString& corFundo,
                                 const char* nomeOperador, const TControlesCobranca& c)
{
  janela.setObjectName(nome);
  janela.setModal(true);
  janela.setFixedSize(512, 391);
  bv::ui::CentraAoMostrar(&janela);
  // The selector names the window itself, so the colour does not spread to the labels and the
  // group inside it.
  janela.setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(nome, corFundo));
  // The members of c are references, so assigning through the const struct sets the window's own
  // pointers.
  c.Panel1 = Nomeado(new QFrame(&janela), "Panel1");
  c.Panel1->setStyleSheet(QStringLiteral("#Panel1 { background: white; }"));
  c.imgQRCode = Nomeado(new QLabel(c.Panel1), "imgQRCode");
  c.imgQRCode->setFixedSize(280, 280);
  c.imgQRCode->setAlignment(Qt::AlignCenter);
  c.imgQRCode->hide();
  c.GroupBox1 = Nomeado(new QGroupBox(c.Panel1), "GroupBox1");
  c.Operador = Nomeado(new QLabel(QStringLiteral("AGUARDANDO..."), c.GroupBox1), nomeOperador);
  c.Operador->setAlignment(Qt::AlignCenter);
  c.Operador->setWordWrap(true);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(21);
  f.setBold(true);
  c.Operador->setFont(f);
  c.lbCancelar =
      Nomeado(new QLabel(QStringLiteral("Tecle \"ESC\" OU Click aqui para cancelar."), c.GroupBox1), "lbCancelar");
  c.lbCancelar->setAlignment(Qt::AlignCenter);
  QFont fc(QStringLiteral("Arial"));
  fc.setPixelSize(16);
  c.lbCancelar->setFont(fc);
  c.lbCancelar->hide();
  auto* grupo = new QVBoxLayout(c.GroupBox1);
  // Below a 280-pixel QR code the group has some 80 pixels: the status, the hint and the progress bar.
  grupo->setContentsMargins(4, 2, 4, 2);
  grupo->setSpacing(2);
  grupo->addWidget(c.Operador, 1);
  grupo->addWidget(c.lbCancelar);
  // The side margins frame the QR code only; the status group takes the panel's whole width, so the cancel
  // hint fits on its line.
  auto* painel = new QVBoxLayout(c.Panel1);
  painel->setContentsMargins(3, 3, 3, 3);
  auto* qr = new QHBoxLayout;
  // The window's 512 less 3 + 3 for its layout and 3 + 3 for the panel's leaves 500; 110 on each
  // side leaves exactly the label's 280.
  qr->setContentsMargins(110, 0, 110, 0);
  qr->addWidget(c.imgQRCode, 0, Qt::AlignHCenter);
  painel->addLayout(qr);
  painel->addWidget(c.GroupBox1, 1);
  auto* layout = new QVBoxLayout(&janela);
  layout->setContentsMargins(3, 3, 3, 3);
  layout->addWidget(c.Panel1);
  // Labels, frames and group boxes have no clicked signal, so the window must catch their mouse
  // events in its eventFilter.
  for (QObject* o : std::initializer_list<QObject*>{c.Panel1, c.imgQRCode, c.GroupBox1, c.Operador, c.lbCancelar})
    o->installEventFilter(&janela);
  return grupo;
}
