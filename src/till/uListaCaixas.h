#pragma once
// The tills with a series, as the drop-downs that choose a till list them.
#include <QString>

#include <vector>

namespace bv::pdv {

struct TCaixaLista {
  int Codcaixa = 0;
  QString Numerocaixa;
};

// Reads the main data module's till list (QListaCaixa) and closes it again.
std::vector<TCaixaLista> ListaCaixas();

} // namespace bv::pdv
