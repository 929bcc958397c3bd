#pragma once
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace bv {

// A spreadsheet that cannot be opened or read; the message names the file.
class EExcelReader : public Exception {
public:
  using Exception::Exception;
};

// One cell of the current row, with typed conversions.
class TbvExcelField {
public:
  explicit TbvExcelField(bv::Value AValue) : FValue(std::move(AValue)) {}

  // The cell as read: a number (double), a text, a date (TDateTime), a Boolean or unassigned (empty).
  const bv::Value& Value() const { return FValue; }
  bool IsNull() const { return FValue.IsEmpty(); }
  // Numbers with "," decimals, dates as dd/mm/yyyy hh:nn:ss, Booleans "True"/"False"; empty when IsNull.
  QString AsString() const;
  int32_t AsInteger() const;    // 0 when AsString is not a whole number
  double AsFloat() const;       // 0 when AsString is not a number
  bool AsBoolean() const;       // AsString is "true", "yes" or "1" (any case)
  TDateTime AsDateTime() const; // 0 unless the cell holds a date

private:
  bv::Value FValue;
};

// Reads the first worksheet of an .xlsx file row by row, cells addressed by the texts of the sheet's first
// row. The whole sheet is read when the reader is created; the file is not kept open.
class TbvExcelReader {
public:
  // Largest inflated size accepted for one part of the file.
  static constexpr qint64 LimitePadraoParte = 256LL * 1024 * 1024;

  explicit TbvExcelReader(const QString& AFileName, qint64 ALimiteParte = LimitePadraoParte);
  ~TbvExcelReader();
  TbvExcelReader(const TbvExcelReader&) = delete;
  TbvExcelReader& operator=(const TbvExcelReader&) = delete;

  void First() { FCurrentRow = 2; }
  bool Eof() const { return FCurrentRow > FRowCount; }
  void Next() { ++FCurrentRow; }
  // The cell of the current row under that header (blanks around it and letter case do not count; the
  // leftmost of equal headers wins), or nullptr. Valid until the next call or the reader's end.
  TbvExcelField* FieldByName(const QString& AName);
  bool FieldExists(const QString& AName) const { return Coluna(AName) >= 0; }

  int RowCount() const { return FRowCount; }
  int ColCount() const { return FColCount; }
  int CurrentRow() const { return FCurrentRow; }
  const QStringList& Header() const { return FHeader; }

  // The header form of a name: trimmed of blanks and control characters, a to z in capitals.
  static QString Normaliza(const QString& AName);

  struct Celula {
    int Coluna; // 1-based
    bv::Value Valor;
  };
  using Linha = std::vector<Celula>; // ordered by column

private:
  int Coluna(const QString& AName) const; // 0-based index into FHeader, -1 when none
  bv::Value ValorCelula(int ARow, int ACol) const;
  void LoadHeader();

  std::vector<Linha> FLinhas; // sheet row r at index r - 1
  int FRowCount = 0;
  int FColCount = 0;
  int FCurrentRow = 2;
  QStringList FHeader;
  QHash<QString, int> FIndice; // case-folded header -> first column index
  std::unique_ptr<TbvExcelField> FLastField;
};

} // namespace bv
