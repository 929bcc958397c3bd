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

// The base dialog; each kind below fixes its value control and operators.
class TFFiltroPadrao : public QDialog {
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

class TFFiltroString final : public TFFiltroPadrao {
public:
  TFFiltroString(const QString& Coluna, const QString& Caption, QWidget* parent = nullptr);
};
class TFFiltroInteger final : public TFFiltroPadrao {
public:
  TFFiltroInteger(const QString& Coluna, const QString& Caption, QWidget* parent = nullptr);
};
class TFFiltroDouble final : public TFFiltroPadrao {
public:
  TFFiltroDouble(const QString& Coluna, const QString& Caption, QWidget* parent = nullptr);
};
class TFFiltroDate final : public TFFiltroPadrao {
public:
  TFFiltroDate(const QString& Coluna, const QString& Caption, QWidget* parent = nullptr);
};
class TFFiltroBoolean final : public TFFiltroPadrao {
public:
  TFFiltroBoolean(const QString& Coluna, const QString& Caption, QWidget* parent = nullptr);
};

// Each opens its kind of dialog for one column, modally: the confirmed filter, none when cancelled.
std::optional<bv::retaguarda::TPedidoFiltro> ChamaFiltroString(const QString& Coluna, const QString& Caption,
                                                               QWidget* parent = nullptr);
std::optional<bv::retaguarda::TPedidoFiltro> ChamaFiltroInteger(const QString& Coluna, const QString& Caption,
                                                                QWidget* parent = nullptr);
std::optional<bv::retaguarda::TPedidoFiltro> ChamaFiltroDouble(const QString& Coluna, const QString& Caption,
                                                               QWidget* parent = nullptr);
std::optional<bv::retaguarda::TPedidoFiltro> ChamaFiltroDate(const QString& Coluna, const QString& Caption,
                                                             QWidget* parent = nullptr);
std::optional<bv::retaguarda::TPedidoFiltro> ChamaFiltroBoolean(const QString& Coluna, const QString& Caption,
                                                                QWidget* parent = nullptr);

// Opens the dialog that fits the field class ("TStringField" ...) and adds its filter to the list's
// filters; false when nothing was added (cancelled, no dialog for the class, no condition).
bool AdicionaFiltro(const QString& Coluna, const QString& Caption, const QString& Classe,
                    bv::retaguarda::TFiltrosLista& filtros, QWidget* parent = nullptr);
