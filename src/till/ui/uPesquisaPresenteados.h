#pragma once
// "Pesquisa Presenteado": a gift list found by its code or either receiver's name, on the list window's
// own lists.
#include "till/uListaPresentesRegras.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFPesquisaPresenteado final : public QDialog {
  Q_OBJECT
public:
  explicit TFPesquisaPresenteado(TListaPresentesRegras& regras, QWidget* parent = nullptr);

  QLineEdit *edtCodigo = nullptr, *edtNome1 = nullptr, *edtNome2 = nullptr;
  QPushButton *btnConfirmar = nullptr, *btnCancelar = nullptr;
  QTableWidget* DBGrid1 = nullptr;

  // The list's row chosen when confirmed (an index of the rules' Listas), -1 otherwise.
  int Escolhida() const;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  void Ordena(int coluna);
  TListaPresentesRegras& regras_;
  std::vector<int> ordem_;
  int coluna_ = 0;
  bool ordenando_ = false;
};
