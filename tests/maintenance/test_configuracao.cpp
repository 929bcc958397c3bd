// The till's settings window: its checks and camera settings as tables, the catalogue against the
// settings rows, and the window offscreen over the schema database (saved, read back, refused, reduced).
#include "maintenance/ui/uConfiguracao.h"

#include "backoffice/ui/cFuncoesModuloForma_Pagamento.h"
#include "entities/config/Controller.Config.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvPrograma.h"
#include "frame/dbDMConexao.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uTEfApiIntf.h"
#include "platform/os/bvCaminhos.h"
#include "bvTefContado.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestFoco.h"
#include "support/bvTestLog.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "support/bvTestTelaPrincipal.h"
#include "till/UPDV.h"
#include "till/uCampoImagem.h"
#include "till/uTelaPrincipal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSize>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <string_view>

#include <gtest/gtest.h>

namespace test_configuracao {

using bvtest::sql::Texto;

namespace {

namespace cv = bv::maint::capturavideo;

// The four refusals of a save, whole.
constexpr const char* kImportacao = "Impossível Gravar, Escolha Somente Uma Opção de Importação";
// These texts are compared in two places: with the result of the check function itself and, in
// RefusedChecksWriteNothing, with what the window shows. The wording must agree in both.
constexpr const char* kTresPrecos = "Impossível Gravar, Selecione Somente uma Forma de Exibir 3 Preços!";
constexpr const char* kTitulos =
    "Impossível Gravar, Ao Utilizar Exibir Valores Com Título é necessário preencher o título dos 3 valores!";
constexpr const char* kEstoque = "Impossível Gravar, Quando Selecionado Baixar Estoque ao Finalizar a Venda é "
                                 "necessário permitir vender com estoque negativo!";

// The check function takes plain values and returns the refusal as text, empty when the save may
// go on, so it is tested here without a window or a database.
TEST(ConfiguracaoRegras, ChecksBeforeSaving)
{
  // Each row stands for one state of the window. The order of the checks can be read from the last
  // rows: import ways, then the two kinds of three prices, then the titles, then the stock.
  struct Caso {
    bool dav, comanda, tres, tresTitulo;
    const char *t1, *t2, *t3;
    bool estoqueNegativo, baixaAoFinalizar;
    const char* mensagem; // "" none
  } casos[] = {
      {false, false, false, false, "", "", "", false, false, ""},
      {true, true, false, false, "", "", "", false, false, kImportacao},
      {true, false, false, false, "", "", "", false, false, ""},
      {false, false, true, true, "a", "b", "c", false, false, kTresPrecos},
      {false, false, false, true, "a", " ", "c", false, false, kTitulos},
      {false, false, false, true, "", "b", "c", false, false, kTitulos},
      {false, false, false, true, "a", "b", "", false, false, kTitulos},
      {false, false, false, true, "a", "b", "c", false, false, ""},
      {false, false, false, false, "", "", "", false, true, kEstoque},
      {false, false, false, false, "", "", "", true, true, ""},
      // the first failing check wins
      {true, true, true, true, "a", "b", "c", false, false, kImportacao},
      {true, true, false, false, "", "", "", false, true, kImportacao},
      {false, false, true, true, "", "", "", false, true, kTresPrecos},
      {false, false, false, true, "", "", "", false, true, kTitulos},
  };
  // A title made of blanks counts as empty: "a", " ", "c" with the titled prices on is refused
  // like an empty one. The titles matter only while the titled prices are on; the first row has
  // none and passes.
  for (const Caso& c : casos) {
    TValidacaoConfiguracao v;
    v.ImportarDav = c.dav;
    v.ImportarComanda = c.comanda;
    v.TresValores = c.tres;
    v.TresValoresComTitulo = c.tresTitulo;
    v.Titulo1 = QString::fromUtf8(c.t1);
    v.Titulo2 = QString::fromUtf8(c.t2);
    v.Titulo3 = QString::fromUtf8(c.t3);
    v.EstoqueNegativo = c.estoqueNegativo;
    v.BaixaEstoqueAoFinalizar = c.baixaAoFinalizar;
    EXPECT_EQ(ValidaConfiguracao(v), QString::fromUtf8(c.mensagem));
  }
  // The card client has to start again only when it is active and its port really changed. The
  // typed port is compared without its outer blanks, so " 3 " against "3" is no change, while 3
  // against 2 is one unless the client is off.
  struct Tef {
    bool ativo;
    const char *porta, *antiga;
    bool reinicia;
  } tefs[] = {{true, "3", "2", true}, {true, " 3 ", "3", false}, {false, "3", "2", false}, {true, "", "", false}};
  for (const Tef& t : tefs)
    EXPECT_EQ(ReiniciaTefConfiguracao(t.ativo, t.porta, t.antiga), t.reinicia) << t.porta << "/" << t.antiga;
}

TEST(ConfiguracaoRegras, CameraSettingsAsShown)
{
  // The keys a row leaves out are read as empty text, as an ini without them would give. The first
  // row is therefore the list of all defaults.
  struct Caso {
    QHash<QString, QString> ini;
    int subtype, subtypeGravacao;
    const char *zoom, *modelo, *porta, *canal, *resolucao, *preset, *crf;
  } casos[] = {
      {{}, 1, 0, "1", "Intelbras", "554", "1", "1920x1080", "veryfast", "18"},
      {{{"subtype", "7"}, {"subtype_gravacao", "7"}, {"zoom", "1.3"}, {"modelo", " Dahua "}, {"porta", "8554"},
        {"preset", "slow"}, {"crf", "30"}},
       1, 0, "1.3", "Dahua", "8554", "1", "1920x1080", "veryfast", "18"},
      {{{"subtype", "x"}, {"subtype_gravacao", "1"}, {"zoom", "3"}, {"modelo", "Sony"}, {"canal", "2"},
        {"resolucao", "640x480"}, {"preset", " fast "}, {"crf", "23"}},
       1, 1, "1", "Intelbras", "554", "2", "640x480", "fast", "23"},
      {{{"subtype", "0"}, {"resolucao", "800x600"}}, 0, 0, "1", "Intelbras", "554", "1", "1920x1080", "veryfast", "18"},
  };
  // A value that is not in its list falls back to the default: in the second row subtype 7 becomes
  // 1 and crf 30 becomes 18, while the third turns zoom 3 into 1. Outer blanks are dropped first,
  // so " fast " is accepted as fast. Port and channel have no list and are taken as they stand.
  for (const Caso& c : casos) {
    // Le gets a function that reads a key, so the same code works on the ini file and on this
    // table.
    const TCapturaVideo v = cv::Le([&](const QString& k) { return c.ini.value(k); });
    EXPECT_EQ(v.Subtype, c.subtype);
    EXPECT_EQ(v.SubtypeGravacao, c.subtypeGravacao);
    EXPECT_EQ(v.Zoom, c.zoom);
    EXPECT_EQ(v.Modelo, c.modelo);
    EXPECT_EQ(v.Porta, c.porta);
    EXPECT_EQ(v.Canal, c.canal);
    EXPECT_EQ(v.Resolucao, c.resolucao);
    EXPECT_EQ(v.Preset, c.preset);
    EXPECT_EQ(v.Crf, c.crf);
  }
  // Resolution, preset and crf count only when the picture is zoomed, so a zoom of 1 keeps them
  // off.
  EXPECT_FALSE(cv::QualidadeHabilitada("1"));
  EXPECT_TRUE(cv::QualidadeHabilitada("1.3"));

  // The written keys in their order, the password never in clear; an old clear one still reads.
  TCapturaVideo v = cv::Le([](const QString&) { return QString(); });
  // The blank at the end is there on purpose: the password read back below has lost it.
  v.Senha = QStringLiteral("segredo123 ");
  const auto valores = cv::Valores(v);
  QStringList chaves;
  // Only the names are gathered here; the order is part of what is checked, since the lines below
  // pick the password by its position.
  for (const auto& [k, valor] : valores) chaves << k;
  EXPECT_EQ(chaves.join(u','), "modelo,ip,porta,usuario,senha,canal,subtype,pasta,subtype_gravacao,zoom,resolucao,"
                               "preset,crf");
  // The fifth pair is the password, after modelo, ip, porta and usuario.
  const QString guardada = valores.at(4).second;
  EXPECT_FALSE(guardada.contains(QStringLiteral("segredo")));
  EXPECT_EQ(cv::LeSenha(guardada), "segredo123");
  // Protecting the same text twice gives two different results. Stored passwords can therefore be
  // compared only after reading them, never by their stored form.
  EXPECT_NE(cv::ProtegeSenha("x"), cv::ProtegeSenha("x"));
  EXPECT_EQ(cv::LeSenha("antiga"), "antiga");
  // one byte of the cipher text changed
  QByteArray bytes = QByteArray::fromBase64(guardada.mid(5).toLatin1());
  // The first five characters, the mark "maq1:", were cut off before decoding. Here one bit of the
  // last byte is turned over and the mark is put back below, so the text still looks like a
  // protected one.
  bytes[bytes.size() - 1] = char(bytes.at(bytes.size() - 1) ^ 0x01);
  // A damaged text reads as an empty password and not as a garbled one.
  EXPECT_EQ(cv::LeSenha(QStringLiteral("maq1:") + QString::fromLatin1(bytes.toBase64())), "");
  EXPECT_EQ(cv::ProtegeSenha(""), "");
}

// The window edits the station's till row and settings datasets: the test's station on till 1
// (bvTestCaixa.h), with the station's settings module.
class Configuracao : public bvtest::Caixa {
protected:
  // Files, rows and connection are made afresh for each case. The program's path is set first,
  // because the folders the window creates lie beside the program; the till is opened after its
  // row exists, and the second connection module last.
  void SetUp() override
  {
    pasta = bvtest::TempDir() + QStringLiteral("/configuracao/");
    // Removes what an earlier case left there, such as the folders RESPOSTAS, XML and EVENTOS,
    // whose creation one case checks.
    QDir(pasta).removeRecursively();
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("TaliscopePDV"));
    bv::ui::SetPresenter(presenter); // again when a case sets up anew
    // One row in each settings table and none in config, so a key/value row found later was
    // written by the case itself. The pin pad's port starts at 3, negative stock is forbidden, and
    // the NFC-e row holds values that a save is known to change: 0 copies in contingency and the
    // environment "Homologação".
    Executa(QStringLiteral(
        "delete from caixa; insert into caixa (codcaixa, numerocaixa, status, portapinpad) values (1, '001', "
        "'Livre', '3');"
        "delete from configuracao; delete from configuracao2; delete from configuracaonfce; delete from "
        "config;"
        "insert into configuracao (codconfiguracao, estoquenegativo) values (1, false);"
        "insert into configuracao2 (codconfiguracao) values (1);"
        "insert into configuracaonfce (codconfiguracao, viascontingencia, webservicesambiente) "
        "values (1, 0, 'Homologação')"));
    AbreCaixa(1);
    cx = std::make_unique<TDMConexao>();
    // The module has a connection of its own. It must be pointed at the test schema before it
    // connects, or it would work on other tables than the fixture.
    bvtest::SetCoordinates(cx->DBPostgres, bvtest::PgSchema());
    cx->DBPostgres.Connect();
    // Replaces the reading of the machine's printers by two known names, so the lists do not
    // depend on where the tests run. The function is a static of the window class and outlives the
    // case; it is simply set again for the next one.
    TFConfiguracao::Impressoras = [] { return QStringList{"Caixa1", "Cozinha"}; };
  }
  // Undone in the reverse order of use: first what was read through the connection module, then
  // the module, then the base fixture, and the program's path at the end.
  void TearDown() override
  {
    bv::retaguarda::formapagamento::LiberaDM(); // it was read on the connection module
    cx.reset();
    Caixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
  }
  // Finds a control by its key, "table.column" for a database setting or "pdv.name" with an
  // optional identifier for a key/value one, and casts it to the expected class. A wrong key or
  // class is recorded as a failure naming the key and gives null, so cases that go on using the
  // pointer assert on it.
  template <class W>
  static W* Em(TFConfiguracao& w, const char* chave)
  {
    auto* c = qobject_cast<W*>(w.Controle(QString::fromUtf8(chave)));
    EXPECT_TRUE(c) << chave;
    return c;
  }
  // Ends with a slash, so file and folder names are added to it directly.
  QString pasta;
  std::unique_ptr<TDMConexao> cx;
};

TEST_F(Configuracao, EverySettingHasItsColumn)
{
  TFConfiguracao w(true);
  // Walks the catalogue the window is built from, so a setting added there is checked without
  // touching this case.
  for (const TOpcaoConfiguracao& o : OpcoesConfiguracao()) {
    // Key/value settings are rows of config and have no column to look for.
    if (o.Tipo == TTipoOpcao::ConfLogico || o.Tipo == TTipoOpcao::ConfTexto) continue;
    EXPECT_TRUE(w.Regras.Dataset(o.Tabela).FindField(QString::fromUtf8(o.Coluna))) << o.Tabela << "." << o.Coluna;
    EXPECT_TRUE(PaginasConfiguracao().contains(QString::fromUtf8(o.Pagina))) << o.Pagina;
  }
  QComboBox* casas = Em<QComboBox>(w, "configuracao.rel_danfcasasdecimais");
  QStringList opcoes;
  for (int i = 0; i < casas->count(); ++i) opcoes << casas->itemText(i);
  EXPECT_EQ(opcoes, (QStringList{"2", "3", "4"}));
  QComboBox* uf = Em<QComboBox>(w, "configuracaonfce.webservicesuf");
  QStringList ufs;
  for (int i = 0; i < uf->count(); ++i) ufs << uf->itemText(i);
  // The 27 states come in alphabetical order of their names, which is why PA stands before PB and
  // RO after RS.
  EXPECT_EQ(ufs.join(u' '), "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC SP SE TO");
  // Closed without saving; the case needs only what the window shows.
  w.reject();
}

// A settings row made from now on starts with the defaults the option pages give their columns.
TEST_F(Configuracao, ANewSettingsRowTakesTheOptionPagesDefaults)
{
  // The third value is the default as the database catalogue writes it. Numbers and Booleans stand
  // bare, while a text has its quotes and its type after it.
  const struct {
    const char* tabela;
    const char* coluna;
    const char* padrao; // as the catalogue writes it
  } casos[] = {
      {"configuracao", "bkpaofecharpdv", "true"},
      {"configuracao", "senhaimportaritenspdv", "true"},
      {"configuracao", "pdvimportapagamentopedido", "true"},
      {"configuracao", "descontomaximovendapdv", "0"},
      {"configuracao", "pdvtavaentrega", "0"},
      {"configuracao", "pdvmsgtrocosolidario",
       "'Obrigado Por Doar Seu Troco Para Campanha Troco Solidário'::character varying"},
      {"configuracao", "pdvexibirdescontoacrescimoitem", "true"},
      {"configuracao", "rel_larguralogo", "200"},
      {"configuracao", "rel_algutalogo", "100"},
      {"configuracao", "pdvimprimiemumalinha", "true"},
      {"configuracao", "rel_danfcasasdecimais", "3"},
      {"configuracao", "rel_largura", "302"},
      {"configuracao", "rel_margemtopo", "50"},
      {"configuracao", "rel_margemfundo", "400"},
      {"configuracao", "rel_margemesquerda", "2"},
      {"configuracao", "rel_margemdireita", "2"},
      {"configuracao2", "pdvalertamoleveepagueefetivar", "true"},
      {"configuracao2", "pdvalertapromoleveepague", "true"},
      {"configuracao2", "pdvimprimirguiaentrega", "true"},
      {"configuracao2", "pdvrelpedido_exibir_desconto", "true"},
      {"configuracao2", "pdvrelpedido_exibir_acrescimo", "true"},
      {"configuracao2", "pdvreceberduasvias", "true"},
      {"configuracao2", "pdv_valorficoaberturacaixa", "0"},
      {"configuracao2", "pdv_senha_adm_visualizarvendas", "true"},
      {"configuracao2", "pdv_adicionais_colunas", "3"},
      {"configuracao2", "pdv_adicionais_linhas", "2"},
      {"configuracao2", "pdv_senhaadm_cancelaritem_importado", "true"},
      {"configuracao2", "pdvtamanhofonteprodutocupom", "7"},
      {"configuracao2", "pdvemailssl", "true"},
      {"configuracao2", "pdvjustificativacancelamentoautoatendimento",
       "'Venda Cancelada Pelo Cliente no Auto Atendimento'::character varying"},
      {"configuracao2", "pdv_tempoinatividadecancelarvenda_autoatendimento", "3"},
      {"configuracao2", "pdv_tempoexibicaoalerta_autoatendimento", "0"},
      {"configuracao2", "pdvtouchcolunasgrupo", "3"},
      {"configuracao2", "pdvtouchlinhasgrupo", "3"},
      {"configuracao2", "aa_segundos_foto_iniciovenda", "3"},
  };
  // Asks the schema and not a row, since the fixture's rows were inserted with a few columns of
  // their own. A column without a default, or one that does not exist, cannot match.
  for (const auto& c : casos)
    EXPECT_EQ(Texto(QStringLiteral("select coalesce(column_default, 'none') from information_schema.columns where "
                                   "table_schema = current_schema() and table_name = '%1' and column_name = '%2'")
                        .arg(QLatin1String(c.tabela), QLatin1String(c.coluna))),
              QString::fromUtf8(c.padrao))
        << c.tabela << "." << c.coluna;
}

// A tool window without border icons in the middle of the screen, whoever opened it; its pages in their
// order and the camera's lists whole.
TEST_F(Configuracao, TheWindowItsPagesAndTheCamerasLists)
{
  QWidget caixa;
  // The owner is small and sits in the corner of the screen. A window centred on its owner would
  // end up far from the screen's centre and fail the check below.
  caixa.setGeometry(10, 10, 200, 150);
  caixa.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&caixa));
  TFConfiguracao w(true, &caixa);
  EXPECT_EQ(w.windowTitle(), "Configurações");
  // The mask keeps only the bits for the kind of window; the flags for title bar buttons are
  // looked at one by one after it.
  EXPECT_EQ(w.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  for (auto botao : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint})
    EXPECT_FALSE(w.windowFlags().testFlag(botao)) << botao;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  ASSERT_TRUE(w.screen());
  // Two pixels are allowed for the rounding that odd widths and heights bring.
  EXPECT_LE((w.frameGeometry().center() - w.screen()->availableGeometry().center()).manhattanLength(), 2)
      << "centred on the screen";
  // Reads every tab, hidden ones included, so "Debug" is in the list although the user does not
  // see it.
  const auto abas = [](const QTabWidget* t) {
    QStringList r;
    for (int i = 0; i < t->count(); ++i) r << t->tabText(i);
    return r;
  };
  EXPECT_EQ(abas(w.pcPrincipal),
            (QStringList{"Configurações NFC-e", "Configurações E-Mail", "Opções - 01", "Opções - 02", "Opções - 03",
                         "Opções - 04", "Opções - 05", "Opções - 06", "Opções - 07", "Opções - 08", "Relatório",
                         "E-mail Operador", "Auto / Comanda / Touch - 01", "Auto / Comanda / Touch - 02",
                         "Captura de Vídeo"}));
  EXPECT_EQ(abas(w.pcNFCe), (QStringList{"Geral", "Arquivos", "Debug"}));
  const auto itens = [](const QComboBox* c) {
    QStringList r;
    for (int i = 0; i < c->count(); ++i) r << c->itemText(i);
    return r;
  };
  // The lists are compared whole and in order. For the two stream lists the order is also the
  // stored value, since their item index is what goes into the ini.
  const struct {
    const QComboBox* lista;
    QStringList itens;
  } listas[] = {
      {w.cbModelo, {"Intelbras", "Dahua"}},
      {w.cbSubtype, {"Principal (0)", "Secundário (1)"}},
      {w.cbSubtypeGravacao, {"Principal - melhor qualidade (0)", "Secundário (1)"}},
      {w.cbZoom, {"1", "1.1", "1.2", "1.3", "1.5", "2"}},
      {w.cbResolucao, {"1920x1080", "1280x720", "640x480"}},
      {w.cbPreset, {"ultrafast", "superfast", "veryfast", "faster", "fast", "medium"}},
      {w.cbCrf, {"18", "20", "23", "26", "28"}},
  };
  // None may be editable: a value typed freely could be one that reading the ini would turn back
  // into a default.
  for (const auto& k : listas) {
    EXPECT_EQ(itens(k.lista), k.itens) << k.lista->objectName().toStdString();
    EXPECT_FALSE(k.lista->isEditable()) << k.lista->objectName().toStdString();
  }
  QStringList rotulos;
  // The labels are collected from the page that holds the model list. contains is used, so labels
  // added to that page later do not disturb the case.
  for (const QLabel* l : w.cbModelo->parentWidget()->findChildren<QLabel*>()) rotulos << l->text();
  for (const char* r : {"Modelo da câmera", "IP da câmera", "Porta", "Usuário", "Senha", "Canal", "Stream do preview",
                        "Pasta de gravação (local ou rede \\\\servidor\\pasta)", "Stream gravado (qualidade)",
                        "Qualidade da gravação", "Zoom", "Resolução (com zoom)", "Preset (com zoom)",
                        "Qualidade CRF (zoom)"})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
  w.reject();
}

// A Boolean setting stored as null and a key/value setting without its row open unticked; Confirmar then gives
// the key/value setting its row.
TEST_F(Configuracao, ANullSettingAndAKeyValueSettingWithoutItsRowOpenUnticked)
{
  Executa("update configuracao set sairdosistemacomsenha = null; update configuracao2 set pdvfechamentoascegas = null");
  // Makes sure of the starting point: the setting really has no row, so the one found after the
  // save is new.
  ASSERT_EQ(Texto("select count(*) from config where nome = 'produto_3_precos_f8'"), "0");
  TFConfiguracao w(true);
  for (const char* nome : {"configuracao.sairdosistemacomsenha", "configuracao2.pdvfechamentoascegas",
                           "pdv.produto_3_precos_f8"})
    EXPECT_FALSE(Em<QCheckBox>(w, nome)->isChecked()) << nome;
  w.btnConfirmar->click();
  // The box was never touched, yet it gets its row: every key/value control is written on
  // Confirmar and an unticked one gives "False".
  EXPECT_EQ(Texto("select conteudo from config where chave = 'pdv' and nome = 'produto_3_precos_f8'"), "False");
}

// Changes at least one control of each place the window writes to: the till row, the three
// settings tables, the key/value rows and the ini. It confirms and looks in each place, then
// reopens the window twice, to cancel by button and by Esc, and checks that the places stay as
// saved.
TEST_F(Configuracao, SavesEveryStoreAndReadsItBack)
{
  estacao->ConfiguracaoNFCe(); // the station holds its copy of the NFC-e settings, as after the login
  {
    TFConfiguracao w(true);
    // The port comes from the till row, the start page is the third tab, and the resolution is off
    // because nothing is stored for the zoom, which then stands at 1.
    EXPECT_EQ(w.edtPortaPinPad->text(), "3");
    EXPECT_EQ(w.pcPrincipal->tabText(w.pcPrincipal->currentIndex()), "Opções - 01");
    EXPECT_FALSE(w.cbResolucao->isEnabled());
    // The environment: a radio group of its two items, showing the stored one, not chosen on the screen.
    QWidget* ambiente = w.Controle(QStringLiteral("configuracaonfce.webservicesambiente"));
    ASSERT_TRUE(ambiente);
    EXPECT_EQ(w.rgHambiente, ambiente);
    EXPECT_FALSE(ambiente->isEnabled()) << "the environment is not chosen on the screen";
    // Marks the chosen radio with a star so that texts and choice are compared together. The row
    // was inserted with "Homologação", yet the window opens on "Produção", the value the save is
    // later found to have written.
    QStringList radios;
    for (const QRadioButton* r : ambiente->findChildren<QRadioButton*>())
      radios << r->text() + (r->isChecked() ? "*" : "");
    EXPECT_EQ(radios, (QStringList{"Produção*", "Homologação"}));
    Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha")->setChecked(true);
    Em<QCheckBox>(w, "configuracao2.capturavideo_habilitado")->setChecked(true);
    Em<QLineEdit>(w, "configuracao.linhacupomtroca01")->setText("Troca em 30 dias");
    Em<QLineEdit>(w, "configuracaonfce.emailhost")->setText("smtp.loja");
    Em<QComboBox>(w, "configuracao.rel_danfcasasdecimais")->setCurrentText("4");
    Em<QCheckBox>(w, "pdv.produto_3_precos_f8")->setChecked(true);
    Em<QLineEdit>(w, "pdv.selecionaprecoproduto.texto_2")->setText("Atacado");
    // the two check boxes of one column move together
    auto* porForma = qobject_cast<QCheckBox*>(w.findChildren<QCheckBox*>(
        QStringLiteral("configuracao2.pdvpromocaopagamentovalorporforma")).last());
    // Taken from the end of the list, so this is the second of the two boxes with the same name.
    // The one that Em returns must follow.
    porForma->setChecked(true);
    EXPECT_TRUE(Em<QCheckBox>(w, "configuracao2.pdvpromocaopagamentovalorporforma")->isChecked());
    // Choosing a zoom other than 1 switches the quality lists on at once, which the changes
    // further down rely on.
    w.cbZoom->setCurrentText("1.3");
    EXPECT_TRUE(w.cbResolucao->isEnabled());
    w.cbPreset->setCurrentText("fast");
    w.edtSenha->setText("camera1");
    // Each camera control against its default: texts stored trimmed, the stream lists as their item index.
    w.cbModelo->setCurrentText("Dahua");
    w.edtIp->setText(" 10.0.0.8 ");
    w.edtPorta->setText(" 8554 ");
    w.edtUsuario->setText(" admin ");
    w.edtCanal->setText(" 2 ");
    w.cbSubtype->setCurrentIndex(0);
    w.edtPasta->setText(" /videos ");
    w.cbSubtypeGravacao->setCurrentIndex(1);
    w.cbResolucao->setCurrentText("1280x720");
    w.cbCrf->setCurrentText("23");
    w.ComboBox1->setCurrentText("Cozinha");
    // The blanks are dropped on saving: the till row holds 7 afterwards.
    w.edtPortaPinPad->setText(" 7 ");
    // The NFC-e page's inner page "Debug" stays hidden: its folder is stored, its check boxes are the fixed
    // values.
    ASSERT_EQ(w.pcNFCe->count(), 3);
    EXPECT_EQ(w.pcNFCe->tabText(2), "Debug");
    // The tab is there but not visible. Its controls exist all the same and are saved with the
    // rest, as the folder typed next shows.
    EXPECT_FALSE(w.pcNFCe->isTabVisible(2));
    EXPECT_TRUE(w.findChild<QPushButton*>(QStringLiteral("btn_arquivospathdpec")));
    Em<QLineEdit>(w, "configuracaonfce.arquivospathdpec")->setText("/dados/dpec");
    EXPECT_TRUE(Em<QCheckBox>(w, "configuracaonfce.geralsalvar")->isChecked());
    EXPECT_FALSE(Em<QCheckBox>(w, "configuracaonfce.webservicesvisualizar")->isChecked());
    // Ticked against its set value; after the save the column is false again, so a save overrules
    // what this hidden box says.
    Em<QCheckBox>(w, "configuracaonfce.webservicesvisualizar")->setChecked(true);
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(presenter->Textos().last(), "Operação Realizada Com Sucesso!");
  // The message's kind is compared as well as its text, because it decides which buttons the user
  // gets.
  EXPECT_EQ(presenter->vistos.back().Tipo, TAPressioneESC) << "one button";
  EXPECT_EQ(Texto("select sairdosistemacomsenha from configuracao"), "True");
  EXPECT_EQ(Texto("select capturavideo_habilitado from configuracao2"), "True");
  EXPECT_EQ(Texto("select pdvpromocaopagamentovalorporforma from configuracao2"), "True");
  EXPECT_EQ(Texto("select linhacupomtroca01 from configuracao"), "Troca em 30 dias");
  EXPECT_EQ(Texto("select rel_danfcasasdecimais from configuracao"), "4");
  EXPECT_EQ(Texto("select emailhost from configuracaonfce"), "smtp.loja");
  // Joined to a text inside SQL the Boolean reads "false" in small letters, unlike the "True" and
  // "False" Texto gives for a Boolean column.
  EXPECT_EQ(Texto("select arquivospathdpec || ' ' || webservicesvisualizar from configuracaonfce"), "/dados/dpec false");
  // Nobody typed this value: the 0 from SetUp has become 1 through the save.
  EXPECT_EQ(Texto("select viascontingencia from configuracaonfce"), "1");
  EXPECT_EQ(Texto("select webservicesambiente from configuracaonfce"), "Produção");
  EXPECT_EQ(estacao->Comando(bv::dm1sql::TComando::ConfiguracaoNFCe).FieldByName(u"webservicesambiente").AsString(),
            "Produção")
      << "the till's own copy of the NFC-e settings is read again";
  EXPECT_EQ(Texto("select portapinpad from caixa"), "7");
  // A key/value setting is text. A ticked box is stored as the word True.
  EXPECT_EQ(Texto("select conteudo from config where chave = 'pdv' and nome = 'produto_3_precos_f8'"),
            "True");
  // The box was not touched in this case and still has its row, as all key/value controls are
  // written together.
  EXPECT_EQ(Texto("select conteudo from config where nome = 'principal_pesquisa_produto_3_precos'"), "False");
  // Each key/value row by its key, name and identifier (empty when the control has none).
  EXPECT_EQ(Texto("select string_agg(chave || '|' || nome || '|' || identificador || '|' || conteudo, ', ' order by "
                  "nome, identificador) from config where nome in ('produto_3_precos_f8', 'selecionaprecoproduto') and "
                  "conteudo <> ''"),
            "pdv|produto_3_precos_f8||True, pdv|selecionaprecoproduto||False, pdv|selecionaprecoproduto|texto_2|Atacado");
  EXPECT_EQ(TFuncoesUteis::LeIni("NFCE", "IMPRESSORA"), "Cozinha");
  EXPECT_EQ(TFuncoesUteis::LeIni("capturavideo", "preset"), "fast");
  // Only the difference is checked here. The protected text changes each time, so the real proof
  // is the edit showing camera1 when the window is opened again.
  EXPECT_NE(TFuncoesUteis::LeIni("capturavideo", "senha"), "camera1");
  // The same values as typed above, without their blanks; both stream lists appear as the index of
  // the chosen item.
  for (const auto& [chave, valor] :
       {std::pair{"modelo", "Dahua"}, std::pair{"ip", "10.0.0.8"}, std::pair{"porta", "8554"},
        std::pair{"usuario", "admin"}, std::pair{"canal", "2"}, std::pair{"subtype", "0"}, std::pair{"pasta", "/videos"},
        std::pair{"subtype_gravacao", "1"}, std::pair{"zoom", "1.3"}, std::pair{"resolucao", "1280x720"},
        std::pair{"crf", "23"}})
    EXPECT_EQ(TFuncoesUteis::LeIni("capturavideo", QString::fromLatin1(chave)), valor) << chave;

  // Reopened: everything shows as stored; Cancelar leaves it so.
  TFConfiguracao w(true);
  // From here on the window is a new one filled from the stored values, so these checks cover the
  // reading side of each place.
  EXPECT_TRUE(Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha")->isChecked());
  EXPECT_TRUE(Em<QCheckBox>(w, "pdv.produto_3_precos_f8")->isChecked());
  EXPECT_EQ(Em<QComboBox>(w, "configuracao.rel_danfcasasdecimais")->currentText(), "4");
  EXPECT_EQ(w.cbZoom->currentText(), "1.3");
  for (QComboBox* c : {w.cbResolucao, w.cbPreset, w.cbCrf}) EXPECT_TRUE(c->isEnabled()) << "a stored zoom";
  EXPECT_EQ(w.edtSenha->text(), "camera1");
  EXPECT_EQ(w.ComboBox1->currentText(), "Cozinha");
  // One change for each place follows, none of them confirmed, to see that Cancelar leaves no
  // trace anywhere.
  Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha")->setChecked(false);
  // The port, the printer, the camera and the key/value settings are written by Confirmar alone.
  w.edtPortaPinPad->setText("9");
  w.ComboBox1->setCurrentText("Caixa1");
  w.cbZoom->setCurrentText("2");
  Em<QCheckBox>(w, "pdv.produto_3_precos_f8")->setChecked(false);
  Em<QLineEdit>(w, "configuracaonfce.emailhost")->setText("smtp.outra");
  w.btnCancelar->click();
  EXPECT_EQ(presenter->Textos().last(), "Operação Cancelada Com Sucesso!");
  EXPECT_EQ(Texto("select emailhost from configuracaonfce"), "smtp.loja") << "the NFC-e page's edit discarded";
  // The dataset outlives the window, so the typed value has to be gone from there too, or the next
  // reader would get it.
  EXPECT_EQ(w.Regras.Dataset("configuracaonfce").FieldByName(u"emailhost").AsString(), "smtp.loja")
      << "and read again";
  EXPECT_EQ(Texto("select sairdosistemacomsenha from configuracao"), "True");
  EXPECT_EQ(Texto("select portapinpad from caixa"), "7");
  EXPECT_EQ(TFuncoesUteis::LeIni("NFCE", "IMPRESSORA"), "Cozinha");
  EXPECT_EQ(TFuncoesUteis::LeIni("capturavideo", "zoom"), "1.3");
  EXPECT_EQ(Texto("select conteudo from config where chave = 'pdv' and nome = 'produto_3_precos_f8'"), "True");

  // Esc is Cancelar.
  TFConfiguracao esc(true);
  Em<QCheckBox>(esc, "configuracao.sairdosistemacomsenha")->setChecked(false);
  // Forgets the earlier messages, so the whole list can be compared and a second message would be
  // noticed.
  presenter->vistos.clear();
  // The key is sent to the dialog itself, which has not been shown, so no focus is needed.
  QTest::keyClick(&esc, Qt::Key_Escape);
  EXPECT_EQ(presenter->Textos(), QStringList{"Operação Cancelada Com Sucesso!"});
  EXPECT_EQ(esc.result(), QDialog::Rejected);
  EXPECT_EQ(Texto("select sairdosistemacomsenha from configuracao"), "True");
}

// Every check box of the option pages writes its own column: all ticked (but one of the two import ways,
// which may not stand together), then all cleared, each confirmed and read back from its row.
TEST_F(Configuracao, EveryOptionCheckBoxKeepsItsColumn)
{
  // The NFC-e pages are left out, because a save sets several of their boxes to values of its own
  // and they could not keep a tick.
  const QStringList paginas = {"Opções - 01", "Opções - 02", "Opções - 03", "Opções - 04", "Opções - 05",
                               "Opções - 06", "Opções - 07", "Opções - 08", "Relatório", "E-mail Operador",
                               "Auto / Comanda / Touch - 01", "Auto / Comanda / Touch - 02"};
  std::vector<const TOpcaoConfiguracao*> caixas;
  // The boxes come from the catalogue, so a new one is tested without being listed here. Pointers
  // to the catalogue's own entries are kept, not copies.
  for (const TOpcaoConfiguracao& o : OpcoesConfiguracao())
    if (o.Tipo == TTipoOpcao::Logico && paginas.contains(QString::fromUtf8(o.Pagina))) caixas.push_back(&o);
  // Guards the filter: if the page names or the kind stopped matching, the loops below would run
  // over nothing and pass.
  ASSERT_GT(caixas.size(), 150u);
  // Ticked first and cleared second, so that the second round starts from true and really changes
  // each column.
  for (const bool marcado : {true, false}) {
    SCOPED_TRACE(marcado);
    // Ticking this one together with the import of DAV would be refused with kImportacao. Clearing
    // it is enough to let the save through: the late stock deduction asks for negative stock, and
    // that box is in the list and ticked too.
    auto valor = [&](const TOpcaoConfiguracao& o) {
      return marcado && QByteArray(o.Coluna) != "importarcomandamesabalcao";
    };
    {
      TFConfiguracao w(true);
      for (const TOpcaoConfiguracao* o : caixas) {
        auto* c = Em<QCheckBox>(w, (QByteArray(o->Tabela) + "." + o->Coluna).constData());
        ASSERT_TRUE(c);
        c->setChecked(valor(*o));
      }
      w.btnConfirmar->click();
      // The messages shown so far are added to the failure, since a refused save explains itself
      // there.
      ASSERT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
    }
    // Reads every column by SQL after the window is gone. coalesce lets a null count as not
    // ticked, the way the window shows it.
    for (const TOpcaoConfiguracao* o : caixas)
      EXPECT_EQ(Texto(QStringLiteral("select coalesce(%1, false) from %2").arg(QString::fromUtf8(o->Coluna), QString::fromUtf8(o->Tabela))),
                valor(*o) ? "True" : "False")
          << o->Tabela << "." << o->Coluna << " (" << o->Rotulo << ")";
    // A third look at the same values, now through a new window, so that storing and showing are
    // checked apart from each other.
    TFConfiguracao w(true);
    for (const TOpcaoConfiguracao* o : caixas)
      EXPECT_EQ(Em<QCheckBox>(w, (QByteArray(o->Tabela) + "." + o->Coluna).constData())->isChecked(), valor(*o))
          << o->Tabela << "." << o->Coluna;
    w.btnCancelar->click();
  }
}

// The number and whole-number edits and the memo of the option pages keep what is typed: a decimal value with
// the user's separator (a Brazilian desktop's comma), stored as that number and shown again in the same form.
TEST_F(Configuracao, EveryNumberEditAndTheMemoKeepWhatIsTyped)
{
  // Switches the default locale to Brazilian Portuguese and back. The old one is kept by the
  // member, which is set up before the constructor's body changes the default. The destructor
  // restores it even when an assert leaves the case early.
  struct LocalidadeBrasileira {
    QLocale antes;
    LocalidadeBrasileira() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~LocalidadeBrasileira() { QLocale::setDefault(antes); }
  } localidade;
  const QString sep = QLocale().decimalPoint();
  // If the locale did not take effect, the cases below would test the wrong separator, so the case
  // stops here.
  ASSERT_EQ(sep, QStringLiteral(","));
  // The typed form and the stored one differ in the separator alone: 12,75 on the screen is 12.75
  // in the column.
  const struct {
    const char* controle;
    QString digitado;
    const char* guardado; // as the column reads, as text
  } casos[] = {
      {"configuracao.descontomaximovendapdv", "12" + sep + "75", "12.75"},
      {"configuracao.valormaximocaixa", "1500" + sep + "5", "1500.5"},
      {"configuracao.pdvtavaentrega", "7" + sep + "5", "7.5"},
      {"configuracao2.pdv_valorficoaberturacaixa", "0" + sep + "25", "0.25"},
      {"configuracao.rel_larguralogo", "320", "320"},
      {"configuracao.rel_margemfundo", "410", "410"},
      {"configuracao2.pdv_adicionais_colunas", "4", "4"},
      {"configuracao2.pdv_tempoinatividadecancelarvenda_autoatendimento", "15", "15"},
      {"configuracao2.aa_segundos_foto_iniciovenda", "5", "5"},
  };
  // Holds a line break and an accented letter, the two things most easily lost on the way to the
  // column and back.
  const QString memo = QStringLiteral("Entregar na portaria\nApós as 18h");
  {
    TFConfiguracao w(true);
    for (const auto& k : casos) {
      auto* e = Em<QLineEdit>(w, k.controle);
      ASSERT_TRUE(e);
      e->clear();
      // Typed key by key and not set as a text, so the edit's own filter sees each character the
      // way it does for a user.
      QTest::keyClicks(e, k.digitado);
    }
    // A whole number's edit takes no decimal separator.
    auto* inteiro = Em<QLineEdit>(w, "configuracao2.pdvtamanhofonteprodutocupom");
    inteiro->clear();
    // The comma is refused and the digits around it are kept, so 1,2 becomes 12.
    QTest::keyClicks(inteiro, "1" + sep + "2");
    EXPECT_EQ(inteiro->text(), "12");
    Em<QPlainTextEdit>(w, "configuracao.pdvobservacaoextendidapadrao")->setPlainText(memo);
    w.btnConfirmar->click();
    ASSERT_EQ(w.result(), QDialog::Accepted) << presenter->Textos().join('|').toStdString();
  }
  for (const auto& k : casos) {
    // The key is the table and the column with a dot between them, which is all the select needs.
    const QStringList coluna = QString::fromLatin1(k.controle).split(u'.');
    // The cast to float8 drops zeros that a numeric column may add at the end, so 7.50 would still
    // read 7.5.
    EXPECT_EQ(Texto(QStringLiteral("select %1::float8 from %2").arg(coluna[1], coluna[0])), QLatin1String(k.guardado))
        << k.controle;
  }
  EXPECT_EQ(Texto("select pdvobservacaoextendidapadrao from configuracao"), memo);
  TFConfiguracao w(true);
  // The number has gone to the database and back and must appear with the comma again, exactly as
  // it was typed.
  for (const auto& k : casos) EXPECT_EQ(Em<QLineEdit>(w, k.controle)->text(), k.digitado) << k.controle;
  EXPECT_EQ(Em<QPlainTextEdit>(w, "configuracao.pdvobservacaoextendidapadrao")->toPlainText(), memo);
  w.reject();
}

// Each option page whole, in its order: every row's group, caption and control (a check box by its caption,
// a button by its text, a picture without a caption, an edit between two captions by both).
TEST_F(Configuracao, EachOptionPageShowsItsRowsInOrderUnderTheirGroups)
{
  // Each line has the form "group|caption|control". Blanks at either end belong to the caption or
  // title and are compared too. A line inside a group box starts with the box's title, and one
  // outside starts with the bar. An empty last part is a control without an object name.
  const std::pair<const char*, std::vector<const char*>> paginas[] = {
      {"Opções - 01",
       {
           " Principal 01 |Sair do Sistema Com Senha|configuracao.sairdosistemacomsenha",
           " Principal 01 |Cancelar Item com Senha|configuracao.cancelamentoitemsenha",
           " Principal 01 |Permitir Estoque Negativo|configuracao.estoquenegativo",
           " Principal 01 |Abre Cupom Com Código Item|configuracao.abrircupomcodigoitem",
           " Principal 01 |Exibe Produto Inativo |configuracao.pdvexibeprodutoinativo",
           " Principal 01 |Utilizar Total Dividido Por Preço|configuracao.utilizatotaldivididoporpreco",
           " Principal 01 |Mostrar Quantidade/Preço ao Pesquisar Item |configuracao.mostrarquantidadevalor",
           " Principal 01 |Cópia de Segurança Ao Fechar o Sistema|configuracao.bkpaofecharpdv",
           " Principal 01 |Importar DAV  Retaguarda|configuracao.importardavretaguarda",
           " Principal 01 |Importar Itens Com Senha|configuracao.senhaimportaritenspdv",
           " Principal 01 |Desc./Acresc. Item com Senha|configuracao.descontoacrescitemcomsenha",
           " Principal 01 |Cancelar Venda com Senha|configuracao.cancelamentosenha",
           " Principal 01 |Importar Comanda Rápida|configuracao.pdvimportacomandarapida",
           " Principal 01 |Informar Vendedor na Venda|configuracao.informavendedorcupomfiscal",
           " Principal 01 |Importar Comanda / Mesa / Balcão|configuracao.importarcomandamesabalcao",
           " Principal 01 |Exibir Somente Mesas Fechadas|configuracao.pdvexibirsomentemesasfechadas",
           " Principal 01 |Não Permite Venda Sem Vendedor|configuracao.bloqueiavendasemvendedor",
           " Principal 01 |ESC Para Sair Do Alerta|configuracao.saircomesc",
           " Principal 01 |Utiliza Código de Barras Importado|configuracao.utilizacodbarraprodimportado",
           " Principal 01 |Senha ADM Pesquisa F8|configuracao.pdvsolicitarsenhapesquisaf8",
           " Principal 01 |Exibe Apenas Produto Classe Comercializável|configuracao.pdvsomentecomercializavel",
           " Principal 01 |Vender Receita Produto Composto|configuracao.venderreceitaproduto",
           " Principal 01 |Pesquisa Avancada no F8|configuracao.tipodepesquisaconsultaproduto",
           " Principal 01 |Cadastro Cliente com Campos Facultativos|configuracao2.pdv_cadastrocliente_campos_facultativo",
       }},
      {"Opções - 02",
       {
           " Principal 02 |Grava Ultima Pesquisa F8|configuracao.gravaultimaconfiguracaof8",
           " Principal 02 |Não Imprimir Promissória|configuracao.naoimprimipromissoriapdv",
           " Principal 02 |Baixa Automática Composição|configuracao.utilizabaixaautomaticacomposicao",
           " Principal 02 |Importar Multiplos Pedidos|configuracao.importabalcaomultiplo",
           " Principal 02 |Exibir Pedidos Balcão Primeiramente|configuracao.pdvbalcaoprimeiro",
           " Principal 02 |Exibir Cód. Produto e Quantidade na Consulta Código |configuracao.pdvexibeqtdeconsultacodigo",
           " Principal 02 |Observação No F3|configuracao.pdvinformaobservacaof3",
           " Principal 02 |Solicitar Preço Produto|configuracao.pdvsolicitaprecoproduto",
           " Principal 02 |Usa Cartão Senha ADM|configuracao.pdvusacartaosenhaadm",
           " Principal 02 |Exibir Saldo Disponível Após Devolução e Em Transito no F7|configuracao.pdvexibirdisponivelf7",
           " Principal 02 |Informar Comprovante Cartão POS|configuracao.pdvinformacomprovantepos",
           " Principal 02 |Alerta Quantidade Maxima Vendida|configuracao.alertaquantidademaxima",
           " Principal 02 |Imprimir Pormissórias Em Guia Única|configuracao.pdvpromissoriaprazomod02",
           " Principal 02 |Etiqueta Balanca Elgin GT|configuracao2.pdvcodbalancaelgindt",
           " Principal 02 |Não Exibir Cliente Bloqueado|configuracao2.pdvnaoexibirclientebloqueado",
           " Principal 02 |Não Permitir Inserir Produto Multiplicando Quantidade|configuracao2.pdvnaopermitirinseriritemmultiplicando",
           " Principal 02 |Guia de Produção e Senha|configuracao2.pdvguiaretirada",
           " Principal 02 |Permitir Vender Produto Valor Total Zerado|configuracao2.permitirprodutozerado",
           " Principal 02 |Não Atualizar Cadastro e Não Pedir Senha ADM Ao Solicitar Preço|configuracao2.naopedirparaatualizarprecocadastro",
           " Principal 02 |Taxa de Entrega Por Bairro|configuracao2.pdvtaxaentregaporbairro",
           " Principal 02 |Importar Pagamento Na Importação Do Pedido|configuracao.pdvimportapagamentopedido",
           " Principal 02 |Não Importar Pagamento de Pedido com Promissória|configuracao2.pdvnaoimportarpagamentocompromissoriapedido",
       }},
      {"Opções - 03",
       {
           " Fechamento Venda |Desc./Acresc. com Senha|configuracao.descontoacrescimosenha",
           " Fechamento Venda |Desconto Direto no Fechamento|configuracao.descontodiretonofechamento",
           " Fechamento Venda |Desc/Acres ao Alterar Total|configuracao.pdvdescontoautomatico",
           " Fechamento Venda |% Maxíma de Desconto|configuracao.descontomaximovendapdv",
           " Fechamento Venda |Desconto Produto C/ Preço Normal|configuracao.pdvdescontoitenspreconormal",
           " Fechamento Venda |Imprimir Guia Cheque|configuracao.pdvimprimirguiacheque",
           " Fechamento Venda |Digitar Valores Sem Vírgula|configuracao.pdvdigitarvalorsemformatacao",
           " Logotipo Principal ||configuracao.pdvlogoprincipal",
           " Mensagem Cupom De Troca |L.01|configuracao.linhacupomtroca01",
           " Mensagem Cupom De Troca |L.02|configuracao.linhacupomtroca02",
           " Mensagem Cupom De Troca |L.03|configuracao.linhacupomtroca03",
           " Balança |Balança Integrada|configuracao.balancaintegrada",
           " Balança ||Configurar Balança (botão)",
           " Gaveta de Dinheiro |Abrir Gaveta|configuracao.abrirgaveta",
           " Gaveta de Dinheiro ||Configurar Gaveta (botão)",
           " T E F ||ADM TEF (botão)",
           " T E F |Ativar|configuracao.tefip",
           " T E F |QrCode na Tela|configuracao2.pdvqrcodetefnatela",
           " T E F |Confirma Impressão|configuracao2.pdvconfirmaimpressaotef",
           " T E F |Confirma Vias |configuracao2.perguntarimprimircomprovantetef",
           " T E F |Não Imp. Comprov.|configuracao2.naoimprimircomprovantetef",
           " T E F |Porta PinPad|edtPortaPinPad",
           " T E F |Recarga Celular TEF|configuracao.pdvrecargacelular",
           " T E F |Permitir Tef Contas Receber|configuracao2.pdv_permitetefcontasreceber",
           " T E F |Tef Smart POS|configuracao2.tefsmartpos",
       }},
      {"Opções - 04",
       {
           "|Funcionar com Operador|configuracao.supervisor",
           "|Zerar Suprimento ao Fechar OP.|configuracao.zerarsuprimentoaofecharoperador",
           "|Suprimento / Sangria em 2 Vias|configuracao.suprimentosangria2vias",
           "|Retirada de Caixa Obrigatória|configuracao.retiradadecaixaobrigatorio",
           "|Valor Máximo em Caixa|configuracao.valormaximocaixa",
           "|Gravar Suprimento / Sangria Livro Caixa|configuracao.pdvgravasupsangrialivrocaixa",
           "|Vínculo Plano de Contas Suprimento|configuracao.pdvcodplanocontasuprimento",
           "|Vínculo Plano de Contas Sangria|configuracao.pdvcodplanocontasangria",
           "|Imprimir Limite Restante Promissória|configuracao.pdvexibirlimiteclientepromissoria",
           "|Solicitar CPF Cliente|configuracao.pdvsolicitarcpfvenda",
           "|Cadastrar Cliente ao Informar CPF|configuracao.pdvcadastrarclientecpfpdv",
           "|Usar Saldo Livro Caixa na Sangria|configuracao.pdvusarsaldolivrocaixasangria",
           "|Imprimir Saldo Devedor Promissória|configuracao.pdvexibirsaldodevedorpromissoria",
           "|Exibir Troco Após Fechar Venda|configuracao.pdvalertatroco",
           "|Exibir Alerta Ao Alcançar Promoção Tipo Leve e Pague|configuracao2.pdvalertamoleveepagueefetivar",
           "|Exibir Alerta Promoção Tipo Leve e Pague  Para Alcançar Desconto|configuracao2.pdvalertapromoleveepague",
           "|Exibir Alerta Promoção Por Quantidade|configuracao2.exibiralertapromocaoporquantidade",
           "|Selecionar Campo Telefone ao Pesquisar Cliente|configuracao2.pdvpesquisaclientediretonotelefone",
           "|Etiqueta Balanca Elgin GT Código com 5 Digitos|configuracao2.pdvcodbalancaelgindtcodigo5",
           "|Exibir Preço Revenda/PMZ F8|configuracao2.exibirprecorevendapmzf8pdv",
           "|Não Exibir Saldo Caixa Ao Fazer Sangria|configuracao2.pdv_naoxibir_saldo_caixa_sangria",
           "|Promoção Por Pagamento Informar Valor Por Forma|configuracao2.pdvpromocaopagamentovalorporforma",
       }},
      {"Opções - 05",
       {
           "|Exibir Quantidade Com 4 Casas Decimais |configuracao.pdvquantidade4casasdecimais",
           "|Exibir Filtro de Quantidade no F8|configuracao.pdvexibirfiltroquantidadef8",
           "|Utilizar Preço Revenda|configuracao.pdvutilizaprecorevenda",
           "|Destacar De Vermelho Cliente Bloqueado|configuracao.pdvdestacarclientebloqueadoaopesquisar",
           "|Cód. Barras Balanca Cód. 4 Digitos e Preço|configuracao.pdvcodbarrabalancapreco",
           "|Taxa de Entrega|configuracao.pdvtavaentrega",
           "|Troco Solidário|configuracao.pdvtrocosolidario",
           "|Imprimir Guia Troco Solidário|configuracao.pdvgerencialtrocosolidario",
           "|Mensagem Rodape Cupom Troco Solidário|configuracao.pdvmsgtrocosolidario",
           "|Imprimir Guia Controle Entrega|configuracao.guiacontroleentrega",
           "|Cód. Barras Balanca Cód. 6 Digitos e Preço|configuracao.pdvcodbarrabalancaseisdigitospreco",
           "|Utilizar Monitor Touch|configuracao.pdvtouch",
           "|Obrigatório Digitar Valor Recebido|configuracao.pdvvalorrecebidovazio",
           "|Exibir Saldo Disponível Cliente na NFC-e|configuracao.pdvimprimirsaldodisponivelcliente",
           "|Utiliza Indice Desconto Cód. Barras|configuracao.pdvutilizadescontocodbarras",
           "|F8 PesquisaAvançada Com Campo 1 e 2 do Cód. Barras|configuracao.pdvpesquisaf8avancadacodigobarrascomcampo1",
           "|Senha ADM Quitar Contas a Receber|configuracao.pdvsenhaadmcontasareceber",
           "|Contas A Receber|configuracao.pdvcontasareceber",
           "|Utilizar Permissão Venda Tipo Tratamento a Prazo|configuracao2.utlizarpermissaovendaaprazoclientepdv",
           "|Imprimir Guia Entrega|configuracao2.pdvimprimirguiaentrega",
       }},
      {"Opções - 06",
       {
           "|Observação Extendida|configuracao.pdvutilizaobservacaovendaextendida",
           "|Observação Padrao|configuracao.pdvobservacaoextendidapadrao",
           "|Permitir Abrir PDV Somente Com Operador Aberto Para o Caixa|configuracao.pdvabrirsomenteoperadoraberto",
           "|Data de Nascimento Obrigatória No Cadastro de Cliente|configuracao.pdvdatanascimentoclienteobrigatoria",
           "|Telefone Obrigatório No Cadastro de Cliente|configuracao.pdvtelefoneclienteobrigatorio",
           "|Filtro de Forma de Pagamento ao Importar Pedido|configuracao.pdvfiltroformapagamentopedido",
           "|Alerta Cliente Bloqueado|configuracao.pdvalertaclientebloqueado",
           "|Alerta Cliente Com Pendências|configuracao.pdvalertaclientecompendencia",
           "|Utilizar Código Ficha Cliente|configuracao2.pdvexibecodfichacliente",
           "|Solicitar Lote ao Inserir Produto|configuracao2.pdvsolicitaloteaoinserirproduto",
           "|Permite Lote Negativo|configuracao2.pdvpermitelotenegativo",
           "|Exibid Cód. e Nome Cliente na Observação do Cupom|configuracao2.pdvexibirclienteobservacaocupom",
           "|Abrir Gaveta Com Senha|configuracao2.pdvabrirgavetacomsenha",
           "|Criar Contas a  Receber Ao Informar Cliente Sangria|configuracao2.criarcontasareceberaoinformarclientesangria",
           "|Informar Valores do Caixa Antes de Fechar |configuracao2.pdvfechamentoascegas",
           "|Aplicar Desconto ao Transformar PDV Pedido em NFC-e|configuracao2.permitirdescontotransformarpdvpedidonfce",
           "|Importar Item Pedido Possui Entrada|configuracao2.importaritempossuieentrada",
           "|Atualizar Total Pagamento por Total Produtos|configuracao2.atualizartotalpagamentoportotalprodutos",
       }},
      {"Opções - 07",
       {
           "|Senha ADM Para Abrir Operador|configuracao2.senhaadm_abriroperador",
           "|Senha ADM Para Suprimento|configuracao2.senhaadm_suprimento",
           "|Senha ADM Para Verificar Saldo|configuracao2.senhaadm_verificarsaldo",
           "|Senha ADM Para Fechar Operador|configuracao2.senhaadm_fecharoperador",
           "|Senha ADM Para Sangria|configuracao2.senhaadm_sangria",
           "|Senha ADM Para Reimprimir Fechamento|configuracao2.senhaadm_reimprimirfechamento",
           "|Produtos Movimentados no Fechamento do Operador|configuracao2.produtosmovimentadosnofechamento",
           "|Quitar Contas a Receber Ao Informar Suprimento e Cliente|configuracao2.rest_quitar_todas_contas_a_receber_no_suprimento",
           "|Informar Valores Produto ao Lançar|configuracao2.pdvinformavaloresproduto",
           "|Pesquisa Cliente Posicionar no Nome|configuracao2.pdvpesquisaclientediretononome",
           "|Importar Comanda Rapida Sem Apertar Confirmar|configuracao2.pdvimportacomandarapidadireto",
           "|Habilitar Alteração do Preço de Produto Vendido ao Pressionar F4|configuracao2.pdvf4alterarpreco",
           "|Conferir Itens Venda|configuracao2.conferenciaprodutosaofecharvenda",
           "|Exibir Desconto Item Pedido|configuracao2.pdvrelpedido_exibir_desconto",
           "|Exibir Acréscimo Item Pedido|configuracao2.pdvrelpedido_exibir_acrescimo",
           "|Selecionar Preço Produto|pdv.selecionaprecoproduto",
           "|Texto 1º Valor|pdv.selecionaprecoproduto.texto_1",
           "|Texto 2º Valor|pdv.selecionaprecoproduto.texto_2",
           "||pdv.selecionaprecoproduto.texto_3",
           "|Exibir 3 Valores Pesquisa Item Lista Principal|pdv.principal_pesquisa_produto_3_precos",
           "|Exibir 3 Valores Com Título Pesquisa Item Lista Principal|pdv.principal_pesquisa_produto_3_precos_com_titulo",
           "|Exibir 3 Preços Consulta F8|pdv.produto_3_precos_f8",
           "|Imprimir Duas Vias do Pedido|configuracao2.pdvpedidoduasvidas",
       }},
      {"Opções - 08",
       {
           "|Recibo Quitação em Duas Vias|configuracao2.pdvreceberduasvias",
           "|Habilita Reabrir Contas a Receber|configuracao2.pdvreabrirparcelas",
           "|Exibir Saldo Restante no Recibo de Quitação|configuracao2.pdvsaldorestantereciboquitacao",
           "|Não Importar Acréscimo Entrega Item |configuracao2.naoimportaracrescimoentrega",
           "|Exibir Itens Recibo Quitação|configuracao2.pdv_exibeitens_reciboquitacao",
           "|Senha Adm Gerar Promissória Cliente Em Atraso|configuracao2.pdv_senhaadm_clientecrematraso",
           "|Motivo Cancelamento Produto Obrigatório|configuracao2.pdv_motivocancelamentoitemobrigatorio",
           "|Gerar Relatório de Produtos Cancelados no Fechamento de Caixa|configuracao2.gerarrelatorioprodutoscanceladosfechamento",
           "|Valor Fixo Abertura de Caixa|configuracao2.pdv_valorficoaberturacaixa",
           "|Senha ADM Visualizar Vendas|configuracao2.pdv_senha_adm_visualizarvendas",
           "|Alerta Tela Cheia|configuracao2.pdv_alerta_tela_cheia",
           "|Informar Adicionais Produto|configuracao2.pdv_adicionais_produto",
           " Lista Adicionais Item |Colunas|configuracao2.pdv_adicionais_colunas",
           " Lista Adicionais Item |Linhas|configuracao2.pdv_adicionais_linhas",
           " Lista Adicionais Item |Atualziar Status Visor|configuracao2.pdv_alterar_status_visor",
           " Lista Adicionais Item |Digitar Valores Promoção Por Forma de Pagamento|configuracao2.pdvpromocaopagamentovalorporforma",
           " Lista Adicionais Item |Senha ADM Cancelar Item Importado|configuracao2.pdv_senhaadm_cancelaritem_importado",
       }},
      {"Relatório",
       {
           "|Visualizar Documento|configuracao.pdvvisualizarimpressoes",
           "|Exibir Desconto/Acréscimo Por  Item|configuracao.pdvexibirdescontoacrescimoitem",
           " Logotipo Danfe ||configuracao.pdvlogodanfe",
           " Logotipo Danfe |Largura|configuracao.rel_larguralogo",
           " Logotipo Danfe |Altura|configuracao.rel_algutalogo",
           " Logotipo Relatorios ||configuracao.pdvlogorelatorio",
           " Logotipo Relatorios |Imprimir Item em Uma Linha|configuracao.pdvimprimiemumalinha",
           " Logotipo Relatorios |Confirma Impressão da Venda|configuracao.pdvperguntaimprimircupom",
           " Logotipo Relatorios |Casas Decimais Quantidade|configuracao.rel_danfcasasdecimais",
           " Logotipo Relatorios |Pergunta Imprimir Padrão no Não|configuracao.pdvperguntaimprimirdiretononao",
           " Logotipo Relatorios |Impressora|ComboBox1",
           " Margens DANFE |Largura|configuracao.rel_largura",
           " Margens DANFE |Topo|configuracao.rel_margemtopo",
           " Margens DANFE |Fundo|configuracao.rel_margemfundo",
           " Margens DANFE |Esquerda|configuracao.rel_margemesquerda",
           " Margens DANFE |Direita|configuracao.rel_margemdireita",
           " Margens DANFE |Tam. Fonte Prod.|configuracao2.pdvtamanhofonteprodutocupom",
           " Margens DANFE |Não Imprimir Fechamento Operador|configuracao2.naoimprimirfechamentooperador",
       }},
      {"Geral",
       {
           "|Token |configuracaonfce.geralidtoken",
           "|CSC|configuracaonfce.geraltoken",
           "|UF |configuracaonfce.webservicesuf",
           " Contingência |Sair após / NFC-e Emitidas|configuracaonfce.qtdemcontigencia",
           " Contingência |Sair após / Minutos em Contingência|configuracaonfce.temposaidacontigencia",
           " Contingência |Entrar Em Contingência Forçada|configuracao.contingenciaforcada",
           " Contingência |Não Tentar Entrar em Contingência |configuracaonfce.naoentraremcontingencia",
           " Contingência |Imprimir / Vias em Contingência|configuracaonfce.viascontingencia",
           " Contingência |Não Atualizar NFC-e - Somente Retaguarda|configuracaonfce.naoatualizarnotascontingencia",
           " Certificado Digital Via Navegador |Número de Série|configuracaonfce.certificadonumerodeserie",
           " Certificado Digital Via Navegador |Senha|configuracaonfce.senhacertificado",
           " Certificado Digital Via Navegador ||... (botão)",
           " Envio |Aguardar / Segundos Para Tentar Receber Retorno do Servidor|configuracaonfce.webservicesaguardar",
           " Envio ||sugestao_webservicesaguardar",
           " Envio |Tentar / Vezes Para Obter Retorno  do Servidor |configuracaonfce.webservicestentativas",
           " Envio ||sugestao_webservicestentativas",
           " Envio |Intervalo De / Segundos Entre Tentativas de Receber Retorno|configuracaonfce.webservicesintervalo",
           " Envio ||sugestao_webservicesintervalo",
           " Ambiente Destino |Ambiente|configuracaonfce.webservicesambiente",
           " Certigicado Digital Via Arquivo |Certificado... (botão)|lbDadosPFX",
           " Certigicado Digital Via Arquivo |Senha|configuracaonfce.senhapfx",
       }},
      {"Configurações E-Mail",
       {
           "|Servidor SMTP|configuracaonfce.emailhost",
           "|Porta|configuracaonfce.emailport",
           "|Conexão Segura SSL|configuracaonfce.emailssl",
           "|Usuário|configuracaonfce.emailuser",
           "|Senha|configuracaonfce.emailpass",
           "|Assunto|configuracaonfce.emailassunto",
           "|Mensagem|configuracaonfce.emailmsg",
           "Variavéis do sistema|[n]|",
           "Variavéis do sistema|[vt]|",
           "Variavéis do sistema|[ca]|",
           "Variavéis do sistema|[d]|",
           "Variavéis do sistema|[h]|",
           "|Solicitar Envio de E-Mail No Fechamento da Venda|configuracao.pdvenviaremailfechamentovenda",
           "|E-mail Automático ao Finalizar Venda|configuracao2.pdv_email_enviarao_finalizarvenda",
       }},
      {"Arquivos",
       {
           "|Pasta Arquivos NFC-e|configuracaonfce.arquivospathnfe",
           "||... (botão)",
           "|Pasta Arquivos Cancelamentos |configuracaonfce.arquivospathcan",
           "||... (botão)",
           "|Pasta Arquivos Inutilização|configuracaonfce.arquivospathinul",
           "||... (botão)",
           "|Pasta Arquivos Evento|configuracaonfce.arquivospathevento",
           "||... (botão)",
           "|Caminho Arquivos  de Envio/Respostas|configuracaonfce.geralpathsalvar",
           "||... (botão)",
       }},
      {"Debug",
       {
           "|Pasta Arquivos DPEC|configuracaonfce.arquivospathdpec",
           "||... (botão)",
           "|Atualizar XML|configuracaonfce.geralatualizarxml",
           "|Exibir Erro Schema|configuracaonfce.geralexibirerroschemas",
           "|Salvar|configuracaonfce.geralsalvar",
           "|Salvar Arquivos|configuracaonfce.arquivossalvar",
           "|Pasta Mensal|configuracaonfce.arquivospastamensal",
           "|Visualizar Mensagens|configuracaonfce.webservicesvisualizar",
           "|Salvar SOAP|configuracaonfce.webservicessalvarsoap",
           "|Ajustar Aguardar Consulta Retorno|configuracaonfce.webservicesajustaraut",
           "|Adicionar Literal|configuracaonfce.arquivosaddliteral",
           "|Salvar NFC-e Pela Emissão|configuracaonfce.arquivosemissaopathnfe",
           "|Salvar Evento na Pasta do Evento|configuracaonfce.arquivossalvarpathevento",
           "|Separar Por CNPJ|configuracaonfce.arquivossepararporcnpj",
           "|Exibir Mensagem de Alerta de Exceção|configuracaonfce.exibirmsgalertaexcecao",
       }},
      {"Captura de Vídeo",
       {
           "|Habilitar captura de vídeo da câmera IP na venda|configuracao2.capturavideo_habilitado",
           "|Modelo da câmera|cbModelo",
           "|IP da câmera|edtIp",
           "|Porta|edtPorta",
           "|Usuário|edtUsuario",
           "|Senha|edtSenha",
           "|Canal|edtCanal",
           "|Stream do preview|cbSubtype",
           "|Pasta de gravação (local ou rede \\\\servidor\\pasta)|",
           "|Stream gravado (qualidade)|cbSubtypeGravacao",
           "||", // "Qualidade da gravação", above the last four
           "|Zoom|cbZoom",
           "|Resolução (com zoom)|cbResolucao",
           "|Preset (com zoom)|cbPreset",
           "|Qualidade CRF (zoom)|cbCrf",
       }},
      {"E-mail Operador",
       {
           "|Enviar Fechamento Por Email|configuracao2.pdvenviarfechamentoporemail",
           "|Servidor SMTP|configuracao2.pdvemailhost",
           "|Porta|configuracao2.pdvemailport",
           "|SSL|configuracao2.pdvemailssl",
           "|Usuário|configuracao2.pdvemailuser",
           "|Senha|configuracao2.pdvemailpass",
           "|Destinatarios|configuracao2.pdvemaildestinatario",
       }},
      {"Auto / Comanda / Touch - 01",
       {
           "|Credito|configuracao2.pdvcomandatouchfpcredito",
           "|Debito|configuracao2.pdvcomandatouchfpdebito",
           "|Pix|configuracao2.pdvcomandatouchfppix",
           "|Menssagem de Agradecimento Após Finalizar Venda|configuracao2.falarpdvtouch",
           "Auto Atendimento |Justificativa Cancelamento|configuracao2.pdvjustificativacancelamentoautoatendimento",
           "Auto Atendimento |Fechar Sempre Como Pedido|configuracao2.fecharsemprecomopedido",
           "Auto Atendimento |Não Imprimir Pedido|configuracao2.naoimprimirpedido",
           "Auto Atendimento |Baixar Estoque ao Finalizar Venda|configuracao2.pdvbaixaestoquesomenteaofinalizarvenda",
           "Auto Atendimento |Auto Atendimento Selecionando Item na Tela|configuracao2.autoatendimentomodelo2",
           "Auto Atendimento |Cancelar Venda Após / Minutos de Inatividade|configuracao2.pdv_tempoinatividadecancelarvenda_autoatendimento",
           "Auto Atendimento |Exibir Mensagem de Alerta por / Segundos|configuracao2.pdv_tempoexibicaoalerta_autoatendimento",
           "Touch |Guia Produção|configuracao2.guiaproducaopdv",
           "Touch ||configuracao.pdvlogodanfe",
       }},
      {"Auto / Comanda / Touch - 02",
       {
           "|Colunas Lista Grupo|configuracao2.pdvtouchcolunasgrupo",
           "|Linhas Lista Grupo|configuracao2.pdvtouchlinhasgrupo",
           "|Solicitar CPF|configuracao2.aa_solicitar_cpf_iniciovenda",
           "|Tirar Foto ao Iniciar Venda|configuracao2.aa_tirar_foto_iniciovenda",
           "|Solicitar Telefone|configuracao2.aa_solicitar_telefone_iniciovenda",
           "|Segundos de Espera Para Capturar Foto|configuracao2.aa_segundos_foto_iniciovenda",
           "|Audio Personalizado ao Iniciar a Venda|configuracao2.aa_audiopersonalizado_iniciar",
       }},
  };
  TFConfiguracao w(true);
  // Turns a form into such lines, row by row. It is held in a std::function because it calls
  // itself for the form inside a group box, which a plain lambda cannot do by its own name.
  std::function<void(QFormLayout*, const QString&, QStringList&)> linhas = [&](QFormLayout* f, const QString& grupo,
                                                                               QStringList& r) {
    for (int i = 0; i < f->rowCount(); ++i) {
      // A row is either a label with a field or one widget across both columns. The second kind
      // has no field item, so the spanning one is tried; a row with neither gives no line.
      QLayoutItem* campo = f->itemAt(i, QFormLayout::FieldRole);
      if (!campo) campo = f->itemAt(i, QFormLayout::SpanningRole);
      if (!campo) continue;
      const QLayoutItem* rotulo = f->itemAt(i, QFormLayout::LabelRole);
      QString legenda;
      // The left side is normally a label, but one row has a button there, and that one is written
      // as its text with "(botão)" after it.
      if (auto* l = qobject_cast<QLabel*>(rotulo ? rotulo->widget() : nullptr)) legenda = l->text();
      else if (auto* b = qobject_cast<QPushButton*>(rotulo ? rotulo->widget() : nullptr)) legenda = b->text() + " (botão)";
      QWidget* c = campo->widget();
      // A group box gives no line itself. Its rows are added in its place with its title in front,
      // so the order on the page is kept.
      if (auto* g = qobject_cast<QGroupBox*>(c)) {
        linhas(static_cast<QFormLayout*>(g->layout()), g->title(), r);
        continue;
      }
      QString nome;
      // Such a row has a layout as its field, with the edit first and the second caption after it.
      // Both captions are joined: "Sair após" and "NFC-e Emitidas" become "Sair após / NFC-e
      // Emitidas". The edit then gives the name.
      if (!c && campo->layout()) { // an edit between two captions
        c = campo->layout()->itemAt(0)->widget();
        legenda += " / " + qobject_cast<QLabel*>(campo->layout()->itemAt(1)->widget())->text();
      }
      if (auto* b = qobject_cast<QPushButton*>(c)) nome = b->text() + " (botão)";
      else nome = c->objectName();
      // A check box carries its caption itself, so this replaces whatever was taken from the left
      // side.
      if (auto* x = qobject_cast<QCheckBox*>(c)) legenda = x->text();
      r << grupo + "|" + legenda + "|" + nome;
    }
  };
  for (const auto& [pagina, esperadas] : paginas) {
    SCOPED_TRACE(pagina);
    // Each page has its caption as object name, which is how it is found here and in the other
    // cases.
    auto* folha = w.findChild<QWidget*>(QString::fromUtf8(pagina));
    ASSERT_NE(folha, nullptr);
    QStringList vistas, lista;
    linhas(static_cast<QFormLayout*>(folha->layout()), QString(), vistas);
    for (const char* e : esperadas) lista << QString::fromUtf8(e);
    // Compared as one text with a line for each row, so that a failure shows the rows that differ
    // and not two long lists.
    EXPECT_EQ(vistas.join("\n").toStdString(), lista.join("\n").toStdString());
  }
  // The texts of the pages take at most their columns' characters.
  const std::pair<const char*, int> larguras[] = {
      {"configuracao.linhacupomtroca01", 40},
      {"configuracao.linhacupomtroca02", 40},
      {"configuracao.linhacupomtroca03", 40},
      {"configuracao.pdvmsgtrocosolidario", 255},
      {"configuracao.pdvalertaclientebloqueado", 200},
      {"configuracao.pdvalertaclientecompendencia", 200},
      {"configuracao2.pdvemailhost", 250},
      {"configuracao2.pdvemailport", 250},
      {"configuracao2.pdvemailuser", 250},
      {"configuracao2.pdvemailpass", 250},
      {"configuracao2.pdvemaildestinatario", 500},
      {"configuracao2.pdvjustificativacancelamentoautoatendimento", 60},
      {"configuracao2.aa_audiopersonalizado_iniciar", 100},
      {"configuracaonfce.geralidtoken", 250},
      {"configuracaonfce.geraltoken", 250},
      {"configuracaonfce.certificadonumerodeserie", 250},
      {"configuracaonfce.senhacertificado", 30},
      {"configuracaonfce.webservicesaguardar", 250},
      {"configuracaonfce.webservicestentativas", 250},
      {"configuracaonfce.webservicesintervalo", 250},
      {"configuracaonfce.arquivospathnfe", 250},
      {"configuracaonfce.arquivospathcan", 250},
      {"configuracaonfce.arquivospathinul", 250},
      {"configuracaonfce.arquivospathevento", 250},
      {"configuracaonfce.geralpathsalvar", 250},
      {"configuracaonfce.emailhost", 250},
      {"configuracaonfce.emailport", 250},
      {"configuracaonfce.emailuser", 250},
      {"configuracaonfce.emailpass", 250},
      {"configuracaonfce.emailassunto", 250},
      {"configuracao2.pdv_email_enviarao_finalizarvenda", 250},
  };
  // The edit stops the typing at this length, so a text that is too long is cut on the screen and
  // does not fail when it is stored.
  for (const auto& [nome, largura] : larguras) EXPECT_EQ(Em<QLineEdit>(w, nome)->maxLength(), largura) << nome;
  QStringList casas;
  // The loop reads by the size of the list it fills: with nothing read it takes item 0, then 1,
  // until all of the items are there.
  for (QComboBox* c = Em<QComboBox>(w, "configuracao.rel_danfcasasdecimais"); casas.size() < c->count();)
    casas << c->itemText(int(casas.size()));
  EXPECT_EQ(casas, (QStringList{"2", "3", "4"}));
  w.edtPortaPinPad->clear();
  // The letters and the dash are thrown away as they are typed and the digits stay, giving 12.
  QTest::keyClicks(w.edtPortaPinPad, "a1-b2");
  EXPECT_EQ(w.edtPortaPinPad->text(), "12") << "the pin pad's port takes digits only";
  auto* observacao = Em<QPlainTextEdit>(w, "configuracao.pdvobservacaoextendidapadrao");
  // A QPlainTextEdit has no length limit of its own, so the window has to cut the text: of 5001
  // characters 5000 remain.
  observacao->setPlainText(QString(5001, u'a'));
  EXPECT_EQ(observacao->toPlainText().size(), 5000);
  // The passwords of the pages show stars.
  for (const char* senha : {"configuracao2.pdvemailpass", "configuracaonfce.emailpass", "configuracaonfce.senhapfx",
                            "configuracaonfce.senhacertificado", "edtSenha"}) {
    // edtSenha is the only name here that starts with "e"; the others are keys of columns. It is
    // taken from the window's member directly.
    auto* e = *senha == 'e' ? w.edtSenha : Em<QLineEdit>(w, senha);
    EXPECT_EQ(e->echoMode(), QLineEdit::Password) << senha;
    // Besides hiding the text, the edit must use the star as its sign. Which one is drawn is
    // decided by the style, so the style is asked.
    EXPECT_EQ(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e), int(u'*')) << senha;
  }
  w.reject();
}

TEST_F(Configuracao, RefusedChecksWriteNothing)
{
  // The titled prices on, every caption filled but the one named.
  auto titulosSem = [](std::string_view vazio) {
    // Returns the function that prepares the window. The name is held as a string_view on a
    // literal, which lives as long as the program, and comparing t with it compares the letters
    // and not the addresses.
    return [vazio](TFConfiguracao& w) {
      Em<QCheckBox>(w, "pdv.principal_pesquisa_produto_3_precos_com_titulo")->setChecked(true);
      for (const char* t : {"pdv.selecionaprecoproduto.texto_1", "pdv.selecionaprecoproduto.texto_2",
                            "pdv.selecionaprecoproduto.texto_3"})
        if (t != vazio) Em<QLineEdit>(w, t)->setText("Varejo");
    };
  };
  // Each case ticks what its check refuses and nothing else. For the stock check it is enough to
  // tick the late deduction, since SetUp stored negative stock as forbidden.
  struct Caso {
    std::function<void(TFConfiguracao&)> marca;
    const char* mensagem;
  } casos[] = {
      {[](TFConfiguracao& w) {
         // Either import way alone would be accepted; only the two together are refused.
         Em<QCheckBox>(w, "configuracao.importardavretaguarda")->setChecked(true);
         Em<QCheckBox>(w, "configuracao.importarcomandamesabalcao")->setChecked(true);
       },
       kImportacao},
      {[](TFConfiguracao& w) {
         Em<QCheckBox>(w, "pdv.principal_pesquisa_produto_3_precos_com_titulo")->setChecked(true);
         // Two of the three titles stay empty, while the cases built by titulosSem leave out just
         // one each.
         Em<QLineEdit>(w, "pdv.selecionaprecoproduto.texto_1")->setText("Varejo");
       },
       kTitulos},
      {titulosSem("pdv.selecionaprecoproduto.texto_1"), kTitulos},
      {titulosSem("pdv.selecionaprecoproduto.texto_2"), kTitulos},
      {titulosSem("pdv.selecionaprecoproduto.texto_3"), kTitulos},
      {[](TFConfiguracao& w) {
         // Both kinds of three prices are ticked, with every title filled, so that the clash
         // between them is the only thing to refuse.
         Em<QCheckBox>(w, "pdv.principal_pesquisa_produto_3_precos")->setChecked(true);
         Em<QCheckBox>(w, "pdv.principal_pesquisa_produto_3_precos_com_titulo")->setChecked(true);
         for (const char* t : {"pdv.selecionaprecoproduto.texto_1", "pdv.selecionaprecoproduto.texto_2",
                               "pdv.selecionaprecoproduto.texto_3"})
           Em<QLineEdit>(w, t)->setText("Varejo");
       },
       kTresPrecos},
      {[](TFConfiguracao& w) { Em<QCheckBox>(w, "configuracao2.pdvbaixaestoquesomenteaofinalizarvenda")->setChecked(true); },
       kEstoque},
  };
  // A new window for each case, with the same three harmless changes made first: a setting, the
  // printer and the port. None of them may be stored when the check refuses the save.
  for (const Caso& c : casos) {
    TFConfiguracao w(true);
    Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha")->setChecked(true);
    w.ComboBox1->setCurrentText("Cozinha");
    w.edtPortaPinPad->setText("9");
    c.marca(w);
    w.btnConfirmar->click();
    EXPECT_EQ(presenter->Textos().last(), QString::fromUtf8(c.mensagem));
    EXPECT_EQ(presenter->vistos.back().Tipo, TAPressioneESC) << "one button";
    // The window stays open after a refusal, and the box ticked before it is still ticked, so the
    // user can correct the entry and go on.
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_TRUE(Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha")->isChecked());
    w.reject();
    // One look at each place a save writes to: settings row, till row, key/value rows and the two
    // sections of the ini. The checks have to come before the first write, or one of these would
    // have changed.
    EXPECT_EQ(Texto("select coalesce(sairdosistemacomsenha, false) from configuracao"), "False");
    EXPECT_EQ(Texto("select portapinpad from caixa"), "3");
    EXPECT_EQ(Texto("select count(*) from config"), "0");
    EXPECT_TRUE(TFuncoesUteis::LeIni("NFCE", "IMPRESSORA").isEmpty());
    EXPECT_TRUE(TFuncoesUteis::LeIni("capturavideo", "zoom").isEmpty());
  }
}

// Stored camera values the lists do not hold show the lists' defaults, the zoom's quality lists disabled.
TEST_F(Configuracao, StoredCameraValuesOutsideTheListsShowTheirDefaults)
{
  // Written straight to the ini, as values the window itself could never have stored.
  for (const auto& [chave, valor] : {std::pair{"subtype", "7"}, std::pair{"subtype_gravacao", "7"}, std::pair{"zoom", "3"}})
    TFuncoesUteis::GravaIni(QStringLiteral("capturavideo"), QString::fromLatin1(chave), QString::fromLatin1(valor));
  {
    TFConfiguracao w(true);
    // The defaults of the two streams differ: the preview falls back to item 1 and the recording
    // to item 0.
    EXPECT_EQ(w.cbSubtype->currentText(), "Secundário (1)");
    EXPECT_EQ(w.cbSubtypeGravacao->currentText(), "Principal - melhor qualidade (0)");
    EXPECT_EQ(w.cbZoom->currentText(), "1");
    for (QComboBox* c : {w.cbResolucao, w.cbPreset, w.cbCrf}) EXPECT_FALSE(c->isEnabled());
    w.reject();
  }
  // No number at all gives the same default as a number outside the list.
  TFuncoesUteis::GravaIni(QStringLiteral("capturavideo"), QStringLiteral("subtype"), QStringLiteral("x"));
  TFConfiguracao w(true);
  EXPECT_EQ(w.cbSubtype->currentText(), "Secundário (1)");
  w.reject();
}

// What the till keeps open follows a save at once: the product lists show the inactive products once that
// is ticked, and a forced contingency puts the till into contingency.
TEST_F(Configuracao, SavingRefreshesTheProductListsAndEntersAForcedContingency)
{
  // The product lists are opened first, as a running till has them, so there is something for the
  // save to refresh.
  TPDV::AtualizaListaProdutos();
  ASSERT_TRUE(estacao->TelaVenda().ListaProduto.Filtered()) << "inactive products hidden as stored";
  {
    TFConfiguracao w(true);
    Em<QCheckBox>(w, "configuracao.pdvexibeprodutoinativo")->setChecked(true);
    Em<QCheckBox>(w, "configuracao.contingenciaforcada")->setChecked(true);
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  // With inactive products allowed there is nothing left to filter out, and the list must be open
  // again after the refresh.
  EXPECT_FALSE(estacao->TelaVenda().ListaProduto.Filtered());
  EXPECT_TRUE(estacao->TelaVenda().ListaProduto.Active());
  EXPECT_EQ(Texto("select emcontigencia from caixa"), "True");
  EXPECT_TRUE(estacao->Caixa().EmContigencia) << "the station reads its till row again";
  // Left on, every save enters it again: a till that came out of it meanwhile goes back.
  Executa("update caixa set emcontigencia = false");
  {
    // The mark is still ticked from the save before and nothing is changed here, so Confirmar
    // alone brings the contingency back.
    TFConfiguracao w(true);
    ASSERT_TRUE(Em<QCheckBox>(w, "configuracao.contingenciaforcada")->isChecked());
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Texto("select emcontigencia from caixa"), "True") << "entered again";

  // The inactive products' setting left as it was: the product lists are not read again.
  estacao->TelaVenda().ListaProduto.Close();
  // Switched off again: the till leaves the contingency; left off, nothing more happens.
  for (int vez = 0; vez < 2; ++vez) {
    // The first round takes the till out of contingency. The second finds the mark already off and
    // the till already out, and must leave it that way.
    TFConfiguracao w(true);
    Em<QCheckBox>(w, "configuracao.contingenciaforcada")->setChecked(false);
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(Texto("select emcontigencia from caixa"), "False") << vez;
    EXPECT_FALSE(estacao->Caixa().EmContigencia) << vez;
  }
  // The list was closed by hand before the two saves. Since the setting for inactive products did
  // not change in them, nobody opened it again.
  EXPECT_FALSE(estacao->TelaVenda().ListaProduto.Active()) << "no refresh without a change of the setting";

  // Contingency forbidden by the NFC-e settings: the forced mark is stored, the till stays out of
  // contingency and the save still reports its success.
  Executa("update configuracaonfce set naoentraremcontingencia = true");
  TFConfiguracao w(true);
  Em<QCheckBox>(w, "configuracao.contingenciaforcada")->setChecked(true);
  w.btnConfirmar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(presenter->Textos().last(), "Operação Realizada Com Sucesso!");
  EXPECT_EQ(Texto("select contingenciaforcada from configuracao"), "True");
  // The mark and the till's state are two things: the first is the user's wish and is kept, the
  // second follows only if the NFC-e settings allow it.
  EXPECT_EQ(Texto("select emcontigencia from caixa"), "False");
}

// A stored printer no longer installed shows no printer, and Confirmar leaves the stored name alone.
// The first installed printer is a choice like any other; a stored text cleared is stored empty.
TEST_F(Configuracao, TheFirstPrinterAndAClearedTextAreStored)
{
  TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), QStringLiteral("Cozinha"));
  Executa("update configuracao set linhacupomtroca01 = 'Troca em 30 dias'");
  {
    TFConfiguracao w(true);
    EXPECT_EQ(w.ComboBox1->currentText(), "Cozinha");
    // Index 0 is a real choice. Code that took 0 for "nothing chosen" would leave the old printer
    // in the ini.
    w.ComboBox1->setCurrentIndex(0);
    auto* linha = Em<QLineEdit>(w, "configuracao.linhacupomtroca01");
    EXPECT_EQ(linha->text(), "Troca em 30 dias");
    linha->clear();
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")), "Caixa1");
  // The word null would show a column without a value, so the empty result proves that an empty
  // text was stored.
  EXPECT_EQ(Texto("select coalesce(linhacupomtroca01, 'null') from configuracao"), "");
  TFConfiguracao w(true);
  EXPECT_EQ(w.ComboBox1->currentText(), "Caixa1");
  EXPECT_EQ(Em<QLineEdit>(w, "configuracao.linhacupomtroca01")->text(), "");
  w.reject();
}

TEST_F(Configuracao, APrinterNoLongerInstalledIsLeftAsStored)
{
  TFuncoesUteis::GravaIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA"), QStringLiteral("Antiga"));
  TFConfiguracao w(true);
  // The stored name is not among the two installed ones, so no item is chosen. That must not be
  // taken as a choice of no printer, as the save below shows.
  EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
  w.btnConfirmar->click();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(TFuncoesUteis::LeIni(QStringLiteral("NFCE"), QStringLiteral("IMPRESSORA")), "Antiga");
}

// The folder buttons start where their field points (an NFC-e folder left empty: the program's folder; a
// camera folder that does not exist: nowhere) and write the chosen folder, which Confirmar stores.
TEST_F(Configuracao, FolderButtonsStartWhereTheirFieldPointsAndWriteTheChoice)
{
  // The folder chooser is a static of the window class. It is put back after the window is done,
  // because the one set here refers to local variables of this case.
  const auto antigo = TFConfiguracao::EscolhePasta;
  QStringList pedidos;
  QString resposta;
  // Notes where the chooser was asked to start and under which title, as "start|title", and
  // answers with the folder the case has prepared. An empty answer means the user gave up.
  TFConfiguracao::EscolhePasta = [&](const QString& inicio, const QString& titulo) {
    pedidos << inicio + u'|' + titulo;
    return resposta;
  };
  const QString camera = QStringLiteral("Selecione a pasta de gravacao dos videos");
  {
    TFConfiguracao w(true);
    auto* nfe = Em<QLineEdit>(w, "configuracaonfce.arquivospathnfe");
    QPushButton* botaoNfe = w.findChild<QPushButton*>(QStringLiteral("btn_arquivospathnfe"));
    // The camera's button has no name to look for, so it is found as a button on the page of its
    // field.
    QPushButton* botaoCamera = w.edtPasta->parentWidget()->findChild<QPushButton*>();
    ASSERT_TRUE(nfe && botaoNfe && botaoCamera);
    // In order: what the field holds, what the chooser answers, what it must have been asked, and
    // what the field holds afterwards. The first case shows that the start folder is taken without
    // the blanks, while a field whose choice is given up keeps its text as it was, blanks
    // included.
    const struct {
      QLineEdit* campo;
      QPushButton* botao;
      QString texto, escolhida, pedido, fica;
    } casos[] = {
        {nfe, botaoNfe, " " + pasta + "nfe ", "", pasta + "nfe|", " " + pasta + "nfe "}, // given up
        {nfe, botaoNfe, "", pasta + "escolhida", bv::app::PastaPrograma() + u'|', pasta + "escolhida"},
        {w.edtPasta, botaoCamera, "/nao/existe", "", "|" + camera, "/nao/existe"},
        {w.edtPasta, botaoCamera, pasta, pasta + "videos", pasta + u'|' + camera, pasta + "videos"},
    };
    for (const auto& k : casos) {
      SCOPED_TRACE(k.pedido.toStdString());
      pedidos.clear();
      k.campo->setText(k.texto);
      // Set before the click, because the chooser is called and answers while the click is
      // handled.
      resposta = k.escolhida;
      k.botao->click();
      EXPECT_EQ(pedidos, QStringList{k.pedido});
      EXPECT_EQ(k.campo->text(), k.fica);
    }
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  TFConfiguracao::EscolhePasta = antigo;
  // Each field went through two cases; the choice made in the second one is what gets stored.
  EXPECT_EQ(Texto("select arquivospathnfe from configuracaonfce"), pasta + "escolhida");
  EXPECT_EQ(TFuncoesUteis::LeIni("capturavideo", "pasta"), pasta + "videos");
  TFuncoesUteis::GravaIni(QStringLiteral("capturavideo"), QStringLiteral("pasta"), QString());
}

// A logo's "Procurar" stores the chosen picture stretched to its size (each copy of the DANFE logo to the
// report's logo size, the other copy showing it too); "Limpar" clears it.
TEST_F(Configuracao, LogoButtonsStoreThePictureAtItsSizeAndClearIt)
{
  // Gives the report's logo a size unlike the other one and unlike the picture, so the result
  // tells which size was used.
  Executa("update configuracao set rel_larguralogo = 120, rel_algutalogo = 40");
  const QString png = pasta + "logo.png";
  // A 50 by 30 picture in plain red: its shape fits none of the targets, so it has to be
  // stretched, and its colour is easily checked after that.
  QImage figura(50, 30, QImage::Format_RGB32);
  figura.fill(Qt::red);
  ASSERT_TRUE(figura.save(png));
  // Only the DANFE logo takes the size from the settings, 120 by 40 here. The main logo and the
  // report logo are stretched to 275 by 232 whatever the settings say. The DANFE logo appears on
  // two pages, so it is tested from both.
  const struct {
    const char* pagina;
    const char* coluna;
    QSize tamanho;
  } casos[] = {{"Opções - 03", "pdvlogoprincipal", {275, 232}},
               {"Relatório", "pdvlogodanfe", {120, 40}},
               {"Relatório", "pdvlogorelatorio", {275, 232}},
               {"Auto / Comanda / Touch - 01", "pdvlogodanfe", {120, 40}}};
  // Several logos have buttons with the same texts, and one page has two of them. The search goes
  // from the page to the logo's picture by its name, and then to the buttons standing beside that
  // picture.
  auto botao = [](TFConfiguracao& w, const char* pagina, const char* coluna, const char* texto) -> QPushButton* {
    auto* folha = w.findChild<QWidget*>(QString::fromUtf8(pagina));
    auto* img = folha ? folha->findChild<QLabel*>(QStringLiteral("img_") + QLatin1String(coluna)) : nullptr;
    if (!img) return nullptr;
    for (auto* b : img->parentWidget()->findChildren<QPushButton*>())
      if (b->text() == QLatin1String(texto)) return b;
    return nullptr;
  };
  // Reads the stored bytes through base64. PostgreSQL breaks long base64 text into lines, so the
  // line breaks are taken out before decoding. An empty column gives an image that is null.
  auto guardada = [](const char* coluna) {
    QImage i;
    i.loadFromData(QByteArray::fromBase64(
        Texto(QStringLiteral("select coalesce(encode(%1, 'base64'), '') from configuracao").arg(QLatin1String(coluna)))
            .remove(u'\n')
            .toLatin1()));
    return i;
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.pagina) + " " + k.coluna);
    // Emptied each time, since the second and the fourth case use the same column and the fourth
    // must not pass on what the second one stored.
    Executa(QStringLiteral("update configuracao set %1 = null").arg(QLatin1String(k.coluna)));
    {
      TFConfiguracao w(true);
      QPushButton* procurar = botao(w, k.pagina, k.coluna, "Procurar");
      ASSERT_TRUE(procurar);
      // Queues the answer to the request for a picture file before the button is pressed. A
      // request of another kind would make the cast throw, so the answer cannot go to the wrong
      // window.
      presenter->janelas.push_back([png](bv::ui::PedidoJanela& p) {
        dynamic_cast<TPedidoAbrirImagem&>(p).Arquivo = png;
        return true;
      });
      procurar->click();
      for (const QLabel* l : w.findChildren<QLabel*>(QStringLiteral("img_") + QLatin1String(k.coluna)))
        EXPECT_FALSE(l->pixmap().isNull()) << "every copy shows the picture";
      w.btnConfirmar->click();
      EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    const QImage i = guardada(k.coluna);
    EXPECT_EQ(i.size(), k.tamanho);
    // The pixel in the middle shows that the picture was really scaled and not placed on an empty
    // ground. A null image has no pixels, hence the check before it.
    EXPECT_EQ(i.isNull() ? QColor() : i.pixelColor(i.width() / 2, i.height() / 2), QColor(Qt::red));
  }
  {
    TFConfiguracao w(true);
    QPushButton* limpar = botao(w, "Opções - 03", "pdvlogoprincipal", "Limpar");
    ASSERT_TRUE(limpar);
    limpar->click();
    w.btnConfirmar->click();
  }
  EXPECT_TRUE(guardada("pdvlogoprincipal").isNull());
  // Clearing one logo leaves the others alone; the DANFE logo is still there from the last case
  // above.
  EXPECT_EQ(guardada("pdvlogodanfe").size(), QSize(120, 40));
}

// "Guia Produção" lists the installed printers with the stored one chosen, and stores the choice.
TEST_F(Configuracao, TheProductionSlipPrinterIsChosenFromTheInstalledOnes)
{
  // A stored name that is not the first item, so a list that just opened on its first entry would
  // be noticed.
  Executa("update configuracao2 set guiaproducaopdv = 'Cozinha'");
  {
    TFConfiguracao w(true);
    auto* guia = Em<QComboBox>(w, "configuracao2.guiaproducaopdv");
    ASSERT_TRUE(guia);
    QStringList itens;
    for (int i = 0; i < guia->count(); ++i)
      itens << guia->itemText(i);
    // The list is what the replaced Impressoras gives, in the same order.
    EXPECT_EQ(itens, (QStringList{"Caixa1", "Cozinha"}));
    EXPECT_EQ(guia->currentText(), "Cozinha");
    guia->setCurrentText("Caixa1");
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Texto("select guiaproducaopdv from configuracao2"), "Caixa1");
}

// "Configurar Balança" and "Configurar Gaveta" show the scale's and the drawer's settings windows.
TEST_F(Configuracao, TheScaleAndDrawerButtonsShowTheirSettingsWindows)
{
  TFConfiguracao w(true);
  for (auto [botao, janela] : {std::pair{w.btnBalanca, "FConfiguraBalanca"}, std::pair{w.btnGaveta, "FConfiguracaoGaveta"}}) {
    SCOPED_TRACE(janela);
    QString vista;
    // The settings window opened by the click holds the program until it is closed. This runs
    // inside it, notes its name and closes it; without that the test would wait for ever.
    QTimer::singleShot(0, &w, [&] {
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        vista = d->objectName();
        d->reject();
      }
    });
    botao->click();
    // Stays empty if the button opened nothing, so the comparison covers that case too.
    EXPECT_EQ(vista, QLatin1String(janela));
  }
  w.reject();
}

// The highest discount takes the digits and the decimal separator only; the pin pad's port digits only.
TEST_F(Configuracao, TheHighestDiscountTakesDigitsAndTheDecimalSeparatorOnly)
{
  TFConfiguracao w(true);
  w.edtPortaPinPad->clear();
  QTest::keyClicks(w.edtPortaPinPad, QStringLiteral("1a2 ,-3"));
  EXPECT_EQ(w.edtPortaPinPad->text(), QStringLiteral("123"));
  auto* e = Em<QLineEdit>(w, "configuracao.descontomaximovendapdv");
  ASSERT_TRUE(e);
  e->clear();
  const QString sep = QLocale().decimalPoint();
  // The other of the two usual separators. It must be refused, as only the one of the current
  // locale is accepted.
  const QString outro = sep == u"," ? QStringLiteral(".") : QStringLiteral(",");
  // With a comma as separator the keys are 1a,.5- and a blank. What is left is 1,5: the letter,
  // the point, the dash and the blank are thrown away.
  QTest::keyClicks(e, QStringLiteral("1a") + sep + outro + QStringLiteral("5- "));
  QKeyEvent arabe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUtf8("\u0663")); // another script's digit
  // A digit outside 0 to 9, sent as a key event with its text. A filter that asked only whether
  // the character is a digit would let it in.
  QApplication::sendEvent(e, &arabe);
  // Typed after the refused digit to see that the edit still accepts input: the result ends in 50
  // and nothing stands between the 5 and the 0.
  QTest::keyClicks(e, QStringLiteral("0"));
  EXPECT_EQ(e->text(), QStringLiteral("1") + sep + QStringLiteral("50"));
  w.reject();
}

// The touch comanda's forms of payment are chosen from the lookup list of every form, by description, and
// the chosen code is stored.
TEST_F(Configuracao, TheComandasFormsOfPaymentAreChosenFromTheLookupList)
{
  Executa(QStringLiteral("delete from pgtomovimentoecf; delete from formapagamento; insert into "
                         "formapagamento (codformapagamento, descricao) values (1, 'Dinheiro'), "
                         "(2, 'Cartao Credito'), (3, 'Pix')"));
  // Each of the three look-ups lists the forms of payment by description; each stores its own choice's key.
  const struct {
    const char* coluna;
    const char* escolhida;
    const char* chave;
  } casos[] = {{"pdvcomandatouchfpcredito", "Cartao Credito", "2"},
               {"pdvcomandatouchfpdebito", "Dinheiro", "1"},
               {"pdvcomandatouchfppix", "Pix", "3"}};
  {
    TFConfiguracao w(true);
    for (const auto& k : casos) {
      SCOPED_TRACE(k.coluna);
      auto* lista = Em<QComboBox>(w, (QByteArray("configuracao2.") + k.coluna).constData());
      ASSERT_TRUE(lista);
      QStringList itens;
      for (int i = 0; i < lista->count(); ++i) itens << lista->itemText(i);
      EXPECT_EQ(itens, (QStringList{"Cartao Credito", "Dinheiro", "Pix"}));
      // A column without a value shows no choice at all, not the first form of payment.
      EXPECT_EQ(lista->currentIndex(), -1) << "nothing stored yet";
      // Chosen through its description, the only thing the user sees; the key behind it is what
      // the select below expects.
      lista->setCurrentIndex(lista->findText(QString::fromUtf8(k.escolhida)));
    }
    w.ComboBox1->setCurrentText("Cozinha");
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  TFConfiguracao w(true);
  for (const auto& k : casos) {
    // The key is in the column and the description is back on the screen, so the lookup works in
    // both directions.
    EXPECT_EQ(Texto(QStringLiteral("select %1 from configuracao2").arg(QLatin1String(k.coluna))), k.chave) << k.coluna;
    EXPECT_EQ(Em<QComboBox>(w, (QByteArray("configuracao2.") + k.coluna).constData())->currentText(),
              QString::fromUtf8(k.escolhida))
        << k.coluna;
  }
  w.reject();
}

// The supply and withdrawal accounts are chosen by their description from the chart of accounts; the key
// is stored.
TEST_F(Configuracao, TheCashBookAccountsAreChosenFromTheChartOfAccounts)
{
  Executa(QStringLiteral("delete from planoconta where codplanoconta in (71, 72)"));
  // The data module's list, read before the two accounts exist: the window reads it again.
  bv::db::Query& lista = estacao->Comando(bv::dm1sql::TComando::ListaPlanoConta);
  // Opens the list while the two accounts do not exist, as a till does that has been running for a
  // while. The insert after it makes that copy out of date.
  lista.Open();
  Executa(QStringLiteral("insert into planoconta (codplanoconta, descicao) values (71, 'Suprimento de caixa'), "
                         "(72, 'Sangria de caixa')"));
  {
    TFConfiguracao w(true);
    // As many rows as the table has means that building the window has read the list again.
    EXPECT_EQ(QString::number(lista.RecordCount()), Texto("select count(*) from planoconta"));
    auto* suprimento = Em<QComboBox>(w, "configuracao.pdvcodplanocontasuprimento");
    auto* sangria = Em<QComboBox>(w, "configuracao.pdvcodplanocontasangria");
    ASSERT_TRUE(suprimento && sangria);
    // Checked before choosing, because findText gives -1 for a text it does not find and setting
    // that index would silently choose nothing.
    EXPECT_GE(suprimento->findText(QStringLiteral("Suprimento de caixa")), 0);
    suprimento->setCurrentIndex(suprimento->findText(QStringLiteral("Suprimento de caixa")));
    sangria->setCurrentIndex(sangria->findText(QStringLiteral("Sangria de caixa")));
    w.ComboBox1->setCurrentText("Cozinha");
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  // The two columns take different keys, so an exchange of the two lists would give 72/71.
  EXPECT_EQ(Texto("select pdvcodplanocontasuprimento || '/' || pdvcodplanocontasangria from configuracao"),
            "71/72");
  TFConfiguracao w(true);
  EXPECT_EQ(Em<QComboBox>(w, "configuracao.pdvcodplanocontasangria")->currentText(), "Sangria de caixa");
  w.reject();
}

// The window is built with false, its sign that there is no database. It must still open, but with
// just the parts that make sense then, and without a way to save.
TEST_F(Configuracao, WithoutDatabaseTheWindowIsReduced)
{
  TFConfiguracao w(false);
  EXPECT_FALSE(w.btnConfirmar->isEnabled());
  // By position: 0 is the NFC-e page and 2 to 5 are the first four option pages. Index 1, the
  // e-mail page, stays visible.
  for (int i : {0, 2, 3, 4, 5}) EXPECT_FALSE(w.pcPrincipal->isTabVisible(i)) << i;
  EXPECT_TRUE(w.pcPrincipal->isTabVisible(1));
  // The button's parent is its group, so the whole group is off and not the button alone.
  EXPECT_FALSE(w.btnAdmTef->parentWidget()->isEnabled());
  EXPECT_FALSE(w.btnGaveta->parentWidget()->isEnabled());
  EXPECT_FALSE(Em<QCheckBox>(w, "configuracao.balancaintegrada")->isEnabled());
  w.btnCancelar->click();
  // Cancelar says why the window was reduced and leaves out the usual message about a cancelled
  // operation.
  EXPECT_EQ(presenter->Textos().last(), "Sem comunicação com o Banco de Dados!");
}

using bvtest::TefContado;

TEST_F(Configuracao, CardClientStartsAgainOnlyWhenItsPortChanged)
{
  auto tef = std::make_shared<TefContado>();
  // The station uses this card client in place of a real one; it counts how often it is started
  // and how often its administration is called.
  estacao->TefTeste = tef;
  // The rows build on each other, because each save stores its port. From 3, " 3 " is no change
  // and 7 is one. 8 is stored while the client is off, so it does not start, and "8 " is then no
  // change. 9 starts it again.
  struct Caso {
    bool ativo;
    const char* porta;
    int inicializa;
  } casos[] = {{true, " 3 ", 0}, {true, "7", 1}, {false, "8", 0}, {true, "8 ", 0}, {true, "9", 1}};
  for (const Caso& c : casos) {
    // Set back before each save, so the count belongs to this row alone.
    tef->inicializa = 0;
    TFConfiguracao w(true);
    Em<QCheckBox>(w, "configuracao.tefip")->setChecked(c.ativo);
    w.edtPortaPinPad->setText(QString::fromUtf8(c.porta));
    w.btnConfirmar->click();
    EXPECT_EQ(tef->inicializa, c.inicializa) << c.porta;
    // The port is stored without blanks, and also when the client is off; the next row compares
    // with it.
    EXPECT_EQ(Texto("select portapinpad from caixa"), QString::fromUtf8(c.porta).trimmed());
  }
  TFConfiguracao w(true);
  w.btnAdmTef->click();
  // The administration button calls the client directly, without a save.
  EXPECT_EQ(tef->administrativas, 1);
  w.reject();
  // Takes the counting client away from the station before the base fixture is taken down.
  estacao->TefTeste.reset();
}

// The pin pad's port is the station's own till's, read and written on that row alone.
TEST_F(Configuracao, ThePinPadPortIsOnTheStationsOwnTill)
{
  // The second till has a port of its own, 5 against 3, and the station moves to it before the
  // window is opened.
  Executa("insert into caixa (codcaixa, numerocaixa, status, portapinpad) values (2, '002', 'Livre', '5')");
  AbreCaixa(2);
  {
    TFConfiguracao w(true);
    EXPECT_EQ(w.edtPortaPinPad->text(), "5");
    w.edtPortaPinPad->setText("8");
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  // Both tills in one text: the new port is on till 2 and till 1 still has the 3 from SetUp.
  EXPECT_EQ(Texto("select string_agg(codcaixa || '=' || portapinpad, ' ' order by codcaixa) from caixa"), "1=3 2=8");
}

// A PKCS#12 file made for the test with the openssl tool.
int Executa(const QStringList& argumentos)
{
  // Shares its name with the SQL helper and is told apart by taking a list of arguments. It runs
  // openssl to its end and gives its exit code, or -1 after a crash, so that 0 means success.
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
  p.setStandardErrorFile(QProcess::nullDevice());
  p.start(QStringLiteral("openssl"), argumentos);
  // Waits without a time limit, since making a key can take a while on a slow machine.
  p.waitForFinished(-1);
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Makes a key, a certificate signed by that key and a PKCS#12 file of the two under the given
// password, and returns the path of the last. All three lie in the case's folder, and a second
// call overwrites them.
QString CriaPFX(const QString& pasta, const QString& senha)
{
  const QString chave = pasta + "chave.pem", cert = pasta + "cert.pem", pfx = pasta + "cert.pfx";
  // The key is left without a password (-nodes), so the next command can read it without asking.
  // The common name is the holder's name, a colon and 14 digits, the part the window later shows
  // as CNPJ. The certificate is valid for 30 days from the run.
  EXPECT_EQ(Executa({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", chave, "-out",
                                          cert, "-days", "30", "-subj", "/CN=LOJA TESTE:11222333000181"}),
            0);
  // Here the password comes in: it protects the exported file and is what the window has to be
  // given to open it.
  EXPECT_EQ(Executa({"pkcs12", "-export", "-inkey", chave, "-in", cert, "-out", pfx,
                                          "-passout", "pass:" + senha}),
            0);
  return pfx;
}

// Saving fills the NFC-e defaults: the fixed settings, the empty folders beside the program (made on disk)
// and, while no mail server is set, the whole e-mail block; a server already set keeps its block.
TEST_F(Configuracao, NfceDefaultsFillTheEmptySettingsAndMakeTheFolders)
{
  // Every fixed setting held the other way first, the state empty.
  Executa("update configuracaonfce set arquivospathcan = '/srv/can', emailassunto = 'Velho', webservicesuf = '', "
          "geralatualizarxml = false, geralexibirerroschemas = false, geralsalvar = false, "
          "webservicesvisualizar = true, webservicessalvarsoap = true, webservicesajustaraut = true, "
          "arquivossalvar = false, arquivospastamensal = false, arquivosaddliteral = true, "
          "arquivosemissaopathnfe = true, arquivossalvarpathevento = true, arquivossepararporcnpj = true, "
          "exibirmsgalertaexcecao = true, webservicesambiente = 'Homologação'");
  // The state of the issuer's city is what an empty UF is to be filled with, so an issuer in MG is
  // needed. The old issuers are deleted first, leaving this one as the only candidate.
  Executa("delete from emitente; delete from cidade where codcidade = 9001;"
          "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (9001, 3106200, 'Belo Horizonte', 'MG');"
          "insert into emitente (codemitente, codcidade) values (1, 9001)");
  const QString uf = QStringLiteral("MG");
  // Opens the window and confirms without touching anything, so whatever changes comes from the
  // save itself.
  auto salva = [] {
    TFConfiguracao w(true);
    w.btnConfirmar->click();
  };
  // Compares column by column and names the column in the failure text.
  auto confere = [&](const std::vector<std::pair<const char*, QString>>& esperados) {
    for (const auto& [coluna, valor] : esperados)
      EXPECT_EQ(Texto(QStringLiteral("select %1 from configuracaonfce").arg(QLatin1String(coluna))), valor)
          << coluna;
  };
  salva();
  // Folders that were empty are filled with one beside the program, while the one for
  // cancellations keeps /srv/can. The old subject "Velho" is replaced, because the e-mail block
  // goes by the server alone: without a server the whole block is written.
  confere({{"webservicesambiente", "Produção"},
           {"webservicesuf", uf},
           {"geralatualizarxml", "True"},
           {"geralexibirerroschemas", "True"},
           {"geralsalvar", "True"},
           {"webservicesvisualizar", "False"},
           {"webservicessalvarsoap", "False"},
           {"webservicesajustaraut", "False"},
           {"arquivossalvar", "True"},
           {"arquivospastamensal", "True"},
           {"arquivosaddliteral", "False"},
           {"arquivosemissaopathnfe", "False"},
           {"arquivossalvarpathevento", "False"},
           {"arquivossepararporcnpj", "False"},
           {"exibirmsgalertaexcecao", "False"},
           {"geralpathsalvar", pasta + "RESPOSTAS"},
           {"arquivospathnfe", pasta + "XML"},
           {"arquivospathcan", "/srv/can"},
           {"arquivospathinul", pasta + "XML"},
           {"arquivospathevento", pasta + "EVENTOS"},
           {"emailhost", "smtp.gmail.com"},
           {"emailport", "465"},
           {"emailssl", "True"},
           {"emailassunto", "XML / PDF NFC-e Número: [n]"},
           // the message's box keeps its line break as a new line
           {"emailmsg", QStringLiteral("Segue Em Anexo Documento Fiscal\nEnviado pelo TaliscopePDV")}});
  // The folders are made by the save as well, not just written down as text.
  for (const char* d : {"RESPOSTAS", "XML", "EVENTOS"}) EXPECT_TRUE(QDir(pasta + d).exists()) << d;
  // A state and a mail server already set keep their values.
  Executa("update configuracaonfce set emailhost = 'smtp.loja', emailport = '587', emailssl = false, "
          "emailassunto = 'Nota [n]', emailmsg = 'Obrigado', webservicesuf = 'SP'");
  salva();
  // With a server present none of the five e-mail columns is touched, not even SSL, which differs
  // from the default. The state stays SP although the issuer is in MG.
  confere({{"webservicesuf", "SP"},
           {"emailhost", "smtp.loja"},
           {"emailport", "587"},
           {"emailssl", "False"},
           {"emailassunto", "Nota [n]"},
           {"emailmsg", "Obrigado"}});
  Executa("delete from emitente; delete from cidade where codcidade = 9001");
}

// The sending edits carry their suggested values, the e-mail message its place-holders; a new settings row
// has the donated-change footer.
TEST_F(Configuracao, HintsPlaceHoldersAndTheDonationFooterDefault)
{
  TFConfiguracao w(true);
  // The suggestion appears twice, as a label beside the edit and as the edit's tool tip, and both
  // must say the same.
  const std::pair<const char*, const char*> sugestoes[] = {{"sugestao_webservicesaguardar", "Sugestão: 5 Segundos"},
                                                           {"sugestao_webservicestentativas", "Sugestão: 3 Vezes"},
                                                           {"sugestao_webservicesintervalo", "Sugestão: 5 Segundos"}};
  for (const auto& [nome, texto] : sugestoes) {
    auto* l = w.findChild<QLabel*>(QString::fromLatin1(nome));
    ASSERT_TRUE(l) << nome;
    EXPECT_EQ(l->text(), QString::fromUtf8(texto));
    // and the edit's own hint
    const QString coluna = QString::fromLatin1(nome).mid(int(qstrlen("sugestao_")));
    // The label's name is "sugestao_" and the column, so cutting that beginning off gives the key
    // of the edit it belongs to.
    EXPECT_EQ(Em<QLineEdit>(w, ("configuracaonfce." + coluna.toStdString()).c_str())->toolTip(), QString::fromUtf8(texto));
  }
  auto* g = w.findChild<QGroupBox*>(QStringLiteral("gbVariaveisEmail"));
  ASSERT_TRUE(g);
  EXPECT_EQ(g->title(), "Variavéis do sistema");
  QStringList textos;
  for (const QLabel* l : g->findChildren<QLabel*>()) textos << l->text();
  // Each place-holder and its meaning are two labels, so they are looked for one by one.
  for (const char* t : {"[n]", "= Nº da Nfc-e", "[vt]", "= Valor Total", "[ca]", "= Chave de Acesso", "[d]",
                        "= Data da Venda", "[h]", "= Hora da Venda"})
    EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
  w.reject();
  // SetUp inserted the row without this text, so the column's default is what is read here.
  EXPECT_EQ(Texto("select pdvmsgtrocosolidario from configuracao"),
            "Obrigado Por Doar Seu Troco Para Campanha Troco Solidário");
}

// The key/value settings of the till: each control bound to its row by its three keys, the check boxes
// with their captions.
TEST_F(Configuracao, TheKeyValueControlsCarryTheirKeysAndCaptions)
{
  TFConfiguracao w(true);
  // The object name is put together from the three parts: pdv, the name and, where there is one,
  // the identifier, with dots between them. The table gives the parts separately to see that each
  // control reports them the same way.
  const struct {
    const char* nome;
    const char* chave;
    const char* identificador;
    const char* legenda; // nullptr: an edit
  } controles[] = {
      {"pdv.selecionaprecoproduto", "selecionaprecoproduto", "", "Selecionar Preço Produto"},
      {"pdv.selecionaprecoproduto.texto_1", "selecionaprecoproduto", "texto_1", nullptr},
      {"pdv.selecionaprecoproduto.texto_2", "selecionaprecoproduto", "texto_2", nullptr},
      {"pdv.selecionaprecoproduto.texto_3", "selecionaprecoproduto", "texto_3", nullptr},
      {"pdv.principal_pesquisa_produto_3_precos", "principal_pesquisa_produto_3_precos", "",
       "Exibir 3 Valores Pesquisa Item Lista Principal"},
      {"pdv.principal_pesquisa_produto_3_precos_com_titulo", "principal_pesquisa_produto_3_precos_com_titulo", "",
       "Exibir 3 Valores Com Título Pesquisa Item Lista Principal"},
      {"pdv.produto_3_precos_f8", "produto_3_precos_f8", "", "Exibir 3 Preços Consulta F8"},
  };
  for (const auto& c : controles) {
    SCOPED_TRACE(c.nome);
    QWidget* widget = w.findChild<QWidget*>(QString::fromUtf8(c.nome));
    ASSERT_NE(widget, nullptr);
    // The interface is reached from the widget by dynamic_cast. It gives null for a control that
    // does not implement it, which the assert catches.
    auto* conf = dynamic_cast<IconfComponenteC*>(widget);
    ASSERT_NE(conf, nullptr);
    EXPECT_EQ(conf->Get_01_Chave(), QStringLiteral("pdv"));
    EXPECT_EQ(conf->Get_02_Nome(), QString::fromUtf8(c.chave));
    EXPECT_EQ(conf->Get_03_Identificador(), QString::fromUtf8(c.identificador));
    // Settings with a caption are check boxes, the others plain edits; the table's null stands for
    // the second kind.
    if (c.legenda) {
      auto* caixa = qobject_cast<QCheckBox*>(widget);
      ASSERT_NE(caixa, nullptr);
      EXPECT_EQ(caixa->text(), QString::fromUtf8(c.legenda));
    } else {
      EXPECT_NE(qobject_cast<QLineEdit*>(widget), nullptr);
    }
  }
  w.reject();
}

// The two check boxes of one column, on pages "Opções - 04" and "Opções - 08": ticking or clearing either
// shows the other so.
TEST_F(Configuracao, EitherCheckBoxOfASharedColumnMovesTheOther)
{
  TFConfiguracao w(true);
  // Both boxes have the same object name, that of their column, so they are searched for together.
  const QList<QCheckBox*> caixas =
      w.findChildren<QCheckBox*>(QStringLiteral("configuracao2.pdvpromocaopagamentovalorporforma"));
  ASSERT_EQ(caixas.size(), 2);
  QStringList paginas;
  // Climbs from each box through its parents until it meets a page, told by the start of its name.
  // This passes the group box that one of the two stands in.
  for (QCheckBox* c : caixas)
    for (QWidget* p = c->parentWidget(); p; p = p->parentWidget())
      if (p->objectName().startsWith(QStringLiteral("Opções - "))) {
        paginas << p->objectName();
        break;
      }
  // Sorted, so the result does not depend on which of the boxes was found first.
  paginas.sort();
  EXPECT_EQ(paginas, (QStringList{"Opções - 04", "Opções - 08"}));
  // Each box takes its turn at being changed, and 1 - i is the other one. Going to true and back
  // to false makes both steps a real change for the box that has to follow.
  for (int i = 0; i < 2; ++i)
    for (const bool marcado : {true, false}) {
      SCOPED_TRACE(QStringLiteral("box %1 %2").arg(i).arg(marcado).toStdString());
      caixas[i]->setChecked(marcado);
      EXPECT_EQ(caixas[1 - i]->isChecked(), marcado);
    }
  w.reject();
}

TEST_F(Configuracao, AnOptionWithAHintShowsIt)
{
  TFConfiguracao w(true);
  auto* c = Em<QCheckBox>(w, "configuracao2.pdvbaixaestoquesomenteaofinalizarvenda");
  EXPECT_EQ(c->text(), "Baixar Estoque ao Finalizar Venda");
  EXPECT_EQ(c->toolTip(), "Com essa opção Habilitada o sistema poderá vender com estoque negativo tendo em vista "
                          "que o teste de quantidade só ocorrerar ao finalizar o cupom");
  // An option without a hint in the catalogue must have no tool tip at all.
  EXPECT_TRUE(Em<QCheckBox>(w, "configuracao2.naoimprimirpedido")->toolTip().isEmpty());
  w.reject();
}

// An edit between two captions stands after the first and before the second, each caption as written.
TEST_F(Configuracao, AnEditBetweenTwoCaptionsStandsBetweenThem)
{
  TFConfiguracao w(true);
  const struct {
    const char* campo;
    const char* antes;
    const char* depois;
  } casos[] = {
      {"configuracaonfce.qtdemcontigencia", "Sair após", "NFC-e Emitidas"},
      {"configuracaonfce.temposaidacontigencia", "Sair após", "Minutos em Contingência"},
      {"configuracaonfce.viascontingencia", "Imprimir", "Vias em Contingência"},
      {"configuracaonfce.webservicesaguardar", "Aguardar", "Segundos Para Tentar Receber Retorno do Servidor"},
      {"configuracaonfce.webservicestentativas", "Tentar", "Vezes Para Obter Retorno  do Servidor "},
      {"configuracaonfce.webservicesintervalo", "Intervalo De", "Segundos Entre Tentativas de Receber Retorno"},
      {"configuracao2.pdv_tempoinatividadecancelarvenda_autoatendimento", "Cancelar Venda Após",
       "Minutos de Inatividade"},
      {"configuracao2.pdv_tempoexibicaoalerta_autoatendimento", "Exibir Mensagem de Alerta por", "Segundos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    auto* e = Em<QLineEdit>(w, c.campo);
    ASSERT_TRUE(e);
    // The edit's parent is the page or the group box it stands in, and its layout is the form to
    // search.
    auto* f = qobject_cast<QFormLayout*>(e->parentWidget()->layout());
    ASSERT_TRUE(f);
    QLabel* antes = nullptr;
    QLayout* linha = nullptr;
    // The edit is not a field of the form itself but lies in a small layout that is. The row is
    // therefore found by asking each field layout whether it holds the edit; the first caption is
    // that row's label.
    for (int i = 0; i < f->rowCount(); ++i)
      if (QLayoutItem* campo = f->itemAt(i, QFormLayout::FieldRole); campo && campo->layout() &&
                                                                      campo->layout()->indexOf(e) >= 0) {
        antes = qobject_cast<QLabel*>(f->itemAt(i, QFormLayout::LabelRole)->widget());
        linha = campo->layout();
      }
    ASSERT_TRUE(antes);
    EXPECT_EQ(antes->text(), QString::fromUtf8(c.antes));
    // Drops the table from the key. The second caption is named "lbDepois_" and the column.
    const QString coluna = QString::fromLatin1(c.campo).section(u'.', 1);
    auto* depois = w.findChild<QLabel*>(QStringLiteral("lbDepois_") + coluna);
    ASSERT_TRUE(depois);
    EXPECT_EQ(depois->text(), QString::fromUtf8(c.depois));
    EXPECT_EQ(depois->parentWidget(), e->parentWidget());
    // Being in the same layout is not enough: the caption must come directly after the edit, or
    // the sentence the two captions make would be broken.
    EXPECT_EQ(linha->indexOf(depois), linha->indexOf(e) + 1) << "the second caption right after the edit";
  }
  w.reject();
}

// By Tab from the pages' tabs: every stop is a control one sees, framed while it has the keyboard (never a
// page's scrolling area), and the window keeps its size.
TEST_F(Configuracao, EveryTabStopShowsTheFocus)
{
  // Called before the window is built, so that the buttons made for it are covered.
  bv::ui::MarcaFocoBotoes();
  TFConfiguracao w(true);
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  // A known start for the round: the tabs at the top, from which Tab goes into the page.
  w.findChild<QTabWidget*>(QStringLiteral("pcPrincipal"))->tabBar()->setFocus();
  const QSize tamanho = w.size();
  // Thirty stops are more than a look at a few fields and still end by themselves. The focused
  // widget is asked for anew on each stop, as the key moves it.
  for (int i = 0; i < 30; ++i) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f && f->isVisible()) << i;
    EXPECT_FALSE(qobject_cast<QScrollArea*>(f)) << "a stop on the page's scrolling area, at " << i;
    EXPECT_TRUE(bvtest::FocoVisivel()) << "the focus is not seen on stop " << i << " "
                                       << f->metaObject()->className();
    QTest::keyClick(f, Qt::Key_Tab);
  }
  // A change of size may be waiting as an event, so the events are handled before the size is
  // compared.
  QApplication::processEvents();
  EXPECT_EQ(w.size(), tamanho);
  w.reject();
}

// By keys alone: Space ticks the focused setting, Shift+Tab from the pages' tabs reaches "Cancelar" and then
// "Confirmar", and Enter on either presses it, as Space does.
TEST_F(Configuracao, EnterPressesTheFocusedButton)
{
  // Sends the key to whatever has the focus at that moment, so a row of calls moves through the
  // window like a user's hands.
  auto tecla = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
  };
  // Shows the window, waits until it is active and puts the focus on the tabs. Without an active
  // window there is no focused widget to send keys to. An assert failing in here leaves only this
  // function.
  auto abre = [](TFConfiguracao& w) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.pcPrincipal->tabBar()->setFocus();
  };
  {
    TFConfiguracao w(true);
    abre(w);
    auto* sair = Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha");
    // Stops as soon as the setting has the focus and gives up after five Tabs, so a changed order
    // is reported and does not loop.
    for (int i = 0; i < 5 && QApplication::focusWidget() != sair; ++i) tecla(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), sair) << "the first setting of the page is a few Tabs away";
    tecla(Qt::Key_Space);
    EXPECT_TRUE(sair->isChecked());
    w.pcPrincipal->tabBar()->setFocus();
    // Going back from the first stop leads to the last one, so Shift+Tab from the tabs reaches the
    // two buttons, "Cancelar" first.
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.btnCancelar);
    tecla(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.btnConfirmar);
    // Enter on the focused button has to press that button and no other; the message and the
    // stored tick below show that it was Confirmar.
    tecla(Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_FALSE(w.isVisible());
  }
  EXPECT_EQ(presenter->Textos().last(), "Operação Realizada Com Sucesso!");
  EXPECT_EQ(Texto("select sairdosistemacomsenha from configuracao"), "True");

  TFConfiguracao w(true);
  abre(w);
  Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha")->setChecked(false);
  tecla(Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), w.btnCancelar);
  // The Enter of the number pad is another key to Qt than Return and has to work just the same.
  tecla(Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(w.result(), QDialog::Rejected);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(presenter->Textos().last(), "Operação Cancelada Com Sucesso!");
  // The second window had cleared the box; the tick saved by the first one is still stored.
  EXPECT_EQ(Texto("select sairdosistemacomsenha from configuracao"), "True");
}

// The file's way in several steps: choice given up, password given up, password wrong, password
// right, and a password spoiled afterwards. The row starts with the number and password of a
// browser certificate, which must stay until a file is really accepted.
TEST_F(Configuracao, CertificateFileCheckedAndStoredAtOnce)
{
  const QString pfx = CriaPFX(pasta, "certo");
  Executa("update configuracaonfce set certificadonumerodeserie = '99AB', senhacertificado = 'x'");
  {
    // The file dialog cancelled: nothing asked, nothing stored, nothing said.
    TFConfiguracao::EscolheCertificado = [] { return QString(); };
    TFConfiguracao w(true);
    presenter->vistos.clear();
    w.btnCertificadoArquivo->click();
    // No password may be asked for when no file was chosen.
    EXPECT_TRUE(presenter->camposVistos.empty());
    EXPECT_TRUE(presenter->Textos().isEmpty());
    // Length and number in one text: no file stored, and the other certificate still in place.
    EXPECT_EQ(Texto("select coalesce(length(certificadopfx), 0) || '|' || certificadonumerodeserie from "
                    "configuracaonfce"),
              "0|99AB");
    w.reject();
  }
  TFConfiguracao::EscolheCertificado = [pfx] { return pfx; };
  {
    // The password asked for and not given: nothing stored, the store's certificate stays.
    TFConfiguracao w(true);
    // An empty optional stands for a password prompt that the user closed without an answer.
    presenter->campos.push_back(std::nullopt);
    w.btnCertificadoArquivo->click();
    ASSERT_FALSE(presenter->camposVistos.empty());
    EXPECT_EQ(presenter->camposVistos.back().Titulo, "Senha");
    EXPECT_EQ(presenter->camposVistos.back().Rotulo, "Informe a Senha Do CERTIFICADO");
    EXPECT_EQ(Texto("select coalesce(length(certificadopfx), 0) from configuracaonfce"), "0");
    EXPECT_EQ(Texto("select certificadonumerodeserie from configuracaonfce"), "99AB");
    w.reject();
  }
  {
    // A wrong password is refused: nothing stored.
    TFConfiguracao w(true);
    // The password is tried on the file at once, so the refusal comes at the button and not on
    // Confirmar.
    presenter->campos.push_back(QStringLiteral("errado"));
    w.btnCertificadoArquivo->click();
    EXPECT_EQ(presenter->Textos().last(), "Senha do Certificado Inválida!");
    EXPECT_EQ(Texto("select coalesce(length(certificadopfx), 0) from configuracaonfce"), "0");
    EXPECT_EQ(Texto("select certificadonumerodeserie from configuracaonfce"), "99AB");
    w.reject();
  }
  {
    // The right one: stored at once with the pending NFC-e changes; Cancelar does not undo it.
    TFConfiguracao w(true);
    // Typed before the certificate is stored, to see that this storing takes the other changes of
    // the NFC-e row along.
    Em<QLineEdit>(w, "configuracaonfce.emailhost")->setText("smtp.loja");
    presenter->campos.push_back(QStringLiteral("certo"));
    w.btnCertificadoArquivo->click();
    // Comes after the row was written, so all there is to cancel is what was changed since.
    w.btnCancelar->click();
  }
  EXPECT_NE(Texto("select coalesce(length(certificadopfx), 0) from configuracaonfce"), "0");
  EXPECT_EQ(Texto("select senhapfx from configuracaonfce"), "certo");
  // The browser certificate's number and password go with the file's.
  EXPECT_EQ(Texto("select coalesce(certificadonumerodeserie, '') || '|' || coalesce(senhacertificado, '') from "
                  "configuracaonfce"),
            "|");
  EXPECT_EQ(Texto("select emailhost from configuracaonfce"), "smtp.loja");
  {
    // A password changed afterwards that does not open the file is refused on Confirmar.
    TFConfiguracao w(true);
    Em<QLineEdit>(w, "configuracaonfce.senhapfx")->setText("outra");
    // A change on another page. It must not be stored either: the password is checked before
    // anything is written.
    Em<QCheckBox>(w, "configuracao.sairdosistemacomsenha")->setChecked(true);
    w.btnConfirmar->click();
    EXPECT_EQ(presenter->Textos().last(), "Senha do Certificado Inválida!");
    w.reject();
  }
  // The good password is still there, so the refused one never reached the row.
  EXPECT_EQ(Texto("select senhapfx from configuracaonfce"), "certo");
  EXPECT_EQ(Texto("select coalesce(sairdosistemacomsenha, false) from configuracao"), "False");

  // The NFC-e page shows the stored certificate's CNPJ and expiry; without a certificate the label is hidden.
  // A file that does not read leaves it hidden too, and says why in the error log.
  const struct {
    const char* sql;
    bool visivel;
    bool registrado;
  } casos[] = {{"update configuracaonfce set senhapfx = senhapfx", true, false},
               {"update configuracaonfce set senhapfx = ''", false, false},
               {"update configuracaonfce set certificadopfx = null, senhapfx = 'certo'", false, false},
               {"update configuracaonfce set certificadopfx = 'nada'::bytea, senhapfx = 'certo'", false, true}};
  for (const auto& k : casos) {
    Executa(k.sql);
    // Begins a new record for each case, so an error found in it belongs to this window.
    bvtest::LogGravado log;
    TFConfiguracao w(true);
    // The label is on the first page, and what lies on a page that is not current counts as
    // hidden. The window opens on another page, so this one is chosen first.
    w.pcPrincipal->setCurrentIndex(0);
    // Asks whether the label would be visible if the window were shown, which it is not here.
    EXPECT_EQ(w.lbDadosPFX->isVisibleTo(&w), k.visivel) << k.sql;
    // The certificate's CNPJ, a carriage return, and its expiry as a short date.
    EXPECT_EQ(QRegularExpression(QStringLiteral("^CNPJ: 11222333000181\rValidade: \\d{2}/\\d{2}/\\d{4}$"))
                  .match(w.lbDadosPFX->text())
                  .hasMatch(),
              k.visivel)
        << w.lbDadosPFX->text().toStdString();
    EXPECT_EQ(log.erros.join(u'\n').contains(u"TFConfiguracao.MostraDadosCertificado"), k.registrado)
        << k.sql << ": " << log.erros.join(u'\n').toStdString();
    w.reject();
  }
}

// The chooser of "Número de Série" offers the certificates of the station's store, opened with the store's
// password; the chosen serial number goes into the field and Confirmar stores it.
TEST_F(Configuracao, TheStoresCertificateIsChosenByItsSerialNumber)
{
  // The station's store is a folder beside the executable of the tests, not in the case's own
  // folder, so the case clears it before and after its use.
  const QString certificados = bv::os::PastaExecutavel() + QStringLiteral("/Certificados");
  QDir(certificados).removeRecursively();
  ASSERT_TRUE(QDir().mkpath(certificados + QStringLiteral("/My")));
  ASSERT_TRUE(QFile::copy(CriaPFX(pasta, "loja"), certificados + QStringLiteral("/My/loja.pfx")));
  // No certificate file and no serial number, just the store's password. The chooser then has to
  // open the store with that password.
  Executa("update configuracaonfce set certificadopfx = null, senhapfx = '', certificadonumerodeserie = '', "
          "senhacertificado = 'loja'");
  QString oferecido;
  // Runs when the window asks for the number. It notes the number offered and queues it as the
  // answer in small letters; the field must then show it as it was offered, so the letters' case
  // does not matter in the answer.
  presenter->aoObterCampo = [&](const bv::ui::PedidoCampo& p) {
    oferecido = p.Texto;
    presenter->campos.push_back(p.Texto.toLower());
  };
  {
    TFConfiguracao w(true);
    w.btnNumeroSerie->click();
    // Taken back at once, as the function refers to variables of this case.
    presenter->aoObterCampo = nullptr;
    ASSERT_FALSE(oferecido.isEmpty()) << presenter->Textos().join(u'\n').toStdString();
    EXPECT_EQ(Em<QLineEdit>(w, "configuracaonfce.certificadonumerodeserie")->text(), oferecido);
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_EQ(Texto("select certificadonumerodeserie from configuracaonfce"), oferecido);
  // Left there, the certificate would be offered to other cases too.
  QDir(certificados).removeRecursively();
}

// Key/value settings that cannot be read: the window opens with the rest shown (the stored certificate's data
// among it) and "Confirmar" off. Ones that cannot be written: Confirmar stops before its success message and
// the window stays open.
TEST_F(Configuracao, KeyValueSettingsThatFailLeaveTheWindowOpen)
{
  QFile arquivo(CriaPFX(pasta, "certo"));
  ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
  // The file's bytes go in as a bound parameter, since they cannot be written into the SQL text.
  Executa("update configuracaonfce set senhapfx = 'certo', certificadopfx = :pfx", {{"pfx", arquivo.readAll()}});
  // Runs its statement when it goes out of scope, so the database is put right again even when an
  // assert ends the case early.
  struct Desfaz {
    const char* sql;
    ~Desfaz() { Executa(QString::fromLatin1(sql)); }
  };
  {
    // Renaming the table makes every read of the key/value settings fail while the other tables go
    // on working.
    Executa("alter table config rename to config_fora");
    // Made before the window and the log, and therefore undone after both of them are gone.
    const Desfaz volta{"alter table config_fora rename to config"};
    bvtest::LogGravado log;
    TFConfiguracao w(true);
    // The certificate's data is on this page. Seeing it shows that the failure did not stop the
    // rest from being loaded.
    w.pcPrincipal->setCurrentIndex(0);
    EXPECT_TRUE(w.lbDadosPFX->isVisibleTo(&w));
    // With the settings not loaded, a save would write values nobody has seen, so it is not
    // offered.
    EXPECT_FALSE(w.btnConfirmar->isEnabled());
    EXPECT_TRUE(log.erros.join(u'\n').contains(u"TFConfiguracao.CarregaConfiguracoesFormulario"))
        << log.erros.join(u'\n').toStdString();
    w.reject();
  }
  // Now reading works and each write to config raises an error. The window therefore opens
  // normally and the failure comes in the middle of the save.
  Executa("create function recusa_config() returns trigger language plpgsql as $$ begin raise exception "
          "'config recusado'; end $$; create trigger tg_recusa_config before insert or update on config for each "
          "row execute function recusa_config()");
  // The trigger goes first, because it depends on the function.
  const Desfaz volta{"drop trigger tg_recusa_config on config; drop function recusa_config()"};
  TFConfiguracao w(true);
  ASSERT_TRUE(w.btnConfirmar->isEnabled());
  presenter->vistos.clear();
  w.btnConfirmar->click();
  EXPECT_NE(w.result(), QDialog::Accepted);
  ASSERT_FALSE(presenter->Textos().isEmpty());
  // The success message must not have appeared anywhere in the list, not just not as the last one.
  EXPECT_FALSE(presenter->Textos().contains("Operação Realizada Com Sucesso!"));
  EXPECT_EQ(presenter->Textos().last(), "Erro na configuração") << presenter->Textos().join(" | ").toStdString();
  // The error left no row behind, not even for the first of the settings.
  EXPECT_EQ(Texto("select count(*) from config"), "0");
  w.reject();
}

// The main window as Confirmar reaches it: the logos it is given.
class TelaLogo final : public bvtest::TelaPrincipalMuda {
public:
  QList<QByteArray> logos;
  // Keeps each picture it is given in a list, so the number of calls can be checked along with the
  // bytes.
  void SetLogo(const QByteArray& imagem) override { logos << imagem; }
};

// Confirmar shows the stored main logo on the main window; Cancelar leaves the window as it was.
TEST_F(Configuracao, ConfirmarShowsTheMainLogoOnTheMainWindow)
{
  // Three bytes that need not be a picture: the window passes on what is stored without opening
  // it.
  Executa("update configuracao set pdvlogoprincipal = '\\x0102ff'::bytea");
  TelaLogo tela;
  // The main window is reached through a global pointer. It is kept here and put back before tela,
  // a local object, goes away.
  ITelaPrincipal* antes = TelaPrincipal;
  TelaPrincipal = &tela;
  {
    TFConfiguracao w(true);
    w.btnCancelar->click();
  }
  EXPECT_TRUE(tela.logos.isEmpty());
  {
    TFConfiguracao w(true);
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  TelaPrincipal = antes;
  // Exactly one call with the stored bytes: Confirmar set the logo once, and the cancelled window
  // before it not at all.
  EXPECT_EQ(tela.logos, QList<QByteArray>{QByteArray::fromHex("0102ff")});
}

// The kept NFC-e object is made again from the stored settings once they are confirmed and once a certificate
// file is stored: a mark set on the old object is gone.
TEST_F(Configuracao, ConfirmingAndStoringACertificateRenewTheKeptNFCeObject)
{
  // The mark is a value set by hand on the kept object, which is not stored anywhere. An object
  // made anew has an empty one, and that is how the renewal is recognised.
  NFeSessao().ImpressoraDireta = QStringLiteral("marcada");
  {
    TFConfiguracao w(true);
    w.btnConfirmar->click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(NFeSessao().ImpressoraDireta.isEmpty()) << "made again after Confirmar";
  // Marked again, so the second way of renewing is seen apart from the first.
  NFeSessao().ImpressoraDireta = QStringLiteral("marcada");
  const QString pfx = CriaPFX(pasta, "certo");
  // Kept and put back at the end, because the chooser is shared by all windows of the class.
  const auto escolheAntes = TFConfiguracao::EscolheCertificado;
  TFConfiguracao::EscolheCertificado = [pfx] { return pfx; };
  {
    TFConfiguracao w(true);
    presenter->campos.push_back(QStringLiteral("certo"));
    w.btnCertificadoArquivo->click();
    EXPECT_NE(Texto("select coalesce(length(certificadopfx), 0) from configuracaonfce"), "0");
    // Checked while the window is still open: storing the certificate renews the object by itself,
    // without Confirmar.
    EXPECT_TRUE(NFeSessao().ImpressoraDireta.isEmpty()) << "made again once the certificate is stored";
    w.reject();
  }
  TFConfiguracao::EscolheCertificado = escolheAntes;
  // Lets go of the kept object, so the next case does not work with one made from these settings.
  LiberaNFeSessao();
}

} // namespace

} // namespace test_configuracao
