#pragma once
// The test database of this binary with the program's schema, as the company records see it.
#include "support/bvTestBanco.h"

namespace teste {

using bvtest::banco::Conexao;
using bvtest::banco::Exec;
using bvtest::banco::Numero;
using bvtest::banco::OutraConexao;
using bvtest::banco::Texto;

} // namespace teste
