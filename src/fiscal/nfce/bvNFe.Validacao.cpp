// Checking a stored document of a sale against the sale: an authorised NF-e (ValidaXML) or a voiding
// (ValidaXmlInutilizado); the row keeps its verdict and a valid row is the sale's only one. And the sale's
// values brought to those of its authorised document (ValidaValoresPeloXML).
#include "fiscal/nfce/bvNFe.h"

#include "entities/company/Controller.EmitenteDFe.h"
#include "entities/nfce/Controller.NFce.h"
#include "entities/nfce/Controller.XmlVenda.h"
#include "entities/product/Controller.Cfop.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/nfce/DTO.NFce.h"
#include "fiscal/nfe/webservices/KitNFe.h"
#include "fiscal/nfe/webservices/KitNFe.NotasFiscais.h"
#include "fiscal/nfe/webservices/KitNFe.WebServices.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/bvLog.h"

#include <QRegularExpression>

#include <cmath>

using namespace kit;
using namespace kit::nfe;

namespace {

// Money compared as the documents hold it: fixed point, 4 decimals. True when it changed.
bool Ajusta(double& campo, const Currency& xml)
{
  // Both sides are compared at four decimals, so rounding noise in the double does not count as a
  // change: 10.00001 against 10.0000 leaves the field alone and spares the row a save.
  if (Currency(campo) == xml) return false;
  campo = xml.ToDouble();
  return true;
}

// True when the stored text carries a cancellation SEFAZ registered: an event 110111 or 110112 answered with
// 135 or 155 (the document then keeps its authorisation protocol beside the event).
bool TemCancelamentoRegistrado(const QString& xml)
{
  static const QRegularExpression resposta(QStringLiteral("<(?:\\w+:)?retEvento\\b.*?</(?:\\w+:)?retEvento>"),
                                           QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression tipo(QStringLiteral("<(?:\\w+:)?tpEvento>\\s*(11011[12])\\s*<"));
  static const QRegularExpression cStat(QStringLiteral("<(?:\\w+:)?cStat>\\s*(135|155)\\s*<"));
  for (auto it = resposta.globalMatch(xml); it.hasNext();) {
    const QString r = it.next().captured(0);
    // The event type and its result must stand in the same response. A cancellation refused in one
    // element and another kind of event accepted in the next do not add up to a registered
    // cancellation.
    if (tipo.match(r).hasMatch() && cStat.match(r).hasMatch()) return true;
  }
  return false;
}

QString NomeAmbiente(TKitTipoAmbiente a)
{
  return a == taHomologacao ? QStringLiteral("Homologação") : QStringLiteral("Produção");
}

} // namespace

// The verdict is built up in steps: the text must load, pass the schema and keep its signature,
// and then its protocol, status and number are weighed against the sale. A failure in the first
// steps is raised and lands in the catch, which marks the row invalid through AtualizaValido
// instead of saving the whole row.
bool TbvNFe::ValidaXML(TXmlVenda& XmlVenda, int32_t NumeroNf, const QString& Status)
{
  // Schema errors in short, digests checked; the settings as they were afterwards (the issuing object keeps
  // issuing with them).
  auto& geral = FKitNfe->Configuracoes().Geral();
  // The destructor puts both settings back on the normal return and on the path through the catch
  // alike.
  struct Volta {
    TGeralConfNFe& g;
    bool schema, digest;
    ~Volta()
    {
      g.ExibirErroSchema = schema;
      g.ValidarDigest = digest;
    }
  } volta{geral, geral.ExibirErroSchema, geral.ValidarDigest};
  geral.ExibirErroSchema = false;
  geral.ValidarDigest = true;
  auto& notas = FKitNfe->NotasFiscais();
  try {
    notas.Clear();
    const QString texto = QString::fromUtf8(XmlVenda.ArquivoXml);
    notas.LoadFromString(texto);
    if (notas.Count() == 0) throw bv::Exception(QStringLiteral("XML sem documento"));
    notas.Validar();
    // A signed value changed afterwards keeps the schema but not the signature.
    QString erros;
    if (!notas.VerificarAssinatura(erros)) throw bv::Exception(erros.trimmed());
    const TNFe& nfe = notas.Items(0).NFe();
    const TProcDFe& prot = nfe.procNFe;
    XmlVenda.Ambiente = NomeAmbiente(nfe.Ide.tpAmb);
    int cStat = prot.cStat;
    // The protocol of a document cancelled later still reads 100. Counted as 101, such a text is
    // valid for a sale that is Cancelada and invalid for one still Transmitida.
    if ((cStat == 100 || cStat == 150) && TemCancelamentoRegistrado(texto)) cStat = 101;
    bool valido = !prot.nProt.trimmed().isEmpty();
    if ((cStat == 100 || cStat == 150) && Status != nfcestatus::Transmitida) valido = false;
    if (cStat == 101 && Status != nfcestatus::Cancelada) valido = false;
    const bool outroNumero = nfe.Ide.nNF != NumeroNf;
    if (outroNumero) valido = false;
    XmlVenda.Valido = valido;
    TController_XmlVenda::Salvar(XmlVenda, FConn);
    // A wrong number has already made the verdict false, so the removal of the sale's other
    // documents and the removal of this row cannot both happen.
    if (valido) TController_XmlVenda::ExcluirOutrosXml(XmlVenda.Codvenda, XmlVenda.Codxmlvenda, FConn);
    if (outroNumero) TController_XmlVenda::ExcluirXml(XmlVenda.Codxmlvenda, FConn);
    notas.Clear();
    return valido;
  } catch (const std::exception& e) {
    notas.Clear();
    bv::LogDetalhe(QStringLiteral("ValidaXML venda %1: %2").arg(XmlVenda.Codvenda).arg(bv::ExceptionMessage(e)));
    XmlVenda.Valido = false;
    TController_XmlVenda::AtualizaValido(XmlVenda.Codxmlvenda, false, FConn);
    return false;
  }
}

// Works like ValidaXML but reads the text with a local TinutNFe, so the component's loaded notes
// and settings are not touched.
bool TbvNFe::ValidaXmlInutilizado(TXmlVenda& XmlVenda, int32_t NumeroNf, const QString& Status)
{
  try {
    TinutNFe inut;
    if (!inut.LerXMLFromString(QString::fromUtf8(XmlVenda.ArquivoXml)))
      throw bv::Exception(QStringLiteral("XML de inutilização ilegível"));
    const TRetInutNFe& ret = inut.RetInutNFe;
    XmlVenda.Ambiente = NomeAmbiente(inut.tpAmb);
    bool valido = !ret.nProt.trimmed().isEmpty();
    if (ret.cStat == 102 && Status != nfcestatus::Inutilizada) valido = false;
    // The range comes from the request, and from SEFAZ's answer where the request has none. With a
    // request of 0 and an answer of 120 to 125, number 123 is inside and 126 is not.
    const int inicial = inut.nNFIni > 0 ? inut.nNFIni : ret.nNFIni;
    const int final = inut.nNFFin > 0 ? inut.nNFFin : ret.nNFFin;
    const bool fora = NumeroNf < inicial || NumeroNf > final;
    if (fora) valido = false;
    XmlVenda.Valido = valido;
    TController_XmlVenda::Salvar(XmlVenda, FConn);
    if (valido) TController_XmlVenda::ExcluirOutrosXml(XmlVenda.Codvenda, XmlVenda.Codxmlvenda, FConn);
    if (fora) {
      TController_XmlVenda::ExcluirXml(XmlVenda.Codxmlvenda, FConn);
      // The caller's object is emptied with the deleted row, so that it is not taken for a
      // document still stored.
      XmlVenda.LimparDados();
    }
    return valido;
  } catch (const std::exception& e) {
    bv::LogDetalhe(QStringLiteral("ValidaXmlInutilizado venda %1: %2").arg(XmlVenda.Codvenda).arg(bv::ExceptionMessage(e)));
    XmlVenda.Valido = false;
    TController_XmlVenda::AtualizaValido(XmlVenda.Codxmlvenda, false, FConn);
    return false;
  }
}

void TbvNFe::ValidaTotaisPeloXML(TVenda& Venda, const TNFe& nfe)
{
  const TICMSTot& t = nfe.Total.ICMSTot;
  bool mudou = false;
  // The whole part of the value is the day: 45000.75 becomes 45000, so a time of day alone is not
  // a difference.
  const TDate emissao(std::floor(double(nfe.Ide.dEmi)));
  if (Venda.Dataemisao != emissao) {
    Venda.Dataemisao = emissao;
    mudou = true;
  }
  // Zero means that the document carries no exit date; the sale then keeps its own.
  if (double(nfe.Ide.dSaiEnt) != 0) {
    const TDate saida(std::floor(double(nfe.Ide.dSaiEnt)));
    if (!Venda.Datasaida.HasValue() || Venda.Datasaida.Value() != saida) {
      Venda.Datasaida = saida;
      mudou = true;
    }
  }
  if (Currency(Venda.DescontoTotal()) != t.vDesc) {
    Venda.DescontoItens = 0;
    Venda.DescontoAcrescimoProduto = -t.vDesc.ToDouble();
    mudou = true;
  }
  if (Currency(Venda.AcrescimoTotal()) != t.vOutro) {
    Venda.AcrescimoItens = 0;
    Venda.DescontoAcrescimoProduto = t.vOutro.ToDouble();
    mudou = true;
  }
  // The operator |= does not short-circuit, so the later fields are brought into line even after
  // an earlier one changed. One save at the end covers them together.
  mudou |= Ajusta(Venda.Basecalculoicms, t.vBC);
  mudou |= Ajusta(Venda.Valoricms, t.vICMS);
  mudou |= Ajusta(Venda.Basecalculost, t.vBCST);
  mudou |= Ajusta(Venda.Valorst, t.vST);
  mudou |= Ajusta(Venda.Valortotalproduto, t.vProd);
  mudou |= Ajusta(Venda.Valorseguro, t.vSeg);
  mudou |= Ajusta(Venda.Valorfrete, t.vFrete);
  mudou |= Ajusta(Venda.Valortotalnf, t.vNF);
  if (mudou) TController_Venda::SalvaVenda(Venda, FConn);
}

void TbvNFe::ValidaProdutosPeloXML(bv::TObjectList<TProdutoVenda>& Itens, const TNFe& nfe)
{
  const int crt = TController_EmitenteDFe::GetCrt(0, FConn);
  for (int d = 0; d < nfe.Det.Count(); ++d) {
    const TDetCollectionItem& det = *nfe.Det.Items(d);
    TProdutoVenda* item = TController_ProdutoVenda::GetPorNItem(Itens, det.Prod.nItem);
    // Number and product must both agree. An item renumbered or replaced since the document was
    // made is passed over rather than given another product's values.
    if (!item || QString::number(item->Codproduto) != det.Prod.cProd.trimmed()) continue;
    bool alterou = false;
    if (det.Prod.CFOP.trimmed().toInt() != item->CFOP) {
      item->Codcfop = TController_CFOP::GetCodCfop(det.Prod.CFOP.trimmed(), FConn);
      item->CFOP = det.Prod.CFOP.trimmed().toInt();
      alterou = true;
    }
    alterou |= Ajusta(item->Valorunitario, Currency(det.Prod.vUnCom));
    alterou |= Ajusta(item->Valortotal, det.Prod.vProd);
    if (Currency(item->DescontoTotal()) != det.Prod.vDesc) {
      item->Descontoitem = 0;
      item->Desconto = det.Prod.vDesc.ToDouble();
      alterou = true;
    }
    if (Currency(item->AcrescimoTotal()) != det.Prod.vOutro) {
      item->Acrescimoitem = 0;
      item->Acrescimo = det.Prod.vOutro.ToDouble();
      alterou = true;
    }
    const TICMS& icms = det.Imposto.ICMS;
    alterou |= Ajusta(item->Baseicms, icms.vBC);
    alterou |= Ajusta(item->Valoricms, icms.vICMS);
    QString cst = icms.CSOSN != csosnVazio ? CSOSNIcmsToStr(icms.CSOSN) : CSTIcmsToStr(icms.CST);
    // A CST of two digits takes a leading zero to match the stored form, 60 becoming 060; a CSOSN
    // such as 102 has three digits already.
    if (cst.size() == 2) cst.prepend(u'0');
    if (!cst.isEmpty() && cst != item->Cst) {
      item->Cst = cst;
      alterou = true;
    }
    // For regimes 2 and 3 a different PIS CST is what brings over the whole PIS and COFINS group;
    // when the CSTs agree, the stored bases, rates and values stay.
    if ((crt == 2 || crt == 3) && CSTPisToStr(det.Imposto.PIS.CST) != item->CstPisVenda) {
      const TPIS& pis = det.Imposto.PIS;
      const TCOFINS& cofins = det.Imposto.COFINS;
      item->CstPisVenda = CSTPisToStr(pis.CST);
      item->AliquotaPis = pis.pPIS.ToDouble();
      item->BasePis = pis.vBC.ToDouble();
      item->ValorPis = pis.vPIS.ToDouble();
      item->CstCofinsVenda = CSTCofinsToStr(cofins.CST);
      item->AliquotaCofins = cofins.pCOFINS.ToDouble();
      item->BaseCofins = cofins.vBC.ToDouble();
      item->ValorCofins = cofins.vCOFINS.ToDouble();
      alterou = true;
    }
    if (alterou) TController_ProdutoVenda::Salvar(*item, FConn);
  }
}

// Runs for a sale whose status says its document was issued and whose stored row holds a true
// verdict; otherwise it returns without touching the sale.
void TbvNFe::ValidaValoresPeloXML(int32_t CodVenda)
{
  const QString status = TController_NFce::GetStatus(CodVenda, FConn);
  if (status != nfcestatus::Transmitida && status != nfcestatus::Cancelada && status != nfcestatus::Contingencia)
    return;
  const auto ultimo = TController_XmlVenda::GetXmlVenda(CodVenda, FConn);
  if (!ultimo || !ultimo->Valido || ultimo->ArquivoXml.trimmed().isEmpty()) return;
  LimparComponente();
  auto& notas = FKitNfe->NotasFiscais();
  notas.LoadFromString(QString::fromUtf8(ultimo->ArquivoXml));
  if (notas.Count() == 0) return;
  // A reference into the component's notes: LimparComponente must wait until the totals and the
  // items have been compared.
  const TNFe& nfe = notas.Items(0).NFe();
  auto venda = TController_Venda::GetVenda(CodVenda, FConn);
  if (!venda) return;
  // The item numbers are settled before the items are read, because ValidaProdutosPeloXML pairs
  // them with the document by that number.
  TController_ProdutoVenda::AjustaNItem(CodVenda, FConn);
  const auto itens = TController_ProdutoVenda::GetProdutos(CodVenda, false, FConn);

  ValidaTotaisPeloXML(*venda, nfe);
  // The items, each by its number in the document.
  if (itens && itens->Count() > 0) ValidaProdutosPeloXML(*itens, nfe);
  LimparComponente();
}
