#include "payment/road/bvLigacaoPaymentRoad.h"

#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"

void bv::LigaPaymentRoad()
{
  bv::pdv::ganchos::ChamaPagamento = &TFuncoesPagamentoPDV::ChamaPagamento;
  bv::promocao::ganchos::InserePagamento = [](int codvenda, int codforma, double valor, int codpromocao,
                                              bool aplicaracrescimodesconto) {
    return TFuncoesPagamentoPDV::InserePagamento(codvenda, codforma, valor, 0, true, false, {}, codpromocao,
                                                 aplicaracrescimodesconto);
  };
}
