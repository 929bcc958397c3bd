#include "maintenance/cDownload.h"

#include "platform/net/bvHttpsCliente.h"
#include "platform/os/bvCaminhos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

const QList<QPair<QByteArray, QByteArray>> kCabecalhos{{"Cache-Control", "no-cache"}};

bool NomeValido(const QString& nome)
{
  return !nome.isEmpty() && nome != u"." && nome != u".." && !nome.contains(QLatin1Char('/')) &&
         !nome.contains(QChar(0)) && nome.size() <= 255;
}

} // namespace

TCDownload::TCDownload(QObject* parent) : QObject(parent) {}

TCDownload::~TCDownload()
{
  cancelar_ = true;
  if (transferencia_) {
    transferencia_->wait();
    delete transferencia_;
  }
}

QString TCDownload::NomeArquivoDaUrl(const QString& URL)
{
  const qsizetype barra = URL.lastIndexOf(QLatin1Char('/'));
  const qsizetype interrogacao = URL.indexOf(QLatin1Char('?'));
  if (interrogacao >= 0 && (barra < 0 || interrogacao < barra)) return URL.mid(interrogacao + 1);
  if (barra >= 0) return URL.mid(barra + 1);
  return URL;
}

int TCDownload::Velocidade(qint64 Recebidos, qint64 Decorridos)
{
  if (Decorridos < 1) return -1;
  return int(Recebidos * 1000 / Decorridos / 1024);
}

void TCDownload::Stop()
{
  if (transferencia_) cancelar_ = true;
}

void TCDownload::Termina(bool Cancelado, bool Sucesso, const QString& Arquivo)
{
  if (!OnTerminarDownload) return;
  try {
    OnTerminarDownload(Cancelado, Sucesso, Arquivo);
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("TCDownload.OnTerminarDownload"), bv::ExceptionMessage(e));
    try {
      OnTerminarDownload(Cancelado, false, QString());
    } catch (const std::exception& e2) {
      bv::LogErro(QStringLiteral("TCDownload.OnTerminarDownload"), bv::ExceptionMessage(e2));
    }
  }
}

void TCDownload::Baixar(const QString& URL)
{
  if (transferencia_) {
    bv::LogErro(QStringLiteral("TCDownload.Baixar"), QStringLiteral("Download já em andamento: ") + URL);
    Termina(false, false, QString());
    return;
  }
  const QString nome = NomeArquivoDaUrl(URL);
  const QString programa = PastaPrograma.isEmpty() ? bv::os::PastaExecutavel() : PastaPrograma;
  const QString pasta = PastaDownload.trimmed().isEmpty() ? programa : programa + QLatin1Char('/') + PastaDownload;
  const QString final = pasta + QLatin1Char('/') + nome;
  const QString parcial = pasta + QStringLiteral("/.") + nome + QStringLiteral(".parcial");
  qint64 total = 0;
  try {
    if (!NomeValido(nome)) throw bv::Exception(QStringLiteral("Nome de arquivo inválido: ") + nome);
    if (!QDir().mkpath(pasta)) throw bv::Exception(QStringLiteral("Não foi possível criar ") + pasta);
    if ((QFileInfo::exists(final) && !QFile::remove(final)) || (QFileInfo::exists(parcial) && !QFile::remove(parcial)))
      throw bv::Exception(QStringLiteral("Não foi possível apagar ") + final);
    bv::net::RequisicaoHttps cabeca;
    cabeca.Metodo = "HEAD";
    cabeca.Url = URL;
    cabeca.Cabecalhos = kCabecalhos;
    cabeca.CaCertificados = CaCertificados;
    cabeca.TempoLimiteMs = TempoCabecalhoMs;
    const bv::net::RespostaHttps r = bv::net::ExecutaHttps(cabeca);
    for (const auto& [k, v] : r.Cabecalhos)
      if (k.compare("Content-Length", Qt::CaseInsensitive) == 0) total = v.toLongLong();
  } catch (const std::exception& e) {
    bv::LogErro(QStringLiteral("TCDownload.Baixar"), bv::ExceptionMessage(e));
    Termina(false, false, QString());
    return;
  }
  if (OnIniciaDownload) OnIniciaDownload(nome, total);

  auto arquivo = std::make_shared<QFile>(parcial);
  if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    bv::LogErro(QStringLiteral("TCDownload.Baixar"),
                QStringLiteral("Não foi possível criar ") + parcial + QStringLiteral(": ") + arquivo->errorString());
    Termina(false, false, QString());
    return;
  }
  cancelar_ = false;
  bv::net::RequisicaoHttps req;
  req.Url = URL;
  req.Cabecalhos = kCabecalhos;
  req.CaCertificados = CaCertificados;
  req.TempoLimiteMs = 0; // a package may take long; Stop ends it
  req.Cancelar = &cancelar_;
  transferencia_ = QThread::create([this, req, arquivo, nome, parcial, final, total,
                                    relogio = TempoDecorrido]() mutable {
    QElapsedTimer inicio;
    inicio.start();
    qint64 recebidos = 0;
    bool gravou = true;
    req.RecebeCorpo = [&](const char* dados, size_t tamanho) {
      if (arquivo->write(dados, qint64(tamanho)) != qint64(tamanho)) return gravou = false;
      recebidos += qint64(tamanho);
      const qint64 decorridos = relogio ? relogio() : inicio.elapsed();
      if (const int velocidade = Velocidade(recebidos, decorridos); velocidade >= 0) {
        QMetaObject::invokeMethod(this, [this, nome, velocidade, recebidos] {
          if (OnRecebeDados) OnRecebeDados(nome, velocidade, recebidos);
        }, Qt::QueuedConnection);
      }
      return true;
    };
    int status = 0;
    try {
      status = bv::net::ExecutaHttps(req).Status;
    } catch (const std::exception& e) {
      bv::LogErro(QStringLiteral("TCDownload"), bv::ExceptionMessage(e));
    }
    const bool fechou = arquivo->flush() && gravou;
    arquivo->close();
    const bool completo = fechou && (total <= 0 || recebidos == total);
    const bool cancelado = cancelar_.load();
    QMetaObject::invokeMethod(this, [this, cancelado, status, completo, parcial, final] {
      Fim(cancelado, status, completo, parcial, final);
    }, Qt::QueuedConnection);
  });
  transferencia_->start();
}

void TCDownload::Fim(bool Cancelado, int Status, bool Completo, const QString& Parcial, const QString& Final)
{
  // The transfer thread has posted its last event: it ends now, and a handler may start the next download.
  if (transferencia_) {
    transferencia_->wait();
    delete transferencia_;
    transferencia_ = nullptr;
  }
  const bool ok = !Cancelado && Status == 200 && Completo && QFile::rename(Parcial, Final);
  if (!ok) {
    QFile::remove(Parcial);
    if (!Cancelado && Status != 0)
      bv::LogErro(QStringLiteral("TCDownload"), QStringLiteral("Download de %1 terminou com o status %2%3")
                                                   .arg(Final).arg(Status)
                                                   .arg(Completo ? QString() : QStringLiteral(" (incompleto)")));
  }
  Termina(Cancelado, ok, ok ? Final : QString());
}
