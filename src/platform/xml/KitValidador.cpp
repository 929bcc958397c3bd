#include "platform/xml/KitValidador.h"

#include "platform/rtl/AsciiCaixa.h"

namespace kit {

namespace {
bool AllDigits(const QString& s)
{
  for (QChar c : s)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

bool AllSame(const QString& s)
{
  for (QChar c : s)
    if (c != s.at(0)) return false;
  return true;
}

// Module-11 digit over the character codes minus 48, weights 2..maxWeight repeating from the right.
int Modulo11(const QString& s, int maxWeight)
{
  int sum = 0, w = 2;
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    sum += (s.at(i).unicode() - '0') * w;
    w = w == maxWeight ? 2 : w + 1;
  }
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}
bool Alfanumerico(char16_t u)
{
  return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}
} // namespace

bool TKitValidador::LimparDocumento(const QString& texto, QString& documento)
{
  documento.clear();
  documento.reserve(texto.size());
  for (QChar c : texto) {
    const char16_t u = c.unicode();
    if (Alfanumerico(u)) documento += bv::MaiusculaAscii(c);
    else if (u != '.' && u != '/' && u != '-') {
      documento.clear();
      return false;
    }
  }
  return true;
}

QString TKitValidador::ValidarCPF(const QString& cpf)
{
  QString d;
  if (!LimparDocumento(cpf, d)) return QStringLiteral("CPF inválido");
  if (d.isEmpty()) return QStringLiteral("CPF não informado");
  if (d.size() != 11 || !AllDigits(d)) return QStringLiteral("CPF deve ter 11 dígitos");
  if (AllSame(d)) return QStringLiteral("CPF inválido");
  const int dv1 = Modulo11(d.left(9), 11);
  const int dv2 = Modulo11(d.left(9) + QChar('0' + dv1), 11);
  if (d.at(9).unicode() - '0' != dv1 || d.at(10).unicode() - '0' != dv2)
    return QStringLiteral("CPF inválido");
  return {};
}

QString TKitValidador::ValidarCNPJ(const QString& cnpj)
{
  QString d;
  if (!LimparDocumento(cnpj, d)) return QStringLiteral("CNPJ inválido");
  if (d.isEmpty()) return QStringLiteral("CNPJ não informado");
  if (d.size() != 14) return QStringLiteral("CNPJ deve ter 14 caracteres");
  for (qsizetype i = 0; i < 12; ++i) {
    const char16_t u = d.at(i).unicode();
    if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z'))) return QStringLiteral("CNPJ inválido");
  }
  if (!AllDigits(d.mid(12))) return QStringLiteral("CNPJ inválido");
  if (AllSame(d)) return QStringLiteral("CNPJ inválido");
  const int dv1 = Modulo11(d.left(12), 9);
  const int dv2 = Modulo11(d.left(12) + QChar('0' + dv1), 9);
  if (d.at(12).unicode() - '0' != dv1 || d.at(13).unicode() - '0' != dv2)
    return QStringLiteral("CNPJ inválido");
  return {};
}

QString TKitValidador::ValidarCNPJouCPF(const QString& documento)
{
  qsizetype n = 0;
  for (QChar c : documento)
    if (Alfanumerico(c.unicode())) ++n;
  return n <= 11 ? ValidarCPF(documento) : ValidarCNPJ(documento);
}

QString TKitValidador::ValidarDocumentoConsumidor(const QString& documento)
{
  QString d;
  if (!LimparDocumento(documento, d)) return QStringLiteral("O documento do consumidor tem caracteres inválidos.");
  bool letras = false;
  for (QChar c : d)
    letras = letras || (c >= u'A' && c <= u'Z');
  if (!letras || d.size() == 11) return {};
  if (d.size() == 14)
    return QStringLiteral("CNPJ com letras ainda não é aceito na NFC-e: o leiaute em uso (PL_010b_V1.30) só "
                          "aceita CNPJ numérico no destinatário e no QR Code.");
  return QStringLiteral("Identificação de estrangeiro com letras não é aceita na NFC-e: o QR Code da "
                        "contingência (leiaute PL_010b_V1.30) só aceita números no documento do consumidor.");
}

QString TKitValidador::ValidarGTIN(const QString& gtin)
{
  QString d = gtin;
  // A code of digits alone, as it nearly always comes, has nothing to drop.
  const bool digitos = AllDigits(d);
  if (!digitos) {
    d.remove(u'.').remove(u'/').remove(u'-');
    d = d.trimmed();
  }
  if (d.isEmpty()) return QStringLiteral("GTIN não pode ser vazio.");
  if (!digitos && !AllDigits(d)) return QStringLiteral("Código GTIN inválido, o código GTIN deve conter somente números.");
  if (!(d.size() == 8 || d.size() == 12 || d.size() == 13 || d.size() == 14))
    return QStringLiteral("Código GTIN inválido, o código GTIN deve ter 8, 12, 13 ou 14 caracteres.");
  int sum = 0;
  bool three = true;
  for (qsizetype i = d.size() - 2; i >= 0; --i) {
    sum += (d.at(i).unicode() - '0') * (three ? 3 : 1);
    three = !three;
  }
  const int dv = (10 - sum % 10) % 10;
  if (d.back().unicode() - '0' != dv) return QStringLiteral("Código GTIN inválido.");
  return {};
}

QString TKitValidador::FormatarCPF(const QString& cpf)
{
  QString d;
  if (!LimparDocumento(cpf, d)) return cpf;
  if (d.size() != 11) return d;
  return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}

QString TKitValidador::FormatarCNPJ(const QString& cnpj)
{
  QString d;
  if (!LimparDocumento(cnpj, d)) return cnpj;
  if (d.size() != 14) return d;
  return d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' + d.mid(8, 4) + u'-' + d.mid(12, 2);
}

} // namespace kit
