/*
 * Registers the metadata of the three TEF record classes together, under the area named "tef".
 */
#include "tef/RegistroTef.h"

#include "persistence/bvRegistro.h"
#include "tef/DTO.ParcelasTef.h"
#include "tef/DTO.RespostaTEF.h"
#include "tef/DTO.Transacao.h"

namespace bv {

void RegistraEntidadesTef()
{
  RegistraArea(QStringLiteral("tef"), {&TRespostaTEF::Meta, &TParcelasTef::Meta, &TTransacao::Meta});
}

} // namespace bv
