/*
 * Holds the SQL of the report definitions in one shared object and hands out its datasets ready
 * for a connection. The constructor gives the datasets their statements, and the first instance
 * made becomes the global DMRelatorio. ConsultaRelatorio makes that instance when there is none,
 * then closes the dataset asked for and moves it to the caller's connection. The caller still has
 * to set the parameters and run it.
 */
#include "backoffice/reports/dbDMRelatorio.h"

#include <QCoreApplication>

TDMRelatorio* DMRelatorio = nullptr;

namespace {

// The first half of a swap, and it must run before the other. With the selected row at 2 and its
// neighbour at 3, this puts the neighbour at 2, and the second statement then moves the selected
// row to 3 by its key. In the reverse order both rows would stand at 3 and this update would take
// both back to 2.
const char* const kMoveVizinha =
    "update %1 set posicao = :posicao where codrelatorio = :codrelatorio and posicao = :vizinha";
const char* const kMoveSelecionado = "update %1 set posicao = :vizinha where %2 = :codigo";

} // namespace

QString TDMRelatorio::SqlListaRelatorio()
{
  // No order is asked for, so the rows come in whatever order the database gives.
  return QStringLiteral(
      "select r.codrelatorio, r.nomerelatorio, r.orientacao, r.numerorelatorio, r.tamanhofonte, r.zebrado, "
      "to_char(r.datarelatorio, 'DD/MM/YYYY') as datarelatorio from relatorio r where r.modulo = :modulo");
}

TDMRelatorio::TDMRelatorio(QObject* parent) : QObject(parent)
{
  setObjectName(QStringLiteral("DMRelatorio"));
  const QString campo = QStringLiteral("relatoriocampo"), chaveCampo = QStringLiteral("codrelatoriocampo");
  const QString ordem = QStringLiteral("relatorioordenacao"), chaveOrdem = QStringLiteral("codrelatorioordenacao");
  // Sorting by position and then by key keeps rows that share a position in a steady order. The
  // next position is the highest plus one, gaps left as they are: 0, 1, 4 gives 5, and a report
  // without rows gives 0 through coalesce. "is not true" also deletes columns whose visivel is
  // NULL, which "= false" would leave.
  const std::pair<bv::db::Query*, QString> consultas[] = {
      // A NULL orientation is read as empty, a NULL number, size or shading as the defaults.
      {&QRelatorio, QStringLiteral("select nomerelatorio, modulo, coalesce(orientacao, '') as orientacao, "
                                   "numerorelatorio, tamanhofonte, zebrado from relatorio where codrelatorio = "
                                   ":codrelatorio")},
      {&TabCampo, QStringLiteral("select codrelatoriocampo, campo, caption, posicao, visivel, largura, totalizar, "
                                 "tipocampo, alinhamento, formula, formato from relatoriocampo where codrelatorio "
                                 "= :codrelatorio order by posicao, codrelatoriocampo")},
      {&QFiltro, QStringLiteral("select codrelatoriofiltro, filtro, campo, caption, valorpadrao from relatoriofiltro "
                                "where codrelatorio = :codrelatorio order by codrelatoriofiltro")},
      {&QOrdenacao, QStringLiteral("select codrelatorioordenacao, campo, caption, decrescente, posicao from "
                                   "relatorioordenacao where codrelatorio = :codrelatorio order by posicao, "
                                   "codrelatorioordenacao")},
      {&QUltimaPosicao, QStringLiteral("select coalesce(max(posicao) + 1, 0) from relatoriocampo where "
                                       "codrelatorio = :codrelatorio")},
      {&QUltimaPosicaoOrdenacao, QStringLiteral("select coalesce(max(posicao) + 1, 0) from relatorioordenacao "
                                                "where codrelatorio = :codrelatorio")},
      {&QDeletaCampos, QStringLiteral("delete from relatoriocampo where codrelatorio = :codrelatorio")},
      {&QDeletaFiltros, QStringLiteral("delete from relatoriofiltro where codrelatorio = :codrelatorio")},
      {&QDeletaOrdenacao, QStringLiteral("delete from relatorioordenacao where codrelatorio = :codrelatorio")},
      {&QMarcarTodos, QStringLiteral("update relatoriocampo set visivel = true where codrelatorio = :codrelatorio")},
      {&QDesmarcarTodos,
       QStringLiteral("update relatoriocampo set visivel = false where codrelatorio = :codrelatorio")},
      {&QDeletaNaoMarcados, QStringLiteral("delete from relatoriocampo where codrelatorio = :codrelatorio and "
                                           "visivel is not true")},
      {&QDesceCampoAnterior, QString::fromUtf8(kMoveVizinha).arg(campo)},
      {&QSobeProximoCampo, QString::fromUtf8(kMoveVizinha).arg(campo)},
      {&QSobeCampoSelecionado, QString::fromUtf8(kMoveSelecionado).arg(campo, chaveCampo)},
      {&QDesceCampoSelecionado, QString::fromUtf8(kMoveSelecionado).arg(campo, chaveCampo)},
      {&QDesceOrdenacaoAnterior, QString::fromUtf8(kMoveVizinha).arg(ordem)},
      {&QSobeProximoOrdenacao, QString::fromUtf8(kMoveVizinha).arg(ordem)},
      {&QSobeOrdenacaoSelecionado, QString::fromUtf8(kMoveSelecionado).arg(ordem, chaveOrdem)},
      {&QDesceOrdenacaoSelecionado, QString::fromUtf8(kMoveSelecionado).arg(ordem, chaveOrdem)},
  };
  for (const auto& [q, sql] : consultas)
    q->SetSQL(sql);
  // A second instance does not take the place of the first.
  if (!DMRelatorio) DMRelatorio = this;
}

TDMRelatorio::~TDMRelatorio()
{
  // Only the registered instance clears the pointer, so that ConsultaRelatorio makes a new module
  // instead of using a destroyed one.
  if (DMRelatorio == this) DMRelatorio = nullptr;
}

namespace bv::retaguarda::relatorio {

bv::db::Query& ConsultaRelatorio(bv::db::Query TDMRelatorio::* q, bv::db::Connection* conn)
{
  // The result of new is not kept because the constructor sets DMRelatorio; the application
  // object, as parent, deletes the module.
  if (!DMRelatorio) new TDMRelatorio(QCoreApplication::instance());
  bv::db::Query& r = DMRelatorio->*q;
  // The dataset is shared, so asking for it again drops the rows an earlier caller may still be
  // reading; finish with one use before starting the next.
  r.Close();
  r.SetConnection(conn);
  return r;
}

} // namespace bv::retaguarda::relatorio
