#include "platform/ini/IniFiles.h"

#include "platform/rtl/BrFormat.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <ctime>
#include <mutex>
#include <unordered_map>

#include <sys/stat.h>

namespace bv::ini {

namespace {

// Writes of this process are read-modify-write cycles; one at a time.
std::mutex g_escrita;

struct Conteudo {
  QStringList linhas;
  QString fimLinha = QStringLiteral("\n");
  bool bom = false;
};

Conteudo Carrega(const QString& arquivo)
{
  Conteudo c;
  QFile f(arquivo);
  if (!f.exists()) return c;
  if (!f.open(QIODevice::ReadOnly))
    throw EIniFileException(
        QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
  QByteArray bytes = f.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    c.bom = true;
    bytes.remove(0, 3);
  }
  QString texto;
  {
    QStringDecoder utf8(QStringDecoder::Utf8);
    texto = utf8.decode(bytes);
    if (utf8.hasError()) {
      QStringDecoder ansi("windows-1252");
      texto = ansi.isValid() ? QString(ansi.decode(bytes)) : QString::fromLatin1(bytes);
    }
  }
  if (texto.contains(QLatin1String("\r\n"))) c.fimLinha = QStringLiteral("\r\n");
  c.linhas = texto.split(u'\n');
  if (!c.linhas.isEmpty() && c.linhas.last().isEmpty()) c.linhas.removeLast();
  for (QString& l : c.linhas)
    if (l.endsWith(u'\r')) l.chop(1);
  return c;
}

// The reads of a file that has not changed since it was last read (same inode, size, modification and
// change times) use the lines read then: the file is opened again only after a write of anyone. A file
// changed within the last second or two is not kept: file times are coarser than two quick writes of the
// same size, while any later change moves the change time past the kept one. At most kArquivosLidos
// files are kept.
struct Lido {
  Conteudo conteudo;
  struct stat estado {};
};
std::mutex g_lidos;
std::unordered_map<QString, Lido> g_arquivosLidos;
constexpr size_t kArquivosLidos = 16;

bool Mesmo(const struct stat& a, const struct stat& b)
{
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

void Esquece(const QString& arquivo)
{
  std::lock_guard<std::mutex> lock(g_lidos);
  g_arquivosLidos.erase(arquivo);
}

// The lines for a read: the kept ones while the file is unchanged.
Conteudo Le(const QString& arquivo)
{
  struct stat antes {};
  if (::stat(QFile::encodeName(arquivo).constData(), &antes) != 0) {
    Esquece(arquivo);
    return Carrega(arquivo);
  }
  {
    std::lock_guard<std::mutex> lock(g_lidos);
    const auto it = g_arquivosLidos.find(arquivo);
    if (it != g_arquivosLidos.end() && Mesmo(it->second.estado, antes)) return it->second.conteudo;
  }
  Conteudo c = Carrega(arquivo);
  struct stat depois {};
  // Kept only when nothing wrote it while it was read, nor just before.
  timespec agora {};
  ::clock_gettime(CLOCK_REALTIME, &agora);
  if (::stat(QFile::encodeName(arquivo).constData(), &depois) == 0 && Mesmo(antes, depois) &&
      agora.tv_sec > std::max(antes.st_mtim.tv_sec, antes.st_ctim.tv_sec) + 1) {
    std::lock_guard<std::mutex> lock(g_lidos);
    if (g_arquivosLidos.size() >= kArquivosLidos) g_arquivosLidos.clear();
    g_arquivosLidos[arquivo] = Lido{c, depois};
  }
  return c;
}

void Salva(const QString& arquivo, const Conteudo& c)
{
  Esquece(arquivo);
  QByteArray bytes;
  if (c.bom) bytes = "\xEF\xBB\xBF";
  for (const QString& l : c.linhas) {
    bytes += l.toUtf8();
    bytes += c.fimLinha.toLatin1();
  }
  QSaveFile f(arquivo);
  f.setDirectWriteFallback(true);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
    throw EIniFileException(
        QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString()));
  Esquece(arquivo);
}

enum class Tipo { Outra, Secao, Chave };

struct Linha {
  Tipo tipo = Tipo::Outra;
  QStringView nome;
  QStringView valor;
};

Linha Analisa(QStringView bruta)
{
  Linha r;
  const QStringView l = bruta.trimmed();
  if (l.isEmpty() || l.startsWith(u';')) return r;
  if (l.startsWith(u'[')) {
    const qsizetype fim = l.indexOf(u']');
    r.tipo = Tipo::Secao;
    r.nome = (fim < 0 ? l.mid(1) : l.mid(1, fim - 1)).trimmed();
    return r;
  }
  const qsizetype igual = l.indexOf(u'=');
  if (igual < 0) return r;
  r.tipo = Tipo::Chave;
  r.nome = l.left(igual).trimmed();
  r.valor = l.mid(igual + 1).trimmed();
  return r;
}

bool Iguais(QStringView a, const QString& b)
{
  return a.compare(QStringView(b).trimmed(), Qt::CaseInsensitive) == 0;
}

// Lines [inicio, fim) of the first section of that name: inicio is its header, -1 when absent.
struct Faixa {
  qsizetype inicio = -1;
  qsizetype fim = -1;
};

Faixa AchaSecao(const QStringList& linhas, const QString& secao)
{
  Faixa f;
  for (qsizetype i = 0; i < linhas.size(); ++i) {
    const Linha l = Analisa(linhas[i]);
    if (l.tipo != Tipo::Secao) continue;
    if (f.inicio >= 0) {
      f.fim = i;
      return f;
    }
    if (Iguais(l.nome, secao)) f.inicio = i;
  }
  if (f.inicio >= 0) f.fim = linhas.size();
  return f;
}

qsizetype AchaChave(const QStringList& linhas, Faixa f, const QString& chave, Linha* achada = nullptr)
{
  for (qsizetype i = f.inicio + 1; i < f.fim; ++i) {
    const Linha l = Analisa(linhas[i]);
    if (l.tipo == Tipo::Chave && Iguais(l.nome, chave)) {
      if (achada) *achada = l;
      return i;
    }
  }
  return -1;
}

bool TemQuebra(const QString& s)
{
  return s.contains(u'\n') || s.contains(u'\r') || s.contains(QChar(0));
}

void ConfereNomes(const QString& arquivo, const QString& secao, const QString* chave, const QString* valor)
{
  auto falha = [&](const QString& oque) {
    throw EIniFileException(QStringLiteral("%1 inválido para o arquivo %2").arg(oque, arquivo));
  };
  if (TemQuebra(secao) || secao.contains(u']')) falha(QStringLiteral("Nome de seção"));
  if (chave) {
    const QString c = chave->trimmed();
    if (c.isEmpty() || TemQuebra(c) || c.contains(u'=') || c.startsWith(u'[') || c.startsWith(u';'))
      falha(QStringLiteral("Nome de chave"));
  }
  if (valor && TemQuebra(*valor)) falha(QStringLiteral("Valor"));
}

} // namespace

namespace {

QString LeValor(const QStringList& linhas, const QString& Section, const QString& Ident, const QString& Default)
{
  const Faixa f = AchaSecao(linhas, Section);
  if (f.inicio < 0) return Default;
  Linha l;
  if (AchaChave(linhas, f, Ident, &l) < 0) return Default;
  QStringView v = l.valor;
  if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
    v = v.mid(1, v.size() - 2);
  return v.toString();
}

QStringList ChavesDaSecao(const QStringList& linhas, const QString& Section)
{
  QStringList r;
  const Faixa f = AchaSecao(linhas, Section);
  for (qsizetype i = f.inicio + 1; f.inicio >= 0 && i < f.fim; ++i) {
    const Linha l = Analisa(linhas[i]);
    if (l.tipo == Tipo::Chave) r.append(l.nome.toString());
  }
  return r;
}

} // namespace

QString TIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
  return LeValor(Le(fileName_).linhas, Section, Ident, Default);
}

int32_t TIniFile::ReadInteger(const QString& Section, const QString& Ident, int32_t Default) const
{
  const QString s = ReadString(Section, Ident).trimmed();
  QStringView hex;
  if (s.startsWith(u'$'))
    hex = QStringView(s).mid(1);
  else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
    hex = QStringView(s).mid(2);
  else
    return bv::StrToIntDef(s, Default);
  bool ok = false;
  const qulonglong v = hex.toULongLong(&ok, 16);
  return ok && !hex.startsWith(u'-') && !hex.startsWith(u'+') && v <= 0xFFFFFFFFull ? int32_t(uint32_t(v))
                                                                                    : Default;
}

bool TIniFile::ReadBool(const QString& Section, const QString& Ident, bool Default) const
{
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& Section, const QString& Ident, const QString& Value)
{
  ConfereNomes(fileName_, Section, &Ident, &Value);
  std::lock_guard lock(g_escrita);
  Conteudo c = Carrega(fileName_);
  const Faixa f = AchaSecao(c.linhas, Section);
  if (f.inicio < 0) {
    if (!c.linhas.isEmpty() && !c.linhas.last().trimmed().isEmpty()) c.linhas.append(QString());
    c.linhas.append(u'[' + Section.trimmed() + u']');
    c.linhas.append(Ident.trimmed() + u'=' + Value);
  } else {
    Linha l;
    const qsizetype i = AchaChave(c.linhas, f, Ident, &l);
    if (i >= 0) {
      c.linhas[i] = l.nome.toString() + u'=' + Value;
    } else {
      qsizetype pos = f.fim; // after the last line of the section that is not blank
      while (pos > f.inicio + 1 && c.linhas[pos - 1].trimmed().isEmpty())
        --pos;
      c.linhas.insert(pos, Ident.trimmed() + u'=' + Value);
    }
  }
  Salva(fileName_, c);
}

void TIniFile::WriteInteger(const QString& Section, const QString& Ident, int32_t Value)
{
  WriteString(Section, Ident, QString::number(Value));
}

void TIniFile::WriteBool(const QString& Section, const QString& Ident, bool Value)
{
  WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& Section) const
{
  return AchaSecao(Le(fileName_).linhas, Section).inicio >= 0;
}

bool TIniFile::ValueExists(const QString& Section, const QString& Ident) const
{
  const Conteudo c = Le(fileName_);
  const Faixa f = AchaSecao(c.linhas, Section);
  return f.inicio >= 0 && AchaChave(c.linhas, f, Ident) >= 0;
}

QStringList TIniFile::ReadSection(const QString& Section) const
{
  return ChavesDaSecao(Le(fileName_).linhas, Section);
}

QStringList TIniFile::ReadSections() const
{
  QStringList r;
  for (const QString& s : Le(fileName_).linhas) {
    const Linha l = Analisa(s);
    if (l.tipo == Tipo::Secao) r.append(l.nome.toString());
  }
  return r;
}

void TIniFile::DeleteKey(const QString& Section, const QString& Ident)
{
  std::lock_guard lock(g_escrita);
  Conteudo c = Carrega(fileName_);
  const Faixa f = AchaSecao(c.linhas, Section);
  if (f.inicio < 0) return;
  const qsizetype i = AchaChave(c.linhas, f, Ident);
  if (i < 0) return;
  c.linhas.removeAt(i);
  Salva(fileName_, c);
}

void TIniFile::EraseSection(const QString& Section)
{
  std::lock_guard lock(g_escrita);
  Conteudo c = Carrega(fileName_);
  const Faixa f = AchaSecao(c.linhas, Section);
  if (f.inicio < 0) return;
  c.linhas.remove(f.inicio, f.fim - f.inicio);
  Salva(fileName_, c);
}

void TMemIniFile::SetStrings(const QStringList& Linhas)
{
  vazio_ = Linhas.isEmpty();
  secoes_.clear();
  porNome_.clear();
  Secao* atual = nullptr; // null outside a section and in a repeated one (the first one wins)
  for (const QString& bruta : Linhas) {
    const Linha l = Analisa(bruta);
    if (l.tipo == Tipo::Secao) {
      secoes_.append(l.nome.toString());
      const QString chave = l.nome.toString().toCaseFolded();
      atual = porNome_.contains(chave) ? nullptr : &porNome_[chave];
    } else if (l.tipo == Tipo::Chave && atual) {
      const QString chave = l.nome.toString().toCaseFolded();
      if (atual->valores.contains(chave)) {
        atual->chaves.append(l.nome.toString());
        continue;
      }
      QStringView v = l.valor;
      if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
      atual->chaves.append(l.nome.toString());
      atual->valores.insert(chave, v.toString());
    }
  }
}

QString TMemIniFile::ReadString(const QString& Section, const QString& Ident, const QString& Default) const
{
  const auto s = porNome_.constFind(Section.trimmed().toCaseFolded());
  if (s == porNome_.cend()) return Default;
  const auto v = s->valores.constFind(Ident.trimmed().toCaseFolded());
  return v == s->valores.cend() ? Default : *v;
}

bool TMemIniFile::SectionExists(const QString& Section) const
{
  return porNome_.contains(Section.trimmed().toCaseFolded());
}

QStringList TMemIniFile::ReadSection(const QString& Section) const
{
  const auto s = porNome_.constFind(Section.trimmed().toCaseFolded());
  return s == porNome_.cend() ? QStringList() : s->chaves;
}

QStringList TMemIniFile::ReadSections() const { return secoes_; }

} // namespace bv::ini
