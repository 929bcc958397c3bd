// The download component and the program update against a fake update service over HTTPS: the version
// queries, the updater found, refreshed or started, and packages that are unsigned, tampered with or
// climb out of the folder refused with the old updater put back.
#include "frame/bvInstalacao.h"
#include "maintenance/bvGanchosAtualizacao.h"
#include "maintenance/bvStatusAtualizacao.h"
#include "maintenance/cDownload.h"
#include "maintenance/uAtualizacaoAPI.h"

#include "platform/os/bvVersaoArquivo.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestDb.h"
#include "support/bvTestLog.h"
#include "support/bvTestMain.h"
#include "support/fakes/bvFakeHttps.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QUrlQuery>
#include <algorithm>

#include <gtest/gtest.h>
#include <deque>
#include <utility>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sys/stat.h>
#include <zip.h>

namespace test_atualizacao_api {

using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakeHttps;
using bvtest::fakes::RequisicaoHttp;
using bvtest::fakes::RespostaHttp;

namespace {

const QString kPdv172 = QStringLiteral(BV_PROGRAMA_pdv_172);
const QString kAtualizador12 = QStringLiteral(BV_PROGRAMA_atualizador_12);
const QString kAtualizador13 = QStringLiteral(BV_PROGRAMA_atualizador_13);
const QString kAtualizador14 = QStringLiteral(BV_PROGRAMA_atualizador_14);
const QString kAtualizador15 = QStringLiteral(BV_PROGRAMA_atualizador_15);
const QString kPdvNomes = QStringLiteral(BV_PROGRAMA_pdv_nomes);
const QString kAtualizadorMinusculo = QStringLiteral(BV_PROGRAMA_atualizador_minusculo);
const QString kAtualizadorOutraEmpresa = QStringLiteral(BV_PROGRAMA_atualizador_outra_empresa);

QByteArray Le(const QString& f)
{
  QFile a(f);
  return a.open(QIODevice::ReadOnly) ? a.readAll() : QByteArray();
}

void Grava(const QString& f, const QByteArray& dados)
{
  QFile a(f);
  ASSERT_TRUE(a.open(QIODevice::WriteOnly));
  a.write(dados);
}

void CopiaExecutavel(const QString& de, const QString& para)
{
  QFile::remove(para);
  ASSERT_TRUE(QFile::copy(de, para));
  ::chmod(QFile::encodeName(para).constData(), 0755);
}

// An Ed25519 key of the test: signs packages; its public half is the installation's key.
struct Chave {
  EVP_PKEY* k = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
  ~Chave() { EVP_PKEY_free(k); }
  QByteArray Assina(const QByteArray& dados) const
  {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned char sig[64];
    size_t n = sizeof sig;
    EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, k);
    EVP_DigestSign(ctx, sig, &n, reinterpret_cast<const unsigned char*>(dados.constData()), size_t(dados.size()));
    EVP_MD_CTX_free(ctx);
    return QByteArray(reinterpret_cast<const char*>(sig), qsizetype(n)).toBase64();
  }
  void GravaPublica(const QString& arquivo) const
  {
    BIO* b = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(b, k);
    char* p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    Grava(arquivo, QByteArray(p, n));
    BIO_free(b);
  }
};

// A zip archive: entries by name with their content; mode 0 gives no unix attributes, S_IFLNK a link.
struct EntradaZip {
  QString nome;
  QByteArray conteudo;
  mode_t modo = S_IFREG | 0755;
};
QByteArray Zip(const QString& arquivo, const std::vector<EntradaZip>& entradas)
{
  int erro = 0;
  zip_t* z = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
  std::deque<QByteArray> copias; // zip_close reads the bytes
  for (const EntradaZip& e : entradas) {
    const QByteArray& copia = copias.emplace_back(e.conteudo);
    zip_source_t* s = zip_source_buffer(z, copia.constData(), zip_uint64_t(copia.size()), 0);
    const zip_int64_t i = zip_file_add(z, e.nome.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    zip_file_set_external_attributes(z, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, zip_uint32_t(e.modo) << 16);
  }
  zip_close(z);
  return Le(arquivo);
}

class AtualizacaoAPI : public ::testing::Test {
public:
  void SetUp() override
  {
    static int n = 0;
    base = bvtest::TempDir() + QStringLiteral("/api%1").arg(++n);
    programa = base + QStringLiteral("/programa");
    QDir().mkpath(programa);
    certificados = std::make_unique<CertificadosTeste>(base + QStringLiteral("/tls"));
    servico = std::make_unique<FakeHttps>(*certificados);
    servico->RespondeCom([this](const RequisicaoHttp& r) { return Responde(r); });
    servico->Start();
    chave.GravaPublica(base + QStringLiteral("/chave.pem"));
    auto& c = bv::maint::ConfigAtualizacaoAPI();
    c = {};
    c.Endereco = servico->Url() + QStringLiteral("/api");
    c.Usuario = QStringLiteral("brivant");
    c.Senha = QStringLiteral("senha-do-servico");
    c.ChavePublica = base + QStringLiteral("/chave.pem");
    c.Ca = certificados->Ca;
    c.PastaPrograma = programa;
    c.Executavel = kPdv172;
    // The bound only turns a service that never answers into a failure.
    c.TempoRespostaMs = 5 * 60 * 1000;
    bv::maint::LiberaAtualizacaoAPI();
    static const auto padrao = bv::maint::IniciaPrograma;
    iniciaProgramaPadrao = padrao;
    bv::maint::IniciaPrograma = [this](const QString& p) {
      iniciados << QFileInfo(p).fileName();
      return true;
    };
  }
  void TearDown() override
  {
    bv::maint::LiberaAtualizacaoAPI();
    bv::maint::ConfigAtualizacaoAPI() = {};
  }

  // A download into `pasta` of the program's folder whose start and end are written down in `eventos`.
  void Prepara(TCDownload& d, const QString& pasta, QStringList& eventos) const
  {
    d.CaCertificados = certificados->Ca;
    d.PastaPrograma = programa;
    d.PastaDownload = pasta;
    d.OnIniciaDownload = [&eventos](const QString& n, qint64 t) {
      eventos << QStringLiteral("inicia %1 %2").arg(n).arg(t);
    };
    d.OnTerminarDownload = [&eventos](bool c, bool s, const QString& a) {
      eventos << QStringLiteral("fim %1 %2 [%3]").arg(c).arg(s).arg(a);
    };
  }

  RespostaHttp Responde(const RequisicaoHttp& r)
  {
    std::lock_guard l(m);
    if (r.Caminho == "/api/getversao") {
      if (r.Metodo != "GET") return {405, "so GET"};
      if (r.Cabecalho("Authorization") != "Basic " + QByteArray("brivant:senha-do-servico").toBase64())
        return {401, "sem acesso"};
      const QString projeto = QUrlQuery(QString::fromUtf8(r.Alvo.mid(r.Alvo.indexOf('?') + 1)))
                                  .queryItemValue(QStringLiteral("projeto"), QUrl::FullyDecoded);
      consultas << projeto;
      if (projeto == u"Sem Corpo") return {200, ""};
      if (projeto == u"Criado") return {201, "{\"codprogramas\":31,\"versao\":16}", "application/json"};
      if (projeto == u"Completo")
        return {200,
                "{\"codprogramas\":31,\"nomeprograma\":\"Atualizador\",\"obs\":\"Nota\",\"versao\":16,"
                "\"projeto\":\"Completo\",\"url\":\"https://pacotes/a.zip\",\"nomeexe\":\"Atual.exe\"}",
                "application/json"};
      if (projeto == u"Truncado") return {200, "{\"codprogramas\":31,\"versao\":", "application/json"};
      if (!versoes.contains(projeto)) return {404, ""};
      return {200, QStringLiteral("{\"codprogramas\":7,\"nomeprograma\":\"%1\",\"versao\":%2,\"projeto\":\"%1\","
                                  "\"url\":\"%3\",\"nomeexe\":\"%1\"}")
                       .arg(projeto).arg(versoes.value(projeto))
                       .arg(urlEmBranco ? QStringLiteral("  ") : servico->Url() + QStringLiteral("/pacotes/atualizador.zip"))
                       .toUtf8(), "application/json"};
    }
    if (r.Caminho == "/pacotes/atualizador.zip") {
      if (r.Metodo == "GET") ++downloads;
      if (pacoteAusente) return {404, "nada"};
      RespostaHttp resposta{200, pacote, "application/zip"};
      resposta.AtrasoMs = atrasoPacoteMs;
      return resposta;
    }
    if (r.Caminho == "/pacotes/atualizador.zip.sig") {
      if (aoPedirAssinatura) aoPedirAssinatura();
      return assinatura.isEmpty() ? RespostaHttp{404, ""} : RespostaHttp{200, assinatura};
    }
    return {404, "nada"};
  }

  // The package of the given updater, signed (or with the given signature).
  void Pacote(const QString& atualizador, std::vector<EntradaZip> extras = {})
  {
    extras.insert(extras.begin(), {QStringLiteral("TaliscopeAtualizacao"), Le(atualizador)});
    std::lock_guard l(m);
    pacote = Zip(base + QStringLiteral("/pacote.zip"), extras);
    assinatura = chave.Assina(pacote);
  }

  bool EsperaDownload()
  {
    return QTest::qWaitFor([] { return !bv::maint::BaixaAtualizadorEmAndamento(); }, 5 * 60 * 1000);
  }

  QString base, programa;
  std::unique_ptr<CertificadosTeste> certificados;
  std::unique_ptr<FakeHttps> servico;
  Chave chave;
  std::mutex m;
  QMap<QString, int> versoes;
  QStringList consultas;
  QByteArray pacote, assinatura;
  int downloads = 0;
  QStringList iniciados;
  int atrasoPacoteMs = 0;                  // the package's body comes this late
  bool pacoteAusente = false;              // the package's address answers 404
  bool urlEmBranco = false;                // the service's answers give a blank package address
  std::function<void()> aoPedirAssinatura; // runs as the installer asks for the package's signature
  std::function<bool(const QString&)> iniciaProgramaPadrao; // the real start, replaced in every test
};

TEST_F(AtualizacaoAPI, VersionResourceAndTheProgramsVersion)
{
  const auto v = bv::os::LeRecursoVersao(kAtualizador15);
  EXPECT_EQ(v.value("ProductName"), "TaliscopeAtualizacao");
  EXPECT_EQ(v.value("FileVersion"), "15.2.0.1");
  TArquivoInfo i(kAtualizador15);
  EXPECT_EQ(i.Versao(), 15);
  EXPECT_EQ(i.CompanyName(), "Brivant");
  // The resource is read once, at the first entry asked for: a file replaced afterwards is not read again.
  const QString trocado = programa + QStringLiteral("/trocado");
  CopiaExecutavel(kAtualizador14, trocado);
  TArquivoInfo lido(trocado);
  EXPECT_EQ(lido.Versao(), 14);
  CopiaExecutavel(kAtualizador15, trocado);
  EXPECT_EQ(QString::number(lido.Versao()) + ' ' + lido.InternalName(), "14 " + TArquivoInfo(kAtualizador14).InternalName());
  EXPECT_EQ(TArquivoInfo(trocado).Versao(), 15);
  EXPECT_TRUE(bv::os::LeRecursoVersao(base + QStringLiteral("/chave.pem")).isEmpty()) << "no ELF file";
  EXPECT_EQ(bv::maint::VersaoPrograma(), "TaliscopePDV : 172");
  bv::maint::ConfigAtualizacaoAPI().Executavel = base + QStringLiteral("/chave.pem");
  EXPECT_EQ(bv::maint::VersaoPrograma(), " : 0") << "no version resource";
  // No name, no question; an answer 200 without a body is no answer.
  EXPECT_FALSE(bv::maint::PossuiAtualizacaoAPI());
  EXPECT_TRUE(consultas.isEmpty());
  EXPECT_EQ(bv::maint::ConsultaVersaoAPI(QStringLiteral("Sem Corpo")), nullptr);
  EXPECT_EQ(consultas, QStringList{"Sem Corpo"}) << "the name goes URL-encoded and comes back whole";
}

// Each entry of the version resource is read under its own name: the program is asked for by its internal
// name and shows its description; a version that is no number is 0; the updater's product name is compared
// with its letters' case, so a program named in other letters is not taken for it.
TEST_F(AtualizacaoAPI, EachVersionEntryIsReadUnderItsOwnName)
{
  TArquivoInfo i(kPdvNomes);
  EXPECT_EQ(QStringList({i.Description(), i.InternalName(), i.ProductName(), QString::number(i.Versao())}),
            QStringList({"Frente de Caixa", "TaliscopePDV", "TaliscopeFrente", "172"}));
  bv::maint::ConfigAtualizacaoAPI().Executavel = kPdvNomes;
  versoes[QStringLiteral("TaliscopePDV")] = 173;
  EXPECT_TRUE(bv::maint::PossuiAtualizacaoAPI());
  EXPECT_EQ(consultas, QStringList{"TaliscopePDV"});
  EXPECT_EQ(bv::maint::VersaoPrograma(), "Frente de Caixa : 172");

  EXPECT_EQ(TArquivoInfo(kAtualizadorMinusculo).Versao(), 0);
  CopiaExecutavel(kAtualizadorMinusculo, programa + QStringLiteral("/taliscopeatualizacao-velho"));
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/TaliscopeAtualizacao"));
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 14;
  bv::maint::ChamaAtualizador();
  EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
  EXPECT_EQ(downloads, 0);
}

// The service is reached with the installation's settings: its address, its authorities and its password,
// the user "brivant" when none is given; another user is refused by the service.
TEST_F(AtualizacaoAPI, TheServiceIsReachedWithTheInstallationsSettings)
{
  const bv::app::TConfigInstalacao guardada = bv::app::ConfigInstalacao();
  versoes[QStringLiteral("TaliscopePDV")] = 173;
  const QString ini = base + QStringLiteral("/instalacao.ini");
  for (const char* usuario : {"", "outro"}) {
    SCOPED_TRACE(usuario);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[atualizacao]\nendereco= %1/api \nsenha=senha-do-servico\nca=%2\n%3")
                .arg(servico->Url(), certificados->Ca,
                     *usuario ? QStringLiteral("usuario=%1\n").arg(QString::fromUtf8(usuario)) : QString())
                .toUtf8());
    f.close();
    bv::app::CarregaConfigInstalacao(ini);
    bv::maint::CarregaConfigAtualizacaoAPI();
    EXPECT_EQ(bv::maint::ConfigAtualizacaoAPI().Usuario, *usuario ? QString::fromUtf8(usuario) : "brivant");
    EXPECT_EQ(bv::maint::PossuiAtualizacaoAPI(), !*usuario);
  }
  EXPECT_EQ(consultas, QStringList{"TaliscopePDV"}) << "the refused user was not answered";
  bv::app::ConfigInstalacao() = guardada;
}

// The service's answer is read member for member; an answer that cannot be read whole is still an answer.
TEST_F(AtualizacaoAPI, TheServicesAnswerIsReadMemberForMember)
{
  const auto p = bv::maint::ConsultaVersaoAPI(QStringLiteral("Completo"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                .arg(p->Codprogramas)
                .arg(p->Nomeprograma, p->Obs)
                .arg(p->Versao)
                .arg(p->Projeto, p->Url, p->Nomeexe),
            "31|Atualizador|Nota|16|Completo|https://pacotes/a.zip|Atual.exe");
  const auto truncado = bv::maint::ConsultaVersaoAPI(QStringLiteral("Truncado"));
  ASSERT_NE(truncado, nullptr);
  EXPECT_EQ(truncado->Url, QString());
  EXPECT_EQ(bv::maint::ConsultaVersaoAPI(QStringLiteral("Criado")), nullptr) << "an answer only with status 200";
  EXPECT_EQ(consultas, (QStringList{"Completo", "Truncado", "Criado"}));
}

// The product names of earlier releases read as today's; every other name as it is stored.
TEST_F(AtualizacaoAPI, EarlierProductNamesReadAsTodays)
{
  EXPECT_EQ(bv::os::LeRecursoVersao(QStringLiteral(BV_PROGRAMA_produto_retaguarda)).value("ProductName"),
            "Taliscope Retaguarda");
  const struct {
    QString arquivo;
    const char* produto;
  } casos[] = {{QStringLiteral(BV_PROGRAMA_produto_retaguarda), "TaliscopeRetaguarda"},
               {QStringLiteral(BV_PROGRAMA_produto_nfce), "TaliscopePDV"},
               {QStringLiteral(BV_PROGRAMA_produto_nfce_maiusculo), "TaliscopePDV"},
               {kPdv172, "TaliscopePDV"},
               {kAtualizador14, "TaliscopeAtualizacao"}};
  for (const auto& k : casos) EXPECT_EQ(TArquivoInfo(k.arquivo).ProductName(), k.produto) << k.arquivo.toStdString();
}

TEST_F(AtualizacaoAPI, NewerProgramIsAnnouncedOnlyAboveTheRunningVersion)
{
  struct Caso {
    int anunciada;
    bool nova;
  } casos[] = {{171, false}, {172, false}, {173, true}};
  for (const Caso& c : casos) {
    versoes[QStringLiteral("TaliscopePDV")] = c.anunciada;
    EXPECT_EQ(bv::maint::PossuiAtualizacaoAPI(), c.nova) << c.anunciada;
  }
  // The base address written with its closing slash reaches the same service.
  bv::maint::ConfigAtualizacaoAPI().Endereco = servico->Url() + QStringLiteral("/api/");
  EXPECT_TRUE(bv::maint::PossuiAtualizacaoAPI());
  bv::maint::ConfigAtualizacaoAPI().Endereco = servico->Url() + QStringLiteral("/api");
  // A refused login or an unreachable service: no update, nothing raised.
  bv::maint::ConfigAtualizacaoAPI().Senha = QStringLiteral("errada");
  EXPECT_FALSE(bv::maint::PossuiAtualizacaoAPI());
  bv::maint::ConfigAtualizacaoAPI().Endereco = QStringLiteral("https://127.0.0.1:1/api");
  EXPECT_FALSE(bv::maint::PossuiAtualizacaoAPI());
  // Another authority's certificate: refused before any request.
  bv::maint::ConfigAtualizacaoAPI().Endereco = servico->Url() + QStringLiteral("/api");
  CertificadosTeste outra(base + QStringLiteral("/outra"));
  bv::maint::ConfigAtualizacaoAPI().Ca = outra.Ca;
  const int antes = int(consultas.size());
  EXPECT_FALSE(bv::maint::PossuiAtualizacaoAPI());
  EXPECT_EQ(int(consultas.size()), antes);
}

TEST_F(AtualizacaoAPI, CurrentUpdaterIsStartedWithoutADownload)
{
  // Version 13 is the first that needs no refresh of its own.
  for (const auto& [atualizador, versao] : {std::pair{kAtualizador14, 14}, std::pair{kAtualizador13, 13}}) {
    SCOPED_TRACE(versao);
    CopiaExecutavel(atualizador, programa + QStringLiteral("/TaliscopeAtualizacao"));
    versoes[QStringLiteral("TaliscopeAtualizacao")] = versao;
    iniciados.clear();
    bv::maint::ChamaAtualizador();
    EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
    EXPECT_EQ(downloads, 0);
  }

  // The service has no answer for the updater: the one found is started unchanged; one below version 13
  // first asks for its refresh, which fails the same way.
  versoes.clear();
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  for (const QString& versao : {kAtualizador14, kAtualizador12}) {
    SCOPED_TRACE(versao.toStdString());
    CopiaExecutavel(versao, atual);
    iniciados.clear();
    consultas.clear();
    bv::maint::ChamaAtualizador();
    EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
    EXPECT_EQ(consultas.size(), versao == kAtualizador12 ? 2 : 1);
  }
  EXPECT_EQ(downloads, 0);
}

// The updater is started as a program of its own, with no arguments, from the program's folder.
TEST_F(AtualizacaoAPI, TheUpdaterIsStartedWithNoArguments)
{
  const QString atualizador = programa + QStringLiteral("/TaliscopeAtualizacao");
  const QString saida = base + QStringLiteral("/iniciado.txt");
  Grava(atualizador, QStringLiteral("#!/bin/sh\necho \"$# $(pwd)\" > %1.tmp && mv %1.tmp %1\n").arg(saida).toUtf8());
  ::chmod(QFile::encodeName(atualizador).constData(), 0755);
  ASSERT_TRUE(iniciaProgramaPadrao(atualizador));
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(saida); }, 5 * 60 * 1000));
  EXPECT_EQ(Le(saida), ("0 " + QDir(programa).canonicalPath() + "\n").toUtf8());
}

// Every file of the folder is looked at, a hidden one too: the updater is known by its product name.
TEST_F(AtualizacaoAPI, AHiddenUpdaterIsFoundByItsProductName)
{
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/.atualizador"));
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 14;
  bv::maint::ChamaAtualizador();
  EXPECT_EQ(iniciados, QStringList{".atualizador"});
  EXPECT_EQ(downloads, 0);
}

// An updater that cannot be started is passed over: nothing raised, nothing downloaded, the login goes on.
TEST_F(AtualizacaoAPI, AnUpdaterThatCannotStartIsPassedOver)
{
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/TaliscopeAtualizacao"));
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 14;
  int tentativas = 0;
  bv::maint::IniciaPrograma = [&tentativas](const QString&) {
    ++tentativas;
    return false;
  };
  EXPECT_NO_THROW(bv::maint::ChamaAtualizador());
  EXPECT_EQ(tentativas, 1);
  EXPECT_FALSE(bv::maint::BaixaAtualizadorEmAndamento());
  EXPECT_EQ(downloads, 0);
}

// Without a package address nothing is downloaded: no answer for the updater or a blank address leaves a
// missing updater missing, and an updater that wants its refresh is started as it is.
TEST_F(AtualizacaoAPI, WithoutAPackageAddressNothingIsDownloaded)
{
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  const struct {
    const char* caso;
    bool atualizador; // one in the folder, at version 14
    bool responde;    // the service knows the updater (at 15)
    int consultas;
    const char* iniciados;
  } casos[] = {{"none, no answer", false, false, 1, ""},
               {"none, blank address", false, true, 1, ""},
               {"one wanting its refresh, blank address", true, true, 2, "TaliscopeAtualizacao"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    bv::maint::LiberaAtualizacaoAPI();
    QFile::remove(atual);
    if (c.atualizador) CopiaExecutavel(kAtualizador14, atual);
    {
      std::lock_guard l(m);
      versoes.clear();
      if (c.responde) versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
      urlEmBranco = true;
      consultas.clear();
    }
    iniciados.clear();
    bv::maint::ChamaAtualizador();
    EXPECT_FALSE(bv::maint::BaixaAtualizadorEmAndamento());
    EXPECT_EQ(consultas, QStringList(c.consultas, QStringLiteral("TaliscopeAtualizacao")));
    EXPECT_EQ(iniciados.join(u','), QString::fromLatin1(c.iniciados));
  }
  EXPECT_EQ(downloads, 0);
}

TEST_F(AtualizacaoAPI, MissingUpdaterIsDownloadedVerifiedUnpackedAndStarted)
{
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
  const QString novo = programa + QStringLiteral("/TaliscopeAtualizacao");
  EXPECT_EQ(TArquivoInfo(novo).Versao(), 15);
  EXPECT_TRUE(QFileInfo(novo).isExecutable());
  // Nothing else stays behind: no package, no partial file, no unpacking folder.
  EXPECT_EQ(QDir(programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"TaliscopeAtualizacao"});
}

// Two updaters in the folder: neither is started; the package is fetched by the service's address for the
// updater and replaces the one named after it.
TEST_F(AtualizacaoAPI, TwoUpdatersAreNotStartedAndThePackageReplacesTheNamedOne)
{
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/TaliscopeAtualizacao"));
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/copia-antiga"));
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_GE(downloads, 1);
  EXPECT_EQ(consultas.value(0), QStringLiteral("TaliscopeAtualizacao"));
  EXPECT_EQ(TArquivoInfo(programa + QStringLiteral("/TaliscopeAtualizacao")).Versao(), 15);
  EXPECT_EQ(TArquivoInfo(programa + QStringLiteral("/copia-antiga")).Versao(), 14);
  EXPECT_TRUE(iniciados.isEmpty());
}

// Updaters none of which is named after its product: the first listed is the one set aside for the package;
// a copy that is no executable is never set aside, though it is listed before them, nor a program whose
// product is the updater's in other letters; a name is its product only up to its last extension.
TEST_F(AtualizacaoAPI, WithoutOneNamedAfterItsProductTheFirstListedUpdaterIsReplaced)
{
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/b-atualizador"));
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/a-atualizador"));
  const QString pontos = programa + QStringLiteral("/taliscopeAtualizacao.v2.bin");
  CopiaExecutavel(kAtualizador14, pontos);
  const QString minusculo = programa + QStringLiteral("/0-minusculo");
  CopiaExecutavel(kAtualizadorMinusculo, minusculo);
  ASSERT_TRUE(QFileInfo(minusculo).isExecutable());
  const QString copia = programa + QStringLiteral("/0-copia");
  CopiaExecutavel(kAtualizador14, copia);
  ::chmod(QFile::encodeName(copia).constData(), 0644);
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_FALSE(QFileInfo::exists(programa + QStringLiteral("/a-atualizador")));
  EXPECT_EQ(TArquivoInfo(copia).Versao(), 14);
  EXPECT_EQ(TArquivoInfo(programa + QStringLiteral("/b-atualizador")).Versao(), 14);
  EXPECT_EQ(TArquivoInfo(pontos).Versao(), 14);
  EXPECT_EQ(Le(minusculo), Le(kAtualizadorMinusculo));
  EXPECT_EQ(TArquivoInfo(programa + QStringLiteral("/TaliscopeAtualizacao")).Versao(), 15);
}

// An updater whose maker is not named in it is still the system's by its product name: it is set aside for
// the package, so the new one is found alone and started.
TEST_F(AtualizacaoAPI, AnUpdaterOfAnotherMakersNameIsSetAsideByItsProductName)
{
  const QString velho = programa + QStringLiteral("/atualizador-velho");
  CopiaExecutavel(kAtualizadorOutraEmpresa, velho);
  ASSERT_EQ(TArquivoInfo(velho).CompanyName(), "Outra");
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(QDir(programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"TaliscopeAtualizacao"});
  EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
}

TEST_F(AtualizacaoAPI, OldUpdaterRefreshedOnceThenStarted)
{
  CopiaExecutavel(kAtualizador12, programa + QStringLiteral("/TaliscopeAtualizacao"));
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 12;
  Pacote(kAtualizador12);
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_EQ(downloads, 1) << "below 13 one refresh per run";
  EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
  // The package comes from the address of the answer that asked for the refresh; the service is asked
  // again only by the look after the install.
  EXPECT_EQ(consultas, (QStringList{"TaliscopeAtualizacao", "TaliscopeAtualizacao"}));
}

TEST_F(AtualizacaoAPI, RefusedPackagesLeaveTheOldUpdaterInPlace)
{
  struct Caso {
    const char* nome;
    std::function<void(AtualizacaoAPI&)> prepara;
  } casos[] = {
      {"unsigned", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador15); t.assinatura.clear(); }},
      {"tampered", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador15); t.pacote[t.pacote.size() / 2] ^= 0x55; }},
      {"signed by another key", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador15); t.assinatura = Chave().Assina(t.pacote); }},
      {"not a zip", [](AtualizacaoAPI& t) { t.pacote = "isto não é zip"; t.assinatura = t.chave.Assina(t.pacote); }},
      {"climbs out", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador15, {{QStringLiteral("../fora"), "x"}}); }},
      {"absolute", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador15, {{QStringLiteral("/tmp/bv-absoluto"), "x"}}); }},
      {"link", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador15, {{QStringLiteral("senhas"), "/etc/passwd", S_IFLNK | 0777}}); }},
      // Signed, but a return to a version with known faults.
      {"older than the installed", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador12); }},
      {"the installed version again", [](AtualizacaoAPI& t) { t.Pacote(kAtualizador14); }},
      {"no updater inside", [](AtualizacaoAPI& t) {
         std::lock_guard l(t.m);
         t.pacote = Zip(t.base + QStringLiteral("/pacote.zip"), {{QStringLiteral("leia-me.txt"), "x"}});
         t.assinatura = t.chave.Assina(t.pacote);
       }},
  };
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    bv::maint::LiberaAtualizacaoAPI();
    iniciados.clear();
    CopiaExecutavel(kAtualizador14, atual);
    versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
    c.prepara(*this);
    bv::maint::ChamaAtualizador();
    ASSERT_TRUE(EsperaDownload());
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_EQ(TArquivoInfo(atual).Versao(), 14) << "the old updater is back under its name";
    EXPECT_EQ(QDir(programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"TaliscopeAtualizacao"});
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/fora")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/bv-absoluto")));
  }
}

// The status window of the download: a package refused after its download leaves the failure as the last
// text, and no updater is started.
class StatusDownload final : public bv::maint::IStatusAtualizacao {
public:
  explicit StatusDownload(QStringList* textos) : t(textos) {}
  void Mostrar() override {}
  void Ocultar() override {}
  void SetStatus(const QString& texto) override { *t << texto; }
  void SetMaximo(int) override {}
  void SetPosicao(int) override {}
  void ProcessaMensagens() override {}
  QStringList* t;
};

TEST_F(AtualizacaoAPI, ARefusedPackageLeavesItsFailureInTheStatus)
{
  QStringList textos;
  bv::maint::ganchos::NovoStatusAtualizacao = [&]() -> std::unique_ptr<bv::maint::IStatusAtualizacao> {
    return std::make_unique<StatusDownload>(&textos);
  };
  struct Restaura {
    ~Restaura() { bv::maint::ganchos::NovoStatusAtualizacao = nullptr; }
  } restaura;
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  {
    std::lock_guard l(m);
    pacote = "isto não é zip";
    assinatura = chave.Assina(pacote);
  }
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_EQ(downloads, 1);
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.last(), QString::fromUtf8("Falha ao baixar a atualização."));
  EXPECT_TRUE(iniciados.isEmpty());

  // The download itself fails (the package is gone): the same text; the updater in place stays and is not
  // started in this run.
  bv::maint::LiberaAtualizacaoAPI();
  textos.clear();
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  CopiaExecutavel(kAtualizador14, atual);
  {
    std::lock_guard l(m);
    pacoteAusente = true;
  }
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  ASSERT_FALSE(textos.isEmpty());
  EXPECT_EQ(textos.last(), QString::fromUtf8("Falha ao baixar a atualização."));
  EXPECT_TRUE(iniciados.isEmpty());
  EXPECT_EQ(TArquivoInfo(atual).Versao(), 14);
}

// The end of a download installs only a transfer that was not cancelled, succeeded and left a file; any
// other end leaves the failure in the status and the updater in place, not started.
TEST_F(AtualizacaoAPI, OnlyAWholeUncancelledDownloadIsInstalled)
{
  QStringList textos;
  bv::maint::ganchos::NovoStatusAtualizacao = [&]() -> std::unique_ptr<bv::maint::IStatusAtualizacao> {
    return std::make_unique<StatusDownload>(&textos);
  };
  struct Restaura {
    ~Restaura() { bv::maint::ganchos::NovoStatusAtualizacao = nullptr; }
  } restaura;
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  CopiaExecutavel(kAtualizador14, atual);
  Pacote(kAtualizador15);
  const QString baixado = programa + QStringLiteral("/atualizador.zip");
  const struct {
    bool cancelado, sucesso, arquivo;
  } casos[] = {{true, true, true}, {false, false, true}, {false, true, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.cancelado).arg(c.sucesso).arg(c.arquivo).toStdString());
    {
      QFile f(baixado);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(pacote);
    }
    textos.clear();
    TDMAtualizacaoAPI dm;
    dm.CDownload1TerminarDownload(c.cancelado, c.sucesso, c.arquivo ? baixado : QString());
    EXPECT_EQ(textos, QStringList{QString::fromUtf8("Falha ao baixar a atualização.")});
    EXPECT_EQ(TArquivoInfo(atual).Versao(), 14);
    EXPECT_EQ(downloads, 0);
    EXPECT_TRUE(iniciados.isEmpty());
  }
}

// The download shows its progress; while the package is checked the old updater waits under its name,
// product and version, beside a file of that name left by an earlier run; installed, only the new one and
// that file remain.
class RegistroStatus final : public bv::maint::IStatusAtualizacao {
public:
  explicit RegistroStatus(QStringList* eventos) : e(eventos) {}
  void Mostrar() override {}
  void Ocultar() override {}
  void SetStatus(const QString& texto) override { *e << QStringLiteral("status ") + texto; }
  void SetMaximo(int m) override { *e << QStringLiteral("maximo %1").arg(m); }
  void SetPosicao(int p) override { *e << QStringLiteral("posicao %1").arg(p); }
  void ProcessaMensagens() override {}
  QStringList* e;
};

TEST_F(AtualizacaoAPI, TheDownloadShowsItsProgressAndTheOldUpdaterWaitsUnderItsVersion)
{
  QStringList eventos;
  bv::maint::ganchos::NovoStatusAtualizacao = [&]() -> std::unique_ptr<bv::maint::IStatusAtualizacao> {
    return std::make_unique<RegistroStatus>(&eventos);
  };
  struct Restaura {
    ~Restaura() { bv::maint::ganchos::NovoStatusAtualizacao = nullptr; }
  } restaura;
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  CopiaExecutavel(kAtualizador14, atual);
  const QString sobra = programa + QStringLiteral("/TaliscopeAtualizacao_TaliscopeAtualizacao_14");
  {
    QFile f(sobra);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("de uma execução anterior");
  }
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  atrasoPacoteMs = 5; // the body comes after the transfer's first millisecond
  const auto atualizadores = [this] {
    QStringList r = QDir(programa).entryList({QStringLiteral("TaliscopeAtualizacao*")}, QDir::Files);
    std::sort(r.begin(), r.end());
    return r;
  };
  QStringList naVerificacao;
  aoPedirAssinatura = [&] { naVerificacao = atualizadores(); };
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_EQ(naVerificacao, (QStringList{"TaliscopeAtualizacao_TaliscopeAtualizacao_14",
                                        "TaliscopeAtualizacao_TaliscopeAtualizacao_14_1"}));
  EXPECT_EQ(atualizadores(), (QStringList{"TaliscopeAtualizacao", "TaliscopeAtualizacao_TaliscopeAtualizacao_14"}));
  EXPECT_EQ(Le(sobra), QByteArray("de uma execução anterior"));
  EXPECT_EQ(TArquivoInfo(atual).Versao(), 15);
  EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});

  const QString tamanho = QString::number(pacote.size());
  ASSERT_GE(eventos.size(), 2);
  EXPECT_EQ(eventos.mid(0, 2), (QStringList{"posicao 0", "maximo " + tamanho}));
  EXPECT_FALSE(eventos.filter(QRegularExpression(QStringLiteral("^status Velocidade: \\d+ KB/s$"))).isEmpty())
      << eventos.join(u'|').toStdString();
  EXPECT_TRUE(eventos.contains("posicao " + tamanho));
}

// Every name the updater could be set aside under ("_14", then "_1" to "_999") is taken: nothing is set
// aside, the package is unpacked over the updater, and what stood under those names stays as it was.
TEST_F(AtualizacaoAPI, WithNoFreeNameTheUpdaterIsNotSetAsideAndThePackageTakesItsPlace)
{
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  CopiaExecutavel(kAtualizador14, atual);
  const QString base = programa + QStringLiteral("/TaliscopeAtualizacao_TaliscopeAtualizacao_14");
  for (int n = 0; n <= 999; ++n) {
    QFile f(n == 0 ? base : base + QLatin1Char('_') + QString::number(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ocupado");
  }
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  bool noLugar = false;
  aoPedirAssinatura = [&] { noLugar = TArquivoInfo(atual).Versao() == 14; };
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_TRUE(noLugar) << "the updater stayed under its name while the package was checked";
  EXPECT_EQ(TArquivoInfo(atual).Versao(), 15);
  EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
  EXPECT_EQ(QDir(programa).entryList({QStringLiteral("TaliscopeAtualizacao_*")}, QDir::Files).size(), 1000);
  for (const QString& nome : {base, base + QStringLiteral("_999")}) EXPECT_EQ(Le(nome), QByteArray("ocupado"));
}

// With only "_999" free of those names, the updater waits under it while the package is checked.
TEST_F(AtualizacaoAPI, TheLastNameTheUpdaterIsSetAsideUnderEndsInNineHundredAndNinetyNine)
{
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  CopiaExecutavel(kAtualizador14, atual);
  const QString base = programa + QStringLiteral("/TaliscopeAtualizacao_TaliscopeAtualizacao_14");
  for (int n = 0; n < 999; ++n) {
    QFile f(n == 0 ? base : base + QLatin1Char('_') + QString::number(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("ocupado");
  }
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  bool afastado = false;
  aoPedirAssinatura = [&] {
    afastado = !QFileInfo::exists(atual) && TArquivoInfo(base + QStringLiteral("_999")).Versao() == 14;
  };
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_TRUE(afastado) << "set aside under the last free name";
  EXPECT_EQ(TArquivoInfo(atual).Versao(), 15);
  EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("_999"))) << "removed once the package is installed";
  EXPECT_EQ(iniciados, QStringList{"TaliscopeAtualizacao"});
}

// The updater named after its product in other letters is the one the package replaces, though another
// is listed before it.
TEST_F(AtualizacaoAPI, TheUpdaterNamedAfterItsProductInOtherLettersIsTheOneReplaced)
{
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/a-copia"));
  CopiaExecutavel(kAtualizador14, programa + QStringLiteral("/taliscopeATUALIZACAO"));
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15);
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_EQ(TArquivoInfo(programa + QStringLiteral("/a-copia")).Versao(), 14);
  EXPECT_FALSE(QFileInfo::exists(programa + QStringLiteral("/taliscopeATUALIZACAO")));
  EXPECT_EQ(TArquivoInfo(programa + QStringLiteral("/TaliscopeAtualizacao")).Versao(), 15);
}

// An install that fails after the package's updater took the old one's name leaves that file alone: the
// set-aside updater keeps its set-aside name, and nothing is started.
TEST_F(AtualizacaoAPI, AFailedInstallNeverRestoresOverAFileOfTheFormerName)
{
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  CopiaExecutavel(kAtualizador14, atual);
  Grava(programa + QStringLiteral("/sub"), "a file where the package wants a folder");
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  Pacote(kAtualizador15, {{QStringLiteral("sub/leia-me.txt"), "x"}});
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_TRUE(iniciados.isEmpty());
  EXPECT_EQ(TArquivoInfo(atual).Versao(), 15) << "the package's updater, not overwritten";
  EXPECT_EQ(TArquivoInfo(programa + QStringLiteral("/TaliscopeAtualizacao_TaliscopeAtualizacao_14")).Versao(), 14);
  QStringList pasta = QDir(programa).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  pasta.sort();
  EXPECT_EQ(pasta, (QStringList{"TaliscopeAtualizacao", "TaliscopeAtualizacao_TaliscopeAtualizacao_14", "sub"}));
}

// The operator may go back to an earlier updater by naming its version.
TEST_F(AtualizacaoAPI, AnOlderUpdaterAskedForByNameIsInstalled)
{
  const QString atual = programa + QStringLiteral("/TaliscopeAtualizacao");
  CopiaExecutavel(kAtualizador14, atual);
  versoes[QStringLiteral("TaliscopeAtualizacao")] = 15;
  bv::maint::ConfigAtualizacaoAPI().VersaoPedida = 12;
  Pacote(kAtualizador12);
  bv::maint::ChamaAtualizador();
  ASSERT_TRUE(EsperaDownload());
  EXPECT_EQ(TArquivoInfo(atual).Versao(), 12);
  EXPECT_FALSE(iniciados.isEmpty());
}

TEST_F(AtualizacaoAPI, DownloadComponentEvents)
{
  {
    std::lock_guard l(m);
    pacote = QByteArray(300000, 'p');
  }
  struct Fim {
    bool cancelado = false, sucesso = false;
    QString arquivo;
    bool visto = false;
  };
  auto baixa = [&](TCDownload& d, const QString& url, QStringList* eventos = nullptr) {
    Fim f;
    d.CaCertificados = certificados->Ca;
    d.PastaPrograma = programa;
    d.OnIniciaDownload = [&](const QString& n, qint64 t) {
      if (eventos) *eventos << QStringLiteral("inicia %1 %2").arg(n).arg(t);
    };
    d.OnTerminarDownload = [&](bool c, bool s, const QString& a) { f = {c, s, a, true}; };
    d.Baixar(url);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.visto; }, 20000));
    return f;
  };
  {
    // A file of the same name from an earlier run is replaced.
    {
      QFile antigo(programa + QStringLiteral("/atualizador.zip"));
      ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
      antigo.write("pacote antigo");
    }
    TCDownload d;
    QStringList eventos;
    const Fim f = baixa(d, servico->Url() + QStringLiteral("/pacotes/atualizador.zip"), &eventos);
    EXPECT_TRUE(f.sucesso);
    EXPECT_EQ(f.arquivo, programa + QStringLiteral("/atualizador.zip"));
    EXPECT_EQ(Le(f.arquivo).size(), 300000);
    EXPECT_EQ(eventos, QStringList{"inicia atualizador.zip 300000"});
  }
  {
    TCDownload d;
    d.PastaDownload = QStringLiteral("baixados");
    const Fim f = baixa(d, servico->Url() + QStringLiteral("/pacotes/atualizador.zip"));
    EXPECT_EQ(f.arquivo, programa + QStringLiteral("/baixados/atualizador.zip"));
  }
  {
    // A blank subfolder is the program's folder itself.
    TCDownload d;
    d.PastaDownload = QStringLiteral("  ");
    const Fim f = baixa(d, servico->Url() + QStringLiteral("/pacotes/atualizador.zip"));
    EXPECT_EQ(f.arquivo, programa + QStringLiteral("/atualizador.zip"));
  }
  {
    // A handler of the end may start the next download from within it.
    TCDownload d;
    d.CaCertificados = certificados->Ca;
    d.PastaPrograma = programa;
    d.PastaDownload = QStringLiteral("encadeados");
    QStringList fins;
    d.OnTerminarDownload = [&](bool c, bool s, const QString& a) {
      fins << QStringLiteral("%1 %2 %3").arg(c).arg(s).arg(a);
      if (fins.size() == 1) d.Baixar(servico->Url() + QStringLiteral("/pacotes/atualizador.zip"));
    };
    d.Baixar(servico->Url() + QStringLiteral("/pacotes/atualizador.zip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return fins.size() == 2; }, 20000));
    const QString arquivo = programa + QStringLiteral("/encadeados/atualizador.zip");
    EXPECT_EQ(fins, QStringList({"0 1 " + arquivo, "0 1 " + arquivo}));
    EXPECT_EQ(Le(arquivo).size(), 300000);
  }
  {
    // 404: no success, and no file of the download's name (nor a partial one) is left, not even the one
    // an earlier run left there.
    ASSERT_TRUE(QDir(programa).mkpath(QStringLiteral("falhas")));
    {
      QFile antigo(programa + QStringLiteral("/falhas/nao-existe.zip"));
      ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
      antigo.write("pacote antigo");
    }
    TCDownload d;
    d.PastaDownload = QStringLiteral("falhas");
    const Fim f = baixa(d, servico->Url() + QStringLiteral("/pacotes/nao-existe.zip"));
    EXPECT_FALSE(f.sucesso);
    EXPECT_TRUE(f.arquivo.isEmpty());
    EXPECT_TRUE(QDir(programa + QStringLiteral("/falhas")).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }
  {
    // Only a 200 is a success: a partial answer leaves no file either.
    FakeHttps parcial(*certificados);
    parcial.Responde("HEAD", "/parcial.zip", {206, QByteArray(10, 'p')});
    parcial.Responde("GET", "/parcial.zip", {206, QByteArray(10, 'p')});
    parcial.Start();
    TCDownload d;
    d.PastaDownload = QStringLiteral("parciais");
    const Fim f = baixa(d, parcial.Url() + QStringLiteral("/parcial.zip"));
    EXPECT_FALSE(f.sucesso);
    EXPECT_TRUE(f.arquivo.isEmpty());
  }
  {
    // Unreachable: ends at once, without the start event.
    TCDownload d;
    QStringList eventos;
    const Fim f = baixa(d, QStringLiteral("https://127.0.0.1:1/pacote.zip"), &eventos);
    EXPECT_FALSE(f.sucesso);
    EXPECT_FALSE(f.cancelado);
    EXPECT_TRUE(eventos.isEmpty());
  }
  {
    // Stopped while the server holds its answer: ends cancelled, without success or file.
    FakeHttps lento(*certificados);
    lento.Responde("HEAD", "/lento.zip", {200, QByteArray(1000, 'l')});
    RespostaHttp retida{200, QByteArray(1000, 'l')};
    retida.Retida = true;
    lento.Responde("GET", "/lento.zip", retida);
    lento.Start();
    TCDownload d;
    d.CaCertificados = certificados->Ca;
    d.PastaPrograma = programa;
    Fim f;
    d.OnTerminarDownload = [&](bool c, bool s, const QString& a) { f = {c, s, a, true}; };
    d.PastaDownload = QStringLiteral("parados");
    d.Baixar(lento.Url() + QStringLiteral("/lento.zip"));
    EXPECT_FALSE(f.visto) << "the transfer runs in the background";
    // One transfer at a time: another asked for meanwhile ends at once as failed; the first goes on.
    d.Baixar(lento.Url() + QStringLiteral("/lento.zip"));
    EXPECT_TRUE(f.visto);
    EXPECT_FALSE(f.cancelado || f.sucesso);
    EXPECT_TRUE(d.Baixando());
    f = {};
    // A handler that raises at the cancelled end is told it once more, still cancelled.
    QStringList fins;
    d.OnTerminarDownload = [&](bool c, bool s, const QString& a) {
      fins << QStringLiteral("%1 %2 [%3]").arg(c).arg(s).arg(a);
      f = {c, s, a, true};
      if (fins.size() == 1) throw bv::Exception("falha do tratador");
    };
    d.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.visto; }, 20000));
    EXPECT_EQ(fins, QStringList({"1 0 []", "1 0 []"}));
    EXPECT_TRUE(f.cancelado);
    EXPECT_FALSE(f.sucesso);
    EXPECT_TRUE(f.arquivo.isEmpty());
    EXPECT_TRUE(QDir(programa + QStringLiteral("/parados")).entryList(QDir::Files | QDir::Hidden).isEmpty());
  }
  EXPECT_EQ(TCDownload::NomeArquivoDaUrl("https://h/a/pacote.zip"), "pacote.zip");
  EXPECT_EQ(TCDownload::NomeArquivoDaUrl("https://h/baixa?arquivo=pacote.zip"), "baixa?arquivo=pacote.zip");
  EXPECT_EQ(TCDownload::NomeArquivoDaUrl("https://h/get?x/pacote.zip"), "x/pacote.zip");
  EXPECT_EQ(TCDownload::NomeArquivoDaUrl("pacote.zip"), "pacote.zip");
  EXPECT_EQ(TCDownload::NomeArquivoDaUrl("baixa?pacote.zip"), "pacote.zip") << "no \"/\": after the \"?\"";
  EXPECT_EQ(TCDownload::NomeArquivoDaUrl("https://h/get?x/pacote.zip?v=2"), "x/pacote.zip?v=2") << "the first \"?\"";
  // The speed: bytes × 1000 / milliseconds, in KB (integer divisions); nothing within the first millisecond.
  const struct {
    qint64 bytes, ms;
    int kbs;
  } velocidades[] = {{5000, 0, -1}, {1023, 1, 999}, {1024, 1000, 1}, {1048576, 1000, 1024}, {3000, 7, 418}};
  for (const auto& v : velocidades)
    EXPECT_EQ(TCDownload::Velocidade(v.bytes, v.ms), v.kbs) << v.bytes << " in " << v.ms << " ms";
}

// Both requests ask for no cached copy; progress counts the bytes received up to the whole body; a handler
// of the end that raises is told the end once more, as a failure.
TEST_F(AtualizacaoAPI, DownloadComponentProgressHeadersAndARaisingEndHandler)
{
  FakeHttps servidor(*certificados);
  const QByteArray corpo(200000, 'q');
  RespostaHttp lenta{200, corpo};
  lenta.AtrasoMs = 5; // the body comes after the transfer's first millisecond
  servidor.Responde("HEAD", "/p/pacote.zip", {200, corpo});
  servidor.Responde("GET", "/p/pacote.zip", lenta);
  servidor.Start();
  TCDownload d;
  d.CaCertificados = certificados->Ca;
  d.PastaPrograma = programa;
  QList<qint64> progresso;
  QStringList nomes;
  // Every event on the main thread, whatever thread receives the body.
  int foraDoPrincipal = 0;
  const auto confere = [&] { foraDoPrincipal += QThread::currentThread() != qApp->thread(); };
  d.OnRecebeDados = [&](const QString& n, int velocidade, qint64 p) {
    confere();
    nomes << n;
    progresso << p;
    EXPECT_GE(velocidade, 0);
  };
  QStringList fins;
  d.OnTerminarDownload = [&](bool c, bool s, const QString& a) {
    confere();
    fins << QStringLiteral("%1 %2 %3").arg(c).arg(s).arg(a);
    if (fins.size() == 1) throw bv::Exception("falha do tratador");
  };
  d.Baixar(servidor.Url() + QStringLiteral("/p/pacote.zip"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return fins.size() == 2; }, 20000));
  EXPECT_EQ(fins, QStringList({"0 1 " + programa + "/pacote.zip", "0 0 "}));
  ASSERT_FALSE(progresso.isEmpty());
  EXPECT_TRUE(std::is_sorted(progresso.begin(), progresso.end()));
  EXPECT_EQ(progresso.last(), corpo.size());
  EXPECT_EQ(nomes.filter(QStringLiteral("pacote.zip")).size(), nomes.size());
  EXPECT_EQ(foraDoPrincipal, 0);
  const auto pedidos = servidor.requisicoes.Todos();
  ASSERT_EQ(pedidos.size(), 2u);
  for (const RequisicaoHttp& r : pedidos)
    EXPECT_EQ(r.Cabecalho("Cache-Control"), "no-cache") << r.Metodo.constData();

  // Data within the transfer's first millisecond raises no progress; the download still ends whole.
  TCDownload imediato;
  imediato.CaCertificados = certificados->Ca;
  imediato.PastaPrograma = programa;
  imediato.PastaDownload = QStringLiteral("imediato");
  imediato.TempoDecorrido = [] { return qint64(0); };
  int progressos = 0;
  QString fimImediato;
  imediato.OnRecebeDados = [&](const QString&, int, qint64) { ++progressos; };
  imediato.OnTerminarDownload = [&](bool c, bool s, const QString& a) {
    fimImediato = QStringLiteral("%1 %2 %3").arg(c).arg(s).arg(a);
  };
  imediato.Baixar(servidor.Url() + QStringLiteral("/p/pacote.zip"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fimImediato.isEmpty(); }, 20000));
  EXPECT_EQ(fimImediato, "0 1 " + programa + "/imediato/pacote.zip");
  EXPECT_EQ(progressos, 0);

  // A 200 shorter than the length its header announced: a failed download, no file of its name left.
  FakeHttps curto(*certificados);
  curto.Responde("HEAD", "/curto.zip", {200, QByteArray(1000, 'c')});
  curto.Responde("GET", "/curto.zip", {200, QByteArray(400, 'c')});
  curto.Start();
  TCDownload parcial;
  parcial.CaCertificados = certificados->Ca;
  parcial.PastaPrograma = programa;
  parcial.PastaDownload = QStringLiteral("curto");
  QString fimCurto;
  parcial.OnTerminarDownload = [&](bool c, bool s, const QString& a) { fimCurto = QStringLiteral("%1 %2 [%3]").arg(c).arg(s).arg(a); };
  parcial.Baixar(curto.Url() + QStringLiteral("/curto.zip"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fimCurto.isEmpty(); }, 20000));
  EXPECT_EQ(fimCurto, "0 0 []");
  EXPECT_TRUE(QDir(programa + QStringLiteral("/curto")).entryList(QDir::Files | QDir::Hidden).isEmpty());

  // A server whose certificate the trusted authorities do not vouch for: a failed download, nothing started.
  TCDownload semCa;
  semCa.PastaPrograma = programa;
  semCa.PastaDownload = QStringLiteral("sem-ca");
  bool iniciou = false, fim = false, sucesso = true;
  semCa.OnIniciaDownload = [&](const QString&, qint64) { iniciou = true; };
  semCa.OnTerminarDownload = [&](bool, bool s, const QString&) { fim = true, sucesso = s; };
  semCa.Baixar(servidor.Url() + QStringLiteral("/p/pacote.zip"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return fim; }, 20000));
  EXPECT_FALSE(sucesso);
  EXPECT_FALSE(iniciou);
  EXPECT_TRUE(QDir(programa + QStringLiteral("/sem-ca")).entryList(QDir::Files | QDir::Hidden).isEmpty());

  // A name that is no file's (the text after a "?" holds a "/"): failed at once, nothing asked of the server.
  TCDownload semNome;
  semNome.CaCertificados = certificados->Ca;
  semNome.PastaPrograma = programa;
  iniciou = fim = false;
  sucesso = true;
  semNome.OnIniciaDownload = [&](const QString&, qint64) { iniciou = true; };
  semNome.OnTerminarDownload = [&](bool, bool s, const QString&) { fim = true, sucesso = s; };
  const size_t pedidosAntes = servidor.requisicoes.Count();
  semNome.Baixar(servidor.Url() + QStringLiteral("/get?x/pacote.zip"));
  EXPECT_TRUE(fim);
  EXPECT_FALSE(sucesso);
  EXPECT_FALSE(iniciou);
  EXPECT_EQ(servidor.requisicoes.Count(), pedidosAntes);

  // The file's place holds a folder, which cannot be deleted: failed at once, nothing asked, the folder kept.
  ASSERT_TRUE(QDir(programa).mkpath(QStringLiteral("ocupado/pacote.zip/dentro")));
  TCDownload ocupado;
  ocupado.CaCertificados = certificados->Ca;
  ocupado.PastaPrograma = programa;
  ocupado.PastaDownload = QStringLiteral("ocupado");
  iniciou = fim = false;
  sucesso = true;
  ocupado.OnIniciaDownload = [&](const QString&, qint64) { iniciou = true; };
  ocupado.OnTerminarDownload = [&](bool, bool s, const QString&) { fim = true, sucesso = s; };
  ocupado.Baixar(servidor.Url() + QStringLiteral("/p/pacote.zip"));
  EXPECT_TRUE(fim);
  EXPECT_FALSE(sucesso);
  EXPECT_FALSE(iniciou);
  EXPECT_EQ(servidor.requisicoes.Count(), pedidosAntes);
  EXPECT_TRUE(QFileInfo(programa + QStringLiteral("/ocupado/pacote.zip/dentro")).isDir());
}

// The subfolder is made with every folder missing on its way; progress is told at any speed, also below
// 1 KB/s, once the first millisecond has passed.
TEST_F(AtualizacaoAPI, ADownloadMakesItsNestedFolderAndTellsProgressBelowOneKilobyteASecond)
{
  {
    std::lock_guard l(m);
    pacote = QByteArray(5000, 'n');
  }
  TCDownload d;
  d.CaCertificados = certificados->Ca;
  d.PastaPrograma = programa;
  d.PastaDownload = QStringLiteral("pacotes/novos");
  d.TempoDecorrido = [] { return qint64(5000000); }; // 5000 bytes in 5000 s: 0 KB/s
  QList<int> velocidades;
  QString fim;
  d.OnRecebeDados = [&](const QString&, int velocidade, qint64) { velocidades << velocidade; };
  d.OnTerminarDownload = [&](bool c, bool s, const QString& a) { fim = QStringLiteral("%1 %2 %3").arg(c).arg(s).arg(a); };
  d.Baixar(servico->Url() + QStringLiteral("/pacotes/atualizador.zip"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !fim.isEmpty(); }, 20000));
  EXPECT_EQ(fim, "0 1 " + programa + "/pacotes/novos/atualizador.zip");
  ASSERT_FALSE(velocidades.isEmpty());
  EXPECT_EQ(velocidades, QList<int>(velocidades.size(), 0));
}

// A download with no handler assigned runs and ends without them, whether it fails at once or completes.
TEST_F(AtualizacaoAPI, ADownloadWithoutHandlersSkipsItsEvents)
{
  bvtest::LogGravado log;
  TCDownload d;
  d.CaCertificados = certificados->Ca;
  d.PastaPrograma = programa;
  EXPECT_NO_THROW(d.Baixar(servico->Url() + QStringLiteral("/get?x/pacote.zip")));
  EXPECT_FALSE(d.Baixando());
  {
    std::lock_guard l(m);
    pacote = QByteArray(1000, 's');
  }
  d.Baixar(servico->Url() + QStringLiteral("/pacotes/atualizador.zip"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !d.Baixando(); }, 5 * 60 * 1000));
  EXPECT_EQ(Le(programa + QStringLiteral("/atualizador.zip")).size(), 1000);
  EXPECT_TRUE(log.Erros().filter(QStringLiteral("OnTerminarDownload")).isEmpty()) << log.Erros().join(u'\n').toStdString();
}

// The local file cannot be created once the server has answered the header (its place taken meanwhile by a
// folder): the start was told, the end follows at once as failed, and the body is never asked for.
TEST_F(AtualizacaoAPI, ADownloadWhoseFileCannotBeCreatedEndsAtOnceAsFailed)
{
  const QString pasta = programa + QStringLiteral("/sem-arquivo");
  FakeHttps servidor(*certificados);
  servidor.RespondeCom([pasta](const RequisicaoHttp& r) -> RespostaHttp {
    if (r.Metodo == "HEAD") QDir().mkpath(pasta + QStringLiteral("/.pacote.zip.parcial/dentro"));
    return {200, QByteArray(10, 'x')};
  });
  servidor.Start();
  TCDownload d;
  QStringList eventos;
  Prepara(d, QStringLiteral("sem-arquivo"), eventos);
  d.Baixar(servidor.Url() + QStringLiteral("/p/pacote.zip"));
  EXPECT_EQ(eventos, (QStringList{"inicia pacote.zip 10", "fim 0 0 []"}));
  EXPECT_FALSE(d.Baixando());
  const auto pedidos = servidor.requisicoes.Todos();
  ASSERT_EQ(pedidos.size(), 1u);
  EXPECT_EQ(pedidos[0].Metodo, "HEAD");
}

// The length the header request announces is read whatever the letters its header is named in (every
// HTTP/2 server writes it in small letters): the start tells it, and a body short of it fails the download.
TEST_F(AtualizacaoAPI, TheAnnouncedLengthIsReadWhateverTheLettersOfItsHeader)
{
  const struct {
    const char* nome;
    int corpo; // bytes the body brings of the 700 announced
    const char* fim;
  } casos[] = {{"content-length", 700, "fim 0 1 [%1]"}, {"CONTENT-LENGTH", 400, "fim 0 0 [%1]"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    FakeHttps servidor(*certificados);
    RespostaHttp cabeca{200, QByteArray(700, 'h')};
    cabeca.NomeTamanho = c.nome;
    servidor.Responde("HEAD", "/p/pacote.zip", cabeca);
    servidor.Responde("GET", "/p/pacote.zip", {200, QByteArray(c.corpo, 'h')});
    servidor.Start();
    TCDownload d;
    QStringList eventos;
    Prepara(d, QStringLiteral("letras"), eventos);
    d.Baixar(servidor.Url() + QStringLiteral("/p/pacote.zip"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return eventos.size() == 2; }, 20000)) << eventos.join(u'\n').toStdString();
    const QString arquivo = c.corpo == 700 ? programa + QStringLiteral("/letras/pacote.zip") : QString();
    EXPECT_EQ(eventos, (QStringList{"inicia pacote.zip 700", QString::fromLatin1(c.fim).arg(arquivo)}));
  }
}

} // namespace

} // namespace test_atualizacao_api
