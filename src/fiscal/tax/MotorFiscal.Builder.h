#pragma once
// Fluent filling of the inputs of one tax calculation, ending in the engine's run:
//   motor.NovoCalculo()->Item().VProd(v).Cst("00").AliqICMS(a).Emitente().UF("MG").Calcular()
#include "fiscal/tax/MotorFiscal.Interfaces.h"

#include <functional>

namespace motorfiscal {

class IItemBuilder;
class IEmitenteBuilder;
class IDestinatarioBuilder;
class IOperacaoBuilder;

class IFiscalNav {
public:
  virtual ~IFiscalNav() = default;
  virtual IItemBuilder& Item() = 0;
  virtual IEmitenteBuilder& Emitente() = 0;
  virtual IDestinatarioBuilder& Destinatario() = 0;
  virtual IOperacaoBuilder& Operacao() = 0;
  // A new result of the engine over the inputs as they are now; owned by the caller.
  virtual std::unique_ptr<TResultadoFiscal> Calcular() = 0;
};

class IItemBuilder : public virtual IFiscalNav {
public:
  IItemBuilder& VProd(Currency V);
  IItemBuilder& Quantidade(Currency V);
  IItemBuilder& Frete(Currency V);
  IItemBuilder& Seguro(Currency V);
  IItemBuilder& Outras(Currency V);
  IItemBuilder& Desconto(Currency V);
  IItemBuilder& ImpostoImportacao(Currency V);
  IItemBuilder& Servico(Currency V);
  IItemBuilder& Origem(const QString& V);
  IItemBuilder& Cst(const QString& V);
  IItemBuilder& AliqICMS(Currency V);
  IItemBuilder& ReducaoICMS(Currency V);
  IItemBuilder& Desoneracao(int32_t AMotivo);
  IItemBuilder& BaseICMS(Currency V);
  IItemBuilder& DestacaICMSSimples(bool V);
  IItemBuilder& ICMSInformado(Currency V);
  IItemBuilder& STInformado(Currency V);
  IItemBuilder& FCP(Currency AAliq, bool ACalcula);
  IItemBuilder& MVA(Currency V);
  IItemBuilder& AliqInterestadual(Currency V);
  IItemBuilder& AliqInternaDestino(Currency V);
  IItemBuilder& FCPST(Currency V);
  IItemBuilder& AliqICMSST(Currency V);
  IItemBuilder& IPI(Currency AAliq);
  IItemBuilder& IPIPorUnidade(Currency AValorUnidade);
  IItemBuilder& ReducaoIPI(Currency V);
  IItemBuilder& CstIPI(const QString& V);
  IItemBuilder& Pis(const QString& ACst, Currency AAliq);
  IItemBuilder& Cofins(const QString& ACst, Currency AAliq);
  IItemBuilder& BasePisCofins(Currency V);
  IItemBuilder& AbaterICMSPisCofins(bool V);
  IItemBuilder& AliqISS(Currency V);
  IItemBuilder& CClassTrib(const QString& V);
  IItemBuilder& DescontoCondicional(Currency V);
  IItemBuilder& FreteCompoeBase(bool V);
  IItemBuilder& DiferimentoICMS(Currency APercentual);
  IItemBuilder& CredSimples(Currency APAliq);
  IItemBuilder& ReducaoBaseST(Currency V);
  IItemBuilder& DifalBaseDupla(bool V);
  IItemBuilder& AliqPisPorUnidade(Currency AVPorUnidade);
  IItemBuilder& AliqCofinsPorUnidade(Currency AVPorUnidade);
  IItemBuilder& RetPIS(Currency APAliq);
  IItemBuilder& RetCOFINS(Currency APAliq);
  IItemBuilder& RetCSLL(Currency APAliq);
  IItemBuilder& RetIRRF(Currency APAliq);
  IItemBuilder& MonofasicoICMS(Currency AQtde, Currency AAdRem);
  IItemBuilder& MonofasicoICMSReten(Currency AQtde, Currency AAdRem);
  IItemBuilder& MonofasicoICMSRet(Currency AQtde, Currency AAdRem);
  IItemBuilder& DiferimentoICMSMono(Currency APercentual);
  IItemBuilder& DeduzICMSProprioST(Currency APAliq);
  // Any other field of the item; an empty routine changes nothing.
  IItemBuilder& Bruto(const std::function<void(TItemFiscal&)>& AProc);

protected:
  virtual TItemFiscal& Dados() = 0;
};

class IEmitenteBuilder : public virtual IFiscalNav {
public:
  IEmitenteBuilder& Regime(TRegimeTributario V);
  IEmitenteBuilder& UF(const QString& V);
  IEmitenteBuilder& Municipio(const QString& V);

protected:
  virtual TPerfilFiscal& DadosEmitente() = 0;
};

class IDestinatarioBuilder : public virtual IFiscalNav {
public:
  IDestinatarioBuilder& DestUF(const QString& V);
  IDestinatarioBuilder& DestMunicipio(const QString& V);
  IDestinatarioBuilder& ConsumidorFinal(bool V);
  IDestinatarioBuilder& Contribuinte(bool V);

protected:
  virtual TPerfilFiscal& DadosDestinatario() = 0;
};

class IOperacaoBuilder : public virtual IFiscalNav {
public:
  IOperacaoBuilder& Documento(TTipoDocumento V);
  IOperacaoBuilder& Finalidade(TFinalidadeOperacao V);
  IOperacaoBuilder& Cfop(const QString& V);
  IOperacaoBuilder& DataEmissao(TDateTime V);
  IOperacaoBuilder& Interestadual(bool V);
  IOperacaoBuilder& Tributos(TTributos V);

protected:
  virtual TOperacaoFiscal& DadosOperacao() = 0;
};

class TFiscalBuilder final : public IItemBuilder,
                             public IEmitenteBuilder,
                             public IDestinatarioBuilder,
                             public IOperacaoBuilder {
public:
  explicit TFiscalBuilder(RefProvedorRT AProvedor) : FProvedor(std::move(AProvedor)) {}

  IItemBuilder& Item() override { return *this; }
  IEmitenteBuilder& Emitente() override { return *this; }
  IDestinatarioBuilder& Destinatario() override { return *this; }
  IOperacaoBuilder& Operacao() override { return *this; }
  std::unique_ptr<TResultadoFiscal> Calcular() override;

  const TItemFiscal& ItemFiscal() const { return FItem; }
  const TPerfilFiscal& PerfilEmitente() const { return FEmit; }
  const TPerfilFiscal& PerfilDestinatario() const { return FDest; }
  const TOperacaoFiscal& OperacaoFiscal() const { return FOp; }

protected:
  TItemFiscal& Dados() override { return FItem; }
  TPerfilFiscal& DadosEmitente() override { return FEmit; }
  TPerfilFiscal& DadosDestinatario() override { return FDest; }
  TOperacaoFiscal& DadosOperacao() override { return FOp; }

private:
  TItemFiscal FItem;
  TPerfilFiscal FEmit, FDest;
  TOperacaoFiscal FOp;
  RefProvedorRT FProvedor;
};

// A new builder over the provider, seen as its navigation.
std::shared_ptr<IFiscalNav> NovoFiscalBuilder(RefProvedorRT AProvedor);

} // namespace motorfiscal
