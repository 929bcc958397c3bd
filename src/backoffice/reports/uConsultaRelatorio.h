#pragma once
// The rows of a user report: the list's own statement without its top-level WHERE clause, each filter the
// user filled in added as a condition on the list's column with its value bound, and the sort keys as the
// ordering of the list's columns.
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
#include "backoffice/uFuncoesModuloFiltro.h"

#include <QStringList>

#include <functional>

namespace bv::db {
class Query;
}

namespace bv::retaguarda::relatorio {

// The condition of one filter with the typed value; empty when it adds none (a date filter, an empty
// number). A whole number that does not read as one raises EConvertError.
TCondicaoSql CondicaoFiltro(const TFiltroRelatorio& f, const TColunasLista& colunas, const QString& valor,
                            const QString& parametro);
// The ordering text of the sort keys over the list's terms ("v.dataemissao, v.valortotalnf desc").
QString OrdenacaoRelatorio(const TDefinicaoRelatorio& d, const TColunasLista& colunas);

// q (closed) gets the print statement and is opened. Valores: one text per filter, in the definition's
// order (missing ones: the filter's default value). PreencherParametros binds the parameters the list
// statement keeps outside its WHERE clause.
void AbreConsultaRelatorio(db::Query& q, const QString& sqlLista, const TColunasLista& colunas,
                           const TDefinicaoRelatorio& d, const QStringList& Valores,
                           const std::function<void(db::Query&)>& PreencherParametros = {});

} // namespace bv::retaguarda::relatorio
