#pragma once
// What the back-office routines work on: the connection and the logged-in employee.
#include <QString>

#include <cstdint>

namespace bv::db {
class Connection;
}

namespace bv::retaguarda {

struct TFuncionarioRetaguarda {
  int32_t Codigo = 0;
  QString Nome;
  bool Administrador = false;
};

struct TContextoRetaguarda {
  db::Connection* Conexao = nullptr;
  TFuncionarioRetaguarda Funcionario;
};

// The program's: the connection module's working connection and its logged-in employee (QFuncionarioLogado).
TContextoRetaguarda ContextoPrograma();

} // namespace bv::retaguarda
