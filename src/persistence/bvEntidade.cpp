/*
 * Turns an entity into JSON text and back, with compressed text and files as wrappers around that
 * one form. Writers start from ToJSON and readers end in Parse, which raises the JSON errors for
 * them all. Saved files go to a process-wide folder, but LoadFromFile opens its path as given, so
 * the bare name SaveToFile returns needs that folder put before it.
 */
#include "persistence/bvEntidade.h"

#include "persistence/bvFuncoesSQL.h"
#include "persistence/jsonbr.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QStringDecoder>

namespace bv {

namespace {
// Guards gFolder, where an empty value selects the program's folder.
QMutex gFolderLock;
QString gFolder;
} // namespace

QString PastaEntidades()
{
  QMutexLocker l(&gFolderLock);
  if (!gFolder.isEmpty()) return gFolder;
  return QCoreApplication::applicationDirPath();
}

void SetPastaEntidades(const QString& folder)
{
  QMutexLocker l(&gFolderLock);
  gFolder = folder;
}

QString TbvEntidade::ToJSON() const
{
  return TJsonBr::ObjectToJsonString(this, false);
}

void TbvEntidade::Parse(const QString& psJSON)
{
  QString why;
  switch (TJsonBr::Object().FillObject(*this, psJSON, why)) {
  case TJsonFill::Malformed:
    throw EJsonBrException("JSON inválido para " + ClassMeta().ClassName + ": " + why);
  case TJsonFill::NotObject:
    throw EJsonBrException("JSON inválido para " + ClassMeta().ClassName + ": era esperado um objeto");
  case TJsonFill::Filled:
  case TJsonFill::Null: break;
  }
}

QString TbvEntidade::ToGzip() const
{
  return CompactaTexto(ToJSON());
}

void TbvEntidade::ParseGzip(const QString& vGzip)
{
  const QString text = DescompactaTexto(vGzip);
  if (text.trimmed().isEmpty()) return;
  Parse(text);
}

QString TbvEntidade::SaveToFile(const QString& Nome) const
{
  return SaveToFile(Nome, QDateTime::currentDateTime());
}

QString TbvEntidade::SaveToFile(const QString& Nome, const QDateTime& Momento) const
{
  // Keeps the file directly inside the folder.
  if (Nome.contains('/') || Nome.contains('\\') || Nome == ".." || Nome.contains(QChar(0)))
    throw Exception("Nome de arquivo inválido: " + Nome);
  // Resolution is one minute: "Venda" at 14:07 on 5 March 2024 gives Venda_05_03_2024-14_07.json,
  // and a second save within that minute overwrites it.
  const QString fileName = Nome + '_' + Momento.toString("dd_MM_yyyy-hh_mm") + ".json";
  // The two-character ending comes first, so CRLF counts as one break, not two.
  QStringList lines = ToJSON().split(QRegularExpression("\r\n|\n|\r"));
  QFile f(QDir(PastaEntidades()).filePath(fileName));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw Exception("Não foi possível gravar o arquivo " + f.fileName() + ": " + f.errorString());
  QByteArray bytes;
  for (const QString& l : lines)
    bytes += l.toUtf8() + "\r\n";
  if (f.write(bytes) != bytes.size())
    throw Exception("Não foi possível gravar o arquivo " + f.fileName() + ": " + f.errorString());
  return fileName;
}

void TbvEntidade::LoadFromFile(const QString& aFileName)
{
  QFile f(aFileName);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception("Não foi possível abrir o arquivo " + aFileName + ": " + f.errorString());
  const QByteArray bytes = f.readAll();
  QString text;
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // The decoder takes the byte order from the mark.
    text = QStringDecoder(QStringDecoder::Utf16).decode(bytes);
  } else {
    QStringDecoder utf8(QStringDecoder::Utf8);
    text = utf8.decode(bytes);
    // Latin-1 maps every byte to a character, so this fallback cannot fail.
    if (utf8.hasError()) text = QString::fromLatin1(bytes);
  }
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  Parse(text.split(QRegularExpression("\r\n|\n|\r")).join("\r\n"));
}

} // namespace bv
