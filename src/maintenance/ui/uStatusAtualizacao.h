#pragma once
// The progress window of the schema update.
#include "maintenance/bvStatusAtualizacao.h"

#include <QWidget>

class QLabel;
class QProgressBar;

class TFStatusAtualizacao : public QWidget {
  Q_OBJECT
public:
  explicit TFStatusAtualizacao(QWidget* parent = nullptr);

  QProgressBar* ProgressBar1 = nullptr;
  QLabel* LbStatus = nullptr;

protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;

private:
  void PosicionaStatus();
};

namespace bv::maint::ui {

// Makes the schema update show TFStatusAtualizacao (call once from the program entry).
void RegistraJanelaStatusAtualizacao();

} // namespace bv::maint::ui
