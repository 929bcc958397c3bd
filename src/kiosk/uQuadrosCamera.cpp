#include "kiosk/uQuadrosCamera.h"

#include "frame/uFuncoesUteis.h"
#include "kiosk/uFuncoesCapturaVideo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

QStringList TQuadrosCamera::Dispositivos()
{
  QStringList r;
  for (const QString& n : QDir(QStringLiteral("/dev")).entryList({QStringLiteral("video*")}, QDir::System, QDir::Name))
    r << QStringLiteral("/dev/") + n;
  if (!TFuncoesUteis::LeIni(QStringLiteral("capturavideo"), QStringLiteral("ip")).trimmed().isEmpty()) r << CameraIp();
  return r;
}

QString TQuadrosCamera::Escolhe(const QStringList& dispositivos, const QString& nome)
{
  if (dispositivos.contains(nome)) return nome;
  return dispositivos.isEmpty() ? QString() : dispositivos.first();
}

TQuadrosCamera::TQuadrosCamera(QObject* parent) : QObject(parent) {}

TQuadrosCamera::~TQuadrosCamera()
{
  Para();
}

bool TQuadrosCamera::Inicia(const QString& dispositivo)
{
  Para();
  const QString ffmpeg = bv::kiosk::TCapturaVideo::ExecutavelFfmpeg();
  if (ffmpeg.isEmpty()) {
    erro_ = QStringLiteral("ffmpeg não encontrado");
    return false;
  }
  QStringList args{QStringLiteral("-hide_banner"), QStringLiteral("-nostdin"), QStringLiteral("-loglevel"),
                   QStringLiteral("error")};
  if (dispositivo == CameraIp()) {
    const auto c = bv::kiosk::LeConfigCamera(
        [](const QString& k) { return TFuncoesUteis::LeIni(QStringLiteral("capturavideo"), k); });
    lista_ = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("bvcamera-XXXXXX")));
    QFile f(lista_->filePath(QStringLiteral("camera.ffconcat")));
    if (!lista_->isValid() || !f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      erro_ = QStringLiteral("lista da câmera não criada");
      return false;
    }
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    f.write(bv::kiosk::ListaGravacao(bv::kiosk::MontaUrlRtsp(c, {})));
    f.close();
    args << QStringLiteral("-f") << QStringLiteral("concat") << QStringLiteral("-safe") << QStringLiteral("0")
         << QStringLiteral("-protocol_whitelist") << bv::kiosk::kProtocolosCamera << QStringLiteral("-i") << f.fileName();
  } else {
    args << QStringLiteral("-f") << QStringLiteral("v4l2") << QStringLiteral("-i") << dispositivo;
  }
  args << QStringLiteral("-an") << QStringLiteral("-vf") << QStringLiteral("fps=5") << QStringLiteral("-f")
       << QStringLiteral("image2pipe") << QStringLiteral("-c:v") << QStringLiteral("mjpeg") << QStringLiteral("-q:v")
       << QStringLiteral("4") << QStringLiteral("pipe:1");
  proc_ = std::make_unique<QProcess>();
  proc_->setStandardErrorFile(QProcess::nullDevice());
  connect(proc_.get(), &QProcess::readyReadStandardOutput, this, &TQuadrosCamera::Le);
  proc_->start(ffmpeg, args);
  if (!proc_->waitForStarted(5000)) {
    erro_ = proc_->errorString();
    proc_.reset();
    return false;
  }
  return true;
}

void TQuadrosCamera::Para()
{
  if (proc_) {
    proc_->disconnect(this);
    proc_->kill();
    proc_->waitForFinished(3000);
    proc_.reset();
  }
  lista_.reset();
  pendente_.clear();
}

void TQuadrosCamera::Le()
{
  if (!proc_) return;
  pendente_ += proc_->readAllStandardOutput();
  // Each frame is one JPEG, from its start marker to its end marker.
  for (;;) {
    const qsizetype inicio = pendente_.indexOf("\xff\xd8");
    if (inicio < 0) {
      pendente_.clear();
      return;
    }
    const qsizetype fim = pendente_.indexOf("\xff\xd9", inicio + 2);
    if (fim < 0) {
      pendente_.remove(0, inicio);
      return;
    }
    QImage quadro;
    quadro.loadFromData(pendente_.mid(inicio, fim + 2 - inicio), "JPG");
    pendente_.remove(0, fim + 2);
    if (!quadro.isNull() && QuadroRecebido) QuadroRecebido(quadro);
  }
}
