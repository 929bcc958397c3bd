#include "fiscal/tax/MotorFiscal.Builder.h"

#include "fiscal/tax/MotorFiscal.Engine.h"

namespace motorfiscal {

#define PASSO(Nome, Tipo, Campo)                                                                             \
  IItemBuilder& IItemBuilder::Nome(Tipo V)                                                                   \
  {                                                                                                          \
    Dados().Campo = V;                                                                                       \
    return *this;                                                                                            \
  }

PASSO(VProd, Currency, VProd)
PASSO(Quantidade, Currency, Quantidade)
PASSO(Frete, Currency, VFrete)
PASSO(Seguro, Currency, VSeg)
PASSO(Outras, Currency, VOutro)
PASSO(Desconto, Currency, VDesc)
PASSO(ImpostoImportacao, Currency, VII)
PASSO(Servico, Currency, VServ)
PASSO(Origem, const QString&, Origem)
PASSO(Cst, const QString&, ICMS.CstCsosn)
PASSO(AliqICMS, Currency, ICMS.PICMS)
PASSO(ReducaoICMS, Currency, ICMS.PReducaoICMS)
PASSO(Desoneracao, int32_t, ICMS.MotivoDesoneracao)
PASSO(DestacaICMSSimples, bool, Devolucao.DestacaICMSProprioSN)
PASSO(MVA, Currency, ST.PMVA)
PASSO(AliqInterestadual, Currency, ICMS.PICMSInterestadual)
PASSO(AliqInternaDestino, Currency, ICMS.PICMSInternaDestino)
PASSO(FCPST, Currency, ST.PFCPST)
PASSO(AliqICMSST, Currency, ST.PICMSST)
PASSO(ReducaoIPI, Currency, IPI.PReducao)
PASSO(CstIPI, const QString&, IPI.Cst)
PASSO(AbaterICMSPisCofins, bool, PISCOFINS.AbaterICMS)
PASSO(AliqISS, Currency, ISS.PISS)
PASSO(CClassTrib, const QString&, Reforma.CClassTrib)
PASSO(DescontoCondicional, Currency, VDescCondicional)
PASSO(FreteCompoeBase, bool, FreteCompoeBase)
PASSO(DiferimentoICMS, Currency, ICMS.PDiferimentoICMS)
PASSO(CredSimples, Currency, ICMS.PCredSN)
PASSO(ReducaoBaseST, Currency, ST.PReducaoBaseST)
PASSO(DifalBaseDupla, bool, DIFAL.BaseDupla)
PASSO(AliqPisPorUnidade, Currency, PISCOFINS.VPisPorUnidade)
PASSO(AliqCofinsPorUnidade, Currency, PISCOFINS.VCofinsPorUnidade)
PASSO(RetPIS, Currency, Retencoes.PRetPIS)
PASSO(RetCOFINS, Currency, Retencoes.PRetCOFINS)
PASSO(RetCSLL, Currency, Retencoes.PRetCSLL)
PASSO(RetIRRF, Currency, Retencoes.PRetIRRF)
PASSO(DiferimentoICMSMono, Currency, Mono.PDifICMSMono)
#undef PASSO

IItemBuilder& IItemBuilder::BaseICMS(Currency V)
{
  Dados().ICMS.BaseICMSInformada = true;
  Dados().ICMS.VBCICMSInformada = V;
  return *this;
}

IItemBuilder& IItemBuilder::ICMSInformado(Currency V)
{
  Dados().Devolucao.UsarVICMSInformado = true;
  Dados().Devolucao.VICMSInformado = V;
  return *this;
}

IItemBuilder& IItemBuilder::STInformado(Currency V)
{
  Dados().Devolucao.UsarVICMSSTInformado = true;
  Dados().Devolucao.VICMSSTInformado = V;
  return *this;
}

IItemBuilder& IItemBuilder::FCP(Currency AAliq, bool ACalcula)
{
  Dados().ICMS.PFCP = AAliq;
  Dados().ICMS.CalculaFCP = ACalcula;
  return *this;
}

IItemBuilder& IItemBuilder::IPI(Currency AAliq)
{
  Dados().IPI.Modo = TModoIPI::miPercentual;
  Dados().IPI.PIPI = AAliq;
  return *this;
}

IItemBuilder& IItemBuilder::IPIPorUnidade(Currency AValorUnidade)
{
  Dados().IPI.Modo = TModoIPI::miPorUnidade;
  Dados().IPI.VPorUnidade = AValorUnidade;
  return *this;
}

IItemBuilder& IItemBuilder::Pis(const QString& ACst, Currency AAliq)
{
  Dados().PISCOFINS.CstPis = ACst;
  Dados().PISCOFINS.PPIS = AAliq;
  return *this;
}

IItemBuilder& IItemBuilder::Cofins(const QString& ACst, Currency AAliq)
{
  Dados().PISCOFINS.CstCofins = ACst;
  Dados().PISCOFINS.PCOFINS = AAliq;
  return *this;
}

IItemBuilder& IItemBuilder::BasePisCofins(Currency V)
{
  Dados().PISCOFINS.BaseInformada = true;
  Dados().PISCOFINS.VBCInformada = V;
  return *this;
}

IItemBuilder& IItemBuilder::MonofasicoICMS(Currency AQtde, Currency AAdRem)
{
  Dados().Mono.QBCMonoICMS = AQtde;
  Dados().Mono.AdRemICMS = AAdRem;
  return *this;
}

IItemBuilder& IItemBuilder::MonofasicoICMSReten(Currency AQtde, Currency AAdRem)
{
  Dados().Mono.QBCMonoRetenICMS = AQtde;
  Dados().Mono.AdRemICMSReten = AAdRem;
  return *this;
}

IItemBuilder& IItemBuilder::MonofasicoICMSRet(Currency AQtde, Currency AAdRem)
{
  Dados().Mono.QBCMonoRetICMS = AQtde;
  Dados().Mono.AdRemICMSRet = AAdRem;
  return *this;
}

IItemBuilder& IItemBuilder::DeduzICMSProprioST(Currency APAliq)
{
  Dados().ST.DeduzICMSProprioST = true;
  Dados().ST.PICMSProprioST = APAliq;
  return *this;
}

IItemBuilder& IItemBuilder::Bruto(const std::function<void(TItemFiscal&)>& AProc)
{
  if (AProc) AProc(Dados());
  return *this;
}

IEmitenteBuilder& IEmitenteBuilder::Regime(TRegimeTributario V)
{
  DadosEmitente().Regime = V;
  return *this;
}
IEmitenteBuilder& IEmitenteBuilder::UF(const QString& V)
{
  DadosEmitente().UF = V;
  return *this;
}
IEmitenteBuilder& IEmitenteBuilder::Municipio(const QString& V)
{
  DadosEmitente().CodMunicipio = V;
  return *this;
}

IDestinatarioBuilder& IDestinatarioBuilder::DestUF(const QString& V)
{
  DadosDestinatario().UF = V;
  return *this;
}
IDestinatarioBuilder& IDestinatarioBuilder::DestMunicipio(const QString& V)
{
  DadosDestinatario().CodMunicipio = V;
  return *this;
}
IDestinatarioBuilder& IDestinatarioBuilder::ConsumidorFinal(bool V)
{
  DadosDestinatario().ConsumidorFinal = V;
  return *this;
}
IDestinatarioBuilder& IDestinatarioBuilder::Contribuinte(bool V)
{
  DadosDestinatario().Contribuinte = V;
  return *this;
}

IOperacaoBuilder& IOperacaoBuilder::Documento(TTipoDocumento V)
{
  DadosOperacao().TipoDocumento = V;
  return *this;
}
IOperacaoBuilder& IOperacaoBuilder::Finalidade(TFinalidadeOperacao V)
{
  DadosOperacao().Finalidade = V;
  return *this;
}
IOperacaoBuilder& IOperacaoBuilder::Cfop(const QString& V)
{
  DadosOperacao().Cfop = V;
  return *this;
}
IOperacaoBuilder& IOperacaoBuilder::DataEmissao(TDateTime V)
{
  DadosOperacao().DataEmissao = V;
  return *this;
}
IOperacaoBuilder& IOperacaoBuilder::Interestadual(bool V)
{
  DadosOperacao().Interestadual = V;
  return *this;
}
IOperacaoBuilder& IOperacaoBuilder::Tributos(TTributos V)
{
  DadosOperacao().Tributos = V;
  return *this;
}

std::unique_ptr<TResultadoFiscal> TFiscalBuilder::Calcular()
{
  return TMotorFiscal::Executar(FItem, FEmit, FDest, FOp, FProvedor);
}

std::shared_ptr<IFiscalNav> NovoFiscalBuilder(RefProvedorRT AProvedor)
{
  return std::make_shared<TFiscalBuilder>(std::move(AProvedor));
}

} // namespace motorfiscal
