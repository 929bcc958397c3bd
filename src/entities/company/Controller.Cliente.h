#pragma once
// Customers: whether one can receive a fiscal document, the whole record, and its e-mail address.
#include "entities/company/DTO.Cliente.h"
#include "persistence/bvDAO.h"

#include <memory>

class TController_Cliente {
public:
  TController_Cliente() = delete;

  // A data-access object on `conn`, or on the default connection when it is null.
  static bv::ibvDAO<TCliente> GetDao(bv::db::Connection* conn = nullptr);

  // True when the customer has a valid CPF/CNPJ other than the emitter's own and a name, and, when
  // validaEndereco is set, street, number, district, municipality code and an 8-digit CEP. A missing
  // customer gives false; no emitter row raises a message saying so.
  static bool ValidaDestinatario(int32_t codcliente, bool validaEndereco, bv::db::Connection* conn = nullptr);
  // Every mapped column with the city and route; a new entity with Codcliente 0 when none matches.
  // Owned by the caller.
  static std::unique_ptr<TCliente> GetCliente(int32_t codcliente, bv::db::Connection* conn = nullptr);
  // The stored address; empty for code 0 (no query) or a missing customer.
  static QString GetEmail(int32_t codcliente, bv::db::Connection* conn = nullptr);
  // Stores the address alone (the row's change time stays). An address longer than the column raises
  // and writes nothing; a code that matches no row changes nothing.
  static void AtualizaEmail(int32_t codcliente, const QString& email, bv::db::Connection* conn = nullptr);
};
