/*
 * Fills the IBS, CBS and IS tax structures of a document from its parsed XML, walking down one
 * group at a time. Each group reader receives a node that may be null and the structure to fill,
 * finds the child groups by tag and hands them to further readers, so the calls mirror the nesting
 * of the XML. Leaf values go through a few typed helpers, and number fields are checked in full
 * before they are converted. Amounts and totals are taken as the XML declares them; nothing is
 * summed or recalculated here. Error messages use the shared Documento text, so it has to be set
 * before reading for a message to name its document.
 */
#include "fiscal/nfe/xml/KitDFe.RTC.XmlReader.h"

#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

#include <QHash>
#include <limits>

namespace kit {

namespace {

// Keeps what follows the last colon, so "ns:gIBS" gives "gIBS"; a name without a colon comes back
// whole.
QString SemPrefixo(const QString& nome)
{
  const qsizetype c = nome.lastIndexOf(QLatin1Char(':'));
  return c < 0 ? nome : nome.mid(c + 1);
}

// Reads len ASCII digits from pos as a number, or gives -1 at the first other character, a value
// no year, month or day can have. The caller must make sure that pos + len lies inside the text,
// because at() does no recovery, and keep len small, because the int sum has no overflow check.
// Competencia does both by testing the length first.
int DigitosEm(const QString& s, qsizetype pos, qsizetype len)
{
  int n = 0;
  for (qsizetype i = pos; i < pos + len; ++i) {
    const char16_t u = s.at(i).unicode();
    if (u < '0' || u > '9') return -1;
    n = n * 10 + (u - '0');
  }
  return n;
}

// The most digits the schema's type of an integer field allows (0: no limit of its own).
int DigitosDoCampo(const QString& nome)
{
  // Built once, on the first call. The lookup is by the exact name, so callers pass the tag
  // without a namespace prefix; a field not listed gets 0 and is then bound only by the range of
  // its integer type.
  static const QHash<QString, int> digitos = {
      {QStringLiteral("cUF"), 2},          {QStringLiteral("cUFOrig"), 2},     {QStringLiteral("cNF"), 8},
      {QStringLiteral("mod"), 2},          {QStringLiteral("serie"), 3},       {QStringLiteral("nNF"), 9},
      {QStringLiteral("cMunFG"), 7},       {QStringLiteral("cMunFGIBS"), 7},   {QStringLiteral("cMun"), 7},
      {QStringLiteral("cDV"), 1},          {QStringLiteral("CEP"), 8},         {QStringLiteral("cPais"), 4},
      {QStringLiteral("cStat"), 4},        {QStringLiteral("cMsg"), 4},        {QStringLiteral("nItem"), 3},
      {QStringLiteral("tpViaTransp"), 2},  {QStringLiteral("tpIntermedio"), 1}, {QStringLiteral("nAdicao"), 3},
      {QStringLiteral("nSeqAdic"), 5},     {QStringLiteral("anoMod"), 4},      {QStringLiteral("anoFab"), 4},
      {QStringLiteral("tpVeic"), 2},       {QStringLiteral("espVeic"), 1},     {QStringLiteral("lota"), 3},
      {QStringLiteral("tpRest"), 1},       {QStringLiteral("cProdANP"), 9},    {QStringLiteral("nBico"), 3},
      {QStringLiteral("nBomba"), 3},       {QStringLiteral("nTanque"), 3},     {QStringLiteral("qVol"), 15},
      {QStringLiteral("qSelo"), 12},       {QStringLiteral("idCSRT"), 2},
  };
  return digitos.value(nome, 0);
}

// A number field's content that is not wholly a number is refused: an integer must be digits only, no more
// than its type allows (a letter, a sign or a point among them would be dropped, another number read; a
// point is the decimal separator in XML), a decimal must read whole as a number (or, written as digits with
// implied decimals, be digits only).
void ConfereNumero(const TKitXmlNode* no, TKitTipoCampo Tipo, int digitos)
{
  // An absent node and a blank one both pass: this check judges only content that is there, and
  // whether a field is required is not decided here.
  const QString s = no ? Trim(no->Content()) : QString();
  if (s.isEmpty()) return;
  bool ok;
  if (Tipo == tcInt || Tipo == tcInt64) {
    // A value past the field's width would read as 0: refused like any other non-number.
    const qlonglong n = s.toLongLong(&ok);
    // The width counts characters, leading zeros included: a serie of "1000" is refused (4 over
    // 3), and so is an nNF of "0000000012" (10 over 9) although its value is 12. The upper bound
    // matters for tcInt fields with a wide or no limit: "3000000000" fits the 15 digits of qVol,
    // but is accepted only when the field is read as tcInt64.
    ok = ok && StrIsNumber(s) && (digitos <= 0 || s.size() <= digitos) &&
         (Tipo == tcInt64 || n <= std::numeric_limits<int32_t>::max());
  } else if (no->FloatIsIntString) {
    // The text must be unchanged once everything but digits is removed, so "1250" passes and
    // "12.50" does not.
    ok = OnlyNumber(s) == s;
  } else {
    // Only the success of the parse counts; the value is dropped, and ObterConteudo does the real
    // conversion afterwards.
    double d;
    ok = TryStringToFloat(s, d);
  }
  // The message carries the bad text but not its place, which is why Numero runs this check inside
  // NoCampo.
  if (!ok) throw bv::EConvertError(QStringLiteral("'%1' não é um número válido").arg(s));
}

} // namespace

// ---- lookup and content ---------------------------------------------------------------------------------

TKitXmlNode* TDFeRTCXmlReader::Filho(const TKitXmlNode* ANode, const QString& nome)
{
  // Accepting null lets callers pass on the result of one lookup to the next reader without
  // testing it.
  return ANode ? ANode->FindAnyNs(nome) : nullptr;
}

// Looks at direct children only and returns the first match in their order, ignoring a prefix that
// is still part of the local name, so "x:chDFePagAnt" is found as "chDFePagAnt".
TKitXmlNode* TDFeRTCXmlReader::FilhoSemPrefixo(const TKitXmlNode* ANode, const QString& nome)
{
  if (!ANode) return nullptr;
  for (TKitXmlNode* c : ANode->Childrens())
    if (SemPrefixo(c->LocalName()) == nome) return c;
  return nullptr;
}

// Collects every direct child whose local name equals the tag exactly; one that still carries a
// prefix is passed over. A null node gives an empty array, so the callers' loops simply do not
// run.
TKitXmlNodeArray TDFeRTCXmlReader::Filhos(const TKitXmlNode* ANode, const QString& nome)
{
  TKitXmlNodeArray r;
  if (ANode)
    for (TKitXmlNode* c : ANode->Childrens())
      if (c->LocalName() == nome) r.Add(c);
  return r;
}

// The same collection as Filhos, with the prefix removed from each child's name before the
// comparison.
TKitXmlNodeArray TDFeRTCXmlReader::FilhosSemPrefixo(const TKitXmlNode* ANode, const QString& nome)
{
  TKitXmlNodeArray r;
  if (ANode)
    for (TKitXmlNode* c : ANode->Childrens())
      if (SemPrefixo(c->LocalName()) == nome) r.Add(c);
  return r;
}

// Text is taken as ObterConteudo gives it, with no check of length or content, unlike the number
// fields.
QString TDFeRTCXmlReader::Texto(const TKitXmlNode* ANode, const QString& nome) const
{
  return ObterConteudo(Filho(ANode, nome), tcStr).ToString();
}

// Takes the node apart from its name so that callers who locate the node in another way, by a
// second tag or without its prefix, get the same check. The name selects the digit limit and
// identifies the field for NoCampo. The check has to come before the conversion, which would
// otherwise drop stray characters and return a different number.
bv::Value TDFeRTCXmlReader::Numero(const TKitXmlNode* ANode, const TKitXmlNode* no, const QString& nome,
                                   TKitTipoCampo Tipo) const
{
  return NoCampo(ANode, nome, [&] {
    ConfereNumero(no, Tipo, DigitosDoCampo(nome));
    return ObterConteudo(no, Tipo);
  });
}

// Narrowing to 32 bits loses nothing, because ConfereNumero has already refused a tcInt value
// above 2147483647.
int TDFeRTCXmlReader::Inteiro(const TKitXmlNode* ANode, const QString& nome) const
{
  return Numero(ANode, Filho(ANode, nome), nome, tcInt).ToInt32();
}

// Values may go up to the 64-bit limit; a longer run of digits fails in toLongLong and is refused.
int64_t TDFeRTCXmlReader::Inteiro64(const TKitXmlNode* ANode, const QString& nome) const
{
  return Numero(ANode, Filho(ANode, nome), nome, tcInt64).ToInt64();
}

// The readers below pass tcDe4 for most rates and quantities and leave the type out for most
// amounts. The check itself is the same for all decimal types; the type matters to the conversion.
double TDFeRTCXmlReader::Decimal(const TKitXmlNode* ANode, const QString& nome, TKitTipoCampo Tipo) const
{
  return Numero(ANode, Filho(ANode, nome), nome, Tipo).ToDouble();
}

// Dates skip ConfereNumero and rely on ObterConteudo to convert them, still inside NoCampo so that
// a failure is tied to the field.
TDateTime TDFeRTCXmlReader::Data(const TKitXmlNode* ANode, const QString& nome, TKitTipoCampo Tipo) const
{
  return NoCampo(ANode, nome, [&] { return ObterConteudo(Filho(ANode, nome), Tipo).ToDateTime(); });
}

// Pairs a date the caller has already read with the zone text as written in the XML. The date is
// passed through unchanged; the zone is left at its default when the text has none or has it in
// another form.
TFusoLido TDFeRTCXmlReader::Fuso(const TKitXmlNode* ANode, const QString& nome, TDateTime lido) const
{
  TFusoLido f;
  f.Lido = lido;
  const QString s = Texto(ANode, nome);
  // A value without a time part has no zone, and its last characters would be pieces of the date.
  if (!s.contains(u'T')) return f;
  if (s.endsWith(u'Z')) {
    f.Fuso = QStringLiteral("Z");
    return f;
  }
  // A numeric zone takes exactly six characters: a text ending in "T08:30:00-03:00" gives
  // "-03:00", while one ending in "T08:30:00" gives ":30:00", which the sign test below rejects.
  const QString z = s.right(6);
  const auto digito = [](QChar c) { return c >= u'0' && c <= u'9'; };
  // The length test must stay first: it guarantees that z has six characters before they are
  // indexed.
  if (s.size() > 6 && (z[0] == u'+' || z[0] == u'-') && digito(z[1]) && digito(z[2]) && z[3] == u':' &&
      digito(z[4]) && digito(z[5]))
    f.Fuso = z;
  return f;
}

// Reads a year and month as the first day of that month: "2026-03" becomes "2026-03-01". The field
// is required wherever this is called, since an empty value leaves just "-01" and raises. NoCampo
// is not used here, so the exception puts Local in front of the message itself, and the value it
// quotes includes the added "-01".
TDateTime TDFeRTCXmlReader::Competencia(const TKitXmlNode* ANode, const QString& nome) const
{
  const QString s = Texto(ANode, nome) + QStringLiteral("-01");
  double d = 0;
  // The length is tested first so that the fixed positions below exist. It also refuses a
  // one-digit month, as "2026-3" makes 9 characters; "2026-13" passes the shape and is stopped by
  // TryEncodeDate.
  if (s.size() != 10 || s.at(4) != QLatin1Char('-') || s.at(7) != QLatin1Char('-') ||
      !bv::TryEncodeDate(DigitosEm(s, 0, 4), DigitosEm(s, 5, 2), DigitosEm(s, 8, 2), d))
    throw bv::EConvertError(Local(ANode, nome) + QStringLiteral("'%1' não é uma data válida").arg(s));
  return TDateTime(d);
}

// Builds the place of a field for error messages by climbing from its group to the top and putting
// each step in front. For vBC inside the IBSCBS group of item 2, with Documento empty, it gives
// "Campo det[nItem=2]/imposto/IBSCBS/vBC: ". With a null node only the field's own name appears.
QString TDFeRTCXmlReader::Local(const TKitXmlNode* ANode, const QString& nome) const
{
  QString caminho = nome;
  // Up to the document's group (infNFe), or to the root, which are left out.
  for (const TKitXmlNode* n = ANode; n && n->Parent() && n->LocalName() != QLatin1String("infNFe"); n = n->Parent()) {
    QString passo = SemPrefixo(n->LocalName());
    // The item number is what tells repeated groups apart, so a step that has the attribute shows
    // it.
    if (const TKitXmlAttribute* item = n->Attributes(QStringLiteral("nItem")))
      passo += QStringLiteral("[nItem=%1]").arg(ObterConteudoAtributo(item));
    caminho = passo + QLatin1Char('/') + caminho;
  }
  return (Documento.isEmpty() ? QStringLiteral("Campo ") : QStringLiteral("Documento %1, campo ").arg(Documento)) +
         caminho + QStringLiteral(": ");
}

// ---- IBS and CBS of an item -----------------------------------------------------------------------------

void TDFeRTCXmlReader::Ler_IBSCBS(const TKitXmlNode* ANode, TIBSCBS& g)
{
  // An absent group leaves g exactly as it was, without resetting it, and the readers below follow
  // the same rule. To reuse a structure for another item, the caller has to clear it first, or
  // values of the earlier item remain.
  if (!ANode) return;
  // Codes with a list of accepted values go through Estrito together with their converter, while
  // cClassTrib is kept as plain text.
  g.CST = Estrito(StrToCSTIBSCBS, ANode, QStringLiteral("CST"));
  g.cClassTrib = Texto(ANode, QStringLiteral("cClassTrib"));
  g.indDoacao = Estrito(StrToIndicadorEx, ANode, QStringLiteral("indDoacao"));
  Ler_gIBSCBS(Filho(ANode, QStringLiteral("gIBSCBS")), g.gIBSCBS);
  Ler_gIBSCBSMono(Filho(ANode, QStringLiteral("gIBSCBSMono")), g.gIBSCBSMono);
  Ler_gTransfCred(Filho(ANode, QStringLiteral("gTransfCred")), g.gTransfCred);
  Ler_gAjusteCompet(Filho(ANode, QStringLiteral("gAjusteCompet")), g.gAjusteCompet);
  Ler_gEstornoCred(Filho(ANode, QStringLiteral("gEstornoCred")), g.gEstornoCred);
  Ler_gCredPresOper(Filho(ANode, QStringLiteral("gCredPresOper")), g.gCredPresOper);
  Ler_gCredPresIBSZFM(Filho(ANode, QStringLiteral("gCredPresIBSZFM")), g.gCredPresIBSZFM);
}

// vIBS is the declared total of the state and municipal parts; it is not compared with the vIBSUF
// and vIBSMun read below it.
void TDFeRTCXmlReader::Ler_gIBSCBS(const TKitXmlNode* ANode, TgIBSCBS& g)
{
  if (!ANode) return;
  g.vBC = Decimal(ANode, QStringLiteral("vBC"));
  g.vIBS = Decimal(ANode, QStringLiteral("vIBS"));
  Ler_gIBSUF(Filho(ANode, QStringLiteral("gIBSUF")), g.gIBSUF);
  Ler_gIBSMun(Filho(ANode, QStringLiteral("gIBSMun")), g.gIBSMun);
  Ler_gCBS(Filho(ANode, QStringLiteral("gCBS")), g.gCBS);
  Ler_gTribRegular(Filho(ANode, QStringLiteral("gTribRegular")), g.gTribRegular);
  Ler_gTribCompraGov(Filho(ANode, QStringLiteral("gTribCompraGov")), g.gTribCompraGov);
}

// Shares its layout with the municipal and CBS groups: a rate, the three optional adjustments
// gDif, gDevTrib and gRed, and the resulting amount. The adjustments use the same tags in all
// three, so one reader for each serves them all, and a change there affects all three taxes.
void TDFeRTCXmlReader::Ler_gIBSUF(const TKitXmlNode* ANode, TgIBSUFValores& g)
{
  if (!ANode) return;
  g.pIBSUF = Decimal(ANode, QStringLiteral("pIBSUF"), tcDe4);
  Ler_gDif(Filho(ANode, QStringLiteral("gDif")), g.gDif);
  Ler_gDevTrib(Filho(ANode, QStringLiteral("gDevTrib")), g.gDevTrib);
  Ler_gRed(Filho(ANode, QStringLiteral("gRed")), g.gRed);
  g.vIBSUF = Decimal(ANode, QStringLiteral("vIBSUF"));
}

void TDFeRTCXmlReader::Ler_gIBSMun(const TKitXmlNode* ANode, TgIBSMunValores& g)
{
  if (!ANode) return;
  g.pIBSMun = Decimal(ANode, QStringLiteral("pIBSMun"), tcDe4);
  Ler_gDif(Filho(ANode, QStringLiteral("gDif")), g.gDif);
  Ler_gDevTrib(Filho(ANode, QStringLiteral("gDevTrib")), g.gDevTrib);
  Ler_gRed(Filho(ANode, QStringLiteral("gRed")), g.gRed);
  g.vIBSMun = Decimal(ANode, QStringLiteral("vIBSMun"));
}

// Like the two IBS groups, with gALCZFMCBS as an extra group that only CBS has.
void TDFeRTCXmlReader::Ler_gCBS(const TKitXmlNode* ANode, TgCBSValores& g)
{
  if (!ANode) return;
  g.pCBS = Decimal(ANode, QStringLiteral("pCBS"), tcDe4);
  Ler_gDif(Filho(ANode, QStringLiteral("gDif")), g.gDif);
  Ler_gDevTrib(Filho(ANode, QStringLiteral("gDevTrib")), g.gDevTrib);
  Ler_gRed(Filho(ANode, QStringLiteral("gRed")), g.gRed);
  Ler_gALCZFMCBS(Filho(ANode, QStringLiteral("gALCZFMCBS")), g.gALCZFMCBS);
  g.vCBS = Decimal(ANode, QStringLiteral("vCBS"));
}

void TDFeRTCXmlReader::Ler_gDif(const TKitXmlNode* ANode, TgDif& g)
{
  if (!ANode) return;
  g.pDif = Decimal(ANode, QStringLiteral("pDif"), tcDe4);
  g.vDif = Decimal(ANode, QStringLiteral("vDif"));
}

void TDFeRTCXmlReader::Ler_gDevTrib(const TKitXmlNode* ANode, TgDevTrib& g)
{
  if (!ANode) return;
  g.pDevTrib = Decimal(ANode, QStringLiteral("pDevTrib"), tcDe4);
  g.vDevTrib = Decimal(ANode, QStringLiteral("vDevTrib"));
}

// Both fields are rates, the reduction and the rate left after it; the second is read as declared
// and not worked out from the first.
void TDFeRTCXmlReader::Ler_gRed(const TKitXmlNode* ANode, TgRed& g)
{
  if (!ANode) return;
  g.pRedAliq = Decimal(ANode, QStringLiteral("pRedAliq"), tcDe4);
  g.pAliqEfet = Decimal(ANode, QStringLiteral("pAliqEfet"), tcDe4);
}

// pAliqEfetRegCBS and vTribRegCBS also occur as tags in gTribRegular, but they are stored in
// separate structures and one does not fill the other.
void TDFeRTCXmlReader::Ler_gALCZFMCBS(const TKitXmlNode* ANode, TgALCZFMCBS& g)
{
  if (!ANode) return;
  g.tpALCZFMCBS = Estrito(StrToTpALCZFMCBS, ANode, QStringLiteral("tpALCZFMCBS"));
  g.nProcSuframa = Texto(ANode, QStringLiteral("nProcSuframa"));
  g.pAliqEfetRegCBS = Decimal(ANode, QStringLiteral("pAliqEfetRegCBS"), tcDe4);
  g.vTribRegCBS = Decimal(ANode, QStringLiteral("vTribRegCBS"));
}

// Holds a second classification with its own code and three pairs of rate and amount, for state
// IBS, municipal IBS and CBS. It does not replace the CST read at the top of the item.
void TDFeRTCXmlReader::Ler_gTribRegular(const TKitXmlNode* ANode, TgTribRegular& g)
{
  if (!ANode) return;
  g.CSTReg = Estrito(StrToCSTIBSCBS, ANode, QStringLiteral("CSTReg"));
  g.cClassTribReg = Texto(ANode, QStringLiteral("cClassTribReg"));
  g.pAliqEfetRegIBSUF = Decimal(ANode, QStringLiteral("pAliqEfetRegIBSUF"), tcDe4);
  g.vTribRegIBSUF = Decimal(ANode, QStringLiteral("vTribRegIBSUF"));
  g.pAliqEfetRegIBSMun = Decimal(ANode, QStringLiteral("pAliqEfetRegIBSMun"), tcDe4);
  g.vTribRegIBSMun = Decimal(ANode, QStringLiteral("vTribRegIBSMun"));
  g.pAliqEfetRegCBS = Decimal(ANode, QStringLiteral("pAliqEfetRegCBS"), tcDe4);
  g.vTribRegCBS = Decimal(ANode, QStringLiteral("vTribRegCBS"));
}

void TDFeRTCXmlReader::Ler_gTribCompraGov(const TKitXmlNode* ANode, TgTribCompraGov& g)
{
  if (!ANode) return;
  g.pAliqIBSUF = Decimal(ANode, QStringLiteral("pAliqIBSUF"), tcDe4);
  g.vTribIBSUF = Decimal(ANode, QStringLiteral("vTribIBSUF"));
  g.pAliqIBSMun = Decimal(ANode, QStringLiteral("pAliqIBSMun"), tcDe4);
  g.vTribIBSMun = Decimal(ANode, QStringLiteral("vTribIBSMun"));
  g.pAliqCBS = Decimal(ANode, QStringLiteral("pAliqCBS"), tcDe4);
  g.vTribCBS = Decimal(ANode, QStringLiteral("vTribCBS"));
}

// ---- single-phase taxation ------------------------------------------------------------------------------

void TDFeRTCXmlReader::Ler_gIBSCBSMono(const TKitXmlNode* ANode, TgIBSCBSMono& g)
{
  // Two layouts end up in the same structures. The groups split by tax are read first, then the
  // shared ones directly under this node. Where both exist, the shared values overwrite the split
  // ones, so the order of the two halves decides which wins.
  if (!ANode) return;
  Ler_gIBSMonoAdRem(Filho(ANode, QStringLiteral("gIBSMonoAdRem")), g.gIBSMonoAdRem);
  Ler_gIBSMonoAdValorem(Filho(ANode, QStringLiteral("gIBSMonoAdValorem")), g.gIBSMonoAdValorem);
  Ler_gCBSMonoAdRem(Filho(ANode, QStringLiteral("gCBSMonoAdRem")), g.gCBSMonoAdRem);
  Ler_gCBSMonoAdValorem(Filho(ANode, QStringLiteral("gCBSMonoAdValorem")), g.gCBSMonoAdValorem);

  // The national layout puts both taxes, by quantity, in shared groups right under gIBSCBSMono.
  if (const TKitXmlNode* p = Filho(ANode, QStringLiteral("gMonoPadrao"))) {
    // The references point into the by-quantity structures that the split readers also fill, so
    // code using the result need not know which layout the XML had.
    TgMonoPadraoIBSQtde& i = g.gIBSMonoAdRem.gMonoPadrao;
    TgMonoPadraoCBSQtde& c = g.gCBSMonoAdRem.gMonoPadrao;
    // The shared group states the quantity once for both taxes: a qBCMono of 1000.0000 is stored
    // as 1000 on the IBS side and on the CBS side.
    i.qBCMono = c.qBCMono = Decimal(p, QStringLiteral("qBCMono"), tcDe4);
    i.adRemIBS = Decimal(p, QStringLiteral("adRemIBS"), tcDe4);
    c.adRemCBS = Decimal(p, QStringLiteral("adRemCBS"), tcDe4);
    i.vIBSMono = Decimal(p, QStringLiteral("vIBSMono"));
    c.vCBSMono = Decimal(p, QStringLiteral("vCBSMono"));
  }
  if (const TKitXmlNode* r = Filho(ANode, QStringLiteral("gMonoReten"))) {
    TgMonoRetenIBSQtde& i = g.gIBSMonoAdRem.gMonoReten;
    TgMonoRetenCBSQtde& c = g.gCBSMonoAdRem.gMonoReten;
    i.qBCMonoReten = c.qBCMonoReten = Decimal(r, QStringLiteral("qBCMonoReten"), tcDe4);
    i.adRemIBSReten = Decimal(r, QStringLiteral("adRemIBSReten"), tcDe4);
    i.vIBSMonoReten = Decimal(r, QStringLiteral("vIBSMonoReten"));
    c.adRemCBSReten = Decimal(r, QStringLiteral("adRemCBSReten"), tcDe4);
    c.vCBSMonoReten = Decimal(r, QStringLiteral("vCBSMonoReten"));
  }
  // This shared form carries quantity and rate besides the amount. The split form, read by
  // Ler_gMonoRetIBS and Ler_gMonoRetCBS, supplies the amount alone and leaves the other two fields
  // untouched.
  if (const TKitXmlNode* r = Filho(ANode, QStringLiteral("gMonoRet"))) {
    TgMonoRetIBS& i = g.gIBSMonoAdRem.gMonoRet;
    TgMonoRetCBS& c = g.gCBSMonoAdRem.gMonoRet;
    i.qBCMonoRet = c.qBCMonoRet = Decimal(r, QStringLiteral("qBCMonoRet"), tcDe4);
    i.adRemIBSRet = Decimal(r, QStringLiteral("adRemIBSRet"), tcDe4);
    i.vIBSMonoRet = Decimal(r, QStringLiteral("vIBSMonoRet"));
    c.adRemCBSRet = Decimal(r, QStringLiteral("adRemCBSRet"), tcDe4);
    c.vCBSMonoRet = Decimal(r, QStringLiteral("vCBSMonoRet"));
  }
  // Deferral has no counterpart in the split groups, so it is kept directly in g and filled only
  // from here.
  if (const TKitXmlNode* d = Filho(ANode, QStringLiteral("gMonoDif"))) {
    g.gMonoDif.pDifIBS = Decimal(d, QStringLiteral("pDifIBS"), tcDe4);
    g.gMonoDif.vIBSMonoDif = Decimal(d, QStringLiteral("vIBSMonoDif"));
    g.gMonoDif.pDifCBS = Decimal(d, QStringLiteral("pDifCBS"), tcDe4);
    g.gMonoDif.vCBSMonoDif = Decimal(d, QStringLiteral("vCBSMonoDif"));
  }

  // The item totals sit directly under this node, outside the groups of either layout, and are
  // therefore read in both cases.
  g.vTotIBSMonoItem = Decimal(ANode, QStringLiteral("vTotIBSMonoItem"));
  g.vTotCBSMonoItem = Decimal(ANode, QStringLiteral("vTotCBSMonoItem"));
}

// The by-quantity form: its standard and retention groups have a quantity as base and a rate per
// unit. The two last groups, gMonoRet and gpBioDiferenca, are the same in the by-value form and
// share their readers with it.
void TDFeRTCXmlReader::Ler_gIBSMonoAdRem(const TKitXmlNode* ANode, TgIBSMonoAdRem& g)
{
  if (!ANode) return;
  Ler_gMonoPadraoIBSQtde(Filho(ANode, QStringLiteral("gMonoPadrao")), g.gMonoPadrao);
  Ler_gMonoRetenIBSQtde(Filho(ANode, QStringLiteral("gMonoReten")), g.gMonoReten);
  Ler_gMonoRetIBS(Filho(ANode, QStringLiteral("gMonoRet")), g.gMonoRet);
  Ler_gpBioDiferencaIBS(Filho(ANode, QStringLiteral("gpBioDiferenca")), g.gpBioDiferenca);
}

// The by-value form: the standard and retention groups have an amount as base and a percentage
// rate, so they need readers of their own although their tags match those of the by-quantity form.
void TDFeRTCXmlReader::Ler_gIBSMonoAdValorem(const TKitXmlNode* ANode, TgIBSMonoAdValorem& g)
{
  if (!ANode) return;
  Ler_gMonoPadraoIBSAliq(Filho(ANode, QStringLiteral("gMonoPadrao")), g.gMonoPadrao);
  Ler_gMonoRetenIBSAliq(Filho(ANode, QStringLiteral("gMonoReten")), g.gMonoReten);
  Ler_gMonoRetIBS(Filho(ANode, QStringLiteral("gMonoRet")), g.gMonoRet);
  Ler_gpBioDiferencaIBS(Filho(ANode, QStringLiteral("gpBioDiferenca")), g.gpBioDiferenca);
}

void TDFeRTCXmlReader::Ler_gCBSMonoAdRem(const TKitXmlNode* ANode, TgCBSMonoAdRem& g)
{
  if (!ANode) return;
  Ler_gMonoPadraoCBSQtde(Filho(ANode, QStringLiteral("gMonoPadrao")), g.gMonoPadrao);
  Ler_gMonoRetenCBSQtde(Filho(ANode, QStringLiteral("gMonoReten")), g.gMonoReten);
  Ler_gMonoRetCBS(Filho(ANode, QStringLiteral("gMonoRet")), g.gMonoRet);
  Ler_gpBioDiferencaCBS(Filho(ANode, QStringLiteral("gpBioDiferenca")), g.gpBioDiferenca);
}

// Mirrors the IBS by-value reader; the CBS readers are separate because the tags and target fields
// carry the tax's name.
void TDFeRTCXmlReader::Ler_gCBSMonoAdValorem(const TKitXmlNode* ANode, TgCBSMonoAdValorem& g)
{
  if (!ANode) return;
  Ler_gMonoPadraoCBSAliq(Filho(ANode, QStringLiteral("gMonoPadrao")), g.gMonoPadrao);
  Ler_gMonoRetenCBSAliq(Filho(ANode, QStringLiteral("gMonoReten")), g.gMonoReten);
  Ler_gMonoRetCBS(Filho(ANode, QStringLiteral("gMonoRet")), g.gMonoRet);
  Ler_gpBioDiferencaCBS(Filho(ANode, QStringLiteral("gpBioDiferenca")), g.gpBioDiferenca);
}

void TDFeRTCXmlReader::Ler_gMonoPadraoIBSQtde(const TKitXmlNode* ANode, TgMonoPadraoIBSQtde& g)
{
  if (!ANode) return;
  g.qBCMono = Decimal(ANode, QStringLiteral("qBCMono"), tcDe4);
  g.adRemIBS = Decimal(ANode, QStringLiteral("adRemIBS"), tcDe4);
  g.vIBSMono = Decimal(ANode, QStringLiteral("vIBSMono"));
}

void TDFeRTCXmlReader::Ler_gMonoRetenIBSQtde(const TKitXmlNode* ANode, TgMonoRetenIBSQtde& g)
{
  if (!ANode) return;
  g.qBCMonoReten = Decimal(ANode, QStringLiteral("qBCMonoReten"), tcDe4);
  g.adRemIBSReten = Decimal(ANode, QStringLiteral("adRemIBSReten"), tcDe4);
  g.vIBSMonoReten = Decimal(ANode, QStringLiteral("vIBSMonoReten"));
}

// IBS by value is split into a state and a municipal part, each with its rate and amount, followed
// by their declared total. The parts are read as tcDe4 and the total with the default type.
void TDFeRTCXmlReader::Ler_gMonoPadraoIBSAliq(const TKitXmlNode* ANode, TgMonoPadraoIBSAliq& g)
{
  if (!ANode) return;
  g.vBCMono = Decimal(ANode, QStringLiteral("vBCMono"), tcDe4);
  g.pAliqMonoUF = Decimal(ANode, QStringLiteral("pAliqMonoUF"), tcDe4);
  g.vIBSMonoUF = Decimal(ANode, QStringLiteral("vIBSMonoUF"), tcDe4);
  g.pAliqMonoMun = Decimal(ANode, QStringLiteral("pAliqMonoMun"), tcDe4);
  g.vIBSMonoMun = Decimal(ANode, QStringLiteral("vIBSMonoMun"), tcDe4);
  g.vIBSMono = Decimal(ANode, QStringLiteral("vIBSMono"));
}

// Retention has a single rate for the whole IBS, without the state and municipal split of the
// standard group.
void TDFeRTCXmlReader::Ler_gMonoRetenIBSAliq(const TKitXmlNode* ANode, TgMonoRetenIBSAliq& g)
{
  if (!ANode) return;
  g.vBCMonoReten = Decimal(ANode, QStringLiteral("vBCMonoReten"));
  g.pAliqMonoReten = Decimal(ANode, QStringLiteral("pAliqMonoReten"), tcDe4);
  g.vIBSMonoReten = Decimal(ANode, QStringLiteral("vIBSMonoReten"));
}

// Serves both the by-quantity and the by-value group.
void TDFeRTCXmlReader::Ler_gMonoRetIBS(const TKitXmlNode* ANode, TgMonoRetIBS& g)
{
  if (!ANode) return;
  g.vIBSMonoRet = Decimal(ANode, QStringLiteral("vIBSMonoRet"), tcDe4);
}

void TDFeRTCXmlReader::Ler_gpBioDiferencaIBS(const TKitXmlNode* ANode, TgpBioDiferencaIBS& g)
{
  if (!ANode) return;
  g.qBCBioComb = Decimal(ANode, QStringLiteral("qBCBioComb"), tcDe4);
  g.vIBSDiferenca = Decimal(ANode, QStringLiteral("vIBSDiferenca"));
}

void TDFeRTCXmlReader::Ler_gMonoPadraoCBSQtde(const TKitXmlNode* ANode, TgMonoPadraoCBSQtde& g)
{
  if (!ANode) return;
  g.qBCMono = Decimal(ANode, QStringLiteral("qBCMono"), tcDe4);
  g.adRemCBS = Decimal(ANode, QStringLiteral("adRemCBS"), tcDe4);
  g.vCBSMono = Decimal(ANode, QStringLiteral("vCBSMono"));
}

void TDFeRTCXmlReader::Ler_gMonoRetenCBSQtde(const TKitXmlNode* ANode, TgMonoRetenCBSQtde& g)
{
  if (!ANode) return;
  g.qBCMonoReten = Decimal(ANode, QStringLiteral("qBCMonoReten"), tcDe4);
  g.adRemCBSReten = Decimal(ANode, QStringLiteral("adRemCBSReten"), tcDe4);
  g.vCBSMonoReten = Decimal(ANode, QStringLiteral("vCBSMonoReten"));
}

// CBS has one rate, so the state and municipal pairs of the IBS reader have no equivalent here.
void TDFeRTCXmlReader::Ler_gMonoPadraoCBSAliq(const TKitXmlNode* ANode, TgMonoPadraoCBSAliq& g)
{
  if (!ANode) return;
  g.vBCMono = Decimal(ANode, QStringLiteral("vBCMono"), tcDe4);
  g.pAliqMonoCBS = Decimal(ANode, QStringLiteral("pAliqMonoCBS"), tcDe4);
  g.vCBSMono = Decimal(ANode, QStringLiteral("vCBSMono"));
}

void TDFeRTCXmlReader::Ler_gMonoRetenCBSAliq(const TKitXmlNode* ANode, TgMonoRetenCBSAliq& g)
{
  if (!ANode) return;
  g.vBCMonoReten = Decimal(ANode, QStringLiteral("vBCMonoReten"));
  g.pAliqMonoReten = Decimal(ANode, QStringLiteral("pAliqMonoReten"), tcDe4);
  g.vCBSMonoReten = Decimal(ANode, QStringLiteral("vCBSMonoReten"));
}

void TDFeRTCXmlReader::Ler_gMonoRetCBS(const TKitXmlNode* ANode, TgMonoRetCBS& g)
{
  if (!ANode) return;
  g.vCBSMonoRet = Decimal(ANode, QStringLiteral("vCBSMonoRet"), tcDe4);
}

void TDFeRTCXmlReader::Ler_gpBioDiferencaCBS(const TKitXmlNode* ANode, TgpBioDiferencaCBS& g)
{
  if (!ANode) return;
  g.qBCBioComb = Decimal(ANode, QStringLiteral("qBCBioComb"), tcDe4);
  g.vCBSDiferenca = Decimal(ANode, QStringLiteral("vCBSDiferenca"));
}

// ---- credits and adjustments ----------------------------------------------------------------------------

void TDFeRTCXmlReader::Ler_gTransfCred(const TKitXmlNode* ANode, TgTransfCred& g)
{
  if (!ANode) return;
  g.vIBS = Decimal(ANode, QStringLiteral("vIBS"));
  g.vCBS = Decimal(ANode, QStringLiteral("vCBS"));
}

// The month is required once the group exists: a missing or malformed competApur raises before
// either amount is stored.
void TDFeRTCXmlReader::Ler_gAjusteCompet(const TKitXmlNode* ANode, TgAjusteCompet& g)
{
  if (!ANode) return;
  g.competApur = Competencia(ANode, QStringLiteral("competApur"));
  g.vIBS = Decimal(ANode, QStringLiteral("vIBS"));
  g.vCBS = Decimal(ANode, QStringLiteral("vCBS"));
}

void TDFeRTCXmlReader::Ler_gEstornoCred(const TKitXmlNode* ANode, TgEstornoCred& g)
{
  if (!ANode) return;
  g.vIBSEstCred = Decimal(ANode, QStringLiteral("vIBSEstCred"));
  g.vCBSEstCred = Decimal(ANode, QStringLiteral("vCBSEstCred"));
}

// The IBS and CBS parts have the same type and the same inner tags; only the name of the enclosing
// group tells them apart.
void TDFeRTCXmlReader::Ler_gCredPresOper(const TKitXmlNode* ANode, TgCredPresOper& g)
{
  if (!ANode) return;
  g.vBCCredPres = Decimal(ANode, QStringLiteral("vBCCredPres"));
  g.cCredPres = Estrito(StrToCCredPres, ANode, QStringLiteral("cCredPres"));
  Ler_gIBSCredPres(Filho(ANode, QStringLiteral("gIBSCredPres")), g.gIBSCredPres);
  Ler_gCBSCredPres(Filho(ANode, QStringLiteral("gCBSCredPres")), g.gCBSCredPres);
}

void TDFeRTCXmlReader::Ler_gIBSCredPres(const TKitXmlNode* ANode, TgIBSCBSCredPres& g)
{
  if (!ANode) return;
  g.pCredPres = Decimal(ANode, QStringLiteral("pCredPres"), tcDe4);
  g.vCredPres = Decimal(ANode, QStringLiteral("vCredPres"));
  g.vCredPresCondSus = Decimal(ANode, QStringLiteral("vCredPresCondSus"));
}

// Hands over to the IBS reader, which also deals with a null node. A field added for one tax is
// therefore read for both.
void TDFeRTCXmlReader::Ler_gCBSCredPres(const TKitXmlNode* ANode, TgIBSCBSCredPres& g)
{
  Ler_gIBSCredPres(ANode, g);
}

// As in gAjusteCompet, a group that is present must have a valid competApur, or nothing of it is
// stored.
void TDFeRTCXmlReader::Ler_gCredPresIBSZFM(const TKitXmlNode* ANode, TCredPresIBSZFM& g)
{
  if (!ANode) return;
  g.competApur = Competencia(ANode, QStringLiteral("competApur"));
  g.tpCredPresIBSZFM = Estrito(StrToTpCredPresIBSZFM, ANode, QStringLiteral("tpCredPresIBSZFM"));
  g.vCredPresIBSZFM = Decimal(ANode, QStringLiteral("vCredPresIBSZFM"));
}

// The IS codes are kept as text without a converter, so an unknown code is stored as it is and not
// refused here.
void TDFeRTCXmlReader::Ler_ISel(const TKitXmlNode* ANode, TgIS& g)
{
  if (!ANode) return;
  g.CSTIS = Texto(ANode, QStringLiteral("CSTIS"));
  g.cClassTribIS = Texto(ANode, QStringLiteral("cClassTribIS"));
  g.vBCIS = Decimal(ANode, QStringLiteral("vBCIS"));
  g.pIS = Decimal(ANode, QStringLiteral("pIS"));
  // The national layout names the rate per unit pISEspec.
  const TKitXmlNode* adRem = Filho(ANode, QStringLiteral("adRemIS"));
  // The second name is tried only when the first tag is absent. The test is on the node, so an
  // adRemIS that is present but empty still takes precedence over a filled pISEspec.
  if (!adRem) adRem = Filho(ANode, QStringLiteral("pISEspec"));
  // Passes the tag actually found, so that an error about pISEspec names pISEspec. With neither
  // tag present the node is null, the number check lets it pass, and the field goes by the name
  // adRemIS.
  g.adRemIS = Numero(ANode, adRem, adRem ? SemPrefixo(adRem->LocalName()) : QStringLiteral("adRemIS"), tcDe4)
                  .ToDouble();
  g.uTrib = Texto(ANode, QStringLiteral("uTrib"));
  g.qTrib = Decimal(ANode, QStringLiteral("qTrib"), tcDe4);
  g.vIS = Decimal(ANode, QStringLiteral("vIS"));
}

// ---- totals ---------------------------------------------------------------------------------------------

void TDFeRTCXmlReader::Ler_IBSCBSTot(const TKitXmlNode* ANode, TIBSCBSTot& g)
{
  // Reads the document's declared totals. Several tags repeat those of the items, such as gIBSUF
  // and gCBS, but their contents differ, which is why the totals have readers and structures of
  // their own.
  if (!ANode) return;
  g.vBCIBSCBS = Decimal(ANode, QStringLiteral("vBCIBSCBS"));
  Ler_gIBSTot(Filho(ANode, QStringLiteral("gIBS")), g.gIBS);
  Ler_gCBSTot(Filho(ANode, QStringLiteral("gCBS")), g.gCBS);
  Ler_gMonoTot(Filho(ANode, QStringLiteral("gMono")), g.gMono);
  Ler_gEstornoCredTot(Filho(ANode, QStringLiteral("gEstornoCred")), g.gEstornoCred);
}

void TDFeRTCXmlReader::Ler_gIBSTot(const TKitXmlNode* ANode, TgIBS& g)
{
  if (!ANode) return;
  Ler_gIBSUFTot(Filho(ANode, QStringLiteral("gIBSUF")), g.gIBSUFTot);
  Ler_gIBSMunTot(Filho(ANode, QStringLiteral("gIBSMun")), g.gIBSMunTot);
  g.vIBS = Decimal(ANode, QStringLiteral("vIBS"));
  g.vCredPres = Decimal(ANode, QStringLiteral("vCredPres"));
  g.vCredPresCondSus = Decimal(ANode, QStringLiteral("vCredPresCondSus"));
}

// In the totals vDif and vDevTrib are direct children of the group, whereas in an item they sit
// inside gDif and gDevTrib. The item readers would not find them here.
void TDFeRTCXmlReader::Ler_gIBSUFTot(const TKitXmlNode* ANode, TgIBSUFTot& g)
{
  if (!ANode) return;
  g.vDif = Decimal(ANode, QStringLiteral("vDif"));
  g.vDevTrib = Decimal(ANode, QStringLiteral("vDevTrib"));
  g.vIBSUF = Decimal(ANode, QStringLiteral("vIBSUF"));
}

void TDFeRTCXmlReader::Ler_gIBSMunTot(const TKitXmlNode* ANode, TgIBSMunTot& g)
{
  if (!ANode) return;
  g.vDif = Decimal(ANode, QStringLiteral("vDif"));
  g.vDevTrib = Decimal(ANode, QStringLiteral("vDevTrib"));
  g.vIBSMun = Decimal(ANode, QStringLiteral("vIBSMun"));
}

// Amounts and presumed credits are all on one level, since CBS has no state and municipal
// subgroups to hold the first ones.
void TDFeRTCXmlReader::Ler_gCBSTot(const TKitXmlNode* ANode, TgCBS& g)
{
  if (!ANode) return;
  g.vDif = Decimal(ANode, QStringLiteral("vDif"));
  g.vDevTrib = Decimal(ANode, QStringLiteral("vDevTrib"));
  g.vCBS = Decimal(ANode, QStringLiteral("vCBS"));
  g.vCredPres = Decimal(ANode, QStringLiteral("vCredPres"));
  g.vCredPresCondSus = Decimal(ANode, QStringLiteral("vCredPresCondSus"));
}

// The single-phase totals are flat: one IBS and one CBS amount for each of the standard, retention
// and previously retained kinds, with no distinction between by quantity and by value.
void TDFeRTCXmlReader::Ler_gMonoTot(const TKitXmlNode* ANode, TgMono& g)
{
  if (!ANode) return;
  g.vIBSMono = Decimal(ANode, QStringLiteral("vIBSMono"));
  g.vCBSMono = Decimal(ANode, QStringLiteral("vCBSMono"));
  g.vIBSMonoReten = Decimal(ANode, QStringLiteral("vIBSMonoReten"));
  g.vCBSMonoReten = Decimal(ANode, QStringLiteral("vCBSMonoReten"));
  g.vIBSMonoRet = Decimal(ANode, QStringLiteral("vIBSMonoRet"));
  g.vCBSMonoRet = Decimal(ANode, QStringLiteral("vCBSMonoRet"));
}

// The totals group has the same two tags as the item's group, so the item reader does the work,
// including the null check.
void TDFeRTCXmlReader::Ler_gEstornoCredTot(const TKitXmlNode* ANode, TgEstornoCred& g)
{
  Ler_gEstornoCred(ANode, g);
}

void TDFeRTCXmlReader::Ler_ISTot(const TKitXmlNode* ANode, TISTot& g)
{
  if (!ANode) return;
  g.vIS = Decimal(ANode, QStringLiteral("vIS"));
}

// ---- identification groups ------------------------------------------------------------------------------

void TDFeRTCXmlReader::Ler_gCompraGov(const TKitXmlNode* ANode, TgCompraGov& g)
{
  if (!ANode) return;
  g.tpEnteGov = Estrito(StrToTpEnteGov, ANode, QStringLiteral("tpEnteGov"));
  g.pRedutor = Decimal(ANode, QStringLiteral("pRedutor"), tcDe4);
  g.tpOperGov = Estrito(StrToTpOperGov, ANode, QStringLiteral("tpOperGov"));
  // Clearing makes a second read replace the references instead of adding to them. A null node
  // returns before this point, so in that case the earlier list stays.
  g.refDFeAnt.Clear();
  for (const TKitXmlNode* r : Filhos(ANode, QStringLiteral("refDFeAnt")))
    g.refDFeAnt.New()->refDFeChave = ObterConteudo(r, tcStr).ToString();
}

// Each refNFe is appended to what the list already holds; unlike Ler_gCompraGov, this reader does
// not clear it first.
void TDFeRTCXmlReader::Ler_gPagAntecipado(const TKitXmlNode* ANode, TgPagAntecipado& g)
{
  if (!ANode) return;
  for (const TKitXmlNode* r : Filhos(ANode, QStringLiteral("refNFe")))
    g.refNFe.New()->refDFEChave = ObterConteudo(r, tcStr).ToString();
}

// nItem is limited to three digits by the field table, so "1000" raises an error.
void TDFeRTCXmlReader::Ler_DFeReferenciado(const TKitXmlNode* ANode, TDFeReferenciado& g)
{
  if (!ANode) return;
  g.chaveAcesso = Texto(ANode, QStringLiteral("chaveAcesso"));
  g.nItem = Inteiro(ANode, QStringLiteral("nItem"));
}

// Reads the same tags as Ler_gCompraGov, but keeps the references in a list of another type,
// refDFe, whose entries store the key in refDFeAnt.
void TDFeRTCXmlReader::Ler_gCompraGovReduzido(const TKitXmlNode* ANode, TgCompraGovReduzido& g)
{
  if (!ANode) return;
  g.tpEnteGov = Estrito(StrToTpEnteGov, ANode, QStringLiteral("tpEnteGov"));
  g.pRedutor = Decimal(ANode, QStringLiteral("pRedutor"), tcDe4);
  g.tpOperGov = Estrito(StrToTpOperGov, ANode, QStringLiteral("tpOperGov"));
  g.refDFe.Clear();
  for (const TKitXmlNode* r : Filhos(ANode, QStringLiteral("refDFeAnt")))
    g.refDFe.New()->refDFeAnt = ObterConteudo(r, tcStr).ToString();
}

// Fills the same structure as Ler_gPagAntecipado from a different tag, chDFePagAnt, and likewise
// appends without clearing.
void TDFeRTCXmlReader::Ler_gPagAntecipadoIde(const TKitXmlNode* ANode, TgPagAntecipado& g)
{
  if (!ANode) return;
  for (const TKitXmlNode* r : Filhos(ANode, QStringLiteral("chDFePagAnt")))
    g.refNFe.New()->refDFEChave = ObterConteudo(r, tcStr).ToString();
}

// Both fields are looked up without regard to a prefix, so Texto and Inteiro, which search through
// Filho, are not used.
void TDFeRTCXmlReader::Ler_gPagAntecipadoProd(const TKitXmlNode* ANode, TgPagAntecipadoProd& g)
{
  if (!ANode) return;
  g.chDFePagAnt = ObterConteudo(FilhoSemPrefixo(ANode, QStringLiteral("chDFePagAnt")), tcStr).ToString();
  // The plain name is passed even if the tag found has a prefix. nItemPagAnt is not in the digit
  // table, so only the 32-bit range limits it.
  g.nItemPagAnt =
      Numero(ANode, FilhoSemPrefixo(ANode, QStringLiteral("nItemPagAnt")), QStringLiteral("nItemPagAnt"), tcInt)
          .ToInt32();
}

// Each pgto child adds one entry to the list; a group without any leaves the list as it was.
void TDFeRTCXmlReader::Ler_pgtoVinc(const TKitXmlNode* ANode, TpgtoVinc& g)
{
  if (!ANode) return;
  for (const TKitXmlNode* p : Filhos(ANode, QStringLiteral("pgto")))
    Ler_pgto(p, g);
}

void TDFeRTCXmlReader::Ler_pgto(const TKitXmlNode* ANode, TpgtoVinc& g)
{
  if (!ANode) return;
  // The entry joins the list before its fields are read, so if one of them raises, the list is
  // left with a partly filled entry.
  TpgtoCollectionItem* item = g.pgto.New();
  // nPag is an attribute, and Inteiro looks only at child elements, so the conversion is done here
  // and wrapped in NoCampo by hand to tie an error to the field. The digit table does not apply to
  // it.
  item->nPag = NoCampo(ANode, QStringLiteral("nPag"),
                       [&] { return bv::StrToInt(ObterConteudoAtributo(ANode->Attributes(QStringLiteral("nPag")))); });
  item->idTransacao = ObterConteudoAtributo(ANode->Attributes(QStringLiteral("idTransacao")));
  item->tpMeioPgto = Texto(ANode, QStringLiteral("tpMeioPgto"));
  item->CNPJReceb = Texto(ANode, QStringLiteral("CNPJReceb"));
  item->CNPJBasePSP = Texto(ANode, QStringLiteral("CNPJBasePSP"));
}

} // namespace kit
