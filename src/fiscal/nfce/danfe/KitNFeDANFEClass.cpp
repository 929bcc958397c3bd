#include "fiscal/nfce/danfe/KitNFeDANFEClass.h"

#include "fiscal/nfce/danfe/KitDFeReport.h"
#include "fiscal/nfe/model/pcnConversao.h"
#include "fiscal/nfe/model/pcnConversaoNFe.h"
#include "fiscal/nfe/signing/KitDFeUtil.h"
#include "platform/rtl/BrFormat.h"

namespace kit {

using nfe::TNFe;

namespace {

QString UFDoCodigo(int cUF)
{
  static const char* ufs[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                              "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
  for (const char* uf : ufs)
    if (UFtoCUF(QLatin1String(uf)) == cUF) return QLatin1String(uf);
  return {};
}

// The grouped append: the label once, then "(value)" entries separated by ", ".
void AgrupaCom(QString& r, const QString& rotulo, const QString& valor)
{
  if (r.isEmpty())
    r = rotulo;
  else if (r.contains(rotulo))
    r += QStringLiteral(", ");
  else
    r += QStringLiteral(", ") + rotulo;
  r += QLatin1Char('(') + valor + QLatin1Char(')');
}

} // namespace

void TKitNFeDANFEClass::SetTributosPercentual(TpcnPercentualTributos v)
{
  FTributosPercentual = v;
  if (v != ptPersonalizado) FTributosPercentualPersonalizado = 0;
}

void TKitNFeDANFEClass::SetTributosPercentualPersonalizado(double v)
{
  FTributosPercentualPersonalizado = FTributosPercentual == ptPersonalizado ? v : 0;
}

QString TKitNFeDANFEClass::ManterinfAdProd(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  QString r = TKitDFeDANFeReport::ManterinfAdProd(NFe, Item) + ManterValAprox(NFe, Item);
  if (ImprimeDetalhamentoEspecifico)
    r += ManterVeiculos(NFe, Item) + ManterMedicamentos(NFe, Item) + ManterRastro(NFe, Item) +
         ManterArma(NFe, Item) + ManterCombustivel(NFe, Item);
  return r;
}

QString TKitNFeDANFEClass::ManterValAprox(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  const auto* d = NFe.Det[Item];
  const double trib = d->Imposto.vTotTrib.ToDouble();
  if (!ExibeTotalTributosItem || trib == 0) return {};
  const auto& p = d->Prod;
  double base = p.vProd.ToDouble();
  if (FTributosPercentual == ptValorNF)
    base += p.vFrete.ToDouble() + p.vOutro.ToDouble() + p.vSeg.ToDouble() + d->Imposto.IPI.vIPI.ToDouble() +
            d->Imposto.ICMS.vICMSST.ToDouble();
  QString r = SeparadorDetalhamentos() + QStringLiteral("Val Aprox Tributos: ") + FormatarNumeroBr(trib);
  if (base != 0) r += QStringLiteral(" (") + FormatarNumeroBr(trib * 100 / base) + QStringLiteral("%)");
  return r;
}

QString TKitNFeDANFEClass::ManterVeiculos(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  const auto& v = NFe.Det[Item]->Prod.veicProd;
  if (v.chassi.isEmpty()) return {};
  const QString S = SeparadorDetalhamentos();
  const auto n = [](int i) { return QString::number(i); };
  const std::pair<TDetVeiculo, std::pair<const char*, QString>> campos[] = {
      {dv_tpOp, {"TIPO DA OPERAÇÃO: ", VeiculoTipoOperacaoStr(v.tpOP)}},
      {dv_chassi, {"CHASSI: ", v.chassi}},
      {dv_cCor, {"CÓDIGO DA COR: ", v.cCor}},
      {dv_xCor, {"NOME DA COR: ", v.xCor}},
      {dv_pot, {"POTÊNCIA DO MOTOR: ", v.pot}},
      {dv_cilin, {"CILINDRADAS: ", v.Cilin}},
      {dv_pesoL, {"PESO LÍQUIDO: ", v.pesoL}},
      {dv_pesoB, {"PESO BRUTO: ", v.pesoB}},
      {dv_nSerie, {"NÚMERO DE SÉRIE: ", v.nSerie}},
      {dv_tpComb, {"COMBUSTÍVEL: ", VeiculoCombustivelStr(v.tpComb)}},
      {dv_nMotor, {"NÚMERO DO MOTOR: ", v.nMotor}},
      {dv_CMT, {"CAP. MÁX. TRAÇÃO: ", v.CMT}},
      {dv_dist, {"DISTÂNCIA ENTRE EIXOS: ", v.dist}},
      {dv_anoMod, {"ANO DO MODELO: ", n(v.anoMod)}},
      {dv_anoFab, {"ANO DE FABRICAÇÃO: ", n(v.anoFab)}},
      {dv_tpPint, {"TIPO DE PINTURA: ", v.tpPint}},
      {dv_tpVeic, {"TIPO DE VEÍCULO: ", VeiculoTipoStr(v.tpVeic)}},
      {dv_espVeic, {"ESPÉCIE DO VEÍCULO: ", VeiculoEspecieStr(v.espVeic)}},
      {dv_VIN, {"VIN (CHASSI): ", VeiculoVINStr(v.VIN)}},
      {dv_condVeic, {"CONDIÇÃO DO VEÍCULO: ", VeiculoCondicaoStr(v.condVeic)}},
      {dv_cMod, {"CÓDIGO MARCA MODELO: ", v.cMod}},
      {dv_cCorDENATRAN, {"CÓDIGO COR DENATRAN: ", VeiculoCorDENATRANStr(v.cCorDENATRAN)}},
      {dv_lota, {"CAPACIDADE MÁXIMA DE LOTAÇÃO: ", n(v.lota)}},
      {dv_tpRest, {"RESTRIÇÃO: ", VeiculoRestricaoStr(v.tpRest)}},
  };
  QString r = S;
  for (const auto& [membro, texto] : campos)
    if (DetVeiculos.count(membro)) r += QString::fromUtf8(texto.first) + texto.second + S;
  return r;
}

QString TKitNFeDANFEClass::ManterMedicamentos(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  const auto& meds = NFe.Det[Item]->Prod.med;
  if (meds.Count() == 0) return {};
  const QString S = SeparadorDetalhamentos();
  QString r = S;
  for (int i = 0; i < meds.Count(); ++i) {
    const auto* m = meds[i];
    if (NFe.infNFe.Versao >= 4) {
      r += QStringLiteral("Registro ANVISA ") + m->cProdANVISA + S;
    } else {
      if (DetMedicamentos.count(dm_nLote) && !m->nLote.isEmpty()) r += QStringLiteral("LOTE: ") + m->nLote + S;
      if (DetMedicamentos.count(dm_qLote) && m->qLote.ToDouble() != 0)
        r += QStringLiteral("QTD: ") + FormatarNumeroBr(m->qLote.ToDouble(), QStringLiteral(",0.000")) + S;
      if (DetMedicamentos.count(dm_dFab) && double(m->dFab) != 0) r += QStringLiteral("FAB: ") + bv::DateToStr(m->dFab) + S;
      if (DetMedicamentos.count(dm_dVal) && double(m->dVal) != 0) r += QStringLiteral("VAL: ") + bv::DateToStr(m->dVal) + S;
    }
    if (DetMedicamentos.count(dm_vPMC) && m->vPMC.ToDouble() > 0)
      r += QStringLiteral("PMC: R$") + FormatarNumeroBr(m->vPMC.ToDouble()) + S;
  }
  return r;
}

QString TKitNFeDANFEClass::ManterArma(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  const auto& armas = NFe.Det[Item]->Prod.arma;
  if (armas.Count() == 0) return {};
  const QString S = SeparadorDetalhamentos();
  QString r = S;
  for (int i = 0; i < armas.Count(); ++i) {
    const auto* a = armas[i];
    if (DetArmamentos.count(da_tpArma)) r += QStringLiteral("TIPO DE ARMA: ") + ArmaTipoStr(a->tpArma) + S;
    if (DetArmamentos.count(da_nSerie)) r += QStringLiteral("No. SÉRIE ARMA: ") + a->nSerie + S;
    if (DetArmamentos.count(da_nCano)) r += QStringLiteral("No. SÉRIE CANO: ") + a->nCano + S;
    if (DetArmamentos.count(da_descr)) r += QStringLiteral("DESCRIÇÃO ARMA: ") + a->descr + S;
  }
  return r;
}

QString TKitNFeDANFEClass::ManterCombustivel(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  const auto& c = NFe.Det[Item]->Prod.comb;
  if (c.cProdANP <= 0) return {};
  const QString S = SeparadorDetalhamentos();
  const QString m4 = QStringLiteral(",0.0000"), m3 = QStringLiteral(",0.000");
  QString r = S;
  if (DetCombustiveis.count(dc_cProdANP)) r += QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP) + S;
  if (DetCombustiveis.count(dc_CODIF) && !c.CODIF.isEmpty()) r += QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF + S;
  if (DetCombustiveis.count(dc_qTemp) && c.qTemp.ToDouble() > 0)
    r += QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + FormatarNumeroBr(c.qTemp.ToDouble(), m4) + S;
  if (DetCombustiveis.count(dc_UFCons)) r += QStringLiteral("UF DE CONSUMO: ") + c.UFcons + S;
  if (c.CIDE.qBCProd.ToDouble() > 0) {
    if (DetCombustiveis.count(dc_qBCProd))
      r += QStringLiteral("BASE DE CÁLCULO CIDE: ") + FormatarNumeroBr(c.CIDE.qBCProd.ToDouble(), m4) + S;
    if (DetCombustiveis.count(dc_vAliqProd))
      r += QStringLiteral("ALÍQUOTA CIDE: ") + FormatarNumeroBr(c.CIDE.vAliqProd.ToDouble(), m4) + S;
    if (DetCombustiveis.count(dc_vCIDE)) r += QStringLiteral("VALOR CIDE: ") + FormatarNumeroBr(c.CIDE.vCIDE.ToDouble()) + S;
  }
  const auto& e = c.encerrante;
  if (e.nBico > 0) {
    r += QStringLiteral("ENCERRANTE") + S + QStringLiteral("BICO: ") + QString::number(e.nBico) + S;
    if (e.nBomba > 0) r += QStringLiteral("BOMBA: ") + QString::number(e.nBomba) + S;
    r += QStringLiteral("TANQUE: ") + QString::number(e.nTanque) + S;
    r += QStringLiteral("NO INÍCIO: ") + FormatarNumeroBr(e.vEncIni.ToDouble(), m3) + S;
    r += QStringLiteral("NO FINAL: ") + FormatarNumeroBr(e.vEncFin.ToDouble(), m3) + S;
  }
  return r;
}

QString TKitNFeDANFEClass::ManterRastro(const TNFe& NFe, int Item) const
{
  if (!ItemValido(NFe, Item)) return {};
  const auto& rastros = NFe.Det[Item]->Prod.rastro;
  if (DetRastros.empty() || rastros.Count() == 0) return {};
  const QString S = SeparadorDetalhamentos();
  const QString data = QStringLiteral("dd/mm/yyyy");
  QString r = S;
  for (int i = 0; i < rastros.Count(); ++i) {
    const auto* x = rastros[i];
    if (DetRastros.count(dr_nLote) && !x->nLote.isEmpty()) r += QStringLiteral("LOTE: ") + x->nLote + S;
    if (DetRastros.count(dr_qLote) && x->qLote.ToDouble() != 0)
      r += QStringLiteral("QTD: ") + FormatarNumeroBr(x->qLote.ToDouble(), QStringLiteral(",0.000")) + S;
    if (DetRastros.count(dr_dFab) && double(x->dFab) != 0) r += QStringLiteral("FAB: ") + bv::FormatDateTime(data, x->dFab) + S;
    if (DetRastros.count(dr_dVal) && double(x->dVal) != 0) r += QStringLiteral("VAL: ") + bv::FormatDateTime(data, x->dVal) + S;
    if (DetRastros.count(dr_cAgreg) && !x->cAgreg.isEmpty()) r += QStringLiteral("C.AGREGAÇÃO: ") + x->cAgreg + S;
  }
  return r;
}

double TKitNFeDANFEClass::ManterVDesc(double vDesc, double vUnCom, double qCom) const
{
  if (!ImprimeDescPorPercentual) return vDesc;
  return vDesc > 0 && vUnCom > 0 && qCom > 0 ? vDesc * 100 / (vUnCom * qCom) : 0;
}

QString TKitNFeDANFEClass::ManterDocreferenciados(const TNFe& NFe) const
{
  if (!ExibeDadosDocReferenciados || NFe.Ide.NFref.Count() == 0) return {};
  QString r;
  for (int i = 0; i < NFe.Ide.NFref.Count(); ++i) {
    const auto* ref = NFe.Ide.NFref[i];
    if (!ref->refNFe.isEmpty()) {
      const QString modelo = ref->refNFe.mid(20, 2);
      const QString rotulo = modelo == QStringLiteral("59")   ? QStringLiteral("CFe-SAT Ref.:")
                             : modelo == QStringLiteral("65") ? QStringLiteral("NFCe Ref.:")
                                                              : QStringLiteral("NFe Ref.:");
      AgrupaCom(r, rotulo, FormatarChaveAcesso(ref->refNFe));
    }
    if (!ref->refCTe.isEmpty()) AgrupaCom(r, QStringLiteral("CTe Ref.:"), FormatarChaveAcesso(ref->refCTe));
    if (ref->RefECF.modelo != ECFModRefVazio)
      AgrupaCom(r, QStringLiteral("ECF Ref.:"),
                QStringLiteral("modelo: ") + ECFModRefToStr(ref->RefECF.modelo) + QStringLiteral(" ECF: ") +
                    ref->RefECF.nECF + QStringLiteral(" COO: ") + ref->RefECF.nCOO);
    if (!ref->RefNF.CNPJ.isEmpty())
      AgrupaCom(r, QStringLiteral("NF Ref.:"),
                QStringLiteral("série: ") + QString::number(ref->RefNF.serie) + QStringLiteral(" número: ") +
                    QString::number(ref->RefNF.nNF) + QStringLiteral(" emit: ") + FormatarCNPJouCPF(ref->RefNF.CNPJ) +
                    QStringLiteral(" modelo: ") + QString::number(ref->RefNF.modelo));
    if (ref->RefNFP.nNF > 0)
      AgrupaCom(r, QStringLiteral("NFP Ref.:"),
                QStringLiteral("série: ") + QString::number(ref->RefNFP.serie) + QStringLiteral(" número: ") +
                    QString::number(ref->RefNFP.nNF) + QStringLiteral(" modelo: ") + ref->RefNFP.modelo +
                    QStringLiteral(" emit: ") + FormatarCNPJouCPF(ref->RefNFP.CNPJCPF) + QStringLiteral(" IE: ") +
                    ref->RefNFP.IE + QStringLiteral(" UF: ") + UFDoCodigo(ref->RefNFP.cUF));
  }
  if (!r.isEmpty()) r += SeparadorDetalhamentos();
  return r;
}

QString TKitNFeDANFEClass::ManterContingencia(const TNFe& NFe) const
{
  const QString L = CaractereQuebraDeLinha();
  switch (NFe.Ide.tpEmis) {
    case teNormal:
      return {};
    case teDPEC:
      return QStringLiteral("DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL") + L +
             QStringLiteral("DATA/HORA INÍCIO: ") +
             (double(NFe.Ide.dhCont) == 0 ? QStringLiteral(" ") : bv::DateTimeToStr(NFe.Ide.dhCont)) + L +
             QStringLiteral("MOTIVO CONTINGÊNCIA: ") + (NFe.Ide.xJust.isEmpty() ? QStringLiteral(" ") : NFe.Ide.xJust) + L;
    default:
      return QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS") + L;
  }
}

double TKitNFeDANFEClass::ManterVTribPerc(double vTotTrib, double vProd, double vNF) const
{
  switch (FTributosPercentual) {
    case ptValorProdutos:
      return vProd > 0 ? vTotTrib * 100 / vProd : 0;
    case ptValorNF:
      return vNF > 0 ? vTotTrib * 100 / vNF : 0;
    default:
      return FTributosPercentualPersonalizado;
  }
}

bool TKitNFeDANFEClass::ManterColunaDesconto(double Value) const
{
  switch (ImprimeDescAcrescItem) {
    case idaiNunca:
      return false;
    case idaiComValor:
      return Value > 0;
    default:
      return true;
  }
}

QString TKitNFeDANFEClass::ManterProtocolo(const TNFe& NFe) const
{
  if ((NFe.Ide.tpEmis == teContingencia || NFe.Ide.tpEmis == teFSDA) && NFe.procNFe.cStat == 100)
    return QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + NFe.procNFe.nProt + QLatin1Char(' ') +
           DataHora(NFe.procNFe.dhRecbto) + CaractereQuebraDeLinha();
  return {};
}

QString TKitNFeDANFEClass::ManterSuframa(const TNFe& NFe) const
{
  if (NFe.Dest.ISUF.isEmpty() || !ExibeDadosInscricaoSuframa) return {};
  return QStringLiteral("INSCRIÇÃO SUFRAMA: ") + NFe.Dest.ISUF + CaractereQuebraDeLinha();
}

QString TKitNFeDANFEClass::ManterPagamentos(const TNFe& NFe) const
{
  if (ExibeCampoDePagamento != eipAdicionais || NFe.pag.Count() == 0) return {};
  QString r = QStringLiteral("Pagamento(s): (");
  for (int i = 0; i < NFe.pag.Count(); ++i) {
    const auto* p = NFe.pag[i];
    if (i > 0) r += QStringLiteral(", ");
    r += FormaPagamentoToDescricao(p->tPag, p->xPag) + QStringLiteral(" R$") + FormatarNumeroBr(p->vPag.ToDouble());
  }
  return r + QLatin1Char(')') + SeparadorDetalhamentos();
}

QString TKitNFeDANFEClass::ManterInformacoesDadosAdicionais(const TNFe& NFe) const
{
  QString r = ManterProtocolo(NFe) + ManterSuframa(NFe) + ManterPagamentos(NFe) + ManterDocreferenciados(NFe) +
              ManterInfAdFisco(NFe) + ManterObsFisco(NFe) + ManterProcreferenciado(NFe) + ManterInfContr(NFe) +
              ManterInfCompl(NFe) + ManterContingencia(NFe);
  return r.replace(CaractereQuebraDeLinha(), CRLF);
}

void TKitNFeDANFCEClass::SetImprimeEmUmaLinha(bool v)
{
  FImprimeEmUmaLinha = v;
  if (v) FImprimeEmDuasLinhas = false;
}

void TKitNFeDANFCEClass::SetImprimeEmDuasLinhas(bool v)
{
  FImprimeEmDuasLinhas = v;
  if (v) FImprimeEmUmaLinha = false;
}

QString TKitNFeDANFCEClass::ManterDescricaoPagamentos(const nfe::TpagCollectionItem& aPagto) const
{
  const QString descricao = FormaPagamentoToDescricao(aPagto.tPag, aPagto.xPag);
  try {
    const QString bandeira = int(aPagto.tBand) <= int(bcOutros) ? BandeiraCartaoToDescStr(aPagto.tBand) : QString();
    const QString aut = aPagto.cAut.isEmpty() ? QString() : QStringLiteral("- Aut: ") + aPagto.cAut;
    QString r;
    if (DescricaoPagamentos.count(icaTipo)) r += descricao + QLatin1Char(' ');
    if (DescricaoPagamentos.count(icaBandeira) && !bandeira.isEmpty()) r += bandeira + QLatin1Char(' ');
    if (DescricaoPagamentos.count(icaAutorizacao)) r += aut;
    return r;
  } catch (const std::exception&) {
    return descricao + QLatin1Char(' ');
  }
}

} // namespace kit
