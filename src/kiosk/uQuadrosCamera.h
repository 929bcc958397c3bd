#pragma once
// The picture of the photo step: the frames of a camera decoded by an ffmpeg child (a local video device,
// or the kiosk's IP camera, whose address goes through an owner-only list file as for the recording),
// delivered as images on the thread that started it while its event loop runs.
#include <QImage>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

class TQuadrosCamera final : public QObject {
  Q_OBJECT
public:
  // The IP camera's name in the device list.
  static QString CameraIp() { return QStringLiteral("Câmera IP"); }
  // The capture devices: the video devices of the machine, then the IP camera when one is configured.
  static QStringList Dispositivos();
  // The device named in the settings when it is in the list, otherwise the list's first (empty: none).
  static QString Escolhe(const QStringList& dispositivos, const QString& nome);

  explicit TQuadrosCamera(QObject* parent = nullptr);
  ~TQuadrosCamera() override;
  // Starts decoding the device; false (reason in Erro) when it cannot start.
  bool Inicia(const QString& dispositivo);
  void Para();
  std::function<void(const QImage&)> QuadroRecebido;
  const QString& Erro() const { return erro_; }

private:
  void Le();
  std::unique_ptr<QProcess> proc_;
  std::unique_ptr<QTemporaryDir> lista_;
  QByteArray pendente_;
  QString erro_;
};
