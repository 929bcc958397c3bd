#pragma once
// "Relatório Movimentação Geral": the till's movement summary for a range of dates.
#include "till/reports/uJanelasRelatorios.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFRelMovimentacaoGeralPDV final : public QDialog {
  Q_OBJECT
public:
  explicit TFRelMovimentacaoGeralPDV(bv::relatorios::TRelMovimentacaoGeralRegras& regras, QWidget* parent = nullptr);
  QLineEdit *EdtDataInicial, *EdtDataFinal;
  QPushButton *BitBtnImprimir, *BitBtn2;

private:
  bv::relatorios::TRelMovimentacaoGeralRegras& regras_;
};

bool MostraRelMovimentacaoGeral(bv::relatorios::TRelMovimentacaoGeralRegras& regras);
