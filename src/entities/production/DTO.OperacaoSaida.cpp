#include "entities/production/DTO.OperacaoSaida.h"

void TOperacaoSaida::LimpaDadosEstoque()
{
  BaixouEstoque = false;
  CodProducao = 0;
  QuantidadeBaixar = 0;
  CodBaixar = 0;
  VoltouEstoque = false;
  CodBaixarNoEstoque = 0;
  QuantidadeProduto = 0;
  TipoProduto.clear();
  QuantidadeBaixada.reset();
}
