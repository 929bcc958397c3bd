/*
 * Builds the envEvento lot from the Evento collection and reads event files back into that same
 * collection. GerarXml makes the root and calls GerarEvento for each item; that writes the
 * identification fields and asks GerarDetEvento for the part that depends on the event type.
 * Doubtful content found here goes to wAlerta and does not stop the build, so the alerts must be
 * looked at after generating. In the other direction LerXML decodes a file to text, and
 * LerXMLFromString has TRetEventoNFe parse it and copies the result into a new item. Generating
 * also changes state: it sets the id of each event and may switch off accent removal.
 */
#include "fiscal/nfe/signing/KitNFe.EnvEvento.h"

#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/signing/KitNFe.RetEnvEvento.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitValidador.h"

#include <QFile>
#include <QStringDecoder>
#include <QTimeZone>

namespace kit {

namespace {

const QString kNamespaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

QString OcorrenciasMaior(int maximo)
{
  return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") + QString::number(maximo);
}

} // namespace

// Only the suffix depends on the detection mode; the date and time are written as stored, never
// shifted to another zone. With an offset of -03:00, half past two in the afternoon of 10 May 2024
// becomes 2024-05-10T14:30:00-03:00. That is 19 characters plus 6, the 25 that fields such as
// dhEntrega ask for.
QString TEventoNFe::DataHoraComFuso(TDateTime dt, int cUF) const
{
  const QDateTime local = bv::ToQDateTime(dt);
  QString fuso;
  switch (TimeZoneConf.ModoDeteccao) {
  case tzPCN: fuso = TimeZoneUF(cUF, dt); break;
  case tzManual: fuso = TimeZoneConf.TimeZoneStr.trimmed(); break;
  case tzSistema:
  // The system offset is asked for the event's own date, not for now, so daylight saving in force
  // on that date is respected. An invalid date has no offset to ask for and uses 0.
  default: fuso = OffsetUTC(local.isValid() ? QTimeZone::systemTimeZone().offsetFromUtc(local) : 0); break;
  }
  return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + fuso;
}

// Reports only: the callers have already added all the items to the XML, and nothing is cut.
// Exactly maximo items raise no alert.
void TEventoNFe::Ocorrencias(int n, int maximo, const QString& tag)
{
  if (n > maximo) wAlerta(QStringLiteral("#1"), tag, {}, OcorrenciasMaior(maximo));
}

bool TEventoNFe::GerarXml()
{
  // The alerts and the document are kept in the object between calls, so both are emptied first;
  // otherwise a second call would mix its results with those of the previous one.
  ListaDeAlertas.clear();
  Document().Clear();
  TKitXmlNode* raiz = CreateElement(QStringLiteral("envEvento"), kNamespaceNFe);
  raiz->SetAttribute(QStringLiteral("versao"), Versao);
  Document().SetRoot(raiz);
  raiz->AppendChild(AddNode(tcInt64, QStringLiteral("#1"), QStringLiteral("idLote"), 1, 15, 1, idLote,
                            QStringLiteral("Numero do Lote")));
  // GerarEvento also stores the computed id in the item, so after this loop the collection holds
  // the same ids as the XML.
  for (int i = 0; i < Evento.Count(); ++i) raiz->AppendChild(GerarEvento(i));
  Ocorrencias(Evento.Count(), 20, QStringLiteral("evento"));
  XmlEnvio = Document().Xml();
  // Line breaks are taken out of the text form, including any that came inside a field value. The
  // document tree is not touched by this, so the two can differ where a value held a line break.
  // The result is true whatever alerts were raised.
  XmlEnvio.remove(u'\r');
  XmlEnvio.remove(u'\n');
  return true;
}

// Builds one evento element with infEvento inside. The order of the calls to add is the order of
// the elements in the XML, and the detail must come last because the identification fields precede
// it.
TKitXmlNode* TEventoNFe::GerarEvento(int i)
{
  TInfEventoCollectionItem& item = *Evento.Items(i);
  TInfEvento& inf = item.InfEvento;
  const QString chave = ExtrairChaveAcesso(inf.chNFe);
  // The id is the prefix ID, the 6-digit event type, the 44-digit key and the sequence padded to
  // two digits: 2 + 6 + 44 + 2 = 54 characters. Sequence 1 ends the id in 01. A missing or
  // incomplete key is what makes it shorter than 54 and raises the alert.
  inf.id = QStringLiteral("ID") + inf.TipoEvento() + chave + QString::number(inf.nSeqEvento).rightJustified(2, u'0');
  if (inf.id.size() < 54) wAlerta(QStringLiteral("HP07"), QStringLiteral("ID"), {}, QStringLiteral("ID de Evento inválido"));

  TKitXmlNode* evento = CreateElement(QStringLiteral("evento"), kNamespaceNFe);
  evento->SetAttribute(QStringLiteral("versao"), Versao);
  TKitXmlNode* infEvento = CreateElement(QStringLiteral("infEvento"));
  infEvento->SetAttribute(QStringLiteral("Id"), inf.id);
  evento->AppendChild(infEvento);
  auto add = [&](TKitXmlNode* n) { infEvento->AppendChild(n); };
  add(AddNode(tcInt, QStringLiteral("HP08"), QStringLiteral("cOrgao"), 1, 2, 1, inf.cOrgao()));
  add(AddNode(tcStr, QStringLiteral("HP09"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(inf.tpAmb),
              QStringLiteral("Identificação do Ambiente")));

  // The author's number is reduced to letters and digits, so a punctuated CNPJ is accepted, and
  // letters are kept in upper case. When the event gives none, the issuer's number is taken from
  // the access key.
  QString doc = OnlyAlphaNum(inf.CNPJ).toUpper();
  if (doc.isEmpty()) doc = ExtrairCNPJCPFChaveAcesso(chave);
  // The series sits in the key after state (2), year and month (4), CNPJ (14) and model (2), hence
  // offset 22 counted from zero. With an empty key, mid gives an empty text and the series becomes
  // 0, outside the range tested below.
  const int serie = chave.mid(22, 3).toInt();
  const bool manifestacao = inf.tpEvento == teManifDestConfirmacao || inf.tpEvento == teManifDestCiencia ||
                            inf.tpEvento == teManifDestDesconhecimento || inf.tpEvento == teManifDestOperNaoRealizada;
  // Series 910 to 969 belong to issuers identified by CPF, whose number is padded with zeros to 14
  // places in the key. Dropping the first three leaves the 11 digits: 00012345678909 becomes
  // 12345678909. The manifestation events are left out because their author is the recipient,
  // while the series describes the issuer.
  if (doc.size() == 14 && serie >= 910 && serie <= 969 && !manifestacao) doc = doc.mid(3);
  if (doc.size() == 14) {
    add(AddNode(tcStr, QStringLiteral("HP10"), QStringLiteral("CNPJ"), 14, 14, 1, doc, QStringLiteral("CNPJ(MF)")));
    // The validators return a text that is empty when the number is valid, so a non-empty result
    // means an error. The element has already been added and stays in the XML.
    if (!TKitValidador::ValidarCNPJ(doc).isEmpty())
      wAlerta(QStringLiteral("HP10"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
  } else {
    // Any length other than 14 comes here, an empty number included, and the CPF check decides
    // whether to raise an alert.
    add(AddNode(tcStr, QStringLiteral("HP11"), QStringLiteral("CPF"), 11, 11, 1, doc, QStringLiteral("CPF")));
    if (!TKitValidador::ValidarCPF(doc).isEmpty())
      wAlerta(QStringLiteral("HP11"), QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
  }
  // The key is written as the caller gave it, while the id above uses the form returned by
  // ExtrairChaveAcesso. The validation also looks at the value as given.
  add(AddNode(tcStr, QStringLiteral("HP12"), QStringLiteral("chNFe"), 44, 44, 1, inf.chNFe, QStringLiteral("Chave do DFe")));
  if (!ValidarChaveAcesso(inf.chNFe))
    wAlerta(QStringLiteral("HP12"), QStringLiteral("chNFe"), {}, QStringLiteral("Chave de NF-e inválida"));
  // The organ code is passed as the state for the time zone, and matters only in the tzPCN mode.
  add(AddNode(tcStr, QStringLiteral("HP13"), QStringLiteral("dhEvento"), 1, 50, 1,
              DataHoraComFuso(inf.dhEvento, inf.cOrgao())));
  add(AddNode(tcInt, QStringLiteral("HP14"), QStringLiteral("tpEvento"), 6, 6, 1, inf.TipoEvento().toInt()));
  add(AddNode(tcInt, QStringLiteral("HP15"), QStringLiteral("nSeqEvento"), 1, 2, 1, inf.nSeqEvento));
  add(AddNode(tcStr, QStringLiteral("HP16"), QStringLiteral("verEvento"), 1, 4, 1, Versao));
  // A null detail means the type is in neither family known to GerarDetEvento; the event is then
  // written without detEvento.
  if (TKitXmlNode* det = GerarDetEvento(i)) add(det);

  // The signature is a sibling of infEvento, placed after it. A filled URI is the sign that there
  // is one to write, as after LerXMLFromString has read a signed event; with an empty URI the
  // event leaves here unsigned.
  if (!item.signature.URI.isEmpty()) evento->AppendChild(GerarSignature(item.signature));
  return evento;
}

// Writes the head shared by many details: organ, author type, application version, in that order.
// The id arguments carry the field codes, which differ between layouts while the tags stay the
// same. With autorFixo the author type is 1 whatever tpAutor holds; an empty idAutor leaves the
// author type out.
void TEventoNFe::Cabecalho(TKitXmlNode* det, const TDetEvento& d, const QString& idOrgao, const QString& idAutor,
                           const QString& idVerAplic, bool autorFixo)
{
  det->AppendChild(AddNode(tcInt, idOrgao, QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor));
  if (!idAutor.isEmpty())
    det->AppendChild(AddNode(tcStr, idAutor, QStringLiteral("tpAutor"), 1, 1, 1,
                             autorFixo ? QStringLiteral("1") : TipoAutorToStr(d.tpAutor)));
  det->AppendChild(AddNode(tcStr, idVerAplic, QStringLiteral("verAplic"), 1, 20, 1, d.verAplic));
}

// Chooses the detail in three steps: set the accent option, reject unknown types, then either hand
// over to a dedicated builder or fill the shared detEvento below. A new type needs an entry in one
// of the two family lists as well as a case in a switch; without the family entry the method
// returns null before reaching either switch.
TKitXmlNode* TEventoNFe::GerarDetEvento(int i)
{
  const TInfEvento& inf = Evento.Items(i)->InfEvento;
  const TDetEvento& d = inf.detEvento;
  const TKitTipoEvento tipo = inf.tpEvento;

  // This has to run before the detail's nodes are created. The identification fields of the same
  // event were already built by GerarEvento with the setting in force until now.
  switch (tipo) {
  case teAtorInteressadoNFe:
  case teCancConcFinanceira:
  case tePagIntegLibCredPresAdq:
  case teImporALCZFM:
  case tePerecPerdaRouboFurtoTranspContratFornec:
  case teFornecNaoRealizPagAntec:
  case teSolicApropCredPres:
  case teDestItemConsPessoal:
  case tePerecPerdaRouboFurtoTranspContratAqu:
  case teAceiteDebitoApuracaoNotaCredito:
  case teImobilizacaoItem:
  case teSolicApropCredCombustivel:
  case teSolicApropCredBensServicos:
  case teManifPedTransfCredIBSSucessao:
  case teManifPedTransfCredCBSSucessao:
  case teAtualizacaoDataPrevisaoEntrega:
    // These details carry their accents; the option stays off for the rest of the lot.
    Opcoes().RetirarAcentos = false;
    break;
  default: break;
  }

  // The two families together are the list of accepted types, and their difference decides the
  // field code of descEvento further down: HP19 for this one, P19 for the other.
  const bool classico = tipo == teCCe || tipo == teCancelamento || tipo == teCancSubst || tipo == teManifDestConfirmacao ||
                        tipo == teManifDestCiencia || tipo == teManifDestDesconhecimento ||
                        tipo == teManifDestOperNaoRealizada || tipo == teEPECNFe || tipo == tePedProrrog1 ||
                        tipo == tePedProrrog2 || tipo == teCanPedProrrog1 || tipo == teCanPedProrrog2 ||
                        tipo == teComprEntregaNFe || tipo == teCancComprEntregaNFe || tipo == teAtorInteressadoNFe ||
                        tipo == teInsucessoEntregaNFe || tipo == teCancInsucessoEntregaNFe ||
                        tipo == teCancGenerico;
  const bool reformaP19 = tipo == teConcFinanceira || tipo == teCancConcFinanceira || tipo == tePagIntegLibCredPresAdq ||
                          tipo == teImporALCZFM || tipo == tePerecPerdaRouboFurtoTranspContratFornec ||
                          tipo == teFornecNaoRealizPagAntec || tipo == teSolicApropCredPres ||
                          tipo == teDestItemConsPessoal || tipo == tePerecPerdaRouboFurtoTranspContratAqu ||
                          tipo == teAceiteDebitoApuracaoNotaCredito || tipo == teImobilizacaoItem ||
                          tipo == teSolicApropCredCombustivel || tipo == teSolicApropCredBensServicos ||
                          tipo == teManifPedTransfCredIBSSucessao || tipo == teManifPedTransfCredCBSSucessao ||
                          tipo == teAtualizacaoDataPrevisaoEntrega;
  if (!classico && !reformaP19) return nullptr;

  // These types return from here, before the shared detEvento is created, because their builders
  // create a complete element of their own.
  switch (tipo) {
  case teCancGenerico: return Gerar_DetEvento_CancGenerico(i);
  case tePagIntegLibCredPresAdq: return Gerar_DetEvento_PagIntegLibCredPresAdq(i);
  case teImporALCZFM: return Gerar_DetEvento_ImporALCZFM(i);
  case tePerecPerdaRouboFurtoTranspContratFornec: return Gerar_DetEvento_PerecPerdaRouboFurtoTranspContratFornec(i);
  case teSolicApropCredPres: return Gerar_DetEvento_SolicApropCredPres(i);
  case teDestItemConsPessoal: return Gerar_DetEvento_DestItemConsPessoal(i);
  case tePerecPerdaRouboFurtoTranspContratAqu: return Gerar_DetEvento_PerecPerdaRouboFurtoTranspContratAqu(i);
  case teAceiteDebitoApuracaoNotaCredito: return Gerar_DetEvento_AceiteDebitoApuracaoNotaCredito(i);
  case teImobilizacaoItem: return Gerar_DetEvento_ImobilizacaoItem(i);
  case teSolicApropCredCombustivel: return Gerar_DetEvento_SolicApropCredCombustivel(i);
  case teSolicApropCredBensServicos: return Gerar_DetEvento_SolicApropCredBensServicos(i);
  // This type has no builder method of its own; its head and its item list are put together here
  // in the same way as in the builders.
  case teFornecNaoRealizPagAntec: {
    TKitXmlNode* det = DetEventoReforma(i, true);
    det->AppendChildren(Gerar_gItemNaoFornecido(i));
    return det;
  }
  default: break;
  }

  TKitXmlNode* det = CreateElement(QStringLiteral("detEvento"));
  det->SetAttribute(QStringLiteral("versao"), Versao);
  // Appends to det itself, so it suits only direct children of detEvento. Nested elements such as
  // dest, itemPedido and detPag call AddNode on their own node. The three numbers after the tag
  // are the minimum length, the maximum length and the occurrence.
  auto add = [&](TKitTipoCampo t, const char* id, const char* tag, int min, int max, int oc, const bv::Value& v,
                 const QString& desc = {}) {
    det->AppendChild(AddNode(t, QLatin1String(id), QLatin1String(tag), int16_t(min), int16_t(max), int16_t(oc), v, desc));
  };
  add(tcStr, classico ? "HP19" : "P19", "descEvento", 4, 60, 1, inf.DescEvento());
  const int orgaoAutor = d.cOrgaoAutor;

  // Confirmation and awareness by the recipient have no case here on purpose of the layout: their
  // detail is complete with descEvento alone. In all other cases the order of the calls is the
  // order of the elements.
  switch (tipo) {
  case teCancelamento:
    add(tcStr, "HP20", "nProt", 15, 17, 1, d.nProt);
    add(tcStr, "HP21", "xJust", 15, 255, 1, d.xJust);
    break;
  case teCancSubst:
    Cabecalho(det, d, QStringLiteral("HP20"), QStringLiteral("HP21"), QStringLiteral("HP22"), true);
    add(tcStr, "HP23", "nProt", 15, 17, 1, d.nProt);
    add(tcStr, "HP24", "xJust", 15, 255, 1, d.xJust);
    add(tcStr, "HP25", "chNFeRef", 44, 44, 1, d.chNFeRef, QStringLiteral("Chave do DFe"));
    // GerarEvento validates only the key of the event itself, so the key of the referenced
    // document needs its own check.
    if (!ValidarChaveAcesso(d.chNFeRef))
      wAlerta(QStringLiteral("HP25"), QStringLiteral("chNFeRef"), {}, QStringLiteral("Chave de NF-e Refenciada inválida"));
    break;
  case teCCe:
    add(tcStr, "HP20", "xCorrecao", 15, 1000, 1, d.xCorrecao);
    add(tcStr, "HP20a", "xCondUso", 1, 5000, 1, d.xCondUso());
    break;
  // This case and the next differ only in the occurrence, 0 against 1: the justification may be
  // left out when the operation is not recognised, but is required when it was not carried out.
  case teManifDestDesconhecimento: add(tcStr, "HP20", "xJust", 15, 255, 0, d.xJust); break;
  case teManifDestOperNaoRealizada: add(tcStr, "HP20", "xJust", 15, 255, 1, d.xJust); break;
  case teEPECNFe: {
    Cabecalho(det, d, QStringLiteral("HP20"), QStringLiteral("HP21"), QStringLiteral("HP22"), true);
    add(tcStr, "HP23", "dhEmi", 1, 50, 1, DataHoraComFuso(d.dhEmi, orgaoAutor));
    add(tcStr, "HP24", "tpNF", 1, 1, 1, TipoNFeToStr(d.tpNF));
    add(tcStr, "HP25", "IE", 2, 14, 1, d.IE);
    // The document model takes the two digits after the first 20 of the key, so a key with 55
    // there is an NF-e. It decides below where the totals go.
    const QString modelo = ExtrairChaveAcesso(inf.chNFe).mid(20, 2);
    const QString docDest = OnlyAlphaNum(d.dest.CNPJCPF).toUpper();
    // Builds the dest element with the state and exactly one identification. A foreign id or the
    // state EX takes precedence over any CNPJ or CPF, so with EX the idEstrangeiro field is used
    // even if a national number is filled in. Otherwise 14 characters mean CNPJ and any other
    // length CPF.
    auto destino = [&]() {
      TKitXmlNode* dest = CreateElement(QStringLiteral("dest"));
      dest->AppendChild(AddNode(tcStr, QStringLiteral("HP27"), QStringLiteral("UF"), 2, 2, 1, d.dest.UF));
      if (!d.dest.idEstrangeiro.isEmpty() || d.dest.UF == QLatin1String("EX")) {
        dest->AppendChild(AddNode(tcStr, QStringLiteral("HP30"), QStringLiteral("idEstrangeiro"), 5, 20, 1, d.dest.idEstrangeiro));
      } else if (docDest.size() == 14) {
        dest->AppendChild(AddNode(tcStr, QStringLiteral("HP28"), QStringLiteral("CNPJ"), 14, 14, 1, docDest, QStringLiteral("CNPJ(MF)")));
        if (!TKitValidador::ValidarCNPJ(docDest).isEmpty())
          wAlerta(QStringLiteral("HP28"), QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), QStringLiteral("Conteúdo inválido"));
      } else {
        dest->AppendChild(AddNode(tcStr, QStringLiteral("HP29"), QStringLiteral("CPF"), 11, 11, 1, docDest, QStringLiteral("CPF")));
        if (!TKitValidador::ValidarCPF(docDest).isEmpty())
          wAlerta(QStringLiteral("HP29"), QStringLiteral("CPF"), QStringLiteral("CPF"), QStringLiteral("Conteúdo inválido"));
      }
      return dest;
    };
    // In model 55 dest is always written and the state registration and the three totals go inside
    // it. In the other models the totals are direct children of detEvento, without vST.
    if (modelo == QLatin1String("55")) {
      TKitXmlNode* dest = destino();
      dest->AppendChild(AddNode(tcStr, QStringLiteral("HP31"), QStringLiteral("IE"), 2, 14, 0, d.dest.IE));
      dest->AppendChild(AddNode(tcDe2, QStringLiteral("HP32"), QStringLiteral("vNF"), 1, 15, 1, d.vNF, QStringLiteral("Valor Total do DF-e")));
      dest->AppendChild(AddNode(tcDe2, QStringLiteral("HP33"), QStringLiteral("vICMS"), 1, 15, 1, d.vICMS, QStringLiteral("Valor do ICMS")));
      dest->AppendChild(AddNode(tcDe2, QStringLiteral("HP34"), QStringLiteral("vST"), 1, 15, 1, d.vST,
                                QStringLiteral("Valor TOTAL Icms substituição Tributária")));
      det->AppendChild(dest);
    } else {
      // Here the recipient is optional: it is written only when there is a state together with a
      // document number or a foreign id. The raw CNPJCPF text is tested, before punctuation is
      // removed.
      if (!d.dest.UF.isEmpty() && (!d.dest.CNPJCPF.isEmpty() || !d.dest.idEstrangeiro.isEmpty())) det->AppendChild(destino());
      add(tcDe2, "HP32", "vNF", 1, 15, 1, d.vNF, QStringLiteral("Valor Total do DF-e"));
      add(tcDe2, "HP33", "vICMS", 1, 15, 1, d.vICMS, QStringLiteral("Valor do ICMS"));
    }
    break;
  }
  case tePedProrrog1:
  case tePedProrrog2:
    add(tcStr, "HP20", "nProt", 15, 17, 1, d.nProt);
    // The item number travels as an attribute and only the quantity as an element. The limit of
    // 990 is checked after the loop, so surplus items are in the XML when the alert is raised.
    for (const auto& item : d.itemPedido) {
      TKitXmlNode* n = CreateElement(QStringLiteral("itemPedido"));
      n->SetAttribute(QStringLiteral("numItem"), QString::number(item->numItem));
      n->AppendChild(AddNode(tcDe2, QStringLiteral("HP22"), QStringLiteral("qtdeItem"), 1, 15, 1, item->qtdeItem));
      det->AppendChild(n);
    }
    Ocorrencias(d.itemPedido.Count(), 990, QStringLiteral("itemPedido"));
    break;
  case teCanPedProrrog1:
  case teCanPedProrrog2:
    add(tcStr, "HP20", "idPedidoCancelado", 54, 54, 1, d.idPedidoCancelado);
    add(tcStr, "HP21", "nProt", 15, 17, 1, d.nProt);
    break;
  case teComprEntregaNFe:
    Cabecalho(det, d, QStringLiteral("HP20"), QStringLiteral("HP21"), QStringLiteral("HP22"), true);
    add(tcStr, "HP23", "dhEntrega", 25, 25, 1, DataHoraComFuso(d.dhEntrega, orgaoAutor), QStringLiteral("Data de emissão"));
    add(tcStr, "HP24", "nDoc", 2, 20, 1, d.nDoc);
    add(tcStr, "HP25", "xNome", 2, 60, 1, d.xNome);
    // The longitude is allowed one character more than the latitude, which fits its third degree
    // digit: -12.345678 has 10 characters, -123.456789 has 11.
    add(tcDe6, "HP26", "latGPS", 1, 10, 0, d.latGPS);
    add(tcDe6, "HP27", "longGPS", 1, 11, 0, d.longGPS);
    add(tcStr, "HP28", "hashComprovante", 28, 28, 1, d.hashComprovante);
    add(tcStr, "HP29", "dhHashComprovante", 25, 25, 1, DataHoraComFuso(d.dhHashComprovante, orgaoAutor),
        QStringLiteral("Data de emissão"));
    break;
  case teCancComprEntregaNFe:
    Cabecalho(det, d, QStringLiteral("HP20"), QStringLiteral("HP21"), QStringLiteral("HP22"), true);
    add(tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento);
    break;
  case teAtorInteressadoNFe:
    Cabecalho(det, d, QStringLiteral("HP20"), QStringLiteral("HP21"), QStringLiteral("HP22"), false);
    // All entries are written although the layout admits one, and the check below raises the alert
    // for more. An event read by LerXMLFromString is already reduced to a single entry.
    for (const auto& a : d.autXML) {
      TKitXmlNode* n = CreateElement(QStringLiteral("autXML"));
      n->AppendChild(AddNodeCNPJCPF(QStringLiteral("HP24"), QStringLiteral("HP25"), a->CNPJCPF));
      det->AppendChild(n);
    }
    Ocorrencias(d.autXML.Count(), 1, QStringLiteral("autXML"));
    add(tcStr, "HP27", "tpAutorizacao", 1, 1, 0, AutorizacaoToStr(d.tpAutorizacao));
    // The declaration goes with the permission only; for any other value of tpAutorizacao the
    // element is not created.
    if (d.tpAutorizacao == taPermite)
      add(tcStr, "HP28", "xCondUso", 1, 255, 1,
          QStringLiteral("O emitente ou destinatário da NF-e, declara que permite o transportador declarado no campo "
                         "CNPJ/CPF deste evento a autorizar os transportadores subcontratados ou redespachados a terem "
                         "acesso ao download da NF-e"));
    break;
  case teInsucessoEntregaNFe: {
    // The time zone comes from the UF field of the detail here, not from cOrgaoAutor as in the
    // proof of delivery. In the tzPCN mode that field must therefore be filled in before
    // generating.
    const int uf = UFtoCUF(d.UF);
    add(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    add(tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
    add(tcStr, "P30", "dhTentativaEntrega", 1, 50, 1, DataHoraComFuso(d.dhTentativaEntrega, uf));
    add(tcInt, "P31", "nTentativa", 3, 3, 0, d.nTentativa);
    add(tcStr, "P32", "tpMotivo", 1, 1, 1, TpMotivoToStr(d.tpMotivo));
    // The free text is written only for the reason tmOutro; text left in xJustMotivo with any
    // other reason is ignored.
    if (d.tpMotivo == tmOutro) add(tcStr, "P33", "xJustMotivo", 25, 250, 0, d.xJustMotivo);
    add(tcDe6, "P34", "latGPS", 1, 10, 0, d.latGPS);
    add(tcDe6, "P35", "longGPS", 1, 11, 0, d.longGPS);
    add(tcStr, "P36", "hashTentativaEntrega", 20, 20, 1, d.hashTentativaEntrega);
    add(tcStr, "P37", "dhHashTentativaEntrega", 25, 25, 0, DataHoraComFuso(d.dhHashTentativaEntrega, uf));
    break;
  }
  case teCancInsucessoEntregaNFe:
    add(tcInt, "P20", "cOrgaoAutor", 1, 2, 1, d.cOrgaoAutor);
    add(tcStr, "P21", "verAplic", 1, 20, 1, d.verAplic);
    add(tcStr, "HP23", "nProtEvento", 15, 17, 1, d.nProtEvento);
    break;
  case teConcFinanceira:
    add(tcStr, "P20", "verAplic", 1, 20, 1, d.verAplic);
    // Each payment becomes one detPag. This layout starts with verAplic and has neither organ nor
    // author type, which is why Cabecalho is not used.
    for (const auto& p : d.detPag) {
      TKitXmlNode* n = CreateElement(QStringLiteral("detPag"));
      // Like add, but appends to the current detPag. The descriptions are converted from UTF-8
      // because they contain accents, which QLatin1String would turn into wrong characters; ids
      // and tags are plain ASCII.
      auto f = [&](TKitTipoCampo t, const char* id, const char* tag, int min, int max, int oc, const bv::Value& v,
                   const char* desc) {
        n->AppendChild(AddNode(t, QLatin1String(id), QLatin1String(tag), int16_t(min), int16_t(max), int16_t(oc), v,
                               QString::fromUtf8(desc)));
      };
      f(tcStr, "P22", "indPag", 1, 1, 0, IndicadorPagamentoToStr(p->indPag), "Indicador da forma de pagamento");
      f(tcStr, "P23", "tPag", 2, 2, 1, FormaPagamentoToStr(p->tPag), "Forma de Pagamento");
      f(tcStr, "P24", "xPag", 2, 60, 0, p->xPag, "Descrição da forma de Pagamento");
      f(tcDe2, "P25", "vPag", 1, 15, 1, p->vPag, "Valor do Pagamento");
      f(tcDat, "P26", "dPag", 10, 10, 1, p->dPag, "Data de pagamento do Documento de Arrecadação");
      // The payer's group appears as a whole or not at all. Filling either the CNPJ or the state
      // is enough to open it, and both are then written as required fields. Institution, card
      // brand and authorisation are written only inside this group, so on their own they do not
      // reach the XML.
      if (!p->CNPJPag.isEmpty() || !p->UFPag.isEmpty()) {
        f(tcStr, "P28", "CNPJPag", 14, 14, 1, p->CNPJPag, "CNPJ Transacional do Pagamento");
        f(tcStr, "P29", "UFPag", 2, 2, 1, p->UFPag,
          "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido");
        f(tcStr, "P30", "CNPJIF", 14, 14, 0, p->CNPJIF,
          "CNPJ da instituição financeira, de pagamento, adquirente ou subadquirente.");
        f(tcStr, "P31", "tBand", 2, 2, 0, BandeiraCartaoToStr(p->tBand), "Bandeira da Operadora de Cartão");
        f(tcStr, "P32", "cAut", 1, 128, 0, p->cAut, "Número da Autorização");
      }
      // The same rule holds for the beneficiary: one of the two fields opens the group and both
      // are written.
      if (!p->CNPJReceb.isEmpty() || !p->UFReceb.isEmpty()) {
        f(tcStr, "P28", "CNPJReceb", 14, 14, 1, p->CNPJReceb, "CNPJ do beneficiário do pagamento");
        f(tcStr, "P29", "UFReceb", 2, 2, 1, p->UFReceb, "UF do CNPJ do estabelecimento beneficiário do pagamento.");
      }
      det->AppendChild(n);
    }
    Ocorrencias(d.detPag.Count(), 100, QStringLiteral("detPag"));
    break;
  case teCancConcFinanceira:
    add(tcStr, "P22", "verAplic", 1, 20, 1, d.verAplic);
    add(tcStr, "P23", "nProtEvento", 15, 17, 1, d.nProtEvento);
    break;
  case teManifPedTransfCredIBSSucessao:
  case teManifPedTransfCredCBSSucessao:
    Cabecalho(det, d, QStringLiteral("P20"), QStringLiteral("P21"), QStringLiteral("P22"), false);
    // This value goes through IndAceitacaoToStr, unlike the acceptance of a credit note debit,
    // which writes the number of the enumeration.
    add(tcStr, "P23", "indAceitacao", 1, 1, 1, IndAceitacaoToStr(d.indAceitacao));
    break;
  case teAtualizacaoDataPrevisaoEntrega:
    Cabecalho(det, d, QStringLiteral("P20"), QStringLiteral("P21"), QStringLiteral("P22"), false);
    add(tcDat, "P23", "dPrevEntrega", 10, 10, 1, d.dPrevEntrega);
    break;

  default: break;
  }
  return det;
}

// ---- the tax-reform family and the generic cancellation ----

TKitXmlNode* TEventoNFe::DetEventoReforma(int i, bool cabecaB)
{
  // Common start of the tax-reform details: descEvento and the three head fields. The flag cabecaB
  // changes only the field codes of organ and author type, P20 and P21 against HP20 and HP21; the
  // tags are the same either way. The caller appends its own part to the returned node, which
  // therefore follows the head.
  const TInfEvento& inf = Evento.Items(i)->InfEvento;
  TKitXmlNode* det = CreateElement(QStringLiteral("detEvento"));
  det->SetAttribute(QStringLiteral("versao"), Versao);
  det->AppendChild(AddNode(tcStr, QStringLiteral("P19"), QStringLiteral("descEvento"), 4, 60, 1, inf.DescEvento()));
  if (cabecaB)
    Cabecalho(det, inf.detEvento, QStringLiteral("P20"), QStringLiteral("P21"), QStringLiteral("P22"), false);
  else
    Cabecalho(det, inf.detEvento, QStringLiteral("HP20"), QStringLiteral("HP21"), QStringLiteral("P22"), false);
  return det;
}

// Builds its own head, since DetEventoReforma would add the author type, which this layout does
// not have. Type and protocol of the event to cancel come from tpEventoAut and nProtEvento.
TKitXmlNode* TEventoNFe::Gerar_DetEvento_CancGenerico(int i)
{
  const TInfEvento& inf = Evento.Items(i)->InfEvento;
  const TDetEvento& d = inf.detEvento;
  TKitXmlNode* det = CreateElement(QStringLiteral("detEvento"));
  det->SetAttribute(QStringLiteral("versao"), Versao);
  det->AppendChild(AddNode(tcStr, QStringLiteral("HP19"), QStringLiteral("descEvento"), 4, 60, 1, inf.DescEvento()));
  det->AppendChild(AddNode(tcInt, QStringLiteral("HP20"), QStringLiteral("cOrgaoAutor"), 1, 2, 1, d.cOrgaoAutor));
  det->AppendChild(AddNode(tcStr, QStringLiteral("P21"), QStringLiteral("verAplic"), 1, 20, 1, d.verAplic));
  det->AppendChild(AddNode(tcStr, QStringLiteral("HP22"), QStringLiteral("tpEventoAut"), 6, 6, 1, d.tpEventoAut));
  det->AppendChild(AddNode(tcStr, QStringLiteral("HP23"), QStringLiteral("nProtEvento"), 15, 17, 1, d.nProtEvento));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_PagIntegLibCredPresAdq(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  // The settlement indicator is constant; no field of the event feeds it.
  det->AppendChild(AddNode(tcStr, QStringLiteral("P23"), QStringLiteral("indQuitacao"), 1, 1, 1, QStringLiteral("1")));
  return det;
}

// The pattern of the builders from here on: create the head, then append the elements returned by
// the matching list method. An empty list leaves a detail with the head only.
TKitXmlNode* TEventoNFe::Gerar_DetEvento_ImporALCZFM(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, true);
  det->AppendChildren(Gerar_gConsumoZFM(i));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_PerecPerdaRouboFurtoTranspContratFornec(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, true);
  det->AppendChildren(Gerar_gPerecimentoForn(i));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_SolicApropCredPres(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  det->AppendChildren(Gerar_gCredPres(i));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_DestItemConsPessoal(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  det->AppendChildren(Gerar_gConsumo(i));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_PerecPerdaRouboFurtoTranspContratAqu(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  det->AppendChildren(Gerar_gPerecimento(i));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_AceiteDebitoApuracaoNotaCredito(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  // The enumeration's own number is written, so reordering the values of indAceitacao's type would
  // change the XML.
  det->AppendChild(AddNode(tcInt, QStringLiteral("P23"), QStringLiteral("indAceitacao"), 1, 2, 1,
                           int(Evento.Items(i)->InfEvento.detEvento.indAceitacao)));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_ImobilizacaoItem(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  det->AppendChildren(Gerar_gImobilizacao(i));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_SolicApropCredCombustivel(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  det->AppendChildren(Gerar_gConsumoComb(i));
  return det;
}

TKitXmlNode* TEventoNFe::Gerar_DetEvento_SolicApropCredBensServicos(int i)
{
  TKitXmlNode* det = DetEventoReforma(i, false);
  det->AppendChildren(Gerar_gCredito(i));
  return det;
}

// The part shared by the item groups: the item number as an attribute, then the IBS value and the
// CBS value. Tags are parameters because gCredito uses vCredIBS and vCredCBS where the others use
// vIBS and vCBS. Callers add stock control or references after it, so those come behind the two
// values.
TKitXmlNode* TEventoNFe::ItemReforma(const char* nome, int nItem, const char* idIBS, const char* tagIBS, double vIBS,
                                     const char* idCBS, const char* tagCBS, double vCBS)
{
  TKitXmlNode* g = CreateElement(QLatin1String(nome));
  g->SetAttribute(QStringLiteral("nItem"), QString::number(nItem));
  g->AppendChild(AddNode(tcDe2, QLatin1String(idIBS), QLatin1String(tagIBS), 1, 15, 1, vIBS));
  g->AppendChild(AddNode(tcDe2, QLatin1String(idCBS), QLatin1String(tagCBS), 1, 15, 1, vCBS));
  return g;
}

// ItemReforma does not fit here: the item opens with a calculation base and a credit code, and
// each tax has a group of its own instead of a single value. The element is called gCredPresOper,
// while the alert about too many items names the list gCredPres.
TKitXmlNodeArray TEventoNFe::Gerar_gCredPres(int i)
{
  const TgCredPresCollection& lista = Evento.Items(i)->InfEvento.detEvento.gCredPres;
  TKitXmlNodeArray r;
  for (const auto& x : lista) {
    TKitXmlNode* g = CreateElement(QStringLiteral("gCredPresOper"));
    g->SetAttribute(QStringLiteral("nItem"), QString::number(x->nItem));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("HP22"), QStringLiteral("vBCCredPres"), 1, 15, 1, x->vBCCredPres));
    g->AppendChild(AddNode(tcStr, QStringLiteral("P25a"), QStringLiteral("cCredPres"), 1, 2, 1, CCredPresToStr(x->cCredPres)));
    g->AppendChild(Gerar_gIBSCredPres(x->gIBSCredPres));
    g->AppendChild(Gerar_gCBSCredPres(x->gCBSCredPres));
    r.Add(g);
  }
  Ocorrencias(lista.Count(), 990, QStringLiteral("gCredPres"));
  return r;
}

// Not built with ItensComEstoque because each item also carries the referenced document, which has
// to follow the stock control.
TKitXmlNodeArray TEventoNFe::Gerar_gConsumo(int i)
{
  const TgConsumoCollection& lista = Evento.Items(i)->InfEvento.detEvento.gConsumo;
  TKitXmlNodeArray r;
  for (const auto& x : lista) {
    TKitXmlNode* g = ItemReforma("gConsumo", x->nItem, "HP25", "vIBS", x->vIBS, "HP26", "vCBS", x->vCBS);
    g->AppendChild(Gerar_gControleEstoque(x->gControleEstoque));
    g->AppendChild(Gerar_DFeReferenciado(x->DFeReferenciado));
    r.Add(g);
  }
  Ocorrencias(lista.Count(), 990, QStringLiteral("gConsumo"));
  return r;
}

// Serves every list whose items have nItem, vIBS, vCBS and gControleEstoque. The overload of
// Gerar_gControleEstoque is chosen at compile time by the type of the item's gControleEstoque, so
// a new kind of list needs such an overload but no new loop. The parameter nome is both the
// element name and the name shown in the alert.
template <class Lista>
TKitXmlNodeArray TEventoNFe::ItensComEstoque(const Lista& lista, const char* nome, const char* idIBS,
                                             const char* idCBS)
{
  TKitXmlNodeArray r;
  for (const auto& x : lista) {
    TKitXmlNode* g = ItemReforma(nome, x->nItem, idIBS, "vIBS", x->vIBS, idCBS, "vCBS", x->vCBS);
    g->AppendChild(Gerar_gControleEstoque(x->gControleEstoque));
    r.Add(g);
  }
  Ocorrencias(lista.Count(), 990, QLatin1String(nome));
  return r;
}

TKitXmlNodeArray TEventoNFe::Gerar_gConsumoZFM(int i)
{
  // Writes the element gConsumo as Gerar_gConsumo does, but from another list, with other field
  // codes and without a referenced document.
  return ItensComEstoque(Evento.Items(i)->InfEvento.detEvento.gConsumoZFM, "gConsumo", "P25", "P26");
}

TKitXmlNodeArray TEventoNFe::Gerar_gPerecimento(int i)
{
  return ItensComEstoque(Evento.Items(i)->InfEvento.detEvento.gPerecimento, "gPerecimento", "HP25", "HP26");
}

TKitXmlNodeArray TEventoNFe::Gerar_gPerecimentoForn(int i)
{
  // Shares the element name gPerecimento with the acquirer's event. The difference lies in the
  // stock control: the overload for this list adds the two tax values to quantity and unit.
  return ItensComEstoque(Evento.Items(i)->InfEvento.detEvento.gPerecimentoForn, "gPerecimento", "P25", "P26");
}

TKitXmlNodeArray TEventoNFe::Gerar_gItemNaoFornecido(int i)
{
  return ItensComEstoque(Evento.Items(i)->InfEvento.detEvento.gItemNaoFornecido, "gItemNaoFornecido", "P24", "P25");
}

TKitXmlNodeArray TEventoNFe::Gerar_gImobilizacao(int i)
{
  return ItensComEstoque(Evento.Items(i)->InfEvento.detEvento.gImobilizacao, "gImobilizacao", "HP25", "HP26");
}

TKitXmlNodeArray TEventoNFe::Gerar_gConsumoComb(int i)
{
  return ItensComEstoque(Evento.Items(i)->InfEvento.detEvento.gConsumoComb, "gConsumoComb", "HP25", "HP26");
}

// These items have no stock control, so the loop calls ItemReforma directly and nothing is
// appended to the result.
TKitXmlNodeArray TEventoNFe::Gerar_gCredito(int i)
{
  const TgCreditoCollection& lista = Evento.Items(i)->InfEvento.detEvento.gCredito;
  TKitXmlNodeArray r;
  for (const auto& x : lista)
    r.Add(ItemReforma("gCredito", x->nItem, "HP25", "vCredIBS", x->vCredIBS, "HP26", "vCredCBS", x->vCredCBS));
  Ocorrencias(lista.Count(), 990, QStringLiteral("gCredito"));
  return r;
}

namespace {
// pCredPres and vCredPres of one of the two taxes.
void CredPres(TKitXmlWriter& w, TKitXmlNode* g, const TgIBSgCBS_CredPres& c)
{
  g->AppendChild(w.AddNode(tcDe2, QStringLiteral("HP28"), QStringLiteral("pCredPres"), 1, 7, 1, c.pCredPres));
  g->AppendChild(w.AddNode(tcDe2, QStringLiteral("HP29"), QStringLiteral("vCredPres"), 1, 15, 1, c.vCredPres));
}
} // namespace

// The IBS and the CBS group differ only in the element name; CredPres fills both with the same
// fields, so a change there affects both taxes.
TKitXmlNode* TEventoNFe::Gerar_gIBSCredPres(const TgIBSgCBS_CredPres& g)
{
  TKitXmlNode* n = CreateElement(QStringLiteral("gIBSCredPres"));
  CredPres(*this, n, g);
  return n;
}

TKitXmlNode* TEventoNFe::Gerar_gCBSCredPres(const TgIBSgCBS_CredPres& g)
{
  TKitXmlNode* n = CreateElement(QStringLiteral("gCBSCredPres"));
  CredPres(*this, n, g);
  return n;
}

TKitXmlNode* TEventoNFe::Gerar_DFeReferenciado(const TDFeReferenciado& ref)
{
  TKitXmlNode* n = CreateElement(QStringLiteral("DFeReferenciado"));
  // Both fields are passed as required. Gerar_gConsumo calls this for each item without testing
  // whether a reference was filled in.
  n->AppendChild(AddNode(tcStr, QStringLiteral("HP31"), QStringLiteral("chaveAcesso"), 1, 44, 1, ref.chaveAcesso));
  n->AppendChild(AddNode(tcInt, QStringLiteral("HP32"), QStringLiteral("nItem"), 1, 3, 1, ref.nItem));
  return n;
}

// Generates one overload of Gerar_gControleEstoque for each stock type. The arguments tagQ and
// tagU are used twice, as the member read from the structure and, through the # operator, as the
// element name: qConsumo reads e.qConsumo and writes an element qConsumo. Renaming such a member
// therefore renames the element in the XML.
#define KIT_CONTROLE_ESTOQUE(Tipo, idQ, tagQ, maxQ, idU, tagU)                                                   \
  TKitXmlNode* TEventoNFe::Gerar_gControleEstoque(const Tipo& e)                                                 \
  {                                                                                                              \
    TKitXmlNode* n = CreateElement(QStringLiteral("gControleEstoque"));                                          \
    n->AppendChild(AddNode(tcDe4, QStringLiteral(idQ), QStringLiteral(#tagQ), 1, maxQ, 1, e.tagQ));              \
    n->AppendChild(AddNode(tcStr, QStringLiteral(idU), QStringLiteral(#tagU), 1, 6, 1, e.tagU));                 \
    return n;                                                                                                    \
  }
// The fourth argument is the maximum length of the quantity; it is 14 for the item not supplied
// and 15 for the rest.
KIT_CONTROLE_ESTOQUE(TgControleEstoque, "HP28", qConsumo, 15, "HP29", uConsumo)
KIT_CONTROLE_ESTOQUE(TgControleEstoqueZFM, "P28", qtde, 15, "P29", unidade)
KIT_CONTROLE_ESTOQUE(TgControleEstoquePerecimento, "HP28", qPerecimento, 15, "HP29", uPerecimento)
KIT_CONTROLE_ESTOQUE(TgControleEstoqueItemNaoFornecido, "P28", qNaoFornecida, 14, "P29", uNaoFornecida)
KIT_CONTROLE_ESTOQUE(TgControleEstoqueImobilizacao, "HP28", qImobilizado, 15, "HP29", uImobilizado)
KIT_CONTROLE_ESTOQUE(TgControleEstoqueComb, "HP28", qComb, 15, "HP29", uComb)
#undef KIT_CONTROLE_ESTOQUE

TKitXmlNode* TEventoNFe::Gerar_gControleEstoque(const TgControleEstoquePerecimentoForn& e)
{
  // Written out by hand because the macro covers two fields and this group has four, the tax
  // values coming after the unit.
  TKitXmlNode* n = CreateElement(QStringLiteral("gControleEstoque"));
  n->AppendChild(AddNode(tcDe4, QStringLiteral("P28"), QStringLiteral("qPerecimento"), 1, 15, 1, e.qPerecimento));
  n->AppendChild(AddNode(tcStr, QStringLiteral("P29"), QStringLiteral("uPerecimento"), 1, 6, 1, e.uPerecimento));
  n->AppendChild(AddNode(tcDe2, QStringLiteral("P31"), QStringLiteral("vIBS"), 1, 15, 1, e.vIBS));
  n->AppendChild(AddNode(tcDe2, QStringLiteral("P32"), QStringLiteral("vCBS"), 1, 15, 1, e.vCBS));
  return n;
}

// Corrections, cancellations and manifestations are named after the lot, so lot 15 with teCCe
// gives 15-cce.xml. The other types listed use the key of the first event only, whatever else the
// lot contains; with an empty collection the name consists of the suffix alone. A type without a
// case raises EventoException.
QString TEventoNFe::ObterNomeArquivo(TKitTipoEvento tpEvento)
{
  const QString lote = QString::number(idLote);
  const QString chave = Evento.Count() > 0 ? Evento.Items(0)->InfEvento.chNFe : QString();
  switch (tpEvento) {
  case teCCe: return lote + QStringLiteral("-cce.xml");
  case teCancelamento:
  case teCancSubst: return lote + QStringLiteral("-can-eve.xml");
  case teManifDestConfirmacao:
  case teManifDestCiencia:
  case teManifDestDesconhecimento:
  case teManifDestOperNaoRealizada: return lote + QStringLiteral("-man-des.xml");
  case teEPECNFe: return chave + QStringLiteral("-ped-epec.xml");
  case tePedProrrog1:
  case tePedProrrog2: return chave + QStringLiteral("-ped-prorr.xml");
  case teCanPedProrrog1:
  case teCanPedProrrog2: return chave + QStringLiteral("-can-prorr.xml");
  case teComprEntregaNFe: return chave + QStringLiteral("-comp-entr.xml");
  case teCancComprEntregaNFe: return chave + QStringLiteral("-can-entr.xml");
  case teAtorInteressadoNFe: return chave + QStringLiteral("-ator-inter.xml");
  default: throw EventoException(QStringLiteral("Obter nome do arquivo de Evento não Implementado!"));
  }
}

// Turns the bytes of a file into text and leaves the parsing to LerXMLFromString. A file that
// cannot be opened raises an exception, while a parsing failure comes back as false.
bool TEventoNFe::LerXML(const QString& CaminhoArquivo)
{
  QFile f(CaminhoArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EKitException(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(CaminhoArquivo, f.errorString()));
  const QByteArray bytes = f.readAll();
  // A byte-order mark settles the encoding and is therefore tested first. For UTF-16 the mark
  // stays in the data, since the decoder uses it to find the byte order. Only a file without a
  // mark goes to DecodificaArquivo.
  QString texto;
  if (bytes.startsWith("\xEF\xBB\xBF"))
    texto = QString::fromUtf8(bytes.mid(3));
  else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
    texto = QStringDecoder(QStringDecoder::Utf16)(bytes);
  else
    texto = DecodificaArquivo(bytes); // a Latin-1 file keeps its accents
  // Line ends are brought to CRLF and one final line end is dropped, so the same content saved
  // with LF or with CRLF gives the same text. This normalised text, not the file's bytes, is what
  // ends up in the item's XML field.
  QStringList linhas = texto.split(u'\n');
  for (QString& l : linhas)
    if (l.endsWith(u'\r')) l.chop(1);
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return LerXMLFromString(linhas.join(QStringLiteral("\r\n")));
}

bool TEventoNFe::LerXMLFromString(const QString& AXML)
{
  TRetEventoNFe leitor;
  leitor.XmlRetorno = AXML;
  const bool ok = leitor.LerXml();
  // The item is added even when LerXml returned false; the caller learns of it only from the
  // result. Evento is not cleared beforehand, so reading several files collects them in one lot.
  TInfEventoCollectionItem& item = *Evento.New();
  item.XML = AXML;
  TInfEvento& inf = item.InfEvento;
  const TInfEvento& lido = leitor.InfEvento;
  inf.id = lido.id;
  inf.SetcOrgao(lido.cOrgao());
  inf.tpAmb = lido.tpAmb;
  inf.CNPJ = lido.CNPJ;
  inf.chNFe = lido.chNFe;
  inf.dhEvento = lido.dhEvento;
  inf.tpEvento = lido.tpEvento;
  inf.nSeqEvento = lido.nSeqEvento;
  inf.versaoEvento = lido.versaoEvento;
  // The detail whole, but its own version and the lists that belong to other types.
  TDetEvento& d = inf.detEvento;
  const TDetEvento& o = lido.detEvento;
  // The assignment below overwrites the whole detail, so the version is saved before it and put
  // back afterwards.
  const QString versao = d.versao;
  d = o;
  d.versao = versao;
  d.SetxCondUso(o.xCondUso());
  while (d.autXML.Count() > 1) d.autXML.Delete(d.autXML.Count() - 1);
  // What follows empties the fields that the builder of this event type does not use, so leftovers
  // from reading cannot stay in the item. A list added to the detail for a new type needs a line
  // here too.
  const TKitTipoEvento t = lido.tpEvento;
  if (t != teCancGenerico) d.tpEventoAut.clear();
  if (t != teImporALCZFM) d.gConsumoZFM.Clear();
  if (t != tePerecPerdaRouboFurtoTranspContratFornec) d.gPerecimentoForn.Clear();
  if (t != teFornecNaoRealizPagAntec) d.gItemNaoFornecido.Clear();
  if (t != teSolicApropCredPres) d.gCredPres.Clear();
  if (t != teDestItemConsPessoal) d.gConsumo.Clear();
  if (t != tePerecPerdaRouboFurtoTranspContratAqu) d.gPerecimento.Clear();
  // Three types use the acceptance indicator, so all three are exempt; for any other type it
  // returns to iaNaoAceite.
  if (t != teAceiteDebitoApuracaoNotaCredito && t != teManifPedTransfCredIBSSucessao && t != teManifPedTransfCredCBSSucessao)
    d.indAceitacao = iaNaoAceite;
  if (t != teImobilizacaoItem) d.gImobilizacao.Clear();
  if (t != teSolicApropCredCombustivel) d.gConsumoComb.Clear();
  if (t != teSolicApropCredBensServicos) d.gCredito.Clear();
  if (t != teAtualizacaoDataPrevisaoEntrega) d.dPrevEntrega = 0;

  // The URI matters most here: GerarEvento writes the signature only if it is filled. The values
  // are then repeated as read, and nothing in this code recalculates them after a field of the
  // event has been changed.
  item.signature.URI = leitor.signature.URI;
  item.signature.DigestValue = leitor.signature.DigestValue;
  item.signature.SignatureValue = leitor.signature.SignatureValue;
  item.signature.X509Certificate = leitor.signature.X509Certificate;
  // An item has room for one answer, so only the first retEvento is taken. Without any,
  // RetInfEvento stays as the new item was created. The copy is made field by field, so a field
  // added to TRetInfEvento is lost unless it is added here.
  if (leitor.retEvento.Count() > 0) {
    const TRetInfEvento& r = leitor.retEvento.Items(0)->RetInfEvento;
    TRetInfEvento& alvo = item.RetInfEvento;
    alvo.Id = r.Id;
    alvo.tpAmb = r.tpAmb;
    alvo.verAplic = r.verAplic;
    alvo.cOrgao = r.cOrgao;
    alvo.cStat = r.cStat;
    alvo.xMotivo = r.xMotivo;
    alvo.chNFe = r.chNFe;
    alvo.tpEvento = r.tpEvento;
    alvo.xEvento = r.xEvento;
    alvo.nSeqEvento = r.nSeqEvento;
    alvo.cOrgaoAutor = r.cOrgaoAutor;
    alvo.CNPJDest = r.CNPJDest;
    alvo.emailDest = r.emailDest;
    alvo.dhRegEvento = r.dhRegEvento;
    alvo.nProt = r.nProt;
    alvo.XML = r.XML;
  }
  return ok;
}

} // namespace kit
