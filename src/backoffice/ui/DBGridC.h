#pragma once
// The data grid of the lists: a table view over a list model, ordering by a click on a column title
// (arrow and bold title, in memory or by the page query), alternating rows (odd records grey) and the
// selected one white on the highlight colour, marker columns drawn as one of two pictures and toggled by a
// left click, and a lookup of saved orderings that a title ordering resets.
#include "backoffice/bvLayoutLista.h"

#include <QPixmap>
#include <QStyle>
#include <QTableView>

#include <functional>

namespace bv::retaguarda {
class TModeloTabela;
class TPaginacao;
}
class TDBLookupComboBoxC;

class TDBGridC final : public QTableView {
public:
  explicit TDBGridC(QWidget* parent = nullptr);

  void SetModelo(bv::retaguarda::TModeloTabela* m);
  bv::retaguarda::TModeloTabela* Modelo() const { return modelo_; }
  // The grid stands on the dataset's current row (the model calls it when the dataset moved by itself).
  void MostraLinhaAtual();

  bool _01OrdenaPorTitulo = false;
  std::function<void(int coluna)> _03AntesdeOrdenarLista;
  std::function<void(int coluna)> _04DepoisdeOrdenarLista;
  TDBLookupComboBoxC* _09DBLookupOrdenacao = nullptr;
  bool _10UsaCampoMarcador = false;
  // The marker fields, names separated by "," (compared exactly with the columns' field names).
  const QString& _11CampoMarcador() const { return campoMarcador_; }
  void Set_11CampoMarcador(const QString& v);
  // The dataset's pending updates applied after every left click of a marker grid.
  bool _11ApplyAposMarcador() const { return applyAposMarcador_; }
  void Set_11ApplyAposMarcador(bool v);
  // Fired after a marker click has been handled.
  void Set_OnDepoisExecutarMarcador(std::function<void()> f);
  // The paging link: when set, ordering rebuilds the page query.
  bv::retaguarda::TPaginacao* _Paginacao() const { return paginacao_; }
  void Set_Paginacao(bv::retaguarda::TPaginacao* p);
  // The pictures of a true and a false marker; marker cells are drawn as plain cells unless both are set.
  QPixmap _12ImgTrue, _13ImgFalse;
  // Fired after the grid has drawn a cell: the cell's rectangle, its column of the list, its state.
  std::function<void(TDBGridC* Sender, QPainter& Canvas, const QRect& Rect, int DataCol, QStyle::State State)>
      _OnDrawColumnCell;
  // Fired after the grid's own mouse-up handling, with what the grid received (the point in the cells' area).
  std::function<void(TDBGridC* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)> _OnMouseUP;

  // Where a marker picture of that width starts in a cell: centred, never left of the grid's edge.
  static int PosicaoMarcador(const QRect& celula, int largura);

  // Orders by the column of that field (letter case aside); nothing when none has it.
  void Ordenar(const QString& campo);
  void OrdenaColuna(int coluna);
  void LimparTitulos();
  // Field names of the shown columns, in display order.
  QStringList CamposVisiveis() const;

  // The layout as stored, and applied back (columns by field name; unknown ones ignored).
  bv::retaguarda::TLayoutGrade Layout() const;
  void AplicaLayout(const bv::retaguarda::TLayoutGrade& g);
  // Every column shown as the list declares it, in its order and width, font size 8, plain.
  void RestauraPadrao();

protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  // The column's width as the list declares it, in the grid's font.
  int LarguraPadrao(int coluna) const;
  bv::retaguarda::TModeloTabela* modelo_ = nullptr;
  QString campoMarcador_;
  bool applyAposMarcador_ = false;
  std::function<void()> depoisExecutarMarcador_;
  bv::retaguarda::TPaginacao* paginacao_ = nullptr;
};
