/*
 * Maps a sales order item to its local and cloud tables and works out the unit price at which it
 * enters a sale. Meta joins the product on each side to read its description, and locally also its
 * flag NaoImportarProdutoPedidoPdv. UnitarioPDV uses only Quantidade, Valorunitario and Valortotal
 * of the loaded item and changes none of them.
 */
#include "entities/order/DTO.ProdutoPedidoVenda.h"

#include "platform/rtl/BrFormat.h"

#include <cmath>

using namespace bv;
using T = TProdutoPedidoVenda;

const EntityMeta& TProdutoPedidoVenda::Meta()
{
  // The product is joined by codproduto locally and by produto_id in the cloud, which is why
  // Produto_ID is ignored on PostgreSQL. Both joins are inner, so an item without its product row
  // is not read through them.
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoPedidoVenda.TProdutoPedidoVenda")
          .tabela("produtopedidovenda", "item_vendas", "pp")
          .relacionamentoPg(" inner join produto p on p.codproduto = pp.codproduto ")
          .relacionamentoMy(" inner join produtos p on p.id = pp.produto_id ")
          .prop<&T::CodProdutoPedidoVenda>("CodProdutoPedidoVenda", campo("codprodutopedidovenda", "id", "pp"),
                                            PKPg | PKMy | AutoIncPG | AutoIncMy)
          .prop<&T::Codpedidovenda>("Codpedidovenda", campo("codpedidovenda", "venda_id", "pp"), FKPg | FKMy)
          .prop(BV_MEMBRO(Codproduto), FKPg | FKMy)
          .prop(BV_MEMBRO(Produto_ID), IgnorePg | FKMy)
          .prop(BV_MEMBRO(Quantidade), formatField(10, 3))
          .prop(BV_MEMBRO(Outros))
          .prop<&T::Valorunitario>("Valorunitario", campo("valorunitario", "valor", "pp"), formatField(10, 4))
          .prop<&T::Valortotal>("Valortotal", campo("valortotal", "valor_total", "pp"), formatField(10, 4))
          .prop<&T::Descontoitem>("Descontoitem", campo("descontoitem", "desconto", "pp"), formatField(15, 2))
          .prop(BV_MEMBRO(Descontoitemporcentagem), formatField(10, 4))
          .prop<&T::Acrescimoitem>("Acrescimoitem", campo("acrescimoitem", "outras_despesas", "pp"),
                                   formatField(15, 2))
          .prop(BV_MEMBRO(Acrescimoitemporcentagem), formatField(10, 4))
          .prop<&T::Valorst>("Valorst", campo("valorst", "valor_st", "pp"), formatField(15, 2))
          .prop(BV_MEMBRO(Observacaoitem), formatField(1000, 0))
          .prop(BV_MEMBRO(Precoalterado))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Sequenciaapp))
          .prop<&T::Descricao>("Descricao", campo("descricao", "nome", "p"), CampoJoinPg | CampoJoinMy,
                               formatField(50, 0))
          .prop(BV_MEMBRO(QtdBonificacao), formatField(10, 4))
          .prop<&T::QuantidadeProduto>("QuantidadeProduto", campo("quantidadeproduto", "", "pp"),
                                       IgnoreMy | DoubleZeroNull)
          .prop<&T::CodBaixarnoEstoque>("CodBaixarnoEstoque", campo("codbaixarnoestoque", "", "pp"), IgnoreMy | FKPg)
          .prop<&T::NaoImportarProdutoPedidoPdv>("NaoImportarProdutoPedidoPdv",
                                                 campo("naoimportarprodutopedidopdv", "naoimportarprodutopedidopdv", "p"),
                                                 CampoJoinPg | IgnoreMy)
          .prop(BV_MEMBRO(UnitarioOriginal))
          .prop(BV_MEMBRO(Deb_Cred))
          .build();
  return m;
}

double TProdutoPedidoVenda::UnitarioPDV() const
{
  // Both sides are rounded to the cent by the same function, which lets the exact comparison of
  // doubles below work: 3 x 3.33 gives 9.99 and matches a stored total of 9.99.
  const double a = RoundABNT(Quantidade * Valorunitario, 2);
  const double b = RoundABNT(Valortotal, 2);
  if (a == b) return Valorunitario;
  // Without a quantity no unit price reproduces the total: the stored one stays.
  if (!(std::abs(Quantidade) > 0) || !std::isfinite(Valortotal)) return Valorunitario;
  // The ten decimals keep the product right at the cent. With quantity 3, price 3.33 and total
  // 10.00, 9.99 differs from 10.00, so the result is 3.3333333333, and three times that rounds
  // back to 10.00. At two decimals it would fall to 3.33 again.
  return RoundABNT(Valortotal / Quantidade, 10);
}
