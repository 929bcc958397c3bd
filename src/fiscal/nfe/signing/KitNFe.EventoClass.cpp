/*
 * Maps an event type to its description, its printed title and its code, and works out the cOrgao
 * of an event. Both texts come from one constant table that Acha scans from the top; DescEventoDe
 * and DescricaoTipoEvento differ only in the column they read and in what they return when the
 * type has no row. The table is never written, so the lookups need no particular call order.
 * cOrgao depends on the event's own fields instead: the stored code first, then the access key.
 */
#include "fiscal/nfe/signing/KitNFe.EventoClass.h"

#include "fiscal/nfe/model/pcnConversao.h"

namespace kit {

// The extern declaration in the header gives this pointer external linkage; a const at namespace
// scope would otherwise stay private to this unit, and SetxCondUso, which is inline in the header,
// could not link to it. The adjacent literals join into one text, so the space that ends each
// piece but the last belongs to it: without it two words fuse.
const char* const kCondicoesUsoCCe =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de dezembro de "
    "1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de documento fiscal, desde que o "
    "erro nao esteja relacionado com: I - as variaveis que determinam o valor do imposto tais como: base de "
    "calculo, aliquota, diferenca de preco, quantidade, valor da operacao ou da prestacao; II - a correcao de "
    "dados cadastrais que implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

namespace {

// One row per event type. The literals hold UTF-8, some of them with accents, so both lookups
// convert them with fromUtf8 rather than as Latin-1.
struct Textos {
  TKitTipoEvento tipo;
  const char* desc;   // descEvento
  const char* titulo; // the printed title; nullptr: the same text
};

// Types with a description; every other type has none and the title "Não Definido".
const Textos kTextos[] = {
    {teCCe, "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
    {teCancelamento, "Cancelamento", "CANCELAMENTO DE NF-e"},
    {teManifDestConfirmacao, "Confirmacao da Operacao", "CONFIRMAÇÃO DA OPERAÇÃO"},
    {teManifDestCiencia, "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
    {teManifDestDesconhecimento, "Desconhecimento da Operacao", "DESCONHECIMENTO DA OPERAÇÃO"},
    {teManifDestOperNaoRealizada, "Operacao nao Realizada", "OPERAÇÃO NÃO REALIZADA"},
    {teEPECNFe, "EPEC", nullptr},
    {teRegistroCTe, "CT-e Autorizado para NF-e", nullptr},
    {teCTeCancelado, "CT-e Cancelado", nullptr},
    {teVistoriaSuframa, "Vistoria SUFRAMA", nullptr},
    {tePedProrrog1, "Pedido de Prorrogacao", nullptr},
    {tePedProrrog2, "Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog1, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teCanPedProrrog2, "Cancelamento de Pedido de Prorrogacao", nullptr},
    {teRegistroPassagemNFe, "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
    {teConfInternalizacao, "Confirmacao de Internalizacao da Mercadoria na SUFRAMA", nullptr},
    {teMDFeAutorizado, "MDF-e Autorizado", nullptr},
    {teCancSubst, "Cancelamento por substituicao", nullptr},
    {teComprEntrega, "Comprovante de Entrega do CT-e", nullptr},
    {teComprEntregaNFe, "Comprovante de Entrega da NF-e", nullptr},
    {teCancComprEntregaNFe, "Cancelamento Comprovante de Entrega da NF-e", nullptr},
    {teAtorInteressadoNFe, "Ator interessado na NF-e", nullptr},
    {teInsucessoEntregaNFe, "Insucesso na Entrega da NF-e", nullptr},
    {teCancInsucessoEntregaNFe, "Cancelamento Insucesso na Entrega da NF-e", nullptr},
    {teConcFinanceira, "ECONF", nullptr},
    {teCancConcFinanceira, "Cancelamento Conciliação Financeira", nullptr},
    {teCancGenerico, "Cancelamento de Evento", "Evento de Cancelamento"},
    {tePagIntegLibCredPresAdq,
     "Informação de efetivo pagamento integral para liberar crédito presumido do adquirente", nullptr},
    {teImporALCZFM, "Importação em ALC/ZFM não convertida em isenção", nullptr},
    {tePerecPerdaRouboFurtoTranspContratFornec,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo fornecedor", nullptr},
    {teFornecNaoRealizPagAntec, "Fornecimento não realizado com pagamento antecipado", nullptr},
    {teSolicApropCredPres, "Solicitação de Apropriação de crédito presumido", nullptr},
    {teDestItemConsPessoal, "Destinação de item para consumo pessoal", nullptr},
    {tePerecPerdaRouboFurtoTranspContratAqu,
     "Perecimento, perda, roubo ou furto durante o transporte contratado pelo adquirente", nullptr},
    {teAceiteDebitoApuracaoNotaCredito, "Aceite de débito na apuração por emissão de nota de crédito", nullptr},
    {teImobilizacaoItem, "Imobilização de Item", nullptr},
    {teSolicApropCredCombustivel, "Solicitação de Apropriação de Crédito de Combustível", nullptr},
    {teSolicApropCredBensServicos,
     "Solicitação de Apropriação de Crédito para bens e serviços que dependem de atividade do adquirente", nullptr},
    {teManifPedTransfCredIBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de IBS em Operação de Sucessão", nullptr},
    {teManifPedTransfCredCBSSucessao,
     "Manifestação sobre Pedido de Transferência de Crédito de CBS em Operação de Sucessão", nullptr},
    {teAtualizacaoDataPrevisaoEntrega, "Atualização da Data de Previsão de Entrega", "Não Definido"},
    // Members shared with other document kinds.
    {teEncerramento, "Encerramento", "ENCERRAMENTO"},
    {teEPEC, "EPEC", "EPEC"},
    {teInclusaoCondutor, "Inclusao Condutor", "INCLUSAO CONDUTOR"},
    {teMultiModal, "Registro Multimodal", "REGISTRO MULTIMODAL"},
    {teRegistroPassagem, "Registro de Passagem", "REGISTRO DE PASSAGEM"},
    {teRegistroPassagemBRId, "Registro de Passagem BRId", "REGISTRO DE PASSAGEM BRId"},
    {teRegistroPassagemNFeCancelado, "Registro de Passagem para NF-e Cancelado", nullptr},
    {teRegistroPassagemNFeRFID, "Registro de Passagem para NF-e RFID", nullptr},
    {teMDFeCancelado, "MDF-e Cancelado", nullptr},
    {teMDFeCancelado2, "MDF-e Cancelado", nullptr},
    {teEventoFiscoPP1, "Evento Fisco", nullptr},
    {teEventoFiscoPP2, "Evento Fisco", nullptr},
    {teEventoFiscoCPP1, "Evento Fisco", nullptr},
    {teEventoFiscoCPP2, "Evento Fisco", nullptr},
    {teCTeAutorizado, "CT-e Autorizado", nullptr},
    {teMDFeAutorizado2, "MDF-e Autorizado", nullptr},
};

// The pointer leads into the static table, so it stays valid for the whole run and nobody frees
// it. Callers must test for nullptr before using a column.
const Textos* Acha(TKitTipoEvento t)
{
  // The first match wins: a second row for the same type would never be reached. Apart from that,
  // the order of the rows has no effect.
  for (const Textos& x : kTextos)
    if (x.tipo == t) return &x;
  return nullptr;
}

} // namespace

// Static, so a caller can ask for the text of a type without having an event at hand; DescEvento()
// goes through it too.
QString TInfEvento::DescEventoDe(TKitTipoEvento TipoEvento)
{
  const Textos* t = Acha(TipoEvento);
  // For teCCe this gives "Carta de Correcao", without the accents that the title column carries.
  // The two columns are not interchangeable.
  return t ? QString::fromUtf8(t->desc) : QString();
}

QString TInfEvento::DescricaoTipoEvento(TKitTipoEvento TipoEvento)
{
  const Textos* t = Acha(TipoEvento);
  // A type without a row still gets a printable title, whereas DescEventoDe returns an empty text
  // for it.
  if (!t) return QStringLiteral("Não Definido");
  // A null title means that both texts are equal: teEPECNFe prints "EPEC" from desc.
  // teAtualizacaoDataPrevisaoEntrega does have a row, but its title column itself says "Não
  // Definido", so that title does not prove that a type has no description.
  return QString::fromUtf8(t->titulo ? t->titulo : t->desc);
}

// Follows tpEvento at the time of the call and ignores detEvento.descEvento, which holds the text
// read from XML.
QString TInfEvento::DescEvento() const { return DescEventoDe(tpEvento); }

QString TInfEvento::TipoEvento() const
{
  // The code does not come from the table above, so it does not depend on the type having a row
  // there.
  return TpEventoToStr(tpEvento);
}

int TInfEvento::cOrgao() const
{
  // Zero stands for "not set", so a stored code such as 91 wins over the key, and SetcOrgao(0)
  // brings the fallback back.
  if (FcOrgao != 0) return FcOrgao;
  bool ok = false;
  // A key that starts with "3524" gives 35. An empty key, or one that starts with letters, fails
  // the conversion and clears ok.
  const int uf = chNFe.left(2).toInt(&ok);
  return ok ? uf : 0;
}

} // namespace kit
