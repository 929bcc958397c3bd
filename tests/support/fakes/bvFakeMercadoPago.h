#pragma once
// Mercado Pago's in-store QR API on loopback over HTTPS for one account: its points of sale, one order per
// point of sale (PUT 204, GET 200 while it waits, DELETE 204, and 404 with the error code
// "point_of_sale_in_store_order_not_found" once it is gone) and the payments searched by
// external_reference; for the set-up, the account's stores and points of sale (listed, deleted, created)
// and each point of sale's QR picture ("/qr/<external id>.png", no token). Every API request must carry
// the account's bearer token and the JSON headers.
#include "support/fakes/bvFakeHttps.h"

#include <QJsonObject>
#include <QMap>

#include <mutex>

namespace bvtest::fakes {

class FakeMercadoPago {
public:
  explicit FakeMercadoPago(const CertificadosTeste& certificados);

  FakeHttps https;

  QString Token = QStringLiteral("APP_USR-teste-token");
  QString UserId = QStringLiteral("123456");
  QString Loja = QStringLiteral("11222333000181"); // the store's external id

  // "https://localhost:<port>/"
  QString Url() const;
  // The payer pays the order of the point of sale: it leaves and an approved payment of it is made (of the
  // last order placed there when it was already deleted).
  void Paga(const QString& caixa);
  // The order leaves the point of sale without a payment (expired, or removed elsewhere).
  void Remove(const QString& caixa);
  bool TemOrdem(const QString& caixa) const;
  QJsonObject Ordem(const QString& caixa) const;
  // The next request of this method is answered with this status and body; with a path ("/pos"), the next
  // request of this method to that path.
  void RecusaProxima(const QByteArray& metodo, int status, const QByteArray& corpo, const QByteArray& caminho = {});
  QStringList Violacoes() const;
  // The account's stores and points of sale as the API lists them; settable before the requests.
  QList<QJsonObject> Lojas, Caixas;
  QByteArray ImagemPng; // the QR picture served for every point of sale

private:
  RespostaHttp Trata(const RequisicaoHttp& r);
  static RespostaHttp Json(int status, const QJsonObject& o);

  mutable std::mutex mutex_;
  QMap<QString, QJsonObject> ordens_;   // point of sale -> order
  QList<QJsonObject> pagamentos_;
  QMap<QByteArray, QPair<int, QByteArray>> recusas_;
  QMap<QString, QJsonObject> ultimaOrdem_; // point of sale -> the last order placed
  QStringList violacoes_;
};

} // namespace bvtest::fakes
