/*
 * Tests the static helpers of TFuncoesUteis by what can be observed from outside: the prompts
 * handed to the presenter, the bitmap and ini files left on disk, and the values read from
 * settings rows. The Mensagens tests put a recording presenter in place of the current one, so a
 * message becomes an entry in a list and its answer comes from a map keyed by the message text.
 * The settings tests use a Linhas object to open made-up configuration and till rows from select
 * lists, then call the accessors. Those rows persist between calls, so a case has to replace or
 * close what the previous one opened. The full-screen test instead changes the real configuracao2
 * table and has to put it back.
 */
#include "FrameTeste.h"

#include "platform/ini/IniFiles.h"
#include "support/bvTestBanco.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>

#include <thread>

namespace test_mensagens {

using bvtest::Executa;
using bvtest::banco::Propria;

using frameteste::Linhas;
using frameteste::PastaPrograma;
using bvtest::PresenterTeste;

namespace {

// Routes messages to a recording presenter for the length of one test. GoogleTest builds a new
// fixture object for each test, so the recorded prompts and prepared answers start out fresh.
class Mensagens : public ::testing::Test {
protected:
  // SetPresenter hands back the presenter it replaces; keeping it in antigo is what lets TearDown
  // restore it for the tests that follow.
  void SetUp() override { antigo = bv::ui::SetPresenter(presenter); }
  void TearDown() override { bv::ui::SetPresenter(antigo); }
  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  std::shared_ptr<bv::ui::Presenter> antigo;
};

TEST_F(Mensagens, EachKindReachesThePresenterWithItsCaptions)
{
  // The captions expected at the presenter, not the ones passed in: every call below passes
  // "NFC-e" and "Pedido", and only TAPersonalizado may let them through. TANaoSim keeps the same
  // caption order as TASimNao, so the two differ only in Tipo.
  const struct {
    TTipoAlerta tipo;
    const char* botao1;
    const char* botao2;
  } casos[] = {
      {TAConfirmaCancela, "Confirmar", "Cancelar"},
      {TASimNao, "Sim", "Não"},
      {TAPressioneESC, "", ""},
      {TANaoSim, "Sim", "Não"},
      {TAPersonalizado, "NFC-e", "Pedido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(int(c.tipo));
    presenter->vistos.clear();
    // The presenter looks its answer up by the message text, so the same text is set to true and
    // then to false to show that ExibeMensagem returns the operator's answer for every kind.
    presenter->respostas["Confirma?"] = true;
    EXPECT_TRUE(TFuncoesUteis::ExibeMensagem("Confirma?", c.tipo, "NFC-e", "Pedido"));
    presenter->respostas["Confirma?"] = false;
    EXPECT_FALSE(TFuncoesUteis::ExibeMensagem("Confirma?", c.tipo, "NFC-e", "Pedido"));
    // Checked with ASSERT because the lines below index into the list, which would be out of
    // bounds if nothing had been recorded.
    ASSERT_EQ(presenter->vistos.size(), 2u);
    const bv::ui::Prompt& p = presenter->vistos[0];
    EXPECT_EQ(p.Texto, "Confirma?");
    EXPECT_EQ(p.Tipo, c.tipo);
    EXPECT_EQ(p.Botao1, QString::fromUtf8(c.botao1));
    EXPECT_EQ(p.Botao2, QString::fromUtf8(c.botao2));
    EXPECT_FALSE(p.TelaCheia);
  }
  // A kind outside the five is a plain notice.
  presenter->vistos.clear();
  TFuncoesUteis::ExibeMensagem("x", static_cast<TTipoAlerta>(9));
  EXPECT_EQ(presenter->vistos.at(0).Tipo, TAPressioneESC);
}

TEST_F(Mensagens, FullScreenFollowsTheSettingAndFallsBackToTheCompactWindow)
{
  Linhas linhas; // the settings row is read through DM1's connection, on every call
  PastaPrograma programa("mensagens_tela_cheia");
  // True, false, then true again: a value cached at the first call would fail in the second round,
  // and one that could only be switched off would fail in the third.
  for (bool telaCheia : {true, false, true}) {
    SCOPED_TRACE(telaCheia);
    Executa(Propria(), QStringLiteral("update configuracao2 set pdv_alerta_tela_cheia = :tela"), {{"tela", telaCheia}});
    presenter->vistos.clear();
    EXPECT_EQ(TFuncoesUteis::AlertaTelaCheiaAtivo(), telaCheia);
    TFuncoesUteis::ExibeMensagem("Aviso", TAPressioneESC);
    // A logged error shown to the operator comes in the same window.
    TFuncoesUteis::RegistraErroExibe("F", "Falha registrada");
    // Entry 0 comes from ExibeMensagem and entry 1 from RegistraErroExibe, in call order.
    ASSERT_EQ(presenter->vistos.size(), 2u);
    EXPECT_EQ(presenter->vistos[0].TelaCheia, telaCheia);
    EXPECT_EQ(presenter->vistos[1].Texto, "Falha registrada");
    EXPECT_EQ(presenter->vistos[1].Tipo, TAPressioneESC);
    EXPECT_EQ(presenter->vistos[1].TelaCheia, telaCheia);
  }
  // A setting that cannot be read (no column, no row): the compact window.
  const struct {
    // falta labels the case, tira breaks the setting and volta undoes it. Each volta must reverse
    // its tira exactly, since the next case and the final read need the column and its row again.
    const char* falta;
    const char* tira;
    const char* volta;
  } falhas[] = {
      {"no column", "alter table configuracao2 rename column pdv_alerta_tela_cheia to tela_cheia_fora",
       "alter table configuracao2 rename column tela_cheia_fora to pdv_alerta_tela_cheia"},
      {"no row",
       "create table configuracao2_guarda as select * from configuracao2; delete from configuracao2",
       "insert into configuracao2 select * from configuracao2_guarda; drop table configuracao2_guarda"},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.falta);
    Executa(Propria(), QString::fromLatin1(f.tira));
    presenter->vistos.clear();
    // The result is kept and checked only after volta has run. An ASSERT leaves the test at once,
    // so one placed before the repair could leave configuracao2 broken for later tests.
    const bool semLeitura = TFuncoesUteis::AlertaTelaCheiaAtivo();
    TFuncoesUteis::ExibeMensagem("Aviso", TAPressioneESC);
    Executa(Propria(), QString::fromLatin1(f.volta));
    EXPECT_FALSE(semLeitura);
    ASSERT_EQ(presenter->vistos.size(), 1u);
    EXPECT_FALSE(presenter->vistos[0].TelaCheia);
    EXPECT_TRUE(TFuncoesUteis::AlertaTelaCheiaAtivo()) << "read again once the setting is back";
  }
  // Off the main thread the main connection is not read: the compact window.
  bool outraThread = true;
  // outraThread starts as true, so a false can only come from the call itself; join makes the
  // write visible before the check.
  std::thread([&] { outraThread = TFuncoesUteis::AlertaTelaCheiaAtivo(); }).join();
  EXPECT_FALSE(outraThread);
}

// The screen capture of an error record: the whole virtual screen as a 24-bit bitmap, its folder made.
TEST(Captura, WholeVirtualScreenAsA24BitBitmap)
{
  TFuncoesUteis::SetCapturaTela({});
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString arquivo = dir.path() + QStringLiteral("/LOG/sub/Vendas_01-02-2024_10-00-00.bmp");
  ASSERT_TRUE(TFuncoesUteis::CapturaTela(arquivo));
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray b = f.readAll();
  // At least 30 bytes are needed because the bit depth is read from bytes 28 and 29. A BMP header
  // stores it there low byte first, so 24 appears as 0x18 then 0x00.
  ASSERT_GE(b.size(), 30);
  EXPECT_EQ(b.left(2), "BM");
  EXPECT_EQ(quint8(b[28]) | (quint8(b[29]) << 8), 24) << "bits per pixel";
  // Starts as a null rectangle, which united() ignores. Two 1920 x 1080 screens side by side, for
  // example, give 3840 x 1080, the size the bitmap must have.
  QRect virtual_;
  for (const QScreen* s : QGuiApplication::screens())
    virtual_ = virtual_.united(s->geometry());
  EXPECT_EQ(QImage(arquivo).size(), virtual_.size());
}

TEST(Estacao, ArquivoIniBesideTheProgram)
{
  PastaPrograma programa("estacao_ini");
  const QString ini = programa.pasta + "arquivo.ini";
  EXPECT_EQ(TFuncoesUteis::LeIni("bd", "host"), "");
  EXPECT_EQ(TFuncoesUteis::ImpressoraNFCe(), "");
  // Reading a missing file gives empty values and must not create it; only the GravaIni below
  // does.
  EXPECT_FALSE(QFile::exists(ini));
  TFuncoesUteis::GravaIni("NFCE", "IMPRESSORA", "EPSON TM-T20");
  EXPECT_TRUE(QFile::exists(ini));
  // Section and key names match in any case: this write goes into the existing NFCE section, so
  // ReadSections still lists a single one.
  TFuncoesUteis::GravaIni("nfce", "codcaixa", "3");
  EXPECT_EQ(TFuncoesUteis::LeIni("nfce", "impressora"), "EPSON TM-T20");
  EXPECT_EQ(TFuncoesUteis::ImpressoraNFCe(), "EPSON TM-T20");
  EXPECT_EQ(bv::ini::TIniFile(ini).ReadSections(), QStringList({"NFCE"}));
  EXPECT_EQ(TFuncoesUteis::LeIni("NFCE", "porta"), "") << "a key the section lacks";
  EXPECT_EQ(TFuncoesUteis::LeIni("offline", "codcaixa"), "") << "a section the file lacks";
  {
    // Read afresh at every call: a change made by another program shows at once.
    QFile f(ini);
    // Truncate drops the codcaixa key written earlier, which is why it reads as empty afterwards.
    // The enclosing block closes the file, and so flushes it, before the next read.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[NFCE]\r\nIMPRESSORA=Bematech MP-4200\r\n");
  }
  EXPECT_EQ(TFuncoesUteis::ImpressoraNFCe(), "Bematech MP-4200");
  EXPECT_EQ(TFuncoesUteis::LeIni("nfce", "codcaixa"), "");

  // A file that cannot be read: the printer name is empty, the other routines raise.
  QFile::remove(ini);
  // A directory is created under the ini file's own name, so the path exists but cannot be opened
  // as a file. This differs from the missing file above, which reads as empty without raising.
  ASSERT_TRUE(QDir().mkpath(ini));
  EXPECT_EQ(TFuncoesUteis::ImpressoraNFCe(), "");
  EXPECT_THROW(TFuncoesUteis::LeIni("bd", "host"), bv::Exception);
  EXPECT_THROW(TFuncoesUteis::GravaIni("bd", "host", "x"), bv::Exception);
}

TEST(Estacao, ShopSettingsOfTheOpenRow)
{
  Linhas linhas;
  EXPECT_THROW(TFuncoesUteis::SairComEsc(), bv::Exception); // not open
  linhas.Configuracao(
      "true as saircomesc, false as pdvnaoexibirclientebloqueado, 'FUNC' as pdvprefixocartao, "
      "true as pdvusacartaosenhaadm, false as pdvvisualizarimpressoes, "
      "'\\x89504e47'::bytea as pdvlogorelatorio");
  EXPECT_TRUE(TFuncoesUteis::SairComEsc());
  EXPECT_FALSE(TFuncoesUteis::NaoExibirClienteBloqueado());
  EXPECT_EQ(TFuncoesUteis::PrefixoCartao(), "FUNC");
  EXPECT_TRUE(TFuncoesUteis::UsaCartaoSenhaAdm());
  EXPECT_FALSE(TFuncoesUteis::VisualizarImpressoes());
  ASSERT_NE(TFuncoesUteis::CampoLogoRelatorio(), nullptr);
  // The hex text 89504e47 is the four bytes 89 50 4E 47. In the C++ literal the \x89 escape ends
  // at P, which is no hex digit, so both sides hold the same four bytes.
  EXPECT_EQ(TFuncoesUteis::CampoLogoRelatorio()->AsBytes(), QByteArray("\x89PNG"));
  // The row is open but lacks the saircomesc column: this raises as well, instead of counting as
  // false.
  linhas.Configuracao("true as outra");
  EXPECT_THROW(TFuncoesUteis::SairComEsc(), bv::Exception);

  // Each Boolean accessor reads its own column: one column on at a time.
  const char* colunas[] = {"saircomesc", "pdvnaoexibirclientebloqueado", "pdvusacartaosenhaadm",
                           "pdvvisualizarimpressoes"};
  // With a single column true per round, an accessor that reads its neighbour's column fails in
  // two rounds: its own and the neighbour's.
  for (const char* ligada : colunas) {
    SCOPED_TRACE(ligada);
    QStringList lista;
    for (const char* c : colunas)
      lista << QStringLiteral("%1 as %2").arg(qstrcmp(c, ligada) == 0 ? "true" : "false", c);
    linhas.Configuracao(lista.join(", "));
    // The calls must stay in the order of colunas, because the loop below pairs them by index.
    const bool lidos[] = {TFuncoesUteis::SairComEsc(), TFuncoesUteis::NaoExibirClienteBloqueado(),
                          TFuncoesUteis::UsaCartaoSenhaAdm(), TFuncoesUteis::VisualizarImpressoes()};
    for (size_t i = 0; i < std::size(colunas); ++i)
      EXPECT_EQ(lidos[i], qstrcmp(colunas[i], ligada) == 0) << colunas[i];
  }
}

TEST(Estacao, TouchAndKioskModes)
{
  Linhas linhas;
  EXPECT_FALSE(TFuncoesUteis::ModoToque()); // no open till row
  EXPECT_FALSE(TFuncoesUteis::ModoAutoAtendimento());
  // Touch mode needs pdvoffline to be plainly false, plus at least one of pdvcomandatouch,
  // autoatendimento or pdvtouch. A null pdvoffline therefore switches it off even with two of them
  // true, as in the third case. Kiosk mode follows autoatendimento alone, so the second case,
  // offline, gives touch false and kiosk true.
  const struct {
    const char* caixa;
    const char* pdvtouch; // null: no configuracao row
    bool toque;
    bool auto_;
  } casos[] = {
      {"false as pdvoffline, true as pdvcomandatouch, false as autoatendimento", "false", true, false},
      {"true as pdvoffline, true as pdvcomandatouch, true as autoatendimento", "true", false, true},
      {"null::boolean as pdvoffline, true as pdvcomandatouch, false as autoatendimento", "true", false,
       false},
      {"false as pdvoffline, false as pdvcomandatouch, false as autoatendimento", "true", true, false},
      {"false as pdvoffline, false as pdvcomandatouch, false as autoatendimento", "false", false, false},
      {"false as pdvoffline, false as pdvcomandatouch, true as autoatendimento", "false", true, true},
      {"false as pdvoffline, false as pdvcomandatouch, true as autoatendimento", nullptr, true, true},
      {"false as pdvoffline, false as pdvcomandatouch, false as autoatendimento", nullptr, false, false},
      {"false as pdvoffline, null::boolean as pdvcomandatouch, null::boolean as autoatendimento", "false",
       false, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.caixa) + " / pdvtouch " + (c.pdvtouch ? c.pdvtouch : "-"));
    linhas.Caixa(QString::fromUtf8(c.caixa));
    // Without a pdvtouch value the configuration query is closed, otherwise the row opened by the
    // previous case would still answer.
    if (c.pdvtouch)
      linhas.Configuracao(QStringLiteral("%1 as pdvtouch").arg(c.pdvtouch));
    else
      linhas.Config().Close();
    EXPECT_EQ(TFuncoesUteis::ModoToque(), c.toque);
    EXPECT_EQ(TFuncoesUteis::ModoAutoAtendimento(), c.auto_);
  }
  // A till row query without a row.
  linhas.Caixa("false as pdvoffline, true as pdvcomandatouch, true as autoatendimento where false");
  // The trailing "where false" leaves the query open with no rows, so both modes are off although
  // its select list says true for them.
  EXPECT_FALSE(TFuncoesUteis::ModoToque());
  EXPECT_FALSE(TFuncoesUteis::ModoAutoAtendimento());
}

TEST_F(Mensagens, FunctionsThatNeedTheCentralDatabaseRefuseOffline)
{
  Linhas linhas;
  EXPECT_FALSE(TFuncoesUteis::CaixaOffline()); // no till row
  EXPECT_FALSE(TFuncoesUteis::FuncaoIndisponivelOffline());
  // A refusal needs pdvoffline true and both ip and nomedb filled in. Text made only of blanks
  // counts as empty, and a null in pdvoffline or nomedb also means no refusal.
  const struct {
    const char* caixa;
    bool recusa;
  } casos[] = {
      {"true as pdvoffline, '192.168.0.10' as ip, 'loja' as nomedb", true},
      {"true as pdvoffline, '192.168.0.10' as ip, '  ' as nomedb", false},
      {"true as pdvoffline, '' as ip, 'loja' as nomedb", false},
      {"true as pdvoffline, '   ' as ip, 'loja' as nomedb", false},
      {"true as pdvoffline, '192.168.0.10' as ip, null::text as nomedb", false},
      {"false as pdvoffline, '192.168.0.10' as ip, 'loja' as nomedb", false},
      {"null::boolean as pdvoffline, '192.168.0.10' as ip, 'loja' as nomedb", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caixa);
    presenter->vistos.clear();
    linhas.Caixa(QString::fromUtf8(c.caixa));
    // CaixaOffline is called first, while the list is empty, so that any message recorded later
    // can only come from FuncaoIndisponivelOffline.
    EXPECT_EQ(TFuncoesUteis::CaixaOffline(), c.recusa);
    EXPECT_TRUE(presenter->vistos.empty()) << "the offline test alone shows nothing";
    EXPECT_EQ(TFuncoesUteis::FuncaoIndisponivelOffline(), c.recusa);
    if (c.recusa) {
      ASSERT_EQ(presenter->vistos.size(), 1u);
      EXPECT_EQ(presenter->vistos[0].Texto, "Função Não Disponível!");
      EXPECT_EQ(presenter->vistos[0].Tipo, TAPressioneESC);
    } else {
      EXPECT_TRUE(presenter->vistos.empty());
    }
  }
}

} // namespace

} // namespace test_mensagens
