// Stock of a sale once its NFC-e is final, the items as stock-out operations, and the payment lines'
// sums on PostgreSQL.
#include "BancoVenda.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"

#include <functional>

namespace test_estoquevenda {

namespace {

using bvtest::Executa;
using bvtest::Nulo;
using bvtest::Numero;
using bvtest::Texto;

using CPV = TController_ProdutoVenda;

// Fixture for the stock tests: products 1 and 2 start at 100 units, so a balance of 98 means two
// units went out. Sales and items come from the inherited helpers. A test gives the sale an NFC-e
// status, runs the stock routine, then compares the product's balance with the item's own mark.
class EstoqueVenda : public BancoVenda {
protected:
  // The inherited SetUp has to be called by hand, since overriding it replaces it. Payment form 1
  // is seeded because Pagamento writes its lines with that code.
  void SetUp() override
  {
    BancoVenda::SetUp();
    SemeiaBase();
    Produto(1, QStringLiteral("quantidade = 100"));
    Produto(2, QStringLiteral("quantidade = 100"));
    Executa(*c, QStringLiteral("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro')"));
  }
  // Deletes before inserting, so a second call replaces the sale's status instead of adding
  // another nfce row. It writes the row only: no stock moves until the test calls a controller.
  void Status(int venda, const QString& status)
  {
    Executa(*c, QStringLiteral("delete from nfce where codvenda = :venda"), {{"venda", venda}});
    Executa(*c, QStringLiteral("insert into nfce (codvenda, status) values (:venda, :status)"), {{"venda", venda}, {"status", status}});
  }
  double Saldo(int produto)
  {
    return Numero(*c, QStringLiteral("select quantidade from produto where codproduto = :produto"), {{"produto", produto}});
  }
  // The amount paid is stored gross, with the change beside it: 25.50 paid with 5.50 back is a net
  // 20.00.
  void Pagamento(int venda, double pago, double troco)
  {
    TPgtoVenda p;
    p.Codvenda = venda;
    p.Codformapagamento = 1;
    p.Valorpago = pago;
    p.Troco = troco;
    TController_PgtoVenda::Salvar(p);
  }
};

// The status is compared letter by letter: a different case, or a space before or after, counts as
// not final. An empty status and a missing row are separate cases, and neither moves stock.
TEST_F(EstoqueVenda, OnlyAFinalStatusSpelledExactlyTakesTheStockOut)
{
  const struct {
    const char* status; // nullptr: the sale has no NFC-e row
    bool move;
  } casos[] = {
      {"Transmitida", true},  {"Fechado", true},       {"Contingência", true},       {"Cancelada", false},
      {"Inutilizada", false}, {"Contingência Inut.", false}, {"transmitida", false}, {" Transmitida", false},
      {"contingência", false}, {"FECHADO", false},          {" Fechado", false},          {"Contingência ", false},
      {"", false},            {nullptr, false},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.status ? caso.status : "<sem nfce>");
    // Read again for each case because all of them sell product 1: the three moving statuses bring
    // it from 100 to 94 before the first refused one.
    const double antes = Saldo(1);
    const int venda = Venda();
    const int item = Item(venda, 1, 2, 5, 10);
    if (caso.status) Status(venda, QString::fromUtf8(caso.status));
    TController_Venda::AtualizaEstoqueVenda(venda);
    EXPECT_DOUBLE_EQ(Saldo(1), caso.move ? antes - 2 : antes);
    // The item's mark must agree with the balance, because the mark is what keeps a later call
    // from taking the same goods again.
    EXPECT_EQ(CPV::GetOperacaoSaida(item).BaixouEstoque, caso.move);
  }
}

TEST_F(EstoqueVenda, PaymentsAreSummedAndAStatusChangeTakesTheStockOutOnce)
{
  Item(Venda(), 2, 1, 3, 3); // an open sale's item
  const int venda = Venda();
  Item(venda, 1, 2, 5, 10);
  // This item is marked cancelled through statusatualizado, so it must stay in stock although its
  // sale becomes final.
  Item(venda, 2, 1, 3, 3, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  Pagamento(venda, 30.00, 0);
  Pagamento(venda, 25.50, 5.50);
  EXPECT_DOUBLE_EQ(TController_PgtoVenda::GetTotalPago(venda), 55.50);
  // The net total takes the change off: 30.00 + 25.50 - 5.50 = 50.00.
  EXPECT_DOUBLE_EQ(TController_PgtoVenda::GetTotalLiquido(venda), 50.00);

  // Set to true first, so that the check below proves the status change cleared it. That check
  // accepts false and NULL alike.
  Executa(*c, QStringLiteral("update venda set sincronizado = true where codvenda = :venda"), {{"venda", venda}});
  Status(venda, QStringLiteral("Contingência"));
  TController_PgtoVenda::AtualizaVendaAposNFCe(venda);
  EXPECT_DOUBLE_EQ(Saldo(1), 98);
  EXPECT_DOUBLE_EQ(Saldo(2), 100); // neither the cancelled item nor the open sale's moves
  EXPECT_FALSE(Texto(*c, QStringLiteral("select coalesce(sincronizado, false)::text from venda where codvenda = :venda"), {{"venda", venda}}) == u"true");

  // The sale goes from one final status to another. Its item is already marked as taken out, so
  // the balance stays at 98 instead of falling to 96.
  Status(venda, QStringLiteral("Transmitida"));
  TController_PgtoVenda::AtualizaVendaAposNFCe(venda);
  EXPECT_DOUBLE_EQ(Saldo(1), 98);

  TController_PgtoVenda::AtualizaVendaAposNFCe(0); // touches nothing
  EXPECT_DOUBLE_EQ(Saldo(1), 98);
  // An unchanged balance can't tell a query that found nothing from no query at all, so here the
  // trips to the database are counted.
  for (const int nenhuma : {0, -1})
    EXPECT_EQ(bvtest::IdasAoBanco([&] { TController_PgtoVenda::AtualizaVendaAposNFCe(nenhuma); }), 0)
        << "sale " << nenhuma << " asks nothing of the database";
}

// The stock-out of a sale is all or nothing: an error on a later item must also undo the balance
// and the mark of the items before it.
TEST_F(EstoqueVenda, AFailureOnOneItemLeavesEveryItemOfTheSaleUnmoved)
{
  const int venda = Venda();
  const int primeiro = Item(venda, 1, 2, 5, 10);
  Item(venda, 2, 1, 3, 3);
  Status(venda, QStringLiteral("Transmitida"));
  // The constraint accepts product 2 only at 100 or more. It can be added while the balance is
  // 100, then refuses the update to 99. Product 2 is on the second item, so the first has had its
  // turn when the error comes.
  Executa(*c, QStringLiteral("alter table produto add constraint saldo_2 check (codproduto <> 2 or quantidade >= 100)"));
  EXPECT_THROW(TController_Venda::AtualizaEstoqueVenda(venda), std::exception);
  Executa(*c, QStringLiteral("alter table produto drop constraint saldo_2"));
  EXPECT_DOUBLE_EQ(Saldo(1), 100);
  // If the mark had survived the failure, the retry below would skip this item and product 1 would
  // stay at 100.
  EXPECT_FALSE(CPV::GetOperacaoSaida(primeiro).BaixouEstoque);
  // Once the cause is gone, the next status change takes both.
  TController_Venda::AtualizaEstoqueVenda(venda);
  EXPECT_DOUBLE_EQ(Saldo(1), 98);
  EXPECT_DOUBLE_EQ(Saldo(2), 99);
}

// The items go out in the order of their sequence: each composite item's production is made in turn.
TEST_F(EstoqueVenda, TheItemsGoOutInTheOrderOfTheirSequence)
{
  Executa(*c, QStringLiteral("update configuracao set utilizabaixaautomaticacomposicao = true"));
  Produto(3, QStringLiteral("tipo = 'Composto', quantidade = 0"));
  Produto(4, QStringLiteral("quantidade = 100"));
  // Each unit of product 3 uses up half a unit of product 4. Product 3 starts with no stock, so
  // selling it depends on the automatic production switched on above.
  Executa(*c, QStringLiteral("insert into produtoorigemfinal (codprodutofinal, codprodutoorigem, quantidade, tipo) "
                             "values (3, 4, 0.5, 'Composto')"));
  const int venda = Venda();
  const int primeiro = Item(venda, 3, 1, 5, 5);
  const int segundo = Item(venda, 3, 2, 5, 10);
  Status(venda, QStringLiteral("Transmitida"));
  TController_Venda::AtualizaEstoqueVenda(venda);
  // One unit and then two are produced: 3 x 0.5 = 1.5 taken from 100.
  EXPECT_DOUBLE_EQ(Saldo(4), 98.5);
  // Ordering by codproducao lists the productions as they were made, so the joined text shows
  // which item came first.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(sequenciaitem::text, ',' order by codproducao) from producao "
                                     "where codvenda = :venda"),
                  {{"venda", venda}}),
            QStringLiteral("%1,%2").arg(primeiro).arg(segundo));
}

// The names cross: the operation's QuantidadeBaixar lives in the column quantidadeproduto, and its
// QuantidadeProduto in quantidadebaixar. Code that copies between the two by equal names would
// swap the amount taken out with the link's quantity per unit.
TEST_F(EstoqueVenda, TheLinkedQuantitiesCrossOverBetweenOperationAndColumns)
{
  const int venda = Venda();
  const int item = Item(venda, 1, 3, 5, 15);
  const int cancelado = Item(venda, 2, 1, 3, 3, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  TOperacaoSaida op = CPV::GetOperacaoSaida(item);
  EXPECT_EQ(op.CodOperacao, venda);
  EXPECT_TRUE(op.Status.isEmpty());
  op.BaixouEstoque = true;
  op.CodBaixar = 2;
  op.CodBaixarNoEstoque = 2;
  op.QuantidadeBaixar = 1.5; // taken from the linked product
  op.QuantidadeProduto = 0.5; // the link's quantity per unit
  op.TipoProduto = QStringLiteral("Produto Baixar");
  CPV::AtualizaDadosEstoque(op);
  // The columns are read directly because a write and a read that both forgot to cross would still
  // give back the same operation. The different values 1.5 and 0.5 make a swap visible.
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select quantidadeproduto from produtovenda where sequencia = :item"), {{"item", item}}), 1.5);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select quantidadebaixar from produtovenda where sequencia = :item"), {{"item", item}}), 0.5);
  const TOperacaoSaida lida = CPV::GetOperacaoSaida(item);
  EXPECT_DOUBLE_EQ(lida.QuantidadeBaixar, 1.5);
  EXPECT_DOUBLE_EQ(lida.QuantidadeProduto, 0.5);
  EXPECT_EQ(lida.CodBaixar, 2);
  EXPECT_EQ(lida.TipoProduto, u"Produto Baixar");
  // The item read whole gives the same operation.
  const TOperacaoSaida daEntidade = CPV::ToOperacaoSaida(*CPV::Get(item));
  EXPECT_EQ(daEntidade.CodOperacao, venda);
  EXPECT_EQ(daEntidade.Sequencia, item);
  EXPECT_EQ(daEntidade.CodProduto, 1);
  EXPECT_DOUBLE_EQ(daEntidade.Quantidade, 3);
  EXPECT_TRUE(daEntidade.BaixouEstoque);
  EXPECT_DOUBLE_EQ(daEntidade.QuantidadeBaixar, 1.5);
  EXPECT_DOUBLE_EQ(daEntidade.QuantidadeProduto, 0.5);
  EXPECT_EQ(daEntidade.CodBaixar, 2);
  EXPECT_EQ(daEntidade.CodBaixarNoEstoque, 2);
  EXPECT_EQ(daEntidade.TipoProduto, u"Produto Baixar");

  const TOperacoesSaida todas = CPV::GetOperacoesSaida(venda);
  // The list includes the cancelled item, so being in it does not mean that an item's stock will
  // move.
  ASSERT_EQ(todas.size(), 2u);
  EXPECT_EQ(todas[1].Sequencia, cancelado);
  // A sequence that does not exist gives a blank operation rather than an error, and an unknown
  // sale gives an empty list.
  const TOperacaoSaida nenhuma = CPV::GetOperacaoSaida(987654);
  EXPECT_EQ(nenhuma.Sequencia + nenhuma.CodProduto + nenhuma.CodOperacao + nenhuma.CodCfop + nenhuma.CodProducao +
                nenhuma.CodBaixar + nenhuma.CodBaixarNoEstoque,
            0);
  EXPECT_EQ(nenhuma.Quantidade + nenhuma.QuantidadeBaixar + nenhuma.QuantidadeProduto, 0);
  EXPECT_FALSE(nenhuma.BaixouEstoque || nenhuma.VoltouEstoque);
  EXPECT_TRUE(nenhuma.TipoProduto.isEmpty());
  EXPECT_TRUE(CPV::GetOperacoesSaida(987654).empty());
}

// Each of the thirteen fields is read from its own column, and each of the eight stock columns is written
// from its own field; the item's other columns stay.
TEST_F(EstoqueVenda, EveryStockFieldTravelsWithItsOwnColumn)
{
  // The row is filled by direct SQL, with a different number in each numeric column, so a field
  // read from the wrong column shows up. The crossing applies here too: 0.25 in quantidadebaixar
  // arrives as QuantidadeProduto.
  const int venda = Venda();
  const int item = Item(venda, 1, 3, 5, 15);
  Executa(*c, QStringLiteral("update produtovenda set codcfop = 4, baixouestoque = true, codproducao = 11, "
                             "quantidadebaixar = 0.25, codbaixar = 12, voltouestoque = true, quantidadeproduto = 0.75, "
                             "codbaixarnoestoque = 13, tipoproduto = 'Produto Baixar' where sequencia = :item"),
          {{"item", item}});
  // There are two ways to an operation, the short stock query and the conversion of the whole
  // item, and both must fill it alike.
  const TOperacaoSaida lidas[] = {CPV::GetOperacaoSaida(item), CPV::ToOperacaoSaida(*CPV::Get(item))};
  for (const TOperacaoSaida& op : lidas) {
    EXPECT_EQ(op.Sequencia, item);
    EXPECT_EQ(op.CodProduto, 1);
    EXPECT_EQ(op.CodOperacao, venda);
    EXPECT_EQ(op.CodCfop, 4);
    EXPECT_DOUBLE_EQ(op.Quantidade, 3);
    EXPECT_TRUE(op.BaixouEstoque);
    EXPECT_EQ(op.CodProducao, 11);
    EXPECT_DOUBLE_EQ(op.QuantidadeBaixar, 0.75);
    EXPECT_EQ(op.CodBaixar, 12);
    EXPECT_TRUE(op.VoltouEstoque);
    EXPECT_DOUBLE_EQ(op.QuantidadeProduto, 0.25);
    EXPECT_EQ(op.CodBaixarNoEstoque, 13);
    EXPECT_EQ(op.TipoProduto, u"Produto Baixar");
    EXPECT_TRUE(op.Status.isEmpty());
  }

  TOperacaoSaida op = lidas[0];
  op.BaixouEstoque = false;
  op.CodProducao = 21;
  op.QuantidadeBaixar = 2.5;
  op.CodBaixar = 22;
  op.VoltouEstoque = false;
  op.QuantidadeProduto = 0.125;
  op.CodBaixarNoEstoque = 23;
  op.TipoProduto.clear();
  // These three fields belong to the sold item, not to its stock state. They are changed here to
  // prove that the write ignores them: the row keeps 4, 3 and 1.
  op.CodCfop = 9;
  op.Quantidade = 7;
  op.CodProduto = 2;
  CPV::AtualizaDadosEstoque(op);
  // Flags are cast to int and the text is measured by its length, so one numeric comparison serves
  // every column.
  const struct {
    const char* coluna;
    double valor;
  } colunas[] = {
      {"baixouestoque::int", 0}, {"codproducao", 21},       {"quantidadebaixar", 0.125},
      {"codbaixar", 22},         {"voltouestoque::int", 0}, {"quantidadeproduto", 2.5},
      {"codbaixarnoestoque", 23}, {"length(coalesce(tipoproduto, ''))", 0},
      {"codcfop", 4},            {"quantidade", 3},         {"codproduto", 1},
  };
  for (const auto& k : colunas)
    EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select %1 from produtovenda where sequencia = :item")
                                    .arg(QLatin1String(k.coluna)),
                            {{"item", item}}),
                     k.valor)
        << k.coluna;
}

// A zero reference or quantity, a false give-back flag and an empty kind are stored as NULL, as the item's
// own record stores them: by the write-back of a cleared item and by the stock-out of the own product.
TEST_F(EstoqueVenda, TheZeroStockValuesAreStoredAsTheRecordStoresThem)
{
  const char* const colunas[] = {"codbaixar", "codbaixarnoestoque", "quantidadeproduto",
                                 "quantidadebaixar", "voltouestoque", "tipoproduto"};
  // Returns the names of the columns that are NULL, in the order of the list above, so a failure
  // shows which column held a value.
  const auto nulas = [&](int item) {
    QStringList r;
    for (const char* k : colunas)
      if (Nulo(*c, QStringLiteral("select %1 from produtovenda where sequencia = :item").arg(QLatin1String(k)),
               {{"item", item}}))
        r << QLatin1String(k);
    return r.join(u' ');
  };
  const QString todas = QStringLiteral("codbaixar codbaixarnoestoque quantidadeproduto quantidadebaixar "
                                       "voltouestoque tipoproduto");
  const int venda = Venda();
  const int limpo = Item(venda, 1, 3, 5, 15);
  // The columns are filled first, so a NULL found afterwards comes from the write and not from the
  // item's creation.
  Executa(*c, QStringLiteral("update produtovenda set baixouestoque = true, codbaixar = 2, codbaixarnoestoque = 2, "
                             "quantidadeproduto = 1.5, quantidadebaixar = 0.5, voltouestoque = true, "
                             "tipoproduto = 'Produto Baixar' where sequencia = :item"),
          {{"item", limpo}});
  TOperacaoSaida op = CPV::GetOperacaoSaida(limpo);
  op.BaixouEstoque = op.VoltouEstoque = false;
  op.CodBaixar = op.CodBaixarNoEstoque = 0;
  op.QuantidadeBaixar = op.QuantidadeProduto = 0;
  op.TipoProduto.clear();
  CPV::AtualizaDadosEstoque(op);
  EXPECT_EQ(nulas(limpo), todas);

  const int proprio = Item(venda, 2, 1, 3, 3);
  Status(venda, QStringLiteral("Transmitida"));
  TController_Venda::AtualizaEstoqueVenda(venda);
  // Without this check the NULLs below could belong to an item that was never taken out.
  ASSERT_TRUE(CPV::GetOperacaoSaida(proprio).BaixouEstoque);
  EXPECT_EQ(nulas(proprio), todas);
  // Only this item's one unit leaves product 2: the other item of the sale was linked to it, but
  // that link was cleared above.
  EXPECT_DOUBLE_EQ(Saldo(2), 99);
}

// The stock routines read the stock columns of the item table alone, in their order, one statement a call,
// and write back only the stock columns; never the whole item with its joins.
TEST_F(EstoqueVenda, TheStockRoutinesReadAndWriteOnlyTheStockColumns)
{
  const int venda = Venda();
  const int item = Item(venda, 1, 3, 5, 15);
  const QStringList lidas = {"sequencia",  "codproduto",       "codvenda",           "codcfop",
                             "quantidade", "baixouestoque",    "codproducao",        "quantidadebaixar",
                             "codbaixar",  "voltouestoque",    "quantidadeproduto",  "codbaixarnoestoque",
                             "tipoproduto", "quantidadebaixada"}; // the last: what the own product gave
  // Takes the text between two markers, splits it at the commas and keeps the first word of each
  // piece, so an alias or an assigned value is dropped. This works only while no column expression
  // contains a comma of its own.
  const auto colunas = [](QString sql, const QString& de, const QString& ate) {
    sql = sql.toLower();
    const qsizetype i = sql.indexOf(de) + de.size();
    QStringList r;
    for (QString c : sql.mid(i, sql.indexOf(ate, i) - i).split(u','))
      r << c.trimmed().section(u' ', 0, 0);
    return r;
  };
  // Declared outside the loop because the first read fills it and the write further down sends it
  // back.
  TOperacaoSaida op;
  for (const auto& le : std::initializer_list<std::function<void()>>{
           [&] { op = CPV::GetOperacaoSaida(item); }, [&] { (void)CPV::GetOperacoesSaida(venda); }}) {
    QStringList textos;
    EXPECT_EQ(bvtest::IdasAoBanco(le, &textos), 1);
    // Stops the test here if nothing was captured, since the next lines index the first text.
    ASSERT_EQ(textos.size(), 1);
    EXPECT_EQ(colunas(textos[0], QStringLiteral("select "), QStringLiteral(" from ")), lidas) << textos[0].toStdString();
    EXPECT_FALSE(textos[0].contains(QStringLiteral("join"), Qt::CaseInsensitive)) << textos[0].toStdString();
  }
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco([&] { CPV::AtualizaDadosEstoque(op); }, &textos), 1);
  ASSERT_EQ(textos.size(), 1);
  QStringList escritas;
  // An assignment written without spaces comes out of the helper whole, so the name is cut at the
  // equals sign as well.
  for (const QString& c : colunas(textos[0], QStringLiteral(" set "), QStringLiteral(" where ")))
    escritas << c.section(u'=', 0, 0).trimmed();
  EXPECT_EQ(escritas, (QStringList{"baixouestoque", "codproducao", "quantidadebaixar", "codbaixar", "voltouestoque",
                                   "quantidadeproduto", "codbaixarnoestoque", "tipoproduto", "quantidadebaixada"}))
      << textos[0].toStdString();
}

// The link's quantity per unit is stored as the link holds it; the quantity taken out keeps four decimals.
TEST_F(EstoqueVenda, AThirdOfALinkIsStoredWhole)
{
  const int item = Item(Venda(), 1, 3, 5, 15);
  TOperacaoSaida op = CPV::GetOperacaoSaida(item);
  op.BaixouEstoque = true;
  op.CodBaixar = op.CodBaixarNoEstoque = 2;
  // A third has no exact decimal form. Kept to four places it would return as 0.3333, which is why
  // the checks on it below compare exactly and not within a tolerance.
  op.QuantidadeProduto = 1.0 / 3;
  op.QuantidadeBaixar = 3 * op.QuantidadeProduto;
  op.TipoProduto = QStringLiteral("Produto Baixar");
  CPV::AtualizaDadosEstoque(op);
  EXPECT_EQ(CPV::GetOperacaoSaida(item).QuantidadeProduto, 1.0 / 3);
  EXPECT_EQ(CPV::ToOperacaoSaida(*CPV::Get(item)).QuantidadeProduto, 1.0 / 3);
  EXPECT_DOUBLE_EQ(CPV::GetOperacaoSaida(item).QuantidadeBaixar, 1);
  // Because the names cross, quantidadeproduto is the column that holds the quantity taken out,
  // here 3 x 1/3 = 1, and so the one limited to four decimals.
  EXPECT_EQ(Texto(*c, QStringLiteral("select format_type(atttypid, atttypmod) from pg_attribute where attrelid = "
                                     "'produtovenda'::regclass and attname = 'quantidadeproduto'")),
            QStringLiteral("numeric(10,4)"));
}

} // namespace

} // namespace test_estoquevenda
