#pragma once
// The employee register's writes of credentials: the password and the consent card are stored as hashes
// (frame/bvSenha.h), never as typed, and saving one releases a lock of failed tries. The schema update
// turns the passwords an older database keeps as typed into hashes.
#include "frame/bvSenha.h"

#include <cstdint>

namespace bv::db {
class Connection;
}

class TCadastroFuncionario {
public:
  TCadastroFuncionario() = delete;

  // The employee's new password. A till user (any type but "Retaguarda") is never saved without one.
  // Raises, with the operator's text, for an unknown employee or a refused password.
  static void GravaSenha(bv::db::Connection& Conexao, int32_t CodFuncionario, const QString& Senha,
                         bv::senha::TCusto Custo = bv::senha::TCusto::Interativo);
  // The number of the employee's consent card, as the card reader types it after the shop's card prefix;
  // empty removes the card. A number of fewer than 8 characters, or the employee's own code, is refused.
  static void GravaCartao(bv::db::Connection& Conexao, int32_t CodFuncionario, const QString& Cartao,
                          bv::senha::TCusto Custo = bv::senha::TCusto::Interativo);
  // Every stored password still kept as typed becomes its hash; answers how many. An empty one stays
  // empty (such a user cannot log in).
  static int ConverteSenhas(bv::db::Connection& Conexao, bv::senha::TCusto Custo = bv::senha::TCusto::Interativo);
  // An administrator's release of an employee locked by failed tries, at every till.
  static void Libera(bv::db::Connection& Conexao, int32_t CodFuncionario);
};
