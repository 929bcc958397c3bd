#pragma once
// The self-service kiosk's routines: a customer turn from the start screen to the final message, the
// inactivity timer, the quantity of an item, the payment by the chosen form, the sale left open by a
// failed finishing, and the kiosk's sounds. The kiosk keeps no sale state: it drives the till's sale and
// payment routines, and shows its windows through its hooks (bvGanchosKiosk.h).
#include "persistence/bvEntidade.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

class QTimer;

// An item of the sale as the kiosk lists it.
struct TItemAutoAtendimento final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codprodutovenda = 0, Sequencia = 0;
  QString Descricao;
  double Quantidade = 0, Unitario = 0, Total = 0;
  bool Cancelado = false;
};

// A product tile of the second layout.
struct TProdutoAutoAtendimento final : bv::TbvEntidade {
  BV_ENTIDADE
  int Codproduto = 0;
  QString Codigo; // "Cód.: " and the product's code
  QString Descricao;
  double Preco = 0;
  QByteArray Foto;
};

class TFuncoesAutoAtendimento {
public:
  TFuncoesAutoAtendimento() = delete;

  // The main window's start on a kiosk: the timer stopped, a sale left open finished or cancelled, then
  // the start screen.
  static void ChamaPrincipalAutoAtendimento();
  // One customer turn; codigo: a code scanned on the start screen, or empty.
  static void IniciaAutoAtendimento(const QString& codigo);
  // The identification steps; each stores its value at once; false when the customer cancelled.
  static bool SolicitaFotoAutoAtendimento(int codvenda);
  static bool SolicitaCPFAutoAtendimento(int codvenda);
  static bool SolicitaTelefoneAutoAtendimento(int codvenda);
  // A scanned code into the open sale with its sound; true when registered.
  static bool LancaCodigo(const QString& codigo);
  // The first layout's sale window, a code not blank registered first (with its sound).
  static void ChamaVendaAutoAtendimento(const QString& codigo);
  // The second layout's sale window (it reads the tiles as it shows).
  static void ChamaVendaModelo2AutoAtendimento();
  // The payment choice over the payment screen; the payment screen's timer calls it in kiosk mode.
  static void ChamaSelecionaFPAutoAtendimento();

  // --- Inactivity ---
  // The full period again (configuracao2.pdv_tempoinatividadecancelarvenda_autoatendimento minutes; 0:
  // no rule, a running timer keeps running); nothing outside kiosk mode.
  static void ReiniciaTimerInatividade();
  static void ParaTimerInatividade();
  // The kiosk's inactivity timer (tmInatividadeAutoAtendimento): its time-out is
  // tmInatividadeAutoAtendimentoTimer, which runs CancelaAtendimentoPorInatividade.
  static QTimer& TimerInatividade();
  static void tmInatividadeAutoAtendimentoTimer();
  // The timer's action: the open sale cancelled without questions and every window above the start
  // screen dismissed.
  static void CancelaAtendimentoPorInatividade();

  // --- Items ---
  // The sale's items as the till lists them, by item number; SoValidos leaves the cancelled ones out (as
  // the till lists them on a kiosk).
  static std::vector<TItemAutoAtendimento> ItensVenda(int codvenda, bool SoValidos);
  // The sale's total (valortotalnf); 0 without a sale.
  static double TotalVenda(int codvenda);
  // The second layout's tiles: the products shown at the kiosk, by their position (their code when it is
  // below 0).
  static std::vector<TProdutoAutoAtendimento> ProdutosModelo2();
  // The item's quantity set, with the stock rules of a registered item: a rise beyond the stock is
  // refused ("Quantidade em Estoque Insuficiente!") when the shop sells no stock it lacks, and a stock
  // taken at registration follows the new quantity. A quantity of 0 or below is refused. True when stored.
  static bool AlteraQuantidadeItemAutoAtendimento(int codvenda, int sequencia, double quantidade);
  // The minus of an item: quantity 1 or below cancels it; otherwise one less (an item of a comanda asks
  // the administrator). True when something changed.
  static bool DiminuiItem(int codprodutovenda, int sequencia, double quantidade);

  // --- Payment ---
  enum class TResultadoPagamento {
    Recusado,   // not charged: the customer may choose again
    Finalizado, // charged and finished: the final message
    Pendente,   // charged, but the finishing failed: the sale stays open for its recovery
  };
  // The whole sale paid by the form of payment and finished.
  static TResultadoPagamento Pagar(int codformapagamento);
  // A sale open on the kiosk (a finishing that failed, or found at start): finished when its payments
  // cover it, otherwise cancelled. True when the till is free afterwards.
  static bool ConcluiVendaPendente();

  // --- Sounds ("Sons" beside the program; a missing file is silent) ---
  static void SomAdicionouItem();
  static void SomErro();
  static void SomRemoveuItem();
  static void SomFinalizouVenda();
  static void SomCapturaFoto();
  static void SomInformeCPF();
  static void SomInformeTelefone();
  static void TocaAudioIniciar();
};
