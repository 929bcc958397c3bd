#pragma once
#include <QString>

namespace bv {

// Process-wide cache of SQL fragments, keyed "Unit.Class|True|FieldsSelect" (dialect True for PostgreSQL).
// Never cleared; safe from any thread; answers a miss once the process is tearing down.
class TCacheMetaRTTI {
public:
  TCacheMetaRTTI() = delete;
  static bool Obter(const QString& AChave, QString& AValor);
  static void Guardar(const QString& AChave, const QString& AValor);
  // The key of one fragment of an entity in a dialect.
  static QString Chave(const QString& qualifiedName, bool IsPg, const QString& fragmento);
};

} // namespace bv

#include "persistence/DTO.CampoAgrupado.h"
#include "persistence/DTO.CampoOrder.h"
#include "persistence/DTO.CampoValor.h"

#include <QPair>
#include <QStringList>
#include <utility>
#include <vector>

namespace bv {

class EntityMeta;
class PropertyMeta;
class TbvEntidade;
class TbvExcelReader;
class TObjectListBase;
namespace db {
class Field;
class Query;
} // namespace db

enum TTipoAddWhere { tAddAnd, tAddOr };

// The SQL fragments of one entity type in one dialect, built from its mapping, and the rendering of
// property values as literals or as numbered parameters. A parameter list given (non-null) selects the
// parameter form. A name that the mapping does not know raises an error naming it; a name mapped only in
// the other dialect is left out.
class TbvRTTI {
public:
  TbvRTTI(const EntityMeta& meta, bool pg) : meta_(meta), Fpg(pg) {}

  bool IsPg() const { return Fpg; }
  const EntityMeta& Meta() const { return meta_; }
  QString NomeDoTipo() const;

  TbvRTTI& FieldsSelect(QString& aFields);
  TbvRTTI& FieldsSelect(const QList<TCampoAgrupado>& aCampos, QString& aFields);
  TbvRTTI& FieldsSelect(const QStringList& aCampos, QString& aFields);
  TbvRTTI& TableName(QString& aTableName, bool SetAlias);
  TbvRTTI& JoinTables(QString& aJoinTables);
  TbvRTTI& AddWhere(const QList<TCampoValor>& aCampos, TTipoAddWhere aTipo, QString& aWhere,
                    TbvParams* AParams = nullptr);
  TbvRTTI& FieldsOrder(const QList<TCampoOrder>& aCampos, QString& aOrder);
  TbvRTTI& GroupFields(const QList<TCampoAgrupado>& aCampos, QString& aGroup);
  TbvRTTI& FieldsInsert(bool IgnoreAutoInc, QString& aFields);
  int QtdCamposInsert(bool IgnoreAutoInc);
  TbvRTTI& ValuesInsert(bool IgnoreAutoInc, const std::vector<const TbvEntidade*>& Lista, QString& aValues,
                        TbvParams* AParams = nullptr);
  TbvRTTI& ValuesInsert(bool IgnoreAutoInc, const TbvEntidade& Item, QString& aValues,
                        TbvParams* AParams = nullptr);
  TbvRTTI& FieldsChave(QString& aFields);
  TbvRTTI& FieldsUpsert(bool IgnoreAutoInc, QString& aUpsert);
  TbvRTTI& OrderByPKs(QString& aOrder);
  TbvRTTI& FieldsUpdate(const TbvEntidade& aValue, QString& aFieldsUpdate, TbvParams* AParams = nullptr);
  TbvRTTI& FieldsUpdate(const TbvEntidade& aValue, const QStringList& aCampos, QString& aFieldsUpdate,
                        TbvParams* AParams = nullptr);
  TbvRTTI& FieldsUpdate(const QList<TCampoValor>& aCampos, QString& aFieldsUpdate,
                        TbvParams* AParams = nullptr);
  TbvRTTI& WhereChave(const TbvEntidade& aEntity, bool AliasTable, QString& aWhereChave,
                      TbvParams* AParams = nullptr);
  TbvRTTI& WhereUpdate(const QList<TCampoValor>& aCampos, QString& aWhareUpdate,
                       TbvParams* AParams = nullptr);

  // The dialect's column of the property found by name; the name lower-cased when none matches.
  QString GetNomeCampo(const QString& aCampo) const;
  // Display text of the property found by name; empty when none matches.
  QString GetValueFromName(const TbvEntidade& aEntity, const QString& aNome) const;

  // Literal text of one value (SQL mode, or the display mode with "," and dd/mm/yyyy).
  QString ValorSQL(const PropertyMeta& p, const TbvEntidade& e, bool display = false) const;
  // Appends the parameter of one value; returns ":p_n".
  QString AdicionaParametro(const PropertyMeta& p, const TbvEntidade& e, TbvParams& AParams) const;
  std::pair<Value, db::TFieldType> ValorParametro(const PropertyMeta& p, const TbvEntidade& e) const;
  // The value a whole-row write (upsert, dataset transfer) stores: as ValorParametro, but a plain date or
  // time of 0 is null and a Nullable is null only without a value (one holding 0 or "" keeps it).
  std::pair<Value, db::TFieldType> ValorDataSet(const PropertyMeta& p, const TbvEntidade& e) const;

  // The columns of one open result that fill the mapping's properties, found once: a reader of many rows
  // resolves them before its loop and fills each row with DataSetToEntity(campos, entity).
  struct TbvParPropCampo {
    const PropertyMeta* Prop;
    const db::Field* Campo;
    bool Nullable, FotoBytea, Pfx;
    // How the column's server text goes straight into the property (0: through the field's reading),
    // decided once for the result.
    uint8_t Texto = 0;
  };
  using TCamposResultado = std::vector<TbvParPropCampo>;
  TCamposResultado CamposResultado(db::Query& aDataSet) const;
  // The result's field named as the property's result (alias, else column), in any case; null when none.
  db::Field* LocalizaField(db::Query& aDataSet, const PropertyMeta& p) const;

  // Dataset transfer and key helpers.
  void DataSetToEntityList(db::Query& aDataSet, TObjectListBase& aList) const;
  void DataSetToEntity(db::Query& aDataSet, TbvEntidade& aEntity) const;
  // The current row of the result the columns were found in.
  void DataSetToEntity(const TCamposResultado& aCampos, TbvEntidade& aEntity) const;
  void EntityToDataSet(db::Query& aDataSet, const TbvEntidade& aEntity, bool IgnorePKPg) const;
  bool PKPgParaGerar(const TbvEntidade& aEntity, QString& aTabela, QString& aColuna) const;
  void SetPKPg(TbvEntidade& aEntity, int64_t AId) const;
  void SetPKPgNaEntidade(db::Query& aDataSet, TbvEntidade& aEntity) const;
  int64_t GetAutoIncMy(const TbvEntidade& aEntity) const;
  void SetAutoIncMY(int64_t idItem, TbvEntidade& aEntity) const;
  bool TemEmpresaID() const;
  void SetEmpresaID(int32_t EmpresaID, TbvEntidade& aEntity) const;

  // Spreadsheet import: each pair is (entity field, sheet header), applied in the order given; pairs that
  // match no property or no column are skipped.
  void ExcelToEntityList(TbvExcelReader& Excel, const QList<QPair<QString, QString>>& aMapFields,
                         TObjectListBase& aList) const;
  void ExcelToEntity(TbvExcelReader& Excel, const QList<QPair<QString, QString>>& aMapFields,
                     TbvEntidade& aEntity) const;

  // The property a caller's name refers to: nullptr when it is mapped only in the other dialect; an error
  // naming the field when the mapping does not know it.
  const PropertyMeta* Busca(const QString& nome) const;

private:
  QString ChaveCache(const QString& op) const;
  QString ChavesComAlias() const; // the key columns with the table alias, comma-separated
  // The fragment `op` of this entity and dialect: from the cache, or made by `monta` and stored. An `out`
  // that already holds text gets a freshly made fragment appended, past the cache.
  template <class F>
  void Fragmento(const char* op, QString& out, F monta) const
  {
    if (!out.isEmpty()) {
      out += monta();
      return;
    }
    const QString key = ChaveCache(QString::fromLatin1(op));
    if (TCacheMetaRTTI::Obter(key, out)) return;
    out = monta();
    TCacheMetaRTTI::Guardar(key, out);
  }
  QString Valor(const PropertyMeta& p, const TbvEntidade& e, TbvParams* AParams) const;
  std::pair<Value, db::TFieldType> Parametro(const PropertyMeta& p, const TbvEntidade& e, bool linha) const;

  const EntityMeta& meta_;
  bool Fpg;
};

} // namespace bv
