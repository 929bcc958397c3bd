#include "fiscal/nfe/signing/KitDFe.h"

#include "fiscal/nfe/signing/KitNFeConfiguracoes.h"
#include "support/bvTestDb.h"
#include "support/bvTestPrint.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace test_KitDFe {

using namespace kit;

namespace {

class Componente final : public TKitDFe {
public:
  TConfiguracoesNFe& Conf() { return static_cast<TConfiguracoesNFe&>(Configuracoes()); }
  QString NomeSchemaDoServico(const QString& NomeServico) const override
  {
    return NomeServico.compare(QLatin1String("NfeAutorizacao"), Qt::CaseInsensitive) == 0 ? QStringLiteral("nfe")
                                                                                           : QString();
  }

protected:
  std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override { return std::make_unique<TConfiguracoesNFe>(this); }
};

QString Pasta(const QString& nome)
{
  const QString p = bvtest::TempDir() + QStringLiteral("/dfe/") + nome;
  QDir(p).removeRecursively();
  QDir().mkpath(p);
  return p;
}

void Grava(const QString& arquivo, const QByteArray& dados)
{
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(dados);
}

QByteArray Le(const QString& arquivo)
{
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small table with every rule of the lookup in it.
const char* const kTabela = R"(; comentário
[NFCe_AA_H]
Usar=NFCe_COMUM_H
URL-QRCode=https://aa/qrcode
URL-QRCode_1.00=https://aa/qrcode-1
[NFCe_COMUM_H]
nfeautorizacao_3.10=https://comum/aut-310
NFeAutorizacao_4.00=https://comum/aut-400
NfeStatusServico=https://comum/status
NfeConsultaProtocolo_4.00=
NfeConsultaProtocolo_3.10=https://comum/cons-310
[NFCe_BB_H]
NfeStatusServico_4.00=https://bb/status
WSDL=WSDL_X
SoapAction=SOAP_X
[WSDL_X]
NfeStatusServico_4.00=ns-status
[SOAP_X]
NfeStatusServico_4.00=acao-status
[NFCe_CC_H]
Usar=NFCe_DD_H
[NFCe_DD_H]
Usar=NFCe_CC_H
[NFCe_EE_H]
Usar=NFCe_EE_H
[NFCe_FF_H]
NfeStatusServico_4.00=https://ff/status
[NFCe_GG_H]
Usar=NFCe_BB_H
WSDL=WSDL_Y
SoapAction=SOAP_Y
[WSDL_Y]
NfeStatusServico_4.00=ns-do-primeiro
[SOAP_Y]
NfeStatusServico_4.00=acao-do-primeiro
[NFCe_HH_H]
NfeStatusServico_4.00=https://hh/status
WSDL=WSDL_NENHUM
[NFCe_II_H]
NfeStatusServico_4.0=https://ii/primeiro
NfeStatusServico_4.000=https://ii/segundo
[NFCe_JJ_H]
NfeConsultaProtocolo_3.10=https://jj/cons-310
WSDL=WSDL_J
[WSDL_J]
NfeConsultaProtocolo_3.10=ns-310
NfeConsultaProtocolo_4.00=ns-400
[NFCe_KK_H]
NfeStatusServico_4.0=https://kk/escrita-outra
NfeStatusServico_4.00=https://kk/exata
)";

std::unique_ptr<Componente> ComTabela(const QString& schemas)
{
  auto c = std::make_unique<Componente>();
  c->Conf().WebServices().Params = QString::fromUtf8(kTabela).split(u'\n');
  c->Conf().Arquivos().SetPathSchemas(schemas);
  return c;
}

TEST(ServicosDFe, LookupsOverATable)
{
  const QString schemas = Pasta(QStringLiteral("schemas-vazio"));
  Grava(schemas + QStringLiteral("/outro_v1.00.xsd"), "<x/>");
  auto c = ComTabela(schemas);
  struct {
    const char* uf;
    const char* servico;
    double versao;
    const char* url;
    double versaoFinal;
  } casos[] = {
      {"AA", "NfeStatusServico", 4.00, "https://comum/status", 4.00}, // through Usar, unversioned key
      {"AA", "NfeConsultaProtocolo", 3.50, "https://comum/cons-310", 3.10},
      {"AA", "NFEAUTORIZACAO", 4.00, "https://comum/aut-400", 4.00},
      {"AA", "URL-QRCode", 2.00, "https://aa/qrcode-1", 1.00},
      {"AA", "URL-QRCode", 0, "https://aa/qrcode", 0},
      {"FF", "NfeStatusServico", 4.00, "https://ff/status", 4.00},
      {"II", "NfeStatusServico", 4.00, "https://ii/primeiro", 4.00}, // of two keys of one version, the first
      {"AA", "NfeAutorizacao", 3.50, "https://comum/aut-310", 3.10}, // no schema fits: the key's version
      {"KK", "NfeStatusServico", 4.00, "https://kk/exata", 4.00}, // the exact key before the weighing
  };
  for (const auto& k : casos) {
    double versao = k.versao;
    QString url;
    c->LerServicoDeParams(QStringLiteral("NFCe"), QString::fromLatin1(k.uf), taHomologacao,
                          QString::fromLatin1(k.servico), versao, url);
    EXPECT_EQ(url, k.url) << k.uf << " " << k.servico;
    EXPECT_DOUBLE_EQ(versao, k.versaoFinal) << k.uf << " " << k.servico;
  }

  double versao = 4.00;
  QString url, servico, acao;
  c->LerServicoDeParams(QStringLiteral("NFCe"), QStringLiteral("BB"), taHomologacao, QStringLiteral("NfeStatusServico"),
                        versao, url, servico, acao);
  EXPECT_EQ(url, "https://bb/status");
  EXPECT_EQ(servico, "ns-status");
  EXPECT_EQ(acao, "acao-status");
  // Through "Usar" the namespace and the action come from the last section visited.
  c->LerServicoDeParams(QStringLiteral("NFCe"), QStringLiteral("GG"), taHomologacao, QStringLiteral("NfeStatusServico"),
                        versao, url, servico, acao);
  EXPECT_EQ(url + '|' + servico + '|' + acao, "https://bb/status|ns-status|acao-status");
  // A named section the table lacks gives an empty text and leaves the version alone.
  c->LerServicoDeParams(QStringLiteral("NFCe"), QStringLiteral("HH"), taHomologacao, QStringLiteral("NfeStatusServico"),
                        versao, url, servico, acao);
  EXPECT_EQ(url + '|' + servico + '|' + acao, "https://hh/status||");
  EXPECT_DOUBLE_EQ(versao, 4.00);
  // The namespace is read with the version the address lookup lowered, not the one asked.
  c->LerServicoDeParams(QStringLiteral("NFCe"), QStringLiteral("JJ"), taHomologacao,
                        QStringLiteral("NfeConsultaProtocolo"), versao, url, servico, acao);
  EXPECT_EQ(url + '|' + servico, "https://jj/cons-310|ns-310");

  struct {
    const char* modelo;
    const char* uf;
    const char* mensagem;
    const char* servico = "RecepcaoEvento";
  } erros[] = {
      // An empty key still wins the weighing by version, and its empty address sends the lookup on.
      {"NFCe", "AA", "URL para o serviço \"NfeConsultaProtocolo\" não encontrada na sessão \"NFCe_COMUM_H\" no arquivo \"DEDaZEdUvuvizuz\"",
       "NfeConsultaProtocolo"},
      {"NFCe", "CC", "Redirecionamento circular detectado: Sessão \"NFCe_CC_H\" no arquivo \"DEDaZEdUvuvizuz\""},
      {"NFCe", "EE", "Redirecionamento circular detectado: Sessão \"NFCe_EE_H\" no arquivo \"DEDaZEdUvuvizuz\""},
      {"NFCe", "XX", "Sessão \"NFCe_XX_H\", não encontrada no arquivo \"DEDaZEdUvuvizuz\""},
      {"NFCe", "FF", "URL para o serviço \"RecepcaoEvento\" não encontrada na sessão \"NFCe_FF_H\" no arquivo \"DEDaZEdUvuvizuz\""},
      {"", "FF", "ModeloDFe não pode ser vazio"},
      {"NFCe", "", "UF não pode ser vazia"},
  };
  for (const auto& e : erros) {
    double v = 4.00;
    QString u;
    try {
      c->LerServicoDeParams(QString::fromLatin1(e.modelo), QString::fromLatin1(e.uf), taHomologacao,
                            QString::fromLatin1(e.servico), v, u);
      ADD_FAILURE() << e.uf;
    } catch (const EKitDFeException& x) {
      EXPECT_EQ(x.Message(), QString::fromUtf8(e.mensagem));
    }
  }
}

TEST(ServicosDFe, TheSchemaFolderDecidesTheVersion)
{
  const QString schemas = Pasta(QStringLiteral("schemas-310"));
  Grava(schemas + QStringLiteral("/nfe_v3.10.xsd"), "<x/>");
  Grava(schemas + QStringLiteral("/nfe_v2.00.xsd"), "<x/>");
  Grava(schemas + QStringLiteral("/nfe.xsd"), "<x/>");
  auto c = ComTabela(schemas);
  EXPECT_DOUBLE_EQ(c->LerVersaoDeParams(QStringLiteral("NFCe"), QStringLiteral("AA"), taHomologacao,
                                        QStringLiteral("NfeAutorizacao"), 4.00),
                   3.10);
  double v = 3.10;
  QString arquivo;
  c->LocalizarArquivoSchema(QStringLiteral("NFE"), v, arquivo); // the exact name ignores case
  EXPECT_EQ(arquivo, schemas + QStringLiteral("/nfe_v3.10.xsd"));
  v = 2.50;
  c->LocalizarArquivoSchema(QStringLiteral("nfe"), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 2.00);
  v = 1.00;
  c->LocalizarArquivoSchema(QStringLiteral("nfe"), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 0);
  EXPECT_TRUE(arquivo.isEmpty());
  // Version 0 looks for the stem without a version.
  v = 0;
  c->LocalizarArquivoSchema(QStringLiteral("nfe"), v, arquivo);
  EXPECT_EQ(arquivo, schemas + QStringLiteral("/nfe.xsd"));
  EXPECT_DOUBLE_EQ(v, 0);
  // No schema name: the version and the file are left as they were.
  v = 3.10;
  arquivo = QStringLiteral("antes.xsd");
  c->LocalizarArquivoSchema(QString(), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 3.10);
  EXPECT_EQ(arquivo, QStringLiteral("antes.xsd"));
  // Weighing the versions, the stem's letter case counts.
  v = 3.50;
  c->LocalizarArquivoSchema(QStringLiteral("NFE"), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 0);
  EXPECT_TRUE(arquivo.isEmpty());

  // The list is kept while the folder setting stays (a file added later is not seen), and read again
  // when the setting names another folder.
  Grava(schemas + QStringLiteral("/nfe_v4.00.xsd"), "<x/>");
  v = 4.00;
  c->LocalizarArquivoSchema(QStringLiteral("nfe"), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 3.10);
  const QString outra = Pasta(QStringLiteral("schemas-400"));
  Grava(outra + QStringLiteral("/nfe_v4.00.xsd"), "<x/>");
  Grava(outra + QStringLiteral("/nfe_v3.50.xsd"), "<x/>");
  c->Conf().Arquivos().SetPathSchemas(outra);
  v = 4.00;
  c->LocalizarArquivoSchema(QStringLiteral("nfe"), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 4.00);
  EXPECT_EQ(arquivo, outra + QStringLiteral("/nfe_v4.00.xsd"));
  // A file of exactly the version asked, written otherwise, is weighed in.
  const QString semZeros = Pasta(QStringLiteral("schemas-sem-zeros"));
  Grava(semZeros + QStringLiteral("/nfe_v4.0.xsd"), "<x/>");
  auto outroComponente = ComTabela(semZeros);
  v = 4.00;
  outroComponente->LocalizarArquivoSchema(QStringLiteral("nfe"), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 4.00);
  EXPECT_EQ(arquivo, semZeros + QStringLiteral("/nfe_v4.0.xsd"));
  // Of two files of one version, the first in name order is taken.
  const QString empate = Pasta(QStringLiteral("schemas-empate"));
  Grava(empate + QStringLiteral("/nfe_v4.00.xsd"), "<x/>");
  Grava(empate + QStringLiteral("/nfe_v4.0.xsd"), "<x/>");
  auto comEmpate = ComTabela(empate);
  v = 4.50;
  comEmpate->LocalizarArquivoSchema(QStringLiteral("nfe"), v, arquivo);
  EXPECT_DOUBLE_EQ(v, 4.00);
  EXPECT_EQ(arquivo, empate + QStringLiteral("/nfe_v4.0.xsd"));
  // The schema is looked for from the version asked (3.80), not from that of the table key found (3.10).
  EXPECT_DOUBLE_EQ(c->LerVersaoDeParams(QStringLiteral("NFCe"), QStringLiteral("AA"), taHomologacao,
                                        QStringLiteral("NfeAutorizacao"), 3.80),
                   3.50);

  const QString semSchemas = Pasta(QStringLiteral("sem-schemas"));
  auto vazio = ComTabela(semSchemas);
  try {
    vazio->LerVersaoDeParams(QStringLiteral("NFCe"), QStringLiteral("AA"), taHomologacao, QStringLiteral("NfeAutorizacao"), 4.00);
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Nenhum arquivo de Schema encontrado na pasta: \r\n") + semSchemas + u'/');
  }
}

// The version texts: two decimals with a point, nothing for none; read with a point or a comma, blanks
// trimmed, 0 for what is no number; a schema file's version between "_v" and ".xsd".
TEST(ServicosDFe, VersionTexts)
{
  Componente c;
  EXPECT_EQ(c.VersaoParaTexto(4), "4.00");
  EXPECT_EQ(c.VersaoParaTexto(3.1), "3.10");
  EXPECT_EQ(c.VersaoParaTexto(0), "");
  EXPECT_EQ(c.VersaoParaTexto(-1), "");
  const std::pair<const char*, double> textos[] = {{"4.00", 4}, {" 3,10 ", 3.1}, {"", 0}, {"v4", 0}, {"1.00a", 0}};
  for (const auto& [texto, versao] : textos)
    EXPECT_DOUBLE_EQ(c.TextoParaVersao(QString::fromLatin1(texto)), versao) << texto;
  const std::pair<const char*, const char*> nomes[] = {
      {"nfe_v4.00.xsd", "4.00"}, {"leiauteNFe_v3.10.xsd", "3.10"}, {"nfe.xsd", ""}, {"a_v1.00_v2.00.xsd", "1.00_v2.00"}};
  for (const auto& [nome, versao] : nomes)
    EXPECT_EQ(c.VersaoDoNomeSchema(QString::fromLatin1(nome)), QString::fromLatin1(versao)) << nome;
}

TEST(ServicosDFe, TheDeliveredTableAndTheFileThatReplacesIt)
{
  Componente c;
  c.Conf().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  c.Conf().Arquivos().SetIniServicos(Pasta(QStringLiteral("sem-arquivo")) + QStringLiteral("/nada.ini"));
  double versao = 4.00;
  QString url, servico, acao;
  c.LerServicoDeParams(QStringLiteral("NFCe"), QStringLiteral("AC"), taProducao, QStringLiteral("NfeAutorizacao"), versao,
                       url, servico, acao);
  EXPECT_EQ(url, "https://nfce.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx");
  EXPECT_TRUE(servico.isEmpty());
  EXPECT_TRUE(acao.isEmpty());
  EXPECT_DOUBLE_EQ(versao, 4.00);
  EXPECT_EQ(c.LerURLDeParams(QStringLiteral("NFCe"), QStringLiteral("SP"), taProducao, QStringLiteral("URL-QRCode"), 2.00),
            "https://www.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/ConsultaQRCode.aspx");
  EXPECT_EQ(c.LerURLDeParams(QStringLiteral("NFe"), QStringLiteral("BA"), taHomologacao,
                             QStringLiteral("NfeStatusServico"), 4.00),
            "https://hnfe.sefaz.ba.gov.br/webservices/NFeStatusServico4/NFeStatusServico4.asmx");
  // Every state has both models in both environments, and each one's authorisation ends at an address.
  for (const char* uf : {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA", "PB", "PR",
                         "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"})
    for (const char* modelo : {"NFe", "NFCe"})
      for (TKitTipoAmbiente amb : {taProducao, taHomologacao})
        EXPECT_TRUE(c.LerURLDeParams(QString::fromLatin1(modelo), QString::fromLatin1(uf), amb,
                                     QStringLiteral("NfeAutorizacao"), 4.00)
                        .startsWith(QLatin1String("https://")))
            << modelo << " " << uf;

  const QString arquivo = Pasta(QStringLiteral("ini")) + QStringLiteral("/DEDaZEdUvuvizuz.ini");
  Grava(arquivo, "[NFCe_AC_P]\r\nNfeAutorizacao_4.00=https://local/aut\r\n");
  Componente local;
  local.Conf().Arquivos().SetIniServicos(arquivo);
  local.Conf().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  EXPECT_EQ(local.LerURLDeParams(QStringLiteral("NFCe"), QStringLiteral("AC"), taProducao, QStringLiteral("NfeAutorizacao"), 4.00),
            "https://local/aut");
}

// The sections of the delivered table, whole: where each state's sections send the services they lack, the
// shared, contingency and national sections, and the one family that names its own SOAP actions.
TEST(ServicosDFe, TheDeliveredTableSectionBySection)
{
  Componente c;
  c.Conf().Arquivos().SetIniServicos(Pasta(QStringLiteral("sem-arquivo")) + QStringLiteral("/nada.ini"));
  c.Conf().WebServices().LerParams();
  bv::ini::TMemIniFile t;
  t.SetStrings(c.Conf().WebServices().Params);

  const QStringList ufs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                           "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  const QStringList nfeSvrs = {"AC", "AL", "AP", "CE", "DF", "ES", "PA", "PB", "PI", "RJ", "RN", "RO", "RR", "SC", "SE", "TO"};
  const QStringList nfceSvrs = {"AC", "AL", "AP", "BA", "CE", "DF", "ES", "MA", "PA", "PB",
                                "PE", "PI", "RJ", "RN", "RO", "RR", "SC", "SE", "TO"};
  QStringList esperadas;
  for (const QString& amb : {QStringLiteral("P"), QStringLiteral("H")}) {
    for (const QString& uf : ufs) {
      const QString nfe = "NFe_" + uf + '_' + amb;
      const QString nfce = "NFCe_" + uf + '_' + amb;
      esperadas << nfe << nfce;
      const QString usarNFe = nfeSvrs.contains(uf) ? "NFe_SVRS_" + amb : uf == "MA" ? "NFe_SVAN_" + amb : QString();
      const QString usarNFCe = nfceSvrs.contains(uf) ? "NFCe_SVRS_" + amb : QString();
      EXPECT_EQ(t.ReadString(nfe, "Usar"), usarNFe) << nfe.toStdString();
      EXPECT_EQ(t.ReadString(nfce, "Usar"), usarNFCe) << nfce.toStdString();
      EXPECT_EQ(t.ReadString(nfe, "NfeAutorizacao_4.00").isEmpty(), !usarNFe.isEmpty()) << nfe.toStdString();
      EXPECT_EQ(t.ReadString(nfce, "NfeAutorizacao_4.00").isEmpty(), !usarNFCe.isEmpty()) << nfce.toStdString();
      EXPECT_FALSE(t.ReadString(nfce, "URL-QRCode").isEmpty()) << nfce.toStdString();
      EXPECT_FALSE(t.ReadString(nfce, "URL-ConsultaNFCe").isEmpty()) << nfce.toStdString();
      EXPECT_FALSE(t.ReadString(nfe, "URL-ConsultaNFe").isEmpty()) << nfe.toStdString();
      // Only Bahia's NF-e sections name a section of their own, and only for the SOAP actions.
      EXPECT_EQ(t.ReadString(nfe, "SoapAction"), uf == "BA" ? "SOAP_V4_BA" : "") << nfe.toStdString();
      EXPECT_EQ(t.ReadString(nfe, "WSDL"), "") << nfe.toStdString();
      EXPECT_EQ(t.ReadString(nfce, "SoapAction") + t.ReadString(nfce, "WSDL"), "") << nfce.toStdString();
    }
    esperadas << "NFe_SVRS_" + amb << "NFe_SVAN_" + amb << "NFCe_SVRS_" + amb << "NFCe_SVAN_" + amb
              << "NFe_SVC-AN_" + amb << "NFe_SVC-RS_" + amb << "NFe_AN_" + amb;
    EXPECT_TRUE(t.SectionExists("NFCe_SVAN_" + amb));
    EXPECT_EQ(t.ReadSection("NFCe_SVAN_" + amb), QStringList());
    EXPECT_EQ(t.ReadSection("NFe_AN_" + amb),
              QStringList({"RecepcaoEvento_1.00", "RecepcaoEvento_4.00", "NFeDistribuicaoDFe_1.01"}));
  }
  EXPECT_FALSE(t.ReadString("NFe_MA_P", "NfeConsultaCadastro_2.00").isEmpty());
  EXPECT_FALSE(t.ReadString("NFe_MA_H", "NfeConsultaCadastro_2.00").isEmpty());
  esperadas << "WSDL_V4" << "WSDL_V4_SP" << "SOAP_V4" << "SOAP_V4_SP" << "SOAP_V4_BA";
  QStringList secoes = t.ReadSections();
  EXPECT_EQ(secoes.size(), 127);
  secoes.sort();
  esperadas.sort();
  EXPECT_EQ(secoes, esperadas);

  const QString ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
  const std::pair<const char*, const char*> acoesBA[] = {
      {"NFeAutorizacao_4.00", "/wsdl/NFeAutorizacao4/nfeAutorizacaoLote"},
      {"NFeRetAutorizacao_4.00", "/wsdl/NFeRetAutorizacao4/nfeRetAutorizacaoLote"},
      {"NfeInutilizacao_4.00", "/wsdl/NFeInutilizacao4/nfeInutilizacaoNF"},
      {"NFeConsultaProtocolo_4.00", "/wsdl/NFeConsulta4/nfeConsultaNF"},
      {"NFeStatusServico_4.00", "/wsdl/NFeStatusServico4/nfeStatusServicoNF"},
      {"RecepcaoEvento_4.00", "/wsdl/NFeRecepcaoEvento4/nfeRecepcaoEventoNF"},
      {"CadConsultaCadastro_4.00", "/wsdl/CadConsultaCadastro4/consultaCadastro"}};
  QStringList chavesBA;
  for (const auto& [chave, acao] : acoesBA) {
    chavesBA << QString::fromLatin1(chave);
    EXPECT_EQ(t.ReadString("SOAP_V4_BA", QString::fromLatin1(chave)), ns + QString::fromLatin1(acao)) << chave;
  }
  EXPECT_EQ(t.ReadSection("SOAP_V4_BA"), chavesBA);
  for (const QString& s : {QStringLiteral("WSDL_V4"), QStringLiteral("WSDL_V4_SP")})
    for (const QString& k : t.ReadSection(s))
      EXPECT_TRUE(t.ReadString(s, k).startsWith(ns + "/wsdl/")) << (s + ' ' + k).toStdString();

  // Through Bahia's section the action comes from its own list; anywhere else none is named.
  Componente b;
  b.Conf().Arquivos().SetIniServicos(Pasta(QStringLiteral("sem-arquivo")) + QStringLiteral("/nada.ini"));
  b.Conf().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  for (const char* uf : {"BA", "SP"}) {
    double versao = 4.00;
    QString url, servico, acao;
    b.LerServicoDeParams(QStringLiteral("NFe"), QString::fromLatin1(uf), taProducao, QStringLiteral("RecepcaoEvento"),
                         versao, url, servico, acao);
    EXPECT_EQ(servico, "") << uf;
    EXPECT_EQ(acao, std::string_view(uf) == "BA" ? ns + "/wsdl/NFeRecepcaoEvento4/nfeRecepcaoEventoNF" : "") << uf;
  }
}

// The table is read once, but a services file changed on disk (or one that appears, or goes) is read
// again at the next look-up; a table given as text stays as given.
TEST(ServicosDFe, AChangedServicesFileIsReadAgain)
{
  const QString arquivo = Pasta(QStringLiteral("muda")) + QStringLiteral("/servicos.ini");
  Componente c;
  c.Conf().Arquivos().SetIniServicos(arquivo);
  c.Conf().Arquivos().SetPathSchemas(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  auto url = [&] {
    return c.LerURLDeParams(QStringLiteral("NFCe"), QStringLiteral("AC"), taProducao,
                            QStringLiteral("NfeAutorizacao"), 4.00);
  };
  const QString entregue = url(); // no file: the table the program carries
  EXPECT_EQ(entregue, "https://nfce.svrs.rs.gov.br/ws/NfeAutorizacao/NFeAutorizacao4.asmx");
  Grava(arquivo, "[NFCe_AC_P]\nNfeAutorizacao_4.00=https://local/um\n");
  EXPECT_EQ(url(), "https://local/um");
  EXPECT_EQ(url(), "https://local/um");
  Grava(arquivo, "[NFCe_AC_P]\nNfeAutorizacao_4.00=https://local/segundo\n");
  EXPECT_EQ(url(), "https://local/segundo");
  ASSERT_TRUE(QFile::remove(arquivo));
  EXPECT_EQ(url(), entregue);

  c.Conf().WebServices().Params = QStringList({"[NFCe_AC_P]", "NfeAutorizacao_4.00=https://dado/1"});
  EXPECT_EQ(url(), "https://dado/1");
  Grava(arquivo, "[NFCe_AC_P]\nNfeAutorizacao_4.00=https://local/tres\n");
  EXPECT_EQ(url(), "https://dado/1");
  c.Conf().WebServices().Params = QStringList({"[NFCe_AC_P]", "NfeAutorizacao_4.00=https://dado/2"});
  EXPECT_EQ(url(), "https://dado/2");
}

TEST(ComponenteDFe, SavingXmlFiles)
{
  Componente c;
  const QString pasta = Pasta(QStringLiteral("gravar"));
  c.Conf().Arquivos().SetPathSalvar(pasta);
  struct {
    const char* nome;
    QString conteudo;
    bool utf8;
    QByteArray gravado;
  } casos[] = {
      {"a.xml", QStringLiteral("<a>ç<-><-></a>"), true, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a>\xC3\xA7</a>"},
      {"b.xml", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><b>ã</b>"), false,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><b>\xC3\xA3</b>"},
      {"c.xml", QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><c/>"), false,
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><c/>"},
      // Content said to be UTF-8 but declaring another encoding only gets the declaration in front.
      {"g.xml", QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><g>é</g>"), true,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><g>\xC3\xA9</g>"},
      // Only the first 50 characters are looked at for the declaration.
      {"h.xml", QStringLiteral("<?xml version=\"1.0\"                       encoding=\"utf-8\"?><h/>"), false,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><h/>"},
      // "utf-8" before "encoding" declares nothing: the old declaration goes.
      {"k.xml", QStringLiteral("<!--utf-8--><?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><k>ç</k>"), false,
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!--utf-8--><k>\xC3\xA7</k>"},
      // Content said to be UTF-8 that declares it is written as it stands.
      {"i.xml", QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><i>õ</i>"), true,
       "<?xml version=\"1.0\" encoding=\"utf-8\"?><i>\xC3\xB5</i>"},
  };
  for (const auto& k : casos) {
    EXPECT_TRUE(c.Gravar(QString::fromLatin1(k.nome), k.conteudo, {}, k.utf8));
    EXPECT_EQ(Le(pasta + u'/' + QString::fromLatin1(k.nome)), k.gravado) << k.nome;
  }
  const QString outra = Pasta(QStringLiteral("gravar-outra"));
  EXPECT_TRUE(c.Gravar(outra + QStringLiteral("/d.xml"), QStringLiteral("<d/>")));
  EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/d.xml")));
  // A name without a folder goes to the folder given, before the save folder.
  EXPECT_TRUE(c.Gravar(QStringLiteral("f.xml"), QStringLiteral("<f/>"), outra));
  EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/f.xml")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/f.xml")));
  // A name with its own folder goes there, whatever folder is given.
  EXPECT_TRUE(c.Gravar(outra + QStringLiteral("/j.xml"), QStringLiteral("<j/>"), pasta));
  EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/j.xml")));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/j.xml")));
  // A folder that is missing is made with its parents; the blanks around a folder given are dropped.
  EXPECT_TRUE(c.Gravar(outra + QStringLiteral("/nova/funda/e.xml"), QStringLiteral("<e/>")));
  EXPECT_EQ(Le(outra + QStringLiteral("/nova/funda/e.xml")), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><e/>");
  EXPECT_TRUE(c.Gravar(QStringLiteral("g.xml"), QStringLiteral("<g/>"), QStringLiteral("  ") + outra + QStringLiteral("  ")));
  EXPECT_TRUE(QFile::exists(outra + QStringLiteral("/g.xml")));

  try {
    c.Gravar(QString(), QStringLiteral("<a/>"));
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "Nome de arquivo não informado");
  }
  QStringList log;
  c.OnGerarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = true;
  };
  EXPECT_FALSE(c.Gravar(QString(), QStringLiteral("<a/>")));
  EXPECT_EQ(log, QStringList{QStringLiteral("ERRO: Nome de arquivo não informado")});
  EXPECT_NO_THROW(c.GerarException(QStringLiteral("Falhou")));
  EXPECT_EQ(log.last(), "ERRO: Falhou");
  c.OnGerarLog = {};
  const std::runtime_error causa("disco cheio");
  try {
    c.GerarException(QStringLiteral("Erro ao salvar."), &causa);
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "Erro ao salvar.\r\ndisco cheio");
  }
  // A folder that cannot be made (a file stands in its way): the save fails with its cause, and is false
  // when the log handler takes it.
  Grava(pasta + QStringLiteral("/arquivo"), "x");
  try {
    c.Gravar(pasta + QStringLiteral("/arquivo/e.xml"), QStringLiteral("<e/>"));
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Erro ao salvar.\r\n"))) << e.Message();
    EXPECT_GT(e.Message().size(), 17) << "the cause follows";
  }
  log.clear();
  c.OnGerarLog = [&](const QString& linha, bool& tratado) {
    log << linha;
    tratado = true;
  };
  EXPECT_FALSE(c.Gravar(pasta + QStringLiteral("/arquivo/e.xml"), QStringLiteral("<e/>")));
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(log.first().startsWith(QStringLiteral("ERRO: Erro ao salvar.\r\n"))) << log.first();
}

// The log event hears only non-empty lines, starting untreated; an error given only by its cause takes the
// cause's text.
TEST(ComponenteDFe, LogLinesAndErrorTexts)
{
  Componente c;
  QStringList log;
  bool recebido = true;
  c.OnGerarLog = [&](const QString& linha, bool& tratado) {
    recebido = tratado;
    log << linha;
  };
  bool tratado = true;
  c.FazerLog(QString(), tratado);
  EXPECT_FALSE(tratado);
  EXPECT_TRUE(log.isEmpty());
  c.FazerLog(QStringLiteral("linha"), tratado);
  EXPECT_EQ(log, QStringList{QStringLiteral("linha")});
  EXPECT_FALSE(recebido) << "handed over untreated";
  EXPECT_FALSE(tratado);
  const std::runtime_error causa("sem rede");
  try {
    c.GerarException(QString(), &causa);
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "sem rede");
  }
  EXPECT_EQ(log.last(), "ERRO: sem rede");
}

// The e-mail component as the DF-e component sees it: every call written down.
class CorreioGravado final : public TVUVoRura {
public:
  QStringList chamadas;
  void Clear() override { chamadas << QStringLiteral("Clear"); }
  void AddAddress(const QString& e, const QString&) override { chamadas << QStringLiteral("Para ") + e; }
  void SetSubject(const QString& a) override { chamadas << QStringLiteral("Assunto ") + a; }
  void SetBody(const QString& c) override { chamadas << QStringLiteral("Corpo ") + c; }
  void SetAltBody(const QString& c) override { chamadas << QStringLiteral("Texto ") + c; }
  void ClearAttachments() override { chamadas << QStringLiteral("SemAnexos"); }
  void AddAttachment(const QByteArray& d, const QString& n) override
  {
    chamadas << QStringLiteral("Anexo %1 (%2 bytes)").arg(n).arg(d.size());
  }
  void AddAttachmentFile(const QString& a) override { chamadas << QStringLiteral("Arquivo ") + a; }
  void AddCC(const QString& e) override { chamadas << QStringLiteral("CC ") + e; }
  void AddBCC(const QString& e) override { chamadas << QStringLiteral("BCC ") + e; }
  void AddReplyTo(const QString& e) override { chamadas << QStringLiteral("Resposta ") + e; }
  void Send() override { chamadas << QStringLiteral("Envia"); }
};

TEST(ComponenteDFe, EMailThroughTheLinkedComponent)
{
  Componente c;
  try {
    c.EnviarEmail(QStringLiteral("a@b"), QStringLiteral("NFC-e"), {});
    ADD_FAILURE();
  } catch (const EKitDFeException& e) {
    EXPECT_EQ(e.Message(), "Componente VUVoRura não associado");
  }
  CorreioGravado correio;
  c.SetMAIL(&correio);
  const QByteArray xml = "<NFe/>";
  c.EnviarEmail(QStringLiteral("cliente@loja"), QStringLiteral("Sua NFC-e"),
                {QStringLiteral("<b>Obrigado</b>"), QStringLiteral("Volte <i>sempre</i>")}, {QStringLiteral("copia@loja")},
                {QStringLiteral("/tmp/danfe.pdf")}, &xml, QStringLiteral("nota.xml"), {QStringLiteral("resp@loja")},
                {QStringLiteral("oculta@loja")});
  EXPECT_EQ(correio.chamadas,
            (QStringList{QStringLiteral("Clear"), QStringLiteral("Para cliente@loja"), QStringLiteral("Assunto Sua NFC-e"),
                         QStringLiteral("Corpo <b>Obrigado</b>\r\nVolte <i>sempre</i>"),
                         QStringLiteral("Texto Obrigado\r\nVolte sempre"),
                         QStringLiteral("SemAnexos"), QStringLiteral("Anexo nota.xml (6 bytes)"),
                         QStringLiteral("Arquivo /tmp/danfe.pdf"), QStringLiteral("CC copia@loja"),
                         QStringLiteral("BCC oculta@loja"), QStringLiteral("Resposta resp@loja"), QStringLiteral("Envia")}));
  // Without a message there is no body, without the document's stream no attachment of it.
  correio.chamadas.clear();
  c.EnviarEmail(QStringLiteral("cliente@loja"), QStringLiteral("Sua NFC-e"), {}, {}, {QStringLiteral("/tmp/danfe.pdf")});
  EXPECT_EQ(correio.chamadas,
            (QStringList{QStringLiteral("Clear"), QStringLiteral("Para cliente@loja"), QStringLiteral("Assunto Sua NFC-e"),
                         QStringLiteral("SemAnexos"), QStringLiteral("Arquivo /tmp/danfe.pdf"), QStringLiteral("Envia")}));
  c.SetMAIL(nullptr);
  EXPECT_EQ(c.MAIL(), nullptr);

  // A link ends when either side goes.
  Componente a;
  {
    CorreioGravado breve;
    auto b = std::make_unique<Componente>();
    a.SetMAIL(&breve);
    b->SetMAIL(&breve);
    b.reset();
  }
  EXPECT_EQ(a.MAIL(), nullptr);
  EXPECT_THROW(a.EnviarEmail(QStringLiteral("a@b"), QStringLiteral("NFC-e"), {}), EKitDFeException);
}

// The hook run before signing is the facade's own: set through the component, it is the one the facade runs.
TEST(ComponenteDFe, TheSigningHookIsTheFacades)
{
  Componente c;
  EXPECT_FALSE(c.OnAntesDeAssinar());
  c.SetOnAntesDeAssinar([](QString& xml, const QString&, const QString&, const QString&, const QString&,
                           const QString& id) { xml += id; });
  ASSERT_TRUE(c.SSL().AntesDeAssinar);
  QString xml = QStringLiteral("<a/>");
  c.SSL().AntesDeAssinar(xml, {}, {}, {}, {}, QStringLiteral("|1"));
  EXPECT_EQ(xml, "<a/>|1");
  c.SSL().AntesDeAssinar = {};
  EXPECT_FALSE(c.OnAntesDeAssinar()) << "read back from the facade";
}

// The integrator link, as the e-mail one: none at first, and it ends when either side goes.
TEST(ComponenteDFe, TheIntegratorLinkEndsWhenEitherSideGoes)
{
  Componente a;
  EXPECT_EQ(a.Integrador(), nullptr);
  {
    TKitIntegrador breve;
    auto b = std::make_unique<Componente>();
    a.SetIntegrador(&breve);
    b->SetIntegrador(&breve);
    EXPECT_EQ(a.Integrador(), &breve);
    b.reset();
    EXPECT_EQ(a.Integrador(), &breve);
  }
  EXPECT_EQ(a.Integrador(), nullptr);
  TKitIntegrador outro;
  a.SetIntegrador(&outro);
  a.SetIntegrador(nullptr);
  EXPECT_EQ(a.Integrador(), nullptr);
}

} // namespace

} // namespace test_KitDFe
