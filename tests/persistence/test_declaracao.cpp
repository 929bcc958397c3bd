// The short form of a mapping line, the members as column names of the data-access calls, the registry
// of areas and the default connection of the records.
#include "ProdutoTeste.h"
#include "persistence/bvDAO.h"
#include "persistence/bvRegistro.h"
#include "support/bvTestConnection.h"

namespace test_declaracao {

using namespace bv;

namespace {

// The same members declared in the short and in the long form, on a table of each dialect.
class TCurta final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t CodCurta = 0;
  QString NomeLongo;
  Nullable<int32_t> Quantidade;
  double Valor = 0;
};

// Member names, types and order must stay in step with TCurta: the comparison pairs the two
// property lists by index and checks names and kinds.
class TLonga final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t CodCurta = 0;
  QString NomeLongo;
  Nullable<int32_t> Quantidade;
  double Valor = 0;
};

// Its mapping gives a table name for PostgreSQL and an empty one for MySQL, so its column name is
// expected to be empty in MySQL.
class TSoPg final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codigo = 0;
};

// The reverse of TSoPg: the first table name is empty and the second is set, so the columns exist
// under MySQL.
class TSoMy final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codigo = 0;
  QString Nome;
};

class TColunasSemAlias final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codigo = 0;
  QString Nome;
};

// Mapped without a table call, so its property has a name but is not a column.
class TSemTabela final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codigo = 0;
};

const EntityMeta& TCurta::Meta()
{
  // The function-local static is built on the first call and later calls return the same object.
  // Tests that compare metadata by address rely on this.
  static const EntityMeta& m = entity<TCurta>("Teste.TCurta")
                                   .tabela("curta", "curtas", "c")
                                   .prop(BV_MEMBRO(CodCurta), PKPg | AutoIncPG | PKMy | AutoIncMy)
                                   .prop(BV_MEMBRO(NomeLongo), formatField(30, 0), VazioNull)
                                   .prop(BV_MEMBRO(Quantidade), IgnoreMy)
                                   .prop(BV_MEMBRO(Valor), formatField(15, 2), aliasCampo("vl"))
                                   .build();
  return m;
}

const EntityMeta& TLonga::Meta()
{
  // Writes out what the short form derives: property name, column name per dialect and table
  // alias. With CodCurta, the short form has to arrive at "codcurta" in both dialects and at the
  // alias "c".
  static const EntityMeta& m =
      entity<TLonga>("Teste.TLonga")
          .tabela("curta", "curtas", "c")
          .prop<&TLonga::CodCurta>("CodCurta", campo("codcurta", "codcurta", "c"),
                                   PKPg | AutoIncPG | PKMy | AutoIncMy)
          .prop<&TLonga::NomeLongo>("NomeLongo", campo("nomelongo", "nomelongo", "c"), formatField(30, 0),
                                    VazioNull)
          .prop<&TLonga::Quantidade>("Quantidade", campo("quantidade", "quantidade", "c"), IgnoreMy)
          .prop<&TLonga::Valor>("Valor", campo("valor", "valor", "c"), formatField(15, 2), aliasCampo("vl"))
          .build();
  return m;
}

const EntityMeta& TSoPg::Meta()
{
  // The table arguments are the PostgreSQL name, the MySQL name and the alias; an empty name
  // leaves that dialect without a table.
  static const EntityMeta& m =
      entity<TSoPg>("Teste.TSoPg").tabela("so_pg", "", "").prop(BV_MEMBRO(Codigo), PKPg).build();
  return m;
}

const EntityMeta& TSoMy::Meta()
{
  static const EntityMeta& m = entity<TSoMy>("Teste.TSoMy")
                                   .tabela("", "so_my", "")
                                   .prop(BV_MEMBRO(Codigo), PKMy)
                                   .prop(BV_MEMBRO(Nome))
                                   .build();
  return m;
}

const EntityMeta& TColunasSemAlias::Meta()
{
  static const EntityMeta& m = entity<TColunasSemAlias>("Teste.TColunasSemAlias")
                                   .tabela("sem_alias", "", "sa")
                                   .colunasSemAlias()
                                   .prop(BV_MEMBRO(Codigo), PKPg)
                                   .prop(BV_MEMBRO(Nome), formatField(10, 0))
                                   .build();
  return m;
}

const EntityMeta& TSemTabela::Meta()
{
  static const EntityMeta& m = entity<TSemTabela>("Teste.TSemTabela").prop(BV_MEMBRO(Codigo)).build();
  return m;
}

// A member of the class that the mapping does not declare.
class TParcial final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Declarado = 0;
  // Left out of Meta() on purpose, so that looking it up by member has nothing to find. Mapping it
  // would break the check that expects an exception.
  int32_t Esquecido = 0;
};

const EntityMeta& TParcial::Meta()
{
  static const EntityMeta& m = entity<TParcial>("Teste.TParcial").prop(BV_MEMBRO(Declarado)).build();
  return m;
}

TEST(Declaracao, ShortFormDeclaresWhatTheLongFormDoes)
{
  const EntityMeta& a = TCurta::Meta();
  const EntityMeta& b = TLonga::Meta();
  // An assertion that stops the test, because the loop indexes both lists with the size of the
  // first.
  ASSERT_EQ(a.Props.size(), b.Props.size());
  for (size_t i = 0; i < a.Props.size(); ++i) {
    const PropertyMeta& x = a.Props[i];
    const PropertyMeta& y = b.Props[i];
    SCOPED_TRACE(y.Name.toStdString());
    EXPECT_EQ(x.Name, y.Name);
    EXPECT_EQ(x.Kind, y.Kind);
    // The markers carry the key, auto-increment, VazioNull and IgnoreMy flags, so a flag lost by
    // either form shows up here.
    EXPECT_EQ(x.markers, y.markers);
    for (bool pg : {true, false}) {
      EXPECT_EQ(x.GetNomeCampo(pg), y.GetNomeCampo(pg));
      EXPECT_EQ(x.GetCampoSelect(pg), y.GetCampoSelect(pg));
    }
    EXPECT_EQ(x.GetNomeJson(), y.GetNomeJson());
    EXPECT_EQ(x.GetFormatSize(), y.GetFormatSize());
    EXPECT_EQ(x.GetFormatPrecision(), y.GetFormatPrecision());
  }
  TCurta e;
  e.NomeLongo = "abc";
  e.Quantidade = 0;
  // Spaces are stripped so that the layout does not matter. Valor comes out under its alias "vl"
  // instead of "valor", and Quantidade, set to 0, is written as 0 and not as null.
  EXPECT_EQ(e.ToJSON().replace(" ", ""),
            QStringLiteral("{\"codcurta\":0,\"nomelongo\":\"abc\",\"quantidade\":0,\"vl\":0}"));
}

TEST(Declaracao, ShortFormColumnsFollowTheTablesDialects)
{
  // An empty pg or my entry means that the property has no column in that dialect. The JSON name
  // is still expected, as with TSoMy, whose PostgreSQL name is empty.
  const struct {
    const EntityMeta& m;
    const char* prop;
    const char* pg;
    const char* my;
    const char* json;
  } casos[] = {
      {TSoPg::Meta(), "Codigo", "codigo", "", "codigo"},
      {TSoMy::Meta(), "Codigo", "", "codigo", "codigo"},
      {TSoMy::Meta(), "Nome", "", "nome", "nome"},
      {TSemTabela::Meta(), "Codigo", "Codigo", "Codigo", "Codigo"}, // no column: the name as it is
  };
  for (const auto& c : casos) {
    const PropertyMeta* p = c.m.FindProperty(QString::fromLatin1(c.prop));
    ASSERT_NE(p, nullptr) << c.prop;
    EXPECT_EQ(p->GetNomeCampoPg(), QString::fromLatin1(c.pg)) << c.m.ClassName.toStdString();
    EXPECT_EQ(p->GetNomeCampoMy(), QString::fromLatin1(c.my)) << c.m.ClassName.toStdString();
    EXPECT_EQ(p->GetNomeJson(), QString::fromLatin1(c.json)) << c.m.ClassName.toStdString();
  }
  // The name getters return "Codigo" here for both dialects, so a name that is not empty does not
  // prove a column; IsCampo tells the two apart.
  EXPECT_FALSE(TSemTabela::Meta().Props[0].IsCampo());
  // Columns declared without the table's alias: the table keeps it, its columns go bare.
  const EntityMeta& semAlias = TColunasSemAlias::Meta();
  EXPECT_EQ(semAlias.GetTableName(true, true), "sem_alias sa");
  for (const char* nome : {"codigo", "nome"}) {
    const PropertyMeta* p = semAlias.GetPropriedadePorCampo(QString::fromLatin1(nome));
    ASSERT_NE(p, nullptr) << nome;
    EXPECT_EQ(p->GetCampoSelect(true), QString::fromLatin1(nome));
    EXPECT_EQ(p->GetCampoComAlias(true, true), QString::fromLatin1(nome));
    EXPECT_EQ(p->GetNomeCampoMy(), QString());
  }
  // Props follows the order of the prop calls, so index 1 is Nome, and its size is the first
  // number of formatField(10, 0).
  EXPECT_EQ(semAlias.Props[1].GetFormatSize(), 10);
  // A table of MySQL only finds its properties by the MySQL column.
  EXPECT_EQ(TSoMy::Meta().GetPropriedadePorCampo("nome"), &TSoMy::Meta().Props[1]);
}

TEST(Declaracao, MembersNameTheirColumnsInEveryCall)
{
  using T = TProdutoTeste;
  const EntityMeta& m = T::Meta();
  // Comparing addresses shows that the lookup by member returns the mapping's own entry and not a
  // copy.
  EXPECT_EQ(&m.PorMembro(&T::Descricao), m.FindProperty("Descricao"));
  EXPECT_EQ(&m.PorMembro(&T::Empresa_id), m.FindProperty("Empresa_id"));
  // NomeCidade maps to the column "nome", so the name must come from the mapping; lowercasing the
  // member would give "nomecidade".
  EXPECT_EQ(Membro<T>(&T::NomeCidade).Nome(), QStringLiteral("nome"));
  for (bool pg : {true, false}) {
    // This loop stops at the statement text and its parameters without running them, so no product
    // table is needed until the update further down.
    auto conn = bvtest::OpenConnection(!pg, false);
    // Every form by member against the same form by name: the same statement and parameters.
    auto porMembro = NewDAO<T>(conn.get());
    auto porNome = NewDAO<T>(conn.get());
    porMembro->Campos({&T::Descricao, &T::Preco, &T::NomeCidade})
        .AddWhere(&T::Ativo, true)
        .AddWhere(&T::Descricao, "caf", twLikeAll)
        .AddWhere(&T::Preco, 2.5, twMaior)
        .AddWhereIsNull(&T::Obs)
        .AddWhereIn(&T::Codcidade, QList<int32_t>{1, 2})
        .Order(&T::Descricao, tcoDecrescente);
    porNome->Campos({"descricao", "preco", "nome"})
        .AddWhere("ativo", true)
        .AddWhere("descricao", "caf", twLikeAll)
        .AddWhere("preco", 2.5, twMaior)
        .AddWhereIsNull("obs")
        .AddWhereIn("codcidade", QList<int32_t>{1, 2})
        .Order(NovoCampoOrder("descricao", tcoDecrescente, true));
    EXPECT_EQ(porMembro->MontaSQL(), porNome->MontaSQL());
    // Sizes must match before the loop indexes both lists. Values are compared as text, so the
    // type is checked separately to tell a number from a string that reads the same.
    ASSERT_EQ(porMembro->Parametros().size(), porNome->Parametros().size());
    for (size_t i = 0; i < porNome->Parametros().size(); ++i) {
      EXPECT_EQ(porMembro->Parametros()[i].Nome, porNome->Parametros()[i].Nome);
      EXPECT_EQ(porMembro->Parametros()[i].Tipo, porNome->Parametros()[i].Tipo);
      EXPECT_EQ(porMembro->Parametros()[i].Valor.ToString(), porNome->Parametros()[i].Valor.ToString());
    }
    // A date condition is checked on its own, since none of the conditions above uses a date: the
    // type has to follow from the TDateTime value.
    const TCampoValor cv = CampoValor(&T::Cadastro, TDateTime(45000.5), twMenor);
    EXPECT_EQ(cv.Nome, QStringLiteral("cadastro"));
    EXPECT_EQ(cv.Tipo, TCVTDateTime);
    EXPECT_EQ(cv.TipoWhere, twMenor);
  }
  // A member that the mapping omits raises an exception, unlike FindProperty, whose result is
  // tested for null.
  EXPECT_THROW(TParcial::Meta().PorMembro(&TParcial::Esquecido), Exception);

  // An update of the members named changes those columns only.
  auto pg = bvtest::OpenConnection(false);
  CriaTabelasProduto(false, [&](const QString& s) { pg->ExecSQL(s); });
  pg->ExecSQL("insert into produto_t (codproduto, descricao, preco, codcidade) values (1, 'antes', 3, 1)");
  T e;
  e.Codproduto = 1;
  e.Descricao = "depois";
  // Differs from the stored price of 3 on purpose. If the update also wrote columns that were not
  // named, the price would become 99 and the count below would be 0.
  e.Preco = Currency(99);
  NewDAO<T>(pg.get())->Update({&T::Descricao}, e);
  EXPECT_EQ(bvtest::Scalar(*pg, "select count(*) from produto_t where descricao = 'depois' and preco = 3"), 1);
}

TEST(Declaracao, AreasRegisterOnceInOrder)
{
  // Areas take pointers to the Meta functions, and the order inside the list is the order expected
  // of the registered entities.
  RegistraArea("teste.a", {&TCurta::Meta, &TSoPg::Meta});
  RegistraArea("teste.b", {&TSoMy::Meta});
  RegistraArea("teste.a", {&TSemTabela::Meta}); // again: nothing changes
  const QStringList areas = AreasRegistradas();
  // indexOf gives -1 for a missing area, which would pass as the smaller position, so presence is
  // asserted first.
  ASSERT_TRUE(areas.contains("teste.a") && areas.contains("teste.b"));
  EXPECT_LT(areas.indexOf("teste.a"), areas.indexOf("teste.b"));
  const auto todas = EntidadesRegistradas();
  // Finds an entity by the address of its metadata; one that is absent gets the size of the list
  // as its position.
  const auto pos = [&](const EntityMeta& m) {
    return std::find(todas.begin(), todas.end(), &m) - todas.begin();
  };
  EXPECT_LT(pos(TCurta::Meta()), pos(TSoPg::Meta()));
  EXPECT_LT(pos(TSoPg::Meta()), pos(TSoMy::Meta()));
  // The second list given for "teste.a" is dropped whole: its entity is not merged into the area
  // registered first.
  EXPECT_EQ(std::count(todas.begin(), todas.end(), &TSemTabela::Meta()), 0);
  // The lookup uses the text passed to entity(), prefix included, not the bare C++ class name.
  EXPECT_EQ(EntityMeta::FindByName("Teste.TSoMy"), &TSoMy::Meta());
}

TEST(Declaracao, DefaultConnection)
{
  // The default connection is shared by the whole process, so this test needs it unset at the
  // start and clears it again before ending.
  ASSERT_EQ(ConexaoPadrao(), nullptr);
  auto pg = bvtest::OpenConnection(false);
  pg->ExecSQL("drop table if exists so_pg");
  pg->ExecSQL("create table so_pg (codigo integer primary key)");
  pg->ExecSQL("insert into so_pg values (7)");

  // Neither given nor set: a clear error when the database is reached, none before.
  auto sem = NewDAO<TSoPg>();
  // Adding a condition only collects it; the connection is looked for when Find runs.
  EXPECT_NO_THROW(sem->AddWhere(&TSoPg::Codigo, 7));
  try {
    sem->Find();
    ADD_FAILURE() << "sem conexão";
  } catch (const ESemConexao& e) {
    // Checks just the beginning, which leaves room for details after it. The text is decoded as
    // UTF-8 because of its accented letter.
    EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Sem conexão com o banco de dados"))) << e.what();
  }
  EXPECT_THROW(ConexaoOuPadrao(nullptr, "TSoPg"), ESemConexao);

  // Set: the records without one use it; a connection given wins over it.
  SetConexaoPadrao(pg.get());
  // Reads the 7 inserted above, which shows that the query really went through the default
  // connection.
  EXPECT_EQ(NewDAO<TSoPg>()->Find().First()->Codigo, 7);
  EXPECT_EQ(NewDAO<TSoPg>()->Conn(), pg.get());
  auto outra = bvtest::OpenConnection(false);
  EXPECT_EQ(NewDAO<TSoPg>(outra.get())->Conn(), outra.get());
  // Cleared while pg is still alive: the default was set from a raw pointer, which would dangle
  // once pg is destroyed at the end of the test.
  SetConexaoPadrao(nullptr);
  EXPECT_THROW(NewDAO<TSoPg>()->Find(), ESemConexao);
}

} // namespace

} // namespace test_declaracao
