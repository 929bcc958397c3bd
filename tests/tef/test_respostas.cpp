// The store of TEF responses on a temporary working folder: which answers get a file and under which
// name, finding a transaction again, deleting, reloading a folder, and the sale identifier that clears.
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/DateTime.h"
#include "tef/KitTEFAPI.h"
#include "tef/KitTEFAPIComum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace test_respostas {

using namespace bv::tef;

namespace {

// A driver's response: the API's own lines, NSU (012-000), finishing code (027-000), local date-time
// (022-000, YYYYMMDDHHNNSS) and receipt lines (029-001...).
class RespostaTeste : public TKitTEFResp {
public:
  void ConteudoToProperty() override
  {
    ImagemComprovante1aVia.clear();
    for (int i = 0; i < Conteudo.Count(); ++i) {
      const TKitTEFLinha& l = Conteudo.GetLinha(i);
      switch (l.Identificacao()) {
      case 12: NSU = l.Informacao().AsString; break;
      case 13: CodigoAutorizacaoTransacao = l.Informacao().AsString; break;
      case 22: DataHoraTransacaoLocal = l.Informacao().AsTimeStampSQL(); break;
      case 27: Finalizacao = l.Informacao().AsString; break;
      case 29: ImagemComprovante1aVia << l.Informacao().AsString; break;
      default: ProcessarTipoInterno(l); break;
      }
    }
  }
};

struct Dados {
  const char* rede = "";
  const char* nsu = "";
  const char* finalizacao = "";
  bool confirmar = false;
  const char* comprovante = ""; // one receipt line when not empty
  const char* documento = "";
  const char* dataHora = "";
  const char* autorizacao = "";
};

std::unique_ptr<RespostaTeste> Resposta(const Dados& d)
{
  auto r = std::make_unique<RespostaTeste>();
  r->Conteudo.GravaInformacao(899, 100, "CRT");
  r->Conteudo.GravaInformacao(899, 104, d.rede);
  r->Conteudo.GravaInformacao(12, 0, d.nsu);
  r->Conteudo.GravaInformacao(27, 0, d.finalizacao);
  if (d.confirmar) r->Conteudo.GravaInformacao(899, 105, "True");
  r->Conteudo.GravaInformacao(29, 1, d.comprovante);
  r->Conteudo.GravaInformacao(899, 102, d.documento);
  r->Conteudo.GravaInformacao(22, 0, d.dataHora);
  r->Conteudo.GravaInformacao(13, 0, d.autorizacao);
  r->ConteudoToProperty();
  return r;
}

QByteArray Ler(const QString& nome)
{
  QFile f(nome);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

void Escrever(const QString& nome, const QByteArray& dados)
{
  QFile f(nome);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(dados);
}

class Respostas : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(tmp.isValid()); }
  QString Dir() const { return tmp.path() + "/tef/"; }
  TKitTEFAPIRespostas Store(bool gravar = true, bool limpar = true)
  {
    return TKitTEFAPIRespostas(&NovaResposta<RespostaTeste>, tmp.path() + "/tef", gravar, limpar);
  }
  QStringList Arquivos() const { return QDir(Dir()).entryList(QDir::Files, QDir::Name); }
  QTemporaryDir tmp;
};

TEST_F(Respostas, AddingFindsTheSameTransactionOrAppends)
{
  struct Caso {
    const char* nome;
    Dados nova;
    int indice; // -1: appended as a new entry
  };
  const Dados guardada{"Rede X", "NSU1", "F1"};
  const Caso casos[] = {
      {"network differs only in case and blanks", {"  rede x ", "NSU1", "F1"}, 0},
      {"no finishing code matches any", {"REDE X", "NSU1", ""}, 0},
      {"NSU differs in case", {"Rede X", "nsu1", "F1"}, -1},
      {"another finishing code", {"Rede X", "NSU1", "F2"}, -1},
      {"another network", {"Rede Y", "NSU1", "F1"}, -1},
  };
  for (const auto& c : casos) {
    auto s = Store(false);
    ASSERT_EQ(s.AdicionarRespostaTEF(*Resposta(guardada)), 0);
    s.Items(0)->TextoEspecialOperador = "guardada";
    auto nova = Resposta(c.nova);
    nova->TextoEspecialOperador = "nova";
    const int i = s.AdicionarRespostaTEF(*nova);
    if (c.indice >= 0) {
      EXPECT_EQ(i, c.indice) << c.nome;
      EXPECT_EQ(s.Count(), 1) << c.nome;
      EXPECT_EQ(s.Items(0)->TextoEspecialOperador, "guardada") << c.nome; // not refreshed
    } else {
      EXPECT_EQ(i, 1) << c.nome;
      ASSERT_EQ(s.Count(), 2) << c.nome;
      EXPECT_NE(s.Items(1), nova.get()) << c.nome; // a copy
      EXPECT_EQ(s.Items(1)->TextoEspecialOperador, "nova") << c.nome;
    }
  }

  // Two of one network and NSU under other finishing codes: without a code the first is found.
  {
    auto d = Store(false);
    d.AdicionarRespostaTEF(*Resposta({"Rede X", "NSU1", "F1"}));
    d.AdicionarRespostaTEF(*Resposta({"Rede X", "NSU1", "F2"}));
    ASSERT_EQ(d.Count(), 2);
    EXPECT_EQ(d.AcharTransacao("Rede X", "NSU1"), 0);
    EXPECT_EQ(d.AcharTransacao("Rede X", "NSU1", "F2"), 1);
  }

  // The stored network is taken the same way.
  {
    auto d = Store(false);
    d.AdicionarRespostaTEF(*Resposta({" REDE x  ", "NSU1"}));
    EXPECT_EQ(d.AcharTransacao("Rede X", "NSU1"), 0);
  }

  // Only the letters A to Z are compared without case.
  auto s = Store(false);
  s.AdicionarRespostaTEF(*Resposta({"Rede ã", "NSU1"}));
  EXPECT_EQ(s.AcharTransacao("REDE ã", "NSU1"), 0);
  EXPECT_EQ(s.AcharTransacao("REDE Ã", "NSU1"), -1);

  // Without a network or an NSU an equal response is always appended.
  s.Clear();
  s.AdicionarRespostaTEF(*Resposta({"Rede X", ""}));
  EXPECT_EQ(s.AdicionarRespostaTEF(*Resposta({"Rede X", ""})), 1);
  EXPECT_EQ(s.AdicionarRespostaTEF(*Resposta({" ", "NSU1"})), 2);
  EXPECT_EQ(s.AdicionarRespostaTEF(*Resposta({" ", "NSU1"})), 3);
  EXPECT_EQ(s.AcharTransacao("rede x", "", "zz"), -1);
  EXPECT_THROW(s.Items(4), std::out_of_range);
  EXPECT_THROW(s.Items(-1), std::out_of_range);
  // The copy is of the store's class, whatever the class of the response given.
  TKitTEFResp base;
  base.Rede = "Z";
  base.NSU = "9";
  EXPECT_NE(dynamic_cast<RespostaTeste*>(s.Items(s.AdicionarRespostaTEF(base))), nullptr);

  // An NSU of blanks, as an absent field reads, is no NSU either.
  auto b = Store(false);
  auto branco = Resposta({"Rede X"});
  branco->NSU = branco->Conteudo.LeInformacao(12, 0).AsString;
  ASSERT_EQ(branco->NSU, " ");
  b.AdicionarRespostaTEF(*branco);
  EXPECT_EQ(b.AdicionarRespostaTEF(*branco), 1);
}

TEST_F(Respostas, OnlyAnswersToConfirmOrWithAReceiptGetAFile)
{
  auto s = Store();
  s.AdicionarRespostaTEF(*Resposta({"R", "1", "", true}));
  s.AdicionarRespostaTEF(*Resposta({"R", "2"}));
  s.AdicionarRespostaTEF(*Resposta({"R", "3", "", false, "VIA CLIENTE"}));
  auto soLoja = Resposta({"R", "4"});
  soLoja->ImagemComprovante2aVia = {QStringLiteral("VIA LOJA")}; // the second copy alone
  s.AdicionarRespostaTEF(*soLoja);
  EXPECT_EQ(Arquivos(), (QStringList{"Kit_000.tef", "Kit_002.tef", "Kit_003.tef"}));
  EXPECT_EQ(s.Items(0)->ArqBackup, Dir() + "Kit_000.tef");
  EXPECT_EQ(s.Items(1)->ArqBackup, "");
  EXPECT_EQ(s.Items(2)->ArqBackup, Dir() + "Kit_002.tef");
  EXPECT_EQ(Ler(Dir() + "Kit_000.tef"),
            QByteArray("012-000 = 1\r\n899-100 = CRT\r\n899-104 = R\r\n899-105 = True\r\n"));
  EXPECT_EQ(Ler(Dir() + "Kit_002.tef"),
            QByteArray("012-000 = 3\r\n029-001 = VIA CLIENTE\r\n899-100 = CRT\r\n899-104 = R\r\n"));
  // Card data: the files are their owner's alone.
  for (const QString& a : Arquivos())
    EXPECT_EQ(QFileInfo(Dir() + a).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner)
        << a.toStdString();

  // A store that does not write keeps its answers in memory only.
  QTemporaryDir outro;
  TKitTEFAPIRespostas m(&NovaResposta<RespostaTeste>, outro.path() + "/tef", false, true);
  m.AdicionarRespostaTEF(*Resposta({"R", "1", "", true}));
  EXPECT_FALSE(QFileInfo::exists(outro.path() + "/tef/Kit_000.tef"));
  EXPECT_EQ(m.Items(0)->ArqBackup, "");
}

TEST_F(Respostas, SavingKeepsAnExistingFileUnlessOverwriting)
{
  auto s = Store(false);
  s.AdicionarRespostaTEF(*Resposta({"R", "1", "", true}));
  ASSERT_TRUE(QDir().mkpath(Dir()));
  Escrever(Dir() + "Kit_000.tef", "antigo\r\n");
  s.SalvarRespostaTEF(0, false);
  EXPECT_EQ(Ler(Dir() + "Kit_000.tef"), "antigo\r\n");
  EXPECT_EQ(s.Items(0)->ArqBackup, "");
  s.SalvarRespostaTEF(0, true);
  EXPECT_EQ(s.Items(0)->ArqBackup, Dir() + "Kit_000.tef");
  EXPECT_TRUE(Ler(Dir() + "Kit_000.tef").startsWith("012-000 = 1\r\n"));

  // A response's own file name wins over its numbered one.
  s.AdicionarRespostaTEF(*Resposta({"R", "2", "", true}));
  s.Items(1)->SetArqBackup("  " + Dir() + "Kit_500.tef ");
  s.SalvarRespostasTEF();
  EXPECT_EQ(Arquivos(), (QStringList{"Kit_000.tef", "Kit_500.tef"}));

  // A store that writes its answers writes a new one over a file of its number that it does not list.
  auto g = Store();
  g.AdicionarRespostaTEF(*Resposta({"R", "9", "", true}));
  EXPECT_EQ(g.Items(0)->ArqBackup, Dir() + "Kit_000.tef");
  EXPECT_TRUE(Ler(Dir() + "Kit_000.tef").startsWith("012-000 = 9\r\n")) << Ler(Dir() + "Kit_000.tef").constData();

  // Invalid indexes are ignored.
  s.SalvarRespostaTEF(2, true);
  s.SalvarRespostaTEF(-1, true);
  s.GravarRespostaTEF(7);
  s.GravarRespostaTEF(nullptr);
  s.ApagarRespostaTEF(2);
  EXPECT_EQ(s.Count(), 2);
}

TEST_F(Respostas, TheSentConfirmationIsWrittenToTheFile)
{
  auto s = Store();
  s.AdicionarRespostaTEF(*Resposta({"Rede", "10", "F", true}));
  s.AdicionarRespostaTEF(*Resposta({"Rede", "11", "F", true}));
  s.AtualizarTransacaoComTerceiraPerna(" REDE ", "11", "F");
  s.AtualizarTransacaoComTerceiraPerna("Rede", "99"); // none: nothing happens
  EXPECT_FALSE(s.Items(0)->CNFEnviado);
  EXPECT_TRUE(s.Items(1)->CNFEnviado);
  EXPECT_FALSE(Ler(Dir() + "Kit_000.tef").contains("899-001"));
  RespostaTeste lida;
  lida.LeArquivo(Dir() + "Kit_001.tef");
  EXPECT_TRUE(lida.CNFEnviado);
  EXPECT_EQ(lida.Conteudo.LeInformacao(899, 1).AsString, "S");

  s.AtualizarTransacaoComTerceiraPerna(s.Items(0));
  lida.LeArquivo(Dir() + "Kit_000.tef");
  EXPECT_TRUE(lida.CNFEnviado);
  s.AtualizarTransacaoComTerceiraPerna(static_cast<TKitTEFResp*>(nullptr));

  // Of two answers of one network and NSU, the finishing code picks the one confirmed.
  auto d = Store(false);
  d.AdicionarRespostaTEF(*Resposta({"Rede", "12", "F1", true}));
  d.AdicionarRespostaTEF(*Resposta({"Rede", "12", "F2", true}));
  ASSERT_EQ(d.Count(), 2);
  d.AtualizarTransacaoComTerceiraPerna("Rede", "12", "F2");
  EXPECT_FALSE(d.Items(0)->CNFEnviado);
  EXPECT_TRUE(d.Items(1)->CNFEnviado);
}

TEST_F(Respostas, DeletingRemovesTheFileAndTheEntry)
{
  auto s = Store();
  for (const char* nsu : {"1", "2", "3"})
    s.AdicionarRespostaTEF(*Resposta({"R", nsu, "", true}));
  ASSERT_EQ(Arquivos().size(), 3);
  s.ApagarRespostaTEF(1);
  EXPECT_EQ(Arquivos(), (QStringList{"Kit_000.tef", "Kit_002.tef"}));
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Items(1)->NSU, "3");

  TKitTEFResp estranha;
  s.ApagarRespostaTEF(&estranha); // not in the list: nothing happens
  EXPECT_EQ(s.Count(), 2);
  s.ApagarRespostaTEF(s.Items(1));
  EXPECT_EQ(Arquivos(), (QStringList{"Kit_000.tef"}));
  EXPECT_EQ(s.Items(0)->NSU, "1");

  s.SetIdentificadorTransacao("VENDA");
  s.AdicionarRespostaTEF(*Resposta({"R", "4", "", true}));
  s.AdicionarRespostaTEF(*Resposta({"R", "5"})); // no file
  s.LimparRespostasTEF();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(Arquivos(), QStringList());
  EXPECT_EQ(s.IdentificadorTransacao(), "");
  EXPECT_EQ(s.DataHoraIdentificador().Val, 0);
}

TEST_F(Respostas, ANewIdentifierClearsTheOldAnswers)
{
  auto s = Store();
  const double antes = bv::Now().Val;
  s.SetIdentificadorTransacao(" V1 ");
  EXPECT_EQ(s.IdentificadorTransacao(), "V1");
  const double quando = s.DataHoraIdentificador().Val;
  EXPECT_GE(quando, antes);
  s.AdicionarRespostaTEF(*Resposta({"R", "1", "", true}));

  for (const char* mesmo : {"V1", "  V1\t"}) { // the same once trimmed: nothing is deleted
    s.SetIdentificadorTransacao(mesmo);
    EXPECT_EQ(s.Count(), 1) << mesmo;
    EXPECT_EQ(Arquivos().size(), 1) << mesmo;
    EXPECT_EQ(s.DataHoraIdentificador().Val, quando) << mesmo;
  }

  s.SetIdentificadorTransacao(""); // a new one made of the date and time
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(Arquivos(), QStringList());
  EXPECT_TRUE(QRegularExpression("^20\\d{12}$").match(s.IdentificadorTransacao()).hasMatch())
      << s.IdentificadorTransacao().toStdString();
  TKitInformacao gerado{s.IdentificadorTransacao()};
  EXPECT_NEAR(gerado.AsTimeStampSQL().Val, s.DataHoraIdentificador().Val, 1.0 / 86400);

  // A store that keeps answers across sales.
  QTemporaryDir outro;
  TKitTEFAPIRespostas k(&NovaResposta<RespostaTeste>, outro.path(), true, false);
  k.SetIdentificadorTransacao("A");
  k.AdicionarRespostaTEF(*Resposta({"R", "1", "", true}));
  k.SetIdentificadorTransacao("B");
  EXPECT_EQ(k.Count(), 1);
  EXPECT_TRUE(QFileInfo::exists(outro.path() + "/Kit_000.tef"));
  EXPECT_EQ(k.IdentificadorTransacao(), "B");
}

TEST_F(Respostas, LoadingTheFolderInTheOrderOfTheNames)
{
  ASSERT_TRUE(QDir().mkpath(Dir()));
  {
    auto r1 = Resposta({"R", "B", "", true, "", "VENDA-B", "20260102030405"});
    r1->Conteudo.GravarArquivo(Dir() + "Kit_001.tef");
    auto r0 = Resposta({"R", "A", "", true, "", "VENDA-A", "20250102030405"});
    r0->Conteudo.GravarArquivo(Dir() + "Kit_000.tef");
    r0->Conteudo.GravarArquivo(Dir() + "Outro.tef");
    r0->Conteudo.GravarArquivo(Dir() + "Kit_002.txt");
  }
  auto s = Store();
  s.AdicionarRespostaTEF(*Resposta({"R", "velha"}));
  s.CarregarRespostasDoDiretorioTrabalho();
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Items(0)->NSU, "A");
  EXPECT_EQ(s.Items(0)->ArqBackup, Dir() + "Kit_000.tef");
  EXPECT_EQ(s.Items(1)->NSU, "B");
  EXPECT_EQ(s.Items(1)->ArqBackup, Dir() + "Kit_001.tef");
  EXPECT_TRUE(s.Items(1)->Confirmar);
  EXPECT_NE(dynamic_cast<RespostaTeste*>(s.Items(0)), nullptr); // of the store's class
  EXPECT_EQ(s.IdentificadorTransacao(), "VENDA-B");             // from the last file
  EXPECT_DOUBLE_EQ(s.DataHoraIdentificador().Val,
                   bv::EncodeDate(2026, 1, 2).Val + bv::EncodeTime(3, 4, 5).Val);

  // A copy of the store: copies of its answers, no file written.
  auto c = Store(true);
  c.Assign(s);
  ASSERT_EQ(c.Count(), 2);
  EXPECT_NE(c.Items(0), s.Items(0));
  EXPECT_NE(dynamic_cast<RespostaTeste*>(c.Items(0)), nullptr); // copies of the store's class
  EXPECT_EQ(c.Items(1)->NSU, "B");
  EXPECT_EQ(c.IdentificadorTransacao(), "VENDA-B");
  EXPECT_EQ(c.DataHoraIdentificador(), s.DataHoraIdentificador());
  EXPECT_EQ(Arquivos(), (QStringList{"Kit_000.tef", "Kit_001.tef", "Kit_002.txt", "Outro.tef"}));

  // Forgetting the answers leaves their files; the names are ordered without regard to case.
  s.Clear();
  EXPECT_EQ(s.Count(), 0);
  EXPECT_EQ(Arquivos(), (QStringList{"Kit_000.tef", "Kit_001.tef", "Kit_002.txt", "Outro.tef"}));
  ASSERT_TRUE(QFile::rename(Dir() + "Kit_000.tef", Dir() + "kit_000.tef"));
  s.CarregarRespostasDoDiretorioTrabalho();
  ASSERT_EQ(s.Count(), 2);
  EXPECT_EQ(s.Items(0)->ArqBackup, Dir() + "kit_000.tef");
  EXPECT_EQ(s.IdentificadorTransacao(), "VENDA-B");
}

// A new answer never takes the numbered file of an answer still listed (one loaded at the start keeps its
// number), nor the number of the driver's file of the operation in progress.
TEST_F(Respostas, ANewAnswerTakesANumberNoListedAnswerKeeps)
{
  ASSERT_TRUE(QDir().mkpath(Dir()));
  Resposta({"R", "CARREGADA", "", true})->Conteudo.GravarArquivo(Dir() + "Kit_001.tef");
  auto s = Store();
  s.CarregarRespostasDoDiretorioTrabalho();
  ASSERT_EQ(s.Count(), 1);
  ASSERT_EQ(s.AdicionarRespostaTEF(*Resposta({"R", "NOVA", "", true})), 1);
  EXPECT_EQ(s.Items(1)->ArqBackup, Dir() + "Kit_002.tef");
  EXPECT_TRUE(Ler(Dir() + "Kit_001.tef").startsWith("012-000 = CARREGADA\r\n"));
  EXPECT_TRUE(Ler(Dir() + "Kit_002.tef").startsWith("012-000 = NOVA\r\n"));

  auto longa = Store(true, false);
  while (longa.Count() < 999)
    longa.AdicionarRespostaTEF(*Resposta({"R"})); // no file: nothing to confirm, no receipt
  ASSERT_EQ(longa.AdicionarRespostaTEF(*Resposta({"R", "MIL", "", true})), 999);
  EXPECT_EQ(longa.Items(999)->ArqBackup, Dir() + "Kit_1000.tef");
  EXPECT_FALSE(QFileInfo::exists(Dir() + "Kit_999.tef"));
}

TEST_F(Respostas, TheWorkingFolder)
{
  // Missing parents are created.
  TKitTEFAPIRespostas fundo(nullptr, "  " + tmp.path() + "/a/b/c  ", true, true);
  EXPECT_EQ(fundo.DiretorioTrabalho(), tmp.path() + "/a/b/c/");
  fundo.VerificarDiretorioTrabalho();
  EXPECT_TRUE(QFileInfo(tmp.path() + "/a/b/c").isDir());
  EXPECT_EQ(fundo.MascaraArquivosResposta(), tmp.path() + "/a/b/c/Kit_*.tef");

  // Beside the program when none is given.
  TKitTEFAPIRespostas padrao(nullptr, " ", true, true);
  EXPECT_EQ(padrao.DiretorioTrabalho(), "");
  EXPECT_EQ(padrao.MascaraArquivosResposta(), bv::os::PastaExecutavel() + "/tef/Kit_*.tef");

  // A folder that cannot be made: below a plain file.
  Escrever(tmp.path() + "/arquivo", "x");
  const QString impossivel = tmp.path() + "/arquivo/tef/";
  TKitTEFAPIRespostas s(&NovaResposta<RespostaTeste>, impossivel, true, true);
  const std::function<void()> operacoes[] = {
      [&] { s.VerificarDiretorioTrabalho(); },
      [&] { s.CarregarRespostasDoDiretorioTrabalho(); },
      [&] {
        s.AdicionarRespostaTEF(*Resposta({"R", "1", "", true}));
      },
  };
  for (const auto& op : operacoes) {
    try {
      op();
      ADD_FAILURE() << "the folder cannot exist";
    } catch (const EKitTEFAPIErro& e) {
      EXPECT_EQ(e.Message(), "Diretorio " + impossivel + " não existe");
    }
  }
  // An answer that gets no file never needs the folder.
  const int antes = s.Count();
  EXPECT_NO_THROW(s.AdicionarRespostaTEF(*Resposta({"R", "2"})));
  EXPECT_EQ(s.Count(), antes + 1);
}

} // namespace

namespace {

// A driver that answers each payment with the response it is given and records what it finalises.
class DriverRoteiro final : public TKitTEFAPIClass {
public:
  explicit DriverRoteiro(TKitTEFAPI* kit) : TKitTEFAPIClass(kit) { fpTEFRespClass = &NovaResposta<RespostaTeste>; }
  QString ClassName() const override { return QStringLiteral("DriverRoteiro"); }
  Dados proxima;
  bool aprovada = true;
  int inicios = 0;
  QStringList finalizadas;

  bool inicializando = false; // what the component said while this driver started
  bool recusarPendente = false;
  void Inicializar() override
  {
    ++inicios;
    inicializando = fpKitTEFAPI->Inicializando();
    TKitTEFAPIClass::Inicializar();
  }
  bool EfetuarPagamento(double, TKitTEFModalidadePagamento, TKitTEFTiposCartao, TKitTEFModalidadeFinanciamento,
                        uint8_t, TDateTime, const QString&) override
  {
    return aprovada;
  }
  void InterpretarDadosDaTransacao() override
  {
    TKitTEFResp& r = fpKitTEFAPI->UltimaRespostaTEF();
    r.Assign(*Resposta(proxima));
    r.Sucesso = aprovada;
  }
  void FinalizarTransacao(const QString&, const QString& nsu, const QString&, TKitTEFStatusTransacao s) override
  {
    finalizadas << nsu + u'|' + NomeStatus(s);
  }
  void ResolverTransacaoPendente(TKitTEFStatusTransacao s) override
  {
    if (recusarPendente) fpKitTEFAPI->DoException(QStringLiteral("recusada"));
    finalizadas << fpKitTEFAPI->UltimaRespostaTEF().NSU + u'|' + NomeStatus(s);
  }
  int vendas = 0;
  void FinalizarVenda() override { ++vendas; }
  bool recusarCancelamento = false;
  bool CancelarTransacao(const QString& nsu, const QString& autorizacao, TDateTime dataHora, double valor,
                         const QString& finalizacao, const QString& rede) override
  {
    if (recusarCancelamento) fpKitTEFAPI->DoException(QStringLiteral("recusada"));
    return TKitTEFAPIClass::CancelarTransacao(nsu, autorizacao, dataHora, valor, finalizacao, rede);
  }
};

class Kit final : public TKitTEFAPI {
public:
  using TKitTEFAPI::UsarDriver;
};

struct Componente {
  explicit Componente(const QString& dir)
  {
    auto d = std::make_unique<DriverRoteiro>(&api);
    driver = d.get();
    api.UsarDriver(std::move(d));
    api.SetDiretorioTrabalho(dir);
    api.SetLimparRespostasQuandoNovoIdentificador(false);
    api.QuandoFinalizarOperacao = [this](TKitTEFResp& r) {
      operacoes << r.NSU + (r.Sucesso ? "|aprovada" : "|negada") + (r.CNFEnviado ? "|enviada" : "");
    };
    api.QuandoExibirMensagem = [](const QString&, TKitTEFAPITela, int32_t) {};
    api.QuandoPerguntarMenu = [](const QString&, const QStringList&, int32_t& item) { item = -1; };
    api.QuandoPerguntarCampo = [](const TKitTEFAPIDefinicaoCampo&, QString&, bool&, bool& c) { c = true; };
  }
  Kit api;
  DriverRoteiro* driver;
  QStringList operacoes;
};

bool Pagar(Componente& k, const QString& id)
{
  return k.api.EfetuarPagamento(id, 12.5, tefmpCartao, TKitTEFTiposCartao{}, tefmfAVista, 0, {});
}

} // namespace

// The transaction frame: the start's required handler, the refusal before the start, the approved answer
// stored, confirmed once and only then reported, the refused one only reported; the pending policy at the
// next start.
TEST_F(Respostas, TheTransactionFrameStoresConfirmsAndReportsOnce)
{
  {
    Componente k(Dir());
    k.api.QuandoFinalizarOperacao = nullptr;
    try {
      k.api.Inicializar();
      ADD_FAILURE() << "started without its handler";
    } catch (const EKitTEFAPIErro& e) {
      EXPECT_EQ(e.Message(), "Evento QuandoFinalizarOperacao não foi implementado na sua aplicação");
    }
    EXPECT_EQ(k.driver->inicios, 0);
    EXPECT_NO_THROW(k.api.DoException("  "));
  }

  Componente k(Dir());
  try {
    Pagar(k, "V1");
    ADD_FAILURE() << "paid before the start";
  } catch (const EKitTEFAPIErro& e) {
    EXPECT_EQ(e.Message(), "Componente não está inicializado");
  }
  EXPECT_EQ(k.api.RespostasTEF().IdentificadorTransacao(), "");
  k.api.Inicializar();

  k.driver->proxima = {"Rede", "NSU1", "F1", true, "VIA"};
  QStringList log;
  k.api.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  ASSERT_TRUE(Pagar(k, "V1"));
  EXPECT_EQ(log, (QStringList{"EfetuarPagamento( V1, 12,50, tefmpCartao, tefmfAVista, [] )",
                              "  FinalizarTransacao( tefstsSucessoAutomatico )",
                              "    FinalizarTransacao( Rede, NSU1, F1, tefstsSucessoAutomatico )",
                              "  QuandoFinalizarOperacao"}));
  k.api.QuandoGravarLog = nullptr;
  ASSERT_TRUE(Pagar(k, "V1")); // the same answer again
  EXPECT_EQ(k.driver->finalizadas, QStringList{"NSU1|tefstsSucessoAutomatico"});
  EXPECT_EQ(k.operacoes, (QStringList{"NSU1|aprovada", "NSU1|aprovada"})); // last response not marked
  ASSERT_EQ(k.api.RespostasTEF().Count(), 1);
  EXPECT_TRUE(k.api.RespostasTEF().Items(0)->CNFEnviado);
  EXPECT_TRUE(Ler(Dir() + "Kit_000.tef").contains("899-001 = S\r\n"));

  k.driver->aprovada = false;
  k.driver->proxima = {"Rede", "NSU2", "F2", true, "VIA"};
  EXPECT_FALSE(Pagar(k, "V1"));
  EXPECT_EQ(k.api.RespostasTEF().Count(), 1);
  EXPECT_EQ(k.operacoes.value(2), "NSU2|negada");

  // Without automatic confirmation the answer stays pending; the next start settles it by its policy.
  k.api.ConfirmarTransacaoAutomaticamente = false;
  k.driver->aprovada = true;
  k.driver->proxima = {"Rede", "NSU3", "F3", true, "VIA"};
  ASSERT_TRUE(Pagar(k, "V1"));
  EXPECT_EQ(k.driver->finalizadas.size(), 1);
  k.api.DesInicializar();
  for (const auto& [politica, status] : {std::pair{tefpenEstornar, "NSU3|tefstsErroEnergia"},
                                         std::pair{tefpenConfirmar, "NSU3|tefstsSucessoManual"}}) {
    Componente outra(Dir());
    outra.api.SetTratamentoTransacaoPendente(politica);
    outra.api.Inicializar();
    EXPECT_EQ(outra.driver->finalizadas, QStringList{status});
    outra.api.DesInicializar();
    // Settled: the sent mark is in the file, so the next start finds nothing.
    Escrever(Dir() + "Kit_001.tef", QString(Ler(Dir() + "Kit_001.tef")).remove("899-001 = S\r\n").toLatin1());
  }
  // Without start-up handling the answer is only loaded; asked for later, the policy settles it with the
  // statuses of a running till.
  for (const auto& [politica, status] : {std::pair{tefpenEstornar, "NSU3|tefstsErroDiverso"},
                                         std::pair{tefpenConfirmar, "NSU3|tefstsSucessoAutomatico"}}) {
    Componente outra(Dir());
    outra.api.SetTratamentoTransacaoPendente(politica);
    outra.api.SetTratamentoTransacaoInicializacao(tefopiNenhum);
    outra.api.Inicializar();
    EXPECT_TRUE(outra.driver->finalizadas.isEmpty());
    EXPECT_EQ(outra.api.RespostasTEF().Count(), 2);
    outra.api.VerificarTransacoesPendentes();
    EXPECT_EQ(outra.driver->finalizadas, QStringList{status});
    outra.api.DesInicializar();
    Escrever(Dir() + "Kit_001.tef", QString(Ler(Dir() + "Kit_001.tef")).remove("899-001 = S\r\n").toLatin1());
  }
}

// A till that names no working folder keeps its answers in the folder "tef" beside the program.
TEST_F(Respostas, WithoutAFolderTheAnswersLieBesideTheProgram)
{
  const QString pasta = bv::os::PastaExecutavel() + "/tef/";
  ASSERT_TRUE(QDir(pasta).removeRecursively());
  {
    Componente k{QString()};
    k.api.Inicializar();
    k.driver->proxima = {"Rede", "NSU1", "F1", true, "VIA"};
    ASSERT_TRUE(Pagar(k, "V1"));
    EXPECT_EQ(k.api.DiretorioTrabalho(), pasta);
    EXPECT_TRUE(Ler(pasta + "Kit_000.tef").contains("012-000 = NSU1\r\n"));
    k.api.DesInicializar();
  }
  EXPECT_TRUE(QDir(pasta).removeRecursively());
}

// Each operation's answer takes the header of its kind, over the one the driver gave, in the stored answer
// and its file: "CRT" for a payment, "CNC" for a cancellation and "ADM" for any other. Payments and
// administrative operations name the sale; a cancellation leaves its identifier as it was. A stop empties
// the store and leaves the files.
TEST_F(Respostas, EachAnswerIsStoredUnderTheHeaderOfItsOperation)
{
  Componente k(Dir());
  k.api.Inicializar();
  const struct {
    const char* nsu;
    std::function<void()> faz;
    QString header;
    const char* identificador; // the sale's identifier afterwards
  } casos[] = {
      {"NSU1", [&] { Pagar(k, "V1"); }, "CRT", "V1"},
      {"NSU2", [&] { k.api.CancelarTransacao("NSU1", "AUT", 0, 12.5, "F", "Rede"); }, "CNC", "V1"},
      {"NSU3", [&] { k.api.EfetuarAdministrativa(tefopReimpressao, "V2"); }, "ADM", "V2"},
      {"NSU4", [&] { k.api.EfetuarAdministrativa(QStringLiteral("110"), "V3"); }, "ADM", "V3"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nsu);
    k.driver->proxima = {"Rede", c.nsu, "F", true, "VIA"};
    c.faz();
    EXPECT_EQ(k.api.RespostasTEF().IdentificadorTransacao(), QLatin1String(c.identificador));
    EXPECT_EQ(k.api.UltimaRespostaTEF().Header, c.header);
    const int i = k.api.RespostasTEF().AcharTransacao("Rede", QString::fromLatin1(c.nsu));
    ASSERT_GE(i, 0);
    const TKitTEFResp* r = k.api.RespostasTEF().Items(i);
    EXPECT_EQ(r->Header, c.header);
    EXPECT_TRUE(Ler(r->ArqBackup).contains(("899-100 = " + c.header + "\r\n").toLatin1())) << qPrintable(r->ArqBackup);
  }
  k.api.DesInicializar();
  EXPECT_EQ(k.api.RespostasTEF().Count(), 0);
  EXPECT_EQ(k.api.RespostasTEF().IdentificadorTransacao(), "");
  EXPECT_EQ(Arquivos().size(), 4);
}

// The log of a start that finds a pending answer and asks about it, of the loads and the stop, and of a start
// that cancels or reverses the folder.
TEST_F(Respostas, TheStartThePendingAnswerAndTheLoadsAreLogged)
{
  {
    Componente k(Dir());
    k.api.ConfirmarTransacaoAutomaticamente = false;
    k.api.Inicializar();
    k.driver->proxima = {"Rede", "NSU3", "F3", true, "VIA"};
    ASSERT_TRUE(Pagar(k, "V1"));
    // An answer that asks no confirmation (a receipt only) is stored but never pending.
    k.driver->proxima = {"Rede", "NSU8", "F8", false, "VIA"};
    ASSERT_TRUE(Pagar(k, "V1"));
    k.api.DesInicializar();
  }
  Componente k(Dir());
  QStringList log;
  k.api.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  k.api.SetTratamentoTransacaoPendente(tefpenPerguntar);
  k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp& r, const QString&) {
    EXPECT_EQ(r.NSU, "NSU3");
    k.api.ResolverTransacaoPendente(tefstsErroDiverso);
  };
  k.api.Inicializar();
  EXPECT_EQ(log, (QStringList{"Inicializar", "VerificarTransacoesPendentes: 2",
                              "ProcessarTransacaoPendente( Transação Pendente.\r\nRede: Rede\r\nNSU: NSU3 )",
                              "  QuandoDetectarTransacaoPendente", "ResolverOperacaoPendente( tefstsErroDiverso )"}));
  EXPECT_EQ(k.driver->finalizadas, QStringList{"NSU3|tefstsErroDiverso"});
  // Every stored answer passed through the last response, the one asking nothing last.
  EXPECT_EQ(k.api.UltimaRespostaTEF().NSU, "NSU8");
  log.clear();
  k.api.CarregarRespostasDoDiretorioTrabalho();
  k.api.CarregarRespostasPendentes();
  k.api.DesInicializar();
  EXPECT_EQ(log, (QStringList{"CarregarRespostasDoDiretorioTrabalho", "CarregarRespostasPendentes", "DesInicializar"}));

  Componente c(Dir());
  QStringList outro;
  c.api.QuandoGravarLog = [&](const QString& l, bool&) { outro << l; };
  c.api.SetTratamentoTransacaoInicializacao(tefopiCancelarOuEstornar);
  c.api.Inicializar();
  ASSERT_GE(outro.size(), 2);
  EXPECT_EQ(outro.mid(0, 2),
            (QStringList{"Inicializar", "CancelarOuEstornarTransacoesDiretorioTrabalho( " + Dir() + " )"}));
  outro.clear();
  c.api.ConfirmarTransacoesPendentes();
  EXPECT_EQ(outro.value(0), "ConfirmarTransacoesPendentes");
  EXPECT_EQ(outro.value(1), "FinalizarTransacoesPendentes( tefstsSucessoAutomatico )");
}

// Undoing the folder, while the till runs and as the start's handling: the unconfirmed payment is finalised
// without confirmation (the running till's reversal status, or the start's), the unconfirmed administrative
// and cancellation answers confirmed by hand, an answer with neither flag and a confirmed administrative one only
// dropped, and the confirmed payment cancelled after them; the sale then ends at the driver, and no answer of the
// six is left.
TEST_F(Respostas, UndoingTheFolderWhileRunningAndAtTheStart)
{
  const struct {
    const char* nome;
    bool naPartida;
    const char* estorno; // how the unconfirmed payment is finalised
  } casos[] = {
      {"while running", false, "NSU2|tefstsErroDiverso"},
      {"at the start", true, "NSU2|tefstsErroEnergia"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(QDir(Dir()).removeRecursively() || !QDir(Dir()).exists());
    auto k = std::make_unique<Componente>(Dir());
    k->api.SetTratamentoTransacaoInicializacao(tefopiNenhum);
    k->api.Inicializar();
    k->driver->proxima = {"Rede", "NSU1", "F1", true, "VIA", "", "20260105103015", "AUT1"};
    ASSERT_TRUE(Pagar(*k, "V1")); // confirmed at once
    k->driver->proxima = {"Rede", "NSU5", "F5", true, "VIA"};
    k->api.EfetuarAdministrativa(tefopReimpressao, "V1"); // confirmed at once, never cancelled
    k->api.ConfirmarTransacaoAutomaticamente = false;
    k->driver->proxima = {"Rede", "NSU2", "F2", true, "VIA"};
    ASSERT_TRUE(Pagar(*k, "V1"));
    k->driver->proxima = {"Rede", "NSU3", "F3", true, "VIA"};
    k->api.EfetuarAdministrativa(tefopReimpressao, "V1");
    k->driver->proxima = {"Rede", "NSU4", "F4", false, "VIA"};
    k->api.EfetuarAdministrativa(tefopReimpressao, "V1");
    k->driver->proxima = {"Rede", "NSU6", "F6", true, "VIA"}; // a cancellation's answer: confirmed, never cancelled
    k->api.CancelarTransacao("NSU0", "AUT0", 0, 1, "F0", "Rede");
    ASSERT_EQ(k->api.RespostasTEF().Count(), 6);
    QStringList log;
    if (c.naPartida) {
      // The next start finds the five answers in their files.
      k->api.DesInicializar();
      k = std::make_unique<Componente>(Dir());
      k->api.SetTratamentoTransacaoInicializacao(tefopiCancelarOuEstornar);
    }
    k->driver->finalizadas.clear();
    k->driver->proxima = {"Rede", "C1", "FC", false, ""}; // the cancellation's own answer
    k->api.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
    if (c.naPartida)
      k->api.Inicializar();
    else
      k->api.CancelarOuEstornarTransacoesDiretorioTrabalho();
    EXPECT_EQ(k->driver->finalizadas, (QStringList{QString::fromLatin1(c.estorno), "NSU3|tefstsSucessoManual",
                                                   "NSU6|tefstsSucessoManual"}));
    EXPECT_EQ(log.filter(QStringLiteral("CancelarTransacao(")),
              QStringList{"CancelarTransacao( NSU1, AUT1, 05/01/2026 10:30:15, 0,00, F1, Rede )"});
    // The confirmed payment is cancelled only in the second pass, after every other answer was settled.
    const auto linha = [&](const char* inicio) {
      for (int i = 0; i < log.size(); ++i)
        if (log[i].startsWith(QLatin1String(inicio))) return i;
      return -1;
    };
    EXPECT_LT(linha("    FinalizarTransacao( Rede, NSU3, F3,"), linha("CancelarTransacao( NSU1,"));
    EXPECT_GE(linha("    FinalizarTransacao( Rede, NSU2, F2,"), 0);
    EXPECT_EQ(log.last(), "FinalizarVenda");
    EXPECT_EQ(k->driver->vendas, 1);
    for (const char* nsu : {"NSU1", "NSU2", "NSU3", "NSU4", "NSU5", "NSU6"})
      EXPECT_LT(k->api.RespostasTEF().AcharTransacao("Rede", QLatin1String(nsu)), 0) << nsu;
    for (const QString& f : Arquivos())
      EXPECT_FALSE(
          QRegularExpression(QStringLiteral("\n012-000 = NSU")).match(QString::fromLatin1(Ler(Dir() + f))).hasMatch())
          << qPrintable(f);
  }

  // A cancellation the driver refuses: the confirmed payment stays listed and in its file, while the answer
  // settled before it is gone.
  ASSERT_TRUE(QDir(Dir()).removeRecursively());
  Componente k(Dir());
  k.api.SetTratamentoTransacaoInicializacao(tefopiNenhum);
  k.api.Inicializar();
  k.driver->proxima = {"Rede", "NSU1", "F1", true, "VIA"};
  ASSERT_TRUE(Pagar(k, "V1"));
  k.api.ConfirmarTransacaoAutomaticamente = false;
  k.driver->proxima = {"Rede", "NSU3", "F3", true, "VIA"};
  k.api.EfetuarAdministrativa(tefopReimpressao, "V1");
  k.driver->recusarCancelamento = true;
  k.driver->aprovada = false;
  EXPECT_THROW(k.api.CancelarOuEstornarTransacoesDiretorioTrabalho(), EKitTEFAPIErro);
  EXPECT_LT(k.api.RespostasTEF().AcharTransacao("Rede", "NSU3"), 0);
  const int i = k.api.RespostasTEF().AcharTransacao("Rede", "NSU1");
  ASSERT_GE(i, 0);
  EXPECT_TRUE(Ler(k.api.RespostasTEF().Items(i)->ArqBackup).contains("012-000 = NSU1\r\n"));
}

// A settlement the driver refuses at the start: the start fails with the driver started and no longer
// starting, the answer stays pending in its file; the next start settles it and reports it with the last
// response.
TEST_F(Respostas, ARefusedSettlementAtTheStartStaysPending)
{
  {
    Componente k(Dir());
    k.api.ConfirmarTransacaoAutomaticamente = false;
    k.api.Inicializar();
    EXPECT_FALSE(k.api.Inicializando());
    k.driver->proxima = {"Rede", "NSU4", "F4", true, "VIA"};
    ASSERT_TRUE(Pagar(k, "V1"));
    k.api.DesInicializar();
  }
  {
    Componente k(Dir());
    k.driver->recusarPendente = true;
    try {
      k.api.Inicializar();
      ADD_FAILURE() << "the refusal was lost";
    } catch (const EKitTEFAPIErro& e) {
      EXPECT_EQ(e.Message(), "recusada");
    }
    EXPECT_TRUE(k.driver->inicializando);
    EXPECT_FALSE(k.api.Inicializando());
    EXPECT_TRUE(k.api.Inicializado());
  }
  Componente k(Dir());
  QStringList log, finalizadas;
  k.api.QuandoGravarLog = [&](const QString& l, bool&) { log << l; };
  k.api.QuandoFinalizarTransacao = [&](TKitTEFResp& r, TKitTEFStatusTransacao s) {
    finalizadas << r.NSU + u'|' + NomeStatus(s) + (&r == &k.api.UltimaRespostaTEF() ? "|ultima" : "|guardada");
  };
  k.api.Inicializar();
  EXPECT_EQ(k.driver->finalizadas, QStringList{"NSU4|tefstsSucessoManual"});
  EXPECT_EQ(finalizadas, QStringList{"NSU4|tefstsSucessoManual|ultima"});
  EXPECT_EQ(log.mid(3), (QStringList{"ResolverOperacaoPendente( tefstsSucessoManual )", "      QuandoFinalizarTransacao"}));
  // The settlement marks the last response and the file; the stored entry keeps its flags.
  EXPECT_TRUE(k.api.UltimaRespostaTEF().CNFEnviado);
  const int i = k.api.RespostasTEF().AcharTransacao("Rede", "NSU4", "F4");
  ASSERT_GE(i, 0);
  EXPECT_FALSE(k.api.RespostasTEF().Items(i)->CNFEnviado);
  RespostaTeste lida;
  lida.LeArquivo(k.api.RespostasTEF().Items(i)->ArqBackup);
  EXPECT_TRUE(lida.CNFEnviado);
}

// Settling everything pending from the asking handler while the till starts takes the start's statuses.
TEST_F(Respostas, SettlingAllAtTheStartTakesTheStartsStatuses)
{
  const struct {
    const char* nome;
    std::function<void(TKitTEFAPI&)> liquida;
    const char* status;
  } casos[] = {
      {"confirming", [](TKitTEFAPI& a) { a.ConfirmarTransacoesPendentes(); }, "NSU4|tefstsSucessoManual"},
      {"reversing", [](TKitTEFAPI& a) { a.EstornarTransacoesPendentes(); }, "NSU4|tefstsErroEnergia"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(QDir(Dir()).removeRecursively() || !QDir(Dir()).exists());
    {
      Componente k(Dir());
      k.api.ConfirmarTransacaoAutomaticamente = false;
      k.api.Inicializar();
      k.driver->proxima = {"Rede", "NSU4", "F4", true, "VIA"};
      ASSERT_TRUE(Pagar(k, "V1"));
      k.api.DesInicializar();
    }
    Componente k(Dir());
    k.api.SetTratamentoTransacaoPendente(tefpenPerguntar);
    k.api.QuandoDetectarTransacaoPendente = [&](TKitTEFResp&, const QString&) { c.liquida(k.api); };
    k.api.Inicializar();
    EXPECT_EQ(k.driver->finalizadas, QStringList{QString::fromLatin1(c.status)});
  }
}

// The settings the start fixes, the handler the asking policy needs, the base driver's refusals, and the
// log: each operation's line to the hook, and to the file unless the hook took it.
TEST_F(Respostas, SettingsFixedAtTheStartTheBaseDriverAndTheLog)
{
  Componente k(Dir());
  ASSERT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenPerguntar));
  try {
    k.api.Inicializar();
    ADD_FAILURE() << "started asking without a handler";
  } catch (const EKitTEFAPIErro& e) {
    EXPECT_EQ(e.Message(), "Evento QuandoDetectarTransacaoPendente não foi implementado na sua aplicação");
  }
  EXPECT_EQ(k.driver->inicios, 0);
  k.api.SetTratamentoTransacaoPendente(tefpenConfirmar);
  // A log named without a folder lies in the program's folder, and the setting says so once started.
  const QString soNome = QStringLiteral("respostas-%1.log").arg(QCoreApplication::applicationPid());
  k.api.ArqLOG = soNome;
  k.api.Inicializar();
  EXPECT_EQ(k.api.ArqLOG, bv::os::PastaExecutavel() + u'/' + soNome);
  EXPECT_TRUE(QFile::remove(k.api.ArqLOG)); // the start's line was written there
  k.api.ArqLOG.clear();

  // Started: the same value changes nothing, another is refused and the setting keeps its value.
  EXPECT_NO_THROW(k.api.SetDiretorioTrabalho(QStringLiteral("  ") + Dir().chopped(1)));
  EXPECT_NO_THROW(k.api.SetLimparRespostasQuandoNovoIdentificador(false));
  EXPECT_NO_THROW(k.api.SetTratamentoTransacaoPendente(tefpenConfirmar));
  EXPECT_NO_THROW(k.api.SetTratamentoTransacaoInicializacao(tefopiProcessarPendentes));
  EXPECT_NO_THROW(k.api.SetGravarRespostas(true));
  const std::pair<const char*, std::function<void()>> protegidos[] = {
      {"LimparRespostasQuandoNovoIdentificador", [&] { k.api.SetLimparRespostasQuandoNovoIdentificador(true); }},
      {"TratamentoTransacaoPendente", [&] { k.api.SetTratamentoTransacaoPendente(tefpenEstornar); }},
      {"TratamentoTransacaoInicalizacao", [&] { k.api.SetTratamentoTransacaoInicializacao(tefopiNenhum); }},
      {"GravarRespostas", [&] { k.api.SetGravarRespostas(false); }},
      {"DiretorioTrabalho", [&] { k.api.SetDiretorioTrabalho(Dir() + "outra"); }},
  };
  for (const auto& [nome, muda] : protegidos) {
    SCOPED_TRACE(nome);
    try {
      muda();
      ADD_FAILURE() << "changed while started";
    } catch (const EKitTEFAPIErro& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(nome) + " não pode ser modificado após TEF Inicializado");
    }
  }
  EXPECT_FALSE(k.api.LimparRespostasQuandoNovoIdentificador());
  EXPECT_EQ(k.api.TratamentoTransacaoPendente(), tefpenConfirmar);
  EXPECT_EQ(k.api.TratamentoTransacaoInicializacao(), tefopiProcessarPendentes);
  EXPECT_TRUE(k.api.GravarRespostas());
  EXPECT_EQ(k.api.DiretorioTrabalho(), Dir());

  QStringList log, finalizadas;
  const TKitTEFResp* avisada = nullptr;
  bool avisadaEnviada = false;
  bool tomar = false;
  k.api.QuandoGravarLog = [&](const QString& l, bool& tratado) {
    EXPECT_FALSE(tratado);
    log << l;
    tratado = tomar;
  };
  k.api.QuandoFinalizarTransacao = [&](TKitTEFResp& r, TKitTEFStatusTransacao s) {
    finalizadas << r.NSU + u'|' + NomeStatus(s);
    avisada = &r;
    avisadaEnviada = r.CNFEnviado;
  };
  const QString arquivo = tmp.path() + "/tef.log";
  k.api.ArqLOG = arquivo;
  const TDateTime dia(bv::EncodeDate(2026, 1, 5));
  k.driver->proxima = {"Rede", "NSU9", "F9", false, "VIA"};
  k.api.EfetuarPagamento("V9", 1234.5, tefmpCartao, Cartoes({teftcDebito, teftcCredito}), tefmfParceladoEmissor, 3,
                         dia, "extra");
  k.api.EfetuarPagamento("V9", 10, tefmpCartao, 0, tefmfAVista);
  k.api.EfetuarAdministrativa(tefopReimpressao, "V9");
  k.api.EfetuarAdministrativa(QStringLiteral("110"), "V9");
  k.api.CancelarTransacao("NSU9", "AUT", TDateTime(double(dia) + double(bv::EncodeTime(10, 30, 15))), 1234.5, "F9",
                          "Rede");
  k.api.FinalizarTransacao(tefstsErroDiverso);
  const QStringList esperado = {
      "EfetuarPagamento( V9, 1.234,50, tefmpCartao, tefmfParceladoEmissor, [ teftcCredito, teftcDebito ], 3, "
      "05/01/2026, extra )",
      "  QuandoFinalizarOperacao",
      "EfetuarPagamento( V9, 10,00, tefmpCartao, tefmfAVista, [] )",
      "  QuandoFinalizarOperacao",
      "EfetuarAdministrativa( tefopReimpressao, V9 )",
      "  QuandoFinalizarOperacao",
      "EfetuarAdministrativa( 110, V9 )",
      "  QuandoFinalizarOperacao",
      "CancelarTransacao( NSU9, AUT, 05/01/2026 10:30:15, 1.234,50, F9, Rede )",
      "  QuandoFinalizarOperacao",
      "  FinalizarTransacao( tefstsErroDiverso )",
      "    FinalizarTransacao( Rede, NSU9, F9, tefstsErroDiverso )",
      "      QuandoFinalizarTransacao",
  };
  EXPECT_EQ(log, esperado);
  EXPECT_EQ(finalizadas, QStringList{"NSU9|tefstsErroDiverso"});
  EXPECT_EQ(k.driver->finalizadas, QStringList{"NSU9|tefstsErroDiverso"});
  // The event gets the stored answer, already marked as sent.
  const int i9 = k.api.RespostasTEF().AcharTransacao("Rede", "NSU9", "F9");
  ASSERT_GE(i9, 0);
  EXPECT_EQ(avisada, k.api.RespostasTEF().Items(i9));
  EXPECT_TRUE(avisadaEnviada);
  // A line the hook took stays out of the file.
  tomar = true;
  k.api.LimparRespostasTEF();
  EXPECT_EQ(log.last(), "LimparRespostasTEF");
  const QStringList linhas = QString::fromLatin1(Ler(arquivo)).split("\r\n");
  // Card data: the log is its owner's alone.
  EXPECT_EQ(QFileInfo(arquivo).permissions() & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);
  ASSERT_EQ(linhas.size(), esperado.size() + 1) << qPrintable(linhas.join('\n'));
  EXPECT_EQ(linhas.last(), "");
  static const QRegularExpression momento(R"(^\d\d/\d\d/\d\d \d\d:\d\d:\d\d:\d\d\d - )");
  for (int i = 0; i < esperado.size(); ++i) {
    const QRegularExpressionMatch m = momento.match(linhas[i]);
    ASSERT_TRUE(m.hasMatch()) << qPrintable(linhas[i]);
    EXPECT_EQ(linhas[i].mid(m.capturedLength()), esperado[i]);
  }
  // A log file that cannot be written is passed over.
  tomar = false;
  Escrever(tmp.path() + "/arquivo", "x");
  k.api.ArqLOG = tmp.path() + "/arquivo/tef.log";
  EXPECT_NO_THROW(k.api.LimparRespostasTEF());
  EXPECT_EQ(log.last(), "LimparRespostasTEF");
  k.api.ArqLOG = arquivo;

  // Settling by hand what is pending, with the statuses of a running till; the sale then ends at the driver,
  // only while answers are stored.
  k.api.ConfirmarTransacaoAutomaticamente = false;
  k.driver->finalizadas.clear();
  for (const char* nsu : {"NSU5", "NSU6"}) {
    k.driver->proxima = {"Rede", nsu, "F", true, "VIA"};
    ASSERT_TRUE(Pagar(k, "V9"));
  }
  k.driver->proxima = {"Rede", "NSU8", "F", false, "VIA"}; // a receipt only: nothing to settle
  ASSERT_TRUE(Pagar(k, "V9"));
  k.api.ConfirmarTransacoesPendentes();
  EXPECT_EQ(k.driver->finalizadas, (QStringList{"NSU5|tefstsSucessoAutomatico", "NSU6|tefstsSucessoAutomatico"}));
  EXPECT_EQ(k.driver->vendas, 1);
  k.driver->proxima = {"Rede", "NSU7", "F", true, "VIA"};
  ASSERT_TRUE(Pagar(k, "V9"));
  log.clear();
  k.api.EstornarTransacoesPendentes();
  EXPECT_EQ(k.driver->finalizadas.value(2), "NSU7|tefstsErroDiverso");
  EXPECT_EQ(k.driver->finalizadas.size(), 3);
  EXPECT_EQ(k.driver->vendas, 2);
  EXPECT_EQ(log.mid(0, 2), (QStringList{"EstornarTransacoesPendentes", "FinalizarTransacoesPendentes( tefstsErroDiverso )"}));
  EXPECT_EQ(log.last(), "FinalizarVenda");
  // A transaction the store does not hold raises no event.
  finalizadas.clear();
  k.api.FinalizarTransacao("Rede", "NSU0", "F0", tefstsErroDiverso);
  EXPECT_TRUE(finalizadas.isEmpty());
  k.api.LimparRespostasTEF();
  k.api.FinalizarVenda();
  EXPECT_EQ(k.driver->vendas, 2);

  // Stopped: the finalisation is logged, then refused, the refusal logged too.
  k.api.DesInicializar();
  log.clear();
  EXPECT_THROW(k.api.FinalizarTransacao("R", "N", "F"), EKitTEFAPIErro);
  EXPECT_EQ(log, (QStringList{"    FinalizarTransacao( R, N, F, tefstsSucessoAutomatico )",
                              "EKitTEFAPIErro: Componente não está inicializado"}));

  // The base driver implements no transaction: the operation ends with its text, the settlements are refused.
  TKitTEFAPI base;
  // By default a new sale identifier clears the answers, and the store is made so.
  EXPECT_TRUE(base.LimparRespostasQuandoNovoIdentificador());
  EXPECT_TRUE(base.RespostasTEF().LimparRespostasPorTransacao());
  QString texto;
  bool emTransacao = false;
  base.SetDiretorioTrabalho(Dir());
  base.QuandoFinalizarOperacao = [&](TKitTEFResp& r) {
    texto = r.TextoEspecialOperador + (r.Sucesso ? "|aprovada" : "|negada");
    emTransacao = base.EmTransacao();
  };
  base.QuandoExibirMensagem = [](const QString&, TKitTEFAPITela, int32_t) {};
  base.QuandoPerguntarMenu = [](const QString&, const QStringList&, int32_t& item) { item = -1; };
  base.QuandoPerguntarCampo = [](const TKitTEFAPIDefinicaoCampo&, QString&, bool&, bool& c) { c = true; };
  base.Inicializar();
  EXPECT_FALSE(base.EfetuarPagamento("V1", 10));
  EXPECT_EQ(texto, "TKitTEFAPI.InterpretarDadosDaTransacao não implementado.|negada");
  EXPECT_TRUE(emTransacao);
  EXPECT_FALSE(base.EmTransacao());
  QStringList pedidos;
  base.QuandoGravarLog = [&](const QString& l, bool&) {
    if (!l.startsWith(QLatin1String("EKitTEFAPIErro: "))) pedidos << l;
  };
  const std::pair<const char*, std::function<void()>> faltando[] = {
      {"FecharOperacao", [&] { base.FinalizarTransacao("R", "N", "F"); }},
      {"ResolverOperacaoPendente", [&] { base.ResolverTransacaoPendente(); }},
      {"AbortarTransacaoEmAndamento", [&] { base.AbortarTransacaoEmAndamento(); }},
  };
  for (const auto& [metodo, chama] : faltando) {
    SCOPED_TRACE(metodo);
    try {
      chama();
      ADD_FAILURE() << "not refused";
    } catch (const EKitTEFAPIErro& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Método: %1 \r\nnão implementado para o TEF: TKitTEFAPIClass")
                                 .arg(QLatin1String(metodo)));
    }
  }
  // Each asked for by its own line first.
  EXPECT_EQ(pedidos, (QStringList{"    FinalizarTransacao( R, N, F, tefstsSucessoAutomatico )",
                                 "ResolverOperacaoPendente( tefstsSucessoManual )", "AbortarTransacaoEmAndamento"}));
  try {
    TKitTEFAPIClass semComponente(nullptr);
    ADD_FAILURE() << "a driver without its component";
  } catch (const EKitTEFAPIErro& e) {
    EXPECT_EQ(e.Message(), "O componente TKitTEFAPIComumClass, deve ser filho de TKitTEFAPIComum");
  }
}

} // namespace test_respostas
