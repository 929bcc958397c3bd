#pragma once
// A long list shown one page at a time. The list query holds the base SQL; each opening rebuilds it: base
// SQL, the caller's parameters, the search conditions (added to the base's own WHERE, values bound), the
// count of the matching rows, the ordering (a column of the list, then the key so pages never overlap)
// and LIMIT/OFFSET of the current page. The page is read first; the matching rows are counted after it,
// when a total is first asked for, and not at all when the first page holds them all. Opening or
// searching counts anew; going to another page only when the text or the values to count have changed.
#include "backoffice/bvColunasLista.h"
#include "backoffice/uFuncoesModuloFiltro.h"
#include "platform/rtl/Value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace bv::db {
class Query;
}

namespace bv::retaguarda {

// One of the five numbered page buttons.
struct TBotaoPagina {
  int Numero = 0; // the page it opens; 0 or less: empty and disabled
  bool Habilitado = false;
  bool Negrito = false; // the current page
};

class TPaginacao {
public:
  // Q: the list query with its base SQL (ending with its FROM or WHERE part). Chave: the field that
  // orders rows of equal values (empty: none).
  TPaginacao(db::Query& Q, TColunasLista Colunas, QString Chave = {});

  // Fired after the SQL text was rebuilt, to bind the base SQL's own parameters.
  std::function<void(db::Query&)> PreencherParametros;
  std::function<void()> DepoisAbrirLista;

  // One-shot defaults, each applied at the next opening and then emptied: the search field (a title the
  // list does not search gives "Todos"), its operator (one the field does not offer gives its first), and
  // the ordering ("c.nome DESC": a column's term or field with its direction; one that names no column of
  // the list is dropped, so no text reaches the ordering unchecked).
  QString CampoPesquisaPadrao;
  QString OperadorPadrao;
  QString OrdenacaoPadrao;

  int ItensPorPaginaDefault = 0;
  // The page-size combo's number; the default (25 when none) while its text is no number.
  int ItensPorPagina() const;
  // The page-size combo's text chosen: back to page 1 (the caller opens the list).
  void SetItensPorPaginaTexto(const QString& t);

  // The list opened again (after a change of its rows, its order or its page size): counted anew.
  void AbrirLista();
  // The search of the edit: from page 1.
  void AdicionaPesquisa(const QString& texto);
  void Ir_Primeira();
  void Ir_Anterior();
  void Ir_Proxima();
  void Ir_Ultima();
  void Ir_Pagina(int n);
  // The base SQL back into the query.
  void RestoreSqlQuery();
  // The list query's text without the page that opening appended to it (its search and ordering stay).
  static QString SemPagina(const QString& sql);

  // Ordering by a column of the list: the same column again turns the direction. Raises for a field the
  // list does not have.
  void OrdenaPor(const QString& campo);
  void SetOrdenacao(const QString& campo, bool Decrescente);
  // The list's own order, as its text would give it: no direction named, so a title click on that column
  // starts ascending.
  void SetOrdenacaoSemDirecao(const QString& campo);
  const QString& CampoOrdenado() const { return campoOrdenado_; }
  // The ordering in effect as the SQL takes it: the column's origin and its direction ("c.nome DESC"); empty
  // before a column is chosen.
  QString CampoOrdenacao() const;
  bool OrdenacaoDecrescente() const { return decrescente_; }
  // Whether the ordering in effect names its direction (the first visible column taken by default does not).
  bool OrdenacaoComDirecao() const { return comDirecao_; }
  // The ordered column's title; after a title click on the grid, as the title then reads (with its arrow).
  QString TextoCampoOrdenado() const;
  void SetTextoCampoOrdenado(const QString& t) { textoCampoOrdenado_ = t; }

  // The field combo: "Todos" and the titles of the visible columns. A field title that is not one of
  // them searches everything.
  QStringList CamposPesquisa() const;
  void SetCampoPesquisar(const QString& titulo);
  const QString& CampoPesquisar() const { return campoPesquisar_; }
  // The operators the chosen field offers (none for "Todos" and yes/no fields).
  QStringList OperadoresPesquisa() const;
  void SetOperadorPesquisa(const QString& op) { operadorPesquisa_ = op; }
  const QString& OperadorPesquisa() const { return operadorPesquisa_; }
  // The search edit's hint: two blanks, or "De: <field> Até: <field>" for "Entre".
  QString FundoEdtPesquisa() const;
  // The search text in effect.
  const QString& TextoPesquisar() const { return textoPesquisar_; }
  // The condition of the search in effect (empty without one).
  TCondicaoSql CondicaoPesquisa() const;

  const QString& SqlOriginal() const { return sqlOriginal_; }
  int PaginaAtual = 0;
  // Whether the total is known without counting (counted, or told by a page that ends the list).
  bool TotalConhecido() const { return contado_ || contagemSql_.isEmpty(); }
  int TotalRegistros() const { return Conta(), total_; }
  int PaginaTotal() const { return Conta(), paginaTotal_; }
  int RegistroInicial() const { return Conta(), registroInicial_; }
  int RegistroFinal() const { return Conta(), registroFinal_; }
  QString TextoTotalRegistros() const;
  QString TextoTotalPagina() const;
  std::array<TBotaoPagina, 5> BotoesPagina() const;

private:
  void Abre(bool recontar);
  void AplicaPadroes();
  // The count of the list opened, run once it is asked for.
  void Conta() const;
  void AtualizaTotais() const;
  TCondicaoSql CondicaoCampo(const TColunaLista& c, const QString& termo, int contador, int& seq) const;

  db::Query& q_;
  TColunasLista colunas_;
  QString chave_;
  QString sqlOriginal_;
  QString campoOrdenado_;
  QString textoCampoOrdenado_; // empty: the column's title
  bool decrescente_ = false;
  bool comDirecao_ = false;
  QString campoPesquisar_ = QStringLiteral("Todos");
  QString operadorPesquisa_;
  QString textoPesquisar_;
  QString limiteTexto_;
  // What the last count counted: its text and the values bound to it.
  QString contagemSql_;
  std::vector<std::pair<QString, bv::Value>> contagemValores_;
  mutable bool contado_ = false;
  mutable int total_ = 0;
  mutable int paginaTotal_ = 0;
  mutable int registroInicial_ = 0;
  mutable int registroFinal_ = 0;
};

} // namespace bv::retaguarda
