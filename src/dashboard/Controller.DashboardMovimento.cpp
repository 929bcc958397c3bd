#include "dashboard/Controller.DashboardMovimento.h"

#include "persistence/bvLinha.h"
#include "persistence/bvPoolQuery.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;
using TC = TController_DashboardMovimento;

TConfigConexao TConfigConexao::De(const db::Connection& c)
{
  TConfigConexao r;
  r.ProviderName = c.ProviderName();
  r.Server = c.Server();
  r.Database = c.Database();
  r.Username = c.Username();
  r.Password = c.Password();
  r.Port = c.Port();
  r.SpecificOptions = c.SpecificOptions();
  r.CommandTimeout = c.CommandTimeout();
  return r;
}

void TC::TLiberaConexao::operator()(db::Connection* c) const
{
  std::unique_ptr<db::Connection> dono(c);
  LiberarConexaoPool(c);
  try {
    c->Disconnect();
  } catch (...) {
  }
}

TC::TConexaoPrivada TC::ClonarConexao(const TConfigConexao& cfg)
{
  auto c = std::make_unique<db::Connection>();
  c->SetProviderName(cfg.ProviderName);
  c->SetServer(cfg.Server);
  c->SetPassword(cfg.Password);
  c->SetUsername(cfg.Username);
  c->SetDatabase(cfg.Database);
  c->SetPort(cfg.Port);
  c->SetSpecificOptions(cfg.SpecificOptions);
  c->SetCommandTimeout(cfg.CommandTimeout);
  c->Connect();
  return TConexaoPrivada(c.release());
}

ibvDAO<TDashboardMovimento> TC::GetDao(db::Connection* conn)
{
  return NewDAO<TDashboardMovimento>(conn, false);
}

ibvDAO<TDashboardMovimentoItem> TC::GetDaoItem(db::Connection* conn)
{
  return NewDAO<TDashboardMovimentoItem>(conn, false);
}

ibvDAO<TDashboardMovimentoPgto> TC::GetDaoPgto(db::Connection* conn)
{
  return NewDAO<TDashboardMovimentoPgto>(conn, false);
}

bool TC::IsPostgre(const db::Connection* conn)
{
  return conn && conn->ProviderName().toUpper().contains(QLatin1String("POSTGRE"));
}

bool TC::FiltraEmpresa(const db::Connection* conn, int32_t EmpresaId)
{
  return EmpresaId > 0 && !IsPostgre(conn);
}

namespace {

std::unique_ptr<TDashboardMovimento> LeResumo(db::Query& q)
{
  q.Open();
  if (q.IsEmpty()) return nullptr;
  auto m = std::make_unique<TDashboardMovimento>();
  using T = TDashboardMovimento;
  LeLinha(q, *m, {&T::Id, &T::Chave_integracao, &T::Imei, &T::Data_snapshot, &T::Created_at, &T::Updated_at});
  return m;
}

const char* const kResumo = "select id, created_at, updated_at, data_snapshot, chave_integracao, imei   from "
                            "dashboard_movimento ";

} // namespace

std::unique_ptr<TDashboardMovimento> TC::BuscarPorChave(db::Connection* conn, int32_t EmpresaId, const QString& Chave)
{
  if (Chave.trimmed().isEmpty()) return nullptr;
  db::Query q(conn);
  q.SQL().Add(QString::fromLatin1(kResumo) + QStringLiteral(" where chave_integracao = :chave_integracao "));
  if (FiltraEmpresa(conn, EmpresaId)) q.SQL().Add(QStringLiteral("   and empresa_id = :empresa_id "));
  q.SQL().Add(QStringLiteral(" order by id  limit 1"));
  q.ParamByName("chave_integracao").SetAsString(Chave);
  if (FiltraEmpresa(conn, EmpresaId)) q.ParamByName("empresa_id").SetAsInteger(EmpresaId);
  return LeResumo(q);
}

std::unique_ptr<TDashboardMovimento> TC::BuscarPorOrigem(db::Connection* conn, int32_t EmpresaId,
                                                         const TDashboardMovimento* m)
{
  if (!m || m->Cnpj_emitente.trimmed().isEmpty() || m->Origem.trimmed().isEmpty()) return nullptr;
  db::Query q(conn);
  q.SQL().Add(QString::fromLatin1(kResumo) +
              QStringLiteral(" where origem = :origem    and cnpj_emitente = :cnpj_emitente "));
  if (FiltraEmpresa(conn, EmpresaId)) q.SQL().Add(QStringLiteral("   and empresa_id = :empresa_id "));
  const QString servidor = m->Cod_movimento_servidor.trimmed();
  if (m->Origem.trimmed().compare(QLatin1String("MESA"), Qt::CaseInsensitive) == 0) {
    if (!m->Cod_pedido.HasValue()) return nullptr;
    q.SQL().Add(QStringLiteral("   and cod_pedido = :cod_pedido "));
    q.ParamByName("cod_pedido").SetAsInteger(m->Cod_pedido.Value());
  } else if (!servidor.isEmpty() && servidor != QLatin1String("0")) {
    q.SQL().Add(QStringLiteral("   and cod_movimento_servidor = :cod_movimento_servidor "));
    q.ParamByName("cod_movimento_servidor").SetAsString(servidor);
  } else if (m->Cod_movimento_app.GetValueOrDefault() > 0) {
    q.SQL().Add(QStringLiteral("   and cod_movimento_app = :cod_movimento_app "));
    q.ParamByName("cod_movimento_app").SetAsInteger(m->Cod_movimento_app.Value());
  } else {
    return nullptr;
  }
  q.SQL().Add(QStringLiteral(" order by id  limit 1"));
  q.ParamByName("origem").SetAsString(m->Origem);
  q.ParamByName("cnpj_emitente").SetAsString(m->Cnpj_emitente);
  if (FiltraEmpresa(conn, EmpresaId)) q.ParamByName("empresa_id").SetAsInteger(EmpresaId);
  return LeResumo(q);
}

std::unique_ptr<TDashboardMovimento> TC::BuscarExistente(db::Connection* conn, int32_t EmpresaId,
                                                         const TDashboardMovimento* m)
{
  if (!m) return nullptr;
  if (auto r = BuscarPorChave(conn, EmpresaId, m->Chave_integracao)) return r;
  return BuscarPorOrigem(conn, EmpresaId, m);
}

TDateTime TC::DataReferencia(const TDashboardMovimento* m)
{
  if (!m) return 0;
  for (const auto* d : {&m->Data_snapshot, &m->Data_cancelamento, &m->Data_fechamento, &m->Data_abertura})
    if (d->HasValue() && d->Value().Val > 0) return d->Value();
  if (m->Updated_at.Val > 0) return m->Updated_at;
  if (m->Created_at.Val > 0) return m->Created_at;
  return 0;
}

bool TC::PodeSubstituir(const TDashboardMovimento* stored, const TDashboardMovimento& novo)
{
  if (!stored || stored->Id <= 0) return true;
  const double b = DataReferencia(stored);
  if (b <= 0) return true;
  const double c = DataReferencia(&novo);
  if (c <= 0) return false;
  return c >= b;
}

void TC::DefinirDataSnapshot(TDashboardMovimento* m)
{
  if (!m) return;
  const TDateTime t = DataReferencia(m);
  m->Data_snapshot = t.Val > 0 ? t : Now();
}

void TC::AdotarIdentidade(TDashboardMovimentoPayload& Payload, const TDashboardMovimento* stored)
{
  if (!Payload.Movimento || !stored || stored->Id <= 0) return;
  TDashboardMovimento& m = *Payload.Movimento;
  const QString anterior = m.Imei.trimmed();
  const QString imei = stored->Imei.trimmed();
  if (!imei.isEmpty()) {
    m.Imei = imei;
    auto adota = [&](QString& v) {
      const QString t = v.trimmed();
      if (t.isEmpty() || t.compare(anterior, Qt::CaseInsensitive) == 0) v = imei;
    };
    for (const auto& i : Payload.Itens) adota(i->Imei);
    for (const auto& p : Payload.Pagamentos) adota(p->Imei);
  }
  if (!stored->Chave_integracao.trimmed().isEmpty()) m.Chave_integracao = stored->Chave_integracao;
}

void TC::PrepararMovimento(TDashboardMovimento* m, const TDashboardMovimento* stored, const QString& PayloadJson,
                           int32_t EmpresaId)
{
  if (!m) throw Exception(QStringLiteral("Movimento do dashboard nao informado"));
  if (m->Chave_integracao.trimmed().isEmpty())
    throw Exception(QStringLiteral("Chave de integracao do dashboard nao informada"));
  DefinirDataSnapshot(m);
  m->Empresa_id = EmpresaId;
  m->Payload_json = PayloadJson;
  m->Status_fila = QStringLiteral("PENDENTE");
  m->Tentativas = 0;
  m->Ultima_tentativa_em.Clear();
  m->Proxima_tentativa_em.Clear();
  m->Enviado_em.Clear();
  m->Ultimo_erro.clear();
  if (stored && stored->Id > 0) {
    m->Id = stored->Id;
    m->Created_at = stored->Created_at;
  } else {
    m->Id = 0;
    if (m->Created_at.Val == 0) m->Created_at = Now();
  }
  m->Updated_at = Now();
}

template <typename L>
void TC::PrepararFilhos(L& Lista, int32_t MovimentoId, int32_t EmpresaId, TDateTime agora)
{
  for (const auto& e : Lista) {
    e->Id = 0;
    e->Empresa_id = EmpresaId;
    e->Dashboard_movimento_id = MovimentoId;
    if (e->Created_at.Val == 0) e->Created_at = agora;
    e->Updated_at = agora;
  }
}

void TC::PrepararItens(TObjectList<TDashboardMovimentoItem>& Itens, int32_t MovimentoId, int32_t EmpresaId,
                       TDateTime Agora)
{
  PrepararFilhos(Itens, MovimentoId, EmpresaId, Agora);
}

void TC::PrepararPagamentos(TObjectList<TDashboardMovimentoPgto>& Pagamentos, int32_t MovimentoId, int32_t EmpresaId,
                            TDateTime Agora)
{
  PrepararFilhos(Pagamentos, MovimentoId, EmpresaId, Agora);
}

void TC::ExcluirFilhos(db::Connection* conn, int32_t MovimentoId, int32_t EmpresaId)
{
  GetDaoItem(conn)->Delete({CampoValor(&TDashboardMovimentoItem::Dashboard_movimento_id, MovimentoId)}, EmpresaId);
  GetDaoPgto(conn)->Delete({CampoValor(&TDashboardMovimentoPgto::Dashboard_movimento_id, MovimentoId)}, EmpresaId);
}

void TC::SalvarPayloadEm(TDashboardMovimentoPayload* Payload, int32_t EmpresaId, db::Connection* conn)
{
  if (!Payload) throw Exception(QStringLiteral("Payload do dashboard nao informado"));
  if (!Payload->Movimento) throw Exception(QStringLiteral("Cabecalho do movimento nao informado"));
  const bool pg = IsPostgre(conn);
  EmTransacao(conn, [&] {
    TDashboardMovimento& m = *Payload->Movimento;
    DefinirDataSnapshot(&m);
    const auto stored = BuscarExistente(conn, EmpresaId, &m);
    if (!PodeSubstituir(stored.get(), m)) return;
    AdotarIdentidade(*Payload, stored.get());
    const QString json = pg ? Payload->ToJSON() : QString();
    PrepararMovimento(&m, stored.get(), json, EmpresaId);
    GetDao(conn)->InsertOrUpdate(m, EmpresaId);
    const int32_t id = m.Id;
    if (stored && stored->Id > 0) ExcluirFilhos(conn, id, EmpresaId);
    PrepararItens(Payload->Itens, id, EmpresaId);
    if (!Payload->Itens.isEmpty()) GetDaoItem(conn)->Insert(true, Payload->Itens, EmpresaId);
    PrepararPagamentos(Payload->Pagamentos, id, EmpresaId);
    if (!Payload->Pagamentos.isEmpty()) GetDaoPgto(conn)->Insert(true, Payload->Pagamentos, EmpresaId);
  });
}

void TC::SalvarPayload(TDashboardMovimentoPayload* Payload, int32_t EmpresaId, const TConfigConexao& cfg)
{
  if (!Payload) throw Exception(QStringLiteral("Payload do dashboard nao informado"));
  if (!Payload->Movimento) throw Exception(QStringLiteral("Cabecalho do movimento nao informado"));
  const auto conn = ClonarConexao(cfg);
  SalvarPayloadEm(Payload, EmpresaId, conn.get());
}
