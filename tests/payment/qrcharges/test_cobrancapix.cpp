// The PIX object of the till on the fake PSP: a charge followed to its end (paid after n queries,
// cancelled by Esc, Esc refused, paid meanwhile, run out of queries), what is stored of it, PIX switched
// off or without a provider, the refund of a paid line through the payment removal, and the certificate
// files the settings name.
#include "entities/sale/Controller.Venda.h"
#include "frame/bvInstalacao.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "payment/qrcharges/uCobrancaPixCDRegras.h"
#include "payment/qrcharges/uDMPixCD.h"
#include "payment/qrcharges/uPspDemonstracao.h"
#include "pix/KitPIXPSPs.h"
#include "pix/KitPIXPSPBancoDoBrasil.h"
#include "pix/KitPIXPSPMercadoPago.h"
#include "pix/KitPixEndPoints.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "tef/Controller.RespostaTEF.h"

#include "ambiente_pix.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacao.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>

namespace test_cobrancapix {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
using F = TFuncoesPagamentoPDV;

namespace {

int Pedidos(const fakes::FakePsp& f, const QByteArray& metodo, const QByteArray& prefixo)
{
  int n = 0;
  for (const auto& q : f.https.requisicoes.Todos())
    if (q.Metodo == metodo && q.Caminho.startsWith(prefixo)) ++n;
  return n;
}

QByteArray Corpo(const fakes::FakePsp& f, const QByteArray& metodo, const QByteArray& prefixo)
{
  for (const auto& q : f.https.requisicoes.Todos())
    if (q.Metodo == metodo && q.Caminho.startsWith(prefixo)) return q.Corpo;
  return {};
}

const QString kPergunta = QStringLiteral("Deseja realmente Cancelar a Cobrança?");

} // namespace

class CobrancaPix : public AmbientePix {};

TEST_F(CobrancaPix, ChargeFollowedToItsEnd)
{
  struct Caso {
    const char* nome;
    int paga, esc;
    bool confirmaCancelamento;
    bool sucesso;
    const char* status;
    uint32_t cor;
    int consultas;
    int revisoes;
    int leituras; // the charge's GET requests: the first query, the timed ones, the cancel's, the one after a revision
  };
  // The provider's copy-and-paste text comes between blanks.
  fake.BrancosCopiaECola = QStringLiteral(" \r\n");
  const Caso casos[] = {
      {"paid before the third timed query", 3, 0, false, true, "PAGAMENTO FINALIZADO", 0x1FE309u, 3, 0, 4},
      {"Esc, then Yes", 0, 2, true, false, "Cobrança cancelada com sucesso", 0xFF0000u, 1, 1, 4},
      {"Esc, then No: the queries go on until paid", 4, 2, false, true, "PAGAMENTO FINALIZADO", 0x1FE309u, 4,
       0, 6},
      {"Esc on a charge paid meanwhile", 2, 2, true, true, "Cobrança já foi PAGA. Impossível cancelar",
       0xFF0000u, 1, 0, 3},
      {"nobody pays: out of queries, the window waits; Esc, then Yes", 0, 99, true, false,
       "Cobrança cancelada com sucesso", 0xFF0000u, 37, 1, 40},
      {"nobody pays: out of queries, Esc, then No: still waiting", 0, 99, false, false,
       "AGUARDANDO PAGAMENTO", 0xE3DA1Au, 38, 0, 40},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("delete from respostatef");
    fake.https.requisicoes.Clear();
    presenter->respostas[kPergunta] = c.confirmaCancelamento;
    pagaAntesDaConsulta = c.paga;
    escAntesDaConsulta = c.esc;
    EsperaJanela();
    presenter->vistos.clear();
    const double inicio = bv::Now().Val;
    const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(12.3);
    ASSERT_TRUE(r);
    EXPECT_GE(r->Datahoratransacaolocal.Val, inicio - 1.0 / 86400) << "the flow's start, stored to the second";
    // The cancel question, asked only after Esc on a charge not paid, has "Não" as its default answer.
    int perguntas = 0;
    for (const auto& v : presenter->vistos)
      if (v.Texto == kPergunta) {
        ++perguntas;
        EXPECT_EQ(v.Tipo, bv::TANaoSim);
      }
    EXPECT_EQ(perguntas, c.esc > 0 && c.paga != c.esc ? 1 : 0);
    EXPECT_EQ(r->Sucesso, c.sucesso);
    EXPECT_EQ(statusFinal, QString::fromUtf8(c.status));
    EXPECT_EQ(corFinal, c.cor);
    EXPECT_EQ(pausas, std::vector<int>(c.revisoes, 1000)) << "a second's pause after the revision, none else";
    EXPECT_EQ(consultas, c.consultas);
    EXPECT_EQ(progresso, std::min(c.consultas, 36)); // the bar shows queries 1 to 36
    EXPECT_EQ(Pedidos(fake, "PATCH", "/api/v2/cob/"), c.revisoes);
    EXPECT_EQ(Pedidos(fake, "GET", "/api/v2/cob/"), c.leituras);
    EXPECT_EQ(c.sucesso, !r->E2E.isEmpty());
    EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();

    // Only the key, the lifetime and the amount with two decimals go out.
    const QByteArray corpo = Corpo(fake, "POST", "/api/v2/cob");
    EXPECT_EQ(corpo, QByteArray(R"({"calendario":{"expiracao":300},"valor":{"original":"12.30"},"chave":")") +
                         fake.ChavePix.toUtf8() + "\"}");
    // The result as stored: provider, txid, the copy-and-paste text shown (no byte-order mark), amount.
    ASSERT_GT(r->Codrespostatef, 0);
    const auto salvo = TController_RespostaTEF::Get(r->Codrespostatef);
    EXPECT_EQ(salvo->Rede, QStringLiteral("PSP_Itaú"));
    EXPECT_EQ(salvo->Nsu.size(), 32);
    EXPECT_TRUE(salvo->Qrcode.startsWith(QStringLiteral("000201"))) << salvo->Qrcode.toStdString();
    EXPECT_EQ(salvo->Qrcode, salvo->Qrcode.trimmed()) << "the blanks around the provider's text dropped";
    EXPECT_EQ(salvo->Valortotal, 12.3);
    EXPECT_EQ(salvo->Datahoratransacaocancelada.Val, 0.0) << "a charge is no refund";
    EXPECT_EQ(salvo->Sucesso, c.sucesso);
    EXPECT_EQ(Respostas(), 1);
  }
}

// The amount goes out as a fixed-point amount of four decimals, rounded once to cents in the request: a
// half cent rounds up. The charge's lifetime is the one the settings hold.
TEST_F(CobrancaPix, TheChargesAmountIsRoundedOnceToTheNearestCent)
{
  const struct {
    double valor;
    const char* original;
    int expiracao;
  } casos[] = {{2.345, "2.35", 60}, {0.125, "0.13", 3600}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.original);
    Executa("update configuracaopix set expiracaocobranca = :e", {{"e", c.expiracao}});
    NovoPix();
    fake.https.requisicoes.Clear();
    pagaAntesDaConsulta = 1;
    escAntesDaConsulta = 0;
    EsperaJanela();
    const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(c.valor);
    ASSERT_TRUE(r);
    EXPECT_EQ(Corpo(fake, "POST", "/api/v2/cob"),
              QByteArray(R"({"calendario":{"expiracao":)") + QByteArray::number(c.expiracao) +
                  R"(},"valor":{"original":")" + c.original + R"("},"chave":")" + fake.ChavePix.toUtf8() + "\"}");
  }
}

// A failure inside the charge's flow (here its result cannot be stored) ends the charge as not made, with the
// program's text, and nothing is stored.
TEST_F(CobrancaPix, AFailureInTheChargesFlowEndsItNotMadeAndStoresNothing)
{
  Executa("delete from respostatef");
  pagaAntesDaConsulta = 1;
  EsperaJanela();
  presenter->vistos.clear();
  std::unique_ptr<TRespostaTEF> r;
  {
    const auto falha = FalhaBanco::NaInsercao(QStringLiteral("respostatef"), QStringLiteral("P0001"));
    r = pix->EfetuaPagamento(12.3);
  }
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Sucesso);
  EXPECT_EQ(statusFinal, QStringLiteral("PAGAMENTO FINALIZADO")) << "the provider was paid";
  EXPECT_EQ(Respostas(), 0);
  EXPECT_TRUE(presenter->Textos().contains(QStringLiteral("PIX: Erro ao gravar a cobrança")))
      << presenter->Textos().join(" | ").toStdString();
}

// A charge the provider refuses: the operator reads the provider's problem after the program's text and
// the error log has it too, a secret the provider repeats masked in both.
TEST_F(CobrancaPix, ARefusedChargeShowsTheProvidersReasonWithoutSecrets)
{
  Executa("update configuracaopix set chavepix = 'outra-chave@exemplo.com.br'");
  std::vector<TProvedorPix> provedores{{QStringLiteral("Itaú"),
                                        [this] {
                                          auto psp = PspDoFake(fake, CertificadosPix().Ca);
                                          // A provider that repeats the client's secret in its problem.
                                          psp->QuandoReceberRespostaHttp =
                                              [this](const QString&, const QString&,
                                                     const QList<QPair<QByteArray, QByteArray>>&, int&,
                                                     QByteArray& corpo) {
                                                corpo.replace("ao recebedor",
                                                              "ao recebedor; client_secret: " +
                                                                  fake.ClientSecret.toUtf8() + " confira");
                                              };
                                          return psp;
                                        },
                                        true, false}};
  pix = std::make_shared<TbvPixCD>(std::move(provedores), pasta);
  pix->Inicializa();
  PixCD(pix);
  LogGravado log;
  presenter->vistos.clear();
  EsperaJanela();
  const auto r = pix->EfetuaPagamento(12.3);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Sucesso);
  EXPECT_EQ(statusFinal, QStringLiteral("Erro ao criar cobrança"));
  ASSERT_EQ(presenter->Textos().size(), 1);
  const QString mensagem = presenter->Textos()[0];
  EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>{bv::TAPressioneESC})
      << "a notice with one button";
  // Its title and detail as sentences, no JSON; the whole answer in the log.
  EXPECT_EQ(mensagem,
            QStringLiteral("Erro ao criar cobrança: \r\nCobrança inválida.\r\nA chave não pertence ao "
                           "recebedor; client_secret: ****."));
  const QString erros = log.erros.join(u'\n');
  EXPECT_TRUE(erros.contains(QStringLiteral("TCobrancaPixCD.IniciarCobranca: PSP: status 400 | {")));
  EXPECT_TRUE(erros.contains(QStringLiteral("\"title\":\"Cobrança inválida.\""))) << erros.toStdString();
  EXPECT_TRUE(erros.contains(QStringLiteral("CobOperacaoInvalida"))) << erros.toStdString();
  EXPECT_TRUE(erros.contains(QStringLiteral("A chave não pertence ao recebedor"))) << erros.toStdString();
  for (const QString& t : {mensagem, erros}) EXPECT_FALSE(t.contains(fake.ClientSecret)) << t.toStdString();
}

// What the operator reads of a provider's problem, as sentences.
TEST(TextoProblema, TheProvidersProblemReadsAsSentences)
{
  const struct {
    const char *titulo, *detalhe;
    int status;
    const char* texto;
  } casos[] = {
      {"Cobrança inválida.", "A chave não pertence ao recebedor", 400,
       "Cobrança inválida.\r\nA chave não pertence ao recebedor."},
      {"  Requisição inválida ", "", 400, "Requisição inválida."},
      {"", "Valor acima do limite!", 422, "Valor acima do limite!"},
      {"Não autorizado.", "Não autorizado.", 401, "Não autorizado."},
      {"", "", 503, "O provedor recusou a cobrança (status 503)."},
      {"", "", 0, "O provedor não respondeu."},
      {"Erro", "client_secret=abc123 recusado", 401, "Erro.\r\nclient_secret=**** recusado."},
      // A secret's name with a colon at the start, in the middle and at the end of a sentence.
      {"client_secret: abc123 recusado", "", 401, "client_secret: ****."},
      {"Erro", "O x-api-key: k-9 foi recusado", 401, "Erro.\r\nO x-api-key: ****."},
      {"Erro", "Recusado o Authorization: Bearer t-1", 401, "Erro.\r\nRecusado o Authorization: ****."},
      {"Erro", "Recusada a chave x-api-key:k-9", 401, "Erro.\r\nRecusada a chave x-api-key: ****."},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.texto);
    kit::pix::TKitPIXProblema p;
    p.title = QString::fromUtf8(k.titulo);
    p.detail = QString::fromUtf8(k.detalhe);
    p.status = k.status;
    EXPECT_EQ(TCobrancaPixCD::TextoProblema(p), QString::fromUtf8(k.texto));
  }
}

// The PIX object reads its settings through the station it is given: a change the station's connection
// has not committed yet is what it sees, and the till's own station does not see it.
// A failure inside a charge or a refund (here no provider set up) ends the flow with its message in red.
// The software house's CNPJ, which the Banco do Brasil provider sends with every request, is a setting of
// the installation file; without it none is carried. The automation's other data are the module's own.
TEST(DMPixCD, TheSoftwareHousesCnpjIsASettingOfTheInstallation)
{
  {
    const TDMPixCD dm({});
    EXPECT_EQ(dm.KitPixCD1.DadosAutomacao.NomeSoftwareHouse + u'|' + dm.KitPixCD1.DadosAutomacao.NomeAplicacao +
                  u'|' + dm.KitPixCD1.DadosAutomacao.VersaoAplicacao,
              QStringLiteral("Projeto Kit|KitPIXCDTeste|1.0"));
  }
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString arquivo = pasta.filePath(QStringLiteral("instalacao.ini"));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[pix]\ncnpjsoftwarehouse = 11222333000181 \n");
  f.close();
  bv::app::CarregaConfigInstalacao(arquivo);
  EXPECT_EQ(TDMPixCD({}).KitPixCD1.DadosAutomacao.CNPJSoftwareHouse, QStringLiteral("11222333000181"));
  bv::app::CarregaConfigInstalacao(pasta.filePath(QStringLiteral("nenhum.ini")));
  EXPECT_EQ(TDMPixCD({}).KitPixCD1.DadosAutomacao.CNPJSoftwareHouse, QString());
}

TEST(FluxoPix, AFailureInsideTheFlowEndsItWithItsMessage)
{
  TDMPixCD dm({});
  TCobrancaPixCD f(dm);
  for (const bool devolucao : {false, true}) {
    SCOPED_TRACE(devolucao ? "refund" : "charge");
    f.ReiniciarFluxo();
    f.Devolucao = devolucao;
    f.E2EDevolucao = QStringLiteral("E12345678202612161200abcdefghijk");
    f.ValorOperacao = 10;
    f.IniciaFluxo();
    EXPECT_EQ(f.Status, QStringLiteral("PSP não configurado"));
    EXPECT_EQ(f.CorStatus, TCobrancaPixCD::kVermelho);
    EXPECT_TRUE(f.fFluxoDados.EmErro);
    EXPECT_TRUE(f.Encerrar);
    ASSERT_TRUE(f.RespostaTEF());
    EXPECT_FALSE(f.RespostaTEF()->Sucesso);
    EXPECT_DOUBLE_EQ(f.RespostaTEF()->Valortotal, 10);
  }
  f.ReiniciarFluxo();
  EXPECT_FALSE(f.Devolucao) << "the flow after a refund is a charge unless asked again";
}

TEST_F(CobrancaPix, ThePixObjectReadsThroughTheStationItIsGiven)
{
  EstacaoTeste estacao;
  estacao.Conexao().StartTransaction();
  estacao.Conexao().ExecSQL(QStringLiteral("update configuracaopix set ativo = false"));
  std::vector<TProvedorPix> provedores{
      {QStringLiteral("Itaú"), [this] { return PspDoFake(fake, CertificadosPix().Ca); }, true, false}};
  TbvPixCD naEstacao(std::move(provedores), pasta, &estacao);
  naEstacao.Inicializa();
  EXPECT_FALSE(naEstacao.Ativo());
  EXPECT_TRUE(pix->Ativo()) << "read at the fixture's login through the till's own station";
  presenter->vistos.clear();
  EXPECT_FALSE(naEstacao.EfetuaPagamento(10)->Sucesso);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("PIX Desativado: Nenhuma Cobrança Realizada")});
  estacao.Conexao().Rollback();
  EXPECT_EQ(estacao.Caixa().Codcaixa, 1);
}

TEST_F(CobrancaPix, InitialisationConfiguresTheChargeComponentOnlyWhenActive)
{
  Executa("insert into cidade (codcidade, codigomunicipio, nomecidade, uf) select 4106, 4106902, 'Curitiba', 'PR' "
          "where not exists (select 1 from cidade where codcidade = 4106)");
  Executa("update emitente set razaosocial = 'Mercado Bom Preço', cep = '80000-000', codcidade = 4106");
  struct Caso {
    const char* nome;
    const char* ativo;
    int timeout;
    bool configurado;
    int timeoutEsperado;
  };
  const Caso casos[] = {
      {"active: the shop as receiver, production, the time-out as stored", "true", 10000, true, 10000},
      {"switched off: the design-time settings stay", "false", 10000, false, 90000},
      {"active without a time-out stored: 0, the client's own limit", "true", 0, true, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ConfiguraPix(QString::fromUtf8(c.ativo), QStringLiteral("Itaú"));
    Executa("update configuracaopix set timeout = :t", {{"t", c.timeout}});
    NovoPix();
    const kit::pix::TKitPixCD& k = pix->DM().KitPixCD1;
    if (c.configurado) EXPECT_TRUE(k.ArqLOG.isEmpty()) << "no log file";
    EXPECT_EQ(k.Recebedor.Nome(), c.configurado ? QStringLiteral("Mercado Bom Preco") : QString());
    EXPECT_EQ(k.Recebedor.CEP(), c.configurado ? QStringLiteral("80000000") : QString());
    EXPECT_EQ(k.Recebedor.Cidade(), c.configurado ? QStringLiteral("Curitiba") : QString());
    EXPECT_EQ(k.Recebedor.UF(), c.configurado ? QStringLiteral("PR") : QString());
    using A = kit::pix::TKitPixCDAmbiente;
    EXPECT_EQ(k.Ambiente, c.configurado ? A::ambProducao : A::ambTeste);
    EXPECT_EQ(k.TimeOut, c.timeoutEsperado);
    EXPECT_EQ(k.NivelLog, c.configurado ? 0 : 1);
    EXPECT_EQ(k.PSP() != nullptr, c.configurado);
    // The automation data the module is built with, which the providers that ask for it send.
    EXPECT_EQ(k.DadosAutomacao.NomeSoftwareHouse, QStringLiteral("Projeto Kit"));
    EXPECT_EQ(k.DadosAutomacao.NomeAplicacao, QStringLiteral("KitPIXCDTeste"));
    EXPECT_EQ(k.DadosAutomacao.VersaoAplicacao, QStringLiteral("1.0"));
    EXPECT_EQ(k.Recebedor.CodCategoriaComerciante(), 0);
  }

  // A PIX key the component refuses stops the initialisation with its reason; the receiver stays set.
  ConfiguraPix(QStringLiteral("true"), QStringLiteral("Itaú"));
  Executa("update configuracaopix set chavepix = 'minha chave'");
  std::vector<TProvedorPix> provedores{
      {QStringLiteral("Itaú"), [this] { return PspDoFake(fake, CertificadosPix().Ca); }, true, false}};
  TbvPixCD recusado(std::move(provedores), pasta);
  try {
    recusado.Inicializa();
    ADD_FAILURE() << "a refused key must raise";
  } catch (const std::exception& e) {
    EXPECT_EQ(bv::ExceptionMessage(e), QStringLiteral("Chave Inválida: minha chave"));
  }
  EXPECT_EQ(recusado.DM().KitPixCD1.Recebedor.Cidade(), QStringLiteral("Curitiba"));
  EXPECT_TRUE(recusado.Ativo());

  // The settings are read at the initialisation only: switched off afterwards, PIX stays on until the next start.
  ConfiguraPix(QStringLiteral("true"), QStringLiteral("Itaú"));
  NovoPix();
  Executa("update configuracaopix set ativo = false");
  EXPECT_TRUE(pix->Ativo());
}

TEST_F(CobrancaPix, SwitchedOffOrWithoutProviderNothingIsChargedOrRefunded)
{
  Executa("insert into respostatef (codrespostatef, e2e, valortotal, sucesso) values "
          "(61, 'E12345678202612161200abcdefghijk', 10, true), (62, '   ', 10, true)");
  struct Caso {
    const char* nome;
    const char* ativo;
    const char* psp;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"PIX off", "false", "Itaú", "PIX Desativado: Nenhuma Cobrança Realizada"},
      {"a provider name in another case", "true", "itaú", "PIX: PSP não configurado: \"itaú\""},
      {"a provider name without its accent", "true", "Itau", "PIX: PSP não configurado: \"Itau\""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    ConfiguraPix(QString::fromUtf8(c.ativo), QString::fromUtf8(c.psp));
    NovoPix();
    presenter->vistos.clear();
    const auto r = pix->EfetuaPagamento(50);
    EXPECT_FALSE(r->Sucesso);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(c.mensagem)});
    // A paid charge is not taken as refunded; an id of blanks or no row: nothing to refund.
    const auto paga = pix->EstornarPagamento(61);
    EXPECT_FALSE(paga->Sucesso);
    EXPECT_FALSE(paga->E2E.trimmed().isEmpty());
    for (const int cod : {62, 99}) {
      const auto nada = pix->EstornarPagamento(cod);
      EXPECT_TRUE(nada->Sucesso);
      EXPECT_TRUE(nada->E2E.isEmpty());
    }
    EXPECT_TRUE(presenter->janelasVistas.isEmpty());
    EXPECT_EQ(Respostas(), 2);
    EXPECT_EQ(fake.https.requisicoes.Count(), 0u);
  }
  // No PIX settings at all: PIX is off.
  Executa("delete from configuracaopix");
  NovoPix();
  EXPECT_FALSE(pix->Ativo());
  EXPECT_FALSE(pix->EfetuaPagamento(50)->Sucesso);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(fake.https.requisicoes.Count(), 0u);
}

// A refund whose window never ran ends not made and keeps the paid charge's id, so the line stays.
TEST_F(CobrancaPix, ARefundWhoseWindowNeverRanKeepsTheChargesId)
{
  Executa("insert into respostatef (codrespostatef, e2e, valortotal, sucesso) values "
          "(61, 'E12345678202612161200abcdefghijk', 10, true)");
  const auto r = pix->EstornarPagamento(61); // no window answers
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFCobrancaPixCD")});
  EXPECT_FALSE(r->Sucesso);
  EXPECT_EQ(r->E2E, QStringLiteral("E12345678202612161200abcdefghijk"));
  EXPECT_EQ(Respostas(), 1);
}

TEST_F(CobrancaPix, PaidLineStoredThenRefundedOnRemoval)
{
  // Nobody pays: no line is stored.
  EsperaJanela();
  EXPECT_EQ(F::InserePagamento(10, 20, 80), 0);
  EXPECT_EQ(Linhas(), 0);
  EXPECT_TRUE(presenter->Textos().contains(QStringLiteral("Pagamento PIX Não Realizado")));

  // Paid: the line carries the charge's answer.
  pagaAntesDaConsulta = 1;
  EsperaJanela();
  const int cod = F::InserePagamento(10, 20, 80);
  ASSERT_GT(cod, 0);
  EXPECT_EQ(Texto("select pixpsp::text || '|' || (codrespostatef > 0)::text from pgtomovimentoecf where "
                  "codpgtomovimentoecf = :c",
                  {{"c", cod}}),
            QStringLiteral("true|true"));
  const int codResposta =
      Texto("select codrespostatef from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}})
          .toInt();
  const QString e2e = TController_RespostaTEF::Get(codResposta)->E2E;
  ASSERT_TRUE(e2e.startsWith(u'E'));
  ASSERT_EQ(e2e.count(u'E'), 2); // every capital E of it becomes D in the refund id, a small e stays
  ASSERT_TRUE(e2e.contains(u'e'));

  // A refund the provider refuses (more than was paid) leaves the line and says why.
  Executa("update respostatef set valortotal = 500 where codrespostatef = :r", {{"r", codResposta}});
  auto venda = TController_Venda::GetVenda(10);
  presenter->vistos.clear();
  EsperaJanela();
  EXPECT_FALSE(F::ExcluiPagamento(cod, *venda));
  EXPECT_EQ(statusFinal, QStringLiteral("Falha ao Estornar"));
  EXPECT_EQ(corFinal, TCobrancaPixCD::kVermelho);
  EXPECT_TRUE(pausas.empty());
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Impossível Cancelar Transação")});
  EXPECT_EQ(
      Texto("select cancelado::text from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}),
      QStringLiteral("false"));

  // Refunded at the provider first (the refund id is the e2e id with D for E), then the line removed.
  Executa("update respostatef set valortotal = 80 where codrespostatef = :r", {{"r", codResposta}});
  fake.https.requisicoes.Clear();
  EsperaJanela();
  EXPECT_TRUE(F::ExcluiPagamento(cod, *venda)) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(statusFinal, QStringLiteral("Pagamento Estornado com Sucesso")) << statusVistos.join('|').toStdString();
  EXPECT_EQ(corFinal, TCobrancaPixCD::kVermelho);
  EXPECT_EQ(pausas, std::vector<int>{1000}) << "a second's pause between the request and its query";
  QString id = e2e;
  id.replace(u'E', u'D');
  EXPECT_EQ(Pedidos(fake, "PUT", ("/api/v2/pix/" + e2e + "/devolucao/" + id).toUtf8()), 1);
  // The whole amount, as the original's refund, under the till's description; nothing else.
  EXPECT_EQ(Corpo(fake, "PUT", ("/api/v2/pix/" + e2e + "/devolucao/").toUtf8()),
            QByteArray(R"({"descricao":"Devolucao da Venda","natureza":"ORIGINAL","valor":"80.00"})"));
  const int codEstorno = Texto("select codrespostatefcancelamento from pgtomovimentoecf where "
                               "codpgtomovimentoecf = :c and cancelado",
                               {{"c", cod}})
                             .toInt();
  ASSERT_GT(codEstorno, codResposta);
  const auto estorno = TController_RespostaTEF::Get(codEstorno);
  EXPECT_TRUE(estorno->Sucesso);
  EXPECT_EQ(estorno->E2E, e2e);
  EXPECT_EQ(estorno->Valortotal, 80);
  // The refund names no provider, charge or code of its own.
  EXPECT_EQ(QStringList({estorno->Rede, estorno->Nsu, estorno->Qrcode}), QStringList({"", "", ""}));
  EXPECT_NE(estorno->Datahoratransacaocancelada.Val, 0.0);
  EXPECT_EQ(fake.Violacoes(), QStringList{QStringLiteral("400 RequisicaoInvalida: Valor maior que o do Pix")});
}

// A charge answered without its copy-and-paste text is shown as the dynamic code of its location; Esc
// before the code is shown does nothing; a refund in process is followed until done, and Esc then does
// nothing either.
TEST_F(CobrancaPix, ChargeFromItsLocationThenARefundFollowedWhileInProcess)
{
  // The dynamic code names the shop and its city.
  Executa("delete from emitente;"
          "insert into cidade (codcidade, nomecidade, uf) select 9001, 'Campinas', 'SP' where not exists (select "
          "1 from cidade where codcidade = 9001);"
          "insert into regimetributario (codregime, nomeregime) select 9001, 'Simples Nacional' where not exists "
          "(select 1 from regimetributario where codregime = 9001);"
          "insert into emitente (codemitente, codcidade, codregime, farmacia, razaosocial, cnpjcpf, cep) values "
          "(1, 9001, 9001, false, 'Loja Teste Ltda', '11.222.333/0001-81', '13010-000')");
  NovoPix();
  fake.SemCopiaECola = true;
  pagaAntesDaConsulta = 1;
  presenter->janelas.push_back([this](bv::ui::PedidoJanela& p) {
    auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
    const size_t antes = fake.https.requisicoes.Todos().size();
    f.Cancelar();
    EXPECT_EQ(fake.https.requisicoes.Todos().size(), antes);
    EXPECT_EQ(f.Status, QStringLiteral("AGUARDANDO..."));
    Conduz(f);
    return true;
  });
  const int cod = F::InserePagamento(10, 20, 80);
  ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
  const int codResposta =
      Texto("select codrespostatef from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}).toInt();
  const auto cobranca = TController_RespostaTEF::Get(codResposta);
  EXPECT_TRUE(cobranca->Qrcode.startsWith(QStringLiteral("000201"))) << cobranca->Qrcode.toStdString();
  EXPECT_TRUE(cobranca->Qrcode.contains(QStringLiteral("/qr/v2/"))) << cobranca->Qrcode.toStdString();
  EXPECT_TRUE(cobranca->Qrcode.contains(QStringLiteral("Campinas"), Qt::CaseInsensitive)) << cobranca->Qrcode.toStdString();

  fake.DevolucaoPendente = 2; // the first query and the first timed one find it in process
  int timed = 0;
  uint32_t corFinal = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
    f.IniciaFluxo();
    EXPECT_EQ(f.Status, QStringLiteral("DEVOLUÇAO PENDENTE"));
    EXPECT_EQ(f.CorStatus, 0x303C52u);
    EXPECT_FALSE(f.Encerrar);
    EXPECT_TRUE(f.IniciarTimerDevolucao);
    f.Cancelar();
    EXPECT_EQ(Pedidos(fake, "PATCH", "/api/v2/cob/"), 0);
    EXPECT_FALSE(f.Encerrar);
    while (f.IniciarTimerDevolucao && timed < 10) {
      f.IniciarTimerDevolucao = false;
      f.ConsultaDevolucaoTimer();
      ++timed;
    }
    statusFinal = f.Status;
    corFinal = f.CorStatus;
    EXPECT_TRUE(f.Encerrar);
    return true;
  });
  auto venda = TController_Venda::GetVenda(10);
  EXPECT_TRUE(F::ExcluiPagamento(cod, *venda)) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(corFinal, 0x9A9A9Au);
  EXPECT_EQ(timed, 2);
  EXPECT_EQ(statusFinal, QStringLiteral("PAGAMENTO DEVOLVIDO"));
  const int codEstorno = Texto("select codrespostatefcancelamento from pgtomovimentoecf where "
                               "codpgtomovimentoecf = :c and cancelado",
                               {{"c", cod}})
                             .toInt();
  ASSERT_GT(codEstorno, codResposta);
  const auto estorno = TController_RespostaTEF::Get(codEstorno);
  EXPECT_TRUE(estorno->Sucesso);
  EXPECT_NE(estorno->Datahoratransacaocancelada.Val, 0.0);
  EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
}

TEST_F(CobrancaPix, ARefundWhoseQueryFailsEndsUnrefundedWithTheProvidersReason)
{
  pagaAntesDaConsulta = 1;
  EsperaJanela();
  const int cod = F::InserePagamento(10, 20, 80);
  ASSERT_GT(cod, 0);
  const int codResposta =
      Texto("select codrespostatef from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}).toInt();
  const QString e2e = TController_RespostaTEF::Get(codResposta)->E2E;

  // The refund is taken, its query answered 503: not confirmed, so the line stays.
  fake.ConsultaPixIndisponivel = true;
  auto venda = TController_Venda::GetVenda(10);
  EsperaJanela();
  EXPECT_FALSE(F::ExcluiPagamento(cod, *venda));
  EXPECT_EQ(statusFinal,
            QStringLiteral("Erro ao consultar devolucao\r\nServiço indisponível\r\nTente novamente mais tarde"));
  EXPECT_EQ(Pedidos(fake, "PUT", ("/api/v2/pix/" + e2e + "/devolucao/").toUtf8()), 1);
  EXPECT_EQ(
      Texto("select cancelado::text from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}),
      QStringLiteral("false"));
  EXPECT_EQ(fake.Violacoes(), QStringList{QStringLiteral("503 ServicoIndisponivel: Tente novamente mais tarde")});
}

// How a waiting charge ends at a timed query: each final status its text and colour, the cancel offer
// withdrawn and the window ended; a failed query ends it as an error. Every flow starts afresh.
TEST_F(CobrancaPix, EachEndOfAChargeShowsItsStatusAndColour)
{
  QString primeiro; // the e2e id of the first of two PIX that paid the charge
  const struct {
    const char* nome;
    std::function<void(fakes::FakePsp&, const QString&)> acontece; // before the first timed query
    const char* status;
    uint32_t cor;
    bool sucesso;
  } casos[] = {
      // First: a failed query leaves the cancel offer on, and only the next flow's reset withdraws it.
      {"the query fails", [](fakes::FakePsp& f, const QString&) { f.ConsultaCobIndisponivel = true; },
       "ERRO AO CONSULTAR", 0xFF0000u, false},
      {"paid", [](fakes::FakePsp& f, const QString& txid) { f.Paga(txid); }, "PAGAMENTO FINALIZADO", 0x1FE309u, true},
      {"paid twice",
       [&primeiro](fakes::FakePsp& f, const QString& txid) {
         primeiro = f.Paga(txid);
         f.Paga(txid);
       },
       "PAGAMENTO FINALIZADO", 0x1FE309u, true},
      {"removed by the receiver",
       [](fakes::FakePsp& f, const QString& txid) { f.Remove(txid, QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR")); },
       "PAGAMENTO CANCELADO", 0xEA0006u, false},
      {"removed by the provider",
       [](fakes::FakePsp& f, const QString& txid) { f.Remove(txid, QStringLiteral("REMOVIDA_PELO_PSP")); },
       "CANCELADO PELO PSP", 0xEA0006u, false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    fake.ConsultaCobIndisponivel = false;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
      // The flow before this one left its record, its QR code and its offer behind.
      EXPECT_EQ(f.fFluxoDados.QtdConsultas, 0);
      EXPECT_TRUE(f.fFluxoDados.TxID.isEmpty());
      EXPECT_FALSE(f.QrVisivel);
      EXPECT_FALSE(f.FPodeCancelar);
      EXPECT_LE(f.Progresso, 0) << "no bar of the queries before";
      EXPECT_EQ(f.RespostaTEF(), nullptr);
      EXPECT_TRUE(pix->DM().PSP()->epCob->CobCompleta.txId().isEmpty()) << "the provider's records cleared";
      EXPECT_EQ(f.Status, QStringLiteral("AGUARDANDO..."));
      EXPECT_EQ(f.CorStatus, TCobrancaPixCD::kCorRealce);
      f.IniciaFluxo();
      EXPECT_EQ(f.Status, QStringLiteral("AGUARDANDO PAGAMENTO"));
      EXPECT_EQ(f.CorStatus, 0xE3DA1Au);
      EXPECT_TRUE(f.FPodeCancelar);
      EXPECT_TRUE(f.IniciarTimerPagto);
      k.acontece(fake, f.fFluxoDados.TxID);
      f.IniciarTimerPagto = false;
      QStringList mostrados;
      f.AoMostrarStatus = [&] { mostrados << f.Status; };
      f.ConsultaPagtoTimer();
      f.AoMostrarStatus = nullptr;
      // A failed query names the provider's problem before the final status replaces it.
      if (k.cor == 0xFF0000u)
        EXPECT_EQ(mostrados, (QStringList{QStringLiteral("Erro ao consultar cobrança\r\nServiço indisponível\r\n"
                                                         "Tente novamente mais tarde"),
                                          QStringLiteral("ERRO AO CONSULTAR")}));
      EXPECT_EQ(f.Status, QString::fromUtf8(k.status));
      EXPECT_EQ(f.CorStatus, k.cor);
      EXPECT_TRUE(f.Encerrar);
      EXPECT_FALSE(f.IniciarTimerPagto);
      EXPECT_EQ(f.fFluxoDados.EmErro, k.cor == 0xFF0000u);
      EXPECT_EQ(f.FPodeCancelar, f.fFluxoDados.EmErro) << "a final status withdraws the offer, an error does not";
      if (!f.fFluxoDados.EmErro) {
        // No cancel offered: Esc asks the provider nothing and leaves the status.
        const size_t pedidos = fake.https.requisicoes.Todos().size();
        f.Cancelar();
        EXPECT_EQ(fake.https.requisicoes.Todos().size(), pedidos);
        EXPECT_EQ(f.Status, QString::fromUtf8(k.status));
      }
      EXPECT_EQ(f.fFluxoDados.QtdConsultas, 1);
      return true;
    });
    const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(12.3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->Sucesso, k.sucesso);
    EXPECT_EQ(r->E2E.isEmpty(), !k.sucesso);
    if (!primeiro.isEmpty()) EXPECT_EQ(r->E2E, primeiro) << "the first PIX listed";
    primeiro.clear();
  }
  EXPECT_EQ(Pedidos(fake, "PATCH", "/api/v2/cob/"), 0);
}

// A charge without its txid (a creation answered without one) cannot be followed: its timed query asks the
// provider nothing and ends the flow as not paid.
TEST_F(CobrancaPix, AChargeWithoutItsTxidEndsNotPaidWithoutAQuery)
{
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
    f.IniciaFluxo();
    EXPECT_TRUE(f.IniciarTimerPagto);
    f.IniciarTimerPagto = false;
    f.fFluxoDados.TxID.clear();
    const int consultas = Pedidos(fake, "GET", "/api/v2/cob");
    // Each status shown as it is set: the timed query's own, then the charge query's.
    QStringList mostrados;
    f.AoMostrarStatus = [&] { mostrados << f.Status; };
    f.ConsultaPagtoTimer();
    f.AoMostrarStatus = nullptr;
    EXPECT_EQ(mostrados, (QStringList{QStringLiteral("Nenhuma cobrança a ser consultada"),
                                      QStringLiteral("Cobrança cancelada com sucesso")}));
    EXPECT_EQ(Pedidos(fake, "GET", "/api/v2/cob"), consultas);
    EXPECT_EQ(f.Status, QStringLiteral("Cobrança cancelada com sucesso"));
    EXPECT_EQ(f.CorStatus, TCobrancaPixCD::kVermelho);
    EXPECT_TRUE(f.Encerrar);
    EXPECT_FALSE(f.IniciarTimerPagto);
    return true;
  });
  const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(12.3);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Sucesso);
}

// Esc, then Yes, on a charge that ends at the provider while the question is on screen: the provider refuses
// the revision, the charge is asked again and the flow ends by what it is, never as cancelled.
TEST_F(CobrancaPix, ACancelTheProviderRefusesEndsByTheChargesOwnStatus)
{
  const struct {
    const char* nome;
    std::function<void(fakes::FakePsp&, const QString&)> acontece; // while the question is shown
    const char* status;
    bool sucesso;
  } casos[] = {
      {"paid meanwhile", [](fakes::FakePsp& f, const QString& txid) { f.Paga(txid); },
       "Cobrança já foi PAGA. Impossível cancelar", true},
      {"removed by the provider meanwhile",
       [](fakes::FakePsp& f, const QString& txid) { f.Remove(txid, QStringLiteral("REMOVIDA_PELO_PSP")); },
       "Falha ao cancelar a cobrança", false},
  };
  presenter->respostas[kPergunta] = true;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    fake.https.requisicoes.Clear();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
      f.IniciaFluxo();
      EXPECT_TRUE(f.FPodeCancelar);
      presenter->aoMostrar = [&](const bv::ui::Prompt& q) {
        if (q.Texto == kPergunta) k.acontece(fake, f.fFluxoDados.TxID);
      };
      f.Cancelar();
      presenter->aoMostrar = nullptr;
      statusFinal = f.Status;
      EXPECT_EQ(f.CorStatus, TCobrancaPixCD::kVermelho);
      EXPECT_TRUE(f.Encerrar);
      EXPECT_FALSE(f.IniciarTimerPagto);
      return true;
    });
    const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(12.3);
    ASSERT_TRUE(r);
    EXPECT_EQ(Pedidos(fake, "PATCH", "/api/v2/cob/"), 1);
    EXPECT_EQ(statusFinal, QString::fromUtf8(k.status));
    EXPECT_EQ(r->Sucesso, k.sucesso);
    EXPECT_EQ(r->E2E.isEmpty(), !k.sucesso);
  }
}

// A refund the provider takes and then reports as not made, or does not list at all: the flow ends
// unrefunded and the line stays.
TEST_F(CobrancaPix, ARefundReportedAsNotMadeEndsUnrefunded)
{
  const struct {
    const char* nome;
    bool recusada;   // the provider settles it as not made
    bool semLista;   // the received PIX comes back without its refunds
    const char* status;
    uint32_t cor;
    const char* outra = nullptr; // the status of another refund listed after the till's
  } casos[] = {
      {"reported as not made", true, false, "DEVOLUÇÃO NÃO REALIZADA", 0x303C52u},
      {"not listed", false, true, "Devolução não localizada no PSP", 0xFF0000u},
      {"the first refund listed decides", true, false, "DEVOLUÇÃO NÃO REALIZADA", 0x303C52u, "DEVOLVIDO"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    Executa("delete from pgtomovimentoecf");
    fake.DevolucaoRecusada = false;
    pagaAntesDaConsulta = 1;
    EsperaJanela();
    const int cod = F::InserePagamento(10, 20, 80);
    ASSERT_GT(cod, 0);
    fake.DevolucaoRecusada = k.recusada;
    uint32_t cor = 0;
    bool encerrar = false;
    bool sucesso = true;
    presenter->vistos.clear();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
      if (k.semLista || k.outra)
        pix->DM().PSP()->QuandoReceberRespostaHttp = [&k](const QString& url, const QString& metodo,
                                                          const QList<QPair<QByteArray, QByteArray>>&, int&,
                                                          QByteArray& corpo) {
          if (metodo != QLatin1String("GET") || !url.contains(QLatin1String("/pix/"))) return;
          QJsonObject o = QJsonDocument::fromJson(corpo).object();
          if (k.semLista) {
            o.remove(QStringLiteral("devolucoes"));
          } else {
            QJsonArray devs = o.value(QStringLiteral("devolucoes")).toArray();
            devs.append(QJsonObject{{"id", "OUTRA1"}, {"rtrId", "D0000000000000000000000000000001"},
                                    {"valor", "1.00"}, {"natureza", "ORIGINAL"}, {"status", k.outra}});
            o[QStringLiteral("devolucoes")] = devs;
          }
          corpo = QJsonDocument(o).toJson(QJsonDocument::Compact);
        };
      f.IniciaFluxo();
      pix->DM().PSP()->QuandoReceberRespostaHttp = nullptr;
      statusFinal = f.Status;
      cor = f.CorStatus;
      encerrar = f.Encerrar;
      sucesso = f.RespostaTEF()->Sucesso;
      EXPECT_FALSE(f.IniciarTimerDevolucao);
      return true;
    });
    auto venda = TController_Venda::GetVenda(10);
    EXPECT_FALSE(F::ExcluiPagamento(cod, *venda));
    EXPECT_EQ(statusFinal, QString::fromUtf8(k.status));
    EXPECT_EQ(cor, k.cor);
    EXPECT_TRUE(encerrar);
    EXPECT_FALSE(sucesso);
    EXPECT_EQ(presenter->Textos().filter(QStringLiteral("Impossível Cancelar Transação")).size(), 1);
    EXPECT_EQ(
        Texto("select cancelado::text from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", cod}}),
        QStringLiteral("false"));
  }
  fake.DevolucaoRecusada = false;
}

// A timed query that gets no answer keeps the charge waiting, with the reason on the status line and in the
// error log; the next query finds it paid.
TEST_F(CobrancaPix, ATimedQueryWithoutAnAnswerKeepsTheChargeWaiting)
{
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
    f.IniciaFluxo();
    EXPECT_TRUE(f.IniciarTimerPagto);
    kit::pix::TKitPSP& psp = *pix->DM().PSP();
    psp.QuandoReceberRespostaHttp = [](const QString&, const QString& metodo, const QList<QPair<QByteArray, QByteArray>>&,
                                       int&, QByteArray&) {
      if (metodo == QLatin1String("GET")) throw bv::Exception(QStringLiteral("sem rede"));
    };
    f.IniciarTimerPagto = false;
    {
      LogGravado log;
      f.ConsultaPagtoTimer();
      EXPECT_EQ(log.erros, QStringList{QStringLiteral("TFCobrancaPixCD.ConsultarCobranca: sem rede")});
    }
    psp.QuandoReceberRespostaHttp = nullptr;
    EXPECT_EQ(f.Status, QStringLiteral("Sem resposta do PSP: sem rede"));
    EXPECT_EQ(f.CorStatus, TCobrancaPixCD::kVermelho);
    EXPECT_TRUE(f.IniciarTimerPagto) << "the wait goes on";
    EXPECT_FALSE(f.Encerrar);
    EXPECT_TRUE(f.FPodeCancelar);
    EXPECT_EQ(f.fFluxoDados.QtdConsultas, 1);
    fake.Paga(f.fFluxoDados.TxID);
    f.IniciarTimerPagto = false;
    f.ConsultaPagtoTimer();
    EXPECT_EQ(f.Status, QStringLiteral("PAGAMENTO FINALIZADO"));
    EXPECT_TRUE(f.Encerrar);
    return true;
  });
  const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(12.3);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->Sucesso);
}

// No answer from the provider while a cancel is revised ends the charge as not paid, with the reason; while a
// refund in process is followed, the timed query says so, logs it, and the refund is followed on until done.
TEST_F(CobrancaPix, NoAnswerWhileCancellingEndsTheChargeAndWhileFollowingARefundWaitsOn)
{
  presenter->respostas[kPergunta] = true;
  const auto semRede = [](const char* verbo) {
    return [verbo](const QString&, const QString& metodo, const QList<QPair<QByteArray, QByteArray>>&, int&,
                   QByteArray&) {
      if (metodo == QLatin1String(verbo)) throw bv::Exception(QStringLiteral("sem rede"));
    };
  };
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
    f.IniciaFluxo();
    EXPECT_TRUE(f.FPodeCancelar);
    pix->DM().PSP()->QuandoReceberRespostaHttp = semRede("PATCH");
    f.Cancelar();
    pix->DM().PSP()->QuandoReceberRespostaHttp = nullptr;
    EXPECT_EQ(f.Status, QStringLiteral("sem rede"));
    EXPECT_EQ(f.CorStatus, TCobrancaPixCD::kVermelho);
    EXPECT_TRUE(f.fFluxoDados.EmErro);
    EXPECT_TRUE(f.Encerrar);
    EXPECT_FALSE(f.IniciarTimerPagto);
    return true;
  });
  const std::unique_ptr<TRespostaTEF> r = pix->EfetuaPagamento(12.3);
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->Sucesso);

  pagaAntesDaConsulta = 1;
  EsperaJanela();
  const int cod = F::InserePagamento(10, 20, 80);
  ASSERT_GT(cod, 0);
  fake.DevolucaoPendente = 2; // the request's own query and the first timed one find it in process
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& f = dynamic_cast<bv::qrcharges::TPedidoCobrancaPixCD&>(p).Fluxo;
    f.IniciaFluxo();
    EXPECT_TRUE(f.IniciarTimerDevolucao);
    f.IniciarTimerDevolucao = false;
    pix->DM().PSP()->QuandoReceberRespostaHttp = semRede("GET");
    {
      LogGravado log;
      f.ConsultaDevolucaoTimer();
      EXPECT_EQ(log.erros, QStringList{QStringLiteral("TFCobrancaPixCD.ConsultarDevolucao: sem rede")});
    }
    pix->DM().PSP()->QuandoReceberRespostaHttp = nullptr;
    EXPECT_EQ(f.Status, QStringLiteral("Sem resposta do PSP: sem rede"));
    EXPECT_EQ(f.CorStatus, TCobrancaPixCD::kVermelho);
    EXPECT_TRUE(f.IniciarTimerDevolucao) << "the refund is followed on";
    EXPECT_FALSE(f.Encerrar);
    for (int n = 0; n < 5 && f.IniciarTimerDevolucao; ++n) {
      f.IniciarTimerDevolucao = false;
      f.ConsultaDevolucaoTimer();
    }
    statusFinal = f.Status;
    EXPECT_TRUE(f.Encerrar);
    return true;
  });
  auto venda = TController_Venda::GetVenda(10);
  EXPECT_TRUE(F::ExcluiPagamento(cod, *venda)) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(statusFinal, QStringLiteral("PAGAMENTO DEVOLVIDO"));
}

TEST_F(CobrancaPix, CertificateFilesTheSettingsNameMustBeReadable)
{
  QDir().mkpath(pasta);
  {
    QFile f(QDir(pasta).filePath("loja.pfx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("pfx");
  }
  struct Caso {
    const char* nome;
    const char* arquivo;
    bool aceito;
    const char* erro;
    const char* senha = "senha";
  };
  const Caso casos[] = {
      {"a file in the folder", "loja.pfx", true, ""},
      {"a missing file", "outra.pfx", false, "Arquivo de certificado PIX não encontrado ou sem leitura: "},
      {"a name reaching outside the folder", "../loja.pfx", false, "Nome de arquivo de certificado PIX inválido"},
      {"a password outside ASCII, in the station's 8-bit text", "loja.pfx", true, "", "señá"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TDMPixCD dm({{QStringLiteral("Bradesco"), [this] { return PspDoFake(fake, CertificadosPix().Ca); }, true, true}});
    TConfiguracaoPix cfg;
    cfg.Psp = QStringLiteral("Bradesco");
    cfg.Chavepix = fake.ChavePix;
    cfg.Arqpfx = QString::fromUtf8(c.arquivo);
    cfg.Senhapfx = QString::fromUtf8(c.senha);
    auto* psp = dynamic_cast<kit::pix::TKitPSPCertificate*>(dm.ConfiguraPSP(cfg, pasta));
    EXPECT_EQ(psp != nullptr, c.aceito) << dm.UltimoErro().toStdString();
    EXPECT_EQ(dm.PSP() != nullptr, c.aceito);
    EXPECT_TRUE(*c.erro ? dm.UltimoErro().startsWith(QString::fromUtf8(c.erro)) : dm.UltimoErro().isEmpty())
        << dm.UltimoErro().toStdString();
    if (psp) {
      EXPECT_EQ(psp->ArquivoPFX(), QDir(pasta).filePath("loja.pfx"));
      EXPECT_EQ(psp->SenhaPFX(), QString::fromUtf8(c.senha).toLocal8Bit());
    }
  }
}

// What the PIX object does not catch reaches its caller: a database failure while the settings or the
// stored record are read, and a PIX key the component refuses at login.
TEST_F(CobrancaPix, FailuresOfTheSettingsTheStoredRecordAndTheKeyReachTheCaller)
{
  Executa("insert into respostatef (codrespostatef, e2e, valortotal, sucesso) values "
          "(61, 'E12345678202612161200abcdefghijk', 10, true)");
  const auto falha = [](const std::function<void()>& f) {
    try {
      f();
    } catch (const std::exception& e) {
      return QString::fromUtf8(e.what());
    }
    return QString();
  };
  struct Caso {
    const char* nome;
    const char* tabela; // renamed away while the step runs; none: the key is refused
    bool refund;        // the step: a refund of record 61, else a new object initialised as at login
    const char* texto;
  };
  const Caso casos[] = {
      {"the stored record cannot be read", "respostatef", true, "respostatef"},
      {"the settings cannot be read", "configuracaopix", false, "configuracaopix"},
      {"a key the component refuses", nullptr, false, "Chave Inválida: chave qualquer"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    const auto passo = [&] {
      if (c.refund)
        pix->EstornarPagamento(61);
      else
        NovoPix();
    };
    QString texto;
    if (c.tabela) {
      const auto f = FalhaBanco::SemRelacao(QString::fromLatin1(c.tabela), QStringLiteral("table"));
      texto = falha(passo);
    } else {
      Executa("update configuracaopix set chavepix = 'chave qualquer'");
      texto = falha(passo);
      ConfiguraPix(QStringLiteral("true"), QStringLiteral("Itaú"));
    }
    EXPECT_TRUE(texto.contains(QString::fromUtf8(c.texto))) << texto.toStdString();
    EXPECT_TRUE(presenter->janelasVistas.isEmpty());
    EXPECT_EQ(Respostas(), 1);
  }
}

// The program's provider table: the name chosen whole and case-sensitively, and each driver given the
// settings its row takes (the PFX pair or the key and certificate pair; Sicoob no client secret).
TEST_F(CobrancaPix, EachProviderNameGetsItsDriverAndItsSettings)
{
  QDir().mkpath(pasta);
  for (const char* nome : {"loja.pfx", "chave.key", "cert.pem"}) {
    QFile f(QDir(pasta).filePath(QString::fromLatin1(nome)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  TConfiguracaoPix cfg;
  cfg.Chavepix = fake.ChavePix;
  cfg.Clientid = QStringLiteral("id-cliente");
  cfg.Clientsecret = QStringLiteral("segredo-cliente");
  cfg.Consumerkey = QStringLiteral("id-consumidor");
  cfg.Consumersecret = QStringLiteral("segredo-consumidor");
  cfg.Developerapplicationkey = QStringLiteral("chave-dev");
  cfg.AccessToken = QStringLiteral("token-mp");
  cfg.Arqpfx = QStringLiteral("loja.pfx");
  cfg.Senhapfx = QStringLiteral("senha");
  cfg.Arqchaveprivada = QStringLiteral("chave.key");
  cfg.Arqcertificado = QStringLiteral("cert.pem");
  enum Par { Nenhum, Pfx, Pem };
  struct Caso {
    const char* psp;
    bool escolhido;
    const char* id;
    const char* segredo;
    Par par;
  };
  const Caso casos[] = {
      {"Banco do Brasil", true, "id-cliente", "segredo-cliente", Pfx},
      {"Itaú", true, "id-cliente", "segredo-cliente", Pem},
      {"Santander", true, "id-consumidor", "segredo-consumidor", Pfx},
      {"Sicredi", true, "id-cliente", "segredo-cliente", Pem},
      {"Sicoob", true, "id-cliente", "", Pem},
      {"PagSeguro", true, "id-cliente", "segredo-cliente", Pem},
      {"Bradesco", true, "id-cliente", "segredo-cliente", Pfx},
      {"Inter", true, "id-cliente", "segredo-cliente", Pem},
      {"Mercado Pago", true, "", "", Nenhum},
      {"Itau", false, nullptr, "", Nenhum},
      {"itaú", false, nullptr, "", Nenhum},
      {"banco do brasil", false, nullptr, "", Nenhum},
      {"Inter ", false, nullptr, "", Nenhum},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.psp);
    TDMPixCD dm;
    cfg.Psp = QString::fromUtf8(c.psp);
    kit::pix::TKitPSP* psp = dm.ConfiguraPSP(cfg, pasta);
    ASSERT_EQ(psp != nullptr, c.escolhido) << dm.UltimoErro().toStdString();
    EXPECT_EQ(dm.KitPixCD1.PSP(), psp);
    if (!psp) {
      EXPECT_EQ(dm.UltimoErro(), QStringLiteral("PSP não configurado: \"") + cfg.Psp + '"');
      continue;
    }
    EXPECT_EQ(psp->ChavePIX(), fake.ChavePix);
    EXPECT_EQ(psp->ScopesToString(psp->Scopes), QStringLiteral("cob.write cob.read pix.write pix.read"));
    const auto& a = dm.KitPixCD1.DadosAutomacao;
    EXPECT_EQ(QStringList({a.NomeSoftwareHouse, a.NomeAplicacao, a.VersaoAplicacao}),
              QStringList({"Projeto Kit", "KitPIXCDTeste", "1.0"}));
    EXPECT_EQ(dm.KitPixCD1.Recebedor.CodCategoriaComerciante(), 0);
    if (c.id) EXPECT_EQ(psp->ClientID(), QString::fromUtf8(c.id));
    EXPECT_EQ(psp->ClientSecret(), QString::fromUtf8(c.segredo));
    auto* cert = dynamic_cast<kit::pix::TKitPSPCertificate*>(psp);
    EXPECT_EQ(cert != nullptr, c.par != Nenhum);
    if (cert) {
      EXPECT_EQ(cert->ArquivoPFX(), c.par == Pfx ? QDir(pasta).filePath("loja.pfx") : QString());
      EXPECT_EQ(cert->SenhaPFX(), c.par == Pfx ? QByteArray("senha") : QByteArray());
      EXPECT_EQ(cert->ArquivoChavePrivada(), c.par == Pem ? QDir(pasta).filePath("chave.key") : QString());
      EXPECT_EQ(cert->ArquivoCertificado(), c.par == Pem ? QDir(pasta).filePath("cert.pem") : QString());
    }
    if (auto* bb = dynamic_cast<kit::pix::TKitPSPBancoDoBrasil*>(psp)) {
      EXPECT_EQ(bb->DeveloperApplicationKey, QStringLiteral("chave-dev"));
      EXPECT_EQ(bb->BBAPIVersao, kit::pix::TKitBBAPIVersao::apiVersao2);
    }
    if (auto* mp = dynamic_cast<kit::pix::TKitPSPMercadoPago*>(psp))
      EXPECT_EQ(mp->AccessToken(), QStringLiteral("token-mp"));
  }
  // Santander takes its consumer pair even when the settings leave it empty, never the client pair.
  cfg.Psp = QStringLiteral("Santander");
  cfg.Consumerkey.clear();
  cfg.Consumersecret.clear();
  TDMPixCD dm;
  kit::pix::TKitPSP* santander = dm.ConfiguraPSP(cfg, pasta);
  ASSERT_NE(santander, nullptr);
  EXPECT_TRUE(santander->ClientID().isEmpty());
  EXPECT_TRUE(santander->ClientSecret().isEmpty());
}

// The demo provider as scripts/run.sh sets it up: with no key stored the locations' signature is checked
// by the provider's key set, as with a real provider; a key named by the file is used instead.
TEST_F(CobrancaPix, DemoProviderFromPixIni)
{
  const QString dir = QDir(TempDir()).filePath("pixini");
  QDir().mkpath(dir);
  QFile::remove(QDir(dir).filePath("pix.ini"));
  EXPECT_THROW(CriaPspDemonstracao(dir), std::exception); // no pix.ini: no address
  const QString chave = QDir(dir).filePath("location.pem");
  {
    QFile k(chave);
    ASSERT_TRUE(k.open(QIODevice::WriteOnly));
    k.write(fake.ChavePublicaPem());
  }
  for (const bool guardada : {false, true}) {
    SCOPED_TRACE(guardada ? "stored key" : "no stored key");
    fake.https.requisicoes.Clear();
    {
      QFile f(QDir(dir).filePath("pix.ini"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(QStringLiteral("[PSP Demonstração]\r\nUrl=%1\r\nUrlToken=%2\r\nArquivoCA=%3\r\n")
                  .arg(fake.Url(), fake.UrlToken(), CertificadosPix().Ca)
                  .toUtf8());
      if (guardada) f.write(QStringLiteral("ChavePublica=%1\r\n").arg(chave).toUtf8());
    }
    std::vector<TProvedorPix> provedores{
        {QStringLiteral("PSP Demonstração"), [dir] { return CriaPspDemonstracao(dir); }, true, false}};
    pix = std::make_shared<TbvPixCD>(std::move(provedores), pasta);
    ConfiguraPix(QStringLiteral("true"), QStringLiteral("PSP Demonstração"));
    pix->Inicializa();
    pagaAntesDaConsulta = 1;
    EsperaJanela();
    const auto r = pix->EfetuaPagamento(7.5);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Sucesso) << statusVistos.join('|').toStdString();
    EXPECT_EQ(r->Rede, QStringLiteral("PSP_PSP Demonstração"));
    ASSERT_GT(r->Codrespostatef, 0);
    EXPECT_TRUE(TController_RespostaTEF::Get(r->Codrespostatef)->Qrcode.startsWith(QStringLiteral("000201")));
    EXPECT_EQ(Pedidos(fake, "GET", "/jwks"), guardada ? 0 : 1);
  }
  // A key file the section names and that cannot be read is refused, not taken for no key.
  QFile::remove(chave);
  EXPECT_THROW(CriaPspDemonstracao(dir), std::exception);
}

} // namespace test_cobrancapix
