#pragma once
// The tax engine: runs the calculators of the selected taxes over one item.

#include "fiscal/tax/MotorFiscal.Interfaces.h"

namespace motorfiscal {

class IFiscalNav;

class TContextoCalculo final : public IContextoCalculo {
public:
  TContextoCalculo(const TItemFiscal& AItem, const TPerfilFiscal& AEmit, const TPerfilFiscal& ADest,
                   const TOperacaoFiscal& AOp, TResultadoFiscal& ARes, RefProvedorRT AProv)
      : FItem(AItem), FEmit(AEmit), FDest(ADest), FOp(AOp), FRes(ARes), FProv(std::move(AProv))
  {
  }
  const TItemFiscal& Item() const override { return FItem; }
  const TPerfilFiscal& Emitente() const override { return FEmit; }
  const TPerfilFiscal& Destinatario() const override { return FDest; }
  const TOperacaoFiscal& Operacao() const override { return FOp; }
  TResultadoFiscal& Resultado() const override { return FRes; }
  IProvedorRegrasRT* ProvedorRT() const override { return FProv.get(); }

private:
  const TItemFiscal& FItem;
  const TPerfilFiscal& FEmit;
  const TPerfilFiscal& FDest;
  const TOperacaoFiscal& FOp;
  TResultadoFiscal& FRes;
  RefProvedorRT FProv;
};

class TMotorFiscal {
public:
  explicit TMotorFiscal(RefProvedorRT AProvedorRT) : FProvedorRT(std::move(AProvedorRT)) {}

  std::unique_ptr<TResultadoFiscal> Calcular(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                                             const TPerfilFiscal& Destinatario,
                                             const TOperacaoFiscal& Operacao) const;
  // The same, the result starting from the amounts the caller already has (the item's own ICMS, FCP, PIS,
  // COFINS, ISS ... as its document carries them), as if their calculators had run before: the taxes
  // selected are computed on top of them, and the reform's base takes them out.
  std::unique_ptr<TResultadoFiscal> Calcular(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                                             const TPerfilFiscal& Destinatario, const TOperacaoFiscal& Operacao,
                                             const TResultadoFiscal& Anteriores) const;
  static std::unique_ptr<TResultadoFiscal> Executar(const TItemFiscal& Item, const TPerfilFiscal& Emitente,
                                                    const TPerfilFiscal& Destinatario,
                                                    const TOperacaoFiscal& Operacao,
                                                    const RefProvedorRT& AProvedor,
                                                    const TResultadoFiscal* Anteriores = nullptr);
  // A new input builder over the engine's provider.
  std::shared_ptr<IFiscalNav> NovoCalculo() const;

private:
  RefProvedorRT FProvedorRT;
};

} // namespace motorfiscal
