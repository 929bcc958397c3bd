/*
 * Holds one X.509 certificate and its private key through OpenSSL, and uses them to hash, sign,
 * verify and export PEM. PFX data, from the facade or from files in the store folder, passes
 * through AbrePfx, which either returns a matching pair or throws. The loaders then put the pair
 * in cert_ and chave_, which this object owns and Libera frees. Signing and signature checks first
 * ask the base class to load the certificate if needed. The store methods open each file with the
 * facade's single password and pass over those that fail.
 */
#include "fiscal/nfe/signing/KitDFeOpenSSL.h"

#include "platform/ui/bvPresenter.h"

#include <QDateTime>
#include <QTimeZone>
#include <QDir>
#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

namespace kit {

namespace {

// Reports the oldest queued error and drops the rest, so a later failure cannot show a stale
// reason. The text is empty when nothing was queued.
QString ErroOpenSSL()
{
  const unsigned long e = ERR_get_error();
  ERR_clear_error();
  if (!e) return {};
  char buf[256];
  ERR_error_string_n(e, buf, sizeof buf);
  return QString::fromLatin1(buf);
}

// Gives local time, or 0 for a missing or unreadable date. The struct counts years from 1900 and
// months from 0, so tm_year 125 with tm_mon 0 is January 2025.
TDateTime DataAsn1(const ASN1_TIME* t)
{
  struct tm tm {};
  if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return 0;
  const QDateTime utc(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday),
                      QTime(tm.tm_hour, tm.tm_min, tm.tm_sec), Qt::UTC);
  return bv::FromQDateTime(utc.toLocalTime());
}

QString Nome(const X509_NAME* n)
{
  BIO* b = BIO_new(BIO_s_mem());
  // The reversed order puts the last stored part first: a name stored as C, O, CN prints as
  // "CN=..., O=..., C=...". Values come out as UTF-8, which is why they are decoded that way
  // below.
  X509_NAME_print_ex(b, n, 0,
                     XN_FLAG_SEP_CPLUS_SPC | XN_FLAG_DN_REV | XN_FLAG_FN_SN | ASN1_STRFLGS_UTF8_CONVERT);
  char* p = nullptr;
  const long len = BIO_get_mem_data(b, &p);
  // The pointer belongs to the BIO, so the text must be copied before BIO_free.
  QString r = QString::fromUtf8(p, int(len));
  BIO_free(b);
  return r;
}

// A plain pair of owning pointers with no destructor: whoever receives it must free both or keep
// both.
struct Pkcs12 {
  X509* cert = nullptr;
  EVP_PKEY* chave = nullptr;
};

// Certificates exported by Windows protect their bags with RC2 and 3DES, which OpenSSL keeps in its legacy
// provider; loading it beside the default one lets those files open.
struct Provedores {
  // Once a provider is loaded explicitly, OpenSSL no longer loads the default one by itself, so it
  // has to be requested too.
  OSSL_PROVIDER* padrao = OSSL_PROVIDER_load(nullptr, "default");
  OSSL_PROVIDER* legado = OSSL_PROVIDER_load(nullptr, "legacy");
  // An installation may lack the legacy module; its pointer is then null and the load error is
  // dropped here so that it is not blamed on a later call.
  Provedores() { ERR_clear_error(); }
  ~Provedores()
  {
    if (legado) OSSL_PROVIDER_unload(legado);
    if (padrao) OSSL_PROVIDER_unload(padrao);
  }
};

void CarregaAlgoritmosLegados()
{
  // A function static is built once, on the first call, and the providers stay loaded until the
  // program ends.
  static Provedores provedores;
}

// Opens PKCS#12 data; the messages name what went wrong without the password.
Pkcs12 AbrePfx(const QByteArray& dados, const QByteArray& senha)
{
  CarregaAlgoritmosLegados();
  ERR_clear_error();
  BIO* b = BIO_new_mem_buf(dados.constData(), int(dados.size()));
  PKCS12* p12 = d2i_PKCS12_bio(b, nullptr);
  BIO_free(b);
  if (!p12) throw EKitDFeException(QStringLiteral("Dados do certificado PFX inválidos"));
  const char* pass = senha.isEmpty() ? "" : senha.constData();
  // The MAC is checked before parsing so that a wrong password gets its own message. An empty
  // password has two encodings in PKCS#12, an empty string and no password at all, so both are
  // tried.
  if (!PKCS12_verify_mac(p12, pass, int(senha.size())) &&
      !(senha.isEmpty() && PKCS12_verify_mac(p12, nullptr, 0))) {
    PKCS12_free(p12);
    ERR_clear_error();
    throw EKitDFeException(QStringLiteral("Senha do certificado inválida"));
  }
  Pkcs12 r;
  STACK_OF(X509)* ca = nullptr;
  const int ok = PKCS12_parse(p12, pass, &r.chave, &r.cert, &ca);
  PKCS12_free(p12);
  // Extra chain certificates in the file are not kept; only the key and its own certificate go on.
  sk_X509_pop_free(ca, X509_free);
  if (!ok) {
    const QString e = ErroOpenSSL();
    throw EKitDFeException(QStringLiteral("Erro ao ler o certificado PFX: ") + e);
  }
  // Parsing can succeed with the key or the certificate absent, so each is tested, and the half
  // that did arrive is freed before throwing.
  if (!r.chave) {
    X509_free(r.cert);
    throw EKitDFeException(QStringLiteral("O certificado PFX não contém a chave privada"));
  }
  if (!r.cert) {
    EVP_PKEY_free(r.chave);
    throw EKitDFeException(QStringLiteral("O arquivo PFX não contém um certificado"));
  }
  if (X509_check_private_key(r.cert, r.chave) != 1) {
    X509_free(r.cert);
    EVP_PKEY_free(r.chave);
    ERR_clear_error();
    throw EKitDFeException(QStringLiteral("A chave privada do PFX não corresponde ao certificado"));
  }
  return r;
}

// Takes over the BIO: it copies the contents and frees it, so the caller must not use it again.
QByteArray Pem(BIO* b)
{
  char* p = nullptr;
  const long len = BIO_get_mem_data(b, &p);
  QByteArray r(p, int(len));
  BIO_free(b);
  return r;
}

// Looks only in the folder itself, sorted by name, so if two files hold the same serial number the
// first name wins on lookup.
QStringList ArquivosStore(const QString& pasta)
{
  QStringList r;
  const QDir d(pasta);
  for (const QString& n : d.entryList({QStringLiteral("*.pfx"), QStringLiteral("*.p12")}, QDir::Files, QDir::Name))
    r << d.filePath(n);
  return r;
}

// An unreadable file gives empty bytes, which AbrePfx rejects as invalid PFX data.
QByteArray LeArquivo(const QString& nome)
{
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL* ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) {}

TDFeOpenSSL::~TDFeOpenSSL() { Libera(); }

// Safe to repeat: the free functions accept null, and the pointers are cleared so that a later
// load or the destructor cannot free them twice.
void TDFeOpenSSL::Libera()
{
  X509_free(cert_);
  EVP_PKEY_free(chave_);
  cert_ = nullptr;
  chave_ = nullptr;
}

const EVP_MD* TDFeOpenSSL::Algoritmo(TSSLDgst Digest)
{
  const EVP_MD* md = nullptr;
  switch (Digest) {
  case dgstMD5: md = EVP_md5(); break;
  case dgstRMD160: md = EVP_get_digestbyname("RIPEMD160"); break;
  case dgstMD2:
  case dgstMD4: md = EVP_get_digestbyname(Digest == dgstMD2 ? "MD2" : "MD4"); break;
  case dgstSHA:
  case dgstSHA1: md = EVP_sha1(); break;
  case dgstSHA256: md = EVP_sha256(); break;
  case dgstSHA512: md = EVP_sha512(); break;
  }
  // Digests fetched by name may be absent from the OpenSSL build, and a value with no case also
  // ends here as null.
  if (!md) throw EKitDFeException(QStringLiteral("Digest %1 não suportado nesta compilação").arg(int(Digest)));
  return md;
}

void TDFeOpenSSL::CarregarCertificadoDeDadosPFX()
{
  // The old pair goes first, so a failed load leaves no certificate rather than the previous one.
  Libera();
  QByteArray senha = FpDFeSSL->Senha();
  try {
    const Pkcs12 p = AbrePfx(FpDFeSSL->DadosPFX(), senha);
    cert_ = p.cert;
    chave_ = p.chave;
  } catch (...) {
    Apaga(senha);
    throw;
  }
  Apaga(senha);
}

void TDFeOpenSSL::CarregarCertificadoDeNumeroSerie()
{
  const QString serie = FpDFeSSL->NumeroSerie();
  QByteArray senha = FpDFeSSL->Senha();
  for (const QString& arquivo : ArquivosStore(FpDFeSSL->PastaStore())) {
    Pkcs12 p;
    try {
      // A file that is damaged or has another password must not stop the search.
      p = AbrePfx(LeArquivo(arquivo), senha);
    } catch (const EKitDFeException&) {
      continue;
    }
    TDadosCertificado d;
    LerDados(p.cert, d);
    // The match is on the exact text LerDados produces. The current pair is released only now, so
    // an unsuccessful search leaves it in place.
    if (d.NumeroSerie == serie) {
      Libera();
      cert_ = p.cert;
      chave_ = p.chave;
      Apaga(senha);
      return;
    }
    X509_free(p.cert);
    EVP_PKEY_free(p.chave);
  }
  Apaga(senha);
  throw EKitDFeException(QStringLiteral("Certificado número de série %1 não encontrado em %2")
                             .arg(serie, FpDFeSSL->PastaStore()));
}

void TDFeOpenSSL::LerDados(X509* cert, TDadosCertificado& d)
{
  d.Clear();
  BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(cert), nullptr);
  // BN_bn2hex writes whole bytes, so serial 2748 becomes "0ABC", leading zero included; searches
  // must use that form.
  char* hex = BN_bn2hex(bn);
  d.NumeroSerie = QString::fromLatin1(hex).toUpper();
  OPENSSL_free(hex);
  BN_free(bn);
  d.SetSubjectName(Nome(X509_get_subject_name(cert)));
  d.SetIssuerName(Nome(X509_get_issuer_name(cert)));
  d.DataVenc = DataAsn1(X509_get0_notAfter(cert));
  d.DataInicioValidade = DataAsn1(X509_get0_notBefore(cert));
  d.Tipo = tpcA1;
  unsigned char* der = nullptr;
  // With a null pointer i2d_X509 allocates the buffer itself, hence the OPENSSL_free at the end.
  const int n = i2d_X509(cert, &der);
  if (n > 0) {
    const QByteArray bytes(reinterpret_cast<const char*>(der), n);
    d.DERBase64 = QString::fromLatin1(bytes.toBase64());
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    // The thumbprint is the SHA-1 of the DER form: 20 bytes, shown as 40 upper-case hex digits.
    X509_digest(cert, EVP_sha1(), md, &len);
    d.ThumbPrint = QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(md), int(len)).toHex().toUpper());
  }
  OPENSSL_free(der);
}

void TDFeOpenSSL::LerInfoCertificadoCarregado()
{
  if (cert_) LerDados(cert_, DadosCertificado());
}

QString TDFeOpenSSL::Versao() { return QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)); }

// Returns raw bytes, not hex or Base64: the digest itself, or with Assina a signature over the
// data's digest made with the private key.
QByteArray TDFeOpenSSL::CalcHash(const QByteArray& dados, TSSLDgst Digest, bool Assina)
{
  const EVP_MD* md = Algoritmo(Digest);
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  QByteArray r;
  bool ok = false;
  if (!Assina) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    ok = EVP_DigestInit_ex(ctx, md, nullptr) == 1 &&
         EVP_DigestUpdate(ctx, dados.constData(), size_t(dados.size())) == 1 &&
         EVP_DigestFinal_ex(ctx, out, &n) == 1;
    if (ok) r = QByteArray(reinterpret_cast<const char*>(out), int(n));
  } else {
    CarregarCertificadoSeNecessario();
    if (!chave_) {
      EVP_MD_CTX_free(ctx);
      throw EKitDFeException(QStringLiteral("Certificado sem chave privada: não é possível assinar"));
    }
    size_t n = 0;
    // The first final call, with no buffer, only asks for the largest signature size. The second
    // writes the signature and sets n to the real length, so the array is resized again; a
    // 2048-bit RSA key gives 256 bytes.
    ok = EVP_DigestSignInit(ctx, nullptr, md, nullptr, chave_) == 1 &&
         EVP_DigestSignUpdate(ctx, dados.constData(), size_t(dados.size())) == 1 &&
         EVP_DigestSignFinal(ctx, nullptr, &n) == 1;
    if (ok) {
      r.resize(qsizetype(n));
      ok = EVP_DigestSignFinal(ctx, reinterpret_cast<unsigned char*>(r.data()), &n) == 1;
      r.resize(qsizetype(n));
    }
  }
  EVP_MD_CTX_free(ctx);
  if (!ok) throw EKitDFeException(QStringLiteral("Erro ao calcular Hash: ") + ErroOpenSSL());
  return r;
}

// Hash holds raw bytes in both modes. The signed mode needs only the certificate's public key, and
// it answers false for a wrong signature as well as for an OpenSSL failure.
bool TDFeOpenSSL::ValidarHash(const QByteArray& dados, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
  if (!Assinado) return CalcHash(dados, Digest, false) == Hash;
  CarregarCertificadoSeNecessario();
  EVP_PKEY* pub = cert_ ? X509_get0_pubkey(cert_) : nullptr;
  if (!pub) throw EKitDFeException(QStringLiteral("Certificado não carregado"));
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  const bool ok = EVP_DigestVerifyInit(ctx, nullptr, Algoritmo(Digest), nullptr, pub) == 1 &&
                  EVP_DigestVerifyUpdate(ctx, dados.constData(), size_t(dados.size())) == 1 &&
                  EVP_DigestVerifyFinal(ctx, reinterpret_cast<const unsigned char*>(Hash.constData()),
                                        size_t(Hash.size())) == 1;
  EVP_MD_CTX_free(ctx);
  // A signature that does not match can leave entries in the error queue, which would otherwise
  // surface in a later message.
  ERR_clear_error();
  return ok;
}

void TDFeOpenSSL::DescarregarCertificado()
{
  Libera();
  TDFeSSLCryptClass::DescarregarCertificado();
}

void TDFeOpenSSL::LerCertificadosStore()
{
  ListaCertificados().Clear();
  QByteArray senha = FpDFeSSL->Senha();
  for (const QString& arquivo : ArquivosStore(FpDFeSSL->PastaStore())) {
    try {
      const Pkcs12 p = AbrePfx(LeArquivo(arquivo), senha);
      // The entry is added only after the file has opened, so skipped files leave no blank rows.
      // LerDados copies what it needs, and the pair can be freed at once.
      LerDados(p.cert, *ListaCertificados().New());
      X509_free(p.cert);
      EVP_PKEY_free(p.chave);
    } catch (const EKitDFeException&) {
      // a PFX of another password is not this user's certificate
    }
  }
  Apaga(senha);
}

QString TDFeOpenSSL::SelecionarCertificado()
{
  LerCertificadosStore();
  TListaCertificados& lista = ListaCertificados();
  if (lista.Count() == 0)
    throw EKitDFeException(QStringLiteral("Nenhum certificado encontrado em %1").arg(FpDFeSSL->PastaStore()));
  QString rotulo = QStringLiteral("Número de série do certificado:");
  for (int i = 0; i < lista.Count(); ++i) {
    const TDadosCertificado* c = lista.GetObject(i);
    rotulo += QStringLiteral("\n%1 - %2 - %3")
                  .arg(c->NumeroSerie, c->RazaoSocial(),
                       bv::ToQDateTime(c->DataVenc).toString(QStringLiteral("dd/MM/yyyy")));
  }
  bv::ui::PedidoCampo pedido;
  pedido.Titulo = QStringLiteral("Selecionar certificado");
  pedido.Rotulo = rotulo;
  pedido.Texto = lista.GetObject(0)->NumeroSerie;
  // An empty answer accepts the text and any other is the message for the operator. Input is
  // trimmed and upper-cased because the listed serial numbers are upper-case hex.
  pedido.Valida = [&lista](const QString& t) {
    const QString s = t.trimmed().toUpper();
    for (int i = 0; i < lista.Count(); ++i)
      if (lista.GetObject(i)->NumeroSerie == s) return QString();
    return QStringLiteral("Certificado não encontrado");
  };
  QString escolhido;
  // Cancelling gives an empty text. Otherwise the same normalization as in the check is applied,
  // so the result equals a listed serial number.
  if (!bv::ui::GetPresenter()->ObterCampo(pedido, escolhido)) return {};
  return escolhido.trimmed().toUpper();
}

bool TDFeOpenSSL::CarregarCertificadoPublico(const QString& DadosX509Base64)
{
  const QByteArray der = QByteArray::fromBase64(DadosX509Base64.toLatin1());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  // Decoded before Libera, so bad data returns false and leaves the current certificate untouched.
  // On success any private key held is dropped as well, since only a public certificate comes in.
  X509* c = d2i_X509(nullptr, &p, long(der.size()));
  if (!c) {
    ERR_clear_error();
    return false;
  }
  Libera();
  cert_ = c;
  LerInfoCertificadoCarregado();
  certificadoLido_ = true;
  return true;
}

QByteArray TDFeOpenSSL::CertificadoPEM() const
{
  if (!cert_) return {};
  BIO* b = BIO_new(BIO_s_mem());
  PEM_write_bio_X509(b, cert_);
  return Pem(b);
}

QByteArray TDFeOpenSSL::ChavePrivadaPEM() const
{
  if (!chave_) return {};
  BIO* b = BIO_new(BIO_s_mem());
  // No cipher is given, so the key comes out unencrypted. The caller receives a plain copy to
  // dispose of, as TDFeHttpCurl::Execute does through Apaga after the request.
  PEM_write_bio_PrivateKey(b, chave_, nullptr, nullptr, 0, nullptr, nullptr);
  return Pem(b);
}

} // namespace kit
