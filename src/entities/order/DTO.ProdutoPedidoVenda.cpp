#include "entities/order/DTO.ProdutoPedidoVenda.h"

#include "platform/rtl/BrFormat.h"

#include <cmath>

using namespace bv;
using T = TProdutoPedidoVenda;

const EntityMeta& TProdutoPedidoVenda::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.ProdutoPedidoVenda.TProdutoPedidoVenda")
          .tabela("produtopedidovenda", "", "pp")
          .relacionamentoPg(" inner join produto p on p.codproduto = pp.codproduto ")
          .prop(BV_MEMBRO(CodProdutoPedidoVenda), PKPg | AutoIncPG)
          .prop(BV_MEMBRO(Codpedidovenda), FKPg)
          .prop(BV_MEMBRO(Codproduto), FKPg)
          .prop(BV_MEMBRO(Quantidade), formatField(10, 3))
          .prop(BV_MEMBRO(Outros))
          .prop(BV_MEMBRO(Valorunitario), formatField(10, 4))
          .prop(BV_MEMBRO(Valortotal), formatField(10, 4))
          .prop(BV_MEMBRO(Descontoitem), formatField(15, 2))
          .prop(BV_MEMBRO(Descontoitemporcentagem), formatField(10, 4))
          .prop(BV_MEMBRO(Acrescimoitem), formatField(15, 2))
          .prop(BV_MEMBRO(Acrescimoitemporcentagem), formatField(10, 4))
          .prop(BV_MEMBRO(Valorst), formatField(15, 2))
          .prop(BV_MEMBRO(Observacaoitem), formatField(1000, 0))
          .prop(BV_MEMBRO(Precoalterado))
          .prop(BV_MEMBRO(Imei), formatField(200, 0))
          .prop(BV_MEMBRO(Sequenciaapp))
          .prop<&T::Descricao>("Descricao", campo("descricao", "", "p"), CampoJoinPg, formatField(50, 0))
          .prop(BV_MEMBRO(QtdBonificacao), formatField(10, 4))
          .prop(BV_MEMBRO(QuantidadeProduto), DoubleZeroNull)
          .prop(BV_MEMBRO(CodBaixarnoEstoque), FKPg)
          .prop<&T::NaoImportarProdutoPedidoPdv>("NaoImportarProdutoPedidoPdv",
                                                 campo("naoimportarprodutopedidopdv", "", "p"), CampoJoinPg)
          .prop(BV_MEMBRO(UnitarioOriginal))
          .prop(BV_MEMBRO(Deb_Cred))
          .build();
  return m;
}

double TProdutoPedidoVenda::UnitarioPDV() const
{
  const double a = RoundABNT(Quantidade * Valorunitario, 2);
  const double b = RoundABNT(Valortotal, 2);
  if (a == b) return Valorunitario;
  // Without a quantity no unit price reproduces the total: the stored one stays.
  if (!(std::abs(Quantidade) > 0) || !std::isfinite(Valortotal)) return Valorunitario;
  return RoundABNT(Valortotal / Quantidade, 10);
}
