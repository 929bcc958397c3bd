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
  // An order already deleted was paid just before its deletion took effect.
  const QJsonObject o = ordens_.contains(caixa) ? ordens_.take(caixa) : ultimaOrdem_.value(caixa);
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

void FakeMercadoPago::RecusaProxima(const QByteArray& metodo, int status, const QByteArray& corpo,
                                    const QByteArray& caminho)
{
  std::lock_guard lock(mutex_);
  recusas_[caminho.isEmpty() ? metodo : metodo + ' ' + caminho] = {status, corpo};
}

QStringList FakeMercadoPago::Violacoes() const
{
  std::lock_guard lock(mutex_);
  return violacoes_;
}

RespostaHttp FakeMercadoPago::Trata(const RequisicaoHttp& r)
{
  std::lock_guard lock(mutex_);
  if (r.Metodo == "GET" && r.Caminho.startsWith("/qr/")) {
    RespostaHttp x;
    x.Corpo = ImagemPng;
    x.TipoConteudo = "image/png";
    return x;
  }
  const auto viola = [&](const QString& porque) {
    violacoes_ << QString::fromUtf8(r.Metodo + ' ' + r.Alvo) + QStringLiteral(": ") + porque;
    return Json(400, {{"message", porque}, {"error", "bad_request"}, {"status", 400}});
  };
  if (r.Cabecalho("Authorization") != "Bearer " + Token.toUtf8())
    return Json(401, {{"message", "invalid access token"}, {"error", "unauthorized"}, {"status", 401}});
  if (r.Cabecalho("Content-Type") != "application/json" || r.Cabecalho("Accept") != "*/*")
    return viola(QStringLiteral("cabeçalhos JSON ausentes"));
  const QByteArray noCaminho = r.Metodo + ' ' + r.Caminho;
  if (recusas_.contains(noCaminho) || recusas_.contains(r.Metodo)) {
    const auto [status, corpo] = recusas_.take(recusas_.contains(noCaminho) ? noCaminho : r.Metodo);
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
  const auto lista = [](const QList<QJsonObject>& l) {
    QJsonArray a;
    for (const QJsonObject& o : l)
      a.append(o);
    return Json(200, {{"results", a}, {"paging", QJsonObject{{"total", a.size()}, {"offset", 0}, {"limit", 50}}}});
  };
  const QString usuario = QStringLiteral("/users/") + UserId + QStringLiteral("/stores");
  if (caminho == u"/pos" && r.Metodo == "GET") return lista(Caixas);
  if (caminho == u"/pos" && r.Metodo == "POST") {
    QJsonObject o = QJsonDocument::fromJson(r.Corpo).object();
    if (o.value("name").toString().isEmpty() || o.value("external_id").toString().isEmpty() ||
        o.value("fixed_amount") != QJsonValue(true) || o.value("external_store_id").toString() != Loja)
      return viola(QStringLiteral("caixa inválido"));
    o["id"] = int(Caixas.size()) + 70;
    o["qr"] = QJsonObject{{"image", https.Url() + "/qr/" + o.value("external_id").toString() + ".png"},
                          {"template_document", ""},
                          {"template_image", ""}};
    Caixas.append(o);
    return Json(201, o);
  }
  if (p.size() == 2 && p[0] == u"pos" && r.Metodo == "DELETE") {
    for (int i = 0; i < Caixas.size(); ++i)
      if (QString::number(Caixas[i].value("id").toInt()) == p[1]) {
        Caixas.removeAt(i);
        RespostaHttp x;
        x.Status = 204;
        return x;
      }
    return Json(404, {{"message", "pos not found"}, {"error", "not_found"}, {"status", 404}});
  }
  if (caminho == usuario + QStringLiteral("/search") && r.Metodo == "GET") return lista(Lojas);
  if (caminho == usuario && r.Metodo == "POST") {
    QJsonObject o = QJsonDocument::fromJson(r.Corpo).object();
    if (o.value("name").toString().isEmpty() || o.value("external_id").toString().isEmpty() ||
        !o.value("location").toObject().value("latitude").isDouble() ||
        o.value("business_hours").toObject().size() != 7)
      return viola(QStringLiteral("loja inválida"));
    const QJsonObject loja{{"id", QString::number(Lojas.size() + 500)},
                           {"name", o.value("name")},
                           {"date_creation", "2026-12-16T12:00:00Z"},
                           {"external_id", o.value("external_id")},
                           {"business_hours", o.value("business_hours")},
                           {"location", o.value("location")}};
    Lojas.append(loja);
    return Json(201, loja);
  }
  if (caminho.startsWith(usuario + u'/') && p.size() == 4 && r.Metodo == "DELETE") {
    for (int i = 0; i < Lojas.size(); ++i)
      if (Lojas[i].value("id").toString() == p[3]) {
        Lojas.removeAt(i);
        return Json(200, {{"deleted", true}});
      }
    return Json(404, {{"message", "store not found"}, {"error", "not_found"}, {"status", 404}});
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
