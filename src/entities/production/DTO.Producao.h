#pragma once
// A production run (table producao, PostgreSQL only): a quantity of a composite product made from its
// recipe, for a document item or on its own. Its component lines are TProducaoProduto.
#include "persistence/bvEntidade.h"

class TProducao final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codproducao = 0;
  TDate Data;
  int32_t Codprodutogerado = 0;
  double Qtdproducao = 0;
  QString Status; // "Produzido" or "Desfeito"
  bool Naoalteraestoque = false;
  int32_t Codproducaomaquina = 0;
  int32_t Codpedidovenda = 0;
  int32_t Codvenda = 0;
  double Custototal = 0;
  TDate Datafim;
  QString Elaboradopor;
  QString Aprovadopor;
  int32_t Codloteproduto = 0;
  int32_t Codpedido = 0;
  int32_t Codentrega = 0;
  int32_t Codcompra = 0;
  int32_t Sequenciaitem = 0;
  bool TipoEntrada = false; // made by a stock-in
  int32_t CodOrdemProducao = 0;
};
