// The template layouts: the A4 DANFE of an NF-e with few and many items, the DANFCe templates, the event
// and voiding receipts, each read back from its PDF (pdftotext, zbarimg); the data-set rules as a table.
#include "DocumentoTeste.h"
#include "fiscal/nfce/danfe/KitDANFCeFortesFr.h"
#include "fiscal/nfce/danfe/KitNFeDANFEFR.h"
#include "fiscal/nfce/danfe/bvDanfce.h"
#include "fiscal/nfce/danfe/bvGanchosDanfe.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/xml/KitExceptions.h"
#include "support/fakes/bvFakeCups.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <functional>

namespace test_danfefr {

using namespace kit;
using kit::nfe::TNFe;

namespace {

// The NF-e of the golden file with its item repeated n times (item k named "Produto de teste kk").
QByteArray XmlComItens(int n)
{
  // Golden records a test failure and gives back empty bytes when the file is missing, so a wrong
  // golden name shows up as a failure here first and then as a failed read in the caller.
  QString xml = QString::fromUtf8(danfe::Golden(QStringLiteral("nfe-ipi-transporte-duplicatas.xml")));
  const qsizetype ini = xml.indexOf(QLatin1String("<det nItem=\"1\">"));
  // The search for the closing tag starts at the opening one, and 6 is the length of "</det>", so
  // the slice from ini to fim holds the item element with both its tags. Leaving the 6 out would
  // strand a closing tag after the repeated items.
  const qsizetype fim = xml.indexOf(QLatin1String("</det>"), ini) + 6;
  const QString det = xml.mid(ini, fim - ini);
  QString dets;
  // Each pass edits a fresh copy of the item, because replace changes the string it is called on
  // and the next pass needs the original name to search for. Numbers are padded to two digits:
  // with 60 items a plain "Produto de teste 1" would also be found inside "Produto de teste 10",
  // and the tests that count a name exactly once would fail.
  for (int k = 1; k <= n; ++k)
    dets += QString(det)
                .replace(QLatin1String("nItem=\"1\""), QStringLiteral("nItem=\"%1\"").arg(k))
                .replace(QLatin1String("Maquina de cafe expresso"),
                         QStringLiteral("Produto de teste %1").arg(k, 2, 10, QLatin1Char('0')));
  // The repeated items go in as one replacement of the original slice, so the text before and
  // after it keeps its place. Nothing else is edited: the document's totals stay those of the
  // golden file's single item, however many items are asked for.
  return xml.replace(ini, fim - ini, dets).toUtf8();
}

// Reads the enlarged XML into the caller's document and then fills in the protocol by hand. The
// fatal assertion needs a function returning void, and it leaves this helper alone: after a failed
// read the calling test carries on with a document that has no protocol.
void NFeComItens(TNFe& n, int itens)
{
  nfe::TNFeXmlReader r(&n);
  r.Arquivo = QString::fromUtf8(XmlComItens(itens));
  ASSERT_TRUE(r.LerXml());
  // The protocol is written after the read so that it replaces whatever the XML left there. Number
  // and moment are fixed values the A4 tests look for on the page, printed side by side as
  // "135250000012345 10/03/2025 14:31:00".
  n.procNFe.cStat = 100;
  n.procNFe.nProt = QStringLiteral("135250000012345");
  n.procNFe.dhRecbto = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 31, 0)));
}

// The access key without the "NFe" that the stored Id carries in front. The tests build expected
// file names, the barcode text and the grouped key from it, so they follow the document instead of
// repeating its digits.
QString Chave(const TNFe& n)
{
  return ExtrairChaveAcesso(n.infNFe.ID);
}

// The pages of a PDF in drawing order (pdftotext -raw), each with its runs of blanks made one.
QStringList Paginas(const QByteArray& pdf)
{
  // The PDF goes to a fixed name in the test folder and a later call overwrites it, so the pages
  // have to be read before the next document is written. The raw mode keeps the order in which the
  // texts were drawn, which the block-order checks rely on.
  const QString arq = danfe::Grava(pdf, QStringLiteral("paginas.pdf"));
  QStringList p =
      danfe::Executa(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), arq, QStringLiteral("-")})
          .split(QLatin1Char('\f'));
  // pdftotext closes a page with a form feed, so splitting one page's output gives the page and an
  // empty tail. Without dropping that tail a one-page PDF would count as two.
  if (!p.isEmpty() && p.last().trimmed().isEmpty()) p.removeLast();
  // Blanks are joined after the split and not before it: the form feed is itself matched by \s, so
  // joining first would wipe out the page boundaries.
  for (QString& s : p)
    s.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
  return p;
}

// The symbols zbarimg reads on the first page at the resolution, each as "TYPE:text".
QStringList Simbolos(const QByteArray& pdf, int dpi = 300)
{
  // Draws the page as an image and lets zbarimg read it, which proves that a printed barcode can
  // be scanned and not merely that its digits are on the page. PDF and image have fixed names that
  // the next call overwrites.
  const QString arq = danfe::Grava(pdf, QStringLiteral("simbolos.pdf"));
  const QString png = QDir(bvtest::TempDir()).filePath(QStringLiteral("simbolos"));
  // First and last page are both 1, so later pages cost no rendering time. With -singlefile
  // pdftoppm adds just ".png" to the name it is given and no page number, which is why the next
  // step can name the image outright.
  danfe::Executa(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), arq, png});
  // Run without --raw, unlike QrCodesDoPdf, so the symbol type stays in front of the text and a
  // test can ask for "CODE-128:" followed by the key. Skipping empty parts drops the piece after
  // the last line break, and an image without symbols gives an empty list.
  return danfe::Executa(QStringLiteral("zbarimg"), {QStringLiteral("-q"), png + QStringLiteral(".png")})
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Runs the stream form of the PDF print through the base class, so the A4 and the roll layouts
// share this helper. The bytes are handed back from memory; what the layout reports as its file is
// not looked at here.
QByteArray PdfDoDanfe(TKitDFeDANFeReport& layout, const TNFe* n)
{
  QBuffer b;
  b.open(QIODevice::WriteOnly);
  layout.ImprimirDANFEPDF(b, n);
  return b.data();
}

// The NF-e component as the layouts see it: documents, an event batch and a voiding answer.
struct KitFalso : TKitNFeVinculoDANFE {
  // Borrowed pointers: the tests own the documents and have to keep them alive while the kit is in
  // use. The list counts from 0, while the template layouts' IndexImpressaoIndividual counts the
  // same documents from 1, so &b in {&a, &b} is index 2 there.
  std::vector<const TNFe*> Notas;
  TEventoNFe Eventos;
  // False makes EventoDANFE answer null, a component without a batch, which the layouts report as
  // an error. True with nothing added to Eventos is an empty batch, which on the A4 layout prints
  // nothing and raises nothing.
  bool ComEventos = true;
  // Left empty it makes InutilizacaoDANFE answer null, and the voiding print then refuses to run.
  // A test assigns a copy here, so later changes have to be made on this member and not on the
  // variable it was copied from.
  std::optional<TInutilizacaoDANFE> Inut;
  int QuantidadeNFe() override { return int(Notas.size()); }
  // The bounds-checked at() makes a wrong index throw instead of reading past the list, so a
  // layout that miscounts the documents fails visibly.
  const TNFe& NFeDaLista(int i) override { return *Notas.at(size_t(i)); }
  // Hands out the address of the member itself. A test can therefore change an event after linking
  // the kit, and the next preparation sees the change without linking again.
  TEventoNFe* EventoDANFE() override { return ComEventos ? &Eventos : nullptr; }
  const TInutilizacaoDANFE* InutilizacaoDANFE() override { return Inut ? &*Inut : nullptr; }
  QString URLConsultaNFCeDANFE(int CUF, TKitTipoAmbiente TipoAmbiente, double Versao) override
  {
    // Echoes its arguments in the address, so a test can tell that state, environment and version
    // arrived in the right places. A version of 4.0 is written as "4", which is how the expected
    // text spells it.
    return QStringLiteral("https://consulta.exemplo/nfce?uf=%1&amb=%2&versao=%3")
        .arg(CUF)
        .arg(int(TipoAmbiente))
        .arg(Versao);
  }
  QString URLQRCodeDANFE(const TNFe&) override { return QStringLiteral("https://qr.exemplo/?p=calculado"); }
  // Thirty-six equal digits, which the layout shows as nine groups of four. Such a value cannot be
  // mistaken for a part of a golden document's key.
  QString ChaveContingenciaDANFE(const TNFe&) override { return QString(36, QLatin1Char('7')); }
};

// Appends one registered cancellation to the batch, so two calls give two events. It copies the
// document's key and protocol at the time of the call: the document has to be filled first, and
// changing its Id afterwards leaves the event on the old key.
void Cancelamento(TEventoNFe& lote, const TNFe& n)
{
  auto* e = lote.Evento.New();
  e->InfEvento.chNFe = Chave(n);
  // Built as "ID", the event type 110111, the 44 characters of the key and a two-digit sequence.
  // The event's PDF is named after this text without its "ID", and the sequence is always 01 here,
  // so a test wanting a second file has to change the Id itself.
  e->InfEvento.id = QStringLiteral("ID110111") + Chave(n) + QStringLiteral("01");
  e->InfEvento.tpEvento = teCancelamento;
  e->InfEvento.tpAmb = taHomologacao;
  e->InfEvento.nSeqEvento = 1;
  e->InfEvento.versaoEvento = QStringLiteral("1.00");
  e->InfEvento.dhEvento = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(15, 0, 0)));
  e->InfEvento.detEvento.xJust = QStringLiteral("Cliente desistiu da compra no caixa");
  e->InfEvento.detEvento.nProt = n.procNFe.nProt;
  // The answer has a protocol of its own and a moment five seconds after the event's. A receipt
  // that mixed the two protocols or the two moments would then print a value the tests do not
  // accept.
  e->RetInfEvento.cStat = 135;
  e->RetInfEvento.xMotivo = QStringLiteral("Evento registrado e vinculado a NF-e");
  e->RetInfEvento.nProt = QStringLiteral("135250000099999");
  e->RetInfEvento.dhRegEvento = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(15, 0, 5)));
}

// The message of the exception of that class the call raises; "(nada)" when it raises none.
template <class E, class F>
QString Mensagem(F f)
{
  // Catches the one exception class named by the caller. Another class passes through and fails
  // the test, so a comparison checks the kind of error along with its wording.
  try {
    f();
  } catch (const E& e) {
    return e.Message();
  }
  return QStringLiteral("(nada)");
}

QString Modelo(const char* nome)
{
  // Resolves the path through the same function the program offers for its templates, with
  // "Report/" in front, so the layout tests run on the real template files rather than on copies.
  return CaminhoModeloDANFE(QStringLiteral("Report/") + QLatin1String(nome));
}

// Texts of the A4 page in the order they are drawn. NaOrdem looks for each one after the end of
// the one before, so the sequence matters as much as the words, and a block moved in the template
// has to be moved here too.
const QStringList kBlocosA4 = {QStringLiteral("RECEBEMOS DE Mercearia Bom Preco Ltda"),
                               QStringLiteral("DANFE"),
                               QStringLiteral("CHAVE DE ACESSO"),
                               QStringLiteral("NATUREZA DA OPERAÇÃO"),
                               QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                               QStringLiteral("SEM VALOR FISCAL"),
                               QStringLiteral("DESTINATÁRIO / REMETENTE"),
                               QStringLiteral("FATURA / DUPLICATA"),
                               QStringLiteral("CÁLCULO DO IMPOSTO"),
                               QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"),
                               QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS")};

} // namespace

// The type of every filled field of a data set, one letter a field in the set's order (T text, F float,
// I integer, D date-time, B boolean, L bytes, G picture); "." for a field the fill left unwritten.
QString TiposDosCampos(const bv::report::TabelaDados& t)
{
  // Reads row 0, so the set needs at least one row for the letters to mean anything. An invalid
  // variant is a field that was not filled; a value of a type without a letter becomes "?", which
  // no expected list contains, so it is reported as a mismatch.
  QString r;
  for (const QString& c : t.Campos()) {
    const QVariant v = t.Valor(0, c);
    if (!v.isValid()) {
      r += QLatin1Char('.');
      continue;
    }
    switch (v.typeId()) {
    case QMetaType::QString: r += QLatin1Char('T'); break;
    case QMetaType::Double: r += QLatin1Char('F'); break;
    case QMetaType::Int: r += QLatin1Char('I'); break;
    case QMetaType::QDateTime: r += QLatin1Char('D'); break;
    case QMetaType::Bool: r += QLatin1Char('B'); break;
    case QMetaType::QByteArray: r += QLatin1Char('L'); break;
    case QMetaType::QImage: r += QLatin1Char('G'); break;
    default: r += QLatin1Char('?'); break;
    }
  }
  return r;
}

// Each filled field has its set's type: where the expected list says T, F, I... the value must be of that
// type; "." accepts an unwritten field of any type.
void ConfereTipos(const bv::report::TabelaDados& t, const char* conjunto, const char* esperado)
{
  // The lengths are compared first, and fatally, because the loop uses one index for the real
  // letters, the expected letters and the field names. A field added to a set without its letter
  // stops here instead of shifting the comparisons that follow.
  const QString real = TiposDosCampos(t);
  const QString tipos = QLatin1String(esperado);
  ASSERT_EQ(real.size(), tipos.size()) << conjunto;
  for (qsizetype i = 0; i < real.size(); ++i)
    if (real[i] != QLatin1Char('.'))
      EXPECT_EQ(real[i], tipos[i]) << conjunto << "." << t.Campos()[i].toStdString();
}

// A short NF-e printed with the real portrait template: it has to fit one page, with its blocks in
// order, the three items between the product header and the additional data, and the access key
// both as grouped text and as a CODE-128 barcode.
TEST(DanfeFR, A4ComTresItensNumaPaginaComBlocosNaOrdemEChaveNoCodigoDeBarras)
{
  TNFe n;
  NFeComItens(n, 3);
  TKitNFeDANFEFR danfe;
  danfe.dmDanfe().FastFile = Modelo("DANFeRetrato.fr3");
  const QByteArray pdf = PdfDoDanfe(danfe, &n);
  const QStringList p = Paginas(pdf);
  ASSERT_EQ(p.size(), 1);
  // The shared blocks come first and the items follow the product header that ends them, so one
  // ordered search covers the whole page, from the stub down to the complementary information.
  QStringList esperado = kBlocosA4;
  esperado << QStringLiteral("Produto de teste 01") << QStringLiteral("Produto de teste 02")
           << QStringLiteral("Produto de teste 03") << QStringLiteral("DADOS ADICIONAIS")
           << QStringLiteral("INFORMAÇÕES COMPLEMENTARES");
  EXPECT_TRUE(danfe::NaOrdem(p[0], esperado));
  // The key is looked for in its grouped form, as a person reads it; the barcode check further
  // down uses the plain digits. The two may fail apart from each other, for instance when the bars
  // are drawn too small to be read.
  EXPECT_TRUE(p[0].contains(FormatarChaveAcesso(Chave(n))));
  EXPECT_TRUE(p[0].contains(QStringLiteral("135250000012345 10/03/2025 14:31:00")));
  // Document number 5001 is padded to nine digits and grouped in threes, hence 000.005.001. This
  // is the A4 layout's default formatting.
  EXPECT_TRUE(p[0].contains(QStringLiteral("Nº 000.005.001")));
  EXPECT_TRUE(p[0].contains(QStringLiteral("FOLHA 1/1")));
  EXPECT_TRUE(p[0].contains(QStringLiteral("Transportes Rapidos Ltda")));
  EXPECT_TRUE(p[0].contains(QStringLiteral("3.292,50")));
  // The list of symbols is searched and not compared whole, so another symbol on the page would
  // not fail the test. On a failure what zbarimg did read is printed.
  EXPECT_TRUE(Simbolos(pdf).contains(QStringLiteral("CODE-128:") + Chave(n)))
      << Simbolos(pdf).join(';').toStdString();
}

// Sixty items force the product table over several pages. The test checks what repeats on each
// page, what belongs to the first or the last one, and that no item is lost or doubled at a page
// break.
TEST(DanfeFR, A4ComSessentaItensEmVariasPaginas)
{
  TNFe n;
  NFeComItens(n, 60);
  TKitNFeDANFEFR danfe;
  danfe.dmDanfe().FastFile = Modelo("DANFeRetrato.fr3");
  const QByteArray pdf = PdfDoDanfe(danfe, &n);
  const QStringList p = Paginas(pdf);
  // The number of pages is left open, since it depends on the template's row heights. What matters
  // is that the table broke at all; with a single page the per-page checks below would prove
  // nothing.
  ASSERT_GE(p.size(), 2);
  EXPECT_TRUE(Simbolos(pdf).contains(QStringLiteral("CODE-128:") + Chave(n)))
      << Simbolos(pdf).join(';').toStdString();
  // Taken from the PDF itself and then used in "FOLHA 1/2", "FOLHA 2/2" and so on. This proves
  // that the total printed on page one already knows the pages still to come.
  const int total = int(p.size());
  EXPECT_TRUE(danfe::NaOrdem(p[0], kBlocosA4));
  QString todas;
  for (int i = 0; i < total; ++i) {
    SCOPED_TRACE(i + 1);
    // The issuer block and the product columns open every page; the stub only the first.
    EXPECT_TRUE(danfe::NaOrdem(
        p[i], {QStringLiteral("DANFE"), QStringLiteral("FOLHA %1/%2").arg(i + 1).arg(total),
               QStringLiteral("CHAVE DE ACESSO"), QStringLiteral("DADOS DOS PRODUTOS / SERVIÇOS")}));
    // Compared as equal truths, so both directions are checked: the stub has to be on the first
    // page and has to be missing from the others. The additional data are held to the last page in
    // the same way.
    EXPECT_EQ(p[i].contains(QStringLiteral("RECEBEMOS DE")), i == 0);
    EXPECT_EQ(p[i].contains(QStringLiteral("DADOS ADICIONAIS")), i == total - 1);
    // Joining the pages lets the item checks run over the whole document: an item printed on two
    // pages counts twice, and the order is followed across the page breaks.
    todas += p[i];
  }
  // Every item once, in order, across the pages.
  QStringList itens;
  for (int k = 1; k <= 60; ++k) {
    const QString item = QStringLiteral("Produto de teste %1").arg(k, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(todas.count(item), 1) << item.toStdString();
    itens << item;
  }
  EXPECT_TRUE(danfe::NaOrdem(todas, itens));
  EXPECT_TRUE(p[0].contains(QStringLiteral("Produto de teste 01")));
  // The last item has to sit on the last page, so the final page carries products and does not
  // hold just the closing blocks.
  EXPECT_TRUE(p[total - 1].contains(QStringLiteral("Produto de teste 60")));
}

// The entry invoice's complementary information breaks its lines at each bar, a run of bars counting once.
TEST(DanfeFR, AsBarrasDasInformacoesComplementaresDaNotaDeEntradaQuebramLinhas)
{
  // The folder is removed before the run, so a PDF found in it was written by this test and the
  // method is shown to create the missing folders.
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("entrada/cpl"));
  QDir(pasta).removeRecursively();
  TNFe n;
  NFeComItens(n, 1);
  // The golden file has information for the tax authority but no complementary information, so the
  // element is inserted right behind it. The bars come in runs of three and two to show that a run
  // gives one break, not one per bar.
  const QByteArray xml = XmlComItens(1).replace(
      "</infAdFisco>", "</infAdFisco><infCpl>Pedido 12|||Entrega amanha||Obrigado pela compra</infCpl>");
  // SalvarPDFEntrada reports through its result: an empty text is success, anything else is the
  // error. The document n serves here for its key; what is printed comes from the XML bytes.
  ASSERT_EQ(TbvDanfce::SalvarPDFEntrada(xml, pasta, QStringLiteral("7"), Chave(n)), QString());
  const QString arq = QDir(pasta).filePath(QStringLiteral("7 - ") + Chave(n) + QStringLiteral(".pdf"));
  ASSERT_TRUE(QFileInfo::exists(arq));
  // Read line by line on purpose. Paginas would join the line breaks into blanks, and the breaks
  // are exactly what this test is about.
  QStringList linhas;
  for (const QString& l : danfe::Executa(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), arq, QStringLiteral("-")})
                              .split(QLatin1Char('\n')))
    linhas << l.trimmed();
  const qsizetype i = linhas.indexOf(QStringLiteral("Pedido 12"));
  ASSERT_GE(i, 0) << linhas.join('\n').toStdString();
  // Three neighbouring lines starting at the first text. Had the three bars given three breaks,
  // empty lines would stand between the texts and the slice would differ.
  EXPECT_EQ(linhas.mid(i, 3), QStringList({QStringLiteral("Pedido 12"), QStringLiteral("Entrega amanha"),
                                           QStringLiteral("Obrigado pela compra")}))
      << linhas.join('\n').toStdString();
  EXPECT_FALSE(linhas.join('\n').contains(QLatin1Char('|')));
}

// The entry invoice's PDF is written straight from its XML, named "number - key.pdf" in a folder
// made on demand. The test also pins what the method answers to odd names, to XML without a
// document and to blank XML.
TEST(DanfeFR, PdfDaNotaDeEntradaNaPastaComNumeroEChave)
{
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("entrada/sub"));
  QDir(pasta).removeRecursively();
  TNFe n;
  NFeComItens(n, 2);
  EXPECT_EQ(TbvDanfce::SalvarPDFEntrada(XmlComItens(2), pasta, QStringLiteral("5001"), Chave(n)), QString());
  QFile f(QDir(pasta).filePath(QStringLiteral("5001 - ") + Chave(n) + QStringLiteral(".pdf")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
  const QStringList p = Paginas(f.readAll());
  ASSERT_EQ(p.size(), 1);
  EXPECT_TRUE(danfe::NaOrdem(p[0], {QStringLiteral("DANFE"), QStringLiteral("Produto de teste 02"),
                                    QStringLiteral("Emitido pelo TaliscopePDV")}));

  // A number or key that would lead out of the folder only names a file inside it.
  EXPECT_EQ(
      TbvDanfce::SalvarPDFEntrada(XmlComItens(1), pasta, QStringLiteral("../../fora"), QStringLiteral("x/y")),
      QString());
  // Worked through: "../../fora" loses its dots and slashes and becomes "fora", while "x/y"
  // becomes "xy", so the file is "fora - xy.pdf" in the folder asked for.
  EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(QStringLiteral("fora - xy.pdf"))));
  // XML that holds no invoice gives an error text and not an exception, so the caller has to look
  // at the result. Blank XML, checked next, counts as nothing to do and gives the empty text of a
  // success.
  EXPECT_FALSE(TbvDanfce::SalvarPDFEntrada("<NFe/>", pasta, QStringLiteral("1"), Chave(n)).isEmpty());
  EXPECT_EQ(TbvDanfce::SalvarPDFEntrada("  ", pasta, QStringLiteral("1"), Chave(n)), QString());
}

// Prints the same authorised NFC-e with the wide and the narrow roll template. The page's width
// has to be the template's, the texts have to come in the same order on both, and the QR code has
// to be readable on both.
TEST(DanfeFR, DanfceNasDuasLargurasComQrCode)
{
  TNFe n;
  danfe::Autorizada(n);
  struct Caso {
    const char* modelo;
    double largura;
  } casos[] = {{"NFCe_Normal.fr3", 80}, {"NFCe_Pos.fr3", 58}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modelo);
    TKitNFeDANFCEFR danfce;
    danfce.dmDanfe().FastFile = Modelo(c.modelo);
    // Zero margins leave the template's own in force, so the page is measured as the template
    // describes it.
    danfce.MargemSuperior = danfce.MargemInferior = danfce.MargemEsquerda = danfce.MargemDireita = 0;
    const QByteArray pdf = PdfDoDanfe(danfce, &n);
    ASSERT_EQ(danfce.dmDanfe().Preparado().Paginas.size(), 1u);
    EXPECT_NEAR(danfce.dmDanfe().Preparado().Paginas[0].Largura, c.largura, 0.01);
    const QStringList p = Paginas(pdf);
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(danfe::NaOrdem(
        p[0],
        {QStringLiteral("Mercearia Bom Preco Ltda"), QStringLiteral("DANFE NFC-e"),
         QStringLiteral("Refrigerante lata 350ml"), QStringLiteral("VALOR TOTAL R$ 53,40"),
         QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("Troco R$ 6,60"),
         QStringLiteral("Consulte pela Chave de Acesso em"), FormatarChaveAcesso(Chave(n)),
         QStringLiteral("Maria da Silva"), QStringLiteral("Protocolo de autorização: 333250000012345")}));
    EXPECT_FALSE(p[0].contains(QStringLiteral("EMITIDA EM CONTINGÊNCIA")));
    // The whole list is compared, so there has to be exactly one QR code and its text has to be
    // the one stored in the document. No component is linked here that could have supplied
    // another.
    EXPECT_EQ(danfe::QrCodesDoPdf(pdf), QStringList{n.infNFeSupl.qrCode});
  }
}

// An offline NFC-e that was not authorised yet: the contingency notice appears above and below the
// items, no protocol is printed, and the QR code comes from the linked component because the
// document brings none.
TEST(DanfeFR, DanfceEmContingenciaSemProtocoloEQrCodeDoComponente)
{
  TNFe n;
  danfe::Autorizada(n);
  n.Ide.tpEmis = teOffLine;
  n.Ide.tpAmb = taHomologacao;
  // Protocol and status are both taken back, since Autorizada filled them in. An offline document
  // that still had its protocol would be printed as authorised.
  n.procNFe.nProt.clear();
  n.procNFe.cStat = 0;
  // Blanks rather than an empty text: the layout has to treat a code made of blanks as missing and
  // ask the component for one.
  n.infNFeSupl.qrCode = QStringLiteral("  ");
  KitFalso kit;
  TKitNFeDANFCEFR danfce;
  danfce.SetKitNFe(&kit);
  danfce.dmDanfe().FastFile = Modelo("NFCe_Normal.fr3");
  danfce.MargemSuperior = danfce.MargemInferior = danfce.MargemEsquerda = danfce.MargemDireita = 0;
  const QByteArray pdf = PdfDoDanfe(danfce, &n);
  const QStringList p = Paginas(pdf);
  ASSERT_EQ(p.size(), 1);
  // The notice is listed twice with an item between. As the search goes on after each hit, one
  // notice alone would not satisfy the list; it has to stand before the items and again after
  // them.
  EXPECT_TRUE(danfe::NaOrdem(
      p[0], {QStringLiteral("DANFE NFC-e"), QStringLiteral("EMITIDA EM CONTINGÊNCIA"),
             QStringLiteral("Refrigerante lata 350ml"), QStringLiteral("EMITIDA EM CONTINGÊNCIA"),
             QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")}));
  EXPECT_FALSE(p[0].contains(QStringLiteral("Protocolo de autorização")));
  EXPECT_EQ(danfe::QrCodesDoPdf(pdf), QStringList{QStringLiteral("https://qr.exemplo/?p=calculado")});
}

// The event receipt with and without the document it refers to. Given no document, the layout
// searches the component's list by the event's key, remembers where it found it and prints the
// consumer's block just in that case.
TEST(DanfeFR, ReciboDoEventoComESemODocumento)
{
  TNFe n;
  danfe::Autorizada(n);
  KitFalso kit;
  Cancelamento(kit.Eventos, n);
  TKitNFeDANFCEFR danfce;
  danfce.SetKitNFe(&kit);
  danfce.dmDanfe().FastFileEvento = Modelo("EventosNFCe.fr3");
  TNFe outra;
  danfe::Autorizada(outra);
  // A key of its own, so this document is no match for the event. It stands first in the list,
  // which makes the matching document the second one and shows that the search does not simply
  // take the head of the list.
  outra.infNFe.ID = QStringLiteral("NFe35250311222333000181650010000050021202553119");
  outra.Dest.xNome = QStringLiteral("Outro destinatario");
  TNFe mesmaChave;
  mesmaChave = n;
  mesmaChave.Dest.xNome = QStringLiteral("Mesma chave");
  for (bool comDocumento : {true, false}) {
    SCOPED_TRACE(comDocumento);
    // With the document the list is outra, n, mesmaChave. The event's key fits the second and the
    // third, and the first fit wins: position 2 counted from 1. Without it only outra remains and
    // nothing fits.
    kit.Notas = {&outra};
    // The first document of the event's key is the event's.
    if (comDocumento) kit.Notas.insert(kit.Notas.end(), {&n, &mesmaChave});
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    // Put back before each print, because the first pass leaves 2 behind. The second pass then
    // shows that a failed search leaves the index at 0.
    danfce.IndexImpressaoIndividual = 0;
    danfce.ImprimirEVENTOPDF(b, nullptr);
    EXPECT_EQ(danfce.dmDanfe().Variavel(QStringLiteral("PossuiNFe")),
              comDocumento ? QStringLiteral("S") : QString());
    // The document found is the one the layout holds by its position among the component's.
    EXPECT_EQ(danfce.IndexImpressaoIndividual, comDocumento ? 2 : 0);
    const QStringList p = Paginas(b.data());
    ASSERT_EQ(p.size(), 1);
    const QString chave = Chave(n);
    // Series and number are cut from the key by position. State takes 2 characters, year and month
    // 4, the CNPJ 14 and the model 2, so the series starts at 22 with 3 characters and the number
    // at 25 with 9.
    EXPECT_TRUE(danfe::NaOrdem(
        p[0], {QStringLiteral("CANCELAMENTO DE NF-e"), QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
               QStringLiteral("Modelo 65 Série ") + chave.mid(22, 3) + QStringLiteral(" Número ") +
                   chave.mid(25, 9),
               QStringLiteral("CHAVE DE ACESSO"), FormatarChaveAcesso(chave), QStringLiteral("110111"),
               QStringLiteral("135 - Evento registrado e vinculado a NF-e"),
               QStringLiteral("135250000099999"), QStringLiteral("10/03/2025 15:00:05"),
               QStringLiteral("JUSTIFICATIVA"), QStringLiteral("Cliente desistiu da compra no caixa")}));
    // The name belongs to the document, not to the event, so it may appear only when the document
    // was found. A receipt without it still prints the data of the event and of its answer.
    EXPECT_EQ(p[0].contains(QStringLiteral("Maria da Silva")), comDocumento);
    EXPECT_EQ(p[0].contains(QStringLiteral("DOCUMENTO")), comDocumento);
    EXPECT_TRUE(Simbolos(b.data(), 600).contains(QStringLiteral("CODE-128:") + chave))
        << Simbolos(b.data(), 600).join(';').toStdString();
  }
  // The stream form of either layout passes the document given on, though the component lacks it.
  TKitNFeDANFEFR a4;
  // The loop above ended with its pass without the document, so the component holds just outra at
  // this point. The name found below can therefore come from nowhere but the document passed as an
  // argument.
  a4.dmDanfe().FastFileEvento = Modelo("EventosNFCe.fr3");
  for (TKitDFeDANFeReport* layout : std::initializer_list<TKitDFeDANFeReport*>{&a4, &danfce}) {
    SCOPED_TRACE(layout->NomeClasse().toStdString());
    layout->SetKitNFe(&kit);
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    layout->ImprimirEVENTOPDF(b, &n);
    // value(0) gives an empty text when the PDF has no page, so a failed print fails the
    // expectation instead of reading outside the list.
    EXPECT_TRUE(Paginas(b.data()).value(0).contains(QStringLiteral("Maria da Silva")));
  }
  // The file form names the PDF after the event.
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("eventos"));
  danfce.SetPathPDF(pasta);
  danfce.ImprimirEVENTOPDF(nullptr);
  // The event's Id without its leading "ID" gives the type, the key and the sequence 01, to which
  // the suffix is added. The receipt is thus not mistaken for the document's own PDF, which ends
  // in "-nfe.pdf".
  EXPECT_EQ(danfce.ArquivoPDF(), QDir(pasta).filePath(QStringLiteral("110111") + Chave(n) +
                                                      QStringLiteral("01-procEventoNFe.pdf")));
  EXPECT_TRUE(QFileInfo::exists(danfce.ArquivoPDF()));
  // A key holding letters (a CNPJ of letters and digits) finds its document whatever their case.
  TNFe letras;
  letras = n;
  QString chaveLetras = Chave(n);
  // Positions 8 to 10 lie inside the CNPJ, which fills positions 6 to 19 of the key. Three
  // characters replace three, so the length and the positions of the other parts stay as they
  // were.
  chaveLetras.replace(8, 3, QStringLiteral("ABC"));
  letras.infNFe.ID = QStringLiteral("NFe") + chaveLetras;
  kit.Notas = {&outra, &letras};
  // The Id takes the key in lower case while the document holds it in capitals. The event's chNFe
  // still has the old key, which no document in the list carries, so finding position 2 also shows
  // that the search reads the key from the Id.
  kit.Eventos.Evento.Items(0)->InfEvento.id = QStringLiteral("ID110111") + chaveLetras.toLower() + QStringLiteral("01");
  {
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    danfce.IndexImpressaoIndividual = 0;
    danfce.ImprimirEVENTOPDF(b, nullptr);
    EXPECT_EQ(danfce.IndexImpressaoIndividual, 2);
    EXPECT_EQ(danfce.dmDanfe().Variavel(QStringLiteral("PossuiNFe")), QStringLiteral("S"));
  }
  kit.ComEventos = false;
  // The link to the component is still there, but it has no batch to offer. That is reported as an
  // exception and not as an empty print.
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { danfce.ImprimirEVENTOPDF(nullptr); }),
            QStringLiteral("Evento não foi assinalado."));
}

// The A4 DANFE writes one PDF per event of the batch, each named after its event; the last is the one
// reported, and the event index goes back to none. Its title names the events.
TEST(DanfeFR, EventosDoDanfeA4UmPdfCada)
{
  TNFe n;
  danfe::Autorizada(n);
  KitFalso kit;
  Cancelamento(kit.Eventos, n);
  Cancelamento(kit.Eventos, n);
  // Cancelamento gives both events the same sequence and Id. Without this change the second PDF
  // would bear the first one's name and overwrite it, and the test could not count two files.
  auto& segundo = kit.Eventos.Evento.Items(1)->InfEvento;
  segundo.nSeqEvento = 2;
  segundo.id = QStringLiteral("ID110111") + Chave(n) + QStringLiteral("02");
  TKitNFeDANFEFR a4;
  a4.SetKitNFe(&kit);
  a4.dmDanfe().FastFileEvento = Modelo("EventosNFCe.fr3");
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("eventos-a4"));
  QDir(pasta).removeRecursively();
  a4.SetPathPDF(pasta);
  a4.ImprimirEVENTOPDF(nullptr);
  const QString base = QStringLiteral("110111") + Chave(n);
  // After a run over several events the layout reports the file it wrote last, here sequence 02.
  // The first one is checked on disk by its name.
  EXPECT_EQ(a4.ArquivoPDF(), QDir(pasta).filePath(base + QStringLiteral("02-procEventoNFe.pdf")));
  EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(base + QStringLiteral("01-procEventoNFe.pdf"))));
  // The event index counts from 1 during the run and 0 stands for no event chosen. Leaving it on
  // the last event would make the next print start from a narrowed batch. The document index ends
  // at -1 here.
  EXPECT_EQ(a4.IndexImpressaoEventosIndividual, 0);
  EXPECT_EQ(a4.IndexImpressaoIndividual, -1);
  // pdfinfo prints the PDF's XMP block as it is stored, so title, description and keywords are
  // compared as XML fragments. The file read is the last receipt written.
  const QString meta = danfe::Executa(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), a4.ArquivoPDF()});
  for (const char* esperado : {"<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Eventos Nota Fiscal Eletrônica</rdf:li>",
                               "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>Eventos Nota Fiscal "
                               "Eletrônica</rdf:li>",
                               "<pdf:Keywords>Eventos Nota Fiscal Eletrônica</pdf:Keywords>"})
    EXPECT_TRUE(meta.contains(QString::fromUtf8(esperado))) << esperado << "\n" << meta.toStdString();
  // With a document: the first event alone, that document its own.
  QDir(pasta).removeRecursively();
  a4.ImprimirEVENTOPDF(&n);
  // Passing a document narrows the run to the first event although the batch still holds two. As
  // the folder was emptied just before, the exact file list proves that sequence 02 was not
  // printed again.
  EXPECT_EQ(a4.ArquivoPDF(), QDir(pasta).filePath(base + QStringLiteral("01-procEventoNFe.pdf")));
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{base + QStringLiteral("01-procEventoNFe.pdf")});
  EXPECT_EQ(a4.dmDanfe().Variavel(QStringLiteral("PossuiNFe")), QStringLiteral("S"));
  EXPECT_EQ(a4.IndexImpressaoEventosIndividual, 0);
  EXPECT_EQ(a4.IndexImpressaoIndividual, -1);
}

// An empty event batch gives the A4 layout nothing to write; a component without one is an error.
TEST(DanfeFR, EventosDoDanfeA4SemEventosNaoGeramPdf)
{
  KitFalso kit;
  TKitNFeDANFEFR a4;
  a4.SetKitNFe(&kit);
  a4.dmDanfe().FastFileEvento = Modelo("EventosNFCe.fr3");
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("eventos-a4-vazio"));
  QDir(pasta).removeRecursively();
  a4.SetPathPDF(pasta);
  a4.ImprimirEVENTOPDF(nullptr);
  // No file name is reported when nothing was written, so a caller can tell an empty run from a
  // printed one by ArquivoPDF.
  EXPECT_TRUE(a4.ArquivoPDF().isEmpty()) << a4.ArquivoPDF().toStdString();
  EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(a4.IndexImpressaoEventosIndividual, 0);
  EXPECT_EQ(a4.IndexImpressaoIndividual, -1);
  kit.ComEventos = false;
  // The same layout with the batch itself taken away: this time it raises, and the folder stays as
  // empty as before.
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { a4.ImprimirEVENTOPDF(nullptr); }),
            QStringLiteral("Evento não foi assinalado."));
  EXPECT_TRUE(QDir(pasta).entryList(QDir::Files).isEmpty());
}

// The receipt for voided numbers, followed from the component's answer to the page, the data set
// and the PDF's properties. The first call runs with no answer present and has to be refused.
TEST(DanfeFR, ReciboDaInutilizacao)
{
  KitFalso kit;
  TKitNFeDANFCEFR danfce;
  danfce.SetKitNFe(&kit);
  danfce.dmDanfe().FastFileInutilizacao = Modelo("INUTILIZACAONFCE.fr3");
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { danfce.ImprimirINUTILIZACAOPDF(nullptr); }),
            QStringLiteral("INUTILIZAÇÃO não foi assinalada."));
  TInutilizacaoDANFE i;
  // The request's and the answer's Ids differ in their last two digits, 12 and 99. This lets the
  // test tell which of them names the file and which one fills the row.
  i.IDInutilizacao = QStringLiteral("ID351122233300018165001000000010000000012");
  // The answer's own Id, which the row shows; the file is named after the request's.
  i.Id = QStringLiteral("ID351122233300018165001000000010000000099");
  i.CNPJ = QStringLiteral("11222333000181");
  i.nProt = QStringLiteral("135250000077777");
  i.Modelo = 65;
  i.Serie = 1;
  i.ano = 25;
  i.nNFIni = 10;
  i.nNFFin = 12;
  i.xJust = QStringLiteral("Numeracao pulada por falha do sistema");
  i.tpAmb = taHomologacao;
  i.cStat = 102;
  i.xMotivo = QStringLiteral("Inutilizacao de numero homologado");
  i.cUF = 35;
  i.versao = QStringLiteral("4.00");
  i.verAplic = QStringLiteral("SP_NFCE_PL_009_V400");
  i.dhRecbto = bv::FromQDateTime(QDateTime(QDate(2025, 3, 11), QTime(9, 15, 0)));
  // The kit keeps a copy, made once the answer is complete. The later changes to environment and
  // state are therefore made on kit.Inut and not on i.
  kit.Inut = i;
  danfce.Sistema = QStringLiteral("Loja X");
  danfce.Usuario = QStringLiteral("Ana");
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("inut"));
  danfce.SetPathPDF(pasta);
  danfce.ImprimirINUTILIZACAOPDF(nullptr);
  // The request's Id without "ID", with the suffix of a voiding behind it. It ends in 12; an
  // ending of 99 would mean that the answer's Id had been used.
  EXPECT_EQ(danfce.ArquivoPDF(),
            QDir(pasta).filePath(QStringLiteral("351122233300018165001000000010000000012-procInutNFe.pdf")));
  QFile f(danfce.ArquivoPDF());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList p = Paginas(f.readAll());
  ASSERT_EQ(p.size(), 1);
  // State code 35 is printed as SP and the bare CNPJ digits are punctuated. The expected texts run
  // from the heading to the moment of receipt in the order of the page.
  EXPECT_TRUE(danfe::NaOrdem(
      p[0], {QStringLiteral("INUTILIZAÇÃO DE NUMERAÇÃO"), QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL"),
             QStringLiteral("11.222.333/0001-81"), QStringLiteral("SP"), QStringLiteral("Modelo 65"),
             QStringLiteral("de 10 a 12"), QStringLiteral("JUSTIFICATIVA"),
             QStringLiteral("Numeracao pulada por falha do sistema"),
             QStringLiteral("102 - Inutilizacao de numero homologado"), QStringLiteral("135250000077777"),
             QStringLiteral("11/03/2025 09:15:00")}));
  // The foot's credit line comes of the owner's settings, though no document was ever printed.
  EXPECT_TRUE(p[0].contains(QStringLiteral("Loja X - Ana"))) << qPrintable(p[0]);
  // The voiding row, each field from the answer.
  const auto inut = danfce.dmDanfe().DataSet(QStringLiteral("Inutilizacao"));
  ASSERT_EQ(inut->Linhas(), 1);
  const struct {
    const char* campo;
    const char* esperado;
  } campos[] = {
      {"ID", "351122233300018165001000000010000000099"}, {"CNPJ", "11.222.333/0001-81"}, {"nProt", "135250000077777"},
      {"Modelo", "65"}, {"Serie", "1"}, {"Ano", "25"}, {"nNFIni", "10"}, {"nNFFin", "12"},
      {"xJust", "Numeracao pulada por falha do sistema"}, {"versao", "4.00"},
      {"TpAmb", "HOMOLOGAÇÃO - SEM VALOR FISCAL"}, {"cStat", "102"},
      {"xMotivo", "Inutilizacao de numero homologado"}, {"cUF", "SP"}, {"verAplic", "SP_NFCE_PL_009_V400"},
  };
  // The values are compared as text, so integers such as the model, the series and the number
  // range can share one table with the texts. Their real types are checked separately by
  // ConfereTipos.
  for (const auto& c : campos)
    EXPECT_EQ(inut->Valor(0, QLatin1String(c.campo)).toString(), QString::fromUtf8(c.esperado)) << c.campo;
  EXPECT_EQ(inut->Valor(0, QStringLiteral("dhRecbto")).toDateTime(), QDateTime(QDate(2025, 3, 11), QTime(9, 15, 0)));
  // Sixteen letters for sixteen fields: three texts, five integers from the model to the last
  // number, four texts, the integer status, two texts and the moment of receipt.
  ConfereTipos(*inut, "Inutilizacao", "TTTIIIIITTTTITTD");
  // In production, and with a state code outside the table of states.
  kit.Inut->tpAmb = taProducao;
  kit.Inut->cUF = 99;
  // Preparing again refills the same data set, so the pointer taken before shows the new values
  // without another lookup. No file is written by this step.
  ASSERT_TRUE(danfce.dmDanfe().PrepareReportInutilizacao());
  EXPECT_EQ(inut->Valor(0, QStringLiteral("TpAmb")).toString(), QStringLiteral("PRODUÇÃO"));
  // State code 99 has no abbreviation, and the field is then blank; the preparation itself still
  // succeeds.
  EXPECT_EQ(inut->Valor(0, QStringLiteral("cUF")).toString(), QString());
  // The file is the one printed before the two changes, as the second preparation wrote none. Its
  // properties name the report and do not depend on the environment.
  const QString meta = danfe::Executa(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), danfce.ArquivoPDF()});
  for (const char* esperado : {"<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Inutilização de Numeração</rdf:li>",
                               "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>Inutilização de "
                               "Numeração</rdf:li>",
                               "<pdf:Keywords>Inutilização de Numeração</pdf:Keywords>"})
    EXPECT_TRUE(meta.contains(QString::fromUtf8(esperado))) << esperado << "\n" << meta.toStdString();
}

// Each report's template setting: empty, or naming a ".fr3" file (any letter case) that is missing, gives
// that report's own message with the setting as given; any other text is the template itself.
TEST(DanfeFR, CadaModeloVazioOuAusenteTemASuaMensagem)
{
  TKitNFeDANFCEFR danfce;
  TKitNFeFRClass& dm = danfce.dmDanfe();
  TNFe n;
  danfe::Autorizada(n);
  KitFalso kit;
  // Document, event and voiding answer are all supplied, so none of the three reports can fail for
  // want of data. What the loop sees raised comes from the template setting.
  kit.Notas = {&n};
  Cancelamento(kit.Eventos, n);
  TInutilizacaoDANFE inut;
  inut.IDInutilizacao = QStringLiteral("ID351122233300018165001000000010000000012");
  kit.Inut = inut;
  danfce.SetKitNFe(&kit);
  const QString ausente = QStringLiteral("/nao/existe/Modelo.fr3");
  const struct {
    const char* nome;
    // A pointer to the member lets one loop set the DANFE, the event or the voiding template in
    // turn, next to the call that prepares that same report.
    QString TKitNFeFRClass::*ajuste;
    std::function<void()> prepara;
    QString vazio, semArquivo;
  } casos[] = {
      {"DANFE", &TKitNFeFRClass::FastFile, [&] { dm.PrepareReport(&n); },
       QStringLiteral("Caminho do arquivo de impressão do DANFE não assinalado."),
       QStringLiteral("Caminho do arquivo de impressão do DANFE \"/nao/existe/Modelo.fr3\" inválido.")},
      {"evento", &TKitNFeFRClass::FastFileEvento, [&] { dm.PrepareReportEvento(nullptr); },
       QStringLiteral("Caminho do arquivo de impressão do EVENTO não assinalado."),
       QStringLiteral("Caminho do arquivo de impressão do EVENTO \"/nao/existe/Modelo.fr3\" inválido.")},
      {"inutilização", &TKitNFeFRClass::FastFileInutilizacao, [&] { dm.PrepareReportInutilizacao(); },
       QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado."),
       QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO \"/nao/existe/Modelo.fr3\" inválido.")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Blanks count as no setting at all, so the message is the one for an unassigned path and not
    // the one for a bad path.
    dm.*c.ajuste = QStringLiteral("   ");
    EXPECT_EQ(Mensagem<EKitNFeDANFEFR>(c.prepara), c.vazio);
    dm.*c.ajuste = ausente;
    EXPECT_EQ(Mensagem<EKitNFeDANFEFR>(c.prepara), c.semArquivo);
    // An ending in any letter case names a file.
    dm.*c.ajuste = QStringLiteral("/nao/existe/Modelo.Fr3");
    // The message quotes the setting letter for letter. The expected text is the lower-case
    // message with its ending exchanged, which also shows that the setting is not normalised on
    // the way.
    EXPECT_EQ(Mensagem<EKitNFeDANFEFR>(c.prepara), QString(c.semArquivo).replace(QStringLiteral(".fr3"), QStringLiteral(".Fr3")));
    // A text that is no file name is the template: it prepares.
    dm.*c.ajuste = QStringLiteral("<relatorio><banda/></relatorio>");
    EXPECT_EQ(Mensagem<EKitNFeDANFEFR>(c.prepara), QStringLiteral("(nada)"));
  }
  // The shipped templates, named in lower case, are loaded from their files.
  dm.FastFile = Modelo("NFCe_Pos.fr3");
  EXPECT_TRUE(dm.PrepareReport(&n));
  EXPECT_FALSE(dm.Preparado().Paginas.empty());
  // So is a template file whose name ends in capitals.
  const QString maiusculo = QDir(bvtest::TempDir()).filePath(QStringLiteral("NFCE_POS.FR3"));
  // QFile::copy refuses to overwrite, so a copy left by an earlier run would make the next
  // assertion fail.
  QFile::remove(maiusculo);
  ASSERT_TRUE(QFile::copy(Modelo("NFCe_Pos.fr3"), maiusculo));
  dm.FastFile = maiusculo;
  EXPECT_TRUE(dm.PrepareReport(&n));
  EXPECT_FALSE(dm.Preparado().Paginas.empty());
}

// A walk through one A4 layout's life: errors before it is set up, which documents an index
// selects, where the PDFs of a batch go, what their properties say, and what happens with an
// unknown field or an empty component.
TEST(DanfeFR, ModelosDocumentosDoComponenteEErros)
{
  // The three documents are read from the same golden file and so share one key; only the
  // recipients' names differ. File names built from the key therefore coincide until one of them
  // is given another key.
  TNFe a, b, c;
  NFeComItens(a, 1);
  NFeComItens(b, 1);
  NFeComItens(c, 1);
  b.Dest.xNome = QStringLiteral("Segundo destinatario");
  c.Dest.xNome = QStringLiteral("Terceiro destinatario");
  TKitNFeDANFEFR danfe;
  TKitNFeFRClass& dm = danfe.dmDanfe();
  // Before any preparation there is no report to hand out, and the answer is a null pointer, so a
  // caller has to prepare first.
  EXPECT_EQ(dm.GetPreparedReport(), nullptr);
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { dm.PrepareReport(&a); }),
            QStringLiteral("Caminho do arquivo de impressão do DANFE não assinalado."));
  dm.FastFileEvento = QStringLiteral("/nao/existe/Eventos.FR3");
  EXPECT_EQ(
      Mensagem<EKitNFeDANFEFR>([&] { dm.PrepareReportEvento(&a); }),
      QStringLiteral("Caminho do arquivo de impressão do EVENTO \"/nao/existe/Eventos.FR3\" inválido."));
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { dm.PrepareReportInutilizacao(); }),
            QStringLiteral("Caminho do arquivo de impressão de INUTILIZAÇÃO não assinalado."));
  // A setting that is not a file name is the template itself.
  dm.FastFile = QStringLiteral("<relatorio margens=\"0 0 0 0\"><banda><texto largura=\"100\" altura=\"5\">"
                               "DEST [Destinatario.\"XNome\"]</texto></banda></relatorio>");
  // The template is valid at this point and the document missing, so the layout turns to the
  // component. With none linked the message speaks of the component and no longer of the template.
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { dm.PrepareReport(nullptr); }),
            QStringLiteral("Propriedade KitNFe não assinalada."));
  // The event report needs the component even with a document given; the voiding report too.
  dm.FastFileEvento = QStringLiteral("<relatorio><banda/></relatorio>");
  dm.FastFileInutilizacao = QStringLiteral("<relatorio><banda/></relatorio>");
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { dm.PrepareReportEvento(&a); }),
            QStringLiteral("Propriedade KitNFe não assinalada."));
  EXPECT_EQ(Mensagem<EKitNFeDANFEFR>([&] { dm.PrepareReportInutilizacao(); }),
            QStringLiteral("Propriedade KitNFe não assinalada."));
  KitFalso kit;
  kit.Notas = {&a, &b, &c};
  danfe.SetKitNFe(&kit);
  // Index 0 stands for no document chosen: all three are prepared into one report, a page for
  // each. Index 2 below picks the second one, since the template layouts count from 1.
  danfe.IndexImpressaoIndividual = 0;
  ASSERT_TRUE(dm.PrepareReport(nullptr));
  ASSERT_EQ(dm.Preparado().Paginas.size(), 3u);
  danfe.IndexImpressaoIndividual = 2;
  ASSERT_TRUE(dm.PrepareReport(nullptr));
  ASSERT_EQ(dm.Preparado().Paginas.size(), 1u);
  EXPECT_EQ(dm.DataSet(QStringLiteral("Destinatario"))->Valor(0, QStringLiteral("XNome")).toString(),
            b.Dest.xNome);

  // One PDF per document, each named after its key, in a folder made for them.
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("lote/pdf"));
  QDir(pasta).removeRecursively();
  danfe.SetPathPDF(pasta);
  // With its own key the first document gets its own file. The other two still share the golden
  // key, so the third one's PDF takes the place of the second one's and is the file reported at
  // the end.
  a.infNFe.ID = QStringLiteral("NFe35250311222333000181550010000050021202553110");
  danfe.ImprimirDANFEPDF(nullptr);
  EXPECT_EQ(danfe.ArquivoPDF(), QDir(pasta).filePath(Chave(c) + QStringLiteral("-nfe.pdf")));
  EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(Chave(a) + QStringLiteral("-nfe.pdf"))));
  // The run moves the index along the list and leaves it on the third document. The next run,
  // without a document again, still goes over the whole list.
  EXPECT_EQ(danfe.IndexImpressaoIndividual, 3);
  // A name with a folder of its own: every document's PDF under it, in a folder made for it, the last one
  // remaining.
  const QString nomeada = QDir(bvtest::TempDir()).filePath(QStringLiteral("lote/nomeado"));
  QDir(nomeada).removeRecursively();
  // The name carries its own folder, which takes the place of the PDF folder, and ".pdf" is added
  // to it. The three documents are all written to that one name, so what remains is the third
  // one's content.
  danfe.SetNomeDocumento(nomeada + QStringLiteral("/lote"));
  danfe.ImprimirDANFEPDF(nullptr);
  EXPECT_EQ(danfe.ArquivoPDF(), QDir(nomeada).filePath(QStringLiteral("lote.pdf")));
  EXPECT_EQ(QDir(nomeada).entryList(QDir::Files), QStringList{QStringLiteral("lote.pdf")});
  {
    QFile f(danfe.ArquivoPDF());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(danfe::TextoDoPdf(f.readAll()).contains(c.Dest.xNome));
  }
  // The PDF's title, subject and keywords name the report; its author, creator and producer are the system.
  danfe.Sistema = QStringLiteral("Loja & Cia Sistemas");
  danfe.ImprimirDANFEPDF(&a);
  const QString meta = danfe::Executa(QStringLiteral("pdfinfo"), {QStringLiteral("-meta"), danfe.ArquivoPDF()});
  for (const char* esperado :
       {"<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>Nota Fiscal Eletrônica</rdf:li>",
        "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>Nota Fiscal Eletrônica</rdf:li>",
        "<pdf:Keywords>Nota Fiscal Eletrônica</pdf:Keywords>", "<dc:creator><rdf:Seq><rdf:li>Loja &amp; Cia Sistemas</rdf:li>",
        "<pdf:Producer>Loja &amp; Cia Sistemas</pdf:Producer>", "<xmp:CreatorTool>Loja &amp; Cia Sistemas</xmp:CreatorTool>"})
    EXPECT_TRUE(meta.contains(QString::fromUtf8(esperado))) << esperado << "\n" << meta.toStdString();
  // A field no data set has is an error of the template.
  dm.FastFile =
      QStringLiteral("<relatorio><banda><texto>[Destinatario.\"Nada\"]</texto></banda></relatorio>");
  // The field name is resolved while the report is prepared, so a misspelt field in a template
  // stops the print instead of leaving a hole on the page.
  EXPECT_THROW(dm.PrepareReport(&a), bv::report::ERelatorio);

  // A component without documents prepares nothing: no file is written and none is named.
  KitFalso semNotas;
  TKitNFeDANFCEFR vazio;
  vazio.SetKitNFe(&semNotas);
  vazio.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
  const QString pastaVazia = QDir(bvtest::TempDir()).filePath(QStringLiteral("lote/vazio"));
  QDir(pastaVazia).removeRecursively();
  vazio.SetPathPDF(pastaVazia);
  // Nothing to print is answered with false, unlike a missing component, which raises. The PDF
  // print relies on this to end quietly, with no file and no file name.
  EXPECT_FALSE(vazio.dmDanfe().PrepareReport(nullptr));
  EXPECT_NO_THROW(vazio.ImprimirDANFEPDF(nullptr));
  EXPECT_TRUE(vazio.ArquivoPDF().isEmpty());
  EXPECT_TRUE(QDir(pastaVazia).entryList(QDir::Files).isEmpty());
}

// The roll layout without a document prints the linked component's: the first one, or one PDF each.
TEST(DanfeFR, RoloSemDocumentoUsaOsDoComponente)
{
  TNFe a, b;
  danfe::Autorizada(a);
  danfe::Autorizada(b);
  // A second key keeps the two PDFs apart, because this layout writes one file per document and
  // names it after the key.
  b.infNFe.ID = QStringLiteral("NFe35250311222333000181650010000050021202553119");
  b.Dest.xNome = QStringLiteral("Segundo destinatario");
  TKitNFeDANFCeFortes rolo;
  rolo.LarguraBobina = 302;
  KitFalso kit;
  kit.Notas = {&a, &b};
  rolo.SetKitNFe(&kit);
  // The addresses are compared: the layout hands back the component's own document, not a copy. A
  // document given as an argument is taken as it is, even while the component has others.
  EXPECT_EQ(&rolo.AtribuirNFe(nullptr), &a);
  EXPECT_EQ(&rolo.AtribuirNFe(&b), &b);
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("rolo/pdf"));
  rolo.SetPathPDF(pasta);
  rolo.ImprimirDANFEPDF(nullptr);
  EXPECT_EQ(rolo.ArquivoPDF(), QDir(pasta).filePath(Chave(b) + QStringLiteral("-nfe.pdf")));
  EXPECT_TRUE(QFileInfo::exists(QDir(pasta).filePath(Chave(a) + QStringLiteral("-nfe.pdf"))));
  // This layout leaves the index at 0 after a run over the whole list, where the template-based A4
  // layout leaves it on its last document.
  EXPECT_EQ(rolo.IndexImpressaoIndividual, 0);
  // An empty list reports its missing first document; no file is named.
  kit.Notas.clear();
  EXPECT_ANY_THROW(rolo.AtribuirNFe(nullptr));
  // The three calls need a first document and so raise when the list is empty. A call that returns
  // is reported as a failure, and an exception of another class is not caught here and fails the
  // test too.
  for (const auto& imprime : {std::function<void()>([&] { rolo.AtribuirNFe(nullptr); }),
                              std::function<void()>([&] { rolo.ImprimirDANFE(nullptr); }),
                              std::function<void()>([&] { rolo.ImprimirEVENTOPDF(nullptr); })}) {
    try {
      imprime();
      ADD_FAILURE() << "no failure";
    } catch (const EKitDANFE& e) {
      EXPECT_EQ(e.Message(), QStringLiteral("Componente KitNFe não atribuído"));
    }
  }
  // The PDF print runs over the documents one by one, so an empty list is simply no work. The file
  // name reported by the earlier run has to be gone, or a caller would take the old PDF for a new
  // one.
  rolo.ImprimirDANFEPDF(nullptr);
  EXPECT_TRUE(rolo.ArquivoPDF().isEmpty());
}

// The template roll layout without a document writes the component's documents into one PDF named after the
// last; the stream form still makes the PDF folder; each prepared report is offered only with its template set.
TEST(DanfeFR, RoloDeModeloSemDocumentoNumSoPdfERelatoriosPreparados)
{
  TNFe a, b;
  danfe::Autorizada(a);
  danfe::Autorizada(b);
  b.infNFe.ID = QStringLiteral("NFe35250311222333000181650010000050021202553119");
  b.Dest.xNome = QStringLiteral("Segundo destinatario");
  KitFalso kit;
  kit.Notas = {&a, &b};
  Cancelamento(kit.Eventos, a);
  TInutilizacaoDANFE inut;
  inut.IDInutilizacao = QStringLiteral("ID351122233300018165001000000010000000012");
  kit.Inut = inut;
  TKitNFeDANFCEFR danfce;
  danfce.SetKitNFe(&kit);
  TKitNFeFRClass& dm = danfce.dmDanfe();
  dm.FastFile = Modelo("NFCe_Pos.fr3");
  const QString pasta = QDir(bvtest::TempDir()).filePath(QStringLiteral("rolo-modelo/pdf"));
  QDir(pasta).removeRecursively();
  danfce.SetPathPDF(pasta);
  danfce.ImprimirDANFEPDF(nullptr);
  EXPECT_EQ(danfce.ArquivoPDF(), QDir(pasta).filePath(Chave(b) + QStringLiteral("-nfe.pdf")));
  // One file for two documents is what sets the template roll layout apart from the other roll
  // layout, which writes one per document. It bears the key of the last document.
  EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{Chave(b) + QStringLiteral("-nfe.pdf")});
  {
    QFile f(danfce.ArquivoPDF());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The pages are joined before the search, so it does not matter where one document ends; the
    // first recipient merely has to come before the second.
    EXPECT_TRUE(danfe::NaOrdem(Paginas(f.readAll()).join(u'\n'), {a.Dest.xNome, b.Dest.xNome}));
  }
  // Into a stream: no file, the folder made all the same.
  const QString outra = QDir(bvtest::TempDir()).filePath(QStringLiteral("rolo-modelo/fluxo"));
  QDir(outra).removeRecursively();
  danfce.SetPathPDF(outra);
  QBuffer fluxo;
  fluxo.open(QIODevice::WriteOnly);
  // Writing to a stream leaves the folder empty but does create it, so code that later puts a file
  // there finds it in place. The first bytes show that the stream received a PDF.
  danfce.ImprimirDANFEPDF(fluxo, &a);
  EXPECT_TRUE(fluxo.data().startsWith("%PDF"));
  EXPECT_TRUE(QFileInfo(outra).isDir());
  EXPECT_TRUE(QDir(outra).entryList(QDir::Files).isEmpty());

  const struct {
    const char* relatorio;
    QString TKitNFeFRClass::*ajuste;
    const char* modelo;
    std::function<const bv::report::RelatorioPreparado*()> preparado;
  } casos[] = {
      {"DANFE", &TKitNFeFRClass::FastFile, "NFCe_Pos.fr3", [&] { return danfce.PreparedReport(); }},
      {"evento", &TKitNFeFRClass::FastFileEvento, "EventosNFCe.fr3", [&] { return danfce.PreparedReportEvento(); }},
      {"inutilização", &TKitNFeFRClass::FastFileInutilizacao, "INUTILIZACAONFCE.fr3",
       [&] { return danfce.PreparedReportInutilizacao(); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.relatorio);
    // All three settings are tried blank first. A null answer is then expected even for the DANFE,
    // which this layout has prepared before, so an old report is not offered once its template is
    // gone.
    dm.*c.ajuste = QStringLiteral("  ");
    EXPECT_EQ(c.preparado(), nullptr);
    dm.*c.ajuste = Modelo(c.modelo);
    const bv::report::RelatorioPreparado* r = c.preparado();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->Paginas.empty());
  }
}

// With the per-document folder the layout asks the component for the folder of the document it prints:
// the template layouts count that document from 1, the others from 0; without documents the folder stays.
TEST(DanfeFR, PastaDoPdfPorDocumento)
{
  struct KitPastas : KitFalso {
    // Answers with the starting folder plus the document's number. The resulting path thus tells
    // which document the layout passed in and what folder it started from.
    QString PathPDFDANFE(const QString& PastaInicial, const TNFe& NFe) override
    {
      return PastaInicial + QString::number(NFe.Ide.nNF);
    }
  };
  TNFe a, b;
  danfe::Autorizada(a);
  danfe::Autorizada(b);
  // The numbers have to differ, as they are the only trace of the chosen document in the path.
  b.Ide.nNF = a.Ide.nNF + 1;
  const QString na = QString::number(a.Ide.nNF), nb = QString::number(b.Ide.nNF);
  KitPastas kitFr, kitRolo;
  TKitNFeDANFCEFR fr;
  TKitNFeDANFCeFortes rolo;
  fr.SetKitNFe(&kitFr);
  rolo.SetKitNFe(&kitRolo);
  const struct {
    TKitDFeDANFeReport* layout;
    KitPastas* kit;
    bool separa;
    int indice;
    std::vector<const TNFe*> notas;
    QString pasta;
    // The index expected after the folder was asked for. A template layout at 0 moves to 1, its
    // first document; the other layout counts from 0 and stays where it is.
    int indiceDepois;
  } casos[] = {
      {&fr, &kitFr, true, 0, {&a, &b}, "/tmp/pdfs/" + na + "/", 1},
      {&fr, &kitFr, true, 2, {&a, &b}, "/tmp/pdfs/" + nb + "/", 2},
      {&fr, &kitFr, false, 2, {&a, &b}, "/tmp/pdfs/", 2},
      {&fr, &kitFr, true, 0, {}, "/tmp/pdfs/", 0},
      {&rolo, &kitRolo, true, 0, {&a, &b}, "/tmp/pdfs/" + na + "/", 0},
      {&rolo, &kitRolo, true, 1, {&a, &b}, "/tmp/pdfs/" + nb + "/", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.layout->NomeClasse().toStdString() << " " << c.indice << " " << c.separa);
    c.kit->Notas = c.notas;
    // Given without a final slash, which the layout adds itself. That is why even the rows that do
    // not ask the component expect "/tmp/pdfs/".
    c.layout->SetPathPDF(QStringLiteral("/tmp/pdfs"));
    c.layout->UsaSeparadorPathPDF = c.separa;
    c.layout->IndexImpressaoIndividual = c.indice;
    // Asking for the folder is what moves a template layout from index 0 to 1, so the index can be
    // checked only after this call.
    EXPECT_EQ(c.layout->PathPDF(), c.pasta);
    EXPECT_EQ(c.layout->IndexImpressaoIndividual, c.indiceDepois);
  }
}

// The event row by the event's type: the correction letter's texts broken where the line-break character
// is, the interested party's document and authorisation, the failed delivery's own justification.
TEST(DanfeFR, EventoPeloSeuTipo)
{
  TNFe n;
  danfe::Autorizada(n);
  const struct {
    const char* nome;
    std::function<void(TInfEvento&)> prepara;
    QString xJust, xCondUso, xCorrecao;
  } casos[] = {
      {"carta de correção",
       [](TInfEvento& e) {
         e.tpEvento = teCCe;
         // The condition text has a colon and a bar. The row is expected to hold a break after the
         // colon and another between the bar, which stays, and the second clause. In the
         // correction text below, the bar itself gives way to the break.
         e.detEvento.SetxCondUso(QStringLiteral("Uso regulado com: I - valores|II - dados"));
         e.detEvento.xCorrecao = QStringLiteral("Endereço|Bairro");
       },
       QString(), QStringLiteral("Uso regulado com:\r I - valores|\rII - dados"), QStringLiteral("Endereço\rBairro")},
      {"ator interessado com CPF",
       [](TInfEvento& e) {
         e.tpEvento = teAtorInteressadoNFe;
         e.detEvento.autXML.New()->CNPJCPF = QStringLiteral("12345678909");
         // The authorisation is printed by its number, 1 for the value set here. With the value
         // for "not informed" the whole part after the document is left out, dash included, as the
         // next case shows.
         e.detEvento.tpAutorizacao = taPermite;
         e.detEvento.SetxCondUso(QStringLiteral("Condição"));
       },
       QStringLiteral("CPF: 12345678909 - Tipo Autorização: 1"), QStringLiteral("Condição"), QString()},
      {"ator interessado com CNPJ, autorização não informada",
       [](TInfEvento& e) {
         e.tpEvento = teAtorInteressadoNFe;
         e.detEvento.autXML.New()->CNPJCPF = QStringLiteral("11222333000181");
         e.detEvento.tpAutorizacao = taNaoInformar;
         e.detEvento.SetxCondUso(QStringLiteral("Condição"));
       },
       QStringLiteral("CNPJ: 11222333000181"), QStringLiteral("Condição"), QString()},
      // Any document shorter than a CNPJ is a CPF; without one the line names a CNPJ.
      {"ator interessado com documento de 13 caracteres",
       [](TInfEvento& e) {
         e.tpEvento = teAtorInteressadoNFe;
         // Thirteen characters, one short of a CNPJ. The line calls it a CPF and prints it as it
         // is, without punctuation, so the length decides the label and nothing checks the number.
         e.detEvento.autXML.New()->CNPJCPF = QStringLiteral("1122233300018");
         e.detEvento.tpAutorizacao = taNaoInformar;
       },
       QStringLiteral("CPF: 1122233300018"), QString(), QString()},
      {"ator interessado sem documento",
       [](TInfEvento& e) {
         e.tpEvento = teAtorInteressadoNFe;
         e.detEvento.autXML.New()->CNPJCPF = QString();
         e.detEvento.tpAutorizacao = taNaoInformar;
       },
       QStringLiteral("CNPJ: "), QString(), QString()},
      {"insucesso de entrega",
       [](TInfEvento& e) {
         e.tpEvento = teInsucessoEntregaNFe;
         // Both justifications are filled so that a row taking the general one would be noticed;
         // for a failed delivery the reason of its own has to win.
         e.detEvento.xJust = QStringLiteral("não usada");
         e.detEvento.xJustMotivo = QStringLiteral("Destinatário ausente");
       },
       QStringLiteral("Destinatário ausente"), QString(), QString()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    KitFalso kit;
    Cancelamento(kit.Eventos, n);
    TInfEvento& e = kit.Eventos.Evento.Items(0)->InfEvento;
    // Cancelamento wrote a justification that would otherwise stand in the row of types that have
    // none of their own, such as the correction letter, whose expected text is empty.
    e.detEvento.xJust.clear();
    c.prepara(e);
    TKitNFeDANFCEFR danfce;
    danfce.SetKitNFe(&kit);
    danfce.dmDanfe().FastFileEvento = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(danfce.dmDanfe().PrepareReportEvento(&n));
    // The values are read from the prepared data set, not from a page. The template is a single
    // empty band, which is enough, because the sets are filled whatever the template uses.
    const auto ev = danfce.dmDanfe().DataSet(QStringLiteral("Eventos"));
    ASSERT_EQ(ev->Linhas(), 1);
    EXPECT_EQ(ev->Valor(0, QStringLiteral("xJust")).toString(), c.xJust);
    EXPECT_EQ(ev->Valor(0, QStringLiteral("xCondUso")).toString(), c.xCondUso);
    EXPECT_EQ(ev->Valor(0, QStringLiteral("xCorrecao")).toString(), c.xCorrecao);
  }
}

// The event row's fields from the event and its answer, the key's parts by position.
TEST(DanfeFR, OsCamposDoEventoEDaSuaResposta)
{
  TNFe n;
  danfe::Autorizada(n);
  KitFalso kit;
  Cancelamento(kit.Eventos, n);
  TInfEvento& e = kit.Eventos.Evento.Items(0)->InfEvento;
  // Only chNFe gets this key; the Id keeps the golden one, so the row's key and its parts are seen
  // to come from chNFe. Read by position it holds 2503 for year and month, shown as 03/25, model
  // 65, series 007 and number 000000102.
  e.chNFe = QStringLiteral("35250311222333000181650070000001021123456789");
  e.SetcOrgao(91);
  TKitNFeDANFCEFR danfce;
  danfce.SetKitNFe(&kit);
  danfce.dmDanfe().FastFileEvento = QStringLiteral("<relatorio><banda/></relatorio>");
  ASSERT_TRUE(danfce.dmDanfe().PrepareReportEvento(&n));
  const auto ev = danfce.dmDanfe().DataSet(QStringLiteral("Eventos"));
  ASSERT_EQ(ev->Linhas(), 1);
  const struct {
    const char* campo;
    QVariant esperado;
  } campos[] = {
      {"DescricaoTipoEvento", QStringLiteral("CANCELAMENTO DE NF-e")},
      {"Modelo", QStringLiteral("65")},
      {"Serie", QStringLiteral("007")},
      {"Numero", QStringLiteral("000000102")},
      {"MesAno", QStringLiteral("03/25")},
      {"Barras", QStringLiteral("35250311222333000181650070000001021123456789")},
      {"ChaveAcesso", QStringLiteral("3525 0311 2223 3300 0181 6500 7000 0001 0211 2345 6789")},
      {"cOrgao", 91},
      {"tpAmb", QStringLiteral("HOMOLOGAÇÃO - SEM VALOR FISCAL")},
      {"dhEvento", QDateTime(QDate(2025, 3, 10), QTime(15, 0, 0))},
      {"TipoEvento", QStringLiteral("110111")},
      {"DescEvento", QStringLiteral("Cancelamento")},
      {"nSeqEvento", 1},
      {"versaoEvento", QStringLiteral("1.00")},
      {"cStat", 135},
      {"xMotivo", QStringLiteral("Evento registrado e vinculado a NF-e")},
      {"nProt", QStringLiteral("135250000099999")},
      {"dhRegEvento", QDateTime(QDate(2025, 3, 10), QTime(15, 0, 5))},
      {"xJust", QStringLiteral("Cliente desistiu da compra no caixa")},
  };
  for (const auto& c : campos)
    EXPECT_EQ(ev->Valor(0, QLatin1String(c.campo)).toString(), c.esperado.toString()) << c.campo;
  // The three texts of rule J are byte fields of the templates; the engine prints them as the text they hold.
  ConfereTipos(*ev, "Eventos", "TTTTTTTITDTTITITTDTTT");
  // The variable e refers to the event inside the kit, so the change reaches the next preparation.
  // The set is refilled in place and is read through the pointer taken before.
  e.tpAmb = taProducao;
  ASSERT_TRUE(danfce.dmDanfe().PrepareReportEvento(&n));
  EXPECT_EQ(ev->Valor(0, QStringLiteral("tpAmb")).toString(), QStringLiteral("PRODUÇÃO"));
}

// The invoice block of the A4 DANFE: from version 4.00 only with an invoice number, before it by the
// payment indicator.
TEST(DanfeFR, FaturaDoDanfeA4)
{
  TNFe n;
  danfe::Autorizada(n);
  // The amounts are present in every case, so whether they reach the row depends on the invoice
  // number alone and not on missing data.
  n.Cobr.Fat.vOrig = Currency(100);
  n.Cobr.Fat.vDesc = Currency(10);
  n.Cobr.Fat.vLiq = Currency(90);
  const struct {
    double versao;
    TpcnIndicadorPagamento indPag;
    const char* nFat;
    bool exibe;
    // Number of rows expected, 0 or 1. Under layout 3.10 a cash or a term payment makes a row
    // without an invoice number, while the "others" indicator needs one; under 4.00 the indicator
    // makes no row by itself.
    int linhas;
    const char* pagamento;
  } casos[] = {
      {4.0, ipVista, "", true, 0, ""},
      {4.0, ipVista, "001", true, 1, "DADOS DA FATURA"},
      {4.0, ipVista, "001", false, 0, ""},
      {3.10, ipVista, "", true, 1, "PAGAMENTO À VISTA"},
      {3.10, ipPrazo, "", true, 1, "PAGAMENTO A PRAZO"},
      {3.10, ipOutras, "", true, 0, ""},
      {3.10, ipOutras, "7", true, 1, "OUTROS"},
      {3.10, ipNenhum, "", true, 1, ""}, // a row, without a payment text
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.versao << " " << int(c.indPag) << " " << c.nFat << " " << c.exibe);
    TNFe d;
    d = n;
    d.infNFe.Versao = c.versao;
    // Indicator and number are set on a copy for each case, as the table mixes them freely: the
    // last row has neither a payment indicator nor a number and still yields a row.
    d.Ide.indPag = c.indPag;
    d.Cobr.Fat.nFat = QString::fromLatin1(c.nFat);
    TKitNFeDANFEFR a4;
    a4.ExibeCampoFatura = c.exibe;
    a4.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(a4.dmDanfe().PrepareReport(&d));
    const auto fatura = a4.dmDanfe().DataSet(QStringLiteral("Fatura"));
    ASSERT_EQ(fatura->Linhas(), c.linhas);
    if (c.linhas) {
      EXPECT_EQ(fatura->Valor(0, QStringLiteral("Pagamento")).toString(), QString::fromUtf8(c.pagamento));
      EXPECT_EQ(fatura->Valor(0, QStringLiteral("nFat")).toString(), QString::fromLatin1(c.nFat));
      EXPECT_EQ(fatura->Valor(0, QStringLiteral("iForma")).toInt(), int(c.indPag));
      // The invoice's amounts only with its number.
      const bool comNumero = *c.nFat != 0;
      for (const auto& [campo, valor] : {std::pair{"vOrig", 100.0}, std::pair{"vDesc", 10.0}, std::pair{"vLiq", 90.0}}) {
        const QVariant v = fatura->Valor(0, QLatin1String(campo));
        // A row made by the payment indicator alone leaves the amounts unwritten instead of
        // writing zeros, so the template can tell an invoice of nothing from no invoice. The
        // document does hold 100, 10 and 90 in that case.
        EXPECT_EQ(v.isNull(), !comNumero) << campo;
        if (comNumero) EXPECT_DOUBLE_EQ(v.toDouble(), valor) << campo;
      }
    }
  }
}

// The invoice and the duplicates are the A4 DANFE's: a DANFCe leaves both sets empty whatever the document holds.
TEST(DanfeFR, ODanfceNaoTemFaturaNemDuplicatas)
{
  TNFe n;
  danfe::Autorizada(n);
  n.infNFe.Versao = 4.0;
  n.Cobr.Fat.nFat = QStringLiteral("001");
  n.Cobr.Fat.vOrig = Currency(100);
  // One duplicate and one numbered invoice are enough: the roll layout has to ignore both, and the
  // A4 layout prepared afterwards from the same document proves that the data were there to be
  // shown.
  n.Cobr.Dup.New()->nDup = QStringLiteral("001");
  TKitNFeDANFCEFR nfce;
  nfce.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
  ASSERT_TRUE(nfce.dmDanfe().PrepareReport(&n));
  EXPECT_EQ(nfce.dmDanfe().DataSet(QStringLiteral("Fatura"))->Linhas(), 0);
  EXPECT_EQ(nfce.dmDanfe().DataSet(QStringLiteral("Duplicatas"))->Linhas(), 0);
  // The same document on an A4 DANFE showing both has a row in each.
  TKitNFeDANFEFR a4;
  a4.ExibeCampoFatura = true;
  a4.ExibeCampoDuplicata = true;
  a4.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
  ASSERT_TRUE(a4.dmDanfe().PrepareReport(&n));
  EXPECT_EQ(a4.dmDanfe().DataSet(QStringLiteral("Fatura"))->Linhas(), 1);
  EXPECT_EQ(a4.dmDanfe().DataSet(QStringLiteral("Duplicatas"))->Linhas(), 1);
}

// Each owner margin above zero replaces the template's; zero or less keeps it.
TEST(DanfeFR, MargensDoComponenteSobreAsDoModelo)
{
  TNFe n;
  danfe::Autorizada(n);
  const struct {
    double esquerda, superior;
    double x, y; // where the template's first text lands, in mm
  } casos[] = {{0, 0, 7, 9}, {12, 0, 12, 9}, {-1, 15, 7, 15}, {3, 4, 3, 4}};
  // The text has no position of its own, so it lands where the left and top margins end. The
  // template's margins are 7 on the left and 9 at the top: (12, 0) moves the text to x 12 and
  // keeps y 9, and (-1, 15) keeps x 7 and moves y to 15.
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.esquerda << " " << c.superior);
    TKitNFeDANFCEFR danfce;
    danfce.MargemEsquerda = c.esquerda;
    danfce.MargemSuperior = c.superior;
    danfce.MargemDireita = danfce.MargemInferior = 0;
    danfce.dmDanfe().FastFile = QStringLiteral("<relatorio margens=\"7 5 9 5\"><banda><texto largura=\"40\" "
                                               "altura=\"5\">DANFE</texto></banda></relatorio>");
    ASSERT_TRUE(danfce.dmDanfe().PrepareReport(&n));
    const auto& paginas = danfce.dmDanfe().Preparado().Paginas;
    ASSERT_FALSE(paginas.empty());
    ASSERT_FALSE(paginas[0].Itens.empty());
    EXPECT_NEAR(paginas[0].Itens[0].Area.x(), c.x, 0.01);
    EXPECT_NEAR(paginas[0].Itens[0].Area.y(), c.y, 0.01);
  }
  // The right and bottom margins: a roll page ends its bottom margin below its last band, and a right margin
  // that leaves the page no width refuses it.
  const struct {
    double direita, inferior;
    double altura; // of the roll page, in mm; 0: the page is refused
  } outras[] = {{0, 0, 20}, {-1, 8, 23}, {0, -1, 20}, {43, 0, 0}};
  // The roll page's height is top margin, band and bottom margin: 9 + 6 + 5 = 20 with the
  // template's values, and 9 + 6 + 8 = 23 with an owner's bottom margin of 8. A right margin of 43
  // leaves 50 - 7 - 43 = 0 of width.
  for (const auto& c : outras) {
    SCOPED_TRACE(testing::Message() << c.direita << " " << c.inferior);
    TKitNFeDANFCEFR danfce;
    danfce.MargemEsquerda = danfce.MargemSuperior = 0;
    danfce.MargemDireita = c.direita;
    danfce.MargemInferior = c.inferior;
    danfce.dmDanfe().FastFile = QStringLiteral("<relatorio largura=\"50\" altura=\"0\" margens=\"7 5 9 5\"><banda "
                                               "altura=\"6\"><texto largura=\"40\" altura=\"5\">DANFE</texto></banda>"
                                               "</relatorio>");
    if (c.altura == 0) {
      EXPECT_THROW(danfce.dmDanfe().PrepareReport(&n), bv::report::ERelatorio);
      continue;
    }
    ASSERT_TRUE(danfce.dmDanfe().PrepareReport(&n));
    const auto& paginas = danfce.dmDanfe().Preparado().Paginas;
    ASSERT_EQ(paginas.size(), 1u);
    EXPECT_NEAR(paginas[0].Altura, c.altura, 0.01);
  }
  // A right margin of zero keeps the template's, here one that leaves the page no width.
  TKitNFeDANFCEFR estreito;
  estreito.MargemEsquerda = estreito.MargemSuperior = estreito.MargemDireita = estreito.MargemInferior = 0;
  estreito.dmDanfe().FastFile = QStringLiteral("<relatorio largura=\"50\" altura=\"0\" margens=\"7 43 9 5\"><banda "
                                               "altura=\"6\"><texto largura=\"40\" altura=\"5\">DANFE</texto></banda>"
                                               "</relatorio>");
  // Here the 43 comes from the template and the owner's margins are zero. Were a zero taken as a
  // margin of nothing, the page would have 43 of width and no exception would come.
  EXPECT_THROW(estreito.dmDanfe().PrepareReport(&n), bv::report::ERelatorio);
}

// The data-set rules that depend on the owner (the A4 DANFE or the DANFCe), the protocol box by emission
// type and answer, the watermark lines and the texts of the settings.
TEST(DanfeFR, RegrasPorDonoEmissaoEResposta)
{
  TNFe n;
  danfe::Autorizada(n);
  using Prepara = std::function<void(TNFe&, TKitDFeDANFeReport&)>;
  // The cast is to a reference, so using it on a roll layout throws std::bad_cast. Rows that call
  // it therefore have to be marked as A4 rows.
  const auto a4 = [](TKitDFeDANFeReport& l) -> TKitNFeDANFEFR& { return dynamic_cast<TKitNFeDANFEFR&>(l); };
  // The date is taken from the document, so the stub's expected text holds even if the golden
  // file's date is changed.
  const QString emissao = bv::ToQDateTime(double(n.Ide.dEmi)).date().toString(QStringLiteral("dd/MM/yyyy"));
  struct Caso {
    const char* nome;
    bool ehA4;
    Prepara prepara;
    const char* conjunto;
    const char* campo;
    QVariant esperado;
  } casos[] = {
      {"A4 number formatted", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Identificacao", "NNF",
       QStringLiteral("000.000.102")},
      {"A4 number as it is", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).FormatarNumeroDocumento = false; },
       "Identificacao", "NNF", QStringLiteral("102")},
      {"DANFCe number", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Identificacao", "NNF", QStringLiteral("102")},
      {"stub summary", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "ResumoCanhoto",
       QStringLiteral("Emissão: ") + emissao + QStringLiteral("  Dest/Reme: Maria da Silva  Valor Total: 53,40")},
      {"stub text of its own", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).TextoResumoCanhoto = QStringLiteral("RECEBI"); },
       "Parametros", "ResumoCanhoto", QStringLiteral("RECEBI")},
      {"no stub summary", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).ExibeResumoCanhoto = false; }, "Parametros",
       "ResumoCanhoto", QString()},
      {"DANFCe has no stub", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "ResumoCanhoto", QString()},
      {"discount in percent", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).ImprimeDescPorPercentual = true; },
       "Parametros", "Desconto", QStringLiteral("%")},
      {"discount in value", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "Desconto", QStringLiteral("VALOR")},
      {"discount in value on the A4", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "Desconto",
       QStringLiteral("VALOR")},
      {"net total", false, [](TNFe&, TKitDFeDANFeReport& l) { l.ImprimeTotalLiquido = true; }, "Parametros",
       "TotalLiquido", QStringLiteral("LÍQUIDO")},
      {"QR code beside: DANFCe only", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "QrCodeLateral", QString()},
      {"contingency key", true, [](TNFe& d, TKitDFeDANFeReport&) { d.Ide.tpEmis = teContingencia; }, "Parametros",
       "Contingencia_Descricao", QStringLiteral("DADOS DA NF-E")},
      {"DPEC with protocol", true, [](TNFe& d, TKitDFeDANFeReport&) { d.Ide.tpEmis = teDPEC; }, "Parametros",
       "Contingencia_Descricao", QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")},
      {"DPEC without protocol", true,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         // With no protocol of the document, a DPEC emission shows the owner's protocol setting in
         // the box. The text is printed whole, hyphen included, and the box changes its label to
         // the registration number.
         d.Ide.tpEmis = teDPEC;
         d.procNFe.nProt.clear();
         l.Protocolo = QStringLiteral("REG-1");
       },
       "Parametros", "Contingencia_Valor", QStringLiteral("REG-1")},
      {"DPEC without protocol: its label", true,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.tpEmis = teDPEC;
         d.procNFe.nProt.clear();
       },
       "Parametros", "Contingencia_Descricao", QStringLiteral("NÚMERO DE REGISTRO DPEC")},
      {"denied", false, [](TNFe& d, TKitDFeDANFeReport&) { d.procNFe.cStat = 302; }, "Parametros",
       "Contingencia_Descricao", QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO")},
      {"cancelled by the owner", false, [](TNFe&, TKitDFeDANFeReport& l) { l.Cancelada = true; }, "Parametros",
       "Contingencia_Descricao", QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO")},
      {"no authorisation", false, [](TNFe& d, TKitDFeDANFeReport&) { d.procNFe.nProt.clear(); }, "Parametros",
       "Contingencia_Valor", QStringLiteral("NFe sem Autorização de Uso da SEFAZ")},
      {"cancelled watermark", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         // The environment is set to production because homologation adds a line of its own to the
         // watermark, and the text is compared whole.
         d.Ide.tpAmb = taProducao;
         d.procNFe.cStat = 135;
       },
       "Parametros", "Mensagem0", QStringLiteral("NFE CANCELADA\n\r")},
      {"denied watermark", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.tpAmb = taProducao;
         d.procNFe.cStat = 301;
       },
       "Parametros", "Mensagem0", QStringLiteral("NFe DENEGADA pelo Fisco\n\r")},
      {"simplified print", true,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.tpAmb = taProducao;
         d.Ide.tpImp = tiSimplificado;
       },
       "Parametros", "Mensagem0", QStringLiteral("EMISSÃO NORMAL\n\r")},
      {"the A4's own watermark", true,
       [&](TNFe& d, TKitDFeDANFeReport& l) {
         d.Ide.tpAmb = taProducao;
         a4(l).MarcaDaguaMSG = QStringLiteral("CÓPIA");
       },
       "Parametros", "Mensagem0", QStringLiteral("CÓPIA")},
      {"a document without its key: the watermark alone", true,
       [&](TNFe& d, TKitDFeDANFeReport& l) {
         // Without its Id the document would, in this environment and without protocol, earn both
         // the homologation and the missing-authorisation lines. The expected text has neither:
         // what is left is the layout's own watermark.
         d.infNFe.ID.clear();
         d.Ide.tpAmb = taHomologacao;
         d.procNFe.nProt.clear();
         a4(l).MarcaDaguaMSG = QStringLiteral("CÓPIA");
       },
       "Parametros", "Mensagem0", QStringLiteral("CÓPIA")},
      {"a document without its key: no stub summary", true, [](TNFe& d, TKitDFeDANFeReport&) { d.infNFe.ID.clear(); },
       "Parametros", "ResumoCanhoto", QString()},
      {"source of the tributes", false, [](TNFe&, TKitDFeDANFeReport& l) { l.FonteTributos = QStringLiteral("IBPT"); },
       "CalculoImposto", "VTribFonte", QStringLiteral("(Fonte: IBPT)")},
      {"SEFAZ's message of an offline DANFCe", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         // Offline and without protocol on a roll layout: the message of the tax authority is
         // followed by the contingency line in bold and by the pending notice. The three cases
         // after this one change one condition each and expect the bare message.
         d.Ide.tpEmis = teOffLine;
         d.procNFe.nProt.clear();
         d.procNFe.xMsg = QStringLiteral("Aviso");
       },
       "InformacoesAdicionais", "MensagemSEFAZ",
       QStringLiteral("Aviso\r\n<b>EMITIDA EM CONTINGÊNCIA</b>\r\nPendente de Autorização")},
      {"SEFAZ's message of an offline DANFCe already authorised", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.tpEmis = teOffLine;
         d.procNFe.xMsg = QStringLiteral("Aviso");
       },
       "InformacoesAdicionais", "MensagemSEFAZ", QStringLiteral("Aviso")},
      {"SEFAZ's message of a DANFCe in another contingency", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.tpEmis = teSVCAN;
         d.procNFe.nProt.clear();
         d.procNFe.xMsg = QStringLiteral("Aviso");
       },
       "InformacoesAdicionais", "MensagemSEFAZ", QStringLiteral("Aviso")},
      {"SEFAZ's message of an offline A4", true,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.tpEmis = teOffLine;
         d.procNFe.nProt.clear();
         d.procNFe.xMsg = QStringLiteral("Aviso");
       },
       "InformacoesAdicionais", "MensagemSEFAZ", QStringLiteral("Aviso")},
      {"exit time of the exit moment", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.infNFe.Versao = 4.0;
         d.Ide.dSaiEnt = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(16, 5, 7)));
       },
       "Identificacao", "HoraSaida", QStringLiteral("16:05:07")},
      {"exit moment without its time", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.infNFe.Versao = 4.0;
         // An exit moment at exactly midnight cannot be told from a date without a time, so the
         // hour is left blank and 00:00:00 is not printed.
         d.Ide.dSaiEnt = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(0, 0)));
       },
       "Identificacao", "HoraSaida", QString()},
      {"exit time of a 2.00 document", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.infNFe.Versao = 2.0;
         d.Ide.dSaiEnt = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(16, 5, 7)));
         // The day 30/12/1899 is zero in the serial date format used here, so the value is a bare
         // time of day. For a 2.00 document the hour comes from this field, and the 16:05:07 in
         // the exit moment is ignored.
         d.Ide.hSaiEnt = bv::FromQDateTime(QDateTime(QDate(1899, 12, 30), QTime(8, 1, 2)));
       },
       "Identificacao", "HoraSaida", QStringLiteral("08:01:02")},
      {"no exit time of a 2.00 document, whatever the exit moment holds", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.infNFe.Versao = 2.0;
         d.Ide.dSaiEnt = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(16, 5, 7)));
         d.Ide.hSaiEnt = 0;
       },
       "Identificacao", "HoraSaida", QString()},
      {"CST label of the normal regime", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Emitente", "DESCR_CST",
       QStringLiteral("CST")},
      {"CST label of the Simples", true, [](TNFe& d, TKitDFeDANFeReport&) { d.Emit.CRT = crtSimplesNacional; },
       "Emitente", "DESCR_CST", QStringLiteral("CSOSN / CST")},
      {"CST label of the MEI", false, [](TNFe& d, TKitDFeDANFeReport&) { d.Emit.CRT = crtMEI; }, "Emitente",
       "DESCR_CST", QStringLiteral("CSOSN / CST")},
      {"tributes of an NF-e printed as normal", true,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         // The model has to be 55, because on an NFC-e the tributes are shown whatever the setting
         // says, as the case with trbNenhum below proves.
         d.Ide.modelo = 55;
         d.Total.ICMSTot.vTotTrib = Currency(5);
         l.ImprimeTributos = trbNormal;
       },
       "CalculoImposto", "VTotTrib", QStringLiteral("5")},
      {"tributes of an NF-e printed apart", true,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         d.Ide.modelo = 55;
         d.Total.ICMSTot.vTotTrib = Currency(5);
         l.ImprimeTributos = trbSeparadamente;
       },
       "CalculoImposto", "VTotTrib", QString()},
      {"tributes of an NFC-e always", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         d.Total.ICMSTot.vTotTrib = Currency(5);
         l.ImprimeTributos = trbNenhum;
       },
       "CalculoImposto", "VTotTrib", QStringLiteral("5")},
      {"additional data line by line", false,
       [](TNFe& d, TKitDFeDANFeReport&) { d.InfAdic.infCpl = QStringLiteral("Pedido 7|Caixa 2\rTurno 1\nFim"); },
       "InformacoesAdicionais", "OBS", QStringLiteral("Pedido 7\r\nCaixa 2\r\nTurno 1\r\nFim\r\n")},
      {"additional data ending in a line break: no empty line after it", false,
       [](TNFe& d, TKitDFeDANFeReport&) { d.InfAdic.infCpl = QStringLiteral("Pedido 7|Fim|"); },
       "InformacoesAdicionais", "OBS", QStringLiteral("Pedido 7\r\nFim\r\n")},
      {"additional data counted", false, [](TNFe& d, TKitDFeDANFeReport&) { d.InfAdic.infCpl = QStringLiteral("X"); },
       "InformacoesAdicionais", "LinhasOBS", QStringLiteral("1")},
      {"no additional data", false, [](TNFe& d, TKitDFeDANFeReport&) { d.InfAdic.infCpl = QStringLiteral("  "); },
       "InformacoesAdicionais", "LinhasOBS", QStringLiteral("0")},
      {"stub position of the A4", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).PosCanhoto = prRodape; },
       "Parametros", "poscanhoto", QStringLiteral("1")},
      {"stub position: A4 only", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "poscanhoto", QString()},
      {"consumer's copy", false,
       [](TNFe&, TKitDFeDANFeReport& l) { dynamic_cast<TKitNFeDANFCEClass&>(l).ViaConsumidor = true; },
       "Parametros", "DescricaoViaEstabelec", QStringLiteral("Via Consumidor")},
      {"shop's copy", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "DescricaoViaEstabelec",
       QStringLiteral("Via Estabelecimento")},
      {"copy: DANFCe only", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "DescricaoViaEstabelec",
       QString()},
      {"line breaks of the description", false,
       [](TNFe& d, TKitDFeDANFeReport&) { d.Det[0]->Prod.xProd = QStringLiteral("Pizza|Grande"); }, "DadosProdutos",
       "XProd", QStringLiteral("Pizza\rGrande")},
      {"the item's additions", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         // Other charges, freight and insurance add up to the item's additions: 1 + 2 + 0.5 =
         // 3.50.
         auto& p = d.Det[0]->Prod;
         p.vOutro = Currency(1);
         p.vFrete = Currency(2);
         p.vSeg = Currency(0.5);
       },
       "DadosProdutos", "ValorAcrescimos", QStringLiteral("3,50")},
      {"the item's discount", false, [](TNFe& d, TKitDFeDANFeReport&) { d.Det[0]->Prod.vDesc = Currency(1.5); },
       "DadosProdutos", "ValorDescontos", QStringLiteral("1,50")},
      {"the item's key as stored", false, [](TNFe&, TKitDFeDANFeReport&) {}, "DadosProdutos", "ChaveNFe",
       n.infNFe.ID},
      {"exit date", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.dSaiEnt = bv::FromQDateTime(QDateTime(QDate(2025, 3, 11), QTime(16, 5, 7)));
       },
       "Identificacao", "DSaiEnt", QStringLiteral("11/03/2025")},
      {"no exit date", false, [](TNFe& d, TKitDFeDANFeReport&) { d.Ide.dSaiEnt = 0; }, "Identificacao", "DSaiEnt",
       QString()},
      {"change of the DANFCe when the document has none", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         // The document's change is put to zero so that the layout's own setting can step in. A
         // roll layout falls back to it; the A4 case further down has no such fallback and shows
         // 0.
         d.pag.vTroco = Currency(0);
         dynamic_cast<TKitNFeDANFCEClass&>(l).vTroco = 4.5;
       },
       "CalculoImposto", "vTroco", QStringLiteral("4.5")},
      {"paid: the DANFCe's change over the total", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         // What was paid is the total plus the change in force: 53.40 + 4.50 = 57.90 with the
         // layout's change, and 53.40 + 6.60 = 60 with the document's.
         d.pag.vTroco = Currency(0);
         dynamic_cast<TKitNFeDANFCEClass&>(l).vTroco = 4.5;
       },
       "CalculoImposto", "vTotPago", QStringLiteral("57.9")},
      {"a zero phone prints nothing", false, [](TNFe& d, TKitDFeDANFeReport&) { d.Emit.EnderEmit.fone = "0000"; },
       "Emitente", "Fone", QString()},
      {"a document number of neither length stays as written", false,
       [](TNFe& d, TKitDFeDANFeReport&) { d.Transp.Transporta.CNPJCPF = QStringLiteral("12.345-6"); }, "Transportador",
       "CNPJCPF", QStringLiteral("12.345-6")},
      {"paid: the document's change over the total", false, [](TNFe&, TKitDFeDANFeReport&) {}, "CalculoImposto",
       "vTotPago", QStringLiteral("60")},
      {"change of the A4 only from the document", true,
       [](TNFe& d, TKitDFeDANFeReport&) { d.pag.vTroco = Currency(0); }, "CalculoImposto", "vTroco",
       QStringLiteral("0")},
      {"key of the tributes", false, [](TNFe&, TKitDFeDANFeReport& l) { l.ChaveTributos = QStringLiteral("A1B2"); },
       "CalculoImposto", "VTribChave", QStringLiteral("(Chave: A1B2)")},
      {"federal tributes", false, [](TNFe&, TKitDFeDANFeReport& l) { l.vTribFed = 1.25; }, "CalculoImposto",
       "VTribFed", QStringLiteral("1.25")},
      {"user", false, [](TNFe&, TKitDFeDANFeReport& l) { l.Usuario = QStringLiteral("Ana"); }, "Parametros",
       "Usuario", QStringLiteral(" - Ana")},
      {"no user", false, [](TNFe&, TKitDFeDANFeReport& l) { l.Usuario.clear(); }, "Parametros", "Usuario",
       QString()},
      {"system's own credit", false, [](TNFe&, TKitDFeDANFeReport& l) { l.Sistema = QStringLiteral("Loja X"); },
       "Parametros", "Sistema", QStringLiteral("Loja X")},
      {"the default credit", false, [](TNFe&, TKitDFeDANFeReport& l) { l.Sistema.clear(); }, "Parametros",
       "Sistema", QStringLiteral("Documento gerado pelo TaliscopePDV")},
      {"expanded logo", false, [](TNFe&, TKitDFeDANFeReport& l) { l.ExpandeLogoMarca = true; }, "Parametros",
       "LogoExpandido", QStringLiteral("1")},
      {"one-line items", false,
       [](TNFe&, TKitDFeDANFeReport& l) { dynamic_cast<TKitNFeDANFCEClass&>(l).SetImprimeEmUmaLinha(true); },
       "Parametros", "ImprimeEm1Linha", QStringLiteral("S")},
      {"one-line items: DANFCe only", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "ImprimeEm1Linha",
       QString()},
      {"additional data expanded", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).ExpandirDadosAdicionaisAuto = true; },
       "Parametros", "ExpandirDadosAdicionaisAuto", QStringLiteral("S")},
      {"additional data expanded: A4 only", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros",
       "ExpandirDadosAdicionaisAuto", QStringLiteral("N")},
      {"additional data not expanded", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros",
       "ExpandirDadosAdicionaisAuto", QStringLiteral("N")},
      {"item additions of the A4", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).ImprimeDescAcrescItem = idaiComValor; },
       "Parametros", "ImprimeDescAcrescItem", QStringLiteral("2")},
      {"item additions of the DANFCe off", false,
       [](TNFe&, TKitDFeDANFeReport& l) { dynamic_cast<TKitNFeDANFCEClass&>(l).ImprimeDescAcrescItem = false; },
       "Parametros", "ImprimeDescAcrescItem", QStringLiteral("0")},
      {"item additions of the DANFCe on", false,
       [](TNFe&, TKitDFeDANFeReport& l) { dynamic_cast<TKitNFeDANFCEClass&>(l).ImprimeDescAcrescItem = true; },
       "Parametros", "ImprimeDescAcrescItem", QStringLiteral("1")},
      {"stub layout of the A4", true, [&](TNFe&, TKitDFeDANFeReport& l) { a4(l).PosCanhotoLayout = prlBarra; },
       "Parametros", "poscanhotolayout", QStringLiteral("1")},
      {"decimals of the quantity", false, [](TNFe&, TKitDFeDANFeReport& l) { l.CasasDecimais.SetqCom(3); },
       "Parametros", "Casas_qCom", QStringLiteral("3")},
      {"decimals of the unit price", false, [](TNFe&, TKitDFeDANFeReport& l) { l.CasasDecimais.SetvUnCom(4); },
       "Parametros", "Casas_vUnCom", QStringLiteral("4")},
      {"mask of the quantity", false,
       [](TNFe&, TKitDFeDANFeReport& l) { l.CasasDecimais.MaskqCom = QStringLiteral(",0.000"); }, "Parametros",
       "Mask_qCom", QStringLiteral(",0.000")},
      {"mask of the unit price", false,
       [](TNFe&, TKitDFeDANFeReport& l) { l.CasasDecimais.MaskvUnCom = QStringLiteral(",0.0000"); }, "Parametros",
       "Mask_vUnCom", QStringLiteral(",0.0000")},
      {"decimals by mask", false, [](TNFe&, TKitDFeDANFeReport& l) { l.CasasDecimais.Formato = tdetMascara; },
       "Parametros", "iFormato", QStringLiteral("1")},
      {"display format", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "sDisplayFormat",
       QStringLiteral(",0.%.*d")},
      {"lines per page", true, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "LinhasPorPagina", QStringLiteral("0")},
      {"exempt ICMS shown as discount", false,
       [](TNFe&, TKitDFeDANFeReport& l) { l.ExibeICMSDesoneradoComoDesconto = true; }, "Parametros",
       "ExibeICMSDesoneradoComoDesconto", QStringLiteral("true")},
      {"QR code beside", false,
       [](TNFe&, TKitDFeDANFeReport& l) { dynamic_cast<TKitNFeDANFCEClass&>(l).ImprimeQRCodeLateral = true; },
       "Parametros", "QrCodeLateral", QStringLiteral("S")},
      {"QR code below", false, [](TNFe&, TKitDFeDANFeReport&) {}, "Parametros", "QrCodeLateral", QStringLiteral("N")},
      {"two-line items", false,
       [](TNFe&, TKitDFeDANFeReport& l) { dynamic_cast<TKitNFeDANFCEClass&>(l).SetImprimeEmDuasLinhas(true); },
       "Parametros", "ImprimeEmDuasLinhas", QStringLiteral("S")},
      {"the logo's name", false, [](TNFe&, TKitDFeDANFeReport& l) { l.Logo = QStringLiteral("logo.png"); },
       "Parametros", "Imagem", QStringLiteral("logo.png")},
      {"the owner's site", false, [](TNFe&, TKitDFeDANFeReport& l) { l.Site = QStringLiteral("www.loja.com"); },
       "Parametros", "Site", QStringLiteral("www.loja.com")},
      {"the owner's e-mail", true, [](TNFe&, TKitDFeDANFeReport& l) { l.Email = QStringLiteral("a@loja.com"); },
       "Parametros", "Email", QStringLiteral("a@loja.com")},
      {"the emitter's fantasy name printed", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         l.ImprimeNomeFantasia = true;
         d.Emit.xFant = QStringLiteral("Loja Fantasia");
       },
       "Emitente", "XNome", QStringLiteral("Loja Fantasia")},
      {"address without complement, site or e-mail", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         // Site, e-mail and complement are blank or empty, and each leaves no trace: no stray
         // comma after the number and no empty line at the end. The phone's label stays even
         // without a phone.
         l.Site = QStringLiteral("  ");
         l.Email.clear();
         auto& e = d.Emit.EnderEmit;
         e.xLgr = QStringLiteral("Rua A");
         e.nro = QStringLiteral("10");
         e.xCpl = QStringLiteral(" ");
         e.xBairro = QStringLiteral("Centro");
         e.xMun = QStringLiteral("Campinas");
         e.UF = QStringLiteral("SP");
         e.CEP = 13010000;
         e.fone.clear();
       },
       "Emitente", "DADOS_ENDERECO", QStringLiteral("Rua A, 10 - Centro - CAMPINAS - SP - CEP: 13010-000\r Fone: ")},
      {"fiscal message of homologation alone", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.Ide.tpAmb = taHomologacao;
         d.Ide.tpEmis = teNormal;
       },
       "Identificacao", "MensagemFiscal", QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL")},
      {"fiscal message of an authorised contingency in production", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         // In production, with its protocol still there, an offline document has nothing left to
         // warn of, so the message is empty.
         d.Ide.tpAmb = taProducao;
         d.Ide.tpEmis = teOffLine;
       },
       "Identificacao", "MensagemFiscal", QString()},
      {"watermark: the owner's protocol stands for the document's", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         d.Ide.tpAmb = taProducao;
         d.procNFe.nProt.clear();
         // With the document's own protocol cleared, production would print the
         // missing-authorisation line. The owner's protocol counts in its place, and the watermark
         // stays empty.
         l.Protocolo = QStringLiteral("135250000012345");
       },
       "Parametros", "Mensagem0", QString()},
      {"item value net of its discount", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         // The net setting makes the item show 10 - 1.5 = 8,50 instead of its gross value.
         l.ImprimeTotalLiquido = true;
         d.Det[0]->Prod.vProd = Currency(10);
         d.Det[0]->Prod.vDesc = Currency(1.5);
       },
       "DadosProdutos", "VProd", QStringLiteral("8,50")},
      {"item CSOSN of the Simples", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         // Both codes are filled, and the issuer's regime decides which one is printed: under the
         // Simples it is the CSOSN, 102, and the 00 of the CST is passed over.
         d.Emit.CRT = crtSimplesNacional;
         d.Det[0]->Imposto.ICMS.CSOSN = csosn102;
         d.Det[0]->Imposto.ICMS.CST = cst00;
       },
       "DadosProdutos", "CST", QStringLiteral("102")},
      {"item tributes shown", false,
       [](TNFe& d, TKitDFeDANFeReport& l) {
         l.ExibeTotalTributosItem = true;
         d.Det[0]->Imposto.vTotTrib = Currency(2.5);
       },
       "DadosProdutos", "VTotTrib", QStringLiteral("2,50")},
      {"payment described by the DANFCe with its card brand", false,
       [](TNFe& d, TKitDFeDANFeReport&) {
         d.pag[0]->tPag = fpCartaoCredito;
         d.pag[0]->tBand = bcVisa;
       },
       "Pagamento", "tPag", QStringLiteral("Cartão de Crédito Visa ")},
      {"payment described by the A4 by its form alone", true,
       [&](TNFe& d, TKitDFeDANFeReport& l) {
         // The A4 layout fills the payment set only when payments are shown in their box, so
         // without this setting there would be no row to read. Unlike the roll layout, it names
         // the form of payment without the card brand.
         a4(l).ExibeCampoDePagamento = eipQuadro;
         d.pag[0]->tPag = fpCartaoCredito;
         d.pag[0]->tBand = bcVisa;
       },
       "Pagamento", "tPag", QStringLiteral("Cartão de Crédito")},
      {"payment of another kind named by the A4 as the document names it", true,
       [&](TNFe& d, TKitDFeDANFeReport& l) {
         a4(l).ExibeCampoDePagamento = eipQuadro;
         d.pag[0]->tPag = fpOutro;
         // The generic form "other" says nothing to the reader, so the description written in the
         // document is printed instead.
         d.pag[0]->xPag = QStringLiteral("Vale da loja");
       },
       "Pagamento", "tPag", QStringLiteral("Vale da loja")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh copy of the document for each row keeps one row's changes from leaking into the
    // next.
    TNFe d;
    d = n;
    std::unique_ptr<TKitDFeDANFeReport> dono;
    TKitNFeFRClass* dm = nullptr;
    if (c.ehA4) {
      auto l = std::make_unique<TKitNFeDANFEFR>();
      // The pointer to the report data is taken before the layout moves into the base-class
      // pointer. The layout stays where it is on the heap, so dm remains valid as long as dono
      // holds it.
      dm = &l->dmDanfe();
      dono = std::move(l);
    } else {
      auto l = std::make_unique<TKitNFeDANFCEFR>();
      dm = &l->dmDanfe();
      dono = std::move(l);
    }
    // The row's changes come before the preparation, because the data sets are filled there and do
    // not follow later changes to the document or the layout.
    c.prepara(d, *dono);
    dm->FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(dm->PrepareReport(&d));
    const QVariant v = dm->DataSet(QLatin1String(c.conjunto))->Valor(0, QLatin1String(c.campo));
    // Compared as text, so a number and a string can share the table. An unwritten field reads as
    // an empty text here, which is why many rows simply expect an empty QString.
    EXPECT_EQ(v.toString(), c.esperado.toString());
  }

  // The logo's picture: the bytes of the file it names.
  {
    const QString arquivo = bvtest::TempDir() + QStringLiteral("/logo-parametros.png");
    QImage img(2, 2, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(arquivo, "PNG"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The expected bytes are read back from the saved file, so the check is that the picture
    // reaches the field as stored, without being encoded again.
    const QByteArray bytes = f.readAll();
    TKitNFeDANFCEFR comLogo;
    comLogo.Logo = arquivo;
    TNFe d;
    d = n;
    comLogo.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(comLogo.dmDanfe().PrepareReport(&d));
    EXPECT_EQ(comLogo.dmDanfe().DataSet(QStringLiteral("Parametros"))->Valor(0, QStringLiteral("LogoCarregado")).toByteArray(),
              bytes);
  }

  // The emitter's address block, with the owner's site and e-mail on lines of their own.
  TKitNFeDANFCEFR l;
  // The blanks around the site and the e-mail have to go, since both are appended to the address
  // block on lines of their own.
  l.Site = QStringLiteral(" www.loja.com ");
  l.Email = QStringLiteral(" contato@loja.com ");
  TNFe d;
  d = n;
  auto& e = d.Emit.EnderEmit;
  e.xLgr = QStringLiteral("Rua A ");
  e.nro = QStringLiteral("10");
  e.xCpl = QStringLiteral("Sala 2");
  e.xBairro = QStringLiteral("Centro");
  e.xMun = QStringLiteral("Campinas");
  e.UF = QStringLiteral("SP");
  e.CEP = 13010000;
  l.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
  ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
  const QString endereco = l.dmDanfe().DataSet(QStringLiteral("Emitente"))->Valor(0, QStringLiteral("DADOS_ENDERECO")).toString();
  // Only the beginning is fixed up to the phone, whose number comes from the golden file. The end,
  // with site and e-mail, is checked on its own below.
  EXPECT_TRUE(endereco.startsWith(QStringLiteral("Rua A, 10, Sala 2 - Centro - CAMPINAS - SP - CEP: 13010-000\r Fone: ")))
      << qPrintable(endereco);
  EXPECT_TRUE(endereco.endsWith(QStringLiteral("\rwww.loja.com\rcontato@loja.com"))) << qPrintable(endereco);
}

// What the DANFCe template's named parts show: the logo band only with a logo, the protocol box only with a
// value, the tributes only above zero, the contingency line only off the normal emission, the pending-authorisation
// header only off the normal emission while the document has no protocol.
TEST(DanfeFR, PartesDoModeloPeloDocumento)
{
  TNFe n;
  danfe::Autorizada(n);
  // The template's bands and texts bear the names the layout acts on, and each prints one telling
  // word. The words that come out show directly which parts were kept.
  const QString modelo = QStringLiteral(
      "<relatorio><banda nome=\"ReportTitle1\" tipo=\"titulo\"><texto nome=\"ImgLogo\" largura=\"40\" altura=\"5\">"
      "LOGO</texto></banda><banda nome=\"ChildContingenciaCabecalho\"><texto largura=\"40\" altura=\"5\">"
      "PENDENTE</texto></banda><banda><texto nome=\"Memo25\" largura=\"40\" altura=\"5\">PROTOCOLO</texto>"
      "<texto nome=\"ValorTributos\" largura=\"40\" altura=\"5\">TRIBUTOS</texto></banda>"
      "<banda nome=\"ChildContingenciaIdentificacao\"><texto largura=\"40\" altura=\"5\">CONTINGENCIA</texto>"
      "</banda></relatorio>");
  const struct {
    const char* nome;
    std::function<void(TNFe&, TKitNFeDANFCEFR&)> prepara;
    QStringList mostra;
  } casos[] = {
      {"authorised, no logo, no tributes", [](TNFe& d, auto&) { d.Total.ICMSTot.vTotTrib = Currency(0); },
       {QStringLiteral("PROTOCOLO")}},
      {"a logo and tributes",
       [](TNFe& d, TKitNFeDANFCEFR& l) {
         // A positive tribute brings its text, and the logo setting brings the title band. The
         // other rows set the tribute to zero so that its word stays out of their lists.
         d.Total.ICMSTot.vTotTrib = Currency(5);
         l.Logo = QStringLiteral("iVBORw0KGgo=");
       },
       {QStringLiteral("LOGO"), QStringLiteral("PROTOCOLO"), QStringLiteral("TRIBUTOS")}},
      {"offline", [](TNFe& d, auto&) {
         d.Total.ICMSTot.vTotTrib = Currency(0);
         // Offline but with its protocol: the contingency line appears and the pending header does
         // not, so the two bands follow different conditions.
         d.Ide.tpEmis = teOffLine;
       },
       {QStringLiteral("PROTOCOLO"), QStringLiteral("CONTINGENCIA")}},
      {"DPEC without protocol: no protocol box", [](TNFe& d, auto&) {
         d.Total.ICMSTot.vTotTrib = Currency(0);
         d.Ide.tpEmis = teDPEC;
         // Without protocol and without an owner's protocol setting the box has no value and is
         // hidden, while the pending header comes up above it.
         d.procNFe.nProt.clear();
       },
       {QStringLiteral("PENDENTE"), QStringLiteral("CONTINGENCIA")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe d;
    d = n;
    TKitNFeDANFCEFR l;
    c.prepara(d, l);
    l.dmDanfe().FastFile = modelo;
    ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
    // Collects the printed words in page order; since the lists are compared whole, both a part
    // too many and a part out of place are caught.
    QStringList mostra;
    for (const auto& pagina : l.dmDanfe().Preparado().Paginas)
      for (const auto& item : pagina.Itens) mostra << item.Linhas;
    EXPECT_EQ(mostra, c.mostra);
  }
}

// The before-print handler rests while the object holds no document: a fresh object's voiding report keeps
// its logo band; once an NFC-e was printed the object keeps it, and the handler hides that band without a logo.
TEST(DanfeFR, SemDocumentoOModeloFicaComoEsta)
{
  TNFe n;
  danfe::Autorizada(n);
  KitFalso kit;
  TInutilizacaoDANFE i;
  i.Id = QStringLiteral("ID351122233300018165001000000010000000012");
  i.cStat = 102;
  kit.Inut = i;
  TKitNFeDANFCEFR l;
  l.SetKitNFe(&kit);
  auto& dm = l.dmDanfe();
  dm.FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
  dm.FastFileInutilizacao = QStringLiteral(
      "<relatorio><banda nome=\"ReportTitle1\" tipo=\"titulo\"><texto nome=\"ImgLogo\" largura=\"40\" altura=\"5\">"
      "LOGO</texto></banda><banda><texto largura=\"40\" altura=\"5\">CORPO</texto></banda></relatorio>");
  // Reads whatever the report data prepared last, so it has to be called right after the
  // preparation it is meant to judge.
  const auto mostra = [&] {
    QStringList r;
    for (const auto& pagina : dm.Preparado().Paginas)
      for (const auto& item : pagina.Itens) r << item.Linhas;
    return r;
  };
  ASSERT_TRUE(dm.PrepareReportInutilizacao());
  EXPECT_EQ(mostra(), (QStringList{QStringLiteral("LOGO"), QStringLiteral("CORPO")}));
  // Preparing the NFC-e makes the object hold a document. The two voiding preparations around it
  // differ in nothing else, so the order of these lines is the test itself.
  ASSERT_TRUE(dm.PrepareReport(&n));
  ASSERT_TRUE(dm.PrepareReportInutilizacao());
  EXPECT_EQ(mostra(), QStringList{QStringLiteral("CORPO")}) << "the NFC-e printed before is still held";
}

// The simplified A4 DANFE shows its logo band only with a logo; a portrait one leaves the band to the
// template.
TEST(DanfeFR, CabecalhoDoDanfeSimplificadoPeloLogo)
{
  TNFe n;
  danfe::Autorizada(n);
  // The simplified form is an NF-e print, so the document is turned into a model 55 before its
  // print type is varied.
  n.Ide.modelo = 55;
  const QString modelo = QStringLiteral(
      "<relatorio><banda nome=\"PageHeader1\" tipo=\"titulo\"><texto nome=\"ImgLogo\" largura=\"40\" "
      "altura=\"5\">LOGO</texto></banda><banda><texto largura=\"40\" altura=\"5\">CORPO</texto></banda>"
      "</relatorio>");
  const struct {
    const char* nome;
    TKitTipoImpressao tpImp;
    const char* logo;
    QStringList mostra;
  } casos[] = {
      {"simplified without a logo", tiSimplificado, "", {QStringLiteral("CORPO")}},
      {"simplified with a logo", tiSimplificado, "iVBORw0KGgo=", {QStringLiteral("LOGO"), QStringLiteral("CORPO")}},
      {"portrait without a logo", tiRetrato, "", {QStringLiteral("LOGO"), QStringLiteral("CORPO")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe d;
    d = n;
    // Print type and logo are the two conditions. The band disappears in just one of the three
    // rows, simplified and without a logo.
    d.Ide.tpImp = c.tpImp;
    TKitNFeDANFEFR l;
    l.Logo = QString::fromLatin1(c.logo);
    l.dmDanfe().FastFile = modelo;
    ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
    QStringList mostra;
    for (const auto& pagina : l.dmDanfe().Preparado().Paginas)
      for (const auto& item : pagina.Itens) mostra << item.Linhas;
    EXPECT_EQ(mostra, c.mostra);
  }
}

// The A4 DANFE's own rules: the item line by the unit printed, the discount in percent, the payments only in
// their box, the duplicates only when shown, the delivery place only with its street, the SVC notice first in
// the additional data; the emission date with its time only on the NFC-e.
TEST(DanfeFR, RegrasDoDanfeA4)
{
  TNFe n;
  danfe::Autorizada(n);
  auto& p = n.Det[0]->Prod;
  p.uCom = QStringLiteral("CX");
  p.uTrib = QStringLiteral("UN");
  // The two units describe the same goods: 2 boxes at 12 and 24 pieces at 1 both make 24. A
  // discount of 6 is then 25 per cent, the figure expected once the percent setting is on.
  p.qCom = Currency(2);
  p.qTrib = Currency(24);
  p.vUnCom = 12;
  p.vUnTrib = 1;
  p.vDesc = Currency(6);
  // Prepares the report anew on every call and then reads one value, so changes made to the layout
  // or the document between two calls take effect at once. It takes either layout class and finds
  // the report data by a cast.
  const auto valor = [](TKitDFeDANFeReport& l, TNFe& d, const char* conjunto, const char* campo, int linha = 0) {
    auto& dm = dynamic_cast<TKitNFeDANFEFR*>(&l) ? dynamic_cast<TKitNFeDANFEFR&>(l).dmDanfe()
                                                : dynamic_cast<TKitNFeDANFCEFR&>(l).dmDanfe();
    dm.FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    // An EXPECT and not an ASSERT: the fatal form returns without a value and does not compile in
    // a lambda that gives one back.
    EXPECT_TRUE(dm.PrepareReport(&d));
    return dm.DataSet(QLatin1String(conjunto))->Valor(linha, QLatin1String(campo)).toString();
  };
  const auto linhas = [](TKitNFeDANFEFR& l, const char* conjunto) {
    // Counts the rows of the last preparation and prepares nothing itself, so valor has to be
    // called first whenever something was changed.
    return l.dmDanfe().DataSet(QLatin1String(conjunto))->Linhas();
  };
  {
    TKitNFeDANFEFR a4;
    TNFe d;
    d = n;
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "Unidade"), QStringLiteral("CX"));
    a4.ImprimeValor = iuTributavel;
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "Unidade"), QStringLiteral("UN"));
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "Quantidade"), QStringLiteral("24,00"));
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "ValorUnitario"), QStringLiteral("1,00"));
    a4.ImprimeValor = iuComercialETributavel;
    // With both units asked for, each column holds two lines, commercial first. The three columns
    // have to agree in their line count, or quantity and price would stand beside the wrong unit.
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "Unidade"), QStringLiteral("CX\r\nUN"));
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "Quantidade"), QStringLiteral("2,00\r\n24,00"));
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "ValorUnitario"), QStringLiteral("12,00\r\n1,00"));
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "vDesc"), QStringLiteral("6,00"));
    a4.ImprimeDescPorPercentual = true;
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "vDesc"), QStringLiteral("25,00"));
    // Same units: the commercial ones alone.
    d.Det[0]->Prod.uTrib = QStringLiteral("CX");
    EXPECT_EQ(valor(a4, d, "DadosProdutos", "Unidade"), QStringLiteral("CX"));
  }
  {
    TKitNFeDANFCEFR nfce;
    TNFe d;
    d = n;
    EXPECT_EQ(valor(nfce, d, "DadosProdutos", "vDesc"), QStringLiteral("6,00"));
    EXPECT_EQ(valor(nfce, d, "Identificacao", "DEmi"),
              bv::ToQDateTime(double(d.Ide.dEmi)).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
  }
  {
    TKitNFeDANFEFR a4;
    TNFe d;
    d = n;
    d.Ide.modelo = 55;
    EXPECT_EQ(valor(a4, d, "Identificacao", "DEmi"),
              bv::ToQDateTime(double(d.Ide.dEmi)).toString(QStringLiteral("dd/MM/yyyy")));
    // Payments: none unless shown in their box.
    EXPECT_EQ(linhas(a4, "Pagamento"), 0);
    a4.ExibeCampoDePagamento = eipQuadro;
    // The value is thrown away; the call is made to prepare the report again with the payment box
    // on, so that the rows counted next are the new ones.
    valor(a4, d, "Pagamento", "tPag");
    EXPECT_EQ(linhas(a4, "Pagamento"), 3); // two payments and the change
    // Duplicates only when shown.
    for (const char* dup : {"001", "002"}) {
      auto* item = d.Cobr.Dup.New();
      item->nDup = QLatin1String(dup);
      item->vDup = Currency(10);
    }
    // The second duplicate gets its own amount and due date, and the values below are read from
    // row 1, so a set that repeated the first duplicate would be caught.
    d.Cobr.Dup[1]->vDup = Currency(20);
    d.Cobr.Dup[1]->dVenc = bv::FromQDate(QDate(2025, 4, 15));
    EXPECT_EQ(valor(a4, d, "Duplicatas", "NDup", 1), QStringLiteral("002"));
    EXPECT_EQ(linhas(a4, "Duplicatas"), 2);
    EXPECT_EQ(valor(a4, d, "Duplicatas", "DVenc", 1), QStringLiteral("15/04/2025"));
    EXPECT_EQ(valor(a4, d, "Duplicatas", "VDup", 1), QStringLiteral("20"));
    EXPECT_EQ(valor(a4, d, "Duplicatas", "ChaveNFe", 1), d.infNFe.ID);
    // The tributes' percentage of the A4 alone, from the totals.
    d.Total.ICMSTot.vTotTrib = Currency(10);
    d.Total.ICMSTot.vProd = Currency(200);
    d.Total.ICMSTot.vNF = Currency(50);
    // The base of the percentage is a choice: 10 of tributes against a document value of 50 is 20
    // per cent, against products worth 200 it is 5.
    a4.SetTributosPercentual(ptValorNF);
    EXPECT_EQ(valor(a4, d, "CalculoImposto", "VTribPerc"), QStringLiteral("20"));
    a4.SetTributosPercentual(ptValorProdutos);
    EXPECT_EQ(valor(a4, d, "CalculoImposto", "VTribPerc"), QStringLiteral("5"));
    {
      TKitNFeDANFCEFR nfce;
      EXPECT_EQ(valor(nfce, d, "CalculoImposto", "VTribPerc"), QString());
    }
    // The duplicates showed without being asked for, so they are on by default, and switching them
    // off has to empty the set even though the document still has two.
    a4.ExibeCampoDuplicata = false;
    valor(a4, d, "Duplicatas", "NDup");
    EXPECT_EQ(linhas(a4, "Duplicatas"), 0);
    // The delivery place only with its street.
    d.Entrega.xMun = QStringLiteral("São Paulo");
    valor(a4, d, "LocalEntrega", "XMun");
    EXPECT_EQ(linhas(a4, "LocalEntrega"), 0);
    d.Entrega.xLgr = QStringLiteral("Rua B");
    EXPECT_EQ(valor(a4, d, "LocalEntrega", "XMun"), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(linhas(a4, "LocalRetirada"), 0);
    // The SVC notice opens the additional data.
    d.Ide.tpEmis = teSVCAN;
    d.Ide.xJust = QStringLiteral("Falha na SEFAZ de origem");
    // The moment of entering contingency is not set yet, so the text is checked around it,
    // beginning and justification apart. With the moment given below, the notice is compared as
    // one piece.
    const QString obs = valor(a4, d, "InformacoesAdicionais", "OBS");
    EXPECT_TRUE(obs.startsWith(QStringLiteral("<b>CONTINGÊNCIA SVC-AN Entrada em contingência em: "))) << qPrintable(obs);
    EXPECT_TRUE(obs.contains(QStringLiteral(" com justificativa: Falha na SEFAZ de origem.</b>\r\n"))) << qPrintable(obs);
    d.Ide.tpEmis = teSVCRS;
    d.Ide.dhCont = bv::FromQDateTime(QDateTime(QDate(2025, 3, 10), QTime(14, 30, 9)));
    EXPECT_TRUE(valor(a4, d, "InformacoesAdicionais", "OBS")
                    .startsWith(QStringLiteral("<b>CONTINGÊNCIA SVC-RS Entrada em contingência em: 10/03/2025 14:30:09 "
                                               "com justificativa: Falha na SEFAZ de origem.</b>\r\n")))
        << qPrintable(valor(a4, d, "InformacoesAdicionais", "OBS"));
  }
  // The A4's additional data in the order of its parts, each on lines of its own; a DANFCe has neither the
  // references, the payments, SUFRAMA nor the contingency notice there.
  {
    TNFe d;
    d = n;
    d.Ide.tpEmis = teContingencia;
    // The model digits inside this key are 65, which is why the reference is expected to be
    // introduced as "NFCe Ref.".
    d.Ide.NFref.New()->refNFe = QStringLiteral("35250311222333000181650010000001011202504111");
    d.Dest.ISUF = QStringLiteral("123");
    d.InfAdic.infAdFisco = QStringLiteral("Fisco diz");
    auto* fisco = d.InfAdic.obsFisco.New();
    fisco->xCampo = QStringLiteral("CampoF");
    fisco->xTexto = QStringLiteral("TextoF");
    d.InfAdic.procRef.New()->nProc = QStringLiteral("PROC9");
    auto* cont = d.InfAdic.obsCont.New();
    cont->xCampo = QStringLiteral("CampoC");
    cont->xTexto = QStringLiteral("TextoC");
    d.InfAdic.infCpl = QStringLiteral("Volte sempre");
    const QStringList partes = {QStringLiteral("NFCe Ref.:("), QStringLiteral("Pagamento(s): ("),
                                QStringLiteral("INSCRIÇÃO SUFRAMA: 123"), QStringLiteral("Fisco diz"),
                                QStringLiteral("CampoF: TextoF"), QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: PROC9"),
                                QStringLiteral("CampoC: TextoC"), QStringLiteral("Volte sempre"),
                                QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS")};
    TKitNFeDANFEFR a4;
    // With this setting the payments go into the additional data instead of their own box, which
    // is what brings the "Pagamento(s)" part into the expected order.
    a4.ExibeCampoDePagamento = eipAdicionais;
    const QString obs = valor(a4, d, "InformacoesAdicionais", "OBS");
    EXPECT_TRUE(danfe::NaOrdem(obs, partes));
    EXPECT_TRUE(obs.endsWith(QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS\r\n")))
        << qPrintable(obs);
    // The parts are put together with bars as line marks, and none of them may survive in the
    // finished text.
    EXPECT_FALSE(obs.contains(u'|')) << qPrintable(obs);
    TKitNFeDANFCEFR nfce;
    EXPECT_TRUE(danfe::NaOrdem(valor(nfce, d, "InformacoesAdicionais", "OBS"),
                               {QStringLiteral("Fisco diz"), QStringLiteral("CampoF: TextoF"),
                                QStringLiteral("PROCESSO OU ATO CONCESSÓRIO Nº: PROC9"), QStringLiteral("CampoC: TextoC"),
                                QStringLiteral("Volte sempre\r\n")}));
    // These four parts belong to the A4 text. The same document goes to the roll layout, so their
    // absence comes from the layout and not from missing data.
    for (const QString& soDoA4 : {partes[0], partes[1], partes[2], partes[8]})
      EXPECT_FALSE(valor(nfce, d, "InformacoesAdicionais", "OBS").contains(soDoA4)) << qPrintable(soDoA4);
  }
}

// The values that come from the NF-e component (consultation address, contingency key), the protocol box of
// an authorised and of an offline document, the consumer's street lines and the freight text.
TEST(DanfeFR, ValoresDoComponenteEDoProtocolo)
{
  TNFe n;
  danfe::Autorizada(n);
  // The kit's thirty-six sevens, grouped in fours.
  const QString chave = QStringLiteral("7777 7777 7777 7777 7777 7777 7777 7777 7777");
  const struct {
    const char* nome;
    bool ehA4;
    std::function<void(TNFe&)> prepara;
    const char* conjunto;
    const char* campo;
    QString esperado;
  } casos[] = {
      {"consultation address of the document", false, [](TNFe&) {}, "Identificacao", "URL",
       QStringLiteral("https://www.homologacao.nfce.fazenda.sp.gov.br/consulta")},
      {"consultation address of the component", false, [](TNFe& d) { d.infNFeSupl.urlChave.clear(); },
       "Identificacao", "URL",
       QStringLiteral("https://consulta.exemplo/nfce?uf=%1&amb=%2&versao=4").arg(n.Ide.cUF).arg(int(n.Ide.tpAmb))},
      {"no address on an NF-e", true, [](TNFe& d) { d.Ide.modelo = 55; }, "Identificacao", "URL", QString()},
      {"order number of an NF-e", true,
       [](TNFe& d) {
         d.Ide.modelo = 55;
         d.compra.xPed = QStringLiteral("PED-9");
       },
       "Identificacao", "xPed", QStringLiteral("PED-9")},
      {"no order number on an NFC-e", false, [](TNFe& d) { d.compra.xPed = QStringLiteral("PED-9"); },
       "Identificacao", "xPed", QString()},
      {"contingency key", true, [](TNFe& d) { d.Ide.tpEmis = teFSDA; }, "Parametros", "Contingencia_ID",
       QString(36, QLatin1Char('7'))},
      {"contingency key shown", true, [](TNFe& d) { d.Ide.tpEmis = teContingencia; }, "Parametros",
       "Contingencia_Valor", chave},
      {"contingency key: no authenticity text", true, [](TNFe& d) { d.Ide.tpEmis = teContingencia; }, "Parametros",
       "ConsultaAutenticidade", QString()},
      {"authorised: protocol and date", false, [](TNFe&) {}, "Parametros", "Contingencia_Valor",
       QStringLiteral("333250000012345 10/03/2025 14:30:09")},
      {"authorised: protocol", false, [](TNFe&) {}, "Parametros", "nProt", QStringLiteral("333250000012345")},
      {"offline authorised: protocol and date", false, [](TNFe& d) { d.Ide.tpEmis = teOffLine; }, "Parametros",
       "Contingencia_Valor", QStringLiteral("333250000012345 10/03/2025 14:30:09")},
      {"offline: no label", false, [](TNFe& d) { d.Ide.tpEmis = teOffLine; }, "Parametros",
       "Contingencia_Descricao", QString()},
      {"offline: no key label", false, [](TNFe& d) { d.Ide.tpEmis = teOffLine; }, "Parametros",
       "ChaveAcesso_Descricao", QString()},
      {"DPEC with protocol: protocol and date", true, [](TNFe& d) { d.Ide.tpEmis = teDPEC; }, "Parametros",
       "Contingencia_Valor", QStringLiteral("333250000012345 10/03/2025 14:30:09")},
      {"authorised without the moment of receipt: the protocol alone", false,
       [](TNFe& d) { d.procNFe.dhRecbto = 0; }, "Parametros", "Contingencia_Valor",
       QStringLiteral("333250000012345 ")},
      {"offline: protocol", false, [](TNFe& d) { d.Ide.tpEmis = teOffLine; }, "Parametros", "nProt",
       QStringLiteral("333250000012345")},
      {"consumer's street and complement", false,
       [](TNFe& d) {
         d.Dest.CNPJCPF = "12345678909";
         // The golden address is wiped first, so the consumer block holds only what is set here.
         // With no municipality there is no district line: the block ends after the complement.
         d.Dest.EnderDest = {};
         d.Dest.EnderDest.xLgr = QStringLiteral("Rua B ");
         d.Dest.EnderDest.nro = QStringLiteral("5");
         d.Dest.EnderDest.xCpl = QStringLiteral("Ap 1");
       },
       "Destinatario", "Consumidor",
       QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 Maria da Silva\rRua B, 5\rAp 1")},
      {"no consumer block on an NF-e", true, [](TNFe& d) { d.Ide.modelo = 55; }, "Destinatario", "Consumidor",
       QString()},
      {"freight", false, [](TNFe&) {}, "Transportador", "ModFrete", QStringLiteral("9 - SEM FRETE")},
      // The wording of the freight follows the document's layout version.
      {"freight by the sender, layout 4.00", true,
       [](TNFe& d) {
         // The same freight code is worded differently by layout version: under 4.00 it names the
         // sender, under 3.10 the issuer. The version is therefore part of the case.
         d.Transp.modFrete = mfContaEmitente;
         d.infNFe.Versao = 4.0;
       },
       "Transportador", "ModFrete", QStringLiteral("0 - REMETENTE")},
      {"freight by the sender, layout 3.10", true,
       [](TNFe& d) {
         d.Transp.modFrete = mfContaEmitente;
         d.infNFe.Versao = 3.1;
       },
       "Transportador", "ModFrete", QStringLiteral("0 - EMITENTE")},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe d;
    d = n;
    c.prepara(d);
    // Declared before the layout, so it is destroyed after it: the layout holds a plain pointer to
    // the kit and must not outlive it.
    KitFalso kit;
    std::unique_ptr<TKitDFeDANFeReport> dono;
    TKitNFeFRClass* dm = nullptr;
    if (c.ehA4) {
      auto l = std::make_unique<TKitNFeDANFEFR>();
      l->SetKitNFe(&kit);
      dm = &l->dmDanfe();
      dono = std::move(l);
    } else {
      auto l = std::make_unique<TKitNFeDANFCEFR>();
      l->SetKitNFe(&kit);
      dm = &l->dmDanfe();
      dono = std::move(l);
    }
    dm->FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(dm->PrepareReport(&d));
    EXPECT_EQ(dm->DataSet(QLatin1String(c.conjunto))->Valor(0, QLatin1String(c.campo)).toString(), c.esperado);
  }

  // The national and the state contingency services issue as a normal document does: its key and protocol.
  for (const TKitTipoEmissao tpEmis : {teSCAN, teSVCAN, teSVCRS, teSVCSP}) {
    SCOPED_TRACE(int(tpEmis));
    TNFe d;
    d = n;
    // Each of these emission types is checked for three things at once: the key's usual label, the
    // usual protocol label and the document's own protocol, none of which the paper contingencies
    // show.
    d.Ide.tpEmis = tpEmis;
    KitFalso kit;
    TKitNFeDANFEFR l;
    l.SetKitNFe(&kit);
    l.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
    const auto par = l.dmDanfe().DataSet(QStringLiteral("Parametros"));
    EXPECT_EQ(par->Valor(0, QStringLiteral("ChaveAcesso_Descricao")).toString(), QStringLiteral("CHAVE DE ACESSO"));
    EXPECT_EQ(par->Valor(0, QStringLiteral("Contingencia_Descricao")).toString(),
              QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));
    EXPECT_EQ(par->Valor(0, QStringLiteral("nProt")).toString(), QStringLiteral("333250000012345"));
  }

  // One row per volume; the vehicle and the service totals in one row each.
  TNFe d;
  d = n;
  for (const char* esp : {"CAIXA", "PALETE"}) {
    // Two volumes give two rows, and the second one is read below to show that the rows follow the
    // list. Vehicle and service totals are read from row 0.
    auto* v = d.Transp.Vol.New();
    v->qVol = 2;
    v->esp = QLatin1String(esp);
  }
  d.Transp.veicTransp.placa = QStringLiteral("ABC1D23");
  d.Total.ISSQNtot.vServ = Currency(12.5);
  TKitNFeDANFCEFR l;
  l.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
  ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
  const auto volumes = l.dmDanfe().DataSet(QStringLiteral("Volumes"));
  ASSERT_EQ(volumes->Linhas(), 2);
  EXPECT_EQ(volumes->Valor(1, QStringLiteral("Esp")).toString(), QStringLiteral("PALETE"));
  EXPECT_DOUBLE_EQ(volumes->Valor(1, QStringLiteral("QVol")).toDouble(), 2);
  EXPECT_EQ(l.dmDanfe().DataSet(QStringLiteral("Veiculo"))->Valor(0, QStringLiteral("PLACA")).toString(),
            QStringLiteral("ABC1D23"));
  EXPECT_DOUBLE_EQ(l.dmDanfe().DataSet(QStringLiteral("ISSQN"))->Valor(0, QStringLiteral("vSERV")).toDouble(), 12.5);
}

// The fields that copy the document, each from a value of its own, so that a swapped pair shows.
TEST(DanfeFR, CadaCampoCopiadoDoDocumentoNoSeuLugar)
{
  TNFe d;
  danfe::Autorizada(d);
  // The parts of this key differ from each other and agree with the values set below: state 35,
  // model 65, series 7 and check digit 9.
  d.infNFe.ID = QStringLiteral("NFe35250311222333000181650070000001021123456789");
  d.infNFe.Versao = 4.0;
  auto& ide = d.Ide;
  ide.cUF = 35;
  ide.cNF = 12345678;
  ide.natOp = QStringLiteral("VENDA TESTE");
  ide.indPag = ipPrazo;
  ide.modelo = 65;
  ide.serie = 7;
  ide.tpNF = tnSaida;
  ide.cMunFG = 3550308;
  ide.tpImp = tiNFCe;
  ide.tpEmis = teNormal;
  ide.cDV = 9;
  ide.tpAmb = taProducao;
  ide.finNFe = fnComplementar;
  ide.procEmi = peAvulsaContribuinte;
  ide.verProc = QStringLiteral("1.2.3");
  d.Emit.xFant = QStringLiteral("Loja Fantasia");
  d.Emit.IE = QStringLiteral("111222333444");
  d.Emit.IM = QStringLiteral("IM-55");
  d.Emit.IEST = QStringLiteral("IEST-66");
  d.Emit.CRT = crtSimplesExcessoReceita;
  d.Emit.CNPJCPF = QStringLiteral("11222333000181");
  auto& e = d.Emit.EnderEmit;
  // The blanks around the street are deliberate: the street field is expected with them, as
  // stored, while the composed address line trims them.
  e.xLgr = QStringLiteral(" Rua A ");
  e.nro = QStringLiteral("10");
  e.xCpl = QStringLiteral("Sala 2");
  e.xBairro = QStringLiteral("Centro");
  e.cMun = 3550308;
  e.xMun = QStringLiteral("São Paulo");
  e.UF = QStringLiteral("SP");
  // The postal code is a number and has lost its leading zero; it has to come back as 01310-100.
  // The pick-up place has the same trap with 7010000, printed as 07010-000.
  e.CEP = 1310100;
  e.cPais = 1058;
  e.xPais = QStringLiteral("Brasil");
  e.fone = QStringLiteral("1133334444");
  d.Dest.CNPJCPF = QStringLiteral("12345678909");
  d.Dest.IE = QStringLiteral("ISENTO");
  auto& r = d.Dest.EnderDest;
  r.xLgr = QStringLiteral("Av B");
  r.nro = QStringLiteral("20");
  r.xCpl = QStringLiteral("Ap 3");
  r.xBairro = QStringLiteral("Jardim");
  r.cMun = 3303302;
  r.xMun = QStringLiteral("Niterói");
  r.UF = QStringLiteral("RJ");
  r.CEP = 24020000;
  // One more than the issuer's country code, so a recipient row filled from the issuer's address
  // would not pass.
  r.cPais = 1059;
  r.xPais = QStringLiteral("BRASIL");
  r.fone = QStringLiteral("21987654321");
  auto& p = d.Det[0]->Prod;
  p.cEAN = QStringLiteral("7891000100103");
  p.cEANTrib = QStringLiteral("7891000100110");
  p.NCM = QStringLiteral("22030000");
  p.EXTIPI = QStringLiteral("01");
  p.CFOP = QStringLiteral("5102");
  p.uCom = QStringLiteral("CX");
  p.uTrib = QStringLiteral("UN");
  p.qCom = Currency(2);
  p.vUnCom = 3.25;
  p.qTrib = Currency(12);
  p.vUnTrib = 0.5;
  p.xPed = QStringLiteral("PED-1");
  p.nItemPed = QStringLiteral("7");
  // Freight, other charges and insurance differ, and their sum 1.50 + 2.25 + 0.75 = 4.50 is
  // expected as the item's additions.
  p.vFrete = Currency(1.5);
  p.vOutro = Currency(2.25);
  p.vSeg = Currency(0.75);
  d.Det[0]->Imposto.IPI.vIPI = Currency(3);
  d.Det[0]->Imposto.IPI.pIPI = Currency(5);
  auto& icms = d.Det[0]->Imposto.ICMS;
  icms.orig = oeEstrangeiraImportacaoDireta;
  icms.vBC = Currency(11);
  icms.pICMS = Currency(18);
  icms.vICMS = Currency(1.98);
  auto& t = d.Total.ICMSTot;
  // The totals run from 101 to 119, one number each. A pair exchanged in the fill then shows up as
  // two wrong values and not as a lucky match.
  t.vBC = Currency(101);
  t.vICMS = Currency(102);
  t.vBCST = Currency(103);
  t.vST = Currency(104);
  t.vProd = Currency(105);
  t.vFrete = Currency(106);
  t.vSeg = Currency(107);
  t.vDesc = Currency(108);
  t.vII = Currency(109);
  t.vIPI = Currency(110);
  t.vPIS = Currency(111);
  t.vCOFINS = Currency(112);
  t.vOutro = Currency(113);
  t.vNF = Currency(114);
  t.vICMSDeson = Currency(115);
  t.vFCP = Currency(116);
  t.vFCPST = Currency(117);
  t.vFCPSTRet = Currency(118);
  t.vIPIDevol = Currency(119);
  d.pag[0]->tBand = bcMasterCard;
  d.pag[0]->cAut = QStringLiteral("AUT77");
  d.pag[0]->CNPJ = QStringLiteral("1222333000181"); // a leading zero lost on the way
  p.cProd = QStringLiteral("P-77");
  p.vProd = Currency(6.5);
  // The item's net value follows from these figures: 6.50 of products plus 4.50 of additions minus
  // 0.50 of discount gives 10,50.
  p.vDesc = Currency(0.5);
  d.Det[0]->infAdProd = QStringLiteral("Lote 9");
  d.Det[0]->vIPIDevol = Currency(4.5);
  d.Det[0]->Imposto.ISSQN.vISSQN = Currency(6.1);
  d.Det[0]->Imposto.ISSQN.vBC = Currency(7.2);
  icms.vBCST = Currency(8.3);
  icms.pMVAST = Currency(9.4);
  icms.pICMSST = Currency(10.5);
  icms.vICMSST = Currency(11.6);
  d.Transp.Transporta.xEnder = QStringLiteral("Rua do Frete 1");
  d.Transp.Transporta.CNPJCPF = QStringLiteral("55666777000190");
  d.Transp.Transporta.xNome = QStringLiteral("Transportes Ltda");
  d.Transp.Transporta.IE = QStringLiteral("IE-TR");
  d.Transp.Transporta.xMun = QStringLiteral("Jundiaí");
  d.Transp.Transporta.UF = QStringLiteral("PR");
  d.Transp.veicTransp.RNTC = QStringLiteral("RNTC-9");
  d.Transp.veicTransp.UF = QStringLiteral("SC");
  d.Total.ISSQNtot.vBC = Currency(24);
  auto* vol = d.Transp.Vol.New();
  vol->marca = QStringLiteral("MARCA X");
  vol->nVol = QStringLiteral("NV-3");
  vol->pesoL = Currency(1.25);
  vol->pesoB = Currency(1.5);
  d.Total.ISSQNtot.vISS = Currency(21);
  d.Total.ISSQNtot.vDescIncond = Currency(22);
  d.Total.ISSQNtot.vISSRet = Currency(23);
  auto& ret = d.Retirada;
  ret.CNPJCPF = QStringLiteral("44555666000172");
  ret.xNome = QStringLiteral("Depósito Norte");
  ret.xLgr = QStringLiteral("Rua do Depósito");
  ret.nro = QStringLiteral("300");
  ret.xCpl = QStringLiteral("Galpão 4");
  ret.xBairro = QStringLiteral("Distrito");
  ret.cMun = 3509502;
  ret.xMun = QStringLiteral("Guarulhos");
  ret.UF = QStringLiteral("MG");
  ret.CEP = 7010000;
  ret.cPais = 1058;
  ret.xPais = QStringLiteral("Brasil R");
  ret.fone = QStringLiteral("1144445555");
  ret.IE = QStringLiteral("IE-RET");
  // Eleven digits in a field named after the CNPJ: the number has to be punctuated as a CPF,
  // 987.654.321-00, so its length picks the form.
  d.Entrega.CNPJCPF = QStringLiteral("98765432100");
  d.Entrega.xNome = QStringLiteral("Casa do Cliente");
  // The street is what makes the delivery row exist at all; without it the three values expected
  // of that set could not be read.
  d.Entrega.xLgr = QStringLiteral("Rua da Entrega");
  TKitNFeDANFCEFR l;
  l.Site = QStringLiteral(" www.loja.com.br ");
  l.Email = QStringLiteral("loja@loja.com.br");
  l.vTribFed = 1.5;
  l.vTribEst = 2.5;
  l.vTribMun = 3.5;
  l.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
  ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
  const struct {
    const char* conjunto;
    const char* campo;
    const char* esperado;
  } campos[] = {
      {"Emitente", "CNPJ", "11.222.333/0001-81"},
      {"Emitente", "XLgr", " Rua A "},
      {"Emitente", "Nro", "10"},
      {"Emitente", "XCpl", "Sala 2"},
      {"Emitente", "XBairro", "Centro"},
      {"Emitente", "CMun", "3550308"},
      {"Emitente", "XMun", "SAO PAULO"},
      {"Emitente", "UF", "SP"},
      {"Emitente", "CEP", "01310-100"},
      {"Emitente", "CPais", "1058"},
      {"Emitente", "XPais", "Brasil"},
      {"Emitente", "Fone", "(11)3333-4444"},
      {"Emitente", "DADOS_ENDERECO",
       "Rua A, 10, Sala 2 - Centro - SAO PAULO - SP - CEP: 01310-100\r Fone: (11)3333-4444\rwww.loja.com.br\r"
       "loja@loja.com.br"},
      {"Destinatario", "CNPJCPF", "123.456.789-09"},
      {"Destinatario", "XNome", "Maria da Silva"},
      {"Destinatario", "XLgr", "Av B"},
      {"Destinatario", "Nro", "20"},
      {"Destinatario", "XCpl", "Ap 3"},
      {"Destinatario", "XBairro", "Jardim"},
      {"Destinatario", "CMun", "3303302"},
      {"Destinatario", "XMun", "NITEROI"},
      {"Destinatario", "UF", "RJ"},
      {"Destinatario", "CEP", "24020-000"},
      {"Destinatario", "CPais", "1059"},
      {"Destinatario", "XPais", "BRASIL"},
      {"Destinatario", "Fone", "(21)98765-4321"},
      {"Destinatario", "IE", "ISENTO"},
      {"Destinatario", "Consumidor", "CONSUMIDOR CPF: 123.456.789-09 Maria da Silva\rAv B, 20\rAp 3\rJardim - NITEROI/RJ"},
      {"DadosProdutos", "vFrete", "1,50"},
      {"DadosProdutos", "vOutro", "2,25"},
      {"DadosProdutos", "vSeg", "0,75"},
      {"DadosProdutos", "ValorAcrescimos", "4,50"},
      {"DadosProdutos", "vIPI", "3,00"},
      {"DadosProdutos", "pIPI", "5,00"},
      {"Identificacao", "Id", "35250311222333000181650070000001021123456789"},
      {"Identificacao", "Versao", "4"},
      {"Identificacao", "Chave", "3525 0311 2223 3300 0181 6500 7000 0001 0211 2345 6789"},
      {"Identificacao", "cUF", "35"},
      {"Identificacao", "cNF", "12345678"},
      {"Identificacao", "NatOp", "VENDA TESTE"},
      {"Identificacao", "IndPag", "1"},
      {"Identificacao", "Mod_", "65"},
      {"Identificacao", "Serie", "7"},
      {"Identificacao", "TpNF", "1"},
      {"Identificacao", "CMunFG", "3550308"},
      {"Identificacao", "TpImp", "4"},
      {"Identificacao", "TpEmis", "1"},
      {"Identificacao", "CDV", "9"},
      {"Identificacao", "TpAmb", "1"},
      {"Identificacao", "FinNFe", "2"},
      {"Identificacao", "ProcEmi", "2"},
      {"Identificacao", "VerProc", "1.2.3"},
      {"Emitente", "XFant", "Loja Fantasia"},
      {"Emitente", "IE", "111222333444"},
      {"Emitente", "IM", "IM-55"},
      {"Emitente", "IEST", "IEST-66"},
      {"Emitente", "CRT", "2"},
      {"DadosProdutos", "cEAN", "7891000100103"},
      {"DadosProdutos", "cEANTrib", "7891000100110"},
      {"DadosProdutos", "NCM", "22030000"},
      {"DadosProdutos", "EXTIPI", "01"},
      {"DadosProdutos", "CFOP", "5102"},
      {"DadosProdutos", "UCom", "CX"},
      {"DadosProdutos", "UTrib", "UN"},
      {"DadosProdutos", "QCom", "2"},
      {"DadosProdutos", "VUnCom", "3.25"},
      {"DadosProdutos", "QTrib", "12"},
      {"DadosProdutos", "vUnTrib", "0.5"},
      {"DadosProdutos", "xPed", "PED-1"},
      {"DadosProdutos", "nItemPed", "7"},
      {"DadosProdutos", "ORIGEM", "1"},
      {"DadosProdutos", "vBC", "11,00"},
      {"DadosProdutos", "pICMS", "18,00"},
      {"DadosProdutos", "vICMS", "1,98"},
      {"DadosProdutos", "genero", ""},
      {"CalculoImposto", "VBC", "101"},
      {"CalculoImposto", "VICMS", "102"},
      {"CalculoImposto", "VBCST", "103"},
      {"CalculoImposto", "VST", "104"},
      {"CalculoImposto", "VProd", "105"},
      {"CalculoImposto", "VFrete", "106"},
      {"CalculoImposto", "VSeg", "107"},
      {"CalculoImposto", "VDesc", "108"},
      {"CalculoImposto", "VII", "109"},
      {"CalculoImposto", "VIPI", "110"},
      {"CalculoImposto", "VPIS", "111"},
      {"CalculoImposto", "VCOFINS", "112"},
      {"CalculoImposto", "VOutro", "113"},
      {"CalculoImposto", "VNF", "114"},
      {"CalculoImposto", "ValorApagar", "114"},
      {"CalculoImposto", "vICMSDeson", "115"},
      {"CalculoImposto", "VFCP", "116"},
      {"CalculoImposto", "VFCPST", "117"},
      {"CalculoImposto", "VFCPSTRet", "118"},
      {"CalculoImposto", "VIPIDevol", "119"},
      {"Pagamento", "tBand", "MasterCard"},
      {"Pagamento", "cAut", "AUT77"},
      {"Pagamento", "CNPJ", "01.222.333/0001-81"},
      {"DadosProdutos", "CProd", "P-77"},
      {"DadosProdutos", "infAdProd", "\r\nLote 9"},
      {"DadosProdutos", "vIPIDevol", "4,50"},
      {"DadosProdutos", "vISSQN", "6,10"},
      {"DadosProdutos", "vBcISSQN", "7,20"},
      {"DadosProdutos", "vBcST", "8,30"},
      {"DadosProdutos", "pMVAST", "9,40"},
      {"DadosProdutos", "pICMSST", "10,50"},
      {"DadosProdutos", "vICMSST", "11,60"},
      {"DadosProdutos", "ValorLiquido", "10,50"},
      {"CalculoImposto", "VTribFed", "1.5"},
      {"CalculoImposto", "VTribEst", "2.5"},
      {"CalculoImposto", "VTribMun", "3.5"},
      {"Transportador", "XEnder", "Rua do Frete 1"},
      {"Transportador", "CNPJCPF", "55.666.777/0001-90"},
      {"Transportador", "XNome", "Transportes Ltda"},
      {"Transportador", "IE", "IE-TR"},
      {"Transportador", "XMun", "JUNDIAI"},
      {"Transportador", "UF", "PR"},
      {"Veiculo", "UF", "SC"},
      {"ISSQN", "vBC", "24"},
      {"Veiculo", "RNTC", "RNTC-9"},
      {"Volumes", "Marca", "MARCA X"},
      {"Volumes", "NVol", "NV-3"},
      {"Volumes", "PesoL", "1.25"},
      {"Volumes", "PesoB", "1.5"},
      {"ISSQN", "vISS", "21"},
      {"ISSQN", "vDescIncond", "22"},
      {"ISSQN", "vISSRet", "23"},
      {"Parametros", "ChaveAcesso_Descricao", "CHAVE DE ACESSO"},
      {"LocalRetirada", "CNPJ", "44.555.666/0001-72"},
      {"LocalRetirada", "XLgr", "Rua do Depósito"},
      {"LocalRetirada", "Nro", "300"},
      {"LocalRetirada", "XCpl", "Galpão 4"},
      {"LocalRetirada", "XBairro", "Distrito"},
      {"LocalRetirada", "CMun", "3509502"},
      {"LocalRetirada", "XMun", "GUARULHOS"},
      {"LocalRetirada", "UF", "MG"},
      {"LocalRetirada", "XNome", "Depósito Norte"},
      {"LocalRetirada", "CEP", "07010-000"},
      {"LocalRetirada", "CPais", ""},
      {"LocalRetirada", "XPais", "Brasil R"},
      {"LocalRetirada", "Fone", "(11)4444-5555"},
      {"LocalRetirada", "IE", "IE-RET"},
      {"LocalEntrega", "CNPJ", "987.654.321-00"},
      {"LocalEntrega", "XNome", "Casa do Cliente"},
      {"LocalEntrega", "XLgr", "Rua da Entrega"},
  };
  // Row 0 of each set is compared as text. Amounts held as numbers therefore appear unformatted,
  // such as 101, while those written as text carry two decimals and a comma, such as 1,50.
  for (const auto& c : campos)
    EXPECT_EQ(l.dmDanfe().DataSet(QLatin1String(c.conjunto))->Valor(0, QLatin1String(c.campo)).toString(),
              QString::fromUtf8(c.esperado))
        << c.conjunto << "." << c.campo;
  // The item's description carries its additional information.
  EXPECT_EQ(l.dmDanfe().DataSet(QStringLiteral("DadosProdutos"))->Valor(0, QStringLiteral("DescricaoProduto")).toString(),
            p.xProd + QStringLiteral("\r\nLote 9"));
  // One letter per field in the set's order, as TiposDosCampos gives them. Inserting a field in a
  // set means inserting its letter at the same position here.
  const struct {
    const char* conjunto;
    const char* tipos;
  } tipos[] = {
      {"Identificacao", "TFTTTTTTTTTTTTTTTTTTTTTTT"},
      {"Emitente", "TTTTTTTTTTTTTTTTTTTT"},
      {"Destinatario", "TTTTTTTTTTTTTTT"},
      {"DadosProdutos", "TTTTTTTTTFFTTTFFTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTFFF"},
      {"CalculoImposto", "FFFFFFFFFFFFFFFFFTFFFFFFFTFFF"},
      {"Transportador", "TTTTTTT"},
      {"Veiculo", "TTT"},
      {"ISSQN", "FFFFF"},
      {"InformacoesAdicionais", "TIT"},
      {"Pagamento", "TFFTTT"},
      {"LocalRetirada", "TTTTTTTTTTTTTT"},
      {"Parametros", "TTTTTTTTTTTTTTITTTTIIITTLGTTTTITITDTB"},
  };
  // Runs on the rows filled above, where most fields hold a value; a field left unwritten is
  // skipped, so an empty document would prove little.
  for (const auto& c : tipos)
    ConfereTipos(*l.dmDanfe().DataSet(QLatin1String(c.conjunto)), c.conjunto, c.tipos);
}

// The municipality's letters one by one: each accented letter to its plain capital, every other character
// above 127 (those next to the mapped ranges too) to a blank.
TEST(DanfeFR, MunicipioSemAcentosLetraPorLetra)
{
  // Pairs of input and result. The characters of one string are independent of each other, so each
  // pair tests a whole row of letters. Punctuation is dropped without leaving a blank, while
  // blank, hyphen and apostrophe are kept.
  const std::pair<const char*, const char*> casos[] = {
      {"ÀÁÂÃÄÅàáâãäå", "AAAAAAAAAAAA"}, {"Çç", "CC"},         {"ÈÉÊËèéêë", "EEEEEEEE"},
      {"ÌÍÎÏìíîï", "IIIIIIII"},         {"Ññ", "NN"},         {"ÒÓÔÕÖòóôõö", "OOOOOOOOOO"},
      {"ÙÚÛÜùúûü", "UUUUUUUU"},         {"YyÝýÿ", "YYYYY"},   {"ÆæÐ×Øß÷øþ", "         "},
      {"a1 '-b", "A1 '-B"},             {".,;/_(", ""},
  };
  for (const auto& [nome, esperado] : casos)
    EXPECT_EQ(TKitNFeFRClass::MunicipioSemAcentos(QString::fromUtf8(nome)), QString::fromUtf8(esperado)) << nome;
}

// Rules of the data sets seen through a roll layout: the consumer block in its variants, the
// messages, the protocol text taken apart, and the payments with their change row.
TEST(DanfeFR, RegrasDosConjuntosDeDados)
{
  // Traced on one name: accents and cedilla fall away, the apostrophe and the hyphen stay, and the
  // full stop and the comma vanish, so "St.Maria, X" becomes "STMARIA X".
  EXPECT_EQ(TKitNFeFRClass::MunicipioSemAcentos(QStringLiteral("São João d'Aliança-Goiás St.Maria, X")),
            QStringLiteral("SAO JOAO D'ALIANCA-GOIAS STMARIA X"));

  TNFe n;
  danfe::Autorizada(n);
  struct Caso {
    const char* nome;
    std::function<void(TNFe&, TKitNFeDANFCEFR&)> prepara;
    const char* conjunto;
    const char* campo;
    QVariant esperado;
  } casos[] = {
      {"consumidor sem documento",
       [](TNFe& d, auto&) {
         d.Dest.CNPJCPF.clear();
         // The address is emptied so that the block ends after its first line; otherwise the
         // golden address would add lines to the expected text.
         d.Dest.EnderDest = {};
       },
       "Destinatario", "Consumidor", QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")},
      {"consumidor CPF",
       [](TNFe& d, auto&) {
         d.Dest.CNPJCPF = "12345678909";
         d.Dest.EnderDest = {};
       },
       "Destinatario", "Consumidor", QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 Maria da Silva")},
      {"consumidor CNPJ",
       [](TNFe& d, auto&) {
         d.Dest.CNPJCPF = "11222333000181";
         d.Dest.EnderDest = {};
       },
       "Destinatario", "Consumidor", QStringLiteral("CONSUMIDOR CNPJ: 11.222.333/0001-81 Maria da Silva")},
      {"consumidor sem documento com município",
       [](TNFe& d, auto&) {
         d.Dest.CNPJCPF.clear();
         d.Dest.EnderDest = {};
         d.Dest.EnderDest.xBairro = QStringLiteral("Centro");
         d.Dest.EnderDest.xMun = QStringLiteral("Niterói");
         d.Dest.EnderDest.UF = QStringLiteral("RJ");
       },
       "Destinatario", "Consumidor", QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO\rCentro - NITEROI/RJ")},
      {"consumidor sem documento com bairro sem município",
       [](TNFe& d, auto&) {
         // The district line hangs on the municipality: with a district and a state but no
         // municipality the block stays at one line.
         d.Dest.CNPJCPF.clear();
         d.Dest.EnderDest = {};
         d.Dest.EnderDest.xBairro = QStringLiteral("Centro");
         d.Dest.EnderDest.UF = QStringLiteral("RJ");
       },
       "Destinatario", "Consumidor", QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")},
      {"estrangeiro",
       [](TNFe& d, auto&) {
         d.Dest.idEstrangeiro = "AB123";
         d.Dest.EnderDest = {};
       },
       "Destinatario", "Consumidor", QStringLiteral("ESTRANGEIRO: AB123 Maria da Silva")},
      {"homologação em contingência",
       [](TNFe& d, auto&) {
         d.Ide.tpAmb = taHomologacao;
         d.Ide.tpEmis = teOffLine;
         d.procNFe.nProt.clear();
       },
       "Identificacao", "MensagemFiscal",
       QStringLiteral("EMITIDA EM CONTINGÊNCIA\r\nPendente de autorização\r\n\r\nEMITIDA EM AMBIENTE DE "
                      "HOMOLOGAÇÃO - SEM VALOR FISCAL")},
      {"marca d'água",
       [](TNFe& d, auto&) {
         // Two conditions, two lines: homologation gives the first and the missing protocol the
         // second. The lines are parted by CR LF while the text ends in LF CR, and the comparison
         // is exact.
         d.Ide.tpAmb = taHomologacao;
         d.procNFe.nProt.clear();
       },
       "Parametros", "Mensagem0", QStringLiteral("SEM VALOR FISCAL\r\nSem Autorização de Uso da SEFAZ\n\r")},
      {"cancelada 135", [](TNFe& d, auto&) { d.procNFe.cStat = 135; }, "Parametros", "Contingencia_Descricao",
       QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO")},
      {"cancelada 101", [](TNFe& d, auto&) { d.procNFe.cStat = 101; }, "Parametros", "Contingencia_Descricao",
       QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO")},
      {"contingência autorizada: momento do recibo", [](TNFe& d, auto&) { d.Ide.tpEmis = teOffLine; },
       "Parametros", "dhRecbto", QDateTime(QDate(2025, 3, 10), QTime(14, 30, 9))},
      {"protocolo com data", [](TNFe&, TKitNFeDANFCEFR& l) { l.Protocolo = " 999 - 10/03/2025 14:30:09"; },
       "Parametros", "dhRecbto", QDateTime(QDate(2025, 3, 10), QTime(14, 30, 9))},
      {"protocolo com data ilegível", [](TNFe&, TKitNFeDANFCEFR& l) { l.Protocolo = "999 - ontem"; },
       "Parametros", "nProt", QStringLiteral("999")},
      {"protocolo com data ilegível: sem momento", [](TNFe&, TKitNFeDANFCEFR& l) { l.Protocolo = "999 - ontem"; },
       "Parametros", "dhRecbto", QDateTime()},
      {"protocolo sem hífen", [](TNFe&, TKitNFeDANFCEFR& l) { l.Protocolo = " 135250000012345 "; }, "Parametros",
       "nProt", QStringLiteral("135250000012345")},
      {"protocolo sem hífen: sem momento", [](TNFe&, TKitNFeDANFCEFR& l) { l.Protocolo = "135250000012345"; },
       "Parametros", "dhRecbto", QDateTime()},
      {"consumidor sem documento com endereço",
       [](TNFe& d, auto&) {
         d.Dest.CNPJCPF.clear();
         d.Dest.EnderDest = {};
         d.Dest.EnderDest.xMun = QStringLiteral("Campinas");
         d.Dest.EnderDest.xBairro = QStringLiteral("Centro");
         d.Dest.EnderDest.UF = QStringLiteral("SP");
       },
       "Destinatario", "Consumidor", QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO\rCentro - CAMPINAS/SP")},
      // The blocks are built of the fields trimmed, each one.
      {"consumidor entre brancos",
       [](TNFe& d, auto&) {
         // Each part comes with blanks around it. The block has to trim them one by one; trimming
         // the finished text would leave those next to the commas and dashes.
         d.Dest.CNPJCPF = "12345678909";
         d.Dest.xNome = QStringLiteral("  Maria da Silva ");
         d.Dest.EnderDest = {};
         d.Dest.EnderDest.xLgr = QStringLiteral(" Av B ");
         d.Dest.EnderDest.nro = QStringLiteral(" 20 ");
         d.Dest.EnderDest.xCpl = QStringLiteral(" Ap 3 ");
         d.Dest.EnderDest.xBairro = QStringLiteral(" Jardim ");
         d.Dest.EnderDest.xMun = QStringLiteral(" Niterói ");
         d.Dest.EnderDest.UF = QStringLiteral(" RJ ");
       },
       "Destinatario", "Consumidor",
       QStringLiteral("CONSUMIDOR CPF: 123.456.789-09 Maria da Silva\rAv B, 20\rAp 3\rJardim - NITEROI/RJ")},
      {"estrangeiro entre brancos",
       [](TNFe& d, auto&) {
         d.Dest.idEstrangeiro = " AB123 ";
         d.Dest.xNome = QStringLiteral(" Maria da Silva  ");
         d.Dest.EnderDest = {};
       },
       "Destinatario", "Consumidor", QStringLiteral("ESTRANGEIRO: AB123 Maria da Silva")},
      {"endereço do emitente entre brancos",
       [](TNFe& d, TKitNFeDANFCEFR& l) {
         auto& e = d.Emit.EnderEmit;
         e.xLgr = QStringLiteral(" Rua A ");
         e.nro = QStringLiteral(" 10 ");
         e.xCpl = QStringLiteral(" Sala 2 ");
         e.xBairro = QStringLiteral(" Centro ");
         e.xMun = QStringLiteral(" Campinas ");
         e.UF = QStringLiteral(" SP ");
         e.CEP = 13010000;
         e.fone.clear();
         l.Site = QStringLiteral(" www.loja.example ");
         l.Email = QStringLiteral(" loja@loja.example ");
       },
       "Emitente", "DADOS_ENDERECO",
       QStringLiteral("Rua A, 10, Sala 2 - Centro - CAMPINAS - SP - CEP: 13010-000\r Fone: \rwww.loja.example\r"
                      "loja@loja.example")},
      {"troco", [](TNFe&, auto&) {}, "Pagamento", "tPag", QVariant()},
      {"sem troco: pago igual ao total", [](TNFe& d, auto&) { d.pag.vTroco = Currency(0); }, "CalculoImposto",
       "vTotPago", 53.4},
      {"pagamento sem CNPJ", [](TNFe&, auto&) {}, "Pagamento", "CNPJ", QStringLiteral("00.000.000/0000-00")},
      {"sem itens impressos", [](TNFe&, TKitNFeDANFCEFR& l) { l.ImprimeItens = false; }, "Parametros",
       "QtdeItens", QVariant()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TNFe d;
    d = n;
    TKitNFeDANFCEFR l;
    c.prepara(d, l);
    l.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
    const QVariant v = l.dmDanfe().DataSet(QLatin1String(c.conjunto))->Valor(0, QLatin1String(c.campo));
    // Three rows are picked out by their names, because they check more than one value. Renaming
    // such a row in the table without changing it here would drop those extra checks.
    if (QLatin1String(c.nome) == QLatin1String("troco")) {
      const auto pag = l.dmDanfe().DataSet(QStringLiteral("Pagamento"));
      // Two payments and the change, which is appended as a row of its own behind them, hence
      // index 2 with 6.60.
      ASSERT_EQ(pag->Linhas(), 3);
      EXPECT_EQ(pag->Valor(2, QStringLiteral("tPag")).toString(), QStringLiteral("Troco R$"));
      EXPECT_DOUBLE_EQ(pag->Valor(2, QStringLiteral("vPag")).toDouble(), 6.6);
    } else if (QLatin1String(c.nome) == QLatin1String("sem troco: pago igual ao total")) {
      EXPECT_DOUBLE_EQ(v.toDouble(), 53.4);
      const auto pag = l.dmDanfe().DataSet(QStringLiteral("Pagamento"));
      // Without change the set has just the document's payments. The loop then makes sure that
      // none of them bears the change row's label.
      ASSERT_EQ(pag->Linhas(), d.pag.Count()) << "no change row";
      for (int i = 0; i < pag->Linhas(); ++i)
        EXPECT_NE(pag->Valor(i, QStringLiteral("tPag")).toString(), QStringLiteral("Troco R$"));
    } else if (QLatin1String(c.nome) == QLatin1String("sem itens impressos")) {
      EXPECT_EQ(l.dmDanfe().DataSet(QStringLiteral("DadosProdutos"))->Linhas(), 0);
      // Hiding the items empties their set, yet the count of items still comes from the document,
      // so the receipt can state how many there were.
      EXPECT_EQ(v.toInt(), d.Det.Count());
    } else if (c.esperado.typeId() == QMetaType::Double) {
      EXPECT_DOUBLE_EQ(v.toDouble(), c.esperado.toDouble());
    } else {
      // Compared as variants and not as text, so the rows about the protocol's moment check a real
      // date-time. A protocol setting such as "999 - 10/03/2025 14:30:09" is split there into
      // number and moment; an unreadable moment leaves the number alone.
      EXPECT_EQ(v, c.esperado) << v.toString().toStdString();
    }
  }
}

// Each cancellation and denial status marks the document and names its protocol box; 135 (a cancellation
// event registered) marks it cancelled but keeps the authorisation's box.
TEST(DanfeFR, SituacaoPeloCodigoDeStatus)
{
  TNFe n;
  danfe::Autorizada(n);
  const QString cancelada = QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO");
  const QString denegada = QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO");
  const QString autorizada = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
  const struct {
    int cStat;
    // Set on the layout and not on the document: with status 100 it is enough to mark the print as
    // cancelled and to change the box.
    bool canceladaPeloDono;
    QString marca, caixa;
  } casos[] = {
      {100, false, QString(), autorizada},
      {100, true, QStringLiteral("NFE CANCELADA\n\r"), cancelada},
      {101, false, QStringLiteral("NFE CANCELADA\n\r"), cancelada},
      {135, false, QStringLiteral("NFE CANCELADA\n\r"), autorizada},
      {151, false, QStringLiteral("NFE CANCELADA\n\r"), cancelada},
      {155, false, QStringLiteral("NFE CANCELADA\n\r"), cancelada},
      {110, false, QStringLiteral("NFe DENEGADA pelo Fisco\n\r"), denegada},
      {301, false, QStringLiteral("NFe DENEGADA pelo Fisco\n\r"), denegada},
      {302, false, QStringLiteral("NFe DENEGADA pelo Fisco\n\r"), denegada},
      {303, false, QStringLiteral("NFe DENEGADA pelo Fisco\n\r"), denegada},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.cStat << (c.canceladaPeloDono ? " cancelled by the owner" : ""));
    TNFe d;
    d = n;
    // In homologation the mark would open with a line of its own, and the expected texts hold the
    // status line alone.
    d.Ide.tpAmb = taProducao;
    d.procNFe.cStat = c.cStat;
    TKitNFeDANFCEFR l;
    l.Cancelada = c.canceladaPeloDono;
    l.dmDanfe().FastFile = QStringLiteral("<relatorio><banda/></relatorio>");
    ASSERT_TRUE(l.dmDanfe().PrepareReport(&d));
    const auto par = l.dmDanfe().DataSet(QStringLiteral("Parametros"));
    EXPECT_EQ(par->Valor(0, QStringLiteral("Mensagem0")).toString(), c.marca);
    // Mark and box are compared side by side because they do not always go together: 135 has the
    // mark of a cancellation with the box of an authorisation, while 101, 151 and 155 change both.
    EXPECT_EQ(par->Valor(0, QStringLiteral("Contingencia_Descricao")).toString(), c.caixa);
  }
}

// Fixes names and order of the fields in each data set. Templates refer to the fields by name, and
// the type lists in this test program go by position, so a renamed or moved field has to be
// noticed.
TEST(DanfeFR, CamposDeCadaConjuntoNaOrdemDoModelo)
{
  const struct {
    const char* conjunto;
    const char* campos;
  } esperados[] = {
      {"Identificacao", "Id Versao Chave cUF cNF NatOp IndPag Mod_ Serie NNF DEmi DSaiEnt TpNF CMunFG TpImp "
                        "TpEmis CDV TpAmb FinNFe ProcEmi VerProc HoraSaida MensagemFiscal URL xPed"},
      {"Emitente", "CNPJ XNome XFant XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone IE IM IEST CRT "
                   "DESCR_CST DADOS_ENDERECO"},
      {"Destinatario", "CNPJCPF XNome XLgr Nro XCpl XBairro CMun XMun UF CEP CPais XPais Fone IE Consumidor"},
      {"DadosProdutos",
       "CProd cEAN XProd infAdProd NCM EXTIPI genero CFOP UCom QCom VUnCom VProd cEANTrib UTrib QTrib vUnTrib "
       "vFrete vOutro vSeg vDesc ORIGEM CST vBC pICMS vICMS vIPI vIPIDevol pIPI VTotTrib ChaveNFe vISSQN "
       "vBcISSQN vBcST pMVAST pICMSST vICMSST DescricaoProduto Unidade Quantidade ValorUnitario ValorLiquido "
       "ValorAcrescimos ValorDescontos xPed nItemPed VTribChave VTribFed VTribEst VTribMun"},
      {"CalculoImposto", "VBC VICMS VBCST VST VProd VFrete VSeg VDesc vICMSDeson VII VIPI VPIS VCOFINS VOutro "
                         "VNF VTotTrib VTribPerc VTribFonte vTotPago vTroco ValorApagar VFCP VFCPST VFCPSTRet "
                         "VIPIDevol VTribChave VTribFed VTribEst VTribMun"},
      {"Transportador", "ModFrete CNPJCPF XNome IE XEnder XMun UF"},
      {"Veiculo", "PLACA UF RNTC"},
      {"Volumes", "QVol Esp Marca NVol PesoL PesoB"},
      {"Eventos", "DescricaoTipoEvento Modelo Serie Numero MesAno Barras ChaveAcesso cOrgao tpAmb dhEvento "
                  "TipoEvento DescEvento nSeqEvento versaoEvento cStat xMotivo nProt dhRegEvento xJust "
                  "xCondUso xCorrecao"},
      {"ISSQN", "vSERV vBC vISS vDescIncond vISSRet"},
      {"Fatura", "iForma Pagamento nFat vOrig vDesc vLiq"},
      {"LocalRetirada", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF XNome CEP CPais XPais Fone IE"},
      {"LocalEntrega", "CNPJ XLgr Nro XCpl XBairro CMun XMun UF XNome CEP CPais XPais Fone IE"},
      {"InformacoesAdicionais", "OBS LinhasOBS MensagemSEFAZ"},
      {"Pagamento", "tPag vPag vTroco CNPJ tBand cAut"},
      {"Parametros",
       "poscanhoto ResumoCanhoto Mensagem0 Imagem Sistema Usuario Site Email Desconto TotalLiquido "
       "ChaveAcesso_Descricao Contingencia_ID Contingencia_Descricao Contingencia_Valor LinhasPorPagina "
       "LogoExpandido DESCR_CST ConsultaAutenticidade sDisplayFormat iFormato Casas_qCom Casas_vUnCom Mask_qCom "
       "Mask_vUnCom LogoCarregado QrCodeCarregado QrCodeLateral ImprimeEm1Linha ImprimeEmDuasLinhas "
       "DescricaoViaEstabelec QtdeItens ExpandirDadosAdicionaisAuto ImprimeDescAcrescItem nProt dhRecbto "
       "poscanhotolayout ExibeICMSDesoneradoComoDesconto"},
      {"Duplicatas", "NDup DVenc VDup ChaveNFe"},
      {"Inutilizacao", "ID CNPJ nProt Modelo Serie Ano nNFIni nNFFin xJust versao TpAmb verAplic cStat xMotivo "
                       "cUF dhRecbto"},
  };
  // A layout that was just made is enough: the sets and their fields exist before any document is
  // prepared.
  TKitNFeDANFCEFR l;
  for (const auto& e : esperados) {
    const auto t = l.dmDanfe().DataSet(QLatin1String(e.conjunto));
    // Fatal on purpose, since the next line follows the pointer; a misspelt or missing set ends
    // the test here with its name.
    ASSERT_TRUE(t) << e.conjunto;
    EXPECT_EQ(t->Campos().join(QLatin1Char(' ')), QLatin1String(e.campos)) << e.conjunto;
  }
}

// The print forms: each report to the owner's printer, or to the system's default one when none is named,
// with the owner's copies. The DANFE of a document leaves the document index at -1, and without one prints
// every document of the component in one job; the A4 event run prints one report per event, those of the
// events whose document is not at hand accumulating; with a document only the first event goes.
// Asked for the preview, a template layout shows the prepared report first and prints it from there; without
// it the report is printed unseen.
TEST(DanfeFR, ComVisualizacaoORelatorioEImpressoDaJanela)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Padrao"));
  TNFe a;
  danfe::Autorizada(a);
  KitFalso kit;
  kit.Notas = {&a};
  TKitNFeDANFEFR a4;
  a4.SetKitNFe(&kit);
  a4.dmDanfe().FastFile = Modelo("DANFeRetrato.fr3");
  QList<int> vistas;
  bv::danfe::ganchos::VisualizaDocumento = [&](const bv::report::RelatorioPreparado& r,
                                               const std::function<void()>& Imprime) {
    vistas << int(r.Paginas.size());
    Imprime();
  };
  // Resets the global hook when the test is left, even through a failed ASSERT. The hook refers to
  // the local list vistas, so leaving it set would let a later test write to a variable that is
  // gone.
  struct Esvazia {
    ~Esvazia() { bv::danfe::ganchos::VisualizaDocumento = nullptr; }
  } esvazia;
  ASSERT_TRUE(a4.MostraPreview);
  a4.ImprimirDANFE(nullptr);
  EXPECT_EQ(vistas, QList<int>{1});
  a4.MostraPreview = false;
  a4.ImprimirDANFE(nullptr);
  // Still one entry after the second print, so the hook was not consulted with the preview off.
  // The job count below shows that both prints reached the queue all the same.
  EXPECT_EQ(vistas, QList<int>{1});
  ASSERT_EQ(cups.Copias(2), (QList<int>{1, 1})) << cups.Log().constData();
}

// Sends DANFE, event and voiding reports to the fake queues and checks queue, copies, title and
// pages. The steps build on each other: the recorded jobs add up, so each check counts those
// before it.
TEST(DanfeFR, OsRelatoriosImpressosVaoAImpressoraComAsCopias)
{
  bvtest::fakes::FakeCups cups(QStringLiteral("Padrao"));
  cups.AdicionaFila(QStringLiteral("Danfe"));
  TNFe a, b;
  danfe::Autorizada(a);
  danfe::Autorizada(b);
  b.infNFe.ID = QStringLiteral("NFe35250311222333000181650010000050021202553119");
  b.Dest.xNome = QStringLiteral("Segundo destinatario");
  KitFalso kit;
  kit.Notas = {&a, &b};
  TKitNFeDANFEFR a4;
  a4.SetKitNFe(&kit);
  a4.dmDanfe().FastFile = Modelo("DANFeRetrato.fr3");
  a4.dmDanfe().FastFileEvento = Modelo("EventosNFCe.fr3");
  a4.Impressora = QStringLiteral("Danfe");
  a4.SetNumCopias(2);
  a4.IndexImpressaoIndividual = 2;
  a4.SetNomeDocumento(QStringLiteral("danfe-segundo"));
  a4.ImprimirDANFE(&b);
  // Printing a given document resets the index to -1, whatever it was before; here it had been set
  // to 2.
  EXPECT_EQ(a4.IndexImpressaoIndividual, -1);
  ASSERT_EQ(cups.Copias(1, QStringLiteral("Danfe")), QList<int>{2}) << cups.Log().constData();
  // The job is named after the document name.
  EXPECT_EQ(cups.Titulos(1, QStringLiteral("Danfe")), QList<QByteArray>{"danfe-segundo.pdf"});
  const QStringList so = Paginas(cups.Trabalhos(1, QStringLiteral("Danfe"))[0]);
  ASSERT_EQ(so.size(), 1);
  EXPECT_TRUE(so[0].contains(QStringLiteral("Segundo destinatario")));

  // No printer named: the default one; no document given: both, in one job.
  a4.Impressora.clear();
  a4.SetNumCopias(1);
  a4.ImprimirDANFE(nullptr);
  // The default queue has received its first job: two documents went out as one job of one copy,
  // and the earlier job on the named queue is not counted here.
  ASSERT_EQ(cups.Copias(1), QList<int>{1}) << cups.Log().constData();
  const QStringList ambos = Paginas(cups.Trabalhos(1)[0]);
  ASSERT_EQ(ambos.size(), 2);
  EXPECT_TRUE(ambos[0].contains(a.Dest.xNome));
  EXPECT_TRUE(ambos[1].contains(QStringLiteral("Segundo destinatario")));

  // The summarised form leaves the index as it is: the second document alone.
  a4.IndexImpressaoIndividual = 2;
  a4.ImprimirDANFEResumido(nullptr);
  EXPECT_EQ(a4.IndexImpressaoIndividual, 2);
  // The default queue now holds two jobs: the pair printed before at 0 and this one at 1. Its
  // single page shows that index 2 chose the second document although none was passed.
  const QList<QByteArray> resumido = cups.Trabalhos(2);
  ASSERT_EQ(resumido.size(), 2) << cups.Log().constData();
  const QStringList segundo = Paginas(resumido[1]);
  ASSERT_EQ(segundo.size(), 1);
  EXPECT_TRUE(segundo[0].contains(QStringLiteral("Segundo destinatario")));

  // A component without documents prints nothing; two events of documents not at hand: two jobs, the
  // second carrying both events' pages.
  kit.Notas.clear();
  a4.ImprimirDANFE(nullptr);
  Cancelamento(kit.Eventos, a);
  Cancelamento(kit.Eventos, b);
  a4.ImprimirEVENTO(nullptr);
  // Four jobs in all: the two DANFE prints and two events. The print attempted with the empty list
  // left nothing, or the count would be five.
  const QList<QByteArray> eventos = cups.Trabalhos(4);
  ASSERT_EQ(eventos.size(), 4) << cups.Log().constData();
  EXPECT_EQ(Paginas(eventos[2]).size(), 1);
  const QStringList acumulado = Paginas(eventos[3]);
  // The second event's job has both events' pages because neither document was found; the keys, in
  // the order of the batch, tell the pages apart.
  ASSERT_EQ(acumulado.size(), 2);
  EXPECT_TRUE(acumulado[0].contains(FormatarChaveAcesso(Chave(a))));
  EXPECT_TRUE(acumulado[1].contains(FormatarChaveAcesso(Chave(b))));
  // The index ends at -2 after this run, unlike the -1 that a DANFE print leaves.
  EXPECT_EQ(a4.IndexImpressaoIndividual, -2);
  // With a document: the first event alone, its document still looked for among the component's.
  a4.ImprimirEVENTO(&a);
  // The list is still empty, so the search fails even though a document was passed in. The PDF
  // form behaves differently: there the given document is used.
  EXPECT_EQ(a4.dmDanfe().Variavel(QStringLiteral("PossuiNFe")), QString());
  const QList<QByteArray> depois = cups.Trabalhos(5);
  ASSERT_EQ(depois.size(), 5) << cups.Log().constData();
  const QStringList primeiro = Paginas(depois[4]);
  // One page: the pages gathered by the run before are not carried into this one.
  ASSERT_EQ(primeiro.size(), 1);
  EXPECT_TRUE(primeiro[0].contains(FormatarChaveAcesso(Chave(a))));

  // The roll layout's voiding report, to the printer named.
  TKitNFeDANFCEFR danfce;
  danfce.SetKitNFe(&kit);
  danfce.dmDanfe().FastFileInutilizacao = Modelo("INUTILIZACAONFCE.fr3");
  TInutilizacaoDANFE i;
  i.IDInutilizacao = QStringLiteral("ID351122233300018165001000000010000000012");
  i.xJust = QStringLiteral("Numeracao pulada por falha do sistema");
  kit.Inut = i;
  danfce.Impressora = QStringLiteral("Danfe");
  danfce.SetNumCopias(3);
  danfce.ImprimirINUTILIZACAO(nullptr);
  // The named queue holds the first DANFE with its 2 copies and now the voiding report with 3. The
  // copies belong to each layout, not to the queue.
  EXPECT_EQ(cups.Copias(2, QStringLiteral("Danfe")), (QList<int>{2, 3})) << cups.Log().constData();
  EXPECT_TRUE(Paginas(cups.Trabalhos(2, QStringLiteral("Danfe"))[1]).value(0).contains(i.xJust));
  // The roll layout's event report looks for the event's document among the component's, whatever is given.
  danfce.dmDanfe().FastFileEvento = Modelo("EventosNFCe.fr3");
  danfce.ImprimirEVENTO(&a);
  EXPECT_EQ(cups.Copias(3, QStringLiteral("Danfe")), (QList<int>{2, 3, 3})) << cups.Log().constData();
  EXPECT_EQ(danfce.dmDanfe().Variavel(QStringLiteral("PossuiNFe")), QString());
  // So does the report data's own event print.
  danfce.dmDanfe().FastFileEvento = Modelo("EventosNFCe.fr3");
  TNFe tambem;
  danfe::Autorizada(tambem);
  danfce.dmDanfe().ImprimirEVENTO(&tambem);
  // The fourth job on this queue, again with 3 copies: printing through the report data uses the
  // printer and the copies of the layout that owns it.
  EXPECT_EQ(cups.Copias(4, QStringLiteral("Danfe")), (QList<int>{2, 3, 3, 3})) << cups.Log().constData();
  EXPECT_EQ(danfce.dmDanfe().Variavel(QStringLiteral("PossuiNFe")), QString());

  // The report data reads its settings from the owning layout, so it refuses to be made without
  // one and does not wait for the first print to fail.
  EXPECT_EQ(Mensagem<EKitNFeException>([] { TKitNFeFRClass semDono(nullptr); }),
            QStringLiteral("AOwner deve ser do tipo TKitDFeDANFeReport"));

  // The report data's settings as made, and the A4 layout's own two.
  const TKitNFeDANFEFR feito;
  const TKitNFeFRClass& dm = feito.dmDanfe();
  const auto sn = [](bool v) { return v ? QStringLiteral("1") : QStringLiteral("0"); };
  // The settings are joined into one text on each side, so a single comparison covers them and a
  // failure shows the whole line. The order on both sides has to be the same.
  EXPECT_EQ(QStringList({dm.FastFile, dm.FastFileEvento, dm.FastFileInutilizacao, QString::number(dm.PrintMode),
                         QString::number(dm.PrintOnSheet), sn(dm.ExibeCaptionButton), QString::number(dm.ZoomModePadrao),
                         QString::number(dm.BorderIcon), sn(dm.IncorporarFontesPdf), sn(dm.IncorporarBackgroundPdf),
                         sn(dm.OtimizaImpressaoPdf), sn(dm.ThreadSafe), QString::number(feito.EspessuraBorda),
                         feito.MarcaDaguaMSG})
                .join(u'|'),
            QStringList({"", "", "", QString::number(pmDefault), "0", "0", QString::number(zmDefault),
                         QString::number(biSystemMenu | biMinimize | biMaximize), "1", "1", "1", "0", "1", ""})
                .join(u'|'));
}

} // namespace test_danfefr
