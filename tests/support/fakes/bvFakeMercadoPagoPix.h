#pragma once
// Mercado Pago's payments API on loopback over HTTPS (its in-store QR API is FakeMercadoPago): payments with the "pix" method ("/v1/payments",
// its search and its refunds). It checks what it is sent strictly: the bearer access token, a fresh
// X-Idempotency-Key on every POST, the members of payments, updates and refunds, and an expiry that
// carries the offset the machine really has. It keeps its clients' connections open between requests.
#include "support/fakes/bvFakeHttps.h"

#include <QJsonObject>
#include <QMap>
#include <QSet>

#include <mutex>

namespace bvtest::fakes {

class FakeMercadoPagoPix {
public:
  explicit FakeMercadoPagoPix(const CertificadosTeste& certificados);
  ~FakeMercadoPagoPix();

  FakeHttps https;
  QString Url() const { return https.Url(); }

  QString AccessToken = QStringLiteral("APP_USR-teste-123");
  QString NomeRecebedor = QStringLiteral("LOJA TESTE");
  QString CidadeRecebedor = QStringLiteral("CURITIBA");

  // The payer pays the payment: status "approved".
  void Paga(const QString& id);
  QStringList Violacoes() const;

private:
  RespostaHttp Trata(const RequisicaoHttp& r);
  RespostaHttp Erro(int status, const QString& erro, const QString& mensagem);

  mutable std::mutex mutex_;
  QMap<QString, QJsonObject> pagamentos_;
  QSet<QByteArray> chaves_;
  QStringList violacoes_;
  qint64 sequencia_ = 1300000000;
};

} // namespace bvtest::fakes
