#pragma once
// The typed filter dialogs of a list column: "Filtrar Texto", "Filtrar Valor", "Filtro Data" and
// "Filtrar Opção", an operator and a value; F9 confirms, F10 cancels, F7 calls support.
#include "backoffice/uFuncoesModuloFiltro.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class TFFiltroPadrao final : public QDialog {
public:
  TFFiltroPadrao(bv::retaguarda::TTipoColuna tipo, const QString& Coluna, const QString& Caption,
                 QWidget* parent = nullptr);

  QComboBox* cbOperador;
  QLabel* lbCampo;
  QLineEdit* edtCampo = nullptr;
  QDateEdit* dtData = nullptr;
  QCheckBox* chCampo = nullptr;
  QPushButton *BtnCancelar, *BtnSuporte, *BtnConfirmar;
  // What was confirmed; empty when cancelled.
  std::optional<bv::retaguarda::TPedidoFiltro> Retorno;

protected:
  void keyPressEvent(QKeyEvent* e) override;

private:
  QString coluna_, caption_;
};

// Opens the dialog that fits the field class ("TStringField" ...) and adds its filter to the list's
// filters; false when nothing was added (cancelled, no dialog for the class, no condition).
bool AdicionaFiltro(const QString& Coluna, const QString& Caption, const QString& Classe,
                    bv::retaguarda::TFiltrosLista& filtros, QWidget* parent = nullptr);
