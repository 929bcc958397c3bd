#pragma once
// The printed layout of a user report over its open rows: the title band (name, the emitter's name, date
// and time), the column titles on every page, one band per row (every other row shaded when asked), the
// totals after the last row and the page number at the foot of every page. Positions and widths are the
// definition's, in units of 1/96 inch.
#include "backoffice/bvColunasLista.h"
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
#include "platform/report/bvRelatorio.h"

#include <QDateTime>

#include <memory>

namespace bv::db {
class Connection;
class Query;
} // namespace bv::db

namespace bv::retaguarda::relatorio {

constexpr double kMmPorUnidade = 25.4 / 96.0;
constexpr double kAlturaLinha = 17.00787402;

// Row height for a font size: 17.00787402 for 10 points, in proportion otherwise (10 points for 0 or less).
double AlturaLinhaRelatorio(double tamanho);
// A number as the format shows it ("Nenhuma" and unknown formats: as given).
QString FormataNumero(double v, const QString& formato, const QString& original);

struct TCabecalhoImpressao {
  QString RazaoSocial;
  QDateTime Momento;
};
// The name of the program's emitter (the current row of TDMConexao's TabEmitente, opened when it is not)
// and the current time; raises "Dados do emitente indisponíveis" without the data module.
TCabecalhoImpressao CabecalhoImpressao();

// The font of the cells; an empty family is the engine's own.
struct TFonteImpressa {
  QString Familia;
  double Tamanho = 10; // points
  bool Negrito = false;
};

// The layout; Linhas must stay open while the report is prepared (it is read row by row, never copied).
// A formula that does not read leaves its cells empty.
bv::report::Relatorio MontaRelatorio(const TDefinicaoRelatorio& d, db::Query& Linhas,
                                     const TCabecalhoImpressao& c);

// A column of a grid as the search window prints it.
struct TColunaImpressa {
  QString Campo;
  QString Titulo;
  double Largura = 65; // pixels
  bool Moeda = false;  // a decimal shown as money
  TTipoColuna Tipo = TTipoColuna::Texto; // printed as the list shows it
  TFonteImpressa Fonte;                  // of its title and its values
};
// The search window's grid as shown: "Relatório de <modulo>", its visible columns, every other row shaded,
// and "Filtro Aplicado: ..." after the rows when a search or filter is in effect. Fonte: the grid's own
// (the rows' height and the filter's text).
bv::report::Relatorio MontaLista(const QString& Modulo, const std::vector<TColunaImpressa>& colunas,
                                 db::Query& Linhas, const TFonteImpressa& Fonte, bool Paisagem,
                                 const QString& Pesquisa, const QString& Filtro,
                                 const TCabecalhoImpressao& c);

} // namespace bv::retaguarda::relatorio
