#pragma once
// The neighbourhoods a shop delivers to, each with its delivery fee (table bairro).
#include "platform/db/Connection.h"

class TController_Bairro {
public:
  TController_Bairro() = delete;

  // The fee of the neighbourhood whose name is the customer's (compared in upper case); 0 when there is
  // none or the fee is not positive. A database error reaches the caller.
  static double TaxaBairroCliente(int32_t CodCliente, bv::db::Connection* conn = nullptr);
};
