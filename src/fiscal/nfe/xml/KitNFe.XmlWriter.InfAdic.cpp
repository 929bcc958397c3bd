#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/xml/KitStrings.h"

namespace kit::nfe {

namespace {

const QString kMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
const QString kInvalido = QStringLiteral("Conteúdo inválido");
const QString kIdentificacaoCampo = QStringLiteral("Identificação do Campo");
const QString kObsFisco = QStringLiteral("Observações de interesse do Fisco");
const QString kUFEmbarque = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");
const QString kLocalEmbarque = QStringLiteral("Local onde ocorrerá o embarque dos produtos");

// An observation: the free field name as the attribute "xCampo", the text as "xTexto".
template <class TLista>
TKitXmlNodeArray Observacoes(TKitXmlWriter& w, const TLista& lista, const QString& grupo, const QString& idGrupo,
                             const QString& descGrupo, const QString& idCampo, const QString& idTexto)
{
  if (lista.Count() > 10) w.wAlerta(idGrupo, grupo, descGrupo, kMaximo + QStringLiteral("10"));
  TKitXmlNodeArray r;
  for (int i = 0; i < lista.Count(); ++i) {
    const auto& o = *lista[i];
    TKitXmlNode* g = w.CreateElement(grupo);
    g->SetAttribute(QStringLiteral("xCampo"), o.xCampo);
    const QString campo = Trim(o.xCampo);
    if (campo.size() > 20)
      w.wAlerta(idCampo, QStringLiteral("xCampo"), kIdentificacaoCampo,
                QStringLiteral("Tamanho maior que o máximo permitido"));
    if (campo.isEmpty())
      w.wAlerta(idCampo, QStringLiteral("xCampo"), kIdentificacaoCampo, QStringLiteral("Nenhum valor informado"));
    g->AppendChild(w.AddNode(tcStr, idTexto, QStringLiteral("xTexto"), 1, 60, 1, o.xTexto,
                             QStringLiteral("Conteúdo do Campo")));
    r.Add(g);
  }
  return r;
}

} // namespace

TKitXmlNode* TNFeXmlWriter::Gerar_InfIntermed()
{
  const TinfIntermed& t = NFe.infIntermed;
  if (!Versao(4.0) || (Trim(t.CNPJ) + Trim(t.idCadIntTran)).isEmpty()) return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("infIntermed"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("YB02"), QStringLiteral("CNPJ"), 14, 14, 1, t.CNPJ,
                         QStringLiteral("CNPJ do Intermediador da Transação")));
  g->AppendChild(
      AddNode(tcStr, QStringLiteral("YB03"), QStringLiteral("idCadIntTran"), 2, 60, 1, t.idCadIntTran,
              QStringLiteral("Nome do usuário ou identificação do perfil do vendedor no site do intermediador")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_InfAdic()
{
  const TInfAdic& a = NFe.InfAdic;
  if (Trim(a.infAdFisco).isEmpty() && Trim(a.infCpl).isEmpty() && a.obsCont.Count() == 0 &&
      a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
    return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("infAdic"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("Z02"), QStringLiteral("infAdFisco"), 1, 2000, 0, a.infAdFisco,
                         QStringLiteral("Informações adicionais de interesse do Fisco")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("Z03"), QStringLiteral("infCpl"), 1, 5000, 0, a.infCpl,
                         QStringLiteral("Informações complementares de interesse do Contribuinte")));
  g->AppendChildren(Gerar_InfAdic_obsCont());
  g->AppendChildren(Gerar_InfAdic_obsFisco());
  g->AppendChildren(Gerar_InfAdic_procRef());
  return g;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_InfAdic_obsCont()
{
  return Observacoes(*this, NFe.InfAdic.obsCont, QStringLiteral("obsCont"), QStringLiteral("Z04"),
                     QStringLiteral("Observações de interesse do Contribuite"), QStringLiteral("Z05"),
                     QStringLiteral("Z06"));
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_InfAdic_obsFisco()
{
  return Observacoes(*this, NFe.InfAdic.obsFisco, QStringLiteral("obsFisco"), QStringLiteral("Z07"), kObsFisco,
                     QStringLiteral("Z08"), QStringLiteral("Z09"));
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_InfAdic_procRef()
{
  const TprocRefCollection& lista = NFe.InfAdic.procRef;
  TKitXmlNodeArray r;
  for (int i = 0; i < lista.Count(); ++i) {
    const TprocRefCollectionItem& p = *lista[i];
    TKitXmlNode* g = CreateElement(QStringLiteral("procRef"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("Z11"), QStringLiteral("nProc"), 1, 60, 1, p.nProc,
                           QStringLiteral("Identificador do processo ou ato concessório")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("Z12"), QStringLiteral("indProc"), 1, 1, 1,
                           IndicadorProcessoToStr(p.indProc), QStringLiteral("Indicador da origem do processo")));
    if (p.tpAto != taNenhum)
      g->AppendChild(AddNode(tcStr, QStringLiteral("Z13"), QStringLiteral("tpAto"), 2, 2, 0, TpAtoToStr(p.tpAto),
                             QStringLiteral("Tipo do Ato Concessório")));
    r.Add(g);
  }
  if (lista.Count() > 100)
    wAlerta(QStringLiteral("Z10"), QStringLiteral("procRef"), kObsFisco, kMaximo + QStringLiteral("100"));
  return r;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Exporta()
{
  const TExporta& e = NFe.exporta;
  const bool v310 = Versao(3.1);
  const QString& uf = v310 ? e.UFSaidaPais : e.UFembarq;
  const QString& local = v310 ? e.xLocExporta : e.xLocEmbarq;
  if ((Trim(uf) + Trim(local)).isEmpty()) return nullptr;
  const QString tagUF = v310 ? QStringLiteral("UFSaidaPais") : QStringLiteral("UFEmbarq");
  TKitXmlNode* g = CreateElement(QStringLiteral("exporta"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("ZA02"), tagUF, 2, 2, 1, uf, kUFEmbarque));
  if (!ValidarUF(uf)) wAlerta(QStringLiteral("ZA02"), tagUF, kUFEmbarque, kInvalido);
  g->AppendChild(AddNode(tcStr, QStringLiteral("ZA03"), v310 ? QStringLiteral("xLocExporta") : QStringLiteral("xLocEmbarq"),
                         1, 60, 1, local, kLocalEmbarque));
  if (v310)
    g->AppendChild(AddNode(tcStr, QStringLiteral("ZA04"), QStringLiteral("xLocDespacho"), 1, 60, 0, e.xLocDespacho,
                           QStringLiteral("Local de Despacho")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Compra()
{
  const TCompra& c = NFe.compra;
  if ((Trim(c.xNEmp) + Trim(c.xPed) + Trim(c.xCont)).isEmpty()) return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("compra"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("ZB02"), QStringLiteral("xNEmp"), 1, 22, 0, c.xNEmp,
                         QStringLiteral("Nota de Empenho")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("ZB03"), QStringLiteral("xPed"), 1, 60, 0, c.xPed,
                         QStringLiteral("Pedido")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("ZB04"), QStringLiteral("xCont"), 1, 60, 0, c.xCont,
                         QStringLiteral("Contrato")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Cana()
{
  const Tcana& c = NFe.cana;
  if (Trim(c.safra).isEmpty() && Trim(c.ref).isEmpty() && c.fordia.Count() == 0 && c.deduc.Count() == 0)
    return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("cana"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("ZC02"), QStringLiteral("safra"), 4, 9, 0, c.safra,
                         QStringLiteral("Identificação da safra")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("ZC03"), QStringLiteral("ref"), 4, 9, 0, c.ref,
                         QStringLiteral("Mês e ano de referência")));
  g->AppendChildren(Gerar_Cana_fordia());
  g->AppendChild(AddNode(tcDe10, QStringLiteral("ZC07"), QStringLiteral("qTotMes"), 1, 21, 1, c.qTotMes,
                         QStringLiteral("Quantidade Total do Mês")));
  g->AppendChild(AddNode(tcDe10, QStringLiteral("ZC08"), QStringLiteral("qTotAnt"), 1, 21, 1, c.qTotAnt,
                         QStringLiteral("Quantidade Total Anterior")));
  g->AppendChild(AddNode(tcDe10, QStringLiteral("ZC09"), QStringLiteral("qTotGer"), 1, 21, 1, c.qTotGer,
                         QStringLiteral("Quantidade Total Geral")));
  g->AppendChildren(Gerar_Cana_deduc());
  g->AppendChild(AddNode(tcDe2, QStringLiteral("ZC13"), QStringLiteral("vFor"), 1, 15, 1, c.vFor,
                         QStringLiteral("Valor dos Fornecimentos")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("ZC14"), QStringLiteral("vTotDed"), 1, 15, 1, c.vTotDed,
                         QStringLiteral("Valor Total da Dedução")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("ZC15"), QStringLiteral("vLiqFor"), 1, 15, 1, c.vLiqFor,
                         QStringLiteral("Valor Líquido dos Fornecimentos")));
  return g;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Cana_fordia()
{
  const TForDiaCollection& lista = NFe.cana.fordia;
  if (lista.Count() > 31)
    wAlerta(QStringLiteral("ZC04"), QStringLiteral("forDia"), QStringLiteral("Grupo de Fornecimento diário de cana"),
            kMaximo + QStringLiteral("31"));
  TKitXmlNodeArray r;
  for (int i = 0; i < lista.Count(); ++i) {
    TKitXmlNode* g = CreateElement(QStringLiteral("forDia"));
    g->SetAttribute(QStringLiteral("dia"), QString::number(lista[i]->dia));
    g->AppendChild(AddNode(tcDe10, QStringLiteral("ZC06"), QStringLiteral("qtde"), 11, 21, 1, lista[i]->qtde,
                           QStringLiteral("Quantidade")));
    r.Add(g);
  }
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Cana_deduc()
{
  const TDeducCollection& lista = NFe.cana.deduc;
  if (lista.Count() > 10)
    wAlerta(QStringLiteral("ZC10"), QStringLiteral("deduc"), QStringLiteral("Grupo de Deduções – Taxas e Contribuições"),
            kMaximo + QStringLiteral("10"));
  TKitXmlNodeArray r;
  for (int i = 0; i < lista.Count(); ++i) {
    TKitXmlNode* g = CreateElement(QStringLiteral("deduc"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("ZC11"), QStringLiteral("xDed"), 1, 60, 1, lista[i]->xDed,
                           QStringLiteral("Descrição da Dedução")));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("ZC12"), QStringLiteral("vDed"), 1, 15, 1, lista[i]->vDed,
                           QStringLiteral("Valor da Dedução")));
    r.Add(g);
  }
  return r;
}

TKitXmlNode* TNFeXmlWriter::Gerar_InfRespTec()
{
  const TinfRespTec& t = NFe.infRespTec;
  if (t.CNPJ.isEmpty()) return nullptr;
  TKitXmlNode* g = CreateElement(QStringLiteral("infRespTec"));
  g->AppendChild(AddNodeCNPJ(QStringLiteral("#082"), t.CNPJ, 1058, true));
  g->AppendChild(AddNode(tcStr, QStringLiteral("#083"), QStringLiteral("xContato"), 2, 60, 1, t.xContato,
                         QStringLiteral("Nome da pessoa a ser contatada")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("#084"), QStringLiteral("email"), 6, 60, 1, t.email,
                         QStringLiteral("Endereço de E-mail")));
  // The layout takes 6 to 14 digits.
  g->AppendChild(AddNode(tcStr, QStringLiteral("#085"), QStringLiteral("fone"), 6, 14, 1, t.fone,
                         QStringLiteral("Telefone")));
  if (IdCSRT != 0 && !CSRT.isEmpty()) {
    g->AppendChild(AddNode(tcInt, QStringLiteral("#086"), QStringLiteral("idCSRT"), 2, 2, 1, IdCSRT,
                           QStringLiteral("Identificador do código de segurança do responsável técnico")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("#087"), QStringLiteral("hashCSRT"), 28, 28, 1,
                           CalcularHashCSRT(CSRT, ExtrairChaveAcesso(NFe.infNFe.ID)),
                           QStringLiteral("Hash do token do código de segurança do responsável técnico")));
  }
  return g;
}

} // namespace kit::nfe
