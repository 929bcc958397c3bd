#include "entities/production/Controller.ItensSaida.h"

#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;

namespace {

// Order and delivery items keep fewer stock columns than sale items.
struct Tabela {
  const char* nome;
  const char* documento;
  bool venda;
};

const Tabela& TabelaDe(TTipoMovimentacao tipo)
{
  static const Tabela venda{"produtovenda", "codvenda", true};
  static const Tabela pedido{"produtopedido", "codpedido", false};
  static const Tabela entrega{"produtoentrega", "codentrega", false};
  switch (tipo) {
  case TTipoMovimentacao::tmVenda: return venda;
  case TTipoMovimentacao::tmPedido: return pedido;
  case TTipoMovimentacao::tmEntrega: return entrega;
  default: throw Exception(QStringLiteral("Operação Não Suportada"));
  }
}

QString Colunas(const Tabela& t)
{
  QString s =
      QStringLiteral("sequencia, codproduto, %1 as codoperacao, quantidade, baixouestoque, codproducao, "
                     "quantidadeproduto, codbaixar, voltouestoque, quantidadebaixada")
          .arg(QString::fromLatin1(t.documento));
  if (t.venda) s += QStringLiteral(", codcfop, quantidadebaixar, codbaixarnoestoque, tipoproduto");
  return s;
}

TOperacaoSaida Le(db::Query& q, bool venda)
{
  TOperacaoSaida op;
  op.Sequencia = q.FieldByName(u"sequencia").AsInteger();
  op.CodProduto = q.FieldByName(u"codproduto").AsInteger();
  op.CodOperacao = q.FieldByName(u"codoperacao").AsInteger();
  op.Quantidade = q.FieldByName(u"quantidade").AsFloat();
  op.BaixouEstoque = q.FieldByName(u"baixouestoque").AsBoolean();
  op.CodProducao = q.FieldByName(u"codproducao").AsInteger();
  op.QuantidadeBaixar = q.FieldByName(u"quantidadeproduto").AsFloat();
  op.CodBaixar = q.FieldByName(u"codbaixar").AsInteger();
  op.VoltouEstoque = q.FieldByName(u"voltouestoque").AsBoolean();
  if (!q.FieldByName(u"quantidadebaixada").IsNull())
    op.QuantidadeBaixada = q.FieldByName(u"quantidadebaixada").AsFloat();
  if (venda) {
    op.CodCfop = q.FieldByName(u"codcfop").AsInteger();
    op.QuantidadeProduto = q.FieldByName(u"quantidadebaixar").AsFloat();
    op.CodBaixarNoEstoque = q.FieldByName(u"codbaixarnoestoque").AsInteger();
    op.TipoProduto = q.FieldByName(u"tipoproduto").AsString();
  }
  return op;
}

db::Connection* Conn(db::Connection* conn)
{
  return ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida"));
}

} // namespace

bool TController_ItensSaida::Serve(TTipoMovimentacao tipo)
{
  return tipo == TTipoMovimentacao::tmVenda || tipo == TTipoMovimentacao::tmPedido ||
         tipo == TTipoMovimentacao::tmEntrega;
}

TOperacaoSaida TController_ItensSaida::GetOperacaoSaida(TTipoMovimentacao tipo, int32_t sequencia,
                                                        db::Connection* conn)
{
  const Tabela& t = TabelaDe(tipo);
  db::Query q(Conn(conn));
  q.SetSQL(QStringLiteral("select %1 from %2 where sequencia = :sequencia limit 1 for update")
               .arg(Colunas(t), QString::fromLatin1(t.nome)));
  q.ParamByName(u"sequencia").SetAsInteger(sequencia);
  q.Open();
  return q.IsEmpty() ? TOperacaoSaida{} : Le(q, t.venda);
}

TOperacoesSaida TController_ItensSaida::GetOperacoesSaida(TTipoMovimentacao tipo, int32_t codoperacao,
                                                          db::Connection* conn)
{
  const Tabela& t = TabelaDe(tipo);
  db::Query q(Conn(conn));
  q.SetSQL(QStringLiteral("select %1 from %2 where %3 = :codoperacao order by sequencia for update")
               .arg(Colunas(t), QString::fromLatin1(t.nome), QString::fromLatin1(t.documento)));
  q.ParamByName(u"codoperacao").SetAsInteger(codoperacao);
  q.Open();
  TOperacoesSaida r;
  for (q.First(); !q.Eof(); q.Next())
    r.push_back(Le(q, t.venda));
  return r;
}

void TController_ItensSaida::AtualizaDadosEstoque(TTipoMovimentacao tipo, const TOperacaoSaida& op,
                                                  db::Connection* conn)
{
  const Tabela& t = TabelaDe(tipo);
  db::Query q(Conn(conn));
  QString sql = QStringLiteral("update %1 set baixouestoque = :baixouestoque, codproducao = :codproducao, "
                               "quantidadeproduto = :quantidadeproduto, codbaixar = :codbaixar, "
                               "voltouestoque = :voltouestoque, quantidadebaixada = :quantidadebaixada")
                    .arg(QString::fromLatin1(t.nome));
  if (t.venda)
    sql += QStringLiteral(", quantidadebaixar = :quantidadebaixar, codbaixarnoestoque = :codbaixarnoestoque, "
                          "tipoproduto = :tipoproduto");
  sql += QStringLiteral(" where sequencia = :sequencia");
  q.SetSQL(sql);
  q.ParamByName(u"baixouestoque").SetAsBoolean(op.BaixouEstoque);
  auto& prod = q.ParamByName(u"codproducao");
  prod.SetAsInteger(op.CodProducao);
  if (op.CodProducao <= 0) prod.Clear(); // no run: null, as the reference column takes it
  q.ParamByName(u"quantidadeproduto").SetAsFloat(op.QuantidadeBaixar);
  q.ParamByName(u"codbaixar").SetAsInteger(op.CodBaixar);
  q.ParamByName(u"voltouestoque").SetAsBoolean(op.VoltouEstoque);
  auto& baixada = q.ParamByName(u"quantidadebaixada");
  baixada.SetAsFloat(op.QuantidadeBaixada.value_or(0));
  if (!op.QuantidadeBaixada) baixada.Clear();
  if (t.venda) {
    q.ParamByName(u"quantidadebaixar").SetAsFloat(op.QuantidadeProduto);
    q.ParamByName(u"codbaixarnoestoque").SetAsInteger(op.CodBaixarNoEstoque);
    q.ParamByName(u"tipoproduto").SetAsString(op.TipoProduto);
  }
  q.ParamByName(u"sequencia").SetAsInteger(op.Sequencia);
  q.ExecSQL();
}
