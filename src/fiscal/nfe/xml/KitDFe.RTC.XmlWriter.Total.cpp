#include "fiscal/nfe/xml/KitDFe.RTC.XmlWriter.h"

namespace kit {

namespace {

const QString kMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
const QString kForaDoLeiaute = QStringLiteral("Código não aceito pelo leiaute");
const QString kCredPres = QStringLiteral("Valor do Crédito Presumido");
const QString kCredPresCondSus = QStringLiteral("Valor do Crédito Presumido em condição suspensiva.");
const QString kNFeReferenciada = QStringLiteral("NFe Referenciada");

struct TCampo {
  const char* id;
  const char* tag;
  double valor;
  const char* descricao;
};

// Required two-decimal amounts of a total group, in order; a group of the document itself takes no prefix.
TKitXmlNode* Grupo(TKitXmlWriter& w, const QString& nome, std::initializer_list<TCampo> campos,
                   bool doDocumento = false)
{
  TKitXmlNode* g = doDocumento ? w.Document().CreateElement(nome) : w.CreateElement(nome);
  for (const TCampo& c : campos)
    g->AppendChild(w.AddNode(tcDe2, QLatin1String(c.id), QLatin1String(c.tag), 1, 15, 1, c.valor,
                             QString::fromUtf8(c.descricao)));
  return g;
}

bool AlgumPositivo(std::initializer_list<double> valores)
{
  for (double v : valores)
    if (v > 0) return true;
  return false;
}

} // namespace

TKitXmlNode* TDFeRTCXmlWriter::Gerar_IBSCBSTot(const TIBSCBSTot& IBSCBSTot)
{
  if (!FpGerarGrupoIBSCBSTot) return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("IBSCBSTot"));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("#1"), QStringLiteral("vBCIBSCBS"), 1, 15, 1, IBSCBSTot.vBCIBSCBS,
                         QStringLiteral("Total da Base de cálculo do IBS/CBS")));
  const TgIBS& ibs = IBSCBSTot.gIBS;
  if (AlgumPositivo({ibs.vIBS, ibs.gIBSUFTot.vDif, ibs.gIBSMunTot.vDif, ibs.gIBSUFTot.vDevTrib,
                     ibs.gIBSMunTot.vDevTrib, ibs.vCredPres, ibs.vCredPresCondSus}))
    g->AppendChild(Gerar_gIBSTot(ibs));
  const TgCBS& cbs = IBSCBSTot.gCBS;
  if (AlgumPositivo({cbs.vCBS, cbs.vDif, cbs.vDevTrib, cbs.vCredPres, cbs.vCredPresCondSus}))
    g->AppendChild(Gerar_gCBSTot(cbs));
  const TgMono& mono = IBSCBSTot.gMono;
  if (AlgumPositivo({mono.vIBSMono, mono.vCBSMono, mono.vIBSMonoReten, mono.vCBSMonoReten, mono.vIBSMonoRet,
                     mono.vCBSMonoRet}))
    g->AppendChild(Gerar_gMonoTot(mono));
  const TgEstornoCred& estorno = IBSCBSTot.gEstornoCred;
  if (AlgumPositivo({estorno.vIBSEstCred, estorno.vCBSEstCred})) g->AppendChild(Gerar_gEstornoCredTot(estorno));
  return g;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSTot(const TgIBS& gIBS)
{
  TKitXmlNode* g = CreateElement(QStringLiteral("gIBS"));
  g->AppendChild(Gerar_gIBSUFTot(gIBS.gIBSUFTot));
  g->AppendChild(Gerar_gIBSMunTot(gIBS.gIBSMunTot));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("#15"), QStringLiteral("vIBS"), 1, 15, 1, gIBS.vIBS,
                         QStringLiteral("Total do IBS (IBS UF + IBS Mun)")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("#15"), QStringLiteral("vCredPres"), 1, 15, 1, gIBS.vCredPres, kCredPres));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("#15"), QStringLiteral("vCredPresCondSus"), 1, 15, 1,
                         gIBS.vCredPresCondSus, kCredPresCondSus));
  return g;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSUFTot(const TgIBSUFTot& t)
{
  return Grupo(*this, QStringLiteral("gIBSUF"),
               {{"#4", "vDif", t.vDif, "Valor do Diferimento"},
                {"#5", "vDevTrib", t.vDevTrib, "Valor do tributo devolvido"},
                {"#7", "vIBSUF", t.vIBSUF, "Valor do IBS de competência da UF"}});
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gIBSMunTot(const TgIBSMunTot& t)
{
  return Grupo(*this, QStringLiteral("gIBSMun"),
               {{"#9", "vDif", t.vDif, "Valor do Diferimento"},
                {"#10", "vDevTrib", t.vDevTrib, "Valor do tributo devolvido"},
                {"#12", "vIBSMun", t.vIBSMun, "Valor do IBS de competência do Município"}});
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCBSTot(const TgCBS& t)
{
  return Grupo(*this, QStringLiteral("gCBS"),
               {{"#17", "vDif", t.vDif, "Valor do Diferimento"},
                {"#18", "vDevTrib", t.vDevTrib, "Valor do tributo devolvido"},
                {"#21", "vCBS", t.vCBS, "Valor da CBS"},
                {"#15", "vCredPres", t.vCredPres, "Valor do Crédito Presumido"},
                {"#15", "vCredPresCondSus", t.vCredPresCondSus, "Valor do Crédito Presumido em condição suspensiva."}});
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gMonoTot(const TgMono& t)
{
  return Grupo(*this, QStringLiteral("gMono"),
               {{"W58", "vIBSMono", t.vIBSMono, "Valor do IBS monofásico"},
                {"W59", "vCBSMono", t.vCBSMono, "Valor da CBS monofásica"},
                {"W58", "vIBSMonoReten", t.vIBSMonoReten, "Valor do IBS monofásico sujeito a retenção"},
                {"W59", "vCBSMonoReten", t.vCBSMonoReten, "Valor total da CBS monofásica sujeita a retenção"},
                {"W58", "vIBSMonoRet", t.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente"},
                {"W59", "vCBSMonoRet", t.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente"}},
               true);
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gEstornoCredTot(const TgEstornoCred& t)
{
  // Both totals take 13 digits and 2 decimals in the layout.
  return Grupo(*this, QStringLiteral("gEstornoCred"),
               {{"#1", "vIBSEstCred", t.vIBSEstCred, "Valor do IBS a ser estornado"},
                {"#1", "vCBSEstCred", t.vCBSEstCred, "Valor do CBS a ser estornado"}});
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_ISTot(const TISTot& ISTot)
{
  if (!(ISTot.vIS > 0)) return nullptr;
  return Grupo(*this, QStringLiteral("ISTot"), {{"W35", "vIS", ISTot.vIS, "Valor Total do Imposto Seletivo"}}, true);
}

namespace {

// The government purchase of either model class: the keys of earlier documents have no place in the layout.
template <class TGrupo>
TKitXmlNode* CompraGov(TKitXmlWriter& w, const TGrupo& c, int chaves)
{
  TKitXmlNode* g = w.Document().CreateElement(QStringLiteral("gCompraGov"));
  const QString descEnte = QStringLiteral("Tipo de Ente governamental");
  const QString descOper = QStringLiteral("Tipo de Operação com o ente governamental");
  g->AppendChild(w.AddNode(tcStr, QStringLiteral("B32"), QStringLiteral("tpEnteGov"), 1, 1, 1,
                           TpEnteGovToStr(c.tpEnteGov), descEnte));
  if (c.tpEnteGov == tcgConsorcioPublico || c.tpEnteGov == tcgComiteGestorIBS)
    w.wAlerta(QStringLiteral("B32"), QStringLiteral("tpEnteGov"), descEnte, kForaDoLeiaute);
  g->AppendChild(w.AddNode(tcDe4, QStringLiteral("B33"), QStringLiteral("pRedutor"), 1, 7, 1, c.pRedutor,
                           QStringLiteral("Percentual de redução de aliquota em compra governamental")));
  g->AppendChild(w.AddNode(tcStr, QStringLiteral("B34"), QStringLiteral("tpOperGov"), 1, 1, 1,
                           TpOperGovToStr(c.tpOperGov), descOper));
  if (c.tpOperGov == togFornecimentoPagRealizado || c.tpOperGov == togRecebimentoPagFornecPosterior)
    w.wAlerta(QStringLiteral("B34"), QStringLiteral("tpOperGov"), descOper, kForaDoLeiaute);
  if (chaves > 0)
    w.wAlerta(QStringLiteral("B35"), QStringLiteral("refDFeAnt"), QStringLiteral("Chave do DFe"),
              QStringLiteral("Grupo não previsto no leiaute; não gerado"));
  return g;
}

} // namespace

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCompraGov(const TgCompraGov& gCompraGov)
{
  FpRedutor = gCompraGov.pRedutor;
  FtpEnteGov = gCompraGov.tpEnteGov;
  if (!(FpRedutor > 0)) return nullptr;
  return CompraGov(*this, gCompraGov, gCompraGov.refDFeAnt.Count());
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gCompraGovReduzido(const TgCompraGovReduzido& gCompraGov)
{
  FpRedutor = gCompraGov.pRedutor;
  FtpEnteGov = gCompraGov.tpEnteGov;
  if (!(FpRedutor > 0)) return nullptr;
  return CompraGov(*this, gCompraGov, gCompraGov.refDFe.Count());
}

namespace {

TKitXmlNode* PagAntecipado(TKitXmlWriter& w, const TgPagAntecipado& p, const QString& tag)
{
  const TrefDFePagAntCollection& lista = p.refNFe;
  if (lista.Count() == 0) return nullptr;
  TKitXmlNode* g = w.Document().CreateElement(QStringLiteral("gPagAntecipado"));
  for (int i = 0; i < lista.Count(); ++i)
    g->AppendChild(w.AddNode(tcStr, QStringLiteral("BC02"), tag, 44, 44, 1, lista[i]->refDFEChave, kNFeReferenciada));
  if (lista.Count() > 99) w.wAlerta(QStringLiteral("BB02"), tag, kNFeReferenciada, kMaximo + QStringLiteral("99"));
  return g;
}

} // namespace

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gPagAntecipado(const TgPagAntecipado& gPagAntecipado)
{
  return PagAntecipado(*this, gPagAntecipado, QStringLiteral("refNFe"));
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gPagAntecipadoIde(const TgPagAntecipado& gPagAntecipado)
{
  return PagAntecipado(*this, gPagAntecipado, QStringLiteral("chDFePagAnt"));
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_gPagAntecipadoProd(const TgPagAntecipadoProd& p)
{
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("gPagAntecipado"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("#171"), QStringLiteral("chDFePagAnt"), 44, 44, 1, p.chDFePagAnt,
                         QStringLiteral("Chave de acesso do DF-e de antecipação de pagamento")));
  g->AppendChild(AddNode(tcInt, QStringLiteral("#172"), QStringLiteral("nItemPagAnt"), 1, 3, 0, p.nItemPagAnt,
                         QStringLiteral("Nùmero do item do DF-e de antecipação para refência direta a um item")));
  return g;
}

TKitXmlNode* TDFeRTCXmlWriter::Gerar_pgtoVinc(const TpgtoVinc& pgtoVinc)
{
  if (pgtoVinc.pgto.Count() == 0) return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("pgtoVinc"));
  g->AppendChildren(Gerar_pgto(pgtoVinc.pgto));
  return g;
}

TKitXmlNodeArray TDFeRTCXmlWriter::Gerar_pgto(const TpgtoCollection& pgto)
{
  TKitXmlNodeArray r;
  for (int i = 0; i < pgto.Count(); ++i) {
    const TpgtoCollectionItem& p = *pgto[i];
    TKitXmlNode* g = CreateElement(QStringLiteral("pgto"));
    g->SetAttribute(QStringLiteral("nPag"), QString::number(p.nPag));
    g->SetAttribute(QStringLiteral("idTransacao"), p.idTransacao);
    g->AppendChild(AddNode(tcStr, QStringLiteral("#44"), QStringLiteral("tpMeioPgto"), 2, 2, 1, p.tpMeioPgto,
                           QStringLiteral("Meio de pagamento utilizado")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("#44"), QStringLiteral("CNPJReceb"), 14, 14, 1, p.CNPJReceb,
                           QStringLiteral("CNPJ do recebedor do pagamento")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("#44"), QStringLiteral("CNPJBasePSP"), 8, 8, 1, p.CNPJBasePSP,
                           QStringLiteral("CNPJ base da instituição financeira")));
    r.Add(g);
  }
  if (pgto.Count() > 99)
    wAlerta(QStringLiteral("#42"), QStringLiteral("pgto"), QString(), kMaximo + QStringLiteral("99"));
  else if (pgto.Count() < 1)
    wAlerta(QStringLiteral("#42"), QStringLiteral("pgto"), QString(),
            QStringLiteral("Número de ocorrências menor que o mínimo permitido - Mínimo 1"));
  return r;
}

} // namespace kit
