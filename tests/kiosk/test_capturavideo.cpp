// The camera of the kiosk: its addresses, the recording's options and file name, and a whole recording
// of the camera stand-in on loopback checked with ffprobe; the password never on ffmpeg's command line,
// in its environment or in the log; without ffmpeg the sale goes on unrecorded and the log says why.
#include "ambiente_kiosk.h"
#include "entities/sale/Controller.Venda.h"
#include "kiosk/Controller.VendaFoto.h"
#include "kiosk/DTO.VendaFoto.h"
#include "kiosk/uFuncoesCapturaVideo.h"
#include "kiosk/uLibVLC.h"
#include "kiosk/uQuadrosCamera.h"
#include "maintenance/uConfiguracaoRegras.h"
#include "platform/os/bvBibliotecas.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestLog.h"
#include "support/bvTestMapeamento.h"
#include "support/fakes/bvFakeCamera.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace test_capturavideo {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using namespace bv::kiosk;
using bv::kiosk::TCapturaVideo; // not the configuration window's settings of the same name

using bvtest::ChamadasVlc;

std::function<QString(const QString&)> Leitor(const QMap<QString, QString>& m)
{
  return [m](const QString& k) { return m.contains(k) ? m.value(k) : QString(); };
}

// The photo's camera: the one the settings name when it is there, otherwise the first there is.
TEST(QuadrosCamera, TheNamedDeviceWhenListedOtherwiseTheFirst)
{
  const QStringList dois{"/dev/video0", "/dev/video2"};
  const struct {
    QStringList lista;
    const char* nome;
    const char* usado;
  } casos[] = {{dois, "/dev/video2", "/dev/video2"},
               {dois, "/dev/video9", "/dev/video0"},
               {dois, "", "/dev/video0"},
               {{"/dev/video0", "Câmera IP"}, "Câmera IP", "Câmera IP"},
               {{}, "/dev/video0", ""}};
  for (const auto& c : casos)
    EXPECT_EQ(TQuadrosCamera::Escolhe(c.lista, QString::fromUtf8(c.nome)), QString::fromUtf8(c.usado)) << c.nome;
}

TEST(CapturaVideoRegras, AddressesOptionsAndFileName)
{
  const TConfigCamera base = LeConfigCamera(Leitor({{"ip", "10.0.0.5"}, {"usuario", "caixa"}}));
  EXPECT_EQ(MontaUrlRtsp(base, {}), "rtsp://caixa:@10.0.0.5:554/cam/realmonitor?channel=1&subtype=1");
  EXPECT_EQ(MontaUrlRtsp(base, base.SubtypeGravacao), "rtsp://caixa:@10.0.0.5:554/cam/realmonitor?channel=1&subtype=0");
  // "subtype_gravacao" present but empty: the preview's subtype.
  const TConfigCamera vazio = LeConfigCamera(Leitor({{"ip", "10.0.0.5"}, {"subtype", "2"}, {"subtype_gravacao", ""}}));
  EXPECT_TRUE(MontaUrlRtsp(vazio, vazio.SubtypeGravacao).endsWith("subtype=2"));
  EXPECT_TRUE(MontaUrlRtsp(LeConfigCamera(Leitor({})), {}).isEmpty());
  // Characters of the address's own syntax in the credentials are percent-encoded.
  const TConfigCamera especial = LeConfigCamera(Leitor({{"ip", "10.0.0.5"}, {"usuario", "loja@caixa"}, {"senha", "a@b:c/d%e f"}}));
  EXPECT_EQ(MontaUrlRtsp(especial, {}), "rtsp://loja%40caixa:a%40b%3Ac%2Fd%25e%20f@10.0.0.5:554/cam/realmonitor?channel=1&subtype=1");
  // The password as the configuration window stores it, protected: the camera is asked with it in clear.
  const TConfigCamera protegida = LeConfigCamera(
      Leitor({{"ip", "10.0.0.5"}, {"usuario", "caixa"}, {"senha", bv::maint::capturavideo::ProtegeSenha("s3nha")}}));
  EXPECT_EQ(MontaUrlRtsp(protegida, {}), "rtsp://caixa:s3nha@10.0.0.5:554/cam/realmonitor?channel=1&subtype=1");

  const struct {
    const char* zoom;
    QStringList opcoes;
  } casos[] = {
      {"1,5", {"-vf", "crop=iw/1.5:ih/1.5,scale=1280:720", "-c:v", "libx264", "-preset", "veryfast", "-crf", "18",
               "-pix_fmt", "yuv420p"}},
      // Three decimals at most, rounded, trailing zeros dropped.
      {"1,33349", {"-vf", "crop=iw/1.333:ih/1.333,scale=1280:720", "-c:v", "libx264", "-preset", "veryfast", "-crf",
                   "18", "-pix_fmt", "yuv420p"}},
      {"2.0006", {"-vf", "crop=iw/2.001:ih/2.001,scale=1280:720", "-c:v", "libx264", "-preset", "veryfast", "-crf",
                  "18", "-pix_fmt", "yuv420p"}},
      {"1", {"-c", "copy"}},
      {"abc", {"-c", "copy"}},
  };
  for (const auto& c : casos)
    EXPECT_EQ(OpcoesVideo(LeConfigCamera(Leitor({{"zoom", c.zoom}, {"resolucao", "1280x720"}}))), c.opcoes) << c.zoom;
  // Each setting in its place, trimmed; only a lower-case "x" or a "*" separates the resolution's sizes.
  const struct {
    QMap<QString, QString> ini;
    const char* url;
    QStringList opcoes;
  } ajustes[] = {
      {{{"ip", " 10.0.0.7 "}, {"porta", " 8554"}, {"usuario", "u "}, {"senha", "p"}, {"canal", " 3 "}, {"subtype", " 2"},
        {"zoom", " 2 "}, {"resolucao", "1280*720"}, {"preset", " slow "}, {"crf", " 23"}},
       "rtsp://u:p@10.0.0.7:8554/cam/realmonitor?channel=3&subtype=2",
       {"-vf", "crop=iw/2:ih/2,scale=1280:720", "-c:v", "libx264", "-preset", "slow", "-crf", "23", "-pix_fmt",
        "yuv420p"}},
      {{{"ip", "10.0.0.7"}, {"zoom", "1.25"}},
       "rtsp://:@10.0.0.7:554/cam/realmonitor?channel=1&subtype=1",
       {"-vf", "crop=iw/1.25:ih/1.25,scale=1920:1080", "-c:v", "libx264", "-preset", "veryfast", "-crf", "18",
        "-pix_fmt", "yuv420p"}},
      {{{"ip", "10.0.0.7"}, {"zoom", "3"}, {"resolucao", "1280X720"}},
       "rtsp://:@10.0.0.7:554/cam/realmonitor?channel=1&subtype=1",
       {"-vf", "crop=iw/3:ih/3,scale=1280X720", "-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt",
        "yuv420p"}},
  };
  for (const auto& c : ajustes) {
    const TConfigCamera cfg = LeConfigCamera(Leitor(c.ini));
    EXPECT_EQ(MontaUrlRtsp(cfg, {}), QString::fromLatin1(c.url));
    EXPECT_EQ(OpcoesVideo(cfg), c.opcoes) << c.url;
  }

  EXPECT_EQ(ArquivoGravacao("/srv/videos/", 3, 1234, QDateTime(QDate(2026, 3, 2), QTime(14, 5, 9))),
            "/srv/videos/caixa3_venda1234_20260302_140509.mp4");
  // ffmpeg's whole command: the list read over TCP, no audio, the video options, a fragmented MP4 over any
  // file of that name.
  EXPECT_EQ(ArgumentosGravacao("/tmp/l.ffconcat", {"-c", "copy"}, "/v/a.mp4"),
            (QStringList{"-hide_banner", "-nostdin", "-loglevel", "error", "-f", "concat", "-safe", "0",
                         "-protocol_whitelist", "file,crypto,data,rtsp,rtp,tcp,udp", "-i", "/tmp/l.ffconcat", "-an",
                         "-c", "copy", "-movflags", "+frag_keyframe+empty_moov", "-y", "/v/a.mp4"}));
  // The address is one quoted name of the list, whatever it holds.
  EXPECT_EQ(ListaGravacao("rtsp://u:a'b@h/x"), "ffconcat version 1.0\nfile 'rtsp://u:a'\\''b@h/x'\noption rtsp_transport tcp\n");
}

// The dependency folder's own ffmpeg goes first; without one, the one on PATH.
TEST(CapturaVideoRegras, TheDependencyFoldersFfmpegBeforeTheOneOnPath)
{
  const QString doPath = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
  ASSERT_FALSE(doPath.isEmpty());
  EXPECT_EQ(TCapturaVideo::ExecutavelFfmpeg(), doPath);
  const QString local = QDir(TCapturaVideo::PastaCapturaVideo()).filePath(QStringLiteral("ffmpeg"));
  ASSERT_TRUE(QDir().mkpath(TCapturaVideo::PastaCapturaVideo()));
  struct Volta {
    QString local;
    ~Volta()
    {
      QFile::remove(local);
      QDir().rmdir(QFileInfo(local).absolutePath());
    }
  } volta{local};
  ASSERT_TRUE(QFile::link(doPath, local));
  EXPECT_EQ(TCapturaVideo::ExecutavelFfmpeg(), local);
}

// The preview through the libvlc stand-in: nothing before the library is loaded; one instance for the run with
// its four arguments and the plugin folder; each play stops the player before it, sets the media's options,
// releases the media at once and draws into the window given; a refusal of the library is no playback.
TEST(PreviewCamera, ThePlayerAsksLibvlcInItsOrder)
{
  const QString log = QDir(bvtest::TempDir()).filePath("libvlc.log");
  const QString deps = QDir(bvtest::TempDir()).filePath("CapturaVideo");
  ASSERT_TRUE(QDir().mkpath(deps + "/plugins"));
  qputenv("BV_VLC_LOG", QFile::encodeName(log));
  ASSERT_TRUE(bv::os::DefinePastaBibliotecas(QString::fromUtf8(BV_PASTA_LIBVLC)));
  const auto chamadas = [&] { return ChamadasVlc(log); };
  const QString url = QStringLiteral("rtsp://caixa:s@10.0.0.5:554/cam/realmonitor?channel=1&subtype=1");
  {
    TVLCPlayer p;
    EXPECT_FALSE(p.Reproduzir(url, 77, true, 300)) << "not loaded";
    ASSERT_TRUE(p.Carregar(deps)) << p.Erro().toStdString();
    EXPECT_TRUE(p.Carregado());
    EXPECT_TRUE(p.Carregar(deps));
    EXPECT_TRUE(chamadas().isEmpty());

    EXPECT_TRUE(p.Reproduzir(url, 77, true, 300));
    EXPECT_EQ(chamadas(),
              (QStringList{"libvlc_new 4 TaliscopePDV --no-audio --no-video-title-show --quiet VLC_PLUGIN_PATH=" + deps +
                               "/plugins",
                           "libvlc_media_new_location " + url, "libvlc_media_add_option :rtsp-tcp",
                           "libvlc_media_add_option :network-caching=300", "libvlc_media_player_new_from_media",
                           "libvlc_media_release", "libvlc_media_player_set_xwindow 77", "libvlc_media_player_play"}));
    EXPECT_TRUE(p.Reproduzir(url, 78, false, 500));
    EXPECT_EQ(chamadas(), (QStringList{"libvlc_media_player_stop", "libvlc_media_player_release",
                                       "libvlc_media_new_location " + url, "libvlc_media_add_option :network-caching=500",
                                       "libvlc_media_player_new_from_media", "libvlc_media_release",
                                       "libvlc_media_player_set_xwindow 78", "libvlc_media_player_play"}));

    const struct {
      const char* recusa;
      QStringList chamadas;
    } recusas[] = {
        {"libvlc_media_new_location",
         {"libvlc_media_player_stop", "libvlc_media_player_release", "libvlc_media_new_location " + url}},
        {"libvlc_media_player_new_from_media",
         {"libvlc_media_new_location " + url, "libvlc_media_add_option :network-caching=300",
          "libvlc_media_player_new_from_media", "libvlc_media_release"}},
        {"libvlc_media_player_play",
         {"libvlc_media_new_location " + url, "libvlc_media_add_option :network-caching=300",
          "libvlc_media_player_new_from_media", "libvlc_media_release", "libvlc_media_player_set_xwindow 79",
          "libvlc_media_player_play"}},
    };
    for (const auto& r : recusas) {
      SCOPED_TRACE(r.recusa);
      qputenv("BV_VLC_RECUSA", r.recusa);
      EXPECT_FALSE(p.Reproduzir(url, 79, false, 300));
      EXPECT_EQ(chamadas(), r.chamadas);
    }
    qunsetenv("BV_VLC_RECUSA");
    p.Parar();
    EXPECT_EQ(chamadas(), (QStringList{"libvlc_media_player_stop", "libvlc_media_player_release"}));
    p.Parar();
    EXPECT_TRUE(chamadas().isEmpty()) << "no player, nothing to stop";
  }
  EXPECT_EQ(chamadas(), QStringList{"libvlc_release"}) << "the instance goes with the player";
  {
    TVLCPlayer p;
    ASSERT_TRUE(p.Carregar(deps));
    qputenv("BV_VLC_RECUSA", "libvlc_new");
    EXPECT_FALSE(p.Reproduzir(url, 77, true, 300));
    qunsetenv("BV_VLC_RECUSA");
  }
  EXPECT_EQ(chamadas().size(), 1) << "no instance: nothing to release";
  qunsetenv("BV_VLC_LOG");
  qunsetenv("VLC_PLUGIN_PATH");
  bv::os::DefinePastaBibliotecas({});
}

// A libvlc short of an entry point: without the media options the stream plays with none set; without any
// other the library counts as not loaded.
TEST(PreviewCamera, ALibvlcShortOfAnEntryPoint)
{
  const QString log = QDir(bvtest::TempDir()).filePath("libvlc-sem.log");
  const QString deps = QDir(bvtest::TempDir()).filePath("CapturaVideo");
  qputenv("BV_VLC_LOG", QFile::encodeName(log));
  const auto chamadas = [&] { return ChamadasVlc(log); };
  const QString url = QStringLiteral("rtsp://caixa:s@10.0.0.5:554/cam/realmonitor?channel=1&subtype=1");
  ASSERT_TRUE(bv::os::DefinePastaBibliotecas(QStringLiteral(BV_PASTA_LIBVLC_SEM "opcao")));
  {
    TVLCPlayer p;
    ASSERT_TRUE(p.Carregar(deps)) << p.Erro().toStdString();
    EXPECT_TRUE(p.Reproduzir(url, 77, true, 300));
    const QStringList r = chamadas();
    EXPECT_EQ(r.mid(1), (QStringList{"libvlc_media_new_location " + url, "libvlc_media_player_new_from_media",
                                     "libvlc_media_release", "libvlc_media_player_set_xwindow 77",
                                     "libvlc_media_player_play"}));
  }
  chamadas();
  ASSERT_TRUE(bv::os::DefinePastaBibliotecas(QStringLiteral(BV_PASTA_LIBVLC_SEM "parar")));
  {
    TVLCPlayer p;
    EXPECT_FALSE(p.Carregar(deps));
    EXPECT_FALSE(p.Carregado());
    EXPECT_EQ(p.Erro(), QStringLiteral("libvlc sem as funções esperadas"));
    EXPECT_FALSE(p.Reproduzir(url, 77, true, 300));
  }
  EXPECT_TRUE(chamadas().isEmpty()) << "nothing asked of a library not loaded";
  qunsetenv("BV_VLC_LOG");
  qunsetenv("VLC_PLUGIN_PATH");
  bv::os::DefinePastaBibliotecas({});
}

// On a window system the kiosk's preview plays the preview's stream (its own subtype) over TCP with 300 ms
// of caching into the panel's window; stopping it stops the player.
TEST(PreviewCamera, ThePreviewPlaysItsOwnStreamOverTcpIntoThePanel)
{
  const QString log = QDir(bvtest::TempDir()).filePath("libvlc-preview.log");
  qputenv("BV_VLC_LOG", QFile::encodeName(log));
  const auto chamadas = [&] { return ChamadasVlc(log); };
  ASSERT_TRUE(bv::os::DefinePastaBibliotecas(QString::fromUtf8(BV_PASTA_LIBVLC)));
  {
    TCapturaVideo captura(Leitor({{"ip", "10.0.0.5"}, {"usuario", "caixa"}, {"senha", "s"}, {"subtype", "2"},
                                  {"subtype_gravacao", "0"}}),
                          [] { return true; });
    captura.IniciarPreview(77);
    const QStringList r = chamadas();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r[0].startsWith("libvlc_new 4 TaliscopePDV --no-audio --no-video-title-show --quiet")) << r[0].toStdString();
    EXPECT_EQ(r.mid(1), (QStringList{"libvlc_media_new_location rtsp://caixa:s@10.0.0.5:554/cam/realmonitor?channel=1&subtype=2",
                                     "libvlc_media_add_option :rtsp-tcp", "libvlc_media_add_option :network-caching=300",
                                     "libvlc_media_player_new_from_media", "libvlc_media_release",
                                     "libvlc_media_player_set_xwindow 77", "libvlc_media_player_play"}));
    captura.PararPreview();
    EXPECT_EQ(chamadas(), (QStringList{"libvlc_media_player_stop", "libvlc_media_player_release"}));
  }
  chamadas();
  {
    TCapturaVideo semCamera(Leitor({}), [] { return true; });
    semCamera.IniciarPreview(77);
  }
  EXPECT_TRUE(chamadas().isEmpty()) << "no camera address: nothing to play";
  qunsetenv("BV_VLC_LOG");
  qunsetenv("VLC_PLUGIN_PATH");
  bv::os::DefinePastaBibliotecas({});
}

// Without a window system to draw into, the preview is nothing, told once a run; the sale goes on.
TEST(PreviewCamera, WithoutANativeWindowThePreviewIsToldOnce)
{
  bvtest::LogGravado log;
  TCapturaVideo captura(Leitor({{"ip", "10.0.0.5"}}));
  captura.IniciarPreview(77);
  captura.IniciarPreview(77);
  captura.PararPreview();
  ASSERT_EQ(log.erros.size(), 1) << log.erros.join('\n').toStdString();
  EXPECT_TRUE(log.erros[0].contains("Sem janela nativa")) << log.erros[0].toStdString();
}

QString Ffprobe(const QString& arquivo, const QString& entradas)
{
  QProcess p;
  p.start("ffprobe", {"-v", "error", "-show_entries", entradas, "-of", "default=nw=1", arquivo});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The recording of a sale reads only the station: the kiosk without the data module.
class Gravacao : public bvtest::AmbienteKiosk {
protected:
  // "@", ":" and "/" in the password: the address carries it percent-encoded.
  const QString senha = QStringLiteral("s3nh@:Se/creta");
  bvtest::fakes::FakeCamera camera{QStringLiteral("caixa"), senha};
  QString pasta = QDir(bvtest::TempDir()).filePath("videos");
  QMap<QString, QString> ini;

  void SetUp() override
  {
    AmbienteKiosk::SetUp();
    ASSERT_TRUE(camera.Pronta()) << "the test pattern's generator did not start";
    ini = {{"ip", "127.0.0.1"}, {"porta", QString::number(camera.Port())}, {"usuario", "caixa"}, {"senha", senha},
           {"pasta", pasta + "/"}};
    Executa("insert into venda (codvenda, codmodeloserie, numeronf, codcaixa) values (77, 1, 41, 1)");
  }
};

TEST_F(Gravacao, TheSaleIsRecordedFromTheCameraWithThePasswordOffTheCommandLine)
{
  bvtest::LogGravado log;
  // The folder is made with its missing parents.
  const QString destino = QDir(pasta).filePath("loja/caixa1");
  ASSERT_TRUE(QDir(QDir(pasta).filePath("loja")).removeRecursively());
  ini["pasta"] = destino + "/";
  TCapturaVideo captura(Leitor(ini));
  captura.IniciarGravacao(1, 77);
  ASSERT_TRUE(captura.Gravando()) << log.erros.join('\n').toStdString();
  EXPECT_EQ(QFileInfo(captura.ArquivoAtual()).absolutePath(), destino);
  const QString arquivo = captura.ArquivoAtual();
  EXPECT_TRUE(QFileInfo(arquivo).fileName().startsWith("caixa1_venda77_"));
  EXPECT_EQ(Texto("select capturavideo_arquivo from venda where codvenda = 77"),
            TController_Venda::NormalizaCaminho(arquivo));
  // A second start while recording does nothing: the same recorder, its file kept on the sale, even when
  // the second names another till (another file name).
  const qint64 gravador = captura.ProcessoGravacao();
  captura.IniciarGravacao(2, 77);
  EXPECT_EQ(captura.ArquivoAtual(), arquivo);
  EXPECT_EQ(captura.ProcessoGravacao(), gravador);
  EXPECT_EQ(Texto("select capturavideo_arquivo from venda where codvenda = 77"),
            TController_Venda::NormalizaCaminho(arquivo));

  // What the system shows of the recorder: its arguments and environment, and the list file it reads.
  const QString proc = QStringLiteral("/proc/%1/").arg(captura.ProcessoGravacao());
  QFile cmd(proc + "cmdline"), env(proc + "environ");
  ASSERT_TRUE(cmd.open(QIODevice::ReadOnly));
  const QList<QByteArray> args = cmd.readAll().split('\0');
  ASSERT_TRUE(env.open(QIODevice::ReadOnly));
  EXPECT_FALSE(env.readAll().contains(senha.toUtf8()));
  for (const QByteArray& a : args) EXPECT_FALSE(a.contains(senha.toUtf8())) << a.constData();
  const QString lista = QString::fromUtf8(args.value(args.indexOf("-i") + 1));
  // ffmpeg runs in the folder of the recordings.
  EXPECT_EQ(QFileInfo(proc + "cwd").canonicalFilePath(), QDir(destino).canonicalPath());
  EXPECT_EQ(int(QFile::permissions(lista) & 0x0777), 0x0600) << lista.toStdString();
  EXPECT_EQ(int(QFile::permissions(QFileInfo(lista).absolutePath()) & 0x0077), 0);

  // The camera was asked with the credentials and streams; the file grows.
  const bool tocou = camera.reproducoes.Espera(1, std::chrono::seconds(30));
  QStringList vistos;
  for (const auto& p : camera.pedidos.Todos()) vistos << QString::fromLatin1(p.Metodo + ' ' + p.Url) + ' ' + p.Credenciais;
  ASSERT_TRUE(tocou) << vistos.join(" | ").toStdString();
  bool credenciais = false;
  for (const auto& p : camera.pedidos.Todos()) credenciais |= p.Metodo == "PLAY" && p.Credenciais == "caixa:" + senha;
  EXPECT_TRUE(credenciais);
  // The recording's own stream: "subtype_gravacao" absent, subtype 0 (the preview's is 1).
  QStringList descritos;
  for (const auto& p : camera.pedidos.Todos())
    if (p.Metodo == "DESCRIBE") descritos << QString::fromLatin1(p.Url).section(u'?', 1);
  descritos.removeDuplicates();
  EXPECT_EQ(descritos, QStringList{QStringLiteral("channel=1&subtype=0")});
  ASSERT_TRUE(Espera([&] { return QFileInfo(arquivo).size() > 30000; }));
  captura.PararGravacao();
  EXPECT_FALSE(captura.Gravando());
  EXPECT_FALSE(QFile::exists(lista));
  captura.PararGravacao(); // nothing to stop

  EXPECT_TRUE(Ffprobe(arquivo, "stream=codec_type,codec_name").contains("codec_type=video"));
  EXPECT_GT(Ffprobe(arquivo, "format=duration").section('=', 1).trimmed().toDouble(), 0.5);
  for (const QString& e : log.erros) EXPECT_FALSE(e.contains(senha)) << e.toStdString();
}

// The feature is on only with the shop's switch and a camera address; a settings file that cannot be
// read turns it off, logged.
TEST_F(Gravacao, TheShopsSwitchAndACameraAddressTurnTheFeatureOn)
{
  const struct {
    const char* caso;
    bool ligado;
    const char* ip;
    bool habilitado;
  } casos[] = {{"switch and address", true, "127.0.0.1", true},
               {"switch off", false, "127.0.0.1", false},
               {"no address", true, "", false},
               {"a blank address", true, "  ", false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    Config(QStringLiteral("capturavideo_habilitado = %1").arg(c.ligado ? "true" : "false"));
    QMap<QString, QString> m = ini;
    m["ip"] = c.ip;
    TCapturaVideo captura(Leitor(m));
    EXPECT_EQ(captura.Habilitado(), c.habilitado);
  }
  bvtest::LogGravado log;
  TCapturaVideo ilegivel([](const QString&) -> QString { throw bv::Exception(QStringLiteral("arquivo.ini ilegível")); });
  EXPECT_FALSE(ilegivel.Habilitado());
  EXPECT_TRUE(log.erros.join('\n').contains("arquivo.ini ilegível")) << log.erros.join('\n').toStdString();
}

TEST_F(Gravacao, WithoutFfmpegOrAFolderTheSaleGoesOnUnrecorded)
{
  struct {
    const char* caso;
    const char* path; // the only folder on PATH, under the test's folder; nullptr: PATH as it is
    const char* pasta;
    const char* log;
    const char* ip = nullptr; // nullptr: the camera's
  } casos[] = {{"no ffmpeg", "", nullptr, "ffmpeg não encontrado"},
               {"an ffmpeg that does not start", "quebrado", nullptr, "ffmpeg não iniciou"},
               {"no camera address", nullptr, nullptr, "", ""},
               {"no folder", nullptr, "", ""},
               {"a folder that cannot be made", nullptr, "ocupado/videos", "Pasta de gravação não criada"}};
  QFile ocupado(QDir(bvtest::TempDir()).filePath("ocupado")); // a file where the folder would be
  ASSERT_TRUE(ocupado.open(QIODevice::WriteOnly));
  ocupado.close();
  // An "ffmpeg" the system cannot run: an empty file marked executable.
  ASSERT_TRUE(QDir(bvtest::TempDir()).mkpath("quebrado"));
  QFile quebrado(QDir(bvtest::TempDir()).filePath("quebrado/ffmpeg"));
  ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
  quebrado.close();
  ASSERT_TRUE(quebrado.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  for (const auto& c : casos) {
    bvtest::LogGravado log;
    const QByteArray path = qgetenv("PATH");
    const QDir teste(bvtest::TempDir());
    if (c.path) qputenv("PATH", (*c.path ? teste.absoluteFilePath(QString::fromUtf8(c.path)) : teste.absolutePath()).toUtf8());
    QMap<QString, QString> m = ini;
    if (c.pasta) m["pasta"] = *c.pasta ? QDir(bvtest::TempDir()).filePath(QString::fromUtf8(c.pasta)) : QString();
    if (c.ip) m["ip"] = QString::fromUtf8(c.ip);
    TCapturaVideo captura(Leitor(m));
    captura.IniciarGravacao(1, 77);
    qputenv("PATH", path);
    EXPECT_FALSE(captura.Gravando()) << c.caso;
    EXPECT_EQ(Texto("select coalesce(capturavideo_arquivo, '-') from venda where codvenda = 77"), "-")
        << c.caso;
    EXPECT_EQ(log.erros.join('\n').contains(QString::fromUtf8(c.log)), true) << c.caso;
  }
}

// The sale's photos on the test's station.
class VendaFoto : public bvtest::AmbienteKiosk {};

TEST_F(VendaFoto, PhotosAreAddedReadBackAndGoWithTheirSale)
{
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, codcaixa) values (77, 1, 41, 1), (78, 1, 42, 1)");
  EXPECT_TRUE(TController_VendaFoto::GetFoto(77).isEmpty());
  Executa("insert into vendafoto (codvenda, foto) values (78, null)");
  EXPECT_TRUE(TController_VendaFoto::GetFoto(78).isEmpty());
  const QByteArray jpeg("\xff\xd8\x00\x01\xff\xd9", 6); // bytes, a NUL among them
  const QString antes = Texto("select localtimestamp::text");
  TController_VendaFoto::Salvar(77, jpeg);
  TController_VendaFoto::Salvar(77, "segunda");
  EXPECT_EQ(Texto("select count(*) from vendafoto where codvenda = 77"), "2");
  // Neither stamp is given: each is what the insert of an empty value leaves (null, or the column's default).
  EXPECT_EQ(Texto("select count(*) from vendafoto where codvenda = 77 and "
                  "coalesce(created_at, cast(:antes as timestamp)) between cast(:antes as timestamp) and localtimestamp and "
                  "coalesce(updated_at, cast(:antes as timestamp)) between cast(:antes as timestamp) and localtimestamp",
                  {{"antes", antes}}),
            "2");
  // The statement as it stands, no order asked: the photo of the row the database hands over first.
  QByteArray lida;
  EXPECT_EQ(bvtest::ComandoExecutado([&] { lida = TController_VendaFoto::GetFoto(77); }, QStringLiteral("vendafoto")),
            QStringLiteral("select foto from vendafoto where codvenda = :codvenda"));
  EXPECT_EQ(lida.toHex(), Texto("select encode(foto, 'hex') from vendafoto where codvenda = 77").toLatin1());
  EXPECT_TRUE(lida == jpeg || lida == "segunda") << lida.toHex().constData();
  EXPECT_TRUE(TController_VendaFoto::GetFoto(78).isEmpty()) << "another sale's photo";
  // A first row without its photo gives nothing, whatever the rows after it hold.
  TController_VendaFoto::Salvar(78, "depois");
  EXPECT_EQ(Texto("select coalesce(encode(foto, 'hex'), 'null') from vendafoto where codvenda = 78 limit 1"), "null");
  EXPECT_TRUE(TController_VendaFoto::GetFoto(78).isEmpty()) << "the photo of a later row";
  Executa("delete from venda where codvenda = 77");
  EXPECT_EQ(Texto("select count(*) from vendafoto where codvenda = 77"), "0");
  // An empty photo is a row with empty bytes, not a null one; a photo of no sale is refused to the caller.
  TController_VendaFoto::Salvar(78, QByteArray());
  EXPECT_EQ(Texto("select count(*) from vendafoto where codvenda = 78 and foto = ''::bytea"), "1");
  EXPECT_THROW(TController_VendaFoto::Salvar(99, jpeg), bv::db::EDatabaseError);
  EXPECT_EQ(Texto("select count(*) from vendafoto where codvenda = 99"), "0");
}

// The photo record exists on PostgreSQL only: every property ignored on MySQL, the photo moved as raw bytes.
TEST(VendaFotoMapeamento, EveryPropertyInOrderOnPostgreSqlOnly)
{
  const bv::EntityMeta& m = TVendaFoto::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("vendafoto vf"));
  EXPECT_EQ(m.GetTableName(false, true), QStringLiteral("vendafoto vf"));
  static const bvtest::PropEsperada props[] = {
      {"Id", "id", "id", "vf", "PKPg AutoIncPG IgnoreMy", "", 0, 0},
      {"Codvenda", "codvenda", "codvenda", "vf", "IgnoreMy", "", 0, 0},
      {"Foto", "foto", "foto", "vf", "IgnoreMy", "", 0, 0},
      {"Created_at", "created_at", "created_at", "vf", "IgnoreMy", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "vf", "IgnoreMy", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  EXPECT_TRUE(m.Props[2].IsFotoBytea());
  EXPECT_FALSE(m.Props[0].IsFotoBytea());
}

// On MySQL the photo's data-access object works on a connection of its own; on PostgreSQL it shares the
// caller's.
TEST(VendaFotoDao, TheControllerOpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_VendaFoto>();
}

// The sale's photos are found through their own index; the stamp of a change comes from the table's own
// trigger.
TEST_F(VendaFoto, TheTableIndexesTheSaleAndStampsChangesByItsTrigger)
{
  EXPECT_EQ(Texto("select indexdef from pg_indexes where tablename = 'vendafoto' and indexname = "
                  "'idx_vendafoto_codvenda'"),
            Texto("select 'CREATE INDEX idx_vendafoto_codvenda ON ' || current_schema() || "
                  "'.vendafoto USING btree (codvenda)'"));
  EXPECT_EQ(Texto("select string_agg(tgname || ' ' || p.proname, ',') from pg_trigger t join pg_proc p on "
                  "p.oid = t.tgfoid where t.tgrelid = 'vendafoto'::regclass and not t.tgisinternal"),
            "tg_atualizar_timestamp_vendafoto atualizar_timestamp");
}

// The table's columns in order, each with its type, whether it may be null and its default; the sale's key
// refers to the sale and goes with it.
TEST_F(VendaFoto, TheTableHoldsItsColumnsWithTheirTypesAndDefaults)
{
  EXPECT_EQ(Texto("select string_agg(column_name || ' ' || data_type || ' ' || is_nullable || ' ' || "
                  "coalesce(column_default, '-'), ', ' order by ordinal_position) from information_schema.columns "
                  "where table_schema = current_schema() and table_name = 'vendafoto'"),
            "id integer NO nextval('vendafoto_id_seq'::regclass), codvenda integer NO -, foto bytea YES -, "
            "created_at timestamp without time zone YES now(), updated_at timestamp without time zone YES now()");
  EXPECT_EQ(Texto("select string_agg(pg_get_constraintdef(oid), '; ' order by contype) from pg_constraint "
                  "where conrelid = 'vendafoto'::regclass"),
            "FOREIGN KEY (codvenda) REFERENCES venda(codvenda) ON DELETE CASCADE; PRIMARY KEY (id)");
}

// A changed photo row carries the second of its change, whatever it was given.
TEST_F(VendaFoto, AChangedPhotoRowTakesTheCurrentSecond)
{
  Executa("insert into venda (codvenda, codmodeloserie, numeronf, codcaixa) values (79, 1, 43, 1)");
  Executa("insert into vendafoto (codvenda, foto, updated_at) values (79, null, '2001-02-03 04:05:06.789')");
  Executa("update vendafoto set foto = decode('01', 'hex'), updated_at = '2001-02-03 04:05:06.789' where codvenda = 79");
  EXPECT_EQ(Texto("select case when updated_at > '2001-02-04' and updated_at = date_trunc('second', updated_at) "
                  "then 'agora' else updated_at::text end from vendafoto where codvenda = 79"),
            "agora");
}

} // namespace

} // namespace test_capturavideo
