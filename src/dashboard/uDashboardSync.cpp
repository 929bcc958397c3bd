#include "dashboard/uDashboardSync.h"

#include "dashboard/Controller.DashboardMovimento.h"
#include "dashboard/uDashboardPayloads.h"
#include "entities/config/bvChavesConfig.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/ZLibFramework.h"
#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QStringEncoder>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace bv::dashboard {

const EntityMeta& TDashboardFilaItem::Meta()
{
  static const EntityMeta& m = entity<TDashboardFilaItem>("uDashboardSync.TDashboardFilaItem")
                                   .prop(BV_MEMBRO(Id))
                                   .prop(BV_MEMBRO(TentativaAtual))
                                   .prop(BV_MEMBRO(PayloadJson))
                                   .prop(BV_MEMBRO(CnpjEmitente))
                                   .prop(BV_MEMBRO(Marca))
                                   .build();
  return m;
}

namespace {

constexpr int kEsperaMs = 15000;
std::mutex gCiclosLock;
std::condition_variable gCicloTerminado;
int gCiclosConcluidos = 0;
constexpr int kLinhasLote = 25;
constexpr int kCompactarAPartir = 2048;
constexpr int kTempoConexaoMs = 15000; // to connect
constexpr int kTempoLeituraMs = 15000; // then with nothing received
constexpr int kMaxErro = 1000;
constexpr int kMaxExcerto = 400;

// Auto-reset event.
class TEvento {
public:
  void Set()
  {
    {
      std::lock_guard g(m_);
      set_ = true;
    }
    cv_.notify_one();
  }
  void Espera(int ms)
  {
    std::unique_lock l(m_);
    cv_.wait_for(l, std::chrono::milliseconds(ms), [&] { return set_; });
    set_ = false;
  }

private:
  std::mutex m_;
  std::condition_variable cv_;
  bool set_ = false;
};

// The sender thread: a cycle at every wake-up of its event, at the latest every kEsperaMs.
struct TDashboardSyncThread {
  std::thread Thread;
  std::atomic<bool> Terminado{false};
  void Execute(TEvento& FEventoEnvio);
};

struct TEstado {
  std::mutex FLock;
  std::unique_ptr<TEvento> FEventoEnvio;
  std::unique_ptr<TDashboardSyncThread> FThreadEnvio;
  TConfigConexao FConfigConexao;
  QString FCaCertificados;
  int FLoteProfundidade = 0;
  bool FLoteHabilitado = false;
  bool FLoteSinalPendente = false;
  int FSinaisEnvio = 0;
  std::atomic<bool> FCancelarEnvio{false};

  ~TEstado() { TDashboardSync::Finalizar(); }
};

TEstado& E()
{
  static TEstado e;
  return e;
}

bool DashboardConfigurado()
{
  db::Connection* c = ConexaoPadrao();
  if (!c || !c->Connected()) return false;
  try {
    return !LerApiKeyDashboard(c).isEmpty();
  } catch (...) {
    return false;
  }
}

bool DashboardHabilitado()
{
  {
    std::lock_guard g(E().FLock);
    if (E().FLoteProfundidade > 0) return E().FLoteHabilitado;
  }
  return DashboardConfigurado();
}

void ExecutarCicloEnvio(const TDashboardSyncThread& t);

void TDashboardSyncThread::Execute(TEvento& FEventoEnvio)
{
  while (!Terminado) {
    FEventoEnvio.Espera(kEsperaMs);
    if (Terminado) break;
    try {
      ExecutarCicloEnvio(*this);
    } catch (const std::exception& x) {
      LogDashboard(QStringLiteral("Worker"), QString::fromUtf8(x.what()));
    } catch (...) {
      LogDashboard(QStringLiteral("Worker"), QStringLiteral("erro desconhecido"));
    }
    {
      std::lock_guard g(gCiclosLock);
      ++gCiclosConcluidos;
    }
    gCicloTerminado.notify_all();
  }
}

void SinalizarAposGravacao()
{
  {
    std::lock_guard g(E().FLock);
    if (E().FLoteProfundidade >= 1) {
      E().FLoteSinalPendente = true;
      return;
    }
  }
  TDashboardSync::Sinalizar();
}

// Every stored movement starts the service again: a stopped sender is started, a running one takes the main
// connection's settings as they are now; both are woken.
void AposGravacao()
{
  TDashboardSync::Iniciar();
  SinalizarAposGravacao();
}

// The document is built and stored as a pending outbox row on the caller's connection, as one unit of
// the caller's transaction when one is open (a savepoint): the movement is kept or undone with the change
// it reports, a failure undoes only the movement, and nothing waits in memory for a thread.
template <typename F>
void Enfileira(const QString& Contexto, F&& monta)
{
  try {
    db::Connection* conn = ConexaoPadrao();
    if (!conn) throw Exception(QStringLiteral("Conexao do dashboard nao disponivel"));
    EmTransacao(conn, [&] {
      const std::unique_ptr<TDashboardMovimentoPayload> payload = monta();
      if (payload) TController_DashboardMovimento::SalvarPayloadEm(payload.get(), EmpresaIdDashboard(), conn);
    });
    AposGravacao();
  } catch (const std::exception& x) {
    LogDashboard(Contexto, QString::fromUtf8(x.what()));
  } catch (...) {
    LogDashboard(Contexto, QStringLiteral("erro desconhecido"));
  }
}

} // namespace

void LogDashboard(const QString& Tag, const QString& Mensagem)
{
  bv::LogErro(QStringLiteral("DashboardSync[") + Tag + QStringLiteral("]"), Mensagem.trimmed());
}

QString LerApiKeyDashboard(db::Connection* conn)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select apikeydashboard from configuracao2 order by codconfiguracao limit 1"));
  q.Open();
  if (q.IsEmpty()) return {};
  return q.FieldByName("apikeydashboard").AsString().trimmed();
}

void TDashboardSync::Iniciar()
{
  if (!DashboardConfigurado()) return;
  QString ca;
  try {
    ca = TFuncoesUteis::LeIni(QStringLiteral("DASHBOARD"), QStringLiteral("CERTIFICADOSCA"));
  } catch (...) {
    ca.clear();
  }
  {
    std::lock_guard g(E().FLock);
    TEstado& e = E();
    e.FConfigConexao = TConfigConexao::De(*ConexaoPadrao());
    e.FCaCertificados = ca;
    if (!e.FEventoEnvio) e.FEventoEnvio = std::make_unique<TEvento>();
    if (!e.FThreadEnvio) {
      e.FCancelarEnvio = false;
      auto t = std::make_unique<TDashboardSyncThread>();
      TDashboardSyncThread* p = t.get();
      TEvento* ev = e.FEventoEnvio.get();
      t->Thread = std::thread([p, ev] { p->Execute(*ev); });
      e.FThreadEnvio = std::move(t);
    }
  }
  Sinalizar();
}

void TDashboardSync::Finalizar()
{
  std::unique_ptr<TDashboardSyncThread> env;
  {
    std::lock_guard g(E().FLock);
    TEstado& e = E();
    env = std::move(e.FThreadEnvio);
    if (env) {
      env->Terminado = true;
      e.FCancelarEnvio = true;
      e.FEventoEnvio->Set();
    }
  }
  if (env && env->Thread.joinable()) env->Thread.join();
  std::lock_guard g(E().FLock);
  E().FEventoEnvio.reset();
}

void TDashboardSync::EnfileirarVendaPdv(int32_t CodVenda, const QString& Operacao, const QString& Tipo)
{
  if (CodVenda <= 0 || !DashboardHabilitado()) return;
  Enfileira(QStringLiteral("EnfileirarVendaPdv %1 %2 %3").arg(CodVenda).arg(Operacao, Tipo),
            [&] { return MontaPayloadVendaPdv(CodVenda, Operacao, Tipo); });
}

void TDashboardSync::EnfileirarEntrega(int32_t CodEntrega, const QString& Operacao)
{
  if (CodEntrega <= 0 || !DashboardHabilitado()) return;
  Enfileira(QStringLiteral("EnfileirarEntrega %1 %2").arg(CodEntrega).arg(Operacao),
            [&] { return MontaPayloadEntrega(CodEntrega, Operacao); });
}

void TDashboardSync::EnfileirarMesa(int32_t CodMesa, int32_t CodPedido, const QString& Operacao)
{
  if (CodMesa <= 0 || CodPedido <= 0 || !DashboardHabilitado()) return;
  Enfileira(QStringLiteral("EnfileirarMesa %1/%2 %3").arg(CodMesa).arg(CodPedido).arg(Operacao),
            [&] { return MontaPayloadMesa(CodMesa, CodPedido, Operacao); });
}

void TDashboardSync::IniciarLote()
{
  const bool configurado = DashboardConfigurado();
  std::lock_guard g(E().FLock);
  if (++E().FLoteProfundidade == 1) {
    E().FLoteHabilitado = configurado;
    E().FLoteSinalPendente = false;
  }
}

void TDashboardSync::FinalizarLote()
{
  bool sinaliza = false;
  {
    std::lock_guard g(E().FLock);
    TEstado& e = E();
    if (e.FLoteProfundidade <= 0) return;
    if (--e.FLoteProfundidade == 0) {
      sinaliza = e.FLoteHabilitado && e.FLoteSinalPendente;
      e.FLoteHabilitado = false;
      e.FLoteSinalPendente = false;
    }
  }
  if (sinaliza) Sinalizar();
}

void TDashboardSync::Sinalizar()
{
  std::lock_guard g(E().FLock);
  if (!E().FEventoEnvio) return;
  E().FEventoEnvio->Set();
  ++E().FSinaisEnvio;
}

bool TDashboardSync::Ativo()
{
  std::lock_guard g(E().FLock);
  return bool(E().FThreadEnvio);
}

int TDashboardSync::CiclosConcluidos()
{
  std::lock_guard g(gCiclosLock);
  return gCiclosConcluidos;
}

bool TDashboardSync::EsperaCiclo(int Depois, std::chrono::milliseconds Limite)
{
  std::unique_lock g(gCiclosLock);
  return gCicloTerminado.wait_for(g, Limite, [&] { return gCiclosConcluidos > Depois; });
}

int TDashboardSync::SinaisEnvio()
{
  std::lock_guard g(E().FLock);
  return E().FSinaisEnvio;
}

int TDashboardSync::ProfundidadeLote()
{
  std::lock_guard g(E().FLock);
  return E().FLoteProfundidade;
}

void EnfileirarEntregaDashboard(int32_t CodEntrega, const QString& Operacao)
{
  if (CodEntrega <= 0) return;
  try {
    TDashboardSync::EnfileirarEntrega(CodEntrega, Operacao);
  } catch (...) {
  }
}

void EnfileirarMesaDashboard(int32_t CodMesa, int32_t CodPedido, const QString& Operacao)
{
  if (CodMesa <= 0 || CodPedido <= 0) return;
  try {
    TDashboardSync::EnfileirarMesa(CodMesa, CodPedido, Operacao);
  } catch (...) {
  }
}

// ---- Sender

namespace {

// The first term matches the sending index (its condition); the rest is one test ("is true") that no other
// index serves, so that the claim walks the sending index in its order and stops at the batch's end, even
// when the statistics lag behind a burst of new movements.
const char* const kDevido =
    "status_fila <> 'ENVIADO' and"
    " ((status_fila in ('PENDENTE', 'ERRO') and (proxima_tentativa_em is null or proxima_tentativa_em <= now()))"
    " or (status_fila = 'ENVIANDO' and coalesce(ultima_tentativa_em, created_at) <= now() - interval '600 seconds'))"
    " is true";
const char* const kMarca = "to_char(ultima_tentativa_em, 'YYYY-MM-DD HH24:MI:SS.US')";
const char* const kMarcaM = "to_char(m.ultima_tentativa_em, 'YYYY-MM-DD HH24:MI:SS.US')";

// Still sending: written so that the planner reaches the rows by their keys and never through the sending
// index, whose statistics lag behind a burst of new movements (it would read the whole index).
const char* const kEnviando = "(status_fila = 'ENVIANDO') is true";
const char* const kEnviandoM = "(m.status_fila = 'ENVIANDO') is true";

// The claimed version: still sending under this claim (a newer store made it pending again).
QString CondicaoReserva()
{
  return QStringLiteral(" where id = :id and ") + QLatin1String(kEnviando) +
         QStringLiteral(" and tentativas = :tentativas and ") + QLatin1String(kMarca) + QStringLiteral(" = :marca");
}

void BindReserva(db::Query& q, const TDashboardFilaItem& item)
{
  q.ParamByName("id").SetAsInteger(item.Id);
  q.ParamByName("tentativas").SetAsInteger(item.TentativaAtual);
  q.ParamByName("marca").SetAsString(item.Marca);
}

// Array parameters: the values go as one bound text each, never as statement text; `valor` appends the
// element of one row.
template <typename F>
QString ArrayTexto(const std::vector<TDashboardFilaItem>& lote, F valor)
{
  QString r;
  r.reserve(qsizetype(lote.size()) * 32 + 2);
  r += u'{';
  for (size_t i = 0; i < lote.size(); ++i) {
    if (i > 0) r += u',';
    valor(r, lote[i]);
  }
  r += u'}';
  return r;
}

// A text element, quoted, its quotes and backslashes escaped.
void ElementoTexto(QString& r, const QString& x)
{
  r += u'"';
  qsizetype de = 0;
  for (qsizetype i = 0; i < x.size(); ++i)
    if (x[i] == u'\\' || x[i] == u'"') {
      r += QStringView(x).sliced(de, i - de);
      r += u'\\';
      de = i;
    }
  r += QStringView(x).sliced(de);
  r += u'"';
}

// The documents of the batch in UTF-8, one or an array of them; `caracteres`: the length of the same as
// text.
QByteArray DocumentosUtf8(std::span<const TDashboardFilaItem> lote, qsizetype& caracteres)
{
  const bool lista = lote.size() != 1;
  caracteres = lista ? qsizetype(lote.size()) + 1 + (lote.empty() ? 1 : 0) : 0;
  for (const auto& i : lote) caracteres += i.PayloadJson.size();
  QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
  QByteArray r(utf8.requiredSpace(caracteres), Qt::Uninitialized);
  char* p = r.data();
  if (lista) *p++ = '[';
  for (size_t k = 0; k < lote.size(); ++k) {
    if (k > 0) *p++ = ',';
    p = utf8.appendToBuffer(p, lote[k].PayloadJson);
  }
  if (lista) *p++ = ']';
  r.truncate(p - r.constData());
  return r;
}

// A body of `caracteres` characters as it is sent: compacted from kCompactarAPartir on.
QByteArray CorpoEnvio(const QByteArray& utf8, qsizetype caracteres)
{
  if (caracteres < kCompactarAPartir) return utf8;
  return ZCompressBytes(utf8, TZLibAlgorithmType::GZip, TZLibCompressionLevelType::Max).toBase64();
}

QString MensagemHttp(const net::RespostaHttps& r)
{
  return QStringLiteral("HTTP %1 %2").arg(r.Status).arg(QString::fromUtf8(r.Corpo).left(kMaxExcerto));
}

bool Aceito(const net::RespostaHttps& r)
{
  return r.Status >= 200 && r.Status <= 299;
}

void EnviarMovimentoIndividual(db::Connection* conn, const TDestinoDashboard& destino, const TDashboardFilaItem& item)
{
  if (item.PayloadJson.trimmed().isEmpty()) {
    MarcarErro(conn, item, QStringLiteral("payload_json vazio"));
    return;
  }
  try {
    const auto r = PostarDashboard(destino, item.CnpjEmitente, CorpoEnvioLote({&item, 1}));
    if (Aceito(r))
      MarcarEnviado(conn, item);
    else
      MarcarErro(conn, item, MensagemHttp(r));
  } catch (const std::exception& x) {
    MarcarErro(conn, item, QString::fromUtf8(x.what()));
  }
}

// The cycle's own connection, open, from the copied settings of the main one.
TController_DashboardMovimento::TConexaoPrivada CriarConexaoEnvio(const TConfigConexao& cfg)
{
  return TController_DashboardMovimento::ClonarConexao(cfg);
}

void ExecutarCicloEnvio(const TDashboardSyncThread& t)
{
  TConfigConexao cfg;
  TDestinoDashboard destino;
  {
    std::lock_guard g(E().FLock);
    cfg = E().FConfigConexao;
    destino.CaCertificados = E().FCaCertificados;
    destino.Cancelar = &E().FCancelarEnvio;
  }
  if (cfg.Vazia()) return;
  const auto conn = CriarConexaoEnvio(cfg);
  destino.ApiKey = LerApiKeyDashboard(conn.get());
  if (destino.ApiKey.isEmpty()) return;
  {
    db::Query q(conn.get());
    q.SetSQL(QStringLiteral("select urldashboard from configuracao2 order by codconfiguracao limit 1"));
    q.Open();
    if (db::Field* f = config::Campo(q, *config::TChaveTexto("urldashboard"))) destino.Url = f->AsString().trimmed();
  }
  if (destino.Url.isEmpty()) {
    LogDashboard(QStringLiteral("Worker"), QStringLiteral("Endereço do dashboard não configurado"));
    return;
  }
  net::ClienteHttps cliente;
  destino.Cliente = &cliente;
  while (!t.Terminado && ProcessarLoteEnvio(conn.get(), destino) > 0) {
  }
}

} // namespace

int CalcularAtrasoRetentativa(int Tentativa)
{
  return std::clamp(30 * Tentativa, 30, 300);
}

std::vector<TDashboardFilaItem> ReservarMovimento(db::Connection* conn, const QString* Cnpj, int Limite)
{
  // The oldest due row not held by another sender names the emitter (unless one is given); its due rows
  // are locked and claimed together, skipping those another sender holds, so no row is handed to two
  // senders.
  const QString devido = QLatin1String(kDevido);
  db::Query q(conn);
  q.SetSQL(
      QStringLiteral("with escolhidos as (select id from dashboard_movimento  where ") + devido +
      (Cnpj ? QStringLiteral("   and cnpj_emitente = :cnpj_emitente")
            : QStringLiteral("   and cnpj_emitente = (select cnpj_emitente from dashboard_movimento  where ") +
                  devido + QStringLiteral("  order by cnpj_emitente, created_at, id  limit 1  for update skip locked)")) +
      QStringLiteral("  order by cnpj_emitente, created_at, id  limit ") +
      QString::number(std::clamp(Limite, 1, kLinhasLote)) +
      QStringLiteral("  for update skip locked), reservados as (update dashboard_movimento m"
                     "    set status_fila = 'ENVIANDO',        tentativas = coalesce(m.tentativas, 0) + 1,"
                     "        ultima_tentativa_em = now(),        proxima_tentativa_em = null,"
                     "        ultimo_erro = '',        updated_at = now()   from escolhidos"
                     "  where m.id = escolhidos.id"
                     "  returning m.id, m.tentativas as tentativaatual, m.payload_json as payloadjson,"
                     " m.cnpj_emitente as cnpjemitente, m.created_at, ") +
      QLatin1String(kMarcaM) + QStringLiteral(" as marca) select * from reservados order by created_at, id"));
  if (Cnpj) q.ParamByName("cnpj_emitente").SetAsString(*Cnpj);
  q.ExecSQL();
  std::vector<TDashboardFilaItem> lote;
  if (!q.Active()) return lote;
  lote = LeLinhas<TDashboardFilaItem>(q);
  for (TDashboardFilaItem& item : lote) {
    item.PayloadJson = item.PayloadJson.trimmed();
    item.CnpjEmitente = item.CnpjEmitente.trimmed();
  }
  return lote;
}

void MarcarEnviados(db::Connection* conn, const std::vector<TDashboardFilaItem>& Lote)
{
  if (Lote.empty()) return;
  db::Query q(conn);
  q.SetSQL(QStringLiteral("update dashboard_movimento m    set status_fila = 'ENVIADO',        enviado_em = now(),"
                          "        proxima_tentativa_em = null,        ultimo_erro = '',        updated_at = now()"
                          "   from unnest(cast(:ids as integer[]), cast(:tentativas as integer[]),"
                          " cast(:marcas as text[])) as r(id, tentativas, marca)"
                          "  where m.id = r.id and ") +
           QLatin1String(kEnviandoM) + QStringLiteral(" and m.tentativas = r.tentativas and ") +
           QLatin1String(kMarcaM) + QStringLiteral(" = r.marca"));
  const auto numero = [](auto campo) {
    return [campo](QString& r, const TDashboardFilaItem& i) { r += QString::number(i.*campo); };
  };
  q.ParamByName("ids").SetAsString(ArrayTexto(Lote, numero(&TDashboardFilaItem::Id)));
  q.ParamByName("tentativas").SetAsString(ArrayTexto(Lote, numero(&TDashboardFilaItem::TentativaAtual)));
  q.ParamByName("marcas").SetAsString(
      ArrayTexto(Lote, [](QString& r, const TDashboardFilaItem& i) { ElementoTexto(r, i.Marca); }));
  q.ExecSQL();
}

void MarcarEnviado(db::Connection* conn, const TDashboardFilaItem& item)
{
  MarcarEnviados(conn, {item});
}

void MarcarErro(db::Connection* conn, const TDashboardFilaItem& item, const QString& Mensagem)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("update dashboard_movimento    set status_fila = 'ERRO',"
                          "        proxima_tentativa_em = now() + :atraso * interval '1 second',"
                          "        ultimo_erro = :ultimo_erro,        updated_at = now()") +
           CondicaoReserva());
  q.ParamByName("atraso").SetAsInteger(CalcularAtrasoRetentativa(item.TentativaAtual));
  q.ParamByName("ultimo_erro").SetAsString(Mensagem.trimmed().left(kMaxErro));
  BindReserva(q, item);
  q.ExecSQL();
}

QByteArray CorpoEnvioLote(std::span<const TDashboardFilaItem> Lote)
{
  qsizetype caracteres = 0;
  const QByteArray utf8 = DocumentosUtf8(Lote, caracteres);
  return CorpoEnvio(utf8, caracteres);
}

QString MontarCorpoLote(const std::vector<TDashboardFilaItem>& Lote)
{
  qsizetype caracteres = 0;
  return QString::fromUtf8(DocumentosUtf8(Lote, caracteres));
}

QString PrepararCorpoEnvio(const QString& Corpo)
{
  if (Corpo.size() < kCompactarAPartir) return Corpo;
  return QString::fromLatin1(CorpoEnvio(Corpo.toUtf8(), Corpo.size()));
}

net::RequisicaoHttps RequisicaoDashboard(const TDestinoDashboard& destino, const QString& Cnpj, const QByteArray& Corpo)
{
  net::RequisicaoHttps req;
  req.Metodo = "POST";
  QString base = destino.Url;
  if (!base.endsWith('/')) base += '/';
  req.Url = base + QStringLiteral("dashboard/Receber");
  req.Corpo = Corpo;
  auto cabecalho = [&](const char* nome, const QByteArray& valor) {
    if (!valor.trimmed().isEmpty()) req.Cabecalhos.append({QByteArray(nome), valor});
  };
  cabecalho("Content-Type", "text/plain");
  cabecalho("Accept", "application/json");
  cabecalho("cnpj_emitente", Cnpj.toUtf8());
  cabecalho("dados_emitente", "0");
  cabecalho("testar_imei", "nao");
  cabecalho("apikeydashboard", QUrl::toPercentEncoding(destino.ApiKey));
  req.CaCertificados = destino.CaCertificados;
  req.TempoLimiteMs = 0; // no limit to the whole: a stop cancels the transfer
  req.TempoConexaoMs = kTempoConexaoMs;
  req.TempoLeituraMs = kTempoLeituraMs;
  req.Cancelar = destino.Cancelar;
  return req;
}

net::RespostaHttps PostarDashboard(const TDestinoDashboard& destino, const QString& Cnpj, const QByteArray& Corpo)
{
  const net::RequisicaoHttps req = RequisicaoDashboard(destino, Cnpj, Corpo);
  return destino.Cliente ? destino.Cliente->Executa(req) : net::ExecutaHttps(req);
}

namespace {

// The emitter of the oldest due row as it is stored; none when nothing is due.
std::optional<QString> ProximoEmitente(db::Connection* conn)
{
  db::Query q(conn);
  q.SetSQL(QStringLiteral("select cnpj_emitente from dashboard_movimento  where ") + QLatin1String(kDevido) +
           QStringLiteral("  order by cnpj_emitente, created_at, id  limit 1"));
  q.Open();
  if (q.Eof() || q.Fields(0).IsNull()) return std::nullopt;
  return q.Fields(0).AsString();
}

} // namespace

int ProcessarLoteEnvio(db::Connection* conn, const TDestinoDashboard& destino)
{
  std::vector<TDashboardFilaItem> lote;
  const auto junta = [&](std::vector<TDashboardFilaItem>&& reservados) {
    for (auto& i : reservados)
      if (i.PayloadJson.isEmpty())
        MarcarErro(conn, i, QStringLiteral("payload_json vazio"));
      else
        lote.push_back(std::move(i));
  };
  for (;;) {
    auto reservados = ReservarMovimento(conn);
    if (reservados.empty()) return 0;
    junta(std::move(reservados));
    if (!lote.empty()) break;
  }
  const QString cnpj = lote.front().CnpjEmitente;
  // The same emitter written with other blanks or letter case comes next in the order: its rows join
  // the request, up to its limit.
  while (lote.size() < size_t(kLinhasLote)) {
    const std::optional<QString> proximo = ProximoEmitente(conn);
    if (!proximo || proximo->trimmed().compare(cnpj, Qt::CaseInsensitive) != 0) break;
    auto reservados = ReservarMovimento(conn, &*proximo, kLinhasLote - int(lote.size()));
    if (reservados.empty()) break;
    junta(std::move(reservados));
  }
  auto individual = [&](const QString& motivo) {
    LogDashboard(QStringLiteral("WorkerBatch ") + cnpj, motivo);
    for (const auto& i : lote) EnviarMovimentoIndividual(conn, destino, i);
  };
  try {
    const auto r = PostarDashboard(destino, cnpj, CorpoEnvioLote(lote));
    if (Aceito(r)) {
      MarcarEnviados(conn, lote);
    } else if (lote.size() >= 2) {
      individual(QStringLiteral("Fallback individual apos falha do lote: ") + MensagemHttp(r));
    } else {
      MarcarErro(conn, lote.front(), MensagemHttp(r));
    }
  } catch (const std::exception& x) {
    if (lote.size() >= 2)
      individual(QStringLiteral("Fallback individual apos excecao no lote: ") + QString::fromUtf8(x.what()));
    else
      MarcarErro(conn, lote.front(), QString::fromUtf8(x.what()));
  }
  return int(lote.size());
}

} // namespace bv::dashboard
