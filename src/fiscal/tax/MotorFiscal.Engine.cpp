#include "fiscal/tax/MotorFiscal.Engine.h"

#include "fiscal/tax/MotorFiscal.Builder.h"
#include "fiscal/tax/MotorFiscal.Factory.h"

namespace motorfiscal {

std::unique_ptr<TResultadoFiscal> TMotorFiscal::Calcular(const TItemFiscal& Item,
                                                         const TPerfilFiscal& Emitente,
                                                         const TPerfilFiscal& Destinatario,
                                                         const TOperacaoFiscal& Operacao) const
{
  return Executar(Item, Emitente, Destinatario, Operacao, FProvedorRT);
}

std::unique_ptr<TResultadoFiscal> TMotorFiscal::Calcular(const TItemFiscal& Item,
                                                         const TPerfilFiscal& Emitente,
                                                         const TPerfilFiscal& Destinatario,
                                                         const TOperacaoFiscal& Operacao,
                                                         const TResultadoFiscal& Anteriores) const
{
  return Executar(Item, Emitente, Destinatario, Operacao, FProvedorRT, &Anteriores);
}

std::unique_ptr<TResultadoFiscal> TMotorFiscal::Executar(const TItemFiscal& Item,
                                                         const TPerfilFiscal& Emitente,
                                                         const TPerfilFiscal& Destinatario,
                                                         const TOperacaoFiscal& Operacao,
                                                         const RefProvedorRT& AProvedor,
                                                         const TResultadoFiscal* Anteriores)
{
  auto res = Anteriores ? std::make_unique<TResultadoFiscal>(*Anteriores) : std::make_unique<TResultadoFiscal>();
  const TContextoCalculo ctx(Item, Emitente, Destinatario, Operacao, *res, AProvedor);
  for (const Calculador& c : ObterCalculadores(Item, Emitente, Operacao))
    c->Calcular(ctx);
  return res;
}

std::shared_ptr<IFiscalNav> TMotorFiscal::NovoCalculo() const
{
  return NovoFiscalBuilder(FProvedorRT);
}

} // namespace motorfiscal
