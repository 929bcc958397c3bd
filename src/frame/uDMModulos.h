#pragma once
// The application data modules that the program entry creates after TDM1, TDMConexao and TDMListaBancos
// and that belong to other subsystems, while the frame or a layer below their subsystem still reaches
// them. Here is only what the start relies on: each exists, in its global, from creation until it is
// freed; their datasets and routines come with their subsystems. The order route's modules (TDMPedido,
// TDMPDVPedido) live in tables/import and tables/orderroute, the prescription book's (TDMReceituario) in
// pharmacy.
#include "frame/uDMUteis.h"
#include "platform/db/Query.h"

#include <QObject>

#include <functional>

// Operator shifts. EnviarEmail is pointed by the connection set-up at the sale core's routine that
// e-mails the end-of-shift report: the shift-ending reports raise it with the movement and the report's PDF.
class TDMOperador : public QObject {
  Q_OBJECT
public:
  explicit TDMOperador(QObject* parent = nullptr);
  ~TDMOperador() override;
  std::function<void(int codmovimento, const QString& anexo)> EnviarEmail;
  // Set by the shift end, cleared by the balance: the shift reports printed meanwhile are e-mailed.
  bool Fechamento = false;
  // The shift open on this station's till (:codmovimentoacumulado), on DMConexao's connection; changes
  // wait for ApplyUpdates, and a new row takes its key from the sequence as it is appended.
  bv::db::Query TabMovimentoAcumulado;
  // The cash movements of the shift, written one at a time: it selects no row (codoperadordecaixa = 0), so
  // it is empty when opened; a row appended takes its key from the sequence, and waits for ApplyUpdates.
  bv::db::Query TabOperadorDeCaixa;
  // The statement and options of TabOperadorDeCaixa, given to the dataset q.
  static void PreparaTabOperadorDeCaixa(bv::db::Query& q);
  // The customers of the supply and withdrawal window, given its statement at its first use by the till:
  // one empty row and every customer (codcliente, razaosocialnome, cnpjcpf, telefone, limite, disponivel).
  bv::db::Query QListaCliente;
  // The employees the operator selection window lists, given its statement at each showing; after a
  // confirmation its current row is the one confirmed.
  bv::db::Query QSelecionaOperador;
};

// The till's printouts: the datasets of the sale documents, each given its statement at its first use by the
// printout routines (till/reports), prepared at its first run and then only run again; a dataset keeps the
// rows of its last run until the next.
class TDMPDVRelatorio : public QObject {
  Q_OBJECT
public:
  explicit TDMPDVRelatorio(QObject* parent = nullptr);
  ~TDMPDVRelatorio() override;

  // The end-of-sale documents (:codvenda, :codpgtomovimentoecf or :codcliente).
  bv::db::Query QListaPagamentosRel, QComprovanteTEF, QGuiaPagamento, QCadeiaPromissoria, QPromissoria, QSaldoDisponivelCliente,
      QCheque, QGuiaCheque, QGuiaPOS, QEntrega, QTrocoSolidario, QGerencialFP, QVenda, QProdutoVenda,
      QProdutoVendaAdicional;
  // The documents printed on demand.
  bv::db::Query QCupomDeTroca, QPromoCupom, QCancelamentoVenda, QVendaPedido, QProdutoVendaPedido,
      QPagamentoVendaPedido, QCliente, QReciboQuitacao, QRelItensQuitacao;
  // The till's movement summary by NFC-e status and form of payment (:d1, :d2, :codcaixa).
  bv::db::Query QResumoMovimentacao;
  // The last sale's linked payment lines the reprint prints again, earliest first (:codvenda).
  bv::db::Query QCupomGerencialUltimaVenda;
};

// The payment screen.
class TDMPagamentoPDV : public QObject {
  Q_OBJECT
public:
  explicit TDMPagamentoPDV(QObject* parent = nullptr);
  ~TDMPagamentoPDV() override;
  // The sale's lines not cancelled, first to last, each with its form's card flag and its card answer's
  // network (:codvenda); prepared on its first run, put on the connection of each use.
  bv::db::Query QListaPagamentosExcluir;
  // The sale's lines not cancelled, first to last, as the payment screen lists them: code, form, amount
  // paid and change (:codvenda).
  bv::db::Query QListaPagamento;
  // The total of the sale's live items whose product is not in promotion (:codvenda).
  bv::db::Query QItensSemPromocao;
  // The sale's customer code, the consumer's name and document as the payment screen shows them (:codvenda).
  bv::db::Query QConsumidorVenda;
  // The customer's fixed due day of the month for instalments (0: none) and whether it falls in the next
  // month (:codcliente).
  bv::db::Query QDiaParcelaCliente;
  // The sale's cheques (:codvenda) with cached updates: the confirmed cheque is appended, taking the
  // table's defaults (its key from the sequence), and written by ApplyUpdates.
  bv::db::Query TabCheque;
};

extern TDMOperador* DMOperador;
extern TDMPDVRelatorio* DMPDVRelatorio;
extern TDMPagamentoPDV* DMPagamentoPDV;

// The payment module, owned by the application, when the program start did not create it.
TDMPagamentoPDV& CriaDMPagamentoPDV();
