#include "payment/road/bvLigacaoPaymentRoad.h"

#include "frame/uDM1.h"
#include "payment/promotions/bvGanchosPromocao.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"

void bv::LigaPaymentRoad()
{
  namespace p = bv::pagamento::ganchos;
  p::FechaVenda = &TPDV::FechaVenda;
  p::IdentificaClienteVenda = &TPDV::IdentificaClienteVenda;
  bv::pdv::ganchos::ChamaPagamento = &TFuncoesPagamentoPDV::ChamaPagamento;
  // The card charge through the login's card-payment object; without one nothing is charged.
  p::CobraCartao = [](const TFormaPagamento& forma, double valor, const QString& obs) {
    p::TCobranca c;
    if (!DM1 || !DM1->bvTef) return c;
    if (const auto r = DM1->bvTef->EfetuaPagamento(forma, valor, obs)) {
      c.CodRespostaTef = r->Codrespostatef;
      c.Sucesso = r->Sucesso;
      c.TextoOperador = r->Textoespecialoperador;
    }
    return c;
  };
  p::SelecionaClienteVenda = &TPDV::SelecionaClienteVenda;
  bv::promocao::ganchos::InserePagamento = [](int codvenda, int codforma, double valor, int codpromocao,
                                              bool aplicaracrescimodesconto) {
    return TFuncoesPagamentoPDV::InserePagamento(codvenda, codforma, valor, 0, true, false, {}, codpromocao,
                                                 aplicaracrescimodesconto);
  };
}
