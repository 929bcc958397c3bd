// The user reports of the neighbourhood list offscreen: the list's "Relatório" button, a report defined in
// the editor (columns, a filter, a sort key), a new one cancelled, and printing through the filter window
// to the preview, whose PDF is read back with pdftotext.
#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
#include "backoffice/reports/ui/uListaRelatorio.h"
#include "backoffice/ui/UCadastroBairro.h"
#include "platform/report/ui/bvVisualizador.h"
#include "support/bvTestBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace test_listarelatorio {

BVTEST_USE_QAPPLICATION();

using namespace bv::retaguarda;
using namespace bv::retaguarda::relatorio;
namespace banco = bvtest::banco;

// Runs f on the modal window of type W once it is shown; a window f leaves open is a failure, and shut.
template <class W>
void NaJanela(std::function<void(W&)> f)
{
  QTimer::singleShot(0, [f] {
    auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
    if (!w) {
      ADD_FAILURE() << "no window";
      return;
    }
    f(*w);
    if (!w->isVisible()) return;
    ADD_FAILURE() << "the window " << w->objectName().toStdString() << " was left open";
    w->reject();
  });
}

QPushButton* Botao(QWidget& w, const char* nome)
{
  auto* b = w.findChild<QPushButton*>(nome);
  EXPECT_NE(b, nullptr) << nome;
  return b;
}

class RelatoriosDaLista : public ::testing::Test {
protected:
  void SetUp() override
  {
    banco::Exec(
        "delete from relatoriocampo; delete from relatoriofiltro; delete from relatorioordenacao; "
        "delete from relatorio; delete from historicoregistro; delete from bairro; delete from emitente; "
        "insert into emitente (codemitente, razaosocial) values (1, 'Loja Modelo Ltda');"
        "insert into bairro (codbairro, nome, taxa) values (1, 'Centro', 5), (2, 'Agua Verde', 7.5), "
        "(3, 'Batel', 6), (4, 'Portao', 1)");
    banco::Exec("insert into funcionario (codfuncionario, nome) values (941, 'Eva') on conflict do nothing");
    ctx.Conexao = &banco::Conexao();
    ctx.Funcionario = {941, "Eva", false};
    presenter = bvtest::PresenterTeste::Instala();
  }
  void TearDown() override { bv::ui::SetPresenter(nullptr); }
  QString Ultima() const { return presenter->vistos.empty() ? QString() : presenter->vistos.back().Texto; }

  TContextoRetaguarda ctx;
  std::shared_ptr<bvtest::PresenterTeste> presenter;
};

TEST_F(RelatoriosDaLista, TheEditorDefinesAReportFromTheListsColumnsAndACancelledNewOneLeavesNothing)
{
  TFListaBairro lista(ctx);
  LigaRelatoriosNaLista(lista);
  lista.show();
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    EXPECT_EQ(l.windowTitle(), "Lista Relatório");
    EXPECT_EQ(l.ModuloRelatorio, "Bairro");
    EXPECT_EQ(l.DGLista->rowCount(), 0);
    presenter->campos = {QStringLiteral("Bairros e Taxas"), QStringLiteral("Rascunho")};
    NaJanela<TFCadastroRelatorio>([this](TFCadastroRelatorio& e) {
      EXPECT_EQ(e.windowTitle(), "Cadastro Relatório");
      EXPECT_EQ(e.edtNomeRelatorio->text(), "Bairros e Taxas");
      EXPECT_TRUE(e.rbRetrato->isChecked());
      EXPECT_EQ(e.edtTamanho->text(), "10");
      EXPECT_TRUE(e.cbZebrar->isChecked());
      // The list's columns in its order, all shown; a total and a format only for the decimal one.
      QTableWidget* g = e.DGCampos;
      ASSERT_EQ(g->rowCount(), 3);
      QStringList campos;
      for (int i = 0; i < 3; ++i) {
        campos << g->item(i, 0)->text();
        EXPECT_EQ(g->item(i, 0)->checkState(), Qt::Checked);
        EXPECT_EQ(g->cellWidget(i, 2)->isEnabled(), i == 2) << i;
        EXPECT_EQ(g->cellWidget(i, 4)->isEnabled(), i == 2) << i;
      }
      EXPECT_EQ(campos, (QStringList{"Código", "Descrição", "Taxa"}));
      g->item(0, 0)->setCheckState(Qt::Unchecked);
      static_cast<QCheckBox*>(g->cellWidget(2, 2))->setChecked(true);
      static_cast<QComboBox*>(g->cellWidget(2, 3))->setCurrentText("Direita");
      static_cast<QComboBox*>(g->cellWidget(2, 4))->setCurrentText("R$ 2 Casas Decimais");
      // A filter: the text column offers its own conditions; the column edits above are kept.
      NaJanela<QDialog>([](QDialog& f) {
        EXPECT_EQ(f.windowTitle(), "Cadastro Filtro");
        auto* campo = f.findChild<QComboBox*>("cbCampo");
        auto* filtro = f.findChild<QComboBox*>("cbFiltro");
        ASSERT_TRUE(campo && filtro);
        campo->setCurrentIndex(campo->findText("Descrição"));
        QStringList condicoes;
        for (int i = 0; i < filtro->count(); ++i)
          condicoes << filtro->itemText(i);
        EXPECT_EQ(condicoes, (QStringList{"Igual", "Diferente", "Contém", "Não Contém"}));
        filtro->setCurrentText("Contém");
        f.findChild<QLineEdit*>("edtValorPadrao")->setText("a");
        Botao(f, "BtnConfirmar")->click();
      });
      e.pcRelatorio->setCurrentIndex(1);
      Botao(*e.pcRelatorio->widget(1), "BtnNovo")->click();
      ASSERT_EQ(e.DGFiltro->rowCount(), 1);
      EXPECT_EQ(e.DGFiltro->item(0, 1)->text(), "Contém");
      EXPECT_EQ(e.DGCampos->item(0, 0)->checkState(), Qt::Unchecked) << "the column edit survived";
      // A sort key: only the visible columns are offered.
      NaJanela<QDialog>([](QDialog& o) {
        EXPECT_EQ(o.windowTitle(), "Ordenação");
        auto* campo = o.findChild<QComboBox*>("cbCampo");
        ASSERT_TRUE(campo);
        EXPECT_EQ(campo->findText("Código"), -1) << "a hidden column";
        campo->setCurrentIndex(campo->findText("Taxa"));
        o.findChild<QCheckBox*>("cbDecrescente")->setChecked(true);
        Botao(o, "BtnConfirmar")->click();
      });
      Botao(*e.pcRelatorio->widget(2), "BtnNovo")->click();
      ASSERT_EQ(e.DGOrdenacao->rowCount(), 1);
      EXPECT_EQ(e.DGOrdenacao->item(0, 1)->text(), "Sim");
      e.edtNomeRelatorio->clear();
      e.BtnConfirmar->click();
      EXPECT_EQ(Ultima(), "Verifique Os Campos Em Negrito!");
      EXPECT_TRUE(e.isVisible());
      e.edtNomeRelatorio->setText("Bairros e Taxas");
      e.rbPaisagem->setChecked(true);
      e.BtnConfirmar->click();
    });
    l.BtnNovo->click();
    EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
    ASSERT_EQ(l.DGLista->rowCount(), 1);
    EXPECT_EQ(l.DGLista->item(0, 1)->text(), "Bairros e Taxas");
    EXPECT_EQ(l.DGLista->item(0, 2)->text(), "Paisagem");
    // The columns' menu; then a new report cancelled takes its columns with it.
    presenter->respostas["Deseja Carregar Novamente os Campos Para Este Relatório"] = true;
    NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
      QTableWidget* g = e.DGCampos;
      auto menu = [&](const char* nome) { e.PopupCampos->findChild<QAction*>(nome)->trigger(); };
      auto marcados = [g] {
        int n = 0;
        for (int i = 0; i < g->rowCount(); ++i) n += g->item(i, 0)->checkState() == Qt::Checked;
        return n;
      };
      ASSERT_EQ(g->rowCount(), 3);
      menu("DesmarcarTodos1");
      EXPECT_EQ(marcados(), 0);
      menu("MarcarTodos1");
      EXPECT_EQ(marcados(), 3);
      g->item(1, 0)->setCheckState(Qt::Unchecked);
      menu("ExcluirNaoMarcados1");
      ASSERT_EQ(g->rowCount(), 2);
      EXPECT_EQ(g->item(1, 0)->text(), "Taxa");
      menu("RestaurarCampos1");
      EXPECT_EQ(g->rowCount(), 3);
      e.BtnCancelar->click();
    });
    l.BtnNovo->click();
    EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");
    EXPECT_EQ(l.DGLista->rowCount(), 1);
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();

  EXPECT_EQ(banco::Texto("select nomerelatorio || '|' || modulo || '|' || orientacao from relatorio"),
            "Bairros e Taxas|Bairro|Paisagem");
  EXPECT_EQ(banco::Texto(
                "select string_agg(campo || ':' || visivel || ':' || totalizar || ':' || alinhamento || ':' "
                "|| formato, ' ' order by posicao) from relatoriocampo"),
            "codbairro:false:false:Esquerda:Nenhuma nome:true:false:Esquerda:Nenhuma "
            "taxa:true:true:Direita:R$ 2 Casas Decimais");
  EXPECT_EQ(
      banco::Texto(
          "select campo || ':' || filtro || ':' || valorpadrao || ':' || tipocampo from relatoriofiltro"),
      "nome:Contém:a:TStringField");
  EXPECT_EQ(banco::Texto("select campo || ':' || decrescente from relatorioordenacao"), "taxa:true");
}

TEST_F(RelatoriosDaLista, PrintingAsksTheFiltersAndPreviewsTheRowsUnderTheTitle)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t rel = mod.Novo("Bairro", "Bairros e Taxas", ColunasDaLista(ModuloBairro().Colunas));
  TDefinicaoRelatorio d = mod.Carrega(rel);
  for (TCampoRelatorio& c : d.Campos) {
    if (c.Campo == "codbairro") c.Visivel = false;
    if (c.Campo == "taxa") c.Totalizar = true, c.Formato = "R$ 2 Casas Decimais";
    mod.AtualizaCampo(c);
  }
  mod.GravaFiltro(rel, {0, "Contém", "nome", {}, "a", {}});
  mod.GravaOrdenacao(rel, {0, "taxa", {}, true, 0});
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("bairros.pdf");

  TFListaBairro lista(ctx);
  LigaRelatoriosNaLista(lista);
  lista.show();
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    ASSERT_EQ(l.DGLista->rowCount(), 1);
    // Cancelled filters print nothing.
    NaJanela<TFFiltroRelatorio>([](TFFiltroRelatorio& f) { f.BtnCancelar->click(); });
    l.BtnRelatorio->click();
    // Confirmed: the preview of the rows the filter leaves, highest fee first.
    NaJanela<TFFiltroRelatorio>([&](TFFiltroRelatorio& f) {
      EXPECT_EQ(f.windowTitle(), "Filtro Relatório");
      ASSERT_EQ(f.Edits.size(), 1u);
      EXPECT_EQ(f.Edits[0]->text(), "a") << "the default value";
      QStringList rotulos;
      for (const QLabel* r : f.findChildren<QLabel*>())
        rotulos << r->text();
      EXPECT_TRUE(rotulos.contains("Descrição (Contém)")) << rotulos.join('|').toStdString();
      NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) {
        EXPECT_EQ(v.findChild<QLabel*>("lblPagina")->text(), "Página 1 de 1");
        presenter->campos = {pdf};
        EXPECT_TRUE(v.SalvaComoPdf());
        v.reject();
      });
      f.BtnConfirmar->click();
    });
    l.BtnRelatorio->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();

  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000)) << "pdftotext is needed (package poppler-utils)";
  const QString texto = QString::fromUtf8(p.readAllStandardOutput());
  ASSERT_GE(texto.indexOf("Bairros e Taxas"), 0) << texto.toStdString();
  EXPECT_LT(texto.indexOf("Loja Modelo Ltda"), texto.indexOf("Descrição"))
      << "the title band above the titles";
  EXPECT_LT(texto.indexOf("Descrição"), texto.indexOf("Agua Verde"));
  EXPECT_LT(texto.indexOf("Agua Verde"), texto.indexOf("Batel"));
  EXPECT_LT(texto.indexOf("Batel"), texto.indexOf("Portao"));
  EXPECT_FALSE(texto.contains("Centro")) << "left out by the filter";
  EXPECT_TRUE(texto.contains("R$ 14,50")) << "the total of the fees shown";
  EXPECT_TRUE(texto.contains("1 de 1"));
}

TEST_F(RelatoriosDaLista, AListWithoutAReportHasNothingToPrint)
{
  TFListaBairro lista(ctx);
  LigaRelatoriosNaLista(lista);
  lista.show();
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    l.BtnRelatorio->click();
    EXPECT_EQ(Ultima(), "Não Existe Relatório Para Ser Impresso!");
    l.BtnAlterar->click();
    EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Alterada!");
    l.BtnSair->click();
  });
  QTest::keyClick(&lista, Qt::Key_F7);
  EXPECT_EQ(presenter->vistos.size(), 2u);
}

} // namespace test_listarelatorio
