/*
 * Checks the SQL text functions on strings alone, with no connection. Parse turns named parameters
 * into the placeholders of the chosen dialect and reports which name each placeholder stands for,
 * while leaving literals, quoted identifiers and comments as they are. AddWhere, DeleteWhere and
 * SetOrderBy edit one clause of a query and must find it at the top level, not inside a subquery
 * or a literal. Parse and AddWhere are driven by tables of cases, the other two by direct
 * comparisons, and results are compared character for character, spacing included.
 */
#include "platform/db/SqlText.h"

#include <gtest/gtest.h>

namespace test_SqlText {

using bv::db::sql::Dialect;
namespace sql = bv::db::sql;

namespace {

struct ParseCase {
  const char* what;
  Dialect dialect;
  const char* text;
  // Everything outside the placeholders has to match the input, except the trailing semicolon
  // dropped on MySQL.
  const char* expected; // driver text
  // Each name appears once, in order of first appearance and with its first spelling: :a, :B, :A
  // give "a" and "B".
  QStringList names;
  // One entry per placeholder in text order, holding an index into names. For :a, :B, :A this is
  // 0, 1, 0, which tells a caller that binds by position which value goes in each place.
  std::vector<int> occurrences;
  // True only when another statement follows a semicolon. A closing semicolon does not count, nor
  // does one inside a literal, nor one followed by just a comment.
  bool multi;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// Compares all four results of a parse, since a right text with wrong indexes would still bind
// values to the wrong places.
TEST_P(ParseTest, FindsExactlyTheParameters)
{
  const ParseCase& c = GetParam();
  const sql::Parsed p = sql::Parse(QString::fromUtf8(c.text), c.dialect);
  // Both sides are decoded from UTF-8, so accented names are compared as characters and a failure
  // prints readable text.
  EXPECT_EQ(QString::fromUtf8(p.text), QString::fromUtf8(c.expected));
  EXPECT_EQ(p.names, c.names);
  EXPECT_EQ(p.occurrences, c.occurrences);
  EXPECT_EQ(p.multiStatement, c.multi);
}

const Dialect PG = Dialect::PostgreSQL;
const Dialect MY = Dialect::MySQL;

// Dialects differ where the same text means different things. PostgreSQL numbers its placeholders,
// so a repeated name reuses $1, while MySQL writes a new ? each time. After a backslash before the
// closing quote, a plain PostgreSQL string ends and :p1 is a parameter, but on MySQL the quote is
// escaped, the string runs on and nothing is found. MySQL starts a comment at -- only before white
// space, so in "1--:b" the name is still bound. Block comments nest on PostgreSQL, which keeps
// :no10 inside one.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseTest,
    ::testing::Values(
        ParseCase{"name used twice, case folded",
                  PG,
                  "select * from t where a = :a and b =:B or c = :A",
                  "select * from t where a = $1 and b =$2 or c = $1",
                  {"a", "B"},
                  {0, 1, 0},
                  false},
        ParseCase{"name used twice on MySQL binds twice",
                  MY,
                  "select * from t where a = :a and c = :a",
                  "select * from t where a = ? and c = ?",
                  {"a"},
                  {0, 0},
                  false},
        ParseCase{"casts and assignments",
                  PG,
                  "select x::int, y :: text, z:::w from t where v := :p_0",
                  "select x::int, y :: text, z:::w from t where v := $1",
                  {"p_0"},
                  {0},
                  false},
        ParseCase{"literals, identifiers, dollar quotes, comments",
                  PG,
                  "select ':no1', E'\\':no2', 'it''s :no3', $$ :no4 $$, $t$ :no5 $t$, \"c:no6\" -- :no7\n"
                  "from t /* :no8 /* nested :no9 */ :no10 */ where a = :yes and b = $1",
                  "select ':no1', E'\\':no2', 'it''s :no3', $$ :no4 $$, $t$ :no5 $t$, \"c:no6\" -- :no7\n"
                  "from t /* :no8 /* nested :no9 */ :no10 */ where a = $1 and b = $1",
                  {"yes"},
                  {0},
                  false},
        ParseCase{"standard strings keep the backslash",
                  PG,
                  "select 'a\\', :p1",
                  "select 'a\\', $1",
                  {"p1"},
                  {0},
                  false},
        ParseCase{"MySQL strings escape with backslash",
                  MY,
                  "select 'a\\', :p1",
                  "select 'a\\', :p1",
                  {},
                  {},
                  false},
        ParseCase{
            "MySQL quotes and comments",
            MY,
            "select 'x'':n1', \"d :n2\", `b :n3` # :n4\n from t -- :n5\n where a = :a /* :n6 */ and b = "
            "1--:b",
            "select 'x'':n1', \"d :n2\", `b :n3` # :n4\n from t -- :n5\n where a = ? /* :n6 */ and b = 1--?",
            {"a", "b"},
            {0, 1},
            false},
        ParseCase{"array slice and times are not parameters",
                  PG,
                  "select a[1:2], '10:30' from t",
                  "select a[1:2], '10:30' from t",
                  {},
                  {},
                  false},
        ParseCase{
            "hash is an operator on PostgreSQL", PG, "select 5 # :x", "select 5 # $1", {"x"}, {0}, false},
        ParseCase{"MySQL trailing semicolon dropped",
                  MY,
                  "insert into t values (:a);  ",
                  "insert into t values (?)  ",
                  {"a"},
                  {0},
                  false},
        ParseCase{"PostgreSQL trailing semicolon kept",
                  PG,
                  "insert into t values (:a);",
                  "insert into t values ($1);",
                  {"a"},
                  {0},
                  false},
        ParseCase{"several statements",
                  PG,
                  "create table a(x int); create table b(y int);",
                  "create table a(x int); create table b(y int);",
                  {},
                  {},
                  true},
        ParseCase{"semicolon in a literal", PG, "select ';x'; -- end", "select ';x'; -- end", {}, {}, false},
        ParseCase{
            "accented names", PG, "select :preço, :ação", "select $1, $2", {"preço", "ação"}, {0, 1}, false}),
    [](const ::testing::TestParamInfo<ParseCase>& i) { return "Case" + std::to_string(i.index); });

struct ClauseCase {
  const char* what;
  const char* text;
  // The bare condition, without the word WHERE; the function supplies that or AND.
  const char* arg;
  const char* expected;
};

class AddWhereTest : public ::testing::TestWithParam<ClauseCase> {};
// All cases run in the PostgreSQL dialect, and the description is printed on failure because the
// generated test names carry only a number.
TEST_P(AddWhereTest, PlacesTheCondition)
{
  const ClauseCase& c = GetParam();
  EXPECT_EQ(sql::AddWhere(QString::fromUtf8(c.text), QString::fromUtf8(c.arg), PG),
            QString::fromUtf8(c.expected))
      << c.what;
}
// With a condition already there, both sides are put in parentheses because AND binds tighter than
// OR. Unwrapped, "b = 2 or c = 3 AND x = 1" would let rows with b = 2 through whatever x is. With
// none, a WHERE goes in ahead of group by, order by or limit, where SQL expects it. A where inside
// the parenthesized subquery does not count as the query's own.
INSTANTIATE_TEST_SUITE_P(
    Texts, AddWhereTest,
    ::testing::Values(ClauseCase{"no where", "select a from t", "x = 1", "select a from t WHERE x = 1"},
                      ClauseCase{"existing where and order",
                                 "select a from t where b = 2 or c = 3 order by a", "x = 1",
                                 "select a from t where (b = 2 or c = 3) AND (x = 1) order by a"},
                      ClauseCase{"group by", "select a, count(*) from t group by a", "x = 1",
                                 "select a, count(*) from t WHERE x = 1 group by a"},
                      ClauseCase{"subquery where is not the query's",
                                 "select (select max(b) from u where u.c = t.c) from t limit 5", "x = 1",
                                 "select (select max(b) from u where u.c = t.c) from t WHERE x = 1 limit 5"},
                      ClauseCase{"words in literals", "select a from t where a = 'order by x'", "x = 1",
                                 "select a from t where (a = 'order by x') AND (x = 1)"},
                      ClauseCase{"join",
                                 "select f.codfuncionario FROM funcionario f inner join x on x.a = f.a",
                                 "codfuncionario = 7",
                                 "select f.codfuncionario FROM funcionario f inner join x on x.a = f.a WHERE "
                                 "codfuncionario = 7"}));

// The cut runs from the space before the top-level where up to the next clause, or to the end of
// the text.
TEST(SqlClauses, DeleteWhereRemovesOnlyTheTopLevelCondition)
{
  EXPECT_EQ(sql::DeleteWhere("select * from funcionario f where f.usuario =:usuario and f.senha =:senha", PG),
            "select * from funcionario f");
  // The subquery's where lies within the condition being removed and goes with it; the scan must
  // not stop there, and the outer order by has to stay.
  EXPECT_EQ(sql::DeleteWhere("select a from t where b in (select c from u where d) order by a", PG),
            "select a from t order by a");
  // A query with no condition comes back unchanged.
  EXPECT_EQ(sql::DeleteWhere("select a from t", PG), "select a from t");
}

TEST(SqlClauses, SetOrderByReplacesTheList)
{
  // The whole old list goes, its desc included, and the new clause takes its place before limit.
  EXPECT_EQ(sql::SetOrderBy("select a from t where x order by b desc limit 3", "c", PG),
            "select a from t where x ORDER BY c limit 3");
  EXPECT_EQ(sql::SetOrderBy("select a from t", "a desc", MY), "select a from t ORDER BY a desc");
  // An empty list removes the clause, along with the space before it.
  EXPECT_EQ(sql::SetOrderBy("select a from t order by a", "", PG), "select a from t");
  // With no order by to replace, the clause still cannot simply be appended: it has to come before
  // "for update".
  EXPECT_EQ(sql::SetOrderBy("select a from t for update", "a", PG), "select a from t ORDER BY a for update");
}

} // namespace

} // namespace test_SqlText
