// The till's main window offscreen: it opens on a free till with the free-till prompt, F2 starts a sale,
// and codes typed and entered show as items with their totals.
#include "entities/sale/bvGanchosCaixaVenda.h"
#include "entities/sale/bvGanchosVenda.h"
#include "entities/till/Controller.Caixa.h"
#include "frame/uDM1.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "till/ui/uPrincipal.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void Executa(const QString& sql)
{
  bv::db::Connection c;
  bvtest::SetCoordinates(c, bvtest::PgSchema());
  c.Connect();
  c.ExecSQL(sql);
}

class JanelaPrincipal : public ::testing::Test {
protected:
  std::unique_ptr<TDM1> dm;
  std::shared_ptr<bvtest::PresenterTeste> presenter = bvtest::PresenterTeste::Instala();
  void SetUp() override
  {
    bv::venda::ganchos::VersaoApp = [] { return QStringLiteral("1"); };
    bv::venda::ganchos::CaixaEmContingencia = &TController_Caixa::EmContingencia;
    Executa("delete from produtovenda; delete from nfce; delete from venda; delete from codigobarra;"
            "delete from produto; delete from unidademedida; delete from caixa; delete from modeloserie;"
            "delete from configuracao; delete from configuracao2; delete from configuracaocorcaixa;"
            "delete from emitente; delete from regimetributario; delete from ncm; delete from cfop;"
            "insert into regimetributario (codregime, nomeregime) values (1, 'Simples Nacional');"
            "insert into emitente (codemitente, codregime) values (1, 1); insert into cfop (codcfop, codigo) values "
            "(1, 5102); insert into ncm (ncm) values ('09012100');"
            "alter table produto alter column cti set default 'TTT', alter column ncm set default '09012100', "
            "alter column codcfop set default 1;"
            "insert into configuracao default values; insert into configuracao2 default values;"
            "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 1);"
            "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda) values "
            "(1, '003', 1, 'Livre', '');"
            "insert into configuracaocorcaixa (textocabecalho, corp1fundo) values ('Mercado Teste', 'clRed');"
            "insert into unidademedida (nomenclatura, vendafracionada) values ('UN', false);"
            "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo) values "
            "(1, 'Café Torrado', 'UN', 100, 18.90, false), (2, 'Açúcar Cristal', 'UN', 5, 5.49, false);"
            "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (1, '7890000000017', 1), "
            "(2, '7890000000024', 1);");
    dm = std::make_unique<TDM1>();
    bvtest::SetCoordinates(dm->ZConnection1, bvtest::PgSchema());
    dm->ZConnection1.Connect();
    dm->QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(1);
    dm->QCaixa.Open();
  }
  void TearDown() override
  {
    dm.reset();
    bv::venda::ganchos::VersaoApp.Esvazia();
    bv::venda::ganchos::CaixaEmContingencia.Esvazia();
    bv::ui::SetPresenter(nullptr);
  }
};

void Digita(QWidget* w, const QString& texto)
{
  QTest::keyClicks(w, texto);
  QTest::keyClick(w, Qt::Key_Return);
  QApplication::processEvents();
}

TEST_F(JanelaPrincipal, F2AndTypedCodesShowTheItemsAndTotals)
{
  TFPrincipal janela;
  janela.show();
  QApplication::processEvents();
  QApplication::processEvents();
  auto* busca = janela.findChild<QLineEdit*>("edtpesquisaproduto");
  ASSERT_TRUE(busca);
  EXPECT_EQ(busca->text(), " Caixa Livre...., Pressione F2.");
  EXPECT_EQ(janela.lbtitulo->text(), "Mercado Teste");
  EXPECT_EQ(janela.Label30->text(), "003");

  busca->setFocus();
  QTest::keyClick(busca, Qt::Key_F2);
  QApplication::processEvents();
  EXPECT_EQ(busca->text(), QString()) << "status 1 empties the edit";
  Digita(busca, "7890000000017");
  Digita(busca, "3*7890000000024");

  auto* grade = janela.findChild<QTableWidget*>("DBGrid1");
  ASSERT_EQ(grade->rowCount(), 2) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(grade->item(0, 2)->text(), QString::fromUtf8("Café Torrado"));
  EXPECT_EQ(grade->item(1, 3)->text(), "3,00");
  EXPECT_EQ(grade->item(1, 6)->text(), "R$ 16,47");
  EXPECT_EQ(janela.edittotalvenda->text(), "R$ 35,37");
  EXPECT_EQ(janela.edtquantidade->text(), "3,00");
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();

  // The screen as it is drawn: the item rows and the sale total (a picture when BV_TELA_PRINCIPAL names a
  // file, the Xvfb run).
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
  const QImage tela = janela.grab().toImage();
  const QPoint linha = grade->mapTo(&janela, grade->visualItemRect(grade->item(1, 2)).center() +
                                                 QPoint(0, grade->horizontalHeader()->height()));
  EXPECT_NE(tela.pixel(linha), tela.pixel(grade->mapTo(&janela, QPoint(5, grade->height() - 5))))
      << "the current row is drawn selected";
  const QString arquivo = qEnvironmentVariable("BV_TELA_PRINCIPAL");
  if (!arquivo.isEmpty()) EXPECT_TRUE(tela.save(arquivo));

  // Beyond the stock: refused with its message, nothing stored.
  presenter->padrao = true;
  Digita(busca, "3*7890000000024");
  EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade em Estoque Insuficiente!"});
  EXPECT_EQ(grade->rowCount(), 2);
  presenter->vistos.clear();

  // Keys of commands the program does not offer are answered, never ignored.
  QTest::keyClick(busca, Qt::Key_F7);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Função Não Disponível!")});

  // Esc closes the window only when the operator confirms; closing it ends the program's event loop.
  const QString sair = QStringLiteral("Deseja realmente sair do sistema?");
  presenter->respostas[sair] = false;
  QTest::keyClick(busca, Qt::Key_Escape);
  EXPECT_TRUE(janela.isVisible());
  presenter->respostas[sair] = true;
  QTest::keyClick(busca, Qt::Key_Escape);
  EXPECT_FALSE(janela.isVisible());
}

// The captions and colours the shop's settings choose, as the window shows them after its start.
TEST_F(JanelaPrincipal, CaptionsAndColoursFollowTheSettings)
{
  const struct {
    const char* nome;
    const char* sql;
    const char* f5;
    const char* ctrlP;
    bool ctrlN, recarga;
  } casos[] = {
      {"a shop as it comes", "select 1", "F5  -  Importar Pedido", "Ctrl  + P - Presentes", false, false},
      {"a restaurant with Farmácia Popular, checked items and top-ups",
       "update configuracao set restaurante = true, utilizafarmaciapopular = true, pdvrecargacelular = true; "
       "update configuracao2 set conferenciapdv = true",
       "F5  -  Importar Comanda", "Ctrl  + F - Farmácia Popular", true, true},
  };
  Executa("update configuracaocorcaixa set corp2fundo = '$00FF0000'"); // 00BBGGRR: blue
  Executa("update caixa set largura_codigo = 3, largura_total = 30");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update configuracao set restaurante = false, utilizafarmaciapopular = false, pdvrecargacelular = "
            "false; update configuracao2 set conferenciapdv = false");
    Executa(QString::fromUtf8(c.sql));
    dm->TabConfiguracao.Close();
    dm->TabConfiguracao2.Close();
    dm->QCaixa.Close();
    TFPrincipal janela;
    janela.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(janela.Label21->text(), QString::fromUtf8(c.f5));
    EXPECT_EQ(janela.Label22->text(), QString::fromUtf8(c.ctrlP));
    EXPECT_EQ(janela.Label39->isVisibleTo(&janela), c.ctrlN);
    bool recarga = false;
    for (QLabel* l : janela.findChildren<QLabel*>())
      if (l->text() == "Ctrl  + B - Recarga Celular") recarga = l->isVisibleTo(&janela);
    EXPECT_EQ(recarga, c.recarga);
    for (const char* painel : {"TabListaNormal", "pnTotais", "Panel7"}) {
      auto* w = janela.findChild<QWidget*>(painel);
      ASSERT_TRUE(w) << painel;
      EXPECT_EQ(w->palette().color(QPalette::Window), QColor(0, 0, 255)) << painel;
    }
    // Widths in characters, a title never cut.
    QHeaderView* cabecalho = janela.DBGrid1->horizontalHeader();
    EXPECT_EQ(janela.DBGrid1->columnWidth(1), cabecalho->sectionSizeHint(1));
    EXPECT_EQ(janela.DBGrid1->columnWidth(6), 30 * janela.DBGrid1->fontMetrics().averageCharWidth());
  }
}

} // namespace
