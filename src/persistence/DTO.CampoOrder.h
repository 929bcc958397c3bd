#pragma once
#include <QString>

namespace bv {

enum TCOType { tcoCrescente, tcoDecrescente };

// One ORDER BY item: a mapped field (lower case) or, with Raw, the term itself.
struct TCampoOrder {
  TCampoOrder(const QString& nome, TCOType tipo) : Nome(nome.toLower()), Tipo(tipo) {}
  QString Nome;
  TCOType Tipo;
  bool AdicionaAlias = true;
  bool Raw = false;
};

inline TCampoOrder NovoCampoOrder(const QString& nome, TCOType tipo, bool adicionaAlias)
{
  TCampoOrder o(nome, tipo);
  o.AdicionaAlias = adicionaAlias;
  return o;
}

// A term written as given ("random()"), never looked up.
inline TCampoOrder NovoCampoOrderRaw(const QString& termo, TCOType tipo)
{
  TCampoOrder o(QString(), tipo);
  o.Nome = termo;
  o.Raw = true;
  return o;
}

} // namespace bv
