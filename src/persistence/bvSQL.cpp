/*
 * Assembles whole SQL statements for one entity type by joining the fragments that FRtti produces:
 * column lists, values, joins and key conditions. The builders write into the caller's string and
 * return *this, so calls can be chained. Some replace that string and others append to it, so pass
 * an empty one unless the text is meant to follow. With a parameter list given, the entity's
 * values go there instead of into the text.
 */
#include "persistence/bvSQL.h"

#include "persistence/bvEntidade.h"

namespace bv {

QString TbvSQL::JoinPart()
{
  // Blanks are put only around real joins, so the callers can append the result without a test.
  QString j;
  FRtti.JoinTables(j);
  return j.trimmed().isEmpty() ? QString() : ' ' + j + ' ';
}

QString TbvSQL::Tabela(bool alias)
{
  QString t;
  FRtti.TableName(t, alias);
  return t;
}

// Raises before the statement text is put together. Without it an empty key condition would leave
// an UPDATE or SELECT ending in a bare WHERE.
void TbvSQL::CheckNotEmpty(const QString& fragment, const char* what)
{
  if (fragment.trimmed().isEmpty())
    throw Exception(
        QString("%1 sem %2: o comando não foi montado").arg(FRtti.NomeDoTipo(), QString::fromUtf8(what)));
}

TbvSQL& TbvSQL::Select(QString& aSQL)
{
  QString f;
  FRtti.FieldsSelect(f);
  aSQL = "SELECT " + f + " FROM " + Tabela(true) + JoinPart();
  return *this;
}

TbvSQL& TbvSQL::Select(const QStringList& aCampos, QString& aSQL)
{
  QString f;
  FRtti.FieldsSelect(aCampos, f);
  aSQL = "SELECT " + f + " FROM " + Tabela(true) + JoinPart();
  return *this;
}

TbvSQL& TbvSQL::SelectItem(const TbvEntidade& aEntity, QString& aSQL, TbvParams* AParams)
{
  Select(aSQL);
  QString k;
  FRtti.WhereChave(aEntity, true, k, AParams);
  // Unlike in MontaTable and Update, an empty key condition is accepted here: the WHERE is left
  // out and the statement selects all rows.
  if (!k.trimmed().isEmpty()) aSQL += AParams ? " WHERE " + k : " where " + k + ' ';
  return *this;
}

TbvSQL& TbvSQL::SelectAgrupado(const QList<TCampoAgrupado>& aCampos, QString& aSQL)
{
  QString f, g;
  FRtti.FieldsSelect(aCampos, f);
  FRtti.GroupFields(aCampos, g);
  aSQL = "SELECT " + f + " FROM " + Tabela(true) + JoinPart();
  if (!g.trimmed().isEmpty()) aSQL += " GROUP BY " + g;
  return *this;
}

// Pages count from 1 and hold 300 rows: page 3 skips (3 - 1) * 300 = 600. With FPg set the server
// evaluates the product; otherwise it is computed here, in 64 bits, so that a high page number
// cannot overflow the multiplication. Without the order by the primary keys the pages would have
// no fixed content.
TbvSQL& TbvSQL::SelectPaginado(int Pagina, QString& aSQL)
{
  QString f, o;
  FRtti.FieldsSelect(f);
  FRtti.OrderByPKs(o);
  aSQL += " SELECT " + f + " FROM " + Tabela(true) + JoinPart() + " ORDER BY " + o;
  const QString n = QString::number(TamanhoPagina);
  if (FPg)
    aSQL += "   LIMIT " + n + " OFFSET( " + QString::number(Pagina) + " - 1) * " + n + "   ";
  else
    aSQL += "   LIMIT " + n + " OFFSET " + QString::number(qint64(Pagina - 1) * TamanhoPagina) + "   ";
  return *this;
}

TbvSQL& TbvSQL::Count(QString& aSQL)
{
  aSQL = " SELECT count(*) as qtd from " + Tabela(true);
  return *this;
}

TbvSQL& TbvSQL::MaxUpdate(QString& aSQL)
{
  aSQL = " SELECT max(updated_at) as max from " + Tabela(true);
  return *this;
}

TbvSQL& TbvSQL::UltimoUpdate(QString& aSQL)
{
  aSQL += QStringLiteral(" SELECT ") + "max(updated_at) as updated_at" + " FROM " + Tabela(true);
  return *this;
}

TbvSQL& TbvSQL::MontaTable(const TbvEntidade& aEntity, QString& aSQL, TbvParams* AParams)
{
  QString i, k;
  FRtti.FieldsInsert(false, i);
  FRtti.WhereChave(aEntity, false, k, AParams);
  CheckNotEmpty(k, "chave primária");
  aSQL = "SELECT " + i + " from " + Tabela(false) + " WHERE " + k;
  return *this;
}

TbvSQL& TbvSQL::MontaVerificaExiste(const TbvEntidade& aEntity, QString& aSQL, TbvParams* AParams)
{
  QString c, k;
  FRtti.FieldsChave(c);
  FRtti.WhereChave(aEntity, true, k, AParams);
  CheckNotEmpty(k, "chave primária");
  aSQL = "SELECT " + c + " from " + Tabela(true) + " WHERE " + k;
  return *this;
}

// The column list is checked before ValuesInsert, so a refused statement has added no parameters.
// IgnoreAutoInc goes to all three fragments, which must agree on the columns.
TbvSQL& TbvSQL::InsertItem(bool IgnoreAutoInc, const TbvEntidade& aEntity, QString& aSQL, TbvParams* AParams)
{
  QString i, v, u;
  FRtti.FieldsInsert(IgnoreAutoInc, i);
  CheckNotEmpty(i, "colunas para inserir");
  FRtti.ValuesInsert(IgnoreAutoInc, aEntity, v, AParams);
  FRtti.FieldsUpsert(IgnoreAutoInc, u);
  aSQL += "INSERT INTO " + Tabela(false) + " (" + i + ") " + " VALUES " + v;
  // The upsert clause appears only when the mapper returns assignments for it.
  if (!u.isEmpty()) aSQL += "  ON DUPLICATE KEY UPDATE  " + u;
  return *this;
}

TbvSQL& TbvSQL::InsertList(bool IgnoreAutoInc, const std::vector<const TbvEntidade*>& Lista, QString& aSQL,
                           TbvParams* AParams)
{
  QString i, v, u;
  FRtti.FieldsInsert(IgnoreAutoInc, i);
  CheckNotEmpty(i, "colunas para inserir");
  FRtti.ValuesInsert(IgnoreAutoInc, Lista, v, AParams);
  FRtti.FieldsUpsert(IgnoreAutoInc, u);
  aSQL += "INSERT INTO " + Tabela(false) + " (" + i + ") " + " VALUES " + v;
  if (!u.isEmpty()) aSQL += "  ON DUPLICATE KEY UPDATE  " + u;
  return *this;
}

// Parameters are added in the order of their place in the text, first those of SET and then those
// of WHERE; keep the two fragment calls in this order.
TbvSQL& TbvSQL::Update(const TbvEntidade& aValue, QString& aSQL, TbvParams* AParams)
{
  QString s, k;
  FRtti.FieldsUpdate(aValue, s, AParams);
  CheckNotEmpty(s, "colunas para alterar");
  FRtti.WhereChave(aValue, false, k, AParams);
  CheckNotEmpty(k, "chave primária");
  aSQL += "UPDATE " + Tabela(false) + " SET " + s + " WHERE " + k;
  return *this;
}

TbvSQL& TbvSQL::Update(const TbvEntidade& aValue, const QStringList& aCampos, QString& aSQL,
                       TbvParams* AParams)
{
  QString s, k;
  FRtti.FieldsUpdate(aValue, aCampos, s, AParams);
  CheckNotEmpty(s, "colunas para alterar");
  FRtti.WhereChave(aValue, false, k, AParams);
  CheckNotEmpty(k, "chave primária");
  aSQL += "UPDATE " + Tabela(false) + " SET " + s + " WHERE " + k;
  return *this;
}

TbvSQL& TbvSQL::Update(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aChaves, QString& aSQL,
                       TbvParams* AParams)
{
  QString s, w;
  FRtti.FieldsUpdate(aCampos, s, AParams);
  CheckNotEmpty(s, "colunas para alterar");
  FRtti.WhereUpdate(aChaves, w, AParams);
  CheckNotEmpty(w, "condição");
  aSQL += "UPDATE " + Tabela(false) + " SET " + s + " WHERE " + w;
  return *this;
}

TbvSQL& TbvSQL::Delete(const QString& aField, int32_t aValue, int32_t Empresa_Id, QString& aSQL,
                       TbvParams* AParams)
{
  // The field must be known to the mapping, and the column name written is the mapping's own for
  // the dialect, so the caller's text never enters the statement.
  const PropertyMeta* p = FRtti.Busca(aField);
  if (!p) throw Exception("Campo [" + aField + "] não existe neste banco para " + FRtti.NomeDoTipo());
  const QString v = AParams ? AdicionaParam(*AParams, db::ftInteger, aValue) : QString::number(aValue);
  aSQL = "DELETE FROM " + Tabela(false) + " WHERE " + p->GetNomeCampo(FPg) + " = " + v;
  // The empresa_id condition applies only when FPg is false and the id is above 0. Its number is
  // written into the text even when a parameter list is given.
  if (!FPg && Empresa_Id > 0) aSQL += " and empresa_id = " + QString::number(Empresa_Id);
  return *this;
}

TbvSQL& TbvSQL::Delete(const QList<TCampoValor>& aCampos, int32_t Empresa_Id, QString& aSQL,
                       TbvParams* AParams)
{
  QString w;
  FRtti.WhereUpdate(aCampos, w, AParams);
  CheckNotEmpty(w, "condição");
  aSQL = "DELETE FROM " + Tabela(false) + " WHERE " + w;
  if (!FPg && Empresa_Id > 0) aSQL += " and empresa_id = " + QString::number(Empresa_Id);
  return *this;
}

TbvSQL& TbvSQL::Order(const QList<TCampoOrder>& aCampos, QString& aOrder)
{
  FRtti.FieldsOrder(aCampos, aOrder);
  return *this;
}

QString TbvSQL::ExpressaoNextVal(const QString& tabela, const QString& coluna)
{
  return "nextval(pg_get_serial_sequence(" + QuotedSQL(tabela) + ", " + QuotedSQL(coluna) + "))";
}

QString TbvSQL::NextVal(const QString& tabela, const QString& coluna)
{
  return "select " + ExpressaoNextVal(tabela, coluna);
}

} // namespace bv
