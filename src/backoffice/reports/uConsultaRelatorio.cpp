/*
 * Builds and opens the query a user report prints from. CondicaoFiltro turns one filter into a
 * condition by its column's type, and OrdenacaoRelatorio joins the sort keys.
 * AbreConsultaRelatorio puts both on the list's statement, completes the text first, then binds
 * the values and opens the query last.
 */
#include "backoffice/reports/uConsultaRelatorio.h"

#include "platform/db/Query.h"

namespace bv::retaguarda::relatorio {

TCondicaoSql CondicaoFiltro(const TFiltroRelatorio& f, const TColunasLista& colunas, const QString& valor,
                            const QString& parametro)
{
  const TColunaLista& col = colunas.Exige(f.Campo);
  switch (col.Tipo) {
  case TTipoColuna::Texto:
    // The value is prepared as for "Contém" and only the text is replaced. coalesce reads a null
    // column as '', since null not ilike is null and would drop the row.
    if (f.Filtro == u"Não Contém") {
      TCondicaoSql c = FormulaWhare(col.Termo(), QStringLiteral("Contém"), TNenhum, valor, parametro);
      c.Texto = QStringLiteral("coalesce(%1, '') not ilike :%2").arg(col.Termo(), parametro);
      return c;
    }
    return FormulaWhare(col.Termo(), f.Filtro, TNenhum, valor, parametro);
  case TTipoColuna::Inteiro: return FormulaWhare(col.Termo(), f.Filtro, TInteiro, valor, parametro);
  case TTipoColuna::Decimal: return FormulaWhare(col.Termo(), f.Filtro, TFloat, valor, parametro);
  case TTipoColuna::Data:
  case TTipoColuna::Logico: return {};
  }
  return {};
}

QString OrdenacaoRelatorio(const TDefinicaoRelatorio& d, const TColunasLista& colunas)
{
  QStringList partes;
  for (const TOrdenacaoRelatorio& o : d.Ordenacoes) {
    if (o.Campo.isEmpty()) continue;
    partes << colunas.Exige(o.Campo).Termo() + (o.Decrescente ? QStringLiteral(" desc") : QString());
  }
  return partes.join(QStringLiteral(", "));
}

void AbreConsultaRelatorio(db::Query& q, const QString& sqlLista, const TColunasLista& colunas,
                           const TDefinicaoRelatorio& d, const QStringList& Valores,
                           const std::function<void(db::Query&)>& PreencherParametros)
{
  q.Close();
  q.SetSQL(sqlLista);
  // The report starts from every row the statement can return: the list's own conditions go, the ones
  // of a subquery or of a join stay.
  q.DeleteWhere();
  std::vector<TCondicaoSql> condicoes;
  for (size_t i = 0; i < d.Filtros.size(); ++i) {
    const TFiltroRelatorio& f = d.Filtros[i];
    // A text passed in Valores wins even when empty; the default serves only positions past its
    // end.
    const QString valor = qsizetype(i) < Valores.size() ? Valores[qsizetype(i)] : f.Valorpadrao;
    // Numbered by the filter's place, so names stay unique when one adds nothing: filters 1 and 3
    // give bvrelatorio1 and bvrelatorio3.
    TCondicaoSql c = CondicaoFiltro(f, colunas, valor, QStringLiteral("bvrelatorio%1").arg(i + 1));
    if (!c.Vazia()) condicoes.push_back(std::move(c));
  }
  for (const TCondicaoSql& c : condicoes)
    q.AddWhere(c.Texto);
  const QString ordem = OrdenacaoRelatorio(d, colunas);
  if (!ordem.isEmpty()) q.SetOrderBy(ordem);
  if (PreencherParametros) PreencherParametros(q);
  for (const TCondicaoSql& c : condicoes)
    VinculaValores(q, c);
  q.Open();
}

} // namespace bv::retaguarda::relatorio
