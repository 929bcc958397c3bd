#pragma once
// The change history of one register: its historicoregistro rows by period (whole days), by employee (the
// logged-in one, or everyone with an administrator's consent) and by record (the one selected in the list,
// or every record of the module), with the record's current name or "Excluído".
#include "backoffice/bvColunasLista.h"
#include "backoffice/bvContextoRetaguarda.h"

#include <QDate>
#include <QString>

namespace bv::db {
class Query;
}

namespace bv::retaguarda {

// The module's register: its table, key and the column that names a record ("nome"), titled TituloNome; the
// history lists the record's current name under that column's own name.
struct TDescricaoHistorico {
  QString Modulo;
  QString Tabela;
  QString Chave;
  QString CampoNome;
  QString TituloNome;
};

struct TFiltroHistorico {
  QDate Inicial;
  QDate Final;
  bool TodosFuncionarios = false;
  bool TodosRegistros = false;
  int32_t CodigoSelecionado = 0;
};

class THistoricoRegras {
public:
  THistoricoRegras(TContextoRetaguarda ctx, TDescricaoHistorico d);

  // The current month, the logged-in employee, the selected record.
  TFiltroHistorico FiltroInicial(int32_t CodigoSelecionado) const;
  // Opens q on the rows of the filter (q's text is replaced).
  void Filtra(db::Query& q, const TFiltroHistorico& f) const;
  // The columns of the list: date, employee, code, name, operation shown; the rest hidden.
  const TColunasLista& Colunas() const { return colunas_; }
  // "Todos" for the employees needs an administrator's consent, asked whoever is logged in.
  bool PodeVerTodos() const;

private:
  TContextoRetaguarda ctx_;
  TDescricaoHistorico d_;
  TColunasLista colunas_;
};

} // namespace bv::retaguarda
