// Moving values between dataset rows and entities.
#include "persistence/bvRTTI.h"
#include "persistence/bvEntidade.h"
#include "persistence/jsonbr.utils.h"
#include "platform/db/Driver.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/ValueText.h"

#include "platform/rtl/FloatText.h"

namespace bv {

namespace {

double DateOfField(const db::FieldValue& f)
{
  if (db::IsDateTimeType(f.DataType())) return f.AsDateTime().Val;
  return IsoTextToDateTime(f.AsString());
}

bool BoolOfText(const QString& t)
{
  return !t.isEmpty() && t != QLatin1String("0") && t.compare("FALSE", Qt::CaseInsensitive) != 0;
}

// A property filled straight from its column's server text, the same value SetValueFromFieldFlags gives
// through the field (which stays the road for every other case and for text these do not take).
enum TextoDireto : uint8_t {
  tdNenhum,
  tdInteiro,
  tdInt64,
  tdDouble,
  tdCurrency,
  tdData,
  tdHora,
  tdDataHora,
  tdString,
  tdBoolean
};

TextoDireto FormaDoTexto(const PropertyMeta& p, const db::Field& f, bool nullable, bool foto, bool pfx)
{
  if (nullable || foto || pfx) return tdNenhum;
  const db::detail::Column& c = f.DataSet().ColumnInfo(f.Index());
  if (c.enc != db::detail::CellEnc::Text) return tdNenhum;
  const db::TFieldType t = c.type;
  const bool numero = db::IsFloatType(t) || db::IsIntegerType(t);
  switch (p.Kind) {
  case PropKind::Integer:
  case PropKind::Enumeration: return db::IsIntegerType(t) ? tdInteiro : tdNenhum;
  case PropKind::Int64: return db::IsIntegerType(t) ? tdInt64 : tdNenhum;
  case PropKind::Double: return numero ? tdDouble : tdNenhum;
  case PropKind::Currency: return numero ? tdCurrency : tdNenhum;
  case PropKind::Date: return db::IsDateTimeType(t) ? tdData : tdNenhum;
  case PropKind::Time: return db::IsDateTimeType(t) ? tdHora : tdNenhum;
  case PropKind::DateTime: return db::IsDateTimeType(t) ? tdDataHora : tdNenhum;
  case PropKind::Boolean: return t == db::ftBoolean ? tdBoolean : tdNenhum;
  case PropKind::String:
    // the text types FieldValue::AsString reads as UTF-8
    return db::IsFloatType(t) || db::IsDateTimeType(t) || db::IsBinaryType(t) || t == db::ftBoolean
               ? tdNenhum
               : tdString;
  default: return tdNenhum;
  }
}

// False when the text is not of the form taken here (the field's reading then decides, errors included).
bool LeTextoDireto(const PropertyMeta& p, uint8_t forma, const db::CellRef& c, TbvEntidade& e)
{
  if (!c.p) { // null
    if (forma == tdString)
      p.Ref<QString>(e) = QString();
    else if (forma == tdBoolean)
      p.Ref<bool>(e) = false;
    return true; // numbers and dates keep their value
  }
  switch (forma) {
  case tdInteiro:
  case tdInt64: {
    int64_t n;
    if (!db::detail::ParseInt64(c.p, c.len, n)) return false;
    if (forma == tdInt64)
      p.Ref<int64_t>(e) = n;
    else
      p.Ref<int32_t>(e) = int32_t(n);
    return true;
  }
  case tdDouble: {
    double d;
    if (!db::detail::ParseDouble(c.p, c.len, d)) return false;
    p.Ref<double>(e) = d;
    return true;
  }
  case tdCurrency: {
    Currency v;
    if (!db::detail::ParseCurrency(c.p, c.len, v)) return false;
    p.Ref<Currency>(e) = v;
    return true;
  }
  case tdData:
  case tdHora:
  case tdDataHora: {
    double d;
    if (!db::detail::ParseDateTimeText(c.p, c.len, d)) d = 0.0;
    if (forma == tdData)
      p.Ref<TDate>(e) = d;
    else if (forma == tdHora)
      p.Ref<TTime>(e) = d;
    else
      p.Ref<TDateTime>(e) = d;
    return true;
  }
  case tdString: p.Ref<QString>(e) = QString::fromUtf8(c.p, c.len); return true;
  case tdBoolean: {
    bool b;
    if (!db::detail::TextIsTrue(c.p, c.len, b)) return false;
    p.Ref<bool>(e) = b;
    return true;
  }
  default: return false;
  }
}

} // namespace

QString CampoBlobParaBase64(const db::Field* field)
{
  try {
    if (!field || field->IsNull() || !db::IsBinaryType(field->DataType())) return {};
    const QByteArray b = field->AsBytes();
    return b.isEmpty() ? QString() : QString::fromLatin1(b.toBase64());
  } catch (...) {
    return {};
  }
}

void TBlob::SetBlobField(const db::Field& Value, bool ACompression)
{
  if (!Value.IsBlob()) throw Exception(QString("Column [%1] must have blob value").arg(Value.FieldName()));
  FBlobField = &Value;
  const QByteArray content = Value.IsNull() ? QByteArray() : Value.AsBytes();
  SetBytes(ACompression ? ZlibCompress(content) : content);
}

void PropertyMeta::SetValueFromField(bool IsPg, const db::Field& field, TbvEntidade& e) const
{
  SetValueFromFieldFlags(IsPg, field, e, IsNullable(), IsFotoBytea(), IsPfx(IsPg));
}

void PropertyMeta::SetValueFromFieldFlags(bool, const db::Field& campo, TbvEntidade& e, bool isNullable,
                                          bool isFotoBytea, bool isPfx) const
{
  const db::FieldValue f = campo.Read(); // the row's cell, found once
  if (isNullable) {
    if (f.IsNull()) {
      SetValueNullable(e, Value::Null());
      return;
    }
    switch (Kind) {
    case PropKind::NullableString: Ref<Nullable<QString>>(e) = f.AsString(); break;
    case PropKind::NullableBoolean:
      Ref<Nullable<bool>>(e) = f.DataType() == db::ftBoolean ? f.AsBoolean() : f.AsValue().ToBool();
      break;
    case PropKind::NullableDate: Ref<Nullable<TDate>>(e) = TDate(DateOfField(f)); break;
    case PropKind::NullableTime: Ref<Nullable<TTime>>(e) = TTime(DateOfField(f)); break;
    case PropKind::NullableDateTime: Ref<Nullable<TDateTime>>(e) = TDateTime(DateOfField(f)); break;
    case PropKind::QtDate: Ref<QDate>(e) = ToQDate(DateOfField(f)); break;
    case PropKind::QtDateTime: Ref<QDateTime>(e) = ToQDateTime(DateOfField(f)); break;
    case PropKind::NullableCurrency: Ref<Nullable<Currency>>(e) = f.AsValue().ToCurrency(); break;
    default: SetValueNullable(e, f.AsValue()); break;
    }
    return;
  }
  if (isFotoBytea) { // a picture: the Base64 text of the column's bytes
    Ref<QByteArray>(e) = CampoBlobParaBase64(&campo).toLatin1();
    return;
  }
  if (isPfx) { // the column's bytes, one character per byte
    const QByteArray b = f.IsNull() ? QByteArray() : f.AsBytes();
    if (Kind == PropKind::AnsiString)
      Ref<QByteArray>(e) = b;
    else if (Kind == PropKind::String)
      Ref<QString>(e) = QString::fromLatin1(b);
    return;
  }
  switch (Kind) {
  case PropKind::Integer:
  case PropKind::Enumeration:
  case PropKind::Int64: {
    if (f.IsNull()) return;
    int64_t n;
    if (db::IsIntegerType(f.DataType())) {
      n = f.AsLargeInt();
    } else {
      const QString t = f.AsString().trimmed();
      if (t.isEmpty()) return;
      bool ok = false;
      n = t.toLongLong(&ok);
      // A text that is no integer of the property's size reads as 0.
      if (!ok || (Kind != PropKind::Int64 && (n < INT32_MIN || n > INT32_MAX))) n = 0;
    }
    if (Kind == PropKind::Int64)
      Ref<int64_t>(e) = n;
    else
      Ref<int32_t>(e) = int32_t(n);
    return;
  }
  case PropKind::Boolean:
    if (f.IsNull())
      Ref<bool>(e) = false;
    else if (f.DataType() == db::ftBoolean)
      Ref<bool>(e) = f.AsBoolean();
    else
      Ref<bool>(e) = BoolOfText(f.AsString());
    return;
  case PropKind::Double:
  case PropKind::Currency:
  case PropKind::Date:
  case PropKind::Time:
  case PropKind::DateTime: {
    if (f.IsNull()) return;
    double d;
    Currency c;
    const bool cur = Kind == PropKind::Currency;
    if (Kind == PropKind::Date || db::IsDateTimeType(f.DataType())) {
      d = f.AsDateTime().Val;
      if (cur) c = Currency(d);
    } else if (db::IsFloatType(f.DataType()) || db::IsIntegerType(f.DataType())) {
      if (cur)
        c = f.AsCurrency();
      else
        d = f.AsFloat();
    } else {
      const QString t = f.AsString();
      if (t.trimmed().isEmpty()) return;
      if (cur) {
        if (!Currency::TryParse(t, c))
          throw EConvertError("'" + t + "' não é um valor de ponto flutuante válido");
      } else if (!TryStrToFloatAny(t, d)) {
        throw EConvertError("'" + t + "' não é um valor de ponto flutuante válido");
      }
    }
    switch (Kind) {
    case PropKind::Currency: Ref<Currency>(e) = c; break;
    case PropKind::Double: Ref<double>(e) = d; break;
    case PropKind::Date: Ref<TDate>(e) = d; break;
    case PropKind::Time: Ref<TTime>(e) = d; break;
    default: Ref<TDateTime>(e) = d; break;
    }
    return;
  }
  case PropKind::Bytes:
    if (!f.IsNull()) Ref<TBytes>(e) = f.AsBytes();
    return;
  case PropKind::String: Ref<QString>(e) = f.AsString(); return;
  case PropKind::AnsiString:
    Ref<QByteArray>(e) =
        db::IsBinaryType(f.DataType()) ? (f.IsNull() ? QByteArray() : f.AsBytes()) : f.AsString().toLatin1();
    return;
  case PropKind::Variant: Ref<Value>(e) = f.IsNull() ? QString() : f.AsString(); return;
  default: return; // records, arrays and objects are never set from a field
  }
}

void CopyObject(const TbvEntidade& Source, TbvEntidade& Dest)
{
  const EntityMeta& ms = Source.ClassMeta();
  const EntityMeta& md = Dest.ClassMeta();
  const bool same = &ms == &md;
  for (const PropertyMeta& ps : ms.Props) {
    const PropertyMeta* pd = same ? &ps : md.FindProperty(ps.Name);
    if (!pd || pd->Kind != ps.Kind) continue;
    TbvEntidade& src = const_cast<TbvEntidade&>(Source);
    switch (ps.Kind) {
    case PropKind::Integer:
    case PropKind::Enumeration: pd->Ref<int32_t>(Dest) = ps.Ref<int32_t>(src); break;
    case PropKind::Int64: pd->Ref<int64_t>(Dest) = ps.Ref<int64_t>(src); break;
    case PropKind::Boolean: pd->Ref<bool>(Dest) = ps.Ref<bool>(src); break;
    case PropKind::Double: pd->Ref<double>(Dest) = ps.Ref<double>(src); break;
    case PropKind::Currency: pd->Ref<Currency>(Dest) = ps.Ref<Currency>(src); break;
    case PropKind::Date: pd->Ref<TDate>(Dest) = ps.Ref<TDate>(src); break;
    case PropKind::Time: pd->Ref<TTime>(Dest) = ps.Ref<TTime>(src); break;
    case PropKind::DateTime: pd->Ref<TDateTime>(Dest) = ps.Ref<TDateTime>(src); break;
    case PropKind::String: pd->Ref<QString>(Dest) = ps.Ref<QString>(src); break;
    case PropKind::AnsiString: pd->Ref<QByteArray>(Dest) = ps.Ref<QByteArray>(src); break;
    case PropKind::Variant: pd->Ref<Value>(Dest) = ps.Ref<Value>(src); break;
    case PropKind::NullableString: pd->Ref<Nullable<QString>>(Dest) = ps.Ref<Nullable<QString>>(src); break;
    case PropKind::NullableBoolean: pd->Ref<Nullable<bool>>(Dest) = ps.Ref<Nullable<bool>>(src); break;
    case PropKind::NullableInteger: pd->Ref<Nullable<int32_t>>(Dest) = ps.Ref<Nullable<int32_t>>(src); break;
    case PropKind::NullableInt64: pd->Ref<Nullable<int64_t>>(Dest) = ps.Ref<Nullable<int64_t>>(src); break;
    case PropKind::NullableDouble: pd->Ref<Nullable<double>>(Dest) = ps.Ref<Nullable<double>>(src); break;
    case PropKind::NullableCurrency:
      pd->Ref<Nullable<Currency>>(Dest) = ps.Ref<Nullable<Currency>>(src);
      break;
    case PropKind::NullableDate: pd->Ref<Nullable<TDate>>(Dest) = ps.Ref<Nullable<TDate>>(src); break;
    case PropKind::NullableTime: pd->Ref<Nullable<TTime>>(Dest) = ps.Ref<Nullable<TTime>>(src); break;
    case PropKind::NullableDateTime:
      pd->Ref<Nullable<TDateTime>>(Dest) = ps.Ref<Nullable<TDateTime>>(src);
      break;
    case PropKind::QtDate: pd->Ref<QDate>(Dest) = ps.Ref<QDate>(src); break;
    case PropKind::QtDateTime: pd->Ref<QDateTime>(Dest) = ps.Ref<QDateTime>(src); break;
    case PropKind::Blob: pd->Ref<TBlob>(Dest) = ps.Ref<TBlob>(src); break;
    case PropKind::Bytes: pd->Ref<TBytes>(Dest) = ps.Ref<TBytes>(src); break;
    case PropKind::StringArray: pd->Ref<QList<QString>>(Dest) = ps.Ref<QList<QString>>(src); break;
    case PropKind::IntegerArray: pd->Ref<QList<int32_t>>(Dest) = ps.Ref<QList<int32_t>>(src); break;
    case PropKind::Int64Array: pd->Ref<QList<int64_t>>(Dest) = ps.Ref<QList<int64_t>>(src); break;
    case PropKind::DoubleArray: pd->Ref<QList<double>>(Dest) = ps.Ref<QList<double>>(src); break;
    case PropKind::CurrencyArray: pd->Ref<QList<Currency>>(Dest) = ps.Ref<QList<Currency>>(src); break;
    case PropKind::Object:
    case PropKind::ObjectList: break; // objects stay the destination's own
    }
  }
}

// ---- the mapper's dataset half

db::Field* TbvRTTI::LocalizaField(db::Query& aDataSet, const PropertyMeta& p) const
{
  return aDataSet.FindField(p.GetNomeResultado(Fpg));
}

TbvRTTI::TCamposResultado TbvRTTI::CamposResultado(db::Query& aDataSet) const
{
  TCamposResultado campos;
  campos.reserve(meta_.Props.size());
  for (const PropertyMeta& p : meta_.Props)
    if (const db::Field* f = LocalizaField(aDataSet, p))
      campos.push_back({&p, f, p.IsNullable(), p.IsFotoBytea(), p.IsPfx(Fpg),
                        FormaDoTexto(p, *f, p.IsNullable(), p.IsFotoBytea(), p.IsPfx(Fpg))});
  return campos;
}

void TbvRTTI::DataSetToEntity(const TCamposResultado& aCampos, TbvEntidade& aEntity) const
{
  if (aCampos.empty()) return;
  const db::Query& q = aCampos.front().Campo->DataSet(); // the columns' own result
  const int linha = q.StoredRow();
  for (const TbvParPropCampo& c : aCampos) {
    if (c.Texto != tdNenhum) {
      const db::CellRef cell = linha >= 0 ? q.StoredCell(linha, c.Campo->Index()) : q.Cell(c.Campo->Index());
      if (!cell.val && LeTextoDireto(*c.Prop, c.Texto, cell, aEntity)) continue;
    }
    c.Prop->SetValueFromFieldFlags(Fpg, *c.Campo, aEntity, c.Nullable, c.FotoBytea, c.Pfx);
  }
}

void TbvRTTI::DataSetToEntityList(db::Query& aDataSet, TObjectListBase& aList) const
{
  aList.Clear();
  const TCamposResultado campos = CamposResultado(aDataSet);
  for (aDataSet.First(); !aDataSet.Eof(); aDataSet.Next()) {
    TbvEntidade& e = aList.AddNew();
    try {
      DataSetToEntity(campos, e);
    } catch (...) {
      aList.RemoveLast(); // the entity being filled goes; the ones before stay
      throw;
    }
  }
}

void TbvRTTI::DataSetToEntity(db::Query& aDataSet, TbvEntidade& aEntity) const
{
  DataSetToEntity(CamposResultado(aDataSet), aEntity);
}

void TbvRTTI::EntityToDataSet(db::Query& aDataSet, const TbvEntidade& aEntity, bool IgnorePKPg) const
{
  for (const PropertyMeta& p : meta_.Props) {
    db::Field* f = LocalizaField(aDataSet, p);
    if (!f || f->ReadOnly()) continue;
    if (IgnorePKPg && p.IsPKPg()) continue;
    const Value valor = ValorDataSet(p, aEntity).first;
    if (valor.IsNull())
      f->Clear();
    else
      f->SetValue(valor);
  }
}

bool TbvRTTI::PKPgParaGerar(const TbvEntidade& aEntity, QString& aTabela, QString& aColuna) const
{
  aTabela.clear();
  aColuna.clear();
  if (!Fpg) return false;
  for (const PropertyMeta& p : meta_.Props) {
    if (!p.IsPKPg() || (p.Kind != PropKind::Integer && p.Kind != PropKind::Int64)) continue;
    const int64_t v = p.Kind == PropKind::Integer ? p.Ref<int32_t>(aEntity) : p.Ref<int64_t>(aEntity);
    if (v != 0) return false;
    aTabela = meta_.GetTableName(true, false);
    aColuna = p.GetNomeCampoPg();
    return true;
  }
  return false;
}

void TbvRTTI::SetPKPg(TbvEntidade& aEntity, int64_t AId) const
{
  for (const PropertyMeta& p : meta_.Props) {
    if (!p.IsPKPg()) continue;
    if (p.Kind == PropKind::Integer)
      p.Ref<int32_t>(aEntity) = int32_t(AId);
    else if (p.Kind == PropKind::Int64)
      p.Ref<int64_t>(aEntity) = AId;
    else
      continue;
    return;
  }
}

void TbvRTTI::SetPKPgNaEntidade(db::Query& aDataSet, TbvEntidade& aEntity) const
{
  if (!Fpg) return;
  for (const PropertyMeta& p : meta_.Props) {
    if (!p.IsPKPg() || p.GetNomeCampoPg() == QLatin1String("empresa_id")) continue;
    const db::Field* f = LocalizaField(aDataSet, p);
    if (f && !f->IsNull()) p.SetValueFromField(true, *f, aEntity);
  }
}

int64_t TbvRTTI::GetAutoIncMy(const TbvEntidade& aEntity) const
{
  for (const PropertyMeta& p : meta_.Props)
    if (p.IsAutoIncMy())
      return p.GetValueNullable(aEntity).IsNull() ? 0 : p.GetValueNullable(aEntity).ToInt64();
  return 0;
}

void TbvRTTI::SetAutoIncMY(int64_t idItem, TbvEntidade& aEntity) const
{
  for (const PropertyMeta& p : meta_.Props)
    if (p.IsAutoIncMy()) p.SetValueFromVariant(Value(idItem), aEntity);
}

bool TbvRTTI::TemEmpresaID() const
{
  return meta_.GetPropriedadePorCampo("empresa_id") != nullptr;
}

void TbvRTTI::SetEmpresaID(int32_t EmpresaID, TbvEntidade& aEntity) const
{
  if (const PropertyMeta* p = meta_.GetPropriedadePorCampo("empresa_id"))
    p->SetValueFromVariant(Value(EmpresaID), aEntity);
}

} // namespace bv
