/*
 * Assigns the touch comanda's two entry routines to the ganchos pointers; nothing is created until
 * they are called.
 */
#include "tables/touch/ui/bvLigacaoTablesTouchUi.h"

#include "frame/bvGanchos.h"
#include "tables/touch/ui/uctJanela.h"

namespace bv {

void LigaTablesTouchUi()
{
  ganchos::CriarDMComandaTouch = &comandatouch::CriarDMComandaTouch;
  ganchos::ExibirComandaTouch = &comandatouch::ExibirComandaTouch;
}

} // namespace bv
