// The touch comanda till as a customer uses it, offscreen: "INICIAR", two comandas read on the reader,
// their consumption, "DÉBITO" on the card terminal of the stand-in TEF library; the comandas joined into
// one sale whose NFC-e (in contingency) is valid against the schema, and the NFC-e and the card receipt on
// the test's print queue.
#include "entities/nfce/Controller.XmlVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "frame/bvGanchos.h"
#include "frame/dbDMConexao.h"
#include "platform/os/bvSom.h"
#include "platform/ui/bvComponentes.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestCliSiTef.h"
#include "support/bvTestEsquemaNFe.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestMain.h"
#include "support/bvTestSefaz.h"
#include "support/fakes/bvFakeCups.h"
#include "tables/touch/uFuncoesComandaTouch.h"
#include "tables/touch/ui/bvLigacaoTablesTouchUi.h"
#include "tables/touch/ui/uctJanela.h"
#include "tables/touch/ui/uctTelas.h"
#include "tef/RegistroTef.h"
#include "tef/pdv/bvLigacaoTefPdv.h"
#include "tef/pdv/uTefApi.h"
#include "till/bvEstacao.h"
#include "till/reports/bvLigacaoTillReports.h"

#include <QApplication>
#include <QColor>
#include <QDialog>
#include <QGuiApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

BVTEST_USE_QAPPLICATION();

namespace test_comandatouchjanelas {

namespace {

using bvtest::Coluna;
using bvtest::Texto;
using bvtest::banco::Propria;

const QString kFila = QStringLiteral("comandatouch");

// The stand-in terminal: a debit approved after the card is read, with both copies of its receipt.
const QString kDebito = QStringLiteral(
    "funcao 2\n"
    "cmd 1 0 0 0 INSIRA OU PASSE O CARTAO\n"
    "cmd 0 156 0 0 REDE TESTE\n"
    "cmd 0 134 0 0 000123\n"
    "cmd 0 135 0 0 AUT77\n"
    "cmd 0 100 0 0 0100\n"
    "cmd 0 2021 0 0 4761731234560010\n"
    "cmd 0 950 0 0 11222333000181\n"
    "cmd 0 951 0 0 02\n"
    "cmd 0 952 0 0 AUT77\n"
    "cmd 0 953 0 0 00125\n"
    "cmd 0 121 0 0 COMPROVANTE DEBITO\\r\\nVIA DO CLIENTE\\r\\n\n"
    "cmd 0 122 0 0 COMPROVANTE DEBITO\\r\\nVIA DO ESTABELECIMENTO\\r\\n\n"
    "cmd 0 133 0 0 998877\n"
    "fim 0\n");

QString TextoPdf(const QByteArray& pdf)
{
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
  p.write(pdf);
  p.closeWriteChannel();
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs acao on the window of that name once it is on top and holds the keyboard (on a window system the
// reader's keys go to the focus window only), from the event loop, without waiting in it (a window's modal
// loop goes on meanwhile). After 30 s the step is recorded as missing and every window is shut, so the run
// unwinds.
void Quando(QStringList& falhas, const char* nome, std::function<void(QWidget*)> acao)
{
  auto* t = new QTimer;
  t->setInterval(50);
  auto tentativas = std::make_shared<int>(0);
  QObject::connect(t, &QTimer::timeout, [t, tentativas, nome, acao, &falhas] {
    QWidget* w = QApplication::activeModalWidget();
    const bool visivel = w && w->objectName() == QLatin1String(nome) && w->isVisible();
    if (visivel && w->windowHandle() && QGuiApplication::focusWindow() == w->windowHandle()) {
      t->stop();
      t->deleteLater();
      acao(w);
      return;
    }
    if (++*tentativas < 600) return;
    falhas << QString::fromLatin1(nome) + (visivel ? QStringLiteral(" (without the keyboard)") : QString());
    if (w)
      static_cast<QDialog*>(w)->reject();
    else {
      t->stop();
      t->deleteLater();
    }
  });
  t->start();
}

template <class T = QPushButton>
T* Filho(QWidget* w, const char* nome)
{
  return w ? w->findChild<T*>(QLatin1String(nome)) : nullptr;
}

// On the shared till fixture, the main data module on till 1, whose datasets the comanda windows read.
class ComandaTouchJanelas : public bvtest::Caixa {
protected:
  ComandaTouchJanelas() : Caixa(Posto::Modulo) {}
  bvtest::CliSiTefSimulada sim;
  std::unique_ptr<bvtest::fakes::FakeCups> cups;
  std::unique_ptr<TDMConexao> conexao; // the station's settings, which the card receipt's printing reads

  void SetUp() override
  {
    bv::EsvaziaGanchos();
    presenter->padrao = true;
    bvtest::LigaCaixa();
    bv::RegistraEntidadesTef();
    bv::LigaTillReports();
    bv::LigaTefPdv();
    bv::LigaTablesTouchUi();
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("9.9"); };
    bvtest::Executa(
        Propria(),
        QStringLiteral(
            "delete from livrocaixa; delete from parcelastef; delete from pgtomovimentoecf; delete from respostatef; "
            "delete from produtovenda; delete from xmlvenda; delete from nfce; delete from venda; "
            "delete from pagamentoparcial; delete from bloqueiadelete; delete from produtopedido; delete from pedido; delete from mesa; "
            "delete from produto; delete from unidademedida; delete from formapagamento; delete from caixa; "
            "delete from modeloserie; delete from configuracao; delete from configuracao2; delete from configuracaonfce; "
            "delete from emitente; delete from cidade; delete from regimetributario; delete from ncm; delete from cfop; "
            "delete from aliquotaecf; delete from grupo"));
    bvtest::GravaLojaFiscal(Propria(), {.RazaoSocial = QStringLiteral("Bar Teste Ltda"),
                                        .NomeFantasia = QStringLiteral("Bar Teste"),
                                        .NumeroInicioNF = 41,
                                        .Certificado = &bvtest::CertificadosSefaz()});
    bvtest::Executa(
        Propria(),
        QStringLiteral(
            "insert into cfop (codcfop, codigo, nomecfop) values (1, 5102, 'Venda de mercadoria');"
            "insert into aliquotaecf (cti, aliquota, codcfopsaida) values ('TTT', 18, 1);"
            "insert into ncm (ncm) values ('22030000');"
            "insert into grupo (codgrupo, descricao, nomegrupo) values (1, 'Bar', 'Bar');"
            "insert into configuracao (codconfiguracao, pis, cofins, reduziricmsbasepiscofins, contingenciaforcada, tefip, "
            "pdvvisualizarimpressoes) values (1, 1.65, 7.6, false, true, true, false);"
            "insert into configuracao2 (codconfiguracao, ativaregrasreforma, pdvcomandatouchfpcredito, pdvcomandatouchfpdebito, "
            "tef_codigoloja, tef_ip) values (1, false, 3, 3, '00000000', '127.0.0.1');"
            "select setval(pg_get_serial_sequence('modeloserie', 'codmodeloserie'), 10);"
            "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
            "autoatendimento, pdvcomandatouch, portapinpad, emcontigencia, qtdemcontigencia) values (1, '007', 1, "
            "'Livre', '', true, false, false, true, 'COM1', false, 0);"
            "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
            "insert into produto (codproduto, descricao, codgrupo, unidademedida, quantidade, preco, inativo, tipo, cst, "
            "csosn, cti, aliquotaicms, ncm, codcfop, cstpis, cstcofins) values "
            "(1, 'Chope 300ml', 1, 'UN', 100, 12, false, 'Normal', '000', '102', 'TTT', 18, '22030000', 1, '01', '01'), "
            "(2, 'Porção de Fritas', 1, 'UN', 100, 25, false, 'Normal', '000', '102', 'TTT', 18, '22030000', 1, '01', "
            "'01');"
            "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, tef_tipo, cartaopos, "
            "valorminimo, obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, "
            "nomepagamentonfce, exibirpdv) values (3, 'Cartão Débito', false, true, 'Débito', false, 0, false, 0, 0, "
            "false, 'Cartão de Débito', true);"
            "insert into mesa (codmesa, nome, status, codpedido) values (1, '7', 'ABERTA', 40), (2, '8', 'ABERTA', 41);"
            "insert into pedido (codpedido, codmesa, fechado, cancelado, dataemisao) values "
            "(40, 1, false, false, current_date), (41, 2, false, false, current_date);"
            "insert into produtopedido (codpedido, codproduto, quantidade, valorunitario, valortotal, totalproduto, "
            "situacao, sequenciaacrescimo, datahorainsercao) values "
            "(40, 1, 2, 12, 24, 24, 'Válido', 0, now()), (41, 2, 1, 25, 25, 25, 'Válido', 0, now());"));
    cups = std::make_unique<bvtest::fakes::FakeCups>(kFila);
    AbreCaixa();
    dm->TabConfiguracao.Open();
    dm->TabConfiguracao2.Open();
    conexao = bvtest::caixa::Estacao();
    sim.Grava(kDebito);
    auto tef = std::make_shared<bv::tef::TbvTefApi>(1);
    tef->PastaBiblioteca = bvtest::CliSiTefSimulada::PastaBiblioteca();
    tef->DiretorioTrabalho = sim.PastaTrabalho();
    ASSERT_TRUE(tef->Inicializa()) << presenter->Textos().join(u'|').toStdString();
    Tef(tef);
  }
  void TearDown() override
  {
    Tef(nullptr);
    Caixa::TearDown();
    conexao.reset();
    cups.reset();
  }
};

TEST_F(ComandaTouchJanelas, TwoComandasReadJoinedPaidByDebitAndInvoiced)
{
  // The thank-you sound is off in this shop.
  struct Tocador final : bv::os::TocadorSom {
    QStringList tocados;
    void Toca(const QString& a, bool) override { tocados << a; }
    void Para() override {}
  };
  const auto tocador = std::make_shared<Tocador>();
  const std::shared_ptr<void> devolve(nullptr, [anterior = bv::os::SetTocadorSom(tocador)](void*) {
    bv::os::SetTocadorSom(anterior);
  });
  QStringList falhas;
  QString lista, total, titulo, repetida;
  QStringList caixas, rotulos, itensVistos;
  const auto clica = [](QWidget* w, const char* botao) { QTest::mouseClick(Filho(w, botao), Qt::LeftButton); };
  Quando(falhas, "TFctPrincipal", [&](QWidget* inicio) {
    Quando(falhas, "TFctLerComanda", [&](QWidget* leitura) {
      if (Filho(leitura, "btnConfirmar")->isVisible()) falhas << QStringLiteral("CONFIRMAR with nothing read");
      // The reader types the codes and Enter; a letter between digits is ignored.
      QTest::keyClicks(leitura, QStringLiteral("0x7"));
      QTest::keyClick(leitura, Qt::Key_Return);
      QTest::keyClicks(leitura, QStringLiteral("8"));
      QTest::keyClick(leitura, Qt::Key_Return);
      // A number that is no open comanda, with comandas listed.
      QTest::keyClicks(leitura, QStringLiteral("55"));
      QTest::keyClick(leitura, Qt::Key_Return);
      titulo = Filho<QLabel>(leitura, "lbTitulo")->text();
      // A comanda read again is listed once; the title is left as it was.
      QTest::keyClicks(leitura, QStringLiteral("7"));
      QTest::keyClick(leitura, Qt::Key_Return);
      repetida = Filho<QLabel>(leitura, "lbTitulo")->text();
      for (QPushButton* b : leitura->findChildren<QPushButton*>(QStringLiteral("imgDelete")))
        lista += b->parentWidget()->findChild<QLabel*>()->text() + u';';
      Quando(falhas, "TFctExibeConsumo", [&](QWidget* consumo) {
        total = Filho<QLineEdit>(consumo, "valortotalnf")->text();
        for (const QLineEdit* e : consumo->findChildren<QLineEdit*>())
          caixas << e->objectName() + u'=' + e->text() + (e->isEnabled() ? QStringLiteral(" (enabled)") : QString());
        for (const QLabel* l : consumo->findChildren<QLabel*>())
          if (l->text() == l->text().toUpper() || l->text() == u"Total Comanda") rotulos << l->text();
        const auto* grade = Filho<QTableWidget>(consumo, "dgListaConsumo");
        for (int i = 0; grade && i < grade->rowCount(); ++i) itensVistos << grade->item(i, 0)->text();
        Quando(falhas, "TFctSelecionaFP", [&](QWidget* fp) {
          Quando(falhas, "TFctRecebimento", [&](QWidget*) {
            // The payment runs by itself; the chain unwinds to the start screen, where the run ends.
            Quando(falhas, "TFctPrincipal", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
          });
          clica(fp, "btnDebito");
        });
        clica(consumo, "btnConfirmar");
      });
      clica(leitura, "btnConfirmar");
    });
    clica(inicio, "btnIniciar");
  });
  bv::ganchos::CriarDMComandaTouch();
  bv::ganchos::ExibirComandaTouch();
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
  EXPECT_EQ(lista, QStringLiteral("7 - 24,00;8 - 25,00;"));
  EXPECT_EQ(titulo, QStringLiteral("Comanda 55\r\n Sem Consumo!"));
  EXPECT_EQ(repetida, titulo);
  EXPECT_EQ(total, QStringLiteral("49,00"));
  // The four totals under their captions, shown and never typed into.
  EXPECT_EQ(caixas, (QStringList{QStringLiteral("valortotalproduto=49,00"), QStringLiteral("descontoacrescimo=0,00"),
                                 QStringLiteral("acrescimo=0,00"), QStringLiteral("valortotalnf=49,00")}));
  EXPECT_EQ(rotulos, (QStringList{QStringLiteral("TOTAL PRODUTOS"), QString::fromUtf8("DESCONTO / ACRÉSCIMO"),
                                  QStringLiteral("TAXA"), QStringLiteral("Total Comanda")}));
  // Each item: its description, and below it the quantity, the unit price and the total.
  EXPECT_EQ(itensVistos, (QStringList{QString::fromUtf8("Chope 300ml\n2 X 12,00 = 24,00"),
                                      QString::fromUtf8("Porção de Fritas\n1 X 25,00 = 25,00")}));

  // One sale of both comandas, paid by the debit for its total, the transaction confirmed.
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|")).size(), 1) << qPrintable(sim.Chamadas().join(u'\n'));
  EXPECT_EQ(sim.Chamadas(QStringLiteral("IniciaFuncaoSiTefInterativo|2|49,00|")).size(), 1);
  EXPECT_EQ(sim.Chamadas(QStringLiteral("FinalizaFuncaoSiTefInterativo|1|")).size(), 1);
  const QString venda =
      Coluna(Propria(), QStringLiteral("select codvenda from venda")).join(QStringLiteral(" | "));
  ASSERT_FALSE(venda.isEmpty()) << presenter->Textos().join(u'|').toStdString();
  EXPECT_EQ(
      Coluna(Propria(), QStringLiteral("select valortotalnf::float8 from venda")).join(QStringLiteral(" | ")),
      QStringLiteral("49"));
  EXPECT_EQ(Coluna(Propria(),
                   QStringLiteral("select codformapagamento || ':' || valorpago::float8 || ':' || tef from "
                                  "pgtomovimentoecf"))
                .join(QStringLiteral(" | ")),
            QStringLiteral("3:49:true"));
  EXPECT_EQ(Coluna(Propria(), QStringLiteral("select status from mesa order by codmesa"))
                .join(QStringLiteral(" | ")),
            QStringLiteral("LIVRE | LIVRE"));
  EXPECT_EQ(Coluna(Propria(),
                   QStringLiteral(
                       "select codpedido || ':' || coalesce(codvenda::text, '-') || ':' || cancelado from "
                       "pedido order by codpedido"))
                .join(QStringLiteral(" | ")),
            QStringLiteral("40:-:true | 41:%1:false").arg(venda));
  EXPECT_EQ(Coluna(Propria(), QStringLiteral("select status from caixa")).join(QStringLiteral(" | ")),
            QStringLiteral("Livre"));

  // The NFC-e, valid against the schema.
  EXPECT_EQ(Coluna(Propria(), QStringLiteral("select status from nfce")).join(QStringLiteral(" | ")),
            QStringLiteral("Contingência"));
  const QByteArray xml = TController_XmlVenda::GetArquivoXml(venda.toInt());
  ASSERT_FALSE(xml.isEmpty());
  const QStringList erros = bvtest::ValidarContraPacoteNFe(xml);
  EXPECT_TRUE(erros.isEmpty()) << qPrintable(erros.join(u'\n'));
  EXPECT_TRUE(xml.contains("<vNF>49.00</vNF>")) << xml.constData();
  // The card group as the TEF answer gave it.
  EXPECT_TRUE(xml.contains("<tPag>04</tPag><vPag>49.00</vPag><card><tpIntegra>1</tpIntegra><CNPJ>11222333000181"
                           "</CNPJ><tBand>02</tBand><cAut>AUT77</cAut></card>"))
      << xml.constData();

  // Its receipt (the consumer's copy and the shop's, not yet authorised) and the card receipt on the queue.
  const QList<QByteArray> trabalhos = cups->Trabalhos(3);
  ASSERT_EQ(trabalhos.size(), 3) << presenter->Textos().join(u'|').toStdString();
  QString impresso;
  for (const QByteArray& t : trabalhos) impresso += TextoPdf(t);
  EXPECT_TRUE(impresso.contains(QStringLiteral("Via Consumidor"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Via Empresa"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Mesa/Comanda: 8"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("Mesa/Comanda: 7"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("49,00"))) << impresso.toStdString();
  EXPECT_TRUE(impresso.contains(QStringLiteral("COMPROVANTE DEBITO"))) << impresso.toStdString();
  EXPECT_TRUE(tocador->tocados.isEmpty()) << tocador->tocados.join(u',').toStdString();
}

// Every screen of the mode is borderless and covers the whole screen, with the logo at its foot and its
// buttons under their captions, in their order.
TEST_F(ComandaTouchJanelas, EachScreenCoversTheScreenWithoutBorderAndItsButtons)
{
  const QRect tela = QGuiApplication::primaryScreen()->geometry();
  TFctPrincipal principal;
  TFctLerComanda leitura;
  TFctExibeConsumo consumo;
  TFctSelecionaFP escolha;
  TFctRecebimento recebimento(TFormaTouch::Pix);
  const struct {
    QWidget* janela;
    QStringList botoes;
  } casos[] = {
      {&principal, {QStringLiteral("btnIniciar:INICIAR")}},
      {&leitura, {QStringLiteral("btnVoltar:VOLTAR"), QStringLiteral("btnConfirmar:CONFIRMAR")}},
      {&consumo, {QStringLiteral("btnConfirmar:CONFIRMAR"), QStringLiteral("btnVoltar:VOLTAR")}},
      {&escolha,
       {QString::fromUtf8("btnCredito:CRÉDITO"), QString::fromUtf8("btnDebito:DÉBITO"), QStringLiteral("btnPix:PIX       "),
        QStringLiteral("btnVoltar:Voltar")}},
      {&recebimento, {QStringLiteral("btnVoltar:CANCELAR")}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.janela->objectName().toStdString());
    EXPECT_TRUE(k.janela->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(k.janela->windowState().testFlag(Qt::WindowFullScreen));
    EXPECT_EQ(k.janela->geometry(), tela);
    EXPECT_NE(k.janela->findChild<QWidget*>(QStringLiteral("imgLogoBrivant")), nullptr);
    QStringList botoes;
    for (const QPushButton* b : k.janela->findChildren<QPushButton*>()) botoes << b->objectName() + u':' + b->text();
    EXPECT_EQ(botoes, k.botoes);
  }
  // The consumption screen alone has a black background.
  EXPECT_EQ(consumo.grab().toImage().pixelColor(2, 2), QColor(Qt::black));
  EXPECT_NE(principal.grab().toImage().pixelColor(2, 2), QColor(Qt::black));
  QStringList rotulos;
  for (const QLabel* l : leitura.findChild<QWidget*>(QStringLiteral("pnComandas"))->findChildren<QLabel*>()) rotulos << l->text();
  EXPECT_EQ(rotulos, QStringList{QStringLiteral("COMANDAS")});
  // The timers before the screens show: the blinks every 700 ms, the prompt's return after 10 s, the
  // payment 200 ms after its screen shows; none running yet.
  const struct {
    QWidget* janela;
    const char* nome;
    int intervalo;
  } timers[] = {{&principal, "Timer1", 700}, {&leitura, "Timer2", 700}, {&leitura, "TimerVoltaCaption", 10000},
                {&recebimento, "Timer1", 200}};
  for (const auto& k : timers) {
    const auto* t = Filho<QTimer>(k.janela, k.nome);
    ASSERT_NE(t, nullptr) << k.nome;
    EXPECT_EQ(t->interval(), k.intervalo) << k.nome;
    EXPECT_FALSE(t->isActive()) << k.nome;
  }
}

// The start screen's blinking title: its two lines on screen when the screen first shows, and back at once
// when a message over it goes, even when the blink had it hidden at that moment.
TEST_F(ComandaTouchJanelas, TheStartScreensTitleIsShownAtOnceAndAfterAMessage)
{
  QStringList falhas;
  const QString titulo = QStringLiteral("PAGUE SUA CONTA\r\nPOR AQUI...");
  // Its pixels carry its yellow.
  const auto pintado = [](QWidget* janela, QLabel* l) {
    const QImage img = janela->grab().toImage();
    const QRect r(l->mapTo(janela, QPoint(0, 0)), l->size());
    for (int y = r.top(); y <= r.bottom(); y += 2)
      for (int x = r.left(); x <= r.right(); x += 2) {
        const QColor c = img.pixelColor(x, y);
        if (c.red() > 200 && c.green() > 180 && c.blue() < 80) return true;
      }
    return false;
  };
  // What the title was right after the start screen was given back the screen.
  struct Vigia : QObject {
    QLabel* l = nullptr;
    QStringList vistos;
    bool eventFilter(QObject* o, QEvent* e) override
    {
      if (e->type() == QEvent::WindowUnblocked)
        QTimer::singleShot(0, this, [this] { vistos << (l->isVisible() ? l->text() : QStringLiteral("(hidden)")); });
      return QObject::eventFilter(o, e);
    }
  } vigia;
  QString primeiro;
  bool primeiroPintado = false, escondido = false;
  Quando(falhas, "TFctPrincipal", [&](QWidget* inicio) {
    vigia.l = Filho<QLabel>(inicio, "lbTitulo");
    primeiro = vigia.l->isVisible() ? vigia.l->text() : QStringLiteral("(hidden)");
    primeiroPintado = pintado(inicio, vigia.l);
    inicio->installEventFilter(&vigia);
    // A message over it, closed by the customer while the blink has the title hidden.
    Quando(falhas, "Mensagem", [&](QWidget* msg) {
      escondido = QTest::qWaitFor([&] { return vigia.l->isHidden(); }, 10000);
      static_cast<QDialog*>(msg)->accept();
      Quando(falhas, "TFctPrincipal", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    });
    QTimer::singleShot(0, inicio, [inicio] {
      QDialog msg(inicio);
      msg.setObjectName(QStringLiteral("Mensagem"));
      bv::ui::TelaCheia(&msg);
      msg.exec();
    });
  });
  bv::ganchos::CriarDMComandaTouch();
  bv::ganchos::ExibirComandaTouch();
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
  EXPECT_EQ(primeiro, titulo);
  EXPECT_TRUE(primeiroPintado);
  EXPECT_TRUE(escondido);
  EXPECT_EQ(vigia.vistos, QStringList{titulo});
}

// The reading screen: an unknown code's message stays over a comanda read meanwhile until the prompt's
// timer brings the prompt back; deleting the last comanda listed hides the list and "CONFIRMAR".
TEST_F(ComandaTouchJanelas, TheReadingScreensPromptComesBackAndTheLastDeletionHidesTheList)
{
  bv::ganchos::CriarDMComandaTouch();
  TFctLerComanda w;
  w.show();
  QApplication::processEvents();
  auto* confirmar = Filho(&w, "btnConfirmar");
  auto* painel = Filho<QWidget>(&w, "pnComandas");
  auto* titulo = Filho<QLabel>(&w, "lbTitulo");
  auto* volta = Filho<QTimer>(&w, "TimerVoltaCaption");
  ASSERT_TRUE(confirmar && painel && titulo && volta);
  EXPECT_FALSE(confirmar->isVisible());
  EXPECT_FALSE(painel->isVisible());
  EXPECT_TRUE(Filho<QTimer>(&w, "Timer2")->isActive()) << "the prompt blinks from the start";
  QTest::keyClicks(&w, QStringLiteral("55"));
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_EQ(titulo->text(), QStringLiteral("Comanda 55\r\n Sem Consumo!"));
  EXPECT_TRUE(volta->isActive());
  EXPECT_EQ(volta->interval(), 10000);
  QTest::keyClicks(&w, QStringLiteral("7"));
  QTest::keyClick(&w, Qt::Key_Return);
  EXPECT_TRUE(confirmar->isVisible());
  EXPECT_TRUE(painel->isVisible());
  EXPECT_EQ(titulo->text(), QStringLiteral("Comanda 55\r\n Sem Consumo!")) << "a comanda read leaves the title";
  // The timer fires as its own event, without the 10 s: the prompt is back and the timer has stopped.
  QTimerEvent disparo(volta->timerId());
  QCoreApplication::sendEvent(volta, &disparo);
  EXPECT_EQ(titulo->text(), QStringLiteral("PASSE O CÓDIGO DE BARRAS DA COMANDA NO LEITOR"));
  EXPECT_FALSE(volta->isActive());
  auto* apaga = Filho(&w, "imgDelete");
  ASSERT_TRUE(apaga);
  // Ten comandas in view: each row a tenth of the list's height.
  QApplication::processEvents();
  const QWidget* lista = Filho<QWidget>(&w, "dbListaComandas");
  ASSERT_TRUE(lista);
  EXPECT_GT(lista->height(), 100);
  EXPECT_EQ(apaga->parentWidget()->height(), lista->height() / 10);
  // And ten items in view on the consumption screen.
  {
    TFctExibeConsumo consumo;
    consumo.show();
    QApplication::processEvents();
    const auto* grade = Filho<QTableWidget>(&consumo, "dgListaConsumo");
    ASSERT_TRUE(grade);
    ASSERT_GT(grade->rowCount(), 0);
    EXPECT_EQ(grade->rowHeight(0), grade->viewport()->height() / 10);
    consumo.reject();
  }
  // With two listed, a row's picture takes its own comanda out of the list.
  QTest::keyClicks(&w, QStringLiteral("8"));
  QTest::keyClick(&w, Qt::Key_Return);
  const auto apagas = w.findChildren<QPushButton*>(QStringLiteral("imgDelete"));
  ASSERT_EQ(apagas.size(), 2);
  const auto doOito = std::find_if(apagas.begin(), apagas.end(), [](QPushButton* b) { return b->property("codpedido").toInt() == 41; });
  ASSERT_NE(doOito, apagas.end());
  QTest::mouseClick(*doOito, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(bv::comandatouch::DMComandaTouch().Pedidos.GetCodigos(), QStringLiteral("'40'"));
  EXPECT_TRUE(confirmar->isVisible());
  apaga = Filho(&w, "imgDelete");
  ASSERT_TRUE(apaga);
  QTest::mouseClick(apaga, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_FALSE(confirmar->isVisible());
  EXPECT_FALSE(painel->isVisible());
}

// "VOLTAR" on the consumption screen leads back to the start screen, not to the reading one; nothing is
// charged or changed.
TEST_F(ComandaTouchJanelas, VoltarOnTheConsumptionGoesBackToTheStartScreen)
{
  QStringList falhas;
  bool inicio = false;
  const auto clica = [](QWidget* w, const char* botao) { QTest::mouseClick(Filho(w, botao), Qt::LeftButton); };
  Quando(falhas, "TFctPrincipal", [&](QWidget* principal) {
    Quando(falhas, "TFctLerComanda", [&](QWidget* leitura) {
      QTest::keyClicks(leitura, QStringLiteral("7"));
      QTest::keyClick(leitura, Qt::Key_Return);
      Quando(falhas, "TFctExibeConsumo", [&](QWidget* consumo) {
        Quando(falhas, "TFctPrincipal", [&](QWidget* w) {
          inicio = true;
          static_cast<QDialog*>(w)->reject();
        });
        clica(consumo, "btnVoltar");
      });
      clica(leitura, "btnConfirmar");
    });
    clica(principal, "btnIniciar");
  });
  bv::ganchos::CriarDMComandaTouch();
  bv::ganchos::ExibirComandaTouch();
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
  EXPECT_TRUE(inicio);
  EXPECT_EQ(Texto(Propria(), QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
  EXPECT_EQ(Coluna(Propria(), QStringLiteral("select status from mesa order by codmesa")).join(QStringLiteral(" | ")),
            QStringLiteral("ABERTA | ABERTA"));
}

TEST_F(ComandaTouchJanelas, ADeclinedChargeLeavesThePaymentScreenUntilCancelarBringsBackTheChoice)
{
  sim.Grava(QStringLiteral("funcao 2\ncmd 1 0 0 0 INSIRA OU PASSE O CARTAO\nfim -6\n"));
  auto tef = std::make_shared<bv::tef::TbvTefApi>(1);
  tef->PastaBiblioteca = bvtest::CliSiTefSimulada::PastaBiblioteca();
  tef->DiretorioTrabalho = sim.PastaTrabalho();
  ASSERT_TRUE(tef->Inicializa()) << presenter->Textos().join(u'|').toStdString();
  dm->bvTef = tef;
  QStringList falhas;
  bool deVolta = false, ficou = false;
  QStringList mensagens, botoes;
  const auto clica = [](QWidget* w, const char* botao) { QTest::mouseClick(Filho(w, botao), Qt::LeftButton); };
  Quando(falhas, "TFctPrincipal", [&](QWidget* inicio) {
    Quando(falhas, "TFctLerComanda", [&](QWidget* leitura) {
      QTest::keyClicks(leitura, QStringLiteral("7"));
      QTest::keyClick(leitura, Qt::Key_Return);
      Quando(falhas, "TFctExibeConsumo", [&](QWidget* consumo) {
        Quando(falhas, "TFctSelecionaFP", [&](QWidget* fp) {
          Quando(falhas, "TFctRecebimento", [&](QWidget* pagamento) {
            // Declined: the payment screen stays, its timer stopped and the charge not tried again, until
            // "CANCELAR" brings back the choice.
            auto* espera = new QTimer;
            espera->setInterval(20);
            const QPointer<QWidget> tela(pagamento);
            QObject::connect(espera, &QTimer::timeout, [&, espera, tela] {
              if (tela && (presenter->Textos().isEmpty() || !tela->isEnabled())) return;
              espera->stop();
              espera->deleteLater();
              ficou = tela && tela->isVisible() && !tela->findChild<QTimer*>(QStringLiteral("Timer1"))->isActive();
              Quando(falhas, "TFctSelecionaFP", [&](QWidget* denovo) {
              deVolta = true;
              mensagens = presenter->Textos();
              for (const char* b : {"btnCredito", "btnDebito", "btnPix", "btnVoltar"})
                botoes << Filho<QPushButton>(denovo, b)->text();
              // The three forms of payment are large buttons with their pictures.
              for (const char* b : {"btnCredito", "btnDebito", "btnPix"})
                if (Filho<QPushButton>(denovo, b)->icon().isNull()) falhas << QString::fromLatin1(b) + " without its picture";
              Quando(falhas, "TFctPrincipal", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
              clica(denovo, "btnVoltar");
              });
              if (tela) clica(tela, "btnVoltar");
            });
            espera->start();
          });
          clica(fp, "btnDebito");
        });
        clica(consumo, "btnConfirmar");
      });
      clica(leitura, "btnConfirmar");
    });
    clica(inicio, "btnIniciar");
  });
  bv::ganchos::CriarDMComandaTouch();
  bv::ganchos::ExibirComandaTouch();
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
  EXPECT_TRUE(deVolta);
  EXPECT_TRUE(ficou) << "the payment screen stays after the refusal";
  EXPECT_EQ(botoes, (QStringList{QString::fromUtf8("CRÉDITO"), QString::fromUtf8("DÉBITO"), QStringLiteral("PIX       "),
                                 QStringLiteral("Voltar")}));
  EXPECT_EQ(mensagens, QStringList{QString::fromUtf8("Operação cancelada pelo usuário no PinPad")}); // the terminal's text
  EXPECT_EQ(Texto(Propria(), QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
  EXPECT_EQ(Coluna(Propria(), QStringLiteral("select status from mesa order by codmesa"))
                .join(QStringLiteral(" | ")),
            QStringLiteral("ABERTA | ABERTA"));
}

// Logging in by itself, the comanda point runs a till's start check: a till in contingency is offered to
// leave it, before the start screen, and once taken the till row and the shop are out of contingency.
// The windows of a name shown while it lives.
class JanelasMostradas final : public QObject {
public:
  explicit JanelasMostradas(const char* nome) : nome_(QLatin1String(nome)) { qApp->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override
  {
    if (e->type() == QEvent::Show && o->objectName() == nome_) ++vistas;
    return false;
  }
  int vistas = 0;

private:
  QString nome_;
};

// "PIX" without its form of payment set up says so on the choice: the terminal's instructions never show.
TEST_F(ComandaTouchJanelas, AFormNotSetUpIsToldOnTheChoiceNotOverTheTerminalsInstructions)
{
  JanelasMostradas recebimento("TFctRecebimento");
  EXPECT_FALSE(bv::comandatouch::ReceberComandaTouch(TFormaTouch::Pix));
  presenter->vistos.clear();
  EXPECT_FALSE(bv::comandatouch::ReceberComandaTouch(TFormaTouch::Pix)) << "again, the message counted alone";
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Forma de Pagamento Não Configurada!")});
  EXPECT_EQ(recebimento.vistas, 0);
}

TEST_F(ComandaTouchJanelas, ItsStartRunsTheTillsContingencyCheck)
{
  bvtest::Executa(Propria(), QStringLiteral("update caixa set emcontigencia = true, qtdemcontigencia = 2, "
                                            "datahoraentradacontigencia = now()"));
  bv::pdv::Estacao().Caixa(true);
  QStringList falhas;
  Quando(falhas, "TFctPrincipal", [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
  bv::ganchos::CriarDMComandaTouch();
  bv::ganchos::ExibirComandaTouch();
  EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u',').toStdString();
  EXPECT_EQ(presenter->Textos(),
            (QStringList{QString::fromUtf8("O Caixa Encontra-se em Contingência, Deseja Tentar Sair de Contingência Agora?"),
                         QString::fromUtf8("Saída de Contingência Realizada!")}));
  EXPECT_EQ(Texto(Propria(), QStringLiteral("select emcontigencia::int || '|' || qtdemcontigencia from caixa")),
            QStringLiteral("0|0"));
  EXPECT_EQ(Texto(Propria(), QStringLiteral("select contingenciaforcada::int from configuracao")), QStringLiteral("0"));
}

} // namespace

} // namespace test_comandatouchjanelas
