#include "fiscal/nfe/xml/KitDFe.RTC.XmlWriter.h"

#include "platform/rtl/DateTime.h"
#include "platform/xml/KitStrings.h"

namespace kit {

namespace {

// "yyyy-mm" of a day count.
QString Competencia(TDateTime dt)
{
  int y, m, d;
  bv::DecodeDate(dt, y, m, d);
  return PadLeft(QString::number(y), 4) + QLatin1Char('-') + PadLeft(QString::number(m), 2);
}

} // namespace

std::unique_ptr<TKitXmlWriterOptions> TDFeRTCXmlWriter::CreateOptions()
{
  return std::make_unique<TKitXmlWriterOptions>();
}

void TDFeRTCXmlWriter::AlertaSemCampo(const QString& Grupo, const QString& Campo)
{
  wAlerta({}, Campo, {}, QStringLiteral("Campo sem lugar no grupo ") + Grupo + QStringLiteral(" do leiaute"));
}

// ---- item IBS/CBS groups ------------------------------------------------------------------------------------

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBS(const TIBSCBS& IBSCBS)
{
  if (IBSCBS.CST == cstNenhum || IBSCBS.cClassTrib.isEmpty()) return nullptr;
  FpGerarGrupoIBSCBSTot = true;
  TKitXmlNode* e = CreateElement(QStringLiteral("IBSCBS"));
  e->AppendChild(AddNode(tcStr, QStringLiteral("#1"), QStringLiteral("CST"), 3, 3, 1, CSTIBSCBSToStr(IBSCBS.CST),
                         QStringLiteral("Código da situação tributária ")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("#2"), QStringLiteral("cClassTrib"), 6, 6, 1, IBSCBS.cClassTrib,
                         QStringLiteral("Código de Classificação Tributária do IBS e CBS")));
  if (IBSCBS.indDoacao == tieSim)
    e->AppendChild(AddNode(tcStr, QStringLiteral("#3"), QStringLiteral("indDoacao"), 1, 1, 0, QStringLiteral("1"),
                           QStringLiteral("Informar quando doação")));

  switch (ModelosDFe) {
  case mdfBPe: case mdfBPeTM: case mdfBPeTA: e->AppendChild(Gerar_IBSCBSBPe(IBSCBS)); break;
  case mdfCTe: case mdfCTeOS: case mdfCTeSimp: case mdfGTVe: e->AppendChild(Gerar_IBSCBSCTe(IBSCBS)); break;
  case mdfNF3e: e->AppendChild(Gerar_IBSCBSNF3e(IBSCBS)); break;
  case mdfNFAg: e->AppendChild(Gerar_IBSCBSNFAg(IBSCBS)); break;
  case mdfNFCom: e->AppendChild(Gerar_IBSCBSNFCom(IBSCBS)); break;
  case mdfNFe: case mdfNFCe: e->AppendChild(Gerar_IBSCBSNFe(IBSCBS)); break;
  case mdfNFGas: e->AppendChild(Gerar_IBSCBSNFGas(IBSCBS)); break;
  }

  const TgEstornoCred& est = IBSCBS.gEstornoCred;
  if (est.vIBSEstCred > 0 || est.vCBSEstCred > 0 || (ModelosDFe == mdfNFe && tpNFDebito == tdPerdaEmEstoque))
    e->AppendChild(Gerar_gEstornoCred(est));
  if (ModelosDFe == mdfNFe) {
    if (IBSCBS.gCredPresOper.cCredPres != cpNenhum)
      e->AppendChild(Gerar_gCredPresOper(IBSCBS.gCredPresOper));
    else if (IBSCBS.gCredPresIBSZFM.tpCredPresIBSZFM != tcpNenhum)
      e->AppendChild(Gerar_gCredPresIBSZFM(IBSCBS.gCredPresIBSZFM));
  }
  return e;
}

namespace {

bool CSTEm(TCSTIBSCBS cst, std::initializer_list<TCSTIBSCBS> lista)
{
  for (TCSTIBSCBS c : lista)
    if (c == cst) return true;
  return false;
}

} // namespace

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSBPe(const TIBSCBS& IBSCBS)
{
  const bool comGrupo = ModelosDFe == mdfBPeTM ? IBSCBS.CST == cst200 : CSTEm(IBSCBS.CST, {cst000, cst200, cst222});
  return comGrupo ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSCTe(const TIBSCBS& IBSCBS)
{
  bool comGrupo = false;
  if (ModelosDFe == mdfCTeOS)
    comGrupo = CSTEm(IBSCBS.CST, {cst000, cst200, cst222});
  else if (ModelosDFe != mdfGTVe)
    comGrupo = CSTEm(IBSCBS.CST, {cst000, cst200});
  return comGrupo ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSNF3e(const TIBSCBS& IBSCBS)
{
  return CSTEm(IBSCBS.CST, {cst000, cst200, cst510, cst830}) ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSNFAg(const TIBSCBS& IBSCBS)
{
  return IBSCBS.CST == cst000 ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSNFCom(const TIBSCBS& IBSCBS)
{
  return CSTEm(IBSCBS.CST, {cst000, cst200}) ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSNFe(const TIBSCBS& IBSCBS)
{
  const bool nfe = ModelosDFe == mdfNFe;
  const bool comGrupo = nfe ? CSTEm(IBSCBS.CST, {cst000, cst200, cst510, cst515, cst550, cst830})
                            : CSTEm(IBSCBS.CST, {cst000, cst200});
  if (comGrupo) return Gerar_gIBSCBS(IBSCBS.gIBSCBS);
  if (IBSCBS.CST == cst620) return Gerar_gIBSCBSMono(IBSCBS.gIBSCBSMono);
  if (nfe && IBSCBS.CST == cst800) return Gerar_gTransfCred(IBSCBS.gTransfCred);
  if (nfe && IBSCBS.CST == cst811) return Gerar_gAjusteCompet(IBSCBS.gAjusteCompet);
  return nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSNFGas(const TIBSCBS& IBSCBS)
{
  return IBSCBS.CST == cst000 ? Gerar_gIBSCBS(IBSCBS.gIBSCBS) : nullptr;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSCBS(const TgIBSCBS& gIBSCBS)
{
  TKitXmlNode* e = CreateElement(QStringLiteral("gIBSCBS"));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#4"), QStringLiteral("vBC"), 1, 15, 1, gIBSCBS.vBC,
                         QStringLiteral("Valor da Base de Calculo IBS/CBS")));
  e->AppendChild(Gerar_gIBSUF(gIBSCBS.gIBSUF));
  e->AppendChild(Gerar_gIBSMun(gIBSCBS.gIBSMun));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#26a"), QStringLiteral("vIBS"), 1, 15, 1, gIBSCBS.vIBS,
                         QStringLiteral("Valor da IBS")));
  e->AppendChild(Gerar_gCBS(gIBSCBS.gCBS));
  if (gIBSCBS.gTribRegular.CSTReg != cstNenhum) e->AppendChild(Gerar_gTribRegular(gIBSCBS.gTribRegular));
  if (gIBSCBS.gTribCompraGov.pAliqIBSUF > 0 && FtpEnteGov != tcgNenhum)
    e->AppendChild(Gerar_gTribCompraGov(gIBSCBS.gTribCompraGov));
  return e;
}

// The rate, deferral, refund, reduction and value of one part of the tax; the same pattern for the state, the
// municipality and the federal part.
template <class TParte>
TKitXmlNode* TDFeRTCXmlWriter::GerarParte(const QString& Grupo, const TParte& parte, const QString& idAliq,
                                          const QString& tagAliq, double aliquota, const QString& descAliq,
                                          const QString& idValor, const QString& tagValor, double valor,
                                          const QString& descValor)
{
  TKitXmlNode* e = CreateElement(Grupo);
  e->AppendChild(AddNode(tcDe4, idAliq, tagAliq, 1, 7, 1, aliquota, descAliq));
  if (parte.gDif.pDif > 0) e->AppendChild(Gerar_gDif(parte.gDif));
  if (parte.gDevTrib.vDevTrib > 0) e->AppendChild(Gerar_gDevTrib(parte.gDevTrib));
  else if (parte.gDevTrib.pDevTrib > 0) AlertaSemCampo(QStringLiteral("gDevTrib"), QStringLiteral("pDevTrib"));
  if (parte.gRed.pRedAliq > 0 || parte.gRed.pAliqEfet > 0 || FpRedutor > 0) e->AppendChild(Gerar_gRed(parte.gRed));
  e->AppendChild(AddNode(tcDe2, idValor, tagValor, 1, 15, 1, valor, descValor));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSUF(const TgIBSUFValores& gIBSUF)
{
  return GerarParte(QStringLiteral("gIBSUF"), gIBSUF, QStringLiteral("#6"), QStringLiteral("pIBSUF"), gIBSUF.pIBSUF,
                    QStringLiteral("Alíquota do IBS de competência das UF"), QStringLiteral("#23"),
                    QStringLiteral("vIBSUF"), gIBSUF.vIBSUF, QStringLiteral("Valor do IBS de competência da UF"));
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSMun(const TgIBSMunValores& gIBSMun)
{
  return GerarParte(QStringLiteral("gIBSMun"), gIBSMun, QStringLiteral("#6"), QStringLiteral("pIBSMun"),
                    gIBSMun.pIBSMun, QStringLiteral("Alíquota do IBS de competência do Município"),
                    QStringLiteral("#23"), QStringLiteral("vIBSMun"), gIBSMun.vIBSMun,
                    QStringLiteral("Valor do IBS de competência do Município"));
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCBS(const TgCBSValores& gCBS)
{
  TKitXmlNode* e = GerarParte(QStringLiteral("gCBS"), gCBS, QStringLiteral("#44"), QStringLiteral("pCBS"), gCBS.pCBS,
                              QStringLiteral("Alíquota da CBS"), QStringLiteral("#61"), QStringLiteral("vCBS"),
                              gCBS.vCBS, QStringLiteral("Valor da CBS"));
  const TgALCZFMCBS& zfm = gCBS.gALCZFMCBS;
  if (zfm.pAliqEfetRegCBS > 0 || zfm.vTribRegCBS > 0) AlertaSemCampo(QStringLiteral("gCBS"), QStringLiteral("gALCZFMCBS"));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gDif(const TgDif& gDif)
{
  TKitXmlNode* e = CreateElement(QStringLiteral("gDif"));
  e->AppendChild(AddNode(tcDe4, QStringLiteral("#10"), QStringLiteral("pDif"), 1, 7, 1, gDif.pDif,
                         QStringLiteral("Percentual de diferimento")));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#11"), QStringLiteral("vDif"), 1, 15, 1, gDif.vDif,
                         QStringLiteral("Valor do Diferimento")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gDevTrib(const TgDevTrib& gDevTrib)
{
  TKitXmlNode* e = CreateElement(QStringLiteral("gDevTrib"));
  if (gDevTrib.pDevTrib > 0) AlertaSemCampo(QStringLiteral("gDevTrib"), QStringLiteral("pDevTrib"));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#13"), QStringLiteral("vDevTrib"), 1, 15, 1, gDevTrib.vDevTrib,
                         QStringLiteral("Valor do tributo devolvido")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gRed(const TgRed& gRed)
{
  TKitXmlNode* e = CreateElement(QStringLiteral("gRed"));
  e->AppendChild(AddNode(tcDe4, QStringLiteral("#15"), QStringLiteral("pRedAliq"), 1, 7, 1, gRed.pRedAliq,
                         QStringLiteral("Percentual da redução de alíquota")));
  e->AppendChild(AddNode(tcDe4, QStringLiteral("#16"), QStringLiteral("pAliqEfet"), 1, 7, 1, gRed.pAliqEfet,
                         QStringLiteral("Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de "
                                        "Cálculo")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gTribRegular(const TgTribRegular& g)
{
  TKitXmlNode* e = CreateElement(QStringLiteral("gTribRegular"));
  const QString dAliq = QStringLiteral("Valor da alíquota"), dTrib = QStringLiteral("Valor do Tributo");
  e->AppendChild(AddNode(tcStr, QStringLiteral("#56"), QStringLiteral("CSTReg"), 3, 3, 1, CSTIBSCBSToStr(g.CSTReg),
                         QStringLiteral("Código da situação tributária ")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("#57"), QStringLiteral("cClassTribReg"), 6, 6, 1, g.cClassTribReg,
                         QStringLiteral("Código de Classificação Tributária do IBS e CBS")));
  e->AppendChild(AddNode(tcDe4, QStringLiteral("#58"), QStringLiteral("pAliqEfetRegIBSUF"), 1, 7, 1, g.pAliqEfetRegIBSUF, dAliq));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#59"), QStringLiteral("vTribRegIBSUF"), 1, 15, 1, g.vTribRegIBSUF, dTrib));
  e->AppendChild(AddNode(tcDe4, QStringLiteral("#60"), QStringLiteral("pAliqEfetRegIBSMun"), 1, 7, 1, g.pAliqEfetRegIBSMun, dAliq));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#61"), QStringLiteral("vTribRegIBSMun"), 1, 15, 1, g.vTribRegIBSMun, dTrib));
  e->AppendChild(AddNode(tcDe4, QStringLiteral("#62"), QStringLiteral("pAliqEfetRegCBS"), 1, 7, 1, g.pAliqEfetRegCBS, dAliq));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#63"), QStringLiteral("vTribRegCBS"), 1, 15, 1, g.vTribRegCBS, dTrib));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gTribCompraGov(const TgTribCompraGov& g)
{
  TKitXmlNode* e = CreateElement(QStringLiteral("gTribCompraGov"));
  const QString id = QStringLiteral("#1");
  e->AppendChild(AddNode(tcDe4, id, QStringLiteral("pAliqIBSUF"), 1, 7, 1, g.pAliqIBSUF, QStringLiteral("Aliquota do IBS UF")));
  e->AppendChild(AddNode(tcDe2, id, QStringLiteral("vTribIBSUF"), 1, 15, 1, g.vTribIBSUF,
                         QStringLiteral("Valor da Tributação do IBS UF")));
  e->AppendChild(AddNode(tcDe4, id, QStringLiteral("pAliqIBSMun"), 1, 7, 1, g.pAliqIBSMun,
                         QStringLiteral("Aliquota do IBS Municipal")));
  e->AppendChild(AddNode(tcDe2, id, QStringLiteral("vTribIBSMun"), 1, 15, 1, g.vTribIBSMun,
                         QStringLiteral("Valor da Tributação do IBS Municipal")));
  e->AppendChild(AddNode(tcDe4, id, QStringLiteral("pAliqCBS"), 1, 7, 1, g.pAliqCBS, QStringLiteral("Aliquota do CBS")));
  e->AppendChild(AddNode(tcDe2, id, QStringLiteral("vTribCBS"), 1, 15, 1, g.vTribCBS,
                         QStringLiteral("Valor da Tributação do CBS")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gEstornoCred(const TgEstornoCred& g)
{
  TKitXmlNode* e = CreateElement(QStringLiteral("gEstornoCred"));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#1"), QStringLiteral("vIBSEstCred"), 1, 15, 1, g.vIBSEstCred,
                         QStringLiteral("Valor do IBS a ser estornado")));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#1"), QStringLiteral("vCBSEstCred"), 1, 15, 1, g.vCBSEstCred,
                         QStringLiteral("Valor do CBS a ser estornado")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gALCZFMCBS(const TgALCZFMCBS& g)
{
  TKitXmlNode* e = Document().CreateElement(QStringLiteral("gALCZFMCBS"));
  e->AppendChild(AddNode(tcStr, QStringLiteral("UB66b"), QStringLiteral("tpALCZFMCBS"), 1, 1, 1,
                         TpALCZFMCBSToStr(g.tpALCZFMCBS), QStringLiteral("Tipo de aplicação da alíquota zero da CBS")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("UB66c"), QStringLiteral("nProcSuframa"), 8, 12, 0, g.nProcSuframa,
                         QStringLiteral("Número do processo na Suframa para o item comercializado")));
  e->AppendChild(AddNode(tcDe4, QStringLiteral("UB66d"), QStringLiteral("pAliqEfetRegCBS"), 1, 7, 1, g.pAliqEfetRegCBS,
                         QStringLiteral("Percentual efetivo sem a redução")));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("UB66e"), QStringLiteral("vTribRegCBS"), 1, 15, 1, g.vTribRegCBS,
                         QStringLiteral("Valor efetivo sem a redução")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gTransfCred(const TgTransfCred& g)
{
  TKitXmlNode* e = Document().CreateElement(QStringLiteral("gTransfCred"));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("UB85"), QStringLiteral("vIBS"), 1, 15, 1, g.vIBS, QStringLiteral("Valor da IBS")));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("UB86"), QStringLiteral("vCBS"), 1, 15, 1, g.vCBS, QStringLiteral("Valor da CBS")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gAjusteCompet(const TgAjusteCompet& g)
{
  TKitXmlNode* e = Document().CreateElement(QStringLiteral("gAjusteCompet"));
  e->AppendChild(AddNode(tcStr, QStringLiteral("UB112"), QStringLiteral("competApur"), 7, 7, 1, Competencia(g.competApur)));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("UB113"), QStringLiteral("vIBS"), 1, 15, 1, g.vIBS, QStringLiteral("Valor da IBS")));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("UB114"), QStringLiteral("vCBS"), 1, 15, 1, g.vCBS, QStringLiteral("Valor da CBS")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCredPresOper(const TgCredPresOper& g)
{
  TKitXmlNode* e = Document().CreateElement(QStringLiteral("gCredPresOper"));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("#1"), QStringLiteral("vBCCredPres"), 1, 15, 1, g.vBCCredPres,
                         QStringLiteral("Valor da Base de Cálculo do Crédito Presumido da Operação ")));
  e->AppendChild(AddNode(tcStr, QStringLiteral("#1"), QStringLiteral("cCredPres"), 2, 2, 1, CCredPresToStr(g.cCredPres),
                         QStringLiteral("Valor do CBS a ser estornado")));
  if (g.gIBSCredPres.pCredPres > 0) e->AppendChild(Gerar_gIBSCBSCredPres(g.gIBSCredPres, QStringLiteral("gIBSCredPres")));
  if (g.gCBSCredPres.pCredPres > 0) e->AppendChild(Gerar_gIBSCBSCredPres(g.gCBSCredPres, QStringLiteral("gCBSCredPres")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSCBSCredPres(const TgIBSCBSCredPres& CredPres, const QString& Grupo)
{
  TKitXmlNode* e = Document().CreateElement(Grupo);
  e->AppendChild(AddNode(tcDe4, QStringLiteral("UB57"), QStringLiteral("pCredPres"), 1, 7, 1, CredPres.pCredPres,
                         QStringLiteral("Percentual do Crédito Presumido")));
  if (CredPres.vCredPresCondSus > 0)
    e->AppendChild(AddNode(tcDe2, QStringLiteral("UB59"), QStringLiteral("vCredPresCondSus"), 1, 15, 1,
                           CredPres.vCredPresCondSus, QStringLiteral("Valor do Crédito Presumido em condição suspensiva.")));
  else
    e->AppendChild(AddNode(tcDe2, QStringLiteral("UB58"), QStringLiteral("vCredPres"), 1, 15, 1, CredPres.vCredPres,
                           QStringLiteral("Valor do Crédito Presumido")));
  return e;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCredPresIBSZFM(const TCredPresIBSZFM& g)
{
  TKitXmlNode* e = Document().CreateElement(QStringLiteral("gCredPresIBSZFM"));
  e->AppendChild(AddNode(tcStr, QStringLiteral("UB132"), QStringLiteral("competApur"), 7, 7, 1, Competencia(g.competApur)));
  e->AppendChild(AddNode(tcStr, QStringLiteral("UB133"), QStringLiteral("tpCredPresIBSZFM"), 1, 15, 1,
                         TpCredPresIBSZFMToStr(g.tpCredPresIBSZFM),
                         QStringLiteral("Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do "
                                        "crédito presumido na ZFM")));
  e->AppendChild(AddNode(tcDe2, QStringLiteral("UB134"), QStringLiteral("vCredPresIBSZFM"), 1, 15, 1, g.vCredPresIBSZFM,
                         QStringLiteral("Valor do crédito presumido calculado sobre o saldo devedor apurado")));
  return e;
}

} // namespace kit
