/*
 * Registers, under each window's name, a handler that casts the general request to the rules type
 * its window needs and opens that window.
 */
#include "till/reports/ui/bvLigacaoTillReportsUi.h"

#include "till/reports/ui/uReimprimirOperador.h"
#include "till/reports/ui/uRelMovimentacaoGeralPDV.h"

namespace {

// A request of another type fails the cast and gives false, without Mostra being called.
template <class Regras, bool (*Mostra)(Regras&)>
bool Tratador(bv::ui::PedidoJanela& p)
{
  auto* r = dynamic_cast<Regras*>(&p);
  return r && Mostra(*r);
}

} // namespace

void bv::LigaTillReportsUi()
{
  namespace r = bv::relatorios;
  bv::ui::InstalaTratadorJanela(r::JanelaReimprimirOperador.Nome(),
                                &Tratador<r::TReimprimirOperadorRegras, &MostraReimprimirOperador>);
  bv::ui::InstalaTratadorJanela(r::JanelaRelMovimentacaoGeral.Nome(),
                                &Tratador<r::TRelMovimentacaoGeralRegras, &MostraRelMovimentacaoGeral>);
}
