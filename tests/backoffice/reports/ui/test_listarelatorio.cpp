// The user reports of the back-office lists offscreen: a list's "Relatório" button, a report defined in
// the editor (columns, a filter, a sort key), a new one cancelled, saves and deletions the database
// refuses, and printing through the filter window to the preview, whose PDF is read back with pdftotext.
#include "backoffice/bvColunasLista.h"
#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/reports/CFuncoesModuloRelatorio.h"
#include "backoffice/reports/dbDMRelatorio.h"
#include "backoffice/reports/ui/EmitenteTeste.h"
#include "backoffice/reports/ui/bvLigacaoBackofficeReportsUi.h"
#include "backoffice/reports/ui/uListaRelatorio.h"
#include "backoffice/reports/ui/uSelecionaOrientacao.h"
#include "backoffice/uPaginacao.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/EditFiltroC.h"
#include "backoffice/ui/UCadastroBairro.h"
#include "backoffice/ui/uPesquisaPadrao.h"
#include "frame/uFuncoesUteis.h"
#include "platform/report/ui/bvVisualizador.h"
#include "platform/rtl/bvGancho.h"
#include "support/bvTestBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"

#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QComboBox>
#include <QGroupBox>
#include <QEvent>
#include <QFile>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QRegularExpression>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QFileInfo>
#include <QToolTip>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace test_listarelatorio {

const QString kRelatorioFornecido = QStringLiteral(
    "Relatório Elaborado Pela Brivant, Caso Seja Necessário Altera-lo Entre em Contato Com o Suporte!");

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
    static_cast<QDialog*>(w)->done(QDialog::Rejected);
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
        "delete from relatorio; delete from historicoregistro; delete from bairro; "
        "insert into bairro (codbairro, nome, taxa) values (1, 'Centro', 5), (2, 'Agua Verde', 7.5), "
        "(3, 'Batel', 6), (4, 'Portao', 1)");
    banco::Exec("insert into funcionario (codfuncionario, nome) values (941, 'Eva') on conflict do nothing");
    bvtest::Emitentes({"Loja Modelo Ltda"});
    banco::Exec("create or replace function bv_test_recusa() returns trigger language plpgsql as $$ begin "
                "raise exception 'falha forçada'; end $$");
    for (const char* t : {"relatorio", "relatoriocampo", "relatoriofiltro", "relatorioordenacao"})
      banco::Exec(QStringLiteral("drop trigger if exists recusa on %1").arg(t));
    ctx.Conexao = &banco::Conexao();
    ctx.Funcionario = {941, "Eva", false};
    presenter = bvtest::PresenterTeste::Instala();
    bv::LigaBackofficeReportsUi();
  }
  void TearDown() override
  {
    bv::EsvaziaGanchos();
    bv::ui::SetPresenter(nullptr);
  }
  // The shops a print heads its pages with, open as the print reads them.
  static void EmitentesDaImpressao(const QStringList& razoes)
  {
    bvtest::Emitentes(razoes);
    DMConexao->TabEmitente.Open();
  }
  QString Ultima() const { return presenter->vistos.empty() ? QString() : presenter->vistos.back().Texto; }
  // A refused deletion: the Sim/Não question, then the deletion's own message, the cause only in the log.
  void SoAPerguntaEAFalha(const char* falha) const
  {
    ASSERT_EQ(presenter->vistos.size(), 2u);
    EXPECT_EQ(presenter->vistos[0].Texto, "Deseja Excluir O Registro Selecionado?");
    EXPECT_EQ(presenter->vistos[0].Tipo, TANaoSim);
    EXPECT_EQ(presenter->vistos[1].Texto, QString::fromUtf8(falha));
    EXPECT_EQ(presenter->vistos[1].Tipo, TAPressioneESC);
  }
  // The search window of the module printed from its Imprimir button, the orientation chooser dismissed, saved
  // as PDF at pdf; Prepara sets the window up first.
  void ImprimePesquisa(const TModuloRegistro& m, const QString& pdf,
                       const std::function<void(TFPesquisaPadrao&)>& Prepara = {})
  {
    TFPesquisaPadrao p(ctx, m);
    NaJanela<TFPesquisaPadrao>([&](TFPesquisaPadrao& w) {
      if (Prepara) Prepara(w);
      NaJanela<TFSelecionaOrientacao>([&](TFSelecionaOrientacao& o) {
        NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) {
          presenter->campos = {pdf};
          EXPECT_TRUE(v.SalvaComoPdf());
          v.reject();
        });
        o.reject();
      });
      w.BtnImprimir->click();
      w.reject();
    });
    p.exec();
  }

  TContextoRetaguarda ctx;
  std::shared_ptr<bvtest::PresenterTeste> presenter;
};

// The text typed into an edit as the operator does (its field written as typed).
void Digita(QLineEdit* e, const QString& texto)
{
  e->setFocus();
  e->setText(texto);
  emit e->textEdited(texto);
}

// A choice made in a combo as the operator does.
void Escolhe(QComboBox* c, const QString& texto)
{
  const int i = c->findText(texto);
  ASSERT_GE(i, 0) << texto.toStdString();
  c->setCurrentIndex(i);
  emit c->activated(i);
}

// The database refuses every row of the table for the event ("insert", "update", "delete").
void Recusa(const QString& evento, const QString& tabela)
{
  banco::Exec(
      QStringLiteral("create trigger recusa before %1 on %2 for each row execute function bv_test_recusa()")
          .arg(evento, tabela));
}

void Aceita(const QString& tabela)
{
  banco::Exec(QStringLiteral("drop trigger recusa on %1").arg(tabela));
}

QString Log()
{
  QFile f(TFuncoesUteis::ArquivoLog());
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QStringList Itens(const QComboBox* c)
{
  QStringList r;
  for (int i = 0; i < c->count(); ++i)
    r << c->itemText(i);
  return r;
}

// The options of a group of radio buttons, in order.
QStringList Opcoes(const QButtonGroup* g)
{
  QStringList r;
  for (const QAbstractButton* b : g->buttons())
    r << b->text();
  return r;
}

// The option of that text clicked, as the operator does.
void Clica(const QButtonGroup* g, const QString& texto)
{
  for (QAbstractButton* b : g->buttons())
    if (b->text() == texto) return b->click();
  ADD_FAILURE() << "no option " << texto.toStdString();
}

// pdftotext's text of the file, or pdfinfo's lines.
QString Poppler(const char* programa, const QString& pdf)
{
  QProcess p;
  p.start(QString::fromLatin1(programa), QString::fromLatin1(programa) == u"pdftotext"
                                             ? QStringList{"-layout", pdf, "-"}
                                             : QStringList{pdf});
  EXPECT_TRUE(p.waitForFinished(30000)) << programa << " is needed (package poppler-utils)";
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(RelatoriosDaLista, TheEditorDefinesAReportFromTheListsColumnsAndACancelledNewOneLeavesNothing)
{
  TFListaBairro lista(ctx);
  lista.show();
  lista.DGLista->setColumnHidden(0, true); // a new report copies the grid as shown
  lista.DGLista->setColumnWidth(1, 250);
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    EXPECT_EQ(l.windowTitle(), "Lista Relatório");
    EXPECT_EQ(l.ModuloRelatorio, "Bairro");
    EXPECT_EQ(l.Modulo().Cadastro.Modulo, "Relatório");
    EXPECT_FALSE(l.BtnHistorico->isVisible());
    EXPECT_EQ(l.QLista.RecordCount(), 0);
    QStringList titulos;
    for (int c = 0; c < l.DGLista->model()->columnCount(); ++c)
      if (!l.DGLista->isColumnHidden(c)) titulos << l.DGLista->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(titulos, (QStringList{"Código", "Nome Relatório", "Orientação"}));
    NaJanela<TFCadastroRelatorio>([this](TFCadastroRelatorio& e) {
      EXPECT_EQ(e.windowTitle(), "Cadastro Relatório");
      EXPECT_EQ(e.edtNomeRelatorio->text(), "");
      EXPECT_GT(e.edtCodigo->text().toInt(), 0) << "the number taken from the sequence";
      EXPECT_TRUE(e.rbRetrato->isChecked());
      EXPECT_EQ(e.edtTamanho->text(), "10");
      EXPECT_EQ(e.findChild<QLabel*>("lbedtTamanho")->text(), "Tamanho");
      EXPECT_TRUE(e.edtTamanho->_03SomenteNumeros) << "the font size takes digits only";
      EXPECT_FALSE(e.edtTamanho->_01Obrigatorio()) << "and may be left empty";
      EXPECT_TRUE(e.cbZebrar->isChecked());
      EXPECT_FALSE(e.BtnProximo->isVisible()) << "no navigation";
      EXPECT_EQ(e.findChild<QGroupBox*>("gbDefinicoes")->title(), " Definições Relatorio ");
      EXPECT_EQ(e.cbZebrar->text(), "Zebrar Linhas");
      EXPECT_EQ(e.rbRetrato->text() + "/" + e.rbPaisagem->text(), "Retrato/Paisagem");
      EXPECT_EQ(e.pcRelatorio->tabText(0) + "/" + e.pcRelatorio->tabText(1) + "/" + e.pcRelatorio->tabText(2),
                "Campos/Filtro/Ordenação");
      QStringList menu;
      for (const QAction* a : e.PopupCampos->actions())
        if (!a->isSeparator()) menu << a->text();
      EXPECT_EQ(menu, (QStringList{"Desmarcar Todos", "Marcar Todos", "Excluír Não Marcados", "Restaurar Campos"}));
      EXPECT_EQ(e.findChild<QGroupBox*>("rgOrientacao")->title(), " Orientação ");
      const auto titulos = [](const QTableWidget* g) {
        QStringList r;
        for (int c = 0; c < g->columnCount(); ++c) r << g->horizontalHeaderItem(c)->text();
        return r;
      };
      EXPECT_EQ(titulos(e.DGCampos), QStringList{"Campo"});
      EXPECT_EQ(titulos(e.DGFiltro), (QStringList{"Campo", "Filtro", "Valor Padrao"}));
      EXPECT_EQ(titulos(e.DGOrdenacao), (QStringList{"Campo", "Decrescente", "Sequência"}));
      // Each tab's buttons with their hints: the moves on "Campos" and "Ordenação" only.
      for (int aba = 0; aba < 3; ++aba) {
        QStringList botoes;
        for (const QPushButton* b : e.pcRelatorio->widget(aba)->findChildren<QPushButton*>())
          botoes << b->text() + '/' + b->toolTip();
        QStringList esperados{"Novo/F1", "Alterar/F2", "Excluir/F3"};
        if (aba != 1) esperados = QStringList{"▲/", "▼/"} + esperados;
        EXPECT_EQ(botoes, esperados) << aba;
      }
      // Under the columns' grid, the current column's width, total, alignment and format.
      QWidget* abaCampos = e.pcRelatorio->widget(0);
      // The editor shows no hints, its buttons keeping theirs; a button of another window shows its own.
      const auto dica = [](QWidget* w) {
        QHelpEvent pedido(QEvent::ToolTip, QPoint(1, 1), w->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(w, &pedido);
        const bool vista = QToolTip::isVisible();
        QToolTip::hideText();
        return vista;
      };
      QPushButton fora(QStringLiteral("Novo"));
      fora.setToolTip(QStringLiteral("F1"));
      fora.show();
      ASSERT_FALSE(QToolTip::isVisible());
      EXPECT_FALSE(dica(Botao(*abaCampos, "BtnNovo")));
      EXPECT_TRUE(dica(&fora));
      EXPECT_EQ(Botao(*abaCampos, "BtnNovo")->toolTip(), "F1");
      for (QWidget* w : std::initializer_list<QWidget*>{e.edtLargura, e.cbTotalizar, e.rgAlinhamento, e.rgFormatacao}) {
        EXPECT_TRUE(abaCampos->isAncestorOf(w)) << w->objectName().toStdString();
        EXPECT_FALSE(e.DGCampos->isAncestorOf(w)) << w->objectName().toStdString();
        EXPECT_GE(w->mapTo(abaCampos, QPoint()).y(), e.DGCampos->geometry().bottom()) << "under the grid";
      }
      EXPECT_EQ(e.findChild<QLabel*>("lbLargura")->text(), "Largura");
      EXPECT_EQ(e.cbTotalizar->text(), "Totalizar");
      EXPECT_EQ(e.rgAlinhamento->title() + "/" + e.rgFormatacao->title(), " Alinhamento / Formatação ");
      EXPECT_EQ(Opcoes(e.bgAlinhamento), (QStringList{"Esquerda", "Centralizado", "Direita"}));
      EXPECT_EQ(Opcoes(e.bgFormatacao), (QStringList{"Nenhuma", "2 Casas Decimais", "4 Casas Decimais",
                                                     "R$ 2 Casas Decimais", "R$ 4 Casas Decimais"}));
      // The list's columns in its order, all shown; a total and a format only for the decimal one.
      QTableWidget* g = e.DGCampos;
      ASSERT_EQ(g->rowCount(), 3);
      EXPECT_EQ(g->currentRow(), 0);
      QStringList campos;
      for (int i = 0; i < 3; ++i) {
        g->setCurrentCell(i, 0);
        campos << g->item(i, 0)->text();
        EXPECT_FALSE(g->item(i, 0)->flags() & Qt::ItemIsEditable) << "a read-only grid";
        EXPECT_EQ(g->item(i, 0)->checkState(), i == 0 ? Qt::Unchecked : Qt::Checked) << "hidden in the grid";
        EXPECT_EQ(e.cbTotalizar->isEnabled(), i == 2) << i;
        EXPECT_EQ(e.rgFormatacao->isEnabled(), i == 2) << i;
        EXPECT_TRUE(e.rgAlinhamento->isEnabled() && e.edtLargura->isEnabled()) << i;
        EXPECT_EQ(e.bgAlinhamento->checkedButton()->text(), "Esquerda") << i;
        EXPECT_EQ(e.bgFormatacao->checkedButton()->text(), i == 2 ? "R$ 2 Casas Decimais" : "Nenhuma") << "money";
      }
      EXPECT_EQ(campos, (QStringList{"Código", "Descrição", "Taxa"}));
      g->setCurrentCell(1, 0);
      EXPECT_EQ(e.edtLargura->text(), "250") << "the grid's width in pixels";
      Digita(e.edtLargura, "300");
      g->setCurrentCell(2, 0);
      EXPECT_NE(e.edtLargura->text(), "300") << "the controls follow the current column";
      e.cbTotalizar->click();
      Clica(e.bgAlinhamento, "Direita");
      Clica(e.bgFormatacao, "R$ 4 Casas Decimais");
      QWidget* abaFiltro = e.pcRelatorio->widget(1);
      QWidget* abaOrdenacao = e.pcRelatorio->widget(2);

      // A filter: the page of the column's kind, its conditions and its input.
      NaJanela<TFCadastroFiltro>([this](TFCadastroFiltro& f) {
        EXPECT_EQ(f.windowTitle(), "Cadastro Filtro");
        EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsTexto) << "a new filter opens on the text page";
        // Each page its own condition and default value under their captions.
        for (QWidget* pagina : {f.tsTexto, f.tsNumero, f.tsData}) {
          QStringList rotulos;
          for (const QLabel* l : pagina->findChildren<QLabel*>()) rotulos << l->text();
          EXPECT_EQ(rotulos, (QStringList{"Filtro", "Valor Padrão"})) << pagina->objectName().toStdString();
        }
        EXPECT_EQ(Itens(f.cbCampo), (QStringList{"Código", "Descrição", "Taxa"})) << "hidden ones too";
        f.BtnConfirmar->click();
        EXPECT_EQ(Ultima(), "Selecione o Filtro Para Continuar!");
        Digita(f.edtValorTexto, "x");
        Escolhe(f.cbCampo, "Taxa");
        EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsNumero);
        EXPECT_EQ(Itens(f.cbFiltroNumero),
                  (QStringList{"Maior ou Igual", "Menor ou Igual", "Maior", "Menor", "Igual", "Diferente"}));
        QTest::keyClicks(f.edtValorNumero, "1a2,5x");
        EXPECT_EQ(f.edtValorNumero->text(), "12,5") << "digits and the comma of a decimal";
        Escolhe(f.cbCampo, "Código");
        EXPECT_EQ(f.edtValorNumero->text(), "") << "emptied by the choice";
        QTest::keyClicks(f.edtValorNumero, "1,5");
        EXPECT_EQ(f.edtValorNumero->text(), "15") << "a whole number has no comma";
        EXPECT_EQ(Itens(f.cbFiltroData),
                  (QStringList{"Igual", "Menor ou Igual", "Menor", "Maior", "Maior ou Igual"}));
        Escolhe(f.cbCampo, "Descrição");
        EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsTexto);
        EXPECT_EQ(f.edtValorTexto->text(), "") << "the text page's input emptied by the choice";
        EXPECT_EQ(Itens(f.cbFiltroTexto), (QStringList{"Igual", "Diferente", "Contém", "Não Contém"}));
        Escolhe(f.cbFiltroTexto, "Contém");
        Digita(f.edtValorTexto, "a");
        f.BtnConfirmar->click();
      });
      Botao(*abaFiltro, "BtnNovo")->click();
      EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
      ASSERT_EQ(e.DGFiltro->rowCount(), 1);
      EXPECT_EQ(e.DGFiltro->item(0, 0)->text(), "Descrição") << "the column's caption, not its field";
      EXPECT_EQ(e.DGFiltro->item(0, 1)->text(), "Contém");
      e.DGCampos->setCurrentCell(1, 0);
      EXPECT_EQ(e.edtLargura->text(), "300") << "the column edit survived";
      // The filter changed: it opens on its page with its condition and value.
      NaJanela<TFCadastroFiltro>([](TFCadastroFiltro& f) {
        EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsTexto);
        EXPECT_EQ(f.cbCampo->currentText(), "Descrição");
        EXPECT_EQ(f.cbFiltroTexto->currentText(), "Contém");
        EXPECT_EQ(f.edtValorTexto->text(), "a");
        Digita(f.edtValorTexto, "e");
        f.BtnConfirmar->click();
      });
      Botao(*abaFiltro, "BtnAlterar")->click();
      EXPECT_EQ(e.DGFiltro->item(0, 2)->text(), "e");

      // A sort key: only the visible columns are offered, and a column is required.
      NaJanela<TFCadastroOrdenacaoRelatorio>([this](TFCadastroOrdenacaoRelatorio& o) {
        EXPECT_EQ(o.windowTitle(), "Ordenação");
        EXPECT_EQ(o.cbDecrescente->text(), "Decrescente");
        EXPECT_EQ(Itens(o.cbCampo), (QStringList{"Descrição", "Taxa"})) << "not the hidden one";
        o.BtnConfirmar->click();
        EXPECT_EQ(Ultima(), "Campo Não Informado");
        Escolhe(o.cbCampo, "Taxa");
        o.cbDecrescente->click();
        o.BtnConfirmar->click();
      });
      Botao(*abaOrdenacao, "BtnNovo")->click();
      ASSERT_EQ(e.DGOrdenacao->rowCount(), 1);
      EXPECT_EQ(e.DGOrdenacao->item(0, 1)->text(), "Sim");
      NaJanela<TFCadastroOrdenacaoRelatorio>([](TFCadastroOrdenacaoRelatorio& o) {
        EXPECT_EQ(o.cbCampo->currentText(), "Taxa");
        EXPECT_TRUE(o.cbDecrescente->isChecked());
        o.BtnCancelar->click();
      });
      Botao(*abaOrdenacao, "BtnAlterar")->click();
      EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");

      // A calculated column over the visible numeric columns; only it has a dialog to change.
      NaJanela<TFCadastroCampoCalculado>([this](TFCadastroCampoCalculado& c) {
        EXPECT_EQ(c.windowTitle(), "Cadastro Campo");
        QStringList rotulos;
        for (const QLabel* l : c.findChildren<QLabel*>()) rotulos << l->text();
        for (const char* r : {"Campo", "Fórmula", "Lista de Campos"})
          EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
        EXPECT_EQ(Itens(c.cbListaCampos), QStringList{"Taxa"});
        Digita(c.edtCampo, "Descrição");
        c.BtnAdicionaCampo->click();
        EXPECT_EQ(c.edtFormula->toPlainText(), " \"Taxa\" ");
        c.edtFormula->setPlainText(c.edtFormula->toPlainText() + "* 2");
        c.BtnConfirmar->click();
        EXPECT_TRUE(Ultima().contains("já Informado")) << Ultima().toStdString();
        c.edtFormula->setPlainText("\"Nome\" * 2");
        Digita(c.edtCampo, "Dobro");
        c.BtnConfirmar->click();
        EXPECT_TRUE(c.isVisible()) << "a caption that is no visible numeric column is refused";
        c.edtFormula->setPlainText(" \"Taxa\" * 2");
        c.BtnConfirmar->click();
      });
      Botao(*abaCampos, "BtnNovo")->click();
      ASSERT_EQ(g->rowCount(), 4);
      EXPECT_EQ(g->item(3, 0)->text(), "Dobro");
      EXPECT_EQ(g->item(3, 0)->checkState(), Qt::Unchecked) << "printed once marked";
      g->setCurrentCell(0, 0);
      Botao(*abaCampos, "BtnAlterar")->click();
      EXPECT_EQ(Ultima(), "Apenas Campo Calculado Pode Ser Alterado!");
      g->setCurrentCell(3, 0);
      EXPECT_TRUE(e.cbTotalizar->isEnabled() && e.rgFormatacao->isEnabled()) << "a calculated column can be totalled";
      NaJanela<TFCadastroCampoCalculado>([](TFCadastroCampoCalculado& c) {
        EXPECT_EQ(c.edtCampo->text(), "Dobro");
        EXPECT_EQ(c.edtFormula->toPlainText(), " \"Taxa\" * 2");
        c.BtnCancelar->click();
      });
      Botao(*abaCampos, "BtnAlterar")->click();
      g->item(3, 0)->setCheckState(Qt::Checked);

      // The name is mandatory; then the report is written with its history.
      e.BtnConfirmar->click();
      EXPECT_EQ(Ultima(), "Nome Relatório Não Informado");
      EXPECT_TRUE(e.isVisible());
      Digita(e.edtNomeRelatorio, "Bairros e Taxas");
      e.rbPaisagem->setChecked(true);
      e.BtnConfirmar->click();
    });
    l.BtnNovo->click();
    EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
    ASSERT_EQ(l.QLista.RecordCount(), 1);
    EXPECT_EQ(l.QLista.FieldByName("nomerelatorio").AsString(), "Bairros e Taxas");
    EXPECT_EQ(l.QLista.FieldByName("orientacao").AsString(), "Paisagem");
    // The columns' menu; then a new report cancelled takes its columns with it.
    NaJanela<TFCadastroRelatorio>([this](TFCadastroRelatorio& e) {
      QTableWidget* g = e.DGCampos;
      auto menu = [&](const char* nome) { e.PopupCampos->findChild<QAction*>(nome)->trigger(); };
      auto marcados = [g] {
        int n = 0;
        for (int i = 0; i < g->rowCount(); ++i)
          n += g->item(i, 0)->checkState() == Qt::Checked;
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
      // "Não" keeps the columns as they are; "Sim" loads them again from the list.
      menu("RestaurarCampos1");
      EXPECT_EQ(Ultima(), "Deseja Carregar Novamente os Campos Para Este Relatório");
      EXPECT_EQ(presenter->vistos.back().Tipo, TANaoSim);
      EXPECT_EQ(g->rowCount(), 2);
      presenter->respostas["Deseja Carregar Novamente os Campos Para Este Relatório"] = true;
      menu("RestaurarCampos1");
      EXPECT_EQ(g->rowCount(), 3);
      e.BtnCancelar->click();
    });
    l.BtnNovo->click();
    EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");
    EXPECT_EQ(l.QLista.RecordCount(), 1);
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();

  EXPECT_EQ(banco::Texto("select nomerelatorio || '|' || modulo || '|' || orientacao from relatorio"),
            "Bairros e Taxas|Bairro|Paisagem");
  EXPECT_EQ(banco::Texto("select count(*) from relatoriocampo where codrelatorio not in (select codrelatorio "
                         "from relatorio)"),
            "0")
      << "the cancelled report's columns are gone";
  EXPECT_EQ(
      banco::Texto(
          "select string_agg(coalesce(nullif(campo, ''), caption) || ':' || visivel || ':' || totalizar "
          "|| ':' || alinhamento || ':' || formato, ' ' order by posicao) from relatoriocampo"),
      "codbairro:false:false:Esquerda:Nenhuma nome:true:false:Esquerda:Nenhuma "
      "taxa:true:true:Direita:R$ 4 Casas Decimais Dobro:true:false:Esquerda:Nenhuma");
  EXPECT_EQ(banco::Texto("select formula from relatoriocampo where tipocampo = 'Calculado'"),
            " \"Taxa\" * 2");
  EXPECT_EQ(banco::Texto("select largura || '/' || posicao from relatoriocampo where tipocampo = 'Calculado'"), "65/3")
      << "a new calculated column: 65 wide, after the last column";
  EXPECT_EQ(banco::Texto("select largura from relatoriocampo where campo = 'nome'"), "300");
  EXPECT_EQ(banco::Texto(
                "select campo || ':' || filtro || ':' || valorpadrao || ':' || tipocampo || ':' || caption "
                "from relatoriofiltro"),
            "nome:Contém:e:TStringField:Descrição");
  EXPECT_EQ(banco::Texto("select campo || ':' || decrescente || ':' || caption from relatorioordenacao"),
            "taxa:true:Taxa");
  EXPECT_EQ(banco::Texto("select string_agg(tipoalteracao::text, ',' order by codhistoricoregistro) from "
                         "historicoregistro where tabelabanco = 'relatorio'"),
            "Inserção")
      << "the report's insertion";
}

TEST_F(RelatoriosDaLista, TheSearchListsTheModulesReportsOpensTheEditorAndPrints)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t a = mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  const int32_t b = mod.Novo("Bairro", "Fornecido", ColunasDaLista(ModuloBairro().Colunas));
  mod.Novo("Cliente", "De outro módulo", {});
  banco::Exec(QStringLiteral("update relatorio set numerorelatorio = 1 where codrelatorio = :b"), {{"b", b}});

  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    ASSERT_EQ(l.QLista.RecordCount(), 2) << "the module's own";
    // A supplied report is printed but neither changed nor deleted.
    PesquisaPadrao("codrelatorio", b, l.QLista);
    l.BtnAlterar->click();
    EXPECT_EQ(Ultima(), kRelatorioFornecido);
    l.BtnApagar->click();
    EXPECT_EQ(Ultima(), kRelatorioFornecido);
    // "Relatório" prints the report the list stands on, whichever row it is.
    QString impresso;
    const auto previa = [&impresso] {
      NaJanela<bv::report::TFVisualizaRelatorio>([&impresso](bv::report::TFVisualizaRelatorio& v) {
        impresso = QFileInfo(v.ArquivoPdfSugerido()).fileName();
        v.reject();
      });
    };
    for (const auto& [cod, nome] : {std::pair{a, "Taxas-"}, std::pair{b, "Fornecido-"}}) {
      PesquisaPadrao("codrelatorio", cod, l.QLista);
      previa();
      l.BtnRelatorio->click();
      EXPECT_TRUE(impresso.startsWith(QLatin1String(nome))) << impresso.toStdString();
    }
    NaJanela<TFPesquisaRelatorio>([&](TFPesquisaRelatorio& p) {
      EXPECT_EQ(p.windowTitle(), "Pesquisa Relatório");
      EXPECT_EQ(p.ModuloRelatorio, "Bairro");
      ASSERT_EQ(p.QPesquisa.RecordCount(), 2);
      PesquisaPadrao("codrelatorio", b, p.QPesquisa);
      p.BtnAlterar->click();
      EXPECT_EQ(Ultima(), kRelatorioFornecido);
      PesquisaPadrao("codrelatorio", a, p.QPesquisa);
      NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
        EXPECT_EQ(e.edtNomeRelatorio->text(), "Taxas");
        Digita(e.edtNomeRelatorio, "Taxas por Bairro");
        e.BtnConfirmar->click();
      });
      p.BtnAlterar->click();
      EXPECT_EQ(p.QPesquisa.FieldByName("nomerelatorio").AsString(), "Taxas por Bairro");
      // "Imprimir" prints the current report (no filters: straight to the preview), the second one too.
      for (const auto& [cod, nome] : {std::pair{b, "Fornecido-"}, std::pair{a, "Taxas_por_Bairro-"}}) {
        PesquisaPadrao("codrelatorio", cod, p.QPesquisa);
        previa();
        p.BtnImprimir->click();
        EXPECT_TRUE(impresso.startsWith(QLatin1String(nome))) << impresso.toStdString();
      }
      p.BtnConfirma->click();
    });
    l.BtnPesquisa->click();
    EXPECT_EQ(l.CodigoAtual(), a) << "the list stands on the report chosen";
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
  EXPECT_EQ(banco::Texto("select string_agg(tipoalteracao::text, ',') from historicoregistro where "
                         "tabelabanco = 'relatorio'"),
            "Alteração")
      << "the change's history";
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
  lista.show();
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    ASSERT_EQ(l.QLista.RecordCount(), 1);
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
    // The print's rows stay until the next print, which closes them before it asks its filters.
    ASSERT_NE(DMRelatorio, nullptr);
    EXPECT_TRUE(DMRelatorio->QImprimeRelatorio.Active());
    NaJanela<TFFiltroRelatorio>([](TFFiltroRelatorio& f) { f.BtnCancelar->click(); });
    l.BtnRelatorio->click();
    EXPECT_FALSE(DMRelatorio->QImprimeRelatorio.Active()) << "a cancelled print leaves no rows";
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();

  const QString texto = Poppler("pdftotext", pdf);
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

// A report without sort keys prints its rows in the order the list shows them, every row and not only the
// list's page.
TEST_F(RelatoriosDaLista, AReportWithoutSortKeysPrintsEveryRowInTheListsOrder)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  mod.Novo("Bairro", "Bairros", ColunasDaLista(ModuloBairro().Colunas));
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("bairros.pdf");

  TFListaBairro lista(ctx);
  lista.show();
  lista.Paginacao->SetItensPorPaginaTexto(QStringLiteral("2"));
  lista.DGLista->horizontalHeader()->sectionClicked(2); // Taxa, ascending
  ASSERT_EQ(lista.QLista.RecordCount(), 2);
  lista.QLista.First();
  ASSERT_EQ(lista.QLista.FieldByName("nome").AsString(), "Portao");
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) {
      presenter->campos = {pdf};
      EXPECT_TRUE(v.SalvaComoPdf());
      v.reject();
    });
    l.BtnRelatorio->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
  ASSERT_NE(DMRelatorio, nullptr);
  EXPECT_FALSE(DMRelatorio->QImprimeRelatorio.SQLText().contains("itenspagina")) << "the list's page stays out";

  const QString texto = Poppler("pdftotext", pdf);
  qsizetype antes = -1;
  for (const char* nome : {"Portao", "Centro", "Batel", "Agua Verde"}) {
    const qsizetype onde = texto.indexOf(QLatin1String(nome));
    EXPECT_GT(onde, antes) << nome << "\n" << texto.toStdString();
    antes = onde;
  }
}

TEST_F(RelatoriosDaLista, TheSearchWindowPrintsItsGridAsShownInTheOrientationChosen)
{
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("lista.pdf");
  const QString retrato = pasta.filePath("retrato.pdf");
  TFPesquisaPadrao p(ctx, ModuloBairro());
  p.DGLista->setColumnHidden(0, true);
  p.DGLista->horizontalHeader()->moveSection(2, 1); // the fee shown before the name: printed so
  NaJanela<TFPesquisaPadrao>([&](TFPesquisaPadrao& w) {
    w.PcTipoPesquisa->setCurrentIndex(1);
    w.edtPesquisaAvancada->setText("batel");
    emit w.edtPesquisaAvancada->returnPressed();
    ASSERT_EQ(w.QPesquisa.RecordCount(), 1);
    NaJanela<TFSelecionaOrientacao>([](TFSelecionaOrientacao& o) {
      EXPECT_EQ(o.windowTitle(), "Orientação de Impressão");
      EXPECT_EQ(o.orientacao, 0);
      // A tool window at the centre of the desktop, not of the search window, its two choices side by side.
      EXPECT_EQ(o.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
      ASSERT_TRUE(o.screen());
      EXPECT_EQ(o.frameGeometry().center(), o.screen()->availableGeometry().center());
      EXPECT_EQ(o.BtnRetrato->geometry().top(), o.BtnPaisagem->geometry().top());
      EXPECT_LT(o.BtnRetrato->geometry().right(), o.BtnPaisagem->geometry().left());
      EXPECT_EQ(o.BtnRetrato->height(), 70);
      EXPECT_EQ(o.size(), QSize(163, 69)) << "its client area";
      EXPECT_EQ(o.minimumSize(), o.maximumSize()) << "a fixed tool window";
      for (const QToolButton* b : {o.BtnRetrato, o.BtnPaisagem}) {
        EXPECT_FALSE(b->icon().isNull()) << "a picture button";
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
      }
      EXPECT_NEAR(o.BtnRetrato->width(), o.BtnPaisagem->width(), 1) << "half and half";
      EXPECT_EQ(o.BtnRetrato->text() + '/' + o.BtnRetrato->toolTip(), "Retrato/F9");
      EXPECT_EQ(o.BtnPaisagem->text() + '/' + o.BtnPaisagem->toolTip(), "Paisagem/F10");
      // The hints name no keys: F9 and F10 choose nothing and leave the window open.
      for (const Qt::Key k : {Qt::Key_F10, Qt::Key_F9}) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &o, k);
        EXPECT_TRUE(o.isVisible()) << k;
        EXPECT_EQ(o.orientacao, 0) << k;
      }
      NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) { v.reject(); });
      // By keys: Enter takes the focused "Paisagem".
      o.BtnPaisagem->setFocus();
      QTest::keyClick(o.BtnPaisagem, Qt::Key_Return);
      EXPECT_EQ(o.result(), int(QDialog::Accepted));
      EXPECT_EQ(o.orientacao, 1);
      if (o.isVisible()) o.BtnPaisagem->click(); // never left open for the rest of the test
    });
    // The preview is left at once; the second print saves its PDF.
    w.BtnImprimir->click();
    NaJanela<TFSelecionaOrientacao>([&](TFSelecionaOrientacao& o) {
      NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) {
        presenter->campos = {pdf};
        EXPECT_TRUE(v.SalvaComoPdf());
        v.reject();
      });
      o.BtnPaisagem->click();
    });
    w.BtnImprimir->click();
    // Left by Esc, without a choice: portrait.
    NaJanela<TFSelecionaOrientacao>([&](TFSelecionaOrientacao& o) {
      NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) {
        presenter->campos = {retrato};
        EXPECT_TRUE(v.SalvaComoPdf());
        v.reject();
      });
      QTest::keyClick(&o, Qt::Key_Escape);
    });
    w.BtnImprimir->click();
    w.reject();
  });
  p.exec();
  EXPECT_TRUE(QRegularExpression("Page size: +595[.0-9]* x 84[12]").match(Poppler("pdfinfo", retrato)).hasMatch())
      << "portrait: " << Poppler("pdfinfo", retrato).toStdString();

  const QString texto = Poppler("pdftotext", pdf);
  EXPECT_TRUE(texto.contains("Relatório de Bairro")) << texto.toStdString();
  EXPECT_TRUE(texto.contains("Batel"));
  EXPECT_TRUE(texto.contains("6,00")) << "the fee as the grid shows it: " << texto.toStdString();
  EXPECT_FALSE(texto.contains("Centro")) << "only the rows the search leaves";
  EXPECT_TRUE(texto.contains("Filtro Aplicado: batel"));
  EXPECT_TRUE(texto.contains("Descrição"));
  ASSERT_GE(texto.indexOf("Taxa"), 0);
  EXPECT_LT(texto.indexOf("Taxa"), texto.indexOf("Descrição")) << "in the grid's order: " << texto.toStdString();
  EXPECT_FALSE(texto.contains("Código")) << "a hidden column is not printed";
  const QString info = Poppler("pdfinfo", pdf);
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +84[12][.0-9]* x 595")))
      << "landscape: " << info.toStdString();
}

// Printing walks the grid's rows; the search stands on the row it stood on before, so Confirmar afterwards
// picks the row the operator chose.
TEST_F(RelatoriosDaLista, PrintingTheSearchesGridLeavesItOnTheChosenRow)
{
  TFPesquisaPadrao p(ctx, ModuloBairro());
  p.Campo = "nome";
  NaJanela<TFPesquisaPadrao>([&](TFPesquisaPadrao& w) {
    ASSERT_EQ(w.QPesquisa.RecordCount(), 4);
    w.DGLista->selectRow(1); // by name: Agua Verde, Batel, Centro, Portao
    NaJanela<TFSelecionaOrientacao>([&](TFSelecionaOrientacao& o) {
      NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) {
        EXPECT_EQ(w.DGLista->currentIndex().row(), 1) << "the grid stands still while the preview is open";
        v.reject();
      });
      o.BtnRetrato->click();
    });
    w.BtnImprimir->click();
    EXPECT_EQ(w.DGLista->currentIndex().row(), 1);
    w.BtnConfirmaClick();
  });
  p.exec();
  EXPECT_EQ(p.ValorCampo, "Batel");
}

// The filter window: up to 14 filters it grows to hold them (4 + 40 a filter + 85), from 15 on it keeps its
// designed height, widened, and scrolls; each input takes the keys of its value kind, a date filter has
// its label only.
TEST_F(RelatoriosDaLista, TheFilterWindowSizesToItsFiltersAndEachInputTakesItsKindsKeys)
{
  const TFiltroRelatorio tipos[] = {{0, "Maior", "codbairro", "Código", "7", "TIntegerField"},
                                    {0, "Menor", "taxa", "Taxa", "", "TFloatField"},
                                    {0, "Contém", "nome", "Descrição", "", "TStringField"},
                                    {0, "Igual", "dia", "Dia", "01/02/2024", "TDateField"}};
  const struct {
    int filtros;
    QSize tamanho;
  } casos[] = {{1, {230, 129}}, {14, {230, 649}}, {15, {255, 440}}};
  // The list that opens it stands in a corner; the window comes up on the desktop's centre all the same.
  QWidget lista;
  lista.setGeometry(0, 0, 300, 200);
  lista.show();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.filtros);
    TDefinicaoRelatorio d;
    for (int i = 0; i < c.filtros; ++i)
      d.Filtros.push_back(tipos[i % 4]);
    TFFiltroRelatorio f(d, &lista);
    f.show();
    EXPECT_EQ(f.size(), c.tamanho);
    ASSERT_TRUE(f.screen());
    EXPECT_LE((f.frameGeometry().center() - f.screen()->availableGeometry().center()).manhattanLength(), 2);
    EXPECT_FALSE(f.Confirmou);
    ASSERT_EQ(f.Edits.size(), size_t(c.filtros));
    EXPECT_EQ(f.findChildren<QLabel*>().size(), c.filtros) << "a label for every filter, dates too";
    f.close();
  }

  TDefinicaoRelatorio d;
  d.Filtros.assign(std::begin(tipos), std::end(tipos));
  TFFiltroRelatorio f(d);
  f.show();
  ASSERT_EQ(f.Edits.size(), 4u);
  EXPECT_EQ(f.Edits[3], nullptr) << "a date filter takes no value";
  EXPECT_EQ(f.Edits[0]->text(), "7") << "the default value";
  const std::pair<bv::retaguarda::TTipoValor, const char*> esperado[] = {
      {TInteiro, "7125"}, {TFloat, "12,5"}, {TNenhum, "1a2,5"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    TEditFiltroC* e = f.Edits[i];
    EXPECT_EQ(e->Campo, tipos[i].Campo);
    EXPECT_EQ(e->Filtro, tipos[i].Filtro);
    EXPECT_EQ(e->TipoValor, esperado[i].first);
    QTest::keyClicks(e, "1a2,5");
    EXPECT_EQ(e->text(), esperado[i].second);
  }
  EXPECT_EQ(f.Valores(), (QStringList{"7125", "12,5", "1a2,5", ""}));
  QStringList rotulos;
  for (const QLabel* r : f.findChildren<QLabel*>())
    rotulos << r->text();
  EXPECT_EQ(rotulos, (QStringList{"Código (Maior)", "Taxa (Menor)", "Descrição (Contém)", "Dia (Igual)"}));
  // Each label 40 below the last, its input 16 below it; a date filter keeps its gap without one.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QLabel* r = f.findChildren<QLabel*>()[i];
    EXPECT_EQ(r->pos(), QPoint(4, 4 + 40 * i));
    EXPECT_EQ(r->width(), 220);
    if (f.Edits[size_t(i)]) EXPECT_EQ(f.Edits[size_t(i)]->geometry(), QRect(4, 20 + 40 * i, 220, 21));
  }
  QStringList botoes;
  for (const QPushButton* b : {f.BtnCancelar, f.BtnSuporte, f.BtnConfirmar}) botoes << b->text() + '/' + b->toolTip();
  EXPECT_EQ(botoes, (QStringList{"Cancelar/F10", "Suporte/F7", "Confirmar/F9"}));
  EXPECT_EQ(f.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  // The hints name no keys of this window: F9, F10 and F7 leave it open and unconfirmed.
  for (const Qt::Key k : {Qt::Key_F9, Qt::Key_F10, Qt::Key_F7}) {
    QTest::keyClick(f.Edits[0], k);
    EXPECT_TRUE(f.isVisible()) << k;
    EXPECT_FALSE(f.Confirmou) << k;
  }
  // "Suporte" calls the remote support (here without its download address, which it logs) and leaves the
  // window open and unconfirmed; "Confirmar" then takes what was typed.
  {
    const auto registro = [] {
      QFile l(TFuncoesUteis::ArquivoLog());
      return l.open(QIODevice::ReadOnly) ? QString::fromUtf8(l.readAll()) : QString();
    };
    const qsizetype antes = registro().size();
    f.BtnSuporte->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Confirmou);
    EXPECT_TRUE(registro().mid(antes).contains(QStringLiteral("AbreSuporteRemoto"))) << registro().mid(antes).toStdString();
  }
  f.BtnConfirmar->click();
  EXPECT_TRUE(f.Confirmou);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.Valores(), (QStringList{"7125", "12,5", "1a2,5", ""}));
  f.close();
}

// A report of a list whose statement restricts its rows: with only date filters the window shows their
// labels, takes nothing and adds no condition, and the print holds every row of the statement without its
// WHERE clause.
TEST_F(RelatoriosDaLista, DateFiltersOnlyShowTheirLabelsAndThePrintHoldsEveryRowOfTheStatement)
{
  banco::Exec("delete from venda; insert into venda (codvenda, nome, dataemisao) values (1, 'Primeira', "
              "'2024-01-01'), (2, 'Segunda', '2024-01-02'), (3, 'Terceira', '2024-01-03')");
  TListaDoRelatorio l;
  l.Contexto = ctx;
  l.Modulo = "Vendas";
  l.SqlLista = "select v.codvenda, v.nome, v.dataemisao from venda v where v.codvenda = :codvenda";
  l.Colunas = TColunasLista({{"codvenda", "v.codvenda", "Código", TTipoColuna::Inteiro, 8},
                             {"nome", "v.nome", "Cliente", TTipoColuna::Texto, 20},
                             {"dataemisao", "v.dataemisao", "Emissão", TTipoColuna::Data, 10}});
  l.PreencherParametros = [](bv::db::Query& q) {
    if (bv::db::Param* p = q.FindParam("codvenda")) p->SetAsInteger(1);
  };
  l.Grade = ColunasDaLista(l.Colunas);
  TModuloRelatorio mod(&banco::Conexao(), l.Colunas);
  const int32_t rel = mod.Novo("Vendas", "Vendas do Mês", l.Grade);
  mod.GravaFiltro(rel, {0, "Maior ou Igual", "dataemisao", {}, "02/01/2024", {}});
  mod.GravaFiltro(rel, {0, "Menor", "dataemisao", {}, "03/01/2024", {}});
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("vendas.pdf");
  NaJanela<TFFiltroRelatorio>([&](TFFiltroRelatorio& f) {
    EXPECT_EQ(f.Edits, (std::vector<TEditFiltroC*>{nullptr, nullptr}));
    EXPECT_EQ(f.height(), 4 + 2 * 40 + 85);
    QStringList rotulos;
    for (const QLabel* r : f.findChildren<QLabel*>())
      rotulos << r->text();
    rotulos.sort();
    EXPECT_EQ(rotulos, (QStringList{"Emissão (Maior ou Igual)", "Emissão (Menor)"}));
    NaJanela<bv::report::TFVisualizaRelatorio>([&](bv::report::TFVisualizaRelatorio& v) {
      presenter->campos = {pdf};
      EXPECT_TRUE(v.SalvaComoPdf());
      v.reject();
    });
    f.BtnConfirmar->click();
  });
  ImprimeRelatorioCadastrado(l, rel);
  const QString texto = Poppler("pdftotext", pdf);
  for (const char* nome : {"Vendas do Mês", "Primeira", "Segunda", "Terceira"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(nome))) << nome << "\n" << texto.toStdString();
}

// A filter on a date column: the date page, its conditions, the date stored as the edit shows it; changed,
// it opens on that page with its date again.
TEST_F(RelatoriosDaLista, ADateFilterStoresTheDateAsShownAndReopensOnItsPage)
{
  TListaDoRelatorio l;
  l.Contexto = ctx;
  l.Modulo = "Vendas";
  l.SqlLista = "select v.codvenda, v.nome, v.dataemisao from venda v";
  l.Colunas = TColunasLista({{"codvenda", "v.codvenda", "Código", TTipoColuna::Inteiro, 8},
                             {"nome", "v.nome", "Cliente", TTipoColuna::Texto, 20},
                             {"dataemisao", "v.dataemisao", "Emissão", TTipoColuna::Data, 10}});
  l.Grade = ColunasDaLista(l.Colunas);
  TModuloRelatorio mod(&banco::Conexao(), l.Colunas);
  const int32_t rel = mod.Novo("Vendas", "Vendas do Mês", l.Grade);
  bv::db::Query chamada(&banco::Conexao());
  chamada.SetSQL("select r.codrelatorio from relatorio r where r.codrelatorio = :c");
  chamada.ParamByName("c").SetAsInteger(rel);
  chamada.Open();
  NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
    // Today, read on both sides of the dialog's opening so that a midnight between them cannot fail it.
    const QDate antes = QDate::currentDate();
    NaJanela<TFCadastroFiltro>([antes](TFCadastroFiltro& f) {
      Escolhe(f.cbCampo, "Emissão");
      EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsData);
      const QDate depois = QDate::currentDate();
      EXPECT_TRUE(f.edtValorData->date() == antes || f.edtValorData->date() == depois)
          << f.edtValorData->date().toString().toStdString();
      Escolhe(f.cbFiltroData, "Maior");
      f.edtValorData->setDate(QDate(2024, 1, 2));
      f.BtnConfirmar->click();
    });
    Botao(*e.pcRelatorio->widget(1), "BtnNovo")->click();
    ASSERT_EQ(e.DGFiltro->rowCount(), 1);
    NaJanela<TFCadastroFiltro>([](TFCadastroFiltro& f) {
      EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsData);
      EXPECT_EQ(f.cbFiltroData->currentText(), "Maior");
      EXPECT_EQ(f.edtValorData->date(), QDate(2024, 1, 2));
      f.BtnCancelar->click();
    });
    e.DGFiltro->setCurrentCell(0, 0);
    Botao(*e.pcRelatorio->widget(1), "BtnAlterar")->click();
    e.BtnCancelar->click();
  });
  RelatorioAlterar(l, chamada, nullptr);
  EXPECT_EQ(banco::Texto("select filtro || ' ' || campo || ' ' || caption || ' ' || tipocampo || ' ' || "
                         "valorpadrao from relatoriofiltro"),
            "Maior dataemisao Emissão TDateField 02/01/2024")
      << "stored at its dialog's confirm, kept when the editor is cancelled";
}

// A filter on a number column: its default value stored from the number input and shown there again when
// the filter is changed.
TEST_F(RelatoriosDaLista, ANumberFilterStoresItsValueAndReopensWithIt)
{
  TListaDoRelatorio l;
  l.Contexto = ctx;
  l.Modulo = "Vendas";
  l.SqlLista = "select v.codvenda, v.nome from venda v";
  l.Colunas = TColunasLista({{"codvenda", "v.codvenda", "Código", TTipoColuna::Inteiro, 8},
                             {"nome", "v.nome", "Cliente", TTipoColuna::Texto, 20}});
  l.Grade = ColunasDaLista(l.Colunas);
  TModuloRelatorio mod(&banco::Conexao(), l.Colunas);
  const int32_t rel = mod.Novo("Vendas", "Vendas Por Código", l.Grade);
  bv::db::Query chamada(&banco::Conexao());
  chamada.SetSQL("select r.codrelatorio from relatorio r where r.codrelatorio = :c");
  chamada.ParamByName("c").SetAsInteger(rel);
  chamada.Open();
  NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
    NaJanela<TFCadastroFiltro>([](TFCadastroFiltro& f) {
      Escolhe(f.cbCampo, "Código");
      EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsNumero);
      Escolhe(f.cbFiltroNumero, "Menor");
      QTest::keyClicks(f.edtValorNumero, "15");
      f.BtnConfirmar->click();
    });
    Botao(*e.pcRelatorio->widget(1), "BtnNovo")->click();
    ASSERT_EQ(e.DGFiltro->rowCount(), 1);
    NaJanela<TFCadastroFiltro>([](TFCadastroFiltro& f) {
      EXPECT_EQ(f.pgFiltro->currentWidget(), f.tsNumero);
      EXPECT_EQ(f.cbFiltroNumero->currentText(), "Menor");
      EXPECT_EQ(f.edtValorNumero->text(), "15");
      f.BtnCancelar->click();
    });
    e.DGFiltro->setCurrentCell(0, 0);
    Botao(*e.pcRelatorio->widget(1), "BtnAlterar")->click();
    e.BtnCancelar->click();
  });
  RelatorioAlterar(l, chamada, nullptr);
  EXPECT_EQ(banco::Texto("select filtro || ' ' || campo || ' ' || tipocampo || ' ' || valorpadrao from "
                         "relatoriofiltro"),
            "Menor codvenda TIntegerField 15");
}

// The search window's print: the chooser closed without a button prints portrait, a money column as the
// grid shows it, no "Filtro Aplicado: " without a search, and the name of the emitter the program stands on.
TEST_F(RelatoriosDaLista, TheSearchWindowsPrintDismissedIsPortraitWithMoneyAndTheCurrentEmitter)
{
  EmitentesDaImpressao({"Matriz Ltda", "Filial Centro Ltda"});
  ASSERT_TRUE(PesquisaPadrao("codemitente", 2, DMConexao->TabEmitente));
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("lista.pdf");
  ImprimePesquisa(ModuloBairro(), pdf, [](TFPesquisaPadrao& w) { ASSERT_EQ(w.QPesquisa.RecordCount(), 4); });
  bv::EsvaziaGanchos();

  const QString texto = Poppler("pdftotext", pdf);
  EXPECT_TRUE(texto.contains("Filial Centro Ltda")) << texto.toStdString();
  EXPECT_FALSE(texto.contains("Matriz Ltda"));
  EXPECT_TRUE(texto.contains("R$ 7,50")) << "the fee as money";
  EXPECT_FALSE(texto.contains("Filtro Aplicado"));
  const QString info = Poppler("pdfinfo", pdf);
  EXPECT_TRUE(info.contains(QRegularExpression("Page size: +595[.0-9]* x 84[12]")))
      << "portrait: " << info.toStdString();
}

// The search window's print names the simple search text directly followed by the advanced one, then the
// applied filters.
TEST_F(RelatoriosDaLista, TheSearchWindowsPrintNamesItsSearchAndItsFilters)
{
  EmitentesDaImpressao({"Matriz Ltda"});
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("lista.pdf");
  ImprimePesquisa(ModuloBairro(), pdf, [](TFPesquisaPadrao& w) {
    w.edtPesquisaSimples->setText("Ba");
    w.edtPesquisaAvancada->setText("tel");
    w.mFiltroAplicado->setPlainText("Taxa Maior 6");
  });
  bv::EsvaziaGanchos();
  const QString texto = Poppler("pdftotext", pdf);
  EXPECT_TRUE(texto.contains("Filtro Aplicado: Batel Taxa Maior 6")) << texto.toStdString();
}

// The search window's print shows a decimal column as money only when the column is marked so.
TEST_F(RelatoriosDaLista, TheSearchWindowsPrintShowsMoneyOnlyInAColumnMarkedAsMoney)
{
  EmitentesDaImpressao({"Matriz Ltda"});
  for (const bool moeda : {true, false}) {
    SCOPED_TRACE(moeda);
    TModuloRegistro m = ModuloBairro();
    std::vector<TColunaLista> colunas = m.Colunas.Todas();
    for (TColunaLista& c : colunas)
      if (c.Campo == "taxa") c.Moeda = moeda;
    m.Colunas = TColunasLista(colunas);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath("lista.pdf");
    ImprimePesquisa(m, pdf);
    const QString texto = Poppler("pdftotext", pdf);
    EXPECT_TRUE(texto.contains("7,50")) << texto.toStdString();
    EXPECT_EQ(texto.contains("R$"), moeda) << texto.toStdString();
  }
  bv::EsvaziaGanchos();
}

// The search window's print draws every cell in the grid's font and gives each column the width it has on
// screen: a title stands its column's width and a gap of 2 units after the one before it.
TEST_F(RelatoriosDaLista, TheSearchWindowsPrintTakesTheGridsFontAndColumnWidths)
{
  EmitentesDaImpressao({"Matriz Ltda"});
  QTemporaryDir pasta;
  const QString pdf = pasta.filePath("lista.pdf");
  ImprimePesquisa(ModuloBairro(), pdf, [](TFPesquisaPadrao& w) {
    QFont f("DejaVu Serif", 11);
    f.setBold(true);
    w.DGLista->setFont(f);
    // Every column shown in the model's order, whatever layout an earlier print left.
    QHeaderView* h = w.DGLista->horizontalHeader();
    for (int i = 0; i < h->count(); ++i) {
      w.DGLista->setColumnHidden(i, false);
      h->moveSection(h->visualIndex(i), i);
    }
    w.DGLista->setColumnWidth(0, 230);
    w.DGLista->setColumnWidth(1, 170);
  });
  bv::EsvaziaGanchos();
  const QString fontes = Poppler("pdffonts", pdf);
  EXPECT_TRUE(fontes.contains("DejaVuSerif-Bold")) << fontes.toStdString();
  // The words' left edges in points (3/4 of a unit): the same inset in each cell, so the titles stand apart
  // by the widths and gaps alone.
  QProcess p;
  p.start("pdftotext", {"-bbox", pdf, "-"});
  ASSERT_TRUE(p.waitForFinished(30000)) << "pdftotext is needed (package poppler-utils)";
  const QString caixas = QString::fromUtf8(p.readAllStandardOutput());
  const auto esquerda = [&](const QString& palavra) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(palavra)).match(caixas);
    EXPECT_TRUE(m.hasMatch()) << palavra.toStdString() << caixas.toStdString();
    return m.captured(1).toDouble();
  };
  const double codigo = esquerda("Código"), descricao = esquerda("Descrição"), taxa = esquerda("Taxa");
  EXPECT_NEAR(descricao - codigo, (230 + 2) * 0.75, 0.5);
  EXPECT_NEAR(taxa - descricao, (170 + 2) * 0.75, 0.5);
}

TEST_F(RelatoriosDaLista, AListWithoutAReportHasNothingToPrint)
{
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    l.BtnRelatorio->click();
    EXPECT_EQ(Ultima(), "Não Existe Relatório Para Ser Impresso!");
    EXPECT_EQ(presenter->vistos.back().Tipo, TAPressioneESC) << "one button";
    l.BtnAlterar->click();
    EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Alterada!");
    l.BtnSair->click();
  });
  QTest::keyClick(&lista, Qt::Key_F7);
  EXPECT_EQ(presenter->vistos.size(), 2u);
}

// An empty list of reports, and the empty filter and sort-key tabs of a new report, have nothing to change
// or delete: each says so and asks nothing.
TEST_F(RelatoriosDaLista, EmptyListsHaveNothingToChangeOrDelete)
{
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    l.BtnApagar->click();
    EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Excluída!");
    NaJanela<TFCadastroRelatorio>([this](TFCadastroRelatorio& e) {
      // No column left: "Alterar" on the columns' tab answers by the column's kind first.
      for (const char* acao : {"DesmarcarTodos1", "ExcluirNaoMarcados1"})
        e.PopupCampos->findChild<QAction*>(acao)->trigger();
      ASSERT_EQ(e.DGCampos->rowCount(), 0);
      const struct {
        int aba;
        const char* botao;
        const char* mensagem;
      } casos[] = {{0, "BtnAlterar", "Apenas Campo Calculado Pode Ser Alterado!"},
                   {0, "BtnExcluir", "Não Existe Informação A Ser Excluída!"},
                   {1, "BtnAlterar", "Não Existe Informação A Ser Alterada!"},
                   {1, "BtnExcluir", "Não Existe Informação A Ser Excluída!"},
                   {2, "BtnAlterar", "Não Existe Informação A Ser Alterada!"},
                   {2, "BtnExcluir", "Não Existe Informação A Ser Excluída!"}};
      for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.aba) + c.botao);
        presenter->vistos.clear();
        Botao(*e.pcRelatorio->widget(c.aba), c.botao)->click();
        ASSERT_EQ(presenter->vistos.size(), 1u);
        EXPECT_EQ(Ultima(), QString::fromUtf8(c.mensagem));
      }
      e.BtnCancelar->click();
    });
    l.BtnNovo->click();
    EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");
    l.BtnSair->click();
  });
  QTest::keyClick(&lista, Qt::Key_F7);
  EXPECT_EQ(banco::Numero("select count(*) from relatorio"), 0);
}

// A list of the employees on the base list window, its rows from a parameter of the list.
class TFListaFuncionario final : public TFListaPadrao {
public:
  explicit TFListaFuncionario(TContextoRetaguarda ctx) : TFListaPadrao(std::move(ctx), ModuloFuncionario())
  {
    Parametros[0] = {QStringLiteral("minimo"), QStringLiteral("941")};
  }
  static TModuloRegistro ModuloFuncionario()
  {
    TModuloRegistro m;
    m.Cadastro.Modulo = QStringLiteral("Funcionario");
    m.Cadastro.Tabela = QStringLiteral("funcionario");
    m.Cadastro.Chave = QStringLiteral("codfuncionario");
    m.TituloLista = QStringLiteral("Lista Funcionário");
    m.SqlLista = QStringLiteral(
        "select f.codfuncionario, f.nome from funcionario f where f.codfuncionario >= :minimo");
    m.Colunas = TColunasLista({{"codfuncionario", "f.codfuncionario", "Código", TTipoColuna::Inteiro, 8},
                               {"nome", "f.nome", "Nome", TTipoColuna::Texto, 30}});
    return m;
  }

protected:
  TFCadastroPadrao* CriaCadastro(TCadastroPadrao&) override { return nullptr; }
};

// The base list's "Relatório" reaches the reports through the hook the reports' wiring fills: any list
// opens the reports of its own module, a new one made of its grid's columns and printed over its rows.
TEST_F(RelatoriosDaLista, AnyListsReportButtonOpensTheReportsOfItsOwnModule)
{
  TFListaFuncionario lista(ctx);
  lista.show();
  bv::EsvaziaGanchos();
  QTest::keyClick(&lista, Qt::Key_F7);
  EXPECT_EQ(Ultima(), "Função Não Disponível!");

  bv::LigaBackofficeReportsUi();
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    EXPECT_EQ(l.ModuloRelatorio, "Funcionario");
    NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
      QStringList campos;
      for (int i = 0; i < e.DGCampos->rowCount(); ++i)
        campos << e.DGCampos->item(i, 0)->text();
      EXPECT_EQ(campos, (QStringList{"Código", "Nome"}));
      Digita(e.edtNomeRelatorio, "Funcionários");
      e.BtnConfirmar->click();
    });
    l.BtnNovo->click();
    EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
    // Printed over the list's own rows, its parameter bound.
    NaJanela<bv::report::TFVisualizaRelatorio>([](bv::report::TFVisualizaRelatorio& v) {
      EXPECT_EQ(v.findChild<QLabel*>("lblPagina")->text(), "Página 1 de 1");
      v.reject();
    });
    l.BtnRelatorio->click();
    l.BtnSair->click();
  });
  QTest::keyClick(&lista, Qt::Key_F7);
  EXPECT_EQ(banco::Texto("select nomerelatorio || '|' || modulo from relatorio"), "Funcionários|Funcionario");
}

// A save the database refuses, in a column or in the report row, leaves the editor open with the new
// report pending; once the database takes it, Confirmar saves it.
TEST_F(RelatoriosDaLista, ASaveTheDatabaseRefusesLeavesTheEditorOpenWithTheReportPending)
{
  const struct {
    const char* nome;
    const char* evento;
    const char* tabela;
  } casos[] = {{"a column", "update", "relatoriocampo"}, {"the report row", "insert", "relatorio"}};
  TFListaBairro lista(ctx);
  lista.show();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QFile::remove(TFuncoesUteis::ArquivoLog());
    NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
      NaJanela<TFCadastroRelatorio>([&](TFCadastroRelatorio& e) {
        Digita(e.edtNomeRelatorio, QString::fromLatin1(c.nome));
        e.DGCampos->item(0, 0)->setCheckState(Qt::Unchecked);
        Recusa(c.evento, c.tabela);
        presenter->vistos.clear();
        e.BtnConfirmar->click();
        EXPECT_EQ(Ultima(), "Não Foi Possível Gravar o Registro!");
        EXPECT_EQ(presenter->vistos.size(), 1u) << "no success after it";
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(e.Regras().Inserindo());
        EXPECT_EQ(banco::Numero(QStringLiteral("select count(*) from relatorio where nomerelatorio = :nome"),
                                {{"nome", QString::fromLatin1(c.nome)}}),
                  0);
        Aceita(c.tabela);
        e.BtnConfirmar->click();
        EXPECT_FALSE(e.isVisible());
      });
      l.BtnNovo->click();
      EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
      l.BtnSair->click();
    });
    lista.BtnRelatorio->click();
    const QString log = Log();
    for (const char* linha : {"Modulo      : Relatório", "Tabela      : relatorio", "Função      : RelatorioGravar",
                              "falha forçada"})
      EXPECT_TRUE(log.contains(QString::fromUtf8(linha))) << linha << "\n" << log.toStdString();
  }
  EXPECT_EQ(
      banco::Texto("select string_agg(r.nomerelatorio || ':' || rc.visivel, ',' order by r.codrelatorio) "
                   "from relatorio r join relatoriocampo rc on rc.codrelatorio = r.codrelatorio and "
                   "rc.campo = 'codbairro'"),
      "a column:false,the report row:false");
}

// A column is stored as soon as it is left after an edit (its marker included), so cancelling the editor
// keeps it; an edit of the column still current goes with Confirmar only.
TEST_F(RelatoriosDaLista, AColumnLeftAfterAnEditIsStoredAndStaysWhenTheEditorIsCancelled)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([](TFListaRelatorio& l) {
    NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
      QTableWidget* g = e.DGCampos;
      ASSERT_EQ(g->currentRow(), 0);
      g->item(0, 0)->setCheckState(Qt::Unchecked);
      g->setCurrentCell(1, 0);
      Digita(e.edtLargura, "120");
      g->item(2, 0)->setCheckState(Qt::Unchecked); // a marker toggled on another row makes it the current one
      EXPECT_EQ(g->currentRow(), 2);
      g->item(2, 0)->setCheckState(Qt::Checked);
      Clica(e.bgAlinhamento, "Direita");
      g->setCurrentCell(0, 0);
      g->setCurrentCell(2, 0);
      EXPECT_EQ(e.bgAlinhamento->checkedButton()->text(), "Direita");
      Clica(e.bgFormatacao, "2 Casas Decimais"); // not left
      e.BtnCancelar->click();
    });
    l.BtnAlterar->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
  EXPECT_EQ(banco::Texto("select string_agg(campo || ':' || visivel || ':' || alinhamento || ':' || formato, "
                         "' ' order by posicao) from relatoriocampo"),
            "codbairro:false:Esquerda:Nenhuma nome:true:Esquerda:Nenhuma taxa:true:Direita:R$ 2 Casas Decimais");
  EXPECT_EQ(banco::Texto("select largura from relatoriocampo where campo = 'nome'"), "120");
}

// An existing landscape report opens landscape and is saved so; its sort keys show "Sim" or "Não" and their
// sequence. A new report cancelled takes the filter and the sort key added meanwhile with it.
TEST_F(RelatoriosDaLista, AReportReopensAsStoredAndACancelledNewOneTakesItsFiltersAndSortKeys)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t rel = mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  banco::Exec(QStringLiteral("update relatorio set orientacao = 'Paisagem' where codrelatorio = :rel"),
              {{"rel", rel}});
  mod.GravaOrdenacao(rel, {0, "taxa", {}, true, 0});
  mod.GravaOrdenacao(rel, {0, "nome", {}, false, 0});
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([](TFListaRelatorio& l) {
    NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
      EXPECT_TRUE(e.rbPaisagem->isChecked());
      QStringList chaves;
      for (int i = 0; i < e.DGOrdenacao->rowCount(); ++i)
        chaves << e.DGOrdenacao->item(i, 0)->text() + '/' + e.DGOrdenacao->item(i, 1)->text() + '/' +
                      e.DGOrdenacao->item(i, 2)->text();
      EXPECT_EQ(chaves, (QStringList{"Taxa/Sim/0", "Descrição/Não/1"}));
      e.BtnConfirmar->click();
    });
    l.BtnAlterar->click();
    NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
      NaJanela<TFCadastroFiltro>([](TFCadastroFiltro& f) {
        Escolhe(f.cbCampo, "Descrição");
        Escolhe(f.cbFiltroTexto, "Igual");
        f.BtnConfirmar->click();
      });
      Botao(*e.pcRelatorio->widget(1), "BtnNovo")->click();
      NaJanela<TFCadastroOrdenacaoRelatorio>([](TFCadastroOrdenacaoRelatorio& o) {
        Escolhe(o.cbCampo, "Taxa");
        o.BtnConfirmar->click();
      });
      Botao(*e.pcRelatorio->widget(2), "BtnNovo")->click();
      EXPECT_EQ(e.DGFiltro->rowCount() + e.DGOrdenacao->rowCount(), 2) << "both stored";
      e.BtnCancelar->click();
    });
    l.BtnNovo->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
  EXPECT_EQ(banco::Texto("select orientacao from relatorio"), "Paisagem");
  EXPECT_EQ(banco::Texto("select (select count(*) from relatoriofiltro) || '/' || (select string_agg(campo, "
                         "',' order by posicao) from relatorioordenacao)"),
            "0/taxa,nome")
      << "the cancelled report's filter and sort key are gone";
}

// Deleting a calculated column, a filter or a sort key never sets its table's sequence back, so the deleted
// key is not handed out again; a deletion the database refuses is logged under that table and routine and
// told as such.
TEST_F(RelatoriosDaLista, AChildRowsDeletionKeepsItsKeyOutOfUseAndLogsUnderItsOwnRoutine)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t rel = mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  TCampoRelatorio calc;
  calc.Caption = "Dobro";
  calc.Formula = "\"Taxa\" * 2";
  mod.GravaCampoCalculado(rel, calc);
  // Three rows in each list, so that a row deleted in the middle has one before it and one after it.
  for (const char* caption : {"Triplo", "Quadruplo"}) {
    TCampoRelatorio outro = calc;
    outro.Caption = caption;
    mod.GravaCampoCalculado(rel, outro);
  }
  mod.GravaFiltro(rel, {0, "Contém", "nome", {}, "a", {}});
  mod.GravaFiltro(rel, {0, "Maior", "taxa", {}, "1", {}});
  mod.GravaFiltro(rel, {0, "Contém", "nome", {}, "e", {}});
  mod.GravaOrdenacao(rel, {0, "taxa", {}, true, 0});
  mod.GravaOrdenacao(rel, {0, "nome", {}, false, 0});
  mod.GravaOrdenacao(rel, {0, "taxa", {}, false, 0});
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  const struct {
    int aba;
    const char* tabela;
    const char* chave;
    const char* rotina;
  } casos[] = {{0, "relatoriocampo", "codrelatoriocampo", "CampoCalculadoExcluir"},
               {1, "relatoriofiltro", "codrelatoriofiltro", "FiltroExcluir"},
               {2, "relatorioordenacao", "codrelatorioordenacao", "OrdenacaoRelatorioExcluir"}};
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    NaJanela<TFCadastroRelatorio>([&](TFCadastroRelatorio& e) {
      for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        QTableWidget* g = c.aba == 0 ? e.DGCampos : c.aba == 1 ? e.DGFiltro : e.DGOrdenacao;
        QPushButton* excluir = Botao(*e.pcRelatorio->widget(c.aba), "BtnExcluir");
        const int linhas = g->rowCount();
        const QString maior = QString("select max(%1) from %2").arg(c.chave, c.tabela);
        const int64_t deletada = banco::Numero(maior);
        g->setCurrentCell(linhas - 1, 0); // the last row has the highest key

        Recusa("delete", c.tabela);
        QFile::remove(TFuncoesUteis::ArquivoLog());
        presenter->vistos.clear();
        excluir->click();
        SoAPerguntaEAFalha("Não Foi Possível Excluir O Registro Selecionado!");
        EXPECT_EQ(g->rowCount(), linhas);
        const QString log = Log();
        for (const QString& linha :
             {QString("Tabela      : ") + c.tabela, QString("Função      : ") + c.rotina})
          EXPECT_TRUE(log.contains(linha)) << linha.toStdString() << "\n" << log.toStdString();
        Aceita(c.tabela);

        g->setCurrentCell(linhas - 1, 0);
        excluir->click();
        EXPECT_EQ(g->rowCount(), linhas - 1);
        EXPECT_EQ(g->currentRow(), linhas - 2) << "on the row before";
        ASSERT_GE(g->rowCount(), 2);
        g->setCurrentCell(1, 0);
        excluir->click();
        EXPECT_EQ(g->rowCount(), linhas - 2);
        EXPECT_EQ(g->currentRow(), 0) << "a row deleted in the middle leaves the one before it current";
        const int64_t seq =
            banco::Numero(QStringLiteral("select last_value from %1_%2_seq").arg(c.tabela, c.chave));
        EXPECT_GE(seq, deletada) << "the deleted key is never handed out again";
      }
      e.BtnCancelar->click();
    });
    l.BtnAlterar->click();

    // The report itself refused: its own message, logged under its routine, nothing of it gone.
    const int64_t itens = banco::Numero("select count(*) from relatoriocampo");
    Recusa("delete", "relatorio");
    QFile::remove(TFuncoesUteis::ArquivoLog());
    presenter->vistos.clear();
    l.BtnApagar->click();
    SoAPerguntaEAFalha("Não Foi Possível Excluir o Registro Selecionado!");
    const QString log = Log();
    for (const char* linha : {"Tabela      : relatorio\r\n", "Função      : RelatorioExcluir\r\n"})
      EXPECT_TRUE(log.contains(QString::fromUtf8(linha))) << linha << "\n" << log.toStdString();
    Aceita("relatorio");
    EXPECT_EQ(l.QLista.RecordCount(), 1);
    EXPECT_EQ(banco::Numero("select count(*) from relatoriocampo"), itens);
    EXPECT_EQ(banco::Numero("select count(*) from historicoregistro where tabelabanco = 'relatorio'"), 0);
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
}

// A move the database refuses ends the routine: logged under the module, its table and its name, without a
// screen capture, and told with one button; the order stays as it was.
TEST_F(RelatoriosDaLista, ARefusedMoveIsLoggedUnderItsTableAndRoutineAndToldWithOneButton)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t rel = mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  mod.GravaOrdenacao(rel, {0, "taxa", {}, true, 0});
  mod.GravaOrdenacao(rel, {0, "nome", {}, false, 0});
  const struct {
    int aba;
    int linha;
    const char* botao;
    const char* tabela;
    const char* rotina;
  } casos[] = {{0, 1, "BtnSobe", "relatoriocampo", "SobeCampo"},
               {2, 0, "BtnDesce", "relatorioordenacao", "DesceOrdenacao"}};
  const QString ordem = QStringLiteral("select string_agg(campo, ',' order by posicao) from %1");
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    NaJanela<TFCadastroRelatorio>([&](TFCadastroRelatorio& e) {
      for (const auto& c : casos) {
        SCOPED_TRACE(c.rotina);
        QTableWidget* g = c.aba == 0 ? e.DGCampos : e.DGOrdenacao;
        const QString antes = banco::Texto(ordem.arg(c.tabela));
        g->setCurrentCell(c.linha, 0);
        Recusa("update", c.tabela);
        QFile::remove(TFuncoesUteis::ArquivoLog());
        presenter->vistos.clear();
        Botao(*e.pcRelatorio->widget(c.aba), c.botao)->click();
        Aceita(c.tabela);
        ASSERT_EQ(presenter->vistos.size(), 1u);
        EXPECT_EQ(presenter->vistos[0].Texto, "Erro no relatório");
        EXPECT_EQ(presenter->vistos[0].Tipo, TAPressioneESC);
        const QString log = Log();
        for (const QString& linha : {QStringLiteral("Modulo      : Relatório\r\n"),
                                     QString("Tabela      : %1\r\n").arg(c.tabela),
                                     QString("Função      : %1\r\n").arg(c.rotina), QStringLiteral("falha forçada")})
          EXPECT_TRUE(log.contains(linha)) << linha.toStdString() << "\n" << log.toStdString();
        EXPECT_FALSE(log.contains(QStringLiteral("Foto"))) << log.toStdString();
        EXPECT_EQ(banco::Texto(ordem.arg(c.tabela)), antes);
      }
      e.BtnCancelar->click();
    });
    l.BtnAlterar->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
}

// A deletion stores the column list's pending edit before the lists are read again, so a width or an
// alignment left on the current column survives a filter or a sort key deleted on its tab.
TEST_F(RelatoriosDaLista, ADeletionKeepsThePendingEditOfTheCurrentColumn)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t rel = mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  mod.GravaFiltro(rel, {0, "Contém", "nome", {}, "a", {}});
  mod.GravaOrdenacao(rel, {0, "taxa", {}, true, 0});
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    NaJanela<TFCadastroRelatorio>([&](TFCadastroRelatorio& e) {
      const struct {
        int aba;
        QTableWidget* grade;
        int coluna;
        const char* largura;
        const char* alinhamento;
      } casos[] = {{1, e.DGFiltro, 0, "77", "Direita"}, {2, e.DGOrdenacao, 2, "88", "Centralizado"}};
      for (const auto& c : casos) {
        SCOPED_TRACE(c.aba);
        e.pcRelatorio->setCurrentIndex(0);
        e.DGCampos->setCurrentCell(c.coluna, 0);
        Digita(e.edtLargura, c.largura);
        Clica(e.bgAlinhamento, c.alinhamento);
        e.pcRelatorio->setCurrentIndex(c.aba);
        Botao(*e.pcRelatorio->widget(c.aba), "BtnExcluir")->click();
        EXPECT_EQ(c.grade->rowCount(), 0);
        EXPECT_EQ(banco::Texto(QStringLiteral("select largura || ':' || alinhamento from relatoriocampo "
                                              "where posicao = %1")
                                   .arg(c.coluna)),
                  QString("%1:%2").arg(c.largura, c.alinhamento));
      }
      e.BtnCancelar->click();
    });
    l.BtnAlterar->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
}

// A report whose stored column, filter and sort key name a field the list no longer declares is printed,
// changed and deleted without them.
TEST_F(RelatoriosDaLista, AReportOnAFieldTheListNoLongerHasIsPrintedChangedAndDeleted)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t rel = mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  mod.GravaFiltro(rel, {0, "Maior", "taxa", {}, "1", {}});
  mod.GravaOrdenacao(rel, {0, "taxa", {}, true, 0});
  banco::Exec("update relatoriocampo set campo = 'taxaantiga' where campo = 'taxa'; update relatoriofiltro "
              "set campo = 'taxaantiga'; update relatorioordenacao set campo = 'taxaantiga'");
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    NaJanela<bv::report::TFVisualizaRelatorio>([](bv::report::TFVisualizaRelatorio& v) { v.reject(); });
    l.BtnRelatorio->click(); // no filter to ask: straight to the preview
    NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
      EXPECT_EQ(e.DGCampos->rowCount(), 2);
      EXPECT_EQ(e.DGFiltro->rowCount(), 0);
      EXPECT_EQ(e.DGOrdenacao->rowCount(), 0);
      e.BtnConfirmar->click();
    });
    l.BtnAlterar->click();
    EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
    l.BtnApagar->click();
    EXPECT_EQ(l.QLista.RecordCount(), 0);
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
  EXPECT_EQ(banco::Numero(
                "select (select count(*) from relatorio) + (select count(*) from relatoriocampo) + (select "
                "count(*) from relatoriofiltro) + (select count(*) from relatorioordenacao)"),
            0);
}

// A report deleted between two others leaves the list on the one before it.
TEST_F(RelatoriosDaLista, ADeletedReportLeavesTheListOnThePreviousOne)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  const int32_t antes = mod.Novo("Bairro", "Antes", {});
  const int32_t meio = mod.Novo("Bairro", "Meio", {});
  mod.Novo("Bairro", "Último", {});
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([&](TFListaRelatorio& l) {
    PesquisaPadrao("codrelatorio", meio, l.QLista);
    ASSERT_EQ(l.CodigoAtual(), meio);
    l.BtnApagar->click();
    EXPECT_EQ(l.QLista.RecordCount(), 2);
    EXPECT_EQ(l.CodigoAtual(), antes);
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
}

// A child row saved in its dialog leaves its tab standing on it: a new one (the last row) as a changed one.
TEST_F(RelatoriosDaLista, EachTabStandsOnTheRowItsDialogSaved)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  // The columns stored against the captions' order: each dialog still offers them by caption.
  std::vector<TColunaGrade> grade = ColunasDaLista(ModuloBairro().Colunas);
  std::reverse(grade.begin(), grade.end());
  const int32_t rel = mod.Novo("Bairro", "Taxas", grade);
  mod.GravaFiltro(rel, {0, "Contém", "nome", {}, "a", {}});
  mod.GravaOrdenacao(rel, {0, "nome", {}, false, 0});
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([](TFListaRelatorio& l) {
    NaJanela<TFCadastroRelatorio>([](TFCadastroRelatorio& e) {
      NaJanela<TFCadastroCampoCalculado>([](TFCadastroCampoCalculado& c) {
        EXPECT_EQ(Itens(c.cbListaCampos), (QStringList{"Código", "Taxa"})) << "the visible numbers by caption";
        Digita(c.edtCampo, "Dobro");
        c.edtFormula->setPlainText("\"Taxa\" * 2");
        c.BtnConfirmar->click();
      });
      Botao(*e.pcRelatorio->widget(0), "BtnNovo")->click();
      ASSERT_EQ(e.DGCampos->rowCount(), 4);
      EXPECT_EQ(e.DGCampos->currentRow(), 3);
      EXPECT_EQ(e.DGCampos->item(3, 0)->text(), "Dobro");

      NaJanela<TFCadastroFiltro>([](TFCadastroFiltro& f) {
        EXPECT_EQ(Itens(f.cbCampo), (QStringList{"Código", "Descrição", "Taxa"})) << "not the calculated one";
        Escolhe(f.cbCampo, "Taxa");
        Escolhe(f.cbFiltroNumero, "Maior");
        f.BtnConfirmar->click();
      });
      Botao(*e.pcRelatorio->widget(1), "BtnNovo")->click();
      ASSERT_EQ(e.DGFiltro->rowCount(), 2);
      EXPECT_EQ(e.DGFiltro->currentRow(), 1);
      EXPECT_EQ(e.DGFiltro->item(1, 1)->text(), "Maior");

      NaJanela<TFCadastroOrdenacaoRelatorio>([](TFCadastroOrdenacaoRelatorio& o) {
        EXPECT_EQ(Itens(o.cbCampo), (QStringList{"Código", "Descrição", "Taxa"})) << "not the calculated one";
        Escolhe(o.cbCampo, "Taxa");
        o.BtnConfirmar->click();
      });
      Botao(*e.pcRelatorio->widget(2), "BtnNovo")->click();
      ASSERT_EQ(e.DGOrdenacao->rowCount(), 2);
      EXPECT_EQ(e.DGOrdenacao->currentRow(), 1);
      NaJanela<TFCadastroOrdenacaoRelatorio>([](TFCadastroOrdenacaoRelatorio& o) {
        o.cbDecrescente->click();
        o.BtnConfirmar->click();
      });
      Botao(*e.pcRelatorio->widget(2), "BtnAlterar")->click();
      EXPECT_EQ(e.DGOrdenacao->currentRow(), 1) << "a changed row too";
      EXPECT_EQ(e.DGOrdenacao->item(1, 1)->text(), "Sim");
      e.BtnCancelar->click();
    });
    l.BtnAlterar->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
}

// A new calculated column, filter or sort key cancelled in its dialog stores nothing; its number is never
// handed out again (the register's sequence is not lowered).
TEST_F(RelatoriosDaLista, ACancelledNewChildRowStoresNothing)
{
  TModuloRelatorio mod(&banco::Conexao(), ModuloBairro().Colunas);
  mod.Novo("Bairro", "Taxas", ColunasDaLista(ModuloBairro().Colunas));
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFListaRelatorio>([this](TFListaRelatorio& l) {
    NaJanela<TFCadastroRelatorio>([this](TFCadastroRelatorio& e) {
      const struct {
        const char* tabela;
        const char* chave;
        void (TFCadastroRelatorio::*novo)();
      } casos[] = {{"relatoriocampo", "codrelatoriocampo", &TFCadastroRelatorio::CampoCalculadoNovo},
                   {"relatoriofiltro", "codrelatoriofiltro", &TFCadastroRelatorio::FiltroNovo},
                   {"relatorioordenacao", "codrelatorioordenacao", &TFCadastroRelatorio::OrdenacaoRelatorioNovo}};
      for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        const int64_t linhas = banco::Numero(QStringLiteral("select count(*) from %1").arg(c.tabela));
        int32_t numero = 0;
        NaJanela<TFCadastroPadrao>([&numero](TFCadastroPadrao& d) {
          numero = d.Regras().Codigo();
          d.BtnCancelar->click();
        });
        (e.*c.novo)();
        EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");
        EXPECT_EQ(banco::Numero(QStringLiteral("select count(*) from %1").arg(c.tabela)), linhas);
        EXPECT_GE(banco::Numero(QStringLiteral("select last_value from %1_%2_seq").arg(c.tabela, c.chave)),
                  numero)
            << "the cancelled number is not handed out again";
      }
      e.BtnCancelar->click();
    });
    l.BtnAlterar->click();
    l.BtnSair->click();
  });
  lista.BtnRelatorio->click();
}

} // namespace test_listarelatorio
