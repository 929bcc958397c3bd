#pragma once
// A bar code of a product (table codigobarra on both sides), with its quantity factor, discount index and
// free texts. A record with Codproduto 0 stands for no bar code.
#include "persistence/bvEntidade.h"
#include "platform/rtl/DateTime.h"

class TCodigoBarra final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Empresa_id = 0;
  int32_t Codcodigobarra = 0;
  int32_t Codproduto = 0;
  QString Codigobarra;
  int32_t Fatorbaixa = 0;
  double Indicedesconto = 0;
  QString Campo1;
  QString Campo2;
  QString Status;
  TDateTime Created_at;
  TDateTime Updated_at;
};
