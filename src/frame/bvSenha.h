#pragma once
// Passwords and consent cards as stored: a salted, slow hash (Argon2id) in the text form that names its
// own parameters, compared in the program and never in SQL.
#include <QString>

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

} // namespace bv::senha
