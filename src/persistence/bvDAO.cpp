#include "persistence/bvDAO.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "persistence/bvFuncoesSQL.h"
#include "persistence/bvPoolQuery.h"
#include "persistence/bvTransacao.h"
#include "persistence/jsonbr.h"
#include "platform/rtl/bvLog.h"

#include <QElapsedTimer>
#include <algorithm>

namespace bv {

namespace {

// An error out of a read goes on as it is (a lost connection stays one); one of another kind becomes a
// plain error with the same message. Called inside a handler.
[[noreturn]] void Relanca(const std::exception& e)
{
  if (dynamic_cast<const Exception*>(&e)) throw;
  throw Exception(ExceptionMessage(e));
}

struct FechaAoSair {
  db::Query& q;
  ~FechaAoSair()
  {
    try {
      q.Close();
    } catch (...) {
    }
  }
};

} // namespace

TbvDAOBase::TbvDAOBase(const EntityMeta& meta, db::Connection* aConnection, bool CriaConMy)
    : FMeta(meta), FQuery(aConnection, CriaConMy), FMysql(FQuery.IsMySQL()), FSQl(meta, !FMysql),
      FRtti(meta, !FMysql)
{
}

TbvDAOBase::~TbvDAOBase() = default;

QString TbvDAOBase::FirstJson() const
{
  const TObjectListBase& l = Lista();
  if (l.Count() > 0) return TJsonBr::ObjectToJsonString(&l.ItemAt(0));
  std::unique_ptr<TbvEntidade> vazio = FMeta.Create();
  return TJsonBr::ObjectToJsonString(vazio.get());
}

QString TbvDAOBase::FirstGzip() const
{
  return CompactaTexto(FirstJson());
}

QString TbvDAOBase::ItensJson() const
{
  const TObjectListBase& l = Lista();
  if (l.Count() == 0) return QStringLiteral("[]");
  QString out = QStringLiteral("[");
  for (int i = 0; i < l.Count(); ++i) {
    if (i) out += QLatin1String(", ");
    out += TJsonBr::ObjectToJsonString(&l.ItemAt(i));
  }
  return out + ']';
}

QString TbvDAOBase::ItensGzip() const
{
  return CompactaTexto(ItensJson());
}

// ---- accumulated state

void TbvDAOBase::GaranteSelect()
{
  if (!FQuery.SQL().trimmed().isEmpty()) return;
  QString s;
  FSQl.Select(s);
  FQuery.SetSQL(s);
  FQuery.DeleteWhere();
}

void TbvDAOBase::LimpaEstado()
{
  FWhere.clear();
  FOrder.clear();
  FParams.clear();
}

void TbvDAOBase::AdicionaCondicao(const QString& s)
{
  FWhere = FWhere.isEmpty() ? s : FWhere + " and " + s;
}

void TbvDAOBase::AddEmpresaIDBase(int32_t aValue)
{
  if (!FMysql) return;
  GaranteSelect();
  if (FRtti.TemEmpresaID())
    AddWhereBase({NovoCampoValorString("empresa_id", QString::number(aValue), twIgual)}, tAddAnd);
}

void TbvDAOBase::AddWhereBase(const QList<TCampoValor>& aCampos, TTipoAddWhere tipo)
{
  GaranteSelect();
  QString w;
  FRtti.AddWhere(aCampos, tipo, w, &FParams);
  const QString t = w.trimmed();
  if (t.isEmpty() || t == QLatin1String("()")) return;
  AdicionaCondicao(tipo == tAddOr ? '(' + w + ')' : w);
}

void TbvDAOBase::AddWhereUpdateAtBase(const QString& aValue)
{
  if (aValue == QLatin1String("todos") || aValue.trimmed().isEmpty()) return;
  AddWhereBase({NovoCampoValorString("updated_at", aValue, twMaior)}, tAddAnd);
}

void TbvDAOBase::OrderBase(const QList<TCampoOrder>& aCampos)
{
  GaranteSelect();
  QString o;
  FSQl.Order(aCampos, o);
  FOrder = o;
}

void TbvDAOBase::CamposBase(const QStringList& aCampos)
{
  QString s;
  FSQl.Select(aCampos, s);
  FQuery.SetSQL(s);
  FQuery.DeleteWhere();
  LimpaEstado();
}

void TbvDAOBase::CamposAgrupadoBase(const QList<TCampoAgrupado>& aCampos)
{
  QString s;
  FSQl.SelectAgrupado(aCampos, s);
  FQuery.SetSQL(s);
  FQuery.DeleteWhere();
  LimpaEstado();
}

QString TbvDAOBase::MontaSQL() const
{
  QString text = FQuery.SQL();
  if (!FWhere.isEmpty()) {
    const int order = UltimaPosicao(" order by ", text);
    const int group = UltimaPosicao(" group by ", text);
    int at = 0;
    if (order > 0 && group > 0)
      at = qMin(order, group);
    else
      at = qMax(order, group);
    if (at == 0)
      text += " where " + FWhere;
    else
      text = text.left(at - 1) + " where " + FWhere + " " + text.mid(at - 1);
  }
  if (!FOrder.isEmpty()) text += " order by " + FOrder;
  return text;
}

void TbvDAOBase::AtribuiParametros(db::Query& dataset, const TbvParams& list)
{
  db::Params& ps = dataset.GetParams();
  for (size_t i = 0; i < list.size(); ++i) {
    const TbvParam& p = list[i];
    db::Param* target = nullptr;
    if (int(i) < ps.Count() &&
        (ps[int(i)].Nome() == p.Nome || ps[int(i)].Nome().compare(p.Nome, Qt::CaseInsensitive) == 0))
      target = &ps[int(i)];
    else
      target = ps.Find(p.Nome);
    if (!target) continue;
    target->SetDataType(p.Tipo);
    if (p.Valor.IsEmpty())
      target->Clear();
    else
      target->SetValue(p.Valor);
  }
}

bool TbvDAOBase::Bypass(const TbvParams& list) const
{
  return FQuery.ConexaoEfemera() || list.size() > size_t(LimiteParametrosPool);
}

int64_t TbvDAOBase::ExecutaComando(const QString& text, const TbvParams& list)
{
  TPoolQueryGuard q(Conn(), text, Bypass(list));
  AtribuiParametros(*q, list);
  return q->ExecSQL();
}

// ---- reads

std::atomic<TLogDAO> LogDAO{nullptr};

void TbvDAOBase::FindBase(int Limit)
{
  const TLogDAO log = LogDAO.load();
  const bool timing = log && LogMedindo();
  QElapsedTimer clock;
  if (timing) clock.start();
  try {
    GaranteSelect();
    QString text = MontaSQL();
    if (Limit > 0) text += " limit " + QString::number(Limit) + " ";
    TPoolQueryGuard q(Conn(), text, Bypass(FParams));
    AtribuiParametros(*q, FParams);
    const qint64 lap1 = timing ? clock.restart() : 0;
    q->Open();
    const qint64 lap2 = timing ? clock.restart() : 0;
    FRtti.DataSetToEntityList(*q, Lista());
    const qint64 lap3 = timing ? clock.restart() : 0;
    if (timing)
      log(QString("DAO %1: %2 reg | monta SQL %3 ms, banco %4 ms, monta DTO %5 ms")
                 .arg(FRtti.NomeDoTipo())
                 .arg(Lista().Count())
                 .arg(lap1)
                 .arg(lap2)
                 .arg(lap3));
  } catch (const std::exception& e) {
    LimpaEstado();
    Relanca(e);
  }
  LimpaEstado();
}

void TbvDAOBase::FindJuntoBase(db::Pipeline& p, int Limit)
{
  try {
    GaranteSelect();
    QString text = MontaSQL();
    if (Limit > 0) text += " limit " + QString::number(Limit) + " ";
    FJunto = std::make_unique<TPoolQueryGuard>(Conn(), text, Bypass(FParams));
    AtribuiParametros(**FJunto, FParams);
    (*FJunto)->Close();
    p.Open(**FJunto);
  } catch (const std::exception& e) {
    FJunto.reset();
    LimpaEstado();
    Relanca(e);
  }
}

void TbvDAOBase::ConcluiFindBase()
{
  if (!FJunto) throw Exception("Consulta em lote não enviada");
  try {
    if (!(*FJunto)->Active()) throw Exception("Consulta em lote não executada");
    FRtti.DataSetToEntityList(**FJunto, Lista());
  } catch (const std::exception& e) {
    FJunto.reset();
    LimpaEstado();
    Relanca(e);
  }
  FJunto.reset();
  LimpaEstado();
}

void TbvDAOBase::FindOffsetBase(int Limit, int Offset)
{
  db::Query& q = FQuery.DataSet();
  try {
    GaranteSelect();
    QString text = MontaSQL();
    if (Limit > 0) text += " limit " + QString::number(Limit) + " offset " + QString::number(Offset);
    q.Close();
    q.SetSQL(text);
    AtribuiParametros(q, FParams);
    q.Open();
    FRtti.DataSetToEntityList(q, Lista());
  } catch (const std::exception& e) {
    try {
      q.Close();
    } catch (...) {
    }
    q.SetSQL(QString());
    LimpaEstado();
    Relanca(e);
  }
  q.Close();
  q.SetSQL(QString());
  LimpaEstado();
}

int TbvDAOBase::Count()
{
  GaranteSelect();
  db::Query& q = FQuery.DataSet();
  const QString sql = FQuery.SQL();
  const QString order = FOrder;
  FOrder.clear();
  int result = 0;
  try {
    const QString text = "select count(*) as qtd from (" + MontaSQL() + ") as qcount";
    q.Close();
    q.SetSQL(text);
    AtribuiParametros(q, FParams);
    q.Open();
    result = q.FieldByName("qtd").AsInteger();
  } catch (...) {
    FOrder = order;
    q.Close();
    q.SetSQL(sql);
    throw;
  }
  FOrder = order;
  q.Close();
  q.SetSQL(sql);
  return result;
}

db::Field* TbvDAOBase::FindField(const QString& aField)
{
  const QString name = FRtti.GetNomeCampo(aField);
  GaranteSelect();
  // On a query of its own, so that the base select keeps no condition of this read.
  FCampo.reset();
  auto q = std::make_unique<db::Query>(FQuery.Conn());
  q->SetSQL(MontaSQL());
  AtribuiParametros(*q, FParams);
  q->Open();
  db::Field& f = q->FieldByName(name);
  FCampo = std::move(q);
  LimpaEstado();
  return &f;
}

void TbvDAOBase::ConsultaPropria(const QString& base, const std::function<void()>& condicoes,
                                 const std::function<void(db::Query&)>& leitura)
{
  db::Query& q = FQuery.DataSet();
  auto limpa = [&] {
    try {
      q.Close();
    } catch (...) {
    }
    q.SetSQL(QString());
    LimpaEstado();
  };
  try {
    q.Close();
    FQuery.SetSQL(base);
    FQuery.DeleteWhere();
    LimpaEstado();
    condicoes();
    q.SetSQL(MontaSQL());
    AtribuiParametros(q, FParams);
    q.Open();
    leitura(q);
  } catch (...) {
    limpa();
    throw;
  }
  limpa();
}

void TbvDAOBase::CondicoesAtualizacao(TDateTime DataInicio, int32_t Empresa_id)
{
  if (DataInicio.Val > 0) AddWhereBase({NovoCampoValorDateTime("updated_at", DataInicio, twMaior)}, tAddAnd);
  if (FMysql && Empresa_id > 0) AddEmpresaIDBase(Empresa_id);
}

int TbvDAOBase::ContaAtualizacoes(TDateTime DataInicio, int32_t Empresa_id)
{
  QString s;
  FSQl.Count(s);
  int n = 0;
  ConsultaPropria(
      s, [&] { CondicoesAtualizacao(DataInicio, Empresa_id); },
      [&](db::Query& q) { n = q.FieldByName("qtd").AsInteger(); });
  return n;
}

void TbvDAOBase::PaginaAtualizacoes(int Pagina, TDateTime DataInicio, int32_t Empresa_id,
                                    TObjectListBase& aList)
{
  QString s;
  FSQl.SelectPaginado(Pagina, s);
  try {
    ConsultaPropria(
        s, [&] { CondicoesAtualizacao(DataInicio, Empresa_id); },
        [&](db::Query& q) { FRtti.DataSetToEntityList(q, aList); });
  } catch (...) {
    aList.Clear();
    throw;
  }
}

TDateTime TbvDAOBase::MaxAtualizacao(int32_t Empresa_id)
{
  QString s;
  FSQl.MaxUpdate(s);
  TDateTime r;
  ConsultaPropria(
      s, [&] { CondicoesAtualizacao(TDateTime(), Empresa_id); },
      [&](db::Query& q) {
        const db::Field& f = q.FieldByName("max");
        r = f.IsNull() ? TDateTime() : f.AsDateTime();
      });
  return r;
}

namespace {
QString TextoUpdatedAt(db::Query& q)
{
  const db::Field& f = q.FieldByName("updated_at");
  const double v = f.IsNull() ? 0 : f.AsDateTime().Val;
  return ToQDate(v).toString("yyyy-MM-dd") + ' ' + ToQTime(v).toString("hh:mm:ss");
}
} // namespace

QString TbvDAOBase::UltimoUpdateData(int32_t Empresa_Id)
{
  QString s, r;
  FSQl.UltimoUpdate(s);
  ConsultaPropria(
      s, [&] { AddEmpresaIDBase(Empresa_Id); }, [&](db::Query& q) { r = TextoUpdatedAt(q); });
  return r;
}

QString TbvDAOBase::UltimoUpdate(int32_t Empresa_Id)
{
  return CompactaTexto(UltimoUpdateData(Empresa_Id));
}

QString TbvDAOBase::UltimoUpdateCl(const QString& CnpjEmitente)
{
  QString s, r;
  FSQl.UltimoUpdate(s);
  ConsultaPropria(
      s, [&] { AddWhereBase({NovoCampoValorString("cnpjemitente", CnpjEmitente, twIgual)}, tAddAnd); },
      [&](db::Query& q) { r = TextoUpdatedAt(q); });
  return CompactaTexto(r);
}

// ---- writes

void TbvDAOBase::GeraPKPg(TbvEntidade& aEntity)
{
  QString tabela, coluna;
  if (!FRtti.PKPgParaGerar(aEntity, tabela, coluna)) return;
  TPoolQueryGuard q(Conn(), TbvSQL::NextVal(tabela, coluna), FQuery.ConexaoEfemera());
  q->Open();
  if (q->FieldCount() > 0 && !q->IsEmpty()) {
    const int64_t id = q->Fields(0).AsLargeInt();
    if (id > 0) FRtti.SetPKPg(aEntity, id);
  }
}

void TbvDAOBase::InsertOrUpdateEntidade(TbvEntidade& aValue, int32_t Empresa_Id)
{
  if (FMysql)
    InsertOrUpdateMy(aValue, Empresa_Id);
  else
    InsertOrUpdatePg(aValue);
}

void TbvDAOBase::InsertOrUpdatePg(TbvEntidade& aEntity)
{
  if (GravaLinhaUmComandoPg(aEntity)) return;
  const bool existe = LinhaExistePg(aEntity, true);
  if (!existe) GeraPKPg(aEntity);
  GravaLinhaPg(aEntity, existe, true);
  RelePg(aEntity);
}

void TbvDAOBase::RelePg(TbvEntidade& aEntity)
{
  TbvParams ps;
  QString text;
  FSQl.SelectItem(aEntity, text, &ps);
  TPoolQueryGuard q(Conn(), text, Bypass(ps));
  AtribuiParametros(*q, ps);
  q->Open();
  if (!q->IsEmpty()) FRtti.DataSetToEntity(*q, aEntity);
}

bool TbvDAOBase::TemChavePg() const
{
  return std::any_of(FMeta.Props.begin(), FMeta.Props.end(), [](const PropertyMeta& p) { return p.IsPK(true); });
}

bool TbvDAOBase::GravaLinhaUmComandoPg(TbvEntidade& aEntity)
{
  QString text;
  TbvParams ps;
  bool releDepois = false;
  if (!ComandoLinhaPg(aEntity, text, ps, releDepois)) return false;
  {
    TPoolQueryGuard q(Conn(), text, Bypass(ps));
    AtribuiParametros(*q, ps);
    q->Open();
    if (q->IsEmpty()) return true;
    if (!releDepois) {
      FRtti.DataSetToEntity(*q, aEntity);
      return true;
    }
    FRtti.SetPKPg(aEntity, q->Fields(0).AsLargeInt());
  }
  RelePg(aEntity);
  return true;
}

bool TbvDAOBase::GravaJuntoBase(db::Pipeline& p, TbvEntidade& aEntity)
{
  if (!IsPg()) return false;
  QString text;
  TbvParams ps;
  bool releDepois = false;
  if (!ComandoLinhaPg(aEntity, text, ps, releDepois) || releDepois) return false;
  FJunto = std::make_unique<TPoolQueryGuard>(Conn(), text, Bypass(ps));
  AtribuiParametros(**FJunto, ps);
  (*FJunto)->Close();
  p.Open(**FJunto);
  return true;
}

void TbvDAOBase::ConcluiGravaBase(TbvEntidade& aEntity)
{
  if (!FJunto) throw Exception("Gravação em lote não enviada");
  try {
    if (!(*FJunto)->Active()) throw Exception("Gravação em lote não executada");
    if (!(*FJunto)->IsEmpty()) FRtti.DataSetToEntity(**FJunto, aEntity);
  } catch (...) {
    FJunto.reset();
    throw;
  }
  FJunto.reset();
}

bool TbvDAOBase::ComandoLinhaPg(TbvEntidade& aEntity, QString& text, TbvParams& ps, bool& releDepois)
{
  if (!TemChavePg()) return false;
  QString seqTabela, seqColuna;
  const bool gera = FRtti.PKPgParaGerar(aEntity, seqTabela, seqColuna);
  // The same columns and values as the update and the insert of GravaLinhaPg; the insert reuses the
  // update's parameters, so that each takes its type from its column.
  QStringList sets, cols, vals;
  bool chaveGerada = false;
  for (const PropertyMeta& p : FMeta.Props) {
    if (!p.IsCampoInsert(false, true)) continue;
    const QString col = p.GetCampoComAlias(true, false);
    cols << col;
    if (p.IsPKPg()) {
      if (gera && p.GetNomeCampoPg() == seqColuna) {
        vals << TbvSQL::ExpressaoNextVal(seqTabela, seqColuna);
        chaveGerada = true;
      } else {
        const auto [valor, tipo] = FRtti.ValorDataSet(p, aEntity);
        vals << AdicionaParam(ps, tipo, valor);
      }
      continue;
    }
    const auto [valor, tipo] = FRtti.ValorDataSet(p, aEntity);
    vals << AdicionaParam(ps, tipo, valor);
    sets << col + " = " + vals.last();
  }
  if (sets.isEmpty() || (gera && !chaveGerada)) return false;
  QString tabela, comAlias, chave;
  FRtti.TableName(tabela, false);
  FRtti.TableName(comAlias, true);
  FRtti.WhereChave(aEntity, false, chave, &ps);
  QString juncao;
  FRtti.JoinTables(juncao);
  // A generated key comes back whether or not the joined rows exist; any other row is read with its joined
  // columns by the same statement.
  releDepois = chaveGerada && !juncao.trimmed().isEmpty();
  const QString apelido = comAlias.section(' ', 1).trimmed().isEmpty() ? tabela : comAlias.section(' ', 1).trimmed();
  QString leitura;
  if (releDepois) leitura = apelido + '.' + seqColuna;
  else FRtti.FieldsSelect(leitura);
  // The row of the key changed, or else a new one: the statement's own snapshot decides, as the check
  // before the write did. The row as stored (defaults and triggers applied) comes back with it, with the
  // joined columns as the entity's own read gives them.
  text = "WITH u AS (UPDATE " + tabela + " SET " + sets.join(", ") + " WHERE " + chave +
                       " RETURNING *), i AS (INSERT INTO " + tabela + " (" + cols.join(", ") + ") SELECT " +
                       vals.join(", ") + " WHERE NOT EXISTS (SELECT 1 FROM u) RETURNING *) SELECT " + leitura +
                       " FROM (SELECT * FROM u UNION ALL SELECT * FROM i) " + apelido +
                       (releDepois || juncao.trimmed().isEmpty() ? QString() : ' ' + juncao + ' ');
  return true;
}

bool TbvDAOBase::LinhaExistePg(TbvEntidade& aEntity, bool copiaChave)
{
  if (!TemChavePg()) return false;
  TbvParams ps;
  QString text;
  FSQl.MontaTable(aEntity, text, &ps);
  TPoolQueryGuard q(Conn(), text, FQuery.ConexaoEfemera());
  AtribuiParametros(*q, ps);
  q->Open();
  const bool existe = q->RecordCount() > 0;
  if (existe && copiaChave) FRtti.SetPKPgNaEntidade(*q, aEntity);
  return existe;
}

void TbvDAOBase::GravaLinhaPg(const TbvEntidade& aEntity, bool existe, bool comChave)
{
  // Every stored column of the row; an update finds the row by its key and leaves the key as it is.
  TbvParams ps;
  QStringList cols, vals;
  for (const PropertyMeta& p : FMeta.Props) {
    if (!p.IsCampoInsert(false, true) || (p.IsPKPg() && (existe || !comChave))) continue;
    cols << p.GetCampoComAlias(true, false);
    const auto [valor, tipo] = FRtti.ValorDataSet(p, aEntity);
    vals << AdicionaParam(ps, tipo, valor);
  }
  QString tabela;
  FRtti.TableName(tabela, false);
  QString text;
  if (existe) {
    if (cols.isEmpty()) return; // the row holds nothing but its key
    QStringList sets;
    for (qsizetype i = 0; i < cols.size(); ++i)
      sets << cols[i] + " = " + vals[i];
    QString k;
    FRtti.WhereChave(aEntity, false, k, &ps);
    text = "UPDATE " + tabela + " SET " + sets.join(", ") + " WHERE " + k;
  } else if (cols.isEmpty()) {
    text = "INSERT INTO " + tabela + " DEFAULT VALUES";
  } else {
    text = "INSERT INTO " + tabela + " (" + cols.join(", ") + ") VALUES (" + vals.join(", ") + ")";
  }
  ExecutaComando(text, ps);
}

void TbvDAOBase::InsertOrUpdateMy(TbvEntidade& aEntity, int32_t EmpresaID)
{
  if (EmpresaID > 0) FRtti.SetEmpresaID(EmpresaID, aEntity);
  db::Query& q = FQuery.DataSet();
  struct Limpa {
    db::Query& q;
    ~Limpa()
    {
      try {
        q.Close();
      } catch (...) {
      }
      q.SetSQL(QString());
    }
  } limpa{q};
  TbvParams ps;
  QString text;
  FSQl.MontaVerificaExiste(aEntity, text, &ps);
  q.Close();
  q.SetSQL(text);
  AtribuiParametros(q, ps);
  q.Open();
  const int existe = q.RecordCount();
  q.Close();

  // The upsert of the whole row, its values by the rules of a whole-row write.
  const bool semAutoInc = existe == 0;
  ps.clear();
  QString cols, upsert, tabela;
  FRtti.FieldsInsert(semAutoInc, cols);
  FRtti.FieldsUpsert(semAutoInc, upsert);
  FRtti.TableName(tabela, false);
  QStringList vals;
  for (const PropertyMeta& p : FMeta.Props) {
    if (!p.IsCampoInsert(semAutoInc, false)) continue;
    const auto [valor, tipo] = FRtti.ValorDataSet(p, aEntity);
    vals << AdicionaParam(ps, tipo, valor);
  }
  text = "INSERT INTO " + tabela + " (" + cols + ") VALUES (" + vals.join(", ") + ")";
  if (!upsert.trimmed().isEmpty()) text += " ON DUPLICATE KEY UPDATE " + upsert;
  q.SetSQL(text);
  AtribuiParametros(q, ps);
  q.ExecSQL();
  const int64_t id = existe ? FRtti.GetAutoIncMy(aEntity) : q.LastInsertId();
  FRtti.SetAutoIncMY(id, aEntity);

  ps.clear();
  text.clear();
  FSQl.SelectItem(aEntity, text, &ps);
  q.SetSQL(text);
  AtribuiParametros(q, ps);
  q.Open();
  if (!q.IsEmpty()) FRtti.DataSetToEntity(q, aEntity);
}

void TbvDAOBase::InsertBase(bool IgnoreAutoInc, const std::vector<TbvEntidade*>& Lista, int32_t Empresa_Id)
{
  if (Lista.empty()) return;
  if (Empresa_Id > 0)
    for (TbvEntidade* e : Lista)
      FRtti.SetEmpresaID(Empresa_Id, *e);
  // The insert columns in the mapping's order; each row's values bound straight from the entity, in
  // batches of one statement prepared once, all in one transaction so that a failure stores none of them.
  const bool pg = !FMysql;
  std::vector<const PropertyMeta*> props;
  QStringList colunas;
  for (const PropertyMeta& p : FMeta.Props)
    if (p.IsCampoInsert(IgnoreAutoInc, pg)) {
      props.push_back(&p);
      colunas << p.GetCampoComAlias(pg, false);
    }
  if (props.empty()) throw Exception(FRtti.NomeDoTipo() + " sem colunas para inserir");
  std::vector<db::TFieldType> tipos;
  for (const PropertyMeta* p : props)
    tipos.push_back(FRtti.ValorParametro(*p, *Lista[0]).second);
  QString tabela, upsert;
  FRtti.TableName(tabela, false);
  FRtti.FieldsUpsert(IgnoreAutoInc, upsert);
  if (!upsert.isEmpty()) upsert = "ON DUPLICATE KEY UPDATE " + upsert;
  // A long list goes ten thousand rows at a time, so that its values never sit in memory all at once.
  constexpr size_t LinhasPorEnvio = 10000;
  EmTransacao(Conn(), [&] {
    std::vector<Value> valores;
    for (size_t inicio = 0; inicio < Lista.size(); inicio += LinhasPorEnvio) {
      const size_t fim = std::min(Lista.size(), inicio + LinhasPorEnvio);
      valores.clear();
      valores.reserve((fim - inicio) * props.size());
      for (size_t r = inicio; r < fim; ++r)
        for (const PropertyMeta* p : props)
          valores.push_back(FRtti.ValorParametro(*p, *Lista[r]).first);
      Conn()->InsertRows(tabela, colunas, tipos, valores, upsert);
    }
  });
  FQuery.SetSQL(QString());
}

void TbvDAOBase::InsertSemPkERetornoBase(const TbvEntidade& Item)
{
  if (FMysql) throw Exception(QString::fromUtf8("Função não suportada para Mysql"));
  // The row of the item's key is edited when there is one; otherwise a row is appended without the key,
  // so the database assigns it.
  db::Query& q = FQuery.DataSet();
  struct Limpa {
    db::Query& q;
    ~Limpa()
    {
      try {
        q.CancelUpdates();
        q.Close();
      } catch (...) {
      }
      q.SetSQL(QString());
    }
  } limpa{q};
  QString text;
  FSQl.MontaTable(Item, text);
  q.Close();
  q.SetSQL(text);
  q.Open();
  if (q.IsEmpty())
    q.Append();
  else
    q.Edit();
  FRtti.EntityToDataSet(q, Item, true);
  q.Post();
  if (q.CachedUpdates()) q.ApplyUpdates();
}

void TbvDAOBase::UpdateBase(const TbvEntidade& aValue)
{
  TbvParams ps;
  QString text;
  FSQl.Update(aValue, text, &ps);
  if (ExecutaComando(text, ps) == 0) RegistroNaoEncontrado();
}

void TbvDAOBase::UpdateBase(const QStringList& aCampos, const TbvEntidade& aValue)
{
  TbvParams ps;
  QString text;
  FSQl.Update(aValue, aCampos, text, &ps);
  if (ExecutaComando(text, ps) == 0) RegistroNaoEncontrado();
}

void TbvDAOBase::RegistroNaoEncontrado() const
{
  throw Exception("Registro de " + FRtti.NomeDoTipo() + " não encontrado: a alteração não foi gravada");
}

Value TbvDAOBase::IncrementaBase(const QString& aCampo, const Value& aDelta, const QList<TCampoValor>& aChaves)
{
  const PropertyMeta* p = FRtti.Busca(aCampo);
  if (!p) throw Exception("Campo [" + aCampo + "] não existe neste banco para " + FRtti.NomeDoTipo());
  db::TFieldType tipo;
  switch (NullableBaseKind(p->Kind)) {
  case PropKind::Integer: tipo = db::ftInteger; break;
  case PropKind::Int64: tipo = db::ftLargeint; break;
  case PropKind::Currency: tipo = db::ftCurrency; break;
  case PropKind::Double: tipo = db::ftFloat; break;
  default: throw Exception("Campo [" + aCampo + "] de " + FRtti.NomeDoTipo() + " não é numérico");
  }
  TbvParams ps;
  QString where, tabela;
  FRtti.WhereUpdate(aChaves, where, &ps);
  if (where.trimmed().isEmpty()) throw Exception(FRtti.NomeDoTipo() + " sem condição para alterar");
  FRtti.TableName(tabela, false);
  const QString col = p->GetCampoComAlias(!FMysql, false);
  const QString delta = AdicionaParam(ps, tipo, aDelta);
  Value novo;
  // One statement reads and writes the column under the row's lock, so that two writers never lose an
  // increment; it must touch exactly one row.
  EmTransacao(Conn(), [&] {
    int64_t linhas = 0;
    if (FMysql) {
      linhas = ExecutaComando("UPDATE " + tabela + " SET " + col + " = (@bv_incremento := coalesce(" + col +
                                  ", 0) + " + delta + ") WHERE " + where,
                              ps);
      if (linhas == 1) {
        TPoolQueryGuard q(Conn(), "select @bv_incremento", true);
        q->Open();
        novo = q->Fields(0).AsValue();
      }
    } else {
      TPoolQueryGuard q(Conn(), "UPDATE " + tabela + " SET " + col + " = coalesce(" + col + ", 0) + " + delta +
                                    " WHERE " + where + " RETURNING " + col,
                        Bypass(ps));
      AtribuiParametros(*q, ps);
      q->Open();
      linhas = q->RecordCount();
      if (linhas == 1) novo = q->Fields(0).AsValue();
    }
    if (linhas == 0) RegistroNaoEncontrado();
    if (linhas != 1)
      throw Exception(QString("%1 registros de %2 atendem à condição; esperado um").arg(linhas).arg(
          FRtti.NomeDoTipo()));
  });
  return novo;
}

bool TbvDAOBase::UpdateCondicionalBase(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aCondicoes,
                                       int64_t aEsperado)
{
  TbvParams ps;
  QString text;
  FSQl.Update(aCampos, aCondicoes, text, &ps);
  bool feito = false;
  EmTransacao(Conn(), [&] {
    const int64_t linhas = ExecutaComando(text, ps);
    if (linhas != 0 && linhas != aEsperado)
      throw Exception(QString("%1 registros de %2 atendem à condição; esperados %3: nada foi alterado")
                          .arg(linhas)
                          .arg(FRtti.NomeDoTipo())
                          .arg(aEsperado));
    feito = linhas == aEsperado;
  });
  return feito;
}

void TbvDAOBase::UpdateBase(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aChaves)
{
  TbvParams ps;
  QString text;
  FSQl.Update(aCampos, aChaves, text, &ps);
  ExecutaComando(text, ps);
}

void TbvDAOBase::DeleteBase(const QString& aField, int32_t aValue, int32_t Empresa_Id)
{
  TbvParams ps;
  QString text;
  try {
    FSQl.Delete(aField, aValue, Empresa_Id, text, &ps);
    ExecutaComando(text, ps);
  } catch (...) {
    FQuery.SetSQL(QString());
    throw;
  }
  FQuery.SetSQL(QString());
}

void TbvDAOBase::DeleteBase(const QList<TCampoValor>& aCampos, int32_t Empresa_Id)
{
  TbvParams ps;
  QString text;
  FSQl.Delete(aCampos, Empresa_Id, text, &ps);
  ExecutaComando(text, ps);
}

void TbvDAOBase::ExecuteQuery(const QString& aQuery)
{
  FQuery.SetSQL(QString());
  try {
    FQuery.ExecSQL(aQuery);
  } catch (...) {
    FQuery.SetSQL(QString());
    throw;
  }
  FQuery.SetSQL(QString());
}

} // namespace bv
