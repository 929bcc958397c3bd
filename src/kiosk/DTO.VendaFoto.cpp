/*
 * Describes to the persistence layer how TVendaFoto maps to the table vendafoto.
 */
#include "kiosk/DTO.VendaFoto.h"

using namespace bv;
using T = TVendaFoto;

// Built on the first call and shared afterwards. FotoBytea marks the member that holds Base64 text
// while its column holds bytes.
const EntityMeta& TVendaFoto::Meta()
{
  static const EntityMeta& m = entity<T>("DTO.VendaFoto.TVendaFoto")
                                   .tabela("vendafoto", "vendafoto", "vf")
                                   .prop(BV_MEMBRO(Id), PKPg | AutoIncPG | IgnoreMy)
                                   .prop(BV_MEMBRO(Codvenda), IgnoreMy)
                                   .prop(BV_MEMBRO(Foto), IgnoreMy | FotoBytea)
                                   .prop(BV_MEMBRO(Created_at), IgnoreMy)
                                   .prop(BV_MEMBRO(Updated_at), IgnoreMy)
                                   .build();
  return m;
}
