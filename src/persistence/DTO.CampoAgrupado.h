#pragma once
#include <QString>

namespace bv {

enum TCAType { TCATNenhum, TCATMin, TCATMax, TCATSum };

// One item of a grouped select: a plain (grouping) column or an aggregate of one.
struct TCampoAgrupado {
  TCampoAgrupado(const QString& nome, TCAType tipo) : Nome(nome.toLower()), Tipo(tipo) {}
  QString Nome;
  TCAType Tipo;
};

inline TCampoAgrupado NovoCampoAgrupado(const QString& nome, TCAType tipo)
{
  return TCampoAgrupado(nome, tipo);
}

} // namespace bv
