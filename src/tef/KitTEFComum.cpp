/*
 * Turns the text of TEF payment responses into typed values and back. TKitTEFArquivo holds a
 * response as sorted "key = value" lines without repeats, TKitTEFLinha splits one line into
 * identification, sequence and information, and TKitInformacao converts that information to and
 * from numbers, amounts and dates. TKitTEFResp::LeArquivo clears the response, loads the lines and
 * only then calls ConteudoToProperty, which depends on them. Text is Unicode in memory and one
 * byte per character on disk, converted on load and save. File failures throw EKitTEFArquivo,
 * while a number or date that cannot be read becomes 0.
 */
#include "tef/KitTEFComum.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <limits>
#include <stdexcept>
#include <unistd.h>

namespace bv::tef {

namespace {
const QString kSeparador = QStringLiteral(" = ");

// Text that is not a whole number gives 0; only ok tells that apart from a real zero.
int64_t Inteiro(const QString& s, bool* ok = nullptr)
{
  bool k = false;
  const int64_t v = s.trimmed().toLongLong(&k);
  if (ok) *ok = k;
  return k ? v : 0;
}

// Accepts ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool EDigito(QChar c)
{
  return c >= u'0' && c <= u'9';
}

// Dropping the separators lets the date readers treat "15/03/2024" and "15032024" alike.
QString Digitos(const QString& s)
{
  QString r;
  for (QChar c : s)
    if (EDigito(c)) r += c;
  return r;
}

int AnoAtual()
{
  int a = 0, m = 0, d = 0;
  DecodeDate(Now(), a, m, d);
  return a;
}

// Date and time from their parts; 0 when they do not exist.
TDateTime DataHora(int ano, int mes, int dia, int hora, int minuto, int segundo)
{
  double d = 0, t = 0;
  if (!TryEncodeDate(ano, mes, dia, d) || !TryEncodeTime(hora, minuto, segundo, 0, t)) return 0;
  return d + t;
}

int Parte(const QString& s, qsizetype de, qsizetype n)
{
  return s.mid(de, n).toInt();
}

// Each letter of formato becomes a zero-padded number: Y takes four digits, the others two, and
// any letter not listed prints the seconds. For 5 March 2024, "DMY" gives "05032024".
QString Formata(TDateTime v, const char* formato)
{
  int a = 0, m = 0, d = 0, h = 0, n = 0, s = 0, ms = 0;
  DecodeDate(v, a, m, d);
  DecodeTime(v, h, n, s, ms);
  QString r;
  for (const char* c = formato; *c; ++c) {
    int valor = 0, largura = 2;
    switch (*c) {
    case 'Y': valor = a, largura = 4; break;
    case 'M': valor = m; break;
    case 'D': valor = d; break;
    case 'h': valor = h; break;
    case 'n': valor = n; break;
    default: valor = s; break;
    }
    r += QStringLiteral("%1").arg(valor, largura, 10, QLatin1Char('0'));
  }
  return r;
}

// The Western code page of the response files: Latin-1 with printing characters in 0x80..0x9F; the
// five codes it leaves free stand for themselves.
constexpr char16_t kAnsi80[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

QString DeAnsi(const QByteArray& b)
{
  QString r(b.size(), Qt::Uninitialized);
  for (qsizetype i = 0; i < b.size(); ++i) {
    const auto c = uchar(b[i]);
    r[i] = c >= 0x80 && c < 0xA0 ? QChar(kAnsi80[c - 0x80]) : QChar(c);
  }
  return r;
}

// A character the code page lacks becomes one "?".
QByteArray ParaAnsi(const QString& s)
{
  QByteArray r;
  r.reserve(s.size());
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t u = s[i].unicode();
    char c = '?';
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      c = char(u);
    } else if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      // Skips the low half of the pair, so a character outside the 16-bit range yields one "?"
      // instead of two.
      ++i;
    } else {
      for (int k = 0; k < 32; ++k)
        if (kAnsi80[k] == u) c = char(0x80 + k);
    }
    r += c;
  }
  return r;
}

// Makes sure written data reach the disk: the file, then its folder's entry.
bool SincronizaPasta(const QString& nomeArquivo)
{
  const QByteArray pasta = QFile::encodeName(QFileInfo(nomeArquivo).absolutePath());
  const int fd = ::open(pasta.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}
} // namespace

void ErroIndiceForaDoIntervalo()
{
  throw std::out_of_range("Argument out of range");
}

int TKitTEFParametros::IndexOfName(const QString& nome) const
{
  for (size_t i = 0; i < FPares.size(); ++i)
    if (FPares[i].first.compare(nome, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

QString TKitTEFParametros::Values(const QString& nome) const
{
  const int i = IndexOfName(nome);
  return i < 0 ? QString() : FPares[size_t(i)].second;
}

// An empty valor removes the pair, so a stored name never has an empty value through this method.
// Names match without regard to case, and an existing pair keeps its position and spelling.
void TKitTEFParametros::SetValues(const QString& nome, const QString& valor)
{
  const int i = IndexOfName(nome);
  if (valor.isEmpty()) {
    if (i >= 0) FPares.erase(FPares.begin() + i);
  } else if (i >= 0) {
    FPares[size_t(i)].second = valor;
  } else {
    FPares.emplace_back(nome, valor);
  }
}

const QString& TKitTEFParametros::Names(int index) const
{
  if (index < 0 || index >= Count()) ErroIndiceForaDoIntervalo();
  return FPares[size_t(index)].first;
}

const QString& TKitTEFParametros::ValueFromIndex(int index) const
{
  if (index < 0 || index >= Count()) ErroIndiceForaDoIntervalo();
  return FPares[size_t(index)].second;
}

QStringList TKitTEFParametros::Linhas() const
{
  QStringList r;
  for (const auto& [nome, valor] : FPares)
    r << nome + QLatin1Char('=') + valor;
  return r;
}

// Pads both parts to three digits, so 899 and 1 give "899-001". A longer identification is kept
// whole, but the sequence is cut to its first three characters.
QString ChaveTEF(int32_t identificacao, int16_t sequencia)
{
  return QStringLiteral("%1-%2")
      .arg(identificacao, 3, 10, QLatin1Char('0'))
      .arg(QStringLiteral("%1").arg(sequencia, 3, 10, QLatin1Char('0')).left(3));
}

int64_t TKitInformacao::AsInt64() const
{
  return Inteiro(AsString);
}

// The text is an amount in cents once commas and points are removed: "1.234,56" becomes 123456 and
// then 1234.56, while "5" is 0.05.
double TKitInformacao::AsFloat() const
{
  QString s = AsString.trimmed();
  s.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
  return double(Inteiro(s)) / 100.0;
}

// A value outside the 32-bit range becomes 0 rather than wrapping to an unrelated number.
int32_t TKitInformacao::AsInteger() const
{
  const int64_t v = AsInt64();
  return v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max() ? 0 : int32_t(v);
}

// Takes DDMMYYYY, or DDMMYY completed with the current century: in 2024, 2024 / 100 * 100 is 2000,
// so "150324" is 15 March 2024. Any other digit count, or a day that does not exist, gives 0.
TDateTime TKitInformacao::AsDate() const
{
  const QString s = Digitos(AsString);
  if (s.size() == 8) return DataHora(Parte(s, 4, 4), Parte(s, 2, 2), Parte(s, 0, 2), 0, 0, 0);
  if (s.size() == 6)
    return DataHora(AnoAtual() / 100 * 100 + Parte(s, 4, 2), Parte(s, 2, 2), Parte(s, 0, 2), 0, 0, 0);
  return 0;
}

TDateTime TKitInformacao::AsTime() const
{
  const QString s = Digitos(AsString);
  double t = 0;
  if (s.size() == 6 && TryEncodeTime(Parte(s, 0, 2), Parte(s, 2, 2), Parte(s, 4, 2), 0, t)) return t;
  return 0;
}

// The field is DDMMhhmmss and carries no year, so the current one is used. 29 February therefore
// gives 0 when the current year is not a leap year.
TDateTime TKitInformacao::AsTimeStamp() const
{
  const QString s = Digitos(AsString);
  if (s.size() != 10) return 0;
  return DataHora(AnoAtual(), Parte(s, 2, 2), Parte(s, 0, 2), Parte(s, 4, 2), Parte(s, 6, 2), Parte(s, 8, 2));
}

TDateTime TKitInformacao::AsTimeStampSQL() const
{
  const QString s = Digitos(AsString);
  if (s.size() != 14) return 0;
  return DataHora(Parte(s, 0, 4), Parte(s, 4, 2), Parte(s, 6, 2), Parte(s, 8, 2), Parte(s, 10, 2),
                  Parte(s, 12, 2));
}

void TKitInformacao::SetDate(TDateTime v)
{
  AsString = v.Val == 0 ? QString() : Formata(v, "DMY");
}

// Unlike the date setters, zero is not treated as empty here, because it is a valid time: midnight
// is written as "000000".
void TKitInformacao::SetTime(TDateTime v)
{
  AsString = Formata(v, "hns");
}

void TKitInformacao::SetTimeStamp(TDateTime v)
{
  AsString = v.Val == 0 ? QString() : Formata(v, "DMhns");
}

void TKitInformacao::SetTimeStampSQL(TDateTime v)
{
  AsString = v.Val == 0 ? QString() : Formata(v, "YMDhns");
}

void TKitInformacao::SetInteger(int64_t v)
{
  AsString = v == 0 ? QString() : QString::number(v);
}

void TKitInformacao::SetFloat(double v)
{
  const auto centavos = int64_t(std::llround(v * 100.0)); // half away from zero
  AsString = centavos == 0 ? QString() : QStringLiteral("%1").arg(centavos, 3, 10, QLatin1Char('0'));
}

void TKitTEFLinha::SetLinha(const QString& texto)
{
  if (texto == FLinha) return;
  FLinha = texto;
  // The added space lets a line whose trailing blank was lost, such as "899-001 =", still match
  // the separator; its information is then empty.
  const qsizetype p = (texto + QLatin1Char(' ')).indexOf(kSeparador);
  if (p < 0) {
    FInformacao.AsString.clear();
    FIdentificacao = 0;
    FSequencia = 0;
    return;
  }
  // Key and value keep only what the code page of the files holds.
  const QString chave = DeAnsi(ParaAnsi(texto.left(p)));
  FInformacao.AsString = DeAnsi(ParaAnsi(texto.mid(p + 3)));
  // The identification has at least three characters and runs to the hyphen when that comes later.
  // "899-001 = S" gives 899, 1 and "S"; "1234-001" gives 1234 and 1.
  const qsizetype h = std::max<qsizetype>(chave.indexOf(QLatin1Char('-')), 3);
  FIdentificacao = int32_t(Inteiro(chave.left(h)));
  FSequencia = int16_t(Inteiro(chave.mid(h + 1, 3)));
}

// The text given to SetLinha takes precedence; the key is rebuilt from the numbers only when there
// is no such text, and an identification of 0 then means no key.
QString TKitTEFLinha::Chave() const
{
  if (!FLinha.isEmpty()) {
    const qsizetype p = (FLinha + QLatin1Char(' ')).indexOf(kSeparador);
    return p < 0 ? QString() : FLinha.left(p);
  }
  return FIdentificacao != 0 ? ChaveTEF(FIdentificacao, FSequencia) : QString();
}

QString TKitTEFLinha::Linha() const
{
  if (!FLinha.isEmpty()) return FLinha;
  return FIdentificacao != 0 ? ChaveTEF(FIdentificacao, FSequencia) + kSeparador + FInformacao.AsString
                             : QString();
}

// The binary search needs FConteudo sorted by this same case-insensitive comparison, so new lines
// must enter through here. A line equal to a stored one, ignoring case, is dropped.
void TKitTEFArquivo::Insere(const QString& linha)
{
  const auto pos =
      std::lower_bound(FConteudo.begin(), FConteudo.end(), linha, [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
      });
  if (pos != FConteudo.end() && pos->compare(linha, Qt::CaseInsensitive) == 0) return;
  FConteudo.insert(pos, linha);
}

int TKitTEFArquivo::AchaLinha(const QString& chave) const
{
  // Including the separator in the prefix makes the whole key match: "899-10" does not find
  // "899-100 = ...".
  const QString prefixo = chave + kSeparador;
  for (int i = 0; i < FConteudo.size(); ++i)
    if (FConteudo[i].startsWith(prefixo)) return i;
  return -1;
}

// The old line is removed and the new one inserted, since a changed value can alter the line's
// place in the sort order. Empty information just deletes the field.
void TKitTEFArquivo::GravaInformacao(const QString& chave, const QString& informacao)
{
  const int i = AchaLinha(chave);
  if (i >= 0) FConteudo.removeAt(i);
  if (!informacao.isEmpty()) Insere(chave + kSeparador + informacao);
}

// The returned reference is to the shared FLinha, which the next LeLinha or GetLinha overwrites,
// so copy what must outlast that call. A missing key yields a line with that key and one blank as
// information, which the numeric and date conversions read as 0.
const TKitTEFLinha& TKitTEFArquivo::LeLinha(const QString& chave)
{
  const int i = AchaLinha(chave);
  FLinha.SetLinha(i >= 0 ? FConteudo[i] : chave + QStringLiteral(" =  "));
  return FLinha;
}

const TKitTEFLinha& TKitTEFArquivo::GetLinha(int index)
{
  if (index < 0 || index >= Count()) ErroIndiceForaDoIntervalo();
  FLinha.SetLinha(FConteudo[index]);
  return FLinha;
}

void TKitTEFArquivo::GravarArquivo(const QString& nomeArquivo, bool doFlushToDisk) const
{
  // With no lines nothing is written, and a file already under that name stays as it is.
  if (FConteudo.isEmpty()) return;
  QByteArray dados;
  for (const QString& l : FConteudo)
    dados += ParaAnsi(l) + "\r\n";
  const QString erro = QStringLiteral("Arquivo: %1 não gravado").arg(nomeArquivo);
  QSaveFile f(nomeArquivo);
  // QSaveFile normally writes a temporary file and renames it on commit, so readers never see half
  // a file. This fallback writes straight to the target when the temporary file cannot be created.
  f.setDirectWriteFallback(true);
  if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size()) throw EKitTEFArquivo(erro);
  // The data must reach the disk before commit renames the file; otherwise a power loss could
  // leave the final name pointing to incomplete content.
  if (doFlushToDisk && (!f.flush() || ::fsync(f.handle()) != 0)) {
    f.cancelWriting();
    throw EKitTEFArquivo(erro);
  }
  // Card data: readable by the owner only.
  if (::fchmod(f.handle(), S_IRUSR | S_IWUSR) != 0) {
    f.cancelWriting();
    throw EKitTEFArquivo(erro);
  }
  if (!f.commit()) throw EKitTEFArquivo(erro);
  // The rename lives in the folder, so it needs its own sync. A failure here throws although the
  // file has already been committed.
  if (doFlushToDisk && !SincronizaPasta(nomeArquivo)) throw EKitTEFArquivo(erro);
}

// Lines may end in LF or CRLF and blank ones are skipped. Insere sorts them and drops repeats, so
// the file's own order is not kept.
void TKitTEFArquivo::LeArquivo(const QString& nomeArquivo)
{
  Clear();
  QFile f(nomeArquivo);
  if (!f.exists() || !f.open(QIODevice::ReadOnly))
    throw EKitTEFArquivo(QStringLiteral("Arquivo: %1 não encontrado").arg(nomeArquivo));
  for (QByteArray l : f.readAll().split('\n')) {
    if (l.endsWith('\r')) l.chop(1);
    if (!l.isEmpty()) Insere(DeAnsi(l));
  }
}

// NSUCancelamento survives the reset; every other field returns to its default.
void TKitTEFRespCB::Clear()
{
  const QString nsuCancelamento = NSUCancelamento;
  *this = TKitTEFRespCB();
  NSUCancelamento = nsuCancelamento;
}

// Copies everything except NSUCancelamento, where the destination keeps its own value.
void TKitTEFRespCB::Assign(const TKitTEFRespCB& o)
{
  const QString nsuCancelamento = NSUCancelamento;
  *this = o;
  NSUCancelamento = nsuCancelamento;
}

void TKitTEFResp::Clear()
{
  Conteudo.Clear();
  TKitTEFRespCampos::operator=(TKitTEFRespCampos());
}

void TKitTEFResp::Assign(const TKitTEFResp& origem)
{
  if (&origem == this) return;
  Conteudo = origem.Conteudo;
  // Both totals belong to the destination and must be read before the copies below overwrite them;
  // they are put back afterwards.
  const double totalTitulos = CorrespBancarios.TotalTitulos;
  const double totalNaoPago = CorrespBancarios.TotalTitulosNaoPago;
  TKitTEFRespCampos::operator=(origem);
  CorrespBancarios.Assign(origem.CorrespBancarios);
  CorrespBancarios.TotalTitulos = totalTitulos;
  CorrespBancarios.TotalTitulosNaoPago = totalNaoPago;
  ConteudoToProperty();
}

// Handles only identification 899, selecting the property by sequence. Sequence 103 adds to
// ValorTotal, while the others replace their property, and unknown sequences are ignored.
void TKitTEFResp::ProcessarTipoInterno(const TKitTEFLinha& linha)
{
  if (linha.Identificacao() != 899) return;
  const TKitInformacao& i = linha.Informacao();
  switch (linha.Sequencia()) {
  case 1: CNFEnviado = i.AsString.toUpper() == u"S"; break;
  case 100: Header = i.AsString; break;
  case 101: ID = i.AsInteger(); break;
  case 102: DocumentoVinculado = i.AsString; break;
  case 103: ValorTotal += i.AsFloat(); break;
  case 104: Rede = i.AsString; break;
  case 105: Confirmar = i.AsString == u"True"; break;
  case 500: IdPagamento = i.AsInteger(); break;
  case 501: IdRespostaFiscal = i.AsInteger(); break;
  case 502: SerialPOS = i.AsString; break;
  case 503: Estabelecimento = i.AsString; break;
  default: break;
  }
}

void TKitTEFResp::LeArquivo(const QString& nomeArquivo)
{
  Clear();
  Conteudo.LeArquivo(nomeArquivo);
  ConteudoToProperty();
}

// FPAN is set first because both calculations read it. BIN and the last four digits are filled
// only when still empty, so values already present win over derived ones.
void TKitTEFResp::SetPAN(const QString& pan)
{
  if (pan == FPAN) return;
  FPAN = pan.trimmed();
  if (FPAN.isEmpty()) return;
  if (BIN.isEmpty()) BIN = CalcularBIN();
  if (NFCeSAT.UltimosQuatroDigitos.isEmpty()) NFCeSAT.UltimosQuatroDigitos = CalcularUltimosQuatroDigitos();
}

void TKitTEFResp::SetCNFEnviado(bool v)
{
  Conteudo.GravaInformacao(899, 1, v ? QStringLiteral("S") : QStringLiteral("N"));
  CNFEnviado = v;
}

// Removes at most one quote from each end, and each end independently, so an unpaired quote goes
// too.
QByteArray TKitTEFResp::RemoverAspas(const QByteArray& s)
{
  QByteArray r = s;
  if (r.startsWith('"')) r.remove(0, 1);
  if (r.endsWith('"')) r.chop(1);
  return r;
}

// Takes up to six leading digits. Fewer are accepted only in a masked number: "4111****1234" gives
// "4111", whereas "41111" gives an empty result.
QString TKitTEFResp::CalcularBIN() const
{
  qsizetype n = 0;
  while (n < FPAN.size() && n < 6 && EDigito(FPAN[n]))
    ++n;
  if (n < 6 && !FPAN.contains(QLatin1Char('*'))) return {};
  return FPAN.left(n);
}

// Counts digits backwards from the end and stops at the first other character: "****1234" gives
// "1234" and "***12" gives "12".
QString TKitTEFResp::CalcularUltimosQuatroDigitos() const
{
  qsizetype n = 0;
  while (n < FPAN.size() && n < 4 && EDigito(FPAN[FPAN.size() - 1 - n]))
    ++n;
  return FPAN.right(n);
}

int TKitTEFRespostas::Add(std::unique_ptr<TKitTEFResp> r)
{
  FItens.push_back(std::move(r));
  return Count() - 1;
}

// An index equal to Count() is allowed and appends.
void TKitTEFRespostas::Insert(int index, std::unique_ptr<TKitTEFResp> r)
{
  if (index < 0 || index > Count()) ErroIndiceForaDoIntervalo();
  FItens.insert(FItens.begin() + index, std::move(r));
}

// The list keeps ownership; the pointer is valid only until that item is deleted or replaced.
TKitTEFResp* TKitTEFRespostas::Objects(int index) const
{
  if (index < 0 || index >= Count()) ErroIndiceForaDoIntervalo();
  return FItens[size_t(index)].get();
}

void TKitTEFRespostas::SetObjects(int index, std::unique_ptr<TKitTEFResp> r)
{
  if (index < 0 || index >= Count()) ErroIndiceForaDoIntervalo();
  FItens[size_t(index)] = std::move(r);
}

void TKitTEFRespostas::Delete(int index)
{
  if (index < 0 || index >= Count()) ErroIndiceForaDoIntervalo();
  FItens.erase(FItens.begin() + index);
}

// Compares addresses, not contents, so an equal copy is not found and gives -1.
int TKitTEFRespostas::IndexOf(const TKitTEFResp* r) const
{
  for (size_t i = 0; i < FItens.size(); ++i)
    if (FItens[i].get() == r) return int(i);
  return -1;
}

QString TextoDeAnsi(const QByteArray& b)
{
  return DeAnsi(b);
}

QByteArray TextoParaAnsi(const QString& s)
{
  return ParaAnsi(s);
}

} // namespace bv::tef
