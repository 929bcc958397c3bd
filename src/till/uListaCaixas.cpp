#include "till/uListaCaixas.h"

#include "platform/db/Query.h"
#include "till/bvEstacao.h"

std::vector<bv::pdv::TCaixaLista> bv::pdv::ListaCaixas()
{
  bv::db::Query& c = Estacao().Comando(bv::dm1sql::TComando::ListaCaixa);
  c.Close();
  c.Open();
  std::vector<TCaixaLista> r;
  for (c.First(); !c.Eof(); c.Next())
    r.push_back({c.FieldByName(QStringLiteral("codcaixa")).AsInteger(),
                 c.FieldByName(QStringLiteral("numerocaixa")).AsString()});
  c.Close();
  return r;
}
