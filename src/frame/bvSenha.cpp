#include "frame/bvSenha.h"

#include "platform/rtl/Exceptions.h"

#include <sodium.h>

namespace bv::senha {

namespace {

void Inicia()
{
  static const bool pronto = sodium_init() >= 0;
  if (!pronto) throw bv::Exception(QStringLiteral("Biblioteca de criptografia indisponível"));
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
  if (!EhHash(Hash)) return false;
  Inicia();
  const QByteArray h = Hash.toLatin1();
  const QByteArray t = Texto.toUtf8();
  return crypto_pwhash_argon2id_str_verify(h.constData(), t.constData(),
                                           static_cast<unsigned long long>(t.size())) == 0;
}

bool EhHash(const QString& Valor)
{
  return Valor.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) &&
         Valor.size() < int(crypto_pwhash_argon2id_STRBYTES);
}

} // namespace bv::senha
