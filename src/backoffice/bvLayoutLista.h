#pragma once
// How each employee left the grids of each window: columns (order, title, width, shown), font size and
// weight, the sort, and the saved ordering last applied; stored in configuracaoformulario (one row per
// employee and window) and configuracaoformulariolistas (one row per grid).
#include "backoffice/bvContextoRetaguarda.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace bv::retaguarda {

struct TColunaLayout {
  QString Campo;
  QString Titulo;
  int Largura = 0;
  bool Visivel = true;
};

struct TLayoutGrade {
  QString NomeLista; // the grid's name ("DGLista")
  std::vector<TColunaLayout> Colunas; // in display order
  int TamanhoFonte = 0; // 0: the grid's own
  bool Negrito = false;
  QString Ordenacao; // the dataset's local sort text
  bool Existe = false; // read from a stored row
};

struct TConfiguracaoJanela {
  int32_t CodigoUltimaOrdenacao = 0;
  std::vector<TLayoutGrade> Grades;
  bool Existe = false; // the employee has a row for the window
};

// The column list as stored in "lista" (JSON), and back; bytes that do not read give no columns.
QByteArray SerializaColunas(const std::vector<TColunaLayout>& c);
std::vector<TColunaLayout> LeColunas(const QByteArray& b);

// Stores the window's grids and ordering code for the context's employee, in one transaction.
void SalvaConfiguracaoFormulario(const TContextoRetaguarda& ctx, const QString& formulario,
                                 const TConfiguracaoJanela& cfg);
// What was stored for the grids named; a grid without a row comes back with Existe false.
TConfiguracaoJanela CarregaConfiguracaoFormulario(const TContextoRetaguarda& ctx, const QString& formulario,
                                                  const QStringList& nomesListas);

} // namespace bv::retaguarda
