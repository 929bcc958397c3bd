#pragma once
// Claiming an order, a delivery or an order-sale for a sale under its row's lock, until the end of the
// caller's transaction: one already taken by another sale is refused, so two tills importing it at the
// same moment never make two sales of it.
#include "platform/rtl/Exceptions.h"

#include <cstdint>

namespace bv::db {
class Connection;
}

namespace bv::pedido {

enum class TOrigemVenda { Mesa, Entrega, PedidoVenda };

// The refusal of a claim: the row already names another sale (its message says which).
class EJaImportado : public Exception {
public:
  using Exception::Exception;
};

// While it lives, this session is the one importing the order (a session-level advisory lock, so a till
// that stops lets go): another till trying the same order meanwhile is told so at once, before it starts
// a sale of its own. Taken before the sale exists; the claim above still decides who gets the order.
class TImportacaoEmCurso {
public:
  TImportacaoEmCurso(TOrigemVenda Origem, int32_t Codigo, db::Connection* conn);
  ~TImportacaoEmCurso();
  TImportacaoEmCurso(const TImportacaoEmCurso&) = delete;
  TImportacaoEmCurso& operator=(const TImportacaoEmCurso&) = delete;
  // False when another session imports the order now.
  bool Obtida() const { return obtida_; }

private:
  db::Connection* conn_;
  int32_t classe_, codigo_;
  bool obtida_ = false;
};

// Locks the row; raises EJaImportado when it already names a sale other than CodVenda. With CodVenda above 0
// the row then names it. A key without a row is left alone.
void ReservaParaVenda(TOrigemVenda Origem, int32_t Codigo, int32_t CodVenda, db::Connection* conn);

} // namespace bv::pedido
