#include "kiosk/uFuncoesCapturaVideo.h"

#include "entities/sale/Controller.Venda.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/uConfiguracaoRegras.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"
#include "till/bvEstacao.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace bv::kiosk {

TConfigCamera LeConfigCamera(const std::function<QString(const QString& chave)>& le)
{
  auto v = [&](const char* chave, const char* padrao = "") {
    const QString s = le(QLatin1String(chave)).trimmed();
    return s.isEmpty() ? QString::fromLatin1(padrao) : s;
  };
  TConfigCamera c;
  c.Ip = v("ip");
  c.Porta = v("porta", "554");
  c.Usuario = v("usuario");
  c.Senha = bv::maint::capturavideo::LeSenha(v("senha"));
  c.Canal = v("canal", "1");
  c.Subtype = v("subtype", "1");
  // Present but empty: the preview's subtype; absent: 0.
  const QString sg = le(QStringLiteral("subtype_gravacao"));
  c.SubtypeGravacao = sg.isNull() ? QStringLiteral("0") : sg.trimmed();
  c.Pasta = v("pasta");
  c.Zoom = v("zoom", "1");
  c.Resolucao = v("resolucao", "1920x1080");
  c.Preset = v("preset", "veryfast");
  c.Crf = v("crf", "18");
  return c;
}

QString MontaUrlRtsp(const TConfigCamera& c, const QString& subtype)
{
  if (c.Ip.isEmpty()) return {};
  const QString s = subtype.trimmed().isEmpty() ? c.Subtype : subtype.trimmed();
  // The user and password percent-encoded: an "@", ":" or "/" of theirs would end the address's user part.
  const auto codifica = [](const QString& t) { return QString::fromLatin1(QUrl::toPercentEncoding(t)); };
  return QStringLiteral("rtsp://%1:%2@%3:%4/cam/realmonitor?channel=%5&subtype=%6")
      .arg(codifica(c.Usuario), codifica(c.Senha), c.Ip, c.Porta, c.Canal, s);
}

QStringList OpcoesVideo(const TConfigCamera& c)
{
  bool ok = false;
  const double zoom = QString(c.Zoom).replace(u',', u'.').toDouble(&ok);
  if (!ok || !(zoom > 1)) return {QStringLiteral("-c"), QStringLiteral("copy")};
  QString z = QString::number(zoom, 'f', 3);
  while (z.endsWith(u'0')) z.chop(1);
  if (z.endsWith(u'.')) z.chop(1);
  QString resolucao = c.Resolucao;
  resolucao.replace(u'x', u':').replace(u'*', u':');
  return {QStringLiteral("-vf"), QStringLiteral("crop=iw/%1:ih/%1,scale=%2").arg(z, resolucao),
          QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"), c.Preset,
          QStringLiteral("-crf"), c.Crf, QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p")};
}

QString ArquivoGravacao(const QString& pasta, int codcaixa, int codvenda, const QDateTime& inicio)
{
  QString p = pasta;
  while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\'))) p.chop(1);
  return QStringLiteral("%1/caixa%2_venda%3_%4.mp4")
      .arg(p)
      .arg(codcaixa)
      .arg(codvenda)
      .arg(inicio.toString(QStringLiteral("yyyyMMdd_HHmmss")));
}

const QString kProtocolosCamera = QStringLiteral("file,crypto,data,rtsp,rtp,tcp,udp");

QByteArray ListaGravacao(const QString& url)
{
  // A quote inside the quoted name is closed, escaped and opened again.
  QString nome = url;
  nome.replace(QStringLiteral("'"), QStringLiteral("'\\''"));
  return ("ffconcat version 1.0\nfile '" + nome + "'\noption rtsp_transport tcp\n").toUtf8();
}

QStringList ArgumentosGravacao(const QString& lista, const QStringList& opcoes, const QString& saida)
{
  QStringList a{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("concat"), QStringLiteral("-safe"),
                QStringLiteral("0"), QStringLiteral("-protocol_whitelist"), kProtocolosCamera, QStringLiteral("-i"), lista,
                QStringLiteral("-an")};
  a << opcoes;
  a << QStringLiteral("-movflags") << QStringLiteral("+frag_keyframe+empty_moov") << QStringLiteral("-y") << saida;
  return a;
}

namespace {

void Registra(const QString& funcao, const QString& texto)
{
  bv::LogErro(funcao, texto);
}

} // namespace

TCapturaVideo::TCapturaVideo(std::function<QString(const QString& chave)> le, std::function<bool()> janelaNativa)
    : le_(std::move(le)), janelaNativa_(std::move(janelaNativa))
{
}

TCapturaVideo::~TCapturaVideo()
{
  PararGravacao();
  PararPreview();
}

QString TCapturaVideo::LerConfig(const QString& chave, const QString& padrao) const
{
  const QString v = (le_ ? le_(chave) : TFuncoesUteis::LeIni(QStringLiteral("capturavideo"), chave)).trimmed();
  return v.isEmpty() ? padrao : v;
}

QString TCapturaVideo::PastaCapturaVideo()
{
  return QDir(bv::os::PastaExecutavel()).filePath(QStringLiteral("CapturaVideo"));
}

QString TCapturaVideo::ExecutavelFfmpeg()
{
  const QString local = QDir(PastaCapturaVideo()).filePath(QStringLiteral("ffmpeg"));
  if (QFileInfo(local).isExecutable()) return local;
  return QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
}

bool TCapturaVideo::Habilitado()
{
  try {
    return bv::pdv::Estacao().Configuracao("capturavideo_habilitado") &&
           !LerConfig(QStringLiteral("ip"), {}).isEmpty();
  } catch (const std::exception& e) {
    Registra(QStringLiteral("CapturaVideo.Habilitado"), bv::ExceptionMessage(e));
    return false;
  }
}

void TCapturaVideo::IniciarPreview(uintptr_t Janela)
{
  try {
    if (!FPlayer) FPlayer = std::make_unique<TVLCPlayer>();
    auto avisa = [this](const QString& motivo) {
      if (!avisouPreview_) Registra(QStringLiteral("CapturaVideo.IniciarPreview"), motivo);
      avisouPreview_ = true;
    };
    // libvlc draws into an X11 window: without a window system there is nothing to draw into.
    if (!(janelaNativa_ ? janelaNativa_() : QGuiApplication::platformName() == u"xcb"))
      return avisa(QStringLiteral("Sem janela nativa (plataforma %1): venda sem imagem da câmera")
                       .arg(QGuiApplication::platformName()));
    if (!FPlayer->Carregado() && !FPlayer->Carregar(PastaCapturaVideo()))
      return avisa(QStringLiteral("libvlc não carregada (%1): venda sem imagem da câmera").arg(FPlayer->Erro()));
    const QString url = bv::kiosk::MontaUrlRtsp(bv::kiosk::LeConfigCamera([this](const QString& k) {
                                                  return le_ ? le_(k) : TFuncoesUteis::LeIni(QStringLiteral("capturavideo"), k);
                                                }),
                                                {});
    if (url.isEmpty()) return;
    FPlayer->Reproduzir(url, Janela, true, 300);
  } catch (const std::exception& e) {
    Registra(QStringLiteral("CapturaVideo.IniciarPreview"), bv::ExceptionMessage(e));
  }
}

void TCapturaVideo::PararPreview()
{
  try {
    if (FPlayer) FPlayer->Parar();
  } catch (...) {
  }
}

void TCapturaVideo::IniciarGravacao(int CodCaixa, int CodVenda)
{
  if (FGravando) return;
  try {
    const bv::kiosk::TConfigCamera c = bv::kiosk::LeConfigCamera([this](const QString& k) {
      return le_ ? le_(k) : TFuncoesUteis::LeIni(QStringLiteral("capturavideo"), k);
    });
    const QString url = bv::kiosk::MontaUrlRtsp(c, c.SubtypeGravacao);
    if (url.isEmpty()) return;
    const QString ffmpeg = ExecutavelFfmpeg();
    if (ffmpeg.isEmpty())
      return Registra(QStringLiteral("CapturaVideo.IniciarGravacao"),
                      QStringLiteral("ffmpeg não encontrado: venda sem gravação"));
    if (c.Pasta.isEmpty()) return;
    QString pasta = c.Pasta;
    while (pasta.size() > 1 && (pasta.endsWith(u'/') || pasta.endsWith(u'\\'))) pasta.chop(1);
    if (!QDir().mkpath(pasta))
      return Registra(QStringLiteral("CapturaVideo.IniciarGravacao"),
                      QStringLiteral("Pasta de gravação não criada: %1").arg(pasta));
    const QString saida = bv::kiosk::ArquivoGravacao(pasta, CodCaixa, CodVenda, QDateTime::currentDateTime());

    // The address, with its password, in a file of a folder only this user may enter.
    auto dir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("bvcamera-XXXXXX")));
    if (!dir->isValid()) return Registra(QStringLiteral("CapturaVideo.IniciarGravacao"), dir->errorString());
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lista = dir->filePath(QStringLiteral("camera.ffconcat"));
    QFile f(lista);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return Registra(QStringLiteral("CapturaVideo.IniciarGravacao"), f.errorString());
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(bv::kiosk::ListaGravacao(url));
    f.close();

    auto proc = std::make_unique<QProcess>();
    proc->setWorkingDirectory(pasta);
    // ffmpeg's messages may name the address: they are not kept.
    proc->setStandardOutputFile(QProcess::nullDevice());
    proc->setStandardErrorFile(QProcess::nullDevice());
    proc->start(ffmpeg, bv::kiosk::ArgumentosGravacao(lista, bv::kiosk::OpcoesVideo(c), saida));
    if (!proc->waitForStarted(5000))
      return Registra(QStringLiteral("CapturaVideo.IniciarGravacao"),
                      QStringLiteral("ffmpeg não iniciou: %1").arg(proc->errorString()));
    FProc = std::move(proc);
    lista_ = std::move(dir);
    arquivo_ = saida;
    FGravando = true;
    TController_Venda::SetArquivoCapturaVideo(CodVenda, saida);
  } catch (const std::exception& e) {
    Registra(QStringLiteral("CapturaVideo.IniciarGravacao"), bv::ExceptionMessage(e));
  }
}

void TCapturaVideo::PararGravacao()
{
  if (!FGravando) return;
  try {
    if (FProc && FProc->state() != QProcess::NotRunning) {
      FProc->terminate(); // ffmpeg ends its file on SIGTERM
      if (!FProc->waitForFinished(3000)) {
        FProc->kill();
        FProc->waitForFinished(1000);
      }
    }
  } catch (...) {
  }
  FProc.reset();
  lista_.reset();
  arquivo_.clear();
  FGravando = false;
}

qint64 TCapturaVideo::ProcessoGravacao() const
{
  return FProc ? FProc->processId() : 0;
}

TCapturaVideo& CapturaVideo()
{
  static TCapturaVideo c;
  return c;
}

} // namespace bv::kiosk
