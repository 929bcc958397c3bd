// Error log and performance log.
#include "platform/ui/bvPresenter.h"
#include "frame/bvPrograma.h"
#include "support/bvTestDb.h"
#include "support/bvTestPresenter.h"
#include "fiscal/nfce/danfe/bvGanchosDanfe.h"
#include "frame/bvGanchos.h"
#include "frame/bvLigacaoFrame.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/bvGancho.h"
#include "platform/report/bvRelatorio.h"
#include "platform/rtl/bvLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <set>
#include <thread>

namespace test_logs {

namespace {

// A missing or unopenable file reads as empty text, so a test that needs to know whether the file
// exists has to ask QFile::exists.
QString Ler(const QString& arquivo)
{
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// Replaces the whole content of the file. A failed ASSERT leaves only this helper: the test is
// marked as failed, but its body goes on.
void Gravar(const QString& arquivo, const QByteArray& dados)
{
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(dados);
}

using bvtest::PresenterTeste;

// Each test gets a program folder of its own.
class Logs : public testing::Test {
protected:
  // Puts the process-wide state of the logs back to a known start. The program path comes first,
  // since the log, the ini file and the LOG folder are all found beside it.
  void SetUp() override
  {
    // The counter lives across the tests of one run, giving logs1, logs2 and so on, so no test
    // finds another's log or ini file.
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/logs%1/").arg(++n);
    QDir().mkpath(pasta);
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    // The performance switch is read once and then remembered. Without this reset, the answer read
    // in one test would hold for the next, whatever its ini file says.
    TFuncoesUteis::RedefineLogDesempenho();
    TFuncoesUteis::SetCapturaTela(nullptr);
    presenter = PresenterTeste::Instala();
    presenter->padrao = true;
  }
  void TearDown() override
  {
    bv::ui::SetPresenter(nullptr);
    TFuncoesUteis::SetCapturaTela(nullptr);
    bv::app::SetArquivoPrograma(QString());
  }
  // The text counts only if it is written before the switch is first read, or if
  // RedefineLogDesempenho is called afterwards.
  void Ini(const QString& texto) { Gravar(pasta + QStringLiteral("arquivo.ini"), texto.toUtf8()); }
  QString Log() { return Ler(pasta + QStringLiteral("pdv.log")); }
  QString Desempenho() { return Ler(pasta + QStringLiteral("LOG/desempenho.txt")); }

  QString pasta;
  std::shared_ptr<PresenterTeste> presenter;
};

// The line of 70 dashes that opens and closes a record.
const QString kTracos(70, u'-');
// The time part is optional, so that a record written exactly at midnight still matches.
const QString kDataHora = QStringLiteral(R"(\d\d/\d\d/\d{4}( \d\d:\d\d:\d\d)?)");

TEST_F(Logs, RecordHasTheLabelledLinesOfWhatIsGiven)
{
  EXPECT_EQ(TFuncoesUteis::ArquivoLog(), pasta + QStringLiteral("pdv.log"));
  // Records hold whole seconds: one written at 10:00:00.900 reads back as 10:00:00.000, earlier
  // than the moment it was written. Starting a second early keeps it inside the interval.
  const QDateTime antes = QDateTime::currentDateTime().addMSecs(-1000);
  TFuncoesUteis::RegistraLog(QStringLiteral("Vendas"), QStringLiteral("venda"), QStringLiteral("FechaVenda"),
                             QStringLiteral("falhou"));
  // A module or table made only of blanks gets no line, just like an empty one.
  TFuncoesUteis::RegistraLog(QStringLiteral("   "), QStringLiteral(" "), QStringLiteral("LiberaCaixa"),
                             QStringLiteral("outra"));
  TFuncoesUteis::RegistraErro(QStringLiteral(" PDV.Finalizavenda "), QStringLiteral("sem rede"));
  TFuncoesUteis::RegistraLog(QStringLiteral("Caixa"), QString(), QStringLiteral("  "), QStringLiteral("sem rotina"));
  // Blanks around a text that has other characters are kept as given. Only a text that is all
  // blanks counts as absent.
  TFuncoesUteis::RegistraLog(QStringLiteral(" Caixa "), QStringLiteral(" caixa "), QStringLiteral("Abre"),
                             QStringLiteral("com brancos"));
  const QDateTime depois = QDateTime::currentDateTime();

  // The pattern is anchored at both ends, so the log must hold these five records in call order
  // and nothing between or after them.
  const QString esperado =
      QStringLiteral("^%1\r\nData / Hora : %2\r\nModulo      : Vendas\r\nTabela      : venda\r\n"
                     "Função      : FechaVenda\r\nErro        : falhou\r\n%1\r\n"
                     "%1\r\nData / Hora : %2\r\nFunção      : LiberaCaixa\r\n"
                     "Erro        : outra\r\n%1\r\n"
                     "%1\r\nData / Hora : %2\r\nFunção      :  PDV.Finalizavenda \r\n"
                     "Erro        : sem rede\r\n%1\r\n"
                     "%1\r\nData / Hora : %2\r\nModulo      : Caixa\r\nErro        : sem rotina\r\n%1\r\n"
                     "%1\r\nData / Hora : %2\r\nModulo      :  Caixa \r\nTabela      :  caixa \r\n"
                     "Função      : Abre\r\nErro        : com brancos\r\n%1\r\n$")
          .arg(kTracos, kDataHora);
  EXPECT_TRUE(QRegularExpression(esperado).match(Log()).hasMatch()) << Log().toStdString();
  // The time of the record, day first (the date alone at midnight).
  const QStringList horas = Log().split(QStringLiteral("\r\n")).filter(QStringLiteral("Data / Hora : "));
  ASSERT_EQ(horas.size(), 5);
  for (const QString& h : horas) {
    // The label "Data / Hora : " takes 14 characters, and the rest of the line is the time.
    const QString texto = h.mid(14);
    // A text of 10 characters is a date alone, dd/MM/yyyy, and is read as midnight of that day.
    const QDateTime hora =
        texto.size() == 10 ? QDateTime(QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")), QTime(0, 0))
                           : QDateTime::fromString(texto, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    EXPECT_TRUE(hora >= antes && hora <= depois) << h.toStdString();
  }
  // SetUp creates only the program folder, so LOG comes from the error log calls, although no
  // performance log was written.
  EXPECT_TRUE(QDir(pasta + QStringLiteral("LOG")).exists());
  EXPECT_TRUE(presenter->vistos.empty());
}

// The error log and the performance log are readable by the till's user alone, also a log an older run
// left open to everyone.
TEST_F(Logs, LogsAreReadableByTheTillsUserAlone)
{
  constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  Gravar(pasta + QStringLiteral("pdv.log"), "antigo\r\n");
  // The old file is opened to group and others on purpose: the permissions have to be narrowed on
  // an existing log too, not just set when one is created.
  ASSERT_TRUE(QFile::setPermissions(pasta + QStringLiteral("pdv.log"), kSoDono | QFileDevice::ReadGroup |
                                                                         QFileDevice::ReadOther));
  TFuncoesUteis::RegistraErro(QStringLiteral("Venda"), QStringLiteral("falhou"));
  Ini(QStringLiteral("[parametros]\nlogdesempenho=1\n"));
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("Pagamento"));
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("abre"));
  TFuncoesUteis::FinalizaDesempenho();
  for (const QString& arquivo : {QStringLiteral("pdv.log"), QStringLiteral("LOG/desempenho.txt")}) {
    SCOPED_TRACE(arquivo.toStdString());
    ASSERT_TRUE(QFile::exists(pasta + arquivo));
    // The owner's bits in both of Qt's spellings (user and owner) and nothing for anyone else.
    EXPECT_EQ(QFile::permissions(pasta + arquivo) &
                  ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              kSoDono);
  }
  EXPECT_TRUE(Log().startsWith(QStringLiteral("antigo"))) << "the old records are kept";
}

TEST_F(Logs, ScreenCaptureLineOnlyWhenTheCaptureWasSaved)
{
  // The capture hook keeps each file name it is asked for, and resposta chooses how it ends, so
  // one hook serves all the cases below.
  QStringList pedidos;
  int resposta = 1; // 1 saved, 0 not saved, 2 throws
  TFuncoesUteis::SetCapturaTela([&](const QString& arquivo) {
    pedidos << arquivo;
    // A capture that throws must cost only the "Foto" line. The record with error "d" is still
    // counted among the six at the end.
    if (resposta == 2) throw std::runtime_error("sem tela");
    return resposta == 1;
  });
  TFuncoesUteis::RegistraLog(QStringLiteral("Vendas"), QString(), QStringLiteral("F"), QStringLiteral("a"),
                             false, true);
  // With no module the file name starts at the underscore, as in "_" followed by the date.
  TFuncoesUteis::RegistraLog(QString(), QString(), QStringLiteral("F"), QStringLiteral("b"), false, true);
  // A module of blanks has no "Modulo" line, yet names the capture as it is.
  TFuncoesUteis::RegistraLog(QStringLiteral("  "), QString(), QStringLiteral("F"), QStringLiteral("b2"), false,
                             true);
  resposta = 0;
  TFuncoesUteis::RegistraLog(QStringLiteral("X"), QString(), QStringLiteral("F"), QStringLiteral("c"), false,
                             true);
  resposta = 2;
  TFuncoesUteis::RegistraLog(QStringLiteral("Y"), QString(), QStringLiteral("F"), QStringLiteral("d"), false,
                             true);
  TFuncoesUteis::RegistraLog(QStringLiteral("Z"), QString(), QStringLiteral("F"), QStringLiteral("e"), false,
                             false);

  // Six records are written but only five ask for a capture, because the one with error "e" passes
  // false as its last argument.
  ASSERT_EQ(pedidos.size(), 5);
  // The folder is escaped because a path may hold characters that have a meaning in a regular
  // expression.
  const QString pastaLog = QRegularExpression::escape(pasta + QStringLiteral("LOG/"));
  // The date and time in the file name use dashes, as slashes would split the path and colons are
  // not allowed in Windows file names.
  const QString sufixo = QStringLiteral(R"(\d\d-\d\d-\d{4}(_\d\d-\d\d-\d\d)?\.bmp)");
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^%1Vendas_%2$").arg(pastaLog, sufixo)).match(pedidos[0]).hasMatch())
      << pedidos[0].toStdString();
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^%1_%2$").arg(pastaLog, sufixo)).match(pedidos[1]).hasMatch());
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^%1  _%2$").arg(pastaLog, sufixo)).match(pedidos[2]).hasMatch())
      << pedidos[2].toStdString();
  const QString log = Log();
  // Only "a", "b" and "b2" were saved. The refused capture "c", the failed one "d" and the unasked
  // one "e" leave no photo line.
  EXPECT_EQ(log.count(QStringLiteral("Foto        : ")), 3);
  EXPECT_FALSE(log.contains(QStringLiteral("Modulo      :   ")));
  EXPECT_TRUE(log.contains(QStringLiteral("Foto        : ") + pedidos[0] +
                           QStringLiteral("\r\nErro        : a\r\n")));
  EXPECT_TRUE(log.contains(QStringLiteral("Foto        : ") + pedidos[1] +
                           QStringLiteral("\r\nErro        : b\r\n")));
  EXPECT_EQ(log.count(QStringLiteral("Erro        : ")), 6);
}

TEST_F(Logs, ShowsTheMessageWhenAsked)
{
  TFuncoesUteis::RegistraErroExibe(QStringLiteral("Conexao Banco de Dados"),
                                   QStringLiteral("Erro de Conexão"));
  // The last argument turns the message off but not the record: two records are written and one
  // message is shown.
  TFuncoesUteis::RegistraErroExibe(QStringLiteral("F"), QStringLiteral("calado"), false);
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, QStringLiteral("Erro de Conexão"));
  EXPECT_EQ(presenter->vistos[0].Tipo, bv::TAPressioneESC);
  EXPECT_EQ(Log().count(QStringLiteral("Erro        : ")), 2);
  // Neither names a module or a table.
  EXPECT_FALSE(Log().contains(QStringLiteral("Modulo      : "))) << Log().toStdString();
  EXPECT_FALSE(Log().contains(QStringLiteral("Tabela      : ")));
}

// The screen is captured while the record is written, and the message comes once the record is in the
// file: the capture shows the screen of the failure, and a record stands even if the till dies at the
// message.
TEST_F(Logs, TheMessageComesAfterTheRecordAndItsCapture)
{
  QStringList ordem;
  TFuncoesUteis::SetCapturaTela([&](const QString&) {
    ordem << QStringLiteral("captura");
    return true;
  });
  // The log is read while the message is being shown. Finding the error line followed by the
  // closing dashes proves the record was already complete in the file at that moment.
  presenter->aoMostrar = [&](const auto& p) {
    ordem << QStringLiteral("mensagem");
    EXPECT_TRUE(Log().contains(QStringLiteral("Erro        : ") + p.Texto + QStringLiteral("\r\n") + kTracos))
        << Log().toStdString();
  };
  // The first flag asks for the message and the second for the capture.
  TFuncoesUteis::RegistraLog(QStringLiteral("Vendas"), QString(), QStringLiteral("FechaVenda"),
                             QStringLiteral("sem rede"), true, true);
  EXPECT_EQ(ordem, (QStringList{QStringLiteral("captura"), QStringLiteral("mensagem")}));
}

// The limit is 20 x 1024 x 1024 = 20971520 bytes, compared with the size the log has before the
// new record is added. A log of 20971519 bytes therefore takes the record and grows past the
// limit, and the next record would rotate it.
TEST_F(Logs, RotatesAtTwentyMebibytes)
{
  const QString log = pasta + QStringLiteral("pdv.log");
  struct Caso {
    qint64 tamanho;
    bool roda;
  };
  for (const Caso c : {Caso{20971519, false}, Caso{20971520, true}, Caso{20971600, true}}) {
    QFile::remove(log);
    // An older generation is already in place, which shows both outcomes: a rotation replaces it
    // with the full log, and without one it keeps its text "antigo".
    Gravar(log + QStringLiteral(".1"), "antigo");
    {
      QFile f(log);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // resize gives the file its length without the test having to build 20 MiB of data.
      ASSERT_TRUE(f.resize(c.tamanho));
    }
    TFuncoesUteis::RegistraErro(QStringLiteral("F"), QStringLiteral("novo"));
    const qint64 atual = QFileInfo(log).size();
    if (c.roda) {
      EXPECT_EQ(QFileInfo(log + QStringLiteral(".1")).size(), c.tamanho);
      // After a rotation the new log holds just the one record, far below 1000 bytes.
      EXPECT_LT(atual, 1000);
    } else {
      EXPECT_EQ(Ler(log + QStringLiteral(".1")), QStringLiteral("antigo"));
      EXPECT_GT(atual, c.tamanho);
    }
  }
  // A rotation that cannot happen (the older generation is a folder with a file in it) never stops the
  // record: it goes on at the end of the full log.
  QFile::remove(log + QStringLiteral(".1"));
  ASSERT_TRUE(QDir().mkpath(log + QStringLiteral(".1")));
  Gravar(log + QStringLiteral(".1/dentro"), "x");
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_TRUE(f.resize(20971520));
  }
  EXPECT_NO_THROW(TFuncoesUteis::RegistraErro(QStringLiteral("F"), QStringLiteral("depois")));
  EXPECT_GT(QFileInfo(log).size(), 20971520);
  QFile cheio(log);
  ASSERT_TRUE(cheio.open(QIODevice::ReadOnly));
  // Reading starts where the full log ended, so only what was added after the failed rotation is
  // compared.
  ASSERT_TRUE(cheio.seek(20971520));
  EXPECT_TRUE(QString::fromUtf8(cheio.readAll()).endsWith(QStringLiteral("Erro        : depois\r\n") + kTracos +
                                                         QStringLiteral("\r\n")));
  EXPECT_TRUE(QFileInfo(log + QStringLiteral(".1")).isDir());
}

// The first failure throws EInOutError and the following ones are silent. A successful write ends
// the silence, so the next failure throws again.
TEST_F(Logs, UnwritableLogFailsLoudlyOnceThenQuietlyUntilItWorksAgain)
{
  // A folder where the file should be: it cannot be opened for appending.
  const QString log = pasta + QStringLiteral("pdv.log");
  ASSERT_TRUE(QDir().mkpath(log));
  EXPECT_THROW(TFuncoesUteis::RegistraErroExibe(QStringLiteral("F"), QStringLiteral("primeiro")),
               EInOutError);
  EXPECT_NO_THROW(TFuncoesUteis::RegistraErro(QStringLiteral("F"), QStringLiteral("segundo")));
  EXPECT_NO_THROW(TFuncoesUteis::RegistraErro(QStringLiteral("F"), QStringLiteral("terceiro")));
  // The message was still shown.
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Texto, QStringLiteral("primeiro"));

  ASSERT_TRUE(QDir(log).removeRecursively());
  // With the folder gone the log can be created again. This write is also what makes the failure
  // of "quinto" count as a first one.
  TFuncoesUteis::RegistraErro(QStringLiteral("F"), QStringLiteral("quarto"));
  EXPECT_TRUE(Log().contains(QStringLiteral("Erro        : quarto")));
  // The file has to go first, as mkpath cannot create a folder where a file of that name stands.
  QFile::remove(log);
  ASSERT_TRUE(QDir().mkpath(log));
  EXPECT_THROW(TFuncoesUteis::RegistraErro(QStringLiteral("F"), QStringLiteral("quinto")), EInOutError);
}

TEST_F(Logs, RecordsFromManyThreadsStayWhole)
{
  // Eight threads with 40 records each must leave 320 records.
  constexpr int kThreads = 8, kCada = 40;
  std::vector<std::thread> ts;
  for (int t = 0; t < kThreads; ++t)
    ts.emplace_back([t] {
      for (int i = 0; i < kCada; ++i)
        TFuncoesUteis::RegistraLog(QStringLiteral("M%1").arg(t), QString(), QStringLiteral("F%1").arg(i),
                                   QStringLiteral("erro %1 %2").arg(t).arg(i));
    });
  for (auto& t : ts)
    t.join();
  // Every record is whole: its lines follow one another and name the same thread and number.
  const QRegularExpression um(QStringLiteral("%1\r\nData / Hora : %2\r\nModulo      : M(\\d+)\r\n"
                                             "Função      : F(\\d+)\r\nErro        : erro \\1 \\2\r\n%1\r\n")
                                  .arg(kTracos, QStringLiteral(R"(\d\d/\d\d/\d{4}(?: \d\d:\d\d:\d\d)?)")));
  const QString log = Log();
  qsizetype pos = 0;
  int registros = 0;
  // Holds the distinct pairs of thread and number. Together with the plain count it shows that no
  // record was lost behind another written twice.
  std::set<std::pair<int, int>> vistos;
  // Walks the log from record to record, each match having to start exactly where the last one
  // ended. A stray or mixed line therefore stops the test at its position instead of being skipped
  // by the search.
  while (pos < log.size()) {
    const auto m =
        um.match(log, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    ASSERT_TRUE(m.hasMatch()) << "registro partido na posição " << pos;
    vistos.insert({m.captured(1).toInt(), m.captured(2).toInt()});
    pos = m.capturedEnd();
    ++registros;
  }
  EXPECT_EQ(registros, kThreads * kCada);
  EXPECT_EQ(vistos.size(), size_t(kThreads * kCada));
}

TEST_F(Logs, PerformanceSwitchIsOnOnlyForExactlyOne)
{
  struct Caso {
    const char* ini;
    bool ligado;
  };
  // Section and key are found in either case and blanks around the value are ignored, but the
  // value itself must be the text "1". Forms that a number or boolean reader would take, such as
  // "01", "1.0" or "true", leave the switch off.
  const Caso casos[] = {
      {"[parametros]\r\nlogdesempenho=1\r\n", true}, {"[PARAMETROS]\nLogDesempenho = 1 \n", true},
      {"[parametros]\nlogdesempenho=true\n", false}, {"[parametros]\nlogdesempenho=yes\n", false},
      {"[parametros]\nlogdesempenho=2\n", false},    {"[parametros]\nlogdesempenho=\n", false},
      {"[parametros]\nlogdesempenho=01\n", false},   {"[parametros]\nlogdesempenho=1.0\n", false},
      {"[outra]\nlogdesempenho=1\n", false},         {nullptr, false},
  };
  for (const Caso& c : casos) {
    QFile::remove(pasta + QStringLiteral("arquivo.ini"));
    if (c.ini) Ini(QString::fromUtf8(c.ini));
    // Without this the answer of the first case would be kept for all the others.
    TFuncoesUteis::RedefineLogDesempenho();
    EXPECT_EQ(TFuncoesUteis::LogDesempenhoAtivo(), c.ligado) << (c.ini ? c.ini : "(sem arquivo)");
  }
  // A file that cannot be read turns it off.
  QFile::remove(pasta + QStringLiteral("arquivo.ini"));
  // A folder with the name of the ini file stands in for a file that exists but cannot be read.
  ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("arquivo.ini")));
  TFuncoesUteis::RedefineLogDesempenho();
  EXPECT_FALSE(TFuncoesUteis::LogDesempenhoAtivo()) << "(arquivo.ini ilegível)";
  ASSERT_TRUE(QDir(pasta + QStringLiteral("arquivo.ini")).removeRecursively());
  // Read once: a later change of the file is not seen in this run.
  Ini(QStringLiteral("[parametros]\nlogdesempenho=1\n"));
  // The file now says 1, but the switch was already read as off two steps earlier and
  // RedefineLogDesempenho was not called since.
  EXPECT_FALSE(TFuncoesUteis::LogDesempenhoAtivo());
}

TEST_F(Logs, NestedMeasurementsWriteOneBlock)
{
  // The switch is turned on before the first measurement call, because it is read once.
  Ini(QStringLiteral("[parametros]\nlogdesempenho=1\n"));
  // Outside a measurement nothing is kept.
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("antes"));
  TFuncoesUteis::RegistraSQLDesempenho(QStringLiteral("select antes"));
  TFuncoesUteis::RegistraDetalheDesempenho(QStringLiteral("antes"));
  TFuncoesUteis::FinalizaDesempenho();

  TFuncoesUteis::IniciaDesempenho(QStringLiteral("FechaVenda"));
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("FechaVenda: AbreGaveta"));
  // A measurement started inside another opens no block of its own. Its steps join the outer
  // block, and its end only brings the nesting back by one level.
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("Finalizavenda"));
  // Each line break or tab becomes one blank, so "select\r\n a" turns into "select  a" with two:
  // one from the break and one that was there. The text then has 20 + 200 = 220 characters and is
  // cut to 160 plus "...".
  QString sql = QStringLiteral("select\r\n a,\tb\nfrom t ") + QString(200, u'x');
  TFuncoesUteis::RegistraSQLDesempenho(sql);
  TFuncoesUteis::RegistraDetalheDesempenho(
      QStringLiteral("DAO TVenda: 1 reg | monta SQL 0 ms, banco 1 ms, monta DTO 0 ms"));
  // Blanks at the start of a step's label are kept, so callers can indent the steps of an inner
  // routine.
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("    Finalizavenda: Transmitir"));
  TFuncoesUteis::FinalizaDesempenho();
  EXPECT_TRUE(Desempenho().isEmpty()); // still inside the outer one
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("FechaVenda: LiberaCaixa"));
  const QDateTime antes = QDateTime::currentDateTime().addMSecs(-1000);
  TFuncoesUteis::FinalizaDesempenho();
  const QDateTime depois = QDateTime::currentDateTime();
  // An end without a matching start is ignored. If it wrote anything, the line count below would
  // no longer be eight.
  TFuncoesUteis::FinalizaDesempenho(); // extra end: nothing

  const QStringList linhas = Desempenho().split(QStringLiteral("\r\n"));
  // The title, the step, the statement, the detail and two more steps make six lines. The other
  // two are empty: the blank line that closes the block and the rest after the last line break.
  ASSERT_EQ(linhas.size(), 8) << Desempenho().toStdString();
  EXPECT_TRUE(QRegularExpression(
                  QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d  FechaVenda  ---- TOTAL \d+ ms ----$)"))
                  .match(linhas[0])
                  .hasMatch())
      << linhas[0].toStdString();
  // Day first, then month: the time of the end, read back.
  const QDateTime hora = QDateTime::fromString(linhas[0].left(19), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
  EXPECT_TRUE(hora >= antes && hora <= depois) << linhas[0].toStdString();
  // A step line is two blanks, the time right-aligned in eight columns, " ms  " and the label.
  const QRegularExpression passo(QStringLiteral(R"(^  [ \d]{7}\d ms  (.*)$)"));
  auto m = passo.match(linhas[1]);
  ASSERT_TRUE(m.hasMatch());
  EXPECT_EQ(m.captured(1), QStringLiteral("FechaVenda: AbreGaveta"));
  // A statement is indented four columns more than a step and marked with a dot before its text.
  m = QRegularExpression(QStringLiteral(R"(^      [ \d]{7}\d ms  \. (.*)$)")).match(linhas[2]);
  ASSERT_TRUE(m.hasMatch());
  EXPECT_EQ(m.captured(1),
            (QStringLiteral("select  a, b from t ") + QString(200, u'x')).left(160) + QStringLiteral("..."));
  EXPECT_EQ(linhas[3],
            QStringLiteral("           > DAO TVenda: 1 reg | monta SQL 0 ms, banco 1 ms, monta DTO 0 ms"));
  EXPECT_EQ(passo.match(linhas[4]).captured(1), QStringLiteral("    Finalizavenda: Transmitir"));
  EXPECT_EQ(passo.match(linhas[5]).captured(1), QStringLiteral("FechaVenda: LiberaCaixa"));
  EXPECT_EQ(linhas[6], QString());
  EXPECT_EQ(linhas[7], QString());

  // A second measurement appends a second block; a short statement stays as it is, one of exactly 160
  // characters too, and one character more is cut.
  const QString limite = QStringLiteral("select ") + QString(153, u'y');
  ASSERT_EQ(limite.size(), 160);
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("Outra"));
  TFuncoesUteis::RegistraSQLDesempenho(QStringLiteral("  select 1  "));
  TFuncoesUteis::RegistraSQLDesempenho(limite);
  TFuncoesUteis::RegistraSQLDesempenho(limite + u'z');
  // Trimmed before it is cut: the blanks a statement starts with never count against the 160.
  TFuncoesUteis::RegistraSQLDesempenho(QStringLiteral("\r\n   ") + limite.left(159) + u'w');
  TFuncoesUteis::FinalizaDesempenho();
  EXPECT_TRUE(Desempenho().contains(QStringLiteral(" ms  . select 1\r\n")));
  EXPECT_TRUE(Desempenho().contains(QStringLiteral(" ms  . ") + limite + QStringLiteral("\r\n")));
  EXPECT_TRUE(Desempenho().contains(QStringLiteral(" ms  . ") + limite + QStringLiteral("...\r\n")));
  // This statement has 165 characters as given and 160 once its leading break and blanks are gone.
  // Its final "w" is still there and no dots follow; the second line break is the blank line that
  // ends the block.
  EXPECT_TRUE(
      Desempenho().contains(QStringLiteral(" ms  . ") + limite.left(159) + QStringLiteral("w\r\n\r\n")));
  EXPECT_EQ(Desempenho().count(QStringLiteral("---- TOTAL")), 2);
}

TEST_F(Logs, StepTimeIsRightAlignedInEightColumns)
{
  Ini(QStringLiteral("[parametros]\nlogdesempenho=1\n"));
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("T"));
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("rapido"));
  TFuncoesUteis::FinalizaDesempenho();
  const QStringList linhas = Desempenho().split(QStringLiteral("\r\n"));
  ASSERT_GE(linhas.size(), 2);
  const QString& l = linhas[1];
  // "  " + 8 columns + " ms  " + label
  ASSERT_EQ(l.size(), 2 + 8 + 5 + 6);
  // Two blanks and eight columns of time come first, so the fixed text starts at position 10.
  EXPECT_EQ(l.mid(10), QStringLiteral(" ms  rapido"));
  bool ok = false;
  const int ms = l.mid(2, 8).trimmed().toInt(&ok);
  ASSERT_TRUE(ok);
  // The measured time varies, so the number is read back and laid out again in eight columns. That
  // checks the alignment without knowing the value.
  EXPECT_EQ(l.mid(2, 8), QStringLiteral("%1").arg(ms, 8));
}

TEST_F(Logs, SwitchOffWritesNothing)
{
  // All four calls can be made with the switch off; callers need not ask first, and not even the
  // file is created.
  Ini(QStringLiteral("[parametros]\nlogdesempenho=0\n"));
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("T"));
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("x"));
  TFuncoesUteis::RegistraSQLDesempenho(QStringLiteral("select 1"));
  TFuncoesUteis::FinalizaDesempenho();
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("LOG/desempenho.txt")));
}

// A performance log that cannot be written loses its block quietly; the next measurement starts afresh.
TEST_F(Logs, AnUnwritablePerformanceLogLosesTheBlockQuietly)
{
  Ini(QStringLiteral("[parametros]\nlogdesempenho=1\n"));
  const QString arquivo = pasta + QStringLiteral("LOG/desempenho.txt");
  // A folder where the log should be makes opening it fail.
  ASSERT_TRUE(QDir().mkpath(arquivo));
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("Perdido"));
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("passo perdido"));
  // Unlike the error log, this one does not throw even on its first failure. The measurement is
  // closed and its lines are dropped, so they cannot turn up in the next block.
  EXPECT_NO_THROW(TFuncoesUteis::FinalizaDesempenho());
  ASSERT_TRUE(QDir(arquivo).removeRecursively());
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("fora")); // no measurement open: dropped
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("Seguinte"));
  TFuncoesUteis::MarcaDesempenho(QStringLiteral("passo seguinte"));
  TFuncoesUteis::FinalizaDesempenho();
  const QString bloco = Desempenho();
  EXPECT_TRUE(bloco.contains(QStringLiteral("  Seguinte  ---- TOTAL "))) << bloco.toStdString();
  EXPECT_TRUE(bloco.contains(QStringLiteral(" ms  passo seguinte\r\n")));
  EXPECT_FALSE(bloco.contains(QStringLiteral("perdido")));
  EXPECT_FALSE(bloco.contains(QStringLiteral("fora")));
}

// The open measurement belongs to the whole program and not to the thread that started it: four
// threads with 100 rounds each must leave 400 statements and 400 steps in the one block.
TEST_F(Logs, StatementsFromOtherThreadsJoinTheOpenBlock)
{
  Ini(QStringLiteral("[parametros]\nlogdesempenho=1\n"));
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("T"));
  std::vector<std::thread> ts;
  for (int t = 0; t < 4; ++t)
    ts.emplace_back([t] {
      for (int i = 0; i < 100; ++i) {
        TFuncoesUteis::RegistraSQLDesempenho(QStringLiteral("select %1").arg(t));
        TFuncoesUteis::MarcaDesempenho(QStringLiteral("passo"));
      }
    });
  // The threads have to finish before the measurement ends, since a line that comes after the end
  // is dropped.
  for (auto& t : ts)
    t.join();
  TFuncoesUteis::FinalizaDesempenho();
  EXPECT_EQ(Desempenho().count(QStringLiteral(". select ")), 400);
  EXPECT_EQ(Desempenho().count(QStringLiteral(" ms  passo\r\n")), 400);
}

// The libraries below the frame write through the program's sink, which the frame's wiring installs: an
// error record in the error log's layout, steps and details into the open measurement only.
TEST_F(Logs, TheProgramsSinkWritesTheErrorLogAndTheOpenMeasurement)
{
  // Installing null hands back the sink in place until now, so the test starts without one. The
  // destructor restores it and empties the hooks LigaFrame filled, also when a failed ASSERT
  // leaves the test early.
  struct Restaura {
    bv::TDestinoLog* antes = bv::InstalaDestinoLog(nullptr);
    ~Restaura()
    {
      bv::InstalaDestinoLog(antes);
      bv::EsvaziaGanchos();
    }
  } restaura;
  bv::LogErro(QStringLiteral("Antes"), QStringLiteral("sem destino")); // the debug output only
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("pdv.log")));
  bv::LigaFrame();
  // The addresses are compared: the wiring must install the program's own sink object, not another
  // of the same type.
  ASSERT_EQ(bv::DestinoLog(), &TFuncoesUteis::DestinoLogPrograma());

  bv::LogErro(QStringLiteral("TController_LivroCaixa.GravaVendaPDV"), QStringLiteral("sem rede"));
  // The third argument is the module. It is given last but written before the routine, as in the
  // records of RegistraLog.
  bv::LogErro(QStringLiteral("Rotina"), QStringLiteral("falhou"), QStringLiteral("Vendas"));
  const QString esperado = QStringLiteral("^%1\r\nData / Hora : %2\r\nFunção      : "
                                          "TController_LivroCaixa.GravaVendaPDV\r\nErro        : sem rede\r\n%1\r\n"
                                          "%1\r\nData / Hora : %2\r\nModulo      : Vendas\r\nFunção      : Rotina\r\n"
                                          "Erro        : falhou\r\n%1\r\n$")
                               .arg(kTracos, kDataHora);
  EXPECT_TRUE(QRegularExpression(esperado).match(Log()).hasMatch()) << Log().toStdString();

  Ini(QStringLiteral("[parametros]\nlogdesempenho=1\n"));
  EXPECT_FALSE(bv::LogMedindo()) << "no measurement open";
  // Steps and details sent with no measurement open are dropped. The last check looks for "fora"
  // in the block that is opened afterwards.
  bv::LogEtapa(QStringLiteral("fora"));
  bv::LogDetalhe(QStringLiteral("fora"));
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("F3"));
  EXPECT_TRUE(bv::LogMedindo());
  bv::LogEtapa(QStringLiteral("  GravaVendaPDV: 1 lancados"));
  bv::LogDetalhe(QStringLiteral("DAO TVenda: 1 reg"));
  TFuncoesUteis::FinalizaDesempenho();
  EXPECT_FALSE(bv::LogMedindo());
  const QString bloco = Desempenho();
  // The two blanks that start the label follow the two after "ms", which is why the pattern has
  // four.
  EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(\r\n  [ \d]{7}\d ms    GravaVendaPDV: 1 lancados\r\n)"))
                  .match(bloco)
                  .hasMatch())
      << bloco.toStdString();
  EXPECT_TRUE(bloco.contains(QStringLiteral("\r\n           > DAO TVenda: 1 reg\r\n")));
  EXPECT_FALSE(bloco.contains(QStringLiteral("fora")));
}

// The fiscal layouts' preview is the program's report preview, through the frame's wiring.
TEST(LigacaoFrame, TheFiscalLayoutsPreviewIsTheProgramsOne)
{
  // Here the sink is only read, not taken out, but LigaFrame installs its own and fills the hooks,
  // so both are undone at the end.
  struct Restaura {
    bv::TDestinoLog* antes = bv::DestinoLog();
    ~Restaura()
    {
      bv::InstalaDestinoLog(antes);
      bv::EsvaziaGanchos();
    }
  } restaura;
  // The wiring has to come before the replacement below, or it could put the program's own preview
  // back over the test's.
  bv::LigaFrame();
  QString visto;
  // The hook is replaced after the wiring, so the fiscal preview must reach the one in place when
  // it is called. Calling Imprime shows that the print action is passed along as well as the
  // report.
  bv::ganchos::VisualizaRelatorio = [&](const bv::report::RelatorioPreparado& r, const std::function<void()>& Imprime) {
    visto = r.Nome;
    Imprime();
  };
  bool impresso = false;
  bv::danfe::ganchos::VisualizaDocumento(bv::report::RelatorioPreparado{QStringLiteral("DANFCe"), {}},
                                         [&] { impresso = true; });
  EXPECT_EQ(visto, QStringLiteral("DANFCe"));
  EXPECT_TRUE(impresso);
}

} // namespace

} // namespace test_logs
