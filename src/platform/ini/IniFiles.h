#pragma once
// INI files read and written as the Windows profile functions do: sections and keys compare without
// regard to letter case, the first matching section and the first matching key win, blanks around keys
// and values are dropped, one pair of matching quotes around a value is removed on reading, values are
// written as given (no escaping). Every call reads or writes one thing; a file unchanged since its last
// read is not opened again (any change is seen). A missing file reads as empty; the first write creates
// it. Text is UTF-8 (a file that is not valid UTF-8 is read as Windows-1252, as older stations wrote it).
#include "platform/rtl/Exceptions.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace bv::ini {

// The file cannot be read or written, or a name or value cannot be stored in it.
class EIniFileException : public bv::Exception {
public:
  using bv::Exception::Exception;
};

class TIniFile {
public:
  explicit TIniFile(const QString& FileName) : fileName_(FileName) {}
  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& Section, const QString& Ident, const QString& Default = {}) const;
  // Decimal, or hexadecimal with "$" or "0x"; anything else gives Default.
  int32_t ReadInteger(const QString& Section, const QString& Ident, int32_t Default) const;
  // The integer value is not 0; a value that is not an integer gives Default.
  bool ReadBool(const QString& Section, const QString& Ident, bool Default) const;

  // Writes the value, creating the file, the section and the key as needed; every other line stays as it
  // was. Section names holding "]" or a line break, key names holding "=" or a line break, an empty key
  // and values holding a line break raise EIniFileException (the file has no escaping to carry them).
  void WriteString(const QString& Section, const QString& Ident, const QString& Value);
  void WriteInteger(const QString& Section, const QString& Ident, int32_t Value);
  void WriteBool(const QString& Section, const QString& Ident, bool Value); // "1" or "0"

  bool SectionExists(const QString& Section) const;
  bool ValueExists(const QString& Section, const QString& Ident) const;
  // The key names of the section, in file order; the section names of the file.
  QStringList ReadSection(const QString& Section) const;
  QStringList ReadSections() const;

  void DeleteKey(const QString& Section, const QString& Ident);
  void EraseSection(const QString& Section);

private:
  QString fileName_;
};

// An INI text held in memory (a table the program carries), read by the same rules as TIniFile. The text
// is parsed once, by SetStrings; every read is a look-up.
class TMemIniFile {
public:
  explicit TMemIniFile(const QString& FileName = {}) : fileName_(FileName) {}
  const QString& FileName() const { return fileName_; }
  void SetStrings(const QStringList& Linhas);
  bool IsEmpty() const { return vazio_; }

  QString ReadString(const QString& Section, const QString& Ident, const QString& Default = {}) const;
  bool SectionExists(const QString& Section) const;
  // The key names of the section, in text order.
  QStringList ReadSection(const QString& Section) const;
  QStringList ReadSections() const;

private:
  // The first section of a name: its key names in text order, and the first value of each key by its
  // folded name.
  struct Secao {
    QStringList chaves;
    QHash<QString, QString> valores;
  };
  QString fileName_;
  bool vazio_ = true;
  QStringList secoes_;            // every section header, in text order
  QHash<QString, Secao> porNome_; // by the folded section name
};

} // namespace bv::ini
