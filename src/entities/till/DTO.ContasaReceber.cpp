#include "entities/till/DTO.ContasaReceber.h"

using namespace bv;
using T = TContasaReceber;

namespace {
// The same column on both sides, with the alias "cr".
Campo C(const char* nome)
{
  const QString n = QString::fromLatin1(nome);
  return campo(n, n, QStringLiteral("cr"), QStringLiteral("cr"));
}
} // namespace

const EntityMeta& TContasaReceber::Meta()
{
  static const EntityMeta& m =
      entity<T>("DTO.ContasaReceber.TContasaReceber")
          .tabela("contasareceber", "contasareceber", "cr")
          .prop<&T::Empresa_id>("Empresa_id", C("empresa_id"), IgnorePg | PKMy)
          .prop<&T::Codcontasarecebeer>("Codcontasarecebeer", C("codcontasarecebeer"), PKPg | AutoIncPG | PKMy)
          .prop<&T::Codvenda>("Codvenda", C("codvenda"), FKPg | FKMy)
          .prop<&T::Codnfcom>("Codnfcom", C("codnfcom"), FKPg | IgnoreMy)
          .prop<&T::Documento>("Documento", C("documento"), formatField(255, 0))
          .prop<&T::Codplanoconta>("Codplanoconta", C("codplanoconta"), FKPg | FKMy)
          .prop<&T::Codformapagamento>("Codformapagamento", C("codformapagamento"), FKPg | FKMy)
          .prop<&T::Codcliente>("Codcliente", C("codcliente"), FKPg | FKMy)
          .prop<&T::Dataemissao>("Dataemissao", C("dataemissao"))
          .prop<&T::Datavencimento>("Datavencimento", C("datavencimento"))
          .prop<&T::Parcela>("Parcela", C("parcela"), formatField(10, 0))
          .prop<&T::Valor>("Valor", C("valor"))
          .prop<&T::Valortotal>("Valortotal", C("valortotal"))
          .prop<&T::Valorresto>("Valorresto", C("valorresto"))
          .prop<&T::Situacao>("Situacao", C("situacao"), formatField(1, 0))
          .prop<&T::Portador>("Portador", C("portador"), formatField(41, 0))
          .prop<&T::Codpgtomovimentoecf>("Codpgtomovimentoecf", C("codpgtomovimentoecf"), FKPg | IgnoreMy)
          .prop<&T::Codpedidovenda>("Codpedidovenda", C("codpedidovenda"), FKPg | IgnoreMy)
          .prop<&T::CodPgtoPedidoVenda>("CodPgtoPedidoVenda", C("codpgtopedidovenda"), FKPg | IgnoreMy)
          .prop<&T::Resto>("Resto", C("resto"), FKPg | IgnoreMy)
          .prop<&T::DataRecebido>("DataRecebido", C("datarecebido"))
          .prop<&T::CodVendedorQuitacao>("CodVendedorQuitacao", C("codvendedorquitacao"), IgnoreMy)
          .prop<&T::DataQuitacao>("DataQuitacao", C("dataquitacao"))
          .prop<&T::HoraQuitacao>("HoraQuitacao", C("horaquitacao"))
          .prop<&T::ValorRecebido>("ValorRecebido", C("valorrecebido"))
          .prop<&T::ParcelaReaberta>("ParcelaReaberta", C("parcelareaberta"), IgnoreMy)
          .prop<&T::ParcelaReabertaGrupoQuitacao>("ParcelaReabertaGrupoQuitacao", C("parcelareabertagrupoquitacao"),
                                                  IgnoreMy)
          .prop<&T::Created_at>("Created_at", C("created_at"))
          .prop<&T::Updated_at>("Updated_at", C("updated_at"))
          .build();
  return m;
}
