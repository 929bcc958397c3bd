#include "entities/product/Controller.LoteProdutoVendaNF.h"

#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/Query.h"

#include <algorithm>

using namespace bv;
using T = TLoteProdutoVendaNF;

ibvDAO<T> TController_LoteProdutoVendaNF::GetDao(db::Connection* conn)
{
  return NewDAO<T>(conn, true);
}

std::unique_ptr<TObjectList<T>>
TController_LoteProdutoVendaNF::GetLotesItem(int32_t codvenda, int32_t sequencia, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Sequenciaprodutovenda, sequencia)
      .AddWhere(&T::Codvenda, codvenda)
      .AddWhere(&T::Cancelado, false)
      .Order(&T::Codloteprodutovendanf)
      .Find(0);
  return dao->ItensCopia();
}

ibvDAO<T> TController_LoteProdutoVendaNF::DaoLotesVenda(int32_t codvenda, db::Connection* conn)
{
  auto dao = GetDao(conn);
  dao->AddWhere(&T::Codvenda, codvenda).AddWhere(&T::Cancelado, false).Order(&T::Codloteprodutovendanf);
  return dao;
}

std::unique_ptr<TObjectList<T>> TController_LoteProdutoVendaNF::GetLotesVenda(int32_t codvenda, db::Connection* conn)
{
  auto dao = DaoLotesVenda(codvenda, conn);
  dao->Find(0);
  return dao->ItensCopia();
}

bool TController_LoteProdutoVendaNF::CancelaLoteProdutoVenda(int32_t codloteprodutovendanf,
                                                             db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_LoteProdutoVendaNF"));
  return EmTransacao(c, [&] {
    db::Query q(c);
    // The row is locked first, so a second till cancelling it at once sees its units already given back.
    q.SetSQL(QStringLiteral("select codloteproduto, coalesce(qlote, 0) as qlote, coalesce(voltouestoque, false) "
                            "as voltou from loteprodutovendanf where codloteprodutovendanf = :cod for update"));
    q.ParamByName(u"cod").SetAsInteger(codloteprodutovendanf);
    q.Open();
    if (q.IsEmpty()) return false;
    const bool pendente = !q.FieldByName(QStringLiteral("voltou")).AsBoolean();
    const bool temLote = !q.FieldByName(QStringLiteral("codloteproduto")).IsNull();
    const int32_t lote = q.FieldByName(QStringLiteral("codloteproduto")).AsInteger();
    const double qlote = q.FieldByName(QStringLiteral("qlote")).AsFloat();
    q.Close();
    const bool voltou = !pendente || (temLote && VoltaQuantidadeLote(lote, qlote, c));
    db::Query u(c);
    u.SetSQL(QStringLiteral("update loteprodutovendanf set cancelado = true, voltouestoque = :voltou "
                            "where codloteprodutovendanf = :cod"));
    u.ParamByName(u"voltou").SetAsBoolean(voltou);
    u.ParamByName(u"cod").SetAsInteger(codloteprodutovendanf);
    u.ExecSQL();
    return pendente;
  });
}

void TController_LoteProdutoVendaNF::BaixaQuantidadeLote(int32_t codloteproduto, double quantidade,
                                                         db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_LoteProdutoVendaNF")));
  q.SetSQL(QStringLiteral("update loteproduto set quantidadelote = coalesce(quantidadelote, 0) -:quantidade "
                          "where codloteproduto=:codloteproduto"));
  q.ParamByName(u"quantidade").SetAsFloat(quantidade);
  q.ParamByName(u"codloteproduto").SetAsInteger(codloteproduto);
  q.ExecSQL();
}

bool TController_LoteProdutoVendaNF::VoltaQuantidadeLote(int32_t codloteproduto, double quantidade,
                                                         db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_LoteProdutoVendaNF"));
  try {
    // A unit of its own (a savepoint inside the caller's transaction): a failure undoes only this statement.
    EmTransacao(c, [&] {
      db::Query q(c);
      q.SetSQL(QStringLiteral("update loteproduto set quantidadelote = coalesce(quantidadelote, 0) +:quantidade "
                              "where codloteproduto=:codloteproduto"));
      q.ParamByName(u"quantidade").SetAsFloat(quantidade);
      q.ParamByName(u"codloteproduto").SetAsInteger(codloteproduto);
      q.ExecSQL();
    });
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

int32_t TController_LoteProdutoVendaNF::GravaLoteVendido(int32_t codproduto, int32_t codvenda, int32_t codpedidovenda,
                                                         int32_t sequencia, int32_t codloteproduto, double qlote,
                                                         db::Connection* conn)
{
  db::Connection* c = ConexaoOuPadrao(conn, QStringLiteral("TController_LoteProdutoVendaNF"));
  return EmTransacao(c, [&] {
    // The balance may go below zero where the stock lags behind the shelf.
    BaixaQuantidadeLote(codloteproduto, qlote, c);
    db::Query q(c);
    q.SetSQL(QStringLiteral(
        "insert into loteprodutovendanf (codproduto, codvenda, codpedidovenda, sequenciaprodutovenda, codloteproduto, "
        "nlote, dfab, dval, qlote, cancelado) select :codproduto, nullif(:codvenda, 0), nullif(:codpedidovenda, 0), "
        ":sequencia, b.codloteproduto, b.numerolote, b.datacompra, b.datavalidade, :qlote, false from loteproduto b "
        "where b.codloteproduto = :codloteproduto returning codloteprodutovendanf"));
    q.ParamByName(u"qlote").SetAsFloat(qlote);
    q.ParamByName(u"codloteproduto").SetAsInteger(codloteproduto);
    q.ParamByName(u"codproduto").SetAsInteger(codproduto);
    q.ParamByName(u"codvenda").SetAsInteger(std::max(codvenda, 0));
    q.ParamByName(u"codpedidovenda").SetAsInteger(std::max(codpedidovenda, 0));
    q.ParamByName(u"sequencia").SetAsInteger(sequencia);
    q.Open();
    return q.IsEmpty() ? int32_t(0) : int32_t(q.Fields(0).AsInteger());
  });
}
