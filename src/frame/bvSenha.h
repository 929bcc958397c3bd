#pragma once
// Passwords and consent cards as stored: a salted, slow hash (Argon2id) in the text form that names its
// own parameters, compared in the program and never in SQL.
#include <QString>

#include <cstdint>

namespace bv::senha {

// The work each new hash costs. Interativo is the program's; Minimo keeps test fixtures quick (a hash
// is checked with the parameters it names, so both check alike).
enum class TCusto { Interativo, Minimo };

// A new hash of Texto, with a salt of its own; raises when the library cannot make it.
QString Gera(const QString& Texto, TCusto Custo = TCusto::Interativo);
// Whether Texto is the text Hash was made of; false for a stored value that is no hash.
bool Confere(const QString& Hash, const QString& Texto);
// Whether a stored value is a hash (the form Gera writes) rather than a password kept as typed.
bool EhHash(const QString& Valor);
// Checks Texto against a hash of nobody's, at the program's cost: an unknown user or card costs what a
// known one does. Always false.
bool ConfereNinguem(const QString& Texto);
// How many hashes this process has checked (Confere and ConfereNinguem), for the tests and the log.
uint64_t Conferencias();

// The digest that finds a consent card by its number at the cost of one keyed hash (BLAKE2b, keyed by
// the installation's card key, Chave); the card's Argon2id hash is then checked. Empty while the key has
// fewer than kChaveCartaoMinima characters: no card can be found or saved without it.
inline constexpr int kChaveCartaoMinima = 16;
QString ResumoCartao(const QString& Chave, const QString& Numero);
// A short digest of a user name that nobody has, under which its failed logins are counted as a known
// user's are (16 bits: enough to keep names apart, too few to tell what was typed).
QString ResumoUsuario(const QString& Usuario);

} // namespace bv::senha
