/*
 * Answers the NF-e and NFC-e web services over SOAP 1.2 for a client under test and keeps a record
 * of what was wrong in the requests. A request enters through Atende, which finds the service by
 * its path, unwraps the envelope, checks the message and leaves the document's key, digest and
 * possible refusal in fields guarded by mutex_. Resultado reads those fields back and builds the
 * answer from them, from the chosen scenario and from the lists of received, cancelled and voided
 * documents. A request that fails a check does not reach Resultado, so it registers no
 * cancellation or voiding. GravaTabelaServicos writes the address table that points a client at
 * this server.
 */
#include "support/fakes/bvFakeSefaz.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace bvtest::fakes {
namespace {

// A Base64 text with the case of its letters swapped.
QString SwapCase(QString t)
{
  // Digits, '+', '/' and '=' have no case and pass through toUpper unchanged, so "aB3+" becomes
  // "Ab3+". The length stays the same and the result differs from the digest in case alone, which
  // a comparison ignoring case would miss.
  for (QChar& ch : t)
    ch = ch.isUpper() ? ch.toLower() : ch.toUpper();
  return t;
}

const char* const kSoap12 = "http://www.w3.org/2003/05/soap-envelope";
// Serves both as the namespace of the messages and as the stem of each service's WSDL namespace,
// which Atende forms by adding "/wsdl/" and the service name.
const QString kNfe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// One row ties a path to what a request on it must look like. Atende takes its expectations from
// here, while Resultado gets just the name and picks the answer by it.
struct Servico {
  // Compared with the whole request path, case included.
  const char* caminho;
  // Last part of the WSDL namespace, and the text that the branches in Atende and Resultado
  // compare with; a changed name must change there too.
  const char* nome;
  // The SOAP action without its namespace; "ZIP" is added to it when the lot comes compressed.
  const char* acao;
  // File name inside the schema folder. An empty text means that no schema validation is run for
  // the service.
  const char* schema;
  // Local name that the root element of the message must have, without any prefix.
  const char* raiz;
};

// A new row also needs its own branch in Resultado: a service name that no branch there recognises
// falls through to the answer of the protocol query.
const Servico kServicos[] = {
    {"/ws/NFeStatusServico4.asmx", "NFeStatusServico4", "nfeStatusServicoNF", "consStatServ_v4.00.xsd",
     "consStatServ"},
    {"/ws/NFeAutorizacao4.asmx", "NFeAutorizacao4", "nfeAutorizacaoLote", "enviNFe_v4.00.xsd", "enviNFe"},
    {"/ws/NFeRetAutorizacao4.asmx", "NFeRetAutorizacao4", "nfeRetAutorizacaoLote", "consReciNFe_v4.00.xsd",
     "consReciNFe"},
    {"/ws/NFeConsultaProtocolo4.asmx", "NFeConsultaProtocolo4", "nfeConsultaNF", "consSitNFe_v4.00.xsd",
     "consSitNFe"},
    {"/ws/NFeRecepcaoEvento4.asmx", "NFeRecepcaoEvento4", "nfeRecepcaoEvento", "envEvento_v1.00.xsd",
     "envEvento"},
    {"/ws/NFeInutilizacao4.asmx", "NFeInutilizacao4", "nfeInutilizacaoNF", "inutNFe_v4.00.xsd", "inutNFe"},
    {"/ws/NFeDistribuicaoDFe.asmx", "NFeDistribuicaoDFe", "nfeDistDFeInteresse", "distDFeInt_v1.01.xsd",
     "distDFeInt"},
    // No schema of this service is published with the others: its message is checked field by field.
    {"/ws/CscNFCe.asmx", "CscNFCe", "admCscNFCe", "", "admCscNFCe"},
};

// True for the service whose message sits one element deeper in the body, which makes Atende step
// down once more before it reads the data.
bool Distribuicao(const char* nome)
{
  return QLatin1String(nome) == QLatin1String("NFeDistribuicaoDFe");
}
// True for the service that still sends a SOAP header and has no schema; both facts change how
// Atende checks it.
bool Csc(const char* nome)
{
  return QLatin1String(nome) == QLatin1String("CscNFCe");
}

// Verifies every signed element of a name with xmlsec1 against the CA; false for the first that fails.
bool AssinaturasValidas(const QString& texto, const QString& elemento, const QString& assinado,
                        const QString& ca, int& quantos)
{
  // The class [ >] after the name keeps longer names out: "<evento " matches and "<eventoX" does
  // not. The lazy match ends at the first closing tag, so several documents of a lot are found one
  // by one.
  const QRegularExpression re(QStringLiteral("<%1[ >].*?</%1>").arg(elemento),
                              QRegularExpression::DotMatchesEverythingOption);
  auto it = re.globalMatch(texto);
  // Finding no element at all still returns true with a count of 0, so callers have to test the
  // count when they need at least one signature.
  quantos = 0;
  while (it.hasNext()) {
    const QString doc = it.next().captured(0);
    ++quantos;
    // A fresh folder per element, removed with its file when the iteration ends.
    QTemporaryDir tmp;
    QFile f(tmp.filePath(QStringLiteral("doc.xml")));
    f.open(QIODevice::WriteOnly);
    // The element is written as a document of its own. Namespace declarations of its former
    // parents are gone, so it must declare its namespace itself, or the --id-attr option below
    // would not find the signed element.
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + doc.toUtf8());
    f.close();
    // The --id-attr option tells xmlsec1 that Id is an identifier on the signed element; without a
    // DTD it could not resolve the signature's reference. The output is thrown away because the
    // exit status alone decides.
    const QString cmd = QStringLiteral("xmlsec1 --verify --id-attr:Id http://www.portalfiscal.inf.br/nfe:%1 "
                                       "--trusted-pem '%2' '%3' >/dev/null 2>&1")
                            .arg(assinado, ca, f.fileName());
    // A nonzero status also covers an xmlsec1 that is not installed or could not start, so a
    // machine without the tool reports invalid signatures.
    if (std::system(cmd.toLocal8Bit().constData()) != 0) return false;
  }
  return true;
}

// Modulo 11 check of a 44-digit access key: the first 43 digits are weighted from right to left
// and the last digit must match the result. A wrong length or a non-digit gives false.
bool DigitoChaveCerto(const QString& chave)
{
  if (chave.size() != 44) return false;
  int soma = 0, peso = 2;
  for (int i = 42; i >= 0; --i) {
    if (!chave.at(i).isDigit()) return false;
    soma += chave.at(i).digitValue() * peso;
    // Weights run 2, 3, ... 9 and start again at 2, counted from the digit just before the check
    // digit.
    peso = peso == 9 ? 2 : peso + 1;
  }
  // Remainders 0 and 1 would give 11 and 10, which are no single digit, so they map to 0. A sum of
  // 104 leaves 5 and asks for the digit 6; a sum of 100 leaves 1 and asks for 0.
  const int r = soma % 11;
  return chave.at(43).digitValue() == (r <= 1 ? 0 : 11 - r);
}

// Unpacks one gzip stream through a fixed buffer. Output gathered before an error is still
// returned, so the caller has to look at ok and not at whether the result is empty.
QByteArray Gunzip(const QByteArray& dados, bool& ok)
{
  ok = false;
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer; a bare zlib stream
  // is refused.
  if (inflateInit2(&z, 16 + 15) != Z_OK) return {};
  QByteArray saida;
  char buffer[16384];
  // zlib declares its input pointer non-const but does not write through it, so the cast leaves
  // the caller's bytes untouched.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  int r = Z_OK;
  // Input that ends too early makes inflate return Z_BUF_ERROR once it can get no further, which
  // ends the loop instead of spinning on it.
  while (r == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    r = inflate(&z, Z_NO_FLUSH);
    // avail_out is what remained unused: with 16000 of the 16384 bytes left over, 384 are
    // appended.
    saida.append(buffer, qsizetype(sizeof buffer - z.avail_out));
  }
  inflateEnd(&z);
  // Z_STREAM_END comes after the trailer's checksum and length have matched, so a cut or damaged
  // stream leaves ok false.
  ok = r == Z_STREAM_END;
  return saida;
}

// Packs in a single deflate call, which works because the output buffer is sized for the worst
// case beforehand. Resultado uses it for the documents of the distribution service.
QByteArray Gzip(const QByteArray& dados)
{
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  // deflateBound needs the initialised stream, since the bound depends on its settings; hence the
  // order after deflateInit2.
  QByteArray saida(int(deflateBound(&z, uLong(dados.size())) + 32), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = uInt(saida.size());
  deflate(&z, Z_FINISH);
  // Cuts the buffer from its worst-case size to the bytes really written; the rest would be zeros
  // after the gzip trailer.
  saida.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return saida;
}

// Skips text and comments between the tags, so an indented envelope reads like a compact one. A
// null node gives null, which lets the calls be chained without a test at each level.
xmlNode* PrimeiroFilho(xmlNode* n)
{
  for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (c->type == XML_ELEMENT_NODE) return c;
  return nullptr;
}

// The local name without prefix, and an empty text for a null node, so a missing element fails the
// name comparison and is reported instead of crashing the fake.
QString Nome(const xmlNode* n)
{
  return n ? QString::fromUtf8(reinterpret_cast<const char*>(n->name)) : QString();
}
// Empty both for a null node and for one without namespace.
QString Ns(const xmlNode* n)
{
  return n && n->ns ? QString::fromUtf8(reinterpret_cast<const char*>(n->ns->href)) : QString();
}

// libxml2 allocates the text and the caller owns it, so it is copied into the QByteArray before
// xmlFree. The result opens with an XML declaration, which the CSC check in Atende has to skip.
QByteArray Serializa(xmlDoc* doc)
{
  xmlChar* texto = nullptr;
  int n = 0;
  xmlDocDumpMemoryEnc(doc, &texto, &n, "UTF-8");
  QByteArray r(reinterpret_cast<const char*>(texto), n);
  xmlFree(texto);
  return r;
}

// Called by libxml2 for each validation error; ctx is the list that ValidaSchema registered with
// it. The messages end in a line break, which trimmed removes.
void ColetaErro(void* ctx, const xmlError* e)
{
  static_cast<QStringList*>(ctx)->append(QString::fromUtf8(e->message).trimmed());
}

// The errors of the message against a schema of the folder.
QStringList ValidaSchema(std::map<QString, void*>& cache, const QString& arquivo, xmlDoc* doc)
{
  // Parsed schemas are kept for the life of the fake, under their full path. A failed load is
  // cached as null too, so it is not parsed again but is still reported on each use.
  auto it = cache.find(arquivo);
  if (it == cache.end()) {
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(arquivo.toUtf8().constData());
    xmlSchemaPtr s = p ? xmlSchemaParse(p) : nullptr;
    // The parsed schema does not depend on the parser context, so that can go at once; the schema
    // itself is freed in the destructor.
    if (p) xmlSchemaFreeParserCtxt(p);
    it = cache.emplace(arquivo, s).first;
  }
  if (!it->second) return {QStringLiteral("schema não carregado: ") + arquivo};
  QStringList erros;
  xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(static_cast<xmlSchemaPtr>(it->second));
  // The list has to outlive the validation, which it does as a local of this function. The cast
  // covers libxml2 releases whose callback type takes a non-const error.
  xmlSchemaSetValidStructuredErrors(v, reinterpret_cast<xmlStructuredErrorFunc>(&ColetaErro), &erros);
  const int rc = xmlSchemaValidateDoc(v, doc);
  xmlSchemaFreeValidCtxt(v);
  // Keeps a failure from passing as valid: callers look at whether the list is empty, and an
  // internal error of the validator may come without a message.
  if (rc != 0 && erros.isEmpty()) erros << QStringLiteral("inválido (%1)").arg(rc);
  return erros;
}

// Local time to whole seconds in the form of the answers' dates, as in 2025-04-10T10:00:00-03:00.
// The offset is fixed text and is not taken from the machine's time zone.
QString Agora()
{
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + "-03:00";
}

// The text of the first such element in the document, with or without a prefix, or an empty text
// when there is none. In a lot with several documents this reads the first one, and an element
// with children does not match.
QString Texto(const QString& xml, const QString& elemento)
{
  const QRegularExpression re(QStringLiteral("<(?:\\w+:)?%1[^>]*>([^<]*)</").arg(elemento));
  return re.match(xml).captured(1);
}

// Each authorisation's own protocol number, as SEFAZ gives them: 1, the state, the year, the series' last
// digit and the document number of its key.
QString ProtocolosPorChave(QString resultado)
{
  // Matches the fixed protocol number in the Id and in nProt alike. A refused document has no
  // nProt, so its answer is left as it is.
  static const QRegularExpression prot(QStringLiteral("<infProt Id=\"ID%1\">(.*?)<chNFe>(\\d{44})</chNFe>(.*?)"
                                                      "<nProt>%1</nProt>")
                                           .arg(QLatin1String(FakeSefaz::Protocolo)));
  // The search resumes one character after the start of the last match, so it advances even if the
  // new number happened to equal the fixed one.
  for (auto m = prot.match(resultado); m.hasMatch(); m = prot.match(resultado, m.capturedStart() + 1)) {
    const QString chave = m.captured(2);
    // Fifteen digits in all. A key that starts with 3525, with series 001 and number 000000123,
    // gives 1 + 3525 + 1 + 000000123 = 135251000000123.
    const QString numero = QLatin1Char('1') + chave.mid(0, 4) + chave.mid(24, 1) + chave.mid(25, 9);
    // The four values go into one arg call, which fills the places in a single pass; text taken
    // from the answer is therefore not searched for place markers again.
    resultado.replace(m.capturedStart(), m.capturedLength(),
                      QStringLiteral("<infProt Id=\"ID%1\">%2<chNFe>%3</chNFe>%4<nProt>%1</nProt>")
                          .arg(numero, m.captured(1), chave, m.captured(3)));
  }
  return resultado;
}

// Builds the protocol element shared by the authorisation, the receipt query and the key query.
// Refusals pass comProtocolo false and an empty digest; authorised and denied documents carry
// both.
QString ProtNFe(const QString& chave, int cStat, const QString& xMotivo, const QString& digVal,
                bool comProtocolo)
{
  QString r = QStringLiteral("<protNFe versao=\"4.00\"><infProt "
                             "Id=\"ID%1\"><tpAmb>1</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic>"
                             "<chNFe>%2</chNFe><dhRecbto>%3</dhRecbto>")
                  .arg(QLatin1String(FakeSefaz::Protocolo), chave, Agora());
  if (comProtocolo) r += QStringLiteral("<nProt>%1</nProt>").arg(QLatin1String(FakeSefaz::Protocolo));
  // An empty digest leaves the element out altogether, as for a key whose digest the fake does not
  // hold.
  if (!digVal.isEmpty()) r += QStringLiteral("<digVal>%1</digVal>").arg(digVal);
  r += QStringLiteral("<cStat>%1</cStat><xMotivo>%2</xMotivo></infProt></protNFe>").arg(cStat).arg(xMotivo);
  return r;
}

} // namespace

// The handler holds a pointer to this object, so the fake must stay at one address while the
// server runs.
FakeSefaz::FakeSefaz(const CertificadosTeste& certificados, const QString& pastaSchemas)
    : certificados_(certificados), pastaSchemas_(pastaSchemas), https_(certificados)
{
  https_.ExigeCertificadoCliente(true);
  https_.RespondeCom([this](const RequisicaoHttp& r) { return Atende(r); });
}

FakeSefaz::~FakeSefaz()
{
  // The server stops first, because a request still being handled could be using the schemas freed
  // below.
  https_.Stop();
  for (auto& [arquivo, s] : schemas_)
    if (s) xmlSchemaFree(static_cast<xmlSchemaPtr>(s));
}

// Writes an INI file whose production and homologation sections are alike, so a client reaches the
// fake whichever environment it is set to. Creates the folder if needed and returns the path of
// the file.
QString FakeSefaz::GravaTabelaServicos(const QString& pasta) const
{
  QDir().mkpath(pasta);
  const QString arquivo = pasta + QStringLiteral("/DEDaZEdUvuvizuz.ini");
  QByteArray t;
  for (const char* secao : {"NFCe_SP_P", "NFCe_SP_H", "NFe_SP_P", "NFe_SP_H"}) {
    t += QByteArray("[") + secao + "]\r\n";
    // The table holds the address as Url() gives it now; if the address changes later, the table
    // has to be written again.
    const QByteArray base = Url().toUtf8();
    t += "NfeStatusServico_4.00=" + base + "/ws/NFeStatusServico4.asmx\r\n";
    t += "NfeAutorizacao_4.00=" + base + "/ws/NFeAutorizacao4.asmx\r\n";
    t += "NFeRetAutorizacao_4.00=" + base + "/ws/NFeRetAutorizacao4.asmx\r\n";
    t += "NfeConsultaProtocolo_4.00=" + base + "/ws/NFeConsultaProtocolo4.asmx\r\n";
    t += "RecepcaoEvento_4.00=" + base + "/ws/NFeRecepcaoEvento4.asmx\r\n";
    t += "NfeInutilizacao_4.00=" + base + "/ws/NFeInutilizacao4.asmx\r\n";
    // The three URL entries are public pages that end up as text in the documents or the client's
    // settings. kServicos has no path for them.
    t += "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\r\n";
    t += "URL-ConsultaNFCe=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\r\n";
    t += "URL-ConsultaNFe=https://www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx\r\n";
    t += "AdministrarCSCNFCe_1.00=" + base + "/ws/CscNFCe.asmx\r\n";
  }
  // Document distribution belongs to the national environment, not to a state, so a client looks
  // for it under sections of its own.
  for (const char* secao : {"NFe_AN_P", "NFe_AN_H"}) {
    t += QByteArray("[") + secao + "]\r\n";
    t += "NFeDistribuicaoDFe_1.01=" + Url().toUtf8() + "/ws/NFeDistribuicaoDFe.asmx\r\n";
  }
  QFile f(arquivo);
  // A short write counts as a failure too, since a cut table would leave some services without an
  // address. The file is flushed and closed as the function returns, before the caller can use the
  // path.
  if (!f.open(QIODevice::WriteOnly) || f.write(t) != t.size()) throw std::runtime_error("fake sefaz: table");
  return arquivo;
}

// Gathers errors instead of stopping at the first, so one bad request reports everything wrong
// with it. The steps are transport, envelope, message, per-service checks, answer and finally the
// faults of the scenario, which act on an answer already worked out.
RespostaHttp FakeSefaz::Atende(const RequisicaoHttp& r)
{
  QStringList erros;
  const Servico* s = nullptr;
  for (const Servico& k : kServicos)
    if (r.Caminho == k.caminho) s = &k;
  RespostaHttp resp;
  resp.TipoConteudo = "application/soap+xml; charset=utf-8";
  // An unknown path is noted as a problem but does not enter requisicoes, which holds requests to
  // known services.
  if (!s) {
    resp.Status = 404;
    problemas.Add(QStringLiteral("serviço desconhecido: ") + QString::fromUtf8(r.Caminho));
    return resp;
  }
  const QString ns = kNfe + QStringLiteral("/wsdl/") + QLatin1String(s->nome);
  RequisicaoSefaz req;
  req.Servico = QLatin1String(s->nome);
  // The raw body is kept apart from the unpacked message, so a test can look at exactly what
  // travelled.
  req.Envelope = r.Corpo;

  if (r.Metodo != "POST") erros << QStringLiteral("método ") + QString::fromLatin1(r.Metodo);
  if (r.SujeitoCliente.isEmpty()) erros << QStringLiteral("sem certificado do cliente");
  const QByteArray tipo = r.Cabecalho("Content-Type");
  if (!tipo.startsWith("application/soap+xml; charset=utf-8"))
    erros << QStringLiteral("Content-Type ") + QString::fromLatin1(tipo);

  // The options keep libxml2 off the network and silent; a malformed body shows as a null document
  // and is reported here.
  xmlDoc* env = xmlReadMemory(r.Corpo.constData(), int(r.Corpo.size()), "env.xml", "UTF-8",
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  // Stays null when the envelope cannot be read. The helpers accept that, so the checks below
  // still run and add their own errors.
  xmlNode* dados = nullptr;
  if (!env) {
    erros << QStringLiteral("envelope mal formado");
  } else {
    xmlNode* raiz = xmlDocGetRootElement(env);
    if (Nome(raiz) != QLatin1String("Envelope") || Ns(raiz) != QLatin1String(kSoap12))
      erros << QStringLiteral("não é um envelope SOAP 1.2");
    // The first element must be the Body, so a SOAP header is an error in the other services; the
    // CSC branch below steps over it first.
    xmlNode* corpo = PrimeiroFilho(raiz);
    if (Csc(s->nome)) {
      // This service keeps its header: the state and the version of the message.
      xmlNode* cab = PrimeiroFilho(corpo);
      if (Nome(corpo) != QLatin1String("Header") || Nome(cab) != QLatin1String("nfeCabecMsg") ||
          Ns(cab) != ns)
        erros << QStringLiteral("sem o cabeçalho nfeCabecMsg");
      else if (!QString::fromUtf8(r.Corpo).contains(
                   QLatin1String("<cUF>35</cUF><versaoDados>1.00</versaoDados>")))
        erros << QStringLiteral("cabeçalho sem cUF e versaoDados");
      // Moves from the header to the next element, passing over blanks. The result is null when
      // nothing follows, and then the Body check reports it.
      for (corpo = corpo ? corpo->next : nullptr; corpo && corpo->type != XML_ELEMENT_NODE;
           corpo = corpo->next) {
      }
    }
    if (Nome(corpo) != QLatin1String("Body"))
      erros << QStringLiteral("o envelope tem cabeçalho ou não tem corpo");
    dados = PrimeiroFilho(corpo);
    if (Ns(dados) != ns) erros << QStringLiteral("namespace do corpo: ") + Ns(dados);
    if (Distribuicao(s->nome)) {
      // The message goes inside the service's own element.
      if (Nome(dados) != QLatin1String("nfeDistDFeInteresse"))
        erros << QStringLiteral("elemento do corpo: ") + Nome(dados);
      // Now points at the data element inside the service's element, as it does for the other
      // services.
      dados = PrimeiroFilho(dados);
    }
  }
  const QString nomeDados = Nome(dados);
  req.Zipada = nomeDados == QLatin1String("nfeDadosMsgZip");
  // Compressed lots are taken by the authorisation service alone; elsewhere nfeDadosMsgZip is
  // reported as a wrong element.
  if (nomeDados != QLatin1String("nfeDadosMsg") &&
      !(req.Zipada && QLatin1String(s->nome) == QLatin1String("NFeAutorizacao4")))
    erros << QStringLiteral("elemento do corpo: ") + nomeDados;
  // The closing quote is part of the searched text, so the plain action does not match one that
  // goes on with "ZIP", and a compressed lot sent under the plain action is caught as well.
  const QByteArray acao = "action=\"" + ns.toUtf8() + '/' + s->acao + (req.Zipada ? "ZIP" : "") + '"';
  if (!tipo.contains(acao)) erros << QStringLiteral("ação ausente ou errada: ") + QString::fromLatin1(tipo);

  xmlDoc* msg = nullptr;
  if (dados && req.Zipada) {
    // libxml2 returns a copy that has to be released with xmlFree, hence the move into a
    // QByteArray first.
    xmlChar* conteudo = xmlNodeGetContent(dados);
    const QByteArray b64(reinterpret_cast<const char*>(conteudo));
    xmlFree(conteudo);
    bool ok = false;
    // Blanks around the text are trimmed because the strict decoding stops at them. A decoding
    // error gives no bytes, and Gunzip then reports the stream as invalid.
    const QByteArray xml =
        Gunzip(QByteArray::fromBase64(b64.trimmed(), QByteArray::AbortOnBase64DecodingErrors), ok);
    if (!ok) erros << QStringLiteral("lote zipado: gzip inválido");
    if (!xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))
      erros << QStringLiteral("lote zipado sem declaração UTF-8");
    msg = xmlReadMemory(xml.constData(), int(xml.size()), "msg.xml", "UTF-8",
                        XML_PARSE_NONET | XML_PARSE_NOERROR);
  } else if (dados) {
    // The message exactly as the client wrote it inside the body element.
    const qsizetype ini = r.Corpo.indexOf('>', r.Corpo.indexOf("<nfeDadosMsg")) + 1;
    const qsizetype fim = r.Corpo.lastIndexOf("</nfeDadosMsg>");
    // A self-closed or prefixed data element leaves no closing tag to find, fim is -1, and the
    // message is reported as absent. An ini of 0 means that no '>' was found.
    if (ini > 0 && fim > ini) {
      const QByteArray xml = r.Corpo.mid(ini, fim - ini);
      msg = xmlReadMemory(xml.constData(), int(xml.size()), "msg.xml", "UTF-8",
                          XML_PARSE_NONET | XML_PARSE_NOERROR);
    }
  }
  // req.Mensagem stays empty in this case, so the checks of the service run on an empty text and
  // report further errors, such as a lot without documents.
  if (!msg) {
    erros << QStringLiteral("mensagem ausente ou mal formada");
  } else {
    // Compressed and plain messages have the same form from here on: text written out again from
    // the parsed document, with a declaration in front.
    req.Mensagem = QString::fromUtf8(Serializa(msg));
    if (Nome(xmlDocGetRootElement(msg)) != QLatin1String(s->raiz))
      erros << QStringLiteral("raiz ") + Nome(xmlDocGetRootElement(msg));
    if (*s->schema) erros << ValidaSchema(schemas_, pastaSchemas_ + u'/' + QLatin1String(s->schema), msg);
    xmlFreeDoc(msg);
  }
  // dados points into this document, so it may go only after the last use of that node; the name
  // was copied earlier.
  if (env) xmlFreeDoc(env);

  // Keys and signatures of the documents of a lot; the key of a query.
  const QString& m = req.Mensagem;
  // Each document of the lot writes the same fields under mutex_, so after a lot of several the
  // fields describe the last one, and that is the document Resultado answers for.
  if (QLatin1String(s->nome) == QLatin1String("NFeAutorizacao4")) {
    const QRegularExpression nfe(QStringLiteral("<NFe[ >].*?</NFe>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    auto it = nfe.globalMatch(m);
    int n = 0;
    while (it.hasNext()) {
      const QString doc = it.next().captured(0);
      ++n;
      const QString chave = QRegularExpression(QStringLiteral("Id=\"NFe(\\d+)\"")).match(doc).captured(1);
      if (!DigitoChaveCerto(chave)) erros << QStringLiteral("dígito da chave: ") + chave;
      // A key it holds already, or its number (emitter, model, series and number) under another key.
      QString anterior;
      // Characters 6 to 33 of the key are CNPJ (14), model (2), series (3) and number (9). An
      // exact match replaces a match by number found before it and is not replaced later, so the
      // answer is 204 rather than 539 when both exist.
      for (const QString& k : chaves.Todos())
        if (k == chave || (anterior.isEmpty() && k.mid(6, 28) == chave.mid(6, 28))) anterior = k;
      const QString digest = Texto(doc, QStringLiteral("DigestValue"));
      // What SEFAZ refuses before it keeps anything of the document.
      int recusa = 0;
      QString motivo;
      QString ncm;
      {
        // Held just for the copy, because GuardaDigVal further down locks the same mutex.
        std::lock_guard lock(mutex_);
        ncm = ncmRecusado_;
      }
      // Carries its own offset, so the comparison with the clock holds in any time zone. A date
      // that cannot be read skips the delay check.
      const QDateTime dhEmi = QDateTime::fromString(Texto(doc, QStringLiteral("dhEmi")), Qt::ISODate);
      // The first reason that applies wins: service stopped, then the refused NCM, then the late
      // issue. Each of them keeps the key out of the list, so the same document can be sent again
      // later and be accepted.
      if (CStatParalisado != 0) {
        recusa = CStatParalisado;
      } else if (!ncm.isEmpty() && doc.contains(QStringLiteral("<NCM>%1</NCM>").arg(ncm))) {
        recusa = 778;
        motivo = QStringLiteral("Rejeição: Informado NCM inexistente");
      } else if (ConfereAtraso && Texto(doc, QStringLiteral("tpEmis")) == QLatin1String("1") && dhEmi.isValid() &&
                 dhEmi.secsTo(QDateTime::currentDateTime()) > MinutosTolerancia * 60) {
        // Applies to normal issue (tpEmis 1), since a document issued in contingency is expected
        // to arrive late. With a tolerance of 5 minutes, one issued 300 seconds ago passes and one
        // issued 301 seconds ago is refused.
        recusa = 704;
        motivo = QStringLiteral("Rejeição: NFC-e com Data-Hora de emissão atrasada");
      }
      // A voided number takes no document.
      const bool inutilizada = NumeroInutilizado(chave);
      // Adding the key is what makes a later query find the document, so a refused, duplicated or
      // voided one must not get in.
      if (anterior.isEmpty() && recusa == 0 && !inutilizada) {
        GuardaDigVal(chave, digest); // before the key is listed, so a reader of the list finds its digest
        chaves.Add(chave);
      }
      // Set together under one lock, so a reader sees the fields of a single document and not a
      // mixture of two.
      std::lock_guard lock(mutex_);
      recusa_ = recusa;
      motivoRecusa_ = motivo;
      // Comes from the search made before the key was added, so a document received for the first
      // time is not taken for its own duplicate. A refusal or a voided number hides the duplicate.
      duplicada_ = recusa == 0 && !inutilizada ? anterior : QString();
      inutilizada_ = inutilizada;
      chave_ = chave;
      digVal_ = digest;
      // Starts the count of receipt queries again, so the first query after this lot can be told
      // that it is still in process.
      consultasRecibo_ = 0;
    }
    int assinados = 0;
    if (!AssinaturasValidas(m, QStringLiteral("NFe"), QStringLiteral("infNFe"), certificados_.Ca, assinados))
      erros << QStringLiteral("assinatura inválida de NF-e");
    // The signature check accepts a text without documents, so an empty lot has to be caught here.
    if (n == 0) erros << QStringLiteral("lote sem NF-e");
  } else if (QLatin1String(s->nome) == QLatin1String("NFeInutilizacao4")) {
    int n = 0;
    // A voiding request is a single signed element, so both none and more than one are errors.
    if (!AssinaturasValidas(m, QStringLiteral("inutNFe"), QStringLiteral("infInut"), certificados_.Ca, n) ||
        n != 1)
      erros << QStringLiteral("assinatura inválida da inutilização");
  } else if (QLatin1String(s->nome) == QLatin1String("NFeRecepcaoEvento4")) {
    int n = 0;
    if (!AssinaturasValidas(m, QStringLiteral("evento"), QStringLiteral("infEvento"), certificados_.Ca, n))
      erros << QStringLiteral("assinatura inválida de evento");
    if (n == 0) erros << QStringLiteral("lote sem eventos");
    // The lot of each event type has its own strict schema.
    const QString tipo = Texto(m, QStringLiteral("tpEvento"));
    // Event types other than these two give an empty name and pass with the general lot schema,
    // which has been applied already.
    const QString estrito = tipo == QLatin1String("110111")   ? QStringLiteral("envEventoCancNFe_v1.00.xsd")
                            : tipo == QLatin1String("110112") ? QStringLiteral("envEventoCancSubst_v1.00.xsd")
                                                              : QString();
    if (!estrito.isEmpty()) {
      const QByteArray bytes = m.toUtf8();
      // The first parse was freed above, so the text is parsed again for this second validation.
      if (xmlDoc* d =
              xmlReadMemory(bytes.constData(), int(bytes.size()), "ev.xml", "UTF-8", XML_PARSE_NONET)) {
        erros << ValidaSchema(schemas_, pastaSchemas_ + u'/' + estrito, d);
        xmlFreeDoc(d);
      }
    }
    const QString chave = Texto(m, QStringLiteral("chNFe"));
    if (!DigitoChaveCerto(chave)) erros << QStringLiteral("dígito da chave do evento: ") + chave;
  } else if (Csc(s->nome)) {
    // The operation: 1 asks for the codes, 2 makes a new one and 3 revokes one, as the answers in
    // Resultado treat it.
    const QString op = Texto(m, QStringLiteral("indOp"));
    // Does the work of a schema. The two attributes may come in either order, the rest is fixed,
    // and the anchors reject extra text. The match starts at the root element, which steps over
    // the XML declaration.
    if (!QRegularExpression(QStringLiteral("^<admCscNFCe (?:versao=\"1\\.00\" xmlns=\"%1\"|xmlns=\"%1\" "
                                           "versao=\"1\\.00\")><tpAmb>[12]</tpAmb>"
                                           "<indOp>[123]</indOp><raizCNPJ>\\d{8}</raizCNPJ>"
                                           "(<dadosCsc><idCsc>\\d{1,6}</idCsc><codigoCsc>[0-9A-Za-z]{16,36}"
                                           "</codigoCsc></dadosCsc>)?</admCscNFCe>$")
                                .arg(kNfe))
             .match(m.mid(m.indexOf(QLatin1String("<admCscNFCe"))).trimmed())
             .hasMatch())
      erros << QStringLiteral("admCscNFCe fora do leiaute");
    // Only a revocation names a code.
    if ((op == QLatin1String("3")) != m.contains(QLatin1String("<dadosCsc>")))
      erros << QStringLiteral("dadosCsc com indOp ") + op;
  } else if (QLatin1String(s->nome) == QLatin1String("NFeConsultaProtocolo4")) {
    if (!DigitoChaveCerto(Texto(m, QStringLiteral("chNFe"))))
      erros << QStringLiteral("dígito da chave consultada");
  }
  // Recorded with or without errors, so a test can examine a request that the fake refused.
  requisicoes.Add(req);

  QString resultado;
  // A failed check gives the same 215 answer in the form of the status service, whichever service
  // was called. The details go to problemas, one entry per error under the service's name.
  if (!erros.isEmpty()) {
    for (const QString& e : erros)
      problemas.Add(QLatin1String(s->nome) + QStringLiteral(": ") + e);
    resultado =
        QStringLiteral("<retConsStatServ xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP</verAplic>"
                       "<cStat>215</cStat><xMotivo>Rejeição: Falha no schema XML</xMotivo><cUF>35</cUF>"
                       "<dhRecbto>%2</dhRecbto></retConsStatServ>")
            .arg(kNfe, Agora());
  } else {
    resultado = Resultado(QLatin1String(s->nome), m);
    // Done on the finished text, so Resultado can use the fixed protocol number throughout and
    // does not need to know this option.
    if (ProtocoloPorChave) resultado = ProtocolosPorChave(resultado);
  }

  const CenarioSefaz c = cenario_;
  // The request has been processed by now, so a key or a cancellation it registered stays. The
  // client sees a failure although the server did the work.
  if (c == CenarioSefaz::PaginaHtml500) {
    resp.Status = 500;
    resp.TipoConteudo = "text/html; charset=utf-8";
    resp.Corpo = "<html><body><h1>500 - Erro interno do servidor</h1></body></html>";
    return resp;
  }
  if (c == CenarioSefaz::Lento) resp.Retida = true;
  {
    // The sets delay or drop the answers of chosen services while the others go on normally. As
    // above, what the request registered is kept.
    std::lock_guard lock(mutex_);
    if (lentos_.contains(QLatin1String(s->nome))) resp.Retida = true;
    if (semResposta_.contains(QLatin1String(s->nome))) resp.Perdida = true;
  }
  QString corpo;
  if (c == CenarioSefaz::FalhaSoap) {
    // A Fault goes straight into the Body, with no result element around it, and still under HTTP
    // status 200 unless the default of RespostaHttp says otherwise.
    corpo = QStringLiteral(
        "<soap:Fault><soap:Code><soap:Value>soap:Receiver</soap:Value></soap:Code><soap:Reason>"
        "<soap:Text xml:lang=\"pt\">Servidor indisponível</soap:Text></soap:Reason></soap:Fault>");
  } else if (c == CenarioSefaz::SemResultado) {
    // Well formed and in the right namespace, but without the element a client looks for.
    corpo = QStringLiteral("<outroResultado xmlns=\"%1\"/>").arg(ns);
  } else if (c == CenarioSefaz::ComPrefixo) {
    // The same result with the namespace bound to a prefix, for clients that search for the
    // element by its literal name.
    corpo = QStringLiteral("<ws:nfeResultMsg xmlns:ws=\"%1\">%2</ws:nfeResultMsg>").arg(ns, resultado);
  } else if (c == CenarioSefaz::CorpoEscapado) {
    // The ampersand has to be replaced first. Done last, it would turn the "&lt;" just written
    // into "&amp;lt;", and the client would not get the XML back after one unescaping.
    QString esc = resultado;
    esc.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    corpo = QStringLiteral("<nfeResultMsg xmlns=\"%1\">%2</nfeResultMsg>").arg(ns, esc);
  } else {
    corpo = QStringLiteral("<nfeResultMsg xmlns=\"%1\">%2</nfeResultMsg>").arg(ns, resultado);
  }
  resp.Corpo = (QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"%1\"><soap:Body>")
                    .arg(QLatin1String(kSoap12)) +
                corpo + QStringLiteral("</soap:Body></soap:Envelope>"))
                   .toUtf8();
  return resp;
}

// Returns a copy made under the lock, or an empty text when no event is stored, which can also
// happen for a key that is listed as cancelled.
QString FakeSefaz::EventoRegistrado(const QString& chave)
{
  std::lock_guard lock(mutex_);
  const auto e = eventos_.find(chave);
  return e != eventos_.end() ? e->second : QString();
}

// Replaces an event stored before for the same key; the list of cancelled keys is left alone.
void FakeSefaz::GuardaEvento(const QString& chave, const QString& procEvento)
{
  std::lock_guard lock(mutex_);
  eventos_[chave] = procEvento;
}

// An empty text means that no digest is held for the key; callers then decide whether another
// source will do.
QString FakeSefaz::DigValDe(const QString& chave)
{
  std::lock_guard lock(mutex_);
  const auto d = digVals_.find(chave);
  return d != digVals_.end() ? d->second : QString();
}

void FakeSefaz::GuardaDigVal(const QString& chave, const QString& digVal)
{
  std::lock_guard lock(mutex_);
  digVals_[chave] = digVal;
}

// After this a key query has no digest to show, except for the last document received, whose
// digest is still in digVal_.
void FakeSefaz::EsqueceDigVals()
{
  std::lock_guard lock(mutex_);
  digVals_.clear();
}

// Returns the code with which a repeated cancellation is refused, or 0 when nothing stands in the
// way. Takes mutex_ through EventoRegistrado, so it must not be called with that lock held.
int FakeSefaz::EventoRepetido(const QString& chave, const QString& tipo)
{
  if (!LembraCancelamentos || (tipo != QLatin1String("110111") && tipo != QLatin1String("110112"))) return 0;
  const std::vector<QString> todas = canceladas.Todos();
  if (std::find(todas.begin(), todas.end(), chave) == todas.end()) return 0;
  // If 110111 is on record, another 110111 gets 573 and a 110112 gets 218.
  const QString registrado = EventoRegistrado(chave);
  // The same event again is a duplicate; a cancellation of another kind finds the document cancelled. A
  // cancellation known only by its key (read back from a record) counts as the same event.
  if (registrado.isEmpty() || registrado.contains(QStringLiteral("<tpEvento>%1</tpEvento>").arg(tipo))) return 573;
  return 218;
}

namespace {

// "<year>|<CNPJ>|<model>|<series>|<first>|<last>" of a voiding, or of the number of a key (first = last).
QStringList Faixa(const QString& ano, const QString& cnpj, const QString& modelo, const QString& serie,
                  const QString& inicio, const QString& fim)
{
  // Passing through toInt drops leading zeros, so series "001" from a key equals "1" from a
  // voiding request. The CNPJ stays text because its 14 digits do not fit in an int.
  return {QString::number(ano.toInt()),   cnpj, QString::number(modelo.toInt()), QString::number(serie.toInt()),
          QString::number(inicio.toInt()), QString::number(fim.toInt())};
}

bool Sobrepoe(const QStringList& a, const QStringList& b)
{
  // Both ends belong to the range: 10-20 and 20-30 overlap, 10-19 and 20-30 do not. Year, CNPJ,
  // model and series must agree first. Both lists need six fields, which the callers make sure of.
  return a.mid(0, 4) == b.mid(0, 4) && a[4].toInt() <= b[5].toInt() && b[4].toInt() <= a[5].toInt();
}

} // namespace

// Checks a voiding against those made before and, when it is new, registers it in the same call.
// Calling it twice with one message therefore gives 0 and then 563.
int FakeSefaz::InutilizacaoRepetida(const QString& mensagem)
{
  const QStringList pedida = Faixa(Texto(mensagem, QStringLiteral("ano")), Texto(mensagem, QStringLiteral("CNPJ")),
                                   Texto(mensagem, QStringLiteral("mod")), Texto(mensagem, QStringLiteral("serie")),
                                   Texto(mensagem, QStringLiteral("nNFIni")),
                                   Texto(mensagem, QStringLiteral("nNFFin")));
  int r = 0;
  for (const QString& f : inutilizadas.Todos()) {
    const QStringList feita = f.split(u'|');
    if (feita == pedida) return 563;
    // The loop goes on after an overlap because an identical range may come later in the list, and
    // 563 takes precedence over 256.
    if (feita.size() == 6 && Sobrepoe(feita, pedida)) r = 256;
  }
  if (r == 0) inutilizadas.Add(pedida.join(u'|'));
  return r;
}

// Tells whether the number in a key lies in a voided range, by treating the document as a range of
// one. Atende asks this before it accepts a document.
bool FakeSefaz::NumeroInutilizado(const QString& chave) const
{
  const QString numero = chave.mid(25, 9);
  // Positions in the key: year 2-3, CNPJ 6-19, model 20-21, series 22-24, number 25-33. A voiding
  // made for year 25 does not touch a key of year 26.
  const QStringList documento =
      Faixa(chave.mid(2, 2), chave.mid(6, 14), chave.mid(20, 2), chave.mid(22, 3), numero, numero);
  for (const QString& f : inutilizadas.Todos())
    if (const QStringList feita = f.split(u'|'); feita.size() == 6 && Sobrepoe(feita, documento)) return true;
  return false;
}

// Builds the result element for one valid message. It copies the shared fields first and then
// works through one block per service; the key query has no test of its own and takes what is left
// at the end. Some branches also register cancellations and voidings, so a call is not free of
// effects.
QString FakeSefaz::Resultado(const QString& servico, const QString& mensagem)
{
  const CenarioSefaz c = cenario_;
  QString chave, digVal, dhStatus, versaoConsulta;
  int consultas = 0;
  {
    std::lock_guard lock(mutex_);
    chave = chave_;
    digVal = digVal_;
    dhStatus = dhRecbtoStatus_;
    versaoConsulta = versaoConsulta_;
    // Counts receipt queries since the last lot; other services leave the counter as it is.
    if (servico == QLatin1String("NFeRetAutorizacao4")) consultas = ++consultasRecibo_;
  }
  // Changes just the local copy; the digest stored for the key stays right, so a later scenario
  // can show it again.
  if (c == CenarioSefaz::DigValErrado) digVal = QStringLiteral("AAAAAAAAAAAAAAAAAAAAAAAAAAA=");
  if (c == CenarioSefaz::DigValCaixa) digVal = SwapCase(digVal);
  // Starts inside an opening tag and closes it: the callers write "<retEnviNFe " in front, and the
  // attributes and first children come from here.
  const QString cab =
      QStringLiteral("xmlns=\"%1\" versao=\"4.00\"><tpAmb>1</tpAmb><verAplic>SP_NFCE_PL_009_V400</verAplic>")
          .arg(kNfe);
  // While this code is not 0, the status, authorisation and key query services answer it at the
  // top level, without a protocol element. The remaining services go on as usual.
  const int paralisado = CStatParalisado;
  const QString motivoParalisado = paralisado == 108   ? QStringLiteral("Serviço Paralisado Momentaneamente (curto prazo)")
                                   : paralisado == 109 ? QStringLiteral("Serviço Paralisado sem Previsão")
                                                       : QStringLiteral("Rejeição: Erro não catalogado");
  if (paralisado != 0 && servico == QLatin1String("NFeStatusServico4"))
    return QStringLiteral("<retConsStatServ %1<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF><dhRecbto>%4</dhRecbto>"
                          "</retConsStatServ>")
        .arg(cab)
        .arg(paralisado)
        .arg(motivoParalisado, Agora());
  if (paralisado != 0 && servico == QLatin1String("NFeAutorizacao4"))
    return QStringLiteral("<retEnviNFe %1<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF><dhRecbto>%4</dhRecbto>"
                          "</retEnviNFe>")
        .arg(cab)
        .arg(paralisado)
        .arg(motivoParalisado, Agora());
  if (paralisado != 0 && servico == QLatin1String("NFeConsultaProtocolo4"))
    return QStringLiteral("<retConsSitNFe %1<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF><dhRecbto>%4</dhRecbto>"
                          "</retConsSitNFe>")
        .arg(cab)
        .arg(paralisado)
        .arg(motivoParalisado, Agora());
  // A date set by the test stands in for the clock, so the answer can show a server time that
  // differs from the client's.
  if (servico == QLatin1String("NFeStatusServico4"))
    return QStringLiteral(
               "<retConsStatServ %1<cStat>107</cStat><xMotivo>Serviço em Operação</xMotivo><cUF>35</cUF>"
               "<dhRecbto>%2</dhRecbto><tMed>1</tMed></retConsStatServ>")
        .arg(cab, dhStatus.isEmpty() ? Agora() : dhStatus);
  if (servico == QLatin1String("NFeAutorizacao4")) {
    const QString ini = QStringLiteral("<retEnviNFe %1").arg(cab);
    // Returns before refusals and duplicates are looked at: the client gets just a receipt and
    // must ask NFeRetAutorizacao4 for the outcome.
    if (c == CenarioSefaz::Recebe103)
      return ini + QStringLiteral(
                       "<cStat>103</cStat><xMotivo>Lote recebido com sucesso</xMotivo><cUF>35</cUF>"
                       "<dhRecbto>%1</dhRecbto><infRec><nRec>%2</nRec><tMed>1</tMed></infRec></retEnviNFe>")
                       .arg(Agora(), QLatin1String(Recibo));
    QString prot, duplicada, motivoRecusa;
    int recusa = 0;
    bool inutilizada = false;
    {
      // These were left by Atende while it went through this same lot.
      std::lock_guard lock(mutex_);
      duplicada = duplicada_;
      recusa = recusa_;
      motivoRecusa = motivoRecusa_;
      inutilizada = inutilizada_;
    }
    // The order sets which answer wins: voided number, refusal, same key again (204), same number
    // under another key (539), then the scenarios, and 100 when nothing else applies. What the
    // fake remembers thus outranks the scenario.
    if (inutilizada)
      prot = ProtNFe(chave, 206, QStringLiteral("Rejeição: NF-e já está inutilizada na Base de dados da SEFAZ"), {},
                     false);
    else if (recusa != 0)
      prot = ProtNFe(chave, recusa, motivoRecusa, {}, false);
    else if (duplicada == chave && c != CenarioSefaz::Recebe103)
      // As SEFAZ answers a key it authorised: the protocol and time of that authorisation in the reason.
      prot = ProtNFe(chave, 204,
                     QStringLiteral("Rejeição: Duplicidade de NF-e [nProt:%1][dhAut:%2]")
                         .arg(QLatin1String(Protocolo), Agora()),
                     {}, false);
    else if (!duplicada.isEmpty() && c != CenarioSefaz::Recebe103)
      prot = ProtNFe(chave, 539,
                     QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso [chNFe:%1]"
                                    "[nProt:%2][dhAut:%3]")
                         .arg(duplicada, QLatin1String(Protocolo), Agora()),
                     {}, false);
    else if (c == CenarioSefaz::Rejeita539)
      prot = ProtNFe(chave, 539,
                     QStringLiteral("Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso"), {},
                     false);
    else if (c == CenarioSefaz::Rejeita204)
      prot = ProtNFe(chave, 204, QStringLiteral("Rejeição: Duplicidade de NF-e"), {}, false);
    else if (c == CenarioSefaz::Denega110)
      prot = ProtNFe(chave, 110, QStringLiteral("Uso Denegado"), digVal, true);
    else if (c == CenarioSefaz::Autoriza150)
      prot = ProtNFe(chave, 150, QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo"),
                     digVal, true);
    else
      prot = ProtNFe(chave, 100, QStringLiteral("Autorizado o uso da NF-e"), digVal, true);
    // The lot itself is reported as processed (104) even when its document was refused; the
    // outcome of the document is inside prot.
    return ini +
           QStringLiteral(
               "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>%1</dhRecbto>")
               .arg(Agora()) +
           prot + QStringLiteral("</retEnviNFe>");
  }
  if (servico == QLatin1String("NFeRetAutorizacao4")) {
    const QString nRec = Texto(mensagem, QStringLiteral("nRec"));
    const QString ini = QStringLiteral("<retConsReciNFe %1<nRec>%2</nRec>").arg(cab, nRec);
    // Only the receipt it gave names a lot it knows.
    if (nRec != QLatin1String(Recibo))
      return ini + QStringLiteral("<cStat>106</cStat><xMotivo>Lote não localizado</xMotivo><cUF>35</cUF>"
                                  "<dhRecbto>%1</dhRecbto></retConsReciNFe>")
                       .arg(Agora());
    // With the receipt scenario the first query says the lot is still in process (105) and the
    // second gets the protocol, so a client has to ask again.
    if (c == CenarioSefaz::Recebe103 && consultas == 1)
      return ini + QStringLiteral("<cStat>105</cStat><xMotivo>Lote em processamento</xMotivo><cUF>35</cUF>"
                                  "<dhRecbto>%1</dhRecbto></retConsReciNFe>")
                       .arg(Agora());
    return ini +
           QStringLiteral(
               "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>%1</dhRecbto>")
               .arg(Agora()) +
           ProtNFe(chave, 100, QStringLiteral("Autorizado o uso da NF-e"), digVal, true) +
           QStringLiteral("</retConsReciNFe>");
  }
  if (servico == QLatin1String("NFeRecepcaoEvento4")) {
    const QString ev = QStringLiteral("xmlns=\"%1\" versao=\"1.00\">").arg(kNfe);
    // Key and type come from the first event in the lot, and the answer holds one retEvento.
    const QString chaveEv = Texto(mensagem, QStringLiteral("chNFe"));
    const QString tipo = Texto(mensagem, QStringLiteral("tpEvento"));
    // Refuses the lot as a whole: there is no retEvento, and nothing is registered as cancelled.
    if (c == CenarioSefaz::RecusaLoteEvento)
      return QStringLiteral(
                 "<retEnvEvento %1<idLote>%2</idLote><tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>"
                 "<cOrgao>35</cOrgao><cStat>489</cStat><xMotivo>Rejeição: CNPJ informado inválido (DV ou "
                 "zeros)</xMotivo></retEnvEvento>")
          .arg(ev, Texto(mensagem, QStringLiteral("idLote")));
    int cStatEv = c == CenarioSefaz::Cancela573 ? 573 : int(CStatEvento);
    // A repeated cancellation overrides the code set by the test, since the document's state is
    // already settled.
    if (const int repetido = EventoRepetido(chaveEv, tipo)) cStatEv = repetido;
    // 135 and 155 (cancelled out of time) are the two accepting codes; with another code the
    // answer has no protocol and nothing is stored.
    const bool rejeita = cStatEv != 135 && cStatEv != 155;
    const std::map<int, const char*> motivos = {
        {135, "Evento registrado e vinculado a NF-e"},
        {155, "Cancelamento homologado fora de prazo"},
        {218, "Rejeição: NF-e já está cancelada na base de dados da SEFAZ"},
        {501, "Rejeição: Prazo de cancelamento superior ao previsto na Legislação"},
        {573, "Rejeição: Duplicidade de evento"}};
    const auto m = motivos.find(cStatEv);
    QString inf =
        QStringLiteral("<infEvento><tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao>"
                       "<cStat>%1</cStat><xMotivo>%2</xMotivo><chNFe>%3</chNFe><tpEvento>%4</tpEvento>"
                       "<xEvento>Cancelamento registrado</xEvento><nSeqEvento>1</nSeqEvento>"
                       "<dhRegEvento>%5</dhRegEvento>")
            .arg(cStatEv)
            .arg(m != motivos.end() ? QString::fromUtf8(m->second) : QStringLiteral("Rejeição"), chaveEv, tipo,
                 Agora());
    if (!rejeita) inf += QStringLiteral("<nProt>%1</nProt>").arg(QLatin1String(ProtocoloEvento));
    inf += QStringLiteral("</infEvento>");
    if (LembraCancelamentos && !rejeita && (tipo == QLatin1String("110111") || tipo == QLatin1String("110112"))) {
      // The processed event as SEFAZ keeps it: the signed event as received and its answer.
      const QString evento = QRegularExpression(QStringLiteral("<evento[ >].*</evento>"),
                                                QRegularExpression::DotMatchesEverythingOption)
                                 .match(mensagem)
                                 .captured(0);
      {
        std::lock_guard lock(mutex_);
        // Stored before the key enters canceladas, so whoever finds the key in that list finds its
        // event as well.
        eventos_[chaveEv] = QStringLiteral("<procEventoNFe versao=\"1.00\">") + evento +
                            QStringLiteral("<retEvento versao=\"1.00\">") + inf +
                            QStringLiteral("</retEvento></procEventoNFe>");
      }
      canceladas.Add(chaveEv);
    }
    // As with documents, 128 speaks for the lot, and the outcome of the event is in the inner
    // cStat.
    return QStringLiteral(
               "<retEnvEvento %1<idLote>%2</idLote><tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>"
               "<cOrgao>35</cOrgao><cStat>128</cStat><xMotivo>Lote de Evento Processado</xMotivo>"
               "<retEvento versao=\"1.00\">%3</retEvento></retEnvEvento>")
        .arg(ev, Texto(mensagem, QStringLiteral("idLote")), inf);
  }
  if (servico == QLatin1String("NFeInutilizacao4")) {
    const QString id = QRegularExpression(QStringLiteral("Id=\"ID(\\d+)\"")).match(mensagem).captured(1);
    int cStatInut = CStatInutilizacao;
    // Just a configured success is checked against earlier voidings, because that call also
    // registers the range. A forced refusal leaves the list untouched.
    if (cStatInut == 102) cStatInut = InutilizacaoRepetida(mensagem);
    // 0 from the check means that the range was free and is now registered.
    if (cStatInut == 0) cStatInut = 102;
    const std::map<int, const char*> motivos = {
        {256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ"},
        {563, "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização"}};
    const auto motivo = motivos.find(cStatInut);
    // A refusal carries neither Id, range nor protocol, so a client must not count on reading
    // them.
    if (cStatInut != 102)
      return QStringLiteral(
                 "<retInutNFe xmlns=\"%1\" versao=\"4.00\"><infInut><tpAmb>1</tpAmb>"
                 "<verAplic>SP_NFCE_PL_009_V400</verAplic><cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF>"
                 "<dhRecbto>%4</dhRecbto></infInut></retInutNFe>")
          .arg(kNfe)
          .arg(cStatInut)
          .arg(motivo != motivos.end() ? QString::fromUtf8(motivo->second)
                                       : QStringLiteral("Rejeição: Um número da faixa já foi utilizado"),
               Agora());
    // The range is echoed from the request. One arg call takes nine texts at most, so the tenth
    // place is filled by a second call.
    return QStringLiteral(
               "<retInutNFe xmlns=\"%1\" versao=\"4.00\"><infInut Id=\"ID%2\"><tpAmb>1</tpAmb>"
               "<verAplic>SP_NFCE_PL_009_V400</verAplic><cStat>102</cStat><xMotivo>Inutilização de número "
               "homologado</xMotivo><cUF>35</cUF><ano>%3</ano><CNPJ>%4</CNPJ><mod>%5</mod><serie>%6</serie>"
               "<nNFIni>%7</nNFIni><nNFFin>%8</nNFFin><dhRecbto>%9</dhRecbto><nProt>%10</nProt></infInut>"
               "</retInutNFe>")
        .arg(kNfe, QLatin1String(ProtocoloEvento), Texto(mensagem, QStringLiteral("ano")),
             Texto(mensagem, QStringLiteral("CNPJ")), Texto(mensagem, QStringLiteral("mod")),
             Texto(mensagem, QStringLiteral("serie")), Texto(mensagem, QStringLiteral("nNFIni")),
             Texto(mensagem, QStringLiteral("nNFFin")), Agora())
        .arg(QLatin1String(ProtocoloEvento));
  }
  if (servico == QLatin1String("CscNFCe")) {
    const QString op = Texto(mensagem, QStringLiteral("indOp"));
    const QString ini =
        QStringLiteral("<retAdmCscNFCe xmlns=\"%1\" versao=\"1.00\"><tpAmb>1</tpAmb><indOp>%2</indOp>")
            .arg(kNfe, op);
    // Comes before the operations, so the scenario refuses a query, a new code and a revocation
    // alike.
    if (c == CenarioSefaz::CscRecusado)
      return ini +
             QStringLiteral("<cStat>462</cStat><xMotivo>Rejeição: Código Identificador do CSC no QR-Code "
                            "da NFC-e inexistente</xMotivo></retAdmCscNFCe>");
    // Echoes the identifier and code that were sent. No state is kept: a later query still lists
    // the same two codes.
    if (op == QLatin1String("3"))
      return ini +
             QStringLiteral("<cStat>152</cStat><xMotivo>CSC revogado</xMotivo><dadosCsc><idCsc>%1</idCsc>"
                            "<codigoCsc>%2</codigoCsc></dadosCsc></retAdmCscNFCe>")
                 .arg(Texto(mensagem, QStringLiteral("idCsc")), Texto(mensagem, QStringLiteral("codigoCsc")));
    // A fixed new code whose identifier, 000003, follows the two that the query lists.
    if (op == QLatin1String("2"))
      return ini +
             QStringLiteral("<cStat>151</cStat><xMotivo>CSC gerado</xMotivo><dadosCsc><idCsc>000003</idCsc>"
                            "<codigoCsc>NOVOCSC0000000000000000000000003</codigoCsc></dadosCsc>"
                            "</retAdmCscNFCe>");
    return ini +
           QStringLiteral("<cStat>150</cStat><xMotivo>CSC consultado</xMotivo><dadosCsc><idCsc>000001</idCsc>"
                          "<codigoCsc>A1B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6</codigoCsc></dadosCsc><dadosCsc>"
                          "<idCsc>000002</idCsc><codigoCsc>B2C3D4E5F6G7H8I9J0K1L2M3N4O5P6Q7</codigoCsc>"
                          "</dadosCsc></retAdmCscNFCe>");
  }
  if (servico == QLatin1String("NFeDistribuicaoDFe")) {
    const QString ini = QStringLiteral("<retDistDFeInt xmlns=\"%1\" versao=\"1.01\"><tpAmb>1</tpAmb>"
                                       "<verAplic>AN_1.5.0</verAplic>")
                            .arg(kNfe);
    if (c == CenarioSefaz::Distribuicao589)
      return ini +
             QStringLiteral("<cStat>589</cStat><xMotivo>Rejeição: Número do NSU informado superior ao maior "
                            "NSU da base de dados do Ambiente Nacional</xMotivo><dhResp>%1</dhResp>"
                            "<ultNSU>000000000000000</ultNSU><maxNSU>000000000000004</maxNSU>"
                            "</retDistDFeInt>")
                 .arg(Agora());
    // ultNSU equals maxNSU, which tells the client that it has read everything there is.
    if (c == CenarioSefaz::Distribuicao137)
      return ini + QStringLiteral("<cStat>137</cStat><xMotivo>Nenhum documento localizado</xMotivo>"
                                  "<dhResp>%1</dhResp><ultNSU>000000000000004</ultNSU>"
                                  "<maxNSU>000000000000004</maxNSU></retDistDFeInt>")
                       .arg(Agora());
    const QString k = QLatin1String(ChaveDistribuida);
    // Packs a document as the service delivers it, gzip and then Base64; the schema name tells the
    // client which kind of document is inside.
    const auto zip = [](const char* nsu, const char* schema, const QString& xml) {
      return QStringLiteral("<docZip NSU=\"%1\" schema=\"%2\">%3</docZip>")
          .arg(QLatin1String(nsu), QLatin1String(schema), QString::fromLatin1(Gzip(xml.toUtf8()).toBase64()));
    };
    const QString resNFe =
        QStringLiteral(
            "<resNFe xmlns=\"%1\" versao=\"1.01\"><chNFe>%2</chNFe><CNPJ>44555666000199</CNPJ>"
            "<xNome>Fornecedor Ltda</xNome><IE>123456789</IE><dhEmi>2025-02-14T09:00:00-03:00</dhEmi>"
            "<tpNF>1</tpNF><vNF>150.00</vNF><digVal>AAAA</digVal><dhRecbto>2025-02-14T09:00:01-03:00"
            "</dhRecbto><nProt>135250000077777</nProt><cSitNFe>1</cSitNFe></resNFe>")
            .arg(kNfe, k);
    const QString resEvento =
        QStringLiteral(
            "<resEvento xmlns=\"%1\" versao=\"1.01\"><cOrgao>35</cOrgao><CNPJ>44555666000199</CNPJ>"
            "<chNFe>%2</chNFe><dhEvento>2025-02-15T10:00:00-03:00</dhEvento><tpEvento>110110</tpEvento>"
            "<nSeqEvento>3</nSeqEvento><xEvento>Carta de Correcao</xEvento><dhRecbto>"
            "2025-02-15T10:00:01-03:00</dhRecbto><nProt>135250000077778</nProt></resEvento>")
            .arg(kNfe, k);
    // Holds only the key and the issue date, with no signature or protocol.
    const QString nfeProc =
        QStringLiteral("<nfeProc xmlns=\"%1\" versao=\"4.00\"><NFe><infNFe Id=\"NFe%2\" versao=\"4.00\"><ide>"
                       "<dhEmi>2025-02-14T09:00:00-03:00</dhEmi></ide></infNFe></NFe></nfeProc>")
            .arg(kNfe, k);
    // The sequence "03" has a place marker of its own because "%203" in the pattern would be read
    // as marker 20 followed by a 3.
    const QString procEvento =
        QStringLiteral("<procEventoNFe xmlns=\"%1\" versao=\"1.00\"><evento versao=\"1.00\"><infEvento "
                       "Id=\"ID110110%2%3\"><chNFe>%2</chNFe><dhEvento>2025-02-15T10:00:00-03:00</dhEvento>"
                       "<tpEvento>110110</tpEvento><nSeqEvento>3</nSeqEvento></infEvento></evento>"
                       "</procEventoNFe>")
            .arg(kNfe, k, QStringLiteral("03"));
    // Sends one document of each kind, a summary and a full form of both note and event, in rising
    // NSU order.
    return ini +
           QStringLiteral("<cStat>138</cStat><xMotivo>Documento localizado</xMotivo><dhResp>%1</dhResp>"
                          "<ultNSU>000000000000004</ultNSU><maxNSU>000000000000004</maxNSU>"
                          "<loteDistDFeInt>")
               .arg(Agora()) +
           zip("000000000000001", "resNFe_v1.01.xsd", resNFe) +
           zip("000000000000002", "resEvento_v1.01.xsd", resEvento) +
           zip("000000000000003", "procNFe_v4.00.xsd", nfeProc) +
           zip("000000000000004", "procEventoNFe_v1.00.xsd", procEvento) +
           // A document the client cannot unpack names no file.
           QStringLiteral(
               "<docZip NSU=\"000000000000005\" schema=\"resNFe_v1.01.xsd\">bm90IGd6aXA=</docZip>") +
           QStringLiteral("</loteDistDFeInt></retDistDFeInt>");
  }
  // NFeConsultaProtocolo4
  const QString consultada = Texto(mensagem, QStringLiteral("chNFe"));
  // The protocol of a key carries the digest of the document authorised under it, whatever came after it.
  const auto DigestDaConsulta = [&](const QString& k) {
    // digVal was already replaced by the wrong digest at the top, for the last document received;
    // other keys keep their stored digest.
    if (c == CenarioSefaz::DigValErrado && k == chave) return digVal;
    if (c == CenarioSefaz::DigValCaixa) {
      // The stored digest has its true case and is swapped here, while digVal was swapped at the
      // top. Swapping digVal again would restore the right digest and undo the scenario.
      const QString d = DigValDe(k);
      return d.isEmpty() && k == chave ? digVal : SwapCase(d);
    }
    // The stored digest comes first; the one of the last lot is a fallback for that same key. For
    // other keys without a digest the text is empty, and ProtNFe leaves the element out.
    const QString d = DigValDe(k);
    return d.isEmpty() && k == chave ? digVal : d;
  };
  QString ini = QStringLiteral("<retConsSitNFe %1").arg(cab);
  // The version appears in the opening tag alone at this point, so the replacement cannot touch a
  // protocol or an event added later.
  ini.replace(QLatin1String("versao=\"4.00\""), QStringLiteral("versao=\"%1\"").arg(versaoConsulta));
  if (c == CenarioSefaz::ConsultaAmbiente3)
    ini.replace(QLatin1String("<tpAmb>1</tpAmb>"), QLatin1String("<tpAmb>3</tpAmb>"));
  const std::vector<QString> recebidas = chaves.Todos();
  // An unknown key gets 217 ahead of the scenarios below, so a test that wants one of them needs
  // the key in chaves first.
  if (c == CenarioSefaz::Consulta217 || std::find(recebidas.begin(), recebidas.end(), consultada) == recebidas.end())
    return ini +
           QStringLiteral(
               "<cStat>217</cStat><xMotivo>Rejeição: NF-e não consta na base de dados da SEFAZ</xMotivo>"
               "<cUF>35</cUF><dhRecbto>%1</dhRecbto><chNFe>%2</chNFe></retConsSitNFe>")
               .arg(Agora(), consultada);
  if (c == CenarioSefaz::Consulta102)
    return ini + QStringLiteral("<cStat>102</cStat><xMotivo>Inutilização de número homologado</xMotivo>"
                                "<cUF>35</cUF><dhRecbto>%1</dhRecbto><chNFe>%2</chNFe></retConsSitNFe>")
                     .arg(Agora(), consultada);
  // Covers the denial at authorisation as well, so a later query agrees with the answer the client
  // got for the lot.
  if (c == CenarioSefaz::Consulta110 || c == CenarioSefaz::Denega110)
    return ini + QStringLiteral(
                     "<cStat>110</cStat><xMotivo>Uso Denegado</xMotivo><cUF>35</cUF><dhRecbto>%1</dhRecbto>"
                     "<chNFe>%2</chNFe>")
                     .arg(Agora(), consultada) +
           ProtNFe(consultada, 110, QStringLiteral("Uso Denegado"), DigestDaConsulta(consultada), true) +
           QStringLiteral("</retConsSitNFe>");
  const std::vector<QString> canceladasAgora = canceladas.Todos();
  const bool registrada =
      std::find(canceladasAgora.begin(), canceladasAgora.end(), consultada) != canceladasAgora.end();
  QString eventoRegistrado;
  // The event is looked up only for a cancelled key. It stays empty when the cancellation is known
  // by its key alone, and the made-up event further down is used instead.
  if (registrada) {
    std::lock_guard lock(mutex_);
    const auto e = eventos_.find(consultada);
    if (e != eventos_.end()) eventoRegistrado = e->second;
  }
  // The document's own protocol still says 100; the cancellation shows in the top-level 101 and in
  // the event that follows, given back as it was stored.
  if (!eventoRegistrado.isEmpty())
    return ini +
           QStringLiteral("<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>%1</dhRecbto><chNFe>%2</chNFe>")
               .arg(Agora(), consultada) +
           ProtNFe(consultada, 100, QStringLiteral("Autorizado o uso da NF-e"),
                   DigestDaConsulta(consultada), true) +
           eventoRegistrado + QStringLiteral("</retConsSitNFe>");
  // No stored event here, so a minimal one is written. Its Id is made of the type 110111, the key
  // and the sequence 01, and the last two are joined outside the pattern so that the digits do not
  // run into the marker's number.
  if (c == CenarioSefaz::Consulta101 || registrada)
    return ini +
           QStringLiteral("<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>%1</dhRecbto><chNFe>%2</chNFe>")
               .arg(Agora(), consultada) +
           ProtNFe(consultada, 100, QStringLiteral("Autorizado o uso da NF-e"),
                   DigestDaConsulta(consultada), true) +
           QStringLiteral(
               "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110111%4\">"
               "<tpEvento>110111</tpEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento>"
               "<tpAmb>1</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
               "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%1</chNFe>"
               "<tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento><dhRegEvento>%2</dhRegEvento>"
               "<nProt>%3</nProt></infEvento></retEvento></procEventoNFe></retConsSitNFe>")
               .arg(consultada, Agora(), QLatin1String(ProtocoloEvento), consultada + QStringLiteral("01"));
  // The top-level status is that of an event which is no cancellation (110110), and there is no
  // protNFe in the answer.
  if (c == CenarioSefaz::Consulta135)
    return ini + QStringLiteral("<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                                "<cUF>35</cUF><dhRecbto>%1</dhRecbto><chNFe>%2</chNFe>"
                                "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID110110%2"
                                "01\"><tpEvento>110110</tpEvento></infEvento></evento><retEvento versao=\"1.00\">"
                                "<infEvento><tpAmb>1</tpAmb><verAplic>SP</verAplic><cOrgao>35</cOrgao>"
                                "<cStat>135</cStat><xMotivo>Evento registrado e vinculado a NF-e</xMotivo>"
                                "<chNFe>%2</chNFe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
                                "<dhRegEvento>%1</dhRegEvento><nProt>135250000012399</nProt></infEvento>"
                                "</retEvento></procEventoNFe></retConsSitNFe>")
                     .arg(Agora(), consultada);
  if (c == CenarioSefaz::ConsultaEventos) {
    // A whole processed event: the signed request part as the issuer sent it and the answer part.
    const auto evento = [&](const QString& tipo, const QString& desc, const QString& det, const QString& prot,
                            const QString& dh) {
      // Event type (6 digits), key (44) and sequence (2) make up the identifier that follows "ID".
      const QString id = tipo + consultada + QStringLiteral("01");
      return QStringLiteral(
                 "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento Id=\"ID%1\">"
                 "<cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>11222333000181</CNPJ><chNFe>%2</chNFe>"
                 "<dhEvento>%3</dhEvento><tpEvento>%4</tpEvento><nSeqEvento>1</nSeqEvento>"
                 "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>%5</descEvento>%6"
                 "</detEvento></infEvento></evento><retEvento versao=\"1.00\"><infEvento Id=\"ID%7\">"
                 "<tpAmb>1</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>135</cStat>"
                 "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>%2</chNFe>"
                 "<tpEvento>%4</tpEvento><xEvento>%5</xEvento><nSeqEvento>1</nSeqEvento>"
                 "<dhRegEvento>%3</dhRegEvento><nProt>%7</nProt></infEvento></retEvento></procEventoNFe>")
          .arg(id, consultada, dh, tipo, desc, det, prot);
    };
    // The cancellation comes before the correction letter although its date is a day later, so a
    // client cannot take the order of the events for their order in time.
    return ini +
           QStringLiteral("<cStat>101</cStat><xMotivo>Cancelamento de NF-e homologado</xMotivo><cUF>35</cUF>"
                          "<dhRecbto>%1</dhRecbto><chNFe>%2</chNFe>")
               .arg(Agora(), consultada) +
           ProtNFe(consultada, 100, QStringLiteral("Autorizado o uso da NF-e"),
                   DigestDaConsulta(consultada), true) +
           evento(QStringLiteral("110111"), QStringLiteral("Cancelamento"),
                  QStringLiteral("<nProt>%1</nProt><xJust>Cliente desistiu da compra</xJust>")
                      .arg(QLatin1String(Protocolo)),
                  QLatin1String(ProtocoloEvento), QStringLiteral("2025-04-11T11:30:00-03:00")) +
           evento(QStringLiteral("110110"), QStringLiteral("Carta de Correcao"),
                  QStringLiteral("<xCorrecao>Endereco do destinatario corrigido</xCorrecao><xCondUso>"
                                 "A Carta de Correcao e disciplinada pelo paragrafo 1o-A</xCondUso>"),
                  QStringLiteral("135250000012399"), QStringLiteral("2025-04-10T10:00:00-03:00")) +
           QStringLiteral("</retConsSitNFe>");
  }
  // Authorised out of time: 150 on the query as on the protocol.
  const bool foraDePrazo = cenario_ == CenarioSefaz::Autoriza150;
  // The top level and the protocol inside get the same code and reason, so a client may read
  // either.
  const int cStat = foraDePrazo ? 150 : 100;
  const QString motivo = foraDePrazo ? QStringLiteral("Autorizado o uso da NF-e, autorização fora de prazo")
                                     : QStringLiteral("Autorizado o uso da NF-e");
  // arg fills the lowest markers first: the first call takes %1 and %2, the next two %3 and %4,
  // whatever their order in the text.
  return ini +
         QStringLiteral("<cStat>%3</cStat><xMotivo>%4</xMotivo><cUF>35</cUF>"
                        "<dhRecbto>%1</dhRecbto><chNFe>%2</chNFe>")
             .arg(Agora(), consultada)
             .arg(cStat)
             .arg(motivo) +
         ProtNFe(consultada, cStat, motivo, DigestDaConsulta(consultada), true) +
         QStringLiteral("</retConsSitNFe>");
}

} // namespace bvtest::fakes
