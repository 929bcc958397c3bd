#pragma once
// Qt's network, serial-port and WebSocket classes behind small interfaces, so that the program loads those
// Qt modules (and their Kerberos, proxy and udev libraries) when a port, a TEF peer or the window probe is
// first used instead of at process start. The program reaches them through a module it carries and loads
// then (app/bvModuloRede.cpp); tests and tools link the same implementation directly.
//
// Only Rede() raises (bv::Exception), when the program cannot load its module; every other failure comes
// back as a null result and Qt's text of it.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

class QIODevice;
class QObject;
class QUrl;

namespace bv::rede {

// An open serial port or TCP connection: Qt's device of it, and the discarding of input not read yet.
class IPorta {
public:
  virtual ~IPorta() = default;
  virtual QIODevice& Dispositivo() = 0;
  virtual void Limpa() = 0;
};

struct TParametrosSerial {
  enum TParidade { SemParidade, Impar, Par, Marca, Espaco };
  enum TParada { UmBit, UmBitEMeio, DoisBits };
  enum TFluxo { SemFluxo, XonXoff, RtsCts };
  int Baud = 9600;
  int BitsDados = 8; // 5 to 8
  TParidade Paridade = SemParidade;
  TParada Parada = UmBit;
  TFluxo Fluxo = SemFluxo;
};

// A WebSocket client. Each event runs on the socket's thread while its context object lives, as a Qt
// connection to a context does.
class ISocketWeb {
public:
  virtual ~ISocketWeb() = default;
  // The socket's Qt object: the parent of what lives as long as the socket.
  virtual QObject* Objeto() = 0;
  // The certificate authorities of a TLS connection, read from a PEM file.
  virtual void DefineCertificados(const QString& arquivo) = 0;
  virtual void Abre(const QUrl& url) = 0;
  virtual bool Conectado() const = 0;
  virtual bool Desligado() const = 0;
  virtual void Aborta() = 0;
  virtual void Ping() = 0;
  // The bytes sent.
  virtual qint64 EnviaTexto(const QString& texto) = 0;
  virtual QString TextoErro() const = 0;
  virtual void AoConectar(QObject* contexto, std::function<void()> f) = 0;
  virtual void AoDesconectar(QObject* contexto, std::function<void()> f) = 0;
  virtual void AoReceberTexto(QObject* contexto, std::function<void(const QString&)> f) = 0;
  virtual void AoFalhar(QObject* contexto, std::function<void()> f) = 0;
  virtual void AoReceberPong(QObject* contexto, std::function<void()> f) = 0;
};

struct TPedidoHttp {
  QString Url;
  QList<QPair<QByteArray, QByteArray>> Cabecalhos;
  QByteArray Corpo;
  int LimiteMs = 0;
  // Above 0: the request is given up when it has not been sent within this time (no connection made).
  int LimiteConexaoMs = 0;
  // Empty: the system's certificate authorities.
  QString Certificados;
};

struct TRespostaHttp {
  // 0 when no answer came (Erro tells why).
  int Status = 0;
  QString TextoStatus;
  QByteArray Corpo;
  QString Erro;
};

class IRede {
public:
  virtual ~IRede() = default;
  // Null when the port cannot be opened: NaoEncontrada tells a port that is not there.
  virtual std::unique_ptr<IPorta> AbreSerial(const QString& caminho, const TParametrosSerial& p,
                                             bool& NaoEncontrada, QString& Erro) = 0;
  // Null when no connection was made within ms.
  virtual std::unique_ptr<IPorta> ConectaTcp(const QString& host, quint16 porta, int ms, QString& Erro) = 0;
  virtual std::unique_ptr<ISocketWeb> NovoSocketWeb() = 0;
  // A POST without redirects, waited for in a local event loop.
  virtual TRespostaHttp Post(const TPedidoHttp& pedido) = 0;
  // Listens on a local socket (owner only; a stale one of that path is removed first) for the life of the
  // application: each line a client sends is answered with Responde's text and a newline. False with
  // Qt's text when it cannot listen.
  virtual bool OuveLocal(const QString& caminho, std::function<QByteArray(const QString&)> Responde,
                         QString& Erro) = 0;
};

// The implementation, created at the first call.
IRede& Rede();

} // namespace bv::rede
