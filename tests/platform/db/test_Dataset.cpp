// Datasets: edit, insert and delete of rows of one table with generated statements, database defaults,
// cached updates, local search, order and filter.
#include "support/bvTestConnection.h"

namespace test_Dataset {

using namespace bv::db;
using bv::Value;

namespace {

// Fixture whose tests run once per server, with My() telling the two apart. SetUp builds both
// tables anew, so a test may count rows and rely on generated keys without regard to what ran
// before it.
class Dataset : public bvtest::DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    Exec("drop table if exists cliente");
    Exec("drop table if exists cidade");
    Recreate("cidade", "codcidade int primary key, nomecidade varchar(40)",
             "codcidade int primary key, nomecidade varchar(40)");
    // The column defaults are what the insert tests expect to read back: ativo true, limite 100,
    // tipo 'Geral' and a filled criado. obs and codcidade have no default and stay null, while
    // nome is not null without a default, so a new row must have it assigned.
    Recreate(
        "cliente",
        "codcliente serial primary key, nome varchar(60) not null, ativo boolean not null default true, "
        "limite numeric(15,4) default 100, tipo varchar(10) default 'Geral', criado timestamp default now(), "
        "obs text, codcidade int",
        "codcliente int auto_increment primary key, nome varchar(60) not null, ativo tinyint(1) not null "
        "default 1, "
        "limite decimal(15,4) default 100, tipo varchar(10) default 'Geral', criado datetime default "
        "current_timestamp, "
        "obs text, codcidade int");
    Exec("insert into cidade values (1, 'Curitiba')");
  }

  // Opens the dataset that several tests edit. The left join keeps clients without a city, and
  // ordering by the key puts rows in the order they were inserted. The flag decides whether a new
  // row shows the column defaults before Post.
  void OpenClientes(Query& q, bool defaults = false)
  {
    q.SetSQL(
        "select c.codcliente, c.nome, c.ativo, c.limite, c.tipo, c.criado, c.obs, c.codcidade, "
        "d.nomecidade from cliente c left join cidade d on d.codcidade = c.codcidade order by c.codcliente");
    q.SetDefaultValues(defaults);
    q.Open();
  }
};

// With default values off, the insert names only the assigned columns and the server fills the
// rest. Post then has to fetch the stored row, since the generated key and the defaults are read
// from the same dataset without reopening it.
TEST_P(Dataset, InsertLeavesUnassignedColumnsToTheServerAndReadsTheRowBack)
{
  Query q(c.get());
  OpenClientes(q);
  q.Append();
  EXPECT_EQ(q.State(), dsInsert);
  q.FieldByName("nome").SetAsString("Ana");
  q.FieldByName("codcidade").SetAsInteger(1);
  q.Post();
  EXPECT_EQ(q.State(), dsBrowse);
  const int64_t id = q.FieldByName("codcliente").AsLargeInt();
  EXPECT_GT(id, 0);
  EXPECT_EQ(q.LastInsertId(), id);
  EXPECT_TRUE(q.FieldByName("ativo").AsBoolean());
  EXPECT_EQ(q.FieldByName("limite").AsCurrency(), Currency(100));
  EXPECT_EQ(q.FieldByName("tipo").AsString(), "Geral");
  EXPECT_FALSE(q.FieldByName("criado").IsNull());
  EXPECT_TRUE(q.FieldByName("obs").IsNull());
  EXPECT_EQ(q.RecordCount(), 1);

  q.Append();
  q.FieldByName("nome").SetAsString("Bia");
  q.Post();
  // The next key is exactly one higher because the table is new and nothing else drew a number
  // from its generator. An extra insert or a failed one in between would leave a gap and break
  // this.
  EXPECT_EQ(q.FieldByName("codcliente").AsLargeInt(), id + 1);
  // Counts in the table itself, so the defaults are proved stored and not merely shown in the
  // dataset. The literal differs by server because PostgreSQL does not compare a boolean with the
  // integer 1.
  EXPECT_EQ(Scalar("select count(*) from cliente where tipo = 'Geral' and ativo = " + T("true", "1")), 2);
}

// Here the defaults are visible right after Insert, before anything is stored. A default can still
// be overwritten, so 'VIP' must reach the table in place of 'Geral'.
TEST_P(Dataset, DefaultValuesFillTheNewRowBeforeItIsStored)
{
  Query q(c.get());
  OpenClientes(q, true);
  q.Insert();
  EXPECT_TRUE(q.FieldByName("ativo").AsBoolean());
  EXPECT_EQ(q.FieldByName("tipo").AsString(), "Geral");
  EXPECT_EQ(q.FieldByName("limite").AsCurrency(), Currency(100));
  EXPECT_FALSE(q.FieldByName("criado").IsNull());
  EXPECT_TRUE(q.FieldByName("obs").IsNull());
  int64_t before = q.FieldByName("codcliente").AsLargeInt();
  if (!My()) {
    EXPECT_GT(before, 0); // the key comes from the sequence when the row is set up
  }
  q.FieldByName("nome").SetAsString("Caio");
  q.FieldByName("tipo").SetAsString("VIP");
  q.Post();
  const int64_t id = q.FieldByName("codcliente").AsLargeInt();
  if (!My()) {
    // The key shown before Post must be the one stored; drawing a second sequence number while
    // storing would make them differ.
    EXPECT_EQ(id, before);
  }
  EXPECT_GT(id, 0);
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from cliente where codcliente = :id and tipo = 'VIP'"),
                   {{"id", id}}),
            1);
}

TEST_P(Dataset, EditWritesOnlyTheChangedColumnsByKey)
{
  Exec("insert into cliente (nome, tipo) values ('Ana', 'A')");
  Exec("insert into cliente (nome, tipo) values ('Bia', 'B')");
  Query q(c.get());
  OpenClientes(q);
  // An assertion that stops the test, because without the move to Bia the edit below would hit
  // Ana's row.
  ASSERT_TRUE(q.Locate("nome", Value("Bia")));
  q.Edit();
  // The line break and the quotes must come back unchanged, which fails if the text is escaped
  // wrongly on its way into the statement.
  q.FieldByName("obs").SetAsString("linha 1\nlinha 'dois'");
  // The raw value counts ten-thousandths, so 12345678 is 1234.5678 and uses the four decimals of
  // the column.
  q.FieldByName("limite").SetAsCurrency(Currency::FromRaw(12345678));
  q.Post();
  EXPECT_EQ(q.FieldByName("obs").AsString(), "linha 1\nlinha 'dois'");
  Query check(c.get());
  check.SetSQL("select nome, tipo, obs, limite from cliente order by codcliente");
  check.Open();
  EXPECT_EQ(check.FieldByName("obs").AsString(), ""); // Ana untouched
  check.Next();
  // tipo was not assigned in the edit, so it must still hold the value it was inserted with.
  EXPECT_EQ(check.FieldByName("tipo").AsString(), "B");
  EXPECT_EQ(check.FieldByName("obs").AsString(), "linha 1\nlinha 'dois'");
  EXPECT_EQ(check.FieldByName("limite").AsCurrency(), Currency::FromRaw(12345678));

  // The row went away meanwhile: the update is not reported as done.
  Exec("delete from cliente where nome = 'Bia'");
  // Edit works on the row held in memory, so it succeeds although the server no longer has that
  // row; only Post finds out.
  q.Edit();
  q.FieldByName("tipo").SetAsString("X");
  try {
    q.Post();
    FAIL() << "Post of a vanished row succeeded";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith("Registro não encontrado na tabela 'cliente'"))
        << e.Message().toStdString();
  }
  // A failed Post leaves the dataset in edit state with the change still pending. Cancel then
  // restores the value the row had before Edit, 'B'.
  EXPECT_EQ(q.State(), dsEdit);
  q.Cancel();
  EXPECT_EQ(q.FieldByName("tipo").AsString(), "B");
}

// Only columns that come straight from the written table accept values; one from the joined table
// and one computed by an expression do not. codcliente is selected because the update finds its
// row by the key.
TEST_P(Dataset, JoinedAndComputedColumnsAreReadOnly)
{
  Exec("insert into cliente (nome, codcidade) values ('Ana', 1)");
  Query q(c.get());
  q.SetSQL("select c.codcliente, c.nome, d.nomecidade, upper(c.nome) as grande from cliente c "
           "join cidade d on d.codcidade = c.codcidade");
  q.Open();
  EXPECT_FALSE(q.FieldByName("nome").ReadOnly());
  EXPECT_TRUE(q.FieldByName("nomecidade").ReadOnly());
  EXPECT_TRUE(q.FieldByName("grande").ReadOnly());
  q.Edit();
  // The refusal comes at the assignment, not at Post, and does not end the edit: nome can still be
  // changed and posted afterwards.
  EXPECT_THROW(q.FieldByName("nomecidade").SetAsString("X"), EDatabaseError);
  q.FieldByName("nome").SetAsString("Ana Maria");
  q.Post();
  EXPECT_EQ(Scalar("select count(*) from cidade where nomecidade = 'Curitiba'"), 1);
  EXPECT_EQ(Scalar("select count(*) from cliente where nome = 'Ana Maria'"), 1);
}

TEST_P(Dataset, FieldsOutsideEditModeAndUnknownNamesAreErrors)
{
  Exec("insert into cliente (nome) values ('Ana')");
  Query q(c.get());
  OpenClientes(q);
  // Compares addresses: lookup ignores case and both calls give the same field object. For an
  // unknown name FindField answers null, whereas FieldByName throws.
  EXPECT_EQ(&q.FieldByName("NOME"), q.FindField("nome"));
  EXPECT_EQ(q.FindField("nao_existe"), nullptr);
  try {
    q.FieldByName("nao_existe");
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "Campo 'nao_existe' não encontrado");
  }
  EXPECT_THROW(q.FieldByName("nome").SetAsString("x"), EDatabaseError);
  q.Edit();
  // Text that is no number is refused when assigned to a numeric field, so it does not get as far
  // as a statement.
  EXPECT_THROW(q.FieldByName("limite").SetAsString("abc"), EDatabaseError);
  q.Cancel();
}

TEST_P(Dataset, DeleteAndCancel)
{
  Exec("insert into cliente (nome) values ('Ana')");
  Exec("insert into cliente (nome) values ('Bia')");
  Query q(c.get());
  OpenClientes(q);
  q.Append();
  q.FieldByName("nome").SetAsString("nunca");
  q.Cancel();
  EXPECT_EQ(q.RecordCount(), 2);
  // Moves explicitly to Ana, so the test does not depend on which row Cancel left current. After
  // Delete the following row, Bia, becomes current.
  q.First();
  q.Delete();
  EXPECT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "Bia");
  EXPECT_EQ(Scalar("select count(*) from cliente"), 1);
}

// Without a primary key there is nothing to find the row by. Opening, Edit and the assignment
// still work; the refusal comes from Post, and the table keeps its 'x'.
TEST_P(Dataset, TableWithoutPrimaryKeyIsNotWritten)
{
  Recreate("semchave", "a int, b varchar(5)", "a int, b varchar(5)");
  Exec("insert into semchave values (1, 'x')");
  Query q(c.get());
  q.SetSQL("select a, b from semchave");
  q.Open();
  q.Edit();
  q.FieldByName("b").SetAsString("y");
  try {
    q.Post();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), "A tabela 'semchave' não tem chave primária: o registro não pode ser gravado");
  }
  q.Cancel();
  EXPECT_EQ(Scalar("select count(*) from semchave where b = 'x'"), 1);
}

TEST_P(Dataset, InsertWithoutKeyOrWithAZeroKey)
{
  // A table without a key takes the row once; nothing can read it back, and that is no failure.
  Recreate("semchave", "a int, b varchar(5) default 'x'", "a int, b varchar(5) default 'x'");
  Query q(c.get());
  q.SetSQL("select a, b from semchave");
  q.Open();
  q.Append();
  q.FieldByName("a").SetAsInteger(1);
  q.Post();
  EXPECT_EQ(q.State(), dsBrowse);
  EXPECT_EQ(Scalar("select count(*) from semchave where a = 1 and b = 'x'"), 1);

  // An AUTO_INCREMENT key written as 0 is generated on MySQL; PostgreSQL stores the 0 it was given.
  Query k(c.get());
  OpenClientes(k);
  k.Append();
  k.FieldByName("codcliente").SetAsInteger(0);
  k.FieldByName("nome").SetAsString("Zero");
  k.Post();
  // Reads the key back instead of assuming 0, so the query below finds the row under whichever key
  // the server stored.
  const int64_t id = k.FieldByName("codcliente").AsLargeInt();
  EXPECT_EQ(Scalar(QStringLiteral("select count(*) from cliente where codcliente = :id and nome = 'Zero'"),
                   {{"id", id}}),
            1);
  if (My()) {
    EXPECT_GT(id, 0);
  } else {
    EXPECT_EQ(id, 0);
  }
}

// With cached updates Post only records the change locally, and ApplyUpdates writes the recorded
// changes together. The unique nome is what lets a later change fail after an earlier one has
// already run.
TEST_P(Dataset, CachedUpdatesWaitForApplyAndApplyAllOrNothing)
{
  Recreate("cu", "id int primary key, nome varchar(20) unique",
           "id int primary key, nome varchar(20) unique");
  Exec("insert into cu values (1, 'a'), (2, 'b'), (3, 'c')");
  Query q(c.get());
  q.SetCachedUpdates(true);
  q.SetSQL("select id, nome from cu order by id");
  q.Open();
  q.Edit();
  q.FieldByName("nome").SetAsString("aa");
  q.Post();
  ASSERT_TRUE(q.Locate("id", Value(2)));
  q.Delete();
  q.Append();
  q.FieldByName("id").SetAsInteger(4);
  q.FieldByName("nome").SetAsString("d");
  q.Post();
  EXPECT_TRUE(q.UpdatesPending());
  // The local count already reflects the changes: 3 rows, less the deleted 2, plus the new 4,
  // gives 3. The server still has none of them, as the next check shows.
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(Scalar("select count(*) from cu where nome = 'aa' or id = 4"), 0);
  q.ApplyUpdates();
  EXPECT_FALSE(q.UpdatesPending());
  EXPECT_EQ(Scalar("select count(*) from cu"), 3);
  EXPECT_EQ(Scalar("select count(*) from cu where (id = 1 and nome = 'aa') or (id = 4 and nome = 'd')"), 2);
  EXPECT_EQ(Scalar("select count(*) from cu where id = 2"), 0);

  // The second change fails: the first is not left behind.
  ASSERT_TRUE(q.Locate("id", Value(3)));
  q.Edit();
  q.FieldByName("nome").SetAsString("cc");
  q.Post();
  q.Append();
  q.FieldByName("id").SetAsInteger(5);
  // Row 1 has held 'aa' since the first apply, so this insert breaks the unique rule. Post does
  // not notice, because nothing is sent until ApplyUpdates.
  q.FieldByName("nome").SetAsString("aa");
  q.Post();
  try {
    q.ApplyUpdates();
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.IsUniqueViolation()) << e.Message().toStdString();
  }
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(Scalar("select count(*) from cu where nome = 'cc' or id = 5"), 0);
  // After the failure the changes stay pending, so they can be applied again or dropped.
  // CancelUpdates goes back to the last applied state, rows 1, 3 and 4, with 'c' in row 3.
  EXPECT_TRUE(q.UpdatesPending());
  q.CancelUpdates();
  EXPECT_EQ(q.RecordCount(), 3);
  ASSERT_TRUE(q.Locate("id", Value(3)));
  EXPECT_EQ(q.FieldByName("nome").AsString(), "c");
}

// A row a statement of its own already stored and returned joins the dataset as if fetched with it: in
// its place in the local order, columns matched by name after the prefix, nothing left to write and no
// statement run; the current row takes the columns the source has and keeps the others.
TEST_P(Dataset, AStoredRowFromAnotherQueryJoinsWithoutAStatement)
{
  Recreate("sr", "id int primary key, nome varchar(20), qtd numeric(15,4)",
           "id int primary key, nome varchar(20), qtd decimal(15,4)");
  Exec("insert into sr values (1, 'a', 1.5), (3, 'c', 3)");
  Query q(c.get());
  q.SetCachedUpdates(true);
  q.SetSQL("select id, nome, qtd from sr order by id");
  q.Open();
  // The local order decides where the joined row lands: id 2 goes between 1 and 3, hence record
  // number 2.
  q.SetIndexFieldNames("id");
  Query novo(c.get()), outro(c.get());
  // The unprefixed id of 9 is a decoy: with the prefix given, the row must take 2 from novo_id.
  novo.SetSQL("select 2 as novo_id, 'b' as novo_nome, 9 as id");
  novo.Open();
  outro.SetSQL("select 'bb' as nome, 7 as extra");
  outro.Open();

  // Static because a lambda without captures can still reach it. It keeps its value between the
  // runs for the two servers, so it is set to 0 again below.
  static int comandos = 0;
  comandos = 0;
  // Installed after the three queries are open, so their own statements are not counted.
  // Transaction events count too: ApplyUpdates with nothing pending may not even start one.
  Connection::SetMonitor([](const QString&, TTraceFlag f) {
    if (f == tfQExecute || f == tfQPrepare || f == tfTransact) ++comandos;
  });
  q.AddStoredRow(novo, u"novo_");
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.RecNo(), 2) << "in its place by id, and current";
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 2);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "b");
  EXPECT_TRUE(q.FieldByName("qtd").IsNull()) << "a column the source lacks";
  q.UpdateStoredRow(outro);
  EXPECT_EQ(q.FieldByName("nome").AsString(), "bb");
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 2) << "kept: the source has no such column";
  EXPECT_FALSE(q.UpdatesPending());
  q.ApplyUpdates();
  // Removed before Scalar runs, since its statement would be counted as well.
  Connection::SetMonitor(nullptr);
  EXPECT_EQ(comandos, 0);
  EXPECT_EQ(Scalar("select count(*) from sr"), 2) << "nothing written";
  q.First();
  EXPECT_EQ(q.FieldByName("nome").AsString(), "a");
  q.Last();
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 3);
}

TEST_P(Dataset, LocateOrderAndFilter)
{
  Recreate("pessoa", "id int primary key, nome varchar(20)", "id int primary key, nome varchar(20)");
  Exec(QString::fromUtf8("insert into pessoa values (1, 'João'), (2, 'joana'), (3, 'Maria'), (4, null)"));
  Query q(c.get());
  q.SetSQL("select id, nome from pessoa order by id");
  q.Open();
  EXPECT_TRUE(q.Locate("nome", Value(QString::fromUtf8("joão")), loCaseInsensitive));
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 1);
  // Finds 'joana' and not 'João': case is ignored but the accent is not, so 'ã' does not match
  // 'A'.
  EXPECT_TRUE(q.Locate("nome", Value("JOA"), loCaseInsensitive | loPartialKey));
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 2);
  EXPECT_FALSE(q.Locate("nome", Value("Jo")));
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 2); // not found: the row stays
  EXPECT_TRUE(q.Locate("id;nome", {Value(3), Value("Maria")}));
  EXPECT_EQ(q.RecNo(), 3);
  // A null searched for matches a null field, unlike an equality test in SQL.
  EXPECT_TRUE(q.Locate("nome", Value::Null()));
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 4);
  EXPECT_TRUE(q.Locate("id", Value(QString("2")))); // a text value for an integer field
  EXPECT_EQ(q.RecNo(), 2);

  q.SetIndexFieldNames("nome DESC");
  std::vector<int> order;
  for (q.First(); !q.Eof(); q.Next())
    order.push_back(q.FieldByName("id").AsInteger());
  // Descending gives Maria, João, joana and then the null. Case does not separate the names, 'ã'
  // ranks above 'a', and null counts as the lowest value; plain byte order would put 'joana'
  // first.
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 4}));
  q.SetIndexFieldNames("");

  q.SetFilter([](Query& d) { return d.FieldByName("id").AsInteger() % 2 == 1; });
  q.SetFiltered(true);
  // RecordCount counts only the rows the filter lets through, here ids 1 and 3; switching the
  // filter off brings back the other two.
  EXPECT_EQ(q.RecordCount(), 2);
  order.clear();
  for (q.First(); !q.Eof(); q.Next())
    order.push_back(q.FieldByName("id").AsInteger());
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
  q.SetFiltered(false);
  EXPECT_EQ(q.RecordCount(), 4);
}

// On an empty dataset both end flags are set at once. With rows, a flag is set only by a step
// beyond the end, and the current row stays on the last or first one.
TEST_P(Dataset, NavigationFlags)
{
  Recreate("nav", "id int primary key", "id int primary key");
  Query q(c.get());
  q.SetSQL("select id from nav");
  q.Open();
  EXPECT_TRUE(q.Eof());
  EXPECT_TRUE(q.Bof());
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 0); // no row reads as null
  Exec("insert into nav values (1), (2)");
  q.Refresh();
  EXPECT_FALSE(q.Eof());
  q.Next();
  // The first Next reaches row 2 and this one finds no more rows: it sets Eof but leaves row 2
  // readable. The two Prior calls mirror this at the start.
  q.Next();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 2);
  q.Prior();
  q.Prior();
  EXPECT_TRUE(q.Bof());
  EXPECT_EQ(q.FieldByName("id").AsInteger(), 1);
}

INSTANTIATE_TEST_SUITE_P(Servers, Dataset, ::testing::Bool(), bvtest::ServerName);

} // namespace

} // namespace test_Dataset
