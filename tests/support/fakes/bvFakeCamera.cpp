/*
 * Relays a generated H.264 stream to RTSP clients on loopback. The constructor binds a UDP socket,
 * starts an ffmpeg child that sends RTP packets to it, waits for the stream's fmtp line and only
 * then starts the server. Serve runs one connection: Extrai cuts requests off its buffer, each
 * gets a reply, and after PLAY the UDP packets are framed and written to the same connection by
 * EscreveTudo. The UDP socket belongs to the whole object, so a packet read by one Serve call is
 * gone for any other.
 */
#include "support/fakes/bvFakeCamera.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bvtest::fakes {

namespace {

struct Requisicao {
  QByteArray metodo, url;
  QList<QPair<QByteArray, QByteArray>> cabecalhos;
  // The first header of that name wins; a missing one gives an empty array, just like a header
  // without a value.
  QByteArray Cabecalho(const char* nome) const
  {
    for (const auto& c : cabecalhos)
      if (c.first.compare(nome, Qt::CaseInsensitive) == 0) return c.second;
    return {};
  }
};

// One request off the front of the buffer; false while it is incomplete. Interleaved packets the client
// sends (its RTCP reports) are skipped.
bool Extrai(QByteArray& buffer, Requisicao& r)
{
  // An interleaved packet is '$', a channel byte and a 16-bit big-endian length, then the payload:
  // length bytes 00 34 mean n = 52, so 56 bytes go. A partial one stays in the buffer until more
  // arrives.
  while (buffer.startsWith('$')) {
    if (buffer.size() < 4) return false;
    const int n = (uchar(buffer[2]) << 8) | uchar(buffer[3]);
    if (buffer.size() < 4 + n) return false;
    buffer.remove(0, 4 + n);
  }
  const qsizetype fim = buffer.indexOf("\r\n\r\n");
  if (fim < 0) return false;
  // Splitting at '\n' leaves a '\r' at the line ends, which trimmed() removes.
  const QList<QByteArray> linhas = buffer.left(fim).split('\n');
  r = {};
  // value() gives an empty array for a part that is not there, so a short request line leaves
  // metodo or url empty instead of reading out of range.
  const QList<QByteArray> primeira = linhas.value(0).trimmed().split(' ');
  r.metodo = primeira.value(0);
  r.url = primeira.value(1);
  qsizetype corpo = 0;
  for (qsizetype i = 1; i < linhas.size(); ++i) {
    const QByteArray l = linhas[i].trimmed();
    const qsizetype dp = l.indexOf(':');
    if (dp <= 0) continue;
    r.cabecalhos.append({l.left(dp).trimmed(), l.mid(dp + 1).trimmed()});
    if (l.left(dp).trimmed().compare("Content-Length", Qt::CaseInsensitive) == 0) corpo = l.mid(dp + 1).trimmed().toLongLong();
  }
  // Nothing is removed until the body is whole: headers ending at 120 with Content-Length 10 need
  // 134 bytes. On false, r may already be partly filled and must not be used.
  if (buffer.size() < fim + 4 + corpo) return false;
  buffer.remove(0, fim + 4 + corpo);
  return true;
}

// send may take only part of the data, hence the loop. MSG_NOSIGNAL makes a closed peer an error
// here instead of a SIGPIPE that would end the test process.
bool EscreveTudo(int fd, const QByteArray& dados)
{
  qsizetype feito = 0;
  while (feito < dados.size()) {
    const ssize_t n = ::send(fd, dados.constData() + feito, size_t(dados.size() - feito), MSG_NOSIGNAL);
    if (n <= 0) return false;
    feito += n;
  }
  return true;
}

} // namespace

FakeCamera::FakeCamera(const QString& Usuario, const QString& Senha) : usuario_(Usuario), senha_(Senha)
{
  // Non-blocking, because Serve reads it until it is empty and would otherwise hang on the last
  // read.
  udp_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(udp_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  // The bind asked for port 0, so the port the kernel chose has to be read back before ffmpeg can
  // be told where to send.
  socklen_t len = sizeof a;
  ::getsockname(udp_, reinterpret_cast<sockaddr*>(&a), &len);
  const int portaUdp = ntohs(a.sin_port);
  QTemporaryDir dir;
  const QString sdp = dir.filePath(QStringLiteral("camera.sdp"));
  gerador_ = std::make_unique<QProcess>();
  gerador_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // "-re" paces the pattern in real time and "-g 10" at 10 frames a second gives a key frame each
  // second. The global header puts the parameter sets in the SDP, and dump_extra repeats them in
  // the stream for a client that joins late.
  gerador_->start(QStringLiteral("ffmpeg"),
                  {"-hide_banner", "-loglevel", "error", "-re", "-f", "lavfi", "-i", "testsrc=size=320x240:rate=10",
                   "-c:v", "libx264", "-preset", "ultrafast", "-tune", "zerolatency", "-g", "10", "-flags",
                   "+global_header", "-bsf:v", "dump_extra", "-f", "rtp", "-pkt_size", "1200", "-sdp_file", sdp,
                   QStringLiteral("rtp://127.0.0.1:%1").arg(portaUdp)});
  // The stream's description, once ffmpeg has written it (a bound that only turns a hang into a failure).
  QElapsedTimer t;
  t.start();
  // If the line never comes, fmtp_ stays empty and the server starts all the same; Pronta() tells
  // the test.
  while (fmtp_.isEmpty() && t.elapsed() < 60000) {
    QThread::msleep(20);
    QFile f(sdp);
    if (!f.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& l : f.readAll().split('\n'))
      if (l.startsWith("a=fmtp:")) fmtp_ = l.trimmed();
  }
  Start();
}

FakeCamera::~FakeCamera()
{
  // The server stops before the socket is closed, as Serve polls and reads udp_.
  Stop();
  if (gerador_) {
    gerador_->kill();
    gerador_->waitForFinished(5000);
  }
  if (udp_ >= 0) ::close(udp_);
}

void FakeCamera::Serve(int fd)
{
  const QByteArray esperado = (usuario_ + u':' + senha_).toUtf8().toBase64();
  QByteArray buffer;
  bool tocando = false;
  // Runs on whichever return ends Serve. It holds a reference to tocando to see the value at that
  // moment, and stays silent when the server itself is stopping.
  struct Fim {
    FakeCamera& c;
    const int fd;
    const bool& tocando;
    ~Fim()
    {
      if (tocando && !c.Stopping()) c.encerradas.Add(fd);
    }
  } fim{*this, fd, tocando};
  char bloco[65536];
  while (!Stopping()) {
    pollfd p[2] = {{fd, POLLIN, 0}, {udp_, POLLIN, 0}};
    // The UDP socket is watched only while playing; before that its queued packets would wake the
    // loop at once. The 200 ms limit lets Stopping() be noticed on an idle connection.
    if (::poll(p, tocando ? 2 : 1, 200) < 0) continue;
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      const ssize_t n = ::recv(fd, bloco, sizeof bloco, 0);
      if (n <= 0) return;
      buffer.append(bloco, n);
      Requisicao r;
      while (Extrai(buffer, r)) {
        const QByteArray autorizacao = r.Cabecalho("Authorization");
        PedidoRtsp visto{r.metodo, r.url, {}};
        if (autorizacao.startsWith("Basic ")) visto.Credenciais = QString::fromUtf8(QByteArray::fromBase64(autorizacao.mid(6)));
        // Recorded before the credentials are checked, so refused requests are listed too.
        pedidos.Add(visto);
        QByteArray resposta = "RTSP/1.0 200 OK\r\nCSeq: " + r.Cabecalho("CSeq") + "\r\n";
        QByteArray corpo;
        const bool protegido = r.metodo == "DESCRIBE" || r.metodo == "SETUP" || r.metodo == "PLAY";
        if (protegido && autorizacao != "Basic " + esperado) {
          resposta = "RTSP/1.0 401 Unauthorized\r\nCSeq: " + r.Cabecalho("CSeq") +
                     "\r\nWWW-Authenticate: Basic realm=\"camera\"\r\n";
        } else if (r.metodo == "OPTIONS") {
          resposta += "Public: OPTIONS, DESCRIBE, SETUP, PLAY, TEARDOWN, GET_PARAMETER\r\n";
        } else if (r.metodo == "DESCRIBE") {
          corpo = "v=0\r\no=- 0 0 IN IP4 127.0.0.1\r\ns=Camera\r\nc=IN IP4 0.0.0.0\r\nt=0 0\r\na=control:*\r\n"
                  "m=video 0 RTP/AVP 96\r\na=rtpmap:96 H264/90000\r\n" +
                  fmtp_ + "\r\na=control:trackID=0\r\n";
          // The trailing slash makes the relative "trackID=0" resolve below the URL: ".../cam"
          // leads to ".../cam/trackID=0".
          const QByteArray base = r.url.endsWith('/') ? r.url : r.url + '/';
          resposta += "Content-Base: " + base + "\r\nContent-Type: application/sdp\r\n";
        } else if (r.metodo == "SETUP") {
          if (!r.Cabecalho("Transport").contains("interleaved")) {
            resposta = "RTSP/1.0 461 Unsupported Transport\r\nCSeq: " + r.Cabecalho("CSeq") + "\r\n";
          } else {
            resposta += "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\nSession: 4711;timeout=60\r\n";
          }
        } else if (r.metodo == "PLAY") {
          resposta += "Session: 4711\r\nRange: npt=0.000-\r\n";
          // Drops what queued up before PLAY, so the client does not start with stale packets.
          while (::recv(udp_, bloco, sizeof bloco, 0) > 0) {
          } // only packets from now on
          tocando = true;
          reproducoes.Add(fd);
        } else if (r.metodo == "TEARDOWN") {
          EscreveTudo(fd, resposta + "\r\n");
          return;
        }
        if (!corpo.isEmpty()) resposta += "Content-Length: " + QByteArray::number(corpo.size()) + "\r\n";
        if (!EscreveTudo(fd, resposta + "\r\n" + corpo)) return;
      }
    }
    if (tocando && (p[1].revents & POLLIN)) {
      for (;;) {
        const ssize_t n = ::recv(udp_, bloco, sizeof bloco, 0);
        if (n <= 0) break;
        // The size is given because the literal holds zero bytes. The channel stays 0, the first
        // of the pair offered in SETUP; a packet of 1212 bytes gets the length bytes 04 BC.
        QByteArray pacote("$\0\0\0", 4);
        pacote[2] = char((n >> 8) & 0xff);
        pacote[3] = char(n & 0xff);
        pacote.append(bloco, n);
        if (!EscreveTudo(fd, pacote)) return;
      }
    }
  }
}

} // namespace bvtest::fakes
