#pragma once
// A test certificate authority made at run time with the openssl command line, in a folder of its own:
// the CA, a server certificate for "localhost" and 127.0.0.1, and a client certificate (PEM files and a
// PKCS#12 file with a password), all signed by the CA. Another authority made the same way does not
// trust these, which lets a test see a verification fail.
#include "support/bvTestDb.h"

#include <QDir>
#include <QString>

namespace bvtest::fakes {

class CertificadosTeste {
public:
  // Makes everything in `pasta` (created when missing), valid for `dias` days; the client certificate's
  // subject is CN=`cnCliente` (a shop's certificate carries "NAME:CNPJ"). Throws std::runtime_error with
  // openssl's output when a command fails.
  explicit CertificadosTeste(const QString& pasta, const QString& cnCliente = QStringLiteral("cliente-teste"),
                             int dias = 2);
  // The set an earlier run left in `pasta`, when it is whole (every file, the certificates signed by its
  // CA, the client's CN) and valid for `margemDias` more days at least; otherwise one made anew as above.
  static CertificadosTeste Mantidos(const QString& pasta, const QString& cnCliente, int dias, int margemDias);

  QString Pasta;
  QString Ca;            // ca.pem
  QString ServidorCert;  // servidor.pem
  QString ServidorChave; // servidor.key
  QString ClienteCert;   // cliente.pem, subject CN=cnCliente
  QString ClienteChave;  // cliente.key
  QString ClientePfx;    // cliente.pfx, protected by SenhaPfx
  QString SenhaPfx = QStringLiteral("senha-teste");

private:
  struct SoCaminhos {};
  CertificadosTeste(const QString& pasta, SoCaminhos);
};

// The set a test binary's peers share, made once in its temporary folder.
inline const CertificadosTeste& CertificadosDoBinario()
{
  static const CertificadosTeste c(QDir(bvtest::TempDir()).filePath(QStringLiteral("ca")));
  return c;
}

} // namespace bvtest::fakes
