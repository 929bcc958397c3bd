#include "support/fakes/bvCertificadosTeste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

namespace bvtest::fakes {
namespace {

void Openssl(const QString& pasta, const QStringList& args)
{
  QProcess p;
  p.setWorkingDirectory(pasta);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QStringLiteral("openssl"), args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error("openssl " + args.join(u' ').toStdString() + " failed: " +
                             p.errorString().toStdString() + "\n" + p.readAll().toStdString());
}

void Escreve(const QString& arquivo, const QByteArray& texto)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto) != texto.size())
    throw std::runtime_error("cannot write " + arquivo.toStdString());
}

// A key and a certificate signed by the CA, with the extensions of `ext`.
void Assinado(const QString& pasta, const QString& nome, const QString& cn, const QByteArray& ext, int dias)
{
  Escreve(pasta + u'/' + nome + QStringLiteral(".ext"), ext);
  Openssl(pasta, {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-keyout", nome + ".key", "-out",
                  nome + ".csr", "-subj", "/CN=" + cn});
  Openssl(pasta, {"x509", "-req", "-in", nome + ".csr", "-CA", "ca.pem", "-CAkey", "ca.key",
                  "-CAcreateserial", "-days", QString::number(dias), "-sha256", "-extfile", nome + ".ext", "-out",
                  nome + ".pem"});
}

// Whether openssl succeeds, and its output.
bool OpensslDiz(const QString& pasta, const QStringList& args, QByteArray* saida = nullptr)
{
  QProcess p;
  p.setWorkingDirectory(pasta);
  p.start(QStringLiteral("openssl"), args);
  const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
  if (saida) *saida = p.readAllStandardOutput();
  return ok;
}

} // namespace

// The folder absolute: openssl runs inside it, so a relative one would name its files twice.
CertificadosTeste::CertificadosTeste(const QString& pasta, SoCaminhos) : Pasta(QDir(pasta).absolutePath())
{
  Ca = Pasta + QStringLiteral("/ca.pem");
  ServidorCert = Pasta + QStringLiteral("/servidor.pem");
  ServidorChave = Pasta + QStringLiteral("/servidor.key");
  ClienteCert = Pasta + QStringLiteral("/cliente.pem");
  ClienteChave = Pasta + QStringLiteral("/cliente.key");
  ClientePfx = Pasta + QStringLiteral("/cliente.pfx");
}

CertificadosTeste::CertificadosTeste(const QString& pastaDada, const QString& cnCliente, int dias)
    : CertificadosTeste(pastaDada, SoCaminhos{})
{
  const QString& pasta = Pasta;
  if (!QDir().mkpath(pasta)) throw std::runtime_error("cannot create " + pasta.toStdString());
  Openssl(pasta, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                  "-days", QString::number(dias), "-sha256", "-subj", "/CN=Autoridade de teste", "-addext",
                  "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
  Assinado(pasta, QStringLiteral("servidor"), QStringLiteral("localhost"),
           "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature,keyEncipherment\n"
           "extendedKeyUsage=serverAuth\nsubjectAltName=DNS:localhost,IP:127.0.0.1\n",
           dias);
  Assinado(pasta, QStringLiteral("cliente"), cnCliente,
           "basicConstraints=CA:FALSE\nkeyUsage=digitalSignature\nextendedKeyUsage=clientAuth\n", dias);
  Openssl(pasta, {"pkcs12", "-export", "-in", "cliente.pem", "-inkey", "cliente.key", "-certfile", "ca.pem",
                  "-out", "cliente.pfx", "-passout", "pass:" + SenhaPfx});
}

CertificadosTeste CertificadosTeste::Mantidos(const QString& pasta, const QString& cnCliente, int dias,
                                              int margemDias)
{
  CertificadosTeste c(pasta, SoCaminhos{});
  const bool havia = QFileInfo(c.Ca).size() > 0;
  bool inteiro = true;
  for (const QString* f :
       {&c.Ca, &c.ServidorCert, &c.ServidorChave, &c.ClienteCert, &c.ClienteChave, &c.ClientePfx})
    inteiro = inteiro && QFileInfo(*f).size() > 0;
  const QString margem = QString::number(qint64(margemDias) * 86400);
  for (const QString* f : {&c.Ca, &c.ServidorCert, &c.ClienteCert})
    inteiro = inteiro && OpensslDiz(pasta, {"x509", "-in", *f, "-noout", "-checkend", margem});
  inteiro = inteiro && OpensslDiz(pasta, {"verify", "-CAfile", c.Ca, c.ServidorCert, c.ClienteCert});
  QByteArray sujeito;
  inteiro = inteiro &&
            OpensslDiz(pasta, {"x509", "-in", c.ClienteCert, "-noout", "-subject", "-nameopt", "RFC2253"},
                       &sujeito);
  if (inteiro && sujeito.trimmed() == "subject=CN=" + cnCliente.toUtf8()) return c;
  // A kept authority is never replaced unsaid: documents signed under it no longer verify against the new one.
  if (havia)
    std::fprintf(stderr,
                 "certificates: the authority kept in %s is missing a file, expires within %d days or does not "
                 "sign its certificates for CN %s: a new authority and new certificates are made there; "
                 "documents signed before no longer verify against the new ca.pem\n",
                 qPrintable(c.Pasta), margemDias, qPrintable(cnCliente));
  return CertificadosTeste(c.Pasta, cnCliente, dias);
}

} // namespace bvtest::fakes
