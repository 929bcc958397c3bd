#pragma once
// What both payment-terminal clients share: the till's device entry, the WebSocket to the shop's
// server (its URL authentication, heartbeat and reconnection), the form posts to its HTTP API and the
// wait for the awaited answer behind the status window, which keeps the events running.
#include "frame/uTEfApiIntf.h"
#include "platform/rede/bvRede.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QString>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QTimer;
class QObject;

namespace bv::tef {

// The smartpos APIs compare their codes and statuses without regard to case.
inline bool Igual(const QString& a, const QString& b)
{
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The answer-ready event of a client: manual reset, not signalled at first; set and reset under the client's
// FLockResposta.
struct TEventoResposta {
  std::condition_variable Condicao;
  bool Sinalizado = false;
};

// The wait of one request: waits on the client's answer event for at most FTimeoutMs, then ends; its end
// handler runs when Execute returns. Created suspended (Start runs it); not freed by its end (WaitFor joins).
class TThreadEsperaResposta {
public:
  TThreadEsperaResposta(TEventoResposta& evento, std::mutex& lock, int timeoutMs)
      : FEvento(evento), FLock(lock), FTimeoutMs(timeoutMs)
  {
  }
  ~TThreadEsperaResposta() { WaitFor(); }
  TThreadEsperaResposta(const TThreadEsperaResposta&) = delete;
  TThreadEsperaResposta& operator=(const TThreadEsperaResposta&) = delete;

  std::function<void()> OnTerminate;
  void Start();
  void WaitFor();
  bool TimedOut() const { return FTimedOut; }

private:
  void Execute();

  TEventoResposta& FEvento;
  std::mutex& FLock;
  int FTimeoutMs;
  bool FTimedOut = false;
  std::thread FThread;
};

class TbvTefSmartposComum : public ibvTefApi {
public:
  TbvTefSmartposComum(int ACodCaixa, const QString& ACnpjEmitente, const QString& prefixoLog);
  ~TbvTefSmartposComum() override;

  void FuncoesAdministrativas() override {}
  std::unique_ptr<TRespostaTEF> RecargaCelular() override;

  bool Conectado() const { return FConectado; }
  const QString& ImeiOrigem() const { return FImeiOrigem; }
  const QString& CnpjEmitente() const { return FCnpjEmitente; }
  // The payment terminal that serves the till, as registered at Inicializa.
  const QString& ImeiTerminal() const { return FImeiTerminal; }

  // Limits; tests shorten them.
  int TempoEsperaMs = 180000;
  int TempoConexaoMs = 8000;
  int IntervaloWatchDogMs = 5000;
  // A ping every IntervaloHeartBeatMs; a connection silent for longer than TempoHeartBeatMs is dropped.
  int IntervaloHeartBeatMs = 15000;
  int TempoHeartBeatMs = 60000;
  int PortaApi = 8084;
  int PortaWs = 8085;
  // A post to the HTTP API: at most TempoConexaoHttpMs to connect and TempoRespostaHttpMs for the answer.
  int TempoConexaoHttpMs = 8000;
  int TempoRespostaHttpMs = 15000;

  // "http://" (or "https://" when arquivo.ini [api] tls is on) + host + ":8084/".
  QString UrlBaseApi() const;
  // The WebSocket address: port 8085, the path of the URL authentication (user, "/", empty password).
  QString UrlWebSocket() const;

protected:
  struct RespostaPost {
    int Status = 0;
    QString TextoStatus;
    QString Corpo;
  };
  // One form post to the terminal service with its headers; throws when no answer came.
  RespostaPost Post(const QString& endpoint, const QString& corpo) const;
  static QString Codifica(const QString& texto);

  // Registers the till and its terminal, then connects; true when the connection is up.
  bool IniciaConexao();
  // The till as an active "PDV" device, and the shop's payment terminal linked to it when none is.
  void RegistrarDispositivo();
  // A new WebSocket client to the server, opened; waits for the connection at most TempoConexaoMs.
  void Conectar();
  void Desconectar();
  bool EnviaTexto(const QString& texto);

  // The answer event, under FLock.
  void ReiniciaEvento();
  void SinalizaEvento();
  // Shows the status window (or an event loop) until the event or the time-out; true when signalled.
  bool Aguarda(double valor, const QString& mensagem);

  // The handlers of the client's events; none does anything once FDestruindo is set.
  virtual void WSConnect();
  // The connection dropped: during a wait, the wait ends with that error.
  void WSDisconnect();
  virtual void WSMessage(const QString& texto) = 0;
  void WSError();
  virtual bool Aguardando() const = 0;
  // The request could not be sent: logged, and the wait ends with "Falha ao acionar smartpos: <why>".
  void FalhaAoAcionar(const QString& rotina, const QString& motivo);
  // The answer to a cancellation whose original transaction is not stored.
  static std::unique_ptr<TRespostaTEF> OriginalNaoEncontrada();
  // An answer approved after the till gave up waiting, logged.
  void LogAprovadaAtrasada(const QString& operacao, const TRespostaTEF& r, double valor) const;
  // Stores an approved answer that names its transaction; Codrespostatef is its key, or 0 when it was
  // not stored (the cause logged).
  void SalvaResposta(TRespostaTEF& r) const;

  void Log(const QString& rotina, const QString& mensagem) const;

  // The error that ended the wait, and whether the connection dropped during it; under FLock.
  QString FRespostaErro;
  bool FPerdeuConexao = false;

  int FCodCaixa;
  QString FImeiOrigem;
  QString FCnpjEmitente;
  QString FHostApi;
  QString FImeiTerminal;
  bool FTls = false;
  QString FCaCertificados;
  bool FConectado = false;
  bool FDestruindo = false;
  mutable std::mutex FLockResposta;

private:
  void LerHostApi();

  QString prefixo_;
  std::unique_ptr<QObject> contexto_;
  std::unique_ptr<bv::rede::ISocketWeb> FWsClient;
  QTimer* watchdog_ = nullptr;
  QTimer* heartbeat_ = nullptr;
  QElapsedTimer ultimoPong_;
  TEventoResposta FRespostaPronta;
};

// "PDV-" and the till number.
QString ImeiDoCaixa(int codcaixa);
// A card number as it may be kept and logged: its first 6 and last 4 characters around asterisks.
QString MascaraCartao(const QString& cartao);

} // namespace bv::tef
