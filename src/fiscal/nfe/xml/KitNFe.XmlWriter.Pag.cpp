#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

#include "platform/xml/KitStrings.h"

namespace kit::nfe {

namespace {

const QString kMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
const QString kValorPagamento = QStringLiteral("Valor do Pagamento");

} // namespace

TKitXmlNode* TNFeXmlWriter::Gerar_Cobr()
{
  const TFat& f = NFe.Cobr.Fat;
  const Currency zero;
  if (Trim(f.nFat).isEmpty() && !(f.vOrig > zero || f.vDesc > zero || f.vLiq > zero) && NFe.Cobr.Dup.Count() == 0)
    return nullptr;
  TKitXmlNode* cobr = CreateElement(QStringLiteral("cobr"));
  cobr->AppendChild(Gerar_Cobr_Fat());
  cobr->AppendChildren(Gerar_Cobr_Dup());
  return cobr;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Cobr_Fat()
{
  const TFat& f = NFe.Cobr.Fat;
  const Currency zero;
  if (Trim(f.nFat).isEmpty() && !(f.vOrig > zero || f.vDesc > zero || f.vLiq > zero)) return nullptr;
  const int16_t occ = Opcoes().CamposFatObrigatorios && Versao(4.0) ? 1 : 0;
  // The schema takes an invoice without its number, never one with an empty number: a blank nFat is left out.
  const int16_t occNumero = Trim(f.nFat).isEmpty() ? 0 : occ;
  TKitXmlNode* fat = CreateElement(QStringLiteral("fat"));
  fat->AppendChild(AddNode(tcStr, QStringLiteral("Y03"), QStringLiteral("nFat"), 1, 60, occNumero, f.nFat,
                           QStringLiteral("Número da fatura")));
  fat->AppendChild(AddNode(tcDe2, QStringLiteral("Y04"), QStringLiteral("vOrig"), 1, 15, occ, f.vOrig,
                           QStringLiteral("Valor Original da Fatura")));
  fat->AppendChild(AddNode(tcDe2, QStringLiteral("Y05"), QStringLiteral("vDesc"), 1, 15, occ, f.vDesc,
                           QStringLiteral("Valor do desconto")));
  fat->AppendChild(AddNode(tcDe2, QStringLiteral("Y06"), QStringLiteral("vLiq"), 1, 15, occ, f.vLiq,
                           QStringLiteral("Valor Líquido da Fatura")));
  return fat;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Cobr_Dup()
{
  const TDupCollection& lista = NFe.Cobr.Dup;
  const int16_t occ = Versao(4.0) ? 1 : 0;
  TKitXmlNodeArray r;
  for (int i = 0; i < lista.Count(); ++i) {
    const TDupCollectionItem& d = *lista[i];
    TKitXmlNode* dup = CreateElement(QStringLiteral("dup"));
    dup->AppendChild(AddNode(tcStr, QStringLiteral("Y08"), QStringLiteral("nDup"), 1, 60, occ, d.nDup,
                             QStringLiteral("Número da duplicata")));
    dup->AppendChild(AddNode(tcDat, QStringLiteral("Y09"), QStringLiteral("dVenc"), 10, 10, occ, d.dVenc,
                             QStringLiteral("Data de vencimento")));
    dup->AppendChild(AddNode(tcDe2, QStringLiteral("Y10"), QStringLiteral("vDup"), 1, 15, 1, d.vDup,
                             QStringLiteral("Valor da duplicata")));
    r.Add(dup);
  }
  if (lista.Count() > 120)
    wAlerta(QStringLiteral("Y07"), QStringLiteral("dup"), QStringLiteral("Numero do item"), kMaximo + QStringLiteral("120"));
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Pag()
{
  const TpagCollection& lista = NFe.pag;
  const bool v400 = Versao(4.0);
  TKitXmlNodeArray r;
  TKitXmlNode* pag = nullptr;
  if (v400) {
    pag = CreateElement(QStringLiteral("pag"));
    r.Add(pag);
  }
  for (int i = 0; i < lista.Count(); ++i) {
    const TpagCollectionItem& p = *lista[i];
    TKitXmlNode* det = CreateElement(v400 ? QStringLiteral("detPag") : QStringLiteral("pag"));
    if (v400) {
      det->AppendChild(AddNode(tcStr, QStringLiteral("YA01b"), QStringLiteral("indPag"), 1, 1, 0,
                               IndicadorPagamentoToStrEx(p.indPag),
                               QStringLiteral("Indicador da forma de pagamento")));
      // The layout knows only "0" (cash) and "1" (instalments) here.
      if (p.indPag == ipOutras)
        wAlerta(QStringLiteral("YA01b"), QStringLiteral("indPag"), QStringLiteral("Indicador da forma de pagamento"),
                QStringLiteral("Código não aceito pelo leiaute"));
    }
    det->AppendChild(AddNode(tcStr, QStringLiteral("YA02"), QStringLiteral("tPag"), 2, 2, 1,
                             FormaPagamentoToStr(p.tPag), QStringLiteral("Forma de Pagamento")));
    det->AppendChild(AddNode(tcStr, QStringLiteral("YA02a"), QStringLiteral("xPag"), 2, 60, 0, p.xPag,
                             QStringLiteral("Descrição da forma de Pagamento")));
    det->AppendChild(AddNode(tcDe2, QStringLiteral("YA03"), QStringLiteral("vPag"), 1, 15, 1, p.vPag,
                             kValorPagamento));
    det->AppendChild(AddNode(tcDat, QStringLiteral("YA03a"), QStringLiteral("dPag"), 10, 10, 0, p.dPag,
                             QStringLiteral("Data de pagamento do Documento de Arrecadação")));
    if (!p.CNPJPag.isEmpty() || !p.UFPag.isEmpty()) {
      det->AppendChild(AddNode(tcStr, QStringLiteral("YA03c"), QStringLiteral("CNPJPag"), 14, 14, 1, p.CNPJPag,
                               QStringLiteral("CNPJ Transacional do Pagamento")));
      det->AppendChild(AddNode(
          tcStr, QStringLiteral("YA03d"), QStringLiteral("UFPag"), 2, 2, 1, p.UFPag,
          QStringLiteral("UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido")));
    }
    if (p.tpIntegra != tiNaoInformado) {
      TKitXmlNode* card = CreateElement(QStringLiteral("card"));
      card->AppendChild(AddNode(tcStr, QStringLiteral("YA04a"), QStringLiteral("tpIntegra"), 1, 1, 1,
                                TpIntegraToStr(p.tpIntegra), QStringLiteral("Tipo de Integração para pagamento")));
      card->AppendChild(AddNode(tcStr, QStringLiteral("YA05"), QStringLiteral("CNPJ"), 14, 14, 0, p.CNPJ,
                                QStringLiteral("CNPJ(MF)")));
      card->AppendChild(AddNode(tcStr, QStringLiteral("YA06"), QStringLiteral("tBand"), 2, 2, 0,
                                BandeiraCartaoToStr(p.tBand), QStringLiteral("Bandeira da Operadora de Cartão")));
      card->AppendChild(AddNode(tcStr, QStringLiteral("YA07"), QStringLiteral("cAut"), 1, 128, 0, p.cAut,
                                QStringLiteral("Número da Autorização")));
      card->AppendChild(AddNode(tcStr, QStringLiteral("YA07a"), QStringLiteral("CNPJReceb"), 14, 14, 0,
                                p.CNPJReceb, QStringLiteral("CNPJ do beneficiário do pagamento")));
      card->AppendChild(AddNode(tcStr, QStringLiteral("YA07b"), QStringLiteral("idTermPag"), 0, 40, 0,
                                p.idTermPag, QStringLiteral("Identificador do terminal de pagamento")));
      det->AppendChild(card);
    }
    if (v400)
      pag->AppendChild(det);
    else
      r.Add(det);
  }
  if (v400)
    pag->AppendChild(AddNode(tcDe2, QStringLiteral("YA09"), QStringLiteral("vTroco"), 1, 15, 0, lista.vTroco,
                             kValorPagamento));
  if (lista.Count() > 100) wAlerta(QStringLiteral("YA01"), QStringLiteral("pag"), QString(), kMaximo + QStringLiteral("100"));
  return r;
}

} // namespace kit::nfe
