/*
 * Builds and throws the list's index error, with the index and item count.
 */
#include "platform/xml/KitObjectList.h"

namespace kit {

void RaiseListIndexError(int index, int count)
{
  throw EKitListError(
      QStringLiteral("Índice da lista fora dos limites (%1); a lista tem %2 itens").arg(index).arg(count));
}

} // namespace kit
