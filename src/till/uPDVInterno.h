#pragma once
// Small readers shared by the sale routines' units.
#include "entities/config/bvChavesConfig.h"
#include "persistence/bvEntidade.h"
#include "platform/db/Query.h"
#include "platform/rtl/BrFormat.h"
#include "till/bvEstacao.h"

namespace bv::pdv {

// The station's settings row of the key's table, opened on first use.
inline bv::db::Query& LinhaConfiguracao(const bv::config::TChaveConfig& chave)
{
  return Estacao().LinhaConfiguracao(chave);
}
// The setting's field; null without a row.
inline bv::db::Field* CampoConfiguracao(bv::config::TChaveCampo chave)
{
  return bv::config::Campo(LinhaConfiguracao(*chave), *chave);
}
inline bool Configuracao(bv::config::TChaveLogica chave)
{
  return Estacao().Configuracao(chave);
}
inline double ConfiguracaoNumero(bv::config::TChaveNumerica chave)
{
  return Estacao().ConfiguracaoNumero(chave);
}

// The station's till row, read first when the station holds none yet.
inline const TCaixa& CaixaLido(IEstacao& e = Estacao())
{
  const TCaixa& c = e.Caixa();
  return c.Codcaixa > 0 ? c : e.Caixa(true);
}

// The open sale: the sale row on screen, else the one the till row names; 0 without one.
inline int CodVendaAberta()
{
  return Estacao().CodVenda();
}

// A customer's credit (TComando::SaldoDisponivelCliente): the limit less what is open, what is open and
// the computed limit the offline till uses.
struct TSaldoCliente final : bv::TbvEntidade {
  BV_ENTIDADE
  double Disponivel = 0, Emaberto = 0, Limitecalculado = 0;
};
// The customer's credit; zeros for a customer not found.
TSaldoCliente SaldoCliente(int codcliente);

} // namespace bv::pdv
