#pragma once
// "Movimentações": the till's sales with the NFC-e bar, the period, order and status choices and the
// list menu of contingency.
#include "till/uVisualizarVendasRegras.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TFVisualizarVendas final : public QDialog {
  Q_OBJECT
public:
  explicit TFVisualizarVendas(TVisualizarVendasRegras& regras, QWidget* parent = nullptr);

  QTableWidget* DBGrid1;
  QPushButton *btnTransmitir, *btnImprimir, *btnConsultar, *btnEMail, *btnCancelar, *btnInutilizar,
      *btnRecuperar, *btnEntrarContingencia, *btnSairContingencia;
  QComboBox *cbStatus, *cbExibicao, *cbOrdem;
  QLineEdit* edtNumeroNF;

protected:
  void showEvent(QShowEvent* e) override;

private:
  void Exibe(int linha);
  int Atual() const;
  void Comando(const std::function<void(int)>& c);
  TVisualizarVendasRegras& regras_;
  bool mostrado_ = false;
};

bool MostraVisualizarVendas(TVisualizarVendasRegras& regras);
