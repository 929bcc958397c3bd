#pragma once
// Typed filters of a list: a column of the list, an operator and a value become one SQL condition whose
// value is always a bound parameter. The conditions pile up (each added to the list query's own WHERE,
// never in its place) with one line each in the applied-filters memo, until they are cleared.
#include "backoffice/bvColunasLista.h"
#include "platform/rtl/Value.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace bv::db {
class Query;
}

namespace bv::retaguarda {

// A condition and the values of the parameters it names.
struct TCondicaoSql {
  QString Texto;
  std::vector<std::pair<QString, bv::Value>> Valores;
  bool Vazia() const { return Texto.trimmed().isEmpty(); }
};

// Binds the values of c into q, by name (the text must already be q's).
void VinculaValores(db::Query& q, const TCondicaoSql& c);

// What a typed filter dialog hands over when confirmed.
struct TPedidoFiltro {
  QString Coluna;   // field name of the list
  QString Caption;  // its title, for the memo
  QString Operador; // one of OperadoresFiltro(tipo); empty: none chosen
  QString Valor;    // the typed text (text and number dialogs)
  QDate Data;       // the date dialog
  bool Marcado = false; // the yes/no dialog
};

// The operators each dialog offers, in order ("Filtrar Opção" offers none).
QStringList OperadoresFiltro(TTipoColuna tipo);
// The dialog's window title by kind: "Filtrar Texto", "Filtrar Valor", "Filtro Data", "Filtrar Opção".
QString TituloFiltro(TTipoColuna tipo);
// The kind of dialog for a field class name ("TStringField" ...); false for a class that has none.
bool TipoPorClasse(const QString& classe, TTipoColuna& tipo);

// The memo text after one more entry: the entry alone, or the former text, a line break and " | " entry.
QString AcrescentaLinhaMemo(const QString& memo, const QString& entrada);

class TFiltrosLista {
public:
  explicit TFiltrosLista(TColunasLista colunas) : colunas_(std::move(colunas)) {}

  // The filter of one dialog. The memo gets its line whenever the dialog built one (a value given);
  // true when a condition was added too (an operator chosen, a value that fits the column). A column
  // that is not the list's raises "Coluna Não Pertence à Lista: <campo>".
  bool Adiciona(const TPedidoFiltro& p);
  void Limpa();
  // q's text becomes base with every condition added to its WHERE, each value bound.
  void Aplica(db::Query& q, const QString& sqlBase) const;

  const QString& Memo() const { return memo_; }
  const std::vector<TCondicaoSql>& Condicoes() const { return condicoes_; }
  const TColunasLista& Colunas() const { return colunas_; }

private:
  TColunasLista colunas_;
  std::vector<TCondicaoSql> condicoes_;
  QString memo_;
  int proximo_ = 1;
};

// Removes every filter of the list: conditions and memo go, and q is back on the base text (closed).
void LimpaFiltro(TFiltrosLista& filtros, db::Query& q, const QString& sqlBase);

// The filter edit of the user reports: Campo, the operator named by Filtro ("Maior ou Igual", "Menor ou
// Igual", "Maior", "Menor", "Igual", "Diferente", "Contém") and the typed text as a value of its kind.
// Empty for an empty number, a decimal that does not read as one, or an unknown operator; a whole number
// that does not read as one raises EConvertError.
enum TTipoValor { TNenhum, TInteiro, TFloat };
TCondicaoSql FormulaWhare(const QString& Campo, const QString& Filtro, TTipoValor Tipo, const QString& Texto,
                          const QString& Parametro);

} // namespace bv::retaguarda
