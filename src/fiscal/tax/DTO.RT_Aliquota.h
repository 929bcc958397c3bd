#pragma once
// The tax-reform rates of a validity period, national or for a state or municipality (table rt_aliquota).
#include "persistence/bvEntidade.h"

class TRT_Aliquota final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  bv::Nullable<TDate> Dtinivig;
  bv::Nullable<TDate> Dtfimvig;
  QString Uf;
  QString Codmunicipio;
  Currency Pcbs;
  Currency Pibsuf;
  Currency Pibsmun;
  Currency Pis;
  QString Descricao;
  bv::Nullable<TDateTime> Created_at;
  bv::Nullable<TDateTime> Updated_at;
};
