#include "persistence/bvLinha.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"

#include <cstdint>
#include <limits>

namespace bv {

namespace {

[[noreturn]] void Falha(const EntityMeta& m, const QString& texto)
{
  throw Exception("Linha de " + m.ClassName + ": " + texto);
}

// The kinds a column holds; objects, lists, arrays and blobs are never read from one.
bool Legivel(PropKind k)
{
  switch (k) {
  case PropKind::Blob:
  case PropKind::StringArray:
  case PropKind::IntegerArray:
  case PropKind::Int64Array:
  case PropKind::DoubleArray:
  case PropKind::CurrencyArray:
  case PropKind::Object:
  case PropKind::ObjectList: return false;
  default: return true;
  }
}

// Whether a column of type t holds the property's values.
bool Cabe(const PropertyMeta& p, db::TFieldType t, bool pg)
{
  if (p.Kind == PropKind::Variant) return true;
  if (p.IsFotoBytea() || p.IsPfx(pg)) return db::IsBinaryType(t) || db::IsTextType(t);
  switch (NullableBaseKind(p.Kind)) {
  case PropKind::Integer:
  case PropKind::Int64:
  case PropKind::Enumeration: return db::IsIntegerType(t);
  case PropKind::Boolean: return t == db::ftBoolean || db::IsIntegerType(t);
  case PropKind::Double:
  case PropKind::Currency: return db::IsFloatType(t) || db::IsIntegerType(t);
  case PropKind::Date:
  case PropKind::Time:
  case PropKind::DateTime: return db::IsDateTimeType(t);
  case PropKind::String: return db::IsTextType(t);
  case PropKind::AnsiString: return db::IsTextType(t) || db::IsBinaryType(t);
  case PropKind::Bytes: return db::IsBinaryType(t);
  default: return false;
  }
}

bool Inteiro32(PropKind k)
{
  return k == PropKind::Integer || k == PropKind::Enumeration || k == PropKind::NullableInteger;
}

bool Pg(db::Query& q, const EntityMeta& m)
{
  if (!q.GetConnection()) Falha(m, "consulta sem conexão");
  return !q.GetConnection()->IsMySQL();
}

QString Dialeto(bool pg)
{
  return pg ? QStringLiteral("PostgreSQL") : QStringLiteral("MySQL");
}

} // namespace

TColunasLinha::TColunasLinha(db::Query& q, const EntityMeta& meta) : q_(q), meta_(meta), pg_(Pg(q, meta))
{
  for (const PropertyMeta& p : meta.Props)
    if (Legivel(p.Kind) && !p.IsIgnore(pg_) && !p.GetNomeResultado(pg_).isEmpty()) Adiciona(q, p);
}

TColunasLinha::TColunasLinha(db::Query& q, const EntityMeta& meta,
                             const std::vector<const PropertyMeta*>& props)
    : q_(q), meta_(meta), pg_(Pg(q, meta))
{
  for (const PropertyMeta* p : props) {
    if (!Legivel(p->Kind)) Falha(meta, p->Name + " (" + p->TypeName() + ") não se lê de uma coluna");
    if (p->IsIgnore(pg_) || p->GetNomeResultado(pg_).isEmpty())
      Falha(meta, p->Name + " não tem coluna no " + Dialeto(pg_));
    Adiciona(q, *p);
  }
}

void TColunasLinha::Adiciona(db::Query& q, const PropertyMeta& p)
{
  const QString nome = p.GetNomeResultado(pg_);
  const db::Field* f = q.FindField(nome);
  if (!f) Falha(meta_, "falta a coluna " + nome + " de " + p.Name);
  if (!Cabe(p, f->DataType(), pg_))
    Falha(meta_, "a coluna " + nome + " é " + QString::fromLatin1(db::FieldTypeName(f->DataType())) +
                     ", não cabe em " + p.Name + " (" + p.TypeName() + ")");
  pares_.push_back({&p, f, p.IsNullable(), p.IsFotoBytea(), p.IsPfx(pg_)});
}

void TColunasLinha::Le(TbvEntidade& registro) const
{
  if (&registro.ClassMeta() != &meta_)
    Falha(meta_, "registro de outra classe: " + registro.ClassMeta().ClassName);
  if (q_.IsEmpty()) Falha(meta_, "a consulta não tem linhas");
  for (const Par& par : pares_) {
    const PropertyMeta& p = *par.Prop;
    const db::FieldValue f = par.Campo->Read();
    if (f.IsNull()) {
      if (par.Nullable) p.SetValueNullable(registro, Value::Null());
      continue;
    }
    if (Inteiro32(p.Kind)) {
      const int64_t n = f.AsLargeInt();
      if (n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
        Falha(meta_, QStringLiteral("a coluna %1 tem %2, além do que cabe em %3 (%4)")
                         .arg(par.Campo->FieldName())
                         .arg(n)
                         .arg(p.Name, p.TypeName()));
    }
    p.SetValueFromFieldFlags(pg_, *par.Campo, registro, par.Nullable, par.FotoBytea, par.Pfx);
  }
}

void LeLinha(db::Query& q, TbvEntidade& registro)
{
  TColunasLinha(q, registro.ClassMeta()).Le(registro);
}

} // namespace bv
