#pragma once
// A TEF message shown for a time (the button counts down) or until OK.
#include <QDateTime>
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

class TFExibeMensagemTef final : public QDialog {
public:
  explicit TFExibeMensagemTef(QWidget* parent = nullptr);

  QLabel* lMensagem;
  QPushButton* btOk;
  QTimer* tEspera;
  int TempoEspera = 0; // milliseconds; 0 or less waits for OK
  // The clock the countdown reads.
  std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

  void SetMensagem(const QString& m);
  // The countdown stops: the window stays until OK.
  void ParaContagem();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void tEsperaTimer();
  QDateTime fFinalEspera;
};
