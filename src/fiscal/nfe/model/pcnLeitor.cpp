/*
 * Reads XML by searching its text, without building a tree. CarregarArquivo fills Arquivo; rExtrai
 * cuts an element out of the level above and leaves it in Grupo, where rCampo and rAtributo look
 * for fields and attributes and convert them. Levels must be extracted from the outside in,
 * because level n is searched within the text last stored for level n-1. GroupStore and
 * GroupRestore keep a stack of Grupo alone and leave the levels as they are.
 * DecodificarEntidadesXml stands apart, with its own table of entities.
 */
#include "fiscal/nfe/model/pcnLeitor.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"
#include "fiscal/nfe/model/KitXmlReader.h"

#include <QFile>
#include <QHash>

namespace kit {

namespace {

// Slot 0 holds the whole document, which leaves 1 to 10 as the levels rExtrai accepts.
constexpr int kNiveis = 11;

// Named entities of the Latin-1 letters and signs, U+00A0 to U+00FF in order.
constexpr const char* kLatin1Entidades[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Of those, the ones a field's text turns into characters: the no-break space and the accented letters (not
// Æ, Ð, Þ, ß, their small forms, nor the signs); any other name stays as written.
constexpr bool NomeDeTexto(char16_t c)
{
  // For example 0xE7 (ç) passes, while 0xE6 (æ) and 0xF7 (÷) do not. 0xA9 (©) lies below the
  // letters, so "&copy;" stays as written in a field, although DecodificarEntidadesXml turns it
  // into the sign.
  return c == 0xA0 || (c >= 0xC0 && c != 0xC6 && c != 0xD0 && c != 0xD7 && c != 0xDE && c != 0xDF && c != 0xE6 &&
                       c != 0xF0 && c != 0xF7 && c != 0xFE);
}

// Appends the character of a numeric reference ("#123", "#x1F"); false when it is none.
bool AppendNumericRef(const QString& name, QString& out, bool decimalOnly39)
{
  if (name.size() < 2 || name.at(0) != QLatin1Char('#')) return false;
  bool ok = false;
  uint cp;
  const bool hexa = name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X');
  // Eight digits at most keep the number within 32 bits in either base: FFFFFFFF is the largest
  // hexadecimal one.
  const QString digitos = name.mid(hexa ? 2 : 1);
  // Digits only: no sign, blank or prefix.
  if (digitos.isEmpty() || digitos.size() > 8) return false;
  // QChar::isDigit also accepts the digits of other scripts, hence the bound at 0x7F.
  for (const QChar d : digitos)
    if (!(d.isDigit() || (hexa && QStringLiteral("abcdefABCDEF").contains(d))) || d.unicode() > 0x7F) return false;
  if (hexa) {
    cp = digitos.toUInt(&ok, 16);
  } else {
    // With decimalOnly39 the one decimal form accepted is exactly "#39"; "#65" and even "#039" are
    // refused. Hexadecimal references took the branch above and are not restricted.
    if (decimalOnly39 && name != QLatin1String("#39")) return false;
    cp = digitos.toUInt(&ok, 10);
  }
  // Refuses zero, numbers beyond the last Unicode code point and the surrogate range, none of
  // which is a character that XML text may hold.
  if (!ok || cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  const char32_t c = char32_t(cp);
  // A code point above 0xFFFF adds two UTF-16 units, so out may grow by more than one.
  out += QString::fromUcs4(&c, 1);
  return true;
}

// Single pass, so that "&amp;lt;" becomes "&lt;" and not "<".
QString DecodeRefs(const QString& s, bool full)
{
  if (!s.contains(QLatin1Char('&'))) return s;
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar c = s.at(i);
    if (c != QLatin1Char('&')) {
      r += c;
      continue;
    }
    // A semicolon more than 12 places on is taken to belong to the running text, and the "&" is
    // kept as it is. Scanning then goes on with the next character, so a real reference further
    // along is still found.
    const qsizetype semi = s.indexOf(QLatin1Char(';'), i + 1);
    if (semi < 0 || semi - i > 12) {
      r += c;
      continue;
    }
    const QString name = s.mid(i + 1, semi - i - 1);
    bool done = true;
    if (name == QLatin1String("amp"))
      r += QLatin1Char('&');
    else if (name == QLatin1String("lt"))
      r += QLatin1Char('<');
    else if (name == QLatin1String("gt"))
      r += QLatin1Char('>');
    else if (name == QLatin1String("quot"))
      r += QLatin1Char('"');
    else if (AppendNumericRef(name, r, !full))
      ;
    else if (full) {
      done = false;
      // The position in the table gives the character: "ccedil" is entry 71, and 0xA0 + 71 is
      // 0xE7. The comparison respects case, which keeps "Ccedil" and "ccedil" apart.
      for (int k = 0; k < 96; ++k)
        if (NomeDeTexto(char16_t(0xA0 + k)) && name == QLatin1String(kLatin1Entidades[k])) {
          r += QChar(char16_t(0xA0 + k));
          done = true;
          break;
        }
    } else
      done = false;
    // On success i moves to the semicolon and the loop steps past it. Otherwise the "&" alone is
    // copied and the name follows as ordinary text.
    if (done)
      i = semi;
    else
      r += c;
  }
  return r;
}

// 1-based positions, as the tag texts are searched.
inline int Pos(const QString& sub, const QString& s, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
  // Returns 0 when nothing is found, since indexOf gives -1; the callers rely on that as their
  // "absent" mark.
  return int(s.indexOf(sub, 0, cs)) + 1;
}
inline int PosEx(const QString& sub, const QString& s, int from, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
  return int(s.indexOf(sub, std::max(0, from - 1), cs)) + 1;
}
// Delphi's Copy: an index below 1 counts as 1.
QString Copy(const QString& s, qsizetype index, qsizetype count)
{
  if (index < 1) index = 1;
  if (count <= 0 || index > s.size()) return {};
  return s.mid(index - 1, count);
}

[[noreturn]] void InvalidDate(const QString& s)
{
  throw bv::EConvertError(QStringLiteral("'%1' não é uma data válida").arg(s));
}

// Text that ends too early gives an empty part and so the same error as a wrong digit. whole
// serves the message alone; time parts read here raise the date message too.
int Num(const QString& s, qsizetype pos1, qsizetype len, const QString& whole)
{
  const QString part = Copy(s, pos1, len);
  bool ok = false;
  const int n = part.toInt(&ok);
  if (!ok || part.isEmpty()) InvalidDate(whole);
  return n;
}

double Date(const QString& whole, int y, int m, int d)
{
  double r;
  if (!bv::TryEncodeDate(y, m, d, r)) InvalidDate(whole);
  return r;
}

double Time(const QString& whole, int h, int n, int s)
{
  double r;
  if (!bv::TryEncodeTime(h, n, s, 0, r))
    throw bv::EConvertError(QStringLiteral("'%1' não é uma hora válida").arg(whole));
  return r;
}

// Seconds may be missing: "2024-05-31T14:30" has nothing at position 18, and the result is 0
// instead of an error.
int SecondsOr0(const QString& s, qsizetype pos1)
{
  bool ok = false;
  const int n = Copy(s, pos1, 2).toInt(&ok);
  return ok ? n : 0;
}

} // namespace

// Meant for names, and broader than DecodeRefs with full unset: every valid decimal reference
// counts, and the distance to the semicolon is not limited. "&nbsp;" becomes a plain blank here,
// not U+00A0 as in a text field.
QString DecodificarEntidadesXml(const QString& s)
{
  // The named entities of names: a blank, the XML ones, a few signs and the accented vowels and C.
  static const QHash<QString, QChar> nomes = [] {
    QHash<QString, QChar> h{{QStringLiteral("nbsp"), QLatin1Char(' ')},   {QStringLiteral("amp"), QLatin1Char('&')},
                            {QStringLiteral("lt"), QLatin1Char('<')},     {QStringLiteral("gt"), QLatin1Char('>')},
                            {QStringLiteral("quot"), QLatin1Char('"')},   {QStringLiteral("cent"), QChar(0xA2)},
                            {QStringLiteral("pound"), QChar(0xA3)},       {QStringLiteral("yen"), QChar(0xA5)},
                            {QStringLiteral("euro"), QChar(0x20AC)},      {QStringLiteral("copy"), QChar(0xA9)},
                            {QStringLiteral("reg"), QChar(0xAE)}};
    const struct {
      char16_t letra;
      const char* nome;
    } letras[] = {{0xC0, "Agrave"}, {0xC1, "Aacute"}, {0xC2, "Acirc"},  {0xC3, "Atilde"}, {0xC4, "Auml"},
                  {0xC7, "Ccedil"}, {0xC8, "Egrave"}, {0xC9, "Eacute"}, {0xCA, "Ecirc"},  {0xCB, "Euml"},
                  {0xCC, "Igrave"}, {0xCD, "Iacute"}, {0xCE, "Icirc"},  {0xCF, "Iuml"},   {0xD2, "Ograve"},
                  {0xD3, "Oacute"}, {0xD4, "Ocirc"},  {0xD5, "Otilde"}, {0xD6, "Ouml"},   {0xD9, "Ugrave"},
                  {0xDA, "Uacute"}, {0xDB, "Ucirc"},  {0xDC, "Uuml"}};
    // Each small letter lies 0x20 above its capital in Latin-1, so one row yields both: "Ccedil"
    // at 0xC7 also enters "ccedil" at 0xE7.
    for (const auto& l : letras) {
      const QString nome = QString::fromLatin1(l.nome);
      h.insert(nome, QChar(l.letra));
      h.insert(nome.left(1).toLower() + nome.mid(1), QChar(char16_t(l.letra + 0x20)));
    }
    return h;
  }();
  if (!s.contains(QLatin1Char('&'))) return s;
  QString r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const qsizetype fim = s.at(i) == QLatin1Char('&') ? s.indexOf(QLatin1Char(';'), i + 1) : -1;
    if (fim < 0) {
      r += s.at(i);
      continue;
    }
    // One pass: the character a reference gives is not read again.
    const QString nome = s.mid(i + 1, fim - i - 1);
    const auto n = nomes.constFind(nome);
    if (n != nomes.constEnd())
      r += *n;
    else if (!AppendNumericRef(nome, r, false)) {
      r += s.at(i); // stays as written
      continue;
    }
    i = fim;
  }
  return r;
}

TLeitor::TLeitor()
{
  // rExtrai assigns to slots by index, which needs them to exist beforehand.
  for (int i = 0; i < kNiveis; ++i)
    FNivel.append(QString());
}

bool TLeitor::CarregarArquivo(const QString& CaminhoArquivo)
{
  QFile f(CaminhoArquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw EKitException(
        QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(CaminhoArquivo, f.errorString()));
  QString text = QString::fromUtf8(f.readAll());
  // CR LF goes first; replacing a lone CR before it would turn one line end into two. Lines are
  // then joined again with CR LF, so "a\nb" is stored as "a\r\nb\r\n" whatever the file used.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // A final line end leaves an empty last piece, which would otherwise add a blank line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  Arquivo.clear();
  for (const QString& l : lines)
    Arquivo += l + QLatin1String("\r\n");
  return true;
}

// Keeps the line ends as they arrive, unlike the overload for a path. The result is true even when
// nothing could be read, so an empty Arquivo is the sign of that.
bool TLeitor::CarregarArquivo(QIODevice& Stream)
{
  Arquivo = QString::fromUtf8(Stream.readAll());
  return true;
}

// An empty result means not found. Grupo is then empty, but FNivel[nivel] still holds the previous
// extraction, so test the result before going a level deeper. A level out of range returns before
// Grupo is touched.
QString TLeitor::rExtrai(int nivel, const QString& TagInicio, const QString& TagFim, int item)
{
  if (nivel < 1 || nivel >= kNiveis) return {};
  const QString tagIni = Trim(TagInicio);
  QString tagFim = Trim(TagFim);
  FNivel[0] = Arquivo;
  if (tagFim.isEmpty()) tagFim = tagIni;
  QString conteudo = FNivel[nivel - 1];
  Grupo.clear();
  const int lenFim = int(tagFim.size());
  const QString fechamento = QStringLiteral("</") + tagFim + QLatin1Char('>');
  const QString fechamentoNs = QStringLiteral("</") + tagFim + QLatin1Char(':');

  // Drops one closing tag per round to reach the wanted occurrence; items 0 and 1 both mean the
  // first. "</det>" has the three letters of its name plus 3 characters, hence lenFim + 3.
  for (int i = 1; i < item; ++i) {
    const int p = Pos(fechamento, conteudo);
    conteudo = Copy(conteudo, p + lenFim + 3, conteudo.size());
  }
  int p = Pos(fechamento, conteudo);
  if (p == 0) p = Pos(fechamentoNs, conteudo);
  // Ending the text at this closing tag keeps the search for the start tag from running on into a
  // later sibling.
  conteudo = Copy(conteudo, 1, p + lenFim + 3);

  // The character after the name is part of the search, so "det" does not match "<detPag>". The
  // plain form is tried first, then one with attributes.
  int i = Pos(QLatin1Char('<') + tagIni + QLatin1Char('>'), conteudo);
  if (i == 0) i = Pos(QLatin1Char('<') + tagIni + QLatin1Char(' '), conteudo);
  if (i == 0) i = Pos(QLatin1Char('<') + tagIni + QLatin1Char(':'), conteudo);
  if (i == 0) return {};

  conteudo = Copy(conteudo, i, conteudo.size());
  p = Pos(fechamento, conteudo);
  if (p == 0) p = Pos(fechamentoNs, conteudo);
  // A closing tag at p ends at p + lenFim + 2, so the copy stops exactly on its ">".
  const QString result = TrimRight(Copy(conteudo, 1, p + lenFim + 2));
  FNivel[nivel] = result;
  Grupo = result;
  return result;
}

bv::Value TLeitor::rCampo(TKitTipoCampo Tipo, const QString& TAG, const QString& TAGparada)
{
  const QString tag = Trim(TAG).toUpper();
  const QString abertura = QLatin1Char('<') + tag + QLatin1Char('>');
  const QString fechamento = QStringLiteral("</") + tag + QLatin1Char('>');
  const int inicio = Pos(abertura, Grupo, Qt::CaseInsensitive);
  const int fimTag = Pos(fechamento, Grupo, Qt::CaseInsensitive);
  const QString parada = Trim(TAGparada);
  int fim;
  // The stop tag keeps the search out of a later block: with the stop at 10 and the field at 50,
  // the field belongs to what follows and the result is empty. A stop tag that is absent sets no
  // limit.
  if (!parada.isEmpty()) {
    fim = Pos(QLatin1Char('<') + parada + QLatin1Char('>'), Grupo, Qt::CaseInsensitive);
    if (fim == 0) fim = inicio;
  } else {
    fim = fimTag;
  }

  QString conteudo;
  if (fim >= inicio && fimTag > 0) {
    int ini = 0;
    if (inicio > 0) {
      ini = inicio + int(abertura.size());
    } else {
      // A start tag with attributes: the content begins after its ">".
      const int comAtributos = Pos(QLatin1Char('<') + tag + QLatin1Char(' '), Grupo, Qt::CaseInsensitive);
      // Without such a start tag before the closing one, the content is taken from after the last
      // ">" that precedes it.
      if (comAtributos > 0 && comAtributos < fimTag)
        ini = PosEx(QStringLiteral(">"), Grupo, comAtributos) + 1;
      else
        ini = int(Grupo.lastIndexOf(QLatin1Char('>'), fimTag - 2)) + 2;
    }
    // ini is 1 when no ">" was found, which means no content. ini equal to fimTag is an empty
    // element.
    if (ini > 1 && ini <= fimTag) conteudo = Trim(Copy(Grupo, ini, fimTag - ini));
  }

  switch (Tipo) {
  case tcStr:
    return DecodeRefs(conteudo, true);
  case tcEsp:
    // Raw text: references stay undecoded, unlike tcStr.
    return conteudo;
  case tcInt:
  case tcInt64: {
    // A missing tag and an empty one both give 0, so the caller cannot tell them from a written
    // zero.
    if (conteudo.isEmpty()) return Tipo == tcInt ? bv::Value(int32_t(0)) : bv::Value(int64_t(0));
    bool ok = false;
    const QString d = OnlyNumber(conteudo);
    // A number too large for the type becomes 0: 3000000000 does not fit tcInt but is kept by
    // tcInt64.
    if (Tipo == tcInt) {
      const int n = d.toInt(&ok);
      return int32_t(ok ? n : 0);
    }
    const qlonglong n = d.toLongLong(&ok);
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
    // In this mode the field type supplies the number of decimals, and text that is not a number
    // throws. The ordinary path below falls back to 0 for such text.
    if (FloatIsIntString) {
      if (!conteudo.isEmpty() && !StrIsNumber(conteudo))
        throw bv::EConvertError(
            QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(conteudo));
      return IntStringToFloat(conteudo, CasasDecimais(Tipo));
    }
    if (conteudo.isEmpty()) return 0.0;
    return StringToFloatDef(conteudo, 0);
  }
  case tcDat:
    // An empty date is TDateTime(0), not an error. The parts are taken by position, as in
    // "2024-05-31"; separators are not checked and anything after the tenth character is ignored.
    if (conteudo.isEmpty()) return TDateTime(0);
    return TDateTime(Date(conteudo, Num(conteudo, 1, 4, conteudo), Num(conteudo, 6, 2, conteudo),
                          Num(conteudo, 9, 2, conteudo)));
  case tcDatHor: {
    if (conteudo.isEmpty()) return TDateTime(0);
    double d;
    qsizetype hp;
    // A slash means day first: in "31/05/2024 14:30:00" the year starts at 7, the month at 4 and
    // the day at 1. The time starts at 12 after a "T" or blank, or at 11 when it follows directly.
    if (conteudo.contains(QLatin1Char('/'))) {
      d = Date(conteudo, Num(conteudo, 7, 4, conteudo), Num(conteudo, 4, 2, conteudo),
               Num(conteudo, 1, 2, conteudo));
      const QChar sep = conteudo.size() >= 11 ? conteudo.at(10) : QChar();
      hp = (sep == QLatin1Char('T') || sep == QLatin1Char(' ')) ? 12 : 11;
    } else {
      d = Date(conteudo, Num(conteudo, 1, 4, conteudo), Num(conteudo, 6, 2, conteudo),
               Num(conteudo, 9, 2, conteudo));
      // In "2024-05-31T14:30:00-03:00" the hour is at 12, the minutes at 15 and the seconds at 18.
      // The offset is not read, so the time stays as written.
      hp = 12;
    }
    return TDateTime(d + Time(conteudo, Num(conteudo, hp, 2, conteudo), Num(conteudo, hp + 3, 2, conteudo),
                              SecondsOr0(conteudo, hp + 6)));
  }
  case tcHor:
    // All three parts are required here, as in "14:30:05"; missing seconds throw.
    if (conteudo.isEmpty()) return TDateTime(0);
    return TDateTime(Time(conteudo, Num(conteudo, 1, 2, conteudo), Num(conteudo, 4, 2, conteudo),
                          Num(conteudo, 7, 2, conteudo)));
  case tcDatCFe:
    if (conteudo.isEmpty()) return TDateTime(0);
    return TDateTime(Date(conteudo, Num(conteudo, 1, 4, conteudo), Num(conteudo, 5, 2, conteudo),
                          Num(conteudo, 7, 2, conteudo)));
  case tcHorCFe:
    if (conteudo.isEmpty()) return TDateTime(0);
    return TDateTime(Time(conteudo, Num(conteudo, 1, 2, conteudo), Num(conteudo, 3, 2, conteudo),
                          Num(conteudo, 5, 2, conteudo)));
  case tcDatHorCFe:
    // Digits without separators, such as "20240531143005": the date takes the first eight and the
    // time the next six.
    if (conteudo.isEmpty()) return TDateTime(0);
    return TDateTime(Date(conteudo, Num(conteudo, 1, 4, conteudo), Num(conteudo, 5, 2, conteudo),
                          Num(conteudo, 7, 2, conteudo)) +
                     Time(conteudo, Num(conteudo, 9, 2, conteudo), Num(conteudo, 11, 2, conteudo),
                          Num(conteudo, 13, 2, conteudo)));
  case tcDatVcto:
    if (conteudo.isEmpty()) return TDateTime(0);
    return TDateTime(Date(conteudo, Num(conteudo, 7, 4, conteudo), Num(conteudo, 4, 2, conteudo),
                          Num(conteudo, 1, 2, conteudo)));
  case tcDatBol:
    // Day first without separators, so "31052024" has its year at 5.
    if (conteudo.isEmpty()) return TDateTime(0);
    return TDateTime(Date(conteudo, Num(conteudo, 5, 4, conteudo), Num(conteudo, 3, 2, conteudo),
                          Num(conteudo, 1, 2, conteudo)));
  default:
    // Reached by a field type without a case above, even when the tag is absent.
    throw EKitException(QStringLiteral("Tag <") + tag + QStringLiteral("> com conteúdo inválido. ") +
                        conteudo);
  }
}

QString TLeitor::rCampoCNPJCPF(const QString& TAGparada)
{
  // CNPJ wins when both are present; CPF is tried if it is blank. The stop tag applies to both, so
  // that the number of a later party is not taken.
  QString r = rCampo(tcStr, QStringLiteral("CNPJ"), TAGparada).ToString();
  if (Trim(r).isEmpty()) r = rCampo(tcStr, QStringLiteral("CPF"), TAGparada).ToString();
  return r;
}

QString TLeitor::rAtributo(const QString& Atributo, const QString& Tag)
{
  const QString atributo = Trim(Atributo);
  if (atributo.isEmpty()) return {};
  // An attribute stands inside a start tag: a match in text content (where "<" and ">" are always escaped)
  // is passed over, so that a name or a note cannot pose as an attribute of the document.
  const auto find = [this](const QString& busca, int from) {
    for (int p = PosEx(busca, Grupo, from); p > 0; p = PosEx(busca, Grupo, p + 1)) {
      const qsizetype open = Grupo.lastIndexOf(QLatin1Char('<'), p - 1);
      const qsizetype close = Grupo.lastIndexOf(QLatin1Char('>'), p - 1);
      // Inside a tag the nearest "<" before the match is later than the nearest ">". With neither
      // present both are -1 and the match is refused.
      if (open > close) return p;
    }
    return 0;
  };
  QString busca;
  int pos;
  // The name may come with its "=" or without. Without it a second search allows a blank before
  // the sign, as in "versao = ".
  if (atributo.endsWith(QLatin1Char('='))) {
    busca = atributo;
    pos = find(busca, 1);
  } else {
    busca = atributo + QLatin1Char('=');
    pos = find(busca, 1);
    if (pos == 0) {
      busca = atributo + QLatin1Char(' ');
      pos = find(busca, 1);
    }
  }
  const QString tag = Trim(Tag);
  // When the tag lies after the first match, that match belongs to an earlier element, and the
  // search starts again from the tag. With the attribute at 5 and the tag at 40, what counts is
  // the next one from 40 on, or none.
  if (!tag.isEmpty()) {
    const int tp = Pos(tag, Grupo);
    if (tp > 0 && (pos == 0 || tp > pos)) pos = find(busca, tp);
  }
  if (pos == 0) return {};

  // The value between the first quote after the name and the next one of the same kind.
  qsizetype i = pos - 1 + busca.size();
  while (i < Grupo.size() && Grupo.at(i).unicode() <= 32)
    ++i;
  // The nearer quote decides which kind closes the value, so an apostrophe inside double quotes,
  // as in "d'água", does not end it.
  const qsizetype dq = Grupo.indexOf(QLatin1Char('"'), i);
  const qsizetype sq = Grupo.indexOf(QLatin1Char('\''), i);
  qsizetype q;
  if (dq < 0)
    q = sq;
  else if (sq < 0)
    q = dq;
  else
    q = std::min(dq, sq);
  if (q < 0) return {};
  const QChar quote = Grupo.at(q);
  const qsizetype end = Grupo.indexOf(quote, q + 1);
  if (end < 0) return {};
  QString valor = Trim(Grupo.mid(q + 1, end - q - 1));
  if (valor.isEmpty()) return {};
  // Text in CDATA is literal, so it loses its markers and is not decoded. Other values take the
  // reduced decoding, in which "&ccedil;" stays as written.
  if (valor.contains(QLatin1String("<![CDATA["))) {
    valor.remove(QLatin1String("<![CDATA["));
    valor.remove(QLatin1String("]]>"));
  } else {
    valor = DecodeRefs(valor, false);
  }
  return Trim(valor);
}

int TLeitor::PosLast(const QString& SubStr, const QString& S)
{
  // 1-based like Pos, with 0 for no match.
  return int(S.lastIndexOf(SubStr)) + 1;
}

void TLeitor::GroupStore()
{
  // Saves Grupo before an extraction replaces it; pair each call with a GroupRestore that removes
  // the entry, or the stack keeps growing.
  FGroup.append(Grupo);
}

void TLeitor::GroupRestore(bool ARemoveLast)
{
  // With nothing stored, the whole document becomes the current group. Passing false for
  // ARemoveLast leaves the entry in place to be restored again.
  if (FGroup.isEmpty()) {
    Grupo = Arquivo;
    return;
  }
  Grupo = FGroup.last();
  if (ARemoveLast) FGroup.removeLast();
}

} // namespace kit
