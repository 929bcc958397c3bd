#include "fiscal/nfe/signing/KitDFeUtil.h"

#include "fiscal/nfe/model/KitDFe.Signature.h"
#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitValidador.h"

#include <QCryptographicHash>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace kit {

namespace {

constexpr std::array<int, 29> kCodigosUF = {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25,
                                            41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17, 90, 91};
constexpr std::array<const char16_t*, 28> kSiglasUF = {
    u"AC", u"AL", u"AP", u"AM", u"BA", u"CE", u"DF", u"ES", u"GO", u"MA", u"MT", u"MS", u"MG", u"PA",
    u"PB", u"PR", u"PE", u"PI", u"RJ", u"RN", u"RS", u"RO", u"RR", u"SC", u"SP", u"SE", u"TO", u"EX"};
constexpr std::array<int, 9> kMunicipiosSemDV = {2201919, 2202251, 2201988, 2611533, 3117836,
                                                 3152131, 4305871, 5203939, 5203962};

// Ranges of the service list, both ends included.
constexpr std::array<std::pair<int, int>, 42> kItensServico = {{
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
    {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
    {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
    {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
    {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
    {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001},
}};

constexpr std::array<int, 254> kPaises = {
    9946, 132,  7560, 175,  230,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  728,
    736,  779,  809,  9950, 817,  833,  850,  876,  884,  2291, 906,  973,  990,  981,  1015, 1058, 1082,
    1112, 310,  1155, 1198, 1279, 1457, 1414, 1490, 1511, 1546, 1376, 1538, 7889, 1589, 1600, 1635, 5118,
    7412, 1651, 1694, 1732, 1775, 8885, 1830, 1872, 1902, 1937, 1961, 1988, 1953, 1996, 2003, 2321, 7838,
    2356, 2402, 6874, 2445, 2399, 2437, 2470, 2461, 2453, 2496, 2518, 7544, 2534, 2550, 2593, 8702, 2674,
    2712, 1619, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 1504, 3379, 3255,
    3298, 3344, 3310, 3417, 3450, 3514, 3557, 3573, 3611, 3654, 3727, 3697, 3751, 3794, 3832, 3867, 3913,
    3999, 1508, 3964, 4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499,
    4502, 4525, 4553, 4588, 4618, 4642, 4677, 3595, 4723, 4740, 4766, 4774, 4855, 4880, 4885, 4936, 930,
    4995, 4901, 5053, 4944, 4952, 4979, 4985, 5010, 5070, 5088, 5177, 5215, 5258, 5282, 5312, 5355, 5380,
    5428, 5487, 5568, 9970, 5665, 5738, 5754, 5780, 5800, 5452, 5762, 5860, 5894, 5932, 5991, 6033, 6114,
    6076, 9903, 6238, 6254, 6289, 6408, 6475, 6602, 6700, 6750, 6769, 6858, 6781, 6777, 6904, 6912, 6971,
    7102, 7153, 6955, 6980, 6998, 699,  7005, 7200, 7056, 7285, 7358, 7370, 7315, 7447, 7480, 7501, 7595,
    7600, 7641, 7676, 7706, 7722, 7765, 7803, 7919, 7820, 7951, 8001, 8109, 8052, 8150, 8206, 8230, 8249,
    8273, 8281, 8311, 8338, 8451, 8478, 5517, 8486, 8508, 8583, 8630, 8664, 8737, 8907, 6653, 8958};

int Digito(QChar c)
{
  return c.unicode() - u'0';
}

// Module-11 digit: weights from the right, from a rising to b and again from a; each character worth its
// code minus 48; 0 when the remainder is 0 or 1.
int Modulo11(const QString& s, int a, int b)
{
  int soma = 0, peso = a;
  for (qsizetype i = s.size() - 1; i >= 0; --i) {
    soma += (s.at(i).unicode() - 48) * peso;
    peso = peso == b ? a : peso + 1;
  }
  const int r = soma % 11;
  return r < 2 ? 0 : 11 - r;
}

int AnoCorrente2()
{
  return QDate::currentDate().year() % 100;
}

bool Ascii(QChar c, char16_t de, char16_t ate)
{
  return c.unicode() >= de && c.unicode() <= ate;
}

} // namespace

bool ValidarCodigoUF(int AUF)
{
  return std::find(kCodigosUF.begin(), kCodigosUF.end(), AUF) != kCodigosUF.end();
}

bool ValidarUF(const QString& AUF)
{
  return std::any_of(kSiglasUF.begin(), kSiglasUF.end(), [&](const char16_t* s) { return AUF == s; });
}

bool ValidarPeriodoAAMM(const QString& APeriodo)
{
  if (APeriodo.size() != 4 || !StrIsNumber(APeriodo)) return false;
  const int mes = APeriodo.mid(2, 2).toInt();
  return mes >= 1 && mes <= 12;
}

bool ValidarCNPJ(const QString& ADoc)
{
  return TKitValidador::ValidarCNPJ(ADoc).isEmpty();
}

bool ValidarCPF(const QString& ADoc)
{
  return TKitValidador::ValidarCPF(ADoc).isEmpty();
}

bool ValidarCNPJouCPF(const QString& ADoc)
{
  return TKitValidador::ValidarCNPJouCPF(ADoc).isEmpty();
}

bool ValidarInscricaoEstadual(const QString& AIE, const QString& AUF)
{
  return TKitValidador::ValidarIE(AIE, AUF).isEmpty();
}

bool ValidarInscricaoSUFRAMA(const QString& AInscricao)
{
  const QString d = OnlyNumber(AInscricao);
  if (d.size() < 9) return false;
  return Digito(d.at(8)) == Modulo11(d.left(8), 2, 9);
}

bool ValidarCodigoMunicipio(int AMun)
{
  if (AMun == 9999999) return true;
  const QString s = QString::number(AMun);
  for (int m : kMunicipiosSemDV)
    if (s.left(6) == QString::number(m).left(6)) return AMun == m;
  if (s.size() != 7 || !StrIsNumber(s)) return false;
  if (!ValidarCodigoUF(s.left(2).toInt()) || s.mid(2, 4) == u"0000") return false;
  static constexpr int kPesos[7] = {1, 2, 1, 2, 1, 2, 0};
  int soma = 0;
  for (int i = 0; i < 7; ++i) {
    const int p = Digito(s.at(i)) * kPesos[i];
    soma += p >= 10 ? p / 10 + p % 10 : p;
  }
  const int r = soma % 10;
  return Digito(s.at(6)) == (r == 0 ? 0 : 10 - r);
}

int16_t ValidarCodigoPais(int APais)
{
  // Looked up and checked in its four-digit form.
  const QString s = (QStringLiteral("0000") + QString::number(APais)).right(4);
  if (!StrIsNumber(s)) return -1;
  if (std::find(kPaises.begin(), kPaises.end(), s.toInt()) != kPaises.end()) return 1;
  const int soma = 4 * Digito(s.at(0)) + 3 * Digito(s.at(1)) + 2 * Digito(s.at(2));
  const int r = soma % 11;
  const int d4 = Digito(s.at(3));
  if (r < 2) return d4 == 0 ? 0 : -1;
  return d4 == 11 - r ? 0 : -1;
}

bool ValidarModeloNFReferenciada(int AModelo, double AVersao)
{
  return AVersao < 4.0 ? AModelo == 1 : (AModelo == 1 || AModelo == 2);
}

bool ValidarItemListaServico(int AItem)
{
  return std::any_of(kItensServico.begin(), kItensServico.end(), [&](const std::pair<int, int>& f) {
    return f.first > 0 && AItem >= f.first && AItem <= f.second;
  });
}

bool ValidarRegistroExportacao(const QString& AnRE)
{
  if (AnRE.isEmpty() || AnRE == u"000000000000") return true;
  if (AnRE.size() != 12 || !StrIsNumber(AnRE)) return false;
  const int y = AnoCorrente2();
  const int ano = AnRE.left(2).toInt();
  const int seq = AnRE.mid(9, 3).toInt();
  return ano >= y - 1 && ano <= y + 1 && seq >= 1 && seq <= 999;
}

bool ValidarAtoDrawback(const QString& AnDraw)
{
  QString d = OnlyNumber(AnDraw);
  if (d.size() == 11) d = d.mid(2, 9);
  if (d.size() != 9) return false;
  const int y = AnoCorrente2();
  const int ano = d.left(2).toInt();
  if (ano < y - 2 || ano > y + 2) return false;
  return Digito(d.at(8)) == Modulo11(d.left(8), 2, 9);
}

bool ValidarNumeroRECOPI(const QString& ANumero)
{
  const QString d = OnlyNumber(ANumero);
  if (d.size() != 20) return false;
  return Digito(d.at(18)) == Modulo11(d.left(18), 1, 18) && Digito(d.at(19)) == Modulo11(d.left(19), 1, 19);
}

bool ValidarCodigoNVE(const QString& ANVE)
{
  if (ANVE.size() != 6) return false;
  auto letra = [](QChar c) { return Ascii(c, u'A', u'Z') || Ascii(c, u'a', u'z'); };
  if (!letra(ANVE.at(0)) || !letra(ANVE.at(1))) return false;
  for (int i = 2; i < 6; ++i)
    if (!Ascii(ANVE.at(i), u'0', u'9')) return false;
  return true;
}

QString AjustarNumeroLogradouro(bool AAjustarTagNro, const QString& ANumero)
{
  const QString n = ANumero.trimmed();
  if (AAjustarTagNro && StrIsNumber(n) && n.size() < 3) return QString(3 - n.size(), u'0') + n;
  return n;
}

bool DeclaraUtf8(const QString& texto)
{
  const QString inicio = texto.left(50).toLower();
  const qsizetype enc = inicio.indexOf(QLatin1String("encoding"));
  return enc >= 0 && inicio.indexOf(QLatin1String("utf-8"), enc) > enc;
}

QString RemoveDeclaracao(QString texto)
{
  const qsizetype a = texto.indexOf(QLatin1String("<?"));
  const qsizetype b = a < 0 ? -1 : texto.indexOf(QLatin1String("?>"), a);
  if (a >= 0 && b > a) texto.remove(a, b + 2 - a);
  return texto;
}

bool XmlPossuiAssinatura(const QString& AXml)
{
  return AXml.contains(QLatin1String("<signature"), Qt::CaseInsensitive);
}

QString ExtrairGrupoDFeXml(const QString& AXml, const QString& AGrupo, const QString& ANameSpace)
{
  QString declaracao;
  const qsizetype ini = AXml.indexOf(QLatin1String("<?"));
  if (ini >= 0) {
    const qsizetype fim = AXml.indexOf(QLatin1String("?>"), ini);
    if (fim >= 0) declaracao = AXml.mid(ini, fim + 2 - ini);
  }
  const QString fechamento = QStringLiteral("</") + AGrupo + u'>';

  QString grupo;
  const QString abertura = u'<' + AGrupo + QStringLiteral(" xmlns");
  const qsizetype p = AXml.indexOf(abertura);
  if (p >= 0) {
    const qsizetype resto = p + abertura.size();
    qsizetype f = AXml.indexOf(fechamento, resto);
    if (f < 0) f = AXml.size();
    grupo = abertura + AXml.mid(resto, f - resto) + fechamento;
  } else {
    // By name, ignoring letter case and a namespace prefix.
    const QString nome = QRegularExpression::escape(AGrupo);
    const QRegularExpression inicio(QStringLiteral("<(?:[A-Za-z_][\\w.-]*:)?") + nome +
                                        QStringLiteral("(?:\\s[^>]*)?>"),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch mi = inicio.match(AXml);
    if (mi.hasMatch()) {
      const bool vazio = mi.captured(0).endsWith(QLatin1String("/>"));
      QString conteudo;
      if (!vazio) {
        const QRegularExpression termino(QStringLiteral("</(?:[A-Za-z_][\\w.-]*:)?") + nome +
                                             QStringLiteral("\\s*>"),
                                         QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch mf = termino.match(AXml, mi.capturedEnd(0));
        const qsizetype f = mf.hasMatch() ? mf.capturedStart(0) : AXml.size();
        conteudo = AXml.mid(mi.capturedEnd(0), f - mi.capturedEnd(0));
      }
      grupo = u'<' + AGrupo + QStringLiteral(" xmlns=\"") + ANameSpace + QStringLiteral("\">") + conteudo +
              fechamento;
    }
  }
  return grupo.isEmpty() ? QString() : declaracao + grupo;
}

QString CalcularHashCSRT(const QString& ACSRT, const QString& AChave)
{
  const QByteArray dados = (ACSRT + AChave).toLatin1();
  return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha1).toBase64());
}

QString GerarElementoSignature(const QString& AURI, bool AddX509Data, const QString& AIdSignature,
                               TSSLDgst ADigest, const QString& AIdSignatureValue, bool AC14NExclusivo)
{
  QString metodo, digest;
  switch (ADigest) {
  case dgstSHA256:
    metodo = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
    digest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
    break;
  case dgstSHA512:
    metodo = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
    digest = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
    break;
  default:
    metodo = QLatin1String(xmldsig::RsaSha1);
    digest = QLatin1String(xmldsig::Sha1);
    break;
  }
  const QString c14n = AC14NExclusivo ? QStringLiteral("http://www.w3.org/2001/10/xml-exc-c14n#")
                                      : QLatin1String(xmldsig::C14N);
  QString r;
  r.reserve(1024);
  r += QStringLiteral("<Signature xmlns=\"") + QLatin1String(xmldsig::Namespace) + u'"' + AIdSignature + u'>';
  r += QStringLiteral("<SignedInfo>");
  r += QStringLiteral("<CanonicalizationMethod Algorithm=\"") + c14n + QStringLiteral("\" />");
  r += QStringLiteral("<SignatureMethod Algorithm=\"") + metodo + QStringLiteral("\" />");
  r += QStringLiteral("<Reference URI=\"") + (AURI.isEmpty() ? QString() : u'#' + AURI) + QStringLiteral("\">");
  r += QStringLiteral("<Transforms>");
  r += QStringLiteral("<Transform Algorithm=\"") + QLatin1String(xmldsig::Enveloped) + QStringLiteral("\" />");
  r += QStringLiteral("<Transform Algorithm=\"") + c14n + QStringLiteral("\" />");
  r += QStringLiteral("</Transforms>");
  r += QStringLiteral("<DigestMethod Algorithm=\"") + digest + QStringLiteral("\" />");
  r += QStringLiteral("<DigestValue></DigestValue></Reference></SignedInfo>");
  r += QStringLiteral("<SignatureValue") + AIdSignatureValue + QStringLiteral("></SignatureValue>");
  r += QStringLiteral("<KeyInfo>");
  if (AddX509Data) r += QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>");
  r += QStringLiteral("</KeyInfo></Signature>");
  return r;
}

QString ExtrairURIAssinatura(const QString& AXml, const QString& AElemento, const QString& AAtributo)
{
  const QString atributo = AAtributo.isEmpty() ? QStringLiteral("Id") : AAtributo;
  qsizetype inicio = 0;
  if (!AElemento.isEmpty()) {
    inicio = AXml.indexOf(u'<' + AElemento);
    if (inicio < 0) return {};
  }
  const qsizetype a = AXml.indexOf(atributo + u'=', inicio);
  if (a < 0) return {};
  const qsizetype q1 = AXml.indexOf(u'"', a);
  if (q1 < 0) throw EKitDFeException(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
  const qsizetype q2 = AXml.indexOf(u'"', q1 + 1);
  if (q2 < 0) throw EKitDFeException(QStringLiteral("Não encontrei inicio do URI: aspas final"));
  return AXml.mid(q1 + 1, q2 - q1 - 1);
}

} // namespace kit
