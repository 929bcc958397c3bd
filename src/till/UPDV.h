#pragma once
// The till's sale routines on the never-constructed global PDV. Here: the cash drawer (UPDV.Gaveta.cpp).
#include <QString>

class TPDV {
public:
  TPDV() = delete;

  // --- Cash drawer ---
  // Binds DM1->ImpPOSGav to a printer make ("Texto", "Epson", "Elgin", "Bematech", "Daruma",
  // "Diebold"; any other text keeps the model) and a port. Errors reach the caller.
  static void ConfiguraImpressoraGaveta(const QString& modelo, const QString& porta);
  // Pulses the drawer: never when configuracao.abrirgaveta is off, for codvenda > 0 only when a payment
  // line of the sale opens the drawer, and only with a port set. A failure is written to the error log
  // and raised again with the same message.
  static void AbreGaveta(int codvenda);
};
using PDV = TPDV;
