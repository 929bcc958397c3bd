/*
 * Implements four requests that stand beside the sending of invoices: a taxpayer register query,
 * the upkeep of NFC-e security codes, the download of documents that concern a taxpayer, and a
 * ready-made message sent to a given SOAP action. Each class fills the same steps: Clear,
 * DefinirURL, DefinirServicoEAction, DefinirDadosMsg and TratarResposta. The version found with
 * the address goes into the message, so the address comes first. Answers are parsed by the LerXml
 * methods into result objects that Clear replaces, and the download also unpacks, names and stores
 * each document.
 */
#include "fiscal/nfe/model/KitXmlReader.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QDateTime>
#include <QRegularExpression>

#include <zlib.h>

namespace kit {
namespace {

const char* const kNameSpaceNFe = "http://www.portalfiscal.inf.br/nfe";

// The whole of a gzip stream; empty for a stream that is not one or does not end.
QByteArray Gunzip(const QByteArray& dados)
{
  z_stream z{};
  // In zlib, 15 is the largest window and adding 16 makes it accept a gzip header only, so raw
  // deflate or zlib data fails in the loop below.
  if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  QByteArray saida;
  char bloco[16384];
  int r = Z_OK;
  // Each round yields at most one block: 40000 bytes come out as 16384, 16384 and 7232. A stream
  // cut short stops making progress, so inflate returns something other than Z_OK and the loop
  // ends.
  while (r == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(bloco);
    z.avail_out = sizeof bloco;
    r = inflate(&z, Z_NO_FLUSH);
    saida.append(bloco, qsizetype(sizeof bloco - z.avail_out));
  }
  inflateEnd(&z);
  // Partial output is thrown away, so the caller can take an empty result as the one sign of
  // failure.
  return r == Z_STREAM_END ? saida : QByteArray();
}

const char* const kInoperante = "- Inativo ou Inoperante tente novamente.";

} // namespace

// ---- TNFeConsultaCadastro ---------------------------------------------------------------------------------

bool TRetConsCad::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* r) {
    versao = r->AttributeValue(QStringLiteral("versao"));
    const TKitXmlNode* inf = r->FindAnyNs(QStringLiteral("infCons"));
    verAplic = TextoTag(inf, "verAplic");
    cStat = TextoTag(inf, "cStat").toInt();
    xMotivo = TextoTag(inf, "xMotivo");
    UF = TextoTag(inf, "UF");
    IE = TextoTag(inf, "IE");
    CNPJ = TextoTag(inf, "CNPJ");
    CPF = TextoTag(inf, "CPF");
    cUF = TextoTag(inf, "cUF").toInt();
    // Emptied first, so that reading a second answer into the same object does not add to the
    // first one's entries.
    infCad.clear();
    // An answer without infCons leaves inf null; the list then stays empty.
    if (inf)
      for (const TKitXmlNode* c : inf->Childrens())
        if (c->LocalName() == QLatin1String("infCad"))
          infCad.push_back({TextoTag(c, "IE"), TextoTag(c, "CNPJ"), TextoTag(c, "CPF"), TextoTag(c, "UF"),
                            TextoTag(c, "cSit"), TextoTag(c, "xNome")});
    dhCons = DataHoraTag(inf, "dhCons");
    return true;
  });
}

void TNFeConsultaCadastro::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stNFeCadastro;
  FPLayout = LayNfeCadastro;
  FPArqEnv = QStringLiteral("ped-cad");
  FPArqResp = QStringLiteral("cad");
  versao.clear();
  verAplic.clear();
  xMotivo.clear();
  cStat = 0;
  cUF = 0;
  DhCons = 0;
  // The former result object is destroyed here, so a pointer or reference to it must not be kept
  // across Clear.
  FRetConsCad = std::make_unique<TRetConsCad>();
}

// The three identifiers exclude one another: a non-empty IE, CNPJ or CPF wipes the other two, so
// the last one set is the one queried. Setting an empty value clears only its own field, which
// lets a caller assign all three in turn without losing the filled one.
void TNFeConsultaCadastro::SetIE(const QString& v)
{
  FIE = v;
  if (!v.isEmpty()) FCNPJ.clear(), FCPF.clear();
}

void TNFeConsultaCadastro::SetCNPJ(const QString& v)
{
  FCNPJ = v;
  if (!v.isEmpty()) FIE.clear(), FCPF.clear();
}

void TNFeConsultaCadastro::SetCPF(const QString& v)
{
  FCPF = v;
  if (!v.isEmpty()) FIE.clear(), FCNPJ.clear();
}

void TNFeConsultaCadastro::DefinirURL()
{
  // The configured state is written into UF and this class's Clear does not reset it, so later
  // queries on the object go to the same state until the caller changes it.
  if (UF.isEmpty()) UF = FPConfiguracoes->WebServices().UF();
  LerServico(KitNFe().GetNomeModeloDFe(), UF, FPConfiguracoes->WebServices().Ambiente, LayNfeCadastro,
             VersaoDFToDbl(ConfNFe().Geral().VersaoDF));
}

void TNFeConsultaCadastro::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  if (ConfNFe().Geral().VersaoDF >= ve400) {
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("CadConsultaCadastro4");
    if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/consultaCadastro");
    return;
  }
  // Below layout 4.00 both names are overwritten, whatever LerServico supplied.
  FPServico = p + QStringLiteral("CadConsultaCadastro2");
  FPSoapAction = FPServico;
}

void TNFeConsultaCadastro::DefinirDadosMsg()
{
  TConsCad cons;
  cons.UF = UF;
  cons.IE = FIE;
  cons.CNPJ = FCNPJ;
  cons.CPF = FCPF;
  cons.Versao = FPVersaoServico;
  FPDadosMsg = cons.GerarXML();
}

void TNFeConsultaCadastro::MontarEnvelopeSoap()
{
  // Mato Grosso takes the message wrapped once more, under a body element of its own.
  const bool mt = ConfNFe().Geral().VersaoDF >= ve400 && UF == QLatin1String("MT");
  // The usual body element is remembered and put back after the envelope is built; otherwise the
  // next query, perhaps for another state, would go out under consultaCadastro.
  const QString corpo = FPBodyElement;
  if (mt) {
    FPDadosMsg = QStringLiteral("<nfeDadosMsg>") + FPDadosMsg + QStringLiteral("</nfeDadosMsg>");
    FPBodyElement = QStringLiteral("consultaCadastro");
  }
  TNFeWebService::MontarEnvelopeSoap();
  FPBodyElement = corpo;
}

// The state code is that of the state being queried, which can differ from the configured one.
QString TNFeConsultaCadastro::GerarUFSoap()
{
  return QStringLiteral("<cUF>") + QString::number(UFtoCUF(UF)) + QStringLiteral("</cUF>");
}

bool TNFeConsultaCadastro::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("consultaCadastroResult"), QStringLiteral("consultaCadastro2Result"),
                QStringLiteral("nfeResultMsg"), QStringLiteral("consultaCadastro4Result")});
  TRetConsCad& ret = *FRetConsCad;
  ret.XmlRetorno = FPRetWS;
  const bool lido = ret.LerXml();
  versao = ret.versao;
  verAplic = ret.verAplic;
  // An answer that could not be read counts as status 0, so the test at the end returns false for
  // it.
  cStat = lido ? ret.cStat : 0;
  xMotivo = ret.xMotivo;
  cUF = ret.cUF;
  DhCons = ret.dhCons;
  FPMsg = xMotivo;
  return cStat == 111 || cStat == 112;
}

// ---- TAdministrarCSCNFCe ---------------------------------------------------------------------------------

bool TRetAdmCSCNFCe::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* r) {
    versao = r->AttributeValue(QStringLiteral("versao"));
    tpAmb = StrToTipoAmbiente(TextoTag(r, "tpAmb"));
    bool ok = false;
    const TpcnIndOperacao op = StrToIndOperacao(ok, TextoTag(r, "indOp"));
    // An operation that is not recognised leaves indOp at its former value.
    if (ok) indOp = op;
    cStat = TextoTag(r, "cStat").toInt();
    xMotivo = TextoTag(r, "xMotivo");
    dadosCsc.clear();
    for (const TKitXmlNode* c : r->Childrens())
      if (c->LocalName() == QLatin1String("dadosCsc"))
        dadosCsc.push_back({TextoTag(c, "idCsc"), TextoTag(c, "codigoCsc")});
    return true;
  });
}

void TAdministrarCSCNFCe::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stAdmCSCNFCe;
  FPLayout = LayAdministrarCSCNFCe;
  FPArqEnv = QStringLiteral("ped-csc");
  FPArqResp = QStringLiteral("csc");
  FretAdmCSCNFCe = std::make_unique<TRetAdmCSCNFCe>();
}

void TAdministrarCSCNFCe::DefinirURL()
{
  // The model is fixed to NFCe here, even when the component is configured to issue another one.
  LerServico(QStringLiteral("NFCe"), FPConfiguracoes->WebServices().UF(), FPConfiguracoes->WebServices().Ambiente,
             LayAdministrarCSCNFCe, VersaoDFToDbl(ConfNFe().Geral().VersaoDF));
}

void TAdministrarCSCNFCe::PrepararServico()
{
  // The base step must come first: it saves the header element for the later restore and empties
  // it for layouts above 3.10, which would undo the assignment below.
  TNFeWebService::PrepararServico();
  // This service keeps its header element whatever the layout.
  FPHeaderElement = QStringLiteral("nfeCabecMsg");
}

void TAdministrarCSCNFCe::DefinirServicoEAction()
{
  FPServico = GetUrlWsdl() + QStringLiteral("CscNFCe");
  FPSoapAction = FPServico + QStringLiteral("/admCscNFCe");
}

void TAdministrarCSCNFCe::DefinirDadosMsg()
{
  // The root is the first eight digits, punctuation dropped: 12.345.678/0001-95 gives 12345678.
  const QString raiz = OnlyNumber(RaizCNPJ).left(8);
  QString m = QStringLiteral("<admCscNFCe versao=\"") + FPVersaoServico + QStringLiteral("\" xmlns=\"") +
              QLatin1String(kNameSpaceNFe) + QStringLiteral("\"><tpAmb>") +
              TipoAmbienteToStr(FPConfiguracoes->WebServices().Ambiente) + QStringLiteral("</tpAmb><indOp>") +
              IndOperacaoToStr(indOP) + QStringLiteral("</indOp><raizCNPJ>") + raiz +
              QStringLiteral("</raizCNPJ>");
  // Only a revocation names the code it revokes.
  if (indOP == ioRevogaCSC)
    m += QStringLiteral("<dadosCsc><idCsc>") + idCsc.trimmed().toHtmlEscaped() + QStringLiteral("</idCsc><codigoCsc>") +
         codigoCsc.trimmed().toHtmlEscaped() + QStringLiteral("</codigoCsc></dadosCsc>");
  FPDadosMsg = m + QStringLiteral("</admCscNFCe>");
}

bool TAdministrarCSCNFCe::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("admCscNFCeResult"), QStringLiteral("nfeResultMsg")});
  FretAdmCSCNFCe->XmlRetorno = FPRetWS;
  FretAdmCSCNFCe->LerXml();
  FPMsg = FretAdmCSCNFCe->xMotivo;
  // The four codes from 150 to 153 count as success, both ends included.
  return FretAdmCSCNFCe->cStat >= 150 && FretAdmCSCNFCe->cStat <= 153;
}

// The exception is ignored: the user sees the same fixed text whatever went wrong.
QString TAdministrarCSCNFCe::GerarMsgErro(const std::exception&)
{
  return QStringLiteral("WebService Administrar CSC da NFC-e:\r\n") + QLatin1String(kInoperante);
}

// ---- TDistribuicaoDFe -------------------------------------------------------------------------------------

bool TRetDistDFeInt::LerXml()
{
  return LerRaiz(XmlRetorno, [this](const TKitXmlNode* r) {
    versao = r->AttributeValue(QStringLiteral("versao"));
    tpAmb = StrToTipoAmbiente(TextoTag(r, "tpAmb"));
    verAplic = TextoTag(r, "verAplic");
    cStat = TextoTag(r, "cStat").toInt();
    xMotivo = TextoTag(r, "xMotivo");
    dhResp = DataHoraTag(r, "dhResp");
    ultNSU = TextoTag(r, "ultNSU");
    maxNSU = TextoTag(r, "maxNSU");
    docZip.clear();
    const TKitXmlNode* lote = r->FindAnyNs(QStringLiteral("loteDistDFeInt"));
    // An answer without a batch is still a good read, with an empty docZip.
    if (!lote) return true;
    for (const TKitXmlNode* z : lote->Childrens()) {
      if (z->LocalName() != QLatin1String("docZip")) continue;
      DocZip d;
      d.NSU = z->AttributeValue(QStringLiteral("NSU"));
      d.schema = z->AttributeValue(QStringLiteral("schema"));
      // With this option a bad character makes the decoder return nothing instead of skipping it.
      // Gunzip then gives an empty text as well.
      const QByteArray zip =
          QByteArray::fromBase64(z->Content().trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      d.XML = QString::fromUtf8(Gunzip(zip));
      // The entry is kept even when its text could not be unpacked, so its NSU stays visible;
      // TratarResposta passes over it.
      docZip.push_back(d);
    }
    return true;
  });
}

void TDistribuicaoDFe::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stDistDFeInt;
  FPLayout = LayDistDFeInt;
  FPArqEnv = QStringLiteral("con-dist-dfe");
  FPArqResp = QStringLiteral("dist-dfe");
  FPBodyElement = QStringLiteral("nfeDistDFeInteresse");
  FPHeaderElement.clear();
  NomeArq.clear();
  ListaArqs.clear();
  FretDistDFeInt = std::make_unique<TRetDistDFeInt>();
}

void TDistribuicaoDFe::DefinirURL()
{
  // When a key is given, its own model chooses the section, and ExtrairModeloDF falls back to the
  // configured model if the key's is unknown.
  const QString chave = OnlyNumber(chNFe);
  // The national distribution lists NF-e sections only: without a key it is asked there, whatever model
  // the component issues.
  const QString prefixo = chave.isEmpty() ? QStringLiteral("NFe") : ModeloDFToPrefixo(ExtrairModeloDF(chave));
  LerServico(prefixo, QStringLiteral("AN"), FPConfiguracoes->WebServices().Ambiente, LayDistDFeInt,
             VersaoDFToDbl(ConfNFe().Geral().VersaoDF));
}

void TDistribuicaoDFe::DefinirServicoEAction()
{
  FPServico = GetUrlWsdl() + QStringLiteral("NFeDistribuicaoDFe");
  FPSoapAction = FPServico + QStringLiteral("/nfeDistDFeInteresse");
}

void TDistribuicaoDFe::DefinirDadosMsg()
{
  const QString doc = OnlyNumber(CNPJCPF);
  // Pads with zeros on the left to fifteen digits: 123 becomes 000000000000123. An empty value
  // becomes fifteen zeros.
  const auto nsu = [](const QString& v) {
    return QStringLiteral("%1").arg(OnlyNumber(v.trimmed()), 15, QLatin1Char('0'));
  };
  // Exactly one query goes out, by rank: the access key, then a single NSU, then everything after
  // ultNSU. A key left over from an earlier call therefore hides both numbers.
  QString pedido;
  if (!OnlyNumber(chNFe).isEmpty())
    pedido =
        QStringLiteral("<consChNFe><chNFe>") + OnlyNumber(chNFe) + QStringLiteral("</chNFe></consChNFe>");
  else if (!NSU.trimmed().isEmpty())
    pedido = QStringLiteral("<consNSU><NSU>") + nsu(NSU) + QStringLiteral("</NSU></consNSU>");
  else
    pedido = QStringLiteral("<distNSU><ultNSU>") + nsu(ultNSU) + QStringLiteral("</ultNSU></distNSU>");
  // Eleven digits are sent as a CPF and any other length as a CNPJ. The author's state is left out
  // when cUFAutor is zero or below.
  FPDadosMsg = QStringLiteral("<distDFeInt xmlns=\"") + QLatin1String(kNameSpaceNFe) +
               QStringLiteral("\" versao=\"") + FPVersaoServico + QStringLiteral("\"><tpAmb>") +
               TipoAmbienteToStr(FPConfiguracoes->WebServices().Ambiente) + QStringLiteral("</tpAmb>") +
               (cUFAutor > 0 ? QStringLiteral("<cUFAutor>%1</cUFAutor>").arg(cUFAutor) : QString()) +
               (doc.size() == 11 ? QStringLiteral("<CPF>") + doc + QStringLiteral("</CPF>")
                                 : QStringLiteral("<CNPJ>") + doc + QStringLiteral("</CNPJ>")) +
               pedido + QStringLiteral("</distDFeInt>");
}

void TDistribuicaoDFe::MontarEnvelopeSoap()
{
  // The message goes inside the service's own body element.
  const QString dados = FPDadosMsg;
  FPDadosMsg = QStringLiteral("<nfeDadosMsg>") + FPDadosMsg + QStringLiteral("</nfeDadosMsg>");
  TNFeWebService::MontarEnvelopeSoap();
  // The bare message is put back, so the extra wrapping exists only inside the envelope.
  FPDadosMsg = dados;
}

// Follows the same rank as DefinirDadosMsg, so the file is named after the value that was really
// queried; with none of them set the name is 0.
QString TDistribuicaoDFe::GerarPrefixoArquivo()
{
  if (!OnlyNumber(chNFe).isEmpty()) return OnlyNumber(chNFe);
  if (!NSU.trimmed().isEmpty()) return OnlyNumber(NSU);
  return OnlyNumber(ultNSU).isEmpty() ? QStringLiteral("0") : OnlyNumber(ultNSU);
}

namespace {

// The first element of a name anywhere below a node, whatever its prefix.
const TKitXmlNode* Procura(const TKitXmlNode* n, const QString& nome)
{
  if (!n) return nullptr;
  if (n->LocalName() == nome) return n;
  // Goes depth first in document order: a match deep inside an early child is found before a
  // direct child that comes later.
  for (const TKitXmlNode* c : n->Childrens())
    if (const TKitXmlNode* r = Procura(c, nome)) return r;
  return nullptr;
}

} // namespace

bool TDistribuicaoDFe::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("nfeDistDFeInteresseResult"), QStringLiteral("nfeResultMsg")});
  auto& ret = *FretDistDFeInt;
  ret.XmlRetorno = FPRetWS;
  ret.LerXml();
  FPMsg = ret.xMotivo;
  auto& arq = ConfNFe().Arquivos();
  const TDateTime agora = bv::FromQDateTime(QDateTime::currentDateTime());
  // Taken by reference because the key, date, event type and file name are written back into the
  // result for the caller.
  for (auto& d : ret.docZip) {
    // Empty text marks an entry whose base64 or gzip data could not be decoded.
    if (d.XML.isEmpty()) continue;
    QString nome, xNome, cnpj, ie; // the file, and the issuer whose download folder takes it
    try {
      TKitXmlDocument doc;
      doc.LoadFromXml(d.XML);
      const TKitXmlNode* r = doc.Root();
      const QString raiz = r ? r->LocalName() : QString();
      // The root element decides where key, date and issuer are found. Any other root leaves nome
      // empty, and the document is then skipped without an error.
      if (raiz == QLatin1String("resNFe")) {
        d.chDFe = OnlyNumber(TextoTag(r, "chNFe"));
        d.Data = DataHoraTag(r, "dhEmi");
        xNome = TextoTag(r, "xNome");
        cnpj = ObterCNPJCPF(r);
        ie = TextoTag(r, "IE");
        nome = d.chDFe + QStringLiteral("-resNFe.xml");
      } else if (raiz == QLatin1String("resEvento")) {
        d.Evento = true;
        d.chDFe = OnlyNumber(TextoTag(r, "chNFe"));
        d.Data = DataHoraTag(r, "dhEvento");
        cnpj = ObterCNPJCPF(r);
        bool ok = false;
        d.tpEvento = StrToTpEventoNFe(ok, TextoTag(r, "tpEvento"));
        // The name is event type, key and a sequence of at least two digits, so sequence 1 is
        // written 01.
        nome = OnlyAlphaNum(
                   TextoTag(r, "tpEvento") + d.chDFe +
                   QStringLiteral("%1").arg(TextoTag(r, "nSeqEvento").toInt(), 2, 10, QLatin1Char('0'))) +
               QStringLiteral("-resEventoNFe.xml");
      } else if (raiz == QLatin1String("nfeProc")) {
        const TKitXmlNode* inf = Procura(r, QStringLiteral("infNFe"));
        // The Id carries letters before the key, and only its digits are kept.
        d.chDFe = OnlyNumber(inf ? inf->AttributeValue(QStringLiteral("Id")) : QString());
        d.Data = DataHoraTag(Procura(r, QStringLiteral("ide")), "dhEmi");
        if (const TKitXmlNode* emitente = Procura(r, QStringLiteral("emit"))) {
          xNome = TextoTag(emitente, "xNome");
          cnpj = ObterCNPJCPF(emitente);
          ie = TextoTag(emitente, "IE");
        }
        nome = d.chDFe + QStringLiteral("-nfe.xml");
      } else if (raiz == QLatin1String("procEventoNFe")) {
        d.Evento = true;
        const TKitXmlNode* inf = Procura(r, QStringLiteral("infEvento"));
        d.chDFe = OnlyNumber(TextoTag(inf, "chNFe"));
        d.Data = DataHoraTag(inf, "dhEvento");
        if (inf) cnpj = ObterCNPJCPF(inf);
        bool ok = false;
        d.tpEvento = StrToTpEventoNFe(ok, TextoTag(inf, "tpEvento"));
        // The Id from its first two digits in a row: type, key and sequence.
        const QString id = inf ? inf->AttributeValue(QStringLiteral("Id")) : QString();
        // The search wants two digits together, so a lone digit within the letters in front is not
        // taken as the start. Without a match the name begins with the hyphen and is dropped
        // below.
        const qsizetype ini = id.indexOf(QRegularExpression(QStringLiteral("\\d\\d")));
        nome = OnlyNumber(ini < 0 ? QString() : id.mid(ini)) + QStringLiteral("-procEventoNFe.xml");
      }
    } catch (const std::exception&) {
      // A document that cannot be read is given up alone; the loop goes on with the rest of the
      // batch.
      nome.clear();
    }
    // Without a key the name is only its suffix, such as -resNFe.xml. Documents like that would
    // overwrite one another, so they are dropped.
    if (nome.startsWith(u'-')) nome.clear();
    if (nome.isEmpty()) continue;
    const TDateTime data = arq.EmissaoPathNFe && d.Data != TDateTime() ? d.Data : agora;
    // A folder set by the caller takes everything; otherwise the configured download folders are
    // used, with a separate one for events.
    QString pasta = PathDownload;
    if (pasta.isEmpty())
      pasta = d.Evento ? arq.GetPathDownloadEvento(d.tpEvento, xNome, cnpj, ie, data)
                       : arq.GetPathDownload(xNome, cnpj, ie, data);
    pasta = PathWithDelim(pasta);
    d.NomeArq = pasta + nome;
    // The path is listed whether or not the file is then written, and NomeArq ends up as the last
    // one of the batch.
    ListaArqs << d.NomeArq;
    NomeArq = d.NomeArq;
    // Events need both Salvar and SalvarEvento; other documents need Salvar alone.
    if (arq.Salvar && (!d.Evento || arq.SalvarEvento)) FPDFeOwner->Gravar(nome, d.XML, pasta, true);
  }
  return ret.cStat == 137 || ret.cStat == 138;
}

QString TDistribuicaoDFe::GerarMsgErro(const std::exception&)
{
  return QStringLiteral("WebService Distribuição de DFe:\r\n") + QLatin1String(kInoperante);
}

// ---- TNFeEnvioWebService ----------------------------------------------------------------------------------

void TNFeEnvioWebService::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stEnvioWebService;
}

void TNFeEnvioWebService::DefinirServicoEAction()
{
  FPSoapAction = SoapActionEnvio;
  // The service is the action without its last segment: for an action ending in /Servico/metodo it
  // ends in /Servico. An action with no slash, or only a leading one, serves as both.
  const qsizetype barra = SoapActionEnvio.lastIndexOf(u'/');
  FPServico = barra > 0 ? SoapActionEnvio.left(barra) : SoapActionEnvio;
}

bool TNFeEnvioWebService::TratarResposta()
{
  // The whole SOAP body is kept as the answer and no status is judged, so the caller has to read
  // the result itself.
  ExtrairRetWS({QStringLiteral("Body")});
  return true;
}

QString TNFeEnvioWebService::GerarMsgErro(const std::exception&)
{
  return QStringLiteral("WebService: ") + FPServico + QStringLiteral("\r\n") + QLatin1String(kInoperante);
}

} // namespace kit
