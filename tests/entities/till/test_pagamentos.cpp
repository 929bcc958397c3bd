// Payment lines of a sale: counts and sums over the live lines, the blank line for a missing key, new
// lines taking their key; and the cash movements of a shift.
#include "Dados.h"
#include "entities/sale/Controller.PgtoVenda.h"
#include "entities/till/Controller.OperadorDeCaixa.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestMapeamento.h"

#include <gtest/gtest.h>

namespace test_pagamentos {

using P = TController_PgtoVenda;
using O = TController_OperadorDeCaixa;
using namespace bvtest::banco;

namespace {

class Pagamentos : public testing::Test {
protected:
  void SetUp() override { dados::Formas(); }
};

TEST_F(Pagamentos, CountsAndSumsOverTheLiveLines)
{
  const int32_t vazia = dados::Venda();
  const int32_t cancelada = dados::Venda();
  const int32_t paga = dados::Venda();
  const int32_t picada = dados::Venda();
  const int32_t l = dados::Linha(cancelada, 1, "Dinheiro", "10", "0", true);
  dados::Linha(paga, 1, "Dinheiro", "30.00", "0");
  dados::Linha(paga, 2, "Cartao", "25.50", "5.50", false, true, true);
  dados::Linha(picada, 1, "Dinheiro", "10.004", "0");
  // A net amount on the half cent: ABNT rounding keeps an even cent and raises an odd one.
  const int32_t meioPar = dados::Venda();
  dados::Linha(meioPar, 1, "Dinheiro", "10.030", "0.005");
  const int32_t meioImpar = dados::Venda();
  dados::Linha(meioImpar, 1, "Dinheiro", "10.020", "0.005");
  // Either flag alone makes a line on account or by cheque; a cancelled one does not count.
  const int32_t prazoOuCheque = dados::Venda();
  dados::Linha(prazoOuCheque, 1, "Dinheiro", "10", "0", false, true, false);
  dados::Linha(prazoOuCheque, 1, "Dinheiro", "5", "0", false, false, true);
  dados::Linha(prazoOuCheque, 1, "Dinheiro", "7", "0", true, true, true);
  const auto semForma = int32_t(Numero("insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago) values (" +
                                       QString::number(paga) +
                                       ", 99, 1000) returning codpgtomovimentoecf")); // its form of payment is gone: invisible

  const struct {
    const char* nome;
    int32_t venda;
    int pagamentos, prazo, todas;
    double pago, liquido;
  } casos[] = {
      {"no lines", vazia, 0, 0, 0, 0, 0},
      {"only a cancelled line", cancelada, 0, 0, 1, 0, 0},
      {"cash and a card with change", paga, 2, 1, 2, 55.5, 50.0},
      {"sums kept, net rounded", picada, 1, 0, 1, 10.004, 10.0},
      {"on account, by cheque, cancelled", prazoOuCheque, 2, 2, 3, 15, 15},
      {"net 10.025 keeps its even cent", meioPar, 1, 0, 1, 10.03, 10.02},
      {"net 10.015 raises its odd cent", meioImpar, 1, 0, 1, 10.02, 10.02},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(P::PossuiPagamento(c.venda), c.pagamentos);
    EXPECT_EQ(P::PossuiPrazoOuCheque(c.venda), c.prazo) << "a line on account and by cheque counts once";
    EXPECT_EQ(P::GetPagamentos(c.venda, false)->Count(), c.pagamentos);
    EXPECT_EQ(P::GetPagamentos(c.venda, true)->Count(), c.todas);
    EXPECT_DOUBLE_EQ(P::GetTotalPago(c.venda), c.pago);
    EXPECT_EQ(P::GetTotalLiquido(c.venda), c.liquido);
  }
  EXPECT_EQ(P::Get(l)->Codpgtomovimentoecf, l);
  EXPECT_EQ(P::Get(999999)->Codpgtomovimentoecf, 0);
  EXPECT_EQ(P::Get(semForma)->Codpgtomovimentoecf, 0) << "a line without its form of payment is not found";
  const auto linha = P::GetPagamentos(paga, false);
  for (const auto& x : *linha)
    if (x->Codformapagamento == 1) EXPECT_TRUE(x->PdvLivroCaixa) << "the form of payment's columns come along";
}

// The lines come in the order they were typed, also when the first was written again after the others.
TEST_F(Pagamentos, TheLinesComeInTheOrderTyped)
{
  const int32_t v = dados::Venda();
  const int32_t primeira = dados::Linha(v, 1, "Dinheiro", "10", "0");
  const int32_t segunda = dados::Linha(v, 2, "Cartao", "20", "0");
  // Moved to another sale and back: the row is stored again after the second.
  for (const int32_t venda : {dados::Venda(), v})
    Exec(QStringLiteral("update pgtomovimentoecf set codvenda = %1 where codpgtomovimentoecf = %2")
             .arg(venda)
             .arg(primeira));
  const auto linhas = P::GetPagamentos(v, false);
  ASSERT_EQ(linhas->Count(), 2);
  EXPECT_EQ((*linhas)[0].Codpgtomovimentoecf, primeira);
  EXPECT_EQ((*linhas)[1].Codpgtomovimentoecf, segunda);
}

TEST_F(Pagamentos, SavingANewLineGivesItsKeyAndAgainUpdatesIt)
{
  const int32_t v = dados::Venda();
  TPgtoVenda p;
  p.Codvenda = v;
  p.Codformapagamento = 1;
  p.FormaPagamento = "Dinheiro com um nome muito longo que passa dos quarenta caracteres";
  p.Valorpago = 12.34;
  P::Salvar(p);
  ASSERT_GT(p.Codpgtomovimentoecf, 0);
  EXPECT_EQ(p.FormaPagamento.size(), 40) << "cut to the column";
  p.Cancelado = true;
  P::Salvar(p);
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from pgtomovimentoecf where codvenda = :v"), {{"v", v}}),
            1);
  EXPECT_EQ(P::PossuiPagamento(v), 0);

  // A line read with Get, its form of payment's columns along, is stored back on its own row.
  const auto lida = P::Get(p.Codpgtomovimentoecf);
  ASSERT_EQ(lida->Codpgtomovimentoecf, p.Codpgtomovimentoecf);
  lida->Valorpago = 7.5;
  P::Salvar(*lida);
  EXPECT_EQ(lida->Codpgtomovimentoecf, p.Codpgtomovimentoecf);
  EXPECT_EQ(Texto(QStringLiteral("select string_agg(codpgtomovimentoecf || '=' || valorpago::float8, ',') from "
                                 "pgtomovimentoecf where codvenda = :v"),
                  {{"v", v}}),
            QString::number(p.Codpgtomovimentoecf) + QStringLiteral("=7.5"));

  // A store the database refuses reaches the caller with the database's message, and nothing is written.
  Exec("alter table pgtomovimentoecf add constraint pgto_recusado check (valorpago <> 666)");
  TPgtoVenda recusado;
  recusado.Codvenda = v;
  recusado.Codformapagamento = 1;
  recusado.Valorpago = 666;
  QString erro;
  try {
    P::Salvar(recusado);
  } catch (const bv::Exception& e) {
    erro = e.Message();
  }
  Exec("alter table pgtomovimentoecf drop constraint pgto_recusado");
  EXPECT_TRUE(erro.contains("pgto_recusado")) << erro.toStdString();
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from pgtomovimentoecf where codvenda = :v"), {{"v", v}}),
            1);
}

// The cash movement's declared mapping, property by property: the table's name keeps its trailing blank,
// there is no cloud table (no column on that side), and every reference to another row is a foreign key (a 0
// stored as null).
TEST(OperadorDeCaixaMapeamento, EveryPropertyWithItsColumnMarkersAndSizes)
{
  const bv::EntityMeta& m = TOperadorDeCaixa::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("operadordecaixa  op"));
  EXPECT_EQ(m.GetTableName(true, false), QStringLiteral("operadordecaixa "));
  EXPECT_TRUE(m.GetTableName(false, false).isEmpty());
  EXPECT_FALSE(m.IsRelacionamentoPg());
  const bvtest::PropEsperada props[] = {
      {"Codoperadordecaixa", "codoperadordecaixa", "", "op", "PKPg AutoIncPG", "", 0, 0},
      {"Codcaixa", "codcaixa", "", "op", "FKPg", "", 0, 0},
      {"Codfuncionario", "codfuncionario", "", "op", "FKPg", "", 0, 0},
      {"Datahoraaberutra", "datahoraaberutra", "", "op", "", "", 0, 0},
      {"Datahorafechamento", "datahorafechamento", "", "op", "", "", 0, 0},
      {"Tipo", "tipo", "", "op", "", "", 20, 0},
      {"Codformapagamento", "codformapagamento", "", "op", "FKPg", "", 0, 0},
      {"Motivo", "motivo", "", "op", "", "", 100, 0},
      {"Valoroperacao", "valoroperacao", "", "op", "", "", 0, 0},
      {"Codfuncionarioliberacao", "codfuncionarioliberacao", "", "op", "FKPg", "", 0, 0},
      {"Codvenda", "codvenda", "", "op", "FKPg", "", 0, 0},
      {"Offline", "offline", "", "op", "", "", 0, 0},
      {"Codmovimentoacumulado", "codmovimentoacumulado", "", "op", "FKPg", "", 0, 0},
      {"Fechamento", "fechamento", "", "op", "", "", 0, 0},
      {"Codcliente", "codcliente", "", "op", "FKPg", "", 0, 0},
      {"CodRespostaTef", "codrespostatef", "", "op", "FKPg", "", 0, 0},
  };
  bvtest::ConfereProps(m, props);
}

// The cash movements are looked up by shift, by sale and by till: each column has an index of its own.
TEST_F(Pagamentos, EachLookUpColumnOfTheCashMovementsHasItsIndex)
{
  EXPECT_EQ(Texto("select string_agg(distinct a.attname, ' ' order by a.attname) from pg_index i join pg_class t on "
                  "t.oid = i.indrelid join pg_attribute a on a.attrelid = t.oid and a.attnum = i.indkey[0] where "
                  "t.relname = 'operadordecaixa' and i.indnatts = 1 and i.indpred is null and a.attname in "
                  "('codmovimentoacumulado', 'codvenda', 'codcaixa')"),
            "codcaixa codmovimentoacumulado codvenda");
}

TEST_F(Pagamentos, CashMovementsOfAShift)
{
  TOperadorDeCaixa m;
  m.Codcaixa = 1;
  m.Tipo = "Troco Solidário";
  m.Valoroperacao = 1.5;
  m.Codvenda = 40;
  m.Datahoraaberutra = bv::Now();
  O::Salvar(m);
  ASSERT_GT(m.Codoperadordecaixa, 0) << "the key comes back despite the table name's blank";
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(offline::text, 'nulo') from operadordecaixa where codoperadordecaixa = :k"),
                  {{"k", m.Codoperadordecaixa}}),
            QStringLiteral("false"))
      << "a movement stored through the record carries its offline mark as false";
  m.Valoroperacao = 2.25;
  m.Motivo = "Doação";
  O::Salvar(m);
  EXPECT_EQ(Numero("select count(*) from operadordecaixa"), 1) << "a second save updates";
  EXPECT_EQ(Texto(QStringLiteral("select valoroperacao::numeric(15,2) || '|' || motivo from operadordecaixa where "
                                 "codoperadordecaixa = :k"),
                  {{"k", m.Codoperadordecaixa}}),
            QStringLiteral("2.25|Doação"))
      << "every mapped column of that row";
  TOperadorDeCaixa s;
  s.Tipo = "Suprimento";
  s.Valoroperacao = 100;
  s.Codvenda = 40;
  O::Salvar(s);
  TOperadorDeCaixa outra;
  outra.Tipo = "Sangria";
  outra.Codvenda = 41;
  O::Salvar(outra);

  O::ExcluirTrocoSolidario(0);
  EXPECT_EQ(Numero("select count(*) from operadordecaixa"), 3);
  O::ExcluirTrocoSolidario(40);
  EXPECT_EQ(Numero("select count(*) from operadordecaixa where codvenda = 40"), 1) << "the donation only";
  TOperadorDeCaixa doacao; // the sale's supply now has a donation beside it
  doacao.Tipo = "Troco Solidário";
  doacao.Codvenda = 40;
  O::Salvar(doacao);
  O::TransferirVenda(50, 40);
  EXPECT_EQ(Numero("select count(*) from operadordecaixa where codvenda = 50"), 2) << "whatever its kind";
  EXPECT_EQ(Numero("select count(*) from operadordecaixa where codvenda = 41"), 1) << "other sales stay";
  O::TransferirVenda(0, 50);
  EXPECT_EQ(Numero("select count(*) from operadordecaixa where codvenda is null"), 2) << "0 writes null";
  O::TransferirVenda(60, 0);
  EXPECT_EQ(Numero("select count(*) from operadordecaixa where codvenda is null"), 2)
      << "a copied sale of 0 moves nothing, not even the rows without a sale";

  // A movement that brings a key no row has yet is stored under that key.
  TOperadorDeCaixa dada;
  dada.Codoperadordecaixa = 9000;
  dada.Tipo = "Recarga";
  dada.Valoroperacao = 20;
  O::Salvar(dada);
  EXPECT_EQ(dada.Codoperadordecaixa, 9000);
  EXPECT_EQ(Texto("select tipo || '|' || valoroperacao::numeric(15,2) from operadordecaixa where codoperadordecaixa = 9000"),
            QStringLiteral("Recarga|20.00"));
}

} // namespace

} // namespace test_pagamentos
