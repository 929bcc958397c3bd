// The TEF component's pin pad: the menu, image names, loading a picture from bytes or from a file, the
// list of stored pictures, and the QR code drawn as a PNG for the display; on a driver that records what
// it is handed, and on the CliSiTef driver (which shows no pictures) against the stand-in library; the
// driver of each model.
#include "platform/rtl/Exceptions.h"
#include "tef/KitTEFAPI.h"
#include "tef/KitTEFCliSiTefComum.h"

#include "support/bvTestCliSiTef.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace test_pinpad {

using namespace bv::tef;

namespace {

// A driver that holds pictures and tells what it was handed, one line per call.
class DriverGravado final : public TKitTEFAPIClass {
public:
  using TKitTEFAPIClass::TKitTEFAPIClass;
  QString ClassName() const override { return QStringLiteral("DriverGravado"); }
  // One entry per recorded call, in call order, the name and arguments joined by "|". Tests
  // compare the whole list, so an extra call, a lost one or a changed order fails them.
  QStringList chamadas;
  // Holds the bytes of the latest load and stays empty until CarregarImagemPinPad is called, which
  // is how tests tell that no picture reached the driver.
  QByteArray imagem;
  TKitTEFAPIImagemPinPad tipo = imgJPG;
  // The display size this driver reports. Tests set both sides before the call that reads them,
  // because ObterDimensoesVisorPinPad copies them at that moment.
  uint16_t largura = 150, altura = 150;
  // Names this driver appends when asked for its pictures. Loading or removing a picture does not
  // change the list; only a test does.
  QStringList guardadas;

  void ExibirMensagemPinPad(const QString& m) override { chamadas << QStringLiteral("Mensagem|") + m; }
  // Fixed answers that leave no entry in chamadas. The value 98765 is distinctive enough to be
  // searched for in the log, where it must not appear.
  QString ObterDadoPinPad(TKitTEFAPIDadoPinPad, int32_t, uint16_t, uint16_t) override { return QStringLiteral("98765"); }
  uint8_t VerificarPresencaPinPad() override { return 2; }
  QString VersaoAPI() override { return QStringLiteral("9.9"); }
  // Answers 2 whatever the options are, so a test sees that the driver's choice comes back
  // unchanged.
  int32_t MenuPinPad(const QString& t, const QStringList& o, int32_t timeOut) override
  {
    chamadas << QStringLiteral("Menu|%1|%2|%3").arg(t, o.join(u','), QString::number(timeOut));
    return 2;
  }
  void ObterListaImagensPinPad(QStringList& l) override
  {
    // The size is noted before the names are appended: "Lista|0" means the list arrived empty,
    // while a list still holding one old name would give "Lista|1".
    chamadas << QStringLiteral("Lista|%1").arg(l.size());
    l << guardadas;
  }
  void ObterDimensoesVisorPinPad(uint16_t& w, uint16_t& h) override
  {
    // Leaves an entry so that tests can tell when the display was measured and when a requested
    // size made that needless.
    chamadas << QStringLiteral("Dimensoes");
    w = largura;
    h = altura;
  }
  void ExibirImagemPinPad(const QString& n) override { chamadas << QStringLiteral("Exibe|") + n; }
  void ApagarImagemPinPad(const QString& n) override { chamadas << QStringLiteral("Apaga|") + n; }
  void CarregarImagemPinPad(const QString& n, const QByteArray& b, TKitTEFAPIImagemPinPad t) override
  {
    // Every type other than imgPNG is recorded as "jpg".
    chamadas << QStringLiteral("Carrega|%1|%2").arg(n, t == imgPNG ? QStringLiteral("png") : QStringLiteral("jpg"));
    imagem = b;
    tipo = t;
  }
};

// A component with the recording driver already in place and its log lines collected in a list.
// Tests call the component's public operations and then compare what the driver received with what
// the log says.
class Kit final : public TKitTEFAPI {
public:
  Kit()
  {
    // The plain pointer is taken before the move, since ownership passes to the component. It is
    // good only while this driver stays installed: after a successful SetModelo to another model,
    // use TEF() instead.
    auto d = std::make_unique<DriverGravado>(this);
    driver = d.get();
    UsarDriver(std::move(d));
    // The handler is set after the driver is installed, so the list starts with the operations of
    // the test itself. It captures this, and so writes into the log of this very object.
    QuandoGravarLog = [this](const QString& l, bool& tratado) {
      log << l;
      tratado = true;
    };
  }
  DriverGravado* driver;
  QStringList log;
};

// The CliSiTef driver on the stand-in library, started; with or without a screen for QR codes.
void IniciaCliSiTef(TKitTEFAPI& api, const bvtest::CliSiTefSimulada& sim, bool comTela)
{
  // The model comes first because the library folder belongs to the driver: a folder set before
  // the change of model would be lost with the former driver.
  api.SetModelo(tefApiCliSiTEF);
  api.SetPathDLL(bvtest::CliSiTefSimulada::PastaBiblioteca());
  api.SetDiretorioTrabalho(sim.PastaTrabalho());
  api.QuandoGravarLog = [](const QString&, bool& tratado) { tratado = true; };
  api.QuandoFinalizarOperacao = [](TKitTEFResp&) {};
  api.QuandoExibirMensagem = [](const QString&, TKitTEFAPITela, int32_t) {};
  // Questions get no useful answer: -1 is the index of no option, and a field is reported as
  // cancelled.
  api.QuandoPerguntarMenu = [](const QString&, const QStringList&, int32_t& item) { item = -1; };
  api.QuandoPerguntarCampo = [](const TKitTEFAPIDefinicaoCampo&, QString&, bool&, bool& cancelado) {
    cancelado = true;
  };
  // Without a screen this handler stays unset although the next line asks for display by the
  // application. Inicializar then has to settle the mode, which QRCodeNaTelaSoComQuemOMostre
  // checks.
  if (comTela) api.QuandoExibirQRCode = [](const QString&) {};
  api.ExibicaoQRCode = qrapiExibirAplicacao;
  // Comes last because the start checks the handlers and may change ExibicaoQRCode; both have to
  // be set by then.
  api.Inicializar();
}

} // namespace

// The menu goes to the driver with its options and time-out; the log names both and the choice.
TEST(PinPad, MenuNoPinPad)
{
  Kit kit;
  // The options travel as a list and the time-out in the unit given: 15000 reaches the driver as
  // 15000.
  EXPECT_EQ(kit.MenuPinPad(QStringLiteral("Parcelas"), {QStringLiteral("1x"), QStringLiteral("2x")}, 15000), 2);
  EXPECT_EQ(kit.driver->chamadas, QStringList{QStringLiteral("Menu|Parcelas|1x,2x|15000")});
  // The title and each option end in CR LF inside a single log entry, and the choice follows as a
  // second entry indented by three blanks. The time-out is passed on but not logged.
  EXPECT_EQ(kit.log, (QStringList{QStringLiteral("MenuPinPad( Parcelas\r\n1x\r\n2x\r\n )"), QStringLiteral("   2")}));
}

// What each pin-pad operation leaves in the log: its name and arguments, then what the driver answered; a
// value typed on the pin pad never.
TEST(PinPad, CadaOperacaoNoLog)
{
  Kit kit;
  // The log keeps the message as the caller wrote it, "abc|def", while the driver receives the 32
  // characters already laid out for the display.
  kit.ExibirMensagemPinPad(QStringLiteral("abc|def"));
  EXPECT_EQ(kit.ObterDadoPinPad(dpCPF, 30000, 11, 11), QStringLiteral("98765"));
  EXPECT_EQ(kit.VerificarPresencaPinPad(), 2); // the driver's own answer
  EXPECT_EQ(kit.VersaoAPI(), QStringLiteral("9.9"));
  uint16_t w = 0, h = 0;
  kit.ObterDimensoesVisorPinPad(w, h);
  kit.driver->guardadas = {QStringLiteral("LOGO0000"), QStringLiteral("QR000000")};
  // Starts with an old name so that the call has something to clear; an empty list would prove
  // nothing.
  QStringList lista{QStringLiteral("antiga")};
  kit.ObterListaImagensPinPad(lista);
  kit.ExibirImagemPinPad(QStringLiteral("logo"));
  kit.ApagarImagemPinPad(QStringLiteral("logo"));
  kit.CarregarImagemPinPad(QStringLiteral("logo"), QByteArray(7, 'x'), imgPNG);
  // A blank path is logged but loads nothing. The entry has four blanks after the comma: one
  // separator, the two of the path and one before the bracket. In chamadas there is accordingly a
  // single "Carrega" entry, from the line above.
  kit.CarregarImagemPinPad(QStringLiteral("logo"), QStringLiteral("  "));
  EXPECT_EQ(kit.log, (QStringList{QStringLiteral("ExibirMensagemPinPad( abc|def )"),
                                  QStringLiteral("ObterDadoPinPad( dpCPF, 30000, 11, 11 )"),
                                  QStringLiteral("VerificarPresencaPinPad"), QStringLiteral("   2"),
                                  QStringLiteral("VersaoAPI"), QStringLiteral("9.9"),
                                  QStringLiteral("ObterDimensoesVisorPinPad"),
                                  QStringLiteral("  Width: 150, Height: 150"),
                                  QStringLiteral("ObterListaImagensPinPad"), QStringLiteral("LOGO0000\r\nQR000000\r\n"),
                                  QStringLiteral("ExibirImagemPinPad( logo )"), QStringLiteral("ApagarImagemPinPad( logo )"),
                                  QStringLiteral("CarregarImagemPinPad( logo, 7 bytes )"),
                                  QStringLiteral("CarregarImagemPinPad( logo,    )")}));
  // The typed value goes back to the caller only. Joining all entries first means one search
  // covers the whole log.
  EXPECT_FALSE(kit.log.join(u'\n').contains(QStringLiteral("98765")));
  EXPECT_EQ(lista, kit.driver->guardadas) << "the list starts empty";
  // Each half of the message is 3 letters and 13 blanks, 16 in all. Picture names reach the driver
  // in their 8-character form, "LOGO0000", though the log shows "logo".
  EXPECT_EQ(kit.driver->chamadas, (QStringList{QStringLiteral("Mensagem|abc") + QString(13, u' ') +
                                                   QStringLiteral("def") + QString(13, u' '),
                                               QStringLiteral("Dimensoes"), QStringLiteral("Lista|0"),
                                               QStringLiteral("Exibe|LOGO0000"), QStringLiteral("Apaga|LOGO0000"),
                                               QStringLiteral("Carrega|LOGO0000|png")}));
}

// Each argument stands in its own place in the log: the bounds of a datum, the display's sides, the QR
// code's picture under its trimmed name.
TEST(PinPad, CadaArgumentoEmSeuLugarNoLog)
{
  Kit kit;
  // Two different sides, unlike the default 150 by 150, so that width and height swapped in the
  // log would show.
  kit.driver->largura = 240;
  kit.driver->altura = 120;
  // Bounds 5 and 11 differ for the same reason; the CPF request in the test above has 11 for both
  // and could not tell them apart.
  kit.ObterDadoPinPad(dpRG, 20000, 5, 11);
  // No size is given, so the display is measured first. The name " qr " loses its blanks and is
  // filled up with zeros to QR000000, the name that both the load and the display then log.
  kit.ExibirQRCodePinPad(QStringLiteral("00020126pix"), QStringLiteral(" qr "));
  // The byte count is taken from what the driver received, because the length of the PNG depends
  // on the encoder.
  EXPECT_EQ(kit.log, (QStringList{QStringLiteral("ObterDadoPinPad( dpRG, 20000, 5, 11 )"),
                                  QStringLiteral("ObterDimensoesVisorPinPad"),
                                  QStringLiteral("  Width: 240, Height: 120"),
                                  QStringLiteral("CarregarImagemPinPad( QR000000, %1 bytes )")
                                      .arg(kit.driver->imagem.size()),
                                  QStringLiteral("ExibirImagemPinPad( QR000000 )")}));
}

// Each model has its driver class; a model whose TEF client is not part of the program answers as no
// driver does, naming its own class.
TEST(PinPad, CadaModeloComSeuDriver)
{
  // tefApiNenhum stands last on purpose of the loop below: the component starts with that model,
  // and setting the current model again logs nothing, so as the first row it would find no
  // SetModelo entry.
  const std::pair<TKitTEFAPITipo, const char*> modelos[] = {
      {tefApiPayGoWeb, "TKitTEFAPIClassPayGoWeb"}, {tefApiCliSiTEF, "TKitTEFAPIClassCliSiTef"},
      {tefApiElgin, "TKitTEFAPIClassElgin"},       {tefStoneAutoTEF, "TKitTEFAPIClassStoneAutoTEF"},
      {tefAditumAPI, "TKitTEFAPIClassAditum"},     {tefScopeAPI, "TKitTEFAPIClassScope"},
      {tefDestaxaAPI, "TKitTEFAPIClassDestaxa"},   {tefTPag, "TKitTEFAPIClassTPag"},
      {tefEquals, "TKitTEFAPIClassPayKit"},        {tefDirectPin, "TKitTEFAPIDirectPin"},
      {tefTXT, "TKitTEFAPIClassTXT"},              {tefAuttar, "TKitTEFAPIClassAuttar"},
      {tefApiNenhum, "TKitTEFAPIClass"}};
  TKitTEFAPI api;
  // A new component has no driver of a TEF client and lets the driver choose where QR codes go.
  EXPECT_EQ(api.Modelo(), tefApiNenhum);
  EXPECT_EQ(api.ExibicaoQRCode, qrapiAuto);
  ASSERT_NE(api.TEF(), nullptr);
  EXPECT_EQ(api.TEF()->ClassName(), QStringLiteral("TKitTEFAPIClass"));
  QStringList log;
  api.QuandoGravarLog = [&](const QString& l, bool& tratado) {
    log << l;
    tratado = true;
  };
  for (const auto& [modelo, classe] : modelos) {
    SCOPED_TRACE(classe);
    // Emptied for each model, so that entry 0 is the one written by the SetModelo that follows.
    log.clear();
    api.SetModelo(modelo);
    EXPECT_EQ(api.Modelo(), modelo);
    ASSERT_NE(api.TEF(), nullptr);
    EXPECT_EQ(api.TEF()->ClassName(), QLatin1String(classe));
    EXPECT_EQ(log.value(0), QStringLiteral("SetModelo( ") + NomeModelo(modelo) + QStringLiteral(" )"));
    // This model has a working driver; the operations it refuses are checked in DriverSemImagens.
    if (modelo == tefApiCliSiTEF) continue;
    for (const auto& [metodo, chama] : std::vector<std::pair<QString, std::function<void()>>>{
             {QStringLiteral("MenuPinPad"), [&] { api.MenuPinPad(QStringLiteral("Menu"), {QStringLiteral("A")}); }},
             {QStringLiteral("VersaoAPI"), [&] { api.VersaoAPI(); }}}) {
      try {
        chama();
        // Reached only when no exception came. The failure is not fatal, so the remaining
        // operations and models are still tried.
        ADD_FAILURE() << "not refused: " << qPrintable(metodo);
      } catch (const EKitTEFAPIErro& e) {
        EXPECT_EQ(bv::ExceptionMessage(e),
                  QStringLiteral("Método: %1 \r\nnão implementado para o TEF: %2").arg(metodo, QLatin1String(classe)));
      }
    }
  }
}

// The name rule as the cases show it: drop whatever is not an ASCII letter or digit, turn to
// capitals, keep the first 8 characters and fill up with "0". The result has 8 characters even for
// a name with nothing usable in it.
TEST(PinPad, NomeDaImagem)
{
  // "logo-da.loja_2024.png" becomes LOGODALOJA2024PNG without its marks, then LOGODALO. "-._"
  // leaves nothing and gives eight zeros. Of "ação" only the first a and the o remain, and the
  // Arabic-Indic three and superscript two drop out although Unicode classes them as numbers.
  const std::vector<std::pair<QString, QString>> casos = {
      {QStringLiteral("abc1"), QStringLiteral("ABC10000")},
      {QStringLiteral("logo-da.loja_2024.png"), QStringLiteral("LOGODALO")},
      {QStringLiteral(" q r "), QStringLiteral("QR000000")},
      {QStringLiteral("12345678"), QStringLiteral("12345678")},
      {QStringLiteral("-._"), QStringLiteral("00000000")},
      // Letters and digits of the ASCII set only: the pin pad's names are plain ASCII.
      {QString::fromUtf8("ação\u0663²"), QStringLiteral("AO000000")},
  };
  for (const auto& [nome, esperado] : casos) EXPECT_EQ(TKitTEFAPI::AjustarNomeImagem(nome), esperado) << qPrintable(nome);

  // Shown and removed under the normalised name; the log keeps the name as given.
  Kit k;
  // The dot goes and the digit stays: "logo.1" gives LOGO1, then three zeros.
  k.ExibirImagemPinPad(QStringLiteral("logo.1"));
  k.ApagarImagemPinPad(QStringLiteral("promo"));
  k.CarregarImagemPinPad(QStringLiteral("abc"), QByteArray("12345"), imgPNG);
  EXPECT_EQ(k.driver->chamadas,
            (QStringList{"Exibe|LOGO1000", "Apaga|PROMO000", "Carrega|ABC00000|png"}));
  EXPECT_EQ(k.log, (QStringList{"ExibirImagemPinPad( logo.1 )", "ApagarImagemPinPad( promo )",
                                "CarregarImagemPinPad( abc, 5 bytes )"}));
}

// The caller's list is emptied before the driver sees it, so the result is the driver's names
// alone and not an addition to what the list held.
TEST(PinPad, ListaDeImagensComecaVazia)
{
  Kit k;
  k.driver->guardadas = QStringList{"LOGO0000", "QRCODE00"};
  QStringList lista{"velha"};
  k.ObterListaImagensPinPad(lista);
  EXPECT_EQ(lista, k.driver->guardadas);
  EXPECT_EQ(k.driver->chamadas, QStringList{"Lista|0"});
  // All names share one log entry, each followed by CR LF, the last one included.
  EXPECT_EQ(k.log, (QStringList{"ObterListaImagensPinPad", "LOGO0000\r\nQRCODE00\r\n"}));
}

// Loading from a path takes the type from the file name's last suffix, ignoring case, and passes
// the bytes on as they are.
TEST(PinPad, ImagemDeArquivo)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  struct Caso {
    const char* arquivo;
    const char* tipo;
  };
  // Only a final "png" in any case means PNG. No suffix at all, or "logo.png.bak" whose last
  // suffix is "bak", falls to JPG.
  const Caso casos[] = {{"logo.PNG", "png"}, {"logo.png", "png"}, {"logo.jpg", "jpg"}, {"logo", "jpg"},
                        {"logo.png.bak", "jpg"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.arquivo);
    const QString caminho = dir.filePath(QString::fromLatin1(c.arquivo));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain text, not a picture: the component neither decodes nor checks the content. Naming the
    // file in it proves that the right file was read.
    f.write(QByteArray("conteudo de ") + c.arquivo);
    // Closed before the load, so that the buffered bytes are on disk when the component opens the
    // file.
    f.close();
    // A new component per file keeps chamadas down to this one load.
    Kit k;
    k.CarregarImagemPinPad(QStringLiteral("logo"), caminho);
    EXPECT_EQ(k.driver->chamadas, QStringList{QStringLiteral("Carrega|LOGO0000|") + QLatin1String(c.tipo)});
    EXPECT_EQ(k.driver->imagem, QByteArray("conteudo de ") + c.arquivo);
  }

  Kit k;
  // A blank path is no error: the call returns without an exception and without reaching the
  // driver.
  k.CarregarImagemPinPad(QStringLiteral("logo"), QStringLiteral("   "));
  EXPECT_TRUE(k.driver->chamadas.isEmpty());
  // A path in a folder that exists, to a file that was never written. The message has to carry the
  // full path as given.
  const QString falta = dir.filePath(QStringLiteral("falta.png"));
  try {
    k.CarregarImagemPinPad(QStringLiteral("logo"), falta);
    ADD_FAILURE() << "a missing file was loaded";
  } catch (const EKitTEFAPIErro& e) {
    EXPECT_EQ(bv::ExceptionMessage(e), QStringLiteral("Arquivo %1 não Encontrado").arg(falta));
  }
  EXPECT_TRUE(k.driver->chamadas.isEmpty());
  // The exception is also logged, as the last entry and with its class name in front.
  EXPECT_EQ(k.log.last(), QStringLiteral("EKitTEFAPIErro: Arquivo %1 não Encontrado").arg(falta));
}

// Drives the whole QR code path: blank text clears the display, other text becomes a square PNG
// that is loaded and then shown under the same adjusted name. The picture itself is then measured
// pixel by pixel.
TEST(PinPad, QRCodeNoVisor)
{
  struct Caso {
    const char* nome;
    QString dados, nomeImg;
    // 0 means that the side is worked out from the display; a positive value is used as it is, and
    // the display is not asked.
    int32_t tamanho;
    uint16_t largura, altura;
    QStringList chamadas;
    int lado; // of the PNG; 0 when none is loaded
  };
  // Two display lines of 16 blanks: clearing the display is done by an empty message, not by a
  // picture.
  const QString branco(32, u' ');
  // With size 0 the side is the shorter display side less 20: 150 by 150 gives 130, and 240 by 120
  // gives 100. For "qr-code-pix" the cut leaves "qr-code-", which becomes QRCODE00; adjusting
  // before the cut would have given QRCODEPI.
  const std::vector<Caso> casos = {
      {"vazio apaga o visor", QString(), QStringLiteral("QRCODE"), 0, 150, 150,
       {QStringLiteral("Mensagem|") + branco}, 0},
      {"so espacos apaga o visor", QStringLiteral("   "), QStringLiteral("QRCODE"), 64, 150, 150,
       {QStringLiteral("Mensagem|") + branco}, 0},
      {"tamanho do visor", QStringLiteral("00020126pix"), QStringLiteral("QRCODE"), 0, 150, 150,
       {"Dimensoes", "Carrega|QRCODE00|png", "Exibe|QRCODE00"}, 130},
      {"lado menor do visor", QStringLiteral("00020126pix"), QStringLiteral(" qr "), 0, 240, 120,
       {"Dimensoes", "Carrega|QR000000|png", "Exibe|QR000000"}, 100},
      {"tamanho pedido", QStringLiteral("https://exemplo.invalid/ção"), QStringLiteral("pagamento-pix"), 64, 150, 150,
       {"Carrega|PAGAMENT|png", "Exibe|PAGAMENT"}, 64},
      // Cut to 8 before the pin pad's own name rule: the dashes count in the 8.
      {"nome cortado antes de ajustado", QStringLiteral("00020126pix"), QStringLiteral("qr-code-pix"), 64, 150, 150,
       {"Carrega|QRCODE00|png", "Exibe|QRCODE00"}, 64},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Kit k;
    k.driver->largura = c.largura;
    k.driver->altura = c.altura;
    k.ExibirQRCodePinPad(c.dados, c.nomeImg, c.tamanho);
    EXPECT_EQ(k.driver->chamadas, c.chamadas);
    // The cases that only clear the display have no picture to measure, so the rest of the loop is
    // left out for them.
    if (c.lado == 0) {
      EXPECT_TRUE(k.driver->imagem.isEmpty());
      continue;
    }
    // The first four bytes of the PNG signature, checked apart from the decoding below.
    EXPECT_TRUE(k.driver->imagem.startsWith("\x89PNG"));
    const QImage png = QImage::fromData(k.driver->imagem, "PNG");
    // Fatal, because the pixel checks below need a decoded image.
    ASSERT_FALSE(png.isNull());
    // The side is exact even where the number of modules does not divide it. Modules may then
    // differ in width by one pixel, which is why the comparisons below allow a difference of 1.
    EXPECT_EQ(png.size(), QSize(c.lado, c.lado));
    // A quiet zone of one module, then the finder pattern's dark corner: along the diagonal the white
    // margin is as wide as the finder's outer ring and the light ring inside it, one module each. Walked
    // from both upper corners (each has a finder), so every side's margin is measured.
    const QImage cinza = png.convertToFormat(QImage::Format_Grayscale8);
    for (const bool daDireita : {false, true}) {
      SCOPED_TRACE(daDireita ? "top right" : "top left");
      // Reads the diagonal going down from the chosen upper corner: pixel (i, i) from the left,
      // (side - 1 - i, i) from the right.
      const auto cor = [&](int i) { return qGray(cinza.pixel(daDireita ? c.lado - 1 - i : i, i)); };
      EXPECT_EQ(cor(0), 255);
      int x = 0;
      // Lengths in pixels of the first three runs of equal colour: white margin, dark outer ring,
      // light inner ring.
      int trechos[3] = {};
      for (int& t : trechos) {
        // The colour at the start of the run. Past the edge it is -1 and the loop does not run, so
        // a run that does not exist has length 0 and no pixel outside the image is read.
        const int g = x < c.lado ? cor(x) : -1;
        while (x < c.lado && cor(x) == g) ++x, ++t;
      }
      // An all-white picture would make the first run as long as the side. For a side of 130 the
      // margin must stay under 32 pixels.
      ASSERT_LT(trechos[0], c.lado / 4) << "no dark module near the corner";
      EXPECT_GT(trechos[0], 0);
      // With a margin of one module both runs have the same width, give or take the pixel lost in
      // stretching. A margin of two or more modules would exceed that once modules are wider than
      // one pixel.
      EXPECT_LE(std::abs(trechos[0] - trechos[1]), 1) << "margin " << trechos[0] << ", ring " << trechos[1];
      EXPECT_LE(std::abs(trechos[2] - trechos[1]), 1) << "light ring " << trechos[2] << ", ring " << trechos[1];
    }
    // Only black and white: the bitmap is stretched, not smoothed.
    for (int y = 0; y < c.lado; ++y)
      for (int xx = 0; xx < c.lado; ++xx) {
        // Smoothing would leave grey values at the module edges, and a single one stops the test
        // with its position.
        const int g = qGray(cinza.pixel(xx, y));
        ASSERT_TRUE(g == 0 || g == 255) << xx << "," << y << ": " << g;
      }
  }
  // No picture of no size: a display too small, or a size below 1, is refused and nothing is loaded.
  for (const auto& [tamanho, lado] : {std::pair{0, 20}, std::pair{-5, 150}}) {
    SCOPED_TRACE(tamanho);
    Kit k;
    k.driver->largura = k.driver->altura = uint16_t(lado);
    try {
      k.ExibirQRCodePinPad(QStringLiteral("00020126pix"), QStringLiteral("QR"), tamanho);
      ADD_FAILURE() << "a QR code of no size";
    } catch (const EKitTEFAPIErro& e) {
      // The message names the side that was refused: the computed 0 in the first case, the
      // requested -5 in the second.
      EXPECT_EQ(e.Message(), QStringLiteral("Tamanho inválido para o QR Code no PinPad: %1").arg(tamanho == 0 ? 0 : -5));
    }
    EXPECT_TRUE(k.driver->imagem.isEmpty());
    // Only loads are looked for, because measuring the display leaves an entry of its own when the
    // size asked for is 0.
    EXPECT_TRUE(k.driver->chamadas.filter(QStringLiteral("Carrega")).isEmpty());
  }
}

// What a reader finds in the pin pad's picture: the text as UTF-8 after its byte-order mark.
TEST(PinPad, OQRCodeDoVisorLevaOTextoEmUtf8ComMarca)
{
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // The accented letters take two bytes each in UTF-8, so a picture written in a one-byte
  // character set would read back differently.
  const QString texto = QStringLiteral("00020126pix ção");
  const QString arquivo = pasta.filePath(QStringLiteral("qr.png"));
  {
    // The inner block ends the life of the QFile, which closes and flushes it before the other
    // program reads the picture.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(TKitTEFAPI::ImagemQRCodePinPad(texto, 300));
  }
  QProcess zbar;
  // Raw output carries no symbology prefix, and the binary setting keeps the reader from
  // converting the character set, so the bytes compared are those stored in the code.
  zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), arquivo});
  ASSERT_TRUE(zbar.waitForStarted(10000)) << "zbarimg is needed (zbar-tools)";
  ASSERT_TRUE(zbar.waitForFinished(30000));
  // The line ends that the reader may add after the data are taken off. The text has none of its
  // own at the end, so nothing of it is lost.
  QByteArray lido = zbar.readAllStandardOutput();
  while (lido.endsWith('\n')) lido.chop(1);
  // Compared as hexadecimal, so that a failure shows the exact bytes, the mark EF BB BF included.
  EXPECT_EQ(lido.toHex(' '), (QByteArray("\xEF\xBB\xBF") + texto.toUtf8()).toHex(' '));
}

// Without a driver every pin-pad operation is refused by its own name, but for the display's size, which is
// 150 by 150.
TEST(PinPad, SemDriverCadaOperacaoRecusadaPeloNome)
{
  TKitTEFAPI api;
  api.QuandoGravarLog = [](const QString&, bool& tratado) { tratado = true; };
  QStringList lista;
  // Each call has arguments that would pass the component's own checks, so the refusal comes from
  // the driver. The picture is loaded from bytes because a path to no file would fail with a
  // different message.
  const std::vector<std::pair<QString, std::function<void()>>> operacoes = {
      {QStringLiteral("ExibirMensagemPinPad"), [&] { api.ExibirMensagemPinPad(QStringLiteral("oi")); }},
      {QStringLiteral("ObterDadoPinPad"), [&] { api.ObterDadoPinPad(dpCPF, 1000, 11, 11); }},
      {QStringLiteral("MenuPinPad"), [&] { api.MenuPinPad(QStringLiteral("Menu"), {QStringLiteral("A")}); }},
      {QStringLiteral("VerificarPresencaPinPad"), [&] { api.VerificarPresencaPinPad(); }},
      {QStringLiteral("ObterListaImagensPinPad"), [&] { api.ObterListaImagensPinPad(lista); }},
      {QStringLiteral("ExibirImagemPinPad"), [&] { api.ExibirImagemPinPad(QStringLiteral("logo")); }},
      {QStringLiteral("ApagarImagemPinPad"), [&] { api.ApagarImagemPinPad(QStringLiteral("logo")); }},
      {QStringLiteral("CarregarImagemPinPad"),
       [&] { api.CarregarImagemPinPad(QStringLiteral("logo"), QByteArray("x"), imgPNG); }},
      {QStringLiteral("VersaoAPI"), [&] { api.VersaoAPI(); }},
  };
  for (const auto& [nome, chama] : operacoes) {
    SCOPED_TRACE(qPrintable(nome));
    try {
      chama();
      ADD_FAILURE() << "not refused";
    } catch (const EKitTEFAPIErro& e) {
      // With no model chosen the base class is the driver, and so its name stands in the message.
      EXPECT_EQ(bv::ExceptionMessage(e),
                QStringLiteral("Método: %1 \r\nnão implementado para o TEF: TKitTEFAPIClass").arg(nome));
    }
  }
  // Start at 0, so that the 150 can only have been written by the call.
  uint16_t w = 0, h = 0;
  api.ObterDimensoesVisorPinPad(w, h);
  EXPECT_EQ(w, 150);
  EXPECT_EQ(h, 150);
}

TEST(PinPad, DriverSemImagens)
{
  // The CliSiTef driver shows no pictures: each picture operation is refused by name; a blank QR code only
  // blanks the display through the library.
  bvtest::CliSiTefSimulada sim;
  TKitTEFAPI api;
  IniciaCliSiTef(api, sim, false);
  // The start already talks to the library; the record is emptied so that what it holds later
  // comes from the operations below.
  sim.LimpaDiario();
  // The QR code entry expects the name CarregarImagemPinPad: a QR code travels as a picture, and
  // loading it is the first step this driver refuses. Measuring the display before that raises no
  // error.
  const std::vector<std::pair<QString, std::function<void()>>> operacoes = {
      {QStringLiteral("ObterListaImagensPinPad"),
       [&] {
         QStringList l;
         api.ObterListaImagensPinPad(l);
       }},
      {QStringLiteral("ExibirImagemPinPad"), [&] { api.ExibirImagemPinPad(QStringLiteral("logo")); }},
      {QStringLiteral("ApagarImagemPinPad"), [&] { api.ApagarImagemPinPad(QStringLiteral("logo")); }},
      {QStringLiteral("CarregarImagemPinPad"),
       [&] { api.CarregarImagemPinPad(QStringLiteral("logo"), QByteArray("x"), imgPNG); }},
      {QStringLiteral("CarregarImagemPinPad"), [&] { api.ExibirQRCodePinPad(QStringLiteral("pix")); }},
      {QStringLiteral("MenuPinPad"), [&] { api.MenuPinPad(QStringLiteral("Parcelas"), {QStringLiteral("1x")}); }},
  };
  for (const auto& [nome, chama] : operacoes) {
    SCOPED_TRACE(qPrintable(nome));
    try {
      chama();
      ADD_FAILURE() << "not refused";
    } catch (const EKitTEFAPIErro& e) {
      EXPECT_EQ(bv::ExceptionMessage(e),
                QStringLiteral("Método: %1 \r\nnão implementado para o TEF: TKitTEFAPIClassCliSiTef").arg(nome));
    }
  }
  // The refusals happen before the library is called, so its record is still empty.
  EXPECT_TRUE(sim.Chamadas().isEmpty()) << qPrintable(sim.Chamadas().join(u'\n'));
  // Blank text takes the message route instead of the picture route, which this driver does
  // support: one library call with 32 blanks.
  api.ExibirQRCodePinPad(QString());
  EXPECT_EQ(sim.Chamadas(), QStringList{QStringLiteral("EscreveMensagemPinPad|") + QString(32, u' ')});
  api.DesInicializar();

  // A component that was given no model and never started refuses as well; the exception does not
  // depend on a start.
  TKitTEFAPI nenhum;
  EXPECT_THROW(nenhum.ExibirImagemPinPad(QStringLiteral("logo")), EKitTEFAPIErro);
}

// Asking for display by the application holds only if QuandoExibirQRCode is set. Without it the
// start changes the mode to the pin pad, so that the code is shown somewhere.
TEST(PinPad, QRCodeNaTelaSoComQuemOMostre)
{
  for (const bool comTela : {true, false}) {
    SCOPED_TRACE(comTela ? "com tela" : "sem tela");
    bvtest::CliSiTefSimulada sim;
    TKitTEFAPI api;
    IniciaCliSiTef(api, sim, comTela);
    EXPECT_EQ(api.ExibicaoQRCode, comTela ? qrapiExibirAplicacao : qrapiExibirPinPad);
    api.DesInicializar();
  }
}

// A message for the pin pad's two lines of 16: split at the first "|", else after 16 characters; each line
// padded or cut to 16.
TEST(PinPad, MensagemEmDuasLinhasDe16)
{
  // Each expected text is 32 characters long, two lines with no separator between them. "Insira ou
  // passe o" has 17 characters, so its last letter opens the second line and 15 blanks follow;
  // words are not kept whole. In "SALDO|R$ 10|00" the second bar is ordinary text, and that line
  // is 8 characters and 8 blanks.
  const struct {
    const char* mensagem;
    QString visor;
  } casos[] = {
      {"Insira ou passe o", QStringLiteral("Insira ou passe o") + QString(15, u' ')},
      {"Aproxime o cartao ou", QStringLiteral("Aproxime o cartao ou") + QString(12, u' ')},
      {"abc|def", QStringLiteral("abc") + QString(13, u' ') + QStringLiteral("def") + QString(13, u' ')},
      {"Valor R$ 1.234,56 total|Obrigado pela preferencia", QStringLiteral("Valor R$ 1.234,5Obrigado pela pr")},
      {"SALDO|R$ 10|00", QStringLiteral("SALDO") + QString(11, u' ') + QStringLiteral("R$ 10|00") + QString(8, u' ')},
      {"", QString(32, u' ')},
  };
  for (const auto& c : casos) {
    const QString visor = TKitTEFAPI::FormatarMensagemPinPad(QString::fromUtf8(c.mensagem));
    EXPECT_EQ(visor, c.visor) << c.mensagem;
  }
}

// The three handlers through which a driver talks to the operator are required at the start, in this order.
TEST(PinPad, EventosObrigatoriosNoInicio)
{
  // With several handlers unset the message names the first in the order message, menu, field: all
  // three unset gives the error for QuandoExibirMensagem. An empty text stands for a start without
  // error.
  const struct {
    bool mensagem, menu, campo;
    const char* erro;
  } casos[] = {{false, true, true, "Evento QuandoExibirMensagem não foi implementado na sua aplicação"},
               {false, false, false, "Evento QuandoExibirMensagem não foi implementado na sua aplicação"},
               {true, false, true, "Evento QuandoPerguntarMenu não foi implementado na sua aplicação"},
               {true, false, false, "Evento QuandoPerguntarMenu não foi implementado na sua aplicação"},
               {true, true, false, "Evento QuandoPerguntarCampo não foi implementado na sua aplicação"},
               {true, true, true, ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.erro);
    QTemporaryDir pasta;
    Kit api;
    api.SetDiretorioTrabalho(pasta.path());
    // Set in every case, so that only the three handlers of the table vary.
    api.QuandoFinalizarOperacao = [](TKitTEFResp&) {};
    if (c.mensagem) api.QuandoExibirMensagem = [](const QString&, TKitTEFAPITela, int32_t) {};
    if (c.menu) api.QuandoPerguntarMenu = [](const QString&, const QStringList&, int32_t&) {};
    if (c.campo)
      api.QuandoPerguntarCampo = [](const TKitTEFAPIDefinicaoCampo&, QString&, bool&, bool&) {};
    // Stays empty if nothing is thrown, which is what the last case expects.
    QString erro;
    try {
      api.Inicializar();
    } catch (const EKitTEFAPIErro& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, QString::fromUtf8(c.erro));
    EXPECT_TRUE(api.Inicializado()) << "the driver starts before these checks";
    // Without a screen handler QR codes go to the pin pad, whatever the mode was (here the default).
    if (!*c.erro) EXPECT_EQ(api.ExibicaoQRCode, qrapiExibirPinPad);
    // Tests the first character, which is the terminating zero for the empty text of the case that
    // succeeds.
    if (*c.erro) {
      EXPECT_TRUE(api.log.contains(QStringLiteral("EKitTEFAPIErro: ") + QString::fromUtf8(c.erro)))
          << qPrintable(api.log.join(u'\n'));
    }
  }
}

// The library folder belongs to the driver: a new model starts without it, the same model keeps it (and
// setting it does nothing, not even a log line).
TEST(PinPad, APastaDaBibliotecaFicaComODriver)
{
  TKitTEFAPI api;
  QStringList log;
  api.QuandoGravarLog = [&](const QString& l, bool& tratado) {
    log << l;
    tratado = true;
  };
  api.SetModelo(tefApiCliSiTEF);
  api.SetPathDLL(QStringLiteral("/opt/clisitef/"));
  // The address is kept to show that setting the same model again leaves the very same driver
  // object in place, not an equal new one.
  const TKitTEFAPIClass* driver = api.TEF();
  log.clear();
  api.SetModelo(tefApiCliSiTEF);
  EXPECT_EQ(api.PathDLL(), QStringLiteral("/opt/clisitef/"));
  EXPECT_EQ(api.TEF(), driver);
  EXPECT_TRUE(log.isEmpty()) << qPrintable(log.join(u'\n'));
  // The change installs another driver, and the folder set on the former one does not carry over.
  api.SetModelo(tefApiNenhum);
  EXPECT_EQ(api.PathDLL(), QString());
}

// The model changes only while stopped (the driver stays); a change deletes the answers the store holds,
// with their files.
TEST(PinPad, OModeloSoMudaParadoEApagaAsRespostas)
{
  QTemporaryDir pasta;
  Kit api;
  api.SetDiretorioTrabalho(pasta.path());
  // Makes the store write each answer to the working folder; the test follows that file through
  // the refused change and the accepted one.
  api.SetGravarRespostas(true);
  api.QuandoFinalizarOperacao = [](TKitTEFResp&) {};
  api.QuandoExibirMensagem = [](const QString&, TKitTEFAPITela, int32_t) {};
  api.QuandoPerguntarMenu = [](const QString&, const QStringList&, int32_t&) {};
  api.QuandoPerguntarCampo = [](const TKitTEFAPIDefinicaoCampo&, QString&, bool&, bool&) {};
  api.Inicializar();
  TKitTEFResp r;
  r.Confirmar = true;
  r.Conteudo.GravaInformacao(899, 105, QStringLiteral("True"));
  api.RespostasTEF().AdicionarRespostaTEF(r);
  const QString arquivo = pasta.filePath(QStringLiteral("Kit_000.tef"));
  // Fatal, since the later check that the file is gone would mean nothing if it had never been
  // written.
  ASSERT_TRUE(QFileInfo::exists(arquivo));
  try {
    api.SetModelo(tefApiCliSiTEF);
    ADD_FAILURE() << "changed while started";
  } catch (const EKitTEFAPIErro& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("Modelo não pode ser modificado após TEF Inicializado"));
  }
  // The refusal leaves the driver object and the model as they were; the pointer kept by Kit is
  // still good here.
  EXPECT_EQ(api.TEF(), api.driver);
  EXPECT_EQ(api.Modelo(), tefApiNenhum);
  EXPECT_TRUE(api.log.contains(QStringLiteral("EKitTEFAPIErro: Modelo não pode ser modificado após TEF Inicializado")));
  // The change asked for is logged before it is refused.
  const qsizetype pedido = api.log.indexOf(QStringLiteral("SetModelo( tefApiCliSiTEF )"));
  // indexOf gives -1 when the entry is not there, and the next check would then look at entry 0.
  ASSERT_GE(pedido, 0) << qPrintable(api.log.join(u'\n'));
  EXPECT_EQ(api.log.value(pedido + 1),
            QStringLiteral("EKitTEFAPIErro: Modelo não pode ser modificado após TEF Inicializado"));
  // The refused change must not have touched the stored answers either.
  EXPECT_TRUE(QFileInfo::exists(arquivo));

  api.DesInicializar();
  // Reads the answers back from their files. The count of 1 is asserted so that the 0 after the
  // change shows a deletion and not a store that was empty anyway.
  api.CarregarRespostasDoDiretorioTrabalho();
  ASSERT_EQ(api.RespostasTEF().Count(), 1);
  // Accepted now that the component is stopped. From here on api.driver points to the driver that
  // was replaced and must not be used; the checks go through TEF().
  api.SetModelo(tefApiCliSiTEF);
  EXPECT_EQ(api.TEF()->ClassName(), QStringLiteral("TKitTEFAPIClassCliSiTef"));
  EXPECT_NE(dynamic_cast<TKitTEFRespCliSiTef*>(&api.UltimaRespostaTEF()), nullptr) << "the new driver's response";
  EXPECT_EQ(api.RespostasTEF().Count(), 0);
  EXPECT_FALSE(QFileInfo::exists(arquivo));
  // The store keeps making copies of the former driver's class until the next start makes it anew.
  TKitTEFResp outra;
  outra.Rede = QStringLiteral("R");
  outra.NSU = QStringLiteral("1");
  const int i = api.RespostasTEF().AdicionarRespostaTEF(outra);
  // The null cast shows that the stored copy is not of the new driver's response class, although
  // UltimaRespostaTEF already is.
  EXPECT_EQ(dynamic_cast<TKitTEFRespCliSiTef*>(api.RespostasTEF().Items(i)), nullptr);
}

// The records back to a new record's values; the software house's company number stays.
TEST(PinPad, OsDadosVoltamAoPadrao)
{
  // Each field first gets a value other than that of a new record, so a field that Clear passes
  // over shows up. SuportaViasDiferenciadas is the one flag set to false, because it is true by
  // default.
  TKitTEFAPIDadosAutomacao a;
  a.SetNomeSoftwareHouse(QStringLiteral("Casa"));
  a.SetNomeAplicacao(QStringLiteral("Caixa"));
  a.SetVersaoAplicacao(QStringLiteral("2"));
  a.CNPJSoftwareHouse = QStringLiteral("11222333000181");
  a.ParamAplicacao = a.MensagemPinPad = QStringLiteral("x");
  a.SuportaSaque = a.SuportaDesconto = a.ImprimeViaClienteReduzida = a.UtilizaSaldoTotalVoucher = true;
  a.SuportaViasDiferenciadas = false;
  a.MoedaISO4217 = 840;
  a.Idioma = idIngles;
  a.AutoAtendimento = true;
  a.Clear();
  EXPECT_EQ(a.CNPJSoftwareHouse, QStringLiteral("11222333000181"));
  // The texts are joined and compared with nothing at once: whatever is left in one of them makes
  // the whole unequal.
  EXPECT_EQ(a.NomeSoftwareHouse() + a.NomeAplicacao() + a.VersaoAplicacao() + a.ParamAplicacao + a.MensagemPinPad,
            QString());
  EXPECT_FALSE(a.SuportaSaque || a.SuportaDesconto || a.ImprimeViaClienteReduzida || a.UtilizaSaldoTotalVoucher ||
               a.AutoAtendimento);
  EXPECT_TRUE(a.SuportaViasDiferenciadas);
  // ISO 4217 codes: 986 is the Brazilian real, the default, and 840 the US dollar set above.
  EXPECT_EQ(a.MoedaISO4217, 986);
  EXPECT_EQ(a.Idioma, idPortugues);

  TKitTEFAPIDadosEstabelecimento e;
  e.CNPJ = QStringLiteral("1");
  e.SetRazaoSocial(QStringLiteral("Loja"));
  e.Clear();
  EXPECT_EQ(e.CNPJ + e.RazaoSocial(), QString());

  TKitTEFAPIDadosTerminal t;
  t.EnderecoServidor = t.CodEmpresa = t.CodFilial = t.CodTerminal = QStringLiteral("1");
  t.Operador = t.Senha = t.PortaPinPad = t.ParamComunicacao = QStringLiteral("2");
  t.Ambiente = ambProducao;
  t.GravarLogTEF = true;
  t.Clear();
  EXPECT_EQ(t.EnderecoServidor + t.CodEmpresa + t.CodFilial + t.CodTerminal + t.Operador + t.Senha + t.PortaPinPad +
                t.ParamComunicacao,
            QString());
  EXPECT_EQ(t.Ambiente, ambNaoDefinido);
  EXPECT_FALSE(t.GravarLogTEF);
}

// A record takes every field of another, the software house's company number that Clear keeps included.
TEST(PinPad, OsDadosCopiadosDeOutroRegistro)
{
  TKitTEFAPIDadosAutomacao a;
  a.SetNomeSoftwareHouse(QStringLiteral("Casa"));
  a.SetNomeAplicacao(QStringLiteral("Caixa"));
  a.SetVersaoAplicacao(QStringLiteral("2"));
  a.CNPJSoftwareHouse = QStringLiteral("11222333000181");
  a.ParamAplicacao = QStringLiteral("p");
  a.MensagemPinPad = QStringLiteral("m");
  a.SuportaSaque = a.SuportaDesconto = a.ImprimeViaClienteReduzida = a.UtilizaSaldoTotalVoucher = a.AutoAtendimento = true;
  // This flag is false and the five above are true, each the opposite of a new record's value, so
  // a flag that is not copied keeps its default and fails the check.
  a.SuportaViasDiferenciadas = false;
  a.MoedaISO4217 = 840;
  a.Idioma = idIngles;
  TKitTEFAPIDadosAutomacao ca;
  // Holds another number beforehand, so that the copy has to replace it and not merely fill an
  // empty field.
  ca.CNPJSoftwareHouse = QStringLiteral("99");
  ca.Assign(a);
  // Compared position by position with a different value in each, which also catches two fields
  // copied crosswise.
  EXPECT_EQ(QStringList({ca.NomeSoftwareHouse(), ca.NomeAplicacao(), ca.VersaoAplicacao(), ca.CNPJSoftwareHouse,
                         ca.ParamAplicacao, ca.MensagemPinPad}),
            QStringList({QStringLiteral("Casa"), QStringLiteral("Caixa"), QStringLiteral("2"),
                         QStringLiteral("11222333000181"), QStringLiteral("p"), QStringLiteral("m")}));
  EXPECT_TRUE(ca.SuportaSaque && ca.SuportaDesconto && ca.ImprimeViaClienteReduzida && ca.UtilizaSaldoTotalVoucher &&
              ca.AutoAtendimento);
  EXPECT_FALSE(ca.SuportaViasDiferenciadas);
  EXPECT_EQ(ca.MoedaISO4217, 840);
  EXPECT_EQ(ca.Idioma, idIngles);

  TKitTEFAPIDadosEstabelecimento e;
  e.CNPJ = QStringLiteral("1");
  e.SetRazaoSocial(QStringLiteral("Loja"));
  TKitTEFAPIDadosEstabelecimento ce;
  ce.Assign(e);
  EXPECT_EQ(ce.CNPJ + u'|' + ce.RazaoSocial(), QStringLiteral("1|Loja"));

  TKitTEFAPIDadosTerminal t;
  // One distinct letter per field, for the same reason; joined below they have to read
  // s|e|f|t|o|x|p|c.
  t.EnderecoServidor = QStringLiteral("s");
  t.CodEmpresa = QStringLiteral("e");
  t.CodFilial = QStringLiteral("f");
  t.CodTerminal = QStringLiteral("t");
  t.Operador = QStringLiteral("o");
  t.Senha = QStringLiteral("x");
  t.PortaPinPad = QStringLiteral("p");
  t.ParamComunicacao = QStringLiteral("c");
  t.Ambiente = ambProducao;
  t.GravarLogTEF = true;
  TKitTEFAPIDadosTerminal ct;
  ct.Assign(t);
  EXPECT_EQ(QStringList({ct.EnderecoServidor, ct.CodEmpresa, ct.CodFilial, ct.CodTerminal, ct.Operador, ct.Senha,
                         ct.PortaPinPad, ct.ParamComunicacao}).join(u'|'),
            QStringLiteral("s|e|f|t|o|x|p|c"));
  EXPECT_EQ(ct.Ambiente, ambProducao);
  EXPECT_TRUE(ct.GravarLogTEF);
}

// Default length bounds of a pin-pad datum, every kind of the table; every other kind keeps the bounds it is
// given.
TEST(PinPad, TamanhosPadraoDosDados)
{
  // One pair of bounds and the kinds that share it. A kind found in no row is expected to keep
  // what the caller passed in.
  struct Linha {
    std::vector<TKitTEFAPIDadoPinPad> tipos;
    uint16_t minimo, maximo;
  };
  const Linha tabela[] = {
      {{dpDDD, dpRedDDD, dpCodSeguranca}, 3, 3},
      {{dpFone, dpRedFone}, 8, 9},
      {{dpDDDeFone, dpRedDDDeFone}, 10, 11},
      {{dpCPF, dpRedCPF}, 11, 11},
      {{dpRG, dpRedRG}, 5, 11},
      {{dp4UltDigitos, dpDataDDMM, dpAnoAAAA, dpDataNascimentoDDMM, dpAnoNascimentoAAAA}, 4, 4},
      {{dpCNPJ, dpRedCNPJ}, 14, 14},
      {{dpDataDDMMAAAA, dpDataNascimentoDDMMAAAA}, 8, 8},
      {{dpDataDDMMAA, dpDataNascimentoDDMMAA}, 6, 6},
      {{dpDiaDD, dpMesMM, dpAnoAA, dpDiaNascimentoDD, dpMesNascimentoMM, dpAnoNascimentoAA}, 2, 2},
      {{dpNotaAtendimento, dpPesquisaSatisfacao0_10, dpAvalieAtendimento0_10}, 1, 2},
      {{dpNumeroParcelas}, 1, 3},
  };
  // The using-declaration makes the method reachable from the test under this class; it is static,
  // so no driver is created.
  struct Driver : TKitTEFAPIClass {
    using TKitTEFAPIClass::TamanhosPadraoDadoPinPad;
  };
  // Walks the enumeration by number from its first kind to its last. A kind declared after
  // dpCodigoProduto is not covered until this end is moved.
  for (int k = dpDDD; k <= dpCodigoProduto; ++k) {
    const auto tipo = TKitTEFAPIDadoPinPad(k);
    SCOPED_TRACE(qPrintable(NomeDadoPinPad(tipo)));
    // No row has the minimum 7, so an untouched pair of 7 and 9 cannot be taken for one of the
    // table's defaults.
    uint16_t esperadoMin = 7, esperadoMax = 9;
    for (const Linha& l : tabela)
      if (std::find(l.tipos.begin(), l.tipos.end(), tipo) != l.tipos.end()) {
        esperadoMin = l.minimo;
        esperadoMax = l.maximo;
      }
    // Set anew for each kind, because the method writes into both variables and the bounds of one
    // kind would otherwise be passed on to the next.
    uint16_t minimo = 7, maximo = 9;
    Driver::TamanhosPadraoDadoPinPad(tipo, minimo, maximo);
    EXPECT_EQ(minimo, esperadoMin);
    EXPECT_EQ(maximo, esperadoMax);
  }
}

// The names the log writes for each value of the enumerations, every value in declaration order.
TEST(PinPad, NomesDeCadaValorNoLog)
{
  // Calls the function for 0 to n - 1 and joins the names with blanks, so spelling and order are
  // checked in one comparison. A value added to an enumeration needs its count and its text
  // extended here.
  const auto nomes = [](int n, const std::function<QString(int)>& nome) {
    QStringList r;
    for (int i = 0; i < n; ++i) r << nome(i);
    return r.join(u' ');
  };
  EXPECT_EQ(nomes(6, [](int i) { return NomeStatus(TKitTEFStatusTransacao(i)); }),
            QStringLiteral("tefstsSucessoAutomatico tefstsSucessoManual tefstsErroImpressao tefstsErroDispesador "
                           "tefstsErroEnergia tefstsErroDiverso"));
  EXPECT_EQ(nomes(18, [](int i) { return NomeOperacao(TKitTEFOperacao(i)); }),
            QStringLiteral("tefopNenhuma tefopPagamento tefopAdministrativo tefopTesteComunicacao tefopVersao "
                           "tefopFechamento tefopCancelamento tefopReimpressao tefopPrePago tefopPreAutorizacao "
                           "tefopConsultaSaldo tefopConsultaCheque tefopPagamentoConta tefopRelatResumido "
                           "tefopRelatSintetico tefopRelatDetalhado tefopCargaTabelas tefopManutencao"));
  EXPECT_EQ(nomes(5, [](int i) { return NomeModalidade(TKitTEFModalidadePagamento(i)); }),
            QStringLiteral("tefmpNaoDefinido tefmpCartao tefmpDinheiro tefmpCheque tefmpCarteiraVirtual"));
  EXPECT_EQ(nomes(6, [](int i) { return NomeFinanciamento(TKitTEFModalidadeFinanciamento(i)); }),
            QStringLiteral("tefmfNaoDefinido tefmfAVista tefmfParceladoEmissor tefmfParceladoEstabelecimento "
                           "tefmfPredatado tefmfCreditoEmissor"));
  // Card kinds form a set, and their names come in one pair of brackets, separated by commas.
  EXPECT_EQ(NomeCartoes(Cartoes({teftcNaoDefinido, teftcCredito, teftcDebito, teftcVoucher, teftcFrota, teftcPrivateLabel,
                                 teftcOutros})),
            QStringLiteral("[ teftcNaoDefinido, teftcCredito, teftcDebito, teftcVoucher, teftcFrota, "
                           "teftcPrivateLabel, teftcOutros ]"));
  EXPECT_EQ(nomes(13, [](int i) { return NomeModelo(TKitTEFAPITipo(i)); }),
            QStringLiteral("tefApiNenhum tefApiPayGoWeb tefApiCliSiTEF tefApiElgin tefStoneAutoTEF tefAditumAPI "
                           "tefScopeAPI tefDestaxaAPI tefTPag tefEquals tefDirectPin tefTXT tefAuttar"));
  EXPECT_EQ(nomes(53, [](int i) { return NomeDadoPinPad(TKitTEFAPIDadoPinPad(i)); }),
            QStringLiteral(
                "dpDDD dpRedDDD dpFone dpRedFone dpDDDeFone dpRedDDDeFone dpCPF dpRedCPF dpRG dpRedRG dp4UltDigitos "
                "dpCodSeguranca dpCNPJ dpRedCNPJ dpDataDDMMAAAA dpDataDDMMAA dpDataDDMM dpDiaDD dpMesMM dpAnoAA "
                "dpAnoAAAA dpDataNascimentoDDMMAAAA dpDataNascimentoDDMMAA dpDataNascimentoDDMM dpDiaNascimentoDD "
                "dpMesNascimentoMM dpAnoNascimentoAA dpAnoNascimentoAAAA dpIdentificacao dpCodFidelidade "
                "dpNumeroMesa dpQtdPessoas dpQuantidade dpNumeroBomba dpNumeroVaga dpNumeroGuiche dpCodVendedor "
                "dpCodGarcom dpNotaAtendimento dpNumeroNotaFiscal dpNumeroComanda dpPlacaVeiculo dpQuilometragem "
                "dpQuilometragemInicial dpQuilometragemFinal dpPorcentagem dpPesquisaSatisfacao0_10 "
                "dpAvalieAtendimento0_10 dpToken dpNumeroCartao dpNumeroParcelas dpCodigoPlano dpCodigoProduto"));
}

// The application's names are kept trimmed and cut to 128 characters; the merchant's name trimmed.
TEST(PinPad, NomesDaAutomacaoAparadosE128)
{
  // Two characters over the limit of 128.
  const QString longo = QString(130, u'a');
  TKitTEFAPIDadosAutomacao a;
  // The blanks go before the cut: 132 characters become 130, then 128 letters. Cutting first would
  // keep the two blanks among the 128 and leave only 126 letters after trimming.
  a.SetNomeSoftwareHouse(QStringLiteral("  ") + longo);
  a.SetNomeAplicacao(QStringLiteral(" Caixa "));
  a.SetVersaoAplicacao(longo + QStringLiteral("b"));
  EXPECT_EQ(a.NomeSoftwareHouse(), QString(128, u'a'));
  EXPECT_EQ(a.NomeAplicacao(), QStringLiteral("Caixa"));
  EXPECT_EQ(a.VersaoAplicacao(), QString(128, u'a'));
  TKitTEFAPIDadosEstabelecimento e;
  e.SetRazaoSocial(QStringLiteral(" Loja "));
  EXPECT_EQ(e.RazaoSocial(), QStringLiteral("Loja"));
}

} // namespace test_pinpad
