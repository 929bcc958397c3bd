#pragma once
#include "persistence/bvRTTI.h"

namespace bv {

// Complete statement texts of one entity type in one dialect, assembled from the mapper's fragments.
// A parameter list given (non-null) selects the parameter form; values are literals otherwise.
class TbvSQL {
public:
  static constexpr int TamanhoPagina = 300;

  TbvSQL(const EntityMeta& meta, bool pg) : FRtti(meta, pg), FPg(pg) {}
  TbvRTTI& Rtti() { return FRtti; }

  TbvSQL& Select(QString& aSQL);
  TbvSQL& Select(const QStringList& aCampos, QString& aSQL);
  TbvSQL& SelectItem(const TbvEntidade& aEntity, QString& aSQL, TbvParams* AParams = nullptr);
  TbvSQL& SelectAgrupado(const QList<TCampoAgrupado>& aCampos, QString& aSQL);
  TbvSQL& SelectPaginado(int Pagina, QString& aSQL);
  TbvSQL& Count(QString& aSQL);
  TbvSQL& MaxUpdate(QString& aSQL);
  TbvSQL& UltimoUpdate(QString& aSQL);
  TbvSQL& MontaTable(const TbvEntidade& aEntity, QString& aSQL, TbvParams* AParams = nullptr);
  TbvSQL& MontaVerificaExiste(const TbvEntidade& aEntity, QString& aSQL, TbvParams* AParams = nullptr);
  TbvSQL& InsertItem(bool IgnoreAutoInc, const TbvEntidade& aEntity, QString& aSQL,
                     TbvParams* AParams = nullptr);
  TbvSQL& InsertList(bool IgnoreAutoInc, const std::vector<const TbvEntidade*>& Lista, QString& aSQL,
                     TbvParams* AParams = nullptr);
  TbvSQL& Update(const TbvEntidade& aValue, QString& aSQL, TbvParams* AParams = nullptr);
  TbvSQL& Update(const TbvEntidade& aValue, const QStringList& aCampos, QString& aSQL,
                 TbvParams* AParams = nullptr);
  TbvSQL& Update(const QList<TCampoValor>& aCampos, const QList<TCampoValor>& aChaves, QString& aSQL,
                 TbvParams* AParams = nullptr);
  TbvSQL& Delete(const QString& aField, int32_t aValue, int32_t Empresa_Id, QString& aSQL,
                 TbvParams* AParams = nullptr);
  TbvSQL& Delete(const QList<TCampoValor>& aCampos, int32_t Empresa_Id, QString& aSQL,
                 TbvParams* AParams = nullptr);
  TbvSQL& Order(const QList<TCampoOrder>& aCampos, QString& aOrder);

  // "select nextval(pg_get_serial_sequence('t', 'c'))", and the expression alone.
  static QString NextVal(const QString& tabela, const QString& coluna);
  static QString ExpressaoNextVal(const QString& tabela, const QString& coluna);

private:
  QString JoinPart();
  QString Tabela(bool alias);
  // The insert of a list; refuses one without columns or rows, and a key or condition list left empty.
  void CheckNotEmpty(const QString& fragment, const char* what);

  TbvRTTI FRtti;
  bool FPg;
};

} // namespace bv
