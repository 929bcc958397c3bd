#pragma once
// The scale set-up: the model and the serial settings of the station's scale, tried on the scale and
// stored in "balanca.ini" beside the program. The login uses it hidden (LerIni, carregacomponente).
#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TFConfiguraBalanca final : public QDialog {
public:
  explicit TFConfiguraBalanca(QWidget* parent = nullptr);

  QGroupBox* GroupBox1;
  QComboBox* cmbBalanca;
  QComboBox* cmbPortaSerial;
  QComboBox* cmbBaudRate;
  QComboBox* cmbDataBits;
  QComboBox* cmbParity;
  QComboBox* cmbStopBits;
  QComboBox* cmbHandShaking;
  QGroupBox* GroupBox2;
  QPushButton* btnDesconectar;
  QPushButton* btnConectar;
  QPushButton* btnLerPeso;
  QLabel* sttPeso;
  QLineEdit* edtTimeOut;
  QCheckBox* chkMonitorar;
  QLabel* sttResposta;
  QPlainTextEdit* mmMensagem;
  QToolButton* BitBtn1; // "Gravar"
  QToolButton* BitBtn2; // "Cancelar"

  // balanca.ini into the lists, then connects.
  void LerIni();
  // The lists onto the scale component, then activates it; any error ends it silently.
  void carregacomponente();

  void btnConectarClick();
  void btnDesconectarClick();
  void btnLerPesoClick();
  void BitBtn1Click();
  void BitBtn2Click();

  // "balanca.ini" in the program's folder.
  static QString ArquivoBalanca();
  // Shown modally over `pai`: the instance the login keeps when there is one, else a new one; freed
  // afterwards, the global cleared.
  static void MostraModal(QWidget* pai);

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// The instance the login keeps hidden (owned by no window); null when there is none.
extern TFConfiguraBalanca* FConfiguraBalanca;
