#pragma once
// The screen colours window (TFConfiguraCor, Ctrl+C): what it shows and stores, free of widgets. The
// colours and header text are the shop's (configuracaocorcaixa); the list widths and font the till's
// (the station's caixa row).
#include "till/UPDV.h"
#include "till/bvEstacao.h"

#include <array>

namespace bv::maint {

class TConfiguraCorRegras {
public:
  explicit TConfiguraCorRegras(bv::pdv::IEstacao& Estacao = bv::pdv::Estacao()) : estacao_(Estacao) {}

  // The till works offline: only the list widths and font are edited.
  bool Offline = false;
  TPDV::TEscolhaCores Escolha;
  // largura_item, largura_codigo, largura_descricao, largura_quantidade, largura_un, largura_unitario,
  // largura_total.
  std::array<int, 7> Larguras{10, 14, 50, 10, 5, 10, 10};
  int TamanhoFonteLista = 8;
  bool NegritoLista = false;

  // Reads the stored choices; an empty colour column shows its default. Throws bv::Exception for a
  // stored colour text that is no colour (the window is then not shown).
  void Abre();
  // Writes the widths and font into the till row, which the station then reads again, and stores the
  // colours (TPDV::GravaConfiguracaoCores). A total font size that is no whole number throws; the till
  // row's widths are stored by then.
  void Grava();

  static const char* const kColunasLargura[7];

private:
  bv::pdv::IEstacao& estacao_;
};

} // namespace bv::maint
