#pragma once
// The report definitions' data module: the statements of the definition routines and the print rows
// (QImprimeRelatorio, filled from the list's statement when a report is printed). Made on first use
// (ConsultaRelatorio), owned by the application and kept for the run; each dataset is put on the
// connection of the routine that runs it.
#include "platform/db/Query.h"

#include <QObject>

class TDMRelatorio final : public QObject {
public:
  explicit TDMRelatorio(QObject* parent = nullptr);
  ~TDMRelatorio() override;

  // The report list's statement (:modulo), which the list window runs.
  static QString SqlListaRelatorio();

  bv::db::Query QRelatorio;              // the report's header (:codrelatorio)
  bv::db::Query TabCampo;                // every column of the report by posicao (:codrelatorio)
  bv::db::Query QFiltro;                 // the report's filters (:codrelatorio)
  bv::db::Query QOrdenacao;              // the report's sort keys by posicao (:codrelatorio)
  bv::db::Query QUltimaPosicao;          // the next column position (:codrelatorio)
  bv::db::Query QUltimaPosicaoOrdenacao; // the next sort key position (:codrelatorio)
  bv::db::Query QDeletaCampos, QDeletaFiltros, QDeletaOrdenacao; // every row of the report (:codrelatorio)
  bv::db::Query QMarcarTodos, QDesmarcarTodos;                   // every column shown / hidden (:codrelatorio)
  bv::db::Query QDeletaNaoMarcados;                              // the hidden columns deleted (:codrelatorio)
  // A move: the neighbour at :vizinha takes :posicao, the row :codigo takes :vizinha.
  bv::db::Query QDesceCampoAnterior, QSobeCampoSelecionado, QSobeProximoCampo, QDesceCampoSelecionado;
  bv::db::Query QDesceOrdenacaoAnterior, QSobeOrdenacaoSelecionado, QSobeProximoOrdenacao,
      QDesceOrdenacaoSelecionado;
  bv::db::Query QImprimeRelatorio; // the print rows: the list's statement with the report's filters and sort
};

// The program's module; null until it is made.
extern TDMRelatorio* DMRelatorio;

namespace bv::retaguarda::relatorio {

// The module's dataset `q` closed and put on `conn`, the module made first.
bv::db::Query& ConsultaRelatorio(bv::db::Query TDMRelatorio::* q, bv::db::Connection* conn);

} // namespace bv::retaguarda::relatorio
