#include "entities/till/DTO.LivroCaixa.h"

using namespace bv;
using T = TLivroCaixa;

namespace {
Campo C(const char* pg)
{
  return campo(QString::fromLatin1(pg), QString(), QStringLiteral("l"));
}
} // namespace

const EntityMeta& TLivroCaixa::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.LivroCaixa.TLivroCaixa")
                                   .tabela("livrocaixa", "", "l")
                                   .prop<&T::Codlivrocaixa>("Codlivrocaixa", C("codlivrocaixa"), PKPg | AutoIncPG)
                                   .prop<&T::Tipo>("Tipo", C("tipo"), formatField(1, 0))
                                   .prop<&T::Datalancamento>("Datalancamento", C("datalancamento"))
                                   .prop<&T::Valor>("Valor", C("valor"))
                                   .prop<&T::Descricao>("Descricao", C("descricao"), formatField(100, 0))
                                   .prop<&T::Saldoacumulado>("Saldoacumulado", C("saldoacumulado"))
                                   .prop<&T::Valorsaldo>("Valorsaldo", C("valorsaldo"))
                                   .prop<&T::Codplanoconta>("Codplanoconta", C("codplanoconta"))
                                   .prop<&T::Codpagamentoparcial>("Codpagamentoparcial", C("codpagamentoparcial"), FKPg)
                                   .prop<&T::Codpedido>("Codpedido", C("codpedido"), FKPg)
                                   .prop<&T::Codentrega>("Codentrega", C("codentrega"), FKPg)
                                   .prop<&T::CodPgtoMovimentoEcf>("CodPgtoMovimentoEcf", C("codpgtomovimentoecf"), FKPg)
                                   .prop<&T::CodPedidoVenda>("CodPedidoVenda", C("codpedidovenda"), FKPg)
                                   .prop<&T::CodPgtoPedidoVenda>("CodPgtoPedidoVenda", C("codpgtopedidovenda"), FKPg)
                                   .prop<&T::CodVenda>("CodVenda", C("codvenda"), FKPg)
                                   .prop<&T::CodCliente>("CodCliente", C("codcliente"), FKPg)
                                   .prop<&T::CodContasaReceber>("CodContasaReceber", C("codcontasareceber"), FKPg)
                                   .prop<&T::Codnfcom>("Codnfcom", C("codnfcom"), FKPg)
                                   .build();
  return m;
}
