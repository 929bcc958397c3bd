#pragma once
// "Importar Comanda": a comanda or table imported by its typed number; F5 shows its items, F6 releases
// it, F10 the minimal settings. The rules live in TImportaComandaRegras.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TFImportaComanda final : public QDialog {
  Q_OBJECT
public:
  explicit TFImportaComanda(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* edtComanda;
  QPushButton* BitBtn1; // "&Confirmar"
  QPushButton* BitBtn2; // "C&ancelar"
  QLabel* Label2;
  QLabel* Label3;
  QLabel* lbMenuFiscal;

  void BitBtn1Click();

protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

// "Visualizar Comanda": the valid items of one comanda under its title and total; Esc shuts it.
class QTableWidget;

class TFVisualizarComanda final : public QDialog {
  Q_OBJECT
public:
  TFVisualizarComanda(const QString& Titulo, const QString& Total, int Codpedido, QWidget* parent = nullptr);

  QWidget* pnProdutos; // white, under the title and the items
  QLabel* Panel4;
  QTableWidget* DBGridC2;
  QWidget* pnTotal; // white, under the total and the hint
  QLabel* lbTotal;
  QLabel* Label1;
};
