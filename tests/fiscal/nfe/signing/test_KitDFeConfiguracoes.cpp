/*
 * Checks the settings of an NF-e component: defaults, setters that normalise, pushing to the SSL
 * facade, copying, folder names and the settings file. A small test component makes a
 * TConfiguracoesNFe bound to itself, and tests change it through Conf(), then look at the
 * configuration and, where the facade holds the value too, at SSL(). Other configurations are
 * built with nullptr, to show what works with no component behind them. Folder and file tests work
 * under one temporary tree, in names that Pasta() clears first. The first GetPath of a
 * configuration fixes the order of its folder parts, so tests that switch parts on mostly start
 * from a new component.
 */
#include "fiscal/nfe/signing/KitNFeConfiguracoes.h"

#include "fiscal/nfe/signing/KitDFe.h"
#include "platform/os/bvCaminhos.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <functional>
#include <initializer_list>

#include <gtest/gtest.h>

namespace test_KitDFeConfiguracoes {

using namespace kit;

namespace {

// The NF-e component's side of the settings: its configuration and model name.
class ComponenteNFe final : public TKitDFe {
public:
  // The cast is valid because CriarConfiguracoes below makes a TConfiguracoesNFe. It is unchecked,
  // so an override that returned another type would give undefined behaviour here rather than an
  // error.
  TConfiguracoesNFe& Conf() { return static_cast<TConfiguracoesNFe&>(Configuracoes()); }
  // This name becomes a folder: GetPath uses it for the model part when the caller gives no model
  // description, which is where "NFe" in "/11222333000181/NFe/202503/Can" comes from.
  QString GetNomeModeloDFe() const override
  {
    // The const is cast away because Conf() is not const; the call just reads the model. Any model
    // other than moNFCe gives "NFe".
    return const_cast<ComponenteNFe*>(this)->Conf().Geral().ModeloDF() == moNFCe ? QStringLiteral("NFCe")
                                                                                  : QStringLiteral("NFe");
  }

protected:
  // Passing this ties the configuration to its component. With nullptr in its place SSL() returns
  // null and the default saving folder is empty, as the end of the first test shows.
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override { return std::make_unique<TConfiguracoesNFe>(this); }
};

// Gives a path under the temporary folder and deletes whatever an earlier run left there, but does
// not create it. A later exists() check therefore proves that the code under test made the folder.
// Callers that add ".ini" get a file beside the folder, which this does not delete, so they remove
// it themselves.
QString Pasta(const QString& nome)
{
  const QString p = bvtest::TempDir() + QStringLiteral("/conf/") + nome;
  QDir(p).removeRecursively();
  return p;
}

TEST(Configuracoes, FreshNfeConfiguration)
{
  ComponenteNFe c;
  TConfiguracoesNFe& conf = c.Conf();
  // UFCodigo() is worked out from UF(): SP gives 35. The environment has a code of the same kind,
  // 2 for taHomologacao.
  EXPECT_EQ(conf.WebServices().UF(), "SP");
  EXPECT_EQ(conf.WebServices().UFCodigo(), 35);
  EXPECT_EQ(conf.WebServices().Ambiente, taHomologacao);
  EXPECT_EQ(conf.WebServices().AmbienteCodigo(), 2);
  EXPECT_EQ(conf.WebServices().Tentativas(), 5);
  // The interval is unsigned, hence the u suffix, which keeps the comparison from mixing signed
  // and unsigned values.
  EXPECT_EQ(conf.WebServices().IntervaloTentativas(), 1000u);
  EXPECT_EQ(conf.WebServices().TimeOut(), 5000);
  EXPECT_EQ(conf.WebServices().SSLType(), LT_TLSv1_2);
  EXPECT_EQ(conf.WebServices().QuebradeLinha, "|");
  EXPECT_EQ(conf.Geral().SSLLib(), libNone);
  EXPECT_EQ(conf.Geral().FormaEmissaoCodigo(), 1);
  // Three groups have a Salvar of their own, with different defaults: on in the general and file
  // groups, off for the web services. They share one section of the settings file, so they are
  // filed there as SalvarGer, SalvarArq and SalvarWS.
  EXPECT_TRUE(conf.Geral().Salvar);
  EXPECT_TRUE(conf.Arquivos().Salvar);
  EXPECT_FALSE(conf.WebServices().Salvar);
  EXPECT_EQ(conf.Geral().ModeloDF(), moNFe);
  EXPECT_EQ(conf.Geral().ModeloDFCodigo(), 55);
  EXPECT_EQ(conf.Geral().VersaoDF, ve400);
  EXPECT_EQ(conf.Geral().VersaoQRCode, veqr200);
  EXPECT_TRUE(conf.Geral().CamposFatObrigatorios);
  EXPECT_EQ(conf.Geral().ForcarGerarTagRejeicao938, fgtNunca);
  EXPECT_EQ(conf.Geral().ForcarGerarTagRejeicao906, fgtNunca);
  // This is the section of the settings file that receives the document kind's own keys; the base
  // class starts with an empty name.
  EXPECT_EQ(conf.SessaoIni(), "NFe");
  EXPECT_EQ(conf.WebServices().ResourceName, "DEDaZEdUvuvizuz");
  // The default folders sit beside the running program, so the expected paths are built at run
  // time instead of being written out.
  const QString programa = bv::os::PastaExecutavel() + u'/';
  EXPECT_EQ(conf.Arquivos().PathSalvar(), programa + QStringLiteral("Docs/"));
  EXPECT_EQ(conf.Arquivos().PathSchemas(), programa + QStringLiteral("Schemas/"));
  // The default services file has the text of ResourceName, checked above, with ".ini" added.
  EXPECT_EQ(conf.Arquivos().IniServicos(), programa + QStringLiteral("DEDaZEdUvuvizuz.ini"));

  // Without a component nothing beside the program is assumed.
  TConfiguracoesNFe solta(nullptr);
  EXPECT_EQ(solta.Arquivos().PathSalvar(), "");
  // With no facade there is nothing to push to, yet the setters must still work: the library table
  // test below sets libraries on configurations built this way.
  EXPECT_EQ(solta.SSL(), nullptr);
}

// The other settings of a fresh configuration, the two safety checks on among them, and the alert pattern's
// own text.
TEST(Configuracoes, EveryOtherSettingStartsAtItsDefault)
{
  // This is the base class, not the NF-e one, so the values that the document kind changes show
  // their plain form here: another ResourceName and an empty section name.
  TConfiguracoes c(nullptr);
  const TGeralConf& g = c.Geral();
  const TWebServicesConf& w = c.WebServices();
  const TArquivosConf& a = c.Arquivos();
  // The values are copied when the table is built, so it has to come before any change to the
  // configuration. The name identifies the row in a failure, since all rows are checked on one
  // line.
  const struct {
    const char* nome;
    bool valor, padrao;
  } logicos[] = {
      {"ExibirErroSchema", g.ExibirErroSchema, true},
      {"RetirarAcentos", g.RetirarAcentos, true},
      {"RetirarEspacos", g.RetirarEspacos, true},
      {"IdentarXML", g.IdentarXML, false},
      {"ValidarDigest", g.ValidarDigest, true},
      {"Visualizar", w.Visualizar, false},
      {"AjustaAguardaConsultaRet", w.AjustaAguardaConsultaRet, false},
      {"TimeOutPorThread", w.TimeOutPorThread(), false},
      {"VerificarValidade", c.Certificados().VerificarValidade, true},
      {"AdicionarLiteral", a.AdicionarLiteral, false},
      {"SepararPorCNPJ", a.SepararPorCNPJ, false},
      {"SepararPorIE", a.SepararPorIE, false},
      {"SepararPorModelo", a.SepararPorModelo, false},
      {"SepararPorAno", a.SepararPorAno, false},
      {"SepararPorMes", a.SepararPorMes(), false},
      {"SepararPorDia", a.SepararPorDia(), false},
      {"Download.SepararPorNome", a.DownloadDFe.SepararPorNome, false},
  };
  for (const auto& l : logicos) EXPECT_EQ(l.valor, l.padrao) << l.nome;
  EXPECT_EQ(g.FormaEmissao, teNormal);
  EXPECT_EQ(g.FormatoAlerta(), "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
  EXPECT_EQ(w.AguardarConsultaRet, 0u);
  EXPECT_EQ(w.TimeZoneConf.ModoDeteccao, tzSistema);
  EXPECT_EQ(w.TimeZoneConf.TimeZoneStr, "");
  // The joined text is empty only if all four parts are, so one comparison covers the four proxy
  // settings.
  EXPECT_EQ(w.ProxyHost() + w.ProxyPort() + w.ProxyUser() + w.ProxyPass(), "");
  EXPECT_EQ(w.ResourceName, "KitServicos");
  // The order of the folder parts starts out empty; the first GetPath fills it from the flags that
  // are on at that moment.
  EXPECT_EQ(a.OrdenacaoPath.Count(), 0);
  EXPECT_EQ(a.DownloadDFe.PathDownload, "");
  EXPECT_EQ(c.RespTec().IdCSRT, 0);
  EXPECT_EQ(c.RespTec().CSRT, "");
  EXPECT_EQ(c.SessaoIni(), "");
  EXPECT_TRUE(c.ChaveCryptINI.isEmpty());
}

// The numeric codes read from the emission type and the environment, at both ends of their tables.
TEST(Configuracoes, TheDerivedCodesFollowTheirSettings)
{
  TConfiguracoes c(nullptr);
  const struct {
    TKitTipoEmissao forma;
    int codigo;
  } formas[] = {{teNormal, 1}, {teContingencia, 2}, {teSVCRS, 7}, {teOffLine, 9}};
  for (const auto& f : formas) {
    // FormaEmissao is assigned directly, with no setter call in which a stored code could be
    // refreshed, so the code has to follow from the current value when it is read.
    c.Geral().FormaEmissao = f.forma;
    EXPECT_EQ(c.Geral().FormaEmissaoCodigo(), f.codigo) << int(f.forma);
  }
  // Both pairs deduce to the same type, which lets the braces form an initializer_list to loop
  // over; mixing in a pair of another type would not compile.
  for (const auto& [ambiente, codigo] : {std::pair{taProducao, 1}, std::pair{taHomologacao, 2}}) {
    c.WebServices().Ambiente = ambiente;
    EXPECT_EQ(c.WebServices().AmbienteCodigo(), codigo) << int(ambiente);
  }
}

TEST(Configuracoes, SettersThatNormaliseOrIgnore)
{
  ComponenteNFe c;
  TWebServicesConf& ws = c.Conf().WebServices();
  // The rows run in order on one object, because a refused value leaves the stored one. "XX" and
  // the empty text keep SP. Lower case is refused as well: "rj" coming after "RS" leaves RS and
  // 43, while "sp" and "mt" pass because the same state is already stored.
  struct {
    const char* uf;
    const char* esperada;
    int codigo;
  } ufs[] = {{"sp", "SP", 35}, {"XX", "SP", 35}, {"", "SP", 35}, {"MT", "MT", 51}, {"mt", "MT", 51}, {"RS", "RS", 43},
               {"rj", "RS", 43}};
  for (const auto& u : ufs) {
    ws.SetUF(QString::fromLatin1(u.uf));
    EXPECT_EQ(ws.UF(), u.esperada) << u.uf;
    EXPECT_EQ(ws.UFCodigo(), u.codigo) << u.uf;
  }
  // Zero and negative counts read back as the default of 5; 1 is accepted, so at least one attempt
  // remains whatever is given.
  struct {
    int dado, esperado;
  } tentativas[] = {{0, 5}, {-3, 5}, {1, 1}, {12, 12}};
  for (const auto& t : tentativas) {
    ws.SetTentativas(t.dado);
    EXPECT_EQ(ws.Tentativas(), t.esperado) << t.dado;
  }
  // 1000 is the lowest interval: 1 and 999 read back as 1000, while 1001 is taken as given.
  struct {
    uint32_t dado, esperado;
  } intervalos[] = {{1, 1000}, {999, 1000}, {1000, 1000}, {1001, 1001}};
  for (const auto& i : intervalos) {
    ws.SetIntervaloTentativas(i.dado);
    EXPECT_EQ(ws.IntervaloTentativas(), i.esperado) << i.dado;
  }
  TGeralConfNFe& g = c.Conf().Geral();
  // A pattern needs at least one of the five markers, and any one of them is enough. Text with
  // none reads back as the default pattern; those two rows come first, while the default is still
  // what is stored.
  struct {
    const char* dado;
    const char* lido;
  } formatos[] = {{"", TGeralConf::FormatoAlertaPadrao},
                  {"sem marcador", TGeralConf::FormatoAlertaPadrao},
                  {"%MSG%", "%MSG%"},
                  {"[%TAG%]", "[%TAG%]"},
                  {"%ID%: erro", "%ID%: erro"},
                  {"(%DESCRICAO%)", "(%DESCRICAO%)"},
                  {"%TAGNIVEL% erro", "%TAGNIVEL% erro"}};
  for (const auto& f : formatos) {
    g.SetFormatoAlerta(QString::fromLatin1(f.dado));
    EXPECT_EQ(g.FormatoAlerta(), f.lido) << f.dado;
  }
  // A value equal to the stored one is kept as it is: a fresh empty id given empty stays empty.
  g.SetIdCSC(QString());
  // The comparison with the stored value has to come before the conversion to a number, or the
  // empty id would turn into "000000", as "abc" does below.
  EXPECT_EQ(g.IdCSC(), "");
  // The id is read as a signed 32-bit number, padded with zeros to six digits and cut to the first
  // six. "00123456" loses its leading zeros as a number and gives "123456", while "1234567" loses
  // its last digit. 2147483647 still fits and gives "214748"; 2147483648 does not fit and counts
  // as 0, like text that is no number.
  struct {
    const char* dado;
    const char* guardado;
  } ids[] = {{"1", "000001"}, {"abc", "000000"}, {"1234567", "123456"}, {"00123456", "123456"}, {" 42 ", "000042"},
             {"2147483647", "214748"}, {"2147483648", "000000"}, {"9999999999", "000000"}};
  for (const auto& i : ids) {
    g.SetIdCSC(QString::fromLatin1(i.dado));
    EXPECT_EQ(g.IdCSC(), i.guardado) << i.dado;
  }
  // The security code is trimmed at both ends and otherwise kept as typed, hyphen included.
  g.SetCSC(QStringLiteral("  ABCDEF-123  "));
  EXPECT_EQ(g.CSC(), "ABCDEF-123");
  g.SetModeloDF(moNFCe);
  EXPECT_EQ(g.ModeloDFCodigo(), 65);

  TArquivosConfNFe& a = c.Conf().Arquivos();
  // The day and month flags are tied: turning the day on turns the month on, and turning the month
  // off turns the day off. A day folder is thus not left without its month.
  a.SetSepararPorDia(true);
  EXPECT_TRUE(a.SepararPorMes());
  a.SetSepararPorMes(false);
  EXPECT_FALSE(a.SepararPorDia());
  // Folder settings are trimmed and closed with a slash, so code that adds a name to one can rely
  // on the separator being there.
  a.SetPathSalvar(QStringLiteral("  /var/tmp/docs  "));
  EXPECT_EQ(a.PathSalvar(), "/var/tmp/docs/");
}

TEST(Configuracoes, FacadeSettingsArePushedAsTheyChange)
{
  ComponenteNFe c;
  TConfiguracoesNFe& conf = c.Conf();
  // The facade is taken before any setting changes, so the values found in it further down are the
  // ones the setters pushed.
  TDFeSSL& ssl = c.SSL();

  conf.Geral().SetSSLCryptLib(cryWinCrypt);
  conf.Geral().SetSSLHttpLib(httpWinHttp);
  // SSLLib() is read back from the three libraries. WinCrypt and WinHttp with no signing library
  // match no row of the table, so the answer is libCustom; adding xsLibXml2 completes the
  // libWinCrypt row.
  EXPECT_EQ(conf.Geral().SSLLib(), libCustom);
  conf.Geral().SetSSLXmlSignLib(xsLibXml2);
  EXPECT_EQ(conf.Geral().SSLLib(), libWinCrypt);
  // The facade has to do more than note the choice: the signing object it hands out must now be
  // the LibXml2 one.
  EXPECT_EQ(ssl.SSLXmlSignClass().NomeClasse(), "TDFeSSLXmlSignLibXml2");
  conf.Geral().SetSSLHttpLib(httpIndy);
  EXPECT_EQ(conf.Geral().SSLLib(), libCustom);
  // The choice also works the other way and sets all the libraries at once, replacing the Indy and
  // WinCrypt mix left by the lines above.
  conf.Geral().SetSSLLib(libOpenSSL);
  EXPECT_EQ(ssl.SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(ssl.SSLHttpLib(), httpOpenSSL);
  // With a component, the facade can refuse a library by throwing. The configuration must then
  // keep the three libraries it had, not a half-made switch, so they are checked again after the
  // exception.
  EXPECT_THROW(conf.Geral().SetSSLLib(libCapicom), EKitDFeException);
  EXPECT_EQ(conf.Geral().SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(conf.Geral().SSLLib(), libOpenSSL);
  // The refusal leaves the choice read from the libraries as before.
  conf.Geral().SetSSLHttpLib(httpIndy);
  EXPECT_EQ(conf.Geral().SSLLib(), libCustom);

  // These values are plain members of the facade, so the setters are what keep it in step with the
  // configuration.
  conf.WebServices().SetTimeOut(9000);
  conf.WebServices().SetProxyHost(QStringLiteral("proxy.loja"));
  conf.WebServices().SetArquivoCA(QStringLiteral("/etc/ca-sefaz.pem"));
  conf.WebServices().SetSSLType(LT_TLSv1_3);
  EXPECT_EQ(ssl.TimeOut, 9000);
  EXPECT_EQ(ssl.ProxyHost, "proxy.loja");
  EXPECT_EQ(ssl.ArquivoCA, "/etc/ca-sefaz.pem");
  EXPECT_EQ(ssl.SSLType, LT_TLSv1_3);
  conf.WebServices().SetTimeOutPorThread(true);
  conf.WebServices().SetProxyPort(QStringLiteral("3128"));
  conf.WebServices().SetProxyUser(QStringLiteral("caixa"));
  conf.WebServices().SetProxyPass(QStringLiteral("senha-do-proxy"));
  EXPECT_TRUE(ssl.TimeOutPorThread);
  // The separators matter: without them a character that ended up in the neighbouring member could
  // still give the same joined text.
  EXPECT_EQ(ssl.ProxyPort + '|' + ssl.ProxyUser + '|' + ssl.ProxyPass, "3128|caixa|senha-do-proxy");
  // Each source of the certificate as it is set (the facade keeps one at a time).
  conf.Certificados().SetArquivoPFX(QStringLiteral("/etc/loja/certificado.pfx"));
  EXPECT_EQ(ssl.ArquivoPFX(), "/etc/loja/certificado.pfx");
  conf.Certificados().SetURLPFX(QStringLiteral("https://127.0.0.1/certificado.pfx"));
  EXPECT_EQ(ssl.URLPFX(), "https://127.0.0.1/certificado.pfx");
  // The length goes with the bytes because PFX data is binary and may contain a zero, where a
  // plain C string would end.
  conf.Certificados().SetDadosPFX(QByteArray("\x30\x82", 2));
  EXPECT_EQ(ssl.DadosPFX(), QByteArray("\x30\x82", 2));

  // The serial number loses its spaces, inner ones too, and goes to upper case: " 1a 2b 3c "
  // becomes "1A2B3C". The facade receives this cleaned form, not the text as typed.
  conf.Certificados().SetNumeroSerie(QStringLiteral(" 1a 2b 3c "));
  EXPECT_EQ(conf.Certificados().NumeroSerie(), "1A2B3C");
  EXPECT_EQ(ssl.NumeroSerie(), "1A2B3C");

  conf.Certificados().SetSenha("segredo");
  EXPECT_EQ(conf.Certificados().Senha(), "segredo");
  EXPECT_EQ(ssl.Senha(), "segredo");
  // The facade is changed behind the configuration's back, so that a push can be told from no
  // push. It follows that setting the same password again does not restore a facade changed
  // directly; only a different value goes through.
  ssl.SetSenha("trocada na fachada");
  conf.Certificados().SetSenha("segredo"); // unchanged: not pushed again
  EXPECT_EQ(ssl.Senha(), "trocada na fachada");
  conf.Certificados().SetSenha("outra");
  EXPECT_EQ(ssl.Senha(), "outra");
}

// Every row of the library table, both ways: the choice sets its three libraries, and the three libraries
// read back as the choice. Without a component nothing refuses a library.
TEST(Configuracoes, TheLibraryTableRowByRow)
{
  // The HTTP library decides between the two Capicom rows, which share the other two libraries:
  // WinINet reads back as libCapicom and Indy as libCapicomDelphiSoap.
  struct {
    TSSLLib lib;
    TSSLCryptLib c;
    TSSLHttpLib h;
    TSSLXmlSignLib x;
  } linhas[] = {{libNone, cryNone, httpNone, xsNone},
                {libOpenSSL, cryOpenSSL, httpOpenSSL, xsLibXml2},
                {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
                {libCapicomDelphiSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
                {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2}};
  for (const auto& l : linhas) {
    TConfiguracoes conf(nullptr);
    TGeralConf& g = conf.Geral();
    // A different choice goes first so that the row under test really has to change something;
    // otherwise the libNone row would pass on the fresh state alone.
    g.SetSSLLib(l.lib == libWinCrypt ? libOpenSSL : libWinCrypt);
    g.SetSSLLib(l.lib);
    EXPECT_EQ(g.SSLCryptLib(), l.c) << int(l.lib);
    EXPECT_EQ(g.SSLHttpLib(), l.h) << int(l.lib);
    EXPECT_EQ(g.SSLXmlSignLib(), l.x) << int(l.lib);
    EXPECT_EQ(g.SSLLib(), l.lib);
    // A custom choice leaves the libraries as they are.
    g.SetSSLLib(libCustom);
    // The libraries still match the row here, yet the answer is libCustom. An explicit choice is
    // therefore remembered as given, and reading it back from the libraries happens when one of
    // them is set.
    EXPECT_EQ(g.SSLLib(), libCustom);
    EXPECT_EQ(g.SSLHttpLib(), l.h) << int(l.lib);

    // A second, fresh configuration gets the libraries one at a time. The states in between may
    // match no row, so the choice is checked after the third.
    TConfiguracoes outra(nullptr);
    outra.Geral().SetSSLCryptLib(l.c);
    outra.Geral().SetSSLHttpLib(l.h);
    outra.Geral().SetSSLXmlSignLib(l.x);
    EXPECT_EQ(outra.Geral().SSLLib(), l.lib) << int(l.lib);
  }
}

// Copying a configuration takes every setting, through the setters, so the other component's facade gets
// them too; the ordering of the folders and the download settings are copies of their own.
TEST(Configuracoes, AssignCopiesEverySettingAndPushesItToTheFacade)
{
  ComponenteNFe origem;
  TConfiguracoesNFe& a = origem.Conf();
  a.Geral().SetSSLLib(libOpenSSL);
  a.Geral().FormaEmissao = teContingencia;
  a.Geral().Salvar = false;
  a.Geral().SetFormatoAlerta(QStringLiteral("%MSG%"));
  a.Geral().ValidarDigest = false;
  a.Geral().SetModeloDF(moNFCe);
  a.WebServices().SetUF(QStringLiteral("MT"));
  a.WebServices().Ambiente = taProducao;
  a.WebServices().Visualizar = true;
  a.WebServices().AguardarConsultaRet = 4000;
  a.WebServices().SetTentativas(7);
  a.WebServices().SetIntervaloTentativas(3000);
  a.WebServices().Salvar = true;
  a.WebServices().SetTimeOut(9000);
  a.WebServices().SetProxyHost(QStringLiteral("proxy.loja"));
  a.WebServices().SetProxyPort(QStringLiteral("3128"));
  a.WebServices().SetSSLType(LT_TLSv1_3);
  a.WebServices().QuebradeLinha = QStringLiteral(";");
  a.WebServices().Params = QStringList{QStringLiteral("[NFCe_MT_P]")};
  // Set in lower case, to be found as "AB12" in both the copy and its facade.
  a.Certificados().SetNumeroSerie(QStringLiteral("ab12"));
  a.Certificados().SetSenha("segredo");
  a.Certificados().VerificarValidade = false;
  a.Arquivos().SetPathSalvar(QStringLiteral("/var/nfce/docs"));
  a.Arquivos().SepararPorCNPJ = true;
  a.Arquivos().SetSepararPorDia(true);
  // Add() returns the new item to be filled in. Two different parts are used so that a copy which
  // lost the order would show as well as one that lost an item.
  a.Arquivos().OrdenacaoPath.Add()->Item = opLiteral;
  a.Arquivos().OrdenacaoPath.Add()->Item = opCNPJ;
  a.Arquivos().DownloadDFe.PathDownload = QStringLiteral("/var/nfce/down");
  a.Arquivos().DownloadDFe.SepararPorNome = true;
  a.RespTec().IdCSRT = 3;
  a.RespTec().CSRT = QStringLiteral("CSRT");
  // Members whose default the destination already holds are set away from it, so a member left out shows.
  a.Geral().ExibirErroSchema = false;
  a.Geral().RetirarAcentos = false;
  a.Geral().RetirarEspacos = false;
  a.Geral().IdentarXML = true;
  a.WebServices().AjustaAguardaConsultaRet = true;
  a.WebServices().SetTimeOutPorThread(true);
  a.WebServices().TimeZoneConf.ModoDeteccao = tzManual;
  a.WebServices().TimeZoneConf.TimeZoneStr = QStringLiteral("-04:00");
  a.Arquivos().SetPathSchemas(QStringLiteral("/var/nfce/schemas"));
  a.Arquivos().SetIniServicos(QStringLiteral("/var/nfce/servicos.ini"));
  a.Arquivos().Salvar = false;
  a.Arquivos().AdicionarLiteral = true;
  a.Arquivos().SepararPorIE = true;
  a.Arquivos().SepararPorModelo = true;
  a.Arquivos().SepararPorAno = true;
  a.WebServices().SetProxyUser(QStringLiteral("caixa"));
  a.WebServices().SetProxyPass(QStringLiteral("senha-proxy"));
  // The other certificate sources are set after the serial number here, but the destination's
  // facade must still end up with the serial. What decides is the order in which Assign copies
  // them, not the order in which the source was filled.
  a.Certificados().SetURLPFX(QStringLiteral("https://certificados.loja/a1.pfx"));
  a.Certificados().SetArquivoPFX(QStringLiteral("/var/nfce/a1.pfx"));
  a.Certificados().SetDadosPFX(QByteArrayLiteral("pfx"));

  ComponenteNFe destino;
  TConfiguracoesNFe& b = destino.Conf();
  // The destination is a fresh component, so a value that differs from the defaults can have come
  // only from this call.
  b.Assign(a);
  EXPECT_EQ(b.Geral().SSLLib(), libOpenSSL);
  EXPECT_EQ(b.Geral().FormaEmissao, teContingencia);
  EXPECT_FALSE(b.Geral().Salvar);
  EXPECT_EQ(b.Geral().FormatoAlerta(), "%MSG%");
  EXPECT_FALSE(b.Geral().ValidarDigest);
  EXPECT_EQ(b.Geral().ModeloDF(), moNFCe);
  EXPECT_EQ(b.WebServices().UF(), "MT");
  EXPECT_EQ(b.WebServices().UFCodigo(), 51);
  EXPECT_EQ(b.WebServices().Ambiente, taProducao);
  EXPECT_TRUE(b.WebServices().Visualizar);
  EXPECT_EQ(b.WebServices().AguardarConsultaRet, 4000u);
  EXPECT_EQ(b.WebServices().Tentativas(), 7);
  EXPECT_EQ(b.WebServices().IntervaloTentativas(), 3000u);
  EXPECT_TRUE(b.WebServices().Salvar);
  EXPECT_EQ(b.WebServices().QuebradeLinha, ";");
  EXPECT_EQ(b.WebServices().Params, QStringList{QStringLiteral("[NFCe_MT_P]")});
  EXPECT_EQ(b.Certificados().NumeroSerie(), "AB12");
  EXPECT_EQ(b.Certificados().Senha(), "segredo");
  EXPECT_FALSE(b.Certificados().VerificarValidade);
  // The source's path already ends in a slash, and going through the setter a second time must not
  // add another.
  EXPECT_EQ(b.Arquivos().PathSalvar(), "/var/nfce/docs/");
  EXPECT_TRUE(b.Arquivos().SepararPorCNPJ);
  EXPECT_TRUE(b.Arquivos().SepararPorDia());
  EXPECT_EQ(b.Arquivos().DownloadDFe.PathDownload, "/var/nfce/down");
  EXPECT_TRUE(b.Arquivos().DownloadDFe.SepararPorNome);
  EXPECT_EQ(b.RespTec().IdCSRT, 3);
  EXPECT_EQ(b.RespTec().CSRT, "CSRT");
  EXPECT_FALSE(b.Geral().ExibirErroSchema);
  EXPECT_FALSE(b.Geral().RetirarAcentos);
  EXPECT_FALSE(b.Geral().RetirarEspacos);
  EXPECT_TRUE(b.Geral().IdentarXML);
  EXPECT_TRUE(b.WebServices().AjustaAguardaConsultaRet);
  EXPECT_TRUE(b.WebServices().TimeOutPorThread());
  EXPECT_EQ(b.WebServices().TimeZoneConf.ModoDeteccao, tzManual);
  EXPECT_EQ(b.WebServices().TimeZoneConf.TimeZoneStr, "-04:00");
  EXPECT_EQ(b.Arquivos().PathSchemas(), "/var/nfce/schemas/");
  EXPECT_EQ(b.Arquivos().IniServicos(), "/var/nfce/servicos.ini");
  EXPECT_FALSE(b.Arquivos().Salvar);
  EXPECT_TRUE(b.Arquivos().AdicionarLiteral);
  EXPECT_TRUE(b.Arquivos().SepararPorIE);
  EXPECT_TRUE(b.Arquivos().SepararPorModelo);
  EXPECT_TRUE(b.Arquivos().SepararPorAno);
  // Stops the test here if the count is wrong, because the next lines dereference items 0 and 1.
  ASSERT_EQ(b.Arquivos().OrdenacaoPath.Count(), 2);
  EXPECT_EQ(b.Arquivos().OrdenacaoPath.GetItem(0)->Item, opLiteral);
  EXPECT_EQ(b.Arquivos().OrdenacaoPath.GetItem(1)->Item, opCNPJ);
  a.Arquivos().OrdenacaoPath.GetItem(0)->Item = opIE;
  EXPECT_EQ(b.Arquivos().OrdenacaoPath.GetItem(0)->Item, opLiteral) << "the copy's items are its own";

  // The settings the facade holds reached the other component's facade.
  TDFeSSL& ssl = destino.SSL();
  EXPECT_EQ(ssl.SSLCryptLib(), cryOpenSSL);
  EXPECT_EQ(ssl.SSLHttpLib(), httpOpenSSL);
  EXPECT_EQ(ssl.SSLXmlSignLib(), xsLibXml2);
  EXPECT_EQ(ssl.TimeOut, 9000);
  EXPECT_EQ(ssl.ProxyHost, "proxy.loja");
  EXPECT_EQ(ssl.ProxyPort, "3128");
  EXPECT_EQ(ssl.SSLType, LT_TLSv1_3);
  EXPECT_EQ(ssl.NumeroSerie(), "AB12");
  EXPECT_EQ(ssl.Senha(), "segredo");
  EXPECT_TRUE(ssl.TimeOutPorThread);
  EXPECT_EQ(QStringList({b.WebServices().ProxyUser(), b.WebServices().ProxyPass(), ssl.ProxyUser, ssl.ProxyPass}),
            QStringList({"caixa", "senha-proxy", "caixa", "senha-proxy"}));
  // The facade keeps one certificate source (the serial number, set last); the copy keeps all three.
  EXPECT_EQ(QStringList({b.Certificados().URLPFX(), b.Certificados().ArquivoPFX()}),
            QStringList({"https://certificados.loja/a1.pfx", "/var/nfce/a1.pfx"}));
  EXPECT_EQ(b.Certificados().DadosPFX(), "pfx");
}

TEST(Configuracoes, FoldersOfSavedFiles)
{
  // A fixed date keeps the expected folder names independent of the day the test runs.
  const TDateTime marco = bv::FromQDate(QDate(2025, 3, 15));
  // The month alone gives one folder with year and month, "202503"; with the year on it becomes
  // two, "2025/03", and the day adds "/15". The CNPJ loses its punctuation but keeps its letters
  // in upper case: "12.abc.345/01de-35" gives "12ABC34501DE35". With no flag on for a part, no
  // folder is added for it.
  struct Caso {
    const char* nome;
    bool cnpj, ano, mes, dia;
    const char* documento;
    const char* final;
  } casos[] = {
      {"mes", false, false, true, false, "", "/202503"},
      {"ano", false, true, false, false, "", "/2025"},
      {"anomes", false, true, true, false, "", "/2025/03"},
      {"anomesdia", false, true, true, true, "", "/2025/03/15"},
      {"cnpj", true, false, true, false, "11.222.333/0001-81", "/11222333000181/202503"},
      {"cnpjletras", true, false, false, false, "12.abc.345/01de-35", "/12ABC34501DE35"},
  };
  for (const Caso& k : casos) {
    // A new component for each row, since the parts in use are fixed at the first GetPath and a
    // shared one would keep those of the first row.
    ComponenteNFe c;
    TArquivosConfNFe& a = c.Conf().Arquivos();
    const QString base = Pasta(QString::fromLatin1(k.nome));
    a.SepararPorCNPJ = k.cnpj;
    a.SepararPorAno = k.ano;
    a.SetSepararPorMes(k.mes);
    // Turning the day off must leave the month as it was: the "mes" row has the month on and the
    // day off, and still expects "/202503".
    a.SetSepararPorDia(k.dia);
    const QString dir = a.GetPath(base, {}, QString::fromLatin1(k.documento), {}, marco);
    EXPECT_EQ(dir, base + QString::fromLatin1(k.final)) << k.nome;
    // GetPath creates the folder as well as naming it; Pasta() has just removed the tree, so it
    // cannot be left over from before.
    EXPECT_TRUE(QDir(dir).exists()) << dir;
  }

  {
    // Every part on: CNPJ, state registration (its digits), model, date, literal, in that order.
    ComponenteNFe c;
    TArquivosConfNFe& a = c.Conf().Arquivos();
    const QString base = Pasta(QStringLiteral("todas"));
    a.SepararPorCNPJ = true;
    a.SepararPorIE = true;
    a.SepararPorModelo = true;
    a.SetSepararPorMes(true);
    a.AdicionarLiteral = true;
    // The arguments are base, literal, CNPJ, state registration, date and model description, which
    // is not the order of the folders in the result. The registration "110.042.490-114" gives the
    // folder "110042490114".
    EXPECT_EQ(a.GetPath(base, QStringLiteral("Can"), QStringLiteral("11.222.333/0001-81"),
                        QStringLiteral("110.042.490-114"), marco, QStringLiteral("NFCe")),
              base + QStringLiteral("/11222333000181/110042490114/NFCe/202503/Can"));
    // No state registration, or one without digits: no folder for it; no model description: the
    // component's model name.
    for (const QString& ie : {QString(), QStringLiteral("ISENTO")})
      EXPECT_EQ(a.GetPath(base, QStringLiteral("Can"), QStringLiteral("11222333000181"), ie, marco),
                base + QStringLiteral("/11222333000181/NFe/202503/Can"))
          << ie.toStdString();
  }

  {
    // A model folder is appended even when it has no name: without a component and a description, an empty part.
    TConfiguracoes solta(nullptr);
    solta.Arquivos().SepararPorModelo = true;
    const QString base = Pasta(QStringLiteral("sem-modelo"));
    EXPECT_EQ(solta.Arquivos().GetPath(base, {}, {}, {}, marco), base + u'/');
  }

  {
    // Without a folder of its own a file goes under the saving folder.
    ComponenteNFe c;
    TArquivosConfNFe& a = c.Conf().Arquivos();
    const QString base = Pasta(QStringLiteral("salvar"));
    // The setter closes the path with a slash, and GetPath must not double it: the result has a
    // single one before "202503".
    a.SetPathSalvar(base);
    a.SetSepararPorMes(true);
    EXPECT_EQ(a.GetPath(QString(), {}, {}, {}, marco), base + QStringLiteral("/202503"));
  }

  // The order is fixed by the first call; a literal already at the end, in the same letters, is not repeated.
  ComponenteNFe c;
  TArquivosConfNFe& a = c.Conf().Arquivos();
  const QString base = Pasta(QStringLiteral("ordem"));
  a.AdicionarLiteral = true;
  // The base already ends in "Evento", so it comes back unchanged. The comparison respects case,
  // which is why the next call, with "evento", does get the literal added.
  EXPECT_EQ(a.GetPath(base + QStringLiteral("/Evento"), QStringLiteral("Evento"), {}, {}, marco), base + QStringLiteral("/Evento"));
  EXPECT_EQ(a.GetPath(base + QStringLiteral("/evento"), QStringLiteral("Evento"), {}, {}, marco),
            base + QStringLiteral("/evento/Evento"));
  // Switched on after the order was fixed, this flag has no effect: the CNPJ is passed in, yet the
  // result is just "/Inu". To use it, the part must be on before the first call or be put into
  // OrdenacaoPath.
  a.SepararPorCNPJ = true;
  EXPECT_EQ(a.GetPath(base, QStringLiteral("Inu"), QStringLiteral("11222333000181"), {}, marco), base + QStringLiteral("/Inu"));

  // Within the date part the date flags are read at each call.
  ComponenteNFe d;
  TArquivosConfNFe& datas = d.Conf().Arquivos();
  const QString baseDatas = Pasta(QStringLiteral("datas"));
  datas.SetSepararPorMes(true);
  EXPECT_EQ(datas.GetPath(baseDatas, {}, {}, {}, marco), baseDatas + QStringLiteral("/202503"));
  // Unlike the parts themselves, the shape of the date can change between calls: the same object
  // goes from "/202503" to "/2025/03/15" without a new order.
  datas.SepararPorAno = true;
  datas.SetSepararPorDia(true);
  EXPECT_EQ(datas.GetPath(baseDatas, {}, {}, {}, marco), baseDatas + QStringLiteral("/2025/03/15"));

  // An item of the order set from another takes its part: the CNPJ now comes where the literal was.
  ASSERT_EQ(a.OrdenacaoPath.Count(), 1);
  TOrdenacaoPathItem cnpj;
  cnpj.Item = opCNPJ;
  a.OrdenacaoPath.SetItem(0, cnpj);
  EXPECT_EQ(a.OrdenacaoPath.GetItem(0)->Item, opCNPJ);
  // The literal flag is still on and "Inu" is still passed, but no such folder appears. Once the
  // order exists, its items decide which parts are used, not the flags.
  EXPECT_EQ(a.GetPath(base, QStringLiteral("Inu"), QStringLiteral("11222333000181"), {}, marco),
            base + QStringLiteral("/11222333000181"));
}

TEST(Configuracoes, FoldersOfDocumentsEventsAndVoidings)
{
  const TDateTime marco = bv::FromQDate(QDate(2025, 3, 15));
  const QString cnpj = QStringLiteral("11222333000181");
  ComponenteNFe c;
  // The model is set to NFC-e so that a document folder named after the component's own model can
  // be told from the "NFe" fallback.
  c.Conf().Geral().SetModeloDF(moNFCe);
  TArquivosConfNFe& a = c.Conf().Arquivos();
  const QString base = Pasta(QStringLiteral("nfe"));
  a.PathNFe = base + QStringLiteral("/docs");
  a.PathEvento = base + QStringLiteral("/EVENTOS");
  a.PathInu = base + QStringLiteral("/inu");
  a.SepararPorCNPJ = true;
  a.SetSepararPorMes(true);
  a.AdicionarLiteral = true;
  // The document's literal comes from the model code: 65 gives "NFCe", and 0 stands for the
  // component's model, here NFC-e too. A code of neither kind, such as 57, gives no literal and
  // the path ends at the month.
  EXPECT_EQ(a.GetPathNFe(marco, cnpj, {}, 65), base + QStringLiteral("/docs/11222333000181/202503/NFCe"));
  EXPECT_EQ(a.GetPathNFe(marco, cnpj, {}, 0), base + QStringLiteral("/docs/11222333000181/202503/NFCe"));
  EXPECT_EQ(a.GetPathNFe(marco, cnpj, {}, 57), base + QStringLiteral("/docs/11222333000181/202503"));
  // Without a folder of its own the documents go under the saving folder; model 55 is "NFe".
  a.PathNFe.clear();
  a.SetPathSalvar(base + QStringLiteral("/salvar"));
  EXPECT_EQ(a.GetPathNFe(marco, cnpj, {}, 55), base + QStringLiteral("/salvar/11222333000181/202503/NFe"));
  a.PathNFe = base + QStringLiteral("/docs");
  // An event's literal has two levels, "Evento" and then the name of the event type, so the folder
  // made is two deep below the month.
  EXPECT_EQ(a.GetPathEvento(teCancelamento, cnpj, {}, marco),
            base + QStringLiteral("/EVENTOS/11222333000181/202503/Evento/Cancelamento"));
  EXPECT_TRUE(QDir(base + QStringLiteral("/EVENTOS/11222333000181/202503/Evento/Cancelamento")).exists())
      << "the event's folder is made with its parents";
  // A voiding's folder takes the month it is made in: the month read before or after the call.
  const auto NoMes = [](const std::function<QString()>& chamada, const QString& antes, const QString& depois) {
    const QString mes1 = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const QString pasta = chamada();
    const QString mes2 = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    EXPECT_TRUE(pasta == antes + mes1 + depois || pasta == antes + mes2 + depois) << pasta.toStdString();
  };
  NoMes([&] { return a.GetPathInu(cnpj); }, base + QStringLiteral("/inu/11222333000181/"), QStringLiteral("/Inu"));

  // A configuration without its component names the model "NFe".
  TConfiguracoesNFe solta(nullptr);
  solta.Arquivos().PathNFe = base + QStringLiteral("/solta");
  solta.Arquivos().AdicionarLiteral = true;
  solta.Arquivos().SetSepararPorMes(false);
  EXPECT_EQ(solta.Arquivos().GetPathNFe(marco, cnpj, {}, 0), base + QStringLiteral("/solta/NFe"));
  // Model 0 is the component's own model: an NF-e component's documents go to "NFe".
  ComponenteNFe nfe;
  nfe.Conf().Arquivos().PathNFe = base + QStringLiteral("/nfe55");
  nfe.Conf().Arquivos().AdicionarLiteral = true;
  EXPECT_EQ(nfe.Conf().Arquivos().GetPathNFe(marco, cnpj, {}, 0), base + QStringLiteral("/nfe55/NFe"));

  // With a folder per model (a new component, as the first request fixes the order): the documents' model
  // text, the component's model for events, the given model for voidings.
  ComponenteNFe porModelo;
  porModelo.Conf().Geral().SetModeloDF(moNFCe);
  TArquivosConfNFe& m = porModelo.Conf().Arquivos();
  m.PathNFe = base + QStringLiteral("/modelo");
  m.PathEvento = base + QStringLiteral("/modelo-ev");
  m.PathInu = base + QStringLiteral("/modelo-inu");
  m.SepararPorCNPJ = true;
  m.SepararPorModelo = true;
  m.SetSepararPorMes(true);
  // The literal is off here, so the model text appears as the model folder instead, between the
  // CNPJ and the month. Code 0 again takes the component's model, which makes it "NFCe" and not
  // "NFe".
  for (const auto& [modelo, pasta] : {std::pair{65, "NFCe"}, std::pair{55, "NFe"}, std::pair{0, "NFCe"}})
    EXPECT_EQ(m.GetPathNFe(marco, cnpj, {}, modelo), base + QStringLiteral("/modelo/11222333000181/") +
                                                          QLatin1String(pasta) + QStringLiteral("/202503"))
        << modelo;
  // An event has no model code of its own to pass, so its model folder comes from the component.
  // With the literal off there is no "Evento/Cancelamento" at the end.
  EXPECT_EQ(m.GetPathEvento(teCancelamento, cnpj, {}, marco),
            base + QStringLiteral("/modelo-ev/11222333000181/NFCe/202503"));
  // "NFe" is given although the component is set to NFC-e, which shows that the argument wins. The
  // month is the last part this time, so nothing follows it.
  NoMes([&] { return m.GetPathInu(cnpj, {}, QStringLiteral("NFe")); },
        base + QStringLiteral("/modelo-inu/11222333000181/NFe/"), QString());

  ComponenteNFe semLiteral;
  semLiteral.Conf().Arquivos().PathEvento = base + QStringLiteral("/ev2");
  // With no part switched on, the event's folder comes back exactly as configured.
  EXPECT_EQ(semLiteral.Conf().Arquivos().GetPathEvento(teCancelamento, cnpj, {}, marco), base + QStringLiteral("/ev2"));
}

TEST(Configuracoes, FoldersOfDownloadsAndTheParameterFile)
{
  const TDateTime marco = bv::FromQDate(QDate(2025, 3, 15));
  ComponenteNFe c;
  TArquivosConfNFe& a = c.Conf().Arquivos();
  const QString base = Pasta(QStringLiteral("down"));
  // PathDownload itself is left empty, so that the first download request has to fall back on the
  // saving folder.
  a.SetPathSalvar(base);
  a.AdicionarLiteral = true;
  a.SetSepararPorMes(true);
  // The base is taken from PathSalvar and kept; the name gives a folder of its letters and digits.
  EXPECT_EQ(a.GetPathDownload(QStringLiteral("Loja Ág. 1"), {}, {}, marco), base + QStringLiteral("/202503/Down"));
  // The request wrote the base into the setting. Later downloads use this stored value, including
  // its closing slash, and no longer depend on PathSalvar.
  EXPECT_EQ(a.DownloadDFe.PathDownload, base + u'/');
  // The folder for the name is not one of the ordered parts, so turning it on after the first
  // request still takes effect.
  a.DownloadDFe.SepararPorNome = true;
  // "Loja Ág. 1" becomes "Lojag1": the accented letter is dropped rather than turned into a plain
  // one, along with the spaces and the dot.
  EXPECT_EQ(a.GetPathDownload(QStringLiteral("Loja Ág. 1"), {}, {}, marco), base + QStringLiteral("/Lojag1/202503/Down"));
  const QString ev = a.GetPathDownloadEvento(teCancelamento, QString(), {}, {}, marco);
  // With an empty name there is no folder for it, though the flag is on. The event's literal takes
  // the place of "Down".
  EXPECT_EQ(ev, base + QStringLiteral("/202503/Evento/Cancelamento"));
  EXPECT_TRUE(QDir(ev).exists());
  // Without the literal an event's folder is the month's alone.
  {
    ComponenteNFe sem;
    TArquivosConfNFe& s = sem.Conf().Arquivos();
    const QString outra = Pasta(QStringLiteral("down-sem-literal"));
    s.SetPathSalvar(outra);
    s.SetSepararPorMes(true);
    EXPECT_EQ(s.GetPathDownloadEvento(teCancelamento, QString(), {}, {}, marco), outra + QStringLiteral("/202503"));
  }

  const QString params = base + QStringLiteral("/servicos.ini");
  try {
    // This must run before the file is created below. ADD_FAILURE is reached only if no exception
    // came, and the message is compared whole because it has to name the path that was not found.
    c.Conf().LerParams(params);
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Arquivo de Parâmetro não encontrado: ") + params);
  }
  QFile f(params);
  // The folder already exists because the GetPath calls above made subfolders in it; Pasta() alone
  // would have left nothing to write into.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The CRLF line ends are on purpose: the lines read back below must not carry a stray carriage
  // return.
  f.write("[NFCe_SP_H]\r\nStatusServico_4.00=https://sefaz.exemplo/status\r\n");
  // Closed before the configuration opens the file, so that the buffered text is on disk.
  f.close();
  c.Conf().LerParams(params);
  // value() gives an empty string when the list is too short, so a failed read shows as a mismatch
  // and not as an access out of range.
  EXPECT_EQ(c.Conf().WebServices().Params.value(0), "[NFCe_SP_H]");
  EXPECT_EQ(c.Conf().WebServices().Params.value(1), "StatusServico_4.00=https://sefaz.exemplo/status");

  // The services file named by IniServicos is read whole and trimmed.
  const QString servicos = Pasta(QStringLiteral("servicos")) + QStringLiteral("/servicos.ini");
  // Pasta() has just removed this folder, and opening a file for writing does not create the
  // folders above it.
  ASSERT_TRUE(QDir().mkpath(QFileInfo(servicos).path()));
  QFile g(servicos);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  // Blank lines and spaces surround the content on both sides. The list must come out with exactly
  // the two lines of text, so leaving any of them in would fail the comparison.
  g.write("\r\n  \r\n[NFCe_SP_H]\r\nStatusServico_4.00=https://sefaz.exemplo/status\r\n\r\n");
  g.close();
  c.Conf().Arquivos().SetIniServicos(servicos);
  c.Conf().WebServices().LerParams();
  EXPECT_EQ(c.Conf().WebServices().Params,
            (QStringList{QStringLiteral("[NFCe_SP_H]"), QStringLiteral("StatusServico_4.00=https://sefaz.exemplo/status")}));
}

} // namespace

namespace {

// Reads a file as raw bytes, so the tests can look for text without the INI reader in between. A
// file that cannot be opened gives an empty array, in which no text is found; the later check that
// "TagNT2018005=3" is present shows that there was something to read.
QByteArray LeArquivo(const QString& nome)
{
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Configuracoes, SettingsFileWithoutSecrets)
{
  const QString arquivo = Pasta(QStringLiteral("ini")) + QStringLiteral(".ini");
  // A file left by an earlier run could lend its keys to this one and hide a setting that is no
  // longer written.
  QFile::remove(arquivo);
  {
    // The block ends the writing component and its TIniFile before the file is opened again as raw
    // bytes, and makes sure that what is read later comes from the file alone.
    ComponenteNFe c;
    TConfiguracoesNFe& conf = c.Conf();
    conf.Geral().SetSSLLib(libWinCrypt);
    conf.Geral().SetModeloDF(moNFCe);
    conf.Geral().SetIdCSC(QStringLiteral("2"));
    conf.Geral().SetCSC(QStringLiteral("CODIGO-SECRETO-CSC"));
    conf.Geral().ForcarGerarTagRejeicao938 = fgtSempre;
    conf.WebServices().SetUF(QStringLiteral("MT"));
    conf.WebServices().Ambiente = taProducao;
    conf.WebServices().SetTimeOut(15000);
    conf.WebServices().SetProxyHost(QStringLiteral("proxy.loja"));
    conf.WebServices().SetProxyPass(QStringLiteral("senha-do-proxy"));
    conf.Certificados().SetNumeroSerie(QStringLiteral("ab12"));
    conf.Certificados().SetSenha("senha-do-certificado");
    conf.Arquivos().SetSepararPorDia(true);
    conf.Arquivos().PathEvento = QStringLiteral("/dados/EVENTOS");
    conf.RespTec().IdCSRT = 3;
    conf.RespTec().CSRT = QStringLiteral("CSRT-SECRETO");
    bv::ini::TIniFile ini(arquivo);
    conf.GravarIni(ini);
  }
  const QByteArray texto = LeArquivo(arquivo);
  // Looks for the secrets as text and also for the key itself, since even an empty password key
  // would show that passwords are being filed.
  for (const char* segredo : {"senha-do-proxy", "senha-do-certificado", "CODIGO-SECRETO-CSC", "CSRT-SECRETO", "Senha="})
    EXPECT_FALSE(texto.contains(segredo)) << segredo << " in\n" << texto.constData();
  // LerIni accepts passwords in Base64, so a secret written in that form would pass the plain
  // search above and is looked for separately.
  for (const char* segredo : {"senha-do-proxy", "senha-do-certificado"})
    EXPECT_FALSE(texto.contains(QByteArray(segredo).toBase64())) << segredo;
  {
    // Not even scrambled with a key of the configuration's own.
    const QString comChave = Pasta(QStringLiteral("ini-chave")) + QStringLiteral(".ini");
    QFile::remove(comChave);
    ComponenteNFe c;
    c.Conf().ChaveCryptINI = "chave-do-ini";
    c.Conf().WebServices().SetProxyHost(QStringLiteral("proxy.loja"));
    c.Conf().WebServices().SetProxyPass(QStringLiteral("senha-do-proxy"));
    c.Conf().Certificados().SetSenha("senha-do-certificado");
    {
      bv::ini::TIniFile ini(comChave);
      c.Conf().GravarIni(ini);
    }
    const QByteArray escrito = LeArquivo(comChave);
    EXPECT_FALSE(escrito.contains("Senha=")) << escrito.constData();
  }
  // The first rejection switch goes under the key of its technical note.
  EXPECT_TRUE(texto.contains("TagNT2018005=3")) << texto.constData();

  // A fresh component, so values other than the defaults can have come only from the file.
  ComponenteNFe lido;
  TConfiguracoesNFe& conf = lido.Conf();
  bv::ini::TIniFile ini(arquivo);
  conf.LerIni(ini);
  EXPECT_EQ(conf.Geral().SSLLib(), libWinCrypt);
  // Reading the file goes through to the facade, as setting by hand does: the libraries, the
  // timeout, the proxy and the serial number are checked there.
  EXPECT_EQ(lido.SSL().SSLXmlSignLib(), xsLibXml2);
  EXPECT_EQ(conf.Geral().ModeloDF(), moNFCe);
  // The id of the security code is filed in its six-digit form, while the code itself is not.
  // After reading, the one is known and the other has to be supplied by the program.
  EXPECT_EQ(conf.Geral().IdCSC(), "000002");
  EXPECT_TRUE(conf.Geral().CSC().isEmpty());
  EXPECT_EQ(conf.Geral().ForcarGerarTagRejeicao938, fgtSempre);
  EXPECT_EQ(conf.WebServices().UF(), "MT");
  EXPECT_EQ(conf.WebServices().Ambiente, taProducao);
  EXPECT_EQ(lido.SSL().TimeOut, 15000);
  EXPECT_EQ(lido.SSL().ProxyHost, "proxy.loja");
  EXPECT_EQ(lido.SSL().NumeroSerie(), "AB12");
  EXPECT_TRUE(conf.Certificados().Senha().isEmpty());
  // The day was switched on before saving, and the month that came on with it must survive the
  // file as well.
  EXPECT_TRUE(conf.Arquivos().SepararPorMes());
  EXPECT_EQ(conf.Arquivos().PathEvento, "/dados/EVENTOS");
  EXPECT_EQ(conf.RespTec().IdCSRT, 3);
  // A file without the key leaves the security code already set.
  conf.Geral().SetCSC(QStringLiteral("CSC-DA-LOJA"));
  conf.LerIni(ini);
  EXPECT_EQ(conf.Geral().CSC(), "CSC-DA-LOJA");

  // A file of an older installation: the password as Base64, an environment out of range.
  ini.WriteString(QStringLiteral("DFe"), QStringLiteral("Senha"), QString::fromLatin1(QByteArray("antiga").toBase64()));
  // A security code written into the file by hand is read, trimmed; its id, made six digits.
  ini.WriteString(QStringLiteral("NFe"), QStringLiteral("CSC"), QStringLiteral(" CSC-DO-ARQUIVO "));
  // The writes go to the TIniFile that LerIni reads next, so the file can be altered step by step
  // without being opened again.
  ini.WriteString(QStringLiteral("NFe"), QStringLiteral("IdCSC"), QStringLiteral("7"));
  // Without a key of its own, the proxy's password is scrambled with the proxy's host.
  ini.WriteString(QStringLiteral("Proxy"), QStringLiteral("Senha"),
                  QString::fromLatin1(StrCrypt("senha-antiga", "proxy.loja").toBase64()));
  // Only 0 and 1 are environment numbers in the file; 2, the homologation code, is not.
  for (const char* ambiente : {"-1", "2", "7"}) {
    ini.WriteString(QStringLiteral("NFe"), QStringLiteral("Ambiente"), QString::fromLatin1(ambiente));
    try {
      conf.LerIni(ini);
      ADD_FAILURE() << ambiente;
    } catch (const EKitConversaoEnumeradoException& e) {
      EXPECT_EQ(e.Message(), QString::fromLatin1(ambiente) + " não é valor válido para TKitTipoAmbiente");
    }
  }
  // The loop leaves the environment at 7. With false as second argument an out-of-range value is
  // passed over instead of refused: the remaining settings are read and the environment keeps
  // taProducao.
  conf.LerIni(ini, false);
  EXPECT_EQ(conf.Certificados().Senha(), "antiga");
  EXPECT_EQ(conf.Geral().CSC(), "CSC-DO-ARQUIVO");
  EXPECT_EQ(conf.Geral().IdCSC(), "000007");
  EXPECT_EQ(conf.WebServices().ProxyPass(), "senha-antiga");
  // A password that was unscrambled on reading has to reach the facade in clear form, like one
  // given to the setter.
  EXPECT_EQ(lido.SSL().ProxyPass, "senha-antiga");
  EXPECT_EQ(conf.WebServices().Ambiente, taProducao);

  // With a key of the configuration's own, both passwords are read scrambled with it.
  conf.ChaveCryptINI = "chave-do-ini";
  // Scrambled bytes need not be printable, so they are stored in Base64. Reading undoes that first
  // and then removes the scrambling with the key, which must be set before LerIni is called.
  ini.WriteString(QStringLiteral("DFe"), QStringLiteral("Senha"),
                  QString::fromLatin1(StrCrypt("senha-cifrada", "chave-do-ini").toBase64()));
  ini.WriteString(QStringLiteral("Proxy"), QStringLiteral("Senha"),
                  QString::fromLatin1(StrCrypt("proxy-cifrada", "chave-do-ini").toBase64()));
  conf.LerIni(ini, false);
  EXPECT_EQ(conf.Certificados().Senha(), "senha-cifrada");
  EXPECT_EQ(lido.SSL().Senha(), "senha-cifrada");
  EXPECT_EQ(conf.WebServices().ProxyPass(), "proxy-cifrada");
}

// The document groups' own settings: their defaults, and each one copied and filed under its own key, so a
// setting dropped or read into another shows.
TEST(Configuracoes, TheDocumentGroupsOwnSettingsAreCopiedAndFiled)
{
  ComponenteNFe origem;
  TConfiguracoesNFe& a = origem.Conf();
  TGeralConfNFe& g = a.Geral();
  TArquivosConfNFe& f = a.Arquivos();
  EXPECT_FALSE(g.AtualizarXMLCancelado);
  EXPECT_EQ(g.IdCSC(), "");
  EXPECT_EQ(g.CSC(), "");
  EXPECT_FALSE(f.EmissaoPathNFe);
  EXPECT_FALSE(f.SalvarEvento);
  EXPECT_FALSE(f.SalvarApenasNFeProcessadas);
  EXPECT_FALSE(f.NormatizarMunicipios);
  // Empty only if all four paths are, so a single check covers them.
  EXPECT_EQ(f.PathNFe + f.PathInu + f.PathEvento + f.PathArquivoMunicipios, "");

  // The values below differ from the defaults just checked, so a setting that is not carried over
  // shows as its default.
  g.SetModeloDF(moNFCe);
  g.VersaoDF = ve310;
  g.AtualizarXMLCancelado = true;
  g.SetIdCSC(QStringLiteral("7"));
  g.SetCSC(QStringLiteral("CODIGO-CSC"));
  g.VersaoQRCode = veqr300;
  g.CamposFatObrigatorios = false;
  // The two rejection switches have the same type and the same default. Giving them different
  // values makes an exchange of the two visible.
  g.ForcarGerarTagRejeicao938 = fgtSomenteProducao;
  g.ForcarGerarTagRejeicao906 = fgtSomenteHomologacao;
  f.EmissaoPathNFe = true;
  f.SalvarEvento = true;
  f.SalvarApenasNFeProcessadas = true;
  f.NormatizarMunicipios = true;
  f.PathNFe = QStringLiteral("/dados/nfe");
  f.PathInu = QStringLiteral("/dados/inu");
  f.PathEvento = QStringLiteral("/dados/eventos");
  f.PathArquivoMunicipios = QStringLiteral("/dados/municipios.json");

  // One set of checks serves both routes, copying and filing. They differ in a single point, the
  // security code: a copy carries it and a file does not, and comCSC says which to expect.
  const auto confere = [](const TConfiguracoesNFe& c, bool comCSC) {
    const TGeralConfNFe& cg = c.Geral();
    const TArquivosConfNFe& ca = c.Arquivos();
    EXPECT_EQ(cg.ModeloDF(), moNFCe);
    EXPECT_EQ(cg.ModeloDFCodigo(), 65);
    EXPECT_EQ(cg.VersaoDF, ve310);
    EXPECT_TRUE(cg.AtualizarXMLCancelado);
    EXPECT_EQ(cg.IdCSC(), "000007");
    EXPECT_EQ(cg.CSC(), comCSC ? "CODIGO-CSC" : "");
    EXPECT_EQ(cg.VersaoQRCode, veqr300);
    EXPECT_FALSE(cg.CamposFatObrigatorios);
    EXPECT_EQ(cg.ForcarGerarTagRejeicao938, fgtSomenteProducao);
    EXPECT_EQ(cg.ForcarGerarTagRejeicao906, fgtSomenteHomologacao);
    EXPECT_TRUE(ca.EmissaoPathNFe);
    EXPECT_TRUE(ca.SalvarEvento);
    EXPECT_TRUE(ca.SalvarApenasNFeProcessadas);
    EXPECT_TRUE(ca.NormatizarMunicipios);
    EXPECT_EQ(ca.PathNFe, "/dados/nfe");
    EXPECT_EQ(ca.PathInu, "/dados/inu");
    EXPECT_EQ(ca.PathEvento, "/dados/eventos");
    EXPECT_EQ(ca.PathArquivoMunicipios, "/dados/municipios.json");
  };
  {
    // The checks sit in a shared lambda, so the trace is what tells a failed copy from a failed
    // read in the output.
    SCOPED_TRACE("copied");
    ComponenteNFe destino;
    destino.Conf().Assign(a);
    confere(destino.Conf(), true);
  }

  const QString arquivo = Pasta(QStringLiteral("proprias")) + QStringLiteral(".ini");
  QFile::remove(arquivo);
  {
    bv::ini::TIniFile ini(arquivo);
    a.GravarIni(ini);
  }
  const bv::ini::TIniFile ini(arquivo);
  // Flags and enumerations are filed as numbers: ve310 as 2, veqr300 as 3, fgtSomenteProducao as 1
  // and fgtSomenteHomologacao as 2. Renumbering an enumeration would therefore change the meaning
  // of files already written.
  const struct {
    const char* chave;
    const char* valor;
  } chaves[] = {{"IdCSC", "000007"},
                {"ModeloDF", "1"},
                {"VersaoDF", "2"},
                {"AtualizarXMLCancelado", "1"},
                {"VersaoQRCode", "3"},
                {"CamposFatObrigatorios", "0"},
                {"TagNT2018005", "1"},
                {"ForcarGerarTagRejeicao906", "2"},
                {"SalvarEvento", "1"},
                {"SalvarApenasNFeProcessadas", "1"},
                {"EmissaoPathNFe", "1"},
                {"NormatizarMunicipios", "1"},
                {"PathNFe", "/dados/nfe"},
                {"PathInu", "/dados/inu"},
                {"PathEvento", "/dados/eventos"},
                {"PathArquivoMunicipios", "/dados/municipios.json"}};
  // The fallback text tells a missing key from one that is present but empty.
  for (const auto& k : chaves)
    EXPECT_EQ(ini.ReadString(QStringLiteral("NFe"), QLatin1String(k.chave), QStringLiteral("<ausente>")), k.valor)
        << k.chave;
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("NFe"), QStringLiteral("CSC")));
  {
    SCOPED_TRACE("read back");
    ComponenteNFe lido;
    lido.Conf().LerIni(ini);
    confere(lido.Conf(), false);
  }
}

// Each of the document groups' own flags and enumerations reaches its own member when copied and when filed and
// read back: one flag on at a time, and the enumerations at values no two of them share in every row.
TEST(Configuracoes, TheDocumentGroupsOwnSettingsAreNotTakenForOneAnother)
{
  // With all flags on, as in the previous test, a flag read from its neighbour's key would go
  // unnoticed. Here one is on in each row, so a mix-up puts the 1 in the wrong place of the list.
  const struct {
    bool emissao, evento, processadas, municipios;
    TpcnModeloDF modelo;
    TpcnVersaoDF versao;
    TpcnVersaoQrCode qrcode;
    TForcarGeracaoTag tag938, tag906;
  } linhas[] = {
      {true, false, false, false, moNFCe, ve200, veqr300, fgtSomenteHomologacao, fgtSomenteProducao},
      {false, true, false, false, moNFe, ve300, veqr200, fgtSempre, fgtSomenteHomologacao},
      {false, false, true, false, moNFCe, ve200, veqr300, fgtSomenteHomologacao, fgtSomenteProducao},
      {false, false, false, true, moNFe, ve300, veqr200, fgtSempre, fgtSomenteHomologacao},
  };
  // Turns the nine settings into a list of numbers, so one comparison shows them side by side. The
  // list of expected values further down must keep the same order.
  const auto valores = [](const TConfiguracoesNFe& c) {
    const TGeralConfNFe& g = c.Geral();
    const TArquivosConfNFe& a = c.Arquivos();
    return QList<int>{a.EmissaoPathNFe, a.SalvarEvento,  a.SalvarApenasNFeProcessadas, a.NormatizarMunicipios,
                      g.ModeloDF(),     g.VersaoDF,      g.VersaoQRCode,               g.ForcarGerarTagRejeicao938,
                      g.ForcarGerarTagRejeicao906};
  };
  const QString pasta = Pasta(QStringLiteral("uma-a-uma"));
  // The files of this test go inside the folder, which Pasta() has removed, so it must be made
  // first.
  ASSERT_TRUE(QDir().mkpath(pasta));
  int n = 0;
  for (const auto& l : linhas) {
    SCOPED_TRACE(n);
    ComponenteNFe origem;
    TConfiguracoesNFe& a = origem.Conf();
    a.Arquivos().EmissaoPathNFe = l.emissao;
    a.Arquivos().SalvarEvento = l.evento;
    a.Arquivos().SalvarApenasNFeProcessadas = l.processadas;
    a.Arquivos().NormatizarMunicipios = l.municipios;
    a.Geral().SetModeloDF(l.modelo);
    a.Geral().VersaoDF = l.versao;
    a.Geral().VersaoQRCode = l.qrcode;
    a.Geral().ForcarGerarTagRejeicao938 = l.tag938;
    a.Geral().ForcarGerarTagRejeicao906 = l.tag906;
    const QList<int> esperados{l.emissao, l.evento, l.processadas, l.municipios, l.modelo, l.versao, l.qrcode,
                               l.tag938,  l.tag906};
    ComponenteNFe copia;
    copia.Conf().Assign(a);
    EXPECT_EQ(valores(copia.Conf()), esperados) << "copied";
    // The number goes up here, after the trace has used it, so row 0 is traced as 0 and filed in
    // "0.ini". A file for each row keeps the keys of one from reaching the next.
    const QString arquivo = pasta + QStringLiteral("/%1.ini").arg(n++);
    {
      bv::ini::TIniFile ini(arquivo);
      a.GravarIni(ini);
    }
    ComponenteNFe lido;
    // The temporary TIniFile lives until the end of this statement, long enough for the whole
    // read.
    lido.Conf().LerIni(bv::ini::TIniFile(arquivo));
    EXPECT_EQ(valores(lido.Conf()), esperados) << "read back";
  }
}

// The document kind's own keys live in the section the configuration is named with, and nowhere without one.
// The keys of the settings file by name: the shared sections whole, and the keys of the document kind's section
// that are not named after their property.
TEST(Configuracoes, TheKeysOfTheSettingsFile)
{
  const QString arquivo = Pasta(QStringLiteral("chaves")) + QStringLiteral(".ini");
  QFile::remove(arquivo);
  {
    ComponenteNFe c;
    bv::ini::TIniFile ini(arquivo);
    c.Conf().GravarIni(ini);
  }
  const bv::ini::TIniFile ini(arquivo);
  // Sorted because the place of a key within its section does not matter here; the expected lists
  // are in alphabetical order for the same reason.
  const auto chaves = [&](const char* secao) {
    QStringList l = ini.ReadSection(QLatin1String(secao));
    l.sort();
    return l;
  };
  // Compared as whole lists, so an extra key fails as much as a missing one. The configuration is
  // fresh, which also shows that settings still at their default are written.
  EXPECT_EQ(chaves("DFe"), (QStringList{"ArquivoPFX", "DadosPFX", "NumeroSerie", "SSLCryptLib", "SSLHttpLib",
                                        "SSLXmlSignLib", "TimeZone.Modo", "TimeZone.Str", "UF", "URLPFX",
                                        "VerificarValidade"}));
  EXPECT_EQ(chaves("Proxy"), (QStringList{"Porta", "Servidor", "Usuario"}));
  const QStringList nfe = chaves("NFe");
  for (const char* chave : {"SalvarGer", "SalvarWS", "SalvarArq", "Timeout", "TimeoutPorThread", "Download.PathDownload",
                            "Download.SepararPorNome", "FormaEmissao", "Tentativas", "PathSalvar", "SepararPorMes"})
    EXPECT_TRUE(nfe.contains(QLatin1String(chave))) << chave;
  // The search respects case, so "TimeOut" must be absent while "Timeout" is present. Others have
  // no key because they follow from what is filed: SSLLib from the three libraries, and the codes
  // from the state, the environment and the emission type.
  for (const char* propriedade : {"Salvar", "TimeOut", "TimeOutPorThread", "SSLLib", "Params", "ResourceName",
                                  "OrdenacaoPath", "UFCodigo", "AmbienteCodigo", "FormaEmissaoCodigo"})
    EXPECT_FALSE(nfe.contains(QLatin1String(propriedade))) << propriedade;
}

TEST(Configuracoes, TheOwnKeysGoInTheSectionOfTheDocumentKind)
{
  // Runs once with no section name and once with a named section. The two settings below were
  // chosen for where they go: the state into the shared "DFe" section, the number of attempts into
  // the document kind's own.
  for (const QString& secao : {QString(), QStringLiteral("CTe")}) {
    SCOPED_TRACE(secao.toStdString());
    const QString arquivo = Pasta(QStringLiteral("secao")) + QStringLiteral(".ini");
    QFile::remove(arquivo);
    auto conf = TConfiguracoes::CreateNomearSessao(nullptr, secao);
    EXPECT_EQ(conf->SessaoIni(), secao);
    conf->WebServices().SetUF(QStringLiteral("MT"));
    conf->WebServices().SetTentativas(7);
    {
      bv::ini::TIniFile ini(arquivo);
      conf->GravarIni(ini);
    }
    const bv::ini::TIniFile ini(arquivo);
    EXPECT_EQ(ini.ReadString(QStringLiteral("DFe"), QStringLiteral("UF")), "MT");
    // The section must appear only if the configuration was given its name; an unnamed one leaves
    // no trace of it in the file.
    EXPECT_EQ(ini.ReadSections().contains(QStringLiteral("CTe")), !secao.isEmpty());
    // The reader is named "CTe" in both rounds. A file from the unnamed configuration has no such
    // section, so the attempts stay at the default of 5, while the named one brings back 7. The
    // state is read either way, from the shared section.
    auto lida = TConfiguracoes::CreateNomearSessao(nullptr, QStringLiteral("CTe"));
    lida->LerIni(ini);
    EXPECT_EQ(lida->WebServices().UF(), "MT");
    EXPECT_EQ(lida->WebServices().Tentativas(), secao.isEmpty() ? 5 : 7);
  }
}

} // namespace

} // namespace test_KitDFeConfiguracoes
