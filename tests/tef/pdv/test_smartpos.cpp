// The payment-terminal clients of both protocol versions against the fake terminal service: approved,
// declined and cancelled payments, answers for another till or amount, a cancellation of an earlier
// payment, an approval that comes after the time-out, the WebSocket dropped in the middle, the payment
// line through the payment road, the rules of the request, the choice of the version at login and a second
// initialisation of the same client.
#include "entities/company/bvGanchosEmpresa.h"
#include "frame/bvPrograma.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "tef/pdv/bvGanchosTef.h"
#include "tef/pdv/uTefSmartposApiV1.h"
#include "tef/pdv/uTefSmartposApiV2.h"

#include "support/bvTestFalhaBanco.h"
#include "support/bvTestPagamento.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeTerminalPagamento.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>

namespace test_smartpos {

using namespace bv::tef;
using bvtest::fakes::FakeTerminalPagamento;
using Modo = FakeTerminalPagamento::Modo;

// Runs the events until the condition holds (false after 10 s).
bool Ate(const std::function<bool()>& cond)
{
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// The four headers of the service that a post carries, in their order, each with its value.
QList<QByteArray> Cabecalhos(const FakeTerminalPagamento::Http& h)
{
  QList<QByteArray> r;
  for (const auto& [nome, valor] : h.Cabecalhos)
    for (const char* n : {"content-type", "cnpj_emitente", "dados_emitente", "testar_imei"})
      if (nome.compare(n, Qt::CaseInsensitive) == 0) r << nome.toLower() + "=" + valor;
  return r;
}
const QList<QByteArray> kCabecalhos{"content-type=application/x-www-form-urlencoded; charset=UTF-8",
                                    "cnpj_emitente=12345678000199", "dados_emitente=0", "testar_imei=nao"};

TFormaPagamento Forma(const QString& tefTipo, const QString& paytipo = {}, int tefParcelas = 0,
                      int parcelas = 0, const QString& parcelamento = {})
{
  TFormaPagamento f;
  f.Tef = true;
  f.Tef_Tipo = tefTipo;
  f.Brivantpaytipo = paytipo;
  f.Tef_Parcelas = tefParcelas;
  f.Parcelas = parcelas;
  f.Tef_Tipo_Parcelamento = parcelamento;
  return f;
}

// The status windows a test is shown, each told the amount and what is going on, while it lives.
struct TelasGravadas {
  struct Tela final : bv::tef::ITelaStatusSmartpos {
    QStringList* vistos;
    explicit Tela(QStringList* v) : vistos(v) {}
    void DefinirPagamento(double Valor, const QString& Mensagem) override
    {
      *vistos << QString::number(Valor, 'f', 2) + u'|' + Mensagem;
    }
    void Exibir() override {}
    void FinalizarComSucesso() override {}
  };
  QStringList telas;
  TelasGravadas()
  {
    bv::tef::ganchos::CriaTelaStatusSmartpos = [this]() -> std::unique_ptr<bv::tef::ITelaStatusSmartpos> {
      return std::make_unique<Tela>(&telas);
    };
  }
  ~TelasGravadas() { bv::tef::ganchos::CriaTelaStatusSmartpos = nullptr; }
  TelasGravadas(const TelasGravadas&) = delete;
  TelasGravadas& operator=(const TelasGravadas&) = delete;
};

class Smartpos : public bvtest::AmbientePagamento {
protected:
  FakeTerminalPagamento fake;
  QTemporaryDir pasta;

  void SetUp() override
  {
    AmbientePagamento::SetUp();
    Executa("delete from dispositivos; insert into dispositivos (imei, ativo, modalidadeapp, codcaixa, wsv2) "
            "values "
            "('POS-900', true, 'Terminal Recebimento', 1, false);");
    QFile ini(pasta.filePath(QStringLiteral("arquivo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[api]\nhost=127.0.0.1\n[bd]\nhost=10.9.9.9\n");
    ini.close();
    bv::app::SetArquivoPrograma(pasta.filePath(QStringLiteral("pdv")));
  }
  void TearDown() override
  {
    if (estacao) estacao->TefTeste.reset();
    bv::app::SetArquivoPrograma(QString());
    Executa("delete from dispositivos");
    AmbientePagamento::TearDown();
  }
  std::shared_ptr<TbvTefSmartposComum> Novo(int versao, int esperaMs = 5000)
  {
    std::shared_ptr<TbvTefSmartposComum> c;
    if (versao == 2)
      c = std::make_shared<TbvTefSmartposApiV2>(1, QStringLiteral("12345678000199"));
    else
      c = std::make_shared<TbvTefSmartposApi>(1, QStringLiteral("12345678000199"));
    c->PortaApi = fake.PortaHttp();
    c->PortaWs = fake.PortaWs();
    c->TempoEsperaMs = esperaMs;
    c->IntervaloWatchDogMs = 100;
    EXPECT_TRUE(c->Inicializa());
    return c;
  }
  static int Respostas() { return Valor("select count(*) from respostatef").toInt(); }
  // The operations the fake was asked for: posts (first version) or WebSocket requests (second).
  std::vector<QString> Operacoes(int versao)
  {
    std::vector<QString> r;
    if (versao == 1) {
      for (const auto& h : fake.Requisicoes.Todos())
        if (h.Caminho.startsWith(u"/terminalrecebimento/")) r.push_back(h.Caminho.section(u'/', 2));
    } else {
      for (const auto& m : fake.Mensagens.Todos()) {
        const QString op = m.Json().value(QStringLiteral("operacao")).toString();
        if (op.startsWith(u"solicita_")) r.push_back(op);
      }
    }
    return r;
  }
};

// With [api] tls=1 both services are reached over TLS (https and wss), the server checked against the
// authority the shop names in [api] ca; without that authority the connection is refused.
TEST_F(Smartpos, PaymentsOverTlsCheckTheServer)
{
  const auto& certificados = bvtest::fakes::CertificadosDoBinario();
  FakeTerminalPagamento seguro(certificados);
  const auto escreveIni = [this](const QString& ca) {
    QFile ini(pasta.filePath(QStringLiteral("arquivo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(("[api]\nhost=127.0.0.1\ntls=1\n" + (ca.isEmpty() ? QString() : "ca=" + ca + "\n")).toUtf8());
  };
  for (int versao : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "versão " << versao);
    Executa("delete from respostatef");
    escreveIni(certificados.Ca);
    std::shared_ptr<TbvTefSmartposComum> cli;
    if (versao == 2)
      cli = std::make_shared<TbvTefSmartposApiV2>(1, QStringLiteral("12345678000199"));
    else
      cli = std::make_shared<TbvTefSmartposApi>(1, QStringLiteral("12345678000199"));
    cli->PortaApi = seguro.PortaHttp();
    cli->PortaWs = seguro.PortaWs();
    cli->TempoEsperaMs = 5000;
    cli->IntervaloWatchDogMs = 100;
    ASSERT_TRUE(cli->Inicializa());
    EXPECT_TRUE(cli->UrlBaseApi().startsWith(u"https://127.0.0.1:"));
    EXPECT_TRUE(cli->UrlWebSocket().startsWith(u"wss://127.0.0.1:"));
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, QStringLiteral("Caixa: 1"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Sucesso) << r->Textoespecialoperador.toStdString();
    EXPECT_EQ(Respostas(), 1);
    EXPECT_FALSE(seguro.Conexoes.Todos().empty());
  }
  // Without the shop's authority the server's certificate is not trusted: no connection, nothing sent.
  escreveIni({});
  const auto antes = seguro.Requisicoes.Count() + seguro.Mensagens.Count();
  TbvTefSmartposApi semCa(1, QStringLiteral("12345678000199"));
  semCa.PortaApi = seguro.PortaHttp();
  semCa.PortaWs = seguro.PortaWs();
  semCa.TempoConexaoMs = 2000;
  EXPECT_FALSE(semCa.Inicializa());
  EXPECT_EQ(seguro.Requisicoes.Count() + seguro.Mensagens.Count(), antes);
}

// The device set-up initialises the terminal again after the login did: the client connects anew, with
// its reconnection and heartbeat timers of the new connection, and takes payments as before.
TEST_F(Smartpos, SecondInitialisationConnectsAnew)
{
  for (int versao : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "versão " << versao);
    Executa("delete from respostatef");
    const auto cli = Novo(versao);
    const auto conexoes = fake.Conexoes.Count();
    fake.Mensagens.Clear();
    ASSERT_TRUE(cli->Inicializa());
    EXPECT_TRUE(Ate([&] { return fake.Conexoes.Count() > conexoes; }));
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, QStringLiteral("Caixa: 1"));
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Sucesso) << r->Textoespecialoperador.toStdString();
    EXPECT_EQ(Respostas(), 1);
    // The second version greets the service on its new connection before it asks anything.
    QStringList operacoes;
    for (const auto& m : fake.Mensagens.Todos()) {
      const QJsonObject o = m.Json();
      if (o.value(QStringLiteral("operacao")).toString() != u"hello") continue;
      EXPECT_EQ(o.value(QStringLiteral("canal")).toString(), QStringLiteral("terminal_pagamento"));
      EXPECT_EQ(o.value(QStringLiteral("versao")).toInt(), 2);
      for (const char* vazio : {"correlation_id", "status", "timestamp", "payload"})
        EXPECT_TRUE(o.value(QLatin1String(vazio)).toString().isEmpty()) << vazio;
    }
    for (const auto& m : fake.Mensagens.Todos()) operacoes << m.Json().value(QStringLiteral("operacao")).toString();
    if (versao == 2) {
      const qsizetype pedido = operacoes.indexOf(QStringLiteral("solicita_pagamento"));
      ASSERT_GE(pedido, 0);
      EXPECT_TRUE(operacoes.first(pedido).contains(QStringLiteral("hello"))) << qPrintable(operacoes.join(','));
    } else {
      EXPECT_FALSE(operacoes.contains(QStringLiteral("hello")));
    }
  }
}

TEST_F(Smartpos, PaymentOutcomesOverBothVersions)
{
  struct Caso {
    Modo modo;
    int versao;
    bool sucesso;
    bool gravada;
    double valor;
    const char* texto;
  };
  const Caso casos[] = {
      {Modo::Aprova, 1, true, true, 40, ""},
      {Modo::Aprova, 2, true, true, 40, ""},
      {Modo::Recusa, 1, false, false, 0, ""},
      {Modo::Recusa, 2, false, false, 0, "NEGADA PELO EMISSOR"},
      {Modo::CanceladoNoTerminal, 1, false, false, 0, ""},
      {Modo::CanceladoNoTerminal, 2, false, false, 0, "Pagamento nao concluido no terminal."},
      // An answer naming another till or amount is not this payment's: nothing comes, the wait ends.
      {Modo::OutroCaixa, 1, false, false, 0, ""},
      {Modo::OutroCaixa, 2, false, false, 0, "Sem resposta do smartpos."},
      {Modo::OutroValor, 1, false, false, 0, ""},
      // The second version's answer on another channel is not this payment's, under the same id.
      {Modo::OutroCanal, 2, false, false, 0, "Sem resposta do smartpos."},
      // The server's record of another amount is not taken: the approval keeps the amount asked.
      {Modo::OutroValor, 2, true, true, 40, ""},
      // A status nobody names ends the operation with its content.
      {Modo::StatusEstranho, 1, true, true, 40, ""},
      {Modo::StatusEstranho, 2, true, true, 40, ""},
      // Without content it tells nothing: the wait goes on to its end.
      {Modo::AndamentoSemConteudo, 1, false, false, 0, ""},
      // The operation the server names in its answer is not read: the awaited payment takes the answer.
      {Modo::OutraOperacao, 1, true, true, 40, ""},
      // Channel and status are read without regard to case.
      {Modo::CaixaMista, 1, true, true, 40, ""},
      // Two final answers before the window went: the later one is the answer.
      {Modo::DuasRespostas, 2, true, true, 40, ""},
      // An unreadable payment is refused, and the wait ends with the reason at once.
      {Modo::PagamentoIlegivel, 1, false, false, 0, "Resposta do terminal em formato invalido."},
      {Modo::PagamentoNulo, 1, false, false, 0, "Resposta do terminal em formato invalido."},
      // The approval taken while the post was still unanswered is this payment's.
      {Modo::AprovaAntesDoPost, 1, true, true, 40, ""},
      // A receipt only tells that the server took the request, whatever it carries: the wait goes on.
      {Modo::RecebidoComConteudo, 1, false, false, 0, ""},
      // A post answer that cannot be read says nothing: the wait goes on to its end, without an error.
      {Modo::CorpoIlegivel, 1, false, false, 0, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "modo " << int(c.modo) << " versão " << c.versao);
    Executa("delete from respostatef");
    fake.Requisicoes.Clear();
    fake.Mensagens.Clear();
    fake.SetModo(c.modo);
    const auto cli = Novo(c.versao, 1500);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, QStringLiteral("Caixa: 1"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Sucesso, c.sucesso);
    EXPECT_EQ(r->Codrespostatef > 0, c.gravada);
    EXPECT_EQ(Respostas(), c.gravada ? 1 : 0);
    EXPECT_EQ(r->Textoespecialoperador, QString::fromUtf8(c.texto));
    if (c.gravada) {
      EXPECT_DOUBLE_EQ(r->Valortotal, c.valor);
      EXPECT_EQ(
          Valor(
              QStringLiteral(
                  "select nsu || '/' || valortotal::numeric(10,2) from respostatef where codrespostatef = :Codrespostatef"),
              {{"Codrespostatef", r->Codrespostatef}}),
          QStringLiteral("000123/40.00"));
      // Never the full card number.
      EXPECT_EQ(Valor("select count(*) from respostatef r where r::text like '%4111111111111111%'"),
                QStringLiteral("0"));
    }
    if (c.versao == 1 && c.modo == Modo::Aprova) {
      // Each message on the channel, the service's own receipt included, is acknowledged, and only that.
      ASSERT_TRUE(fake.Mensagens.Espera(2));
      for (const auto& m : fake.Mensagens.Todos()) {
        EXPECT_EQ(m.Json().value(QStringLiteral("canal")).toString(), QStringLiteral("Canal_TerminalPagamento"));
        EXPECT_EQ(m.Json().value(QStringLiteral("status")).toString(), QStringLiteral("Status_Recebido"));
      }
    }
    if (c.versao == 1) {
      const auto posts = fake.Requisicoes.Todos();
      ASSERT_FALSE(posts.empty());
      const auto& h = posts.front();
      EXPECT_EQ(h.Caminho, QStringLiteral("/terminalrecebimento/SolicitaPagamento"));
      EXPECT_EQ(Cabecalhos(h), kCabecalhos);
      const QJsonObject p =
          QJsonDocument::fromJson(h.Campo(QStringLiteral("parametroPagamento")).toUtf8()).object();
      EXPECT_EQ(p.value(QStringLiteral("tef_tipo")).toString(), QStringLiteral("Débito"));
      EXPECT_EQ(p.value(QStringLiteral("imei_origem")).toString(), QStringLiteral("PDV-1"));
      EXPECT_DOUBLE_EQ(p.value(QStringLiteral("valor")).toDouble(), 40);
      EXPECT_TRUE(p.value(QStringLiteral("tef")).toBool());
      EXPECT_EQ(p.value(QStringLiteral("tef_parcelas")).toInt(), 1);
      EXPECT_EQ(p.value(QStringLiteral("codcaixa")).toInt(), 1);
      if (c.gravada) {
        EXPECT_EQ(
            Valor(
                QStringLiteral(
                    "select bin || '/' || ultimosquatrodigitos from respostatef where codrespostatef = :Codrespostatef"),
                {{"Codrespostatef", r->Codrespostatef}}),
            QStringLiteral("411111/1111"));
        // The terminal's fields as the result names them, stored approved and not to be confirmed.
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('/', nsu_tef, autorizacao, codigoautorizacaotransacao, "
                                       "bandeira, rede, serialpos, documentovinculado, transacaoaprovada, confirmar, "
                                       "datahoratransacaolocal = datahoratransacaohost) from respostatef "
                                       "where codrespostatef = :Codrespostatef"),
                        {{"Codrespostatef", r->Codrespostatef}}),
                  QStringLiteral("000123/A1B2C3/A1B2C3/VISA/VISA/POS-900/DV-1/t/f/t"));
      }
    } else {
      std::vector<QJsonObject> pedidos;
      for (const auto& m : fake.Mensagens.Todos())
        if (m.Json().value(QStringLiteral("operacao")).toString() == u"solicita_pagamento")
          pedidos.push_back(m.Json());
      ASSERT_EQ(pedidos.size(), 1u);
      EXPECT_EQ(pedidos[0].value(QStringLiteral("correlation_id")).toString().size(), 36);
      // The request's envelope: version 2, the request's own status, an empty time stamp.
      EXPECT_EQ(pedidos[0].value(QStringLiteral("versao")).toInt(), 2);
      EXPECT_EQ(pedidos[0].value(QStringLiteral("status")).toString(), QStringLiteral("solicitado"));
      ASSERT_TRUE(pedidos[0].value(QStringLiteral("timestamp")).isString());
      EXPECT_TRUE(pedidos[0].value(QStringLiteral("timestamp")).toString().isEmpty());
      const QJsonObject p =
          QJsonDocument::fromJson(pedidos[0].value(QStringLiteral("payload")).toString().toUtf8()).object();
      EXPECT_EQ(p.value(QStringLiteral("modo_pagamento")).toString(), QStringLiteral("Debito"));
      EXPECT_EQ(p.value(QStringLiteral("referencia_tipo")).toString(), QStringLiteral("avulso"));
      EXPECT_EQ(p.value(QStringLiteral("cnpj_emitente")).toString(), QStringLiteral("12345678000199"));
      EXPECT_EQ(p.value(QStringLiteral("descricao")).toString(), QStringLiteral("Pagamento avulso PDV"));
      EXPECT_EQ(p.value(QStringLiteral("imei_origem")).toString(), QStringLiteral("PDV-1"));
      EXPECT_DOUBLE_EQ(p.value(QStringLiteral("valor_esperado")).toDouble(), 40);
      EXPECT_EQ(p.value(QStringLiteral("parcelas")).toInt(), 1);
      EXPECT_EQ(p.value(QStringLiteral("referencia_id")).toInt(), 0);
      ASSERT_TRUE(p.value(QStringLiteral("operador_id")).isDouble());
      EXPECT_EQ(p.value(QStringLiteral("operador_id")).toInt(-1), 0);
      EXPECT_EQ(p.value(QStringLiteral("modalidade_credito")).toString(), QStringLiteral("AVista"));
      EXPECT_TRUE(p.value(QStringLiteral("imprimir_comprovante_remoto")).toBool());
      EXPECT_TRUE(p.value(QStringLiteral("tipo_documento")).toString().isEmpty());
      if (c.gravada && c.modo == Modo::Aprova) {
        // The record read back by the server's id, with the service's four headers.
        const auto posts = fake.Requisicoes.Todos();
        const auto leitura = std::find_if(posts.begin(), posts.end(), [](const FakeTerminalPagamento::Http& h) {
          return h.Caminho == u"/transacaopagamentov2/GetPorId";
        });
        ASSERT_NE(leitura, posts.end());
        EXPECT_EQ(leitura->Corpo, QStringLiteral("id=77"));
        EXPECT_EQ(Cabecalhos(*leitura), kCabecalhos);
        EXPECT_EQ(Valor(QStringLiteral("select idpagamento || '/' || bandeira || '/' || serialpos || '/' || "
                                       "imagemcomprovante2avia "
                                       "from respostatef where codrespostatef = :Codrespostatef"),
                        {{"Codrespostatef", r->Codrespostatef}}),
                  QStringLiteral("77/VISA/POS-900/VIA CLIENTE"));
        // The rest of the server's record, and the approval as the result names it.
        EXPECT_EQ(Valor(QStringLiteral("select concat_ws('/', rede, imagemcomprovante1avia, e2e, qtdparcelas, debito, "
                                       "credito, nsu_tef, codigoautorizacaotransacao, transacaoaprovada, confirmar, "
                                       "datahoratransacaolocal = datahoratransacaohost) "
                                       "from respostatef where codrespostatef = :Codrespostatef"),
                        {{"Codrespostatef", r->Codrespostatef}}),
                  QStringLiteral("VISA/VIA LOJA/E2E77/2/t/f/000123/A1B2C3/t/f/t"));
      }
    }
  }
  // The handshake of till 1, and the greeting of the second version.
  bool caminho = false;
  for (const auto& cx : fake.Conexoes.Todos())
    caminho = caminho || cx.Caminho == u"/sgc/auth/url/PDV-1/";
  EXPECT_TRUE(caminho);
}

// How a request that fails ends, in the result and in the error log: the service refusing the post, its
// error in the post's answer or on the channel, the second version's read-back refused, and an approval
// that cannot be stored.
TEST_F(Smartpos, FailuresOfARequestInTheResultAndTheLog)
{
  struct Caso {
    Modo modo;
    int versao;
    const char* recusa; // the service's error text
    bool gravacaoFalha;
    bool sucesso;
    const char* texto;
    const char* log; // "" for none of the client's own
  };
  const Caso casos[] = {
      {Modo::HttpFalha, 1, "", false, false, "Falha ao acionar smartpos: TaliscopeAPI HTTP 500: Internal Server Error",
       "TefSmartposApi.DispararPostRest"},
      {Modo::ErroNoPost, 1, "TERMINAL OCUPADO", false, false, "TERMINAL OCUPADO", ""},
      {Modo::ErroNoPost, 1, "", false, false, "Smartpos retornou erro sem detalhe.", ""},
      {Modo::ErroNoPostCompactado, 1, "TERMINAL OCUPADO", false, false, "TERMINAL OCUPADO", ""},
      {Modo::ErroNoCanal, 1, "TERMINAL OCUPADO", false, false, "TERMINAL OCUPADO", ""},
      {Modo::ErroNoCanal, 1, "", false, false, "", ""},
      {Modo::ErroNoCanalMinusculo, 1, "TERMINAL OCUPADO", false, false, "TERMINAL OCUPADO", ""},
      {Modo::Aprova, 1, "", true, true, "", "TefSmartposApi.SalvarResposta"},
      // The read-back refused: the approval is stored without the record's details, and nothing is logged.
      {Modo::HttpFalha, 2, "", false, true, "", ""},
      {Modo::Aprova, 2, "", true, true, "", "TefSmartposApiV2.SalvarResposta"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << "modo " << int(c.modo) << " versão " << c.versao << " " << c.recusa);
    Executa("delete from respostatef");
    fake.Requisicoes.Clear();
    fake.SetModo(c.modo);
    fake.MensagemRecusa = QString::fromUtf8(c.recusa);
    // Each request ends by what the service said, never by the wait's limit: a wait that goes on has its
    // connection dropped after a generous bound, and the result tells so.
    const auto cli = Novo(c.versao, 600000);
    const qsizetype antes = bvtest::LogDeErros().size();
    std::unique_ptr<TRespostaTEF> r;
    {
      std::optional<bvtest::FalhaBanco> falha;
      if (c.gravacaoFalha) falha.emplace(bvtest::FalhaBanco::NaInsercao(QStringLiteral("respostatef"), QStringLiteral("XX000")));
      QTimer limite;
      limite.setSingleShot(true);
      QObject::connect(&limite, &QTimer::timeout, [this] { fake.DerrubaConexoes(); });
      limite.start(30000);
      r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Sucesso, c.sucesso);
    EXPECT_EQ(r->Textoespecialoperador, QString::fromUtf8(c.texto));
    EXPECT_EQ(Respostas(), c.sucesso && !c.gravacaoFalha ? 1 : 0);
    EXPECT_EQ(r->Codrespostatef > 0, c.sucesso && !c.gravacaoFalha);
    const QString log = bvtest::LogDeErros().mid(antes);
    if (*c.log) EXPECT_TRUE(log.contains(QString::fromUtf8(c.log))) << qPrintable(log);
    // The first version traces every request it makes, with the request as it is posted.
    EXPECT_EQ(log.contains(QStringLiteral("TefSmartposApi.parametroPagamento")), c.versao == 1);
    if (c.versao == 1) {
      const auto posts = fake.Requisicoes.Todos();
      ASSERT_FALSE(posts.empty());
      EXPECT_TRUE(log.contains(QStringLiteral("TefSmartposApi.parametroPagamento\r\nErro        : ") +
                               posts.front().Campo(QStringLiteral("parametroPagamento")) + QStringLiteral("\r\n")))
          << qPrintable(log);
    }
    for (const char* outro : {"DispararPostRest", "SalvarResposta", "BuscarTransacao"})
      if (!QString::fromUtf8(c.log).endsWith(QLatin1StringView(outro)))
        EXPECT_FALSE(log.contains(QLatin1StringView(outro))) << outro;
    if (c.versao == 2 && c.modo == Modo::HttpFalha) {
      EXPECT_EQ(r->Idpagamento, 77);
      EXPECT_EQ(r->Bandeira, QString());
      bool lida = false;
      for (const auto& h : fake.Requisicoes.Todos()) lida = lida || h.Caminho == u"/transacaopagamentov2/GetPorId";
      EXPECT_TRUE(lida);
    }
  }
  fake.MensagemRecusa = QStringLiteral("NEGADA PELO EMISSOR");

  // The first version's post is taken with any status from 200 to 299, refused with another one.
  fake.SetModo(Modo::Aprova);
  for (const auto& [status, texto] : {std::pair{201, ""}, std::pair{299, ""},
                                      std::pair{300, "Falha ao acionar smartpos: TaliscopeAPI HTTP 300: Status"}}) {
    SCOPED_TRACE(status);
    Executa("delete from respostatef");
    fake.StatusPost = status;
    const auto cli = Novo(1, 600000);
    const qsizetype antes = bvtest::LogDeErros().size();
    // A status taken by mistake gets no answer: its wait ends by a dropped connection.
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [this] { fake.DerrubaConexoes(); });
    limite.start(30000);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Sucesso, !*texto);
    EXPECT_EQ(r->Textoespecialoperador, QString::fromUtf8(texto));
    EXPECT_EQ(Respostas(), *texto ? 0 : 1);
    EXPECT_EQ(bvtest::LogDeErros().mid(antes).contains(QStringLiteral("TefSmartposApi.DispararPostRest")), *texto != 0);
  }
  fake.StatusPost = 200;

  // The second version's read-back that cannot reach the service at all: the approval is stored without the
  // record's details, and the failure is logged.
  fake.SetModo(Modo::Aprova);
  Executa("delete from respostatef");
  const auto cli = Novo(2, 5000);
  QTcpServer fechado;
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  cli->PortaApi = fechado.serverPort();
  fechado.close(); // nobody answers on that port now
  const qsizetype antes = bvtest::LogDeErros().size();
  const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Sucesso);
  EXPECT_GT(r->Codrespostatef, 0);
  EXPECT_EQ(r->Idpagamento, 77);
  EXPECT_EQ(r->Bandeira, QString());
  EXPECT_TRUE(bvtest::LogDeErros().mid(antes).contains(QStringLiteral("TefSmartposApiV2.BuscarTransacao")))
      << qPrintable(bvtest::LogDeErros().mid(antes));
}

// What the first version reads of an approved payment: the instalments (1 when no whole number), the card's
// first six and last four digits only for more than nine, the kind only as the terminal spells it; an
// approval without NSU and authorisation is not stored. A mobile top-up is not offered.
TEST_F(Smartpos, WhatAnApprovedPaymentGivesTheResult)
{
  const struct {
    const char *nsu, *autorizacao, *cartao, *tipo, *parcelas;
    bool gravada;
    const char *bin, *ultimos;
    int qtdparcelas;
    bool credito, debito;
  } casos[] = {
      {"000123", "A1B2C3", "4111111111111111", "Credito", "3", true, "411111", "1111", 3, true, false},
      {"000123", "", "4111111111", "Debito", "x", true, "411111", "1111", 1, false, true},
      {"", "A1B2C3", "411111111", "credito", "", true, "", "", 0, false, false},
      {"000123", "A1B2C3", "4111111111", "debito", "", true, "411111", "1111", 0, false, false},
      {"", "", "4111111111111111", "Debito", "2", false, "411111", "1111", 2, false, true},
      {"000123", "", "5500112233445566", "Credito", "1", true, "550011", "5566", 1, true, false},
  };
  const auto cli = Novo(1);
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.nsu << "/" << k.autorizacao << "/" << k.cartao << "/" << k.tipo);
    Executa("delete from respostatef");
    fake.Nsu = QString::fromUtf8(k.nsu);
    fake.Autorizacao = QString::fromUtf8(k.autorizacao);
    fake.Cartao = QString::fromUtf8(k.cartao);
    fake.TipoV1 = QString::fromUtf8(k.tipo);
    fake.ParcelasV1 = QString::fromUtf8(k.parcelas);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 25, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Sucesso);
    EXPECT_TRUE(r->Transacaoaprovada);
    EXPECT_EQ(r->Codrespostatef > 0, k.gravada);
    EXPECT_EQ(Respostas(), k.gravada ? 1 : 0);
    EXPECT_EQ(r->Bin, QString::fromUtf8(k.bin));
    EXPECT_EQ(r->Ultimosquatrodigitos, QString::fromUtf8(k.ultimos));
    EXPECT_EQ(r->Qtdparcelas, k.qtdparcelas);
    EXPECT_EQ(r->Credito, k.credito);
    EXPECT_EQ(r->Debito, k.debito);
    EXPECT_DOUBLE_EQ(r->Valortotal, 25);
  }
  const auto recarga = cli->RecargaCelular();
  ASSERT_TRUE(recarga);
  EXPECT_FALSE(recarga->Sucesso);
  EXPECT_EQ(recarga->Codrespostatef, 0);
  EXPECT_EQ(recarga->Textoespecialoperador, QStringLiteral("Recarga de celular indisponivel via smartpos."));
}

// A message of another channel and a text that is no JSON are dropped without an acknowledgement; the
// answer on the channel that follows them is this payment's (in the second version, also with the
// channel's name in capitals, after progress statuses in capitals that do not end the wait).
TEST_F(Smartpos, AnotherChannelsMessageAndATextThatIsNoJsonAreDropped)
{
  for (int versao : {1, 2}) {
    SCOPED_TRACE(versao);
    fake.Mensagens.Clear();
    fake.SetModo(Modo::Ruido);
    const auto cli = Novo(versao);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, QString());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Sucesso);
    EXPECT_EQ(r->Nsu, QStringLiteral("000123"));
    if (versao == 2) {
      // The noise taken, the till had sent only its greeting and the request.
      EXPECT_EQ(fake.MensagensAposRuido, 2);
      continue;
    }
    EXPECT_EQ(fake.MensagensAposRuido, 0);
    ASSERT_TRUE(fake.Mensagens.Espera(2));
    for (const auto& m : fake.Mensagens.Todos())
      EXPECT_EQ(m.Json().value(QStringLiteral("status")).toString(), QStringLiteral("Status_Recebido"));
  }
}

// The second version's final answer and the record read back after an approval: an empty or unreadable
// answer is no payment; an approval without the server's id is stored as it came, without a read-back; a
// record of no amount keeps the amount asked, and one without its id changes nothing.
TEST_F(Smartpos, TheSecondVersionsAnswerAndTheRecordReadBack)
{
  const struct {
    const char* nome;
    bool usaPayload;
    const char* payload;
    int transacao;
    double valorRegistro;
    bool registroSemId;
    int caixaRegistro;
    const char* imeiRegistro;
    bool sucesso;
    const char* texto;
    int idpagamento;
    const char* bandeira;
    bool leitura; // the record asked of the server
  } casos[] = {
      {"empty answer", true, "", 77, -1, false, 0, "", false, "Sem resposta do smartpos.", 0, "", false},
      {"plain text", true, "recusado", 77, -1, false, 0, "", false, "Pagamento nao concluido no terminal.", 0, "",
       false},
      {"unreadable object", true, "{\"resultado\": [", 77, -1, false, 0, "", false,
       "Resposta do terminal em formato invalido.", 0, "", false},
      // Declined: the terminal's words, or the standing text for words that are only blanks.
      {"declined with a reason", true, "{\"resultado\": \"erro\", \"mensagem\": \"Cartao recusado\"}", 77, -1, false,
       0, "", false, "Cartao recusado", 0, "", false},
      {"declined with a blank reason", true, "{\"resultado\": \"erro\", \"mensagem\": \"   \"}", 77, -1, false, 0,
       "", false, "Pagamento nao concluido no terminal.", 0, "", false},
      {"no server id", false, "", 0, -1, false, 0, "", true, "", 0, "", false},
      {"a record of no amount", false, "", 77, 0, false, 0, "", true, "", 77, "VISA", true},
      {"a record without its id", false, "", 77, -1, true, 0, "", true, "", 77, "", true},
      // A record of this till and terminal is taken; one naming another till or terminal is not.
      {"a record of this till", false, "", 77, -1, false, 1, "", true, "", 77, "VISA", true},
      {"a record of another till", false, "", 77, -1, false, 2, "", true, "", 77, "", true},
      {"a record of another terminal", false, "", 77, -1, false, 0, "POS-901", true, "", 77, "", true},
  };
  const auto cli = Novo(2, 1500);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("delete from respostatef");
    fake.Requisicoes.Clear();
    fake.UsaPayloadV2 = c.usaPayload;
    fake.PayloadV2 = QString::fromUtf8(c.payload);
    fake.TransacaoId = c.transacao;
    fake.ValorRegistro = c.valorRegistro;
    fake.RegistroSemId = c.registroSemId;
    fake.CodcaixaRegistro = c.caixaRegistro;
    fake.ImeiRegistro = QString::fromUtf8(c.imeiRegistro);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Sucesso, c.sucesso);
    EXPECT_EQ(r->Textoespecialoperador, QString::fromUtf8(c.texto));
    EXPECT_EQ(r->Codrespostatef > 0, c.sucesso);
    EXPECT_EQ(Respostas(), c.sucesso ? 1 : 0);
    EXPECT_EQ(r->Idpagamento, c.idpagamento);
    EXPECT_EQ(r->Bandeira, QString::fromUtf8(c.bandeira));
    if (c.sucesso) {
      EXPECT_DOUBLE_EQ(r->Valortotal, 40);
      EXPECT_EQ(r->Nsu, QStringLiteral("000123"));
    }
    bool lida = false;
    for (const auto& h : fake.Requisicoes.Todos()) lida = lida || h.Caminho == u"/transacaopagamentov2/GetPorId";
    EXPECT_EQ(lida, c.leitura);
  }
  fake.UsaPayloadV2 = false;
  fake.TransacaoId = 77;
  fake.ValorRegistro = -1;
  fake.RegistroSemId = false;
  fake.CodcaixaRegistro = 0;
  fake.ImeiRegistro.clear();

  // The record's NSU and authorisation replace the answer's; empty ones leave the answer's.
  const struct {
    const char *nsu, *autorizacao, *resultado;
  } registros[] = {{"000999", "Z9Z9", "000999/000999/Z9Z9/Z9Z9"}, {"", "", "000123/000123/A1B2C3/A1B2C3"}};
  for (const auto& k : registros) {
    SCOPED_TRACE(k.resultado);
    Executa("delete from respostatef");
    fake.NsuRegistro = QString::fromLatin1(k.nsu);
    fake.AutorizacaoRegistro = QString::fromLatin1(k.autorizacao);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(QStringList({r->Nsu, r->Nsu_tef, r->Autorizacao, r->Codigoautorizacaotransacao}).join(u'/'),
              QString::fromLatin1(k.resultado));
  }
  fake.NsuRegistro.reset();
  fake.AutorizacaoRegistro.reset();

  // The record's mode, read without regard to case, marks credit or debit; any other mode neither.
  const struct {
    const char* modo;
    bool credito, debito;
  } modos[] = {{"CREDITO", true, false}, {"debito", false, true}, {"Pix", false, false}};
  for (const auto& k : modos) {
    SCOPED_TRACE(k.modo);
    Executa("delete from respostatef");
    fake.ModoRegistro = QString::fromLatin1(k.modo);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Credito, k.credito);
    EXPECT_EQ(r->Debito, k.debito);
  }
  fake.ModoRegistro = QStringLiteral("debito");

  // The record's instalments when above zero; a count not above zero leaves none.
  for (const auto& [parcelas, esperado] : {std::pair{3, 3}, std::pair{-1, 0}}) {
    SCOPED_TRACE(parcelas);
    Executa("delete from respostatef");
    fake.ParcelasRegistro = parcelas;
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Sucesso);
    EXPECT_EQ(r->Qtdparcelas, esperado);
  }
  fake.ParcelasRegistro = 2;

  // The record is taken with any status from 200 to 299, not with another one.
  for (const auto& [status, bandeira] : {std::pair{201, "VISA"}, std::pair{299, "VISA"}, std::pair{300, ""}}) {
    SCOPED_TRACE(status);
    Executa("delete from respostatef");
    fake.StatusRegistro = status;
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Sucesso);
    EXPECT_EQ(r->Bandeira, QString::fromLatin1(bandeira));
  }
  fake.StatusRegistro = 200;

  // The record may come compressed.
  fake.RegistroCompactado = true;
  Executa("delete from respostatef");
  const auto compactado = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
  fake.RegistroCompactado = false;
  ASSERT_TRUE(compactado);
  EXPECT_EQ(compactado->Idpagamento, 77);
  EXPECT_EQ(compactado->Bandeira, QStringLiteral("VISA"));

  // An approval without NSU and authorisation, in the answer and in the record, is returned but not stored.
  fake.Nsu.clear();
  fake.Autorizacao.clear();
  Executa("delete from respostatef");
  const auto semNsu = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
  ASSERT_TRUE(semNsu);
  EXPECT_TRUE(semNsu->Sucesso);
  EXPECT_EQ(semNsu->Codrespostatef, 0);
  EXPECT_EQ(Respostas(), 0);
  fake.Nsu = QStringLiteral("000123");
  fake.Autorizacao = QStringLiteral("A1B2C3");
}

TEST_F(Smartpos, CancellationOfAnEarlierPayment)
{
  TelasGravadas gravadas;
  QStringList& telas = gravadas.telas;
  for (int versao : {1, 2}) {
    SCOPED_TRACE(versao);
    telas.clear();
    fake.Requisicoes.Clear();
    fake.Mensagens.Clear();
    const auto cli = Novo(versao);
    const auto pago = cli->EfetuaPagamento(Forma(QStringLiteral("Crédito")), 25.5, {});
    ASSERT_GT(pago->Codrespostatef, 0);
    // The first version names the original by the row's NSU and authorisation, the TEF ones when it has them.
    if (versao == 1)
      Executa("update respostatef set nsu_tef = '', nsu = 'N1', codigoautorizacaotransacao = '', autorizacao = 'A9', "
              "documentovinculado = 'DV 7+8' where codrespostatef = :c",
              {{"c", pago->Codrespostatef}});
    const auto c = cli->Cancelamento(pago->Codrespostatef);
    EXPECT_TRUE(c->Sucesso);
    EXPECT_GT(c->Codrespostatef, pago->Codrespostatef);
    EXPECT_EQ(telas, (QStringList{QStringLiteral("25.50|"), QStringLiteral("25.50|Cancelando transacao no smartpos...")}));
    if (versao == 1) {
      const auto posts = fake.Requisicoes.Todos();
      ASSERT_EQ(posts.size(), 2u);
      EXPECT_TRUE(posts[1].Corpo.startsWith(QStringLiteral("codcaixa=1&pagamento=")))
          << qPrintable(posts[1].Corpo);
      const QJsonObject p =
          QJsonDocument::fromJson(posts[1].Campo(QStringLiteral("pagamento")).toUtf8()).object();
      EXPECT_EQ(p.value(QStringLiteral("codrespostatef")).toInt(), pago->Codrespostatef);
      EXPECT_EQ(p.value(QStringLiteral("pay_nsu")).toString(), QStringLiteral("N1"));
      EXPECT_EQ(p.value(QStringLiteral("pay_atk")).toString(), QStringLiteral("A9"));
      EXPECT_EQ(p.value(QStringLiteral("pay_bandeira")).toString(), QStringLiteral("VISA"));
      EXPECT_EQ(p.value(QStringLiteral("pay_ns")).toString(), QStringLiteral("POS-900"));
      EXPECT_EQ(p.value(QStringLiteral("pay_documentovinculado")).toString(), QStringLiteral("DV 7+8"));
      // Form encoding: a blank goes as "+", a "+" as %2B.
      EXPECT_TRUE(posts[1].Corpo.contains(QStringLiteral("DV+7%2B8"))) << qPrintable(posts[1].Corpo);
      EXPECT_EQ(p.value(QStringLiteral("imei")).toString(), QStringLiteral("PDV-1"));
      EXPECT_DOUBLE_EQ(p.value(QStringLiteral("valor")).toDouble(), 25.5);
      EXPECT_TRUE(p.value(QStringLiteral("respostatef")).isNull());
    } else {
      QJsonObject estorno;
      for (const auto& m : fake.Mensagens.Todos())
        if (m.Json().value(QStringLiteral("operacao")).toString() == u"solicita_cancelamento")
          estorno = m.Json();
      const QJsonObject p =
          QJsonDocument::fromJson(estorno.value(QStringLiteral("payload")).toString().toUtf8()).object();
      EXPECT_EQ(p.value(QStringLiteral("referencia_id")).toInt(), 77);
      EXPECT_EQ(p.value(QStringLiteral("descricao")).toString(), QStringLiteral("Estorno #77"));
      EXPECT_DOUBLE_EQ(p.value(QStringLiteral("valor_esperado")).toDouble(), 25.5);
      // The rest of the reversal: the stored transaction as its reference, one instalment, no kind of its own.
      EXPECT_EQ(p.value(QStringLiteral("referencia_tipo")).toString(), QStringLiteral("transacao_pagamento"));
      EXPECT_EQ(p.value(QStringLiteral("parcelas")).toInt(), 1);
      EXPECT_TRUE(p.value(QStringLiteral("modo_pagamento")).toString().isEmpty());
      EXPECT_TRUE(p.value(QStringLiteral("modalidade_credito")).toString().isEmpty());
      EXPECT_TRUE(p.value(QStringLiteral("tipo_documento")).toString().isEmpty());
      EXPECT_TRUE(p.value(QStringLiteral("imprimir_comprovante_remoto")).toBool());
      EXPECT_EQ(p.value(QStringLiteral("cnpj_emitente")).toString(), QStringLiteral("12345678000199"));
      EXPECT_EQ(p.value(QStringLiteral("imei_origem")).toString(), QStringLiteral("PDV-1"));
    }
    // A result that does not exist sends nothing.
    const size_t antes = Operacoes(versao).size();
    EXPECT_EQ(cli->Cancelamento(999999)->Textoespecialoperador,
              QStringLiteral("Transacao original nao encontrada para cancelamento."));
    EXPECT_EQ(Operacoes(versao).size(), antes);
    if (versao == 2) {
      // A stored approval without the server's id cannot be reversed from here: nothing is sent.
      Executa("update respostatef set idpagamento = 0 where codrespostatef = :c", {{"c", pago->Codrespostatef}});
      const auto semId = cli->Cancelamento(pago->Codrespostatef);
      EXPECT_FALSE(semId->Sucesso);
      EXPECT_EQ(semId->Textoespecialoperador,
                QStringLiteral("Transacao sem id de servidor — nao da pra cancelar pelo terminal."));
      EXPECT_EQ(Operacoes(versao).size(), antes);
    }
    EXPECT_EQ(telas.size(), 2) << "a cancellation that sends nothing shows no window";
  }

  // Till 12: its device identity is its WebSocket user, and its cancellation's form body names it in full.
  Executa("insert into caixa (codcaixa, numerocaixa) values (12, '12') on conflict do nothing");
  const int original = Valor("insert into respostatef (nsu, autorizacao, valortotal, sucesso) values ('N12', 'A12', "
                             "12.5, true) returning codrespostatef")
                           .toInt();
  TbvTefSmartposApi doze(12, QStringLiteral("12345678000199"));
  doze.PortaApi = fake.PortaHttp();
  doze.PortaWs = fake.PortaWs();
  doze.IntervaloWatchDogMs = 100;
  ASSERT_TRUE(doze.Inicializa());
  EXPECT_EQ(doze.ImeiOrigem(), QStringLiteral("PDV-12"));
  bool caminho = false;
  for (const auto& cx : fake.Conexoes.Todos())
    caminho = caminho || cx.Caminho == u"/sgc/auth/url/PDV-12/";
  EXPECT_TRUE(caminho);
  fake.Requisicoes.Clear();
  EXPECT_TRUE(doze.Cancelamento(original)->Sucesso);
  const auto posts = fake.Requisicoes.Todos();
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_TRUE(posts[0].Corpo.startsWith(QStringLiteral("codcaixa=12&pagamento="))) << qPrintable(posts[0].Corpo);
}

// The first version's cancellation names the original by the TEF's NSU and authorisation code when the row
// has them, by the plain ones only when those are empty.
TEST_F(Smartpos, TheCancellationTakesTheTefNumbersFirst)
{
  const struct {
    const char *nsuTef, *nsu, *codigo, *autorizacao, *payNsu, *payAtk;
  } casos[] = {
      {"T1", "N1", "C1", "A9", "T1", "C1"},
      {"", "N1", "", "A9", "N1", "A9"},
      {"T1", "", "", "A9", "T1", "A9"},
  };
  TelasGravadas gravadas;
  QStringList& telas = gravadas.telas;
  const auto cli = Novo(1);
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.nsuTef << "/" << k.nsu << "/" << k.codigo << "/" << k.autorizacao);
    telas.clear();
    const auto pago = cli->EfetuaPagamento(Forma(QStringLiteral("Crédito")), 10, {});
    ASSERT_GT(pago->Codrespostatef, 0);
    Executa("update respostatef set nsu_tef = :t, nsu = :n, codigoautorizacaotransacao = :c, autorizacao = :a "
            "where codrespostatef = :k",
            {{"t", QString::fromLatin1(k.nsuTef)},
             {"n", QString::fromLatin1(k.nsu)},
             {"c", QString::fromLatin1(k.codigo)},
             {"a", QString::fromLatin1(k.autorizacao)},
             {"k", pago->Codrespostatef}});
    fake.Requisicoes.Clear();
    cli->Cancelamento(pago->Codrespostatef);
    const auto posts = fake.Requisicoes.Todos();
    ASSERT_EQ(posts.size(), 1u);
    const QJsonObject p = QJsonDocument::fromJson(posts[0].Campo(QStringLiteral("pagamento")).toUtf8()).object();
    EXPECT_EQ(p.value(QStringLiteral("pay_nsu")).toString(), QString::fromLatin1(k.payNsu));
    EXPECT_EQ(p.value(QStringLiteral("pay_atk")).toString(), QString::fromLatin1(k.payAtk));
    EXPECT_EQ(telas, (QStringList{QStringLiteral("10.00|"), QStringLiteral("10.00|Cancelando transacao no smartpos...")}));
  }
}

TEST_F(Smartpos, LateApprovalOrDroppedConnectionIsStoredAndReversed)
{
  struct Caso {
    Modo modo;
    int versao;
  };
  for (const Caso& c : {Caso{Modo::Retem, 1}, Caso{Modo::Retem, 2}, Caso{Modo::DerrubaEAprova, 1},
                        Caso{Modo::DerrubaEAprova, 2}}) {
    SCOPED_TRACE(testing::Message() << "modo " << int(c.modo) << " versão " << c.versao);
    Executa("delete from respostatef");
    fake.Requisicoes.Clear();
    fake.Mensagens.Clear();
    fake.Conexoes.Clear();
    fake.SetModo(c.modo);
    const auto cli = Novo(c.versao, c.modo == Modo::Retem ? 300 : 10000);
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    EXPECT_FALSE(r->Sucesso);
    EXPECT_EQ(r->Codrespostatef, 0);
    if (c.modo == Modo::DerrubaEAprova && c.versao == 1)
      EXPECT_EQ(r->Textoespecialoperador, QStringLiteral("Conexao com smartpos foi perdida durante a transacao."));
    if (c.versao == 2) EXPECT_EQ(r->Textoespecialoperador, QStringLiteral("Sem resposta do smartpos."));
    fake.SetModo(Modo::Aprova);
    if (c.modo == Modo::Retem) fake.EnviaRetida();
    // The late approval is kept and the payment reversed on the terminal.
    ASSERT_TRUE(Ate([&] { return Operacoes(c.versao).size() >= 2; }));
    const auto ops = Operacoes(c.versao);
    EXPECT_TRUE(ops[1].contains(QStringLiteral("ancelamento")));
    ASSERT_TRUE(Ate([&] { return Respostas() >= 2; }));
    EXPECT_EQ(Valor("select count(*) from respostatef where nsu = '000123' and sucesso"),
              QStringLiteral("2"));
    if (c.modo == Modo::DerrubaEAprova) EXPECT_GE(fake.Conexoes.Count(), 2u);
    if (c.modo == Modo::Retem && c.versao == 1) {
      // Both answers came while no request waited (the late approval, the reversal's): each message of them
      // is acknowledged.
      EXPECT_TRUE(Ate([&] { return fake.Mensagens.Count() >= 4; })) << fake.Mensagens.Count();
      for (const auto& m : fake.Mensagens.Todos())
        EXPECT_EQ(m.Json().value(QStringLiteral("status")).toString(), QStringLiteral("Status_Recebido"));
    }
  }
}

// A payment asked while the connection is down sends nothing and carries no text of an earlier request's
// failure.
TEST_F(Smartpos, RequestWhileDisconnectedCarriesNoEarlierError)
{
  fake.SetModo(Modo::ErroNoPost);
  fake.MensagemRecusa = QStringLiteral("TERMINAL OCUPADO");
  const auto cli = std::make_shared<TbvTefSmartposApi>(1, QStringLiteral("12345678000199"));
  cli->PortaApi = fake.PortaHttp();
  cli->PortaWs = fake.PortaWs();
  cli->TempoEsperaMs = 5000;
  cli->IntervaloWatchDogMs = 600000; // stays down once dropped
  ASSERT_TRUE(cli->Inicializa());
  const auto falha = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
  ASSERT_TRUE(falha);
  EXPECT_EQ(falha->Textoespecialoperador, QStringLiteral("TERMINAL OCUPADO"));
  fake.DerrubaConexoes();
  ASSERT_TRUE(Ate([&] { return !cli->Conectado(); }));
  fake.Requisicoes.Clear();
  const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Sucesso);
  EXPECT_EQ(r->Codrespostatef, 0);
  EXPECT_EQ(r->Textoespecialoperador, QString());
  EXPECT_TRUE(fake.Requisicoes.Todos().empty());
  fake.MensagemRecusa = QStringLiteral("NEGADA PELO EMISSOR");
}

TEST_F(Smartpos, PaymentLineThroughThePaymentRoadIsStoredOnce)
{
  bv::LigaPaymentRoad();
  Executa("update configuracao set tefip = false; update configuracao2 set tefsmartpos = true; "
          "update formapagamento set tef = true, tef_tipo = 'Débito' where codformapagamento = 3;");
  RelerConfiguracao();
  for (int versao : {1, 2}) {
    SCOPED_TRACE(versao);
    Executa("delete from pgtomovimentoecf; delete from respostatef;");
    estacao->TefTeste = Novo(versao);
    const int cod = TFuncoesPagamentoPDV::InserePagamento(10, Cartao, 40);
    ASSERT_GT(cod, 0);
    EXPECT_EQ(Linhas(), 1);
    EXPECT_EQ(Respostas(), 1);
    EXPECT_EQ(
        Valor(
            QStringLiteral(
                "select p.tef::int || '/' || coalesce(p.cancelado, false)::int || '/' || r.nsu from "
                "pgtomovimentoecf p "
                "join respostatef r on r.codrespostatef = p.codrespostatef where p.codpgtomovimentoecf = :cod"),
            {{"cod", cod}}),
        QStringLiteral("1/0/000123"));
    estacao->TefTeste.reset();
  }
}

TEST_F(Smartpos, RequestRules)
{
  struct Caso {
    TFormaPagamento forma;
    const char* v1tipo;
    const char* v1parcelamento;
    int parcelas;
    const char* v2modo;
    const char* v2modalidade;
  };
  const Caso casos[] = {
      {Forma({}, QStringLiteral("Cartão Crédito")), "Crédito", "À Vista", 1, "Credito", "AVista"},
      {Forma({}, QStringLiteral("Cartão Crédito"), 0, 3), "Crédito", "Parcelado Emissor", 3, "Credito",
       "AVista"},
      {Forma({}, QStringLiteral("Cartão Crédito"), 2), "Crédito", "Parcelado Emissor", 2, "Credito", "AVista"},
      {Forma({}, QStringLiteral("Cartão Débito")), "Débito", "", 1, "Debito", "AVista"},
      {Forma(QStringLiteral(" Débito "), QStringLiteral("Cartão Crédito")), "Débito", "", 1, "Debito",
       "AVista"},
      // The second version sends only Credito, Debito or Pix: a form named after none of its rules is credit.
      // The first version derives a kind only from "CRÉD", "DÉB" or "CARTEIRA": none for these.
      {Forma({}, QStringLiteral("Pix")), "", "", 1, "Credito", "AVista"},
      {Forma({}, QStringLiteral("Voucher")), "", "", 1, "Credito", "AVista"},
      {Forma(QStringLiteral("Voucher"), QStringLiteral("Voucher")), "Voucher", "", 1, "Credito", "AVista"},
      {Forma({}, QStringLiteral("Carteira Digital")), "Carteira Digital", "", 1, "Pix", "AVista"},
      {Forma(QStringLiteral("Carteira Digital")), "Carteira Digital", "", 1, "Pix", "AVista"},
      {Forma(QStringLiteral("Crédito"), {}, 0, 4, QStringLiteral("Parcelado Estabelecimento")), "Crédito",
       "Parcelado Estabelecimento", 4, "Credito", "ParceladoLoja"},
      {Forma(QStringLiteral("Crédito"), {}, -1, 4, QStringLiteral("Parcelado Estabelecimento")), "Crédito",
       "Parcelado Estabelecimento", 4, "Credito", "ParceladoLoja"},
      {Forma(QStringLiteral("Crédito"), {}, 2, 4, QStringLiteral("Parcelado Emissor")), "Crédito",
       "Parcelado Emissor", 2, "Credito", "ParceladoAdministradora"},
      {Forma(QStringLiteral("Crédito"), {}, 2, 4, QStringLiteral(" Parcelado Estabelecimento ")), "Crédito",
       "Parcelado Estabelecimento", 2, "Credito", "ParceladoLoja"},
      // The credit kind only as written: in other letters it is sent as it stands, without an instalment kind.
      {Forma(QStringLiteral("crédito"), {}, 3), "crédito", "", 3, "Credito", "AVista"},
      // More than one rule matches: credit before debit, debit before the digital wallet.
      {Forma({}, QStringLiteral(" Débito ou Crédito ")), "Crédito", "À Vista", 1, "Credito", "AVista"},
      {Forma({}, QStringLiteral("Carteira de Débito")), "Débito", "", 1, "Debito", "AVista"},
  };
  const TbvTefSmartposApiV2 v2(12, QStringLiteral("12345678000199"));
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.forma.Brivantpaytipo + u'|' + c.forma.Tef_Tipo);
    const auto p = TbvTefSmartposApi::Parametros(c.forma, 10, 12);
    EXPECT_EQ(p->Tef_Tipo, QString::fromUtf8(c.v1tipo));
    EXPECT_EQ(p->Tef_Tipo_Parcelamento, QString::fromUtf8(c.v1parcelamento));
    EXPECT_EQ(p->Tef_Parcelas, c.parcelas);
    EXPECT_EQ(p->Imei_Origem, QStringLiteral("PDV-12"));
    EXPECT_EQ(p->BrivantPayTipo, c.forma.Brivantpaytipo.trimmed());
    EXPECT_EQ(TbvTefSmartposApiV2::ObterModoPagamento(c.forma), QString::fromUtf8(c.v2modo));
    EXPECT_EQ(TbvTefSmartposApiV2::ObterModalidadeCredito(c.forma), QString::fromUtf8(c.v2modalidade));
    EXPECT_EQ(QJsonDocument::fromJson(v2.PayloadPagamento(c.forma, 10).toUtf8()).object().value(QStringLiteral("parcelas")).toInt(),
              c.parcelas);
  }
  const QString id = TbvTefSmartposApiV2::NovoCorrelationId();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                  .match(id)
                  .hasMatch())
      << qPrintable(id);
  EXPECT_EQ(MascaraCartao(QStringLiteral("4111111111111111")), QStringLiteral("411111******1111"));
  EXPECT_EQ(MascaraCartao(QStringLiteral("123456789")), QString());
}

// What both clients use when nothing shortens it: the service's two ports, eight seconds for the
// connection, three minutes for an answer, a new connection attempt every five seconds and a ping every
// fifteen, the connection dropped after a minute without an answer; a post has eight seconds to connect
// and fifteen for its answer.
TEST(SmartposLimites, TheClientsOwnPortsAndTimes)
{
  TbvTefSmartposApi v1(3, {});
  TbvTefSmartposApiV2 v2(3, {});
  for (const TbvTefSmartposComum* c : {static_cast<const TbvTefSmartposComum*>(&v1),
                                      static_cast<const TbvTefSmartposComum*>(&v2)}) {
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                  .arg(c->PortaApi)
                  .arg(c->PortaWs)
                  .arg(c->TempoConexaoMs)
                  .arg(c->TempoEsperaMs)
                  .arg(c->IntervaloWatchDogMs)
                  .arg(c->IntervaloHeartBeatMs)
                  .arg(c->TempoHeartBeatMs)
                  .arg(c->TempoConexaoHttpMs)
                  .arg(c->TempoRespostaHttpMs),
              QStringLiteral("8084 8085 8000 180000 5000 15000 60000 8000 15000"));
    EXPECT_TRUE(c->UrlWebSocket().endsWith(QStringLiteral(":8085/sgc/auth/url/PDV-3/"))) << qPrintable(c->UrlWebSocket());
  }
}

TEST_F(Smartpos, AddressesFromArquivoIni)
{
  Executa("insert into caixa (codcaixa, numerocaixa) values (3, '3') on conflict do nothing");
  TbvTefSmartposApi cli(3, {});
  cli.PortaApi = fake.PortaHttp();
  cli.PortaWs = fake.PortaWs();
  ASSERT_TRUE(cli.Inicializa());
  EXPECT_EQ(cli.UrlWebSocket(), QStringLiteral("ws://127.0.0.1:%1/sgc/auth/url/PDV-3/").arg(fake.PortaWs()));
  // The till is registered as a device and given the shop's terminal.
  EXPECT_EQ(Valor("select count(*) from dispositivos where imei = 'PDV-3' and ativo"), QStringLiteral("1"));

  struct Caso {
    const char* ini;
    const char* url;
  };
  // Loopback hosts and a closed port: the start's connection is refused on this machine.
  QTcpServer fechado;
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  const int porta = fechado.serverPort();
  fechado.close(); // nobody answers on that port now
  for (const Caso& c : {Caso{"[api]\nhost=  \n[bd]\nhost=127.0.0.2\n", "http://127.0.0.2:8084/"},
                        Caso{"[bd]\nport=1\n", "http://127.0.0.1:8084/"},
                        Caso{"[api]\nhost=127.0.0.3\ntls=1\n", "https://127.0.0.3:8084/"}}) {
    QFile ini(pasta.filePath(QStringLiteral("arquivo.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(c.ini);
    ini.close();
    TbvTefSmartposApiV2 v2(3, {});
    v2.PortaWs = porta;
    v2.TempoConexaoMs = 1;
    v2.Inicializa();
    EXPECT_EQ(v2.UrlBaseApi(), QString::fromUtf8(c.url));
  }
}

// The till's registration failing stops the start: the error is logged under the client's name and the
// service is never reached.
TEST_F(Smartpos, AStartWhoseRegistrationFailsIsLoggedAndDoesNotConnect)
{
  Executa("alter table dispositivos rename to dispositivos_fora");
  int janelas = 0;
  bv::tef::ganchos::CriaTelaStatusSmartpos = [&janelas]() -> std::unique_ptr<bv::tef::ITelaStatusSmartpos> {
    ++janelas;
    return nullptr;
  };
  struct Volta {
    ~Volta() { bv::tef::ganchos::CriaTelaStatusSmartpos = nullptr; }
  } volta;
  for (int versao : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "versão " << versao);
    std::shared_ptr<TbvTefSmartposComum> cli;
    if (versao == 2)
      cli = std::make_shared<TbvTefSmartposApiV2>(1, QStringLiteral("12345678000199"));
    else
      cli = std::make_shared<TbvTefSmartposApi>(1, QStringLiteral("12345678000199"));
    cli->PortaApi = fake.PortaHttp();
    cli->PortaWs = fake.PortaWs();
    const qsizetype antes = bvtest::LogDeErros().size();
    EXPECT_FALSE(cli->Inicializa());
    EXPECT_TRUE(bvtest::LogDeErros().mid(antes).contains(versao == 2 ? QStringLiteral("TefSmartposApiV2.Inicializa")
                                                                     : QStringLiteral("TefSmartposApi.Inicializa")));
    // Unconnected, an operation asks nothing and shows no window.
    const auto r = cli->EfetuaPagamento(Forma(QStringLiteral("Débito")), 40, {});
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->Sucesso);
    EXPECT_EQ(r->Codrespostatef, 0);
    EXPECT_EQ(r->Textoespecialoperador, versao == 2 ? QStringLiteral("Sem resposta do smartpos.") : QString());
    const int original = Valor("insert into respostatef (nsu, autorizacao, valortotal, sucesso, idpagamento) values "
                               "('N1', 'A1', 5, true, 77) returning codrespostatef")
                             .toInt();
    const auto c = cli->Cancelamento(original);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->Sucesso);
    EXPECT_EQ(c->Codrespostatef, 0);
    EXPECT_EQ(janelas, 0);
  }
  Executa("alter table dispositivos_fora rename to dispositivos");
  EXPECT_EQ(fake.Requisicoes.Count() + fake.Mensagens.Count(), 0);
  EXPECT_TRUE(fake.Conexoes.Todos().empty());
}

// A failure the WebSocket reports (here the server refusing the connection) is logged under the client's name.
TEST_F(Smartpos, AConnectionErrorIsLoggedUnderTheClientsName)
{
  QTcpServer fechado;
  ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
  const int porta = fechado.serverPort();
  fechado.close(); // nobody answers on that port now
  for (int versao : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "versão " << versao);
    std::shared_ptr<TbvTefSmartposComum> cli;
    if (versao == 2)
      cli = std::make_shared<TbvTefSmartposApiV2>(1, QStringLiteral("12345678000199"));
    else
      cli = std::make_shared<TbvTefSmartposApi>(1, QStringLiteral("12345678000199"));
    cli->PortaApi = fake.PortaHttp();
    cli->PortaWs = porta;
    cli->TempoConexaoMs = 200;
    const qsizetype antes = bvtest::LogDeErros().size();
    EXPECT_FALSE(cli->Inicializa());
    const QString rotina = versao == 2 ? QStringLiteral("TefSmartposApiV2.WSError") : QStringLiteral("TefSmartposApi.WSError");
    EXPECT_TRUE(Ate([&] { return bvtest::LogDeErros().mid(antes).contains(rotina); }))
        << qPrintable(bvtest::LogDeErros().mid(antes));
  }
}

TEST_F(Smartpos, ChoiceOfTheVersionAtLogin)
{
  struct Caso {
    const char* sql;
    bool unificado;
    bool v2;
  };
  for (const Caso& c : {Caso{"update dispositivos set wsv2 = true", false, true},
                        Caso{"update dispositivos set wsv2 = false", false, false},
                        Caso{"delete from dispositivos", false, false},
                        // The shop's terminal, flagged for the second version, bound to no till: not this till's.
                        Caso{"update dispositivos set codcaixa = null, wsv2 = true", false, false},
                        Caso{"update dispositivos set wsv2 = false", true, true},
                        // The version is asked with the terminal's IMEI as stored, blanks and all.
                        Caso{"update dispositivos set imei = ' POS-900 ', wsv2 = true", false, true},
                        // A terminal without its IMEI is no second-version terminal, in a unified database too.
                        Caso{"update dispositivos set imei = '  ', wsv2 = true", true, false}}) {
    SCOPED_TRACE(c.sql);
    Executa("delete from dispositivos; insert into dispositivos (imei, ativo, modalidadeapp, codcaixa, wsv2) "
            "values "
            "('POS-900', true, 'Terminal Recebimento', 1, false);");
    Executa(c.sql);
    bv::empresa::ganchos::BancoUnificado = [u = c.unificado] { return u; };
    const auto api = NewTefSmartposApi(1, QStringLiteral("11.222.333/0001-81"));
    ASSERT_TRUE(api);
    EXPECT_EQ(dynamic_cast<TbvTefSmartposApiV2*>(api.get()) != nullptr, c.v2);
    EXPECT_EQ(dynamic_cast<TbvTefSmartposApi*>(api.get()) != nullptr, !c.v2);
    // The client is the till's: its identity names the till number it was given.
    const auto* cliente = dynamic_cast<TbvTefSmartposComum*>(api.get());
    ASSERT_NE(cliente, nullptr);
    EXPECT_EQ(cliente->ImeiOrigem(), QStringLiteral("PDV-1"));
    EXPECT_EQ(cliente->CnpjEmitente(), QStringLiteral("11.222.333/0001-81")) << "handed on as given";
    // Made, not started: the till is registered as a device only by the client's Inicializa.
    EXPECT_EQ(Valor("select count(*) from dispositivos where imei like 'PDV-%'"), QStringLiteral("0"));
  }
  bv::empresa::ganchos::BancoUnificado = nullptr;
  // A detection that fails is logged once and gives the first version.
  const qsizetype antes = bvtest::LogDeErros().count(QStringLiteral("NewTefSmartposApi.deteccao"));
  const qsizetype tamanho = bvtest::LogDeErros().size();
  Executa("alter table dispositivos rename to dispositivos_fora");
  const auto api = NewTefSmartposApi(1, QStringLiteral("123"));
  Executa("alter table dispositivos_fora rename to dispositivos");
  EXPECT_NE(dynamic_cast<TbvTefSmartposApi*>(api.get()), nullptr);
  // The entry carries the database's own message.
  const QString entrada = bvtest::LogDeErros().mid(tamanho);
  EXPECT_TRUE(entrada.contains(QRegularExpression(QStringLiteral(
      "Função      : NewTefSmartposApi\\.deteccao\\r?\\nErro        : [^\\r\\n]*dispositivos"))))
      << entrada.toStdString();
  // Another till's client, of the second version too, carries that till's number.
  Executa("insert into caixa (codcaixa, numerocaixa) values (7, '7') on conflict do nothing");
  Executa("update dispositivos set imei = 'POS-907', wsv2 = true, codcaixa = 7");
  const auto sete = NewTefSmartposApi(7, QStringLiteral("123"));
  ASSERT_NE(dynamic_cast<TbvTefSmartposApiV2*>(sete.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TbvTefSmartposComum*>(sete.get())->ImeiOrigem(), QStringLiteral("PDV-7"));
  EXPECT_EQ(dynamic_cast<TbvTefSmartposComum*>(sete.get())->CnpjEmitente(), QStringLiteral("123"));
  // Of the first version too.
  Executa("update dispositivos set wsv2 = false");
  const auto seteV1 = NewTefSmartposApi(7, QStringLiteral("123"));
  ASSERT_NE(dynamic_cast<TbvTefSmartposApi*>(seteV1.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TbvTefSmartposComum*>(seteV1.get())->ImeiOrigem(), QStringLiteral("PDV-7"));
  EXPECT_EQ(bvtest::LogDeErros().count(QStringLiteral("NewTefSmartposApi.deteccao")), antes + 1);
}

} // namespace test_smartpos
