#pragma once
// The neighbourhood register: its rows (name and delivery fee) for the list, register, search and history.
#include "backoffice/UFuncoesFormulariosPadrao.h"

namespace bv::retaguarda {

TModuloRegistro ModuloBairro();

} // namespace bv::retaguarda
