#pragma once
// The neighbourhood register: its rows (name and delivery fee) for the list, register, search and history.
#include "backoffice/UFuncoesFormulariosPadrao.h"

namespace bv::retaguarda {

TModuloRegistro ModuloBairro();
// The longest name the register takes: a customer's neighbourhood (cliente.bairro) holds 41 characters, and
// the fee is found by the customer's neighbourhood, so a longer name would never reach a customer.
constexpr int kTamanhoNomeBairro = 41;

} // namespace bv::retaguarda
