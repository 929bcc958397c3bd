#include "fiscal/nfe/xml/KitNFe.XmlWriter.h"

#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/xml/KitStrings.h"

namespace kit::nfe {

namespace {

const QString kInvalido = QStringLiteral("Conteúdo inválido");
const QString kNumeroItem = QStringLiteral("Numero do item");
const QString kDrawback = QStringLiteral("Número do Drawback");
const QString kUFConsumo = QStringLiteral("Sigla da UF de consumo");
// ANP code of liquefied petroleum gas: the only fuel that carries the gas percentages.
constexpr int kANPGLP = 210203001;

// One alert after a list longer than the layout allows; the list is written whole all the same.
void AlertaOcorrencias(TKitXmlWriter& w, int quantidade, int maximo, const QString& ID, const QString& TAG,
                       const QString& Descricao)
{
  if (quantidade > maximo)
    w.wAlerta(ID, TAG, Descricao,
              QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
                  QString::number(maximo));
}

// A state of the country: the layout refuses "EX" where goods were cleared or a third party acts.
bool UFNacional(const QString& UF)
{
  return ValidarUF(UF) && UF != QLatin1String("EX");
}

bool Digitos(const QString& s, qsizetype n)
{
  return s.size() == n && StrIsNumber(s);
}

// A share the layout takes: above zero and at most 100 per cent.
bool Percentual(Currency v)
{
  return v > 0 && v <= Currency(100);
}

} // namespace

// ---- import, export and tracking -------------------------------------------------------------------------

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_NVE(int i)
{
  const TNVECollection& lista = NFe.Det[i]->Prod.NVE;
  TKitXmlNodeArray r;
  for (int j = 0; j < lista.Count(); ++j) {
    // The layout takes the two letters in upper case only; the code means the same in either case.
    const QString nve = Trim(lista[j]->NVE).toUpper();
    r.Add(AddNode(tcStr, QStringLiteral("I05a"), QStringLiteral("NVE"), 6, 6, 0, nve,
                  QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística")));
    if (!ValidarCodigoNVE(lista[j]->NVE))
      wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"),
              QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística"), kInvalido);
  }
  AlertaOcorrencias(*this, lista.Count(), 8, QStringLiteral("I05a"), QStringLiteral("NVE"), kNumeroItem);
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_gCred(int i)
{
  const TCredPresumidoCollection& lista = NFe.Det[i]->Prod.CredPresumido;
  TKitXmlNodeArray r;
  for (int j = 0; j < lista.Count(); ++j) {
    const TCredPresumidoCollectionItem& c = *lista[j];
    TKitXmlNode* g = CreateElement(QStringLiteral("gCred"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I05h"), QStringLiteral("cCredPresumido"), 8, 10, 1,
                           c.cCredPresumido,
                           QStringLiteral("Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item")));
    // The layout takes a code of 8 or of 10 characters.
    if (Trim(c.cCredPresumido).size() == 9)
      wAlerta(QStringLiteral("I05h"), QStringLiteral("cCredPresumido"),
              QStringLiteral("Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item"), kInvalido);
    g->AppendChild(AddNode(FormatoValor4ou2, QStringLiteral("I05i"), QStringLiteral("pCredPresumido"), 1,
                           FpUsar_tcDe4 ? 7 : 5, 1, c.pCredPresumido,
                           QStringLiteral("Percentual do Crédito Presumido")));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("I05j"), QStringLiteral("vCredPresumido"), 1, 15, 1,
                           c.vCredPresumido, QStringLiteral("Valor do Crédito Presumido")));
    r.Add(g);
  }
  AlertaOcorrencias(*this, lista.Count(), 4, QStringLiteral("I05g"), QStringLiteral("gCred"),
                    QStringLiteral("Quantidade de Documento Fiscal"));
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_DI(int i)
{
  const TDICollection& lista = NFe.Det[i]->Prod.DI;
  TKitXmlNodeArray r;
  for (int k = 0; k < lista.Count(); ++k) {
    const TDICollectionItem& di = *lista[k];
    TKitXmlNode* g = Document().CreateElement(QStringLiteral("DI"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I19"), QStringLiteral("nDI"), 1, 15, 1, di.nDi,
                           QStringLiteral("Numero do Documento de Importação DI/DSI/DA")));
    g->AppendChild(AddNode(tcDat, QStringLiteral("I20"), QStringLiteral("dDI"), 10, 10, 1, di.dDi,
                           QStringLiteral("Data de registro da DI/DSI/DA")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I21"), QStringLiteral("xLocDesemb"), 1, 60, 1, di.xLocDesemb,
                           QStringLiteral("Local de Desembaraço")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I22"), QStringLiteral("UFDesemb"), 2, 2, 1, di.UFDesemb,
                           QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro")));
    if (!UFNacional(di.UFDesemb))
      wAlerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"),
              QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro"), kInvalido);
    g->AppendChild(AddNode(tcDat, QStringLiteral("I23"), QStringLiteral("dDesemb"), 10, 10, 1, di.dDesemb,
                           QStringLiteral("Data do Desembaraço Aduaneiro")));
    if (Versao(3.0)) {
      g->AppendChild(AddNode(tcStr, QStringLiteral("I23a"), QStringLiteral("tpViaTransp"), 2, 2, 1,
                             TipoViaTranspToStr(di.tpViaTransp), QStringLiteral("Via de Transporte Internacional")));
      g->AppendChild(AddNode(tcDe2, QStringLiteral("I23b"), QStringLiteral("vAFRMM"), 0, 15,
                             di.tpViaTransp == tvMaritima ? 1 : 0, di.vAFRMM, QStringLiteral("Valor da AFRMM")));
      g->AppendChild(AddNode(tcStr, QStringLiteral("I23c"), QStringLiteral("tpIntermedio"), 1, 1, 1,
                             TipoIntermedioToStr(di.tpIntermedio), QStringLiteral("Forma de Importação")));
      g->AppendChild(AddNodeCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), di.CNPJ, false, true));
      g->AppendChild(AddNode(tcStr, QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), 2, 2, 0, di.UFTerceiro,
                             QStringLiteral("Sigla da UF")));
      if (!di.UFTerceiro.isEmpty() && !UFNacional(di.UFTerceiro))
        wAlerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), QStringLiteral("Sigla da UF"), kInvalido);
    }
    g->AppendChild(AddNode(tcStr, QStringLiteral("I24"), QStringLiteral("cExportador"), 1, 60, 1, di.cExportador,
                           QStringLiteral("Código do exportador")));
    g->AppendChildren(Gerar_Det_Prod_DI_adi(i, k));
    r.Add(g);
  }
  AlertaOcorrencias(*this, lista.Count(), 100, QStringLiteral("I18"), QStringLiteral("DI"), kNumeroItem);
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_DI_adi(int i, int idi)
{
  const TAdiCollection& lista = NFe.Det[i]->Prod.DI[idi]->adi;
  TKitXmlNodeArray r;
  for (int a = 0; a < lista.Count(); ++a) {
    const TAdiCollectionItem& adi = *lista[a];
    TKitXmlNode* g = Document().CreateElement(QStringLiteral("adi"));
    g->AppendChild(AddNode(tcInt, QStringLiteral("I26"), QStringLiteral("nAdicao"), 1, 3, 0, adi.nAdicao,
                           QStringLiteral("Numero da Adição")));
    // The layout takes up to five digits.
    g->AppendChild(AddNode(tcInt, QStringLiteral("I27"), QStringLiteral("nSeqAdic"), 1, 5, 1, adi.nSeqAdi,
                           QStringLiteral("Numero seqüencial do item dentro da adição")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I28"), QStringLiteral("cFabricante"), 1, 60, 1, adi.cFabricante,
                           QStringLiteral("Fabricante")));
    g->AppendChild(AddNode(tcDe2, QStringLiteral("I29"), QStringLiteral("vDescDI"), 0, 15, 0, adi.vDescDI,
                           QStringLiteral("Valor do desconto do item da DI – adição")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I29a"), QStringLiteral("nDraw"), 9, 20, 0, adi.nDraw, kDrawback));
    if (!Trim(adi.nDraw).isEmpty() && !ValidarAtoDrawback(adi.nDraw))
      wAlerta(QStringLiteral("I29a"), QStringLiteral("nDraw"), kDrawback, kInvalido);
    r.Add(g);
  }
  // A declaration holds at least one addition.
  if (lista.Count() == 0)
    wAlerta(QStringLiteral("I25"), QStringLiteral("adi"), QStringLiteral("Adições"),
            QStringLiteral("Nenhum valor informado"));
  AlertaOcorrencias(*this, lista.Count(), 999, QStringLiteral("I25"), QStringLiteral("adi"), kNumeroItem);
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_detExport(int i)
{
  const TdetExportCollection& lista = NFe.Det[i]->Prod.detExport;
  TKitXmlNodeArray r;
  for (int e = 0; e < lista.Count(); ++e) {
    const TdetExportCollectionItem& x = *lista[e];
    TKitXmlNode* g = Document().CreateElement(QStringLiteral("detExport"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I51"), QStringLiteral("nDraw"), 9, 20, 0, x.nDraw, kDrawback));
    if (!Trim(x.nDraw).isEmpty() && !ValidarAtoDrawback(x.nDraw))
      wAlerta(QStringLiteral("I51"), QStringLiteral("nDraw"), kDrawback, kInvalido);
    if (!x.nRE.isEmpty() || !x.chNFe.isEmpty()) {
      TKitXmlNode* ind = g->AddChild(QStringLiteral("exportInd"));
      const QString descrRE = QStringLiteral("Número do Registro de Exportação");
      ind->AppendChild(AddNode(tcStr, QStringLiteral("I53"), QStringLiteral("nRE"), 0, 12, 1, x.nRE, descrRE));
      if (!ValidarRegistroExportacao(x.nRE))
        wAlerta(QStringLiteral("I53"), QStringLiteral("nRE"), descrRE, kInvalido);
      const QString descrCh = QStringLiteral("Chave de acesso das NF-e referenciadas");
      ind->AppendChild(AddNode(tcStr, QStringLiteral("I54"), QStringLiteral("chNFe"), 44, 44, 1,
                               ExtrairChaveAcesso(x.chNFe), descrCh));
      if (!ValidarChaveAcesso(x.chNFe)) wAlerta(QStringLiteral("I54"), QStringLiteral("chNFe"), descrCh, kInvalido);
      ind->AppendChild(AddNode(tcDe4, QStringLiteral("I55"), QStringLiteral("qExport"), 0, 15, 1, x.qExport,
                               QStringLiteral("Qtde Exportada")));
    }
    r.Add(g);
  }
  AlertaOcorrencias(*this, lista.Count(), 500, QStringLiteral("I50"), QStringLiteral("detExport"), kNumeroItem);
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_rastro(int i)
{
  const TRastroCollection& lista = NFe.Det[i]->Prod.rastro;
  TKitXmlNodeArray r;
  for (int k = 0; k < lista.Count(); ++k) {
    const TRastroCollectionItem& x = *lista[k];
    TKitXmlNode* g = Document().CreateElement(QStringLiteral("rastro"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I81"), QStringLiteral("nLote"), 1, 20, 1, x.nLote,
                           QStringLiteral("Número do Lote do medicamento")));
    g->AppendChild(AddNode(tcDe3, QStringLiteral("I82"), QStringLiteral("qLote"), 0, 11, 1, x.qLote,
                           QStringLiteral("Quantidade de produto no Lote do medicamento")));
    g->AppendChild(AddNode(tcDat, QStringLiteral("I83"), QStringLiteral("dFab"), 10, 10, 1, x.dFab,
                           QStringLiteral("Data de fabricação")));
    g->AppendChild(AddNode(tcDat, QStringLiteral("I84"), QStringLiteral("dVal"), 10, 10, 1, x.dVal,
                           QStringLiteral("Data de validade")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("I85"), QStringLiteral("cAgreg"), 1, 20, 0, x.cAgreg,
                           QStringLiteral("Código de Agregação")));
    r.Add(g);
  }
  AlertaOcorrencias(*this, lista.Count(), 500, QStringLiteral("I80"), QStringLiteral("rastro"), kNumeroItem);
  return r;
}

// ---- specific products ------------------------------------------------------------------------------------

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_veicProd(int i)
{
  const TveicProd& v = NFe.Det[i]->Prod.veicProd;
  if (Trim(v.chassi).isEmpty()) return nullptr;
  const bool v2 = Versao(2.0);
  // Sizes as the layout gives them: every field holds at least one character.
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("veicProd"));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J02"), QStringLiteral("tpOp"), 1, 1, 1, TipoOperacaoToStr(v.tpOP),
                         QStringLiteral("Tipo da operação")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J03"), QStringLiteral("chassi"), 17, 17, 1, v.chassi,
                         QStringLiteral("Número do chassi")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J04"), QStringLiteral("cCor"), 1, 4, 1, v.cCor,
                         QStringLiteral("Cor do Veículo")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J05"), QStringLiteral("xCor"), 1, 40, 1, v.xCor,
                         QStringLiteral("Descrição da Cor")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J06"), QStringLiteral("pot"), 1, 4, 1, v.pot,
                         QStringLiteral("Potência Motor")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J07"), v2 ? QStringLiteral("cilin") : QStringLiteral("CM3"), 1, 4,
                         1, v.Cilin, QStringLiteral("Cilindradas")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J08"), QStringLiteral("pesoL"), 1, 9, 1, v.pesoL,
                         QStringLiteral("Peso Líquido (em kg)")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J09"), QStringLiteral("pesoB"), 1, 9, 1, v.pesoB,
                         QStringLiteral("Peso Bruto (em kg)")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J10"), QStringLiteral("nSerie"), 1, 9, 1, v.nSerie,
                         QStringLiteral("Número de série")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J11"), QStringLiteral("tpComb"), 1, 2, 1, v.tpComb,
                         QStringLiteral("Tipo de combustível")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J12"), QStringLiteral("nMotor"), 1, 21, 1, v.nMotor,
                         QStringLiteral("Número de Motor")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J13"), v2 ? QStringLiteral("CMT") : QStringLiteral("CMKG"), 1, 9, 1,
                         v.CMT, QStringLiteral("Capacidade Máxima de Tração")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J14"), QStringLiteral("dist"), 1, 4, 1, v.dist,
                         QStringLiteral("Distância entre os eixos")));
  g->AppendChild(AddNode(tcInt, QStringLiteral("J16"), QStringLiteral("anoMod"), 4, 4, 1, v.anoMod,
                         QStringLiteral("Ano do Modelo de Fabricação")));
  g->AppendChild(AddNode(tcInt, QStringLiteral("J17"), QStringLiteral("anoFab"), 4, 4, 1, v.anoFab,
                         QStringLiteral("Ano de Fabricação")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J18"), QStringLiteral("tpPint"), 1, 1, 1, v.tpPint,
                         QStringLiteral("Tipo de Pintura")));
  g->AppendChild(AddNode(tcInt, QStringLiteral("J19"), QStringLiteral("tpVeic"), 1, 2, 1, v.tpVeic,
                         QStringLiteral("Tipo de Veículo")));
  g->AppendChild(AddNode(tcInt, QStringLiteral("J20"), QStringLiteral("espVeic"), 1, 1, 1, v.espVeic,
                         QStringLiteral("Espécie de veículo")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J21"), QStringLiteral("VIN"), 1, 1, 1, v.VIN,
                         QStringLiteral("Condição do VIN")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J22"), QStringLiteral("condVeic"), 1, 1, 1,
                         CondicaoVeiculoToStr(v.condVeic), QStringLiteral("Condições do Veículo")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("J23"), QStringLiteral("cMod"), 1, 6, 1, v.cMod,
                         QStringLiteral("Modelo do Veículo")));
  if (v2) {
    g->AppendChild(AddNode(tcStr, QStringLiteral("J24"), QStringLiteral("cCorDENATRAN"), 1, 2, 1, v.cCorDENATRAN,
                           QStringLiteral("Código da Cor DENATRAN")));
    g->AppendChild(AddNode(tcInt, QStringLiteral("J25"), QStringLiteral("lota"), 1, 3, 1, v.lota,
                           QStringLiteral("Indicador de lotação")));
    g->AppendChild(AddNode(tcInt, QStringLiteral("J26"), QStringLiteral("tpRest"), 1, 1, 1, v.tpRest,
                           QStringLiteral("Restrição")));
  }
  // Codes the layout restricts further than their sizes.
  bool chassiValido = true;
  for (QChar ch : Trim(v.chassi))
    if (!((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || ch.isDigit())) chassiValido = false;
  if (!chassiValido) wAlerta(QStringLiteral("J03"), QStringLiteral("chassi"), QStringLiteral("Número do chassi"), kInvalido);
  if (v.VIN != QLatin1String("R") && v.VIN != QLatin1String("N"))
    wAlerta(QStringLiteral("J21"), QStringLiteral("VIN"), QStringLiteral("Condição do VIN"), kInvalido);
  if (v2 && !(v.tpRest >= 0 && v.tpRest <= 4) && v.tpRest != 9)
    wAlerta(QStringLiteral("J26"), QStringLiteral("tpRest"), QStringLiteral("Restrição"), kInvalido);
  return g;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_med(int i)
{
  const TMedCollection& lista = NFe.Det[i]->Prod.med;
  const bool v4 = Versao(4.0);
  const QString descrLote = QStringLiteral("Número do Lote do medicamento");
  TKitXmlNodeArray r;
  for (int m = 0; m < lista.Count(); ++m) {
    const TMedCollectionItem& x = *lista[m];
    TKitXmlNode* g = Document().CreateElement(QStringLiteral("med"));
    if (v4) {
      g->AppendChild(AddNode(tcStr, QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), 6, 13, 1, x.cProdANVISA,
                             QStringLiteral("Código de Produto da ANVISA")));
      // The registration of 11 or 13 digits, or "ISENTO".
      const QString anvisa = Trim(x.cProdANVISA);
      if (!Digitos(anvisa, 11) && !Digitos(anvisa, 13) && anvisa != QLatin1String("ISENTO"))
        wAlerta(QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), QStringLiteral("Código de Produto da ANVISA"),
                kInvalido);
      g->AppendChild(AddNode(tcStr, QStringLiteral("K01b"), QStringLiteral("xMotivoIsencao"), 1, 255, 0,
                             x.xMotivoIsencao, QStringLiteral("Código de Produto da ANVISA")));
    } else {
      g->AppendChild(AddNode(tcStr, QStringLiteral("K02"), QStringLiteral("nLote"), 1, 20, 1, x.nLote, descrLote));
      g->AppendChild(AddNode(tcDe3, QStringLiteral("K03"), QStringLiteral("qLote"), 0, 11, 1, x.qLote,
                             QStringLiteral("Quantidade de produto no Lote do medicamento")));
      g->AppendChild(AddNode(tcDat, QStringLiteral("K04"), QStringLiteral("dFab"), 10, 10, 1, x.dFab,
                             QStringLiteral("Data de fabricação")));
      g->AppendChild(AddNode(tcDat, QStringLiteral("K05"), QStringLiteral("dVal"), 10, 10, 1, x.dVal,
                             QStringLiteral("Data de validade")));
    }
    g->AppendChild(AddNode(tcDe2, QStringLiteral("K06"), QStringLiteral("vPMC"), 0, 15, 1, x.vPMC,
                           QStringLiteral("Preço Máximo ao Consumidor")));
    r.Add(g);
  }
  AlertaOcorrencias(*this, lista.Count(), v4 ? 1 : 500, QStringLiteral("K01"), QStringLiteral("med"), kNumeroItem);
  return r;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_arma(int i)
{
  const TArmaCollection& lista = NFe.Det[i]->Prod.arma;
  TKitXmlNodeArray r;
  for (int w = 0; w < lista.Count(); ++w) {
    const TArmaCollectionItem& x = *lista[w];
    TKitXmlNode* g = Document().CreateElement(QStringLiteral("arma"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("L02"), QStringLiteral("tpArma"), 1, 1, 1, TipoArmaToStr(x.tpArma),
                           QStringLiteral("Indicador do tipo de arma de fogo")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("L03"), QStringLiteral("nSerie"), 1, 15, 1, x.nSerie,
                           QStringLiteral("Número de série")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("L04"), QStringLiteral("nCano"), 1, 15, 1, x.nCano,
                           QStringLiteral("Numero de série do cano")));
    g->AppendChild(AddNode(tcStr, QStringLiteral("L05"), QStringLiteral("descr"), 1, 256, 1, x.descr,
                           QStringLiteral("Descrição completa")));
    r.Add(g);
  }
  AlertaOcorrencias(*this, lista.Count(), 500, QStringLiteral("L01"), QStringLiteral("arma"), kNumeroItem);
  return r;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb(int i)
{
  const TComb& c = NFe.Det[i]->Prod.comb;
  if (c.cProdANP <= 0) return nullptr;
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("comb"));
  g->AppendChild(AddNode(tcInt, QStringLiteral("L102"), QStringLiteral("cProdANP"), 9, 9, 1, c.cProdANP,
                         QStringLiteral("Código do produto ANP")));
  if (!Versao(4.0)) {
    g->AppendChild(AddNode(tcDe4, QStringLiteral("L102a"), QStringLiteral("pMixGN"), 0, 6, 0, c.pMixGN,
                           QStringLiteral("Percentual de Gás Natural")));
  } else {
    g->AppendChild(AddNode(tcStr, QStringLiteral("LA03"), QStringLiteral("descANP"), 2, 95, 1, c.descANP,
                           QStringLiteral("Descrição do produto conforme ANP")));
    if (c.cProdANP == kANPGLP) {
      // A share of exactly 100% is written with two decimals and may be left out.
      const auto percentual = [&](const QString& ID, const QString& TAG, Currency v, const QString& Descricao) {
        const bool cem = v == Currency(100);
        g->AppendChild(AddNode(cem ? tcDe2 : tcDe4, ID, TAG, 1, 7, cem ? 0 : 1, v, Descricao));
        if (v < 0 || v > Currency(100)) wAlerta(ID, TAG, Descricao, kInvalido);
      };
      percentual(QStringLiteral("LA03a"), QStringLiteral("pGLP"), c.pGLP,
                 QStringLiteral("Percentual do GLP derivado do petróleo no produto GLP"));
      percentual(QStringLiteral("LA03b"), QStringLiteral("pGNn"), c.pGNn,
                 QStringLiteral("Percentual de Gás Natural Nacional – GLGNn para o produto GLP"));
      percentual(QStringLiteral("LA03c"), QStringLiteral("pGNi"), c.pGNi,
                 QStringLiteral("Percentual de Gás Natural Importado – GLGNi para o produto GLP"));
      g->AppendChild(AddNode(tcDe2, QStringLiteral("LA03d"), QStringLiteral("vPart"), 1, 15, 0, c.vPart,
                             QStringLiteral("Valor de partida")));
    }
  }
  if (!Trim(c.CODIF).isEmpty())
    g->AppendChild(AddNode(tcEsp, QStringLiteral("L103"), QStringLiteral("CODIF"), 0, 21, 1, c.CODIF,
                           QStringLiteral("Código de autorização / registro do CODIF")));
  if (c.qTemp != 0)
    g->AppendChild(AddNode(tcDe4, QStringLiteral("L104"), QStringLiteral("qTemp"), 1, 16, 1, c.qTemp,
                           QStringLiteral("Quantidade de combustível faturada à temperatura ambiente.")));

  const bool icmsAntigo = c.ICMS.vBCICMS > 0 || c.ICMS.vICMS > 0 || c.ICMS.vBCICMSST > 0 || c.ICMS.vICMSST > 0 ||
                          c.ICMSInter.vBCICMSSTDest > 0 || c.ICMSInter.vICMSSTDest > 0 ||
                          c.ICMSCons.vBCICMSSTCons > 0 || c.ICMSCons.vICMSSTCons > 0;
  if (!Versao(2.0) && icmsAntigo) {
    g->AppendChild(Gerar_Det_Prod_comb_CIDE(i));
    g->AppendChild(Gerar_Det_Prod_comb_ICMSComb(i));
    g->AppendChild(Gerar_Det_Prod_comb_ICMSInter(i));
    g->AppendChild(Gerar_Det_Prod_comb_ICMSCons(i));
    return g;
  }
  g->AppendChild(AddNode(tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, c.UFcons, kUFConsumo));
  if (!ValidarUF(c.UFcons)) wAlerta(QStringLiteral("L120"), QStringLiteral("UFcons"), kUFConsumo, kInvalido);
  g->AppendChild(Gerar_Det_Prod_comb_CIDE(i));
  if (c.encerrante.nBico > 0) g->AppendChild(Gerar_Det_Prod_comb_encerrante(i));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("LA17"), QStringLiteral("pBio"), 1, 7, 0, c.pBio,
                         QStringLiteral("Percentual do índice de mistura do Biodiesel")));
  if (c.pBio != 0 && !Percentual(c.pBio))
    wAlerta(QStringLiteral("LA17"), QStringLiteral("pBio"), QStringLiteral("Percentual do índice de mistura do Biodiesel"),
            kInvalido);
  g->AppendChildren(Gerar_Det_Prod_comb_origComb(i));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_CIDE(int i)
{
  const TCIDE& c = NFe.Det[i]->Prod.comb.CIDE;
  if (!(c.qBCProd > 0 || c.vAliqProd > 0 || c.vCIDE > 0)) return nullptr;
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("CIDE"));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("L106"), QStringLiteral("qBCProd"), 1, 16, 1, c.qBCProd,
                         QStringLiteral("BC da CIDE")));
  g->AppendChild(AddNode(tcDe4, QStringLiteral("L107"), QStringLiteral("vAliqProd"), 1, 15, 1, c.vAliqProd,
                         QStringLiteral("Valor da alíquota (em reais)")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L108"), QStringLiteral("vCIDE"), 1, 15, 1, c.vCIDE,
                         QStringLiteral("Valor da CIDE")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_encerrante(int i)
{
  const Tencerrante& e = NFe.Det[i]->Prod.comb.encerrante;
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("encerrante"));
  g->AppendChild(AddNode(tcInt, QStringLiteral("LA12"), QStringLiteral("nBico"), 1, 3, 1, e.nBico,
                         QStringLiteral("Número de identificação do bico")));
  g->AppendChild(AddNode(tcInt, QStringLiteral("LA13"), QStringLiteral("nBomba"), 1, 3, 0, e.nBomba,
                         QStringLiteral("Número de identificação da bomba")));
  g->AppendChild(AddNode(tcInt, QStringLiteral("LA14"), QStringLiteral("nTanque"), 1, 3, 1, e.nTanque,
                         QStringLiteral("Número de identificação do tanque")));
  g->AppendChild(AddNode(tcDe3, QStringLiteral("LA15"), QStringLiteral("vEncIni"), 1, 15, 1, e.vEncIni,
                         QStringLiteral("Valor do Encerrante no início do abastecimento")));
  g->AppendChild(AddNode(tcDe3, QStringLiteral("LA16"), QStringLiteral("vEncFin"), 1, 15, 1, e.vEncFin,
                         QStringLiteral("Valor do Encerrante no final do abastecimento")));
  return g;
}

TKitXmlNodeArray TNFeXmlWriter::Gerar_Det_Prod_comb_origComb(int i)
{
  const TorigCombCollection& lista = NFe.Det[i]->Prod.comb.origComb;
  TKitXmlNodeArray r;
  for (int o = 0; o < lista.Count(); ++o) {
    const TorigCombCollectionItem& x = *lista[o];
    TKitXmlNode* g = Document().CreateElement(QStringLiteral("origComb"));
    g->AppendChild(AddNode(tcStr, QStringLiteral("LA19"), QStringLiteral("indImport"), 1, 1, 1,
                           IndImportToStr(x.indImport), QString()));
    g->AppendChild(AddNode(tcInt, QStringLiteral("LA20"), QStringLiteral("cUFOrig"), 2, 2, 1, x.cUFOrig, QString()));
    // The state of origin is one of the 27 states; the share lies above zero and at most 100 per cent.
    if (!ValidarCodigoUF(x.cUFOrig) || x.cUFOrig >= 90)
      wAlerta(QStringLiteral("LA20"), QStringLiteral("cUFOrig"), QString(), kInvalido);
    g->AppendChild(AddNode(tcDe4, QStringLiteral("LA21"), QStringLiteral("pOrig"), 1, 7, 1, x.pOrig, QString()));
    if (!Percentual(x.pOrig)) wAlerta(QStringLiteral("LA21"), QStringLiteral("pOrig"), QString(), kInvalido);
    r.Add(g);
  }
  AlertaOcorrencias(*this, lista.Count(), 30, QStringLiteral("LA18"), QStringLiteral("origComb"), QString());
  return r;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_ICMSComb(int i)
{
  const TICMSComb& c = NFe.Det[i]->Prod.comb.ICMS;
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("ICMSComb"));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L110"), QStringLiteral("vBCICMS"), 1, 15, 1, c.vBCICMS,
                         QStringLiteral("BC do ICMS")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L111"), QStringLiteral("vICMS"), 1, 15, 1, c.vICMS,
                         QStringLiteral("Valor do ICMS")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L112"), QStringLiteral("vBCICMSST"), 1, 15, 1, c.vBCICMSST,
                         QStringLiteral("BC do ICMS ST retido")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L113"), QStringLiteral("vICMSST"), 1, 15, 1, c.vICMSST,
                         QStringLiteral("Valor do ICMS Substituição Tributaria")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_ICMSInter(int i)
{
  const TICMSInter& c = NFe.Det[i]->Prod.comb.ICMSInter;
  if (!(c.vBCICMSSTDest > 0 || c.vICMSSTDest > 0)) return nullptr;
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("ICMSInter"));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L115"), QStringLiteral("vBCICMSSTDest"), 1, 15, 1, c.vBCICMSSTDest,
                         QStringLiteral("BC do ICMS ST da UF de destino")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L116"), QStringLiteral("vICMSSTDest"), 1, 15, 1, c.vICMSSTDest,
                         QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Destino")));
  return g;
}

TKitXmlNode* TNFeXmlWriter::Gerar_Det_Prod_comb_ICMSCons(int i)
{
  const TICMSCons& c = NFe.Det[i]->Prod.comb.ICMSCons;
  if (!(c.vBCICMSSTCons > 0 || c.vICMSSTCons > 0 || !Trim(c.UFcons).isEmpty())) return nullptr;
  TKitXmlNode* g = Document().CreateElement(QStringLiteral("ICMSCons"));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L118"), QStringLiteral("vBCICMSSTCons"), 1, 15, 1, c.vBCICMSSTCons,
                         QStringLiteral("Valor do ICMS ST da UF de consumo")));
  g->AppendChild(AddNode(tcDe2, QStringLiteral("L119"), QStringLiteral("vICMSSTCons"), 1, 15, 1, c.vICMSSTCons,
                         QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Consumo")));
  g->AppendChild(AddNode(tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, c.UFcons, kUFConsumo));
  if (!ValidarUF(c.UFcons)) wAlerta(QStringLiteral("L120"), QStringLiteral("UFcons"), kUFConsumo, kInvalido);
  return g;
}

} // namespace kit::nfe
