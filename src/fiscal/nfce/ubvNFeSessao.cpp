#include "fiscal/nfce/ubvNFeSessao.h"

namespace {
std::unique_ptr<TbvNFe>& Sessao()
{
  static std::unique_ptr<TbvNFe> s;
  return s;
}
} // namespace

TbvNFe& NFeSessao()
{
  auto& s = Sessao();
  if (!s) s = std::make_unique<TbvNFe>();
  return *s;
}

void LiberaNFeSessao()
{
  Sessao().reset();
}
