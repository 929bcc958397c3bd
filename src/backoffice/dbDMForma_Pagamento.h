#pragma once
// The payment-form register's data module: the list of every form of payment that lookup combos show.
// Created on first use (bv::retaguarda::formapagamento::CriarDM) on the connection module's working
// connection (TDMConexao.DBPostgres); it lives until the program ends.
#include "platform/db/Query.h"

class TDMForma_Pagamento final {
public:
  TDMForma_Pagamento();
  // codformapagamento ("Código") and descricao ("Descrição Geral") of every form of payment.
  bv::db::Query QListaLoockupForma_Pagamento;
};

extern TDMForma_Pagamento* DMForma_Pagamento;

// TDMConexao's DBPostgres; raises "Conexão com o Banco de Dados Não Iniciada" without the module.
bv::db::Connection& ConexaoFormaPagamento();
