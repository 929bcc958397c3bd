#include "fiscal/nfe/signing/KitDFeUtil.h"

#include "platform/rtl/AsciiCaixa.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"

#include <openssl/rand.h>

#include <array>

namespace kit {

namespace {

// The decimal text left-filled with "0" to the width; a longer text keeps its first characters.
QString ZeroFill(qint64 v, int width)
{
  const QString s = QString::number(v);
  return s.size() >= width ? s.left(width) : QString(width - s.size(), u'0') + s;
}

QString ZeroFillText(const QString& s, int width)
{
  return s.size() >= width ? s.left(width) : QString(width - s.size(), u'0') + s;
}

// Positions counted from 1; 0 when the piece is not all digits.
int NumeroEm(const QString& s, int pos, int len)
{
  const QString p = s.mid(pos - 1, len);
  if (!StrIsNumber(p)) return 0;
  bool ok = false;
  const int v = p.toInt(&ok);
  return ok ? v : 0;
}

constexpr std::array<int, 20> kExcluidos8 = {0,        11111111, 22222222, 33333333, 44444444,
                                             55555555, 66666666, 77777777, 88888888, 99999999,
                                             12345678, 23456789, 34567890, 45678901, 56789012,
                                             67890123, 78901234, 89012345, 90123456, 1234567};
constexpr std::array<int, 20> kExcluidos7 = {0,       1111111, 2222222, 3333333, 4444444, 5555555, 6666666,
                                             7777777, 8888888, 9999999, 1234567, 2345678, 3456789, 4567890,
                                             5678901, 6789012, 7890123, 8901234, 9012345, 123456};

// Module 11 over the characters, weights 2 to 9 from the right, each character worth its code minus 48
// (a digit its value, a letter of an alphanumeric CNPJ from 17 on); 0 when the remainder is 0 or 1.
int DigitoModulo11(const QString& s)
{
  int soma = 0, peso = 2;
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    soma += (s.at(i).unicode() - 48) * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int r = ((soma % 11) + 11) % 11;
  return r < 2 ? 0 : 11 - r;
}

// Uniform in [0, limite) from the cryptographic generator.
int Sorteia(uint32_t limite)
{
  const uint32_t teto = uint32_t((uint64_t(1) << 32) / limite * limite);
  for (;;) {
    uint32_t v = 0;
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&v), sizeof v) != 1)
      throw EKitDFeException(QStringLiteral("Gerador de números aleatórios indisponível"));
    if (uint64_t(v) < teto) return int(v % limite);
  }
}

} // namespace

bool ValidarCodigoDFe(int AcodigoDFe, int AnumeroDoDocumento, int ADigitos)
{
  if (AcodigoDFe == AnumeroDoDocumento) return false;
  if (ADigitos == 8)
    for (int c : kExcluidos8)
      if (c == AcodigoDFe) return false;
  if (ADigitos == 7)
    for (int c : kExcluidos7)
      if (c == AcodigoDFe) return false;
  return true;
}

int GerarCodigoDFe(int AnumeroDoDocumento, int ADigitos)
{
  // A count outside 1..9 would not fit the integer; such a caller gets 8 digits.
  const int n = ADigitos >= 1 && ADigitos <= 9 ? ADigitos : 8;
  uint32_t limite = 1;
  for (int i = 0; i < n; ++i) limite *= 10;
  limite -= 1; // the number written with n nines
  for (;;) {
    const int code = Sorteia(limite);
    if (ValidarCodigoDFe(code, AnumeroDoDocumento, n)) return code;
  }
}

QString GerarChaveAcesso(int AUF, TDateTime ADataEmissao, const QString& ACNPJ, int ASerie, int ANumero,
                         int ATipoEmissao, int ACodigo, int AModelo, int ACodigoSite)
{
  int codigo = ACodigo == -1 ? 0 : ACodigo;
  if (codigo == 0)
    codigo = GerarCodigoDFe(ANumero, 8);
  else if (codigo < -1)
    codigo = 0;

  int ano = 0, mes = 0, dia = 0;
  bv::DecodeDate(ADataEmissao, ano, mes, dia);

  QString chave;
  chave.reserve(44);
  chave += ZeroFill(AUF, 2);
  chave += ZeroFill(ano % 100, 2) + ZeroFill(mes, 2);
  // Letters in upper case, as the check digit reads them.
  chave += ZeroFillText(OnlyAlphaNum(ACNPJ).toUpper(), 14);
  chave += ZeroFill(AModelo, 2);
  chave += ZeroFill(ASerie, 3);
  chave += ZeroFill(ANumero, 9);
  chave += ZeroFill(ATipoEmissao, 1);
  if (ACodigoSite == -1)
    chave += ZeroFill(codigo, 8);
  else
    chave += ZeroFill(ACodigoSite, 1) + ZeroFill(codigo, 7);

  chave += QString::number(DigitoModulo11(chave));
  return chave;
}

bool CalcularDigitoChaveAcesso(const QString& AChave, int& Digito)
{
  Digito = 0;
  const QString chave = bv::MaiusculasAscii(ExtrairChaveAcesso(AChave));
  if (chave.size() != 43) return false;
  Digito = DigitoModulo11(chave);
  return true;
}

bool ValidarChaveAcesso(const QString& AChave)
{
  const QString chave = ExtrairChaveAcesso(AChave);
  if (chave.size() != 44) return false;
  int digito = 0;
  if (!CalcularDigitoChaveAcesso(chave.left(43), digito)) return false;
  const QChar ultimo = chave.at(43);
  if (!ultimo.isDigit() || ultimo.unicode() > u'9' || ultimo.unicode() - u'0' != digito) return false;
  if (!StrIsNumber(chave.left(2)) || !ValidarCodigoUF(chave.left(2).toInt())) return false;
  if (!ValidarPeriodoAAMM(chave.mid(2, 4))) return false;
  const QString doc = ExtrairCNPJCPFChaveAcesso(chave);
  return doc.size() == 11 ? ValidarCPF(doc) : ValidarCNPJ(doc);
}

QString ExtrairChaveAcesso(const QString& AChave)
{
  auto digito = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
  for (qsizetype i = 0; i + 1 < AChave.size(); ++i)
    if (digito(AChave.at(i)) && digito(AChave.at(i + 1))) return AChave.mid(i);
  return {};
}

QString ExtrairModeloChaveAcesso(const QString& AChave)
{
  return ExtrairChaveAcesso(AChave).mid(20, 2);
}

int ExtrairUFChaveAcesso(const QString& AChave)
{
  return NumeroEm(ExtrairChaveAcesso(AChave), 1, 2);
}

int ExtrairSerieChaveAcesso(const QString& AChave)
{
  const QString chave = ExtrairChaveAcesso(AChave);
  return chave.mid(20, 2) == u"59" ? NumeroEm(chave, 23, 9) : NumeroEm(chave, 23, 3);
}

int ExtrairTipoEmissaoChaveAcesso(const QString& AChave)
{
  const QString chave = ExtrairChaveAcesso(AChave);
  return chave.mid(20, 2) == u"59" ? 0 : NumeroEm(chave, 35, 1);
}

QString ExtrairCNPJCPFChaveAcesso(const QString& AChave)
{
  const QString chave = ExtrairChaveAcesso(AChave);
  const int modelo = NumeroEm(chave, 21, 2);
  const int serie = ExtrairSerieChaveAcesso(chave);
  const int tpEmis = ExtrairTipoEmissaoChaveAcesso(chave);
  const int marcador = NumeroEm(chave, 30, 1);
  bool cpf = false;
  switch (modelo) {
  case 55:
  case 65:
    cpf = (tpEmis == 3 && marcador == 2) || (tpEmis != 3 && serie >= 910 && serie <= 969);
    break;
  case 57: cpf = tpEmis == 3; break;
  case 58: cpf = serie >= 920 && serie <= 969; break;
  default: break;
  }
  return cpf ? chave.mid(9, 11) : chave.mid(6, 14);
}

int ExtrairCodigoChaveAcesso(const QString& AChave)
{
  const QString chave = ExtrairChaveAcesso(AChave);
  const QString m = chave.mid(20, 2);
  if (!StrIsNumber(m))
    throw bv::EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(m));
  switch (m.toInt()) {
  case 59: return NumeroEm(chave, 38, 6);
  case 62:
  case 66:
  case 99: return NumeroEm(chave, 37, 7);
  default: return NumeroEm(chave, 36, 8);
  }
}

int ExtrairDigitoChaveAcesso(const QString& AChave)
{
  const QString chave = ExtrairChaveAcesso(AChave);
  return chave.isEmpty() ? 0 : NumeroEm(chave, int(chave.size()), 1);
}

QString FormatarChaveAcesso(const QString& AChave)
{
  const QString chave = ExtrairChaveAcesso(AChave);
  QString r;
  r.reserve(chave.size() + chave.size() / 4);
  for (qsizetype i = 0; i < chave.size(); i += 4) {
    if (i > 0) r += u' ';
    r += chave.mid(i, 4);
  }
  return r;
}

QString FormatarNumeroDFe(const QString& ANumero)
{
  const QString n = ZeroFillText(ANumero.trimmed(), 9);
  return n.left(3) + u'.' + n.mid(3, 3) + u'.' + n.mid(6, 3);
}

QString FormatarIE(const QString& AIE, const QString& AUF)
{
  // The forms by state and number of digits; '#' stands for one digit. States whose registrations carry
  // no punctuation are not listed.
  struct Forma {
    const char* uf;
    const char* mascara;
  };
  static constexpr Forma formas[] = {
      {"AC", "##.###.###/###-##"}, {"AM", "##.###.###-#"},      {"BA", "######-##"},
      {"BA", "#######-##"},        {"CE", "########-#"},        {"DF", "###########-##"},
      {"GO", "##.###.###-#"},      {"MG", "###.###.###/####"},  {"MT", "##########-#"},
      {"PA", "##-######-#"},       {"PB", "########-#"},        {"PE", "#######-##"},
      {"PR", "########-##"},       {"RJ", "##.###.##-#"},       {"RN", "##.###.###-#"},
      {"RN", "##.#.###.###-#"},    {"RO", "#############-#"},   {"RR", "########-#"},
      {"RS", "###/#######"},       {"SC", "###.###.###"},       {"SE", "########-#"},
      {"SP", "###.###.###.###"},
  };
  QString digitos;
  for (const QChar c : AIE)
    if (c >= u'0' && c <= u'9')
      digitos += c;
    else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
      return AIE; // letters: not a number to punctuate
  const QString uf = AUF.trimmed().toUpper();
  for (const Forma& f : formas) {
    if (uf != QLatin1String(f.uf)) continue;
    const QString m = QString::fromLatin1(f.mascara);
    if (m.count(u'#') != digitos.size()) continue;
    QString r;
    qsizetype d = 0;
    for (const QChar c : m)
      r += c == u'#' ? digitos.at(d++) : c;
    return r;
  }
  return AIE;
}

} // namespace kit
