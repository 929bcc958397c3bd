// Add-on groups: whether a product offers them, and the product's flag that the table keeps by one rule.
#include "entities/product/Controller.ProdutoGrupoAdicionais.h"
#include "entities/product/RegistroProduct.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <string_view>

namespace test_adicionais {

namespace {

// Checks which products offer add-on groups, how a group row is mapped and stored, and how the
// database keeps the product's flag in step with those rows. The fixture empties the tables and
// puts back two groups and three products before each of its tests. Those tests change the group
// table mostly by raw SQL, then read the outcome from the controller, the product row or the
// catalogue. No test writes the flag itself, so a changed flag comes from the database's own
// triggers. The mapping test opens no connection, and the last test runs one scenario on
// PostgreSQL and on MySQL.
class Adicionais : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Runs before each fixture test, so the registration has to bear being repeated within one
    // process.
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    // The order matters: rows that name a group or product go before the rows they name. The
    // deletion log is emptied after the add-on groups because deleting them writes to it, and a
    // leftover entry for code 2 would spoil the count of one expected later.
    c->ExecSQL(QStringLiteral(
        "delete from produtoentrega; delete from produtogrupoadicionais; delete from registrodeletado; "
        "delete from produto; delete from grupo"));
    // Inserted before the products, which name group 1 as their own.
    c->ExecSQL(QStringLiteral("insert into grupo (codgrupo) values (1), (2)"));
    // Fixed keys let the tests name products directly; none of the three has an add-on group yet.
    c->ExecSQL(QStringLiteral("insert into produto (codproduto, codgrupo) values (7, 1), (8, 1), (9, 1)"));
  }
  // Reads the flag straight from the product row, without the controller. The cast gives Scalar a
  // number to return, and a null flag counts as false.
  bool Tem(int cod)
  {
    return bvtest::Scalar(*c,
                          QStringLiteral("select coalesce(tem_adicionais, false)::int from produto where "
                                         "codproduto = :cod"),
                          {{"cod", cod}}) != 0;
  }
  // Opened anew for each test; the controller only borrows the raw pointer.
  std::unique_ptr<bv::db::Connection> c;
};

// One long scenario in which each step builds on the rows left by the one before. Groups 1 and 2
// start on product 7 and group 3 on product 8; they are then moved and deleted, so reordering the
// steps changes the expected flags.
TEST_F(Adicionais, AProductWithAnyGroupOffersAddOnsAndItsFlagSaysSo)
{
  using CA = TController_ProdutoGrupoAdicionais;
  // Group 1 gets an old time with half a second so that a later check can tell both that the stamp
  // moved and that it lost its fraction. Group 3 is inactive and is product 8's only group.
  c->ExecSQL(
      QStringLiteral("insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, "
                     "inativo, updated_at) values (1, 7, 2, false, '2001-01-01 10:00:00.5'), (2, 7, 1, false, now()), "
                     "(3, 8, 2, true, now())"));
  // Product 8 shows that one inactive group is enough for both answers right after an insert.
  // Product 9 has no group, and 0 matches no product at all.
  const struct {
    int produto;
    bool possui, flag;
  } casos[] = {{7, true, true}, {8, true, true}, {9, false, false}, {0, false, false}};
  for (const auto& k : casos) {
    EXPECT_EQ(CA::PossuiAdicionais(k.produto, c.get()), k.possui) << k.produto;
    // No product row has the key 0, so there is no flag to read; only the controller's answer is
    // checked for it.
    if (k.produto) {
      EXPECT_EQ(Tem(k.produto), k.flag) << k.produto;
    }
  }
  // One count, its inner select reading the key column alone.
  QStringList textos;
  // The call runs inside the recorder, which returns the number of trips to the database and fills
  // textos with the statements sent.
  EXPECT_EQ(bvtest::IdasAoBanco([&] { CA::PossuiAdicionais(7, c.get()); }, &textos), 1);
  // Lower-casing and collapsing blanks keep the comparison free of letter case and line layout. If
  // nothing was recorded, value(0) yields an empty text, and the check fails instead of reading
  // out of range.
  EXPECT_EQ(textos.value(0).toLower().simplified(),
            QStringLiteral("select count(*) as qtd from (select codprodutogrupoadicionais from "
                           "produtogrupoadicionais pa where (codproduto = :p_0)) as qcount"));
  // A group moved to another product recomputes both; a deleted one is logged.
  c->ExecSQL(
      QStringLiteral("update produtogrupoadicionais set codproduto = 9 where codprodutogrupoadicionais = 1"));
  // Product 7 still has group 2, so losing group 1 leaves its flag set, while product 9 has just
  // received its first group.
  EXPECT_TRUE(Tem(7));
  EXPECT_TRUE(Tem(9));
  // Moved away from a product that had no other group: that product's flag drops.
  c->ExecSQL(
      QStringLiteral("update produtogrupoadicionais set codproduto = 9 where codprodutogrupoadicionais = 3"));
  // Group 3 was the only one on product 8.
  EXPECT_FALSE(Tem(8));
  // Product 9 now holds groups 1 and 3; the inactive newcomer does not clear a flag that active
  // group 1 supports.
  EXPECT_TRUE(Tem(9));
  // Moved away from a product left with an inactive group only: the active-group rule sets that product's
  // flag, although the product still has a group.
  c->ExecSQL(QStringLiteral("insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, "
                            "inativo) values (4, 8, 2, true), (5, 8, 2, false)"));
  // Product 8 now has inactive group 4 and active group 5.
  EXPECT_TRUE(Tem(8));
  c->ExecSQL(
      QStringLiteral("update produtogrupoadicionais set codproduto = 9 where codprodutogrupoadicionais = 5"));
  // Only inactive group 4 is left. The same content gave a set flag after the first insert, so the
  // flag depends on the kind of change that last touched the product and not just on its rows.
  EXPECT_FALSE(Tem(8));
  // The controller counts group rows whatever their state and does not read the flag, so the two
  // answers may differ for one product.
  EXPECT_TRUE(CA::PossuiAdicionais(8, c.get()));
  // The change stamps the row with the current time, to the second.
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from produtogrupoadicionais where "
                                              "codprodutogrupoadicionais = 1 and updated_at > '2001-01-02' and "
                                              "updated_at = date_trunc('second', updated_at)")),
            1);
  // The items sold, ordered and delivered with the group keep their row and lose the group with it.
  std::vector<std::pair<QString, int64_t>> itens;
  // A delivery item belongs to a delivery, of a customer.
  c->ExecSQL(QStringLiteral("insert into cliente (codcliente, razaosocialnome) values (300, 'Cliente') on conflict "
                            "(codcliente) do nothing; insert into entrega (codentrega, codcliente) values (300, 300) "
                            "on conflict (codentrega) do nothing"));
  // Each table gets one row naming group 2, the only group still on product 7 and the one about to
  // be deleted.
  for (const char* tabela : {"produtovenda", "produtopedido", "produtoentrega"}) {
    // The string_view makes this a comparison of text; comparing two char pointers would compare
    // addresses.
    const bool entrega = std::string_view(tabela) == "produtoentrega";
    // For produtoentrega the pieces give columns (codproduto, codprodutogrupoadicionais,
    // codentrega) and values (7, 2, 300); for the other two tables %2 and %3 vanish and the values
    // are (7, 2). The returned sequencia is kept to find the same row after the delete.
    itens.emplace_back(QLatin1String(tabela),
                       bvtest::Scalar(*c, QStringLiteral("insert into %1 (codproduto, codprodutogrupoadicionais%2) "
                                                         "values (7, 2%3) returning sequencia")
                                              .arg(QLatin1String(tabela),
                                                   entrega ? QLatin1String(", codentrega") : QLatin1String(),
                                                   entrega ? QLatin1String(", 300") : QLatin1String())));
  }
  // Removes group 2 alone, since group 1 was moved to product 9 earlier. Product 7 is left without
  // groups and its flag drops.
  c->ExecSQL(QStringLiteral("delete from produtogrupoadicionais where codproduto = 7"));
  EXPECT_FALSE(Tem(7));
  for (const auto& [tabela, sequencia] : itens)
    EXPECT_TRUE(bvtest::Nulo(*c, QStringLiteral("select codprodutogrupoadicionais from %1 where sequencia = :s").arg(tabela),
                             {{"s", qlonglong(sequencia)}}))
        << tabela.toStdString();
  // The log holds the deleted group's key in codigo, once for the one row removed.
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from registrodeletado where tabela = "
                                              "'produtogrupoadicionais' and codigo = 2")),
            1);
  // From here on only the defaults of an object in memory are checked, with no database involved.
  TProdutoGrupoAdicionais novo;
  EXPECT_EQ(novo.Modo_selecao, QStringLiteral("UNICO"));
  // An unset size is distinct from size 0: the field holds no value at all, which matches the
  // nullable column.
  EXPECT_FALSE(novo.Codtamanho_aplicavel.HasValue());
  EXPECT_EQ(novo.Codprodutogrupoadicionais + novo.Codproduto + novo.Codgrupo + novo.Quantidademinima +
                novo.Quantidademaxima + novo.Posicao,
            0);
  // The price behaviour starts empty although the column's own default is SUBITEM_PAGO, so code
  // that stores a new object has to fill it in first.
  EXPECT_TRUE(novo.Tipo.isEmpty() && novo.Obs.isEmpty() && novo.Comportamento_preco.isEmpty());
  EXPECT_FALSE(novo.Obrigatorio || novo.Inativo);
  EXPECT_EQ(novo.Created_at, TDateTime());
}

// The table as the update steps leave it: every column with its type, null rule and default, both checked
// lists and the partial index.
TEST_F(Adicionais, TheTablesColumnsChecksAndIndexes)
{
  // Builds one line per column, in table order. The inner coalesce is needed because joining a
  // null length with || would make the whole type null, and concat_ws would then drop it silently.
  // For example, tipo has length 20 and no default, which gives "tipo character varying(20) YES
  // -".
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral(
                                  "select string_agg(concat_ws(' ', column_name, data_type || coalesce('(' || "
                                  "character_maximum_length || ')', ''), is_nullable, coalesce(column_default, '-')), "
                                  "E'\\n' order by ordinal_position) from information_schema.columns where table_name = "
                                  "'produtogrupoadicionais'")),
            QStringLiteral("codprodutogrupoadicionais integer NO "
                           "nextval('produtogrupoadicionais_codprodutogrupoadicionais_seq'::regclass)\n"
                           "codproduto integer NO -\n"
                           "codgrupo integer NO -\n"
                           "tipo character varying(20) YES -\n"
                           "obs character varying(150) YES ''::character varying\n"
                           "quantidademinima integer YES 0\n"
                           "quantidademaxima integer YES 0\n"
                           "posicao integer YES 0\n"
                           "comportamento_preco character varying(20) NO 'SUBITEM_PAGO'::character varying\n"
                           "obrigatorio boolean NO false\n"
                           "inativo boolean NO false\n"
                           "codtamanho_aplicavel integer YES -\n"
                           "created_at timestamp without time zone NO now()\n"
                           "updated_at timestamp without time zone NO now()\n"
                           "modo_selecao character varying(15) NO 'UNICO'::character varying"));
  // The lower-case subitem_pago is refused, so the check compares letter case too.
  const struct {
    const char* coluna;
    const char* valor;
    bool aceito;
  } casos[] = {
      {"comportamento_preco", "SUBITEM_PAGO", true}, {"comportamento_preco", "INCORPORADO", true},
      {"comportamento_preco", "NEUTRO", true},       {"comportamento_preco", "subitem_pago", false},
      {"modo_selecao", "UNICO", true},               {"modo_selecao", "MULTIPLO", true},
      {"modo_selecao", "QUANTIDADE", true},          {"modo_selecao", "OUTRO", false},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(std::string(k.coluna) + " " + k.valor);
    // Product 7 and group 1 exist from SetUp, so only the tested value can make the insert fail.
    // The six accepted cases all repeat that pair, so a product may hold the same group more than
    // once.
    const auto grava = [&] {
      c->ExecSQL(QStringLiteral("insert into produtogrupoadicionais (codproduto, codgrupo, %1) values (7, 1, '%2')")
                     .arg(QLatin1String(k.coluna), QLatin1String(k.valor)));
    };
    // Accepted cases follow refused ones on the same connection, so a failed insert must leave it
    // usable.
    if (k.aceito)
      EXPECT_NO_THROW(grava());
    else
      EXPECT_ANY_THROW(grava());
  }
  // The text compared is the definition PostgreSQL prints back, so the schema name, access method
  // and parentheses all count. Only rows restricted to a size enter this index.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select indexdef from pg_indexes where indexname = "
                                             "'idx_pga_codtamanho_aplicavel'")),
            u"CREATE INDEX idx_pga_codtamanho_aplicavel ON public.produtogrupoadicionais USING btree "
            u"(codtamanho_aplicavel) WHERE (codtamanho_aplicavel IS NOT NULL)");
  // Unlike the index above, this one has no condition and covers all rows.
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select indexdef from pg_indexes where indexname = "
                                             "'idx_produtogrupoadicionais_updated_at'")),
            u"CREATE INDEX idx_produtogrupoadicionais_updated_at ON public.produtogrupoadicionais USING btree "
            u"(updated_at)");
  // The stamp, the deletion log and the product's flag (an active group, then any group).
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select string_agg(tgname, ',' order by tgname) from pg_trigger where "
                                             "tgrelid = 'produtogrupoadicionais'::regclass and not tgisinternal")),
            u"tg_atualizar_timestamp_produtogrupoadicionais,tg_produtogrupoadicionais_tem,"
            u"tg_registrodeletado_produtogrupoadicionais,trg_produto_tem_adicionais");
}

// A group goes with its product, needs an existing product group and size, and loses its size restriction
// when the size is deleted.
TEST_F(Adicionais, AGroupsProductGroupAndSizeAreReferences)
{
  // SetUp leaves tamanho alone, so it is cleared here; by now no add-on group is left that could
  // name a size.
  c->ExecSQL(QStringLiteral("delete from tamanho; insert into tamanho (codtamanho) values (5)"));
  // Group 1 is tied to size 5 and group 2 to none, on different products, so that each later
  // delete affects a known row.
  c->ExecSQL(QStringLiteral("insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, "
                            "codtamanho_aplicavel) values (1, 7, 1, 5), (2, 8, 1, null)"));
  // Each refused case has exactly one key without a row, always 404, and the other references are
  // valid or null; the failure therefore points at that one reference.
  const struct {
    const char* valores; // codproduto, codgrupo, codtamanho_aplicavel
    bool aceito;
  } casos[] = {{"9, 2, 5", true}, {"404, 1, null", false}, {"9, 404, null", false}, {"9, 1, 404", false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.valores);
    // The three values are pasted in as one piece of SQL, so the second case becomes values (404,
    // 1, null).
    const auto grava = [&] {
      c->ExecSQL(QStringLiteral("insert into produtogrupoadicionais (codproduto, codgrupo, codtamanho_aplicavel) "
                                "values (%1)")
                     .arg(QLatin1String(k.valores)));
    };
    if (k.aceito)
      EXPECT_NO_THROW(grava());
    else
      EXPECT_ANY_THROW(grava());
  }
  // Size 5 is named by group 1 and by the row accepted above for product 9. Both survive with a
  // null size, as the list of products at the end confirms.
  c->ExecSQL(QStringLiteral("delete from tamanho where codtamanho = 5"));
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from produtogrupoadicionais where codtamanho_aplicavel "
                                              "is not null")),
            0);
  // Takes group 2 along with its product and leaves the rows of products 7 and 9. Sorting inside
  // the aggregate keeps the expected text stable.
  c->ExecSQL(QStringLiteral("delete from produto where codproduto = 8"));
  EXPECT_EQ(bvtest::Texto(*c, QStringLiteral("select string_agg(codproduto::text, ',' order by codproduto) from "
                                             "produtogrupoadicionais")),
            u"7,9");
}

// Each side writes and reads the group under its own columns: PostgreSQL without a company, MySQL with its
// key `id`, `produto_id` and `categoria_id`.
TEST(AdicionaisMapeamento, EveryPropertyWithItsColumnsAndMarkers)
{
  const bv::EntityMeta& m = TProdutoGrupoAdicionais::Meta();
  // With both arguments true the name carries the alias used in queries; with both false it stands
  // bare.
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("produtogrupoadicionais pa"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("produtogrupoadicionais"));
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // The columns named after their property stand under the table's alias.
  const bvtest::PropEsperada props[] = {
      {"Codprodutogrupoadicionais", "codprodutogrupoadicionais", "id", "", "PKPg PKMy AutoIncPG AutoIncMy",
       "", 0, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "pa", "IgnorePg", "", 0, 0},
      {"Codproduto", "codproduto", "produto_id", "", "FKPg FKMy", "", 0, 0},
      {"Codgrupo", "codgrupo", "categoria_id", "", "FKPg FKMy", "", 0, 0},
      {"Tipo", "tipo", "tipo", "pa", "", "", 0, 0},
      {"Obs", "obs", "obs", "pa", "", "", 0, 0},
      {"Quantidademinima", "quantidademinima", "quantidademinima", "pa", "", "", 0, 0},
      {"Quantidademaxima", "quantidademaxima", "quantidademaxima", "pa", "", "", 0, 0},
      {"Posicao", "posicao", "posicao", "pa", "", "", 0, 0},
      {"Comportamento_preco", "comportamento_preco", "comportamento_preco", "pa", "", "", 0, 0},
      {"Obrigatorio", "obrigatorio", "obrigatorio", "pa", "", "", 0, 0},
      {"Inativo", "inativo", "inativo", "pa", "", "", 0, 0},
      {"Codtamanho_aplicavel", "codtamanho_aplicavel", "codtamanho_aplicavel", "pa", "FKPg FKMy", "", 0, 0},
      {"Created_at", "created_at", "created_at", "pa", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "pa", "", "", 0, 0},
      {"Modo_selecao", "modo_selecao", "modo_selecao", "pa", "", "", 0, 0},
  };
  // Each entry gives the PostgreSQL column first and the MySQL one second: Codproduto is
  // codproduto on one side and produto_id on the other. The columns whose names differ between the
  // sides carry no alias. Empresa_id is marked IgnorePg because the PostgreSQL table has no such
  // column.
  bvtest::ConfereProps(m, props);
  bvtest::ConfereAliasMyEFotos(m, props);
}

// Runs the same steps on both databases. A raw select shows which columns the insert filled, and a
// read through a second DAO shows that the mapping brings the same values back.
TEST(AdicionaisLados, AGroupIsStoredAndReadBackUnderEachSidesColumns)
{
  using CA = TController_ProdutoGrupoAdicionais;
  // This test stands outside the fixture, so it registers the entities and clears the tables
  // itself.
  bv::RegistraEntidadesProduct();
  auto pg = bvtest::OpenConnection(bvtest::PgSchema());
  pg->ExecSQL(QStringLiteral("delete from produtoentrega; delete from produtogrupoadicionais; delete from produto; "
                             "delete from grupo"));
  // PostgreSQL checks both references, so group 4 and product 7 must exist before the add-on group
  // is stored.
  pg->ExecSQL(QStringLiteral("insert into grupo (codgrupo) values (4)"));
  pg->ExecSQL(QStringLiteral("insert into produto (codproduto, codgrupo) values (7, 4)"));
  auto my = bvtest::OpenConnection(bvtest::My());
  // The script must leave the table without a group for product 7, or the first check of the loop
  // fails on MySQL.
  bvtest::ExecutaScript(*my, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/produtogrupoadicionais.sql"),
                        {QStringLiteral("produtogrupoadicionais")});
  // The pointers are borrowed from pg and my, which outlive the loop.
  const struct {
    const char* lado;
    bv::db::Connection* c;
    const char* leitura; // the row as the side's own columns hold it
  } lados[] = {
      {"pg", pg.get(),
       "select concat_ws(',', codproduto, codgrupo, obs, comportamento_preco, modo_selecao) from "
       "produtogrupoadicionais"},
      {"my", my.get(),
       "select concat_ws(',', empresa_id, produto_id, categoria_id, obs, comportamento_preco, modo_selecao) "
       "from "
       "produtogrupoadicionais"},
  };
  for (const auto& l : lados) {
    // Taken before the insert, so that the later true answer can only come from the row stored
    // here.
    EXPECT_FALSE(CA::PossuiAdicionais(7, l.c)) << l.lado;
    TProdutoGrupoAdicionais g;
    g.Codproduto = 7;
    g.Codgrupo = 4;
    g.Obs = QStringLiteral("Molhos");
    // The table refuses a null time and a price behaviour outside its list.
    g.Created_at = g.Updated_at = bv::Now();
    g.Comportamento_preco = QStringLiteral("NEUTRO");
    auto dao = CA::GetDao(l.c);
    // The 2 is the company: it turns up as empresa_id in the MySQL row, while PostgreSQL has no
    // column to hold it.
    dao->InsertOrUpdate(g, 2);
    // The insert writes the generated key back into the object, which started at 0.
    EXPECT_GT(g.Codprodutogrupoadicionais, 0) << l.lado;
    EXPECT_TRUE(CA::PossuiAdicionais(7, l.c)) << l.lado;
    EXPECT_FALSE(CA::PossuiAdicionais(8, l.c)) << l.lado;
    const QString linha = bvtest::Texto(*l.c, QString::fromLatin1(l.leitura));
    // The MySQL text begins with the company, the PostgreSQL one with the product. UNICO was not
    // set above; it is the value a new object starts with.
    EXPECT_EQ(linha, l.c == my.get() ? u"2,7,4,Molhos,NEUTRO,UNICO" : u"7,4,Molhos,NEUTRO,UNICO") << l.lado;
    // A fresh DAO keeps the condition and the rows read apart from the one that did the writing.
    auto leitor = CA::GetDao(l.c);
    // The condition names the property, and the mapping turns it into codproduto or produto_id for
    // the side in use.
    leitor->AddWhere(&TProdutoGrupoAdicionais::Codproduto, 7);
    leitor->Find(0);
    auto lido = leitor->First();
    EXPECT_EQ(lido->Codprodutogrupoadicionais, g.Codprodutogrupoadicionais) << l.lado;
    EXPECT_EQ(lido->Codgrupo, 4) << l.lado;
    EXPECT_EQ(lido->Obs, u"Molhos") << l.lado;
  }
}

} // namespace

} // namespace test_adicionais
