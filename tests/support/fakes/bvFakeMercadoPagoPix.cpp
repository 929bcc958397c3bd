#include "support/fakes/bvFakeMercadoPagoPix.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrlQuery>

namespace bvtest::fakes {
namespace {

QString TlvMp(const QString& id, const QString& valor) { return id + QString::asprintf("%02d", int(valor.size())) + valor; }

QString Crc16Mp(const QByteArray& dados)
{
  uint16_t crc = 0xFFFF;
  for (const char ch : dados) {
    crc ^= uint16_t(uint8_t(ch)) << 8;
    for (int i = 0; i < 8; ++i) crc = (crc & 0x8000) ? uint16_t((crc << 1) ^ 0x1021) : uint16_t(crc << 1);
  }
  return QString::asprintf("%04X", crc);
}

QString AgoraMp() { return QDateTime::currentDateTime().toOffsetFromUtc(QDateTime::currentDateTime().offsetFromUtc()).toString(Qt::ISODateWithMs); }

} // namespace

FakeMercadoPagoPix::FakeMercadoPagoPix(const CertificadosTeste& certificados) : https(certificados)
{
  https.ConexoesPersistentes(true);
  https.RespondeCom([this](const RequisicaoHttp& r) { return Trata(r); });
  https.Start();
}

FakeMercadoPagoPix::~FakeMercadoPagoPix() { https.Stop(); }

QStringList FakeMercadoPagoPix::Violacoes() const
{
  std::lock_guard lock(mutex_);
  return violacoes_;
}

void FakeMercadoPagoPix::Paga(const QString& id)
{
  std::lock_guard lock(mutex_);
  QJsonObject& p = pagamentos_[id];
  p["status"] = "approved";
  p["status_detail"] = "accredited";
  p["date_approved"] = AgoraMp();
}

RespostaHttp FakeMercadoPagoPix::Erro(int status, const QString& erro, const QString& mensagem)
{
  violacoes_ << QStringLiteral("%1 %2: %3").arg(status).arg(erro, mensagem);
  RespostaHttp r;
  r.Status = status;
  r.TipoConteudo = "application/json";
  r.Corpo = QJsonDocument(QJsonObject{{"message", mensagem}, {"error", erro}, {"status", status}, {"cause", QJsonArray{}}})
                .toJson(QJsonDocument::Compact);
  return r;
}

RespostaHttp FakeMercadoPagoPix::Trata(const RequisicaoHttp& r)
{
  std::lock_guard lock(mutex_);
  const auto json = [](int status, const QJsonObject& o) {
    RespostaHttp resp;
    resp.Status = status;
    resp.TipoConteudo = "application/json";
    resp.Corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
    return resp;
  };
  if (r.Cabecalho("Authorization") != "Bearer " + AccessToken.toUtf8())
    return Erro(401, QStringLiteral("unauthorized"), QStringLiteral("invalid access token"));
  const QStringList partes = QString::fromUtf8(r.Caminho).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  if (partes.size() < 2 || partes[0] != QLatin1String("v1") || partes[1] != QLatin1String("payments"))
    return Erro(404, QStringLiteral("not_found"), QStringLiteral("resource not found: ") + QString::fromUtf8(r.Caminho));
  const QByteArray chave = r.Cabecalho("X-Idempotency-Key");
  if (r.Metodo == "POST") {
    static const QRegularExpression uuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    if (!uuid.match(QString::fromLatin1(chave)).hasMatch() || chaves_.contains(chave))
      return Erro(400, QStringLiteral("bad_request"), QStringLiteral("X-Idempotency-Key missing or reused"));
    chaves_.insert(chave);
  } else if (!chave.isEmpty()) {
    return Erro(400, QStringLiteral("bad_request"), QStringLiteral("X-Idempotency-Key only on POST"));
  }
  QJsonParseError erroJson;
  const QJsonDocument doc = QJsonDocument::fromJson(r.Corpo, &erroJson);
  const QJsonObject corpo = doc.object();
  if (!r.Corpo.isEmpty() && (!doc.isObject() || r.Cabecalho("Content-Type") != "application/json"))
    return Erro(400, QStringLiteral("bad_request"), QStringLiteral("body must be a JSON object"));

  if (partes.size() == 2 && r.Metodo == "POST") {
    const QJsonObject payer = corpo["payer"].toObject();
    if (!corpo["transaction_amount"].isDouble() || corpo["transaction_amount"].toDouble() <= 0)
      return Erro(400, QStringLiteral("bad_request"), QStringLiteral("transaction_amount must be a positive number"));
    if (corpo["payment_method_id"].toString() != QLatin1String("pix") || payer["email"].toString().isEmpty())
      return Erro(400, QStringLiteral("bad_request"), QStringLiteral("payment_method_id pix and payer.email are required"));
    const QString exp = corpo["date_of_expiration"].toString();
    const QDateTime quando = QDateTime::fromString(exp, Qt::ISODateWithMs);
    static const QRegularExpression zona(QStringLiteral("([+-]\\d\\d:\\d\\d|Z)$"));
    if (!exp.isEmpty() && (!quando.isValid() || !zona.match(exp).hasMatch() ||
                           quando.offsetFromUtc() != QDateTime::currentDateTime().offsetFromUtc() ||
                           quando <= QDateTime::currentDateTimeUtc()))
      return Erro(400, QStringLiteral("bad_request"), QStringLiteral("date_of_expiration invalid: ") + exp);
    const QString id = QString::number(++sequencia_);
    const QString valor = QString::number(corpo["transaction_amount"].toDouble(), 'f', 2);
    QString qr = TlvMp("00", "01") + TlvMp("01", "12") +
                 TlvMp("26", TlvMp("00", "br.gov.bcb.pix") + TlvMp("25", https.Url().mid(8) + "/qr/" + id)) +
                 TlvMp("52", "0000") + TlvMp("53", "986") + TlvMp("54", valor) + TlvMp("58", "BR") +
                 TlvMp("59", NomeRecebedor) + TlvMp("60", CidadeRecebedor) + TlvMp("62", TlvMp("05", "***")) + "6304";
    qr += Crc16Mp(qr.toLatin1());
    QJsonObject p{{"id", id.toLongLong()},
                  {"date_created", AgoraMp()},
                  {"status", "pending"},
                  {"currency_id", "BRL"},
                  {"payment_method_id", "pix"},
                  {"transaction_amount", corpo["transaction_amount"]},
                  {"transaction_amount_refunded", 0},
                  {"payer", payer},
                  {"point_of_interaction", QJsonObject{{"type", "PIX"}, {"transaction_data", QJsonObject{{"qr_code", qr}}}}},
                  {"refunds", QJsonArray{}}};
    if (!exp.isEmpty()) p["date_of_expiration"] = exp;
    pagamentos_[id] = p;
    return json(201, p);
  }
  if (partes.size() == 3 && partes[2] == QLatin1String("search") && r.Metodo == "GET") {
    const QUrlQuery q(QString::fromUtf8(r.Alvo.mid(r.Alvo.indexOf('?') + 1)));
    const QList<QPair<QString, QString>> itens = q.queryItems(QUrl::FullyDecoded);
    QStringList nomes;
    for (const auto& [n, v] : itens) nomes << n;
    if (nomes != QStringList{"sort", "criteria", "begin_date", "end_date"} ||
        !QDateTime::fromString(q.queryItemValue("begin_date", QUrl::FullyDecoded), Qt::ISODateWithMs).isValid())
      return Erro(400, QStringLiteral("bad_request"), QStringLiteral("search query: ") + nomes.join(','));
    QJsonArray lista;
    for (const QJsonObject& p : pagamentos_) lista.append(p);
    return json(200, QJsonObject{{"paging", QJsonObject{{"total", lista.size()}, {"limit", 30}, {"offset", 0}}}, {"results", lista}});
  }
  const QString id = partes.value(2);
  if (!pagamentos_.contains(id)) return Erro(404, QStringLiteral("not_found"), QStringLiteral("Payment not found"));
  QJsonObject& p = pagamentos_[id];
  if (partes.size() == 3 && r.Metodo == "GET") return json(200, p);
  if (partes.size() == 3 && r.Metodo == "PUT") {
    for (const QString& k : corpo.keys())
      if (k != QLatin1String("status") && k != QLatin1String("transaction_amount"))
        return Erro(400, QStringLiteral("bad_request"), QStringLiteral("unknown member ") + k);
    if (corpo.contains("status")) p["status"] = corpo["status"];
    if (corpo.contains("transaction_amount")) p["transaction_amount"] = corpo["transaction_amount"];
    p["date_last_update"] = AgoraMp();
    return json(200, p);
  }
  if (partes.size() == 4 && partes[3] == QLatin1String("refunds") && r.Metodo == "POST") {
    if (p["status"].toString() != QLatin1String("approved"))
      return Erro(400, QStringLiteral("bad_request"), QStringLiteral("Payment not approved"));
    for (const QString& k : corpo.keys())
      if (k != QLatin1String("amount")) return Erro(400, QStringLiteral("bad_request"), QStringLiteral("unknown member ") + k);
    const double total = p["transaction_amount"].toDouble();
    const double ja = p["transaction_amount_refunded"].toDouble();
    const double valor = corpo.contains("amount") ? corpo["amount"].toDouble() : total - ja;
    if (valor <= 0 || ja + valor > total + 0.001)
      return Erro(400, QStringLiteral("bad_request"), QStringLiteral("amount exceeds the payment"));
    QJsonObject ref{{"id", ++sequencia_},
                    {"payment_id", id.toLongLong()},
                    {"amount", valor},
                    {"date_created", AgoraMp()},
                    {"status", "approved"},
                    {"refund_mode", "standard"},
                    {"source", QJsonObject{{"type", "collector"}}}};
    QJsonArray refs = p["refunds"].toArray();
    refs.append(ref);
    p["refunds"] = refs;
    p["transaction_amount_refunded"] = ja + valor;
    if (ja + valor >= total - 0.001) p["status"] = "refunded";
    return json(201, ref);
  }
  return Erro(405, QStringLiteral("method_not_allowed"), QString::fromLatin1(r.Metodo));
}

} // namespace bvtest::fakes
