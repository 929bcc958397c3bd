#include "entities/order/DTO.AcaoMesa.h"

using namespace bv;

const EntityMeta& TAcaoMesa::Meta()
{
  static const EntityMeta& m = entity<TAcaoMesa>("DTO.AcaoMesa.TAcaoMesa")
                                   .prop<&TAcaoMesa::Acao>("Acao", campo("acao", ""))
                                   .prop<&TAcaoMesa::Mensagem>("Mensagem", campo("mensagem", ""))
                                   .prop<&TAcaoMesa::Mesa>("Mesa", campo("mesa", ""))
                                   .build();
  return m;
}
