#pragma once
// The neighbourhood register's data module: the register's row, the search's rows, the payment screen's fee
// list and a customer's fee. Created on first use (bv::retaguarda::bairro::CriarDM) on the connection
// module's working connection (TDMConexao.DBPostgres), or on the one its caller gives; it lives until the
// program ends.
#include "platform/db/Query.h"

class TDMBairro final {
public:
  explicit TDMBairro(bv::db::Connection* conn);

  // The register's and the search's statements, which their windows run.
  static QString SqlTabBairro();
  static QString SqlPesquisaBairro();

  bv::db::Query TabBairro;       // one neighbourhood (:codbairro): codbairro, nome, taxa
  bv::db::Query QPesquisaBairro; // every neighbourhood
  bv::db::Query QExibeBairro;    // every neighbourhood by name, for the fee list
  bv::db::Query QTaxaCliente;    // the customer (:codcliente) with the fee of the neighbourhood of its name

  // Every dataset closed and put on `conn` when it stands on another.
  void UsaConexao(bv::db::Connection* conn);
};

extern TDMBairro* DMBairro;
