#pragma once
// The rules of "Selecionar Pedido": the sales viewer's list of the station's closed orders, ticked row by
// row or all at once, the ticked total, and "Confirmar", which turns every ticked closed order of this
// till into an NFC-e (with an optional discount on those without one). Widget-free; the marks live in
// the viewer's list.
#include "till/uVisualizarVendasRegras.h"

#include <QString>

class TSelecionarPDVPedidoRegras {
public:
  explicit TSelecionarPDVPedidoRegras(TVisualizarVendasRegras& lista) : Lista(lista) {}
  TVisualizarVendasRegras& Lista;
  bool ManterData = true; // "Manter Data do Pedido"
  QString Total = QStringLiteral("R$ 0.00");

  // The window is shown: the order's date kept, nothing counted yet.
  void Mostrado();
  // A click on a row's marker: ticked or unticked, and the ticked total counted again.
  void AlternaMarcador(int linha);
  // "Selecionar Todos" / "Desmarcar Todos": every row, under the loading window, the total left as it was;
  // nothing on an empty list.
  void MarcaTodos(bool marca);
  // A click on a column's title: the list ordered by that column (0 the marker, 1 the number, 2 the date,
  // 3 the discount or surcharge, 4 the total, 5 the status); the marks go with their rows.
  void OrdenaPorColuna(int Coluna);
  // "Confirmar": the question, the discount asked where the shop allows it, then each ticked closed order of
  // this till turned into an NFC-e without printing; the list read again. An error stops the run at its row.
  void Confirmar();

private:
  void Totaliza();
};
