#pragma once
// The city picker of the customer registration, also as TFSelecaoCidadeOffline on the server's list. The
// rules are TSelecaoCidadeRegras.
#include "frame/uSelecioneacidadeRegras.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TGradeConsulta;

class TFSelecaoCidade final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecaoCidade(TSelecaoCidadeRegras& Regras, QWidget* parent = nullptr);

  TSelecaoCidadeRegras& Regras;
  QLabel* Label1;
  QLineEdit* Edit1;
  TGradeConsulta* DBGrid1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

  // Dismissing the window always empties Edit1.
  void done(int r) override;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};
