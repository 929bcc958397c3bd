/*
 * Loads the text of an NF-e XML into the bound TNFe, walking from the root element down through
 * its groups. LerXml parses the text, tells a bare note from a processed envelope, stores the
 * layout version and then hands the groups to the Ler_ methods. The version has to be stored
 * before any group is read, because Desde compares against it wherever the layouts differ. A group
 * that is absent reaches its method as a null node, which as a rule leaves the model untouched;
 * the recipient is the exception. Repeated elements are added to the model's collections with
 * New(), and nothing here empties those collections first.
 */
#include "fiscal/nfe/xml/KitNFe.XmlReader.h"

#include "fiscal/nfe/model/pcnLeitor.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/KitExceptions.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitXmlDocument.h"

namespace kit::nfe {

// ---- frame ----------------------------------------------------------------------------------------------

bool TNFeXmlReader::LerXml()
{
  // Both input checks come before the Clear below, so a call refused here leaves the previously
  // parsed document in place.
  if (!FNFe)
    throw EKitException(QStringLiteral("Destino não informado, informe a classe [TNFe] de destino."));
  if (Arquivo.isEmpty()) throw EKitException(QStringLiteral("Arquivo xml da Nfe não carregado."));

  // The node pointers used from here on come from this document, so it must not be cleared or
  // loaded again until the read has ended.
  Document().Clear();
  Document().LoadFromXml(Arquivo);

  const TKitXmlNode* documento = Document().Root();
  if (!documento) throw EKitException(QStringLiteral("Arquivo xml incorreto."));
  // The local name leaves out a namespace prefix. Any root other than these two envelope names is
  // taken for the note itself and must then hold infNFe directly, or the check further down
  // rejects it.
  const QString raiz = documento->LocalName();
  const bool processada = raiz == QLatin1String("nfeProc") || raiz == QLatin1String("procNFe");
  // A failure names the document by its Id, or by the key of its protocol.
  const TKitXmlNode* infNFe = Filho(processada ? Filho(documento, QStringLiteral("NFe")) : documento,
                                    QStringLiteral("infNFe"));
  // Set before any field is read, so that an error in the first group can already be tied to the
  // document. Without infNFe it becomes empty instead of keeping the name from an earlier read.
  // The nested calls rely on Filho accepting a null parent.
  Documento = infNFe ? ObterConteudoAtributo(infNFe->Attributes(QStringLiteral("Id"))) : QString();
  if (Documento.isEmpty() && processada) {
    const QString chave = Texto(Filho(Filho(documento, QStringLiteral("protNFe")), QStringLiteral("infProt")),
                                QStringLiteral("chNFe"));
    // The prefix gives the bare key the same form as the Id attribute: a chNFe starting with 3520
    // becomes a name starting with NFe3520.
    if (!chave.isEmpty()) Documento = QStringLiteral("NFe") + chave;
  }
  if (processada) {
    // The protocol is read while the version of the note is still unknown, so Ler_ProtNFe must not
    // depend on Desde.
    Ler_ProtNFe(Filho(documento, QStringLiteral("protNFe")));
    documento = Filho(documento, QStringLiteral("NFe"));
    // An envelope that carries no note still counts as read: the result is true, with the protocol
    // filled in if there was one and the rest of the model left as it was.
    if (!documento) return true;
  }

  // Looked up again because documento may have moved from the envelope to its NFe child. A missing
  // infNFe was tolerated when naming the document, but here it ends the read.
  const TKitXmlNode* inf = Filho(documento, QStringLiteral("infNFe"));
  if (!inf) throw EKitException(QStringLiteral("Arquivo xml incorreto."));

  const TKitXmlAttribute* id = inf->Attributes(QStringLiteral("Id"));
  if (!id) throw EKitException(QStringLiteral("Não encontrei o atributo: Id"));
  FNFe->infNFe.ID = id->Content();

  const TKitXmlAttribute* versao = inf->Attributes(QStringLiteral("versao"));
  if (!versao) throw EKitException(QStringLiteral("Não encontrei o atributo: versao"));
  const QString textoVersao = Trim(versao->Content());
  double v = 0;
  // A text of "3.10" gives 3.1, for which Desde(3.0) holds and Desde(4.0) does not; "4.00"
  // satisfies both. A text that is no number ends the read here, after the Id has already been
  // stored.
  if (!TryStringToFloat(textoVersao, v))
    throw bv::EConvertError(Local(inf, QStringLiteral("infNFe/@versao")) +
                            QStringLiteral("'%1' não é um valor de ponto flutuante válido").arg(textoVersao));
  FNFe->infNFe.Versao = v;

  Ler_InfNFe(inf);

  // These three groups are siblings of infNFe, not children of it, so they are looked up under
  // documento. For an envelope that is by now the NFe element.
  Ler_InfNFeSupl(Filho(documento, QStringLiteral("infNFeSupl")));
  Ler_InfPAA(Filho(documento, QStringLiteral("infPAA")), FNFe->infPAA);
  LerSignature(Filho(documento, QStringLiteral("Signature")), FNFe->signature);
  return true;
}

void TNFeXmlReader::Ler_ProtNFe(const TKitXmlNode* ANode)
{
  // ANode may be null when the envelope has no protNFe. Without infProt the whole procNFe part
  // keeps its earlier values.
  const TKitXmlNode* inf = Filho(ANode, QStringLiteral("infProt"));
  if (!inf) return;
  TProcDFe& p = FNFe->procNFe;
  p.tpAmb = Estrito(StrToTipoAmbiente, inf, QStringLiteral("tpAmb"));
  p.verAplic = Texto(inf, QStringLiteral("verAplic"));
  // The tag and the field differ in name here: chNFe in the XML is chDFe in the model.
  p.chDFe = Texto(inf, QStringLiteral("chNFe"));
  p.dhRecbto = Data(inf, QStringLiteral("dhRecbto"), tcDatHor);
  // Fuso is handed the date just read, so it has to follow the Data call for the same tag. The
  // same order holds for the other date and offset pairs.
  p.FusoRecbto = Fuso(inf, QStringLiteral("dhRecbto"), p.dhRecbto);
  p.nProt = Texto(inf, QStringLiteral("nProt"));
  p.digVal = Texto(inf, QStringLiteral("digVal"));
  p.cStat = Inteiro(inf, QStringLiteral("cStat"));
  p.xMotivo = Texto(inf, QStringLiteral("xMotivo"));
  p.cMsg = Inteiro(inf, QStringLiteral("cMsg"));
  p.xMsg = Texto(inf, QStringLiteral("xMsg"));
}

void TNFeXmlReader::Ler_InfNFe(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  Ler_Ide(Filho(ANode, QStringLiteral("ide")));
  Ler_Emit(Filho(ANode, QStringLiteral("emit")));
  Ler_Avulsa(Filho(ANode, QStringLiteral("avulsa")));
  Ler_Dest(Filho(ANode, QStringLiteral("dest")));
  Ler_Retirada(Filho(ANode, QStringLiteral("retirada")));
  Ler_Entrega(Filho(ANode, QStringLiteral("entrega")));
  // Each autXML element gives one entry, in document order, holding either a CNPJ or a CPF in the
  // same field.
  for (const TKitXmlNode* a : Filhos(ANode, QStringLiteral("autXML")))
    FNFe->autXML.New()->CNPJCPF = ObterCNPJCPF(a);
  for (const TKitXmlNode* d : Filhos(ANode, QStringLiteral("det")))
    Ler_Det(d);
  Ler_Total(Filho(ANode, QStringLiteral("total")));
  Ler_Transp(Filho(ANode, QStringLiteral("transp")));
  // Gets the infNFe node itself where its neighbours get one child, so its look-ups start one
  // level higher.
  Ler_CobrPag(ANode);
  Ler_InfIntermed(Filho(ANode, QStringLiteral("infIntermed")));
  Ler_InfAdic(Filho(ANode, QStringLiteral("infAdic")));
  Ler_Exporta(Filho(ANode, QStringLiteral("exporta")));
  Ler_Compra(Filho(ANode, QStringLiteral("compra")));
  Ler_Cana(Filho(ANode, QStringLiteral("cana")));
  Ler_InfRespTec(Filho(ANode, QStringLiteral("infRespTec")));
  Ler_Agropecuario(Filho(ANode, QStringLiteral("agropecuario")));
}

Currency TNFeXmlReader::Valor(const TKitXmlNode* ANode, const QString& nome, TKitTipoCampo Tipo) const
{
  // The number is first read as a double and then narrowed to Currency inside NoCampo, which knows
  // the node and the field name. Converting outside that call would raise an overflow with nothing
  // to tie it to the field.
  const double d = Decimal(ANode, nome, Tipo);
  return NoCampo(ANode, nome, [&] { return Currency(d); });
}

// ---- identification -------------------------------------------------------------------------------------

void TNFeXmlReader::Ler_Ide(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TIde& i = FNFe->Ide;
  i.cUF = Inteiro(ANode, QStringLiteral("cUF"));
  i.cNF = Inteiro(ANode, QStringLiteral("cNF"));
  // A text of "00000000" is read as 0 and stored as -2, so code that uses cNF after a read has to
  // expect that value.
  if (i.cNF == 0) i.cNF = -2; // a code that really is zero
  i.natOp = Texto(ANode, QStringLiteral("natOp"));
  i.indPag = Estrito(StrToIndicadorPagamentoEx, ANode, QStringLiteral("indPag"));
  i.modelo = Inteiro(ANode, QStringLiteral("mod"));
  i.serie = Inteiro(ANode, QStringLiteral("serie"));
  i.nNF = Inteiro(ANode, QStringLiteral("nNF"));
  // From layout 3.0 on, one tag carries date, time and offset: dhEmi fills both dEmi and FusoEmi.
  // Older layouts keep the date and the exit time in separate tags, so hSaiEnt is set only in that
  // branch and FusoEmi and FusoSaiEnt only in this one.
  if (Desde(3.0)) {
    i.dEmi = Data(ANode, QStringLiteral("dhEmi"), tcDatHor);
    i.FusoEmi = Fuso(ANode, QStringLiteral("dhEmi"), i.dEmi);
    i.dSaiEnt = Data(ANode, QStringLiteral("dhSaiEnt"), tcDatHor);
    i.FusoSaiEnt = Fuso(ANode, QStringLiteral("dhSaiEnt"), i.dSaiEnt);
  } else {
    i.dEmi = Data(ANode, QStringLiteral("dEmi"));
    i.dSaiEnt = Data(ANode, QStringLiteral("dSaiEnt"));
    i.hSaiEnt = Data(ANode, QStringLiteral("hSaiEnt"), tcHor);
  }
  i.dPrevEntrega = Data(ANode, QStringLiteral("dPrevEntrega"));
  i.tpNF = Estrito(StrToTipoNFe, ANode, QStringLiteral("tpNF"));
  // A version test skips the assignment and does not reset the field. For a 2.00 document idDest
  // therefore keeps whatever the model held before, and the same goes for the other fields behind
  // Desde.
  if (Desde(3.0)) i.idDest = Tolerante(StrToDestinoOperacao, ANode, QStringLiteral("idDest"));
  i.cMunFG = Inteiro(ANode, QStringLiteral("cMunFG"));
  i.cMunFGIBS = Inteiro(ANode, QStringLiteral("cMunFGIBS"));
  i.tpImp = Estrito(StrToTipoImpressao, ANode, QStringLiteral("tpImp"));
  i.tpEmis = Estrito(StrToTipoEmissao, ANode, QStringLiteral("tpEmis"));
  i.cDV = Inteiro(ANode, QStringLiteral("cDV"));
  i.tpAmb = Estrito(StrToTipoAmbiente, ANode, QStringLiteral("tpAmb"));
  i.finNFe = Tolerante(StrToFinalidadeNFe, ANode, QStringLiteral("finNFe"));
  if (Desde(4.0)) {
    i.tpNFDebito = Estrito(StrToTpNFDebito, ANode, QStringLiteral("tpNFDebito"));
    i.tpNFCredito = Estrito(StrToTpNFCredito, ANode, QStringLiteral("tpNFCredito"));
  }
  if (Desde(3.0)) {
    i.indFinal = Tolerante(StrToConsumidorFinal, ANode, QStringLiteral("indFinal"));
    i.indPres = Tolerante(StrToPresencaComprador, ANode, QStringLiteral("indPres"));
  }
  if (Desde(4.0)) i.indIntermed = Tolerante(StrToIndIntermed, ANode, QStringLiteral("indIntermed"));
  i.procEmi = Estrito(StrToProcessoEmissao, ANode, QStringLiteral("procEmi"));
  i.verProc = Texto(ANode, QStringLiteral("verProc"));
  i.dhCont = Data(ANode, QStringLiteral("dhCont"), tcDatHor);
  i.FusoCont = Fuso(ANode, QStringLiteral("dhCont"), i.dhCont);
  i.xJust = Texto(ANode, QStringLiteral("xJust"));
  i.cIndOp = Texto(ANode, QStringLiteral("cIndOp"));
  for (const TKitXmlNode* r : Filhos(ANode, QStringLiteral("NFref")))
    Ler_NFref(r);
  Ler_gCompraGov(Filho(ANode, QStringLiteral("gCompraGov")), i.gCompraGov);
  Ler_gPagAntecipado(Filho(ANode, QStringLiteral("gPagAntecipado")), i.gPagAntecipado);
}

void TNFeXmlReader::Ler_NFref(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  // The entry joins the collection before its fields are read, so an error further down leaves it
  // there partly filled. The kinds of reference are tested independently, and a kind that is
  // absent keeps the state New() gave it.
  TNFrefCollectionItem& r = *FNFe->Ide.NFref.New();
  r.refNFe = Texto(ANode, QStringLiteral("refNFe"));
  r.refNFeSig = Texto(ANode, QStringLiteral("refNFeSig"));
  if (const TKitXmlNode* n = Filho(ANode, QStringLiteral("refNF"))) {
    r.RefNF.cUF = Inteiro(n, QStringLiteral("cUF"));
    r.RefNF.AAMM = Texto(n, QStringLiteral("AAMM"));
    r.RefNF.CNPJ = Texto(n, QStringLiteral("CNPJ"));
    r.RefNF.modelo = Inteiro(n, QStringLiteral("mod"));
    r.RefNF.serie = Inteiro(n, QStringLiteral("serie"));
    r.RefNF.nNF = Inteiro(n, QStringLiteral("nNF"));
  }
  if (const TKitXmlNode* n = Filho(ANode, QStringLiteral("refNFP"))) {
    r.RefNFP.cUF = Inteiro(n, QStringLiteral("cUF"));
    r.RefNFP.AAMM = Texto(n, QStringLiteral("AAMM"));
    r.RefNFP.CNPJCPF = ObterCNPJCPF(n);
    r.RefNFP.IE = Texto(n, QStringLiteral("IE"));
    // The model holds this code as text, unlike the number in RefNF. Passing through an integer
    // drops leading zeros: "04" is stored as "4".
    r.RefNFP.modelo = QString::number(Inteiro(n, QStringLiteral("mod")));
    r.RefNFP.serie = Inteiro(n, QStringLiteral("serie"));
    r.RefNFP.nNF = Inteiro(n, QStringLiteral("nNF"));
  }
  r.refCTe = Texto(ANode, QStringLiteral("refCTe"));
  if (const TKitXmlNode* n = Filho(ANode, QStringLiteral("refECF"))) {
    r.RefECF.modelo = Tolerante(StrToECFModRef, n, QStringLiteral("mod"));
    r.RefECF.nECF = Texto(n, QStringLiteral("nECF"));
    r.RefECF.nCOO = Texto(n, QStringLiteral("nCOO"));
  }
}

// ---- issuer, recipient and places -----------------------------------------------------------------------

namespace {

// The address fields that issuer and recipient share, with Brazil for a missing country.
template <class TEnder>
void LerEndereco(const TDFeRTCXmlReader& r, const TKitXmlNode* n, TEnder& e)
{
  // The fields are matched by name when the template is instantiated, so both address types must
  // offer all of them under these names. There is no null test here; the callers make it.
  e.xLgr = r.Texto(n, QStringLiteral("xLgr"));
  e.nro = r.Texto(n, QStringLiteral("nro"));
  e.xCpl = r.Texto(n, QStringLiteral("xCpl"));
  e.xBairro = r.Texto(n, QStringLiteral("xBairro"));
  e.cMun = r.Inteiro(n, QStringLiteral("cMun"));
  e.xMun = r.Texto(n, QStringLiteral("xMun"));
  e.UF = r.Texto(n, QStringLiteral("UF"));
  e.CEP = r.Inteiro(n, QStringLiteral("CEP"));
  e.cPais = r.Inteiro(n, QStringLiteral("cPais"));
  // The code and the name get their defaults separately: an address with cPais 1058 and no xPais
  // gains only the name.
  if (e.cPais == 0) e.cPais = 1058;
  e.xPais = r.Texto(n, QStringLiteral("xPais"));
  if (e.xPais.isEmpty()) e.xPais = QStringLiteral("BRASIL");
  e.fone = r.Texto(n, QStringLiteral("fone"));
}

// Pick-up and delivery places: the party, its address (no default country) and contacts.
template <class TLocal>
void LerLocal(const TDFeRTCXmlReader& r, const TKitXmlNode* n, TLocal& l)
{
  l.CNPJCPF = r.ObterCNPJCPF(n);
  // The name passes through an extra decoding of entities. Ler_Dest does the same with its xNome,
  // while Ler_Emit stores the text as it was read.
  l.xNome = DecodificarEntidadesXml(r.Texto(n, QStringLiteral("xNome")));
  l.xLgr = r.Texto(n, QStringLiteral("xLgr"));
  l.nro = r.Texto(n, QStringLiteral("nro"));
  l.xCpl = r.Texto(n, QStringLiteral("xCpl"));
  l.xBairro = r.Texto(n, QStringLiteral("xBairro"));
  l.cMun = r.Inteiro(n, QStringLiteral("cMun"));
  l.xMun = r.Texto(n, QStringLiteral("xMun"));
  l.UF = r.Texto(n, QStringLiteral("UF"));
  l.CEP = r.Inteiro(n, QStringLiteral("CEP"));
  l.cPais = r.Inteiro(n, QStringLiteral("cPais"));
  l.xPais = r.Texto(n, QStringLiteral("xPais"));
  l.fone = r.Texto(n, QStringLiteral("fone"));
  l.Email = r.Texto(n, QStringLiteral("email"));
  l.IE = r.Texto(n, QStringLiteral("IE"));
}

} // namespace

void TNFeXmlReader::Ler_Emit(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TEmit& e = FNFe->Emit;
  e.CNPJCPF = ObterCNPJCPF(ANode);
  e.xNome = Texto(ANode, QStringLiteral("xNome"));
  e.xFant = Texto(ANode, QStringLiteral("xFant"));
  e.IE = Texto(ANode, QStringLiteral("IE"));
  e.IEST = Texto(ANode, QStringLiteral("IEST"));
  e.IM = Texto(ANode, QStringLiteral("IM"));
  e.CNAE = Texto(ANode, QStringLiteral("CNAE"));
  e.CRT = Tolerante(StrToCRT, ANode, QStringLiteral("CRT"));
  e.ISUFEmit = Texto(ANode, QStringLiteral("ISUFEmit"));
  Ler_EnderEmit(Filho(ANode, QStringLiteral("enderEmit")));
}

void TNFeXmlReader::Ler_EnderEmit(const TKitXmlNode* ANode)
{
  // The country defaults are applied inside LerEndereco, so a missing enderEmit leaves the country
  // fields untouched instead of setting them to Brazil. Ler_EnderDest behaves the same way.
  if (!ANode) return;
  LerEndereco(*this, ANode, FNFe->Emit.EnderEmit);
}

void TNFeXmlReader::Ler_Avulsa(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  TAvulsa& a = FNFe->Avulsa;
  a.CNPJ = Texto(ANode, QStringLiteral("CNPJ"));
  a.xOrgao = Texto(ANode, QStringLiteral("xOrgao"));
  a.matr = Texto(ANode, QStringLiteral("matr"));
  a.xAgente = Texto(ANode, QStringLiteral("xAgente"));
  a.fone = Texto(ANode, QStringLiteral("fone"));
  a.UF = Texto(ANode, QStringLiteral("UF"));
  a.nDAR = Texto(ANode, QStringLiteral("nDAR"));
  a.dEmi = Data(ANode, QStringLiteral("dEmi"));
  // An amount outside the range of Currency stops the read at this point, with the recipient and
  // the later groups still unread.
  a.vDAR = Valor(ANode, QStringLiteral("vDAR"));
  a.repEmi = Texto(ANode, QStringLiteral("repEmi"));
  a.dPag = Data(ANode, QStringLiteral("dPag"));
}

void TNFeXmlReader::Ler_Dest(const TKitXmlNode* ANode)
{
  TDest& d = FNFe->Dest;
  // A note may have no recipient at all, as is common for consumer sales. It is then marked as a
  // non-contributor, and the other recipient fields keep their values.
  if (!ANode) {
    d.indIEDest = inNaoContribuinte;
    return;
  }
  d.CNPJCPF = ObterCNPJCPF(ANode);
  // In layouts before 3.0 the three version-bound fields of this group are skipped. A recipient
  // that is present there does not get the non-contributor default either, so indIEDest keeps its
  // earlier value.
  if (Desde(3.0)) d.idEstrangeiro = Texto(ANode, QStringLiteral("idEstrangeiro"));
  d.xNome = DecodificarEntidadesXml(Texto(ANode, QStringLiteral("xNome")));
  if (Desde(3.0)) d.indIEDest = Estrito(StrToIndIEDest, ANode, QStringLiteral("indIEDest"));
  d.IE = Texto(ANode, QStringLiteral("IE"));
  d.ISUF = Texto(ANode, QStringLiteral("ISUF"));
  if (Desde(3.0)) d.IM = Texto(ANode, QStringLiteral("IM"));
  d.Email = Texto(ANode, QStringLiteral("email"));
  Ler_EnderDest(Filho(ANode, QStringLiteral("enderDest")));
}

void TNFeXmlReader::Ler_EnderDest(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  LerEndereco(*this, ANode, FNFe->Dest.EnderDest);
}

void TNFeXmlReader::Ler_Retirada(const TKitXmlNode* ANode)
{
  // LerLocal does not test its node, so this guard is what keeps an absent group from being read.
  // Ler_Entrega needs its guard for the same reason.
  if (!ANode) return;
  LerLocal(*this, ANode, FNFe->Retirada);
}

void TNFeXmlReader::Ler_Entrega(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  LerLocal(*this, ANode, FNFe->Entrega);
}

void TNFeXmlReader::Ler_Agropecuario(const TKitXmlNode* ANode)
{
  if (!ANode) return;
  Tagropecuario& a = FNFe->agropecuario;
  // The defensivo entries may repeat and each adds an item, while guiaTransito is read once.
  // Neither excludes the other: if both are present, both are stored.
  for (const TKitXmlNode* d : Filhos(ANode, QStringLiteral("defensivo"))) {
    TdefensivoCollectionItem& item = *a.defensivo.New();
    item.nReceituario = Texto(d, QStringLiteral("nReceituario"));
    item.CPFRespTec = Texto(d, QStringLiteral("CPFRespTec"));
  }
  if (const TKitXmlNode* g = Filho(ANode, QStringLiteral("guiaTransito"))) {
    a.guiaTransito.UFGuia = Texto(g, QStringLiteral("UFGuia"));
    a.guiaTransito.tpGuia = Estrito(StrToTpGuia, g, QStringLiteral("tpGuia"));
    a.guiaTransito.serieGuia = Texto(g, QStringLiteral("serieGuia"));
    a.guiaTransito.nGuia = Texto(g, QStringLiteral("nGuia"));
  }
}

} // namespace kit::nfe
