#pragma once
// The long observation of a sale: a memo with "Confirmar" and "C&ancelar" (Esc).
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TFObservacaoExtendida final : public QDialog {
  Q_OBJECT
public:
  explicit TFObservacaoExtendida(QWidget* parent = nullptr);

  // Shows the window with the text; true with the edited text when confirmed.
  static bool Edita(QString& Texto);

  QPlainTextEdit* mObservacao;
  QPushButton* btnConfirmar;
  QPushButton* btnCancelar;
};
