#pragma once
// A table model over a list query: one row per row of the dataset, one column per column of the list,
// titles with the ordering arrow, alternating row colours, yes/no marker columns that a click toggles.
// The rows are read when the dataset reports a change; the model's current row is the dataset's.
#include "backoffice/bvColunasLista.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace bv::db {
class Field;
class Query;
}

namespace bv::retaguarda {

class TPaginacao;

// A value as the list shows it: decimals with two places in Brazilian form (money as "R$ 1.234,50"), dates
// as dd/MM/yyyy, yes/no columns as "Sim"/"Não"; empty when null.
QString TextoColuna(db::Field& f, TTipoColuna tipo, bool moeda = false);
// Money in Brazilian form with that many decimals: "R$ 1.234,50".
QString TextoMoeda(double v, int casas = 2);

class TModeloTabela final : public QAbstractTableModel {
public:
  TModeloTabela(db::Query& q, TColunasLista colunas, QObject* parent = nullptr);
  ~TModeloTabela() override;

  db::Query& Query() const { return q_; }
  const TColunasLista& Colunas() const { return colunas_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Rows read again from the dataset.
  void Recarrega();

  // Ordering by the column: ascending, or descending when the rows stand ascending by it (the same column
  // again turns it), unless the direction is given. In memory on the dataset, or, with a paging link, by
  // the page query.
  void Ordena(int coluna, std::optional<bool> decrescente = {});
  // The column of that field name (letter case aside); false when the list has none.
  bool Ordenar(const QString& campo);
  // The ordering marks taken off the titles (a saved ordering is applied).
  void LimparTitulos();
  int ColunaOrdenada() const { return colunaOrdenada_; }
  bool Decrescente() const { return decrescente_; }
  void SetPaginacao(TPaginacao* p) { paginacao_ = p; }
  TPaginacao* Paginacao() const { return paginacao_; }

  // Marker columns: field names; a toggle edits the row (not posted) and, with ApplyAposMarcador, posts
  // and applies it.
  QStringList CamposMarcador;
  bool ApplyAposMarcador = false;
  std::function<void()> DepoisExecutarMarcador;
  void AlternaMarcador(int linha, int coluna);
  bool EhMarcador(int coluna) const;

  // The dataset's row as the model's current one, and back.
  int LinhaAtual() const;
  void SetLinhaAtual(int linha);
  // Called when the dataset moves to another row by itself (a search, a navigation button).
  std::function<void()> AoMoverLinha;

private:
  db::Query& q_;
  TColunasLista colunas_;
  std::vector<QStringList> textos_;
  std::vector<std::vector<char>> logicos_;
  int ouvinte_ = -1;
  bool lendo_ = false;
  int colunaOrdenada_ = -1;
  bool decrescente_ = false;
  TPaginacao* paginacao_ = nullptr;
};

} // namespace bv::retaguarda
