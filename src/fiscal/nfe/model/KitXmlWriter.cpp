#include "fiscal/nfe/model/KitXmlWriter.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitValidador.h"
#include "fiscal/nfe/model/KitXmlReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

// A currency value with fixed decimals, rounded half away from zero, in ASCII into out: the text
// FormatFloatFixed gives for its double, made from the exact value without a detour through floating point.
// Its length, or -1 beyond 10^11, where the double no longer holds every decimal.
int TextoMoeda(Currency c, int decimals, char sep, char* out)
{
  const int64_t raw = c.Raw();
  if (raw <= -1000000000000000LL || raw >= 1000000000000000LL || decimals < 0 || decimals > 10) return -1;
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
  // Digits of a, at least one before the point; the text is laid out from its right end: the zeros beyond
  // the decimals held, the decimals held, the separator, the integer part, the sign of a value not zero.
  int m = 1;
  for (uint64_t u = a / 10; u; u /= 10)
    ++m;
  if (m <= escala) m = escala + 1;
  const bool menos = negativo && a != 0;
  const int n = int(menos) + m + (decimals - escala) + int(decimals > 0);
  char* o = out + n;
  for (int k = escala; k < decimals; ++k)
    *--o = '0';
  for (int k = 0; k < escala; ++k) {
    *--o = char('0' + a % 10);
    a /= 10;
  }
  if (decimals > 0) *--o = sep;
  for (int k = escala; k < m; ++k) {
    *--o = char('0' + a % 10);
    a /= 10;
  }
  if (menos) *--o = '-';
  return n;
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
// With 'ascii', the text is laid out there as well (room for s.size() characters).
bool TextoJaLimpo(const QString& s, char* ascii = nullptr)
{
  if (s.isEmpty()) return true;
  if (s.front() == QLatin1Char(' ') || s.back() == QLatin1Char(' ')) return false;
  char16_t anterior = 0;
  const char16_t* u = reinterpret_cast<const char16_t*>(s.constData());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = u[i];
    if (c < 0x20 || c > 0x7E || (c == u' ' && anterior == u' ')) return false;
    if (ascii) ascii[i] = char(c);
    anterior = c;
  }
  return true;
}

// The text of a field. Numbers, codes and texts that need no cleaning are short printable ASCII, laid out in
// place and given to the element as they are; any other text is a QString.
class TextoCampo {
public:
  static constexpr qsizetype kCapacidade = 256;

  // The text when it is not laid out in ASCII.
  QString texto;

  char* Ascii() { return ascii_; }
  // The text laid out in Ascii() holds n characters; false for none (n < 0).
  bool DefineAscii(qsizetype n)
  {
    n_ = n;
    return n >= 0;
  }
  bool EhAscii() const { return n_ >= 0; }
  void Usa(QString t)
  {
    texto = std::move(t);
    n_ = -1;
  }
  qsizetype Tamanho() const { return n_ >= 0 ? n_ : texto.size(); }

  // The text, when the cleaning leaves it as it is, laid out in ASCII.
  bool AsciiLimpo()
  {
    return texto.size() < kCapacidade && TextoJaLimpo(texto, ascii_) && DefineAscii(texto.size());
  }
  void Inteiro(int64_t n) { DefineAscii(std::to_chars(ascii_, ascii_ + kCapacidade, n).ptr - ascii_); }
  // A number laid out with "." gets its separator: printable ASCII stays laid out, any other character makes
  // the text a QString.
  void Separador(QChar sep, int decimals)
  {
    if (decimals <= 0 || n_ < 0) return;
    const qsizetype onde = n_ - decimals - 1;
    if (sep.unicode() >= 0x20 && sep.unicode() <= 0x7E) {
      ascii_[onde] = char(sep.unicode());
      return;
    }
    Usa(QString::fromLatin1(ascii_, n_));
    texto[onde] = sep;
  }
  // Zeros on the left up to 'tamanho' characters, as PadLeft.
  void ZerosAEsquerda(int tamanho)
  {
    if (n_ < 0 || tamanho >= kCapacidade) {
      if (n_ >= 0) Usa(QString::fromLatin1(ascii_, n_));
      texto = PadLeft(texto, tamanho);
    } else if (n_ < tamanho) {
      std::memmove(ascii_ + (tamanho - n_), ascii_, size_t(n_));
      std::memset(ascii_, '0', size_t(tamanho - n_));
      n_ = tamanho;
    }
  }
  void Escreve(TKitXmlNode* el) const
  {
    if (n_ >= 0)
      el->SetAsciiContent(ascii_, n_);
    else
      el->SetContent(texto);
  }

private:
  char ascii_[kCapacidade];
  qsizetype n_ = -1;
};

} // namespace

TKitXmlWriter::TKitXmlWriter() : FDocument(std::make_unique<TKitXmlDocument>()) {}

TKitXmlWriter::~TKitXmlWriter() = default;

TKitXmlNode* TKitXmlWriter::CreateElement(const QString& AName, const QString& ANamespace,
                                          const QString& APrefix)
{
  if (PrefixoPadrao.isEmpty()) return FDocument->CreateElement(AName, ANamespace, APrefix);
  return FDocument->CreateElement(PrefixoPadrao + QLatin1Char(':') + AName, ANamespace, APrefix);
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
  // The ID only shows in an alert; the tag, in an alert and in the element. Both are trimmed where used.
  struct Aparado {
    const QString& bruto;
    operator QString() const { return Trim(bruto); }
  } const id{ID}, tag{TAG};
  const TKitXmlWriterOptions& op = Opcoes();
  int nMin = min, nMax = max;
  TextoCampo t;
  bool vazio = false;

  switch (Tipo) {
  case tcStr:
  case tcStrOrig:
    t.texto = valor.ToString();
    // An optional empty text is not written and breaks no size rule: nothing to clean or check.
    if (t.texto.isEmpty() && ocorrencias == 0) return nullptr;
    // A text the cleaning leaves as it is (codes, most names) has no blanks to trim either.
    if (ParseTextoXML && t.AsciiLimpo()) {
      vazio = t.Tamanho() == 0;
      break;
    }
    if (Tipo == tcStr) t.texto = Trim(t.texto);
    vazio = t.texto.isEmpty();
    break;
  case tcNumStr:
    t.texto = Trim(valor.ToString());
    vazio = t.texto.isEmpty();
    t.texto = PadLeft(t.texto, nMin);
    break;
  case tcEsp:
    t.texto = valor.IsEmpty() ? QString() : Trim(valor.ToString());
    vazio = t.texto.isEmpty();
    if (!StrIsNumber(t.texto)) wAlerta(id, tag, Descricao, kConteudoInvalido);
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
    t.Inteiro(n);
    vazio = n == 0 && ocorrencias == 0;
    t.ZerosAEsquerda(nMin);
    break;
  }
  case tcDat:
  case tcDatCFe:
  case tcDatVcto: {
    const double dt = valor.ToDateTime();
    vazio = std::trunc(dt) == 0;
    const QString iso = DateText(dt);
    if (Tipo == tcDat)
      t.Usa(iso);
    else if (Tipo == tcDatCFe)
      t.Usa(OnlyNumber(iso));
    else
      t.Usa(iso.mid(8, 2) + QLatin1Char('/') + iso.mid(5, 2) + QLatin1Char('/') + iso.left(4));
    break;
  }
  case tcDatHor: {
    const double dt = valor.ToDateTime();
    vazio = std::trunc(dt) == 0;
    t.Usa(DateText(dt) + QLatin1Char('T') + TimeText(dt, true));
    break;
  }
  case tcHor:
  case tcHorCFe: {
    const double dt = valor.ToDateTime();
    vazio = IsZeroTime(dt);
    t.Usa(TimeText(dt, Tipo == tcHor));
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
    t.Usa(b ? QStringLiteral("true") : QStringLiteral("false"));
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
    const int casas = CasasDecimais(Tipo);
    double d;
    if (valor.Type() == bv::ValueType::Currency && !op.SuprimirDecimais) {
      const Currency c = valor.ToCurrency();
      // An optional zero is not written and its text breaks no size rule: nothing to format.
      if (c.Raw() == 0 && ocorrencias == 0 && std::max(casas + 2, nMin) <= nMax) return nullptr;
      d = c.ToDouble();
      if (t.DefineAscii(TextoMoeda(c, casas, '.', t.Ascii())))
        t.Separador(op.DecimalChar, casas);
      else
        t.Usa(FormatFloatFixed(d, casas, op.DecimalChar));
    } else {
      const bool numero = ValueToDouble(valor, d);
      // An optional zero is not written and its text breaks no size rule: nothing to format.
      if (numero && d == 0 && ocorrencias == 0 && !op.SuprimirDecimais && std::max(casas + 2, nMin) <= nMax)
        return nullptr;
      if (!numero) {
        // A number that does not convert is an alert, never a silent zero.
        wAlerta(id, tag, Descricao,
                kConteudoInvalido + QStringLiteral(" [") + valor.ToString() + QLatin1Char(']'));
        t.Usa(QStringLiteral("0.00"));
        d = 0;
      } else {
        const int decimais = op.SuprimirDecimais && d == std::trunc(d) ? 0 : casas;
        if (t.DefineAscii(FormatFloatFixed(d, decimais, '.', t.Ascii(), TextoCampo::kCapacidade)))
          t.Separador(op.DecimalChar, decimais);
        else
          t.Usa(FormatFloatFixed(d, decimais, op.DecimalChar));
      }
    }
    vazio = d == 0 && ocorrencias == 0;
    t.ZerosAEsquerda(nMin);
    break;
  }
  default: // tcDe1, tcDatHorCFe, tcDatUSA, tcBoolStr, tcDatBol: no writing rule
    break;
  }

  // A text is cleaned before its size is checked, so that the check sees what is written.
  const bool textoLimpo = ParseTextoXML && (Tipo == tcStr || Tipo == tcStrOrig || Tipo == tcNumStr);
  if (textoLimpo && !t.EhAscii()) {
    t.texto = LimparTextoXml(t.texto);
    vazio = vazio || t.texto.isEmpty();
  }

  // Size checks on the formatted text; the text of an alert is made only when there is one.
  enum { kSemAlerta, kNenhumValor, kMenor, kMaior } problema = kSemAlerta;
  if (vazio && ocorrencias == 1 && nMin > 0) problema = kNenhumValor;
  const int len = int(t.Tamanho());
  if (len < nMin && problema == kSemAlerta && len > 1) problema = kMenor;
  if (len > nMax) problema = kMaior;
  if (problema != kSemAlerta) {
    QString msg = problema == kNenhumValor ? QStringLiteral("Nenhum valor informado")
                  : problema == kMenor     ? QStringLiteral("Tamanho menor que o mínimo permitido")
                                           : QStringLiteral("Tamanho maior que o máximo permitido");
    if (problema != kNenhumValor && !vazio) msg += QStringLiteral(" [") + valor.ToString() + QLatin1Char(']');
    wAlerta(id, tag, Descricao, msg);
  }

  if (op.SomenteValidar) return nullptr;
  if (vazio && ocorrencias == 1) return CreateElement(tag);
  if (ocorrencias == 1 || !vazio) {
    TKitXmlNode* el = CreateElement(tag);
    // The other types are cleaned as they are written; ASCII that the cleaning leaves as it is goes laid out.
    if (ParseTextoXML && !textoLimpo && !t.EhAscii() && !t.AsciiLimpo()) t.texto = LimparTextoXml(t.texto);
    t.Escreve(el);
    if (const QString atributo = Atributo.isEmpty() ? QString() : Trim(Atributo); !atributo.isEmpty()) {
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
