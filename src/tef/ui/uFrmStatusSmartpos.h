#pragma once
// The window shown while a payment runs on the payment terminal: the amount, what the operator must do
// and the seconds since it appeared. No border and no button: only the caller's wait ends it.
#include "tef/pdv/bvGanchosTef.h"

#include <QDateTime>
#include <QDialog>

#include <functional>

class QFrame;
class QLabel;
class QProgressBar;
class QTimer;

class TFrmStatusSmartpos final : public QDialog, public bv::tef::ITelaStatusSmartpos {
public:
  explicit TFrmStatusSmartpos(QWidget* parent = nullptr);

  void DefinirPagamento(double Valor, const QString& Mensagem) override;
  void Exibir() override { exec(); }
  void FinalizarComSucesso() override;

  // "Valor: R$ 1.234,50"; minutes and seconds "01:15".
  static QString TextoValor(double valor);
  static QString TextoTempo(qint64 segundos);

  QFrame* pnFundo;
  QFrame* pnCabecalho;
  QFrame* pnConteudo;
  QLabel* lblTitulo;
  QLabel* lblValor;
  QLabel* lblMensagem;
  QLabel* lblTempo;
  QProgressBar* pgbProcessando;
  QTimer* tmrAtualiza;
  // The clock the counter reads.
  std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

protected:
  void showEvent(QShowEvent* e) override;
  // Esc and closing do not end it.
  void reject() override {}

private:
  void FormCreate();
  void FormShow();
  void tmrAtualizaTimer();
  QDateTime FInicio;
  bool FFinalizado = false;
};
