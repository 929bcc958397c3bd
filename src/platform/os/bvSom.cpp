#include "platform/os/bvSom.h"

#include <QProcess>
#include <QStandardPaths>

namespace bv::os {

namespace {

class TocadorMudo final : public TocadorSom {
public:
  void Toca(const QString& arquivo, bool) override
  {
    qDebug("sem programa de som para tocar %s", qUtf8Printable(arquivo));
  }
  void Para() override {}
};

std::shared_ptr<TocadorSom>& Slot()
{
  static std::shared_ptr<TocadorSom> s;
  return s;
}

} // namespace

std::shared_ptr<TocadorSom> GetTocadorSom()
{
  auto& s = Slot();
  if (!s) {
    if (auto p = TocadorProcesso::DoSistema())
      s = std::move(p);
    else
      s = std::make_shared<TocadorMudo>();
  }
  return s;
}

std::shared_ptr<TocadorSom> SetTocadorSom(std::shared_ptr<TocadorSom> tocador)
{
  auto antigo = std::move(Slot());
  Slot() = std::move(tocador);
  return antigo;
}

TocadorProcesso::TocadorProcesso(QString Programa, QStringList Argumentos, QObject* parent)
    : QObject(parent), programa_(std::move(Programa)), argumentos_(std::move(Argumentos))
{
}

TocadorProcesso::~TocadorProcesso()
{
  Para();
  // Players just killed: reap them here rather than leave them to the children's destructors.
  for (QProcess* p : findChildren<QProcess*>()) {
    p->disconnect();
    if (p->state() != QProcess::NotRunning) {
      p->kill();
      p->waitForFinished(2000);
    }
  }
}

std::unique_ptr<TocadorProcesso> TocadorProcesso::DoSistema()
{
  const struct {
    const char* programa;
    QStringList argumentos;
  } opcoes[] = {{"paplay", {}}, {"pw-play", {}}, {"aplay", {QStringLiteral("-q")}}};
  for (const auto& o : opcoes) {
    const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(o.programa));
    if (!caminho.isEmpty()) return std::make_unique<TocadorProcesso>(caminho, o.argumentos);
  }
  return nullptr;
}

void TocadorProcesso::Toca(const QString& Arquivo, bool Repetir)
{
  Para();
  arquivo_ = Arquivo;
  repetir_ = Repetir;
  Inicia();
}

void TocadorProcesso::Inicia()
{
  auto* p = new QProcess(this);
  atual_ = p;
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p->setStandardOutputFile(QProcess::nullDevice());
  p->setStandardInputFile(QProcess::nullDevice());
  connect(p, &QProcess::finished, this, [this, p](int codigo, QProcess::ExitStatus st) {
    Terminou(p, codigo, st == QProcess::NormalExit);
  });
  connect(p, &QProcess::errorOccurred, this, [this, p](QProcess::ProcessError e) {
    if (e == QProcess::FailedToStart) Terminou(p, -1, false);
  });
  p->start(programa_, QStringList(argumentos_) << arquivo_);
}

void TocadorProcesso::Terminou(QProcess* p, int codigo, bool normal)
{
  p->deleteLater();
  if (p != atual_) return;
  atual_ = nullptr;
  if (repetir_ && normal && codigo == 0) Inicia();
}

void TocadorProcesso::Para()
{
  repetir_ = false;
  QProcess* p = atual_;
  atual_ = nullptr;
  if (!p) return;
  p->disconnect(this);
  if (p->state() == QProcess::NotRunning) {
    p->deleteLater();
    return;
  }
  connect(p, &QProcess::finished, p, &QObject::deleteLater);
  p->kill();
}

bool TocadorProcesso::Tocando() const
{
  return atual_ && atual_->state() != QProcess::NotRunning;
}

} // namespace bv::os
