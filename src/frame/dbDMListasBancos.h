#pragma once
// The company-list data module: a login connection and the lists of companies and of the server's
// "taliscope" databases. No routine of the till opens them; the module only exists from start to end.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QObject>

class TDMListaBancos : public QObject {
  Q_OBJECT
public:
  explicit TDMListaBancos(QObject* parent = nullptr);
  ~TDMListaBancos() override;

  bv::db::Connection DBLogin; // never connected by the till
  bv::db::Query QListaEmpresas{&DBLogin};
  bv::db::Query QEmitenteLogin{&DBLogin};
  // The databases of DMConexao->DBPostgres's server whose name contains "taliscope" (any letter case).
  bv::db::Query UniMetaData;
};

extern TDMListaBancos* DMListaBancos;
