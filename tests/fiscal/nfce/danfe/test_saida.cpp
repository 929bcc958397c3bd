// The receipt's outputs: the settings the layouts take, printing by the sale's NFC-e state, PDF bytes,
// e-mail to an SMTP server and the WhatsApp message service over HTTPS, both fakes on loopback.
#include "DocumentoTeste.h"
#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"
#include "fiscal/nfce/danfe/bvDanfce.h"
#include "fiscal/nfce/danfe/bvGanchosDanfe.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/report/bvRelatorio.h"
#include "support/fakes/bvFakeCups.h"
#include "support/fakes/bvFakeHttps.h"
#include "support/fakes/bvFakeSmtp.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace test_saida {

using namespace kit;
using bvtest::fakes::CertificadosDoBinario;
using bvtest::fakes::CertificadosTeste;
using bvtest::fakes::FakeHttps;
using bvtest::fakes::FakeSmtp;
using bvtest::fakes::RespostaHttp;
using kit::nfe::TNFe;

namespace {

// The key comes from the document's own ID, so the file names and message texts expected below
// follow the fixture instead of a number written into each test.
QString Chave(const TNFe& n) { return ExtrairChaveAcesso(n.infNFe.ID); }

// The page width in points that pdfinfo reports.
double LarguraPagina(const QByteArray& pdf)
{
  // pdfinfo reads a file, so the bytes go through Grava first and the path it returns becomes the
  // argument.
  const QString info = danfe::Executa(QStringLiteral("pdfinfo"), {danfe::Grava(pdf, QStringLiteral("info.pdf"))});
  const auto m = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x")).match(info);
  // Only the figure before the "x" is captured, the width. Output without a page size gives 0, far
  // from the 164 and 227 points the tests expect, so an unreadable PDF fails their width check
  // instead of passing it.
  return m.hasMatch() ? m.captured(1).toDouble() : 0;
}

} // namespace

// Runs the roll layout's configuration in two parts: the quantity decimals alone, with a fresh
// layout for each case, and then the other settings on one layout configured three times, so that
// a later call has to overwrite what an earlier one left.
TEST(DanfceSaida, ConfiguracaoDoLayoutImpresso)
{
  // Only 2, 3 and 4 decimals are taken as they are, each with a mask of as many zeros. Whatever is
  // outside that range falls back to three: 0, 1 and 5 all give qCom 3 and ",0.000".
  struct Caso {
    int casas;
    int qCom;
    const char* mascara;
  } casos[] = {{0, 3, ",0.000"}, {1, 3, ",0.000"}, {2, 2, ",0.00"}, {3, 3, ",0.000"}, {4, 4, ",0.0000"}, {5, 3, ",0.000"}};
  for (const auto& c : casos) {
    TConfDanfce conf;
    conf.Rel_danfcasasdecimais = c.casas;
    TKitNFeDANFCeFortes d;
    TbvDanfce::ConfiguraDanfePrint(d, conf);
    EXPECT_EQ(d.CasasDecimais.qCom(), c.qCom) << c.casas;
    EXPECT_EQ(d.CasasDecimais.MaskqCom, QString::fromLatin1(c.mascara)) << c.casas;
  }
  TConfDanfce conf;
  // The margins are limited from above only, and not all at the same height. A bottom margin of
  // 150 comes out as 100 and a left one of 35 as 20, while the right one of -3 and the top one of
  // 4 pass unchanged.
  conf.Rel_margemfundo = 150;
  conf.Rel_margemesquerda = 35;
  conf.Rel_margemdireita = -3;
  conf.Rel_margemtopo = 4;
  conf.Pdvvisualizarimpressoes = true;
  conf.ImpressoraNFCe = QStringLiteral("bobina");
  conf.Pdvtamanhofonteprodutocupom = 9;
  conf.Pdvimprimiemumalinha = true;
  conf.Rel_largura = 272;
  conf.Rel_larguralogo = 91;
  conf.Rel_algutalogo = 43;
  conf.Sistema = QStringLiteral("Sistema X");
  conf.Site = QStringLiteral("www.x.com.br");
  conf.PathPDF = QStringLiteral("/srv/pdf/");
  TKitNFeDANFCeFortes d;
  // Both flags start on, so finding them off afterwards proves that the configuration cleared them
  // and not that they merely kept a default.
  d.MostraStatus = d.MostraSetup = true;
  TbvDanfce::ConfiguraDanfePrint(d, conf);
  EXPECT_EQ(d.LarguraBobina, 272);
  EXPECT_EQ(d.TamanhoLogoWidth, 91);
  EXPECT_EQ(d.TamanhoLogoHeight, 43);
  EXPECT_FALSE(d.MostraStatus);
  EXPECT_FALSE(d.MostraSetup);
  EXPECT_EQ(d.Sistema, QStringLiteral("Sistema X"));
  EXPECT_EQ(d.Site, QStringLiteral("www.x.com.br"));
  EXPECT_EQ(d.PathPDF(), QStringLiteral("/srv/pdf/"));
  EXPECT_EQ(d.MargemInferior, 100);
  EXPECT_EQ(d.MargemEsquerda, 20);
  EXPECT_EQ(d.MargemDireita, -3);
  EXPECT_EQ(d.MargemSuperior, 4);
  // The preview follows the till's setting here because no direct printer is named yet, and the
  // printer is then the NFC-e one, "bobina". The direct printer set at the end of the test
  // overrides both.
  EXPECT_TRUE(d.MostraPreview);
  EXPECT_EQ(d.Impressora, QStringLiteral("bobina"));
  EXPECT_DOUBLE_EQ(d.FonteLinhaItem.Pontos(), 9);
  EXPECT_TRUE(d.ImprimeEmUmaLinha());
  EXPECT_TRUE(d.ImprimeQRCodeLateral);
  EXPECT_TRUE(d.ImprimeNomeFantasia);
  EXPECT_EQ(d.TipoDANFE, tiNFCe);
  // The right margin is capped as the left one is.
  conf.Rel_margemdireita = 21;
  TbvDanfce::ConfiguraDanfePrint(d, conf);
  // 21 is the first whole number past the cap of 20, so this pins the limit itself, where the 35
  // used for the left margin would also have passed with a somewhat higher cap.
  EXPECT_EQ(d.MargemDireita, 20);
  conf.ImpressoraDireta = QStringLiteral("cozinha");
  TbvDanfce::ConfiguraDanfePrint(d, conf);
  // Pdvvisualizarimpressoes is still true in conf: naming a direct printer is enough to turn the
  // preview off, and its name replaces "bobina".
  EXPECT_FALSE(d.MostraPreview);
  EXPECT_EQ(d.Impressora, QStringLiteral("cozinha"));
}

// The PDF layout: no margins, the events and voiding templates, one template per width (the QR code at the
// side only on the wide one), never two lines per item; the item settings reach both layouts either way.
TEST(DanfceSaida, ConfiguracaoDoLayoutDoPdf)
{
  // Width and item switch are independent, so all four combinations run. An option that followed
  // the wrong one of the two would fail in at least one of them.
  for (const bool pos : {false, true})
    for (const bool ligado : {false, true}) {
      SCOPED_TRACE(testing::Message() << "pos " << pos << ", ligado " << ligado);
      TConfDanfce conf;
      // The two item settings apart, so that each shows it reaches its own member.
      conf.Pdvexibirdescontoacrescimoitem = ligado;
      // This one is the opposite of the discount setting: with ligado true the layout must show
      // the item's discount or surcharge and not use the single line. If the two settings were
      // swapped, both checks at the end would fail.
      conf.Pdvimprimiemumalinha = !ligado;
      conf.Rel_danfcasasdecimais = 4;
      conf.Logo = QStringLiteral("logo");
      TKitNFeDANFCEFR d;
      // Starts from the value the configuration must undo; the same is done with the discount flag
      // below, which begins as the opposite of what is expected.
      d.SetImprimeEmDuasLinhas(true);
      d.ImprimeDescAcrescItem = !ligado;
      TbvDanfce::ConfiguraDanfeApp(d, conf, pos);
      EXPECT_EQ(d.TipoDANFE, tiNFCe);
      EXPECT_EQ(d.CasasDecimais.qCom(), 4);
      for (const double m : {d.MargemSuperior, d.MargemInferior, d.MargemEsquerda, d.MargemDireita})
        EXPECT_EQ(m, 0);
      EXPECT_EQ(d.Logo, QStringLiteral("logo"));
      EXPECT_TRUE(d.dmDanfe().FastFile.endsWith(pos ? "Report/NFCe_Pos.fr3" : "Report/NFCe_Normal.fr3"))
          << d.dmDanfe().FastFile.toStdString();
      EXPECT_TRUE(d.dmDanfe().FastFileEvento.endsWith("Report/EventosNFCe.fr3"));
      EXPECT_TRUE(d.dmDanfe().FastFileInutilizacao.endsWith("Report/INUTILIZACAONFCE.fr3"));
      // The side QR code depends on pos alone: on for NFCe_Normal.fr3, off for NFCe_Pos.fr3.
      EXPECT_EQ(d.ImprimeQRCodeLateral, !pos);
      EXPECT_FALSE(d.ImprimeEmDuasLinhas());
      EXPECT_EQ(d.ImprimeEmUmaLinha(), !ligado);
      EXPECT_EQ(d.ImprimeDescAcrescItem, ligado);

      // The same conf now goes to the roll layout through the other configuration method. Both
      // must hand on the item settings and the logo, so a setting added to one of them usually
      // needs looking at in the other.
      TKitNFeDANFCeFortes rolo;
      rolo.ImprimeDescAcrescItem = !ligado;
      // Turned on beforehand so that the false expected below can only come from
      // ConfiguraDanfePrint.
      rolo.ImprimeLogoLateral = true;
      TbvDanfce::ConfiguraDanfePrint(rolo, conf);
      EXPECT_EQ(rolo.ImprimeEmUmaLinha(), !ligado);
      EXPECT_EQ(rolo.ImprimeDescAcrescItem, ligado);
      EXPECT_FALSE(rolo.ImprimeLogoLateral);
      EXPECT_EQ(rolo.Logo, QStringLiteral("logo"));
    }
}

// Imprimir80C answers with a text when it declines to print, and with an empty one when it has
// printed, as the queue tests further down show. Failures of the layout or of the printer come out
// as exceptions, so a caller has to handle both ways.
TEST(DanfceSaida, ImpressaoPeloEstadoDaNFCe)
{
  TNFe n;
  danfe::Autorizada(n);
  const TConfDanfce conf;
  // The state is empty here as well, yet the answer is about the selection: that check comes
  // before the one on the state.
  EXPECT_EQ(TbvDanfce::Imprimir80C(&n, false, QString(), conf),
            QStringLiteral("Não Existem NFC-e Selecionada Para Efetuar a Impressão"));
  // A state made of blanks counts as no state at all.
  EXPECT_EQ(TbvDanfce::Imprimir80C(&n, true, QStringLiteral("  "), conf), QStringLiteral("NFC-e não Transmitida!"));
  // Caught by hand instead of with EXPECT_THROW because the message is compared too. If nothing is
  // thrown, FAIL ends the test right there.
  try {
    TbvDanfce::Imprimir80C(&n, true, QStringLiteral("Inutilizada"), conf);
    FAIL() << "no failure";
  } catch (const EKitDANFE& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("ImprimirINUTILIZACAO não implementado em: TKitNFeDANFCeFortes"));
  }
  // No print server answering: the failure comes back at once instead of blocking the till.
  const QByteArray antes = qgetenv("CUPS_SERVER");
  // The CUPS client takes its server from this variable, and a path stands for a local socket.
  // Nothing listens on this one, so the connection fails whether or not the machine has a print
  // server of its own.
  qputenv("CUPS_SERVER", QDir(bvtest::TempDir()).filePath(QStringLiteral("sem-cups.sock")).toUtf8());
  EXPECT_THROW(TbvDanfce::Imprimir80C(&n, true, QStringLiteral("Transmitida"), conf), bv::report::ERelatorio);
  // The variable belongs to the whole process, so later tests would inherit the dead socket if it
  // were left in place. EXPECT_THROW does not leave the test when it fails, so this step is
  // reached in that case too.
  if (antes.isNull())
    qunsetenv("CUPS_SERVER");
  else
    qputenv("CUPS_SERVER", antes);
}

TEST(DanfceSaida, PdfDoCupomNasDuasLarguras)
{
  TNFe n;
  danfe::Autorizada(n);
  // Widths are in points, 72 to the inch: 80 mm gives 80 / 25.4 * 72, about 226.8, and 58 mm gives
  // about 164.4. The tolerance of one point used below absorbs rounding and still keeps the two
  // rolls far apart.
  struct Caso {
    bool cupom56;
    double pontos;
  } casos[] = {{false, 80 / 25.4 * 72}, {true, 58 / 25.4 * 72}};
  // The PDF is also left in the documents' PDF folder, under the key's name.
  TConfDanfce conf;
  conf.PathPDF = QDir(bvtest::TempDir()).filePath(QStringLiteral("pdf-cupom"));
  const QString arquivo = QDir(conf.PathPDF).filePath(Chave(n) + QStringLiteral("-nfe.pdf"));
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cupom56);
    // Both widths save under the same name, so without this the copy left by the wide receipt
    // could stand in for a narrow one that was never written.
    QFile::remove(arquivo);
    const QByteArray pdf = TbvDanfce::PDFCupom(n, conf, c.cupom56);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QFile guardado(arquivo);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly)) << arquivo.toStdString();
    // The stored copy must be byte for byte what the caller receives, not a second rendering.
    EXPECT_EQ(guardado.readAll(), pdf);
    EXPECT_NEAR(LarguraPagina(pdf), c.pontos, 1);
    // The texts run from the company at the top to the access key, and the order is checked as
    // well as the presence. The key is looked for as FormatarChaveAcesso lays it out, not as the
    // bare digits.
    EXPECT_TRUE(danfe::NaOrdem(danfe::TextoDoPdf(pdf),
                               {QStringLiteral("Mercearia Bom Preco Ltda"), QStringLiteral("Refrigerante lata 350ml"),
                                QStringLiteral("VALOR TOTAL R$ 53,40"), QStringLiteral("Troco R$ 6,60"),
                                FormatarChaveAcesso(Chave(n))}));
    // The list is compared whole, so the page must hold one readable QR code and no other, with
    // exactly the content stored in the document.
    EXPECT_EQ(danfe::QrCodesDoPdf(pdf), QStringList{n.infNFeSupl.qrCode});
  }
  // Content that is no usable invoice comes back as a message, not as an exception.
  EXPECT_EQ(TbvDanfce::SalvarPDFEntrada("<NFe/>", bvtest::TempDir(), QStringLiteral("1"), Chave(n)),
            QStringLiteral("Arquivo xml incorreto."));
  // Blank XML returns the same empty text as a PDF saved with success, so the result alone does
  // not tell the two apart.
  EXPECT_EQ(TbvDanfce::SalvarPDFEntrada("  ", bvtest::TempDir(), QStringLiteral("1"), Chave(n)), QString());
}

// The entry invoice's complementary information prints one line per part between its bars, doubled bars
// counting as one.
TEST(DanfceSaida, InformacaoComplementarDaEntradaPorLinhas)
{
  QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfe-ipi-transporte-duplicatas.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray xml = f.readAll();
  // Replacing a text that is not there changes nothing and reports nothing. This check makes a
  // changed sample file fail here, at its cause, and not later at the missing lines.
  ASSERT_TRUE(xml.contains("</infAdFisco></infAdic>"));
  // The three bars in a row are the point of the sample: read as three separators they would leave
  // two empty lines between the first part and the second.
  xml.replace("</infAdFisco></infAdic>", "</infAdFisco><infCpl>Parte um|||Parte dois|Parte tres</infCpl></infAdic>");
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("entrada-cpl"));
  // Clears what an earlier run may have left, so that the PDF opened below is the one this call
  // saved.
  QDir(pasta).removeRecursively();
  ASSERT_EQ(TbvDanfce::SalvarPDFEntrada(xml, pasta, QStringLiteral("7"), QStringLiteral("chave")), QString());
  QFile pdf(QDir(pasta).filePath(QStringLiteral("7 - chave.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QString arq = danfe::Grava(pdf.readAll(), QStringLiteral("entrada-cpl.pdf"));
  // With -layout the extracted text keeps the lines of the page, and the final hyphen sends it to
  // standard output. Without the layout option the distance between lines would say little about
  // what was printed.
  const QStringList linhas =
      danfe::Executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arq, QStringLiteral("-")}).split(u'\n');
  // Each part on a line of its own, one right under the other.
  QStringList partes;
  // Each match is noted with its distance in lines from the first one, which makes the check
  // independent of where the block sits on the page. Consecutive lines give 0, 1 and 2; a blank
  // line after "Parte um" would turn "1 Parte dois" into "2 Parte dois".
  qsizetype primeira = -1;
  for (qsizetype i = 0; i < linhas.size(); ++i)
    if (linhas[i].contains(QStringLiteral("Parte "))) {
      if (primeira < 0) primeira = i;
      partes << QStringLiteral("%1 %2").arg(i - primeira).arg(linhas[i].simplified());
    }
  EXPECT_EQ(partes, (QStringList{QStringLiteral("0 Parte um"), QStringLiteral("1 Parte dois"), QStringLiteral("2 Parte tres")}))
      << linhas.join(u'\n').toStdString();
}

// The entry invoice's number and key name its PDF by their letters, digits, blanks and hyphens only: neither
// leads the file out of the folder it is asked into.
TEST(DanfceSaida, NomeDoPdfDaEntradaFicaNaPasta)
{
  QFile f(QStringLiteral(BV_GOLDEN_DIR "/nfe-ipi-transporte-duplicatas.xml"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  const QString raiz = QDir(bvtest::TempDir()).filePath(QStringLiteral("entrada-nome"));
  QDir(raiz).removeRecursively();
  // One level below raiz on purpose: a name that climbed a single step would leave its file in
  // raiz, where the listing at the end would show it.
  const QString pasta = QDir(raiz).filePath(QStringLiteral("pdf"));
  // Dots, slashes and backslashes are dropped and the rest stays: "../../7" becomes "7",
  // "..\ch/ave" becomes "chave", and "9 /x" keeps its blank and becomes "9 x". The " - " between
  // number and key is added when the name is put together.
  const struct {
    const char* numero;
    const char* chave;
    const char* arquivo;
  } casos[] = {{"../../7", "chave", "7 - chave.pdf"}, {"8", "..\\ch/ave", "8 - chave.pdf"}, {"9 /x", "c", "9 x - c.pdf"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.numero);
    ASSERT_EQ(TbvDanfce::SalvarPDFEntrada(xml, pasta, QString::fromUtf8(c.numero), QString::fromUtf8(c.chave)), QString());
    EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(QString::fromUtf8(c.arquivo))));
  }
  EXPECT_EQ(QDir(raiz).entryList(QDir::Files), QStringList()) << "nothing beside the folder";
  // Three cases with three different names: a fourth file, or two cases sharing one, would show
  // here.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files).size(), 3);
}

// Follows one message from the settings to the server and then the ways of being refused. The fake
// keeps all it receives, so the count of one, taken again after the refusals, proves that none of
// them sent anything.
TEST(DanfceSaida, EmailComPdfEXml)
{
  TNFe n;
  danfe::Autorizada(n);
  FakeSmtp smtp;
  // The server demands both STARTTLS and this login, so a delivered message also proves that the
  // connection was encrypted and the account's credentials were used.
  smtp.UsaTls(CertificadosDoBinario(), bvtest::fakes::TlsSmtp::StartTls);
  smtp.ExigeLogin(QStringLiteral("caixa@loja.com.br"), QStringLiteral("s3nh@"));
  // The markers in brackets are filled in from the sale, and their case does not have to match:
  // [N] in the subject and [n] in the body both become 102. The last member is the authority
  // against which the server's certificate is checked.
  TConfEmailNfce email{
      QStringLiteral("localhost"),         QString::number(smtp.Port()),
      QStringLiteral("caixa@loja.com.br"), QStringLiteral("s3nh@"),
      QStringLiteral("NFC-e [N] de [D]"),  QStringLiteral("Sua nota [n], total R$ [VT], chave [ca], às [h]"),
      CertificadosDoBinario().Ca};
  const TDadosVendaEmail venda{QStringLiteral("102"), Currency(1053.4), Chave(n), QStringLiteral("14:30"),
                               bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 30)))};
  const QByteArray xml = danfe::Golden(QStringLiteral("nfce-regime-normal.xml"));
  const TConfDanfce conf;
  // The recipient has a blank at each end here and must reach the server without them.
  EXPECT_EQ(TbvDanfce::EnviarEmail(n, xml, email, venda, QStringLiteral(" cliente@exemplo.com.br "),
                                   QStringLiteral("Mercearia Bom Preco Ltda"), conf),
            QStringLiteral("Email Enviado Com Sucesso!"));
  // The message is taken in by the fake server, so the test waits for it to be recorded before
  // reading it.
  ASSERT_TRUE(smtp.mensagens.Espera(1));
  const auto m = smtp.mensagens.Todos().front();
  EXPECT_TRUE(m.Tls);
  EXPECT_EQ(m.Para, QStringList{QStringLiteral("cliente@exemplo.com.br")});
  // Sent from the account, under the shop's company name.
  EXPECT_EQ(m.De, QStringLiteral("caixa@loja.com.br"));
  EXPECT_TRUE(m.Dados.contains("Mercearia Bom Preco Ltda")) << m.Dados.left(600).constData();
  const QByteArray base = Chave(n).toLatin1();
  EXPECT_TRUE(m.Dados.contains("filename=\"" + base + "-nfe.pdf\""));
  EXPECT_TRUE(m.Dados.contains("filename=\"" + base + "-nfe.xml\""));
  // Encoded attachments are broken into lines of 76 characters. Comparing only the first 76, which
  // stand for 57 bytes of the XML, keeps the search within one line.
  EXPECT_TRUE(m.Dados.contains(xml.toBase64().left(76)));
  // The PDF attached is the wide receipt (80 mm), not the narrow one.
  {
    const qsizetype anexo = m.Dados.indexOf("filename=\"" + base + "-nfe.pdf\"");
    ASSERT_GE(anexo, 0);
    // The attachment's content begins after the blank line that closes its headers, hence the 4
    // for the two line ends, and goes up to the line end before the next boundary. The line breaks
    // inside it do no harm, since fromBase64 skips characters outside the alphabet.
    const qsizetype inicio = m.Dados.indexOf("\r\n\r\n", anexo) + 4;
    const QByteArray pdf = QByteArray::fromBase64(m.Dados.mid(inicio, m.Dados.indexOf("\r\n--", inicio) - inicio));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_NEAR(LarguraPagina(pdf), 80 / 25.4 * 72, 1);
  }
  // The amount is written the Brazilian way, 1053.4 as 1.053,40, and always to two decimals in
  // this template; the subject's date is day first, 10/03/2025.
  EXPECT_EQ(TbvDanfce::PreencheModelo(email.Mensagem, venda),
            QStringLiteral("Sua nota 102, total R$ 1.053,40, chave ") + Chave(n) + QStringLiteral(", às 14:30"));
  EXPECT_EQ(TbvDanfce::PreencheModelo(email.Assunto, venda), QStringLiteral("NFC-e 102 de 10/03/2025"));

  // Header values with a line break are refused before anything is sent.
  const QString refusado = TbvDanfce::EnviarEmail(n, xml, email, venda, QStringLiteral("a@b.com\r\nBcc: x@y.com"),
                                                  QStringLiteral("Loja"), conf);
  EXPECT_TRUE(refusado.contains(QStringLiteral("quebra de linha"))) << qPrintable(refusado);
  TConfEmailNfce assunto = email;
  assunto.Assunto = QStringLiteral("Nota\nBcc: x@y.com");
  EXPECT_TRUE(TbvDanfce::EnviarEmail(n, xml, assunto, venda, QStringLiteral("a@b.com"), QStringLiteral("Loja"), conf)
                  .contains(QStringLiteral("quebra de linha")));
  EXPECT_EQ(smtp.mensagens.Count(), 1u);

  // Each row spoils one thing. In the first four a single connection setting is empty, and the
  // members left out of the braces stay empty too; host, password, port and user all give the same
  // answer. Then come a blank key and a blank recipient.
  struct Caso {
    TConfEmailNfce email;
    QString chave, destino, esperado;
  } casos[] = {
      {{QString(), email.Porta, email.Usuario, email.Senha}, venda.Chave, QStringLiteral("a@b.com"),
       QStringLiteral("E-Mail Não Configurado")},
      {{email.Host, email.Porta, email.Usuario, QString()}, venda.Chave, QStringLiteral("a@b.com"),
       QStringLiteral("E-Mail Não Configurado")},
      {{email.Host, QString(), email.Usuario, email.Senha}, venda.Chave, QStringLiteral("a@b.com"),
       QStringLiteral("E-Mail Não Configurado")},
      {{email.Host, email.Porta, QString(), email.Senha}, venda.Chave, QStringLiteral("a@b.com"),
       QStringLiteral("E-Mail Não Configurado")},
      {email, QStringLiteral("  "), QStringLiteral("a@b.com"),
       QStringLiteral("Não e Possível Enviar E-mail, NFC-e sem Chave de Acesso")},
      {email, venda.Chave, QStringLiteral("   "), QStringLiteral("E-mail não informado")},
  };
  for (const auto& c : casos) {
    TDadosVendaEmail v = venda;
    v.Chave = c.chave;
    EXPECT_EQ(TbvDanfce::EnviarEmail(n, xml, c.email, v, c.destino, QStringLiteral("Loja"), conf), c.esperado);
  }
  // An SMTP server whose certificate is not trusted is not spoken to.
  email.CaCertificados.clear();
  // Only the success text is excluded, so the test does not depend on how the failed connection is
  // worded.
  EXPECT_NE(TbvDanfce::EnviarEmail(n, xml, email, venda, QStringLiteral("a@b.com"), QStringLiteral("Loja"), conf),
            QStringLiteral("Email Enviado Com Sucesso!"));
  // Still the one message from the start: this covers the header refusals, the incomplete settings
  // and the untrusted server together.
  EXPECT_EQ(smtp.mensagens.Count(), 1u);
}

TEST(DanfceSaida, WhatsappPeloServicoDeMensagens)
{
  TNFe n;
  danfe::Autorizada(n);
  FakeHttps https(CertificadosDoBinario());
  https.Responde("POST", "/api/messages/send", RespostaHttp{200, "{\"ok\":true}"});
  const QString token = QStringLiteral("tok-Segredo-123");
  const TConfDanfce conf;
  // The base address ends in a slash here and in none of the later calls, and the path received
  // must be the same without a doubled slash. The number is reduced to its digits and gets the
  // country code: (11) 98765-4321 arrives as 5511987654321.
  EXPECT_EQ(TbvDanfce::EnviarWhatsapp(n, token, https.Url() + QStringLiteral("/"),
                                      QStringLiteral("(11) 98765-4321"), conf, CertificadosDoBinario().Ca),
            QStringLiteral("Enviado"));
  ASSERT_EQ(https.requisicoes.Count(), 1u);
  const auto r = https.requisicoes.Todos().front();
  EXPECT_EQ(r.Caminho, QByteArray("/api/messages/send"));
  EXPECT_EQ(r.Cabecalho("Authorization"), "Bearer " + token.toUtf8());
  EXPECT_TRUE(r.Cabecalho("Content-Type").startsWith("multipart/form-data; boundary="));
  EXPECT_TRUE(r.Corpo.contains("name=\"number\"\r\n\r\n5511987654321\r\n"));
  EXPECT_TRUE(r.Corpo.contains("name=\"body\"\r\n\r\nNFC-e: 102\r\n"));
  const qsizetype pdf = r.Corpo.indexOf("name=\"medias\"; filename=\"" + Chave(n).toLatin1() + "-nfe.pdf\"");
  ASSERT_GE(pdf, 0);
  EXPECT_GT(r.Corpo.indexOf("%PDF", pdf), pdf);
  // The wide receipt (80 mm), not the narrow one.
  const qsizetype inicio = r.Corpo.indexOf("%PDF", pdf);
  // The PDF is cut at the last boundary in the body, not at the first match after it, because its
  // binary content could hold the same few bytes by chance.
  EXPECT_NEAR(LarguraPagina(r.Corpo.mid(inicio, r.Corpo.lastIndexOf("\r\n--") - inicio)), 80 / 25.4 * 72, 1);

  https.Responde("POST", "/api/messages/send", RespostaHttp{500, "falhou"});
  // The answer is the reason phrase of the HTTP status, not the body: "falhou" does not appear.
  EXPECT_EQ(TbvDanfce::EnviarWhatsapp(n, token, https.Url(), QStringLiteral("11987654321"), conf,
                                      CertificadosDoBinario().Ca),
            QStringLiteral("Internal Server Error"));
  // The service's own status text, whatever the code.
  for (const auto& [status, texto] : {std::pair{400, QByteArray("Numero nao cadastrado no WhatsApp")},
                                      std::pair{201, QByteArray("Created")}, std::pair{418, QByteArray("I'm a teapot")}}) {
    RespostaHttp recusa{status, "{}"};
    recusa.TextoStatus = texto;
    https.Responde("POST", "/api/messages/send", recusa);
    // A 201 gives "Created" and not "Enviado", so success is not simply any code in the 200 range.
    // The 418 shows that the phrase is passed on as the service sent it.
    EXPECT_EQ(TbvDanfce::EnviarWhatsapp(n, token, https.Url(), QStringLiteral("11987654321"), conf,
                                        CertificadosDoBinario().Ca),
              QString::fromUtf8(texto))
        << status;
  }
  // A blank token, a number with no digit left after cleaning, and a token with a line break,
  // which would end the Authorization header early. Each has its own text and must be answered
  // before a request is made.
  struct Caso {
    QString token, numero, url, ca, esperado;
  } casos[] = {
      {QStringLiteral(" "), QStringLiteral("11987654321"), https.Url(), CertificadosDoBinario().Ca,
       QStringLiteral("Token Não Configurado")},
      {token, QStringLiteral("(--) "), https.Url(), CertificadosDoBinario().Ca,
       QStringLiteral("Informe um número de WhatsApp para o envio.")},
      {QStringLiteral("tok\r\nX-Evil: 1"), QStringLiteral("11987654321"), https.Url(),
       CertificadosDoBinario().Ca, QStringLiteral("Token inválido")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TbvDanfce::EnviarWhatsapp(n, c.token, c.url, c.numero, conf, c.ca), c.esperado);
  // Untrusted certificate and a plain address: no request reaches the service, the token stays out of the text.
  for (const QString& url : {https.Url(), https.Url().replace(QStringLiteral("https:"), QStringLiteral("http:"))}) {
    // The authority is left out of this call, so the fake's certificate has nothing to vouch for
    // it; the second address tries plain HTTP against the same port.
    const QString res = TbvDanfce::EnviarWhatsapp(n, token, url, QStringLiteral("11987654321"), conf);
    EXPECT_NE(res, QStringLiteral("Enviado"));
    EXPECT_FALSE(res.isEmpty());
    EXPECT_FALSE(res.contains(token));
  }
  // One delivery, the 500 and the three status texts make five. The refused settings and the two
  // unaccepted addresses add nothing.
  EXPECT_EQ(https.requisicoes.Count(), 5u);
}

TEST(DanfceSaida, CupomECancelamentoChegamAFila)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("NFCe"));
  TNFe n;
  danfe::Autorizada(n);
  TConfDanfce conf;
  conf.ImpressoraNFCe = QStringLiteral("NFCe");
  conf.Pdvvisualizarimpressoes = true; // the preview is a window's; below them the receipt is printed
  // One call for a cancelled sale makes two jobs: first the receipt as it was sold, without any
  // mention of the cancellation, then the cancellation document. The order matters, since the jobs
  // are read by position below.
  EXPECT_EQ(TbvDanfce::Imprimir80C(&n, true, QStringLiteral("Cancelada"), conf), QString());
  const QList<QByteArray> trabalhos = cups.Trabalhos(2);
  ASSERT_EQ(trabalhos.size(), 2) << cups.Log().constData();
  const QString venda = danfe::TextoDoPdf(trabalhos[0]);
  EXPECT_TRUE(danfe::NaOrdem(venda, {QStringLiteral("Refrigerante lata 350ml"), QStringLiteral("VALOR TOTAL R$ 53,40")}));
  EXPECT_FALSE(venda.contains(QStringLiteral("NFC-e CANCELADA")));
  const QString cancelamento = danfe::TextoDoPdf(trabalhos[1]);
  EXPECT_TRUE(danfe::NaOrdem(cancelamento, {QStringLiteral("DOCUMENTO CANCELADO"), QStringLiteral("NFC-e CANCELADA")}));
  // The cancellation carries the QR code of the receipt it cancels.
  EXPECT_EQ(danfe::QrCodesDoPdf(trabalhos[1]), QStringList{n.infNFeSupl.qrCode});
  // Both on one side of the sheet, whatever duplex the queue defaults to.
  for (const QByteArray& o : cups.Opcoes(2)) EXPECT_TRUE(o.split(' ').contains("sides=one-sided")) << o.constData();
}

// The receipt goes to the printer it names with the copies asked for; without copies asked for, to the
// current printer, once.
TEST(DanfceSaida, OCupomVaiAImpressoraNomeadaComAsCopias)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Padrao"));
  // With a second queue beside the default one, a layout that ignored the printer's name would
  // print on the wrong queue and be noticed.
  cups.AdicionaFila(QStringLiteral("Bobina"));
  TNFe n;
  danfe::Autorizada(n);
  TKitNFeDANFCeFortes d;
  d.MostraPreview = false;
  d.Impressora = QStringLiteral("Bobina");
  d.SetNumCopias(2);
  d.ImprimirDANFE(&n);
  // One job carrying a copy count of 2, not two jobs of one copy.
  EXPECT_EQ(cups.Copias(1, QStringLiteral("Bobina")), QList<int>{2}) << cups.Log().constData();
  // The layout is the same object and still names "Bobina"; only the copy count changes between
  // the two prints.
  d.SetNumCopias(0);
  d.ImprimirDANFE(&n);
  EXPECT_EQ(cups.Copias(1), QList<int>{1}) << cups.Log().constData();
}

// With the preview asked for, the receipt and its cancellation are each shown first and printed from the
// preview: closed, nothing is printed. Without it, or with a printer chosen for direct printing, they go to
// the printer unseen.
TEST(DanfceSaida, ComVisualizacaoOCupomEImpressoDaJanela)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("NFCe"));
  TNFe fechado, impresso;
  danfe::Autorizada(fechado);
  danfe::Autorizada(impresso);
  // Both documents come from the same fixture, so this product name is what tells them apart.
  // Found in a job, it would mean that a preview closed without printing had printed after all.
  fechado.Det[0]->Prod.xProd = QStringLiteral("Produto da janela fechada");
  QStringList vistos;
  bool imprimeDaJanela = false;
  // The hook takes the place of the window. It receives the prepared report and a function that
  // prints it, and nothing is printed unless that function is called, which here depends on
  // imprimeDaJanela.
  bv::danfe::ganchos::VisualizaDocumento = [&](const bv::report::RelatorioPreparado& r,
                                               const std::function<void()>& Imprime) {
    vistos << r.Nome;
    if (imprimeDaJanela) Imprime();
  };
  // The hook is global and its lambda refers to locals of this test. Clearing it in a destructor
  // covers the early return of a failed ASSERT as well; left in place, it would reach dead
  // variables in the next test that previews.
  struct Esvazia {
    ~Esvazia() { bv::danfe::ganchos::VisualizaDocumento = nullptr; }
  } esvazia;
  const QString chave = Chave(impresso);
  // With the preview on, the receipt and the cancellation are both seen, in that order, whether or
  // not they are printed. The last two rows must show nothing, one because the preview is off and
  // the other because a direct printer is named, and still print both.
  const struct {
    const TNFe* doc;
    bool visualiza;
    const char* direta;
    bool imprimeDaJanela;
    QStringList vistos;
  } casos[] = {
      {&fechado, true, "", false, {Chave(fechado) + "-nfe.xml", Chave(fechado) + "-cancelado-nfe.xml"}},
      {&impresso, true, "", true, {chave + "-nfe.xml", chave + "-cancelado-nfe.xml"}},
      {&impresso, false, "", true, {}},
      {&impresso, true, "NFCe", true, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.visualiza) + c.direta);
    vistos.clear();
    imprimeDaJanela = c.imprimeDaJanela;
    TConfDanfce conf;
    conf.ImpressoraNFCe = QStringLiteral("NFCe");
    conf.ImpressoraDireta = QLatin1String(c.direta);
    conf.Pdvvisualizarimpressoes = c.visualiza;
    EXPECT_EQ(TbvDanfce::Imprimir80C(c.doc, true, QStringLiteral("Cancelada"), conf), QString());
    EXPECT_EQ(vistos, c.vistos);
  }
  // Two jobs for each of the last three, none for the preview closed.
  const QList<QByteArray> trabalhos = cups.Trabalhos(6);
  ASSERT_EQ(trabalhos.size(), 6) << cups.Log().constData();
  for (int i = 0; i < 6; ++i) {
    const QString texto = danfe::TextoDoPdf(trabalhos[i]);
    EXPECT_FALSE(texto.contains(QStringLiteral("Produto da janela fechada"))) << i;
    // Each case that prints sends the receipt and then the cancellation, so the odd positions hold
    // the cancellations: 1, 3 and 5.
    EXPECT_EQ(texto.contains(QStringLiteral("NFC-e CANCELADA")), i % 2 == 1) << i;
  }
}

// The printed texts take their accents back from the sale's own texts, and only where the document's text
// is that text without them.
TEST(DanfceSaida, AcentosDosTextosDaVenda)
{
  // The origin's text is used only if it equals the document's once accents and surplus blanks are
  // set aside, and it is printed with the blanks tidied: "Pão  Francês " gives "Pão Francês". An
  // origin without accents never takes them from the document, so "Café" stays.
  const struct {
    const char* documento;
    const char* origem;
    const char* impresso;
  } casos[] = {
      {"Acucar Cristal", "Açúcar Cristal", "Açúcar Cristal"},
      {"Pao Frances", "Pão  Francês ", "Pão Francês"},
      {"Acucar Cristal", "Açúcar Refinado", "Acucar Cristal"}, // another text: the document's stays
      {"Acucar", "", "Acucar"},
      {"Café", "Cafe", "Café"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TbvDanfce::ComAcentos(QString::fromUtf8(c.documento), QString::fromUtf8(c.origem)),
              QString::fromUtf8(c.impresso))
        << c.documento << " / " << c.origem;

  TNFe n;
  danfe::Autorizada(n);
  n.Det[0]->Prod.xProd = QStringLiteral("Acucar Cristal");
  n.Emit.xFant = QStringLiteral("Padaria Sao Joao");
  n.pag[0]->tPag = fpOutro;
  n.pag[0]->xPag = QStringLiteral("PIX Dinamico");
  TTextosOrigem t;
  // The origin texts are listed in the order of the document's items and payments. The second item
  // has no accents to recover and must come out as it was.
  t.Itens = {QStringLiteral("Açúcar Cristal"), QStringLiteral("Refrigerante lata 350ml")};
  t.Pagamentos = {QStringLiteral("PIX Dinâmico"), QStringLiteral("Dinheiro")};
  t.NomeFantasia = QStringLiteral("Padaria São João");
  t.RazaoSocial = QStringLiteral("Mercearia Bom Preço Ltda");
  // Changes the document in place, so it has to run before the PDF is made: PDFCupom prints
  // whatever the document holds by then.
  TbvDanfce::RestauraAcentos(n, t);
  EXPECT_EQ(n.Emit.xNome, QStringLiteral("Mercearia Bom Preço Ltda"));
  EXPECT_EQ(n.Emit.xFant, QStringLiteral("Padaria São João"));
  EXPECT_EQ(n.pag[0]->xPag, QStringLiteral("PIX Dinâmico"));
  const QString texto = danfe::TextoDoPdf(TbvDanfce::PDFCupom(n, TConfDanfce(), false));
  for (const char* esperado : {"Açúcar Cristal", "Mercearia Bom Preço Ltda", "Refrigerante lata 350ml"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

// An authorised document prints once; a contingency one not yet authorised prints the consumer's copy and
// then the shop's.
TEST(DanfceSaida, ViasDoCupomEmContingencia)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("NFCe"));
  TNFe autorizada;
  danfe::Autorizada(autorizada);
  TNFe contingencia;
  danfe::Autorizada(contingencia);
  // Contingency alone is not enough for two copies. The fixture arrives authorised, so its
  // protocol and status are cleared as well to make the document one that still waits for
  // authorisation.
  contingencia.Ide.tpEmis = teOffLine;
  contingencia.procNFe.nProt.clear();
  contingencia.procNFe.cStat = 0;
  TConfDanfce conf;
  conf.ImpressoraNFCe = QStringLiteral("NFCe");
  EXPECT_EQ(TbvDanfce::Imprimir80C(&autorizada, true, QStringLiteral("Transmitida"), conf), QString());
  EXPECT_EQ(TbvDanfce::Imprimir80C(&contingencia, true, QStringLiteral("Contingência"), conf), QString());
  const QList<QByteArray> trabalhos = cups.Trabalhos(3);
  ASSERT_EQ(trabalhos.size(), 3) << cups.Log().constData();
  // Listed in the order of the jobs: the authorised document's only copy, then the two of the
  // contingency one. The empty entry equals neither label, so the first job must carry none of
  // them, and each of the others its own and not the other's.
  const QString vias[] = {QString(), QStringLiteral("Via Consumidor"), QStringLiteral("Via Empresa")};
  for (int i = 0; i < 3; ++i) {
    const QString t = danfe::TextoDoPdf(trabalhos[i]);
    EXPECT_TRUE(t.contains(QStringLiteral("Refrigerante lata 350ml"))) << i;
    for (const QString& via : vias)
      if (!via.isEmpty()) EXPECT_EQ(t.contains(via), via == vias[i]) << i << " " << via.toStdString();
  }
}

// A contingency document says it is pending only until it has its protocol, in the PDF the till mails and
// on the roll alike; once authorised every layout prints the protocol instead.
TEST(DanfceSaida, AnAuthorisedContingencyCopyIsNotPending)
{
  for (const bool autorizada : {true, false}) {
    SCOPED_TRACE(autorizada ? "authorised" : "pending");
    TNFe n;
    danfe::Autorizada(n);
    // Both rounds are contingency documents and differ only in the protocol and status, so any
    // difference in the text comes from the authorisation.
    n.Ide.tpEmis = teOffLine;
    if (!autorizada) {
      n.procNFe.nProt.clear();
      n.procNFe.cStat = 0;
    }
    // The layouts are held as functions and run one by one below, so each failure is reported
    // under its layout's name. They refer to n, which lives as long as the round that calls them.
    const std::pair<const char*, std::function<QByteArray()>> leiautes[] = {
        {"mailed PDF, 80 mm", [&] { return TbvDanfce::PDFCupom(n, TConfDanfce(), false); }},
        {"mailed PDF, 58 mm", [&] { return TbvDanfce::PDFCupom(n, TConfDanfce(), true); }},
        {"roll",
         [&] {
           TKitNFeDANFCeFortes rolo;
           TbvDanfce::ConfiguraDanfePrint(rolo, TConfDanfce());
           QBuffer b;
           b.open(QIODevice::WriteOnly);
           // The roll layout writes its PDF straight into the buffer, so its text can be read
           // without a printer or a queue.
           rolo.ImprimirDANFEPDF(b, &n);
           return b.data();
         }},
    };
    for (const auto& [nome, pdf] : leiautes) {
      SCOPED_TRACE(nome);
      const QString t = danfe::TextoDoPdf(pdf());
      if (!autorizada) EXPECT_TRUE(t.contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA"))) << t.toStdString();
      // Exactly one of the two texts must be there: the pending notice without a protocol, the
      // protocol number with one. Case is ignored so that the layouts may differ in capitals.
      EXPECT_EQ(t.contains(QStringLiteral("Pendente de autorização"), Qt::CaseInsensitive), !autorizada) << t.toStdString();
      EXPECT_EQ(t.contains(QStringLiteral("Protocolo de autorização: 333250000012345"), Qt::CaseInsensitive), autorizada)
          << t.toStdString();
    }
  }
}

} // namespace test_saida
