/*
 * Writes the fields of a number-range voiding as its XML request and fills them again from stored
 * text. GerarXML derives the Id from the fields, builds the tree through a writer and adds a
 * signature read earlier; LerXMLFromString takes a request alone or inside its processed document
 * and gives the same text to the answer's reader. The file name is cut from ID, so ID has to be
 * built or read first.
 */
#include "fiscal/nfe/webservices/KitNFe.Inut.h"

#include "fiscal/nfe/model/KitXmlReader.h"
#include "fiscal/nfe/model/KitXmlWriter.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QFile>

namespace kit {
namespace {

const QString kNameSpaceNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

// Pads on the left up to n digits and does not cut: 7 with n = 3 gives 007, while 1234 with n = 3
// stays 1234.
QString Zeros(int v, int n)
{
  return QStringLiteral("%1").arg(v, n, 10, QLatin1Char('0'));
}

// Every field of the request goes through the writer: texts are escaped and cleaned of what the schema
// refuses; the justification keeps its accents and its blanks.
class TEscritorInut final : public TKitXmlWriter {
public:
  bool GerarXml() override { return true; }

protected:
  std::unique_ptr<TKitXmlWriterOptions> CreateOptions() override
  {
    auto o = std::make_unique<TKitXmlWriterOptions>();
    o->RetirarAcentos = false;
    o->RetirarEspacos = false;
    return o;
  }
};

} // namespace

// Anything but ASCII letters and digits is dropped, so no text of an Id reaches another folder.
QString PrefixoIdInut(const QString& Id)
{
  return OnlyAlphaNum(ExtrairChaveAcesso(Id.trimmed()));
}

QString TinutNFe::GerarXML()
{
  const QString d = OnlyAlphaNum(CNPJ).toUpper();
  // An 11-character document counts as a CPF only when cUF is 51; three zeros in front then bring
  // it to the 14 places a CNPJ takes in the Id.
  const bool cpf = cUF == 51 && d.size() == 11;
  // The year is padded to four digits before the cut, so 2024 and 24 both give 24. With cUF 35,
  // modelo 55, serie 1 and numbers 10 to 12, the Id is ID, 35, 24, the document, 55, 001,
  // 000000010 and 000000012.
  ID = QStringLiteral("ID") + Zeros(cUF, 2) + Zeros(ano, 4).mid(2, 2) + (cpf ? QStringLiteral("000") + d : d) +
       Zeros(modelo, 2) + Zeros(serie, 3) + Zeros(nNFIni, 9) + Zeros(nNFFin, 9);
  // Changes the field itself, not a copy: 2024 becomes 24, and a second call still yields the same
  // Id.
  if (ano > 2000) ano -= 2000;
  TEscritorInut w;
  TKitXmlNode* raiz = w.CreateElement(QStringLiteral("inutNFe"), kNameSpaceNFe);
  raiz->SetAttribute(QStringLiteral("versao"), Versao);
  w.Document().SetRoot(raiz);
  TKitXmlNode* inf = w.CreateElement(QStringLiteral("infInut"));
  inf->SetAttribute(QStringLiteral("Id"), ID);
  raiz->AppendChild(inf);
  const auto add = [&](TKitTipoCampo tipo, const char* tag, int max, const bv::Value& valor, int min = 1) {
    if (TKitXmlNode* n = w.AddNode(tipo, {}, QLatin1String(tag), int16_t(min), int16_t(max), 1, valor))
      inf->AppendChild(n);
  };
  add(tcStr, "tpAmb", 1, TipoAmbienteToStr(tpAmb));
  add(tcStr, "xServ", 10, QStringLiteral("INUTILIZAR"));
  add(tcInt, "cUF", 2, cUF);
  add(tcInt, "ano", 2, ano);
  add(tcStr, cpf ? "CPF" : "CNPJ", 14, d);
  add(tcInt, "mod", 2, modelo);
  add(tcInt, "serie", 3, serie);
  add(tcInt, "nNFIni", 9, nNFIni);
  add(tcInt, "nNFFin", 9, nNFFin);
  add(tcStr, "xJust", 255, xJust, 15);
  QString xml = w.Document().Xml();
  // A request read back with its signature is written with it, after infInut.
  if (!signature.URI.isEmpty()) {
    const qsizetype fim = xml.lastIndexOf(QLatin1String("</inutNFe>"));
    if (fim >= 0) xml.insert(fim, signature.GerarXML());
  }
  return xml;
}

bool TinutNFe::LerXML(const QString& ArquivoXML)
{
  QFile f(ArquivoXML);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return LerXMLFromString(QString::fromUtf8(f.readAll()));
}

QString TinutNFe::ObterNomeArquivo() const
{
  return PrefixoIdInut(ID) + QStringLiteral("-ped-inu.xml");
}

bool TinutNFe::LerXMLFromString(const QString& AXML)
{
  try {
    TKitXmlDocument doc;
    doc.LoadFromXml(AXML);
    XML = AXML;
    const TKitXmlNode* raiz = doc.Root();
    if (!raiz) return false;
    const TKitXmlNode* pedido = raiz;
    if (raiz->LocalName().toLower() == QLatin1String("procinutnfe")) {
      Versao = raiz->AttributeValue(QStringLiteral("versao"));
      pedido = raiz->FindAnyNs(QStringLiteral("inutNFe"));
    }
    if (const TKitXmlNode* inf = pedido ? pedido->FindAnyNs(QStringLiteral("infInut")) : nullptr) {
      ID = inf->AttributeValue(QStringLiteral("Id"));
      tpAmb = StrToTipoAmbiente(TextoTag(inf, "tpAmb"));
      cUF = InteiroTag(inf, "cUF");
      ano = InteiroTag(inf, "ano");
      CNPJ = ObterCNPJCPF(inf);
      modelo = InteiroTag(inf, "mod");
      serie = InteiroTag(inf, "serie");
      nNFIni = InteiroTag(inf, "nNFIni");
      nNFFin = InteiroTag(inf, "nNFFin");
      xJust = TextoTag(inf, "xJust");
    }
    if (pedido)
      for (const TKitXmlNode* c : pedido->Childrens())
        if (c->Name() == QLatin1String("Signature")) {
          LerSignature(c, signature);
          break;
        }
    // The answer part: of a bare request it holds no status.
    TRetInutNFe ret;
    ret.XmlRetorno = AXML;
    if (ret.LerXml()) {
      // The request's own Id wins over the answer's, while the environment is taken from the
      // answer.
      if (ID.isEmpty()) ID = ret.Id;
      tpAmb = ret.tpAmb;
      RetInutNFe = ret;
      if (RetInutNFe.xJust.isEmpty()) RetInutNFe.xJust = xJust;
    }
    return true;
  } catch (const std::exception&) {
    // Fields filled before the exception keep their new values; only the result tells of the
    // failure.
    return false;
  }
}

} // namespace kit
