#pragma once
// The till picker of a station whose till is not defined. The rules are TSelecionaCaixaRegras.
#include "frame/uSelecionaCaixaRegras.h"

#include <QDialog>

class QPushButton;
class TGradeConsulta;

class TFSelecionaCaixa final : public QDialog {
  Q_OBJECT
public:
  explicit TFSelecionaCaixa(TSelecionaCaixaRegras& Regras, QWidget* parent = nullptr);

  TSelecionaCaixaRegras& Regras;
  TGradeConsulta* DBGrid1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Confirma();
  void Cancela();
};
