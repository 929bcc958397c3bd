#include "frame/bvEstacaoFrame.h"

#include "frame/bvGanchos.h"
#include "frame/uDM1.h"

namespace bv::frame {

namespace {

// The main data module's datasets and state (used only while the module exists).
class TEstacaoModulo final : public IEstacaoFrame {
public:
  bv::db::Connection& Conexao() override { return *Dm().GetConn(); }
  bv::db::Query& LinhaCaixa() override { return Dm().QCaixa; }
  bool& TecladoMouseBloqueado() override { return Dm().TecladoMouseBloqueado; }
  void SetFuncionarioLiberacao(int32_t CodFuncionario) override
  {
    Dm().CodFuncionarioLiberacao = CodFuncionario;
  }

private:
  static TDM1& Dm() { return *DM1; }
};

} // namespace

IEstacaoFrame* EstacaoFrame()
{
  if (bv::ganchos::EstacaoInstalada) {
    if (IEstacaoFrame* e = bv::ganchos::EstacaoInstalada()) return e;
  }
  if (!DM1) return nullptr;
  static TEstacaoModulo modulo;
  return &modulo;
}

} // namespace bv::frame
