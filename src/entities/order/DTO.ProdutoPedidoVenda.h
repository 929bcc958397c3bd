#pragma once
// An item of a sales order (table produtopedidovenda), read with its product's description and its
// product's flag that keeps it out of the till. The till only reads items.
#include "persistence/bvEntidade.h"
#include "persistence/bvNullable.h"

class TProdutoPedidoVenda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t CodProdutoPedidoVenda = 0;
  int32_t Codpedidovenda = 0;
  int32_t Codproduto = 0;
  int32_t Produto_ID = 0; // cloud side only
  double Quantidade = 0;
  int32_t Outros = 0;
  double Valorunitario = 0;
  double Valortotal = 0; // before the item's discount and surcharge
  double Descontoitem = 0;
  double Descontoitemporcentagem = 0;
  double Acrescimoitem = 0;
  double Acrescimoitemporcentagem = 0;
  double Valorst = 0;
  QString Observacaoitem;
  bool Precoalterado = false;
  QString Imei;
  int32_t Sequenciaapp = 0;
  QString Descricao; // the product's, read only
  double QtdBonificacao = 0;
  double QuantidadeProduto = 0; // moved in the stock of CodBaixarnoEstoque
  int32_t CodBaixarnoEstoque = 0; // 0: Codproduto's own stock
  bool NaoImportarProdutoPedidoPdv = false; // the product's, read only
  bv::Nullable<double> UnitarioOriginal;
  bv::Nullable<double> Deb_Cred;

  // The unit price the item enters a sale at: Valorunitario while quantity times it gives Valortotal at
  // the cent (ABNT), else Valortotal / Quantidade at 10 decimals; an item without quantity keeps
  // Valorunitario.
  double UnitarioPDV() const;
};
