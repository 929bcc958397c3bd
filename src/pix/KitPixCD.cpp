/*
 * Connects an application to a Pix payment provider, from obtaining a token to reading the answer,
 * and builds static and dynamic QR codes. TKitPixCD keeps the settings (proxy, time-out,
 * environment, receiver, log) and TKitPSP does the transport; each points at the other without
 * owning it. PrepararHTTP authenticates and then empties the request state, so path, query and
 * body have to be set after it and before AcessarEndPoint, which sends them and leaves the outcome
 * in Http. Log lines are masked in TKitPixCD::RegistrarLog before they reach an event or the file.
 * ValidarSegurancaCopiaECola compares a created charge with the signed payload behind its
 * location, and TKitPSPCertificate adds client certificates to each transmission.
 */
#include "pix/KitPixCD.h"

#include "pix/KitPIXBRCode.h"
#include "pix/KitPixEndPointCobV.h"
#include "pix/KitPixEndPointRec.h"
#include "pix/KitPixEndPoints.h"
#include "platform/net/bvHttpsCliente.h"
#include "platform/xml/KitStrings.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/sha.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <zlib.h>

#include <array>

namespace kit::pix {

namespace {

const QString kMascara = QStringLiteral("****");
// 16 MiB, the ceiling for an answer both while it is being inflated and, in TransmitirHttp, when
// it came without compression.
constexpr qsizetype kRespostaMaxima = 16 * 1024 * 1024;

QString Nome(const void* p, const std::type_info& t) { return NomeClasse(p, t); }

// An answer compressed with gzip or zlib, inflated up to a limit; the bytes unchanged when they are no
// such stream.
QByteArray Descomprime(const QByteArray& dados)
{
  // Both signature tests below read two bytes, so anything shorter goes back as it is.
  if (dados.size() < 2) return dados;
  const auto b0 = uint8_t(dados[0]), b1 = uint8_t(dados[1]);
  const bool gzip = b0 == 0x1F && b1 == 0x8B;
  // A zlib header has method 8 in the low half of its first byte, a window size of at most 7 in
  // the high half, and both bytes read as one number divide by 31: 0x78 0x9C gives 30876 = 31 *
  // 996. JSON starting with '{' (0x7B) has 11 in the low half and is not taken for one.
  const bool zlib = (b0 & 0x0F) == 8 && (b0 >> 4) <= 7 && (b0 * 256 + b1) % 31 == 0;
  if (!gzip && !zlib) return dados;
  z_stream z{};
  // 15 is the largest window; adding 32 makes zlib tell gzip and zlib headers apart by itself.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return dados;
  QByteArray out;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  char buf[16384];
  int rc = Z_OK;
  // A truncated stream does not loop for ever: once the input is used up, inflate returns
  // Z_BUF_ERROR and the loop ends.
  while (rc == Z_OK) {
    z.next_out = reinterpret_cast<Bytef*>(buf);
    z.avail_out = sizeof buf;
    rc = inflate(&z, Z_NO_FLUSH);
    out.append(buf, qsizetype(sizeof buf - z.avail_out));
    // Tested after each block of 16 KiB, so a small body that expands enormously is dropped at
    // most one block past the limit. inflateEnd has to come before the throw, as z has no
    // destructor to free its state.
    if (out.size() > kRespostaMaxima) {
      inflateEnd(&z);
      throw EKitPixHttpException(QStringLiteral("Resposta do PSP grande demais"));
    }
  }
  inflateEnd(&z);
  // Leaving the loop is not success: without the end mark of the stream the data is refused rather
  // than returned in part.
  if (rc != Z_STREAM_END) throw EKitPixHttpException(QStringLiteral("Resposta comprimida inválida"));
  return out;
}

QString HostDe(const QString& url)
{
  const QUrl u(url);
  return u.scheme().toLower() + QLatin1String("://") + u.host().toLower() + QLatin1Char(':') +
         QString::number(u.port(443));
}

QByteArray LeArquivo(const QString& arquivo)
{
  QFile f(arquivo);
  // The path goes into the message because the settings may name several files. An empty file is
  // no error here; the content check that follows refuses it.
  if (!f.open(QIODevice::ReadOnly))
    throw EKitPixHttpException(QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo));
  return f.readAll();
}

// A certificate file the settings name holds what its kind needs: a PKCS#12 structure, a certificate,
// a private key; otherwise it is refused with its path before anything is sent.
void ChecaConteudoCertificado(const QByteArray& conteudo, const QString& arquivo, int tipo)
{
  bool ok = false;
  // Kind 0 is PKCS#12, 1 a certificate, any other value a private key.
  if (tipo == 0) {
    const auto* p = reinterpret_cast<const unsigned char*>(conteudo.constData());
    // Only the structure is parsed; the password is not tried. d2i_PKCS12 advances the pointer it
    // is given, hence the local p instead of the buffer's own.
    if (PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(conteudo.size()))) {
      ok = true;
      PKCS12_free(p12);
    }
  } else if (tipo == 1) {
    BIO* bio = BIO_new_mem_buf(conteudo.constData(), int(conteudo.size()));
    // Reads PEM only. The caller passes the content through PIXParaPem first, so a DER file
    // arrives here already wrapped.
    if (X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      ok = true;
      X509_free(x);
    }
    BIO_free(bio);
  } else {
    // A text test that fits "RSA PRIVATE KEY-----" and "ENCRYPTED PRIVATE KEY-----" alike; the key
    // itself is not decoded. A file PIXParaPem could not read comes back unchanged and fails here.
    ok = conteudo.contains("PRIVATE KEY-----");
  }
  if (!ok) throw EKitPixHttpException(QStringLiteral("Certificado inválido no arquivo %1").arg(arquivo));
}

QString DataHoraLog(TDateTime dt) { return bv::ToQDateTime(dt).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")); }

QString CabecalhosTexto(const QList<QPair<QByteArray, QByteArray>>& cabecalhos)
{
  // The "name: value" form, one header a line, is what the header pattern of PIXMascararSegredos
  // looks for; another layout would let an Authorization value through to the log.
  QString r;
  for (const auto& [n, v] : cabecalhos) r += QString::fromUtf8(n + ": " + v) + QLatin1Char('\n');
  return r;
}

// A body a hook changed: at level 3 the line that says so, at level 4 the body as it was (masked as
// every line is).
void LogCorpoAlterado(const TKitPSP& psp, const QString& alterado, const QString& original, const QByteArray& antes)
{
  // The two cases exclude each other: from level 4 up the original is written in place of the
  // notice. Within AcessarEndPoint the changed body still shows in the request or answer line
  // logged afterwards.
  if (psp.NivelLog() > 3)
    psp.RegistrarLog(original + QLatin1Char('\n') + QString::fromUtf8(antes));
  else if (psp.NivelLog() > 2)
    psp.RegistrarLog(alterado);
}

QByteArray Base64UrlLento(QStringView parte);

// Base64url or Base64, padded or not; other characters are skipped (those take the slow way).
QByteArray Base64Url(QStringView parte)
{
  // Built at compile time: the value of each Base64 character, -1 for the rest. '-' and '_' share
  // the values of '+' and '/', which is how one table reads both alphabets.
  static constexpr auto valores = [] {
    std::array<int8_t, 128> v{};
    v.fill(-1);
    for (int i = 0; i < 26; ++i) {
      v[size_t('A' + i)] = int8_t(i);
      v[size_t('a' + i)] = int8_t(26 + i);
    }
    for (int i = 0; i < 10; ++i) v[size_t('0' + i)] = int8_t(52 + i);
    v['+'] = v['-'] = 62;
    v['/'] = v['_'] = 63;
    return v;
  }();
  // Four characters carry three bytes, so this is the room needed without padding: 43 characters
  // give 32 bytes, 86 give 64.
  QByteArray r(parte.size() * 3 / 4, Qt::Uninitialized);
  char* o = r.data();
  uint32_t bits = 0;
  int n = 0;
  // Each character adds six bits and a byte leaves as soon as eight are there. "TWE" is 19, 22, 4:
  // after 12 bits 'M' goes out, after the next six 'a', and the two bits left over are dropped.
  for (const QChar c : parte) {
    const char16_t u = c.unicode();
    const int v = u < 128 ? valores[u] : -1;
    // '=' has no value in the table either, so padded text also starts over in the slow decoder
    // and what was written to r is discarded.
    if (v < 0) return Base64UrlLento(parte);
    bits = (bits << 6) | uint32_t(v);
    if ((n += 6) >= 8) {
      n -= 8;
      *o++ = char(bits >> n);
    }
  }
  r.truncate(o - r.constData());
  return r;
}

QByteArray Base64UrlLento(QStringView parte)
{
  QByteArray b = parte.toLatin1();
  // fromBase64 reads the standard alphabet by default and skips what lies outside it, so the URL
  // characters must be exchanged first or they would vanish from the data.
  b.replace('-', '+').replace('_', '/');
  while (b.size() % 4) b += '=';
  return QByteArray::fromBase64(b);
}

} // namespace

// ---- masking

QString PIXMascararSegredos(const QString& linha)
{
  // The alternative "$" covers a block cut short: without an END line, the mask runs to the end of
  // the text.
  static const QRegularExpression pem(QStringLiteral("-----BEGIN [^-]+-----[\\s\\S]*?(-----END [^-]+-----|$)"));
  // A secret's name followed by a colon, wherever it stands (a header line, a sentence): the rest of its
  // line goes.
  static const QRegularExpression cabecalho(
      QStringLiteral("(?i)((?<![\\w-])(?:Authorization|Proxy-Authorization|x-sandbox-token|gw-dev-app-key|"
                     "gw-app-key|X_CHALLENGE|WWW-Authenticate|Proxy-Authenticate|Cookie|Set-Cookie|x-api-key|"
                     "client_secret|access_token|refresh_token|id_token|password|senhaPFX|private_key)\\s*:)"
                     "[^\\r\\n]*"));
  // Catches a token in the middle of a sentence, where no header name stands before it.
  static const QRegularExpression credencial(QStringLiteral("(?i)\\b(Bearer|Basic)\\s+[A-Za-z0-9._~+/=-]+"));
  // A backslash is consumed together with the character after it, so an escaped quote does not end
  // the value early: {"senha":"a\"b"} becomes {"senha":"****"}.
  static const QRegularExpression membro(QStringLiteral(
      "(?i)(\"(?:access_token|refresh_token|id_token|client_secret|password|senha|senhaPFX|private_key|"
      "privateKey|chavePrivada|pfx|pem|certificado|certificate|key)\"\\s*:\\s*\")(?:[^\"\\\\]|\\\\.)*\""));
  // Form bodies and query strings: the value ends at '&', white space or a quote, so the
  // parameters after it stay readable.
  static const QRegularExpression formulario(
      QStringLiteral("(?i)\\b((?:access_token|refresh_token|id_token|client_secret|password|gw-dev-app-key|"
                     "gw-app-key|x-sandbox-token|x-api-key)=)[^&\\s\"]*"));
  QString r = linha;
  // Has to run first. The header pattern stops at the end of a line, so on "private_key:
  // -----BEGIN ..." it would remove the BEGIN mark and leave the following key lines unrecognised.
  r.replace(pem, kMascara);
  r.replace(cabecalho, QStringLiteral("\\1 ") + kMascara);
  r.replace(credencial, QStringLiteral("\\1 ") + kMascara);
  r.replace(membro, QStringLiteral("\\1") + kMascara + QLatin1Char('"'));
  r.replace(formulario, QStringLiteral("\\1") + kMascara);
  return r;
}

// ---- receiver

void TKitPixRecebedor::SetNome(const QString& v) { nome_ = RemoveAcentosBRCode(v.trimmed().left(25)); }
// Like the 25 characters of the name, 15 is the most a BR Code admits for the city. The cut is
// made on the trimmed text, before accents are removed.
void TKitPixRecebedor::SetCidade(const QString& v) { cidade_ = RemoveAcentosBRCode(v.trimmed().left(15)); }

void TKitPixRecebedor::SetCEP(const QString& v)
{
  // Punctuation is dropped, "01310-100" becoming "01310100"; the number of digits is not checked.
  QString d;
  for (QChar c : v)
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d += c;
  cep_ = d;
}

void TKitPixRecebedor::SetUF(const QString& v)
{
  const QString t = v.trimmed();
  // Empty is accepted and clears the field. Otherwise PIXValidarUF answers with an error text,
  // empty when the value is good, and the old value survives a refusal.
  if (!t.isEmpty()) {
    const QString erro = PIXValidarUF(t);
    if (!erro.isEmpty()) throw EKitPixException(erro);
  }
  uf_ = t;
}

void TKitPixRecebedor::SetCodCategoriaComerciante(int32_t v)
{
  // 0 passes besides the range in the message; 1 to 99 and negative numbers do not.
  if (v != 0 && (v < 100 || v > 9999)) throw EKitPixException(QStringLiteral("MCC fora da Faixa, 0100-9999"));
  mcc_ = v;
}

// ---- query

QString PIXCodificarURL(const QString& texto)
{
  // Works on the Windows-1252 bytes of the text, not on UTF-8: "a b&ç" becomes "a%20b%26%E7", with
  // a single escape for the accented letter.
  static const QByteArray reservados = " \"#%&+/:;<=>?@[\\]^`{|}";
  QString r;
  for (const char ch : ParaWindows1252(texto)) {
    const auto b = uint8_t(ch);
    // Control characters, DEL and every byte of an accented letter fall outside 32 to 126, so the
    // list needs to name only printable ASCII.
    if (b < 32 || b >= 127 || reservados.contains(ch))
      r += QString::asprintf("%%%02X", b);
    else
      r += QLatin1Char(ch);
  }
  return r;
}

QString TKitQueryParams::Value(const QString& nome) const
{
  // The first entry of that name wins, and the comparison minds letter case. A missing name and an
  // empty value both come back as empty text.
  for (const auto& [n, v] : itens_)
    if (n == nome) return v;
  return {};
}

QString TKitQueryParams::AsURL() const
{
  QStringList partes;
  // An entry without a name is left out, while one without a value is kept as "name=".
  for (const auto& [n, v] : itens_)
    if (!n.isEmpty()) partes << PIXCodificarURL(n) + QLatin1Char('=') + PIXCodificarURL(v);
  return partes.join(QLatin1Char('&'));
}

void TKitQueryParams::SetAsURL(const QString& texto)
{
  Clear();
  QString t = texto.trimmed();
  if (t.startsWith(QLatin1Char('?'))) t.remove(0, 1);
  const QString decodificado = DeWindows1252(QByteArray::fromPercentEncoding(ParaWindows1252(t)));
  if (decodificado.isEmpty()) return;
  for (const QString& e : decodificado.split(QLatin1Char('&'))) {
    const qsizetype i = e.indexOf(QLatin1Char('='));
    // Only the first '=' divides, so "a=b=c" gives the name "a" and the value "b=c"; a piece
    // without '=' becomes a name with an empty value.
    Add(i < 0 ? e : e.left(i), i < 0 ? QString() : e.mid(i + 1));
  }
}

// ---- secrets in memory

QByteArray TKitSegredo::Embaralha(const QByteArray& dados, const QByteArray& chave)
{
  QByteArray r = dados;
  if (chave.isEmpty()) return r;
  // The key repeats along the data. XOR undoes itself, so the same call stores and restores: under
  // the key byte '1', 'A' (0x41) becomes 0x70 and then 'A' again. A byte equal to its key byte is
  // left alone in both directions, where XOR would give zero.
  for (qsizetype i = 0; i < r.size(); ++i) {
    const char k = chave[i % chave.size()];
    if (r[i] != k) r[i] = char(r[i] ^ k);
  }
  return r;
}

QByteArray TKitSegredo::Valor() const { return Embaralha(dados_, chave_); }

bool TKitSegredo::Atribui(const QByteArray& valor)
{
  // Scrambles the new value with the old key and compares the results. False tells the caller that
  // nothing changed, which is how SetClientID and SetClientSecret avoid dropping a valid token.
  // The first call has no key yet and counts as a change.
  if (!chave_.isEmpty() && Embaralha(valor, chave_) == dados_) return false;
  chave_ = QTime::currentTime().toString(QStringLiteral("hhmmsszzz")).toLatin1();
  dados_ = Embaralha(valor, chave_);
  return true;
}

// ---- HTTP state

void TKitHttpPix::Limpa()
{
  // Proxy, time limit, protocol and the client certificate fields are not reset here.
  // ConfigurarHTTP and TKitPSPCertificate::ConfigurarHeaders renew theirs at each transmission.
  Cabecalhos.clear();
  Documento.clear();
  TipoMime.clear();
  ResultCode = 0;
  TextoStatus.clear();
  CabecalhosResposta.clear();
  Resposta.clear();
  UltimoErro.clear();
  UltimoErroSocket = 0;
  CertificadoRecusado = false;
}

QByteArray TKitHttpPix::CabecalhoResposta(const QByteArray& nome) const
{
  // Header names ignore letter case in HTTP, and HTTP/2 sends them in lower case, so an exact
  // comparison would miss them. The first match is returned, empty if there is none.
  for (const auto& [n, v] : CabecalhosResposta)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
  return {};
}

// ---- component

TKitPixCD::TKitPixCD() = default;

TKitPixCD::~TKitPixCD()
{
  // The provider outlives this object when the application owns both; without this its destructor
  // and its log calls would use a dead pointer.
  if (psp_) psp_->pixcd_ = nullptr;
}

void TKitPixCD::SetPSP(TKitPSP* psp)
{
  // Also ends the mutual calls: SetKitPixCD calls back here with the provider already stored.
  if (psp == psp_) return;
  RegistrarLog(psp ? QStringLiteral("Atribuindo PSP: %1, Nome: %2").arg(Nome(psp, typeid(*psp)), psp->NomeComponente)
                   : QStringLiteral("Atribuindo PSP: Nil"),
               1);
  TKitPSP* antigo = psp_;
  psp_ = psp;
  // Kept as text for ~TKitPSP, where the derived part is already gone and typeid would name the
  // base class.
  classePsp_ = psp ? Nome(psp, typeid(*psp)) : QString();
  // psp_ was set above before either object is told, so whichever setter is called first, the
  // second call finds its pointer equal and returns. The old provider is released only if it still
  // points here.
  if (antigo && antigo->pixcd_ == this) antigo->pixcd_ = nullptr;
  if (psp) psp->SetKitPixCD(this);
  if (OnQuandoAlterarPSP) OnQuandoAlterarPSP();
}

void TKitPixCD::RegistrarLog(const QString& linha, int nivel)
{
  // The level filters the file alone; the event receives lines of any level. Callers for whom
  // building the line is costly therefore test NivelLog() themselves.
  const bool arquivo = NivelLog >= nivel && !ArqLOG.isEmpty();
  if (!QuandoGravarLog && !arquivo) return; // nobody reads the line: not even masked
  const QString segura = PIXMascararSegredos(linha);
  bool tratado = false;
  if (QuandoGravarLog) QuandoGravarLog(segura, tratado);
  // A handler that sets tratado has dealt with the line and keeps it out of the file.
  if (tratado || !arquivo) return;
  QFile f(ArqLOG);
  // A log file that cannot be opened is passed over, so logging does not stop a payment. The file
  // is opened and closed for each line.
  if (!f.open(QIODevice::Append)) return;
  f.write(ParaWindows1252(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm:ss:zzz")) +
                          QStringLiteral(" - ") + segura) +
          "\r\n");
}

// Throws by the declared type: an object of a derived class would reach the caller as
// EKitPixException. TKitPSP::RegistrarErroERelancar is the one that keeps the HTTP and PSP types.
void TKitPixCD::RegistrarErroERelancar(const EKitPixException& e)
{
  RegistrarLog(Nome(&e, typeid(e)) + QStringLiteral(": ") + e.Message(), 1);
  throw e;
}

QString TKitPixCD::GerarQRCodeEstatico(Currency valor, const QString& infoAdicional, const QString& txid)
{
  // RegistrarErroERelancar does not return, so psp_ can be used on the next line.
  if (!psp_) RegistrarErroERelancar(EKitPixException(QStringLiteral("Componente KitPSP não atribuido")));
  return GerarQRCodeEstatico(psp_->ChavePIX(), valor, infoAdicional, txid);
}

QString TKitPixCD::GerarQRCodeEstatico(const QString& chavePix, Currency valor, const QString& infoAdicional,
                                       const QString& txid)
{
  RegistrarLog(QStringLiteral("GerarQRCodeEstatico( %1, %2, %3, %4 )").arg(valor.ToString(), chavePix, infoAdicional, txid), 1);
  QString erros;
  // The errors are gathered, one a line, so the caller learns of all the missing data in a single
  // exception.
  if (Recebedor.Nome().isEmpty()) erros += QStringLiteral("Nome do Recebedor não informado\n");
  if (Recebedor.Cidade().isEmpty()) erros += QStringLiteral("Cidade do Recebedor não informada\n");
  if (chavePix.isEmpty()) erros += QStringLiteral("Chave Pix não informada\n");
  if (PIXDetectarTipoChave(chavePix) == TKitPIXTipoChave::tchNenhuma) erros += QStringLiteral("Chave Pix inválida\n");
  if (!erros.isEmpty()) RegistrarErroERelancar(EKitPixException(erros));
  TKitPIXQRCodeEstatico qr;
  qr.Clear();
  qr.SetMerchantName(Recebedor.Nome());
  qr.SetMerchantCity(Recebedor.Cidade());
  qr.SetPostalCode(Recebedor.CEP());
  qr.SetPixKey(chavePix);
  qr.SetTransactionAmount(valor);
  qr.SetAdditionalInfo(infoAdicional);
  qr.SetTxId(txid);
  const QString r = qr.AsString();
  RegistrarLog(QStringLiteral("   ") + r, 1);
  return r;
}

QString TKitPixCD::GerarQRCodeDinamico(const QString& location, const QString& txid, Currency valor)
{
  QString l = QStringLiteral("GerarQRCodeDinamico( ") + location;
  if (!txid.isEmpty()) l += QStringLiteral(", ") + txid;
  // Only a positive amount is shown in the log line, and an empty txid is left out of it.
  if (valor > Currency()) l += QStringLiteral(", ") + valor.ToString();
  RegistrarLog(l + QStringLiteral(" )"), 1);
  QString erros;
  if (Recebedor.Nome().isEmpty()) erros += QStringLiteral("Nome do Recebedor não informado\n");
  if (Recebedor.Cidade().isEmpty()) erros += QStringLiteral("Cidade do Recebedor não informada\n");
  if (!erros.isEmpty()) RegistrarErroERelancar(EKitPixException(erros));
  TKitPIXQRCodeDinamico qr;
  qr.Clear();
  qr.SetMerchantName(Recebedor.Nome());
  qr.SetMerchantCity(Recebedor.Cidade());
  qr.SetPostalCode(Recebedor.CEP());
  // A dynamic code carries the location in place of a Pix key. No key is set here, and
  // ValidarSegurancaCopiaECola refuses a code that has both.
  qr.SetURL(location);
  if (!txid.isEmpty()) qr.SetTxId(txid);
  // Zero stands for "no amount" and leaves the field unset.
  if (valor != Currency()) qr.SetTransactionAmount(valor);
  const QString r = qr.AsString();
  RegistrarLog(QStringLiteral("   ") + r, 1);
  return r;
}

// ---- PSP

TKitPSP::TKitPSP() : cliente_(std::make_unique<bv::net::ClienteHttps>())
{
  // The endpoints receive this pointer while a derived provider is not constructed yet, so their
  // constructors must not count on its behaviour. The base endpoint throws on a null pointer.
  epPix = std::make_unique<TKitPixEndPointPix>(this);
  epCob = std::make_unique<TKitPixEndPointCob>(this);
  epLocRec = std::make_unique<TKitPixEndPointLocRec>(this);
  epCobV = std::make_unique<TKitPixEndPointCobV>(this);
  epWebhook = std::make_unique<TKitPixEndPointWebhook>(this);
  epWebhookRec = std::make_unique<TKitPixEndPointWebhookRec>(this);
  epWebhookCobR = std::make_unique<TKitPixEndPointWebhookCobR>(this);
  epCobR = std::make_unique<TKitPixEndPointCobR>(this);
  epSolicRec = std::make_unique<TKitPixEndPointSolicRec>(this);
  epRec = std::make_unique<TKitPixEndPointRec>(this);
}

TKitPSP::~TKitPSP()
{
  if (pixcd_) {
    // Takes the class name stored by SetPSP, since typeid at this point would give TKitPSP.
    pixcd_->RegistrarLog(QStringLiteral("Removendo PSP: %1, Nome: %2").arg(pixcd_->classePsp_, NomeComponente), 1);
    // Cleared directly instead of through SetPSP(nullptr), so OnQuandoAlterarPSP does not run
    // during destruction.
    pixcd_->psp_ = nullptr;
  }
}

void TKitPSP::SetKitPixCD(TKitPixCD* pixcd)
{
  if (pixcd == pixcd_) return;
  TKitPixCD* antigo = pixcd_;
  // Stored before the other side is called, as in SetPSP, so that its call back ends at the first
  // test. A component that pointed here is released before the new one is linked.
  pixcd_ = pixcd;
  if (antigo && antigo->psp_ == this) antigo->psp_ = nullptr;
  if (pixcd) pixcd->SetPSP(this);
}

void TKitPSP::SetChavePIX(const QString& v)
{
  if (v == chavePix_) return;
  const TKitPIXTipoChave tipo = PIXDetectarTipoChave(v);
  // Thrown before anything is assigned: a refused key leaves the previous key and its type in
  // force.
  if (tipo == TKitPIXTipoChave::tchNenhuma) throw EKitPixException(QStringLiteral("Chave Inválida: %1").arg(v));
  chavePix_ = v.trimmed();
  tipoChave_ = tipo;
}

void TKitPSP::SetClientID(const QString& v)
{
  // Only a value that differs drops the flag. The old token stays in token_ until the next
  // authentication replaces it.
  if (clientId_.Atribui(ParaWindows1252(v))) autenticado_ = false;
}

void TKitPSP::SetClientSecret(const QString& v)
{
  if (clientSecret_.Atribui(ParaWindows1252(v))) autenticado_ = false;
}

void TKitPSP::VerificarPIXCDAtribuido() const
{
  if (!pixcd_) throw EKitPixException(QStringLiteral("Componente KitPSP não atribuido"));
}

void TKitPSP::RegistrarLog(const QString& linha, int nivel) const
{
  if (pixcd_) pixcd_->RegistrarLog(linha, nivel);
}

// Without a component the level is 1, so the detailed lines are not even built.
int TKitPSP::NivelLog() const { return pixcd_ ? pixcd_->NivelLog : 1; }

void TKitPSP::RegistrarErroERelancar(const EKitPixException& e) const
{
  RegistrarLog(Nome(&e, typeid(e)) + QStringLiteral(": ") + e.Message(), 1);
  // The derived types are tested one by one because a plain "throw e" would throw the declared
  // base type, and callers that catch the HTTP or PSP exception would miss it.
  if (dynamic_cast<const EKitPixHttpException*>(&e)) throw EKitPixHttpException(e.Message());
  if (dynamic_cast<const EKitPSPException*>(&e)) throw EKitPSPException(e.Message());
  throw EKitPixException(e.Message());
}

QString TKitPSP::ScopeToString(TKitPSPScope scope) const
{
  // Indexed by the enum value, so the order of the words must follow TKitPSPScope. The last pair
  // has read before write, unlike the others.
  static const QStringList textos = QStringLiteral(
      "cob.write cob.read cobv.write cobv.read lotecobv.write lotecobv.read pix.write pix.read webhook.write "
      "webhook.read payloadlocation.write payloadlocation.read rec.write rec.read solicrec.write solicrec.read "
      "cobr.write cobr.read webhookrec.write webhookrec.read webhookcobr.write webhookcobr.read "
      "payloadlocationrec.write payloadlocationrec.read bolepix.read bolepix.write")
                                       .split(QLatin1Char(' '));
  const int i = int(scope);
  return i >= 0 && i < textos.size() ? textos[i] : QString();
}

QString TKitPSP::ScopesToString(TKitPSPScopes scopes) const
{
  QStringList r;
  // Bit i of the set stands for enum value i: 129 (bits 0 and 7) gives "cob.write pix.read". A
  // scope added after scBolePixWrite needs this bound moved, or it is left out in silence.
  for (int i = 0; i <= int(TKitPSPScope::scBolePixWrite); ++i)
    if (scopes & (TKitPSPScopes(1) << i)) r << ScopeToString(TKitPSPScope(i));
  return r.join(QLatin1Char(' '));
}

void TKitPSP::Clear()
{
  // Token, credentials and Pix key are not touched; GerarToken clears the token separately through
  // DefineToken.
  Http.Limpa();
  URLQueryParams.Clear();
  epPix->Clear();
  epCob->Clear();
  epLocRec->Clear();
  epCobV->Clear();
  epWebhook->Clear();
  epWebhookRec->Clear();
  epWebhookCobR->Clear();
  epCobR->Clear();
  epSolicRec->Clear();
  epRec->Clear();
}

void TKitPSP::DefineToken(const QString& token, TDateTime validade, const QString& refreshToken)
{
  token_ = token;
  validadeToken_ = validade;
  refreshToken_ = refreshToken;
  // An empty token counts as not authenticated, which makes the next VerificarAutenticacao ask for
  // one. A zero validity means that no expiry is tested.
  autenticado_ = !token.isEmpty();
}

// Only marks the provider as authenticated. With no token stored, ConfigurarAutenticacao then adds
// no Authorization header.
void TKitPSP::Autenticar() { autenticado_ = true; }

bool TKitPSP::TentarAutenticacaoManual()
{
  if (!OnAntesAutenticar) return false;
  QString token;
  TDateTime validade;
  OnAntesAutenticar(token, validade);
  // The handler has to give both a token and a validity. With either missing the previous token
  // stays stored and VerificarAutenticacao goes on to its next source.
  autenticado_ = !token.isEmpty() && validade.Val != 0;
  if (!autenticado_) return false;
  token_ = token;
  validadeToken_ = validade;
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("Efetuada autenticação manual\n - Validade: ") + DataHoraLog(validade));
  return true;
}

void TKitPSP::VerificarAutenticacao()
{
  // The sources are tried in order: the OnAntesAutenticar event, then OnPrecisaAutenticar, which
  // writes straight into the token fields, and Autenticar only when that event is not set.
  if (!autenticado_ && !TentarAutenticacaoManual()) {
    if (NivelLog() > 2) RegistrarLog(QStringLiteral("Autenticar"));
    if (OnPrecisaAutenticar)
      OnPrecisaAutenticar(token_, validadeToken_);
    else
      Autenticar();
    if (OnDepoisAutenticar) OnDepoisAutenticar(token_, validadeToken_);
  }
  // Runs for a token obtained just now too, so one that arrives already expired is renewed at
  // once.
  VerificarValidadeToken();
}

TDateTime TKitPSP::Agora() const { return bv::Now(); }

void TKitPSP::VerificarValidadeToken()
{
  // A zero validity means unknown and never triggers a renewal. The comparison is strict: the
  // token is still used at the very instant it expires.
  if (validadeToken_.Val != 0 && Agora().Val > validadeToken_.Val) {
    if (NivelLog() > 2) RegistrarLog(QStringLiteral("RenovarToken"));
    RenovarToken();
  }
}

void TKitPSP::RenovarToken()
{
  if (OnPrecisaAutenticar)
    OnPrecisaAutenticar(token_, validadeToken_);
  else
    Autenticar();
  if (OnDepoisAutenticar) OnDepoisAutenticar(token_, validadeToken_);
}

bool TKitPSP::GerarToken(QString& token, TDateTime& validade)
{
  RegistrarLog(QStringLiteral("GerarToken"));
  bool ok = false;
  try {
    // Called directly, without the events or the validity test, so a new token is requested even
    // when one is held.
    Autenticar();
    // Copied out before the clean-up below, which forgets the token: it belongs to the caller, and
    // this object is left unauthenticated.
    token = token_;
    validade = validadeToken_;
    ok = !token.isEmpty();
  } catch (...) {
    // The same clean-up as on success, after which the original exception goes on unchanged.
    Clear();
    DefineToken({}, TDateTime());
    throw;
  }
  Clear();
  DefineToken({}, TDateTime());
  RegistrarLog(QStringLiteral("\nValidade: ") + bv::ToQDateTime(validade).toString(QStringLiteral("dd/MM/yyyy")), 3);
  return ok;
}

QString TKitPSP::ObterURLAmbiente(TKitPixCDAmbiente ambiente)
{
  if (ambiente == TKitPixCDAmbiente::ambProducao) {
    // An address of blanks counts as not set. Each environment looks at its own custom address and
    // then falls back to the provider's default.
    if (!URLProducao.trimmed().isEmpty()) {
      RegistrarLog(QStringLiteral("ObterURLAmbiente: usando URLProducao customizada -> ") + URLProducao, 2);
      return URLProducao;
    }
  } else if (!URLSandbox.trimmed().isEmpty()) {
    RegistrarLog(QStringLiteral("ObterURLAmbiente: usando URLSandbox customizada -> ") + URLSandbox, 2);
    return URLSandbox;
  }
  return ObterURLAmbientePadrao(ambiente);
}

// The base class knows no addresses. A provider must supply them, or each environment needs its
// custom URL filled in.
QString TKitPSP::ObterURLAmbientePadrao(TKitPixCDAmbiente)
{
  throw EKitPixHttpException(QStringLiteral("Método %1 não implementado na Classe %2")
                                 .arg(QStringLiteral("ObterURLAmbientePadrao"), Nome(this, typeid(*this))));
}

void TKitPSP::ConfigurarHTTP()
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("ConfigurarHTTP"));
  ConfigurarProxy();
  ConfigurarTimeOut();
}

void TKitPSP::ConfigurarProxy()
{
  if (NivelLog() > 3) RegistrarLog(QStringLiteral("ConfigurarProxy"));
  VerificarPIXCDAtribuido();
  Http.Proxy = pixcd_->Proxy;
}

void TKitPSP::ConfigurarTimeOut()
{
  if (NivelLog() > 3) RegistrarLog(QStringLiteral("ConfigurarTimeOut"));
  VerificarPIXCDAtribuido();
  // Zero keeps the limit Http already has; TransmitirHttp uses 90 seconds if that is not positive.
  if (pixcd_->TimeOut != 0) Http.TempoLimiteMs = pixcd_->TimeOut;
}

void TKitPSP::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("ConfigurarHeaders( %1, %2 )").arg(metodo, url));
  // Added once for each transmission: TransmitirHttp copies the headers before this runs and goes
  // back to that copy at a redirection, so the entry does not pile up.
  Http.Cabecalhos.append(qMakePair(QByteArray("Accept-Encoding"), QByteArray("gzip, compress, deflate")));
}

void TKitPSP::ConfigurarAutenticacao(const QString& metodo, const QString& endPoint)
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("ConfigurarAutenticacao( %1, %2 )").arg(metodo, endPoint));
  // Without a token no header is sent. As this runs before TransmitirHttp copies the headers, the
  // entry is still there after a redirection.
  if (!token_.isEmpty()) Http.Cabecalhos.prepend(qMakePair(QByteArray("Authorization"), "Bearer " + token_.toUtf8()));
}

void TKitPSP::LimparHTTP()
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("LimparHTTP"));
  Http.Limpa();
  URLPathParams.clear();
  URLQueryParams.Clear();
}

void TKitPSP::PrepararHTTP()
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("PrepararHTTP"));
  VerificarPIXCDAtribuido();
  // Must come before LimparHTTP: authenticating may use Http for a request of its own, whose
  // headers and answer would otherwise mix with the caller's. For the same reason, whatever is set
  // before PrepararHTTP is lost.
  VerificarAutenticacao();
  LimparHTTP();
}

// By default the endpoint name is the path itself. The method is part of the signature so that a
// path can depend on it.
QString TKitPSP::CalcularEndPointPath(const QString&, const QString& endPoint) { return endPoint.trimmed(); }

QString TKitPSP::CalcularURLEndPoint(const QString& metodo, const QString& endPoint)
{
  if (NivelLog() > 3) RegistrarLog(QStringLiteral("CalcularURLEndPoint( %1, %2 )").arg(metodo, endPoint));
  const QString path = CalcularEndPointPath(metodo, endPoint);
  // With no component attached, the test environment is used rather than production.
  return CompletarURLEndPoint(metodo, endPoint, ObterURLAmbiente(pixcd_ ? pixcd_->Ambiente : TKitPixCDAmbiente::ambTeste), path);
}

QString TKitPSP::CompletarURLEndPoint(const QString& metodo, const QString& endPoint, const QString& base, const QString& path)
{
  // The path is appended with no separator of its own, so it must begin with '/': a base ending in
  // "/v2//" and the path "/cob" give "/v2/cob".
  QString url = base.trimmed();
  while (url.endsWith(QLatin1Char('/'))) url.chop(1);
  url += path;
  // Both run before the loop and the query below, so what they add to the path and query
  // parameters still enters this address.
  ConfigurarParametrosPath(metodo, endPoint);
  ConfigurarParametrosURL(metodo, endPoint);
  for (const QString& p : URLPathParams) {
    // A segment of dots would climb the path once the client resolves it.
    if (p.trimmed() == QLatin1String(".") || p.trimmed() == QLatin1String(".."))
      throw EKitPixException(QStringLiteral("Parâmetro de caminho inválido: %1").arg(p));
    if (!url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
    // A '/' inside a parameter is encoded as %2F, so one parameter stays one segment. The
    // parameters "abc" and "pix" after "/cob" give "/cob/abc/pix".
    QString seg = PIXCodificarURL(p).trimmed();
    while (seg.endsWith(QLatin1Char('/'))) seg.chop(1);
    url += seg;
  }
  const QString query = URLQueryParams.AsURL();
  if (!query.isEmpty()) url += QLatin1Char('?') + query;
  if (NivelLog() > 3) RegistrarLog(QStringLiteral("  ") + url);
  return url;
}

void TKitPSP::ChamarEventoQuandoAcessarEndPoint(const QString& endPoint, QString& url, QString& metodo)
{
  if (!QuandoAcessarEndPoint) return;
  if (NivelLog() > 2)
    RegistrarLog(QStringLiteral("ChamarEventoQuandoAcessarEndPoint( %1, %2, %3 )").arg(endPoint, url, metodo));
  const QString u0 = url, m0 = metodo;
  QByteArray doc = Http.Documento;
  // url and metodo are passed by reference and a change takes effect directly. The body goes as a
  // copy, to be compared afterwards.
  QuandoAcessarEndPoint(endPoint, url, metodo, doc);
  LogUrlEMetodoAlterados(u0, url, m0, metodo);
  if (doc != Http.Documento) {
    // Logged before the assignment, while Http.Documento still holds the original body.
    LogCorpoAlterado(*this, QStringLiteral("  Body Modificado"), QStringLiteral("  Body Original:"), Http.Documento);
    Http.Documento = doc;
  }
}

void TKitPSP::ChamarEventoQuandoReceberRespostaEndPoint(const QString& endPoint, const QString& url,
                                                        const QString& metodo, int& codigo, QByteArray& corpo)
{
  if (!QuandoReceberRespostaEndPoint) return;
  if (NivelLog() > 2)
    RegistrarLog(QStringLiteral("ChamarEventoQuandoReceberRespostaEndPoint( %1, %2 )").arg(endPoint, metodo));
  const int c0 = codigo;
  const QByteArray b0 = corpo;
  // Status and body are the caller's own variables, so a change made here is what AcessarEndPoint
  // returns. Http.ResultCode and Http.Resposta keep what was received.
  QuandoReceberRespostaEndPoint(endPoint, url, metodo, codigo, corpo);
  LogRespostaAlterada(c0, codigo, b0, corpo, QStringLiteral("  RespostaHTTP Modificada:"));
}

void TKitPSP::ChamarEventoQuandoTransmitirHttp(QString& url, QString& metodo)
{
  if (!QuandoTransmitirHttp) return;
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("ChamarEventoQuandoTransmitirHttp( %1, %2 )").arg(url, metodo));
  const QString u0 = url, m0 = metodo;
  QByteArray doc = Http.Documento;
  // Runs once for each transmission, redirections included. The headers are handed over
  // themselves, so changes to them apply without a log line; at a redirection they return to the
  // copy TransmitirHttp made.
  QuandoTransmitirHttp(url, metodo, Http.Cabecalhos, doc);
  LogUrlEMetodoAlterados(u0, url, m0, metodo);
  if (doc != Http.Documento) {
    LogCorpoAlterado(*this, QStringLiteral("  Body Modificado:"), QStringLiteral("  Body Original:"), Http.Documento);
    Http.Documento = doc;
  }
}

void TKitPSP::ChamarEventoQuandoReceberRespostaHttp(const QString& url, const QString& metodo, int& codigo,
                                                    QByteArray& corpo)
{
  if (!QuandoReceberRespostaHttp) return;
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("ChamarEventoQuandoReceberRespostaHttp( %1, %2 )").arg(url, metodo));
  const int c0 = codigo;
  const QByteArray b0 = corpo;
  // The body arrives here already inflated, and a change reaches the endpoint event after it.
  QuandoReceberRespostaHttp(url, metodo, Http.CabecalhosResposta, codigo, corpo);
  LogRespostaAlterada(c0, codigo, b0, corpo, QStringLiteral("  RespostaHttp Modificada:"));
}

void TKitPSP::LogUrlEMetodoAlterados(const QString& u0, const QString& url, const QString& m0, const QString& metodo) const
{
  if (NivelLog() <= 2) return;
  // Both addresses go in one arg() call. They may hold escapes such as %20, which a second,
  // chained arg() could take for a place marker.
  if (url != u0) RegistrarLog(QStringLiteral("  URL modificada: %1 -> %2").arg(u0, url));
  if (metodo != m0) RegistrarLog(QStringLiteral("  Method modificado: %1 -> %2").arg(m0, metodo));
}

void TKitPSP::LogRespostaAlterada(int c0, int codigo, const QByteArray& b0, const QByteArray& corpo,
                                  const QString& alterada) const
{
  if (NivelLog() > 2 && c0 != codigo) RegistrarLog(QStringLiteral("  ResultCode modificado: %1 -> %2").arg(c0).arg(codigo));
  if (corpo != b0) LogCorpoAlterado(*this, alterada, QStringLiteral("  RespostaHttp Original:"), b0);
}

// Authorization header, address, endpoint event, transmission and answer event, in that order.
// True means that an HTTP answer arrived, whatever its status: a 404 also returns true, so the
// caller has to look at codigo. False comes with status 0, unless the event changes it.
bool TKitPSP::AcessarEndPoint(const QString& metodo, const QString& endPoint, int& codigo, QByteArray& corpo)
{
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("AcessarEndPoint( %1, %2 )").arg(metodo, endPoint));
  ConfigurarAutenticacao(metodo, endPoint);
  QString url = CalcularURLEndPoint(metodo, endPoint);
  QString met = metodo;
  ChamarEventoQuandoAcessarEndPoint(endPoint, url, met);
  const bool ok = TransmitirHttp(met, url, codigo, corpo);
  ChamarEventoQuandoReceberRespostaEndPoint(endPoint, url, met, codigo, corpo);
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("  ResultCode:") + QString::number(codigo));
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("  RespostaHttp: ") + QString::fromUtf8(corpo));
  return ok;
}

bool TKitPSP::TransmitirHttp(const QString& metodo, const QString& urlInicial, int& codigo, QByteArray& corpo)
{
  VerificarPIXCDAtribuido();
  if (NivelLog() > 1) RegistrarLog(QStringLiteral("TransmitirHttp( %1, %2 )").arg(metodo, urlInicial));
  // Taken before the loop, which adds headers in each round and empties Http at a redirection.
  // Each new round starts again from these copies.
  const auto cabecalhos = Http.Cabecalhos;
  const QByteArray documento = Http.Documento, mime = Http.TipoMime;
  QString origem; // HostDe(urlInicial), once a redirection needs it
  QString url = urlInicial, met = metodo;
  int redirecionamentos = 0;
  bool ok = false;
  for (;;) {
    ConfigurarHTTP();
    ConfigurarHeaders(met, url);
    // Comes after the configuration so the event sees the final headers, and before the host test
    // below so an address it changes is judged too.
    ChamarEventoQuandoTransmitirHttp(url, met);
    if (NivelLog() > 2) {
      RegistrarLog(QStringLiteral("  Req.Headers:\n") + CabecalhosTexto(Http.Cabecalhos));
      RegistrarLog(QStringLiteral("  Req.Body:\n") + QString::fromUtf8(Http.Documento));
    }
    // Credentials go only to the host the request was meant for.
    if (url != urlInicial && origem.isEmpty()) origem = HostDe(urlInicial);
    // An unchanged address needs no parsing. Otherwise scheme, host and port must agree with the
    // first address, so going from https to http also counts as another host.
    const bool mesmoHost = url == urlInicial || HostDe(url) == origem;
    if (NivelLog() > 3) {
      QString tls;
      // Material given in memory appears only as a mask; what came from a file is shown by its
      // path.
      if (!Http.Pkcs12.isEmpty() && Http.ArquivoPkcs12.isEmpty()) tls += QStringLiteral("Http.Sock.SSL.PFX: ") + kMascara + QLatin1Char('\n');
      if (!Http.ChavePem.isEmpty() && Http.ArquivoChave.isEmpty()) tls += QStringLiteral("Http.Sock.SSL.PrivateKey: ") + kMascara + QLatin1Char('\n');
      if (!Http.CertificadoPem.isEmpty() && Http.ArquivoCertificado.isEmpty()) tls += QStringLiteral("Http.Sock.SSL.Certificate: ") + kMascara + QLatin1Char('\n');
      if (!Http.ArquivoChave.isEmpty()) tls += QStringLiteral("Http.Sock.SSL.PrivateKeyFile: ") + Http.ArquivoChave + QLatin1Char('\n');
      if (!Http.ArquivoCertificado.isEmpty()) tls += QStringLiteral("Http.Sock.SSL.CertificateFile: ") + Http.ArquivoCertificado + QLatin1Char('\n');
      if (!tls.isEmpty()) RegistrarLog(QLatin1Char('\n') + tls, 4);
    }
    bv::net::RequisicaoHttps req;
    req.Metodo = met.toLatin1();
    req.Url = url;
    req.Corpo = Http.Documento;
    for (const auto& c : Http.Cabecalhos)
      if (mesmoHost || c.first.compare("Authorization", Qt::CaseInsensitive) != 0) req.Cabecalhos.append(c);
    // Kept apart from the headers so that a redirection turned into GET can drop the type together
    // with the body.
    if (!Http.TipoMime.isEmpty()) req.Cabecalhos.append(qMakePair(QByteArray("Content-Type"), Http.TipoMime));
    // Towards another host the request carries neither the client certificate nor its key and
    // password.
    if (mesmoHost) {
      req.Pkcs12 = Http.Pkcs12;
      req.CertificadoPem = Http.CertificadoPem;
      req.ChavePem = Http.ChavePem;
      req.SenhaChave = Http.SenhaChave;
    }
    req.CaCertificados = ArquivoCA;
    req.ProxyHost = Http.Proxy.Host;
    req.ProxyPort = Http.Proxy.Port;
    req.ProxyUser = Http.Proxy.User;
    req.ProxyPass = Http.Proxy.Pass;
    req.TempoLimiteMs = Http.TempoLimiteMs > 0 ? Http.TempoLimiteMs : 90000;
    req.Http11 = Http.Protocolo == QLatin1String("1.1");
    // Emptied before sending, so a failed transmission cannot leave an earlier answer to be read
    // as its own.
    Http.Resposta.clear();
    Http.CabecalhosResposta.clear();
    try {
      bv::net::RespostaHttps r = cliente_->Executa(req);
      ok = true;
      Http.ResultCode = r.Status;
      Http.TextoStatus = r.TextoStatus;
      Http.CabecalhosResposta = r.Cabecalhos;
      Http.Resposta = r.Corpo;
      Http.UltimoErro.clear();
      Http.UltimoErroSocket = 0;
      Http.CertificadoRecusado = false;
    } catch (const bv::net::EHttps& e) {
      ok = false;
      // Status 0 together with a text in UltimoErro is how AtribuirErroHTTPProblema and
      // DescreverFalhaHttp recognise that no answer came.
      Http.ResultCode = 0;
      Http.TextoStatus = e.Message().toUtf8();
      Http.UltimoErro = e.Message();
      // libcurl's code: a time-out after the request went whole is its time-out (CURLE_OPERATION_TIMEDOUT).
      Http.UltimoErroSocket = e.CodigoInterno == bv::net::kTempoEsgotadoAposPedido ? 28 : e.CodigoInterno;
      Http.CertificadoRecusado = bv::net::CertificadoDoServidorRecusado(e.CodigoInterno);
      RegistrarLog(QStringLiteral("  Falha na comunicação: ") + e.Message());
    }
    if (NivelLog() > 1)
      RegistrarLog(QStringLiteral("  ResultCode: %1 - %2").arg(Http.ResultCode).arg(QString::fromUtf8(Http.TextoStatus)));
    if (NivelLog() > 3) {
      RegistrarLog(QStringLiteral("  Sock.LastError: ") + QString::number(Http.UltimoErroSocket));
      RegistrarLog(QStringLiteral("  Resp.Headers:\n") + CabecalhosTexto(Http.CabecalhosResposta));
    }
    const int c = Http.ResultCode;
    // Up to 11 redirections are followed, which makes 12 requests at most. Past that, the
    // redirecting answer itself goes back to the caller with its 3xx status.
    if (!ok || redirecionamentos >= 11 || !(c == 301 || c == 302 || c == 303 || c == 307)) break;
    ++redirecionamentos;
    if (NivelLog() > 2) RegistrarLog(QStringLiteral("  Redirect: ") + QString::number(redirecionamentos));
    QString destino = QString::fromUtf8(Http.CabecalhoResposta("Location"));
    destino = destino.left(destino.indexOf(QLatin1Char(';')) < 0 ? destino.size() : destino.indexOf(QLatin1Char(';'))).trimmed();
    static const QRegularExpression absoluta(QStringLiteral("^(//|(https?|ftp)://|www\\.)"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (destino.startsWith(QLatin1String("//")))
      url = QUrl(url).scheme() + QLatin1Char(':') + destino;
    else if (absoluta.match(destino).hasMatch())
      url = destino.startsWith(QLatin1String("www."), Qt::CaseInsensitive) ? QStringLiteral("https://") + destino : destino;
    else
      url = url.left(url.lastIndexOf(QLatin1Char('/')) + 1) + destino;
    Http.Limpa();
    Http.Cabecalhos = cabecalhos;
    Http.Documento = documento;
    Http.TipoMime = mime;
    // 303 turns any method into GET; 301 and 302 do so only for POST. The body and its type go
    // with it, while 307 repeats the request with both.
    if (c == 303 || ((c == 301 || c == 302) && met.compare(QLatin1String("POST"), Qt::CaseInsensitive) == 0)) {
      met = QStringLiteral("GET");
      Http.Documento.clear();
      Http.TipoMime.clear();
    }
  }
  codigo = Http.ResultCode;
  corpo = Http.Resposta;
  // The header only decides whether to try: Descomprime looks at the first bytes and returns the
  // body unchanged when it is not compressed.
  const QByteArray codificacao = Http.CabecalhoResposta("Content-Encoding").toLower();
  if (codificacao.contains("gzip") || codificacao.contains("compress") || codificacao.contains("deflate")) {
    if (NivelLog() > 2) RegistrarLog(QStringLiteral("    Decompress Content"));
    corpo = Descomprime(corpo);
    // The buffer holds the answer inflated: the problem and the failure texts read it.
    Http.Resposta = corpo;
  }
  // Bounds the answers that came without compression; the inflated ones were already limited on
  // the way.
  if (corpo.size() > kRespostaMaxima) throw EKitPixHttpException(QStringLiteral("Resposta do PSP grande demais"));
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("Resp.Body:\n") + QString::fromUtf8(corpo));
  ChamarEventoQuandoReceberRespostaHttp(url, met, codigo, corpo);
  return ok;
}

void TKitPSP::TratarRetornoComErro(int codigo, const QByteArray& corpo, TKitPIXProblema& problema)
{
  if (NivelLog() > 2) RegistrarLog(QStringLiteral("TratarRetornoComErro( %1 )").arg(codigo));
  // Makes the next PrepararHTTP authenticate again. The refused request is not repeated here.
  if (codigo == 401) autenticado_ = false;
  problema.Clear();
  if (!corpo.trimmed().isEmpty()) {
    // A provider that answers its errors in Windows-1252 keeps its accents.
    QStringDecoder utf8(QStringDecoder::Utf8);
    // The decoder object is used for its hasError(), which QString::fromUtf8 lacks: that call
    // would put replacement characters in place of the accents without a sign.
    QString texto = utf8(corpo);
    if (utf8.hasError() || texto.isEmpty()) texto = DeWindows1252(corpo);
    try {
      problema.SetAsJSON(texto);
    } catch (const bv::Exception&) {
      // A body that is no problem object, such as an HTML page, is no failure here. Whatever was
      // read before the error is cleared, so the texts below come from the HTTP state.
      problema.Clear();
    }
  }
  if (problema.detail.isEmpty()) AtribuirErroHTTPProblema(problema);
}

void TKitPSP::AtribuirErroHTTPProblema(TKitPIXProblema& problema)
{
  // A status the provider gave in its body is kept; only a missing one is taken from the HTTP
  // answer.
  if (problema.status == 0) problema.status = Http.ResultCode;
  if (Http.ResultCode == 0 && !Http.UltimoErro.isEmpty()) {
    // No answer: what the operator can act on; the transport's own reason is in the log.
    if (problema.title.isEmpty())
      problema.title = Http.CertificadoRecusado ? QStringLiteral("Certificado do servidor recusado")
                                                : QStringLiteral("Servidor não responde");
    return;
  }
  if (problema.title.isEmpty()) problema.title = QString::fromUtf8(Http.TextoStatus);
  // Reads Http.Resposta, the inflated body, and not the one an event may have changed.
  if (problema.detail.isEmpty()) problema.detail = PIXResumoErro(Http.Resposta);
}

QString PIXResumoErro(const QByteArray& corpo)
{
  constexpr qsizetype kMaximo = 200;
  const QString texto = QString::fromUtf8(corpo).trimmed();
  if (texto.isEmpty()) return {};
  if (texto.startsWith(QLatin1Char('{'))) {
    try {
      const TKitJson o = TKitJson::LeObjeto(texto);
      QString titulo, detalhe;
      // Names are tried in this order and the first with text wins; the same holds for the detail.
      for (const char* n : {"title", "error", "code", "codigo"})
        if (titulo.isEmpty()) titulo = o.Texto(QLatin1String(n)).trimmed();
      for (const char* n : {"detail", "error_description", "message", "mensagem", "descricao"})
        if (detalhe.isEmpty()) detalhe = o.Texto(QLatin1String(n)).trimmed();
      // With both present the result is "title: detail"; with one empty, joining them gives the
      // other alone. An object with none of these names gives empty text.
      QString r = titulo.isEmpty() || detalhe.isEmpty() ? titulo + detalhe : titulo + QStringLiteral(": ") + detalhe;
      return r.left(kMaximo);
    } catch (const bv::Exception&) {
      return QStringLiteral("Resposta inválida do provedor");
    }
  }
  // A short plain text is shown as it is; markup or binary is not.
  for (QChar c : texto)
    if (c == u'<' || (c.category() == QChar::Other_Control && c != u'\n' && c != u'\r' && c != u'\t'))
      return QStringLiteral("Resposta inválida do provedor");
  return texto.left(kMaximo);
}

QString TKitPSP::DescreverFalhaHttp(int codigo, const QString& metodo, const QString& url) const
{
  if (codigo == 0 && !Http.UltimoErro.isEmpty())
    return (Http.CertificadoRecusado ? QStringLiteral("Certificado do servidor recusado: %1")
                                     : QStringLiteral("Servidor não responde: %1"))
        .arg(url);
  // The number is put in first, and method and URL then go together, so that escapes in the URL
  // are not read as place markers.
  QString r = QStringLiteral("Erro HTTP: %1, Metodo: %2, URL: %3").arg(codigo).arg(metodo, url);
  const QString resumo = PIXResumoErro(Http.Resposta);
  if (!resumo.isEmpty()) r += QLatin1Char('\n') + resumo;
  return r;
}

TKitJson TKitPSP::LerRespostaJson(const QByteArray& corpo) const
{
  try {
    return TKitJson::LeObjeto(QString::fromUtf8(corpo));
  } catch (const bv::Exception& e) {
    RegistrarLog(QStringLiteral("  Resposta ilegível: ") + e.Message());
  }
  // The parser's reason went to the log above; the caller gets this general text. The call always
  // throws, so the function needs no return after it.
  RegistrarErroERelancar(EKitPixHttpException(QStringLiteral("Resposta inválida do provedor")));
}

// ---- answer check of a created charge

// A public key with its verifying context for each algorithm, made once for the key and used for every
// signature it checks.
class TKitChaveJws {
public:
  // kAlgoritmos is the count that sizes ctx_, so a new algorithm has to go before it.
  enum Algoritmo { RS256, PS256, ES256, kAlgoritmos };
  // Takes ownership of the key, which the destructor frees.
  explicit TKitChaveJws(EVP_PKEY* chave) : chave_(chave) {}
  ~TKitChaveJws()
  {
    // Slots of algorithms that were not used are still null, which EVP_PKEY_CTX_free accepts.
    for (EVP_PKEY_CTX* c : ctx_) EVP_PKEY_CTX_free(c);
    EVP_PKEY_free(chave_);
  }
  // A copy would free the same key and contexts twice, so the object is shared through shared_ptr
  // instead.
  TKitChaveJws(const TKitChaveJws&) = delete;
  TKitChaveJws& operator=(const TKitChaveJws&) = delete;

  bool Ec() const { return EVP_PKEY_base_id(chave_) == EVP_PKEY_EC; }
  bool Rsa() const { return EVP_PKEY_base_id(chave_) == EVP_PKEY_RSA; }

  // Whether `assinatura` (DER for ECDSA) signs the SHA-256 digest `resumo` under `alg`.
  bool Confere(Algoritmo alg, const unsigned char (&resumo)[SHA256_DIGEST_LENGTH], const QByteArray& assinatura)
  {
    // A reference to the slot: the context is made at the first use of the algorithm and found
    // ready later. The caller must have matched key type and algorithm, as AssinaturaJwsValida
    // does.
    EVP_PKEY_CTX*& ctx = ctx_[alg];
    if (!ctx) {
      EVP_PKEY_CTX* c = EVP_PKEY_CTX_new(chave_, nullptr);
      bool ok = c && EVP_PKEY_verify_init(c) == 1;
      if (ok && alg != ES256)
        ok = EVP_PKEY_CTX_set_rsa_padding(c, alg == PS256 ? RSA_PKCS1_PSS_PADDING : RSA_PKCS1_PADDING) == 1;
      ok = ok && EVP_PKEY_CTX_set_signature_md(c, EVP_sha256()) == 1;
      // PS256 is defined with SHA-256 in the mask function as well and a salt as long as the
      // digest, 32 bytes; other values would reject good signatures.
      if (ok && alg == PS256)
        ok = EVP_PKEY_CTX_set_rsa_mgf1_md(c, EVP_sha256()) == 1 &&
             EVP_PKEY_CTX_set_rsa_pss_saltlen(c, RSA_PSS_SALTLEN_DIGEST) == 1;
      if (!ok) {
        EVP_PKEY_CTX_free(c);
        return false;
      }
      // Stored only once fully configured, so a failed set-up is tried again next time instead of
      // leaving a half-made context.
      ctx = c;
    }
    // EVP_PKEY_verify returns 0 for a wrong signature and a negative number for an error, which
    // would count as true without the comparison with 1.
    return EVP_PKEY_verify(ctx, reinterpret_cast<const unsigned char*>(assinatura.constData()),
                           size_t(assinatura.size()), resumo, sizeof resumo) == 1;
  }

private:
  EVP_PKEY* chave_;
  EVP_PKEY_CTX* ctx_[kAlgoritmos] = {};
};

namespace {

// For comparisons that ignore accents, case and outer blanks: "São Paulo " and "SAO PAULO" come
// out equal.
QString Normaliza(const QString& s) { return TiraAcentos(s).trimmed().toUpper(); }

std::shared_ptr<TKitChaveJws> LeChavePublica(const QByteArray& pem)
{
  BIO* bio = BIO_new_mem_buf(pem.constData(), int(pem.size()));
  EVP_PKEY* k = PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr);
  if (!k) {
    // The first attempt has read through the buffer; without going back to its start the
    // certificate would not be found.
    BIO_reset(bio);
    if (X509* x = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
      // Returns a reference of its own, so the certificate can be freed while the key lives on.
      k = X509_get_pubkey(x);
      X509_free(x);
    }
  }
  BIO_free(bio);
  if (!k) return nullptr;
  return std::make_shared<TKitChaveJws>(k);
}

// Whether the compact JWS (its second dot at p2) is signed under `alg` (RS256, PS256 or ES256, from its
// header) by the key.
bool AssinaturaJwsValida(const QString& jws, qsizetype p2, const QString& alg, TKitChaveJws* chave)
{
  // A compact JWS has exactly three parts, so a third dot is refused, as is a missing key.
  if (!chave || jws.indexOf(QLatin1Char('.'), p2 + 1) >= 0) return false;
  TKitChaveJws::Algoritmo a;
  // The algorithm comes from the token's own header, so only these three are admitted; "none" or
  // an HMAC name ends in false.
  if (alg == QLatin1String("ES256"))
    a = TKitChaveJws::ES256;
  else if (alg == QLatin1String("PS256"))
    a = TKitChaveJws::PS256;
  else if (alg == QLatin1String("RS256"))
    a = TKitChaveJws::RS256;
  else
    return false;
  QByteArray assinatura = Base64Url(QStringView(jws).mid(p2 + 1));
  if (a == TKitChaveJws::ES256) {
    // An ES256 signature is r and s of 32 bytes each, side by side. OpenSSL expects them in DER,
    // so they are converted once the length and the key type fit.
    if (assinatura.size() != 64 || !chave->Ec()) return false;
    assinatura = PIXAssinaturaEcdsaDer(assinatura);
  } else if (!chave->Rsa()) {
    return false;
  }
  // What is signed is the encoded text as received, "header.payload" without the second dot;
  // decoding and encoding it again could change the bytes.
  const QByteArray assinado = QStringView(jws).left(p2).toLatin1();
  unsigned char resumo[SHA256_DIGEST_LENGTH];
  // Fetched once: SHA256() fetches the digest on every call.
  static EVP_MD* const sha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  if (!sha256 || EVP_Digest(assinado.constData(), size_t(assinado.size()), resumo, nullptr, sha256, nullptr) != 1)
    return false;
  return chave->Confere(a, resumo, assinatura);
}

// A public key of a key set (JWK): EC on P-256 ("x", "y") or RSA of 2048 bits or more ("n", "e"); null for
// anything else.
std::shared_ptr<TKitChaveJws> ChaveDoJwk(const TKitJson& jwk)
{
  const QString kty = jwk.Texto(QStringLiteral("kty"));
  const bool ec = kty == QLatin1String("EC");
  if (!ec && kty != QLatin1String("RSA")) return nullptr;
  OSSL_PARAM_BLD* bld = OSSL_PARAM_BLD_new();
  BIGNUM* n = nullptr;
  BIGNUM* e = nullptr;
  // Declared out here because the parameter builder keeps a pointer to these bytes until
  // OSSL_PARAM_BLD_to_param runs. The same holds for n and e, which is why they are freed only at
  // the end.
  QByteArray ponto;
  bool ok = bld != nullptr;
  if (ec) {
    const QByteArray x = Base64Url(jwk.Texto(QStringLiteral("x"))), y = Base64Url(jwk.Texto(QStringLiteral("y")));
    // 0x04 marks an uncompressed point, followed by x and y: 1 + 32 + 32 = 65 bytes.
    ponto = '\x04' + x + y;
    ok = ok && jwk.Texto(QStringLiteral("crv")) == QLatin1String("P-256") && x.size() == 32 && y.size() == 32 &&
         OSSL_PARAM_BLD_push_utf8_string(bld, OSSL_PKEY_PARAM_GROUP_NAME, "prime256v1", 0) == 1 &&
         OSSL_PARAM_BLD_push_octet_string(bld, OSSL_PKEY_PARAM_PUB_KEY, ponto.constData(), size_t(ponto.size())) == 1;
  } else {
    const QByteArray bn = Base64Url(jwk.Texto(QStringLiteral("n"))), be = Base64Url(jwk.Texto(QStringLiteral("e")));
    n = BN_bin2bn(reinterpret_cast<const unsigned char*>(bn.constData()), int(bn.size()), nullptr);
    e = BN_bin2bn(reinterpret_cast<const unsigned char*>(be.constData()), int(be.size()), nullptr);
    // Each step runs only if those before it succeeded. A failure does not return at once but goes
    // on to the common clean-up, whose free calls accept null.
    ok = ok && !bn.isEmpty() && !be.isEmpty() && n && e && OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_N, n) == 1 &&
         OSSL_PARAM_BLD_push_BN(bld, OSSL_PKEY_PARAM_RSA_E, e) == 1;
  }
  OSSL_PARAM* params = ok ? OSSL_PARAM_BLD_to_param(bld) : nullptr;
  EVP_PKEY* k = nullptr;
  if (params) {
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, ec ? "EC" : "RSA", nullptr);
    if (ctx && EVP_PKEY_fromdata_init(ctx) == 1) EVP_PKEY_fromdata(ctx, &k, EVP_PKEY_PUBLIC_KEY, params);
    EVP_PKEY_CTX_free(ctx);
  }
  OSSL_PARAM_free(params);
  OSSL_PARAM_BLD_free(bld);
  BN_free(n);
  BN_free(e);
  if (!k) return nullptr;
  // The size is known only after the key is built, so a short RSA key is freed and refused here.
  if (!ec && EVP_PKEY_get_bits(k) < 2048) {
    EVP_PKEY_free(k);
    return nullptr;
  }
  return std::make_shared<TKitChaveJws>(k);
}

// The host of an address (lower case), empty when it is not one; `https` tells whether its scheme is https.
QString SoHost(const QString& url, bool* https = nullptr)
{
  const QUrl u(url, QUrl::StrictMode);
  if (https) *https = u.isValid() && u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
  // An address with a user part counts as none, so the host test in ChaveDoJku refuses it. The
  // scheme has already been reported by then.
  if (!u.isValid() || !u.userInfo().isEmpty()) return {};
  return u.host().toLower();
}

} // namespace

bv::net::RequisicaoHttps TKitPSP::RequisicaoVerificacao(const QString& url) const
{
  bv::net::RequisicaoHttps req;
  // Built apart from Http, so the answer of the charge being checked is not disturbed. No token
  // and no client certificate are put in; proxy and time-out come from the component.
  req.Url = url;
  req.CaCertificados = ArquivoCA;
  req.Http11 = Http.Protocolo == QLatin1String("1.1");
  if (pixcd_) {
    req.ProxyHost = pixcd_->Proxy.Host;
    req.ProxyPort = pixcd_->Proxy.Port;
    req.ProxyUser = pixcd_->Proxy.User;
    req.ProxyPass = pixcd_->Proxy.Pass;
    if (pixcd_->TimeOut != 0) req.TempoLimiteMs = pixcd_->TimeOut;
  }
  return req;
}

// Returns the public key that kid names in the key set at jku, or throws; the result is not null.
// guardada tells whether it came from memory, in which case the caller may drop it and ask again.
std::shared_ptr<TKitChaveJws> TKitPSP::ChaveDoJku(const QString& jku, const QString& kid, const QString& location,
                                                 bool& guardada)
{
  guardada = false;
  if (jku.isEmpty() || kid.isEmpty())
    throw EKitPixException(QStringLiteral("Falha de seguranca: JWT da location sem jku ou kid para conferir a assinatura"));
  // The parsed host is remembered for the last jku, as successive charges usually name the same
  // one.
  if (jku != jkuVisto_) {
    hostJku_ = SoHost(jku, &httpsJku_);
    jkuVisto_ = jku;
  }
  const bool https = httpsJku_;
  const QString& host = hostJku_;
  if (!https) throw EKitPixException(QStringLiteral("Falha de seguranca: jku \"%1\" nao usa HTTPS").arg(jku));
  // The header naming jku is itself not verified yet, so its key set is accepted only from the
  // host of the location.
  if (host.isEmpty() || host != SoHost(QStringLiteral("https://") + location))
    throw EKitPixException(QStringLiteral("Falha de seguranca: jku \"%1\" fora do host da location \"%2\"").arg(jku, location));
  // Placed after the scheme and host tests, so a remembered key has to pass them for each
  // location. One key is held, and it serves only for the same jku and kid.
  if (chaveJku_ && jku == jkuGuardado_ && kid == kidGuardado_) {
    guardada = true;
    return chaveJku_;
  }

  RegistrarLog(QStringLiteral("- HTTPMethod(GET): Consultando chaves do PSP (jku)"));
  const bv::net::RequisicaoHttps req = RequisicaoVerificacao(QUrl(jku).toString(QUrl::FullyEncoded));
  QByteArray corpo;
  try {
    const bv::net::RespostaHttps r = cliente_->Executa(req);
    if (r.Status < 200 || r.Status > 299)
      throw EKitPixException(QStringLiteral("Falha de seguranca: chaves do PSP (jku) indisponiveis: HTTP ") +
                             QString::number(r.Status));
    corpo = r.Corpo;
  } catch (const bv::net::EHttps& e) {
    throw EKitPixException(QStringLiteral("Falha de seguranca: chaves do PSP (jku) indisponiveis: ") + e.Message());
  }
  try {
    // An entry with the right kid whose key cannot be used is skipped and the search goes on.
    // Unreadable JSON ends in the same "not found" exception as a missing kid.
    const TKitJson conjunto = TKitJson::LeObjeto(QString::fromUtf8(corpo));
    if (const TKitJson* chaves = conjunto.Membro(QStringLiteral("keys")); chaves && chaves->EhLista())
      for (int i = 0; i < chaves->Count(); ++i)
        if (chaves->Item(i).EhObjeto() && chaves->Item(i).Texto(QStringLiteral("kid")) == kid)
          if (auto k = ChaveDoJwk(chaves->Item(i))) {
            // Key, address and id are stored together, and only on success, so the three always
            // belong to each other.
            chaveJku_ = k;
            jkuGuardado_ = jku;
            kidGuardado_ = kid;
            return k;
          }
  } catch (const bv::Exception&) {
  }
  throw EKitPixException(QStringLiteral("Falha de seguranca: chave \"%1\" nao encontrada no jku \"%2\"").arg(kid, jku));
}

// Local checks come first (CRC, location, static key, txid), then the signed payload at the
// location. A mismatch throws; a location that does not answer, answers with another status than
// 2xx or sends no JWT leaves an alert in the log and ends the check.
void TKitPSP::ValidarSegurancaCopiaECola(const QString& copiaECola, const QString& location, const QString& txidEsperado)
{
  if (copiaECola.trimmed().isEmpty()) return;
  TKitPIXQRCodeDinamico qr;
  // Lets a malformed code be read without an exception, so that the checks below decide on it with
  // their own messages.
  qr.IgnoreErrors = true;
  qr.SetAsString(copiaECola);
  const QString texto = copiaECola.trimmed();
  // The last four characters are the CRC in hexadecimal, computed over everything before them, its
  // own tag and length "6304" included.
  if (qr.CRC16() != PIXCRC16(texto.left(texto.size() - 4)))
    throw EKitPixException(QStringLiteral("Falha de seguranca: CRC16 CopiaECola invalido. A resposta do PSP pode ter sido adulterada"));
  const QString chave = qr.PixKey(), url = qr.URL(), txid = qr.TxId(), nome = qr.MerchantName(), cidade = qr.MerchantCity();
  if (!location.isEmpty() && !url.isEmpty()) {
    QString loc = location.trimmed();
    static const QRegularExpression https(QStringLiteral("https://"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression http(QStringLiteral("http://"), QRegularExpression::CaseInsensitiveOption);
    // A BR Code holds the location without its scheme while the provider may send it with one, so
    // it is removed before comparing.
    if (const auto m = https.match(loc); m.hasMatch()) loc.remove(m.capturedStart(), m.capturedLength());
    if (const auto m = http.match(loc); m.hasMatch()) loc.remove(m.capturedStart(), m.capturedLength());
    // The plain comparison settles the common case; only a difference pays for the one that
    // ignores case and accents.
    if (url != loc && Normaliza(url) != Normaliza(loc))
      throw EKitPixException(QStringLiteral("Falha de seguranca: location \"%1\" difere da location do PSP \"%2\"").arg(url, location));
  }
  if (!location.isEmpty() && !chave.isEmpty())
    throw EKitPixException(QStringLiteral("Falha de seguranca: QR dinamico com chave estatica(\"%1\"). Possivel substituicao.").arg(chave));
  // "***" is the BR Code mark for "no txid", so on either side it compares with nothing, as empty
  // does. Letter case is ignored: "abc1" fits "ABC1".
  if (!txidEsperado.isEmpty() && txidEsperado.trimmed() != QLatin1String("***") && !txid.isEmpty() &&
      txid != QLatin1String("***") && txid.compare(txidEsperado, Qt::CaseInsensitive) != 0)
    throw EKitPixException(QStringLiteral("Falha de seguranca: txid \"%1\" difere do esperado \"%2\"").arg(txid, txidEsperado));
  if (pixcd_) {
    const QString nc = pixcd_->Recebedor.Nome(), cc = pixcd_->Recebedor.Cidade();
    // A name or city that differs is only logged, at level 3, and does not refuse the charge.
    if (!nome.isEmpty() && !nc.isEmpty() && nome != nc && Normaliza(nome) != Normaliza(nc))
      RegistrarLog(QStringLiteral("seguranca: nome do recebedor \"%1\" difere do configurado \"%2\"").arg(nome, nc), 3);
    if (!cidade.isEmpty() && !cc.isEmpty() && cidade != cc && Normaliza(cidade) != Normaliza(cc))
      RegistrarLog(QStringLiteral("seguranca: cidade do recebedor \"%1\" difere da configurada \"%2\"").arg(cidade, cc), 3);
  }
  if (url.left(7).compare(QLatin1String("http://"), Qt::CaseInsensitive) == 0)
    throw EKitPixException(QStringLiteral("Falha de seguranca: location usa HTTP(nao HTTPS): ") + url);
  // From here on the aim is to compare the key in the payload with the configured one, so without
  // a location or a key there is nothing to fetch.
  if (url.isEmpty() || chavePix_.isEmpty()) return;

  RegistrarLog(QStringLiteral("- HTTPMethod(GET): Consultando location"));
  const bv::net::RequisicaoHttps req = RequisicaoVerificacao(QStringLiteral("https://") + url);
  QByteArray corpo;
  try {
    const bv::net::RespostaHttps r = cliente_->Executa(req);
    if (r.Status < 200 || r.Status > 299) {
      RegistrarLog(QStringLiteral("ALERTA seguranca: GET na location retornou HTTP ") + QString::number(r.Status));
      return;
    }
    corpo = r.Corpo;
  } catch (const bv::net::EHttps& e) {
    RegistrarLog(QStringLiteral("ALERTA seguranca: falha no GET da location: ") + e.Message());
    return;
  }
  const QString jws = QString::fromUtf8(corpo).trimmed();
  if (jws.isEmpty()) return;
  // Positions of the two dots that divide header, payload and signature: in "aa.bb.cc" p1 is 2 and
  // p2 is 5, so the payload starts at 3 and has 5 - 2 - 1 = 2 characters.
  const qsizetype p1 = jws.indexOf(QLatin1Char('.'));
  const qsizetype p2 = p1 < 0 ? -1 : jws.indexOf(QLatin1Char('.'), p1 + 1);
  if (p2 < 0) {
    RegistrarLog(QStringLiteral("ALERTA seguranca: location nao retornou um JWT valido (sem pontos)"));
    return;
  }
  // The payload is trusted only once its signature checks: against the key stored for the provider, or
  // else against the key its header names in the provider's key set.
  QString alg, jku, kid;
  try {
    // If the header cannot be read the three texts stay empty: with a stored key the empty alg
    // fails the signature check, without one ChaveDoJku throws for the missing jku.
    const TKitJson h = TKitJson::LeObjeto(QString::fromUtf8(Base64Url(QStringView(jws).left(p1))));
    alg = h.Texto(QStringLiteral("alg"));
    jku = h.Texto(QStringLiteral("jku")).trimmed();
    kid = h.Texto(QStringLiteral("kid"));
  } catch (const bv::Exception&) {
  }
  bool valida;
  // A configured key takes precedence, and the jku of the header is then not consulted.
  if (!ChavePublicaLocation.isEmpty()) {
    // The PEM is parsed again only when the setting changes or the last attempt gave no key. An
    // unreadable key stays null and makes the signature invalid.
    if (!chaveLocation_ || chaveLocationLida_ != ChavePublicaLocation) {
      chaveLocation_ = LeChavePublica(ChavePublicaLocation);
      chaveLocationLida_ = ChavePublicaLocation;
    }
    valida = AssinaturaJwsValida(jws, p2, alg, chaveLocation_.get());
  } else {
    bool guardada;
    valida = AssinaturaJwsValida(jws, p2, alg, ChaveDoJku(jku, kid, url, guardada).get());
    if (!valida && guardada) {
      // The provider may have changed the key behind the same id: its key set is asked again.
      chaveJku_.reset();
      // The reset above makes ChaveDoJku miss its stored key and fetch the set. A key fetched just
      // now is not asked for twice, so one check requests the key set at most once.
      valida = AssinaturaJwsValida(jws, p2, alg, ChaveDoJku(jku, kid, url, guardada).get());
    }
  }
  if (!valida)
    throw EKitPixException(QStringLiteral("Falha de seguranca: assinatura do JWT da location invalida"));
  QString chaveJwt;
  try {
    // Read only after the signature was confirmed. An unreadable payload, or one without "chave",
    // gives empty text and no comparison follows.
    chaveJwt = TKitJson::LeObjeto(QString::fromUtf8(Base64Url(QStringView(jws).mid(p1 + 1, p2 - p1 - 1)))).Texto(QStringLiteral("chave")).trimmed();
  } catch (const bv::Exception&) {
    chaveJwt.clear();
  }
  // Letter case is ignored, as keys such as an e-mail may be written either way.
  if (!chaveJwt.isEmpty() && chaveJwt.compare(chavePix_.trimmed(), Qt::CaseInsensitive) != 0)
    throw EKitPixException(QStringLiteral("Falha de seguranca: chave no JWT da location \"%1\" difere da chave configurada \"%2\"")
                               .arg(chaveJwt, chavePix_));
}

// ---- certificates

QByteArray PIXParaPem(const QByteArray& conteudo, bool chave)
{
  if (conteudo.contains("-----BEGIN")) return conteudo;
  if (chave) {
    // A DER key in any of its forms (PKCS#8, PKCS#1, SEC1), written out as PKCS#8.
    const auto* p = reinterpret_cast<const unsigned char*>(conteudo.constData());
    EVP_PKEY* k = d2i_AutoPrivateKey(nullptr, &p, long(conteudo.size()));
    // Content that is no readable key goes back untouched. For a file, ChecaConteudoCertificado
    // then refuses it with its path.
    if (!k) return conteudo;
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PrivateKey(bio, k, nullptr, nullptr, 0, nullptr, nullptr);
    char* dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    QByteArray r(dados, n);
    // Wipes the key from the BIO's memory before it is freed; r already has its own copy.
    OPENSSL_cleanse(dados, size_t(n));
    BIO_free(bio);
    EVP_PKEY_free(k);
    return r;
  }
  const QByteArray b64 = conteudo.toBase64();
  QByteArray r = "-----BEGIN CERTIFICATE-----\n";
  // PEM breaks Base64 into lines of 64: 100 bytes make 136 characters, in lines of 64, 64 and 8.
  // The DER content is wrapped without being parsed.
  for (qsizetype i = 0; i < b64.size(); i += 64) r += b64.mid(i, 64) + '\n';
  r += "-----END CERTIFICATE-----\n";
  return r;
}

void TKitPSPCertificate::SetArquivoPFX(const QString& v)
{
  // Path and content exclude each other in these setters: setting one clears the other, so the
  // last one set counts. ConfigurarHeaders reads the file only when the content is empty.
  arquivoPfx_ = v.trimmed();
  pfx_.clear();
}

void TKitPSPCertificate::SetPFX(const QByteArray& v)
{
  pfx_ = v;
  arquivoPfx_.clear();
}

void TKitPSPCertificate::SetArquivoCertificado(const QString& v)
{
  arquivoCertificado_ = v.trimmed();
  certificado_.clear();
}

void TKitPSPCertificate::SetCertificado(const QByteArray& v)
{
  certificado_ = v;
  arquivoCertificado_.clear();
}

void TKitPSPCertificate::SetArquivoChavePrivada(const QString& v)
{
  arquivoChavePrivada_ = v.trimmed();
  chavePrivada_.clear();
}

void TKitPSPCertificate::SetChavePrivada(const QByteArray& v)
{
  chavePrivada_ = v;
  arquivoChavePrivada_.clear();
}

void TKitPSPCertificate::ConfigurarHeaders(const QString& metodo, const QString& url)
{
  // Called for each transmission, so the files are read again each time and a renewed certificate
  // takes effect at the next request.
  TKitPSP::ConfigurarHeaders(metodo, url);
  // Http.Limpa leaves these fields alone, so without clearing them a certificate removed from the
  // settings would still be sent.
  Http.Pkcs12.clear();
  Http.CertificadoPem.clear();
  Http.ChavePem.clear();
  Http.SenhaChave.clear();
  Http.ArquivoPkcs12.clear();
  Http.ArquivoCertificado.clear();
  Http.ArquivoChave.clear();
  const QByteArray senha = senhaPfx_.Valor();
  if (UsaPFX()) {
    Http.Pkcs12 = pfx_.isEmpty() ? LeArquivo(arquivoPfx_) : pfx_;
    if (pfx_.isEmpty()) {
      ChecaConteudoCertificado(Http.Pkcs12, arquivoPfx_, 0);
      // Recorded for the log, which shows the path for material from a file and a mask for
      // material from memory.
      Http.ArquivoPkcs12 = arquivoPfx_;
    }
    Http.SenhaChave = senha;
    // A PKCS#12 holds certificate and key together, so the separate settings are ignored when it
    // is used.
    return;
  }
  if (UsaCertificado()) {
    // Converted before it is checked, because the check reads PEM and the file may be DER.
    Http.CertificadoPem = PIXParaPem(certificado_.isEmpty() ? LeArquivo(arquivoCertificado_) : certificado_, false);
    if (certificado_.isEmpty()) {
      ChecaConteudoCertificado(Http.CertificadoPem, arquivoCertificado_, 1);
      Http.ArquivoCertificado = arquivoCertificado_;
    }
  }
  if (UsaChavePrivada()) {
    Http.ChavePem = PIXParaPem(chavePrivada_.isEmpty() ? LeArquivo(arquivoChavePrivada_) : chavePrivada_, true);
    if (chavePrivada_.isEmpty()) {
      ChecaConteudoCertificado(Http.ChavePem, arquivoChavePrivada_, 2);
      Http.ArquivoChave = arquivoChavePrivada_;
    }
    // The PFX password setting also serves for the separate key.
    Http.SenhaChave = senha;
  }
}

// ---- endpoint base

TKitPixEndPoint::TKitPixEndPoint(TKitPSP* psp) : psp_(psp)
{
  if (!psp) throw EKitPixException(QStringLiteral("Componente KitPSP não atribuido"));
}

void TKitPixEndPoint::VerificarResposta(bool ok) const
{
  if (ok) return;
  // Joined as "title: detail", or whichever of the two has text; with neither, the message falls
  // back to the status.
  QString m = Problema.title.trimmed();
  if (!Problema.detail.trimmed().isEmpty()) m += (m.isEmpty() ? QString() : QStringLiteral(": ")) + Problema.detail.trimmed();
  if (m.isEmpty()) m = QStringLiteral("Falha na requisição PIX (HTTP %1)").arg(Problema.status);
  throw EKitPixException(m);
}

void TKitPixEndPoint::RegistrarLog(const QString& linha, int nivel) const
{
  // Filtered here and passed on as level 1, so a line above the current level does not reach the
  // event either, unlike lines given directly to TKitPixCD::RegistrarLog.
  if (NivelLog() >= nivel) psp_->RegistrarLog(linha, 1);
}

} // namespace kit::pix
