#pragma once
// The buy-X-pay-Y promotion's data module: its statement, made once on first use and kept for the run of
// the program, prepared on its first run and reopened for each sale.
#include "platform/db/Query.h"

class TDMPromocaoLevePague {
public:
  // The program's module, made on first use.
  static TDMPromocaoLevePague& DM();
  TDMPromocaoLevePague(const TDMPromocaoLevePague&) = delete;
  TDMPromocaoLevePague& operator=(const TDMPromocaoLevePague&) = delete;

  // The sale's products in active buy-X-pay-Y promotions, with their registered price (:codvenda).
  bv::db::Query QPromoLevePague;

  // QPromoLevePague reopened for the sale on the working connection.
  static bv::db::Query& Reabre(int codvenda);

private:
  TDMPromocaoLevePague();
};
