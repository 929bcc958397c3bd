#include "persistence/bvConexao.h"

#include <atomic>

namespace bv {

namespace {
std::atomic<db::Connection*> gPadrao{nullptr};
}

db::Connection* ConexaoPadrao()
{
  return gPadrao.load(std::memory_order_acquire);
}

void SetConexaoPadrao(db::Connection* aConnection)
{
  gPadrao.store(aConnection, std::memory_order_release);
}

db::Connection* ConexaoOuPadrao(db::Connection* aConnection, const QString& quem)
{
  if (aConnection) return aConnection;
  if (db::Connection* c = ConexaoPadrao()) return c;
  throw ESemConexao(QStringLiteral("Sem conexão com o banco de dados para %1: nenhuma conexão foi informada "
                                   "e a conexão padrão não foi definida")
                        .arg(quem));
}

} // namespace bv
