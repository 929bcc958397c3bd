// The neighbourhood register built from the back-office parts, driven offscreen: the list, the register
// in insert, edit and browse, its refusals, the history window, and each employee's layout and saved
// ordering restored at the next opening.
#include "backoffice/bvModeloTabela.h"
#include "backoffice/cFuncoesModuloBairro.h"
#include "backoffice/cFuncoesModuloOrdenacao.h"
#include "backoffice/dbDMBairro.h"
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/DBGridC.h"
#include "backoffice/ui/UCadastroBairro.h"
#include "backoffice/ui/bvGanchosRetaguardaUi.h"
#include "backoffice/ui/uCadastroBasicoPadrao.h"
#include "backoffice/ui/uBarraPaginacao.h"
#include "backoffice/ui/uEditarLista.h"
#include "backoffice/ui/uFiltroPadrao.h"
#include "backoffice/ui/uHistoricoPadrao.h"
#include "backoffice/ui/uListaOrdenacao.h"
#include "backoffice/ui/uPesquisaPadrao.h"
#include "backoffice/ui/uVisualizaHistoricoRegistro.h"
#include "frame/uFuncoesUteis.h"
#include "persistence/bvConexao.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCaixa.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestComandos.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSenha.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace test_cadastrobairro {

BVTEST_USE_QAPPLICATION();

using namespace bv::retaguarda;
namespace banco = bvtest::banco;

// Runs f on the modal window of type W once it is shown.
template <class W>
void NaJanela(std::function<void(W&)> f)
{
  QTimer::singleShot(0, [f] {
    auto* w = dynamic_cast<W*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    f(*w);
  });
}

// While it lives, closes every modal window that opens, so that a window the test expects not to see makes
// the test fail instead of waiting on it.
class SemJanela {
public:
  SemJanela()
  {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* w = QApplication::activeModalWidget()) {
        abertas_ << w->windowTitle();
        // A register in edit refuses to close: its dialog is ended as it stands.
        if (auto* d = qobject_cast<QDialog*>(w))
          d->done(QDialog::Rejected);
        else
          w->close();
      }
    });
    timer_.start();
  }
  QStringList Abertas() const { return abertas_; }

private:
  QTimer timer_;
  QStringList abertas_;
};

// On the shared till fixture: its recording presenter, every hook emptied at the end; the register works on
// the test database's own connection, as the back office is given one.
class CadastroBairro : public bvtest::Caixa {
protected:
  explicit CadastroBairro(Posto posto = Posto::Estacao) : Caixa(posto) {}
  void SetUp() override
  {
    banco::Exec(
        "delete from historicoregistro; delete from bairro; delete from configuracaoformulariolistas; "
        "delete from configuracaoformulario; delete from ordenacaocampo; delete from ordenacao");
    banco::Exec("insert into funcionario (codfuncionario, nome) values (911, 'Bia'), (912, 'Caio') on "
                "conflict do nothing");
    banco::Exec("insert into bairro (codbairro, nome, taxa) values (1, 'Centro', 5), (2, 'Agua Verde', 7.5), "
                "(3, 'Batel', 6)");
    banco::Exec("select setval('bairro_codbairro_seq', 3)");
    ctx.Conexao = &banco::Conexao();
    ctx.Funcionario = {911, "Bia", false};
  }
  QString Ultima() const { return presenter->vistos.empty() ? QString() : presenter->vistos.back().Texto; }
  // The codes of the rows the dataset shows (its local filter on).
  static QString Codigos(bv::db::Query& q)
  {
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.FieldByName("codbairro").AsString();
    return r.join(',');
  }

  TContextoRetaguarda ctx;
};

// The search's administrator consent reads the main data module's station: the fixture on that module,
// without a till row, and the station's settings module whose setting the register reads.
class PesquisaBairro : public CadastroBairro {
protected:
  PesquisaBairro() : CadastroBairro(Posto::Modulo) {}
  void SetUp() override
  {
    CadastroBairro::SetUp();
    AbreCaixa(0);
    conexao = bvtest::caixa::Estacao();
  }
  void TearDown() override
  {
    conexao.reset();
    CadastroBairro::TearDown();
    // The main data module took the default connection while it lived; the other tests keep theirs.
    bv::SetConexaoPadrao(&banco::Conexao());
  }
  std::unique_ptr<TDMConexao> conexao;
};

TEST_F(CadastroBairro, F1InsertsF2EditsWithTheirRefusalsAndOneHistoryRowEach)
{
  TFListaBairro lista(ctx);
  lista.show();
  ASSERT_EQ(lista.QLista.RecordCount(), 3);
  EXPECT_EQ(lista.StatusBar[0]->text(), "Bairros") << "the window's caption";
  EXPECT_EQ(lista.StatusBar[1]->text(), "Registros : 3");

  // F1: a new row; an empty name is refused, then a name another row has in other letters.
  NaJanela<TFCadastroBairro>([this](TFCadastroBairro& w) {
    EXPECT_EQ(w.windowTitle(), "Cadastro Bairro");
    EXPECT_TRUE(w.BtnCancelar->isVisible());
    EXPECT_FALSE(w.BtnSair->isVisible());
    EXPECT_FALSE(w.BtnPrimeiro->isEnabled()) << "no navigation while inserting";
    EXPECT_EQ(w.DBEditC1->text(), "4");
    EXPECT_FALSE(w.DBEditC1->isEnabled()) << "the key is the sequence's";
    ASSERT_NE(w.DBEditC1->_02Titulo, nullptr);
    EXPECT_TRUE(w.DBEditC1->_02Titulo->font().bold() && w.DBEditC1->_02Titulo->font().underline())
        << "the key is marked mandatory";
    auto* rotulo = w.DBEditC2->_02Titulo;
    ASSERT_NE(rotulo, nullptr);
    // The register opens on "Descrição", the first field it may type in.
    QFocusEvent entra(QEvent::FocusIn), sai(QEvent::FocusOut);
    QApplication::sendEvent(w.DBEditC2, &sai);
    EXPECT_TRUE(rotulo->font().bold() && rotulo->font().underline());
    QApplication::sendEvent(w.DBEditC2, &entra);
    EXPECT_TRUE(rotulo->font().bold() && !rotulo->font().underline()) << "bold only while focused";
    QApplication::sendEvent(w.DBEditC2, &sai);
    EXPECT_TRUE(rotulo->font().bold() && rotulo->font().underline());
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(Ultima(), "Descrição Não Informado");
    EXPECT_TRUE(w.isVisible());
    QTest::keyClicks(w.DBEditC2, "AGUA verde");
    QTest::keyClicks(w.DBEditC3, "4x,5");
    EXPECT_EQ(w.DBEditC3->text(), "4,5") << "digits only";
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(Ultima(), "Descrição AGUA verde já Informado no Código 2");
    EXPECT_EQ(w.focusWidget(), w.DBEditC2) << "the refused control takes the focus";
    w.DBEditC2->setFocus();
    w.DBEditC2->selectAll();
    QTest::keyClicks(w.DBEditC2, "Portao");
    QTest::keyClick(&w, Qt::Key_F9);
  });
  QTest::keyClick(&lista, Qt::Key_F1);
  EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
  EXPECT_EQ(banco::Texto("select nome || ' ' || taxa from bairro where codbairro = 4"), "Portao 4.5");
  EXPECT_EQ(
      banco::Numero("select count(*) from historicoregistro where modulo = 'Bairro' and codregistro = 4 "
                    "and tipoalteracao = 'Inserção' and codfuncionario = 911"),
      1);
  EXPECT_EQ(lista.QLista.RecordCount(), 4);
  EXPECT_EQ(lista.CodigoAtual(), 4) << "the list stands on the saved row";

  // F2 on the new row: Esc and Alt+F4 do not leave a pending edit; a change saved writes its row.
  NaJanela<TFCadastroBairro>([](TFCadastroBairro& w) {
    QTest::keyClick(&w, Qt::Key_Escape);
    QTest::keyClick(&w, Qt::Key_F4, Qt::AltModifier);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.close()) << "nor a close asked by the window system";
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(int(w.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)),
              int(Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(w.DBEditC2->text(), "Portao");
    EXPECT_TRUE(w.BtnAnterior->isEnabled());
    EXPECT_FALSE(w.BtnProximo->isEnabled()) << "the last row of the list";
    w.DBEditC3->setFocus();
    w.DBEditC3->selectAll();
    QTest::keyClicks(w.DBEditC3, "9");
    QTest::keyClick(&w, Qt::Key_F9);
  });
  QTest::keyClick(&lista, Qt::Key_F2);
  EXPECT_EQ(banco::Numero("select taxa::int from bairro where codbairro = 4"), 9);
  EXPECT_TRUE(banco::Texto("select informacoes from historicoregistro where tipoalteracao = 'Alteração'")
                  .contains("Campo......: Taxa\r\n-Anterior..: 4,5\r\n-Novo......: 9\r\n"));

  // A register cancelled writes nothing.
  NaJanela<TFCadastroBairro>([](TFCadastroBairro& w) {
    QTest::keyClicks(w.DBEditC2, "Reboucas");
    QTest::keyClick(&w, Qt::Key_F10);
  });
  QTest::keyClick(&lista, Qt::Key_F1);
  EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");
  EXPECT_EQ(banco::Numero("select count(*) from bairro"), 4);
  EXPECT_EQ(banco::Numero("select count(*) from historicoregistro"), 2);

  // F6: the history of the selected row, this month, this employee; "Todos" needs an administrator.
  NaJanela<TFHistoricoPadrao>([](TFHistoricoPadrao& h) {
    EXPECT_EQ(h.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_EQ(h.QHistorico.RecordCount(), 2);
    h.rgRegistroTodos->click();
    EXPECT_EQ(h.QHistorico.RecordCount(), 2);
    h.rgUsuarioTodos->click();
    EXPECT_TRUE(h.rgUsuarioLogado->isChecked()) << "refused without an administrator";
    h.edtFiltro->setText("alteração");
    EXPECT_EQ(h.QHistorico.RecordCount(), 1);
    // The whole description of the change, as stored, read-only; Esc leaves it.
    NaJanela<QDialog>([](QDialog& v) {
      EXPECT_EQ(v.objectName(), "FVisualizaHistoricoRegistro");
      EXPECT_EQ(v.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
      auto* m = v.findChild<QPlainTextEdit*>("dbmHistorico");
      ASSERT_NE(m, nullptr);
      EXPECT_TRUE(m->isReadOnly());
      EXPECT_EQ(m->lineWrapMode(), QPlainTextEdit::NoWrap) << "a horizontal scroll bar, no wrapping";
      EXPECT_TRUE(m->toPlainText().contains("---------- Informações Alteradas ----------"));
      QTest::keyClick(&v, Qt::Key_Escape);
    });
    h.VisualizaHistorico();
    h.reject();
  });
  QTest::keyClick(&lista, Qt::Key_F6);
}

// A fee that reads as no number is refused with its text, nothing stored; a name longer than a customer's
// neighbourhood is cut where the till would refuse it, and the operator is told.
TEST_F(CadastroBairro, ARefusedFeeIsNeverStoredAndALongNameIsCutAsTheTillTakesIt)
{
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFCadastroBairro>([this](TFCadastroBairro& w) {
    QTest::keyClicks(w.DBEditC2, QString(50, u'x'));
    EXPECT_EQ(w.DBEditC2->text(), QString(41, u'x'));
    EXPECT_EQ(Ultima(), "Descrição Aceita no Máximo 41 Caracteres: o Texto Foi Cortado!");
    for (const char* taxa : {",", "1.000,50", "4,5,"}) {
      SCOPED_TRACE(taxa);
      presenter->vistos.clear();
      w.DBEditC3->setFocus();
      w.DBEditC3->selectAll();
      QTest::keyClicks(w.DBEditC3, QString::fromLatin1(taxa));
      QTest::keyClick(&w, Qt::Key_F9);
      EXPECT_EQ(Ultima(), QStringLiteral("Valor Inválido em Taxa: ") + QString::fromLatin1(taxa));
      EXPECT_TRUE(w.isVisible());
      EXPECT_EQ(banco::Numero("select count(*) from bairro"), 3) << "nothing stored";
    }
    w.DBEditC3->selectAll();
    QTest::keyClicks(w.DBEditC3, "12,50");
    QTest::keyClick(&w, Qt::Key_F9);
  });
  QTest::keyClick(&lista, Qt::Key_F1);
  EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
  EXPECT_EQ(banco::Texto("select length(nome) || ' ' || taxa from bairro where codbairro = 4"), "41 12.5");
}

// The list shows its "Relatório" button; where no reports are wired to it, it answers as an unavailable
// function, by click and by F7.
TEST_F(CadastroBairro, TheReportButtonIsShownAndAnswersWhenNoReportsAreWired)
{
  TFListaBairro lista(ctx);
  lista.show();
  EXPECT_TRUE(lista.BtnRelatorio->isVisible());
  EXPECT_EQ(lista.BtnRelatorio->text(), "Relatório");
  lista.BtnRelatorio->click();
  EXPECT_EQ(Ultima(), "Função Não Disponível!");
  presenter->vistos.clear();
  QTest::keyClick(&lista, Qt::Key_F7);
  EXPECT_EQ(Ultima(), "Função Não Disponível!");
}

// "Contato" asks for the suggestion window and the list stays.
TEST_F(CadastroBairro, TheContactButtonAsksForTheSuggestionWindow)
{
  TFListaBairro lista(ctx);
  lista.show();
  EXPECT_EQ(lista.BtnContato->text(), "Contato");
  lista.BtnContato->click();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSugestao"});
  EXPECT_TRUE(lista.isVisible());
}

// F3 deletes the selected row once confirmed and F9 leaves the list, each only while its button is shown.
TEST_F(CadastroBairro, F3DeletesAndF9LeavesTheListEachWhileItsButtonIsShown)
{
  TFListaBairro lista(ctx);
  lista.show();
  lista.QLista.SetRecNo(2); // by name: Agua Verde, Batel, Centro
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  lista.BtnApagar->hide();
  QTest::keyClick(lista.DGLista, Qt::Key_F3);
  EXPECT_TRUE(presenter->vistos.empty()) << Ultima().toStdString();
  EXPECT_EQ(banco::Numero("select count(*) from bairro"), 3);
  lista.BtnApagar->show();
  QTest::keyClick(lista.DGLista, Qt::Key_F3);
  EXPECT_EQ(Ultima(), "Deseja Excluir O Registro Selecionado?");
  EXPECT_EQ(banco::Numero("select count(*) from bairro where codbairro = 3"), 0) << "Batel deleted";
  EXPECT_EQ(lista.QLista.RecordCount(), 2);
  lista.BtnSair->hide();
  QTest::keyClick(lista.DGLista, Qt::Key_F9);
  EXPECT_TRUE(lista.isVisible());
  lista.BtnSair->show();
  QTest::keyClick(lista.DGLista, Qt::Key_F9);
  EXPECT_FALSE(lista.isVisible());
}

// The orderings list shows every row of its module; a list's look-up offers only those of kind 'ordenacao'.
TEST_F(CadastroBairro, TheOrderingsListShowsEveryKindAndTheLookUpOnlyOrderings)
{
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, tipo) values "
              "(60, 'Bairro', 'Por taxa', 'ordenacao'), (61, 'Bairro', 'Só centro', 'filtro'), "
              "(62, 'Outro', 'Alheia', 'ordenacao')");
  banco::Exec("update ordenacao set posicionainiciolista = true where codordenacao = 60");
  TFListaOrdenacao ordenacoes(ctx, "Bairro", ModuloBairro().Colunas, {"codbairro", "nome", "taxa"});
  ordenacoes.show();
  EXPECT_EQ(ordenacoes.QLista.RecordCount(), 2);
  // Its columns by their labels, the flag as "Sim" or "Não".
  QAbstractItemModel& m = *ordenacoes.DGLista->model();
  QStringList titulos, linhas;
  for (int c = 0; c < m.columnCount(); ++c)
    if (!ordenacoes.DGLista->isColumnHidden(c)) titulos << m.headerData(c, Qt::Horizontal).toString();
  EXPECT_EQ(titulos, (QStringList{"Código", "Nome Ordenação", "Posicionar no Início da Lista"}));
  for (int r = 0; r < m.rowCount(); ++r)
    linhas << m.index(r, 0).data().toString() + "/" + m.index(r, 2).data().toString();
  linhas.sort();
  EXPECT_EQ(linhas, (QStringList{"60/Sim", "61/Não"}));
  TFListaBairro lista(ctx);
  lista.show();
  ASSERT_EQ(lista.dblOrdenacao->count(), 1);
  EXPECT_EQ(lista.dblOrdenacao->itemText(0), "Por taxa");
  // An ordering without sort fields changes nothing: the title's sort, its mark and the code stay.
  lista.DGLista->horizontalHeader()->sectionClicked(1);
  const auto estado = [&] {
    QStringList r{lista.Modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                  lista.StatusBar[2]->text(), QString::number(lista.CodigoUltimaOrdenacao)};
    for (int i = 0; i < lista.Modelo()->rowCount(); ++i) r << lista.Modelo()->index(i, 1).data().toString();
    return r;
  };
  const QStringList antes = estado();
  ASSERT_TRUE(antes[0].endsWith(QStringLiteral(" ↓"))) << antes.join('|').toStdString();
  lista.dblOrdenacao->SetKeyValue(60);
  EXPECT_EQ(estado(), antes);
  // Reloaded with no ordering in use, as after the orderings window, the look-up shows none.
  lista.CarregaOrdenacao();
  EXPECT_EQ(lista.dblOrdenacao->KeyValue().toInt(), 0);
  EXPECT_EQ(estado(), antes);
}

TEST_F(CadastroBairro, LayoutAndOrderingAreKeptPerEmployeeAndWindow)
{
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
              "(70, 'Bairro', 'Taxa maior', true), (71, 'Outro', 'Alheia', true)");
  banco::Exec("insert into ordenacaocampo (codordenacao, campo, caption, decrescente, posicao) values "
              "(70, 'taxa', 'Taxa', true, 1), (70, 'nome', 'Descrição', false, 2)");
  {
    TFListaBairro lista(ctx);
    lista.show();
    EXPECT_EQ(lista.dblOrdenacao->count(), 1) << "only the module's orderings";
    lista.DGLista->setColumnHidden(0, true);
    lista.DGLista->horizontalHeader()->moveSection(2, 1);
    lista.DGLista->setColumnWidth(1, 217);
    QFont fonte = lista.DGLista->font();
    fonte.setPointSize(13);
    fonte.setBold(true);
    lista.DGLista->setFont(fonte);
    lista.dblOrdenacao->SetKeyValue(70);
    EXPECT_EQ(lista.QLista.FieldByName("nome").AsString(), "Agua Verde") << "highest fee first";
    EXPECT_EQ(lista.CodigoUltimaOrdenacao, 70);
    lista.accept();
  }
  {
    ctx.Funcionario = {912, "Caio", false};
    TFListaBairro outro(ctx);
    outro.show();
    EXPECT_FALSE(outro.DGLista->isColumnHidden(0)) << "another employee keeps the default";
    EXPECT_FALSE(outro.DGLista->font().bold());
    EXPECT_NE(outro.DGLista->font().pointSize(), 13);
    EXPECT_EQ(outro.CodigoUltimaOrdenacao, 0);
    outro.DGLista->horizontalHeader()->sectionClicked(1); // Descrição, ascending
    outro.accept();
  }
  ctx.Funcionario = {911, "Bia", false};
  {
    TFListaBairro lista(ctx);
    lista.show();
    EXPECT_TRUE(lista.DGLista->isColumnHidden(0));
    EXPECT_EQ(lista.DGLista->horizontalHeader()->visualIndex(2), 1) << "the columns in the order left";
    EXPECT_EQ(lista.DGLista->columnWidth(1), 217) << "and in their widths";
    EXPECT_EQ(lista.DGLista->font().pointSize(), 13) << "the font size and weight left";
    EXPECT_TRUE(lista.DGLista->font().bold());
    EXPECT_EQ(lista.CodigoUltimaOrdenacao, 70);
    EXPECT_EQ(lista.dblOrdenacao->KeyValue().toInt(), 70);
    lista.QLista.First();
    EXPECT_EQ(lista.QLista.FieldByName("nome").AsString(), "Agua Verde");
    // A title click leaves the saved ordering.
    lista.DGLista->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(lista.dblOrdenacao->KeyValue().toInt(), 0);
    EXPECT_EQ(lista.CodigoUltimaOrdenacao, 0);
    EXPECT_EQ(lista.StatusBar[2]->text(), "Ordenação :  Descrição");
    lista.accept();
  }
  EXPECT_EQ(banco::Texto("select l.ordenacao || '/' || c.codigoultimaordenacao from configuracaoformulariolistas l "
                         "join configuracaoformulario c using (codconfiguracaoformulario) "
                         "where c.codfuncionario = 911 and l.nomelista = 'DGLista'"),
            "nome ASC/0")
      << "the title sort is stored as its field and direction";
  ctx.Funcionario = {912, "Caio", false};
  TFListaBairro outro(ctx);
  outro.show();
  outro.QLista.First();
  EXPECT_EQ(outro.QLista.FieldByName("nome").AsString(), "Agua Verde") << "the sort by Descrição comes back";
  EXPECT_TRUE(outro.Modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString().endsWith(" ↓"));
  EXPECT_EQ(banco::Numero("select count(*) from configuracaoformulario where formulario = 'FListaBairro'"),
            2);
  // A descending sort names its column in the status bar as well, when it comes back with the layout.
  outro.DGLista->horizontalHeader()->sectionClicked(2);
  outro.DGLista->horizontalHeader()->sectionClicked(2);
  outro.accept();
  TFListaBairro denovo(ctx);
  denovo.show();
  denovo.QLista.First();
  EXPECT_EQ(denovo.QLista.FieldByName("nome").AsString(), "Agua Verde") << "highest fee first";
  EXPECT_EQ(denovo.StatusBar[2]->text(), "Ordenação :  Taxa");
}

// An ordering of two descending fields sorts by both; without the first-row flag the list is left on its
// last row.
TEST_F(CadastroBairro, TwoDescendingFieldsSortByBothAndLeaveTheListOnItsLastRow)
{
  banco::Exec("insert into bairro (codbairro, nome, taxa) values (4, 'Alto', 6)");
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
              "(72, 'Bairro', 'Taxa e nome', false)");
  banco::Exec("insert into ordenacaocampo (codordenacao, campo, caption, decrescente, posicao) values "
              "(72, 'taxa', 'Taxa', true, 1), (72, 'nome', 'Descrição', true, 2)");
  TFListaBairro lista(ctx);
  lista.show();
  // A title's sort mark goes once the saved ordering is applied.
  lista.DGLista->horizontalHeader()->sectionClicked(1);
  const auto titulo = [&] { return lista.Modelo()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(); };
  ASSERT_TRUE(titulo().endsWith(QStringLiteral(" ↓"))) << titulo().toStdString();
  lista.dblOrdenacao->SetKeyValue(72);
  EXPECT_EQ(titulo(), QStringLiteral("Descrição"));
  EXPECT_EQ(lista.CodigoUltimaOrdenacao, 72);
  EXPECT_EQ(lista.QLista.FieldByName("codbairro").AsInteger(), 1) << "the last row";
  EXPECT_EQ(Codigos(lista.QLista), "2,3,4,1");
}

// A sort field chooses among the columns the ordered list shows, listed by title.
TEST_F(CadastroBairro, ASortFieldChoosesAmongTheShownColumnsByTitle)
{
  TCadastroPadrao regras(ctx, DescricaoCampos_Ordenacao());
  // Titles in another order than their fields.
  const TColunasLista colunas({{"codbairro", "b.codbairro", "Número", TTipoColuna::Inteiro},
                               {"nome", "b.nome", "Descrição", TTipoColuna::Texto},
                               {"taxa", "b.taxa", "Acréscimo", TTipoColuna::Decimal}});
  TFCadastroCampos_Ordenacao d(regras, colunas, {"codbairro", "taxa"});
  QStringList titulos;
  for (int i = 0; i < d.DBLookupComboBoxC1->count(); ++i) titulos << d.DBLookupComboBoxC1->itemText(i);
  EXPECT_EQ(titulos, (QStringList{"Acréscimo", "Número"})) << "Descrição is hidden";
}

TEST_F(CadastroBairro, AnOrderingIsRegisteredWithItsSortFieldsInTheEmbeddedChildList)
{
  banco::Exec("insert into ordenacao (modulo, nomeordenacao) values ('Outro', 'Por Nome')");
  const QString outra = banco::Texto("select codordenacao from ordenacao where modulo = 'Outro'");
  banco::Exec("insert into ordenacaocampo (codordenacao, campo, caption, posicao) values (" + outra +
              ", 'nome', 'Descrição', 1)");
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  const TModuloRegistro m = ModuloBairro();
  TFListaOrdenacao lista(ctx, "Bairro", m.Colunas, {"codbairro", "nome", "taxa"});
  lista.show();
  EXPECT_EQ(lista.windowTitle(), "Lista Ordenação Filtro");
  EXPECT_EQ(lista.windowType(), Qt::Tool);
  EXPECT_EQ(lista.QLista.RecordCount(), 0) << "only this module's orderings";
  // Nothing to change or delete in an empty list.
  QTest::keyClick(lista.DGLista, Qt::Key_F2);
  EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Alterada!");
  QTest::keyClick(lista.DGLista, Qt::Key_F3);
  EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Excluída!");
  EXPECT_FALSE(lista.StatusBar[0]->isVisible());
  const auto itens = lista.PopupLayout->actions();
  const auto ordenacao = std::find_if(itens.begin(), itens.end(), [](QAction* a) { return a->objectName() == "Ordenao1"; });
  ASSERT_NE(ordenacao, itens.end()) << "the base list's pop-up item";
  EXPECT_FALSE((*ordenacao)->isEnabled() || (*ordenacao)->isVisible());
  // F7: the user reports of the orderings' own module.
  QTest::keyClick(&lista, Qt::Key_F7);
  EXPECT_EQ(Ultima(), "Função Não Disponível!");
  // F4: the orderings have no search of their own; the button stands as on every list.
  presenter->vistos.clear();
  QTest::keyClick(&lista, Qt::Key_F4);
  EXPECT_EQ(Ultima(), "Função Não Disponível!");
  EXPECT_TRUE(lista.BtnPesquisa->isVisible());
  // The dialog of one sort field: the column by its place among the titles (Código, Descrição, Taxa).
  auto escolhe = [](TFCadastroCampos_Ordenacao& d, int coluna) {
    emit d.DBLookupComboBoxC1->activated(coluna);
  };
  NaJanela<TFCadastroOrdenacao>([&](TFCadastroOrdenacao& w) {
    EXPECT_EQ(w.windowTitle(), "Cadastro Ordenação Filtro");
    EXPECT_EQ(w.DBCheckBox3->text(), "Posicionar no Início da Lista");
    for (const auto& [rotulo, texto] : {std::pair{"Label1", "Código"}, std::pair{"Label2", "Nome Ordenação"}}) {
      const auto* l = w.findChild<QLabel*>(rotulo);
      ASSERT_NE(l, nullptr) << rotulo;
      EXPECT_EQ(l->text(), QString::fromUtf8(texto));
    }
    EXPECT_EQ(w.ListaCampos->windowTitle(), "Campos Ordenação");
    EXPECT_FALSE(w.Panel1->isEnabled()) << "sort fields wait for the ordering to be saved";
    QTest::keyClicks(w.DBEditC2, "por nome");
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_EQ(Ultima(), "Nome Ordenação por nome já Informado no Código " + outra);
    w.DBEditC2->selectAll();
    QTest::keyClicks(w.DBEditC2, "Maior taxa");
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_TRUE(w.isVisible()) << "the register stays open for its fields";
    EXPECT_TRUE(w.BtnSair->isVisible());
    ASSERT_TRUE(w.Panel1->isEnabled());
    TFListaCampos_Ordenacao& campos = *w.ListaCampos;
    EXPECT_EQ(campos.QLista.RecordCount(), 0) << "the other ordering's field is not this one's";
    campos.DGLista->setFocus();
    QTest::keyClick(campos.DGLista, Qt::Key_F2);
    EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Alterada!");
    QTest::keyClick(campos.DGLista, Qt::Key_F3);
    EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Excluída!");

    // F1 in the child list: a field without a column is refused; Taxa, descending, is saved.
    NaJanela<TFCadastroCampos_Ordenacao>([&](TFCadastroCampos_Ordenacao& d) {
      EXPECT_EQ(d.windowTitle(), "Campos Ordenação");
      EXPECT_FALSE(d.BtnSair->isVisible()) << "a child dialog has no Sair";
      EXPECT_FALSE(d.BtnPrimeiro->isVisible());
      QTest::keyClick(&d, Qt::Key_F9);
      EXPECT_EQ(Ultima(), "Coluna Não Informado");
      ASSERT_TRUE(d.isVisible());
      escolhe(d, 2);
      d.DBCheckBox1->click();
      QTest::keyClick(&d, Qt::Key_F9);
    });
    campos.DGLista->setFocus();
    QTest::keyClick(campos.DGLista, Qt::Key_F1);
    EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
    EXPECT_EQ(campos.QLista.RecordCount(), 1);
    EXPECT_EQ(campos.Modelo()->data(campos.Modelo()->index(0, 0), Qt::DisplayRole).toString(), "Taxa");
    {
      QStringList titulos;
      for (int c = 0; c < campos.Modelo()->columnCount(); ++c)
        if (!campos.DGLista->isColumnHidden(c)) titulos << campos.Modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      EXPECT_EQ(titulos, (QStringList{"Coluna", "Decrescente", "Sequência"}));
      EXPECT_EQ(campos.Modelo()->index(0, 1).data().toString(), "Sim");
      EXPECT_EQ(campos.Modelo()->index(0, 2).data().toString(), "1");
    }

    // Descrição; then Descrição again is refused within this ordering, and Código taken instead.
    NaJanela<TFCadastroCampos_Ordenacao>([&](TFCadastroCampos_Ordenacao& d) {
      escolhe(d, 1);
      QTest::keyClick(&d, Qt::Key_F9);
    });
    campos.BtnNovo->click();
    const QString nome = banco::Texto("select codordenacaocampo from ordenacaocampo where campo = 'nome' and "
                                      "codordenacao <> " +
                                      outra);
    NaJanela<TFCadastroCampos_Ordenacao>([&](TFCadastroCampos_Ordenacao& d) {
      escolhe(d, 1);
      QTest::keyClick(&d, Qt::Key_F9);
      EXPECT_EQ(Ultima(), "Campo nome já Informado no Código " + nome);
      escolhe(d, 0);
      QTest::keyClick(&d, Qt::Key_F9);
    });
    campos.BtnNovo->click();
    ASSERT_EQ(campos.QLista.RecordCount(), 3);
    // The sort fields stand in their sequence: a title click does not reorder them.
    const QString ordem = campos.QLista.IndexFieldNames();
    emit campos.DGLista->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(campos.QLista.IndexFieldNames(), ordem);
    EXPECT_FALSE(campos.Modelo()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString().contains(QStringLiteral("↓")));
    EXPECT_EQ(campos.CodigoAtual(), int(banco::Numero("select max(codordenacaocampo) from ordenacaocampo")))
        << "the list stands on the saved row";

    // F2 on Taxa: ascending now; F3 on Descrição deletes it, the positions left as 1 and 3.
    campos.DGLista->selectRow(0);
    NaJanela<TFCadastroCampos_Ordenacao>([&](TFCadastroCampos_Ordenacao& d) {
      EXPECT_EQ(d.DBLookupComboBoxC1->TextoExibido(), "Taxa");
      EXPECT_TRUE(d.DBCheckBox1->isChecked());
      d.DBCheckBox1->click();
      QTest::keyClick(&d, Qt::Key_F9);
    });
    QTest::keyClick(campos.DGLista, Qt::Key_F2);
    // A double click on a child row opens it to change it too.
    QString escolhida;
    NaJanela<TFCadastroCampos_Ordenacao>([&](TFCadastroCampos_Ordenacao& d) {
      escolhida = d.DBLookupComboBoxC1->TextoExibido();
      QTest::keyClick(&d, Qt::Key_F10);
    });
    campos.DGLista->selectRow(0);
    emit campos.DGLista->doubleClicked(campos.DGLista->currentIndex());
    EXPECT_EQ(escolhida, "Taxa");
    campos.DGLista->selectRow(1);
    QTest::keyClick(campos.DGLista, Qt::Key_F3);
    ASSERT_EQ(campos.QLista.RecordCount(), 2);
    EXPECT_EQ(campos.QLista.FieldByName("campo").AsString(), "taxa") << "the row before the deleted one";
    // F5 reads this ordering's rows again: one stored meanwhile shows, and goes once deleted.
    const QString desta = banco::Texto("select codordenacao from ordenacao where modulo = 'Bairro'");
    banco::Exec("insert into ordenacaocampo (codordenacao, campo, caption, posicao) values (" + desta +
                ", 'nome', 'Descrição', 9)");
    QTest::keyClick(campos.DGLista, Qt::Key_F5);
    EXPECT_EQ(campos.QLista.RecordCount(), 3);
    banco::Exec("delete from ordenacaocampo where codordenacao = " + desta + " and posicao = 9");
    QTest::keyClick(campos.DGLista, Qt::Key_F5);
    ASSERT_EQ(campos.QLista.RecordCount(), 2);
    // Código moves up past the gap, then past Taxa; the list stays on it.
    campos.DGLista->selectRow(1);
    campos.BtnSubir->click();
    campos.BtnSubir->click();
    EXPECT_EQ(campos.Modelo()->data(campos.Modelo()->index(0, 0), Qt::DisplayRole).toString(), "Código");
    EXPECT_EQ(campos.QLista.RecNo(), 1);
    w.BtnSair->click();
  });
  QTest::keyClick(&lista, Qt::Key_F1);
  EXPECT_EQ(lista.QLista.RecordCount(), 1);
  const int cod = int(banco::Numero("select codordenacao from ordenacao where modulo = 'Bairro'"));
  EXPECT_EQ(TextoOrdenacao(ctx.Conexao, cod, m.Colunas), "codbairro;taxa");
  EXPECT_EQ(banco::Texto("select caption from ordenacaocampo where campo = 'taxa'"), "Taxa");
  auto historicos = [](const char* modulo, const char* tipo) {
    return banco::Numero(
        QStringLiteral(
            "select count(*) from historicoregistro where modulo = :modulo and tipoalteracao = :tipo"),
        {{"modulo", modulo}, {"tipo", tipo}});
  };
  EXPECT_EQ(historicos("Ordenacao", "Inserção"), 1);
  // The ordering's row takes the list's module and the default kind; its history lists its four fields.
  EXPECT_EQ(banco::Texto("select modulo || '|' || nomeordenacao || '|' || posicionainiciolista || '|' || tipo "
                         "from ordenacao where modulo = 'Bairro'"),
            "Bairro|Maior taxa|false|ordenacao");
  QStringList campos;
  for (const QString& l : banco::Texto("select informacoes from historicoregistro where modulo = 'Ordenacao'")
                              .split("\r\n"))
    if (l.startsWith("Campo..: ")) campos << l.mid(9);
  EXPECT_EQ(campos, (QStringList{"Código", "Nome Ordenação", "Posicionar no Início da Lista", "Módulo"}));
  // A sort field's history names its six fields by their labels.
  campos.clear();
  for (const QString& l : banco::Texto("select informacoes from historicoregistro where modulo = 'Campos_Ordenacao' "
                                       "and tipoalteracao = 'Inserção' order by codhistoricoregistro limit 1")
                              .split("\r\n"))
    if (l.startsWith("Campo..: ")) campos << l.mid(9);
  EXPECT_EQ(campos, (QStringList{"Código", "Código Ordenação", "Campo", "Coluna", "Decrescente", "Sequência"}));
  EXPECT_EQ(historicos("Campos_Ordenacao", "Inserção"), 3);
  EXPECT_EQ(historicos("Campos_Ordenacao", "Alteração"), 1);
  EXPECT_EQ(historicos("Campos_Ordenacao", "Exclusão"), 1);
  EXPECT_EQ(banco::Numero(
                "select count(*) from configuracaoformulario where formulario = 'FListaCampos_Ordenacao'"),
            1)
      << "the child list's layout is stored as its register closes";
}

// By keys alone to the focused field: the register opens on "Descrição" (the key field is disabled), Enter
// moves to "Taxa", and a fee whose letters were dropped is refused by its name, nothing stored.
TEST_F(CadastroBairro, TheRegisterOpensOnItsFirstFieldAndAnEmptyFeeIsRefusedByName)
{
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFCadastroBairro>([this](TFCadastroBairro& w) {
    const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBEditC2; }, 30000));
    QTest::keyClicks(QApplication::focusWidget(), "Portao");
    tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.DBEditC3);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    tecla(Qt::Key_F9);
    EXPECT_EQ(Ultima(), "Taxa Não Informado");
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(banco::Numero("select count(*) from bairro"), 3) << "nothing stored";
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditC3);
    QTest::keyClicks(QApplication::focusWidget(), "3,5");
    tecla(Qt::Key_F9);
  });
  QTest::keyClick(&lista, Qt::Key_F1);
  EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
  EXPECT_EQ(banco::Texto("select nome || ' ' || taxa from bairro where codbairro = 4"), "Portao 3.5");
}

// A date edit takes part in neither check of Confirmar: marked mandatory and unique, left empty, the row is
// saved.
TEST_F(CadastroBairro, ADateEditIsLeftOutOfTheMandatoryAndDuplicateChecks)
{
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFCadastroBairro>([this](TFCadastroBairro& w) {
    auto* data = new TDBDateEditC;
    w.AdicionaCampo(QStringLiteral("Data"), data, QString());
    data->Set_01Obrigatorio(true);
    data->_04VerificaDuplicado = true;
    data->clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBEditC2; }, 30000));
    QTest::keyClicks(w.DBEditC2, "Portao");
    QTest::keyClicks(w.DBEditC3, "3,5");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
    EXPECT_FALSE(w.isVisible()) << Ultima().toStdString();
    if (w.isVisible()) w.done(QDialog::Rejected);
  });
  QTest::keyClick(&lista, Qt::Key_F1);
  EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
  EXPECT_EQ(banco::Texto("select nome || ' ' || taxa from bairro where codbairro = 4"), "Portao 3.5");
}

TEST_F(CadastroBairro, NavigationSavesAPendingChangeFirstAndStaysWhenItIsRefused)
{
  TFListaBairro lista(ctx);
  lista.show();
  lista.QLista.First(); // by name: Agua Verde, Batel, Centro
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  regras.Abre(lista.CodigoAtual());
  TFCadastroBairro w(regras);
  w.ListaChamada = lista.Modelo();
  w.show();
  EXPECT_EQ(w.DBEditC2->text(), "Agua Verde");
  // Each button by the list's position: back on the first row, forward on the last.
  const auto botoes = [&w] {
    QString s;
    for (QPushButton* b : {w.BtnPrimeiro, w.BtnAnterior, w.BtnProximo, w.BtnUltimo}) s += b->isEnabled() ? u'1' : u'0';
    return s;
  };
  EXPECT_EQ(botoes(), "0011");
  w.BtnProximo->click();
  EXPECT_EQ(w.DBEditC2->text(), "Batel");
  EXPECT_TRUE(w.BtnAnterior->isEnabled());
  w.BtnUltimo->click();
  EXPECT_EQ(w.DBEditC2->text(), "Centro");
  EXPECT_EQ(botoes(), "1100");
  EXPECT_EQ(lista.CodigoAtual(), 1);
  EXPECT_EQ(lista.DGLista->currentIndex().row(), 2) << "the list's grid follows the register";

  // A change is saved, with its history row, before the register moves; the window stays open.
  regras.Alterar(lista.CodigoAtual());
  w.DBEditC3->setFocus();
  w.DBEditC3->selectAll();
  QTest::keyClicks(w.DBEditC3, "8");
  w.BtnPrimeiro->click();
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.DBEditC2->text(), "Agua Verde");
  EXPECT_EQ(banco::Numero("select taxa::int from bairro where codbairro = 1"), 8);
  EXPECT_EQ(banco::Numero("select count(*) from historicoregistro where codregistro = 1"), 1);
  EXPECT_TRUE(presenter->vistos.empty()) << "no success message while the register stays open";

  // An emptied mandatory field: its message, nothing saved, the register where it was.
  regras.Alterar(lista.CodigoAtual());
  w.DBEditC2->setFocus();
  w.DBEditC2->selectAll();
  QTest::keyClick(w.DBEditC2, Qt::Key_Delete);
  w.BtnProximo->click();
  EXPECT_EQ(Ultima(), "Descrição Não Informado");
  EXPECT_EQ(lista.CodigoAtual(), 2);
  EXPECT_EQ(banco::Texto("select nome from bairro where codbairro = 2"), "Agua Verde");
  w.BtnCancelar->click();
}

// A mandatory name of blanks fills its field; a register that shuts on Confirmar is gone before
// "Operação realizada com sucesso!" shows, the neighbourhood's and the base one alike.
TEST_F(CadastroBairro, BlanksFillAMandatoryFieldAndTheRegisterShutsBeforeTheSuccessMessage)
{
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  TFCadastroBairro bairro(regras);
  TFCadastroPadrao base(regras);
  auto* nome = new TDBEditC;
  nome->setObjectName(QStringLiteral("DBEditNome"));
  nome->Set_01Obrigatorio(true);
  base.AdicionaCampo(QStringLiteral("Descrição"), nome, QStringLiteral("nome"));
  const struct {
    const char* caso;
    TFCadastroPadrao* janela;
    TDBEditC* campo;
    const char* nome;
  } casos[] = {{"neighbourhood", &bairro, bairro.DBEditC2, "   "}, {"base", &base, nome, "  "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    presenter->vistos.clear();
    regras.Novo();
    c.janela->show();
    QTest::keyClicks(c.campo, QString::fromLatin1(c.nome));
    if (c.janela == &bairro) QTest::keyClicks(bairro.DBEditC3, "2");
    QStringList vistas;
    presenter->aoMostrar = [&](const bv::ui::Prompt& m) {
      vistas << m.Texto + (c.janela->isVisible() ? QStringLiteral(" / open") : QStringLiteral(" / shut"));
    };
    c.janela->BtnConfirmarClick();
    presenter->aoMostrar = nullptr;
    EXPECT_EQ(vistas, QStringList{"Operação realizada com sucesso!" + QStringLiteral(" / shut")});
    EXPECT_EQ(banco::Numero(QStringLiteral("select count(*) from bairro where nome = :n"),
                            {{"n", QString::fromLatin1(c.nome)}}),
              1);
  }
}

// The base register: without a calling list, or on a one-row list, the four navigation buttons are off and,
// browsing, F10 and F9 do nothing; with a change pending the buttons are offered but do not move; inserting,
// they are off wherever the list stands.
TEST_F(CadastroBairro, TheBaseRegistersButtonsFollowTheListAndThePendingChange)
{
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  bv::db::Query um(ctx.Conexao);
  um.SetSQL("select b.codbairro, b.nome, b.taxa from bairro b where b.codbairro = 1");
  um.Open();
  TModeloTabela modeloUm(um, ModuloBairro().Colunas);
  const struct {
    const char* caso;
    TModeloTabela* lista;
  } casos[] = {{"no calling list", nullptr}, {"a one-row list", &modeloUm}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    regras.Abre(1);
    TFCadastroPadrao w(regras);
    w.ListaChamada = k.lista;
    w.show();
    for (QPushButton* b : {w.BtnPrimeiro, w.BtnAnterior, w.BtnProximo, w.BtnUltimo}) EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(w.BtnCancelar->isVisible());
    EXPECT_TRUE(w.BtnSair->isVisible());
    EXPECT_FALSE(w.BtnConfirmar->isEnabled()) << "nothing to confirm while browsing";
    presenter->vistos.clear();
    QTest::keyClick(&w, Qt::Key_F10);
    QTest::keyClick(&w, Qt::Key_F9);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(presenter->vistos.empty()) << Ultima().toStdString();
    EXPECT_EQ(banco::Numero("select count(*) from historicoregistro"), 0);
    w.BtnSair->click();
    EXPECT_FALSE(w.isVisible());
  }

  TFListaBairro lista(ctx);
  lista.show();
  lista.QLista.SetRecNo(2); // by name: Agua Verde, Batel, Centro
  regras.Abre(lista.CodigoAtual());
  TFCadastroPadrao w(regras);
  w.ListaChamada = lista.Modelo();
  w.show();
  for (QPushButton* b : {w.BtnPrimeiro, w.BtnAnterior, w.BtnProximo, w.BtnUltimo}) EXPECT_TRUE(b->isEnabled());
  regras.Tabela.Edit();
  regras.Tabela.FieldByName("taxa").SetAsFloat(9);
  EXPECT_TRUE(w.BtnConfirmar->isEnabled());
  EXPECT_FALSE(w.BtnSair->isVisible());
  for (QPushButton* b : {w.BtnPrimeiro, w.BtnProximo}) {
    b->click();
    EXPECT_EQ(regras.Codigo(), 3) << "the register stays on Batel";
    EXPECT_EQ(lista.QLista.RecNo(), 2) << "the list does not move";
  }
  EXPECT_TRUE(w.BtnCancelar->isVisible());
  w.BtnCancelar->click();
  EXPECT_EQ(banco::Numero("select taxa::int from bairro where codbairro = 3"), 6);
  // Without an open row the clicks are ignored as well.
  regras.Tabela.Close();
  w.BtnProximo->click();
  EXPECT_EQ(lista.QLista.RecNo(), 2) << "the list does not move";
  EXPECT_FALSE(regras.Tabela.Active()) << "and no row is read";

  // A new row, opened from the middle of the list: no navigation while inserting.
  regras.Novo();
  TFCadastroPadrao novo(regras);
  novo.ListaChamada = lista.Modelo();
  novo.show();
  for (QPushButton* b : {novo.BtnPrimeiro, novo.BtnAnterior, novo.BtnProximo, novo.BtnUltimo})
    EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  novo.BtnCancelar->click();
}

// By Enter alone: from the last field the keyboard goes to Confirmar, and Enter there saves.
TEST_F(CadastroBairro, EnterFromTheLastFieldReachesConfirmarWhichSaves)
{
  TFListaBairro lista(ctx);
  lista.show();
  NaJanela<TFCadastroBairro>([](TFCadastroBairro& w) {
    // Each key to the focused widget; the register is left by Confirmar whatever happens.
    const auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
      if (QWidget* f = QApplication::focusWidget()) QTest::keyClick(f, k, m);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.DBEditC2; }, 30000));
    QTest::keyClicks(w.DBEditC2, "Portao");
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.DBEditC3);
    QTest::keyClicks(w.DBEditC3, "2");
    tecla(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.BtnConfirmar);
    tecla(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.BtnCancelar);
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    if (QApplication::focusWidget() == w.BtnConfirmar)
      tecla(Qt::Key_Return);
    else
      w.BtnConfirmar->click();
  });
  QTest::keyClick(&lista, Qt::Key_F1);
  EXPECT_EQ(Ultima(), "Operação realizada com sucesso!");
  EXPECT_EQ(banco::Texto("select nome || ' ' || taxa from bairro where codbairro = 4"), "Portao 2");
}

// A navigation that fails ends there: its routine in the error log under the register, the failure's text
// shown, the register where it was.
TEST_F(CadastroBairro, AFailedNavigationIsLoggedUnderItsOwnName)
{
  // A register whose check before moving fails.
  struct CadastroQueFalha final : TFCadastroPadrao {
    using TFCadastroPadrao::TFCadastroPadrao;
    bool falha = false;
    bool AntesDeNavegar() override
    {
      if (falha) throw bv::Exception(QStringLiteral("falha forçada"));
      return true;
    }
  };
  TFListaBairro lista(ctx);
  lista.show();
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  CadastroQueFalha w(regras);
  w.ListaChamada = lista.Modelo();
  const struct {
    QPushButton* botao;
    const char* rotina;
  } casos[] = {{w.BtnPrimeiro, "NavegacaoPrimeiro"},
               {w.BtnAnterior, "NavegacaoAnterior"},
               {w.BtnProximo, "NavegacaoProximo"},
               {w.BtnUltimo, "NavegacaoUltimo"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    presenter->vistos.clear();
    lista.QLista.SetRecNo(2); // by name: Agua Verde, Batel, Centro
    regras.Abre(lista.CodigoAtual());
    w.show();
    ASSERT_EQ(regras.Codigo(), 3); // Batel
    ASSERT_TRUE(c.botao->isEnabled());
    const QString antes = bvtest::LogDeErros();
    w.falha = true;
    c.botao->click();
    w.falha = false;
    const QString novo = bvtest::LogDeErros().mid(antes.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : FCadastroPadrao"))) << novo.toStdString();
    EXPECT_TRUE(novo.contains(QStringLiteral("Função      : ") + QLatin1String(c.rotina) + QStringLiteral("\r\n")))
        << novo.toStdString();
    EXPECT_TRUE(novo.contains(QStringLiteral("Erro        : falha forçada"))) << novo.toStdString();
    EXPECT_EQ(Ultima(), QStringLiteral("falha forçada"));
    EXPECT_EQ(regras.Codigo(), 3) << "the register where it was";
    EXPECT_TRUE(w.isVisible());
  }
}

// The list's pop-up: "Coluna" edits its grid's layout; "Ordenação" opens the module's saved orderings, which
// the list offers anew on return.
TEST_F(CadastroBairro, ThePopUpEditsTheColumnsAndTheOrderingsAreReadAgainOnReturn)
{
  TFListaBairro lista(ctx);
  lista.show();
  const auto acao = [&](const char* nome) {
    for (QAction* a : lista.PopupLayout->actions())
      if (a->objectName() == QLatin1String(nome)) a->trigger();
  };
  const auto oferecidas = [&] {
    QStringList r;
    for (int i = 0; i < lista.dblOrdenacao->count(); ++i) r << lista.dblOrdenacao->itemText(i);
    return r;
  };
  const int taxa = 2; // Código, Descrição, Taxa
  ASSERT_FALSE(lista.DGLista->isColumnHidden(taxa));
  NaJanela<TFEditarLista>([](TFEditarLista& w) {
    EXPECT_EQ(w.windowTitle(), "Alterar Coluna");
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    for (int i = 0; i < w.clCampos->count(); ++i)
      if (w.clCampos->item(i)->text() == QStringLiteral("Taxa")) w.clCampos->item(i)->setCheckState(Qt::Unchecked);
    w.accept();
  });
  acao("EditarLayoutdaGrida1");
  EXPECT_TRUE(lista.DGLista->isColumnHidden(taxa));

  ASSERT_FALSE(oferecidas().contains(QStringLiteral("Pela taxa")));
  NaJanela<TFListaOrdenacao>([](TFListaOrdenacao& o) {
    EXPECT_EQ(o.windowTitle(), "Lista Ordenação Filtro");
    banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao) values (90, 'Bairro', 'Pela taxa')");
    o.reject();
  });
  acao("Ordenao1");
  EXPECT_TRUE(oferecidas().contains(QStringLiteral("Pela taxa"))) << oferecidas().join(u'|').toStdString();
  lista.accept();
}

// The list's own navigation buttons move its rows, the grid's selection with them.
TEST_F(CadastroBairro, TheListsNavigationButtonsMoveItsRows)
{
  TFListaBairro lista(ctx);
  lista.show();
  ASSERT_EQ(lista.QLista.RecordCount(), 3); // by name: Agua Verde, Batel, Centro
  const struct {
    QPushButton* botao;
    int32_t codigo;
    int linha;
  } passos[] = {{lista.BtnUltimo, 1, 2}, {lista.BtnAnterior, 3, 1}, {lista.BtnPrimeiro, 2, 0},
                {lista.BtnAnterior, 2, 0}, {lista.BtnProximo, 3, 1}};
  for (const auto& p : passos) {
    SCOPED_TRACE(p.botao->objectName().toStdString());
    p.botao->click();
    EXPECT_EQ(lista.CodigoAtual(), p.codigo);
    EXPECT_EQ(lista.DGLista->currentIndex().row(), p.linha);
  }
  lista.accept();
}

// A list that cannot be read again (F5) is logged under its window and the routine, its text shown, the
// window still there; once its table is back, F5 reads it.
TEST_F(CadastroBairro, AListThatCannotBeReadIsLoggedUnderItsWindow)
{
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao) values (80, 'Bairro', 'Por taxa');"
              "insert into ordenacaocampo (codordenacao, campo, caption, posicao) values (80, 'taxa', 'Taxa', 1)");
  TFListaBairro lista(ctx);
  lista.show();
  TFListaCampos_Ordenacao campos(ctx, ModuloBairro().Colunas, {"codbairro", "nome", "taxa"});
  campos.CodigoPai = 80;
  campos.show();
  ASSERT_EQ(lista.QLista.RecordCount(), 3);
  ASSERT_EQ(campos.QLista.RecordCount(), 1);
  const struct {
    const char* janela;
    QWidget* foco;
    const char* tabela;
    bv::db::Query* q;
    int linhas;
  } casos[] = {{"TFListaPadrao", lista.DGLista, "bairro", &lista.QLista, 3},
               {"TFListaBasicoPadrao", campos.DGLista, "ordenacaocampo", &campos.QLista, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela);
    presenter->vistos.clear();
    const QString antes = bvtest::LogDeErros();
    {
      const auto falha = bvtest::FalhaBanco::SemRelacao(QString::fromLatin1(c.tabela), QStringLiteral("table"));
      QTest::keyClick(c.foco, Qt::Key_F5);
    }
    const QString novo = bvtest::LogDeErros().mid(antes.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : ") + QLatin1String(c.janela) + QStringLiteral("\r\n")))
        << novo.toStdString();
    EXPECT_TRUE(novo.contains(QStringLiteral("Função      : IniciaLista\r\n"))) << novo.toStdString();
    EXPECT_EQ(presenter->vistos.size(), 1u);
    EXPECT_TRUE(c.foco->window()->isVisible());
    QTest::keyClick(c.foco, Qt::Key_F5);
    EXPECT_EQ(c.q->RecordCount(), c.linhas);
  }
  lista.accept();
}

// A layout that cannot be read when the list opens, nor stored when it is dismissed, is logged under its
// routine and shown; the list works all the same.
TEST_F(CadastroBairro, ALayoutThatCannotBeReadOrStoredIsLoggedAndShown)
{
  const QString antes = bvtest::LogDeErros();
  presenter->vistos.clear();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("configuracaoformulario"), QStringLiteral("table"));
    TFListaBairro lista(ctx);
    lista.show();
    EXPECT_EQ(lista.QLista.RecordCount(), 3);
    lista.accept();
  }
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  for (const char* linha : {"Modulo      : UFuncoesFormularioPadrao\r\n", "Função      : CarregaConfiguracaoFormulario\r\n",
                            "Modulo      : funcoes\r\n", "Função      : SalvaConfiguracaoFormulario\r\n"})
    EXPECT_TRUE(novo.contains(QString::fromUtf8(linha))) << linha << novo.toStdString();
  EXPECT_EQ(presenter->vistos.size(), 2u) << "each failure shown";
  EXPECT_EQ(banco::Numero("select count(*) from configuracaoformulario"), 0);
}

// The search the quick registration opens: "Novo" and "Alterar" reach the register, whose save the search
// then stands on, the keyboard back on its list; changing needs an administrator while the setting asks
// for one.
TEST_F(PesquisaBairro, TheSearchAddsAndChangesNeighbourhoodsWithTheAdministratorsConsent)
{
  TFPesquisaBairro p(ctx);
  p.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
  p.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  EXPECT_EQ(p.windowTitle(), "Pesquisa Bairro");
  EXPECT_EQ(p.PcTipoPesquisa->currentIndex(), 0);
  // Ordered by name from the start: the first letter typed already searches the names.
  presenter->vistos.clear();
  QTest::keyClicks(p.edtPesquisaSimples, "v");
  EXPECT_TRUE(presenter->vistos.empty()) << Ultima().toStdString();
  EXPECT_EQ(p.lbPesquisaSimples->text(), "Descrição");
  EXPECT_EQ(p.QPesquisa.RecordCount(), 1) << "Agua Verde";
  QTest::keyClick(p.edtPesquisaSimples, Qt::Key_Backspace);
  EXPECT_EQ(p.QPesquisa.RecordCount(), 3);

  NaJanela<TFCadastroBairro>([](TFCadastroBairro& w) {
    QTest::keyClicks(w.DBEditC2, "Portao");
    QTest::keyClicks(w.DBEditC3, "4");
    QTest::keyClick(&w, Qt::Key_F9);
  });
  QTest::keyClick(&p, Qt::Key_F1);
  EXPECT_EQ(banco::Texto("select nome || ' ' || taxa from bairro where codbairro = 4"), "Portao 4");
  EXPECT_EQ(p.QPesquisa.RecordCount(), 4);
  EXPECT_EQ(p.QPesquisa.FieldByName("codbairro").AsInteger(), 4) << "the search stands on the new row";
  p.activateWindow(); // as the window system gives the keyboard back once the register is gone
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  ASSERT_EQ(QApplication::focusWidget(), p.DGLista) << "and its list has the keyboard";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), p.DGLista) << "Tab leaves the list";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), p.DGLista) << "and Shift+Tab comes back";
  EXPECT_EQ(p.QPesquisa.FieldByName("codbairro").AsInteger(), 4) << "on the same row";
  // By Tab to "Alterar", and Enter presses it.
  for (int i = 0; i < 10 && QApplication::focusWidget() != p.BtnAlterar; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), p.BtnAlterar);
  NaJanela<TFCadastroBairro>([](TFCadastroBairro& w) {
    w.DBEditC3->setFocus();
    w.DBEditC3->selectAll();
    QTest::keyClicks(w.DBEditC3, "6");
    QTest::keyClick(&w, Qt::Key_F9);
  });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(banco::Numero("select taxa::int from bairro where codbairro = 4"), 6);

  // A double click changes the current row.
  NaJanela<TFCadastroBairro>([](TFCadastroBairro& w) {
    EXPECT_EQ(w.DBEditC2->text(), "Portao");
    w.DBEditC3->setFocus();
    w.DBEditC3->selectAll();
    QTest::keyClicks(w.DBEditC3, "5");
    QTest::keyClick(&w, Qt::Key_F9);
  });
  p.edtPesquisaSimples->setFocus();
  p.DGLista->doubleClicked(p.DGLista->currentIndex());
  EXPECT_EQ(banco::Numero("select taxa::int from bairro where codbairro = 4"), 5);
  EXPECT_EQ(p.focusWidget(), p.DGLista);

  // With the setting on, a refused consent leaves the row alone and opens nothing.
  banco::Exec("update configuracao2 set senhaadmalterarcadastrobairro = true");
  conexao->QConfiguracao.Close();
  conexao->QConfiguracao.Open();
  presenter->autorizacoes.push_back(std::nullopt);
  {
    const SemJanela semJanela;
    p.BtnAlterar->click();
    EXPECT_EQ(semJanela.Abertas(), QStringList()) << "no register opened";
  }
  ASSERT_EQ(presenter->autorizacoesVistas.size(), 1u) << Ultima().toStdString();
  EXPECT_EQ(presenter->autorizacoesVistas[0].Legenda, "Administrador");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // An administrator's consent opens the register, the consent recorded under the search and its operation.
  banco::Exec("delete from funcionario where usuario = 'gerente'; delete from operacaoadm");
  const int gerente = int(banco::Numero("insert into funcionario (usuario, senha, nome, administrador, inativo) "
                                        "values ('gerente', 'x', 'Gerente', true, false) returning codfuncionario"));
  bvtest::SenhasComoHash(banco::Conexao());
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, gerente, "x", {}}};
  NaJanela<TFCadastroBairro>([](TFCadastroBairro& w) {
    w.DBEditC3->setFocus();
    w.DBEditC3->selectAll();
    QTest::keyClicks(w.DBEditC3, "9");
    QTest::keyClick(&w, Qt::Key_F9);
  });
  p.BtnAlterar->click();
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 2u);
  EXPECT_EQ(banco::Numero("select taxa::int from bairro where codbairro = 4"), 9) << Ultima().toStdString();
  EXPECT_EQ(banco::Texto("select formulario || '|' || tipooperacao || '|' || codusuario from operacaoadm"),
            "FPesquisaBairro|Alterou o cadastro|" + QString::number(gerente));

  // An empty search has nothing to change.
  banco::Exec("update configuracao2 set senhaadmalterarcadastrobairro = false");
  conexao->QConfiguracao.Close();
  conexao->QConfiguracao.Open();
  p.PcTipoPesquisa->setCurrentIndex(1);
  p.edtPesquisaAvancada->setText("zzz");
  QTest::keyClick(p.edtPesquisaAvancada, Qt::Key_Return);
  ASSERT_EQ(p.QPesquisa.RecordCount(), 0);
  p.BtnAlterar->click();
  EXPECT_EQ(Ultima(), "Não Existe Informação A Ser Alterada!");
  EXPECT_EQ(presenter->vistos.back().Tipo, TAPressioneESC) << "one button";
}

// The register is shown and the search read again by the register's call: a failure there is logged under
// that routine, not under the button's.
TEST_F(PesquisaBairro, AFailureOnceTheRegisterIsShownIsLoggedUnderItsOwnName)
{
  TFPesquisaBairro p(ctx);
  p.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&p));
  ASSERT_GT(p.QPesquisa.RecordCount(), 0);
  std::optional<bvtest::FalhaBanco> falha;
  NaJanela<TFCadastroBairro>([&falha](TFCadastroBairro& w) {
    falha.emplace(bvtest::FalhaBanco::SemRelacao(QStringLiteral("bairro"), QStringLiteral("table")));
    w.BtnCancelar->click();
  });
  const QString antes = bvtest::LogDeErros();
  p.BtnAlterarClick();
  falha.reset();
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : Bairro"))) << novo.toStdString();
  EXPECT_TRUE(novo.contains(QStringLiteral("Função      : ChamaCadastro\r\n"))) << novo.toStdString();
  EXPECT_EQ(Ultima(), QStringLiteral("Não Foi Possível Concluir a Operação!"));
}

// A failure before the register is shown is logged under the routine that met it: "Novo" or "Alterar".
TEST_F(CadastroBairro, NewAndChangeLogAFailureUnderTheirOwnNames)
{
  TFListaBairro lista(ctx);
  lista.show();
  ASSERT_GT(lista.QLista.RecordCount(), 0);
  const struct {
    const char* rotina;
    void (*chama)(const TContextoRetaguarda&, TModeloTabela&, QWidget*);
  } casos[] = {{"Novo", &bairro::Novo}, {"Alterar", &bairro::Alterar}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.rotina);
    const QString antes = bvtest::LogDeErros();
    {
      const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("bairro"), QStringLiteral("table"));
      c.chama(ctx, *lista.Modelo(), &lista);
    }
    const QString novo = bvtest::LogDeErros().mid(antes.size());
    for (const QString& linha : {QStringLiteral("Modulo      : Bairro\r\n"), QStringLiteral("Tabela      : bairro\r\n"),
                                 QStringLiteral("Função      : ") + QLatin1String(c.rotina) + QStringLiteral("\r\n")})
      EXPECT_TRUE(novo.contains(linha)) << linha.toStdString() << novo.toStdString();
    EXPECT_EQ(Ultima(), QStringLiteral("Não Foi Possível Concluir a Operação!"));
  }
}

// A list longer than a page: its first page is painted before its rows are counted, and the total, its
// texts and page buttons follow that paint, with one count.
TEST_F(CadastroBairro, TheFirstPageIsPaintedBeforeTheListIsCounted)
{
  banco::Exec("insert into bairro (nome, taxa) select 'Bairro ' || lpad(g::text, 3, '0'), 1 from generate_series(1, 60) g");
  TFListaBairro lista(ctx);
  QStringList comandos;
  int contagensAntesDaPintura = -1;
  struct Pintura : QObject {
    std::function<void()> f;
    bool eventFilter(QObject*, QEvent* e) override
    {
      if (e->type() == QEvent::Paint && f) std::exchange(f, nullptr)();
      return false;
    }
  } pintura;
  const auto contagens = [&comandos] { return int(comandos.filter(QStringLiteral("select count(*)")).size()); };
  pintura.f = [&] { contagensAntesDaPintura = contagens(); };
  lista.DGLista->viewport()->installEventFilter(&pintura);
  TBarraPaginacao& b = *lista.PainelPaginacao;
  bvtest::IdasAoBanco(
      [&] {
        lista.show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return contagensAntesDaPintura >= 0 && !b.LbRegistros->text().isEmpty(); }));
      },
      &comandos);
  EXPECT_EQ(contagensAntesDaPintura, 0) << "the page is painted before the count";
  EXPECT_EQ(contagens(), 1);
  EXPECT_EQ(lista.QLista.RecordCount(), 25);
  EXPECT_EQ(b.LbRegistros->text(), "Mostrando de 1 até 25 de 63 registros");
  EXPECT_EQ(b.LbPagina->text(), "Página 1 / 3");
  EXPECT_TRUE(b.BtnPg[4]->isEnabled());
  EXPECT_EQ(lista.StatusBar[1]->text(), "Registros : 63");
}

// A title click on a paged list orders the pages from the first one, ascending then descending by turns,
// the column's title marked; another column starts ascending and the first loses its mark.
TEST_F(CadastroBairro, ATitleClickOnAPagedListOrdersFromTheFirstPageByTurns)
{
  banco::Exec("insert into bairro (nome, taxa) select 'Bairro ' || lpad(g::text, 3, '0'), g from generate_series(1, 60) g");
  TFListaBairro lista(ctx);
  lista.show();
  TBarraPaginacao& b = *lista.PainelPaginacao;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !b.LbRegistros->text().isEmpty(); }));
  QTest::mouseClick(b.BtnPg[3], Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.LbPagina->text() == QStringLiteral("Página 2 / 3"); }));
  const auto titulo = [&](int c) { return lista.Modelo()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(); };
  const auto negrito = [&](int c) {
    return lista.Modelo()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
  };
  const struct {
    int coluna;
    const char* primeiro;
    const char* seta;
  } cliques[] = {{1, "Agua Verde", " ↓"}, {1, "Centro", " ↑"}, {1, "Agua Verde", " ↓"}, {2, "Bairro 001", " ↓"}};
  for (const auto& k : cliques) {
    SCOPED_TRACE(k.primeiro);
    lista.DGLista->horizontalHeader()->sectionClicked(k.coluna);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.LbPagina->text() == QStringLiteral("Página 1 / 3"); }));
    lista.QLista.First();
    EXPECT_EQ(lista.QLista.FieldByName("nome").AsString(), QString::fromUtf8(k.primeiro));
    EXPECT_TRUE(titulo(k.coluna).endsWith(QString::fromUtf8(k.seta))) << titulo(k.coluna).toStdString();
    EXPECT_TRUE(negrito(k.coluna));
    const int outra = 3 - k.coluna;
    EXPECT_FALSE(titulo(outra).contains(QStringLiteral("↓")) || titulo(outra).contains(QStringLiteral("↑")));
    EXPECT_FALSE(negrito(outra));
    QTest::mouseClick(b.BtnPg[3], Qt::LeftButton); // away from the first page before the next click
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.LbPagina->text() == QStringLiteral("Página 2 / 3"); }));
  }
}

// The ordering list the neighbourhood search opens ("Ordenação" of its pop-up) shows its rows a page at a
// time: the texts, the five page buttons, the page size, and the search by field and operator with its cue.
TEST_F(CadastroBairro, TheOrderingListOfTheSearchIsBrowsedAPageAtATimeByKeysAndClicks)
{
  banco::Exec("insert into ordenacao (modulo, nomeordenacao, posicionainiciolista) select 'Bairro', 'Ordem ' || "
              "lpad(g::text, 2, '0'), g % 2 = 0 from generate_series(1, 60) g; "
              "insert into ordenacao (modulo, nomeordenacao) values ('Outro', 'Ordem 99')");
  const int primeiro = banco::Numero("select min(codordenacao) from ordenacao where modulo = 'Bairro'");
  TFPesquisaBairro pesquisa(ctx);
  pesquisa.show();
  QAction* ordenacao = pesquisa.PopupMenu->findChild<QAction*>("Ordenacao1");
  ASSERT_NE(ordenacao, nullptr);
  struct Visto {
    QString registros, pagina;
    QStringList botoes; // "n" or "n*" (bold), "-" for an empty disabled button
    int linhas;
    QString nome; // the first row's
  };
  std::vector<Visto> vistos;
  QStringList campos, operadores;
  QString fundoEntre, fundoTodos;
  bool operadorTodos = true;
  NaJanela<TFListaOrdenacao>([&](TFListaOrdenacao& w) {
    TBarraPaginacao& b = *w.PainelPaginacao;
    // A list opened anew is counted after its page is painted: its texts follow.
    auto contado = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !b.LbRegistros->text().isEmpty(); })); };
    auto ve = [&] {
      contado();
      Visto v{b.LbRegistros->text(), b.LbPagina->text(), {}, w.QLista.RecordCount(),
              w.QLista.RecordCount() ? w.QLista.FieldByName("nomeordenacao").AsString() : QString()};
      for (QPushButton* p : b.BtnPg)
        v.botoes << (p->isEnabled() ? p->text() + (p->font().bold() ? "*" : "") : (p->text().isEmpty() ? "-" : "?"));
      vistos.push_back(v);
    };
    auto escolhe = [](QComboBox* c, const QString& texto) {
      c->setFocus();
      QTest::keyClick(c, Qt::Key_Home);
      for (int i = 0; i < c->count() && c->currentText() != texto; ++i) QTest::keyClick(c, Qt::Key_Down);
    };
    ve();                                                        // 0: page 1
    QTest::mouseClick(b.BtnPg[4], Qt::LeftButton);               // the last of three pages
    ve();                                                        // 1
    QTest::mouseClick(b.BtnPg[3], Qt::LeftButton);               // page 2
    ve();                                                        // 2
    b.CbLimit->lineEdit()->selectAll();
    QTest::keyClicks(b.CbLimit->lineEdit(), "abc");              // no number: 25 a page, from page 1
    QTest::keyClick(b.CbLimit->lineEdit(), Qt::Key_Return);
    ve();                                                        // 3
    b.CbLimit->lineEdit()->selectAll();
    QTest::keyClicks(b.CbLimit->lineEdit(), "7");
    QTest::keyClick(b.CbLimit->lineEdit(), Qt::Key_Return);
    contado();
    QTest::mouseClick(b.BtnPg[4], Qt::LeftButton);               // page 5 of 9: a window around it
    QTest::mouseClick(b.BtnPg[4], Qt::LeftButton);               // page 7
    ve();                                                        // 4
    b.CbLimit->lineEdit()->selectAll();
    QTest::keyClicks(b.CbLimit->lineEdit(), "50");
    QTest::keyClick(b.CbLimit->lineEdit(), Qt::Key_Return);
    ve();                                                        // 5
    for (int i = 0; i < b.CbCampoPesquisa->count(); ++i) campos << b.CbCampoPesquisa->itemText(i);
    escolhe(b.CbCampoPesquisa, "Código");
    for (int i = 0; i < b.CbOperadorPesquisa->count(); ++i) operadores << b.CbOperadorPesquisa->itemText(i);
    escolhe(b.CbOperadorPesquisa, "Entre");
    fundoEntre = b.EdtPesquisa->placeholderText();
    QTest::keyClicks(b.EdtPesquisa, QString("%1 %2").arg(primeiro + 9).arg(primeiro + 18));
    QTest::keyClick(b.EdtPesquisa, Qt::Key_Return);
    ve();                                                        // 6: codes 10th to 19th
    escolhe(b.CbCampoPesquisa, "Todos");
    operadorTodos = b.CbOperadorPesquisa->isEnabled();
    fundoTodos = b.EdtPesquisa->placeholderText();
    QTest::keyClicks(b.EdtPesquisa, "|Ordem 0|");
    QTest::keyClick(b.EdtPesquisa, Qt::Key_Return);
    ve();                                                        // 7: Ordem 01 .. Ordem 09
    escolhe(b.CbCampoPesquisa, "Posicionar no Início da Lista");
    QTest::keyClicks(b.EdtPesquisa, "sim");
    QTest::keyClick(b.EdtPesquisa, Qt::Key_Return);
    ve();                                                        // 8: the even ones
    w.activateWindow();                                          // typed as a person types: with the focus
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    b.CbLimit->setFocus();
    b.CbLimit->lineEdit()->selectAll();
    QTest::keyClicks(b.CbLimit->lineEdit(), "10");               // not completed to the list's 100
    QTest::keyClick(b.CbLimit->lineEdit(), Qt::Key_Return);
    ve();                                                        // 9
    w.reject();
  });
  ordenacao->trigger();
  ASSERT_EQ(vistos.size(), 10u);
  const QString d = "-";
  const Visto esperados[] = {
      {"Mostrando de 1 até 25 de 60 registros", "Página 1 / 3", {d, d, "1*", "2", "3"}, 25, "Ordem 01"},
      {"Mostrando de 51 até 60 de 60 registros", "Página 3 / 3", {d, d, "1", "2", "3*"}, 10, "Ordem 51"},
      {"Mostrando de 26 até 50 de 60 registros", "Página 2 / 3", {d, d, "1", "2*", "3"}, 25, "Ordem 26"},
      {"Mostrando de 1 até 25 de 60 registros", "Página 1 / 3", {d, d, "1*", "2", "3"}, 25, "Ordem 01"},
      {"Mostrando de 43 até 49 de 60 registros", "Página 7 / 9", {"5", "6", "7*", "8", "9"}, 7, "Ordem 43"},
      {"Mostrando de 1 até 50 de 60 registros", "Página 1 / 2", {d, d, d, "1*", "2"}, 50, "Ordem 01"},
      {"Mostrando de 1 até 10 de 10 registros", "Página 1 / 1", {d, d, d, d, "1*"}, 10, "Ordem 10"},
      {"Mostrando de 1 até 9 de 9 registros", "Página 1 / 1", {d, d, d, d, "1*"}, 9, "Ordem 01"},
      {"Mostrando de 1 até 30 de 30 registros", "Página 1 / 1", {d, d, d, d, "1*"}, 30, "Ordem 02"},
      {"Mostrando de 1 até 10 de 30 registros", "Página 1 / 3", {d, d, "1*", "2", "3"}, 10, "Ordem 02"},
  };
  for (size_t i = 0; i < vistos.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(vistos[i].registros, esperados[i].registros);
    EXPECT_EQ(vistos[i].pagina, esperados[i].pagina);
    EXPECT_EQ(vistos[i].botoes, esperados[i].botoes);
    EXPECT_EQ(vistos[i].linhas, esperados[i].linhas);
    EXPECT_EQ(vistos[i].nome, esperados[i].nome);
  }
  EXPECT_EQ(campos, (QStringList{"Todos", "Código", "Nome Ordenação", "Posicionar no Início da Lista"}));
  EXPECT_EQ(operadores, (QStringList{"Igual", "Maior", "Maior ou Igual", "Menor", "Menor ou Igual", "Entre"}));
  EXPECT_EQ(fundoEntre, "De: Código Até: Código");
  EXPECT_FALSE(operadorTodos);
  EXPECT_EQ(fundoTodos, "  ");
}

// The module is made once and a customer's fee is found by the name of its neighbourhood, letter case
// aside; a module that cannot be made is logged under its routine and shown.
TEST_F(CadastroBairro, TheModuleFindsACustomersFeeByTheNameOfItsNeighbourhood)
{
  banco::Exec("insert into bairro (codbairro, nome, taxa) values (4, 'Sem Taxa', 0), (5, 'Nula', null), "
              "(6, 'Negativa', -2), (7, 'CENTRO', 9)");
  const struct {
    int codcliente;
    const char* bairro; // null: no such customer
    double taxa;
  } casos[] = {{901, "centro", 5},        {902, "Centro ", 0}, {903, "Água Verde", 0}, {904, "sem taxa", 0},
               {905, "Nula", 0},          {906, "Negativa", 0}, {907, "", 0},          {-908, nullptr, 0},
               {909, "agua verde", 7.5}};
  bairro::CriarDM(&banco::Conexao());
  TDMBairro* const dm = DMBairro;
  ASSERT_NE(dm, nullptr);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codcliente);
    if (c.bairro)
      banco::Exec(QStringLiteral("insert into cliente (codcliente, razaosocialnome, bairro) values (%1, 'Cliente', "
                                 ":b) on conflict (codcliente) do update set bairro = excluded.bairro")
                      .arg(c.codcliente),
                  {{"b", QString::fromUtf8(c.bairro)}});
    EXPECT_DOUBLE_EQ(bairro::TaxaBairroCliente(c.codcliente, &banco::Conexao()), c.taxa);
    EXPECT_EQ(DMBairro, dm) << "made once";
  }
  EXPECT_EQ(DMBairro->QTaxaCliente.FieldByName("codcliente").AsInteger(), 909);

  // No connection module to stand on: the failure is logged under "CriarDM" and shown, and no fee is read.
  DMBairro = nullptr;
  const auto volta = qScopeGuard([dm] {
    delete DMBairro;
    DMBairro = dm;
  });
  ASSERT_EQ(DMConexao, nullptr);
  const QString antes = bvtest::LogDeErros();
  EXPECT_DOUBLE_EQ(bairro::TaxaBairroCliente(901), 0);
  EXPECT_EQ(DMBairro, nullptr);
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  for (const char* linha : {"Modulo      : Bairro\r\n", "Tabela      : bairro\r\n", "Função      : CriarDM\r\n"})
    EXPECT_TRUE(novo.contains(QString::fromUtf8(linha))) << linha << novo.toStdString();
  EXPECT_EQ(Ultima(), "Conexão com o Banco de Dados Não Iniciada");
}

// The payment screen's F7: names and fees in the currency form, the name found as it is typed.
TEST_F(CadastroBairro, TheFeeListFindsTheNameAsItIsTypedInAnyLetterCase)
{
  TFExibeBairro w(&banco::Conexao());
  w.show();
  EXPECT_EQ(w.windowTitle(), "Bairros");
  EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(w.edtPesquisa->placeholderText(), "DIGITE AQUI PARA PESQUISAR");
  EXPECT_EQ(w.lbSair->text(), "ESC - Sair");
  EXPECT_TRUE(w.edtPesquisa->hasFocus() || QApplication::focusWidget() == nullptr);
  QAbstractItemModel& m = *w.DBGridC1->model();
  EXPECT_TRUE(w.DBGridC1->isColumnHidden(0));
  EXPECT_EQ(m.headerData(1, Qt::Horizontal).toString(), "Bairro");
  EXPECT_EQ(m.headerData(2, Qt::Horizontal).toString(), "Taxa");
  EXPECT_EQ(m.index(0, 1).data().toString(), "Agua Verde");
  EXPECT_EQ(m.index(0, 2).data().toString(), "R$ 7,50");

  const auto nome = [&] { return w.QExibeBairro.FieldByName("nome").AsString(); };
  const struct {
    const char* digitado;
    const char* esperado;
  } casos[] = {{"ce", "Centro"},      {"BAT", "Batel"},      {"xyz", "Batel"},
               {"  agua", "Batel"},   // the text as typed: its blanks begin no name
               {"   ", "Agua Verde"}, // blanks alone: the first row
               {"BAT", "Batel"},      {"", "Agua Verde"}};
  for (const auto& c : casos) {
    w.edtPesquisa->setText(QString::fromUtf8(c.digitado));
    EXPECT_EQ(nome(), c.esperado) << c.digitado;
    EXPECT_EQ(m.index(w.DBGridC1->currentIndex().row(), 1).data().toString(), c.esperado) << "the grid follows";
  }
  QTest::keyClick(w.edtPesquisa, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// The fee list opens on the screen's centre with the search edit emptied and focused, reads the table again
// each time it is shown, and a title click does not sort it.
TEST_F(CadastroBairro, TheFeeListOpensCentredReadsTheTableEachTimeAndIsNotSortedByTitle)
{
  TFExibeBairro w(&banco::Conexao());
  w.move(0, 0); // centred wherever it was put
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_TRUE(w.screen());
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
  EXPECT_EQ(QApplication::focusWidget(), w.edtPesquisa);
  const auto nomes = [&] {
    QStringList r;
    for (w.QExibeBairro.First(); !w.QExibeBairro.Eof(); w.QExibeBairro.Next())
      r << w.QExibeBairro.FieldByName("nome").AsString();
    return r.join(',');
  };
  const QString antes = nomes();
  w.DBGridC1->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(nomes(), antes);
  EXPECT_TRUE(w.QExibeBairro.IndexFieldNames().isEmpty());
  QTest::keyClicks(w.edtPesquisa, "ba");
  QTest::keyClick(w.edtPesquisa, Qt::Key_Escape);
  ASSERT_FALSE(w.isVisible());

  banco::Exec("insert into bairro (nome, taxa) values ('Aaa Novo', 1)");
  w.show();
  EXPECT_EQ(w.edtPesquisa->text(), "");
  EXPECT_EQ(nomes(), "Aaa Novo," + antes);
  w.QExibeBairro.First();
  EXPECT_EQ(w.QExibeBairro.FieldByName("nome").AsString(), "Aaa Novo");
  w.reject();
}

// The payment screen's F7 on a table it cannot read: the database's error reaches the caller, and no list
// is left on the screen.
TEST_F(PesquisaBairro, TheFeeListLetsADatabaseErrorReachItsCaller)
{
  ASSERT_NE(DMConexao, nullptr);
  QTimer guarda; // a list shown in spite of the error is taken down, so the run never hangs
  QObject::connect(&guarda, &QTimer::timeout, [] {
    if (auto* w = dynamic_cast<TFExibeBairro*>(QApplication::activeModalWidget())) {
      ADD_FAILURE() << "the list was shown";
      w->reject();
    }
  });
  guarda.start(0);
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("bairro"), QStringLiteral("table"));
  EXPECT_THROW(ExibeBairro(), bv::db::EDatabaseError);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The search over neighbourhoods below a fee: the list's own condition and parameter stay under every
// search and filter.
TModuloRegistro BairrosAte()
{
  TModuloRegistro m = ModuloBairro();
  m.SqlLista = "select b.codbairro, b.nome, b.taxa from bairro b where b.taxa < :limite";
  return m;
}

TEST_F(CadastroBairro, TheSearchPicksARowByItsSimpleSearchAndEscLeavesWithNothing)
{
  const TModuloRegistro m = BairrosAte();
  {
    TFPesquisaPadrao p(ctx, m);
    p.Parametros[0] = {"limite", "7"};
    p.Parametros[1] = {"naoexiste", ""};
    p.Parametros[2] = {"limite", ""};
    p.show();
    EXPECT_EQ(Codigos(p.QPesquisa), "1,3") << "Agua Verde's fee is 7.5";
    p.DGLista->selectRow(1);
    QTest::keyClick(&p, Qt::Key_Escape);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.codigo, 0) << "Esc returns nothing, whatever row is highlighted";
  }
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.Campo = "nome";
  p.show();
  QTest::keyClicks(p.edtPesquisaSimples, "bat");
  EXPECT_EQ(Ultima(), "Selecione uma Coluna a ser Pesquisada!");
  EXPECT_EQ(Codigos(p.QPesquisa), "1,3");
  p.DGLista->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(p.lbPesquisaSimples->text(), "Descrição") << "the simple search looks in the ordered column";
  EXPECT_EQ(p.dblOrdenacao->KeyValue().toInt(), 0);
  p.edtPesquisaSimples->clear();
  QTest::keyClicks(p.edtPesquisaSimples, "BAT");
  EXPECT_EQ(Codigos(p.QPesquisa), "3");
  QApplication::setActiveWindow(&p);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  p.DGLista->setFocus();
  QTest::keyClick(p.DGLista, Qt::Key_Return);
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(p.codigo, 3);
  EXPECT_EQ(p.ValorCampo, "Batel");
  EXPECT_FALSE(p.QPesquisa.Filtered());
}

// The simple search follows every change of its edit: emptied on a return to its tab, the list is whole
// again. Without an ordering in memory the column whose title carries the arrow gives it back.
TEST_F(CadastroBairro, TheSimpleSearchFollowsEveryChangeAndTheArrowedTitleGivesTheOrdering)
{
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.show();
  p.DGLista->horizontalHeader()->sectionClicked(1);
  QTest::keyClicks(p.edtPesquisaSimples, "bat");
  ASSERT_EQ(Codigos(p.QPesquisa), "3");
  p.PcTipoPesquisa->setCurrentIndex(1);
  p.PcTipoPesquisa->setCurrentIndex(0);
  EXPECT_TRUE(p.edtPesquisaSimples->text().isEmpty());
  EXPECT_EQ(Codigos(p.QPesquisa), "3,1") << "no filter left behind an empty edit (by name)";

  p.QPesquisa.SetIndexFieldNames(QString());
  p.lbPesquisaSimples->setText("Pesquisas Simples");
  p.MudaLabelPesquisar();
  EXPECT_EQ(p.QPesquisa.IndexFieldNames(), "nome ASC");
  EXPECT_EQ(p.lbPesquisaSimples->text(), "Descrição");
  // The label follows an ordering by a title only while the simple tab is shown.
  p.PcTipoPesquisa->setCurrentIndex(1);
  p.DGLista->horizontalHeader()->sectionClicked(2);
  EXPECT_EQ(p.lbPesquisaSimples->text(), "Descrição");
  p.reject();
}

// The simple search's label names every column of the ordering in memory, in its order, whatever their
// directions.
TEST_F(CadastroBairro, TheSimpleSearchsLabelNamesEveryOrderedColumn)
{
  TFPesquisaPadrao p(ctx, BairrosAte());
  p.Parametros[0] = {"limite", "7"};
  p.show();
  const struct {
    const char* ordem;
    const char* rotulo;
  } casos[] = {{"taxa DESC, nome", "Taxa, Descrição"}, {"nome ASC,codbairro desc", "Descrição, Código"}};
  for (const auto& c : casos) {
    p.QPesquisa.SetIndexFieldNames(QString::fromLatin1(c.ordem));
    p.MudaLabelPesquisar();
    EXPECT_EQ(p.lbPesquisaSimples->text(), QString::fromUtf8(c.rotulo)) << c.ordem;
  }
  p.reject();
  // A field of the query that is no column of the list goes by its own name.
  TModuloRegistro m = BairrosAte();
  m.SqlLista = "select b.codbairro, b.nome, b.taxa, b.taxa * 2 as dobro from bairro b where b.taxa < :limite";
  TFPesquisaPadrao q(ctx, m);
  q.Parametros[0] = {"limite", "7"};
  q.show();
  q.QPesquisa.SetIndexFieldNames("dobro DESC");
  q.MudaLabelPesquisar();
  EXPECT_EQ(q.lbPesquisaSimples->text(), "dobro");
  q.QPesquisa.SetIndexFieldNames("nome ASC, dobro");
  q.MudaLabelPesquisar();
  EXPECT_EQ(q.lbPesquisaSimples->text(), QString::fromUtf8("Descrição, dobro"));
  q.reject();
}

// Enter in the simple search only gives the grid the keyboard, in the advanced one it searches too; neither
// confirms. A descending title gives the label its column; the advanced edit is emptied on each return to its
// tab; the pop-up's "Colunas" edits the grid.
TEST_F(CadastroBairro, TheSearchsEnterTabsDescendingTitleAndColumnsPopUp)
{
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.show();
  p.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  ASSERT_EQ(QApplication::focusWidget(), p.edtPesquisaSimples);
  QTest::keyClick(p.edtPesquisaSimples, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), p.DGLista);
  EXPECT_TRUE(p.isVisible()) << "nothing confirmed";
  EXPECT_EQ(p.codigo, 0);

  p.DGLista->horizontalHeader()->sectionClicked(1);
  p.DGLista->horizontalHeader()->sectionClicked(1);
  p.QPesquisa.SetIndexFieldNames(QString());
  p.lbPesquisaSimples->setText("Pesquisas Simples");
  p.MudaLabelPesquisar();
  EXPECT_EQ(p.QPesquisa.IndexFieldNames(), "nome DESC");
  EXPECT_EQ(p.lbPesquisaSimples->text(), "Descrição");

  p.PcTipoPesquisa->setCurrentIndex(1);
  p.edtPesquisaAvancada->setText("bat");
  p.PcTipoPesquisa->setCurrentIndex(0);
  p.PcTipoPesquisa->setCurrentIndex(1);
  EXPECT_TRUE(p.edtPesquisaAvancada->text().isEmpty());
  QTest::keyClicks(p.edtPesquisaAvancada, "bat");
  QTest::keyClick(p.edtPesquisaAvancada, Qt::Key_Return);
  EXPECT_EQ(Codigos(p.QPesquisa), "3");
  EXPECT_EQ(QApplication::focusWidget(), p.DGLista);
  EXPECT_TRUE(p.isVisible()) << "the advanced search's Enter confirms nothing either";

  const int taxa = 2; // Código, Descrição, Taxa
  ASSERT_FALSE(p.DGLista->isColumnHidden(taxa));
  NaJanela<TFEditarLista>([](TFEditarLista& w) {
    for (int i = 0; i < w.clCampos->count(); ++i)
      if (w.clCampos->item(i)->text() == QStringLiteral("Taxa")) w.clCampos->item(i)->setCheckState(Qt::Unchecked);
    w.accept();
  });
  p.PopupMenu->findChild<QAction*>("Colunas1")->trigger();
  EXPECT_TRUE(p.DGLista->isColumnHidden(taxa));
  p.reject();
}

// A parameter the search's query does not have is an error of its opening, logged and shown; the window
// still opens.
TEST_F(CadastroBairro, TheSearchRefusesAParameterItsQueryLacks)
{
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.Parametros[1] = {"naoexiste", "1"};
  const QString antes = bvtest::LogDeErros();
  p.show();
  EXPECT_TRUE(p.isVisible());
  EXPECT_FALSE(p.QPesquisa.Active());
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  EXPECT_TRUE(novo.contains("TFPesquisaPadrao") && novo.contains("IniciaLista")) << novo.toStdString();
  EXPECT_FALSE(presenter->vistos.empty());
  p.reject();
}

// A failure while "Limpar " reopens the list is logged and told; nothing escapes the button.
TEST_F(CadastroBairro, AFailureWhileClearingTheFiltersIsLoggedAndTold)
{
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.show();
  ASSERT_TRUE(p.Filtros().Adiciona({"nome", "Descrição", "Contém", "bat", {}, false}));
  p.AplicaFiltros();
  p.mFiltroAplicado->setPlainText(p.Filtros().Memo());
  banco::Exec("alter table bairro rename to bairro_fora");
  const auto volta = qScopeGuard([] { banco::Exec("alter table bairro_fora rename to bairro"); });
  const QString antes = bvtest::LogDeErros();
  EXPECT_NO_THROW(p.BtnLimpar->click());
  EXPECT_EQ(Ultima(), "Erro ao acessar o Banco de Dados");
  EXPECT_TRUE(bvtest::LogDeErros().mid(antes.size()).contains("LimpaFiltro"));
  // Nothing cleared that the list did not get rid of: the filter and its memo line stay.
  EXPECT_EQ(p.Filtros().Condicoes().size(), 1u);
  EXPECT_EQ(p.mFiltroAplicado->toPlainText(), "Descrição Contém bat");
  // A filter added while the list cannot be read: told, and kept with its memo line.
  p.PcTipoPesquisa->setCurrentIndex(2);
  p.DBLookupComboBoxC1->setCurrentIndex(p.DBLookupComboBoxC1->findText("Descrição"));
  NaJanela<TFFiltroPadrao>([](TFFiltroPadrao& d) {
    d.cbOperador->setCurrentText("Contém");
    QTest::keyClicks(d.edtCampo, "a");
    QTest::keyClick(&d, Qt::Key_F9);
  });
  EXPECT_NO_THROW(p.BtnAdicionar->click());
  EXPECT_EQ(Ultima(), "Não Foi Possível Aplicar o Filtro!");
  EXPECT_EQ(p.Filtros().Condicoes().size(), 2u);
  EXPECT_EQ(p.mFiltroAplicado->toPlainText(), "Descrição Contém bat\n | Descrição Contém a");
  p.reject();
}

// Confirming a row whose key is null is an error, logged and shown under the window's name; it stays open.
TEST_F(CadastroBairro, ConfirmingARowWithoutAKeyIsRefusedAndTheWindowStaysOpen)
{
  TModuloRegistro m = ModuloBairro();
  m.SqlLista = "select cast(null as integer) as codbairro, 'Sem código' as nome, 0.0 as taxa";
  TFPesquisaPadrao p(ctx, m);
  p.Campo = "nome";
  p.show();
  ASSERT_EQ(p.QPesquisa.RecordCount(), 1);
  const QString antes = bvtest::LogDeErros();
  QTest::keyClick(&p, Qt::Key_F9);
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  EXPECT_TRUE(p.isVisible());
  EXPECT_EQ(p.codigo, 0);
  EXPECT_EQ(p.ValorCampo, "");
  EXPECT_TRUE(novo.contains(QStringLiteral("TFPesquisaPadrao"))) << novo.toStdString();
  EXPECT_TRUE(novo.contains(QStringLiteral("BtnConfirmaClick"))) << novo.toStdString();
  EXPECT_EQ(Ultima(), QStringLiteral("'' não é um valor inteiro válido"));
}

// A confirmation that failed on its further field left the row's key behind: Esc, or confirming the list
// once it is empty, still returns 0.
TEST_F(CadastroBairro, EscAndAnEmptyListReturnNothingAfterAFailedConfirmation)
{
  const struct {
    const char* caso;
    const char* pesquisa; // typed in the simple search before the key
    Qt::Key tecla;
  } casos[] = {{"Esc", "", Qt::Key_Escape}, {"empty list", "zzz", Qt::Key_F9}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TFPesquisaPadrao p(ctx, BairrosAte());
    p.Parametros[0] = {"limite", "7"};
    p.Campo = "naoexiste";
    p.show();
    p.DGLista->horizontalHeader()->sectionClicked(1); // the simple search looks in the names
    p.DGLista->selectRow(1);
    QTest::keyClick(&p, Qt::Key_F9);
    ASSERT_TRUE(p.isVisible());
    ASSERT_NE(p.codigo, 0) << "the key was read before the missing field";
    QTest::keyClicks(p.edtPesquisaSimples, c.pesquisa);
    ASSERT_EQ(p.QPesquisa.IsEmpty(), *c.pesquisa != 0);
    QTest::keyClick(&p, c.tecla);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.codigo, 0);
  }
}

// Shown again after a row was confirmed, the search starts afresh: no key, the simple tab, both search texts
// and the applied filters empty, the whole list.
TEST_F(CadastroBairro, TheSearchShownAgainStartsWithNothingChosenOrSearched)
{
  TFPesquisaPadrao p(ctx, BairrosAte());
  p.Parametros[0] = {"limite", "7"};
  p.show();
  p.DGLista->horizontalHeader()->sectionClicked(1); // the simple search looks in the names
  ASSERT_TRUE(p.Filtros().Adiciona({"nome", "Descrição", "Contém", "t", {}, false}));
  p.AplicaFiltros();
  p.mFiltroAplicado->setPlainText(p.Filtros().Memo());
  p.PcTipoPesquisa->setCurrentIndex(1);
  p.edtPesquisaAvancada->setText("bat");
  p.PcTipoPesquisa->setCurrentIndex(0);
  QTest::keyClicks(p.edtPesquisaSimples, "bat");
  ASSERT_EQ(Codigos(p.QPesquisa), "3");
  QTest::keyClick(&p, Qt::Key_F9);
  ASSERT_FALSE(p.isVisible());
  ASSERT_EQ(p.codigo, 3);

  p.show();
  EXPECT_EQ(p.codigo, 0);
  EXPECT_EQ(p.PcTipoPesquisa->currentIndex(), 0);
  EXPECT_EQ(p.edtPesquisaSimples->text(), "");
  EXPECT_EQ(p.edtPesquisaAvancada->text(), "");
  EXPECT_EQ(p.mFiltroAplicado->toPlainText(), "");
  EXPECT_TRUE(p.Filtros().Condicoes().empty()) << "the filters went with the window";
  EXPECT_EQ(p.QPesquisa.RecordCount(), 2) << "Centro and Batel, nothing filtered";
  p.reject();
}

// F4 searches the text of the tab on show: the advanced text in every column, then the grid has the keyboard.
TEST_F(CadastroBairro, F4SearchesTheAdvancedTextAndGivesTheGridTheKeyboard)
{
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.show();
  p.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  p.PcTipoPesquisa->setCurrentIndex(1);
  EXPECT_EQ(QApplication::focusWidget(), p.edtPesquisaAvancada);
  p.edtPesquisaAvancada->setText("bat");
  EXPECT_EQ(Codigos(p.QPesquisa), "1,3") << "the advanced text waits for its key";
  QTest::keyClick(&p, Qt::Key_F4);
  EXPECT_EQ(Codigos(p.QPesquisa), "3");
  EXPECT_EQ(QApplication::focusWidget(), p.DGLista);
  p.reject();
}

// On the simple tab F4 looks for the simple text in the ordered column only, and a return to that tab gives
// its edit the keyboard (here from the filter tab, the grid holding it). A parameter entry without a name is
// passed over.
TEST_F(CadastroBairro, F4OnTheSimpleTabLooksInTheOrderedColumnAndTheTabsReturnFocusesItsEdit)
{
  TFPesquisaPadrao p(ctx, BairrosAte());
  p.Parametros[0] = {"", "9"};
  p.Parametros[1] = {"limite", "7"};
  p.show();
  p.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
  ASSERT_EQ(Codigos(p.QPesquisa), "1,3");
  p.DGLista->horizontalHeader()->sectionClicked(1); // the simple search looks in the names
  QTest::keyClicks(p.edtPesquisaSimples, "6");
  ASSERT_EQ(Codigos(p.QPesquisa), "");
  QTest::keyClick(&p, Qt::Key_F4);
  EXPECT_EQ(Codigos(p.QPesquisa), "") << "Batel's fee is 6, but the fee is not the ordered column";
  EXPECT_EQ(QApplication::focusWidget(), p.DGLista);
  p.PcTipoPesquisa->setCurrentIndex(2);
  p.PcTipoPesquisa->setCurrentIndex(0);
  EXPECT_EQ(QApplication::focusWidget(), p.edtPesquisaSimples);
  p.reject();
}

// The neighbourhoods below a fee on the base list window, the fee given through the list's parameters.
class TFListaBairrosAte final : public TFListaPadrao {
public:
  explicit TFListaBairrosAte(TContextoRetaguarda ctx) : TFListaPadrao(std::move(ctx), BairrosAte()) {}

protected:
  TFCadastroPadrao* CriaCadastro(TCadastroPadrao&) override { return nullptr; }
};

// Entries without a name or a value, or naming no parameter of the list, are passed over; a saved ordering
// of two descending fields whose first-row flag is off leaves the list on its last row and the status bar's
// sort panel as it was; F5 applies the parameters again and reads the rows again under that ordering.
TEST_F(CadastroBairro, F5AppliesTheListsParametersAgainAndKeepsTheSavedOrdering)
{
  banco::Exec("insert into bairro (codbairro, nome, taxa) values (4, 'Alto', 6)");
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
              "(70, 'Bairro', 'Taxa e nome', false)");
  banco::Exec("insert into ordenacaocampo (codordenacao, campo, caption, decrescente, posicao) values "
              "(70, 'taxa', 'Taxa', true, 1), (70, 'nome', 'Descrição', true, 2)");
  TFListaBairrosAte lista(ctx);
  lista.Parametros[0] = {"", "1"};
  lista.Parametros[1] = {"limite", ""};
  lista.Parametros[2] = {"naoexiste", "1"};
  lista.Parametros[3] = {"limite", "7"};
  lista.Parametros[4] = {"limite", ""}; // after the good one: passed over all the same
  lista.show();
  auto nomes = [&] {
    QStringList r;
    for (int i = 0; i < lista.Modelo()->rowCount(); ++i)
      r << lista.Modelo()->index(i, 1).data().toString();
    return r.join(',');
  };
  EXPECT_EQ(nomes(), "Alto,Batel,Centro") << "Agua Verde's fee is 7.5";
  EXPECT_EQ(lista.StatusBar[2]->text(), "Ordenação :  Descrição");
  lista.dblOrdenacao->SetKeyValue(70);
  EXPECT_EQ(nomes(), "Batel,Alto,Centro") << "the fee, then the name, both descending";
  EXPECT_EQ(lista.QLista.RecNo(), 3) << "the first-row flag is off";
  EXPECT_EQ(lista.StatusBar[2]->text(), "Ordenação :  Descrição") << "a saved ordering leaves the panel";

  banco::Exec("insert into bairro (codbairro, nome, taxa) values (5, 'Zona', 6), (6, 'Caro', 9)");
  QTest::keyClick(lista.DGLista, Qt::Key_F5);
  EXPECT_EQ(nomes(), "Zona,Batel,Alto,Centro");
  EXPECT_EQ(lista.CodigoUltimaOrdenacao, 70);
  EXPECT_EQ(lista.dblOrdenacao->KeyValue().toInt(), 70);
  EXPECT_EQ(lista.QLista.RecNo(), 4);
  EXPECT_EQ(lista.StatusBar[1]->text(), "Registros : 4");
  EXPECT_EQ(lista.StatusBar[2]->text(), "Ordenação :  Descrição") << "read again under the saved ordering";

  lista.Parametros[3].valor = "5.5";
  QTest::keyClick(lista.DGLista, Qt::Key_F5);
  EXPECT_EQ(nomes(), "Centro");
  EXPECT_EQ(lista.StatusBar[1]->text(), "Registros : 1");
  lista.accept();
}

// "Todos" for the employees asks an administrator's consent even of a logged-in administrator: refused, it
// falls back to "Logado"; given, everyone's changes show. Each record choice says what it shows and clears the
// search box.
TEST_F(PesquisaBairro, TheHistoryAsksConsentForEveryEmployeeAndARecordChoiceClearsTheSearch)
{
  banco::Exec("delete from funcionario where usuario = 'gerente'");
  const int gerente = int(banco::Numero("insert into funcionario (usuario, senha, nome, administrador, inativo) "
                                        "values ('gerente', 'x', 'Gerente', true, false) returning codfuncionario"));
  bvtest::SenhasComoHash(banco::Conexao());
  banco::Exec("insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
              "sequenciaregistro, informacoes, tipoalteracao) values "
              "(911, now(), 'Bairro', 'bairro', 1, 0, 'a', 'Alteração'), "
              "(912, now(), 'Bairro', 'bairro', 1, 0, 'b', 'Alteração'), "
              "(911, now(), 'Bairro', 'bairro', 2, 0, 'c', 'Inserção'), "
              "(911, now(), 'Ordenacao', 'ordenacao', 1, 0, 'd', 'Inserção'), "
              // a change that names no employee: never listed, not even under "Todos"
              "(null, now(), 'Bairro', 'bairro', 1, 0, 'e', 'Alteração')");
  ctx.Funcionario.Administrador = true;
  TFHistoricoPadrao h(ctx, {"Bairro", "bairro", "codbairro", "nome", "Descrição"}, 1);
  h.show();
  EXPECT_EQ(h.PageControl1->tabText(0), "Registros");
  EXPECT_EQ(h.QHistorico.RecordCount(), 1) << "the logged-in employee's changes of the selected record";
  h.rgUsuarioTodos->click();
  ASSERT_EQ(presenter->autorizacoesVistas.size(), 1u) << Ultima().toStdString();
  EXPECT_TRUE(h.rgUsuarioLogado->isChecked()) << "refused";
  EXPECT_EQ(h.QHistorico.RecordCount(), 1);
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, gerente, "x", {}}};
  h.rgUsuarioTodos->click();
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 2u);
  EXPECT_TRUE(h.rgUsuarioTodos->isChecked()) << Ultima().toStdString();
  EXPECT_EQ(h.QHistorico.RecordCount(), 2);
  h.rgUsuarioLogado->click();
  EXPECT_EQ(h.QHistorico.RecordCount(), 1) << "back to the logged-in employee's changes";
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, gerente, "x", {}}};
  h.rgUsuarioTodos->click();
  ASSERT_EQ(h.QHistorico.RecordCount(), 2);

  const struct {
    QRadioButton* item;
    const char* mensagem;
    int linhas;
  } casos[] = {{h.rgRegistroTodos, "Será Exibido o Histórico de todos os Itens deste Módulo!", 3},
               {h.rgRegistroSelecionado, "Será Exibido o Histórico do Item Selecionado na Lista Principal!", 2}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    h.edtFiltro->setText("zzz");
    ASSERT_EQ(h.QHistorico.RecordCount(), 0);
    c.item->click();
    EXPECT_EQ(Ultima(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPressioneESC) << "a single button";
    EXPECT_TRUE(h.edtFiltro->text().isEmpty());
    EXPECT_EQ(h.QHistorico.RecordCount(), c.linhas);
  }
  h.reject();
}

// The history's period is the one its two dates show: the current month when it opens, another one read by
// the period button.
TEST_F(CadastroBairro, TheHistorysPeriodIsTheOneItsDatesShow)
{
  banco::Exec("insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
              "sequenciaregistro, informacoes, tipoalteracao) values "
              "(911, now() - interval '40 days', 'Bairro', 'bairro', 1, 0, 'a', 'Alteração')");
  TFHistoricoPadrao h(ctx, {"Bairro", "bairro", "codbairro", "nome", "Descrição"}, 1);
  h.show();
  const QDate hoje = QDate::currentDate(), primeiro(hoje.year(), hoje.month(), 1);
  EXPECT_EQ(h.dtInicial->date(), primeiro);
  EXPECT_EQ(h.dtFinal->date(), primeiro.addMonths(1).addDays(-1));
  EXPECT_EQ(h.QHistorico.RecordCount(), 0) << "a change of forty days ago is no change of this month";
  h.dtInicial->setDate(hoje.addDays(-41));
  h.btnFiltroData->click();
  EXPECT_EQ(h.QHistorico.RecordCount(), 1);
  h.dtFinal->setDate(hoje.addDays(-42));
  h.btnFiltroData->click();
  EXPECT_EQ(h.QHistorico.RecordCount(), 0) << "the period ends before the change";
  h.reject();
}

// The history's period takes its first and last days whole: a change in the first or the last second of the
// period is shown, one a moment outside it is not.
TEST_F(CadastroBairro, TheHistorysPeriodTakesItsFirstAndLastDaysWhole)
{
  banco::Exec("insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
              "sequenciaregistro, informacoes, tipoalteracao) values "
              "(911, '2026-05-09 23:59:59.9', 'Bairro', 'bairro', 1, 0, 'antes', 'Alteração'), "
              "(911, '2026-05-10 00:00:00.5', 'Bairro', 'bairro', 1, 0, 'primeiro', 'Alteração'), "
              "(911, '2026-05-12 23:59:59.5', 'Bairro', 'bairro', 1, 0, 'ultimo', 'Alteração'), "
              "(911, '2026-05-13 00:00:00', 'Bairro', 'bairro', 1, 0, 'depois', 'Alteração')");
  TFHistoricoPadrao h(ctx, {"Bairro", "bairro", "codbairro", "nome", "Descrição"}, 1);
  h.show();
  h.dtInicial->setDate(QDate(2026, 5, 10));
  h.dtFinal->setDate(QDate(2026, 5, 12));
  h.btnFiltroData->click();
  QStringList vistas;
  for (h.QHistorico.First(); !h.QHistorico.Eof(); h.QHistorico.Next())
    vistas << h.QHistorico.FieldByName("informacoes").AsString();
  EXPECT_EQ(vistas, (QStringList{"primeiro", "ultimo"}));
  h.reject();
}

// A click on a column title of the history list orders its rows by that column, a second click the other way.
TEST_F(CadastroBairro, AClickOnAHistoryTitleOrdersItsRows)
{
  banco::Exec("insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
              "sequenciaregistro, informacoes, tipoalteracao) values "
              "(911, now(), 'Bairro', 'bairro', 1, 0, 'i', 'Inserção'), "
              "(911, now(), 'Bairro', 'bairro', 1, 0, 'a', 'Alteração'), "
              "(911, now(), 'Bairro', 'bairro', 1, 0, 'e', 'Exclusão')");
  TFHistoricoPadrao h(ctx, {"Bairro", "bairro", "codbairro", "nome", "Descrição"}, 1);
  h.show();
  ASSERT_EQ(h.QHistorico.RecordCount(), 3);
  QHeaderView* cabecalho = h.DGLista->horizontalHeader();
  int operacao = -1;
  for (int c = 0; c < cabecalho->count(); ++c)
    if (h.DGLista->model()->headerData(c, Qt::Horizontal).toString().startsWith(QStringLiteral("Operação"))) operacao = c;
  ASSERT_GE(operacao, 0);
  const auto ordem = [&] {
    QStringList r;
    for (int l = 0; l < h.DGLista->model()->rowCount(); ++l)
      r << h.DGLista->model()->index(l, operacao).data().toString().left(1);
    return r.join(QString());
  };
  EXPECT_EQ(ordem(), "IAE");
  for (const char* esperada : {"AEI", "IEA"}) {
    QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                      QPoint(cabecalho->sectionViewportPosition(operacao) + 4, cabecalho->height() / 2));
    EXPECT_EQ(ordem(), QString::fromLatin1(esperada));
  }
  h.reject();
}

// The history window's filters under their captions, the first item of each choice taken, the period's
// button with its picture, and the grid's shown columns in order under their titles.
TEST_F(CadastroBairro, TheHistoryWindowCarriesItsFiltersAndColumnsAsWritten)
{
  TFHistoricoPadrao h(ctx, {"Ordenacao", "ordenacao", "codordenacao", "nomeordenacao", "Nome Ordenação"}, 0);
  EXPECT_EQ(h.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  QStringList grupos, rotulos, opcoes;
  for (const QGroupBox* g : h.findChildren<QGroupBox*>()) grupos << g->objectName() + u'=' + g->title();
  for (const QLabel* l : h.findChildren<QLabel*>()) rotulos << l->text();
  for (const QRadioButton* r : h.findChildren<QRadioButton*>()) opcoes << r->text() + (r->isChecked() ? "*" : "");
  EXPECT_EQ(grupos, (QStringList{"gbPeriodo= Filtro Período ", "rgUsuario= Filtro Usuário ",
                                 "rgFiltroRegistro=Filtro Registro ", "GroupBox1= Pesquisa "}));
  EXPECT_EQ(rotulos, (QStringList{"De:", "Até:"}));
  EXPECT_EQ(opcoes, (QStringList{"Logado*", "Todos", "Selecionado*", "Todos"}));
  EXPECT_FALSE(h.btnFiltroData->icon().isNull()) << "an image button";
  QStringList titulos;
  QList<int> larguras; // in characters of the grid's font
  const QHeaderView* cabecalho = h.DGLista->horizontalHeader();
  for (int v = 0; v < cabecalho->count(); ++v) {
    const int c = cabecalho->logicalIndex(v);
    if (h.DGLista->isColumnHidden(c)) continue;
    titulos << h.DGLista->model()->headerData(c, Qt::Horizontal).toString();
    larguras << (h.DGLista->columnWidth(c) - 8) / h.DGLista->fontMetrics().averageCharWidth();
  }
  EXPECT_EQ(titulos, (QStringList{"Data / Hora", "Funcionário", "Código", "Nome Ordenação", "Operação"}));
  EXPECT_EQ(larguras, (QList<int>{18, 20, 6, 35, 9}));
  EXPECT_EQ(h.DGLista->CamposVisiveis(),
            (QStringList{"datahora", "fhnome", "codregistro", "nomeordenacao", "tipoalteracao"}));
}

// The history read failing: logged under the window's filter routine, its text shown, the window still open
// and filtering again once the table is back.
TEST_F(CadastroBairro, AFailedHistoryFilterIsLoggedAndTheWindowStays)
{
  banco::Exec("insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
              "sequenciaregistro, informacoes, tipoalteracao) values (911, now(), 'Bairro', 'bairro', 1, 0, 'a', 'Alteração')");
  TFHistoricoPadrao h(ctx, {"Bairro", "bairro", "codbairro", "nome", "Descrição"}, 1);
  h.show();
  ASSERT_EQ(h.QHistorico.RecordCount(), 1);
  const QString antes = bvtest::LogDeErros();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("historicoregistro"), QStringLiteral("table"));
    h.btnFiltroData->click();
  }
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : FHistoricoPadrao\r\n"))) << novo.toStdString();
  EXPECT_TRUE(novo.contains(QStringLiteral("Função      : FiltrarHistoricoRegistro\r\n"))) << novo.toStdString();
  EXPECT_FALSE(Ultima().isEmpty());
  EXPECT_TRUE(h.isVisible());
  h.btnFiltroData->click();
  EXPECT_EQ(h.QHistorico.RecordCount(), 1);

  // The consent for every employee cannot be asked: logged under the window and the choice, which falls back to
  // the logged-in employee's changes.
  const QString antesConsentimento = bvtest::LogDeErros();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("funcionario"), QStringLiteral("table"));
    h.rgUsuarioTodos->click();
  }
  const QString consentimento = bvtest::LogDeErros().mid(antesConsentimento.size());
  EXPECT_TRUE(consentimento.contains(
      QStringLiteral("Modulo      : TFHistoricoPadrao\r\nFunção      : rgUsuarioClick\r\n")))
      << consentimento.toStdString();
  EXPECT_TRUE(h.rgUsuarioLogado->isChecked());
  EXPECT_TRUE(h.isVisible());
  h.btnFiltroData->click();
  EXPECT_EQ(h.QHistorico.RecordCount(), 1);
  // Esc shuts the window.
  QTest::keyClick(&h, Qt::Key_Escape);
  EXPECT_FALSE(h.isVisible());
}

// F6 on the orderings list: the selected ordering's history under its own caption, a deleted ordering named
// "Excluído", every typed word found in some shown column (a word only in the hidden description finds
// nothing), and a double click opening the description's viewer.
TEST_F(CadastroBairro, TheOrderingsHistorySearchesEveryWordInTheShownColumnsAndADoubleClickShowsTheChange)
{
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, tipo) values (60, 'Bairro', 'Por taxa', 'ordenacao')");
  banco::Exec("insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
              "sequenciaregistro, informacoes, tipoalteracao) values "
              "(911, now(), 'Ordenacao', 'ordenacao', 60, 0, 'nota secreta', 'Inserção'), "
              "(911, now(), 'Ordenacao', 'ordenacao', 60, 0, 'mudou', 'Alteração'), "
              "(911, now(), 'Ordenacao', 'ordenacao', 61, 0, 'apagada', 'Exclusão')");
  TFListaOrdenacao ordenacoes(ctx, "Bairro", ModuloBairro().Colunas, {"codbairro", "nome", "taxa"});
  ordenacoes.show();
  ASSERT_EQ(ordenacoes.QLista.RecordCount(), 1);
  bool visto = false;
  NaJanela<TFHistoricoPadrao>([&](TFHistoricoPadrao& h) {
    visto = true;
    EXPECT_EQ(h.windowTitle(), "Histórico Ordenação Filtro");
    EXPECT_EQ(h.QHistorico.RecordCount(), 2);
    h.rgRegistroTodos->click();
    QStringList nomes;
    for (h.QHistorico.First(); !h.QHistorico.Eof(); h.QHistorico.Next())
      nomes << h.QHistorico.FieldByName("nomeordenacao").AsString();
    EXPECT_EQ(nomes.join(','), "Por taxa,Por taxa,Excluído");
    const struct {
      const char* texto;
      int linhas;
    } buscas[] = {{"bia alter", 1}, {"BIA 60", 2}, {"bia exclu", 1}, {"caio alter", 0}, {"secreta", 0}};
    for (const auto& b : buscas) {
      h.edtFiltro->setText(QString::fromUtf8(b.texto));
      EXPECT_EQ(h.QHistorico.RecordCount(), b.linhas) << b.texto;
    }
    h.edtFiltro->setText("alter");
    ASSERT_EQ(h.QHistorico.RecordCount(), 1);
    bool viu = false;
    NaJanela<TFVisualizaHistoricoRegistro>([&viu](TFVisualizaHistoricoRegistro& v) {
      viu = true;
      EXPECT_EQ(v.windowTitle(), "Visualizar");
      EXPECT_EQ(v.Panel1->text(), "Pressione ESC para Sair");
      EXPECT_TRUE(v.dbmHistorico->isReadOnly());
      EXPECT_EQ(v.dbmHistorico->toPlainText(), "mudou");
      QTest::keyClick(&v, Qt::Key_Escape);
    });
    emit h.DGLista->doubleClicked(h.DGLista->model()->index(0, 1));
    EXPECT_TRUE(viu) << "a double click opens the viewer";
    QTest::keyClick(&h, Qt::Key_Escape);
  });
  QTest::keyClick(&ordenacoes, Qt::Key_F6);
  EXPECT_TRUE(visto);
}

// "Limpar " takes every column filter away: the memo empties and the list reads its own rows again, its
// own condition and parameters kept.
TEST_F(CadastroBairro, ClearingTheColumnFiltersBringsTheListsOwnRowsBack)
{
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.show();
  ASSERT_EQ(Codigos(p.QPesquisa), "1,3");
  p.PcTipoPesquisa->setCurrentIndex(2);
  p.DBLookupComboBoxC1->setCurrentIndex(p.DBLookupComboBoxC1->findText("Descrição"));
  NaJanela<TFFiltroPadrao>([](TFFiltroPadrao& d) {
    d.cbOperador->setCurrentText("Contém");
    QTest::keyClicks(d.edtCampo, "bat");
    QTest::keyClick(&d, Qt::Key_F9);
  });
  p.BtnAdicionar->click();
  ASSERT_EQ(Codigos(p.QPesquisa), "3");
  p.BtnLimpar->click();
  EXPECT_TRUE(p.mFiltroAplicado->toPlainText().isEmpty());
  EXPECT_EQ(Codigos(p.QPesquisa), "1,3");
  EXPECT_FALSE(p.QPesquisa.SQLText().contains("bvfiltro")) << p.QPesquisa.SQLText().toStdString();
  p.reject();
}

TEST_F(CadastroBairro, TheSearchsColumnFiltersAddToTheListsOwnConditionsUntilItIsLeft)
{
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.show();
  p.PcTipoPesquisa->setCurrentIndex(2);
  ASSERT_EQ(p.DBLookupComboBoxC1->count(), 3) << "the grid's shown columns";
  p.DGLista->setColumnHidden(0, true);
  p.DGLista->horizontalHeader()->moveSection(2, 0); // Taxa shown before Descrição
  p.PcTipoPesquisa->setCurrentIndex(0);
  p.PcTipoPesquisa->setCurrentIndex(2);
  ASSERT_EQ(p.DBLookupComboBoxC1->count(), 2) << "rebuilt at every visit of the tab";
  EXPECT_EQ(p.DBLookupComboBoxC1->itemText(0), "Descrição") << "in the order of the titles";

  NaJanela<TFFiltroPadrao>([](TFFiltroPadrao& d) {
    EXPECT_EQ(d.windowTitle(), "Filtrar Texto");
    d.cbOperador->setCurrentText("Contém");
    QTest::keyClicks(d.edtCampo, "a");
    QTest::keyClick(&d, Qt::Key_F9);
  });
  p.BtnAdicionar->click();
  EXPECT_EQ(Codigos(p.QPesquisa), "3") << "Agua Verde has an a but stays out by the list's own condition";
  EXPECT_EQ(p.mFiltroAplicado->toPlainText(), "Descrição Contém a");

  // Cancelling a dialog adds nothing; a value without an operator adds its memo line and no condition, and
  // the list is not read again; a second filter piles up.
  NaJanela<TFFiltroPadrao>([](TFFiltroPadrao& d) { QTest::keyClick(&d, Qt::Key_F10); });
  p.BtnAdicionar->click();
  NaJanela<TFFiltroPadrao>([](TFFiltroPadrao& d) {
    QTest::keyClicks(d.edtCampo, "b");
    QTest::keyClick(&d, Qt::Key_F9);
  });
  EXPECT_EQ(bvtest::IdasAoBanco([&] { p.BtnAdicionar->click(); }), 0);
  EXPECT_EQ(p.Filtros().Condicoes().size(), 1u);
  p.DBLookupComboBoxC1->setCurrentIndex(1);
  NaJanela<TFFiltroPadrao>([](TFFiltroPadrao& d) {
    EXPECT_EQ(d.windowTitle(), "Filtrar Valor");
    d.cbOperador->setCurrentText("Maior");
    QTest::keyClicks(d.edtCampo, ",.a");
    EXPECT_EQ(d.edtCampo->text(), "") << "digits only";
    QTest::keyClicks(d.edtCampo, "6");
    QTest::keyClick(&d, Qt::Key_F9);
  });
  p.BtnAdicionar->click();
  EXPECT_EQ(Codigos(p.QPesquisa), "");
  EXPECT_EQ(p.mFiltroAplicado->toPlainText(), "Descrição Contém a\n | Descrição  b\n | Taxa Maior 6");

  // Confirming an empty list returns nothing; leaving gives the query its own text back.
  QTest::keyClick(&p, Qt::Key_F9);
  EXPECT_FALSE(p.isVisible());
  EXPECT_EQ(p.codigo, 0);
  EXPECT_EQ(p.QPesquisa.SQLText(), m.SqlLista);
}

// "Imprimir" hands the print its grid, the module, the simple search directly followed by the advanced one,
// and the applied-filter memo's lines as one text.
TEST_F(CadastroBairro, ThePrintOfTheSearchTakesBothSearchTextsAndTheAppliedFilters)
{
  namespace g = bv::retaguarda::ganchos;
  const TModuloRegistro m = BairrosAte();
  TFPesquisaPadrao p(ctx, m);
  p.Parametros[0] = {"limite", "7"};
  p.show();
  p.PcTipoPesquisa->setCurrentIndex(2);
  p.DBLookupComboBoxC1->setCurrentIndex(p.DBLookupComboBoxC1->findText("Descrição"));
  for (const char* valor : {"a", "t"}) {
    NaJanela<TFFiltroPadrao>([valor](TFFiltroPadrao& d) {
      d.cbOperador->setCurrentText("Contém");
      QTest::keyClicks(d.edtCampo, valor);
      QTest::keyClick(&d, Qt::Key_F9);
    });
    p.BtnAdicionar->click();
  }
  ASSERT_EQ(p.mFiltroAplicado->toPlainText(), "Descrição Contém a\n | Descrição Contém t");
  for (QLineEdit* e : {p.edtPesquisaSimples, p.edtPesquisaAvancada}) {
    const QSignalBlocker calado(e);
    e->setText(e == p.edtPesquisaSimples ? "ba" : "tel");
  }
  QStringList recebido;
  g::ImprimeLista = [&](TDBGridC& grade, const QString& modulo, const QString& pesquisa, const QString& filtro) {
    recebido = {grade.objectName(), modulo, pesquisa, filtro};
  };
  const auto esvazia = qScopeGuard([&] { g::ImprimeLista.Esvazia(); });
  p.BtnImprimir->click();
  EXPECT_EQ(recebido, (QStringList{p.DGLista->objectName(), "Bairro", "batel",
                                   "Descrição Contém a  | Descrição Contém t"}));
  p.reject();
}

// F7 on a filter dialog calls the remote support (here without a tool to fetch: its failure is logged) and
// leaves the dialog open, with nothing handed over.
TEST_F(CadastroBairro, F7OnAFilterDialogCallsTheSupportAndLeavesItOpen)
{
  QFile::remove(TFuncoesUteis::ArquivoLog());
  TFFiltroPadrao d(TTipoColuna::Texto, "nome", "Descrição");
  d.show();
  EXPECT_EQ(d.BtnSuporte->text() + '/' + d.BtnSuporte->toolTip(), "Suporte/F7");
  d.edtCampo->setFocus();
  QTest::keyClick(&d, Qt::Key_F7);
  EXPECT_TRUE(d.isVisible());
  EXPECT_NE(d.focusWidget(), d.edtCampo) << "the edit is left first";
  EXPECT_FALSE(d.Retorno.has_value());
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("AbreSuporteRemoto"));
  d.reject();
}

// A double click on a row of a list opens that row's register to change it.
TEST_F(CadastroBairro, ADoubleClickOnARowOfTheListChangesIt)
{
  TFListaBairro lista(ctx);
  lista.show();
  lista.QLista.SetRecNo(2); // by name: Agua Verde, Batel, Centro
  QString visto;
  bool editando = false;
  NaJanela<TFCadastroBairro>([&](TFCadastroBairro& w) {
    visto = w.DBEditC2->text();
    editando = w.BtnCancelar->isVisible() && w.BtnPrimeiro->isEnabled();
    w.BtnCancelar->click();
  });
  emit lista.DGLista->doubleClicked(lista.DGLista->currentIndex());
  EXPECT_EQ(visto, "Batel");
  EXPECT_TRUE(editando) << "changed, not inserted";
  EXPECT_EQ(banco::Numero("select count(*) from bairro"), 3);
}

// F7 on a register and F8 on a list call the remote support (no tool to fetch here: its failure is logged)
// and leave the window open.
TEST_F(CadastroBairro, F7OnTheRegisterAndF8OnTheListCallTheSupport)
{
  TFListaBairro lista(ctx);
  lista.show();
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  regras.Abre(1);
  TFCadastroPadrao cadastro(regras);
  cadastro.show();
  const struct {
    const char* caso;
    QWidget* janela;
    QPushButton* botao;
    Qt::Key tecla;
    const char* dica;
  } casos[] = {{"register", &cadastro, cadastro.BtnSuporte, Qt::Key_F7, "F7"},
               {"list", &lista, lista.BtnSuporte, Qt::Key_F8, "F8"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    EXPECT_EQ(c.botao->text() + '/' + c.botao->toolTip(), QStringLiteral("Suporte/") + QLatin1String(c.dica));
    QFile::remove(TFuncoesUteis::ArquivoLog());
    QTest::keyClick(c.janela, c.tecla);
    EXPECT_TRUE(c.janela->isVisible());
    QFile log(TFuncoesUteis::ArquivoLog());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains("AbreSuporteRemoto"));
  }
  cadastro.BtnSair->click();
}

// Each kind of filter dialog: its title, its operators in order with none chosen, the column's caption and
// the value control it starts with; F9 hands over what is shown, F10 nothing.
TEST_F(CadastroBairro, EachFilterDialogOpensWithItsOperatorsAndNoneChosen)
{
  const struct {
    TTipoColuna tipo;
    const char* titulo;
    const char* operadores;
    const char* valor; // the value control's name
  } casos[] = {
      {TTipoColuna::Texto, "Filtrar Texto", "Igual|Diferente|Contém", "edtcampo"},
      {TTipoColuna::Inteiro, "Filtrar Valor", "Maior ou Igual|Menor ou Igual|Maior|Menor|Igual|Diferente", "edtCampo"},
      {TTipoColuna::Decimal, "Filtrar Valor", "Maior ou Igual|Menor ou Igual|Maior|Menor|Igual|Diferente", "edtCampo"},
      {TTipoColuna::Data, "Filtro Data", "Igual|Menor ou Igual|Menor|Maior|Maior ou Igual", "dtData"},
      {TTipoColuna::Logico, "Filtrar Opção", "", "chCampo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    TFFiltroPadrao d(c.tipo, "coluna", "Ativo");
    d.show();
    EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo));
    QStringList botoes;
    for (const QPushButton* b : {d.BtnCancelar, d.BtnSuporte, d.BtnConfirmar}) botoes << b->text() + '/' + b->toolTip();
    EXPECT_EQ(botoes.join('|'), "Cancelar/F10|Suporte/F7|Confirmar/F9");
    QStringList rotulos;
    for (const QLabel* l : d.findChildren<QLabel*>())
      if (l != d.lbCampo) rotulos << l->text() + (l->isVisible() ? "" : " (hidden)");
    EXPECT_EQ(rotulos, QStringList{QStringLiteral("Operador ") + (c.tipo == TTipoColuna::Logico ? " (hidden)" : "")});
    QStringList ops;
    for (int i = 0; i < d.cbOperador->count(); ++i)
      ops << d.cbOperador->itemText(i);
    EXPECT_EQ(ops.join('|'), QString::fromUtf8(c.operadores));
    EXPECT_EQ(d.cbOperador->currentIndex(), -1);
    EXPECT_FALSE(d.cbOperador->isEditable());
    ASSERT_NE(d.findChild<QWidget*>(c.valor), nullptr);
    const bool opcao = c.tipo == TTipoColuna::Logico;
    EXPECT_EQ(d.cbOperador->isVisible(), !opcao);
    EXPECT_EQ(d.lbCampo->isVisible(), !opcao) << "an option's caption is its box's alone";
    if (opcao) {
      EXPECT_EQ(d.chCampo->text(), "Ativo");
      EXPECT_FALSE(d.chCampo->isChecked());
      d.chCampo->setChecked(true);
    } else {
      EXPECT_EQ(d.lbCampo->text(), "Ativo");
      EXPECT_EQ(d.focusWidget(), d.cbOperador);
      // Enter moves on to the value, the dialog stays open.
      d.activateWindow(); // the keyboard is the dialog's, as when it is opened
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      QTest::keyClick(d.cbOperador, Qt::Key_Return);
      EXPECT_TRUE(d.isVisible());
      EXPECT_FALSE(d.Retorno.has_value());
      QWidget* valor = d.findChild<QWidget*>(c.valor);
      EXPECT_TRUE(d.focusWidget() == valor || valor->isAncestorOf(d.focusWidget()));
    }
    if (d.dtData) EXPECT_EQ(d.dtData->date(), QDate::currentDate());
    if (d.edtCampo) EXPECT_TRUE(d.edtCampo->text().isEmpty());
    QTest::keyClick(&d, Qt::Key_F10);
    EXPECT_FALSE(d.Retorno.has_value());
    EXPECT_FALSE(d.isVisible());
    d.show();
    QTest::keyClick(&d, Qt::Key_F9);
    ASSERT_TRUE(d.Retorno.has_value());
    EXPECT_EQ(d.Retorno->Operador, "");
    EXPECT_EQ(d.Retorno->Marcado, opcao);
  }
  TFiltrosLista f(TColunasLista({{"ativo", {}, "Ativo", TTipoColuna::Logico, 5}}));
  EXPECT_TRUE(f.Adiciona({"ativo", "Ativo", "", "", {}, true}));
  EXPECT_TRUE(f.Adiciona({"ativo", "Ativo", "", "", {}, false}));
  EXPECT_EQ(f.Memo(), "Ativo Sim\n | Ativo Não");
}

// Each field class opens its own kind of dialog, and its condition is the one of that kind; the other
// classes open none and add nothing.
TEST_F(CadastroBairro, EachFieldClassOpensItsOwnFilterDialog)
{
  TFiltrosLista f(TColunasLista({{"nome", {}, "Nome", TTipoColuna::Texto},
                                 {"codigo", {}, "Código", TTipoColuna::Inteiro},
                                 {"taxa", {}, "Taxa", TTipoColuna::Decimal},
                                 {"dia", {}, "Dia", TTipoColuna::Data},
                                 {"ativo", {}, "Ativo", TTipoColuna::Logico}}));
  const struct {
    const char *classe, *campo, *janela, *titulo, *valor, *condicao;
  } casos[] = {
      {"TStringField", "nome", "FFiltroString", "Filtrar Texto", "ba", "upper(nome) = upper(:bvfiltro1)"},
      {"TIntegerField", "codigo", "FFiltroInteger", "Filtrar Valor", "7", "codigo = :bvfiltro2"},
      {"TFloatField", "taxa", "FFiltroDouble", "Filtrar Valor", "5", "taxa = :bvfiltro3"},
      {"TDateField", "dia", "FFiltroDate", "Filtro Data", nullptr, "dia = :bvfiltro4"},
      {"TBooleanField", "ativo", "FFiltroBoolean", "Filtrar Opção", nullptr, "ativo is false"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.classe);
    QString janela, titulo;
    NaJanela<TFFiltroPadrao>([&](TFFiltroPadrao& d) {
      janela = d.objectName();
      titulo = d.windowTitle();
      if (d.cbOperador->isVisible()) d.cbOperador->setCurrentText("Igual");
      if (c.valor) QTest::keyClicks(d.edtCampo, c.valor);
      QTest::keyClick(&d, Qt::Key_F9);
    });
    EXPECT_TRUE(AdicionaFiltro(c.campo, "Coluna", c.classe, f));
    EXPECT_EQ(janela, c.janela);
    EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(f.Condicoes().back().Texto, c.condicao);
  }
  for (const char* classe : {"TDateTimeField", "TWideStringField"}) {
    bool abriu = false;
    QTimer fecha; // a dialog shown by mistake is closed and told
    fecha.setSingleShot(true);
    QObject::connect(&fecha, &QTimer::timeout, [&abriu] {
      if (auto* w = QApplication::activeModalWidget()) {
        abriu = true;
        w->close();
      }
    });
    fecha.start(0);
    EXPECT_FALSE(AdicionaFiltro("nome", "Nome", classe, f)) << classe;
    EXPECT_FALSE(abriu) << classe;
  }
  EXPECT_EQ(f.Condicoes().size(), 5u);
}

TEST_F(CadastroBairro, TheSearchKeepsEachEmployeesLayoutAndSavedOrdering)
{
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
              "(80, 'Bairro', 'Taxa maior', true)");
  banco::Exec("insert into ordenacaocampo (codordenacao, campo, caption, decrescente, posicao) values "
              "(80, 'taxa', 'Taxa', true, 1), (80, 'nome', 'Descrição', false, 2)");
  {
    TFPesquisaPadrao p(ctx, ModuloBairro());
    p.show();
    ASSERT_EQ(p.dblOrdenacao->count(), 1);
    p.dblOrdenacao->SetKeyValue(80);
    EXPECT_EQ(p.QPesquisa.FieldByName("nome").AsString(), "Agua Verde") << "highest fee first";
    EXPECT_EQ(p.CodigoUltimaOrdenacao, 80);
    p.DGLista->setColumnHidden(2, true);
    p.reject();
  }
  {
    ctx.Funcionario = {912, "Caio", false};
    TFPesquisaPadrao outro(ctx, ModuloBairro());
    outro.show();
    EXPECT_EQ(outro.CodigoUltimaOrdenacao, 0);
    EXPECT_FALSE(outro.DGLista->isColumnHidden(2));
    outro.reject();
  }
  ctx.Funcionario = {911, "Bia", false};
  TFPesquisaPadrao p(ctx, ModuloBairro());
  p.show();
  EXPECT_EQ(p.CodigoUltimaOrdenacao, 80);
  EXPECT_EQ(p.dblOrdenacao->KeyValue().toInt(), 80);
  EXPECT_TRUE(p.DGLista->isColumnHidden(2));
  EXPECT_EQ(p.lbPesquisaSimples->text(), "Taxa, Descrição") << "both fields of the saved ordering";
  p.QPesquisa.First();
  EXPECT_EQ(p.QPesquisa.FieldByName("nome").AsString(), "Agua Verde");
  // A title click leaves the saved ordering, and the window stores none when it is left.
  p.DGLista->horizontalHeader()->sectionClicked(1);
  EXPECT_EQ(p.CodigoUltimaOrdenacao, 0);
  p.reject();
  EXPECT_EQ(banco::Numero("select codigoultimaordenacao from configuracaoformulario where codfuncionario = 911 "
                          "and formulario = 'FPesquisaBairro'"),
            0);
}

// Back from the ordering list of the pop-up, the search offers the module's orderings as they are now.
TEST_F(CadastroBairro, TheSearchReadsItsOrderingsAgainOnReturnFromTheOrderingList)
{
  TFPesquisaPadrao p(ctx, ModuloBairro());
  p.show();
  ASSERT_EQ(p.dblOrdenacao->count(), 0);
  NaJanela<TFListaOrdenacao>([](TFListaOrdenacao& o) {
    banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao) values (90, 'Bairro', 'Pela taxa')");
    o.reject();
  });
  p.PopupMenu->findChild<QAction*>("Ordenacao1")->trigger();
  ASSERT_EQ(p.dblOrdenacao->count(), 1);
  EXPECT_EQ(p.dblOrdenacao->itemText(0), "Pela taxa");
  p.reject();
}

// The search opens at its own size on the desktop's centre, wherever the list that opens it stands.
TEST_F(CadastroBairro, TheSearchOpensAtItsSizeOnTheDesktopsCentre)
{
  QWidget lista;
  lista.setGeometry(0, 0, 300, 200);
  lista.show();
  TFPesquisaPadrao p(ctx, ModuloBairro(), &lista);
  p.resize(400, 300);
  p.show();
  EXPECT_EQ(p.size(), QSize(917, 482));
  ASSERT_TRUE(p.screen());
  EXPECT_LE((p.frameGeometry().center() - p.screen()->availableGeometry().center()).manhattanLength(), 2);
  p.reject();
}

// The search's tabs, captions, hints, buttons with their keys and pop-up menu, as the window shows them.
TEST_F(CadastroBairro, TheSearchCarriesItsTabsCaptionsButtonsAndMenu)
{
  TFPesquisaPadrao p(ctx, ModuloBairro());
  QStringList abas;
  for (int i = 0; i < p.PcTipoPesquisa->count(); ++i) abas << p.PcTipoPesquisa->tabText(i);
  EXPECT_EQ(abas, (QStringList{"Simples", "Avançada", "Filtro"}));
  const QStringList rotulos[] = {
      {"Pesquisas Simples", "* Selecione a coluna a ser pesquisada."},
      {"Pesquisas Avançada", "* Digite a informação a ser pesquisada em todos os campos e aperte ENTER.",
       "Ordenação Personalizada"},
      {"Colunas", "Filtros Aplicados"}};
  for (int i = 0; i < 3; ++i) {
    QStringList vistos;
    for (const QLabel* l : p.PcTipoPesquisa->widget(i)->findChildren<QLabel*>()) vistos << l->text();
    EXPECT_EQ(vistos, rotulos[i]) << abas.value(i).toStdString();
  }
  QStringList botoes;
  for (const QPushButton* b : {p.BtnAdicionar, p.BtnLimpar, p.BtnNovo, p.BtnAlterar, p.BtnImprimir, p.BtnPesquisar,
                               p.BtnConfirma})
    botoes << b->text() + '/' + b->toolTip();
  EXPECT_EQ(botoes, (QStringList{"Adicionar /", "Limpar /", "Novo/", "Alterar/", "Imprimir/", "Pesquisar/F4",
                                 "Confirmar/F9"}));
  QStringList menu;
  for (const QAction* a : p.PopupMenu->actions()) menu << a->text();
  EXPECT_EQ(menu, (QStringList{"Colunas", "Ordenação"}));
  EXPECT_TRUE(p.mFiltroAplicado->isReadOnly());
}

// The base windows as a register and a list derived from them show them: captions, title-bar icons, each
// button's caption and key hint in tab order, the list's panels, status bar and pop-up.
TEST_F(CadastroBairro, TheBaseWindowsCarryTheirCaptionsButtonsHintsAndPanels)
{
  const auto rotulos = [](std::initializer_list<const QPushButton*> bs) {
    QStringList r;
    for (const QPushButton* b : bs) r << b->text() + '/' + b->toolTip();
    return r;
  };
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  regras.Abre(1);
  TFCadastroPadrao base(regras);
  TFCadastroBasicoPadrao filho(regras);
  EXPECT_EQ(base.windowTitle(), "Cadastro Padrão");
  EXPECT_EQ(filho.windowTitle(), "Cadastro Basico Padrão");
  TFCadastroBairro cadastro(regras);
  for (const QDialog* w : std::initializer_list<const QDialog*>{&base, &filho, &cadastro}) {
    SCOPED_TRACE(w->objectName().toStdString());
    const Qt::WindowFlags f = w->windowFlags();
    EXPECT_EQ(f & Qt::WindowType_Mask, Qt::Tool);
    // Qt adds the system menu to any title bar with buttons; nothing in it shuts a pending row (closeEvent).
    EXPECT_EQ(int(f & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)), int(Qt::WindowMinMaxButtonsHint));
  }
  EXPECT_EQ(rotulos({filho.BtnConfirmar, filho.BtnCancelar, filho.BtnSuporte}),
            (QStringList{"Confirmar/F9", "Cancelar/F10", "Suporte/F7"}));
  // The child dialog's buttons do not follow the row: browsing, it still has no Sair and offers Confirmar and
  // Cancelar, and F10 cancels.
  filho.show();
  EXPECT_FALSE(filho.BtnSair->isVisible());
  EXPECT_TRUE(filho.BtnCancelar->isVisible());
  EXPECT_TRUE(filho.BtnConfirmar->isEnabled());
  QTest::keyClick(&filho, Qt::Key_F10);
  EXPECT_FALSE(filho.isVisible());
  cadastro.show();
  // After the register's fields, in tab order.
  QStringList ordem;
  QWidget* x = cadastro.BtnConfirmar;
  for (int i = 0; i < 100 && ordem.size() < 8; ++i, x = x->nextInFocusChain())
    if (auto* b = qobject_cast<QPushButton*>(x)) ordem << b->text() + '/' + b->toolTip();
  EXPECT_EQ(ordem, (QStringList{"Confirmar/F9", "Cancelar/F10", "Sair/", "Suporte/F7", "Primeiro/", "Anterior/",
                                "Próximo/", "Último/"}));
  cadastro.hide();

  TFListaBairro lista(ctx);
  EXPECT_EQ(rotulos({lista.BtnNovo, lista.BtnAlterar, lista.BtnApagar, lista.BtnPesquisa, lista.BtnHistorico,
                     lista.BtnRelatorio, lista.BtnSuporte, lista.BtnContato, lista.BtnSair}),
            (QStringList{"Novo/F1", "Alterar/F2", "Excluir/F3", "Pesquisar/F4", "Histórico/F6", "Relatório/F7",
                         "Suporte/F8", "Contato/F8", "Sair/F9"}));
  EXPECT_EQ(rotulos({lista.BtnPrimeiro, lista.BtnAnterior, lista.BtnProximo, lista.BtnUltimo}),
            (QStringList{"Primeiro/", "Anterior/", "Próximo/", "Último/"}));
  const auto* gb = lista.findChild<QGroupBox*>(QStringLiteral("gbOrdenacao"));
  ASSERT_NE(gb, nullptr);
  EXPECT_EQ(gb->title(), " Ordenação Personalizada ");
  EXPECT_TRUE(gb->isAncestorOf(lista.dblOrdenacao));
  QList<int> larguras;
  for (const QLabel* l : lista.StatusBar) larguras << l->minimumWidth();
  EXPECT_EQ(larguras, (QList<int>{300, 200, 200, 50}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(lista.StatusBar[size_t(i)]->alignment().testFlag(Qt::AlignRight), i == 3) << i;
  QStringList menu;
  for (const QAction* a : lista.PopupLayout->actions()) menu << a->objectName() + '/' + a->text();
  EXPECT_EQ(menu, (QStringList{"EditarLayoutdaGrida1/Coluna", "Ordenao1/Ordenação"}));
}

// The register, the child dialog and the history open on the desktop's centre, not over the list.
TEST_F(CadastroBairro, TheRegisterTheChildDialogAndTheHistoryOpenOnTheDesktopsCentre)
{
  QWidget lista;
  lista.setGeometry(0, 0, 300, 200);
  lista.show();
  TCadastroPadrao regras(ctx, ModuloBairro().Cadastro);
  regras.Abre(1);
  TFCadastroPadrao cadastro(regras, &lista);
  TFCadastroBasicoPadrao filho(regras, &lista);
  TFHistoricoPadrao historico(ctx, {"Bairro", "bairro", "codbairro", "nome", "Descrição"}, 1, &lista);
  for (QDialog* w : std::initializer_list<QDialog*>{&cadastro, &filho, &historico}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    ASSERT_TRUE(w->screen());
    EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 2);
    w->hide();
  }
}

// Leaving the search reads the list that called it again when their row counts differ, and only then.
TEST_F(CadastroBairro, LeavingTheSearchReadsTheCallingListAgainWhenTheCountsDiffer)
{
  const struct {
    const char* mudanca;
    const char* depois;
    const char* pesquisa = ""; // typed in the simple search before leaving
  } casos[] = {
      {"insert into bairro (codbairro, nome, taxa) values (4, 'Bigorrilho', 8)", "1,2,3,4"},
      {"delete from bairro where codbairro = 3; insert into bairro (codbairro, nome, taxa) values (5, 'Ahu', 4)",
       "1,2,3"},
      {"delete from bairro where codbairro = 3", "1,2"},
      // Compared once the search's own filter is gone: the rows it narrowed to do not count.
      {"delete from bairro where codbairro = 3; insert into bairro (codbairro, nome, taxa) values (5, 'Ahu', 4)",
       "1,2,3", "centro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mudanca);
    banco::Exec("delete from bairro; insert into bairro (codbairro, nome, taxa) values (1, 'Centro', 5), "
                "(2, 'Agua Verde', 7.5), (3, 'Batel', 6)");
    bv::db::Query chamada(ctx.Conexao);
    chamada.SetSQL(QStringLiteral("select codbairro from bairro order by codbairro"));
    chamada.Open();
    banco::Exec(c.mudanca);
    TFPesquisaPadrao p(ctx, ModuloBairro());
    p.ListaChamada = &chamada;
    p.show();
    if (*c.pesquisa) {
      p.DGLista->horizontalHeader()->sectionClicked(1); // the simple search looks in the names
      QTest::keyClicks(p.edtPesquisaSimples, c.pesquisa);
      ASSERT_EQ(p.QPesquisa.RecordCount(), 1);
    }
    p.reject();
    EXPECT_EQ(Codigos(chamada), c.depois);
  }
}

// A saved ordering that cannot be read back as the search opens is logged under the window and its
// routine and shown; the search opens all the same.
TEST_F(CadastroBairro, ASavedOrderingThatCannotBeReadAsTheSearchOpensIsLoggedAndShown)
{
  banco::Exec("insert into ordenacao (codordenacao, modulo, nomeordenacao, posicionainiciolista) values "
              "(80, 'Bairro', 'Taxa maior', true)");
  banco::Exec("insert into ordenacaocampo (codordenacao, campo, caption, decrescente, posicao) values "
              "(80, 'taxa', 'Taxa', true, 1)");
  {
    TFPesquisaPadrao p(ctx, ModuloBairro());
    p.show();
    p.dblOrdenacao->SetKeyValue(80);
    ASSERT_EQ(p.CodigoUltimaOrdenacao, 80);
    p.reject();
  }
  const QString antes = bvtest::LogDeErros();
  presenter->vistos.clear();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("ordenacao"), QStringLiteral("table"));
    TFPesquisaPadrao p(ctx, ModuloBairro());
    p.show();
    EXPECT_TRUE(p.isVisible());
    EXPECT_EQ(p.QPesquisa.RecordCount(), 3);
    p.reject();
  }
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  for (const char* linha : {"Função      : IniciaLista\r\n", "Função      : FormShow\r\n"})
    EXPECT_TRUE(novo.contains(QString::fromUtf8(linha))) << linha << novo.toStdString();
  EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : TFPesquisaPadrao\r\n"))) << novo.toStdString();
  EXPECT_EQ(presenter->vistos.size(), 2u) << "each failure shown";
}

} // namespace test_cadastrobairro
