// Splitting of update scripts into statements.
#include "maintenance/bvScript.h"

#include <gtest/gtest.h>

namespace test_script {

namespace {

using bv::maint::DivideScript;

// Runs DivideScript over a table of small scripts, each paired with the exact statements it must
// return, in order. The ending semicolon and the surrounding blanks are dropped, while a comment
// ahead of a statement stays in its text. Pieces holding only blanks or comments give no
// statement. To cover a new syntax case, add a row; the loop needs no change.
struct Caso {
  const char* nome;
  const char* script;
  std::vector<const char*> comandos;
};

TEST(DivideScript, SemicolonsEndStatementsOnlyOutsideQuotesAndComments)
{
  const Caso casos[] = {
      {"simples",
       "create table a (x int);\nalter table a add y int;",
       {"create table a (x int)", "alter table a add y int"}},
      {"sem ponto e vírgula final", "select 1;select 2", {"select 1", "select 2"}},
      {"aspas simples",
       "insert into t values ('a;b', 'it''s; ok');",
       {"insert into t values ('a;b', 'it''s; ok')"}},
      {"E-string com barra", "select E'a\\';b';select 2", {"select E'a\\';b'", "select 2"}},
      {"barra fora de E-string", "select 'c:\\';select 2", {"select 'c:\\'", "select 2"}},
      {"identificador entre aspas", "select 1 as \"a;b\";", {"select 1 as \"a;b\""}},
      {"comentário de linha",
       "-- cria; a tabela\ncreate table a (x int); -- fim; aqui\n-- só comentário;\n",
       {"-- cria; a tabela\ncreate table a (x int)"}},
      {"comentário de bloco aninhado",
       "/* a; /* b; */ c; */ select 1; /* só */",
       {"/* a; /* b; */ c; */ select 1"}},
      {"dólar sem tag",
       "create function f() returns int as $$ begin return 1; end; $$ language plpgsql; select f();",
       {"create function f() returns int as $$ begin return 1; end; $$ language plpgsql", "select f()"}},
      {"dólar com tag e $$ dentro",
       "create function g() returns text as $BODY$ select 'x;$$;y'; $BODY$ language sql;",
       {"create function g() returns text as $BODY$ select 'x;$$;y'; $BODY$ language sql"}},
      {"bloco DO",
       "DO $$ BEGIN IF true THEN RAISE NOTICE 'a;b'; END IF; END $$;\nselect 1;",
       {"DO $$ BEGIN IF true THEN RAISE NOTICE 'a;b'; END IF; END $$", "select 1"}},
      {"corpo em aspas simples",
       "create function h() returns int as ' begin return 1; end; ' language plpgsql;",
       {"create function h() returns int as ' begin return 1; end; ' language plpgsql"}},
      {"parâmetro posicional não é dólar",
       "create function k(int) returns int as 'select $1;' language sql;",
       {"create function k(int) returns int as 'select $1;' language sql"}},
      {"$ em identificador", "select a$b; select 2", {"select a$b", "select 2"}},
      {"begin e commit explícitos",
       "begin;\nupdate t set x = 1;\ncommit;",
       {"begin", "update t set x = 1", "commit"}},
      {"vazio e só brancos", " ; ;\n\n", {}},
      {"fim de linha CRLF", "select 1;\r\nselect 2;\r\n", {"select 1", "select 2"}},
  };
  for (const Caso& c : casos) {
    QStringList esperado;
    for (const char* s : c.comandos)
      esperado << QString::fromUtf8(s);
    // Compares whole lists, so an extra, missing or reordered statement fails too; the row's name
    // tells which case it was, and the remaining rows still run.
    EXPECT_EQ(DivideScript(QString::fromUtf8(c.script)), esperado) << c.nome;
  }
}

} // namespace

} // namespace test_script
