#pragma once
// One instalment of a stored card transaction (table parcelastef; PostgreSQL only); deleted with its
// result.
#include "persistence/bvEntidade.h"

namespace bv::tef {
struct TKitTEFRespParcela;
}

class TParcelasTef final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codparcelastef = 0;
  int32_t Codrespostatef = 0;
  TDateTime Vencimento;
  double Valor = 0;
  QString Nsuparcela;

  void FromKitTEFRespParcela(const bv::tef::TKitTEFRespParcela& p);
};
