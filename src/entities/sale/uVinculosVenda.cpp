#include "entities/sale/uVinculosVenda.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"

using namespace bv;

namespace bv::venda::vinculos {

namespace {

struct Parametro {
  const char16_t* nome;
  int32_t valor;
};

int64_t Executa(db::Connection* conn, const QString& sql, std::initializer_list<Parametro> params)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("Vínculos da venda")));
  q.SetSQL(sql);
  for (const auto& p : params)
    q.ParamByName(QStringView(p.nome)).SetAsInteger(p.valor);
  return q.ExecSQL();
}

} // namespace

void ExcluirChequesPorPagamento(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  Executa(conn,
          QStringLiteral("delete from cheque where codvenda = :codvenda and codpgtomovimentoecf = :codpgto"),
          {{u"codvenda", Pagamento.Codvenda}, {u"codpgto", Pagamento.Codpgtomovimentoecf}});
}

void DesvincularCheques(const TPgtoVenda& Pagamento, db::Connection* conn)
{
  Executa(conn,
          QStringLiteral("update cheque set codvenda = null, codpgtomovimentoecf = null "
                         "where codvenda = :codvenda and codpgtomovimentoecf = :codpgto"),
          {{u"codvenda", Pagamento.Codvenda}, {u"codpgto", Pagamento.Codpgtomovimentoecf}});
}

void TransferirCheques(int32_t CodPgtoNovo, int32_t CodPgtoAntigo, int32_t CodVendaNova, db::Connection* conn)
{
  Executa(conn,
          QStringLiteral("update cheque set codvenda = :codvenda, codpgtomovimentoecf = :novo "
                         "where codpgtomovimentoecf = :antigo"),
          {{u"codvenda", CodVendaNova}, {u"novo", CodPgtoNovo}, {u"antigo", CodPgtoAntigo}});
}

QString StatusNFCe(int32_t codvenda, db::Connection* conn)
{
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("Vínculos da venda")));
  q.SetSQL(QStringLiteral("select status from nfce where codvenda = :codvenda limit 1"));
  q.ParamByName(u"codvenda").SetAsInteger(codvenda);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString();
}

} // namespace bv::venda::vinculos
