#pragma once
// The client registration window of an offline till, on the central server's database through its own
// connection: the connection, the client row, the city list and the outcome that the offline checks and
// the client routines use. It shows no registration fields.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDialog>

class TFCadastroClienteUtilOffline final : public QDialog {
  Q_OBJECT
public:
  explicit TFCadastroClienteUtilOffline(QWidget* parent = nullptr);

  bv::db::Connection ConnServidor; // server, user, password, database and port set by the caller
  bv::db::Query TabCliente;        // :codcliente
  bv::db::Query QListaCidade;
  int32_t CodCliente = 0;
  bool confirmou = false;
};

// Created by FuncoesUteis.ConectaServidorOffline; shown and freed by the client routines.
extern TFCadastroClienteUtilOffline* FCadastroClienteUtilOffline;
