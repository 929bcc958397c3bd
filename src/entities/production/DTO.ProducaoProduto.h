#pragma once
// One component line of a production run (table producaoproduto, PostgreSQL only): what the run moved of
// one component, given back by the same amount when the run is undone.
#include "persistence/bvEntidade.h"

class TProducaoProduto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Sequencia = 0;
  int32_t Codproducao = 0;
  int32_t Codprodutoproducao = 0; // the component
  double Quantidadeunt = 0;       // per unit produced, as the recipe says
  double Quantidadetot = 0;       // for the whole run, at 4 places: what moved
  bool Naoalteraestoque = false;
  double Pesoporunidade = 0;
  double Porcentagemcomposicao = 0;
  int32_t Codprodutoproducaomaquina = 0;
  int32_t Codperdaprodutoproducaomaquina = 0;
  bool Estoquesecundario = false; // the component's secondary stock moved
};
