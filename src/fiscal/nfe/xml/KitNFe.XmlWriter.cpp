/*
 * Turns the fiscal record held by the writer into an XML tree. GerarXml fixes the number formats
 * from the layout version, derives the access key and then hangs infNFe, infNFeSupl, the signature
 * and the protocol on the root, while Gerar_InfNFe calls the section builders in the order their
 * elements appear. Builders create an element, append fields through AddNode and call wAlerta for
 * content that fails a check, so bad content is written and reported rather than stopping the run.
 * The formats and key parts set at the start of GerarXml are shared members, so the builders count
 * on being reached through it. Some steps also write back into the record: the key parts,
 * recipient data, blank bar codes and the first product's description.
 */
#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/xml/KitStrings.h"
#include "platform/xml/KitValidador.h"

#include <QDate>
#include <QStringView>
#include <QTimeZone>
#include <cmath>

namespace kit::nfe {

namespace {

// Given only to NFe and nfeProc, the two elements that can be the root; the elements beneath them
// are created without naming a namespace.
const QString kNFeNamespace = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kConteudoInvalido = QStringLiteral("Conteúdo inválido");
// Ends in a blank because callers append their limit, such as 999 for NFref or 10 for autXML.
const QString kMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
// Callers append the refused code in brackets, so a tpImp of 6 is reported with the suffix " [6]".
const QString kCodigoForaDoLeiaute = QStringLiteral("Código não aceito pelo leiaute");
// GerarCodigoBarras stores this text in the record for a blank code and later compares against it
// to skip the bar code check, so both uses must keep the same spelling.
const QString kSemGTIN = QStringLiteral("SEM GTIN");

// Two decimals with an explicit point, so 4.0 becomes "4.00" whatever the locale of the machine.
QString VersaoTexto(double v)
{
  return FormatFloatFixed(v, 2, QLatin1Char('.'));
}

// Month, day and time parts need a fixed width, so 7 has to come out as "07".
QString Digits2(int n)
{
  return PadLeft(QString::number(n), 2);
}

// "yyyy-mm-ddThh:nn:ss" of a day count, no offset.
QString DataHoraTexto(TDateTime dt)
{
  // The milliseconds are decoded because DecodeTime hands them back, but they are not written.
  // With a four-digit year the text has 19 characters, and an offset such as "-03:00" brings it to
  // the 25 that the dhEmi field asks for.
  int y, m, d, h, n, s, ms;
  bv::DecodeDate(dt, y, m, d);
  bv::DecodeTime(dt, h, n, s, ms);
  return PadLeft(QString::number(y), 4) + QLatin1Char('-') + Digits2(m) + QLatin1Char('-') + Digits2(d) +
         QLatin1Char('T') + Digits2(h) + QLatin1Char(':') + Digits2(n) + QLatin1Char(':') + Digits2(s);
}

// Strictly above zero: zero and negative amounts both count as not informed. Many optional tax
// groups open on this test, so changing it to "different from zero" would make groups appear for
// negative values.
bool Positivo(Currency v)
{
  return v > Currency();
}

// Combines an option with the environment of the document: fgtSempre holds in both environments,
// the other two settings only in the one they name, and anything else yields false. The ICMS
// builder uses it to write groups whose values are all zero.
bool ForcarTag(TForcarGeracaoTag f, TKitTipoAmbiente amb)
{
  return f == fgtSempre || (f == fgtSomenteProducao && amb == taProducao) ||
         (f == fgtSomenteHomologacao && amb == taHomologacao);
}

} // namespace

TNFeXmlWriter::TNFeXmlWriter(TNFe& AOwner) : NFe(AOwner) {}

// The cast has no run-time check. It is valid because CreateOptions builds a TNFeXmlWriterOptions,
// so that factory must keep returning this type or one derived from it.
TNFeXmlWriterOptions& TNFeXmlWriter::Opcoes()
{
  return static_cast<TNFeXmlWriterOptions&>(TKitXmlWriter::Opcoes());
}

std::unique_ptr<TKitXmlWriterOptions> TNFeXmlWriter::CreateOptions()
{
  return std::make_unique<TNFeXmlWriterOptions>();
}

// True from layout v upward. The comparison is made on doubles: a version stored as the literal
// 3.1 passes Versao(3.1) because both sides hold the same bits, while one reached by arithmetic
// could fall just below and select the older layout.
bool TNFeXmlWriter::Versao(double v) const
{
  return NFe.infNFe.Versao >= v;
}

// The name follows the ID that the record holds at the moment of the call. GerarXml rebuilds that
// ID, so ask for the name after generating if it has to match the new document.
QString TNFeXmlWriter::ObterNomeArquivo()
{
  return ExtrairChaveAcesso(NFe.infNFe.ID) + QStringLiteral("-nfe.xml");
}

// Chooses the offset in two steps: the one the date was read with, if lido has one for this date,
// and otherwise the one given by the configured detection mode. A document that was loaded and is
// written again thus keeps its own offset even when the configuration differs.
QString TNFeXmlWriter::DataHoraComFuso(TDateTime dt, const TFusoLido& lido) const
{
  QString fuso = lido.Para(dt);
  if (!fuso.isEmpty()) return DataHoraTexto(dt) + fuso;
  switch (TimeZoneConf.ModoDeteccao) {
  case tzPCN:
    fuso = TimeZoneUF(NFe.Ide.cUF, dt);
    break;
  case tzManual:
    fuso = Trim(TimeZoneConf.TimeZone);
    break;
  // Shares its branch with default, so an unlisted mode also uses the system zone. The offset is
  // asked for the date being written and not for the present moment, which matters where daylight
  // saving applied on one of the two. A date that does not convert gets a zero offset.
  case tzSistema:
  default: {
    const QDateTime local = bv::ToQDateTime(dt);
    fuso = OffsetUTC(local.isValid() ? QTimeZone::systemTimeZone().offsetFromUtc(local) : 0);
    break;
  }
  }
  return DataHoraTexto(dt) + fuso;
}

// ---- document frame ---------------------------------------------------------------------------------------

bool TNFeXmlWriter::GerarXml()
{
  // State read by the section builders is set before any element is created. The alerts and
  // FpGerarGrupoIBSCBSTot are reset here so that a second run of the same writer does not inherit
  // them from the first.
  ModelosDFe = ModeloDF == moNFCe ? mdfNFCe : mdfNFe;
  tpNFDebito = NFe.Ide.tpNFDebito;
  FpGerarGrupoIBSCBSTot = false;
  ListaDeAlertas.clear();

  // From layout 3.1 percentages take four decimals instead of two. The builders pair this flag
  // with a maximum width of 7 instead of 5: a rate of 18 is "18.0000", seven characters, or
  // "18.00", five. Format and width must change together.
  FpUsar_tcDe4 = Versao(3.1);
  FormatoValor4ou2 = FpUsar_tcDe4 ? tcDe4 : tcDe2;
  // Used for the unit prices vUnCom and vUnTrib, which have ten decimals from layout 2.0 and four
  // before it.
  FormatoValor10ou4 = Versao(2.0) ? tcDe10 : tcDe4;

  // When Avulsa has a CNPJ, it takes the emitter's place in the access key. Blanks alone do not
  // count as a CNPJ.
  const QString documento = Trim(NFe.Avulsa.CNPJ).isEmpty() ? NFe.Emit.CNPJCPF : NFe.Avulsa.CNPJ;
  // Taken from the same text that Gerar_Ide writes as tpEmis, so the digit inside the key and the
  // field cannot disagree.
  const int tipoEmissao = TipoEmissaoToStr(NFe.Ide.tpEmis).toInt();
  FpChaveNFe = GerarChaveAcesso(NFe.Ide.cUF, NFe.Ide.dEmi, documento, NFe.Ide.serie, NFe.Ide.nNF, tipoEmissao,
                                NFe.Ide.cNF, NFe.Ide.modelo);
  // Any ID already in the record is replaced. cDV and cNF are then read back out of the new key,
  // which makes the key the single source for them; this has to happen before Gerar_Ide writes
  // both fields, or the XML could contradict its own Id. Note that cNF is an input to the key as
  // well as a result.
  NFe.infNFe.ID = QStringLiteral("NFe") + FpChaveNFe;
  NFe.Ide.cDV = ExtrairDigitoChaveAcesso(NFe.infNFe.ID);
  NFe.Ide.cNF = ExtrairCodigoChaveAcesso(NFe.infNFe.ID);

  Document().Clear();
  TKitXmlNode* nfeNode = CreateElement(QStringLiteral("NFe"), kNFeNamespace);
  // A protocol number decides the shape of the document: with one, the root is nfeProc and holds
  // NFe and protNFe side by side; without one, NFe itself is the root.
  const bool comProtocolo = !NFe.procNFe.nProt.isEmpty();
  TKitXmlNode* raiz = nfeNode;
  if (comProtocolo) {
    raiz = CreateElement(QStringLiteral("nfeProc"), kNFeNamespace);
    raiz->SetAttribute(QStringLiteral("versao"), VersaoTexto(NFe.infNFe.Versao));
    raiz->AppendChild(nfeNode);
  }
  Document().SetRoot(raiz);

  nfeNode->AppendChild(Gerar_InfNFe());

  // Gives null when the record has no QR code text. Its place is after infNFe and before the
  // signature, and the order of these appends is the order of the output.
  nfeNode->AppendChild(Gerar_InfNFeSupl());

  const TSignature& sig = NFe.signature;
  // Signed means all three parts are filled and unsigned means none is. A record with only a
  // DigestValue is neither, so taSomenteSeAssinada and taSomenteParaNaoAssinada both leave the
  // signature out for it.
  const bool assinada = !sig.DigestValue.isEmpty() && !sig.SignatureValue.isEmpty() && !sig.X509Certificate.isEmpty();
  const bool semAssinatura = sig.DigestValue.isEmpty() && sig.SignatureValue.isEmpty() && sig.X509Certificate.isEmpty();
  bool gerarAssinatura = false;
  switch (Opcoes().GerarTagAssinatura) {
  case taSempre: gerarAssinatura = true; break;
  case taNunca: gerarAssinatura = false; break;
  case taSomenteSeAssinada: gerarAssinatura = assinada; break;
  case taSomenteParaNaoAssinada: gerarAssinatura = semAssinatura; break;
  }
  if (gerarAssinatura) {
    // The reference has to name the Id attribute of infNFe, which is "NFe" followed by the key,
    // with a leading "#". If either side changes its prefix, the signature no longer points at the
    // element.
    NFe.signature.URI = QStringLiteral("#NFe") + ExtrairChaveAcesso(NFe.infNFe.ID);
    nfeNode->AppendChild(GerarSignature(NFe.signature));
  }

  // The protocol goes under nfeProc as a sibling of NFe, not inside it, and comes last.
  if (comProtocolo) raiz->AppendChild(Gerar_ProtNFe());
  return true;
}

// The QR code text decides whether the group exists: without it the result is null and a filled
// urlChave is not written either.
TKitXmlNode* TNFeXmlWriter::Gerar_InfNFeSupl()
{
  if (NFe.infNFeSupl.qrCode.isEmpty()) return nullptr;
  const QString qr = NFe.infNFeSupl.qrCode;
  // Text containing "?p=" goes in as ordinary content and other text goes in a CDATA section,
  // where the ampersands between URL parameters can stand unescaped.
  const bool cdata = !qr.contains(QLatin1String("?p="));
  TKitXmlNode* supl = CreateElement(QStringLiteral("infNFeSupl"));
  TKitXmlNode* qrNode = AddNode(tcStr, QStringLiteral("ZX02"), QStringLiteral("qrCode"), 60, 1000, 1,
                                cdata ? QStringLiteral("<![CDATA[") + qr + QStringLiteral("]]>") : qr,
                                QStringLiteral("Texto com o QR-Code impresso no DANFE NFC-e."), false);
  // AddNode was given the text with the CDATA markers spelled out. Here the content is set again
  // as a real CDATA section holding only the trimmed text. The pointer is tested first because
  // AddNode may return no node.
  if (qrNode && cdata) qrNode->SetCDataContent(Trim(qr));
  supl->AppendChild(qrNode);
  // The consultation address is part of the group from layout 4.0 onward.
  if (Versao(4.0))
    supl->AppendChild(AddNode(tcStr, QStringLiteral("ZX03"), QStringLiteral("urlChave"), 21, 100, 1,
                              NFe.infNFeSupl.urlChave,
                              QStringLiteral("URL de consulta por chave de acesso a ser impressa no DANFE NFC-e"),
                              false));
  return supl;
}

// The layout defines these children as a fixed sequence, so the order of the calls is part of the
// result and a new section has to be inserted at its proper place. Builders that return null are
// passed straight to AppendChild.
TKitXmlNode* TNFeXmlWriter::Gerar_InfNFe()
{
  TKitXmlNode* inf = CreateElement(QStringLiteral("infNFe"));
  inf->SetAttribute(QStringLiteral("Id"), NFe.infNFe.ID);
  inf->SetAttribute(QStringLiteral("versao"), VersaoTexto(NFe.infNFe.Versao));

  inf->AppendChild(Gerar_Ide());
  inf->AppendChild(Gerar_Emit());
  if (!Trim(NFe.Avulsa.CNPJ).isEmpty()) inf->AppendChild(Gerar_Avulsa());
  // Model 65 may go without a recipient, so the group is written there only for a document number,
  // a foreign identification or a state of "EX". A consumer given by name alone produces no dest.
  // Other models get the group regardless of its content.
  if (!NFe.Dest.CNPJCPF.isEmpty() || !NFe.Dest.idEstrangeiro.isEmpty() ||
      NFe.Dest.EnderDest.UF == QLatin1String("EX") || NFe.Ide.modelo != 65)
    inf->AppendChild(Gerar_Dest());
  // The street decides for pick-up and delivery: a place that has a name or a CNPJ but no street
  // is left out.
  if (!Trim(NFe.Retirada.xLgr).isEmpty()) inf->AppendChild(Gerar_Retirada());
  if (!Trim(NFe.Entrega.xLgr).isEmpty()) inf->AppendChild(Gerar_Entrega());
  // autXML and det have no wrapping element, so their builders return arrays whose nodes become
  // direct children of infNFe.
  inf->AppendChildren(Gerar_autXML());
  inf->AppendChildren(Gerar_Det());
  inf->AppendChild(Gerar_Total());
  inf->AppendChild(Gerar_Transp());
  inf->AppendChild(Gerar_Cobr());
  // Payment has three cases. From 4.0 only the first node of the array is attached, after a test
  // that there is one. In the 3.x layouts each node is attached, but not for model 55. Below 3.0
  // nothing is written.
  if (Versao(4.0)) {
    const TKitXmlNodeArray pag = Gerar_Pag();
    if (!pag.IsEmpty()) inf->AppendChild(pag[0]);
  } else if (Versao(3.0) && NFe.Ide.modelo != 55) {
    inf->AppendChildren(Gerar_Pag());
  }
  inf->AppendChild(Gerar_InfIntermed());
  inf->AppendChild(Gerar_InfAdic());
  inf->AppendChild(Gerar_Exporta());
  inf->AppendChild(Gerar_Compra());
  inf->AppendChild(Gerar_Cana());
  if (Versao(4.0)) inf->AppendChild(Gerar_InfRespTec());
  // Either a pesticide entry or a transit guide is enough to open the group; Gerar_Agropecuario
  // then settles which of the two is written.
  if (NFe.agropecuario.defensivo.Count() > 0 || NFe.agropecuario.guiaTransito.tpGuia != tpgNenhum)
    inf->AppendChild(Gerar_Agropecuario());
  const TinfPAA& paa = NFe.infPAA;
  // Raises the alert as soon as one of the four fields is filled. The data itself is not written,
  // so the alert is how the caller learns that it was left out.
  if (!(paa.CNPJPAA.isEmpty() && paa.SignatureValue.isEmpty() && paa.Modulus.isEmpty() && paa.Exponent.isEmpty()))
    AlertaSemCampo(QStringLiteral("infNFe"), QStringLiteral("infPAA"));
  return inf;
}

// Copies the authorisation data through SetContent instead of AddNode, so no field ids, size
// limits or occurrence rules are applied to these values.
TKitXmlNode* TNFeXmlWriter::Gerar_ProtNFe()
{
  const TProcDFe& p = NFe.procNFe;
  TKitXmlNode* prot = CreateElement(QStringLiteral("protNFe"));
  prot->SetAttribute(QStringLiteral("versao"), VersaoTexto(NFe.infNFe.Versao));
  TKitXmlNode* inf = prot->AddChild(QStringLiteral("infProt"));
  inf->AddChild(QStringLiteral("tpAmb"))->SetContent(TipoAmbienteToStr(p.tpAmb));
  inf->AddChild(QStringLiteral("verAplic"))->SetContent(p.verAplic);
  inf->AddChild(QStringLiteral("chNFe"))->SetContent(p.chDFe);
  // The receipt time with the offset of the document's state, whatever the time-zone setting (or the zone it
  // was read with).
  QString fuso;
  // Below layout 3.1 fuso stays empty and the receipt time goes out as the bare 19 characters.
  if (Versao(3.1)) {
    fuso = p.FusoRecbto.Para(p.dhRecbto);
    if (fuso.isEmpty()) fuso = TimeZoneUF(NFe.Ide.cUF, p.dhRecbto);
  }
  inf->AddChild(QStringLiteral("dhRecbto"))->SetContent(DataHoraTexto(p.dhRecbto) + fuso);
  inf->AddChild(QStringLiteral("nProt"))->SetContent(p.nProt);
  inf->AddChild(QStringLiteral("digVal"))->SetContent(p.digVal);
  inf->AddChild(QStringLiteral("cStat"))->SetContent(QString::number(p.cStat));
  inf->AddChild(QStringLiteral("xMotivo"))->SetContent(p.xMotivo);
  return prot;
}

// ---- identification and referenced documents --------------------------------------------------------------

TKitXmlNode* TNFeXmlWriter::Gerar_Ide()
{
  const TIde& ide = NFe.Ide;
  TKitXmlNode* e = CreateElement(QStringLiteral("ide"));
  auto add = [&](TKitXmlNode* n) { e->AppendChild(n); };
  const QString descUF = QStringLiteral("Código IBGE da UF");

  add(AddNode(tcInt, QStringLiteral("B02"), QStringLiteral("cUF"), 2, 2, 1, ide.cUF, descUF));
  if (!ValidarCodigoUF(ide.cUF)) wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), descUF, kConteudoInvalido);
  add(AddNode(tcInt, QStringLiteral("B03"), QStringLiteral("cNF"), 8, 8, 1, ide.cNF,
              QStringLiteral("Código do Documento Fiscal")));
  add(AddNode(tcStr, QStringLiteral("B04"), QStringLiteral("natOp"), 1, 60, 1, ide.natOp,
              QStringLiteral("Descrição da Natureza da Operação")));
  if (!Versao(4.0))
    add(AddNode(tcStr, QStringLiteral("B05"), QStringLiteral("indPag"), 1, 1, 1,
                IndicadorPagamentoToStrEx(ide.indPag), QStringLiteral("Indicador da forma de pagamento")));
  add(AddNode(tcInt, QStringLiteral("B06"), QStringLiteral("mod"), 2, 2, 1, ide.modelo,
              QStringLiteral("Modelo do Documento Fiscal")));
  add(AddNode(tcInt, QStringLiteral("B07"), QStringLiteral("serie"), 1, 3, 1, ide.serie,
              QStringLiteral("Série do Documento Fiscal")));
  add(AddNode(tcInt, QStringLiteral("B08"), QStringLiteral("nNF"), 1, 9, 1, ide.nNF,
              QStringLiteral("Numero do Documento Fiscal")));
  // From 3.0 the date, time and offset form one text of 25 characters. Earlier layouts carry the
  // date and the departure hour in separate fields without an offset.
  if (Versao(3.0)) {
    add(AddNode(tcStr, QStringLiteral("B09"), QStringLiteral("dhEmi"), 25, 25, 1, DataHoraComFuso(ide.dEmi, ide.FusoEmi),
                QStringLiteral("Data de emissão")));
    // A zero TDateTime stands for "not informed". In these layouts the departure date belongs to
    // model 55 and is passed over for other models even if the record has it.
    if (ide.modelo == 55 && ide.dSaiEnt != TDateTime(0))
      add(AddNode(tcStr, QStringLiteral("B10"), QStringLiteral("dhSaiEnt"), 25, 25, 0, DataHoraComFuso(ide.dSaiEnt, ide.FusoSaiEnt),
                  QStringLiteral("Data de saída ou entrada da mercadoria/produto")));
  } else {
    add(AddNode(tcDat, QStringLiteral("B09"), QStringLiteral("dEmi"), 10, 10, 1, ide.dEmi,
                QStringLiteral("Data de emissão")));
    add(AddNode(tcDat, QStringLiteral("B10"), QStringLiteral("dSaiEnt"), 10, 10, 0, ide.dSaiEnt,
                QStringLiteral("Data de saída ou entrada da mercadoria/produto")));
    // Depends on the date and not on the hour itself, because an hour of zero is a legitimate
    // midnight and cannot serve as the sign that nothing was informed.
    if (ide.dSaiEnt > TDateTime(0))
      add(AddNode(tcHor, QStringLiteral("B10a"), QStringLiteral("hSaiEnt"), 8, 8, 0, ide.hSaiEnt,
                  QStringLiteral("Hora de saída ou entrada da mercadoria/produto")));
  }
  add(AddNode(tcDat, QStringLiteral("B09"), QStringLiteral("dPrevEntrega"), 10, 10, 0, ide.dPrevEntrega,
              QStringLiteral("Data de previsão de entrega")));
  add(AddNode(tcStr, QStringLiteral("B11"), QStringLiteral("tpNF"), 1, 1, 1, TipoNFeToStr(ide.tpNF),
              QStringLiteral("Tipo do Documento Fiscal")));
  if (Versao(3.0))
    add(AddNode(tcStr, QStringLiteral("B11a"), QStringLiteral("idDest"), 1, 1, 1, DestinoOperacaoToStr(ide.idDest),
                QStringLiteral("Destino da Operação")));
  const QString descMunFG = QStringLiteral("Código do Município FG");
  add(AddNode(tcInt, QStringLiteral("B12"), QStringLiteral("cMunFG"), 7, 7, 1, ide.cMunFG, descMunFG));
  if (!ValidarCodigoMunicipio(ide.cMunFG))
    wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFG"), descMunFG, kConteudoInvalido);
  // The code is optional, so the municipality check runs only when one was given; a record that
  // leaves it at 0 gets neither the field nor an alert.
  if (ide.cMunFGIBS > 0) {
    const QString desc = QStringLiteral("Código do Município de consumo, fato gerador do IBS / CBS");
    add(AddNode(tcInt, QStringLiteral("B12a"), QStringLiteral("cMunFGIBS"), 7, 7, 0, ide.cMunFGIBS, desc));
    if (!ValidarCodigoMunicipio(ide.cMunFGIBS))
      wAlerta(QStringLiteral("B12a"), QStringLiteral("cMunFGIBS"), desc, kConteudoInvalido);
  }
  // The place of the references moved between layouts: here below 3.0, and near the end of ide
  // from 3.0. This test and the later one exclude each other, so the references are written
  // exactly once.
  if (!Versao(3.0)) e->AppendChildren(Gerar_NFref());

  // Codes of the tables that the layout does not accept are written as they are, with an alert.
  auto codigo = [&](const char16_t* id, const char16_t* tag, int16_t mn, int16_t occ, const QString& valor,
                    const QString& desc, const char* recusado) {
    // mn is passed as both the minimum and the maximum size because these codes have a fixed
    // width. Each field names one refused code: tpImp "6", for instance, is still written and is
    // also reported as [6].
    add(AddNode(tcStr, Literal(id), Literal(tag), mn, mn, occ, valor, desc));
    if (valor == QLatin1String(recusado))
      wAlerta(Literal(id), Literal(tag), desc,
              kCodigoForaDoLeiaute + QStringLiteral(" [") + valor + QLatin1Char(']'));
  };
  codigo(u"B21", u"tpImp", 1, 1, TipoImpressaoToStr(ide.tpImp),
         QStringLiteral("Formato de Impressão do Documento Auxiliar"), "6");
  codigo(u"B22", u"tpEmis", 1, 1, TipoEmissaoToStr(ide.tpEmis), QStringLiteral("Tipo de Emissão"), "8");
  add(AddNode(tcInt, QStringLiteral("B23"), QStringLiteral("cDV"), 1, 1, 1, ide.cDV,
              QStringLiteral("Digito Verificador")));
  add(AddNode(tcStr, QStringLiteral("B24"), QStringLiteral("tpAmb"), 1, 1, 1, TipoAmbienteToStr(ide.tpAmb),
              QStringLiteral("Identificação do Ambiente")));
  add(AddNode(tcStr, QStringLiteral("B25"), QStringLiteral("finNFe"), 1, 1, 1, FinalidadeNFeToStr(ide.finNFe),
              QStringLiteral("Finalidade de emissão da NFe")));
  // finNFe holds a single value, so at most one of tpNFDebito and tpNFCredito is written for a
  // document.
  if (Versao(4.0) && ide.finNFe == fnDebito)
    add(AddNode(tcStr, QStringLiteral("B25a"), QStringLiteral("tpNFDebito"), 2, 2, 0, TpNFDebitoToStr(ide.tpNFDebito),
                QStringLiteral("Tipo de Nota de Débito")));
  if (Versao(4.0) && ide.finNFe == fnCredito)
    codigo(u"B25b", u"tpNFCredito", 2, 0, TpNFCreditoToStr(ide.tpNFCredito),
           QStringLiteral("Tipo de Nota de Crédito"), "06");
  if (Versao(3.0)) {
    add(AddNode(tcStr, QStringLiteral("B25a"), QStringLiteral("indFinal"), 1, 1, 1, ConsumidorFinalToStr(ide.indFinal),
                QStringLiteral("Indicador de Operação com Consumidor Final")));
    add(AddNode(tcStr, QStringLiteral("B25b"), QStringLiteral("indPres"), 1, 1, 1, PresencaCompradorToStr(ide.indPres),
                QStringLiteral("Indicador de Presença do Consumidor Final")));
  }
  if (Versao(4.0)) {
    add(AddNode(tcStr, QStringLiteral("B25b"), QStringLiteral("indIntermed"), 1, 1, 0,
                IndIntermedToStr(ide.indIntermed), QStringLiteral("Indicador de Intermediador/marketplace")));
    add(AddNode(tcNumStr, QStringLiteral("B25c"), QStringLiteral("cIndOp"), 6, 6, 0, ide.cIndOp,
                QStringLiteral("Código indicador do local da operação de fornecimento")));
  }
  codigo(u"B26", u"procEmi", 1, 1, ProcessoEmissaoToStr(ide.procEmi),
         QStringLiteral("Processo de emissão do DF-e"), "4");
  add(AddNode(tcStr, QStringLiteral("B27"), QStringLiteral("verProc"), 1, 20, 1, ide.verProc,
              QStringLiteral("Versão do processo de emissão")));
  // Either the date or the justification opens the contingency pair, and both fields are then
  // asked for with occurrence 1. They describe one event, so neither is treated as optional once
  // the other is present.
  if (ide.dhCont > TDateTime(0) || !ide.xJust.isEmpty()) {
    const QString desc = QStringLiteral("Data e Hora da entrada em contingência");
    // The sizes follow the text: 19 characters of date and time, plus six of offset from layout
    // 3.0 onward.
    if (Versao(3.0))
      add(AddNode(tcStr, QStringLiteral("B28"), QStringLiteral("dhCont"), 25, 25, 1, DataHoraComFuso(ide.dhCont, ide.FusoCont), desc));
    else
      add(AddNode(tcStr, QStringLiteral("B28"), QStringLiteral("dhCont"), 19, 19, 1, DataHoraTexto(ide.dhCont), desc));
    add(AddNode(tcStr, QStringLiteral("B29"), QStringLiteral("xJust"), 15, 256, 1, ide.xJust,
                QStringLiteral("Justificativa da entrada em contingência")));
  }
  if (Versao(3.0)) e->AppendChildren(Gerar_NFref());
  e->AppendChild(Gerar_gCompraGov(ide.gCompraGov));
  e->AppendChild(Gerar_gPagAntecipado(ide.gPagAntecipado));
  return e;
}

// Creates one NFref for each referenced document. The child is chosen by what the item has filled
// in: a key text for refNFe and refCTe, a number above zero for refNF and refNFP, and a counter
// text for refECF. The tests are independent of one another. The index is passed on and each
// helper fetches the item again.
TKitXmlNodeArray TNFeXmlWriter::Gerar_NFref()
{
  TKitXmlNodeArray r;
  const TNFrefCollection& refs = NFe.Ide.NFref;
  for (int i = 0; i < refs.Count(); ++i) {
    const TNFrefCollectionItem& ref = *refs[i];
    TKitXmlNode* e = CreateElement(QStringLiteral("NFref"));
    if (!ref.refNFe.isEmpty() || !ref.refNFeSig.isEmpty()) e->AppendChild(Gerar_refNFe(i));
    if (ref.RefNF.nNF > 0) e->AppendChild(Gerar_refNF(i));
    if (ref.RefNFP.nNF > 0) e->AppendChild(Gerar_refNFP(i));
    if (!ref.refCTe.isEmpty()) e->AppendChild(Gerar_refCTe(i));
    if (!ref.RefECF.nCOO.isEmpty()) e->AppendChild(Gerar_refECF(i));
    r.Add(e);
  }
  // The limit is checked after the loop and only reported; the nodes past 999 remain in the
  // result. The other list limits in this class work the same way.
  if (refs.Count() > 999)
    wAlerta(QStringLiteral("B12a"), QStringLiteral("NFref"), QStringLiteral("Quantidade de Documento Fiscal"),
            kMaximo + QStringLiteral("999"));
  return r;
}

// refNFe has priority, and refNFeSig is looked at only when it is empty. The field receives the
// extracted key of 44 characters, while the check is given the text as stored. The refNFeSig key
// is written without that check.
TKitXmlNode* TNFeXmlWriter::Gerar_refNFe(int i)
{
  const TNFrefCollectionItem& ref = *NFe.Ide.NFref[i];
  const QString desc = QStringLiteral("Chave de acesso das NF-e referenciadas");
  if (!ref.refNFe.isEmpty()) {
    TKitXmlNode* n = AddNode(tcStr, QStringLiteral("B13"), QStringLiteral("refNFe"), 44, 44, 1,
                             ExtrairChaveAcesso(ref.refNFe), desc);
    if (!ValidarChaveAcesso(ref.refNFe)) wAlerta(QStringLiteral("B13"), QStringLiteral("refNFe"), desc, kConteudoInvalido);
    return n;
  }
  return AddNode(tcStr, QStringLiteral("B13"), QStringLiteral("refNFeSig"), 44, 44, 1, ExtrairChaveAcesso(ref.refNFeSig),
                 desc);
}

TKitXmlNode* TNFeXmlWriter::Gerar_refNF(int i)
{
  const TRefNF& ref = NFe.Ide.NFref[i]->RefNF;
  TKitXmlNode* e = CreateElement(QStringLiteral("refNF"));
  const QString descUF = QStringLiteral("Código IBGE da UF"), descAAMM = QStringLiteral("Ano e Mês"),
                descMod = QStringLiteral("Modelo do Documento Fiscal");
  e->AppendChild(AddNode(tcInt, QStringLiteral("B15"), QStringLiteral("cUF"), 2, 2, 1, ref.cUF, descUF));
  if (!ValidarCodigoUF(ref.cUF)) wAlerta(QStringLiteral("B15"), QStringLiteral("cUF"), descUF, kConteudoInvalido);
  // Year and month with two digits each, so May 2024 is "2405". The size limit alone would accept
  // an impossible month, which is why the period is checked separately.
  e->AppendChild(AddNode(tcEsp, QStringLiteral("B16"), QStringLiteral("AAMM"), 4, 4, 1, ref.AAMM, descAAMM));
  if (!ValidarPeriodoAAMM(ref.AAMM))
    wAlerta(QStringLiteral("B16"), QStringLiteral("AAMM"), descAAMM, QStringLiteral("Periodo inválido"));
  // 1058 is the country code that this writer treats as domestic, as in ObterNomeMunicipio.
  e->AppendChild(AddNodeCNPJ(QStringLiteral("B17"), ref.CNPJ, 1058, true));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B18"), QStringLiteral("mod"), 2, 2, 1, ref.modelo, descMod));
  // The accepted models depend on the layout, so the version goes along with the model number.
  if (!ValidarModeloNFReferenciada(ref.modelo, NFe.infNFe.Versao))
    wAlerta(QStringLiteral("B18"), QStringLiteral("mod"), descMod, QStringLiteral("Modelo de documento inválido"));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B19"), QStringLiteral("serie"), 1, 3, 1, ref.serie,
                         QStringLiteral("Série do Documento Fiscal")));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B20"), QStringLiteral("nNF"), 1, 9, 1, ref.nNF,
                         QStringLiteral("Numero do Documento Fiscal")));
  return e;
}

// Differs from refNF in that the issuer may be identified by CNPJ or CPF and the state
// registration is also required.
TKitXmlNode* TNFeXmlWriter::Gerar_refNFP(int i)
{
  const TRefNFP& ref = NFe.Ide.NFref[i]->RefNFP;
  TKitXmlNode* e = CreateElement(QStringLiteral("refNFP"));
  const QString descUF = QStringLiteral("Código IBGE da UF"), descAAMM = QStringLiteral("Ano e Mês");
  e->AppendChild(AddNode(tcInt, QStringLiteral("B20b"), QStringLiteral("cUF"), 2, 2, 1, ref.cUF, descUF));
  if (!ValidarCodigoUF(ref.cUF)) wAlerta(QStringLiteral("B20b"), QStringLiteral("cUF"), descUF, kConteudoInvalido);
  e->AppendChild(AddNode(tcEsp, QStringLiteral("B20c"), QStringLiteral("AAMM"), 4, 4, 1, ref.AAMM, descAAMM));
  if (!ValidarPeriodoAAMM(ref.AAMM))
    wAlerta(QStringLiteral("B20c"), QStringLiteral("AAMM"), descAAMM, QStringLiteral("Periodo inválido"));
  // The two ids are for the CNPJ and the CPF forms of the same value, in that order; the helper
  // gets both because the record has a single field for either.
  e->AppendChild(AddNodeCNPJCPF(QStringLiteral("B20d"), QStringLiteral("B20e"), ref.CNPJCPF, true, true));
  e->AppendChild(AddNode(tcStr, QStringLiteral("B20f"), QStringLiteral("IE"), 1, 14, 1, ref.IE,
                         QStringLiteral("Inscrição Estadual")));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B20f"), QStringLiteral("mod"), 2, 2, 1, ref.modelo,
                         QStringLiteral("Modelo do Documento Fiscal")));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B20g"), QStringLiteral("serie"), 1, 3, 1, ref.serie,
                         QStringLiteral("Série do Documento Fiscal")));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B20h"), QStringLiteral("nNF"), 1, 9, 1, ref.nNF,
                         QStringLiteral("Numero do Documento Fiscal")));
  return e;
}

TKitXmlNode* TNFeXmlWriter::Gerar_refCTe(int i)
{
  const QString& chave = NFe.Ide.NFref[i]->refCTe;
  const QString desc = QStringLiteral("Chave de acesso do CT-e referenciado");
  TKitXmlNode* n = AddNode(tcStr, QStringLiteral("B20i"), QStringLiteral("refCTe"), 44, 44, 1,
                           ExtrairChaveAcesso(chave), desc);
  if (!ValidarChaveAcesso(chave)) wAlerta(QStringLiteral("B20i"), QStringLiteral("refCTe"), desc, kConteudoInvalido);
  return n;
}

TKitXmlNode* TNFeXmlWriter::Gerar_refECF(int i)
{
  const TRefECF& ref = NFe.Ide.NFref[i]->RefECF;
  TKitXmlNode* e = CreateElement(QStringLiteral("refECF"));
  e->AppendChild(AddNode(tcStr, QStringLiteral("B20k"), QStringLiteral("mod"), 2, 2, 1, ECFModRefToStr(ref.modelo),
                         QStringLiteral("Modelo do Documento Fiscal")));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B20l"), QStringLiteral("nECF"), 3, 3, 1, ref.nECF,
                         QStringLiteral("Número de ordem seqüencial do ECF")));
  e->AppendChild(AddNode(tcInt, QStringLiteral("B20m"), QStringLiteral("nCOO"), 6, 6, 1, ref.nCOO,
                         QStringLiteral("Número do Contador de Ordem de Operação - COO")));
  return e;
}


// ---- emitter, recipient and places -------------------------------------------------------------------------

void TNFeXmlWriter::ObterNomeMunicipio(int cPais, const QString& UF, const QString& xMun, int cMun, QString& OutUF,
                                       QString& OutxMun, int& OutcMun)
{
  // Zero means that no country was given and counts as domestic. Without this line, addresses with
  // an unset country would be turned into foreign ones by the next test.
  if (cPais == 0) cPais = 1058;
  if (cPais != 1058) {
    // A foreign address gets this fixed trio, and whatever municipality and state the record holds
    // are not used.
    OutcMun = 9999999;
    OutxMun = QStringLiteral("EXTERIOR");
    OutUF = QStringLiteral("EX");
  } else {
    OutcMun = cMun;
    OutxMun = xMun;
    OutUF = UF;
  }
  // Without the option the values pass through unchanged. With it, the missing half of the pair is
  // looked up: the code from the name, or the name from the code.
  if (!Opcoes().NormatizarMunicipios) return;
  // The name test keeps a domestic record that already says "EXTERIOR" from being searched for in
  // the municipality list.
  if (OutcMun == 0 && OutxMun != QLatin1String("EXTERIOR")) {
    try {
      OutcMun = ObterCodigoMunicipio(OutxMun, OutUF, Opcoes().PathArquivoMunicipios);
    } catch (const std::exception&) {
      // A lookup that throws must not abort the whole document. The code stays at 0 and
      // GerarEndereco passes it to its own municipality check.
      OutcMun = 0;
    }
  } else if (OutxMun.isEmpty() && OutcMun != 9999999) {
    // The code is known but the name is not. The state found by the lookup replaces the one from
    // the record, so that name and state come from the same entry. 9999999 is excluded because it
    // is the foreign marker and has no entry to find.
    QString uf;
    OutxMun = kit::ObterNomeMunicipio(OutcMun, uf, Opcoes().PathArquivoMunicipios, true);
    OutUF = uf;
  }
}

TKitXmlNode* TNFeXmlWriter::Gerar_Emit()
{
  const TEmit& em = NFe.Emit;
  TKitXmlNode* e = CreateElement(QStringLiteral("emit"));
  e->AppendChild(AddNodeCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), em.CNPJCPF, true, true));
  e->AppendChild(AddNode(tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1, em.xNome,
                         QStringLiteral("Razão social ou Nome")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, em.xFant,
                         QStringLiteral("Nome fantasia")));
  e->AppendChild(Gerar_EnderEmit());
  const QString descIE = QStringLiteral("Inscrição Estadual");
  // "ISENTO" must be passed whole, since reducing it to its digits would leave an empty
  // registration. Other values lose their punctuation.
  const bool isento = em.IE == QLatin1String("ISENTO");
  e->AppendChild(AddNode(tcStr, QStringLiteral("C17"), QStringLiteral("IE"), 0, 14, 1,
                         isento ? em.IE : OnlyNumber(em.IE), descIE));
  // The registration is checked against the state of the document's cUF, not the one in the
  // emitter's address. Documents issued by the tax office itself, peAvulsaFisco, are exempt from
  // the check.
  if (Opcoes().ValidarInscricoes && NFe.Ide.procEmi != peAvulsaFisco) {
    if (em.IE.isEmpty())
      wAlerta(QStringLiteral("C17"), QStringLiteral("IE"), descIE, QStringLiteral("Nenhum valor informado"));
    else if (!ValidarInscricaoEstadual(em.IE, CUFtoUF(NFe.Ide.cUF)))
      wAlerta(QStringLiteral("C17"), QStringLiteral("IE"), descIE, kConteudoInvalido);
  }
  e->AppendChild(AddNode(tcStr, QStringLiteral("C18"), QStringLiteral("IEST"), 2, 14, 0, em.IEST,
                         QStringLiteral("Inscrição Estadual do Substituto tributário")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("C19"), QStringLiteral("IM"), 1, 15, 0, em.IM,
                         QStringLiteral("Inscrição Municipal")));
  // The layout ties the activity code to the municipal registration, so a CNAE without an IM is
  // not written.
  if (!em.IM.isEmpty())
    e->AppendChild(AddNode(tcStr, QStringLiteral("C20"), QStringLiteral("CNAE"), 7, 7, 0, em.CNAE,
                           QStringLiteral("Classificação Nacional de Atividades Econômicas")));
  if (Versao(2.0))
    e->AppendChild(AddNode(tcStr, QStringLiteral("C21"), QStringLiteral("CRT"), 1, 1, 1, CRTToStr(em.CRT),
                           QStringLiteral("Código de Regime Tributário")));
  // The emit group has no field for this value, so it is reported instead of being dropped
  // silently.
  if (!Trim(em.ISUFEmit).isEmpty()) AlertaSemCampo(QStringLiteral("emit"), QStringLiteral("ISUFEmit"));
  return e;
}

// Common builder for the emitter, recipient, pick-up and delivery addresses. Callers express their
// differences through the ids and the limits in TEndereco. When end.Local is set, the pointers
// CNPJCPF, xNome, Email and IE must be valid, because they are dereferenced without a test.
TKitXmlNode* TNFeXmlWriter::GerarEndereco(const QString& Grupo, const TEnderecoIds& ids, const TEndereco& end,
                                          QString* UFEscrita)
{
  QString uf, xMun;
  int cMun = 0;
  // The resolved municipality goes into local variables, so the record keeps its own values.
  // cPaisRegra decides between a domestic and a foreign address, whereas cPais is the value
  // written further down; the two may differ.
  ObterNomeMunicipio(end.cPaisRegra, end.UF, end.xMun, end.cMun, uf, xMun, cMun);
  // Hands back the state as it will be written, after the lookup. Gerar_Dest needs this one and
  // not the record's to check the state registration.
  if (UFEscrita) *UFEscrita = uf;

  TKitXmlNode* e = CreateElement(Grupo);
  if (end.Local) {
    e->AppendChild(AddNodeCNPJCPF(ids.CNPJ, ids.CPF, *end.CNPJCPF, true, false));
    e->AppendChild(AddNode(tcStr, ids.xNome, QStringLiteral("xNome"), 2, 60, 0, *end.xNome,
                           QStringLiteral("Razão social ou Nome")));
  }
  e->AppendChild(AddNode(tcStr, ids.xLgr, QStringLiteral("xLgr"), 2, 60, 1, end.xLgr, QStringLiteral("Logradouro")));
  e->AppendChild(AddNode(tcStr, ids.nro, QStringLiteral("nro"), 1, 60, 1,
                         AjustarNumeroLogradouro(Opcoes().AjustarTagNro, end.nro),
                         QStringLiteral("Número do Logradouro")));
  e->AppendChild(AddNode(tcStr, ids.xCpl, QStringLiteral("xCpl"), 1, 60, 0, end.xCpl, QStringLiteral("Complemento")));
  e->AppendChild(AddNode(tcStr, ids.xBairro, QStringLiteral("xBairro"), end.minBairro, 60, 1, end.xBairro,
                         QStringLiteral("Bairro")));
  const QString descMun = QStringLiteral("Código IBGE do município"), descUF = QStringLiteral("Sigla da UF");
  // Uses the resolved code, so a foreign address writes 9999999 here even if the record has
  // another number.
  e->AppendChild(AddNode(tcInt, ids.cMun, QStringLiteral("cMun"), 1, 7, 1, cMun, descMun));
  if (!ValidarCodigoMunicipio(cMun)) wAlerta(ids.cMun, QStringLiteral("cMun"), descMun, kConteudoInvalido);
  e->AppendChild(AddNode(tcStr, ids.xMun, QStringLiteral("xMun"), 2, 60, 1, xMun, QStringLiteral("Nome do município")));
  e->AppendChild(AddNode(tcStr, ids.UF, QStringLiteral("UF"), 2, 2, 1, uf, descUF));
  if (!ValidarUF(uf)) wAlerta(ids.UF, QStringLiteral("UF"), descUF, kConteudoInvalido);
  e->AppendChild(AddNode(tcInt, ids.CEP, QStringLiteral("CEP"), 8, 8, end.occCEP, end.CEP, QStringLiteral("CEP")));
  const QString descPais = QStringLiteral("Código do País");
  e->AppendChild(AddNode(tcInt, ids.cPais, QStringLiteral("cPais"), end.minPais, 4, 0, end.cPais, descPais));
  // -1 is the result that signals an unknown country. The emitter switches the check off through
  // ValidarPais.
  if (end.ValidarPais && ValidarCodigoPais(end.cPais) == -1)
    wAlerta(ids.cPais, QStringLiteral("cPais"), descPais, kConteudoInvalido);
  e->AppendChild(AddNode(tcStr, ids.xPais, QStringLiteral("xPais"), end.minxPais, 60, 0, end.xPais,
                         QStringLiteral("Nome do País")));
  e->AppendChild(AddNode(tcStr, ids.fone, QStringLiteral("fone"), 6, 14, 0, OnlyNumber(end.fone),
                         QStringLiteral("Telefone")));
  // Local is tested a second time because of element order: document and name open a place, while
  // e-mail and registration come after the telephone.
  if (end.Local) {
    e->AppendChild(AddNode(tcStr, ids.email, QStringLiteral("email"), 1, 60, 0, *end.Email,
                           QStringLiteral("Endereço de E-mail")));
    e->AppendChild(AddNode(tcStr, ids.IE, QStringLiteral("IE"), 2, 14, 0, OnlyNumber(*end.IE),
                           QStringLiteral("Inscrição Estadual")));
  }
  return e;
}

// The emitter is domestic by definition here: both the country rule and the written country are
// fixed at 1058 and the record's country is not consulted, which is why the country check is
// switched off.
TKitXmlNode* TNFeXmlWriter::Gerar_EnderEmit()
{
  const TenderEmit& a = NFe.Emit.EnderEmit;
  // Positional initialisation: the values must stay in the order in which TEndereco declares its
  // fields, since swapping two texts would still compile.
  TEndereco end{a.xLgr, a.nro, a.xCpl, a.xBairro, a.cMun, a.xMun, a.UF, a.CEP, 1058, a.xPais, a.fone};
  end.cPaisRegra = 1058;
  end.minBairro = 2;
  end.occCEP = 1;
  end.minPais = 4;
  end.minxPais = 1;
  end.ValidarPais = false;
  // The blank entries at both ends are the ids of document, name, e-mail and registration, which
  // are read only for addresses with Local set.
  const TEnderecoIds ids{{}, {}, {}, QStringLiteral("C06"), QStringLiteral("C07"), QStringLiteral("C08"),
                         QStringLiteral("C09"), QStringLiteral("C10"), QStringLiteral("C11"), QStringLiteral("C12"),
                         QStringLiteral("C13"), QStringLiteral("C14"), QStringLiteral("C15"), QStringLiteral("C16"),
                         {}, {}};
  return GerarEndereco(QStringLiteral("enderEmit"), ids, end, nullptr);
}

// Repeats the caller's test of the CNPJ and returns null without one, so the required fields below
// are not requested for an empty group.
TKitXmlNode* TNFeXmlWriter::Gerar_Avulsa()
{
  const TAvulsa& a = NFe.Avulsa;
  if (Trim(a.CNPJ).isEmpty()) return nullptr;
  TKitXmlNode* e = CreateElement(QStringLiteral("avulsa"));
  e->AppendChild(AddNode(tcStr, QStringLiteral("D02"), QStringLiteral("CNPJ"), 14, 14, 1, a.CNPJ, QStringLiteral("CNPJ(MF)")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("D03"), QStringLiteral("xOrgao"), 1, 60, 1, a.xOrgao,
                         QStringLiteral("Orgão emitente")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("D04"), QStringLiteral("matr"), 1, 60, 1, a.matr,
                         QStringLiteral("Matrícula do agente")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("D05"), QStringLiteral("xAgente"), 1, 60, 1, a.xAgente,
                         QStringLiteral("Nome do agente")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("D06"), QStringLiteral("fone"), 6, 14, 0, OnlyNumber(a.fone),
                         QStringLiteral("Telefone")));
  const QString descUF = QStringLiteral("Sigla da UF");
  e->AppendChild(AddNode(tcStr, QStringLiteral("D07"), QStringLiteral("UF"), 2, 2, 1, a.UF, descUF));
  if (!ValidarUF(a.UF)) wAlerta(QStringLiteral("D07"), QStringLiteral("UF"), descUF, kConteudoInvalido);
  e->AppendChild(AddNode(tcStr, QStringLiteral("D08"), QStringLiteral("nDAR"), 1, 60, 0, a.nDAR,
                         QStringLiteral("Número do Documento Arrecadação de Receita")));
  e->AppendChild(AddNode(tcDat, QStringLiteral("D09"), QStringLiteral("dEmi"), 10, 10, 0, a.dEmi,
                         QStringLiteral("Data de emissão")));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("D10"), QStringLiteral("vDAR"), 1, 15, 0, a.vDAR,
                         QStringLiteral("Valor total constante no Documento de arrecadação de Receita")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("D11"), QStringLiteral("repEmi"), 1, 60, 1, a.repEmi,
                         QStringLiteral("Repartição Fiscal emitente")));
  e->AppendChild(AddNode(tcDat, QStringLiteral("D12"), QStringLiteral("dPag"), 10, 10, 0, a.dPag,
                         QStringLiteral("Data de pagamento do Documento de Arrecadação")));
  return e;
}

// Works on the record itself and not on a copy: the name may be replaced and indIEDest may be set,
// and code that reads NFe.Dest afterwards sees the changed values.
TKitXmlNode* TNFeXmlWriter::Gerar_Dest()
{
  TDest& dest = NFe.Dest;
  // For model 55 the name is asked for as required and the address is written in any case. Other
  // models have an optional name and get an address only when a street is present.
  const bool nfe = NFe.Ide.modelo == 55;
  // In the test environment the real name is overwritten in the record before anything is written.
  // A caller that needs it later has to keep its own copy.
  if (NFe.Ide.tpAmb == taHomologacao)
    dest.xNome = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
  TKitXmlNode* e = CreateElement(QStringLiteral("dest"));
  // From layout 3.0 a foreign identification or a country other than 1058 selects idEstrangeiro in
  // place of CNPJ or CPF. The minimum size is 0 with occurrence 1 because the country alone can
  // bring the code here with no identification to write. A country of 0 counts as domestic.
  if (Versao(3.0) && (!dest.idEstrangeiro.isEmpty() ||
                      (dest.EnderDest.cPais != 0 && dest.EnderDest.cPais != 1058)))
    e->AppendChild(AddNode(tcStr, QStringLiteral("E03a"), QStringLiteral("idEstrangeiro"), 0, 20, 1,
                           dest.idEstrangeiro, QStringLiteral("Documento de Identificação do Estrangeiro")));
  else
    e->AppendChild(AddNodeCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), dest.CNPJCPF, nfe, true));
  e->AppendChild(AddNode(tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 2, 60, nfe ? 1 : 0, dest.xNome,
                         QStringLiteral("Razão social ou Nome")));
  // Filled by Gerar_EnderDest with the state as written, and left empty when no address is
  // generated. The registration check below reads it, so the address has to be built first.
  QString ufDest;
  if (nfe || !dest.EnderDest.xLgr.isEmpty()) e->AppendChild(Gerar_EnderDest(ufDest));
  // Layouts before 3.1 have no such indicator. The record is then set to inContribuinte, so that a
  // leftover inIsento does not suppress the registration just below.
  if (Versao(3.1))
    e->AppendChild(AddNode(tcStr, QStringLiteral("E16a"), QStringLiteral("indIEDest"), 1, 1, 1,
                           IndIEDestToStr(dest.indIEDest), QStringLiteral("Indicador da IE do Destinatário")));
  else
    dest.indIEDest = inContribuinte;
  const QString descIE = QStringLiteral("Inscrição Estadual");
  // An exempt recipient gets no IE. For the others, an empty registration is still written below
  // layout 3.0 and is skipped from 3.0 onward: with an empty IE, layout 2.0 enters the block and
  // layout 4.0 does not.
  if (dest.indIEDest != inIsento && (!dest.IE.isEmpty() || !Versao(3.0))) {
    // An empty value and "ISENTO" go out as they are, and anything else is reduced to digits. A
    // registration made of blanks is skipped for model 65, where the reduction would leave an
    // empty element.
    if (dest.IE.isEmpty())
      e->AppendChild(AddNode(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, QString(), descIE));
    else if (dest.IE == QLatin1String("ISENTO"))
      e->AppendChild(AddNode(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, dest.IE, descIE));
    else if (!(Trim(dest.IE).isEmpty() && NFe.Ide.modelo == 65))
      e->AppendChild(AddNode(tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, OnlyNumber(dest.IE), descIE));
    if (Opcoes().ValidarInscricoes && !dest.IE.isEmpty() && dest.IE != QLatin1String("ISENTO") &&
        !ValidarInscricaoEstadual(dest.IE, ufDest))
      wAlerta(QStringLiteral("E17"), QStringLiteral("IE"), descIE, kConteudoInvalido);
  }
  const QString descSuf = QStringLiteral("Inscrição na SUFRAMA");
  e->AppendChild(AddNode(tcStr, QStringLiteral("E18"), QStringLiteral("ISUF"), 8, 9, 0, dest.ISUF, descSuf));
  if (Opcoes().ValidarInscricoes && !dest.ISUF.isEmpty() && !ValidarInscricaoSUFRAMA(dest.ISUF))
    wAlerta(QStringLiteral("E18"), QStringLiteral("ISUF"), descSuf, kConteudoInvalido);
  e->AppendChild(AddNode(tcStr, QStringLiteral("E18a"), QStringLiteral("IM"), 1, 15, 0, dest.IM,
                         QStringLiteral("Inscrição Municipal")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("E19"), QStringLiteral("email"), 1, 60, 0, dest.Email,
                         QStringLiteral("Endereço de E-mail")));
  return e;
}

// Compared with the emitter's address, the limits are looser: the district may have one character,
// the CEP is optional and the country comes from the record. The state that was written is
// returned through UF.
TKitXmlNode* TNFeXmlWriter::Gerar_EnderDest(QString& UF)
{
  const TEnderDest& a = NFe.Dest.EnderDest;
  TEndereco end{a.xLgr, a.nro, a.xCpl, a.xBairro, a.cMun, a.xMun, a.UF, a.CEP, a.cPais, a.xPais, a.fone};
  end.cPaisRegra = a.cPais;
  end.minBairro = 1;
  end.occCEP = 0;
  end.minPais = 2;
  end.minxPais = 2;
  const TEnderecoIds ids{{}, {}, {}, QStringLiteral("E06"), QStringLiteral("E07"), QStringLiteral("E08"),
                         QStringLiteral("E09"), QStringLiteral("E10"), QStringLiteral("E11"), QStringLiteral("E12"),
                         QStringLiteral("E13"), QStringLiteral("E14"), QStringLiteral("E15"), QStringLiteral("E16"),
                         {}, {}};
  return GerarEndereco(QStringLiteral("enderDest"), ids, end, &UF);
}

// Serves pick-up and delivery, whose record types only need to offer the fields used here. Returns
// null when the street is blank, the same test that Gerar_InfNFe makes.
template <class TLocal>
TKitXmlNode* TNFeXmlWriter::GerarLocal(const QString& grupo, const QString& letra, const TLocal& a)
{
  if (Trim(a.xLgr).isEmpty()) return nullptr;
  TEndereco end{a.xLgr, a.nro, a.xCpl, a.xBairro, a.cMun, a.xMun, a.UF, a.CEP, a.cPais, a.xPais, a.fone};
  end.cPaisRegra = a.cPais;
  end.minBairro = 2;
  end.occCEP = 0;
  end.minPais = 1;
  end.minxPais = 2;
  end.Local = true;
  // Needed because Local is set. The pointers lead into the record through the reference a, so
  // they remain valid for the GerarEndereco call; passing a by value would still compile but tie
  // them to a temporary copy.
  end.CNPJCPF = &a.CNPJCPF;
  end.xNome = &a.xNome;
  end.Email = &a.Email;
  end.IE = &a.IE;
  // The field ids of both groups differ only in their letter, so "F" with "02a" gives "F02a" for
  // pick-up and "G" gives "G02a" for delivery.
  auto id = [&](const char* n) { return letra + QLatin1String(n); };
  const TEnderecoIds ids{id("02"), id("02a"), id("02b"), id("03"), id("04"), id("05"), id("06"),
                                        id("07"), id("08"), id("09"), id("10"), id("11"), id("12"), id("13"),
                                        id("14"), id("15")};
  return GerarEndereco(grupo, ids, end, nullptr);
}


TKitXmlNode* TNFeXmlWriter::Gerar_Retirada()
{
  return GerarLocal(QStringLiteral("retirada"), QStringLiteral("F"), NFe.Retirada);
}

TKitXmlNode* TNFeXmlWriter::Gerar_Entrega()
{
  return GerarLocal(QStringLiteral("entrega"), QStringLiteral("G"), NFe.Entrega);
}

// Returns one element for each party allowed to fetch the XML, and an empty array when there is
// none.
TKitXmlNodeArray TNFeXmlWriter::Gerar_autXML()
{
  TKitXmlNodeArray r;
  for (int i = 0; i < NFe.autXML.Count(); ++i) {
    TKitXmlNode* e = CreateElement(QStringLiteral("autXML"));
    e->AppendChild(AddNodeCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), NFe.autXML[i]->CNPJCPF, true, true));
    r.Add(e);
  }
  if (NFe.autXML.Count() > 10) wAlerta(QStringLiteral("G50"), QStringLiteral("autXML"), {}, kMaximo + QStringLiteral("10"));
  return r;
}

// The element holds either the pesticide list or the transit guide. With both filled, the list
// wins and the guide is not written.
TKitXmlNode* TNFeXmlWriter::Gerar_Agropecuario()
{
  const Tagropecuario& agro = NFe.agropecuario;
  if (agro.defensivo.Count() > 0) {
    TKitXmlNode* e = CreateElement(QStringLiteral("agropecuario"));
    e->AppendChildren(Gerar_Defensivo());
    return e;
  }
  const TguiaTransito& g = agro.guiaTransito;
  if (g.tpGuia == tpgNenhum) return nullptr;
  TKitXmlNode* e = CreateElement(QStringLiteral("agropecuario"));
  TKitXmlNode* guia = e->AddChild(QStringLiteral("guiaTransito"));
  guia->AppendChild(AddNode(tcStr, QStringLiteral("ZF06"), QStringLiteral("tpGuia"), 0, 1, 1, TpGuiaToStr(g.tpGuia)));
  guia->AppendChild(AddNode(tcStr, QStringLiteral("ZF05"), QStringLiteral("UFGuia"), 0, 2, 1, g.UFGuia));
  guia->AppendChild(AddNode(tcStr, QStringLiteral("ZF07"), QStringLiteral("serieGuia"), 1, 9, 0, g.serieGuia));
  guia->AppendChild(AddNode(tcStr, QStringLiteral("ZF08"), QStringLiteral("nGuia"), 1, 9, 1, g.nGuia));
  return e;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Defensivo()
{
  TKitXmlNodeArray r;
  const TdefensivoCollection& lista = NFe.agropecuario.defensivo;
  for (int i = 0; i < lista.Count(); ++i) {
    TKitXmlNode* e = CreateElement(QStringLiteral("defensivo"));
    e->AppendChild(AddNode(tcStr, QStringLiteral("ZF03"), QStringLiteral("nReceituario"), 1, 30, 1, lista[i]->nReceituario));
    e->AppendChild(AddNode(tcStr, QStringLiteral("ZF03a"), QStringLiteral("CPFRespTec"), 1, 11, 1, lista[i]->CPFRespTec));
    r.Add(e);
  }
  if (lista.Count() > 20) wAlerta(QStringLiteral("ZF02"), QStringLiteral("defensivo"), {}, kMaximo + QStringLiteral("20"));
  return r;
}


// ---- item and product --------------------------------------------------------------------------------------

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det()
{
  // One det for each item, in collection order. The nItem attribute comes from the product and not
  // from the loop index, so numbering is the responsibility of whoever fills the record.
  TKitXmlNodeArray r;
  for (int i = 0; i < NFe.Det.Count(); ++i) {
    const TDetCollectionItem& det = *NFe.Det[i];
    TKitXmlNode* e = Document().CreateElement(QStringLiteral("det"));
    e->SetAttribute(QStringLiteral("nItem"), QString::number(det.Prod.nItem));
    e->AppendChild(Gerar_Det_Prod(i));
    e->AppendChild(Gerar_Det_Imposto(i));
    // The returned-tax group depends on the returned percentage alone; a filled vIPIDevol without
    // pDevol does not open it.
    if (Positivo(det.pDevol)) e->AppendChild(Gerar_Det_impostoDevol(i));
    e->AppendChild(AddNode(tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, det.infAdProd,
                           QStringLiteral("Informações adicionais do Produto")));
    e->AppendChild(Gerar_Det_obsItem(i));
    e->AppendChild(AddNode(tcDe2, QStringLiteral("V01"), QStringLiteral("vItem"), 1, 15, 0, det.vItem,
                           QStringLiteral("Valor total do Item")));
    e->AppendChild(Gerar_DFeReferenciado(det.DFeReferenciado));
    r.Add(e);
  }
  if (NFe.Det.Count() > 990)
    wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), QStringLiteral("Numero do item"), kMaximo + QStringLiteral("990"));
  return r;
}

// Writes one bar code field and checks the code. codigo is both input and output, since a blank
// one may be replaced in the record. visto carries the last checked code and its error from one
// call to the next, so that an item whose trade and tax codes are equal is validated once.
void TNFeXmlWriter::GerarCodigoBarras(TKitXmlNode* prod, QString& codigo, const QString& id, const QString& tag,
                                      const QString& descricao, TGtinVisto& visto)
{
  // From layout 4.0 a blank code is replaced by the fixed text if the document was issued after
  // the cut-off day. The comparison is strict, so a document issued on that very day keeps its
  // blank.
  if (Versao(4.0) && Trim(codigo).isEmpty() && bv::ToQDate(NFe.Ide.dEmi) > QDate(2018, 12, 1)) codigo = kSemGTIN;
  prod->AppendChild(AddNode(tcStr, id, tag, 0, 14, 1, codigo, descricao));
  if (codigo != kSemGTIN && !codigo.isEmpty()) {
    // Only the validation is reused. The alert below is still raised for each tag, so a bad code
    // used in both fields is reported twice, once under each id.
    if (!visto.visto || visto.codigo != codigo) {
      visto.codigo = codigo;
      visto.erro = TKitValidador::ValidarGTIN(codigo);
      visto.visto = true;
    }
    if (!visto.erro.isEmpty()) wAlerta(id, tag, descricao, visto.erro);
  }
}

// Takes the product by non-const reference because the bar codes and, in the test environment, the
// description are stored back into the record. The appends follow the layout's order, and the
// index is passed on to the helpers of the nested groups.
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod(int i)
{
  TProd& p = NFe.Det[i]->Prod;
  TKitXmlNode* e = Document().CreateElement(QStringLiteral("prod"));
  auto add = [&](TKitXmlNode* n) { e->AppendChild(n); };
  add(AddNode(tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, p.cProd,
              QStringLiteral("Código do produto ou serviço")));
  // Lives for one item and is shared by the cEAN and cEANTrib calls.
  TGtinVisto gtin;
  GerarCodigoBarras(e, p.cEAN, QStringLiteral("I03"), QStringLiteral("cEAN"), QStringLiteral("Código de Barra do Item"),
                    gtin);
  add(AddNode(tcStr, QStringLiteral("I03a"), QStringLiteral("cBarra"), 3, 30, 0, p.cBarra,
              QStringLiteral("Código de Barras próprio ou de terceiros")));
  // In the test environment the item numbered 1 has its description replaced in the record itself.
  // This applies to model 65, and to model 55 only when printed as tiSimplificadoTipo2. The test
  // looks at nItem, not at the position in the list.
  if (p.nItem == 1 && NFe.Ide.tpAmb == taHomologacao &&
      (NFe.Ide.modelo == 65 || (NFe.Ide.modelo == 55 && NFe.Ide.tpImp == tiSimplificadoTipo2)))
    p.xProd = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
  add(AddNode(tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, p.xProd,
              QStringLiteral("Descrição do Produto ou Serviço")));
  add(AddNode(tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, Versao(2.0) ? 1 : 0, p.NCM,
              QStringLiteral("Código NCM")));
  e->AppendChildren(Gerar_Det_Prod_NVE(i));
  // Only the digits count: "28.038.00" becomes "2803800", which fills the seven characters of the
  // field.
  const QString cest = OnlyNumber(p.CEST);
  const QString descCEST = QStringLiteral("Código Identificador da Substitução Tributária");
  // From 4.0 the production scale and the manufacturer are details of the CEST and are written
  // only beside one. Earlier layouts have the bare optional code under another id.
  if (Versao(4.0)) {
    if (!cest.isEmpty()) {
      add(AddNode(tcStr, QStringLiteral("I05c"), QStringLiteral("CEST"), 7, 7, 1, cest, descCEST));
      add(AddNode(tcStr, QStringLiteral("I05d"), QStringLiteral("indEscala"), 1, 1, 0, IndEscalaToStr(p.indEscala),
                  QStringLiteral("Indicador de Escala de Produção")));
      add(AddNode(tcStr, QStringLiteral("I05e"), QStringLiteral("CNPJFab"), 14, 14, 0, p.CNPJFab,
                  QStringLiteral("CNPJ do Fabricante da Mercadoria")));
    }
    add(AddNode(tcStr, QStringLiteral("I05f"), QStringLiteral("cBenef"), 8, 10, 0, p.cBenef,
                QStringLiteral("Código de Benefício Fiscal na UF aplicado ao item")));
    e->AppendChildren(Gerar_Det_Prod_gCred(i));
  } else {
    add(AddNode(tcStr, QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, cest, descCEST));
  }
  add(AddNode(tcStr, QStringLiteral("I06"), QStringLiteral("tpCredPresIBSZFM"), 1, 1, 0,
              TpCredPresIBSZFMToStr(p.tpCredPresIBSZFM),
              QStringLiteral("Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito "
                             "presumido na ZFM")));
  add(AddNode(tcStr, QStringLiteral("I06"), QStringLiteral("EXTIPI"), 2, 3, 0, p.EXTIPI, QStringLiteral("EX_TIPI")));
  add(AddNode(tcEsp, QStringLiteral("I08"), QStringLiteral("CFOP"), 4, 4, 1, OnlyNumber(p.CFOP), QStringLiteral("CFOP")));
  add(AddNode(tcStr, QStringLiteral("I09"), QStringLiteral("uCom"), 1, 6, 1, p.uCom, QStringLiteral("Unidade Comercial")));
  add(AddNode(tcDe4, QStringLiteral("I10"), QStringLiteral("qCom"), 0, 15, 1, p.qCom, QStringLiteral("Quantidade Comercial")));
  // The unit price uses the format chosen in GerarXml, up to ten decimals, while the quantity
  // keeps four in all layouts. Rounding the price to fewer places could make quantity times price
  // drift from vProd.
  add(AddNode(FormatoValor10ou4, QStringLiteral("I10a"), QStringLiteral("vUnCom"), 0, 21, 1, p.vUnCom,
              QStringLiteral("Valor Unitário de Comercialização")));
  add(AddNode(tcDe2, QStringLiteral("I11"), QStringLiteral("vProd"), 0, 15, 1, p.vProd,
              QStringLiteral("Valor Total Bruto dos Produtos ou Serviços")));
  // Receives the same gtin as the cEAN call, so an equal code is not validated again.
  GerarCodigoBarras(e, p.cEANTrib, QStringLiteral("I12"), QStringLiteral("cEANTrib"),
                    QStringLiteral("Código de Barra do Item Tributação"), gtin);
  add(AddNode(tcStr, QStringLiteral("I12a"), QStringLiteral("cBarraTrib"), 3, 30, 0, p.cBarraTrib,
              QStringLiteral("Código de Barras próprio ou de terceiros (Tributação)")));
  add(AddNode(tcStr, QStringLiteral("I13"), QStringLiteral("uTrib"), 1, 6, 1, p.uTrib, QStringLiteral("Unidade Tributável")));
  add(AddNode(tcDe4, QStringLiteral("I14"), QStringLiteral("qTrib"), 0, 15, 1, p.qTrib,
              QStringLiteral("Quantidade Tributável")));
  add(AddNode(FormatoValor10ou4, QStringLiteral("I14a"), QStringLiteral("vUnTrib"), 0, 21, 1, p.vUnTrib,
              QStringLiteral("Valor unitário de Tributação")));
  add(AddNode(tcDe2, QStringLiteral("I15"), QStringLiteral("vFrete"), 0, 15, 0, p.vFrete,
              QStringLiteral("Valor Total do Frete")));
  add(AddNode(tcDe2, QStringLiteral("I16"), QStringLiteral("vSeg"), 0, 15, 0, p.vSeg, QStringLiteral("Valor Total do Seguro")));
  add(AddNode(tcDe2, QStringLiteral("I17"), QStringLiteral("vDesc"), 0, 15, 0, p.vDesc, QStringLiteral("Valor do desconto")));
  add(AddNode(tcDe2, QStringLiteral("I17a"), QStringLiteral("vOutro"), 0, 15, 0, p.vOutro,
              QStringLiteral("Outras Despesas Acessórias")));
  if (Versao(2.0))
    add(AddNode(tcStr, QStringLiteral("I17b"), QStringLiteral("indTot"), 1, 1, 1, IndicadorTotalToStr(p.IndTot),
                QStringLiteral("Indicador de soma no total da NFe")));
  // Only a yes is written; a no is expressed by leaving the field out.
  if (Versao(4.0) && p.indBemMovelUsado == tieSim)
    add(AddNode(tcStr, QStringLiteral("I17c"), QStringLiteral("indBemMovelUsado"), 1, 1, 1,
                IndicadorExToStr(p.indBemMovelUsado), QStringLiteral("Indicador de fornecimento de bem móvel usado")));
  e->AppendChildren(Gerar_Det_Prod_DI(i));
  e->AppendChildren(Gerar_Det_Prod_detExport(i));
  add(AddNode(tcStr, QStringLiteral("I30"), QStringLiteral("xPed"), 1, 15, 0, p.xPed, QStringLiteral("Pedido")));
  add(AddNode(tcStr, QStringLiteral("I31"), QStringLiteral("nItemPed"), 1, 6, 0, OnlyNumber(p.nItemPed),
              QStringLiteral("Item do Pedido de Compra da DI – adição")));
  add(AddNode(tcStr, QStringLiteral("I70"), QStringLiteral("nFCI"), 36, 36, 0, p.nFCI,
              QStringLiteral("Número de Controle da FCI")));
  if (Versao(4.0)) e->AppendChildren(Gerar_Det_Prod_rastro(i));
  add(Gerar_Det_Prod_veicProd(i));
  e->AppendChildren(Gerar_Det_Prod_med(i));
  e->AppendChildren(Gerar_Det_Prod_arma(i));
  add(Gerar_Det_Prod_comb(i));
  add(AddNode(tcStr, QStringLiteral("L109"), QStringLiteral("nRECOPI"), 20, 20, 0, p.nRECOPI,
              QStringLiteral("Número do RECOPI")));
  if (!Trim(p.nRECOPI).isEmpty() && !ValidarNumeroRECOPI(p.nRECOPI))
    wAlerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), QStringLiteral("Número do RECOPI"), kConteudoInvalido);
  // The layout takes one kind of specific product per item.
  if (int(!Trim(p.veicProd.chassi).isEmpty()) + int(p.med.Count() > 0) + int(p.arma.Count() > 0) +
          int(p.comb.cProdANP > 0) + int(!Trim(p.nRECOPI).isEmpty()) >
      1)
    wAlerta(QStringLiteral("J01"), QStringLiteral("prod"), QStringLiteral("Produto específico"),
            QStringLiteral("Informar apenas um dos grupos veicProd, med, arma, comb ou nRECOPI"));
  return e;
}

// Called only when pDevol is positive. The IPI value is asked for with occurrence 1, since the
// layout wants both parts once the group exists.
TKitXmlNode* TNFeXmlWriter::Gerar_Det_impostoDevol(int i)
{
  const TDetCollectionItem& det = *NFe.Det[i];
  TKitXmlNode* e = CreateElement(QStringLiteral("impostoDevol"));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("U51"), QStringLiteral("pDevol"), 1, 5, 1, det.pDevol,
                         QStringLiteral("Percentual da Mercadoria Devolvida")));
  TKitXmlNode* ipi = e->AddChild(QStringLiteral("IPI"));
  ipi->AppendChild(AddNode(tcDe2, QStringLiteral("U61"), QStringLiteral("vIPIDevol"), 1, 15, 1, det.vIPIDevol,
                           QStringLiteral("Valor do IPI Devolvido")));
  return e;
}

// The text decides whether an observation exists. One that has only a field name is skipped, and
// with no text in either observation the result is null.
TKitXmlNode* TNFeXmlWriter::Gerar_Det_obsItem(int i)
{
  const TDetCollectionItem& det = *NFe.Det[i];
  if (det.obsCont.xTexto.isEmpty() && det.obsFisco.xTexto.isEmpty()) return nullptr;
  TKitXmlNode* e = CreateElement(QStringLiteral("obsItem"));
  auto obs = [&](const QString& grupo, const TobsItem& o, const QString& idAtributo, const QString& idTexto) {
    if (o.xTexto.isEmpty()) return;
    TKitXmlNode* g = e->AddChild(grupo);
    // The name is an attribute and so does not pass through AddNode. Its limits, at most 20
    // characters and not blank, are therefore checked by hand here. The checks look at the trimmed
    // name, but the attribute keeps the text as stored.
    g->SetAttribute(QStringLiteral("xCampo"), o.xCampo);
    const QString campo = Trim(o.xCampo), desc = QStringLiteral("Identificação do Campo");
    if (campo.size() > 20)
      wAlerta(idAtributo, QStringLiteral("xCampo"), desc, QStringLiteral("Tamanho maior que o máximo permitido"));
    if (campo.isEmpty()) wAlerta(idAtributo, QStringLiteral("xCampo"), desc, QStringLiteral("Nenhum valor informado"));
    g->AppendChild(AddNode(tcStr, idTexto, QStringLiteral("xTexto"), 1, 60, 1, o.xTexto,
                           QStringLiteral("Conteúdo do Campo")));
  };
  obs(QStringLiteral("obsCont"), det.obsCont, QStringLiteral("VA03"), QStringLiteral("VA04"));
  obs(QStringLiteral("obsFisco"), det.obsFisco, QStringLiteral("VA06"), QStringLiteral("VA07"));
  return e;
}

// ---- item taxes --------------------------------------------------------------------------------------------

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto(int i)
{
  // The calls below decide which taxes an item carries, from the purpose of the document and from
  // whether the item is a service. The individual builders may still return null or an element
  // without a group.
  const TImposto& imp = NFe.Det[i]->Imposto;
  const TIde& ide = NFe.Ide;
  TKitXmlNode* e = CreateElement(QStringLiteral("imposto"));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("M02"), QStringLiteral("vTotTrib"), 1, 15, 0, imp.vTotTrib,
                         QStringLiteral("Valor Aproximado Total de Tributos")));
  // Ordinary means neither a credit nor a debit note and not the receipt of a government purchase
  // payment.
  const bool ordinario =
      ide.finNFe != fnCredito && ide.finNFe != fnDebito && ide.gCompraGov.tpOperGov != togRecebimentoPag;
  // An item counts as a service when it has an ISSQN situation or, above layout 3.0, when just the
  // service list code is filled.
  const bool servico = imp.ISSQN.cSitTrib != ISSQNcSitTribVazio || (NFe.infNFe.Versao > 3.0 && !imp.ISSQN.cListServ.isEmpty());
  // Outside ordinary documents the conventional taxes appear only for the credit and debit types
  // listed here. Other such notes go straight to the selective tax and the IBS/CBS group.
  const bool convencionais = ordinario || ide.tpNFCredito == tcRetorno || ide.tpNFCredito == tcReducaoValores ||
                             ide.tpNFCredito == tcRetornoRecusaParcial || ide.tpNFDebito == tdPerdaEmEstoque;
  if (convencionais) {
    // Guards only the first set of taxes. A non-ordinary document that reaches this point with
    // tdPagamentoAntecipado gets no ICMS, IPI, II or ISSQN, yet PIS and COFINS are still written
    // after the block.
    if (ordinario || ide.tpNFDebito != tdPagamentoAntecipado) {
      // A service replaces ICMS and II by ISSQN. IPI goes with a service only from layout 3.0, and
      // before the ISSQN group.
      if (servico) {
        if (Versao(3.0)) e->AppendChild(Gerar_Det_Imposto_IPI(i));
        e->AppendChild(Gerar_Det_Imposto_ISSQN(i));
      } else {
        e->AppendChild(Gerar_Det_Imposto_ICMS(i));
        e->AppendChild(Gerar_Det_Imposto_IPI(i));
        e->AppendChild(Gerar_Det_Imposto_II(i));
      }
    }
    e->AppendChild(Gerar_Det_Imposto_PIS(i));
    e->AppendChild(Gerar_Det_Imposto_PISST(i));
    e->AppendChild(Gerar_Det_Imposto_COFINS(i));
    e->AppendChild(Gerar_Det_Imposto_COFINSST(i));
    if (Positivo(imp.ICMSUFDest.pICMSInterPart)) e->AppendChild(Gerar_Det_Imposto_ICMSUFDest(i));
  }
  // The selective tax needs both a code and a positive base; either one alone writes nothing.
  if (!imp.ISel.CSTIS.isEmpty() && imp.ISel.vBCIS > 0) e->AppendChild(Gerar_ISel(imp.ISel));
  e->AppendChild(Gerar_IBSCBS(imp.IBSCBS));
  return e;
}


// ---- ICMS ---------------------------------------------------------------------------------------------------

namespace {

// The inner element of a CST; empty for the codes that have no group of their own.
QString CSTIcmsToGrupo(TCSTIcms cst, bool v4)
{
  switch (cst) {
  case cst00: return QStringLiteral("ICMS00");
  case cst10: return QStringLiteral("ICMS10");
  case cst20: return QStringLiteral("ICMS20");
  case cst30: return QStringLiteral("ICMS30");
  // These three codes share one group and remain distinguishable only by the CST field inside it.
  case cst40: case cst41: case cst50: return QStringLiteral("ICMS40");
  case cst51: return QStringLiteral("ICMS51");
  case cst60: return QStringLiteral("ICMS60");
  case cst70: return QStringLiteral("ICMS70");
  case cst90: return QStringLiteral("ICMS90");
  case cstPart10: case cstPart90: return QStringLiteral("ICMSPart");
  case cstRep41: return QStringLiteral("ICMSST");
  // The same code changes group with the layout: ICMSST from 4.0, ICMS60 before. The fields
  // written for it in Gerar_Det_Imposto_ICMS are chosen by the code, not by this name.
  case cstRep60: return v4 ? QStringLiteral("ICMSST") : QStringLiteral("ICMS60");
  case cst02: return QStringLiteral("ICMS02");
  case cst15: return QStringLiteral("ICMS15");
  case cst53: return QStringLiteral("ICMS53");
  case cst61: return QStringLiteral("ICMS61");
  // An empty name makes Gerar_Det_Imposto_ICMS raise an alert and return the ICMS element without
  // a group.
  default: return {};
  }
}

// The Simples Nacional group of a code's suffix, a literal name for the usual ones.
QString GrupoSN(const QString& sufixo)
{
  static const QString grupos[] = {QStringLiteral("ICMSSN101"), QStringLiteral("ICMSSN102"),
                                   QStringLiteral("ICMSSN201"), QStringLiteral("ICMSSN202"),
                                   QStringLiteral("ICMSSN500"), QStringLiteral("ICMSSN900")};
  // Skipping the six letters of "ICMSSN" leaves the suffix, so "102" finds ICMSSN102 and returns
  // the shared literal. A suffix outside the list is concatenated after the loop to a name of the
  // same pattern.
  for (const QString& g : grupos)
    if (QStringView(g).mid(6) == sufixo) return g;
  return QStringLiteral("ICMSSN") + sufixo;
}

// Tells whether an optional group has content. Zero and negative amounts do not count, so a group
// whose values are all zero is left out unless an option forces it.
bool AlgumPositivo(std::initializer_list<Currency> valores)
{
  for (Currency v : valores)
    if (Positivo(v)) return true;
  return false;
}

} // namespace

// Writes the ICMS element of one item. The lambdas first define each field or group of fields
// once, and the two paths at the end, by CSOSN for the Simples Nacional and by CST otherwise, put
// them together in the order their group demands. Reordering calls inside a case reorders the XML.
TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_ICMS(int i)
{
  const TICMS& icms = NFe.Det[i]->Imposto.ICMS;
  const TIde& ide = NFe.Ide;
  const bool v4 = Versao(4.0), v31 = Versao(3.1), v3 = Versao(3.0), v2 = Versao(2.0);
  const TKitTipoCampo tP = FormatoValor4ou2;
  const int16_t maxP = FpUsar_tcDe4 ? 7 : 5;
  // These two options force groups to be written although their values are all zero. The 906 one
  // concerns the effective values and applies only to sales to a final consumer; the 938 one
  // concerns the retained values.
  auto ForcarTag938 = [&]() { return ForcarTag(Opcoes().ForcarGerarTagRejeicao938, ide.tpAmb); };
  auto ForcarTag906 = [&]() {
    return ide.indFinal == cfConsumidorFinal && ForcarTag(Opcoes().ForcarGerarTagRejeicao906, ide.tpAmb);
  };

  TKitXmlNode* raiz = CreateElement(QStringLiteral("ICMS"));
  TKitXmlNode* g = nullptr;
  // Appends to whatever group g points to at the moment of the call, since g is captured by
  // reference. g is null until one of the two paths assigns it, so neither f nor a lambda built on
  // it may run earlier.
  auto f = [&](TKitTipoCampo tipo, const char16_t* id, const char16_t* tag, int16_t mn, int16_t mx,
               int16_t occ, const bv::Value& v, const QString& desc) {
    g->AppendChild(AddNode(tipo, Literal(id), Literal(tag), mn, mx, occ, v, desc));
  };
  // A code that the group of the layout does not accept is written as it is, with an alert.
  auto aceito = [&](const char16_t* id, const char16_t* tag, const QString& codigo,
                    std::initializer_list<const char*> lista, const QString& desc) {
    for (const char* c : lista)
      if (codigo == QLatin1String(c)) return;
    wAlerta(Literal(id), Literal(tag), desc,
            kCodigoForaDoLeiaute + QStringLiteral(" [") + codigo + QLatin1Char(']'));
  };
  // A value the group of the layout has no field for is left out, with an alert.
  auto semCampo = [&](const char* tag, bool temValor) {
    // Takes the group name from g, so the alert names the element actually being written and not
    // the CST of the record.
    if (temValor) AlertaSemCampo(g->Name(), QLatin1String(tag));
  };
  const QString dOrig = QStringLiteral("Origem da mercadoria");
  // occ varies because some Simples Nacional groups accept an absent origin. The reserved origin
  // code is still written and is reported as well.
  auto origem = [&](int16_t occ) {
    const QString codigo = OrigemMercadoriaToStr(icms.orig);
    f(tcStr, u"N11", u"orig", 1, 1, occ, codigo, dOrig);
    if (icms.orig == oeReservadoParaUsoFuturo)
      wAlerta(QStringLiteral("N11"), QStringLiteral("orig"), dOrig, kCodigoForaDoLeiaute + QStringLiteral(" [") + codigo + QLatin1Char(']'));
  };
  auto lideres = [&]() {
    origem(1);
    f(tcStr, u"N12", u"CST", 2, 2, 1, CSTIcmsToStr(icms.CST),
      QStringLiteral("Código da situação tributária "));
  };
  const QString dModBC = QStringLiteral("Modalidade de determinação da BC do ICMS"),
                dModBCST = QStringLiteral("Modalidade de determinação da BC do ICMS ST"),
                dMotDes = QStringLiteral("Motivo da desoneração do ICMS"),
                dMotDesST = QStringLiteral("Motivo da desoneração do ICMS- ST");
  auto modBC = [&](int16_t occ) {
    f(tcStr, u"N13", u"modBC", 1, 1, occ, DeterminacaoBaseIcmsToStr(icms.modBC), dModBC);
  };
  auto vBC = [&](int16_t occ) {
    f(tcDe2, u"N15", u"vBC", 1, 15, occ, icms.vBC, QStringLiteral("Valor da BC do ICMS"));
  };
  auto pICMS = [&](int16_t occ) {
    f(tP, u"N16", u"pICMS", 1, maxP, occ, icms.pICMS, QStringLiteral("Alíquota do imposto"));
  };
  auto vICMS = [&](int16_t occ) {
    f(tcDe2, u"N17", u"vICMS", 1, 15, occ, icms.vICMS, QStringLiteral("Valor do ICMS"));
  };
  auto pRedBC = [&](TKitTipoCampo tipo, int16_t mx, int16_t occ) {
    f(tipo, u"N14", u"pRedBC", 1, mx, occ, icms.pRedBC, QStringLiteral("Percentual da Redução de BC"));
  };
  // comBase is false for CST 00, whose group has no field for the FCP base.
  auto fcp = [&](bool comBase, int16_t occ) {
    if (comBase)
      f(tcDe2, u"N17a", u"vBCFCP", 1, 15, occ, icms.vBCFCP,
        QStringLiteral("Valor da Base de Cálculo do FCP"));
    f(tP, u"N17b", u"pFCP", 1, maxP, occ, icms.pFCP,
      QStringLiteral("Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    f(tcDe2, u"N17c", u"vFCP", 1, 15, occ, icms.vFCP,
      QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
  };
  // Includes the version test because the FCP fields exist only from layout 4.0; values filled in
  // for an older layout are left out.
  auto temFCP = [&]() { return v4 && AlgumPositivo({icms.vBCFCP, icms.pFCP, icms.vFCP}); };
  auto fcpDif = [&]() {
    f(tP, u"N17d", u"pFCPDif", 1, maxP, 1, icms.pFCPDif,
      QStringLiteral("Percentual do diferimento do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    f(tcDe2, u"N17e", u"vFCPDif", 1, 15, 1, icms.vFCPDif,
      QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP) diferido"));
    f(tcDe2, u"N17f", u"vFCPEfet", 1, 15, 0, icms.vFCPEfet,
      QStringLiteral("Valor efetivo do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
  };
  auto temFCPDif = [&]() { return v4 && AlgumPositivo({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet}); };
  // Type and width of the margin are parameters because CST 90 and cstPart90 write it with two
  // decimals in five characters, while the other callers use the general rate format. The
  // remaining percentages always follow the general format.
  auto st = [&](TKitTipoCampo tipoMVA, int16_t maxMVA) {
    f(tcStr, u"N18", u"modBCST", 1, 1, 1, DeterminacaoBaseIcmsSTToStr(icms.modBCST), dModBCST);
    f(tipoMVA, u"N19", u"pMVAST", 1, maxMVA, 0, icms.pMVAST,
      QStringLiteral("Percentual da margem de valor Adicionado do ICMS ST"));
    f(tP, u"N20", u"pRedBCST", 1, maxP, 0, icms.pRedBCST,
      QStringLiteral("Percentual da Redução de BC do ICMS ST"));
    f(tcDe2, u"N21", u"vBCST", 1, 15, 1, icms.vBCST, QStringLiteral("Valor da BC do ICMS ST"));
    f(tP, u"N22", u"pICMSST", 1, maxP, 1, icms.pICMSST, QStringLiteral("Alíquota do imposto do ICMS ST"));
    f(tcDe2, u"N23", u"vICMSST", 1, 15, 1, icms.vICMSST,
      QStringLiteral("Valor do ICMS Substituição Tributaria"));
  };
  auto fcpST = [&](int16_t occ) {
    f(tcDe2, u"N23a", u"vBCFCPST", 1, 15, occ, icms.vBCFCPST,
      QStringLiteral("Valor da Base de Cálculo do FCP por Substituição Tributária"));
    f(tP, u"N23b", u"pFCPST", 1, maxP, occ, icms.pFCPST,
      QStringLiteral("Percentual do FCP retido por Substituição Tributária"));
    f(tcDe2, u"N23d", u"vFCPST", 1, 15, occ, icms.vFCPST,
      QStringLiteral("Valor do FCP retido por Substituição Tributária"));
  };
  auto temFCPST = [&]() { return v4 && AlgumPositivo({icms.vBCFCPST, icms.pFCPST, icms.vFCPST}); };
  // The ids differ between groups, and so do the accepted reasons, so the caller supplies both. A
  // reason outside its list is written and reported. Callers pass the 4.0 test as deduz, which
  // adds indDeduzDeson only in that layout.
  auto deson = [&](const char16_t* idV, const char16_t* idMot, const char16_t* idDeduz, bool deduz,
                   std::initializer_list<const char*> motivos) {
    f(tcDe2, idV, u"vICMSDeson", 1, 15, 1, icms.vICMSDeson, QStringLiteral("Valor do ICMS Desoneração"));
    const QString mot = MotivoDesoneracaoICMSToStr(icms.motDesICMS);
    f(tcStr, idMot, u"motDesICMS", 1, 2, 1, mot, dMotDes);
    aceito(idMot, u"motDesICMS", mot, motivos, dMotDes);
    if (deduz) f(tcStr, idDeduz, u"indDeduzDeson", 1, 1, 0, IndicadorExToStr(icms.indDeduzDeson), {});
  };
  auto desonST = [&]() {
    f(tcDe2, u"N33a", u"vICMSSTDeson", 1, 15, 1, icms.vICMSSTDeson,
      QStringLiteral("Valor do ICMS- ST desonerado"));
    const QString mot = MotivoDesoneracaoICMSToStr(icms.motDesICMSST);
    f(tcStr, u"N33b", u"motDesICMSST", 1, 2, 1, mot, dMotDesST);
    aceito(u"N33b", u"motDesICMSST", mot, {"3", "9", "12"}, dMotDesST);
  };
  auto partilha = [&]() {
    f(tP, u"N25", u"pBCOp", 1, maxP, 1, icms.pBCOp, QStringLiteral("Percentual da BC operação própria"));
    f(tcStr, u"N24", u"UFST", 2, 2, 1, icms.UFST, QStringLiteral("UF para qual é devido o ICMS ST"));
  };
  auto efetivos = [&]() {
    f(tP, u"N34", u"pRedBCEfet", 1, maxP, 1, icms.pRedBCEfet,
      QStringLiteral("Percentual de redução da base de cálculo efetiva"));
    f(tcDe2, u"N35", u"vBCEfet", 1, 15, 1, icms.vBCEfet, QStringLiteral("Valor da base de cálculo efetiva"));
    f(tP, u"N36", u"pICMSEfet", 1, maxP, 1, icms.pICMSEfet, QStringLiteral("Alíquota do ICMS efetiva"));
    f(tcDe2, u"N37", u"vICMSEfet", 1, 15, 1, icms.vICMSEfet, QStringLiteral("Valor do ICMS efetivo"));
  };
  // The forced case writes the four effective fields with zeros when none of them has a value.
  auto temEfetivos = [&]() { return AlgumPositivo({icms.pRedBCEfet, icms.vBCEfet, icms.pICMSEfet, icms.vICMSEfet}) || ForcarTag906(); };
  // The two fields that came with layout 4.0 sit between the base and the retained value, so they
  // are switched on inside the sequence instead of being appended after it. occSubstituto is 1
  // only when the 938 option forces the group.
  auto retido = [&](bool v4Campos, int16_t occSubstituto) {
    f(tcDe2, u"N26", u"vBCSTRet", 1, 15, 1, icms.vBCSTRet, QStringLiteral("Valor da BC do ICMS ST Retido"));
    if (v4Campos) {
      f(tP, u"N26.1", u"pST", 1, maxP, 1, icms.pST,
        QStringLiteral("Alíquota suportada pelo Consumidor Final"));
      f(tcDe2, u"N26b", u"vICMSSubstituto", 1, 15, occSubstituto, icms.vICMSSubstituto,
        QStringLiteral("Valor do ICMS Substituto"));
    }
    f(tcDe2, u"N27", u"vICMSSTRet", 1, 15, 1, icms.vICMSSTRet,
      QStringLiteral("Valor do ICMS Substituição Tributaria Retido"));
  };
  auto temRetido = [&]() { return AlgumPositivo({icms.vBCSTRet, icms.pST, icms.vICMSSubstituto, icms.vICMSSTRet}) || ForcarTag938(); };
  auto fcpSTRet = [&]() {
    f(tcDe2, u"N27a", u"vBCFCPSTRet", 1, 15, 1, icms.vBCFCPSTRet,
      QStringLiteral("Valor da Base de Cálculo do FCP por Substituição Tributária"));
    f(tP, u"N27b", u"pFCPSTRet", 1, maxP, 1, icms.pFCPSTRet,
      QStringLiteral("Percentual do FCP retido anteriormente por Substituição Tributária"));
    f(tcDe2, u"N27d", u"vFCPSTRet", 1, 15, 1, icms.vFCPSTRet,
      QStringLiteral("Valor do FCP retido por Substituição Tributária"));
  };
  // Has no version test of its own, in contrast to temFCP and temFCPST; the calls for CSOSN 500
  // and CST 60 combine it with v4 themselves.
  auto temFCPSTRet = [&]() { return AlgumPositivo({icms.vBCFCPSTRet, icms.pFCPSTRet, icms.vFCPSTRet}); };
  // Calls wAlerta directly because it is used on the two exits where no group has been created and
  // g is still null.
  auto semGrupo = [&](const char* id, const char* tag, const QString& codigo, const QString& desc) {
    wAlerta(QLatin1String(id), QLatin1String(tag), desc,
            QStringLiteral("Código sem grupo de ICMS no leiaute [") + codigo + QLatin1Char(']'));
  };

  // The single-phase fuel codes have only CST groups, so an item with one of them takes the CST
  // path even when the emitter is in the Simples Nacional.
  const bool combustivel = icms.CST == cst02 || icms.CST == cst15 || icms.CST == cst53 || icms.CST == cst61;
  const bool simples = NFe.Emit.CRT == crtSimplesNacional || NFe.Emit.CRT == crtMEI;

  if (simples && !combustivel) {
    const QString sufixo = CSOSNIcmsToGrupoSN(icms.CSOSN);
    const QString dCSOSN = QStringLiteral("Código de Situação da Operação – Simples Nacional");
    // A CSOSN without a group leaves an ICMS element with no children and an alert that names the
    // code.
    if (sufixo.isEmpty()) {
      semGrupo("N12a", "CSOSN", CSOSNIcmsToStr(icms.CSOSN), dCSOSN);
      return raiz;
    }
    g = raiz->AddChild(GrupoSN(sufixo));
    const TCSOSNIcms c = icms.CSOSN;
    // Several of these codes share a group, and for them the origin may be left out.
    const bool origOpcional = c == csosn102 || c == csosn103 || c == csosn300 || c == csosn400 || c == csosn900;
    origem(origOpcional ? 0 : 1);
    f(tcStr, u"N12a", u"CSOSN", 3, 3, 1, CSOSNIcmsToStr(c), dCSOSN);
    auto credito = [&]() {
      f(tP, u"N29", u"pCredSN", 1, maxP, 1, icms.pCredSN,
        QStringLiteral("Alíquota aplicável de cálculo do crédito (Simples Nacional)."));
      f(tcDe2, u"N30", u"vCredICMSSN", 1, 15, 1, icms.vCredICMSSN,
        QStringLiteral("Valor crédito do ICMS que pode ser aproveitado nos termos do art. 23 da LC 123 "
                       "(Simples Nacional)"));
    };
    // Codes 102, 103, 300 and 400 have no further fields and end in the default branch. Codes 201
    // to 203 share the substitution fields, and only 201 adds the credit.
    switch (c) {
    case csosn101: credito(); break;
    case csosn201: case csosn202: case csosn203:
      st(tP, maxP);
      if (temFCPST()) fcpST(1);
      if (c == csosn201) credito();
      break;
    case csosn500:
      // The retained values are written when one of them is positive or the option forces them. In
      // a 4.0 document with only vBCSTRet filled, the complete sequence goes out, with zeros in
      // the required fields.
      if (temRetido()) retido(v4, ForcarTag938() ? 1 : 0);
      if (v4 && temFCPSTRet()) fcpSTRet();
      if (v4 && temEfetivos()) efetivos();
      break;
    case csosn900:
      // In group 900 each part is optional on its own. The base or the value opens the own-ICMS
      // part; a rate by itself does not. Once open, its fields are required, apart from the
      // reduction.
      if (AlgumPositivo({icms.vBC, icms.vICMS})) {
        modBC(1);
        vBC(1);
        pRedBC(tP, maxP, 0);
        pICMS(1);
        vICMS(1);
      }
      if (AlgumPositivo({icms.vBCST, icms.vICMSST})) st(tP, maxP);
      if (temFCPST()) fcpST(1);
      if (Positivo(icms.pCredSN)) credito();
      break;
    default: break;
    }
    return raiz;
  }

  const QString grupo = CSTIcmsToGrupo(icms.CST, v4);
  const QString dCST = QStringLiteral("Código da situação tributária ");
  // Leaves before g is assigned, so the ICMS element stays without children and the alert reports
  // the code.
  if (grupo.isEmpty() || icms.CST == cst80 || icms.CST == cst81) {
    semGrupo("N12", "CST", CSTIcmsToStr(icms.CST), dCST);
    return raiz;
  }
  g = raiz->AddChild(grupo);
  // Origin and CST open every CST group, so they are written once before the branches.
  lideres();

  switch (icms.CST) {
  case cst02:
  // Code 15 starts with the same three fields as 02 and then adds the part subject to retention.
  case cst15:
    f(tcDe4, u"N15", u"qBCMono", 1, 15, 1, icms.qBCMono, QStringLiteral("Quantidade tributada"));
    f(tcDe4, u"N15", u"adRemICMS", 1, 7, 1, icms.adRemICMS, QStringLiteral("Alíquota ad rem do imposto"));
    f(tcDe2, u"N17", u"vICMSMono", 1, 15, 1, icms.vICMSMono, QStringLiteral("Valor do ICMS próprio"));
    if (icms.CST == cst15) {
      f(tcDe4, u"N15", u"qBCMonoReten", 1, 15, 1, icms.qBCMonoReten,
        QStringLiteral("Quantidade tributada sujeita a retenção"));
      f(tcDe4, u"N15", u"adRemICMSReten", 1, 7, 1, icms.adRemICMSReten,
        QStringLiteral("Alíquota ad rem do imposto com retenção "));
      f(tcDe2, u"N17", u"vICMSMonoReten", 1, 15, 1, icms.vICMSMonoReten,
        QStringLiteral("Valor do ICMS com retenção"));
      // The reduction pair goes with the taxed quantity, so an item whose qBCMono is zero does not
      // get it.
      if (icms.qBCMono != Currency()) {
        f(tcDe2, u"N15", u"pRedAdRem", 1, 5, 1, icms.pRedAdRem,
          QStringLiteral("Percentual de redução do valor da alíquota adrem do ICMS"));
        f(tcStr, u"N33b", u"motRedAdRem", 1, 1, 1, MotRedAdRemToStr(icms.motRedAdRem),
          QStringLiteral("Motivo da redução do adrem"));
      }
    }
    break;
  case cst53:
    f(tcDe4, u"N15", u"qBCMono", 1, 15, 1, icms.qBCMono, QStringLiteral("Quantidade tributada"));
    f(tcDe4, u"N15", u"adRemICMS", 1, 7, 0, icms.adRemICMS, QStringLiteral("Alíquota ad rem do imposto"));
    f(tcDe2, u"N15", u"vICMSMonoOp", 1, 15, 0, icms.vICMSMonoOp, QStringLiteral("Valor do ICMS da operação"));
    // A deferral of exactly 100 would be "100.0000" with four decimals, eight characters, and
    // would exceed the maximum of 7; with two decimals it is "100.00", six. A value such as
    // 33.3333 fits with four. The choice is kept in a member and decided anew for each item of
    // this code.
    FormatoAliq4ou2 = icms.pDif == Currency(100) ? tcDe2 : tcDe4;
    f(FormatoAliq4ou2, u"N15", u"pDif", 1, 7, 0, icms.pDif, QStringLiteral("Percentual do diferimento"));
    f(tcDe2, u"N43", u"vICMSMonoDif", 1, 15, 0, icms.vICMSMonoDif, QStringLiteral("Valor do ICMS diferido"));
    f(tcDe2, u"N39", u"vICMSMono", 1, 15, 0, icms.vICMSMono, QStringLiteral("Valor do ICMS próprio"));
    f(tcDe4, u"N15", u"qBCMonoDif", 1, 15, 0, icms.qBCMonoDif,
      QStringLiteral("Quantidade tributada diferida"));
    f(tcDe4, u"N15", u"adRemICMSDif", 1, 7, 0, icms.adRemICMSDif,
      QStringLiteral("Alíquota ad rem do imposto diferido"));
    break;
  case cst61:
    f(tcDe4, u"N15", u"qBCMonoRet", 1, 15, 1, icms.qBCMonoRet,
      QStringLiteral("Quantidade tributada retida anteriormente"));
    f(tcDe4, u"N15", u"adRemICMSRet", 1, 7, 1, icms.adRemICMSRet,
      QStringLiteral("Alíquota ad rem do imposto retido anteriormente"));
    f(tcDe2, u"N17", u"vICMSMonoRet", 1, 15, 1, icms.vICMSMonoRet,
      QStringLiteral("Valor do ICMS retido anteriormente"));
    break;
  case cst00:
    modBC(1);
    vBC(1);
    pICMS(1);
    vICMS(1);
    // This group has no FCP base, so vBCFCP is neither written nor counted when deciding whether
    // there is an FCP.
    if (v4 && AlgumPositivo({icms.pFCP, icms.vFCP})) fcp(false, 1);
    break;
  case cst10:
    modBC(1);
    vBC(1);
    pICMS(1);
    vICMS(1);
    if (temFCP()) fcp(true, 1);
    st(tP, maxP);
    if (temFCPST()) fcpST(1);
    // The ICMS10 group has no place for these three. pBCOp and UFST are fields of the shared-tax
    // group that cstPart10 produces, so a record that fills them under the plain code is told that
    // they were left out.
    semCampo("pRedBC", icms.pRedBC != Currency());
    semCampo("pBCOp", icms.pBCOp != Currency());
    semCampo("UFST", !icms.UFST.isEmpty());
    if (v4 && Positivo(icms.vICMSSTDeson)) desonST();
    break;
  case cst20:
    modBC(1);
    // The reduction comes before the base in this group, whereas in 90 and in ICMSPart it comes
    // after; the order is set by each group and is not interchangeable.
    pRedBC(tP, maxP, 1);
    vBC(1);
    pICMS(1);
    vICMS(1);
    if (temFCP()) fcp(true, 1);
    if (v31 && Positivo(icms.vICMSDeson)) deson(u"N27a", u"N28", u"N28b", v4, {"3", "9", "12"});
    break;
  case cst30:
    // The only tax in this group is the substitution; the item's own ICMS is exempt, which is why
    // the accepted reasons differ from those of 20 and 70.
    st(tP, maxP);
    if (temFCPST()) fcpST(1);
    if (v31 && Positivo(icms.vICMSDeson)) deson(u"N27a", u"N28", u"N28b", v4, {"6", "7", "9"});
    break;
  case cst40:
  case cst41:
  case cst50:
    // From 3.1 the exempted value and its reason are written as a pair and the reason is checked.
    // Before that, the exempted amount goes in vICMS, and the reason accompanies it only when the
    // amount is positive.
    if (v31) {
      if (Positivo(icms.vICMSDeson))
        deson(u"N13a", u"N13b", u"N13c", v4,
              {"1", "3", "4", "5", "6", "7", "8", "9", "10", "11", "16", "90"});
    } else {
      f(tcDe2, u"N17", u"vICMS", 1, 15, 0, icms.vICMS, QStringLiteral("Valor do ICMS"));
      if (Positivo(icms.vICMS))
        f(tcStr, u"N28", u"motDesICMS", 1, 1, 0, MotivoDesoneracaoICMSToStr(icms.motDesICMS), dMotDes);
    }
    break;
  case cst51: {
    // Deferral details are optional in most states: u is 1 only for the three cUF codes listed and
    // 0 elsewhere, and it becomes the occurrence of the fields below. The code comes from the
    // document and not from the emitter's address.
    const int16_t u = (ide.cUF == 33 || ide.cUF == 35 || ide.cUF == 41) ? 1 : 0;
    // dbiNenhum means that no base method was chosen, so the field is left out even where u would
    // ask for it.
    if (icms.modBC != dbiNenhum) modBC(u);
    pRedBC(tP, maxP, u);
    f(tcStr, u"N14a", u"cBenefRBC", 8, 10, 0, icms.cBenefRBC,
      QStringLiteral("Código de Benefício Fiscal na UF aplicado ao item quando houver RBC."));
    vBC(u);
    pICMS(u);
    f(tcDe2, u"N16a", u"vICMSOp", 1, 15, u, icms.vICMSOp, QStringLiteral("Valor do ICMS"));
    f(tP, u"N16b", u"pDif", 1, maxP, u, icms.pDif, QStringLiteral("Percentual do diferimento"));
    f(tcDe2, u"N16c", u"vICMSDif", 1, 15, u, icms.vICMSDif, QStringLiteral("Valor do ICMS"));
    vICMS(u);
    // The FCP fields are required as soon as one of them has a value, whatever u says, and the
    // deferred part has a test of its own.
    if (temFCP()) fcp(true, 1);
    if (temFCPDif()) fcpDif();
    break;
  }
  case cst60:
  case cstRep41:
  case cstRep60:
    if (icms.CST == cst60) {
      // Layouts before 2.0 had no separate fields for retained tax, so the general substitution
      // fields are used and the case ends here.
      if (!v2) {
        f(tcDe2, u"N21", u"vBCST", 1, 15, 1, icms.vBCST, QStringLiteral("Valor da BC do ICMS ST"));
        f(tcDe2, u"N23", u"vICMSST", 1, 15, 1, icms.vICMSST,
          QStringLiteral("Valor do ICMS Substituição Tributaria"));
        break;
      }
      if (temRetido()) retido(v4, ForcarTag938() ? 1 : 0);
      if (v4 && temFCPSTRet()) fcpSTRet();
      if (v4 && temEfetivos()) efetivos();
      break;
    }
    // Reached only by cstRep41 and cstRep60. Here the retained base and value are written even
    // when zero, while CST 60 writes them only with content or when forced.
    f(tcDe2, u"N26", u"vBCSTRet", 1, 15, 1, icms.vBCSTRet, QStringLiteral("BC do ICMS ST retido"));
    if (v4) {
      // The consumer rate and the substitute's ICMS are optional in this group unless the 938
      // option asks for them.
      const int16_t occ = ForcarTag938() ? 1 : 0;
      f(tP, u"N26a", u"pST", 1, maxP, occ, icms.pST,
        QStringLiteral("Alíquota suportada pelo Consumidor Final"));
      f(tcDe2, u"N26b", u"vICMSSubstituto", 1, 15, occ, icms.vICMSSubstituto,
        QStringLiteral("Valor do ICMS Substituto"));
    }
    f(tcDe2, u"N27", u"vICMSSTRet", 1, 15, 1, icms.vICMSSTRet,
      QStringLiteral("Valor do ICMS Substituição Tributaria Retido"));
    if (temFCPSTRet()) {
      f(tcDe2, u"N27a", u"vBCFCPSTRet", 1, 15, 0, icms.vBCFCPSTRet,
        QStringLiteral("Valor da Base de Cálculo do FCP"));
      f(tP, u"N27b", u"pFCPSTRet", 1, maxP, 0, icms.pFCPSTRet,
        QStringLiteral("Percentual do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
      f(tcDe2, u"N27c", u"vFCPSTRet", 1, 15, 0, icms.vFCPSTRet,
        QStringLiteral("Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"));
    }
    // The amounts due to the destination state exist only in this form of the group, and they are
    // what sets it apart from plain CST 60.
    f(tcDe2, u"N31", u"vBCSTDest", 1, 15, 1, icms.vBCSTDest,
      QStringLiteral("BC do ICMS ST da UF de destino"));
    f(tcDe2, u"N32", u"vICMSSTDest", 1, 15, 1, icms.vICMSSTDest,
      QStringLiteral("BC do ICMS ST da UF de destino"));
    if (temEfetivos()) efetivos();
    break;
  case cst70:
    // Joins a reduced base with substitution: the first part follows CST 20 and the second follows
    // CST 10.
    modBC(1);
    pRedBC(tP, maxP, 1);
    vBC(1);
    pICMS(1);
    vICMS(1);
    if (temFCP()) fcp(true, 1);
    st(tP, maxP);
    if (temFCPST()) fcpST(1);
    if (v3 && Positivo(icms.vICMSDeson)) deson(u"N27a", u"N28", u"N28b", v4, {"3", "9", "12"});
    if (v4 && Positivo(icms.vICMSSTDeson)) desonST();
    break;
  case cst90:
    // As with CSOSN 900, each part of this group stands alone. Base or value opens the own ICMS,
    // and the substitution, FCP and exemption parts follow by their own tests.
    if (AlgumPositivo({icms.vBC, icms.vICMS})) {
      modBC(1);
      vBC(1);
      pRedBC(tP, maxP, 0);
      pICMS(1);
      vICMS(1);
    }
    semCampo("cBenefRBC", !icms.cBenefRBC.isEmpty());
    // Three values are reported under one tag, so an alert about vICMSOp may also come from pDif
    // or vICMSDif.
    semCampo("vICMSOp", AlgumPositivo({icms.vICMSOp, icms.pDif, icms.vICMSDif}));
    if (v4 && AlgumPositivo({icms.vBCFCP, icms.pFCP, icms.vFCP})) fcp(true, 0);
    semCampo("pFCPDif", AlgumPositivo({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet}));
    // Here the rate alone also opens the substitution part. The margin goes with two decimals in
    // five characters instead of the general rate format.
    if (AlgumPositivo({icms.vBCST, icms.vICMSST, icms.pICMSST})) st(tcDe2, 5);
    if (temFCPST()) fcpST(0);
    if (v31 && Positivo(icms.vICMSDeson)) deson(u"N27a", u"N28", u"N28b", v4, {"3", "9", "12"});
    semCampo("UFST", !icms.UFST.isEmpty() || icms.pBCOp != Currency());
    if (v4 && Positivo(icms.vICMSSTDeson)) desonST();
    break;
  case cstPart10:
  case cstPart90:
    modBC(1);
    vBC(1);
    // The two shared codes differ in one percentage each: cstPart10 writes this reduction with two
    // decimals, and cstPart90 does so with the margin in the st call below.
    pRedBC(icms.CST == cstPart10 ? tcDe2 : tP, icms.CST == cstPart10 ? 5 : maxP, 0);
    pICMS(1);
    vICMS(1);
    semCampo("vBCFCP", AlgumPositivo({icms.vBCFCP, icms.pFCP, icms.vFCP}));
    semCampo("pFCPDif", AlgumPositivo({icms.pFCPDif, icms.vFCPDif, icms.vFCPEfet}));
    semCampo("cBenefRBC", !icms.cBenefRBC.isEmpty());
    st(icms.CST == cstPart90 ? tcDe2 : tP, icms.CST == cstPart90 ? 5 : maxP);
    if (icms.CST == cstPart10 && temFCPST()) fcpST(1);
    semCampo("vICMSDeson", Positivo(icms.vICMSDeson));
    // Base share and destination state are what make this group; the semCampo calls around it only
    // raise alerts and add nothing to the XML.
    partilha();
    semCampo("vICMSSTDeson", Positivo(icms.vICMSSTDeson));
    break;
  default:
    break;
  }
  return raiz;
}

// ---- PIS and COFINS -----------------------------------------------------------------------------------------

namespace {

} // namespace

// Common builder for PIS and COFINS. c supplies the ids, tags, texts and group names, and the CST
// alone selects the form: by value, by quantity, untaxed or other operations.
TKitXmlNode* TNFeXmlWriter::GerarContribuicao(const TContribuicaoCampos& c, const QString& cst, Currency vBC,
                                              Currency aliquota, Currency valor, Currency qBCProd, Currency vAliqProd)
{
  // The code arrives as text, so "01" becomes 1. Text that is not a number gives 0, which ends up
  // in the other-operations group.
  const int codigo = cst.toInt();
  const bool naoTributado = codigo >= 4 && codigo <= 9;
  const bool semValores = vBC == Currency() && aliquota == Currency() && valor == Currency() &&
                          qBCProd == Currency() && vAliqProd == Currency();
  // Model 55 always gets the group. Other models leave it out when the five values are all zero,
  // except for the untaxed codes and for 49 and 99. With model 65, CST 01 without values gives
  // null, while CST 07 still gives its untaxed group.
  if (NFe.Ide.modelo != 55 && semValores && !naoTributado && codigo != 49 && codigo != 99) return nullptr;

  const int16_t maxP = FpUsar_tcDe4 ? 7 : 5;
  TKitXmlNode* raiz = CreateElement(c.Grupo);
  TKitXmlNode* g = nullptr;
  auto cstField = [&]() {
    g->AppendChild(AddNode(tcStr, c.idCST, QStringLiteral("CST"), 2, 2, 1, cst, QStringLiteral("Código da situação tributária ")));
  };
  auto base = [&]() {
    g->AppendChild(AddNode(tcDe2, c.idBC, QStringLiteral("vBC"), 1, 15, 1, vBC, QStringLiteral("Valor da BC do ICMS")));
    g->AppendChild(AddNode(FormatoValor4ou2, c.idAliq, c.tagAliq, 1, maxP, 1, aliquota, c.descAliq));
  };
  auto quantidade = [&]() {
    g->AppendChild(AddNode(tcDe4, c.idQtde, QStringLiteral("qBCProd"), 1, 16, 1, qBCProd, QStringLiteral("BC da CIDE")));
    g->AppendChild(AddNode(tcDe4, c.idAliqProd, QStringLiteral("vAliqProd"), 1, 15, 1, vAliqProd,
                           QStringLiteral("Valor da alíquota (em reais)")));
  };
  auto valorField = [&]() {
    g->AppendChild(AddNode(tcDe2, c.idValor, c.tagValor, 1, 15, 1, valor, c.descValor));
  };
  // Codes 1 and 2 are taxed by base and rate, 3 by quantity, 4 to 9 carry only the CST, and the
  // remaining codes go to the other-operations group, where the filled values decide the form.
  if (codigo == 1 || codigo == 2) {
    g = raiz->AddChild(c.grupoAliq);
    cstField();
    base();
    valorField();
  } else if (codigo == 3) {
    g = raiz->AddChild(c.grupoQtde);
    cstField();
    quantidade();
    valorField();
  } else if (naoTributado) {
    g = raiz->AddChild(c.grupoNT);
    cstField();
  } else {
    g = raiz->AddChild(c.grupoOutr);
    // A positive sum stands for "at least one of the pair is filled". With a base of 100 and a
    // quantity of 5 both are true: the alert is raised and the quantity form is written. With
    // neither, the base form goes out with zeros.
    const bool porValor = vBC + aliquota > Currency(), porQuantidade = qBCProd + vAliqProd > Currency();
    if (porValor && porQuantidade) wAlerta(c.idOutr, c.grupoOutr, c.descOutr, c.msgConjunto);
    cstField();
    if (porQuantidade)
      quantidade();
    else
      base();
    valorField();
  }
  return raiz;
}

// The substitution variant has no CST, so the filled values alone decide both whether the group
// exists and which form it takes. The callers attach the result directly, and null is the normal
// answer for an item without this tax.
TKitXmlNode* TNFeXmlWriter::GerarContribuicaoST(const TContribuicaoCampos& c, Currency vBC, Currency aliquota,
                                                Currency valor, Currency qBCProd, Currency vAliqProd,
                                                bool comIndSoma, const QString& indSoma)
{
  if (!AlgumPositivo({vBC, aliquota, qBCProd, vAliqProd, valor})) return nullptr;
  const bool porValor = vBC + aliquota > Currency(), porQuantidade = qBCProd + vAliqProd > Currency();
  if (porValor && porQuantidade) wAlerta(c.idOutr, c.Grupo, c.descOutr, c.msgConjunto);
  // The tax value by itself is not enough: with valor at 10 and the other four at zero the first
  // test passes, but no form can be chosen and the group is left out.
  if (!porValor && !porQuantidade) return nullptr;
  const int16_t maxP = FpUsar_tcDe4 ? 7 : 5;
  TKitXmlNode* g = CreateElement(c.Grupo);
  if (porQuantidade) {
    g->AppendChild(AddNode(tcDe4, c.idQtde, QStringLiteral("qBCProd"), 1, 16, 1, qBCProd, QStringLiteral("BC da CIDE")));
    g->AppendChild(AddNode(tcDe4, c.idAliqProd, QStringLiteral("vAliqProd"), 1, 15, 1, vAliqProd,
                           QStringLiteral("Valor da alíquota (em reais)")));
  } else {
    g->AppendChild(AddNode(tcDe2, c.idBC, QStringLiteral("vBC"), 1, 15, 1, vBC, QStringLiteral("Valor da BC do ICMS")));
    g->AppendChild(AddNode(FormatoValor4ou2, c.idAliq, c.tagAliq, 1, maxP, 1, aliquota, c.descAliq));
  }
  g->AppendChild(AddNode(tcDe2, c.idValor, c.tagValor, 1, 15, 1, valor, c.descValor));
  // The ST groups have no CST, so the idCST slot of the table holds the id of this indicator, R07
  // for PIS and T07 for COFINS.
  if (Versao(4.0) && comIndSoma)
    g->AppendChild(AddNode(tcStr, c.idCST, c.tagIndSoma, 1, 1, 1, indSoma, c.descIndSoma));
  return g;
}

namespace {

// These texts are copied into function-local tables on the first call of each builder, after the
// constants of this file have been initialised. That holds as long as no document is generated
// during static initialisation.
const QString kConjuntoPIS =
    QStringLiteral("As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");
const QString kConjuntoCOFINS =
    QStringLiteral("As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>");

} // namespace

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_PIS(int i)
{
  const TPIS& p = NFe.Det[i]->Imposto.PIS;
  // Built once on the first call and shared by all items, so it must hold nothing that depends on
  // an item. The initialisation is positional: ids, tags and texts are all strings, and two
  // swapped entries would compile and write wrong tags. The two blank entries belong to the sum
  // indicator, which only the ST groups have.
  static const TContribuicaoCampos c{QStringLiteral("PIS"),
                                     QStringLiteral("Q06"),
                                     QStringLiteral("Q07"),
                                     QStringLiteral("Q08"),
                                     QStringLiteral("pPIS"),
                                     QStringLiteral("Alíquota do PIS (em percentual)"),
                                     QStringLiteral("Q10"),
                                     QStringLiteral("Q11"),
                                     QStringLiteral("Q09"),
                                     QStringLiteral("vPIS"),
                                     QStringLiteral("Valor do PIS"),
                                     QStringLiteral("Q05"),
                                     QStringLiteral("Grupo PIS outras operações"),
                                     kConjuntoPIS,
                                     {},
                                     {},
                                     QStringLiteral("PISAliq"),
                                     QStringLiteral("PISQtde"),
                                     QStringLiteral("PISNT"),
                                     QStringLiteral("PISOutr")};
  return GerarContribuicao(c, CSTPisToStr(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd);
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_PISST(int i)
{
  const TPISST& p = NFe.Det[i]->Imposto.PISST;
  // Ends before the four group names because GerarContribuicaoST does not read them; its fields go
  // directly into PISST. The two last texts describe the sum indicator, which the regular PIS
  // table leaves blank.
  static const TContribuicaoCampos c{QStringLiteral("PISST"), QStringLiteral("R07"), QStringLiteral("R02"),
                                     QStringLiteral("R03"), QStringLiteral("pPIS"),
                                     QStringLiteral("Alíquota do PIS (em percentual)"), QStringLiteral("R04"),
                                     QStringLiteral("R05"), QStringLiteral("R06"), QStringLiteral("vPIS"),
                                     QStringLiteral("Valor do PIS"), QStringLiteral("R01"),
                                     QStringLiteral("Grupo PIS outras operações"), kConjuntoPIS,
                                     QStringLiteral("indSomaPISST"),
                                     QStringLiteral("Indica se o valor do PIS ST compõe o valor total da NF-e")};
  // ispNenhum means that the indicator was not informed, so it is passed on as a flag and the
  // field is left out.
  return GerarContribuicaoST(c, p.vBc, p.pPis, p.vPIS, p.qBCProd, p.vAliqProd, p.indSomaPISST != ispNenhum,
                             IndSomaPISSTToStr(p.indSomaPISST));
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_COFINS(int i)
{
  const TCOFINS& p = NFe.Det[i]->Imposto.COFINS;
  // Follows the field order of the PIS table with the COFINS ids and tags; a field added to
  // TContribuicaoCampos has to be placed in all four tables.
  static const TContribuicaoCampos c{QStringLiteral("COFINS"),
                                     QStringLiteral("S06"),
                                     QStringLiteral("S07"),
                                     QStringLiteral("S08"),
                                     QStringLiteral("pCOFINS"),
                                     QStringLiteral("Alíquota da COFINS (em percentual)"),
                                     QStringLiteral("S09"),
                                     QStringLiteral("S10"),
                                     QStringLiteral("S11"),
                                     QStringLiteral("vCOFINS"),
                                     QStringLiteral("Valor do COFINS"),
                                     QStringLiteral("S05"),
                                     QStringLiteral("Grupo COFINS outras operações"),
                                     kConjuntoCOFINS,
                                     {},
                                     {},
                                     QStringLiteral("COFINSAliq"),
                                     QStringLiteral("COFINSQtde"),
                                     QStringLiteral("COFINSNT"),
                                     QStringLiteral("COFINSOutr")};
  return GerarContribuicao(c, CSTCofinsToStr(p.CST), p.vBC, p.pCOFINS, p.vCOFINS, p.qBCProd, p.vAliqProd);
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Imposto_COFINSST(int i)
{
  const TCOFINSST& p = NFe.Det[i]->Imposto.COFINSST;
  // Like the PISST table, this one stops before the group names, which the ST builder does not
  // use.
  static const TContribuicaoCampos c{QStringLiteral("COFINSST"), QStringLiteral("T07"), QStringLiteral("T02"),
                                     QStringLiteral("T03"), QStringLiteral("pCOFINS"),
                                     QStringLiteral("Alíquota da COFINS (em percentual)"), QStringLiteral("T04"),
                                     QStringLiteral("T05"), QStringLiteral("T06"), QStringLiteral("vCOFINS"),
                                     QStringLiteral("Valor do COFINS"), QStringLiteral("T01"),
                                     QStringLiteral("Grupo de COFINS Substituição Tributária"), kConjuntoCOFINS,
                                     QStringLiteral("indSomaCOFINSST"),
                                     QStringLiteral("Indica se o valor da COFINS ST compõe o valor total da NF-e")};
  return GerarContribuicaoST(c, p.vBC, p.pCOFINS, p.vCOFINS, p.qBCProd, p.vAliqProd,
                             p.indSomaCOFINSST != iscNenhum, IndSomaCOFINSSTToStr(p.indSomaCOFINSST));
}

} // namespace kit::nfe
