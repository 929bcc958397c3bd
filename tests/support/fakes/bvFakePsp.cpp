#include "support/fakes/bvFakePsp.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QUrlQuery>
#include <QUuid>

#include <openssl/bio.h>
#include <openssl/core_names.h>
#include <openssl/ec.h>
#include <openssl/ecdsa.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <zlib.h>

#include <stdexcept>

namespace bvtest::fakes {
namespace {

const QString kTipo = QStringLiteral("https://pix.bcb.gov.br/api/v2/error/");

QString Crc16(const QByteArray& dados)
{
  uint16_t crc = 0xFFFF;
  for (const char ch : dados) {
    crc ^= uint16_t(uint8_t(ch)) << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  }
  return QString::asprintf("%04X", crc);
}

QString Tlv(const QString& id, const QString& valor) { return id + QString::asprintf("%02d", int(valor.size())) + valor; }

QByteArray B64Url(const QByteArray& b) { return b.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals); }

QByteArray Comprime(const QByteArray& dados)
{
  z_stream z{};
  deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  QByteArray out(qsizetype(deflateBound(&z, uLong(dados.size())) + 32), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  deflate(&z, Z_FINISH);
  out.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return out;
}

QString AgoraUtc() { return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ")); }

bool SoAlfanumericos(const QString& s, int minimo, int maximo)
{
  static const QRegularExpression re(QStringLiteral("^[A-Za-z0-9]+$"));
  return s.size() >= minimo && s.size() <= maximo && re.match(s).hasMatch();
}

bool Valor(const QJsonValue& v)
{
  static const QRegularExpression re(QStringLiteral("^\\d{1,10}\\.\\d{2}$"));
  return v.isString() && re.match(v.toString()).hasMatch();
}

// Members outside the allowed ones.
QStringList Estranhos(const QJsonObject& o, const QStringList& permitidos)
{
  QStringList r;
  for (const QString& k : o.keys())
    if (!permitidos.contains(k)) r << k;
  return r;
}

} // namespace

struct FakePsp::Chave {
  EVP_PKEY* pkey = nullptr;
  EVP_PKEY* anterior = nullptr; // a retired key still in the set, listed first
  EVP_PKEY* forjada = nullptr;  // outside the set
  EVP_PKEY* rsa = nullptr;      // made at the first payload signed with it; in the set from then on
  ~Chave()
  {
    EVP_PKEY_free(pkey);
    EVP_PKEY_free(anterior);
    EVP_PKEY_free(forjada);
    EVP_PKEY_free(rsa);
  }
};

namespace {

QString BnB64Url(EVP_PKEY* k, const char* nome)
{
  BIGNUM* bn = nullptr;
  EVP_PKEY_get_bn_param(k, nome, &bn);
  QByteArray b(BN_num_bytes(bn), '\0');
  BN_bn2bin(bn, reinterpret_cast<unsigned char*>(b.data()));
  BN_free(bn);
  return QString::fromLatin1(B64Url(b));
}

QJsonObject Jwk(EVP_PKEY* k, const char* kid)
{
  if (EVP_PKEY_base_id(k) == EVP_PKEY_RSA)
    return QJsonObject{{"kty", "RSA"}, {"use", "sig"}, {"alg", "PS256"}, {"kid", kid},
                       {"n", BnB64Url(k, OSSL_PKEY_PARAM_RSA_N)}, {"e", BnB64Url(k, OSSL_PKEY_PARAM_RSA_E)}};
  QByteArray x(32, '\0'), y(32, '\0');
  BIGNUM* bx = nullptr;
  BIGNUM* by = nullptr;
  EVP_PKEY_get_bn_param(k, OSSL_PKEY_PARAM_EC_PUB_X, &bx);
  EVP_PKEY_get_bn_param(k, OSSL_PKEY_PARAM_EC_PUB_Y, &by);
  BN_bn2binpad(bx, reinterpret_cast<unsigned char*>(x.data()), 32);
  BN_bn2binpad(by, reinterpret_cast<unsigned char*>(y.data()), 32);
  BN_free(bx);
  BN_free(by);
  return QJsonObject{{"kty", "EC"}, {"crv", "P-256"}, {"use", "sig"}, {"alg", "ES256"}, {"kid", kid},
                     {"x", QString::fromLatin1(B64Url(x))}, {"y", QString::fromLatin1(B64Url(y))}};
}

} // namespace

FakePsp::FakePsp(const CertificadosTeste& certificados, PerfilPsp perfil)
    : Perfil(std::move(perfil)), https(certificados), chave_(std::make_unique<Chave>())
{
  chave_->pkey = EVP_EC_gen("P-256");
  chave_->anterior = EVP_EC_gen("P-256");
  chave_->forjada = EVP_EC_gen("P-256");
  if (!chave_->pkey || !chave_->anterior || !chave_->forjada) throw std::runtime_error("EC key");
  https.ConexoesPersistentes(true);
  https.RespondeCom([this](const RequisicaoHttp& r) {
    RespostaHttp resp = Trata(r);
    std::lock_guard lock(mutex_);
    resp.AtrasoMs += AtrasoMs;
    resp.Retida = Retem;
    if (Gzip && !resp.Corpo.isEmpty() && r.Cabecalho("Accept-Encoding").contains("gzip")) {
      resp.Corpo = Comprime(resp.Corpo);
      resp.Cabecalhos.append(qMakePair(QByteArray("Content-Encoding"), QByteArray("gzip")));
    }
    return resp;
  });
  if (Perfil.ExigeCertificado) https.PedeCertificadoCliente();
  https.Start();
}

FakePsp::~FakePsp() { https.Stop(); }

QString FakePsp::Url() const { return https.Url() + QString::fromUtf8(Perfil.BaseApi); }
QString FakePsp::UrlToken() const { return https.Url() + QString::fromUtf8(Perfil.CaminhoToken); }

QByteArray FakePsp::ChavePublicaPem() const
{
  BIO* bio = BIO_new(BIO_s_mem());
  PEM_write_bio_PUBKEY(bio, chave_->pkey);
  char* p = nullptr;
  const long n = BIO_get_mem_data(bio, &p);
  QByteArray r(p, n);
  BIO_free(bio);
  return r;
}

void FakePsp::TrocaChave()
{
  EVP_PKEY* nova = EVP_EC_gen("P-256");
  if (!nova) throw std::runtime_error("EC key");
  EVP_PKEY_free(chave_->pkey);
  chave_->pkey = nova;
}

QString FakePsp::UrlJwks() const { return https.Url() + QStringLiteral("/jwks"); }

int FakePsp::TokensEmitidos() const
{
  std::lock_guard lock(mutex_);
  return emitidos_;
}

void FakePsp::RevogaTokens()
{
  std::lock_guard lock(mutex_);
  tokens_.clear();
}

void FakePsp::Redireciona(const QByteArray& caminho, int status, const QByteArray& destino)
{
  std::lock_guard lock(mutex_);
  redirecionamentos_[caminho] = {status, destino};
}

QStringList FakePsp::Violacoes() const
{
  std::lock_guard lock(mutex_);
  return violacoes_;
}

QString FakePsp::Paga(const QString& txid)
{
  std::lock_guard lock(mutex_);
  QJsonObject& c = cobs_[txid];
  // A capital E inside the id too, and a small e, as real ids may have.
  const QString e2e = QStringLiteral("E12345678") + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmm")) +
                      QStringLiteral("Ee%1").arg(++sequencia_, 9, 10, QLatin1Char('0'));
  QJsonObject pix{{"endToEndId", e2e},
                  {"txid", txid},
                  {"valor", c["valor"].toObject()["original"].toString()},
                  {"chave", ChavePix},
                  {"horario", AgoraUtc()},
                  {"infoPagador", "pagamento"}};
  pix_[e2e] = pix;
  c["status"] = "CONCLUIDA";
  // A charge paid twice lists both PIX, the first received first.
  QJsonArray recebidos = c["pix"].toArray();
  recebidos.append(pix);
  c["pix"] = recebidos;
  return e2e;
}

void FakePsp::Remove(const QString& txid, const QString& status)
{
  std::lock_guard lock(mutex_);
  cobs_[txid]["status"] = status;
}

RespostaHttp FakePsp::Json(int status, const QJsonObject& o)
{
  RespostaHttp r;
  r.Status = status;
  r.Corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
  r.TipoConteudo = "application/json";
  return r;
}

RespostaHttp FakePsp::Problema(int status, const QString& tipo, const QString& titulo, const QString& detalhe)
{
  violacoes_ << QStringLiteral("%1 %2: %3").arg(status).arg(tipo, detalhe);
  RespostaHttp r = Json(status, QJsonObject{{"type", kTipo + tipo}, {"title", titulo}, {"status", status}, {"detail", detalhe}});
  r.TipoConteudo = "application/problem+json";
  return r;
}

RespostaHttp FakePsp::Trata(const RequisicaoHttp& r)
{
  std::lock_guard lock(mutex_);
  if (const auto it = redirecionamentos_.find(r.Caminho); it != redirecionamentos_.end()) {
    RespostaHttp resp;
    resp.Status = it->first;
    resp.Cabecalhos.append(qMakePair(QByteArray("Location"), it->second));
    return resp;
  }
  const bool pedeToken = r.Caminho == Perfil.CaminhoToken;
  const bool api = r.Caminho.startsWith(Perfil.BaseApi + '/');
  if (pedeToken || api) {
    if (Perfil.ExigeCertificado && r.SujeitoCliente.isEmpty())
      return Problema(401, QStringLiteral("AcessoNegado"), "Não autorizado", "Certificado do cliente ausente");
    for (const auto& [nome, padrao] : Perfil.Cabecalhos)
      if (!QRegularExpression(QLatin1Char('^') + padrao + QLatin1Char('$')).match(QString::fromUtf8(r.Cabecalho(nome))).hasMatch())
        return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida",
                        "Cabeçalho " + QString::fromLatin1(nome) + ": " + QString::fromUtf8(r.Cabecalho(nome)));
    const QUrlQuery q(QString::fromUtf8(r.Alvo.mid(r.Alvo.indexOf('?') + 1)));
    for (const auto& [nome, valor] : Perfil.QueryApi)
      if (q.hasQueryItem(nome) != api || (api && q.queryItemValue(nome) != valor))
        return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "Parâmetro " + nome);
  }
  if (pedeToken) return Token(r);
  QString caminho = QString::fromUtf8(r.Caminho);
  if (caminho == QLatin1String("/jwks") && r.Metodo == "GET") {
    QJsonArray chaves{Jwk(chave_->anterior, "psp-anterior"), Jwk(chave_->pkey, "psp-teste")};
    if (chave_->rsa) chaves.append(Jwk(chave_->rsa, "psp-rsa"));
    RespostaHttp resp = Json(200, QJsonObject{{"keys", chaves}});
    resp.TipoConteudo = "application/jwk-set+json";
    return resp;
  }
  if (caminho.startsWith(QLatin1String("/qr/v2/")) && r.Metodo == "GET") {
    const QString id = caminho.mid(7);
    const QString txid = locationTxid_.value(id);
    if (txid.isEmpty() || LocationAusente)
      return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "Location desconhecida");
    if (LocationSemJws) return Json(200, QJsonObject{{"txid", txid}});
    if (LocationVazia) return RespostaHttp{};
    if (LocationPerdida) {
      RespostaHttp perdida;
      perdida.Perdida = true;
      return perdida;
    }
    const QJsonObject& c = cobs_.contains(txid) ? cobs_[txid] : cobvs_[txid];
    RespostaHttp resp;
    resp.TipoConteudo = "application/jose";
    resp.AtrasoMs = AtrasoLocationMs;
    resp.Corpo = Jws(QJsonObject{{"revisao", c["revisao"]},
                                 {"calendario", c["calendario"]},
                                 {"txid", txid},
                                 {"status", c["status"]},
                                 {"valor", c["valor"]},
                                 {"chave", ChaveNoJws.isEmpty() ? ChavePix : ChaveNoJws}});
    if (LocationUmPonto) resp.Corpo = resp.Corpo.left(resp.Corpo.lastIndexOf('.'));
    return resp;
  }
  if (!api) return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "Caminho desconhecido: " + caminho);
  const QByteArray autorizacao = r.Cabecalho("Authorization");
  const QString token = QString::fromUtf8(autorizacao.mid(7));
  if (!autorizacao.startsWith("Bearer ") || !tokens_.contains(token) ||
      tokens_[token] < QDateTime::currentMSecsSinceEpoch()) {
    RespostaHttp resp = Problema(401, QStringLiteral("AcessoNegado"), "Não autorizado", "Token ausente, inválido ou expirado");
    resp.Cabecalhos.append(qMakePair(QByteArray("WWW-Authenticate"), QByteArray("Bearer error=\"invalid_token\"")));
    return resp;
  }
  if (!r.Cabecalho("Accept-Encoding").contains("gzip"))
    return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "Accept-Encoding ausente");
  if (!r.Corpo.isEmpty() && r.Cabecalho("Content-Type") != "application/json")
    return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "Content-Type deve ser application/json");
  caminho = caminho.mid(Perfil.BaseApi.size() + 1);
  if (Perfil.BarraAposCob) {
    if (caminho.startsWith(QLatin1String("cob")) && !caminho.startsWith(QLatin1String("cob/")))
      return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "O recurso é cob/");
    if (caminho.startsWith(QLatin1String("cob/")) && caminho.size() == 4) caminho.chop(1);
  }
  if (Perfil.SoPutCria && r.Metodo == "POST" && caminho == QLatin1String("cob"))
    return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "Cobrança só com txid");
  RespostaHttp resp = Api(r, caminho);
  const bool cob = caminho.startsWith(QLatin1String("cob"));
  if (resp.Status == 201 && ((Perfil.Cria200 && r.Metodo == "POST" && cob) || (Perfil.PutCob200 && r.Metodo == "PUT" && cob) ||
                             (Perfil.Devolucao200 && r.Metodo == "PUT" && caminho.startsWith(QLatin1String("pix/")))))
    resp.Status = 200;
  if (cob && Perfil.NomeCopiaECola != "pixCopiaECola") resp.Corpo.replace("\"pixCopiaECola\"", "\"" + Perfil.NomeCopiaECola + "\"");
  return resp;
}

RespostaHttp FakePsp::Token(const RequisicaoHttp& r)
{
  using T = PerfilPsp::Token;
  const bool json = Perfil.FormaToken == T::BasicJson;
  if (r.Metodo != "POST" || r.Cabecalho("Content-Type") != (json ? "application/json" : "application/x-www-form-urlencoded"))
    return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "Token: método ou Content-Type");
  // The form (or JSON body) as name -> value.
  QMap<QString, QString> form;
  if (json) {
    const QJsonObject o = QJsonDocument::fromJson(r.Corpo).object();
    for (const QString& k : o.keys()) form[k] = o[k].toString();
  } else {
    for (const auto& [n, v] : QUrlQuery(QString::fromUtf8(r.Corpo)).queryItems(QUrl::FullyDecoded)) form[n] = v;
  }
  const QUrlQuery query(QString::fromUtf8(r.Alvo.mid(r.Alvo.indexOf('?') + 1)));
  const QString grant = Perfil.GrantNaQuery ? query.queryItemValue("grant_type") : form.take("grant_type");
  const QString escopos = Perfil.EscopoNoToken ? form.take("scope") : QString();
  const QByteArray basic = "Basic " + (ClientId + QLatin1Char(':') + ClientSecret).toUtf8().toBase64();
  bool ok = grant == QLatin1String("client_credentials");
  switch (Perfil.FormaToken) {
  case T::Basic:
  case T::BasicJson:
    ok = ok && r.Cabecalho("Authorization") == basic && form.isEmpty();
    break;
  case T::BasicSoGrant:
    ok = ok && r.Cabecalho("Authorization") == basic && r.Corpo == "grant_type=client_credentials";
    break;
  case T::Formulario:
    ok = ok && r.Cabecalho("Authorization").isEmpty() && form.take("client_id") == ClientId &&
         form.take("client_secret") == ClientSecret && form.isEmpty();
    break;
  case T::SemSegredo:
    ok = ok && r.Cabecalho("Authorization").isEmpty() && form.take("client_id") == ClientId && form.isEmpty();
    break;
  }
  if (!ok) {
    violacoes_ << QStringLiteral("401 token: credenciais");
    return Json(401, QJsonObject{{"error", "invalid_client"}});
  }
  if (Perfil.EscopoNoToken)
    for (const char* s : {"cob.write", "cob.read", "pix.write", "pix.read"})
      if (!escopos.split(QLatin1Char(' ')).contains(QLatin1String(s))) {
        violacoes_ << QStringLiteral("400 token: escopos");
        return Json(400, QJsonObject{{"error", "invalid_scope"}});
      }
  const QString token = QStringLiteral("tok-") + QUuid::createUuid().toString(QUuid::Id128);
  tokens_[token] = QDateTime::currentMSecsSinceEpoch() + qint64(ValidadeTokenSegundos) * 1000;
  ++emitidos_;
  QJsonObject resposta{{"access_token", token}, {"token_type", "Bearer"}, {"expires_in", ValidadeTokenSegundos}};
  if (Perfil.EscopoNoToken) resposta["scope"] = escopos;
  if (Perfil.ClientIdNaResposta) resposta["client_id"] = ClientId;
  return Json(200, resposta);
}

RespostaHttp FakePsp::Api(const RequisicaoHttp& r, const QString& caminho)
{
  const QStringList partes = caminho.split(QLatin1Char('/'));
  if (partes[0] == QLatin1String("cob")) return Cob(r, partes);
  if (partes[0] == QLatin1String("pix")) return Pix(r, partes);
  if (partes[0] == QLatin1String("locrec")) return LocRec(r, partes);
  if (partes[0] == QLatin1String("cobv")) return CobV(r, partes);
  if (partes[0].startsWith(QLatin1String("webhook"))) return Webhook(r, partes);
  if (partes[0] == QLatin1String("rec")) return Rec(r, partes);
  if (partes[0] == QLatin1String("solicrec")) return SolicRec(r, partes);
  if (partes[0] == QLatin1String("cobr")) return CobR(r, partes);
  return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "Recurso desconhecido");
}

QString FakePsp::CopiaECola(const QString& location, const QString& valor) const
{
  QString t = Tlv("00", "01") + Tlv("01", "12") + Tlv("26", Tlv("00", "br.gov.bcb.pix") + Tlv("25", location)) +
              Tlv("52", "0000") + Tlv("53", "986") + Tlv("54", valor) + Tlv("58", "BR") + Tlv("59", NomeRecebedor) +
              Tlv("60", CidadeRecebedor) + Tlv("62", Tlv("05", "***")) + QStringLiteral("6304");
  t += Crc16(t.toLatin1());
  if (AdulteraCopiaECola) t.replace(location, location.left(location.size() - 1) + QLatin1Char('X'));
  return t;
}

QByteArray FakePsp::Jws(const QJsonObject& payload) const
{
  if (AssinaRsa && !chave_->rsa) chave_->rsa = EVP_RSA_gen(2048);
  const QString kid = !KidNoJws.isEmpty() ? KidNoJws : AssinaRsa ? QStringLiteral("psp-rsa") : QStringLiteral("psp-teste");
  const QJsonObject cabecalho{{"alg", AssinaRsa ? "PS256" : "ES256"}, {"typ", "JWT"}, {"kid", kid},
                              {"jku", JkuNoJws.isEmpty() ? UrlJwks() : JkuNoJws}};
  const QByteArray entrada = B64Url(QJsonDocument(cabecalho).toJson(QJsonDocument::Compact)) + '.' +
                             B64Url(PayloadIlegivel ? QByteArray("chave=outra") : QJsonDocument(payload).toJson(QJsonDocument::Compact));
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_PKEY_CTX* pctx = nullptr;
  size_t n = 0;
  EVP_DigestSignInit(ctx, &pctx, EVP_sha256(), nullptr,
                     AssinaturaForjada ? chave_->forjada : AssinaRsa ? chave_->rsa : chave_->pkey);
  if (AssinaRsa && !AssinaturaForjada) {
    EVP_PKEY_CTX_set_rsa_padding(pctx, RSA_PKCS1_PSS_PADDING);
    EVP_PKEY_CTX_set_rsa_pss_saltlen(pctx, RSA_PSS_SALTLEN_DIGEST);
  }
  EVP_DigestSign(ctx, nullptr, &n, reinterpret_cast<const unsigned char*>(entrada.constData()), size_t(entrada.size()));
  QByteArray der(qsizetype(n), '\0');
  EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(der.data()), &n,
                 reinterpret_cast<const unsigned char*>(entrada.constData()), size_t(entrada.size()));
  EVP_MD_CTX_free(ctx);
  der.resize(qsizetype(n));
  if (AssinaRsa && !AssinaturaForjada) return entrada + '.' + B64Url(der);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  ECDSA_SIG* sig = d2i_ECDSA_SIG(nullptr, &p, long(n));
  QByteArray rs(64, '\0');
  BN_bn2binpad(ECDSA_SIG_get0_r(sig), reinterpret_cast<unsigned char*>(rs.data()), 32);
  BN_bn2binpad(ECDSA_SIG_get0_s(sig), reinterpret_cast<unsigned char*>(rs.data()) + 32, 32);
  ECDSA_SIG_free(sig);
  return entrada + '.' + B64Url(rs);
}

RespostaHttp FakePsp::Cob(const RequisicaoHttp& r, const QStringList& partes)
{
  const QString txidCaminho = partes.value(1);
  if (partes.size() > 2) return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "Caminho de cob");
  if (!txidCaminho.isEmpty() && !SoAlfanumericos(txidCaminho, 26, 35))
    return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "txid fora do padrão");
  const bool criar = (r.Metodo == "POST" && txidCaminho.isEmpty()) || (r.Metodo == "PUT" && !txidCaminho.isEmpty());
  if (criar || r.Metodo == "PATCH") {
    QJsonParseError erro;
    const QJsonDocument d = QJsonDocument::fromJson(r.Corpo, &erro);
    if (!d.isObject()) return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "JSON inválido");
    const QJsonObject o = d.object();
    QStringList permitidos{"calendario", "devedor", "loc", "valor", "chave", "solicitacaoPagador", "infoAdicionais"};
    if (r.Metodo == "PATCH") permitidos << "status";
    if (const QStringList e = Estranhos(o, permitidos); !e.isEmpty())
      return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "Membros desconhecidos: " + e.join(','));
    if (o.contains("valor") && !Valor(o["valor"].toObject()["original"]))
      return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "valor.original fora do padrão");
    if (o.contains("chave") && o["chave"].toString() != ChavePix)
      return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "A chave não pertence ao recebedor");
    if (o.contains("calendario") && o["calendario"].toObject()["expiracao"].toInt() <= 0)
      return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "calendario.expiracao inválido");
    if (criar) {
      if (!o.contains("valor") || !o.contains("chave"))
        return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "valor e chave são obrigatórios");
      const QString txid = txidCaminho.isEmpty() ? QUuid::createUuid().toString(QUuid::Id128) : txidCaminho;
      if (cobs_.contains(txid))
        return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "txid já utilizado");
      const QString idLoc = QString::number(++sequencia_);
      const QString location = https.Url().mid(8) + QStringLiteral("/qr/v2/") + idLoc;
      locationTxid_[idLoc] = txid;
      QJsonObject c = o;
      QJsonObject cal = o["calendario"].toObject();
      cal["criacao"] = AgoraUtc();
      if (!cal.contains("expiracao")) cal["expiracao"] = 86400;
      c["calendario"] = cal;
      c["txid"] = txid;
      c["revisao"] = 0;
      c["loc"] = QJsonObject{{"id", sequencia_}, {"location", location}, {"tipoCob", "cob"}};
      c["location"] = location;
      c["status"] = "ATIVA";
      if (!SemCopiaECola)
        c["pixCopiaECola"] =
            BrancosCopiaECola + CopiaECola(location, o["valor"].toObject()["original"].toString()) + BrancosCopiaECola;
      cobs_[txid] = c;
      return Json(201, c);
    }
    if (!cobs_.contains(txidCaminho)) return Problema(404, QStringLiteral("CobNaoEncontrado"), "Cobrança não encontrada.", txidCaminho);
    QJsonObject& c = cobs_[txidCaminho];
    if (o.contains("status")) {
      if (o["status"].toString() != QLatin1String("REMOVIDA_PELO_USUARIO_RECEBEDOR") || c["status"].toString() != QLatin1String("ATIVA"))
        return Problema(400, QStringLiteral("CobOperacaoInvalida"), "Cobrança inválida.", "status não pode ser alterado");
      c["status"] = o["status"];
    }
    for (const QString& k : o.keys())
      if (k != QLatin1String("status")) c[k] = o[k];
    c["revisao"] = c["revisao"].toInt() + 1;
    return Json(200, c);
  }
  if (r.Metodo != "GET") return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", QString::fromLatin1(r.Metodo));
  const QUrlQuery q(QString::fromUtf8(r.Alvo.mid(r.Alvo.indexOf('?') + 1)));
  if (!txidCaminho.isEmpty()) {
    if (!cobs_.contains(txidCaminho)) return Problema(404, QStringLiteral("CobNaoEncontrado"), "Cobrança não encontrada.", txidCaminho);
    if (ConsultaCobIndisponivel)
      return Problema(503, QStringLiteral("ServicoIndisponivel"), "Serviço indisponível", "Tente novamente mais tarde");
    return Json(200, cobs_[txidCaminho]);
  }
  if (!q.hasQueryItem("inicio") || !q.hasQueryItem("fim"))
    return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "inicio e fim são obrigatórios");
  QJsonArray lista;
  for (const QJsonObject& c : cobs_)
    if (!q.hasQueryItem("status") || c["status"].toString() == q.queryItemValue("status")) lista.append(c);
  return Json(200, QJsonObject{{"parametros", QJsonObject{{"inicio", q.queryItemValue("inicio", QUrl::FullyDecoded)},
                                                          {"fim", q.queryItemValue("fim", QUrl::FullyDecoded)},
                                                          {"paginacao", QJsonObject{{"paginaAtual", 0},
                                                                                    {"itensPorPagina", 100},
                                                                                    {"quantidadeDePaginas", 1},
                                                                                    {"quantidadeTotalDeItens", lista.size()}}}}},
                               {"cobs", lista}});
}

RespostaHttp FakePsp::Pix(const RequisicaoHttp& r, const QStringList& partes)
{
  const QString e2e = partes.value(1);
  if (e2e.isEmpty()) {
    if (r.Metodo != "GET") return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "pix");
    const QUrlQuery q(QString::fromUtf8(r.Alvo.mid(r.Alvo.indexOf('?') + 1)));
    if (!q.hasQueryItem("inicio") || !q.hasQueryItem("fim"))
      return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "inicio e fim são obrigatórios");
    QJsonArray lista;
    for (const QJsonObject& p : pix_) lista.append(p);
    return Json(200, QJsonObject{{"parametros", QJsonObject{{"inicio", q.queryItemValue("inicio", QUrl::FullyDecoded)},
                                                            {"fim", q.queryItemValue("fim", QUrl::FullyDecoded)}}},
                                 {"pix", lista}});
  }
  if (!SoAlfanumericos(e2e, 32, 32))
    return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "e2eid fora do padrão");
  if (!pix_.contains(e2e)) return Problema(404, QStringLiteral("PixNaoEncontrado"), "Pix não encontrado.", e2e);
  QJsonObject& p = pix_[e2e];
  if (partes.size() == 2) {
    if (r.Metodo != "GET") return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "pix/e2eid");
    if (ConsultaPixIndisponivel)
      return Problema(503, QStringLiteral("ServicoIndisponivel"), "Serviço indisponível", "Tente novamente mais tarde");
    if (DevolucaoPendente > 0) {
      --DevolucaoPendente;
      return Json(200, p);
    }
    // A refund in process is settled by the time the received PIX is looked at again.
    QJsonArray devs = p["devolucoes"].toArray();
    for (auto d : devs) {
      QJsonObject o = d.toObject();
      if (o["status"].toString() == QLatin1String("EM_PROCESSAMENTO")) {
        o["status"] = QLatin1String(DevolucaoRecusada ? "NAO_REALIZADO" : "DEVOLVIDO");
        QJsonObject h = o["horario"].toObject();
        h["liquidacao"] = AgoraUtc();
        o["horario"] = h;
        d = o;
      }
    }
    p["devolucoes"] = devs;
    return Json(200, p);
  }
  if (partes.size() != 4 || partes[2] != QLatin1String("devolucao") || !SoAlfanumericos(partes[3], 1, 35))
    return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "caminho de devolução");
  const QString id = partes[3];
  QJsonArray devs = p["devolucoes"].toArray();
  if (r.Metodo == "PUT") {
    const QJsonDocument d = QJsonDocument::fromJson(r.Corpo);
    const QJsonObject o = d.object();
    if (!d.isObject() || !Estranhos(o, {"valor", "natureza", "descricao"}).isEmpty() || !Valor(o["valor"]))
      return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "Devolução fora do padrão");
    if (o["valor"].toString().toDouble() > p["valor"].toString().toDouble())
      return Problema(400, QStringLiteral("RequisicaoInvalida"), "Devolução inválida", "Valor maior que o do Pix");
    for (const auto& dv : devs)
      if (dv.toObject()["id"].toString() == id)
        return Problema(400, QStringLiteral("RequisicaoInvalida"), "Devolução inválida", "id de devolução já utilizado");
    QJsonObject dev{{"id", id},
                    {"rtrId", QStringLiteral("D") + e2e.mid(1)},
                    {"valor", o["valor"]},
                    {"natureza", o["natureza"].toString(QStringLiteral("ORIGINAL"))},
                    {"descricao", o["descricao"]},
                    {"horario", QJsonObject{{"solicitacao", AgoraUtc()}}},
                    {"status", "EM_PROCESSAMENTO"}};
    devs.append(dev);
    p["devolucoes"] = devs;
    return Json(201, dev);
  }
  if (r.Metodo == "GET") {
    for (const auto& dv : devs)
      if (dv.toObject()["id"].toString() == id) return Json(200, dv.toObject());
    return Problema(404, QStringLiteral("NaoEncontrado"), "Devolução não encontrada.", id);
  }
  return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "devolucao");
}

RespostaHttp FakePsp::LocRec(const RequisicaoHttp& r, const QStringList& partes)
{
  if (partes.size() == 1 && r.Metodo == "POST") {
    if (!r.Corpo.isEmpty()) return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "corpo inesperado");
    const qint64 id = ++sequencia_;
    const QJsonObject l{{"id", id}, {"location", https.Url().mid(8) + "/rec/" + QString::number(id)}, {"criacao", AgoraUtc()}};
    locrec_[id] = l;
    return Json(201, l);
  }
  if (partes.size() == 1 && r.Metodo == "GET") {
    QJsonArray lista;
    for (const QJsonObject& l : locrec_) lista.append(l);
    return Json(200, QJsonObject{{"parametros", QJsonObject{{"inicio", AgoraUtc()}, {"fim", AgoraUtc()}, {"idRecPresente", false}}},
                                 {"loc", lista}});
  }
  bool ok = false;
  const qint64 id = partes.value(1).toLongLong(&ok);
  if (!ok || !locrec_.contains(id)) return Problema(404, QStringLiteral("NaoEncontrado"), "Location não encontrada", partes.value(1));
  if (partes.size() == 2 && r.Metodo == "GET") return Json(200, locrec_[id]);
  if (partes.size() == 3 && partes[2] == QLatin1String("idRec") && r.Metodo == "DELETE") {
    locrec_[id].remove("idRec");
    return Json(200, locrec_[id]);
  }
  return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "locrec");
}

namespace {

// Why a due-date charge's value rules break the API's rules; empty when they do not.
QString RegrasCobV(const QJsonObject& valor, const QString& vencimento)
{
  if (!Valor(valor["original"])) return QStringLiteral("valor.original fora do padrão");
  const auto regra = [](const QJsonObject& o, int maximo) -> QString {
    const int m = o["modalidade"].toInt(-1);
    if (m < 1 || m > maximo) return QStringLiteral("modalidade inválida");
    if (!Valor(o["valorPerc"]) || o["valorPerc"].toString().toDouble() <= 0) return QStringLiteral("valorPerc inválido");
    return {};
  };
  for (const auto& [nome, maximo] : {std::pair{"multa", 2}, std::pair{"juros", 8}, std::pair{"abatimento", 2}})
    if (valor.contains(QLatin1String(nome)))
      if (const QString e = regra(valor[QLatin1String(nome)].toObject(), maximo); !e.isEmpty()) return QLatin1String(nome) + QLatin1Char(' ') + e;
  if (valor.contains("desconto")) {
    const QJsonObject d = valor["desconto"].toObject();
    const int m = d["modalidade"].toInt(-1);
    if (m < 1 || m > 6) return QStringLiteral("desconto modalidade inválida");
    if (m <= 2) {
      const QJsonArray datas = d["descontoDataFixa"].toArray();
      if (d.contains("valorPerc") || datas.isEmpty() || datas.size() > 3) return QStringLiteral("desconto por data fixa: 1 a 3 datas");
      for (const auto& x : datas) {
        const QJsonObject df = x.toObject();
        if (!Valor(df["valorPerc"]) || df["data"].toString() > vencimento || df["data"].toString().size() != 10)
          return QStringLiteral("descontoDataFixa inválido");
      }
    } else if (d.contains("descontoDataFixa") || regra(d, 6).size()) {
      return QStringLiteral("desconto por dia: só valorPerc");
    }
  }
  return {};
}

} // namespace

RespostaHttp FakePsp::CobV(const RequisicaoHttp& r, const QStringList& partes)
{
  const QString txid = partes.value(1);
  if (partes.size() > 2) return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "Caminho de cobv");
  if (txid.isEmpty()) {
    if (r.Metodo != "GET") return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "cobv");
    const QUrlQuery q(QString::fromUtf8(r.Alvo.mid(r.Alvo.indexOf('?') + 1)));
    if (!q.hasQueryItem("inicio") || !q.hasQueryItem("fim"))
      return Problema(400, QStringLiteral("RequisicaoInvalida"), "Requisição inválida", "inicio e fim são obrigatórios");
    QJsonArray lista;
    for (const QJsonObject& c : cobvs_) lista.append(c);
    return Json(200, QJsonObject{{"parametros", QJsonObject{{"inicio", q.queryItemValue("inicio", QUrl::FullyDecoded)},
                                                            {"fim", q.queryItemValue("fim", QUrl::FullyDecoded)}}},
                                 {"cobs", lista}});
  }
  if (!SoAlfanumericos(txid, 26, 35)) return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "txid fora do padrão");
  if (r.Metodo == "GET") {
    if (!cobvs_.contains(txid)) return Problema(404, QStringLiteral("CobVNaoEncontrada"), "Cobrança não encontrada.", txid);
    return Json(200, cobvs_[txid]);
  }
  if (r.Metodo != "PUT" && r.Metodo != "PATCH") return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "cobv");
  const QJsonDocument d = QJsonDocument::fromJson(r.Corpo);
  if (!d.isObject()) return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "JSON inválido");
  const QJsonObject o = d.object();
  QStringList permitidos{"calendario", "devedor", "loc", "valor", "chave", "solicitacaoPagador", "infoAdicionais"};
  if (r.Metodo == "PATCH") permitidos << "status";
  if (const QStringList e = Estranhos(o, permitidos); !e.isEmpty())
    return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "Membros desconhecidos: " + e.join(','));
  if (r.Metodo == "PUT") {
    if (cobvs_.contains(txid)) return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "txid já utilizado");
    const QJsonObject cal = o["calendario"].toObject();
    const QJsonObject dev = o["devedor"].toObject();
    static const QRegularExpression data(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!data.match(cal["dataDeVencimento"].toString()).hasMatch())
      return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "calendario.dataDeVencimento obrigatório");
    if (dev["nome"].toString().isEmpty() || (dev["cpf"].toString().isEmpty() == dev["cnpj"].toString().isEmpty()))
      return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "devedor: nome e cpf ou cnpj");
    if (o["chave"].toString() != ChavePix)
      return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "A chave não pertence ao recebedor");
    if (const QString e = RegrasCobV(o["valor"].toObject(), cal["dataDeVencimento"].toString()); !e.isEmpty())
      return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", e);
    const QString idLoc = QString::number(++sequencia_);
    const QString location = https.Url().mid(8) + QStringLiteral("/qr/v2/cobv/") + idLoc;
    locationTxid_[QStringLiteral("cobv/") + idLoc] = txid;
    QJsonObject c = o;
    QJsonObject calendario = cal;
    calendario["criacao"] = AgoraUtc();
    if (!calendario.contains("validadeAposVencimento")) calendario["validadeAposVencimento"] = 30;
    c["calendario"] = calendario;
    c["txid"] = txid;
    c["revisao"] = 0;
    c["status"] = "ATIVA";
    c["loc"] = QJsonObject{{"id", sequencia_}, {"location", location}, {"tipoCob", "cobv"}};
    c["recebedor"] = QJsonObject{{"nome", NomeRecebedor}, {"cidade", CidadeRecebedor}};
    if (!SemCopiaECola) c["pixCopiaECola"] = CopiaECola(location, o["valor"].toObject()["original"].toString());
    cobvs_[txid] = c;
    return Json(201, c);
  }
  if (!cobvs_.contains(txid)) return Problema(404, QStringLiteral("CobVNaoEncontrada"), "Cobrança não encontrada.", txid);
  QJsonObject& c = cobvs_[txid];
  if (o.contains("status") && o["status"].toString() != QLatin1String("REMOVIDA_PELO_USUARIO_RECEBEDOR"))
    return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", "status não pode ser alterado");
  if (o.contains("valor"))
    if (const QString e = RegrasCobV(o["valor"].toObject(), c["calendario"].toObject()["dataDeVencimento"].toString()); !e.isEmpty())
      return Problema(400, QStringLiteral("CobVOperacaoInvalida"), "Cobrança inválida.", e);
  for (const QString& k : o.keys()) c[k] = o[k];
  c["revisao"] = c["revisao"].toInt() + 1;
  return Json(200, c);
}

RespostaHttp FakePsp::Webhook(const RequisicaoHttp& r, const QStringList& partes)
{
  const QString tipo = partes[0];
  if (tipo != QLatin1String("webhook") && tipo != QLatin1String("webhookrec") && tipo != QLatin1String("webhookcobr"))
    return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "Recurso desconhecido");
  const QString chave = partes.value(1);
  if (partes.size() > 2) return Problema(404, QStringLiteral("NaoEncontrado"), "Não encontrado", "Caminho de webhook");
  // The recurrence webhook is configured under the key and read and removed without it.
  const bool semChave = tipo == QLatin1String("webhookrec") && r.Metodo != "PUT";
  if (tipo == QLatin1String("webhook") && chave.isEmpty() && r.Metodo == "GET") {
    QJsonArray lista;
    for (auto it = webhooks_.begin(); it != webhooks_.end(); ++it)
      if (it.key().startsWith(QLatin1String("webhook/"))) lista.append(it.value());
    return Json(200, QJsonObject{{"webhooks", lista}});
  }
  if (semChave != chave.isEmpty() || (!chave.isEmpty() && chave != ChavePix))
    return Problema(400, QStringLiteral("WebhookOperacaoInvalida"), "Webhook inválido.", "Chave: " + chave);
  const QString id = tipo == QLatin1String("webhookrec") ? tipo : tipo + QLatin1Char('/') + chave;
  if (r.Metodo == "PUT") {
    const QJsonObject o = QJsonDocument::fromJson(r.Corpo).object();
    if (!Estranhos(o, {"webhookUrl"}).isEmpty() || !o["webhookUrl"].toString().startsWith(QLatin1String("https://")))
      return Problema(400, QStringLiteral("WebhookOperacaoInvalida"), "Webhook inválido.", "webhookUrl deve ser https");
    QJsonObject w{{"webhookUrl", o["webhookUrl"]}, {"criacao", AgoraUtc()}};
    if (tipo == QLatin1String("webhook")) w["chave"] = chave;
    webhooks_[id] = w;
    return Json(200, QJsonObject{});
  }
  if (!webhooks_.contains(id)) return Problema(404, QStringLiteral("WebhookNaoEncontrado"), "Webhook não encontrado.", id);
  if (r.Metodo == "GET") return Json(200, webhooks_[id]);
  if (r.Metodo == "DELETE") {
    webhooks_.remove(id);
    RespostaHttp resp;
    resp.Status = 204;
    return resp;
  }
  return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", QString::fromLatin1(r.Metodo));
}

void FakePsp::AprovaRecorrencia(const QString& idRec)
{
  std::lock_guard lock(mutex_);
  QJsonObject& rec = recs_[idRec];
  rec["status"] = "APROVADA";
  QJsonArray at = rec["atualizacao"].toArray();
  at.append(QJsonObject{{"status", "APROVADA"}, {"data", AgoraUtc()}});
  rec["atualizacao"] = at;
}

namespace {

QString IdRecorrencia(const QString& prefixo, int n) { return prefixo + QStringLiteral("%1").arg(n, 27, 10, QLatin1Char('0')); }

QJsonObject CorpoObjeto(const RequisicaoHttp& r, bool& ok)
{
  const QJsonDocument d = QJsonDocument::fromJson(r.Corpo);
  ok = d.isObject();
  return d.object();
}

} // namespace

RespostaHttp FakePsp::Rec(const RequisicaoHttp& r, const QStringList& partes)
{
  bool ok = true;
  const QString id = partes.value(1);
  if (partes.size() == 1 && r.Metodo == "POST") {
    const QJsonObject o = CorpoObjeto(r, ok);
    if (!ok || !o["vinculo"].isObject() || !o["calendario"].toObject().contains("dataInicial") ||
        !o["calendario"].toObject().contains("periodicidade"))
      return Problema(400, QStringLiteral("RecOperacaoInvalida"), "Recorrência inválida.", "vinculo e calendario são obrigatórios");
    QJsonObject rec = o;
    rec["idRec"] = IdRecorrencia(QStringLiteral("RR"), ++sequencia_);
    rec["status"] = "CRIADA";
    rec["atualizacao"] = QJsonArray{QJsonObject{{"status", "CRIADA"}, {"data", AgoraUtc()}}};
    recs_[rec["idRec"].toString()] = rec;
    return Json(201, rec);
  }
  if (partes.size() == 1 && r.Metodo == "GET") {
    QJsonArray lista;
    for (const QJsonObject& x : recs_) lista.append(x);
    return Json(200, QJsonObject{{"parametros", QJsonObject{{"inicio", AgoraUtc()}, {"fim", AgoraUtc()}}}, {"recs", lista}});
  }
  if (!recs_.contains(id)) return Problema(404, QStringLiteral("RecNaoEncontrada"), "Recorrência não encontrada.", id);
  QJsonObject& rec = recs_[id];
  if (r.Metodo == "GET" && partes.size() == 2) return Json(200, rec);
  if (r.Metodo == "PATCH" && partes.size() == 2) {
    const QJsonObject o = CorpoObjeto(r, ok);
    if (!ok || o.isEmpty()) return Problema(400, QStringLiteral("RecOperacaoInvalida"), "Recorrência inválida.", "corpo vazio");
    for (const QString& k : o.keys()) rec[k] = o[k];
    return Json(200, rec);
  }
  return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "rec");
}

RespostaHttp FakePsp::SolicRec(const RequisicaoHttp& r, const QStringList& partes)
{
  bool ok = true;
  if (partes.size() == 1 && r.Metodo == "POST") {
    const QJsonObject o = CorpoObjeto(r, ok);
    const QString idRec = o["idRec"].toString();
    if (!ok || !recs_.contains(idRec) || o["destinatario"].toObject().isEmpty() ||
        !o["calendario"].toObject().contains("dataExpiracaoSolicitacao"))
      return Problema(400, QStringLiteral("SolicRecOperacaoInvalida"), "Solicitação inválida.",
                      "idRec existente, destinatario e calendario.dataExpiracaoSolicitacao");
    QJsonObject s = o;
    s["idSolicRec"] = IdRecorrencia(QStringLiteral("SC"), ++sequencia_);
    s["status"] = "CRIADA";
    s["recPayload"] = recs_[idRec];
    solicrecs_[s["idSolicRec"].toString()] = s;
    return Json(201, s);
  }
  const QString id = partes.value(1);
  if (partes.size() != 2 || !solicrecs_.contains(id))
    return Problema(404, QStringLiteral("SolicRecNaoEncontrada"), "Solicitação não encontrada.", id);
  QJsonObject& s = solicrecs_[id];
  if (r.Metodo == "GET") return Json(200, s);
  if (r.Metodo == "PATCH") {
    const QJsonObject o = CorpoObjeto(r, ok);
    if (!ok || o.keys() != QStringList{"status"} || o["status"].toString() != QLatin1String("CANCELADA"))
      return Problema(400, QStringLiteral("SolicRecOperacaoInvalida"), "Solicitação inválida.", "só o cancelamento");
    s["status"] = "CANCELADA";
    return Json(201, s);
  }
  return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "solicrec");
}

RespostaHttp FakePsp::CobR(const RequisicaoHttp& r, const QStringList& partes)
{
  bool ok = true;
  const QString txid = partes.value(1);
  const bool criar = (r.Metodo == "POST" && partes.size() == 1) || (r.Metodo == "PUT" && partes.size() == 2);
  if (criar) {
    const QJsonObject o = CorpoObjeto(r, ok);
    const QString idRec = o["idRec"].toString();
    if (!ok || !recs_.contains(idRec) || recs_[idRec]["status"].toString() != QLatin1String("APROVADA"))
      return Problema(400, QStringLiteral("CobROperacaoInvalida"), "Cobrança inválida.", "A recorrência deve estar aprovada");
    if (!Valor(o["valor"].toObject()["original"]) || !o["calendario"].toObject().contains("dataDeVencimento"))
      return Problema(400, QStringLiteral("CobROperacaoInvalida"), "Cobrança inválida.", "valor e calendario.dataDeVencimento");
    const QString id = txid.isEmpty() ? QUuid::createUuid().toString(QUuid::Id128) : txid;
    if (cobrs_.contains(id)) return Problema(400, QStringLiteral("CobROperacaoInvalida"), "Cobrança inválida.", "txid já utilizado");
    QJsonObject c = o;
    c["txid"] = id;
    c["status"] = "CRIADA";
    c["politicaRetentativa"] = recs_[idRec]["politicaRetentativa"].toString(QStringLiteral("NAO_PERMITE"));
    c["atualizacao"] = QJsonArray{QJsonObject{{"status", "CRIADA"}, {"data", AgoraUtc()}}};
    cobrs_[id] = c;
    return Json(201, c);
  }
  if (partes.size() == 1 && r.Metodo == "GET") {
    QJsonArray lista;
    for (const QJsonObject& x : cobrs_) lista.append(x);
    return Json(200, QJsonObject{{"cobsr", lista}});
  }
  if (!cobrs_.contains(txid)) return Problema(404, QStringLiteral("CobRNaoEncontrada"), "Cobrança não encontrada.", txid);
  QJsonObject& c = cobrs_[txid];
  if (partes.size() == 2 && r.Metodo == "GET") return Json(200, c);
  if (partes.size() == 2 && r.Metodo == "PATCH") {
    const QJsonObject o = CorpoObjeto(r, ok);
    if (!ok || o["status"].toString() != QLatin1String("CANCELADA"))
      return Problema(400, QStringLiteral("CobROperacaoInvalida"), "Cobrança inválida.", "só o cancelamento");
    c["status"] = "CANCELADA";
    return Json(200, c);
  }
  if (partes.size() == 4 && partes[2] == QLatin1String("retentativa") && r.Metodo == "POST") {
    // Three new attempts at most, on a day within seven days of the due date, when the recurrence allows them.
    const QDate vencimento = QDate::fromString(c["calendario"].toObject()["dataDeVencimento"].toString(), Qt::ISODate);
    const QDate data = QDate::fromString(partes[3], Qt::ISODate);
    QJsonArray tentativas = c["tentativas"].toArray();
    QString erro;
    if (c["politicaRetentativa"].toString() != QLatin1String("PERMITE_3R_7D"))
      erro = QStringLiteral("A recorrência não permite retentativas");
    else if (!data.isValid() || data <= vencimento || data > vencimento.addDays(7))
      erro = QStringLiteral("Data fora dos sete dias após o vencimento");
    else if (tentativas.size() >= 3)
      erro = QStringLiteral("Limite de três retentativas atingido");
    else if (c["status"].toString() == QLatin1String("CANCELADA") || c["status"].toString() == QLatin1String("CONCLUIDA"))
      erro = QStringLiteral("Cobrança encerrada");
    if (!erro.isEmpty()) return Problema(400, QStringLiteral("CobROperacaoInvalida"), "Retentativa inválida.", erro);
    tentativas.append(QJsonObject{{"tipo", "RIFL"}, {"status", "SOLICITADA"}, {"dataLiquidacao", partes[3]}});
    c["tentativas"] = tentativas;
    c["status"] = "ATIVA";
    return Json(201, c);
  }
  return Problema(405, QStringLiteral("RequisicaoInvalida"), "Método não permitido", "cobr");
}

} // namespace bvtest::fakes
