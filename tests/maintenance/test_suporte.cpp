// The support tools (run when present, downloaded and checked against the installation's digest when not)
// and the suggestion e-mail against a fake SMTP server, with the suggestion window driven offscreen.
#include "maintenance/ui/uSuporte.h"

#include "frame/bvInstalacao.h"
#include "frame/dbDMConexao.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestDb.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestMain.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"
#include "support/fakes/bvFakeHttps.h"
#include "support/fakes/bvFakeSmtp.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace test_suporte {

using namespace bvtest::fakes;

namespace {

const QString kFalha = QStringLiteral("Não foi Possível Baixar o Arquivo!");

// The installation's contact mail through the fake server, with its account and the supplier's address.
bv::app::TConfigInstalacao& FaleConoscoEm(const FakeSmtp& smtp)
{
  auto& c = bv::app::ConfigInstalacao();
  c.FaleConoscoServidor = smtp.Host();
  c.FaleConoscoPorta = QString::number(smtp.Port());
  c.FaleConoscoConta = QStringLiteral("faleconosco@loja.test");
  c.FaleConoscoSenha = QStringLiteral("senha-smtp");
  c.FaleConoscoDestinatario = QStringLiteral("suporte@fornecedor.test");
  return c;
}

class Suporte : public ::testing::Test {
protected:
  void SetUp() override
  {
    static int n = 0;
    base = bvtest::TempDir() + QStringLiteral("/suporte%1").arg(++n);
    pasta = base + QStringLiteral("/UTILITARIOS");
    QDir().mkpath(pasta);
    certificados = std::make_unique<CertificadosTeste>(base + QStringLiteral("/tls"));
    presenter = bvtest::PresenterTeste::Instala();
    bv::maint::PastaUtilitariosTeste = pasta;
    bv::maint::CaCertificados = certificados->Ca;
    bv::maint::ExecutaUtilitario = [this](const QString& p) {
      executados << QFileInfo(p).fileName();
      return true;
    };
  }
  void TearDown() override
  {
    bv::maint::PastaUtilitariosTeste.clear();
    bv::maint::CaCertificados.clear();
    bv::app::ConfigInstalacao() = {};
  }
  QString base, pasta;
  std::unique_ptr<CertificadosTeste> certificados;
  std::shared_ptr<bvtest::PresenterTeste> presenter;
  QStringList executados;
};

TEST_F(Suporte, ToolsRunWhenPresentAndAreDownloadedOnlyWithTheirDigest)
{
  FakeHttps servidor(*certificados);
  const QByteArray ferramenta = "#!/bin/sh\necho suporte\n";
  servidor.Responde("GET", "/remoto2", {200, ferramenta});
  servidor.Responde("GET", "/remoto3", {200, "outra coisa"});
  servidor.Start();
  auto& c = bv::app::ConfigInstalacao();
  c.SuporteEndereco[2] = servidor.Url() + QStringLiteral("/remoto2");
  c.SuporteSha256[2] = QString::fromLatin1(QCryptographicHash::hash(ferramenta, QCryptographicHash::Sha256).toHex());
  c.SuporteEndereco[3] = servidor.Url() + QStringLiteral("/remoto3");
  c.SuporteSha256[3] = c.SuporteSha256[2];
  c.SuporteEndereco[4] = servidor.Url() + QStringLiteral("/nao-existe");
  c.SuporteSha256[4] = c.SuporteSha256[2];

  // Remoto 1 has no address, even one the installation names: only a file placed beforehand runs.
  c.SuporteEndereco[1] = c.SuporteEndereco[2];
  c.SuporteSha256[1] = c.SuporteSha256[2];
  bv::maint::ExecutaRemoto(1);
  EXPECT_EQ(presenter->Textos(), QStringList{kFalha});
  EXPECT_EQ(servidor.requisicoes.Count(), 0u);
  QFile f(pasta + QStringLiteral("/remoto1.exe"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  bv::maint::ExecutaRemoto(1);
  EXPECT_EQ(executados, QStringList{"remoto1.exe"});

  // Downloaded once with the right digest under the loading window, then run from the folder without it.
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  const auto anterior = bv::app::SetIndicadorCarregando(indicador);
  // The loading window's last call as the tool runs or a failure is told: it has ended by then.
  QStringList noFim;
  const auto ultima = [&] { return indicador->chamadas.value(indicador->chamadas.size() - 1); };
  bv::maint::ExecutaUtilitario = [&](const QString& p) {
    executados << QFileInfo(p).fileName();
    noFim << ultima();
    return true;
  };
  presenter->aoMostrar = [&](const bv::ui::Prompt&) { noFim << ultima(); };
  bv::maint::ExecutaRemoto(2);
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "Baixando Arquivo. Aguarde ...", "fecha"}));
  EXPECT_EQ(noFim, QStringList{"fecha"});
  indicador->chamadas.clear();
  bv::maint::ExecutaRemoto(2);
  EXPECT_TRUE(indicador->chamadas.isEmpty()) << "a tool in the folder is run at once";
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(executados, (QStringList{"remoto1.exe", "remoto2.exe", "remoto2.exe"}));
  EXPECT_EQ(servidor.requisicoes.Count(), 1u);
  QFile baixado(pasta + QStringLiteral("/remoto2.exe"));
  ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
  EXPECT_EQ(baixado.readAll(), ferramenta);

  // Another file than the installation names: neither kept nor run. A 404: its own message. Each failure
  // ends its loading window.
  presenter->vistos.clear();
  indicador->chamadas.clear();
  noFim.clear();
  bv::app::SetIndicadorCarregando(indicador);
  bv::maint::ExecutaRemoto(3);
  bv::maint::ExecutaRemoto(4);
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(noFim, (QStringList{"fecha", "fecha"}));
  presenter->aoMostrar = nullptr;
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "Baixando Arquivo. Aguarde ...", "fecha", "mostra",
                                              "Baixando Arquivo. Aguarde ...", "fecha"}));
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/remoto3.exe")));
  ASSERT_EQ(presenter->Textos(),
            (QStringList{kFalha, QStringLiteral("O Arquivo solicitado não foi encontrado no servidor !")}));
  EXPECT_TRUE(presenter->vistos[0].Titulo.isEmpty());
  EXPECT_EQ(presenter->vistos[1].Titulo, QStringLiteral("Erro arquivo não existe !"));
  EXPECT_TRUE(presenter->vistos[1].Erro);
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TAPressioneESC})) << "single OK buttons";
  EXPECT_EQ(executados.size(), 3);

  // The folder is never created by the window.
  presenter->vistos.clear();
  bv::maint::BaixarExecutarArquivo(QStringLiteral("remoto2.exe"), c.SuporteEndereco[2], base + QStringLiteral("/nao-ha"),
                                   c.SuporteSha256[2]);
  EXPECT_EQ(presenter->Textos(), QStringList{kFalha});
  EXPECT_FALSE(QDir(base + QStringLiteral("/nao-ha")).exists());

  // A file that cannot be written (its name leads into a folder that does not exist): the same message,
  // nothing run.
  const QString outra = base + QStringLiteral("/outra");
  ASSERT_TRUE(QDir().mkpath(outra));
  ASSERT_TRUE(QFile::link(base + QStringLiteral("/nao-ha/remoto2.exe"), outra + QStringLiteral("/remoto2.exe")));
  presenter->vistos.clear();
  bv::maint::BaixarExecutarArquivo(QStringLiteral("remoto2.exe"), c.SuporteEndereco[2], outra, c.SuporteSha256[2]);
  EXPECT_EQ(presenter->Textos(), QStringList{kFalha});
  EXPECT_FALSE(QDir(base + QStringLiteral("/nao-ha")).exists());
  EXPECT_EQ(executados.size(), 3);

  // Each tool is checked against its own digest: once the installation names remoto3's, its file is kept.
  c.SuporteSha256[3] = QString::fromLatin1(QCryptographicHash::hash("outra coisa", QCryptographicHash::Sha256).toHex());
  presenter->vistos.clear();
  bv::maint::ExecutaRemoto(3);
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_EQ(executados.value(3), "remoto3.exe");
}

// A server that answers with an error other than 404, or that closes the connection without an answer, is a
// failed download like any other: the general message, nothing kept or run, the loading window ended. So is
// a tool whose address has no digest in the installation: its file is never trusted.
TEST_F(Suporte, AServerErrorOrNoAnswerIsTheGeneralDownloadFailure)
{
  const QByteArray ferramenta = "#!/bin/sh\necho suporte\n";
  const QString resumo = QString::fromLatin1(QCryptographicHash::hash(ferramenta, QCryptographicHash::Sha256).toHex());
  const struct {
    const char* caso;
    RespostaHttp resposta;
    QString sha256;
  } casos[] = {
      {"an HTTP error", {500, ferramenta}, resumo},
      {"no answer", {.Corpo = ferramenta, .Perdida = true}, resumo},
      {"no digest configured", {200, ferramenta}, QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    FakeHttps servidor(*certificados);
    servidor.Responde("GET", "/remoto2", c.resposta);
    servidor.Start();
    auto& cfg = bv::app::ConfigInstalacao();
    cfg.SuporteEndereco[2] = servidor.Url() + QStringLiteral("/remoto2");
    cfg.SuporteSha256[2] = c.sha256;
    presenter->vistos.clear();
    auto indicador = std::make_shared<bvtest::IndicadorTeste>();
    const auto anterior = bv::app::SetIndicadorCarregando(indicador);
    bv::maint::ExecutaRemoto(2);
    bv::app::SetIndicadorCarregando(anterior);
    EXPECT_GE(servidor.requisicoes.Count(), 1u) << "the server was reached";
    ASSERT_EQ(presenter->Textos(), QStringList{kFalha});
    EXPECT_TRUE(presenter->vistos[0].Titulo.isEmpty());
    EXPECT_EQ(indicador->chamadas.value(indicador->chamadas.size() - 1), "fecha");
    EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("/remoto2.exe")));
    EXPECT_TRUE(executados.isEmpty());
  }
}

// The tools' addresses and digests and the contact mail's account come from the installation's file; the mail's
// port is "587" unless it names another.
TEST_F(Suporte, TheToolsAndTheContactMailAreTheInstallationsSettings)
{
  const QString ini = base + QStringLiteral("/instalacao.ini");
  for (const char* porta : {"", "465"}) {
    SCOPED_TRACE(porta);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("[suporte]\nremoto2= https://a.test/r2 \nremoto2sha256=ab12\nremoto4=https://a.test/r4\n"
                           "[faleconosco]\nservidor=smtp.a.test\nconta=fc@a.test\nsenha=s3nha\ndestinatario=sup@a.test\n"
                           "copia1=c1@a.test\ncopia2=c2@a.test\ncopia3=c3@a.test\n%1")
                .arg(*porta ? QStringLiteral("porta=%1\n").arg(QLatin1String(porta)) : QString())
                .toUtf8());
    f.close();
    bv::app::CarregaConfigInstalacao(ini);
    const auto& c = bv::app::ConfigInstalacao();
    EXPECT_EQ(QStringList({c.SuporteEndereco[1], c.SuporteEndereco[2], c.SuporteSha256[2], c.SuporteEndereco[3],
                           c.SuporteEndereco[4]}),
              QStringList({"", "https://a.test/r2", "ab12", "", "https://a.test/r4"}));
    EXPECT_EQ(QStringList({c.FaleConoscoServidor, c.FaleConoscoPorta, c.FaleConoscoConta, c.FaleConoscoSenha,
                           c.FaleConoscoDestinatario, c.FaleConoscoCopia[0], c.FaleConoscoCopia[1], c.FaleConoscoCopia[2]}),
              QStringList({"smtp.a.test", *porta ? QString::fromLatin1(porta) : QStringLiteral("587"), "fc@a.test",
                           "s3nha", "sup@a.test", "c1@a.test", "c2@a.test", "c3@a.test"}));
  }
}

// By keys: the window opens on "Remoto 1", Tab reaches the next tool, Enter runs the focused one and Esc
// closes the window.
TEST_F(Suporte, TheWindowRunsTheFocusedToolOnEnter)
{
  for (const char* nome : {"remoto1.exe", "remoto2.exe"}) {
    QFile f(pasta + QLatin1Char('/') + QLatin1String(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TFSuporte w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  ASSERT_EQ(QApplication::focusWidget(), w.Remoto[1]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.Remoto[2]);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(executados, QStringList{"remoto2.exe"});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(w.isVisible());
}

// The two windows under their captions and texts; each tool's caption drawn in its own colour.
TEST_F(Suporte, TheWindowsCarryTheirTextsAndEachToolItsColour)
{
  TFSuporte w;
  w.show();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Suporte"));
  QStringList textos;
  for (const QLabel* l : w.findChildren<QLabel*>()) textos << l->text();
  EXPECT_TRUE(textos.contains(QStringLiteral("Suporte Brivant ao software Taliscope."))) << textos.join('|').toStdString();
  const QColor cores[5] = {{}, QColor(Qt::red), w.palette().color(QPalette::Highlight), QColor(0, 128, 0), QColor(128, 0, 0)};
  // How many pixels of the button's picture have exactly that colour.
  const auto pixels = [](QPushButton* b, const QColor& cor) {
    const QImage i = b->grab().toImage();
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
      for (int x = 0; x < i.width(); ++x) n += i.pixelColor(x, y).rgb() == cor.rgb();
    return n;
  };
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w.Remoto[i]->text(), QStringLiteral("Remoto %1").arg(i));
    EXPECT_GT(pixels(w.Remoto[i], cores[i]), 0);
    for (int j = 1; j <= 4; ++j)
      if (j != i && cores[j] != cores[i]) EXPECT_EQ(pixels(w.Remoto[i], cores[j]), 0) << "not in colour " << j;
  }

  TFSugestao s;
  EXPECT_EQ(s.windowTitle(), QStringLiteral("Fale Conosco "));
  textos.clear();
  for (const QLabel* l : s.findChildren<QLabel*>()) textos << l->text();
  for (const QString& t : {QStringLiteral("Envie-nos uma mensagem para que a sua experiência ao usar o software Taliscope "
                                          "seja aprimorada, desde já agradecemos a sua colaboração."),
                           QStringLiteral("Empresa:"), QStringLiteral("CNPJ:"), QStringLiteral("Nome:"),
                           QStringLiteral("Celular / Tel Fixo / WhatsApp"), QStringLiteral("Tipo Mensagem:"),
                           QStringLiteral("Mensagem:")})
    EXPECT_TRUE(textos.contains(t)) << t.toStdString();
  QStringList tipos;
  for (int i = 0; i < s.cbTipoMensagem->count(); ++i) tipos << s.cbTipoMensagem->itemText(i);
  EXPECT_EQ(tipos, (QStringList{QStringLiteral("Sugestão"), QStringLiteral("Reclamação")}));
  EXPECT_EQ(s.btnEnviar->text(), QStringLiteral("Enviar"));
  EXPECT_TRUE(s.edtEmpresa->isReadOnly() && s.edtCnpj->isReadOnly());
}

TEST_F(Suporte, SuggestionIsMailedWithItsSubjectBodyAndCopies)
{
  FakeSmtp smtp;
  smtp.UsaTls(*certificados, TlsSmtp::StartTls);
  smtp.ExigeLogin(QStringLiteral("faleconosco@loja.test"), QStringLiteral("senha-smtp"));
  auto& c = FaleConoscoEm(smtp);
  c.FaleConoscoCopia[0] = QStringLiteral("gerente@fornecedor.test");
  c.FaleConoscoCopia[1] = QStringLiteral("comercial@fornecedor.test");
  c.FaleConoscoCopia[2] = QStringLiteral("diretoria@fornecedor.test");

  TFSugestao w;
  w.show();
  QApplication::processEvents();
  // The name takes 24 characters at most.
  QTest::keyClicks(w.edtNome, QStringLiteral("Ana Maria da Silva Souza X"));
  EXPECT_EQ(w.edtNome->text().size(), 24);
  w.edtNome->setText(QStringLiteral("Ana"));
  w.btnEnviar->click();
  EXPECT_EQ(presenter->Textos(),
            QStringList{"Favor preencher o campo Nome, Tipo Mensagem e o campo Sugestão para efetuar o envio!"});
  EXPECT_EQ(smtp.mensagens.Count(), 0u);

  presenter->vistos.clear();
  presenter->respostas[QStringLiteral("Você deseja enviar outra mensagem?")] = true;
  w.edtTelefone->setText(QStringLiteral("(11) 99999-0000"));
  w.edtEmpresa->setText(QStringLiteral("Loja")); // as the emitter would have filled them
  w.edtCnpj->setText(QStringLiteral("11.222.333/0001-81"));
  w.cbTipoMensagem->setCurrentIndex(1);
  w.mmMensagem->setPlainText(QStringLiteral("O troco saiu errado."));
  w.btnEnviar->click();
  ASSERT_EQ(presenter->Textos(), (QStringList{"Mensagem enviada com sucesso!", "Você deseja enviar outra mensagem?"}));
  EXPECT_EQ(presenter->vistos[1].Titulo, QStringLiteral("Confirmar"));
  EXPECT_EQ(presenter->vistos[1].Tipo, bv::TASimNao);
  EXPECT_EQ(presenter->vistos[0].Tipo, bv::TAPressioneESC) << "the success is told with a single OK button";
  ASSERT_EQ(smtp.mensagens.Count(), 1u);
  const MensagemSmtp m = smtp.mensagens.Todos().front();
  EXPECT_TRUE(m.Tls);
  EXPECT_EQ(m.Usuario, "faleconosco@loja.test");
  EXPECT_EQ(m.Para, (QStringList{"suporte@fornecedor.test", "gerente@fornecedor.test", "comercial@fornecedor.test",
                                 "diretoria@fornecedor.test"}));
  EXPECT_EQ(m.To, QStringList{"suporte@fornecedor.test"}) << "the copies are no plain recipients";
  EXPECT_EQ(m.Cc, (QStringList{"gerente@fornecedor.test", "comercial@fornecedor.test", "diretoria@fornecedor.test"}));
  // The plain-text body goes in Base64.
  const QByteArray marca = "Content-Transfer-Encoding: base64\r\n\r\n";
  const qsizetype inicio = m.Dados.indexOf(marca) + marca.size();
  const qsizetype fim = m.Dados.indexOf("\r\n--", inicio);
  const QString dados = QString::fromUtf8(QByteArray::fromBase64(m.Dados.mid(inicio, fim < 0 ? -1 : fim - inicio)));
  EXPECT_TRUE(dados.contains(QStringLiteral("O troco saiu errado.\r\nTelefone / WhatsApp: (11) 99999-0000\r\nVersão Taliscope: ")));
  EXPECT_EQ(w.Regras.Assunto(), QStringLiteral("MSG: Reclamação") + QLatin1Char(' ') + w.Regras.Empresa +
                                    QStringLiteral(" CNPJ: ") + w.Regras.Cnpj + QStringLiteral(" NOME: Ana"));
  // "Yes": only the message is emptied, and it has the focus.
  EXPECT_TRUE(w.mmMensagem->toPlainText().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), w.mmMensagem);
  EXPECT_EQ(w.edtNome->text(), "Ana");
  EXPECT_EQ(w.cbTipoMensagem->currentText(), QStringLiteral("Reclamação"));
  EXPECT_EQ(w.edtTelefone->text(), "(11) 99999-0000");
  EXPECT_EQ(w.edtEmpresa->text() + u'|' + w.edtCnpj->text(), "Loja|11.222.333/0001-81");
  EXPECT_TRUE(w.isVisible());
}

// A name, message or type that is empty or only blanks is refused with its message before anything goes.
TEST_F(Suporte, ASuggestionMissingANameAMessageOrATypeIsRefused)
{
  FakeSmtp smtp;
  smtp.UsaTls(*certificados, TlsSmtp::StartTls);
  FaleConoscoEm(smtp);
  const struct {
    const char *nome, *mensagem, *tipo;
  } casos[] = {{"  ", "Sugiro um atalho.", "Sugestão"},
               {"Ana", " \r\n ", "Sugestão"},
               {"Ana", "Sugiro um atalho.", " "}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome + std::string("|") + c.mensagem + "|" + c.tipo);
    presenter->vistos.clear();
    bv::maint::TSugestaoRegras r;
    r.Nome = QString::fromUtf8(c.nome);
    r.Mensagem = QString::fromUtf8(c.mensagem);
    r.TipoMensagem = QString::fromUtf8(c.tipo);
    EXPECT_FALSE(r.Enviar());
    EXPECT_EQ(presenter->Textos(),
              QStringList{"Favor preencher o campo Nome, Tipo Mensagem e o campo Sugestão para efetuar o envio!"});
    EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
  }
  EXPECT_EQ(smtp.mensagens.Count(), 0u);
}

// The shop's name and CNPJ come from the emitter on opening; the till's version is read again when the
// message goes.
TEST_F(Suporte, TheSuggestionNamesTheShopAndTheVersionReadWhenItIsSent)
{
  auto banco = bvtest::OpenConnection(bvtest::PgSchema());
  bvtest::GravaLojaFiscal(*banco, {.RazaoSocial = QStringLiteral("Mercado Sol Ltda"), .NumeroInicioNF = 0,
                                   .ConfiguracaoNFCe = false});
  bvtest::Executa(*banco, QStringLiteral("delete from dadospaf; insert into dadospaf (versao) values ('4.2.7')"));
  TDMConexao cx;
  bvtest::SetCoordinates(cx.DBPostgres, bvtest::PgSchema());
  cx.DBPostgres.Connect();
  FakeSmtp smtp;
  smtp.UsaTls(*certificados, TlsSmtp::StartTls);
  smtp.ExigeLogin(QStringLiteral("faleconosco@loja.test"), QStringLiteral("senha-smtp"));
  FaleConoscoEm(smtp);

  TFSugestao w;
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.edtEmpresa->text(), QStringLiteral("Mercado Sol Ltda"));
  EXPECT_EQ(w.edtCnpj->text(), QStringLiteral("11.222.333/0001-81"));
  EXPECT_EQ(QApplication::focusWidget(), w.edtNome);
  bvtest::Executa(*banco, QStringLiteral("update dadospaf set versao = '4.2.8'"));
  presenter->respostas[QStringLiteral("Você deseja enviar outra mensagem?")] = false;
  w.edtNome->setText(QStringLiteral("Ana"));
  w.mmMensagem->setPlainText(QStringLiteral("Tudo certo."));
  // The type list opens with no type chosen: the sending waits for one.
  EXPECT_EQ(w.cbTipoMensagem->currentIndex(), -1);
  w.btnEnviar->click();
  EXPECT_EQ(presenter->Textos(),
            QStringList{"Favor preencher o campo Nome, Tipo Mensagem e o campo Sugestão para efetuar o envio!"});
  EXPECT_EQ(smtp.mensagens.Count(), 0u);
  w.cbTipoMensagem->setCurrentIndex(0);
  w.btnEnviar->click();
  ASSERT_EQ(smtp.mensagens.Count(), 1u);
  const QByteArray dados = smtp.mensagens.Todos().front().Dados;
  const QByteArray marca = "Content-Transfer-Encoding: base64\r\n\r\n";
  const qsizetype inicio = dados.indexOf(marca) + marca.size();
  const qsizetype fim = dados.indexOf("\r\n--", inicio);
  const QString corpo = QString::fromUtf8(QByteArray::fromBase64(dados.mid(inicio, fim < 0 ? -1 : fim - inicio)));
  EXPECT_TRUE(corpo.endsWith(QStringLiteral(" Versão PDV: 4.2.8"))) << corpo.toStdString();
  EXPECT_EQ(smtp.mensagens.Todos().front().Assunto,
            QStringLiteral("MSG: Sugestão Mercado Sol Ltda CNPJ: 11.222.333/0001-81 NOME: Ana"));
  EXPECT_EQ(w.Regras.Assunto(), QStringLiteral("MSG: Sugestão Mercado Sol Ltda CNPJ: 11.222.333/0001-81 NOME: Ana"));
}

// A suggestion that could not be sent stays in the window as typed; after one sent, "No" ends the window.
TEST_F(Suporte, AnUnsentSuggestionStaysTypedAndNoEndsTheWindow)
{
  FakeSmtp semTls; // refuses to carry the login: nothing is sent
  auto& c = FaleConoscoEm(semTls);
  TFSugestao w;
  w.show();
  QApplication::processEvents();
  w.edtNome->setText(QStringLiteral("Ana"));
  w.cbTipoMensagem->setCurrentIndex(0);
  w.mmMensagem->setPlainText(QStringLiteral("Sugiro um atalho."));
  w.btnEnviar->click();
  ASSERT_EQ(presenter->Textos().size(), 1);
  EXPECT_TRUE(presenter->Textos().front().startsWith(QStringLiteral("Erro ao enviar E-Mail:\r\n")));
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.mmMensagem->toPlainText(), "Sugiro um atalho.");
  EXPECT_EQ(w.edtNome->text(), "Ana");

  FakeSmtp smtp;
  smtp.UsaTls(*certificados, TlsSmtp::StartTls);
  smtp.ExigeLogin(QStringLiteral("faleconosco@loja.test"), QStringLiteral("senha-smtp"));
  c.FaleConoscoServidor = smtp.Host();
  c.FaleConoscoPorta = QString::number(smtp.Port());
  presenter->vistos.clear();
  presenter->respostas[QStringLiteral("Você deseja enviar outra mensagem?")] = false;
  w.btnEnviar->click();
  EXPECT_EQ(presenter->Textos(), (QStringList{"Mensagem enviada com sucesso!", "Você deseja enviar outra mensagem?"}));
  EXPECT_EQ(smtp.mensagens.Count(), 1u);
  EXPECT_FALSE(w.isVisible());
}

// The mail comes from the account under the window's sender name and carries each attachment that exists.
TEST_F(Suporte, TheMailCarriesItsSenderNameAndTheAttachmentsThatExist)
{
  FakeSmtp smtp;
  smtp.UsaTls(*certificados, TlsSmtp::StartTls);
  smtp.ExigeLogin(QStringLiteral("conta@b.test"), QStringLiteral("senha"));
  const QString anexo = base + QStringLiteral("/anexo-suporte.txt");
  QFile f(anexo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("conteudo do anexo");
  f.close();
  EXPECT_TRUE(bv::maint::EnviarEmail(QStringLiteral("a@b.test"), {}, {}, {}, QStringLiteral("assunto"), anexo,
                                     base + QStringLiteral("/nao-existe.txt"), QStringLiteral("corpo"), smtp.Host(),
                                     QString::number(smtp.Port()), QStringLiteral("conta@b.test"),
                                     QStringLiteral("senha"), false));
  ASSERT_EQ(smtp.mensagens.Count(), 1u);
  const QByteArray dados = smtp.mensagens.Todos().front().Dados;
  EXPECT_TRUE(dados.contains("From: ")) << dados.constData();
  EXPECT_TRUE(dados.contains("Taliscope - Fale Conosco")) << dados.constData();
  EXPECT_TRUE(dados.contains("conta@b.test>")) << dados.constData();
  EXPECT_EQ(dados.count("Content-Disposition: attachment"), 1) << dados.constData();
  EXPECT_TRUE(dados.contains("anexo-suporte.txt"));
  EXPECT_TRUE(dados.contains(QByteArray("conteudo do anexo").toBase64()));
  EXPECT_FALSE(dados.contains("nao-existe.txt"));
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

// Without a main recipient the first copy recipient takes its place, so the mail still has a "To".
TEST_F(Suporte, WithoutAMainRecipientTheCopiesGoAlone)
{
  FakeSmtp smtp;
  smtp.UsaTls(*certificados, TlsSmtp::StartTls);
  smtp.ExigeLogin(QStringLiteral("conta@b.test"), QStringLiteral("senha"));
  EXPECT_TRUE(bv::maint::EnviarEmail(QStringLiteral(" "), {}, QStringLiteral("c1@b.test"),
                                     QStringLiteral("c2@b.test"), QStringLiteral("assunto"), {}, {},
                                     QStringLiteral("corpo"), smtp.Host(), QString::number(smtp.Port()),
                                     QStringLiteral("conta@b.test"), QStringLiteral("senha"), false));
  ASSERT_EQ(smtp.mensagens.Count(), 1u);
  const MensagemSmtp m = smtp.mensagens.Todos().front();
  EXPECT_EQ(m.To, QStringList{});
  EXPECT_EQ(m.Cc, (QStringList{"c1@b.test", "c2@b.test"}));
  EXPECT_EQ(m.Para, (QStringList{"c1@b.test", "c2@b.test"}));
}

// Each sending's two attempts: the port given with its transport, then the other standard port.
TEST(SuporteEmail, EachPortItsTransportThenTheOtherStandardPort)
{
  const struct {
    const char* porta;
    bool ssl;
    const char *primeira, *segunda; // port and "tls" (implicit) or "starttls"
  } casos[] = {
      {"587", false, "587 starttls", "465 tls"}, {"587", true, "587 starttls", "465 tls"},
      {" 465 ", false, "465 tls", "587 starttls"}, {"25", false, "25 starttls", "587 starttls"},
      {"25", true, "25 tls", "587 starttls"},
  };
  const auto texto = [](const bv::maint::TTentativaEmail& t) {
    return t.Porta + (t.TlsImplicito ? QStringLiteral(" tls") : QStringLiteral(" starttls"));
  };
  for (const auto& c : casos) {
    const auto [a, b] = bv::maint::TentativasEmail(QString::fromLatin1(c.porta), c.ssl);
    EXPECT_EQ(texto(a), QLatin1String(c.primeira)) << c.porta << " " << c.ssl;
    EXPECT_EQ(texto(b), QLatin1String(c.segunda)) << c.porta << " " << c.ssl;
  }
}

// On a port other than the standard ones, ssl true sends over TLS from the first byte.
TEST_F(Suporte, SslOnAnotherPortSendsOverImplicitTls)
{
  FakeSmtp smtp;
  smtp.UsaTls(*certificados, TlsSmtp::Implicito);
  smtp.ExigeLogin(QStringLiteral("conta@b.test"), QStringLiteral("senha"));
  EXPECT_TRUE(bv::maint::EnviarEmail(QStringLiteral("a@b.test"), {}, {}, {}, QStringLiteral("assunto"), {}, {},
                                     QStringLiteral("corpo"), smtp.Host(), QString::number(smtp.Port()),
                                     QStringLiteral("conta@b.test"), QStringLiteral("senha"), true));
  ASSERT_EQ(smtp.mensagens.Count(), 1u);
  EXPECT_TRUE(smtp.mensagens.Todos().front().Tls);
  EXPECT_TRUE(presenter->Textos().isEmpty());
}

// A mail that fails on both ports shows the second failure's own text after the line break.
TEST_F(Suporte, AMailThatFailsTwiceShowsTheFailuresText)
{
  EXPECT_FALSE(bv::maint::EnviarEmail(QStringLiteral("a@b.test"), {}, {}, {}, QStringLiteral("assunto"), {}, {},
                                      QStringLiteral("corpo"), QStringLiteral(" "), QStringLiteral("587"),
                                      QStringLiteral("conta@b.test"), QStringLiteral("senha"), false));
  EXPECT_EQ(presenter->Textos(), QStringList{"Erro ao enviar E-Mail:\r\nServidor de e-mail não informado"});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
}

TEST_F(Suporte, LoginIsNeverSentOverAPlainConnection)
{
  // A server without STARTTLS: the login is not sent there, and the second try on 587 finds no server.
  FakeSmtp smtp;
  EXPECT_FALSE(bv::maint::EnviarEmail(QStringLiteral("a@b.test"), {}, {}, {}, QStringLiteral("assunto"), {}, {},
                                      QStringLiteral("corpo"), smtp.Host(), QString::number(smtp.Port()),
                                      QStringLiteral("conta@b.test"), QStringLiteral("senha"), false));
  EXPECT_EQ(smtp.mensagens.Count(), 0u);
  ASSERT_EQ(presenter->Textos().size(), 1);
  EXPECT_TRUE(presenter->Textos().front().startsWith(QStringLiteral("Erro ao enviar E-Mail:\r\n")));
  // The text is the second attempt's, on port 587, not the first one's refusal.
  const QString texto = presenter->Textos().front();
  EXPECT_TRUE(texto.startsWith(QStringLiteral(
      "Erro ao enviar E-Mail:\r\nFalha ao enviar o e-mail: não foi possível conectar ao servidor (")))
      << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("port 587"))) << texto.toStdString();
}

} // namespace

} // namespace test_suporte
