#include "payment/road/uVendaPagamento.h"

#include "till/UPDV.h"

namespace {

class TVendaPagamentoPDV final : public IVendaPagamento {
public:
  bool FechaVenda(int codvenda, bool SemImpressao, int& Emitida) override
  {
    return TPDV::FechaVenda(codvenda, SemImpressao, &Emitida);
  }
  void IdentificaClienteVenda(int codvenda) override { TPDV::IdentificaClienteVenda(codvenda); }
};

} // namespace

IVendaPagamento& VendaPagamentoPDV()
{
  static TVendaPagamentoPDV v;
  return v;
}
