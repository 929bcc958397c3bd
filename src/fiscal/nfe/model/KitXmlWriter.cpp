#include "fiscal/nfe/model/KitXmlWriter.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitValidador.h"
#include "fiscal/nfe/model/KitXmlReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kit {

namespace {

const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");

QString Digits2(int n)
{
  return PadLeft(QString::number(n), 2);
}

QString DateText(double dt)
{
  int y, m, d;
  bv::DecodeDate(dt, y, m, d);
  return PadLeft(QString::number(y), 4) + QLatin1Char('-') + Digits2(m) + QLatin1Char('-') + Digits2(d);
}

QString TimeText(double dt, bool separators)
{
  int h, n, s, ms;
  bv::DecodeTime(dt, h, n, s, ms);
  const QChar sep = QLatin1Char(':');
  return separators ? Digits2(h) + sep + Digits2(n) + sep + Digits2(s) : Digits2(h) + Digits2(n) + Digits2(s);
}

bool IsZeroTime(double dt)
{
  int h, n, s, ms;
  bv::DecodeTime(dt, h, n, s, ms);
  return h == 0 && n == 0 && s == 0;
}

// The value as a double: no value (null, unassigned, empty text) counts as 0; false when it does not convert.
bool ValueToDouble(const bv::Value& v, double& out)
{
  out = 0;
  if (v.IsEmpty()) return true;
  switch (v.Type()) {
  case bv::ValueType::String:
  case bv::ValueType::Bytes: {
    const QString t = Trim(v.ToString());
    if (t.isEmpty()) return true;
    return TryStringToFloat(t, out);
  }
  default:
    try {
      out = v.ToDouble();
    } catch (const bv::Exception&) {
      return false;
    }
    return std::isfinite(out);
  }
}

// The value as an integer of the field's width: no value counts as 0; false when it does not convert.
bool ValueToInteger(const bv::Value& v, bool is64, int64_t& out)
{
  out = 0;
  if (v.IsEmpty()) return true;
  bool ok = false;
  if (v.Type() == bv::ValueType::Int32 || v.Type() == bv::ValueType::Int64) {
    out = v.ToInt64();
    ok = true;
  } else {
    const QString t = Trim(v.ToString());
    if (t.isEmpty()) return true;
    out = t.toLongLong(&ok);
  }
  if (ok && !is64 && (out < std::numeric_limits<int32_t>::min() || out > std::numeric_limits<int32_t>::max()))
    ok = false;
  if (!ok) out = 0;
  return ok;
}

// A currency value with fixed decimals, rounded half away from zero: the text FormatFloatFixed gives for its
// double, made from the exact value without a detour through floating point. False beyond 10^11, where
// the double no longer holds every decimal.
bool TextoMoeda(Currency c, int decimals, QChar sep, QString& out)
{
  const int64_t raw = c.Raw();
  if (raw <= -1000000000000000LL || raw >= 1000000000000000LL || decimals < 0 || decimals > 10) return false;
  const bool negativo = raw < 0;
  uint64_t a = uint64_t(negativo ? -raw : raw);
  int escala = 4; // decimals held by a
  if (decimals < 4) {
    uint64_t p = 1;
    for (int k = decimals; k < 4; ++k)
      p *= 10;
    a = (a + p / 2) / p;
    escala = decimals;
  }
  char buf[40];
  int n = 0;
  // Digits from the right: the fraction (zeros beyond the ones held), then the integer part.
  for (int k = decimals; k > escala; --k)
    buf[n++] = '0';
  for (int k = 0; k < escala; ++k) {
    buf[n++] = char('0' + a % 10);
    a /= 10;
  }
  const int fracao = n;
  do {
    buf[n++] = char('0' + a % 10);
    a /= 10;
  } while (a);
  bool zero = true;
  for (int k = 0; k < n; ++k)
    if (buf[k] != '0') zero = false;
  // Laid out once, not a character at a time.
  char16_t texto[44];
  int t = 0;
  if (negativo && !zero) texto[t++] = u'-';
  for (int k = n - 1; k >= fracao; --k)
    texto[t++] = char16_t(buf[k]);
  if (decimals > 0) {
    texto[t++] = sep.unicode();
    for (int k = fracao - 1; k >= 0; --k)
      texto[t++] = char16_t(buf[k]);
  }
  out = QString(reinterpret_cast<const QChar*>(texto), t);
  return true;
}

// Plain forms of the typographic characters that texts pasted from elsewhere carry.
QString FormaSimples(char16_t u)
{
  switch (u) {
  case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x2035:
    return QStringLiteral("'");
  case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x2036:
    return QStringLiteral("\"");
  case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
    return QStringLiteral("-");
  case 0x2022: case 0x2027: case 0x2219:
    return QStringLiteral(".");
  case 0x2026:
    return QStringLiteral("...");
  case 0x2002: case 0x2003: case 0x2004: case 0x2005: case 0x2006: case 0x2007: case 0x2008: case 0x2009:
  case 0x200A: case 0x202F: case 0x205F: case 0x3000:
    return QStringLiteral(" ");
  case 0x20AC:
    return QStringLiteral("EUR");
  case 0x0110: return QStringLiteral("D");
  case 0x0111: return QStringLiteral("d");
  case 0x0141: return QStringLiteral("L");
  case 0x0142: return QStringLiteral("l");
  case 0x0152: return QStringLiteral("OE");
  case 0x0153: return QStringLiteral("oe");
  case 0x2122:
    return QStringLiteral("TM");
  default:
    return {};
  }
}

// The text within U+0020..U+00FF, the characters a text field of the layout may hold (line breaks are kept
// for the line-break option): a tab becomes a blank, typographic quotes, dashes, spaces, the euro and trade
// mark signs their plain forms, a letter beyond Latin-1 its base letter; what has no plain form is dropped.
QString TextoLatin1(const QString& s)
{
  bool limpo = true;
  for (QChar c : s)
    if (c.unicode() > 0xFF || c == QLatin1Char('\t')) {
      limpo = false;
      break;
    }
  if (limpo) return s;
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t u = s.at(i).unicode();
    if (u == u'\t') {
      r += QLatin1Char(' ');
    } else if (u <= 0xFF) {
      r += s.at(i);
    } else if (const QString simples = FormaSimples(u); !simples.isEmpty()) {
      r += simples;
    } else if (QChar::isHighSurrogate(u)) {
      ++i; // beyond the basic plane: no plain form
    } else {
      const QString base = s.mid(i, 1).normalized(QString::NormalizationForm_KD);
      for (QChar b : base)
        if (b.unicode() >= 0x20 && b.unicode() <= 0xFF) r += b;
    }
  }
  return r;
}

// Printable ASCII with no blank at the ends and no two blanks together: the cleaning leaves it as it is.
bool TextoJaLimpo(const QString& s)
{
  if (s.isEmpty()) return true;
  if (s.front() == QLatin1Char(' ') || s.back() == QLatin1Char(' ')) return false;
  char16_t anterior = 0;
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u > 0x7E || (u == u' ' && anterior == u' ')) return false;
    anterior = u;
  }
  return true;
}

} // namespace

TKitXmlWriter::TKitXmlWriter() : FDocument(std::make_unique<TKitXmlDocument>()) {}

TKitXmlWriter::~TKitXmlWriter() = default;

TKitXmlWriterOptions& TKitXmlWriter::Opcoes()
{
  if (!FOpcoes) FOpcoes = CreateOptions();
  return *FOpcoes;
}

TKitXmlNode* TKitXmlWriter::CreateElement(const QString& AName, const QString& ANamespace,
                                          const QString& APrefix)
{
  const QString name = PrefixoPadrao.isEmpty() ? AName : PrefixoPadrao + QLatin1Char(':') + AName;
  return FDocument->CreateElement(name, ANamespace, APrefix);
}

void TKitXmlWriter::wAlerta(const QString& ID, const QString& TAG, const QString& Descricao,
                            const QString& Alerta)
{
  if (Trim(Alerta).isEmpty()) return;
  QString s = Opcoes().FormatoAlerta;
  // The writer does not know the nesting level of a field.
  s.replace(QLatin1String("%TAGNIVEL%"), QString());
  s.replace(QLatin1String("%TAG%"), TAG);
  s.replace(QLatin1String("%ID%"), ID);
  s.replace(QLatin1String("%MSG%"), Alerta);
  s.replace(QLatin1String("%DESCRICAO%"), Trim(Descricao));
  ListaDeAlertas.append(s);
}

QString TKitXmlWriter::LimparTextoXml(const QString& Texto)
{
  if (TextoJaLimpo(Texto)) return Texto;
  const TKitXmlWriterOptions& op = Opcoes();
  // Blanks and Latin-1 letters only (no line break, tab or control character), as most names are: accents,
  // runs of blanks and the blanks at the ends in one pass.
  bool latin1 = true, acima = false;
  for (QChar c : Texto) {
    const char16_t u = c.unicode();
    if (u < 0x20 || u > 0xFF) {
      latin1 = false;
      break;
    }
    if (u >= 0xC0) acima = true;
  }
  if (latin1) {
    const QString base = op.RetirarAcentos && acima ? TiraAcentos(Texto) : Texto;
    QString r(base.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(r.data());
    qsizetype n = 0;
    for (QChar c : base) {
      const char16_t u = c.unicode();
      if (u == u' ' && (n == 0 || (op.RetirarEspacos && o[n - 1] == u' '))) continue;
      o[n++] = u;
    }
    while (n > 0 && o[n - 1] == u' ')
      --n;
    r.truncate(n);
    return r;
  }
  QString r = TextoLatin1(RemoverCaracteresInvalidosXml(Texto));
  if (op.RetirarAcentos) r = TiraAcentos(r);
  if (op.RetirarEspacos)
    while (r.contains(QLatin1String("  ")))
      r.replace(QLatin1String("  "), QLatin1String(" "));
  if (!Trim(r).isEmpty()) {
    r.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    r.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (op.QuebraLinha != QLatin1String("\n")) r.replace(QLatin1Char('\n'), op.QuebraLinha);
  }
  return Trim(r);
}

TKitXmlNode* TKitXmlWriter::AddNode(TKitTipoCampo Tipo, const QString& ID, const QString& TAG, int16_t min,
                                    int16_t max, int16_t ocorrencias, const bv::Value& valor,
                                    const QString& Descricao, bool ParseTextoXML, const QString& Atributo)
{
  if (ocorrencias < 0) return nullptr;
  const QString tag = Trim(TAG), atributo = Atributo.isEmpty() ? QString() : Trim(Atributo);
  // The ID only shows in an alert.
  struct IdAlerta {
    const QString& bruto;
    operator QString() const { return Trim(bruto); }
  } const id{ID};
  const TKitXmlWriterOptions& op = Opcoes();
  int nMin = min, nMax = max;
  QString texto;
  bool vazio = false;

  switch (Tipo) {
  case tcStr:
  case tcStrOrig:
    texto = valor.ToString();
    // An optional empty text is not written and breaks no size rule: nothing to clean or check.
    if (texto.isEmpty() && ocorrencias == 0) return nullptr;
    if (Tipo == tcStr) texto = Trim(texto);
    vazio = texto.isEmpty();
    break;
  case tcNumStr:
    texto = Trim(valor.ToString());
    vazio = texto.isEmpty();
    texto = PadLeft(texto, nMin);
    break;
  case tcEsp:
    texto = valor.IsEmpty() ? QString() : Trim(valor.ToString());
    vazio = texto.isEmpty();
    if (!StrIsNumber(texto)) wAlerta(id, tag, Descricao, kConteudoInvalido);
    break;
  case tcInt:
  case tcInt64: {
    int64_t n;
    // A value that is not a whole number is an alert, not a silent 0.
    if (!ValueToInteger(valor, Tipo == tcInt64, n))
      wAlerta(id, tag, Descricao,
              kConteudoInvalido + QStringLiteral(" [") + valor.ToString() + QLatin1Char(']'));
    // An optional zero is not written and its text ("0", padded) breaks no size rule: nothing to check.
    else if (n == 0 && ocorrencias == 0 && std::max(1, nMin) <= nMax)
      return nullptr;
    texto = QString::number(n);
    vazio = n == 0 && ocorrencias == 0;
    texto = PadLeft(texto, nMin);
    break;
  }
  case tcDat:
  case tcDatCFe:
  case tcDatVcto: {
    const double dt = valor.ToDateTime();
    vazio = std::trunc(dt) == 0;
    const QString iso = DateText(dt);
    if (Tipo == tcDat)
      texto = iso;
    else if (Tipo == tcDatCFe)
      texto = OnlyNumber(iso);
    else
      texto = iso.mid(8, 2) + QLatin1Char('/') + iso.mid(5, 2) + QLatin1Char('/') + iso.left(4);
    break;
  }
  case tcDatHor: {
    const double dt = valor.ToDateTime();
    vazio = std::trunc(dt) == 0;
    texto = DateText(dt) + QLatin1Char('T') + TimeText(dt, true);
    break;
  }
  case tcHor:
  case tcHorCFe: {
    const double dt = valor.ToDateTime();
    vazio = IsZeroTime(dt);
    texto = TimeText(dt, Tipo == tcHor);
    break;
  }
  case tcBool: {
    bool b = false;
    try {
      b = valor.IsEmpty() ? false : valor.ToBool();
    } catch (const bv::Exception&) {
      wAlerta(id, tag, Descricao,
              kConteudoInvalido + QStringLiteral(" [") + valor.ToString() + QLatin1Char(']'));
    }
    texto = b ? QStringLiteral("true") : QStringLiteral("false");
    break;
  }
  case tcDe2:
  case tcDe3:
  case tcDe4:
  case tcDe5:
  case tcDe6:
  case tcDe7:
  case tcDe8:
  case tcDe10: {
    if (!op.SuprimirDecimais) {
      ++nMin;
      ++nMax;
    }
    double d;
    if (valor.Type() == bv::ValueType::Currency && !op.SuprimirDecimais) {
      const Currency c = valor.ToCurrency();
      // An optional zero is not written and its text breaks no size rule: nothing to format.
      if (c.Raw() == 0 && ocorrencias == 0 && std::max(CasasDecimais(Tipo) + 2, nMin) <= nMax) return nullptr;
      d = c.ToDouble();
      if (!TextoMoeda(c, CasasDecimais(Tipo), op.DecimalChar, texto))
        texto = FormatFloatFixed(d, CasasDecimais(Tipo), op.DecimalChar);
    } else {
      const bool numero = ValueToDouble(valor, d);
      // An optional zero is not written and its text breaks no size rule: nothing to format.
      if (numero && d == 0 && ocorrencias == 0 && !op.SuprimirDecimais &&
          std::max(CasasDecimais(Tipo) + 2, nMin) <= nMax)
        return nullptr;
      if (!numero) {
        // A number that does not convert is an alert, never a silent zero.
        wAlerta(id, tag, Descricao,
                kConteudoInvalido + QStringLiteral(" [") + valor.ToString() + QLatin1Char(']'));
        texto = QStringLiteral("0.00");
        d = 0;
      } else if (op.SuprimirDecimais && d == std::trunc(d)) {
        texto = FormatFloatFixed(d, 0);
      } else {
        texto = FormatFloatFixed(d, CasasDecimais(Tipo), op.DecimalChar);
      }
    }
    vazio = d == 0 && ocorrencias == 0;
    texto = PadLeft(texto, nMin);
    break;
  }
  default: // tcDe1, tcDatHorCFe, tcDatUSA, tcBoolStr, tcDatBol: no writing rule
    break;
  }

  // A text is cleaned before its size is checked, so that the check sees what is written.
  const bool textoLimpo = ParseTextoXML && (Tipo == tcStr || Tipo == tcStrOrig || Tipo == tcNumStr);
  if (textoLimpo) {
    texto = LimparTextoXml(texto);
    vazio = vazio || texto.isEmpty();
  }

  // Size checks on the formatted text.
  QString msg;
  if (vazio && ocorrencias == 1 && nMin > 0) msg = QStringLiteral("Nenhum valor informado");
  const int len = int(texto.size());
  if (len < nMin && msg.isEmpty() && len > 1) msg = QStringLiteral("Tamanho menor que o mínimo permitido");
  if (len > nMax) msg = QStringLiteral("Tamanho maior que o máximo permitido");
  if (!msg.isEmpty() && !msg.contains(QLatin1String("Nenhum valor informado")) && !vazio)
    msg += QStringLiteral(" [") + valor.ToString() + QLatin1Char(']');
  if (!msg.isEmpty()) wAlerta(id, tag, Descricao, msg);

  if (op.SomenteValidar) return nullptr;
  if (vazio && ocorrencias == 1) return CreateElement(tag);
  if (ocorrencias == 1 || !vazio) {
    TKitXmlNode* el = CreateElement(tag);
    el->SetContent(ParseTextoXML && !textoLimpo ? LimparTextoXml(texto) : texto);
    if (!atributo.isEmpty()) {
      const qsizetype eq = atributo.indexOf(QLatin1Char('='));
      const QString name = Trim(eq >= 0 ? atributo.left(eq) : atributo);
      QString value = eq >= 0 ? Trim(atributo.mid(eq + 1)) : QString();
      if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
        value = value.mid(1, value.size() - 2);
      el->SetAttribute(name, value);
    }
    return el;
  }
  return nullptr;
}

TKitXmlNode* TKitXmlWriter::AddNodeCNPJCPF(const QString& IDCNPJ, const QString& IDCPF,
                                           const QString& CNPJCPF, bool obrigatorio, bool PreencheZeros)
{
  QString numero = OnlyAlphaNum(Trim(CNPJCPF));
  qsizetype n = numero.size();
  const int16_t ocorrencias = obrigatorio ? 1 : 0;
  TKitXmlNode* r;
  if (n >= 1 && n <= 11) {
    if (PreencheZeros && n != 11) {
      numero = PadLeft(numero, 11);
      n = 11;
    }
    r = AddNode(tcStr, IDCPF, QStringLiteral("CPF"), 0, 11, ocorrencias, numero, QString(), true);
    if (!TKitValidador::ValidarCPF(numero).isEmpty())
      wAlerta(IDCPF, QStringLiteral("CPF"), QStringLiteral("CPF"), kConteudoInvalido);
  } else {
    if (PreencheZeros && n != 14 && (obrigatorio || n > 0)) {
      numero = PadLeft(numero, 14);
      n = 14;
    }
    r = AddNode(tcStr, IDCNPJ, QStringLiteral("CNPJ"), 0, 14, ocorrencias, numero, QString(), true);
    if (n > 0 && !TKitValidador::ValidarCNPJ(numero).isEmpty())
      wAlerta(IDCNPJ, QStringLiteral("CNPJ"), QStringLiteral("CNPJ"), kConteudoInvalido);
  }
  if (n != 0 && n != 11 && n != 14)
    wAlerta(IDCNPJ + QLatin1Char('-') + IDCPF, QStringLiteral("CNPJ-CPF"), QStringLiteral("CNPJ/CPF"),
            kConteudoInvalido);
  return r;
}

TKitXmlNode* TKitXmlWriter::AddNodeCNPJ(const QString& ID, const QString& CNPJ, int cPais, bool obrigatorio)
{
  if (cPais != 1058) return AddNode(tcStr, ID, QStringLiteral("CNPJ"), 0, 0, 1, QString(), QString(), true);
  const QString cnpj = OnlyAlphaNum(Trim(CNPJ)).toUpper();
  TKitXmlNode* r = AddNode(tcStr, ID, QStringLiteral("CNPJ"), 14, 14, obrigatorio ? 1 : 0, cnpj,
                           QStringLiteral("CNPJ(MF)"), true);
  if (!TKitValidador::ValidarCNPJ(cnpj).isEmpty())
    wAlerta(ID, QStringLiteral("CNPJ"), QStringLiteral("CNPJ(MF)"), kConteudoInvalido);
  return r;
}

TKitXmlNode* TKitXmlWriter::GerarSignature(const TSignature& Signature)
{
  const QString algorithm = QStringLiteral("Algorithm");
  TKitXmlNode* sig = FDocument->CreateElement(QStringLiteral("Signature"), QLatin1String(xmldsig::Namespace));
  TKitXmlNode* signedInfo = sig->AddChild(QStringLiteral("SignedInfo"));
  signedInfo->AddChild(QStringLiteral("CanonicalizationMethod"))
      ->SetAttribute(algorithm, QLatin1String(xmldsig::C14N));
  signedInfo->AddChild(QStringLiteral("SignatureMethod"))
      ->SetAttribute(algorithm, QLatin1String(xmldsig::RsaSha1));
  TKitXmlNode* reference = signedInfo->AddChild(QStringLiteral("Reference"));
  reference->SetAttribute(QStringLiteral("URI"), Signature.URI);
  TKitXmlNode* transforms = reference->AddChild(QStringLiteral("Transforms"));
  transforms->AddChild(QStringLiteral("Transform"))
      ->SetAttribute(algorithm, QLatin1String(xmldsig::Enveloped));
  transforms->AddChild(QStringLiteral("Transform"))->SetAttribute(algorithm, QLatin1String(xmldsig::C14N));
  reference->AddChild(QStringLiteral("DigestMethod"))->SetAttribute(algorithm, QLatin1String(xmldsig::Sha1));
  reference->AddChild(QStringLiteral("DigestValue"))->SetContent(Signature.DigestValue);
  sig->AddChild(QStringLiteral("SignatureValue"))->SetContent(Signature.SignatureValue);
  sig->AddChild(QStringLiteral("KeyInfo"))
      ->AddChild(QStringLiteral("X509Data"))
      ->AddChild(QStringLiteral("X509Certificate"))
      ->SetContent(Signature.X509Certificate);
  return sig;
}

} // namespace kit
