#pragma once
// The progress window of the schema update and the wait window of the backup at exit.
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
  QLabel* imagem_ = nullptr;
};

// The wait window of the backup at exit.
class TFCopiaSeguranca : public QWidget {
  Q_OBJECT
public:
  explicit TFCopiaSeguranca(QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* e) override;
};

namespace bv::maint::ui {

// TFStatusAtualizacao behind the update's progress interface; null without a QApplication.
std::unique_ptr<IStatusAtualizacao> NovaJanelaStatusAtualizacao();
// TFCopiaSeguranca behind the same interface (only showing and hiding are used); null without a QApplication.
std::unique_ptr<IStatusAtualizacao> NovaJanelaCopiaSeguranca();

} // namespace bv::maint::ui
