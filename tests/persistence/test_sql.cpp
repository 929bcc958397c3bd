#include "ProdutoTeste.h"
#include "TestEntities.h"
#include "persistence/bvSQL.h"

#include "support/bvTestDb.h"
#include "support/bvTestLocalidade.h"

#include <QDir>
#include <QProcess>
#include <clocale>
#include <cstdio>
#include <string>
#include <locale.h>
#include <cstdlib>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace test_sql {

using namespace bv;

namespace {

class TMarcadores final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
  int32_t Fk = 0;
  bool Flag = false;
  double Valor = 0;
  QString Nome;
  TDate Dia;
  TTime Hora;
  TDateTime Momento;
  bv::Nullable<int32_t> N;
  int32_t Gerado = 0;
};

const EntityMeta& TMarcadores::Meta()
{
  static const EntityMeta& m =
      entity<TMarcadores>("Teste.TMarcadores")
          .tabela("marcadores", "marcadores_my", "")
          .prop<&TMarcadores::Cod>("Cod", campo("cod", "cod"), PKPg | PKMy)
          .prop<&TMarcadores::Fk>("Fk", campo("fk", "fk"), FKPg | FKMy)
          .prop<&TMarcadores::Flag>("Flag", campo("flag", "flag"), BooleanFalseNull)
          .prop<&TMarcadores::Valor>("Valor", campo("valor", "valor"), formatField(15, 2))
          .prop<&TMarcadores::Nome>("Nome", campo("nome", "nome"), formatField(5, 0), VazioNull)
          .prop<&TMarcadores::Dia>("Dia", campo("dia", "dia"))
          .prop<&TMarcadores::Hora>("Hora", campo("hora", "hora"))
          .prop<&TMarcadores::Momento>("Momento", campo("momento", "momento"))
          .prop<&TMarcadores::N>("N", campo("n", "n"))
          .prop<&TMarcadores::Gerado>("Gerado", campo("gerado", "gerado"), AutoIncMy | IgnorePg)
          .build();
  return m;
}

// Money with two decimals, one with a single decimal and one with three.
class TMoeda final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  Currency Preco;
  Currency Taxa;
  Currency Unitario;
};

const EntityMeta& TMoeda::Meta()
{
  static const EntityMeta& m = entity<TMoeda>("Teste.TMoeda")
                                   .tabela("moeda", "moeda", "")
                                   .prop<&TMoeda::Preco>("Preco", campo("preco", "preco"), formatField(15, 2))
                                   .prop<&TMoeda::Taxa>("Taxa", campo("taxa", "taxa"), formatField(15, 1))
                                   .prop<&TMoeda::Unitario>("Unitario", campo("unitario", "unitario"), formatField(15, 3))
                                   .build();
  return m;
}

// A table whose rows have no key.
class TSemChave final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Numero = 0;
  double Fator = 0;
};

const EntityMeta& TSemChave::Meta()
{
  static const EntityMeta& m = entity<TSemChave>("Teste.TSemChave")
                                   .tabela("semchave", "semchave", "s")
                                   .prop<&TSemChave::Numero>("Numero", campo("numero", "numero"))
                                   .prop<&TSemChave::Fator>("Fator", campo("fator", "fator"), DoubleZeroNull)
                                   .build();
  return m;
}

// Foreign keys marked for one dialect each.
class TChaveDeUmDialeto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t FkPg = 0;
  int64_t FkMy = 0;
};

const EntityMeta& TChaveDeUmDialeto::Meta()
{
  static const EntityMeta& m = entity<TChaveDeUmDialeto>("Teste.TChaveDeUmDialeto")
                                   .tabela("umdialeto", "umdialeto", "")
                                   .prop<&TChaveDeUmDialeto::FkPg>("FkPg", campo("fkpg", "fkpg"), FKPg)
                                   .prop<&TChaveDeUmDialeto::FkMy>("FkMy", campo("fkmy", "fkmy"), FKMy)
                                   .build();
  return m;
}

// Names declared in capitals; and a record without a table.
class TMaiusculas final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
};

const EntityMeta& TMaiusculas::Meta()
{
  static const EntityMeta& m = entity<TMaiusculas>("TesteSql.TMaiusculas")
                                   .tabela("Pessoas", "PESSOAS_MY", "P")
                                   .relacionamentoPg(" INNER JOIN Cidade C ON C.Cod = P.Cod ")
                                   .relacionamentoMy(" LEFT JOIN CIDADE_MY C ON C.COD = P.COD ")
                                   .prop<&TMaiusculas::Cod>("Cod", campo("Cod", "COD", "P"), PKPg | PKMy)
                                   .build();
  return m;
}

class TSemTabelaSql final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
};

const EntityMeta& TSemTabelaSql::Meta()
{
  static const EntityMeta& m =
      entity<TSemTabelaSql>("Teste.TSemTabelaSql").prop<&TSemTabelaSql::Cod>("Cod", campo("cod", "cod")).build();
  return m;
}

// A table whose only column is its generated key.
class TSoGerada final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
};

const EntityMeta& TSoGerada::Meta()
{
  static const EntityMeta& m = entity<TSoGerada>("Teste.TSoGerada")
                                   .tabela("sogerada", "sogerada", "")
                                   .prop<&TSoGerada::Cod>("Cod", campo("cod", "cod"), PKPg | AutoIncPG)
                                   .build();
  return m;
}

// A join declared with blanks only: no join at all.
class TJuncaoEmBranco final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
};

const EntityMeta& TJuncaoEmBranco::Meta()
{
  static const EntityMeta& m = entity<TJuncaoEmBranco>("Teste.TJuncaoEmBranco")
                                   .tabela("juncaoembranco", "juncaoembranco", "j")
                                   .relacionamentoPg("   ")
                                   .relacionamentoMy("   ")
                                   .prop<&TJuncaoEmBranco::Cod>("Cod", campo("cod", "cod"), PKPg | PKMy)
                                   .build();
  return m;
}

// A key of a text and a number, under a table alias.
class TChaveTexto final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  QString Serie;
  int64_t Numero = 0;
};

const EntityMeta& TChaveTexto::Meta()
{
  static const EntityMeta& m = entity<TChaveTexto>("Teste.TChaveTexto")
                                   .tabela("chavetexto", "chavetexto", "ct")
                                   .prop<&TChaveTexto::Serie>("Serie", campo("serie", "serie", "ct"), PKPg)
                                   .prop<&TChaveTexto::Numero>("Numero", campo("numero", "numero", "ct"), PKPg)
                                   .build();
  return m;
}

// Two whole-number keys, each also drawn by MySQL.
class TDuasChaves final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Loja = 0;
  int64_t Numero = 0;
};

const EntityMeta& TDuasChaves::Meta()
{
  static const EntityMeta& m =
      entity<TDuasChaves>("Teste.TDuasChaves")
          .tabela("duaschaves", "duaschaves", "")
          .prop<&TDuasChaves::Loja>("Loja", campo("loja", "loja"), PKPg | PKMy | AutoIncMy)
          .prop<&TDuasChaves::Numero>("Numero", campo("numero", "numero"), PKPg | PKMy | AutoIncMy)
          .build();
  return m;
}

const PropertyMeta& P(const EntityMeta& m, const char* n)
{
  return *m.FindProperty(n);
}

} // namespace

TEST(Condicoes, ValoresNomesEParametros)
{
  const EntityMeta& m = TMarcadores::Meta();
  TbvParams ps;
  ps.push_back({"p_0", db::ftString, Value("x")});
  ps.push_back({"p_1", db::ftString, Value("y")});
  const TCampoValor in = NovoCampoValorArrayInteger("COD", {3, 5}, twIn);
  EXPECT_EQ(in.Nome, "cod");
  EXPECT_EQ(in.GetWhere(true, P(m, "Cod"), true, ps), "cod in (:p_2, :p_3)");
  ASSERT_EQ(ps.size(), 4u);
  EXPECT_EQ(ps[3].Tipo, db::ftInteger);
  EXPECT_EQ(ps[3].Valor, Value(int32_t(5)));
  EXPECT_EQ(NovoCampoValorArrayInteger("cod", {}, twIn).GetWhere(true, P(m, "Cod"), true, ps), "1=0");
  EXPECT_EQ(NovoCampoValorArrayInteger("cod", {}, twNotIn).GetWhere(true, P(m, "Cod"), true, ps), "1=1");
  EXPECT_EQ(ps.size(), 4u);
  EXPECT_EQ(in.GetWhere(false, P(m, "Cod"), true), "cod in (3, 5)");
  // Outside the list, and over texts: one text parameter per element, in order.
  const TCampoValor fora = NovoCampoValorArrayInteger("cod", {3, 5}, twNotIn);
  EXPECT_EQ(fora.GetWhere(true, P(m, "Cod"), true, ps), "cod not in (:p_4, :p_5)");
  EXPECT_EQ(fora.GetWhere(true, P(m, "Cod"), true), "cod not in (3, 5)");
  const TCampoValor textos = NovoCampoValorArrayString("nome", {"b", "c"}, twIn);
  EXPECT_EQ(textos.GetWhere(true, P(m, "Nome"), true, ps), "nome in (:p_6, :p_7)");
  ASSERT_EQ(ps.size(), 8u);
  EXPECT_EQ(ps[6].Tipo, db::ftString);
  EXPECT_EQ(ps[6].Valor, Value("b"));
  EXPECT_EQ(ps[7].Valor, Value("c"));
  EXPECT_EQ(textos.GetWhere(false, P(m, "Nome"), true), "nome in ('b', 'c')");
  EXPECT_EQ(NovoCampoValorArrayString("nome", {}, twNotIn).GetWhere(true, P(m, "Nome"), true, ps), "1=1");
  EXPECT_EQ(ps.size(), 8u);

  struct Caso {
    TCampoValor c;
    const char* prop;
    Value param;
    db::TFieldType tipo;
    const char* literalPg;
    const char* literalMy;
  } casos[] = {
      {NovoCampoValorInteger("fk", 0, twIgual), "Fk", Value::Null(), db::ftInteger, "fk = null", "fk = null"},
      // An ordering test on a foreign key compares the number itself.
      {NovoCampoValorInteger("fk", 0, twMaior), "Fk", Value(int32_t(0)), db::ftInteger, "fk > 0", "fk > 0"},
      {NovoCampoValorInteger("fk", 0, twMenorIgual), "Fk", Value(int32_t(0)), db::ftInteger, "fk <= 0",
       "fk <= 0"},
      {NovoCampoValorInteger("fk", 0, twDiferente), "Fk", Value::Null(), db::ftInteger, "fk <> null",
       "fk <> null"},
      {NovoCampoValorInteger("cod", 0, twIgual), "Cod", Value(int32_t(0)), db::ftInteger, "cod = 0",
       "cod = 0"},
      {NovoCampoValorString("nome", "ab", twLikeAll), "Nome", Value("%ab%"), db::ftString,
       "nome ilike '%ab%'", "nome like '%ab%'"},
      {NovoCampoValorString("nome", "ab", twLikeEnd), "Nome", Value("ab%"), db::ftString, "nome ilike 'ab%'",
       "nome like 'ab%'"},
      // Wildcards inside the value keep their meaning in the pattern.
      {NovoCampoValorString("nome", "a_b%", twLikeAll), "Nome", Value("%a_b%%"), db::ftString,
       "nome ilike '%a_b%%'", "nome like '%a_b%%'"},
      {NovoCampoValorString("nome", "a_b%", twLikeSemAcento), "Nome", Value("a_b%"), db::ftString,
       " remove_acento(nome) ilike remove_acento('a_b%') ", "nome like 'a_b%'"},
      {NovoCampoValorString("nome", "abcdefgh", twIgual), "Nome", Value("abcde"), db::ftString,
       "nome = 'abcde'", "nome = 'abcde'"},
      // A pattern is built from the text as cut to the field's size.
      {NovoCampoValorString("nome", "abcdefgh", twLikeAll), "Nome", Value("%abcde%"), db::ftString,
       "nome ilike '%abcde%'", "nome like '%abcde%'"},
      {NovoCampoValorString("nome", "d'a", twIgual), "Nome", Value("d'a"), db::ftString, "nome = 'd''a'",
       "nome = 'd''a'"},
      {NovoCampoValorString("nome", "", twIgual), "Nome", Value::Null(), db::ftString, "nome = null",
       "nome = null"},
      {NovoCampoValorDate("dia", TDate(0.0), twIgual), "Dia", Value::Null(), db::ftDate, "dia = null",
       "dia = null"},
      // A date keeps no time of day, as parameter or literal.
      {NovoCampoValorDate("dia", TDate(EncodeDate(2024, 3, 5).Val + 0.75), twMaiorIgual), "Dia",
       Value(TDateTime(EncodeDate(2024, 3, 5).Val)), db::ftDate, "dia >= '2024-03-05'", "dia >= '2024-03-05'"},
      {NovoCampoValorBoolean("flag", false, twIgual), "Flag", Value::Null(), db::ftBoolean, "flag = null",
       "flag = null"},
      {NovoCampoValorBoolean("flag", true, twIgual), "Flag", Value(true), db::ftBoolean, "flag = true",
       "flag = 1"},
      {NovoCampoValorFloat("valor", 2.5, twMaior), "Valor", Value(2.5), db::ftFloat, "valor > 2.50",
       "valor > 2.50"},
      {NovoCampoValorFloat("valor", 2.345, twIgual), "Valor", Value(2.35), db::ftFloat, "valor = 2.35",
       "valor = 2.35"},
      {NovoCampoValorDateTime("momento", TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 600)),
                              twIgual),
       "Momento", Value(TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9))), db::ftDateTime,
       "momento = '2024-03-05 14:07:09'", "momento = '2024-03-05 14:07:09'"},
      {NovoCampoValorNull("n"), "N", Value(), db::ftString, "n is null", "n is null"},
      {NovoCampoValorFloat("cod", 2.5, twIgual), "Cod", Value(2.5), db::ftFloat, "cod = 2.5", "cod = 2.5"},
      {NovoCampoValorInteger("cod", 12, twLikeAll), "Cod", Value("%12%"), db::ftString, "cod ilike '%12%'",
       "cod like '%12%'"},
      // A value that is no text is searched by its literal: the field's two decimals.
      {NovoCampoValorFloat("valor", 2.5, twLikeEnd), "Valor", Value("2.50%"), db::ftString, "valor ilike '2.50%'",
       "valor like '2.50%'"},
      {NovoCampoValorString("nome", "ab", twLikeAllSemAcento), "Nome", Value("%ab%"), db::ftString,
       " remove_acento(nome) ilike remove_acento('%ab%')", "nome like '%ab%'"},
      {NovoCampoValorString("nome", "41", twLikeAllOnlyNumber), "Nome", Value("%41%"), db::ftString,
       "regexp_replace(nome, '[^0-9]*', '','g') ilike '%41%'",
       "replace(replace(replace(replace(replace(replace(nome, '.', ''), '-', ''), '/', ''), ' ', ''), '(', "
       "''), "
       "')', '') like '%41%'"},
      {NovoCampoValorString("nome", "41", twLikeEndOnlyNumber), "Nome", Value("41%"), db::ftString,
       "regexp_replace(nome, '[^0-9]*', '','g') ilike '41%'",
       "replace(replace(replace(replace(replace(replace(nome, '.', ''), '-', ''), '/', ''), ' ', ''), '(', "
       "''), "
       "')', '') like '41%'"},
      {NovoCampoValorArrayInteger("cod", {1}, twIgual), "Cod", Value::Null(), db::ftInteger, "cod = (1)",
       "cod = (1)"},
      {NovoCampoValorString("nome", "12", twIgualSemZeros), "Nome", Value("12"), db::ftString,
       " trim(leading '0' from nome) = trim(leading '0' from '12') ",
       " trim(leading '0' from nome) = trim(leading '0' from '12') "},
      {NovoCampoValorInteger("cod", 7, twMenor), "Cod", Value(int32_t(7)), db::ftInteger, "cod < 7", "cod < 7"},
      {NovoCampoValorNotNull("n"), "N", Value(), db::ftString, "n is not null", "n is not null"},
      // A null value builds no pattern: the operator compares with null.
      {NovoCampoValorString("nome", "", twLikeAll), "Nome", Value::Null(), db::ftString, "nome ilike null",
       "nome like null"},
      // A false on a field without the marker is the value itself.
      {NovoCampoValorBoolean("cod", false, twIgual), "Cod", Value(false), db::ftBoolean, "cod = false", "cod = 0"},
  };
  // A float 0 is null only on a field that says so; a date-time 0 always is.
  {
    const PropertyMeta& fator = P(TSemChave::Meta(), "Fator");
    TbvParams pz;
    const QString w = NovoCampoValorFloat("fator", 0, twIgual).GetWhere(true, fator, false, pz);
    ASSERT_EQ(pz.size(), 1u);
    EXPECT_EQ(w, "fator = :p_0");
    EXPECT_TRUE(pz[0].Valor.IsNull());
    EXPECT_EQ(pz[0].Tipo, db::ftFloat);
    EXPECT_EQ(NovoCampoValorFloat("fator", 0, twIgual).GetWhere(false, fator, false), "fator = null");
    EXPECT_EQ(NovoCampoValorFloat("valor", 0, twIgual).GetWhere(true, P(m, "Valor"), true, pz), "valor = :p_1");
    EXPECT_EQ(pz[1].Valor, Value(0.0));
    EXPECT_EQ(NovoCampoValorDateTime("momento", TDateTime(0.0), twIgual).GetWhere(true, P(m, "Momento"), true, pz),
              "momento = :p_2");
    EXPECT_TRUE(pz[2].Valor.IsNull());
    EXPECT_EQ(pz[2].Tipo, db::ftDateTime);
  }
  // The foreign-key marker counts in its own dialect only: a key marked for PostgreSQL alone binds 0 in MySQL.
  {
    const PropertyMeta& nint = P(TTodosTipos::Meta(), "NInt");
    for (const bool pg : {true, false}) {
      SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
      TbvParams pf;
      EXPECT_EQ(NovoCampoValorInteger("nint", 0, twIgual).GetWhere(pg, nint, false, pf), "nint = :p_0");
      ASSERT_EQ(pf.size(), 1u);
      EXPECT_EQ(pf[0].Valor, pg ? Value::Null() : Value(int32_t(0)));
      EXPECT_EQ(NovoCampoValorInteger("nint", 0, twIgual).GetWhere(pg, nint, false), pg ? "nint = null" : "nint = 0");
    }
  }
  TCampoValor meiaNoite("hora", TCVTTime, twIgual);
  EXPECT_EQ(meiaNoite.GetWhere(true, P(m, "Hora"), true), "hora = null");
  {
    TbvParams pm;
    EXPECT_EQ(meiaNoite.GetWhere(true, P(m, "Hora"), true, pm), "hora = :p_0");
    // A list given to a SET item binds null.
    EXPECT_EQ(NovoCampoValorArrayInteger("cod", {1, 2}, twIgual).GetSetValues(true, P(m, "Cod"), false, pm),
              "cod = :p_1");
    ASSERT_EQ(pm.size(), 2u);
    EXPECT_TRUE(pm[0].Valor.IsNull());
    EXPECT_EQ(pm[0].Tipo, db::ftTime);
    EXPECT_TRUE(pm[1].Valor.IsNull());
    EXPECT_EQ(pm[1].Tipo, db::ftInteger);
  }
  TCampoValor hora("hora", TCVTTime, twMaior);
  hora.AsTime = EncodeTime(14, 7, 9, 600).Val;
  TbvParams ph;
  EXPECT_EQ(hora.GetWhere(true, P(m, "Hora"), true, ph), "hora > :p_0");
  ASSERT_EQ(ph.size(), 1u);
  EXPECT_EQ(ph[0].Tipo, db::ftTime);
  EXPECT_EQ(ph[0].Valor, Value(TDateTime(EncodeTime(14, 7, 9).Val)));
  EXPECT_EQ(hora.GetWhere(false, P(m, "Hora"), true), "hora > '14:07:09'");
  // A time that carries a date binds its time of day only.
  TCampoValor comData("hora", TCVTTime, twIgual);
  comData.AsTime = EncodeDate(2024, 3, 5).Val + EncodeTime(14, 7, 9).Val;
  TbvParams pd;
  comData.GetWhere(true, P(m, "Hora"), true, pd);
  ASSERT_EQ(pd.size(), 1u);
  EXPECT_EQ(pd[0].Valor, Value(TDateTime(EncodeTime(14, 7, 9).Val)));
  EXPECT_EQ(comData.GetWhere(true, P(m, "Hora"), true), "hora = '14:07:09'");
  // The SET item of an update: column, " = ", then the parameter or the literal, with the null rules.
  EXPECT_EQ(NovoCampoValorInteger("fk", 0, twIgual).GetSetValues(true, P(m, "Fk"), false, ph), "fk = :p_1");
  EXPECT_EQ(ph[1].Valor, Value::Null());
  EXPECT_EQ(NovoCampoValorString("nome", "abcdefgh", twIgual).GetSetValues(false, P(m, "Nome"), false),
            "nome = 'abcde'");
  for (const auto& c : casos) {
    TbvParams l;
    const QString w = c.c.GetWhere(true, P(m, c.prop), true, l);
    if (c.c.TipoWhere == twNull || c.c.TipoWhere == twNotNull) {
      EXPECT_TRUE(l.empty());
    } else {
      ASSERT_EQ(l.size(), 1u) << w.toStdString();
      EXPECT_EQ(l[0].Nome, "p_0");
      EXPECT_EQ(l[0].Valor, c.param) << c.literalPg;
      EXPECT_EQ(l[0].Tipo, c.tipo) << c.literalPg;
    }
    EXPECT_EQ(c.c.GetWhere(true, P(m, c.prop), true), c.literalPg);
    EXPECT_EQ(c.c.GetWhere(false, P(m, c.prop), true), c.literalMy);
  }
}

// An empty text is null only on a field that says so; a float parameter is rounded for a precision from 1
// to 15 only; hours are written with two digits.
TEST(Condicoes, VazioPrecisaoEHorasNosLimites)
{
  const PropertyMeta& nome = P(TTodosTipos::Meta(), "Nome");
  TbvParams pv;
  EXPECT_EQ(NovoCampoValorString("nome", "", twIgual).GetWhere(true, nome, false, pv), "nome = :p_0");
  ASSERT_EQ(pv.size(), 1u);
  EXPECT_EQ(pv[0].Valor, Value(QString()));
  EXPECT_FALSE(pv[0].Valor.IsNull());
  EXPECT_EQ(NovoCampoValorString("nome", "", twIgual).GetWhere(false, nome, false), "nome = ''");

  const double longo = 0.12345678901234567;
  const struct {
    double v;
    int precisao;
    double esperado;
  } arred[] = {{1.26, 0, 1.26}, {1.26, 1, 1.3}, {longo, 15, 0.123456789012346}, {longo, 16, longo}};
  for (const auto& c : arred)
    EXPECT_EQ(RoundToPrecision(c.v, c.precisao), c.esperado) << c.precisao;

  const EntityMeta& m = TMarcadores::Meta();
  EXPECT_EQ(NovoCampoValorDateTime("momento", TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 9, 0)), twIgual)
                .GetWhere(true, P(m, "Momento"), true),
            "momento = '2024-03-05 09:07:09'");
  TCampoValor hora("hora", TCVTTime, twIgual);
  hora.AsTime = EncodeTime(9, 7, 9, 0).Val;
  EXPECT_EQ(hora.GetWhere(false, P(m, "Hora"), true), "hora = '09:07:09'");
}

// The station runs under its own locale (the program takes it from the environment): a Brazilian one
// writes 2,50 through the C library, which is no SQL number and reads back as nothing.
TEST(Condicoes, NumerosComPontoSobLocalidadeBrasileira)
{
  auto br = std::make_unique<bvtest::LocalidadeBrasileira>();
  char amostra[16];
  std::snprintf(amostra, sizeof amostra, "%.1f", 2.5);
  const std::string virgula = amostra;

  const EntityMeta& m = TMarcadores::Meta();
  const QString literal = NovoCampoValorFloat("valor", 2.5, twMaior).GetWhere(true, P(m, "Valor"), true);
  TbvParams ps;
  NovoCampoValorFloat("valor", 2.345, twIgual).GetWhere(false, P(m, "Valor"), true, ps);
  const QString fixo = FloatSQL(1234.5, 3);
  br.reset();

  EXPECT_EQ(virgula, "2,5"); // the locale is in force
  EXPECT_EQ(literal, "valor > 2.50");
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].Valor, Value(2.35));
  EXPECT_EQ(fixo, "1234.500");
}

TEST(Fragmentos, TabelasColunasEChaves)
{
  TbvRTTI pg(TEmitenteTeste::Meta(), true), my(TEmitenteTeste::Meta(), false);
  QString t;
  pg.TableName(t, true);
  EXPECT_EQ(t, "emitente e");
  t.clear();
  pg.TableName(t, false);
  EXPECT_EQ(t, "emitente");
  QString f;
  pg.FieldsSelect(f);
  EXPECT_EQ(f, "e.codemitente, cid.uf, e.valortotal as total, semcampo, e.codcidade, referencia, obs ");
  QString again;
  pg.FieldsSelect(again);
  EXPECT_EQ(again, f);
  QString ins;
  pg.FieldsInsert(false, ins);
  EXPECT_EQ(ins, "codemitente, valortotal, semcampo, referencia, obs ");
  EXPECT_EQ(pg.QtdCamposInsert(false), 5);
  EXPECT_EQ(my.QtdCamposInsert(false), 6);
  EXPECT_EQ(my.QtdCamposInsert(true), 5);
  QString up;
  pg.FieldsUpsert(false, up = "x");
  EXPECT_EQ(up, "");
  my.FieldsUpsert(true, up);
  EXPECT_TRUE(up.startsWith("id = LAST_INSERT_ID(id), valortotal = VALUES(valortotal)")) << up.toStdString();
  // Updates leave the keys and the joined table's columns out, also when named.
  TEmitenteTeste em;
  em.Total = 1.5;
  QString upd, nomeadas;
  pg.FieldsUpdate(em, upd);
  EXPECT_EQ(upd, "valortotal = 1.5, semcampo = '', referencia = '', obs = null ");
  pg.FieldsUpdate(em, QStringList{"uf", "codcidade", "total"}, nomeadas);
  EXPECT_EQ(nomeadas, "valortotal = 1.5 ");
  QString ch, ord;
  pg.FieldsChave(ch);
  EXPECT_EQ(ch, "e.codemitente ");
  pg.OrderByPKs(ord);
  EXPECT_EQ(ord, "e.codemitente ");
  QString o;
  pg.FieldsOrder({}, o);
  EXPECT_EQ(o, "");
  QString g;
  pg.GroupFields({NovoCampoAgrupado("total", TCATSum)}, g);
  EXPECT_EQ(g, " ");

  TbvRTTI semChave(TTodosTipos::Meta(), true);
  TbvRTTI semChave2(TItemTeste::Meta(), true);
  QString k;
  TbvRTTI(TMarcadores::Meta(), true).WhereChave(TMarcadores(), true, k);
  EXPECT_EQ(k, "cod = 0 ");
}

TEST(Fragmentos, ValoresLiteraisEParametros)
{
  TbvRTTI pg(TMarcadores::Meta(), true), my(TMarcadores::Meta(), false);
  TMarcadores e;
  e.Nome = "it's";
  e.N = 0;
  const EntityMeta& m = TMarcadores::Meta();
  EXPECT_EQ(pg.ValorSQL(P(m, "Nome"), e), "'it s'");
  TbvParams ps;
  pg.AdicionaParametro(P(m, "Nome"), e, ps);
  EXPECT_EQ(ps[0].Valor, Value("it's"));
  // On MySQL the text is cut to its size before its backslashes are doubled: a doubled one is never split.
  e.Nome = "abcd\\ef";
  EXPECT_EQ(my.ValorSQL(P(m, "Nome"), e), "'abcd\\\\'");
  EXPECT_EQ(pg.ValorSQL(P(m, "N"), e), "null");
  EXPECT_TRUE(pg.ValorParametro(P(m, "N"), e).first.IsNull());
  EXPECT_EQ(pg.ValorSQL(P(m, "Dia"), e), "'1899-12-30'");
  EXPECT_EQ(pg.ValorSQL(P(m, "Momento"), e), "null");
  EXPECT_EQ(pg.ValorSQL(P(m, "Flag"), e), "null");
  e.Flag = true;
  EXPECT_EQ(pg.ValorSQL(P(m, "Flag"), e), "'true'");
  EXPECT_EQ(my.ValorSQL(P(m, "Flag"), e), "1");
  EXPECT_EQ(pg.ValorSQL(P(m, "Fk"), e), "null");
  e.Valor = 2.5;
  EXPECT_EQ(pg.ValorSQL(P(m, "Valor"), e), "2.50");
  EXPECT_EQ(pg.ValorSQL(P(m, "Valor"), e, true), "2,50");
  EXPECT_EQ(pg.GetValueFromName(e, "flag"), "Sim");
  // For display too the null rules give "null": an empty Nullable, a foreign key of 0, a date-time of 0, a
  // zero float marked null; a false and an empty text are shown as they are.
  EXPECT_EQ(pg.GetValueFromName(e, "n"), "null");
  EXPECT_EQ(pg.GetValueFromName(e, "fk"), "null");
  EXPECT_EQ(pg.GetValueFromName(e, "momento"), "null");
  EXPECT_EQ(TbvRTTI(TSemChave::Meta(), true).GetValueFromName(TSemChave(), "fator"), "null");
  e.Flag = false;
  e.Nome.clear();
  EXPECT_EQ(pg.GetValueFromName(e, "flag"), QString::fromUtf8("Não"));
  EXPECT_EQ(pg.GetValueFromName(e, "nome"), "");
  e.Nome = "x";
  EXPECT_EQ(pg.GetValueFromName(e, "nome"), "x");
  EXPECT_EQ(pg.GetValueFromName(e, "desconhecido"), "") << "a name of no field";
}

// Each kind of value as a literal in both dialects, for display, and as a parameter.
TEST(Fragmentos, ValoresPorTipo)
{
  TTodosTipos e;
  e.Ativo = false;
  e.Peso = 1.23456;
  e.Valor = Currency(2.5);
  e.NDouble = 2.0625;
  e.Hora = EncodeTime(14, 7, 9);
  e.Momento = TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 600));
  e.Nome = QStringLiteral("d'a\\b");
  e.Cor = TCor::Azul;
  const EntityMeta& m = TTodosTipos::Meta();
  TbvRTTI pg(m, true), my(m, false);
  const struct {
    const char* prop;
    const char* pg;
    const char* my;
    const char* exibe;
  } casos[] = {
      {"Ativo", "'false'", "0", "Não"},
      {"Cor", "2", "2", "2"}, // an enumeration by its number, as its integer column holds it
      {"Peso", "1.235", "1.235", "1,235"},
      {"Valor", "2.5", "2.5", "2,5"},
      {"NDouble", "2.0625", "2.0625", "2,0625"},
      {"Dia", "'1899-12-30'", "'1899-12-30'", "30/12/1899"},
      {"Hora", "'14:07:09'", "'14:07:09'", "14:07:09"},
      {"Momento", "'2024-03-05 14:07:09'", "'2024-03-05 14:07:09'", "05/03/2024 14:07:09"},
      {"Nome", "'d a\\b'", "'d a\\\\b'", "d a\\b"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.prop);
    EXPECT_EQ(pg.ValorSQL(P(m, c.prop), e), QString::fromUtf8(c.pg));
    EXPECT_EQ(my.ValorSQL(P(m, c.prop), e), QString::fromUtf8(c.my));
    EXPECT_EQ(pg.GetValueFromName(e, QString::fromUtf8(c.prop).toLower()), QString::fromUtf8(c.exibe));
  }
  // Hours before ten keep their two digits.
  e.Hora = EncodeTime(9, 7, 9);
  e.Momento = TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(9, 7, 9));
  EXPECT_EQ(pg.ValorSQL(P(m, "Hora"), e), "'09:07:09'");
  EXPECT_EQ(pg.ValorSQL(P(m, "Momento"), e), "'2024-03-05 09:07:09'");
  EXPECT_EQ(pg.GetValueFromName(e, "momento"), "05/03/2024 09:07:09");
  e.Momento = TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 600));
  e.Ativo = true;
  EXPECT_EQ(my.ValorSQL(P(m, "Ativo"), e), "1");
  // Without a precision: up to 16 significant digits.
  e.NDouble = 0.1 + 0.2;
  EXPECT_EQ(pg.ValorSQL(P(m, "NDouble"), e), "0.3");
  EXPECT_EQ(pg.GetValueFromName(e, "nenhuma"), "");
  // Raw bytes go as Base64 decoded by the server, never as text.
  e.Foto.SetBytes("xyz");
  e.Bytes = TBytes(QByteArray("\x00\xff", 2));
  EXPECT_EQ(pg.ValorSQL(P(m, "Foto"), e), "decode('eHl6', 'base64')");
  EXPECT_EQ(my.ValorSQL(P(m, "Foto"), e), "FROM_BASE64('eHl6')");
  EXPECT_EQ(pg.ValorSQL(P(m, "Bytes"), e), "decode('AP8=', 'base64')");
  EXPECT_EQ(pg.ValorParametro(P(m, "Foto"), e), std::make_pair(Value(QByteArray("xyz")), db::ftBlob));
  EXPECT_EQ(pg.ValorParametro(P(m, "Cor"), e), std::make_pair(Value(int32_t(2)), db::ftInteger));
  // Parameters: the number rounded to its precision, the text as it is.
  EXPECT_EQ(pg.ValorParametro(P(m, "Peso"), e), std::make_pair(Value(1.235), db::ftFloat));
  EXPECT_EQ(pg.ValorParametro(P(m, "Nome"), e), std::make_pair(Value(QStringLiteral("d'a\\b")), db::ftString));
  EXPECT_EQ(pg.ValorParametro(P(m, "Momento"), e),
            std::make_pair(Value(TDateTime(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9))), db::ftDateTime));
}

// Each kind's parameter: its value and field type, with the null rules of the foreign key, the false
// Boolean, the empty Nullable of each inner type and the marked empty text; a text cut to its size.
TEST(Fragmentos, ParametroDeCadaTipo)
{
  TTodosTipos t;
  t.Codigo = 7;
  t.Ativo = true;
  t.Dia = EncodeDate(2024, 3, 5);
  t.Hora = EncodeTime(14, 7, 9);
  t.NTexto = QString();
  t.NInt = 0;
  t.NDouble = 0.0;
  t.Grande = int64_t(5000000000);
  t.Valor = Currency(2.5);
  TMarcadores m;
  m.Fk = 0;
  m.Flag = false;
  m.Nome = QStringLiteral("abcdefg");
  m.N = 4;
  const struct {
    const char* prop;
    bool todos; // TTodosTipos, else TMarcadores
    Value valor;
    db::TFieldType tipo;
  } casos[] = {
      {"Codigo", true, Value(int32_t(7)), db::ftInteger},
      {"Ativo", true, Value(true), db::ftBoolean},
      {"Dia", true, Value(TDateTime(EncodeDate(2024, 3, 5).Val)), db::ftDate},
      {"Hora", true, Value(TDateTime(EncodeTime(14, 7, 9).Val)), db::ftTime},
      // Money bound exactly and a 64-bit number whole, never as a float or a 32-bit integer.
      {"Valor", true, Value(Currency(2.5)), db::ftCurrency},
      {"Grande", true, Value(int64_t(5000000000)), db::ftLargeint},
      {"NTexto", true, Value::Null(), db::ftString},
      {"NBool", true, Value::Null(), db::ftBoolean},
      {"NInt", true, Value::Null(), db::ftInteger},
      {"NDouble", true, Value::Null(), db::ftFloat},
      {"NData", true, Value::Null(), db::ftDate},
      {"NHora", true, Value::Null(), db::ftTime},
      {"NMomento", true, Value::Null(), db::ftDateTime},
      {"Fk", false, Value::Null(), db::ftInteger},
      {"Flag", false, Value::Null(), db::ftBoolean},
      {"Nome", false, Value(QStringLiteral("abcde")), db::ftString},
      {"N", false, Value(int32_t(4)), db::ftInteger},
      {"Momento", false, Value::Null(), db::ftDateTime},
  };
  TbvRTTI rt(TTodosTipos::Meta(), true), rm(TMarcadores::Meta(), true);
  for (const auto& k : casos) {
    SCOPED_TRACE(k.prop);
    const auto [valor, tipo] = k.todos ? rt.ValorParametro(P(TTodosTipos::Meta(), k.prop), t)
                                       : rm.ValorParametro(P(TMarcadores::Meta(), k.prop), m);
    EXPECT_EQ(tipo, k.tipo);
    EXPECT_EQ(valor.IsNull(), k.valor.IsNull());
    if (!k.valor.IsNull()) EXPECT_EQ(valor, k.valor);
  }
  // A date holding 0 has no zero rule; a foreign key that is not 0, and a false Boolean without its
  // marker, are bound as they are; the text is cut to its size as a literal too.
  t.Dia = TDate(0.0);
  EXPECT_EQ(rt.ValorParametro(P(TTodosTipos::Meta(), "Dia"), t).first, Value(TDateTime(0.0)));
  t.Ativo = false;
  EXPECT_EQ(rt.ValorParametro(P(TTodosTipos::Meta(), "Ativo"), t).first, Value(false));
  m.Fk = 3;
  EXPECT_EQ(rm.ValorParametro(P(TMarcadores::Meta(), "Fk"), m).first, Value(int32_t(3)));
  EXPECT_EQ(rm.ValorSQL(P(TMarcadores::Meta(), "Nome"), m), "'abcde'");
  // Money is rounded to its field's decimals on every path.
  TMoeda moeda;
  moeda.Preco = Currency::FromRaw(23456);
  TbvRTTI rmo(TMoeda::Meta(), true);
  const PropertyMeta& preco = P(TMoeda::Meta(), "Preco");
  EXPECT_EQ(rmo.ValorParametro(preco, moeda), std::make_pair(Value(Currency::FromRaw(23500)), db::ftCurrency));
  EXPECT_EQ(rmo.ValorDataSet(preco, moeda), std::make_pair(Value(Currency::FromRaw(23500)), db::ftCurrency));
  EXPECT_EQ(rmo.ValorSQL(preco, moeda), "2.35");
  moeda.Taxa = Currency::FromRaw(23456);
  const PropertyMeta& taxa = P(TMoeda::Meta(), "Taxa");
  EXPECT_EQ(rmo.ValorParametro(taxa, moeda), std::make_pair(Value(Currency::FromRaw(23000)), db::ftCurrency));
  EXPECT_EQ(rmo.ValorSQL(taxa, moeda), "2.3");
  // Three decimals, one short of what money holds: the fourth is rounded away too.
  moeda.Unitario = Currency::FromRaw(23456);
  const PropertyMeta& unitario = P(TMoeda::Meta(), "Unitario");
  EXPECT_EQ(rmo.ValorParametro(unitario, moeda), std::make_pair(Value(Currency::FromRaw(23460)), db::ftCurrency));
  EXPECT_EQ(rmo.ValorSQL(unitario, moeda), "2.346");
  EXPECT_EQ(rm.ValorSQL(P(TMarcadores::Meta(), "Nome"), m, true), "abcde");
}

// A foreign key holding 0 is null only in the dialect its marker names; in the other it is the number 0.
TEST(Fragmentos, AForeignKeyOfOneDialectIsNullOnlyInThatDialect)
{
  const TChaveDeUmDialeto e;
  const struct {
    const char* prop;
    bool pg;
    bool nulo;
  } casos[] = {{"FkPg", true, true}, {"FkPg", false, false}, {"FkMy", true, false}, {"FkMy", false, true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.prop) + (c.pg ? " PostgreSQL" : " MySQL"));
    const TbvRTTI r(TChaveDeUmDialeto::Meta(), c.pg);
    const PropertyMeta& p = P(TChaveDeUmDialeto::Meta(), c.prop);
    EXPECT_EQ(r.ValorSQL(p, e), c.nulo ? "null" : "0");
    EXPECT_EQ(r.ValorParametro(p, e).first.IsNull(), c.nulo);
  }
}

// Table names, aliases and joins are lower-cased; a record without a table leaves the text as it was.
TEST(Fragmentos, TabelaEJuncaoEmMinusculas)
{
  for (const bool pg : {true, false}) {
    SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
    TbvRTTI r(TMaiusculas::Meta(), pg);
    QString com, sem, juncao = "lixo";
    r.TableName(com, true);
    r.TableName(sem, false);
    r.JoinTables(juncao);
    EXPECT_EQ(com, pg ? "pessoas p" : "pessoas_my p");
    EXPECT_EQ(sem, pg ? "pessoas" : "pessoas_my");
    EXPECT_EQ(juncao, pg ? " inner join cidade c on c.cod = p.cod " : " left join cidade_my c on c.cod = p.cod ");
    // The table name and the key order replace a text given, as the joins do.
    QString trocada = "lixo", ordem = "lixo";
    r.TableName(trocada, true);
    r.OrderByPKs(ordem);
    EXPECT_EQ(trocada, com);
    EXPECT_EQ(ordem, "p.cod ");
    QString s = "lixo";
    TbvSQL(TMaiusculas::Meta(), pg).Select(s);
    EXPECT_EQ(s, pg ? "SELECT p.cod  FROM pessoas p  inner join cidade c on c.cod = p.cod  "
                    : "SELECT p.cod  FROM pessoas_my p  left join cidade_my c on c.cod = p.cod  ");
  }
  QString t = "dado";
  TbvRTTI(TSemTabelaSql::Meta(), true).TableName(t, true);
  EXPECT_EQ(t, "dado");
}

// A table without key gives blank key lists; a cached fragment is served as stored, without the mapping.
TEST(Fragmentos, SemChaveEFragmentoDoCache)
{
  TbvRTTI r(TSemChave::Meta(), true);
  QString ch, onde, ord;
  r.FieldsChave(ch);
  r.WhereChave(TSemChave(), true, onde);
  r.OrderByPKs(ord);
  EXPECT_EQ(ch, " ");
  EXPECT_EQ(onde, " ");
  EXPECT_EQ(ord, " ");

  TCacheMetaRTTI::Guardar(TCacheMetaRTTI::Chave(TSemChave::Meta().QualifiedName(), true, "FieldsSelect"),
                          "guardado ");
  QString sel, mais = "x, ";
  r.FieldsSelect(sel);
  EXPECT_EQ(sel, "guardado ");
  // A text not empty on entry is built and appended, the cache neither read nor written.
  r.FieldsSelect(mais);
  EXPECT_EQ(mais, "x, numero, fator ");
  QString deNovo;
  r.FieldsSelect(deNovo);
  EXPECT_EQ(deNovo, "guardado ");
}

namespace {
// An entity whose fragments only the next test asks for.
class TChavesCache final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
  QString Nome;
};

const EntityMeta& TChavesCache::Meta()
{
  static const EntityMeta& m = entity<TChavesCache>("Teste.TChavesCache")
                                   .tabela("chaves_cache", "chaves_cache", "k")
                                   .prop(BV_MEMBRO(Cod), PKPg | PKMy | AutoIncMy)
                                   .prop(BV_MEMBRO(Nome))
                                   .build();
  return m;
}
} // namespace

// Every fragment of an entity and dialect is served from the cache under its own key.
TEST(Fragmentos, ChaveDeCadaFragmentoNoCache)
{
  for (const bool pg : {true, false}) {
    SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
    const QString base = QString("Teste.TChavesCache|") + (pg ? "True" : "False") + "|";
    TbvRTTI r(TChavesCache::Meta(), pg);
    const struct {
      const char* chave;
      std::function<QString()> fragmento;
    } casos[] = {
        {"FieldsSelect", [&] { QString s; r.FieldsSelect(s); return s; }},
        {"TableNameTrue", [&] { QString s; r.TableName(s, true); return s; }},
        {"TableNameFalse", [&] { QString s; r.TableName(s, false); return s; }},
        {"JoinTables", [&] { QString s; r.JoinTables(s); return s; }},
        {"FieldsInsertTrue", [&] { QString s; r.FieldsInsert(true, s); return s; }},
        {"FieldsInsertFalse", [&] { QString s; r.FieldsInsert(false, s); return s; }},
        {"QtdCamposInsertTrue", [&] { return QString::number(r.QtdCamposInsert(true)); }},
        {"QtdCamposInsertFalse", [&] { return QString::number(r.QtdCamposInsert(false)); }},
        {"FieldsChave", [&] { QString s; r.FieldsChave(s); return s; }},
        {"FieldsUpsertTrue", [&] { QString s; r.FieldsUpsert(true, s); return s; }},
        {"FieldsUpsertFalse", [&] { QString s; r.FieldsUpsert(false, s); return s; }},
        {"OrderByPKs", [&] { QString s; r.OrderByPKs(s); return s; }},
    };
    int n = 0;
    for (const auto& c : casos) {
      SCOPED_TRACE(c.chave);
      const QString guardado = QString::number(100 + n++);
      TCacheMetaRTTI::Guardar(base + c.chave, guardado);
      const bool soMySQL = QByteArray(c.chave).startsWith("FieldsUpsert");
      EXPECT_EQ(c.fragmento(), pg && soMySQL ? QString() : guardado);
    }
  }
}

namespace {
// A MySQL table with a generated key, a property without a column and a column named in capitals.
class TUpsertMy final : public bv::TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Id = 0;
  QString Apelido;
  QString Nome;
};

const EntityMeta& TUpsertMy::Meta()
{
  static const EntityMeta& m = entity<TUpsertMy>("Teste.TUpsertMy")
                                   .tabela("upsert_pg", "upsert_my", "")
                                   .prop<&TUpsertMy::Id>("Id", campo("id", "id"), PKMy | AutoIncMy)
                                   .prop<&TUpsertMy::Apelido>("Apelido")
                                   .prop<&TUpsertMy::Nome>("Nome", campo("nome", "NOME_MY"))
                                   .build();
  return m;
}
} // namespace

// The MySQL upsert names each column by its MySQL name in lower case, a property without a column by its
// own name, on both sides; the generated key takes the id it was given.
TEST(Fragmentos, UpsertDoMySQLPeloNomeDaColuna)
{
  TbvRTTI my(TUpsertMy::Meta(), false);
  for (const bool ignora : {true, false}) {
    QString up;
    my.FieldsUpsert(ignora, up);
    EXPECT_EQ(up, QString(ignora ? "id = LAST_INSERT_ID(id)" : "id = VALUES(id)") +
                      ", Apelido = VALUES(Apelido), nome_my = VALUES(nome_my) ");
  }
}

// A zero marked DoubleZeroNull and an empty text marked VazioNull are null as literals and as parameters.
TEST(Fragmentos, ZeroEVazioMarcadosSaoNulos)
{
  TSemChave z;
  TMarcadores m;
  for (const bool pg : {true, false}) {
    TbvRTTI rz(TSemChave::Meta(), pg), rm(TMarcadores::Meta(), pg);
    const PropertyMeta& fator = P(TSemChave::Meta(), "Fator");
    const PropertyMeta& nome = P(TMarcadores::Meta(), "Nome");
    EXPECT_EQ(rz.ValorSQL(fator, z), "null");
    EXPECT_TRUE(rz.ValorParametro(fator, z).first.IsNull());
    EXPECT_EQ(rm.ValorSQL(nome, m), "null");
    EXPECT_TRUE(rm.ValorParametro(nome, m).first.IsNull());
    // A false Boolean marked so is null in either dialect.
    const PropertyMeta& flag = P(TMarcadores::Meta(), "Flag");
    EXPECT_EQ(rm.ValorSQL(flag, m), "null") << pg;
    EXPECT_TRUE(rm.ValorParametro(flag, m).first.IsNull()) << pg;
  }
  z.Fator = 1.5;
  m.Nome = QStringLiteral("ab");
  TbvRTTI rz(TSemChave::Meta(), true), rm(TMarcadores::Meta(), true);
  EXPECT_EQ(rz.ValorSQL(P(TSemChave::Meta(), "Fator"), z), "1.5");
  EXPECT_EQ(rz.ValorParametro(P(TSemChave::Meta(), "Fator"), z).first, Value(1.5));
  EXPECT_EQ(rm.ValorSQL(P(TMarcadores::Meta(), "Nome"), m), "'ab'");
}

// A name finds its property by alias or PostgreSQL column and gives the dialect's column; an unknown one
// comes back in lower case.
TEST(Fragmentos, NomeDaColunaEDoTipo)
{
  TbvRTTI pg(TEmitenteTeste::Meta(), true), my(TEmitenteTeste::Meta(), false);
  EXPECT_EQ(pg.GetNomeCampo("CodEmitente"), "codemitente");
  EXPECT_EQ(my.GetNomeCampo("CodEmitente"), "id");
  EXPECT_EQ(pg.GetNomeCampo("TOTAL"), "valortotal");
  EXPECT_EQ(my.GetNomeCampo("Desconhecido"), "desconhecido");
  EXPECT_EQ(pg.NomeDoTipo(), "TEmitenteTeste");
}

TEST(Comandos, TextosCompletos)
{
  TbvSQL pg(TItemTeste::Meta(), true), my(TItemTeste::Meta(), false);
  QString s = "lixo";
  pg.Select(s);
  EXPECT_EQ(s, "SELECT coditem, descricao  FROM itemteste");
  s.clear();
  pg.SelectPaginado(1, s);
  EXPECT_TRUE(s.endsWith(" ORDER BY coditem    LIMIT 300 OFFSET( 1 - 1) * 300   ")) << s.toStdString();
  s.clear();
  my.SelectPaginado(3, s);
  EXPECT_TRUE(s.endsWith("   LIMIT 300 OFFSET 600   ")) << s.toStdString();
  TItemTeste item;
  item.Coditem = 7;
  item.Descricao = "x";
  s.clear();
  pg.InsertItem(false, item, s);
  EXPECT_EQ(s, "INSERT INTO itemteste (coditem, descricao )  VALUES (7, 'x')");
  s.clear();
  my.InsertItem(false, item, s);
  EXPECT_EQ(s, "INSERT INTO itemteste (coditem, descricao )  VALUES (7, 'x')  ON DUPLICATE KEY UPDATE  "
               "coditem = VALUES(coditem), descricao = VALUES(descricao) ");
  TbvParams ps;
  s.clear();
  pg.Update(item, s, &ps);
  EXPECT_EQ(s, "UPDATE itemteste SET descricao = :p_0  WHERE coditem = :p_1 ");
  EXPECT_EQ(ps[1].Valor, Value(int32_t(7)));
  // The other update, insert and paged forms; the SET values are numbered before the conditions.
  TItemTeste outro;
  outro.Coditem = 8;
  outro.Descricao = "y";
  const struct {
    const char* nome;
    std::function<void(QString&, TbvParams&)> monta;
    const char* texto;
    int parametros;
  } formas[] = {
      {"insert of one row", [&](QString& t, TbvParams&) { pg.InsertItem(false, item, t); },
       "INSERT INTO itemteste (coditem, descricao )  VALUES (7, 'x')", 0},
      {"paged select", [&](QString& t, TbvParams&) { pg.SelectPaginado(2, t); },
       " SELECT coditem, descricao  FROM itemteste ORDER BY coditem    LIMIT 300 OFFSET( 2 - 1) * 300   ", 0},
      {"insert of a list", [&](QString& t, TbvParams&) { pg.InsertList(false, {&item, &outro}, t); },
       "INSERT INTO itemteste (coditem, descricao )  VALUES (7, 'x'), (8, 'y') ", 0},
      {"insert of a list, parameters", [&](QString& t, TbvParams& p) { pg.InsertList(false, {&item, &outro}, t, &p); },
       "INSERT INTO itemteste (coditem, descricao )  VALUES (:p_0, :p_1), (:p_2, :p_3) ", 4},
      {"insert of a list, MySQL", [&](QString& t, TbvParams&) { my.InsertList(false, {&item, &outro}, t); },
       "INSERT INTO itemteste (coditem, descricao )  VALUES (7, 'x'), (8, 'y')   ON DUPLICATE KEY UPDATE  "
       "coditem = VALUES(coditem), descricao = VALUES(descricao) ",
       0},

      {"update of the entity, literals", [&](QString& t, TbvParams&) { pg.Update(item, t); },
       "UPDATE itemteste SET descricao = 'x'  WHERE coditem = 7 ", 0},
      {"update of named columns", [&](QString& t, TbvParams&) { pg.Update(item, QStringList{"descricao"}, t); },
       "UPDATE itemteste SET descricao = 'x'  WHERE coditem = 7 ", 0},
      {"update by values and conditions",
       [&](QString& t, TbvParams& p) {
         pg.Update({NovoCampoValorString("descricao", "z", twIgual)}, {NovoCampoValorInteger("coditem", 8, twIgual)},
                   t, &p);
       },
       "UPDATE itemteste SET descricao = :p_0  WHERE coditem = :p_1 ", 2},
  };
  for (const auto& f : formas) {
    QString t = "X";
    TbvParams p;
    f.monta(t, p);
    EXPECT_EQ(t, QString("X") + f.texto) << f.nome; // these forms append
    EXPECT_EQ(int(p.size()), f.parametros) << f.nome;
  }
  // The key test of a row, with its key as a parameter; the text is replaced.
  ps.clear();
  s = "lixo";
  pg.MontaVerificaExiste(item, s, &ps);
  EXPECT_EQ(s, "SELECT coditem  from itemteste WHERE coditem = :p_0 ");
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].Valor, Value(int32_t(7)));
  s.clear();
  my.SelectPaginado(1, s);
  EXPECT_TRUE(s.endsWith(" ORDER BY coditem    LIMIT 300 OFFSET 0   ")) << s.toStdString();
  my.Delete({NovoCampoValorInteger("coditem", 1, twIgual)}, 7, s);
  EXPECT_EQ(s, "DELETE FROM itemteste WHERE coditem = 1  and empresa_id = 7");
  pg.Delete({NovoCampoValorInteger("coditem", 1, twIgual)}, 7, s);
  EXPECT_EQ(s, "DELETE FROM itemteste WHERE coditem = 1 ");
  s.clear();
  pg.UltimoUpdate(s = "X");
  EXPECT_EQ(s, "X SELECT max(updated_at) as updated_at FROM itemteste");
  EXPECT_EQ(TbvSQL::NextVal("a'b", "c"), "select nextval(pg_get_serial_sequence('a''b', 'c'))");
  // A join of blanks adds nothing to the select.
  for (const bool pgDialeto : {true, false}) {
    s = "lixo";
    TbvSQL(TJuncaoEmBranco::Meta(), pgDialeto).Select(s);
    EXPECT_EQ(s, "SELECT cod  FROM juncaoembranco j") << pgDialeto;
  }
  // A statement with no key to narrow it is refused before it reaches the server.
  TbvSQL semChave(TConfig2Teste::Meta(), true);
  EXPECT_THROW(semChave.Update(QList<TCampoValor>{NovoCampoValorInteger("app_ps_pix", 1, twIgual)}, {}, s),
               Exception);
}

// A name that no property has is refused by every fragment that takes names, the text left as it was: a
// misspelt condition dropped in silence would widen an update or a delete.
TEST(Fragmentos, UmNomeSemPropriedadeRecusa)
{
  for (const bool pg : {true, false}) {
    SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
    TbvRTTI r(TConfig2Teste::Meta(), pg);
    TConfig2Teste e;
    const QString nada = "nada";
    const struct {
      const char* fragmento;
      std::function<void(QString&, TbvParams&)> monta;
    } casos[] = {
        {"select by names", [&](QString& t, TbvParams&) { r.FieldsSelect(QStringList{nada}, t); }},
        {"select by groups", [&](QString& t, TbvParams&) { r.FieldsSelect({NovoCampoAgrupado(nada, TCATNenhum)}, t); }},
        {"group", [&](QString& t, TbvParams&) { r.GroupFields({NovoCampoAgrupado(nada, TCATNenhum)}, t); }},
        {"order", [&](QString& t, TbvParams&) { r.FieldsOrder({TCampoOrder(nada, tcoCrescente)}, t); }},
        {"update by names", [&](QString& t, TbvParams& ps) { r.FieldsUpdate(e, QStringList{nada}, t, &ps); }},
        {"update by values",
         [&](QString& t, TbvParams& ps) { r.FieldsUpdate(QList<TCampoValor>{NovoCampoValorInteger(nada, 1, twIgual)}, t, &ps); }},
        {"condition",
         [&](QString& t, TbvParams& ps) { r.AddWhere({NovoCampoValorInteger(nada, 1, twIgual)}, tAddAnd, t, &ps); }},
        {"update condition",
         [&](QString& t, TbvParams& ps) { r.WhereUpdate({NovoCampoValorInteger(nada, 1, twIgual)}, t, &ps); }},
    };
    for (const auto& c : casos) {
      SCOPED_TRACE(c.fragmento);
      QString t = "X";
      TbvParams ps;
      try {
        c.monta(t, ps);
        ADD_FAILURE() << "accepted";
      } catch (const Exception& ex) {
        EXPECT_EQ(ex.Message(), "Campo [nada] não existe no mapeamento de TConfig2Teste");
      }
      EXPECT_EQ(t, "X");
      EXPECT_TRUE(ps.empty());
    }
  }
}

// A statement left without its key, its condition or its columns is refused before it reaches the server,
// in both forms; so is a delete by a field the dialect does not map.
TEST(Comandos, SemChaveCondicaoOuColunasRecusa)
{
  TbvSQL semChave(TSemChave::Meta(), true);
  TSemChave z;
  const struct {
    const char* forma;
    std::function<void(QString&, TbvParams*)> monta;
  } formas[] = {
      {"update of the entity", [&](QString& t, TbvParams* p) { semChave.Update(z, t, p); }},
      {"update of named columns", [&](QString& t, TbvParams* p) { semChave.Update(z, QStringList{"fator"}, t, p); }},
      {"row for editing", [&](QString& t, TbvParams* p) { semChave.MontaTable(z, t, p); }},
      {"existence", [&](QString& t, TbvParams* p) { semChave.MontaVerificaExiste(z, t, p); }},
      {"delete without conditions", [&](QString& t, TbvParams* p) { semChave.Delete(QList<TCampoValor>{}, 0, t, p); }},
      {"delete by a field of no mapping", [&](QString& t, TbvParams* p) { semChave.Delete("outro", 1, 0, t, p); }},
      {"insert without columns",
       [&](QString& t, TbvParams* p) { TbvSQL(TSoGerada::Meta(), true).InsertItem(true, TSoGerada(), t, p); }},
      {"list insert without columns",
       [&](QString& t, TbvParams* p) {
         const TSoGerada g;
         TbvSQL(TSoGerada::Meta(), true).InsertList(true, {&g}, t, p);
       }},
  };
  for (const auto& f : formas) {
    for (const bool parametros : {false, true}) {
      SCOPED_TRACE(testing::Message() << f.forma << (parametros ? ", parameters" : ", literals"));
      QString t = "X";
      TbvParams ps;
      EXPECT_THROW(f.monta(t, parametros ? &ps : nullptr), Exception);
      EXPECT_EQ(t, "X");
    }
  }
}

// The forms with named columns, and the generated column: kept in the row fetched for editing and in an
// insert told to keep it, left out of one told to ignore it, and then set by the MySQL upsert.
TEST(Comandos, ColunasNomeadasEColunaGerada)
{
  TbvSQL pg(TMarcadores::Meta(), true), my(TMarcadores::Meta(), false);
  TMarcadores e;
  e.Cod = 5;
  e.Nome = "ab";
  QString s = "lixo";
  pg.Select(QStringList{"nome", "cod"}, s);
  EXPECT_EQ(s, "SELECT nome, cod  FROM marcadores");
  TbvParams ps;
  s = "X";
  pg.Update(e, QStringList{"nome"}, s, &ps);
  EXPECT_EQ(s, "XUPDATE marcadores SET nome = :p_0  WHERE cod = :p_1 ");
  ASSERT_EQ(ps.size(), 2u);
  EXPECT_EQ(ps[0].Valor, Value(QString("ab")));
  EXPECT_EQ(ps[1].Valor, Value(int32_t(5)));
  // A named key is no update column; a value given by condition item sets any mapped column.
  s.clear();
  pg.Update(e, QStringList{"cod", "nome"}, s);
  EXPECT_EQ(s, "UPDATE marcadores SET nome = 'ab'  WHERE cod = 5 ");
  s.clear();
  pg.Update({NovoCampoValorInteger("cod", 9, twIgual)}, {NovoCampoValorInteger("cod", 5, twIgual)}, s);
  EXPECT_EQ(s, "UPDATE marcadores SET cod = 9  WHERE cod = 5 ");
  s = "lixo";
  my.MontaTable(e, s);
  EXPECT_EQ(s, "SELECT cod, fk, flag, valor, nome, dia, hora, momento, n, gerado  from marcadores_my WHERE cod = 5 ");
  ps.clear();
  s = "lixo";
  my.MontaTable(e, s, &ps);
  EXPECT_EQ(s, "SELECT cod, fk, flag, valor, nome, dia, hora, momento, n, gerado  from marcadores_my WHERE cod = :p_0 ");
  s.clear();
  my.InsertItem(false, e, s);
  EXPECT_TRUE(s.startsWith("INSERT INTO marcadores_my (cod, fk, flag, valor, nome, dia, hora, momento, n, gerado )  VALUES ("))
      << s.toStdString();
  const QString todas = "cod = VALUES(cod), fk = VALUES(fk), flag = VALUES(flag), valor = VALUES(valor), nome = "
                        "VALUES(nome), dia = VALUES(dia), hora = VALUES(hora), momento = VALUES(momento), n = "
                        "VALUES(n), ";
  EXPECT_TRUE(s.endsWith("  ON DUPLICATE KEY UPDATE  " + todas + "gerado = VALUES(gerado) ")) << s.toStdString();
  s.clear();
  my.InsertItem(true, e, s);
  EXPECT_TRUE(s.startsWith("INSERT INTO marcadores_my (cod, fk, flag, valor, nome, dia, hora, momento, n )  VALUES ("))
      << s.toStdString();
  EXPECT_TRUE(s.endsWith("  ON DUPLICATE KEY UPDATE  " + todas + "gerado = LAST_INSERT_ID(gerado) "))
      << s.toStdString();
  s.clear();
  pg.InsertItem(false, e, s);
  EXPECT_TRUE(s.startsWith("INSERT INTO marcadores (cod, fk, flag, valor, nome, dia, hora, momento, n )  VALUES ("))
      << s.toStdString();
  EXPECT_FALSE(s.contains("ON DUPLICATE")) << s.toStdString();
  ps.clear();
  s = "lixo";
  my.Delete({NovoCampoValorInteger("cod", 1, twIgual)}, 7, s, &ps);
  EXPECT_EQ(s, "DELETE FROM marcadores_my WHERE cod = :p_0  and empresa_id = 7");
  ASSERT_EQ(ps.size(), 1u);
  EXPECT_EQ(ps[0].Valor, Value(int32_t(1)));
  // Without a key the one-row select leaves its condition out.
  TbvSQL semChave(TSemChave::Meta(), false);
  for (TbvParams* p : {static_cast<TbvParams*>(nullptr), &ps}) {
    s = "lixo";
    semChave.SelectItem(TSemChave(), s, p);
    EXPECT_EQ(s, "SELECT numero, fator  FROM semchave s");
  }
}

TEST(Comandos, LeiturasComAliasEJuncao)
{
  TbvSQL pg(TEmitenteTeste::Meta(), true), my(TEmitenteTeste::Meta(), false);
  const QString sel =
      "SELECT e.codemitente, cid.uf, e.valortotal as total, semcampo, e.codcidade, referencia, obs "
      " FROM emitente e  inner join cidade cid on cid.codcidade = e.codcidade  ";
  TEmitenteTeste e;
  e.Codemitente = 5;
  QString s = "lixo";
  TbvParams ps;
  struct Caso {
    const char* nome;
    std::function<void(QString&)> monta;
    QString texto;
  } casos[] = {
      {"Select", [&](QString& t) { pg.Select(t); }, sel},
      // Named columns as in the full list: qualified, aliased, joined.
      {"Select by names", [&](QString& t) { pg.Select(QStringList{"TOTAL", "uf"}, t); },
       "SELECT e.valortotal as total, cid.uf  FROM emitente e  inner join cidade cid on cid.codcidade = e.codcidade  "},
      {"SelectItem parameters", [&](QString& t) { pg.SelectItem(e, t, &ps); },
       sel + " WHERE e.codemitente = :p_0 "},
      {"SelectItem literal", [&](QString& t) { pg.SelectItem(e, t); }, sel + " where e.codemitente = 5  "},
      {"SelectAgrupado",
       [&](QString& t) {
         pg.SelectAgrupado(
             {NovoCampoAgrupado("total", TCATSum), NovoCampoAgrupado("codemitente", TCATNenhum)}, t);
       },
       "SELECT sum(e.valortotal) as total, e.codemitente as codemitente  FROM emitente e  inner join cidade "
       "cid on "
       "cid.codcidade = e.codcidade   GROUP BY e.codemitente "},
      // The smallest and the largest, a name in capitals; nothing to group by.
      {"SelectAgrupado min and max",
       [&](QString& t) {
         pg.SelectAgrupado({NovoCampoAgrupado("TOTAL", TCATMin), NovoCampoAgrupado("codcidade", TCATMax)}, t);
       },
       "SELECT min(e.valortotal) as total, max(e.codcidade) as codcidade  FROM emitente e  inner join cidade "
       "cid on cid.codcidade = e.codcidade  "},
      {"Count", [&](QString& t) { pg.Count(t); }, " SELECT count(*) as qtd from emitente e"},
      {"MaxUpdate", [&](QString& t) { my.MaxUpdate(t); }, " SELECT max(updated_at) as max from empresas e"},
      {"MontaTable", [&](QString& t) { pg.MontaTable(e, t); },
       "SELECT codemitente, valortotal, semcampo, referencia, obs  from emitente WHERE codemitente = 5 "},
      {"MontaVerificaExiste", [&](QString& t) { pg.MontaVerificaExiste(e, t); },
       "SELECT e.codemitente  from emitente e WHERE e.codemitente = 5 "},
      {"Delete by field, MySQL, company 7", [&](QString& t) { my.Delete("codemitente", 3, 7, t); },
       "DELETE FROM empresas WHERE id = 3 and empresa_id = 7"},
      {"Delete by field, MySQL, no company", [&](QString& t) { my.Delete("codemitente", 3, 0, t); },
       "DELETE FROM empresas WHERE id = 3"},
      {"Delete by field, PostgreSQL", [&](QString& t) { pg.Delete("codemitente", 3, 7, t); },
       "DELETE FROM emitente WHERE codemitente = 3"},
      {"Delete by conditions, MySQL, no company",
       [&](QString& t) { my.Delete({NovoCampoValorInteger("codemitente", 3, twIgual)}, 0, t); },
       "DELETE FROM empresas WHERE id = 3 "},
      // The first company above 0 already narrows the delete.
      {"Delete by field, MySQL, company 1", [&](QString& t) { my.Delete("codemitente", 3, 1, t); },
       "DELETE FROM empresas WHERE id = 3 and empresa_id = 1"},
      {"Delete by conditions, MySQL, company 1",
       [&](QString& t) { my.Delete({NovoCampoValorInteger("codemitente", 3, twIgual)}, 1, t); },
       "DELETE FROM empresas WHERE id = 3  and empresa_id = 1"},
  };
  for (const Caso& c : casos) {
    ps.clear();
    s = "lixo";
    c.monta(s);
    EXPECT_EQ(s, c.texto) << c.nome;
  }
}

// A column of the other dialect only takes part in no fragment, also when a caller's list names it.
TEST(Fragmentos, NomesDoOutroDialetoFicamDeFora)
{
  for (const bool pg : {true, false}) {
    SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
    TbvRTTI r(TConfig2Teste::Meta(), pg);
    const QString outro = pg ? "empresa_id" : "app_ps_pix";
    TConfig2Teste e;
    TbvParams ps;
    QString sel, agr, grp, ord, upd, updCv, onde;
    r.FieldsSelect(QStringList{outro}, sel);
    r.FieldsSelect({NovoCampoAgrupado(outro, TCATNenhum)}, agr);
    r.GroupFields({NovoCampoAgrupado(outro, TCATNenhum)}, grp);
    r.FieldsOrder({TCampoOrder(outro, tcoCrescente)}, ord);
    r.FieldsUpdate(e, QStringList{outro}, upd, &ps);
    r.FieldsUpdate(QList<TCampoValor>{NovoCampoValorInteger(outro, 1, twIgual)}, updCv, &ps);
    r.AddWhere({NovoCampoValorInteger(outro, 1, twIgual)}, tAddAnd, onde, &ps);
    EXPECT_EQ(sel, " ");
    EXPECT_EQ(agr, " ");
    EXPECT_EQ(grp, " ");
    EXPECT_EQ(ord, "");
    EXPECT_EQ(upd, " ");
    EXPECT_EQ(updCv, " ");
    EXPECT_EQ(onde, "()");
    EXPECT_TRUE(ps.empty());
  }
}

// An empty Nullable text and a Nullable number holding 0 are null as literals and as parameters.
TEST(Fragmentos, NulaveisVaziosSaoNulos)
{
  TTodosTipos e;
  e.NTexto = QString();
  e.NDouble = 0.0;
  e.NInt64 = int64_t(0);
  for (const bool pg : {true, false}) {
    TbvRTTI r(TTodosTipos::Meta(), pg);
    for (const char* nome : {"NTexto", "NDouble", "NInt64"}) {
      const PropertyMeta& p = *TTodosTipos::Meta().FindProperty(nome);
      EXPECT_EQ(r.ValorSQL(p, e), "null") << nome;
      EXPECT_TRUE(r.ValorParametro(p, e).first.IsNull()) << nome;
    }
  }
}

// Key helpers: a PostgreSQL key still 0 names its table and column; a set key or a MySQL mapper names
// nothing. The MySQL auto-increment is read and set on its property.
TEST(Fragmentos, ChavesAGerarEAutoIncremento)
{
  TItemTeste i;
  QString tabela = "x", coluna = "y";
  EXPECT_TRUE(TbvRTTI(TItemTeste::Meta(), true).PKPgParaGerar(i, tabela, coluna));
  EXPECT_EQ(tabela, "itemteste");
  EXPECT_EQ(coluna, "coditem");
  TbvRTTI(TItemTeste::Meta(), true).SetPKPg(i, 41);
  EXPECT_EQ(i.Coditem, 41);
  EXPECT_FALSE(TbvRTTI(TItemTeste::Meta(), true).PKPgParaGerar(i, tabela, coluna));
  EXPECT_TRUE(tabela.isEmpty() && coluna.isEmpty());
  i.Coditem = 0;
  tabela = "x";
  EXPECT_FALSE(TbvRTTI(TItemTeste::Meta(), false).PKPgParaGerar(i, tabela, coluna));
  EXPECT_TRUE(tabela.isEmpty());

  TEmitenteTeste e;
  TbvRTTI my(TEmitenteTeste::Meta(), false);
  EXPECT_EQ(my.GetAutoIncMy(e), 0);
  my.SetAutoIncMY(12, e);
  EXPECT_EQ(e.Codemitente, 12);
  EXPECT_EQ(my.GetAutoIncMy(e), 12);
}

// An entity without a key, an auto-increment or a company: nothing to draw, and nothing is written into
// its other whole-number member.
TEST(Fragmentos, AnEntityWithoutTheMarkedPropertiesIsLeftAsItIs)
{
  for (const bool pg : {true, false}) {
    SCOPED_TRACE(pg ? "PostgreSQL mapper" : "MySQL mapper");
    const TbvRTTI r(TSemChave::Meta(), pg);
    TSemChave s;
    s.Fator = 1.5;
    QString tabela = "x", coluna = "y";
    EXPECT_FALSE(r.PKPgParaGerar(s, tabela, coluna));
    EXPECT_TRUE(tabela.isEmpty() && coluna.isEmpty());
    r.SetPKPg(s, 41);
    r.SetAutoIncMY(12, s);
    r.SetEmpresaID(5, s);
    EXPECT_EQ(s.Numero, 0);
    EXPECT_EQ(s.Fator, 1.5);
    EXPECT_EQ(r.GetAutoIncMy(s), 0);
    EXPECT_FALSE(r.TemEmpresaID());
  }
}

// The key to draw is the first whole-number key, named without the table's alias; a text key before it is
// passed over, and a key already drawn leaves both names empty.
TEST(Fragmentos, TheKeyToDrawIsTheFirstWholeNumberKeyWithoutAliases)
{
  const TbvRTTI pg(TChaveTexto::Meta(), true);
  TChaveTexto t;
  t.Serie = "A";
  QString tabela, coluna;
  EXPECT_TRUE(pg.PKPgParaGerar(t, tabela, coluna));
  EXPECT_EQ(tabela, "chavetexto");
  EXPECT_EQ(coluna, "numero");
  pg.SetPKPg(t, 8);
  EXPECT_EQ(t.Numero, 8);
  EXPECT_EQ(t.Serie, "A");
  EXPECT_FALSE(pg.PKPgParaGerar(t, tabela, coluna));
  EXPECT_TRUE(tabela.isEmpty() && coluna.isEmpty());

  TEmitenteTeste e; // its key column is qualified by the alias "e"
  EXPECT_TRUE(TbvRTTI(TEmitenteTeste::Meta(), true).PKPgParaGerar(e, tabela, coluna));
  EXPECT_EQ(tabela, "emitente");
  EXPECT_EQ(coluna, "codemitente");
}

// With two whole-number keys the first decides: once it is set nothing is drawn, though the second is 0, and
// a drawn id goes to the first alone; the MySQL auto-increment goes to every property marked for it.
TEST(Fragmentos, TheFirstOfTwoKeysDecidesAndTakesTheId)
{
  const TbvRTTI pg(TDuasChaves::Meta(), true);
  TDuasChaves d;
  QString tabela, coluna;
  EXPECT_TRUE(pg.PKPgParaGerar(d, tabela, coluna));
  EXPECT_EQ(coluna, "loja");
  pg.SetPKPg(d, 41);
  EXPECT_EQ(d.Loja, 41);
  EXPECT_EQ(d.Numero, 0);
  EXPECT_FALSE(pg.PKPgParaGerar(d, tabela, coluna));
  EXPECT_TRUE(tabela.isEmpty() && coluna.isEmpty());

  TDuasChaves m;
  TbvRTTI(TDuasChaves::Meta(), false).SetAutoIncMY(12, m);
  EXPECT_EQ(m.Loja, 12);
  EXPECT_EQ(m.Numero, 12);
}

// A copy between two entities of one type takes every value and leaves the destination's objects.
TEST(Fragmentos, CopiaDeValoresSemOsObjetos)
{
  TTodosTipos a, b;
  a.Codigo = 3;
  a.Nome = "a";
  a.NInt = 5;
  a.Textos = {"t"};
  a.Principal = std::make_unique<TItemTeste>();
  a.Principal->Coditem = 1;
  auto item = std::make_unique<TItemTeste>();
  item->Coditem = 9;
  a.Itens.Add(std::move(item));
  b.Principal = std::make_unique<TItemTeste>();
  b.Principal->Coditem = 2;
  const TItemTeste* proprio = b.Principal.get();
  CopyObject(a, b);
  EXPECT_EQ(b.Codigo, 3);
  EXPECT_EQ(b.Nome, "a");
  EXPECT_EQ(b.NInt, Nullable<int32_t>(5));
  EXPECT_EQ(b.Textos, QList<QString>{"t"});
  EXPECT_EQ(b.Principal.get(), proprio);
  EXPECT_EQ(b.Principal->Coditem, 2);
  EXPECT_EQ(b.Itens.Count(), 0);
}

// Between two types: each property of the same name and type takes the value; a namesake of another type
// (a picture as raw bytes against a blob) keeps its own, and what the source has not stays as it was.
TEST(Fragmentos, CopiaEntreTiposPeloNomeEPeloTipo)
{
  TProdutoTeste p;
  p.Codproduto = 4;
  p.Peso = 2.5;
  p.Ativo = true;
  p.Foto = "abc";
  TTodosTipos t;
  t.Codigo = 9;
  t.Foto.SetBytes("xyz");
  CopyObject(p, t);
  EXPECT_EQ(t.Peso, 2.5);
  EXPECT_TRUE(t.Ativo);
  EXPECT_EQ(t.Foto.ToSize(), 3);
  EXPECT_EQ(t.Foto.ToString(), QString::fromLatin1(QByteArray("xyz").toBase64()));
  EXPECT_EQ(t.Codigo, 9);
}

// Ordering items in their order: qualified or not, a raw term as written, each with its direction.
TEST(Fragmentos, ItensDeOrdenacao)
{
  QString o;
  TbvRTTI(TEmitenteTeste::Meta(), true)
      .FieldsOrder({TCampoOrder("TOTAL", tcoDecrescente), NovoCampoOrder("codemitente", tcoCrescente, false),
                    NovoCampoOrderRaw("random()", tcoCrescente), TCampoOrder("uf", tcoCrescente)},
                   o);
  EXPECT_EQ(o, "e.valortotal desc, codemitente asc, random() asc, cid.uf asc ");
  QString m;
  TbvRTTI(TEmitenteTeste::Meta(), false).FieldsOrder({TCampoOrder("codemitente", tcoDecrescente)}, m);
  EXPECT_EQ(m, "e.id desc ");
  // The builder's ordering adds to the text it is given.
  QString mais = "x asc, ";
  TbvSQL(TEmitenteTeste::Meta(), true).Order({TCampoOrder("total", tcoCrescente)}, mais);
  EXPECT_EQ(mais, "x asc, e.valortotal asc ");
  // A field the dialect does not map is left out of that dialect's list.
  for (const bool pg : {true, false}) {
    QString d;
    TbvRTTI(TMarcadores::Meta(), pg)
        .FieldsOrder({TCampoOrder("Gerado", tcoCrescente), TCampoOrder("cod", tcoDecrescente)}, d);
    EXPECT_EQ(d, pg ? "cod desc " : "gerado asc, cod desc ") << pg;
  }
}

} // namespace test_sql
