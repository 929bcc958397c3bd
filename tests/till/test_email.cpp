// The receipt e-mail sent in the background after a sale (its receipt rendered from the NFC-e the fake
// SEFAZ authorised), the shift-report e-mail, and the background task that carries the first.
#include "ambiente_caixa.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uCarregando.h"
#include "frame/uDMUteis.h"
#include "frame/uFuncoesUteis.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestDb.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestFalhaBanco.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeSmtp.h"
#include "till/AnonThread.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace test_email {

namespace {

using bvtest::fakes::FakeSmtp;
using bvtest::fakes::MensagemSmtp;

// Depends on the Message-ID header directly following Subject: everything between the two is taken
// as the subject, folded lines included.
QString Assunto(const MensagemSmtp& m)
{
  // The 9 is the length of "Subject: ", so ini points at the first character of the value.
  const qsizetype ini = m.Dados.indexOf("Subject: ") + 9;
  const QByteArray h = m.Dados.mid(ini, m.Dados.indexOf("\r\nMessage-ID", ini) - ini);
  // A subject without an encoded word goes out as it stands and needs no decoding.
  if (!h.startsWith("=?")) return QString::fromUtf8(h);
  QByteArray u;
  // Only the base64 payload of each encoded word is captured, so the folding whitespace between
  // two words drops out. The bytes of all words are joined before the UTF-8 conversion, which
  // keeps a character whole even if its bytes were spread over two words.
  const QRegularExpression palavra(QStringLiteral(R"(=\?UTF-8\?B\?([^?]*)\?=)"));
  for (auto it = palavra.globalMatch(QString::fromLatin1(h)); it.hasNext();)
    u += QByteArray::fromBase64(it.next().captured(1).toLatin1());
  return QString::fromUtf8(u);
}
// The n-th part of the message (0: the text), decoded.
QByteArray Parte(const MensagemSmtp& m, int n)
{
  // Each round searches from one past the previous marker, so n = 1 runs twice and stops at the
  // second base64 part, the attachment. Parts in another transfer encoding are not counted.
  qsizetype ini = 0;
  for (int i = 0; i <= n; ++i) ini = m.Dados.indexOf("Content-Transfer-Encoding: base64", ini + 1);
  // The first blank line after the marker ends the part's headers; the 4 skips its two line
  // breaks. The content then runs up to the next boundary, and fromBase64 ignores the line breaks
  // inside it.
  ini = m.Dados.indexOf("\r\n\r\n", ini) + 4;
  return QByteArray::fromBase64(m.Dados.mid(ini, m.Dados.indexOf("\r\n--", ini) - ini));
}

// Fixture giving each test a till with its own program folder, a fake SEFAZ and a fake SMTP server
// that demands STARTTLS and a login. Tests that loop over cases call TearDown and SetUp
// themselves, so both must work repeatedly on the same object.
class Email : public bvtest::AmbienteCaixa {
public:
  QString pasta, temp;
  // The TMPDIR value found at SetUp, put back by TearDown because the environment belongs to the
  // whole test process.
  QByteArray tmpdirAntes;
  std::unique_ptr<bvtest::fakes::CertificadosTeste> certificados;
  // Null once a case has shut the server down, so code running after such a case must check it
  // before use.
  std::unique_ptr<FakeSmtp> smtp;
  std::unique_ptr<bvtest::EstacaoFiscal> fiscal;

  void SetUp() override
  {
    // Static, so that each SetUp gets a new folder (email1, email2 and so on) even when one test
    // calls it several times. A log or receipt left by one case can then never be taken for the
    // next one's.
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/email%1/").arg(++n);
    temp = pasta + QStringLiteral("tmp");
    QDir().mkpath(temp);
    tmpdirAntes = qgetenv("TMPDIR");
    // On Unix Qt takes its temporary folder from TMPDIR. Pointing it at a folder of this test lets
    // a test check that no receipt passes through there.
    qputenv("TMPDIR", temp.toUtf8());
    // The log and the receipts' folder are looked for beside this program path, as pdv.log and
    // cupons, so it has to be set before anything is sent.
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    AmbienteCaixa::SetUp();
    fiscal = std::make_unique<bvtest::EstacaoFiscal>(pasta);
    certificados = std::make_unique<bvtest::fakes::CertificadosTeste>(pasta + QStringLiteral("ca"));
    // The client is told to accept the test authority that signs the fake server's certificate;
    // without this entry the TLS connection is refused, which one of the failure cases uses.
    TFuncoesUteis::GravaIni("EMAIL", "CERTIFICADOSCA", certificados->Ca);
    smtp = std::make_unique<FakeSmtp>();
    // The certificates must exist before the server can take them, and the server must be running
    // before its port goes into the settings below.
    smtp->UsaTls(*certificados, bvtest::fakes::TlsSmtp::StartTls);
    smtp->ExigeLogin("caixa@loja.com.br", "segredo");
    // Each of the four texts is read trimmed.
    Executa("update configuracaonfce set emailhost = ' localhost ', emailport = :porta, emailuser = "
            "' caixa@loja.com.br ', emailpass = ' segredo ', emailssl = true",
            {{"porta", QStringLiteral(" %1 ").arg(smtp->Port())}});
    Executa("update configuracao2 set pdv_email_enviarao_finalizarvenda = ' gerente@loja.com.br '");
    // The rows were changed by direct SQL, so the settings are read again before a test relies on
    // them.
    RelerConfiguracao();
  }
  void TearDown() override
  {
    // Comes first because a task still running may be talking to the SMTP server or reading data
    // that the following lines take away.
    TAnonymousThreadBase::AguardaTodas();
    smtp.reset();
    fiscal.reset();
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
    qputenv("TMPDIR", tmpdirAntes);
  }
  QString Log() const
  {
    // A log that does not exist reads as an empty string, so comparing with QString() means that
    // nothing was logged.
    QFile f(pasta + QStringLiteral("pdv.log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The receipts waiting for their mail, in the program's private folder.
  QStringList Temporarios() const { return QDir(pasta + QStringLiteral("cupons")).entryList(QDir::Files); }
  // A sale of one item paid in cash, its NFC-e authorised, the till free again; its number.
  int VendaEmitida()
  {
    // The steps follow a real sale: open, add the item, store the payment, issue the NFC-e,
    // release the till. The release lets a test call this twice in a row for two separate sales.
    const int v = Inicia();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    // A test may issue several sales on one database, so the payment method may already be there.
    Executa("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro') on conflict do "
            "nothing");
    // 20 paid less 1.10 change leaves 18.90, the amount the receipt test looks for in the rendered
    // PDF.
    Executa(
        "insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
        "cancelado) values (:v, 1, 'Dinheiro', 20, 1.10, '007', false)",
        {{"v", v}});
    fiscal->Emite(v);
    PDV::LiberaCaixa();
    return v;
  }
};

TEST_F(Email, TheReceiptGoesInTheBackgroundAndItsFileIsDeleted)
{
  // A folder left open to everyone is closed again before a receipt goes in.
  const QString privada = pasta + QStringLiteral("cupons");
  QDir().mkpath(privada);
  // One hex digit each for owner, user, group and other; 7 is read, write and execute, so everyone
  // has full access to start with.
  QFile::setPermissions(privada, QFileDevice::Permissions(0x7777));
  // Two sales, so that two receipts are under way together and a mix-up between their files,
  // subjects or attachments would show.
  const int a = VendaEmitida(), b = VendaEmitida();
  PDV::EnviarCupomFinalizacaoEmail(a);
  PDV::EnviarCupomFinalizacaoEmail(b);
  const auto aberta = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                      QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  EXPECT_FALSE(QFile::permissions(privada) & aberta) << "owner-only";
  EXPECT_TRUE(QDir(temp).entryList(QDir::Files).isEmpty()) << "nothing in the shared temporary folder";
  // Nothing ends before the main thread takes its events: both files and both tasks are there.
  const QStringList arquivos = Temporarios();
  ASSERT_EQ(arquivos.size(), 2) << arquivos.join(' ').toStdString();
  for (const QString& f : arquivos) {
    // For sale 12 a name such as cupom_12_aB3xYz.pdf fits: the sale's number, then six characters
    // that vary, so that names do not collide.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^cupom_(%1|%2)_\w{6}\.pdf$)").arg(a).arg(b)).match(f).hasMatch())
        << f.toStdString();
    EXPECT_FALSE(QFile::permissions(privada + '/' + f) & aberta);
  }
  EXPECT_EQ(TAnonymousThreadBase::ActiveThreads().size(), 2u);

  // Here the main thread lets the tasks finish; only afterwards may the files be gone, the list be
  // empty and the messages be counted.
  TAnonymousThreadBase::AguardaTodas();
  EXPECT_TRUE(Temporarios().isEmpty());
  EXPECT_TRUE(TAnonymousThreadBase::ActiveThreads().empty());
  EXPECT_EQ(Log(), QString());
  ASSERT_EQ(smtp->mensagens.Count(), 2u);
  QStringList assuntos;
  // The two tasks may deliver in either order, so the checks in this loop hold for both messages
  // and the subjects are collected for a comparison after it.
  for (const MensagemSmtp& m : smtp->mensagens.Todos()) {
    EXPECT_TRUE(m.Tls);
    EXPECT_EQ(m.Usuario, "caixa@loja.com.br");
    EXPECT_EQ(m.De, "caixa@loja.com.br");
    EXPECT_TRUE(m.Dados.contains("\r\nFrom: \"caixa@loja.com.br\" <caixa@loja.com.br>\r\n"))
        << "the user is the sender's name too";
    EXPECT_EQ(m.Para, QStringList{"gerente@loja.com.br"});
    const QString assunto = Assunto(m);
    assuntos << assunto;
    // The sale's receipt: its item and the protocol SEFAZ gave.
    const QString cupom = bvtest::TextoImpresso(Parte(m, 1));
    EXPECT_TRUE(cupom.contains(QString::fromUtf8("18,90"))) << cupom.toStdString();
    EXPECT_TRUE(cupom.contains(bvtest::fakes::FakeSefaz::Protocolo)) << cupom.toStdString();
    EXPECT_EQ(QString::fromUtf8(Parte(m, 0)),
              "Segue em anexo o cupom (PDF) da venda finalizada no PDV.\r\n\r\nEnviado pelo TaliscopePDV.");
    // The attachment is named by its sale and the time to the millisecond, not by the file's own name.
    const auto nome = QRegularExpression(QStringLiteral(R"(filename="?cupom_(\d+)_\d{9}\.pdf"?\r\n)"))
                          .match(QString::fromLatin1(m.Dados));
    // Fatal, since the sale number captured here is what the subject is compared with next.
    ASSERT_TRUE(nome.hasMatch()) << m.Dados.left(2000).toStdString();
    // Ties subject and attachment of the same message: "Cupom da Venda 12" must carry a file like
    // cupom_12_143005123.pdf, where the nine digits would be 14:30:05.123.
    EXPECT_EQ(assunto, QStringLiteral("Cupom da Venda %1").arg(nome.captured(1)));
  }
  assuntos.sort();
  EXPECT_EQ(assuntos, (QStringList{QStringLiteral("Cupom da Venda %1").arg(a), QStringLiteral("Cupom da Venda %1").arg(b)}));
  EXPECT_TRUE(presenter->vistos.empty()) << "the operator is never told";
}

TEST_F(Email, NoRecipientOrAnIncompleteServerSendsNothing)
{
  // Each statement spoils one setting of an otherwise working environment, by blanks, an empty
  // text or a null.
  const char* casos[] = {
      "update configuracao2 set pdv_email_enviarao_finalizarvenda = '   '",
      "update configuracao2 set pdv_email_enviarao_finalizarvenda = null",
      "update configuracaonfce set emailhost = ' '",
      "update configuracaonfce set emailport = ''",
      "update configuracaonfce set emailuser = null",
      "update configuracaonfce set emailpass = ' '",
      // without a recipient the NFC-e settings are not even read
      "update configuracao2 set pdv_email_enviarao_finalizarvenda = null; delete from configuracaonfce",
  };
  for (const char* sql : casos) {
    SCOPED_TRACE(sql);
    // The framework has already run SetUp, so it is undone before being run again; the last round
    // leaves a live fixture for the framework's own TearDown.
    TearDown();
    SetUp();
    const int v = VendaEmitida();
    // The setting is spoiled only after the sale is issued, so the sale itself goes through
    // normally and only the mailing is affected.
    Executa(sql);
    RelerConfiguracao();
    PDV::EnviarCupomFinalizacaoEmail(v);
    // No wait is needed before these checks: the call must return without having started a task or
    // written a receipt.
    EXPECT_TRUE(TAnonymousThreadBase::ActiveThreads().empty());
    EXPECT_TRUE(Temporarios().isEmpty());
    // Incomplete settings count as mailing not wanted, not as an error. The deleted settings row
    // is silent here only because there is no recipient; with one, the next test expects it in the
    // log.
    EXPECT_EQ(Log(), QString());
    EXPECT_EQ(smtp->mensagens.Count(), 0u);
  }
}

TEST_F(Email, FailuresGoToTheErrorLogOnly)
{
  const struct {
    const char* nome;
    std::function<void(Email&)> prepara;
    // Compared without regard to case and often just a stem: "recusad" fits both "recusado" and
    // "recusada".
    const char* erro; // part of the logged message
    bool documento;   // the sale has its NFC-e
  } casos[] = {
      {"server unreachable",
       [](Email& t) {
         // The port has to be read while the server object still exists; once it is reset, the
         // send aims at a port the fake server no longer answers.
         const int porta = t.smtp->Port();
         t.smtp.reset();
         t.Executa("update configuracaonfce set emailport = :porta", {{"porta", QString::number(porta)}});
       },
       "conectar", true},
      {"server certificate not trusted",
       [](Email&) { TFuncoesUteis::GravaIni("EMAIL", "CERTIFICADOSCA", ""); }, "certificado", true},
      {"login refused", [](Email& t) { t.Executa("update configuracaonfce set emailpass = 'errada'"); },
       "recusad", true},
      {"receipt not rendered: no NFC-e", [](Email&) {}, "XML da NFC-e", false},
      {"no NFC-e settings row", [](Email& t) { t.Executa("delete from configuracaonfce"); },
       "Configuração da NFC-e não encontrada", true},
      {"port no number", [](Email& t) { t.Executa("update configuracaonfce set emailport = 'smtp'"); },
       "Porta", true},
      {"receipts' folder taken by a file",
       [](Email& t) {
         // Works because SetUp gave the case a new folder in which cupons does not exist yet; the
         // plain file then occupies the name the receipts' folder needs.
         QFile f(t.pasta + QStringLiteral("cupons"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
       },
       "não é uma pasta privada", true},
      {"receipts' folder a link elsewhere",
       [](Email& t) { ASSERT_TRUE(QFile::link(t.temp, t.pasta + QStringLiteral("cupons"))); },
       "não é uma pasta privada", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TearDown();
    SetUp();
    int v = 0;
    if (c.documento) {
      v = VendaEmitida();
    } else {
      // A sale opened and released without item, payment or NFC-e, so there is no XML to render
      // the receipt from.
      v = Inicia();
      PDV::LiberaCaixa();
    }
    // Several cases change configuracaonfce here without RelerConfiguracao, so the errors expected
    // below rely on the send seeing the row as it is now.
    c.prepara(*this);
    PDV::EnviarCupomFinalizacaoEmail(v);
    // The failure may arise inside the task, so the log is read only after it has ended.
    TAnonymousThreadBase::AguardaTodas();
    const QString log = Log();
    // Exactly one entry: a failure must be neither lost nor logged a second time on its way up.
    EXPECT_EQ(log.count(QString::fromUtf8("Função      : EnviarCupomFinalizacaoEmail\r\n")), 1) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8(c.erro), Qt::CaseInsensitive)) << log.toStdString();
    EXPECT_FALSE(log.contains("segredo")) << "the password is never logged";
    // The receipt's file goes away after a failure too. In the link case this lists the folder the
    // link points to, which shows that nothing was written through it.
    EXPECT_TRUE(Temporarios().isEmpty());
    EXPECT_TRUE(presenter->vistos.empty());
    if (smtp) {
      EXPECT_EQ(smtp->mensagens.Count(), 0u);
    }
  }
}

TEST_F(Email, ABackgroundTaskEndsOnTheMainThread)
{
  const Qt::HANDLE principal = QThread::currentThreadId();
  QStringList fim;
  // Written by the task's thread and read by the test only after AguardaTodas, so the two never
  // touch it at the same time.
  Qt::HANDLE tarefa = nullptr;
  // A task leaves the list last: it is still listed while its procedure runs.
  TAnonymousThreadBase *pronta = nullptr, *falha = nullptr;
  // The count must be exactly 1, so an entry listed twice would fail as well as a missing one.
  const auto listada = [](TAnonymousThreadBase* t) {
    return std::ranges::count(TAnonymousThreadBase::ActiveThreads(), t) == 1;
  };
  // The function runs on its own thread and its result, 42, is handed to the second procedure on
  // the main thread, giving "ok 42". That procedure may read pronta, captured by reference,
  // because it cannot run before the main thread takes events, and by then Create has returned and
  // the pointer is set.
  pronta = TAnonymousThread<int>::Create([&] { tarefa = QThread::currentThreadId(); return 42; },
                                         [&](const int& r) {
                                           EXPECT_EQ(QThread::currentThreadId(), principal);
                                           EXPECT_TRUE(listada(pronta));
                                           fim << QStringLiteral("ok %1").arg(r);
                                         },
                                         [&](const std::exception& e) { fim << bv::ExceptionMessage(e); });
  // An exception takes the error path instead: the result procedure must not run, and the "?" it
  // would add is missing from the expected list.
  falha = TAnonymousThread<int>::Create([]() -> int { throw bv::Exception("falhou"); }, [&](const int&) { fim << "?"; },
                                        [&](const std::exception& e) {
                                          EXPECT_EQ(QThread::currentThreadId(), principal);
                                          EXPECT_TRUE(listada(falha));
                                          fim << bv::ExceptionMessage(e);
                                        });
  // A thrown value that is no std::exception still reaches the error procedure, wrapped in
  // EAnonymousThreadException with the thrown type's name as message: the 7 arrives as "int".
  TAnonymousThread<int>::Create([]() -> int { throw 7; }, nullptr, [&](const std::exception& e) {
    EXPECT_NE(dynamic_cast<const EAnonymousThreadException*>(&e), nullptr);
    fim << bv::ExceptionMessage(e);
  });
  // The fourth argument creates the task suspended: it is listed at once but does not run until
  // Start.
  auto* suspensa = TAnonymousThread<int>::Create([] { return 1; }, [&](const int&) { fim << "suspensa"; }, nullptr, true);
  // A failed run without an error procedure is not reported as finished.
  TAnonymousThread<int>::Create([]() -> int { throw bv::Exception("sem tratador"); }, [&](const int&) { fim << "?"; },
                                nullptr);
  // Not freed on termination: its creator keeps it after its procedure has run.
  auto* mantida = TAnonymousThread<int>::Create(
      [] { return 2; }, [&](const int& r) { fim << QStringLiteral("mantida %1").arg(r); }, nullptr, false, false);
  // All six created above, the suspended one included.
  EXPECT_EQ(TAnonymousThreadBase::ActiveThreads().size(), 6u);
  suspensa->Start();
  TAnonymousThreadBase::AguardaTodas();
  EXPECT_NE(tarefa, principal);
  // Tasks end in no fixed order. Six tasks leave five entries, as the failed one without an error
  // procedure adds none.
  fim.sort();
  EXPECT_EQ(fim, (QStringList{"falhou", "int", "mantida 2", "ok 42", "suspensa"}));
  EXPECT_TRUE(TAnonymousThreadBase::ActiveThreads().empty());
  // Leaving the list does not free this one, so it can still be questioned and the test has to
  // delete it. The other task pointers must not be used after the wait.
  EXPECT_TRUE(mantida->Thread()->isFinished());
  delete mantida;
}

TEST_F(Email, TheShiftReport)
{
  // The shift report has mail settings of its own, the pdvemail columns, separate from the server
  // and recipient that SetUp stored for the receipts.
  Executa(
      "update configuracao2 set pdvenviarfechamentoporemail = true, pdvemailhost = 'localhost', "
      "pdvemailport = :porta, pdvemailuser = 'caixa@loja.com.br', pdvemailpass = 'segredo', pdvemailssl = "
      "true, pdvemaildestinatario = 'dono@loja.com.br'",
      {{"porta", QString::number(smtp->Port())}});
  // The shifts asked for stored after others, so that only the one asked matches; the closed one of another
  // till and operator, stored after the first ones, so that only its own till and operator match.
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento) values (2, '012', 2, 'Livre', '', false, false, false);"
          "insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo) values "
          "(8, 'bruno', 'x', 'Bruno Caixa', false, false)");
  // Shift 4 is the open one of till 1 and operator 5, and shift 2 an older one of the same pair.
  // Shift 3 belongs to till 2 and operator 8, so its report must not name the station's current
  // till and operator.
  Executa("delete from movimentoacumulado; insert into movimentoacumulado (codmovimentoacumulado, codcaixa, "
          "codfuncionario, datainicial, datafinal) values (2, 1, 5, '2026-03-01 06:00:00', '2026-03-01 12:00:00'), "
          "(4, 1, 5, '2026-03-03 07:00:00', null), "
          "(3, 2, 8, '2026-03-02 08:05:09', '2026-03-02 17:40:00')");
  const QString anexo = pasta + QStringLiteral("fechamento.pdf");
  {
    // The block closes the file, and so writes its bytes out, before the mail routine reads it.
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF fechamento");
  }
  // Through the hook the till's wiring fills, which the shift end raises as TDMOperador.EnviarEmail; its
  // steps go to the loading window through the utility module.
  {
    TDMUteis uteis;
    auto indicador = std::make_shared<bvtest::IndicadorTeste>();
    // The previous indicator is kept and put back, so that later calls do not report to this
    // test's one.
    auto anterior = bv::app::SetIndicadorCarregando(indicador);
    bv::ganchos::EnviarFechamentoEmail(3, anexo);
    bv::app::SetIndicadorCarregando(anterior);
    EXPECT_TRUE(indicador->textos.contains(QStringLiteral("Logando no servidor de e-mail.")))
        << indicador->chamadas.join('|').toStdString();
    // The loading window must be closed last, after every step was shown.
    EXPECT_EQ(indicador->chamadas.value(indicador->chamadas.size() - 1), "fecha");
  }
  // An open shift ends at the moment of the call: the minute before it or the one after it.
  const auto minuto = [] { return bv::FormatDateTime(QStringLiteral("dd\"/\"mm\"/\"yyyy hh\":\"nn"), bv::Now()); };
  // The minute is taken before and after the call because the clock may move on in between;
  // subject and body may carry either one.
  const QString antes = minuto();
  PDV::EnviarFechamentoEmail(4, anexo);
  const QString depois = minuto();
  // Counted without waiting for any task: unlike the receipt, the report has been sent when the
  // call returns.
  ASSERT_EQ(smtp->mensagens.Count(), 2u) << presenter->Textos().join('|').toStdString() << Log().toStdString();
  const auto m = smtp->mensagens.Todos();
  EXPECT_EQ(m[0].Para, QStringList{"dono@loja.com.br"});
  // Till and operator come from shift 3's own rows and the time from its datafinal, to the minute.
  // In the body the opening at 08:05:09 likewise reads 08:05.
  EXPECT_EQ(Assunto(m[0]), QString::fromUtf8("Fechamento do Caixa 012 - Operador: Bruno Caixa ás 02/03/2026 17:40"));
  EXPECT_EQ(QString::fromUtf8(Parte(m[0], 0)),
            QString::fromUtf8("Segue Anexo Relatório de Fechamento do Caixa 012 - Operador: Bruno "
                              "Caixa\r\nData / Hora Abertura : 02/03/2026 08:05\r\nData / "
                              "Hora Fechamento : 02/03/2026 17:40\r\n\r\n\r\n\r\n\r\nEnviado pelo TaliscopePDV."));
  EXPECT_EQ(Parte(m[0], 1), "%PDF fechamento");
  EXPECT_TRUE(Assunto(m[1]).endsWith(QString::fromUtf8("ás ") + antes) ||
              Assunto(m[1]).endsWith(QString::fromUtf8("ás ") + depois))
      << "an open shift ends now: " << Assunto(m[1]).toStdString();
  const QString corpoAberto = QString::fromUtf8(Parte(m[1], 0));
  const auto corpoAte = [&](const QString& fim) {
    return QString::fromUtf8("Segue Anexo Relatório de Fechamento do Caixa 007 - Operador: Ana Operadora\r\n"
                             "Data / Hora Abertura : 03/03/2026 07:00\r\nData / Hora Fechamento : %1"
                             "\r\n\r\n\r\n\r\n\r\nEnviado pelo TaliscopePDV.")
        .arg(fim);
  };
  EXPECT_TRUE(corpoAberto == corpoAte(antes) || corpoAberto == corpoAte(depois)) << corpoAberto.toStdString();
  // The report's file belongs to the caller, so it is left in place, whereas a receipt's file is
  // deleted after the send.
  EXPECT_TRUE(QFile::exists(anexo)) << "the attachment stays";

  // Switched off, or any of its texts empty: nothing is sent and nothing shown.
  for (const char* sql : {"update configuracao2 set pdvenviarfechamentoporemail = false",
                          "update configuracao2 set pdvemaildestinatario = ' '",
                          "update configuracao2 set pdvemailpass = ''",
                          "update configuracao2 set pdvemailhost = ' '",
                          "update configuracao2 set pdvemailport = ''",
                          "update configuracao2 set pdvemailuser = null"}) {
    SCOPED_TRACE(sql);
    Executa(sql);
    RelerConfiguracao();
    PDV::EnviarFechamentoEmail(3, anexo);
    // Still the two messages sent above: none of these cases may add one.
    EXPECT_EQ(smtp->mensagens.Count(), 2u);
    EXPECT_TRUE(presenter->vistos.empty());
    // Puts back every value a case may have changed, so that the next one fails on its own setting
    // alone.
    Executa("update configuracao2 set pdvenviarfechamentoporemail = true, pdvemaildestinatario = "
            "'dono@loja.com.br', pdvemailpass = 'segredo', pdvemailhost = 'localhost', pdvemailport = :porta, "
            "pdvemailuser = 'caixa@loja.com.br'",
            {{"porta", QString::number(smtp->Port())}});
  }
  // A refused login is shown by the mail routine and the shift ending goes on.
  Executa("update configuracao2 set pdvemailpass = 'errada'");
  RelerConfiguracao();
  PDV::EnviarFechamentoEmail(3, anexo);
  // Fatal, because the next line reads the first entry.
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Tipo, TAPressioneESC);

  // The shift that cannot be read: recorded in the error log, nothing shown or sent, nothing raised.
  Executa("update configuracao2 set pdvemailpass = 'segredo'");
  RelerConfiguracao();
  // The message about the refused login is still listed and would spoil the check that nothing is
  // shown.
  presenter->vistos.clear();
  {
    // The failure on movimentoacumulado lasts only as long as this object, so the inner block ends
    // it before the checks that follow.
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("movimentoacumulado"), QStringLiteral("table"));
    EXPECT_NO_THROW(PDV::EnviarFechamentoEmail(3, anexo));
  }
  // The count covers the log of the whole test, so it also shows that the refused login above left
  // no entry under this function.
  EXPECT_EQ(Log().count(QString::fromUtf8("Função      : EnviarFechamentoEmail\r\n")), 1) << Log().toStdString();
  EXPECT_TRUE(presenter->vistos.empty());
  EXPECT_EQ(smtp->mensagens.Count(), 2u);
}

} // namespace

} // namespace test_email
