#pragma once
// The promotion windows: the alerts of the quantity and buy-X-pay-Y promotions, the offers that list a
// promotion's forms of payment and the values window that splits the promotional total over them. Each
// maps its controls to the rules it is given and decides nothing itself.
#include "payment/promotions/uPromocoes.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

// TFAlertaPromocaoPorQuantidade and TFAlertaPromoLevePague.
class TFAlertaPromocao final : public QDialog {
  Q_OBJECT
public:
  explicit TFAlertaPromocao(TAlertaPromocaoRegras& Regras, QWidget* parent = nullptr);
  QLabel* lbAlerta;
  QTableWidget* DBGridC1;
};

// TFMensagemPromocaoPagamento and TFAlertaPromocaoPorQuantidadeEFPagamento.
class TFOfertaPromocao final : public QDialog {
  Q_OBJECT
public:
  explicit TFOfertaPromocao(TOfertaPromocaoRegras& Regras, QWidget* parent = nullptr);
  QLabel* lbMensagem;
  QTableWidget* DBGridC1;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

protected:
  bool eventFilter(QObject* o, QEvent* e) override;

private:
  TOfertaPromocaoRegras& r_;
};

class TFPromocaoPagamentoValores final : public QDialog {
  Q_OBJECT
public:
  explicit TFPromocaoPagamentoValores(TPromocaoPagamentoValoresRegras& Regras, QWidget* parent = nullptr);
  QLabel* lbMensagem;
  QTableWidget* DBGridC1;
  QLabel* lbTotais;
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

private:
  void LeValores();
  void AtualizaTotais();
  void EditaValor();
  void Enter();
  void Confirmar();
  TPromocaoPagamentoValoresRegras& r_;
};
