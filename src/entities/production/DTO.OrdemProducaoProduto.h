#pragma once
// An item of a production order (table ordemproducaoproduto, PostgreSQL only), read with its product.
#include "entities/production/DTO.OperacaoSaida.h"
#include "persistence/bvEntidade.h"

class TOrdemProducaoProduto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codordemproducaoproduto = 0;
  int32_t Codordemproducao = 0;
  int32_t Codproducao = 0;
  int32_t Codproduto = 0;
  double Previsao = 0;
  double Produzido = 0;
  bool Baixouestoque = false;
  bool Voltouestoque = false;
  QString Imei;
  QString Produto; // the product's description
  QString Unidademedida;
  bool Vendafracionada = false;

  // The item as a stock-out: the quantity produced, kind tmOrdemProducao.
  TOperacaoSaida ToOperacaoSaida() const;
};
