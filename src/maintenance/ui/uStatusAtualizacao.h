#pragma once
// The progress window of the schema update.
#include "maintenance/bvStatusAtualizacao.h"

#include <QWidget>

#include <memory>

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

// TFStatusAtualizacao behind the update's progress interface; null without a QApplication.
std::unique_ptr<IStatusAtualizacao> NovaJanelaStatusAtualizacao();

} // namespace bv::maint::ui
