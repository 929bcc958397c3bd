#include "payment/records/bvLigacaoPaymentRecords.h"

#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "payment/records/Controller.Cheque.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/RegistroPaymentRecords.h"

void bv::LigaPaymentRecords()
{
  RegistraEntidadesPaymentRecords();
  namespace v = bv::venda::ganchos;
  v::DescricaoFormaPagamento = &TController_FormaPagamento::GetDescricao;
  v::ExcluirChequesPorPagamento = &TController_Cheque::ExcluirPorPagamento;
  v::DesvincularCheques = &TController_Cheque::DesvincularPagamento;
  v::TransferirCheques = &TController_Cheque::TransferirPagamento;
}
