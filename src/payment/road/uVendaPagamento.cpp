#include "payment/road/uVendaPagamento.h"

#include "till/UPDV.h"

namespace {

class TVendaPagamentoPDV final : public IVendaPagamento {
public:
  bool FechaVenda(int codvenda, bool SemImpressao) override { return TPDV::FechaVenda(codvenda, SemImpressao); }
  void IdentificaClienteVenda(int codvenda) override { TPDV::IdentificaClienteVenda(codvenda); }
};

} // namespace

IVendaPagamento& VendaPagamentoPDV()
{
  static TVendaPagamentoPDV v;
  return v;
}
