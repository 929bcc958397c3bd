#include "support/fakes/bvFakeImpressoraRede.h"

namespace bvtest::fakes {

void FakeImpressoraRede::Serve(int fd)
{
  CanalSocket c(fd);
  QByteArray tudo, pendente;
  char b[256];
  for (int n; (n = c.Read(b, sizeof b)) > 0;) {
    tudo.append(b, n);
    pendente.append(b, n);
    for (const auto& [pedido, resposta] : Respostas)
      if (pendente.endsWith(pedido)) {
        c.Write(resposta);
        pendente.clear();
      }
  }
  Conexoes.Add(tudo);
}

} // namespace bvtest::fakes
