#pragma once
// User reports of a back-office list: a report of a list's module, its columns (the list's own columns,
// or calculated ones over its visible numeric columns), its filters and its sort keys. Every column a
// report names is one of the list's (TColunasLista); a name that is not refuses the change, and a stored
// row naming a field the list no longer has is left out when the report is read. The stored rows are read
// by member (persistence/bvLinha.h).
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/bvColunasLista.h"
#include "persistence/bvEntidade.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class TDMRelatorio;

namespace bv::retaguarda::relatorio {

inline const QString kModulo = QStringLiteral("Relatório");
inline const QString kCalculado = QStringLiteral("Calculado");

struct TCampoRelatorio {
  int32_t Codrelatoriocampo = 0;
  QString Campo; // field of the list; empty for a calculated column
  QString Caption;
  int32_t Posicao = 0;
  bool Visivel = false;
  double Largura = 0; // report units of 1/96 inch
  bool Totalizar = false;
  QString Tipocampo;
  QString Alinhamento = QStringLiteral("Esquerda");
  QString Formula;
  QString Formato = QStringLiteral("Nenhuma");
  bool Calculado() const { return Tipocampo == kCalculado; }
};

struct TFiltroRelatorio {
  int32_t Codrelatoriofiltro = 0;
  QString Filtro; // the condition's name ("Igual", "Contém" ...)
  QString Campo;
  QString Caption;
  QString Valorpadrao;
  QString Tipocampo;
};

struct TOrdenacaoRelatorio {
  int32_t Codrelatorioordenacao = 0;
  QString Campo;
  QString Caption;
  bool Decrescente = false;
  int32_t Posicao = 0;
};

struct TDefinicaoRelatorio final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codrelatorio = 0;
  QString Nomerelatorio;
  QString Modulo;
  QString Orientacao = QStringLiteral("Retrato");
  int32_t Numerorelatorio = 0;
  int32_t Tamanhofonte = 10;
  bool Zebrado = true;
  std::vector<TCampoRelatorio> Campos; // by position
  std::vector<TFiltroRelatorio> Filtros;
  std::vector<TOrdenacaoRelatorio> Ordenacoes; // by position
  bool Fornecido() const { return Numerorelatorio > 0; }
};

struct TItemListaRelatorio final : bv::TbvEntidade {
  BV_ENTIDADE
  int32_t Codrelatorio = 0;
  QString Nomerelatorio;
  QString Orientacao;
};

// A column of the module's grid as a new report copies it.
struct TColunaGrade {
  TColunaLista Coluna;
  double LarguraPixels = 0;
  bool Visivel = true;
  bool Moeda = false; // a decimal shown as money
};
// The grid's columns as the list declares them (a character of width taken as 8 pixels, 65 without one).
std::vector<TColunaGrade> ColunasDaLista(const TColunasLista& colunas);

// The conditions each column kind offers in the filter dialog; none for yes/no and calculated columns.
QStringList FiltrosDoTipo(const QString& tipocampo);
// The texts of the editor's choices.
const QStringList& Alinhamentos();
const QStringList& Formatos();

class TModuloRelatorio {
public:
  TModuloRelatorio(db::Connection* conn, TColunasLista colunas);

  db::Connection* Conexao() const { return conn_; }
  const TColunasLista& Colunas() const { return colunas_; }

  std::vector<TItemListaRelatorio> Lista(const QString& modulo) const;
  // The whole definition; a column, filter or sort key that names no column of the list is left out (not
  // printed, not in the editor).
  TDefinicaoRelatorio Carrega(int32_t codrelatorio) const;
  // The columns, filters and sort keys stored for the number, also while its report row is not written
  // yet (a new report in the editor); the header fields as the row has them, or their defaults.
  TDefinicaoRelatorio Itens(int32_t codrelatorio) const;
  // The columns, filters and sort keys of the number deleted (a new report cancelled), in one transaction.
  void ExcluiItens(int32_t codrelatorio);
  // Every column, filter or sort key of the report deleted (inside the caller's transaction, if any).
  void ExcluirCampos(int32_t codrelatorio);
  void ExcluirFiltros(int32_t codrelatorio);
  void ExcluirOrdenacoes(int32_t codrelatorio);

  // A new report of the module with every grid column, in one transaction; its number.
  int32_t Novo(const QString& modulo, const QString& nome, const std::vector<TColunaGrade>& grade);
  // The report's name, orientation, font size and shading (never a supplied report's).
  void GravaCabecalho(const TDefinicaoRelatorio& d);
  // Every column of the report replaced by the grid's, calculated ones dropped too.
  void CarregaCamposRelatorio(int32_t codrelatorio, const std::vector<TColunaGrade>& grade);
  // The report with its columns, filters and sort keys and its history row, in one transaction, by its key
  // (whatever its rows name); never a supplied report.
  void Exclui(int32_t codrelatorio, const TContextoRetaguarda& ctx);

  // The print settings of one column (visibility, width, total, alignment, format).
  void AtualizaCampo(const TCampoRelatorio& c);
  void MarcaTodos(int32_t codrelatorio, bool visivel);
  void ExcluiNaoMarcados(int32_t codrelatorio);
  // A calculated column: its caption unique in the report, its formula over the report's visible numeric
  // columns (TFormula). Raises with the message to show.
  int32_t GravaCampoCalculado(int32_t codrelatorio, TCampoRelatorio c);
  // A filter on a column of the list that is neither yes/no nor calculated, with a condition its kind
  // offers. Raises with the message to show.
  int32_t GravaFiltro(int32_t codrelatorio, TFiltroRelatorio f);
  // A sort key on a visible column that is neither yes/no nor calculated.
  int32_t GravaOrdenacao(int32_t codrelatorio, TOrdenacaoRelatorio o);
  // The checks of the three above without writing: the value as it would be stored (the caption trimmed,
  // the list's own field name, caption and kind). Raise with the message to show.
  TCampoRelatorio ValidaCampoCalculado(int32_t codrelatorio, TCampoRelatorio c) const;
  TFiltroRelatorio ValidaFiltro(TFiltroRelatorio f) const;
  TOrdenacaoRelatorio ValidaOrdenacao(int32_t codrelatorio, TOrdenacaoRelatorio o) const;
  void ExcluiCampo(int32_t codrelatoriocampo);
  void ExcluiFiltro(int32_t codrelatoriofiltro);
  void ExcluiOrdenacao(int32_t codrelatorioordenacao);
  // One place up or down, swapping with the neighbour of the next position in one transaction; nothing on
  // the first (up) or the last (down).
  void SobeCampo(int32_t codrelatorio, int32_t codrelatoriocampo);
  void DesceCampo(int32_t codrelatorio, int32_t codrelatoriocampo);
  void SobeOrdenacao(int32_t codrelatorio, int32_t codrelatorioordenacao);
  void DesceOrdenacao(int32_t codrelatorio, int32_t codrelatorioordenacao);

  // The position a new column or sort key of the report takes: after the last, 0 for the first.
  int32_t ProximaPosicaoCampo(int32_t codrelatorio) const;
  int32_t ProximaPosicaoOrdenacao(int32_t codrelatorio) const;

  // The report's visible numeric columns by caption: what a formula may name.
  static std::vector<const TCampoRelatorio*> CamposCalculaveis(const TDefinicaoRelatorio& d);

private:
  TDefinicaoRelatorio Le(int32_t codrelatorio, bool exigeCabecalho) const;
  const TColunaLista& Coluna(const QString& campo) const;
  // The neighbour takes the row's position through `vizinha`, the row the neighbour's through `selecionado`.
  void Move(const QString& tabela, const QString& chave, int32_t codrelatorio, int32_t codigo, int delta,
            db::Query TDMRelatorio::* vizinha, db::Query TDMRelatorio::* selecionado);

  db::Connection* conn_;
  TColunasLista colunas_;
};

// The register of the report row (the editor's header, its history rows).
TDescricaoCadastro DescricaoRelatorio();
// The registers of a report's calculated column, filter and sort key: child rows of "codrelatorio".
TDescricaoCadastro DescricaoCampoCalculado();
TDescricaoCadastro DescricaoFiltro();
TDescricaoCadastro DescricaoOrdenacao();
// The module's report list ("Lista Relatório", module "Relatório"): the reports whose modulo is the
// parameter :modulo.
TModuloRegistro ModuloListaRelatorio();

// "Relatório Elaborado Pela Brivant, ..." : a supplied report is printed, never changed.
QString MensagemRelatorioFornecido();

} // namespace bv::retaguarda::relatorio
