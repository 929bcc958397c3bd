/*
 * Puts the test database into a known state before each test and gives the tests short helpers to
 * fill it and read it back. SetUp opens the one connection, kept in c, empties the stock tables
 * and writes the base rows; the row helpers then insert on that same connection, so they work only
 * after SetUp. The code under test changes those rows, and Saldo and Item read the outcome
 * straight from the tables. Nothing here opens a transaction of its own, and rows that were
 * committed stay until the next SetUp deletes them.
 */
#include "BancoEstoque.h"

#include "entities/config/RegistroConfig.h"
#include "entities/product/RegistroProduct.h"
#include "entities/production/RegistroProduction.h"
#include "persistence/bvConexao.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

namespace teste {

// The order matters: the connection comes before any statement, leftover checks are dropped before
// data is touched, and the settings row is inserted before Config updates it. In the LIKE pattern
// the underscore is escaped because a bare one matches any character.
void BancoEstoque::SetUp()
{
  bv::RegistraEntidadesConfig();
  bv::RegistraEntidadesProduct();
  bv::RegistraEntidadesProduction();
  c = bvtest::OpenConnection(bvtest::PgSchema());
  // Tests make a balance change fail with a check named saldo_<product>; none outlives its test.
  bvtest::Executa(*c, QStringLiteral(
      "do $$ declare r record; begin for r in select conname from pg_constraint where "
      "conrelid = 'produto'::regclass and conname like 'saldo\\_%' loop "
      "execute 'alter table produto drop constraint ' || quote_ident(r.conname); end loop; end $$"));
  // Entrega and cliente are not in this list. Further down only delivery 300 is deleted and
  // inserted again, while customer 300 is kept if it is already there.
  for (const char* t : {"producaoproduto", "producao", "produtoentrega", "loteprodutovendanf", "loteproduto", "produto",
                        "produtoorigemfinal", "produtovenda",
                        "bloqueiadelete", "produtopedido", "produtocompra", "ordemproducaoproduto",
                        "cfop", "configuracao"})
    bvtest::Executa(*c, QStringLiteral("delete from ") + QString::fromLatin1(t));
  bvtest::Executa(*c, QStringLiteral("insert into configuracao (codconfiguracao) values (1)"));
  // The delivery 300, of a customer, that the delivery items belong to.
  bvtest::Executa(*c, QStringLiteral("delete from entrega where codentrega = 300; insert into cliente (codcliente, "
                                     "razaosocialnome) values (300, 'Cliente') on conflict (codcliente) do nothing; "
                                     "insert into entrega (codentrega, codcliente) values (300, 300)"));
  // Default settings for each test: no negative stock, no restaurant stock-out, automatic
  // composition on. A test that needs others calls Config again.
  Config(false, false, true);
  // The stock routines here get their connection handed over; nothing may fall back to a default one.
  bv::SetConexaoPadrao(nullptr);
}

void BancoEstoque::TearDown()
{
  // The pointer is still null when SetUp stopped before the connection was opened. A transaction
  // left open by a failed test is rolled back here, so its changes are dropped.
  if (c && c->InTransaction()) c->Rollback();
}

// The kind is decoded as UTF-8 because kinds such as Acréscimo carry accents, which a Latin-1
// reading would turn into other text.
void BancoEstoque::Produto(int cod, const char* tipo, double quantidade, bool permiteNegativo)
{
  bv::db::Query q(c.get());
  q.SetSQL(QStringLiteral("insert into produto (codproduto, tipo, quantidade, permitivendernegativo) "
                          "values (:c, :t, :q, :p)"));
  q.ParamByName(u"c").SetAsInteger(cod);
  q.ParamByName(u"t").SetAsString(QString::fromUtf8(tipo));
  q.ParamByName(u"q").SetAsFloat(quantidade);
  q.ParamByName(u"p").SetAsBoolean(permiteNegativo);
  q.ExecSQL();
}

// One unit of the final product stands for this quantity of the origin product. The link's tipo is
// the same for each row, so what the link means in a test comes from the kind of the final
// product.
void BancoEstoque::Vinculo(int final, int origem, double quantidade)
{
  bv::db::Query q(c.get());
  q.SetSQL(
      QStringLiteral("insert into produtoorigemfinal (codprodutofinal, codprodutoorigem, quantidade, tipo) "
                     "values (:f, :o, :q, 'Composto')"));
  q.ParamByName(u"f").SetAsInteger(final);
  q.ParamByName(u"o").SetAsInteger(origem);
  q.ParamByName(u"q").SetAsFloat(quantidade);
  q.ExecSQL();
}

// Without a CFOP the column gets 0, not null. The stock flags are not set here and start with the
// table's own defaults.
void BancoEstoque::ItemVenda(int sequencia, int codvenda, int codproduto, double quantidade, int codcfop)
{
  bv::db::Query q(c.get());
  q.SetSQL(QStringLiteral("insert into produtovenda (sequencia, codvenda, codproduto, quantidade, codcfop) "
                          "values (:s, :v, :p, :q, :c)"));
  q.ParamByName(u"s").SetAsInteger(sequencia);
  q.ParamByName(u"v").SetAsInteger(codvenda);
  q.ParamByName(u"p").SetAsInteger(codproduto);
  q.ParamByName(u"q").SetAsFloat(quantidade);
  q.ParamByName(u"c").SetAsInteger(codcfop);
  q.ExecSQL();
}

void BancoEstoque::ItemPedido(int sequencia, int codpedido, int codproduto, double quantidade)
{
  bv::db::Query q(c.get());
  q.SetSQL(QStringLiteral("insert into produtopedido (sequencia, codpedido, codproduto, quantidade) "
                          "values (:s, :v, :p, :q)"));
  q.ParamByName(u"s").SetAsInteger(sequencia);
  q.ParamByName(u"v").SetAsInteger(codpedido);
  q.ParamByName(u"p").SetAsInteger(codproduto);
  q.ParamByName(u"q").SetAsFloat(quantidade);
  q.ExecSQL();
}

// The batch number is built from the key, so batch 7 is numbered L7.
void BancoEstoque::Lote(int codlote, int codproduto, double quantidade)
{
  bvtest::Executa(*c,
                  QStringLiteral("insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote) "
                                 "values (:lote, :produto, 'L' || :lote, :quantidade)"),
                  {{"lote", codlote}, {"produto", codproduto}, {"quantidade", quantidade}});
}

// The product is copied from the batch row by the select, so Lote must have been called first: for
// an unknown batch the statement inserts no row and raises no error.
void BancoEstoque::LoteVendido(int codlotevenda, int codlote, int codvenda, int sequencia, double qlote)
{
  bvtest::Executa(*c,
                  QStringLiteral("insert into loteprodutovendanf (codloteprodutovendanf, codproduto, codloteproduto, "
                                 "codvenda, sequenciaprodutovenda, qlote) select :vendido, codproduto, :lote, "
                                 ":venda, :sequencia, :qlote from loteproduto where codloteproduto = :lote"),
                  {{"vendido", codlotevenda},
                   {"lote", codlote},
                   {"venda", codvenda},
                   {"sequencia", sequencia},
                   {"qlote", qlote}});
}

// An update without a where clause, which relies on the single row that SetUp inserts; on an empty
// table it would change nothing.
void BancoEstoque::Config(bool estoqueNegativo, bool baixaRestaurante, bool baixaComposicao)
{
  bv::db::Query q(c.get());
  q.SetSQL(
      QStringLiteral("update configuracao set estoquenegativo = :n, utilizarbaixaestoquerestaurante = :r, "
                     "utilizabaixaautomaticacomposicao = :c"));
  q.ParamByName(u"n").SetAsBoolean(estoqueNegativo);
  q.ParamByName(u"r").SetAsBoolean(baixaRestaurante);
  q.ParamByName(u"c").SetAsBoolean(baixaComposicao);
  q.ExecSQL();
}

// A null balance reads as 0, while a missing product gives a number that no test balance comes
// near, so the two cases stay apart.
double BancoEstoque::Saldo(int cod)
{
  const QStringList l = bvtest::Linha(*c, QStringLiteral("select coalesce(quantidade, 0)::float8 from produto where "
                                                         "codproduto = :p"),
                                      {{"p", cod}});
  return l.isEmpty() ? -999999 : l[0].toDouble();
}

// Both kinds of table are read through one list of eight columns: for tables other than
// produtovenda, constants fill the last three, so the field positions below hold for each. The
// table name is put into the text because SQL cannot bind an identifier as a parameter.
FlagsItem BancoEstoque::Item(const char* tabela, int sequencia)
{
  const bool venda = QString::fromLatin1(tabela) == u"produtovenda";
  bv::db::Query q(c.get());
  bvtest::Prepara(q,
                  QStringLiteral("select baixouestoque, voltouestoque, coalesce(codproducao, 0), coalesce(codbaixar, "
                                 "0), coalesce(quantidadeproduto, 0), %1 from %2 where sequencia = :sequencia")
                      .arg(venda ? QStringLiteral("coalesce(quantidadebaixar, 0), coalesce(tipoproduto, ''), "
                                                  "coalesce(codbaixarnoestoque, 0)")
                                 : QStringLiteral("0.0, '', 0"),
                           QString::fromLatin1(tabela)),
                  {{"sequencia", sequencia}});
  q.Open();
  // A non-fatal check, since the fatal kind needs a function that returns void. A missing row
  // marks the test failed and the caller gets default flags.
  EXPECT_FALSE(q.IsEmpty()) << tabela << " " << sequencia;
  FlagsItem f;
  if (q.IsEmpty()) return f;
  f.baixou = q.Fields(0).AsBoolean();
  f.voltou = q.Fields(1).AsBoolean();
  f.codproducao = q.Fields(2).AsInteger();
  f.codbaixar = q.Fields(3).AsInteger();
  f.qtdproduto = q.Fields(4).AsFloat();
  f.qtdbaixar = q.Fields(5).AsFloat();
  f.tipoproduto = q.Fields(6).AsString();
  f.codbaixarnoestoque = q.Fields(7).AsInteger();
  return f;
}

} // namespace teste
