// CFOP codes: a code's key found or created once, any whole number, and the stock rule of a key.
#include "entities/product/Controller.Cfop.h"
#include "entities/product/RegistroProduct.h"
#include "persistence/jsonbr.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <thread>

namespace test_cfop {

using CF = TController_CFOP;

namespace {

using bvtest::Scalar;

// Checks how a CFOP code given as text leads to the key of its row, and how that key tells whether
// stock stays untouched. GetCodCfop turns the text into a whole number, looks for its row and
// creates one when there is none; NaoAlteraEstoque goes from a key to the row's flag. The fixture
// refills the table before each of its tests with three rows whose flags are false, true and null.
// The mapping and JSON tests work on objects alone, without a connection.
class Cfop : public ::testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    c->ExecSQL(QStringLiteral("delete from cfop"));
    c->ExecSQL(QStringLiteral("insert into cfop (codcfop, codigo, naoalteraestoque) values (900, 5102, false), "
                              "(901, 5929, true), (902, 5949, null)"));
  }
  std::unique_ptr<bv::db::Connection> c;
};

TEST(CfopMapeamento, EveryPropertyWithItsColumnMarkersAndSize)
{
  const bv::EntityMeta& m = TCfop::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("cfop cf"));
  // The second name is empty, as are the second columns in the list below: the entity is mapped
  // for one side only.
  EXPECT_EQ(m.GetTableName(false, false), QString());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  EXPECT_FALSE(m.IsRelacionamentoMy());
  // Every column stands unqualified; the alias stays on the table.
  const bvtest::PropEsperada props[] = {
      {"Codcfop", "codcfop", "", "", "PKPg", "", 0, 0},
      {"Codigo", "codigo", "", "", "", "", 0, 0},
      {"Nomecfop", "nomecfop", "", "", "", "", 80, 0},
      {"CodPlanoConta", "codplanoconta", "", "", "FKPg", "", 0, 0},
      {"Devolucao", "devolucao", "", "", "", "", 0, 0},
      {"TipoPreco", "tipopreco", "", "", "", "", 1, 0},
      {"NaoAlteraEstoque", "naoalteraestoque", "", "", "", "", 0, 0},
      {"Transferencia", "transferencia", "", "", "", "", 0, 0},
      {"EhVenda", "eh_venda", "", "", "", "", 0, 0},
      {"EhCompra", "eh_compra", "", "", "", "", 0, 0},
      {"EhGerencial", "eh_gerencial", "", "", "", "", 0, 0},
      {"EhEntrada", "eh_entrada", "", "", "", "", 0, 0},
      {"EhSaida", "eh_saida", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// As JSON: its column names as keys in the record's order; a list of two joined by a comma and a blank.
TEST(CfopJson, ColumnNamesInTheRecordsOrderAndAListOfTwo)
{
  std::vector<std::unique_ptr<TCfop>> lista;
  // The key comes from the list's size before the object is added, so the codes get keys 1 and 2.
  // Only 5102 is marked as an exit, which makes the two texts differ in a flag as well.
  for (const int codigo : {5102, 5405}) {
    auto c = std::make_unique<TCfop>();
    c->Codcfop = int32_t(lista.size()) + 1;
    c->Codigo = codigo;
    c->Nomecfop = QStringLiteral("VENDA");
    c->EhVenda = true;
    c->EhSaida = codigo == 5102;
    lista.push_back(std::move(c));
  }
  const QString primeiro = QStringLiteral(
      "{\"codcfop\":1,\"codigo\":5102,\"nomecfop\":\"VENDA\",\"codplanoconta\":0,\"devolucao\":false,"
      "\"tipopreco\":\"\",\"naoalteraestoque\":false,\"transferencia\":false,\"eh_venda\":true,"
      "\"eh_compra\":false,\"eh_gerencial\":false,\"eh_entrada\":false,\"eh_saida\":true}");
  // Fields that were not set are written too, with their zero, empty or false value, instead of
  // being left out.
  EXPECT_EQ(lista[0]->ToJSON(), primeiro);
  const QString segundo = lista[1]->ToJSON();
  EXPECT_TRUE(segundo.startsWith(QStringLiteral("{\"codcfop\":2,\"codigo\":5405,"))) << segundo.toStdString();
  // Builds the expected list from the two single texts, so the second object is compared in full
  // here although only its start was checked above.
  EXPECT_EQ(bv::TJsonBr::ObjectListToJsonString(lista), "[" + primeiro + ", " + segundo + "]");
}

TEST_F(Cfop, FindsOrCreatesTheRowOfAValidCodeOnce)
{
  EXPECT_EQ(CF::GetCodCfop(QStringLiteral("5102"), c.get()), 900);
  // The text is compared as a number, so a leading zero finds the same row and creates no second
  // one.
  EXPECT_EQ(CF::GetCodCfop(QStringLiteral("05102"), c.get()), 900);
  // The key is read as one row at most.
  EXPECT_TRUE(bvtest::ComandoExecutado([&] { CF::GetCodCfop(QStringLiteral("5102"), c.get()); },
                                       QStringLiteral("select codcfop"))
                  .simplified()
                  .endsWith(QStringLiteral("limit 1")));
  // A stored code costs one query and writes nothing.
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco([&] { CF::GetCodCfop(QStringLiteral("5102"), c.get()); }, &textos), 1)
      << textos.join(u'\n').toStdString();
  // No row has 6108 yet, so this call creates it; the repeated call must return the same key.
  const int32_t novo = CF::GetCodCfop(QStringLiteral("6108"), c.get());
  EXPECT_GT(novo, 0);
  EXPECT_EQ(CF::GetCodCfop(QStringLiteral("6108"), c.get()), novo);
  // The new row holds false and empty text instead of nulls, except for the account plan, which is
  // stored as null although the object holds 0 for it.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop where codigo = 6108 and codplanoconta is null and "
                             "nomecfop = '' and tipopreco = '' and not devolucao and not naoalteraestoque and "
                             "not transferencia and not eh_venda and not eh_compra and not eh_gerencial and "
                             "not eh_entrada and not eh_saida")),
            1);
  // Any whole number is a code; blanks around it are dropped.
  EXPECT_EQ(CF::GetCodCfop(QStringLiteral(" 5102 "), c.get()), 900);
  // The last two are the limits of a 32-bit integer; the refused list further down goes one past
  // each.
  for (const char* numero : {"4102", "510", "-7", "2147483647", "-2147483648"})
    EXPECT_GT(CF::GetCodCfop(QString::fromLatin1(numero), c.get()), 0) << numero;
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop where codigo in (-7, 2147483647, -2147483648)")), 3);
  // Three rows from SetUp, one for 6108 and five from the loop make nine; the blank-padded 5102
  // added none.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop")), 9);
  // Digits of other scripts are no code either.
  for (const char* ruim : {"", "51O2", "51 02", "abc", "2147483648", "-2147483649", "\u0665\u0661\u0660\u0662",
                           "\uFF15\uFF11\uFF10\uFF12", "5\u0661\u06F002"}) {
    // Written as try and catch because the message is checked as well; a call that returns
    // normally is reported by ADD_FAILURE.
    try {
      CF::GetCodCfop(QString::fromUtf8(ruim), c.get());
      ADD_FAILURE() << ruim;
    } catch (const bv::Exception& e) {
      // The message quotes the text as it was given, for example '51O2' is not a valid integer
      // value.
      EXPECT_EQ(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(QString::fromUtf8(ruim)));
    }
  }
  // Still nine: a refused text is turned down before anything is written.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop")), 9);
}

// Both threads walk through the same 50 codes, so they can find a code missing at the same moment;
// the creation has to hold up under that race.
TEST_F(Cfop, TwoTillsMissingTheSameCodeCreateOneRow)
{
  // The connection is opened inside the lambda so that each thread has its own and none is shared.
  auto caixa = [] {
    auto conn = bvtest::OpenConnection(bvtest::PgSchema());
    for (int i = 0; i < 50; ++i)
      CF::GetCodCfop(QString::number(1100 + i), conn.get());
  };
  std::thread a(caixa), b(caixa);
  // Both threads must have finished before the count, or rows still to come would be missed.
  a.join();
  b.join();
  // The codes run from 1100 to 1149; a duplicate from either thread would push the count above 50.
  EXPECT_EQ(Scalar(*c, QStringLiteral("select count(*) from cfop where codigo between 1100 and 1149")), 50);
}

TEST_F(Cfop, TellsWhetherAKeyMovesStock)
{
  // No row has key 0 at this point, yet the answer is false and not an error, unlike other keys
  // without a row.
  EXPECT_FALSE(CF::NaoAlteraEstoque(0, c.get()));
  c->ExecSQL(QStringLiteral("insert into cfop (codcfop, codigo, naoalteraestoque) values (0, 5000, true)"));
  EXPECT_FALSE(CF::NaoAlteraEstoque(0, c.get())) << "the key 0 is never read, whatever row holds it";
  EXPECT_FALSE(CF::NaoAlteraEstoque(900, c.get()));
  EXPECT_TRUE(CF::NaoAlteraEstoque(901, c.get()));
  // Row 902 holds null, which counts as false.
  EXPECT_FALSE(CF::NaoAlteraEstoque(902, c.get()));
  // A negative key is read like any other.
  c->ExecSQL(QStringLiteral("insert into cfop (codcfop, codigo, naoalteraestoque) values (-7, 5001, true)"));
  EXPECT_TRUE(CF::NaoAlteraEstoque(-7, c.get()));
  // Being negative is not the reason for the error: -7 has a row and was answered, -8 has none.
  EXPECT_THROW(CF::NaoAlteraEstoque(-8, c.get()), bv::Exception);
  // One statement of the one column, by the key, with no row limit.
  QStringList textos;
  EXPECT_EQ(bvtest::IdasAoBanco([&] { CF::NaoAlteraEstoque(901, c.get()); }, &textos), 1);
  EXPECT_EQ(textos.value(0).toLower().simplified(),
            QStringLiteral("select naoalteraestoque from cfop cf where (codcfop = :p_0)"));
  // The exact message is checked here, so that it names the key that was asked for.
  try {
    CF::NaoAlteraEstoque(404, c.get());
    ADD_FAILURE() << "a key without a row answered";
  } catch (const bv::Exception& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("CFOP de código 404 não encontrado"));
  }
}

} // namespace

} // namespace test_cfop
