/*
 * Fills three hooks through which callers reach the TEF code: two create card-payment objects, the
 * third settles a finished sale.
 */
#include "tef/pdv/bvLigacaoTefPdv.h"

#include "frame/bvGanchos.h"
#include "tef/pdv/uTefApi.h"
#include "tef/pdv/uTefSmartposApiV2.h"
#include "till/bvEstacao.h"
#include "till/bvGanchosPDV.h"

void bv::LigaTefPdv()
{
  bv::ganchos::NewTefApi = [](int codcaixa) { return bv::tef::NewTefApi(codcaixa); };
  bv::ganchos::NewTefSmartposApi = [](int codcaixa, const QString& cnpj) {
    return bv::tef::NewTefSmartposApi(codcaixa, cnpj);
  };
  bv::pdv::ganchos::FinalizaTEFVenda = [](int codvenda, bool imprimir) {
    // Null when the station holds no TbvTefApi at the time of the call; nothing is settled then.
    const auto tef = std::dynamic_pointer_cast<bv::tef::TbvTefApi>(bv::pdv::Estacao().Tef());
    if (!tef) return false;
    tef->FinalizaVenda(codvenda, imprimir);
    return imprimir;
  };
}
