#pragma once
// The compact message window: borderless, sized to its text and centred on the screen.
#include "frame/ui/uAlertaBase.h"

class TFAlerta final : public TFAlertaBase {
  Q_OBJECT
public:
  explicit TFAlerta(QWidget* parent = nullptr);

protected:
  QString DicaToque() const override;
};

// Sizes the window for the trimmed text, measured with word breaking inside half the screen width: at
// least 406 x 136, then centred on the screen.
void AjustaTamanhoAlerta(TFAlerta* Alerta, const QString& Texto);

// The window while ExibeMensagem shows it; null otherwise.
extern TFAlerta* FAlerta;
