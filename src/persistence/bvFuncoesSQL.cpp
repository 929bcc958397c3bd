#include "persistence/bvFuncoesSQL.h"

#include "persistence/ZLibFramework.h"

namespace bv {

QString TrataTextoSQL(const QString& text, bool IsPg)
{
  QString s = text;
  s.replace('\'', ' ');
  if (!IsPg) s.replace("\\", "\\\\");
  return s;
}

QString CopiaEsquerda(const QString& text, int count)
{
  if (count <= 0) return {};
  // Characters as the columns count them: a pair of surrogates is one, and is never split.
  qsizetype i = 0;
  for (int n = 0; i < text.size() && n < count; ++n)
    i += text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
  return text.left(i);
}

namespace {
QString LowerAZ(const QString& s)
{
  QString r = s;
  for (QChar& c : r)
    if (c >= 'A' && c <= 'Z') c = QChar(c.unicode() + 32);
  return r;
}
} // namespace

int UltimaPosicao(const QString& sub, const QString& text)
{
  if (sub.isEmpty()) return 0;
  const QString s = LowerAZ(sub), t = LowerAZ(text);
  int last = -1;
  for (int i = int(t.indexOf(s)); i >= 0; i = int(t.indexOf(s, i + 1)))
    last = i;
  return last + 1;
}

QString CompactaTexto(const QString& text)
{
  return NewZLibBase64()
      ->Compress()
      ->GZip()
      ->SetLevel(TZLibCompressionLevelType::Max)
      ->CompressText(text)
      ->ResultText();
}

QString DescompactaTexto(const QString& text)
{
  try {
    return NewZLibBase64()->Decompress()->GZip()->DecompressText(text)->ResultText();
  } catch (...) {
    return text;
  }
}

} // namespace bv
