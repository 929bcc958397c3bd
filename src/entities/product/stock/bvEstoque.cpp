/*
 * Wires the stock parts together on one connection and hands out the same part instances for as
 * long as the facade lives.
 */
#include "entities/product/stock/bvEstoque.h"

namespace {

class TbvEstoqueImpl final : public ibvEstoque {
public:
  explicit TbvEstoqueImpl(bv::db::Connection* conn)
      : FProducao(NovoEstoqueProducao(conn)), FEntrada(NovoEstoqueEntrada(FProducao, conn)),
        FSaida(NovoEstoqueSaida(FProducao, conn)), FOrdemProducao(NovoEstoqueOrdemProducao(FProducao, conn))
  {
  }
  std::shared_ptr<ibvEstoqueEntrada> Entrada() override { return FEntrada; }
  std::shared_ptr<ibvEstoqueSaida> Saida() override { return FSaida; }
  std::shared_ptr<ibvEstoqueOrdemProducao> OrdemProducao() override { return FOrdemProducao; }
  std::shared_ptr<ibvEstoqueProducao> Producao() override { return FProducao; }

private:
  // Must stay declared before the other parts: members are initialized in declaration order, and
  // the constructor passes this one to the other three.
  std::shared_ptr<ibvEstoqueProducao> FProducao;
  std::shared_ptr<ibvEstoqueEntrada> FEntrada;
  std::shared_ptr<ibvEstoqueSaida> FSaida;
  std::shared_ptr<ibvEstoqueOrdemProducao> FOrdemProducao;
};

} // namespace

std::shared_ptr<ibvEstoque> TbvEstoque::New(bv::db::Connection* conn)
{
  return std::make_shared<TbvEstoqueImpl>(conn);
}
