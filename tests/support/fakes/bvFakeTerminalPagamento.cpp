/*
 * Plays the server side of a card-terminal service on loopback: an HTTP server takes form posts
 * and a WebSocket server carries the answers. The public object stays with its caller, while a
 * worker on a second thread owns servers and sockets; calls that touch them block until the worker
 * has run them. A first-version operation arrives as a post and RespostaV1 answers it on the
 * WebSocket. A second-version one arrives in LeWs and is answered there, its record being read
 * back over HTTP. Responde decides when an answer leaves, the current mode what it says.
 */
#include "support/fakes/bvFakeTerminalPagamento.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QFile>
#include <QJsonDocument>
#include <QMetaObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>

#include <functional>
#include <utility>

#include <zlib.h>

namespace bvtest::fakes {

namespace {
QString Json(const QJsonObject& o)
{
  return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}
// Text that is no JSON object gives an empty object, so callers read missing fields as "" or 0
// instead of handling a parse error.
QJsonObject Objeto(const QString& t)
{
  return QJsonDocument::fromJson(t.toUtf8()).object();
}
// The service's compressed form of a text: one gzip member of its UTF-8 bytes, in Base64.
QByteArray GzipBase64(const QByteArray& dados)
{
  z_stream z{};
  // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
  // zlib wrapper.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
  // deflateBound needs the initialised stream, so the buffer is sized only here. It has to hold
  // the whole result, because deflate is called just once, with Z_FINISH.
  QByteArray saida(int(deflateBound(&z, uLong(dados.size()))) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
  z.avail_in = uInt(dados.size());
  z.next_out = reinterpret_cast<Bytef*>(saida.data());
  z.avail_out = uInt(saida.size());
  deflate(&z, Z_FINISH);
  // Cuts the buffer from its upper bound to the bytes really written; the unused tail would
  // otherwise end up in the Base64.
  saida.resize(qsizetype(z.total_out));
  deflateEnd(&z);
  return saida.toBase64();
}
// Undoes form encoding. The plus signs must go before the percent escapes, or an escaped plus
// would turn into a space too: "a+b%2Bc" gives "a b+c".
QString Decodifica(QString v)
{
  v.replace(u'+', u' ');
  return QUrl::fromPercentEncoding(v.toUtf8());
}
} // namespace

// The name matches in any case; with a repeated header the first one wins, and a missing one gives
// an empty array.
QByteArray FakeTerminalPagamento::Http::Cabecalho(const QByteArray& nome) const
{
  for (const auto& [n, v] : Cabecalhos)
    if (n.compare(nome, Qt::CaseInsensitive) == 0) return v;
  return {};
}

QString FakeTerminalPagamento::Http::Campo(const QString& nome) const
{
  // The body is split while still encoded, so an escaped "&" or "=" inside a value does not break
  // the pair. Only the value is decoded; the name is compared as sent.
  for (const QString& par : Corpo.split(u'&')) {
    const qsizetype i = par.indexOf(u'=');
    // Only the first "=" separates name and value: "a=b=c" gives "b=c" for "a". A pair without a
    // name or without "=" is passed over.
    if (i > 0 && par.left(i) == nome) return Decodifica(par.mid(i + 1));
  }
  return {};
}

QJsonObject FakeTerminalPagamento::Mensagem::Json() const
{
  return Objeto(Texto);
}

// Lives on the fake's own thread, where its slots, timers and sockets run one event at a time; its
// fields therefore need no lock as long as other threads reach them only through invokeMethod.
class FakeTerminalPagamento::Trabalhador : public QObject {
public:
  explicit Trabalhador(FakeTerminalPagamento& f) : f_(f) {}
  // The server does not own the sockets it hands over: those still open go with the worker.
  ~Trabalhador() override
  {
    // The list is emptied and the signals cut before each delete, so that a socket closing as it
    // dies cannot call back into a worker that is being destroyed.
    for (QWebSocket* s : std::exchange(socks_, {})) {
      s->disconnect(this);
      delete s;
    }
  }

  // Creates both servers, so it must run on the worker's thread: they belong to the thread that
  // creates them. A null tls means plain HTTP and WebSocket; otherwise both share one certificate
  // and key.
  void Inicia(const CertificadosTeste* tls)
  {
    QSslConfiguration ssl;
    if (tls) {
      QFile cert(tls->ServidorCert), chave(tls->ServidorChave);
      cert.open(QIODevice::ReadOnly);
      chave.open(QIODevice::ReadOnly);
      ssl = QSslConfiguration::defaultConfiguration();
      ssl.setLocalCertificate(QSslCertificate(&cert));
      ssl.setPrivateKey(QSslKey(&chave, QSsl::Rsa));
      // The server asks the client for no certificate; checking the server's remains the client's
      // business.
      ssl.setPeerVerifyMode(QSslSocket::VerifyNone);
      auto* s = new QSslServer(this);
      s->setSslConfiguration(ssl);
      http_ = s;
    } else {
      http_ = new QTcpServer(this);
    }
    // Port 0 lets the system pick a free port, so several fakes can run side by side; PortaHttp
    // tells which one it got.
    http_->listen(QHostAddress::LocalHost, 0);
    // A TLS connection is pending only once its handshake ended.
    const auto aceita = [this] {
      while (QTcpSocket* s = http_->nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { LeHttp(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        // Bytes may have arrived before readyRead was connected, and no further signal would
        // announce them; without this read such a request could wait forever.
        if (s->bytesAvailable() > 0) LeHttp(s);
      }
    };
    connect(http_, &QTcpServer::pendingConnectionAvailable, this, aceita);
    ws_ = new QWebSocketServer(QStringLiteral("fake"),
                               tls ? QWebSocketServer::SecureMode : QWebSocketServer::NonSecureMode, this);
    if (tls) ws_->setSslConfiguration(ssl);
    ws_->listen(QHostAddress::LocalHost, 0);
    connect(ws_, &QWebSocketServer::newConnection, this, [this] {
      while (QWebSocket* s = ws_->nextPendingConnection()) {
        const QString caminho = s->requestUrl().path();
        f_.Conexoes.Add({caminho});
        socks_.append(s);
        connect(s, &QWebSocket::textMessageReceived, this, [this, s](const QString& t) { LeWs(s, t); });
        connect(s, &QWebSocket::disconnected, this, [this, s] {
          socks_.removeAll(s);
          s->deleteLater();
        });
        // An answer left by Modo::DerrubaEAprova goes out on the first connection made after the
        // drop. The slot is cleared at once, so a second connection does not send it again.
        if (aoReconectar_) {
          auto a = std::move(aoReconectar_);
          aoReconectar_ = nullptr;
          // Sent 50 ms later from the event loop; the stored closure looks its socket up only then
          // and so finds the new connection.
          QTimer::singleShot(50, this, a);
        }
      }
    });
  }
  int PortaHttp() const { return http_->serverPort(); }
  int PortaWs() const { return ws_->serverPort(); }

  void EnviaRetida()
  {
    // Without a kept answer this does nothing, so a second call is harmless. The slot is emptied
    // before the answer runs, leaving it free for the next one.
    if (!retida_) return;
    auto a = std::move(retida_);
    retida_ = nullptr;
    a();
  }
  void Derruba()
  {
    for (QWebSocket* s : socks_)
      s->abort();
  }

private:
  // Finds the connection whose path has the till's name as a whole segment: "PDV-1" matches
  // "/sgc/auth/url/PDV-1/" but not ".../PDV-10/". Failing that it takes the newest connection, and
  // null when there is none, which the answer closures must accept.
  QWebSocket* SocketDe(const QString& imei)
  {
    for (QWebSocket* s : socks_)
      if (s->requestUrl().path().contains(u'/' + imei + u'/')) return s;
    return socks_.isEmpty() ? nullptr : socks_.last();
  }

  // What the terminal does with the operation: answer now, keep it, or drop the connection first.
  void Responde(QWebSocket* s, const std::function<void(QWebSocket*)>& resposta, const QString& imei)
  {
    switch (f_.modo) {
    // Keeps the means of answering, not a finished message: socket and mode are looked up when
    // EnviaRetida runs, so a SetModo in between changes the answer. There is one slot, and a later
    // operation replaces the answer kept before.
    case Modo::Retem: retida_ = [this, resposta, imei] { resposta(SocketDe(imei)); }; return;
    case Modo::DerrubaEAprova:
      // The answer is stored before the abort, so it is already in place when the till connects
      // again.
      aoReconectar_ = [this, resposta, imei] { resposta(SocketDe(imei)); };
      if (s) s->abort();
      return;
    default: resposta(s); return;
    }
  }

  // Runs on each arrival of bytes and returns until a whole request is there: first the blank line
  // that ends the headers, then as many body bytes as Content-Length says.
  void LeHttp(QTcpSocket* s)
  {
    QByteArray& buf = buffers_[s];
    // A request may come in several pieces, so they are gathered per socket and parsed again from
    // the start each time.
    buf += s->readAll();
    const qsizetype fim = buf.indexOf("\r\n\r\n");
    if (fim < 0) return;
    Http h;
    const QList<QByteArray> linhas = buf.left(fim).split('\n');
    // From "POST /x HTTP/1.1" this takes "/x". value() gives an empty string for a missing part,
    // so a malformed first line ends in the 404 below.
    h.Caminho = QString::fromLatin1(linhas.value(0).split(' ').value(1));
    qsizetype tamanho = 0;
    for (int i = 1; i < linhas.size(); ++i) {
      // Splitting at "\n" leaves a "\r" at the end of the line; trimming removes it.
      const QByteArray l = linhas[i].trimmed();
      const qsizetype p = l.indexOf(':');
      if (p <= 0) continue;
      h.Cabecalhos.append({l.left(p).trimmed(), l.mid(p + 1).trimmed()});
      if (l.left(p).trimmed().compare("content-length", Qt::CaseInsensitive) == 0)
        tamanho = l.mid(p + 1).trimmed().toLongLong();
    }
    // The 4 is the length of the blank-line marker. With headers ending at 100 and Content-Length
    // 20, the request is whole at 124 bytes. Without that header the body counts as empty.
    if (buf.size() < fim + 4 + tamanho) return;
    h.Corpo = QString::fromUtf8(buf.mid(fim + 4, tamanho));
    // Ends the life of buf, a reference into this hash; it must not be used below.
    buffers_.remove(s);
    f_.Requisicoes.Add(h);

    QByteArray corpo;
    int status = 200;
    if (h.Caminho == u"/terminalrecebimento/SolicitaPagamento" ||
        h.Caminho == u"/terminalrecebimento/SolicitaCancelamento") {
      // Payment and cancellation differ only in the form field that holds the JSON and in the key
      // that names the till; the rest of the way is shared.
      const bool pagamento = h.Caminho.endsWith(u"SolicitaPagamento");
      const QJsonObject o =
          Objeto(h.Campo(pagamento ? QStringLiteral("parametroPagamento") : QStringLiteral("pagamento")));
      const QString imei = pagamento ? o.value(QStringLiteral("imei_origem")).toString()
                                     : o.value(QStringLiteral("imei")).toString();
      const double valor = o.value(QStringLiteral("valor")).toDouble();
      const bool erro = f_.modo == Modo::ErroNoPost || f_.modo == Modo::ErroNoPostCompactado;
      corpo = Json({{QStringLiteral("canal"), QStringLiteral("Canal_TerminalPagamento")},
                    {QStringLiteral("status"), !erro                                 ? QStringLiteral("Status_Recebido")
                                               : f_.modo == Modo::ErroNoPostCompactado ? QStringLiteral("status_erro")
                                                                                       : QStringLiteral("Status_Erro")},
                    {QStringLiteral("conteudo"), erro ? f_.MensagemRecusa : QString()}})
                  .toUtf8();
      if (f_.modo == Modo::ErroNoPostCompactado) corpo = GzipBase64(corpo);
      // Modo::HttpFalha overrides StatusPost. The resulting 500 also keeps the channel answer from
      // being scheduled below.
      status = f_.modo == Modo::HttpFalha ? 500 : f_.StatusPost;
      if (f_.modo == Modo::CorpoIlegivel) {
        EscreveHttp(s, 200, "isto nao e json");
        return;
      }
      if (f_.modo == Modo::AprovaAntesDoPost) {
        // The reply is parked before the approval is sent, and LeWs releases it. The count is 2
        // because RespostaV1 sends two messages in this mode, the receipt and the approval, each
        // to be acknowledged.
        postPendente_ = [s, corpo] { EscreveHttp(s, 200, corpo); };
        acksPendentes_ = 2;
        RespostaV1(SocketDe(imei), imei, valor);
        return;
      }
      // The zero timer fires only after this method has returned to the event loop, so the post's
      // reply is written before the first message on the channel.
      if (!erro && status >= 200 && status <= 299) QTimer::singleShot(0, this, [this, imei, valor] {
        Responde(
            SocketDe(imei), [this, imei, valor](QWebSocket* w) { RespostaV1(w, imei, valor); }, imei);
      });
    } else if (h.Caminho == u"/transacaopagamentov2/GetPorId") {
      // A refusal (Modo::HttpFalha) still carries the record, which the till must not take.
      status = f_.modo == Modo::HttpFalha ? 500 : f_.StatusRegistro;
      const int id = h.Campo(QStringLiteral("id")).toInt();
      const bool outroCaixa = f_.modo == Modo::OutroCaixa;
      // An amount set by the test wins over the mode. With 25 asked for, the record says 25, or 35
      // in Modo::OutroValor; with ValorRegistro at 10 it says 10 in both cases.
      const double valor = f_.ValorRegistro >= 0              ? f_.ValorRegistro
                           : f_.modo == Modo::OutroValor ? ultimoValor_ + 10
                                                         : ultimoValor_;
      // value_or falls back to the answer's NSU and authorisation only when the test set none; one
      // set to an empty string is sent empty. RegistroSemId sends the id as 0 rather than leaving
      // the key out.
      corpo = Json({{QStringLiteral("id"), f_.RegistroSemId ? 0 : id},
                    {QStringLiteral("valor"), valor},
                    {QStringLiteral("modo"), f_.ModoRegistro},
                    {QStringLiteral("bandeira"), f_.Bandeira},
                    {QStringLiteral("imei"), f_.ImeiRegistro.isEmpty() ? f_.ImeiTerminal : f_.ImeiRegistro},
                    {QStringLiteral("parcelas"), f_.ParcelasRegistro},
                    {QStringLiteral("nsu"), f_.NsuRegistro.value_or(f_.Nsu)},
                    {QStringLiteral("autorizacao"), f_.AutorizacaoRegistro.value_or(f_.Autorizacao)},
                    {QStringLiteral("codcaixa"), outroCaixa ? 99 : f_.CodcaixaRegistro},
                    {QStringLiteral("comprovante_cliente"), QStringLiteral("VIA CLIENTE")},
                    {QStringLiteral("comprovante_estabelecimento"), QStringLiteral("VIA LOJA")},
                    {QStringLiteral("endtoendid"), QStringLiteral("E2E77")}})
                  .toUtf8();
      if (f_.RegistroCompactado) corpo = GzipBase64(corpo);
    } else {
      status = 404;
    }
    EscreveHttp(s, status, corpo);
  }

  // One request per connection: the reply announces the close and then closes. Content-Length
  // counts the bytes of the encoded body, not characters.
  static void EscreveHttp(QTcpSocket* s, int status, const QByteArray& corpo)
  {
    s->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status) + (status == 200 ? " OK" : status == 500 ? " Internal Server Error" : status == 404 ? " Not Found" : " Status") +
             "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: " +
             QByteArray::number(corpo.size()) + "\r\n\r\n" + corpo);
    s->flush();
    // Bytes still waiting are written before the socket closes; an abort here could cut the reply
    // short.
    s->disconnectFromHost();
  }

  // Sends the first version's messages for one operation. The mode is read at sending time, so a
  // kept answer follows the mode then in force; Modo::Retem itself yields a plain approval.
  void RespostaV1(QWebSocket* w, const QString& imei, double valor)
  {
    if (!w) return;
    const Modo m = f_.modo;
    // The payment travels as JSON text inside the envelope's "conteudo" string, not as a nested
    // object, so the till has to parse twice.
    QJsonObject p{{QStringLiteral("valor"), m == Modo::OutroValor ? valor + 10 : valor},
                  {QStringLiteral("imei"), m == Modo::OutroCaixa ? QStringLiteral("PDV-99") : imei},
                  {QStringLiteral("cancelado"), m == Modo::Recusa},
                  {QStringLiteral("canceladopos"), m == Modo::CanceladoNoTerminal},
                  {QStringLiteral("pay_nsu"), f_.Nsu},
                  {QStringLiteral("pay_atk"), f_.Autorizacao},
                  {QStringLiteral("pay_bandeira"), f_.Bandeira},
                  {QStringLiteral("pay_cartao"), f_.Cartao},
                  {QStringLiteral("pay_tipo"), f_.TipoV1},
                  {QStringLiteral("pay_ns"), f_.ImeiTerminal},
                  {QStringLiteral("pay_parcelas"), f_.ParcelasV1},
                  {QStringLiteral("pay_documentovinculado"), f_.DocumentoVinculado},
                  {QStringLiteral("respostatef"), QJsonValue::Null}};
    const QString canal = QStringLiteral("Canal_TerminalPagamento");
    // The counter also ends the recursion: the pong handler sets it to 0 or more before calling
    // this method again, which then goes past this block to the real answer. SetModo puts it back
    // to -1, and the noise plays again.
    if (m == Modo::Ruido && f_.MensagensAposRuido < 0) {
      // Another channel's approval of another NSU and a text that is no JSON; the pong after them tells
      // that the till has taken both, and only then comes the answer.
      QJsonObject outro = p;
      outro.insert(QStringLiteral("pay_nsu"), QStringLiteral("999999"));
      w->sendTextMessage(Json({{QStringLiteral("canal"), QStringLiteral("Canal_Outro")},
                               {QStringLiteral("status"), QStringLiteral("Status_Processado")},
                               {QStringLiteral("conteudo"), Json(outro)}}));
      w->sendTextMessage(QStringLiteral("isto nao e json"));
      // The handler needs its own connection in order to cut it, and that exists only after
      // connect returns; hence the heap object. Left connected, a later pong would answer the
      // operation once more.
      auto* ligacao = new QMetaObject::Connection;
      *ligacao = connect(w, &QWebSocket::pong, this, [this, w, imei, valor, ligacao] {
        disconnect(*ligacao);
        delete ligacao;
        f_.MensagensAposRuido = int(f_.Mensagens.Count());
        RespostaV1(w, imei, valor);
      });
      w->ping();
      return;
    }
    if (m == Modo::RecebidoComConteudo) {
      w->sendTextMessage(Json({{QStringLiteral("canal"), canal},
                               {QStringLiteral("status"), QStringLiteral("STATUS_RECEBIDO")},
                               {QStringLiteral("conteudo"), Json(p)}}));
      return;
    }
    // From here on a receipt without content precedes the mode's own message; the modes below
    // differ in what follows it.
    w->sendTextMessage(Json(
        {{QStringLiteral("canal"), canal}, {QStringLiteral("status"), QStringLiteral("Status_Recebido")}}));
    if (m == Modo::AndamentoSemConteudo) {
      w->sendTextMessage(Json({{QStringLiteral("canal"), canal},
                               {QStringLiteral("status"), QStringLiteral("Status_Andamento")},
                               {QStringLiteral("conteudo"), QStringLiteral(" ")}}));
      return;
    }
    if (m == Modo::CaixaMista) {
      w->sendTextMessage(Json({{QStringLiteral("canal"), QStringLiteral("CANAL_TERMINALPAGAMENTO")},
                               {QStringLiteral("status"), QStringLiteral("status_processado")},
                               {QStringLiteral("conteudo"), Json(p)}}));
      return;
    }
    if (m == Modo::ErroNoCanalMinusculo) {
      w->sendTextMessage(Json({{QStringLiteral("canal"), QStringLiteral("canal_terminalpagamento")},
                               {QStringLiteral("status"), QStringLiteral("status_erro")},
                               {QStringLiteral("conteudo"), f_.MensagemRecusa}}));
      return;
    }
    if (m == Modo::ErroNoCanal) {
      w->sendTextMessage(Json({{QStringLiteral("canal"), canal},
                               {QStringLiteral("status"), QStringLiteral("Status_Erro")},
                               {QStringLiteral("conteudo"), f_.MensagemRecusa}}));
      return;
    }
    // For the unreadable payments only the inner text is spoilt; the envelope around it remains
    // valid JSON, so the till gets past the first parse and stumbles at the second.
    w->sendTextMessage(
        Json({{QStringLiteral("canal"), canal},
              {QStringLiteral("operacao"),
               m == Modo::OutraOperacao ? QStringLiteral("Operacao_RetornoPagamento") : QString()},
              {QStringLiteral("status"), m == Modo::StatusEstranho ? QStringLiteral("Status_Desconhecido")
                                                                   : QStringLiteral("Status_Processado")},
              {QStringLiteral("conteudo"), m == Modo::PagamentoIlegivel ? QStringLiteral("{\"valor\": [")
                                              : m == Modo::PagamentoNulo ? QStringLiteral("null") : Json(p)}}));
  }

  void LeWs(QWebSocket* s, const QString& t)
  {
    // Recorded before any filtering, so acknowledgements and unknown messages also show up in
    // Mensagens and count towards MensagensAposRuido.
    f_.Mensagens.Add({t});
    const QJsonObject env = Objeto(t);
    // The count goes down only while a post is parked and the message is a receipt: 2, then 1,
    // then 0, which sends the reply. Exchanging the closure for null first makes sure it is sent
    // once.
    if (postPendente_ && env.value(QStringLiteral("status")).toString() == u"Status_Recebido" &&
        --acksPendentes_ == 0)
      std::exchange(postPendente_, nullptr)();
    const QString op = env.value(QStringLiteral("operacao")).toString();
    // Only second-version requests go further. Acknowledgements and first-version traffic stop
    // here, which also leaves ultimoValor_ untouched.
    if (env.value(QStringLiteral("canal")).toString() != u"terminal_pagamento" ||
        !op.startsWith(u"solicita_"))
      return;
    const QString id = env.value(QStringLiteral("correlation_id")).toString();
    const QJsonObject pedido = Objeto(env.value(QStringLiteral("payload")).toString());
    // Kept for the later read-back over HTTP, whose request is answered from its id alone and
    // gives no amount.
    ultimoValor_ = pedido.value(QStringLiteral("valor_esperado")).toDouble();
    const QString imei = pedido.value(QStringLiteral("imei_origem")).toString();
    // A cancellation gets a transaction id of its own: with TransacaoId at 77, a payment is 77 and
    // its cancellation 1077.
    const int transacao = op == u"solicita_pagamento" ? f_.TransacaoId : f_.TransacaoId + 1000;
    // Wraps a payload for this request. The correlation id comes back in small letters, so "AB-1"
    // returns as "ab-1" and a till has to compare without regard to case; a non-empty cid replaces
    // it.
    auto envelope = [id](const QString& status, const QString& payload, const QString& cid = {}) {
      return Json({{QStringLiteral("versao"), 2},
                   {QStringLiteral("canal"), QStringLiteral("terminal_pagamento")},
                   {QStringLiteral("operacao"), QString()},
                   {QStringLiteral("correlation_id"), cid.isEmpty() ? id.toLower() : cid},
                   {QStringLiteral("status"), status},
                   {QStringLiteral("timestamp"), QString()},
                   {QStringLiteral("payload"), payload}});
    };
    // The request's own status echoed, then the terminal at work: progress only, both of them (spelt in
    // capitals among the noise).
    const bool ruido = f_.modo == Modo::Ruido;
    // Both progress messages go straight to the asking socket, before Responde; they arrive even
    // when the final answer is kept back or the connection dropped.
    s->sendTextMessage(envelope(ruido ? QStringLiteral("SOLICITADO") : QStringLiteral("solicitado"), {}));
    s->sendTextMessage(envelope(ruido ? QStringLiteral("Processando") : QStringLiteral("processando"), {}));
    Responde(
        s,
        [this, envelope, transacao](QWebSocket* w) {
          if (!w) return;
          // Read when the answer leaves, not when the request came, as in RespostaV1.
          const Modo m = f_.modo;
          const bool ok = m != Modo::Recusa && m != Modo::CanceladoNoTerminal;
          QJsonObject r{
              // A status nobody names comes with the result in capitals.
              {QStringLiteral("resultado"), !ok                        ? QStringLiteral("declined")
                                            : m == Modo::StatusEstranho ? QStringLiteral("SUCCESS")
                                                                        : QStringLiteral("success")},
              {QStringLiteral("mensagem"), m == Modo::Recusa ? f_.MensagemRecusa : QString()},
              {QStringLiteral("transacao_pagamento_id"), transacao},
              {QStringLiteral("nsu"), f_.Nsu},
              {QStringLiteral("autorizacao"), f_.Autorizacao}};
          // The decline goes out first and the code then runs on to the normal approval, so the
          // till gets two final answers under the same correlation id.
          if (m == Modo::DuasRespostas) {
            QJsonObject recusa = r;
            recusa.insert(QStringLiteral("resultado"), QStringLiteral("declined"));
            recusa.insert(QStringLiteral("mensagem"), QStringLiteral("PRIMEIRA RESPOSTA"));
            w->sendTextMessage(envelope(QStringLiteral("processado"), Json(recusa)));
          }
          // Another till's answer carries another correlation id.
          const QString cid =
              m == Modo::OutroCaixa ? QStringLiteral("00000000-0000-0000-0000-000000000000") : QString();
          // The envelope is parsed back into an object so that the cases below can replace its
          // channel name before it is sent.
          QJsonObject final = Objeto(envelope(m == Modo::StatusEstranho ? QStringLiteral("finalizado")
                                                                        : QStringLiteral("processado"),
                                              f_.UsaPayloadV2 ? f_.PayloadV2 : Json(r), cid));
          if (m == Modo::OutroCanal) final.insert(QStringLiteral("canal"), QStringLiteral("outro_canal"));
          if (m != Modo::Ruido) {
            w->sendTextMessage(Json(final));
            return;
          }
          // Another channel's approval of another NSU under the same id and a text that is no JSON; the pong
          // after them tells that the till has taken both, and only then comes the answer, its channel's
          // name in capitals.
          QJsonObject outro = r;
          outro.insert(QStringLiteral("nsu"), QStringLiteral("999999"));
          QJsonObject e = Objeto(envelope(QStringLiteral("processado"), Json(outro)));
          e.insert(QStringLiteral("canal"), QStringLiteral("outro_canal"));
          w->sendTextMessage(Json(e));
          w->sendTextMessage(QStringLiteral("isto nao e json"));
          final.insert(QStringLiteral("canal"), QStringLiteral("TERMINAL_PAGAMENTO"));
          auto* ligacao = new QMetaObject::Connection;
          *ligacao = connect(w, &QWebSocket::pong, this, [this, w, final, ligacao] {
            disconnect(*ligacao);
            delete ligacao;
            f_.MensagensAposRuido = int(f_.Mensagens.Count());
            w->sendTextMessage(Json(final));
          });
          w->ping();
        },
        imei);
  }

  // The fake must outlive its worker, whose closures read the test's settings through this
  // reference; the fake's destructor therefore deletes the worker first.
  FakeTerminalPagamento& f_;
  QTcpServer* http_ = nullptr;
  QWebSocketServer* ws_ = nullptr;
  // In order of connection, the newest last; SocketDe relies on that for its fallback.
  QList<QWebSocket*> socks_;
  QHash<QTcpSocket*, QByteArray> buffers_;
  // One waiting answer each, empty when nothing waits: for EnviaRetida and for the next WebSocket
  // connection.
  std::function<void()> retida_, aoReconectar_;
  // The post answered once the till acknowledged that many messages (Modo::AprovaAntesDoPost).
  std::function<void()> postPendente_;
  int acksPendentes_ = 0;
  double ultimoValor_ = 0;
};

FakeTerminalPagamento::FakeTerminalPagamento() : FakeTerminalPagamento(nullptr) {}

FakeTerminalPagamento::FakeTerminalPagamento(const CertificadosTeste& tls) : FakeTerminalPagamento(&tls) {}

// The worker is built here, without a parent, since an object with one cannot change threads, and
// is then moved over. The blocking call returns only after Inicia has run, so the ports are known
// when the constructor ends and the certificates need to live no longer than that.
FakeTerminalPagamento::FakeTerminalPagamento(const CertificadosTeste* tls) : thread_(std::make_unique<QThread>())
{
  thread_->start();
  t_ = new Trabalhador(*this);
  t_->moveToThread(thread_.get());
  QMetaObject::invokeMethod(
      t_,
      [this, tls] {
        t_->Inicia(tls);
        portaHttp_ = t_->PortaHttp();
        portaWs_ = t_->PortaWs();
      },
      Qt::BlockingQueuedConnection);
}

FakeTerminalPagamento::~FakeTerminalPagamento()
{
  // The sockets and servers have to die on their own thread while its event loop still runs, so
  // the worker is deleted there first; only then is the thread stopped and joined.
  QMetaObject::invokeMethod(
      t_, [this] { delete t_; }, Qt::BlockingQueuedConnection);
  thread_->quit();
  thread_->wait();
}

// Takes effect between two events of the worker, never in the middle of an answer being built.
// Like the other blocking calls it must come from another thread, since the worker would wait for
// itself.
void FakeTerminalPagamento::SetModo(Modo m)
{
  QMetaObject::invokeMethod(
      t_, [this, m] {
        modo = m;
        MensagensAposRuido = -1;
      },
      Qt::BlockingQueuedConnection);
}

void FakeTerminalPagamento::EnviaRetida()
{
  QMetaObject::invokeMethod(
      t_, [this] { t_->EnviaRetida(); }, Qt::BlockingQueuedConnection);
}

void FakeTerminalPagamento::DerrubaConexoes()
{
  QMetaObject::invokeMethod(
      t_, [this] { t_->Derruba(); }, Qt::BlockingQueuedConnection);
}

} // namespace bvtest::fakes
