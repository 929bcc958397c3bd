#pragma once
// The shop's cloud dashboard on loopback over HTTPS: "POST /dashboard/Receber" with the headers the till
// must send (content type "text/plain", "Accept" JSON, "dados_emitente" 0, "testar_imei" "nao", the API
// key and the emitter's CNPJ), a body of one movement document or an array of documents of that CNPJ,
// sent plain below 2048 characters and as Base64 of gzip from there on. Connections are kept open. A request that breaks a rule is
// answered 400 and written down in `rejeicoes`; an accepted one records each document in `documentos`.
#include "support/fakes/bvFakeHttps.h"

#include <QJsonObject>

#include <functional>

namespace bvtest::fakes {

class FakeDashboard {
public:
  explicit FakeDashboard(const CertificadosTeste& certificados);

  FakeHttps https;
  QString ApiKey = QStringLiteral("chave-dashboard-teste");
  // The status of the n-th well-formed request (counted from 1); none: 200.
  std::function<int(int n)> Status;
  // The body of a refusal; empty: a short JSON error.
  QByteArray CorpoRecusa;
  int AtrasoMs = 0;

  // The base address the till is given.
  QString Url() const { return https.Url(); }

  struct Documento {
    QJsonObject Json;        // the whole document
    QString Chave;           // movimento.chave_integracao
    bool Compactado = false; // arrived as Base64 of gzip
    int TamanhoLote = 1;     // documents in its request
  };
  Registro<Documento> documentos; // accepted documents, in the order of arrival
  Registro<QString> rejeicoes;    // why a request was refused
  std::atomic<int> pedidos{0};    // well-formed requests

private:
  RespostaHttp Trata(const RequisicaoHttp& r);
};

} // namespace bvtest::fakes
