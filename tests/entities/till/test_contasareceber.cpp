// Receivables: reopening a settled instalment with its chain of remainders and linked rows, all or
// nothing; instalments following their payment line, sale and order-sale.
#include "Dados.h"
#include "entities/till/Controller.ContasaReceber.h"

#include <gtest/gtest.h>

namespace test_contasareceber {

using C = TController_ContasaReceber;
using namespace bvtest::banco;

namespace {

class ContasaReceber : public testing::Test {
protected:
  void SetUp() override
  {
    dados::Formas();
    Exec("delete from movimentoplanoconta; delete from livrocaixabanco; delete from pgtocontasareceber;"
         "delete from reciboquitacao");
  }
  // A settled instalment of 100 paid 60 (total 105), with a remainder of 45 that was itself settled in
  // part, leaving a remainder of 5; each with linked rows. Returns the first key.
  static int32_t Quitada()
  {
    const QString insere = QStringLiteral(
        "insert into contasareceber (codcliente, valor, valortotal, valorresto, valorrecebido, situacao, "
        "datarecebido, dataquitacao, horaquitacao, codpgtomovimentoecf, documento, resto) values (3, ");
    const QString chave = QStringLiteral(") returning codcontasarecebeer");
    const auto a = int32_t(Numero(
        insere + QStringLiteral("100, 105, 45, 60, '1', current_date, current_date, '10:00', 9, 'D1', null") +
        chave));
    const auto b =
        int32_t(Numero(insere +
                           QStringLiteral("45, 45, 5, 40, '1', current_date, current_date, '11:00', "
                                          "null, 'R D1', :resto") +
                           chave,
                       {{"resto", a}}));
    Numero(insere + QStringLiteral("5, 5, 5, 0, '0', null, null, null, null, 'R D1', :resto") + chave,
           {{"resto", b}});
    for (int32_t k : {a, b})
      for (const char* sql : {"insert into movimentoplanoconta (codcontasareceber) values (:k)",
                              "insert into livrocaixabanco (codcontasareceber) values (:k)",
                              "insert into pgtocontasareceber (codcontasareceber) values (:k)",
                              "insert into reciboquitacao (codcontasareceber) values (:k)",
                              "insert into livrocaixa (tipo, valor, codcontasareceber) values ('E', 1, :k)"})
        Exec(QString::fromLatin1(sql), {{"k", k}});
    return a;
  }
  static int64_t Ligados()
  {
    return Numero("select (select count(*) from movimentoplanoconta) + (select count(*) from livrocaixabanco) + "
                  "(select count(*) from pgtocontasareceber) + (select count(*) from reciboquitacao) + "
                  "(select count(*) from livrocaixa)");
  }
};

TEST_F(ContasaReceber, ReopeningUndoesTheSettlementAndItsRemainders)
{
  const int32_t a = Quitada();
  C::ReabrirParcela(a, "1");
  EXPECT_EQ(Numero("select count(*) from contasareceber"), 1) << "the chain of remainders is gone";
  EXPECT_EQ(Ligados(), 0);
  const auto c = C::GetContaReceber(a);
  EXPECT_EQ(c->Situacao, "0");
  EXPECT_EQ(c->Valorresto, 100.0) << "the value, not the total with charges";
  EXPECT_EQ(c->ValorRecebido, 0.0);
  EXPECT_FALSE(c->DataRecebido.HasValue());
  EXPECT_FALSE(c->HoraQuitacao.HasValue());
  EXPECT_EQ(c->Codpgtomovimentoecf, 0);
  EXPECT_TRUE(c->ParcelaReaberta);
  EXPECT_FALSE(c->ParcelaReabertaGrupoQuitacao);
}

TEST_F(ContasaReceber, TheKindSetsItsFlagOnly)
{
  const struct {
    const char* tipo;
    bool sozinha, grupo;
  } casos[] = {{"1", true, false}, {"2", false, true}, {"", false, false}, {" 1", false, false}, {"3", false, false}};
  for (const auto& k : casos) {
    Exec("delete from contasareceber");
    const int32_t a = Quitada();
    C::ReabrirParcela(a, k.tipo);
    const auto c = C::GetContaReceber(a);
    EXPECT_EQ(c->ParcelaReaberta, k.sozinha) << "[" << k.tipo << "]";
    EXPECT_EQ(c->ParcelaReabertaGrupoQuitacao, k.grupo) << "[" << k.tipo << "]";
  }
}

TEST_F(ContasaReceber, AFailedReopeningLeavesEverything)
{
  const int32_t a = Quitada();
  const int64_t antes = Ligados();
  Exec("alter table contasareceber add constraint contasareceber_teste check (situacao <> '0' or valorresto < 50)");
  EXPECT_THROW(C::ReabrirParcela(a, "1"), std::exception);
  Exec("alter table contasareceber drop constraint contasareceber_teste");
  EXPECT_EQ(Numero("select count(*) from contasareceber"), 3);
  EXPECT_EQ(Ligados(), antes);
  EXPECT_EQ(C::GetContaReceber(a)->Situacao, "1");
}

TEST_F(ContasaReceber, NothingToReopen)
{
  Quitada();
  for (int32_t k : {0, -3, 999999})
    C::ReabrirParcela(k, "1");
  EXPECT_EQ(Numero("select count(*) from contasareceber where situacao = '1'"), 2);
}

// Remainders that loop back (an instalment its own remainder, two or three each the next one's): each
// instalment is reopened once, the ones hanging on the reopened one are removed, and the till goes on.
TEST_F(ContasaReceber, AChainOfRemaindersThatLoopsBackIsReopenedOnce)
{
  for (int n : {1, 2, 3}) {
    SCOPED_TRACE(n);
    Exec("delete from contasareceber; delete from livrocaixa");
    QList<int32_t> k;
    for (int i = 0; i < n; ++i)
      k << int32_t(Numero("insert into contasareceber (codcliente, valor, valortotal, valorresto, valorrecebido, "
                          "situacao, datarecebido, documento) values (3, 20, 20, 0, 20, '1', current_date, 'C') "
                          "returning codcontasarecebeer"));
    for (int i = 0; i < n; ++i) {
      Exec("update contasareceber set resto = :r where codcontasarecebeer = :k",
           {{"r", k[(i + 1) % n]}, {"k", k[i]}});
      Exec("insert into livrocaixa (tipo, valor, codcontasareceber) values ('E', 1, :k)", {{"k", k[i]}});
    }
    C::ReabrirParcela(k[0], "1");
    EXPECT_EQ(Numero("select count(*) from contasareceber"), 1);
    EXPECT_EQ(Numero("select count(*) from livrocaixa"), 0);
    const auto c = C::GetContaReceber(k[0]);
    EXPECT_EQ(c->Situacao, "0");
    EXPECT_EQ(c->Valorresto, 20.0);
    EXPECT_TRUE(c->ParcelaReaberta);
  }
}

// A settlement with a remainder is undone whole from any of its instalments, and so is a later one that
// settled its remainder with a remainder of its own: every instalment is owed again and no remainder stays.
TEST_F(ContasaReceber, ReopeningAnyInstalmentOfASettlementWithARemainderUndoesItWhole)
{
  // A (60) and B (40) settled with 70: A paid 60, B 10 with 30 owed in R1 (30). R1 and C (20) settled later
  // with 35: R1 paid 30, C 5 with 15 owed in R2 (15), still open.
  const auto insere = [](const char* doc, double valor, double recebido, const char* situacao) {
    return int32_t(Numero("insert into contasareceber (codcliente, documento, valor, valortotal, valorresto, "
                          "valorrecebido, situacao, datarecebido) values (3, :d, :v, :v, :v - :r, :r, :s, "
                          "current_date) returning codcontasarecebeer",
                          {{"d", QString::fromUtf8(doc)}, {"v", valor}, {"r", recebido}, {"s", QString::fromUtf8(situacao)}}));
  };
  for (const char* nomeada : {"A", "B", "C"}) {
    SCOPED_TRACE(nomeada);
    Exec("delete from contasareceber; delete from livrocaixa");
    const QMap<QString, int32_t> k{{"A", insere("A", 60, 60, "1")}, {"B", insere("B", 40, 10, "1")},
                                   {"R1", insere("R A", 30, 30, "1")}, {"C", insere("C", 20, 5, "1")},
                                   {"R2", insere("R R A", 15, 0, "0")}};
    Exec("update contasareceber set grupoquitacaoresto = :g where codcontasarecebeer in (:a, :b)",
         {{"g", k["A"]}, {"a", k["A"]}, {"b", k["B"]}});
    Exec("update contasareceber set grupoquitacaoresto = :g where codcontasarecebeer in (:a, :b)",
         {{"g", k["R1"]}, {"a", k["R1"]}, {"b", k["C"]}});
    Exec("update contasareceber set resto = :r where codcontasarecebeer = :k", {{"r", k["A"]}, {"k", k["R1"]}});
    Exec("update contasareceber set resto = :r where codcontasarecebeer = :k", {{"r", k["R1"]}, {"k", k["R2"]}});
    Exec("insert into livrocaixa (tipo, valor, codcontasareceber) values ('E', 60, :a), ('E', 10, :b), "
         "('E', 30, :r1), ('E', 5, :c)",
         {{"a", k["A"]}, {"b", k["B"]}, {"r1", k["R1"]}, {"c", k["C"]}});
    C::ReabrirParcela(k[nomeada], "1");
    const QString todas = Texto("select string_agg(documento || ' ' || situacao || ' ' || valorresto::numeric(15,2) || ' ' "
                                "|| coalesce(grupoquitacaoresto, 0), ', ' order by documento) from contasareceber");
    if (QLatin1String(nomeada) == QLatin1String("C")) {
      // C's settlement is undone (R1 owed again, R2 gone); A and B's stands.
      EXPECT_EQ(todas, QStringLiteral("A 1 0.00 %1, B 1 30.00 %1, C 0 20.00 0, R A 0 30.00 0").arg(k["A"]));
      EXPECT_EQ(Numero("select sum(valor)::int from livrocaixa"), 70);
    } else {
      EXPECT_EQ(todas, QStringLiteral("A 0 60.00 0, B 0 40.00 0, C 0 20.00 0"));
      EXPECT_EQ(Numero("select count(*) from livrocaixa"), 0);
    }
  }
}

TEST_F(ContasaReceber, InstalmentsFollowTheirPaymentLineAndOrder)
{
  const auto nova = [](const char* colunas, const char* valores) {
    Exec(QStringLiteral("insert into contasareceber (valor, situacao, %1) values (10, '0', %2)")
             .arg(QLatin1String(colunas), QLatin1String(valores)));
  };
  nova("codvenda, codpgtomovimentoecf", "1, 11");
  nova("codvenda, codpgtomovimentoecf", "2, 11");
  nova("codvenda, codpgtomovimentoecf", "1, 12");
  nova("codpedidovenda, codpgtopedidovenda", "50, 501");
  nova("codpedidovenda, codpgtopedidovenda", "50, 502");
  nova("codpedidovenda, codpgtopedidovenda", "60, 601");

  TPgtoVenda p;
  p.Codvenda = 1;
  p.Codpgtomovimentoecf = 11;
  C::DesvincularPagamento(p);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda is null and codpgtomovimentoecf is null "
                   "and codpedidovenda is null"),
            1)
      << "only the line under its own sale";
  C::TransferirPagamento(13, 12, 3);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda = 3 and codpgtomovimentoecf = 13"), 1);
  p.Codvenda = 3;
  p.Codpgtomovimentoecf = 13;
  C::ExcluirPorPagamento(p);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codpgtomovimentoecf = 13"), 0);

  EXPECT_TRUE(C::ExistePorPedidoVenda(50));
  EXPECT_FALSE(C::ExistePorPedidoVenda(51));
  EXPECT_TRUE(C::ExistePorPgtoPedidoVenda(601));
  C::VincularVenda(50, 501, 70, 7);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codpedidovenda = 50"), 1) << "only that payment";
  C::VincularVenda(50, 0, 71, 7);
  EXPECT_EQ(Numero("select count(*) from contasareceber where codvenda = 7 and codpedidovenda is null"), 2);
  EXPECT_TRUE(C::ExistePorPedidoVenda(60));
}

TEST_F(ContasaReceber, SavingGivesTheNewKey)
{
  TContasaReceber c;
  c.Codcliente = 3;
  c.Valor = c.Valortotal = c.Valorresto = 33.33;
  c.Situacao = "0";
  c.Parcela = "1/2";
  c.Documento = "D9";
  C::Salvar(c);
  EXPECT_GT(c.Codcontasarecebeer, 0);
  EXPECT_EQ(C::GetContaReceber(c.Codcontasarecebeer)->Documento, "D9");
  C::Excluir(c.Codcontasarecebeer);
  EXPECT_EQ(C::GetContaReceber(c.Codcontasarecebeer)->Codcontasarecebeer, 0);
}

} // namespace

} // namespace test_contasareceber
