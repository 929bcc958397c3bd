// The till and client routines of the helper object through the recording presenter (the till picker and
// the registration windows played by the test), then the customer, city and QR code windows offscreen.
#include "FrameTeste.h"

#include "backoffice/ui/DBControlesC.h"
#include "backoffice/ui/uCadastroClienteUtil.h"

#include "frame/uCadastroClienteUtilOffline.h"
#include "frame/uDMUteis.h"
#include "frame/uPedidosJanela.h"
#include "frame/uSelecionaCaixaRegras.h"
#include "frame/uSelecionaClienteRegras.h"
#include "frame/uSelecioneacidadeRegras.h"
#include "frame/ui/uGradeConsulta.h"
#include "frame/ui/uHelperComponentes.h"
#include "frame/ui/uPresenterJanelas.h"
#include "frame/ui/uQrCode.h"
#include "frame/ui/uSelecionaCaixa.h"
#include "frame/ui/uSelecionaCliente.h"
#include "frame/ui/uSelecioneacidade.h"
#include "platform/db/Field.h"
#include "platform/report/bvQrCode.h"
#include "support/bvTestBanco.h"
#include "support/bvTestFalhaBanco.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

namespace test_clientes {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::banco::Propria;

using bvtest::PresenterTeste;
using frameteste::Linhas;

namespace {

// The registration window as the operator fills it: the name and phone typed, the row applied.
std::function<bool(bv::ui::PedidoJanela&)> Registra(const QString& Nome, const QString& Telefone,
                                                     QStringList* Vistos = nullptr)
{
  // The captures are copies, because the returned function runs later, when the routine under test
  // opens its window and the caller's temporaries are gone. Vistos is copied as a pointer, so the
  // list it points to must still exist then.
  return [=](bv::ui::PedidoJanela& j) {
    // A reference cast throws std::bad_cast when the routine asked for some other window, so a
    // wrong window can't be filled in silently.
    auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
    bv::db::Query& t = p.TabCliente;
    // Noted before anything is typed, so the list holds the name and document exactly as the
    // routine passed them.
    if (Vistos) *Vistos << p.Nome << p.CPF;
    // As the window does when shown: each preset given goes into the row.
    if (!p.Nome.isEmpty()) t.FieldByName("razaosocialnome").SetAsString(p.Nome);
    // An empty document is skipped instead of written, which leaves the column null on a new row.
    // The offline quick case below counts on it with "cnpjcpf is null".
    if (!p.CPF.isEmpty()) t.FieldByName("cnpjcpf").SetAsString(p.CPF);
    // Typed after the preset, so a typed name wins. With an empty Nome the preset stays, or on an
    // edit the name already in the row, which lets the edit tests change the phone alone.
    if (!Nome.isEmpty()) t.FieldByName("razaosocialnome").SetAsString(Nome);
    t.FieldByName("telefone").SetAsString(Telefone);
    // Post closes the row's edit and ApplyUpdates sends it to the database. The code is read after
    // both, when a new client's number is known: SetUp leaves the sequence at 100, so the first
    // one is 101.
    t.Post();
    t.ApplyUpdates();
    p.CodCliente = t.FieldByName("codcliente").AsInteger();
    // Confirmation is given twice, in the request's flag and in the returned value. Desiste gives
    // neither.
    p.confirmou = true;
    return true;
  };
}

// The window left without confirming, the row as typed so far.
bool Desiste(bv::ui::PedidoJanela& j)
{
  // The name is typed into the row but neither posted nor applied, so the calling routine has to
  // discard it. The tests then look for "Rascunho" in the table and expect no such row.
  auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
  p.TabCliente.FieldByName("razaosocialnome").SetAsString(QStringLiteral("Rascunho"));
  return false;
}

// Base fixture: each test starts from one city (Santos) and one client (5, Ana), an online till
// and a presenter that plays queued functions in place of windows. Derived fixtures call its SetUp
// first and then change the till or the presenter.
class Clientes : public ::testing::Test {
protected:
  void SetUp() override
  {
    // SetPresenter hands back the presenter in force until now. It is kept so that TearDown can
    // put it back for the tests that follow.
    antigo = bv::ui::SetPresenter(presenter);
    // The data module works on the program's own connection, so what the routines read and write
    // is what the checks on Propria() are set against.
    uteis = std::make_unique<TDMUteis>(nullptr, &DMConexao->DBPostgres);
    // After setval(..., 100) the next value drawn is 101. The seeded client 5 is far below that,
    // so a code above 100 in a result can only be a newly registered client.
    Executa(Propria(), QStringLiteral(R"(
      delete from contasareceber; delete from cliente; delete from cidade;
      insert into cidade (codcidade, nomecidade, uf) values (1, 'Santos', 'SP');
      insert into cliente (codcliente, razaosocialnome, telefone, codcidade) values (5, 'Ana', '1111', 1);
      select setval(pg_get_serial_sequence('cliente', 'codcliente'), 100);
    )"));
    linhas.Caixa("false as pdvoffline, '' as ip, '' as nomedb");
  }
  // Runs before the members are destroyed, so the earlier presenter is back while this fixture's
  // own still exists.
  void TearDown() override
  {
    bv::ui::SetPresenter(antigo);
    // Frees the offline window when no routine has done so; deleting a null pointer does nothing.
    // The pointer is cleared so that the next test does not find a destroyed window behind it.
    delete FCadastroClienteUtilOffline;
    FCadastroClienteUtilOffline = nullptr;
  }
  // Replaces the row given in SetUp: from here on the till reads as offline. ClientesOffline
  // relies on it too, and points the connection itself at its test server.
  void Offline() { linhas.Caixa("true as pdvoffline, '10.0.0.1' as ip, 'loja' as nomedb"); }
  // arquivo.ini pointing the central server at a database that does not exist.
  void ServidorInacessivel()
  {
    // The file name is joined directly to the folder's path, so that path must end with its
    // separator. The file is closed when f goes out of scope, which puts its contents on disk
    // before the routine under test reads them.
    QFile f(pasta.pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[offline]\nhostoffline=127.0.0.1\nnomeoffline=nao_existe_i11b\n");
  }
  // Members are destroyed in reverse order, so uteis goes first, while the till row and the
  // program folder it was used with are still there.
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  std::shared_ptr<bv::ui::Presenter> antigo;
  Linhas linhas;
  frameteste::PastaPrograma pasta{QStringLiteral("clientes")};
  std::unique_ptr<TDMUteis> uteis;
};

// Two calls of the picker: the first confirms the first till of the list, the second cancels. The
// settings file must hold the first call's till after both.
TEST_F(Clientes, TillPickerListsTheStationTillsAndKeepsTheChoice)
{
  // Tills 7, 12 and 13 alone have a model and both flags stored as false. Each of the others
  // breaks one condition: 9 and 10 have a flag set, 11 has model 0, 14 and 15 have one null flag,
  // and 8 has both null.
  Executa(Propria(), QStringLiteral(R"(
    delete from caixa;
    insert into caixa (codcaixa, numerocaixa, codmodeloserie, retaguarda, restaurante) values
      (7, '002', 1, false, false), (8, '001', 1, null, null), (9, '003', 1, true, false),
      (10, '004', 1, false, true), (11, '005', 0, false, false), (12, '2', 1, false, false),
      (13, '10', 1, false, false), (14, '006', 1, null, false), (15, '007', 1, false, null);
  )"));
  QStringList listados;
  // The queued functions are used one per window, in order: the first serves the first
  // SelecionaCaixa below, the second serves the next.
  presenter->janelas = {[&](bv::ui::PedidoJanela& j) {
                          auto& r = dynamic_cast<TSelecionaCaixaRegras&>(j);
                          r.Inicia();
                          // Reads the whole list through the cursor, so the order noted is the
                          // order the operator would see.
                          for (r.QListaCaixa.First(); !r.QListaCaixa.Eof(); r.QListaCaixa.Next())
                            listados << r.QListaCaixa.FieldByName("codcaixa").AsString();
                          // The loop leaves the cursor past the last row, while confirming takes
                          // the current one. Back on the first row, that is till 7.
                          r.QListaCaixa.First();
                          return r.Confirmar();
                        },
                        [](bv::ui::PedidoJanela& j) {
                          auto& r = dynamic_cast<TSelecionaCaixaRegras&>(j);
                          r.Inicia();
                          r.Cancelar();
                          return false;
                        }};
  EXPECT_EQ(TFuncoesUteis::SelecionaCaixa(), QStringLiteral("7"));
  // By number as text ("10" before "2"); back-office, restaurant and unmodelled tills left out, and those
  // with either flag not set false.
  EXPECT_EQ(listados, (QStringList{"7", "13", "12"}));
  EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("codcaixa")), QStringLiteral("7"));
  // The cancelled call gives an empty text, and the check after it shows that the till saved by
  // the first call is still in the file.
  EXPECT_EQ(TFuncoesUteis::SelecionaCaixa(), QString());
  EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("codcaixa")), QStringLiteral("7"));
  // Each call starts with the notice that no till is set and ends with its own outcome, hence four
  // messages for two calls.
  EXPECT_EQ(presenter->Textos(),
            (QStringList{"Caixa Não Definido, Informe o Número do Caixa!", "Caixa Gravado com sucesso!",
                         "Caixa Não Definido, Informe o Número do Caixa!", "Operação Cancelada!"}));
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFSelecionaCaixa", "TFSelecionaCaixa"}));
  // An ASSERT, so that a wrong number of messages stops the test here and the loop does not pass
  // on a shorter list.
  ASSERT_EQ(presenter->vistos.size(), 4u);
  for (const auto& v : presenter->vistos) EXPECT_EQ(v.Tipo, TAPressioneESC) << v.Texto.toStdString();
}

// With no till the station may be, "Confirmar" closes the window without a till: the settings file keeps
// what it held and no success is claimed.
TEST_F(Clientes, TillPickerWithNoTillToChooseWritesNothingAndClaimsNoSuccess)
{
  // The one till stored has the back-office flag set, so the picker's list opens empty.
  Executa(Propria(), QStringLiteral("delete from caixa; insert into caixa (codcaixa, numerocaixa, codmodeloserie, "
                                    "retaguarda, restaurante) values (9, '003', 1, true, false)"));
  // A value no till here has: if confirming an empty list wrote anything, even an empty text, the
  // 77 would be gone.
  TFuncoesUteis::GravaIni(QStringLiteral("nfce"), QStringLiteral("codcaixa"), QStringLiteral("77"));
  presenter->janelas = {[](bv::ui::PedidoJanela& j) {
    auto& r = dynamic_cast<TSelecionaCaixaRegras&>(j);
    r.Inicia();
    EXPECT_TRUE(r.QListaCaixa.IsEmpty());
    return r.Confirmar();
  }};
  EXPECT_EQ(TFuncoesUteis::SelecionaCaixa(), QString());
  EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("codcaixa")), QStringLiteral("77"));
  // The opening notice stands alone: neither the success text nor the cancellation text follows
  // it.
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Caixa Não Definido, Informe o Número do Caixa!")});
}

// The search has to move the list: by name Ana (5) comes before Bia (6), so an answer of 6 shows
// that the partial, lower-case "bi" was found.
TEST_F(Clientes, CustomerPickerGivesTheChosenCode)
{
  Executa(Propria(), QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (6, 'Bia')"));
  presenter->janelas = {[](bv::ui::PedidoJanela& j) {
    auto& r = dynamic_cast<TSelecionaClienteRegras&>(j);
    r.Inicia();
    EXPECT_TRUE(r.PesquisaNome(QStringLiteral("bi")));
    r.Confirmar();
    return true;
  }};
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 6);
  // No window is queued for this call, and the routine then answers as for a cancelled window,
  // with 0.
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0); // cancelled
}

// The cases run in one database and build on each other. Starting from one client, the counts go
// 2, 2, 3, 4 and the codes 101, 0, 102, 103; reordering the table would change the expected
// numbers.
TEST_F(Clientes, LocalRegistrationWritesOnlyWhatTheWindowApplied)
{
  // codigo is the code the routine must return, and clientes the number of rows in the table once
  // the case has run, Ana included.
  struct Caso {
    const char* caso;
    bool offline;
    std::function<int32_t()> rotina;
    std::function<bool(bv::ui::PedidoJanela&)> janela;
    int32_t codigo;
    int64_t clientes;
  };
  // Only the "quick, filled in" case passes this list on, so it ends up with that one call's name
  // and document.
  QStringList vistos;
  // The cancelled case returns 0 and the next client still gets 102, so an abandoned registration
  // uses up no code. The quick cases type no name: the stored one must come from the preset.
  const Caso casos[] = {
      {"new", false, [] { return TFuncoesUteis::CadastraCliente(); }, Registra("Caio", "2222"), 101, 2},
      {"cancelled", false, [] { return TFuncoesUteis::NovoClienteRapido(); }, Desiste, 0, 2},
      {"quick, filled in", false,
       [] { return TFuncoesUteis::CadastraClienteRapido(QStringLiteral("Davi"), QStringLiteral("52998224725")); },
       Registra({}, "3333", &vistos), 102, 3},
      {"quick on an offline till", true,
       [] { return TFuncoesUteis::CadastraClienteRapido(QStringLiteral("Eva"), QString()); }, Registra({}, "4"),
       103, 4},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // Never switched back, so an offline case has to come last. Even then the quick registration
    // must open the local window, as the check on janelasVistas shows.
    if (c.offline) Offline();
    presenter->janelas = {c.janela};
    // Cleared for each case, so the comparison below sees just the window opened by this one.
    presenter->janelasVistas.clear();
    EXPECT_EQ(c.rotina(), c.codigo);
    EXPECT_EQ(presenter->janelasVistas, QStringList{"TFCadastroClienteUtil"});
    EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente")), c.clientes);
    // Nothing is left pending in the row.
    EXPECT_NE(uteis->TabCliente.State(), bv::db::dsInsert);
    // The same TabCliente serves the next case, so a row left in it by Desiste could otherwise be
    // applied together with the next client.
    EXPECT_FALSE(uteis->TabCliente.UpdatesPending());
  }
  EXPECT_EQ(vistos, (QStringList{"Davi", "52998224725"}));
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where razaosocialnome = 'Rascunho'")), 0);
  // Checks that the preset document and the typed phone landed in the same row, the one under the
  // code the routine returned.
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 102 and telefone = '3333' "
                                 "and cnpjcpf = '52998224725'")),
            1);
  // An empty document given to the quick registration is no document.
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 103 and cnpjcpf is null")),
            1);
}

// The edit opens on client 5 already in edit state. The first call confirms a new phone; the
// second types "Rascunho" as the name and leaves.
TEST_F(Clientes, LocalEditAppliesTheWindowsChange)
{
  presenter->janelas = {[](bv::ui::PedidoJanela& j) {
    auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
    EXPECT_EQ(p.TabCliente.State(), bv::db::dsEdit);
    EXPECT_EQ(p.TabCliente.FieldByName("razaosocialnome").AsString(), QStringLiteral("Ana"));
    EXPECT_EQ(p.QListaCidade.RecordCount(), 1);
    // Hands over to the common registration with no name, so the phone is the only column changed
    // and "Ana" must survive.
    return Registra({}, "9999")(j);
  }, Desiste};
  TFuncoesUteis::EditaCliente(5);
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 5 and telefone = '9999'")), 1);
  TFuncoesUteis::EditaClienteRapido(5); // not confirmed: unchanged (the till's name of the same routine)
  // Phone and name are checked together: the first edit's phone is still there and the second's
  // draft name is not.
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 5 and telefone = '9999' and "
                                 "razaosocialnome = 'Ana'")),
            1);
}

// Each local registration or edit reopens the city list: a city stored since the last call is offered.
TEST_F(Clientes, LocalWindowsOfferTheCitiesStoredSinceTheLastCall)
{
  // CadastraCliente appears first and last, so its city list is also checked after the other
  // routines have used the same data module.
  const std::function<void()> rotinas[] = {
      [] { TFuncoesUteis::CadastraCliente(); },
      [] { TFuncoesUteis::CadastraClienteRapido(QStringLiteral("Davi"), QString()); },
      [] { TFuncoesUteis::EditaCliente(5); },
      [] { TFuncoesUteis::CadastraCliente(); },
  };
  QList<int> cidades;
  int codcidade = 1;
  for (const auto& rotina : rotinas) {
    // The code is raised before it is used, so the loop adds cities 2, 3, 4 and 5. With Santos
    // already stored, the windows must count 2, 3, 4 and 5 cities.
    Executa(Propria(), QStringLiteral("insert into cidade (codcidade, nomecidade, uf) values (%1, 'Nova', 'SP')")
                           .arg(++codcidade));
    presenter->janelas = {[&](bv::ui::PedidoJanela& j) {
      // The count is taken while the window is open, and returning false then abandons the
      // registration, so no client is stored.
      cidades << dynamic_cast<TPedidoCadastroCliente&>(j).QListaCidade.RecordCount();
      return false;
    }};
    rotina();
  }
  EXPECT_EQ(cidades, (QList<int>{2, 3, 4, 5}));
}

// An offline till whose central server cannot be reached registers and edits nothing.
TEST_F(Clientes, OfflineTillWithoutTheServerSaysTheFunctionIsUnavailable)
{
  // Both are needed: the till's row makes it offline, and arquivo.ini names a server database that
  // does not exist.
  Offline();
  ServidorInacessivel();
  // Windows are queued although none may open. If a routine opened one after all, Caio would be
  // stored or Ana's phone changed, and the counts at the end would show it.
  presenter->janelas = {Registra("Caio", "2222"), Registra("Caio", "2222")};
  EXPECT_EQ(TFuncoesUteis::CadastraCliente(), 0);
  TFuncoesUteis::EditaCliente(5);
  // One message for each call: the registration and the edit refuse separately.
  EXPECT_EQ(presenter->Textos(), (QStringList{"Função Não Disponível!", "Função Não Disponível!"}));
  for (const auto& v : presenter->vistos)
    EXPECT_EQ(v.Tipo, TAPressioneESC);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente")), 1);
  // Ana's phone is still the seeded one, so the edit did not fall back to the till's own database.
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where telefone = '1111'")), 1);
}

// The central server: another database with the program's schema.
class ClientesOffline : public Clientes {
protected:
  // The base SetUp comes first, since it seeds the till's database and the online row that
  // Offline() then replaces.
  void SetUp() override
  {
    Clientes::SetUp();
    // The assignment yields the member itself, so srv is another name for info, which
    // ServidorNoIni reads later. The function given last only throws, so this SetUp fails if it is
    // asked to build the schema.
    const bvtest::DbInfo& srv = info = bvtest::internal::PgCopy(
        QStringLiteral("servidor"), QStringLiteral("bv_modelo"), bvtest::SchemaTemplateName(),
        [](const bvtest::DbInfo&) { throw std::runtime_error("the schema template is missing"); });
    servidor = bvtest::OpenConnection(srv);
    // The data tells the two databases apart: client 5 has another name, phone and city here,
    // client 8 exists only here, and the sequence gives 201 where the till's would give 101.
    servidor->ExecSQL(QStringLiteral(R"(
      delete from cliente; delete from cidade;
      insert into cidade (codcidade, nomecidade, uf) values (1, 'Santos', 'SP'), (2, 'Bertioga', 'SP');
      insert into cliente (codcliente, razaosocialnome, telefone, codcidade, observacao) values
        (5, 'Ana Servidor', '5555', 2, 'no servidor'), (8, 'Outro Caixa', '8888', 1, null);
      select setval(pg_get_serial_sequence('cliente', 'codcliente'), 200);
    )"));
    Offline();
    // Created before the routine runs, so that its connection can be pointed at the server copy.
    // The routines take this window over and free it; TearDown frees it when none has run.
    FCadastroClienteUtilOffline = new TFCadastroClienteUtilOffline();
    bvtest::SetCoordinates(FCadastroClienteUtilOffline->ConnServidor, srv);
  }
  // arquivo.ini pointing the central server at that database.
  void ServidorNoIni() const
  {
    // The host and database go under "offline", while login, password and port go under
    // "dadosbanco". Needed where a routine builds the offline window itself, because
    // SetCoordinates reaches only the window made in SetUp.
    TFuncoesUteis::GravaIni("offline", "hostoffline", info.host);
    TFuncoesUteis::GravaIni("offline", "nomeoffline", info.database);
    TFuncoesUteis::GravaIni("dadosbanco", "login", info.user);
    TFuncoesUteis::GravaIni("dadosbanco", "senha", info.password);
    TFuncoesUteis::GravaIni("dadosbanco", "porta", QString::number(info.port));
  }
  bvtest::DbInfo info;
  // A connection of the test's own to the server copy. It seeds and checks the server without
  // going through the window's ConnServidor, which is gone once the window is freed.
  std::unique_ptr<bv::db::Connection> servidor;
};

// The till's own routines on an offline till whose central server answers: registered and edited there,
// then copied into the till's database.
TEST_F(ClientesOffline, RegisterAndEditGoToTheServerWhenItAnswers)
{
  // Two routines run in this test and the prepared window is freed along the way, so the server's
  // address must also be in arquivo.ini.
  ServidorNoIni();
  presenter->janelas = {Registra("Caio", "2222"), Registra({}, "5050")};
  // The code comes from the server's sequence, left at 200. A registration made in the till's
  // database would have given 101.
  EXPECT_EQ(TFuncoesUteis::CadastraCliente(), 201);
  TFuncoesUteis::EditaCliente(5);
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFCadastroClienteUtilOffline", "TFCadastroClienteUtilOffline"}));
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_EQ(FCadastroClienteUtilOffline, nullptr);
  EXPECT_EQ(bvtest::Scalar(*servidor, QStringLiteral("select count(*) from cliente where (codcliente = 201 and "
                                                     "razaosocialnome = 'Caio') or (codcliente = 5 and telefone = '5050')")),
            2);
  // Client 5 now has the server's name although the window changed only the phone: the copy brings
  // the other listed columns along with the edited one.
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where (codcliente = 201 and razaosocialnome = "
                                 "'Caio' and telefone = '2222') or (codcliente = 5 and razaosocialnome = 'Ana Servidor' "
                                 "and telefone = '5050')")),
            2);
}

// Fills in two extra columns before the usual registration: the city, which must reach the till's
// row, and nomefantasia, which must not.
TEST_F(ClientesOffline, NewClientOnTheServerIsCopiedUnderTheSameCode)
{
  presenter->janelas = {[](bv::ui::PedidoJanela& j) {
    auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
    EXPECT_TRUE(p.Offline);
    EXPECT_EQ(p.QListaCidade.RecordCount(), 2); // the server's cities
    // City 2 exists in the server's list only, yet the till's row is expected to carry the same
    // number.
    p.TabCliente.FieldByName("codcidade").SetAsInteger(2);
    p.TabCliente.FieldByName("nomefantasia").SetAsString(QStringLiteral("não copiado"));
    // The values set above are still pending in the row here; the Post and ApplyUpdates inside
    // this call store them with the name and phone.
    return Registra("Caio", "2222")(j);
  }};
  EXPECT_EQ(TFuncoesUteis::CadastraClienteOffline(), 201);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFCadastroClienteUtilOffline"});
  EXPECT_EQ(FCadastroClienteUtilOffline, nullptr); // freed
  EXPECT_EQ(bvtest::Scalar(*servidor, QStringLiteral("select count(*) from cliente where codcliente = 201")), 1);
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 201 and razaosocialnome = 'Caio' "
                                 "and telefone = '2222' and codcidade = 2 and nomefantasia is null")),
            1);
}

// The offline window works on the server alone: the server's settings, its next card number and its
// customers' documents, whatever the till's own database holds.
TEST_F(ClientesOffline, TheWindowTakesSettingsCardNumberAndDocumentsFromTheServer)
{
  // Each setting is the opposite of the till's, set just below, so the window's behaviour shows
  // which database it read. File number 70 makes the next one 71.
  servidor->ExecSQL(QStringLiteral(
      "update configuracao2 set pdvexibecodfichacliente = true; update configuracao set "
      "pdvtelefoneclienteobrigatorio = false, pdvdatanascimentoclienteobrigatoria = false; "
      "update cliente set codigoficha = 70, cnpjcpf = '529.982.247-25' where codcliente = 8"));
  // If the window read these instead, it would not show the file number and would demand a phone,
  // and the checks below would fail.
  Executa(Propria(), QStringLiteral("update configuracao2 set pdvexibecodfichacliente = false; "
                                    "update configuracao set pdvtelefoneclienteobrigatorio = true"));
  presenter->janelas = {[this](bv::ui::PedidoJanela& j) {
    auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
    // The real registration window over the routine's own request, shown without a modal loop, so
    // this function can type and click directly and then return the outcome.
    TFCadastroClienteUtil w(p);
    w.show();
    EXPECT_EQ(w.lbCodigo->text(), QStringLiteral("Cód. Ficha"));
    // One more than the highest file number on the server, 70 + 1.
    EXPECT_EQ(w.DBCODIGO->text(), QStringLiteral("71"));
    QTest::keyClicks(w.DBRAZAOSOCIALNOME, "Caio");
    QTest::keyClicks(w.DBLOGRADOURO, "Rua B");
    QTest::keyClicks(w.DBNUMERO, "1");
    QTest::keyClicks(w.DBBAIRRO, "Centro");
    // Puts the cursor at the start of the edit, so the eight digits fill the postal code from its
    // first position.
    w.DBCEP->setCursorPosition(0);
    QTest::keyClicks(w.DBCEP, "11010000");
    p.TabCliente.FieldByName("codcidade").SetAsInteger(2);
    // Typed as bare digits while the server holds 529.982.247-25; the window must still see them
    // as the same document.
    QTest::keyClicks(w.DBCNPJCPF, "52998224725"); // another customer's on the server only
    w.btnConfirmar->click();
    EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("CNPJ/CPF Já Cadastrado.")});
    EXPECT_TRUE(w.isVisible());
    // Emptied through the row, not the edit. The document was the one thing refused, so the next
    // confirmation must go through.
    p.TabCliente.FieldByName("cnpjcpf").Clear();
    w.btnConfirmar->click(); // no phone: the server does not ask for one
    EXPECT_FALSE(w.isVisible());
    // The window sets this flag when it saves, so the routine gets the window's own verdict.
    return p.confirmou;
  }};
  EXPECT_EQ(TFuncoesUteis::CadastraClienteOffline(), 201);
  EXPECT_EQ(bvtest::Scalar(*servidor, QStringLiteral("select codigoficha from cliente where codcliente = 201")), 71);
}

// The server stored the new client but the till's own copy fails: the failure reaches the caller and the
// window is freed all the same.
TEST_F(ClientesOffline, AFailedLocalCopyReachesTheCallerAndTheWindowIsFreed)
{
  // The failure applies to inserts into the till's cliente table. The server's insert goes
  // through, which leaves the client on one side only.
  const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("cliente"), QStringLiteral("23514"));
  presenter->janelas = {Registra("Caio", "2222")};
  EXPECT_ANY_THROW(TFuncoesUteis::CadastraClienteOffline());
  EXPECT_EQ(FCadastroClienteUtilOffline, nullptr);
  // The server's row stays: the failed local copy does not undo the registration already applied
  // there.
  EXPECT_EQ(bvtest::Scalar(*servidor, QStringLiteral("select count(*) from cliente where razaosocialnome = 'Caio'")), 1);
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where razaosocialnome = 'Caio'")), 0);
}

// Two routines left without confirming, a new client and an edit. Neither may touch the till's
// database, although the server's client 5 differs from the till's.
TEST_F(ClientesOffline, CancelledOrUnconfirmedWritesNothingLocally)
{
  presenter->janelas = {Desiste};
  EXPECT_EQ(TFuncoesUteis::NovoClienteOffline(), 0);
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente")), 1);
  EXPECT_EQ(FCadastroClienteUtilOffline, nullptr);

  // The first routine freed its window, so the edit needs a new one with its connection set again.
  FCadastroClienteUtilOffline = new TFCadastroClienteUtilOffline();
  // Asked for under the same name, which leads back to the server copy made in SetUp.
  bvtest::SetCoordinates(FCadastroClienteUtilOffline->ConnServidor, bvtest::internal::PgCopy(
      QStringLiteral("servidor"), {}, bvtest::SchemaTemplateName(), {}));
  presenter->janelas = {Desiste};
  TFuncoesUteis::EditaClienteOffline(5);
  // Still "Ana" and 1111: opening the edit on the server's "Ana Servidor" must not copy anything
  // by itself.
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 5 and razaosocialnome = 'Ana' "
                                 "and telefone = '1111'")),
            1);
}

// First an edit of a client both databases have, which updates the till's row; then one the till
// does not have, which adds it.
TEST_F(ClientesOffline, ConfirmedEditCopiesTheListedColumns)
{
  // Gives the till's row a note of its own. The server's note for client 5 is "no servidor", so
  // the check can tell whose text survived.
  Executa(Propria(), QStringLiteral("update cliente set observacao = 'local' where codcliente = 5"));
  presenter->janelas = {Registra({}, "5050")};
  TFuncoesUteis::EditaClienteOffline(5);
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 5 and razaosocialnome = "
                                 "'Ana Servidor' and telefone = '5050' and codcidade = 2 and observacao = 'local'")),
            1);
  // A client another till registered on the server joins the till's database.
  FCadastroClienteUtilOffline = new TFCadastroClienteUtilOffline();
  bvtest::SetCoordinates(FCadastroClienteUtilOffline->ConnServidor, bvtest::internal::PgCopy(
      QStringLiteral("servidor"), {}, bvtest::SchemaTemplateName(), {}));
  presenter->janelas = {Registra({}, "8080")};
  // Client 8 is seeded on the server alone, so the till's copy has no row to update and must
  // insert one.
  TFuncoesUteis::EditaClienteOffline(8);
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 8 and telefone = '8080'")), 1);
}

// Every listed column comes from the server's row into its own column; the till's other columns stay.
TEST_F(ClientesOffline, AConfirmedEditCopiesEachListedColumnIntoItsOwn)
{
  // The tail of a query, completed with "select " for both databases, so the two sides are read in
  // exactly the same way. concat_ws leaves out nulls, so each listed column is given a value; a
  // null would make its place vanish from the text.
  const QString listadas = QStringLiteral(
      "concat_ws('|', codigoficha, razaosocialnome, cnpjcpf, inscricaoestadualrg, orgaoemissor, ufexpeditor, "
      "logradouro, numero, complemento, bairro, telefone, celular, contato, email, codcidade, cep, nascimento, "
      "pontoreferencia) from cliente where codcliente = 5");
  // Columns the copy must leave alone. Their text is read before the edit and compared with itself
  // afterwards.
  const QString outras =
      QStringLiteral("concat_ws('|', nomefantasia, observacao, limite) from cliente where codcliente = 5");
  // Neighbouring columns get different values, so a value copied into the wrong column changes the
  // joined text.
  servidor->ExecSQL(QStringLiteral(
      "update cliente set codigoficha = 44, razaosocialnome = 'Ana Servidor', cnpjcpf = '529.982.247-25', "
      "inscricaoestadualrg = '12.345.678-9', orgaoemissor = 'SSP', ufexpeditor = 'BA', logradouro = 'Rua A', "
      "numero = '12', complemento = 'Apto 3', bairro = 'Centro', telefone = '1333', celular = '1399', "
      "contato = 'Zeca', email = 'ana@servidor', codcidade = 2, cep = '11250-000', nascimento = '1990-05-04', "
      "pontoreferencia = 'Praça', nomefantasia = 'Servidor', observacao = 'no servidor', limite = 900 "
      "where codcliente = 5"));
  // Each listed column of the till's row differs from the server's: most are set here, while name,
  // phone and city still have their seeded values. A column the copy misses therefore stays
  // visibly wrong.
  Executa(Propria(), QStringLiteral(
      "update cliente set codigoficha = 1, cnpjcpf = 'x', inscricaoestadualrg = 'x', orgaoemissor = 'x', "
      "ufexpeditor = 'x', logradouro = 'x', numero = 'x', complemento = 'x', bairro = 'x', celular = 'x', "
      "contato = 'x', email = 'x', cep = 'x', nascimento = '2000-01-01', pontoreferencia = 'x', "
      "nomefantasia = 'Local', observacao = 'local', limite = 50 where codcliente = 5"));
  const QString locais = bvtest::Texto(Propria(), QStringLiteral("select ") + outras);
  // Confirms without editing anything, so the values compared below were all in the server's row
  // beforehand.
  presenter->janelas = {[](bv::ui::PedidoJanela& j) {
    auto& p = dynamic_cast<TPedidoCadastroCliente&>(j);
    p.CodCliente = 5;
    p.confirmou = true;
    return true;
  }};
  TFuncoesUteis::EditaClienteOffline(5);
  const QString esperado = bvtest::Texto(*servidor, QStringLiteral("select ") + listadas);
  // Comparing with the written text first makes sure the server's row was read in full; two empty
  // results would also be equal to each other.
  EXPECT_EQ(esperado, QStringLiteral("44|Ana Servidor|529.982.247-25|12.345.678-9|SSP|BA|Rua A|12|Apto 3|Centro|"
                                     "1333|1399|Zeca|ana@servidor|2|11250-000|1990-05-04|Praça"));
  EXPECT_EQ(bvtest::Texto(Propria(), QStringLiteral("select ") + listadas), esperado);
  EXPECT_EQ(bvtest::Texto(Propria(), QStringLiteral("select ") + outras), locais);
  // Guards the comparison above in the same way: the text kept is the till's real data, not an
  // empty result.
  EXPECT_EQ(locais, QStringLiteral("Local|local|50.0000"));
}

// Runs acao on the modal window of type W from inside the window's own event loop (the loop level above
// the caller's); a window still up 10 s later is a failure.
template <class W>
struct Espera {
  std::function<void(W*)> acao;
  // Event loop level at the moment QuandoModal was called. Called at level 0, the action waits for
  // level 1; called from inside that action, for level 2, the loop of the second window.
  int nivel = 0;
  // Rounds polled so far; it ends the wait when the expected window never appears.
  int voltas = 0;
};

// Polls with zero timers until the wanted window runs its own loop, then acts on it. It has to be
// scheduled beforehand because exec() does not return until the window closes.
template <class W>
void Tenta(std::shared_ptr<Espera<W>> e)
{
  // Null when no modal window is up, and also when the one in front is of another type, such as
  // the picker while its registration window has yet to open.
  auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
  // The type alone is not enough: the window can be up before its exec() has entered the loop, and
  // an action that closes it must run inside that loop.
  if (!w || QThread::currentThread()->loopLevel() <= e->nivel) {
    if (++e->voltas > 100000) {
      ADD_FAILURE() << "no window is shown";
      return;
    }
    // The copied pointer keeps the shared state alive from one round to the next, after
    // QuandoModal itself has returned.
    QTimer::singleShot(0, [e] { Tenta(e); }); // not yet in the window's loop
    return;
  }
  // Set before the action, which may stop early at a failed ASSERT and leave the window open;
  // rejecting it then lets exec() return and the test go on. With w as the timer's context, the
  // timer dies with the window.
  QTimer::singleShot(10000, w, [w] {
    if (!w->isVisible()) return;
    ADD_FAILURE() << "the window did not go away";
    w->reject();
  });
  e->acao(w);
}

// Call it just before whatever opens the window. The action runs later, so what it captures by
// reference must last until that call returns.
template <class W>
void QuandoModal(std::function<void(W*)> acao)
{
  auto e = std::make_shared<Espera<W>>();
  e->acao = std::move(acao);
  // Read here, not in the timer: by the time the timer fires, the window's own loop may already be
  // running.
  e->nivel = QThread::currentThread()->loopLevel();
  QTimer::singleShot(0, [e] { Tenta(e); });
}

// The frame's windows, with the message boxes recorded instead of shown.
class Janelas final : public bv::ui::Presenter {
public:
  // Answers false to each prompt, so a question put by the code under test counts as declined, and
  // its text is kept for the checks.
  bool Mostrar(const bv::ui::Prompt& p) override
  {
    textos << p.Texto;
    return false;
  }
  // Errors go into the same list as the prompts, so textos.last() is the latest thing the operator
  // was told, whichever kind it was.
  void MostrarExcecao(const QString& m) override { textos << m; }
  // Window requests go to the program's real presenter, so the actual dialogs open and QuandoModal
  // has something to act on.
  bool MostrarJanela(bv::ui::PedidoJanela& p) override { return janelas.MostrarJanela(p); }
  bv::app::ui::TPresenterJanelas janelas;
  QStringList textos;
};

class ClientesJanelas : public Clientes {
protected:
  void SetUp() override
  {
    Clientes::SetUp();
    // The base SetUp has already kept the earlier presenter in antigo, so this second replacement
    // needs no saving and TearDown still restores the right one.
    bv::ui::SetPresenter(janelas);
    linhas.Configuracao("false as pdvtouch, false as pdvexibecodfichacliente, false as "
                        "pdvpesquisaclientediretononome, false as pdvpesquisaclientediretonotelefone, "
                        "false as pdvnaoexibirclientebloqueado, true as pdvdestacarclientebloqueadoaopesquisar");
    // An inactive customer with a punctuated phone, used both for the red marking and for the
    // search by digits.
    Executa(Propria(), QStringLiteral(
        "insert into cliente (codcliente, razaosocialnome, telefone, inativo) values (6, 'Bia', '(13)3222-1111', true)"));
  }
  std::shared_ptr<Janelas> janelas = std::make_shared<Janelas>();
};

TEST_F(ClientesJanelas, CustomerPickerSearchesAndConfirms)
{
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selecionar Cliente"));
    EXPECT_EQ(w->lbCodigo->text(), QStringLiteral("Código"));
    EXPECT_TRUE(w->pnTeclado->isHidden());
    // Focus, and the bold that follows it, needs an active window. The wait below lets the
    // activation arrive before focusWidget() is checked.
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->focusWidget(), w->edtPesquisaCodigo);
    // The focused control, or the label of the focused search edit, is drawn in bold.
    const auto negritos = [w] {
      // Lists each bold control by object name, so a single comparison shows both that the right
      // one is bold and that no other is.
      QStringList n;
      for (QWidget* c : std::initializer_list<QWidget*>{w->lbCodigo, w->Label1, w->DBGrid1, w->rgordernar,
                                                          w->BitBtn1, w->BitBtn2})
        if (c->font().bold()) n << c->objectName();
      return n;
    };
    EXPECT_EQ(negritos(), QStringList{"lbCodigo"});
    EXPECT_EQ(w->DBGrid1->rowCount(), 2);
    // The inactive customer in red.
    EXPECT_EQ(w->DBGrid1->item(1, 1)->text(), QStringLiteral("Bia"));
    EXPECT_EQ(w->DBGrid1->item(1, 1)->foreground().color(), QColor(Qt::red));
    // The stored phone is (13)3222-1111: the digits typed match its beginning with the punctuation
    // left out.
    QTest::keyClicks(w->edtTelefone, "1332");
    EXPECT_EQ(w->DBGrid1->currentRow(), 1);
    // Selected, the inactive customer is still drawn in red.
    {
      // Reads the drawn pixels, because a style may paint a selected cell's text with the
      // palette's highlight colour whatever the item's own foreground says.
      const QImage tela = w->DBGrid1->viewport()->grab().toImage();
      const QRect celula = w->DBGrid1->visualItemRect(w->DBGrid1->item(1, 1));
      int vermelhos = 0;
      for (int y = celula.top(); y <= celula.bottom(); ++y)
        for (int x = celula.left(); x <= celula.right(); ++x) {
          // Scales from widget to image coordinates: on a screen with two pixels per unit, x = 10
          // is read at pixel 20.
          const QColor c = tela.pixelColor(x * tela.width() / w->DBGrid1->viewport()->width(),
                                           y * tela.height() / w->DBGrid1->viewport()->height());
          // A range instead of pure red, since smoothed text edges blend with the background.
          if (c.red() > 150 && c.green() < 90 && c.blue() < 90) ++vermelhos;
        }
      EXPECT_GT(vermelhos, 0);
    }
    // The general colour for selected text stays white, so the red found above belongs to this
    // customer's row.
    EXPECT_EQ(w->DBGrid1->palette().color(QPalette::HighlightedText), QColor(Qt::white));
    w->rbOrdem[2]->setFocus(); // an item of the radio group: the group is bold
    EXPECT_EQ(negritos(), QStringList{"rgordernar"});
    w->edtpesquisa->setFocus();
    EXPECT_EQ(negritos(), QStringList{"Label1"});
    // The list stood on Bia, in row 1, so reaching row 0 shows that the search moved it back to
    // Ana.
    QTest::keyClicks(w->edtpesquisa, "an");
    EXPECT_EQ(w->DBGrid1->currentRow(), 0);
    QTest::keyClick(w->edtpesquisa, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->DBGrid1);
    EXPECT_EQ(negritos(), QStringList{"DBGrid1"});
    QTest::keyClick(w->DBGrid1, Qt::Key_Down); // the grid moves the list too
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->BitBtn1);
    EXPECT_EQ(negritos(), QStringList{"BitBtn1"});
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  // Ana was the one searched for; the Down key then moved to Bia, so 6 shows that the choice
  // follows the grid's current row.
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 6);

  // Esc leaves without a choice.
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
}

// A picker shown again after a confirmation keeps the code it gave when it is left with Esc, and gives none
// when it is left with "Cancelar".
TEST_F(ClientesJanelas, EscAfterAConfirmationKeepsTheChosenCode)
{
  // The rules and the window are built here and not by the routine, so the same window can be run
  // three times and the code it holds read in between.
  TSelecionaClienteRegras r(uteis->QListaCliente, TConfigSelecionaCliente::Le());
  TFSelecionaCliente w(r);
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* j) {
    QTest::keyClicks(j->edtpesquisa, "Bia");
    QTest::mouseClick(j->BitBtn1, Qt::LeftButton);
  });
  w.exec();
  ASSERT_EQ(r.CodCliente, 6);
  // Leftovers in the other search edits, there for the next showing to clear.
  w.edtPesquisaCodigo->setText(QStringLiteral("6"));
  w.edtCPFCNPJ->setText(QStringLiteral("111"));
  w.edtTelefone->setText(QStringLiteral("13"));
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* j) {
    // Shown again, every search edit starts empty.
    for (const QLineEdit* e : {j->edtPesquisaCodigo, j->edtpesquisa, j->edtCPFCNPJ, j->edtTelefone})
      EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    QTest::keyClick(j, Qt::Key_Escape);
  });
  // The result says rejected while the rules keep the 6 of the first run, so a caller must not
  // read the code alone as a fresh choice.
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_EQ(r.CodCliente, 6);
  // "Cancelar" in the same window gives no customer, whatever was chosen before.
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* j) { QTest::mouseClick(j->BitBtn2, Qt::LeftButton); });
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_EQ(r.CodCliente, 0);
}

// Clicking an order item reloads the list in that order, the document typed moves it, and "Cancelar"
// leaves without the customer the list is on.
TEST_F(ClientesJanelas, CustomerPickerOrdersSearchesByDocumentAndCancels)
{
  // In document order Bia (111...) comes before Ana (529...), the reverse of both name and code
  // order, so each click on an order item has a visible effect.
  Executa(Propria(), QStringLiteral("update cliente set cnpjcpf = '529.982.247-25' where codcliente = 5; "
                                    "update cliente set cnpjcpf = '111.444.777-35' where codcliente = 6"));
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) {
    const auto nomes = [w] {
      QStringList n;
      for (int i = 0; i < w->DBGrid1->rowCount(); ++i) n << w->DBGrid1->item(i, 1)->text();
      return n;
    };
    EXPECT_EQ(nomes(), (QStringList{"Ana", "Bia"}));
    // Item 2 orders by document and item 0 by code. The last case leaves Bia on top, so typing
    // "529" afterwards really has to move the list to Ana.
    const struct {
      int item;
      QStringList ordem;
    } casos[] = {{2, {"Bia", "Ana"}}, {0, {"Ana", "Bia"}}, {2, {"Bia", "Ana"}}};
    for (const auto& c : casos) {
      QTest::mouseClick(w->rbOrdem[c.item], Qt::LeftButton);
      EXPECT_EQ(nomes(), c.ordem) << c.item;
    }
    QTest::keyClicks(w->edtCPFCNPJ, "529");
    EXPECT_EQ(w->DBGrid1->item(w->DBGrid1->currentRow(), 1)->text(), QStringLiteral("Ana"));
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
}

// The list opens in the order of the item chosen first, by name, whatever the codes' order.
TEST_F(ClientesJanelas, CustomerPickerOpensOrderedByName)
{
  // Code 4 is the lowest, so a list ordered by code would start with Zé; by name he comes last.
  Executa(Propria(), QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (4, 'Zé')"));
  QStringList nomes;
  QuandoModal<TFSelecionaCliente>([&](TFSelecionaCliente* w) {
    for (int i = 0; i < w->DBGrid1->rowCount(); ++i) nomes << w->DBGrid1->item(i, 1)->text();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
  EXPECT_EQ(nomes, (QStringList{"Ana", "Bia", "Zé"}));
}

// The shop's setting read through its accessor keeps the blocked customer out of the picker.
TEST_F(ClientesJanelas, TheShopsSettingKeepsBlockedCustomersOutOfThePicker)
{
  linhas.Configuracao("false as pdvtouch, false as pdvexibecodfichacliente, false as "
                      "pdvpesquisaclientediretononome, false as pdvpesquisaclientediretonotelefone, "
                      "true as pdvnaoexibirclientebloqueado, true as pdvdestacarclientebloqueadoaopesquisar");
  // Checks the accessor first, so a wrong row count below can be traced to the picker and not to
  // reading the setting.
  ASSERT_TRUE(TFuncoesUteis::NaoExibirClienteBloqueado());
  // Starts at a value no list can have, so the check fails if the window's function never ran.
  int linhasVistas = -1;
  QuandoModal<TFSelecionaCliente>([&](TFSelecionaCliente* w) {
    linhasVistas = w->DBGrid1->rowCount();
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
  EXPECT_EQ(linhasVistas, 1) << "Bia is blocked";

  // Listed with the setting that marks them, an inactive customer's row is drawn in red, selected or not.
  linhas.Configuracao("false as pdvtouch, false as pdvexibecodfichacliente, false as "
                      "pdvpesquisaclientediretononome, false as pdvpesquisaclientediretonotelefone, "
                      "false as pdvnaoexibirclientebloqueado, true as pdvdestacarclientebloqueadoaopesquisar");
  QuandoModal<TFSelecionaCliente>([&](TFSelecionaCliente* w) {
    // An ASSERT, because the item() calls below return null for a row that does not exist.
    ASSERT_EQ(w->DBGrid1->rowCount(), 2);
    EXPECT_EQ(w->DBGrid1->item(1, 1)->text(), QStringLiteral("Bia"));
    // Selects the inactive customer's row, so that its colours are checked in the selected state.
    w->DBGrid1->setCurrentCell(1, 0);
    for (int coluna = 0; coluna < w->DBGrid1->columnCount(); ++coluna) {
      EXPECT_EQ(w->DBGrid1->item(1, coluna)->foreground().color(), QColor(Qt::red)) << coluna;
      EXPECT_NE(w->DBGrid1->item(0, coluna)->foreground().color(), QColor(Qt::red)) << coluna;
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
}

// The shop's settings, read from its row, choose the code column with its label and the first field; a touch
// till keeps the on-screen keyboard.
TEST_F(ClientesJanelas, TheShopsSettingsChooseTheCodeColumnAndTheFirstField)
{
  Executa(Propria(), QStringLiteral("update cliente set codigoficha = 44 where codcliente = 5"));
  // The first three fields and toque are the settings as written into the row; rotulo, codigo and
  // foco are what the window must then show. When both direct searches are on, the name wins over
  // the phone.
  const struct {
    const char* ficha;
    const char* nome;
    const char* telefone;
    const char* rotulo;
    const char* codigo; // of Ana, the first row
    const char* foco;
    // Defaulted so that only the last case, the touch till, has to state it.
    const char* toque = "false"; // a touch till keeps the on-screen keyboard
  } casos[] = {
      {"false", "false", "false", "Código", "5", "edtPesquisaCodigo"},
      {"true", "false", "false", "Cód. Ficha", "44", "edtPesquisaCodigo"},
      {"false", "true", "false", "Código", "5", "edtpesquisa"},
      {"false", "false", "true", "Código", "5", "edtTelefone"},
      {"true", "true", "true", "Cód. Ficha", "44", "edtpesquisa"},
      {"false", "false", "false", "Código", "5", "edtPesquisaCodigo", "true"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.ficha) + c.nome + c.telefone + c.toque);
    // The markers are filled by number, not by position: %4, the touch setting, comes first in the
    // text but last among the arguments.
    linhas.Configuracao(QStringLiteral("%4 as pdvtouch, %1 as pdvexibecodfichacliente, %2 as "
                                       "pdvpesquisaclientediretononome, %3 as pdvpesquisaclientediretonotelefone, "
                                       "false as pdvnaoexibirclientebloqueado, false as "
                                       "pdvdestacarclientebloqueadoaopesquisar")
                            .arg(QLatin1String(c.ficha), QLatin1String(c.nome), QLatin1String(c.telefone),
                                 QLatin1String(c.toque)));
    // Capturing c by reference is fine because the picker opens and closes within this round of
    // the loop.
    QuandoModal<TFSelecionaCliente>([&c](TFSelecionaCliente* w) {
      QApplication::setActiveWindow(w);
      ASSERT_TRUE(QTest::qWaitForWindowActive(w));
      EXPECT_EQ(w->pnTeclado->isHidden(), qstrcmp(c.toque, "true") != 0);
      EXPECT_EQ(w->lbCodigo->text(), QString::fromUtf8(c.rotulo));
      EXPECT_EQ(w->DBGrid1->item(0, 1)->text(), QStringLiteral("Ana"));
      // Client 5 shows 5 as a customer code and 44 as a file number, so the cell tells which
      // column the setting chose.
      EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QString::fromUtf8(c.codigo));
      // Listed, the inactive customer is drawn as any other without the setting that marks it.
      EXPECT_EQ(w->DBGrid1->item(1, 1)->text(), QStringLiteral("Bia"));
      EXPECT_NE(w->DBGrid1->item(1, 1)->foreground().color(), QColor(Qt::red));
      EXPECT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QString::fromUtf8(c.foco));
      QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
  }
}

// The code field finds the customer by the code the list shows (the file number with its setting): Enter on
// a code that matches goes to the list, on one that matches nothing clears it and goes to the name. An empty
// list confirms nobody.
TEST_F(ClientesJanelas, CustomerPickerFindsByTheCodeItShows)
{
  // The numbers are crossed on purpose: 5 is Ana's customer code and Bia's file number, so typing
  // it shows which of the two is searched.
  Executa(Propria(), QStringLiteral("update cliente set codigoficha = 44 where codcliente = 5; "
                                    "update cliente set codigoficha = 5 where codcliente = 6"));
  linhas.Configuracao("false as pdvtouch, true as pdvexibecodfichacliente, false as "
                      "pdvpesquisaclientediretononome, false as pdvpesquisaclientediretonotelefone, "
                      "false as pdvnaoexibirclientebloqueado, false as pdvdestacarclientebloqueadoaopesquisar");
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) {
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto atual = [w] { return w->DBGrid1->item(w->DBGrid1->currentRow(), 1)->text(); };
    ASSERT_EQ(w->focusWidget(), w->edtPesquisaCodigo);
    ASSERT_EQ(atual(), QStringLiteral("Ana"));
    QTest::keyClicks(w->edtPesquisaCodigo, "5");
    EXPECT_EQ(atual(), QStringLiteral("Bia")) << "file number 5, not customer 5";
    QTest::keyClick(w->edtPesquisaCodigo, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->DBGrid1);
    w->edtPesquisaCodigo->setFocus();
    w->edtPesquisaCodigo->clear();
    // Typed digit by digit, and neither "9" nor "99" begins a file number here (44 and 5).
    QTest::keyClicks(w->edtPesquisaCodigo, "99");
    EXPECT_EQ(atual(), QStringLiteral("Bia")) << "no match leaves the list where it was";
    QTest::keyClick(w->edtPesquisaCodigo, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->edtpesquisa);
    EXPECT_TRUE(w->edtPesquisaCodigo->text().isEmpty());
    // Confirms the row the failed search left in place, which is Bia, hence the 6 below.
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 6);

  // With no customers at all, the button must give 0, since there is no current row to take a code
  // from.
  Executa(Propria(), QStringLiteral("delete from cliente"));
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) {
    EXPECT_EQ(w->DBGrid1->rowCount(), 0);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
}

// By keys alone: Enter in the empty code goes to the name, Enter there to the list, Enter in the list to
// "Confirmar", and Enter on "Confirmar" presses it.
TEST_F(ClientesJanelas, CustomerPickerIsConfirmedByKeysAlone)
{
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) {
    // The target is looked up at each key, so every key goes wherever the previous one moved the
    // focus.
    const auto tecla = [w](Qt::Key k) { QTest::keyClick(w->focusWidget(), k); };
    ASSERT_EQ(w->focusWidget(), w->edtPesquisaCodigo);
    tecla(Qt::Key_Return);
    // Goes to the name edit, reached with Enter from the empty code. "an" puts the list on Ana,
    // and the Down key further on moves it to Bia.
    QTest::keyClicks(w->focusWidget(), "an");
    tecla(Qt::Key_Return);
    tecla(Qt::Key_Down);
    tecla(Qt::Key_Return);
    ASSERT_EQ(w->focusWidget(), w->BitBtn1);
    tecla(Qt::Key_Return);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 6);
}

// Every caption, hint and order item of the customer picker, its title bar without buttons, the order by
// name checked, the read-only whole-row list, and which search edits take digits only.
TEST_F(ClientesJanelas, CustomerPickerShowsItsCaptionsAndFilters)
{
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) {
    QStringList textos;
    for (const QLabel* l : {w->lbCodigo, w->Label1, w->Label2, w->Label3, w->lbHintCadastrar, w->lbHintAlterar})
      textos << l->text();
    textos << w->rgordernar->title();
    // The asterisk marks the checked item, so the captions and the initial choice are compared in
    // one list.
    for (const QRadioButton* r : w->rbOrdem) textos << r->text() + (r->isChecked() ? "*" : "");
    for (const QPushButton* b : {w->SpeedButton1, w->BitBtn1, w->BitBtn2}) textos << b->text();
    EXPECT_EQ(textos, (QStringList{"Código", "Nome", "CPF / CNPJ", "Telefone", "F10 - Cadastrar Novo Cliente",
                                   "F2 - Alterar Cliente", " Ordernar Por ", "Código", "Nome*", "CPF/CNPJ", "+",
                                   "Confirmar", "Cancelar"}));
    for (const Qt::WindowType b : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                   Qt::WindowMaximizeButtonHint, Qt::WindowSystemMenuHint})
      EXPECT_FALSE(w->windowFlags().testFlag(b)) << "no border icons: " << int(b);
    EXPECT_EQ(w->DBGrid1->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(w->DBGrid1->selectionBehavior(), QAbstractItemView::SelectRows);
    // teclas is what is typed and fica what must remain: "1a-2" loses its letter and dash and
    // leaves "12", while the document edit keeps its punctuation.
    const struct {
      QLineEdit* edit;
      const char* teclas;
      const char* fica;
    } casos[] = {
        {w->edtPesquisaCodigo, "1a-2", "12"},
        {w->edtTelefone, "(13)32", "1332"},
        {w->edtCPFCNPJ, "529.982/", "529.982/"},
    };
    for (const auto& c : casos) {
      QTest::keyClicks(c.edit, c.teclas);
      EXPECT_EQ(c.edit->text(), QString::fromUtf8(c.fica)) << c.edit->objectName().toStdString();
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 0);
}

TEST_F(ClientesJanelas, TillPickerConfirmsTheCurrentTill)
{
  // The flags are left out of the insert, and both tills are still expected in the list, so the
  // table's defaults must count as neither back-office nor restaurant.
  Executa(Propria(), QStringLiteral(
      "delete from caixa; insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (3, '001', 1), (4, '002', 1)"));
  QuandoModal<TFSelecionaCaixa>([](TFSelecionaCaixa* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Caixa"));
    EXPECT_EQ(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint))
        << "no title-bar buttons";
    // Equal minimum and maximum sizes mean the operator cannot resize the window.
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "a tool window of a fixed size";
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Nº Caixa"));
    EXPECT_EQ(w->BitBtn1->text() + u'|' + w->BitBtn2->text(), QStringLiteral("Confirmar|Cancelar"));
    EXPECT_EQ(w->findChildren<QPushButton*>().size(), 2);
    // Up to two pixels of difference are allowed, for the rounding of half widths and heights.
    EXPECT_LE((w->frameGeometry().center() - w->screen()->availableGeometry().center()).manhattanLength(), 2)
        << "centred on the screen";
    ASSERT_EQ(w->DBLookupComboBox1->count(), 2);
    EXPECT_EQ(w->DBLookupComboBox1->itemText(1), QStringLiteral("002"));
    EXPECT_EQ(w->DBLookupComboBox1->currentText(), QStringLiteral("001")) << "the first till is the current one";
    EXPECT_EQ(w->focusWidget(), w->DBLookupComboBox1);
    // Moves from "001" to "002", whose code is 4. The routine must return that code and not the
    // number shown.
    QTest::keyClick(w->DBLookupComboBox1, Qt::Key_Down);
    QTest::keyClick(w->DBLookupComboBox1, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->BitBtn1);
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCaixa(), QStringLiteral("4"));
  EXPECT_EQ(janelas->textos.last(), QStringLiteral("Caixa Gravado com sucesso!"));
}

// The list failing to open: the window says so and records it, offers no till, and its "Cancelar" still
// ends it without a till and with the settings file as it was. The settings file that cannot be written:
// said and recorded, the window stays open with no till chosen.
TEST_F(ClientesJanelas, TillPickerFailuresAreToldAndGiveNoTill)
{
  TFuncoesUteis::GravaIni(QStringLiteral("nfce"), QStringLiteral("codcaixa"), QStringLiteral("77"));
  // Starts from an empty log, so the entries looked for below were written by this test.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  {
    // With the table under another name, the query for the list fails in the database itself.
    Executa(Propria(), QStringLiteral("alter table caixa rename to caixa_bv_falha"));
    // Puts the name back when the block ends, even by an early return, so the rest of the test and
    // the tests after it find the table.
    struct Volta {
      ~Volta() { Executa(Propria(), QStringLiteral("alter table caixa_bv_falha rename to caixa")); }
    } volta;
    QuandoModal<TFSelecionaCaixa>([this](TFSelecionaCaixa* w) {
      EXPECT_EQ(w->DBLookupComboBox1->count(), 0);
      EXPECT_EQ(janelas->textos.last(), QStringLiteral("Erro ao listar os caixas"));
      QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    });
    EXPECT_EQ(TFuncoesUteis::SelecionaCaixa(), QString());
  }
  EXPECT_EQ(janelas->textos.last(), QStringLiteral("Operação Cancelada!"));
  EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("nfce"), QStringLiteral("codcaixa")), QStringLiteral("77"));
  QString registros = bvtest::LogDeErros();
  // The entry must name the place that failed and mention the table.
  EXPECT_TRUE(registros.contains(QStringLiteral("TFSelecionaCaixa.FormShow")) &&
              registros.contains(QStringLiteral("caixa")))
      << registros.toStdString();

  // A valid till this time, so the only thing that can fail in the second half is writing the
  // settings file.
  Executa(Propria(), QStringLiteral(
      "delete from caixa; insert into caixa (codcaixa, numerocaixa, codmodeloserie) values (3, '001', 1)"));
  const QString ini = bv::app::ArquivoIni();
  ASSERT_TRUE(QFile::remove(ini));
  ASSERT_TRUE(QDir().mkpath(ini)); // a folder in its place: the file cannot be written
  // Drops the first half's messages, so the search for the success text covers this attempt alone.
  janelas->textos.clear();
  QuandoModal<TFSelecionaCaixa>([this, ini](TFSelecionaCaixa* w) {
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible());
    // The message must contain the file's full path, which tells the operator which file could not
    // be written.
    EXPECT_TRUE(janelas->textos.last().contains(ini)) << janelas->textos.last().toStdString();
    EXPECT_FALSE(janelas->textos.contains(QStringLiteral("Caixa Gravado com sucesso!"))) << "only once it is written";
    // The window is still open after the failed confirmation and has to be closed here; otherwise
    // SelecionaCaixa would not return until the time limit.
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::SelecionaCaixa(), QString());
  // Removes the folder standing in the file's place, so that the path is free again.
  QDir(ini).removeRecursively();
  registros = bvtest::LogDeErros();
  // The log still holds the first half's entry, so this looks for the button's own name.
  EXPECT_TRUE(registros.contains(QStringLiteral("TFSelecionaCaixa.BitBtn1Click"))) << registros.toStdString();
}

TEST_F(ClientesJanelas, RegistrationWindowRefusesAnEmptyNameThenSaves)
{
  // Only the name is required.
  Executa(Propria(), QStringLiteral("update configuracao2 set pdv_cadastrocliente_campos_facultativo = true"));
  QuandoModal<TFCadastroClienteUtil>([this](TFCadastroClienteUtil* w) {
    EXPECT_EQ(w->focusWidget(), w->DBRAZAOSOCIALNOME);
    // Confirming at once, with the name empty, must be refused with the name of the missing field.
    QTest::mouseClick(w->btnConfirmar, Qt::LeftButton);
    EXPECT_TRUE(w->isVisible()); // refused, still open
    EXPECT_EQ(janelas->textos.last(), QStringLiteral("Cadastro Incompleto, Informe o Campo Razão Social / Nome"));
    QTest::keyClicks(w->DBRAZAOSOCIALNOME, "Caio Prado");
    QTest::keyClicks(w->DBCNPJCPF, "52998224725");
    QTest::keyClicks(w->DBTELEFONE, "(13)3222-0000");
    EXPECT_EQ(w->DBTELEFONE->text(), QStringLiteral("1332220000")) << "digits only";
    const int santos = w->DBCIDADE->findText(QStringLiteral("Santos - SP"));
    w->DBCIDADE->setCurrentIndex(santos);
    // Changing the index in code does not emit activated, the signal Qt sends for a choice made by
    // the user, so the test emits it itself.
    emit w->DBCIDADE->activated(santos);
    QTest::mouseClick(w->btnConfirmar, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::CadastraCliente(), 101);
  // The document was typed as digits and is stored with its punctuation, while the phone is typed
  // with punctuation and stored as digits.
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where codcliente = 101 and razaosocialnome = "
                                 "'Caio Prado' and cnpjcpf = '529.982.247-25' and telefone = '1332220000' and "
                                 "codcidade = 1")),
            1);
  // Cancelled: nothing.
  QuandoModal<TFCadastroClienteUtil>([](TFCadastroClienteUtil* w) {
    QTest::keyClicks(w->DBRAZAOSOCIALNOME, "Rascunho");
    QTest::mouseClick(w->btnCancelar, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::CadastraCliente(), 0);
  EXPECT_EQ(Scalar(Propria(), QStringLiteral("select count(*) from cliente where razaosocialnome = 'Rascunho'")), 0);
}

// On a touch till the registration keeps its keyboard panel.
TEST_F(ClientesJanelas, RegistrationWindowKeepsItsKeyboardOnATouchTill)
{
  linhas.Caixa("false as pdvoffline, true as pdvcomandatouch, '' as ip, '' as nomedb");
  // Confirms that the till's row alone switches touch mode on, before the window's panel is
  // checked.
  ASSERT_TRUE(TFuncoesUteis::ModoToque());
  QuandoModal<TFCadastroClienteUtil>([](TFCadastroClienteUtil* w) {
    EXPECT_FALSE(w->pnTeclado->isHidden());
    QTest::mouseClick(w->btnCancelar, Qt::LeftButton);
  });
  EXPECT_EQ(TFuncoesUteis::CadastraCliente(), 0);
}

// F10 in the picker registers a customer and the list moves to him; F2 edits the current one.
TEST_F(ClientesJanelas, CustomerPickerRegistersAndEdits)
{
  // The registration asks for the name alone.
  Executa(Propria(), QStringLiteral("update configuracao2 set pdv_cadastrocliente_campos_facultativo = true"));
  QuandoModal<TFSelecionaCliente>([](TFSelecionaCliente* w) {
    // Scheduled from inside the picker's action, one loop level deeper: the F10 below opens the
    // registration and the key call returns only once it has closed, so the next checks see the
    // reloaded list.
    QuandoModal<TFCadastroClienteUtil>([](TFCadastroClienteUtil* c) {
      QTest::keyClicks(c->DBRAZAOSOCIALNOME, "Zeca");
      QTest::mouseClick(c->btnConfirmar, Qt::LeftButton);
    });
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(w->DBGrid1->rowCount(), 3);
    EXPECT_EQ(w->DBGrid1->item(w->DBGrid1->currentRow(), 1)->text(), QStringLiteral("Zeca"));
    QuandoModal<TFCadastroClienteUtil>([](TFCadastroClienteUtil* c) {
      EXPECT_EQ(c->DBRAZAOSOCIALNOME->text(), QStringLiteral("Zeca"));
      // Selects the old name so that typing replaces it; otherwise the new text would be added to
      // it.
      c->DBRAZAOSOCIALNOME->selectAll();
      QTest::keyClicks(c->DBRAZAOSOCIALNOME, "Zeca Lima");
      QTest::mouseClick(c->btnConfirmar, Qt::LeftButton);
    });
    QTest::keyClick(w, Qt::Key_F2);
    EXPECT_EQ(w->DBGrid1->item(w->DBGrid1->currentRow(), 1)->text(), QStringLiteral("Zeca Lima"));
    // A registration given up leaves the list on the customer it was on.
    QuandoModal<TFCadastroClienteUtil>([](TFCadastroClienteUtil* c) { QTest::mouseClick(c->btnCancelar, Qt::LeftButton); });
    QTest::keyClick(w, Qt::Key_F10);
    EXPECT_EQ(w->DBGrid1->item(w->DBGrid1->currentRow(), 1)->text(), QStringLiteral("Zeca Lima"));
    // The "+" button registers as F10 does.
    QuandoModal<TFCadastroClienteUtil>([](TFCadastroClienteUtil* c) {
      QTest::keyClicks(c->DBRAZAOSOCIALNOME, "Yara");
      QTest::mouseClick(c->btnConfirmar, Qt::LeftButton);
    });
    QTest::mouseClick(w->SpeedButton1, Qt::LeftButton);
    // Four rows: Ana, Bia, Zeca Lima and Yara. The registration given up in between added none.
    EXPECT_EQ(w->DBGrid1->rowCount(), 4);
    EXPECT_EQ(w->DBGrid1->item(w->DBGrid1->currentRow(), 1)->text(), QStringLiteral("Yara"));
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
  });
  // Zeca took 101 and Yara 102, so the abandoned registration used no code and the picker returns
  // the customer just registered.
  EXPECT_EQ(TFuncoesUteis::SelecionaCliente(), 102);
}

TEST_F(ClientesJanelas, CityPickerConfirmsOrClearsTheCity)
{
  Executa(Propria(), QStringLiteral("insert into cidade (codcidade, nomecidade, uf) values (2, 'Bertioga', 'SP')"));
  // The picker writes the chosen city into this row, so client 5 has to be open and in edit before
  // the first confirmation.
  uteis->TabCliente.ParamByName("codcliente").SetAsInteger(5);
  uteis->TabCliente.Open();
  uteis->TabCliente.Edit();
  TSelecaoCidadeRegras r(uteis->QListaCidade, uteis->TabCliente);
  for (const bool offline : {false, true}) { // the offline registration's picker is a tool window
    TSelecaoCidadeRegras o(uteis->QListaCidade, uteis->TabCliente);
    o.Offline = offline;
    TFSelecaoCidade w(o);
    // The mask leaves just the window's type, so the other flags do not affect the comparison.
    EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, offline ? Qt::Tool : Qt::Dialog) << offline;
    if (!offline) continue;
    // Centred on the screen wherever it was put.
    w.move(0, 0);
    w.show();
    EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2);
    w.hide();
  }
  QuandoModal<TFSelecaoCidade>([](TFSelecaoCidade* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Selecione a cidade"));
    EXPECT_EQ(w->Label1->text(), QStringLiteral("Nome Cidade"));
    EXPECT_EQ(w->BitBtn1->text(), QStringLiteral("Confirmar"));
    EXPECT_EQ(w->BitBtn2->text(), QStringLiteral("Cancelar"));
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->focusWidget(), w->Edit1);
    // The focused control, or the label of the focused edit, is drawn in bold.
    const auto negritos = [w] {
      QStringList n;
      for (QWidget* c : std::initializer_list<QWidget*>{w->Label1, w->DBGrid1, w->BitBtn1, w->BitBtn2})
        if (c->font().bold()) n << c->objectName();
      return n;
    };
    EXPECT_EQ(negritos(), QStringList{"Label1"});
    // The list is ordered by name: Bertioga, code 2, comes before Santos, code 1, which is why
    // "san" below must reach row 1.
    EXPECT_EQ(w->DBGrid1->item(0, 0)->text(), QStringLiteral("Bertioga - SP"));
    EXPECT_EQ(w->DBGrid1->horizontalHeaderItem(0)->text(), QStringLiteral("Cidade / UF"));
    QTest::keyClicks(w->Edit1, "san");
    EXPECT_EQ(w->DBGrid1->currentRow(), 1);
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    EXPECT_EQ(negritos(), QStringList{"DBGrid1"});
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->BitBtn1);
    EXPECT_EQ(negritos(), QStringList{"BitBtn1"});
    QTest::mouseClick(w->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(w->Edit1->text().isEmpty());
  });
  // Shown through the presenter with the test's own rules object, so each outcome can be read
  // straight from the open row.
  EXPECT_TRUE(janelas->MostrarJanela(r));
  EXPECT_EQ(uteis->TabCliente.FieldByName("codcidade").AsInteger(), 1);

  // "Cancelar" leaves the chosen city alone.
  QuandoModal<TFSelecaoCidade>([](TFSelecaoCidade* w) {
    // The list moves to Bertioga before the cancellation, so a city written too early would show
    // as 2 and not 1.
    QTest::keyClicks(w->Edit1, "ber");
    QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(w->Edit1->text().isEmpty());
  });
  EXPECT_FALSE(janelas->MostrarJanela(r));
  EXPECT_EQ(uteis->TabCliente.FieldByName("codcidade").AsInteger(), 1);

  // By keys alone: Enter in the name goes to the list, Enter there to "Confirmar", Enter on it presses it.
  QuandoModal<TFSelecaoCidade>([](TFSelecaoCidade* w) {
    QTest::keyClicks(w->Edit1, "ber");
    // Each round first checks where the focus is, then presses Enter there; the third Enter lands
    // on "Confirmar" and closes the window.
    for (const char* foco : {"Edit1", "DBGrid1", "BitBtn1"}) {
      ASSERT_EQ(w->focusWidget() ? w->focusWidget()->objectName() : QString(), QLatin1String(foco));
      QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    }
  });
  EXPECT_TRUE(janelas->MostrarJanela(r));
  EXPECT_EQ(uteis->TabCliente.FieldByName("codcidade").AsInteger(), 2);

  // Esc differs from "Cancelar": both give false, but Esc also empties the city in the row.
  QuandoModal<TFSelecaoCidade>([](TFSelecaoCidade* w) { QTest::keyClick(w, Qt::Key_Escape); });
  EXPECT_FALSE(janelas->MostrarJanela(r));
  EXPECT_TRUE(uteis->TabCliente.FieldByName("codcidade").IsNull());
  // Drops the pending edit, so none of the cities picked here reaches the database.
  uteis->TabCliente.Cancel();
}

TEST_F(ClientesJanelas, QrCodeWindowShowsTheCodeUntilEsc)
{
  TFQrCode w;
  // Set before the window is shown, because showing it draws the picture from this text.
  w.strQrCode = QStringLiteral("00020101021126360014br.gov.bcb.pix0114+55119999999995204000053039865802BR");
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("QrCode"));
  EXPECT_EQ(w.Label2->text(), QStringLiteral("Tecle \"ESC\" para Fechar."));
  const QImage imagem = w.Image2->pixmap().toImage();
  ASSERT_FALSE(imagem.isNull());
  EXPECT_EQ(imagem.width(), imagem.height());
  EXPECT_GT(imagem.width(), 100); // stretched to the window
  // One module of quiet zone: the first module across is white, the second is the finder pattern's corner.
  const double modulo = double(imagem.width()) / bv::report::ImagemQr(QChar(0xFEFF) + w.strQrCode, 1, 1).width();
  EXPECT_EQ(imagem.pixelColor(int(modulo / 2), int(modulo / 2)), QColor(Qt::white));
  // Samples the middle of each module: half a step for the first, one and a half for the second.
  // With a step of 10 that is pixel 5 and pixel 15, well away from blurred edges.
  EXPECT_EQ(imagem.pixelColor(int(modulo * 1.5), int(modulo * 1.5)), QColor(Qt::black));
  // An independent reader finds exactly the text in the picture.
  const QString arquivo = pasta.pasta + QStringLiteral("qr.png");
  ASSERT_TRUE(imagem.save(arquivo));
  QProcess zbar;
  // The options make the output comparable byte for byte: no symbology prefix, no statistics, and
  // no character set conversion of the decoded data.
  zbar.start(QStringLiteral("zbarimg"),
             {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), arquivo});
  ASSERT_TRUE(zbar.waitForStarted(10000)) << "zbarimg is needed (zbar-tools)";
  ASSERT_TRUE(zbar.waitForFinished(30000));
  // The text's UTF-8 bytes after the byte-order mark.
  QByteArray lido = zbar.readAllStandardOutput();
  while (lido.endsWith('\n')) lido.chop(1);
  // Compared as hexadecimal, so a difference in the invisible byte-order mark can be read in the
  // failure message.
  EXPECT_EQ(lido.toHex(' '), (QByteArray("\xEF\xBB\xBF") + w.strQrCode.toUtf8()).toHex(' '));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

} // namespace

namespace {

// Covers the date edit's mask and check without any fixture, since they need neither database nor
// till.
TEST(DataEdit, ValidAndEmptied)
{
  QLineEdit e;
  MascaraData(e);
  // 29 February is valid in 2024, a leap year, and not in 2023. "3112" fills only day and month,
  // and an empty edit is not a valid date either.
  const std::pair<const char*, bool> casos[] = {
      {"29022024", true}, {"29022023", false}, {"3112", false}, {"", false}, {"01011999", true}};
  for (const auto& [digitado, valida] : casos) {
    // The edit is shared by all the cases, so each one must start without the digits of the one
    // before.
    Limpar(e);
    QTest::keyClicks(&e, QString::fromLatin1(digitado));
    EXPECT_EQ(DataValida(e), valida) << digitado;
  }
  Limpar(e);
  // The emptied edit still shows the mask's slashes, with blanks where the digits go, so
  // displayText() is no test for an empty date.
  EXPECT_EQ(e.displayText(), QStringLiteral("  /  /    "));
  EXPECT_FALSE(DataValida(e));
}

} // namespace

} // namespace test_clientes
