#pragma once
#include "persistence/DTO.AtualizacaoApp.h"
#include "persistence/DTO.PageResult.h"
#include "persistence/bvConexao.h"
#include "persistence/bvEntidade.h"
#include "persistence/bvExcelReader.h"
#include "persistence/bvQuery.h"
#include "persistence/bvSQL.h"

#include <QHash>
#include <atomic>
#include <functional>
#include <memory>

namespace bv {

namespace db {
class Connection;
class Field;
class Pipeline;
class Query;
} // namespace db

class TPoolQueryGuard;

// The routine that takes each Find's timing line ("DAO <type>: <n> reg | ..."), while a performance
// measurement is open; empty by default (no timing). The main data module sets it at creation.
using TLogDAO = void (*)(const QString& Linha);
extern std::atomic<TLogDAO> LogDAO;

// Statements with more parameters than this stay out of the query pool.
constexpr int LimiteParametrosPool = 200;

// The data access of one entity type, independent of the type: conditions, ordering and fields
// accumulate through fluent calls, and one operation runs the SQL. Dialect follows the connection, which
// is the one given or else the default one (bvConexao.h).
class TbvDAOBase {
public:
  TbvDAOBase(const EntityMeta& meta, db::Connection* aConnection, bool CriaConMy);
  virtual ~TbvDAOBase();
  TbvDAOBase(const TbvDAOBase&) = delete;
  TbvDAOBase& operator=(const TbvDAOBase&) = delete;

  bool IsPg() const { return !FMysql; }
  db::Connection* Conn() const { return FQuery.Conn(); }
  const TbvRTTI& Rtti() const { return FRtti; }

  QString FirstJson() const;
  QString FirstGzip() const;
  QString ItensJson() const;
  QString ItensGzip() const;

  int Count();
  // The column of the first row; the field lives until the next FindField or the DAO's end.
  db::Field* FindField(const QString& aField);
  void InsertOrUpdateEntidade(TbvEntidade& aValue, int32_t Empresa_Id);
  QString UltimoUpdate(int32_t Empresa_Id);
  QString UltimoUpdateData(int32_t Empresa_Id);
  QString UltimoUpdateCl(const QString& CnpjEmitente);
  void ExecuteQuery(const QString& aQuery);

  // The statement that Find would run now, and the parameters it would bind.
  QString MontaSQL() const;

  // A Find around a pipeline: FindJuntoBase queues the select in `p`, and once p ran ConcluiFindBase fills
  // the list as Find does (TFindJunto, below).
  void FindJuntoBase(db::Pipeline& p, int Limit);
  void ConcluiFindBase();
  // InsertOrUpdate around a pipeline, on PostgreSQL where the row is written and read back by one statement:
  // GravaJuntoBase queues it in `p` (false when it cannot go so, and nothing was queued), and once p ran
  // ConcluiGravaBase puts the stored row into the entity.
  bool GravaJuntoBase(db::Pipeline& p, TbvEntidade& aEntity);
  void ConcluiGravaBase(TbvEntidade& aEntity);
  const TbvParams& Parametros() const { return FParams; }

protected:
  virtual TObjectListBase& Lista() = 0;
  const TObjectListBase& Lista() const { return const_cast<TbvDAOBase*>(this)->Lista(); }

  void AddEmpresaIDBase(int32_t aValue);
  void AddWhereBase(const QList<TCampoValor>& aCampos, TTipoAddWhere tipo);
  void AddWhereUpdateAtBase(const QString& aValue);
  void OrderBase(const QList<TCampoOrder>& aCampos);
  void CamposBase(const QStringList& aCampos);
  void CamposAgrupadoBase(const QList<TCampoAgrupado>& aCampos);
  void FindBase(int Limit);
  void FindOffsetBase(int Limit, int Offset);
  void InsertBase(bool IgnoreAutoInc, const std::vector<TbvEntidade*>& Lista, int32_t Empresa_Id);
  void InsertSemPkERetornoBase(const TbvEntidade& Item);
  void DeleteBase(const QString& aField, int32_t aValue, int32_t Empresa_Id);
  void DeleteBase(const QList<TCampoValor>& aCampos, int32_t Empresa_Id);
  void UpdateBase(const TbvEntidade& aValue);
  void UpdateBase(const QStringList& aCampos, const TbvEntidade& aValue);
  void UpdateBase(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aChaves);
  Value IncrementaBase(const QString& aCampo, const Value& aDelta, const QList<TCampoValor>& aChaves);
  bool UpdateCondicionalBase(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aCondicoes,
                             int64_t aEsperado);
  [[noreturn]] void RegistroNaoEncontrado() const;

  // Synchronisation batch parts: count of changed rows, one page of them, newest change.
  int ContaAtualizacoes(TDateTime DataInicio, int32_t Empresa_id);
  void PaginaAtualizacoes(int Pagina, TDateTime DataInicio, int32_t Empresa_id, TObjectListBase& aList);
  TDateTime MaxAtualizacao(int32_t Empresa_id);

  // Runs a statement on the own query: base text, the conditions added by `condicoes`, the rows read by
  // `leitura`; the query, its text and the accumulated state are cleared afterwards in every case.
  void ConsultaPropria(const QString& base, const std::function<void()>& condicoes,
                       const std::function<void(db::Query&)>& leitura);
  void CondicoesAtualizacao(TDateTime DataInicio, int32_t Empresa_id);
  void GaranteSelect();
  void LimpaEstado();
  static void AtribuiParametros(db::Query& dataset, const TbvParams& list);
  int64_t ExecutaComando(const QString& text, const TbvParams& list); // returns the rows affected

  const EntityMeta& FMeta;
  TbvQuery FQuery;
  bool FMysql;
  TbvSQL FSQl;
  TbvRTTI FRtti;
  QString FWhere;
  QString FOrder;
  TbvParams FParams;

private:
  std::unique_ptr<TPoolQueryGuard> FJunto; // the select queued by FindJuntoBase
  std::unique_ptr<db::Query> FCampo;       // the read of FindField, apart from the base select
  void AdicionaCondicao(const QString& s);
  void InsertOrUpdatePg(TbvEntidade& aEntity);
  // Whether a row with the entity's PostgreSQL key exists; copiaChave puts the row's key into the entity.
  bool LinhaExistePg(TbvEntidade& aEntity, bool copiaChave);
  // InsertOrUpdatePg in one statement (update by the key, else insert, the stored row read back); false
  // when the entity has no key or no column besides it, and nothing was sent.
  bool GravaLinhaUmComandoPg(TbvEntidade& aEntity);
  // The text and parameters of that statement; releDepois: the row is read again after it, by its key.
  bool ComandoLinhaPg(TbvEntidade& aEntity, QString& text, TbvParams& ps, bool& releDepois);
  // Whether the entity has a key column to find its row by.
  bool TemChavePg() const;
  // The entity's stored row read again by its key, as its own select reads it.
  void RelePg(TbvEntidade& aEntity);
  // The whole row of the entity on PostgreSQL: updated by its key when it exists, inserted otherwise (with
  // the key when comChave, else leaving it to the database).
  void GravaLinhaPg(const TbvEntidade& aEntity, bool existe, bool comChave);
  void InsertOrUpdateMy(TbvEntidade& aEntity, int32_t EmpresaID);
  void GeraPKPg(TbvEntidade& aEntity);
  bool Bypass(const TbvParams& list) const;
};

// A condition or new value on a member of T, typed by the value: CampoValor(&T::Ativo, true).
template <typename T>
TCampoValor CampoValor(const Membro<T>& m, const QString& v, TCVWhere w = twIgual)
{
  return NovoCampoValorString(m.Nome(), v, w);
}
template <typename T>
TCampoValor CampoValor(const Membro<T>& m, const char* v, TCVWhere w = twIgual)
{
  return NovoCampoValorString(m.Nome(), QString::fromUtf8(v), w);
}
template <typename T>
TCampoValor CampoValor(const Membro<T>& m, int32_t v, TCVWhere w = twIgual)
{
  return NovoCampoValorInteger(m.Nome(), v, w);
}
template <typename T>
TCampoValor CampoValor(const Membro<T>& m, double v, TCVWhere w = twIgual)
{
  return NovoCampoValorFloat(m.Nome(), v, w);
}
template <typename T>
TCampoValor CampoValor(const Membro<T>& m, TDate v, TCVWhere w = twIgual)
{
  return NovoCampoValorDate(m.Nome(), v, w);
}
template <typename T>
TCampoValor CampoValor(const Membro<T>& m, TDateTime v, TCVWhere w = twIgual)
{
  return NovoCampoValorDateTime(m.Nome(), v, w);
}
template <typename T>
TCampoValor CampoValor(const Membro<T>& m, bool v, TCVWhere w = twIgual)
{
  return NovoCampoValorBoolean(m.Nome(), v, w);
}
// The forms above for a member pointer, whose class gives T.
template <typename T, typename M, typename V>
TCampoValor CampoValor(M T::*membro, const V& v, TCVWhere w = twIgual)
{
  return CampoValor(Membro<T>(membro), v, w);
}

// The fluent data-access object of entity type T. Every column a call names can be given by its member
// (`Campos({&T::A})`, `AddWhere(&T::A, v)`, `Update({&T::A}, e)`) or by its mapped name.
template <typename T>
class TbvDAO final : public TbvDAOBase {
public:
  using Membros = std::initializer_list<Membro<T>>;

  // Without a connection the default one is used; without either, every call that reaches the database
  // raises ESemConexao.
  explicit TbvDAO(db::Connection* aConnection = nullptr, bool CriaConMy = false)
      : TbvDAOBase(T::Meta(), aConnection, CriaConMy)
  {
  }

  // A copy of the first entity read, or a new default one.
  std::unique_ptr<T> First() const
  {
    auto r = std::make_unique<T>();
    if (FList.Count() > 0) CopyObject(FList[0], *r);
    return r;
  }
  TObjectList<T>& Itens() { return FList; }
  std::unique_ptr<TObjectList<T>> ItensCopia() const
  {
    auto r = std::make_unique<TObjectList<T>>();
    for (const auto& e : FList)
      CopyObject(*e, r->AddNew());
    return r;
  }
  // The rows read, handed over without a copy: the DAO's list is left empty.
  std::unique_ptr<TObjectList<T>> ItensTomados()
  {
    auto r = std::make_unique<TObjectList<T>>(std::move(FList));
    FList.Clear();
    return r;
  }

  TbvDAO& AddEmpresaID(int32_t aValue) { return AddEmpresaIDBase(aValue), *this; }
  TbvDAO& AddWhere(const TCampoValor& aCampos) { return AddWhereBase({aCampos}, tAddAnd), *this; }
  TbvDAO& AddWhere(const QList<TCampoValor>& aCampos) { return AddWhereBase(aCampos, tAddAnd), *this; }
  TbvDAO& AddWhere(const QString& aCampo, const QString& aValue, TCVWhere w = twIgual)
  {
    return AddWhere(NovoCampoValorString(aCampo, aValue, w));
  }
  TbvDAO& AddWhere(const QString& aCampo, const char* aValue, TCVWhere w = twIgual)
  {
    return AddWhere(NovoCampoValorString(aCampo, QString::fromUtf8(aValue), w));
  }
  TbvDAO& AddWhere(const QString& aCampo, int32_t aValue, TCVWhere w = twIgual)
  {
    return AddWhere(NovoCampoValorInteger(aCampo, aValue, w));
  }
  TbvDAO& AddWhere(const QString& aCampo, double aValue, TCVWhere w = twIgual)
  {
    return AddWhere(NovoCampoValorFloat(aCampo, aValue, w));
  }
  TbvDAO& AddWhere(const QString& aCampo, TDate aValue, TCVWhere w = twIgual)
  {
    return AddWhere(NovoCampoValorDate(aCampo, aValue, w));
  }
  TbvDAO& AddWhere(const QString& aCampo, TDateTime aValue, TCVWhere w = twIgual)
  {
    return AddWhere(NovoCampoValorDateTime(aCampo, aValue, w));
  }
  TbvDAO& AddWhere(const QString& aCampo, bool aValue, TCVWhere w = twIgual)
  {
    return AddWhere(NovoCampoValorBoolean(aCampo, aValue, w));
  }
  TbvDAO& AddWhereIn(const QString& aCampo, const QList<QString>& v)
  {
    return AddWhere(NovoCampoValorArrayString(aCampo, v, twIn));
  }
  TbvDAO& AddWhereIn(const QString& aCampo, const QList<int32_t>& v)
  {
    return AddWhere(NovoCampoValorArrayInteger(aCampo, v, twIn));
  }
  TbvDAO& AddWhereNotIn(const QString& aCampo, const QList<QString>& v)
  {
    return AddWhere(NovoCampoValorArrayString(aCampo, v, twNotIn));
  }
  TbvDAO& AddWhereNotIn(const QString& aCampo, const QList<int32_t>& v)
  {
    return AddWhere(NovoCampoValorArrayInteger(aCampo, v, twNotIn));
  }
  TbvDAO& AddWhereOr(const QList<TCampoValor>& aCampos) { return AddWhereBase(aCampos, tAddOr), *this; }
  TbvDAO& AddWhereIsNull(const QString& aCampo) { return AddWhere(NovoCampoValorNull(aCampo)); }
  TbvDAO& AddWhereIsNotNull(const QString& aCampo) { return AddWhere(NovoCampoValorNotNull(aCampo)); }
  TbvDAO& AddWhereUpdateAt(const QString& aValue) { return AddWhereUpdateAtBase(aValue), *this; }
  template <typename V>
  TbvDAO& AddWhere(const Membro<T>& m, const V& v, TCVWhere w = twIgual)
  {
    return AddWhere(CampoValor(m, v, w));
  }
  TbvDAO& AddWhereIsNull(const Membro<T>& m) { return AddWhereIsNull(m.Nome()); }
  TbvDAO& AddWhereIsNotNull(const Membro<T>& m) { return AddWhereIsNotNull(m.Nome()); }
  template <typename V>
  TbvDAO& AddWhereIn(const Membro<T>& m, const QList<V>& v)
  {
    return AddWhereIn(m.Nome(), v);
  }
  template <typename V>
  TbvDAO& AddWhereNotIn(const Membro<T>& m, const QList<V>& v)
  {
    return AddWhereNotIn(m.Nome(), v);
  }
  TbvDAO& Campos(Membros m) { return Campos(Nomes(m)); }
  TbvDAO& Order(const Membro<T>& m, TCOType tipo = tcoCrescente)
  {
    return OrderBase({NovoCampoOrder(m.Nome(), tipo, true)}), *this;
  }
  TbvDAO& Update(Membros m, const T& aValue) { return UpdateBase(Nomes(m), aValue), *this; }
  TbvDAO& Campos(const QStringList& aCampos) { return CamposBase(aCampos), *this; }
  TbvDAO& CamposAgrupado(const QList<TCampoAgrupado>& aCampos) { return CamposAgrupadoBase(aCampos), *this; }
  TbvDAO& Order(const QList<TCampoOrder>& aCampos) { return OrderBase(aCampos), *this; }
  TbvDAO& Order(const TCampoOrder& aCampo) { return OrderBase({aCampo}), *this; }
  TbvDAO& Order(const QString& aCampo)
  {
    return OrderBase({NovoCampoOrder(aCampo, tcoCrescente, true)}), *this;
  }

  TbvDAO& Find(int Limit = 0) { return FindBase(Limit), *this; }
  TbvDAO& FindOffset(int Limit, int Offset) { return FindOffsetBase(Limit, Offset), *this; }
  std::unique_ptr<TPageResult<T>> FindPage(int Limit, int Offset)
  {
    if (Limit <= 1) Limit = 1;
    if (Offset < 0) Offset = 0;
    int total;
    try {
      total = Count();
    } catch (...) {
      LimpaEstado();
      throw;
    }
    auto page = std::make_unique<TPageResult<T>>();
    page->Limit = Limit;
    page->Offset = Offset;
    page->TotalItems = total;
    if (total > 0) {
      FindOffset(Limit, Offset);
      for (const auto& e : FList)
        CopyObject(*e, page->Items.AddNew());
      page->HasNextPage = page->Items.Count() + Offset < total;
    } else {
      page->HasNextPage = false;
      LimpaEstado();
    }
    return page;
  }
  TbvDAO& FindUpdate(TAtualizacaoApp<T>& att)
  {
    if (att.Pagina == 1) {
      att.QtdPagina = 0;
      att.QtdRegistros = ContaAtualizacoes(att.DataInicio, att.Empresa_id);
      att.QtdPagina = (att.QtdRegistros + TbvSQL::TamanhoPagina - 1) / TbvSQL::TamanhoPagina;
    }
    TObjectList<T> nova;
    PaginaAtualizacoes(att.Pagina, att.DataInicio, att.Empresa_id, nova);
    att.Dados.Clear();
    while (nova.Count() > 0)
      att.Dados.Add(nova.Extract(0));
    if (att.Pagina == 1) {
      att.MaxDate = MaxAtualizacao(att.Empresa_id);
      if (att.MaxDate.Val == 0) att.MaxDate = att.DataInicio;
      att.DataInicio = att.MaxDate;
    }
    return *this;
  }

  void InsertOrUpdate(T& aValue, int32_t Empresa_Id = 0) { InsertOrUpdateEntidade(aValue, Empresa_Id); }
  TbvDAO& Insert(bool IgnoreAutoInc, const TObjectList<T>& Lista, int32_t Empresa_Id = 0)
  {
    std::vector<TbvEntidade*> v;
    for (const auto& e : Lista)
      v.push_back(e.get());
    return InsertBase(IgnoreAutoInc, v, Empresa_Id), *this;
  }
  TbvDAO& Insert(bool IgnoreAutoInc, const std::vector<T*>& Lista, int32_t Empresa_Id = 0)
  {
    return InsertBase(IgnoreAutoInc, std::vector<TbvEntidade*>(Lista.begin(), Lista.end()), Empresa_Id),
           *this;
  }
  // Inserts the row without its key, so the database assigns one; with the key of an existing row it
  // changes that row instead.
  TbvDAO& InsertSemPkERetorno(const T& Item) { return InsertSemPkERetornoBase(Item), *this; }
  TbvDAO& Delete(const QString& aField, int32_t aValue, int32_t Empresa_Id = 0)
  {
    return DeleteBase(aField, aValue, Empresa_Id), *this;
  }
  TbvDAO& Delete(const QList<TCampoValor>& aCampos, int32_t Empresa_Id = 0)
  {
    return DeleteBase(aCampos, Empresa_Id), *this;
  }
  // Writes the entity's columns to its row by key; raises when no row has the key.
  TbvDAO& Update(const T& aValue) { return UpdateBase(aValue), *this; }
  TbvDAO& Update(const QStringList& aCampos, const T& aValue) { return UpdateBase(aCampos, aValue), *this; }
  TbvDAO& Update(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aChaves)
  {
    return UpdateBase(aCampos, aChaves), *this;
  }
  // Adds aDelta to a numeric column of the one row the keys select and returns the new value, in one
  // statement under the row's lock: two writers never lose an increment (counters, stock, balances).
  // A null column counts as 0.
  // Raises when no row or more than one matches.
  Value Incrementa(const QString& aCampo, const Value& aDelta, const QList<TCampoValor>& aChaves)
  {
    return IncrementaBase(aCampo, aDelta, aChaves);
  }
  // Writes the columns only where the conditions hold (the key and, say, the value read before): true
  // when aEsperado rows changed, false when none did; any other count is undone and raised.
  bool UpdateCondicional(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aCondicoes,
                         int64_t aEsperado = 1)
  {
    return UpdateCondicionalBase(aCampos, aCondicoes, aEsperado);
  }

  // New entities from the rows of the file's first sheet, (field, header) pairs applied in order; the
  // database is not touched.
  std::unique_ptr<TObjectList<T>> LoadFromExcel(const QString& aFileName,
                                                const QList<QPair<QString, QString>>& aMapFields) const
  {
    TbvExcelReader Excel(aFileName);
    auto r = std::make_unique<TObjectList<T>>();
    FRtti.ExcelToEntityList(Excel, aMapFields, *r);
    return r;
  }

protected:
  TObjectListBase& Lista() override { return FList; }

private:
  static QStringList Nomes(Membros m)
  {
    QStringList r;
    for (const Membro<T>& x : m)
      r << x.Nome();
    return r;
  }
  TObjectList<T> FList;
};

template <typename T>
using ibvDAO = std::shared_ptr<TbvDAO<T>>;

// A find that runs in a pipeline with other statements: its select queued when made, its rows read after
// the pipeline ran.
//   TFindJunto<TPgtoVenda> pagamentos(dao, pipeline);  ...  pipeline.Run();  auto l = pagamentos.Itens();
template <typename T>
class TFindJunto {
public:
  TFindJunto(ibvDAO<T> dao, db::Pipeline& p, int Limit = 0) : dao_(std::move(dao)) { dao_->FindJuntoBase(p, Limit); }
  std::unique_ptr<TObjectList<T>> Itens()
  {
    dao_->ConcluiFindBase();
    // Without a copy when nobody else holds the DAO.
    return dao_.use_count() == 1 ? dao_->ItensTomados() : dao_->ItensCopia();
  }
  std::unique_ptr<T> First()
  {
    dao_->ConcluiFindBase();
    return dao_->First();
  }

private:
  ibvDAO<T> dao_;
};

template <typename T>
ibvDAO<T> NewDAO(db::Connection* aConnection = nullptr, bool CriaConMy = false)
{
  return std::make_shared<TbvDAO<T>>(aConnection, CriaConMy);
}

} // namespace bv
