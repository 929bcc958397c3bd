#include "payment/records/DTO.Cheque.h"

using namespace bv;

namespace {
Campo CCheque(const char* pg)
{
  return campo(QString::fromLatin1(pg), QString(), QStringLiteral("ch"));
}
} // namespace

const EntityMeta& TCheque::Meta()
{
  static const EntityMeta& m =
      entity<TCheque>("DTO.Cheque.TCheque")
          .tabela("cheque", "", "ch")
          .prop<&TCheque::Codcheque>("Codcheque", CCheque("codcheque"), PKPg)
          .prop<&TCheque::Codcliente>("Codcliente", CCheque("codcliente"), FKPg)
          .prop<&TCheque::Bandamagnetica>("Bandamagnetica", CCheque("bandamagnetica"), formatField(34, 0))
          .prop<&TCheque::Cnpjcpfproprietario>("Cnpjcpfproprietario", CCheque("cnpjcpfproprietario"), formatField(18, 0))
          .prop<&TCheque::Valor>("Valor", CCheque("valor"))
          .prop<&TCheque::Dataemissao>("Dataemissao", CCheque("dataemissao"))
          .prop<&TCheque::Observacoes>("Observacoes", CCheque("observacoes"), formatField(255, 0))
          .prop<&TCheque::Bompara>("Bompara", CCheque("bompara"))
          .prop<&TCheque::Proprietario>("Proprietario", CCheque("proprietario"), formatField(41, 0))
          .prop<&TCheque::Status>("Status", CCheque("status"), formatField(41, 0))
          .prop<&TCheque::Exportado>("Exportado", CCheque("exportado"))
          .prop<&TCheque::Valorextenso>("Valorextenso", CCheque("valorextenso"), formatField(100, 0))
          .prop<&TCheque::Tipocheque>("Tipocheque", CCheque("tipocheque"), formatField(10, 0))
          .prop<&TCheque::Codfornecedor>("Codfornecedor", CCheque("codfornecedor"), FKPg)
          .prop<&TCheque::Datacompensado>("Datacompensado", CCheque("datacompensado"))
          .prop<&TCheque::Numerocheque>("Numerocheque", CCheque("numerocheque"), formatField(10, 0))
          .prop<&TCheque::Codvenda>("Codvenda", CCheque("codvenda"), FKPg)
          .prop<&TCheque::Numerosequenciacheque>("Numerosequenciacheque", CCheque("numerosequenciacheque"))
          .prop<&TCheque::Marcador>("Marcador", CCheque("marcador"))
          .prop<&TCheque::Codgrupopagamentocheque>("Codgrupopagamentocheque", CCheque("codgrupopagamentocheque"), FKPg)
          .prop<&TCheque::Codbanco>("Codbanco", CCheque("codbanco"), FKPg)
          .prop<&TCheque::Devolucao>("Devolucao", CCheque("devolucao"))
          .prop<&TCheque::Linha>("Linha", CCheque("linha"))
          .prop<&TCheque::Codpgtoncfe>("Codpgtoncfe", CCheque("codpgtoncfe"), FKPg)
          .prop<&TCheque::Codpgtomovimentoecf>("Codpgtomovimentoecf", CCheque("codpgtomovimentoecf"), FKPg)
          .prop<&TCheque::Nometerceiros>("Nometerceiros", CCheque("nometerceiros"), formatField(100, 0))
          .prop<&TCheque::Agencia>("Agencia", CCheque("agencia"), formatField(10, 0))
          .prop<&TCheque::Conta>("Conta", CCheque("conta"), formatField(10, 0))
          .prop<&TCheque::Bancocheque>("Bancocheque", CCheque("bancocheque"), formatField(75, 0))
          .prop<&TCheque::Datadevolucao>("Datadevolucao", CCheque("datadevolucao"))
          .prop<&TCheque::Codpedidovenda>("Codpedidovenda", CCheque("codpedidovenda"), FKPg)
          .prop<&TCheque::Devolucaoressarcida>("Devolucaoressarcida", CCheque("devolucaoressarcida"))
          .prop<&TCheque::Ressarcidopor>("Ressarcidopor", CCheque("ressarcidopor"), formatField(10, 0))
          .prop<&TCheque::Chequeentregue>("Chequeentregue", CCheque("chequeentregue"), formatField(10, 0))
          .prop<&TCheque::Dataterceiros>("Dataterceiros", CCheque("dataterceiros"))
          .prop<&TCheque::Documentocar>("Documentocar", CCheque("documentocar"))
          .prop<&TCheque::Codpgtocontasareceber>("Codpgtocontasareceber", CCheque("codpgtocontasareceber"), FKPg)
          .prop<&TCheque::Dataentrada>("Dataentrada", CCheque("dataentrada"))
          .prop<&TCheque::CodPgtoPedidoVenda>("CodPgtoPedidoVenda", CCheque("codpgtopedidovenda"), FKPg)
          .build();
  return m;
}
