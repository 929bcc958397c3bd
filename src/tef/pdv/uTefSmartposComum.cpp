#include "tef/pdv/uTefSmartposComum.h"

#include "entities/company/Controller.Dispositivos.h"
#include "frame/bvPrograma.h"
#include "frame/uFuncoesUteis.h"
#include "platform/ini/IniFiles.h"
#include "platform/rtl/Exceptions.h"
#include "tef/Controller.RespostaTEF.h"
#include "tef/DTO.RespostaTEF.h"
#include "tef/pdv/bvGanchosTef.h"

#include <QEventLoop>
#include <QTimer>
#include <QUrl>

#include <thread>

namespace bv::tef {

namespace {

bool Ligado(const QString& v)
{
  const QString t = v.trimmed().toLower();
  return t == u"1" || t == u"true" || t == u"s" || t == u"sim";
}
} // namespace

QString ImeiDoCaixa(int codcaixa)
{
  return QStringLiteral("PDV-") + QString::number(codcaixa);
}

QString MascaraCartao(const QString& cartao)
{
  if (cartao.size() <= 9) return {};
  return cartao.left(6) + QString(qMax(0, int(cartao.size()) - 10), u'*') + cartao.right(4);
}

TbvTefSmartposComum::TbvTefSmartposComum(int ACodCaixa, const QString& ACnpjEmitente,
                                         const QString& prefixoLog)
    : FCodCaixa(ACodCaixa), FImeiOrigem(ImeiDoCaixa(ACodCaixa)), FCnpjEmitente(ACnpjEmitente),
      prefixo_(prefixoLog), contexto_(std::make_unique<QObject>())
{
}

TbvTefSmartposComum::~TbvTefSmartposComum()
{
  FDestruindo = true;
  if (FWsClient) FWsClient->Objeto()->disconnect();
  Desconectar();
  FWsClient.reset();
}

std::unique_ptr<TRespostaTEF> TbvTefSmartposComum::RecargaCelular()
{
  auto r = std::make_unique<TRespostaTEF>();
  r->Sucesso = false;
  r->Textoespecialoperador = QStringLiteral("Recarga de celular indisponivel via smartpos.");
  return r;
}

void TbvTefSmartposComum::Log(const QString& rotina, const QString& mensagem) const
{
  TFuncoesUteis::RegistraErro(prefixo_ + u'.' + rotina, mensagem);
}

void TThreadEsperaResposta::Start()
{
  FThread = std::thread([this] { Execute(); });
}

void TThreadEsperaResposta::WaitFor()
{
  if (FThread.joinable()) FThread.join();
}

void TThreadEsperaResposta::Execute()
{
  {
    std::unique_lock l(FLock);
    FTimedOut = !FEvento.Condicao.wait_for(l, std::chrono::milliseconds(FTimeoutMs),
                                           [this] { return FEvento.Sinalizado; });
  }
  if (OnTerminate) OnTerminate();
}

void TbvTefSmartposComum::WSConnect()
{
  if (FDestruindo) return;
  FConectado = true;
  ultimoPong_.start();
}

void TbvTefSmartposComum::WSDisconnect()
{
  if (FDestruindo) return;
  FConectado = false;
  std::lock_guard l(FLockResposta);
  if (!Aguardando()) return;
  FRespostaErro = QStringLiteral("Conexao com smartpos foi perdida durante a transacao.");
  FPerdeuConexao = true;
  SinalizaEvento();
}

void TbvTefSmartposComum::FalhaAoAcionar(const QString& rotina, const QString& motivo)
{
  Log(rotina, motivo);
  std::lock_guard l(FLockResposta);
  FRespostaErro = QStringLiteral("Falha ao acionar smartpos: ") + motivo;
  SinalizaEvento();
}

std::unique_ptr<TRespostaTEF> TbvTefSmartposComum::OriginalNaoEncontrada()
{
  auto r = std::make_unique<TRespostaTEF>();
  r->Textoespecialoperador = QStringLiteral("Transacao original nao encontrada para cancelamento.");
  return r;
}

void TbvTefSmartposComum::LogAprovadaAtrasada(const QString& operacao, const TRespostaTEF& r,
                                              double valor) const
{
  Log(QStringLiteral("RespostaAtrasada"),
      QStringLiteral("%1 aprovada após o tempo limite: NSU %2 Autorização %3 Valor %4 Resultado %5")
          .arg(operacao, r.Nsu, r.Autorizacao)
          .arg(valor, 0, 'f', 2)
          .arg(r.Codrespostatef));
}

void TbvTefSmartposComum::SalvaResposta(TRespostaTEF& r) const
{
  r.Codrespostatef = 0;
  if (!r.Sucesso || (r.Nsu.isEmpty() && r.Autorizacao.isEmpty())) return;
  try {
    TController_RespostaTEF::Salvar(r);
  } catch (const std::exception& e) {
    Log(QStringLiteral("SalvarResposta"), bv::ExceptionMessage(e));
    r.Codrespostatef = 0;
  }
}

void TbvTefSmartposComum::LerHostApi()
{
  const bv::ini::TIniFile ini(bv::app::ArquivoIni());
  const QString api = ini.ReadString(QStringLiteral("api"), QStringLiteral("host"));
  FHostApi = !api.trimmed().isEmpty()
                 ? api
                 : ini.ReadString(QStringLiteral("bd"), QStringLiteral("host"), QStringLiteral("127.0.0.1"));
  FTls = Ligado(ini.ReadString(QStringLiteral("api"), QStringLiteral("tls")));
  FCaCertificados = ini.ReadString(QStringLiteral("api"), QStringLiteral("ca")).trimmed();
}

QString TbvTefSmartposComum::UrlBaseApi() const
{
  return (FTls ? QStringLiteral("https://") : QStringLiteral("http://")) + FHostApi + u':' +
         QString::number(PortaApi) + u'/';
}

QString TbvTefSmartposComum::UrlWebSocket() const
{
  return (FTls ? QStringLiteral("wss://") : QStringLiteral("ws://")) + FHostApi + u':' +
         QString::number(PortaWs) + QStringLiteral("/sgc/auth/url/") + FImeiOrigem + QStringLiteral("/");
}

QString TbvTefSmartposComum::Codifica(const QString& texto)
{
  // Form encoding over UTF-8: unreserved characters as they are, blanks as "+", the rest as %XX.
  const QByteArray b = QUrl::toPercentEncoding(texto, " ");
  QByteArray r = b;
  r.replace(' ', '+');
  return QString::fromLatin1(r);
}

TbvTefSmartposComum::RespostaPost TbvTefSmartposComum::Post(const QString& endpoint,
                                                            const QString& corpo) const
{
  bv::rede::TPedidoHttp pedido;
  pedido.Url = UrlBaseApi() + endpoint;
  pedido.Cabecalhos = {{"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"},
                       {"cnpj_emitente", FCnpjEmitente.toUtf8()},
                       {"dados_emitente", "0"},
                       {"testar_imei", "nao"}};
  pedido.Corpo = corpo.toUtf8();
  pedido.LimiteMs = TempoRespostaHttpMs;
  pedido.LimiteConexaoMs = TempoConexaoHttpMs;
  if (FTls) pedido.Certificados = FCaCertificados;
  const bv::rede::TRespostaHttp r = bv::rede::Rede().Post(pedido);
  if (r.Status == 0) throw bv::Exception(r.Erro);
  RespostaPost p;
  p.Status = r.Status;
  p.TextoStatus = r.TextoStatus;
  p.Corpo = QString::fromUtf8(r.Corpo);
  return p;
}

void TbvTefSmartposComum::RegistrarDispositivo()
{
  TController_Dispositivos::RegistraDispositivo(FImeiOrigem, FCodCaixa, TController_Dispositivos::ModalidadePdv);
  TController_Dispositivos::VinculaTerminalRecebimento(FCodCaixa);
  FImeiTerminal = TController_Dispositivos::GetImeiTerminalRecebimento(FCodCaixa).trimmed();
}

void TbvTefSmartposComum::WSError()
{
  if (!FDestruindo && FWsClient) Log(QStringLiteral("WSError"), FWsClient->TextoErro());
}

bool TbvTefSmartposComum::IniciaConexao()
{
  try {
    RegistrarDispositivo();
    Conectar();
  } catch (const std::exception& e) {
    Log(QStringLiteral("Inicializa"), bv::ExceptionMessage(e));
    return false;
  }
  return FConectado;
}

void TbvTefSmartposComum::Conectar()
{
  LerHostApi();
  if (FWsClient) {
    FWsClient->Objeto()->disconnect();
    Desconectar();
  }
  // The old socket's timers are its children: freed here, before the socket goes, so they are freed once.
  delete watchdog_;
  delete heartbeat_;
  watchdog_ = nullptr;
  heartbeat_ = nullptr;
  FWsClient = bv::rede::Rede().NovoSocketWeb();
  bv::rede::ISocketWeb* ws = FWsClient.get();
  if (FTls && !FCaCertificados.isEmpty()) ws->DefineCertificados(FCaCertificados);
  ws->AoConectar(contexto_.get(), [this] { WSConnect(); });
  ws->AoDesconectar(contexto_.get(), [this] { WSDisconnect(); });
  ws->AoReceberTexto(contexto_.get(), [this](const QString& t) {
    if (!FDestruindo) WSMessage(t);
  });
  ws->AoFalhar(contexto_.get(), [this] { WSError(); });
  ws->AoReceberPong(contexto_.get(), [this] { ultimoPong_.start(); });

  // Reconnection without limit, and the heartbeat that drops a silent connection.
  watchdog_ = new QTimer(ws->Objeto());
  watchdog_->setInterval(IntervaloWatchDogMs);
  QObject::connect(watchdog_, &QTimer::timeout, contexto_.get(), [this, ws] {
    if (!FDestruindo && ws->Desligado()) ws->Abre(QUrl(UrlWebSocket()));
  });
  heartbeat_ = new QTimer(ws->Objeto());
  heartbeat_->setInterval(IntervaloHeartBeatMs);
  QObject::connect(heartbeat_, &QTimer::timeout, contexto_.get(), [this, ws] {
    if (!ws->Conectado()) return;
    if (ultimoPong_.isValid() && ultimoPong_.elapsed() > TempoHeartBeatMs)
      ws->Aborta();
    else
      ws->Ping();
  });
  watchdog_->start();
  heartbeat_->start();

  ws->Abre(QUrl(UrlWebSocket()));
  // The connection wait runs the events (the socket lives on this thread), for at most TempoConexaoMs.
  QEventLoop loop;
  QTimer limite;
  limite.setSingleShot(true);
  QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
  ws->AoConectar(&loop, [&loop] { loop.quit(); });
  limite.start(TempoConexaoMs);
  if (!FConectado) loop.exec();
}

void TbvTefSmartposComum::Desconectar()
{
  if (FWsClient && !FWsClient->Desligado()) {
    try {
      FWsClient->Aborta();
    } catch (...) {
    }
  }
  FConectado = false;
}

bool TbvTefSmartposComum::EnviaTexto(const QString& texto)
{
  if (!FWsClient || !FWsClient->Conectado()) return false;
  return FWsClient->EnviaTexto(texto) == qint64(texto.toUtf8().size());
}

void TbvTefSmartposComum::ReiniciaEvento()
{
  FRespostaPronta.Sinalizado = false;
}

void TbvTefSmartposComum::SinalizaEvento()
{
  FRespostaPronta.Sinalizado = true;
  FRespostaPronta.Condicao.notify_all();
}

bool TbvTefSmartposComum::Aguarda(double valor, const QString& mensagem)
{
  std::unique_ptr<ITelaStatusSmartpos> tela =
      ganchos::CriaTelaStatusSmartpos ? ganchos::CriaTelaStatusSmartpos() : nullptr;
  QEventLoop loop;
  QObject alvo;
  bool terminou = false;
  auto finaliza = [&] {
    if (terminou) return;
    terminou = true;
    if (tela) tela->FinalizarComSucesso();
    loop.quit();
  };
  // The wait thread only waits on the event; its end is delivered on this thread.
  TThreadEsperaResposta espera(FRespostaPronta, FLockResposta, TempoEsperaMs);
  espera.OnTerminate = [&] { QMetaObject::invokeMethod(&alvo, finaliza, Qt::QueuedConnection); };
  if (tela) tela->DefinirPagamento(valor, mensagem);
  espera.Start();
  if (tela) tela->Exibir();
  if (!terminou) loop.exec();
  espera.WaitFor();
  return !espera.TimedOut();
}

} // namespace bv::tef
