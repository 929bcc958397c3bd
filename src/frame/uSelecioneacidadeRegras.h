#pragma once
// The rules of the city picker (TFSelecaoCidade) of the customer registration: the search over the city
// list and the city it gives the registration's row.
#include "platform/db/Query.h"
#include "platform/rtl/Value.h"
#include "platform/ui/bvPresenter.h"

class TSelecaoCidadeRegras final : public bv::ui::PedidoJanela {
public:
  // Lista: TDMUteis.QListaCidade; Cliente: the registration's row (TDMUteis.TabCliente), whose codcidade
  // the choice goes into while it is edited or inserted.
  TSelecaoCidadeRegras(bv::db::Query& Lista, bv::db::Query& Cliente);
  // The offline registration's picker (TFSelecaoCidadeOffline) on the server's list.
  bool Offline = false;
  QString Janela() const override
  {
    return Offline ? QStringLiteral("TFSelecaoCidadeOffline") : QStringLiteral("TFSelecaoCidade");
  }

  bv::db::Query& Lista;
  bv::db::Query& Cliente;
  // The registration's city box after the picker: the chosen code, or null after Esc; empty (no
  // change) after "Cancelar".
  bool Escolheu = false;
  bv::Value Cidade;

  // FormShow: the list reopened.
  void Inicia();
  // Moves to the first city whose nomecidade starts with the text, letter case aside; false when none.
  bool Pesquisa(const QString& Texto);
  // "Confirmar": the current city into the box and into the row.
  void Confirmar();
  // Esc: no city, in the box and in the row.
  void Esc();

private:
  void Grava(const bv::Value& v);
};
