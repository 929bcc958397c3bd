#pragma once
// Downloads one file over HTTPS into a folder beside the program, in the background, and reports start,
// progress and end through three events that always arrive on the main thread.
//
// The body is written to a hidden partial file next to the target and takes the file's name only when the
// server answered 200 with the whole announced length; any other end removes it, so a file of the
// download's name is always a complete one.
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

class TCDownload : public QObject {
  Q_OBJECT
public:
  explicit TCDownload(QObject* parent = nullptr);
  ~TCDownload() override;

  // Subfolder of the program's folder that receives downloads; empty: the program's folder itself.
  QString PastaDownload;
  // The program's folder; empty: the running program's (a test gives its own).
  QString PastaPrograma;
  // A PEM file of authorities trusted instead of the system's; empty: the system's.
  QString CaCertificados;
  // How long the server is waited for on the file's header.
  int TempoCabecalhoMs = 15000;
  // Milliseconds since the transfer started; empty: the transfer's own clock (a test gives its own).
  std::function<qint64()> TempoDecorrido;

  std::function<void(const QString& NomeArquivo, qint64 TamanhoTotal)> OnIniciaDownload;
  std::function<void(const QString& NomeArquivo, int Velocidade, qint64 Progresso)> OnRecebeDados;
  std::function<void(bool Cancelado, bool Sucesso, const QString& ArquivoBaixado)> OnTerminarDownload;

  // Starts a download and returns; one OnTerminarDownload follows each call.
  void Baixar(const QString& URL);
  // Cancels the running transfer, which then ends with Cancelado true.
  void Stop();
  bool Baixando() const { return transferencia_ != nullptr; }

  // The file name a URL gives (the part after its last "/", or after a "?" standing before it).
  static QString NomeArquivoDaUrl(const QString& URL);
  // The speed in KB/s after Recebidos bytes in Decorridos ms (integer divisions); -1 before the first
  // millisecond, when no progress is reported.
  static int Velocidade(qint64 Recebidos, qint64 Decorridos);

private:
  void Termina(bool Cancelado, bool Sucesso, const QString& Arquivo);
  void Fim(bool Cancelado, int Status, bool Completo, const QString& Parcial, const QString& Final);

  QThread* transferencia_ = nullptr;
  std::atomic<bool> cancelar_{false};
};
