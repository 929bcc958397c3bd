// The quick customer registration window offscreen, online and offline: its fields, marks and code label
// by the settings, typing into the row, the document left, the neighbourhood search and the city picker,
// "Confirmar" and "Cancelar" as the only ways out.
#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/uCadastroClienteUtil.h"
#include "backoffice/ui/uPesquisaPadrao.h"
#include "frame/uDMUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/uSelecioneacidadeRegras.h"
#include "frame/ui/bvLigacaoFrameUi.h"
#include "platform/db/Field.h"
#include "support/bvTestBanco.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace test_cadastrocliente {

// Qt aborts when a widget is constructed before a QApplication exists, and each test below builds
// a window.
BVTEST_USE_QAPPLICATION();

namespace banco = bvtest::banco;

// Each test starts from the same few rows, a new data module and a new presenter. The order inside
// a test matters: Config first, then Pedido to open the row, then the window on that row, and
// show() last, since the window takes its settings when shown.
class CadastroClienteJanela : public ::testing::Test {
protected:
  void SetUp() override
  {
    bv::LigaFrameUi(); // the keyboard panel's hiding and the city pickers
    // The tests count on these numbers. setval marks 100 as used, so the next customer code is
    // 101. Ana's card number 41 makes 42 the next one, and the emitter's city 2 makes "Bertioga -
    // SP" the city of a new customer online. The name of neighbourhood 4 has 54 characters, over
    // the 41 that the customer's column takes.
    banco::Exec(
        "delete from contasareceber; delete from cliente; delete from cidade; delete from bairro; "
        "delete from emitente; "
        "insert into cidade (codcidade, nomecidade, uf) values (1, 'Santos', 'SP'), (2, 'Bertioga', 'SP');"
        "insert into emitente (codemitente, codcidade) values (1, 2);"
        "insert into bairro (codbairro, nome, taxa) values (1, 'Centro', 5), (3, 'Batel', 6), "
        "(4, 'Conjunto Habitacional Residencial Jardim das Palmeiras', 9);"
        "insert into cliente (codcliente, razaosocialnome, cnpjcpf, codigoficha) values "
        "(5, 'Ana', '111.444.777-35', 41);"
        "select setval(pg_get_serial_sequence('cliente', 'codcliente'), 100)");
    Config(false, false, false, false);
    dm = std::make_unique<TDMUteis>(nullptr, &banco::Conexao());
    presenter = bvtest::PresenterTeste::Instala();
  }
  void TearDown() override
  {
    // The presenter is installed for the whole process, so it is taken out here; otherwise it
    // would stay in place after the test that made it.
    bv::ui::SetPresenter(nullptr);
    dm.reset();
  }
  // The updates have no where clause, so whatever rows the two settings tables hold all change. A
  // window already shown keeps the settings it took, so a test that wants them in force calls this
  // before show().
  static void Config(bool facultativo, bool nascimento, bool telefone, bool ficha)
  {
    banco::Exec(
        QStringLiteral("update configuracao2 set pdv_cadastrocliente_campos_facultativo = :facultativo, "
                       "pdvexibecodfichacliente = :ficha"),
        {{"facultativo", facultativo}, {"ficha", ficha}});
    banco::Exec(QStringLiteral("update configuracao set pdvdatanascimentoclienteobrigatoria = :nascimento, "
                               "pdvtelefoneclienteobrigatorio = :telefone"),
                {{"nascimento", nascimento}, {"telefone", telefone}});
  }
  // The row as the frame's routines hand it: a new one, or the customer's in edit mode.
  std::unique_ptr<TPedidoCadastroCliente> Pedido(bool offline, int codigo = 0)
  {
    // There is one TabCliente for the whole fixture and the request only refers to it. A second
    // call closes the row of the first, so a window must be finished with before the next request
    // is made. Code 0 matches no customer, which leaves the query empty and ready for Append.
    bv::db::Query& t = dm->TabCliente;
    t.Close();
    t.ParamByName("codcliente").SetAsInteger(codigo);
    t.Open();
    if (codigo == 0)
      t.Append();
    else
      t.Edit();
    // Closed and opened again so that cities inserted or deleted since the last request are seen
    // by the city box.
    dm->QListaCidade.Close();
    dm->QListaCidade.Open();
    return std::make_unique<TPedidoCadastroCliente>(offline, t, dm->QListaCidade);
  }
  static bool Marcado(TDadosControleC* c) { return c->_01Obrigatorio(); }
  // Hands the control a FocusOut directly, so its leaving code runs although the keyboard focus
  // has not moved. A change in focusWidget() after this call therefore comes from the window
  // itself and not from the helper.
  static void Sai(QWidget* w)
  {
    QFocusEvent sai(QEvent::FocusOut);
    QApplication::sendEvent(w, &sai);
  }
  // Messages pile up in the presenter during a test. The last one may therefore be older than the
  // step being checked, which is why some steps clear the list first.
  QString Ultima() const { return presenter->vistos.empty() ? QString() : presenter->vistos.back().Texto; }

  // Requests hold references into this module, so it has to outlive them. The tests keep requests
  // and windows as locals, which are gone before TearDown resets it.
  std::unique_ptr<TDMUteis> dm;
  std::shared_ptr<bvtest::PresenterTeste> presenter;
};

// One window is built per row of the table, checked against expectations computed from that row's
// flags, and cancelled. Cancelling drops the pending row, so the next turn starts from the same
// database.
TEST_F(CadastroClienteJanela, FieldsMarksAndTheCodeLabelFollowTheSettingsOnlineAndOffline)
{
  struct Caso {
    const char* nome;
    bool offline, facultativo, nascimento, telefone, ficha;
  };
  // The flags are chosen to separate the rules. The second row asks for birth date and phone while
  // making fields optional, and online the optional setting wins. The third has the same optional
  // setting offline, where it is ignored and the phone stays marked.
  const Caso casos[] = {
      {"online, every field", false, false, true, false, true},
      {"online, only the name", false, true, true, true, false},
      {"offline", true, true, false, true, false},
      {"offline, the date of birth and the card number", true, false, true, false, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Config(c.facultativo, c.nascimento, c.telefone, c.ficha);
    auto p = Pedido(c.offline);
    TFCadastroClienteUtil w(*p);
    w.move(0, 0); // centred on the screen wherever it was put
    w.show();
    EXPECT_EQ(w.windowTitle(), "Cadastrar Cliente");
    // A fixed-size tool window without a system menu or close button, in the middle of the screen.
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w.windowFlags() & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
    // Centres are computed in whole pixels, so odd and even sizes can differ by a pixel on each
    // axis; a distance of 2 allows for that.
    EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
    EXPECT_EQ(w.btnConfirmar->text(), "Confirmar");
    EXPECT_EQ(w.btnCancelar->text(), "Cancelar");
    EXPECT_EQ(w.objectName(), c.offline ? "FCadastroClienteUtilOffline" : "FCadastroClienteUtil");
    EXPECT_EQ(w.focusWidget(), w.DBRAZAOSOCIALNOME);
    QTest::keyClick(w.DBRAZAOSOCIALNOME, Qt::Key_Return);
    EXPECT_EQ(w.focusWidget(), w.DBCNPJCPF) << "Enter moves to the next field";
    // Enter has moved the focus to the document, so it is put back on the name before the
    // remaining checks.
    w.DBRAZAOSOCIALNOME->setFocus();
    // Labels and sizes.
    const std::vector<std::tuple<TDBEditC*, const char*, int>> edits = {
        {w.DBRAZAOSOCIALNOME, "Razão Social / Nome", 65},
        {w.DBCNPJCPF, "CPF / CNPJ", 18},
        {w.DBORGAOEMISSOR, "Órg. Emissor", 5},
        {w.DBLOGRADOURO, "Endereço", 41},
        {w.DBNUMERO, "Nº", 20},
        {w.DBCOMPLEMENTO, "Complemento", 40},
        {w.DBBAIRRO, "Bairro", 41},
        {w.DBTELEFONE, "Telefone", 14},
        {w.DBCELULAR, "Celular", 14},
        {w.DBCONTATO, "Contato", 30},
        {w.DBEMAIL, "E-Mail", c.offline ? 100 : 1000},
        {w.DBPONTOREFERENCIA, "Ponto de Referência", 41}};
    for (const auto& [e, rotulo, tamanho] : edits) {
      ASSERT_NE(e->_02Titulo, nullptr) << rotulo;
      EXPECT_EQ(e->_02Titulo->text(), QString::fromUtf8(rotulo));
      EXPECT_EQ(e->maxLength(), tamanho) << rotulo;
    }
    EXPECT_EQ(w.DBINSCRICAOESTADUALRG->maxLength(), 20);
    // The caption of this field is a separate label of the window, which is why it is looked for
    // further down among all the QLabels by its text.
    EXPECT_EQ(w.DBINSCRICAOESTADUALRG->_02Titulo, nullptr) << "no caption label of its own";
    // In a Qt mask each 9 demands a digit, and the part after the semicolon is the character shown
    // for a blank.
    EXPECT_EQ(w.DBCEP->inputMask(), "99999-999;_");
    EXPECT_EQ(w.DBNASCIMENTO->_02Titulo->text(), "Data Nascimento");
    EXPECT_EQ(w.DBCIDADE->_02Titulo->text(), "Cidade");
    QStringList ufs;
    for (int i = 0; i < w.DBUFEXPEDITOR->count(); ++i) ufs << w.DBUFEXPEDITOR->itemText(i);
    // The text begins with a comma, so the split yields an empty first item: the box must offer
    // the choice of no state before the list.
    EXPECT_EQ(ufs, QStringLiteral(",AC,AL,AM,AP,BA,CE,DF,ES,EX,GO,MA,MG,MS,MT,PA,PB,PE,PI,PR,RJ,RN,RO,RR,RS,SC,SE,SP,TO")
                       .split(u','));
    // Just the two seeded cities; the lookup adds no empty entry of its own.
    EXPECT_EQ(w.DBCIDADE->count(), 2);
    EXPECT_FALSE(w.DBCODIGO->isEnabled());
    // What only the online window has; the keyboard only in the touch modes.
    for (QWidget* o : std::initializer_list<QWidget*>{w.DBLIMITE, w.DBDIAFIXOARECEBER, w.DBESTILOCLIENTE,
                                                      w.DBTIPOCLIENTE, w.btnPesquisaBairro})
      EXPECT_EQ(o->isVisible(), !c.offline) << o->objectName().toStdString();
    EXPECT_FALSE(w.pnTeclado->isVisible());
    if (!c.offline) // the touch modes' keyboard is the full one
      EXPECT_NE(w.pnTeclado->findChild<QPushButton*>("teclaÇ"), nullptr);
    if (!c.offline) EXPECT_EQ(w.DBLIMITE->_02Titulo->text(), "Limite");
    if (!c.offline) {
      const std::pair<TDadosControleC*, const char*> online[] = {{w.DBDIAFIXOARECEBER, "Dia Fixo A Receber"},
                                                                 {w.DBESTILOCLIENTE, "Estilo Cliente"},
                                                                 {w.DBTIPOCLIENTE, "Tipo Cliente"}};
      for (const auto& [controle, rotulo] : online) {
        ASSERT_NE(controle->_02Titulo, nullptr) << rotulo;
        EXPECT_EQ(controle->_02Titulo->text(), QString::fromUtf8(rotulo));
      }
    }
    EXPECT_EQ(w.DBCEP->_02Titulo->text(), "CEP");
    EXPECT_EQ(w.DBUFEXPEDITOR->_02Titulo->text(), "UF");
    EXPECT_EQ(w.lbCodigo->text(), c.ficha ? "Cód. Ficha" : "Código");
    bool rotuloInscricao = false;
    for (QLabel* l : w.findChildren<QLabel*>()) rotuloInscricao |= l->text() == QStringLiteral("Insc. Est. / RG");
    EXPECT_TRUE(rotuloInscricao);
    for (TDBEditC* numeros : {w.DBTELEFONE, w.DBCELULAR, w.DBLIMITE})
      EXPECT_TRUE(numeros->_03SomenteNumeros) << numeros->objectName().toStdString();
    // Marks.
    const bool todos = !c.offline && !c.facultativo;
    // Name and city are marked online even when the other fields are optional, and offline neither
    // is marked.
    EXPECT_EQ(Marcado(w.DBRAZAOSOCIALNOME), !c.offline);
    EXPECT_EQ(Marcado(w.DBCIDADE), !c.offline);
    for (TDadosControleC* m : std::initializer_list<TDadosControleC*>{
             w.DBCNPJCPF, w.DBINSCRICAOESTADUALRG, w.DBLOGRADOURO, w.DBNUMERO, w.DBBAIRRO, w.DBCEP})
      EXPECT_EQ(Marcado(m), todos);
    // Offline the optional setting does not count, so the birth date and phone settings decide
    // alone. Online they count only while fields are not optional: row two has both set and still
    // expects no mark.
    EXPECT_EQ(Marcado(w.DBNASCIMENTO), (c.offline || !c.facultativo) && c.nascimento);
    EXPECT_EQ(Marcado(w.DBTELEFONE), (c.offline || !c.facultativo) && c.telefone);
    EXPECT_TRUE(Marcado(w.DBCODIGO));
    // The code label; a new customer's card number and city.
    EXPECT_EQ(w.lbCodigo->text(), c.ficha ? "Cód. Ficha" : "Código");
    // With the card number shown, Ana's 41 gives 42 for the new row. Otherwise the box shows the
    // customer code held by the row itself.
    EXPECT_EQ(w.DBCODIGO->text(), c.ficha ? "42" : p->TabCliente.FieldByName("codcliente").AsString());
    EXPECT_EQ(w.DBCIDADE->currentText(), c.offline ? "" : "Bertioga - SP") << "the emitter's city online";
    // Esc and closing leave it up.
    QTest::keyClick(&w, Qt::Key_Escape);
    QCloseEvent fecha;
    QApplication::sendEvent(&w, &fecha);
    EXPECT_TRUE(w.isVisible());
    w.btnCancelar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");
    EXPECT_FALSE(p->confirmou);
  }
  // Four windows were cancelled, and the seeded customer is still the only one.
  EXPECT_EQ(banco::Numero("select count(*) from cliente"), 1);
}

TEST_F(CadastroClienteJanela, TypedFieldsAreCheckedFilledBySearchAndPickerAndSaved)
{
  auto p = Pedido(false);
  TFCadastroClienteUtil w(*p);
  w.show();
  QTest::keyClicks(w.DBRAZAOSOCIALNOME, "Caio Prado");
  QTest::keyClicks(w.DBLOGRADOURO, "Rua das Flores");
  QTest::keyClicks(w.DBNUMERO, "12");
  QTest::keyClicks(w.DBTELEFONE, "(13)3222-0000");
  EXPECT_EQ(w.DBTELEFONE->text(), "1332220000") << "digits only";
  // The document: an invalid one told and emptied, a valid one stored formatted, an empty one left alone.
  QTest::keyClicks(w.DBCNPJCPF, "52998224724");
  // The check digits of 529982247 are worked out modulo 11. The first weighted sum is 295, and
  // 2950 mod 11 is 2; the second is 347, and 3470 mod 11 is 5. So the number ends in 25, and the
  // 24 typed here fails on its last digit alone.
  Sai(w.DBCNPJCPF);
  EXPECT_FALSE(presenter->vistos.empty());
  EXPECT_TRUE(p->TabCliente.FieldByName("cnpjcpf").IsNull());
  EXPECT_EQ(w.DBCNPJCPF->text(), "");
  // Emptied so that leaving the blank field can be seen to add no message.
  presenter->vistos.clear();
  Sai(w.DBCNPJCPF);
  EXPECT_TRUE(presenter->vistos.empty()) << "nothing typed, nothing shown";
  QTest::keyClicks(w.DBCNPJCPF, "52998224725");
  Sai(w.DBCNPJCPF);
  EXPECT_EQ(w.DBCNPJCPF->text(), "529.982.247-25");
  EXPECT_TRUE(presenter->vistos.empty());
  // A document the row cannot take: told, and the keyboard goes on to the contact.
  bv::db::Field& documento = p->TabCliente.FieldByName("cnpjcpf");
  // The number set next has correct check digits, so it passes the document check and fails only
  // when it is written to the read-only field. That is how the second kind of refusal is reached.
  documento.SetReadOnly(true);
  w.DBCNPJCPF->setText("11144477735");
  Sai(w.DBCNPJCPF);
  EXPECT_EQ(Ultima(), "Valor digitado incorreto.");
  EXPECT_EQ(w.focusWidget(), w.DBCONTATO);
  documento.SetReadOnly(false);
  // The saved row is expected to hold this document, so once the field is writable again the box
  // is given it back.
  w.DBCNPJCPF->setText("529.982.247-25");
  presenter->vistos.clear();
  // Refused while incomplete (no neighbourhood, a CEP of seven digits).
  w.DBCEP->setCursorPosition(0);
  QTest::keyClicks(w.DBCEP, "1101000");
  // Blanks of the mask are left out of the text: five digits, the hyphen and the two digits typed
  // so far.
  EXPECT_EQ(p->TabCliente.FieldByName("cep").AsString(), "11010-00");
  // Erased, the CEP stores no text rather than its mask.
  w.DBCEP->selectAll();
  QTest::keyClick(w.DBCEP, Qt::Key_Delete);
  EXPECT_EQ(p->TabCliente.FieldByName("cep").AsString(), "");
  // With an input mask, typing fills the positions from the cursor onwards, so the cursor goes to
  // the start before the digits are typed again.
  w.DBCEP->setCursorPosition(0);
  QTest::keyClicks(w.DBCEP, "1101000");
  w.btnConfirmar->click();
  EXPECT_EQ(Ultima(), "Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!");
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(p->confirmou);

  // The neighbourhood from its search.
  QTimer::singleShot(0, [] {
    // The click further down does not return until the search is closed. The operator's part is
    // therefore queued before the click and runs inside the search's own event loop, where the
    // search is the active modal window.
    auto* s = dynamic_cast<TFPesquisaPadrao*>(QApplication::activeModalWidget());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), "Pesquisa Bairro");
    ASSERT_TRUE(s->QPesquisa.Locate("codbairro", bv::Value(3)));
    s->BtnConfirmaClick();
  });
  w.btnPesquisaBairro->click();
  EXPECT_EQ(w.DBBAIRRO->text(), "Batel");
  // Confirming a search left empty chose no row: the neighbourhood stays.
  QTimer::singleShot(0, [] {
    auto* s = dynamic_cast<TFPesquisaPadrao*>(QApplication::activeModalWidget());
    ASSERT_NE(s, nullptr);
    // The search text is typed on the second tab. None of the seeded names contains "zzz", so the
    // result is empty and there is no current row to take.
    s->PcTipoPesquisa->setCurrentIndex(1);
    s->edtPesquisaAvancada->setText("zzz");
    QTest::keyClick(s->edtPesquisaAvancada, Qt::Key_Return);
    EXPECT_TRUE(s->QPesquisa.IsEmpty());
    s->BtnConfirmaClick();
  });
  w.btnPesquisaBairro->click();
  EXPECT_EQ(w.DBBAIRRO->text(), "Batel");
  // A name longer than the customer's column is refused when picked, not when the customer is saved.
  QTimer::singleShot(0, [] {
    auto* s = dynamic_cast<TFPesquisaPadrao*>(QApplication::activeModalWidget());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->QPesquisa.Locate("codbairro", bv::Value(4)));
    s->BtnConfirmaClick();
  });
  w.btnPesquisaBairro->click();
  // The name has 54 characters against a limit of 41. The box must still show the earlier choice,
  // not a shortened name.
  EXPECT_EQ(Ultima(), "Bairro Com Mais de 41 Caracteres, Não Cabe no Cadastro do Cliente!");
  EXPECT_EQ(w.DBBAIRRO->text(), "Batel");
  // A choice the row refuses: logged under the search and told, the neighbourhood as it was.
  bv::db::Field& bairro = p->TabCliente.FieldByName("bairro");
  QTimer::singleShot(0, [&bairro] {
    auto* s = dynamic_cast<TFPesquisaPadrao*>(QApplication::activeModalWidget());
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->QPesquisa.Locate("codbairro", bv::Value(1)));
    // Made read-only only once the search is open. Done before the click, it would keep the search
    // from opening, which is the case tested next.
    bairro.SetReadOnly(true);
    s->BtnConfirmaClick();
  });
  presenter->vistos.clear();
  // The log only grows, so its length now marks where the new entry begins; cutting the later text
  // at that point leaves just what this refusal wrote.
  const QString antes = bvtest::LogDeErros();
  w.btnPesquisaBairro->click();
  bairro.SetReadOnly(false);
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  for (const char* linha : {"Modulo      : Bairro\r\n", "Tabela      : bairro\r\n", "Função      : Pesquisa\r\n"})
    EXPECT_TRUE(novo.contains(QString::fromUtf8(linha))) << linha << novo.toStdString();
  EXPECT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(w.DBBAIRRO->text(), "Batel");
  presenter->vistos.clear();
  // A field the row does not let change opens no search at all.
  bool abriu = false;
  QTimer::singleShot(0, [&abriu] {
    // Should a search open after all, it is noted and closed from inside its event loop, so the
    // click can return and the test fails by its expectation instead of waiting.
    if (QWidget* s = QApplication::activeModalWidget(); s && dynamic_cast<TFPesquisaPadrao*>(s)) {
      abriu = true;
      s->close();
    }
  });
  bairro.SetReadOnly(true);
  w.btnPesquisaBairro->click();
  // No search opened, so no event loop has run the queued check yet. It must run here: it refers
  // to the local flag, and left pending it could fire inside a later window.
  QCoreApplication::processEvents();
  bairro.SetReadOnly(false);
  EXPECT_FALSE(abriu);
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_EQ(w.DBBAIRRO->text(), "Batel");
  // Esc on the city picker leaves the customer without a city, and the keyboard back on the city box.
  ASSERT_FALSE(w.DBCIDADE->currentText().isEmpty());
  // The presenter answers the next window request with this function instead of a real window, so
  // it must be queued before the click. It drives the picker's rules as the user would, and
  // returning false stands for leaving without a choice.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& j) {
    dynamic_cast<TSelecaoCidadeRegras&>(j).Esc();
    return false;
  });
  // The focus starts on the button, so finding it on the city box afterwards shows that the window
  // moved it.
  w.btnLocalizaCidade->setFocus();
  w.btnLocalizaCidade->click();
  EXPECT_EQ(w.DBCIDADE->currentText(), "");
  EXPECT_TRUE(p->TabCliente.FieldByName("codcidade").IsNull());
  EXPECT_EQ(w.focusWidget(), w.DBCIDADE);
  // The city from its picker.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& j) {
    auto& r = dynamic_cast<TSelecaoCidadeRegras&>(j);
    // No real window is there to prepare the rules, so the function does it before searching.
    // "san" in small letters finds "Santos", whose code 1 then goes into the row.
    r.Inicia();
    EXPECT_TRUE(r.Pesquisa("san"));
    r.Confirmar();
    return true;
  });
  w.btnLocalizaCidade->click();
  EXPECT_EQ(presenter->janelasVistas.last(), "TFSelecaoCidade");
  EXPECT_EQ(w.DBCIDADE->currentText(), "Santos - SP");

  w.DBCEP->setCursorPosition(0);
  // The eighth digit completes the CEP. With the neighbourhood and city chosen above, nothing
  // asked for is missing any more, so the same button now saves.
  QTest::keyClicks(w.DBCEP, "11010000");
  EXPECT_EQ(w.DBCEP->text(), "11010-000");
  w.btnConfirmar->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(Ultima(), "Operação Realizada Com Sucesso!");
  EXPECT_TRUE(p->confirmou);
  // The sequence was set to 100 in SetUp, so the first new customer gets 101.
  EXPECT_EQ(p->CodCliente, 101);
  EXPECT_EQ(
      banco::Texto(
          "select razaosocialnome || '|' || cnpjcpf || '|' || logradouro || '|' || numero || '|' || "
          "bairro || '|' || codcidade || '|' || cep || '|' || telefone from cliente where codcliente = 101"),
      "Caio Prado|529.982.247-25|Rua das Flores|12|Batel|1|11010-000|1332220000");
}

// Each control edits its own column, the style and type chosen from the lists of the utility module; all
// of them saved with the row.
TEST_F(CadastroClienteJanela, EachControlEditsItsOwnColumnAndIsSaved)
{
  // SetUp does not clear these two tables, so the rows may be there from an earlier run. The
  // upsert lets the test repeat and still gives the descriptions it looks for.
  banco::Exec("insert into estilocliente (codestilocliente, descricao) values (71, 'Estilo 71'), (72, 'Estilo 72') "
              "on conflict (codestilocliente) do update set descricao = excluded.descricao;"
              "insert into tipocliente (codtipocliente, descricao) values (81, 'Tipo 81'), (82, 'Tipo 82') "
              "on conflict (codtipocliente) do update set descricao = excluded.descricao");
  // With the other fields optional, the name typed here and the city taken from the emitter are
  // enough, so the save does not depend on the fields under test.
  Config(true, false, false, false);
  auto p = Pedido(false);
  TFCadastroClienteUtil w(*p);
  w.show();
  QTest::keyClicks(w.DBRAZAOSOCIALNOME, "Iris");
  // Each value differs from the others, so two controls tied to each other's columns would show up
  // in the saved row.
  const std::pair<TDBEditC*, const char*> digitados[] = {
      {w.DBINSCRICAOESTADUALRG, "4455"}, {w.DBORGAOEMISSOR, "SSP"},     {w.DBCOMPLEMENTO, "Apto 3"},
      {w.DBCELULAR, "13999990000"},      {w.DBCONTATO, "Rita"},         {w.DBEMAIL, "iris@exemplo.com.br"},
      {w.DBPONTOREFERENCIA, "Posto"},    {w.DBLIMITE, "250"},           {w.DBDIAFIXOARECEBER, "10"},
      {w.DBNASCIMENTO, "17/05/1990"},
  };
  for (const auto& [e, texto] : digitados) QTest::keyClicks(e, QString::fromUtf8(texto));
  const int sp = w.DBUFEXPEDITOR->findText("SP");
  w.DBUFEXPEDITOR->setCurrentIndex(sp);
  // Qt sends textActivated and activated only for a choice made by the user. Changing the index
  // from code does not send them, so the test emits them by hand to get the choice into the row;
  // the two lookups below need the same.
  emit w.DBUFEXPEDITOR->textActivated("SP");
  for (const auto& [combo, texto] : {std::pair<TDBLookupComboBoxC*, const char*>{w.DBESTILOCLIENTE, "Estilo 72"},
                                     {w.DBTIPOCLIENTE, "Tipo 81"}}) {
    const int i = combo->findText(QString::fromUtf8(texto));
    ASSERT_GE(i, 0) << texto << " is offered";
    combo->setCurrentIndex(i);
    emit combo->activated(i);
  }
  w.btnConfirmar->click();
  ASSERT_EQ(Ultima(), "Operação Realizada Com Sucesso!");
  // concat_ws leaves out nulls together with their separator, so a column that was not saved makes
  // the text shorter and the comparison fails.
  EXPECT_EQ(banco::Texto("select concat_ws('|', inscricaoestadualrg, orgaoemissor, complemento, celular, contato, "
                         "email, pontoreferencia, limite::int, diafixoareceber, to_char(nascimento, 'DD/MM/YYYY'), "
                         "ufexpeditor, codestilocliente, codtipocliente) from cliente where razaosocialnome = 'Iris'"),
            QString::fromUtf8("4455|SSP|Apto 3|13999990000|Rita|iris@exemplo.com.br|Posto|250|10|17/05/1990|SP|72|81"));
}

// A list left open by an earlier window is read again as the window is shown: a style, a type and a city
// registered since are offered.
TEST_F(CadastroClienteJanela, TheListsAreReadAgainEachTimeTheWindowIsShown)
{
  {
    // This first window is here only to get the style and type lists opened on the shared module;
    // it is cancelled so that its row does not stay pending.
    auto antes = Pedido(false);
    TFCadastroClienteUtil w(*antes);
    w.show();
    w.btnCancelar->click();
  }
  auto p = Pedido(false);
  // Inserted after Pedido, which has just reopened the city list. No list can hold these rows yet,
  // so they can only appear if showing the window reads the lists again.
  banco::Exec("insert into estilocliente (codestilocliente, descricao) values (73, 'Estilo Novo') "
              "on conflict (codestilocliente) do update set descricao = excluded.descricao;"
              "insert into tipocliente (codtipocliente, descricao) values (83, 'Tipo Novo') "
              "on conflict (codtipocliente) do update set descricao = excluded.descricao;"
              "insert into cidade (codcidade, nomecidade, uf) values (3, 'Cubatão', 'SP')");
  TFCadastroClienteUtil w(*p);
  w.show();
  const std::pair<TDBLookupComboBoxC*, const char*> novos[] = {
      {w.DBESTILOCLIENTE, "Estilo Novo"}, {w.DBTIPOCLIENTE, "Tipo Novo"}, {w.DBCIDADE, "Cubatão - SP"}};
  for (const auto& [combo, texto] : novos) EXPECT_GE(combo->findText(QString::fromUtf8(texto)), 0) << texto;
  w.btnCancelar->click();
}

// The caller's Nome and CPF go into the row when the window is shown, each only when given, online and
// offline, a new row or one in edit.
TEST_F(CadastroClienteJanela, TheCallersNameAndDocumentGoIntoTheRowWhenGiven)
{
  // An empty Nome or CPF means that the caller gave none. An empty expected value means that the
  // column is null, as for both columns in the second row.
  struct Caso {
    const char* nome;
    bool offline;
    int codigo;
    const char *Nome, *CPF;
    const char *razaosocialnome, *cnpjcpf; // "": null
  };
  const Caso casos[] = {
      {"new, both given", false, 0, "Davi", "52998224725", "Davi", "52998224725"},
      {"new, none given", false, 0, "", "", "", ""},
      {"offline, the document only", true, 0, "", "52998224725", "", "52998224725"},
      {"edit, the name only", false, 5, "Ana Lima", "", "Ana Lima", "111.444.777-35"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    auto p = Pedido(c.offline, c.codigo);
    // Set before the window is shown, because that is when the values are copied into the row. The
    // document is expected just as given, without punctuation.
    p->Nome = QString::fromUtf8(c.Nome);
    p->CPF = QString::fromUtf8(c.CPF);
    TFCadastroClienteUtil w(*p);
    w.show();
    const bv::db::Field& nome = p->TabCliente.FieldByName("razaosocialnome");
    const bv::db::Field& documento = p->TabCliente.FieldByName("cnpjcpf");
    // Null is turned into an empty text so that one comparison serves both the filled and the null
    // columns.
    EXPECT_EQ(nome.IsNull() ? QString() : nome.AsString(), QString::fromUtf8(c.razaosocialnome));
    EXPECT_EQ(documento.IsNull() ? QString() : documento.AsString(), QString::fromUtf8(c.cnpjcpf));
    EXPECT_EQ(w.DBRAZAOSOCIALNOME->text(), QString::fromUtf8(c.razaosocialnome));
    w.btnCancelar->click();
    // "Cancelar" drops the row's changes: a new row is gone, an edited one holds what is stored.
    EXPECT_EQ(p->TabCliente.State(), bv::db::dsBrowse);
    // After "Cancelar" a new customer leaves the query empty, so the field is read only when there
    // is a row. For customer 5 the name is "Ana" again, not the "Ana Lima" given by the caller.
    EXPECT_EQ(p->TabCliente.IsEmpty() ? QString() : nome.AsString(), c.codigo ? QStringLiteral("Ana") : QString());
  }
}

// A customer opened for editing keeps its card number and its city, with the card number shown, online and
// offline: only a new row takes the next number and the emitter's city.
TEST_F(CadastroClienteJanela, AnEditedCustomerKeepsItsCardNumberAndCity)
{
  // With the card number shown, the box tells the two cases apart: 41 is Ana's own, while a new
  // row would get 42.
  Config(false, false, false, true);
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "online");
    auto p = Pedido(offline, 5);
    TFCadastroClienteUtil w(*p);
    w.show();
    EXPECT_EQ(w.DBCODIGO->text(), "41");
    EXPECT_EQ(p->TabCliente.FieldByName("codigoficha").AsInteger(), 41);
    // Ana was seeded without a city. Taking the emitter's city 2 here would change a stored
    // customer merely by opening it.
    EXPECT_TRUE(p->TabCliente.FieldByName("codcidade").IsNull());
    w.btnCancelar->click();
  }
}

// "Confirmar" checks by the settings the window took when it was shown, whatever they became meanwhile.
TEST_F(CadastroClienteJanela, ConfirmarChecksByTheSettingsReadWhenTheWindowWasShown)
{
  const QString incompleto = "Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!";
  struct Caso {
    const char* nome;
    bool facultativo, telefone; // when shown
    bool facultativoDepois, telefoneDepois;
    bool completo; // address, number, neighbourhood and CEP filled (no phone)
    bool aceito;
  };
  // The later settings would reverse each result if they were used. The first row would lack the
  // address, the second the phone, and the third would pass with the name alone.
  const Caso casos[] = {
      {"only the name, every field asked for meanwhile", true, false, false, false, false, true},
      {"every field but the phone, the phone asked for meanwhile", false, false, false, true, true, true},
      {"only the name, made optional meanwhile", false, false, true, false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Config(c.facultativo, false, c.telefone, false);
    auto p = Pedido(false);
    TFCadastroClienteUtil w(*p);
    w.show();
    // Changed between show() and "Confirmar", the only interval in which the two readings of the
    // settings can differ.
    Config(c.facultativoDepois, false, c.telefoneDepois, false);
    QTest::keyClicks(w.DBRAZAOSOCIALNOME, "Gil");
    if (c.completo) {
      QTest::keyClicks(w.DBLOGRADOURO, "Rua C");
      QTest::keyClicks(w.DBNUMERO, "3");
      QTest::keyClicks(w.DBBAIRRO, "Centro");
      w.DBCEP->setCursorPosition(0);
      QTest::keyClicks(w.DBCEP, "11010000");
    }
    w.btnConfirmar->click();
    EXPECT_EQ(Ultima(), c.aceito ? QStringLiteral("Operação Realizada Com Sucesso!") : incompleto);
    EXPECT_EQ(p->confirmou, c.aceito);
    // A refused window stays open with its row pending, so it is cancelled before the next turn
    // reuses the same query.
    if (!c.aceito) w.btnCancelar->click();
  }
  // Only the first two rows are accepted, so two customers of this name are stored.
  EXPECT_EQ(banco::Numero("select count(*) from cliente where razaosocialnome = 'Gil'"), 2);
}

// A row the database refuses is told; the window stays open with the row pending, and a later
// "Confirmar" stores it once.
TEST_F(CadastroClienteJanela, ARowTheDatabaseRefusesLeavesTheWindowOpenWithTheRowPending)
{
  Config(true, false, false, false);
  auto p = Pedido(false);
  TFCadastroClienteUtil w(*p);
  w.show();
  QTest::keyClicks(w.DBRAZAOSOCIALNOME, "Bia");
  {
    // While this object lives, inserts into cliente fail with SQLSTATE 23514, a check violation in
    // PostgreSQL. The block ends its life right after the click, so the second "Confirmar" meets a
    // working table.
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("cliente"), QStringLiteral("23514"));
    w.btnConfirmar->click();
  }
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(p->confirmou);
  ASSERT_FALSE(presenter->vistos.empty());
  EXPECT_NE(Ultima(), "Operação Realizada Com Sucesso!");
  EXPECT_EQ(banco::Numero("select count(*) from cliente"), 1);
  // Nothing is typed again: the row kept from the failed attempt is what gets stored, and the
  // count of one below shows that the first attempt left nothing behind.
  w.btnConfirmar->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_TRUE(p->confirmou);
  EXPECT_EQ(Ultima(), "Operação Realizada Com Sucesso!");
  EXPECT_EQ(banco::Numero("select count(*) from cliente where razaosocialnome = 'Bia'"), 1);
}

TEST_F(CadastroClienteJanela, TheOfflineWindowAsksItsOwnPickerAndRefusesAnotherCustomersDocument)
{
  auto p = Pedido(true, 0);
  TFCadastroClienteUtil w(*p);
  w.show();
  EXPECT_EQ(w.DBCIDADE->currentText(), "") << "offline the city starts empty";
  presenter->janelas.push_back([](bv::ui::PedidoJanela& j) {
    auto& r = dynamic_cast<TSelecaoCidadeRegras&>(j);
    r.Esc();
    return false;
  });
  w.btnLocalizaCidade->click();
  // Online the same button asks for "TFSelecaoCidade"; the offline window has a picker under
  // another name.
  EXPECT_EQ(presenter->janelasVistas.last(), "TFSelecaoCidadeOffline");
  QTest::keyClicks(w.DBRAZAOSOCIALNOME, "Dora");
  QTest::keyClicks(w.DBLOGRADOURO, "Rua B");
  QTest::keyClicks(w.DBNUMERO, "1");
  QTest::keyClicks(w.DBBAIRRO, "Centro");
  w.DBCEP->setCursorPosition(0);
  QTest::keyClicks(w.DBCEP, "11010000");
  const int santos = w.DBCIDADE->findText("Santos - SP");
  w.DBCIDADE->setCurrentIndex(santos);
  // As with any choice made from code, the signal has to be emitted by hand before the row takes
  // city 1.
  emit w.DBCIDADE->activated(santos);
  EXPECT_EQ(p->TabCliente.FieldByName("codcidade").AsInteger(), 1);
  // Typed as bare digits while Ana's is stored with dots and hyphen, so the two match only if
  // punctuation is ignored. The other fields are already filled, which leaves the repeated
  // document as the reason for the refusal.
  QTest::keyClicks(w.DBCNPJCPF, "11144477735"); // Ana's, stored formatted
  w.btnConfirmar->click();
  EXPECT_EQ(Ultima(), "CNPJ/CPF Já Cadastrado.");
  EXPECT_TRUE(w.isVisible());
  // The same document stored on the server without its punctuation is found too.
  banco::Exec("update cliente set cnpjcpf = '11144477735' where codcliente = 5");
  // Both refusals have the same text, so the list is emptied first; comparing the whole list then
  // proves that the second click gave exactly one message.
  presenter->vistos.clear();
  w.btnConfirmar->click();
  EXPECT_EQ(presenter->Textos(), QStringList{"CNPJ/CPF Já Cadastrado."});
  EXPECT_TRUE(w.isVisible());
  w.btnCancelar->click();
  EXPECT_EQ(Ultima(), "Operação Cancelada Com Sucesso!");
  EXPECT_EQ(banco::Numero("select count(*) from cliente"), 1);
}

} // namespace test_cadastrocliente
