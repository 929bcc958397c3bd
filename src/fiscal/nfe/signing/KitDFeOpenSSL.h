#pragma once
// The crypto object over OpenSSL: the certificate from PKCS#12 data (a file, bytes, or a PFX of the store
// folder chosen by serial number), SHA digests and RSA signatures with its private key.
#include "fiscal/nfe/signing/KitDFeSSL.h"

typedef struct evp_md_st EVP_MD;
typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

namespace kit {

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
  explicit TDFeOpenSSL(TDFeSSL* ADFeSSL);
  ~TDFeOpenSSL() override;

  void CarregarCertificadoDeDadosPFX() override;
  void CarregarCertificadoDeNumeroSerie() override;
  void LerInfoCertificadoCarregado() override;
  QString Versao() override;
  QByteArray CalcHash(const QByteArray& dados, TSSLDgst Digest, bool Assina) override;
  bool ValidarHash(const QByteArray& dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado) override;
  void DescarregarCertificado() override;
  // Lists the store folder's certificates and asks the operator for the serial number of one.
  QString SelecionarCertificado() override;
  void LerCertificadosStore() override;
  bool CarregarCertificadoPublico(const QString& DadosX509Base64) override;
  QString NomeClasse() const override { return QStringLiteral("TDFeOpenSSL"); }

  // The certificate and key in PEM, for a TLS client (empty when none is loaded).
  QByteArray CertificadoPEM() const;
  QByteArray ChavePrivadaPEM() const;

  // The OpenSSL digest of a choice; raises for a digest this build does not offer.
  static const EVP_MD* Algoritmo(TSSLDgst Digest);
  // The data of a certificate.
  static void LerDados(X509* cert, TDadosCertificado& dados);

private:
  void Libera();
  X509* cert_ = nullptr;
  EVP_PKEY* chave_ = nullptr;
};

} // namespace kit
