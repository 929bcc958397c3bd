#pragma once
// The rule provider, the calculation context and the calculator interface of the tax engine.

#include "fiscal/tax/MotorFiscal.Model.Empresa.h"
#include "fiscal/tax/MotorFiscal.Model.Operacao.h"
#include "fiscal/tax/MotorFiscal.Model.Produto.h"
#include "fiscal/tax/MotorFiscal.Model.Resultado.h"

#include <memory>

namespace motorfiscal {

class IProvedorRegrasRT {
public:
  virtual ~IProvedorRegrasRT() = default;
  virtual TRegraCST ObterCST(const QString& ACst) = 0;
  virtual TRegraClassTrib ObterClassTrib(const QString& ACClassTrib) = 0;
  virtual TAliquotasRT ObterAliquotasVigentes(TDateTime AData, const QString& AUFDest,
                                              const QString& ACodMunDest) = 0;
};
using RefProvedorRT = std::shared_ptr<IProvedorRegrasRT>;

class IContextoCalculo {
public:
  virtual ~IContextoCalculo() = default;
  virtual const TItemFiscal& Item() const = 0;
  virtual const TPerfilFiscal& Emitente() const = 0;
  virtual const TPerfilFiscal& Destinatario() const = 0;
  virtual const TOperacaoFiscal& Operacao() const = 0;
  virtual TResultadoFiscal& Resultado() const = 0;
  virtual IProvedorRegrasRT* ProvedorRT() const = 0;
};

class ITributoCalculavel {
public:
  virtual ~ITributoCalculavel() = default;
  virtual void Calcular(const IContextoCalculo& Ctx) = 0;
  // The class name, for logs and tests.
  virtual const char* Nome() const = 0;
};
using Calculador = std::shared_ptr<ITributoCalculavel>;

} // namespace motorfiscal
