#pragma once
// Restaurant tables and comandas with their orders, as an order becomes a sale: the order, its items and
// partial payments, the table's name, the settling of the order by the sale and its release when that
// sale is cancelled. Every list and record returned is new and owned by the caller.
#include "entities/order/DTO.AcaoMesa.h"
#include "entities/order/DTO.Mesa.h"
#include "persistence/bvDAO.h"

#include <QList>
#include <QMap>

#include <memory>

// An order's totals with the service charge; computed, never stored by itself.
struct TTotaisPedido {
  double TotalProdutos = 0;
  double Comissao = 0;   // rounded to 2 decimals
  double TotalGeral = 0; // products + charge + the order's surcharge - its discount
  int32_t QtdRodizio = 0;
};

class TController_Mesa {
public:
  TController_Mesa() = delete;

  static bv::ibvDAO<TMesa> GetDao(bv::db::Connection* conn = nullptr);
  static bv::ibvDAO<TPedido> GetDaoPedido(bv::db::Connection* conn = nullptr);
  static bv::ibvDAO<TProdutoPedido> GetDaoProdutoPedido(bv::db::Connection* conn = nullptr);
  // The table row alone (no order attached); Codmesa 0 when there is none.
  static std::unique_ptr<TMesa> GetMesa(int32_t Codmesa, bv::db::Connection* conn = nullptr);
  // By code when above 0, else by name (the typed number: "007" finds "7", text that is no number finds
  // "0"); with the order on request, its valid main lines (all with IncluirCancelados) and its partial
  // payments not cancelled. Codmesa 0 when nothing matched.
  static std::unique_ptr<TMesa> GetMesa(int32_t Codmesa, const QString& Nome, bool ComPedido, bool ComProdutos,
                                        bool ComPagamentos, bool IncluirCancelados,
                                        bv::db::Connection* conn = nullptr);
  // The typed number as a table name: digits without leading zeros, "0" for anything else.
  static QString NomeDigitado(const QString& Texto);
  // The table's nome; a table without a row raises.
  static QString GetNomeMesa(int32_t Codmesa, bv::db::Connection* conn = nullptr);
  // The order, with no lists; every field at its default (CodPedido 0) when there is no row.
  static std::unique_ptr<TPedido> GetPedido(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // Frees the order with its item and payment lists; nothing for none.
  static void LiberaObjetoPedido(std::unique_ptr<TPedido>& Pedido);
  // Its items by insertion time (then key): only "Válido" ones unless IncluirCancelados, only main lines
  // (sequenciaacrescimo 0) unless IncluirAcrescimos.
  static std::unique_ptr<TListaProdutoPedido> GetProdutos(int32_t CodPedido, bool IncluirCancelados,
                                                          bool IncluirAcrescimos, bv::db::Connection* conn = nullptr);
  // Its partial payments; the cancelled ones only with IncluirCancelados.
  static std::unique_ptr<TListaPagamentoParcial> GetPagamentos(int32_t CodPedido, bool IncluirCancelados,
                                                               bv::db::Connection* conn = nullptr);
  // The latest insertion time of the order's items; 0 without items.
  static TDateTime GetUltimaInsercao(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // In memory only: a free table ("LIVRE", no order, no customer, no last item).
  static void LiberaMesa(TMesa& Mesa);
  // Settles the order by the sale: Fechado, the sale's number and, when it has none, the time of its last
  // item as its closing time; the whole order stored; its table freed when it still holds this order (both
  // or neither); then the dashboard event "FINALIZACAO". An order without a row (CodPedido 0) raises.
  static void FinalizaPedido(TPedido& Pedido, int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // The table and comanda orders of the sale no longer name it.
  static void DesvinculaVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  static void SetCodVenda(int32_t CodPedido, int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Claims the order for the sale: one conditional update of an order neither cancelled nor billed; false
  // when another sale has it (of two tills at once, the second waits for the first and is refused).
  static bool ReservaPedido(int32_t CodPedido, int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Claims an open comanda's order for the sale, or confirms it is that sale's already: one conditional
  // update of an order not cancelled that names no other sale and is still open, or closed only for its
  // bill (its table "ABERTA" still holding it). False otherwise (of two tills at once, the second waits
  // for the first and is refused).
  static bool ReservaComanda(int32_t CodPedido, int32_t CodVenda, bv::db::Connection* conn = nullptr);

  // The order's totals over its valid main lines not eaten within a cover, leaving out SequenciasExcluidas
  // and taking ItemAlterado's total for its line; the charge with the shop's percentage unless the order
  // or the product is exempt.
  static TTotaisPedido CalculaTotaisPedido(const TPedido& Pedido, const QList<int32_t>& SequenciasExcluidas = {},
                                           const TProdutoPedido* ItemAlterado = nullptr,
                                           bv::db::Connection* conn = nullptr);
  // Stores those totals on the order; an order without a row is left alone.
  static void AtualizaTotaisPedido(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // When the table's order has no valid main line: the table freed and the order closed and cancelled, in
  // one transaction; true then. False, with nothing written, otherwise or on an error.
  static bool FechaMesaSemItens(int32_t Codmesa, bv::db::Connection* conn = nullptr);
  // An order its table still holds and without a valid main line: cancelled, closed now; true then.
  static bool FechaPedidoSemItens(int32_t CodPedido, bv::db::Connection* conn = nullptr);
  // Frees the table and cancels its order with the reason, gives the order's stock back and removes its
  // cash-book rows, all in one transaction; the event "CANCELAMENTO" once done. On an error nothing is
  // changed and the answer is false (raised again with RaiseOnError).
  static bool CancelaMesa(int32_t Codmesa, const QString& Motivo, bool RaiseOnError,
                          bv::db::Connection* conn = nullptr);
  static void LiberaObjetoMesa(std::unique_ptr<TMesa>& Mesa);
  static void LiberaObjetoAcaoMesa(std::unique_ptr<TAcaoMesa>& Acao);
  static void LiberaListaProdutos(std::unique_ptr<TListaProdutoPedido>& Lista);

  // Joining tables: every table of Mesas (read again, each entry replaced) goes into MesaDestino's order
  // with its valid lines (stock moved to the copies), its partial payments and its per-item payments; the
  // joined tables are freed and their orders closed as joined. All tables are checked first, and the whole
  // join is one transaction: a refusal or a failure leaves every table as it was ("Mensagem"); success
  // answers "Mesa Juntar OK". The texts begin with the shop's word for its tables (TipoMesa).
  static std::unique_ptr<TAcaoMesa> JuntarMesas(const TMesa& MesaDestino, bv::TObjectList<TMesa>& Mesas,
                                                bv::db::Connection* conn = nullptr);
  // Empty when the table may take part in a join, else why not.
  static QString ValidaMesaJuntar(const TMesa& Mesa, bv::db::Connection* conn = nullptr);
  // "Mesa" when the shop calls its orders tables (configuracao.tipomesa), else "Comanda".
  static QString TipoMesa(bv::db::Connection* conn = nullptr);
  // Copies of the lines in the target order (main lines first, add-ons pointed at their main line's copy),
  // each taking its stock; Sequencias maps every old line to its copy. Modo 0: the copies' print state
  // cleared, then marked "0"; 1: kept; 2 (join): "1" with the origin table. Then the target's totals. One
  // transaction.
  static void TransfereProdutos(bv::TObjectList<TProdutoPedido>& Itens, int32_t CodPedidoDestino,
                                int32_t CodMesaOrigem, int Modo, const QString& Observacao,
                                QMap<int32_t, int32_t>& Sequencias, bv::db::Connection* conn = nullptr);
  // The per-item payments of every old line follow its copy into the target order.
  static void TransferePagamentosItens(const QMap<int32_t, int32_t>& Sequencias, int32_t CodPedidoDestino,
                                       bv::db::Connection* conn = nullptr);
  // Marks "0" the order's valid lines without print state: only those listed (Somente), all but those
  // (Exceto), or all (both); nothing with neither, or with an empty list for one of them.
  static void AtualizaImpressaoItens(int32_t CodPedido, const QList<int32_t>& ListaSequencias, bool Somente,
                                     bool Exceto, bv::db::Connection* conn = nullptr);
};
