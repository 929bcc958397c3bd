// A sale paid by TEF debit on the stand-in TEF library and by dynamic PIX on the fake PSP, voided from the
// sales viewer: the card transaction cancelled at the TEF client with the stored answer's value and NSU,
// the PIX refunded at the provider, each line marked by its reversal; a refusal leaves its line live and
// the payment menu reverses it afterwards.
#include "entities/nfce/Controller.NFce.h"
#include "entities/till/bvLigacaoVenda.h"
#include "payment/records/bvLigacaoPaymentRecords.h"
#include "frame/bvGanchos.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "platform/report/bvRelatorio.h"
#include "tef/pdv/uTefApi.h"
#include "till/uVisualizarVendasRegras.h"

#include "ambiente_pix.h"
#include "support/bvTestCliSiTef.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMain.h"

#include <QFile>
#include <QGuiApplication>

namespace test_estornovenda {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

// The card receipts are laid out with fonts: a GUI application.
[[maybe_unused]] const bool kAplicacaoGrafica =
    bvtest::SetAppFactory([](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace bvtest;
using F = TFuncoesPagamentoPDV;
using bv::tef::TbvTefApi;

const QString kDebito = QStringLiteral("funcao 2\n"
                                       "cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\n"
                                       "cmd 0 156 0 0 REDE TESTE\n"
                                       "cmd 0 134 0 0 123456\n"
                                       "cmd 0 135 0 0 AUT77\n"
                                       "cmd 0 100 0 0 0100\n"
                                       "cmd 0 121 0 0 COMPROVANTE DEBITO\\r\\nVALOR 10,00\\r\\n\n"
                                       "cmd 0 133 0 0 998877\n"
                                       "fim 0\n");
// The client's cancellation asks the value and the NSU of the transaction, then the card at the pin pad.
const QString kCancelamento = QStringLiteral("funcao 200\n"
                                             "cmd 34 146 1 12 Valor da Transacao\n"
                                             "espera 10,00\n"
                                             "cmd 30 516 1 12 NSU da Transacao\n"
                                             "espera 123456\n"
                                             "cmd 1 0 0 0 PASSE O CARTAO NO PINPAD\n"
                                             "cmd 0 156 0 0 REDE TESTE\n"
                                             "cmd 0 134 0 0 654321\n"
                                             "cmd 0 121 0 0 COMPROVANTE CANCELAMENTO\\r\\n\n"
                                             "cmd 0 133 0 0 998878\n"
                                             "fim 0\n");
const QString kCancelamentoNegado = QStringLiteral("funcao 200\n"
                                                   "cmd 1 0 0 0 TRANSACAO NAO ENCONTRADA\n"
                                                   "fim 5\n");

class EstornoVenda : public AmbientePix {
protected:
  CliSiTefSimulada sim;
  std::shared_ptr<TbvTefApi> tef;
  std::unique_ptr<TDMConexao> conexao; // the station's settings, which send the receipts to the preview

  void SetUp() override
  {
    AmbientePix::SetUp();
    bv::LigaVendaAoCaixa();
    bv::LigaPaymentRecords();
    bv::ganchos::VisualizaRelatorio = [](const bv::report::RelatorioPreparado&, const std::function<void()>&) {};
    Executa("update configuracao set tefip = true, pdvvisualizarimpressoes = true, cancelamentosenha = false;"
            "update configuracao2 set tef_codigoloja = '00000000', tef_ip = '127.0.0.1';"
            "update caixa set portapinpad = 'COM1'; update formapagamento set tef_tipo = 'Débito' "
            "where codformapagamento = 3; update venda set dataemisao = current_date where codvenda = 10");
    GravaEmitenteTef();
    conexao = std::make_unique<TDMConexao>();
    SetCoordinates(conexao->DBPostgres, PgSchema());
    conexao->DBPostgres.Connect();
    RelerConfiguracao();
    ReabreConfiguracao();
  }
  void TearDown() override
  {
    Tef(nullptr);
    tef.reset();
    conexao.reset();
    AmbientePix::TearDown();
  }
  // Sale 10 paid 10,00 by TEF debit (confirmed, as a finished sale has it) and 8,90 by PIX; the NFC-e in
  // contingency on a till in contingency. The codes of the two lines.
  std::pair<int, int> VendaPaga(const QString& cancelamentos) { return VendaPagaComRoteiro(kDebito + cancelamentos); }
  std::pair<int, int> VendaPagaComRoteiro(const QString& roteiro)
  {
    sim.Grava(roteiro);
    tef = std::make_shared<TbvTefApi>(1);
    tef->PastaBiblioteca = CliSiTefSimulada::PastaBiblioteca();
    tef->DiretorioTrabalho = sim.PastaTrabalho();
    Tef(tef);
    EXPECT_TRUE(tef->Inicializa());
    const int cartao = F::InserePagamento(10, Cartao, 10);
    pagaAntesDaConsulta = 1;
    EsperaJanela();
    const int pix = F::InserePagamento(10, 20, 8.9);
    EXPECT_GT(cartao, 0);
    EXPECT_GT(pix, 0);
    tef->FinalizaVenda(10, false);
    auto nfce = TController_NFce::GetNFce(10);
    nfce->Status = QStringLiteral("Contingência");
    TController_NFce::Salvar(*nfce);
    Executa("update caixa set emcontigencia = true");
    RelerCaixa();
    sim.LimpaDiario();
    fake.https.requisicoes.Clear();
    presenter->vistos.clear();
    return {cartao, pix};
  }
  static int Estorno(int codpgtomovimentoecf)
  {
    return Texto("select coalesce(codrespostatefcancelamento, 0) from pgtomovimentoecf where "
                 "codpgtomovimentoecf = :c",
                 {{"c", codpgtomovimentoecf}})
        .toInt();
  }
  int Devolucoes() const
  {
    int n = 0;
    for (const auto& q : fake.https.requisicoes.Todos())
      if (q.Metodo == "PUT" && q.Caminho.contains("/devolucao/")) ++n;
    return n;
  }
  // The viewer's "Cancelar" on sale 10, the justification typed.
  static void Cancela(TVisualizarVendasRegras& r, PresenterTeste& presenter)
  {
    r.FiltroStatus = QStringLiteral("Todos");
    r.Mostrado();
    ASSERT_EQ(r.Linhas.size(), 1u);
    ASSERT_EQ(r.Linhas[0].Codvenda, 10);
    presenter.campos = {QStringLiteral("Cliente desistiu da compra")};
    r.Cancelar(0);
  }
};

TEST_F(EstornoVenda, VoidingFromTheViewerReversesTheCardAndRefundsThePix)
{
  const auto [cartao, pix] = VendaPaga(kCancelamento);
  EsperaJanela();
  TVisualizarVendasRegras r;
  Cancela(r, *presenter);
  EXPECT_EQ(TController_NFce::GetStatus(10), QStringLiteral("Contingência Inut."));
  // The card: function 200 for the amount, its value and NSU given from the stored answer.
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|200|10,00|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_GT(Estorno(cartao), 0) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(
      Texto("select sucesso::int || '/' || coalesce(nsu, '') from respostatef where codrespostatef = :r",
            {{"r", Estorno(cartao)}}),
      QStringLiteral("1/654321"));
  EXPECT_EQ(Texto("select count(*) from respostatef where header = 'CNC'"), QStringLiteral("1"))
      << "the reversal's answer is stored once";
  // The reversal confirmed at once (a reversal left unconfirmed is undone by the client at the next start).
  EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|0|")).isEmpty())
      << qPrintable(sim.Chamadas().join(u'\n'));
  // The PIX: refunded once at the provider, its refund stored.
  EXPECT_EQ(statusFinal, QStringLiteral("Pagamento Estornado com Sucesso")) << statusVistos.join('|').toStdString();
  EXPECT_EQ(Devolucoes(), 1);
  EXPECT_GT(Estorno(pix), 0);
  EXPECT_TRUE(fake.Violacoes().isEmpty()) << fake.Violacoes().join('\n').toStdString();
  // The operator was told which card to reverse before the pin pad asked.
  EXPECT_EQ(presenter->Textos().filter(QStringLiteral("Estorno do Pagamento Cartão Débito R$ 10,00 (NSU 123456)")).size(), 1)
      << presenter->Textos().join('|').toStdString();
}

TEST_F(EstornoVenda, ARefusedReversalLeavesTheLineLiveForThePaymentMenu)
{
  const auto [cartao, pix] = VendaPaga(kCancelamentoNegado + kCancelamento);
  // The provider refuses a refund above what was paid.
  const int codResposta =
      Texto("select codrespostatef from pgtomovimentoecf where codpgtomovimentoecf = :c", {{"c", pix}})
          .toInt();
  Executa("update respostatef set valortotal = 500 where codrespostatef = :r", {{"r", codResposta}});
  EsperaJanela();
  TVisualizarVendasRegras r;
  Cancela(r, *presenter);
  EXPECT_EQ(TController_NFce::GetStatus(10), QStringLiteral("Contingência Inut."));
  EXPECT_EQ(Estorno(cartao), 0);
  EXPECT_EQ(Estorno(pix), 0);
  const QStringList textos = presenter->Textos();
  EXPECT_EQ(textos.filter(QStringLiteral("Estorno do Cartão Não Realizado: Cartão Débito R$ 10,00")).size(), 1)
      << textos.join('|').toStdString();
  EXPECT_EQ(textos.filter(QStringLiteral("Devolução PIX Não Realizada: PIX Dinâmico R$ 8,90")).size(), 1)
      << textos.join('|').toStdString();

  // The payment menu, once the cause is gone: each line reversed at its own peer.
  Executa("update respostatef set valortotal = 8.9 where codrespostatef = :r", {{"r", codResposta}});
  r.FiltroStatus = QStringLiteral("Todos");
  r.AbreListaVendas();
  ASSERT_EQ(r.Linhas.size(), 1u);
  sim.LimpaDiario();
  fake.https.requisicoes.Clear();
  for (const TPagamentoVendaLista& p : r.Pagamentos(0)) {
    ASSERT_TRUE(r.CancelarTransacaoTEFVisivel(0, p));
    if (p.Codpgtomovimentoecf == pix) EsperaJanela();
    r.CancelarTransacaoTEF(0, p);
  }
  EXPECT_GT(Estorno(cartao), 0);
  EXPECT_GT(Estorno(pix), 0);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|200|")).size(), 1);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(Devolucoes(), 1);
  for (const TPagamentoVendaLista& p : r.Pagamentos(0)) EXPECT_FALSE(r.CancelarTransacaoTEFVisivel(0, p));
}

// The demo shop's own script (scripts/run.sh plays it): its debit is reversed by the viewer's "Cancelar".
TEST_F(EstornoVenda, TheDemoShopsScriptReversesItsDebit)
{
  QFile arquivo(QStringLiteral(BV_SOURCE_DIR "/resources/tef/roteiro-demo.txt"));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  const auto [cartao, pix] = VendaPagaComRoteiro(QString::fromUtf8(arquivo.readAll()));
  // The card's acquirer is a company of its own, never the demo shop (11.222.333/0001-81).
  const QString credenciadora =
      Texto("select r.cnpjcredenciadora from respostatef r join pgtomovimentoecf p on p.codrespostatef = "
            "r.codrespostatef where p.codpgtomovimentoecf = :c",
            {{"c", cartao}});
  EXPECT_EQ(credenciadora.size(), 14);
  EXPECT_NE(credenciadora, QStringLiteral("11222333000181"));
  EsperaJanela();
  TVisualizarVendasRegras r;
  Cancela(r, *presenter);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|200|10,00|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("ERRO")).isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  ASSERT_GT(Estorno(cartao), 0) << qPrintable(presenter->Textos().join(u'|'));
  EXPECT_EQ(
      Texto("select sucesso::int || '/' || header || '/' || nsu from respostatef where codrespostatef = :r",
            {{"r", Estorno(cartao)}}),
      QStringLiteral("1/CNC/000124"));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|")).size(), 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_GT(Estorno(pix), 0);
}

} // namespace test_estornovenda
