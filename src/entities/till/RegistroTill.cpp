#include "entities/till/RegistroTill.h"

#include "entities/till/DTO.Caixa.h"
#include "entities/till/DTO.ContasaReceber.h"
#include "entities/till/DTO.LivroCaixa.h"
#include "entities/till/DTO.MovimentoAcumulado.h"
#include "entities/till/DTO.OperadorDeCaixa.h"
#include "persistence/bvRegistro.h"

namespace bv {

void RegistraEntidadesTill()
{
  RegistraArea(QStringLiteral("till"), {&TCaixa::Meta, &TMovimentoAcumulado::Meta, &TOperadorDeCaixa::Meta,
                                        &TLivroCaixa::Meta, &TContasaReceber::Meta});
}

} // namespace bv
