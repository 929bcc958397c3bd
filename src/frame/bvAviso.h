#pragma once
// The notices the operator only closes (TAPressioneESC), for the routines that show them.
#include "frame/uFuncoesUteis.h"

#include <QString>

namespace bv {

inline void Aviso(const QString& Texto)
{
  TFuncoesUteis::ExibeMensagem(Texto, TAPressioneESC);
}

// A key or window whose routine is missing.
inline void Indisponivel()
{
  Aviso(QStringLiteral("Função Não Disponível!"));
}

} // namespace bv
