// Reports through the helper routines: logo rule, printer choice, PDF export, e-mail and the static
// PIX code.
#include "FrameTeste.h"

#include "frame/uCarregando.h"
#include "frame/uDMUteis.h"
#include "frame/uPedidosJanela.h"
#include "pix/KitPIXBRCode.h"
#include "platform/report/bvImpressao.h"
#include "platform/report/bvRelatorio.h"
#include "platform/report/ui/bvVisualizador.h"
#include "platform/rtl/Currency.h"
#include "support/bvTestCarregando.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeSmtp.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>

namespace test_relatorios {

using bvtest::PresenterTeste;
using namespace bv::report;

namespace {

class Relatorios : public ::testing::Test {
protected:
  void SetUp() override
  {
    frameteste::Esquema();
    antigo = bv::ui::SetPresenter(presenter);
  }
  void TearDown() override { bv::ui::SetPresenter(antigo); }

  void Configuracao(bool logo, bool visualiza)
  {
    linhas.Configuracao(QStringLiteral("%1 as pdvlogorelatorio, %2 as pdvvisualizarimpressoes")
                            .arg(logo ? "'\\x89504e47'::bytea" : "''::bytea", visualiza ? "true" : "false"));
  }

  std::shared_ptr<PresenterTeste> presenter = std::make_shared<PresenterTeste>();
  std::shared_ptr<bv::ui::Presenter> antigo;
  frameteste::Linhas linhas;
  frameteste::PastaPrograma programa{"relatorios"};
};

// A mail server that drops every connection at once: counts the attempts.
class Derruba final : public bvtest::fakes::FakeServer {
public:
  Derruba() { Start(); }
  ~Derruba() override { Stop(); }
  bvtest::fakes::Registro<int> conexoes;

protected:
  void Serve(int) override { conexoes.Add(1); }
};

Relatorio Exemplo(int linhas)
{
  auto dados = std::make_shared<TabelaDados>(QStringList{"n"});
  for (int i = 1; i <= linhas; ++i) dados->Adiciona({i});
  Relatorio r("Fechamento", Pagina::A4());
  r.Adiciona({"MDLogo", TipoBanda::DadosMestre, 10}).Objetos.push_back(Objeto::NovoTexto("L", {0, 0, 50, 10}, "LOGOTIPO"));
  Banda& b = r.Adiciona({"Linhas", TipoBanda::DadosMestre, 5});
  b.Fonte = dados;
  b.Objetos.push_back(Objeto::NovoTexto("N", {0, 0, 50, 5}, "Linha [n]"));
  return r;
}

QString TextoPdf(const QString& arquivo)
{
  QProcess p;
  p.start("pdftotext", {arquivo, "-"});
  if (!p.waitForFinished(30000) || p.exitCode() != 0) throw std::runtime_error("pdftotext is needed (poppler-utils)");
  return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(Relatorios, RegraDoLogo)
{
  for (bool logo : {true, false}) {
    Configuracao(logo, false);
    Relatorio r = Exemplo(1);
    r.BandaPorNome("Linhas")->AdicionaFilha({"MDLogo", TipoBanda::Detalhe, 5});
    r.BandaPorNome("Linhas")->AdicionaFilha({"MDLogo", TipoBanda::DadosMestre, 5});
    const Banda& detalheLogo = r.BandaPorNome("Linhas")->Filhas[0];
    const Banda& outroLogo = r.BandaPorNome("Linhas")->Filhas[1];
    TFuncoesUteis::AplicaRegraLogo(r);
    EXPECT_EQ(r.Bandas[0].Visivel, logo);
    EXPECT_EQ(outroLogo.Visivel, logo); // every one of them
    EXPECT_TRUE(detalheLogo.Visivel); // only master-data bands follow the rule
    EXPECT_TRUE(r.BandaPorNome("Linhas")->Visivel);
  }
  // One byte is a logo.
  linhas.Configuracao("'\\x01'::bytea as pdvlogorelatorio, false as pdvvisualizarimpressoes");
  Relatorio umByte = Exemplo(1);
  TFuncoesUteis::AplicaRegraLogo(umByte);
  EXPECT_TRUE(umByte.Bandas[0].Visivel);
  Relatorio semLogo("X", Pagina::A4());
  EXPECT_NO_THROW(TFuncoesUteis::AplicaRegraLogo(semLogo));
}

TEST_F(Relatorios, EscolhaDaImpressoraEVias)
{
  TFuncoesUteis::GravaIni("NFCE", "IMPRESSORA", "Balcao");
  const struct {
    const char* impressora;
    bool apara, duasVias, visualiza;
    const char* escolhida;
    int vias;
  } casos[] = {
      {"", true, false, false, "Balcao", 1},
      {"  ", true, false, false, "Balcao", 1},
      {"  ", false, false, false, "  ", 1},
      {" Cozinha ", true, true, false, "Cozinha", 2},
      {" Cozinha ", false, true, false, " Cozinha ", 2},
      {"", true, true, true, "Balcao", 0}, // the preview prints what the operator asks for
  };
  for (const auto& c : casos) {
    Configuracao(false, c.visualiza);
    const TPlanoImpressao p = TFuncoesUteis::PlanejaImpressao(c.impressora, c.apara, c.duasVias);
    EXPECT_EQ(p.Impressora, c.escolhida) << c.impressora;
    EXPECT_EQ(p.Visualiza, c.visualiza);
    EXPECT_EQ(p.Vias, c.vias);
  }
}

TEST_F(Relatorios, ExportaPdfNaPastaRelatorios)
{
  Configuracao(false, false);
  Relatorio r = Exemplo(80);
  const QDateTime antes = QDateTime::currentDateTime();
  const QString caminho = TFuncoesUteis::ExportaRelatorioPDF(r);
  const QDateTime depois = QDateTime::currentDateTime();
  EXPECT_TRUE(caminho.startsWith(programa.pasta + "Relatorios/Fechamento_"));
  EXPECT_TRUE(QRegularExpression("Fechamento_\\d\\d-\\d\\d-\\d{4}_\\d\\d-\\d\\d-\\d\\d\\.pdf$").match(caminho).hasMatch()) << caminho.toStdString();
  // Day, month, year, then the 24-hour time of the export.
  const QDateTime quando = QDateTime::fromString(caminho.section('_', -2).chopped(4), "dd-MM-yyyy_HH-mm-ss");
  EXPECT_TRUE(quando.isValid() && quando >= antes.addMSecs(-antes.time().msec()) && quando <= depois)
      << caminho.toStdString();
  const QString texto = TextoPdf(caminho);
  EXPECT_TRUE(texto.contains("Linha 80"));
  EXPECT_FALSE(texto.contains("LOGOTIPO")); // empty logo blob: the band is hidden

  Relatorio estranho("../a/b:c", Pagina::A4());
  const QString fora = TFuncoesUteis::CaminhoRelatorioPDF(estranho);
  EXPECT_TRUE(fora.startsWith(programa.pasta + "Relatorios/.._a_b_c_")) << fora.toStdString();

  // Day before month, the hour of 24; within one second the same name comes back and the older file is gone.
  const QDateTime momento(QDate(2025, 3, 21), QTime(14, 5, 9));
  const QString a = TFuncoesUteis::CaminhoRelatorioPDF(r, momento);
  EXPECT_TRUE(a.endsWith(QStringLiteral("/Relatorios/Fechamento_21-03-2025_14-05-09.pdf"))) << a.toStdString();
  ASSERT_TRUE(QFile(a).open(QIODevice::WriteOnly));
  EXPECT_EQ(TFuncoesUteis::CaminhoRelatorioPDF(r, momento.addMSecs(999)), a);
  EXPECT_FALSE(QFile::exists(a));
}

TEST_F(Relatorios, EnviaPdfPorEmailEFalhas)
{
  Configuracao(true, false);
  const bvtest::fakes::CertificadosTeste certificados(programa.pasta + "ca");
  TFuncoesUteis::GravaIni("EMAIL", "CERTIFICADOSCA", certificados.Ca);
  bvtest::fakes::FakeSmtp fake;
  fake.UsaTls(certificados, bvtest::fakes::TlsSmtp::StartTls);
  fake.ExigeLogin("caixa@loja.com.br", "segredo");
  Relatorio r = Exemplo(10);
  const QString pdf = TFuncoesUteis::ExportaRelatorioPDF(r);
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();

  const QString porta = QString::number(fake.Port());
  TDMUteis uteis; // its progress handler runs the loading window while the mail goes
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto antigo = bv::app::SetIndicadorCarregando(indicador);
  EXPECT_TRUE(TFuncoesUteis::EnviaEmail("localhost", porta, "caixa@loja.com.br", "segredo", true, "gerente@loja.com.br",
                                        QString::fromUtf8("Relatório"), pdf, "Segue.", true, true));
  bv::app::SetIndicadorCarregando(antigo);
  EXPECT_FALSE(indicador->Existe()); // ended at the last step
  EXPECT_EQ(indicador->textos,
            (QStringList{"Iniciando processo de envio.", "Configurando o cabeçalho do e-mail.",
                         "Logando no servidor de e-mail.", "Iniciando os envios.",
                         "Processando lista de destinatários.", "Processando lista CC.", "Processando lista BCC.",
                         "Processando lista ReplyTo.", "Enviando dados.", "Fazendo Logout no servidor de e-mail."}));
  ASSERT_EQ(fake.mensagens.Count(), 1u);
  const auto m = fake.mensagens.Todos()[0];
  EXPECT_TRUE(m.Tls);
  EXPECT_EQ(m.De, "caixa@loja.com.br");
  EXPECT_EQ(m.Para, QStringList{"gerente@loja.com.br"});
  // The sender's name is the account's user; the subject and the plain-text body are the given ones.
  EXPECT_TRUE(m.Dados.contains("\r\nFrom: \"caixa@loja.com.br\" <caixa@loja.com.br>\r\n")) << m.Dados.left(400).constData();
  EXPECT_TRUE(m.Dados.contains("\r\nTo: <gerente@loja.com.br>\r\n"));
  EXPECT_TRUE(m.Dados.contains("\r\nSubject: =?UTF-8?B?" + QString::fromUtf8("Relatório").toUtf8().toBase64() + "?=\r\n"));
  EXPECT_TRUE(m.Dados.contains("Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n" +
                               QByteArray("Segue.").toBase64() + "\r\n"));
  const qsizetype ini = m.Dados.indexOf("\r\n\r\n", m.Dados.indexOf("Content-Disposition: attachment")) + 4;
  const qsizetype fim = m.Dados.indexOf("\r\n--", ini);
  EXPECT_EQ(QByteArray::fromBase64(m.Dados.mid(ini, fim - ini)), bytes);
  EXPECT_TRUE(presenter->vistos.empty());

  // Without SSL a login is not sent in clear: the fake only offers AUTH after STARTTLS, which is taken.
  // Without the events the steps show no loading window.
  auto semEventos = std::make_shared<bvtest::IndicadorTeste>();
  antigo = bv::app::SetIndicadorCarregando(semEventos);
  EXPECT_TRUE(TFuncoesUteis::EnviaEmail("localhost", porta, "caixa@loja.com.br", "segredo", false, "g@loja.com.br",
                                        "Sem SSL", pdf, "x", true, false));
  bv::app::SetIndicadorCarregando(antigo);
  EXPECT_EQ(semEventos->chamadas, QStringList{});
  EXPECT_TRUE(fake.mensagens.Todos().back().Tls);

  // A refused login with MostraErro: shown, false.
  EXPECT_FALSE(TFuncoesUteis::EnviaEmail("localhost", porta, "caixa@loja.com.br", "errada", true, "g@loja.com.br",
                                         "x", pdf, "x", true, false));
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Tipo, TAPressioneESC);
  EXPECT_TRUE(presenter->vistos[0].Texto.contains("recusados")) << presenter->vistos[0].Texto.toStdString();
  // The same with the events on: the module's error handler tells it, once.
  EXPECT_FALSE(TFuncoesUteis::EnviaEmail("localhost", porta, "caixa@loja.com.br", "errada", true, "g@loja.com.br",
                                         "x", pdf, "x", true, true));
  ASSERT_EQ(presenter->vistos.size(), 2u);
  EXPECT_EQ(presenter->vistos[1].Tipo, TAPressioneESC);
  EXPECT_EQ(presenter->vistos[1].Texto, presenter->vistos[0].Texto);
  TFuncoesUteis::Carregando(TCFim);

  // An unreachable server without MostraErro: the loading window ends and the message is raised; with the
  // events on too, the module's error handler stays silent.
  for (bool eventos : {false, true}) {
    TFuncoesUteis::Carregando(TCInicio);
    try {
      TFuncoesUteis::EnviaEmail("127.0.0.1", "1", "caixa@loja.com.br", "segredo", true, "g@loja.com.br", "x", pdf, "x",
                                false, eventos);
      ADD_FAILURE() << "no failure " << eventos;
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().contains("conectar")) << e.Message().toStdString();
    }
    EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe()) << eventos;
    EXPECT_EQ(presenter->vistos.size(), 2u) << eventos;
  }
  EXPECT_EQ(fake.mensagens.Count(), 2u);

  // A server that drops the connection: the send is tried three times, then the failure is raised.
  Derruba derruba;
  EXPECT_THROW(TFuncoesUteis::EnviaEmail("127.0.0.1", QString::number(derruba.Port()), "caixa@loja.com.br", "segredo",
                                         false, "g@loja.com.br", "x", pdf, "x", false, false),
               bv::Exception);
  EXPECT_EQ(derruba.conexoes.Count(), 3u);
}

TEST_F(Relatorios, QrCodePixEstaticoDoEmitente)
{
  bv::db::Query& e = DMConexao->TabEmitente;
  e.Close();
  e.SetSQL(QString::fromUtf8("select 'Padaria São João da Praça Comércio' as razaosocial, 'São José dos Pinhais' as nomecidade, "
                             "'83005-000' as cep"));
  e.Open();
  const QString texto = TFuncoesUteis::TextoQrCodePixEstatico("123e4567-e89b-12d3-a456-426614174000", Currency(10.5));
  kit::pix::TKitPIXQRCodeEstatico lido;
  lido.SetAsString(texto);
  EXPECT_NO_THROW(lido.ValidateCRC());
  EXPECT_EQ(lido.MerchantName(), "Padaria Sao Joao da Praca");
  EXPECT_EQ(lido.MerchantCity(), "Sao Jose dos Pi");
  EXPECT_EQ(lido.PostalCode(), "83005000");
  EXPECT_EQ(lido.TransactionAmount(), Currency(10.5));
  EXPECT_EQ(lido.TxId(), "***");
  EXPECT_EQ(lido.AdditionalInfo(), "");

  const struct {
    const char* chave;
    Currency valor;
    const char* mensagem;
  } recusas[] = {
      {"123e4567-e89b-12d3-a456-426614174000", Currency(), "O valor do PIX deve ser maior que zero"},
      {"123e4567-e89b-12d3-a456-426614174000", Currency(-1), "O valor do PIX deve ser maior que zero"},
      {"minha chave", Currency(5), "Chave Inválida: minha chave"},
  };
  for (const auto& c : recusas) {
    try {
      TFuncoesUteis::TextoQrCodePixEstatico(c.chave, c.valor);
      ADD_FAILURE() << c.chave;
    } catch (const bv::Exception& ex) {
      EXPECT_EQ(ex.Message(), QString::fromUtf8(c.mensagem));
    }
  }
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()); // a refused code opens no window

  // The window gets the code's text.
  QString mostrado;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    if (auto* qr = dynamic_cast<TPedidoQrCode*>(&p)) mostrado = qr->strQrCode;
    return true;
  });
  TFuncoesUteis::ExibeQrCodePixEstatico("52998224725", Currency(1));
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFQrCode"});
  EXPECT_EQ(mostrado, TFuncoesUteis::TextoQrCodePixEstatico("52998224725", Currency(1)));
  EXPECT_TRUE(mostrado.contains("011152998224725")) << mostrado.toStdString();

  e.Close();
}

TEST_F(Relatorios, ImpressaoComVisualizacaoESemImpressora)
{
  Configuracao(true, true);
  Relatorio r = Exemplo(3);
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto* w = qobject_cast<TFVisualizaRelatorio*>(QApplication::activeModalWidget());
    ASSERT_TRUE(w);
    visto = true;
    w->reject();
  });
  TFuncoesUteis::ImprimeRelatorio(r, true, "Qualquer");
  EXPECT_TRUE(visto);
  EXPECT_TRUE(r.Bandas[0].Visivel);

  // No print service: the caller gets the error at once, the till goes on.
  Configuracao(false, false);
  qputenv("CUPS_SERVER", (programa.pasta + "sem-cups.sock").toUtf8());
  EXPECT_THROW(TFuncoesUteis::ImprimeRelatorio(r, false, "Desconhecida"), ERelatorio);
  EXPECT_THROW(TFuncoesUteis::ImprimeTextoComprovanteTEF("COMPROVANTE\nVIA CLIENTE"), ERelatorio);
  qunsetenv("CUPS_SERVER");
}

// Without the preview a report goes to the station's queue, twice when two copies are asked for, or to the
// queue named; the card receipt's text goes to the station's queue as one job.
TEST_F(Relatorios, ImpressaoNaFilaDaEstacaoEmUmaOuDuasVias)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  cups.AdicionaFila(QStringLiteral("Cozinha"));
  TFuncoesUteis::GravaIni("NFCE", "IMPRESSORA", "Balcao");
  Configuracao(false, false);
  const auto texto = [&](const QByteArray& pdf) {
    QFile f(programa.pasta + "trabalho.pdf");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QString();
    f.write(pdf);
    f.close();
    return TextoPdf(f.fileName());
  };
  Relatorio r = Exemplo(2);
  TFuncoesUteis::ImprimeRelatorio(r, true, QString());
  const QList<QByteArray> vias = cups.Trabalhos(2);
  ASSERT_EQ(vias.size(), 2) << cups.Log().constData();
  for (const QByteArray& v : vias) EXPECT_TRUE(texto(v).contains("Linha 2"));
  TFuncoesUteis::ImprimeRelatorio(r, false, QStringLiteral(" Cozinha "));
  EXPECT_EQ(cups.Trabalhos(1, QStringLiteral("Cozinha")).size(), 1) << cups.Log().constData();
  TFuncoesUteis::ImprimeTextoComprovanteTEF(QStringLiteral("COMPROVANTE\nVIA CLIENTE"));
  const QList<QByteArray> todos = cups.Trabalhos(3);
  ASSERT_EQ(todos.size(), 3) << cups.Log().constData();
  const QString comprovante = texto(todos[2]);
  EXPECT_TRUE(comprovante.contains("COMPROVANTE") && comprovante.contains("VIA CLIENTE")) << comprovante.toStdString();
  // The routine for a named printer takes the name as it stands: " Cozinha " is no queue's name, so the job
  // goes to the service's default queue, not to "Cozinha".
  TFuncoesUteis::ImprimeRelatorioImpressora(r, false, QStringLiteral(" Cozinha "));
  EXPECT_EQ(cups.Trabalhos(4).size(), 4) << cups.Log().constData();
  EXPECT_EQ(cups.Trabalhos(1, QStringLiteral("Cozinha")).size(), 1) << cups.Log().constData();
  // Nothing went out more often than that: a job sent last to the station's queue comes out after all of
  // them, and it is the fifth there.
  Relatorio ultimo = Exemplo(1);
  const int id = Imprime(Prepara(ultimo), QStringLiteral("Balcao")).Trabalho;
  ASSERT_FALSE(cups.Trabalho(id).isEmpty()) << cups.Log().constData();
  EXPECT_EQ(cups.Trabalhos(0).size(), 5) << cups.Log().constData();
}

// With the preview on, the operator prints from it: once, whatever the copies asked, to the printer chosen.
TEST_F(Relatorios, ThePreviewPrintsOnceToTheChosenPrinter)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  cups.AdicionaFila(QStringLiteral("Cozinha"));
  TFuncoesUteis::GravaIni("NFCE", "IMPRESSORA", "Balcao");
  Configuracao(false, true);
  Relatorio r = Exemplo(2);
  QString focado;
  QTimer::singleShot(0, [&] {
    QWidget* w = QApplication::activeModalWidget();
    ASSERT_TRUE(qobject_cast<TFVisualizaRelatorio*>(w));
    for (int i = 0; i < 2; ++i) QTest::keyClick(w->focusWidget(), Qt::Key_Backtab);
    focado = w->focusWidget()->objectName();
    QTest::keyClick(w->focusWidget(), Qt::Key_Return);
    QTest::keyClick(w->focusWidget(), Qt::Key_Escape);
  });
  TFuncoesUteis::ImprimeRelatorio(r, true, QStringLiteral(" Cozinha "));
  EXPECT_EQ(focado, QStringLiteral("btnImprimir"));
  // A job sent after it to the same queue is the second there.
  Relatorio marca = Exemplo(1);
  Imprime(Prepara(marca), QStringLiteral("Cozinha"));
  const QList<QByteArray> t = cups.Trabalhos(2, QStringLiteral("Cozinha"));
  ASSERT_EQ(t.size(), 2) << cups.Log().constData();
  QStringList textos;
  for (const QByteArray& pdf : t) {
    QFile f(programa.pasta + "trabalho.pdf");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(pdf);
    f.close();
    textos << TextoPdf(f.fileName());
  }
  EXPECT_TRUE(textos[0].contains("Linha 2"));
  EXPECT_FALSE(textos[1].contains("Linha 2")) << "the preview printed more than once";
}

// Both print routines apply the shop's logo rule: the printed report carries the logo band only when a
// logo is stored.
TEST_F(Relatorios, APrintedReportCarriesTheLogoOnlyWhenOneIsStored)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Balcao"));
  TFuncoesUteis::GravaIni("NFCE", "IMPRESSORA", "Balcao");
  int trabalhos = 0;
  for (const bool logo : {false, true})
    for (const bool nomeada : {false, true}) {
      SCOPED_TRACE(std::string(logo ? "logo" : "no logo") + (nomeada ? ", named printer routine" : ""));
      Configuracao(logo, false);
      Relatorio r = Exemplo(1);
      if (nomeada)
        TFuncoesUteis::ImprimeRelatorioImpressora(r, false, QString());
      else
        TFuncoesUteis::ImprimeRelatorio(r, false, QString());
      const QList<QByteArray> t = cups.Trabalhos(++trabalhos);
      ASSERT_EQ(t.size(), trabalhos) << cups.Log().constData();
      QFile f(programa.pasta + "trabalho.pdf");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(t.back());
      f.close();
      const QString texto = TextoPdf(f.fileName());
      EXPECT_TRUE(texto.contains("Linha 1")) << texto.toStdString();
      EXPECT_EQ(texto.contains("LOGOTIPO"), logo) << texto.toStdString();
    }
}

TEST_F(Relatorios, ComprovanteTefQuebraAsLinhasNaBobina)
{
  Relatorio r = TFuncoesUteis::RelatorioComprovanteTEF();
  Objeto* memo = r.ObjetoPorNome("ComprovanteTEF");
  ASSERT_TRUE(memo);
  memo->Texto = "REDE\nCOMPROVANTE DE VENDA\nVALOR: 10,50";
  const RelatorioPreparado p = Prepara(r);
  ASSERT_EQ(p.Paginas.size(), 1u);
  EXPECT_EQ(p.Paginas[0].Itens[0].Linhas, (QStringList{"REDE", "COMPROVANTE DE VENDA", "VALOR: 10,50"}));
  EXPECT_LT(p.Paginas[0].Altura, 60);
  // The receipt's text is printed as it comes: lines centred by blanks keep them.
  memo->Texto = "           REDE\n    COMPROVANTE DE VENDA\nVALOR: 10,50";
  EXPECT_EQ(Prepara(r).Paginas[0].Itens[0].Linhas,
            (QStringList{"           REDE", "    COMPROVANTE DE VENDA", "VALOR: 10,50"}));
}

} // namespace

} // namespace test_relatorios
