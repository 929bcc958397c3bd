#pragma once
// The layout editor of a grid ("Alterar Coluna"): which titled columns show, the font size and weight, or
// the default layout back. Whatever way it is left, the choices as they stand are applied.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class TDBGridC;

class TFEditarLista final : public QDialog {
public:
  explicit TFEditarLista(QWidget* parent = nullptr);
  QListWidget* clCampos;
  QLineEdit* EdtFonte;
  QCheckBox* CBNegrito;
  bool Restaurar = false;
};

void EditarLista(TDBGridC& grade);
