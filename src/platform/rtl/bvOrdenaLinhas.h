#pragma once
// The rows of a list in the order of one column, as a click on a column's title orders a grid: the same
// column clicked again orders it the other way. The chosen row stays chosen where it moved.
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace bv {

struct TOrdemColuna {
  int Coluna = -1; // none: the list's own order
  bool Decrescente = false;
  // A click on the title of the column.
  void Clica(int coluna)
  {
    Decrescente = coluna == Coluna && !Decrescente;
    Coluna = coluna;
  }
};

// Orders 'linhas' by the column of 'ordem' (nothing while it has none); 'valor' gives a row's value in a
// column. Texts compare as the locale sorts them, other values by their type.
template <class L>
void OrdenaLinhas(std::vector<L>& linhas, int& atual, const TOrdemColuna& ordem,
                  const std::function<QVariant(const L&, int)>& valor)
{
  if (ordem.Coluna < 0) return;
  std::vector<std::size_t> indices(linhas.size());
  for (std::size_t i = 0; i < indices.size(); ++i)
    indices[i] = i;
  std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
    const QVariant va = valor(linhas[a], ordem.Coluna), vb = valor(linhas[b], ordem.Coluna);
    int c = 0;
    if (va.typeId() == QMetaType::QString || vb.typeId() == QMetaType::QString) {
      c = va.toString().localeAwareCompare(vb.toString());
    } else {
      const QPartialOrdering o = QVariant::compare(va, vb);
      c = o == QPartialOrdering::Less ? -1 : o == QPartialOrdering::Greater ? 1 : 0;
    }
    return ordem.Decrescente ? c > 0 : c < 0;
  });
  std::vector<L> novas;
  novas.reserve(linhas.size());
  int novoAtual = -1;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (int(indices[i]) == atual) novoAtual = int(i);
    novas.push_back(std::move(linhas[indices[i]]));
  }
  linhas = std::move(novas);
  atual = novoAtual;
}

} // namespace bv
