#pragma once
// The data grid of the lists: a table view over a list model, ordering by a click on a column title
// (arrow and bold title, in memory or by the page query), alternating rows, marker columns toggled by a
// left click, and a lookup of saved orderings that a title ordering resets.
#include "backoffice/bvLayoutLista.h"

#include <QTableView>

#include <functional>

namespace bv::retaguarda {
class TModeloTabela;
}
class TDBLookupComboBoxC;

class TDBGridC final : public QTableView {
public:
  explicit TDBGridC(QWidget* parent = nullptr);

  void SetModelo(bv::retaguarda::TModeloTabela* m);
  bv::retaguarda::TModeloTabela* Modelo() const { return modelo_; }

  bool _01OrdenaPorTitulo = false;
  std::function<void(int coluna)> _03AntesdeOrdenarLista;
  std::function<void(int coluna)> _04DepoisdeOrdenarLista;
  TDBLookupComboBoxC* _09DBLookupOrdenacao = nullptr;
  bool _10UsaCampoMarcador = false;
  std::function<void(Qt::MouseButton)> _OnMouseUP;

  // Orders by the column of that field (letter case aside); nothing when none has it.
  void Ordenar(const QString& campo);
  void OrdenaColuna(int coluna);
  void LimparTitulos();
  // Field names of the shown columns, in display order.
  QStringList CamposVisiveis() const;

  // The layout as stored, and applied back (columns by field name; unknown ones ignored).
  bv::retaguarda::TLayoutGrade Layout() const;
  void AplicaLayout(const bv::retaguarda::TLayoutGrade& g);
  // Every column shown as the list declares it, font size 8, plain.
  void RestauraPadrao();

protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

private:
  bv::retaguarda::TModeloTabela* modelo_ = nullptr;
};
