// A whole sale through the program on a private X server: login, F2, two items by bar code, F3, cash with
// change, "Fechar"; the NFC-e authorised by the fake SEFAZ, its receipt on the fake print queue, the cash
// book posted and the till free again.
#include "maintenance/tool/bvLojaDemo.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "programa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "support/fakes/bvCertificadosTeste.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QDateTime>
#include <QFileInfo>

#include <random>

namespace test_venda_programa {

namespace {

bvtest::fakes::CertificadosTeste& Certs()
{
  // The shop's certificate: its CNPJ is the demo emitter's, and it is far from expiring.
  static bvtest::fakes::CertificadosTeste c(bvtest::TempDir() + QStringLiteral("/certificados-programa"),
                                            QStringLiteral("LOJA DEMO LTDA:11222333000181"), 30);
  return c;
}

bvtest::fakes::FakeSefaz& Sefaz()
{
  static bvtest::fakes::FakeSefaz s(Certs(), QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"));
  return s;
}

QString Roda(const QString& programa, const QStringList& args, const QByteArray& entrada = {})
{
  QProcess p;
  p.start(programa, args);
  p.write(entrada);
  p.closeWriteChannel();
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString TextoPdf(const QByteArray& pdf)
{
  return Roda("pdftotext", {"-", "-"}, pdf);
}

const QString kSenha = QStringLiteral("senha-demo-1");
const QString kFila = QStringLiteral("danfce");

// The demo shop in a database of its own, issuing online against the fake SEFAZ and printing on the queue.
class VendaPrograma : public bvtest::app::Programa {
protected:
  void SetUp() override
  {
    bvtest::app::Programa::SetUp();
    if (HasFatalFailure()) return;
    Sefaz().Cenario(bvtest::fakes::CenarioSefaz::Normal);
    Sefaz().problemas.Clear();
    Sefaz().requisicoes.Clear();
    static int n = 0;
    banco = bvtest::PgSchema();
    banco.database = QStringLiteral("t_app_venda_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
    {
      bv::db::Connection adm;
      bvtest::SetCoordinates(adm, bvtest::PgSchema());
      adm.Connect();
      adm.ExecSQL(
          QStringLiteral("create database %1 template %2").arg(banco.database, bvtest::SchemaTemplateName()));
    }
    conn = bvtest::OpenConnection(banco);
    QFile pfx(Certs().ClientePfx);
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    loja = bv::maint::CarregaLojaDemo(*conn, kSenha, {pfx.readAll(), Certs().SenhaPfx});
    Exec("update configuracao set contingenciaforcada = false, pdvvisualizarimpressoes = false, supervisor = false");
    cups = std::make_unique<bvtest::fakes::FakeCups>(kFila);
  }
  void TearDown() override
  {
    bvtest::app::Programa::TearDown();
    for (const QString& e : Sefaz().problemas.Todos())
      ADD_FAILURE() << "the fake SEFAZ refused a request: " << e.toStdString();
    cups.reset();
    conn.reset();
    bv::db::Connection adm;
    bvtest::SetCoordinates(adm, bvtest::PgSchema());
    adm.Connect();
    adm.ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(banco.database));
  }

  void Exec(const QString& sql) { conn->ExecSQL(sql); }
  int64_t Numero(const QString& sql) { return bvtest::Scalar(*conn, sql); }
  QString Texto(const QString& sql)
  {
    bv::db::Query q(conn.get());
    q.SetSQL(sql);
    q.Open();
    return q.IsEmpty() ? QStringLiteral("<none>") : q.Fields(0).AsString();
  }

  // The program installed in "pdv" with the schemas beside it, the SEFAZ and the queue in its arquivo.ini.
  QString InstalaPdv()
  {
    const QString exe =
        Instala(QStringLiteral("pdv"), QStringLiteral("TaliscopePDV"), banco, loja.CodCaixa,
                QStringLiteral("certificadosca=%1\r\nservicos=%2\r\nimpressora=%3\r\n")
                    .arg(Certs().Ca, Sefaz().GravaTabelaServicos(pasta.path() + "/tabela"), kFila));
    const QString schemas = QFileInfo(exe).absolutePath() + "/Schemas";
    QDir().mkpath(schemas);
    QFile::link(QStringLiteral(BV_SOURCE_DIR "/resources/Schemas/NFe"), schemas + "/NFe");
    return exe;
  }

  // Logs in as the demo operator and answers the start's one warning (the homologation environment: the
  // shop's rates, contingency and certificate pass their checks); the sale screen's window.
  QString Entra(QProcess* p)
  {
    const QStringList login = Janelas(p, kLogin);
    if (login.isEmpty()) return {};
    QThread::msleep(500);
    Digita(login.first(), {bv::maint::UsuarioDemo(), "@Return", kSenha, "@Return", "@Return"});
    if (Janelas(p, kPrincipal).isEmpty()) return {};
    EXPECT_EQ(FechaMensagens(p, 1), 1) << "the homologation warning";
    // On a slow machine the sale window may still be growing to the screen's size.
    for (int i = 0; i < 100; ++i) {
      for (const QString& w : Janelas(p, kPrincipal))
        if (!Mensagens(p).contains(w)) return w;
      QThread::msleep(100);
    }
    return {};
  }

  // F2, the two items by bar code, F3; the payment window, empty when it did not open.
  QString VendeDoisItens(QProcess* p, const QString& tela)
  {
    Digita(tela, {"@F2"});
    if (!Espera([&] { return Texto("select status from caixa") == QStringLiteral("Em Venda"); })) return {};
    // The edit may have lost the keyboard to a message box: a click gives it back.
    Clica(tela, 680, 115);
    Digita(tela, {"7890000000017", "@Return"});
    Espera([&] { return Numero("select count(*) from produtovenda") == 1; });
    Digita(tela, {"7890000000024", "@Return"});
    if (!Espera([&] { return Numero("select count(*) from produtovenda") == 2; })) return {};
    Digita(tela, {"@F3"});
    const QStringList pagamento = Janelas(p, QStringLiteral("Pagamentos - Subtotal: .*"));
    return pagamento.isEmpty() ? QString() : pagamento.first();
  }
  // 30,00 in cash (the first form, Enter takes it) and "Fechar". The window is taller than the screen:
  // moved 100 pixels up, its button is in reach.
  void PagaEmDinheiroEFecha(const QString& pagamento)
  {
    Digita(pagamento, {"@Return", "30", "@Return"});
    Espera([&] { return Numero("select count(*) from pgtomovimentoecf") == 1; });
    // Nothing remains, so the focus is on "Fechar": Enter presses it.
    QThread::msleep(500);
    Digita(pagamento, {"@Return"});
  }
  // The sales posted (a cash-book entry of theirs) or left behind by a free till (paid) with no issued NFC-e
  // and its stored document: none, at any moment. (The items take their stock out when registered.)
  int64_t VendasPostadasSemDocumento()
  {
    return Numero(
        "select count(*) from venda v where (exists (select 1 from livrocaixa l join pgtomovimentoecf p using "
        "(codpgtomovimentoecf) where p.codvenda = v.codvenda) or ((select status from caixa limit 1) = 'Livre' "
        "and exists (select 1 from pgtomovimentoecf p where p.codvenda = v.codvenda))) and not exists "
        "(select 1 from nfce n join xmlvenda x on x.codvenda = n.codvenda where n.codvenda = v.codvenda and "
        "n.status in ('Transmitida', 'Contingência'))");
  }
  // After the restart: "Existe uma operação Em Venda, deseja recuperá-la?" answered "Sim", then the payment
  // already made, "Fechar".
  void RecuperaEFecha(QProcess* p, const QString& tela)
  {
    QThread::msleep(1500);
    Clica(tela, 642, 435);
    ASSERT_TRUE(Espera([&] { return Texto("select status from caixa") == QStringLiteral("Em Venda"); }));
    QThread::msleep(1000);
    Clica(tela, 680, 115);
    Digita(tela, {"@F3"});
    const QStringList pagamento = Janelas(p, QStringLiteral("Pagamentos - Subtotal: .*"));
    ASSERT_FALSE(pagamento.isEmpty());
    // Enter on the form, Enter on the empty amount (nothing remains, so the focus goes to "Fechar"), Enter
    // on "Fechar".
    QThread::msleep(1000);
    Digita(pagamento.first(), {"@Return", "@Return"});
    QThread::msleep(800);
    Digita(pagamento.first(), {"@Return"});
  }
  // One sale, one NFC-e authorised under its one number, one cash-book entry for its one payment line, the
  // stock moved once.
  void ConfereUmaVendaFinalizada()
  {
    EXPECT_EQ(Numero("select count(*) from venda"), 1);
    EXPECT_EQ(Texto("select string_agg(status || ' ' || cstat, ',') from nfce"), "Transmitida 100");
    EXPECT_EQ(Numero("select count(*) from pgtomovimentoecf"), 1);
    EXPECT_EQ(
        Texto("select count(*) || ' ' || round(sum(l.valor), 2) from livrocaixa l join pgtomovimentoecf p "
              "on p.codpgtomovimentoecf = l.codpgtomovimentoecf"),
        "1 24.39");
    EXPECT_EQ(Numero("select count(*) from livrocaixa"), 1);
    EXPECT_EQ(
        Texto("select string_agg(p.quantidade::int::text, ' ' order by c.codigobarra) from produto p join "
              "codigobarra c using (codproduto) where c.codigobarra in ('7890000000017', '7890000000024')"),
        "99 99");
    EXPECT_EQ(VendasPostadasSemDocumento(), 0);
  }
  // Waits up to 30 s for the condition.
  template <class F>
  bool Espera(F&& condicao, int ms = 30000)
  {
    for (int i = 0; i < ms / 100; ++i) {
      if (condicao()) return true;
      QThread::msleep(100);
    }
    return condicao();
  }

  bvtest::DbInfo banco;
  std::unique_ptr<bv::db::Connection> conn;
  bv::maint::TLojaDemo loja;
  std::unique_ptr<bvtest::fakes::FakeCups> cups;
};

TEST_F(VendaPrograma, TheDemoShopsSalesOrderImportedWithF5AndFinished)
{
  QProcess* p = Inicia(InstalaPdv());
  const QString tela = Entra(p);
  ASSERT_FALSE(tela.isEmpty());
  const int64_t pedido = Numero("select codpedidovenda from pedidovenda where observacao = 'DAV Demo'");
  ASSERT_GT(pedido, 0);
  QThread::msleep(500);
  Digita(tela, {"@F5"});
  const QStringList importa = Janelas(p, QStringLiteral("Importa DAV"));
  ASSERT_FALSE(importa.isEmpty());
  QThread::msleep(800);
  // F5 imports the listed order; "Sim" to "Deseja Importar o Pedido Nº ... Valor R$ 54,27?".
  Digita(importa.first(), {"@F5"});
  QThread::msleep(1500);
  Clica(tela, 642, 435);
  ASSERT_TRUE(Espera([&] { return Numero("select count(*) from produtovenda") == 2; }))
      << Texto("select status from caixa").toStdString();
  ASSERT_TRUE(Espera([&] { return Numero("select count(*) from pgtomovimentoecf") == 1; }));
  const int64_t codvenda = Numero("select codvenda from venda");
  EXPECT_EQ(Texto(QStringLiteral("select status || ' ' || codvenda from pedidovenda where codpedidovenda = %1")
                      .arg(pedido)),
            QStringLiteral("F %1").arg(codvenda));
  // F3: the order's cash payment already covers the sale, so "Fechar" has the focus.
  QThread::msleep(1000);
  Clica(tela, 680, 115);
  Digita(tela, {"@F3"});
  const QStringList pagamento = Janelas(p, QStringLiteral("Pagamentos - Subtotal: .*"));
  ASSERT_FALSE(pagamento.isEmpty());
  QThread::msleep(1000);
  Digita(pagamento.first(), {"@Return", "@Return"});
  QThread::msleep(800);
  Digita(pagamento.first(), {"@Return"});
  ASSERT_TRUE(Espera([&] { return Texto("select status from caixa") == QStringLiteral("Livre"); }))
      << Texto("select status from caixa").toStdString();
  EXPECT_EQ(Texto(QStringLiteral("select status from nfce where codvenda = %1").arg(codvenda)),
            QStringLiteral("Transmitida"));
}

TEST_F(VendaPrograma, TheDemoKitchensDeliveryImportedWithF5AndFinished)
{
  // F5 imports tables and deliveries instead of sales orders, the delivery list first.
  Exec("update configuracao set importardavretaguarda = false, importarcomandamesabalcao = true, pdvbalcaoprimeiro = true");
  QProcess* p = Inicia(InstalaPdv());
  const QString tela = Entra(p);
  ASSERT_FALSE(tela.isEmpty());
  const int64_t entrega = Numero("select codentrega from entrega where observacoes = 'Entrega Demo'");
  ASSERT_GT(entrega, 0);
  QThread::msleep(500);
  Digita(tela, {"@F5"});
  const QStringList seleciona = Janelas(p, QStringLiteral("Seleciona Mesa Entrega"));
  ASSERT_FALSE(seleciona.isEmpty());
  QThread::msleep(800);
  // Enter to the list, Enter to "Selecionada", Space presses it; "Sim" to "Deseja Importar a Entrega ...".
  Digita(seleciona.first(), {"@Return", "@Return", "@space"});
  QThread::msleep(1500);
  Clica(tela, 642, 435);
  ASSERT_TRUE(Espera([&] { return Numero("select count(*) from produtovenda") == 2; }))
      << Texto("select status from caixa").toStdString();
  const int64_t codvenda = Numero("select codvenda from venda");
  EXPECT_EQ(Texto(QStringLiteral("select status || ' ' || codvenda from entrega where codentrega = %1").arg(entrega)),
            QStringLiteral("Fechada %1").arg(codvenda));
  EXPECT_EQ(Numero("select count(*) from pgtomovimentoecf"), 1); // the card paid in advance
  // F3, the rest in cash (the amount is preset), "Fechar".
  QThread::msleep(1000);
  Clica(tela, 680, 115);
  Digita(tela, {"@F3"});
  const QStringList pagamento = Janelas(p, QStringLiteral("Pagamentos - Subtotal: .*"));
  ASSERT_FALSE(pagamento.isEmpty());
  QThread::msleep(1000);
  Digita(pagamento.first(), {"@Return", "@Return"});
  ASSERT_TRUE(Espera([&] { return Numero("select count(*) from pgtomovimentoecf") == 2; }));
  QThread::msleep(800);
  Digita(pagamento.first(), {"@Return"});
  ASSERT_TRUE(Espera([&] { return Texto("select status from caixa") == QStringLiteral("Livre"); }))
      << Texto("select status from caixa").toStdString();
  EXPECT_EQ(Texto(QStringLiteral("select status from nfce where codvenda = %1").arg(codvenda)),
            QStringLiteral("Transmitida"));
}

// Each step of finishing after which the till is stopped, and whether the restart finds the sale open.
struct Parada {
  const char* etapa;
  bool recupera; // the restart offers the open sale again (no NFC-e yet)
};

void PrintTo(const Parada& p, std::ostream* os)
{
  *os << p.etapa;
}

class VendaInterrompida : public VendaPrograma, public ::testing::WithParamInterface<Parada> {};

TEST_F(VendaPrograma, ASaleFromLoginToAFreeTill)
{
  QProcess* p = Inicia(InstalaPdv());
  const QString tela = Entra(p);
  ASSERT_FALSE(tela.isEmpty());
  const QString pagamento = VendeDoisItens(p, tela);
  ASSERT_FALSE(pagamento.isEmpty());
  const int64_t codvenda = Numero("select codvenda from venda");
  PagaEmDinheiroEFecha(pagamento);
  ASSERT_TRUE(Espera([&] { return Texto("select status from caixa") == QStringLiteral("Livre"); }))
      << Texto("select status from caixa").toStdString();
  EXPECT_EQ(Texto("select coalesce(codvenda, '') from caixa"), "");

  // Authorised online, the protocol of the fake on the row.
  EXPECT_EQ(
      Texto(QStringLiteral("select status || ' ' || cstat || ' ' || nprot from nfce where codvenda = %1")
                .arg(codvenda)),
      QStringLiteral("Transmitida 100 ") + bvtest::fakes::FakeSefaz::Protocolo);
  int autorizacoes = 0;
  for (const auto& r : Sefaz().requisicoes.Todos())
    autorizacoes += r.Servico == QStringLiteral("NFeAutorizacao4");
  EXPECT_EQ(autorizacoes, 1);

  // Each item of the stored document carries the product's unit.
  const QString xml = Texto(QStringLiteral("select convert_from(arquivoxml, 'UTF8') from xmlvenda where codvenda = "
                                           "%1 order by codxmlvenda desc limit 1")
                                .arg(codvenda));
  EXPECT_EQ(xml.count(QStringLiteral("<uCom>UN</uCom>")), 2) << xml.toStdString();
  EXPECT_EQ(xml.count(QStringLiteral("<uTrib>UN</uTrib>")), 2);

  // The receipt on the queue, as a PDF.
  const QList<QByteArray> trabalhos = cups->Trabalhos(1);
  ASSERT_EQ(trabalhos.size(), 1) << cups->Log().constData();
  EXPECT_TRUE(trabalhos[0].startsWith("%PDF"));
  const QString danfce = TextoPdf(trabalhos[0]);
  // In homologation the first item's description says so; the texts lose their accents.
  for (const char* texto : {"EMITIDA EM AMBIENTE DE HOMOLOGACAO", "Acucar Cristal 1kg", "24,39", "5,61",
                            bvtest::fakes::FakeSefaz::Protocolo})
    EXPECT_TRUE(danfce.contains(QString::fromUtf8(texto))) << texto << "\n" << danfce.toStdString();

  // The cash book: the cash received less the change, for the one payment line.
  EXPECT_EQ(
      Texto("select count(*) || ' ' || round(sum(l.valor), 2) from livrocaixa l join pgtomovimentoecf p "
            "on p.codpgtomovimentoecf = l.codpgtomovimentoecf"),
      "1 24.39");
  EXPECT_EQ(Numero("select count(*) from livrocaixa"), 1);
  EXPECT_EQ(Texto(QStringLiteral("select trocovenda from venda where codvenda = %1").arg(codvenda)), "5.61");
  EXPECT_EQ(Texto("select string_agg(p.quantidade::int::text, ' ' order by c.codigobarra) from produto p "
                  "join codigobarra c "
                  "using (codproduto) where c.codigobarra in ('7890000000017', '7890000000024')"),
            "99 99");

  // The free screen, kept beside the test binary.
  QThread::msleep(500);
  const QString capturas = QCoreApplication::applicationDirPath() + QStringLiteral("/capturas");
  QDir().mkpath(capturas);
  EXPECT_TRUE(Captura(capturas + QStringLiteral("/venda-caixa-livre.png")));
  EXPECT_EQ(p->state(), QProcess::Running);
}

TEST_P(VendaInterrompida, TheRestartLosesAndDoublesNothing)
{
  const Parada& caso = GetParam();
  const QString exe = InstalaPdv();
  QProcessEnvironment env = Ambiente();
  env.insert("BV_ENCERRA_APOS_ETAPA", QString::fromUtf8(caso.etapa));
  QProcess* p = Inicia(exe, env);
  const QString tela = Entra(p);
  ASSERT_FALSE(tela.isEmpty());
  const QString pagamento = VendeDoisItens(p, tela);
  ASSERT_FALSE(pagamento.isEmpty());
  PagaEmDinheiroEFecha(pagamento);
  ASSERT_TRUE(p->waitForFinished(60000));
  EXPECT_EQ(p->exitCode(), 86);

  QProcess* segunda = Inicia(exe);
  const QString tela2 = Entra(segunda);
  ASSERT_FALSE(tela2.isEmpty());
  if (caso.recupera) RecuperaEFecha(segunda, tela2);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Espera([&] { return Texto("select status from caixa") == QStringLiteral("Livre"); }))
      << Texto("select status from caixa").toStdString();
  QThread::msleep(1000);
  ConfereUmaVendaFinalizada();
  int autorizacoes = 0;
  for (const auto& r : Sefaz().requisicoes.Todos())
    autorizacoes += r.Servico == QStringLiteral("NFeAutorizacao4");
  EXPECT_EQ(autorizacoes, 1);
  EXPECT_EQ(segunda->state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Etapas, VendaInterrompida,
    ::testing::Values(Parada{"FechaVenda: AtualizaTotalTrocoVenda", true},
                      Parada{"FechaVenda: AbreGaveta", true},
                      Parada{"Finalizavenda: Transmitir (total)", false},
                      Parada{"Finalizavenda: fim (instancia NFe mantida para a proxima venda)", false},
                      Parada{"FechaVenda: GravaVendaPDV (livro caixa)", false},
                      Parada{"FechaVenda: LiberaCaixa", false}));

// Killed (SIGKILL) at a moment drawn in one slice of finishing, from the Enter on "Fechar" on: wherever it
// falls, no sale is posted without its document, before or after the restart, and the restart ends with the
// one sale finished once. The moments are drawn anew on every run (BV_TESTE_SEMENTE repeats a run).
class VendaMorta : public VendaPrograma, public ::testing::WithParamInterface<int> {};

TEST_P(VendaMorta, AKillAtAnyMomentOfFinishingLeavesNoSalePostedWithoutItsDocument)
{
  static const unsigned semente = qEnvironmentVariableIsSet("BV_TESTE_SEMENTE")
                                      ? qEnvironmentVariable("BV_TESTE_SEMENTE").toUInt()
                                      : unsigned(QDateTime::currentMSecsSinceEpoch());
  constexpr int kFatia = 400; // ms; the slices together cover finishing on a loaded machine
  std::mt19937 gerador(semente + unsigned(GetParam()));
  const int atraso = GetParam() * kFatia + std::uniform_int_distribution<int>(0, kFatia - 1)(gerador);
  SCOPED_TRACE(QStringLiteral("BV_TESTE_SEMENTE=%1, killed %2 ms after Fechar").arg(semente).arg(atraso).toStdString());

  const QString exe = InstalaPdv();
  QProcess* p = Inicia(exe);
  const QString tela = Entra(p);
  ASSERT_FALSE(tela.isEmpty());
  const QString pagamento = VendeDoisItens(p, tela);
  ASSERT_FALSE(pagamento.isEmpty());
  Digita(pagamento, {"@Return", "30", "@Return"});
  ASSERT_TRUE(Espera([&] { return Numero("select count(*) from pgtomovimentoecf") == 1; }));
  QThread::msleep(500);
  Digita(pagamento, {"@Return"});
  QThread::msleep(atraso);
  p->kill();
  ASSERT_TRUE(p->waitForFinished(10000));
  EXPECT_EQ(VendasPostadasSemDocumento(), 0) << "after the kill";
  const bool livre = Texto("select status from caixa") == QStringLiteral("Livre");
  const bool emitida = Numero("select count(*) from nfce where status in ('Transmitida', 'Contingência')") > 0;

  QProcess* segunda = Inicia(exe);
  const QString tela2 = Entra(segunda);
  ASSERT_FALSE(tela2.isEmpty());
  EXPECT_EQ(VendasPostadasSemDocumento(), 0) << "after the restart";
  // A sale without its NFC-e is offered again; one with it is finished by the start itself.
  if (!livre && !emitida) RecuperaEFecha(segunda, tela2);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Espera([&] { return Texto("select status from caixa") == QStringLiteral("Livre"); }))
      << Texto("select status from caixa").toStdString();
  QThread::msleep(1000);
  ConfereUmaVendaFinalizada();
  EXPECT_EQ(segunda->state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Fatias, VendaMorta, ::testing::Range(0, 6));

} // namespace

} // namespace test_venda_programa
