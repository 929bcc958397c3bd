#include "frame/uFuncoesUteis.h"

#include "platform/db/DbError.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/DateTime.h"
#include "platform/ini/IniFiles.h"
#include "platform/ui/bvPresenter.h"
#include "frame/bvGanchos.h"
#include "frame/bvGuarda.h"
#include "frame/bvPrograma.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <atomic>
#include <mutex>

namespace {

const QString kTracos = QString(70, u'-');
const QString kFimLinha = QStringLiteral("\r\n");
constexpr qint64 kTamanhoRotacao = 20971520;

std::mutex g_logMutex;
std::atomic<bool> g_falhaLogReportada{false};

std::mutex g_capturaMutex;
TFuncoesUteis::TCapturaTela g_captura;

// A log opened for appending, readable by the till's user alone (a file an older run made is narrowed too).
bool AbreSoDono(QFile& f)
{
  constexpr QFileDevice::Permissions kSoDono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append, kSoDono)) return false;
  f.setPermissions(kSoDono);
  return true;
}

bool CapturaPadrao(const QString& arquivo)
{
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return false;
  const auto telas = QGuiApplication::screens();
  QRect virtual_;
  for (QScreen* s : telas)
    virtual_ = virtual_.united(s->geometry());
  if (virtual_.width() <= 0 || virtual_.height() <= 0) return false;
  QImage imagem(virtual_.size(), QImage::Format_RGB888);
  imagem.fill(Qt::black);
  {
    QPainter p(&imagem);
    for (QScreen* s : telas) {
      const QPixmap px = s->grabWindow(0);
      if (px.isNull()) continue;
      p.drawPixmap(QRect(s->geometry().topLeft() - virtual_.topLeft(), s->geometry().size()), px);
    }
  }
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  return imagem.save(arquivo, "BMP");
}

// Performance log state: one per process.
struct Desempenho {
  std::mutex mutex;
  int chave = -1; // -1 not read, 0 off, 1 on
  int nivel = 0;
  QString titulo;
  std::unique_ptr<QStringList> linhas;
  QElapsedTimer total, etapa, sql;
};
Desempenho& D()
{
  static Desempenho d;
  return d;
}

bool ChaveLida(Desempenho& d)
{
  if (d.chave < 0) {
    try {
      d.chave = bv::ini::TIniFile(bv::app::ArquivoIni())
                            .ReadString(QStringLiteral("parametros"), QStringLiteral("logdesempenho"),
                                        QStringLiteral("0")) == u"1"
                    ? 1
                    : 0;
    } catch (...) {
      d.chave = 0;
    }
  }
  return d.chave == 1;
}

bool Medindo(Desempenho& d)
{
  return ChaveLida(d) && d.nivel > 0 && d.linhas;
}

} // namespace

QString TFuncoesUteis::ArquivoLog()
{
  return bv::app::PastaPrograma() + bv::app::NomePrograma() + QStringLiteral(".log");
}

void TFuncoesUteis::RotacionaLog(const QString& Arquivo)
{
  try {
    const QFileInfo info(Arquivo);
    if (!info.exists() || info.size() < kTamanhoRotacao) return;
    const QString antigo = Arquivo + QStringLiteral(".1");
    if (QFile::exists(antigo)) QFile::remove(antigo);
    QFile::rename(Arquivo, antigo);
  } catch (...) {
  }
}

void TFuncoesUteis::SetCapturaTela(TCapturaTela rotina)
{
  std::lock_guard lock(g_capturaMutex);
  g_captura = std::move(rotina);
}

bool TFuncoesUteis::CapturaTela(const QString& Arquivo)
{
  TCapturaTela rotina;
  {
    std::lock_guard lock(g_capturaMutex);
    rotina = g_captura;
  }
  return rotina ? rotina(Arquivo) : CapturaPadrao(Arquivo);
}

void TFuncoesUteis::RegistraLog(const QString& Modulo, const QString& Tabela, const QString& Funcao,
                                const QString& Erro, bool Exibe, bool Foto)
{
  QString falha;
  {
    std::lock_guard lock(g_logMutex);
    const QString nome = ArquivoLog();
    RotacionaLog(nome);
    const QString pastaLog = bv::app::PastaPrograma() + QStringLiteral("LOG");
    QDir().mkpath(pastaLog);

    QFile f(nome);
    if (!AbreSoDono(f)) {
      falha = f.errorString();
    } else {
      const QString agora = bv::DateTimeToStr(bv::Now());
      QString sufixo = agora;
      sufixo.replace(u'/', u'-').replace(u' ', u'_').replace(u':', u'-');

      QString r;
      r += kTracos + kFimLinha;
      r += QStringLiteral("Data / Hora : ") + bv::DateTimeToStr(bv::Now()) + kFimLinha;
      if (!Modulo.trimmed().isEmpty()) r += QStringLiteral("Modulo      : ") + Modulo + kFimLinha;
      if (!Tabela.trimmed().isEmpty()) r += QStringLiteral("Tabela      : ") + Tabela + kFimLinha;
      if (!Funcao.trimmed().isEmpty()) r += QStringLiteral("Função      : ") + Funcao + kFimLinha;
      if (Foto) {
        const QString caminho = pastaLog + u'/' + Modulo + u'_' + sufixo + QStringLiteral(".bmp");
        bool salvo = false;
        try {
          salvo = CapturaTela(caminho);
        } catch (...) {
          salvo = false;
        }
        if (salvo) r += QStringLiteral("Foto        : ") + caminho + kFimLinha;
      }
      r += QStringLiteral("Erro        : ") + Erro + kFimLinha;
      r += kTracos + kFimLinha;
      const QByteArray bytes = r.toUtf8();
      if (f.write(bytes) != bytes.size() || !f.flush()) falha = f.errorString();
    }
    if (falha.isEmpty()) g_falhaLogReportada = false;
  }

  // The message window the shop chose (full screen or not), as every other message.
  if (Exibe) ExibeMensagem(Erro, TAPressioneESC);
  if (!falha.isEmpty()) {
    const QString msg =
        QStringLiteral("Não foi possível gravar o log de erros %1: %2").arg(ArquivoLog(), falha);
    if (!g_falhaLogReportada.exchange(true)) throw EInOutError(msg);
    qWarning("%s", qUtf8Printable(msg));
  }
}

void TFuncoesUteis::RegistraErro(const QString& Funcao, const QString& Erro, bool Foto)
{
  RegistraLog(QString(), QString(), Funcao, Erro, false, Foto);
}

void TFuncoesUteis::RegistraErroExibe(const QString& Funcao, const QString& Erro, bool Exibe, bool Foto)
{
  RegistraLog(QString(), QString(), Funcao, Erro, Exibe, Foto);
}

void TFuncoesUteis::RegistraLogSemFalha(const QString& Modulo, const QString& Funcao, const QString& Erro,
                                        bool Foto)
{
  try {
    RegistraLog(Modulo, QString(), Funcao, Erro, false, Foto);
  } catch (const std::exception& e) {
    qWarning("%s: %s", qUtf8Printable(Funcao), qUtf8Printable(bv::ExceptionMessage(e)));
  }
}

QString TFuncoesUteis::MensagemOperador(const std::exception& E, const QString& TextoBanco)
{
  if (dynamic_cast<const bv::db::EDatabaseError*>(&E)) return TextoBanco;
  return bv::ExceptionMessage(E);
}

bool TFuncoesUteis::FalhaConexao(const std::exception& E)
{
  const auto* d = dynamic_cast<const bv::db::EDatabaseError*>(&E);
  return d && (d->IsConnectionLost() || d->ErrorKind() == bv::db::EDatabaseError::Kind::ConnectFailed);
}

// The guard's record and message, for a failure its caller caught itself.
void TFuncoesUteis::ExibeFalha(const QString& Funcao, const std::exception& E, const QString& TextoBanco,
                               const QString& Prefixo)
{
  bv::TGuarda::Registra(Funcao, E, QString(), TextoBanco, Prefixo);
}

bool TFuncoesUteis::LogDesempenhoAtivo()
{
  auto& d = D();
  std::lock_guard lock(d.mutex);
  return ChaveLida(d);
}

void TFuncoesUteis::RedefineLogDesempenho()
{
  auto& d = D();
  std::lock_guard lock(d.mutex);
  d.chave = -1;
  d.nivel = 0;
  d.titulo.clear();
  d.linhas.reset();
}

void TFuncoesUteis::IniciaDesempenho(const QString& Titulo)
{
  auto& d = D();
  std::lock_guard lock(d.mutex);
  if (!ChaveLida(d)) return;
  if (++d.nivel > 1) return;
  d.titulo = Titulo;
  if (!d.linhas) d.linhas = std::make_unique<QStringList>();
  d.linhas->clear();
  d.total.start();
  d.etapa.start();
  d.sql.start();
}

void TFuncoesUteis::MarcaDesempenho(const QString& Etapa)
{
  if (bv::ganchos::EtapaMarcada) bv::ganchos::EtapaMarcada(Etapa);
  auto& d = D();
  std::lock_guard lock(d.mutex);
  if (!Medindo(d)) return;
  d.linhas->append(QStringLiteral("  %1 ms  %2").arg(d.etapa.elapsed(), 8).arg(Etapa));
  d.etapa.start();
  d.sql.start();
}

void TFuncoesUteis::RegistraSQLDesempenho(const QString& SQL)
{
  auto& d = D();
  std::lock_guard lock(d.mutex);
  if (!Medindo(d)) return;
  QString s = SQL;
  s.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(u'\n', u' ').replace(u'\t', u' ');
  s = s.trimmed();
  if (s.size() > 160) s = s.left(160) + QStringLiteral("...");
  d.linhas->append(QStringLiteral("      %1 ms  . %2").arg(d.sql.elapsed(), 8).arg(s));
  d.sql.start();
}

void TFuncoesUteis::RegistraDetalheDesempenho(const QString& Texto)
{
  auto& d = D();
  std::lock_guard lock(d.mutex);
  if (!Medindo(d)) return;
  d.linhas->append(QStringLiteral("           > ") + Texto);
}

void TFuncoesUteis::FinalizaDesempenho()
{
  auto& d = D();
  std::lock_guard lock(d.mutex);
  if (!ChaveLida(d) || d.nivel == 0) return;
  if (--d.nivel > 0) return;
  if (d.linhas) {
    try {
      const QString pasta = bv::app::PastaPrograma() + QStringLiteral("LOG");
      QDir().mkpath(pasta);
      QFile f(pasta + QStringLiteral("/desempenho.txt"));
      if (AbreSoDono(f)) {
        QString bloco =
            QStringLiteral("%1  %2  ---- TOTAL %3 ms ----")
                .arg(bv::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), bv::Now()), d.titulo)
                .arg(d.total.elapsed()) +
            kFimLinha;
        for (const QString& l : *d.linhas)
          bloco += l + kFimLinha;
        bloco += kFimLinha;
        f.write(bloco.toUtf8());
      }
    } catch (...) {
    }
  }
  d.linhas.reset();
}

namespace {

class TDestinoLogPrograma final : public bv::TDestinoLog {
public:
  void Erro(const QString& Modulo, const QString& Funcao, const QString& Texto) override
  {
    TFuncoesUteis::RegistraLogSemFalha(Modulo, Funcao, Texto);
  }
  bool Medindo() override
  {
    auto& d = D();
    std::lock_guard lock(d.mutex);
    return ::Medindo(d);
  }
  void Etapa(const QString& Etapa) override { TFuncoesUteis::MarcaDesempenho(Etapa); }
  void Detalhe(const QString& Linha) override { TFuncoesUteis::RegistraDetalheDesempenho(Linha); }
};

} // namespace

bv::TDestinoLog& TFuncoesUteis::DestinoLogPrograma()
{
  static TDestinoLogPrograma destino;
  return destino;
}

QString bv::app::AnexaLogErros(const QString& texto)
{
  std::lock_guard lock(g_logMutex);
  const QString nome = TFuncoesUteis::ArquivoLog();
  QFile f(nome);
  if (!AbreSoDono(f))
    return QStringLiteral("Não foi possível gravar o log de erros %1: %2").arg(nome, f.errorString());
  const QByteArray bytes = texto.toUtf8();
  if (f.write(bytes) != bytes.size() || !f.flush())
    return QStringLiteral("Não foi possível gravar o log de erros %1: %2").arg(nome, f.errorString());
  return {};
}
