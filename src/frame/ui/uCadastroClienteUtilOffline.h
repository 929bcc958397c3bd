#pragma once
// The client registration window of an offline till, on the central server's database through its own
// connection. Here only what the offline checks and the client routines use of it: the connection, the
// client row and the city list, and the outcome; the registration screen itself comes with the
// back-office registers.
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
