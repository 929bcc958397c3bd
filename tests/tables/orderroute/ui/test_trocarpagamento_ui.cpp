// "Trocar Pagamento" offscreen: the forms of payment listed by description with none chosen, the refusals
// that keep the window open, and the chosen form replacing the order's payment line; Cancelar changes
// nothing.
#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"
#include "backoffice/ui/DBControlesC.h"
#include "frame/uFuncoesUteis.h"
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "platform/ui/bvJanelasPedidas.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestComandos.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLigacao.h"
#include "support/bvTestMain.h"
#include "tables/orderroute/ui/bvLigacaoTablesOrderRouteUi.h"
#include "tables/orderroute/ui/uSelecionaResponsavel.h"
#include "tables/orderroute/ui/uTrocarPagamentoPDVPedido.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVJanelas.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>

namespace test_trocarpagamento_ui {

BVTEST_USE_QAPPLICATION();

namespace {

// The test's own rows beside whatever the binary's other tests keep in the database.
class TrocarPagamentoJanela : public bvtest::Caixa {
protected:
  void SetUp() override
  {
    bvtest::LigaCaixa();
    bv::LigaPaymentRoad();
    Limpa();
    Executa(
        "do $$ begin if not exists (select 1 from configuracao) then insert into configuracao default "
        "values; "
        "end if; if not exists (select 1 from configuracao2) then insert into configuracao2 default values; "
        "end if; end $$;"
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (9901, '65', '9', 1);"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, "
        "pdvoffline, "
        "autoatendimento) values (9901, '991', 9901, 'Livre', '', true, false, false);"
        "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, cnfe) values "
        "(99010, 9901, 1, '991', 9901, 50, 0);"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, "
        "valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
        "exibirpdv) values (99001, 'ZZ Dinheiro Teste', true, false, false, 0, false, 0, 0, false, "
        "'Dinheiro', "
        "true), (99002, 'ZZ Boleto Teste', false, false, false, 0, false, 0, 0, false, 'Outros', true);"
        "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, valorpago, troco, "
        "cancelado) values (991000, 99010, 99001, 50, 10, false);"
        "insert into livrocaixa (codpgtomovimentoecf, valor) values (991000, 40);");
    AbreCaixa(0);
    conexao = bvtest::caixa::Estacao(); // the forms of payment are listed on its connection
  }
  void TearDown() override
  {
    bv::retaguarda::formapagamento::LiberaDM(); // it was read on the connection module
    conexao.reset();
    Limpa();
    bvtest::Caixa::TearDown();
  }
  static void Limpa()
  {
    Executa("delete from livrocaixa where codpgtomovimentoecf in (select codpgtomovimentoecf from "
            "pgtomovimentoecf "
            "where codvenda = 99010) or codvenda = 99010;"
            "delete from pgtomovimentoecf where codvenda = 99010; delete from nfce where codvenda = 99010;"
            "delete from venda where codvenda = 99010;"
            "delete from formapagamento where codformapagamento in (99001, 99002);"
            "delete from caixa where codcaixa = 9901; delete from modeloserie where codmodeloserie = 9901");
  }
  static QString Linhas()
  {
    return bvtest::caixa::Valores(
        "select codformapagamento || ':' || valorpago::float8 || ':' || coalesce(troco, 0)::float8 || ':' || "
        "cancelado from pgtomovimentoecf where codvenda = 99010 order by cancelado desc, "
        "codpgtomovimentoecf");
  }
  // Runs f on the window once it is shown.
  static void NaJanela(TFTrocarPagamentoPDVPedido& w, std::function<void()> f)
  {
    QTimer::singleShot(0, [&w, f] {
      f();
      if (w.isVisible()) {
        ADD_FAILURE() << "the window was left open";
        w.reject();
      }
    });
  }
  static void Escolhe(TDBLookupComboBoxC* c, const QString& texto)
  {
    const int i = c->findText(texto);
    ASSERT_GE(i, 0) << texto.toStdString();
    c->setCurrentIndex(i);
    emit c->activated(i);
  }
  QString Ultima() const { return presenter->vistos.empty() ? QString() : presenter->vistos.back().Texto; }
  std::unique_ptr<TDMConexao> conexao;
};

TEST_F(TrocarPagamentoJanela, TheChosenFormReplacesTheLineAfterTheRefusalsThatKeepItOpen)
{
  presenter->padrao = true; // Sim to "Você Deseja Alterar A Forma De Pagamento?"
  TFTrocarPagamentoPDVPedido w;
  w.Regras.codpgtomovimentoecf = 991000;
  NaJanela(w, [&] {
    EXPECT_EQ(w.windowTitle(), "Trocar Pagamento");
    for (QToolButton* b : {w.BtnConfirmar, w.PngBitBtn1}) {
      EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "the picture above the caption";
      EXPECT_FALSE(b->icon().isNull()) << b->text().toStdString();
    }
    EXPECT_EQ(w.BtnConfirmar->text(), "Confirmar");
    EXPECT_EQ(w.PngBitBtn1->text(), "Cancelar");
    TDBLookupComboBoxC* c = w.dblFormaPagamento;
    EXPECT_EQ(c->currentIndex(), -1) << "no form chosen";
    const int dinheiro = c->findText("ZZ Dinheiro Teste"), boleto = c->findText("ZZ Boleto Teste");
    ASSERT_GE(dinheiro, 0);
    EXPECT_EQ(boleto, dinheiro - 1) << "by description";
    for (int i = 1; i < c->count(); ++i)
      EXPECT_LE(c->itemText(i - 1).localeAwareCompare(c->itemText(i)), 0) << i;
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(QApplication::focusWidget(), c) << "the choice has the focus";
    w.BtnConfirmar->click();
    EXPECT_EQ(Ultima(), "Selecione Uma Forma De Pagamento");
    EXPECT_TRUE(w.isVisible());
    Escolhe(c, "ZZ Dinheiro Teste");
    w.BtnConfirmar->click();
    EXPECT_EQ(Ultima(), "Selecione Uma Forma De Pagamento Diferente da Original");
    EXPECT_TRUE(w.isVisible());
    Escolhe(c, "ZZ Boleto Teste");
    w.BtnConfirmar->click();
  });
  EXPECT_EQ(w.exec(), QDialog::Accepted);
  EXPECT_EQ(Linhas(), "99001:50:10:true | 99002:40:0:false") << "the net amount in the new form";
  EXPECT_EQ(bvtest::caixa::Valores("select count(*) from livrocaixa where codpgtomovimentoecf = 991000"),
            "0");
}

TEST_F(TrocarPagamentoJanela, NoToTheQuestionAndCancelarChangeNothing)
{
  TFTrocarPagamentoPDVPedido w;
  w.Regras.codpgtomovimentoecf = 991000;
  NaJanela(w, [&] {
    presenter->padrao = false;
    // The question comes first: "Não" with no form chosen shows nothing else.
    w.BtnConfirmar->click();
    EXPECT_EQ(Ultima(), "Você Deseja Alterar A Forma De Pagamento?");
    EXPECT_TRUE(w.isVisible());
    Escolhe(w.dblFormaPagamento, "ZZ Boleto Teste");
    w.BtnConfirmar->click();
    EXPECT_EQ(Ultima(), "Você Deseja Alterar A Forma De Pagamento?");
    EXPECT_TRUE(w.isVisible());
    w.PngBitBtn1->click();
  });
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_EQ(Linhas(), "99001:50:10:false");
}

// The new line posts to the cash book when its form does; a sale whose NFC-e was already sent refuses the
// swap and the window shuts with the line and its cash-book row as they were.
TEST_F(TrocarPagamentoJanela, TheSwapPostsTheNewLineOrIsRefusedAndTheWindowShuts)
{
  const struct {
    const char* nome;
    const char* preparo;
    const char* linhas;
    const char* livro; // the cash-book rows of the sale's lines, by line
    const char* aviso; // the last message; empty: the question
  } casos[] = {
      {"the new form posts to the cash book",
       "update formapagamento set pdvlivrocaixa = true where codformapagamento = 99002",
       "99001:50:10:true | 99002:40:0:false", "99002:40", nullptr},
      {"an NFC-e transmission was tried",
       "update venda set cnfe = 1 where codvenda = 99010;"
       "insert into nfce (codvenda, status) values (99010, 'Fechado')",
       "99001:50:10:false", "99001:40",
       "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nome);
    // Each case on the rows as the fixture writes them.
    bv::retaguarda::formapagamento::LiberaDM();
    conexao.reset();
    SetUp();
    Executa(k.preparo);
    presenter->padrao = true;
    presenter->vistos.clear();
    TFTrocarPagamentoPDVPedido w;
    w.Regras.codpgtomovimentoecf = 991000;
    NaJanela(w, [&] {
      Escolhe(w.dblFormaPagamento, "ZZ Boleto Teste");
      w.BtnConfirmar->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Accepted);
    EXPECT_EQ(Ultima(), k.aviso ? QString::fromUtf8(k.aviso)
                                : QStringLiteral("Você Deseja Alterar A Forma De Pagamento?"));
    EXPECT_EQ(Linhas(), QString::fromUtf8(k.linhas));
    EXPECT_EQ(bvtest::caixa::Valores(
                  "select pg.codformapagamento || ':' || l.valor::float8 from livrocaixa l join pgtomovimentoecf pg "
                  "on pg.codpgtomovimentoecf = l.codpgtomovimentoecf where pg.codvenda = 99010"),
              QString::fromUtf8(k.livro));
  }
}

// A database failure while the line is replaced is told to the operator and logged under the button's
// routine; the window stays open and the line is as it was.
TEST_F(TrocarPagamentoJanela, AFailingChangeIsToldAndLoggedAndTheWindowStaysOpen)
{
  presenter->padrao = true;
  QFile::remove(TFuncoesUteis::ArquivoLog());
  TFTrocarPagamentoPDVPedido w;
  w.Regras.codpgtomovimentoecf = 991000;
  NaJanela(w, [&] {
    Escolhe(w.dblFormaPagamento, "ZZ Boleto Teste");
    {
      const auto falha = bvtest::FalhaBanco::NaExclusao(QStringLiteral("livrocaixa"), QStringLiteral("23503"));
      w.BtnConfirmar->click();
    }
    EXPECT_EQ(Ultima(), "Erro ao alterar o pagamento");
    EXPECT_TRUE(w.isVisible());
    const QString log = bvtest::LogDeErros();
    for (const char* parte : {"TFTrocarPagamentoPDVPedido.BtnConfirmarClick", "SQLSTATE: 23503"})
      EXPECT_TRUE(log.contains(QLatin1String(parte))) << parte << "\n" << log.toStdString();
    w.PngBitBtn1->click();
  });
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_EQ(Linhas(), "99001:50:10:false");
}

// "Selecione o Responsável": the empty choice first, then only the employees flagged respvisor; Confirmar
// with nothing chosen gives none (0), with an employee chosen that employee's code; Cancelar -1.
TEST_F(TrocarPagamentoJanela, TheResponsibleWindowOffersTheEmptyChoiceFirstAndCancelarGivesMinusOne)
{
  Executa("delete from funcionario where codfuncionario in (99901, 99902, 99903);"
          "insert into funcionario (codfuncionario, nome, respvisor) values (99901, 'ZZ Responsável', true), "
          "(99902, 'ZZ Não Responsável', false), (99903, 'AA Responsável', true)");
  const struct {
    bool cancela;
    int esperado;
    const char* escolhido = nullptr; // the employee chosen before the button
  } casos[] = {{false, 0}, {true, -1}, {false, 99901, "ZZ Responsável"}, {true, -1, "ZZ Responsável"}};
  for (const auto& k : casos) {
    TFSelecionaResponsavel w;
    QTimer::singleShot(0, [&] {
      QComboBox* c = w.DBLookupComboBox1;
      ASSERT_GE(c->count(), 2);
      EXPECT_EQ(c->itemText(0), QString());
      EXPECT_EQ(c->itemData(0).toInt(), 0);
      EXPECT_GE(c->findText("ZZ Responsável"), 1);
      EXPECT_EQ(c->findText("ZZ Não Responsável"), -1);
      for (int i = 1; i < c->count(); ++i)
        EXPECT_LT(c->itemData(i - 1).toInt(), c->itemData(i).toInt()) << "by code";
      EXPECT_EQ(c->currentIndex(), -1);
      if (k.escolhido) c->setCurrentIndex(c->findText(QString::fromUtf8(k.escolhido)));
      (k.cancela ? w.BitBtn2 : w.BitBtn1)->click();
    });
    w.exec();
    EXPECT_EQ(w.Regras.CodFuncionario, k.esperado) << (k.escolhido ? k.escolhido : "") << k.cancela;
  }
  // The list's columns under their own names.
  const QString lista = bvtest::ComandoExecutado([] { TSelecionaResponsavelRegras::QFuncionario(); },
                                                 QStringLiteral("respvisor"));
  EXPECT_EQ(lista.section(QStringLiteral(" from "), 0, 0).simplified(), QStringLiteral("select codfuncionario, nome"))
      << lista.toStdString();
  // The union's own de-duplication happens to hand back few rows sorted; the order is asked for all the same.
  EXPECT_TRUE(lista.simplified().endsWith(QStringLiteral(" order by codfuncionario"))) << lista.toStdString();

  // As the program wires it for the sales viewer: confirmed, the choice is written to the sale (none clears
  // it); cancelled, nothing is written.
  bv::LigaTablesOrderRouteUi();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaSelecionaResponsavel.Nome());
  ASSERT_TRUE(tratador);
  Executa("update venda set codfuncionarioresponsavel = 99903 where codvenda = 99010");
  const struct {
    const char* escolhido;
    bool cancela, aceito;
    const char* fica;
  } passos[] = {{"ZZ Responsável", false, true, "99901"}, {"AA Responsável", true, false, "99901"},
                {nullptr, false, true, "-"}};
  for (const auto& k : passos) {
    SCOPED_TRACE(k.escolhido ? k.escolhido : "none");
    TPedidoSelecionaResponsavel pedido;
    pedido.CodVenda = 99010;
    QTimer::singleShot(0, [&] {
      auto* w = qobject_cast<TFSelecionaResponsavel*>(QApplication::activeModalWidget());
      ASSERT_TRUE(w);
      if (k.escolhido) w->DBLookupComboBox1->setCurrentIndex(w->DBLookupComboBox1->findText(QString::fromUtf8(k.escolhido)));
      (k.cancela ? w->BitBtn2 : w->BitBtn1)->click();
    });
    EXPECT_EQ(tratador(pedido), k.aceito);
    EXPECT_EQ(bvtest::caixa::Valores("select coalesce(codfuncionarioresponsavel::text, '-') from venda where codvenda = 99010"),
              QString::fromLatin1(k.fica));
  }
  Executa("delete from funcionario where codfuncionario in (99901, 99902, 99903)");
}

// An employee list that cannot be read is said so, and the window shuts as cancelled: nothing is written.
TEST_F(TrocarPagamentoJanela, AResponsibleListThatCannotBeReadShutsTheWindowWritingNothing)
{
  bv::LigaTablesOrderRouteUi();
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaSelecionaResponsavel.Nome());
  ASSERT_TRUE(tratador);
  presenter->vistos.clear();
  TPedidoSelecionaResponsavel pedido;
  pedido.CodVenda = 99010;
  // The window's own shutting is queued behind the first look: the second one sees whether it shut.
  QTimer::singleShot(0, [] {
    QTimer::singleShot(0, [] {
      if (auto* w = qobject_cast<TFSelecionaResponsavel*>(QApplication::activeModalWidget())) {
        ADD_FAILURE() << "the window was left open";
        w->BitBtn1->click();
      }
    });
  });
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("funcionario"), QStringLiteral("table"));
    EXPECT_FALSE(tratador(pedido));
  }
  QCoreApplication::processEvents(); // the second look, when the window shut before it ran
  EXPECT_EQ(pedido.CodFuncionario, -1);
  EXPECT_EQ(Ultima(), QStringLiteral("Erro ao listar os funcionários"));
  EXPECT_EQ(bvtest::caixa::Valores("select coalesce(codfuncionarioresponsavel::text, '-') from venda where codvenda = 99010"),
            QStringLiteral("-"));
}

// Both windows: caption, label and flags as drawn, centred on the screen even when the window that opens them
// lies elsewhere, Enter moving on as Tab does.
TEST_F(TrocarPagamentoJanela, BothWindowsShowTheirCaptionsCentredOnTheScreen)
{
  QWidget dono;
  dono.setGeometry(0, 0, 200, 120);
  dono.show();
  const auto confere = [](QDialog& w, const char* titulo, const char* rotulo) {
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8(titulo));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::Tool));
    QStringList rotulos;
    for (const QLabel* l : w.findChildren<QLabel*>())
      rotulos << l->text();
    EXPECT_EQ(rotulos, QStringList{QString::fromUtf8(rotulo)});
    EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
        << titulo;
  };
  {
    TFTrocarPagamentoPDVPedido w(&dono);
    w.Regras.codpgtomovimentoecf = 991000;
    NaJanela(w, [&] {
      confere(w, "Trocar Pagamento", "Forma de Pagamento");
      for (const auto& [b, texto] : {std::pair{w.BtnConfirmar, "Confirmar"}, std::pair{w.PngBitBtn1, "Cancelar"}}) {
        EXPECT_EQ(b->text(), QString::fromLatin1(texto));
        EXPECT_FALSE(b->icon().isNull()) << texto << ": a picture button";
        EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << texto;
      }
      EXPECT_EQ(w.dblFormaPagamento->font().family(), QStringLiteral("Tahoma"));
      EXPECT_EQ(w.dblFormaPagamento->font().pixelSize(), 16);
      QApplication::setActiveWindow(&w);
      w.dblFormaPagamento->setFocus();
      QTest::keyClick(w.dblFormaPagamento, Qt::Key_Return);
      EXPECT_EQ(QApplication::focusWidget(), w.BtnConfirmar) << "Enter as Tab";
      w.PngBitBtn1->click();
    });
    EXPECT_EQ(w.exec(), QDialog::Rejected);
  }
  TFSelecionaResponsavel w(&dono);
  QTimer::singleShot(0, [&] {
    confere(w, "Selecione o Responsável", "Funcionario");
    EXPECT_EQ(w.BitBtn1->text() + u'|' + w.BitBtn2->text(), QStringLiteral("Confirmar|Cancelar"));
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no title-bar buttons";
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QApplication::setActiveWindow(&w);
    w.DBLookupComboBox1->setFocus();
    QTest::keyClick(w.DBLookupComboBox1, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.BitBtn1) << "Enter as Tab";
    EXPECT_TRUE(w.isVisible());
    w.BitBtn2->click();
  });
  w.exec();
  EXPECT_EQ(w.Regras.CodFuncionario, -1);
}

} // namespace

} // namespace test_trocarpagamento_ui
