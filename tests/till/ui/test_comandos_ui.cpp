// The till commands' windows offscreen: each maps its rules to its controls; the wiring routine shows
// them for the sale routines' requests.
#include "backoffice/ui/uListaOrdenacao.h"
#include "frame/bvGanchos.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "frame/ui/uAlerta.h"
#include "frame/ui/uPresenterJanelas.h"
#include "frame/uDMUteis.h"
#include "frame/ui/uSelecionaCliente.h"
#include "frame/ui/uGradeConsulta.h"
#include "frame/uSelecionaClienteRegras.h"
#include "payment/receivables/ui/uJanelasReceber.h"
#include "pharmacy/ui/uJanelasFarmacia.h"
#include "platform/ui/bvComponentes.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFoco.h"
#include "support/bvTestJanelaCaixa.h"
#include "support/bvTestLarguras.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "tables/import/ui/uSelecionaMesaEntrega.h"
#include "till/bvGanchosPDV.h"
#include "till/bvLigacaoTill.h"
#include "till/uPDVJanelas.h"
#include "till/uPrincipalRegras.h"
#include "till/ui/UReimprimirGerencial.h"
#include "till/ui/bvLigacaoTillUi.h"
#include "till/ui/uConsultaClienteLimite.h"
#include "till/ui/uCupomDeTroca.h"
#include "till/ui/uDialogosItem.h"
#include "till/ui/uInformarItemNaListaDePresentes.h"
#include "till/ui/uItensCupomAnteriorImportacao.h"
#include "till/ui/uPesquisaPresenteados.h"
#include "till/ui/uVisualizarVendas.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSize>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace test_comandos_ui {

using bvtest::sql::Executa;
using bvtest::sql::Texto;
namespace farmacia = bv::farmacia;

namespace {

// Fixture for the window tests. Before a test runs, the database holds one till (code 1, number
// 007), one finished NFC-e sale 811 with number 41, its two items and one card payment, two
// customers, one open account and one gift list. Tests lean on these fixed codes and amounts, so a
// change to a row here moves expected texts in many of them. Tests that need more rows add them
// with codes of their own.
class JanelasComandos : public bvtest::JanelaCaixa {
protected:
  // The rows are deleted and written anew for each test, because the tests print coupons, change
  // statuses and record purchases. AbreCaixa comes last, once the till and its series are in
  // place.
  void SetUp() override
  {
    // The deletions go from the dependent rows to the ones they refer to: coupons, payments and
    // items before sales, gift products before gift lists. The amounts agree with each other: the
    // items of sale 811 are 10 + 20 = 30, which is the sale's total and the card payment. Item
    // 9102 already has its exchange coupon, customer 50 has a limit of 900 with 100 open, and
    // customer 51 is inactive. Product 701 is kept between tests: the conflict clause leaves an
    // existing row as it is.
    Executa(
        "delete from cupomdetroca; delete from pgtomovimentoecf; delete from produtovenda; delete from nfce; "
        "delete from venda; delete from contasareceber; delete from produtopresente; delete from presente;"
        "delete from cliente where codcliente in (50, 51); delete from caixa where codcaixa = 1;"
        "delete from modeloserie where codmodeloserie = 1;"
        // the sales viewer and the import of a former receipt's items open without the administrator
        "update configuracao set senhaimportaritenspdv = false; "
        "update configuracao2 set pdv_senha_adm_visualizarvendas = false;"
        "insert into modeloserie (codmodeloserie, modelo, serie) values (1, '65', '1');"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, pdvoffline) values "
        "(1, '007', 1, 'Livre', '', false);"
        "insert into produto (codproduto, descricao, unidademedida, preco) values (701, 'Café Janela', 'UN', "
        "10) "
        "on conflict do nothing;"
        "insert into cliente (codcliente, razaosocialnome, cnpjcpf, inativo, limite) values "
        "(50, 'ANA JANELA', '111.444.777-35', false, 900), (51, 'Zeca Janela', '529.982.247-25', true, 10);"
        "insert into contasareceber (codcliente, valor, valorrecebido) values (50, 100, 0);"
        "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf) values (811, 1, 1, "
        "41, 30);"
        "insert into nfce (codvenda, status) values (811, 'Transmitida');"
        "insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal) "
        "values "
        "(811, 701, 9101, 1, 10, 10), (811, 701, 9102, 2, 10, 20);"
        "insert into cupomdetroca (codvenda, sequencia, codproduto, status, data) values (811, 9102, 701, "
        "'Não Utilizado', current_date);"
        "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codcaixa, vinculado, cancelado, tef, "
        "formapagamento, valorpago, datahora) values (81, 811, 1, true, false, true, 'Cartão', 30, now());"
        "insert into presente (codpresente, nome1, nome2) values (9, 'Joana', 'Pedro');"
        "insert into produtopresente (codpresente, codproduto, quantidade, qtdcomprado) values (9, 701, 4, "
        "0)");
    AbreCaixa();
  }
  // Sales may be finished as orders, of the order series 90; `mais`: further settings of the test.
  void VendasComoPedido(const QString& mais)
  {
    // The first insert makes sure the settings table has a row, since an update of an empty table
    // changes nothing and raises no error. The text in `mais` runs at the end of the same batch,
    // after series 90 exists, so a caller can use it to move sale 811 into that series.
    Executa("insert into configuracao2 (conferenciapdv) select false where not exists (select 1 from configuracao2);"
            "insert into modeloserie (codmodeloserie, modelo, serie) values (90, '0', '0');"
            "update configuracao2 set conferenciapdv = true; " + mais);
    // The settings were written straight into the tables, so they are read again before the test
    // builds its window.
    RelerConfiguracao();
  }
  // The settings and the series of VendasComoPedido taken back, sale 811 of its own series again.
  void DesfazVendasComoPedido()
  {
    // The sale goes back to series 1 before series 90 is deleted, so that no sale is left pointing
    // at a missing series. The tests that call VendasComoPedido end with this, because its insert
    // of series 90 has no conflict clause and would collide with a row left behind.
    Executa("update configuracao2 set conferenciapdv = false, pdv_alterar_status_visor = false;"
            "update venda set codmodeloserie = 1 where codvenda = 811; delete from modeloserie where codmodeloserie = 90");
    RelerConfiguracao();
  }
};

// The rows of the list drawn alternately white and light grey (233, 233, 233).
void ListaZebrada(const QAbstractItemView& lista)
{
  // The check is shared by several windows, so the list's object name goes into the failure
  // message. The hexadecimal e9 is 14 * 16 + 9 = 233, the light grey of the alternate rows.
  EXPECT_TRUE(lista.alternatingRowColors()) << lista.objectName().toStdString();
  EXPECT_EQ(lista.palette().color(QPalette::Base).name(), "#ffffff");
  EXPECT_EQ(lista.palette().color(QPalette::AlternateBase).name(), "#e9e9e9");
}

// The sale is handed over before the window opens, so its items are listed without a search. The
// test covers the three states of a row: 9101 with one unit, ticked without a question; 9102,
// whose coupon exists already and which is drawn in red; and 9103 with three units, for which a
// quantity is asked. It then prints the two ticked rows and checks both the grid and the coupon
// table.
TEST_F(JanelasComandos, TheExchangeCouponTicksAndPrintsTheChosenItems)
{
  QStringList impressos;
  // The printing hook is replaced by one that writes down the code it receives, so the test can
  // count the coupons sent to print without a printer.
  bv::pdv::ganchos::ImprimeCupomDeTroca = [&](int c) { impressos << QString::number(c); };
  // The third item has more than one unit, which is what makes the window ask how many are
  // exchanged. The sale's own total is left at 30 on purpose of the check further down.
  Executa("insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal) "
          "values (811, 701, 9103, 3, 10, 30)");
  TCupomDeTrocaRegras regras;
  regras.CodVenda = 811;
  TFCupomDeTroca w(regras);
  Mostra(w);
  EXPECT_EQ(w.windowTitle(), "Cupom De Troca");
  QStringList rotulos;
  for (const QLabel* l : w.findChildren<QLabel*>()) rotulos << l->text();
  // The captions are compared whole, so the blank at the end of "Endereço " and the spelling of
  // each text count. A caption changed on the form has to be changed here in the same way.
  for (const char* t : {"Caixa", "Nº NFc-e", "R$ Total Venda", "Razão Sócial / Nome", "CNPJ / CPF", "Endereço ",
                        "Cidade ", "Telefone ", "E-Mail", "F10 - Cliente", "Cupom de Troca Impresso"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(t))) << t;
  EXPECT_EQ(w.DBGrid1->horizontalHeaderItem(3)->text(), QString::fromUtf8("R& Unitário"));
  ListaZebrada(*w.DBGrid1);
  ASSERT_EQ(w.DBGrid1->rowCount(), 3);
  EXPECT_EQ(w.cbCaixa->currentText(), "007");
  // The total comes from the sale's row, still 30, and not from the items, which now add up to 10
  // + 20 + 30 = 60.
  EXPECT_EQ(w.edtTotalVenda->text(), "30,00");
  EXPECT_EQ(w.DBGrid1->item(1, 0)->background().color(), QColor(Qt::red)) << "the printed item in red";
  EXPECT_EQ(w.DBGrid1->item(1, 2)->foreground().color(), QColor(Qt::white)) << "in white";
  EXPECT_NE(w.DBGrid1->item(0, 0)->background().color(), QColor(Qt::red));
  EXPECT_EQ(w.DBGrid1->item(0, 3)->text(), "10,00");
  // The rectangle of an item is given in the coordinates of the grid's viewport, so the click goes
  // to the viewport and not to the grid itself. The centre of the cell is clicked, so the tick
  // does not depend on hitting the small check box.
  const QRect celula = w.DBGrid1->visualItemRect(w.DBGrid1->item(0, 0));
  QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
  EXPECT_EQ(w.DBGrid1->item(0, 0)->checkState(), Qt::Checked);
  EXPECT_TRUE(presenter->camposVistos.empty()) << "one unit: nothing asked";
  // One of the three units: asked, and shown beside the tick.
  presenter->campos = {QStringLiteral("1")};
  // The answer to the quantity question was queued just before, because the question is put and
  // answered while the click is still being handled. With 1 typed for an item of 3 units the cell
  // reads "1 de 3".
  QTest::mouseClick(w.DBGrid1->viewport(), Qt::LeftButton, {},
                    w.DBGrid1->visualItemRect(w.DBGrid1->item(2, 0)).center());
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(w.DBGrid1->item(2, 0)->checkState(), Qt::Checked);
  EXPECT_EQ(w.DBGrid1->item(2, 0)->text(), "1 de 3");
  presenter->padrao = true; // printed without a customer
  w.btnImprimir->click();
  EXPECT_TRUE(w.isVisible()) << "the window stays once its coupons are printed";
  for (int l : {0, 2}) EXPECT_EQ(w.DBGrid1->item(l, 0)->background().color(), QColor(Qt::red)) << "printed: in red";
  // Two rows were ticked, so the hook ran twice. The table then holds 3 coupons, the one from
  // SetUp and the two new ones, and item 9103 is stored with the quantity answered, 1, and not
  // with the 3 units sold.
  EXPECT_EQ(impressos.size(), 2);
  EXPECT_EQ(Texto("select count(*) from cupomdetroca"), "3");
  EXPECT_EQ(Texto("select quantidadetroca::numeric(15,2) from cupomdetroca where sequencia = 9103"), "1");
}

// The customer page shows the listed sale's customer, each value beside its own caption.
TEST_F(JanelasComandos, TheExchangeCouponsCustomerPageShowsEachValueBesideItsCaption)
{
  // The city may exist already, so the conflict clause overwrites its name and state instead of
  // keeping them; the page is compared with these exact texts. The sale is tied to customer 50 at
  // the end, because SetUp leaves it without a customer.
  Executa("insert into cidade (codcidade, nomecidade, uf) values (77, 'Cidade Janela', 'SP') on conflict "
          "(codcidade) do update set nomecidade = excluded.nomecidade, uf = excluded.uf;"
          "update cliente set logradouro = 'Rua A', numero = '12', complemento = 'fundos', bairro = 'Centro', "
          "cep = '01001-000', telefone = '(11) 5555-0001', email = 'ana@janela.test', codcidade = 77 "
          "where codcliente = 50;"
          "update venda set codcliente = 50 where codvenda = 811");
  TCupomDeTrocaRegras regras;
  regras.CodVenda = 811;
  TFCupomDeTroca w(regras);
  Mostra(w);
  // The box is reached from the field through its parent and not by a name, which also proves that
  // the field sits inside the box with that title.
  auto* grupo = qobject_cast<QGroupBox*>(w.edtRazaoSocial->parentWidget());
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->title(), " Cliente No Cupom Fiscal Localizado");
  auto* form = qobject_cast<QFormLayout*>(grupo->layout());
  ASSERT_NE(form, nullptr);
  // The table follows the order of the page: entry i is compared with row i of the form. A field
  // added to the page needs its entry at the same place here, otherwise the entries after it no
  // longer match.
  const struct {
    QLineEdit* campo;
    const char* rotulo;
    const char* valor;
  } campos[] = {
      {w.edtRazaoSocial, "Razão Sócial / Nome", "ANA JANELA"}, {w.edtCnpjCpf, "CNPJ / CPF", "111.444.777-35"},
      {w.edtEndereco, "Endereço ", "Rua A"},                    {w.edtNumero, "Número", "12"},
      {w.edtComplemento, "Complemento", "fundos"},              {w.edtBairro, "Bairro", "Centro"},
      {w.edtCep, "CEP", "01001-000"},                           {w.edtCidade, "Cidade ", "Cidade Janela"},
      {w.edtUf, "UF", "SP"},                                    {w.edtTelefone, "Telefone ", "(11) 5555-0001"},
      {w.edtEmail, "E-Mail", "ana@janela.test"},
  };
  // This must stop the test on a mismatch, because the loop dereferences the item of each form
  // row, and a form with fewer rows would return null there.
  ASSERT_EQ(form->rowCount(), int(std::size(campos)));
  for (int i = 0; i < int(std::size(campos)); ++i) {
    const auto& c = campos[i];
    SCOPED_TRACE(c.rotulo);
    EXPECT_EQ(form->itemAt(i, QFormLayout::FieldRole)->widget(), c.campo) << "in the order of the page";
    // The label is the one the layout pairs with the field, so a caption standing beside the wrong
    // field fails even when both texts are on the page.
    auto* rotulo = qobject_cast<QLabel*>(form->labelForField(c.campo));
    ASSERT_NE(rotulo, nullptr);
    EXPECT_EQ(rotulo->text(), QString::fromUtf8(c.rotulo));
    EXPECT_EQ(c.campo->text(), QString::fromUtf8(c.valor));
    EXPECT_TRUE(c.campo->isReadOnly());
  }
  QStringList titulos;
  // Hidden columns are left out, so the list describes what the operator sees, in column order.
  for (int i = 0; i < w.DBGrid1->columnCount(); ++i)
    if (!w.DBGrid1->isColumnHidden(i)) titulos << w.DBGrid1->horizontalHeaderItem(i)->text();
  EXPECT_EQ(titulos, (QStringList{".", "Código", "Descrição", "R& Unitário"}));
}

// By keys alone, from the opening to the closing: the receipt's number and Enter reach "Localizar", Enter
// there lists the sale and puts the keyboard on the list; Space ticks the current row as a click on its
// tick does, Tab leaves the list, Enter in it moves on to "Imprimir", Enter there prints; the window stays
// (the preview's closing key never reaches the sale screen) and Esc closes it.
TEST_F(JanelasComandos, TheExchangeCouponIsTickedAndPrintedByKeys)
{
  QStringList impressos;
  bv::pdv::ganchos::ImprimeCupomDeTroca = [&](int c) { impressos << QString::number(c); };
  // Switched on as the running program has it, for the check below that the control reached by Tab
  // is drawn in bold.
  bv::ui::MarcaFocoBotoes();
  TCupomDeTrocaRegras regras;
  TFCupomDeTroca w(regras);
  Mostra(w);
  // The keyboard may arrive some time after the window is shown, and keys sent before that would
  // go elsewhere. The 30 seconds are an upper limit; the wait ends as soon as the field has the
  // keyboard.
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.edtNumeroNF); }, 30000));
  EXPECT_EQ(w.DBGrid1->rowCount(), 0);
  // The keys go to whatever control has the focus and not to a named field, so the test follows
  // the path of a real operator. The same holds for the steps that use Tecla.
  QTest::keyClicks(QApplication::focusWidget(), "41");
  Tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.btnLocalizar);
  Tecla(Qt::Key_Return);
  ASSERT_EQ(w.DBGrid1->rowCount(), 2);
  ASSERT_TRUE(TemTeclado(&w, w.DBGrid1)) << "the list has the keyboard after \"Localizar\"";
  EXPECT_EQ(w.DBGrid1->currentRow(), 0);
  // Three presses on the same row must give ticked, unticked and ticked again. The odd number
  // leaves row 0 ticked for the printing below.
  for (const Qt::CheckState esperado : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
    Tecla(Qt::Key_Space);
    EXPECT_EQ(w.DBGrid1->item(0, 0)->checkState(), esperado);
  }
  EXPECT_EQ(w.DBGrid1->item(1, 0)->checkState(), Qt::Unchecked) << "only the current row";
  // A Qt table normally uses Tab to go from cell to cell, which would keep the keyboard inside the
  // list; this window has to give that up so the operator can get out.
  Tecla(Qt::Key_Tab);
  EXPECT_NE(QApplication::focusWidget(), w.DBGrid1) << "Tab leaves the list";
  EXPECT_TRUE(QApplication::focusWidget()->font().bold()) << "where it went is seen";
  // Tab has just moved the keyboard away, so the list takes it back before Enter is tried on it.
  w.DBGrid1->setFocus();
  Tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.btnImprimir);
  presenter->padrao = true; // printed without a customer
  Tecla(Qt::Key_Return);
  EXPECT_EQ(impressos.size(), 1);
  // Item 9101 is the row ticked above; 9102 had its coupon from SetUp. One call of the hook and
  // these two sequences show that the unticked row was not printed again.
  EXPECT_EQ(Texto("select string_agg(sequencia::text, ',' order by sequencia) from cupomdetroca"),
            "9101,9102");
  ASSERT_TRUE(w.isVisible());
  EXPECT_TRUE(TemTeclado(&w, w.DBGrid1));
  Tecla(Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), QDialog::Rejected);
}

// The three windows that look back at finished sales: their buttons, and "Cancelar" or Esc leaving them.
TEST_F(JanelasComandos, TheLookBackWindowsNameTheirButtonsAndAreLeftByCancelarOrEsc)
{
  // The windows keep working on the rules object they are given, so these objects are declared
  // first and outlive them. Each one serves two windows in turn, the one left by "Cancelar" and
  // the one left by Esc.
  TReimprimirGerencialRegras reimpressao;
  TCupomDeTrocaRegras troca;
  TItensCupomAnteriorRegras importacao;
  const struct {
    const char* janela;
    std::function<std::unique_ptr<QDialog>()> cria;
    QStringList botoes;
  } janelas[] = {
      {"Reimprimir Cupom Gerencial", [&] { return std::make_unique<TFReimprimirGerencial>(reimpressao); },
       {"Confirmar", "Cancelar"}},
      {"Cupom De Troca", [&] { return std::make_unique<TFCupomDeTroca>(troca); },
       {"Localizar", "Imprimir", "Cancelar"}},
      {"Itens Cupom Anterior", [&] { return std::make_unique<TFItensImportarCupomAnterior>(importacao); },
       {"Localizar", "Confirmar", "Cancelar"}},
  };
  // A new window is made for each way of leaving it, because a window that has been closed once
  // could hide the effect of the second way.
  for (const auto& j : janelas)
    for (const bool esc : {false, true}) {
      SCOPED_TRACE(testing::Message() << j.janela << (esc ? ", Esc" : ", Cancelar"));
      const std::unique_ptr<QDialog> w = j.cria();
      Mostra(*w);
      QStringList botoes;
      // The names are tried in a fixed order and a button a window does not have is skipped. The
      // resulting texts therefore show both a missing button and one of these four that should not
      // be there.
      for (const char* nome : {"btnLocalizar", "btnImprimir", "btnConfirmar", "btnCancelar"})
        if (const auto* b = w->findChild<QPushButton*>(QLatin1String(nome))) botoes << b->text();
      EXPECT_EQ(botoes, j.botoes);
      if (esc)
        Tecla(Qt::Key_Escape);
      else
        w->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
      EXPECT_FALSE(w->isVisible());
      EXPECT_EQ(w->result(), QDialog::Rejected);
    }

  // The exchange coupon's search without a number sends the operator back to the number.
  TFCupomDeTroca cupom(troca);
  Mostra(cupom);
  // The keyboard is first put on the till choice, so that finding it on the number afterwards
  // proves the search moved it there.
  cupom.cbCaixa->setFocus();
  cupom.btnLocalizar->click();
  EXPECT_TRUE(TemTeclado(&cupom, cupom.edtNumeroNF));
  EXPECT_EQ(cupom.DBGrid1->rowCount(), 0);

  // The import's "Cancelar" shuts the list it found.
  TFItensImportarCupomAnterior importa(importacao);
  Mostra(importa);
  importa.cbCaixa->setCurrentIndex(importa.cbCaixa->findText("007"));
  QTest::keyClicks(importa.edtNumeroNF, "41");
  importa.btnLocalizar->click();
  // The two items must be there before the cancelling; an empty list afterwards would otherwise
  // prove nothing.
  ASSERT_EQ(importacao.Itens.size(), 2u);
  importa.btnCancelar->click();
  EXPECT_TRUE(importacao.Itens.empty());
}

// F10 in the exchange coupon names the listed sale's customer, shown on its page; the reprint's search hands
// the keyboard to its list.
TEST_F(JanelasComandos, TheCouponsF10NamesTheCustomerAndTheReprintsSearchGoesToItsList)
{
  bv::db::Connection conexaoUteis; // the customer search's module, on a connection of its own
  // The second connection is pointed at the schema of the tests, so the customer module reads the
  // same rows as the till.
  bvtest::SetCoordinates(conexaoUteis, bvtest::PgSchema());
  conexaoUteis.Connect();
  TDMUteis uteis(nullptr, &conexaoUteis);
  TCupomDeTrocaRegras regras;
  regras.CodVenda = 811;
  TFCupomDeTroca w(regras);
  Mostra(w);
  presenter->janelasVistas.clear();
  // This function plays the part of the customer search: it puts customer 50 into the request and
  // returns true, as a window that was confirmed. The cast to a reference throws if the request is
  // of another kind, so opening the wrong window cannot pass unnoticed.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 50;
    return true;
  });
  Tecla(Qt::Key_F10);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
  // The choice is checked in two places, in the sale's row and on the page, so neither a name
  // shown without being stored nor a stored one left unshown gets through.
  EXPECT_EQ(Texto("select codcliente from venda where codvenda = 811"), "50");
  EXPECT_EQ(w.edtRazaoSocial->text(), "ANA JANELA");

  TReimprimirGerencialRegras reimpressao;
  TFReimprimirGerencial r(reimpressao);
  Mostra(r);
  // The keyboard is placed away from the list, so the search has to bring it there.
  r.edtData->setFocus();
  r.btnPesquisar->click();
  EXPECT_TRUE(TemTeclado(&r, r.DBGrid1));
}

// Opens the reprint window as a sale routine would, through the handler registered for its
// request, and works it from inside while it is open. The handler does not return until the window
// closes, so the checks on the window are in a timer function set before the call, and the checks
// on the outcome come after it.
TEST_F(JanelasComandos, TheReprintListsTheDayAndTheWiringShowsIt)
{
  QStringList impressos;
  bv::pdv::ganchos::ImprimeComprovanteTEF = [&](int p) { impressos << QString::number(p); };
  // Registers the till's window handlers; the look-up by the request's name further down depends
  // on it.
  bv::LigaTillUi();
  TReimprimirGerencialRegras regras;
  bool mostrada = false;
  // Today, read on both sides of the window's opening so that a midnight between them cannot fail it.
  const QDate antes = QDate::currentDate();
  // A timer of zero fires as soon as events are processed, which here happens inside the window's
  // own event loop. The flag `mostrada` is checked at the end, because a function that found no
  // window would otherwise skip its checks without a failure.
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<TFReimprimirGerencial*>(QApplication::activeModalWidget());
    if (!w) return;
    mostrada = true;
    const QDate depois = QDate::currentDate();
    EXPECT_TRUE(w->edtData->date() == antes || w->edtData->date() == depois) << w->edtData->date().toString().toStdString();
    // A midnight since the payment was stored leaves its day behind: look it up on that day.
    const QDate pago = QDate::fromString(Texto("select to_char(datahora, 'YYYY-MM-DD') from pgtomovimentoecf where "
                                               "codpgtomovimentoecf = 81"),
                                         Qt::ISODate);
    if (w->edtData->date() != pago) {
      w->edtData->setDate(pago);
      w->btnPesquisar->click();
    }
    EXPECT_EQ(w->windowTitle(), "Reimprimir Cupom Gerencial");
    QStringList titulos;
    for (int c = 0; c < w->DBGrid1->columnCount(); ++c) titulos << w->DBGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{"Data / Hora", "Nº NF", "Nº Caixa", "Cliente", "Pagamento", "R$ Pago"}));
    // The one line is payment 81 of SetUp. Column 4 is "Pagamento", where its form of payment is
    // shown.
    EXPECT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->item(0, 4)->text(), QString::fromUtf8("Cartão"));
    ListaZebrada(*w->DBGrid1);
    presenter->padrao = true;
    // Confirming asks questions, which the default answer of true accepts. It also closes the
    // window, and this lets the handler below return.
    w->btnConfirmar->click();
  });
  const auto tratador = bv::ui::TratadorDe(bv::pdv::ganchos::JanelaReimprimirGerencial.Nome());
  // The handler is tested for being there before it is called, since a missing one would mean the
  // wiring did not register this request.
  ASSERT_TRUE(tratador);
  EXPECT_TRUE(tratador(regras));
  EXPECT_TRUE(mostrada);
  EXPECT_EQ(impressos, QStringList{"81"});
}

// Two lines of the day: "Confirmar" reprints the one chosen in the list.
TEST_F(JanelasComandos, TheReprintPrintsTheLineChosenInTheList)
{
  QStringList impressos;
  bv::pdv::ganchos::ImprimeComprovanteTEF = [&](int p) { impressos << QString::number(p); };
  // The second line is copied from payment 81 with its own time, so both fall on the same day
  // whatever the hour the test runs. It differs in its code, 82, and its amount.
  Executa("insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codcaixa, vinculado, cancelado, tef, "
          "formapagamento, valorpago, datahora) select 82, 811, 1, true, false, true, 'Cartão', 5, datahora from "
          "pgtomovimentoecf where codpgtomovimentoecf = 81");
  TReimprimirGerencialRegras regras;
  TFReimprimirGerencial w(regras);
  Mostra(w);
  // The day is taken from the stored payment and not from the clock, so a midnight since SetUp
  // does not empty the list.
  w.edtData->setDate(QDate::fromString(
      Texto("select to_char(datahora, 'YYYY-MM-DD') from pgtomovimentoecf where codpgtomovimentoecf = 81"),
      Qt::ISODate));
  w.btnPesquisar->click();
  ASSERT_EQ(w.DBGrid1->rowCount(), 2);
  // One step down leaves the first line for the second. The hook must then receive 82; a window
  // that printed the first line regardless would give 81.
  QTest::keyClick(w.DBGrid1, Qt::Key_Down);
  presenter->padrao = true;
  w.btnConfirmar->click();
  EXPECT_EQ(impressos, QStringList{"82"});
  // The hook lives outside the test, while its function refers to the local list above. It is
  // emptied here before that list goes out of scope.
  bv::pdv::ganchos::ImprimeComprovanteTEF.Esvazia();
}

// Goes through the credit window in one sitting: search by name, amounts read again on a key in
// the list, search by document, the round of Enter, and Esc. The steps build on each other, so a
// field typed in one part is cleared before the next.
TEST_F(JanelasComandos, TheCreditLookUpFollowsTheTypedName)
{
  bool teclado = false;
  // The hook records true only when it is given a window and the flag for width is off. It is set
  // before the window is built and shown, because it is called on the way to the first check.
  bv::ganchos::OcultaTeclado = [&](QWidget* f, bool largura) { teclado = f && !largura; };
  // Only customer 50 gets notes, so the notes box tells which customer is being shown: empty for
  // 51, this text for 50.
  Executa("update cliente set observacao = 'paga no dia 10' where codcliente = 50");
  TConsultaClienteLimiteRegras regras;
  TFConsultaCliente w(regras);
  Mostra(w);
  EXPECT_TRUE(teclado) << "the on-screen keyboard rule, by height";
  ASSERT_TRUE(TemTeclado(&w, w.edtNome)) << "the name is typed first";
  // The lower-case "zeca" finds "Zeca Janela", customer 51, so the search does not mind the case.
  // That customer is inactive, which the list shows as "Bloqueado", and has a limit of 10.
  QTest::keyClicks(QApplication::focusWidget(), "zeca");
  EXPECT_EQ(w.edtLimite->text(), "10,00");
  EXPECT_EQ(w.DBGrid1->item(w.DBGrid1->currentRow(), 3)->text(), "Bloqueado");
  EXPECT_EQ(w.mmObservacao->toPlainText(), "") << "the notes of the customer found";
  w.edtNome->clear();
  QTest::keyClicks(w.edtNome, "ana j");
  // Customer 50 has a limit of 900 and one open account of 100, which leaves 900 - 100 = 800
  // available.
  EXPECT_EQ(w.edtLimite->text(), "900,00");
  EXPECT_EQ(w.edtDisponivel->text(), "800,00");
  EXPECT_EQ(w.mmObservacao->toPlainText(), "paga no dia 10");
  // A key in the list that leaves the row where it is shows the amount as it stands now.
  Executa("insert into contasareceber (codcliente, valor, valorrecebido, situacao) values (:c, 25, 0, '0')",
          {{"c", regras.Clientes[size_t(regras.Atual)].Codcliente}});
  // The shift key moves no row, so a new amount can come only from the key being handled. With the
  // account of 25 just stored the amount goes from 800 to 775.
  w.DBGrid1->setFocus();
  QTest::keyClick(w.DBGrid1, Qt::Key_Shift);
  QApplication::processEvents();
  EXPECT_EQ(w.edtDisponivel->text(), "775,00");
  // The document typed finds its own customer, whose amounts are shown.
  QTest::keyClicks(w.edtCnpjCpf, "529.9");
  // The digits typed begin the document of customer 51. It has no open account, so the amount
  // available equals the limit, 10 - 0 = 10.
  EXPECT_EQ(w.edtLimite->text(), "10,00");
  EXPECT_EQ(w.edtDisponivel->text(), "10,00");
  // The document is cleared and the keyboard put on the name, the starting point for the round
  // that follows.
  w.edtCnpjCpf->clear();
  w.edtNome->setFocus();
  // Enter goes round name, document and list; the focused field's caption, and the focused list, are bold.
  ASSERT_TRUE(TemTeclado(&w, w.edtNome));
  EXPECT_TRUE(w.lbNome->font().bold());
  Tecla(Qt::Key_Return);
  ASSERT_TRUE(TemTeclado(&w, w.edtCnpjCpf));
  EXPECT_TRUE(w.lbCnpjCpf->font().bold());
  EXPECT_FALSE(w.lbNome->font().bold());
  Tecla(Qt::Key_Return);
  ASSERT_TRUE(TemTeclado(&w, w.DBGrid1));
  EXPECT_TRUE(w.DBGrid1->font().bold());
  EXPECT_FALSE(w.lbCnpjCpf->font().bold());
  Tecla(Qt::Key_Return);
  ASSERT_TRUE(TemTeclado(&w, w.edtNome));
  EXPECT_FALSE(w.DBGrid1->font().bold());
  // Esc empties both search fields.
  QTest::keyClicks(w.edtCnpjCpf, "111");
  ASSERT_FALSE(w.edtCnpjCpf->text().isEmpty());
  // Esc is sent to the name while the text stands in the document, which shows that both fields
  // are emptied and not just the one holding the keyboard.
  QTest::keyClick(w.edtNome, Qt::Key_Escape);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_TRUE(w.edtNome->text().isEmpty());
  EXPECT_TRUE(w.edtCnpjCpf->text().isEmpty());
}

// Records a purchase from the gift list with the controls used directly. It separates three ways
// of loading a list's products: choosing it in the drop-down, moving with a key, and leaving the
// drop-down.
TEST_F(JanelasComandos, TheGiftListRecordsAPurchase)
{
  TListaPresentesRegras regras;
  TFInformarItensPresente w(regras);
  Mostra(w);
  // One entry is blank and the other is gift list 9, so the choice starts with no list taken.
  ASSERT_EQ(w.cbPresenteados->count(), 2);
  w.cbPresenteados->setCurrentIndex(1);
  // Setting the index from code does not send the signal Qt reserves for a choice made by the
  // user. It is sent by hand here, so that the products are loaded as after a real choice.
  emit w.cbPresenteados->activated(1);
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  EXPECT_EQ(w.DBGrid1->item(0, 2)->text(), QString::fromUtf8("Café Janela"));
  // Leaving the drop-down loads the chosen list; a key typed in it loads the list it moved to.
  w.cbPresenteados->setFocus();
  QTest::keyClick(w.cbPresenteados, Qt::Key_Up);
  EXPECT_EQ(w.cbPresenteados->currentIndex(), 0);
  EXPECT_EQ(w.DBGrid1->rowCount(), 0) << "the blank list";
  // This time the signal is not sent. The products appear when the focus goes to the code field,
  // so the row found next comes from leaving the drop-down.
  w.cbPresenteados->setCurrentIndex(1);
  w.edtCodigo->setFocus();
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  // The quantity is typed with a decimal comma and must reach the table as the number 1.5.
  QTest::keyClicks(w.edtQuantidade, "1,5");
  presenter->padrao = true;
  w.btnConfirmar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Texto("select qtdcomprado::float from produtopresente where codpresente = 9"), "1.5");
}

// The code typed moves the product list to its product, and the purchase is recorded on that one.
TEST_F(JanelasComandos, TheTypedCodeMovesTheProductList)
{
  // A second product is added to the list so that there is a row to move to. Both start with
  // nothing bought, which makes the final text show where the purchase went.
  Executa("insert into produto (codproduto, descricao, unidademedida, preco) values (702, 'Açúcar Janela', 'UN', 5) "
          "on conflict do nothing;"
          "insert into produtopresente (codpresente, codproduto, quantidade, qtdcomprado) values (9, 702, 3, 0)");
  TListaPresentesRegras regras;
  TFInformarItensPresente w(regras);
  Mostra(w);
  w.cbPresenteados->setCurrentIndex(1);
  emit w.cbPresenteados->activated(1);
  ASSERT_EQ(w.DBGrid1->rowCount(), 2);
  // Product 701 has to be in the second row for the test to mean anything: the typed code must
  // then bring the cursor to row 1, away from the top.
  ASSERT_EQ(w.DBGrid1->item(1, 0)->text(), "701");
  w.edtCodigo->setFocus();
  QTest::keyClicks(w.edtCodigo, "701");
  EXPECT_EQ(w.DBGrid1->currentRow(), 1);
  QTest::keyClicks(w.edtQuantidade, "2");
  presenter->padrao = true;
  w.btnConfirmar->click();
  // The result is one text with code and quantity of both products, so a purchase recorded on the
  // wrong one, or on both, fails in the same comparison.
  EXPECT_EQ(Texto("select string_agg(codproduto || ':' || qtdcomprado::float, ' ' order by codproduto) "
                  "from produtopresente where codpresente = 9"),
            "701:2 702:0");
}

// "Estorno" in the product list's pop-up menu takes the typed quantity back from the current row once the
// question is confirmed, and then leaves the window; declined, nothing changes and the window stays.
TEST_F(JanelasComandos, TheGiftListsPopUpReversesTheTypedQuantity)
{
  // The reversal needs something already bought. From 3, taking back the typed 1,5 leaves 1.5.
  Executa("update produtopresente set qtdcomprado = 3 where codpresente = 9");
  const QString pergunta = QStringLiteral("Confirmar o Estorno do produto selecionado?");
  // The declined case comes first because it must leave the 3 as it was; the confirmed case then
  // starts from the same amount. The texts list what the operator is told: the question alone, or
  // the question and the message of success.
  const struct {
    bool confirma;
    const char* comprado;
    QStringList textos;
  } casos[] = {{false, "3", {pergunta}},
               {true, "1.5", {pergunta, QStringLiteral("Quantidade Estornada na Lista Com Sucesso!")}}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.confirma);
    TListaPresentesRegras regras;
    TFInformarItensPresente w(regras);
    Mostra(w);
    w.cbPresenteados->setCurrentIndex(1);
    emit w.cbPresenteados->activated(1);
    ASSERT_EQ(w.DBGrid1->rowCount(), 1);
    QTest::keyClicks(w.edtQuantidade, "1,5");
    QAction* estorno = nullptr;
    // The list's pop-up entries are found among its actions by their text. The pop-up itself need
    // not open, as triggering the action runs the same command.
    for (QAction* a : w.DBGrid1->actions())
      if (a->text() == QStringLiteral("Estorno")) estorno = a;
    ASSERT_NE(estorno, nullptr) << "in the list's pop-up menu";
    // Messages seen while the window was being prepared are dropped, so the texts compared below
    // belong to this command. The answer is stored under the exact question, and a changed wording
    // would no longer find it.
    presenter->vistos.clear();
    presenter->respostas[pergunta] = c.confirma;
    estorno->trigger();
    EXPECT_EQ(presenter->Textos(), c.textos);
    EXPECT_EQ(Texto("select qtdcomprado::float from produtopresente where codpresente = 9"), c.comprado);
    EXPECT_EQ(w.isVisible(), !c.confirma);
    if (c.confirma) EXPECT_EQ(w.result(), QDialog::Accepted);
  }
}

// Esc leaves the search and goes back to the list window; Esc or "Cancelar" leaves the list window, nothing
// recorded.
TEST_F(JanelasComandos, TheGiftListWindowsAreLeftByEscOrCancelar)
{
  // The sum over the whole table is taken before and compared after, so a quantity written to any
  // gift list would show. Empty tables give 0 and not null.
  const QString antes = Texto("select coalesce(sum(qtdcomprado), 0)::float from produtopresente");
  for (const bool esc : {true, false}) {
    SCOPED_TRACE(esc ? "Esc" : "Cancelar");
    TListaPresentesRegras regras;
    TFInformarItensPresente w(regras);
    Mostra(w);
    // The value tells how far the search got: -1 when the timer function did not reach its end, -2
    // when the search was still open after Esc, otherwise the dialog's result. Rejected is 0 in
    // Qt, so the three cannot be confused.
    int fimPesquisa = -1;
    // The search window holds the program until it closes, so the work inside it is set up before
    // the button is pressed. The failed assertions in this function leave the function alone and
    // not the test.
    QTimer::singleShot(0, [&] {
      auto* pesquisa = qobject_cast<TFPesquisaPresenteado*>(QApplication::activeModalWidget());
      ASSERT_TRUE(pesquisa);
      // Closes the search when the function is left early by a failed assertion; without it the
      // button's click would wait for a window no one closes.
      struct Fecha {
        QDialog* d;
        ~Fecha()
        {
          if (d->isVisible()) d->reject();
        }
      } fecha{pesquisa};
      ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(pesquisa, pesquisa->edtCodigo); }, 5000));
      QTest::keyClick(pesquisa->edtCodigo, Qt::Key_Escape);
      fimPesquisa = pesquisa->isVisible() ? -2 : pesquisa->result();
    });
    w.btnPesquisar->click();
    EXPECT_EQ(fimPesquisa, int(QDialog::Rejected)) << "Esc leaves the search";
    EXPECT_TRUE(w.isVisible());
    // A quantity is typed before leaving, so that there is something the window could have
    // recorded by mistake.
    QTest::keyClicks(w.edtQuantidade, "2");
    if (esc)
      QTest::keyClick(w.edtQuantidade, Qt::Key_Escape);
    else
      w.btnCancelar->click();
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(Texto("select coalesce(sum(qtdcomprado), 0)::float from produtopresente"), antes);
}

// The credit look-up and the gift-list windows: every list title in its place, every caption and button.
TEST_F(JanelasComandos, TheCreditAndGiftListWindowsShowTheirTitlesAndCaptions)
{
  // Gathers the visible texts of a window: the title, then the column titles in their order, then
  // labels, buttons and pop-up entries sorted together. The sorting makes the result independent
  // of the order in which the controls were created, while the columns keep theirs because their
  // place matters.
  const auto textos = [](QDialog& w) {
    QStringList t{w.windowTitle()};
    const auto* g = w.findChild<QTableWidget*>(QStringLiteral("DBGrid1"));
    for (int c = 0; g && c < g->columnCount(); ++c)
      if (!g->isColumnHidden(c)) t << g->horizontalHeaderItem(c)->text();
    QStringList outros;
    for (const QLabel* l : w.findChildren<QLabel*>())
      if (!l->text().isEmpty()) outros << l->text();
    const QWidget* teclado = w.findChild<QWidget*>(QStringLiteral("pnTeclado")); // the keys of a touch till
    // The buttons of the on-screen keyboard, when the window has one, are left out; they are not
    // captions of the window itself.
    for (const QPushButton* b : w.findChildren<QPushButton*>())
      if (!teclado || !teclado->isAncestorOf(b)) outros << b->text();
    for (const QAction* a : g ? g->actions() : QList<QAction*>{})
      outros << a->text();
    // The order is that of the character codes and not of a dictionary: "Confirmar" comes before
    // "Código", because the accented letter has a higher code than "n". New entries in the
    // expected lists have to follow it.
    outros.sort();
    return t + outros;
  };
  TConsultaClienteLimiteRegras cliente;
  TFConsultaCliente consulta(cliente);
  TListaPresentesRegras presentes;
  TFInformarItensPresente lista(presentes);
  TFPesquisaPresenteado pesquisa(presentes);
  // A text that is both a column title and a field caption appears twice in the expected list, as
  // "CNPJ / CPF" does in the credit window.
  const struct {
    QDialog* janela;
    QStringList esperado;
  } casos[] = {
      {&consulta,
       {"Consulta Cliente", "Código", "Razão Social / Nome", "CNPJ / CPF", "Situação", "CNPJ / CPF", "Disponivel",
        "Limite", "Observações", "Razão Social / Nome"}},
      {&lista,
       {"Lista Presentes", "Cód. Produto", "Cód. Barras", "Descrição", "Quantidade", "...", "Cancelar",
        "Confirmar", "Código / Cód Barras ", "Estorno", "F1 - Pesquisar Presenteados  ", "Quantidade "}},
      {&pesquisa,
       {"Pesquisa Presenteado", "Código Lista", "Presenteado 1", "Presenteado 2", "Cancelar", "Confirmar",
        "Código Lista", "Presenteado 1", "Presenteado 2"}},
  };
  for (const auto& c : casos) {
    Mostra(*c.janela);
    EXPECT_EQ(textos(*c.janela), c.esperado);
    c.janela->reject();
  }
}

// The gift list by keys from opening to closing: F1 searches the lists (Enter from field to field and on the
// found row takes it), Enter goes from the chosen list to the product's code and quantity, and Enter on
// "Confirmar" records the purchase.
TEST_F(JanelasComandos, TheGiftListIsKeptByKeys)
{
  bv::ui::DevolveTecladoAoFechar(); // as the program's wiring does
  TListaPresentesRegras regras;
  TFInformarItensPresente w(regras);
  Mostra(w);
  ASSERT_TRUE(TemTeclado(&w, w.cbPresenteados));
  bool pesquisou = false;
  // Set before F1 is pressed, because the key does not return until the search has closed. The
  // function then works the search from within.
  QTimer::singleShot(0, [&] {
    auto* pesquisa = qobject_cast<TFPesquisaPresenteado*>(QApplication::activeModalWidget());
    ASSERT_TRUE(pesquisa);
    struct Fecha {
      QDialog* d;
      ~Fecha()
      {
        if (d->isVisible()) d->reject(); // a failure never leaves the window waiting
      }
    } fecha{pesquisa};
    ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(pesquisa, pesquisa->edtCodigo); }, 5000));
    // Enter goes from the code to the first name, where "Jo" is typed, then to the second name and
    // to the list; Enter on the list's row takes it and closes the search.
    Tecla(Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "Jo");
    Tecla(Qt::Key_Return);
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), pesquisa->DBGrid1);
    Tecla(Qt::Key_Return);
    pesquisou = pesquisa->result() == QDialog::Accepted;
  });
  Tecla(Qt::Key_F1);
  // The flag is set at the end of the timer function, so it also fails when one of the steps
  // inside stopped early. The rest of the test needs the list that was taken.
  ASSERT_TRUE(pesquisou) << "Enter on the found row takes it";
  EXPECT_EQ(w.cbPresenteados->currentText(), "Joana - Pedro");
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  // The keyboard comes back to the drop-down after the search has closed, possibly with some
  // delay. The next Enter has to be pressed there, so the test waits for it.
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.cbPresenteados); }, 5000));
  Tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.edtCodigo);
  QTest::keyClicks(QApplication::focusWidget(), "701");
  Tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.edtQuantidade);
  QTest::keyClicks(QApplication::focusWidget(), "2");
  Tecla(Qt::Key_Return);
  ASSERT_EQ(QApplication::focusWidget(), w.btnConfirmar);
  presenter->padrao = true;
  Tecla(Qt::Key_Return);
  // The last Enter answers the question with the default of true and closes the window. The stored
  // 2 is the quantity typed by keys above.
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(Texto("select qtdcomprado::float from produtopresente where codpresente = 9"), "2");
}

// The search's lists are the drop-down's own: it opens on the drop-down's list, and moving in it moves the
// drop-down even when the search is cancelled; leaving the drop-down then loads the list it stands on.
TEST_F(JanelasComandos, TheGiftListSearchMovesTheDropDownsList)
{
  bv::ui::DevolveTecladoAoFechar(); // as the program's wiring does
  // Alice's list comes first by the first name and last by the second.
  Executa("insert into presente (codpresente, nome1, nome2) values (12, 'Alice', 'Zeca')");
  TListaPresentesRegras regras;
  TFInformarItensPresente w(regras);
  Mostra(w);
  // The entries are the blank one, Joana's list 9 and Alice's list 12. Index 2 must be Alice's,
  // which has no products; the empty grid below confirms it.
  ASSERT_EQ(w.cbPresenteados->count(), 3);
  w.cbPresenteados->setCurrentIndex(2);
  emit w.cbPresenteados->activated(2);
  ASSERT_EQ(w.DBGrid1->rowCount(), 0) << "Alice's list has no products";
  QString aberta;
  bool cancelada = false;
  QTimer::singleShot(0, [&] {
    auto* pesquisa = qobject_cast<TFPesquisaPresenteado*>(QApplication::activeModalWidget());
    ASSERT_TRUE(pesquisa);
    struct Fecha {
      QDialog* d;
      ~Fecha()
      {
        if (d->isVisible()) d->reject();
      }
    } fecha{pesquisa};
    ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(pesquisa, pesquisa->edtCodigo); }, 5000));
    // Reads the code of the row the search opens on, before any key moves it. It is compared after
    // the search has closed and must be 12, the list chosen in the drop-down.
    aberta = pesquisa->DBGrid1->item(pesquisa->DBGrid1->currentRow(), 0)->text();
    // Each field entered orders the lists by its own column.
    const auto codigos = [pesquisa] {
      QStringList c;
      for (int l = 0; l < pesquisa->DBGrid1->rowCount(); ++l) c << pesquisa->DBGrid1->item(l, 0)->text();
      return c;
    };
    EXPECT_EQ(codigos(), (QStringList{"9", "12"})) << "by code";
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), pesquisa->edtNome1);
    EXPECT_EQ(codigos(), (QStringList{"12", "9"})) << "by the first name: Alice before Joana";
    // The letters move the search to Joana, away from Alice on whom it opened. After the
    // cancelling, the drop-down must stand on Joana, which shows that both windows move through
    // the same list.
    QTest::keyClicks(pesquisa->edtNome1, "jo");
    Tecla(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), pesquisa->edtNome2);
    EXPECT_EQ(codigos(), (QStringList{"9", "12"})) << "by the second name: Pedro before Zeca";
    // Cancelling rejects the search but does not put the drop-down back where it was.
    pesquisa->btnCancelar->click();
    cancelada = pesquisa->result() == QDialog::Rejected;
  });
  w.btnPesquisar->click();
  ASSERT_TRUE(cancelada);
  EXPECT_EQ(aberta, "12") << "on the drop-down's list";
  EXPECT_EQ(w.cbPresenteados->currentText(), "Joana - Pedro");
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.cbPresenteados); }, 5000));
  // The products have not followed the drop-down yet; they are loaded as the focus leaves it.
  // Joana's single product then replaces Alice's empty list.
  w.edtCodigo->setFocus();
  EXPECT_EQ(w.DBGrid1->rowCount(), 1) << "Joana's list";
}

// The plain import, with the order setting off: the type choice stays hidden, a search without
// till and number is answered with a message, and the full search lists both items of sale 811.
TEST_F(JanelasComandos, TheImportAsksForTheTillAndNumber)
{
  TItensCupomAnteriorRegras regras;
  TFItensImportarCupomAnterior w(regras);
  Mostra(w);
  EXPECT_FALSE(w.rgTipo->isVisible()) << "sales are not finished as orders";
  QStringList titulos;
  for (int c = 0; c < w.DBGrid1->columnCount(); ++c)
    if (!w.DBGrid1->isColumnHidden(c)) titulos << w.DBGrid1->horizontalHeaderItem(c)->text();
  EXPECT_EQ(titulos, (QStringList{"Código", "Descrição", "Quantidade", "Vlr Unitário", "Valor Total"}));
  w.btnLocalizar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{"Informe o Caixa e Nº NF"});
  // The till is picked by its number as shown, "007", and not by its position, so other tills in
  // the list do not disturb the test.
  w.cbCaixa->setCurrentIndex(w.cbCaixa->findText("007"));
  QTest::keyClicks(w.edtNumeroNF, "41");
  w.btnLocalizar->click();
  EXPECT_EQ(w.DBGrid1->rowCount(), 2);
  // The second row is item 9102: two units at 10 each give the 20,00 in the last column.
  EXPECT_EQ(w.DBGrid1->item(1, 4)->text(), "20,00");
}

// With sales finished on the order route the type choice shows, on "NFC-e" at first; "Pedido" finds the
// till's order of that number instead of its NFC-e.
TEST_F(JanelasComandos, TheImportsTypeChoiceFindsTheOrderOrTheNFCeOfTheNumber)
{
  // Sale 812 has the same till and the same number 41 as sale 811 but belongs to a series of model
  // 0. With one item against two, the row count alone tells which of the two sales was found.
  Executa("insert into modeloserie (codmodeloserie, modelo, serie) values (92, '0', '1') on conflict do nothing;"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf) values (812, 1, 92, 41, "
          "10);"
          "insert into produtovenda (codvenda, codproduto, sequencia, quantidade, valorunitario, valortotal) "
          "values (812, 701, 9201, 1, 10, 10)");
  // Switched on before the rules and the window are made, since the window decides on showing the
  // choice as it opens. It is switched off again at the end of the test.
  Liga("configuracao2", "conferenciapdv");
  TItensCupomAnteriorRegras regras;
  TFItensImportarCupomAnterior w(regras);
  Mostra(w);
  EXPECT_TRUE(w.rgTipo->isVisible());
  EXPECT_EQ(w.rgTipo->title(), " Tipo ");
  EXPECT_EQ(w.rbNFCe->text(), "NFC-e");
  EXPECT_EQ(w.rbPedido->text(), "Pedido");
  EXPECT_TRUE(w.rbNFCe->isChecked());
  EXPECT_FALSE(w.rbPedido->isChecked());
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.cbCaixa); }, 30000)) << "the till first";
  w.cbCaixa->setCurrentIndex(w.cbCaixa->findText("007"));
  QTest::keyClicks(w.edtNumeroNF, "41");
  w.btnLocalizar->click();
  EXPECT_EQ(w.DBGrid1->rowCount(), 2) << "the NFC-e's items";
  // The till and the number stay as typed, so the other result comes from the type choice alone.
  w.rbPedido->click();
  w.btnLocalizar->click();
  ASSERT_EQ(w.DBGrid1->rowCount(), 1) << "the order's item";
  EXPECT_EQ(w.DBGrid1->item(0, 4)->text(), "10,00");
  Liga("configuracao2", "conferenciapdv", "false");
}

// The keys through the program's own presenter and wiring: each window of these commands comes up for
// its key, after the administrator's consent where it is always asked; a window or routine of another
// part of the program answers "Função Não Disponível!".
TEST_F(JanelasComandos, TheKeysReachTheirWindowsThroughTheProgramsWiring)
{
  // The program's own presenter takes the place of the one that records requests, so real windows
  // open here. The answers queued in other tests have no part in this one.
  bv::ui::SetPresenter(std::make_shared<bv::app::ui::TPresenterJanelas>());
  bv::LigaTill();
  bv::LigaTillUi();
  QStringList vistas;
  // A key that opens a window returns after the window has closed. The repeating timer runs inside
  // that window's event loop, notes what is in front and closes it, and so lets the key return.
  QTimer fecha;
  fecha.setInterval(20);
  QObject::connect(&fecha, &QTimer::timeout, [&] {
    auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!w) return;
    // The alert is the program's message window. It is noted by its text and dismissed through its
    // own method, whereas the other windows are noted by title and rejected.
    if (w == FAlerta) {
      vistas << FAlerta->texto->text();
      FAlerta->Dispensa();
      return;
    }
    // A window without a title is noted by its object name, which is how "FADM" gets into the
    // expected values.
    vistas << (w->windowTitle().isEmpty() ? w->objectName() : w->windowTitle());
    w->reject();
  });
  fecha.start();
  const struct {
    int tecla;
    bool ctrl;
    const char* janela;
  } casos[] = {
      {Qt::Key_L, true, "Consulta Cliente"},
      {Qt::Key_P, true, "Lista Presentes"},
      {Qt::Key_T, true, "Cupom De Troca"},
      {Qt::Key_F7, false, "Consulta Código"},
      {Qt::Key_F8, false, "Consulta Produto"},
      {Qt::Key_M, true, "Movimentações"},
      {Qt::Key_I, true, "Itens Cupom Anterior"},
      {Qt::Key_D, true, "Desconto / Acréscimo"},
      {Qt::Key_B, true, "Função Não Disponível!"},
      // The administrator's consent first (abandoned here: nothing more).
      {Qt::Key_C, true, "FADM"},
      {Qt::Key_R, true, "FADM"},
      {Qt::Key_F10, false, "FADM"},
  };
  // The on-screen keyboard hook is given a function that does nothing, so the windows can open
  // without that part of the program.
  bv::ganchos::OcultaTeclado = [](QWidget*, bool) {};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.janela);
    vistas.clear();
    // The call comes back after the timer has closed what the key opened. The comparison wants
    // exactly one entry, so a second window or an extra message behind the expected one fails too.
    TPrincipalRegras::TeclaPressionada(c.tecla, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(vistas, QStringList{QString::fromUtf8(c.janela)});
  }
  fecha.stop();
}

// Checks the viewer as it opens: its kind of window, the titles, captions and choices, and then
// the status filter on the one sale of the day.
TEST_F(JanelasComandos, TheSalesViewerListsTheDayAndFiltersByStatus)
{
  // SetUp gives the sale no issue date, and the viewer opens on the current day. Without this date
  // the list would be empty, so the other viewer tests that need sale 811 begin in the same way.
  Executa("update venda set dataemisao = current_date where codvenda = 811");
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  // The window flags hold the type together with separate hints. The mask keeps the type alone, so
  // the comparison does not fail because of a hint.
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no title-bar buttons";
  Mostra(w);
  // The captions of the grids (the visible columns), the boxes and the choices.
  const auto titulos = [](const QTableWidget* g) {
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c)
      if (!g->isColumnHidden(c)) t << g->horizontalHeaderItem(c)->text();
    return t;
  };
  EXPECT_EQ(titulos(w.DBGrid1), (QStringList{"Número NF", "Caixa", "Emissão", "Desc./Acrés.", "Valor Total", "Status"}));
  EXPECT_EQ(titulos(w.DBGridC2), (QStringList{"Descrição", "Valor", "Troco"}));
  EXPECT_EQ(titulos(w.DBGridC1), (QStringList{"Item", "Código", "Descrição", "QTD.", "Valor Total"}));
  QStringList textos;
  for (const QLabel* l : w.findChildren<QLabel*>()) textos << l->text();
  for (const QGroupBox* g : w.findChildren<QGroupBox*>()) textos << g->title();
  // The texts are looked up one by one among labels and box titles, blanks included. Further
  // captions on the window are allowed; these must be there.
  for (const char* t : {" Dados da Venda ", "NFC-e:", "Status:", "Hora:", "R$ Total:", "Cliente:", "Retorno Sefaz:",
                        " Mesa/Comanda Importada ", "Nº", "Cód. Pedido", "Data Abertura", " Pagamentos ", " Produtos ",
                        "Nº NFC-e", " Ordenar Por ", "Exibição ", "Status", " Filtro por Data ", "Inicial", "Final",
                        " Caixa ", " Tipo "})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
  // The boxes round the payments, the items and the number search.
  const struct {
    const char* caixa;
    QWidget* dentro;
  } caixas[] = {{" Pagamentos ", w.DBGridC2}, {" Produtos ", w.DBGridC1}, {" Pesquisa ", w.edtNumeroNF}};
  // The title is read from the direct parent of each control, so a control that was moved out of
  // its box fails even if the box is still on the window.
  for (const auto& c : caixas) {
    const auto* g = qobject_cast<const QGroupBox*>(c.dentro->parentWidget());
    EXPECT_TRUE(g && g->title() == QString::fromUtf8(c.caixa)) << c.caixa;
  }
  const auto itens = [](const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  };
  EXPECT_EQ(itens(w.cbStatus), (QStringList{"Todos", "Transmitidas", "Canceladas", "Inutilizadas", "Contingência",
                                            "Não Transmitidas"}));
  EXPECT_EQ(itens(w.cbOrdem), (QStringList{"Número NF", "Cliente", "Data Emissão"}));
  EXPECT_EQ(itens(w.cbExibicao), (QStringList{"Dia Atual", "Mês Atual", "Ano Atual"}));
  EXPECT_EQ(itens(w.cbTipo), (QStringList{"NFC-e", "Pedido"}));
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  EXPECT_EQ(w.DBGrid1->item(0, 0)->text(), "41");
  EXPECT_EQ(w.DBGrid1->item(0, 5)->text(), "Transmitida");
  // The sale was already sent, so the command is refused with a message and the list stays as it
  // is for the filter below.
  w.btnTransmitir->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("NFC-e Transmitida Não Pode ser Transmitida!")});
  w.cbStatus->setCurrentText(QStringLiteral("Não Transmitidas"));
  EXPECT_EQ(w.DBGrid1->rowCount(), 0);
  w.cbStatus->setCurrentText(QStringLiteral("Todos"));
  EXPECT_EQ(w.DBGrid1->rowCount(), 1);
}

// The viewer opens on the screen's centre, whichever window opened it, 589 high.
TEST_F(JanelasComandos, TheSalesViewerOpensOnTheScreensCentre)
{
  // The opener is small and in the corner of the screen, its centre at about (150, 100). A viewer
  // centred on its opener would end up far from the centre of an ordinary screen.
  QWidget abridor;
  abridor.setGeometry(0, 0, 300, 200);
  abridor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&abridor));
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras, &abridor);
  Mostra(w);
  EXPECT_EQ(w.height(), 589);
  // The distance is measured on the frame, title bar included. The two pixels allow for the
  // rounding when odd sizes are halved.
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
}

// The sales list in the colour of each sale's status: red cancelled (NFC-e or order), green authorised, black
// not yet sent, the grid's own for every other status.
TEST_F(JanelasComandos, TheSalesViewerColoursEachSaleByItsStatus)
{
  // The numbers rise from entry to entry and the viewer lists by number, so entry i is row i of
  // the grid. An invalid colour stands for a row that must not be coloured at all.
  const struct {
    int numero;
    const char* status; // "" no NFC-e row
    QColor cor;         // invalid: the grid's own
  } casos[] = {{41, "Transmitida", QColor(0, 128, 0)}, {51, "Cancelada", QColor(Qt::red)},
               {52, "Cancelado", QColor(Qt::red)},     {53, "", QColor(Qt::black)},
               {54, "Contingência", QColor()},         {55, "Inutilizada", QColor()},
               {56, "Contingência Inut.", QColor()},   {57, "Fechado", QColor()}};
  Executa("update venda set dataemisao = current_date where codvenda = 811");
  for (const auto& c : casos) {
    if (c.numero == 41) continue; // sale 811
    // The new sale's code is given by the database and returned, because the status row has to
    // refer to it. An entry with an empty status gets no such row, which is the case of a sale not
    // yet sent.
    const QString v = Texto("insert into venda (codcaixa, codmodeloserie, numeronf, valortotalnf, dataemisao) values "
                            "(1, 1, :n, 10, current_date) returning codvenda",
                            {{"n", c.numero}});
    if (*c.status)
      Executa("insert into nfce (codvenda, status) values (:v, :s)", {{"v", v}, {"s", QString::fromUtf8(c.status)}});
  }
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  ASSERT_EQ(w.DBGrid1->rowCount(), int(std::size(casos)));
  for (int l = 0; l < w.DBGrid1->rowCount(); ++l) {
    const auto& c = casos[l];
    SCOPED_TRACE(c.status);
    ASSERT_EQ(w.DBGrid1->item(l, 0)->text(), QString::number(c.numero)) << "in number order";
    // The colour belongs to the whole row, so the hidden columns are checked along with the
    // visible ones.
    for (int k = 0; k < w.DBGrid1->columnCount(); ++k) {
      // A cell without a brush of its own is drawn with the grid's palette. The style is tested
      // for it, since the colour of an unset brush would read as black and look like the unsent
      // sale.
      const QBrush b = w.DBGrid1->item(l, k)->foreground();
      if (c.cor.isValid())
        EXPECT_EQ(b.color(), c.cor) << k;
      else
        EXPECT_EQ(b.style(), Qt::NoBrush) << k;
    }
  }
}

// In the item grid a cancelled item is drawn white on red, the others in the grid's own colours.
TEST_F(JanelasComandos, TheSalesViewerDrawsACancelledItemWhiteOnRed)
{
  // The highest sequence of the sale is 9102, the second row of the item grid. The first item
  // stays untouched for comparison.
  Executa("update venda set dataemisao = current_date where codvenda = 811;"
          "update produtovenda set statusatualizado = true where sequencia = (select max(sequencia) from "
          "produtovenda where codvenda = 811)");
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  ASSERT_EQ(w.DBGridC1->rowCount(), 2);
  for (int c = 0; c < w.DBGridC1->columnCount(); ++c) {
    if (w.DBGridC1->isColumnHidden(c)) continue;
    // The two rows are compared column by column: the cancelled one must have both colours in each
    // visible cell, the other one no background of its own.
    const QTableWidgetItem* vivo = w.DBGridC1->item(0, c);
    const QTableWidgetItem* cancelado = w.DBGridC1->item(1, c);
    ASSERT_TRUE(vivo && cancelado) << c;
    EXPECT_EQ(cancelado->background().color(), QColor(Qt::red)) << c;
    EXPECT_EQ(cancelado->foreground().color(), QColor(Qt::white)) << c;
    EXPECT_EQ(vivo->background().style(), Qt::NoBrush) << c;
  }
}

// No button is the viewer's default: Enter in the number search presses nothing (it sent "Transmitir"),
// Enter on a button presses it, and Tab leaves the lists.
TEST_F(JanelasComandos, TheSalesViewerTakesEnterOnlyOnItsButtons)
{
  Executa("update venda set dataemisao = current_date where codvenda = 811");
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  w.edtNumeroNF->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.edtNumeroNF); }, 30000));
  QTest::keyClicks(w.edtNumeroNF, "41");
  Tecla(Qt::Key_Return);
  // An empty list of messages is the proof: had Enter pressed the send button, the refusal for a
  // sent sale would be in it, as it is further down.
  EXPECT_EQ(presenter->Textos(), QStringList{});
  EXPECT_TRUE(w.isVisible());
  // The three lists are tables, in which Tab would by default go from cell to cell; the focus must
  // be somewhere else after one press.
  for (QTableWidget* g : {w.DBGrid1, w.DBGridC2, w.DBGridC1}) {
    g->setFocus();
    Tecla(Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), g) << qPrintable(g->objectName());
  }
  w.btnTransmitir->setFocus();
  Tecla(Qt::Key_Return);
  // The same key on the focused button does press it. The refusal shows that the command ran, and
  // the viewer stays open for Esc.
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("NFC-e Transmitida Não Pode ser Transmitida!")});
  Tecla(Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// By keys alone: the list has the keyboard at the opening and its arrows choose the sale; each row is
// written in its status's colour; Tab visits the visible controls in reading order, each showing the focus
// and none resizing the window; the number search
// takes digits only and is cleared on entry; one Esc closes the window.
TEST_F(JanelasComandos, TheSalesViewerIsDrivenByKeysFromTheListAndColoursItsRows)
{
  // Gives the day four sales, 41 to 44, with four different states: sent, without a status row,
  // cancelled and in contingency. The numbers fix their places in the list.
  Executa("update venda set dataemisao = current_date where codvenda = 811;"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf, dataemisao) values "
          "(812, 1, 1, 42, 5, current_date), (813, 1, 1, 43, 6, current_date), (814, 1, 1, 44, 7, current_date);"
          "insert into nfce (codvenda, status) values (813, 'Cancelada'), (814, 'Contingência')");
  bv::ui::MarcaFocoBotoes(); // as the program's wiring does
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  ASSERT_EQ(w.DBGrid1->rowCount(), 4);
  ASSERT_TRUE(QTest::qWaitFor([&] { return TemTeclado(&w, w.DBGrid1); }, 30000)) << "the list has the keyboard";
  EXPECT_TRUE(bvtest::FocoVisivel()) << "and shows it";
  // The size is taken once the window is shown and has its keyboard; the walk with Tab compares
  // against it.
  const QSize tamanho = w.size();
  // The list opens on its last row, number 44. One step up gives row 2, whose number 43 must then
  // be shown in the sale's data.
  EXPECT_EQ(w.DBGrid1->currentRow(), 3);
  Tecla(Qt::Key_Up);
  EXPECT_EQ(w.DBGrid1->currentRow(), 2);
  EXPECT_EQ(w.lbNumeronf->text(), "43") << "the arrows choose the sale shown";
  const QStringList esperadas = {"41 Transmitida", "42 ", "43 Cancelada", "44 Contingência"};
  // The contingency sale has no colour of its own, so it is compared with the text colour of the
  // grid's palette. Cells without a brush are turned into that colour in the loop.
  const QColor normal = w.DBGrid1->palette().color(QPalette::Text);
  const QColor cores[] = {QColor(Qt::darkGreen), QColor(Qt::black), QColor(Qt::red), normal};
  for (int l = 0; l < 4; ++l) {
    EXPECT_EQ(w.DBGrid1->item(l, 0)->text() + " " + w.DBGrid1->item(l, 5)->text(), esperadas[l]);
    const QBrush b = w.DBGrid1->item(l, 0)->foreground();
    EXPECT_EQ(b.style() == Qt::NoBrush ? normal : b.color(), cores[l]) << qPrintable(esperadas[l]);
  }
  // The stops of Tab from the list, each visible, until it comes round again.
  QStringList paradas;
  // The walk starts on the list itself, which is why the first step is taken without looking at
  // the focus. It ends when the list is reached again, and the limit of 40 stops it if Tab never
  // gets back there.
  for (int i = 0; i < 40 && (paradas.isEmpty() || QApplication::focusWidget() != w.DBGrid1); ++i) {
    Tecla(Qt::Key_Tab);
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f && f->isVisible()) << "Tab stopped on a control no one sees";
    paradas << f->objectName();
    EXPECT_TRUE(bvtest::FocoVisivel()) << "the focus is not seen on " << qPrintable(f->objectName());
    // A change of layout is carried out by later events, so these are processed before the sizes
    // are compared.
    QApplication::processEvents();
    EXPECT_EQ(w.size(), tamanho) << "the focus on " << qPrintable(f->objectName()) << " resized the window";
  }
  // The type choice is missing from the stops because the order setting is off and the control is
  // hidden. The list closes the round as the last entry.
  EXPECT_EQ(paradas, (QStringList{"DBGridC2", "DBGridC1", "edtNumeroNF", "cbOrdem", "cbExibicao", "cbStatus",
                                  "edtDataInicial", "edtDataFinal", "btnPesquisarData", "cbCaixa",
                                  "btnTransmitir", "btnImprimir", "btnConsultar", "btnEMail", "btnCancelar",
                                  "btnInutilizar", "btnRecuperar", "btnRelatorios", "DBGrid1"}));
  // A number is left in the search so that its clearing on entry can be seen; an empty field would
  // pass in any case.
  w.edtNumeroNF->setText(QStringLiteral("99"));
  for (int i = 0; i < 3; ++i) Tecla(Qt::Key_Tab); // the payments, the items, the search
  ASSERT_EQ(QApplication::focusWidget(), w.edtNumeroNF);
  EXPECT_EQ(w.edtNumeroNF->text(), QString()) << "entering the search clears it";
  // Of the four characters typed the letter and the dash are dropped, leaving "42". The sale's
  // data follow the number found.
  QTest::keyClicks(QApplication::focusWidget(), "4a2-");
  EXPECT_EQ(w.edtNumeroNF->text(), "42");
  EXPECT_EQ(w.lbNumeronf->text(), "42");
  Tecla(Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible()) << "one Esc closes the viewer";
}

// " Dados da Venda " shows the chosen sale with the SEFAZ answer; the imported-table box appears only for a
// sale that came from a table order.
TEST_F(JanelasComandos, TheSalesViewerShowsTheSalesDataAndItsImportedTable)
{
  // Sale 811 gets a customer, a time, a rejection and a table order, while sale 812 has none of
  // these. The order and the table are deleted before the insert and again at the end, as SetUp
  // does not clear those tables; the order goes first because it refers to the table.
  Executa("update venda set dataemisao = current_date, horasaida = '10:42:05', codcliente = 50 "
          "where codvenda = 811;"
          "update nfce set status = 'Rejeitada', xmotivo = 'Rejeicao: Duplicidade de NF-e' where codvenda = 811;"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf, dataemisao) values "
          "(812, 1, 1, 42, 5, current_date);"
          "delete from pedido where codpedido = 77; delete from mesa where codmesa = 77;"
          "insert into mesa (codmesa, nome, status) values (77, 'Varanda 3', 'LIVRE');"
          "insert into pedido (codpedido, codmesa, codvenda, fechado, cancelado, dataemisao, datahoraabertura) "
          "values (77, 77, 811, true, false, current_date, '2026-03-04 19:30:00')");
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  ASSERT_EQ(w.DBGrid1->rowCount(), 2);
  // The viewer opens on the last sale, 812, which is the bare one: no customer, no answer and no
  // table box.
  EXPECT_EQ(w.DBGrid1->currentRow(), 1);
  EXPECT_EQ(w.lbNumeronf->text(), "42");
  EXPECT_EQ(w.lbCliente->text(), "Não Informado");
  EXPECT_EQ(w.lbXmotivo->text(), "");
  EXPECT_FALSE(w.gpMesaImportada->isVisible());
  // Moving to the other sale must fill the labels again and bring the table box up, so the same
  // window shows both cases.
  w.DBGrid1->selectRow(0);
  EXPECT_EQ(w.lbNumeronf->text(), "41");
  EXPECT_EQ(w.lbStatusVenda->text(), "Rejeitada");
  EXPECT_EQ(w.lbHorasaida->text(), "10:42:05");
  EXPECT_EQ(w.lbValortotalnf->text(), "30,00");
  EXPECT_EQ(w.lbCliente->text(), "ANA JANELA");
  EXPECT_EQ(w.lbXmotivo->text(), "Rejeicao: Duplicidade de NF-e");
  EXPECT_TRUE(w.gpMesaImportada->isVisible());
  EXPECT_EQ(w.lbMesaNome->text(), "Varanda 3");
  EXPECT_EQ(w.lbCodPedido->text(), "77");
  EXPECT_EQ(w.lbDataAbertura->text(), "04/03/2026 19:30:00");
  Executa("delete from pedido where codpedido = 77; delete from mesa where codmesa = 77");
}

// The status choice starts empty; the dates (both of them) win over the period, a bad date is refused, and
// the till choice lists another till's sales.
TEST_F(JanelasComandos, TheSalesViewerNarrowsByDatesAndTill)
{
  // The rows are placed so that each filter gives a different list: 42 and 43 lie in February
  // 2020, 41 is of today on till 1, and 44 is of today on till 2. Till 2 is deleted first in case
  // an earlier run left it.
  Executa("update venda set dataemisao = current_date where codvenda = 811;"
          "delete from caixa where codcaixa = 2;"
          "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status) values (2, '008', 1, 'Livre');"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf, dataemisao) values "
          "(812, 1, 1, 42, 5, '2020-02-10'), (813, 1, 1, 43, 5, '2020-02-20'), (814, 2, 1, 44, 5, current_date)");
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  EXPECT_EQ(w.cbStatus->currentIndex(), -1);
  EXPECT_EQ(w.cbStatus->itemText(0), "Todos");
  // Joins the numbers of the listed sales with commas, so the content and the order of the list
  // are compared in one text.
  auto numeros = [&] {
    QStringList n;
    for (int r = 0; r < w.DBGrid1->rowCount(); ++r) n << w.DBGrid1->item(r, 0)->text();
    return n.join(',');
  };
  EXPECT_EQ(numeros(), "41");
  EXPECT_EQ(w.cbCaixa->currentText(), "007");
  const struct {
    // A case holds the two dates, the numbers listed and the message. 2020 is a leap year, so
    // 29/02 is accepted and 31/02 refused. Up to the 15th only sale 42 of the 10th is found, up to
    // the 29th also 43 of the 20th. Where the dates do not count, the list falls back to the
    // current day, which is 41.
    const char *inicial, *final, *numeros, *mensagem;
  } casos[] = {{"01/02/2020", "15/02/2020", "42", ""},
               {"01/02/2020", "29/02/2020", "42,43", ""},
               {"01/02/2020", "", "41", ""}, // one date alone: the period again
               {"31/02/2020", "29/02/2020", "41", "Data Inicial Inválida!"},
               {"01/02/2020", "99/99/2020", "41", "Data Final Inválida!"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.inicial + std::string(" ") + c.final);
    presenter->vistos.clear();
    w.edtDataInicial->setText(QString::fromUtf8(c.inicial));
    w.edtDataFinal->setText(QString::fromUtf8(c.final));
    w.btnPesquisarData->click();
    EXPECT_EQ(numeros(), c.numeros);
    EXPECT_EQ(presenter->Textos().join('|'), QString::fromUtf8(c.mensagem));
  }
  w.edtDataInicial->setText(QStringLiteral("01/02/2020"));
  w.edtDataFinal->setText(QStringLiteral("29/02/2020"));
  w.btnPesquisarData->click();
  EXPECT_EQ(numeros(), "42,43");
  // Two dates typed win at any reopening, also without the search button; a wrong one gives the period.
  for (const auto& [final, esperados] : {std::pair{"15/02/2020", "42"}, std::pair{"99/99/2020", "41"}}) {
    SCOPED_TRACE(final);
    presenter->vistos.clear();
    w.edtDataFinal->setText(QString::fromUtf8(final));
    // Changing the order is used to open the list again without the search button. The index goes
    // from 0 to 2 or back, so it really changes each time; setting the same index would send no
    // signal and open nothing.
    w.cbOrdem->setCurrentIndex(w.cbOrdem->currentIndex() == 0 ? 2 : 0);
    EXPECT_EQ(numeros(), esperados);
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  }
  w.edtDataFinal->setText(QStringLiteral("29/02/2020"));
  w.cbExibicao->setCurrentIndex(1); // a period clears the dates
  // An empty date field reads "//", the separators that remain when the digits are gone. This is
  // why the two fields together read "////" further down.
  EXPECT_EQ(w.edtDataInicial->text(), "//");
  EXPECT_EQ(numeros(), "41");
  // So does a type.
  w.edtDataInicial->setText(QStringLiteral("01/02/2020"));
  w.edtDataFinal->setText(QStringLiteral("29/02/2020"));
  w.cbTipo->setCurrentIndex(1);
  EXPECT_EQ(w.edtDataInicial->text() + w.edtDataFinal->text(), "////");
  w.cbTipo->setCurrentIndex(0);
  EXPECT_EQ(numeros(), "41");
  w.cbCaixa->setCurrentText(QStringLiteral("008"));
  // The choice of the till is handed on to the rules as the code 2, while the operator sees the
  // number 008.
  EXPECT_EQ(regras.CodCaixa, 2);
  EXPECT_EQ(numeros(), "44");
  w.btnTransmitir->click(); // another till's sale
  EXPECT_EQ(presenter->Textos().last(), "Operação Não Permitida, Venda Efetuada Em Outro Caixa!");
  // The sales are deleted before the till they refer to. SetUp takes away till 1 only, so till 2
  // is removed here.
  Executa("delete from venda where codvenda in (812, 813, 814); delete from caixa where codcaixa = 2");
}

// "Recuperar" that takes a sale up ends the viewer; refused, the viewer stays.
TEST_F(JanelasComandos, TheSalesViewerEndsWhenASaleIsTakenUp)
{
  // Sale 812 has no status row and can be taken up, while 811 has been sent and cannot. Both are
  // in the same list, so the refusal and the success are tried in one window.
  Executa("update venda set dataemisao = current_date where codvenda = 811;"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, valortotalnf, dataemisao) values "
          "(812, 1, 1, 42, 5, current_date)");
  Liga("configuracao", "supervisor", "false"); // the shift opens for the sale taken up
  EntraOperador();
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  ASSERT_EQ(w.DBGrid1->rowCount(), 2);
  // The first row is number 41, the sent sale. Its refusal must leave the viewer open with a
  // message and nothing else.
  w.DBGrid1->setCurrentCell(0, 0);
  w.btnRecuperar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Venda já Transmitida")});
  EXPECT_TRUE(w.isVisible());
  presenter->vistos.clear();
  w.DBGrid1->setCurrentCell(1, 0);
  w.btnRecuperar->click();
  EXPECT_FALSE(w.isVisible()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  // Taking the sale up is seen on the till's row: it is in a sale, and the sale is 812. The window
  // alone ending as accepted would not show which sale was taken.
  EXPECT_EQ(Texto("select status || '|' || codvenda from caixa where codcaixa = 1"), "Em Venda|812");
  Executa("delete from venda where codvenda = 812");
}

// The chosen sale's items and payments beside the list; with the order check on, the " Tipo " choice,
// whose "Pedido" lists orders and shows the payment change and (with the kitchen-display mark) the
// responsible employee.
TEST_F(JanelasComandos, TheSalesViewerShowsTheSalesDetailsAndTheOrderTypesMenus)
{
  // The item numbers become 1 and 2, from 9101 - 9100 and 9102 - 9100, and so differ from the
  // sequences. The first column of the item grid can then be told apart from the row's key.
  Executa("update venda set dataemisao = current_date where codvenda = 811;"
          "update produtovenda set codprodutovenda = sequencia - 9100 where codvenda = 811");
  VendasComoPedido(QStringLiteral("update configuracao2 set pdv_alterar_status_visor = true"));
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  ASSERT_EQ(w.DBGridC1->rowCount(), 2);
  EXPECT_EQ(w.DBGridC1->item(1, 0)->text(), "2") << "the item number, not the row's key";
  ASSERT_EQ(w.DBGridC2->rowCount(), 1);
  EXPECT_EQ(w.DBGridC2->item(0, 0)->text(), "Cartão");
  EXPECT_EQ(w.DBGridC2->item(0, 1)->text(), "30,00");
  EXPECT_TRUE(w.cbTipo->isVisible());
  // The list's own menu: contingency in and out, and the order selection only for orders.
  EXPECT_EQ(w.DBGrid1->contextMenuPolicy(), Qt::CustomContextMenu);
  QStringList lista;
  for (const QAction* a : w.menuLista->actions()) lista << a->text();
  EXPECT_EQ(lista, (QStringList{QStringLiteral("Entrar em Contingência"), QStringLiteral("Sair de Contingência"),
                                QStringLiteral("Selecionar Pedido para Transformar em NFC-e")}));
  // The actions exist from the start and are shown or hidden with the type, so the texts of the
  // menu listed above include entries the operator does not see yet.
  EXPECT_FALSE(w.acSelecionarPedido->isVisible());
  EXPECT_FALSE(w.acTrocarPagamento->isVisible());
  EXPECT_FALSE(w.acInformarResponsavel->isVisible());
  EXPECT_FALSE(w.acCancelarItem->isVisible());
  EXPECT_FALSE(w.acAlterarQuantidade->isVisible());
  EXPECT_TRUE(w.DBGridC1->isColumnHidden(5)) << "no S.V column";
  w.cbTipo->setCurrentText(QStringLiteral("Pedido"));
  EXPECT_TRUE(regras.Pedido);
  // Sale 811 is still in its NFC-e series, so no order is found and the item grid is emptied along
  // with the list. The menus follow the type, not the rows found.
  EXPECT_EQ(w.DBGrid1->rowCount(), 0);
  EXPECT_EQ(w.DBGridC1->rowCount(), 0);
  EXPECT_TRUE(w.acTrocarPagamento->isVisible());
  EXPECT_TRUE(w.acSelecionarPedido->isVisible());
  EXPECT_TRUE(w.acInformarResponsavel->isVisible());
  EXPECT_TRUE(w.acAlterarStatusVisor->isVisible());
  EXPECT_TRUE(w.acCancelarItem->isVisible());
  EXPECT_TRUE(w.acAlterarQuantidade->isVisible());
  EXPECT_FALSE(w.DBGridC1->isColumnHidden(5)) << "the S.V column";
  // Without the kitchen display an order's items offer the cancelling and the quantity only.
  Executa("update configuracao2 set pdv_alterar_status_visor = false");
  RelerConfiguracao();
  // The menus are arranged when the type changes. The choice therefore goes to "NFC-e" and back to
  // "Pedido"; choosing the type already shown would send no signal and the new setting would not
  // be seen.
  w.cbTipo->setCurrentText(QStringLiteral("NFC-e"));
  w.cbTipo->setCurrentText(QStringLiteral("Pedido"));
  EXPECT_TRUE(w.acCancelarItem->isVisible());
  EXPECT_TRUE(w.acAlterarQuantidade->isVisible());
  EXPECT_FALSE(w.acAlterarStatusVisor->isVisible());
  EXPECT_FALSE(w.acInformarResponsavel->isVisible());
  EXPECT_TRUE(w.DBGridC1->isColumnHidden(5)) << "no S.V column";
  DesfazVendasComoPedido();
}

// "Trocar Pagamento" on a closed order's selected payment line asks the window for that line and, once it
// shuts, the payment list shows what the line became.
TEST_F(JanelasComandos, TheSalesViewerReadsAnOrdersPaymentsAgainAfterTheChange)
{
  // The sale is made a closed order in two steps: its status here, its series in the settings text
  // of the next call, which runs after series 90 has been created.
  Executa("update venda set dataemisao = current_date where codvenda = 811;"
          "update nfce set status = 'Fechado' where codvenda = 811");
  VendasComoPedido(QStringLiteral("update configuracao set cancelamentosenha = false;"
                                  "update venda set codmodeloserie = 90 where codvenda = 811"));
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  w.cbTipo->setCurrentText(QStringLiteral("Pedido"));
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  ASSERT_EQ(w.DBGridC2->rowCount(), 1);
  EXPECT_EQ(w.DBGridC2->item(0, 0)->text(), "Cartão");
  int pedida = 0;
  // This function acts for the payment window: it notes which line was asked for, changes that
  // line in the table and returns true. The viewer is told nothing of the new form of payment, so
  // the grid can show it only by reading the payments again.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    pedida = dynamic_cast<TPedidoTrocarPagamentoPDVPedido&>(p).codpgtomovimentoecf;
    Executa("update pgtomovimentoecf set formapagamento = 'Dinheiro' where codpgtomovimentoecf = 81");
    return true;
  });
  w.acTrocarPagamento->trigger();
  // The request must be a single one, for the line selected in the payment list, number 81.
  EXPECT_EQ(presenter->janelasVistas, QStringList{QStringLiteral("TFTrocarPagamentoPDVPedido")});
  EXPECT_EQ(pedida, 81);
  ASSERT_EQ(w.DBGridC2->rowCount(), 1);
  EXPECT_EQ(w.DBGridC2->item(0, 0)->text(), "Dinheiro") << "the payment list read again";
  DesfazVendasComoPedido();
}

// An item command shows the items read again, the cursor on the item it worked on.
TEST_F(JanelasComandos, TheSalesViewerShowsAnItemCommandsResultOnItsItem)
{
  Executa("update venda set dataemisao = current_date where codvenda = 811;"
          "update nfce set status = 'Fechado' where codvenda = 811");
  VendasComoPedido(QStringLiteral("update configuracao2 set pdv_alterar_status_visor = true;"
                                  "update venda set codmodeloserie = 90 where codvenda = 811"));
  TVisualizarVendasRegras regras;
  TFVisualizarVendas w(regras);
  Mostra(w);
  w.cbTipo->setCurrentText(QStringLiteral("Pedido"));
  ASSERT_EQ(w.DBGrid1->rowCount(), 1);
  ASSERT_EQ(w.DBGridC1->rowCount(), 2);
  // The same command is run twice on the same item: the first run sets the mark and the second
  // takes it off. The first item must stay without a mark both times.
  for (const char* marca : {"***", ""}) {
    SCOPED_TRACE(marca);
    w.DBGridC1->selectRow(1);
    w.acAlterarStatusVisor->trigger();
    // Reading the items again fills the grid anew, which could put the cursor back on the first
    // row; it has to be on the item the command worked on.
    EXPECT_EQ(w.DBGridC1->currentRow(), 1);
    EXPECT_EQ(w.DBGridC1->item(1, 5)->text(), QString::fromUtf8(marca)) << "the items read again";
    EXPECT_EQ(w.DBGridC1->item(0, 5)->text(), "");
  }
  DesfazVendasComoPedido();
}

// The payment menu offers "Cancelar Transação TEF" as it opens, only for a card line not yet reversed of a
// sale no longer valid.
TEST_F(JanelasComandos, TheSalesViewersPaymentMenuOffersTheCardReversalOnlyWhereItApplies)
{
  // The first case meets the conditions, and each of the others breaks one of them: the sale is
  // still valid, the line has a reversal number (8) already, or it has no card answer (0).
  const struct {
    const char* status;
    int codrespostatef, cancelamento;
    bool oferecido;
  } casos[] = {{"Cancelada", 7, 0, true}, {"Transmitida", 7, 0, false}, {"Cancelada", 7, 8, false},
               {"Cancelada", 0, 0, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.status) + " " + std::to_string(c.codrespostatef) + " " +
                 std::to_string(c.cancelamento));
    Executa("update venda set dataemisao = current_date where codvenda = 811");
    Executa("update nfce set status = :s where codvenda = 811", {{"s", QString::fromUtf8(c.status)}});
    Executa("update pgtomovimentoecf set codrespostatef = :r, codrespostatefcancelamento = :c "
            "where codpgtomovimentoecf = 81",
            {{"r", c.codrespostatef}, {"c", c.cancelamento}});
    TVisualizarVendasRegras regras;
    TFVisualizarVendas w(regras);
    Mostra(w);
    ASSERT_EQ(w.DBGridC2->rowCount(), 1);
    // The entry is first given the opposite of what is expected. A menu that did not decide as it
    // opens would keep that state and fail in either direction.
    w.acCancelarTransacaoTEF->setVisible(!c.oferecido); // what the menu showed before
    w.DBGridC2->setFocus();
    // The menu is asked for by an event sent to the grid, as the menu key would do. The event goes
    // through the grid's own menu request, where the entry's state is worked out.
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(2, 2));
    QApplication::sendEvent(w.DBGridC2, &menu);
    EXPECT_TRUE(w.menuPagamentos->isVisible());
    EXPECT_EQ(w.acCancelarTransacaoTEF->isVisible(), c.oferecido);
    // The menu is closed before its window goes away at the end of the round.
    w.menuPagamentos->close();
  }
}

// The widest ordinary values a till shows: a full name, a CPF, a long description, amounts in the
// thousands, a SEFAZ rejection; each window shows every title, value and caption whole, and the whole
// window inside the till's screen.
TEST_F(JanelasComandos, TheWindowsShowTheirWidestOrdinaryValuesWhole)
{
  // The amounts still fit together: 2 * 1234.56 = 2469.12, plus the other item's 10 gives 2479.12,
  // and 3000 paid leaves 520.88 of change. The number of the sale has nine digits, and the import
  // entry near the end searches for exactly that number.
  Executa("update produto set descricao = 'Café Torrado Extra Forte Moído 500g' where codproduto = 701;"
          "update produtovenda set quantidade = 2, valorunitario = 1234.56, valortotal = 2469.12 where codvenda = "
          "811 and sequencia = 9102;"
          "update venda set dataemisao = current_date, numeronf = 123456789, valortotalnf = 2479.12, codcliente = "
          "50 where codvenda = 811;"
          "update cliente set razaosocialnome = 'Maria Aparecida dos Santos Oliveira' where codcliente = 50;"
          "update pgtomovimentoecf set valorpago = 3000, troco = 520.88, formapagamento = 'Dinheiro' where "
          "codvenda = 811");
  bv::LigaFrameUi(); // the frame's window routines, as the program wires them
  // An entry has a name for the failure message and a function that opens its window, fills it and
  // returns the texts that are cut. The functions run in the order of the table on the same
  // database, so what one of them leaves stored or switched on holds for the ones after it.
  const struct {
    const char* janela;
    std::function<QStringList()> abre;
  } janelas[] = {
      {"Movimentações",
       [] {
         TVisualizarVendasRegras regras;
         TFVisualizarVendas w(regras);
         Mostra(w);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Movimentações com Tipo",
       [this] {
         Liga("configuracao2", "conferenciapdv"); // sales may be finished as orders: " Tipo " shown
         TVisualizarVendasRegras regras;
         TFVisualizarVendas w(regras);
         Mostra(w);
         const auto* tipo = w.findChild<QComboBox*>(QStringLiteral("cbTipo"));
         EXPECT_TRUE(tipo && tipo->isVisible());
         EXPECT_LE(w.frameGeometry().width(), w.screen()->availableGeometry().width()) << "wider than the screen";
         return bvtest::CortadosNaTela(&w);
       }},
      {"Movimentações com o Retorno Sefaz de uma rejeição",
       [] {
         // The long answer contains a bracketed key without blanks, which a label cannot break at
         // a word. It is taken away again once the window has been measured, so the later windows
         // do not see it.
         Executa("update nfce set xmotivo = 'Rejeição: Duplicidade de NF-e, com diferença na Chave de Acesso "
                 "[chNFe:35261211222333000181650010001234561123456780][nRec:351000012345678]' where codvenda = 811");
         TVisualizarVendasRegras regras;
         TFVisualizarVendas w(regras);
         Mostra(w);
         const auto* motivo = w.findChild<QLabel*>(QStringLiteral("lbXmotivo"));
         // The label must hold the rejection before the result counts; an empty label would never
         // be cut.
         EXPECT_TRUE(motivo && motivo->text().startsWith(QStringLiteral("Rejeição")));
         QStringList r = bvtest::CortadosNaTela(&w);
         Executa("update nfce set xmotivo = null where codvenda = 811");
         return r;
       }},
      {"Desc. / Acr. Item",
       [] {
         TDescAcrescProdutoRegras regras;
         regras.CodVenda = 811;
         TFDescAcrescProduto w(regras);
         Mostra(w);
         QTest::keyClicks(QApplication::focusWidget(), "2");
         Tecla(Qt::Key_Return);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Quitar Contas A Receber",
       [] {
         // The account of customer 50 gets a document, an instalment and amounts of five digits
         // before the decimals. It must be stored before the rules load the customer's accounts,
         // as the window shows what they loaded.
         Executa("update contasareceber set documento = '123456/10', parcela = '10/12', dataemissao = current_date, "
                 "datavencimento = current_date + 300, valor = 12345.67, valortotal = 12345.67, valorresto = "
                 "12345.67, situacao = '0', codvenda = 811 where codcliente = 50");
         TQuitaContaReceberRegras r;
         r.CarregaContasCliente(50);
         TFQuitaContaAReceber w(r);
         Mostra(w);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Lista Medicamentos Venda",
       [] {
         farmacia::TListaMedicamentosRegras r;
         // The pharmacy windows are fed by putting a row straight into the rules object, without
         // the database. The row has to be there before the window is built from it.
         farmacia::TListaMedicamentosRegras::Linha l;
         l.Numeroreceituario = QStringLiteral("2026123456");
         l.Codproduto = 1234567;
         l.Descricao = QStringLiteral("Amoxicilina + Clavulanato de Potássio 875mg");
         l.Quantidade = 12;
         l.Controlado = l.Antimicrobiano = true;
         l.Registroms = QStringLiteral("1057304240011");
         r.Linhas = {l};
         farmacia::ui::TFListaMedicamentos w(r);
         Mostra(w);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Pesquisa Prescritor",
       [] {
         farmacia::TPesquisaPrescritorRegras r;
         farmacia::TPrescritor p;
         p.Codprescritor = 123456;
         p.Nomeprescritor = QStringLiteral("Maria Aparecida dos Santos Oliveira");
         p.Conselho = QStringLiteral("CRMV");
         p.Inscricao = QStringLiteral("1234567890");
         p.Uf = QStringLiteral("SP");
         // The same row goes into both lists of the rules, the complete one and the one shown, so
         // that they agree.
         r.Todos = r.Linhas = {p};
         farmacia::ui::TFPesquisaPrescritor w(r);
         Mostra(w);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Lista Farmácia Popular",
       [] {
         farmacia::TListaFPRegras r;
         farmacia::TListaFPRegras::Linha l;
         l.S.Datapedido = QDateTime::currentDateTime();
         l.S.Nsu = QStringLiteral("123.456.789.012.345");
         l.S.Cpf = QStringLiteral("111.444.777-35");
         l.S.Cliente = QStringLiteral("Maria Aparecida dos Santos Oliveira");
         l.S.Valordatasus = 1234.56;
         l.S.Valorcliente = 1234.56;
         l.S.Descmensagemerro = QStringLiteral("Solicitação autorizada");
         l.Vendedor = QStringLiteral("Vendedor Farmácia");
         l.Codvenda = 811;
         r.Linhas = {l};
         farmacia::ui::TFListaFP w(r);
         Mostra(w);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Lista Ordenação Filtro",
       [this] {
         // The stored ordering belongs to the module "Bairro", the same name the window is given;
         // its long description is the value being measured.
         Executa("delete from ordenacaocampo; delete from ordenacao;"
                 "insert into ordenacao (modulo, tipo, nomeordenacao, posicionainiciolista) values ('Bairro', "
                 "'ordenacao', 'Taxa de Entrega da Maior para a Menor', true)");
         bv::retaguarda::TContextoRetaguarda ctx{Conexao(), {911, QStringLiteral("Bia"), false}};
         TFListaOrdenacao w(ctx, QStringLiteral("Bairro"), {}, {});
         Mostra(w);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Selecionar Cliente",
       [this] {
         Executa("update cliente set telefone = '(11)3456-7890', celular = '(11)98765-4321' where codcliente = 50");
         // The query is declared before the rules that use it and the rules before the window, so
         // they are destroyed in the opposite order and none outlives what it works on.
         bv::db::Query lista(Conexao());
         lista.SetSQL(QStringLiteral("select codcliente, codigoficha, razaosocialnome, cnpjcpf, telefone, celular, "
                                     "inativo from cliente"));
         TSelecionaClienteRegras r(lista, TConfigSelecionaCliente{});
         TFSelecionaCliente w(r);
         Mostra(w);
         // The list holding the keyboard is drawn in bold: its values are measured so.
         w.DBGrid1->setFocus();
         return bvtest::CortadosNaTela(&w);
       }},
      {"Seleciona Mesa Entrega",
       [this] {
         // The tables are emptied from the payments down to the tables of the room, because each
         // refers to one of those after it. One open table, one order and one payment then fill
         // both grids.
         Executa("delete from pagamentoparcial; delete from produtopedido; delete from pedido; delete from mesa;"
                 "insert into formapagamento (codformapagamento, descricao, nomepagamentonfce) values (93, "
                 "'Cartão de Crédito', 'Cartão de Crédito') on conflict do nothing;"
                 "insert into mesa (codmesa, nome, status) values (1, '120', 'ABERTA');"
                 "insert into pedido (codpedido, codmesa, fechado, cancelado, dataemisao, valortotalnf, codcliente) "
                 "values (1, 1, true, false, current_date, 12345.67, 50);"
                 "insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado) values "
                 "(1, 93, 12345.67, 0, false)");
         Liga("configuracao", "importarcomandamesabalcao");
         TFSelecionaMesaEntrega w;
         Mostra(w);
         // The row counts come before the measuring, because an empty grid has no value that could
         // be cut and would pass without showing anything.
         EXPECT_EQ(w.dlListaMesaEntrega->rowCount(), 1);
         EXPECT_EQ(w.dgListaPagamento->rowCount(), 1);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Reimprimir Cupom Gerencial",
       [] {
         TReimprimirGerencialRegras regras;
         TFReimprimirGerencial w(regras);
         Mostra(w);
         EXPECT_EQ(w.DBGrid1->rowCount(), 1);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Cupom De Troca",
       [] {
         TCupomDeTrocaRegras regras;
         regras.CodVenda = 811;
         TFCupomDeTroca w(regras);
         Mostra(w);
         EXPECT_EQ(w.DBGrid1->rowCount(), 2);
         return bvtest::CortadosNaTela(&w);
       }},
      {"Itens Cupom Anterior",
       [] {
         TItensCupomAnteriorRegras regras;
         TFItensImportarCupomAnterior w(regras);
         Mostra(w);
         w.cbCaixa->setCurrentIndex(w.cbCaixa->findText("007"));
         // The sale is found by typing its new number, so the number field is measured with nine
         // digits in it and the grid with the wide item values.
         QTest::keyClicks(w.edtNumeroNF, "123456789");
         w.btnLocalizar->click();
         EXPECT_EQ(w.DBGrid1->rowCount(), 2);
         return bvtest::CortadosNaTela(&w);
       }},
  };
  // The windows are compared one after another without stopping at a failure, so one run reports
  // the cut texts of each window under its name.
  for (const auto& j : janelas) EXPECT_EQ(j.abre(), QStringList{}) << j.janela;
}

} // namespace

} // namespace test_comandos_ui
