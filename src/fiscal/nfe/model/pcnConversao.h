#pragma once
#include "fiscal/nfe/model/KitDFe.Conversao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <span>
#include <vector>

// Generic conversion between enumeration values and their codes over two parallel tables, and the state
// codes of the NF-e.
namespace kit {

namespace detail {
inline bool IgualAoCodigo(const QString& s, const char* code) { return EqualsCI(s, code); }
inline bool IgualAoCodigo(const QString& s, const QString& code) { return s.compare(code, Qt::CaseInsensitive) == 0; }
} // namespace detail

// The two walks over a code table of n entries, code(i) and value(i) giving entry i: every table of codes
// is read through them.
// Every entry is visited; the last one whose code equals the text ignoring letter case gives the value.
// No match: ok false and the value of the first entry.
template <class Codigo, class Valor>
int StrToEnumeradoEm(bool& ok, const QString& s, size_t n, Codigo code, Valor value)
{
  int result = -1;
  for (size_t i = 0; i < n; ++i)
    if (detail::IgualAoCodigo(s, code(i))) result = value(i);
  ok = result != -1;
  if (!ok) result = n > 0 ? value(0) : -1;
  return result;
}
// The entry whose code stands for the value: the last one holding it; -1 when none does.
template <class Valor>
std::ptrdiff_t EntradaDoEnumerado(int v, size_t n, Valor value)
{
  std::ptrdiff_t r = -1;
  for (size_t i = 0; i < n; ++i)
    if (value(i) == v) r = std::ptrdiff_t(i);
  return r;
}

int StrToEnumerado(bool& ok, const QString& s, std::span<const char* const> codes,
                   std::span<const int> values);
int StrToEnumerado(bool& ok, const QString& s, const QStringList& codes, const QList<int>& values);
// The code of the last entry holding the value; empty when none.
QString EnumeradoToStr(int value, std::span<const char* const> codes, std::span<const int> values);
QString EnumeradoToStr(int value, const QStringList& codes, const QList<int>& values);

// IBGE code of a state abbreviation ("SP" -> 35); -1 when it is none (case matters).
int UFtoCUF(const QString& uf);
// The state abbreviation of an IBGE state code; empty for an unknown code.
QString CUFtoUF(int cUF);
QString TpEmisToStr(TKitTipoEmissao v);
QString TpAmbToStr(TKitTipoAmbiente v);
// Name of an event type, empty for the eleven values without one.
QString TpEventoToDescStr(TKitTipoEvento v);

// Program-wide event-code readers per document kind (the NF-e reader from the start); the first
// registration of a kind stays.
std::vector<TStrToTpEventoDFe>& StrToTpEventoList();
void RegistrarStrToTpEvento(TStrToTpEvento reader, const QString& nomeDFe);

} // namespace kit
