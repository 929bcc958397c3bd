/*
 * Carries invoices through the tax service: status check, sending of a lot, polling of its receipt
 * and query by access key, on a common base that finds addresses and handles protocols.
 * TWebServices owns one object per service and chains them; Envia sends a lot, then polls its
 * receipt if the answer was not final. The sending, receipt and query objects share the owner's
 * document collection, so a protocol read by one changes the documents the others see. Within a
 * request the address comes before the service names and the message, because it fixes the layout
 * and version both depend on.
 */
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>

#include <zlib.h>

#include <chrono>
#include <thread>

namespace kit {
namespace {

const QString kNameSpaceDecl = QStringLiteral("xmlns=\"http://www.portalfiscal.inf.br/nfe\"");
const QString kCRLF = QStringLiteral("\r\n");

QString DataTexto(TDateTime dt)
{
  // A zero date means that none was given, and it prints as nothing instead of as the calendar's
  // base day.
  if (dt == TDateTime(0)) return {};
  return bv::ToQDateTime(dt).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Labels and values are paired by position. A missing value prints as empty and surplus values are
// ignored; MsgLog relies on the latter to cut its list short.
QString Linhas(const QStringList& rotulos, const QStringList& valores)
{
  QString r;
  for (qsizetype i = 0; i < rotulos.size(); ++i)
    r += rotulos[i].arg(valores.value(i)) + kCRLF;
  return r;
}

// One gzip member: default level, no file name, time 0, operating system 255.
QByteArray Gzip(const QByteArray& dados)
{
  z_stream z{};
  // In zlib, 15 is the largest window, and adding 16 writes a gzip wrapper in place of the zlib
  // one.
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw EKitDFeException(QStringLiteral("Erro ao compactar o lote"));
  gz_header h{};
  h.os = 255;
  // zlib keeps the pointer and reads h while it compresses, so h has to live until deflate has
  // run.
  deflateSetHeader(&z, &h);
  // The buffer is sized for the worst case, because deflate is called once with Z_FINISH and has
  // to end the stream in that call. Anything but Z_STREAM_END is treated as an error below.
  QByteArray saida(int(deflateBound(&z, uLong(dados.size())) + 32), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = uInt(saida.size());
  const int r = deflate(&z, Z_FINISH);
  // Cuts the worst-case buffer down to the bytes really produced.
  saida.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  if (r != Z_STREAM_END) throw EKitDFeException(QStringLiteral("Erro ao compactar o lote"));
  return saida;
}

void Espera(uint32_t ms)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// A document's processed text from its signed text and the protocol.
QString GerarProc(const QString& versao, const QString& xmlDFe, const QString& xmlProt)
{
  TProcDFe p(versao, kNameSpaceDecl, QStringLiteral("nfeProc"), QStringLiteral("NFe"));
  // The signed text goes inside another element, where an XML declaration is not allowed.
  p.XML_DFe = RemoveDeclaracao(xmlDFe);
  p.XML_prot = xmlProt;
  return p.GerarXML();
}

NotaFiscal* NotaDaChave(TNotasFiscais& notas, const QString& chave)
{
  // The key is normalised before it is compared with NumID. The first match wins, and null means
  // that the document is not loaded, which the callers have to test.
  const QString k = ExtrairChaveAcesso(chave);
  for (int i = 0; i < notas.Count(); ++i)
    if (notas.Items(i).NumID() == k) return &notas.Items(i);
  return nullptr;
}

// Writes each procEventoNFe of an answer as its own file, named by the digits of its Id.
void SalvarEventos(TKitDFe& owner, TArquivosConfNFe& arq, QString eventos, const QString& versao)
{
  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  // eventos is a copy that shrinks by one event per round. The loop ends when an opening or a
  // closing tag is missing, so an event cut off at the end is not written.
  for (;;) {
    const qsizetype a = eventos.indexOf(QLatin1String("<procEventoNFe"));
    const qsizetype b = eventos.indexOf(QLatin1String("</procEventoNFe>"), a);
    if (a < 0 || b < 0) break;
    // The closing tag is 16 characters long; the same 16 are taken off again below when the
    // content is lifted out.
    const QString peca = eventos.mid(a, b + 16 - a);
    eventos = eventos.mid(b + 16);
    const qsizetype abre = peca.indexOf(u'>');
    // The opening tag is rebuilt with the version and namespace, because a file on its own cannot
    // inherit them from the answer. The content between the tags is copied unchanged, since a
    // signature inside it depends on its exact text.
    const QString texto = QStringLiteral("<procEventoNFe versao=\"") + versao +
                          QStringLiteral("\" xmlns=\"") + ns + QStringLiteral("\">") +
                          peca.mid(abre + 1, peca.size() - abre - 1 - 16) +
                          QStringLiteral("</procEventoNFe>");
    const QRegularExpression id(QStringLiteral("Id=\"([^\"]*)\""));
    QString nome = OnlyNumber(id.match(texto).captured(1));
    // An event without digits in its Id is named after the current time.
    if (nome.isEmpty()) nome = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    const auto campo = [&](const char* n) {
      return QRegularExpression(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(n)))
          .match(peca)
          .captured(1);
    };
    bool ok = false;
    const TKitTipoEvento tipo = StrToTpEventoNFe(ok, campo("tpEvento"));
    // Only the first ten characters count, the date in 2024-05-10T08:30:00. If they do not form a
    // date, the folder is asked for with a zero date.
    const QDate dia = QDate::fromString(campo("dhEvento").left(10), QStringLiteral("yyyy-MM-dd"));
    QString doc = campo("CNPJ");
    if (doc.isEmpty()) doc = campo("CPF");
    // TNFeConsulta tests only Salvar before one of its calls, so this is where SalvarEvento is
    // honoured for it.
    if (!arq.SalvarEvento) continue;
    const QString pasta = PathWithDelim(arq.GetPathEvento(
        tipo, doc, {}, dia.isValid() ? TDateTime(bv::FromQDateTime(QDateTime(dia, QTime()))) : TDateTime(0)));
    owner.Gravar(nome + QStringLiteral("-procEventoNFe.xml"), texto, pasta, true);
  }
}

} // namespace

// ---- TNFeWebService ---------------------------------------------------------------------------------------

TNFeWebService::TNFeWebService(TKitNFe* AOwner) : TDFeWebService(AOwner), FPKitNFe(AOwner) {}

void TNFeWebService::Clear()
{
  TDFeWebService::Clear();
  FPStatus = stIdle;
  if (FPDFeOwner) FPDFeOwner->SSL().UseCertificateHTTP = true;
}

void TNFeWebService::PrepararServico()
{
  TDFeWebService::PrepararServico();
  // The connection type and header element are saved before the next step may empty the header.
  // RestaurarServico depends on both, so a derived class must call this method before it changes
  // either.
  FOldSSLType = FPDFeOwner->SSL().SSLType;
  FOldHeaderElement = FPHeaderElement;
  // Layouts above 3.10 carry no header element.
  if (ConfNFe().Geral().VersaoDF > ve310) FPHeaderElement.clear();
  KitNFe().SetStatus(FPStatus);
}

void TNFeWebService::DefinirURL()
{
  // Nothing from an earlier request may survive, since the lookup below is the sole source of all
  // four values.
  FPVersaoServico.clear();
  FPURL.clear();
  FPServico.clear();
  FPSoapAction.clear();
  double versao = 0;
  KitNFe().LerServicoDeParams(FPLayout, versao, FPURL, FPServico, FPSoapAction);
  // The version goes out with two decimals, so 4 is sent as 4.00.
  FPVersaoServico = FormatFloatFixed(versao, 2);
}

void TNFeWebService::LerServico(const QString& Prefixo, const QString& UF, TKitTipoAmbiente Ambiente,
                                TLayOut Layout, double Versao)
{
  FPVersaoServico.clear();
  FPURL.clear();
  // Qualified with TKitDFe so that the base class's lookup runs, the one that takes model, state,
  // environment and service explicitly.
  KitNFe().TKitDFe::LerServicoDeParams(Prefixo, UF, Ambiente, LayOutToServico(Layout), Versao, FPURL, FPServico,
                                       FPSoapAction);
  FPVersaoServico = FormatFloatFixed(Versao, 2);
}

TpcnVersaoDF TNFeWebService::VersaoDasNotas(const TNotasFiscais& Notas) const
{
  // The first document speaks for the whole lot; the configured version serves when nothing is
  // loaded or the document's version is unknown.
  TpcnVersaoDF versao = ConfNFe().Geral().VersaoDF;
  if (Notas.Count() > 0) {
    bool ok = false;
    const TpcnVersaoDF v = DblToVersaoDF(ok, Notas.Items(0).NFe().infNFe.Versao);
    if (ok) versao = v;
  }
  return versao;
}

void TNFeWebService::DefinirURLDasNotas(const TNotasFiscais& Notas, TpcnVersaoDF VersaoDF, TLayOut Autorizacao,
                                        TLayOut Recepcao, TKitTipoAmbiente& TpAmb)
{
  TpcnModeloDF modelo = ConfNFe().Geral().ModeloDF();
  int uf = FPConfiguracoes->WebServices().UFCodigo();
  if (Notas.Count() > 0) {
    const auto& n = Notas.Items(0).NFe();
    bool ok = false;
    const TpcnModeloDF m = StrToModeloDF(ok, QString::number(n.Ide.modelo));
    if (ok) modelo = m;
    // The document's own state replaces the configured one, and with it the authoriser whose
    // address is used. As with the version, only the first document is looked at.
    uf = n.Ide.cUF;
    // Stops a test document from going to production, or the reverse. The check comes before the
    // address lookup, so nothing has been sent.
    if (n.Ide.tpAmb != FPConfiguracoes->WebServices().Ambiente)
      throw EKitNFeException(
          QStringLiteral("Ambiente do XML (tpAmb) é diferente do configurado no Componente "
                         "(Configuracoes.WebServices.Ambiente)"));
  }
  TpAmb = FPConfiguracoes->WebServices().Ambiente;
  // FPLayout records which of the two service generations was chosen; the DefinirServicoEAction
  // methods read it, so they must run after this.
  FPLayout = TKitNFe::EhAutorizacao(VersaoDF, modelo, uf) ? Autorizacao : Recepcao;
  LerServico(ModeloDFToPrefixo(modelo), KitNFe().AutorizadorDaUF(UFDoCodigoIBGE(uf)), TpAmb, FPLayout,
             VersaoDFToDbl(VersaoDF));
}

QString TNFeWebService::GerarVersaoDadosSoap()
{
  // Looked up only when the address step has left no version.
  if (FPVersaoServico.isEmpty()) FPVersaoServico = KitNFe().LerVersaoDeParams(FPLayout);
  return QStringLiteral("<versaoDados>") + FPVersaoServico + QStringLiteral("</versaoDados>");
}

void TNFeWebService::FinalizarServico()
{
  RestaurarServico();
  KitNFe().SetStatus(stIdle);
}

// Counterpart of TNFeWebService::PrepararServico, which must have run first, since it fills both
// saved values.
void TNFeWebService::RestaurarServico()
{
  FPDFeOwner->SSL().SSLType = FOldSSLType;
  FPHeaderElement = FOldHeaderElement;
}

// Uses the model inside the key if there is one and it is known; otherwise the component's
// configured model.
TpcnModeloDF TNFeWebService::ExtrairModeloDF(const QString& Chave) const
{
  if (!Chave.trimmed().isEmpty()) {
    bool ok = false;
    const TpcnModeloDF m = StrToModeloDF(ok, ExtrairModeloChaveAcesso(Chave));
    if (ok) return m;
  }
  return ConfNFe().Geral().ModeloDF();
}

void TNFeWebService::AmbienteConfigurado(TKitTipoAmbiente& Ambiente, int& UF) const
{
  // Without a configuration both arguments keep the values they came with.
  if (!FPConfiguracoes) return;
  Ambiente = FPConfiguracoes->WebServices().Ambiente;
  UF = FPConfiguracoes->WebServices().UFCodigo();
}

// Does nothing when ValidarDigest is off or the answer has no digest. The comparison respects
// case, as base64 needs, unless the caller asks for both sides in capitals. A mismatch throws, so
// the protocol is not applied to the document.
void TNFeWebService::ConferirDigest(NotaFiscal& Nota, const QString& digVal, bool EmMaiusculas)
{
  const QString& proprio = Nota.NFe().signature.DigestValue;
  if (ConfNFe().Geral().ValidarDigest && !digVal.isEmpty() &&
      (EmMaiusculas ? digVal.toUpper() != proprio.toUpper() : digVal != proprio))
    throw EKitNFeException(QStringLiteral("DigestValue do documento ") + Nota.NumID() +
                           QStringLiteral(" não confere."));
}

void TNFeWebService::AplicarProtocolo(NotaFiscal& Nota, const TProcDFe& Prot, const QString& XMLprot,
                                      bool Processada, bool SomenteProcessadas)
{
  Nota.NFe().procNFe.Assign(Prot);
  // Set after Assign, which could otherwise replace it with the text held in Prot.
  Nota.NFe().procNFe.XML_prot = XMLprot;
  // A document that was not processed keeps its verdict in procNFe, but its XML and its file stay
  // as they are.
  if (!Processada) return;
  const QString proc = GerarProc(FPVersaoServico, Nota.XMLAssinado(), XMLprot);
  Nota.SetXMLOriginal(proc);
  auto& arq = ConfNFe().Arquivos();
  // SomenteProcessadas lets the option SalvarApenasNFeProcessadas hold back the file; a caller
  // that passes false writes in any state, provided Salvar is on.
  if (!arq.Salvar || (SomenteProcessadas && arq.SalvarApenasNFeProcessadas && !Nota.Processada())) return;
  QString gravado;
  // A file already on disk is updated where it lies. If that is not the computed path, a second
  // copy is written there; with no earlier file gravado is empty, so the computed path is used.
  if (!Nota.NomeArq.isEmpty() && QFile::exists(Nota.NomeArq)) {
    FPDFeOwner->Gravar(Nota.NomeArq, Nota.XMLOriginal());
    gravado = Nota.NomeArq;
  }
  if (gravado != Nota.CalcularNomeArquivoCompleto()) Nota.GravarXML();
}

// ---- TNFeStatusServico ------------------------------------------------------------------------------------

void TNFeStatusServico::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stNFeStatusServico;
  FPLayout = LayNfeStatusServico;
  FPArqEnv = QStringLiteral("ped-sta");
  FPArqResp = QStringLiteral("sta");
  versao.clear();
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  dhRecbto = 0;
  TMed = 0;
  dhRetorno = 0;
  xObs.clear();
  AmbienteConfigurado(tpAmb, cUF);
}

void TNFeStatusServico::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  if (ConfNFe().Geral().VersaoDF >= ve400) {
    // Names that came with the address are kept, and only missing ones are built. The older
    // layouts below overwrite them.
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("NFeStatusServico4");
    if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeStatusServicoNF");
  } else if (FPConfiguracoes->WebServices().UFCodigo() == 29 && ConfNFe().Geral().ModeloDF() == moNFe &&
             ConfNFe().Geral().VersaoDF == ve310 && ConfNFe().Geral().FormaEmissao == teNormal) {
    FPServico = p + QStringLiteral("NfeStatusServico");
    FPSoapAction = FPServico + QStringLiteral("/NfeStatusServicoNF");
  } else {
    FPServico = p + QStringLiteral("NfeStatusServico2");
    FPSoapAction = FPServico;
  }
}

void TNFeStatusServico::DefinirDadosMsg()
{
  TConsStatServ cons(FPVersaoServico, kNameSpaceDecl, QString(), true);
  cons.tpAmb = FPConfiguracoes->WebServices().Ambiente;
  cons.cUF = FPConfiguracoes->WebServices().UFCodigo();
  FPDadosMsg = cons.GerarXML();
}

bool TNFeStatusServico::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("nfeStatusServicoNF2Result"), QStringLiteral("NfeStatusServicoNFResult"),
                QStringLiteral("nfeResultMsg")});
  TRetConsStatServ ret;
  ret.XmlRetorno = FPRetWS;
  ret.LerXml();
  versao = ret.versao;
  tpAmb = ret.tpAmb;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  xMotivo = ret.xMotivo;
  cUF = ret.cUF;
  TMed = ret.tMed;
  dhRetorno = ret.dhRetorno;
  xObs = ret.xObs;
  dhRecbto = ret.dhRecbto;
  // An empty HostSVRS turns the correction off, and so does an answer without a receipt time.
  if (!HostSVRS.isEmpty() && FPURL.contains(HostSVRS, Qt::CaseInsensitive) && ret.dhRecbto != TDateTime(0)) {
    // The SVRS clock an hour off is put back, except on a day of the answering state's summer time.
    const QDateTime recebido = bv::ToQDateTime(ret.dhRecbto);
    // Whole minutes between the answer's time and the local clock. With 15:00 received at 14:00
    // that is 60, above the limit of 50, so one hour is taken off; a gap of 40 minutes is left
    // alone.
    const qint64 minutos = std::abs(recebido.secsTo(QDateTime::currentDateTime())) / 60;
    if (minutos > 50 && !EmHorarioVeraoUF(ret.cUF, recebido.date()))
      dhRecbto = bv::FromQDateTime(recebido.addSecs(-3600));
  }
  FPMsg = xMotivo + kCRLF + xObs;
  // TMed is in seconds and the setting in milliseconds, so 2 becomes 2000.
  // TNFeRetRecepcao::Executar waits that long before its first query.
  if (FPConfiguracoes && FPConfiguracoes->WebServices().AjustaAguardaConsultaRet)
    FPConfiguracoes->WebServices().AguardarConsultaRet = uint32_t(TMed) * 1000;
  return cStat == 107;
}

QString TNFeStatusServico::GerarMsgLog()
{
  return Linhas(
      {QStringLiteral("Versão Layout: %1 "), QStringLiteral("Ambiente: %1"),
       QStringLiteral("Versão Aplicativo: %1 "), QStringLiteral("Status Código: %1"),
       QStringLiteral("Status Descrição: %1"), QStringLiteral("UF: %1"), QStringLiteral("Recebimento: %1"),
       QStringLiteral("Tempo Médio: %1"), QStringLiteral("Retorno: %1"), QStringLiteral("Observação: %1")},
      {versao, TipoAmbienteToStr(tpAmb), verAplic, QString::number(cStat), xMotivo, UFDoCodigoIBGE(cUF),
       DataTexto(dhRecbto), QString::number(TMed), DataTexto(dhRetorno), xObs});
}

QString TNFeStatusServico::GerarMsgErro(const std::exception&)
{
  return QStringLiteral("WebService Consulta Status serviço:") + kCRLF +
         QStringLiteral("- Inativo ou Inoperante tente novamente.");
}

// ---- TNFeRecepcao -----------------------------------------------------------------------------------------

TNFeRecepcao::TNFeRecepcao(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais)
{
  // Makes both result objects at once, so the log and answer methods never meet a null one.
  Clear();
}

void TNFeRecepcao::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stNFeRecepcao;
  FPLayout = LayNfeRecepcao;
  FPArqEnv = QStringLiteral("env-lot");
  FPArqResp = QStringLiteral("rec");
  versao.clear();
  TMed = 0;
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  FRecibo.clear();
  dhRecbto = 0;
  Protocolo.clear();
  AmbienteConfigurado(TpAmb, cUF);
  FNFeRetornoSincrono = std::make_unique<TRetConsSitNFe>(FPVersaoServico);
  FNFeRetorno = std::make_unique<TretEnvDFe>();
}

void TNFeRecepcao::PrepararServico()
{
  // An NFC-e goes alone and synchronously, so the caller's Sincrono is overridden. Other models
  // may send up to 50 documents: 50 pass and 51 are refused.
  if (ConfNFe().Geral().ModeloDF() == moNFCe) {
    Sincrono = true;
    if (FNotasFiscais.Count() > 1)
      GerarException(
          QStringLiteral(
              "ERRO: Conjunto de NFC-e transmitidas (máximo de 1 NFC-e) excedido. Quantidade atual: ") +
          QString::number(FNotasFiscais.Count()));
  } else if (FNotasFiscais.Count() > 50) {
    GerarException(
        QStringLiteral(
            "ERRO: Conjunto de NF-e transmitidas (máximo de 50 NF-e) excedido. Quantidade atual: ") +
        QString::number(FNotasFiscais.Count()));
  }
  // Taken before the address step, which needs it to choose the service.
  VersaoDF = VersaoDasNotas(FNotasFiscais);
  TNFeWebService::PrepararServico();
  // The base step judges the header by the configured layout, while here the documents' own
  // version decides. FOldHeaderElement is valid only after that call, so the order matters.
  FPHeaderElement = VersaoDF < ve400 ? FOldHeaderElement : QString();
  // Keeps the mode the lot was sent with; the answer is read by this copy, and later changes to
  // Sincrono do not affect it.
  FSincronoUsado = Sincrono;
  FRespostaSincrona = Sincrono;
}

void TNFeRecepcao::DefinirURL()
{
  DefinirURLDasNotas(FNotasFiscais, VersaoDF, LayNfeAutorizacao, LayNfeRecepcao, TpAmb);
}

void TNFeRecepcao::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  if (FPLayout == LayNfeRecepcao) {
    FPServico = p + QStringLiteral("NfeRecepcao2");
    FPSoapAction = FPServico;
  } else if (VersaoDF < ve400) {
    FPServico = p + QStringLiteral("NfeAutorizacao");
    FPSoapAction = FPServico;
  } else {
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("NFeAutorizacao4");
    if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeAutorizacaoLote");
  }
  // The suffix is added to the action chosen above: nfeAutorizacaoLote becomes
  // nfeAutorizacaoLoteZIP, and NfeAutorizacao becomes NfeAutorizacaoLoteZip. The body element
  // changes along with it.
  if (Zipado) {
    FPSoapAction += VersaoDF < ve400 ? QStringLiteral("LoteZip") : QStringLiteral("ZIP");
    FPBodyElement = QStringLiteral("nfeDadosMsgZip");
  } else {
    FPBodyElement = QStringLiteral("nfeDadosMsg");
  }
}

void TNFeRecepcao::DefinirDadosMsg()
{
  QString indSinc;
  // The flag is left out only for the older reception layout with a model other than NFC-e and a
  // version below 3.10.
  if (FPLayout == LayNfeAutorizacao || ConfNFe().Geral().ModeloDF() == moNFCe || VersaoDF >= ve310)
    indSinc = QStringLiteral("<indSinc>") + (Sincrono ? QStringLiteral("1") : QStringLiteral("0")) +
              QStringLiteral("</indSinc>");
  QString docs;
  for (int i = 0; i < FNotasFiscais.Count(); ++i) {
    const QString xml = FNotasFiscais.Items(i).XMLAssinado();
    // Only the NFe element is taken, so a declaration or an outer wrapper stays behind. The 6
    // added below is the length of its closing tag. A text without the element contributes nothing
    // to the lot.
    const qsizetype a = xml.indexOf(QLatin1String("<NFe"));
    const qsizetype b = xml.indexOf(QLatin1String("</NFe>"), a);
    if (a >= 0 && b > a) docs += xml.mid(a, b + 6 - a);
  }
  FPDadosMsg = QStringLiteral("<enviNFe ") + kNameSpaceDecl + QStringLiteral(" versao=\"") + FPVersaoServico +
               QStringLiteral("\"><idLote>") + Lote() + QStringLiteral("</idLote>") + indSinc + docs +
               QStringLiteral("</enviNFe>");
  if (Zipado) {
    // The compressed text is a document of its own and gets a declaration; the uncompressed one
    // goes inside the envelope, where none is allowed.
    const QByteArray bytes =
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + FPDadosMsg).toUtf8();
    FPDadosMsg = QString::fromLatin1(Gzip(bytes).toBase64());
  }
  // Measured after compression, so a zipped lot is judged by its base64 length. The limit is 500
  // times 1024, and exactly 512000 characters still pass.
  if (FPDadosMsg.size() > 512000)
    GerarException(QStringLiteral("Tamanho do XML de Dados superior a 500 Kbytes. Tamanho atual: ") +
                   QString::number(FPDadosMsg.size() / 1024) + QStringLiteral(" Kbytes"));
  // Drops the receipt of an earlier lot, which GerarPrefixoArquivo would otherwise use to name
  // this lot's files.
  FRecibo.clear();
}

bool TNFeRecepcao::TratarResposta()
{
  ExtrairRetWS({QStringLiteral("nfeAutorizacaoLoteResult"), QStringLiteral("nfeAutorizacaoResult"),
                QStringLiteral("nfeAutorizacaoLoteZipResult"), QStringLiteral("nfeResultMsg"),
                QStringLiteral("nfeResultMsgZip"), QStringLiteral("nfeRecepcaoLote2Result")});
  // The answer counts as synchronous only if the lot was sent that way and is not an NF-e lot
  // below version 3.10. The two forms are parsed by different objects, so this has to be settled
  // first.
  FRespostaSincrona = !((ConfNFe().Geral().ModeloDF() == moNFe && VersaoDF < ve310) || !FSincronoUsado);
  if (!FRespostaSincrona) {
    FNFeRetorno->XmlRetorno = FPRetWS;
    FNFeRetorno->LerXml();
    versao = FNFeRetorno->versao;
    TpAmb = FNFeRetorno->tpAmb;
    verAplic = FNFeRetorno->verAplic;
    cStat = FNFeRetorno->cStat;
    xMotivo = FNFeRetorno->xMotivo;
    cUF = FNFeRetorno->cUF;
    dhRecbto = FNFeRetorno->infRec.dhRecbto;
    TMed = FNFeRetorno->infRec.tMed;
    FPMsg = xMotivo;
    FRecibo = FNFeRetorno->infRec.nRec;
    // Here success means only that the lot was accepted; the verdict on each document comes later,
    // through the receipt.
    return cStat == 103;
  }
  // The root element is renamed on a copy, so one reader, TRetConsSitNFe, can take all three
  // answer forms. FPRetWS keeps the text as received.
  QString texto = FPRetWS;
  if (texto.contains(QLatin1String("retEnviNFe"), Qt::CaseInsensitive))
    texto.replace(QStringLiteral("retEnviNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
  else if (texto.contains(QLatin1String("retConsReciNFe"), Qt::CaseInsensitive))
    texto.replace(QStringLiteral("retConsReciNFe"), QStringLiteral("retConsSitNFe"), Qt::CaseInsensitive);
  auto& ret = *FNFeRetornoSincrono;
  ret.XmlRetorno = texto;
  ret.LerXml();
  versao = ret.versao;
  TpAmb = ret.tpAmb;
  verAplic = ret.verAplic;
  dhRecbto = ret.dhRecbto;
  cUF = ret.cUF;
  FRecibo = ret.nRec;
  // The document's own status and message outrank those of the lot, so after a processed lot cStat
  // shows what happened to the invoice.
  cStat = ret.protNFe.cStat > 0 ? ret.protNFe.cStat : ret.cStat;
  xMotivo = !ret.protNFe.xMotivo.isEmpty() ? ret.protNFe.xMotivo : ret.xMotivo;
  FPMsg = xMotivo;
  // Two levels must agree: the lot is at 104 and the document's own status is one of the processed
  // ones. The lot's status is read from ret, since cStat may already hold the document's.
  if (ret.cStat != 104 || !TKitNFe::CstatProcessado(ret.protNFe.cStat)) return false;
  Protocolo = ret.protNFe.nProt;
  // A key that matches no loaded document changes nothing, yet the call still returns true.
  if (NotaFiscal* nota = NotaDaChave(FNotasFiscais, ret.protNFe.chDFe)) {
    ConferirDigest(*nota, ret.protNFe.digVal);
    // A copy is completed with the environment and application version of the outer answer, and
    // the parsed result stays untouched.
    TProcDFe p = ret.protNFe;
    p.tpAmb = ret.tpAmb;
    p.verAplic = ret.verAplic;
    // The protocol arrives inside the renamed answer; the document keeps the element as SEFAZ sent it.
    AplicarProtocolo(*nota, p, ret.XMLprotNFe, true);
  }
  return true;
}

QString TNFeRecepcao::GerarMsgLog()
{
  // The summary of the answer as it was read: an old NF-e lot is answered asynchronously even when
  // synchronous processing was asked.
  if (FRespostaSincrona)
    return Linhas({QStringLiteral("Versão Layout: %1 "), QStringLiteral("Ambiente: %1 "),
                   QStringLiteral("Versão Aplicativo: %1 "), QStringLiteral("Status Código: %1 "),
                   QStringLiteral("Status Descrição: %1 "), QStringLiteral("UF: %1 "),
                   QStringLiteral("dhRecbto: %1 "), QStringLiteral("chNFe: %1 ")},
                  {FNFeRetornoSincrono->versao, TipoAmbienteToStr(FNFeRetornoSincrono->tpAmb),
                   FNFeRetornoSincrono->verAplic, QString::number(FNFeRetornoSincrono->protNFe.cStat),
                   FNFeRetornoSincrono->protNFe.xMotivo, UFDoCodigoIBGE(FNFeRetornoSincrono->cUF),
                   DataTexto(FNFeRetornoSincrono->dhRecbto), FNFeRetornoSincrono->chNfe});
  return Linhas({QStringLiteral("Versão Layout: %1 "), QStringLiteral("Ambiente: %1 "),
                 QStringLiteral("Versão Aplicativo: %1 "), QStringLiteral("Status Código: %1 "),
                 QStringLiteral("Status Descrição: %1 "), QStringLiteral("UF: %1 "),
                 QStringLiteral("Recibo: %1 "), QStringLiteral("Recebimento: %1 "),
                 QStringLiteral("Tempo Médio: %1 ")},
                {FNFeRetorno->versao, TipoAmbienteToStr(FNFeRetorno->tpAmb), FNFeRetorno->verAplic,
                 QString::number(FNFeRetorno->cStat), FNFeRetorno->xMotivo, UFDoCodigoIBGE(FNFeRetorno->cUF),
                 FNFeRetorno->infRec.nRec, DataTexto(FNFeRetorno->infRec.dhRecbto),
                 QString::number(FNFeRetorno->infRec.tMed)});
}

QString TNFeRecepcao::GerarPrefixoArquivo()
{
  // Receipt numbers come from the answer: only their digits reach a file name.
  if (!FSincronoUsado) return Lote();
  // Besides returning the name, this sets the suffix of the answer file: pro-rec when a receipt
  // came back, pro-lot when there is none.
  if (!Recibo().isEmpty()) {
    FPArqResp = QStringLiteral("pro-rec");
    return OnlyNumber(Recibo());
  }
  FPArqResp = QStringLiteral("pro-lot");
  return Lote();
}

// ---- receipt queries -------------------------------------------------------------------------------------

TNFeConsultaReciboBase::TNFeConsultaReciboBase(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais)
{
}

// The constructor of this class does not call it. The two derived constructors run their own
// Clear, which leads here, so a new derived class has to do the same or FNFeRetorno stays null.
void TNFeConsultaReciboBase::Clear()
{
  TNFeWebService::Clear();
  FPLayout = LayNfeRetRecepcao;
  FPArqEnv = QStringLiteral("ped-rec");
  FPArqResp = QStringLiteral("pro-rec");
  verAplic.clear();
  cStat = 0;
  xMotivo.clear();
  versao.clear();
  xMsg.clear();
  cMsg = 0;
  AmbienteConfigurado(TpAmb, cUF);
  FNFeRetorno = std::make_unique<TRetConsReciDFe>(QStringLiteral("NFe"));
}

void TNFeConsultaReciboBase::PrepararServico()
{
  VersaoDF = VersaoDasNotas(FNotasFiscais);
  TNFeWebService::PrepararServico();
  // As when sending, the documents' version outranks the configured one for the header, so this
  // has to follow the base call.
  FPHeaderElement = VersaoDF < ve400 ? FOldHeaderElement : QString();
}

void TNFeConsultaReciboBase::DefinirURL()
{
  DefinirURLDasNotas(FNotasFiscais, VersaoDF, LayNfeRetAutorizacao, LayNfeRetRecepcao, TpAmb);
}

void TNFeConsultaReciboBase::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  // FPLayout was settled in DefinirURL: the older reception has a single name, while authorisation
  // goes by the documents' version.
  if (FPLayout == LayNfeRetRecepcao) {
    FPServico = p + QStringLiteral("NfeRetRecepcao2");
    FPSoapAction = FPServico;
  } else if (VersaoDF < ve400) {
    FPServico = p + QStringLiteral("NfeRetAutorizacao");
    FPSoapAction = FPServico;
  } else {
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("NFeRetAutorizacao4");
    if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeRetAutorizacaoLote");
  }
}

void TNFeConsultaReciboBase::DefinirDadosMsg()
{
  TConsReciDFe consulta(FPVersaoServico, kNameSpaceDecl, QStringLiteral("NFe"));
  // DefinirURLDasNotas has put the configured environment in TpAmb, replacing what the previous
  // answer left there.
  consulta.tpAmb = TpAmb;
  consulta.nRec = Recibo();
  FPDadosMsg = consulta.GerarXML();
}

void TNFeConsultaReciboBase::LerResposta()
{
  ExtrairRetWS({QStringLiteral("nfeRetAutorizacaoResult"), QStringLiteral("nfeRetAutorizacaoLoteResult"),
                QStringLiteral("nfeResultMsg"), QStringLiteral("nfeRetRecepcao2Result")});
  // A payload that arrives with its markup escaped has to become plain XML before it can be
  // parsed.
  FNFeRetorno->XmlRetorno = DecodificarEntidades(FPRetWS);
  FNFeRetorno->LerXML();
  versao = FNFeRetorno->versao;
  TpAmb = FNFeRetorno->tpAmb;
  verAplic = FNFeRetorno->verAplic;
  cStat = FNFeRetorno->cStat;
  cUF = FNFeRetorno->cUF;
  xMotivo = FNFeRetorno->xMotivo;
  cMsg = FNFeRetorno->cMsg;
  xMsg = FNFeRetorno->xMsg;
  FPMsg = xMotivo;
}

QString TNFeConsultaReciboBase::MsgLog(int n) const
{
  const QStringList rotulos{QStringLiteral("Versão Layout: %1 "), QStringLiteral("Ambiente: %1 "),
                            QStringLiteral("Versão Aplicativo: %1 "), QStringLiteral("Recibo: %1 "),
                            QStringLiteral("Status Código: %1 "), QStringLiteral("Status Descrição: %1 "),
                            QStringLiteral("UF: %1 "), QStringLiteral("cMsg: %1 "), QStringLiteral("xMsg: %1 ")};
  // Cutting the labels also cuts the values: with n at 7 the text stops after UF, and 9 adds cMsg
  // and xMsg.
  return Linhas(rotulos.mid(0, n),
                {FNFeRetorno->versao, TipoAmbienteToStr(FNFeRetorno->tpAmb), FNFeRetorno->verAplic,
                 FNFeRetorno->nRec, QString::number(FNFeRetorno->cStat), FNFeRetorno->xMotivo,
                 UFDoCodigoIBGE(FNFeRetorno->cUF), QString::number(FNFeRetorno->cMsg), FNFeRetorno->xMsg});
}

// ---- TNFeRetRecepcao --------------------------------------------------------------------------------------

TNFeRetRecepcao::TNFeRetRecepcao(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeConsultaReciboBase(AOwner, ANotasFiscais), Esperar(Espera)
{
  Clear();
}

void TNFeRetRecepcao::Clear()
{
  // The protocols the previous answer gave are taken back from every document of their keys.
  if (FNFeRetorno)
    for (const auto& item : FNFeRetorno->ProtDFe) {
      // On the call from the constructor there is no earlier answer yet, which is why FNFeRetorno
      // is tested first.
      const QString chave = ExtrairChaveAcesso(item->chDFe);
      for (int i = 0; i < FNotasFiscais.Count(); ++i) {
        if (FNotasFiscais.Items(i).NumID() != chave) continue;
        auto& p = FNotasFiscais.Items(i).NFe().procNFe;
        p.verAplic.clear();
        p.chDFe.clear();
        p.dhRecbto = 0;
        p.nProt.clear();
        p.digVal.clear();
        p.cStat = 0;
        p.xMotivo.clear();
        p.cMsg = 0;
        p.xMsg.clear();
      }
    }
  // Has to follow the loop, because it replaces FNFeRetorno, whose keys the loop reads.
  TNFeConsultaReciboBase::Clear();
  FPStatus = stNFeRetRecepcao;
}

bool TNFeRetRecepcao::Executar()
{
  KitNFe().SetStatus(stNFeRetRecepcao);
  // Its destructor sets the status back to idle on every way out, an exception included.
  // FinalizarServico deliberately does not do so between queries.
  struct Fim {
    TKitNFe& k;
    ~Fim() { k.SetStatus(stIdle); }
  } fim{KitNFe()};
  FConsultas = 0;
  const auto espera = [this](uint32_t ms) {
    // Esperar can be replaced or left empty, so the polling can run without really sleeping.
    if (ms > 0 && Esperar) Esperar(ms);
  };
  espera(FPConfiguracoes->WebServices().AguardarConsultaRet);
  // The pause between queries is at least one second: a setting of 200 becomes 1000.
  const uint32_t intervalo = std::max<uint32_t>(FPConfiguracoes->WebServices().IntervaloTentativas(), 1000);
  int tentativa = 0;
  for (;;) {
    ++FConsultas;
    const bool emProcessamento = TNFeWebService::Executar();
    // The first query is not counted as a retry, so a setting of 5 allows six queries at most. If
    // the lot is still in process after the last one, the status test at the end gives false.
    if (!emProcessamento || tentativa >= FPConfiguracoes->WebServices().Tentativas()) break;
    ++tentativa;
    espera(intervalo);
  }
  // The status is tested first on purpose: TratarProtocolos replaces cStat with that of the first
  // document.
  return cStat == 104 && TratarProtocolos();
}

bool TNFeRetRecepcao::TratarResposta()
{
  LerResposta();
  // True means that the lot is still being processed and must be asked for again, not that it
  // succeeded; Executar builds its loop on this.
  return cStat == 105;
}

// Receipt numbers come from the answer: only their digits reach a file name.
QString TNFeRetRecepcao::GerarPrefixoArquivo()
{
  return OnlyNumber(Recibo());
}

void TNFeRetRecepcao::FinalizarServico()
{
  // The status stays while the queries go on; Executar restores it.
  RestaurarServico();
}

bool TNFeRetRecepcao::TratarProtocolos()
{
  const auto& itens = FNFeRetorno->ProtDFe;
  // The first document's message replaces the lot's, and is itself replaced below if a document
  // remains unconfirmed.
  if (!itens.IsEmpty()) FPMsg = xMotivo = itens[0]->xMotivo;
  for (const auto& protocolo : itens) {
    const TProtDFeCollectionItem& item = *protocolo;
    NotaFiscal* nota = NotaDaChave(FNotasFiscais, item.chDFe);
    // Protocols of documents that are not loaded are passed over.
    if (!nota || item.chDFe.isEmpty()) continue;
    // A digest that differs throws here, so the remaining protocols of the answer are not applied.
    ConferirDigest(*nota, item.digVal);
    TProcDFe p;
    p.tpAmb = item.tpAmb;
    p.verAplic = item.verAplic;
    p.chDFe = item.chDFe;
    p.dhRecbto = item.dhRecbto;
    p.nProt = item.nProt;
    p.digVal = item.digVal;
    p.cStat = item.cStat;
    p.xMotivo = item.xMotivo;
    p.cMsg = item.cMSg;
    p.xMsg = item.xMsg;
    // Rejected documents get their status and message too, but only processed ones have their XML
    // rebuilt with the protocol.
    AplicarProtocolo(*nota, p, item.XMLprotDFe, TKitNFe::CstatProcessado(item.cStat));
  }
  bool algumaConfirmada = false, todas = true;
  for (int i = 0; i < FNotasFiscais.Count(); ++i) {
    if (FNotasFiscais.Items(i).Confirmada())
      algumaConfirmada = true;
    else
      todas = false;
  }
  // All loaded documents are checked, not just those in the answer. Each unconfirmed one gives a
  // line with number, status and message: document 12 at status 204 starts with 12->204-.
  if (!todas) {
    FPMsg = QStringLiteral("Nota(s) não confirmadas:") + kCRLF;
    for (int i = 0; i < FNotasFiscais.Count(); ++i) {
      NotaFiscal& n = FNotasFiscais.Items(i);
      if (n.Confirmada()) continue;
      FPMsg += QString::number(n.NFe().Ide.nNF) + QStringLiteral("->") + QString::number(n.cStat()) +
               QStringLiteral("-") + n.Msg() + kCRLF;
    }
  }
  // From here on cStat, key and protocol describe the first document and no longer the lot.
  if (!itens.IsEmpty()) {
    ChaveNFe = itens[0]->chDFe;
    Protocolo = itens[0]->nProt;
    cStat = itens[0]->cStat;
  }
  // One confirmed document is enough for true; the others are named in FPMsg. With nothing loaded
  // the result is false.
  return algumaConfirmada;
}

// ---- TNFeRecibo -------------------------------------------------------------------------------------------

TNFeRecibo::TNFeRecibo(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais) : TNFeConsultaReciboBase(AOwner, ANotasFiscais)
{
  Clear();
}

void TNFeRecibo::Clear()
{
  TNFeConsultaReciboBase::Clear();
  FPStatus = stNFeRecibo;
}

bool TNFeRecibo::TratarResposta()
{
  LerResposta();
  // Asks once and does not poll, and leaves the documents untouched: the result tells only whether
  // the lot has been processed.
  return cStat == 104;
}

// ---- TNFeConsulta -----------------------------------------------------------------------------------------

TNFeConsulta::TNFeConsulta(TKitNFe* AOwner, TNotasFiscais& ANotasFiscais)
    : TNFeWebService(AOwner), FNotasFiscais(ANotasFiscais)
{
  Clear();
}

void TNFeConsulta::Clear()
{
  TNFeWebService::Clear();
  FPStatus = stNFeConsulta;
  FPLayout = LayNfeConsulta;
  FPArqEnv = QStringLiteral("ped-sit");
  FPArqResp = QStringLiteral("sit");
  verAplic.clear();
  cStat = 0;
  XMotivo.clear();
  Protocolo.clear();
  DhRecbto = 0;
  versao.clear();
  // The results go, but the key set through SetNFeChave stays, so the same document can be queried
  // again.
  RetNFeDFe.clear();
  AmbienteConfigurado(TpAmb, cUF);
  FprotNFe = std::make_unique<TProcDFe>(FPVersaoServico, kNameSpaceDecl, QStringLiteral("nfeProc"),
                                        QStringLiteral("NFe"));
  FretCancNFe = TRetCancNFe();
  FprocEventoNFe = std::make_unique<TRetEventoNFeCollection>();
}

void TNFeConsulta::SetNFeChave(const QString& AValue)
{
  // The stored key given again is accepted without a new check.
  if (AValue == FNFeChave) return;
  const QString k = ExtrairChaveAcesso(AValue);
  // An invalid key throws before the assignment, so the former one remains in place.
  if (!ValidarChaveAcesso(k))
    throw EKitNFeException(QStringLiteral("Chave \"") + AValue + QStringLiteral("\" inválida."));
  FNFeChave = k;
}

void TNFeConsulta::DefinirURL()
{
  // The state comes from the key, so a document of another state is asked for at that state's
  // authoriser. It is derived afresh for each request, because TratarResposta overwrites cUF.
  cUF = ExtrairUFChaveAcesso(FNFeChave);
  // The first loaded document decides the environment; the configuration serves only when none is
  // loaded.
  TpAmb = FNotasFiscais.Count() > 0 ? FNotasFiscais.Items(0).NFe().Ide.tpAmb
                                    : FPConfiguracoes->WebServices().Ambiente;
  LerServico(ModeloDFToPrefixo(ExtrairModeloDF(FNFeChave)), KitNFe().AutorizadorDaUF(UFDoCodigoIBGE(cUF)), TpAmb,
             LayNfeConsulta, VersaoDFToDbl(ConfNFe().Geral().VersaoDF));
}

void TNFeConsulta::DefinirServicoEAction()
{
  const QString p = GetUrlWsdl();
  if (ConfNFe().Geral().VersaoDF >= ve400) {
    if (FPServico.isEmpty()) FPServico = p + QStringLiteral("NFeConsultaProtocolo4");
    if (FPSoapAction.isEmpty()) FPSoapAction = FPServico + QStringLiteral("/nfeConsultaNF");
    return;
  }
  const bool ba = FPConfiguracoes->WebServices().UFCodigo() == 29 && ConfNFe().Geral().ModeloDF() == moNFe &&
                  ConfNFe().Geral().VersaoDF == ve310 && ConfNFe().Geral().FormaEmissao == teNormal;
  FPServico = p + (ba ? QStringLiteral("NfeConsulta") : QStringLiteral("NfeConsulta2"));
  FPSoapAction = FPServico;
}

void TNFeConsulta::DefinirDadosMsg()
{
  TConsSitNFe cons;
  cons.tpAmb = TpAmb;
  cons.chNFe = FNFeChave;
  cons.Versao = FPVersaoServico;
  FPDadosMsg = cons.GerarXML();
}

QString TNFeConsulta::GerarUFSoap()
{
  return QStringLiteral("<cUF>") + QString::number(cUF) + QStringLiteral("</cUF>");
}

bool TNFeConsulta::TratarResposta()
{
  TRetConsSitNFe ret(FPVersaoServico);
  ExtrairRetWS({QStringLiteral("NfeConsultaNF2Result"), QStringLiteral("NfeConsultaNFResult"),
                QStringLiteral("nfeResultMsg")});
  ret.XmlRetorno = FPRetWS;
  ret.LerXml();
  bool cancelada = false;
  versao = ret.versao;
  TpAmb = ret.tpAmb;
  verAplic = ret.verAplic;
  cStat = ret.cStat;
  XMotivo = ret.xMotivo;
  cUF = ret.cUF;
  FPMsg = XMotivo;
  // A cancellation can arrive in two ways, as a separate answer element here or as an event below.
  // Events are read later, so their protocol and date replace these, and the last cancelling event
  // wins.
  if (ret.retCancNFe.cStat > 0) {
    FretCancNFe = ret.retCancNFe;
    cancelada = true;
    Protocolo = ret.retCancNFe.nProt;
    DhRecbto = ret.retCancNFe.dhRecbto;
  }
  FprotNFe->Assign(ret.protNFe);
  if (ret.procEventoNFe.Count() > 0) {
    FprocEventoNFe->Assign(ret.procEventoNFe);
    for (int i = 0; i < ret.procEventoNFe.Count(); ++i) {
      const TRetInfEventoCollection& rets = ret.procEventoNFe.Items(i)->RetEventoNFe.retEvento;
      for (int j = 0; j < rets.Count(); ++j) {
        const TRetInfEvento& e = rets.Items(j)->RetInfEvento;
        // Other events, whatever they record, do not make the document cancelled.
        if (e.tpEvento != teCancelamento && e.tpEvento != teCancSubst) continue;
        cancelada = true;
        Protocolo = e.nProt;
        DhRecbto = e.dhRegEvento;
        FPMsg = e.xMotivo;
      }
    }
  }
  // The authorisation protocol is shown only when no cancellation was found, so it cannot hide
  // one.
  if (!cancelada && !ret.protNFe.nProt.isEmpty()) {
    Protocolo = ret.protNFe.nProt;
    DhRecbto = ret.protNFe.dhRecbto;
    FPMsg = ret.protNFe.xMotivo;
  }
  const bool result = TKitNFe::CstatProcessado(cStat) || TKitNFe::CstatCancelada(cStat);
  // The events are cut from the raw answer instead of being rebuilt from the parsed objects, which
  // keeps their signed text intact.
  const qsizetype inicioEventos = FPRetWS.indexOf(QLatin1String("<procEventoNFe"));
  QString eventos, versaoEventos;
  if (inicioEventos >= 0) {
    const qsizetype fim = FPRetWS.indexOf(QLatin1String("</retConsSitNFe"), inicioEventos);
    // A length of -1 takes everything up to the end, for an answer whose closing tag is not found.
    eventos = FPRetWS.mid(inicioEventos, fim < 0 ? -1 : fim - inicioEventos);
    // Cut out of the answer, an event keeps the namespace it had there.
    static const QRegularExpression semNamespace(QStringLiteral("<procEventoNFe(?![^>]*\\sxmlns=)"));
    eventos.replace(semNamespace, QStringLiteral("<procEventoNFe ") + kNameSpaceDecl);
    // The first version attribute found from the first event onwards is used for all of them.
    versaoEventos = QRegularExpression(QStringLiteral("versao=\"([^\"]*)\"")).match(eventos).captured(1);
  }
  // With no documents loaded the events can still be stored, provided ExtrairEventos and
  // SalvarEvento are on; Salvar is not asked here.
  if (result && FNotasFiscais.Count() == 0 && ExtrairEventos && ConfNFe().Arquivos().SalvarEvento &&
      !eventos.isEmpty())
    SalvarEventos(*FPDFeOwner, ConfNFe().Arquivos(), eventos, versaoEventos);
  if (!result || FNotasFiscais.Count() == 0) return result;

  // Documents are loaded, but not the one queried: the answer stands, and none of them is touched.
  NotaFiscal* nota = NotaDaChave(FNotasFiscais, FNFeChave);
  if (!nota) return result;
  auto& geral = ConfNFe().Geral();
  // The document is updated when the answer holds a protocol, unless it is cancelled and
  // AtualizarXMLCancelado is off. The third test overrules that refusal when the protocol itself
  // has a processed status.
  bool atualizar = !ret.XMLprotNFe.isEmpty();
  if (TKitNFe::CstatCancelada(cStat) && !geral.AtualizarXMLCancelado) atualizar = false;
  if (!atualizar && TKitNFe::CstatProcessado(ret.protNFe.cStat)) atualizar = true;
  // Unlike the other callers, this one compares only when both digests are present, and without
  // regard to case.
  if (geral.ValidarDigest && !ret.protNFe.digVal.isEmpty() && !nota->NFe().signature.DigestValue.isEmpty())
    ConferirDigest(*nota, ret.protNFe.digVal, true);
  // The status is recorded even when the document's XML is not brought up to date.
  nota->NFe().procNFe.cStat = cStat;
  if (atualizar) {
    TProcDFe p = ret.protNFe;
    if (TKitNFe::CstatCancelada(cStat) && geral.AtualizarXMLCancelado) {
      // The signed text stays as it was signed: the cancellation only changes the protocol record.
      p.tpAmb = ret.tpAmb;
      p.verAplic = ret.verAplic;
      p.dhRecbto = DhRecbto;
      p.nProt = Protocolo;
      p.cStat = cStat;
      p.xMotivo = XMotivo;
    }
    QString prot = ret.XMLprotNFe;
    // Attributes quoted with apostrophes get double quotes, so the stored protocol has one style.
    prot.replace(u'\'', u'"');
    // The document brought up to date is written whatever its state, a cancelled one too.
    AplicarProtocolo(*nota, p, prot, true, false);
    nota->NFe().procNFe.cStat = p.cStat;
  }

  // The events follow the loaded document also when the answer did not bring it up to date.
  RetNFeDFe.clear();
  if (!eventos.isEmpty()) {
    // The content of nfeProc is captured with or without a prefix, across line breaks. If the
    // document's text has no such element, the capture is empty and procNFe below is written
    // empty.
    const QRegularExpression proc(QStringLiteral("<(?:\\w+:)?nfeProc[^>]*>(.*)</(?:\\w+:)?nfeProc>"),
                                  QRegularExpression::DotMatchesEverythingOption |
                                      QRegularExpression::CaseInsensitiveOption);
    RetNFeDFe = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFeDFe><procNFe versao=\"") +
                versao + QStringLiteral("\">") + proc.match(nota->XMLOriginal()).captured(1) +
                QStringLiteral("</procNFe>") + eventos + QStringLiteral("</NFeDFe>");
  }
  // RetNFeDFe is ready for the caller by now; only an updated document goes on to be written to
  // disk.
  if (!atualizar) return result;
  auto& arq = ConfNFe().Arquivos();
  if (arq.Salvar) {
    const auto& n = nota->NFe();
    // The folder follows the issue date or today's date, as configured.
    const TDateTime data =
        arq.EmissaoPathNFe ? n.Ide.dEmi : TDateTime(bv::FromQDateTime(QDateTime::currentDateTime()));
    if (!RetNFeDFe.isEmpty())
      FPDFeOwner->Gravar(FNFeChave + QStringLiteral("-NFeDFe.xml"), RetNFeDFe,
                         PathWithDelim(arq.GetPathNFe(data, n.Emit.CNPJCPF, n.Emit.IE, n.Ide.modelo)), true);
    if (ExtrairEventos) SalvarEventos(*FPDFeOwner, arq, eventos, versaoEventos);
  }
  return result;
}

QString TNFeConsulta::GerarMsgLog()
{
  // The queried key fills two lines, Identificador and Chave Acesso, so the values must keep step
  // with the eleven labels.
  return Linhas({QStringLiteral("Versão Layout: %1 "), QStringLiteral("Identificador: %1 "),
                 QStringLiteral("Ambiente: %1 "), QStringLiteral("Versão Aplicativo: %1 "),
                 QStringLiteral("Status Código: %1 "), QStringLiteral("Status Descrição: %1 "),
                 QStringLiteral("UF: %1 "), QStringLiteral("Chave Acesso: %1 "),
                 QStringLiteral("Recebimento: %1 "), QStringLiteral("Protocolo: %1 "),
                 QStringLiteral("Digest Value: %1 ")},
                {versao, FNFeChave, TipoAmbienteToStr(TpAmb), verAplic, QString::number(cStat), XMotivo,
                 UFDoCodigoIBGE(cUF), FNFeChave, DataTexto(DhRecbto), Protocolo, FprotNFe->digVal});
}

// ---- TWebServices -----------------------------------------------------------------------------------------

TWebServices::TWebServices(TKitNFe& AOwner) : FKitNFe(AOwner)
{
  // The owner's document and event collections are fetched here, so they have to exist before this
  // object is made. The sending, receipt and query services get the same document collection,
  // which is how a protocol found by one reaches the rest.
  FStatusServico = std::make_unique<TNFeStatusServico>(&AOwner);
  FEnviar = std::make_unique<TNFeRecepcao>(&AOwner, AOwner.NotasFiscais());
  FRetorno = std::make_unique<TNFeRetRecepcao>(&AOwner, AOwner.NotasFiscais());
  FRecibo = std::make_unique<TNFeRecibo>(&AOwner, AOwner.NotasFiscais());
  FConsulta = std::make_unique<TNFeConsulta>(&AOwner, AOwner.NotasFiscais());
  FInutilizacao = std::make_unique<TNFeInutilizacao>(&AOwner);
  FConsultaCadastro = std::make_unique<TNFeConsultaCadastro>(&AOwner);
  FEnvEvento = std::make_unique<TNFeEnvEvento>(&AOwner, AOwner.EventoNFe());
  FAdministrarCSCNFCe = std::make_unique<TAdministrarCSCNFCe>(&AOwner);
  FDistribuicaoDFe = std::make_unique<TDistribuicaoDFe>(&AOwner);
  FEnvioWebService = std::make_unique<TNFeEnvioWebService>(&AOwner);
}

void TWebServices::Inutiliza(const QString& CNPJ, const QString& AJustificativa, int Ano, int Modelo,
                             int Serie, int NumeroInicial, int NumeroFinal)
{
  // Punctuation goes but letters stay, in capitals, so the check and the request see the same
  // form.
  const QString doc = OnlyAlphaNum(CNPJ).toUpper();
  if (!ValidarCNPJouCPF(doc))
    throw EKitNFeException(QStringLiteral("CNPJ: ") + doc + QStringLiteral(", inválido."));
  auto& i = *FInutilizacao;
  i.CNPJ = doc;
  i.Modelo = Modelo;
  i.Serie = Serie;
  i.Ano = Ano;
  i.NumeroInicial = NumeroInicial;
  i.NumeroFinal = NumeroFinal;
  // Checks the text as it is set, so a reason that is too short stops the call before the request
  // runs.
  i.SetJustificativa(AJustificativa);
  if (!i.Executar()) i.GerarException(i.Msg());
}

// Freed in the order they were made.
TWebServices::~TWebServices()
{
  // Left to themselves, members are destroyed in the reverse order of their declaration; the
  // explicit resets fix the order.
  FStatusServico.reset();
  FEnviar.reset();
  FRetorno.reset();
  FRecibo.reset();
  FConsulta.reset();
  FInutilizacao.reset();
  FConsultaCadastro.reset();
  FEnvEvento.reset();
  FAdministrarCSCNFCe.reset();
  FDistribuicaoDFe.reset();
  FEnvioWebService.reset();
}

bool TWebServices::Envia(const QString& ALote, bool ASincrono, bool AZipado)
{
  FEnviar->Clear();
  // Also strips the protocols of the last receipt answer from loaded documents with the same keys,
  // so a resend does not start with old verdicts.
  FRetorno->Clear();
  FEnviar->SetLote(ALote);
  FEnviar->Sincrono = ASincrono;
  FEnviar->Zipado = AZipado;
  // Failure is reported by an exception that carries the service's message; the method itself
  // returns nothing but true.
  if (!FEnviar->Executar()) FEnviar->GerarException(FEnviar->Msg());
  // A synchronous answer is final unless it brought a receipt with status 103. In that case the
  // lot was only queued, and its receipt is polled like that of an asynchronous one.
  if (ASincrono && (FEnviar->Recibo().isEmpty() || FEnviar->cStat != 103)) return true;
  FRetorno->SetRecibo(FEnviar->Recibo());
  if (!FRetorno->Executar()) FRetorno->GerarException(FRetorno->Msg());
  return true;
}

} // namespace kit
