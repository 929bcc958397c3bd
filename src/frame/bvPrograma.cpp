/*
 * Resolves the program's file and derives its folder, name and ini path from it on each call, so
 * SetArquivoPrograma moves them all at once.
 */
#include "frame/bvPrograma.h"

#include "platform/os/bvCaminhos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace bv::app {

namespace {
std::mutex g_mutex;
QString g_arquivo;
} // namespace

QString ArquivoPrograma()
{
  {
    std::lock_guard lock(g_mutex);
    if (!g_arquivo.isEmpty()) return g_arquivo;
  }
  // Qt knows the path only once an application object exists; before that the system is asked.
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  return bv::os::ExecutavelAtual();
}

QString PastaPrograma()
{
  QString p = QFileInfo(ArquivoPrograma()).absolutePath();
  if (!p.endsWith(u'/')) p += u'/';
  return p;
}

QString NomePrograma()
{
  return QFileInfo(ArquivoPrograma()).completeBaseName();
}

QString ArquivoIni()
{
  return PastaPrograma() + QStringLiteral("arquivo.ini");
}

void SetArquivoPrograma(const QString& caminho)
{
  std::lock_guard lock(g_mutex);
  // Made absolute now, so a later change of working directory does not move it.
  g_arquivo = caminho.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(caminho).absoluteFilePath());
}

} // namespace bv::app
