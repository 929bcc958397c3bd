#include "fiscal/nfe/model/KitDFe.Conversao.h"

#include "platform/xml/KitExceptions.h"

#include <array>
#include <cstring>

namespace kit {

namespace detail {

bool EqualsExact(const QString& s, const char* code)
{
  const size_t n = std::strlen(code);
  bool ascii = true;
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(code[i]) >= 0x80) ascii = false;
  if (ascii) return s == QLatin1String(code, qsizetype(n));
  return s == QString::fromUtf8(code, qsizetype(n));
}

bool EqualsCI(const QString& s, const char* code)
{
  const size_t n = std::strlen(code);
  bool ascii = true;
  for (size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(code[i]) >= 0x80) ascii = false;
  if (ascii) return s.compare(QLatin1String(code, qsizetype(n)), Qt::CaseInsensitive) == 0;
  return s.compare(QString::fromUtf8(code, qsizetype(n)), Qt::CaseInsensitive) == 0;
}

void RaiseValorInvalido(const char* typeName, const QString& s)
{
  throw EKitException(QStringLiteral("Valor string inválido para %1: %2").arg(QLatin1String(typeName), s));
}

} // namespace detail

namespace {

template <size_t N>
QString CodeAt(const char* const (&table)[N], unsigned v)
{
  return v < N ? QString::fromUtf8(table[v]) : QString();
}

// The codes of a table as texts, made once per table: a code written at every item costs no allocation.
template <size_t N>
std::array<QString, N> Textos(const char* const (&table)[N])
{
  std::array<QString, N> r;
  for (size_t i = 0; i < N; ++i)
    r[i] = QString::fromUtf8(table[i]);
  return r;
}

template <class E, size_t N>
bool TryCode(const char* const (&table)[N], const QString& s, E& v)
{
  for (size_t i = 0; i < N; ++i)
    if (detail::EqualsExact(s, table[i])) {
      v = E(i);
      return true;
    }
  return false;
}

constexpr const char* kTipoImpressao[] = {"0", "1", "2", "3", "4", "5", "6"};
constexpr const char* kTipoEmissao[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr const char* kTipoAmbiente[] = {"1", "2"};
constexpr const char* kProcessoEmissao[] = {"0", "1", "2", "3", "4"};
constexpr const char* kModal[] = {"01", "02", "03", "04", "05", "06"};
constexpr const char* kIndicadorEx[] = {"", "1", "0"};
constexpr const char* kSituacaoDFe[] = {"1", "2", "3", "4"};
constexpr const char* kTipoNFe[] = {"0", "1"};
constexpr const char* kOrigemMercadoria[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
constexpr const char* kCSTIcms[] = {"",   "00", "10", "20", "30", "40", "41", "45", "50", "51", "60", "70",
                                    "80", "81", "90", "90", "SN", "10", "90", "41", "60", "02", "15", "53",
                                    "61", "01", "12", "13", "14", "21", "72", "73", "74", "20"};
constexpr const char* kCSTIcmsLeitura[] = {
    "",   "00", "10", "20", "30", "40",     "41",     "45",    "50",    "51",    "60", "70",
    "80", "81", "90", "91", "SN", "10part", "90part", "41rep", "60rep", "02",    "15", "53",
    "61", "01", "12", "13", "14", "21",     "72",     "73",    "74",    "20part"};
constexpr const char* kCSOSNIcms[] = {"",    "101", "102", "103", "201", "202",
                                      "203", "300", "400", "500", "900"};
constexpr const char* kCSTPis[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50",
                                   "51", "52", "53", "54", "55", "56", "60", "61", "62", "63", "64",
                                   "65", "66", "67", "70", "71", "72", "73", "74", "75", "98", "99"};
constexpr const char* kTpIntegra[] = {"", "1", "2"};
constexpr const char* kIndIEDest[] = {"1", "2", "9"};
constexpr const char* kRegTribISSQN[] = {"1", "2", "3", "4", "5", "6", "0"};
constexpr const char* kIndIncentivo[] = {"1", "2"};
constexpr const char* kTpNFDebito[] = {"", "01", "02", "03", "04", "05", "06", "07", "08"};
constexpr const char* kTpEnteGov[] = {"", "1", "2", "3", "4", "5", "6"};
constexpr const char* kTpOperGov[] = {"", "1", "2", "3", "4"};
constexpr const char* kCSTIBSCBS[] = {"",    "000", "010", "011", "200", "220", "221", "222", "400", "410",
                                      "510", "515", "550", "620", "800", "810", "811", "820", "830"};
constexpr const char* kCCredPres[] = {"",   "01", "02", "03", "04", "05", "06",
                                      "07", "08", "09", "10", "11", "12", "13"};
constexpr const char* kIndAceitacao[] = {"0", "1"};
constexpr const char* kTpCredPresIBSZFM[] = {"", "0", "1", "2", "3", "4"};
constexpr const char* kTpALCZFMCBS[] = {"1", "2"};

static_assert(std::size(kCSTIcms) == size_t(cstPart20) + 1);
static_assert(std::size(kCSTIcmsLeitura) == size_t(cstPart20) + 1);
static_assert(std::size(kCSTPis) == size_t(pis99) + 1);
static_assert(std::size(kCSTIBSCBS) == size_t(cst830) + 1);
static_assert(std::size(kOrigemMercadoria) == size_t(oeVazio) + 1);

} // namespace

#define KIT_TO(Enum, ToStr, Table)                                                                           \
  QString ToStr(Enum v)                                                                                      \
  {                                                                                                          \
    static const auto textos = Textos(Table);                                                                \
    return unsigned(v) < textos.size() ? textos[unsigned(v)] : QString();                                    \
  }
#define KIT_TRY_FROM(Enum, TryFrom, From, Table)                                                             \
  bool TryFrom(const QString& s, Enum& v)                                                                    \
  {                                                                                                          \
    return TryCode(Table, s, v);                                                                             \
  }                                                                                                          \
  Enum From(const QString& s)                                                                                \
  {                                                                                                          \
    Enum v{};                                                                                                \
    if (!TryFrom(s, v)) detail::RaiseValorInvalido(#Enum, s);                                                \
    return v;                                                                                                \
  }
#define KIT_CONV(Enum, ToStr, TryFrom, From, Table)                                                          \
  KIT_TO(Enum, ToStr, Table)                                                                                 \
  KIT_TRY_FROM(Enum, TryFrom, From, Table)

KIT_CONV(TKitTipoImpressao, TipoImpressaoToStr, TryStrToTipoImpressao, StrToTipoImpressao, kTipoImpressao)
KIT_CONV(TKitTipoEmissao, TipoEmissaoToStr, TryStrToTipoEmissao, StrToTipoEmissao, kTipoEmissao)
KIT_CONV(TKitTipoAmbiente, TipoAmbienteToStr, TryStrToTipoAmbiente, StrToTipoAmbiente, kTipoAmbiente)
KIT_CONV(TKitProcessoEmissao, ProcessoEmissaoToStr, TryStrToProcessoEmissao, StrToProcessoEmissao,
         kProcessoEmissao)
KIT_TRY_FROM(TModal, TryStrToModal, StrToModal, kModal)
KIT_CONV(TIndicadorEx, IndicadorExToStr, TryStrToIndicadorEx, StrToIndicadorEx, kIndicadorEx)
KIT_TRY_FROM(TSituacaoDFe, TryStrToSituacaoDFe, StrToSituacaoDFe, kSituacaoDFe)
KIT_CONV(TTipoNFe, TipoNFeToStr, TryStrToTipoNFe, StrToTipoNFe, kTipoNFe)
KIT_CONV(TOrigemMercadoria, OrigemMercadoriaToStr, TryStrToOrigemMercadoria, StrToOrigemMercadoria,
         kOrigemMercadoria)
KIT_TO(TCSTIcms, CSTIcmsToStr, kCSTIcms)
KIT_TRY_FROM(TCSTIcms, TryStrToCSTIcms, StrToCSTIcms, kCSTIcmsLeitura)
KIT_CONV(TCSOSNIcms, CSOSNIcmsToStr, TryStrToCSOSNIcms, StrToCSOSNIcms, kCSOSNIcms)
KIT_CONV(TCSTPis, CSTPisToStr, TryStrToCSTPis, StrToCSTPis, kCSTPis)
KIT_CONV(TCSTCofins, CSTCofinsToStr, TryStrToCSTCofins, StrToCSTCofins, kCSTPis)
KIT_CONV(TtpIntegra, TpIntegraToStr, TryStrToTpIntegra, StrToTpIntegra, kTpIntegra)
KIT_CONV(TindIEDest, IndIEDestToStr, TryStrToIndIEDest, StrToIndIEDest, kIndIEDest)
KIT_CONV(TRegTribISSQN, RegTribISSQNToStr, TryStrToRegTribISSQN, StrToRegTribISSQN, kRegTribISSQN)
KIT_CONV(TindIncentivo, IndIncentivoToStr, TryStrToIndIncentivo, StrToIndIncentivo, kIndIncentivo)
KIT_TO(TtpNFDebito, TpNFDebitoToStr, kTpNFDebito)
KIT_CONV(TtpEnteGov, TpEnteGovToStr, TryStrToTpEnteGov, StrToTpEnteGov, kTpEnteGov)
KIT_CONV(TtpOperGov, TpOperGovToStr, TryStrToTpOperGov, StrToTpOperGov, kTpOperGov)
KIT_CONV(TCSTIBSCBS, CSTIBSCBSToStr, TryStrToCSTIBSCBS, StrToCSTIBSCBS, kCSTIBSCBS)
KIT_CONV(TcCredPres, CCredPresToStr, TryStrToCCredPres, StrToCCredPres, kCCredPres)
KIT_CONV(TIndAceitacao, IndAceitacaoToStr, TryStrToIndAceitacao, StrToIndAceitacao, kIndAceitacao)
KIT_TO(TTpCredPresIBSZFM, TpCredPresIBSZFMToStr, kTpCredPresIBSZFM)
KIT_CONV(TtpALCZFMCBS, TpALCZFMCBSToStr, TryStrToTpALCZFMCBS, StrToTpALCZFMCBS, kTpALCZFMCBS)

#undef KIT_CONV
#undef KIT_TRY_FROM
#undef KIT_TO

TtpNFDebito StrToTpNFDebito(const QString& s)
{
  TtpNFDebito v{};
  if (!TryCode(kTpNFDebito, s, v)) detail::RaiseValorInvalido("TtpNFDebito", s);
  return v;
}

TTpCredPresIBSZFM StrToTpCredPresIBSZFM(const QString& s)
{
  TTpCredPresIBSZFM v{};
  if (!TryCode(kTpCredPresIBSZFM, s, v)) detail::RaiseValorInvalido("TTpCredPresIBSZFM", s);
  return v;
}

// ---- events
// ------------------------------------------------------------------------------------------------

namespace {
constexpr const char* kEventoCodigo[] = {
#define KIT_X(n, c) c,
    KIT_TIPO_EVENTO_LIST(KIT_X)
#undef KIT_X
};
constexpr const char* kEventoNome[] = {
#define KIT_X(n, c) #n,
    KIT_TIPO_EVENTO_LIST(KIT_X)
#undef KIT_X
};
static_assert(std::size(kEventoCodigo) == 96 && teCancVinculoPgto == 95);
} // namespace

QString TipoEventoNome(TKitTipoEvento v)
{
  return CodeAt(kEventoNome, unsigned(v));
}

QString TpEventoToStr(TKitTipoEvento v)
{
  return CodeAt(kEventoCodigo, unsigned(v));
}

QString TpEventoToNome(TKitTipoEvento v)
{
  switch (v) {
  case teautorizadoRedespIntermed:
    return QStringLiteral("AutorizadoRedespIntermed");
  case teautorizadoServMultimodal:
    return QStringLiteral("AutorizadoServMultimodal");
  case teCancSubst:
    return QStringLiteral("CancelamentoPorSubstituicao");
  case teVinculoPgto:
    return QStringLiteral("VinculoPagamento");
  default:
    break;
  }
  if (unsigned(v) >= std::size(kEventoNome)) return {};
  return QString::fromLatin1(kEventoNome[v] + 2);
}

// The NF-e reader of event codes (pcnConversaoNFe).
TKitTipoEvento StrToTpEventoNFe(bool& ok, const QString& s);

std::vector<TStrToTpEventoDFe>& StrToTpEventoDFeList()
{
  // The NF-e kind is registered before anything can read the list, whatever the link order.
  static std::vector<TStrToTpEventoDFe> list{{StrToTpEventoNFe, QStringLiteral("NFE")}};
  return list;
}

int StrToEnumeradoDFe(bool& ok, const QString& s, std::span<const char* const> codes,
                      std::span<const int> values)
{
  ok = false;
  const size_t n = std::min(codes.size(), values.size());
  for (size_t i = 0; i < n; ++i)
    if (detail::EqualsCI(s, codes[i])) {
      ok = true;
      return values[i];
    }
  return values.empty() ? -1 : values[0];
}

void RegistrarStrToTpEventoDFe(TStrToTpEvento parser, const QString& nomeDFe)
{
  const QString nome = nomeDFe.toUpper();
  auto& list = StrToTpEventoDFeList();
  for (const auto& e : list)
    if (e.NomeDFe == nome) return;
  list.push_back({parser, nome});
}

TKitTipoEvento StrToTpEventoDFe(bool& ok, const QString& s, const QString& nomeDFe)
{
  ok = false;
  const QString nome = nomeDFe.toUpper();
  for (const auto& e : StrToTpEventoDFeList())
    if (e.NomeDFe == nome && e.StrToTpEventoMethod) return e.StrToTpEventoMethod(ok, s);
  return teNaoMapeado;
}

// ---- schemas and Simples Nacional groups
// -------------------------------------------------------------------

TSchemaDFe StrToSchemaDFe(const QString& s)
{
  static constexpr const char* names[] = {
#define KIT_X(n) #n,
      KIT_SCHEMA_DFE_LIST(KIT_X)
#undef KIT_X
  };
  const qsizetype us = s.indexOf(QLatin1Char('_'));
  QString t = us >= 0 ? s.left(us) : s;
  if (!t.startsWith(QLatin1String("sch"))) t = QStringLiteral("sch") + t;
  for (size_t i = 0; i < std::size(names); ++i)
    if (t.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) return TSchemaDFe(i);
  throw EKitException(QStringLiteral("\"%1\" não é um valor TSchemaDFe válido.").arg(t));
}

QString CSOSNIcmsToGrupoSN(TCSOSNIcms v)
{
  switch (v) {
  case csosn101:
    return QStringLiteral("101");
  case csosn102:
  case csosn103:
  case csosn300:
  case csosn400:
    return QStringLiteral("102");
  case csosn201:
    return QStringLiteral("201");
  case csosn202:
  case csosn203:
    return QStringLiteral("202");
  case csosn500:
    return QStringLiteral("500");
  case csosn900:
    return QStringLiteral("900");
  default:
    return {};
  }
}

} // namespace kit
