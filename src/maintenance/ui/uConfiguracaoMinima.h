#pragma once
// "Configuração" of a till that works offline (F10): the NFC-e receipt printer of arquivo.ini and the
// till's pin-pad port, with the scale, drawer and card-payment set-up one button away.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

class TFConfiguracaoMinima : public QDialog {
  Q_OBJECT
public:
  explicit TFConfiguracaoMinima(QWidget* parent = nullptr);
  QComboBox* cbImpressora = nullptr;
  QLineEdit* edtPortaPinPad = nullptr;
  QPushButton* btnBalanca = nullptr;
  QPushButton* btnGaveta = nullptr;
  QPushButton* btnAdmTef = nullptr;
  QPushButton* btnConfirmar = nullptr;
  QPushButton* btnCancelar = nullptr;

  // The installed printers (CUPS queues); a test gives its own.
  static std::function<QStringList()> Impressoras;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Confirmar();
};

namespace bv::maint::ui {
bool MostraConfiguracaoMinima();
} // namespace bv::maint::ui
