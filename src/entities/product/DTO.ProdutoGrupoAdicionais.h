#pragma once
// An add-on group of a product (produtogrupoadicionais; produtogrupoadicionais on the cloud side): the
// active products of a product group offered as options with the main product, and the rules of the
// choice. Written by the back office only.
#include "persistence/bvEntidade.h"
#include "persistence/bvNullable.h"

class TProdutoGrupoAdicionais final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codprodutogrupoadicionais = 0;
  int32_t Empresa_id = 0;
  int32_t Codproduto = 0;
  int32_t Codgrupo = 0;
  QString Tipo; // "Grátis": the options cost nothing
  QString Obs;  // the group's title
  int32_t Quantidademinima = 0;
  int32_t Quantidademaxima = 0;
  int32_t Posicao = 0;
  QString Comportamento_preco;
  bool Obrigatorio = false;
  bool Inativo = false;
  bv::Nullable<int32_t> Codtamanho_aplicavel;
  TDateTime Created_at;
  TDateTime Updated_at;
  QString Modo_selecao = QStringLiteral("UNICO");
};
