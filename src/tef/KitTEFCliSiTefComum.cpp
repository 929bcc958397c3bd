/*
 * Binds the CliSiTef library at run time, wraps its entry points in Qt types with logging, and
 * turns the answers it gives into response properties. Each wrapper first makes sure the library
 * is loaded, converts texts to ANSI, calls through the slot table and copies output buffers back
 * within their size. Status codes become messages through two translation tables. On the response
 * side, received bytes are escaped into numbered lines of the content, and a later pass un-escapes
 * those lines and rebuilds the properties, receipts and instalments from them.
 */
#include "tef/KitTEFCliSiTefComum.h"

#include "platform/os/bvBibliotecas.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"

#include <QRegularExpression>
#include <cctype>
#include <cstring>
#include <dlfcn.h>

namespace bv::tef {

namespace {
// The most instalments an answer can mean: the TEF service writes the count in two digits, and the
// request's own count is a byte.
constexpr int kMaxParcelas = 99;

using FConfigura = int32_t (*)(const char*, const char*, const char*, int16_t, const char*);
using FInicia = int32_t (*)(int32_t, const char*, const char*, const char*, const char*, const char*, const char*);
using FContinua = int32_t (*)(int32_t*, int32_t*, int16_t*, int16_t*, char*, int32_t, int32_t);
using FFinaliza = void (*)(int16_t, const char*, const char*, const char*, const char*);
using FMensagem = int32_t (*)(const char*);
using FPendentes = int32_t (*)(const char*, const char*);
using FValidaBarras = int32_t (*)(const char*, int16_t*);
using FEnviaRecebe = int32_t (*)(int16_t, int16_t, int16_t, const char*, int16_t, char*, int16_t, int16_t*, int16_t,
                                 const char*, const char*, const char*, const char*, int16_t);
using FSemArgumentos = int32_t (*)();
using FVersao = int32_t (*)(char*, char*);
using FDadoDireto = int32_t (*)(const char*, const char*, const char*, char*);
using FComSaida = int32_t (*)(const char*, char*);
using FSaida = int32_t (*)(char*);

// Load order; the slot of each entry point is its index here.
enum Slot {
  // These values index both fSlots and kEntradas, so a new entry point needs the same position in
  // the enum and in the table, and the loader's loop bound and the table size must grow with them.
  xConfiguraIntSiTefInterativoEx,
  xIniciaFuncaoSiTefInterativo,
  xContinuaFuncaoSiTefInterativo,
  xFinalizaFuncaoSiTefInterativo,
  xEscreveMensagemPermanentePinPad,
  xEscreveMensagemPinPad,
  xObtemQuantidadeTransacoesPendentes,
  xValidaCampoCodigoEmBarras,
  xEnviaRecebeSiTefDireto,
  xVerificaPresencaPinPad,
  xObtemVersao,
  xKeepAlivePinPad,
  xObtemDadoPinPadDiretoEx,
  xLeDigitoPinPad,
  xLeSimNaoPinPad,
  xObtemInformacoesPinPad
};
struct Entrada {
  const char* nome;
  bool obrigatoria;
};
// An entry marked false may be absent from the installed library: its slot stays null and its
// wrapper must test for that before calling. A missing entry marked true makes the load fail.
constexpr Entrada kEntradas[16] = {
    {"ConfiguraIntSiTefInterativoEx", true},   {"IniciaFuncaoSiTefInterativo", true},
    {"ContinuaFuncaoSiTefInterativo", true},   {"FinalizaFuncaoSiTefInterativo", true},
    {"EscreveMensagemPermanentePinPad", true}, {"EscreveMensagemPinPad", true},
    {"ObtemQuantidadeTransacoesPendentes", true}, {"ValidaCampoCodigoEmBarras", true},
    {"EnviaRecebeSiTefDireto", true},          {"VerificaPresencaPinPad", true},
    {"ObtemVersao", true},                     {"KeepAlivePinPad", false},
    {"ObtemDadoPinPadDiretoEx", false},        {"LeDigitoPinPad", false},
    {"LeSimNaoPinPad", false},                 {"ObtemInformacoesPinPad", false}};

// The compiler cannot check this cast against the library. The function type given must match the
// real C signature in arguments and return, or the call corrupts its parameters.
template <class F>
F Fn(void* p)
{
  return reinterpret_cast<F>(p);
}

// The returned array is a temporary that lives until the end of the full expression. Using
// constData() inside the call's argument list is therefore valid, but storing that pointer for
// later would leave it dangling.
QByteArray A(const QString& s)
{
  return TextoParaAnsi(s);
}

// The text of a buffer up to its first zero byte, never past its size, right-trimmed.
QString DoBuffer(const char* b, size_t tamanho)
{
  // The search for the zero byte is bounded, so a buffer the library filled completely is still
  // read only up to its size.
  const size_t n = strnlen(b, tamanho);
  QString s = TextoDeAnsi(QByteArray(b, qsizetype(n)));
  while (!s.isEmpty() && s.back().isSpace())
    s.chop(1);
  return s;
}
} // namespace

TKitTEFCliSiTefAPI::~TKitTEFCliSiTefAPI()
{
  // The handler is dropped before unloading so that the unload's log line cannot call into an
  // owner that may itself be in destruction.
  OnGravarLog = nullptr;
  UnLoadDLLFunctions();
}

void TKitTEFCliSiTefAPI::SetInicializada(bool v)
{
  if (v == fInicializada) return;
  v ? LoadDLLFunctions() : UnLoadDLLFunctions();
}

QString TKitTEFCliSiTefAPI::NomeCompleto() const
{
  const QString nome = QString::fromLatin1(kBibliotecaCliSiTef);
  // A bare name leaves the search for the library to the loader; with PathDLL set, only that
  // directory's file is asked for.
  if (PathDLL.isEmpty()) return nome;
  return PathDLL.endsWith(u'/') ? PathDLL + nome : PathDLL + u'/' + nome;
}

void TKitTEFCliSiTefAPI::RegistrarLogBiblioteca(const QString& linha)
{
  if (!OnGravarLog) return;
  bool tratado = false;
  OnGravarLog(linha, tratado);
}

void TKitTEFCliSiTefAPI::LevantarErroBiblioteca(const QString& msg)
{
  // A blank message returns normally instead of throwing, so an empty translation can be passed
  // straight in and means "no error".
  if (msg.trimmed().isEmpty()) return;
  RegistrarLogBiblioteca(QStringLiteral("EKitTEFCliSiTef: ") + msg);
  throw EKitTEFCliSiTef(msg);
}

// Fills the slot table entry by entry, opening the library when the first unresolved one is
// reached. fInicializada becomes true only after the whole table has been walked, so a mandatory
// entry that is missing leaves the object uninitialised and the next wrapper call tries again.
void TKitTEFCliSiTefAPI::LoadDLLFunctions()
{
  if (fInicializada) return;
  const QString nome = NomeCompleto();
  RegistrarLogBiblioteca(QStringLiteral("TKitTEFCliSiTefAPI.LoadDLLFunctions - ") + nome);
  for (int i = 0; i < 16; ++i) {
    // On a retry after a failed load, entries resolved earlier are kept and only the missing ones
    // are looked up.
    if (fSlots[i]) continue;
    const QString exportado = QString::fromLatin1(kEntradas[i].nome);
    RegistrarLogBiblioteca(QStringLiteral("   ") + exportado);
    if (!fHandle) {
      QString erro;
      // RTLD_NOW makes unresolved dependencies fail here rather than in the middle of a
      // transaction, and RTLD_LOCAL keeps the library's symbols out of the lookups of other
      // libraries.
      fHandle = PathDLL.isEmpty() ? os::CarregaBiblioteca(nome, &erro)
                                  : dlopen(nome.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    }
    fSlots[i] = fHandle ? dlsym(fHandle, kEntradas[i].nome) : nullptr;
    if (fSlots[i]) continue;
    const QString msg = (kEntradas[i].obrigatoria ? QStringLiteral("Erro ao carregar método \"%1\" da biblioteca: %2")
                                                  : QStringLiteral("Método não obrigatório: %1 não encontrado na biblioteca: %2"))
                            .arg(exportado, nome);
    // This throws, with a message that is never blank, so the line after it is reached only for
    // optional entries.
    if (kEntradas[i].obrigatoria) LevantarErroBiblioteca(msg);
    RegistrarLogBiblioteca(QStringLiteral("     ") + msg);
  }
  fInicializada = true;
}

void TKitTEFCliSiTefAPI::UnLoadDLLFunctions()
{
  if (!fInicializada) return;
  RegistrarLogBiblioteca(QStringLiteral("TKitTEFCliSiTefAPI.UnLoadDLLFunctions"));
  if (fHandle) dlclose(fHandle);
  fHandle = nullptr;
  // After dlclose the old addresses point to unmapped code. Clearing them also makes the next load
  // resolve every entry again, since the loader skips slots that are filled.
  std::fill(std::begin(fSlots), std::end(fSlots), nullptr);
  fInicializada = false;
}

int32_t TKitTEFCliSiTefAPI::ConfiguraIntSiTefInterativo(const QString& ip, const QString& loja, const QString& terminal,
                                                        int16_t configuraResultado, const QString& params)
{
  LoadDLLFunctions();
  // The values are given to one arg call, which substitutes them in a single pass; a "%2" inside a
  // parameter text is then logged as it is and not replaced by the next value.
  RegistrarLogBiblioteca(
      QStringLiteral("- ConfiguraIntSiTefInterativoEx - EnderecoIP:%1, CodigoLoja:%2, NumeroTerminal:%3, "
                     "ConfiguraResultado:%4, ParametrosAdicionais: %5")
          .arg(ip, loja, terminal, QString::number(configuraResultado), params));
  // The status is returned untouched. TraduzirErroInicializacao holds the messages for this call's
  // codes, and turning them into a failure is left to the caller.
  const int32_t r = Fn<FConfigura>(fSlots[xConfiguraIntSiTefInterativoEx])(
      A(ip).constData(), A(loja).constData(), A(terminal).constData(), configuraResultado,
      A(params).constData());
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r));
  return r;
}

int32_t TKitTEFCliSiTefAPI::IniciaFuncaoSiTefInterativo(int32_t modalidade, const QString& valor, const QString& cupom,
                                                        const QString& data, const QString& horario,
                                                        const QString& operador, const QString& params)
{
  LoadDLLFunctions();
  RegistrarLogBiblioteca(
      QStringLiteral(
          "- IniciaFuncaoSiTefInterativo - Modalidade:%1, Valor:%2, NumeroCuponFiscal:%3, DataFiscal:%4, "
          "Horario: %5, Operador: %6, ParamAdic: %7")
          .arg(QString::number(modalidade), valor, cupom, data, horario, operador, params));
  // The amount, date and time arrive already formatted as text and are only converted to ANSI
  // here, so their layout is the caller's responsibility.
  const int32_t r = Fn<FInicia>(fSlots[xIniciaFuncaoSiTefInterativo])(
      modalidade, A(valor).constData(), A(cupom).constData(), A(data).constData(), A(horario).constData(),
      A(operador).constData(), A(params).constData());
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r));
  return r;
}

// Runs one step of the interactive dialogue. The buffer works both ways: it carries the answer to
// the previous step in and the library's next data out, while the four references receive the next
// command, the field type and the length limits. The caller owns the buffer and must keep it valid
// for tamMaxBuffer bytes.
int32_t TKitTEFCliSiTefAPI::ContinuaFuncaoSiTefInterativo(int32_t& proximoComando, int32_t& tipoCampo,
                                                          int16_t& tamanhoMinimo, int16_t& tamanhoMaximo, char* buffer,
                                                          int32_t tamMaxBuffer, int32_t continuaNavegacao,
                                                          bool ocultarBuffer)
{
  LoadDLLFunctions();
  // A negative size is taken as zero, since converting it to size_t directly would give a huge
  // length and let DoBuffer read far past the buffer.
  const size_t tam = size_t(std::max(0, tamMaxBuffer));
  const QString oculto = QStringLiteral("********");
  // The text sent is saved before the call because the library may overwrite the buffer, and the
  // masking of the second log line compares against it.
  const QString enviado = DoBuffer(buffer, tam);
  RegistrarLogBiblioteca(QStringLiteral("- ContinuaFuncaoSiTefInterativo - Buffer: [") +
                         (ocultarBuffer ? oculto : enviado) +
                         QStringLiteral("], TamMaxBuffer: ") + QString::number(tamMaxBuffer) +
                         QStringLiteral(", ContinuaNavegacao: ") + QString::number(continuaNavegacao));
  const int32_t r = Fn<FContinua>(fSlots[xContinuaFuncaoSiTefInterativo])(
      &proximoComando, &tipoCampo, &tamanhoMinimo, &tamanhoMaximo, buffer, tamMaxBuffer, continuaNavegacao);
  // Whatever the library did, the buffer ends inside its size.
  if (tam > 0) buffer[tam - 1] = '\0';
  // A hidden answer the library left in the buffer is not logged after the call either.
  const QString recebido = DoBuffer(buffer, tam);
  // The received text is concatenated after the arg calls instead of being another argument, so a
  // "%1" in the library's text cannot disturb the format. With ocultarBuffer set, a text equal to
  // the one sent is masked, while a different one is new data and is logged.
  RegistrarLogBiblioteca(
      QStringLiteral(
          "  Ret: %1, ProximoComando: %2, TipoCampo: %3, TamanhoMinimo: %4, TamanhoMaximo: %5, Buffer: [")
          .arg(r)
          .arg(proximoComando)
          .arg(tipoCampo)
          .arg(tamanhoMinimo)
          .arg(tamanhoMaximo) +
      (ocultarBuffer && recebido == enviado ? oculto : recebido) + u']');
  return r;
}

// The library's function gives no status back, so nothing here tells the caller whether the
// finishing succeeded; the log holds only the request.
void TKitTEFCliSiTefAPI::FinalizaFuncaoSiTefInterativo(int16_t confirma, const QString& cupom, const QString& data,
                                                       const QString& hora, const QString& params)
{
  LoadDLLFunctions();
  RegistrarLogBiblioteca(
      QStringLiteral(
          "- FinalizaFuncaoSiTefInterativo - Confirma:%1, CupomFiscal:%2, DataFiscal:%3, HoraFiscal: %4, "
          "ParamAdic: %5")
          .arg(QString::number(confirma), cupom, data, hora, params));
  Fn<FFinaliza>(fSlots[xFinalizaFuncaoSiTefInterativo])(confirma, A(cupom).constData(), A(data).constData(),
                                                        A(hora).constData(), A(params).constData());
}

int32_t TKitTEFCliSiTefAPI::EscreveMensagemPinPad(const QString& mensagem)
{
  LoadDLLFunctions();
  if (!fSlots[xEscreveMensagemPinPad]) return -1;
  RegistrarLogBiblioteca(QStringLiteral("- EscreveMensagemPinPad( ") + mensagem + QStringLiteral(" )"));
  const int32_t r = Fn<FMensagem>(fSlots[xEscreveMensagemPinPad])(A(mensagem).constData());
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r));
  return r;
}

// Uses the entry for the permanent message, a different slot from EscreveMensagemPinPad, although
// both share the same signature and are easy to swap by mistake.
int32_t TKitTEFCliSiTefAPI::DefineMensagemPermanentePinPad(const QString& mensagem)
{
  LoadDLLFunctions();
  if (!fSlots[xEscreveMensagemPermanentePinPad]) return -1;
  RegistrarLogBiblioteca(QStringLiteral("- EscreveMensagemPermanentePinPad( ") + mensagem +
                         QStringLiteral(" )"));
  const int32_t r = Fn<FMensagem>(fSlots[xEscreveMensagemPermanentePinPad])(A(mensagem).constData());
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r));
  return r;
}

int32_t TKitTEFCliSiTefAPI::ObtemQuantidadeTransacoesPendentes(TDateTime data, const QString& cupom)
{
  LoadDLLFunctions();
  if (!fSlots[xObtemQuantidadeTransacoesPendentes]) return -1;
  // The date is formatted once, so the log and the library receive the same eight digits, for
  // example 20240305 for 5 March 2024.
  const QString d = FormatDateTime(QStringLiteral("yyyymmdd"), data);
  RegistrarLogBiblioteca(QStringLiteral("- ObtemQuantidadeTransacoesPendentes( ") + d + QStringLiteral(", ") +
                         cupom + QStringLiteral(" )"));
  const int32_t r =
      Fn<FPendentes>(fSlots[xObtemQuantidadeTransacoesPendentes])(A(d).constData(), A(cupom).constData());
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r));
  return r;
}

int32_t TKitTEFCliSiTefAPI::ObtemVersao(QString& v1, QString& v2)
{
  LoadDLLFunctions();
  // Both outputs are emptied before any early return, and are filled only on status 0, so a caller
  // never sees texts left from a previous query.
  v1.clear();
  v2.clear();
  if (!fSlots[xObtemVersao]) return -1;
  RegistrarLogBiblioteca(QStringLiteral("- ObtemVersao"));
  char b1[64] = {}, b2[64] = {};
  const int32_t r = Fn<FVersao>(fSlots[xObtemVersao])(b1, b2);
  const QString s1 = DoBuffer(b1, sizeof b1), s2 = DoBuffer(b2, sizeof b2);
  RegistrarLogBiblioteca(
      QStringLiteral("  Ret: %1, VersaoCliSiTef:%2, VersaoCliSiTefI:%3").arg(QString::number(r), s1, s2));
  if (r == 0) {
    v1 = s1;
    v2 = s2;
  }
  return r;
}

bool TKitTEFCliSiTefAPI::VerificaPresencaPinPad()
{
  LoadDLLFunctions();
  // KeepAlivePinPad is preferred when the library exports it, with the mandatory presence check as
  // the fallback. Both take no arguments and return an integer, which is why one cast serves
  // either.
  const bool keepAlive = fSlots[xKeepAlivePinPad] != nullptr;
  void* f = keepAlive ? fSlots[xKeepAlivePinPad] : fSlots[xVerificaPresencaPinPad];
  if (!f) return false;
  RegistrarLogBiblioteca(keepAlive ? QStringLiteral("- KeepAlivePinPad")
                                   : QStringLiteral("- VerificaPresencaPinPad"));
  const int32_t r = Fn<FSemArgumentos>(f)();
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r));
  // Only the value 1 counts as present; zero, negative codes and other positive values all mean no
  // pin pad.
  return r == 1;
}

// Sends a raw message and waits for the reply. A positive return is used as the number of bytes
// received, while zero or a negative status leaves dadosRx empty. Neither the message nor the
// reply is written to the log here.
int32_t TKitTEFCliSiTefAPI::EnviaRecebeSiTefDireto(int16_t rede, int16_t funcao, int16_t offset, const QString& dadosTx,
                                                   QString& dadosRx, int16_t* codigoResposta, int16_t tempo,
                                                   const QString& cupom, bool confirmar, const QString& operador)
{
  LoadDLLFunctions();
  dadosRx.clear();
  if (!fSlots[xEnviaRecebeSiTefDireto]) return -1;
  std::vector<char> rx(kTamanhoBufferDireto, '\0');
  const QByteArray tx = A(dadosTx);
  // Date and time are both formatted from this one instant, so a call made around midnight cannot
  // pair one day's date with the next day's time.
  const TDateTime agora = Now();
  const int32_t r = Fn<FEnviaRecebe>(fSlots[xEnviaRecebeSiTefDireto])(
      rede, funcao, offset, tx.constData(), int16_t(std::min<qsizetype>(tx.size() + 1, 32767)), rx.data(),
      int16_t(kTamanhoBufferDireto), codigoResposta, tempo, A(cupom).constData(),
      FormatDateTime(QStringLiteral("yyyymmdd"), agora).toLatin1().constData(),
      FormatDateTime(QStringLiteral("hhnnss"), agora).toLatin1().constData(), A(operador).constData(),
      int16_t(confirmar ? 1 : 0));
  // The reported length is limited to the buffer, so a count larger than the space offered cannot
  // cause a read past its end. DoBuffer then also stops at the first zero byte.
  const size_t n = r > 0 ? std::min<size_t>(size_t(r), rx.size()) : 0;
  dadosRx = DoBuffer(rx.data(), n);
  return r;
}

int32_t TKitTEFCliSiTefAPI::ValidaCampoCodigoEmBarras(const QString& dados, int16_t* tipo)
{
  LoadDLLFunctions();
  if (!fSlots[xValidaCampoCodigoEmBarras]) return -1;
  // The classification goes directly into the caller's tipo, and the return value is the library's
  // own status; -1 also stands for an entry that was not found.
  return Fn<FValidaBarras>(fSlots[xValidaCampoCodigoEmBarras])(A(dados).constData(), tipo);
}

// Asks the customer for a document or telephone number on the pin pad and returns only its digits.
// An absent entry, a type outside 1 to 3 or a non-zero status gives an empty text. No log line
// carries the answer.
QString TKitTEFCliSiTefAPI::ObtemDadoPinPadDiretoEx(int tipoDocumento, const QString& chave, const QString& ident)
{
  LoadDLLFunctions();
  // Indexed by tipoDocumento - 1: CPF, CNPJ and mobile number. The CNPJ is collected in two parts,
  // eight digits and then six, which is why its answer needs joining below.
  static const char* const kEntradasDado[] = {
      "011111DIGITE O CPF                    CONFIRME O CPF  |xxx.xxx.xxx-xx  ",
      ("020808CNPJ Entre os 8 digitos iniciais Confirma os 8 ?|xx.xxx.xxx/     0606CNPJ Entre os 6 digitos finais  "
       "Confirma os 6 ? |xxxx-xx         "),
      "011111NUMERO CELULAR                  CONFIRME NUMERO |(xx) xxxxx-xxxx  "};
  if (!fSlots[xObtemDadoPinPadDiretoEx] || tipoDocumento < 1 || tipoDocumento > 3) return {};
  char saida[1025] = {};
  const int32_t r = Fn<FDadoDireto>(fSlots[xObtemDadoPinPadDiretoEx])(
      A(chave).constData(), A(ident).constData(), kEntradasDado[tipoDocumento - 1], saida);
  if (r != 0) return {};
  // Only the first 23 characters matter: the four that are dropped plus the longest piece taken
  // below, 19.
  QString s = DoBuffer(saida, 23);
  if (tipoDocumento == 2) {
    s = s.mid(4, 19);
    // Removes the two characters that separate the two parts of the CNPJ. An answer
    // "abcd12345678ef000199" becomes "12345678ef000199" after the cut above and "12345678000199"
    // here.
    s.remove(8, 2);
    return s;
  }
  return s.mid(4, 14);
}

QString TKitTEFCliSiTefAPI::LeDigitoPinPad(const QString& msg)
{
  LoadDLLFunctions();
  if (!fSlots[xLeDigitoPinPad]) return {};
  RegistrarLogBiblioteca(QStringLiteral("- LeDigitoPinPad(") + msg + u')');
  char saida[64] = {};
  const int32_t r = Fn<FComSaida>(fSlots[xLeDigitoPinPad])(A(msg).constData(), saida);
  // At most six characters of the answer are used, although the buffer given to the library is
  // larger.
  const QString s = DoBuffer(saida, 6);
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r) +
                         QStringLiteral(", NumeroDigitado: ") + s);
  return r == 0 ? s : QString();
}

// The library's answer is returned raw, so the caller has to tell a reply from an error; -1 also
// covers a library without this optional entry.
int32_t TKitTEFCliSiTefAPI::LeSimNaoPinPad(const QString& msg)
{
  LoadDLLFunctions();
  if (!fSlots[xLeSimNaoPinPad]) return -1;
  RegistrarLogBiblioteca(QStringLiteral("- LeSimNaoPinPad(") + msg + u')');
  const int32_t r = Fn<FMensagem>(fSlots[xLeSimNaoPinPad])(A(msg).constData());
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r));
  return r;
}

int32_t TKitTEFCliSiTefAPI::ObtemInformacoesPinPad(QString& info)
{
  LoadDLLFunctions();
  info.clear();
  if (!fSlots[xObtemInformacoesPinPad]) return -1;
  RegistrarLogBiblioteca(QStringLiteral("- ObtemInformacoesPinPad"));
  char saida[1025] = {};
  const int32_t r = Fn<FSaida>(fSlots[xObtemInformacoesPinPad])(saida);
  const QString s = DoBuffer(saida, sizeof saida);
  RegistrarLogBiblioteca(QStringLiteral("  Ret: ") + QString::number(r) + QStringLiteral(", InfoPinPad: ") +
                         s);
  // The caller's text is filled only on success; on another status it stays empty, although what
  // the buffer held has been logged.
  if (r == 0) info = s;
  return r;
}

// Codes outside the table, 0 among them, give an empty text, which LevantarErroBiblioteca treats
// as nothing to raise. An unlisted failure therefore has to be noticed by its number.
QString TKitTEFCliSiTefAPI::TraduzirErroInicializacao(int32_t s)
{
  switch (s) {
  case 1: return QStringLiteral("Endereço IP inválido ou não resolvido");
  case 2: return QStringLiteral("Código da loja inválido");
  case 3: return QStringLiteral("Código de terminal inválido");
  case 6: return QStringLiteral("Erro na inicialização do TCP/IP");
  case 7: return QStringLiteral("Falta de memória");
  case 8: return QStringLiteral("Não encontrou a CliSiTef ou ela está com problemas na inicialização");
  case 10: return QStringLiteral("Erro de acesso na pasta CliSiTef");
  case 11: return QStringLiteral("Dados inválidos passados pela automação.");
  case 12: return QStringLiteral("Modo seguro não ativo");
  case 13: return QStringLiteral("Caminho da Biblioteca é inválido");
  default: return {};
  }
}

// Unlike the initialisation table, this one leaves only 0 without a text, so any other status
// becomes an error message. A positive status that is not a refusal must be handled before it gets
// here.
QString TKitTEFCliSiTefAPI::TraduzirErroTransacao(int32_t s)
{
  switch (s) {
  case 0: return {};
  case -1: return QStringLiteral("Módulo não inicializado");
  case -2: return QStringLiteral("Operação cancelada pelo operador");
  case -3: return QStringLiteral("Fornecido um código de função inválido");
  case -4: return QStringLiteral("Falta de memória para rodar a função");
  case -5: return QStringLiteral("Sem comunicação com o SiTef");
  case -6: return QStringLiteral("Operação cancelada pelo usuário no PinPad");
  case -8:
    return QStringLiteral("A CliSiTef não possui a implementação da função necessária, provavelmente está desatualizada");
  case -9:
    return QStringLiteral(
        "A automação chamou a rotina ContinuaFuncaoSiTefInterativo sem antes iniciar uma função iterativa");
  case -10: return QStringLiteral("Algum parâmetro obrigatório não foi passado pela automação comercial");
  case -12:
    return QStringLiteral("Erro na execução da rotina iterativa. Provavelmente o processo iterativo anterior não foi "
                          "executado até o final");
  case -13: return QStringLiteral("Documento fiscal não encontrado nos registros da CliSiTef.");
  case -15: return QStringLiteral("Operação cancelada pela automação comercial");
  case -20: return QStringLiteral("Parâmetro inválido passado para a função");
  case -21:
    return QStringLiteral(
        "Utilizada uma palavra proibida, por exemplo SENHA, para coletar dados em aberto no pinpad.");
  case -25: return QStringLiteral("Erro no Correspondente Bancário: Deve realizar sangria.");
  case -30: return QStringLiteral("Erro de acesso a arquivo");
  case -40: return QStringLiteral("Transação negada pelo SiTef");
  case -41: return QStringLiteral("Dados inválidos");
  case -43: return QStringLiteral("Problema na execução de alguma das rotinas no pinpad");
  case -50: return QStringLiteral("Transação não segura");
  case -100: return QStringLiteral("Result interno do módulo");
  default:
    // The sign separates the two fallbacks: -99 reads as an internal error of the routine (-99),
    // and 5 as a refusal by the authoriser (5).
    return s < 0 ? QStringLiteral("Erros detectados internamente pela rotina (%1)").arg(s)
                 : QStringLiteral("Negada pelo autorizador (%1)").arg(s);
  }
}

// ---- response record ----

bool TKitTEFRespCliSiTef::CampoRepetido(int32_t i)
{
  // Fields listed here may occur several times in one answer and are numbered from 1 by
  // GravaInformacao; the others go to sequence 0. ConteudoToProperty looks the numbered ones up by
  // that sequence, so both sides depend on this list.
  return i == 141 || i == 142 || (i >= 160 && i <= 164) || i == 211 || (i >= 600 && i <= 607) ||
         (i >= 611 && i <= 624) || i == 1319;
}

// Makes received bytes storable as one line of plain text: a line feed becomes \x0A and the byte
// E7 becomes \xE7. Receipts keep their line breaks this way, and DesEscapar restores them.
QString TKitTEFRespCliSiTef::Escapar(const QByteArray& b)
{
  QString r;
  r.reserve(b.size());
  for (const char ch : b) {
    // The unsigned cast is needed because a signed char holds accented ANSI letters as negative
    // numbers, which would be compared and printed wrongly.
    const auto c = uchar(ch);
    if (c < 32 || c > 127)
      r += QStringLiteral("\\x") + QString::number(c, 16).rightJustified(2, u'0').toUpper();
    else
      r += QChar(c);
  }
  return r;
}

// Reverses Escapar on the ANSI bytes. A backslash not followed by "x" and two hexadecimal digits
// is copied unchanged, so an incomplete sequence at the end of the text survives as it is.
QByteArray TKitTEFRespCliSiTef::DesEscapar(const QString& s)
{
  const QByteArray b = TextoParaAnsi(s);
  auto hexa = [](char c) { return std::isxdigit(uchar(c)) != 0; };
  QByteArray r;
  r.reserve(b.size());
  for (qsizetype i = 0; i < b.size(); ++i) {
    if (b[i] == '\\' && i + 3 < b.size() && b[i + 1] == 'x' && hexa(b[i + 2]) && hexa(b[i + 3])) {
      r += char(b.mid(i + 2, 2).toInt(nullptr, 16));
      // Together with the loop's own increment this skips the four characters of the sequence.
      i += 3;
      continue;
    }
    r += b[i];
  }
  return r;
}

void TKitTEFRespCliSiTef::GravaInformacao(int32_t identificacao, const QByteArray& informacao)
{
  int16_t seq = 0;
  if (CampoRepetido(identificacao)) {
    seq = 1;
    // Takes the first sequence whose stored value is blank: with 141-001 and 141-002 filled, the
    // next 141 goes to 141-003. The search stops at 999, so the sequence never exceeds three
    // digits.
    while (seq < 999 && !Conteudo.LeInformacao(identificacao, seq).AsString.trimmed().isEmpty())
      ++seq;
  }
  Conteudo.GravaInformacao(identificacao, seq, Escapar(informacao));
}

// Rebuilds the properties from the stored lines in one pass over them, then derives the
// confirmation flags and the instalments, which need values from several lines. It works equally
// on a fresh answer and on one read back from a file.
void TKitTEFRespCliSiTef::ConteudoToProperty()
{
  // The total is built by adding and subtracting, and the card flags are only ever set to true
  // below, so a second run without this reset would mix in the previous result.
  ValorTotal = 0;
  ImagemComprovante1aVia.clear();
  ImagemComprovante2aVia.clear();
  Debito = Credito = Voucher = Digitado = false;

  // The two-character break is tried first so that it counts as one; otherwise each such line end
  // would add an empty line to the receipt.
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
  auto linhas = [](const QString& v) {
    QStringList l = v.split(quebra);
    // A text ending in a break yields one empty last piece, which is dropped. An empty text yields
    // an empty list too, so it does not count as a receipt line.
    if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
    return l;
  };
  // Wraps text that is already un-escaped, so that the amount and date conversions of
  // TKitInformacao can be used on it.
  auto info = [](const QString& v) {
    TKitInformacao i;
    i.AsString = v;
    return i;
  };
  auto inteiro = [](const QString& s) { return StrToIntDef(s.trimmed(), 0); };
  // Values of other lines, un-escaped.
  auto valor = [this](int32_t id, int16_t seq) {
    return TextoDeAnsi(DesEscapar(Conteudo.LeInformacao(id, seq).AsString));
  };

  // Line 146 may add the line 899-103, which sorts after it and is visited too.
  for (int k = 0; k < Conteudo.Count(); ++k) {
    const TKitTEFLinha linha = Conteudo.GetLinha(k);
    const QString v = TextoDeAnsi(DesEscapar(linha.Informacao().AsString));
    const TKitInformacao iv = info(v);
    switch (linha.Identificacao()) {
    case 29: Digitado = v == u"True"; break;
    case 100: {
      ModalidadePagto = v;
      Finalizacao = v;
      // The first two digits give the card kind and the next two the payment form. "0203" sets
      // Credito, opParcelado and parcADM, while "01" alone sets Debito and, as the missing part
      // reads as 0, opAvista.
      switch (inteiro(v.left(2))) {
      case 1: Debito = true; break;
      case 2: Credito = true; break;
      case 3: Voucher = true; break;
      default: break;
      }
      const int t = inteiro(v.mid(2, 2));
      TipoOperacao = t == 0 ? opAvista : t == 1 ? opPreDatado : (t == 2 || t == 3) ? opParcelado : opOutras;
      if (t == 2) ParceladoPor = parcLoja;
      if (t == 3) ParceladoPor = parcADM;
      break;
    }
    case 101: ModalidadePagtoExtenso = v; break;
    case 102: ModalidadePagtoDescrita = v; break;
    case 105:
      DataHoraTransacaoComprovante = DataHoraTransacaoHost = DataHoraTransacaoLocal = iv.AsTimeStampSQL();
      break;
    case 106: IdCarteiraDigital = v; break;
    case 107: NomeCarteiraDigital = v; break;
    case 120: Autenticacao = v; break;
    case 121: ImagemComprovante1aVia = linhas(v); break;
    case 122: ImagemComprovante2aVia = linhas(v); break;
    case 123: TipoTransacao = inteiro(v); break;
    case 130:
      Saque = iv.AsFloat();
      ValorTotal += Saque;
      break;
    case 131: Instituicao = v; break;
    case 132: CodigoBandeiraPadrao = v; break;
    case 133: NSU_TEF = v; break;
    case 134: NSU = v; break;
    case 135: CodigoAutorizacaoTransacao = v; break;
    case 136: BIN = v; break;
    case 139: ValorEntradaCDC = iv.AsFloat(); break;
    case 140: DataEntradaCDC = iv.AsDate(); break;
    case 146:
      ValorOriginal = iv.AsFloat();
      if (ValorTotal == 0) {
        ValorTotal = ValorOriginal;
        Conteudo.GravaInformacao(899, 103, QStringLiteral("0"));
      }
      break;
    case 156: Rede = v; break;
    case 157: Estabelecimento = v; break;
    case 158: CodigoRedeAutorizada = v; break;
    case 161: IdPagamento = StrToInt(v.trimmed()); break;
    case 501: TipoPessoa = inteiro(v) != 0 ? 'F' : 'J'; break;
    case 502: DocumentoPessoa = v; break;
    case 504: TaxaServico = iv.AsFloat(); break;
    // Fields 505 and 511 both set the instalment count, so when an answer has both, the one
    // visited later prevails.
    case 505: QtdParcelas = inteiro(v); break;
    case 506: DataPreDatado = iv.AsDate(); break;
    case 511: QtdParcelas = inteiro(v); break;
    case 515: DataHoraTransacaoCancelada = iv.AsDate(); break;
    case 516: NSUTransacaoCancelada = v; break;
    case 527: DataVencimento = iv.AsDate(); break;
    case 584: QRCode = v; break;
    case 589: CodigoOperadoraCelular = v; break;
    case 590: NomeOperadoraCelular = v; break;
    case 591: ValorRecargaCelular = iv.AsFloat(); break;
    case 592: NumeroRecargaCelular = v; break;
    case 607: {
      // The value of this field is the sequence under which the title's other fields were stored:
      // "2" gathers 600-002, 601-002 and so on. Value 1 starts a new list, so running the
      // conversion again does not duplicate titles. Fields 611 to 624 are read by direct lookup,
      // so it does not matter that the loop has not reached them yet.
      const int s = inteiro(v);
      if (s == 1) CorrespBancarios.Clear();
      TKitTEFRespCB cb;
      cb.DataVencimento = info(valor(600, int16_t(s))).AsDate();
      cb.ValorPago = info(valor(601, int16_t(s))).AsFloat();
      cb.ValorOriginal = info(valor(602, int16_t(s))).AsFloat();
      cb.Acrescimo = info(valor(603, int16_t(s))).AsFloat();
      cb.Desconto = info(valor(604, int16_t(s))).AsFloat();
      cb.DataPagamento = info(valor(605, int16_t(s))).AsDate();
      cb.NSUTransacaoCB = valor(611, int16_t(s));
      cb.TipoDocumento = inteiro(valor(612, int16_t(s)));
      cb.NSUCancelamento = valor(623, int16_t(s));
      cb.Documento = valor(624, int16_t(s));
      CorrespBancarios.Add(cb);
      break;
    }
    case 609: CorrespBancarios.TotalTitulos = iv.AsFloat(); break;
    case 610: CorrespBancarios.TotalTitulosNaoPago = iv.AsFloat(); break;
    case 613:
      CMC7 = v;
      // The cheque number is cut from the full code, six characters starting at the twenty-first.
      Cheque = v.mid(20, 6);
      break;
    case 626: Banco = v; break;
    case 627: Agencia = v; break;
    case 628: AgenciaDC = v; break;
    case 629: Conta = v; break;
    case 630: ContaDC = v; break;
    case 950: NFCeSAT.CNPJCredenciadora = v; break;
    case 951: NFCeSAT.Bandeira = v; break;
    case 952: NFCeSAT.Autorizacao = v; break;
    case 953: NFCeSAT.CodCredenciadora = v; break;
    case 1002: NFCeSAT.DataExpiracao = v; break;
    case 1003: NFCeSAT.DonoCartao = v; break;
    case 1190: NFCeSAT.UltimosQuatroDigitos = v; break;
    case 2021: SetPAN(v); break;
    case 4029:
      Desconto = iv.AsFloat();
      // Relies on the lines being visited in ascending order, so that the lower-numbered lines
      // have already contributed to the total.
      ValorTotal -= Desconto;
      break;
    case 4153: CodigoPSP = v; break;
    case 4249: EndToEndID = v; break;
    // Everything not handled above, including the 899 lines, goes to the shared handling of
    // internal fields.
    default: ProcessarTipoInterno(linha); break;
    }
  }

  // The longer of the two copies counts, so an answer that brings only one of them still registers
  // as having a receipt.
  QtdLinhasComprovante = int32_t(std::max(ImagemComprovante1aVia.size(), ImagemComprovante2aVia.size()));
  // A stored 130 in 899-110 demands confirmation even without a receipt. Otherwise it takes at
  // least one receipt line, and 899-105 can veto it with "false" in any letter case; when that
  // line is absent, confirmation is required.
  if (Conteudo.LeInformacao(899, 110).AsInteger() == 130)
    Confirmar = true;
  else
    Confirmar = QtdLinhasComprovante >= 1 && Conteudo.LeInformacao(899, 105).AsString.toLower() != u"false";
  // Needs Confirmar and the line count computed just above. Any one sign is enough: a TEF NSU, a
  // pending confirmation or a receipt.
  Sucesso = !NSU_TEF.isEmpty() || Confirmar || QtdLinhasComprovante > 0;

  // Emptied even when no instalment follows, so none remains from an earlier run.
  Parcelas.Clear();
  if (QtdParcelas < 0 || QtdParcelas > kMaxParcelas) {
    // An answer that cannot mean it (a damaged file, a peer gone astray): no instalment is built from it.
    LogErro(QStringLiteral("TKitTEFRespCliSiTef.ConteudoToProperty"),
            QStringLiteral("quantidade de parcelas %1 recusada (máximo %2): a resposta fica sem parcelas")
                .arg(QtdParcelas)
                .arg(kMaxParcelas));
    QtdParcelas = 0;
  }
  if (QtdParcelas > 0) {
    // Rounding the share leaves a difference that the last instalment absorbs. For 100.00 in
    // three, parte is 33.33, dadoSemValor reaches 66.66 after two, and the third becomes 33.34.
    const double parte = RoundABNT(ValorTotal / QtdParcelas, 2);
    double dadoSemValor = 0;
    for (int i = 1; i <= QtdParcelas; ++i) {
      TKitTEFRespParcela p;
      const auto s = int16_t(i);
      if (i == 1) {
        p.Vencimento = info(valor(140, 1)).AsDate();
        p.Valor = info(valor(524, 1)).AsFloat();
      } else {
        p.Vencimento = double(info(valor(140, s)).AsDate()) + inteiro(valor(508, s));
        p.Valor = info(valor(525, s)).AsFloat();
      }
      p.NSUParcela = NSU;
      // A due date that was not informed falls 30 days after the host's date for each instalment
      // number, so the second is due after 60 days. TDateTime counts in days, which makes the
      // plain addition valid.
      if (double(p.Vencimento) <= 0) p.Vencimento = double(DataHoraTransacaoHost) + i * 30.0;
      // Only an instalment without an informed amount gets a computed one; an amount from the
      // answer is kept as it came.
      if (p.Valor <= 0) {
        p.Valor = i == QtdParcelas ? RoundABNT(ValorTotal - dadoSemValor, 2) : parte;
        dadoSemValor += parte;
      }
      Parcelas.Add(p);
    }
  }
}

} // namespace bv::tef
