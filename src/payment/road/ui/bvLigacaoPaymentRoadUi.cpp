#include "payment/road/ui/bvLigacaoPaymentRoadUi.h"

#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/ui/uObservacaoExtendida.h"
#include "payment/road/ui/uPagamento.h"
#include "platform/ui/bvComponentes.h"

void bv::LigaPaymentRoadUi()
{
  bv::ui::DevolveTecladoAoFechar();
  bv::ui::MarcaFocoBotoes();
  namespace p = bv::pagamento::ganchos;
  p::ExibeTelaPagamento = &TFPagamento::Exibe;
  p::EditaObservacaoExtendida = &TFObservacaoExtendida::Edita;
}
