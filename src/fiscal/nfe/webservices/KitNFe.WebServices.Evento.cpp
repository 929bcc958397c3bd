/*
 * Sends a lot of fiscal events and brings the answers back into the same FEvento list. The first
 * event settles address, layout and environment for the whole lot; the message is then built from
 * a copy of the events, signed one by one and checked against the schemas. The answer is matched
 * to the events by document key, and each registered event is joined with its answer into a
 * procEventoNFe text. The steps share FPDadosMsg, which holds the signed lot, so the answer has to
 * be handled before that text is replaced.
 */
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/xml/KitStrings.h"

#include <QRegularExpression>

namespace kit {
namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// The elements of a name, in order, with their tags.
QStringList Elementos(const QString& texto, const QString& nome)
{
  QStringList r;
  // The space or ">" after the name keeps "evento" from matching a longer name that starts the
  // same way. The lazy match ends at the first closing tag, so an element nested in another of its
  // own name would be cut short, and a self-closing element is not found.
  const QRegularExpression re(QStringLiteral("<%1[ >].*?</%1>").arg(nome),
                              QRegularExpression::DotMatchesEverythingOption);
  auto it = re.globalMatch(texto);
  while (it.hasNext())
    r << it.next().captured(0);
  return r;
}

// The text between the first ">" and the last "</": <a x="1"><b>2</b></a> gives <b>2</b>. Without
// both marks in that order, as in an empty text or a self-closing element, the result is empty.
QString Conteudo(const QString& elemento)
{
  const qsizetype a = elemento.indexOf(u'>');
  const qsizetype b = elemento.lastIndexOf(QLatin1String("</"));
  return a >= 0 && b > a ? elemento.mid(a + 1, b - a - 1) : QString();
}

// True for the events that DefinirURL leaves with the authoriser of the state in the document's
// key; a type not listed here is routed to a central one unless DefinirURL makes an exception for
// it.
bool NoEstadoDaChave(TKitTipoEvento t)
{
  switch (t) {
  case teCCe:
  case teCancelamento:
  case teCancSubst:
  case tePedProrrog1:
  case tePedProrrog2:
  case teCanPedProrrog1:
  case teCanPedProrrog2: return true;
  default: return false;
  }
}

// The detail schema of an event's type ("e" and the code); schErro for a type without one.
TSchemaNFe SchemaDoEvento(const TInfEvento& e)
{
  // An event whose code is "110750" is looked up as "e110750". The loop walks the enumeration by
  // number, so a schema placed after the last bound would not be found.
  const QString nome = QStringLiteral("e") + e.TipoEvento();
  for (int v = schErro; v <= schAtualizacaoDataPrevisaoEntrega; ++v)
    if (SchemaEventoToStr(TSchemaNFe(v)) == nome) return TSchemaNFe(v);
  return schErro;
}

// Copies into the lot that is sent the head of an event and the detail fields of its type; returns the
// detail schema of the type, schErro for a type without one.
TSchemaNFe CopiaEvento(const TInfEvento& de, TInfEvento& para)
{
  // Neither tpAmb nor id is copied: the caller sets the first, and the second goes the other way,
  // from the lot back to the event, once the XML has been generated.
  para.CNPJ = de.CNPJ;
  para.SetcOrgao(de.cOrgao());
  para.chNFe = de.chNFe;
  para.dhEvento = de.dhEvento;
  para.tpEvento = de.tpEvento;
  para.nSeqEvento = de.nSeqEvento;
  para.versaoEvento = de.versaoEvento;
  const TDetEvento& a = de.detEvento;
  TDetEvento& b = para.detEvento;
  b.cOrgaoAutor = a.cOrgaoAutor;
  b.tpAutor = a.tpAutor;
  b.verAplic = a.verAplic;
  const TSchemaNFe esquema = SchemaDoEvento(de);
  switch (de.tpEvento) {
  case teCCe:
    b.xCorrecao = a.xCorrecao;
    b.SetxCondUso(a.xCondUso());
    return esquema;
  case teCancelamento:
    b.nProt = a.nProt;
    b.xJust = a.xJust;
    return esquema;
  case teCancSubst:
    b.nProt = a.nProt;
    b.xJust = a.xJust;
    b.chNFeRef = a.chNFeRef;
    return esquema;
  // These types have no detail field beyond the three copied above the switch.
  case teManifDestConfirmacao:
  case teManifDestCiencia:
  case teManifDestDesconhecimento:
  case tePagIntegLibCredPresAdq: return esquema;
  case teManifDestOperNaoRealizada: b.xJust = a.xJust; return esquema;
  case teEPECNFe:
    b.dhEmi = a.dhEmi;
    b.tpNF = a.tpNF;
    b.IE = a.IE;
    b.dest = a.dest;
    b.vNF = a.vNF;
    b.vICMS = a.vICMS;
    b.vST = a.vST;
    return esquema;
  case tePedProrrog1:
  case tePedProrrog2:
    b.nProt = a.nProt;
    b.itemPedido = a.itemPedido;
    return esquema;
  case teCanPedProrrog1:
  case teCanPedProrrog2:
    b.idPedidoCancelado = a.idPedidoCancelado;
    b.nProt = a.nProt;
    return esquema;
  case teComprEntregaNFe:
    b.dhEntrega = a.dhEntrega;
    b.nDoc = a.nDoc;
    b.xNome = a.xNome;
    b.latGPS = a.latGPS;
    b.longGPS = a.longGPS;
    b.hashComprovante = a.hashComprovante;
    b.dhHashComprovante = a.dhHashComprovante;
    return esquema;
  case teCancComprEntregaNFe:
  case teCancInsucessoEntregaNFe:
  case teCancConcFinanceira: b.nProtEvento = a.nProtEvento; return esquema;
  case teAtorInteressadoNFe:
    b.autXML = a.autXML;
    b.tpAutorizacao = a.tpAutorizacao;
    b.SetxCondUso(a.xCondUso());
    return esquema;
  case teInsucessoEntregaNFe:
    b.dhTentativaEntrega = a.dhTentativaEntrega;
    b.nTentativa = a.nTentativa;
    b.tpMotivo = a.tpMotivo;
    b.xJustMotivo = a.xJustMotivo;
    b.latGPS = a.latGPS;
    b.longGPS = a.longGPS;
    b.hashTentativaEntrega = a.hashTentativaEntrega;
    b.dhHashTentativaEntrega = a.dhHashTentativaEntrega;
    b.UF = a.UF;
    return esquema;
  case teConcFinanceira: b.detPag = a.detPag; return esquema;
  case teCancGenerico:
    b.tpEventoAut = a.tpEventoAut;
    b.nProtEvento = a.nProtEvento;
    return esquema;
  case teImporALCZFM: b.gConsumoZFM = a.gConsumoZFM; return esquema;
  case tePerecPerdaRouboFurtoTranspContratFornec: b.gPerecimentoForn = a.gPerecimentoForn; return esquema;
  case teFornecNaoRealizPagAntec: b.gItemNaoFornecido = a.gItemNaoFornecido; return esquema;
  case teSolicApropCredPres: b.gCredPres = a.gCredPres; return esquema;
  case teDestItemConsPessoal: b.gConsumo = a.gConsumo; return esquema;
  case tePerecPerdaRouboFurtoTranspContratAqu: b.gPerecimento = a.gPerecimento; return esquema;
  case teImobilizacaoItem: b.gImobilizacao = a.gImobilizacao; return esquema;
  case teSolicApropCredCombustivel: b.gConsumoComb = a.gConsumoComb; return esquema;
  case teSolicApropCredBensServicos: b.gCredito = a.gCredito; return esquema;
  case teAceiteDebitoApuracaoNotaCredito:
  case teManifPedTransfCredIBSSucessao:
  case teManifPedTransfCredCBSSucessao: b.indAceitacao = a.indAceitacao; return esquema;
  case teAtualizacaoDataPrevisaoEntrega: b.dPrevEntrega = a.dPrevEntrega; return esquema;
  // A type without a case yields schErro even when SchemaDoEvento found a schema for it, so a new
  // event type needs its own case here as well as a schema name.
  default: return schErro;
  }
}

} // namespace

TNFeEnvEvento::TNFeEnvEvento(TKitNFe* AOwner, TEventoNFe& AEvento) : TNFeWebService(AOwner), FEvento(AEvento)
{
  // The first answer object is created by Clear, and a base class constructor cannot run this
  // class's version of it.
  Clear();
}

void TNFeEnvEvento::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stNFeEvento;
  FPLayout = LayNFeEvento;
  FPArqEnv = QStringLiteral("ped-eve");
  FPArqResp = QStringLiteral("eve");
  cStat = 0;
  xMotivo.clear();
  CNPJ.clear();
  if (FPConfiguracoes) TpAmb = FPConfiguracoes->WebServices().Ambiente;
  // A fresh object drops the previous answer whole, its list of event answers included.
  FEventoRetorno = std::make_unique<TRetEventoNFe>();
}

void TNFeEnvEvento::DefinirURL()
{
  FPLayout = LayNFeEvento;
  double versao = VersaoDFToDbl(ConfNFe().Geral().VersaoDF);
  // One request goes to one address, so the first event speaks for all: the lot must hold at least
  // one, and the others should share its environment and destination.
  const TInfEvento& primeiro = FEvento.Evento.Items(0)->InfEvento;
  CNPJ = primeiro.CNPJ;
  TpAmb = primeiro.tpAmb;
  IE = primeiro.detEvento.IE;
  const TpcnModeloDF modelo = ExtrairModeloDF(primeiro.chNFe);
  const QString estado = UFDoCodigoIBGE(ExtrairUFChaveAcesso(primeiro.chNFe));
  QString autorizador = KitNFe().AutorizadorDaUF(estado);
  const QString codigo = primeiro.TipoEvento();
  static const QStringList svrs = {
      QStringLiteral("110192"), QStringLiteral("110193"), QStringLiteral("110001"), QStringLiteral("112110"),
      QStringLiteral("112120"), QStringLiteral("112130"), QStringLiteral("112140"), QStringLiteral("211110"),
      QStringLiteral("211120"), QStringLiteral("211124"), QStringLiteral("211128"), QStringLiteral("211130"),
      QStringLiteral("211140"), QStringLiteral("211150"), QStringLiteral("212110"), QStringLiteral("212120"),
      QStringLiteral("112150")};
  // With this state code and the NFC-e model, the EPEC stays with the authoriser of the key's
  // state and changes layout only. In other settings an EPEC falls into the next branch and ends
  // at AN, since NoEstadoDaChave does not list it.
  if (primeiro.tpEvento == teEPECNFe && FPConfiguracoes->WebServices().UFCodigo() == 35 &&
      ConfNFe().Geral().ModeloDF() == moNFCe) {
    FPLayout = LayNFCeEPEC;
  } else if (!NoEstadoDaChave(primeiro.tpEvento)) {
    // AN is the starting point for this branch, and the tests below replace it: code "112110" is
    // in the list, so it goes to SVRS with the common event layout.
    FPLayout = LayNFeEventoAN;
    autorizador = QStringLiteral("AN");
    if (svrs.contains(codigo)) {
      FPLayout = LayNFeEvento;
      autorizador = QStringLiteral("SVRS");
    } else if (codigo == QLatin1String("110750") || codigo == QLatin1String("110751")) {
      // A financial reconciliation of an NFC-e goes to the key's own state.
      FPLayout = LayNFeEvento;
      autorizador = ConfNFe().Geral().ModeloDF() == moNFe ? QStringLiteral("SVRS") : estado;
    }
  }
  LerServico(ModeloDFToPrefixo(modelo), autorizador, TpAmb, FPLayout, versao);
}

void TNFeEnvEvento::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  // Below version 4.00 both values are overwritten and the action equals the service.
  if (ConfNFe().Geral().VersaoDF < ve400) {
    FPServico = p + QStringLiteral("RecepcaoEvento");
    FPSoapAction = FPServico;
    return;
  }
  // From 4.00 on, values already set are kept and only empty ones get a default. The service comes
  // first because the default action is built on it, ending in
  // NFeRecepcaoEvento4/nfeRecepcaoEvento.
  if (FPServico.isEmpty()) FPServico = p + QStringLiteral("NFeRecepcaoEvento4");
  if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeRecepcaoEvento");
}

void TNFeEnvEvento::DefinirDadosMsg()
{
  // The message is built from a separate lot, so generating it leaves the caller's events as they
  // were, apart from the id handed back at the end.
  TEventoNFe lote;
  lote.idLote = idLote;
  // The detail schema of the last event; an event of a type without one leaves the one before.
  TSchemaNFe esquemaDetalhe = schErro;
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    TInfEvento& para = lote.Evento.New()->InfEvento;
    // The environment of the lot, which DefinirURL took from the first event, replaces whatever
    // each event carries; DefinirURL therefore has to run first.
    para.tpAmb = TpAmb;
    const TSchemaNFe esquema = CopiaEvento(FEvento.Evento.Items(i)->InfEvento, para);
    if (esquema != schErro) esquemaDetalhe = esquema;
  }
  lote.Versao = FPVersaoServico;
  CarregarOpcoesXml(lote.Opcoes());
  lote.TimeZoneConf = FPConfiguracoes->WebServices().TimeZoneConf;
  lote.GerarXml();
  const QString gerado = lote.Document().Xml();

  // Everything before the first event is the opening of envEvento with the lot's own fields. It is
  // kept as the head, and the closing tag is added again once the signed events are in place.
  const qsizetype inicio = gerado.indexOf(QLatin1String("<evento "));
  if (inicio < 0)
    GerarException(QStringLiteral("Falha na validação da Mensagem do Evento: lote sem eventos"));
  const QString cabeca = RemoveDeclaracao(gerado.left(inicio));
  QString assinados;
  for (const QString& peca : Elementos(gerado.mid(inicio), QStringLiteral("evento"))) {
    // Each event gets its own signature over its infEvento. The signed piece comes back in
    // FPDadosMsg, which serves as a work area until the whole lot is stored there.
    AssinarXML(peca, QStringLiteral("evento"), QStringLiteral("infEvento"),
               QStringLiteral("Falha ao assinar o Envio de Evento "));
    // One declaration at most, and none inside the lot.
    assinados += RemoveDeclaracao(FPDadosMsg);
  }
  // The pieces are joined as text, not generated again, so the content each signature covers stays
  // exactly as it was signed.
  FPDadosMsg = cabeca + assinados + QStringLiteral("</envEvento>");

  // Msg collects the validation errors.
  FPMsg.clear();
  const QString esquema = KitNFe().GerarNomeArqSchema(FPLayout, FPVersaoServico.toDouble());
  // The lot is validated before the missing detail schema is considered, so FPMsg holds the
  // validator's errors if there are any; the fixed message is used only when it is empty. A lot
  // that passes is still refused when no event gave a detail schema.
  if (!FPDFeOwner->SSL().Validar(FPDadosMsg, esquema, FPMsg) || esquemaDetalhe == schErro) {
    if (esquemaDetalhe == schErro && FPMsg.isEmpty()) FPMsg = QStringLiteral("Schema do Evento não foi definido");
    throw EKitNFeException(QStringLiteral("Falha na validação da Mensagem do Evento: ") + FPMsg);
  }
  // A single detail schema checks every event, the one of the last event that has any, so a lot
  // has to hold events of one type.
  const QString arqDetalhe = KitNFe().GerarNomeArqSchemaEvento(esquemaDetalhe, FPVersaoServico.toDouble());
  for (const QString& ev : Elementos(gerado, QStringLiteral("evento"))) {
    const QStringList det = Elementos(ev, QStringLiteral("detEvento"));
    if (det.isEmpty()) continue;
    // Cut out of the lot, detEvento loses the namespace declared on an outer element, so it is
    // wrapped again with the version and namespace for a check on its own.
    const QString texto = QStringLiteral("<detEvento versao=\"") + FPVersaoServico +
                          QStringLiteral("\" xmlns=\"") + kNameSpaceNFe + QStringLiteral("\">") +
                          Conteudo(det.first()) + QStringLiteral("</detEvento>");
    if (!FPDFeOwner->SSL().Validar(texto, arqDetalhe, FPMsg))
      throw EKitNFeException(QStringLiteral("Falha na validação dos dados do Evento: ") + FPMsg);
  }
  // Item i of the lot was made from event i, so position is enough to hand the ids back;
  // TratarResposta names the saved files with them.
  for (int i = 0; i < FEvento.Evento.Count() && i < lote.Evento.Count(); ++i)
    FEvento.Evento.Items(i)->InfEvento.id = lote.Evento.Items(i)->InfEvento.id;
}

bool TNFeEnvEvento::TratarResposta()
{
  FEvento.idLote = idLote;
  ExtrairRetWS({QStringLiteral("nfeRecepcaoEventoResult"), QStringLiteral("nfeRecepcaoEventoNFResult"),
                QStringLiteral("nfeResultMsg")});
  FEventoRetorno->XmlRetorno = FPRetWS;
  FEventoRetorno->LerXml();
  cStat = FEventoRetorno->cStat;
  xMotivo = FEventoRetorno->xMotivo;
  TpAmb = FEventoRetorno->tpAmb;
  FPMsg = xMotivo;
  // Any other status means the lot was not processed: the events keep their earlier results, and
  // FPMsg holds the reason.
  if (cStat != 128) return false;

  // The sent texts follow the order of FEvento and the answer texts that of retEvento, so i and j
  // below index the parsed items and their texts alike.
  const QStringList enviados = Elementos(FPDadosMsg, QStringLiteral("evento"));
  const QStringList respostas = Elementos(FPRetWS, QStringLiteral("retEvento"));
  const QString v = KitNFe().LerVersaoDeParams(LayNFeEvento);
  auto& arq = ConfNFe().Arquivos();
  for (int i = 0; i < FEvento.Evento.Count(); ++i) {
    TInfEventoCollectionItem& ev = *FEvento.Evento.Items(i);
    for (int j = 0; j < FEventoRetorno->retEvento.Count(); ++j) {
      TRetInfEvento& ret = FEventoRetorno->retEvento.Items(j)->RetInfEvento;
      // Answers are paired by document key and not by position, and the first one with the event's
      // key is taken. An event that finds no answer is left untouched.
      if (ret.chNFe != ev.InfEvento.chNFe) continue;
      ev.RetInfEvento.tpAmb = ret.tpAmb;
      ev.RetInfEvento.nProt = ret.nProt;
      ev.RetInfEvento.dhRegEvento = ret.dhRegEvento;
      ev.RetInfEvento.cStat = ret.cStat;
      ev.RetInfEvento.xMotivo = ret.xMotivo;
      // Only these statuses count as registered and produce a procEventoNFe; a refused event still
      // has its status and reason copied above. The size checks cover a text search that found
      // fewer elements than the parser.
      if ((ret.cStat == 135 || ret.cStat == 136 || ret.cStat == 155) && i < enviados.size() &&
          j < respostas.size()) {
        const QString& env = enviados[i];
        // The signed infEvento goes in as it was sent, since a change to it would break its
        // signature. With value(0) a missing element gives an empty text instead of an index
        // error.
        const QString infEvento = Elementos(env, QStringLiteral("infEvento")).value(0);
        const QString assinatura = Conteudo(Elementos(env, QStringLiteral("Signature")).value(0));
        const QString infRet = Elementos(respostas[j], QStringLiteral("infEvento")).value(0);
        // The Signature is opened again with its own namespace because Conteudo removed its tag
        // along with the attributes. Of the answer, only infEvento is taken over.
        const QString proc = QStringLiteral("<procEventoNFe versao=\"") + v + QStringLiteral("\" xmlns=\"") +
                             kNameSpaceNFe + QStringLiteral("\"><evento versao=\"") + v +
                             QStringLiteral("\">") + infEvento +
                             QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\">") +
                             assinatura + QStringLiteral("</Signature></evento><retEvento versao=\"") + v +
                             QStringLiteral("\">") + infRet + QStringLiteral("</retEvento></procEventoNFe>");
        if (arq.SalvarEvento) {
          // The Id comes back in the answer: only its digits name the file.
          const QString nome = OnlyNumber(ev.InfEvento.id) + QStringLiteral("-procEventoNFe.xml");
          // The folder depends on the type of the first event but on the CNPJ and IE of this one.
          // The trailing delimiter is needed because the name is simply appended to it below.
          const QString pasta = PathWithDelim(arq.GetPathEvento(
              FEvento.Evento.Items(0)->InfEvento.tpEvento, ev.InfEvento.CNPJ, ev.InfEvento.detEvento.IE));
          FPDFeOwner->Gravar(nome, proc, pasta, true);
          ev.RetInfEvento.NomeArquivo = ret.NomeArquivo = pasta + nome;
        }
        // Kept in memory whether or not a file was saved, and given to both the event and its
        // answer.
        const QByteArray xml = (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + proc).toUtf8();
        ev.RetInfEvento.XML = ret.XML = xml;
      }
      break;
    }
  }
  // True says that the lot was processed, not that each event was accepted; the caller has to look
  // at the cStat of each RetInfEvento.
  return true;
}

QString TNFeEnvEvento::GerarMsgLog()
{
  // The texts are passed in one call to arg, so a "%1" inside a server message is not taken for a
  // placeholder.
  QString r =
      QStringLiteral("Versão Layout: %1 \r\nAmbiente: %2 \r\nVersão Aplicativo: %3 \r\nStatus Código: %4 \r\n"
                     "Status Descrição: %5 \r\n")
          .arg(FEventoRetorno->versao, TipoAmbienteToStr(FEventoRetorno->tpAmb), FEventoRetorno->verAplic,
               QString::number(FEventoRetorno->cStat), FEventoRetorno->xMotivo);
  if (FEventoRetorno->retEvento.Count() > 0) {
    // Only the first event's registration time is logged; a zero date leaves the value blank
    // instead of printing the epoch.
    const TDateTime dh = FEventoRetorno->retEvento.Items(0)->RetInfEvento.dhRegEvento;
    r += QStringLiteral("Recebimento: %1 \r\n")
             .arg(dh == TDateTime(0) ? QString()
                                     : bv::ToQDateTime(dh).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
  }
  return r;
}

} // namespace kit
