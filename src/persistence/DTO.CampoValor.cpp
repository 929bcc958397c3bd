#include "persistence/DTO.CampoValor.h"

#include "platform/rtl/FloatText.h"
#include "persistence/bvFuncoesSQL.h"
#include "persistence/bvRTTIHelper.h"

#include <charconv>
#include <cmath>

namespace bv {

namespace {

// The day count with its milliseconds dropped (to the second), sign convention kept.
double ToSecond(double v)
{
  const double a = std::fabs(v);
  double days = std::floor(a);
  qint64 ms = std::llround((a - days) * MSecsPerDay);
  qint64 secs = ms / 1000;
  if (secs >= 86400) {
    days += 1;
    secs -= 86400;
  }
  const double r = days + double(secs) / 86400.0;
  return v < 0 ? -r : r;
}

double TimeOnly(double v)
{
  const double a = std::fabs(v);
  return ToSecond(a - std::floor(a));
}

QString DateText(double v, const char* form)
{
  const QDate d = ToQDate(v);
  const QTime t = ToQTime(v);
  QString s = QString::fromLatin1(form);
  if (s == QLatin1String("date")) return d.toString("yyyy-MM-dd");
  if (s == QLatin1String("time"))
    return QTime::fromMSecsSinceStartOfDay(t.msecsSinceStartOfDay() / 1000 * 1000).toString("hh:mm:ss");
  return d.toString("yyyy-MM-dd") + ' ' +
         QTime::fromMSecsSinceStartOfDay(t.msecsSinceStartOfDay() / 1000 * 1000).toString("hh:mm:ss");
}

bool IsPattern(TCVWhere w)
{
  switch (w) {
  case twLikeAll:
  case twLikeAllSemAcento:
  case twLikeAllOnlyNumber:
  case twLikeEndOnlyNumber:
  case twLikeEnd: return true;
  default: return false;
  }
}

// The pattern of a LIKE built from a value: the value's backslashes stand for themselves (the default
// escape character of both dialects).
QString Pattern(TCVWhere w, const QString& v)
{
  QString e = v;
  e.replace('\\', "\\\\");
  if (w == twLikeEnd || w == twLikeEndOnlyNumber) return e + '%';
  return '%' + e + '%';
}

} // namespace

QString QuotedSQL(const QString& x)
{
  QString s = x;
  s.replace('\'', "''");
  return '\'' + s + '\'';
}

QString QuotedSQL(const QString& x, bool IsPG)
{
  if (IsPG) return QuotedSQL(x);
  QString s = x;
  s.replace('\\', "\\\\");
  s.replace('\'', "''");
  return '\'' + s + '\'';
}

QString FloatSQL(double v, int precision)
{
  if (precision > 0) {
    // Never the C library's printf: the program runs under the station's locale, whose decimal
    // separator may be a comma.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    if (r.ec == std::errc()) return QString::fromLatin1(buf, r.ptr - buf);
    return FloatToStrGeneral(v);
  }
  return FloatToStrGeneral(v);
}

double RoundToPrecision(double v, int precision)
{
  if (precision < 1 || precision > 15) return v;
  return FloatSQL(v, precision).toDouble();
}

QString AdicionaParam(TbvParams& AParams, db::TFieldType tipo, const Value& valor)
{
  QString nome = QStringLiteral("p_");
  nome += QString::number(AParams.size());
  AParams.push_back(TbvParam{nome, tipo, valor});
  return ':' + nome;
}

TCampoValor::TCampoValor(const QString& nome, TCVType tipo, TCVWhere tipoWhere)
    : Nome(nome.toLower()), Tipo(tipo), TipoWhere(tipoWhere)
{
}

bool TCampoValor::IsNullValue(bool IsPG, const PropertyMeta& p) const
{
  switch (Tipo) {
  case TCVTInteger: return AsInteger == 0 && p.IsFK(IsPG);
  case TCVTFloat: return AsFloat == 0 && p.IsDoubleZeroNull();
  case TCVTDate: return AsDate == 0;
  case TCVTDateTime: return AsDateTime == 0;
  case TCVTTime: return AsTime == 0;
  case TCVTBoolean: return !AsBoolean && p.IsBooleanFalseNull();
  case TCVTString: return AsString.isEmpty() && p.IsVazioNull();
  case TCVTArrayString:
  case TCVTArrayInteger: return false;
  case TCVTNull: return true;
  }
  return true;
}

QString TCampoValor::Literal(bool IsPG, const PropertyMeta& p) const
{
  if (IsNullValue(IsPG, p)) return QStringLiteral("null");
  switch (Tipo) {
  case TCVTInteger: return QString::number(AsInteger);
  case TCVTFloat: return FloatSQL(AsFloat, p.GetFormatPrecision());
  case TCVTDate: return '\'' + DateText(AsDate, "date") + '\'';
  case TCVTDateTime: return '\'' + DateText(AsDateTime, "datetime") + '\'';
  case TCVTTime: return '\'' + DateText(AsTime, "time") + '\'';
  case TCVTBoolean: return IsPG ? (AsBoolean ? "true" : "false") : (AsBoolean ? "1" : "0");
  case TCVTString: {
    const int size = p.GetFormatSize();
    return QuotedSQL(size > 0 ? CopiaEsquerda(AsString, size) : AsString, IsPG);
  }
  case TCVTArrayString: {
    QStringList l;
    for (const QString& s : AsArrayString)
      l << QuotedSQL(s, IsPG);
    return '(' + l.join(", ") + ')';
  }
  case TCVTArrayInteger: {
    QStringList l;
    for (int32_t i : AsArrayInteger)
      l << QString::number(i);
    return '(' + l.join(", ") + ')';
  }
  case TCVTNull: break;
  }
  return QStringLiteral("null");
}

Value TCampoValor::ParamValue(const PropertyMeta& p) const
{
  switch (Tipo) {
  case TCVTInteger: return AsInteger;
  case TCVTFloat: return RoundToPrecision(AsFloat, p.GetFormatPrecision());
  case TCVTDate: return TDateTime(std::trunc(AsDate));
  case TCVTDateTime: return TDateTime(ToSecond(AsDateTime));
  case TCVTTime: return TDateTime(TimeOnly(AsTime));
  case TCVTBoolean: return AsBoolean;
  case TCVTString: {
    const int size = p.GetFormatSize();
    return size > 0 ? CopiaEsquerda(AsString, size) : AsString;
  }
  default: return Value::Null();
  }
}

db::TFieldType TCampoValor::ParamType() const
{
  switch (Tipo) {
  case TCVTInteger:
  case TCVTArrayInteger: return db::ftInteger;
  case TCVTFloat: return db::ftFloat;
  case TCVTDate: return db::ftDate;
  case TCVTDateTime: return db::ftDateTime;
  case TCVTTime: return db::ftTime;
  case TCVTBoolean: return db::ftBoolean;
  default: return db::ftString;
  }
}

QString TCampoValor::Render(bool IsPG, const PropertyMeta& p, bool AliasTable, TbvParams* AParams) const
{
  const QString C = p.GetCampoComAlias(IsPG, AliasTable);
  // A foreign key's 0 stands for "no key" in equality tests, but an ordering test compares the number:
  // "codproduto > 0" must not become "> null", which matches nothing.
  const bool ordem = TipoWhere == twMenor || TipoWhere == twMaior || TipoWhere == twMenorIgual ||
                     TipoWhere == twMaiorIgual;
  const bool zeroComparado = ordem && Tipo == TCVTInteger && AsInteger == 0;
  const bool isNull = !zeroComparado && IsNullValue(IsPG, p);

  if (TipoWhere == twIn || TipoWhere == twNotIn) {
    const bool ints = Tipo == TCVTArrayInteger;
    const qsizetype n = ints ? AsArrayInteger.size() : AsArrayString.size();
    if (n == 0) return TipoWhere == twIn ? QStringLiteral("1=0") : QStringLiteral("1=1");
    const QString op = TipoWhere == twIn ? QStringLiteral(" in ") : QStringLiteral(" not in ");
    if (!AParams) return C + op + Literal(IsPG, p);
    QStringList refs;
    for (qsizetype i = 0; i < n; ++i)
      refs << (ints ? AdicionaParam(*AParams, db::ftInteger, AsArrayInteger[i])
                    : AdicionaParam(*AParams, db::ftString, AsArrayString[i]));
    return C + op + '(' + refs.join(", ") + ')';
  }
  if (TipoWhere == twNull) return C + " is null";
  if (TipoWhere == twNotNull) return C + " is not null";

  // The value reference V.
  QString V;
  const bool pattern = IsPattern(TipoWhere) && !isNull;
  const bool arrayValue = Tipo == TCVTArrayInteger || Tipo == TCVTArrayString;
  if (pattern) {
    const QString base = Tipo == TCVTString ? ParamValue(p).ToString() : Literal(IsPG, p);
    const QString pat = Pattern(TipoWhere, base);
    V = AParams ? AdicionaParam(*AParams, db::ftString, pat) : QuotedSQL(pat, IsPG);
  } else if (AParams) {
    V = AdicionaParam(*AParams, ParamType(), isNull || arrayValue ? Value::Null() : ParamValue(p));
  } else {
    V = zeroComparado ? QStringLiteral("0") : Literal(IsPG, p);
  }

  switch (TipoWhere) {
  case twIgual: return C + " = " + V;
  case twDiferente: return C + " <> " + V;
  case twMenor: return C + " < " + V;
  case twMaior: return C + " > " + V;
  case twMenorIgual: return C + " <= " + V;
  case twMaiorIgual: return C + " >= " + V;
  case twLikeSemAcento:
    return IsPG ? " remove_acento(" + C + ") ilike remove_acento(" + V + ") " : C + " like " + V;
  case twLikeAll:
  case twLikeEnd: return C + (IsPG ? " ilike " : " like ") + V;
  case twLikeAllSemAcento:
    return IsPG ? " remove_acento(" + C + ") ilike remove_acento(" + V + ")" : C + " like " + V;
  case twLikeAllOnlyNumber:
  case twLikeEndOnlyNumber:
    if (IsPG)
      return "regexp_replace(" + C + ", " + QuotedSQL("[^0-9]*") + ", " + QuotedSQL("") + "," +
             QuotedSQL("g") + ") ilike " + V;
    return "replace(replace(replace(replace(replace(replace(" + C +
           ", '.', ''), '-', ''), '/', ''), ' ', ''), '(', ''), ')', '') like " + V;
  case twIgualSemZeros: return " trim(leading '0' from " + C + ") = trim(leading '0' from " + V + ") ";
  default: break;
  }
  return C + " = " + V;
}

QString TCampoValor::GetWhere(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable,
                              TbvParams& AParams) const
{
  return Render(IsPG, prpRtti, AliasTable, &AParams);
}

QString TCampoValor::GetWhere(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable) const
{
  return Render(IsPG, prpRtti, AliasTable, nullptr);
}

QString TCampoValor::GetSetValues(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable,
                                  TbvParams& AParams) const
{
  const bool arrayValue = Tipo == TCVTArrayInteger || Tipo == TCVTArrayString;
  const Value v = IsNullValue(IsPG, prpRtti) || arrayValue ? Value::Null() : ParamValue(prpRtti);
  return prpRtti.GetCampoComAlias(IsPG, AliasTable) + " = " + AdicionaParam(AParams, ParamType(), v);
}

QString TCampoValor::GetSetValues(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable) const
{
  return prpRtti.GetCampoComAlias(IsPG, AliasTable) + " = " + Literal(IsPG, prpRtti);
}

TCampoValor NovoCampoValorString(const QString& nome, const QString& valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTString, tipoWhere);
  c.AsString = valor;
  return c;
}

TCampoValor NovoCampoValorInteger(const QString& nome, int32_t valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTInteger, tipoWhere);
  c.AsInteger = valor;
  return c;
}

TCampoValor NovoCampoValorFloat(const QString& nome, double valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTFloat, tipoWhere);
  c.AsFloat = valor;
  return c;
}

TCampoValor NovoCampoValorDate(const QString& nome, TDate valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTDate, tipoWhere);
  c.AsDate = valor.Val;
  return c;
}

TCampoValor NovoCampoValorDateTime(const QString& nome, TDateTime valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTDateTime, tipoWhere);
  c.AsDateTime = valor.Val;
  return c;
}

TCampoValor NovoCampoValorBoolean(const QString& nome, bool valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTBoolean, tipoWhere);
  c.AsBoolean = valor;
  return c;
}

TCampoValor NovoCampoValorArrayInteger(const QString& nome, const QList<int32_t>& valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTArrayInteger, tipoWhere);
  c.AsArrayInteger = valor;
  return c;
}

TCampoValor NovoCampoValorArrayString(const QString& nome, const QList<QString>& valor, TCVWhere tipoWhere)
{
  TCampoValor c(nome, TCVTArrayString, tipoWhere);
  c.AsArrayString = valor;
  return c;
}

TCampoValor NovoCampoValorNull(const QString& nome)
{
  return TCampoValor(nome, TCVTNull, twNull);
}

TCampoValor NovoCampoValorNotNull(const QString& nome)
{
  return TCampoValor(nome, TCVTNull, twNotNull);
}

} // namespace bv
