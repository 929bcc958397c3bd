#pragma once
#include "platform/db/DbTypes.h"
#include "platform/rtl/Value.h"

#include <QList>
#include <QString>
#include <vector>

namespace bv {

class PropertyMeta;

// One statement parameter: named "p_" and a number counted from 0 within the statement.
struct TbvParam {
  QString Nome;
  db::TFieldType Tipo = db::ftString;
  Value Valor;
};
using TbvParams = std::vector<TbvParam>;

enum TCVType {
  TCVTInteger,
  TCVTFloat,
  TCVTDate,
  TCVTDateTime,
  TCVTTime,
  TCVTBoolean,
  TCVTString,
  TCVTArrayString,
  TCVTArrayInteger,
  TCVTNull
};

enum TCVWhere {
  twIgual,
  twDiferente,
  twMenor,
  twMaior,
  twMenorIgual,
  twMaiorIgual,
  twLikeSemAcento,
  twLikeAll,
  twLikeAllSemAcento,
  twLikeAllOnlyNumber,
  twLikeEndOnlyNumber,
  twLikeEnd,
  twIn,
  twNotIn,
  twNull,
  twNotNull,
  twIgualSemZeros
};

// One condition of a query: a field, an operator and a typed value. It renders itself for either dialect,
// with its value as a bound parameter or as an SQL literal.
class TCampoValor {
public:
  TCampoValor(const QString& nome, TCVType tipo, TCVWhere tipoWhere);

  QString Nome; // lower case
  TCVType Tipo;
  TCVWhere TipoWhere;
  QString AsString;
  int32_t AsInteger = 0;
  double AsDate = 0;
  bool AsBoolean = false;
  double AsTime = 0;
  double AsDateTime = 0;
  double AsFloat = 0;
  QList<QString> AsArrayString;
  QList<int32_t> AsArrayInteger;

  QString GetWhere(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable, TbvParams& AParams) const;
  QString GetWhere(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable) const;
  QString GetSetValues(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable, TbvParams& AParams) const;
  QString GetSetValues(bool IsPG, const PropertyMeta& prpRtti, bool AliasTable) const;

private:
  QString Render(bool IsPG, const PropertyMeta& p, bool AliasTable, TbvParams* AParams) const;
  bool IsNullValue(bool IsPG, const PropertyMeta& p) const;
  QString Literal(bool IsPG, const PropertyMeta& p) const;
  Value ParamValue(const PropertyMeta& p) const;
  db::TFieldType ParamType() const;
};

TCampoValor NovoCampoValorString(const QString& nome, const QString& valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorInteger(const QString& nome, int32_t valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorFloat(const QString& nome, double valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorDate(const QString& nome, TDate valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorDateTime(const QString& nome, TDateTime valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorBoolean(const QString& nome, bool valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorArrayInteger(const QString& nome, const QList<int32_t>& valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorArrayString(const QString& nome, const QList<QString>& valor, TCVWhere tipoWhere);
TCampoValor NovoCampoValorNull(const QString& nome);
TCampoValor NovoCampoValorNotNull(const QString& nome);

// Appends a parameter named after the list's size and returns its reference (":p_n").
QString AdicionaParam(TbvParams& AParams, db::TFieldType tipo, const Value& valor);
// x between apostrophes, apostrophes inside doubled (PostgreSQL's standard strings).
QString QuotedSQL(const QString& x);
// The literal of x in a dialect: on MySQL backslashes are doubled too, so that none escapes the quote.
QString QuotedSQL(const QString& x, bool IsPG);
// "." general form, at most 15 significant digits; with precision p > 0 exactly p decimals.
QString FloatSQL(double v, int precision);
// The value rounded to p decimals (1 to 15) by printing and reading back.
double RoundToPrecision(double v, int precision);

} // namespace bv
