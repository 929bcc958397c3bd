// Sale items on PostgreSQL: numbering, null rules, loads, the till's small writes, the item check, the
// document numbering and the cancellation with add-ons.
#include "BancoVenda.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "support/bvTestComandos.h"
#include "support/bvTestMapeamento.h"

#include <mutex>
#include <thread>

namespace test_produtovenda {

namespace {

using bvtest::Scalar;
using bvtest::Numero;
using bvtest::Texto;
using bvtest::Nulo;

using CPV = TController_ProdutoVenda;

// Every database test here runs on this fixture, which starts each one with products 1 and 2 and
// one sale that has no items. The inherited connection `c` is what the tests query directly, so
// results are checked against the stored rows and not only against what the controller returns.
class ItemVenda : public BancoVenda {
protected:
  void SetUp() override
  {
    // The base fixture comes first, then the seed rows, and the sale last. The tests add items
    // right away by product number and by `venda`, so all of these have to exist before a test
    // body runs.
    BancoVenda::SetUp();
    SemeiaBase();
    Produto(1);
    Produto(2);
    venda = Venda();
  }
  // The sale the test works on. It is 0 until SetUp assigns it; tests that need a second sale
  // create one and keep its number in a local.
  int venda = 0;
};

// Two items are placed in the sale by SQL, then a third goes through Salvar carrying a wrong
// number, an overlong text and false flags. The test looks both at the object after the call and
// at the row, because Salvar changes the object it is given.
TEST_F(ItemVenda, TheItemNumberFollowsTheSaleWhateverTheRowCarriedAndFalseFlagsAreStoredAsNull)
{
  Item(venda, 1, 1, 1, 1);
  // This item is cancelled on purpose. It still takes number 2, so the item saved below must
  // become 3; a numbering that counted only pending items would hand out 2 again.
  const int cancelado = Item(venda, 1, 1, 1, 1, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  TProdutoVenda p;
  p.Codvenda = venda;
  p.Codproduto = 2;
  p.Codcfop = 1;
  p.Quantidade = 1;
  // A number that does not follow the sale. Salvar has to replace it on insert, and 77 is far
  // enough from 3 to show whether it was kept.
  p.CodProdutoVenda = 77;
  // The text is 100 characters over the limit of 500. The size is checked on `p` itself further
  // down, so the cut has to happen in the object and not just on the way to the column.
  p.InfAdProd = QString(600, u'x');
  p.StatusAtualizado = false;
  p.VoltouEstoque = false;
  CPV::Salvar(p);
  // The new key must be above that of the last item inserted, which shows that Salvar wrote the
  // generated key back. The check is fatal because the queries that follow find the row by this
  // value.
  ASSERT_GT(p.Sequencia, cancelado);
  EXPECT_EQ(p.CodProdutoVenda, 3);
  EXPECT_EQ(p.InfAdProd.size(), 500);
  // No version was set, so Salvar fills in the program's own. The second save at the end shows the
  // other case, where a version already present is kept.
  EXPECT_EQ(p.VersaoApp, u"TaliscopePDV : 9.9");
  EXPECT_EQ(p.Descricao, u"Produto 2"); // read back with the product
  const QString linha = QStringLiteral(" from produtovenda where sequencia = :sequencia");
  // These columns reach null by three different rules of the mapping: the two flags because they
  // are false, the two quantities because they are zero, and the product type because it was left
  // unset.
  for (const char* col :
       {"statusatualizado", "voltouestoque", "quantidadebaixar", "quantidadeproduto", "tipoproduto"})
    EXPECT_TRUE(
        Nulo(*c, QStringLiteral("select ") + QString::fromLatin1(col) + linha, {{"sequencia", p.Sequencia}}))
        << col;
  // The stock-out flag does not carry the false-as-null rule, so its false is stored as a real
  // false. The loads that look for items still to be taken out of stock depend on that.
  EXPECT_FALSE(Nulo(*c, QStringLiteral("select baixouestoque") + linha, {{"sequencia", p.Sequencia}}));
  // Key references of 0 are stored as null.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(',', codbaixar is null, scanntech_codpromo is null, codproducao "
                                     "is null, codbaixarnoestoque is null, sequenciapedido is null, sequenciaentrega is "
                                     "null, sequenciaprincipal is null, codprodutogrupoadicionais is null)") +
                      linha,
                  {{"sequencia", p.Sequencia}}),
            QStringList(8, QStringLiteral("t")).join(u','));

  // The object now has its key, so this second Salvar updates the same row instead of inserting
  // another one. The query by the same key then finds the new version.
  p.VersaoApp = QStringLiteral("outra");
  CPV::Salvar(p);
  EXPECT_EQ(Texto(*c, QStringLiteral("select versaoapp") + linha, {{"sequencia", p.Sequencia}}), u"outra");
}

// Each joined property comes from its own column of the product, its group and its CFOP.
TEST_F(ItemVenda, AnItemIsReadWithItsProductsGroupsAndCfopsColumnsEachInItsOwnProperty)
{
  // The values all differ from one another, so two properties with swapped columns would fail. The
  // group also gets a description that differs from its name, and the CFOP a code that differs
  // from its key.
  bvtest::Executa(*c, QStringLiteral(
                          "insert into grupo (codgrupo, descricao, nomegrupo) values (2, 'Descricao do grupo', "
                          "'Bebidas'); update cfop set codigo = 5405 where codcfop = 1;"
                          "update produto set codgrupo = 2, codproduto_fachada = 555, unidademedidatrib = 'KG', "
                          "codigoanp = '210203001', descanp = 'GLP', percentualglpderivadopetroleo = 11.5, "
                          "percentualgasnatual = 22.25, percentualgastnaturalimportado = 33.75, valorpartilhaglp = 44.5, "
                          "registroms = '1234567890123', motivoisencao = 'Isento MS', precorevista = 9.9, "
                          "nomeimagemapi = 'cafe.png' where codproduto = 2"));
  // The item row holds only the keys of its product and CFOP. The rest of what is compared below
  // has to come through the joins, with the group reached through the product.
  Item(venda, 2, 1, 1, 1);
  const auto itens = CPV::GetProdutos(venda, false);
  // Fatal, because the next line takes the first element and would read outside an empty list.
  ASSERT_EQ(itens->Count(), 1);
  // A reference into the list, not a copy; it stays valid as long as `itens` holds the list.
  const TProdutoVenda& i = (*itens)[0];
  EXPECT_EQ(i.Descricao, u"Produto 2");
  EXPECT_EQ(i.Codgrupo, 2);
  // This property can be null, so the value is read with a default of 0, which would fail against
  // 555 if the join had brought nothing.
  EXPECT_EQ(i.Codproduto_fachada.GetValueOrDefault(0), 555);
  // It must be the group's `nomegrupo`. Taking `descricao` instead would give 'Descricao do
  // grupo'.
  EXPECT_EQ(i.Grupo, u"Bebidas");
  // The property holds the CFOP's `codigo`, 5405, and not the key `codcfop`, which is 1 and has a
  // property of its own.
  EXPECT_EQ(i.CFOP, 5405);
  EXPECT_EQ(i.UnidadeMedidaTrib, u"KG");
  EXPECT_EQ(i.CodigoAnp, u"210203001");
  EXPECT_EQ(i.DescAnp, u"GLP");
  EXPECT_DOUBLE_EQ(i.PercentualGlpDerivadoPetroleo, 11.5);
  EXPECT_DOUBLE_EQ(i.PercentualGasNatual, 22.25);
  EXPECT_DOUBLE_EQ(i.PercentualGastNaturalImportado, 33.75);
  EXPECT_DOUBLE_EQ(i.ValorPartilhaGlp, 44.5);
  EXPECT_EQ(i.RegistroMs, u"1234567890123");
  EXPECT_EQ(i.MotivoIsencao, u"Isento MS");
  EXPECT_DOUBLE_EQ(i.PrecoRevista, 9.9);
  EXPECT_EQ(i.Nomeimagemapi, u"cafe.png");
}

// Every sized text of the item is stored cut to its size.
TEST_F(ItemVenda, EachSizedTextIsStoredCutToItsSize)
{
  // Builds a text five characters over the given size: longo(3) gives eight sevens, longo(14)
  // gives nineteen. Without the cut, each field below would therefore be too long for its limit.
  const auto longo = [](int tamanho) { return QString(tamanho + 5, u'7'); };
  TProdutoVenda p;
  p.Codvenda = venda;
  p.Codproduto = 1;
  p.Codcfop = 1;
  p.Quantidade = 1;
  p.Cst = longo(3);
  p.Cti = longo(3);
  p.CodigoBarra = longo(14);
  p.NcmVenda = longo(8);
  p.UnidadeMedidaVenda = longo(3);
  p.CestVenda = longo(7);
  p.InfAdProd = longo(500);
  p.CstPisVenda = longo(2);
  p.CstCofinsVenda = longo(2);
  CPV::Salvar(p);
  // The lengths are measured by the database, in the order in which the fields were set. concat_ws
  // skips nulls, so a field stored as null would shorten the list and fail the comparison as well.
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(',', length(cst), length(cti), length(codigobarra), "
                                     "length(ncmvenda), length(unidademedidavenda), length(cestvenda), "
                                     "length(infadprod), length(cstpisvenda), length(cstcofinsvenda)) from "
                                     "produtovenda where sequencia = :s"),
                  {{"s", p.Sequencia}}),
            u"3,3,14,8,3,7,500,2,2");
}

// The entity rounds nothing: the quantity comes back with 4 decimals, the unit value with 10 and the total
// with 2, the item's own discount and surcharge whole; left out of an insert, those two read 0.
TEST_F(ItemVenda, ValuesComeBackWithTheDecimalsOfTheirColumns)
{
  TProdutoVenda p;
  p.Codvenda = venda;
  p.Codproduto = 1;
  p.Codcfop = 1;
  // The fifth decimal is a 6, so the column rounds up: 1.23456789 becomes 1.2346. A value that was
  // merely truncated would come back as 1.2345.
  p.Quantidade = 1.23456789;
  p.Valorunitario = 1.123456789012345;
  p.Valortotal = 1.23456;
  // One third and two thirds have no finite decimal form, so they come back equal only if the
  // column keeps the full double. Any fixed number of decimals would change them.
  p.Descontoitem = 1.0 / 3;
  p.Acrescimoitem = 2.0 / 3;
  CPV::Salvar(p);
  // The item is loaded again because `p` still holds the values as they were assigned. Only a
  // fresh read shows what the columns made of them.
  const auto lido = CPV::Get(p.Sequencia);
  EXPECT_DOUBLE_EQ(lido->Quantidade, 1.2346);
  EXPECT_DOUBLE_EQ(lido->Valorunitario, 1.1234567890);
  EXPECT_DOUBLE_EQ(lido->Valortotal, 1.23);
  EXPECT_DOUBLE_EQ(lido->Descontoitem, 1.0 / 3);
  EXPECT_DOUBLE_EQ(lido->Acrescimoitem, 2.0 / 3);
  // This insert names neither discount nor surcharge. The text "0,0" proves that both are a stored
  // zero: with a null in either column concat_ws would leave it out and return fewer values.
  const int semValores = Item(venda, 1, 1, 1, 1);
  EXPECT_EQ(Texto(*c, QStringLiteral("select concat_ws(',', descontoitem, acrescimoitem) from produtovenda where "
                                     "sequencia = :s"),
                  {{"s", semValores}}),
            u"0,0");
}

// Four items cover the cases the loads tell apart: pending, cancelled, pending with the stock
// already taken out, and pending again. The same four then serve for the item numbering and for
// the searches by number.
TEST_F(ItemVenda, LoadsKeepSequenciaOrderAndLeaveCancelledItemsOutWhenAsked)
{
  const int a = Item(venda, 1, 1, 1, 1);
  // The cancelled one, second in the sale. It has to drop out of the pending lists but still be
  // found by its item number and by the load that includes cancelled items.
  const int b = Item(venda, 2, 1, 1, 1, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  // Pending, but its stock is already out. Only GetProdutosSemBaixa leaves this one out.
  const int d = Item(venda, 1, 1, 1, 1, QStringLiteral("baixouestoque"), QStringLiteral("true"));
  const int e = Item(venda, 2, 1, 1, 1);
  // The first item moved to another sale and back: stored after the others now, read in its place all the same.
  const int outra = Venda();
  // PostgreSQL writes a new row version on each update, so after these two the item no longer
  // stands first in the table. A load without an explicit order could then return it last.
  for (const int v : {outra, venda})
    bvtest::Executa(*c, QStringLiteral("update produtovenda set codvenda = :v where sequencia = :a"), {{"v", v}, {"a", a}});
  // Reduces a list to its keys in the order they arrived, so that one comparison checks both which
  // items were loaded and how they were sorted.
  auto seqs = [](const TListaProdutoVenda& l) {
    QList<int> r;
    for (const auto& i : l)
      r << i->Sequencia;
    return r;
  };
  EXPECT_EQ(seqs(*CPV::GetProdutos(venda, false)), (QList<int>{a, d, e}));
  EXPECT_EQ(seqs(*CPV::GetProdutos(venda, true)), (QList<int>{a, b, d, e}));
  // Two conditions apply together here: `b` is left out because it is cancelled and `d` because
  // its stock is already out, which leaves the first and the last.
  EXPECT_EQ(seqs(*CPV::GetProdutosSemBaixa(venda)), (QList<int>{a, e}));
  // The column refuses a null stock flag: no item is left out of the stock-out by one.
  EXPECT_ANY_THROW(Item(venda, 1, 1, 1, 1, QStringLiteral("baixouestoque"), QStringLiteral("null")));
  // Number 2 is the item's position in the sale, given when it was inserted, and not its key.
  // GetItem returns it although it is cancelled, so callers have to look at the status themselves.
  const auto item = CPV::GetItem(venda, 2);
  EXPECT_EQ(item->Sequencia, b);
  EXPECT_TRUE(item->StatusAtualizado);
  // A key that does not exist gives an object whose Sequencia is 0, not a null pointer.
  // GetPorNItem behaves differently and returns nullptr, so the two need different checks by the
  // caller.
  EXPECT_EQ(CPV::Get(99999)->Sequencia, 0);

  // The numbering's own statement, as it stands.
  EXPECT_EQ(bvtest::ComandoExecutado([&] { CPV::AjustaNItem(venda); }, QStringLiteral("nitemnfe")),
            QStringLiteral("update produtovenda set nitemnfe = q1.nitemnfe from ( select RANK () OVER ( oRDER BY "
                           "pv.sequencia ) nitemnfe, pv.sequencia from produtovenda pv where pv.codvenda =:codvenda "
                           "and pv.statusatualizado is null order by pv.sequencia ) q1 where "
                           "produtovenda.sequencia=q1.sequencia"));
  // The list is loaded after the numbering because GetPorNItem searches only the list it is given.
  // The ranks run over the pending items: `a` is 1, `d` is 2 and `e` is 3.
  const auto todos = CPV::GetProdutos(venda, true);
  EXPECT_EQ(CPV::GetPorNItem(*todos, 2)->Sequencia, d);
  EXPECT_EQ(CPV::GetPorNItem(*todos, 3)->Sequencia, e);
  EXPECT_EQ(CPV::GetPorNItem(*todos, 9), nullptr);
  // The numbering skips cancelled items, so `b` has no number at all and leaves no gap between `a`
  // and `d`.
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select nitemnfe from produtovenda where sequencia = :b"), {{"b", b}}));

  // A cancelled item keeps the number it carried; the pending ones are numbered again without it.
  bvtest::Executa(*c, QStringLiteral("update produtovenda set nitemnfe = 7 where sequencia = :b"), {{"b", b}});
  // A second run gives the same numbers as the first, since they are ranked anew from the key each
  // time and not continued from the highest one in use.
  CPV::AjustaNItem(venda);
  EXPECT_EQ(Scalar(*c, QStringLiteral("select nitemnfe from produtovenda where sequencia = :b"), {{"b", b}}), 7);
  // The query needs no filter by sale because the second sale has no items yet at this point;
  // every pending row in the table belongs to `venda`.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(nitemnfe::text, ',' order by sequencia) from produtovenda "
                                     "where statusatualizado is null")),
            u"1,2,3");
  // Two items with one number: the first in the list's order.
  bvtest::Executa(*c, QStringLiteral("update produtovenda set nitemnfe = 2 where sequencia = :b"), {{"b", b}});
  // Now `b` and `d` both carry 2. The full list runs a, b, d, e, so the search meets the cancelled
  // `b` first. Callers that want only pending items have to pass a list loaded without the
  // cancelled ones.
  EXPECT_EQ(CPV::GetPorNItem(*CPV::GetProdutos(venda, true), 2)->Sequencia, b);
  // An item number is the sale's own: another sale's item with the same one is not taken.
  const int deOutra = Item(outra, 1, 1, 1, 1);
  // The number is read from the row and then looked up in the first sale too, so the check really
  // works with one number that exists in both sales.
  const int numero = int(Scalar(*c, QStringLiteral("select codprodutovenda from produtovenda where sequencia = :s"),
                                {{"s", deOutra}}));
  const int daVenda = int(Scalar(*c, QStringLiteral("select sequencia from produtovenda where codvenda = :v and "
                                                    "codprodutovenda = :n"),
                                 {{"v", venda}, {"n", numero}}));
  // The same number is asked for in each sale and must give two different rows. A search by number
  // alone would return the same item for both.
  EXPECT_EQ(CPV::GetItem(outra, numero)->Sequencia, deOutra);
  EXPECT_EQ(CPV::GetItem(venda, numero)->Sequencia, daVenda);
}

// ConfereItem takes the product's pending items by smallest count, then by key, and credits the
// first that still lacks reads. When none lacks any, the first in that order gets the read all the
// same. It returns the key of the credited item, or 0 when the sale has no pending item of the
// product.
TEST_F(ItemVenda, TheItemCheckSpreadsReadsOverTheProductsItems)
{
  // A cancelled item of the product, first in every order, is never credited.
  Item(venda, 1, 1, 1, 1, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  // Quantity 2 here and quantity 1 in the next item, so the product takes three reads before both
  // are full. The sequence below goes on past that point.
  const int dez = Item(venda, 1, 2, 1, 2);
  const int onze = Item(venda, 1, 1, 1, 1);
  Item(venda, 2, 1, 1, 1, QStringLiteral("statusatualizado"), QStringLiteral("true"));
  // Counting starts from a known zero on each item; the expected order of credits depends on it.
  CPV::ZeraConferencia(venda);
  // Counts traced as first item/second item: 1/0, then 1/1, then 2/1, where the second is already
  // full and the tie goes to the lower key. The fourth read finds both full and goes to the
  // smaller count, giving 2/2. Product 2 has only a cancelled item and product 3 none, so both
  // return 0.
  const struct {
    int produto;
    int esperado;
  } leituras[] = {{1, dez}, {1, onze}, {1, dez}, {1, onze}, {2, 0}, {3, 0}};
  for (const auto& l : leituras)
    EXPECT_EQ(CPV::ConfereItem(venda, l.produto, 1), l.esperado) << l.produto;
  // Two of the four accepted reads went to this item, its full quantity.
  EXPECT_DOUBLE_EQ(
      Numero(*c, QStringLiteral("select qtdconferido from produtovenda where sequencia = :dez"), {{"dez", dez}}), 2);
  // A weight read is credited as read, unrounded, to the first of the equals.
  EXPECT_EQ(CPV::ConfereItem(venda, 1, 0.125), dez);
  EXPECT_DOUBLE_EQ(
      Numero(*c, QStringLiteral("select qtdconferido from produtovenda where sequencia = :dez"), {{"dez", dez}}), 2.125);
  // Now the counts are 2.125 and 2, so the smaller one wins although its key is higher. Its count
  // goes to 3, well over its quantity of 1: reads beyond the quantity are recorded, not refused.
  EXPECT_EQ(CPV::ConfereItem(venda, 1, 1), onze) << "the smallest count first";
  EXPECT_DOUBLE_EQ(
      Numero(*c, QStringLiteral("select qtdconferido from produtovenda where sequencia = :onze"), {{"onze", onze}}), 3);
  // Cancelled items are cleared too, moved or not; another sale's check is left as it stands.
  const int deOutra = Item(Venda(), 1, 1, 1, 1);
  // The status of a pending item is null, so for those rows the condition is null and they are not
  // touched. The rows changed are the cancelled items and the one item of the other sale, whose
  // key makes the condition true.
  bvtest::Executa(*c, QStringLiteral("update produtovenda set qtdconferido = 3, baixouestoque = true where "
                                     "statusatualizado or sequencia = :outra"),
                  {{"outra", deOutra}});
  CPV::ZeraConferencia(venda);
  // The sum runs over all items of the sale, cancelled or not. None of the counts was ever
  // negative, so a total of 0 means that each count was cleared.
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select sum(qtdconferido) from produtovenda where codvenda = :v"),
                          {{"v", venda}}),
                   0);
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select qtdconferido from produtovenda where sequencia = :outra"),
                          {{"outra", deOutra}}),
                   3);
}

// A fully counted item first in the order is passed over while a later one still lacks reads; another sale's
// item of the product is never credited.
TEST_F(ItemVenda, TheItemCheckPassesOverAFullyCountedItem)
{
  // This item has a lower key, a count of 0 and five reads to go, so it would be credited first if
  // the search were not limited to the sale.
  Item(Venda(), 1, 5, 1, 5, QStringLiteral("qtdconferido"), QStringLiteral("0"));
  const int um = Item(venda, 1, 1, 1, 1);
  const int dois = Item(venda, 1, 2, 1, 2);
  CPV::ZeraConferencia(venda);
  // Traced with quantities 1 and 2: the first read fills `um`, the second goes to `dois` at 0.
  // With both at 1, `um` is first by key but full, so `dois` takes the third. Then both are full
  // and `um` has the smaller count, so it takes the fourth.
  for (const int esperado : {um, dois, dois, um})
    EXPECT_EQ(CPV::ConfereItem(venda, 1, 1), esperado);
  // The cast to float8 drops the trailing zeros a numeric would print, so the counts compare as
  // plain "2". Each of the two items ends with two reads.
  EXPECT_EQ(Texto(*c, QStringLiteral("select string_agg(qtdconferido::float8::text, ',' order by sequencia) from "
                                     "produtovenda where codvenda = :v"),
                  {{"v", venda}}),
            u"2,2");
}

// Two check windows reading the same product at once: every read is credited.
TEST_F(ItemVenda, TheItemCheckLosesNoReadOfTwoWindowsAtOnce)
{
  // One item with a quantity of 100, above the 80 reads the two threads make together. It never
  // becomes full, so each read has the same single candidate and both threads compete for one row.
  const int item = Item(venda, 1, 100, 1, 100);
  CPV::ZeraConferencia(venda);
  constexpr int kLeituras = 40;
  // Shared by the two threads and written only under `mu`. Failures are collected here and checked
  // on the main thread after both have ended.
  std::vector<std::string> erros;
  std::mutex mu;
  // The body of one check window. It catches its exceptions because one that left a thread
  // function would end the whole process through std::terminate, and the cause would be lost.
  auto janela = [&] {
    try {
      // Each thread opens its own connection and passes it to ConfereItem. Both on one connection
      // would not be two windows at once: the database has to see two sessions for their
      // transactions to overlap.
      auto conn = bvtest::OpenConnection(bvtest::PgSchema());
      for (int i = 0; i < kLeituras; ++i)
        if (CPV::ConfereItem(venda, 1, 1, conn.get()) != item) throw std::runtime_error("outro item");
    } catch (const std::exception& e) {
      std::lock_guard l(mu);
      erros.emplace_back(e.what());
    }
  };
  std::thread t1(janela), t2(janela);
  // Both threads are joined before `erros` is read, so no lock is needed from here on. They also
  // use locals of this test by reference, which must outlive them.
  t1.join();
  t2.join();
  // Fatal, because after an error a thread stops early and the total below would be wrong for
  // another reason.
  ASSERT_TRUE(erros.empty()) << erros.front();
  // Two times 40 reads make 80. If both sessions read the same count and each wrote it back plus
  // one, a read would vanish and the total would fall short.
  EXPECT_DOUBLE_EQ(
      Numero(*c, QStringLiteral("select qtdconferido from produtovenda where sequencia = :item"), {{"item", item}}), 2 * kLeituras);
}

// Covers the price change, the discount and surcharge change and the display status. Each one
// touches an item by its key, and each must report a key that matches no row, as must the
// cancellation.
TEST_F(ItemVenda, SmallWritesChangeTheirColumnsAndRefuseAMissingItem)
{
  // Quantity 1.5 at 4 gives the total of 6. The item's own discount and surcharge are set along
  // with the other pair, `desconto` and `acrescimo`, so it can be seen which of them a price
  // change clears.
  const int s = Item(venda, 1, 1.5, 4, 6, QStringLiteral("descontoitem, acrescimoitem, desconto, acrescimo"),
                     QStringLiteral("0.5, 0.3, 0.2, 0.7"));
  // The new total is 1.5 x 2.5 = 3.75. The price change drops the item's own discount and
  // surcharge, and neither enters the new total; `desconto` and `acrescimo` keep their 0.2 and
  // 0.7.
  CPV::AlteraPreco(s, 2.5);
  const auto p = CPV::Get(s);
  EXPECT_DOUBLE_EQ(p->Valortotal, 3.75);
  EXPECT_DOUBLE_EQ(p->Valorunitario, 2.5);
  EXPECT_DOUBLE_EQ(p->Descontoitem, 0);
  EXPECT_DOUBLE_EQ(p->Acrescimoitem, 0);
  EXPECT_DOUBLE_EQ(p->Desconto, 0.2);
  EXPECT_DOUBLE_EQ(p->Acrescimo, 0.7);
  // The total is rounded the ABNT way: a 5 after an even digit goes down, after an odd one up.
  const int meio = Item(venda, 1, 0.5, 1, 0.5);
  // Half of 0.25 is 0.125, and the 2 before the 5 is even, so it becomes 0.12. Half of 0.75 is
  // 0.375, and the 7 is odd, so it becomes 0.38. Both products are exact in binary, so the tie is
  // a real one.
  for (const auto& [preco, total] : {std::pair{0.25, 0.12}, std::pair{0.75, 0.38}}) {
    CPV::AlteraPreco(meio, preco);
    EXPECT_DOUBLE_EQ(CPV::Get(meio)->Valortotal, total) << preco;
  }
  // The arguments are the item's discount, its surcharge, the unit value and the total. The total
  // is stored as passed and not worked out again: 1.5 x 2.4 is 3.6, and the discount and surcharge
  // do not alter it.
  CPV::AtualizaDescontoAcrescimoItem(s, 0.25, 0.1, 2.4, 3.6);
  CPV::SetStatusVisor(s, QStringLiteral("***"));
  const auto q = CPV::Get(s);
  EXPECT_DOUBLE_EQ(q->Descontoitem, 0.25);
  EXPECT_DOUBLE_EQ(q->Acrescimoitem, 0.1);
  EXPECT_DOUBLE_EQ(q->Valorunitario, 2.4);
  EXPECT_DOUBLE_EQ(q->Valortotal, 3.6);
  EXPECT_EQ(q->statusvisor.GetValueOrDefault(), u"***");

  // Taken before the failing calls, so that the count at the end can show that none of them added
  // or removed a row.
  const int contagem = int(Scalar(*c, QStringLiteral("select count(*) from produtovenda")));
  // No item has the key 4040. An SQL update that matches no row is not an error by itself, so each
  // of these methods has to notice it and raise the exception.
  const std::function<void()> falhas[] = {
      [] { CPV::AlteraPreco(4040, 1); },
      [] { CPV::AtualizaDescontoAcrescimoItem(4040, 0, 0, 1, 1); },
      [] { CPV::SetStatusVisor(4040, QStringLiteral("***")); },
      [] { CPV::CancelaItem(4040); },
  };
  for (const auto& f : falhas) {
    try {
      f();
      // Reached only when the call returned without an exception. It records the failure and lets
      // the loop go on to the remaining calls.
      ADD_FAILURE() << "a missing item was accepted";
    } catch (const std::exception& e) {
      // The four methods share one message, with the key in it.
      EXPECT_EQ(bv::ExceptionMessage(e), u"Item 4040 não encontrado");
    }
  }
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda")), contagem);
}

TEST_F(ItemVenda, CancellingAMainItemCancelsItsAddOnsAndGivesTheirStockBack)
{
  // The main item's stock is out, so leaving it untouched later is a choice of CancelaItem and not
  // the result of having nothing to return.
  const int principal = Item(venda, 1, 1, 1, 1, QStringLiteral("baixouestoque"), QStringLiteral("true"));
  // An add-on is an item that points to its main item through `sequenciaprincipal`. This one has
  // its stock out and is the only one whose quantity should come back.
  const int a1 = Item(venda, 2, 1, 0, 0, QStringLiteral("sequenciaprincipal, baixouestoque"),
                      QStringLiteral("%1, true").arg(principal));
  // Same main item, but its stock was never taken out. It has to be cancelled without adding
  // anything to the product's balance.
  const int a2 = Item(venda, 2, 1, 0, 0, QStringLiteral("sequenciaprincipal"), QString::number(principal));
  const int outro = Item(venda, 1, 1, 1, 1);
  // Another main item's add-on, its stock taken out too.
  const int deOutro = Item(venda, 2, 1, 0, 0, QStringLiteral("sequenciaprincipal, baixouestoque"),
                           QStringLiteral("%1, true").arg(outro));

  // An add-on alone is refused, and changes nothing.
  try {
    // The add-on's link to a main item is what makes CancelaItem refuse it. The message names both
    // keys, so the operator can see which main item to cancel instead.
    CPV::CancelaItem(a1);
    ADD_FAILURE() << "an add-on was cancelled alone";
  } catch (const std::exception& e) {
    EXPECT_EQ(bv::ExceptionMessage(e),
              QStringLiteral("Item %1 nao pode ser cancelado individualmente \u2014 e subitem do principal "
                             "sequencia=%2. Cancele o principal pra cancelar a estrutura inteira.")
                  .arg(a1)
                  .arg(principal));
  }
  // The refusal has to come before any write: no item in the table is marked cancelled, neither
  // the add-on nor its main item.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where statusatualizado")), 0);
  // Both balances are read just before the cancellation, so the later comparisons measure only
  // what that call changed. A null balance is read as 0.
  const double saldo =
      Numero(*c, QStringLiteral("select coalesce(quantidade, 0) from produto where codproduto = 2"));
  const double saldoPrincipal =
      Numero(*c, QStringLiteral("select coalesce(quantidade, 0) from produto where codproduto = 1"));
  CPV::CancelaItem(principal);
  // The main item's own stock is left to the sale's cancellation.
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select voltouestoque from produtovenda where sequencia = :p"),
                   {{"p", principal}}));
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select coalesce(quantidade, 0) from produto where codproduto = 1")),
                   saldoPrincipal);
  // The add-on whose stock was taken out has it back; the other one was never moved.
  EXPECT_EQ(Texto(*c, QStringLiteral("select coalesce(voltouestoque::text, 'null') from produtovenda where "
                                 "sequencia = :a1"), {{"a1", a1}}),
            u"true");
  EXPECT_TRUE(Nulo(*c, QStringLiteral("select voltouestoque from produtovenda where sequencia = :a2"), {{"a2", a2}}));
  // One unit comes back, the quantity of `a1`. Returning `a2` as well would give 2 more, and so
  // would including the other main item's add-on, which is of the same product.
  EXPECT_DOUBLE_EQ(Numero(*c, QStringLiteral("select coalesce(quantidade, 0) from produto where codproduto = 2")),
                   saldo + 1);
  // The main item and both of its add-ons are cancelled by the one call, whether or not their
  // stock had been taken out.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from produtovenda where statusatualizado and sequencia in "
                                  "(:principal, :a1, :a2)"), {{"principal", principal}, {"a1", a1}, {"a2", a2}}),
            3);
  // The coalesce is null only if both columns are, so one query per item shows that it was neither
  // cancelled nor had its stock returned. These two have another structure and must stay as they
  // were.
  for (const int s : {outro, deOutro})
    EXPECT_TRUE(Nulo(*c, QStringLiteral("select coalesce(statusatualizado, voltouestoque) from produtovenda where "
                                        "sequencia = :s"),
                     {{"s", s}}))
        << s;
  // CancelaItem must not leave a transaction open on the connection, or whatever runs next would
  // be caught in it.
  EXPECT_FALSE(c->InTransaction());
}

// One item's tax-reform columns and its version, and nothing else of it; an empty version takes the program's.
TEST_F(ItemVenda, OneItemsTaxReformColumnsAreStoredAlone)
{
  const int s = Item(venda, 1, 1, 1, 1);
  auto item = CPV::Get(s);
  item->Ibscbs_gibscbs_gcbs_vcbs = 0.5;
  item->Ibscbs_cclasstrib = QStringLiteral("000001");
  // Changed in the object but outside the columns that GravaDadosRT writes. The total read back
  // must still be 1, the value the item was inserted with.
  item->Valortotal = 99;
  // Clearing the version makes the write fall back to the program's. The second call passes
  // "anterior", which has to be stored as it is.
  item->VersaoApp.clear();
  CPV::GravaDadosRT(*item);
  const auto lido = CPV::Get(s);
  EXPECT_DOUBLE_EQ(lido->Ibscbs_gibscbs_gcbs_vcbs, 0.5);
  EXPECT_EQ(lido->Ibscbs_cclasstrib, u"000001");
  EXPECT_DOUBLE_EQ(lido->Valortotal, 1);
  EXPECT_EQ(lido->VersaoApp, u"TaliscopePDV : 9.9");
  item->VersaoApp = QStringLiteral("anterior");
  CPV::GravaDadosRT(*item);
  EXPECT_EQ(CPV::Get(s)->VersaoApp, u"anterior");
}

// The list form of GravaDadosRT writes several items in one call. Each of the three gets a
// different content, so a value that landed on the wrong row or in the wrong column would show.
TEST_F(ItemVenda, TheTaxReformColumnsOfManyItemsAreStoredTogetherValueForValue)
{
  for (int i = 0; i < 3; ++i)
    Item(venda, 1, 1, 1, 1);
  auto itens = CPV::GetProdutos(venda, false);
  // These characters have a meaning in array and composite literals of PostgreSQL. The text must
  // come back unchanged, so the values have to be quoted or passed in a way that does not
  // interpret them.
  const QString estranho = QStringLiteral("a\"b\\c,{}'"); // quote, backslash, separators
  (*itens)[0].Ibscbs_cclasstrib = estranho;
  (*itens)[0].Ibscbs_gibscbs_gcbs_vcbs = 0.1234;
  (*itens)[0].Ibscbs_gajustecompet_competapur = bv::EncodeDate(2026, 3, 1);
  (*itens)[0].Ibscbs_inddoacao = 0;
  (*itens)[1].LimparDadosRT();
  (*itens)[1].VersaoApp = QStringLiteral("anterior");
  (*itens)[2].Ibscbs_gibscbs_gtribregular_cstreg = QStringLiteral("550");
  (*itens)[2].Valortotal = 99; // not a tax-reform column: left as stored
  // What follows is read from a second load. `itens` keeps the assigned values, including the
  // total of 99 that must not reach the table.
  CPV::GravaDadosRT(*itens);
  const auto lidos = CPV::GetProdutos(venda, false);
  EXPECT_EQ((*lidos)[0].Ibscbs_cclasstrib, estranho);
  EXPECT_DOUBLE_EQ((*lidos)[0].Ibscbs_gibscbs_gcbs_vcbs, 0.1234);
  EXPECT_EQ((*lidos)[0].Ibscbs_gajustecompet_competapur.GetValueOrDefault().Val,
            bv::EncodeDate(2026, 3, 1).Val);
  // The indicator was set to 0, and a zero here is a value of its own. It must not turn into null
  // as the zero quantities and zero key references of Salvar do.
  EXPECT_TRUE((*lidos)[0].Ibscbs_inddoacao.HasValue());
  // Never set on the first item, so it stays null. The second item was cleared with LimparDadosRT
  // and holds an empty text in the same column, so untouched and cleared items can be told apart.
  EXPECT_FALSE((*lidos)[0].Ibscbs_gibscbs_gtribregular_cstreg.HasValue());
  EXPECT_TRUE((*lidos)[1].Ibscbs_gibscbs_gtribregular_cstreg.HasValue()); // stored as empty text
  EXPECT_FALSE((*lidos)[1].Ibscbs_gajustecompet_competapur.HasValue());
  EXPECT_EQ((*lidos)[1].VersaoApp, u"anterior");
  // Each item of the list has its version settled separately: the second keeps "anterior" while
  // the first, which brought none, takes the program's.
  EXPECT_EQ((*lidos)[0].VersaoApp, u"TaliscopePDV : 9.9");
  EXPECT_EQ((*lidos)[2].Ibscbs_gibscbs_gtribregular_cstreg.GetValueOrDefault(), u"550");
  EXPECT_DOUBLE_EQ((*lidos)[2].Valortotal, 1);
  // Cleared after holding values: both regular-taxation codes stored as empty text, both competences as NULL.
  (*itens)[1].Ibscbs_gibscbs_gtribregular_cstreg = QStringLiteral("550");
  (*itens)[1].Ibscbs_gibscbs_gtribregular_cclasstribreg = QStringLiteral("550001");
  (*itens)[1].Ibscbs_gajustecompet_competapur = bv::EncodeDate(2026, 3, 1);
  (*itens)[1].Ibscbs_gcredpresibszfm_competapur = bv::EncodeDate(2026, 4, 1);
  // The single-item form is used from here on, so the clearing is checked on both ways of writing.
  CPV::GravaDadosRT((*itens)[1]);
  // Fatal, because the null expected after the clearing proves nothing unless a date was stored
  // first.
  ASSERT_TRUE(CPV::Get((*itens)[1].Sequencia)->Ibscbs_gcredpresibszfm_competapur.HasValue());
  (*itens)[1].LimparDadosRT();
  CPV::GravaDadosRT((*itens)[1]);
  const QString onde = QStringLiteral(" from produtovenda where sequencia = :s");
  const bvtest::Parametros seq{{"s", (*itens)[1].Sequencia}};
  // Replacing null with 'nulo' makes the difference visible: an empty result can come only from a
  // stored empty text.
  for (const char* coluna : {"ibscbs_gibscbs_gtribregular_cstreg", "ibscbs_gibscbs_gtribregular_cclasstribreg"})
    EXPECT_EQ(Texto(*c, QStringLiteral("select coalesce(%1, 'nulo')").arg(QLatin1String(coluna)) + onde, seq), u"")
        << coluna;
  // The dates follow the opposite rule to the two codes, since a date column has no empty value:
  // clearing them must leave null.
  for (const char* coluna : {"ibscbs_gajustecompet_competapur", "ibscbs_gcredpresibszfm_competapur"})
    EXPECT_TRUE(Nulo(*c, QStringLiteral("select %1").arg(QLatin1String(coluna)) + onde, seq)) << coluna;
  // The list whole: the record's Ibscbs properties in their order, then VersaoApp, and no other column.
  QStringList ibscbs;
  // The expected list is built from the mapping itself, so a property added there with this prefix
  // but missing from CamposIBSCBS fails the comparison.
  for (const bv::PropertyMeta& m : TProdutoVenda::Meta().Props)
    if (m.Name.startsWith(QStringLiteral("Ibscbs"))) ibscbs << m.Name;
  // A fixed count, so that a property lost from the mapping is noticed; without it the two lists
  // could shrink together and still agree.
  ASSERT_EQ(ibscbs.size(), 79);
  // The order is compared too, with VersaoApp at the end.
  EXPECT_EQ(CPV::CamposIBSCBS(), ibscbs + QStringList{QStringLiteral("VersaoApp")});
  // These four stand among or right after the tax-reform properties in the mapping but lack the
  // prefix, and GravaDadosRT does not write them.
  for (const char* fora : {"Indbemmovelusado", "Vitem", "Dfereferenciado_chaveacesso", "Dfereferenciado_nitem"}) {
    // Makes sure that the name exists in the mapping. A misspelt one would never be in the list,
    // and the next check would then pass without testing anything.
    EXPECT_NE(TProdutoVenda::Meta().FindProperty(QString::fromLatin1(fora)), nullptr) << fora;
    EXPECT_FALSE(CPV::CamposIBSCBS().contains(QString::fromLatin1(fora))) << fora;
  }

  // A row that is gone: nothing of the batch is written.
  (*itens)[0].Ibscbs_gibscbs_gcbs_vcbs = 9;
  (*itens)[2].Sequencia = 0;
  // The first item is valid and changed to 9, the third matches no row. The call must throw, and
  // the first must keep its 0.1234, so the batch is stored whole or not at all.
  EXPECT_ANY_THROW(CPV::GravaDadosRT(*itens));
  EXPECT_DOUBLE_EQ(CPV::Get((*itens)[0].Sequencia)->Ibscbs_gibscbs_gcbs_vcbs, 0.1234);
}

// The tax-reform properties stand together in their order, each the property's name in lower case as its
// PostgreSQL column, with no MySQL column, no alias and no other attribute.
TEST(ItemVendaMapeamento, TheTaxReformPropertiesEachOnItsOwnColumn)
{
  // Name and type of each property in the order of the mapping. The position counts: the
  // comparison walks both lists side by side, so a property inserted in between shifts everything
  // after it.
  const struct {
    const char* nome;
    bv::PropKind tipo;
  } esperadas[] = {
      {"Ibscbs_cst", bv::PropKind::String},
      {"Ibscbs_cclasstrib", bv::PropKind::String},
      {"Ibscbs_inddoacao", bv::PropKind::NullableInteger},
      {"Indbemmovelusado", bv::PropKind::NullableInteger},
      {"Ibscbs_gibscbs_vbc", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsuf_pibsuf", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsuf_gdif_pdif", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsuf_gdif_vdif", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsuf_gred_predaliq", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsuf_gred_paliqefet", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsuf_vibsuf", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsmun_pibsmun", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsmun_gdif_pdif", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsmun_gdif_vdif", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsmun_gred_predaliq", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsmun_gred_paliqefet", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gibsmun_vibsmun", bv::PropKind::Double},
      {"Ibscbs_gibscbs_vibs", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gcbs_pcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gcbs_gdif_pdif", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gcbs_gdif_vdif", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gcbs_gred_predaliq", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gcbs_gred_paliqefet", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gcbs_vcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribregular_cstreg", bv::PropKind::NullableString},
      {"Ibscbs_gibscbs_gtribregular_cclasstribreg", bv::PropKind::NullableString},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregibsuf", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribregular_vtribregibsuf", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregibsmun", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribregular_vtribregibsmun", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribregular_vtribregcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribcompragov_paliqibsuf", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribcompragov_vtribibsuf", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribcompragov_paliqibsmun", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribcompragov_vtribibsmun", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribcompragov_paliqcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbs_gtribcompragov_vtribcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonopadrao_qbcmono", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonopadrao_adremibs", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonopadrao_adremcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonopadrao_vibsmono", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonopadrao_vcbsmono", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoreten_adremibsreten", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoreten_adremcbsreten", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoret_qbcmonoret", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoret_adremibsret", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoret_vibsmonoret", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoret_adremcbsret", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonoret_vcbsmonoret", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonodif_pdifibs", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonodif_vibsmonodif", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonodif_pdifcbs", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_gmonodif_vcbsmonodif", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_vtotibsmonoitem", bv::PropKind::Double},
      {"Ibscbs_gibscbsmono_vtotcbsmonoitem", bv::PropKind::Double},
      {"Ibscbs_gtransfcred_vibs", bv::PropKind::Double},
      {"Ibscbs_gtransfcred_vcbs", bv::PropKind::Double},
      {"Ibscbs_gajustecompet_competapur", bv::PropKind::NullableDate},
      {"Ibscbs_gajustecompet_vibs", bv::PropKind::Double},
      {"Ibscbs_gajustecompet_vcbs", bv::PropKind::Double},
      {"Ibscbs_gestornocred_vibsestcred", bv::PropKind::Double},
      {"Ibscbs_gestornocred_vcbsestcred", bv::PropKind::Double},
      {"Ibscbs_gcredpresoper_vbccredpres", bv::PropKind::Double},
      {"Ibscbs_gcredpresoper_ccredpres", bv::PropKind::NullableInteger},
      {"Ibscbs_gcredpresoper_gibscredpres_pcredpres", bv::PropKind::Double},
      {"Ibscbs_gcredpresoper_gibscredpres_vcredpres", bv::PropKind::Double},
      {"Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus", bv::PropKind::Double},
      {"Ibscbs_gcredpresoper_gcbscredpres_pcredpres", bv::PropKind::Double},
      {"Ibscbs_gcredpresoper_gcbscredpres_vcredpres", bv::PropKind::Double},
      {"Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus", bv::PropKind::Double},
      {"Ibscbs_gcredpresibszfm_competapur", bv::PropKind::NullableDate},
      {"Ibscbs_gcredpresibszfm_tpcredpresibszfm", bv::PropKind::NullableInteger},
      {"Ibscbs_gcredpresibszfm_vcredpresibszfm", bv::PropKind::Double},
      {"Vitem", bv::PropKind::Double},
      {"Dfereferenciado_chaveacesso", bv::PropKind::NullableString},
      {"Dfereferenciado_nitem", bv::PropKind::NullableInteger},
  };
  const auto& props = TProdutoVenda::Meta().Props;
  // The run of properties is located by its first name instead of a fixed index, so adding
  // properties before it does not disturb the test.
  const bv::PropertyMeta* primeira = TProdutoVenda::Meta().FindProperty(QStringLiteral("Ibscbs_cst"));
  ASSERT_NE(primeira, nullptr);
  // FindProperty returns a pointer to an element of Props, so the distance from the start of the
  // array is its index. The null check above has to come first.
  size_t i = size_t(primeira - props.data());
  // Checked before the loop, which indexes without a bounds test; a mapping that ended too early
  // would otherwise be read past its end.
  ASSERT_LE(i + std::size(esperadas), props.size());
  for (const auto& e : esperadas) {
    const bv::PropertyMeta& p = props[i++];
    // Adds the property's name to any failure in this round; the checks below would otherwise show
    // only the differing values.
    SCOPED_TRACE(e.nome);
    EXPECT_EQ(p.Name, QString::fromLatin1(e.nome));
    EXPECT_EQ(p.Kind, e.tipo);
    EXPECT_EQ(p.GetNomeCampoPg(), QString::fromLatin1(e.nome).toLower());
    EXPECT_EQ(p.GetNomeCampoMy(), QString());
    EXPECT_EQ(p.GetAliasTabelaPg(), QString());
    EXPECT_EQ(p.GetAliasTabelaMy(), QString());
    EXPECT_EQ(p.GetAliasCampo(), QString());
    // No markers means that none of the null rules apply here: a zero in these columns is stored
    // as zero, unlike in the quantities and key references elsewhere in the item.
    EXPECT_EQ(p.markers, 0u);
    EXPECT_FALSE(p.formatField.has_value());
  }
}

// The item check and the cancellation read only the columns they work with.
TEST_F(ItemVenda, TheCheckAndTheCancellationReadOnlyTheirColumns)
{
  const int item = Item(venda, 1, 1, 1, 1);
  // Runs the action, collects the statements sent to the database and keeps those that select from
  // the item's alias `pv`. Whitespace is collapsed first, so the comparisons do not depend on how
  // the statement is laid out.
  const auto selects = [](const std::function<void()>& f) {
    QStringList textos, r;
    bvtest::IdasAoBanco(f, &textos);
    for (const QString& t : textos)
      if (t.simplified().startsWith(QLatin1String("SELECT pv."))) r << t.simplified();
    r.removeDuplicates(); // the monitor sees a statement prepared and run
    return r;
  };
  const QString de = QStringLiteral(" FROM produtovenda pv ");
  // The three columns are what the choice needs: the key to credit and break ties, the quantity to
  // know when an item is full, and the count to sort by.
  const QStringList confere = selects([&] { CPV::ConfereItem(venda, 1, 1); });
  ASSERT_EQ(confere.size(), 1) << confere.join('\n').toStdString();
  // The text runs from SELECT through FROM without a break, so an extra column in the list would
  // make the comparison fail.
  EXPECT_TRUE(confere[0].startsWith(QStringLiteral("SELECT pv.sequencia, pv.quantidade, pv.qtdconferido") + de)) << confere[0].toStdString();
  // The database does the sorting that the item check relies on: smallest count first, equal
  // counts by key.
  EXPECT_TRUE(confere[0].endsWith(u"order by pv.qtdconferido asc, pv.sequencia asc")) << confere[0].toStdString();

  // The main item's link names no table alias, so it is selected and compared unqualified.
  const QStringList cancela = selects([&] { CPV::CancelaItem(item); });
  ASSERT_EQ(cancela.size(), 2) << cancela.join('\n').toStdString();
  // The link is loaded with the item because it decides whether the cancellation is refused.
  EXPECT_TRUE(cancela[0].startsWith(QStringLiteral("SELECT pv.sequencia, sequenciaprincipal") + de)) << cancela[0].toStdString();
  EXPECT_TRUE(cancela[0].endsWith(u"where (pv.sequencia = :p_0) limit 1")) << cancela[0].toStdString();
  EXPECT_TRUE(cancela[1].startsWith(QStringLiteral("SELECT pv.sequencia") + de)) << cancela[1].toStdString();
  // This one has no limit, since a main item can have several add-ons and all of them have to be
  // cancelled.
  EXPECT_TRUE(cancela[1].endsWith(u"where (sequenciaprincipal = :p_0)")) << cancela[1].toStdString();
}

// An item counts as a comanda item when its `codpedidocomanda` is filled, whatever its status.
TEST_F(ItemVenda, AComandaItemIsFoundAlsoWhenCancelled)
{
  // An ordinary item without that code. The sale is not empty, so the first answer is false
  // because of the missing code and not because there are no rows.
  Item(venda, 1, 1, 1, 1);
  EXPECT_FALSE(CPV::PossuiItemComanda(venda));
  // This item is cancelled as well, so a filter on pending items would miss it and the next check
  // would fail.
  Item(venda, 1, 1, 1, 1, QStringLiteral("codpedidocomanda, statusatualizado"), QStringLiteral("5, true"));
  EXPECT_TRUE(CPV::PossuiItemComanda(venda));
  // No items belong to this sale number, so the answer must be false; without the condition on the
  // sale, the item above would make it true.
  EXPECT_FALSE(CPV::PossuiItemComanda(venda + 1));
  // The statement is compared character by character, spaces included. It selects a constant and
  // stops at the first row, since only the existence of such an item matters.
  EXPECT_EQ(bvtest::ComandoExecutado([&] { CPV::PossuiItemComanda(venda); }, QStringLiteral("codpedidocomanda")),
            QStringLiteral("select 1 from produtovenda  where codvenda = :codvenda    and codpedidocomanda is not null  "
                           "limit 1"));
}

// The item's mapping whole: every property in its order with its columns, table alias, markers and size
// (the item's own columns under the table's alias, the tax-reform ones each on its column without one; no
// MySQL column, the table having no MySQL side; the database's lower-case names).
TEST(ProdutoVendaMapeamento, EveryPropertyWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TProdutoVenda::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produtovenda pv"));
  // The product is joined with an inner join, so an item without its product would not be loaded
  // at all. CFOP and group are left joins and may be missing. The group hangs on the product, so
  // its join has to come after the product's.
  EXPECT_EQ(m.GetJoin(true), QStringLiteral("  inner join produto p on p.codproduto = pv.codproduto   left join cfop    cf on "
                                            "cf.codcfop   = pv.codcfop       left join grupo   g  on g.codgrupo    = "
                                            "p.codgrupo     "));
  // Asked for the other database side, the mapping gives no joins.
  EXPECT_EQ(m.GetJoin(false), QString());
  // One row per property, in mapping order, so a property added, moved or marked differently in
  // TProdutoVenda needs the same change here. The markers explain results seen in the tests above:
  // "BooleanFalseNull" and "DoubleZeroNull" turn false and zero into null, and "CampoJoinPg" marks
  // the columns that come from a joined table. The sizes are the lengths that texts are cut to,
  // such as 3 for Cst and 500 for InfAdProd.
  const bvtest::PropEsperada props[] = {
      {"Sequencia", "sequencia", "", "pv", "PKPg", "", 0, 0},
      {"Codproduto", "codproduto", "", "pv", "FKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "pv", "FKPg", "", 0, 0},
      {"Codcfop", "codcfop", "", "pv", "FKPg", "", 0, 0},
      {"Quantidade", "quantidade", "", "pv", "", "", 0, 0},
      {"Valorunitario", "valorunitario", "", "pv", "", "", 0, 0},
      {"Valortotal", "valortotal", "", "pv", "", "", 0, 0},
      {"Cst", "cst", "", "pv", "", "", 3, 0},
      {"Cti", "cti", "", "pv", "", "", 3, 0},
      {"Reducao", "reducao", "", "pv", "", "", 0, 0},
      {"Aliquotaicms", "aliquotaicms", "", "pv", "", "", 0, 0},
      {"Baseicms", "baseicms", "", "pv", "", "", 0, 0},
      {"Valoricms", "valoricms", "", "pv", "", "", 0, 0},
      {"Mva", "mva", "", "pv", "", "", 0, 0},
      {"Basest", "basest", "", "pv", "", "", 0, 0},
      {"Aliquotaicmsst", "aliquotaicmsst", "", "pv", "", "", 0, 0},
      {"Valorst", "valorst", "", "pv", "", "", 0, 0},
      {"Aliquotaipi", "aliquotaipi", "", "pv", "", "", 0, 0},
      {"Valoripi", "valoripi", "", "pv", "", "", 0, 0},
      {"Desconto", "desconto", "", "pv", "", "", 0, 0},
      {"Descontoitem", "descontoitem", "", "pv", "", "", 0, 0},
      {"Acrescimo", "acrescimo", "", "pv", "", "", 0, 0},
      {"Acrescimoitem", "acrescimoitem", "", "pv", "", "", 0, 0},
      {"StatusAtualizado", "statusatualizado", "", "pv", "BooleanFalseNull", "", 0, 0},
      {"Valorfrete", "valorfrete", "valorfrete", "pv", "", "", 0, 0},
      {"Valorseguro", "valorseguro", "valorseguro", "pv", "", "", 0, 0},
      {"ValorPis", "valorpis", "", "pv", "", "", 0, 0},
      {"ValorCofins", "valorcofins", "", "pv", "", "", 0, 0},
      {"ValorImpostoIbpt", "valorimpostoibpt", "", "pv", "", "", 0, 0},
      {"CodigoBarra", "codigobarra", "", "pv", "", "", 14, 0},
      {"NcmVenda", "ncmvenda", "", "pv", "", "", 8, 0},
      {"Descricao", "descricao", "", "p", "CampoJoinPg", "", 0, 0},
      {"Codgrupo", "codgrupo", "", "p", "IgnoreMy CampoJoinPg", "", 0, 0},
      {"Codproduto_fachada", "codproduto_fachada", "", "p", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"Grupo", "nomegrupo", "", "g", "IgnoreMy CampoJoinPg", "", 120, 0},
      {"CFOP", "codigo", "", "cf", "CampoJoinPg", "cfop", 0, 0},
      {"UnidadeMedidaVenda", "unidademedidavenda", "", "pv", "", "", 3, 0},
      {"UnidadeMedidaTrib", "unidademedidatrib", "", "p", "CampoJoinPg", "", 0, 0},
      {"CestVenda", "cestvenda", "", "pv", "", "", 7, 0},
      {"InfAdProd", "infadprod", "", "pv", "", "", 500, 0},
      {"CodigoAnp", "codigoanp", "", "p", "CampoJoinPg", "", 0, 0},
      {"DescAnp", "descanp", "", "p", "CampoJoinPg", "", 0, 0},
      {"PercentualGlpDerivadoPetroleo", "percentualglpderivadopetroleo", "", "p", "CampoJoinPg", "", 0, 0},
      {"PercentualGasNatual", "percentualgasnatual", "", "p", "CampoJoinPg", "", 0, 0},
      {"PercentualGastNaturalImportado", "percentualgastnaturalimportado", "", "p", "CampoJoinPg", "", 0, 0},
      {"ValorPartilhaGlp", "valorpartilhaglp", "", "p", "CampoJoinPg", "", 0, 0},
      {"CstPisVenda", "cstpisvenda", "", "pv", "", "", 2, 0},
      {"CstCofinsVenda", "cstcofinsvenda", "", "pv", "", "", 2, 0},
      {"BasePis", "basepis", "", "pv", "", "", 0, 0},
      {"BaseCofins", "basecofins", "", "pv", "", "", 0, 0},
      {"AliquotaPis", "aliquotapis", "", "pv", "", "", 0, 0},
      {"AliquotaCofins", "aliquotacofins", "", "pv", "", "", 0, 0},
      {"RegistroMs", "registroms", "", "p", "CampoJoinPg", "", 0, 0},
      {"MotivoIsencao", "motivoisencao", "", "p", "CampoJoinPg", "", 0, 0},
      {"PrecoRevista", "precorevista", "", "p", "CampoJoinPg", "", 0, 0},
      {"BaixouEstoque", "baixouestoque", "", "pv", "", "", 0, 0},
      {"CodProdutoVenda", "codprodutovenda", "", "pv", "", "", 0, 0},
      {"CodBaixar", "codbaixar", "", "pv", "FKPg", "", 0, 0},
      {"QuantidadeBaixar", "quantidadebaixar", "", "pv", "DoubleZeroNull", "", 0, 0},
      {"Scanntech_Desconto", "scanntech_desconto", "scanntech_desconto", "pv", "IgnoreMy", "", 0, 0},
      {"Scanntech_Codpromo", "scanntech_codpromo", "scanntech_codpromo", "pv", "IgnoreMy FKPg", "", 0, 0},
      {"DataVenda", "datavenda", "datavenda", "pv", "IgnoreMy", "", 0, 0},
      {"nItemNfe", "nitemnfe", "", "pv", "IgnoreMy", "", 0, 0},
      {"QtdConferido", "qtdconferido", "", "pv", "IgnoreMy", "", 0, 0},
      {"CodProducao", "codproducao", "", "pv", "FKPg IgnoreMy", "", 0, 0},
      {"VoltouEstoque", "voltouestoque", "", "pv", "BooleanFalseNull", "", 0, 0},
      {"Scanntech_Unitario_Anterior", "scanntech_unitario_anterior", "", "pv", "", "", 0, 0},
      {"Scanntech_Valor_Total_Anterior", "scanntech_valor_total_anterior", "", "pv", "", "", 0, 0},
      {"Scanntech_Desconto_Item_Anterior", "scanntech_desconto_item_anterior", "", "pv", "", "", 0, 0},
      {"QuantidadeProduto", "quantidadeproduto", "", "", "DoubleZeroNull", "", 0, 0},
      {"CodBaixarNoEstoque", "codbaixarnoestoque", "", "", "FKPg", "", 0, 0},
      {"TipoProduto", "tipoproduto", "", "", "VazioNull", "", 0, 0},
      {"VersaoApp", "versaoapp", "", "", "", "", 0, 0},
      {"Imei", "imei", "imei", "pv", "", "", 0, 0},
      {"Sequenciaapp", "sequenciaapp", "sequenciaapp", "pv", "", "", 0, 0},
      {"Nomeimagemapi", "nomeimagemapi", "imagem", "p", "CampoJoinPg IgnoreMy", "", 0, 0},
      {"QTrib", "qtrib", "", "pv", "IgnoreMy", "", 0, 0},
      {"adremicms", "adremicms", "", "pv", "IgnoreMy", "", 0, 0},
      {"vicmsmono", "vicmsmono", "", "pv", "IgnoreMy", "", 0, 0},
      {"adremicmsreten", "adremicmsreten", "", "pv", "IgnoreMy", "", 0, 0},
      {"vicmsmonoreten", "vicmsmonoreten", "", "pv", "IgnoreMy", "", 0, 0},
      {"adremicmsdif", "adremicmsdif", "", "pv", "IgnoreMy", "", 0, 0},
      {"vicmsmonodif", "vicmsmonodif", "", "pv", "IgnoreMy", "", 0, 0},
      {"adremicmsret", "adremicmsret", "", "pv", "IgnoreMy", "", 0, 0},
      {"vicmsmonoret", "vicmsmonoret", "", "pv", "IgnoreMy", "", 0, 0},
      {"qbcmono", "qbcmono", "", "pv", "IgnoreMy", "", 0, 0},
      {"qbcmonoret", "qbcmonoret", "", "pv", "IgnoreMy", "", 0, 0},
      {"OutrasDespesas", "outrasdespesas", "", "pv", "IgnoreMy", "", 0, 0},
      {"SequenciaPedido", "sequenciapedido", "sequenciapedido", "pv", "IgnoreMy FKPg", "", 0, 0},
      {"SequenciaEntrega", "sequenciaentrega", "sequenciaentrega", "pv", "IgnoreMy FKPg", "", 0, 0},
      {"FUST_vBc", "fust_vbc", "", "pv", "IgnoreMy", "", 0, 0},
      {"FUST_pFUST", "fust_pfust", "", "pv", "IgnoreMy", "", 0, 0},
      {"FUST_vFUST", "fust_vfust", "", "pv", "IgnoreMy", "", 0, 0},
      {"FUNTTEL_vBC", "funttel_vbc", "", "pv", "IgnoreMy", "", 0, 0},
      {"FUNTTEL_pFUNTTEL", "funttel_pfunttel", "", "pv", "IgnoreMy", "", 0, 0},
      {"FUNTTEL_vFUNTTEL", "funttel_vfunttel", "", "pv", "IgnoreMy", "", 0, 0},
      {"retTrib_vRetPIS", "rettrib_vretpis", "", "pv", "IgnoreMy", "", 0, 0},
      {"retTrib_vRetCOFINS", "rettrib_vretcofins", "", "pv", "IgnoreMy", "", 0, 0},
      {"retTrib_vRetCSLL", "rettrib_vretcsll", "", "pv", "IgnoreMy", "", 0, 0},
      {"retTrib_vBCIRRF", "rettrib_vbcirrf", "", "pv", "IgnoreMy", "", 0, 0},
      {"retTrib_vIRRF", "rettrib_virrf", "", "pv", "IgnoreMy", "", 0, 0},
      {"Ibscbs_cst", "ibscbs_cst", "", "", "", "", 0, 0},
      {"Ibscbs_cclasstrib", "ibscbs_cclasstrib", "", "", "", "", 0, 0},
      {"Ibscbs_inddoacao", "ibscbs_inddoacao", "", "", "", "", 0, 0},
      {"Indbemmovelusado", "indbemmovelusado", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_vbc", "ibscbs_gibscbs_vbc", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsuf_pibsuf", "ibscbs_gibscbs_gibsuf_pibsuf", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsuf_gdif_pdif", "ibscbs_gibscbs_gibsuf_gdif_pdif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsuf_gdif_vdif", "ibscbs_gibscbs_gibsuf_gdif_vdif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", "ibscbs_gibscbs_gibsuf_gdevtrib_vdevtrib", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsuf_gred_predaliq", "ibscbs_gibscbs_gibsuf_gred_predaliq", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsuf_gred_paliqefet", "ibscbs_gibscbs_gibsuf_gred_paliqefet", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsuf_vibsuf", "ibscbs_gibscbs_gibsuf_vibsuf", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsmun_pibsmun", "ibscbs_gibscbs_gibsmun_pibsmun", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsmun_gdif_pdif", "ibscbs_gibscbs_gibsmun_gdif_pdif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsmun_gdif_vdif", "ibscbs_gibscbs_gibsmun_gdif_vdif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", "ibscbs_gibscbs_gibsmun_gdevtrib_vdevtrib", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsmun_gred_predaliq", "ibscbs_gibscbs_gibsmun_gred_predaliq", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsmun_gred_paliqefet", "ibscbs_gibscbs_gibsmun_gred_paliqefet", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gibsmun_vibsmun", "ibscbs_gibscbs_gibsmun_vibsmun", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_vibs", "ibscbs_gibscbs_vibs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gcbs_pcbs", "ibscbs_gibscbs_gcbs_pcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gcbs_gdif_pdif", "ibscbs_gibscbs_gcbs_gdif_pdif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gcbs_gdif_vdif", "ibscbs_gibscbs_gcbs_gdif_vdif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", "ibscbs_gibscbs_gcbs_gdevtrib_vdevtrib", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gcbs_gred_predaliq", "ibscbs_gibscbs_gcbs_gred_predaliq", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gcbs_gred_paliqefet", "ibscbs_gibscbs_gcbs_gred_paliqefet", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gcbs_vcbs", "ibscbs_gibscbs_gcbs_vcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_cstreg", "ibscbs_gibscbs_gtribregular_cstreg", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_cclasstribreg", "ibscbs_gibscbs_gtribregular_cclasstribreg", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregibsuf", "ibscbs_gibscbs_gtribregular_paliqefetregibsuf", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_vtribregibsuf", "ibscbs_gibscbs_gtribregular_vtribregibsuf", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregibsmun", "ibscbs_gibscbs_gtribregular_paliqefetregibsmun", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_vtribregibsmun", "ibscbs_gibscbs_gtribregular_vtribregibsmun", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_paliqefetregcbs", "ibscbs_gibscbs_gtribregular_paliqefetregcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribregular_vtribregcbs", "ibscbs_gibscbs_gtribregular_vtribregcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribcompragov_paliqibsuf", "ibscbs_gibscbs_gtribcompragov_paliqibsuf", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribcompragov_vtribibsuf", "ibscbs_gibscbs_gtribcompragov_vtribibsuf", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribcompragov_paliqibsmun", "ibscbs_gibscbs_gtribcompragov_paliqibsmun", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribcompragov_vtribibsmun", "ibscbs_gibscbs_gtribcompragov_vtribibsmun", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribcompragov_paliqcbs", "ibscbs_gibscbs_gtribcompragov_paliqcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbs_gtribcompragov_vtribcbs", "ibscbs_gibscbs_gtribcompragov_vtribcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonopadrao_qbcmono", "ibscbs_gibscbsmono_gmonopadrao_qbcmono", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonopadrao_adremibs", "ibscbs_gibscbsmono_gmonopadrao_adremibs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonopadrao_adremcbs", "ibscbs_gibscbsmono_gmonopadrao_adremcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonopadrao_vibsmono", "ibscbs_gibscbsmono_gmonopadrao_vibsmono", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonopadrao_vcbsmono", "ibscbs_gibscbsmono_gmonopadrao_vcbsmono", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", "ibscbs_gibscbsmono_gmonoreten_qbcmonoreten", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoreten_adremibsreten", "ibscbs_gibscbsmono_gmonoreten_adremibsreten", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", "ibscbs_gibscbsmono_gmonoreten_vibsmonoreten", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoreten_adremcbsreten", "ibscbs_gibscbsmono_gmonoreten_adremcbsreten", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", "ibscbs_gibscbsmono_gmonoreten_vcbsmonoreten", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoret_qbcmonoret", "ibscbs_gibscbsmono_gmonoret_qbcmonoret", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoret_adremibsret", "ibscbs_gibscbsmono_gmonoret_adremibsret", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoret_vibsmonoret", "ibscbs_gibscbsmono_gmonoret_vibsmonoret", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoret_adremcbsret", "ibscbs_gibscbsmono_gmonoret_adremcbsret", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonoret_vcbsmonoret", "ibscbs_gibscbsmono_gmonoret_vcbsmonoret", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonodif_pdifibs", "ibscbs_gibscbsmono_gmonodif_pdifibs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonodif_vibsmonodif", "ibscbs_gibscbsmono_gmonodif_vibsmonodif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonodif_pdifcbs", "ibscbs_gibscbsmono_gmonodif_pdifcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_gmonodif_vcbsmonodif", "ibscbs_gibscbsmono_gmonodif_vcbsmonodif", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_vtotibsmonoitem", "ibscbs_gibscbsmono_vtotibsmonoitem", "", "", "", "", 0, 0},
      {"Ibscbs_gibscbsmono_vtotcbsmonoitem", "ibscbs_gibscbsmono_vtotcbsmonoitem", "", "", "", "", 0, 0},
      {"Ibscbs_gtransfcred_vibs", "ibscbs_gtransfcred_vibs", "", "", "", "", 0, 0},
      {"Ibscbs_gtransfcred_vcbs", "ibscbs_gtransfcred_vcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gajustecompet_competapur", "ibscbs_gajustecompet_competapur", "", "", "", "", 0, 0},
      {"Ibscbs_gajustecompet_vibs", "ibscbs_gajustecompet_vibs", "", "", "", "", 0, 0},
      {"Ibscbs_gajustecompet_vcbs", "ibscbs_gajustecompet_vcbs", "", "", "", "", 0, 0},
      {"Ibscbs_gestornocred_vibsestcred", "ibscbs_gestornocred_vibsestcred", "", "", "", "", 0, 0},
      {"Ibscbs_gestornocred_vcbsestcred", "ibscbs_gestornocred_vcbsestcred", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_vbccredpres", "ibscbs_gcredpresoper_vbccredpres", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_ccredpres", "ibscbs_gcredpresoper_ccredpres", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_gibscredpres_pcredpres", "ibscbs_gcredpresoper_gibscredpres_pcredpres", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_gibscredpres_vcredpres", "ibscbs_gcredpresoper_gibscredpres_vcredpres", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_gibscredpres_vcredprescondsus", "ibscbs_gcredpresoper_gibscredpres_vcredprescondsus", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_gcbscredpres_pcredpres", "ibscbs_gcredpresoper_gcbscredpres_pcredpres", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_gcbscredpres_vcredpres", "ibscbs_gcredpresoper_gcbscredpres_vcredpres", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus", "ibscbs_gcredpresoper_gcbscredpres_vcredprescondsus", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresibszfm_competapur", "ibscbs_gcredpresibszfm_competapur", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresibszfm_tpcredpresibszfm", "ibscbs_gcredpresibszfm_tpcredpresibszfm", "", "", "", "", 0, 0},
      {"Ibscbs_gcredpresibszfm_vcredpresibszfm", "ibscbs_gcredpresibszfm_vcredpresibszfm", "", "", "", "", 0, 0},
      {"Vitem", "vitem", "", "", "", "", 0, 0},
      {"Dfereferenciado_chaveacesso", "dfereferenciado_chaveacesso", "", "", "", "", 0, 0},
      {"Dfereferenciado_nitem", "dfereferenciado_nitem", "", "", "", "", 0, 0},
      {"SequenciaPrincipal", "sequenciaprincipal", "", "", "FKPg", "", 0, 0},
      {"Codprodutogrupoadicionais", "codprodutogrupoadicionais", "", "", "FKPg IgnoreMy", "", 0, 0},
      {"statusvisor", "statusvisor", "", "", "IgnoreMy", "", 0, 0},
      {"Codpedidocomanda", "codpedidocomanda", "", "", "IgnoreMy", "", 0, 0},
  };
  // The comparison runs against the mapping in memory, so this test uses neither the fixture nor a
  // sale.
  bvtest::ConfereProps(m, props);
}

} // namespace

} // namespace test_produtovenda
