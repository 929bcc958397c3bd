#pragma once
// What every kiosk window shares: the whole screen, named controls, guarded handlers, the inactivity
// countdown restarted on every tap, and the Windows keys swallowed.
#include <QDialog>
#include <QString>

#include <functional>

class QPushButton;
class QLabel;

class TFaaJanela : public QDialog {
  Q_OBJECT
public:
  explicit TFaaJanela(const char* nome, QWidget* parent = nullptr);

  // Shown modally on the whole screen; the result of exec.
  int Exibe();

protected:
  // A handler: the countdown restarted first (unless SemToque), a failure logged and shown, never raised.
  void Trata(const char* rotina, const std::function<void()>& f, bool Toque = true);
  QPushButton* Botao(const char* nome, const QString& texto, const std::function<void()>& f);
  QLabel* Rotulo(const char* nome, const QString& texto, int pontos = 20);
  // A key's text that is one of the scanner's digits, "0" to "9" (no other script's digits).
  static bool DigitoLeitor(const QString& texto);
  void keyPressEvent(QKeyEvent* e) override;
  // On top with the keyboard when shown and again when the window over it goes.
  void showEvent(QShowEvent* e) override;
  bool event(QEvent* e) override;
};
