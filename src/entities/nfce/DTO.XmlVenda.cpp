/*
 * Maps TXmlVenda to the table xmlvenda and gives the entity its copy and reset. Meta() builds the
 * mapping on its first call and keeps it. Copia() works through CopyObject, LimparDados() through
 * assignment of a fresh object.
 */
#include "entities/nfce/DTO.XmlVenda.h"

using namespace bv;

const EntityMeta& TXmlVenda::Meta()
{
  static const EntityMeta& m =
      entity<TXmlVenda>("DTO.XmlVenda.TXmlVenda")
          .tabela("xmlvenda", "", "x")
          .prop(BV_MEMBRO(Codxmlvenda), PKPg)
          .prop(BV_MEMBRO(Codvenda), FKPg)
          .prop<&TXmlVenda::Venda_Id>("Venda_Id", campo("venda_id", "venda_id", "x"), FKMy | IgnorePg)
          .prop(BV_MEMBRO(Data))
          .prop(BV_MEMBRO(Cstat), formatField(5, 0))
          .prop(BV_MEMBRO(Status), formatField(20, 0))
          .prop(BV_MEMBRO(Xmotivo), formatField(255, 0))
          .prop(BV_MEMBRO(Valido))
          .prop(BV_MEMBRO(Ambiente), formatField(20, 0))
          .prop(BV_MEMBRO(ArquivoXml))
          .build();
  return m;
}

// The copy is a new object owned by the caller.
std::unique_ptr<TXmlVenda> TXmlVenda::Copia() const
{
  auto r = std::make_unique<TXmlVenda>();
  CopyObject(*this, *r);
  return r;
}

void TXmlVenda::LimparDados()
{
  *this = TXmlVenda();
}
