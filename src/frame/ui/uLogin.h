#pragma once
// The first window of the till. Its opening brings the station up and lights the lamps; the operator then
// logs in, or touch-comanda tills and kiosks log their default user in by themselves. The rules live in
// TLoginRegras (frame/uLoginRegras.h); the window maps fields, lamps and messages.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

class QFrame;
struct TResultadoLogin;

// A status lamp: a circle, red until set green.
class TLampada final : public QWidget {
  Q_OBJECT
  Q_PROPERTY(bool verde READ Verde)
public:
  explicit TLampada(QWidget* parent = nullptr);
  void SetVerde(bool verde);
  bool Verde() const { return verde_; }
  QSize sizeHint() const override { return {16, 16}; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool verde_ = false;
};

class TFLogin final : public QDialog {
  Q_OBJECT
public:
  explicit TFLogin(QWidget* parent = nullptr);
  ~TFLogin() override;

  QLineEdit* Edit1; // user name
  QLineEdit* Edit2; // password, masked
  QLabel* Usuario;
  QLabel* Senha;
  QPushButton* BitBtn1; // "Confirmar"
  QPushButton* BitBtn2; // "Cancelar"
  TLampada* spBanco;
  TLampada* spNFCe;
  TLampada* spTEF;
  TLampada* spBalanca;
  QLabel* lbMenuFiscal;
  QFrame* pnTeclado; // the on-screen numeric keypad, kept only in touch modes
  QWidget* TouchKeyboard1;
  QTimer tmLogin; // one second, started at the end of the opening

  bool Banco = false;
  bool Balanca = false;
  bool TEF = false;

  // The opening; runs once, from the window's event loop right after it is shown.
  void FormShow();
  // Checks the typed user and password; on success the window ends with "OK" (Accepted).
  void Logar();
  void tmLoginTimer();
  // Esc cancels; F10 opens the short configuration, told whether the database is reachable.
  void FormKeyDown(QKeyEvent* e);
  void BitBtn1Click() { Logar(); }
  void BitBtn2Click() { reject(); }

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void Mostra(const TResultadoLogin& r);
  bool aberto_ = false;
};

// The login window while the program entry shows it; null otherwise.
extern TFLogin* FLogin;
