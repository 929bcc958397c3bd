/*
 * Runs one SOAP call to a tax-authority web service from start to end, with the service-specific
 * steps left to derived classes. Executar fixes the order: address and action, message data,
 * envelope, saved request, transmission, reading of the answer, log and saved answer. The steps
 * pass their results on through the object's fields: FPDadosMsg goes into FPEnvelopeSoap, the
 * reply arrives in FPRetornoWS, and its useful part is cut out into FPRetWS. One object therefore
 * serves one call at a time. The owner supplies the settings, the connection and the hooks that
 * may replace the transmission or handle its errors.
 */
#include "fiscal/nfe/webservices/KitDFe.WebService.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/bvPresenter.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QThread>

#include <optional>

namespace kit {
namespace {

const QString kDeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// Content of the first element named `nome` (an optional prefix), letter case ignored; none when no start
// tag of that form exists.
std::optional<QString> ConteudoDoElemento(const QString& texto, const QString& nome, bool comPrefixo)
{
  // The name goes into a pattern, so it is escaped. The character required after it keeps a search
  // for "ret" from stopping at "<retorno>".
  const QString esc = QRegularExpression::escape(nome);
  const QRegularExpression inicio(comPrefixo ? QStringLiteral("<([A-Za-z_][\\w.-]*):%1[\\s>]").arg(esc)
                                             : QStringLiteral("<%1[\\s>]").arg(esc),
                                  QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = inicio.match(texto);
  // No value means that the start tag was not found, which lets the caller try the prefixed form.
  // An empty string means that it was found without usable content.
  if (!m.hasMatch()) return std::nullopt;
  const qsizetype abre = texto.indexOf(u'>', m.capturedStart());
  if (abre < 0) return QString();
  // An element closed in its own start tag, such as "<ret />", has no content; without this test
  // the search would run on to a later end tag.
  if (texto.at(abre - 1) == u'/') return QString();
  // The end tag must carry the prefix that was captured: "<ns:ret>" is closed by "</ns:ret>", not
  // by "</ret>".
  const QString fim =
      comPrefixo ? QStringLiteral("</%1:%2>").arg(m.captured(1), nome) : QStringLiteral("</%1>").arg(nome);
  // The first matching end tag closes the element, so an element nested in another of the same
  // name would end the content early.
  const qsizetype fecha = texto.indexOf(fim, abre + 1, Qt::CaseInsensitive);
  if (fecha < 0) return QString();
  return texto.mid(abre + 1, fecha - abre - 1).trimmed();
}

} // namespace

QString ExtrairRetornoSoap(const QString& ARetorno, const QStringList& ANomes)
{
  // The names are tried in order and the first with content wins; an element that is present but
  // empty lets the search go on to the next name.
  for (const QString& nome : ANomes) {
    // A prefixed start tag counts only where no unprefixed one exists.
    std::optional<QString> r = ConteudoDoElemento(ARetorno, nome, false);
    if (!r) r = ConteudoDoElemento(ARetorno, nome, true);
    if (r && !r->isEmpty()) return *r;
  }
  return {};
}

QString DecodificarEntidades(const QString& ATexto)
{
  static const std::pair<const char*, const char*> tabela[] = {
      {"&lt;", "<"},     {"&gt;", ">"},     {"&quot;", "\""},  {"&#39;", "'"},    {"&#45;", "-"},
      {"&aacute;", "á"}, {"&Aacute;", "Á"}, {"&acirc;", "â"},  {"&Acirc;", "Â"},  {"&atilde;", "ã"},
      {"&Atilde;", "Ã"}, {"&agrave;", "à"}, {"&Agrave;", "À"}, {"&eacute;", "é"}, {"&Eacute;", "É"},
      {"&ecirc;", "ê"},  {"&Ecirc;", "Ê"},  {"&iacute;", "í"}, {"&Iacute;", "Í"}, {"&oacute;", "ó"},
      {"&Oacute;", "Ó"}, {"&otilde;", "õ"}, {"&Otilde;", "Õ"}, {"&ocirc;", "ô"},  {"&Ocirc;", "Ô"},
      {"&uacute;", "ú"}, {"&Uacute;", "Ú"}, {"&uuml;", "ü"},   {"&Uuml;", "Ü"},   {"&ccedil;", "ç"},
      {"&Ccedil;", "Ç"}, {"&apos;", "'"},
  };
  QString r = ATexto;
  // An answer escaped inside its result element: "&amp;" first, so "&amp;lt;" reads as "&lt;".
  r.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
  // The table holds no "&amp;", so only one level of that escape is undone: "&amp;amp;" ends as
  // "&amp;". The accented letters are UTF-8 bytes, hence fromUtf8.
  for (const auto& [de, para] : tabela)
    r.replace(QString::fromUtf8(de), QString::fromUtf8(para));
  return r;
}

// A null owner is accepted here and by FazerLog, but running the service needs one.
TDFeWebService::TDFeWebService(TKitDFe* AOwner)
    : FPDFeOwner(AOwner), FPConfiguracoes(AOwner ? &AOwner->Configuracoes() : nullptr)
{
  // MontarEnvelopeSoap uses FPSoapVersion as the element prefix, so it must be a prefix declared
  // in these attributes. A service that changes one has to change the other.
  FPSoapEnvelopeAtributtes = QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                            "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"");
}

// Drops the data and answers of an earlier run, so that a reused object cannot report them as its
// own. The address, action and envelope are set anew by later steps.
void TDFeWebService::Clear()
{
  FPDadosMsg.clear();
  FPRetornoWS.clear();
  FPRetWS.clear();
  FPMsg.clear();
}

void TDFeWebService::CarregarOpcoesXml(TKitXmlWriterOptions& Opcoes) const
{
  Opcoes.FormatoAlerta = FPConfiguracoes->Geral().FormatoAlerta();
  Opcoes.RetirarAcentos = FPConfiguracoes->Geral().RetirarAcentos;
  Opcoes.RetirarEspacos = FPConfiguracoes->Geral().RetirarEspacos;
  Opcoes.IdentarXML = FPConfiguracoes->Geral().IdentarXML;
  // The line-break option comes from the web-service settings, unlike the four above, which come
  // from the general ones.
  Opcoes.QuebraLinha = FPConfiguracoes->WebServices().QuebradeLinha;
}

void TDFeWebService::FazerLog(const QString& Msg, bool Exibir)
{
  if (Msg.isEmpty() || !FPDFeOwner) return;
  bool tratado = false;
  FPDFeOwner->FazerLog(Msg, tratado);
  // The owner's log gets the message first. A box follows only when the log did not mark it as
  // handled, the caller asked for it and the settings allow it.
  if (tratado || !Exibir || !FPConfiguracoes->WebServices().Visualizar) return;
  // A modal box is shown only from the program's own thread; a sending thread's message stays in the log.
  const QCoreApplication* app = QCoreApplication::instance();
  if (app && QThread::currentThread() != app->thread()) return;
  bv::ui::Prompt aviso;
  aviso.Texto = Msg;
  bv::ui::GetPresenter()->Mostrar(aviso);
}

void TDFeWebService::GerarException(const QString& Msg, const std::exception* E)
{
  FPDFeOwner->GerarException(Msg, E);
}

void TDFeWebService::PrepararServico()
{
  Clear();
  DefinirURL();
  if (FPURL.isEmpty()) GerarException(QStringLiteral("URL não definida para: ") + NomeClasse());
  DefinirServicoEAction();
  if (FPServico.isEmpty()) GerarException(QStringLiteral("Servico não definido para: ") + NomeClasse());
  if (FPSoapAction.isEmpty()) GerarException(QStringLiteral("SoapAction não definido para: ") + NomeClasse());
  // "*" is how a service declares that it has no SOAP action. It is turned into an empty one only
  // after the check above, which would otherwise reject it.
  if (FPSoapAction == QLatin1String("*")) FPSoapAction.clear();
}

// This and the similar defaults below raise an error naming the class, so a service that forgets a
// required step fails at once instead of sending an incomplete message.
void TDFeWebService::DefinirServicoEAction()
{
  FPServico.clear();
  FPSoapAction.clear();
  GerarException(QStringLiteral("DefinirServicoEAction não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirURL()
{
  GerarException(QStringLiteral("DefinirURL não implementado para: ") + NomeClasse());
}

void TDFeWebService::DefinirDadosMsg()
{
  FPDadosMsg.clear();
  GerarException(QStringLiteral("DefinirDadosMsg não implementado para: ") + NomeClasse());
}

bool TDFeWebService::TratarResposta()
{
  GerarException(QStringLiteral("TratarResposta não implementado para: ") + NomeClasse());
  return false;
}

QString TDFeWebService::GerarVersaoDadosSoap()
{
  GerarException(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + NomeClasse());
  return {};
}

QString TDFeWebService::GerarUFSoap()
{
  return QStringLiteral("<cUF>") + QString::number(FPConfiguracoes->WebServices().UFCodigo()) +
         QStringLiteral("</cUF>");
}

QString TDFeWebService::GerarPrefixoArquivo()
{
  // The stamp has a resolution of one second, so two calls within the same second give the same
  // prefix.
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString TDFeWebService::GetUrlWsdl()
{
  return FPDFeOwner->GetNameSpaceURI() + QStringLiteral("/wsdl/");
}

void TDFeWebService::MontarEnvelopeSoap()
{
  // A declaration inside the body would make the envelope ill-formed.
  const qsizetype a = FPDadosMsg.indexOf(QLatin1String("<?xml"));
  const qsizetype b = a < 0 ? -1 : FPDadosMsg.indexOf(QLatin1String("?>"), a);
  // The 2 takes in the closing "?>": with a at 0 and b at 36, 38 characters go. FPDadosMsg itself
  // changes, so the request is also saved without its declaration.
  if (a >= 0 && b > a) FPDadosMsg.remove(a, b + 2 - a);
  const QString& v = FPSoapVersion;
  QString e =
      QLatin1Char('<') + v + QStringLiteral(":Envelope ") + FPSoapEnvelopeAtributtes + QLatin1Char('>');
  // The header is optional: a service without a header element gets an envelope with only a body.
  // Both use the service name as their namespace.
  if (!FPHeaderElement.isEmpty())
    e += QLatin1Char('<') + v + QStringLiteral(":Header><") + FPHeaderElement + QStringLiteral(" xmlns=\"") +
         FPServico + QStringLiteral("\">") + GerarCabecalhoSoap() + QStringLiteral("</") + FPHeaderElement +
         QStringLiteral("></") + v + QStringLiteral(":Header>");
  e += QLatin1Char('<') + v + QStringLiteral(":Body><") + FPBodyElement + QStringLiteral(" xmlns=\"") +
       FPServico + QStringLiteral("\">") + FPDadosMsg + QStringLiteral("</") + FPBodyElement +
       QStringLiteral("></") + v + QStringLiteral(":Body></") + v + QStringLiteral(":Envelope>");
  FPEnvelopeSoap = e;
}

// Runs before the transmission, so the request is on record even when sending fails. An empty
// FPArqEnv means that the service saves no request. The general switch governs the message data,
// the web-service switch the whole envelope.
void TDFeWebService::SalvarEnvio()
{
  if (FPArqEnv.isEmpty()) return;
  const QString prefixo = GerarPrefixoArquivo();
  if (FPConfiguracoes->Geral().Salvar)
    FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqEnv + QStringLiteral(".xml"), FPDadosMsg, {},
                       XmlPossuiAssinatura(FPDadosMsg));
  if (FPConfiguracoes->WebServices().Salvar)
    FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqEnv + QStringLiteral("-soap.xml"), FPEnvelopeSoap,
                       {}, XmlPossuiAssinatura(FPEnvelopeSoap));
}

void TDFeWebService::SalvarRetorno()
{
  if (FPArqResp.isEmpty()) return;
  const QString prefixo = GerarPrefixoArquivo();
  if (FPConfiguracoes->Geral().Salvar)
    FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqResp + QStringLiteral(".xml"), FPRetWS, {}, true);
  if (FPConfiguracoes->WebServices().Salvar)
    FPDFeOwner->Gravar(prefixo + QLatin1Char('-') + FPArqResp + QStringLiteral("-soap.xml"), FPRetornoWS, {},
                       true);
}

void TDFeWebService::EnviarDados()
{
  FPRetWS.clear();
  FPRetornoWS.clear();
  // Checked before anything leaves, also when a hook does the transmission.
  FPDFeOwner->VerificarValidadeCertificado();

  // Only an unsigned XML envelope gets the UTF-8 declaration; a signed one is sent exactly as it
  // was built. An empty MIME type counts as XML.
  if ((FPMimeType.isEmpty() || FPMimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive)) &&
      !FPEnvelopeSoap.isEmpty() && !XmlPossuiAssinatura(FPEnvelopeSoap)) {
    if (!DeclaraUtf8(FPEnvelopeSoap)) FPEnvelopeSoap = kDeclaracaoUtf8 + RemoveDeclaracao(FPEnvelopeSoap);
  }

  bool retentar = false;
  do {
    retentar = false;
    bool tratado = false;
    // Each attempt starts without an answer, so a retry cannot leave part of an earlier reply
    // behind.
    FPRetWS.clear();
    FPRetornoWS.clear();
    int httpCode = 0, internalCode = 0;
    bool tempoEsgotado = false;
    try {
      if (FPDFeOwner->OnTransmit) {
        FPDFeOwner->OnTransmit(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType, FPRetornoWS, httpCode,
                               internalCode);
        // A hook reports failure through a nonzero internal code; raising here brings it to the
        // same error handling as the built-in transmission.
        if (internalCode != 0) throw EKitDFeException(QStringLiteral("Erro ao Transmitir"));
      } else {
        try {
          FPRetornoWS = FPDFeOwner->SSL().Enviar(FPEnvelopeSoap, FPURL, FPSoapAction, FPMimeType,
                                                 FPAuthorizationHeader, FPValidateReturnCode);
        } catch (...) {
          // The codes are fetched on failure too, because the error hook and the timeout test
          // below need them.
          httpCode = FPDFeOwner->SSL().HTTPResultCode();
          internalCode = FPDFeOwner->SSL().InternalErrorCode();
          throw;
        }
        httpCode = FPDFeOwner->SSL().HTTPResultCode();
        internalCode = FPDFeOwner->SSL().InternalErrorCode();
      }
    } catch (const EKitDFeExceptionTimeOut& e) {
      tempoEsgotado = true;
      if (FPDFeOwner->OnTransmitError)
        FPDFeOwner->OnTransmitError(httpCode, internalCode, FPURL, FPEnvelopeSoap, FPSoapAction, retentar,
                                    tratado);
      // The hook may ask for another attempt or mark the error as handled. Handled without a
      // retry, the loop ends normally and Executar goes on to TratarResposta, even if no answer
      // came.
      if (!retentar && !tratado)
        throw EKitDFeExceptionTimeOut(QStringLiteral("Connection Time Out") + QStringLiteral("\r\n") +
                                      e.Message());
    } catch (const std::exception&) {
      if (FPDFeOwner->OnTransmitError)
        FPDFeOwner->OnTransmitError(httpCode, internalCode, FPURL, FPEnvelopeSoap, FPSoapAction, retentar,
                                    tratado);
      if (!retentar && !tratado) {
        // The Windows Sockets code of a connection that timed out, as a transmit hook reports it.
        if (internalCode == 10060) throw EKitDFeExceptionTimeOut(QStringLiteral("Connection Time Out"));
        throw;
      }
    }
    (void)tempoEsgotado;
  } while (retentar);
}

void TDFeWebService::VerificarRetornoVazio()
{
  // The test is on the extracted part, not the raw reply. A reply without the expected element,
  // such as an HTML error page, is therefore an error, and its text goes into the message.
  if (!FPRetWS.isEmpty()) return;
  QString texto = QStringLiteral("Erro ao obter resposta do webservice.");
  if (!FPRetornoWS.isEmpty()) texto += QStringLiteral("\r\n") + FPRetornoWS;
  throw EKitDFeException(texto);
}

// For use in TratarResposta: the names are listed in order of preference, and finding none of them
// with content raises an error.
void TDFeWebService::ExtrairRetWS(const QStringList& ANomes)
{
  FPRetWS = ExtrairRetornoSoap(FPRetornoWS, ANomes);
  VerificarRetornoVazio();
}

void TDFeWebService::AssinarXML(const QString& ConteudoXML, const QString& docElement,
                                const QString& infElement, const QString& MsgErro,
                                const QString& SignatureNode, const QString& SelectionNamespaces,
                                const QString& IdSignature)
{
  try {
    // FPDadosMsg is replaced only when signing succeeds; after a failure it still holds what it
    // had before.
    FPDadosMsg = FPDFeOwner->SSL().Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                           SelectionNamespaces, IdSignature);
  } catch (const std::exception& e) {
    QString texto = MsgErro;
    if (!texto.isEmpty()) texto += QStringLiteral("\r\n");
    // The library's own exceptions carry their text as a QString; for others the bytes of what()
    // are read as UTF-8.
    const auto* k = dynamic_cast<const bv::Exception*>(&e);
    GerarException(texto + (k ? k->Message() : QString::fromUtf8(e.what())));
  }
}

bool TDFeWebService::Executar()
{
  FazerLog(QStringLiteral("Inicio ") + NomeClasse(), false);
  // Runs before the guard below exists, so a failure in the preparation does not call
  // FinalizarServico.
  PrepararServico();
  bool result = false;
  // From here on FinalizarServico runs on every way out, whether by return or by exception.
  struct Fim {
    TDFeWebService* s;
    ~Fim() { s->FinalizarServico(); }
  } fim{this};
  DefinirDadosMsg();
  MontarEnvelopeSoap();
  SalvarEnvio();
  try {
    EnviarDados();
    try {
      result = TratarResposta();
      if (FPDFeOwner->OnTransmitted)
        FPDFeOwner->OnTransmitted(FPEnvelopeSoap.toUtf8(), FPDFeOwner->SSL().HTTPResultCode());
    } catch (...) {
      // An answer that could not be processed is still logged and saved before the error goes on.
      // If the transmission itself fails, neither happens.
      FazerLog(GerarMsgLog(), true);
      SalvarRetorno();
      throw;
    }
    FazerLog(GerarMsgLog(), true);
    SalvarRetorno();
  } catch (const EKitDFeException& e) {
    bool tratado = false;
    FPDFeOwner->FazerLog(QStringLiteral("ERRO: ") + e.Message(), tratado);
    // The log hook can mark the error as handled: the caller then gets false instead of an
    // exception.
    if (!tratado) throw;
    return false;
  } catch (const std::exception& e) {
    result = false;
    // Errors of other types are handed to the owner with the service's own message and the
    // original exception as the cause.
    GerarException(GerarMsgErro(e), &e);
  }
  return result;
}

} // namespace kit
