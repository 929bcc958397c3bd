#pragma once
// Sending one e-mail over SMTP (libcurl): a MIME message with a UTF-8 subject and plain-text body and
// any number of attachments.
//
// Security: implicit TLS (usually port 465) or STARTTLS (usually 587), the server's certificate always
// verified against the system's authorities (or the file in CaCertificados) and its name checked. A
// login is never sent over an unencrypted connection: Seguranca::Nenhuma with a user name is refused
// before connecting. Header values (addresses, names, subject, file names) holding CR or LF are
// refused, so nothing can add headers or commands to the message. The password is never logged.
//
// A send is tried up to Tentativas times while the failure is one of the connection (unreachable
// server, time-out, broken transfer); a refused login, a refused address or a bad certificate ends it at
// once. Each attempt is bounded by TempoLimiteMs.
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace bv::net {

// Every failure of a send: the message says what went wrong, in Portuguese.
class ESmtp : public Exception {
public:
  using Exception::Exception;
};

enum class SegurancaSmtp {
  Nenhuma,      // plain SMTP, no login allowed
  TlsImplicito, // TLS from the first byte (smtps)
  StartTls,     // plain greeting, then STARTTLS is required before anything else
};

// The security a server's SSL setting asks for: SSL is implicit TLS on 465 and STARTTLS elsewhere; without
// SSL a login still goes over STARTTLS (never in clear), and only a server without login is plain.
SegurancaSmtp SegurancaDoServidor(bool ssl, int porta, const QString& usuario);

struct ServidorSmtp {
  QString Host;
  int Porta = 587;
  QString Usuario;  // empty: no login
  QString Senha;
  SegurancaSmtp Seguranca = SegurancaSmtp::StartTls;
  int TempoLimiteMs = 300000;
  int Tentativas = 3;
  QString CaCertificados; // a PEM file of authorities to trust instead of the system's; empty: system
};

struct AnexoEmail {
  QString NomeArquivo;                // the name the recipient sees
  QByteArray Dados;
  QByteArray TipoMime = "application/octet-stream";
};

struct MensagemEmail {
  QString RemetenteEndereco;
  QString RemetenteNome;   // may be empty
  QStringList Destinatarios;
  QStringList Copias;      // "Cc": named in the header and in the envelope
  QString Assunto;
  QString Corpo;           // plain text
  std::vector<AnexoEmail> Anexos;
};

// An attachment read from a file; throws ESmtp when the file cannot be read.
AnexoEmail AnexoDeArquivo(const QString& caminho);

// Progress of a send: bytes of the message sent so far and its total size.
using ProgressoSmtp = std::function<void(qint64 enviados, qint64 total)>;

// The steps of a send, in the order they come: the headers are built, the login (only with a user), the
// sender, the recipients, the copy, blind-copy and reply-to lists (the copies go in the envelope with the
// recipients; this client sends no blind copy nor reply-to), the message data, and the logout once the
// server accepted the message.
enum class EtapaSmtp {
  Cabecalho,
  Login,
  InicioEnvios,
  Destinatarios,
  ListaCC,
  ListaBCC,
  ListaReplyTo,
  EnviandoDados,
  Logout,
};
using EtapasSmtp = std::function<void(EtapaSmtp)>;

// Sends the message; returns when the server accepted it, throws ESmtp otherwise. An error raised by a
// progress routine is ignored. A connection tried again shows its steps again.
void EnviaEmail(const ServidorSmtp& servidor, const MensagemEmail& mensagem, const ProgressoSmtp& progresso = {},
                const EtapasSmtp& etapas = {});

// The message as it goes after DATA, without the envelope (for tests and logs of the structure).
// Throws ESmtp on a header value with CR or LF.
QByteArray MontaMensagem(const MensagemEmail& mensagem);

} // namespace bv::net
