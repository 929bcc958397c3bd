#pragma once
// The client registration of an offline till, on the central server's database through its own
// connection: the connection, the client row, the city list and the outcome that the offline checks and
// the client routines use. The fields are shown by the registration window asked of the presenter
// (TPedidoCadastroCliente with Offline), so this holds no widgets.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

class TFCadastroClienteUtilOffline final {
public:
  TFCadastroClienteUtilOffline();

  bv::db::Connection ConnServidor; // server, user, password, database and port set by the caller
  bv::db::Query TabCliente;        // :codcliente
  bv::db::Query QListaCidade;
  int32_t CodCliente = 0;
  bool confirmou = false;
};

// Created by FuncoesUteis.ConectaServidorOffline; shown and freed by the client routines.
extern TFCadastroClienteUtilOffline* FCadastroClienteUtilOffline;
