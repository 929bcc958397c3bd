#pragma once
// A restaurant table or comanda (table mesa; PostgreSQL only): "LIVRE" with no order, or "ABERTA" holding
// its current order in Codpedido. The order's people, seller, total and covers, the pending production
// and what was already paid are read through its joins. Pedido is filled on request and owned by the table.
#include "entities/order/DTO.Pedido.h"
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

#include <memory>

class TMesa final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codmesa = 0;
  QString Nome;
  QString Status;
  QString Nomecliente;
  bool Fecharmesa = false;
  int32_t Codpedido = 0;
  int32_t Numpessoas = 0;
  QString Garcom;
  std::unique_ptr<TPedido> Pedido; // not a column
  bool ProducaoPendente = false;
  int32_t CodVendedor = 0;
  double ValorTotalGeral = 0;
  double TotalPago = 0;
  bv::Nullable<TDateTime> DataUltimoItem;
  QString TelefoneCliente;
  QString NomeCliente2;
  int32_t QtdRodizio = 0;
};
