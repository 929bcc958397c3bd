// The touch options panel offscreen: its buttons in two columns, a button runs its routine and the panel
// goes; "Voltar" only shuts it.
#include "frame/uCarregando.h"
#include "support/bvTestCaixa.h"
#include "till/bvGanchosPDV.h"
#include "till/ui/uOpcoesTouch.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace test_opcoestouch_ui {

namespace {

// A station without a till row: the panel's routines ask it whether the till is blocked.
class OpcoesTouch : public bvtest::Caixa {
protected:
  void SetUp() override { AbreCaixa(0); }
};

TEST_F(OpcoesTouch, AButtonRunsItsRoutineAndShutsThePanel)
{
  namespace G = bv::pdv::ganchos;
  int importacoes = 0;
  G::ChamaImportacao = [&] { ++importacoes; };
  const struct {
    const char* botao;
    bool aceito;
    int importacoes;
  } casos[] = {{"Importar", true, 1}, {"Voltar", false, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    TPedidoOpcoesTouch pedido;
    int botoes = 0;
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<TFOpcoesTouch*>(QApplication::activeModalWidget());
      ASSERT_TRUE(w);
      botoes = int(w->Botoes.size());
      w->Botoes.at(QString::fromUtf8(c.botao))->click();
    });
    EXPECT_EQ(MostraOpcoesTouch(pedido), c.aceito);
    EXPECT_EQ(botoes, 23);
    EXPECT_EQ(importacoes, c.importacoes);
    EXPECT_FALSE(pedido.Sair);
  }
  G::ChamaImportacao.Esvazia();
}

// The loading window, noting whether the panel was on screen when it showed.
class CarregandoSobre final : public bv::app::IndicadorCarregando {
public:
  const QWidget* painel = nullptr;
  QStringList chamadas;
  void Cria() override {}
  void Mostra() override { chamadas << (painel->isVisible() ? "mostra sobre o painel" : "mostra"); }
  void Fecha() override { chamadas << QStringLiteral("fecha"); }
  bool Existe() const override { return false; }
  void DefineTexto(const QString&) override {}
};

// A button's routine runs with the panel already gone, and the panel ends as it returns; "Manutenção"
// shows the sales viewer over the panel, which stays when the viewer is left; "Inicia Venda" starts the
// sale under the loading window with the panel still up, and dismisses it after.
TEST_F(OpcoesTouch, ThePanelGoesBeforeItsRoutineButForTheViewerAndTheSaleStart)
{
  namespace G = bv::pdv::ganchos;
  Liga("configuracao2", "pdv_senha_adm_visualizarvendas", "false"); // the viewer opens without consent
  const QWidget* painel = nullptr;
  QStringList vistos;
  const auto sobre = [&](const QString& o) { return painel->isVisible() ? o + QStringLiteral(" sobre o painel") : o; };
  G::ChamaImportacao = [&] { vistos << sobre(QStringLiteral("importar")); };
  auto carregando = std::make_shared<CarregandoSobre>();
  const auto anterior = bv::app::SetIndicadorCarregando(carregando);
  const struct {
    const char* botao;
    QStringList vistos;
    bool aberto; // the panel still up when the button's routine returned
  } casos[] = {
      {"Importar", {"importar"}, false},
      {"Manutenção", {"TFVisualizarVendas sobre o painel"}, true},
      {"Inicia Venda", {"mostra sobre o painel", "fecha"}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    vistos.clear();
    carregando->chamadas.clear();
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      vistos << sobre(p.Janela());
      return false;
    });
    TFOpcoesTouch w;
    painel = &w;
    carregando->painel = &w;
    bool aberto = false;
    QTimer::singleShot(0, &w, [&] {
      w.Botoes.at(QString::fromUtf8(c.botao))->click();
      aberto = w.isVisible();
      if (aberto) w.Botoes.at(QStringLiteral("Voltar"))->click();
    });
    w.exec();
    presenter->janelas.clear();
    EXPECT_EQ(vistos + carregando->chamadas, c.vistos);
    EXPECT_EQ(aberto, c.aberto);
  }
  bv::app::SetIndicadorCarregando(anterior);
  G::ChamaImportacao.Esvazia();
}

// "Opções" without a frame, 316 by 489: the left column from "Inicia Venda" to "Minimizar" at 6 from the white
// panel's left, the right one from "Operador" to "Fechar PDV" with "Voltar" last at 157, each button 145 by 35.
TEST_F(OpcoesTouch, ThePanelsButtonsStandInTwoColumnsInTheirOrder)
{
  TFOpcoesTouch w;
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Opções"));
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
  w.show();
  EXPECT_EQ(w.size(), QSize(316, 489));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
  const QWidget* painel = w.findChild<QWidget*>(QStringLiteral("pnJanela"));
  ASSERT_TRUE(painel);
  EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(Qt::white)) << "the buttons on a white panel";
  const QStringList colunas[] = {
      {"Inicia Venda", "Finaliza Venda", "Consulta Produto", "Cancela Item", "Cancelar Venda", "Desc. / Acr. Item",
       "Cupom de Troca", "Abrir Gaveta", "Importar", QString::fromUtf8("Atualizar Preço"), "Minimizar"},
      {"Operador", "Recarga Celular", QString::fromUtf8("Configuração"), "Reimprimir Gerencial", "Importar Itens",
       "Limite", "Presentes", "Cor", "Suporte", QString::fromUtf8("Manutenção"), "Fechar PDV", "Voltar"}};
  int xs[2] = {0, 0};
  for (int c = 0; c < 2; ++c) {
    int y = -1;
    for (const QString& texto : colunas[c]) {
      SCOPED_TRACE(texto.toStdString());
      ASSERT_EQ(w.Botoes.count(texto), 1u);
      const QPushButton* b = w.Botoes.at(texto);
      EXPECT_EQ(b->size(), QSize(145, 35));
      EXPECT_EQ(b->parentWidget(), painel);
      if (y < 0) xs[c] = b->x();
      EXPECT_EQ(b->x(), c == 0 ? 6 : 157) << "one column";
      EXPECT_GT(b->y(), y) << "below the one before";
      y = b->y();
    }
  }
  EXPECT_LT(xs[0], xs[1]);
  EXPECT_LE(w.Botoes.at(QStringLiteral("Voltar"))->geometry().bottom(), painel->height()) << "all on the panel";
}

} // namespace

} // namespace test_opcoestouch_ui
