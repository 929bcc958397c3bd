#pragma once
// A card-payment client that counts what a settings window asks of it; it makes no payment.
#include "frame/uTEfApiIntf.h"

#include <memory>
#include <stdexcept>

namespace bvtest {

class TefContado final : public ibvTefApi {
public:
  int inicializa = 0, administrativas = 0;
  bool Inicializa() override
  {
    ++inicializa;
    return true;
  }
  void FuncoesAdministrativas() override { ++administrativas; }
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento&, double, const QString&) override
  {
    throw std::runtime_error("não usado");
  }
  std::unique_ptr<TRespostaTEF> Cancelamento(int) override { throw std::runtime_error("não usado"); }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override { throw std::runtime_error("não usado"); }
};

} // namespace bvtest
