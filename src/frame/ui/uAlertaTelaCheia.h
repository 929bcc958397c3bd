#pragma once
// The full-screen message window of touch and self-service tills; in touch mode it may go away by itself
// after the configured time.
#include "frame/ui/uAlertaBase.h"

#include <QTimer>

class TFAlertaTelaCheia final : public TFAlertaBase {
  Q_OBJECT
public:
  explicit TFAlertaTelaCheia(QWidget* parent = nullptr);

  QTimer tmFechaAlerta; // disabled until FormShow; 10000 ms by design
  void tmFechaAlertaTimer();

protected:
  void FormShow() override;
  QString DicaToque() const override;
};

// The window while ExibeMensagem shows it; null otherwise.
extern TFAlertaTelaCheia* FAlertaTelaCheia;
