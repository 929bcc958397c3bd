#include "payment/records/bvLigacaoPaymentRecords.h"

#include "entities/sale/bvGanchosVenda.h"
#include "payment/records/Controller.FormaPagamento.h"
#include "payment/records/RegistroPaymentRecords.h"

void bv::LigaPaymentRecords()
{
  RegistraEntidadesPaymentRecords();
  bv::venda::ganchos::DescricaoFormaPagamento = &TController_FormaPagamento::GetDescricao;
}
