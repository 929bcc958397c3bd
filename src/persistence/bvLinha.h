#pragma once
// Query rows read into records by member. A record is an entity (its mapping, bvRTTIHelper.h) or a
// look-up row declared the same way without a table: one line per member, .prop(BV_MEMBRO(Codmesa)),
// naming the column codmesa. Each property reads the column its mapping names in the query's dialect
// (the alias, else the column), so a select names its columns, or aliases a join's or an expression's,
// as the members: "select m.nome as mesa, coalesce(pg.valorpago, 0) - coalesce(pg.troco, 0) as valorpago".
//
// An integer member takes integer columns; a Boolean boolean or integer ones; a Double or Currency float,
// numeric or integer ones; a date (TDate, TTime, TDateTime, QDate, QDateTime) date and time ones; a text
// text ones (a picture's or certificate's bytes binary ones too). A column the reading asks for that the
// row lacks, or of a type the member cannot hold, or a value beyond an int32 member, raises an error
// naming the column and the member. A NULL leaves a Nullable, a QDate or a QDateTime empty and any other
// member as it is: a new record keeps its declared value. Columns the record does not declare are left
// alone.
//
//   for (const auto& l : bv::LeLinhas<TLinhaPagamentoPedido>(q)) ...   // every row, every member
//   const auto c = bv::LeLinha<TConfiguracaoFP>(q);                     // the current row
//   bv::LeLinha(q, venda, {&TVenda::Codvenda, &TVenda::Numeronf});      // only these members
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"

#include <initializer_list>
#include <type_traits>
#include <vector>

namespace bv {

// The columns of an open query that fill the properties of one record description, found and checked
// once; Le then reads any row of that query.
class TColunasLinha {
public:
  // Every property a column holds (objects, lists, arrays and blobs aside) mapped in the query's dialect.
  TColunasLinha(db::Query& q, const EntityMeta& meta);
  // Only these properties; one mapped only in the other dialect, or that no column holds, is an error.
  TColunasLinha(db::Query& q, const EntityMeta& meta, const std::vector<const PropertyMeta*>& props);

  // The query's current row into the record (of the description's class); an error when it has no rows.
  void Le(TbvEntidade& registro) const;

private:
  struct Par {
    const PropertyMeta* Prop;
    const db::Field* Campo;
    bool Nullable, FotoBytea, Pfx;
  };
  void Adiciona(db::Query& q, const PropertyMeta& p);
  db::Query& q_;
  const EntityMeta& meta_;
  bool pg_;
  std::vector<Par> pares_;
};

// The current row into the record: every property of its description.
void LeLinha(db::Query& q, TbvEntidade& registro);

template <typename T>
std::vector<const PropertyMeta*> PropriedadesDe(std::initializer_list<Membro<T>> membros)
{
  std::vector<const PropertyMeta*> props;
  for (const Membro<T>& m : membros)
    props.push_back(&m.Prop());
  return props;
}

// The current row into the record: only the members named.
template <typename T>
void LeLinha(db::Query& q, T& registro, std::initializer_list<Membro<std::type_identity_t<T>>> membros)
{
  TColunasLinha(q, T::Meta(), PropriedadesDe(membros)).Le(registro);
}

// A new record from the current row.
template <typename T>
T LeLinha(db::Query& q)
{
  T r;
  TColunasLinha(q, T::Meta()).Le(r);
  return r;
}

// Every row from the first, each into a new record: every property, or only the members named.
template <typename T>
std::vector<T> LeLinhas(const TColunasLinha& colunas, db::Query& q)
{
  std::vector<T> r;
  for (q.First(); !q.Eof(); q.Next())
    colunas.Le(r.emplace_back());
  return r;
}
template <typename T>
std::vector<T> LeLinhas(db::Query& q)
{
  return LeLinhas<T>(TColunasLinha(q, T::Meta()), q);
}
template <typename T>
std::vector<T> LeLinhas(db::Query& q, std::initializer_list<Membro<T>> membros)
{
  return LeLinhas<T>(TColunasLinha(q, T::Meta(), PropriedadesDe(membros)), q);
}

} // namespace bv
