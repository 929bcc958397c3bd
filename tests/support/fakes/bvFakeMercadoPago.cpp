#include "support/fakes/bvFakeMercadoPago.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

namespace bvtest::fakes {

FakeMercadoPago::FakeMercadoPago(const CertificadosTeste& certificados) : https(certificados)
{
  https.RespondeCom([this](const RequisicaoHttp& r) { return Trata(r); });
}

QString FakeMercadoPago::Url() const
{
  return https.Url() + QStringLiteral("/");
}

RespostaHttp FakeMercadoPago::Json(int status, const QJsonObject& o)
{
  RespostaHttp r;
  r.Status = status;
  r.Corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
  r.TipoConteudo = "application/json";
  return r;
}

void FakeMercadoPago::Paga(const QString& caixa)
{
  std::lock_guard lock(mutex_);
  const QJsonObject o = ordens_.take(caixa);
  pagamentos_.append(QJsonObject{{"id", int(pagamentos_.size()) + 1000},
                                 {"external_reference", o.value("external_reference")},
                                 {"transaction_amount", o.value("total_amount")},
                                 {"status", "approved"}});
}

void FakeMercadoPago::Remove(const QString& caixa)
{
  std::lock_guard lock(mutex_);
  ordens_.remove(caixa);
}

bool FakeMercadoPago::TemOrdem(const QString& caixa) const
{
  std::lock_guard lock(mutex_);
  return ordens_.contains(caixa);
}

QJsonObject FakeMercadoPago::Ordem(const QString& caixa) const
{
  std::lock_guard lock(mutex_);
  return ultimaOrdem_.value(caixa);
}

void FakeMercadoPago::RecusaProxima(const QByteArray& metodo, int status, const QByteArray& corpo)
{
  std::lock_guard lock(mutex_);
  recusas_[metodo] = {status, corpo};
}

QStringList FakeMercadoPago::Violacoes() const
{
  std::lock_guard lock(mutex_);
  return violacoes_;
}

RespostaHttp FakeMercadoPago::Trata(const RequisicaoHttp& r)
{
  std::lock_guard lock(mutex_);
  const auto viola = [&](const QString& porque) {
    violacoes_ << QString::fromUtf8(r.Metodo + ' ' + r.Alvo) + QStringLiteral(": ") + porque;
    return Json(400, {{"message", porque}, {"error", "bad_request"}, {"status", 400}});
  };
  if (r.Cabecalho("Authorization") != "Bearer " + Token.toUtf8())
    return Json(401, {{"message", "invalid access token"}, {"error", "unauthorized"}, {"status", 401}});
  if (r.Cabecalho("Content-Type") != "application/json" || r.Cabecalho("Accept") != "*/*")
    return viola(QStringLiteral("cabeçalhos JSON ausentes"));
  if (recusas_.contains(r.Metodo)) {
    const auto [status, corpo] = recusas_.take(r.Metodo);
    RespostaHttp x;
    x.Status = status;
    x.Corpo = corpo;
    x.TipoConteudo = "application/json";
    return x;
  }
  const QString caminho = QString::fromUtf8(r.Caminho);
  const QStringList p = caminho.split(u'/', Qt::SkipEmptyParts);
  const QString coletor = QStringLiteral("instore/qr/seller/collectors/") + UserId;
  const auto semOrdem = [] {
    return Json(404, {{"message", "The order does not exist"},
                      {"error", "point_of_sale_in_store_order_not_found"},
                      {"status", 404}});
  };
  // PUT .../collectors/<user>/stores/<store>/pos/<pos>/orders
  if (p.size() == 10 && caminho.startsWith(u'/' + coletor + QStringLiteral("/stores/")) && p[7] == u"pos" &&
      p[9] == u"orders") {
    if (r.Metodo != "PUT") return viola(QStringLiteral("método"));
    if (p[6] != Loja) return viola(QStringLiteral("loja desconhecida: ") + p[6]);
    QJsonParseError e{};
    const QJsonObject o = QJsonDocument::fromJson(r.Corpo, &e).object();
    const QJsonArray itens = o.value("items").toArray();
    if (e.error != QJsonParseError::NoError || o.value("external_reference").toString().isEmpty() ||
        !o.value("total_amount").isDouble() || itens.isEmpty() || o.value("title").toString().isEmpty())
      return viola(QStringLiteral("ordem inválida"));
    double soma = 0;
    for (const QJsonValue i : itens)
      soma += i.toObject().value("unit_price").toDouble() * i.toObject().value("quantity").toDouble();
    if (qAbs(soma - o.value("total_amount").toDouble()) > 0.001) return viola(QStringLiteral("itens e total"));
    ordens_[p[8]] = o;
    ultimaOrdem_[p[8]] = o;
    RespostaHttp x;
    x.Status = 204;
    return x;
  }
  // GET / DELETE .../collectors/<user>/pos/<pos>/orders
  if (p.size() == 8 && caminho.startsWith(u'/' + coletor + QStringLiteral("/pos/")) && p[7] == u"orders") {
    if (!ordens_.contains(p[6])) return semOrdem();
    if (r.Metodo == "GET") return Json(200, ordens_[p[6]]);
    if (r.Metodo == "DELETE") {
      ordens_.remove(p[6]);
      RespostaHttp x;
      x.Status = 204;
      return x;
    }
    return viola(QStringLiteral("método"));
  }
  if (caminho == u"/v1/payments/search" && r.Metodo == "GET") {
    const QString ref = QUrlQuery(QUrl(QString::fromUtf8(r.Alvo)).query()).queryItemValue("external_reference");
    if (ref.isEmpty()) return viola(QStringLiteral("external_reference ausente"));
    QJsonArray achados;
    for (const QJsonObject& pg : pagamentos_)
      if (pg.value("external_reference").toString() == ref) achados.append(pg);
    return Json(200, {{"results", achados}, {"paging", QJsonObject{{"total", achados.size()}, {"offset", 0}}}});
  }
  return Json(404, {{"message", "resource not found"}, {"error", "not_found"}, {"status", 404}});
}

} // namespace bvtest::fakes
