#include "platform/os/bvCaminhos.h"

#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::os {

QString ExecutavelAtual()
{
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return QString::fromLocal8Bit(buf, n);
}

QString PastaExecutavel()
{
  const QString exe = ExecutavelAtual();
  return exe.isEmpty() ? QString() : QFileInfo(exe).absolutePath();
}

QString PastaDadosLocais()
{
  const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) return QDir::cleanPath(xdg);
  return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share"));
}

QString PastaExecucaoUsuario()
{
  const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg) && QFileInfo(xdg).isDir()) return QDir::cleanPath(xdg);
  const QByteArray pasta = "/tmp/" + QByteArray::number(uint(::getuid()));
  if (::mkdir(pasta.constData(), 0700) != 0 && errno != EEXIST) return {};
  struct stat st {};
  if (::lstat(pasta.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
      (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
    return {};
  return QString::fromLocal8Bit(pasta);
}

void GravaExecutavel(const QString& Caminho, const QByteArray& Dados)
{
  QSaveFile f(Caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(Dados) != Dados.size() || !f.commit())
    throw bv::Exception(QStringLiteral("Não foi possível gravar ") + Caminho + QStringLiteral(": ") + f.errorString());
  QFile::setPermissions(Caminho, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                     QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

} // namespace bv::os
