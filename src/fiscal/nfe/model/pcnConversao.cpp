/*
 * Turns enumeration values into document codes and back, and keeps the list of event-code readers.
 * The StrToEnumerado and EnumeradoToStr overloads only adapt spans or Qt lists to the two shared
 * table walks, and TpEmisToStr and TpAmbToStr hand their own paired tables to them. State codes
 * use a separate table that is searched both ways. The reader list starts with the NF-e entry and
 * grows through RegistrarStrToTpEvento.
 */
#include "fiscal/nfe/model/pcnConversao.h"

#include "fiscal/nfe/model/pcnConversaoNFe.h"

namespace kit {

int StrToEnumerado(bool& ok, const QString& s, std::span<const char* const> codes,
                   std::span<const int> values)
{
  // The shorter table sets the count, so an entry without a partner in the other table is never
  // read.
  return StrToEnumeradoEm(
      ok, s, std::min(codes.size(), values.size()), [&](size_t i) { return codes[i]; },
      [&](size_t i) { return values[i]; });
}

int StrToEnumerado(bool& ok, const QString& s, const QStringList& codes, const QList<int>& values)
{
  return StrToEnumeradoEm(
      ok, s, size_t(std::min(codes.size(), values.size())), [&](size_t i) { return codes[qsizetype(i)]; },
      [&](size_t i) { return values[qsizetype(i)]; });
}

QString EnumeradoToStr(int value, std::span<const char* const> codes, std::span<const int> values)
{
  const std::ptrdiff_t i =
      EntradaDoEnumerado(value, std::min(codes.size(), values.size()), [&](size_t k) { return values[k]; });
  return i < 0 ? QString() : QString::fromUtf8(codes[size_t(i)]);
}

QString EnumeradoToStr(int value, const QStringList& codes, const QList<int>& values)
{
  const std::ptrdiff_t i = EntradaDoEnumerado(value, size_t(std::min(codes.size(), values.size())),
                                              [&](size_t k) { return values[qsizetype(k)]; });
  return i < 0 ? QString() : codes[qsizetype(i)];
}

namespace {
struct EstadoIBGE {
  const char* uf;
  int code;
};
// Searched in both directions, so abbreviations and codes must each stay unique; a duplicate would
// be hidden behind the first row.
constexpr EstadoIBGE kEstados[] = {{"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53},
                                   {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15},
                                   {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22}, {"RJ", 33}, {"RN", 24}, {"RS", 43},
                                   {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17}};
} // namespace

int UFtoCUF(const QString& uf)
{
  for (const auto& st : kEstados)
    if (uf == QLatin1String(st.uf)) return st.code;
  return -1;
}

QString CUFtoUF(int cUF)
{
  for (const auto& st : kEstados)
    if (st.code == cUF) return QLatin1String(st.uf);
  return {};
}

QString TpEmisToStr(TKitTipoEmissao v)
{
  // Codes and values pair up by position: teDPEC is fourth in both arrays and gives "4".
  static constexpr const char* codes[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  static constexpr int values[] = {teNormal, teContingencia, teSCAN,  teDPEC,   teFSDA,
                                   teSVCAN,  teSVCRS,        teSVCSP, teOffLine};
  return EnumeradoToStr(int(v), codes, values);
}

QString TpAmbToStr(TKitTipoAmbiente v)
{
  static constexpr const char* codes[] = {"1", "2"};
  static constexpr int values[] = {taProducao, taHomologacao};
  return EnumeradoToStr(int(v), codes, values);
}

QString TpEventoToDescStr(TKitTipoEvento v)
{
  // The values listed here are answered with an empty text and never reach TpEventoToNome.
  switch (v) {
  case teComprEntrega:
  case teCancComprEntrega:
  case teInclusaoDFe:
  case teAutorizadoSubstituicao:
  case teAutorizadoAjuste:
  case teLiberacaoPrazoCancelado:
  case tePagamentoOperacao:
  case teConfirmaServMDFe:
  case teAlteracaoPagtoServMDFe:
  case teInsucessoEntregaNFe:
  case teCancInsucessoEntregaNFe:
    return {};
  default:
    return TpEventoToNome(v);
  }
}

std::vector<TStrToTpEventoDFe>& StrToTpEventoList()
{
  // The NF-e kind is registered before anything can read the list, whatever the link order.
  static std::vector<TStrToTpEventoDFe> list{{StrToTpEventoNFe, QStringLiteral("NFE")}};
  return list;
}

void RegistrarStrToTpEvento(TStrToTpEvento reader, const QString& nomeDFe)
{
  // Names are stored in capitals, so "nfe" meets the built-in "NFE" and leaves its reader in
  // place.
  const QString nome = nomeDFe.toUpper();
  auto& list = StrToTpEventoList();
  for (const auto& e : list)
    if (e.NomeDFe == nome) return;
  // Adding may move the vector's storage, so references to earlier entries must not be kept across
  // a registration.
  list.push_back({reader, nome});
}

} // namespace kit
