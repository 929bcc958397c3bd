#pragma once
// The till's sale routines on the never-constructed global PDV: the cash drawer (UPDV.Gaveta.cpp) and
// the weighed items (UPDV.Balanca.cpp).
#include <QString>

#include <cstdint>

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

  // --- Weighed items (UPDV.Balanca.cpp) ---
  // 13 characters beginning "2" or "3", unless the shop reads imported products' bar codes.
  static bool EhEtiquetaBalanca(const QString& codigo);
  // The product and quantity of a scale label, in the layout the shop's settings choose (weight, or
  // price divided by the product's price). A price label of a product not in the list gives false.
  // A code whose fields are no numbers raises.
  static bool DecodificaEtiquetaBalanca(const QString& codigo, int64_t& codproduto, double& quantidade);
  // Reads the counter scale (2000 ms); the weight, or 0 with the reading's message shown.
  // DM1->liberapeso tells whether a weight was accepted. An unstable first reading is read once more.
  static double LePesoBalanca(int tentativa = 1);
};
using PDV = TPDV;
