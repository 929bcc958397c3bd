#pragma once
// An SMTP sink: accepts every message (EHLO/HELO, optional AUTH PLAIN or LOGIN, MAIL FROM, RCPT TO,
// DATA, RSET, NOOP, QUIT) and records each one with its envelope. A message naming in its "To" or
// "Cc" header an address that got no RCPT TO is refused with 554. With credentials set, a wrong login
// is refused with 535 and a message without login with 530.
// With TLS: implicit (the handshake first) or STARTTLS, where AUTH is offered, and AUTH or MAIL are
// accepted, only once the session is encrypted.
#include "support/fakes/bvCanalTls.h"
#include "support/fakes/bvFakeServer.h"

#include <QStringList>

namespace bvtest::fakes {

struct MensagemSmtp {
  QString Helo;       // the client's EHLO/HELO name
  QString Usuario;    // the user that logged in ("" without AUTH)
  QString De;         // MAIL FROM, without "<>"
  QStringList Para;   // every RCPT TO, without "<>"
  QStringList To, Cc; // the addresses of the "To" and "Cc" headers (each must be in the envelope too)
  QString Assunto;    // the "Subject" header, decoded
  QByteArray Dados;   // the message as sent after DATA, dot-stuffing undone, lines ending in CR LF
  bool Tls = false;   // the message came over an encrypted session
};

enum class TlsSmtp { Nenhum, Implicito, StartTls };

class FakeSmtp final : public FakeServer {
public:
  FakeSmtp() { Start(); }
  ~FakeSmtp() override { Stop(); }

  // Requires AUTH with these credentials before MAIL FROM.
  void ExigeLogin(const QString& usuario, const QString& senha);
  // Serves TLS with the test server certificate.
  void UsaTls(const CertificadosTeste& certificados, TlsSmtp modo);

  Registro<QString> falhasTls; // handshakes that failed, with OpenSSL's reason

  Registro<MensagemSmtp> mensagens;

protected:
  void Serve(int fd) override;

private:
  std::mutex mutex_;
  QString usuario_, senha_;
  std::shared_ptr<::ssl_ctx_st> tls_;
  TlsSmtp modo_ = TlsSmtp::Nenhum;
};

} // namespace bvtest::fakes
