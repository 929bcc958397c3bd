/*
 * Holds a list of fiscal documents and carries each one from its data model to XML and back:
 * generating, signing, schema checking, saving, printing and mailing. Beside its model an item
 * keeps the original text, the signed text and the last text that passed the schema check;
 * generating, loading and signing replace the first two together, and both checks prefer the
 * signed one. Loading cuts a text into single documents, one item each. Configuration,
 * certificate, report and mail are reached through the owning component, so an item cannot work
 * without its list.
 */
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"

#include "fiscal/nfe/model/pcnLeitor.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/nfe/xml/KitNFe.XmlReader.h"
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kit {
namespace {

const QString kDeclaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// A schema validator's reason in Portuguese, for the forms it usually takes; any other as it stands.
QString MotivoSchema(QString motivo)
{
  // The namespace in braces goes first, because the forms below and the operator's message expect
  // bare element names.
  static const QRegularExpression ns(QStringLiteral("\\{https?://[^}]*\\}"));
  motivo.remove(ns);
  // Each form captures one or two parts, which fill %1 and %2 of its text. A length of '70' over a
  // maximum of '60' becomes "o valor tem 70 caracteres, mais que o máximo de 60".
  static const struct {
    QRegularExpression forma;
    const char* texto;
  } formas[] = {
      {QRegularExpression(QStringLiteral("^\\[facet 'pattern'\\] The value '(.*)' is not accepted by the pattern "
                                         "'(.*)'\\.?$")),
       "o valor '%1' não segue o padrão '%2'"},
      {QRegularExpression(QStringLiteral("^\\[facet 'maxLength'\\] The value has a length of '(\\d+)'; this exceeds "
                                         "the allowed maximum length of '(\\d+)'\\.?$")),
       "o valor tem %1 caracteres, mais que o máximo de %2"},
      {QRegularExpression(QStringLiteral("^\\[facet 'minLength'\\] The value has a length of '(\\d+)'; this "
                                         "underruns the allowed minimum length of '(\\d+)'\\.?$")),
       "o valor tem %1 caracteres, menos que o mínimo de %2"},
      {QRegularExpression(QStringLiteral("^\\[facet 'enumeration'\\] The value '(.*)' is not an element of the set "
                                         "\\{(.*)\\}\\.?$")),
       "o valor '%1' não está entre os aceitos (%2)"},
      {QRegularExpression(QStringLiteral("^This element is not expected\\. Expected is (?:one of )?\\( ?(.*?) ?\\)\\.?$")),
       "elemento fora do lugar; esperado: %1"},
      {QRegularExpression(QStringLiteral("^Missing child element\\(s\\)\\. Expected is (?:one of )?\\( ?(.*?) ?\\)\\.?$")),
       "falta elemento; esperado: %1"},
      {QRegularExpression(QStringLiteral("^'(.*)' is not a valid value of the (?:local )?(?:atomic|union|list) type "
                                         "'?(.*?)'?\\.?$")),
       "o valor '%1' não é válido para o tipo %2"},
  };
  for (const auto& f : formas) {
    const QRegularExpressionMatch m = f.forma.match(motivo);
    if (!m.hasMatch()) continue;
    const QString r = QString::fromUtf8(f.texto);
    // Both captures are passed in a single arg call: with two chained calls, a captured value that
    // itself contains %2 would be taken for a placeholder.
    return m.lastCapturedIndex() == 1 ? r.arg(m.captured(1)) : r.arg(m.captured(1), m.captured(2));
  }
  return motivo;
}

// The first schema error as the operator reads it: the field and the rule it breaks; without one, the first
// line of the message.
QString ResumoErroSchema(const QString& msg)
{
  // Captures the element's name without its namespace, the attribute if one is named, and the
  // reason. The pattern is anchored to the end of the text, which is why the message is tried line
  // by line.
  static const QRegularExpression elemento(
      QStringLiteral("Element '(?:\\{https?://[^}]*\\})?([^']+)'(?:, attribute '([^']+)')?: (.*)$"));
  for (const QString& linha : msg.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = elemento.match(linha.trimmed());
    if (!m.hasMatch()) continue;
    QString campo = m.captured(1);
    // An error in attribute Id of infNFe is thus reported as "Campo infNFe (atributo Id): " and
    // the reason.
    if (!m.captured(2).isEmpty()) campo += QStringLiteral(" (atributo ") + m.captured(2) + QLatin1Char(')');
    return QStringLiteral("Campo ") + campo + QStringLiteral(": ") + MotivoSchema(m.captured(3).trimmed());
  }
  return msg.section(QLatin1Char('\n'), 0, 0).trimmed();
}

// A text that declares UTF-8 stays; any other loses its declaration and gets the UTF-8 one.
QString NormalizaUtf8(const QString& texto)
{
  // An empty text has to stay empty: GravarXML and GravarStream take an empty original as the sign
  // that the XML is still to be generated.
  if (texto.isEmpty() || DeclaraUtf8(texto)) return texto;
  return kDeclaracao + RemoveDeclaracao(texto);
}

} // namespace

// ---- NotaFiscal -------------------------------------------------------------------------------------------

NotaFiscal::NotaFiscal(TNotasFiscais& ALista) : FLista(ALista), FNFe(std::make_unique<nfe::TNFe>())
{
  // These values are copied once, when the item is created; ConfigurarWriter reads the
  // configuration again at each generation.
  auto& conf = FLista.Configuracoes();
  auto& n = *FNFe;
  n.Ide.tpNF = tnSaida;
  n.Ide.indPag = ipVista;
  n.Ide.verProc = QStringLiteral("KitNFe");
  n.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
  n.Emit.EnderEmit.cPais = 1058;
  n.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
  n.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
  n.Dest.EnderDest.cPais = 1058;
  n.Ide.modelo = conf.Geral().ModeloDFCodigo();
  n.infNFe.Versao = VersaoDFToDbl(conf.Geral().VersaoDF);
  n.Ide.tpAmb = conf.WebServices().Ambiente;
  n.Ide.tpEmis = conf.Geral().FormaEmissao;
  // The report is optional here, unlike in Layout: without one tpImp keeps the model's own
  // default.
  if (TKitDFeDANFeReport* danfe = FLista.KitNFe().DANFE()) n.Ide.tpImp = danfe->TipoDANFE;
}

NotaFiscal::~NotaFiscal() = default;

QString NotaFiscal::NumID() const
{
  return ExtrairChaveAcesso(FNFe->infNFe.ID);
}
// This and the two methods after it judge by the protocol's status code in the model, not by the
// XML texts.
bool NotaFiscal::Confirmada() const
{
  return TKitNFe::CstatConfirmada(FNFe->procNFe.cStat);
}
bool NotaFiscal::Processada() const
{
  return TKitNFe::CstatProcessado(FNFe->procNFe.cStat);
}
bool NotaFiscal::Cancelada() const
{
  return TKitNFe::CstatCancelada(FNFe->procNFe.cStat);
}

// Original and signed text change together: a text that carries a signature becomes the signed one
// too, and a text without it clears the signed one, so an old signature is not kept beside new
// content.
void NotaFiscal::SetXMLOriginal(const QString& AValue)
{
  FXMLOriginal = NormalizaUtf8(AValue);
  FXMLAssinado = XmlPossuiAssinatura(FXMLOriginal) ? FXMLOriginal : QString();
}

// Signed text alone is not enough; the model must hold the digest too. Assinar clears both when
// the schema refuses the document.
bool NotaFiscal::Assinada() const
{
  return !FXMLAssinado.isEmpty() && !FNFe->signature.DigestValue.isEmpty();
}

// Signs on demand, so reading this value can use the certificate, raise a schema error or write a
// file when no signed text is held yet.
QString NotaFiscal::XMLAssinado()
{
  if (FXMLAssinado.isEmpty()) Assinar();
  return FXMLAssinado;
}

// Shared by GerarXML and Assinar so that the text shown and the text signed follow the same
// options. It has to run before the writer's GerarXml, which works with what is set here.
void NotaFiscal::ConfigurarWriter(nfe::TNFeXmlWriter& w) const
{
  auto& conf = FLista.Configuracoes();
  auto& o = w.Opcoes();
  o.FormatoAlerta = conf.Geral().FormatoAlerta();
  o.RetirarAcentos = conf.Geral().RetirarAcentos;
  o.RetirarEspacos = conf.Geral().RetirarEspacos;
  o.IdentarXML = conf.Geral().IdentarXML;
  o.CamposFatObrigatorios = conf.Geral().CamposFatObrigatorios;
  o.ForcarGerarTagRejeicao938 = conf.Geral().ForcarGerarTagRejeicao938;
  o.ForcarGerarTagRejeicao906 = conf.Geral().ForcarGerarTagRejeicao906;
  o.NormatizarMunicipios = conf.Arquivos().NormatizarMunicipios;
  o.PathArquivoMunicipios = conf.Arquivos().PathArquivoMunicipios;
  o.QuebraLinha = conf.WebServices().QuebradeLinha;
  const auto& tz = conf.WebServices().TimeZoneConf;
  // Converted by value, so the configuration's numbering must match that of the writer's
  // enumeration.
  w.TimeZoneConf.ModoDeteccao = nfe::TKitTimeZoneModoDeteccao(tz.ModoDeteccao);
  w.TimeZoneConf.TimeZone = tz.TimeZoneStr;
  w.VersaoDF = conf.Geral().VersaoDF;
  w.ModeloDF = conf.Geral().ModeloDF();
  w.tpAmb = conf.WebServices().Ambiente;
  w.tpEmis = conf.Geral().FormaEmissao;
  w.IdCSRT = conf.RespTec().IdCSRT;
  w.CSRT = conf.RespTec().CSRT;
}

QString NotaFiscal::GerarXML()
{
  // Kept because the writer may put a new Id into the model, and the comparison below needs the
  // old one.
  const QString idAnterior = FNFe->infNFe.ID;
  nfe::TNFeXmlWriter w(*FNFe);
  ConfigurarWriter(w);
  w.GerarXml();
  SetXMLOriginal(w.Document().Xml());
  // A name already given follows the new key but stays in its folder: /notas/a.xml becomes /notas/
  // plus the key's digits and -nfe.xml. An empty NomeArq stays empty.
  if (!NomeArq.isEmpty() && FNFe->infNFe.ID != idAnterior)
    NomeArq = CalcularNomeArquivoCompleto({}, QFileInfo(NomeArq).path());
  FAlertas = w.ListaDeAlertas.join(QStringLiteral("\r\n"));
  return FXMLOriginal;
}

// Writes the document anew from the model instead of signing FXMLOriginal, so changes made to the
// fields since the last generation are included. The order is fixed: generate, sign, copy the
// signature into the model, add the QR code group, check against the schema, and only then store
// the texts and save.
void NotaFiscal::Assinar()
{
  auto& kit = FLista.KitNFe();
  auto& conf = FLista.Configuracoes();
  // The certificate's CNPJ is compared with the issuer's only when no AntesDeAssinar is set.
  if (!kit.SSL().AntesDeAssinar) kit.SSL().ValidarCNPJCertificado(FNFe->Emit.CNPJCPF);

  const QString idAnterior = FNFe->infNFe.ID;
  nfe::TNFeXmlWriter w(*FNFe);
  ConfigurarWriter(w);
  w.GerarXml();
  if (!NomeArq.isEmpty() && FNFe->infNFe.ID != idAnterior)
    NomeArq = CalcularNomeArquivoCompleto({}, QFileInfo(NomeArq).path());
  FAlertas = w.ListaDeAlertas.join(QStringLiteral("\r\n"));
  // The QR code group is made for model 65, and for model 55 only when printed as
  // tiSimplificadoTipo2.
  const bool comQRCode = FNFe->Ide.modelo == 65 || (FNFe->Ide.modelo == 55 && FNFe->Ide.tpImp == tiSimplificadoTipo2);
  // Comes before the signing, so an exception raised here leaves the item's previous texts in
  // place.
  if (comQRCode) kit.ConferirDestinatarioQRCode(*FNFe);

  TKitXmlDocument& doc = w.Document();
  kit.SSL().AssinarDocumento(doc, QStringLiteral("NFe"), QStringLiteral("infNFe"));

  TKitXmlNode* raiz = doc.Root();
  // The NFe element may be the root itself or lie below it; with neither, nfeNode is null and the
  // later steps on it are skipped.
  TKitXmlNode* nfeNode = raiz && raiz->LocalName() == QLatin1String("NFe") ? raiz : (raiz ? raiz->FindAnyNs(QStringLiteral("NFe")) : nullptr);
  TKitXmlNode* assinatura = nfeNode ? nfeNode->FindAnyNs(QStringLiteral("Signature")) : nullptr;
  auto& sig = FNFe->signature;
  if (assinatura) {
    // The signature's values read back from its text by the tag reader.
    TLeitor leitor;
    leitor.Grupo = assinatura->OuterXml();
    sig.URI = leitor.rAtributo(QStringLiteral("Reference URI="));
    sig.DigestValue = leitor.rCampo(tcStr, QStringLiteral("DigestValue")).ToString();
    sig.SignatureValue = leitor.rCampo(tcStr, QStringLiteral("SignatureValue")).ToString();
    sig.X509Certificate = leitor.rCampo(tcStr, QStringLiteral("X509Certificate")).ToString();
  } else {
    // Without a signature element the model's old values must go, or Assinada could judge by the
    // digest of an earlier signing.
    sig = TSignature();
  }

  if (comQRCode) {
    // Has to follow the copying of the signature: the QR code of an NFC-e issued offline can carry
    // the digest, which is taken from the model.
    FNFe->infNFeSupl.qrCode = kit.GetURLQRCode(*FNFe);
    if (FNFe->infNFe.Versao >= 4)
      FNFe->infNFeSupl.urlChave = kit.GetURLConsultaNFCe(FNFe->Ide.cUF, FNFe->Ide.tpAmb, FNFe->infNFe.Versao);
    // The group lies outside the signed element: it joins the signed tree before the signature.
    if (nfeNode) {
      // An earlier group is removed first, so that the document does not end up with two.
      if (TKitXmlNode* antigo = nfeNode->FindAnyNs(QStringLiteral("infNFeSupl"))) doc.FreeNode(antigo->Handle());
      // The alerts gathered so far are already in FAlertas; emptying the list leaves only those of
      // the new group to be appended.
      w.ListaDeAlertas.clear();
      nfeNode->InsertBefore(w.Gerar_InfNFeSupl(), assinatura);
      if (!w.ListaDeAlertas.isEmpty())
        FAlertas += (FAlertas.isEmpty() ? QString() : QStringLiteral("\r\n")) + w.ListaDeAlertas.join(QStringLiteral("\r\n"));
    }
  }
  const QString assinado = NormalizaUtf8(kDeclaracao + doc.Xml());
  try {
    ValidarXml(assinado);
  } catch (...) {
    // A refused document must not pass for signed: digest and signed text are emptied, so
    // AssinarNaoAssinadas and XMLAssinado will sign it again. FXMLOriginal keeps the text it had
    // before this call.
    sig = TSignature();
    FXMLAssinado.clear();
    throw;
  }
  SetXMLOriginal(assinado);
  FXMLAssinado = FXMLOriginal;
  FXMLValidado = FXMLAssinado;
  // With SalvarApenasNFeProcessadas on, nothing is written at this point. A name computed here is
  // used for this save only and is not stored in NomeArq.
  if (conf.Arquivos().Salvar && !conf.Arquivos().SalvarApenasNFeProcessadas)
    kit.Gravar(NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq, FXMLAssinado);
}

void NotaFiscal::Validar()
{
  const QString xml = FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado;
  // The test for empty matters: an item without XML that was never checked has two empty texts,
  // which would compare equal and skip the check.
  if (!xml.isEmpty() && xml == FXMLValidado) return; // signed just now, after the same check
  ValidarXml(xml);
  // Reached only when the check passed, since ValidarXml raises on failure.
  FXMLValidado = xml;
}

// Raises instead of returning a result. The caller passes the text in, so Assinar can check a
// document before storing it.
void NotaFiscal::ValidarXml(const QString& AXML)
{
  auto& kit = FLista.KitNFe();
  auto& conf = FLista.Configuracoes();
  QString xml = AXML;
  bool ok = false;
  // A version number in the model that matches no known layout falls back to the configured
  // version; the model code below does the same.
  TpcnVersaoDF versao = DblToVersaoDF(ok, FNFe->infNFe.Versao);
  if (!ok) versao = conf.Geral().VersaoDF;
  bool okModelo = false;
  const TpcnModeloDF modelo = StrToModeloDF(okModelo, QString::number(FNFe->Ide.modelo));
  const TLayOut layout =
      TKitNFe::EhAutorizacao(versao, okModelo ? modelo : conf.Geral().ModeloDF(), FNFe->Ide.cUF)
          ? LayNfeAutorizacao
          : LayNfeRecepcao;
  // Only the NFe element is checked, so a text wrapped together with its protocol is held to the
  // schema of the document alone.
  xml = ExtrairGrupoDFeXml(xml, QStringLiteral("NFe"), kNameSpaceNFe);
  QString msg;
  bool valido = false;
  if (xml.isEmpty()) {
    msg = QStringLiteral("NFe não encontrada no XML");
  } else {
    const QString schema = kit.GerarNomeArqSchema(layout, FNFe->infNFe.Versao);
    valido = kit.SSL().Validar(xml, schema, msg);
  }
  if (valido) return;
  FErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(FNFe->Ide.nNF) +
                   QStringLiteral("\r\n") + ResumoErroSchema(msg) +
                   (FAlertas.isEmpty() ? QString() : QStringLiteral("\r\n") + FAlertas);
  // Both forms are stored before the exception, so the full validator message stays available even
  // when ExibirErroSchema picks the short one.
  FErroValidacaoCompleto = FErroValidacao + QStringLiteral("\r\n") + msg;
  throw EKitNFeException(conf.Geral().ExibirErroSchema ? FErroValidacaoCompleto : FErroValidacao);
}

// Unlike ValidarXml this does not raise for a failed check: the result is false and the reason
// goes to FErroValidacao, from which the list's method of the same name collects it.
bool NotaFiscal::VerificarAssinatura()
{
  const QString texto = FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado;
  const QString xml = ExtrairGrupoDFeXml(texto, QStringLiteral("NFe"), kNameSpaceNFe);
  QString msg;
  bool ok = false;
  if (xml.isEmpty())
    msg = QStringLiteral("NFe não encontrada no XML");
  else
    ok = FLista.KitNFe().SSL().VerificarAssinatura(xml, msg, QStringLiteral("infNFe"));
  if (!ok)
    FErroValidacao = QStringLiteral("Falha na validação da assinatura da nota: ") +
                     QString::number(FNFe->Ide.nNF) + QStringLiteral("\r\n") + msg;
  return ok;
}

bool NotaFiscal::LerXML(const QString& AXML)
{
  // Comes first because the reader is given the normalized text, with its UTF-8 declaration, and
  // not AXML itself.
  SetXMLOriginal(AXML);
  nfe::TNFeXmlReader r(FNFe.get());
  r.Arquivo = FXMLOriginal;
  r.LerXml();
  return true;
}

// Fills in whatever part is missing. a.xml with /notas gives /notas/a.xml; a name that already
// contains a slash is returned as it is and the folder is ignored; an empty name is built from the
// key, an empty folder from the configuration.
QString NotaFiscal::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo)
{
  if (NomeArquivo.isEmpty()) {
    // The key of a loaded text is the text's: only its digits name the file.
    const QString id = OnlyNumber(NumID());
    // Without this check a document with no digits in its Id would be saved as just -nfe.xml.
    if (id.isEmpty()) throw EKitNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    NomeArquivo = id + QStringLiteral("-nfe.xml");
  }
  if (NomeArquivo.contains(u'/')) return NomeArquivo;
  if (PathArquivo.isEmpty()) {
    auto& arq = FLista.Configuracoes().Arquivos();
    // The folder is chosen by the issue date when EmissaoPathNFe is on, otherwise by the current
    // moment, so the same document saved on another day may go elsewhere.
    const TDateTime data =
        arq.EmissaoPathNFe ? FNFe->Ide.dEmi : TDateTime(bv::FromQDateTime(QDateTime::currentDateTime()));
    PathArquivo = arq.GetPathNFe(data, FNFe->Emit.CNPJCPF, FNFe->Emit.IE, FNFe->Ide.modelo);
  }
  return PathWithDelim(PathArquivo) + NomeArquivo;
}

bool NotaFiscal::GravarXML(const QString& NomeArquivo, const QString& PathArquivo)
{
  if (FXMLOriginal.isEmpty()) GerarXML();
  // Computed after the generation above, because the default name needs the key. The name is kept,
  // so a later signing saves to the same place.
  NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
  return FLista.KitNFe().Gravar(NomeArq, FXMLOriginal);
}

// Raises when no report is set, which spares the printing methods their own null check.
TKitDFeDANFeReport& NotaFiscal::Layout() const
{
  TKitDFeDANFeReport* danfe = FLista.KitNFe().DANFE();
  if (!danfe)
    throw EKitNFeException(QStringLiteral("Componente DA") + FLista.KitNFe().GetNomeModeloDFe() +
                           QStringLiteral(" não associado."));
  return *danfe;
}

void NotaFiscal::Imprimir()
{
  Layout().ImprimirDANFE(FNFe.get());
}

void NotaFiscal::ImprimirPDF()
{
  TKitDFeDANFeReport& danfe = Layout();
  // The template layouts count their documents from 1.
  const QString classe = danfe.NomeClasse();
  const bool contaDeUm = classe == u"TKitNFeDANFCEFR" || classe == u"TKitNFeDANFEFR";
  // The third item of the list has position 2: the two template layouts get 3, any other gets 2.
  danfe.IndexImpressaoIndividual = FLista.IndexOf(*this) + (contaDeUm ? 1 : 0);
  danfe.ImprimirDANFEPDF(FNFe.get());
}

namespace {

// A document whose elements carry a namespace prefix (<nfe:NFe>), which the national layout does not allow,
// is refused naming the element and, when the text gives it, the document's Id.
void RecusaPrefixo(const QString& texto)
{
  // Only prefixed NFe, nfeProc and procNFe elements are refused; a text with none of them passes
  // without an exception.
  static const QRegularExpression prefixado(QStringLiteral(R"(<([A-Za-z_][\w.-]*):(NFe|nfeProc|procNFe)[\s>])"));
  const QRegularExpressionMatch m = prefixado.match(texto);
  if (!m.hasMatch()) return;
  // Accepts infNFe with or without a prefix and the Id in single or double quotes; when it is not
  // found, the message leaves out the document.
  static const QRegularExpression id(QStringLiteral(R"(<(?:[\w.-]+:)?infNFe\b[^>]*\bId\s*=\s*["']([^"']*)["'])"));
  const QRegularExpressionMatch i = id.match(texto);
  throw EKitNFeException((i.hasMatch() ? QStringLiteral("Documento %1: ").arg(i.captured(1)) : QString()) +
                         QStringLiteral("uso de prefixo de namespace não permitido (<%1:%2>)")
                             .arg(m.captured(1), m.captured(2)));
}

// A buffer or file written from its start again.
void EsvaziaStream(QIODevice& AStream)
{
  // Without this, a shorter PDF would leave the tail of the old content behind it. A device of
  // another kind is not touched and is written from where it stands.
  if (auto* b = qobject_cast<QBuffer*>(&AStream)) {
    b->buffer().clear();
    b->seek(0);
  } else if (auto* f = qobject_cast<QFileDevice*>(&AStream)) {
    f->resize(0);
    f->seek(0);
  }
}

} // namespace

bool NotaFiscal::ImprimirPDF(QIODevice& AStream)
{
  TKitDFeDANFeReport& danfe = Layout();
  // Done after Layout, so a missing report raises before the old content is lost.
  EsvaziaStream(AStream);
  danfe.ImprimirDANFEPDF(AStream, FNFe.get());
  return true;
}

QByteArray NotaFiscal::GravarStream()
{
  if (FXMLOriginal.isEmpty()) GerarXML();
  // The bytes are UTF-8, in keeping with the declaration NormalizaUtf8 gives the text.
  return FXMLOriginal.toUtf8();
}

void NotaFiscal::EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                             bool EnviaPDF, const QStringList& sCC, const QStringList& Anexos,
                             const QStringList& sReplyTo, bool ManterPDFSalvo, const QStringList& sBCC)
{
  TKitNFe& kit = FLista.KitNFe();
  if (!kit.MAIL()) throw EKitNFeException(QStringLiteral("Componente VUVoRura não associado"));
  QStringList anexos = Anexos;
  // The XML is attached from memory, so the document need not have been saved; this copy must live
  // until the send call returns, since its address is passed on.
  const QByteArray xml = GravarStream();
  QString pdf;
  // Deletes the generated PDF on leaving the method, also when sending raises, unless
  // ManterPDFSalvo is set. It holds pdf by reference because the path is assigned only after the
  // guard exists.
  struct Fim {
    const QString& pdf;
    bool manter;
    ~Fim()
    {
      if (!manter && !pdf.isEmpty()) QFile::remove(pdf);
    }
  } fim{pdf, ManterPDFSalvo};
  // Without a report the message still goes out, with the XML and the caller's own attachments.
  if (EnviaPDF && kit.DANFE()) {
    kit.DANFE()->ImprimirDANFEPDF(FNFe.get());
    pdf = kit.DANFE()->ArquivoPDF();
    if (!pdf.isEmpty()) anexos << pdf;
  }
  kit.EnviarEmail(sPara, sAssunto, sMensagem, sCC, anexos, &xml,
                  OnlyNumber(NumID()) + QStringLiteral("-nfe.xml"), sReplyTo, sBCC);
}

// ---- TNotasFiscais ----------------------------------------------------------------------------------------

TConfiguracoesNFe& TNotasFiscais::Configuracoes() const
{
  return FKitNFe.Configuracoes();
}

NotaFiscal& TNotasFiscais::Add()
{
  FItens.push_back(std::make_unique<NotaFiscal>(*this));
  // The list stores pointers, so this reference stays valid when further items make the vector
  // grow.
  return *FItens.back();
}

NotaFiscal& TNotasFiscais::Insert(int Index)
{
  // An index equal to Count is accepted here and appends; Items refuses it.
  if (Index < 0 || Index > Count())
    throw EKitNFeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
  auto it = FItens.insert(FItens.begin() + Index, std::make_unique<NotaFiscal>(*this));
  return **it;
}

NotaFiscal& TNotasFiscais::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw EKitNFeException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(Index));
  return *FItens[size_t(Index)];
}

// Compares addresses, not content: a copy of the same document is not found and gives -1.
int TNotasFiscais::IndexOf(const NotaFiscal& ANota) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItens[size_t(i)].get() == &ANota) return i;
  return -1;
}

void TNotasFiscais::GerarNFe()
{
  for (auto& n : FItens)
    n->GerarXML();
}

// An exception from one item ends the loop: those before it stay signed and possibly saved, those
// after it are untouched.
void TNotasFiscais::Assinar()
{
  for (auto& n : FItens)
    n->Assinar();
}

// Leaves signed items alone, because signing again would write them anew from the model and
// replace their signature.
void TNotasFiscais::AssinarNaoAssinadas()
{
  for (auto& n : FItens)
    if (!n->Assinada()) n->Assinar();
}

void TNotasFiscais::Validar()
{
  for (auto& n : FItens)
    n->Validar();
}

bool TNotasFiscais::VerificarAssinatura(QString& Erros)
{
  Erros.clear();
  // An empty list counts as a failure, so a caller cannot take having nothing loaded for valid
  // signatures.
  if (FItens.empty()) {
    Erros = QStringLiteral("Nenhuma ") + FKitNFe.GetNomeModeloDFe() + QStringLiteral(" carregada");
    return false;
  }
  bool ok = true;
  for (auto& n : FItens)
    if (!n->VerificarAssinatura()) {
      ok = false;
      Erros += n->ErroValidacao() + QStringLiteral("\r\n");
    }
  return ok;
}

TKitDFeDANFeReport& TNotasFiscais::Layout() const
{
  if (!FKitNFe.DANFE()) throw EKitNFeException(QStringLiteral("Componente DANFE não associado."));
  return *FKitNFe.DANFE();
}

// The layout takes the documents of the list itself: no document is named.
void TNotasFiscais::Imprimir()
{
  Layout().ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirCancelado()
{
  Layout().ImprimirDANFECancelado(nullptr);
}

void TNotasFiscais::ImprimirResumido()
{
  Layout().ImprimirDANFEResumido(nullptr);
}

void TNotasFiscais::ImprimirPDF()
{
  Layout().ImprimirDANFEPDF(nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF()
{
  Layout().ImprimirDANFEResumidoPDF(nullptr);
}

void TNotasFiscais::ImprimirPDF(QIODevice& AStream)
{
  TKitDFeDANFeReport& danfe = Layout();
  // The report is fetched before the stream is emptied, as in the item's own method.
  EsvaziaStream(AStream);
  danfe.ImprimirDANFEPDF(AStream, nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF(QIODevice& AStream)
{
  TKitDFeDANFeReport& danfe = Layout();
  EsvaziaStream(AStream);
  danfe.ImprimirDANFEResumidoPDF(AStream, nullptr);
}

// Adds to the list without clearing it. Each turn cuts one document off the front of the text, so
// resto shrinks until no closing NFe tag is left; what remains then is ignored.
bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe)
{
  QString resto = AXMLString;
  // A byte order mark would stand before the XML declaration and keep it from being the start of
  // the text.
  if (resto.startsWith(QChar(0xFEFF))) resto.remove(0, 1);
  if (DeclaraUtf8(resto)) resto = RemoveDeclaracao(resto);
  resto = RemoveDeclaracao(resto);
  if (!resto.contains(QLatin1String("</NFe>"))) RecusaPrefixo(resto);
  while (resto.contains(QLatin1String("</NFe>"))) {
    // Closing nfeProc tags are looked for first and procNFe only when none is left; with neither,
    // the documents are bare NFe elements.
    qsizetype e = resto.indexOf(QLatin1String("</nfeProc>"));
    if (e < 0) e = resto.indexOf(QLatin1String("</procNFe>"));
    QString peca;
    if (e < 0) {
      const qsizetype s = resto.indexOf(QLatin1String("<NFe"));
      // The 6 is the length of the closing NFe tag, so f points just behind it.
      const qsizetype f = resto.indexOf(QLatin1String("</NFe>")) + 6;
      peca = resto.mid(s < 0 ? 0 : s, f - (s < 0 ? 0 : s));
      resto = resto.mid(f).trimmed();
    } else {
      qsizetype s = resto.indexOf(QLatin1String("<nfeProc"));
      if (s < 0) s = resto.indexOf(QLatin1String("<procNFe"));
      // A wrapper start that is absent or lies behind the end found cannot belong to it; the piece
      // then begins at the start of the text.
      if (s < 0 || s > e) s = 0;
      // The closing tags of nfeProc and procNFe both have 10 characters, so one offset serves
      // either. With s = 0 and e = 500 the piece is 510 characters long and the rest starts at
      // 510.
      peca = resto.mid(s, e + 10 - s);
      resto = resto.mid(e + 10).trimmed();
    }
    NotaFiscal& n = Add();
    n.LerXML(peca);
    // Replaces the loaded text with one written from the model, under the current options.
    if (AGerarNFe) n.GerarXML();
  }
  return Count() > 0;
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe)
{
  QFile f(CaminhoArquivo);
  if (!f.exists() || !f.open(QIODevice::ReadOnly))
    throw EKitNFeException(QStringLiteral("Arquivo: %1 não encontrado.").arg(CaminhoArquivo));
  // Marks where the new items begin, so those loaded earlier keep their own file names.
  const int antes = Count();
  const bool r = LoadFromStream(f, AGerarNFe);
  if (r)
    for (int i = antes; i < Count(); ++i)
      Items(i).NomeArq = CaminhoArquivo;
  return r;
}

bool TNotasFiscais::LoadFromStream(QIODevice& AStream, bool AGerarNFe)
{
  if (!AStream.isSequential()) AStream.seek(0); // the whole stream, wherever it stands
  QString texto = DecodificaArquivo(AStream.readAll());
  const qsizetype a = texto.indexOf(QLatin1String("<?"));
  if (a < 0 || texto.indexOf(QLatin1String("?>"), a) < 0) texto = kDeclaracao + texto;
  return LoadFromString(texto, AGerarNFe);
}

bool TNotasFiscais::GravarXML(const QString& APathNomeArquivo)
{
  bool r = true;
  const QFileInfo info(APathNomeArquivo);
  // A trailing slash means a folder: /notas/ lets each item take its name from its key. For
  // /notas/a.xml the name is a.xml and the folder /notas, while a plain a.xml goes to the
  // configured folder.
  const QString nome = APathNomeArquivo.endsWith(u'/') ? QString() : info.fileName();
  const QString pasta =
      APathNomeArquivo.contains(u'/') ? (nome.isEmpty() ? APathNomeArquivo : info.path()) : QString();
  for (auto& n : FItens) {
    // The first save that fails ends the loop, and the items after it are not written.
    if (!r) break;
    r = n->GravarXML(nome, pasta);
  }
  return r;
}

} // namespace kit
