#pragma once
// The neighbourhood register: its rows (name and delivery fee) for the list, register, search and history,
// and a customer's delivery fee by the name of its neighbourhood.
#include "backoffice/UFuncoesFormulariosPadrao.h"

namespace bv::retaguarda {

TModuloRegistro ModuloBairro();
// The longest name the register takes: a customer's neighbourhood (cliente.bairro) holds 41 characters, and
// the fee is found by the customer's neighbourhood, so a longer name would never reach a customer.
constexpr int kTamanhoNomeBairro = 41;

namespace bairro {

inline const QString kModulo = QStringLiteral("Bairro");
inline const QString kTabela = QStringLiteral("bairro");
inline const QString kChave = QStringLiteral("codbairro");

// Makes the module (DMBairro) when there is none, on `conn` or else on the connection module's working
// connection, and puts it on that connection. A failure is logged under "CriarDM" and shown; the module then
// stays as it was.
void CriarDM(bv::db::Connection* conn = nullptr);
// The fee of the neighbourhood whose name is the customer's, letter case aside (QTaxaCliente); 0 when there
// is none or its fee is not positive. A database error reaches the caller.
double TaxaBairroCliente(int32_t codcliente, bv::db::Connection* conn = nullptr);

} // namespace bairro

} // namespace bv::retaguarda
