#pragma once
#include <QString>
#include <memory>

namespace bv {

namespace db {
class Connection;
class Query;
class Field;
} // namespace db

// The query a data-access object owns, on the connection given or else the default one (bvConexao.h).
// On MySQL it may open a private copy of the connection that lives as long as the wrapper; such a
// connection is ephemeral and its statements stay out of the pool. Without any connection the wrapper
// exists but every use of the database raises ESemConexao.
class TbvQuery {
public:
  TbvQuery(db::Connection* aConnection, bool CriaConMy);
  ~TbvQuery();
  TbvQuery(const TbvQuery&) = delete;
  TbvQuery& operator=(const TbvQuery&) = delete;

  db::Connection* Conn() const;
  bool TemConexao() const { return FConnection != nullptr; }
  bool IsMySQL() const { return FMysql; }
  bool ConexaoEfemera() const { return FFinalizarConnection || FMysql; }
  db::Query& DataSet() const;
  QString SQL() const;
  void SetSQL(const QString& text);

  // A blank text runs the SQL already held.
  TbvQuery& Open(const QString& aSQL = {});
  TbvQuery& ExecSQL(const QString& aSQL = {});
  TbvQuery& Close();
  // nullptr when the open query has no field of that name.
  db::Field* FieldByName(const QString& name) const;
  TbvQuery& AddWhere(const QString& condition);
  TbvQuery& DeleteWhere();
  TbvQuery& OrderBy(const QString& order);
  TbvQuery& InsertOrEdit();
  TbvQuery& ApplyUpdates();
  int32_t UltimoId() const;

private:
  bool FMysql = false;
  db::Connection* FConnection = nullptr;
  std::unique_ptr<db::Query> FQuery;
  bool FFinalizarConnection = false;
  std::unique_ptr<db::Connection> FOwned;
};

} // namespace bv
