#pragma once
// The one-value prompt: a caption, a label and one edit whose keys follow the kind of value asked for.
#include "platform/ui/bvPresenter.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFObterCampo final : public QDialog {
  Q_OBJECT
public:
  explicit TFObterCampo(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;
  QLabel* lbTitulo;
  QLineEdit* Edit1;
  QPushButton* btnConfirmar; // default: OK
  QPushButton* btnCancelar;  // Cancel
  QFrame* pnTeclado;

  // Set before showing (Prepara).
  bv::ui::TCOperacaoCampo Operacao = bv::ui::tcString;
  int TamanhoMaximo = 0;
  double ValorInicial = 0;
  std::function<QString(const QString&)> Valida;

  // Caption, label, kind, limits and starting text from the prompt.
  void Prepara(const bv::ui::PedidoCampo& p);
  void FormShow();
  // Whether a typed character reaches the edit.
  bool AceitaCaractere(const QString& texto) const;

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

public:
  void accept() override;
};

// The prompt while it is shown; null otherwise.
extern TFObterCampo* FObterCampo;
