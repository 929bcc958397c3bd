// The outbox service as the till uses it: the enqueue operations, the two threads, the start at login and
// the stop at the program's end, against the fake dashboard.
#include "BancoDashboard.h"

#include "dashboard/bvLigacaoDashboard.h"
#include "dashboard/uDashboardSync.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/bvGanchosPedido.h"
#include "entities/sale/bvGanchosVenda.h"
#include "frame/bvGanchos.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvTransacao.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestDb.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLog.h"
#include "support/fakes/bvFakeDashboard.h"

#include <QDir>

#include <thread>

namespace test_servico {

using bvtest::banco::Texto;
using bvtest::banco::Numero;

using namespace bv::dashboard;
using bvtest::banco::Exec;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakeDashboard;

class Servico : public BancoDashboard {
protected:
  FakeDashboard fake{CertificadosDoBinario()};
  bvtest::LogGravado log;

  void SetUp() override
  {
    BancoDashboard::SetUp();
    bv::LigaDashboard();
    for (const char* t : {"pagamentoparcial", "bloqueiadelete", "produtopedido", "pedido", "mesa", "emitente"})
      Exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
    Exec("delete from configuracao2");
    Exec(QStringLiteral("insert into configuracao2 (codconfiguracao, apikeydashboard, urldashboard) values (1, :ApiKey, :p2)"), {{"ApiKey", fake.ApiKey}, {"p2", fake.Url()}});
    TFuncoesUteis::GravaIni("DASHBOARD", "CERTIFICADOSCA", CertificadosDoBinario().Ca);
  }
  void TearDown() override
  {
    TDashboardSync::Finalizar();
    EXPECT_EQ(fake.rejeicoes.Count(), 0u);
  }
  // A table order the table builder can read.
  static void Pedido(int codpedido)
  {
    Exec(QStringLiteral("insert into pedido (codpedido, codmesa, fechado) values (:codpedido, 3, true)"), {{"codpedido", codpedido}});
  }
  static int64_t Enviados() { return Numero("select count(*) from dashboard_movimento where status_fila = 'ENVIADO'"); }
  // Waits until n rows are marked sent (the dashboard has them before the till reads its answer). The
  // bound only turns a hang into a failure.
  static bool EsperaEnviados(int n)
  {
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (Enviados() < n) {
      if (std::chrono::steady_clock::now() > limite) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }
  static void SemChave(const bv::Value& chave)
  {
    Exec(QStringLiteral("update configuracao2 set apikeydashboard = :chave"), {{"chave", chave}});
  }
};

TEST_F(Servico, WithoutAKeyNothingIsBuiltQueuedOrStarted)
{
  Pedido(70);
  for (const bv::Value& chave : {bv::Value::Null(), bv::Value(""), bv::Value("   ")}) {
    SemChave(chave);
    TDashboardSync::Iniciar();
    EXPECT_FALSE(TDashboardSync::Ativo()) << chave.ToString().toStdString();
    TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
    EXPECT_FALSE(TDashboardSync::Ativo()) << chave.ToString().toStdString();
  }
  TDashboardSync::Finalizar();
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 0);
  EXPECT_TRUE(log.erros.isEmpty());
}

// Without an open main connection the dashboard is not configured, and no query runs; a key that cannot be
// read counts the same. Either way nothing starts, nothing is stored and nothing is logged.
TEST_F(Servico, WithoutAnOpenMainConnectionOrAReadableKeyNothingStarts)
{
  Pedido(70);
  auto fechada = bvtest::banco::OutraConexao();
  fechada->Disconnect();
  struct Volta {
    ~Volta() { bv::SetConexaoPadrao(&bvtest::banco::Conexao()); }
  } volta;
  for (bv::db::Connection* c : {static_cast<bv::db::Connection*>(nullptr), fechada.get()}) {
    bv::SetConexaoPadrao(c);
    const int idas = bvtest::IdasAoBanco([] {
      TDashboardSync::Iniciar();
      TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
    });
    EXPECT_EQ(idas, 0) << (c ? "closed" : "none");
    EXPECT_FALSE(TDashboardSync::Ativo()) << (c ? "closed" : "none");
  }
  bv::SetConexaoPadrao(&bvtest::banco::Conexao());
  {
    Exec("alter table configuracao2 rename to configuracao2_fora");
    struct Tabela {
      ~Tabela() { Exec("alter table configuracao2_fora rename to configuracao2"); }
    } tabela;
    TDashboardSync::Iniciar();
    EXPECT_FALSE(TDashboardSync::Ativo());
    TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
    EXPECT_FALSE(TDashboardSync::Ativo());
  }
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 0);
  EXPECT_TRUE(log.erros.isEmpty()) << log.erros.join(u'\n').toStdString();
}

// The key is that of the settings row of the lowest code, trimmed; none without a row.
TEST_F(Servico, TheKeyIsTheFirstSettingsRowsTrimmed)
{
  Exec("delete from configuracao2");
  EXPECT_EQ(LerApiKeyDashboard(&bvtest::banco::Conexao()), QString());
  Exec("insert into configuracao2 (codconfiguracao, apikeydashboard) values (2, 'chave-2'), (1, '  chave-1  ')");
  EXPECT_EQ(LerApiKeyDashboard(&bvtest::banco::Conexao()), QStringLiteral("chave-1"));
}

TEST_F(Servico, ZeroCodesAreIgnoredAndAMissingSourceLeavesOneLogLine)
{
  // A code of 0 or less costs no query.
  const int idas = bvtest::IdasAoBanco([] {
    TDashboardSync::EnfileirarVendaPdv(0, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
    TDashboardSync::EnfileirarVendaPdv(-5, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
    TDashboardSync::EnfileirarMesa(3, 0, QStringLiteral("FINALIZACAO"));
    TDashboardSync::EnfileirarMesa(0, 70, QStringLiteral("FINALIZACAO"));
    TDashboardSync::EnfileirarEntrega(-1, QStringLiteral("FINALIZACAO"));
    TDashboardSync::EnfileirarEntrega(0, QStringLiteral("FINALIZACAO"));
  });
  EXPECT_EQ(idas, 0);
  EXPECT_FALSE(TDashboardSync::Ativo());
  EXPECT_TRUE(log.erros.isEmpty());
  TDashboardSync::EnfileirarVendaPdv(999999, QStringLiteral("FINALIZACAO"), QStringLiteral("PEDIDO"));
  ASSERT_EQ(log.erros.size(), 1);
  EXPECT_EQ(log.erros[0], QStringLiteral("DashboardSync[EnfileirarVendaPdv 999999 FINALIZACAO PEDIDO]: "
                                         "Venda PDV nao localizada para dashboard"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 0);
  // The message goes without the blanks and line breaks around it.
  LogDashboard(QStringLiteral("Worker"), QStringLiteral(" \n falha de rede \r\n "));
  ASSERT_EQ(log.erros.size(), 2);
  EXPECT_EQ(log.erros[1], QStringLiteral("DashboardSync[Worker]: falha de rede"));
}

TEST_F(Servico, TheWiringFillsTheHooksOfTheLoginTheEndAndTheSaleDeliveryAndTableRoutines)
{
  EXPECT_TRUE(bool(bv::ganchos::DashboardIniciar));
  EXPECT_TRUE(bool(bv::ganchos::DashboardFinalizar));
  ASSERT_TRUE(bool(bv::venda::ganchos::EnfileirarVendaPdvDashboard));
  ASSERT_TRUE(bool(bv::pedido::ganchos::EnfileirarEntregaDashboard));
  ASSERT_TRUE(bool(bv::pedido::ganchos::EnfileirarMesaDashboard));
  bv::venda::ganchos::EnfileirarVendaPdvDashboard(999998, QStringLiteral("CANCELAMENTO"), QStringLiteral("PEDIDO"));
  bv::pedido::ganchos::EnfileirarEntregaDashboard(999997, QStringLiteral("FINALIZACAO"));
  bv::pedido::ganchos::EnfileirarMesaDashboard(4, 999996, QStringLiteral("ATUALIZACAO"));
  EXPECT_EQ(log.erros, QStringList({QStringLiteral("DashboardSync[EnfileirarVendaPdv 999998 CANCELAMENTO PEDIDO]: "
                                                   "Venda PDV nao localizada para dashboard"),
                                    QStringLiteral("DashboardSync[EnfileirarEntrega 999997 FINALIZACAO]: "
                                                   "Entrega nao localizada para dashboard"),
                                    QStringLiteral("DashboardSync[EnfileirarMesa 4/999996 ATUALIZACAO]: "
                                                   "Pedido da mesa nao localizado para dashboard")}));
  bv::ganchos::DashboardIniciar();
  EXPECT_TRUE(TDashboardSync::Ativo());
  bv::ganchos::DashboardFinalizar();
  EXPECT_FALSE(TDashboardSync::Ativo());
}

TEST_F(Servico, AnEnqueueStartsTheServiceStoresTheMovementAndSendsIt)
{
  Pedido(70);
  // Through the hook the table routines call.
  bv::pedido::ganchos::EnfileirarMesaDashboard(3, 70, QStringLiteral("FINALIZACAO"));
  EXPECT_TRUE(TDashboardSync::Ativo());
  ASSERT_TRUE(EsperaEnviados(1));
  const auto d = fake.documentos.Todos().front();
  EXPECT_EQ(d.Chave, QStringLiteral(":SEM_IMEI:MESA:70")); // no emitter, till or device in this shop
  EXPECT_EQ(d.Json.value("movimento").toObject().value("origem").toString(), QStringLiteral("MESA"));
  TDashboardSync::Finalizar();
  EXPECT_FALSE(TDashboardSync::Ativo());
  EXPECT_EQ(Texto("select status_fila from dashboard_movimento"), QStringLiteral("ENVIADO"));
  TDashboardSync::Finalizar(); // nothing left to stop
  // An enqueue after the stop starts the service again.
  Pedido(71);
  TDashboardSync::EnfileirarMesa(3, 71, QStringLiteral("FINALIZACAO"));
  EXPECT_TRUE(TDashboardSync::Ativo());
  ASSERT_TRUE(EsperaEnviados(2));
}

// A cycle whose selection fails leaves it with one "Worker" line naming the cause; the next cycle, once
// woken, sends what waits.
TEST_F(Servico, ACycleThatFailsIsLoggedAsWorkerAndTheNextOneSends)
{
  TController_DashboardMovimento::SalvarPayloadEm(Documento(QStringLiteral("w1")).get(), 0, &bvtest::banco::Conexao());
  {
    Exec("alter table dashboard_movimento rename to dashboard_movimento_fora");
    struct Volta {
      ~Volta() { Exec("alter table dashboard_movimento_fora rename to dashboard_movimento"); }
    } volta;
    TDashboardSync::Iniciar();
    ASSERT_TRUE(log.EsperaErros(1));
  }
  const QStringList erros = log.Erros();
  ASSERT_EQ(erros.size(), 1) << erros.join(u'\n').toStdString();
  EXPECT_TRUE(erros[0].startsWith(QStringLiteral("DashboardSync[Worker]: ")) &&
              erros[0].contains(QStringLiteral("dashboard_movimento")))
      << erros[0].toStdString();
  EXPECT_TRUE(TDashboardSync::Ativo());
  TDashboardSync::Sinalizar();
  ASSERT_TRUE(EsperaEnviados(1));
  EXPECT_EQ(fake.documentos.Count(), 1u);
}

// The dashboard's address is read at every cycle: blank, the cycle says so and sends nothing; set, the next
// cycle sends.
TEST_F(Servico, WithoutTheDashboardsAddressACycleSaysSoAndSendsNothing)
{
  Exec("update configuracao2 set urldashboard = '  '");
  TController_DashboardMovimento::SalvarPayloadEm(Documento(QStringLiteral("u1")).get(), 0, &bvtest::banco::Conexao());
  TDashboardSync::Iniciar();
  ASSERT_TRUE(log.EsperaErros(1));
  EXPECT_EQ(log.Erros(), QStringList{QStringLiteral("DashboardSync[Worker]: Endereço do dashboard não configurado")});
  EXPECT_EQ(Texto("select status_fila || tentativas from dashboard_movimento"), QStringLiteral("PENDENTE0"));
  Exec(QStringLiteral("update configuracao2 set urldashboard = :u"), {{"u", fake.Url()}});
  TDashboardSync::Sinalizar();
  ASSERT_TRUE(EsperaEnviados(1));
  EXPECT_EQ(fake.https.requisicoes.Count(), 1u);
}

TEST_F(Servico, WhatWasQueuedAtTheStopIsStoredAndSentByTheNextRunOnce)
{
  fake.Status = [](int) { return 503; }; // the dashboard is down while the program runs
  for (int p = 1; p <= 20; ++p) {
    Pedido(100 + p);
    TDashboardSync::EnfileirarMesa(3, 100 + p, QStringLiteral("FINALIZACAO"));
  }
  TDashboardSync::Finalizar();
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 20);
  EXPECT_EQ(fake.documentos.Count(), 0u);
  // A killed run may leave claimed rows behind too; once due they go like the others.
  Exec("update dashboard_movimento set status_fila = 'ENVIANDO', ultima_tentativa_em = now() - interval '11 minutes' "
       "where id in (select id from dashboard_movimento order by id limit 5)");
  Exec("update dashboard_movimento set proxima_tentativa_em = null where status_fila = 'ERRO'");
  fake.Status = nullptr;
  TDashboardSync::Iniciar(); // the next login
  ASSERT_TRUE(EsperaEnviados(20));
  TDashboardSync::Finalizar();
  EXPECT_EQ(fake.documentos.Count(), 20u);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where status_fila = 'ENVIADO'"), 20);
}

// A till killed right after queueing loses nothing: each movement is in the outbox, committed, when its
// enqueue returns, whatever the sender thread did; another till's sender reads the outbox and sends them.
TEST_F(Servico, AMovementIsCommittedToTheOutboxBeforeItsEnqueueReturns)
{
  Exec("update configuracao2 set urldashboard = ''"); // this run's sender has nowhere to send
  auto outraTill = bvtest::banco::OutraConexao();
  for (int p = 1; p <= 40; ++p) {
    Pedido(200 + p);
    TDashboardSync::EnfileirarMesa(3, 200 + p, QStringLiteral("FINALIZACAO"));
    ASSERT_EQ(bvtest::Scalar(*outraTill, QStringLiteral("select count(*) from dashboard_movimento "
                                                         "where status_fila = 'PENDENTE'")),
              p);
  }
  TDashboardSync::Finalizar(); // the till is gone
  EXPECT_EQ(fake.https.requisicoes.Count(), 0u);
  Exec(QStringLiteral("update configuracao2 set urldashboard = :p1"), {{"p1", fake.Url()}});
  TDestinoDashboard d;
  d.ApiKey = fake.ApiKey;
  d.Url = fake.Url();
  d.CaCertificados = CertificadosDoBinario().Ca;
  while (ProcessarLoteEnvio(outraTill.get(), d) > 0) {
  }
  EXPECT_EQ(fake.documentos.Count(), 40u);
  EXPECT_EQ(Enviados(), 40);
}

// The movement is one unit of the caller's transaction: undone with the change it reports, kept with it.
TEST_F(Servico, AMovementLivesOrGoesWithTheTransactionOfTheChangeItReports)
{
  auto& conn = bvtest::banco::Conexao();
  for (bool confirma : {false, true}) {
    SetUp();
    Pedido(70);
    TPedido pedido;
    pedido.CodPedido = 70;
    pedido.Codmesa = 3;
    try {
      bv::EmTransacao(&conn, [&] {
        TController_Mesa::FinalizaPedido(pedido, 5, &conn);
        if (!confirma) throw bv::Exception(QStringLiteral("desfeito"));
      });
    } catch (const bv::Exception&) {
    }
    EXPECT_EQ(Numero("select count(*) from dashboard_movimento where cod_pedido = 70"), confirma ? 1 : 0) << confirma;
    EXPECT_EQ(Texto("select coalesce(codvenda::text, '-') from pedido where codpedido = 70"),
              confirma ? QStringLiteral("5") : QStringLiteral("-"))
        << confirma;
    TDashboardSync::Finalizar();
  }
  EXPECT_TRUE(log.erros.isEmpty()) << log.erros.join('\n').toStdString();
}

// A movement the outbox refuses leaves one log line under its request and nothing stored; the change it
// reports is kept, and the next movement is stored as usual.
TEST_F(Servico, AStoreThatFailsIsLoggedUnderItsRequestAndTheNextGoesOn)
{
  auto& conn = bvtest::banco::Conexao();
  Pedido(70);
  Pedido(71);
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("dashboard_movimento"), QStringLiteral("23514"));
    bv::EmTransacao(&conn, [&] {
      Exec("update pedido set codvenda = 5 where codpedido = 70");
      TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
    });
  }
  ASSERT_EQ(log.erros.size(), 1) << log.erros.join('\n').toStdString();
  EXPECT_TRUE(log.erros[0].startsWith(QStringLiteral("DashboardSync[EnfileirarMesa 3/70 FINALIZACAO]: ")))
      << log.erros[0].toStdString();
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 0);
  EXPECT_EQ(Texto("select codvenda::text from pedido where codpedido = 70"), QStringLiteral("5"))
      << "the caller's change is kept";
  TDashboardSync::EnfileirarMesa(3, 71, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where cod_pedido = 71"), 1);
  EXPECT_EQ(log.erros.size(), 1);
}

// The sender reads the key at every cycle through its own connection: blank, the cycle sends nothing and the
// rows wait; set again, the next cycle sends them.
TEST_F(Servico, ACycleThatFindsNoKeySendsNothingAndTheRowsWait)
{
  const int antes = TDashboardSync::CiclosConcluidos();
  TDashboardSync::Iniciar();
  ASSERT_TRUE(TDashboardSync::Ativo());
  ASSERT_TRUE(TDashboardSync::EsperaCiclo(antes, std::chrono::minutes(5))) << "the first cycle never ended";
  SemChave("  ");
  TController_DashboardMovimento::SalvarPayloadEm(Documento(QStringLiteral("k-sem-chave")).get(), 0,
                                                  &bvtest::banco::Conexao());
  // Two cycles after the store: at least one of them began once the row was there.
  for (int i = 0; i < 2; ++i) {
    const int ciclos = TDashboardSync::CiclosConcluidos();
    TDashboardSync::Sinalizar();
    ASSERT_TRUE(TDashboardSync::EsperaCiclo(ciclos, std::chrono::minutes(5))) << i;
  }
  EXPECT_EQ(Texto("select status_fila || tentativas from dashboard_movimento"), QStringLiteral("PENDENTE0"));
  EXPECT_EQ(fake.https.requisicoes.Count(), 0u);
  SemChave(fake.ApiKey);
  TDashboardSync::Sinalizar();
  ASSERT_TRUE(EsperaEnviados(1));
}

// A backlog drains within one cycle: 30 waiting rows of one emitter go as 25 and then 5 before the cycle ends.
TEST_F(Servico, ABacklogDrainsWithinOneCycle)
{
  for (int i = 0; i < 30; ++i)
    TController_DashboardMovimento::SalvarPayloadEm(Documento(QStringLiteral("fila%1").arg(i)).get(), 0,
                                                    &bvtest::banco::Conexao());
  const int antes = TDashboardSync::CiclosConcluidos();
  TDashboardSync::Iniciar();
  ASSERT_TRUE(TDashboardSync::EsperaCiclo(antes, std::chrono::minutes(5))) << "the first cycle never ended";
  EXPECT_EQ(Enviados(), 30);
  QList<int> lotes;
  for (const auto& d : fake.documentos.Todos()) lotes << d.TamanhoLote;
  EXPECT_EQ(fake.pedidos.load(), 2);
  EXPECT_EQ(lotes.count(25), 25);
  EXPECT_EQ(lotes.count(5), 5);
}

TEST_F(Servico, TheStopCancelsARequestInFlight)
{
  fake.AtrasoMs = 5000;
  Pedido(70);
  TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
  ASSERT_TRUE(fake.https.requisicoes.Espera(1));
  TDashboardSync::Finalizar();
  EXPECT_EQ(Texto("select status_fila from dashboard_movimento"), QStringLiteral("ERRO"));
  EXPECT_TRUE(Texto("select ultimo_erro from dashboard_movimento").startsWith(QStringLiteral("Envio cancelado")))
      << Texto("select ultimo_erro from dashboard_movimento").toStdString();
}

// A repeated start takes the main connection's settings again: the sender's next cycle connects with them.
TEST_F(Servico, ARepeatedStartRefreshesTheSendersConnectionSettings)
{
  const int ciclos = TDashboardSync::CiclosConcluidos();
  TDashboardSync::Iniciar();
  ASSERT_TRUE(TDashboardSync::Ativo());
  // The first start's cycle ends before the settings change, so the row below can go only with the new ones.
  ASSERT_TRUE(TDashboardSync::EsperaCiclo(ciclos, std::chrono::minutes(5))) << "the first cycle never ended";
  // Another main connection whose settings name the session otherwise; its own session keeps its name.
  auto outra = bvtest::banco::OutraConexao();
  outra->SetSpecificOptions({QStringLiteral("PostgreSQL.ApplicationName=painel-renovado")});
  struct Volta {
    ~Volta() { bv::SetConexaoPadrao(&bvtest::banco::Conexao()); }
  } volta;
  bv::SetConexaoPadrao(outra.get());
  TDashboardSync::Iniciar();
  fake.AtrasoMs = 5000; // the sender holds its connection while the dashboard takes its time
  TController_DashboardMovimento::SalvarPayloadEm(Documento(QStringLiteral("r1")).get(), 0, outra.get());
  TDashboardSync::Sinalizar();
  ASSERT_TRUE(fake.https.requisicoes.Espera(1));
  EXPECT_EQ(Numero("select count(*) from pg_stat_activity where application_name = 'painel-renovado'"), 1);
  TDashboardSync::Finalizar();
}

// Every enqueue starts the service again: the running sender's next cycle connects with the main
// connection's settings as they stand at the enqueue.
TEST_F(Servico, AnEnqueueRefreshesTheRunningSendersConnectionSettings)
{
  const int ciclos = TDashboardSync::CiclosConcluidos();
  TDashboardSync::Iniciar();
  ASSERT_TRUE(TDashboardSync::EsperaCiclo(ciclos, std::chrono::minutes(5))) << "the first cycle never ended";
  auto outra = bvtest::banco::OutraConexao();
  outra->SetSpecificOptions({QStringLiteral("PostgreSQL.ApplicationName=painel-da-fila")});
  struct Volta {
    ~Volta() { bv::SetConexaoPadrao(&bvtest::banco::Conexao()); }
  } volta;
  bv::SetConexaoPadrao(outra.get());
  fake.AtrasoMs = 5000; // the sender holds its connection while the dashboard takes its time
  Pedido(70);
  TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
  ASSERT_TRUE(fake.https.requisicoes.Espera(1));
  EXPECT_EQ(Numero("select count(*) from pg_stat_activity where application_name = 'painel-da-fila'"), 1);
  TDashboardSync::Finalizar();
}

TEST_F(Servico, BatchBracketsNestAndNeverGoBelowZero)
{
  TDashboardSync::FinalizarLote();
  EXPECT_EQ(TDashboardSync::ProfundidadeLote(), 0);
  TDashboardSync::IniciarLote();
  TDashboardSync::IniciarLote();
  EXPECT_EQ(TDashboardSync::ProfundidadeLote(), 2);
  // The bracket opened enabled: an enqueue queries no key even after it was removed, and stores its
  // movement with no sender started, for a later run to send.
  SemChave("");
  Pedido(70);
  TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
  EXPECT_FALSE(TDashboardSync::Ativo());
  EXPECT_EQ(Texto("select status_fila from dashboard_movimento"), QStringLiteral("PENDENTE"));
  TDashboardSync::FinalizarLote();
  TDashboardSync::FinalizarLote();
  TDashboardSync::FinalizarLote();
  EXPECT_EQ(TDashboardSync::ProfundidadeLote(), 0);
  TDashboardSync::Finalizar();
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 1);
  EXPECT_EQ(fake.documentos.Count(), 0u);
}

// Nested brackets: only the outermost opening takes the configured check, and only the outermost end lets
// it go; an inner bracket neither reads the key again nor clears what the outer one took.
TEST_F(Servico, OnlyTheOutermostBracketTakesAndLetsGoTheConfiguredCheck)
{
  for (const bool comChave : {true, false}) {
    SCOPED_TRACE(comChave ? "opened with the key" : "opened without the key");
    SetUp();
    SemChave(comChave ? bv::Value(fake.ApiKey) : bv::Value(""));
    TDashboardSync::IniciarLote();
    SemChave(comChave ? bv::Value("") : bv::Value(fake.ApiKey)); // the key changes inside the bracket
    const auto guardados = [](int codpedido) {
      Pedido(codpedido);
      TDashboardSync::EnfileirarMesa(3, codpedido, QStringLiteral("FINALIZACAO"));
      return Numero("select count(*) from dashboard_movimento");
    };
    const int64_t dentro = comChave ? 1 : 0;
    TDashboardSync::IniciarLote();
    EXPECT_EQ(guardados(70), dentro) << "inside the inner bracket";
    TDashboardSync::FinalizarLote();
    EXPECT_EQ(guardados(71), 2 * dentro) << "after the inner bracket's end";
    TDashboardSync::FinalizarLote();
    EXPECT_EQ(TDashboardSync::ProfundidadeLote(), 0);
    EXPECT_EQ(guardados(72), comChave ? 2 : 1) << "the key read again after the outermost end";
    TDashboardSync::Finalizar();
  }
  EXPECT_TRUE(log.erros.isEmpty()) << log.erros.join('\n').toStdString();
}

// Inside a bracket a stored movement does not wake the sender on its own (the start each enqueue makes still
// does); the outermost end wakes it once when the bracket opened configured and something was stored.
TEST_F(Servico, OnlyTheOutermostBracketEndWakesTheSenderForWhatWasStored)
{
  TDashboardSync::Iniciar();
  ASSERT_TRUE(TDashboardSync::Ativo());
  const int inicio = TDashboardSync::SinaisEnvio();
  Pedido(70);
  TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 2) << "outside a bracket: the start and the store";

  TDashboardSync::IniciarLote();
  TDashboardSync::FinalizarLote();
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 2) << "a bracket that stored nothing";

  TDashboardSync::IniciarLote();
  TDashboardSync::IniciarLote();
  Pedido(71);
  TDashboardSync::EnfileirarMesa(3, 71, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 3) << "inside: the start alone";
  TDashboardSync::FinalizarLote();
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 3) << "the inner end";
  TDashboardSync::FinalizarLote();
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 4) << "the outermost end";
  TDashboardSync::FinalizarLote();
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 4) << "no bracket left";

  TDashboardSync::IniciarLote();
  Pedido(72);
  TDashboardSync::EnfileirarMesa(3, 72, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 5) << "inside a single bracket: the start alone";
  TDashboardSync::FinalizarLote();
  EXPECT_EQ(TDashboardSync::SinaisEnvio() - inicio, 6) << "its end";
  EXPECT_TRUE(log.erros.isEmpty()) << log.erros.join('\n').toStdString();
}

// A bracket opened while the dashboard is not configured keeps the enqueues inside it out, without a query,
// though the key is set meanwhile; once the bracket ends the key is read again.
TEST_F(Servico, ABracketOpenedWithoutAKeyKeepsItsEnqueuesOut)
{
  SemChave("");
  TDashboardSync::IniciarLote();
  SemChave(fake.ApiKey);
  Pedido(70);
  const int idas = bvtest::IdasAoBanco([] { TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO")); });
  EXPECT_EQ(idas, 0);
  EXPECT_FALSE(TDashboardSync::Ativo());
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 0);
  TDashboardSync::FinalizarLote();
  TDashboardSync::EnfileirarMesa(3, 70, QStringLiteral("FINALIZACAO"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento"), 1);
  EXPECT_TRUE(log.erros.isEmpty());
}

} // namespace test_servico
