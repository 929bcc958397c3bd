#include "fiscal/nfe/model/KitXmlReader.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QFile>
#include <QRegularExpression>
#include <limits>

namespace kit {

namespace {

[[noreturn]] void NotADate(const QString& s)
{
  throw bv::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(s));
}

[[noreturn]] void NotATime(const QString& s)
{
  throw bv::EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(s));
}

// Digits at [pos, pos+len) as a number, or -1.
int DigitsAt(const QString& s, qsizetype pos, qsizetype len)
{
  if (pos < 0 || pos + len > s.size()) return -1;
  int n = 0;
  for (qsizetype i = pos; i < pos + len; ++i) {
    const char16_t u = s.at(i).unicode();
    if (u < '0' || u > '9') return -1;
    n = n * 10 + (u - '0');
  }
  return n;
}

double MakeDate(const QString& s, int y, int m, int d)
{
  double r;
  if (y < 0 || m < 0 || d < 0 || !bv::TryEncodeDate(y, m, d, r)) NotADate(s);
  return r;
}

double MakeTime(const QString& s, int h, int n, int sec)
{
  double r;
  if (h < 0 || n < 0 || sec < 0 || !bv::TryEncodeTime(h, n, sec, 0, r)) NotATime(s);
  return r;
}

// "YYYY-MM-DD", "YYYY/MM/DD" or "YYYYMMDD", then an optional time ("T" or a blank before it, or nothing in
// the compact form): "hh:nn[:ss]" or "hhnnss"; fractional seconds and a zone offset are ignored.
double ParseIsoDateTime(const QString& s)
{
  int y, m, d;
  qsizetype p;
  if (s.size() >= 10 && (s.at(4) == QLatin1Char('-') || s.at(4) == QLatin1Char('/'))) {
    y = DigitsAt(s, 0, 4);
    m = DigitsAt(s, 5, 2);
    d = DigitsAt(s, 8, 2);
    p = 10;
  } else {
    y = DigitsAt(s, 0, 4);
    m = DigitsAt(s, 4, 2);
    d = DigitsAt(s, 6, 2);
    p = 8;
  }
  const double date = MakeDate(s, y, m, d);
  if (p >= s.size()) return date;
  if (s.at(p) == QLatin1Char('T') || s.at(p) == QLatin1Char(' ')) ++p;
  int h = -1, n = -1, sec = 0;
  if (p + 2 < s.size() && s.at(p + 2) == QLatin1Char(':')) {
    h = DigitsAt(s, p, 2);
    n = DigitsAt(s, p + 3, 2);
    if (p + 5 < s.size() && s.at(p + 5) == QLatin1Char(':')) sec = DigitsAt(s, p + 6, 2);
  } else {
    h = DigitsAt(s, p, 2);
    n = DigitsAt(s, p + 2, 2);
    if (p + 4 < s.size()) sec = DigitsAt(s, p + 4, 2);
  }
  return date + MakeTime(s, h, n, sec);
}

} // namespace

int CasasDecimais(TKitTipoCampo Tipo)
{
  switch (Tipo) {
  case tcDe1:
    return 1;
  case tcDe2:
    return 2;
  case tcDe3:
    return 3;
  case tcDe4:
    return 4;
  case tcDe5:
    return 5;
  case tcDe6:
    return 6;
  case tcDe7:
    return 7;
  case tcDe8:
    return 8;
  case tcDe10:
    return 10;
  default:
    return 0;
  }
}

double IntStringToFloat(const QString& digits, int decimals)
{
  QString t = PadLeft(Trim(digits), decimals, QLatin1Char('0'));
  t.insert(t.size() - decimals, QLatin1Char('.'));
  bool ok = false;
  const double d = t.toDouble(&ok);
  return ok ? d : 0;
}

QString NormalizarTextoBooleano(const QString& s)
{
  return s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ? QStringLiteral("True")
                                                                    : QStringLiteral("False");
}

bv::Value ObterConteudoTag(const TKitXmlNode* ANode, TKitTipoCampo Tipo)
{
  const QString s = ANode ? Trim(ANode->Content()) : QString();
  switch (Tipo) {
  case tcStr:
  case tcEsp:
  case tcStrOrig:
  case tcNumStr:
    return s;
  case tcInt:
  case tcInt64: {
    const QString d = OnlyNumber(s);
    bool ok = false;
    const qlonglong n = d.toLongLong(&ok);
    if (Tipo == tcInt) {
      if (!ok || n > std::numeric_limits<int32_t>::max()) return int32_t(0);
      return int32_t(n);
    }
    return int64_t(ok ? n : 0);
  }
  case tcDe1:
  case tcDe2:
  case tcDe3:
  case tcDe4:
  case tcDe5:
  case tcDe6:
  case tcDe7:
  case tcDe8:
  case tcDe10: {
    if (s.isEmpty()) return 0.0;
    if (ANode && ANode->FloatIsIntString) return IntStringToFloat(s, CasasDecimais(Tipo));
    return StringToFloatDef(s, 0);
  }
  case tcDat:
  case tcDatHor:
  case tcDatCFe:
  case tcDatHorCFe:
    if (s.isEmpty()) return TDateTime(0);
    return TDateTime(ParseIsoDateTime(s));
  case tcDatVcto:
  case tcDatUSA: {
    if (s.isEmpty()) return TDateTime(0);
    const QStringList p = s.split(QLatin1Char('/'));
    if (p.size() != 3) NotADate(s);
    bool o1, o2, o3;
    const int a = p[0].toInt(&o1), b = p[1].toInt(&o2), y = p[2].left(4).toInt(&o3);
    if (!o1 || !o2 || !o3) NotADate(s);
    return TDateTime(Tipo == tcDatVcto ? MakeDate(s, y, b, a) : MakeDate(s, y, a, b));
  }
  case tcDatBol:
    if (s.isEmpty()) return TDateTime(0);
    return TDateTime(MakeDate(s, DigitsAt(s, 4, 4), DigitsAt(s, 2, 2), DigitsAt(s, 0, 2)));
  case tcHor: {
    if (s.isEmpty()) return TDateTime(0);
    const int sec = s.size() >= 8 ? DigitsAt(s, 6, 2) : 0;
    return TDateTime(MakeTime(s, DigitsAt(s, 0, 2), DigitsAt(s, 3, 2), sec));
  }
  case tcHorCFe: {
    if (s.isEmpty()) return TDateTime(0);
    const int sec = s.size() >= 6 ? DigitsAt(s, 4, 2) : 0;
    return TDateTime(MakeTime(s, DigitsAt(s, 0, 2), DigitsAt(s, 2, 2), sec));
  }
  case tcBool:
  case tcBoolStr:
    return NormalizarTextoBooleano(s) == QLatin1String("True");
  }
  return s;
}

QString ObterConteudoAtributo(const TKitXmlAttribute* AAttribute)
{
  return AAttribute ? Trim(AAttribute->Content()) : QString();
}

const TKitXmlNode* FilhoTag(const TKitXmlNode* ANode, const char* nome)
{
  return ANode ? ANode->FindAnyNs(QLatin1String(nome)) : nullptr;
}

QString TextoTag(const TKitXmlNode* ANode, const char* nome)
{
  return ObterConteudoTag(FilhoTag(ANode, nome), tcStr).ToString();
}

int InteiroTag(const TKitXmlNode* ANode, const char* nome)
{
  return ObterConteudoTag(FilhoTag(ANode, nome), tcInt).ToInt32();
}

double DecimalTag(const TKitXmlNode* ANode, const char* nome, TKitTipoCampo Tipo)
{
  return ObterConteudoTag(FilhoTag(ANode, nome), Tipo).ToDouble();
}

TDateTime DataHoraTag(const TKitXmlNode* ANode, const char* nome)
{
  return ObterConteudoTag(FilhoTag(ANode, nome), tcDatHor).ToDateTime();
}

bool LerRaiz(const QString& xml, const std::function<bool(const TKitXmlNode*)>& leia)
{
  if (xml.isEmpty()) return false;
  try {
    TKitXmlDocument doc;
    doc.LoadFromXml(xml);
    const TKitXmlNode* r = doc.Root();
    return r && leia(r);
  } catch (const std::exception&) {
    return false;
  }
}

QString ObterCNPJCPF(const TKitXmlNode* ANode)
{
  if (!ANode) return {};
  QString r = ObterConteudoTag(ANode->FindAnyNs(QStringLiteral("CNPJ")), tcStr).ToString();
  if (r.isEmpty()) r = ObterConteudoTag(ANode->FindAnyNs(QStringLiteral("CPF")), tcStr).ToString();
  return r;
}

// ---- TKitXmlReader ---------------------------------------------------------------------------------------

namespace {

QString DecodificarBytesXml(const QByteArray& bytes)
{
  static const QRegularExpression decl(
      QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([A-Za-z0-9._-]+)[\"']"));
  const QRegularExpressionMatch m = decl.match(QString::fromLatin1(bytes.left(200)));
  const QString enc = m.hasMatch() ? m.captured(1).toUpper() : QString();
  if (enc == QLatin1String("ISO-8859-1") || enc == QLatin1String("LATIN1") ||
      enc == QLatin1String("WINDOWS-1252"))
    return QString::fromLatin1(bytes);
  return QString::fromUtf8(bytes);
}

} // namespace

TKitXmlReader::TKitXmlReader() : FDocument(std::make_unique<TKitXmlDocument>()) {}

TKitXmlReader::~TKitXmlReader() = default;

bv::Value TKitXmlReader::ObterConteudo(const TKitXmlNode* ANode, TKitTipoCampo Tipo) const
{
  return ObterConteudoTag(ANode, Tipo);
}

QString TKitXmlReader::ObterCNPJCPF(const TKitXmlNode* ANode) const
{
  return kit::ObterCNPJCPF(ANode);
}

bool TKitXmlReader::CarregarArquivo(const QString& CaminhoArquivo)
{
  QFile f(CaminhoArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EKitException(
        QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(CaminhoArquivo, f.errorString()));
  return CarregarArquivo(f);
}

bool TKitXmlReader::CarregarArquivo(QIODevice& Stream)
{
  const auto excesso = [] {
    return EKitXmlException(
        QStringLiteral("XML maior que o tamanho máximo permitido (%1 bytes)").arg(TKitXmlDocument::MaxXmlBytes));
  };
  if (Stream.bytesAvailable() > TKitXmlDocument::MaxXmlBytes) throw excesso();
  // A stream that does not tell its size is read in blocks, and cut at the cap.
  QByteArray bytes;
  if (!Stream.isSequential()) bytes = Stream.readAll();
  else for (;;) {
    const QByteArray bloco = Stream.read(64 * 1024);
    if (bloco.isEmpty()) break;
    bytes += bloco;
    if (bytes.size() > TKitXmlDocument::MaxXmlBytes) throw excesso();
  }
  Arquivo = DecodificarBytesXml(bytes);
  return true;
}

} // namespace kit
