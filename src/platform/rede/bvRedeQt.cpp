#include "platform/rede/bvRede.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSerialPort>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

namespace bv::rede {

namespace {

QSslConfiguration ComCertificados(const QString& arquivo)
{
  QSslConfiguration c = QSslConfiguration::defaultConfiguration();
  c.setCaCertificates(QSslCertificate::fromPath(arquivo));
  return c;
}

class PortaSerial final : public IPorta {
public:
  QIODevice& Dispositivo() override { return porta; }
  void Limpa() override
  {
    porta.clear(QSerialPort::Input);
    porta.readAll();
  }
  QSerialPort porta;
};

class PortaTcp final : public IPorta {
public:
  ~PortaTcp() override
  {
    sock.disconnectFromHost();
    if (sock.state() != QAbstractSocket::UnconnectedState) sock.waitForDisconnected(300);
  }
  QIODevice& Dispositivo() override { return sock; }
  void Limpa() override { sock.readAll(); }
  QTcpSocket sock;
};

class SocketWeb final : public ISocketWeb {
public:
  QObject* Objeto() override { return &ws_; }
  void DefineCertificados(const QString& arquivo) override { ws_.setSslConfiguration(ComCertificados(arquivo)); }
  void Abre(const QUrl& url) override { ws_.open(url); }
  bool Conectado() const override { return ws_.state() == QAbstractSocket::ConnectedState; }
  bool Desligado() const override { return ws_.state() == QAbstractSocket::UnconnectedState; }
  void Aborta() override { ws_.abort(); }
  void Ping() override { ws_.ping(); }
  qint64 EnviaTexto(const QString& texto) override { return ws_.sendTextMessage(texto); }
  QString TextoErro() const override { return ws_.errorString(); }
  void AoConectar(QObject* contexto, std::function<void()> f) override
  {
    QObject::connect(&ws_, &QWebSocket::connected, contexto, std::move(f));
  }
  void AoDesconectar(QObject* contexto, std::function<void()> f) override
  {
    QObject::connect(&ws_, &QWebSocket::disconnected, contexto, std::move(f));
  }
  void AoReceberTexto(QObject* contexto, std::function<void(const QString&)> f) override
  {
    QObject::connect(&ws_, &QWebSocket::textMessageReceived, contexto, std::move(f));
  }
  void AoFalhar(QObject* contexto, std::function<void()> f) override
  {
    QObject::connect(&ws_, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), contexto,
                     [f = std::move(f)](QAbstractSocket::SocketError) { f(); });
  }
  void AoReceberPong(QObject* contexto, std::function<void()> f) override
  {
    QObject::connect(&ws_, &QWebSocket::pong, contexto, [f = std::move(f)](quint64, const QByteArray&) { f(); });
  }

private:
  QWebSocket ws_;
};

class RedeQt final : public IRede {
public:
  std::unique_ptr<IPorta> AbreSerial(const QString& caminho, const TParametrosSerial& p, bool& NaoEncontrada,
                                     QString& Erro) override
  {
    auto s = std::make_unique<PortaSerial>();
    QSerialPort& porta = s->porta;
    porta.setPortName(caminho);
    if (!porta.open(QIODevice::ReadWrite)) {
      NaoEncontrada = porta.error() == QSerialPort::DeviceNotFoundError;
      Erro = porta.errorString();
      return nullptr;
    }
    porta.setBaudRate(p.Baud);
    porta.setDataBits(QSerialPort::DataBits(p.BitsDados));
    static const QSerialPort::Parity paridades[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                    QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                    QSerialPort::SpaceParity};
    porta.setParity(paridades[p.Paridade]);
    porta.setStopBits(p.Parada == TParametrosSerial::DoisBits      ? QSerialPort::TwoStop
                      : p.Parada == TParametrosSerial::UmBitEMeio ? QSerialPort::OneAndHalfStop
                                                                   : QSerialPort::OneStop);
    porta.setFlowControl(p.Fluxo == TParametrosSerial::XonXoff ? QSerialPort::SoftwareControl
                         : p.Fluxo == TParametrosSerial::RtsCts ? QSerialPort::HardwareControl
                                                                : QSerialPort::NoFlowControl);
    return s;
  }

  std::unique_ptr<IPorta> ConectaTcp(const QString& host, quint16 porta, int ms, QString& Erro) override
  {
    auto t = std::make_unique<PortaTcp>();
    t->sock.connectToHost(host, porta);
    if (!t->sock.waitForConnected(ms)) {
      Erro = t->sock.errorString();
      return nullptr;
    }
    return t;
  }

  std::unique_ptr<ISocketWeb> NovoSocketWeb() override { return std::make_unique<SocketWeb>(); }

  TRespostaHttp Post(const TPedidoHttp& pedido) override
  {
    QNetworkAccessManager nam;
    QNetworkRequest req{QUrl(pedido.Url)};
    for (const auto& [nome, valor] : pedido.Cabecalhos)
      req.setRawHeader(nome, valor);
    req.setTransferTimeout(pedido.LimiteMs);
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!pedido.Certificados.isEmpty()) req.setSslConfiguration(ComCertificados(pedido.Certificados));
    std::unique_ptr<QNetworkReply> r(nam.post(req, pedido.Corpo));
    QEventLoop loop;
    QObject::connect(r.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer conexao;
    bool semConexao = false;
    if (pedido.LimiteConexaoMs > 0) {
      conexao.setSingleShot(true);
      QObject::connect(&conexao, &QTimer::timeout, r.get(), [&] {
        semConexao = true;
        r->abort();
      });
      // Whatever shows the connection made stops it: the request sent, its body going out, the answer's head.
      QObject::connect(r.get(), &QNetworkReply::requestSent, &conexao, &QTimer::stop);
      QObject::connect(r.get(), &QNetworkReply::uploadProgress, &conexao, [&conexao](qint64 enviados, qint64) {
        if (enviados > 0) conexao.stop();
      });
      QObject::connect(r.get(), &QNetworkReply::metaDataChanged, &conexao, &QTimer::stop);
      conexao.start(pedido.LimiteConexaoMs);
    }
    if (!r->isFinished()) loop.exec();
    TRespostaHttp p;
    p.Status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (p.Status == 0) {
      p.Erro = semConexao ? QStringLiteral("Tempo de conexão esgotado (%1 ms)").arg(pedido.LimiteConexaoMs)
                          : r->errorString();
      return p;
    }
    p.TextoStatus = r->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    p.Corpo = r->readAll();
    return p;
  }

  bool OuveLocal(const QString& caminho, std::function<QByteArray(const QString&)> Responde,
                 QString& Erro) override
  {
    auto* servidor = new QLocalServer(QCoreApplication::instance());
    servidor->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(caminho);
    if (!servidor->listen(caminho)) {
      Erro = servidor->errorString();
      return false;
    }
    QObject::connect(servidor, &QLocalServer::newConnection, servidor, [servidor, Responde] {
      while (QLocalSocket* s = servidor->nextPendingConnection()) {
        QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        QObject::connect(s, &QLocalSocket::readyRead, s, [s, Responde] {
          while (s->canReadLine()) {
            const QString pedido = QString::fromUtf8(s->readLine()).trimmed();
            s->write(Responde(pedido) + '\n');
            s->flush();
          }
        });
      }
    });
    return true;
  }
};

} // namespace

IRede& Rede()
{
  static RedeQt r;
  return r;
}

} // namespace bv::rede

// The entry of the module the program loads (app/bvModuloRede.cpp).
extern "C" __attribute__((visibility("default"))) bv::rede::IRede* bv_rede_modulo()
{
  return &bv::rede::Rede();
}
