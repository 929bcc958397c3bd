#pragma once
// The passwords a fixture writes as typed, turned into their hashes by the program's own routine (the one
// the schema update runs), at the lowest cost so that fixtures stay quick.
#include "frame/uCadastroFuncionario.h"
#include "platform/db/Connection.h"

namespace bvtest {

inline void SenhasComoHash(bv::db::Connection& Conexao)
{
  TCadastroFuncionario::ConverteSenhas(Conexao, bv::senha::TCusto::Minimo);
}

} // namespace bvtest
