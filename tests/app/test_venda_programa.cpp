// A whole sale through the program on a private X server: login, F2, two items by bar code, F3, cash with
// change, "Fechar"; the NFC-e authorised by the fake SEFAZ, its receipt on the fake print queue, the cash
// book posted and the till free again.
#include "maintenance/tool/bvLojaDemo.h"
#include "platform/db/Connection.h"
#include "programa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"
#include "support/bvTestSefaz.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeSefaz.h"

#include <QDateTime>

#include <random>

namespace test_venda_programa {

namespace {

using bvtest::CertificadosSefaz;
using bvtest::Executa;
using bvtest::Scalar;
using bvtest::SefazTeste;
using bvtest::Texto;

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
    bvtest::PreparaSefaz();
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
    QFile pfx(CertificadosSefaz().ClientePfx);
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    loja = bv::maint::CarregaLojaDemo(*conn, kSenha, {pfx.readAll(), CertificadosSefaz().SenhaPfx});
    Executa(
        *conn,
        "update configuracao set contingenciaforcada = false, pdvvisualizarimpressoes = false, supervisor = false");
    cups = std::make_unique<bvtest::fakes::FakeCups>(kFila);
  }
  void TearDown() override
  {
    bvtest::app::Programa::TearDown();
    bvtest::ConfereSefaz();
    cups.reset();
    conn.reset();
    bv::db::Connection adm;
    bvtest::SetCoordinates(adm, bvtest::PgSchema());
    adm.Connect();
    adm.ExecSQL(QStringLiteral("drop database if exists %1 with (force)").arg(banco.database));
  }

  // The program installed in "pdv" with the schemas beside it, the SEFAZ and the queue in its arquivo.ini.
  QString InstalaPdv()
  {
    QString nfce;
    for (const auto& [chave, valor] : bvtest::ChavesSefaz(pasta.path() + QStringLiteral("/pdv")))
      nfce += chave.toLower() + u'=' + valor + QStringLiteral("\r\n");
    return Instala(QStringLiteral("pdv"), QStringLiteral("TaliscopePDV"), banco, loja.CodCaixa,
                   nfce + QStringLiteral("impressora=%1\r\n").arg(kFila));
  }

  // Logs in as the demo operator and answers the start's one warning (the homologation environment: the
  // shop's rates, contingency and certificate pass their checks); whether the sale screen is there.
  bool Entra(QProcess* p)
  {
    if (!Loga(p, bv::maint::UsuarioDemo(), kSenha) || !Mostra(p, kPrincipal)) return false;
    EXPECT_FALSE(Responde(p, QStringLiteral("Ambiente de Homologação")).isEmpty())
        << "the homologation warning";
    return true;
  }
  // The sale screen shown with no window above it: the window that takes its keys.
  bool Pronta(QProcess* p)
  {
    const bool pronta = Espera(p, [&] { return Sonda(p, "janelas") == kPrincipal + ":TFPrincipal"; });
    EXPECT_TRUE(pronta) << "shown: " << Sonda(p, "janelas").toStdString();
    return pronta;
  }
  // The search edit given the keyboard by a click (a message box may have taken it), once no message is
  // shown.
  bool FocaPesquisa(QProcess* p)
  {
    const bool clicou = ClicaEm(p, kPrincipal + "/edtpesquisaproduto");
    const bool focada = clicou && Mostra(p, kPrincipal, QStringLiteral("edtpesquisaproduto"));
    EXPECT_TRUE(focada) << (clicou ? "clicked" : "not clicked")
                        << "; shown: " << Sonda(p, "janelas").toStdString()
                        << "; focus: " << Sonda(p, "foco " + kPrincipal).toStdString();
    return focada;
  }
  // F2, the two items by bar code, F3; whether the payment window opened.
  bool VendeDoisItens(QProcess* p) { return RegistraDoisItens(p) && AbrePagamento(p); }
  // F2 and the two items by bar code; whether both were registered (beside those of earlier sales).
  bool RegistraDoisItens(QProcess* p)
  {
    if (!Pronta(p)) return false;
    Digita(p, kPrincipal, {"@F2"});
    if (!Espera(p, [&] { return Texto(*conn, "select status from caixa") == QStringLiteral("Em Venda"); }))
      return false;
    if (!FocaPesquisa(p)) return false;
    const int64_t antes = Scalar(*conn, "select count(*) from produtovenda"); // of the sales before
    Digita(p, kPrincipal, {"7890000000017", "@Return"});
    if (!Espera(p, [&] { return Scalar(*conn, "select count(*) from produtovenda") == antes + 1; })) return false;
    Digita(p, kPrincipal, {"7890000000024", "@Return"});
    return Espera(p, [&] { return Scalar(*conn, "select count(*) from produtovenda") == antes + 2; });
  }
  // F3 on the sale screen; whether the payment window opened with the keyboard on its form of payment.
  bool AbrePagamento(QProcess* p)
  {
    if (!FocaPesquisa(p)) return false;
    Digita(p, kPrincipal, {"@F3"});
    const bool aberta = Mostra(p, kPagamento, QStringLiteral("dblFormaPagamento"));
    EXPECT_TRUE(aberta) << "shown: " << Sonda(p, "janelas").toStdString()
                        << "; focus: " << Sonda(p, "foco " + kPagamento).toStdString() << " "
                        << Sonda(p, "foco " + kPrincipal).toStdString();
    return aberta;
  }
  // On the payment window: Enter takes the first form, the amount (typed when given) is entered with
  // Enter; `linhas` payment lines are then recorded and, nothing remaining, "Fechar" has the focus: Enter
  // presses it.
  bool PagaEFecha(QProcess* p, const QString& valor, int linhas)
  {
    Digita(p, kPagamento, {"@Return"});
    if (!Mostra(p, kPagamento, QStringLiteral("edtValorPago"))) return false;
    QStringList teclas;
    if (!valor.isEmpty()) teclas << valor;
    Digita(p, kPagamento, teclas << "@Return");
    if (!Espera(p, [&] { return Scalar(*conn, "select count(*) from pgtomovimentoecf") == linhas; }) ||
        !Mostra(p, kPagamento, QStringLiteral("BitBtn1")))
      return false;
    Digita(p, kPagamento, {"@Return"});
    return true;
  }
  // The documents SEFAZ was sent to authorise.
  static int Autorizacoes()
  {
    int n = 0;
    for (const auto& r : SefazTeste().requisicoes.Todos()) n += r.Servico == QStringLiteral("NFeAutorizacao4");
    return n;
  }
  // The sales posted (a cash-book entry of theirs) or left behind by a free till (paid) with no issued NFC-e
  // and its stored document: none, at any moment. (The items take their stock out when registered.)
  int64_t VendasPostadasSemDocumento()
  {
    return Scalar(
        *conn,
        "select count(*) from venda v where (exists (select 1 from livrocaixa l join pgtomovimentoecf p using "
        "(codpgtomovimentoecf) where p.codvenda = v.codvenda) or ((select status from caixa limit 1) = 'Livre' "
        "and exists (select 1 from pgtomovimentoecf p where p.codvenda = v.codvenda))) and not exists "
        "(select 1 from nfce n join xmlvenda x on x.codvenda = n.codvenda where n.codvenda = v.codvenda and "
        "n.status in ('Transmitida', 'Contingência'))");
  }
  // After the restart: "Existe uma operação Em Venda, deseja recuperá-la?" answered "Sim", then the payment
  // already made, "Fechar".
  void RecuperaEFecha(QProcess* p)
  {
    ASSERT_FALSE(Responde(p, QStringLiteral("deseja recuperá-la?"), QStringLiteral("Sim")).isEmpty());
    ASSERT_TRUE(
        Espera(p, [&] { return Texto(*conn, "select status from caixa") == QStringLiteral("Em Venda"); }));
    ASSERT_TRUE(AbrePagamento(p));
    ASSERT_TRUE(PagaEFecha(p, {}, 1));
  }
  // The till free again with the sale's NFC-e issued and its cash-book entry posted.
  bool Finalizada(QProcess* p)
  {
    return Espera(p, [&] {
      return Texto(*conn, "select status from caixa") == QStringLiteral("Livre") &&
             Scalar(*conn, "select count(*) from nfce where status = 'Transmitida'") == 1 &&
             Scalar(*conn, "select count(*) from livrocaixa") >= 1;
    });
  }
  // One sale, one NFC-e authorised under its one number, one cash-book entry for its one payment line, the
  // stock moved once.
  void ConfereUmaVendaFinalizada()
  {
    EXPECT_EQ(Scalar(*conn, "select count(*) from venda"), 1);
    EXPECT_EQ(Texto(*conn, "select string_agg(status || ' ' || cstat, ',') from nfce"), "Transmitida 100");
    EXPECT_EQ(Scalar(*conn, "select count(*) from pgtomovimentoecf"), 1);
    EXPECT_EQ(
        Texto(*conn,
              "select count(*) || ' ' || round(sum(l.valor), 2) from livrocaixa l join pgtomovimentoecf p "
              "on p.codpgtomovimentoecf = l.codpgtomovimentoecf"),
        "1 24.39");
    EXPECT_EQ(Scalar(*conn, "select count(*) from livrocaixa"), 1);
    EXPECT_EQ(
        Texto(*conn,
              "select string_agg(p.quantidade::int::text, ' ' order by c.codigobarra) from produto p join "
              "codigobarra c using (codproduto) where c.codigobarra in ('7890000000017', '7890000000024')"),
        "99 99");
    EXPECT_EQ(VendasPostadasSemDocumento(), 0);
  }
  bvtest::DbInfo banco;
  std::unique_ptr<bv::db::Connection> conn;
  bv::maint::TLojaDemo loja;
  std::unique_ptr<bvtest::fakes::FakeCups> cups;
  const QString kPagamento = QStringLiteral("FPagamento");
};

TEST_F(VendaPrograma, TheDemoShopsSalesOrderImportedWithF5AndFinished)
{
  QProcess* p = Inicia(InstalaPdv());
  ASSERT_TRUE(Entra(p));
  const int64_t pedido =
      Scalar(*conn, "select codpedidovenda from pedidovenda where observacao = 'DAV Demo'");
  ASSERT_GT(pedido, 0);
  ASSERT_TRUE(Pronta(p));
  Digita(p, kPrincipal, {"@F5"});
  // The order listed, the keyboard on the code search.
  ASSERT_TRUE(Mostra(p, QStringLiteral("FImportaPedido"), QStringLiteral("edtCodigo")));
  ASSERT_TRUE(Espera(p, [&] { return Sonda(p, "linhas FImportaPedido/dgListaPedido").toInt() >= 1; }));
  // F5 imports the listed order; "Sim" to "Deseja Importar o Pedido Nº ... Valor R$ 54,27?".
  Digita(p, QStringLiteral("FImportaPedido"), {"@F5"});
  ASSERT_FALSE(Responde(p, QStringLiteral("Deseja Importar o Pedido"), QStringLiteral("Sim")).isEmpty());
  ASSERT_TRUE(Espera(p, [&] { return Scalar(*conn, "select count(*) from produtovenda") == 2; }))
      << Texto(*conn, "select status from caixa").toStdString();
  ASSERT_TRUE(Espera(p, [&] { return Scalar(*conn, "select count(*) from pgtomovimentoecf") == 1; }));
  const int64_t codvenda = Scalar(*conn, "select codvenda from venda");
  EXPECT_EQ(Texto(*conn,
                  QStringLiteral(
                      "select status || ' ' || codvenda from pedidovenda where codpedidovenda = :pedido"),
                  {{"pedido", pedido}}),
            QStringLiteral("F %1").arg(codvenda));
  // F3: the order's cash payment already covers the sale, so the empty amount leaves "Fechar" the focus.
  ASSERT_TRUE(AbrePagamento(p));
  ASSERT_TRUE(PagaEFecha(p, {}, 1));
  ASSERT_TRUE(Espera(p, [&] { return Texto(*conn, "select status from caixa") == QStringLiteral("Livre"); }))
      << Texto(*conn, "select status from caixa").toStdString();
  EXPECT_EQ(Texto(*conn, QStringLiteral("select status from nfce where codvenda = :codvenda"),
                  {{"codvenda", codvenda}}),
            QStringLiteral("Transmitida"));
}

TEST_F(VendaPrograma, TheDemoKitchensDeliveryImportedWithF5AndFinished)
{
  // F5 imports tables and deliveries instead of sales orders, the delivery list first.
  Executa(
      *conn,
      "update configuracao set importardavretaguarda = false, importarcomandamesabalcao = true, pdvbalcaoprimeiro = true");
  QProcess* p = Inicia(InstalaPdv());
  ASSERT_TRUE(Entra(p));
  const int64_t entrega = Scalar(*conn, "select codentrega from entrega where observacoes = 'Entrega Demo'");
  ASSERT_GT(entrega, 0);
  ASSERT_TRUE(Pronta(p));
  Digita(p, kPrincipal, {"@F5"});
  const QString seleciona = QStringLiteral("FSelecionaMesaEntrega");
  ASSERT_TRUE(Mostra(p, seleciona, QStringLiteral("Edit1")));
  ASSERT_TRUE(
      Espera(p, [&] { return Sonda(p, "linhas " + seleciona + "/dlListaMesaEntrega").toInt() >= 1; }));
  // Enter to the list, Enter to "Selecionada", Space presses it; "Sim" to "Deseja Importar a Entrega ...".
  Digita(p, seleciona, {"@Return"});
  ASSERT_TRUE(Mostra(p, seleciona, QStringLiteral("dlListaMesaEntrega")));
  Digita(p, seleciona, {"@Return"});
  ASSERT_TRUE(Mostra(p, seleciona, QStringLiteral("btnImportar")));
  Digita(p, seleciona, {"@space"});
  ASSERT_FALSE(Responde(p, QStringLiteral("Deseja Importar a Entrega"), QStringLiteral("Sim")).isEmpty());
  ASSERT_TRUE(Espera(p, [&] { return Scalar(*conn, "select count(*) from produtovenda") == 2; }))
      << Texto(*conn, "select status from caixa").toStdString();
  const int64_t codvenda = Scalar(*conn, "select codvenda from venda");
  EXPECT_EQ(Texto(*conn,
                  QStringLiteral("select status || ' ' || codvenda from entrega where codentrega = :entrega"),
                  {{"entrega", entrega}}),
            QStringLiteral("Fechada %1").arg(codvenda));
  EXPECT_EQ(Scalar(*conn, "select count(*) from pgtomovimentoecf"), 1); // the card paid in advance
  // F3, the rest in cash (the amount is preset), "Fechar".
  ASSERT_TRUE(AbrePagamento(p));
  ASSERT_TRUE(PagaEFecha(p, {}, 2));
  ASSERT_TRUE(Espera(p, [&] { return Texto(*conn, "select status from caixa") == QStringLiteral("Livre"); }))
      << Texto(*conn, "select status from caixa").toStdString();
  EXPECT_EQ(Texto(*conn, QStringLiteral("select status from nfce where codvenda = :codvenda"),
                  {{"codvenda", codvenda}}),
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

// Ten sales in a row, each paid and its NFC-e authorised, over one TLS connection to SEFAZ kept by the
// program from its start.
TEST_F(VendaPrograma, TenSalesInARowOverOneConnectionToSefaz)
{
  SefazTeste().Https().ConexoesPersistentes(true);
  const int conexoes = SefazTeste().Https().ConexoesAceitas();
  QProcess* p = Inicia(InstalaPdv());
  ASSERT_TRUE(Entra(p));
  for (int i = 1; i <= 10; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(VendeDoisItens(p));
    ASSERT_TRUE(PagaEFecha(p, QStringLiteral("30"), i));
    ASSERT_TRUE(Espera(p, [&] {
      return Texto(*conn, "select status from caixa") == QStringLiteral("Livre") &&
             Scalar(*conn, "select count(*) from nfce where status = 'Transmitida'") == i;
    })) << Texto(*conn, "select status from caixa").toStdString();
  }
  EXPECT_EQ(Autorizacoes(), 10);
  EXPECT_EQ(SefazTeste().Https().ConexoesAceitas() - conexoes, 1);
}

TEST_F(VendaPrograma, ASaleFromLoginToAFreeTill)
{
  // Each item's whole description on the receipt, not cut to one line with its values.
  Executa(*conn, "update configuracao set pdvimprimiemumalinha = false");
  QProcess* p = Inicia(InstalaPdv());
  ASSERT_TRUE(Entra(p));
  ASSERT_TRUE(VendeDoisItens(p));
  const int64_t codvenda = Scalar(*conn, "select codvenda from venda");
  // 30,00 in cash.
  ASSERT_TRUE(PagaEFecha(p, QStringLiteral("30"), 1));
  ASSERT_TRUE(Espera(p, [&] { return Texto(*conn, "select status from caixa") == QStringLiteral("Livre"); }))
      << Texto(*conn, "select status from caixa").toStdString();
  EXPECT_EQ(Texto(*conn, "select coalesce(codvenda, '') from caixa"), "");

  // Authorised online, the protocol of the fake on the row.
  EXPECT_EQ(Texto(*conn,
                  QStringLiteral(
                      "select status || ' ' || cstat || ' ' || nprot from nfce where codvenda = :codvenda"),
                  {{"codvenda", codvenda}}),
            QStringLiteral("Transmitida 100 ") + bvtest::fakes::FakeSefaz::Protocolo);
  EXPECT_EQ(Autorizacoes(), 1);

  // Each item of the stored document carries the product's unit.
  const QString xml =
      Texto(*conn,
            QStringLiteral("select convert_from(arquivoxml, 'UTF8') from xmlvenda where codvenda = "
                           ":codvenda order by codxmlvenda desc limit 1"),
            {{"codvenda", codvenda}});
  EXPECT_EQ(xml.count(QStringLiteral("<uCom>UN</uCom>")), 2) << xml.toStdString();
  EXPECT_EQ(xml.count(QStringLiteral("<uTrib>UN</uTrib>")), 2);

  // The receipt on the queue, as a PDF.
  const QList<QByteArray> trabalhos = cups->Trabalhos(1);
  ASSERT_EQ(trabalhos.size(), 1) << cups->Log().constData();
  EXPECT_TRUE(trabalhos[0].startsWith("%PDF"));
  // Read as words: a description may wrap within the receipt's margins.
  const QString danfce = TextoPdf(trabalhos[0]).simplified();
  // In homologation the first item's description says so; the receipt keeps the sale's accents.
  for (const char* texto : {"EMITIDA EM AMBIENTE DE HOMOLOGACAO", "Açúcar Cristal 1kg", "24,39", "5,61",
                            bvtest::fakes::FakeSefaz::Protocolo})
    EXPECT_TRUE(danfce.contains(QString::fromUtf8(texto))) << texto << "\n" << danfce.toStdString();

  // The cash book: the cash received less the change, for the one payment line.
  EXPECT_EQ(
      Texto(*conn,
            "select count(*) || ' ' || round(sum(l.valor), 2) from livrocaixa l join pgtomovimentoecf p "
            "on p.codpgtomovimentoecf = l.codpgtomovimentoecf"),
      "1 24.39");
  EXPECT_EQ(Scalar(*conn, "select count(*) from livrocaixa"), 1);
  EXPECT_EQ(Texto(*conn, QStringLiteral("select trocovenda from venda where codvenda = :codvenda"),
                  {{"codvenda", codvenda}}),
            "5.61");
  EXPECT_EQ(Texto(*conn,
                  "select string_agg(p.quantidade::int::text, ' ' order by c.codigobarra) from produto p "
                  "join codigobarra c "
                  "using (codproduto) where c.codigobarra in ('7890000000017', '7890000000024')"),
            "99 99");

  // The free screen, kept beside the test binary, once only the sale screen is shown.
  EXPECT_TRUE(Espera(p, [&] { return !Sonda(p, "janelas").contains(kPagamento) && Mensagem(p).isEmpty(); }))
      << Sonda(p, "janelas").toStdString();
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
  ASSERT_TRUE(Entra(p));
  ASSERT_TRUE(VendeDoisItens(p));
  ASSERT_TRUE(PagaEFecha(p, QStringLiteral("30"), 1));
  ASSERT_TRUE(Termina(p));
  EXPECT_EQ(p->exitCode(), 86);

  QProcess* segunda = Inicia(exe);
  ASSERT_TRUE(Entra(segunda));
  if (caso.recupera) RecuperaEFecha(segunda);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Finalizada(segunda)) << Texto(*conn, "select status from caixa").toStdString();
  ConfereUmaVendaFinalizada();
  EXPECT_EQ(Autorizacoes(), 1);
  EXPECT_EQ(segunda->state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(
    Etapas, VendaInterrompida,
    ::testing::Values(Parada{"FechaVenda: AtualizaTotalTrocoVenda", true},
                      Parada{"FechaVenda: AbreGaveta", true},
                      // The document generated (its code drawn), not yet sent: SEFAZ asked at start does not
                      // know it, and the sale is finished under the same number.
                      Parada{"  GerarNFCe: NotasFiscais.GerarNFe (serializa o XML)", true},
                      // Authorised, the answer not yet stored: SEFAZ asked at start gives it, and the sale is
                      // finished without a second authorisation.
                      Parada{"TransmitirOnline: Enviar (ida e volta SEFAZ)", false},
                      Parada{"TransmitirOnline: grava status + XML da venda", false},
                      Parada{"Finalizavenda: Transmitir (total)", false},
                      Parada{"Finalizavenda: fim (instancia NFe mantida para a proxima venda)", false},
                      Parada{"FechaVenda: GravaVendaPDV (livro caixa)", false},
                      Parada{"FechaVenda: LiberaCaixa", false}));

// The till stops while SEFAZ voids the open sale's number (F6), before its answer is stored. Started again,
// the sale is offered again and "Fechar" issues it under the next number, never under the one SEFAZ voided
// (it would refuse it, 206); the number left behind is voided (SEFAZ answers 563 to the same range): every
// number final, the sale posted once.
TEST_F(VendaPrograma, AVoidingStoppedBeforeItsAnswerSendsTheSaleUnderTheNextNumber)
{
  const QString exe = InstalaPdv();
  QProcessEnvironment env = Ambiente();
  env.insert("BV_ENCERRA_APOS_ETAPA", QStringLiteral("InutilizaVenda: Inutiliza (ida e volta SEFAZ)"));
  QProcess* p = Inicia(exe, env);
  ASSERT_TRUE(Entra(p));
  ASSERT_TRUE(RegistraDoisItens(p));
  ASSERT_TRUE(FocaPesquisa(p));
  Digita(p, kPrincipal, {"@F6"});
  ASSERT_FALSE(Responde(p, QStringLiteral("Deseja Realmente Cancelar Esta Venda?"), QStringLiteral("Sim")).isEmpty());
  ASSERT_TRUE(Mostra(p, QStringLiteral("FObterCampo"), QStringLiteral("Edit1")));
  Digita(p, QStringLiteral("FObterCampo"), {"venda desistida pelo cliente", "@Return"});
  ASSERT_TRUE(Termina(p));
  EXPECT_EQ(p->exitCode(), 86);
  ASSERT_EQ(SefazTeste().inutilizadas.Count(), 1u) << "SEFAZ voided the number";
  const int64_t numero = Scalar(*conn, "select numeronf from venda");

  QProcess* segunda = Inicia(exe);
  ASSERT_TRUE(Entra(segunda));
  RecuperaEFecha(segunda);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Finalizada(segunda)) << Texto(*conn, "select status from caixa").toStdString();
  EXPECT_EQ(Texto(*conn, "select string_agg(v.numeronf || ' ' || coalesce(n.status, '-') || ' ' || "
                         "coalesce(n.cstat, ''), ', ' order by v.numeronf) from venda v left join nfce n using "
                         "(codvenda)"),
            QStringLiteral("%1 Inutilizada 563, %2 Transmitida 100").arg(numero).arg(numero + 1));
  ASSERT_EQ(Autorizacoes(), 1);
  for (const auto& r : SefazTeste().requisicoes.Todos())
    if (r.Servico == u"NFeAutorizacao4")
      EXPECT_TRUE(r.Mensagem.contains(QStringLiteral("<nNF>%1</nNF>").arg(numero + 1))) << "the next number sent";
  EXPECT_EQ(Texto(*conn,
                  "select count(*) || ' ' || round(sum(l.valor), 2) from livrocaixa l join pgtomovimentoecf p "
                  "on p.codpgtomovimentoecf = l.codpgtomovimentoecf"),
            "1 24.39");
  EXPECT_EQ(Texto(*conn,
                  "select string_agg(p.quantidade::int::text, ' ' order by c.codigobarra) from produto p join "
                  "codigobarra c using (codproduto) where c.codigobarra in ('7890000000017', '7890000000024')"),
            "99 99");
  // The payment went with the sale to its new number.
  EXPECT_EQ(Texto(*conn, "select string_agg(v.numeronf || ' ' || coalesce(p.cancelado, false), ', ' order by "
                         "v.numeronf) from pgtomovimentoecf p join venda v using (codvenda)"),
            QStringLiteral("%1 true, %2 false").arg(numero).arg(numero + 1));
  EXPECT_EQ(segunda->state(), QProcess::Running);
}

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
  SCOPED_TRACE(QStringLiteral("BV_TESTE_SEMENTE=%1, killed %2 ms after Fechar")
                   .arg(semente)
                   .arg(atraso)
                   .toStdString());

  const QString exe = InstalaPdv();
  QProcess* p = Inicia(exe);
  ASSERT_TRUE(Entra(p));
  ASSERT_TRUE(VendeDoisItens(p));
  ASSERT_TRUE(PagaEFecha(p, QStringLiteral("30"), 1));
  // The moment of the kill is drawn, not awaited: whatever it is, the checks below hold.
  QThread::msleep(atraso);
  p->kill();
  ASSERT_TRUE(Termina(p, 10000));
  // What the killed till had sent SEFAZ is served first: a lot read after the kill is authorised all the same.
  ASSERT_TRUE(SefazTeste().Https().EsperaOcioso());
  EXPECT_EQ(VendasPostadasSemDocumento(), 0) << "after the kill";
  const bool livre = Texto(*conn, "select status from caixa") == QStringLiteral("Livre");
  const bool emitida =
      Scalar(*conn, "select count(*) from nfce where status in ('Transmitida', 'Contingência')") > 0;
  // Sent and so authorised, its answer not stored: the start gets it from SEFAZ and finishes the sale.
  const bool autorizada = Autorizacoes() > 0;

  QProcess* segunda = Inicia(exe);
  ASSERT_TRUE(Entra(segunda));
  EXPECT_EQ(VendasPostadasSemDocumento(), 0) << "after the restart";
  // A sale without its NFC-e is offered again; one with it, stored or known to SEFAZ, is finished by the
  // start itself.
  if (!livre && !emitida && !autorizada) RecuperaEFecha(segunda);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(Finalizada(segunda)) << Texto(*conn, "select status from caixa").toStdString();
  ConfereUmaVendaFinalizada();
  EXPECT_EQ(segunda->state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Fatias, VendaMorta, ::testing::Range(0, 6));

} // namespace

} // namespace test_venda_programa
