#include "platform/os/bvBibliotecas.h"

#include "platform/os/bvCaminhos.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <mutex>

namespace bv::os {

namespace {
std::mutex g_mutex;
QString g_pasta;
} // namespace

bool DefinePastaBibliotecas(const QString& Pasta)
{
  if (!Pasta.isEmpty() && !QFileInfo(Pasta).isDir()) return false;
  std::lock_guard lock(g_mutex);
  g_pasta = Pasta;
  return true;
}

QString PastaBibliotecas()
{
  std::lock_guard lock(g_mutex);
  return g_pasta;
}

void* CarregaBiblioteca(const QString& Nome, QString* Erro, const QString& PastaExe)
{
  if (Nome.isEmpty() || Nome.contains(u'/') || Nome == u"." || Nome == u"..") {
    if (Erro) *Erro = QStringLiteral("nome de biblioteca inválido: ") + Nome;
    return nullptr;
  }
  const QString exe = PastaExe.isEmpty() ? PastaExecutavel() : PastaExe;
  QString ultimo;
  for (const QString& pasta : {exe, PastaBibliotecas()}) {
    if (pasta.isEmpty()) continue;
    const QString arquivo = pasta + u'/' + Nome;
    if (!QFileInfo::exists(arquivo)) continue;
    if (void* h = ::dlopen(QFile::encodeName(arquivo).constData(), RTLD_NOW | RTLD_LOCAL)) return h;
    ultimo = QString::fromLocal8Bit(::dlerror());
  }
  if (void* h = ::dlopen(QFile::encodeName(Nome).constData(), RTLD_NOW | RTLD_LOCAL)) return h;
  if (Erro) *Erro = ultimo.isEmpty() ? QString::fromLocal8Bit(::dlerror()) : ultimo;
  return nullptr;
}

} // namespace bv::os
