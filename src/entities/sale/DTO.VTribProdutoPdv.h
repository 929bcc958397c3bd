#pragma once
// A product's tax data for the till (view vtribprodutopdv), resolved for the emitter's regime; read only.
#include "persistence/bvEntidade.h"

class TVTribProdutoPdv final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codproduto = 0;
  QString Cstcsosn;
  double Aliquotaicms = 0;
  int32_t Codcfopsaida = 0;
  QString Ncm;
  QString Cti;
  QString Cest;
  QString Ncmcorreto;
  bool ContingenciaForcada = false;
  QString UnidadeMedida;
  QString CClassTrib_Nfce;
};
