#pragma once
#include "persistence/bvAtributo.h"
#include "persistence/bvBlob.h"
#include "persistence/bvEntidade.h"
#include "persistence/bvNullable.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// Run-time descriptions of entity classes: each entity declares its properties once, in order, with their
// mapping; every generic operation (SQL, JSON, dataset transfer) reads them from here.
namespace bv {

namespace db {
class Field;
}

class EntityMeta;

// The kind of a property's type, as the generic operations dispatch on it.
enum class PropKind : uint8_t {
  Integer,
  Int64,
  Boolean,
  Enumeration,
  Double,
  Currency,
  Date,
  Time,
  DateTime,
  String,
  AnsiString, // 8-bit text, one character per byte
  Variant,
  NullableString,
  NullableBoolean,
  NullableInteger,
  NullableInt64,
  NullableDouble,
  NullableCurrency,
  NullableDate,
  NullableTime,
  NullableDateTime,
  QtDate,     // a QDate: a date, or none while invalid (a nullable date)
  QtDateTime, // a QDateTime, likewise
  Blob,
  Bytes,
  StringArray,
  IntegerArray,
  Int64Array,
  DoubleArray,
  CurrencyArray,
  Object,     // std::unique_ptr of an entity, never created by readers
  ObjectList, // TObjectList of an entity
};

// The platform type kind of a property (what the value operations switch on).
enum class TypeKind : uint8_t {
  Integer,
  Int64,
  Enumeration,
  Float,
  String,
  AnsiString,
  Variant,
  Record,
  DynArray,
  Class,
  Unknown // what NullableTypeKind answers for a type that is no Nullable
};

TypeKind KindCategory(PropKind k);
bool IsNullableKind(PropKind k);
bool IsDateKind(PropKind k);           // TDate, TTime, TDateTime (plain)
// The type T of a Nullable kind (date-time, date, time, currency, double, Boolean, 32-bit or 64-bit integer,
// text); nothing for any other kind.
std::optional<PropKind> TipoBaseNullable(PropKind k);
// The kind of T of a Nullable kind, as the value operations dispatch on it; Unknown for any other kind.
TypeKind NullableTypeKind(PropKind k);
// The plain kind a value is rendered as: T for a Nullable kind, the kind itself otherwise.
inline PropKind NullableBaseKind(PropKind k)
{
  return TipoBaseNullable(k).value_or(k);
}

// A byte array property (a dynamic array of bytes); apart from QByteArray, which holds 8-bit text.
class TBytes : public QByteArray {
public:
  using QByteArray::QByteArray;
  TBytes() = default;
  TBytes(const QByteArray& b) : QByteArray(b) {}
};

// An owning list of entities, reachable without knowing the item type.
class TObjectListBase {
public:
  virtual ~TObjectListBase() = default;
  virtual int Count() const = 0;
  virtual TbvEntidade& ItemAt(int i) const = 0;
  virtual TbvEntidade& AddNew() = 0;
  virtual void Clear() = 0;
  virtual void RemoveLast() = 0;
  virtual const EntityMeta& ItemMeta() const = 0;
};

template <typename U>
class TObjectList final : public TObjectListBase {
public:
  int Count() const override { return int(items_.size()); }
  TbvEntidade& ItemAt(int i) const override { return *items_.at(size_t(i)); }
  TbvEntidade& AddNew() override { return Add(std::make_unique<U>()); }
  void Clear() override { items_.clear(); }
  void RemoveLast() override { items_.pop_back(); }
  const EntityMeta& ItemMeta() const override { return U::Meta(); }

  U& Add(std::unique_ptr<U> item)
  {
    items_.push_back(std::move(item));
    return *items_.back();
  }
  U& operator[](int i) const { return *items_.at(size_t(i)); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool isEmpty() const { return items_.empty(); }
  std::unique_ptr<U> Extract(int i)
  {
    auto p = std::move(items_.at(size_t(i)));
    items_.erase(items_.begin() + i);
    return p;
  }

private:
  std::vector<std::unique_ptr<U>> items_;
};

// One declared property with its mapping: the queries on names, markers and dialects, and generic access
// to its value.
class PropertyMeta {
public:
  QString Name;
  PropKind Kind = PropKind::Integer;
  std::optional<Campo> campo;
  std::optional<AliasCampo> aliasCampo;
  std::optional<FormatField> formatField;
  uint32_t markers = 0;

  // Address of the member inside an entity of the declaring class.
  void* (*Addr)(TbvEntidade&) = nullptr;
  // Object and ObjectList kinds.
  TbvEntidade* (*GetObject)(TbvEntidade&) = nullptr;
  TObjectListBase* (*GetList)(TbvEntidade&) = nullptr;
  const EntityMeta& (*NestedMeta)() = nullptr;

  QString TypeName() const;
  TypeKind Category() const { return KindCategory(Kind); }

  // The attribute of class T placed on the property (Campo, AliasCampo or FormatField), null when there is
  // none; a marker M placed on it, or nothing.
  template <typename T>
  const T* GetAttribute() const
  {
    if constexpr (std::is_same_v<T, Campo>)
      return campo ? &*campo : nullptr;
    else if constexpr (std::is_same_v<T, AliasCampo>)
      return aliasCampo ? &*aliasCampo : nullptr;
    else {
      static_assert(std::is_same_v<T, FormatField>, "not an attribute of a property");
      return formatField ? &*formatField : nullptr;
    }
  }
  template <Marker M>
  std::optional<Marker> GetAttribute() const
  {
    return Has(M) ? std::optional<Marker>(M) : std::nullopt;
  }
  template <typename T>
  bool HasAttribute() const
  {
    return GetAttribute<T>() != nullptr;
  }
  template <Marker M>
  bool HasAttribute() const
  {
    return GetAttribute<M>().has_value();
  }

  // Marker tests.
  bool Has(Marker m) const { return (markers & m) != 0; }
  bool IsCampo() const { return HasAttribute<Campo>(); }
  bool IsPKPg() const { return HasAttribute<PKPg>(); }
  bool IsPKMy() const { return HasAttribute<PKMy>(); }
  bool IsFKPg() const { return HasAttribute<FKPg>(); }
  bool IsFKMy() const { return HasAttribute<FKMy>(); }
  bool IsIgnorePg() const { return HasAttribute<IgnorePg>(); }
  bool IsIgnoreMy() const { return HasAttribute<IgnoreMy>(); }
  bool IsAutoIncPG() const { return HasAttribute<AutoIncPG>(); }
  bool IsAutoIncMy() const { return HasAttribute<AutoIncMy>(); }
  bool IsCampoJoinPg() const { return HasAttribute<CampoJoinPg>(); }
  bool IsCampoJoinMy() const { return HasAttribute<CampoJoinMy>(); }
  bool IsVazioNull() const { return HasAttribute<VazioNull>(); }
  bool IsDoubleZeroNull() const { return HasAttribute<DoubleZeroNull>(); }
  bool IsBooleanFalseNull() const { return HasAttribute<BooleanFalseNull>(); }
  bool IsFotoBytea() const { return HasAttribute<FotoBytea>(); }
  bool IsPfxPg() const { return HasAttribute<PfxPg>(); }
  bool IsPfxMy() const { return HasAttribute<PfxMy>(); }

  // Type tests.
  bool IsNullable() const { return IsNullableKind(Kind); }
  bool IsTBlob() const { return Kind == PropKind::Blob; }
  bool IsNullableDateTime() const { return Kind == PropKind::NullableDateTime; }
  bool IsNullableDate() const { return Kind == PropKind::NullableDate || Kind == PropKind::NullableDateTime; }
  bool IsNullableTime() const { return Kind == PropKind::NullableTime; }

  // Dialect-resolved tests.
  bool IsIgnore(bool IsPg) const { return Has(IsPg ? IgnorePg : IgnoreMy); }
  bool IsFK(bool IsPg) const { return Has(IsPg ? FKPg : FKMy); }
  bool IsPK(bool IsPg) const;
  bool IsCampoMapeado(bool IsPg) const { return !IsIgnore(IsPg); }
  bool IsCampoInsert(bool IgnoreAutoInc, bool IsPg) const;
  bool IsCampoUpdate(bool IsPg) const;
  bool IsCampoJoin(bool IsPg) const { return Has(IsPg ? CampoJoinPg : CampoJoinMy); }
  bool IsAutoInc(bool IsPg) const { return Has(IsPg ? AutoIncPG : AutoIncMy); }
  bool IsPfx(bool IsPg) const { return Has(IsPg ? PfxPg : PfxMy); }

  // Names.
  QString GetNomeCampoPg() const;
  QString GetNomeCampoMy() const;
  QString GetNomeCampo(bool IsPg) const { return IsPg ? GetNomeCampoPg() : GetNomeCampoMy(); }
  QString GetAliasTabelaPg() const;
  QString GetAliasTabelaMy() const;
  QString GetAliasTabela(bool IsPg) const { return IsPg ? GetAliasTabelaPg() : GetAliasTabelaMy(); }
  QString GetAliasCampo() const;
  QString GetNomeResultado(bool IsPg) const;
  QString GetCampoComAlias(bool IsPg, bool ComAliasTabela) const;
  QString GetCampoSelect(bool IsPg) const;
  QString GetNomeJson() const;
  int GetFormatSize() const;
  int GetFormatPrecision() const;
  // The name GetPropriedadePorCampo resolves to this property: its alias, or its PostgreSQL column, or its
  // MySQL column.
  QString ChaveBusca() const;

  // Values. A null value from GetValueNullable is Value::Null().
  Value GetValue(const TbvEntidade& e) const;         // the plain value; a Nullable as its ToVariant
  Value GetValueNullable(const TbvEntidade& e) const; // a Nullable's inner value, or null
  Value GetValueVariant(const TbvEntidade& e) const;  // a Nullable's ToVariant; unassigned otherwise
  bool IsValorVazio(const TbvEntidade& e) const;
  bool IsNullableVazio(const TbvEntidade& e) const { return IsNullable() && IsValorVazio(e); }
  void SetValueNullable(TbvEntidade& e, const Value& v) const;
  // Stores a variant into the property with text parsing; a failure names the property and leaves the
  // value as it was.
  void SetValueFromVariant(const Value& v, TbvEntidade& e) const;

  // Stores a dataset field of the current row into the property (null, Boolean and text rules of the
  // dataset readers). The flags form takes the type and marker tests computed once per column.
  void SetValueFromField(bool IsPg, const db::Field& field, TbvEntidade& e) const;
  void SetValueFromFieldFlags(bool IsPg, const db::Field& field, TbvEntidade& e, bool isNullable,
                              bool isFotoBytea, bool isPfx) const;

  // Typed access for the generic readers and writers (the caller knows the kind).
  template <typename M>
  M& Ref(TbvEntidade& e) const
  {
    return *static_cast<M*>(Addr(e));
  }
  template <typename M>
  const M& Ref(const TbvEntidade& e) const
  {
    return *static_cast<const M*>(Addr(const_cast<TbvEntidade&>(e)));
  }
};

// The description of one entity class.
class EntityMeta {
public:
  QString UnitName;
  QString ClassName;
  std::optional<Tabela> tabela;
  std::optional<RelacionamentoPg> relacionamentoPg;
  std::optional<RelacionamentoMy> relacionamentoMy;
  std::vector<PropertyMeta> Props;
  std::unique_ptr<TbvEntidade> (*Create)() = nullptr;

  // "Unit.Class", the key of every cache and of the registry.
  const QString& QualifiedName() const { return qualified_; }

  // The class's table and join clauses, or nullptr when the class has none.
  bool IsTabela() const { return tabela.has_value(); }
  const Tabela* GetTabela() const { return tabela ? &*tabela : nullptr; }
  bool IsRelacionamentoPg() const { return relacionamentoPg.has_value(); }
  const RelacionamentoPg* GetRelacionamentoPg() const { return relacionamentoPg ? &*relacionamentoPg : nullptr; }
  bool IsRelacionamentoMy() const { return relacionamentoMy.has_value(); }
  const RelacionamentoMy* GetRelacionamentoMy() const { return relacionamentoMy ? &*relacionamentoMy : nullptr; }
  // Table name of a statement in the dialect (lower case), with " alias" when asked and present.
  QString GetTableName(bool IsPg, bool ComAlias) const;
  QString GetJoin(bool IsPg) const;

  // The first property whose alias (or PostgreSQL column when it has none, or MySQL column when it has
  // neither) equals the name, ignoring case.
  const PropertyMeta* GetPropriedadePorCampo(const QString& name) const;
  const PropertyMeta* FindProperty(const QString& name) const;
  // The property declared for the member at this byte offset inside the entity; nullptr when none is.
  const PropertyMeta* PorDeslocamento(std::ptrdiff_t offset) const;
  // The property of a member of T (an error naming the class when the member is not declared).
  template <typename T, typename M>
  const PropertyMeta& PorMembro(M T::*membro) const;

  // Registry of every built or registered entity (bvRegistro.h), by qualified name.
  static const EntityMeta* FindByName(const QString& qualifiedName);

private:
  template <typename T>
  friend class EntityBuilder;
  friend class EntityBuilderBase;
  QString qualified_;
  QHash<QString, int> byColumn_;
  QHash<std::ptrdiff_t, int> byOffset_;
  std::unique_ptr<TbvEntidade> probe_; // a default instance: member offsets are measured on it
  [[noreturn]] void MembroNaoDeclarado() const;
};

template <typename T, typename M>
const PropertyMeta& EntityMeta::PorMembro(M T::*membro) const
{
  const T& probe = static_cast<const T&>(*probe_);
  const auto offset = reinterpret_cast<const char*>(&(probe.*membro)) - reinterpret_cast<const char*>(&probe);
  const PropertyMeta* p = PorDeslocamento(offset);
  if (!p) MembroNaoDeclarado();
  return *p;
}

// A declared member of entity T, as the data-access calls take it: `dao->Campos({&T::A, &T::B})`.
template <typename T>
class Membro {
public:
  template <typename M>
  Membro(M T::*membro) : prop_(&T::Meta().PorMembro(membro)) // NOLINT: converts on purpose
  {
  }
  const PropertyMeta& Prop() const { return *prop_; }
  // The name the mapping's look-ups by column resolve to this property.
  QString Nome() const;

private:
  const PropertyMeta* prop_;
};

class EntityBuilderBase {
protected:
  explicit EntityBuilderBase(const QString& qualifiedName);
  void AddProp(PropertyMeta&& p);
  // Columns named after the property in lower case, in the dialects where the table has a name, with the
  // table's alias unless the table's columns are declared without one.
  void DerivaColunas(PropertyMeta& p) const;
  const EntityMeta& Build();
  std::unique_ptr<EntityMeta> meta_;
  bool colunasSemAlias_ = false;

  static void Apply(PropertyMeta& p, const Campo& c) { p.campo = c; }
  static void Apply(PropertyMeta& p, const AliasCampo& a) { p.aliasCampo = a; }
  static void Apply(PropertyMeta& p, const FormatField& f) { p.formatField = f; }
  static void Apply(PropertyMeta& p, Marker m) { p.markers |= m; }
};

template <typename M>
struct KindOfMember;

template <typename M>
constexpr PropKind KindOf()
{
  if constexpr (std::is_same_v<M, int32_t>)
    return PropKind::Integer;
  else if constexpr (std::is_same_v<M, int64_t>)
    return PropKind::Int64;
  else if constexpr (std::is_same_v<M, bool>)
    return PropKind::Boolean;
  else if constexpr (std::is_enum_v<M>) {
    static_assert(sizeof(M) == sizeof(int32_t), "enumerations of entities are 32-bit");
    return PropKind::Enumeration;
  } else if constexpr (std::is_same_v<M, double>)
    return PropKind::Double;
  else if constexpr (std::is_same_v<M, Currency>)
    return PropKind::Currency;
  else if constexpr (std::is_same_v<M, TDate>)
    return PropKind::Date;
  else if constexpr (std::is_same_v<M, TTime>)
    return PropKind::Time;
  else if constexpr (std::is_same_v<M, TDateTime>)
    return PropKind::DateTime;
  else if constexpr (std::is_same_v<M, QString>)
    return PropKind::String;
  else if constexpr (std::is_same_v<M, QByteArray>)
    return PropKind::AnsiString;
  else if constexpr (std::is_same_v<M, Value>)
    return PropKind::Variant;
  else if constexpr (std::is_same_v<M, Nullable<QString>>)
    return PropKind::NullableString;
  else if constexpr (std::is_same_v<M, Nullable<bool>>)
    return PropKind::NullableBoolean;
  else if constexpr (std::is_same_v<M, Nullable<int32_t>>)
    return PropKind::NullableInteger;
  else if constexpr (std::is_same_v<M, Nullable<int64_t>>)
    return PropKind::NullableInt64;
  else if constexpr (std::is_same_v<M, Nullable<double>>)
    return PropKind::NullableDouble;
  else if constexpr (std::is_same_v<M, Nullable<Currency>>)
    return PropKind::NullableCurrency;
  else if constexpr (std::is_same_v<M, Nullable<TDate>>)
    return PropKind::NullableDate;
  else if constexpr (std::is_same_v<M, Nullable<TTime>>)
    return PropKind::NullableTime;
  else if constexpr (std::is_same_v<M, Nullable<TDateTime>>)
    return PropKind::NullableDateTime;
  else if constexpr (std::is_same_v<M, QDate>)
    return PropKind::QtDate;
  else if constexpr (std::is_same_v<M, QDateTime>)
    return PropKind::QtDateTime;
  else if constexpr (std::is_same_v<M, TBlob>)
    return PropKind::Blob;
  else if constexpr (std::is_same_v<M, TBytes>)
    return PropKind::Bytes;
  else if constexpr (std::is_same_v<M, QList<QString>>)
    return PropKind::StringArray;
  else if constexpr (std::is_same_v<M, QList<int32_t>>)
    return PropKind::IntegerArray;
  else if constexpr (std::is_same_v<M, QList<int64_t>>)
    return PropKind::Int64Array;
  else if constexpr (std::is_same_v<M, QList<double>>)
    return PropKind::DoubleArray;
  else if constexpr (std::is_same_v<M, QList<Currency>>)
    return PropKind::CurrencyArray;
  else
    return KindOfMember<M>::value;
}

template <typename U>
struct KindOfMember<std::unique_ptr<U>> {
  static constexpr PropKind value = PropKind::Object;
};
template <typename U>
struct KindOfMember<TObjectList<U>> {
  static constexpr PropKind value = PropKind::ObjectList;
};

template <typename C, typename M>
M MemberTypeOf(M C::*);

// A member named in the source (BV_MEMBRO): G gives the member of an entity, N its name, both captureless.
template <typename G, typename N>
struct MembroDeclarado {
  MembroDeclarado(G, N) {}
  static const char* Nome() { return N{}(); }
};

// Declares the mapping of entity T, property by property in declaration order:
//   bv::entity<TX>("DTO.X").tabela("x", "x_my", "")
//     .prop(BV_MEMBRO(Cod), PKPg)                                        // name Cod, columns cod / cod
//     .prop<&TX::Valor>("Valor", campo("vl_total", "valor_total"), formatField(15, 2))   // the exceptions
//     .build();
// build() checks the order of the lines, duplicated names and markers that do not fit the member's type.
template <typename T>
class EntityBuilder : public EntityBuilderBase {
public:
  explicit EntityBuilder(const QString& qualifiedName) : EntityBuilderBase(qualifiedName)
  {
    meta_->Create = []() -> std::unique_ptr<TbvEntidade> { return std::make_unique<T>(); };
  }
  EntityBuilder& tabela(const QString& aNamePg, const QString& aNameMY, const QString& aAlias)
  {
    meta_->tabela = Tabela{aNamePg, aNameMY, aAlias};
    return *this;
  }
  // The table's columns are named in statements without its alias (the alias stays on the table itself).
  EntityBuilder& colunasSemAlias()
  {
    colunasSemAlias_ = true;
    return *this;
  }
  EntityBuilder& relacionamentoPg(const QString& aJoin)
  {
    meta_->relacionamentoPg = RelacionamentoPg{aJoin};
    return *this;
  }
  EntityBuilder& relacionamentoMy(const QString& aJoin)
  {
    meta_->relacionamentoMy = RelacionamentoMy{aJoin};
    return *this;
  }
  // The short form, .prop(BV_MEMBRO(Cod), markers...): the property is named after the member and its
  // columns are the name in lower case, in each dialect where the table has a name (so declare the table
  // first). Without a table no column is declared.
  template <typename G, typename N, typename... A>
  EntityBuilder& prop(MembroDeclarado<G, N>, const A&... args)
  {
    static_assert(std::is_lvalue_reference_v<decltype(G{}(std::declval<T&>()))>,
                  "BV_MEMBRO takes a member of the entity");
    return AddMember<G>(QString::fromLatin1(MembroDeclarado<G, N>::Nome()), true, args...);
  }
  // The long form: name, columns and the rest given.
  template <auto Member, typename... A>
  EntityBuilder& prop(const QString& name, const A&... args)
  {
    auto g = [](T & e) -> auto&
    {
      return e.*Member;
    };
    return AddMember<decltype(g)>(name, false, args...);
  }
  const EntityMeta& build() { return Build(); }

private:
  // G: a captureless callable giving the member of an entity.
  template <typename G, typename... A>
  EntityBuilder& AddMember(const QString& name, bool derivaColunas, const A&... args)
  {
    using M = std::remove_cvref_t<decltype(G{}(std::declval<T&>()))>;
    PropertyMeta p;
    p.Name = name;
    p.Kind = KindOf<M>();
    p.Addr = [](TbvEntidade& e) -> void* { return &G{}(static_cast<T&>(e)); };
    if constexpr (KindOf<M>() == PropKind::Object) {
      using U = typename M::element_type;
      p.GetObject = [](TbvEntidade& e) -> TbvEntidade* { return G{}(static_cast<T&>(e)).get(); };
      p.NestedMeta = []() -> const EntityMeta& { return U::Meta(); };
    } else if constexpr (KindOf<M>() == PropKind::ObjectList) {
      p.GetList = [](TbvEntidade& e) -> TObjectListBase* { return &G{}(static_cast<T&>(e)); };
      p.NestedMeta = []() -> const EntityMeta& {
        return std::remove_reference_t<decltype(std::declval<M&>()[0])>::Meta();
      };
    }
    if (derivaColunas) DerivaColunas(p);
    (Apply(p, args), ...);
    AddProp(std::move(p));
    return *this;
  }
};

// Copies every value that is not an object from one entity onto another: all of them for the same class,
// the properties of equal name and kind otherwise.
void CopyObject(const TbvEntidade& Source, TbvEntidade& Dest);

template <typename T>
EntityBuilder<T> entity(const QString& qualifiedName)
{
  return EntityBuilder<T>(qualifiedName);
}

template <typename T>
QString Membro<T>::Nome() const
{
  return prop_->ChaveBusca();
}

} // namespace bv

// A member in the short form of a mapping line: .prop(BV_MEMBRO(Codigo), PKPg | AutoIncPG).
#define BV_MEMBRO(membro)                                                                                    \
  ::bv::MembroDeclarado(                                                                                     \
      [](auto& e_) -> auto& { return e_.membro; }, [] { return #membro; })
