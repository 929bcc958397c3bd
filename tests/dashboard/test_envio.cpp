// The sender against the fake dashboard: batches per emitter, claims, markings that respect a newer
// snapshot, compression, the single-row fall-back and the retry delays.
#include "BancoDashboard.h"

#include "dashboard/uDashboardSync.h"
#include "frame/uFuncoesUteis.h"
#include "support/bvTestComandos.h"
#include "support/bvTestDb.h"
#include "support/bvTestLog.h"
#include "support/fakes/bvFakeDashboard.h"

#include <QDir>
#include <QSet>

#include <thread>
#include <zlib.h>

namespace test_envio {

using bvtest::banco::Texto;
using bvtest::banco::Numero;

using namespace bv::dashboard;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakeDashboard;

class Envio : public BancoDashboard {
protected:
  FakeDashboard fake{CertificadosDoBinario()};
  bvtest::LogGravado log;
  TDestinoDashboard Destino() const
  {
    TDestinoDashboard d;
    d.ApiKey = fake.ApiKey;
    d.Url = fake.Url();
    d.CaCertificados = CertificadosDoBinario().Ca;
    return d;
  }
  void Armazena(int n, const QString& cnpj = QStringLiteral("11222333000181"), const QString& prefixo = QStringLiteral("k"))
  {
    for (int i = 0; i < n; ++i) {
      auto p = Documento(QStringLiteral("%1%2").arg(prefixo).arg(i), 46000.5, 1, 1, cnpj);
      TController_DashboardMovimento::SalvarPayloadEm(p.get(), 0, &bvtest::banco::Conexao());
    }
  }
  int Lote() { return ProcessarLoteEnvio(&bvtest::banco::Conexao(), Destino()); }
  static std::vector<TDashboardFilaItem> Reserva() { return ReservarMovimento(&bvtest::banco::Conexao()); }
  QString Estados() { return Texto("select string_agg(status_fila, ',' order by id) from dashboard_movimento"); }
  size_t rejeicoesEsperadas = 0; // requests the dashboard must have refused
  void TearDown() override
  {
    EXPECT_EQ(fake.rejeicoes.Count(), rejeicoesEsperadas)
        << (fake.rejeicoes.Count() ? fake.rejeicoes.Todos().front().toStdString() : std::string());
  }
};

TEST_F(Envio, RowsOfOneEmitterGoInBatchesOfTwentyFiveOldestFirst)
{
  Armazena(30);
  EXPECT_EQ(Lote(), 25);
  EXPECT_EQ(Lote(), 5);
  EXPECT_EQ(Lote(), 0);
  const auto docs = fake.documentos.Todos();
  ASSERT_EQ(docs.size(), 30u);
  EXPECT_EQ(docs[0].TamanhoLote, 25);
  EXPECT_EQ(docs[25].TamanhoLote, 5);
  EXPECT_EQ(docs[0].Chave, QStringLiteral("k0"));
  EXPECT_EQ(docs[29].Chave, QStringLiteral("k29"));
  EXPECT_TRUE(docs[0].Compactado);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where status_fila = 'ENVIADO' and enviado_em is not null "
                   "and tentativas = 1"),
            30);

  // Oldest by the movement's time, not by the row's key: the five made last but dated earlier go first.
  Armazena(30, QStringLiteral("11222333000181"), QStringLiteral("m"));
  bvtest::banco::Exec("update dashboard_movimento set created_at = created_at - interval '1 hour' where "
                      "chave_integracao in ('m25', 'm26', 'm27', 'm28', 'm29')");
  EXPECT_EQ(Lote(), 25);
  const auto lote = fake.documentos.Todos();
  ASSERT_EQ(lote.size(), 55u);
  EXPECT_EQ(lote[30].Chave, QStringLiteral("m25"));
  EXPECT_EQ(lote[34].Chave, QStringLiteral("m29"));
  EXPECT_EQ(lote[54].Chave, QStringLiteral("m19"));
}

// The batch goes in the selection's order whatever way the claim reaches its rows: with the rows joined
// by hashing, the update meets them in the table's own order.
TEST_F(Envio, TheBatchKeepsTheOldestFirstWhateverPlanTheClaimTakes)
{
  Armazena(5);
  bvtest::banco::Exec("update dashboard_movimento set created_at = created_at - interval '1 hour' "
                      "where chave_integracao in ('k3', 'k4')");
  bvtest::banco::Exec("set enable_nestloop = off");
  bvtest::banco::Exec("set enable_mergejoin = off");
  struct Volta {
    ~Volta()
    {
      bvtest::banco::Exec("reset enable_nestloop");
      bvtest::banco::Exec("reset enable_mergejoin");
    }
  } volta;
  EXPECT_EQ(Lote(), 5);
  QStringList chaves;
  for (const auto& d : fake.documentos.Todos()) chaves << d.Chave;
  EXPECT_EQ(chaves, QStringList({"k3", "k4", "k0", "k1", "k2"}));
}

TEST_F(Envio, EachEmitterHasRequestsOfItsOwnInTheOrderOfItsCnpj)
{
  Armazena(2, QStringLiteral("99888777000166"), QStringLiteral("b"));
  Armazena(1, QStringLiteral("11222333000181"), QStringLiteral("a"));
  // Within one emitter the oldest movement goes first, whatever order the rows were made in.
  bvtest::banco::Exec("update dashboard_movimento set created_at = created_at - interval '1 hour' "
                      "where chave_integracao = 'b1'");
  EXPECT_EQ(Lote(), 1);
  EXPECT_EQ(Lote(), 2);
  const auto docs = fake.documentos.Todos();
  ASSERT_EQ(docs.size(), 3u);
  EXPECT_EQ(docs[0].Chave, QStringLiteral("a0"));
  EXPECT_EQ(docs[0].TamanhoLote, 1);
  EXPECT_EQ(docs[1].TamanhoLote, 2);
  EXPECT_EQ(docs[1].Chave, QStringLiteral("b1"));
  EXPECT_EQ(docs[2].Chave, QStringLiteral("b0"));
  // One document alone is sent as an object, not in brackets.
  EXPECT_EQ(fake.https.requisicoes.Todos()[0].Corpo.left(1), QByteArray("{"));
}

// One emitter stored with other blanks or letter case is one emitter: its rows travel in one request.
TEST_F(Envio, AnEmitterWrittenWithOtherBlanksOrCaseIsOneEmitter)
{
  const QString cnpj = QStringLiteral("12ABC345000188");
  Armazena(1, cnpj, QStringLiteral("a"));
  Armazena(1, cnpj, QStringLiteral("b"));
  Armazena(1, cnpj, QStringLiteral("c"));
  Armazena(1, QStringLiteral("99888777000166"), QStringLiteral("d"));
  bvtest::banco::Exec("update dashboard_movimento set cnpj_emitente = ' 12ABC345000188' where chave_integracao = 'b0'");
  bvtest::banco::Exec("update dashboard_movimento set cnpj_emitente = '12abc345000188 ' where chave_integracao = 'c0'");
  EXPECT_EQ(Lote(), 3);
  EXPECT_EQ(Lote(), 1);
  EXPECT_EQ(Lote(), 0);
  const auto reqs = fake.https.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].Cabecalho("cnpj_emitente"), cnpj.toUtf8());
  EXPECT_EQ(reqs[1].Cabecalho("cnpj_emitente"), QByteArray("99888777000166"));
  const auto docs = fake.documentos.Todos();
  ASSERT_EQ(docs.size(), 4u);
  EXPECT_EQ(docs[0].TamanhoLote, 3);
  EXPECT_EQ(Estados(), QStringLiteral("ENVIADO,ENVIADO,ENVIADO,ENVIADO"));

  // The two spellings together still go 25 rows to a request.
  Armazena(20, cnpj, QStringLiteral("e"));
  Armazena(10, cnpj, QStringLiteral("f"));
  bvtest::banco::Exec("update dashboard_movimento set cnpj_emitente = '12ABC345000188 ' where chave_integracao like 'f%'");
  EXPECT_EQ(Lote(), 25);
  EXPECT_EQ(Lote(), 5);
  EXPECT_EQ(fake.documentos.Count(), 34u);
}

// The key goes percent-encoded (one of letters, digits and hyphens as it is); a blank emitter's header is
// left out, not sent empty.
TEST_F(Envio, TheKeyGoesPercentEncodedAndABlankEmitterHeaderIsLeftOut)
{
  const auto cabecalhos = [](const bvtest::fakes::RequisicaoHttp& r) {
    QStringList nomes;
    for (const auto& [nome, valor] : r.Cabecalhos) nomes << QString::fromLatin1(nome).toLower();
    return nomes;
  };
  Armazena(1);
  EXPECT_EQ(Lote(), 1);
  fake.ApiKey = QStringLiteral("a+b/c d=é");
  Armazena(1, QString(), QStringLiteral("semcnpj"));
  EXPECT_EQ(Lote(), 1);
  const auto reqs = fake.https.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), 2u);
  EXPECT_EQ(reqs[0].Cabecalho("apikeydashboard"), QByteArray("chave-dashboard-teste"));
  EXPECT_EQ(reqs[0].Cabecalho("cnpj_emitente"), QByteArray("11222333000181"));
  EXPECT_EQ(reqs[1].Cabecalho("apikeydashboard"), QByteArray("a%2Bb%2Fc%20d%3D%C3%A9"));
  EXPECT_TRUE(cabecalhos(reqs[0]).contains(QStringLiteral("cnpj_emitente")));
  EXPECT_FALSE(cabecalhos(reqs[1]).contains(QStringLiteral("cnpj_emitente")));
  EXPECT_EQ(Estados(), QStringLiteral("ENVIADO,ENVIADO"));
}

TEST_F(Envio, TheAnswerDecidesTheRowsState)
{
  // A 1xx answer is interim: the request never ends with it, and the row is not marked sent.
  struct Caso {
    int status;
    const char* estado;
  } casos[] = {{199, "ERRO"}, {200, "ENVIADO"}, {201, "ENVIADO"}, {299, "ENVIADO"},
               {300, "ERRO"},  {404, "ERRO"},     {500, "ERRO"}};
  for (const Caso& c : casos) {
    SetUp();
    fake.Status = [&](int) { return c.status; };
    Armazena(1);
    const size_t antes = fake.https.requisicoes.Count();
    EXPECT_EQ(Lote(), 1) << c.status;
    EXPECT_EQ(Estados(), QString::fromLatin1(c.estado)) << c.status;
    // A refused row alone is marked at once: no second request.
    EXPECT_EQ(fake.https.requisicoes.Count(), antes + 1) << c.status;
    if (c.status >= 300) {
      EXPECT_EQ(Texto("select ultimo_erro from dashboard_movimento"),
                QStringLiteral("HTTP %1 {\"erro\":\"falha simulada\"}").arg(c.status));
      // Counted from the marking, not from the claim.
      EXPECT_EQ(Texto("select (proxima_tentativa_em - updated_at)::text || ' ' || (updated_at > "
                      "ultima_tentativa_em)::text from dashboard_movimento"),
                QStringLiteral("00:00:30 true"));
    }
  }
  EXPECT_EQ(log.erros, QStringList()) << "a batch of one row has no fall-back to log";
  // A later attempt waits longer: the fourth one 30 seconds times four.
  SetUp();
  fake.Status = [](int) { return 500; };
  Armazena(1);
  bvtest::banco::Exec("update dashboard_movimento set tentativas = 3");
  EXPECT_EQ(Lote(), 1);
  EXPECT_EQ(Texto("select (proxima_tentativa_em - updated_at)::text || ' ' || tentativas from dashboard_movimento"),
            QStringLiteral("00:02:00 4"));
}

TEST_F(Envio, TheErrorNamesOnlyTheFirstFourHundredCharactersOfTheAnswer)
{
  fake.Status = [](int) { return 500; };
  fake.CorpoRecusa = QByteArray(400, 'a') + QByteArray(50, 'b');
  Armazena(1);
  EXPECT_EQ(Lote(), 1);
  EXPECT_EQ(Texto("select ultimo_erro from dashboard_movimento"), QStringLiteral("HTTP 500 ") + QString(400, u'a'));
}

TEST_F(Envio, AFailedBatchFallsBackToOneRequestPerRow)
{
  Armazena(3);
  fake.Status = [](int n) { return n == 1 || n == 3 ? 500 : 200; };
  EXPECT_EQ(Lote(), 3);
  EXPECT_EQ(fake.pedidos.load(), 4);
  EXPECT_EQ(Estados(), QStringLiteral("ENVIADO,ERRO,ENVIADO"));
  EXPECT_EQ(log.erros,
            QStringList{QStringLiteral("DashboardSync[WorkerBatch 11222333000181]: Fallback individual apos "
                                       "falha do lote: HTTP 500 {\"erro\":\"falha simulada\"}")});
  EXPECT_EQ(Texto("select ultimo_erro from dashboard_movimento where status_fila = 'ERRO'"),
            QStringLiteral("HTTP 500 {\"erro\":\"falha simulada\"}"));
  // Not due yet: nothing more is sent.
  EXPECT_EQ(Lote(), 0);

  // Two rows are a batch already: both go again by themselves.
  Armazena(2, QStringLiteral("99888777000166"), QStringLiteral("d"));
  fake.Status = [](int n) { return n == 5 ? 500 : 200; };
  EXPECT_EQ(Lote(), 2);
  EXPECT_EQ(fake.pedidos.load(), 7);
  EXPECT_EQ(Estados(), QStringLiteral("ENVIADO,ERRO,ENVIADO,ENVIADO,ENVIADO"));
  ASSERT_EQ(log.erros.size(), 2);
  EXPECT_TRUE(log.erros[1].startsWith(QStringLiteral("DashboardSync[WorkerBatch 99888777000166]: Fallback individual "
                                                     "apos falha do lote: HTTP 500 ")))
      << log.erros[1].toStdString();

  // Two spellings of one emitter go in one batch, which the dashboard refuses (the documents must carry the
  // header's CNPJ as written); by itself each row then goes under its own emitter as stored.
  Armazena(1, QStringLiteral("12ABC345000188"), QStringLiteral("e"));
  Armazena(1, QStringLiteral("12abc345000188"), QStringLiteral("f"));
  fake.Status = [](int) { return 200; };
  const size_t antes = fake.https.requisicoes.Count(), rejeitadas = fake.rejeicoes.Count();
  EXPECT_EQ(Lote(), 2);
  ASSERT_EQ(fake.rejeicoes.Count(), rejeitadas + 1);
  EXPECT_TRUE(fake.rejeicoes.Todos().back().contains(QStringLiteral("cnpj_emitente")))
      << fake.rejeicoes.Todos().back().toStdString();
  rejeicoesEsperadas = rejeitadas + 1;
  const auto reqs = fake.https.requisicoes.Todos();
  ASSERT_EQ(reqs.size(), antes + 3);
  QStringList proprios{QString::fromUtf8(reqs[antes + 1].Cabecalho("cnpj_emitente")),
                       QString::fromUtf8(reqs[antes + 2].Cabecalho("cnpj_emitente"))};
  proprios.sort();
  EXPECT_EQ(proprios, QStringList({QStringLiteral("12ABC345000188"), QStringLiteral("12abc345000188")}));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where status_fila = 'ENVIADO'"), 6);
}

TEST_F(Envio, AnUnreachableDashboardMarksTheRowsFailed)
{
  Armazena(2);
  TDestinoDashboard d = Destino();
  d.Url = QStringLiteral("https://127.0.0.1:1");
  EXPECT_EQ(ProcessarLoteEnvio(&bvtest::banco::Conexao(), d), 2);
  EXPECT_EQ(Estados(), QStringLiteral("ERRO,ERRO"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where ultimo_erro like "
                   "'Falha na comunicação com o servidor: _%'"),
            2);
  // The batch's failure is logged under its emitter, with the failure's own words after the reason.
  ASSERT_EQ(log.erros.size(), 1);
  EXPECT_TRUE(
      log.erros[0].startsWith(QStringLiteral("DashboardSync[WorkerBatch 11222333000181]: Fallback individual "
                                             "apos excecao no lote: Falha na comunicação com o servidor: ")))
      << log.erros[0].toStdString();

  // A batch of one row goes straight to "ERRO" with the failure's words: no fall-back and no log line.
  Armazena(1, QStringLiteral("11222333000181"), QStringLiteral("u"));
  EXPECT_EQ(ProcessarLoteEnvio(&bvtest::banco::Conexao(), d), 1);
  EXPECT_EQ(Estados(), QStringLiteral("ERRO,ERRO,ERRO"));
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where ultimo_erro like "
                   "'Falha na comunicação com o servidor: _%'"),
            3);
  EXPECT_EQ(log.erros.size(), 1);
}

TEST_F(Envio, TheBatchesThroughOneClientShareOneVerifiedConnection)
{
  Armazena(60, QStringLiteral("11222333000181"), QStringLiteral("c"));
  bv::net::ClienteHttps cliente;
  TDestinoDashboard d = Destino();
  d.Cliente = &cliente;
  int lotes = 0;
  while (ProcessarLoteEnvio(&bvtest::banco::Conexao(), d) > 0) ++lotes;
  EXPECT_EQ(lotes, 3);
  EXPECT_EQ(fake.documentos.Count(), 60u);
  EXPECT_EQ(fake.https.ConexoesAceitas(), 1);

  // The kept connection is no way around the server's certificate: other authorities, a new handshake.
  Armazena(1, QStringLiteral("11222333000181"), QStringLiteral("s"));
  d.CaCertificados.clear();
  const size_t antes = fake.https.requisicoes.Count();
  EXPECT_EQ(ProcessarLoteEnvio(&bvtest::banco::Conexao(), d), 1);
  EXPECT_EQ(fake.https.requisicoes.Count(), antes);
  EXPECT_EQ(Texto("select status_fila from dashboard_movimento where chave_integracao = 's0'"), QStringLiteral("ERRO"));
}

TEST_F(Envio, AServerOutsideTheTrustedAuthoritiesGetsNothing)
{
  Armazena(1);
  TDestinoDashboard d = Destino();
  d.CaCertificados.clear(); // the system's authorities do not know the test CA
  EXPECT_EQ(ProcessarLoteEnvio(&bvtest::banco::Conexao(), d), 1);
  EXPECT_EQ(fake.https.requisicoes.Count(), 0u);
  EXPECT_EQ(Estados(), QStringLiteral("ERRO"));
}

TEST_F(Envio, MarkingsNeverOverwriteANewerSnapshotStoredDuringTheSend)
{
  for (bool enviado : {true, false}) {
    SetUp();
    Armazena(1);
    const auto lote = Reserva();
    ASSERT_EQ(lote.size(), 1u);
    const TDashboardFilaItem item = lote[0];
    EXPECT_EQ(item.TentativaAtual, 1);
    auto novo = Documento(QStringLiteral("k0"), 46000.9);
    Salva(*novo);
    if (enviado)
      MarcarEnviados(&bvtest::banco::Conexao(), lote);
    else
      MarcarErro(&bvtest::banco::Conexao(), item, QStringLiteral("HTTP 500"));
    EXPECT_EQ(Texto("select status_fila || tentativas || coalesce(ultimo_erro, '') from dashboard_movimento"),
              QStringLiteral("PENDENTE0"));
    EXPECT_EQ(Lote(), 1);
    EXPECT_EQ(Estados(), QStringLiteral("ENVIADO"));
  }
}

// An outbox emptied and analysed, then a burst of new movements: the claim walks the sending index, never
// the queue index (which would sort every due row), and the markings reach the claimed rows by their keys,
// never by reading the whole sending index, whose statistics still count it empty.
TEST_F(Envio, AfterABurstTheClaimAndTheMarkingsReadOnlyTheirRows)
{
  const QString burst = QStringLiteral(
      "insert into dashboard_movimento (chave_integracao, origem, operacao, tipo, status_movimento, cnpj_emitente, "
      "imei, payload_json, status_fila) select '%1' || g, 'PDV', 'FINALIZACAO', 'PEDIDO', 'Fechado', "
      "'11222333000181', 'CAIXA1', '{}', '%2' from generate_series(1, %3) g");
  bvtest::banco::Exec(QStringLiteral("alter table dashboard_movimento set (autovacuum_enabled = false)"));
  bvtest::banco::Exec(burst.arg(QStringLiteral("antigo"), QStringLiteral("ENVIADO")).arg(3000));
  bvtest::banco::Exec(burst.arg(QStringLiteral("devido"), QStringLiteral("PENDENTE")).arg(20));
  bvtest::banco::Exec(QStringLiteral("vacuum analyze dashboard_movimento"));
  bvtest::banco::Exec(burst.arg(QStringLiteral("novo"), QStringLiteral("PENDENTE")).arg(3000));
  auto& c = bvtest::banco::Conexao();
  std::vector<TDashboardFilaItem> lote;
  const QString reserva = bvtest::ComandoExecutado([&] { lote = Reserva(); }, QStringLiteral("with escolhidos"));
  ASSERT_EQ(lote.size(), 25u);
  const QString planoReserva = bvtest::Plano(c, reserva).join('\n');
  EXPECT_FALSE(planoReserva.contains(QStringLiteral("idx_dashboard_movimento_fila"))) << planoReserva.toStdString();
  QStringList ids, tentativas, marcas;
  for (const auto& i : lote) {
    ids << QString::number(i.Id);
    tentativas << QString::number(i.TentativaAtual);
    marcas << u'"' + i.Marca + u'"';
  }
  for (const bool enviado : {true, false}) {
    SCOPED_TRACE(enviado ? "sent" : "failed");
    const QString comando = bvtest::ComandoExecutado(
        [&] {
          if (enviado) MarcarEnviados(&c, lote);
          else MarcarErro(&c, lote[0], QStringLiteral("HTTP 500"));
        },
        QStringLiteral("update dashboard_movimento"));
    const QStringList plano =
        enviado ? bvtest::Plano(c, comando,
                                {{"ids", u'{' + ids.join(u',') + u'}'}, {"tentativas", u'{' + tentativas.join(u',') + u'}'},
                                 {"marcas", u'{' + marcas.join(u',') + u'}'}})
                : bvtest::Plano(c, comando,
                                {{"id", lote[0].Id}, {"tentativas", 1}, {"marca", lote[0].Marca}, {"atraso", 30},
                                 {"ultimo_erro", "HTTP 500"}});
    EXPECT_FALSE(plano.join('\n').contains(QStringLiteral("idx_dashboard_movimento_envio")))
        << plano.join('\n').toStdString();
  }
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where status_fila = 'ENVIADO'"), 3025);
  bvtest::banco::Exec(QStringLiteral("alter table dashboard_movimento reset (autovacuum_enabled)"));
}

TEST_F(Envio, AClaimedRowIsLeftAloneUntilItsClaimIsTenMinutesOld)
{
  Armazena(1);
  const auto lote = Reserva();
  ASSERT_EQ(lote.size(), 1u);
  const TDashboardFilaItem item = lote[0];
  EXPECT_TRUE(Reserva().empty());
  EXPECT_EQ(Lote(), 0);
  bvtest::banco::Exec("update dashboard_movimento set ultima_tentativa_em = now() - interval '599 seconds'");
  EXPECT_EQ(Lote(), 0);
  bvtest::banco::Exec("update dashboard_movimento set ultima_tentativa_em = now() - interval '601 seconds'");
  EXPECT_EQ(Lote(), 1);
  EXPECT_EQ(Texto("select status_fila || tentativas from dashboard_movimento"), QStringLiteral("ENVIADO2"));
  // The first claim's late marking finds another claim and changes nothing.
  MarcarErro(&bvtest::banco::Conexao(), item, QStringLiteral("tarde"));
  EXPECT_EQ(Estados(), QStringLiteral("ENVIADO"));
}

// A failed row claimed again loses its error and its retry time; sent, it carries neither.
TEST_F(Envio, AFailedRowRetriedAndSentCarriesNoErrorOrRetryTime)
{
  Armazena(1);
  const auto colunas = [] {
    return Texto("select status_fila || ' ' || tentativas || ' [' || coalesce(ultimo_erro, '-') || '] ' || "
                 "(proxima_tentativa_em is null) || ' ' || (enviado_em is null) from dashboard_movimento");
  };
  fake.Status = [](int) { return 500; };
  EXPECT_EQ(Lote(), 1);
  EXPECT_EQ(colunas(), QStringLiteral("ERRO 1 [HTTP 500 {\"erro\":\"falha simulada\"}] false true"));
  bvtest::banco::Exec("update dashboard_movimento set proxima_tentativa_em = now() - interval '1 second'");
  const auto lote = Reserva();
  ASSERT_EQ(lote.size(), 1u);
  EXPECT_EQ(colunas(), QStringLiteral("ENVIANDO 2 [] true true"));
  // The sent marking clears them by itself, whatever the row holds under its claim.
  bvtest::banco::Exec("update dashboard_movimento set ultimo_erro = 'antigo', proxima_tentativa_em = now()");
  MarcarEnviados(&bvtest::banco::Conexao(), lote);
  EXPECT_EQ(colunas(), QStringLiteral("ENVIADO 2 [] true false"));
}

TEST_F(Envio, ABlankDocumentIsMarkedFailedWithoutARequest)
{
  Armazena(1);
  bvtest::banco::Exec("update dashboard_movimento set payload_json = '  '");
  EXPECT_EQ(Lote(), 0);
  EXPECT_EQ(fake.https.requisicoes.Count(), 0u);
  EXPECT_EQ(Texto("select status_fila || ' ' || ultimo_erro from dashboard_movimento"),
            QStringLiteral("ERRO payload_json vazio"));

  // Among good rows of its emitter the blank one stays out of the batch and of the count.
  Armazena(3, QStringLiteral("11222333000181"), QStringLiteral("m"));
  bvtest::banco::Exec("update dashboard_movimento set payload_json = '' where chave_integracao = 'm1'");
  EXPECT_EQ(Lote(), 2);
  const auto docs = fake.documentos.Todos();
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(docs[0].TamanhoLote, 2);
  EXPECT_EQ(fake.https.requisicoes.Count(), 1u);
  EXPECT_EQ(Texto("select string_agg(status_fila, ',' order by chave_integracao) from dashboard_movimento "
                  "where chave_integracao like 'm%'"),
            QStringLiteral("ENVIADO,ERRO,ENVIADO"));
}

TEST_F(Envio, TheErrorTextIsCutToAThousandCharacters)
{
  Armazena(1);
  const auto lote = Reserva();
  ASSERT_EQ(lote.size(), 1u);
  // Trimmed first, then cut: the blanks in front take no place of the text.
  MarcarErro(&bvtest::banco::Conexao(), lote[0], QStringLiteral("  ") + QString(999, 'x') + QString(501, 'y'));
  EXPECT_EQ(Texto("select ultimo_erro from dashboard_movimento"), QString(999, 'x') + u'y');
}

TEST(EnvioRegras, RetryDelayGrowsByThirtySecondsUpToFiveMinutes)
{
  const std::pair<int, int> casos[] = {{0, 30}, {1, 30}, {2, 60}, {3, 90}, {5, 150}, {10, 300}, {11, 300}, {50, 300}};
  for (auto [tentativa, atraso] : casos) EXPECT_EQ(CalcularAtrasoRetentativa(tentativa), atraso) << tentativa;
}

TEST(EnvioRegras, TheRequestWaitsFifteenSecondsToConnectAndAsLongToRead)
{
  TDestinoDashboard d;
  d.Url = QStringLiteral("https://127.0.0.1:1");
  const auto req = RequisicaoDashboard(d, QStringLiteral("11222333000181"), QByteArray("{}"));
  EXPECT_EQ(req.TempoConexaoMs, 15000);
  EXPECT_EQ(req.TempoLeituraMs, 15000);
}

TEST(EnvioRegras, BodiesFrom2048CharactersGoAsBase64OfGzip)
{
  const QString curto(2047, QChar(u'ç'));
  EXPECT_EQ(PrepararCorpoEnvio(curto), curto);
  const QString longo = curto + 'a';
  const QByteArray b64 = PrepararCorpoEnvio(longo).toLatin1();
  EXPECT_FALSE(b64.contains('\n'));
  const QByteArray gz = QByteArray::fromBase64(b64);
  ASSERT_GE(gz.size(), 10);
  EXPECT_EQ(uint8_t(gz[0]), 0x1f);
  EXPECT_EQ(uint8_t(gz[1]), 0x8b);
  EXPECT_EQ(uint8_t(gz[8]), 2) << "the stream's header says the highest compression level";
  z_stream z{};
  ASSERT_EQ(inflateInit2(&z, 16 + MAX_WBITS), Z_OK);
  QByteArray out(longo.toUtf8().size() + 16, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(gz.data()));
  z.avail_in = uInt(gz.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  EXPECT_EQ(inflate(&z, Z_FINISH), Z_STREAM_END);
  out.resize(int(z.total_out));
  inflateEnd(&z);
  EXPECT_EQ(QString::fromUtf8(out), longo);

  std::vector<TDashboardFilaItem> lote(2);
  lote[0].PayloadJson = QStringLiteral("{\"a\":1}");
  lote[1].PayloadJson = QStringLiteral("{\"b\":2}");
  EXPECT_EQ(MontarCorpoLote(lote), QStringLiteral("[{\"a\":1},{\"b\":2}]"));
  lote.resize(1);
  EXPECT_EQ(MontarCorpoLote(lote), QStringLiteral("{\"a\":1}"));
}

// The body as it goes out is compressed from 2048 characters on, counted as text (not as UTF-8 bytes), for
// one document and for an array of them.
TEST_F(Envio, TheSentBodyIsCompressedFrom2048Characters)
{
  const auto documento = [](const QString& chave, qsizetype tamanho) {
    const QString cabeca =
        QStringLiteral("{\"movimento\":{\"chave_integracao\":\"%1\",\"cnpj_emitente\":\"11222333000181\",\"x\":\"")
            .arg(chave);
    const QString fim = QStringLiteral("\"}}");
    return cabeca + QString(tamanho - cabeca.size() - fim.size(), QChar(u'ç')) + fim;
  };
  const struct {
    int linhas;
    qsizetype caracteres;
  } casos[] = {{1, 2047}, {1, 2048}, {2, 2047}, {2, 2048}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.linhas << " " << c.caracteres);
    SetUp();
    fake.documentos.Clear();
    Armazena(c.linhas);
    // Two documents go as "[", one, ",", the other, "]".
    const qsizetype primeiro = c.linhas == 1 ? c.caracteres : 1000;
    bvtest::banco::Exec("update dashboard_movimento set payload_json = :p where chave_integracao = 'k0'",
                        {{"p", documento(QStringLiteral("k0"), primeiro)}});
    if (c.linhas == 2)
      bvtest::banco::Exec("update dashboard_movimento set payload_json = :p where chave_integracao = 'k1'",
                          {{"p", documento(QStringLiteral("k1"), c.caracteres - 3 - primeiro)}});
    EXPECT_EQ(Lote(), c.linhas);
    const auto docs = fake.documentos.Todos();
    ASSERT_EQ(docs.size(), size_t(c.linhas));
    EXPECT_EQ(docs[0].Compactado, c.caracteres >= 2048);
    EXPECT_EQ(Estados(), c.linhas == 1 ? QStringLiteral("ENVIADO") : QStringLiteral("ENVIADO,ENVIADO"));
  }
}

// A claim made by another sender whose transaction is still open is neither waited for nor shared: the
// next sender takes the rows behind it, and a marking touches only the rows of its own claim.
TEST_F(Envio, ASecondSenderSkipsTheRowsAnotherSenderHolds)
{
  Armazena(30);
  auto outra = bvtest::banco::OutraConexao();
  outra->ExecSQL(QStringLiteral("set lock_timeout = '120s'")); // a wait would fail the test instead of hanging it
  auto& minha = bvtest::banco::Conexao();
  minha.StartTransaction();
  const auto primeiro = ReservarMovimento(&minha);
  const auto segundo = ReservarMovimento(outra.get());
  ASSERT_EQ(primeiro.size(), 25u);
  ASSERT_EQ(segundo.size(), 5u);
  QSet<int32_t> ids;
  for (const auto* l : {&primeiro, &segundo})
    for (const auto& i : *l) ids.insert(i.Id);
  EXPECT_EQ(ids.size(), 30);
  EXPECT_TRUE(ReservarMovimento(outra.get()).empty());
  MarcarEnviados(outra.get(), segundo);
  minha.Commit();
  EXPECT_EQ(Estados(), QStringLiteral("ENVIANDO,").repeated(25) + QStringLiteral("ENVIADO,").repeated(4) +
                           QStringLiteral("ENVIADO"));
  MarcarEnviados(&minha, primeiro);
  EXPECT_EQ(Numero("select count(*) from dashboard_movimento where status_fila = 'ENVIADO' and tentativas = 1"), 30);
}

// Two tills on one outbox while the dashboard fails one request in three: after the retries every
// movement has arrived exactly once and nothing is left to send.
TEST_F(Envio, TwoTillsDeliverEveryMovementExactlyOnceThroughFailures)
{
  Armazena(1000);
  fake.Status = [](int n) { return n % 3 == 0 ? 503 : 200; };
  auto pendentes = [](bv::db::Connection& c) {
    return bvtest::Scalar(c, QStringLiteral("select count(*) from dashboard_movimento where status_fila <> 'ENVIADO'"));
  };
  std::atomic<int> voltas{0};
  auto till = [&] {
    auto c = bvtest::banco::OutraConexao();
    const TDestinoDashboard d = Destino();
    // Each pass sends what is due; when nothing is, the failed rows' retry time is made to come. The bound
    // only turns a hang into a failure.
    while (voltas++ < 100000) {
      if (ProcessarLoteEnvio(c.get(), d) > 0) continue;
      if (pendentes(*c) == 0) return;
      c->ExecSQL(
          QStringLiteral("update dashboard_movimento set proxima_tentativa_em = now() where status_fila = 'ERRO'"));
    }
  };
  std::thread a(till), b(till);
  a.join();
  b.join();
  EXPECT_EQ(pendentes(bvtest::banco::Conexao()), 0);
  QSet<QString> vistos;
  int duplicados = 0;
  for (const auto& d : fake.documentos.Todos())
    if (vistos.contains(d.Chave))
      ++duplicados;
    else
      vistos.insert(d.Chave);
  EXPECT_EQ(vistos.size(), 1000);
  EXPECT_EQ(duplicados, 0);
}

} // namespace test_envio
