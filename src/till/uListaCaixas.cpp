#include "till/uListaCaixas.h"

#include "entities/till/DTO.Caixa.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "till/bvEstacao.h"

std::vector<bv::pdv::TCaixaLista> bv::pdv::ListaCaixas()
{
  bv::db::Query& c = Estacao().Comando(bv::dm1sql::TComando::ListaCaixa);
  c.Close();
  c.Open();
  std::vector<TCaixaLista> r;
  for (const TCaixa& l : bv::LeLinhas<TCaixa>(c, {&TCaixa::Codcaixa, &TCaixa::Numerocaixa}))
    r.push_back({l.Codcaixa, l.Numerocaixa});
  c.Close();
  return r;
}
