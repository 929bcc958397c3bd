// Fiscal and order series numbering: the controller's reads and takes, the sale triggers, and two tills
// numbering sales on one series at once.
#include "BancoCompany.h"
#include "entities/company/Controller.ModeloSerie.h"
#include "entities/company/DTO.ModeloSerie.h"
#include "platform/db/DbError.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace test_modeloserie {

using C = TController_ModeloSerie;
using teste::Exec;
using teste::Numero;
using teste::Texto;

namespace {

class ModeloSerie : public testing::Test {
protected:
  void SetUp() override
  {
    teste::Conexao();
    Exec(QStringLiteral("delete from venda"));
    Exec(QStringLiteral("delete from modeloserie"));
  }
  void TearDown() override { SetUp(); }

  static int32_t Serie(const char* modelo, const char* serie, int32_t numero)
  {
    return int32_t(Numero(QStringLiteral("insert into modeloserie (modelo, serie, numeroinicionf) values "
                                         "(:modelo, :serie, :numero) returning codmodeloserie"),
                          {{"modelo", QString::fromLatin1(modelo)},
                           {"serie", QString::fromLatin1(serie)},
                           {"numero", numero}}));
  }
  static int64_t Guardado(int32_t cod)
  {
    return Numero(QStringLiteral("select numeroinicionf from modeloserie where codmodeloserie = :cod"),
                  {{"cod", cod}});
  }
  static int64_t Linhas() { return Numero(QStringLiteral("select count(*) from modeloserie")); }
  // Inserts a sale on the series, with the number given (empty by default); returns its key.
  static int32_t NovaVenda(bv::db::Connection& c, int32_t cod, const char* numero = "null")
  {
    return int32_t(bvtest::Scalar(
        c,
        QStringLiteral(
            "insert into venda (codmodeloserie, numeronf) values (:cod, :numero) returning codvenda"),
        {{"cod", cod},
         {"numero",
          qstrcmp(numero, "null") == 0 ? bv::Value::Null() : bv::Value(QByteArray(numero).toInt())}}));
  }
  static int64_t NumeroDaVenda(int32_t codvenda)
  {
    return Numero(QStringLiteral("select numeronf from venda where codvenda = :codvenda"),
                  {{"codvenda", codvenda}});
  }
};

// The series record: PostgreSQL only, under alias ms, its key and its two sized texts, no other marker.
TEST(ModeloSerieMapeamento, EveryPropertyWithItsColumnMarkerAndSize)
{
  const bv::EntityMeta& m = TModeloSerie::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("modeloserie ms"));
  EXPECT_EQ(m.GetTableName(false, false), QString());
  static const bvtest::PropEsperada props[] = {
      {"Codmodeloserie", "codmodeloserie", "", "ms", "PKPg", "", 0, 0},
      {"Modelo", "modelo", "", "ms", "", "", 2, 0},
      {"Serie", "serie", "", "ms", "", "", 3, 0},
      {"Numeroinicionf", "numeroinicionf", "", "ms", "", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
  const TModeloSerie nova;
  EXPECT_EQ(nova.Codmodeloserie, 0);
  EXPECT_TRUE(nova.Modelo.isEmpty() && nova.Serie.isEmpty());
  EXPECT_EQ(nova.Numeroinicionf, 0);
}

TEST_F(ModeloSerie, OrderSeriesIsCreatedOnceAndNumbersFromOne)
{
  const int32_t k = C::GetCodModelo0();
  ASSERT_GT(k, 0);
  EXPECT_EQ(Texto(QStringLiteral("select modelo || '/' || serie || '/' || numeroinicionf from modeloserie")),
            "0/0/1");
  EXPECT_EQ(C::GetCodModelo0(), k);
  EXPECT_EQ(Linhas(), 1);

  EXPECT_EQ(C::ProximoNumeroModelo0(), 1);
  EXPECT_EQ(Guardado(k), 2);
  EXPECT_EQ(C::ProximoNumeroModelo0(), 2);
  EXPECT_EQ(Guardado(k), 3);
  EXPECT_EQ(Linhas(), 1);
}

TEST_F(ModeloSerie, OrderSeriesRowWithKeyZeroCountsAsMissingAndTheLowestKeyIsChosen)
{
  Exec(QStringLiteral("insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) "
                      "values (0, '0', '0', 9)"));
  const int32_t k = C::GetCodModelo0();
  EXPECT_GT(k, 0);
  EXPECT_EQ(Linhas(), 2);

  const int32_t outra = Serie("0", "0", 50);
  ASSERT_GT(outra, k);
  // Rewritten, the lowest key's row now lies after the other one: a scan in storage order meets the other
  // first.
  Exec(QStringLiteral("update modeloserie set numeroinicionf = numeroinicionf where codmodeloserie = :k"),
       {{"k", k}});
  ASSERT_EQ(Numero(QStringLiteral(
                "select codmodeloserie from modeloserie where modelo = '0' and codmodeloserie > 0 "
                "order by ctid limit 1")),
            outra);
  EXPECT_EQ(C::GetCodModelo0(), k);
  EXPECT_EQ(C::ProximoNumeroModelo0(), 1);
  EXPECT_EQ(Guardado(outra), 50);
}

TEST_F(ModeloSerie, ReadTakeAndGiveBackOnAFiscalSeries)
{
  const int32_t s = Serie("65", "1", 10);
  EXPECT_EQ(C::GetNumeroInicioNF(s), 10);
  EXPECT_EQ(Guardado(s), 10);

  EXPECT_EQ(C::IncrementaNumero(s), 10);
  EXPECT_EQ(Guardado(s), 11);

  struct Caso {
    int32_t guardado, devolvido;
    bool aceito;
    int32_t depois;
  };
  // A number goes back only while it is the last one taken, and never below 1.
  const Caso casos[] = {
      {11, 10, true, 10}, {11, 9, false, 11}, {11, 11, false, 11},
      {2, 1, true, 1},    {1, 0, false, 1},   {0, -1, false, 0},
  };
  for (const Caso& c : casos) {
    Exec(QStringLiteral("update modeloserie set numeroinicionf = :guardado where codmodeloserie = :s"),
         {{"guardado", c.guardado}, {"s", s}});
    EXPECT_EQ(C::DecrementaNumero(s, c.devolvido), c.aceito) << c.guardado << " " << c.devolvido;
    EXPECT_EQ(Guardado(s), c.depois) << c.guardado << " " << c.devolvido;
  }

  Exec(QStringLiteral("update modeloserie set numeroinicionf = 17 where codmodeloserie = :s"), {{"s", s}});
  const auto m = C::GetModeloSerie(s);
  EXPECT_EQ(m->Codmodeloserie, s);
  EXPECT_EQ(m->Modelo, "65");
  EXPECT_EQ(m->Serie, "1");
  EXPECT_EQ(m->Numeroinicionf, 17);
}

// Written by statement from the entity, the model keeps 2 characters and the series 3.
TEST_F(ModeloSerie, AStatementCutsTheModelAndSeriesToTheirSizes)
{
  const int32_t s = Serie("65", "1", 10);
  auto m = C::GetModeloSerie(s);
  m->Modelo = QStringLiteral("650");
  m->Serie = QStringLiteral("1234");
  C::GetDao()->Update(*m);
  EXPECT_EQ(Texto(QStringLiteral("select modelo || '/' || serie || '/' || numeroinicionf from modeloserie")),
            "65/123/10");
}

TEST_F(ModeloSerie, UnknownSeriesGivesAClearErrorAndWritesNothing)
{
  const int32_t s = Serie("65", "1", 10);
  const int32_t nenhuma = s + 1000;
  const std::function<void()> chamadas[] = {
      [&] { C::GetNumeroInicioNF(nenhuma); },
      [&] { C::IncrementaNumero(nenhuma); },
      [&] { C::DecrementaNumero(nenhuma, 9); },
  };
  for (const auto& f : chamadas) {
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const bv::Exception& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("não cadastrada"))) << e.Message().toStdString();
    }
  }
  EXPECT_EQ(Linhas(), 1);
  EXPECT_EQ(Guardado(s), 10);

  const auto m = C::GetModeloSerie(nenhuma);
  EXPECT_EQ(m->Codmodeloserie, 0);
  EXPECT_TRUE(m->Modelo.isEmpty());
  EXPECT_TRUE(m->Serie.isEmpty());
  EXPECT_EQ(m->Numeroinicionf, 0);
}

// A write the database refuses reaches the caller as the database's error and leaves every number and row.
TEST_F(ModeloSerie, ARefusedWriteReachesTheCallerAndChangesNothing)
{
  const int32_t s = Serie("65", "1", 10);
  Exec(QStringLiteral(
      "create or replace function bv_falha_serie() returns trigger language plpgsql as $$ begin "
      "raise exception 'série bloqueada' using errcode = 'P0001'; end $$; create trigger "
      "bv_falha_serie before insert or update on modeloserie for each row execute function "
      "bv_falha_serie()"));
  struct Remove {
    ~Remove()
    {
      Exec(QStringLiteral(
          "drop trigger if exists bv_falha_serie on modeloserie; drop function if exists bv_falha_serie()"));
    }
  } remove;
  const std::function<void()> chamadas[] = {
      [&] { C::IncrementaNumero(s); },
      [&] { C::DecrementaNumero(s, 9); },
      [] { C::GetCodModelo0(); },
      [] { C::ProximoNumeroModelo0(); },
  };
  int i = 0;
  for (const auto& f : chamadas) {
    SCOPED_TRACE(++i);
    try {
      f();
      ADD_FAILURE() << "no error";
    } catch (const bv::db::EDatabaseError& e) {
      EXPECT_EQ(e.SqlState(), u"P0001");
    }
    EXPECT_EQ(Guardado(s), 10);
    EXPECT_EQ(Linhas(), 1);
  }
}

TEST_F(ModeloSerie, InsertedSaleTakesTheSeriesNumberAndDeletingTheLastGivesItBack)
{
  const int32_t s = Serie("65", "1", 20);
  const int32_t a = NovaVenda(teste::Conexao(), s);
  const int32_t b = NovaVenda(teste::Conexao(), s);
  EXPECT_EQ(NumeroDaVenda(a), 20);
  EXPECT_EQ(NumeroDaVenda(b), 21);
  EXPECT_EQ(Guardado(s), 22);

  // Not the last one: the number stays taken.
  Exec(QStringLiteral("delete from venda where codvenda = :a"), {{"a", a}});
  EXPECT_EQ(Guardado(s), 22);
  Exec(QStringLiteral("delete from venda where codvenda = :b"), {{"b", b}});
  EXPECT_EQ(Guardado(s), 21);

  // A series another program left at 0: its sale numbered 0 gives nothing back, the series stays at 1.
  const int32_t zero = Serie("65", "2", 0);
  const int32_t v = NovaVenda(teste::Conexao(), zero);
  ASSERT_EQ(NumeroDaVenda(v), 0);
  ASSERT_EQ(Guardado(zero), 1);
  Exec(QStringLiteral("delete from venda where codvenda = :v"), {{"v", v}});
  EXPECT_EQ(Guardado(zero), 1);

  // A sale without a series keeps the number it was given.
  Exec(QStringLiteral("insert into venda (numeronf) values (5)"));
  EXPECT_EQ(Texto(QStringLiteral("select numeronf from venda where codmodeloserie is null")), "5");
  EXPECT_EQ(Guardado(s), 21);
}

// Another program of the shop inserts sales with numbers of its own: they stay as written, and every
// insert still advances the series by one; only an empty number is drawn from the series.
TEST_F(ModeloSerie, ASaleInsertedWithItsOwnNumberKeepsIt)
{
  const int32_t s = Serie("65", "1", 30);
  struct Caso {
    const char* numero;
    int64_t gravado, guardado;
  };
  const Caso casos[] = {{"900", 900, 31}, {"-7", -7, 32}, {"0", 32, 33}, {"null", 33, 34}, {"30", 30, 35}};
  for (const Caso& c : casos) {
    const int32_t v = NovaVenda(teste::Conexao(), s, c.numero);
    EXPECT_EQ(NumeroDaVenda(v), c.gravado) << c.numero;
    EXPECT_EQ(Guardado(s), c.guardado) << c.numero;
  }
}

TEST_F(ModeloSerie, ASaleFinishedAsAnOrderLeavesTheFiscalSeriesWhereItWas)
{
  const int32_t s = Serie("65", "1", 40);
  const int32_t pedidos = C::GetCodModelo0();
  const int32_t v = NovaVenda(teste::Conexao(), s);
  const int32_t fiscal = int32_t(NumeroDaVenda(v));
  EXPECT_EQ(fiscal, 40);
  EXPECT_TRUE(C::DecrementaNumero(s, fiscal));
  EXPECT_EQ(C::ProximoNumeroModelo0(), 1);
  Exec(QStringLiteral("update venda set codmodeloserie = :pedidos, numeronf = 1 where codvenda = :v"),
       {{"pedidos", pedidos}, {"v", v}});
  EXPECT_EQ(Guardado(s), 40);
  EXPECT_EQ(Guardado(pedidos), 2);
  // Deleting the order later gives its number back to the order series, not to the fiscal one.
  Exec(QStringLiteral("delete from venda where codvenda = :v"), {{"v", v}});
  EXPECT_EQ(Guardado(pedidos), 1);
  EXPECT_EQ(Guardado(s), 40);
}

// Two tills each start 50 sales on one series, and every other one is finished as an order: the fiscal
// number goes back to the series when it can, and the sale moves to the order series.
TEST_F(ModeloSerie, TwoTillsNumberFiftySalesEachWithoutSharingANumber)
{
  const int32_t s = Serie("65", "1", 1);
  const int32_t pedidos = C::GetCodModelo0();
  constexpr int kVendas = 50;
  std::atomic<int> devolvidos{0};
  std::vector<std::string> erros;
  std::mutex mu;
  auto caixa = [&] {
    try {
      auto c = teste::OutraConexao();
      for (int i = 0; i < kVendas; ++i) {
        const int32_t v = NovaVenda(*c, s);
        if (i % 2 == 0) continue;
        const auto fiscal = int32_t(
            bvtest::Scalar(*c, QStringLiteral("select numeronf from venda where codvenda = :v"), {{"v", v}}));
        if (C::DecrementaNumero(s, fiscal, c.get())) ++devolvidos;
        const int32_t n = C::ProximoNumeroModelo0(c.get());
        bvtest::Executa(
            *c,
            QStringLiteral("update venda set codmodeloserie = :pedidos, numeronf = :n where codvenda = :v"),
            {{"pedidos", pedidos}, {"n", n}, {"v", v}});
      }
    } catch (const std::exception& e) {
      std::lock_guard l(mu);
      erros.emplace_back(e.what());
    }
  };
  std::thread t1(caixa), t2(caixa);
  t1.join();
  t2.join();
  ASSERT_TRUE(erros.empty()) << erros.front();

  for (int32_t serie : {s, pedidos}) {
    std::set<int32_t> vistos;
    int linhas = 0;
    for (const QString& n : bvtest::Coluna(
             teste::Conexao(), QStringLiteral("select numeronf from venda where codmodeloserie = :serie"),
             {{"serie", serie}})) {
      vistos.insert(n.toInt());
      ++linhas;
    }
    EXPECT_EQ(linhas, kVendas) << serie;
    EXPECT_EQ(int(vistos.size()), linhas) << "a number was given twice in series " << serie;
    if (serie == pedidos) {
      EXPECT_EQ(*vistos.begin(), 1);
      EXPECT_EQ(*vistos.rbegin(), kVendas);
    } else {
      EXPECT_LT(*vistos.rbegin(), Guardado(s));
    }
  }
  EXPECT_EQ(Guardado(pedidos), kVendas + 1);
  // Each fiscal take advanced the series by one and each accepted give-back lowered it by one.
  EXPECT_EQ(Guardado(s), 1 + 2 * kVendas - devolvidos.load());
  EXPECT_GT(devolvidos.load(), 0);
}

} // namespace

} // namespace test_modeloserie
