// The main window of a touch till offscreen: group tiles, a group's product tiles, a touched product sold
// through the quantity window, as the keys would sell it.
#include "frame/uCarregando.h"
#include "frame/uFuncoesUteis.h"
#include "passos_teste.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestJanelaCaixa.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/bvLigacaoTill.h"
#include "till/uFuncoesTouch.h"
#include "till/ui/bvLigacaoTillUi.h"
#include "till/ui/uPrincipal.h"

#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QImage>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace test_touch_ui {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

class JanelaTouch : public bvtest::JanelaCaixa {
protected:
  bvtest::PassosSemNFCe passos; // the NFC-e checks of the first showing are not this test's
  void SetUp() override
  {
    bv::LigaTill();
    // The till's windows as the program start wires them: the band's options panel reaches its window
    // through its handler, which lasts for the process once installed, so another test's wiring must not
    // be what provides it.
    bv::LigaTillUi();
    // The quantity window belongs to another library: a handler stands in, and the test's presenter
    // answers as the window would.
    bv::ui::InstalaTratadorJanela(bv::pdv::ganchos::JanelaInsereProduto.Nome(), [](bv::ui::PedidoJanela&) {
      return false;
    });
    bvtest::LigaVendaAoCaixa();
    Executa("delete from produtovenda; delete from nfce; delete from venda; delete from codigobarra;"
            "delete from loteprodutovendanf; delete from loteproduto; delete from produto; delete from grupo; "
            "delete from unidademedida; delete from caixa; "
            "delete from modeloserie; delete from configuracao; delete from configuracao2; "
            "delete from configuracaocorcaixa; delete from emitente; delete from regimetributario; delete from ncm; "
            "delete from cfop; delete from aliquotaecf;");
    bvtest::GravaLojaFiscal(*bvtest::OpenConnection(bvtest::PgSchema()), bvtest::LojaVenda(1));
    Executa("insert into configuracao default values; insert into configuracao2 default values;"
            "update configuracao set pdvtouch = true;"
            "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda) values (1, '003', 1, "
            "'Livre', '');"
            "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
            "insert into grupo (codgrupo, nomegrupo, exibirpdvtouch) values (1, 'Mercearia', true);"
            "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, codgrupo) values "
            "(1, 'Café Torrado', 'UN', 100, 18.90, false, 1), (2, 'Açúcar Cristal', 'UN', 50, 5.49, false, 1);"
            "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, '7890000000024', 1);");
    AbreCaixa();
    EntraOperador();
  }
  static void Toca(QTableWidget* g, int linha, int coluna)
  {
    QTableWidgetItem* i = g->item(linha, coluna);
    ASSERT_TRUE(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(i).center());
    QApplication::processEvents();
  }
};

TEST_F(JanelaTouch, ATouchedProductIsSoldWithTheQuantityOfItsWindow)
{
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(janela.pcPrincipal->currentWidget(), janela.TabListaToutch);
  EXPECT_TRUE(janela.pnBotoesTouch->isVisibleTo(&janela));
  EXPECT_FALSE(janela.Panel2->isVisibleTo(&janela));
  EXPECT_EQ(janela.pnBotoesTouch->height(), 86);
  EXPECT_EQ(janela.Panel2->maximumHeight(), 86) << "the key legend's height is set in touch mode too";
  EXPECT_EQ(janela.btnOpcoes->text(), "Opcoes");
  EXPECT_EQ(janela.btnIniciaVenda->text() + '|' + janela.btnFechaVenda->text() + '|' +
                janela.btnLocalizaProduto->text(),
            QStringLiteral("Inicia Venda|Fechar Venda|Produto"));
  // Tiles of 167 by 125; the products four by four.
  for (const QTableWidget* g : {janela.DGListaGrupo, janela.DGListaProduto}) {
    EXPECT_EQ(g->horizontalHeader()->defaultSectionSize(), 167) << g->objectName().toStdString();
    EXPECT_EQ(g->verticalHeader()->defaultSectionSize(), 125) << g->objectName().toStdString();
  }
  EXPECT_EQ(janela.DGListaProduto->rowCount(), 4);
  EXPECT_EQ(janela.DGListaProduto->columnCount(), 4);
  ASSERT_EQ(janela.PCTouch->currentWidget(), janela.TabGrupo);
  ASSERT_TRUE(janela.DGListaGrupo->item(0, 0));
  EXPECT_EQ(janela.DGListaGrupo->item(0, 0)->text(), QStringLiteral("Mercearia"));

  Toca(janela.DGListaGrupo, 0, 0);
  EXPECT_EQ(janela.PCTouch->currentWidget(), janela.TabProduto);
  ASSERT_TRUE(janela.DGListaProduto->item(0, 1));
  EXPECT_EQ(janela.DGListaProduto->item(0, 1)->text(), QStringLiteral("Açúcar Cristal\nR$ 5,49\nCód.: 2"))
      << "the description, the price and the code";

  janela.btnIniciaVenda->click();
  QApplication::processEvents();
  ASSERT_EQ(estacao->LinhaCaixa().FieldByName(QStringLiteral("status")).AsString(), QStringLiteral("Em Venda"))
      << presenter->Textos().join(" | ").toStdString();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TPedidoInsereProduto&>(p).Quantidade = 3;
    return true;
  });
  Toca(janela.DGListaProduto, 0, 1);
  QApplication::processEvents();
  ASSERT_EQ(janela.DBCtrlGrid1->rowCount(), 1) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(janela.edittotalvenda->text(), QStringLiteral("R$ 16,47")) << "as 3*7890000000024 by keys";

  janela.PngSpeedButton1->click(); // back to the groups
  EXPECT_EQ(janela.PCTouch->currentWidget(), janela.TabGrupo);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

// The group tiles flow over the shop's columns, in at least its rows and in as many more as they need,
// none lost; 4 by 4 without counts. A tile draws its picture in proportion over its name, and a product's
// price larger than its description.
TEST_F(JanelaTouch, TheTilesFlowOverTheShopsColumnsWithThePictureOverTheName)
{
  QImage vermelho(10, 10, QImage::Format_RGB32);
  vermelho.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && vermelho.save(&buffer, "PNG"));
  Executa("update grupo set foto = decode(:foto, 'hex'), posicaogrupotablet = 1 where codgrupo = 1",
          {{"foto", QString::fromLatin1(png.toHex())}});
  Executa("insert into grupo (codgrupo, nomegrupo, exibirpdvtouch, posicaogrupotablet) select g, 'Grupo ' || g, true, g "
          "from generate_series(2, 7) g;"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, codgrupo) select "
          "g + 10, 'MEL', 'UN', 10, 10, false, g from generate_series(2, 7) g");
  const QStringList grupos{"Mercearia", "Grupo 2", "Grupo 3", "Grupo 4", "Grupo 5", "Grupo 6", "Grupo 7"};
  const struct {
    int linhas, colunas; // configuracao2.pdvtouchlinhasgrupo, pdvtouchcolunasgrupo
    int linhasGrade, colunasGrade;
  } casos[] = {{2, 5, 2, 5}, {1, 3, 3, 3}, {0, 0, 4, 4}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.linhas << " x " << c.colunas);
    Executa("update configuracao2 set pdvtouchlinhasgrupo = :l, pdvtouchcolunasgrupo = :c",
            {{"l", c.linhas}, {"c", c.colunas}});
    RelerConfiguracao();
    TFPrincipal janela(nullptr, passos);
    Mostra(janela);
    QTableWidget* g = janela.DGListaGrupo;
    EXPECT_EQ(g->rowCount(), c.linhasGrade);
    EXPECT_EQ(g->columnCount(), c.colunasGrade);
    QStringList lidos; // the tiles in reading order, an empty cell before the last tile shown as such
    for (int i = 0; i < g->rowCount() * g->columnCount(); ++i)
      if (const QTableWidgetItem* t = g->item(i / g->columnCount(), i % g->columnCount())) lidos << t->text();
      else if (lidos.size() < grupos.size()) lidos << QStringLiteral("(vazio)");
    EXPECT_EQ(lidos, grupos);
  }

  TFPrincipal janela(nullptr, passos);
  Mostra(janela);
  QTableWidget* g = janela.DGListaGrupo;
  ASSERT_TRUE(g->item(0, 0));
  g->clearSelection();
  const QImage tela = g->viewport()->grab().toImage();
  const QRect tile = g->visualItemRect(g->item(0, 0));
  const auto cor = [&tela](int x, int y) { return tela.pixelColor(x, y); };
  EXPECT_EQ(cor(tile.center().x(), tile.top() + tile.height() / 4), QColor(Qt::red)) << "the picture over the name";
  EXPECT_NE(cor(tile.left() + 6, tile.top() + tile.height() / 4), QColor(Qt::red)) << "in proportion, centred";
  EXPECT_NE(cor(tile.center().x(), tile.bottom() - 2), QColor(Qt::red)) << "the name under it";
  // On the group page the band's row buttons move the group list.
  g->setCurrentCell(0, 0);
  janela.PngSpeedButton2->click();
  EXPECT_EQ(g->currentRow(), 1);
  janela.btnRolarParaCima->click();
  EXPECT_EQ(g->currentRow(), 0);

  // A product's tile without a picture: three bands of text, the price's the tallest.
  TFuncoesTouch::ListaProdutosGrupo(2);
  QTableWidget* p = janela.DGListaProduto;
  ASSERT_TRUE(p->item(0, 0));
  p->clearSelection();
  const QImage produtos = p->viewport()->grab().toImage();
  const QRect r = p->visualItemRect(p->item(0, 0));
  const QColor fundo = produtos.pixelColor(r.left() + 1, r.top() + 1);
  QList<int> faixas; // the heights of the runs of rows that hold ink
  bool tinta = false;
  for (int y = r.top() + 1; y < r.bottom(); ++y) {
    bool linha = false;
    for (int x = r.left() + 1; x < r.right() && !linha; ++x)
      linha = std::abs(qGray(produtos.pixel(x, y)) - qGray(fundo.rgb())) > 100;
    if (linha && !tinta) faixas << 0;
    if (linha) ++faixas.last();
    tinta = linha;
  }
  ASSERT_EQ(faixas.size(), 3) << "the description, the price and the code line";
  EXPECT_GT(faixas[1], faixas[0]) << "the price large";
  EXPECT_GT(faixas[1], faixas[2]);
}

// A till without touch mode shows the normal item list and the key legend, the touch band hidden; both
// bands keep the height of 86.
TEST_F(JanelaTouch, WithoutTouchModeTheNormalListAndTheKeyLegendShow)
{
  Executa("update configuracao set pdvtouch = false");
  RelerConfiguracao();
  TFPrincipal janela(nullptr, passos);
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(janela.pcPrincipal->currentWidget(), janela.TabListaNormal);
  EXPECT_FALSE(janela.pnBotoesTouch->isVisibleTo(&janela));
  EXPECT_TRUE(janela.Panel2->isVisibleTo(&janela));
  EXPECT_EQ(janela.Panel2->height(), 86);
  EXPECT_EQ(janela.pnBotoesTouch->maximumHeight(), 86);
}

// The same sale twice in one window: by touch only (the band's "Inicia Venda", the tiles, the keypad's
// quantity, "Fechar Venda") and by keys (F2, 3*code, F3). Both reach the payment with equal items and
// totals; the band's other buttons reach their routines.
TEST_F(JanelaTouch, ASaleMadeByTouchOnlyEqualsTheSameSaleMadeByKeys)
{
  QStringList pagamentos;
  bv::pdv::ganchos::ChamaPagamento = [&](int codvenda) {
    pagamentos << Texto("select string_agg(codproduto || ' ' || quantidade::float8 || ' x ' || "
                        "valorunitario::float8 || ' = ' || valortotal::float8, '; ' order by "
                        "codprodutovenda) || ' | ' || (select valortotalnf::float8 from venda where "
                        "codvenda = :v) from produtovenda where codvenda = :v",
                        {{"v", codvenda}});
    TPDV::LiberaCaixa();
  };
  TFPrincipal janela(nullptr, passos);
  Mostra(janela);

  // By touch.
  janela.btnIniciaVenda->click();
  QApplication::processEvents();
  Toca(janela.DGListaGrupo, 0, 0);
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TPedidoInsereProduto&>(p).Quantidade = 3;
    return true;
  });
  Toca(janela.DGListaProduto, 0, 1);
  janela.btnFechaVenda->click();
  QApplication::processEvents();
  ASSERT_EQ(pagamentos.size(), 1) << presenter->Textos().join(" | ").toStdString();

  // By keys.
  auto* busca = janela.edtpesquisaproduto;
  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  QApplication::processEvents();
  QTest::keyClicks(busca, QStringLiteral("3*7890000000024"));
  QTest::keyClick(busca, Qt::Key_Return);
  QApplication::processEvents();
  QTest::keyClick(busca, Qt::Key_F3);
  QApplication::processEvents();
  ASSERT_EQ(pagamentos.size(), 2) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(pagamentos[0], QStringLiteral("2 3 x 5.49 = 16.47 | 16.47"));
  EXPECT_EQ(pagamentos[1], pagamentos[0]);

  // The band's other buttons: the options panel, the search, the rows of the page.
  presenter->janelasVistas.clear();
  janela.btnOpcoes->click();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFOpcoesTouch"});
  presenter->campos = {QStringLiteral("Café")};
  janela.btnLocalizaProduto->click();
  QApplication::processEvents();
  EXPECT_EQ(janela.PCTouch->currentWidget(), janela.TabProduto);
  ASSERT_TRUE(janela.DGListaProduto->item(0, 0));
  EXPECT_TRUE(janela.DGListaProduto->item(0, 0)->text().startsWith(QStringLiteral("Café Torrado")));
  // Six products of the group fill two rows of tiles: one row forward, one back.
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, codgrupo) select g, "
          "'Biscoito ' || g, 'UN', 10, 2, false, 1 from generate_series(3, 6) g");
  janela.PngSpeedButton1->click();
  Toca(janela.DGListaGrupo, 0, 0);
  ASSERT_EQ(janela.DGListaProduto->rowCount(), 2);
  janela.DGListaProduto->setCurrentCell(0, 0);
  janela.PngSpeedButton2->click();
  EXPECT_EQ(janela.DGListaProduto->currentRow(), 1);
  janela.btnRolarParaCima->click();
  EXPECT_EQ(janela.DGListaProduto->currentRow(), 0);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

// A database failure on the touch road of item entry (the product's fiscal data cannot be read) ends as
// on the Enter road: the program's text, the cause with its SQL state in the error log under the tile's
// handler, the loading window closed, nothing stored.
TEST_F(JanelaTouch, ADatabaseFailureOfATouchedProductEndsThroughTheGuard)
{
  TFPrincipal janela(nullptr, passos);
  Mostra(janela);
  janela.btnIniciaVenda->click();
  QApplication::processEvents();
  Toca(janela.DGListaGrupo, 0, 0);
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("vtribprodutopdv"));
  QFile::remove(TFuncoesUteis::ArquivoLog());
  presenter->vistos.clear();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TPedidoInsereProduto&>(p).Quantidade = 1;
    return true;
  });
  TFuncoesUteis::Carregando(TCInicio);
  Toca(janela.DGListaProduto, 0, 1);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao lançar o item")});
  EXPECT_TRUE(presenter->excecoes.isEmpty()) << presenter->excecoes.join(" | ").toStdString();
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  const QString log = bvtest::LogDeErros();
  for (const char* parte : {"TFPrincipal.DGListaProdutoClick", "vtribprodutopdv", "SQLSTATE: 42P01"})
    EXPECT_TRUE(log.contains(QLatin1String(parte))) << parte << "\n" << log.toStdString();
  EXPECT_EQ(janela.DBCtrlGrid1->rowCount(), 0);
  EXPECT_EQ(Texto("select count(*) from produtovenda"), "0");
}

} // namespace

} // namespace test_touch_ui
