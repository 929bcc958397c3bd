// Table and comanda orders on PostgreSQL: their items and payments, the table's name, settling and release.
#include "BancoPedido.h"
#include "entities/order/Controller.Mesa.h"
#include "entities/order/Controller.PedidoVenda.h"
#include "entities/order/Controller.ProdutoPedido.h"
#include "entities/order/bvGanchosPedido.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestMapeamento.h"

#include <QStringList>

#include <algorithm>

namespace test_mesa {

namespace {

using bvtest::Executa;
using bvtest::Scalar;
using bvtest::Texto;
using bvtest::Nulo;

using CM = TController_Mesa;

// Starting state for the order tests. Table 4, named "12", holds order 40. Table 5, named "13",
// points to order 51, which has no row, while order 50 still names table 5 as its own. That
// mismatch lets a test tell a table's current order from an earlier one, so keep it when changing
// the seed rows.
class Mesas : public BancoPedido {
protected:
  void SetUp() override
  {
    // The base fixture goes first because the inserts below already use the connection c, which
    // this class inherits.
    BancoPedido::SetUp();
    Executa(*c, QStringLiteral("insert into produto (codproduto, descricao) values (1, 'Chopp'), (2, 'Limão'), (3, 'Água')"));
    Executa(*c, QStringLiteral("insert into mesa (codmesa, nome, status, codpedido, nomecliente) values "
                        "(4, '12', 'ABERTA', 40, 'Carlos'), (5, '13', 'ABERTA', 51, '')"));
    Executa(*c, QStringLiteral("insert into pedido (codpedido, codmesa, fechado) values (40, 4, false), (50, 5, false)"));
  }
  // Inserts one line of quantity 1 straight into the item table and returns its generated key. In
  // acrescimo goes the key of the main line an add-on belongs to, and 0 makes a main line. The
  // state is decoded as UTF-8 because "Válido" has an accent, and the insertion time is plain
  // ASCII.
  int Item(int pedido, int produto, const char* situacao = "Válido", int acrescimo = 0,
           const char* insercao = "2026-05-01 10:00:00")
  {
    // No item number is given here, so what ends up in codprodutopedido comes from the database. A
    // test that needs a given number on an add-on line writes its own insert.
    return int(Scalar(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, situacao, "
                                     "sequenciaacrescimo, datahorainsercao) values (:pedido, :produto, 1, :situacao, :acrescimo, :insercao) "
                                     "returning sequencia"), {{"pedido", pedido}, {"produto", produto}, {"situacao", QString::fromUtf8(situacao)}, {"acrescimo", acrescimo}, {"insercao", QString::fromLatin1(insercao)}}));
  }
};

// Pins the mapping of an order line. The aliases in the rows must agree with the table name and
// the join text checked first: pp is the line itself, p its product, v its seller and g the
// product's group.
TEST(ProdutoPedidoMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TProdutoPedido::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produtopedido pp"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  // The product comes by an inner join, so a line whose product has no row disappears from every
  // read made through this join. Seller and group come by left joins, so a line without them still
  // appears with those fields empty.
  EXPECT_EQ(m.GetJoin(true),
            QStringLiteral(" inner join produto p on p.codproduto=pp.codproduto  left join vendedor v on "
                           "v.codvendedor = pp.codvendedor  left join grupo g on g.codgrupo = p.codgrupo "));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Rows marked CampoJoinPg stand under a joined table's alias, not under pp. Garcon reads v.nome
  // under the alias garcon. Acrescimos and Opcoes have no table alias and are ignored by both
  // databases, which is why a line read back has both lists empty.
  const bvtest::PropEsperada props[] = {
      {"Sequencia", "sequencia", "", "pp", "PKPg", "", 0, 0},
      {"Codproduto", "codproduto", "", "pp", "FKPg", "", 0, 0},
      {"Codpedido", "codpedido", "", "pp", "FKPg", "", 0, 0},
      {"Acrescimo", "acrescimo", "", "pp", "", "", 0, 0},
      {"Codmesaorigem", "codmesaorigem", "", "pp", "FKPg", "", 0, 0},
      {"Codprodutopedido", "codprodutopedido", "", "pp", "", "", 0, 0},
      {"Codvendedor", "codvendedor", "", "pp", "FKPg", "", 0, 0},
      {"Datahoraimpressao", "datahoraimpressao", "", "pp", "", "", 0, 0},
      {"Datahorainsercao", "datahorainsercao", "", "pp", "", "", 0, 0},
      {"Desconto", "desconto", "", "pp", "", "", 0, 0},
      {"Imei", "imei", "", "pp", "", "", 200, 0},
      {"Observacoes", "observacoes", "", "pp", "", "", 0, 0},
      {"Prioridade", "prioridade", "", "pp", "", "", 1, 0},
      {"Quantidade", "quantidade", "", "pp", "", "", 0, 0},
      {"Referencia", "referencia", "", "pp", "", "", 100, 0},
      {"Sequenciaapp", "sequenciaapp", "", "pp", "", "", 0, 0},
      {"Situacao", "situacao", "", "pp", "", "", 13, 0},
      {"Totalproduto", "totalproduto", "", "pp", "", "", 0, 0},
      {"Valortotal", "valortotal", "", "pp", "", "", 0, 0},
      {"Valorunitario", "valorunitario", "", "pp", "", "", 0, 0},
      {"Sequenciaacrescimo", "sequenciaacrescimo", "", "pp", "", "", 0, 0},
      {"Garcon", "nome", "", "v", "CampoJoinPg", "garcon", 41, 0},
      {"Codgrupo", "codgrupo", "", "p", "CampoJoinPg", "", 0, 0},
      {"Codproduto_fachada", "codproduto_fachada", "", "p", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"Grupo", "nomegrupo", "", "g", "CampoJoinPg", "", 120, 0},
      {"Descricao", "descricao", "", "p", "CampoJoinPg", "", 50, 0},
      {"Tipo", "tipo", "", "p", "CampoJoinPg", "", 20, 0},
      {"NaoCobrarTaxa", "naocobrartaxa", "", "p", "CampoJoinPg", "", 0, 0},
      {"Acrescimos", "acrescimos", "", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"Opcoes", "opcoes", "", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"impressao", "impressao", "", "pp", "VazioNull", "", 1, 0},
      {"MotivoCancelamento", "motivocancelamento", "", "pp", "", "", 200, 0},
      {"Rodizio", "rodizio", "", "pp", "", "", 0, 0},
      {"BaixouEstoque", "baixouestoque", "", "pp", "", "", 0, 0},
      {"CodProducao", "codproducao", "", "pp", "FKPg", "", 0, 0},
      {"QuantidadeProduto", "quantidadeproduto", "", "pp", "", "", 0, 0},
      {"CodBaixar", "codbaixar", "", "pp", "FKPg", "", 0, 0},
      {"VoltouEstoque", "voltouestoque", "", "pp", "", "", 0, 0},
      {"VersaoApp", "versaoapp", "", "pp", "", "", 0, 0},
      {"IndicadorRodizio", "indicadorrodizio", "indicadorrodizio", "p", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"Seq_Principal_Adicional", "seq_principal_adicional", "", "pp", "", "", 0, 0},
      {"Codprodutogrupoadicionais", "codprodutogrupoadicionais", "", "pp", "FKPg IgnoreMy", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// On MySQL the order items' data access works on a connection of its own; on PostgreSQL it shares the
// caller's.
TEST(ProdutoPedidoDao, OpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<TController_ProdutoPedido>();
}

// Unlike the order line, the option has a table name in both forms, with the alias oi and without
// it, and several of its columns have a different name on each side: codgrupoopcoes against
// grupoopcoes_id, for example.
TEST(ProdutoPedidoMapeamento, TheOptionOfAnItem)
{
  const bv::EntityMeta& m = TOpcoesItens::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("opcoesitens oi"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("opcoesitens"));
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // The columns named after their property stand under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codopcoesitens", "codopcoesitens", "id", "oi", "PKPg PKMy AutoIncPG AutoIncMy", "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "oi", "IgnorePg", "", 0, 0},
      {"Codgrupoopcoes", "codgrupoopcoes", "grupoopcoes_id", "oi", "FKPg FKMy", "", 0, 0},
      {"Descricao", "descricao", "descricao", "oi", "", "", 100, 0},
      {"Posicao", "posicao", "posicao", "oi", "", "", 0, 0},
      {"Created_at", "created_at", "created_at", "oi", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "oi", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  bvtest::ConfereAliasMyEFotos(m, props);
}

// An add-on is read from the product table itself, without an alias, so its key is a product code.
// Its quantity, total and inactive mark are ignored on PostgreSQL and do not come from that table.
TEST(ProdutoPedidoMapeamento, TheAddOnOfAnItem)
{
  const bv::EntityMeta& m = TAcrescimo::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produto"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  const bvtest::PropEsperada props[] = {
      {"Codproduto", "codproduto", "", "", "PKPg", "", 0, 0},
      {"Descricao", "descricao", "", "", "", "", 0, 0},
      {"Preco", "preco", "", "", "", "", 0, 0},
      {"Quantidade", "quantidade", "", "", "IgnorePg", "", 0, 0},
      {"Total", "total", "", "", "IgnorePg", "", 0, 0},
      {"Inativo", "inativo", "", "", "IgnorePg", "", 0, 0},
      {"Tipo", "tipo", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// Pins the mapping of a table and of the action record that goes with it. Here pp is the pending
// production source, not the order line as in the item mapping, so the alias must be read with its
// own join.
TEST(MesaMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TMesa::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("mesa m"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  // Whitespace is collapsed before comparing, so the spacing of this join is free, while the item
  // and order joins are compared character by character. All four joins are left joins: a table
  // without an order, or with an order that has no row, still comes.
  EXPECT_EQ(m.GetJoin(true).simplified(),
            QStringLiteral("left join pedido p on p.codpedido = m.codpedido left join vendedor v on v.codvendedor = "
                           "p.codvendedor left join producao_pendente_mesa pp on pp.codmesa = m.codmesa left join "
                           "mesa_total_pago tp on tp.codpedido = m.codpedido"));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // The nine rows under alias m are the key and the eight columns that an update of a table sets.
  // The ones under p, v, pp and tp come from the order, its seller, the pending production and the
  // amount paid, and are for reading.
  const bvtest::PropEsperada props[] = {
      {"Codmesa", "codmesa", "", "m", "PKPg", "", 0, 0},
      {"Nome", "nome", "", "m", "", "", 10, 0},
      {"Status", "status", "", "m", "", "", 20, 0},
      {"Nomecliente", "nomecliente", "", "m", "", "", 100, 0},
      {"Fecharmesa", "fecharmesa", "", "m", "", "", 0, 0},
      {"Codpedido", "codpedido", "", "m", "FKPg", "", 0, 0},
      {"Numpessoas", "numpessoas", "", "p", "CampoJoinPg", "", 0, 0},
      {"Garcom", "nome", "", "v", "CampoJoinPg", "garcom", 41, 0},
      {"Pedido", "pedido", "", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"ProducaoPendente", "producaopendente", "", "pp", "CampoJoinPg", "", 0, 0},
      {"CodVendedor", "codvendedor", "", "v", "CampoJoinPg", "", 0, 0},
      {"ValorTotalGeral", "valortotalgeral", "", "p", "CampoJoinPg", "", 0, 0},
      {"TotalPago", "totalpago", "", "tp", "CampoJoinPg", "", 0, 0},
      {"DataUltimoItem", "dataultimoitem", "", "m", "", "", 0, 0},
      {"TelefoneCliente", "telefonecliente", "telefonecliente", "m", "", "", 0, 0},
      {"NomeCliente2", "nomecliente2", "nomecliente2", "m", "", "", 100, 0},
      {"QtdRodizio", "qtdrodizio", "qtdrodizio", "p", "CampoJoinPg IgnoreMy", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  // The action record has no table behind it: its table name is empty and its three properties
  // carry no alias, marker or size.
  const bv::EntityMeta& a = TAcaoMesa::Meta();
  EXPECT_EQ(a.GetTableName(true, true), QString());
  const bvtest::PropEsperada acao[] = {
      {"Acao", "acao", "", "", "", "", 0, 0},
      {"Mensagem", "mensagem", "", "", "", "", 0, 0},
      {"Mesa", "mesa", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(a, acao);
}

// Pins the mapping of an order. The sizes given here are the lengths to which an update cuts the
// texts, so changing one also changes what the truncation test further down expects.
TEST(PedidoMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TPedido::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("pedido p"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  // Both joins are left joins, so an order with no customer or no sale is still read, with those
  // columns empty or zero.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral(" left join cliente c on c.codcliente = p.codcliente  left join "
                                            "venda v on v.codvenda = p.codvenda"));
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Customer and sale columns stand under c and v as join fields. Produtos and Pagamentos are
  // ignored by both databases because they are lists, not columns. Horasaida has size 5, just
  // enough for hours and minutes.
  const bvtest::PropEsperada props[] = {
      {"CodPedido", "codpedido", "", "p", "PKPg", "", 0, 0},
      {"Acrescimo", "acrescimo", "", "p", "", "", 0, 0},
      {"Acrescimopedido", "acrescimopedido", "", "p", "", "", 0, 0},
      {"Cancelado", "cancelado", "", "p", "", "", 0, 0},
      {"Codmesa", "codmesa", "", "p", "FKPg", "", 0, 0},
      {"Codvendedor", "codvendedor", "", "p", "FKPg", "", 0, 0},
      {"Dataemisao", "dataemisao", "", "p", "", "", 0, 0},
      {"Datahoraabertura", "datahoraabertura", "", "p", "", "", 0, 0},
      {"Datahorafechamento", "datahorafechamento", "", "p", "", "", 0, 0},
      {"Datasaida", "datasaida", "", "p", "", "", 0, 0},
      {"Descontopedido", "descontopedido", "", "p", "", "", 0, 0},
      {"Exportado", "exportado", "", "p", "", "", 0, 0},
      {"Fechado", "fechado", "", "p", "", "", 0, 0},
      {"Horasaida", "horasaida", "", "p", "", "", 5, 0},
      {"Localizacao", "localizacao", "", "p", "", "", 10, 0},
      {"Numpessoas", "numpessoas", "", "p", "", "", 0, 0},
      {"Troco", "troco", "", "p", "", "", 0, 0},
      {"Valortotalcomissao", "valortotalcomissao", "", "p", "", "", 0, 0},
      {"Valortotalnf", "valortotalnf", "", "p", "", "", 0, 0},
      {"Valortotalproduto", "valortotalproduto", "", "p", "", "", 0, 0},
      {"ValortotalProd", "valortotalprod", "", "p", "", "", 0, 0},
      {"Zerarcomissao", "zerarcomissao", "", "p", "", "", 0, 0},
      {"ValorTotalGeral", "valortotalgeral", "", "p", "", "", 0, 0},
      {"Produtos", "produtos", "", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"Pagamentos", "pagamentos", "", "", "IgnorePg IgnoreMy", "", 0, 0},
      {"Situacao", "situacao", "", "p", "", "", 100, 0},
      {"MotivoCancelamentoPedido", "motivocancelamentopedido", "", "p", "", "", 255, 0},
      {"NomeMesaCliente", "nomemesacliente", "", "p", "", "", 100, 0},
      {"CodCliente", "codcliente", "", "p", "FKPg", "", 0, 0},
      {"CodVenda", "codvenda", "", "p", "FKPg", "", 0, 0},
      {"CnpjCpf", "cnpjcpf", "", "p", "", "", 18, 0},
      {"RazaoSocialNome", "razaosocialnome", "", "c", "CampoJoinPg", "", 0, 0},
      {"NumeroNf", "numeronf", "", "v", "CampoJoinPg", "", 0, 0},
      {"Dfe_Status", "dfe_status", "", "v", "CampoJoinPg", "", 0, 0},
      {"Telefone", "telefone", "", "c", "CampoJoinPg", "", 0, 0},
      {"Email", "email", "", "c", "CampoJoinPg", "", 0, 0},
      {"CodCupomDesconto", "codcupomdesconto", "", "p", "FKPg IgnoreMy", "", 0, 0},
      {"ValorCupomDesconto", "valorcupomdesconto", "", "p", "IgnoreMy", "", 0, 0},
      {"TelefoneCliente", "telefonecliente", "telefonecliente", "p", "IgnoreMy", "", 0, 0},
      {"QtdRodizio", "qtdrodizio", "qtdrodizio", "p", "IgnoreMy", "", 0, 0},
      {"NomeCliente2", "nomecliente2", "nomecliente2", "p", "", "", 100, 0},
  };
  bvtest::ConfereProps(m, props);
}

TEST_F(Mesas, ItemsComeByInsertionTimeFilteredByStateAndAddOnLine)
{
  // Stored first but entered later than the next line, so ordering by key would give tarde before
  // cedo and fail the expected lists.
  const int tarde = Item(40, 1, "Válido", 0, "2026-05-01 11:00:00");
  const int cedo = Item(40, 3, "Válido", 0, "2026-05-01 09:00:00");
  // The add-on has the same insertion time as its main line; the expected lists still want the
  // main line before it.
  const int acrescimo = Item(40, 2, "Válido", tarde, "2026-05-01 11:00:00");
  const int cancelado = Item(40, 3, "Cancelado", 0, "2026-05-01 10:00:00");
  // The first flag lets cancelled lines in and the second add-on lines. With both off, the 09:00
  // and 11:00 main lines remain; with both on, the cancelled line of 10:00 falls between them and
  // the add-on comes last.
  const struct {
    const char* nome;
    bool cancelados, acrescimos;
    QList<int> sequencias;
  } casos[] = {
      {"válidos e acréscimos", false, true, {cedo, tarde, acrescimo}},
      {"só linhas principais", false, false, {cedo, tarde}},
      {"todos", true, true, {cedo, cancelado, tarde, acrescimo}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    QList<int> lidas;
    const auto itens = CM::GetProdutos(40, caso.cancelados, caso.acrescimos);
    for (const auto& i : *itens)
      lidas << i->Sequencia;
    EXPECT_EQ(lidas, caso.sequencias);
  }
  // A second valid line of product 1, so the list of codes has a duplicate to drop. Product 2 is
  // present through its add-on line alone, so the expected 1, 2, 3 also shows that add-ons count.
  Item(40, 1);
  auto codigos = TController_ProdutoPedido::GetCodProdutos(40);
  // Sorted before comparing because the order in which the codes come is not part of what is
  // checked.
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (QList<int32_t>{1, 2, 3})) << "each product once";
  // Cancels both lines of product 3. Until now one of them was valid, which was enough to keep the
  // product in the list; with none valid left it drops out.
  Executa(*c, QStringLiteral("update produtopedido set situacao = 'Cancelado' where codproduto = 3"));
  codigos = TController_ProdutoPedido::GetCodProdutos(40);
  std::sort(codigos.begin(), codigos.end());
  EXPECT_EQ(codigos, (QList<int32_t>{1, 2}));
}

// Follows the stock fields of a line through reading, writing back and reading again, then the
// answers for lines and orders that are not there. Unlike the product codes above, the stock
// operations include cancelled lines.
TEST_F(Mesas, AnOrderLineCarriesItsStockStateThroughItsController)
{
  const int valido = Item(40, 1);
  const int cancelado = Item(40, 3, "Cancelado");
  const int acrescimo = Item(40, 2, "Válido", valido);
  // Belongs to another order, so it would show up in the keys gathered below if the reader did not
  // filter by order.
  Item(50, 2);
  QList<int> sequencias;
  for (const TOperacaoSaida& op : TController_ProdutoPedido::GetOperacoesSaida(40)) {
    EXPECT_EQ(op.CodOperacao, 40);
    sequencias << op.Sequencia;
  }
  std::sort(sequencias.begin(), sequencias.end());
  EXPECT_EQ(sequencias, (QList<int>{valido, cancelado, acrescimo})) << "cancelled and add-on lines too, no other order's";

  TOperacaoSaida op = TController_ProdutoPedido::GetOperacaoSaida(valido);
  EXPECT_EQ(op.CodProduto, 1);
  EXPECT_DOUBLE_EQ(op.Quantidade, 1);
  EXPECT_FALSE(op.BaixouEstoque);
  op.BaixouEstoque = true;
  op.CodBaixar = 2;
  op.QuantidadeBaixar = 0.5;
  // The operation carries the key of the line it was read from, and the write goes to that line.
  // What QuantidadeBaixar holds ends up in the column quantidadeproduto, so 0.5 is looked for
  // there.
  TController_ProdutoPedido::AtualizaDadosEstoque(op);
  // Joining text with a null gives null for the whole expression, so codproducao, left at 0 and
  // stored as null, is turned into a word first. The other parts are expected to have values.
  EXPECT_EQ(Texto(*c, QStringLiteral("select baixouestoque || ' ' || codbaixar || ' ' || quantidadeproduto || ' ' || "
                                     "coalesce(codproducao::text, 'null') || ' ' || voltouestoque from produtopedido "
                                     "where sequencia = :s"),
                  {{"s", valido}}),
            QStringLiteral("true 2 0.5 null false"));
  // Counts the lines other than the written one that have a stock mark, a product to lower or a
  // quantity. A write without its key condition would make this more than 0.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtopedido where sequencia <> :s and "
                                      "(baixouestoque or coalesce(codbaixar, 0) <> 0 or coalesce(quantidadeproduto, 0) <> 0)"),
                   {{"s", valido}}),
            0)
      << "the other lines stay as they were";
  // A product code of 0 means none and is stored as null, not as a reference to a product 0.
  op.CodBaixar = 0;
  TController_ProdutoPedido::AtualizaDadosEstoque(op);
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select codbaixar from produtopedido where sequencia = :s"), {{"s", valido}}));
  // A key with no line gives back an operation whose Sequencia is 0, so callers can tell by that
  // field that nothing was found.
  EXPECT_EQ(TController_ProdutoPedido::GetOperacaoSaida(404).Sequencia, 0);
  // A line that is not there: the write-back changes nothing and raises nothing; an order without lines, or
  // without valid ones, gives empty answers.
  TOperacaoSaida fantasma;
  fantasma.Sequencia = 404;
  fantasma.BaixouEstoque = true;
  EXPECT_NO_THROW(TController_ProdutoPedido::AtualizaDadosEstoque(fantasma));
  // The one marked line is still the first one written: its second write changed the product to
  // lower but kept the stock mark on.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtopedido where baixouestoque")), 1);
  EXPECT_TRUE(TController_ProdutoPedido::GetOperacoesSaida(41).empty());
  // Order 41 now has a line, but a cancelled one, so the list of product codes stays empty. This
  // is a different case from the order with no lines at all just above.
  Item(41, 3, "Cancelado");
  EXPECT_TRUE(TController_ProdutoPedido::GetCodProdutos(41).isEmpty());

  // Read back, a line has no options or add-ons: its observation is its note alone.
  Executa(*c, QStringLiteral("update produtopedido set observacoes = 'sem gelo' where sequencia = :s"), {{"s", valido}});
  const auto lidos = CM::GetProdutos(40, true, true);
  // Counting the matches makes the test fail if the line does not come at all; otherwise the
  // checks inside the loop would simply not run.
  int achados = 0;
  for (const auto& i : *lidos)
    if (i->Sequencia == valido) {
      ++achados;
      EXPECT_TRUE(i->Opcoes.isEmpty() && i->Acrescimos.isEmpty());
      // With no options or add-ons to list, the text is the note alone after its "OBS: " prefix.
      EXPECT_EQ(i->GetObs(QString(), false), QStringLiteral("OBS: sem gelo"));
    }
  EXPECT_EQ(achados, 1);

  // A line whose product row is gone is not seen, alone or with its order.
  const int semProduto = Item(40, 9);
  // Product 9 is not among the three seeded products, so the inner join hides the line. The order
  // therefore still gives 3 operations although it now has four lines stored.
  EXPECT_EQ(TController_ProdutoPedido::GetOperacaoSaida(semProduto).Sequencia, 0);
  EXPECT_EQ(TController_ProdutoPedido::GetOperacoesSaida(40).size(), 3u);
}

// A new main line takes the next item number of its own order; an add-on line keeps the number given. A
// stored line is never deleted: it is cancelled.
TEST_F(Mesas, MainLinesNumberedWithinTheirOrderAndNeverDeleted)
{
  // Expected numbers: 1 and 2 in order 40, 1 again in order 50 because each order counts for
  // itself, 7 for the add-on as given, and 8 for the last main line, one past the highest number
  // in its order whichever line holds it.
  const int primeira = Item(40, 1);
  const int segunda = Item(40, 2);
  const int outroPedido = Item(50, 1);
  // Written by hand because Item has no argument for the item number, and the add-on must arrive
  // with 7 already set.
  const int acrescimo = int(Scalar(*c, QStringLiteral("insert into produtopedido (codpedido, codproduto, quantidade, "
                                                     "situacao, sequenciaacrescimo, codprodutopedido) values (40, 3, 1, "
                                                     "'Válido', :s, 7) returning sequencia"),
                                   {{"s", primeira}}));
  const int terceira = Item(40, 3);
  const auto numero = [&](int s) {
    return Scalar(*c, QStringLiteral("select codprodutopedido from produtopedido where sequencia = :s"), {{"s", s}});
  };
  EXPECT_EQ(numero(primeira), 1);
  EXPECT_EQ(numero(segunda), 2);
  EXPECT_EQ(numero(outroPedido), 1);
  EXPECT_EQ(numero(acrescimo), 7);
  EXPECT_EQ(numero(terceira), 8) << "after the highest number of the order";
  // Stays empty if the delete goes through, so the check for the error text below fails in that
  // case too.
  QString erro;
  try {
    Executa(*c, QStringLiteral("delete from produtopedido where sequencia = :s"), {{"s", segunda}});
  } catch (const std::exception& e) {
    erro = bv::ExceptionMessage(e);
  }
  EXPECT_TRUE(erro.contains(QLatin1String("bloqueiadelete"))) << qPrintable(erro);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtopedido where sequencia = :s"), {{"s", segunda}}), 1);
}

// Every stock column of a line reaches its own member of the operation, by either reader; the members the
// line has no column for stay at their initial values.
TEST_F(Mesas, EachStockColumnOfALineInItsMemberOfTheOperation)
{
  Executa(*c, QStringLiteral("insert into producao (codproducao) values (77)"));
  const int s = Item(40, 1);
  // The values differ from one another, apart from the marks, so a column read into the wrong
  // member shows up: 3 is the quantity sold, 0.25 the quantity to lower, 2 the product to lower
  // and 77 the production.
  Executa(*c, QStringLiteral("update produtopedido set quantidade = 3, baixouestoque = true, codproducao = 77, "
                             "quantidadeproduto = 0.25, codbaixar = 2, voltouestoque = true where sequencia = :s"),
          {{"s", s}});
  // Shared by both readers so they cannot drift apart. Mind the names: the column
  // quantidadeproduto fills QuantidadeBaixar, while the member QuantidadeProduto has no column on
  // the line and stays 0.
  const auto confere = [&](const TOperacaoSaida& op) {
    EXPECT_EQ(op.CodOperacao, 40);
    EXPECT_EQ(op.Sequencia, s);
    EXPECT_EQ(op.CodProduto, 1);
    EXPECT_EQ(op.CodCfop, 0);
    EXPECT_DOUBLE_EQ(op.Quantidade, 3);
    EXPECT_TRUE(op.BaixouEstoque);
    EXPECT_EQ(op.CodBaixar, 2);
    EXPECT_DOUBLE_EQ(op.QuantidadeBaixar, 0.25);
    EXPECT_EQ(op.CodProducao, 77);
    EXPECT_TRUE(op.VoltouEstoque);
    EXPECT_EQ(op.Status, QString());
    EXPECT_DOUBLE_EQ(op.QuantidadeProduto, 0);
    EXPECT_EQ(op.CodBaixarNoEstoque, 0);
    EXPECT_EQ(op.TipoProduto, QString());
  };
  {
    SCOPED_TRACE("GetOperacaoSaida");
    confere(TController_ProdutoPedido::GetOperacaoSaida(s));
  }
  const auto ops = TController_ProdutoPedido::GetOperacoesSaida(40);
  // Stops the test here if the list does not hold exactly one operation, since front() on an empty
  // list is undefined.
  ASSERT_EQ(ops.size(), 1u);
  SCOPED_TRACE("GetOperacoesSaida");
  confere(ops.front());
  // Written back, each member to its own column and nothing else.
  TOperacaoSaida op = ops.front();
  op.BaixouEstoque = false;
  op.CodProducao = 0;
  op.QuantidadeBaixar = 1.5;
  op.CodBaixar = 3;
  op.VoltouEstoque = false;
  // These two changes must not reach the table. The sold quantity stays 3 in the row, and
  // quantidadeproduto receives the 1.5 of QuantidadeBaixar, not this 4.
  op.Quantidade = 9;
  op.QuantidadeProduto = 4;
  TController_ProdutoPedido::AtualizaDadosEstoque(op);
  // Each value is the new one except the last, the sold quantity. The production, set to 0, is
  // read as null.
  EXPECT_EQ(Texto(*c, QStringLiteral("select baixouestoque || ' ' || coalesce(codproducao::text, 'null') || ' ' || "
                                     "quantidadeproduto || ' ' || codbaixar || ' ' || voltouestoque || ' ' || "
                                     "quantidade::float8 from produtopedido where sequencia = :s"),
                  {{"s", s}}),
            QStringLiteral("false null 1.5 3 false 3"));
}

// A line carries its seller's, product's and group's columns through the joins, read only; a line without a
// seller still comes; the JSON names the seller's name after its alias.
TEST_F(Mesas, ALineReadsItsSellerProductAndGroupThroughTheJoins)
{
  // Product 2 gets a group, a type and the exemption mark, so each joined field has a value to
  // show. Product 1 is left without a group for the second line of the test.
  Executa(*c, QStringLiteral("insert into grupo (codgrupo, nomegrupo) values (907, 'Bebidas'); "
                             "insert into vendedor (codvendedor, nome) values (903, 'Ana Garçom'); "
                             "update produto set codgrupo = 907, tipo = 'Acréscimo', naocobrartaxa = true "
                             "where codproduto = 2"));
  const int comVendedor = Item(40, 2);
  Executa(*c, QStringLiteral("update produtopedido set codvendedor = 903 where sequencia = :s"), {{"s", comVendedor}});
  const int semVendedor = Item(40, 1);
  auto dao = TController_ProdutoPedido::GetDao(c.get());
  // Ordering by key fixes which line is at which index: the one with a seller was stored first and
  // is item 0.
  dao->AddWhere(&TProdutoPedido::Codpedido, 40).Order(&TProdutoPedido::Sequencia).Find();
  const auto itens = dao->ItensCopia();
  // Both lines must be there before they are indexed. An inner join to the seller would leave one,
  // and the test stops here.
  ASSERT_EQ(itens->Count(), 2);
  const TProdutoPedido& a = (*itens)[0];
  EXPECT_EQ(a.Sequencia, comVendedor);
  EXPECT_EQ(a.Garcon, QStringLiteral("Ana Garçom"));
  EXPECT_EQ(a.Codgrupo, 907);
  EXPECT_EQ(a.Grupo, QStringLiteral("Bebidas"));
  EXPECT_EQ(a.Descricao, QStringLiteral("Limão"));
  EXPECT_EQ(a.Tipo, QStringLiteral("Acréscimo"));
  EXPECT_TRUE(a.NaoCobrarTaxa);
  // This column is null for the product, and the field keeps that apart from a value of 0.
  EXPECT_FALSE(a.Codproduto_fachada.HasValue());
  // The key in the JSON is the alias garcon, not nome, the name of the column it is read from.
  EXPECT_TRUE(a.ToJSON().contains(QStringLiteral("\"garcon\":\"Ana Garçom\"")));
  const TProdutoPedido& b = (*itens)[1];
  EXPECT_EQ(b.Sequencia, semVendedor);
  EXPECT_TRUE(b.Garcon.isEmpty());
  EXPECT_TRUE(b.Grupo.isEmpty());
  EXPECT_EQ(b.Descricao, QStringLiteral("Chopp"));
}

// Settling closes the order, links it to the sale, fills the closing time and releases the table
// if the table still points to that order. The order table is checked as well as the dashboard
// events, which are queued in both cases.
TEST_F(Mesas, SettlingFreesTheTableOnlyWhileItHoldsTheOrder)
{
  // The closing time is taken from the last item when the order has none of its own: with entries
  // at 10:00 and 10:20, the order below closes at 10:20.
  Item(40, 1, "Válido", 0, "2026-05-01 10:00:00");
  Item(40, 1, "Válido", 0, "2026-05-01 10:20:00");
  Executa(*c, QStringLiteral("update mesa set codpedido = 40 where codmesa = 4"));
  QStringList eventos;
  // The hook is replaced by one that notes table, order and operation as text, so the test can
  // compare what was queued and in which sequence.
  bv::pedido::ganchos::EnfileirarMesaDashboard = [&](int32_t mesa, int32_t pedido, const QString& op) {
    eventos << QStringLiteral("%1 %2 %3").arg(mesa).arg(pedido).arg(op);
  };
  auto pedido = CM::GetPedido(40);
  // Another station writes the order after it was read: settling writes only its own columns.
  Executa(*c, QStringLiteral("update pedido set valortotalnf = 99 where codpedido = 40"));
  CM::FinalizaPedido(*pedido, 70);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select valortotalnf from pedido where codpedido = 40")), 99);
  EXPECT_EQ(Texto(*c, QStringLiteral("select fechado || ' ' || codvenda || ' ' || "
                                 "to_char(datahorafechamento, 'HH24:MI') from pedido where codpedido = 40")),
            u"true 70 10:20");
  // The customer's name goes along with the status, so the next guests do not inherit it. An empty
  // text and a null look the same here because of the coalesce.
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || '/' || coalesce(nomecliente, '') from mesa where codmesa = 4")),
            u"LIVRE/");
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select codpedido from mesa where codmesa = 4")));

  // Table 5 has moved on to order 51: settling the earlier order 50 leaves it alone.
  auto antigo = CM::GetPedido(50);
  // Order 50 names table 5, but the table points to order 51. The order itself is settled, while
  // the table keeps its order and its open status.
  CM::FinalizaPedido(*antigo, 71);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codpedido from mesa where codmesa = 5")), 51);
  EXPECT_EQ(Texto(*c, QStringLiteral("select status from mesa where codmesa = 5")), u"ABERTA");
  // An order without items and without a closing time keeps it empty.
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select datahorafechamento from pedido where codpedido = 50")));
  // Both settlings queue an event, including the one that left its table alone.
  EXPECT_EQ(eventos, (QStringList{"4 40 FINALIZACAO", "5 50 FINALIZACAO"}));

  // An order without a row is never stored as a new one.
  auto vazio = CM::GetPedido(99);
  // Reading an order that has no row gives a blank object with key 0, not null. Settling must
  // refuse that key, or an update with insert would create a stray order, which the count of 2
  // below rules out.
  EXPECT_EQ(vazio->CodPedido, 0);
  EXPECT_THROW(CM::FinalizaPedido(*vazio, 72), bv::Exception);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from pedido")), 2);

  // An order that has its end time already keeps it.
  Executa(*c, QStringLiteral("insert into pedido (codpedido, codmesa, fechado, datahorafechamento) values "
                             "(52, 5, false, '2026-04-30 08:15:00')"));
  // This item was entered at 10:00 on the following day, so a closing time recalculated from the
  // items would replace the stored 08:15 and be noticed.
  Item(52, 1);
  auto comHora = CM::GetPedido(52);
  CM::FinalizaPedido(*comHora, 73);
  EXPECT_EQ(Texto(*c, QStringLiteral("select to_char(datahorafechamento, 'DD HH24:MI') from pedido where codpedido = 52")),
            u"30 08:15");
}

// A line stored with no key takes the next one and carries it; its empty print marker, zero references and
// zero print time are stored as null, and the joined columns are never written.
TEST_F(Mesas, ANewLineTakesItsKeyAndStoresItsEmptyValuesAsNull)
{
  TProdutoPedido p;
  p.Codproduto = 1;
  p.Codpedido = 40;
  p.Quantidade = 2;
  p.Situacao = QStringLiteral("Válido");
  // A field of the product, not of the line. Setting it here checks that saving a line leaves the
  // product's own description alone, as the read of product 1 confirms.
  p.Descricao = QStringLiteral("não é gravada");
  // The key is 0, so this inserts, and the generated key is put back into p. The reads and the
  // delete further down depend on it.
  CM::GetDaoProdutoPedido()->InsertOrUpdate(p);
  ASSERT_GT(p.Sequencia, 0);
  // concat_ws skips nulls without leaving a gap, so each nullable column is first turned into the
  // word null. Otherwise a column holding null could not be told from one left out.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('/', coalesce(impressao, 'null'), coalesce(codvendedor::text, "
                                     "'null'), coalesce(codmesaorigem::text, 'null'), coalesce(codproducao::text, "
                                     "'null'), coalesce(codbaixar::text, 'null'), coalesce(codprodutogrupoadicionais::"
                                     "text, 'null'), coalesce(datahoraimpressao::text, 'null'), quantidade::float8) "
                                     "from produtopedido where sequencia = :s"),
                  {{"s", p.Sequencia}}),
            QStringLiteral("null/null/null/null/null/null/null/2"));
  EXPECT_EQ(Texto(*c, QStringLiteral("select descricao from produto where codproduto = 1")), QStringLiteral("Chopp"));
  // Main lines are numbered within their order; an add-on line keeps the number it is given.
  TProdutoPedido segunda;
  segunda.Codproduto = 2;
  segunda.Codpedido = 40;
  segunda.Situacao = QStringLiteral("Válido");
  CM::GetDaoProdutoPedido()->InsertOrUpdate(segunda);
  TProdutoPedido extra;
  extra.Codproduto = 3;
  extra.Codpedido = 40;
  // The add-on points to the key that the previous insert has just put into segunda, so the main
  // line has to be stored before it.
  extra.Sequenciaacrescimo = segunda.Sequencia;
  extra.Codprodutopedido = 9;
  CM::GetDaoProdutoPedido()->InsertOrUpdate(extra);
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codproduto || ':' || codprodutopedido, ' ' order by sequencia) "
                                     "from produtopedido where codpedido = 40")),
            QStringLiteral("1:1 2:2 3:9"));
  // Lines are cancelled, never deleted.
  try {
    // If the delete is accepted, the next line records a failure. ADD_FAILURE does not throw, so
    // it is not caught by the handler below.
    Executa(*c, QStringLiteral("delete from produtopedido where sequencia = :s"), {{"s", p.Sequencia}});
    ADD_FAILURE() << "deleted";
  } catch (const bv::Exception& e) {
    EXPECT_TRUE(e.Message().contains(QStringLiteral("bloqueiadelete"))) << e.Message().toStdString();
  }
}

// The item table as the schema update leaves it: the defaults a line written by another program relies on,
// the note's size, and the add-on group set null when that group goes. Writing a line names only its own
// columns, so the others (the release flag, the print history) stay as they were.
TEST_F(Mesas, TheItemTablesDefaultsAndTheColumnsAWriteLeavesAlone)
{
  // Describes each column as name, type, and default where it has one: a null default makes its
  // whole part null, which the coalesce turns into nothing. The texts include the length for
  // varying characters, so a change of size is noticed as well.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select column_name || ' ' || case when data_type = 'character varying' then 'varchar(' || "
                "character_maximum_length || ')' else data_type end || coalesce(' default ' || column_default, '') "
                "from information_schema.columns where table_schema = 'public' and table_name = 'produtopedido' and "
                "column_name in ('sequencia', 'datahorainsercao', 'observacoes', 'prioridade', 'sequenciaacrescimo', "
                "'seq_principal_adicional', 'rodizio', 'baixouestoque', 'voltouestoque', 'versaoapp') order by "
                "column_name")),
            (QStringList{
                "baixouestoque boolean default false",
                "datahorainsercao timestamp without time zone default now()",
                "observacoes varchar(2000)",
                "prioridade varchar(1) default '0'::character varying",
                "rodizio boolean default false",
                "seq_principal_adicional integer default 0",
                "sequencia integer default nextval('produtopedido_sequencia_seq'::regclass)",
                "sequenciaacrescimo integer default 0",
                "versaoapp varchar(20)",
                "voltouestoque boolean default false",
            }));
  // Lists the primary and foreign keys, leaving out the constraints that mention bloqueiadelete;
  // the effect of those is checked by the delete attempts elsewhere. Sorting by constraint name
  // puts the foreign key first.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral("select pg_get_constraintdef(oid) from pg_constraint where conrelid = "
                                              "'produtopedido'::regclass and contype in ('p', 'f') and "
                                              "pg_get_constraintdef(oid) not like '%bloqueiadelete%' order by conname")),
            (QStringList{"FOREIGN KEY (codprodutogrupoadicionais) REFERENCES "
                         "produtogrupoadicionais(codprodutogrupoadicionais) ON DELETE SET NULL",
                         "PRIMARY KEY (sequencia)"}));

  const int s = Item(40, 1);
  // Neither column is in the item mapping, so the object read below does not carry them. If
  // writing the line replaced the whole row, both values would be lost.
  Executa(*c, QStringLiteral("update produtopedido set liberado = true, historico_impressao = 'cozinha' where sequencia = :s"),
          {{"s", s}});
  auto dao = CM::GetDaoProdutoPedido();
  dao->AddWhere(&TProdutoPedido::Sequencia, s).Find();
  auto linha = dao->First();
  linha->Quantidade = 4;
  // The line has its key, so this updates the stored row. The new quantity 4 shows that the write
  // took place, and the two unmapped columns show what it left alone.
  CM::GetDaoProdutoPedido()->InsertOrUpdate(*linha);
  EXPECT_EQ(Texto(*c, QStringLiteral("select quantidade::float8 || ' ' || liberado || ' ' || historico_impressao "
                                     "from produtopedido where sequencia = :s"),
                  {{"s", s}}),
            QStringLiteral("4 true cozinha"));
}

// The last entry of an order counts every line, cancelled and add-on ones too; no line gives the empty date.
TEST_F(Mesas, TheLastEntryOfAnOrderCountsEveryLine)
{
  // The times are chosen so each wrong filter gives another answer: ignoring cancelled lines would
  // give 11:00, and ignoring the order would give the 12:00 of order 50. The right answer is the
  // cancelled line's 11:30.
  const int principal = Item(40, 1, "Válido", 0, "2026-05-01 10:00:00");
  Item(40, 2, "Cancelado", 0, "2026-05-01 11:30:00");
  Item(40, 3, "Válido", principal, "2026-05-01 11:00:00");
  Item(50, 1, "Válido", 0, "2026-05-01 12:00:00");
  // In this format nn stands for minutes; mm is the month.
  EXPECT_EQ(bv::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), double(CM::GetUltimaInsercao(40))),
            QStringLiteral("01/05/2026 11:30"));
  EXPECT_EQ(double(CM::GetUltimaInsercao(41)), 0);
}

// Two readings of the same payments that do not agree by design: the list joins the form of
// payment and the table's total does not, so a payment with no known form is left out of the first
// and counted in the second.
TEST_F(Mesas, PaymentsLeaveOutCancelledOnesAndTheTableShowsWhatWasPaid)
{
  // Five payments on order 40: one in money with change, one by card with a response code, one
  // cancelled, one with no form and one with a form that does not exist.
  Executa(*c, QStringLiteral("insert into pagamentoparcial (codpedido, codformapagamento, valorpago, troco, cancelado, tef, "
                      "codrespostatef) values (40, 1, 50, 10, false, false, null), (40, 2, 25, 0, false, true, 9), "
                      "(40, 2, 30, 0, true, false, null), (40, null, 7, 0, false, false, null), (40, 404, 8, 0, false, false, null)"));
  // The two last have no form of payment to join: never read, though the view still counts them.
  const auto validos = CM::GetPagamentos(40, false);
  ASSERT_EQ(validos->Count(), 2);
  EXPECT_TRUE((*validos)[1].Tef);
  EXPECT_EQ((*validos)[1].CodRespostaTef, 9);
  // The first payment's response code is null in the database and is read as 0.
  EXPECT_EQ((*validos)[0].CodRespostaTef, 0);
  // Asking for the cancelled ones adds the third payment. The two without a form stay out either
  // way.
  EXPECT_EQ(CM::GetPagamentos(40, true)->Count(), 3);
  // Change is taken off and the cancelled payment is ignored: 50 - 10 + 25 + 7 + 8 = 80.
  EXPECT_DOUBLE_EQ(CM::GetMesa(4)->TotalPago, 80);
  EXPECT_DOUBLE_EQ(CM::GetMesa(5)->TotalPago, 0);
}

// A table written with order 0 stores none; one written "LIVRE" loses its order and its customer whatever
// the object held; a finished order shows nothing paid.
TEST_F(Mesas, WritingATableAndWhatAFinishedOrderShowsAsPaid)
{
  // An open table written with order 0 stores null and keeps its status and customer: clearing the
  // customer goes with the free status, not with the loss of the order.
  auto mesa = CM::GetMesa(4);
  mesa->Codpedido = 0;
  CM::GetDao()->Update(*mesa);
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select codpedido from mesa where codmesa = 4")));
  EXPECT_EQ(Texto(*c, QStringLiteral("select status || '/' || nomecliente from mesa where codmesa = 4")), u"ABERTA/Carlos");

  Executa(*c, QStringLiteral("update mesa set fecharmesa = true, telefonecliente = '4199998888', nomecliente2 = 'Ana', "
                             "dataultimoitem = now() where codmesa = 5"));
  mesa = CM::GetMesa(5);
  // The table must have an order at this point, otherwise finding none after the write would prove
  // nothing.
  ASSERT_EQ(mesa->Codpedido, 51);
  mesa->Status = QStringLiteral("LIVRE");
  // A name set on the object on purpose, to check that the free status wins over what the caller
  // sends.
  mesa->Nomecliente = QStringLiteral("Fica?");
  CM::GetDao()->Update(*mesa);
  // Order and last item are null, shown as a dash, while customer, telephone and second name are
  // empty texts. concat_ws would drop nulls there and the trailing slashes would not all appear.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('/', status, coalesce(codpedido::text, '-'), fecharmesa::text, "
                                     "nomecliente, coalesce(dataultimoitem::text, '-'), telefonecliente, nomecliente2) "
                                     "from mesa where codmesa = 5")),
            u"LIVRE/-/false//-//");
  // Written again while already free, it still keeps no order or customer.
  mesa = CM::GetMesa(5);
  // The table is already free, so its status does not change in this write. The order and customer
  // data sent with it must be cleared all the same; a rule that looked only at the change of
  // status would let them through.
  mesa->Codpedido = 50;
  mesa->Fecharmesa = true;
  mesa->Nomecliente = QStringLiteral("Outro");
  mesa->DataUltimoItem = TDateTime(bv::EncodeDate(2026, 5, 1).Val);
  mesa->TelefoneCliente = QStringLiteral("4133335555");
  mesa->NomeCliente2 = QStringLiteral("Bia");
  CM::GetDao()->Update(*mesa);
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('/', status, coalesce(codpedido::text, '-'), fecharmesa::text, "
                                     "nomecliente, coalesce(dataultimoitem::text, '-'), telefonecliente, nomecliente2) "
                                     "from mesa where codmesa = 5")),
            u"LIVRE/-/false//-//");

  // A payment whose cancellation mark is null is no payment standing: the sale would not take it.
  Executa(*c, QStringLiteral("update mesa set codpedido = 40 where codmesa = 4; insert into pagamentoparcial "
                             "(codpedido, codformapagamento, valorpago, troco, cancelado) values (40, 1, 50, 0, false), "
                             "(40, 1, 20, 0, null)"));
  // The payment of 20 has a null cancellation mark and is not counted, so the total is 50 and not
  // 70.
  EXPECT_DOUBLE_EQ(CM::GetMesa(4)->TotalPago, 50);
  Executa(*c, QStringLiteral("update pedido set fechado = true where codpedido = 40"));
  // The payments are still stored; closing the order is what brings the amount shown down to 0.
  EXPECT_DOUBLE_EQ(CM::GetMesa(4)->TotalPago, 0);
}

// Writing a table by its key sets its eight own columns, each from its own property, and none of the joined
// ones; the other tables' rows stay as they were.
TEST_F(Mesas, WritingATableSetsItsEightOwnColumnsOnly)
{
  auto mesa = CM::GetMesa(4);
  mesa->Nome = QStringLiteral("14");
  mesa->Nomecliente = QStringLiteral("Beatriz");
  mesa->Fecharmesa = true;
  mesa->Codpedido = 50;
  // A date is a number of days, so adding 0.5 gives noon, which the last check expects as
  // 12:00:00.
  mesa->DataUltimoItem = TDateTime(bv::EncodeDate(2026, 5, 1).Val + 0.5);
  mesa->TelefoneCliente = QStringLiteral("41999998888");
  mesa->NomeCliente2 = QStringLiteral("Davi");
  // These four belong to the order, its seller and the payments. They are changed here so that an
  // update that wrote joined fields would show them among its columns.
  mesa->Numpessoas = 9;
  mesa->Garcom = QStringLiteral("Outro");
  mesa->TotalPago = 99;
  mesa->QtdRodizio = 9;
  // Takes the text of the update while it runs. Looking at the statement catches a column that is
  // written with its old value, which comparing the rows could not show.
  const QString comando =
      bvtest::ComandoExecutado([&] { CM::GetDao()->Update(*mesa); }, QStringLiteral("mesa")).simplified();
  QStringList colunas;
  // Cuts out the part between SET and WHERE, splits it at each comma and space, and keeps the
  // first word of each assignment, the column name.
  for (const QString& atribuicao : comando.section(QStringLiteral(" SET "), 1, 1, QString::SectionCaseInsensitiveSeps)
                                       .section(QStringLiteral(" WHERE "), 0, 0, QString::SectionCaseInsensitiveSeps)
                                       .split(QStringLiteral(", ")))
    colunas << atribuicao.section(QLatin1Char(' '), 0, 0);
  EXPECT_EQ(colunas, (QStringList{"nome", "status", "nomecliente", "fecharmesa", "codpedido", "dataultimoitem",
                                  "telefonecliente", "nomecliente2"}))
      << comando.toStdString();
  // Inside concat_ws a boolean prints as t or f, while a cast to text gives true or false as in
  // the test above. For table 5 the null columns after the order are skipped, so its text ends at
  // 51.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(concat_ws('/', codmesa, nome, status, nomecliente, fecharmesa, "
                                     "codpedido, dataultimoitem, telefonecliente, nomecliente2), ' ' order by codmesa) "
                                     "from mesa")),
            QStringLiteral("4/14/ABERTA/Beatriz/t/50/2026-05-01 12:00:00/41999998888/Davi 5/13/ABERTA//f/51"));
}

// Builds up the lines that must not count as pending one after another, and then adds the single
// one that does, so the first true can be blamed on that line.
TEST_F(Mesas, AnOpenTableShowsPendingProductionForAValidUnprintedMainLine)
{
  // Marked as printed just below, this valid main line no longer waits for production. It also
  // serves as the main line of the add-on.
  const int impresso = Item(40, 1);
  Executa(*c, QStringLiteral("update produtopedido set impressao = '1' where sequencia = :s"), {{"s", impresso}});
  Item(40, 2, "Cancelado");
  Item(40, 3, "Válido", impresso); // add-on line
  // A printed line, a cancelled one and an unprinted add-on: none makes the table pending.
  EXPECT_FALSE(CM::GetMesa(4)->ProducaoPendente);
  Item(40, 3);
  EXPECT_TRUE(CM::GetMesa(4)->ProducaoPendente);
  // The pending line is still there. The status alone hides it, because pending production is
  // shown for an open table.
  Executa(*c, QStringLiteral("update mesa set status = 'RESERVADA' where codmesa = 4"));
  EXPECT_FALSE(CM::GetMesa(4)->ProducaoPendente);
  // Table 13 holds order 51: a pending line of its earlier order 50 is not its own.
  Item(50, 1);
  EXPECT_FALSE(CM::GetMesa(5)->ProducaoPendente);
}

// Entering an item stamps the table that currently points to the item's order. Table 5 points to
// order 51, so an item for order 50 leaves its stamp null.
TEST_F(Mesas, AnItemEnteredStampsItsTablesLastItemToTheSecond)
{
  EXPECT_FALSE(CM::GetMesa(4)->DataUltimoItem.HasValue());
  // Cut to the second like the stamp itself. With the fraction kept, an item entered in the same
  // second would appear to be earlier than this reading.
  const QString antes = Texto(*c, QStringLiteral("select date_trunc('second', localtimestamp)::text"));
  Item(40, 1);
  Item(50, 2); // order 50 is no table's current order
  EXPECT_TRUE(CM::GetMesa(4)->DataUltimoItem.HasValue());
  // The stamp is the insert's time cut to its second: not before the second the item was entered in.
  EXPECT_EQ(Texto(*c, QStringLiteral("select (dataultimoitem >= :antes::timestamp and dataultimoitem <= localtimestamp)"
                                     "::text from mesa where codmesa = 4"),
                  {{"antes", antes}}),
            u"true");
  // A value equal to itself cut to the second has no fraction, hence true for table 4. The dash
  // for table 5 stands for a null stamp.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codmesa || ':' || coalesce((dataultimoitem = "
                                     "date_trunc('second', dataultimoitem))::text, '-'), ' ' order by codmesa) from mesa")),
            u"4:true 5:-");
}

// The customer's and the sale's columns come through the joins on reading and are never written back.
TEST_F(Mesas, AnOrderReadsItsCustomersAndSalesColumnsOnly)
{
  // The two keys are removed first so the inserts cannot collide with rows already there, and the
  // test removes them again at its end.
  Executa(*c, QStringLiteral("delete from cliente where codcliente = 33; delete from venda where codvenda = 9070;"
                             "insert into cliente (codcliente, razaosocialnome, telefone, email) values "
                             "(33, 'Ana', '4133334444', 'ana@bar.com');"
                             "insert into venda (codvenda, numeronf, dfe_status) values (9070, 123, 'Transmitida');"
                             "update pedido set codcliente = 33, codvenda = 9070 where codpedido = 40"));
  // Puts the five joined fields in one text. The three strings go in a single call, so a percent
  // sign in one of them is not taken as a place for the next.
  const auto junto = [](const TPedido& p) {
    return QStringLiteral("%1|%2|%3|%4|%5").arg(p.RazaoSocialNome, p.Telefone, p.Email).arg(p.NumeroNf).arg(p.Dfe_Status);
  };
  auto pedido = CM::GetPedido(40);
  EXPECT_EQ(junto(*pedido), QStringLiteral("Ana|4133334444|ana@bar.com|123|Transmitida"));
  // Without a customer or a sale the texts are empty and the invoice number, null in the join, is
  // read as 0.
  EXPECT_EQ(junto(*CM::GetPedido(50)), QStringLiteral("|||0|")) << "no customer, no sale";
  // Both fields come through joins. The update that follows saves the order, and the customer and
  // sale rows must keep their old values.
  pedido->RazaoSocialNome = QStringLiteral("Outra");
  pedido->Dfe_Status = QStringLiteral("Cancelada");
  CM::GetDaoPedido()->Update(*pedido);
  EXPECT_EQ(Texto(*c, QStringLiteral("select razaosocialnome || '|' || (select dfe_status from venda where codvenda = "
                                     "9070) from cliente where codcliente = 33")),
            QStringLiteral("Ana|Transmitida"));
  // The order drops its links before the two rows are deleted, so it does not point to rows that
  // are gone.
  Executa(*c, QStringLiteral("update pedido set codcliente = null, codvenda = null where codpedido = 40;"
                             "delete from venda where codvenda = 9070; delete from cliente where codcliente = 33"));
}

// An update of the record cuts its texts to their columns' sizes and stores a key or a time of 0 as null;
// a null key reads back as 0.
TEST_F(Mesas, AnUpdateCutsTheOrdersTextsAndStoresZeroKeysAsNull)
{
  // The order needs a closing time to begin with, or finding it null after the update would say
  // nothing.
  Executa(*c, QStringLiteral("update pedido set datahorafechamento = '2026-05-01 11:00' where codpedido = 40"));
  auto p = CM::GetPedido(40);
  ASSERT_EQ(p->Codmesa, 4);
  // These keys are null in the seeded row and read as 0, the same value that the update below
  // writes back as null.
  EXPECT_EQ(p->CodVenda, 0);
  EXPECT_EQ(p->CodCliente, 0);
  EXPECT_EQ(p->Codvendedor, 0);
  EXPECT_EQ(p->CodCupomDesconto, 0);
  p->Codmesa = 0;
  p->Datahorafechamento = TDateTime();
  // The texts are longer than their columns: 120, 300, 12, 20, 120 and 120 characters are cut to
  // 100, 255, 10, 18, 100 and 100. The exit time of eight characters is cut to five, which drops
  // the seconds.
  p->Situacao = QString(120, u'S');
  p->MotivoCancelamentoPedido = QString(300, u'M');
  p->Horasaida = QStringLiteral("10:30:15");
  p->Localizacao = QString(12, u'L');
  p->CnpjCpf = QString(20, u'1');
  p->NomeMesaCliente = QString(120, u'N');
  p->NomeCliente2 = QString(120, u'C');
  CM::GetDaoPedido()->Update(*p);
  EXPECT_EQ(Texto(*c, QStringLiteral("select length(situacao) || ' ' || length(motivocancelamentopedido) || ' ' || "
                                     "horasaida || ' ' || length(localizacao) || ' ' || length(cnpjcpf) || ' ' || "
                                     "length(nomemesacliente) || ' ' || length(nomecliente2) from pedido "
                                     "where codpedido = 40")),
            u"100 255 10:30 10 18 100 100");
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select codmesa from pedido where codpedido = 40")));
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select datahorafechamento from pedido where codpedido = 40")));
  // The other four keys, written from 0 by the whole record's update, are stored as null too.
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select coalesce(codvenda, codcliente, codvendedor, codcupomdesconto) from pedido "
                                      "where codpedido = 40")));
  EXPECT_EQ(CM::GetPedido(40)->Codmesa, 0);
}

// A table reads its current order's columns and the order's seller as its waiter; a free table reads none.
TEST_F(Mesas, ATableReadsItsCurrentOrderAndItsWaiter)
{
  // Order 50 gets the same seller on purpose. If the table found its waiter through the order's
  // own table number, table 5 would show this seller instead of none.
  Executa(*c, QStringLiteral("delete from vendedor where codvendedor = 7; insert into vendedor (codvendedor, nome) "
                             "values (7, 'Joana'); update pedido set codvendedor = 7, numpessoas = 3, valortotalgeral = "
                             "88.5, qtdrodizio = 2 where codpedido = 40; update pedido set codvendedor = 7 where "
                             "codpedido = 50"));
  const auto m = CM::GetMesa(4);
  // The waiter's name and code come from the order's seller, the rest from the order itself, so
  // the table's own row holds none of these five values.
  EXPECT_EQ(QStringLiteral("%1/%2/%3/%4/%5")
                .arg(m->Numpessoas)
                .arg(m->Garcom)
                .arg(m->CodVendedor)
                .arg(m->ValorTotalGeral)
                .arg(m->QtdRodizio),
            QStringLiteral("3/Joana/7/88.5/2"));
  // Table 13 holds order 51, which does not exist: order 50 is an earlier one and gives it nothing.
  const auto outra = CM::GetMesa(5);
  EXPECT_EQ(outra->Garcom, QString());
  EXPECT_EQ(outra->CodVendedor, 0);
}

// The columns the schema steps give the table row, with their types and defaults, the two it does not map
// included.
TEST_F(Mesas, TheTablesColumnsAsTheSchemaStepsAddThem)
{
  // concat_ws leaves out a null default and the coalesce leaves out an absent length, so a plain
  // column shows just its name and type. resumopedido and numerocartao are the two the mapping
  // does not have.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(concat_ws(' ', column_name, data_type || coalesce('(' || "
                                     "character_maximum_length || ')', ''), column_default), ', ' order by "
                                     "column_name) from information_schema.columns where table_name = 'mesa' and "
                                     "column_name in ('nomecliente', 'fecharmesa', 'codpedido', 'dataultimoitem', "
                                     "'telefonecliente', 'nomecliente2', 'resumopedido', 'numerocartao')")),
            QStringLiteral("codpedido integer, dataultimoitem timestamp without time zone, fecharmesa boolean false, "
                           "nomecliente character varying(100), nomecliente2 character varying(100), numerocartao "
                           "character varying(20), resumopedido boolean false, telefonecliente character varying(14)"));
}

// The two triggers the table row relies on: each runs its function before the row is written, once per row.
TEST_F(Mesas, TheTablesTriggersRunTheirFunctionsBeforeEachRow)
{
  // tgtype is a bit mask: 1 is per row, 2 is before, 4 insert, 8 delete and 16 update. Masking
  // with 28 keeps the three events together, so a trigger for insert and update gives 20 and reads
  // as other, not as either.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(concat_ws(' ', t.tgname, p.proname, r.relname, case when t.tgtype & 2 "
                                     "= 2 then 'before' else 'after' end, case t.tgtype & 28 when 4 then 'insert' when 16 "
                                     "then 'update' else 'other' end, case when t.tgtype & 1 = 1 then 'row' else "
                                     "'statement' end), ', ' order by t.tgname) from pg_trigger t join pg_proc p on p.oid = "
                                     "t.tgfoid join pg_class r on r.oid = t.tgrelid where t.tgname in "
                                     "('tg_limpa_codpedido_mesa', 'tg_atualiza_mesa_dataultimoitem')")),
            QStringLiteral("tg_atualiza_mesa_dataultimoitem atualiza_mesa_dataultimoitem produtopedido before insert row, "
                           "tg_limpa_codpedido_mesa limpa_codpedido_mesa mesa before update row"));
}

// An order written with its number and table alone takes the order table's defaults: not cancelled, no
// exemption, an empty document, today's dates, now as its opening and its exit time as hours and minutes.
// Its JSON names every column as stored and the two lists after their properties.
TEST_F(Mesas, AnOrderTakesTheOrderTablesDefaultsAndNamesItsListsInItsJson)
{
  Executa(*c, QStringLiteral("insert into pedido (codpedido, codmesa) values (60, 4)"));
  // quote_literal makes the empty document visible as two quotes. A null document would be skipped
  // by concat_ws and shorten the result, so the two cases cannot be confused.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws('|', cancelado, zerarcomissao, quote_literal(cnpjcpf), "
                                     "horasaida ~ '^[0-2][0-9]:[0-5][0-9]$') from pedido where codpedido = 60")),
            QStringLiteral("f|f|''|t"));
  // The text is name, space, default, and then a space and the length if there is one.
  // telefonecliente has no default, which is why two spaces come before its 14.
  EXPECT_EQ(bvtest::Coluna(*c, QStringLiteral(
                "select column_name || ' ' || coalesce(column_default, '') || coalesce(' ' || character_maximum_length, '') "
                "from information_schema.columns where table_name = 'pedido' and column_name in ('dataemisao', "
                "'datasaida', 'datahoraabertura', 'telefonecliente') order by column_name")),
            (QStringList{"dataemisao CURRENT_DATE", "datahoraabertura now()", "datasaida CURRENT_DATE",
                         "telefonecliente  14"}));
  const QString json = CM::GetPedido(60)->ToJSON();
  // The colon is part of the searched text, so a name that appears inside a value does not satisfy
  // the check. The lists are looked for by key alone, whatever they contain.
  for (const char* chave : {"\"codpedido\":60", "\"valortotalnf\":", "\"produtos\":", "\"pagamentos\":"})
    EXPECT_TRUE(json.contains(QLatin1String(chave))) << chave << " in " << json.toStdString();
}

// The two readers answer differently for a table that does not exist: the name raises an
// exception, while the table itself comes back as a blank object with key 0. Callers of GetMesa
// have to check the key.
TEST_F(Mesas, TheTablesNameIsReadAndAMissingTableRaises)
{
  EXPECT_EQ(CM::GetNomeMesa(4), u"12");
  EXPECT_THROW(CM::GetNomeMesa(99), bv::Exception);
  const auto nenhuma = CM::GetMesa(99);
  EXPECT_EQ(QStringLiteral("%1/%2/%3").arg(nenhuma->Codmesa).arg(nenhuma->Status).arg(nenhuma->Codpedido),
            QStringLiteral("0//0"));
  // Every other field of the blank table starts zero, empty, false or null as well.
  const TMesa& n = *nenhuma;
  // The numbers are added together to fit the places of one text. A sum of 0 is taken to mean that
  // each one is zero.
  EXPECT_EQ(QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9")
                .arg(n.Nome, n.Nomecliente, n.Garcom, n.TelefoneCliente, n.NomeCliente2)
                .arg(n.Fecharmesa)
                .arg(n.ProducaoPendente)
                .arg(n.Numpessoas + n.CodVendedor + n.QtdRodizio)
                .arg(n.ValorTotalGeral + n.TotalPago),
            QStringLiteral("|||||0|0|0|0"));
  EXPECT_FALSE(n.DataUltimoItem.HasValue());
  // The order object is not created with the table, so this pointer has to be checked before use.
  EXPECT_EQ(n.Pedido, nullptr);
}

// Undoing a sale takes two calls, one for the orders and one for the order sales. Each clears its
// own table's rows of sale 8, and the rows of sale 9 serve as the control.
TEST_F(Mesas, ACancelledSaleReleasesItsOrdersAndOrderSales)
{
  // Order 50 was settled by another sale: it keeps its link.
  Executa(*c, QStringLiteral("update pedido set codvenda = 8, fechado = true; update pedido set codvenda = 9 where "
                             "codpedido = 50"));
  // Emptied so that the two rows inserted next, with the codes 1 and 2, are the whole table.
  Executa(*c, QStringLiteral("delete from pedidovenda"));
  Executa(*c, QStringLiteral("insert into pedidovenda (codpedidovenda, codvenda, numeronfecf) values (1, 8, 300), (2, 9, 301)"));
  CM::DesvinculaVenda(8);
  TController_PedidoVenda::DesvinculaVenda(8);
  // Order 40 loses its sale but stays closed: releasing the link does not reopen the order.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(codpedido || ':' || coalesce(codvenda::text, '-') || ':' || "
                                     "fechado, ' ' order by codpedido) from pedido")),
            u"40:-:true 50:9:true");
  // The invoice number copied to the order sale is cleared together with the link.
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select numeronfecf from pedidovenda where codpedidovenda = 1")));
  EXPECT_EQ(Scalar(*c, QStringLiteral("select codvenda from pedidovenda where codpedidovenda = 2")), 9);
}

// Linking names the sale on that order alone; a sale code of 0 stores no sale.
TEST_F(Mesas, LinkingAnOrderToItsSaleWritesThatOrderAlone)
{
  // Both orders begin linked to the same sale, so a write without the order's key would change
  // order 50 as well and be seen in the text.
  Executa(*c, QStringLiteral("update pedido set codvenda = 8"));
  const auto vendas = [this] {
    return Texto(*c, QStringLiteral("select string_agg(codpedido || ':' || coalesce(codvenda::text, '-'), ' ' order by "
                                    "codpedido) from pedido"));
  };
  CM::SetCodVenda(40, 70);
  EXPECT_EQ(vendas(), u"40:70 50:8");
  // Starts from a stored 70, so the dash in the result shows that 0 replaced the link with null
  // and was not just ignored.
  CM::SetCodVenda(40, 0);
  EXPECT_EQ(vendas(), u"40:- 50:8");
}

} // namespace

} // namespace test_mesa
