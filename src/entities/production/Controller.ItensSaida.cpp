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

// The stock columns of the item table, each name after `alias` ("i." or nothing).
QString Colunas(const Tabela& t, QLatin1StringView alias = {})
{
  QStringList nomes{QStringLiteral("sequencia"), QStringLiteral("codproduto"),
                    QString::fromLatin1(t.documento) + QStringLiteral(" as codoperacao"),
                    QStringLiteral("quantidade"), QStringLiteral("baixouestoque"), QStringLiteral("codproducao"),
                    QStringLiteral("quantidadeproduto"), QStringLiteral("codbaixar"),
                    QStringLiteral("voltouestoque"), QStringLiteral("quantidadebaixada")};
  if (t.venda)
    nomes << QStringLiteral("codcfop") << QStringLiteral("quantidadebaixar") << QStringLiteral("codbaixarnoestoque")
          << QStringLiteral("tipoproduto");
  for (QString& n : nomes)
    n.prepend(alias);
  return nomes.join(QStringLiteral(", "));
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
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  q.SetSQL(QStringLiteral("select %1 from %2 where sequencia = :sequencia limit 1 for update")
               .arg(Colunas(t), QString::fromLatin1(t.nome)));
  q.ParamByName(u"sequencia").SetAsInteger(sequencia);
  q.Open();
  return q.IsEmpty() ? TOperacaoSaida{} : Le(q, t.venda);
}

TItemSaidaEstoque TController_ItensSaida::GetItemSaidaEstoque(TTipoMovimentacao tipo, int32_t sequencia,
                                                              db::Connection* conn)
{
  const Tabela& t = TabelaDe(tipo);
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  q.SetSQL(QStringLiteral("select %1, %2 as naoaltera, p.codproduto as produto_codigo, p.tipo as produto_tipo, "
                          "p.permitivendernegativo as produto_negativo, p.quantidade as produto_saldo from %3 i "
                          "left join produto p on p.codproduto = i.codproduto where i.sequencia = :sequencia "
                          "limit 1 for update of i")
               .arg(Colunas(t, QLatin1StringView("i.")),
                    t.venda ? QStringLiteral("case when coalesce(i.codcfop, 0) = 0 then false else (select "
                                             "coalesce(c.naoalteraestoque, false) from cfop c where c.codcfop = "
                                             "i.codcfop limit 1) end")
                            : QStringLiteral("false"),
                    QString::fromLatin1(t.nome)));
  q.ParamByName(u"sequencia").SetAsInteger(sequencia);
  q.Open();
  TItemSaidaEstoque r;
  r.NaoAlteraEstoque = false;
  if (q.IsEmpty()) return r;
  r.Op = Le(q, t.venda);
  if (q.FieldByName(u"naoaltera").IsNull())
    r.NaoAlteraEstoque.reset();
  else
    r.NaoAlteraEstoque = q.FieldByName(u"naoaltera").AsBoolean();
  r.ProdutoCodigo = q.FieldByName(u"produto_codigo").AsInteger();
  r.ProdutoTipo = q.FieldByName(u"produto_tipo").AsString();
  r.ProdutoPermiteNegativo = q.FieldByName(u"produto_negativo").AsBoolean();
  r.ProdutoSaldo = q.FieldByName(u"produto_saldo").AsFloat();
  return r;
}

TOperacoesSaida TController_ItensSaida::GetOperacoesSaida(TTipoMovimentacao tipo, int32_t codoperacao,
                                                          db::Connection* conn)
{
  const Tabela& t = TabelaDe(tipo);
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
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
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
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

// The lock comes first (i), then the balance moves (s) under its conditions, evaluated on the balance row
// as the update finds it, and only then are the flags written (u): the order of the general stock-out,
// so two tills moving one item or one product take turns the same way.
TBaixaPropria TController_ItensSaida::BaixaPropria(TTipoMovimentacao tipo, int32_t sequencia,
                                                   db::Connection* conn)
{
  const Tabela& t = TabelaDe(tipo);
  const QString nome = QString::fromLatin1(t.nome);
  QString sql =
      QStringLiteral(
          "with i as (select sequencia, codproduto, round(coalesce(quantidade, 0), 4) as quantidade, "
          "baixouestoque, %2 as codcfop from %1 where sequencia = :sequencia limit 1 for update), "
          "a as (select i.*, %3 as controla, case when i.codcfop = 0 then false else (select "
          "coalesce(c.naoalteraestoque, false) from cfop c where c.codcfop = i.codcfop limit 1) end as naoaltera "
          "from i), "
          "s as (update produto p set quantidade = round(coalesce(p.quantidade, 0), 4) - a.quantidade from a "
          "where p.codproduto = a.codproduto and not a.baixouestoque and a.controla and not a.naoaltera and "
          "(coalesce(p.tipo, '') not in (:baixar, :acrescimo, :composto) or round(coalesce(p.quantidade, 0), 4) "
          ">= a.quantidade) returning p.codproduto), "
          "u as (update %1 v set baixouestoque = true, codproducao = null, quantidadeproduto = 0, codbaixar = 0, "
          "voltouestoque = false, quantidadebaixada = a.quantidade%4 from a where v.sequencia = a.sequencia and "
          "exists (select 1 from s) returning v.sequencia) "
          "select a.baixouestoque, a.controla, a.naoaltera, exists (select 1 from u) as moveu from a")
          .arg(nome, t.venda ? QStringLiteral("coalesce(codcfop, 0)") : QStringLiteral("0"),
               t.venda ? QStringLiteral("true")
                       : QStringLiteral("(select coalesce(c.utilizarbaixaestoquerestaurante, false) from "
                                        "configuracao c limit 1)"),
               t.venda ? QStringLiteral(", quantidadebaixar = 0, codbaixarnoestoque = 0, tipoproduto = :vazio")
                       : QString());
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  q.SetSQL(sql);
  q.ParamByName(u"sequencia").SetAsInteger(sequencia);
  // The kinds whose own balance gives only when it covers (TSaldoProduto::TipoProduto's texts).
  q.ParamByName(u"baixar").SetAsString(QStringLiteral("Produto Baixar"));
  q.ParamByName(u"acrescimo").SetAsString(QStringLiteral("Acréscimo"));
  q.ParamByName(u"composto").SetAsString(QStringLiteral("Composto"));
  if (t.venda) q.ParamByName(u"vazio").SetAsString(QString());
  q.Open();
  TBaixaPropria r;
  if (q.IsEmpty()) return r;
  r.Existe = true;
  r.Baixou = q.FieldByName(u"baixouestoque").AsBoolean();
  r.Moveu = q.FieldByName(u"moveu").AsBoolean();
  if (!q.FieldByName(u"controla").IsNull()) r.Controla = q.FieldByName(u"controla").AsBoolean();
  if (!q.FieldByName(u"naoaltera").IsNull()) r.NaoAlteraEstoque = q.FieldByName(u"naoaltera").AsBoolean();
  return r;
}
