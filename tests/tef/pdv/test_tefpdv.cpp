// The till's card-payment object on the stand-in TEF library: a payment line charged by TEF debit, its
// stored result and receipt, confirmed when the sale is finished; declined and unavailable TEF never
// counted as paid; a transaction left pending by a stopped program settled by its sale at the next start;
// an approved transaction whose storing fails; and the rules of the TEF field window.
#include "frame/bvGanchos.h"
#include "frame/cFuncoesConexaoBanco.h"
#include "frame/dbDMConexao.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "platform/report/bvRelatorio.h"
#include "tef/pdv/uDMTefApi.h"
#include "tef/pdv/uObterCampoTEFRegras.h"
#include "tef/pdv/uTefApi.h"

#include "support/bvTestCliSiTef.h"
#include "support/bvTestPagamento.h"

#include "support/bvTestMain.h"

#include <QFile>
#include <QGuiApplication>

namespace test_tefpdv {

// The card receipt is laid out with fonts: a GUI application.
[[maybe_unused]] const bool kAplicacaoGrafica =
    bvtest::SetAppFactory([](int& argc, char** argv) -> QCoreApplication* { return new QGuiApplication(argc, argv); });

using namespace bv::tef;
using F = TFuncoesPagamentoPDV;

const QString kDebito = QStringLiteral(
    "funcao 2\n"
    "cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\n"
    "cmd 0 156 0 0 REDE TESTE\n"
    "cmd 0 134 0 0 %1\n"
    "cmd 0 135 0 0 AUT77\n"
    "cmd 0 100 0 0 0100\n"
    "cmd 0 2021 0 0 4761731234560010\n"
    "cmd 0 121 0 0 COMPROVANTE DEBITO\\r\\nVALOR 40,00\\r\\n\n"
    "cmd 0 133 0 0 998877\n"
    "fim 0\n");

class TefPdv : public bvtest::AmbientePagamento {
protected:
  bvtest::CliSiTefSimulada sim;
  std::shared_ptr<TbvTefApi> tef;
  int impressos = 0;

  void SetUp() override
  {
    AmbientePagamento::SetUp();
    bv::LigaPaymentRoad();
    bv::ganchos::VisualizaRelatorio = [this](const bv::report::RelatorioPreparado&, const std::function<void()>&) {
      ++impressos;
    };
    Executa("update configuracao set tefip = true, pdvvisualizarimpressoes = true; update configuracao2 set tef_codigoloja = '00000000', "
            "tef_ip = '127.0.0.1'; update caixa set portapinpad = 'COM1';"
            "update formapagamento set tef_tipo = 'Débito' where codformapagamento = 3;");
    dm->TabConfiguracao.Close();
    dm->TabConfiguracao.Open();
  }
  void TearDown() override
  {
    if (dm) dm->bvTef.reset();
    tef.reset();
    AmbientePagamento::TearDown();
  }
  std::shared_ptr<TbvTefApi> Novo(const QString& pasta = bvtest::CliSiTefSimulada::PastaBiblioteca())
  {
    auto t = std::make_shared<TbvTefApi>(1);
    t->PastaBiblioteca = pasta;
    t->DiretorioTrabalho = sim.PastaTrabalho();
    return t;
  }
  void Liga(std::shared_ptr<TbvTefApi> t)
  {
    tef = std::move(t);
    dm->bvTef = tef;
  }
  bool Visto(const QString& inicio) const
  {
    for (const auto& p : presenter->vistos)
      if (p.Texto.startsWith(inicio)) return true;
    return false;
  }
};

TEST_F(TefPdv, DebitoAprovadoGravadoImpressoEConfirmadoAoFinalizar)
{
  // The station's settings, which choose the receipt's preview.
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  ReabreConfiguracao();
  sim.Grava(kDebito.arg("123456"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_EQ(sim.Chamadas(QStringLiteral("ConfiguraIntSiTefInterativoEx|")).value(0),
            QStringLiteral("ConfiguraIntSiTefInterativoEx|127.0.0.1|00000000|BV000001|0|"
                           "[PortaPinPad=1;VersaoAutomacaoCielo=Talis14   ]"));
  const int cod = F::InserePagamento(10, Cartao, 40);
  ASSERT_GT(cod, 0);
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|40,00|")).size() == 1)
      << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(Valor(QStringLiteral("select tef::int || '/' || cancelado::int from pgtomovimentoecf where "
                                 "codpgtomovimentoecf = %1").arg(cod)),
            QStringLiteral("1/0"));
  EXPECT_EQ(Valor(QStringLiteral("select r.nsu || '/' || r.sucesso::int || '/' || r.debito::int || '/' || r.bin from "
                                 "respostatef r join pgtomovimentoecf p on p.codrespostatef = r.codrespostatef "
                                 "where p.codpgtomovimentoecf = %1").arg(cod)),
            QStringLiteral("123456/1/1/476173"));
  EXPECT_TRUE(Valor(QStringLiteral("select r.imagemcomprovante1avia from respostatef r join pgtomovimentoecf p on "
                                   "p.codrespostatef = r.codrespostatef where p.codpgtomovimentoecf = %1").arg(cod))
                  .contains(QStringLiteral("COMPROVANTE DEBITO")));
  // Not confirmed before the sale is finished.
  EXPECT_TRUE(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|")).isEmpty());
  tef->FinalizaVenda(10, true);
  EXPECT_EQ(impressos, 1);
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1);
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|")));
  EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
}

TEST_F(TefPdv, NegadaOuSemBibliotecaNuncaContaComoPaga)
{
  sim.Grava(QStringLiteral("funcao 2\ncmd 1 0 0 0 AGUARDE\nfim 5\n"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  EXPECT_EQ(F::InserePagamento(10, Cartao, 40), 0);
  EXPECT_TRUE(Visto(QStringLiteral("Negada pelo autorizador (5)")));
  EXPECT_EQ(Valor("select count(*) from pgtomovimentoecf where not coalesce(cancelado, false)"), QStringLiteral("0"));

  presenter->vistos.clear();
  Liga(Novo(QStringLiteral("/nao/existe")));
  EXPECT_FALSE(tef->Inicializa());
  EXPECT_TRUE(Visto(QStringLiteral("Erro ao carregar método \"ConfiguraIntSiTefInterativoEx\"")));
  EXPECT_TRUE(Visto(QStringLiteral("Impossível Inicializar TEF!")));
  presenter->vistos.clear();
  EXPECT_EQ(F::InserePagamento(10, Cartao, 40), 0);
  EXPECT_TRUE(Visto(QStringLiteral("TEF Não Disponível!")));
  EXPECT_EQ(Valor("select count(*) from pgtomovimentoecf where not coalesce(cancelado, false)"), QStringLiteral("0"));
}

TEST_F(TefPdv, PendenteNoInicioResolvidaPelaVenda)
{
  struct Caso {
    const char* nome;
    int cnfe;
    QString confirma;
    QString cancelado;
  };
  for (const Caso& c : {Caso{"venda não finalizada: desfeita", 0, "0", "1"},
                        Caso{"venda finalizada: confirmada", 1, "1", "0"}}) {
    SCOPED_TRACE(c.nome);
    Executa("delete from pgtomovimentoecf; delete from respostatef; update venda set cnfe = 0;");
    QDir(sim.PastaTrabalho()).removeRecursively();
    sim.LimpaDiario();
    sim.Grava(kDebito.arg("555"));
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const int cod = F::InserePagamento(10, Cartao, 40);
    ASSERT_GT(cod, 0);
    Executa(QStringLiteral("update venda set cnfe = %1 where codvenda = 10").arg(c.cnfe));
    // The program stops here: the next start finds the transaction pending.
    dm->bvTef.reset();
    tef.reset();
    sim.LimpaDiario();
    Liga(Novo());
    ASSERT_TRUE(tef->Inicializa());
    const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
    ASSERT_EQ(finaliza.size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
    EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|%1|").arg(c.confirma)));
    EXPECT_EQ(Valor(QStringLiteral("select cancelado::int from pgtomovimentoecf where codpgtomovimentoecf = %1").arg(cod)),
              c.cancelado);
    EXPECT_TRUE(sim.ArquivosResposta().isEmpty());
  }
}

TEST_F(TefPdv, AprovadaNaoGravadaVaiAoDiarioEEDesfeita)
{
  sim.Grava(kDebito.arg("777"));
  Liga(Novo());
  ASSERT_TRUE(tef->Inicializa());
  Executa("alter table respostatef rename to respostatef_fora");
  const int cod = F::InserePagamento(10, Cartao, 40);
  Executa("alter table respostatef_fora rename to respostatef");
  EXPECT_EQ(cod, 0);
  EXPECT_TRUE(Visto(QStringLiteral("Transação TEF APROVADA e não gravada!")));
  QFile f(tef->ArquivoNaoGravadas());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString diario = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(diario.contains(QStringLiteral("NSU 777"))) << qPrintable(diario);
  EXPECT_TRUE(diario.contains(QStringLiteral("476173*0010")));
  EXPECT_FALSE(diario.contains(QStringLiteral("4761731234560010")));
  const QStringList finaliza = sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|"));
  ASSERT_EQ(finaliza.size(), 1);
  EXPECT_TRUE(finaliza[0].startsWith(QStringLiteral("FinalizaFuncaoSiTefInterativo|0|")));
}

TEST(CampoTEF, PedidoDoClienteTEF)
{
  TKitTEFAPIDefinicaoCampo senha;
  senha.TituloPergunta = QStringLiteral("SENHA DO GERENTE");
  senha.ValidacaoDado = valdSenhaGerente;
  EXPECT_FALSE(CampoDaDefinicao(senha).RespondidoSemJanela);
  TKitTEFAPIDefinicaoCampo taxa;
  taxa.TituloPergunta = QStringLiteral("Taxa de Embarque");
  EXPECT_TRUE(CampoDaDefinicao(taxa).RespondidoSemJanela);
  EXPECT_EQ(CampoDaDefinicao(taxa).Resposta, QStringLiteral("0.00"));
  TKitTEFAPIDefinicaoCampo valor;
  valor.TipoDeEntrada = tedNumerico;
  valor.MascaraDeCaptura = QStringLiteral("@@@@@@@@@,@@");
  EXPECT_EQ(CampoDaDefinicao(valor).Tipo, tcoCurrency);
  valor.MascaraDeCaptura = QStringLiteral("@,@@");
  EXPECT_EQ(CampoDaDefinicao(valor).Tipo, tcoDecimal);
  valor.TipoDeEntrada = tedApenasLeitura;
  EXPECT_TRUE(CampoDaDefinicao(valor).SomenteLeitura);
}

TEST(CampoTEF, DigitacaoPorTipo)
{
  // Types the characters one by one as the window does, and returns what the box shows.
  auto digita = [](TRegrasObterCampoTEF& r, const QString& teclas, QStringList* passos = nullptr) {
    QString t = r.AoMostrar({});
    for (QChar c : teclas) {
      const auto a = r.Filtra(c, t);
      if (!a) continue;
      t = r.AposMudanca(t + *a);
      if (passos) *passos << t;
    }
    return t;
  };
  TRegrasObterCampoTEF moeda;
  moeda.TipoCampo = tcoCurrency;
  moeda.TamanhoMaximo = 4;
  QStringList passos;
  const QString t = digita(moeda, QStringLiteral("12345"), &passos);
  EXPECT_EQ(passos, (QStringList{QStringLiteral("R$ 0,01"), QStringLiteral("R$ 0,12"), QStringLiteral("R$ 1,23"),
                                 QStringLiteral("R$ 12,34")}));
  EXPECT_EQ(moeda.Resposta(t), QStringLiteral("12.34"));

  TRegrasObterCampoTEF dec;
  dec.TipoCampo = tcoDecimal;
  EXPECT_EQ(digita(dec, QStringLiteral("123456")), QStringLiteral("1234,56"));
  TRegrasObterCampoTEF grande;
  grande.TipoCampo = tcoCurrency;
  EXPECT_EQ(grande.Resposta(QStringLiteral("99999999999")), QStringLiteral("0.00"));

  TRegrasObterCampoTEF alfa, alfanum;
  alfa.TipoCampo = tcoAlfa;
  alfanum.TipoCampo = tcoAlfaNum;
  EXPECT_EQ(digita(alfa, QStringLiteral("a1b ")), QStringLiteral("AB"));
  EXPECT_EQ(digita(alfanum, QStringLiteral("a1b ")), QStringLiteral("A1B"));

  TRegrasObterCampoTEF mascara;
  mascara.SetMascara(QStringLiteral("@@/@@"));
  EXPECT_EQ(digita(mascara, QStringLiteral("123")), QStringLiteral("12/3"));
  EXPECT_EQ(mascara.TamanhoMinimo, 4);
  EXPECT_EQ(mascara.TamanhoMaximo, 4);
  EXPECT_EQ(mascara.Resposta(QStringLiteral("12/34")), QStringLiteral("1234"));
  EXPECT_EQ(mascara.ValidaConfirmacao(QStringLiteral("12")), QStringLiteral("O Tamanho Mínimo para este campo e: 4"));
  EXPECT_EQ(mascara.ValidaConfirmacao(QStringLiteral("12/34")), QString());
}

} // namespace test_tefpdv
