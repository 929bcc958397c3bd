#pragma once
// The receivables' data module: every statement of the till's receivables (the customer, the open and the
// settled instalments, the settlement update, the items behind an instalment, the interest and fine
// settings and the remaining instalment's row), made once on the first F9 (CriaDMReceber) and kept for the
// run of the program, each statement prepared on its first run and reopened on the connection it is given.
#include "platform/db/Query.h"

class TDMReceber {
public:
  TDMReceber();
  TDMReceber(const TDMReceber&) = delete;
  TDMReceber& operator=(const TDMReceber&) = delete;

  bv::db::Query QCliente;       // one customer's code, name and document (:codcliente)
  bv::db::Query QListaParcelas; // a customer's open instalments, unmarked, by due date (:codcliente)
  bv::db::Query QQuitarContas;  // settles one instalment still open (:cod and the settlement's values)
  bv::db::Query QItensVenda;    // the live items of the sale behind an instalment (:codvenda)
  bv::db::Query QItensPedido;   // the items of the order behind an instalment (:codpedido)
  bv::db::Query QQuitadas;      // a customer's instalments settled since a day, unmarked (:codcliente, :d1)
  bv::db::Query QConfigFinanc;  // the shop's interest and fine settings
  // Every column of contasareceber and no row, with cached updates: the remaining instalment of a
  // settlement is appended to it and applied at once.
  bv::db::Query TabContaReceber;
};

// The program's module; null until CriaDMReceber.
extern TDMReceber* DMReceber;
// Makes the module when it does not exist yet.
void CriaDMReceber();
// The module's statement `q` closed and put on `conn`, ready for its parameters (the module made first).
bv::db::Query& ConsultaReceber(bv::db::Query TDMReceber::* q, bv::db::Connection* conn);
