#pragma once
// Deliveries and counter orders as they become sales: the order, its items as they go into the sale, its
// partial payments, its settling by the sale and its release when that sale is cancelled. Every list and
// record returned is new and owned by the caller.
#include "entities/order/DTO.Entrega.h"
#include "entities/order/DTO.PagamentoParcial.h"
#include "entities/order/DTO.ProdutoEntrega.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_Entrega {
public:
  TController_Entrega() = delete;

  static bv::ibvDAO<TEntrega> GetDao(bv::db::Connection* conn = nullptr);
  // The data access of its partial payments and of its items, on the same connection.
  static bv::ibvDAO<TPagamentoParcial> GetDaoPagamentoParcial(bv::db::Connection* conn = nullptr);
  static bv::ibvDAO<TProdutoEntrega> GetDaoProdutoEntrega(bv::db::Connection* conn = nullptr);
  // The delivery; every field at its default (Codentrega 0) when there is no row.
  static std::unique_ptr<TEntrega> GetEntrega(int32_t CodEntrega, bv::db::Connection* conn = nullptr);
  // Its items by sequencia; add-on lines only with ComAcrescimos, cancelled items only with ComCancelados.
  static std::unique_ptr<TListaProdutoEntrega> GetProdutos(int32_t CodEntrega, bool ComCancelados,
                                                           bool ComAcrescimos, bv::db::Connection* conn = nullptr);
  // The items as they go into a sale, by sequencia: add-on lines dropped when the setting
  // NaoImportarAcrescimoEntrega is on, else kept with unit value and total 0; a composite product that
  // registers its components one by one replaced by one line per recipe row (the composite's Sequencia
  // kept, its total shared by the rows' price shares, the rounding difference on the largest line).
  static std::unique_ptr<TListaProdutoEntrega> GetProdutosVenda(int32_t CodEntrega, bool ComCancelados,
                                                                bool ComAcrescimos,
                                                                bv::db::Connection* conn = nullptr);
  // Its partial payments; the cancelled ones only with ComCancelados.
  static std::unique_ptr<TListaPagamentoParcial> GetPagamentos(int32_t CodEntrega, bool ComCancelados,
                                                               bv::db::Connection* conn = nullptr);
  // The latest insertion time of its items, cancelled and add-on lines included; 0 without items.
  static TDateTime GetUltimaInsercao(int32_t CodEntrega, bv::db::Connection* conn = nullptr);
  // Settles the delivery by the sale: "Fechada", the sale's number and, when it has none, the time of its
  // last item as its closing time; then the dashboard event "FINALIZACAO". Only those three columns are
  // written, in one transaction, so a change another station stored meanwhile is kept. A delivery without
  // a row raises.
  static void FinalizaEntrega(int32_t CodEntrega, int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Links the delivery to the sale (codvenda only).
  static void SetCodVenda(int32_t CodEntrega, int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // Sets the delivery "Fechada" (status only; no dashboard event).
  static void Fecha(int32_t CodEntrega, bv::db::Connection* conn = nullptr);
  // A delivery without live main items (every item cancelled, or only add-on lines) is set "Fechada": true.
  // Any other delivery is left untouched: false; an error answers false too.
  static bool FechaSemItens(int32_t CodEntrega, bv::db::Connection* conn = nullptr);
  // The deliveries of the sale no longer name it (importable again; their status stays).
  static void DesvinculaVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
  // The delivery fee of the delivery the sale was made from, 0 when none.
  static double TaxaEntregaDaVenda(int32_t CodVenda, bv::db::Connection* conn = nullptr);
};
