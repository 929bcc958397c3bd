#include "persistence/bvRTTIHelper.h"

#include "persistence/bvEntidade.h"
#include "persistence/bvRegistro.h"
#include "persistence/jsonbr.utils.h"

#include <QMutex>
#include <QMutexLocker>

namespace bv {

TypeKind KindCategory(PropKind k)
{
  switch (k) {
  case PropKind::Integer: return TypeKind::Integer;
  case PropKind::Int64: return TypeKind::Int64;
  case PropKind::Boolean:
  case PropKind::Enumeration: return TypeKind::Enumeration;
  case PropKind::Double:
  case PropKind::Currency:
  case PropKind::Date:
  case PropKind::Time:
  case PropKind::DateTime: return TypeKind::Float;
  case PropKind::String: return TypeKind::String;
  case PropKind::AnsiString: return TypeKind::AnsiString;
  case PropKind::Variant: return TypeKind::Variant;
  case PropKind::Bytes:
  case PropKind::StringArray:
  case PropKind::IntegerArray:
  case PropKind::Int64Array:
  case PropKind::DoubleArray:
  case PropKind::CurrencyArray: return TypeKind::DynArray;
  case PropKind::Object:
  case PropKind::ObjectList: return TypeKind::Class;
  default: return TypeKind::Record;
  }
}

bool IsNullableKind(PropKind k)
{
  return k >= PropKind::NullableString && k <= PropKind::QtDateTime;
}

bool IsDateKind(PropKind k)
{
  return k == PropKind::Date || k == PropKind::Time || k == PropKind::DateTime;
}

std::optional<PropKind> TipoBaseNullable(PropKind k)
{
  switch (k) {
  case PropKind::NullableString: return PropKind::String;
  case PropKind::NullableBoolean: return PropKind::Boolean;
  case PropKind::NullableInteger: return PropKind::Integer;
  case PropKind::NullableInt64: return PropKind::Int64;
  case PropKind::NullableDouble: return PropKind::Double;
  case PropKind::NullableCurrency: return PropKind::Currency;
  case PropKind::NullableDate: return PropKind::Date;
  case PropKind::NullableTime: return PropKind::Time;
  case PropKind::NullableDateTime: return PropKind::DateTime;
  case PropKind::QtDate: return PropKind::Date;
  case PropKind::QtDateTime: return PropKind::DateTime;
  default: return std::nullopt;
  }
}

TypeKind NullableTypeKind(PropKind k)
{
  const std::optional<PropKind> t = TipoBaseNullable(k);
  return t ? KindCategory(*t) : TypeKind::Unknown;
}

QString PropertyMeta::TypeName() const
{
  switch (Kind) {
  case PropKind::Integer: return "Integer";
  case PropKind::Int64: return "Int64";
  case PropKind::Boolean: return "Boolean";
  case PropKind::Enumeration: return "Enumeration";
  case PropKind::Double: return "Double";
  case PropKind::Currency: return "Currency";
  case PropKind::Date: return "TDate";
  case PropKind::Time: return "TTime";
  case PropKind::DateTime: return "TDateTime";
  case PropKind::String: return "string";
  case PropKind::AnsiString: return "AnsiString";
  case PropKind::Variant: return "Variant";
  case PropKind::NullableString: return "Nullable<System.string>";
  case PropKind::NullableBoolean: return "Nullable<System.Boolean>";
  case PropKind::NullableInteger: return "Nullable<System.Integer>";
  case PropKind::NullableInt64: return "Nullable<System.Int64>";
  case PropKind::NullableDouble: return "Nullable<System.Double>";
  case PropKind::NullableCurrency: return "Nullable<System.Currency>";
  case PropKind::NullableDate: return "Nullable<System.TDate>";
  case PropKind::NullableTime: return "Nullable<System.TTime>";
  case PropKind::NullableDateTime: return "Nullable<System.TDateTime>";
  case PropKind::QtDate: return "QDate";
  case PropKind::QtDateTime: return "QDateTime";
  case PropKind::Blob: return "TBlob";
  case PropKind::Bytes: return "TArray<System.Byte>";
  case PropKind::StringArray: return "TArray<System.String>";
  case PropKind::IntegerArray: return "TArray<System.Integer>";
  case PropKind::Int64Array: return "TArray<System.Int64>";
  case PropKind::DoubleArray: return "TArray<System.Double>";
  case PropKind::CurrencyArray: return "TArray<System.Currency>";
  case PropKind::Object: return NestedMeta ? NestedMeta().ClassName : QString("TObject");
  case PropKind::ObjectList:
    return "TObjectList<" + (NestedMeta ? NestedMeta().QualifiedName() : QString("TObject")) + ">";
  }
  return {};
}

// ---- names and dialect tests

bool PropertyMeta::IsPK(bool IsPg) const
{
  if (IsIgnore(IsPg)) return false;
  return Has(IsPg ? PKPg : PKMy) && !IsCampoJoin(IsPg);
}

bool PropertyMeta::IsCampoInsert(bool IgnoreAutoInc, bool IsPg) const
{
  return !(IsIgnore(IsPg) || IsCampoJoin(IsPg) || (IgnoreAutoInc && IsAutoInc(IsPg)));
}

bool PropertyMeta::IsCampoUpdate(bool IsPg) const
{
  return !(Has(IsPg ? PKPg : PKMy) || IsIgnore(IsPg) || IsCampoJoin(IsPg));
}

QString PropertyMeta::GetNomeCampoPg() const
{
  return campo ? campo->NamePg.toLower() : Name;
}

QString PropertyMeta::GetNomeCampoMy() const
{
  return campo ? campo->NameMy.toLower() : Name;
}

QString PropertyMeta::GetAliasTabelaPg() const
{
  return campo ? campo->AliasPg.toLower() : QString();
}

QString PropertyMeta::GetAliasTabelaMy() const
{
  return campo ? campo->AliasMy.toLower() : QString();
}

QString PropertyMeta::GetAliasCampo() const
{
  return campo && aliasCampo ? aliasCampo->Alias.toLower() : QString();
}

QString PropertyMeta::GetNomeResultado(bool IsPg) const
{
  QString a = GetAliasCampo();
  return (a.isEmpty() ? GetNomeCampo(IsPg) : a).toLower();
}

QString PropertyMeta::GetCampoComAlias(bool IsPg, bool ComAliasTabela) const
{
  QString name = GetNomeCampo(IsPg);
  QString alias = GetAliasTabela(IsPg);
  if (ComAliasTabela && !alias.isEmpty()) name = alias + '.' + name;
  return name.toLower();
}

QString PropertyMeta::GetCampoSelect(bool IsPg) const
{
  QString s = GetNomeCampo(IsPg);
  QString alias = GetAliasTabela(IsPg);
  if (!alias.isEmpty()) s = alias + '.' + s;
  QString ac = GetAliasCampo();
  if (!ac.isEmpty()) s += " as " + ac;
  return s.toLower();
}

QString PropertyMeta::GetNomeJson() const
{
  if (!campo) return Name;
  QString j = campo->JsonName.trimmed();
  if (!j.isEmpty()) return j;
  QString a = GetAliasCampo();
  if (!a.isEmpty()) return a;
  const QString pg = GetNomeCampoPg();
  return pg.isEmpty() ? GetNomeCampoMy() : pg; // a column of MySQL only names its key too
}

QString PropertyMeta::ChaveBusca() const
{
  QString col = GetAliasCampo();
  if (col.isEmpty()) col = GetNomeCampoPg();
  if (col.isEmpty()) col = GetNomeCampoMy();
  return col.toLower();
}

int PropertyMeta::GetFormatSize() const
{
  return campo && formatField ? formatField->MaxSize : 0;
}

int PropertyMeta::GetFormatPrecision() const
{
  return campo && formatField ? formatField->Precision : 0;
}

// ---- values

Value PropertyMeta::GetValue(const TbvEntidade& e) const
{
  switch (Kind) {
  case PropKind::Integer: return Ref<int32_t>(e);
  case PropKind::Int64: return Ref<int64_t>(e);
  case PropKind::Boolean: return Ref<bool>(e);
  case PropKind::Enumeration: return Ref<int32_t>(e);
  case PropKind::Double: return Ref<double>(e);
  case PropKind::Currency: return Ref<Currency>(e);
  case PropKind::Date: return TDateTime(Ref<TDate>(e).Val);
  case PropKind::Time: return TDateTime(Ref<TTime>(e).Val);
  case PropKind::DateTime: return Ref<TDateTime>(e);
  case PropKind::String: return Ref<QString>(e);
  case PropKind::AnsiString: return Ref<QByteArray>(e);
  case PropKind::Variant: return Ref<Value>(e);
  case PropKind::NullableString: return Ref<Nullable<QString>>(e).ToVariant();
  case PropKind::NullableBoolean: return Ref<Nullable<bool>>(e).ToVariant();
  case PropKind::NullableInteger: return Ref<Nullable<int32_t>>(e).ToVariant();
  case PropKind::NullableInt64: return Ref<Nullable<int64_t>>(e).ToVariant();
  case PropKind::NullableDouble: return Ref<Nullable<double>>(e).ToVariant();
  case PropKind::NullableCurrency: return Ref<Nullable<Currency>>(e).ToVariant();
  case PropKind::NullableDate: return Ref<Nullable<TDate>>(e).ToVariant();
  case PropKind::NullableTime: return Ref<Nullable<TTime>>(e).ToVariant();
  case PropKind::NullableDateTime: return Ref<Nullable<TDateTime>>(e).ToVariant();
  case PropKind::QtDate: {
    const QDate& d = Ref<QDate>(e);
    return d.isValid() ? Value(TDateTime(FromQDate(d))) : Value::Null();
  }
  case PropKind::QtDateTime: {
    const QDateTime& d = Ref<QDateTime>(e);
    return d.isValid() ? Value(TDateTime(FromQDateTime(d))) : Value::Null();
  }
  case PropKind::Blob: return Ref<TBlob>(e).ToBytesString();
  case PropKind::Bytes: return QByteArray(Ref<TBytes>(e));
  default: return {};
  }
}

Value PropertyMeta::GetValueNullable(const TbvEntidade& e) const
{
  if (!IsNullable()) return GetValue(e);
  return GetValue(e); // ToVariant: the inner value, or null
}

Value PropertyMeta::GetValueVariant(const TbvEntidade& e) const
{
  return IsNullable() ? GetValue(e) : Value();
}

bool PropertyMeta::IsValorVazio(const TbvEntidade& e) const
{
  const Value v = GetValueNullable(e);
  switch (v.Type()) {
  case ValueType::Null: return true;
  case ValueType::String: return v.ToString().isEmpty();
  case ValueType::Int32:
  case ValueType::Int64: return v.ToInt64() == 0;
  case ValueType::Double:
  case ValueType::DateTime: return v.ToDouble() == 0;
  case ValueType::Currency: return v.ToCurrency().Raw() == 0;
  default: return false;
  }
}

namespace {
// A text that is no date raises, as a number that is no number does.
double DateFromValue(const Value& v)
{
  if (v.Type() == ValueType::DateTime) return v.ToDateTime().Val;
  const QString text = v.ToString();
  double d = 0;
  if (text.trimmed().isEmpty()) return 0;
  if (!TryIsoTextToDateTime(text, d)) throw EConvertError(QString("\"%1\" não é uma data válida").arg(text));
  return d;
}
} // namespace

void PropertyMeta::SetValueNullable(TbvEntidade& e, const Value& v) const
{
  const bool has = !v.IsEmpty();
  switch (Kind) {
  case PropKind::NullableInteger:
    Ref<Nullable<int32_t>>(e) = has ? Nullable<int32_t>(v.ToInt32()) : Nullable<int32_t>();
    break;
  case PropKind::NullableInt64:
    Ref<Nullable<int64_t>>(e) = has ? Nullable<int64_t>(v.ToInt64()) : Nullable<int64_t>();
    break;
  case PropKind::NullableCurrency:
    Ref<Nullable<Currency>>(e) = has ? Nullable<Currency>(v.ToCurrency()) : Nullable<Currency>();
    break;
  case PropKind::NullableDouble:
    Ref<Nullable<double>>(e) = has ? Nullable<double>(v.ToDouble()) : Nullable<double>();
    break;
  case PropKind::NullableString: Ref<Nullable<QString>>(e) = Nullable<QString>::Create(v); break;
  case PropKind::NullableBoolean: Ref<Nullable<bool>>(e) = Nullable<bool>::Create(v); break;
  case PropKind::NullableDate:
    Ref<Nullable<TDate>>(e) = has ? Nullable<TDate>(TDate(DateFromValue(v))) : Nullable<TDate>();
    break;
  case PropKind::NullableTime:
    Ref<Nullable<TTime>>(e) = has ? Nullable<TTime>(TTime(DateFromValue(v))) : Nullable<TTime>();
    break;
  case PropKind::NullableDateTime:
    Ref<Nullable<TDateTime>>(e) =
        has ? Nullable<TDateTime>(TDateTime(DateFromValue(v))) : Nullable<TDateTime>();
    break;
  case PropKind::QtDate: Ref<QDate>(e) = has ? ToQDate(DateFromValue(v)) : QDate(); break;
  case PropKind::QtDateTime: Ref<QDateTime>(e) = has ? ToQDateTime(DateFromValue(v)) : QDateTime(); break;
  default: break;
  }
}

void PropertyMeta::SetValueFromVariant(const Value& v, TbvEntidade& e) const
{
  try {
    switch (Kind) {
    case PropKind::Integer:
      if (!v.ToString().isEmpty()) Ref<int32_t>(e) = v.ToInt32();
      break;
    case PropKind::Int64:
      if (!v.ToString().isEmpty()) Ref<int64_t>(e) = v.ToInt64();
      break;
    case PropKind::String: Ref<QString>(e) = v.ToString(); break;
    case PropKind::AnsiString:
      Ref<QByteArray>(e) = v.Type() == ValueType::Bytes ? v.ToBytes() : v.ToString().toLatin1();
      break;
    case PropKind::Boolean: Ref<bool>(e) = v.ToBool(); break;
    case PropKind::Enumeration: Ref<int32_t>(e) = v.ToInt32(); break;
    case PropKind::Double: Ref<double>(e) = v.ToString().isEmpty() ? 0.0 : v.ToDouble(); break;
    case PropKind::Currency: Ref<Currency>(e) = v.ToString().isEmpty() ? Currency() : v.ToCurrency(); break;
    case PropKind::Date:
    case PropKind::Time:
    case PropKind::DateTime: {
      const double d = v.ToString().isEmpty() ? 0.0 : DateFromValue(v);
      if (Kind == PropKind::Date)
        Ref<TDate>(e) = d;
      else if (Kind == PropKind::Time)
        Ref<TTime>(e) = d;
      else
        Ref<TDateTime>(e) = d;
      break;
    }
    case PropKind::Variant: Ref<Value>(e) = v; break;
    case PropKind::Blob: {
      TBlob b;
      b.ToStringBytes(v.ToString());
      Ref<TBlob>(e) = b;
      break;
    }
    default:
      if (IsNullable()) SetValueNullable(e, v);
      break;
    }
  } catch (const std::exception& ex) {
    throw Exception("Erro no SetValue() da propriedade [" + Name + "]\r\n" + ExceptionMessage(ex));
  }
}

// ---- entity meta

QString EntityMeta::GetTableName(bool IsPg, bool ComAlias) const
{
  if (!tabela) return {};
  QString name = (IsPg ? tabela->NamePg : tabela->NameMy).toLower();
  if (ComAlias && !tabela->Alias.isEmpty()) name += ' ' + tabela->Alias.toLower();
  return name;
}

QString EntityMeta::GetJoin(bool IsPg) const
{
  if (IsPg) return relacionamentoPg ? relacionamentoPg->Join.toLower() : QString();
  return relacionamentoMy ? relacionamentoMy->Join.toLower() : QString();
}

const PropertyMeta* EntityMeta::GetPropriedadePorCampo(const QString& name) const
{
  auto it = byColumn_.constFind(name); // keys are lower case, and so are most names asked for
  if (it == byColumn_.constEnd()) {
    const QString lower = name.toLower();
    if (lower == name) return nullptr;
    it = byColumn_.constFind(lower);
    if (it == byColumn_.constEnd()) return nullptr;
  }
  return &Props[size_t(*it)];
}

const PropertyMeta* EntityMeta::PorDeslocamento(std::ptrdiff_t offset) const
{
  auto it = byOffset_.constFind(offset);
  return it == byOffset_.constEnd() ? nullptr : &Props[size_t(*it)];
}

void EntityMeta::MembroNaoDeclarado() const
{
  throw Exception("Membro sem propriedade declarada no mapeamento de " + ClassName);
}

const PropertyMeta* EntityMeta::FindProperty(const QString& name) const
{
  for (const auto& p : Props)
    if (p.Name.compare(name, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

namespace {
struct Registry {
  QMutex lock;
  QHash<QString, const EntityMeta*> byName;
};
// Lives to the very end of the process: descriptions are reachable from it until exit.
Registry& TheRegistry()
{
  static Registry* r = new Registry;
  return *r;
}

bool Fits(Marker m, PropKind k)
{
  const PropKind b = NullableBaseKind(k);
  switch (m) {
  case FKPg:
  case FKMy:
  case AutoIncPG:
  case AutoIncMy: return b == PropKind::Integer || b == PropKind::Int64;
  case VazioNull: return b == PropKind::String || b == PropKind::AnsiString;
  case DoubleZeroNull: return b == PropKind::Double || b == PropKind::Currency;
  case BooleanFalseNull: return b == PropKind::Boolean;
  case FotoBytea: return k == PropKind::AnsiString; // the picture's bytes
  case PfxPg:
  case PfxMy: return k == PropKind::String || k == PropKind::AnsiString;
  default: return true;
  }
}
} // namespace

const EntityMeta* EntityMeta::FindByName(const QString& qualifiedName)
{
  // Every registered entity is found, built or not yet.
  EntidadesRegistradas();
  Registry& r = TheRegistry();
  QMutexLocker l(&r.lock);
  return r.byName.value(qualifiedName, nullptr);
}

EntityBuilderBase::EntityBuilderBase(const QString& qualifiedName) : meta_(std::make_unique<EntityMeta>())
{
  meta_->qualified_ = qualifiedName;
  const int dot = qualifiedName.lastIndexOf('.');
  meta_->UnitName = dot < 0 ? QString() : qualifiedName.left(dot);
  meta_->ClassName = qualifiedName.mid(dot + 1);
}

void EntityBuilderBase::DerivaColunas(PropertyMeta& p) const
{
  const QString col = p.Name.toLower();
  if (!meta_->tabela) return;
  p.campo = campo(meta_->tabela->NamePg.isEmpty() ? QString() : col,
                  meta_->tabela->NameMy.isEmpty() ? QString() : col,
                  colunasSemAlias_ ? QString() : meta_->tabela->Alias);
}

void EntityBuilderBase::AddProp(PropertyMeta&& p)
{
  meta_->Props.push_back(std::move(p));
}

const EntityMeta& EntityBuilderBase::Build()
{
  EntityMeta& m = *meta_;
  auto fail = [&](const QString& what) {
    throw Exception("Mapeamento da entidade " + m.qualified_ + ": " + what);
  };
  std::unique_ptr<TbvEntidade> probe = m.Create();
  const char* base = reinterpret_cast<const char*>(probe.get());
  std::ptrdiff_t last = -1;
  QHash<QString, int> names;
  for (size_t i = 0; i < m.Props.size(); ++i) {
    const PropertyMeta& p = m.Props[i];
    if (p.Name.trimmed().isEmpty()) fail("propriedade sem nome");
    const QString key = p.Name.toLower();
    if (names.contains(key)) fail("propriedade [" + p.Name + "] declarada duas vezes");
    names.insert(key, int(i));
    const std::ptrdiff_t off = reinterpret_cast<const char*>(p.Addr(*probe)) - base;
    if (off <= last) fail("propriedade [" + p.Name + "] fora da ordem de declaração");
    last = off;
    for (uint32_t bit = 1; bit != 0 && bit <= FotoBytea; bit <<= 1) {
      if ((p.markers & bit) && !Fits(Marker(bit), p.Kind))
        fail(QString("marcador %1 não cabe na propriedade [%2] do tipo %3")
                 .arg(QString::fromLatin1(MarkerName(Marker(bit))), p.Name, p.TypeName()));
    }
    if (p.formatField && !(p.Category() == TypeKind::String || p.Category() == TypeKind::AnsiString ||
                           p.Category() == TypeKind::Float || p.IsNullable()))
      fail("FormatField não cabe na propriedade [" + p.Name + "]");
    const QString col = p.ChaveBusca();
    if (!col.isEmpty() && !m.byColumn_.contains(col)) m.byColumn_.insert(col, int(i));
    m.byOffset_.insert(off, int(i));
  }
  m.probe_ = std::move(probe);
  // One description per qualified name: the fragment cache is keyed by it.
  Registry& r = TheRegistry();
  QMutexLocker l(&r.lock);
  if (r.byName.contains(m.qualified_)) fail("nome qualificado já registrado por outra entidade");
  const EntityMeta* built = meta_.release();
  r.byName.insert(built->qualified_, built);
  return *built;
}

} // namespace bv
