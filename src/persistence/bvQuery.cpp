#include "persistence/bvQuery.h"

#include "platform/db/Connection.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "persistence/bvConexao.h"
#include "persistence/bvPoolQuery.h"

namespace bv {

TbvQuery::TbvQuery(db::Connection* aConnection, bool CriaConMy)
{
  if (!aConnection) aConnection = ConexaoPadrao();
  FMysql = aConnection && aConnection->ProviderName().toUpper() == QLatin1String("MYSQL");
  FConnection = aConnection;
  if (FMysql && CriaConMy) {
    FOwned = std::make_unique<db::Connection>();
    FOwned->SetProviderName(aConnection->ProviderName());
    FOwned->SetServer(aConnection->Server());
    FOwned->SetPassword(aConnection->Password());
    FOwned->SetUsername(aConnection->Username());
    FOwned->SetDatabase(aConnection->Database());
    FOwned->SetPort(aConnection->Port());
    FOwned->SetSpecificOptions(aConnection->SpecificOptions());
    FOwned->SetCommandTimeout(aConnection->CommandTimeout());
    FOwned->Connect();
    FConnection = FOwned.get();
    FFinalizarConnection = true;
  }
  FQuery = std::make_unique<db::Query>(FConnection);
  FQuery->SetCachedUpdates(true);
  FQuery->SetDefaultValues(true);
}

TbvQuery::~TbvQuery()
{
  FQuery.reset();
  if (FOwned) {
    LiberarConexaoPool(FOwned.get());
    try {
      FOwned->Disconnect();
    } catch (...) {
    }
  }
}

db::Connection* TbvQuery::Conn() const
{
  if (!FConnection)
    throw ESemConexao(QStringLiteral("Sem conexão com o banco de dados: nenhuma conexão foi informada e a "
                                     "conexão padrão não foi definida"));
  return FConnection;
}

db::Query& TbvQuery::DataSet() const
{
  Conn();
  return *FQuery;
}

QString TbvQuery::SQL() const
{
  return FQuery->SQLText();
}

void TbvQuery::SetSQL(const QString& text)
{
  FQuery->SetSQL(text);
}

TbvQuery& TbvQuery::Open(const QString& aSQL)
{
  Conn();
  FQuery->Close();
  if (!aSQL.trimmed().isEmpty()) FQuery->SetSQL(aSQL);
  FQuery->Open();
  return *this;
}

TbvQuery& TbvQuery::ExecSQL(const QString& aSQL)
{
  Conn();
  if (!aSQL.trimmed().isEmpty()) FQuery->SetSQL(aSQL);
  FQuery->ExecSQL();
  return *this;
}

TbvQuery& TbvQuery::Close()
{
  FQuery->Close();
  return *this;
}

db::Field* TbvQuery::FieldByName(const QString& name) const
{
  return FQuery->Active() ? FQuery->FindField(name) : nullptr;
}

TbvQuery& TbvQuery::AddWhere(const QString& condition)
{
  FQuery->AddWhere(condition);
  return *this;
}

TbvQuery& TbvQuery::DeleteWhere()
{
  FQuery->DeleteWhere();
  return *this;
}

TbvQuery& TbvQuery::OrderBy(const QString& order)
{
  FQuery->SetOrderBy(' ' + order);
  return *this;
}

TbvQuery& TbvQuery::InsertOrEdit()
{
  if (FQuery->RecordCount() > 0)
    FQuery->Edit();
  else
    FQuery->Append();
  return *this;
}

TbvQuery& TbvQuery::ApplyUpdates()
{
  FQuery->ApplyUpdates();
  return *this;
}

int32_t TbvQuery::UltimoId() const
{
  return int32_t(FQuery->LastInsertId());
}

} // namespace bv
