#pragma once
// What the QR charge windows share: a frameless modal window of 512 x 391 in the given colour, a white
// panel with the QR code (hidden until there is one) above the status group, whose status line reads
// "AGUARDANDO..." and whose cancel line is hidden; the window filters the clicks of each of them.
#include <QString>

class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QVBoxLayout;

// The controls it makes, named as the window's members; the status line takes the name given. Returns
// the status group's column, for what a window adds below.
struct TControlesCobranca {
  QFrame*& Panel1;
  QLabel*& imgQRCode;
  QGroupBox*& GroupBox1;
  QLabel*& Operador;
  QLabel*& lbCancelar;
};

QVBoxLayout* MontaJanelaCobranca(QDialog& janela, const QString& nome, const QString& corFundo,
                                 const char* nomeOperador, const TControlesCobranca& c);
