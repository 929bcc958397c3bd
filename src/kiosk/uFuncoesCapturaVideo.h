#pragma once
// The kiosk's IP camera: its settings (arquivo.ini, section "capturavideo"), the live picture on the sale
// window (libvlc) and the recording of the sale by an ffmpeg child process. Nothing here shows a message
// or raises to its caller: a missing library, program, folder or camera leaves the sale without a picture
// or a recording, and the reason goes to the error log. The camera's password never reaches a command
// line or a log: ffmpeg reads the address from a list file only this user may read, removed when the
// recording stops.
#include "kiosk/uLibVLC.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace bv::kiosk {

// The settings of the camera, each trimmed, with their defaults.
struct TConfigCamera {
  QString Ip, Porta, Usuario, Senha, Canal, Subtype, SubtypeGravacao, Pasta, Zoom, Resolucao, Preset, Crf;
};
// Reads the settings through le (a key of section "capturavideo" to its stored value; the password as the
// configuration window stores it).
TConfigCamera LeConfigCamera(const std::function<QString(const QString& chave)>& le);
// "rtsp://user:password@ip:port/cam/realmonitor?channel=c&subtype=s", user and password percent-encoded;
// subtype empty: the preview's setting. Empty without an address.
QString MontaUrlRtsp(const TConfigCamera& c, const QString& subtype);
// The recording's video options: a crop and scale re-encoded when the zoom is above 1, else the stream
// copied ("-c copy").
QStringList OpcoesVideo(const TConfigCamera& c);
// "<pasta>/caixa<n>_venda<n>_yyyyMMdd_HHmmss.mp4".
QString ArquivoGravacao(const QString& pasta, int codcaixa, int codvenda, const QDateTime& inicio);
// ffmpeg's arguments for a recording that reads its address from the list file.
QStringList ArgumentosGravacao(const QString& lista, const QStringList& opcoes, const QString& saida);
// The protocols ffmpeg may open for the camera: the list file, then RTSP over TCP or UDP.
extern const QString kProtocolosCamera;
// The list file's text: the address and the transport over TCP.
QByteArray ListaGravacao(const QString& url);

class TCapturaVideo {
public:
  // le: the settings reader; empty: arquivo.ini beside the program. janelaNativa: whether there is a native
  // window to draw into; empty: the X11 platform.
  explicit TCapturaVideo(std::function<QString(const QString& chave)> le = {},
                         std::function<bool()> janelaNativa = {});
  ~TCapturaVideo();
  TCapturaVideo(const TCapturaVideo&) = delete;
  TCapturaVideo& operator=(const TCapturaVideo&) = delete;

  // Whether there is a native window to draw into; empty: the X11 platform.
  void DefineJanelaNativa(std::function<bool()> janelaNativa) { janelaNativa_ = std::move(janelaNativa); }
  // configuracao2.capturavideo_habilitado and a camera address.
  bool Habilitado();
  // The live picture in the native window; nothing without libvlc (logged once per run).
  void IniciarPreview(uintptr_t Janela);
  void PararPreview();
  // Records the sale into the "pasta" folder and stores the file's path on the sale; nothing while a
  // recording runs.
  void IniciarGravacao(int CodCaixa, int CodVenda);
  // Ends the recording (ffmpeg asked to stop, killed after 3 s).
  void PararGravacao();
  bool Gravando() const { return FGravando; }
  // The running recorder's process id; 0 without one.
  qint64 ProcessoGravacao() const;
  // The file being written; empty without a recording.
  const QString& ArquivoAtual() const { return arquivo_; }

  // The folder of the dependencies beside the program ("CapturaVideo"), and ffmpeg: in it, else on PATH.
  static QString PastaCapturaVideo();
  static QString ExecutavelFfmpeg();

private:
  QString LerConfig(const QString& chave, const QString& padrao) const;
  std::function<QString(const QString&)> le_;
  std::function<bool()> janelaNativa_;
  std::unique_ptr<TVLCPlayer> FPlayer;
  std::unique_ptr<QProcess> FProc;
  std::unique_ptr<QTemporaryDir> lista_;
  QString arquivo_;
  bool FGravando = false;
  bool avisouPreview_ = false;
};

// The program's one camera.
TCapturaVideo& CapturaVideo();

} // namespace bv::kiosk
