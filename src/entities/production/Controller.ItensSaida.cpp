/*
 * Reads, locks and writes back the stock fields of sale, order and delivery items, hiding the
 * differences between their three tables. TabelaDe picks the table, Colunas builds its select
 * list, and the rows pass through TLinhaItemSaida into a TOperacaoSaida. The general stock-out
 * reads an item with a row lock, moves the balances elsewhere and returns through
 * AtualizaDadosEstoque, so all of that has to run in one transaction for the lock to hold.
 * BaixaPropria does the whole round in a single statement when the item's own product gives.
 */
#include "entities/production/Controller.ItensSaida.h"

#include "persistence/bvConexao.h"
#include "persistence/bvLinha.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exceptions.h"

using namespace bv;

namespace {

// Order and delivery items keep fewer stock columns than sale items. An order line's readers see only lines
// whose product row exists (its record joins the product), and its link to another product is a reference
// written as null when 0.
struct TabelaItens {
  // Goes into the statements as text, because an identifier cannot be a bound parameter; the
  // values come only from the constants in TabelaDe.
  const char* nome;
  // The column holding the document's code, which differs by table.
  const char* documento;
  // Whether the table also has codcfop, quantidadebaixar, codbaixarnoestoque and tipoproduto.
  bool venda;
  bool pedido = false;
};

// A kind without an item table throws here, before any statement is built. The entries are static,
// so the returned reference stays valid.
const TabelaItens& TabelaDe(TTipoMovimentacao tipo)
{
  static const TabelaItens venda{"produtovenda", "codvenda", true};
  static const TabelaItens pedido{"produtopedido", "codpedido", false, true};
  static const TabelaItens entrega{"produtoentrega", "codentrega", false};
  switch (tipo) {
  case TTipoMovimentacao::tmVenda: return venda;
  case TTipoMovimentacao::tmPedido: return pedido;
  case TTipoMovimentacao::tmEntrega: return entrega;
  default: throw Exception(QStringLiteral("Operação Não Suportada"));
  }
}

// The stock columns of the item table in their fixed order, each name after `alias` ("i." or nothing); what
// the own product gave last.
QString Colunas(const TabelaItens& t, QLatin1StringView alias = {})
{
  // Renamed to codoperacao so that one row type serves the three tables.
  const QString documento = QString::fromLatin1(t.documento) + QStringLiteral(" as codoperacao");
  QStringList nomes =
      t.venda ? QStringList{QStringLiteral("sequencia"),     QStringLiteral("codproduto"),
                            documento,                       QStringLiteral("codcfop"),
                            QStringLiteral("quantidade"),    QStringLiteral("baixouestoque"),
                            QStringLiteral("codproducao"),   QStringLiteral("quantidadebaixar"),
                            QStringLiteral("codbaixar"),     QStringLiteral("voltouestoque"),
                            QStringLiteral("quantidadeproduto"), QStringLiteral("codbaixarnoestoque"),
                            QStringLiteral("tipoproduto")}
              : QStringList{QStringLiteral("sequencia"),     QStringLiteral("codproduto"),
                            documento,                       QStringLiteral("quantidade"),
                            QStringLiteral("baixouestoque"), QStringLiteral("codproducao"),
                            QStringLiteral("quantidadeproduto"), QStringLiteral("codbaixar"),
                            QStringLiteral("voltouestoque")};
  nomes << QStringLiteral("quantidadebaixada");
  // The alias goes in front of the whole entry, so "i." turns "codvenda as codoperacao" into
  // "i.codvenda as codoperacao" and the result name stays the same. This works only while each
  // entry starts with a plain column name.
  for (QString& n : nomes)
    n.prepend(alias);
  return nomes.join(QStringLiteral(", "));
}

// The stock columns of an item row, named as Colunas selects them; a sale item's four last only on sales.
struct TLinhaItemSaida final : TbvEntidade {
  BV_ENTIDADE
  int32_t Sequencia = 0;
  int32_t Codproduto = 0;
  int32_t Codoperacao = 0;
  double Quantidade = 0;
  bool Baixouestoque = false;
  int32_t Codproducao = 0;
  double Quantidadeproduto = 0;
  int32_t Codbaixar = 0;
  bool Voltouestoque = false;
  // Null and 0 differ here: null means the amount was not recorded, and the give-back then uses
  // the item's quantity, while 0 means the own product gave nothing.
  Nullable<double> Quantidadebaixada;
  int32_t Codcfop = 0;
  double Quantidadebaixar = 0;
  int32_t Codbaixarnoestoque = 0;
  QString Tipoproduto;

  TOperacaoSaida Operacao() const
  {
    TOperacaoSaida op;
    op.Sequencia = Sequencia;
    op.CodProduto = Codproduto;
    op.CodOperacao = Codoperacao;
    op.Quantidade = Quantidade;
    op.BaixouEstoque = Baixouestoque;
    op.CodProducao = Codproducao;
    // The two quantities cross over: column quantidadeproduto holds the total taken from the
    // linked product, and column quantidadebaixar the quantity per unit. With 0.5 per unit and 3
    // sold, quantidadeproduto is 1.5 and quantidadebaixar 0.5. AtualizaDadosEstoque crosses them
    // the same way, so a change to one side must be made on the other, or the give-back would
    // return the wrong amount. Orders and deliveries lack quantidadebaixar but still keep the
    // total.
    op.QuantidadeBaixar = Quantidadeproduto;
    op.CodBaixar = Codbaixar;
    op.VoltouEstoque = Voltouestoque;
    if (Quantidadebaixada.HasValue()) op.QuantidadeBaixada = Quantidadebaixada.Value();
    op.CodCfop = Codcfop;
    op.QuantidadeProduto = Quantidadebaixar;
    op.CodBaixarNoEstoque = Codbaixarnoestoque;
    op.TipoProduto = Tipoproduto;
    return op;
  }
};

// The CFOP's flag and the product's row beside an item (GetItemSaidaEstoque).
struct TLinhaProdutoSaida final : TbvEntidade {
  BV_ENTIDADE
  Nullable<bool> Naoaltera;
  int32_t Produtocodigo = 0;
  QString Produtotipo;
  bool Produtonegativo = false;
  double Produtosaldo = 0;
};

// What BaixaPropria's statement found and did.
struct TLinhaBaixaPropria final : TbvEntidade {
  BV_ENTIDADE
  bool Baixouestoque = false;
  bool Moveu = false;
  // Null when the settings table has no row, since the subselect then finds nothing.
  Nullable<bool> Controla;
  // Null when the item names a CFOP that has no row.
  Nullable<bool> Naoaltera;
};

} // namespace

// Each member has to match a result name of Colunas, including the codoperacao alias.
const EntityMeta& TLinhaItemSaida::Meta()
{
  static const EntityMeta& m = entity<TLinhaItemSaida>("Controller.ItensSaida.TLinhaItemSaida")
                                   .prop(BV_MEMBRO(Sequencia))
                                   .prop(BV_MEMBRO(Codproduto))
                                   .prop(BV_MEMBRO(Codoperacao))
                                   .prop(BV_MEMBRO(Quantidade))
                                   .prop(BV_MEMBRO(Baixouestoque))
                                   .prop(BV_MEMBRO(Codproducao))
                                   .prop(BV_MEMBRO(Quantidadeproduto))
                                   .prop(BV_MEMBRO(Codbaixar))
                                   .prop(BV_MEMBRO(Voltouestoque))
                                   .prop(BV_MEMBRO(Quantidadebaixada))
                                   .prop(BV_MEMBRO(Codcfop))
                                   .prop(BV_MEMBRO(Quantidadebaixar))
                                   .prop(BV_MEMBRO(Codbaixarnoestoque))
                                   .prop(BV_MEMBRO(Tipoproduto))
                                   .build();
  return m;
}

// These members match the aliases that GetItemSaidaEstoque adds after the item's own columns.
const EntityMeta& TLinhaProdutoSaida::Meta()
{
  static const EntityMeta& m = entity<TLinhaProdutoSaida>("Controller.ItensSaida.TLinhaProdutoSaida")
                                   .prop(BV_MEMBRO(Naoaltera))
                                   .prop(BV_MEMBRO(Produtocodigo))
                                   .prop(BV_MEMBRO(Produtotipo))
                                   .prop(BV_MEMBRO(Produtonegativo))
                                   .prop(BV_MEMBRO(Produtosaldo))
                                   .build();
  return m;
}

// These members match the final select of BaixaPropria.
const EntityMeta& TLinhaBaixaPropria::Meta()
{
  static const EntityMeta& m = entity<TLinhaBaixaPropria>("Controller.ItensSaida.TLinhaBaixaPropria")
                                   .prop(BV_MEMBRO(Baixouestoque))
                                   .prop(BV_MEMBRO(Moveu))
                                   .prop(BV_MEMBRO(Controla))
                                   .prop(BV_MEMBRO(Naoaltera))
                                   .build();
  return m;
}

namespace {

// The reading of Colunas' columns on an open query: every stock column on sale items, the shared ones on
// the others.
TColunasLinha ColunasItem(db::Query& q, bool venda)
{
  using L = TLinhaItemSaida;
  if (venda) return TColunasLinha(q, L::Meta());
  // The four properties left out have no column in these tables' select list, so they keep their
  // defaults: CFOP 0, quantity 0, code 0 and an empty text.
  return TColunasLinha(q, L::Meta(),
                       PropriedadesDe<L>({&L::Sequencia, &L::Codproduto, &L::Codoperacao, &L::Quantidade,
                                          &L::Baixouestoque, &L::Codproducao, &L::Quantidadeproduto,
                                          &L::Codbaixar, &L::Voltouestoque, &L::Quantidadebaixada}));
}

// The reads' condition that the item's product row exists, on the tables whose record requires it.
QString ComProduto(const TabelaItens& t)
{
  // The subselect refers to the outer table by its own name, so it fits only statements that give
  // the table no alias.
  return t.pedido ? QStringLiteral(" and exists (select 1 from produto p where p.codproduto = %1.codproduto)")
                        .arg(QString::fromLatin1(t.nome))
                  : QString();
}

TOperacaoSaida Le(db::Query& q, bool venda)
{
  TLinhaItemSaida l;
  ColunasItem(q, venda).Le(l);
  return l.Operacao();
}

} // namespace

// Must accept the same kinds as TabelaDe, which throws on the others.
bool TController_ItensSaida::Serve(TTipoMovimentacao tipo)
{
  return tipo == TTipoMovimentacao::tmVenda || tipo == TTipoMovimentacao::tmPedido ||
         tipo == TTipoMovimentacao::tmEntrega;
}

TOperacaoSaida TController_ItensSaida::GetOperacaoSaida(TTipoMovimentacao tipo, int32_t sequencia,
                                                        db::Connection* conn)
{
  const TabelaItens& t = TabelaDe(tipo);
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  // The row lock lasts until the transaction ends, so a second till reading the same item waits
  // and then sees the flags the first one wrote.
  q.SetSQL(QStringLiteral("select %1 from %2 where sequencia = :sequencia%3 limit 1 for update")
               .arg(Colunas(t), QString::fromLatin1(t.nome), ComProduto(t)));
  q.ParamByName(u"sequencia").SetAsInteger(sequencia);
  q.Open();
  // An item that does not exist comes back as a default operation, not as an error.
  return q.IsEmpty() ? TOperacaoSaida{} : Le(q, t.venda);
}

TItemSaidaEstoque TController_ItensSaida::GetItemSaidaEstoque(TTipoMovimentacao tipo, int32_t sequencia,
                                                              db::Connection* conn)
{
  const TabelaItens& t = TabelaDe(tipo);
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  // Only the item row is locked: PostgreSQL refuses "for update" on the nullable side of an outer
  // join, and the left join is needed to keep an item whose product is missing. The CFOP
  // expression has three outcomes: no code gives false, a code with a row gives its flag, and a
  // code without a row gives null.
  q.SetSQL(
      QStringLiteral("select %1, %2 as naoaltera, p.codproduto as produtocodigo, p.tipo as produtotipo, "
                     "p.permitivendernegativo as produtonegativo, p.quantidade as produtosaldo from %3 i "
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
  // Set before the empty test, so a missing item is not mistaken for one with an unknown CFOP.
  r.NaoAlteraEstoque = false;
  if (q.IsEmpty()) return r;
  r.Op = Le(q, t.venda);
  // A second reading of the same row; the produto* aliases keep the product's columns apart from
  // the item's codproduto and quantidade.
  const auto p = LeLinha<TLinhaProdutoSaida>(q);
  if (p.Naoaltera.HasValue())
    r.NaoAlteraEstoque = p.Naoaltera.Value();
  else
    r.NaoAlteraEstoque.reset();
  r.ProdutoCodigo = p.Produtocodigo;
  r.ProdutoTipo = p.Produtotipo;
  r.ProdutoPermiteNegativo = p.Produtonegativo;
  r.ProdutoSaldo = p.Produtosaldo;
  return r;
}

TOperacoesSaida TController_ItensSaida::GetOperacoesSaida(TTipoMovimentacao tipo, int32_t codoperacao,
                                                          db::Connection* conn)
{
  const TabelaItens& t = TabelaDe(tipo);
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  // The fixed order makes two transactions on the same document lock its items in the same
  // sequence, so they wait for each other instead of deadlocking on these rows.
  q.SetSQL(QStringLiteral("select %1 from %2 where %3 = :codoperacao%4 order by sequencia for update")
               .arg(Colunas(t), QString::fromLatin1(t.nome), QString::fromLatin1(t.documento), ComProduto(t)));
  q.ParamByName(u"codoperacao").SetAsInteger(codoperacao);
  q.Open();
  TOperacoesSaida r;
  for (const TLinhaItemSaida& l : LeLinhas<TLinhaItemSaida>(ColunasItem(q, t.venda), q))
    r.push_back(l.Operacao());
  return r;
}

void TController_ItensSaida::AtualizaDadosEstoque(TTipoMovimentacao tipo, const TOperacaoSaida& op,
                                                  db::Connection* conn)
{
  // Writes the complete stock record, not just what changed, so the operation passed in must come
  // from a read of the same item. The row is found by sequencia alone, and a missing one updates
  // nothing without an error.
  const TabelaItens& t = TabelaDe(tipo);
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  // The stock columns in their fixed order; then what the own product gave.
  QString sql = t.venda ? QStringLiteral("update %1 set baixouestoque = :baixouestoque, codproducao = :codproducao, "
                                         "quantidadebaixar = :quantidadebaixar, codbaixar = :codbaixar, "
                                         "voltouestoque = :voltouestoque, quantidadeproduto = :quantidadeproduto, "
                                         "codbaixarnoestoque = :codbaixarnoestoque, tipoproduto = :tipoproduto")
                        : QStringLiteral("update %1 set baixouestoque = :baixouestoque, codproducao = :codproducao, "
                                         "quantidadeproduto = :quantidadeproduto, codbaixar = :codbaixar, "
                                         "voltouestoque = :voltouestoque");
  sql = sql.arg(QString::fromLatin1(t.nome)) +
        QStringLiteral(", quantidadebaixada = :quantidadebaixada where sequencia = :sequencia");
  q.SetSQL(sql);
  q.ParamByName(u"baixouestoque").SetAsBoolean(op.BaixouEstoque);
  auto& prod = q.ParamByName(u"codproducao");
  prod.SetAsInteger(op.CodProducao);
  if (op.CodProducao <= 0) prod.Clear(); // no run: null, as the reference column takes it
  // Crossed on purpose of the stored layout: the total taken goes into quantidadeproduto, as
  // TLinhaItemSaida::Operacao reads it.
  q.ParamByName(u"quantidadeproduto").SetAsFloat(op.QuantidadeBaixar);
  auto& baixar = q.ParamByName(u"codbaixar");
  baixar.SetAsInteger(op.CodBaixar);
  // Deliveries keep the 0, while orders store null here and sales do so further down.
  if (t.pedido && op.CodBaixar <= 0) baixar.Clear();
  q.ParamByName(u"voltouestoque").SetAsBoolean(op.VoltouEstoque);
  auto& baixada = q.ParamByName(u"quantidadebaixada");
  baixada.SetAsFloat(op.QuantidadeBaixada.value_or(0));
  // An unrecorded amount has to stay null; stored as 0, it would make a later give-back return
  // nothing to the own product.
  if (!op.QuantidadeBaixada) baixada.Clear();
  if (t.venda) {
    // A sale item's record stores a zero reference or quantity, a false give-back and an empty kind as
    // null; so does its write-back.
    auto& qproduto = q.ParamByName(u"quantidadeproduto");
    if (op.QuantidadeBaixar == 0) qproduto.Clear();
    if (op.CodBaixar <= 0) baixar.Clear();
    if (!op.VoltouEstoque) q.ParamByName(u"voltouestoque").Clear();
    auto& qbaixar = q.ParamByName(u"quantidadebaixar");
    // The other half of the crossing: the quantity per unit goes into quantidadebaixar.
    qbaixar.SetAsFloat(op.QuantidadeProduto);
    if (op.QuantidadeProduto == 0) qbaixar.Clear();
    auto& noestoque = q.ParamByName(u"codbaixarnoestoque");
    noestoque.SetAsInteger(op.CodBaixarNoEstoque);
    if (op.CodBaixarNoEstoque <= 0) noestoque.Clear();
    auto& tipo = q.ParamByName(u"tipoproduto");
    tipo.SetAsString(op.TipoProduto);
    if (op.TipoProduto.isEmpty()) tipo.Clear();
  }
  q.ParamByName(u"sequencia").SetAsInteger(op.Sequencia);
  q.ExecSQL();
}

// The lock comes first (i), then the balance moves (s) under its conditions, evaluated on the balance row
// as the update finds it, and only then are the flags written (u): the order of the general stock-out,
// so two tills moving one item or one product take turns the same way. A quantity of more than four places
// (a delivery keeps its own unrounded) goes the general way, which rounds it as every balance is rounded.
TBaixaPropria TController_ItensSaida::BaixaPropria(TTipoMovimentacao tipo, int32_t sequencia,
                                                   db::Connection* conn)
{
  const TabelaItens& t = TabelaDe(tipo);
  const QString nome = QString::fromLatin1(t.nome);
  // Step s takes the balance only for an exact quantity on an item not yet taken out, with stock
  // control on and a CFOP that moves stock; a null in controla or naoaltera also stops it. Plain
  // kinds may go negative: balance 2 less 3 leaves -1. The three named kinds must cover: a
  // "Composto" with 2 in stock and 3 sold moves nothing. A quantity of 0.12345 differs from its
  // rounding, so exata is false.
  QString sql =
      QStringLiteral(
          "with i as (select sequencia, codproduto, round(cast(coalesce(quantidade, 0) as numeric), 4) as quantidade, "
          "cast(coalesce(quantidade, 0) as numeric) = round(cast(coalesce(quantidade, 0) as numeric), 4) as exata, "
          "baixouestoque, %2 as codcfop from %1 where sequencia = :sequencia limit 1 for update), "
          "a as (select i.*, %3 as controla, case when i.codcfop = 0 then false else (select "
          "coalesce(c.naoalteraestoque, false) from cfop c where c.codcfop = i.codcfop limit 1) end as naoaltera "
          "from i), "
          "s as (update produto p set quantidade = round(coalesce(p.quantidade, 0), 4) - a.quantidade from a "
          "where p.codproduto = a.codproduto and a.exata and not a.baixouestoque and a.controla and not a.naoaltera and "
          "(coalesce(p.tipo, '') not in (:baixar, :acrescimo, :composto) or round(coalesce(p.quantidade, 0), 4) "
          ">= a.quantidade) returning p.codproduto), "
          "u as (update %1 v set baixouestoque = true, codproducao = null, quantidadeproduto = %6, codbaixar = %5, "
          "voltouestoque = %7, quantidadebaixada = a.quantidade%4 from a where v.sequencia = a.sequencia and "
          "exists (select 1 from s) returning v.sequencia) "
          "select a.baixouestoque, a.controla, a.naoaltera, exists (select 1 from u) as moveu from a")
          .arg(nome, t.venda ? QStringLiteral("coalesce(codcfop, 0)") : QStringLiteral("0"),
               t.venda ? QStringLiteral("true")
                       : QStringLiteral("(select coalesce(c.utilizarbaixaestoquerestaurante, false) from "
                                        "configuracao c limit 1)"),
               t.venda ? QStringLiteral(", quantidadebaixar = null, codbaixarnoestoque = null, tipoproduto = null")
                       : QString(),
               t.pedido || t.venda ? QStringLiteral("null") : QStringLiteral("0"),
               t.venda ? QStringLiteral("null") : QStringLiteral("0"),
               t.venda ? QStringLiteral("null") : QStringLiteral("false"));
  db::Query q(ConexaoOuPadrao(conn, QStringLiteral("TController_ItensSaida")));
  q.SetSQL(sql);
  q.ParamByName(u"sequencia").SetAsInteger(sequencia);
  // The kinds whose own balance gives only when it covers (TSaldoProduto::TipoProduto's texts).
  q.ParamByName(u"baixar").SetAsString(QStringLiteral("Produto Baixar"));
  // Compared as exact text, accent included; a kind that failed to match would be treated as plain
  // and its own balance could go negative.
  q.ParamByName(u"acrescimo").SetAsString(QStringLiteral("Acréscimo"));
  q.ParamByName(u"composto").SetAsString(QStringLiteral("Composto"));
  q.Open();
  TBaixaPropria r;
  // No row means the item does not exist, because the final select rests on the locked item row.
  if (q.IsEmpty()) return r;
  const auto l = LeLinha<TLinhaBaixaPropria>(q);
  r.Existe = true;
  // True when the stock was already out before this call, in which case nothing moved now.
  r.Baixou = l.Baixouestoque;
  r.Moveu = l.Moveu;
  // A null leaves the result's field as it was constructed, so a missing settings row or CFOP is
  // not reported as a definite yes or no.
  if (l.Controla.HasValue()) r.Controla = l.Controla.Value();
  if (l.Naoaltera.HasValue()) r.NaoAlteraEstoque = l.Naoaltera.Value();
  return r;
}
