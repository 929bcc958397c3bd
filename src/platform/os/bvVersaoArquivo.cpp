#include "platform/os/bvVersaoArquivo.h"

#include <QFile>

#include <cstring>
#include <elf.h>

namespace bv::os {

namespace {

constexpr qint64 kMaximoSecao = 64 * 1024;

template <typename T> bool Le(QFile& f, qint64 pos, T& v)
{
  return f.seek(pos) && f.read(reinterpret_cast<char*>(&v), sizeof v) == qint64(sizeof v);
}

// The bytes of the named section of a 64-bit little-endian ELF file; empty when there is none.
QByteArray SecaoElf(QFile& f, const char* nome)
{
  Elf64_Ehdr h;
  if (!Le(f, 0, h) || std::memcmp(h.e_ident, ELFMAG, SELFMAG) != 0 || h.e_ident[EI_CLASS] != ELFCLASS64 ||
      h.e_ident[EI_DATA] != ELFDATA2LSB || h.e_shentsize != sizeof(Elf64_Shdr) || h.e_shstrndx >= h.e_shnum)
    return {};
  Elf64_Shdr nomes;
  if (!Le(f, qint64(h.e_shoff + h.e_shstrndx * sizeof(Elf64_Shdr)), nomes) || nomes.sh_size > 1024 * 1024) return {};
  if (!f.seek(qint64(nomes.sh_offset))) return {};
  const QByteArray tabela = f.read(qint64(nomes.sh_size));
  for (unsigned i = 0; i < h.e_shnum; ++i) {
    Elf64_Shdr s;
    if (!Le(f, qint64(h.e_shoff + i * sizeof(Elf64_Shdr)), s)) return {};
    if (s.sh_name >= uint64_t(tabela.size()) || std::strcmp(tabela.constData() + s.sh_name, nome) != 0) continue;
    if (s.sh_type == SHT_NOBITS || s.sh_size > uint64_t(kMaximoSecao) || !f.seek(qint64(s.sh_offset))) return {};
    return f.read(qint64(s.sh_size));
  }
  return {};
}

} // namespace

QMap<QString, QString> LeRecursoVersao(const QString& Arquivo)
{
  QMap<QString, QString> r;
  QFile f(Arquivo);
  if (!f.open(QIODevice::ReadOnly)) return r;
  QByteArray secao = SecaoElf(f, ".bv_versao");
  if (const qsizetype fim = secao.indexOf('\0'); fim >= 0) secao.truncate(fim);
  for (const QByteArray& linha : secao.split('\n')) {
    const qsizetype igual = linha.indexOf('=');
    if (igual > 0) r.insert(QString::fromUtf8(linha.left(igual)), QString::fromUtf8(linha.mid(igual + 1)));
  }
  return r;
}

} // namespace bv::os
