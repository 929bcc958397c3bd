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
  // empty removes the card. Stored as its hash beside its keyed digest (the installation's card key,
  // bv::app::ConfigInstalacao().ChaveCartao). Refused: fewer than 8 characters, a number made of the
  // employee's code (CartaoDoCodigo), one digit repeated (CartaoDeUmDigito), another employee's card, no
  // card key.
  static void GravaCartao(bv::db::Connection& Conexao, int32_t CodFuncionario, const QString& Cartao,
                          bv::senha::TCusto Custo = bv::senha::TCusto::Interativo);
  // Whether a card number is made of the employee's code: its digits without leading zeros are the code or
  // the code written again and again ("19191919", "1-9-1-9-1-9" for 19), either perhaps followed by zeros
  // ("19000000"), or it holds the code written with at least 4 digits ("0019" for 19, "4321" anywhere for
  // 4321): a number merely ending with a shorter code is no guess at it.
  static bool CartaoDoCodigo(const QString& Numero, int32_t CodFuncionario);
  // Whether a card number, separators aside, is one digit repeated ("11111111", "2-2-2-2-2-2-2-2").
  static bool CartaoDeUmDigito(const QString& Numero);
  // Every stored password still kept as typed becomes its hash; answers how many. An empty one stays
  // empty (such a user cannot log in).
  static int ConverteSenhas(bv::db::Connection& Conexao, bv::senha::TCusto Custo = bv::senha::TCusto::Interativo);
  // An administrator's release of an employee locked by failed tries, at every till.
  static void Libera(bv::db::Connection& Conexao, int32_t CodFuncionario);
};
