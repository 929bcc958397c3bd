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
  // The IBPT row of the NCM, read with the view (0 and 0 when it has none).
  int32_t Codibpt = 0;
  double AliqNacionalIbpt = 0;
  // The two above came with the view's row; a view built by hand has them not.
  bool IbptLido = false;
};
