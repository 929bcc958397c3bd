/*
 * Assigns pharmacy functions to the till's hook variables, so that the till's calls through
 * pdv::ganchos reach them. LigaPharmacy has to run before the first such call; a second run only
 * assigns the same addresses again.
 */
#include "pharmacy/bvLigacaoPharmacy.h"

#include "pharmacy/UFuncoesFP.h"
#include "pharmacy/bvGanchosFarmacia.h"
#include "pharmacy/uDMReceituario.h"
#include "pharmacy/uReceituario.h"
#include "till/bvGanchosPDV.h"

namespace bv {

void LigaPharmacy()
{
  namespace g = pdv::ganchos;
  g::CriarDMReceituario = &farmacia::CriarDMReceituario;
  g::SolicitaReceituario = &farmacia::uReceituario::SolicitaReceituario;
  g::ReceituarioCompleto = &farmacia::uReceituario::ReceituarioCompleto;
  g::ChamaListaFP = &farmacia::UFuncoesFP::ChamaListaFP;
  g::ConfirmaFarmaciaPopular = &farmacia::UFuncoesFP::ConfirmaAutorizacaoVendaFP;
  g::EstornaFarmaciaPopular = &farmacia::UFuncoesFP::EstornaVendaCanceladaFP;
}

} // namespace bv
