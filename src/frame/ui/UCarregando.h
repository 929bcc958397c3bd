#pragma once
// The modeless "Processando..." window of long operations, with a progress bar that loops while it is
// shown.
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

class TFCarregando final : public QDialog {
  Q_OBJECT
public:
  explicit TFCarregando(QWidget* parent = nullptr);

  QLabel* Label1;
  QProgressBar* ProgressBar1;
  QTimer Timer1; // 1 ms
  // The bar's position: 5 more at every tick, back to 1 once it reaches 100.
  int Posicao() const { return posicao_; }

  // Shown: the bar starts moving; ended: it stops.
  void FormShow();
  void FormClose();
  void Timer1Timer();

protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

private:
  int posicao_ = 0;
};

// The window between Carregando(TCInicio) and Carregando(TCFim); null otherwise.
extern TFCarregando* FCarregando;
