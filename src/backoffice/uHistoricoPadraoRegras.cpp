/*
 * Lists the change history of one table on a query the caller supplies, filtered by period,
 * employee and record. The constructor checks the SQL names it is given and sets up the list's
 * columns. FiltroInicial offers a starting filter, and Filtra turns a filter into SQL text with
 * bound values and opens the query. Table and column names become part of the text, so Filtra
 * relies on the constructor's check having passed.
 */
#include "backoffice/uHistoricoPadraoRegras.h"

#include "frame/uFuncoesUteis.h"
#include "platform/db/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

namespace bv::retaguarda {

THistoricoRegras::THistoricoRegras(TContextoRetaguarda ctx, TDescricaoHistorico d) : ctx_(std::move(ctx)), d_(std::move(d))
{
  // A name cannot be bound as a parameter, so one that IdentificadorValido refuses stops the
  // construction here.
  for (const QString& n : {d_.Tabela, d_.Chave, d_.CampoNome})
    if (!IdentificadorValido(n)) throw bv::Exception(QStringLiteral("Coluna Inválida: ") + n);
  colunas_ = TColunasLista({
      {QStringLiteral("codhistoricoregistro"), {}, QStringLiteral("Código Histórico"), TTipoColuna::Inteiro, 8, false},
      {QStringLiteral("datahora"), {}, QStringLiteral("Data / Hora"), TTipoColuna::Texto, 18, true},
      {QStringLiteral("fhnome"), {}, QStringLiteral("Funcionário"), TTipoColuna::Texto, 20, true},
      {QStringLiteral("codregistro"), {}, QStringLiteral("Código"), TTipoColuna::Inteiro, 6, true},
      {d_.CampoNome, {}, d_.TituloNome, TTipoColuna::Texto, 35, true},
      {QStringLiteral("tipoalteracao"), {}, QStringLiteral("Operação"), TTipoColuna::Texto, 9, true},
      {QStringLiteral("informacoes"), {}, QStringLiteral("Informações"), TTipoColuna::Texto, 0, false},
  });
}

TFiltroHistorico THistoricoRegras::FiltroInicial(int32_t CodigoSelecionado) const
{
  const QDate hoje = QDate::currentDate();
  TFiltroHistorico f;
  f.Inicial = QDate(hoje.year(), hoje.month(), 1);
  // Stepping back a day from the next month's first gives the last day whatever the month's
  // length: 1 March less one is 28 or 29 February.
  f.Final = f.Inicial.addMonths(1).addDays(-1);
  f.CodigoSelecionado = CodigoSelecionado;
  return f;
}

void THistoricoRegras::Filtra(db::Query& q, const TFiltroHistorico& f) const
{
  q.Close();
  // The left join keeps the history of records that are gone. A flag bound as true makes its
  // condition hold for all rows, whatever code is bound beside it.
  q.SetSQL(QStringLiteral(
               "select hr.codhistoricoregistro, hr.codfuncionario, to_char(hr.datahora, 'DD/MM/YYYY HH24:MI:SS') as datahora, "
               "fh.nome as fhnome, hr.modulo, hr.tabelabanco, hr.sequenciaregistro, hr.informacoes, hr.codregistro, "
               "cast(coalesce(t.%3, 'Excluído') as varchar(200)) as %3, hr.tipoalteracao "
               "from historicoregistro hr inner join funcionario fh on fh.codfuncionario = hr.codfuncionario "
               "left join %1 t on t.%2 = hr.codregistro "
               "where hr.datahora >= :d1 and hr.datahora < :d2 and hr.modulo = :modulo "
               "and (:todosfuncionarios or hr.codfuncionario = :codfuncionario) "
               "and (:todosregistros or hr.codregistro = :codigo) "
               "order by hr.datahora, hr.codhistoricoregistro")
               .arg(d_.Tabela, d_.Chave, d_.CampoNome));
  // Whole days: from the first day's midnight to the midnight after the last day.
  q.ParamByName("d1").SetAsDateTime(TDateTime(bv::FromQDate(f.Inicial)));
  // With Final on 31 March the bound is 1 April 00:00, so a change at 23:59:59 on the 31st still
  // counts.
  q.ParamByName("d2").SetAsDateTime(TDateTime(bv::FromQDate(f.Final.addDays(1))));
  q.ParamByName("modulo").SetAsString(d_.Modulo);
  q.ParamByName("todosfuncionarios").SetAsBoolean(f.TodosFuncionarios);
  // The employee comes from the context, so a filter chooses only between the logged-in one and
  // everyone.
  q.ParamByName("codfuncionario").SetAsInteger(ctx_.Funcionario.Codigo);
  q.ParamByName("todosregistros").SetAsBoolean(f.TodosRegistros);
  q.ParamByName("codigo").SetAsInteger(f.CodigoSelecionado);
  q.Open();
}

bool THistoricoRegras::PodeVerTodos() const
{
  return TFuncoesUteis::AutorizaAdministrador(0, QStringLiteral("Histórico de Todos os Usuários"),
                                             QStringLiteral("TFHistoricoPadrao"));
}

} // namespace bv::retaguarda
