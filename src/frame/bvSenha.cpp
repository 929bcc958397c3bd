/*
 * Wraps libsodium for two kinds of stored value: Argon2id hashes, salted and slow, which can only
 * be verified, and BLAKE2b digests, repeatable and fast, which serve as lookup keys. Functions
 * that call the library run Inicia first, or reach it through Gera. Confere and ConfereNinguem
 * share Verifica, so both are counted and do the same kind of work.
 */
#include "frame/bvSenha.h"

#include "platform/rtl/Exceptions.h"

#include <sodium.h>

#include <atomic>

namespace bv::senha {

namespace {

void Inicia()
{
  // sodium_init answers 1 when the library was already set up, hence the test for >= 0. The static
  // runs it once, even with several threads arriving together.
  static const bool pronto = sodium_init() >= 0;
  if (!pronto) throw bv::Exception(QStringLiteral("Biblioteca de criptografia indisponível"));
}

std::atomic<uint64_t> conferencias{0};

bool Verifica(const QString& Hash, const QString& Texto)
{
  ++conferencias;
  const QByteArray h = Hash.toLatin1();
  const QByteArray t = Texto.toUtf8();
  return crypto_pwhash_argon2id_str_verify(h.constData(), t.constData(),
                                           static_cast<unsigned long long>(t.size())) == 0;
}

QString Hex(const unsigned char* Dados, size_t Tamanho)
{
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(Dados), qsizetype(Tamanho)).toHex());
}

} // namespace

QString Gera(const QString& Texto, TCusto Custo)
{
  Inicia();
  const QByteArray t = Texto.toUtf8();
  const bool minimo = Custo == TCusto::Minimo;
  char hash[crypto_pwhash_argon2id_STRBYTES];
  if (crypto_pwhash_argon2id_str(hash, t.constData(), static_cast<unsigned long long>(t.size()),
                                 minimo ? crypto_pwhash_argon2id_OPSLIMIT_MIN
                                        : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                                 minimo ? crypto_pwhash_argon2id_MEMLIMIT_MIN
                                        : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE) != 0)
    throw bv::Exception(QStringLiteral("Não foi possível gerar o resumo da senha"));
  return QString::fromLatin1(hash);
}

bool Confere(const QString& Hash, const QString& Texto)
{
  // A stored value that is no hash is refused here, without a verification and without being
  // counted.
  if (!EhHash(Hash)) return false;
  Inicia();
  return Verifica(Hash, Texto);
}

bool ConfereNinguem(const QString& Texto)
{
  // Made once, of random bytes nobody can type, at the cost of the program's own hashes.
  static const QString ninguem = [] {
    Inicia();
    unsigned char aleatorio[32];
    randombytes_buf(aleatorio, sizeof aleatorio);
    return Gera(Hex(aleatorio, sizeof aleatorio));
  }();
  // The answer is dropped on purpose: the call is made for the time it takes.
  Verifica(ninguem, Texto);
  return false;
}

uint64_t Conferencias()
{
  return conferencias.load();
}

QString ResumoCartao(const QString& Chave, const QString& Numero)
{
  if (Chave.size() < kChaveCartaoMinima) return {};
  Inicia();
  // The setting is any text: its own digest is the key.
  const QByteArray c = Chave.toUtf8();
  // Digesting the setting gives a key of the fixed length the keyed hash takes, however long the
  // text is.
  unsigned char chave[crypto_generichash_KEYBYTES];
  crypto_generichash(chave, sizeof chave, reinterpret_cast<const unsigned char*>(c.constData()),
                     static_cast<unsigned long long>(c.size()), nullptr, 0);
  const QByteArray n = Numero.toUtf8();
  unsigned char resumo[crypto_generichash_BYTES];
  crypto_generichash(resumo, sizeof resumo, reinterpret_cast<const unsigned char*>(n.constData()),
                     static_cast<unsigned long long>(n.size()), chave, sizeof chave);
  // A plain memset could be optimised away, since the key is not read again; this wipe is not.
  sodium_memzero(chave, sizeof chave);
  return Hex(resumo, sizeof resumo);
}

QString ResumoUsuario(const QString& Usuario)
{
  Inicia();
  const QByteArray u = Usuario.toUtf8();
  unsigned char resumo[crypto_generichash_BYTES_MIN];
  crypto_generichash(resumo, sizeof resumo, reinterpret_cast<const unsigned char*>(u.constData()),
                     static_cast<unsigned long long>(u.size()), nullptr, 0);
  // Two bytes give four hex digits, so names share at most 65536 digests.
  return Hex(resumo, 2);
}

bool EhHash(const QString& Valor)
{
  // STRBYTES counts the terminating zero, so the longest hash text is one character shorter.
  return Valor.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) &&
         Valor.size() < int(crypto_pwhash_argon2id_STRBYTES);
}

} // namespace bv::senha
