#include "till/uListaCaixas.h"

#include "frame/uDM1.h"

std::vector<bv::pdv::TCaixaLista> bv::pdv::ListaCaixas()
{
  bv::db::Query& c = DM1->QListaCaixa;
  c.Close();
  c.Open();
  std::vector<TCaixaLista> r;
  for (c.First(); !c.Eof(); c.Next())
    r.push_back({c.FieldByName(QStringLiteral("codcaixa")).AsInteger(),
                 c.FieldByName(QStringLiteral("numerocaixa")).AsString()});
  c.Close();
  return r;
}
