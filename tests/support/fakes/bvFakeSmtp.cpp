/*
 * Holds the server's side of an SMTP session, in plain text, under TLS from the first byte, or
 * upgraded by STARTTLS. Serve copies the login and TLS settings when a connection begins, so
 * ExigeLogin and UsaTls act on later connections only. Its command loop then fills one message
 * from login, envelope and data, and adds it to `mensagens` once the header recipients agree with
 * the envelope. The helpers above it parse command arguments and message headers.
 */
#include "support/fakes/bvFakeSmtp.h"

namespace bvtest::fakes {
namespace {

// Parameters after the brackets are dropped: " <a@b> SIZE=10" gives "a@b". Without brackets the
// whole trimmed argument is taken, and "<>" gives an empty address.
QString Endereco(const QByteArray& arg)
{
  QByteArray a = arg.trimmed();
  const qsizetype lt = a.indexOf('<'), gt = a.indexOf('>');
  if (lt >= 0 && gt > lt) a = a.mid(lt + 1, gt - lt - 1);
  return QString::fromUtf8(a);
}

// The argument after "VERB:" or "VERB ", case-insensitively.
bool Comando(const QByteArray& line, const char* verb, QByteArray& arg)
{
  // A prefix test only: the argument keeps its own case and any leading blank, so callers trim it.
  const QByteArray v(verb);
  if (!line.toUpper().startsWith(v)) return false;
  arg = line.mid(v.size());
  return true;
}

// A header of the message's header block, its folded lines joined ("" when absent).
QByteArray Cabecalho(const QByteArray& dados, const QByteArray& nome)
{
  QByteArray r;
  const qsizetype fim = dados.indexOf("\r\n\r\n");
  const QList<QByteArray> linhas = dados.left(fim < 0 ? dados.size() : fim).split('\n');
  bool dentro = false;
  for (const QByteArray& bruta : linhas) {
    const QByteArray l = bruta.endsWith('\r') ? bruta.chopped(1) : bruta;
    if (!l.startsWith(' ') && !l.startsWith('\t')) {
      // The colon belongs to the match, so a longer header name that merely begins with `nome` is
      // not taken. A header that occurs twice has its values run together.
      dentro = l.toLower().startsWith(nome.toLower() + ':');
      if (dentro) {
        r += l.mid(nome.size() + 1);
        continue;
      }
    }
    // A folded line keeps its leading blank, so "Subject: a" followed by " b" reads "a b".
    if (dentro) r += l;
  }
  return r.trimmed();
}

// The addresses between "<>" of a header.
QStringList EnderecosDoCabecalho(const QByteArray& dados, const QByteArray& nome)
{
  QStringList r;
  const QByteArray l = Cabecalho(dados, nome);
  // An address written without brackets is not found.
  for (qsizetype i = l.indexOf('<'); i >= 0; i = l.indexOf('<', i + 1)) {
    const qsizetype j = l.indexOf('>', i);
    if (j > i) r << QString::fromUtf8(l.mid(i + 1, j - i - 1));
  }
  return r;
}

// A header's text: plain, or UTF-8 Base64 encoded words (the blanks between them dropped).
QString TextoDoCabecalho(const QByteArray& dados, const QByteArray& nome)
{
  const QByteArray v = Cabecalho(dados, nome);
  if (!v.startsWith("=?")) return QString::fromUtf8(v);
  QByteArray utf8;
  for (const QByteArray& palavra : v.simplified().split(' ')) {
    const QList<QByteArray> partes = palavra.split('?'); // "=", "UTF-8", "B", text, "="
    if (partes.size() != 5 || partes[1].toUpper() != "UTF-8" || partes[2].toUpper() != "B")
      return QString::fromUtf8(v);
    // Bytes are joined before the UTF-8 is decoded, so a character split between two words
    // survives. "=?UTF-8?B?YQ==?= =?UTF-8?B?Yg==?=" gives "ab".
    utf8 += QByteArray::fromBase64(partes[3]);
  }
  return QString::fromUtf8(utf8);
}

} // namespace

void FakeSmtp::ExigeLogin(const QString& usuario, const QString& senha)
{
  std::lock_guard lock(mutex_);
  usuario_ = usuario;
  senha_ = senha;
}

void FakeSmtp::UsaTls(const CertificadosTeste& certificados, TlsSmtp modo)
{
  auto ctx = ContextoServidorTls(certificados);
  // The context is built before locking, so the mutex is held only for the swap.
  std::lock_guard lock(mutex_);
  tls_ = std::move(ctx);
  modo_ = modo;
}

void FakeSmtp::Serve(int fd)
{
  QString esperado, senha;
  // Shared ownership keeps the context alive for this connection even if UsaTls replaces it
  // meanwhile.
  std::shared_ptr<ssl_ctx_st> ctx;
  TlsSmtp modo;
  {
    std::lock_guard lock(mutex_);
    esperado = usuario_;
    senha = senha_;
    ctx = tls_;
    modo = modo_;
  }
  CanalSocket plano(fd);
  std::unique_ptr<CanalTls> tls;
  // Every reply and read goes through this pointer, so moving to TLS only means pointing it at the
  // other channel.
  Canal* c = &plano;
  auto iniciaTls = [&] {
    tls = std::make_unique<CanalTls>(ctx.get(), fd);
    if (!tls->Aceito()) {
      falhasTls.Add(tls->Erro());
      return false;
    }
    c = tls.get();
    return true;
  };
  // The handshake comes before the greeting here; a failed one is recorded in `falhasTls` and ends
  // the connection.
  if (modo == TlsSmtp::Implicito && !iniciaTls()) return;
  c->Write(QByteArrayLiteral("220 fake.smtp ESMTP\r\n"));
  MensagemSmtp m;
  // Under STARTTLS nothing but EHLO, STARTTLS, NOOP and QUIT is served before the session is encrypted.
  auto semTls = [&] {
    // True means the refusal has already been sent and the caller must skip the command.
    if (modo != TlsSmtp::StartTls || tls) return false;
    c->Write(QByteArrayLiteral("530 5.7.0 Must issue a STARTTLS command first\r\n"));
    return true;
  };
  // With no user set, the session counts as logged in from the start.
  bool logado = esperado.isEmpty();
  auto confere = [&](const QByteArray& u, const QByteArray& s) {
    if (QString::fromUtf8(u) == esperado && QString::fromUtf8(s) == senha) {
      logado = true;
      m.Usuario = esperado;
      return c->Write(QByteArrayLiteral("235 2.7.0 Authentication successful\r\n"));
    }
    // A wrong login leaves the session open, so the client may try again.
    return c->Write(QByteArrayLiteral("535 5.7.8 Authentication credentials invalid\r\n"));
  };
  QByteArray line, arg;
  while (!Stopping() && c->ReadLine(line)) {
    if (Comando(line, "EHLO", arg) || Comando(line, "HELO", arg)) {
      m.Helo = QString::fromUtf8(arg.trimmed());
      if (modo == TlsSmtp::StartTls && !tls)
        c->Write(QByteArrayLiteral("250-fake.smtp\r\n250-STARTTLS\r\n250 8BITMIME\r\n"));
      else
        c->Write(QByteArrayLiteral("250-fake.smtp\r\n250-AUTH PLAIN LOGIN\r\n250 8BITMIME\r\n"));
    } else if (line.toUpper() == "STARTTLS") {
      if (modo != TlsSmtp::StartTls || tls) {
        c->Write(QByteArrayLiteral("502 5.5.1 STARTTLS not available\r\n"));
        continue;
      }
      // This reply must leave in plain text, since the client starts its handshake only after
      // reading it. Anything `plano` had buffered beyond the command is not read again.
      c->Write(QByteArrayLiteral("220 2.0.0 Ready to start TLS\r\n"));
      if (!iniciaTls()) return;
      m = MensagemSmtp{}; // the session starts over
      logado = esperado.isEmpty();
    } else if ((line.toUpper().startsWith("AUTH") || line.toUpper().startsWith("MAIL")) && semTls()) {
      // The 530 is already written; when semTls returns false, the command falls through to the
      // branches below.
      continue;
    } else if (Comando(line, "AUTH PLAIN", arg)) {
      QByteArray b64 = arg.trimmed();
      if (b64.isEmpty()) {
        c->Write(QByteArrayLiteral("334 \r\n"));
        if (!c->ReadLine(b64)) return;
      }
      // The decoded text is three fields parted by NUL: "\0u\0p" splits into "", "u" and "p", and
      // the last two are checked.
      const QList<QByteArray> partes = QByteArray::fromBase64(b64).split('\0');
      if (partes.size() == 3)
        confere(partes[1], partes[2]);
      else
        c->Write(QByteArrayLiteral("501 5.5.2 Bad AUTH PLAIN\r\n"));
    } else if (Comando(line, "AUTH LOGIN", arg)) {
      QByteArray u = arg.trimmed(), s;
      if (u.isEmpty()) {
        c->Write(QByteArrayLiteral("334 VXNlcm5hbWU6\r\n"));
        if (!c->ReadLine(u)) return;
      }
      c->Write(QByteArrayLiteral("334 UGFzc3dvcmQ6\r\n"));
      if (!c->ReadLine(s)) return;
      confere(QByteArray::fromBase64(u), QByteArray::fromBase64(s));
    } else if (Comando(line, "MAIL FROM:", arg)) {
      if (!logado) {
        c->Write(QByteArrayLiteral("530 5.7.0 Authentication required\r\n"));
        continue;
      }
      m.De = Endereco(arg);
      // A new MAIL drops the recipients of an unfinished envelope.
      m.Para.clear();
      c->Write(QByteArrayLiteral("250 2.1.0 Ok\r\n"));
    } else if (Comando(line, "RCPT TO:", arg)) {
      m.Para << Endereco(arg);
      c->Write(QByteArrayLiteral("250 2.1.5 Ok\r\n"));
    } else if (line.toUpper() == "DATA") {
      if (m.De.isEmpty() || m.Para.isEmpty()) {
        c->Write(QByteArrayLiteral("503 5.5.1 Need MAIL and RCPT\r\n"));
        continue;
      }
      c->Write(QByteArrayLiteral("354 End data with <CR><LF>.<CR><LF>\r\n"));
      QByteArray dados;
      for (;;) {
        // The larger limit lets a message carry very long lines; a stream that ends before the
        // final dot records nothing.
        if (!c->ReadLine(line, 16 * 1024 * 1024)) return;
        if (line == ".") break;
        // The client doubles a leading dot, so ".." becomes "." again. This must follow the end
        // test, or a text line of one dot would end the message.
        if (line.startsWith('.')) line.remove(0, 1);
        dados += line + "\r\n";
      }
      m.Dados = dados;
      m.Tls = tls != nullptr;
      m.To = EnderecosDoCabecalho(dados, "To");
      m.Cc = EnderecosDoCabecalho(dados, "Cc");
      m.Assunto = TextoDoCabecalho(dados, "Subject");
      bool envelope = true;
      // Envelope recipients absent from the headers are accepted, as for a blind copy, but not the
      // reverse: To a and Cc b with an envelope of a and c is refused, b being missing. The
      // comparison is exact, case included.
      for (const QString& a : m.To + m.Cc) envelope = envelope && m.Para.contains(a);
      if (!envelope) {
        m.De.clear();
        m.Para.clear();
        c->Write(QByteArrayLiteral("554 5.6.0 Header recipient missing from the envelope\r\n"));
        continue;
      }
      // Added before the 250, so the message is on record once the client sees success. Only the
      // envelope is cleared afterwards: Helo and Usuario carry over to the next message of the
      // session.
      mensagens.Add(m);
      m.De.clear();
      m.Para.clear();
      c->Write(QByteArrayLiteral("250 2.0.0 Ok: queued\r\n"));
    } else if (line.toUpper() == "RSET") {
      // The login and the greeting name survive a reset.
      m.De.clear();
      m.Para.clear();
      c->Write(QByteArrayLiteral("250 2.0.0 Ok\r\n"));
    } else if (line.toUpper() == "NOOP") {
      c->Write(QByteArrayLiteral("250 2.0.0 Ok\r\n"));
    } else if (line.toUpper() == "QUIT") {
      c->Write(QByteArrayLiteral("221 2.0.0 Bye\r\n"));
      return;
    } else {
      c->Write(QByteArrayLiteral("502 5.5.2 Command not recognized\r\n"));
    }
  }
}

} // namespace bvtest::fakes
