#include "frame/uFuncoesUteis.h"

#include "frame/bvGanchos.h"
#include "frame/dbDMConexao.h"
#include "frame/bvInstalacao.h"
#include "platform/os/bvProcessos.h"
#include "frame/bvPrograma.h"
#include "platform/os/bvSom.h"
#include "frame/uCarregando.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include "platform/os/bvCaminhos.h"

#include <QFileInfo>
#include <QProcess>

#include <malloc.h>

namespace {

constexpr int kEsperaSuporteMs = 5000;

// Without windows: keeps only the state, so the calls behave alike.
class IndicadorSemJanela final : public bv::app::IndicadorCarregando {
public:
  void Cria() override { existe_ = true; }
  void Mostra() override {}
  void Fecha() override { existe_ = false; }
  bool Existe() const override { return existe_; }
  void DefineTexto(const QString&) override {}

private:
  bool existe_ = false;
};

std::shared_ptr<bv::app::IndicadorCarregando>& Indicador()
{
  static std::shared_ptr<bv::app::IndicadorCarregando> i;
  return i;
}

// A failure that must not go on: into the error log, and even that may fail quietly.
void RegistraSemPassar(const QString& funcao, const QString& erro)
{
  try {
    TFuncoesUteis::RegistraErro(funcao, erro, false);
  } catch (const std::exception& e) {
    qWarning("%s: %s", qUtf8Printable(funcao), qUtf8Printable(bv::ExceptionMessage(e)));
  }
}

} // namespace

namespace bv::app {

std::shared_ptr<IndicadorCarregando> GetIndicadorCarregando()
{
  auto& i = Indicador();
  if (!i) i = std::make_shared<IndicadorSemJanela>();
  return i;
}

std::shared_ptr<IndicadorCarregando> SetIndicadorCarregando(std::shared_ptr<IndicadorCarregando> i)
{
  auto antigo = std::move(Indicador());
  Indicador() = std::move(i);
  return antigo;
}

} // namespace bv::app

void TFuncoesUteis::Carregando(TAcaoCarregando Acao)
{
  try {
    auto ind = bv::app::GetIndicadorCarregando();
    ind->Cria();
    if (Acao == TCInicio)
      ind->Mostra();
    else
      ind->Fecha();
  } catch (const std::exception& e) {
    RegistraSemPassar(Acao == TCInicio ? QStringLiteral("Carregando.TCInicio")
                                       : QStringLiteral("Carregando.TCFim"),
                      bv::ExceptionMessage(e));
  }
}

void TFuncoesUteis::TextoCarregando(const QString& Texto)
{
  auto ind = bv::app::GetIndicadorCarregando();
  if (ind->Existe() && !Texto.isEmpty()) ind->DefineTexto(Texto);
}

void TFuncoesUteis::TocaSom(const QString& Arquivo, bool Repetir)
{
  QString arquivo;
  if (Arquivo.isEmpty()) {
    arquivo = bv::app::PastaPrograma() + QStringLiteral("campainha.wav");
  } else {
    if (Arquivo.contains(QChar(0)))
      throw bv::Exception(QStringLiteral("Nome de arquivo de som inválido: ") + Arquivo);
    QString nome = Arquivo;
    nome.replace(u'\\', u'/');
    if (QDir::isAbsolutePath(nome)) {
      arquivo = nome;
    } else {
      const QString sons = QDir::cleanPath(bv::app::PastaPrograma() + QStringLiteral("Sons"));
      arquivo = QDir::cleanPath(sons + u'/' + nome);
      if (!arquivo.startsWith(sons + u'/'))
        throw bv::Exception(QStringLiteral("Nome de arquivo de som inválido: ") + Arquivo);
    }
  }
  auto tocador = bv::os::GetTocadorSom();
  tocador->Para();
  if (!QFileInfo(arquivo).isFile()) return;
  tocador->Toca(arquivo, Repetir);
}

bool TFuncoesUteis::EncerraProcesso(const QString& Nome)
{
  return bv::os::EncerraProcessosPorNome(Nome);
}

void TFuncoesUteis::LiberaMemoria()
{
  try {
    ::malloc_trim(0);
  } catch (const std::exception& e) {
    RegistraLog(QStringLiteral("Funcoes"), QString(), QStringLiteral("LiberaMemoria"),
                bv::ExceptionMessage(e), true, false);
  }
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

void TFuncoesUteis::AbreSuporteRemoto()
{
  const QString alvo = bv::app::PastaPrograma() + QStringLiteral("bvDesk.exe");
  // A running copy (its window with it) is gone before the new one starts.
  bv::os::EncerraProcessosPorNome(QStringLiteral("bvDesk.exe"), kEsperaSuporteMs);
  const auto& cfg = bv::app::ConfigInstalacao();
  if (!QFileInfo::exists(alvo)) {
    try {
      if (cfg.SuporteRemotoEndereco.trimmed().isEmpty())
        throw bv::Exception(QStringLiteral("endereço de download não configurado"));
      if (!DMConexao) new TDMConexao(QCoreApplication::instance());
      bv::os::GravaExecutavel(alvo, DMConexao->IdHTTP1Get(cfg.SuporteRemotoEndereco));
    } catch (const std::exception& e) {
      RegistraSemPassar(QStringLiteral("AbreSuporteRemoto"),
                        QStringLiteral("Download do suporte remoto: ") + bv::ExceptionMessage(e));
    }
  }
  if (!QFileInfo::exists(alvo)) return;
  if (cfg.SuporteRemotoSha256.trimmed().isEmpty()) {
    RegistraSemPassar(QStringLiteral("AbreSuporteRemoto"),
                      QStringLiteral("Suporte remoto não iniciado: resumo SHA-256 não configurado"));
    return;
  }
  QString resumo;
  {
    QFile f(alvo);
    QCryptographicHash h(QCryptographicHash::Sha256);
    if (f.open(QIODevice::ReadOnly) && h.addData(&f)) resumo = QString::fromLatin1(h.result().toHex());
  }
  if (resumo.compare(cfg.SuporteRemotoSha256.trimmed(), Qt::CaseInsensitive) != 0) {
    QFile::remove(alvo);
    RegistraSemPassar(QStringLiteral("AbreSuporteRemoto"),
                      QStringLiteral("Suporte remoto apagado: o arquivo não confere com o resumo esperado"));
    return;
  }
  if (!QProcess::startDetached(alvo, {}, bv::app::PastaPrograma()))
    RegistraSemPassar(QStringLiteral("AbreSuporteRemoto"),
                      QStringLiteral("Não foi possível iniciar ") + alvo);
}
