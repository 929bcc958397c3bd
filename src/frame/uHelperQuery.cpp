#include "frame/uHelperQuery.h"

#include "platform/db/Field.h"

std::unique_ptr<bv::db::Query> ClonaQuery(bv::db::Query& Origem, bv::db::Connection* Conexao, bool SemCondicao)
{
  auto q = std::make_unique<bv::db::Query>(Conexao);
  q->SetCachedUpdates(true);
  q->SetDefaultValues(true);
  q->SetSQL(Origem.SQLText());
  if (SemCondicao) q->DeleteWhere();
  bv::db::Params& origem = Origem.GetParams();
  bv::db::Params& copia = q->GetParams();
  for (int i = 0; i < copia.Count(); ++i)
    if (const bv::db::Param* p = origem.Find(copia[i].Nome())) copia[i].SetDataType(p->DataType());
  return q;
}

void LiberaQuery(std::unique_ptr<bv::db::Query>& Query)
{
  Query.reset();
}

QList<int32_t> ColunaParaArray(bv::db::Query& Query, const QString& Coluna, const QString& Filtro)
{
  struct Suspensao {
    bv::db::Query& q;
    explicit Suspensao(bv::db::Query& q) : q(q) { q.DisableControls(); }
    ~Suspensao() { q.EnableControls(); }
  } suspensao(Query);
  bv::db::Field* filtro = Filtro.isEmpty() ? nullptr : Query.FindField(Filtro);
  QList<int32_t> r;
  for (Query.First(); !Query.Eof(); Query.Next())
    if (!filtro || filtro->AsBoolean()) r.append(Query.FieldByName(Coluna).AsInteger());
  return r;
}
