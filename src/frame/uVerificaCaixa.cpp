#include "frame/uVerificaCaixa.h"

#include "devices/posprinter/KitPosPrinterClass.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/bvEncerramento.h"
#include "frame/bvEstacaoFrame.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/device/KitDevicesIntf.h"
#include "persistence/bvLinha.h"
#include "platform/rtl/BrFormat.h"

#include <QCoreApplication>
#include <QTimer>

#include <memory>
#include <optional>

namespace bv::app {

QString BuscaCodCaixa(const QString& NumeroCaixa, bv::db::Connection& Conexao)
{
  bv::db::Query QGetCodCaixa(&Conexao);
  QGetCodCaixa.SetSQL(
      QStringLiteral("select codcaixa from caixa where numerocaixa = :numerocaixa order by codcaixa limit 1"));
  QGetCodCaixa.ParamByName(u"numerocaixa").SetAsString(NumeroCaixa);
  QGetCodCaixa.Open();
  return QGetCodCaixa.IsEmpty() ? QString() : QString::number(QGetCodCaixa.Fields(0).AsInteger());
}

bool CarregaCaixaEstacao()
{
  TDM1& dm = *DM1;
  const QString nfce = QStringLiteral("nfce");
  const QString numero = TFuncoesUteis::LeIni(nfce, QStringLiteral("caixa")).trimmed();
  QString codigo = TFuncoesUteis::LeIni(nfce, QStringLiteral("codcaixa")).trimmed();
  if (!numero.isEmpty() && codigo.isEmpty()) {
    codigo = BuscaCodCaixa(numero, *dm.GetConn());
    TFuncoesUteis::GravaIni(nfce, QStringLiteral("codcaixa"), codigo);
  }
  dm.QCaixa.Close();
  // A key no till has (or none, or no number) is emptied in the file, and the till is asked for.
  if (!TController_Caixa::Existe(bv::StrToIntDef(codigo, 0), dm.GetConn())) {
    codigo.clear();
    TFuncoesUteis::GravaIni(nfce, QStringLiteral("codcaixa"), codigo);
  }
  if (codigo.isEmpty()) {
    codigo = TFuncoesUteis::SelecionaCaixa().trimmed();
    if (codigo.isEmpty()) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa Não Definido, Impossível Continuiar"), TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
  }
  dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(bv::StrToIntDef(codigo, 0));
  dm.QCaixa.Open();
  return true;
}

namespace {

// The session that took a till's hold: its server process and when that process started, which together
// name one session for good (a process number alone is used again).
struct TLinhaSessaoCaixa final : bv::TbvEntidade {
  BV_ENTIDADE
  bool Tomou = false;
  int32_t Pid = 0;
  QString Inicio;
};

} // namespace

const bv::EntityMeta& TLinhaSessaoCaixa::Meta()
{
  static const bv::EntityMeta& m = bv::entity<TLinhaSessaoCaixa>("uVerificaCaixa.TLinhaSessaoCaixa")
                                       .prop(BV_MEMBRO(Tomou))
                                       .prop(BV_MEMBRO(Pid))
                                       .prop(BV_MEMBRO(Inicio))
                                       .build();
  return m;
}

namespace {

// The station's hold on its till row, for as long as its database session lives. The server ends the
// session of a station that died within about a minute (the driver's keepalives), and with it the hold.
// Answers whether it was taken, and the session asking.
// The statement that tries the hold, for TomaCaixa or a pipeline.
void ConsultaTomada(bv::db::Query& trava, int CodCaixa)
{
  trava.SetSQL(QStringLiteral(
      "select pg_try_advisory_lock(hashtext('caixa'), :codcaixa) as tomou, pg_backend_pid() as pid, "
      "(select backend_start::text from pg_stat_activity where pid = pg_backend_pid()) as inicio"));
  trava.ParamByName(u"codcaixa").SetAsInteger(CodCaixa);
}

TLinhaSessaoCaixa TomaCaixa(bv::db::Connection& Conexao, int CodCaixa)
{
  bv::db::Query trava(&Conexao);
  ConsultaTomada(trava, CodCaixa);
  trava.Open();
  return bv::LeLinha<TLinhaSessaoCaixa>(trava);
}

// The session holding the till's hold, when one does (a session of another role shows no start).
std::optional<TLinhaSessaoCaixa> DetentorCaixa(bv::db::Connection& Conexao, int CodCaixa)
{
  bv::db::Query q(&Conexao);
  q.SetSQL(QStringLiteral(
      "select true as tomou, l.pid, coalesce(a.backend_start::text, '') as inicio from pg_locks l left join "
      "pg_stat_activity a on a.pid = l.pid where l.locktype = 'advisory' and l.granted and l.database = "
      "(select oid from pg_database where datname = current_database()) and l.classid = hashtext('caixa')::oid "
      "and l.objid = cast(:codcaixa as oid) and l.objsubid = 2 limit 1"));
  q.ParamByName(u"codcaixa").SetAsInteger(CodCaixa);
  q.Open();
  if (q.IsEmpty()) return std::nullopt;
  return bv::LeLinha<TLinhaSessaoCaixa>(q);
}

QString EmUso(const QString& NumeroCaixa)
{
  return QStringLiteral("Caixa %1 em Uso por Outra Estação, Impossível Continuar!").arg(NumeroCaixa);
}

// The station's hold across its sessions: the session that holds it and whether a new session still
// waits for it.
struct TRetencao {
  uint64_t IdConexao = 0;     // the station's connection the hold lives on
  int CodCaixa = 0;
  QString NumeroCaixa;
  TLinhaSessaoCaixa Sessao;   // the session that took the hold last
  bool Pendente = false;      // a new session waits while the earlier one still holds it
  bool Perdido = false;       // another station took the till
  bool Retomada = false;      // taken again by a new session, not yet asked about by a sale routine
};

std::shared_ptr<TRetencao>& Retencao()
{
  static std::shared_ptr<TRetencao> r;
  return r;
}

// Another station holds the till: said once, the program asked to end.
void Perde(TRetencao& r)
{
  if (r.Perdido) return;
  r.Perdido = true;
  r.Pendente = false;
  TFuncoesUteis::RegistraLogSemFalha(
      QStringLiteral("VerificaCaixa"), QStringLiteral("Reconexao"),
      QStringLiteral("Caixa %1 tomado por outra estação durante a queda da conexão").arg(r.NumeroCaixa));
  SolicitaEncerramento();
  TFuncoesUteis::ExibeMensagem(EmUso(r.NumeroCaixa), TAPressioneESC);
}

enum class TTomada { Tomada, Anterior, Outra };  // Anterior: the station's own earlier session, or not known yet

// One try of the hold on a session: taken, still held by the station's own earlier session, or held by
// another station. The hold freed between the try and the look-up is tried again.
TTomada Tenta(TRetencao& r, bv::db::Connection& c)
{
  for (int vez = 0; vez < 3; ++vez) {
    const TLinhaSessaoCaixa t = TomaCaixa(c, r.CodCaixa);
    if (t.Tomou) {
      r.Sessao = t;
      r.Pendente = false;
      r.Retomada = true;
      return TTomada::Tomada;
    }
    const auto detentor = DetentorCaixa(c, r.CodCaixa);
    if (!detentor) continue;
    const bool anterior = r.Sessao.Pid > 0 && detentor->Pid == r.Sessao.Pid && !r.Sessao.Inicio.isEmpty() &&
                          detentor->Inicio == r.Sessao.Inicio;
    return anterior ? TTomada::Anterior : TTomada::Outra;
  }
  // Freed and taken again each time: nobody shown to hold it, so tried again later.
  return TTomada::Anterior;
}

// The retries of a hold the earlier session still keeps, from the event loop.
constexpr int kIntervaloRetomadaMs = 5000;

void AgendaRetomada()
{
  if (!QCoreApplication::instance()) return;
  static QTimer* timer = nullptr;
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(kIntervaloRetomadaMs);
    QObject::connect(timer, &QTimer::timeout, [] {
      if (!RetomaCaixaPendente()) return;
      timer->stop();
    });
  }
  if (!timer->isActive()) timer->start();
}

// A new session (the link was lost and came back) takes the till again before any statement runs. While
// the station's own earlier session, which the server has not ended yet, still holds it, the till goes on
// and the hold is tried again (RetomaCaixaPendente); when another station took it meanwhile the till ends,
// and no statement of this one runs on it.
void RetomaAoReconectar(bv::db::Connection& Conexao, int CodCaixa, const QString& NumeroCaixa,
                        const TLinhaSessaoCaixa& Sessao)
{
  auto r = std::make_shared<TRetencao>();
  r->IdConexao = Conexao.Id();
  r->CodCaixa = CodCaixa;
  r->NumeroCaixa = NumeroCaixa;
  r->Sessao = Sessao;
  Retencao() = r;
  Conexao.SetOnReconnect([r](bv::db::Connection& c) {
    if (!r->Perdido) {
      const TTomada t = Tenta(*r, c);
      if (t == TTomada::Tomada) return;
      if (t == TTomada::Anterior) {
        if (!r->Pendente)
          TFuncoesUteis::RegistraLogSemFalha(
              QStringLiteral("VerificaCaixa"), QStringLiteral("Reconexao"),
              QStringLiteral("Caixa %1 ainda retido pela sessão anterior desta estação (processo %2); nova "
                             "tentativa em seguida")
                  .arg(r->NumeroCaixa)
                  .arg(r->Sessao.Pid));
        r->Pendente = true;
        AgendaRetomada();
        return;
      }
      Perde(*r);
    }
    throw bv::db::EDatabaseError(EmUso(r->NumeroCaixa), {}, 0, bv::db::EDatabaseError::Kind::ConnectionLost);
  });
}

} // namespace

bool RetomaCaixaPendente()
{
  const std::shared_ptr<TRetencao> r = Retencao();
  if (!r || !r->Pendente) return true;
  bv::frame::IEstacaoFrame* estacao = bv::frame::EstacaoFrame();
  if (!estacao || estacao->Conexao().Id() != r->IdConexao) return true;
  bv::db::Connection& conexao = estacao->Conexao();
  try {
    switch (Tenta(*r, conexao)) {
    case TTomada::Tomada: return true;
    case TTomada::Anterior: return false;
    case TTomada::Outra:
      Perde(*r);
      // No statement of this station runs on the session without its till.
      conexao.Disconnect();
      return true;
    }
  } catch (const std::exception& e) {
    // The link again: the next session tries on its own.
    TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("VerificaCaixa"), QStringLiteral("RetomaCaixaPendente"),
                                       bv::ExceptionMessage(e));
  }
  return !r->Pendente;
}

TPosseCaixa PosseCaixa()
{
  const std::shared_ptr<TRetencao> r = Retencao();
  // A hold of another connection than the station's (none taken on this one) asks nothing of it.
  bv::frame::IEstacaoFrame* estacao = bv::frame::EstacaoFrame();
  if (!r || !estacao || estacao->Conexao().Id() != r->IdConexao) return TPosseCaixa::Retida;
  if (r->Pendente) RetomaCaixaPendente();
  if (r->Perdido) return TPosseCaixa::Perdida;
  if (r->Pendente) return TPosseCaixa::Aguardando;
  if (!r->Retomada) return TPosseCaixa::Retida;
  r->Retomada = false;
  return TPosseCaixa::Retomada;
}

bool VerificaCaixa()
{
  try {
    if (!DM1) throw bv::Exception(QStringLiteral("O módulo de dados principal não foi criado"));
    TDM1& dm = *DM1;
    // Without a connection the connection set-up has already told the operator; connecting again here
    // would only repeat its wait and its failure.
    if (!dm.ZConnection1.Connected()) return false;
    if (!CarregaCaixaEstacao()) return false;
    auto campo = [&](const char* nome) -> bv::db::Field& {
      return dm.QCaixa.FieldByName(QString::fromLatin1(nome));
    };
    // A till without its model and series cannot number a note.
    if (dm.QCaixa.IsEmpty() || campo("codmodeloserie").AsInteger() <= 0) {
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa não Definido, Impossível Continuar!"), TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    const int codcaixa = campo("codcaixa").AsInteger();
    auto& dup = dm.QValidaNumeroCaixa;
    dup.Close();
    dup.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(codcaixa);
    dup.ParamByName(QStringLiteral("codmodeloserie")).SetAsInteger(campo("codmodeloserie").AsInteger());
    dup.ParamByName(QStringLiteral("numerocaixa")).SetAsString(campo("numerocaixa").AsString());
    // The station holds its till row: a second station started on the same row is refused. The hold is
    // tried, and the NFC-e settings read, in the round trip of that check; a duplicated till lets it go.
    dm.ZConnection1.SetOnReconnect({});
    Retencao().reset();
    bv::db::Query trava(&dm.ZConnection1);
    ConsultaTomada(trava, codcaixa);
    dm.QConfiguracaoNFCe.Close();
    // The forms of payment the till offers: only its default one when the till row names one.
    auto& formas = dm.QListaFormasPagamento;
    formas.Close();
    static const QString base = formas.SQLText(); // as the module prepared it, before any earlier condition
    formas.SetSQL(base);
    if (const int forma = campo("codformapagamento").AsInteger(); forma > 0)
      formas.AddWhere(QStringLiteral("fp.codformapagamento = ") + QString::number(forma));
    bv::db::Pipeline().Open(dup).Open(trava).Open(dm.QConfiguracaoNFCe).Open(formas).Run();
    const TLinhaSessaoCaixa sessao = bv::LeLinha<TLinhaSessaoCaixa>(trava);
    if (!dup.IsEmpty()) {
      if (sessao.Tomou) {
        bv::db::Query solta(&dm.ZConnection1);
        solta.SetSQL(QStringLiteral("select pg_advisory_unlock(hashtext('caixa'), :codcaixa)"));
        solta.ParamByName(u"codcaixa").SetAsInteger(codcaixa);
        solta.Open();
      }
      TFuncoesUteis::ExibeMensagem(QStringLiteral("Caixa Duplicado, Verifique o Cadastro do Caixa!"),
                                   TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    if (!sessao.Tomou) {
      TFuncoesUteis::ExibeMensagem(EmUso(campo("numerocaixa").AsString()), TAPressioneESC);
      SolicitaEncerramento();
      return false;
    }
    RetomaAoReconectar(dm.ZConnection1, codcaixa, campo("numerocaixa").AsString(), sessao);
    if (dm.ImpPOSGav)
      ConfiguraImpressoraGaveta(*dm.ImpPOSGav, campo("modeloimpressoragaveta").AsString(),
                                campo("portaimpressoragaveta").AsString());
    return true;
  } catch (const std::exception& e) {
    TFuncoesUteis::RegistraLogSemFalha(QStringLiteral("VerificaCaixa"), QStringLiteral("VerificaCaixa"),
                                       bv::ExceptionMessage(e));
    TFuncoesUteis::ExibeMensagem(
        TFuncoesUteis::MensagemOperador(e, QStringLiteral("Erro de Conexão com o Banco de Dados")),
        TAPressioneESC);
    return false;
  }
}

void ConfiguraImpressoraGaveta(IKitPosPrinter& imp, const QString& modelo, const QString& porta)
{
  static const struct {
    const char* nome;
    kit::TKitPosPrinterModelo modelo;
  } marcas[] = {{"Texto", kit::ppTexto},         {"Epson", kit::ppEscPosEpson}, {"Elgin", kit::ppEscPosEpson},
                {"Bematech", kit::ppEscBematech}, {"Daruma", kit::ppEscDaruma},  {"Diebold", kit::ppEscDiebold}};
  imp.Desativar();
  for (const auto& m : marcas)
    if (modelo == QLatin1String(m.nome)) imp.SetModelo(m.modelo);
  imp.SetPorta(porta);
  imp.Desativar();
}

} // namespace bv::app
