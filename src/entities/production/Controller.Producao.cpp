/*
 * Stores production runs, changes their status and deletes them together with their component
 * lines. A caller's connection is passed through every call, so the work joins whatever
 * transaction is open on it.
 */
#include "entities/production/Controller.Producao.h"

#include "entities/production/Controller.ProducaoProduto.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"

using namespace bv;
using T = TProducao;

ibvDAO<T> TController_Producao::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

void TController_Producao::Salvar(T& producao, db::Connection* conn)
{
  GetDao(conn)->InsertOrUpdate(producao, 0);
}

void TController_Producao::AtualizaStatus(int32_t codproducao, const QString& status, db::Connection* conn)
{
  GetDao(conn)->Update({CampoValor(&T::Status, status)}, {CampoValor(&T::Codproducao, codproducao)});
}

// The status test is part of the update's own condition, not a read beforehand. A second call for
// the same run matches no row and returns false.
bool TController_Producao::MarcaDesfeito(int32_t codproducao, db::Connection* conn)
{
  const QString desfeito = QStringLiteral("Desfeito");
  return GetDao(conn)->UpdateCondicional(
      {CampoValor(&T::Status, desfeito)},
      {CampoValor(&T::Codproducao, codproducao), CampoValor(&T::Status, desfeito, twDiferente)});
}

void TController_Producao::Excluir(int32_t codproducao, db::Connection* conn)
{
  // Resolved once, so that both deletes run on the connection that holds the transaction.
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_Producao"));
  // The lines first: they refer to their run.
  EmTransacao(c, [&] {
    TController_ProducaoProduto::ExcluirPorProducao(codproducao, c);
    GetDao(c)->Delete({CampoValor(&T::Codproducao, codproducao)}, 0);
  });
}
