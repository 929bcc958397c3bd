// A finished order's payment line replaced by another form, and a sale's responsible employee.
#include "payment/road/bvLigacaoPaymentRoad.h"
#include "persistence/bvTransacao.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestBanco.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestLigacao.h"
#include "tables/orderroute/uTrocarPagamentoPDVPedidoRegras.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <thread>

namespace test_trocarpagamento {

namespace {

using bvtest::Coluna;
using bvtest::Texto;
using bvtest::banco::Propria;

class TrocaPagamento : public bvtest::Caixa {
protected:
  void SetUp() override
  {
    bvtest::LigaCaixa();
    bv::LigaPaymentRoad();
    bvtest::Executa(
        Propria(),
        "delete from livrocaixa; delete from pgtomovimentoecf; delete from nfce; delete from venda; "
        "delete from formapagamento; "
        "delete from funcionario; delete from configuracao; delete from configuracao2; delete from caixa; "
        "delete from modeloserie;"
        "insert into modeloserie (codmodeloserie, modelo, serie, numeroinicionf) values (1, '65', '1', 41);"
        "insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
        "autoatendimento) values (1, '007', 1, 'Livre', '', true, false, false);"
        "insert into configuracao default values; insert into configuracao2 default values;"
        "insert into funcionario (codfuncionario, nome, respvisor) values (4, 'Zé Gerente', true), "
        "(6, 'Caixa', false), (2, 'Ana Supervisora', true);"
        "insert into venda (codvenda, codmodeloserie, numeronf, ecf, codcaixa, valortotalnf, cnfe) values "
        "(10, 1, 41, '007', 1, 50, 0), (11, 1, 42, '007', 1, 50, 3);"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
        "exibirpdv) values (1, 'Dinheiro', true, false, false, 0, false, 0, 0, false, 'Dinheiro', true),"
        "(2, 'Vale', false, false, false, 0, false, 0, 0, false, 'Outros', true);"
        "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codformapagamento, valorpago, troco, "
        "cancelado) values (100, 10, 1, 50, 10, false), (101, 11, 1, 50, 0, false);"
        "insert into livrocaixa (codpgtomovimentoecf, valor) values (100, 40), (101, 50);"
        "insert into nfce (codvenda, status) values (11, '');");
    AbreCaixa(0); // no till row open
  }
  static QString Linhas(int codvenda)
  {
    // The float8 casts drop trailing decimals, so the text is 50 whatever the column's scale. A
    // null change must become 0, since joining a null would make the whole line null. True sorts
    // above false, so descending order puts cancelled lines first, and the code then settles ties.
    return Coluna(
               Propria(),
               QStringLiteral(
                   "select codformapagamento || ':' || valorpago::float8 || ':' || coalesce(troco, 0)::float8 "
                   "|| ':' || cancelado from pgtomovimentoecf where codvenda = :codvenda order by "
                   "cancelado desc, codpgtomovimentoecf"),
               {{"codvenda", codvenda}})
        .join(QStringLiteral(" | "));
  }
};

TEST_F(TrocaPagamento, TheRefusalsKeepTheWindowOpenAndChangeNothing)
{
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 100;
  r.Abre();
  ASSERT_TRUE(r.PagamentoOriginal);
  // Each call: the question (Sim/Não), then the refusal as a notice of one button.
  const QString pergunta = QStringLiteral("Você Deseja Alterar A Forma De Pagamento?");
  // A null recusa marks the case where the operator answers no. Form 2 would be acceptable there,
  // so the answer alone stops the change. The other two answer yes and fail on the form: 0 for
  // none chosen, 1 for the same one.
  const struct {
    bool sim;
    int forma;
    const char* recusa;
  } casos[] = {{false, 2, nullptr},
               {true, 0, "Selecione Uma Forma De Pagamento"},
               {true, 1, "Selecione Uma Forma De Pagamento Diferente da Original"}};
  for (const auto& k : casos) {
    SCOPED_TRACE(k.forma);
    // The same window serves all the cases, so earlier notices are dropped to keep the question at
    // index 0 and the refusal at index 1.
    presenter->vistos.clear();
    presenter->padrao = k.sim;
    EXPECT_FALSE(r.Confirma(k.forma));
    // An assertion that stops the test, because the lines after it index into the list.
    ASSERT_EQ(presenter->vistos.size(), k.recusa ? 2u : 1u);
    EXPECT_EQ(presenter->vistos[0].Texto, pergunta);
    EXPECT_EQ(presenter->vistos[0].Tipo, bv::TASimNao);
    if (k.recusa) {
      EXPECT_EQ(presenter->vistos[1].Texto, QString::fromUtf8(k.recusa));
      EXPECT_EQ(presenter->vistos[1].Tipo, bv::TAPressioneESC);
    }
  }
  EXPECT_EQ(Linhas(10), QStringLiteral("1:50:10:false"));
}

TEST_F(TrocaPagamento, TheNewLinePaysTheNetAmountAndTheOldOneIsCancelledWithItsCashBookRow)
{
  presenter->padrao = true;
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 100;
  r.Abre();
  EXPECT_TRUE(r.Confirma(2));
  // The net amount is 50 - 10 = 40, and the new line carries no change of its own. The old line
  // keeps its 50 and 10 and is only marked cancelled, not deleted.
  EXPECT_EQ(Linhas(10), QStringLiteral("1:50:10:true | 2:40:0:false"));
  EXPECT_EQ(
      Texto(Propria(), QStringLiteral("select count(*) from livrocaixa where codpgtomovimentoecf = 100")),
      QStringLiteral("0"));
}

// A new line whose form posts to the cash book gets its own row there, for the net amount.
TEST_F(TrocaPagamento, TheNewLineIsPostedWhenItsFormPostsToTheCashBook)
{
  bvtest::Executa(Propria(), "update formapagamento set pdvlivrocaixa = true where codformapagamento = 2");
  presenter->padrao = true;
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 100;
  r.Abre();
  EXPECT_TRUE(r.Confirma(2));
  EXPECT_EQ(Linhas(10), QStringLiteral("1:50:10:true | 2:40:0:false"));
  EXPECT_EQ(Coluna(Propria(),
                   QStringLiteral("select l.valor::float8 || ':' || l.tipo from livrocaixa l join pgtomovimentoecf pg on "
                                  "pg.codpgtomovimentoecf = l.codpgtomovimentoecf where pg.codvenda = 10"))
                .join(QStringLiteral(" | ")),
            QStringLiteral("40:E"));
}

// The new line's prompts come before the change's transaction: while the POS number is asked no
// transaction holds the sale's lines; the line then takes it.
TEST_F(TrocaPagamento, TheNewLinesPromptsComeBeforeItsTransaction)
{
  bvtest::Executa(Propria(), "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, "
                             "valorminimo, obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, "
                             "troca, nomepagamentonfce, exibirpdv) values (3, 'Cartão POS', false, false, true, 0, "
                             "false, 0, 0, false, 'Outros', true)");
  // The POS number is asked for with this setting on and a form that has cartaopos true, which is
  // why form 3 is added above.
  Liga("configuracao", "pdvinformacomprovantepos");
  presenter->padrao = true;
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 100;
  r.Abre();
  // Left empty until a prompt runs, so that a prompt that never came is told apart from one asked
  // outside a transaction.
  std::optional<bool> emTransacao;
  // Runs at the moment the field is asked for, the only point where the connection's state answers
  // the question. After Confirma returns, the transaction would be over either way.
  presenter->aoObterCampo = [&](const bv::ui::PedidoCampo&) { emTransacao = Conexao()->InTransaction(); };
  presenter->campos = {QStringLiteral("778899")};
  EXPECT_TRUE(r.Confirma(3));
  ASSERT_TRUE(emTransacao.has_value());
  EXPECT_FALSE(*emTransacao);
  EXPECT_EQ(Linhas(10), QStringLiteral("1:50:10:true | 3:40:0:false"));
  EXPECT_EQ(Texto(Propria(), QStringLiteral("select nsu from pgtomovimentoecf where codformapagamento = 3")),
            QStringLiteral("778899"));
}

TEST_F(TrocaPagamento, ASaleWithATransmissionAttemptKeepsItsLine)
{
  presenter->padrao = true;
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 101;
  r.Abre();
  EXPECT_TRUE(r.Confirma(2)); // the window shuts
  EXPECT_EQ(Linhas(11), QStringLiteral("1:50:0:false"));
  EXPECT_EQ(Texto(Propria(), QStringLiteral("select count(*) from livrocaixa where codpgtomovimentoecf = 101")),
            QStringLiteral("1")); // its cash-book row too
}

// The new line refused when it is stored, after its prompts: the operator is told, the window shuts, and the
// old line stays live with its cash-book row.
TEST_F(TrocaPagamento, ANewLineThatCannotBeStoredLeavesTheOldOneLive)
{
  presenter->padrao = true;
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 100;
  r.Abre();
  // Drops anything shown while opening, so the notice checked below comes from Confirma.
  presenter->vistos.clear();
  {
    // The failure is held in its own block so that it is over before the checks read the tables.
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("pgtomovimentoecf"), QStringLiteral("23514"));
    EXPECT_TRUE(r.Confirma(2)); // the window shuts
  }
  ASSERT_FALSE(presenter->vistos.empty());
  // Only the start of the message is compared, leaving the detail after it free to vary.
  EXPECT_TRUE(presenter->vistos.back().Texto.startsWith(QStringLiteral("Impossível Inserir Pagamento!")))
      << presenter->vistos.back().Texto.toStdString();
  EXPECT_EQ(Linhas(10), QStringLiteral("1:50:10:false"));
  EXPECT_EQ(
      Texto(Propria(), QStringLiteral("select count(*) from livrocaixa where codpgtomovimentoecf = 100")),
      QStringLiteral("1"));
}

// A database failure after the new line is stored undoes the whole change: the old line stays live with its
// cash-book row, and no new line is left.
TEST_F(TrocaPagamento, AFailureAfterTheNewLineIsStoredUndoesTheWholeChange)
{
  presenter->padrao = true;
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 100;
  r.Abre();
  {
    // Removing the old cash-book row comes after the new line is stored, so failing here catches
    // the change half done. Unlike a refused insert, which ends in a notice and true, this failure
    // leaves Confirma as an exception.
    const auto falha = bvtest::FalhaBanco::NaExclusao(QStringLiteral("livrocaixa"), QStringLiteral("23503"));
    EXPECT_THROW(r.Confirma(2), std::exception);
  }
  EXPECT_EQ(Linhas(10), QStringLiteral("1:50:10:false"));
  EXPECT_EQ(
      Texto(Propria(), QStringLiteral("select count(*) from livrocaixa where codpgtomovimentoecf = 100")),
      QStringLiteral("1"));
}

// Two tills replacing the same line at once: this one waits on the other's open replacement (seen in
// pg_stat_activity), is then told the line was already changed, and its own new line is undone: the sale
// keeps one live payment.
TEST_F(TrocaPagamento, OfTwoTillsReplacingOneLineOnlyOneDoes)
{
  presenter->padrao = true;
  TTrocarPagamentoPDVPedidoRegras r;
  r.codpgtomovimentoecf = 100;
  r.Abre();
  // The rival needs a connection of its own, as two transactions on one connection could not block
  // each other. It uses the same schema to reach the same rows.
  auto outro = bvtest::OpenConnection(bvtest::PgSchema());
  std::promise<void> trocou;
  std::thread dele([&] {
    bv::EmTransacao(outro.get(), [&] {
      bvtest::Executa(*outro, QStringLiteral(
                                  "insert into pgtomovimentoecf (codvenda, codformapagamento, valorpago, troco, "
                                  "cancelado) values (10, 1, 40, 0, false);"
                                  "update pgtomovimentoecf set cancelado = true where codpgtomovimentoecf = 100"));
      trocou.set_value();
      EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::PgSchema())) << "this till did not wait";
    });
  });
  trocou.get_future().wait();
  presenter->vistos.clear();
  EXPECT_TRUE(r.Confirma(2)); // the window shuts
  dele.join();
  EXPECT_EQ(presenter->vistos.back().Texto, QStringLiteral("Pagamento Já Alterado em Outro Caixa!"));
  // The live line is the other till's, in form 1 for 40. This till's line in form 2 was inserted
  // too, and would appear here had it not been undone.
  EXPECT_EQ(Linhas(10), QStringLiteral("1:50:10:true | 1:40:0:false"));
  // The rival's SQL never touches the cash book, so the row still being there shows that the
  // losing till did not delete it.
  EXPECT_EQ(
      Texto(Propria(), QStringLiteral("select count(*) from livrocaixa where codpgtomovimentoecf = 100")),
      QStringLiteral("1"))
      << "the losing till leaves the cash book to the winner";
}

TEST_F(TrocaPagamento, TheResponsibleEmployeeIsChosenClearedOrLeft)
{
  // The list opens with an entry of code 0, which stands for no employee, followed by 2 and 4.
  // Employee 6 is left out because respvisor is false.
  const auto lista = TSelecionaResponsavelRegras::QFuncionario();
  ASSERT_EQ(lista.size(), 3u);
  EXPECT_EQ(lista[0].Codigo, 0);
  EXPECT_EQ(lista[1].Codigo, 2);
  EXPECT_EQ(lista[2].Codigo, 4);
  TSelecionaResponsavelRegras r;
  r.Confirma(4);
  r.Grava(10);
  EXPECT_EQ(
      Texto(Propria(), QStringLiteral("select codfuncionarioresponsavel from venda where codvenda = 10")),
      QStringLiteral("4"));
  // Cancelling and then saving must leave the stored 4 alone, which is different from choosing
  // nobody.
  r.Cancela();
  r.Grava(10);
  EXPECT_EQ(
      Texto(Propria(), QStringLiteral("select codfuncionarioresponsavel from venda where codvenda = 10")),
      QStringLiteral("4"));
  // Code 0 is a real choice that clears the employee. The query turns null into 0, so the check
  // accepts either way of storing it.
  r.Confirma(0);
  r.Grava(10);
  EXPECT_EQ(
      Texto(Propria(),
            QStringLiteral("select coalesce(codfuncionarioresponsavel, 0) from venda where codvenda = 10")),
      QStringLiteral("0"));
}

} // namespace

} // namespace test_trocarpagamento
