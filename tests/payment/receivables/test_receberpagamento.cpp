// The receivables and cheque step of a payment line: the customer checks, the instalments of an
// on-account line (direct and through the window), the cheque window, and the line cancelled with
// nothing stored whenever a check refuses it.
#include "ambiente_receber.h"
#include "entities/till/Controller.LivroCaixa.h"
#include "frame/uDMModulos.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uSelecionaClienteRegras.h"
#include "payment/receivables/uGerarParcelasRegras.h"
#include "payment/receivables/uReceberPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSenha.h"

#include <QFile>

namespace test_receberpagamento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace receberteste;
using F = TFuncoesPagamentoPDV;

namespace {

// Drives F::InserePagamento against a test database and checks what it leaves: the line in
// pgtomovimentoecf, the rows in contasareceber or cheque, and the texts recorded by the presenter.
// The tests adjust the prepared rows with Executa and queue the answers to windows, password
// fields and consents beforehand, because those are consumed while the insert runs. Two endings
// must not be confused: a refused check keeps the line with cancelado true, while an error during
// storing keeps no line. SetUp is called again between cases for a fresh state, and
// RelerConfiguracao must follow changes to the configuration tables.
class ReceberPagamento : public AmbienteReceber {};

// Three runs of the direct path, where no window opens: the prepared form with three instalments,
// a form with none, and a form with its own count and interval. The expected texts fix the split,
// the numbering and the due dates together.
TEST_F(ReceberPagamento, OnAccountLineBecomesItsInstalmentsDirectly)
{
  // The order code has to be on the sale before the line is inserted, because the instalments copy
  // it to codpedidovenda; 55 is looked for there further down.
  Executa("update venda set codpedido = 55 where codvenda = 10");
  const int cod = F::InserePagamento(10, Crediario, 80);
  // InserePagamento returns the code of the new line, or 0 when it is refused. The test stops here
  // on 0, since the queries below select by this code.
  ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()); // direct: no window
  // The booleans are joined without a separator, so the text reads as vinculado true, prazo true,
  // cancelado false.
  EXPECT_EQ(Texto("select vinculado::text || prazo::text || cancelado::text from pgtomovimentoecf where "
                  "codpgtomovimentoecf = :c",
                  {{"c", cod}}),
            QStringLiteral("truetruefalse"));
  const QDate hoje = QDate::currentDate();
  // 80 in three parts is 26.666..., cut to 26.66 rather than rounded, and the last instalment
  // takes what is left: 80 - 2 x 26.66 = 26.68. The conditions on valortotal and valorresto are
  // checks too: an instalment whose open amount differed from its value would drop out of the
  // joined text and break the comparison.
  EXPECT_EQ(
      Texto("select string_agg(valor::numeric(15,2)::text || ' ' || parcela || ' ' || documento || ' ' || "
            "to_char(datavencimento, 'YYYY-MM-DD') || ' ' || situacao || ' ' || codcliente || ' ' || "
            "codplanoconta || ' ' || codformapagamento, ';' order by parcela) from contasareceber where "
            "codpgtomovimentoecf = :c and codvenda = 10 and valortotal = valor and valorresto = valor",
            {{"c", cod}}),
      QStringLiteral("26.66 1/3 41/1 %1 0 70 7 20;26.66 2/3 41/2 %2 0 70 7 20;26.68 3/3 41/3 %3 0 70 7 20")
          .arg(hoje.addDays(30).toString(Qt::ISODate), hoje.addDays(60).toString(Qt::ISODate),
               hoje.addDays(90).toString(Qt::ISODate)));
  // Issued today, each tied to the sale's order, with an empty bearer.
  EXPECT_EQ(Texto("select string_agg(distinct (dataemissao = current_date)::text || ' ' || codpedidovenda || ' [' || "
                  "coalesce(portador, 'null') || ']', ',') from contasareceber where codpgtomovimentoecf = :c",
                  {{"c", cod}}),
            QStringLiteral("true 55 []"));

  // A form of no instalments: the direct run is refused, nothing is stored and the line is cancelled.
  SetUp();
  // Zero instalments leaves nothing to divide the 80 into. The refusal happens inside the direct
  // run, so two texts are expected in this order: the reason first, then the notice that no
  // instalment came out.
  Executa("update formapagamento set parcelas = 0 where codformapagamento = 20");
  EXPECT_EQ(F::InserePagamento(10, Crediario, 80), 0);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(presenter->Textos(),
            (QStringList{QStringLiteral("Impossível Gerar Parcela, Verifique as Informações e Tente Novamente!"),
                         QStringLiteral("Parcela Não foi gerada")}));
  // No filter is needed because the line is the sole one since SetUp. It also shows that a refused
  // line stays in the table, marked as cancelled, although the caller was given 0.
  EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
  EXPECT_EQ(Receber(), 0);

  // The form's own count and interval: two instalments, the first 15 days after the issue and 15 days apart.
  SetUp();
  Executa("update formapagamento set parcelas = 2, intervalo = 15 where codformapagamento = 20");
  const int duas = F::InserePagamento(10, Crediario, 80);
  ASSERT_GT(duas, 0) << presenter->Textos().join('|').toStdString();
  // Subtracting two dates in PostgreSQL gives whole days, so the result does not depend on the day
  // the test runs: 15 for the first instalment and 30 for the second, with 80 / 2 = 40.00 in each.
  EXPECT_EQ(Texto("select string_agg(parcela || ' ' || valor::numeric(15,2) || ' ' || (datavencimento - "
                  "dataemissao), ';' order by parcela) from contasareceber where codpgtomovimentoecf = :c",
                  {{"c", duas}}),
            QStringLiteral("1/2 40.00 15;2/2 40.00 30"));
}

// Follows two lines on one sale through to the cash book. The cash and on-account amounts, 30 +
// 50, make up the total of 80, which is checked by ValidaPagamentosVenda and again by the query at
// the end.
TEST_F(ReceberPagamento, CashAndOnAccountLinesAgreeWithTheSaleAndTheCashBook)
{
  // The comparison itself is the stored value, so form 1 gets true and the other forms get false
  // in one statement. With that, the on-account form cannot reach the cash book through this
  // setting.
  Executa("update formapagamento set pdvlivrocaixa = (codformapagamento = 1)");
  ASSERT_GT(F::InserePagamento(10, Dinheiro, 30), 0);
  const int prazo = F::InserePagamento(10, Crediario, 50);
  ASSERT_GT(prazo, 0) << presenter->Textos().join('|').toStdString();
  EXPECT_TRUE(F::ValidaPagamentosVenda(10));
  // What finishing the sale posts: the cash line in the cash book; the on-account line only as its
  // instalments, which add up to it.
  TController_LivroCaixa::GravaVendaPDV(10);
  // The joined text must hold a single amount; had the on-account line been posted as well, 50.00
  // would appear beside it.
  EXPECT_EQ(Texto("select string_agg(valor::numeric(15,2)::text, ',') from livrocaixa"),
            QStringLiteral("30.00"));
  // The division leaves no cent behind: 50 in three parts is 16.66 + 16.66 + 16.68, which adds up
  // to 50.00 again.
  EXPECT_EQ(Texto("select sum(valor)::numeric(15,2)::text || '|' || count(*) from contasareceber where "
                  "codpgtomovimentoecf = :c and situacao = '0'",
                  {{"c", prazo}}),
            QStringLiteral("50.00|3"));
  // Cancelled lines stay in the table, so a sum of what was paid has to leave them out before it
  // is compared with the sale.
  EXPECT_EQ(
      Texto("select ((select sum(valorpago) from pgtomovimentoecf where not cancelado) = valortotalnf)::text "
            "from venda where codvenda = 10"),
      QStringLiteral("true"));
}

// Covers the three ways out of the instalment window: confirmed with an edited row, abandoned, and
// confirmed with a row that cannot be stored. The last two differ in what remains, a cancelled
// line in one and no line in the other.
TEST_F(ReceberPagamento, InstalmentWindowConfirmedOrAbandoned)
{
  // With this flag off the form goes through the window instead of the direct run. SetUp puts the
  // form back, so the statement is repeated after each SetUp in this test.
  Executa("update formapagamento set pdvcontasareceberdireto = false where codformapagamento = 20");
  // The loading window is shown before the instalment window and ended after it.
  auto carregando = std::make_shared<bvtest::IndicadorTeste>();
  // The call installs the test's indicator and hands back the previous one, which must be kept so
  // that it can be put back.
  const auto indicadorAntes = bv::app::SetIndicadorCarregando(carregando);
  // Restores the previous indicator from a destructor, because a failing ASSERT returns from the
  // test at once and would skip a restoring call written at the end. Without it the test's
  // indicator would stay installed for the tests that follow.
  struct Devolve {
    std::shared_ptr<bv::app::IndicadorCarregando> i;
    ~Devolve() { bv::app::SetIndicadorCarregando(i); }
  } devolve{indicadorAntes};
  // The operator types 40 in row 1 and confirms: 40 / 20 / 20.
  presenter->janelas.push_back([carregando](bv::ui::PedidoJanela& p) {
    // The cast is to a reference, so a window of another kind raises std::bad_cast instead of
    // being answered by mistake.
    auto& r = dynamic_cast<TGerarParcelasRegras&>(p);
    // At this moment the closing call must not have been recorded yet; the full pair is checked
    // after the insert.
    EXPECT_EQ(carregando->chamadas, QStringList{QStringLiteral("mostra")});
    EXPECT_FALSE(bv::pdv::Estacao().Conexao().InTransaction()) << "no transaction waits on the window";
    EXPECT_EQ(r.Parcelas, QStringLiteral("3"));
    EXPECT_EQ(r.Valor, Currency(80));
    // Filled from the sale and the form: its number, the form's interval and the first due date after it.
    EXPECT_EQ(r.NumeroNF, QStringLiteral("41"));
    EXPECT_EQ(r.Intervalo, QStringLiteral("30"));
    EXPECT_EQ(bv::ToQDate(r.Data.Val), QDate::currentDate().addDays(30));
    EXPECT_FALSE(r.ParcelaDireto) << "the operator's window, not the direct run";
    // Gerar has to come first, since it fills Grade with the three rows that are edited next.
    // Returning false from the callback counts as leaving the window without confirming.
    if (!r.Gerar()) return false;
    // Grade counts from 0 while the selected row is given as 1. The row is edited and selected
    // before Recalcula, which keeps the typed 40 and spreads the other 80 - 40 = 40 over the two
    // remaining rows, 20 each.
    r.Grade[0].Valor = QStringLiteral("40");
    r.SelecionaLinha(1);
    r.Recalcula();
    return r.Gravar();
  });
  const int cod = F::InserePagamento(10, Crediario, 80);
  ASSERT_GT(cod, 0);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFGerarParcelas"});
  // The indicator is shown once and closed once for the whole insert, with the window in between.
  EXPECT_EQ(carregando->chamadas, (QStringList{QStringLiteral("mostra"), QStringLiteral("fecha")}));
  EXPECT_EQ(
      Texto("select string_agg(valor::numeric(15,2)::text, ' ' order by parcela) from contasareceber where "
            "codpgtomovimentoecf = :c",
            {{"c", cod}}),
      QStringLiteral("40.00 20.00 20.00"));

  // Abandoned: the line is stored cancelled, no instalment.
  SetUp();
  Executa("update formapagamento set pdvcontasareceberdireto = false where codformapagamento = 20");
  // No answer is queued for the window this time, and the presenter then behaves as if the
  // operator had left it. Just one text follows, because no generation was attempted that could
  // fail with a reason of its own.
  EXPECT_EQ(F::InserePagamento(10, Crediario, 80), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Parcela Não foi gerada"});
  EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
  EXPECT_EQ(Receber(), 0);

  // Confirmed with a due date that does not read: the error reaches the caller and nothing is stored.
  SetUp();
  Executa("update formapagamento set pdvcontasareceberdireto = false where codformapagamento = 20");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TGerarParcelasRegras&>(p);
    // The rows are generated and accepted first, and the date is spoiled afterwards. The bad value
    // therefore gets past the window and is met when the instalments are read for storing.
    if (!r.Gerar() || !r.Gravar()) return false;
    r.Grade[1].Data = QStringLiteral("31/02/2030");
    return true;
  });
  EXPECT_EQ(F::InserePagamento(10, Crediario, 80), 0);
  // Grade[1] is the second of three rows, hence 2/3 in the text. The reason is appended to the
  // general message after a line break.
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Impossível Inserir Pagamento!\r\nParcela inválida: 2/3")});
  // Unlike the abandoned window above, the error leaves no line at all, not even a cancelled one.
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
  EXPECT_EQ(Receber(), 0);
}

// Each case has one check refuse the line and expects the same ending: code 0, a cancelled line
// and an unchanged number of receivables. The cases with two obstacles fix the order of the
// checks, since the text shown tells which one was reached first.
TEST_F(ReceberPagamento, CustomerChecksCancelTheLineAndStoreNothing)
{
  const struct {
    const char* caso;
    const char* preparo;
    // Answers for the password field in the order they are asked for. An empty optional stands for
    // a prompt that was cancelled, which refuses the line without a text, whereas a wrong password
    // gives one.
    std::deque<std::optional<QString>> senhas;
    // The exact texts in order. An empty list is a check as well: a blank alert text must not be
    // shown, though the line is still refused.
    QStringList mensagens;
    bool funcionario = false; // an employee who is no administrator answers the consent
  } casos[] = {
      {"no customer and none chosen", "update venda set codcliente = null where codvenda = 10", {},
       {"Não é Possível Gerar Parcelas."}},
      {"not allowed on account", "update configuracao2 set utlizarpermissaovendaaprazoclientepdv = true; "
                                 "update cliente set permitirvenderaprazo = false where codcliente = 70",
       {}, {"Não é Possível Gerar Parcelas."}},
      // Refused before its password is asked for: the wrong one ready is never read.
      {"not allowed on account, with a password",
       "update configuracao2 set utlizarpermissaovendaaprazoclientepdv = true; update cliente set "
       "permitirvenderaprazo = false, solicitasenhaprazo = true, senhaprazo = 'Abc123' where codcliente = 70",
       {QStringLiteral("errada")}, {"Não é Possível Gerar Parcelas."}},
      {"over the available credit, not authorised",
       "update configuracao set pdvalertaclientecompendencia = 'Cliente Sem Limite'; "
       "update cliente set verificalimitepdv = true, limite = 50 where codcliente = 70",
       {}, {"Cliente Sem Limite"}},
      {"over the available credit, not authorised, a blank alert text",
       "update configuracao set pdvalertaclientecompendencia = '   '; "
       "update cliente set verificalimitepdv = true, limite = 50 where codcliente = 70",
       {}, {}},
      {"inactive, not authorised",
       "update configuracao set pdvalertaclientebloqueado = 'Cliente Bloqueado'; "
       "update cliente set inativo = true where codcliente = 70",
       {}, {"Cliente Bloqueado"}},
      {"inactive, not authorised, a blank alert text",
       "update configuracao set pdvalertaclientebloqueado = '   '; "
       "update cliente set inativo = true where codcliente = 70",
       {}, {}},
      {"inactive, an employee who is no administrator consents",
       "update configuracao set pdvalertaclientebloqueado = 'Cliente Bloqueado'; "
       "update cliente set inativo = true where codcliente = 70",
       {}, {"Cliente Bloqueado", "Senha Incorreta!"}, true},
      {"wrong on-account password", "update cliente set solicitasenhaprazo = true, senhaprazo = 'Abc123' "
                                    "where codcliente = 70",
       {QStringLiteral("abc123")}, {"Senha Inválida!"}},
      {"password prompt cancelled", "update cliente set solicitasenhaprazo = true, senhaprazo = 'Abc123' "
                                    "where codcliente = 70",
       {std::nullopt}, {}},
      // The credit is checked before the password, the password before the overdue instalments.
      {"over the credit, not authorised, before its password",
       "update configuracao set pdvalertaclientecompendencia = 'Cliente Sem Limite'; update cliente set "
       "verificalimitepdv = true, limite = 50, solicitasenhaprazo = true, senhaprazo = 'Abc123' where codcliente = 70",
       {QStringLiteral("errada")}, {"Cliente Sem Limite"}},
      {"wrong password, before the overdue instalments' consent",
       "update configuracao2 set pdv_senhaadm_clientecrematraso = true; update cliente set solicitasenhaprazo = "
       "true, senhaprazo = 'Abc123' where codcliente = 70; insert into contasareceber (codcliente, valor, "
       "valortotal, valorresto, datavencimento, situacao) values (70, 10, 10, 10, current_date - 1, '0')",
       {QStringLiteral("errada")}, {"Senha Inválida!"}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa(k.preparo);
    // The preparation may have changed the configuration tables, and the settings have to be read
    // again before the insert can see them.
    RelerConfiguracao();
    presenter->campos = k.senhas;
    // With no consent queued, a request for an administrator goes unanswered and counts as
    // refused.
    presenter->autorizacoes.clear();
    // Employee 6 answers with the password that was stored for him, so the refusal comes from
    // administrador being false. SenhasComoHash has to run after the insert so that it covers the
    // new row, and before the consent is checked.
    if (k.funcionario) {
      Executa("delete from funcionario where codfuncionario = 6; insert into funcionario (codfuncionario, "
              "usuario, senha, nome, administrador, inativo) values (6, 'rui', 'x', 'Rui Caixa', false, false)");
      bvtest::SenhasComoHash(*Conexao());
      presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 6, "x", {}});
    }
    // Counted after the preparation, because one case inserts an overdue instalment itself. There
    // the count must stay at 1, not 0.
    const int antes = Receber();
    EXPECT_EQ(F::InserePagamento(10, Crediario, 80), 0);
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
    EXPECT_EQ(Receber(), antes);
    for (const auto& c : presenter->camposVistos) EXPECT_TRUE(c.Texto.isEmpty()); // the password is never shown
  }
}

// Forms that are not on account make no receivables, a cheque form without registration makes no cheque
// row and asks for no customer (its cheque flags come from the cheque-guide setting alone), a customer
// with overdue instalments needs an administrator when the shop asks for it, and an empty password is
// never asked for.
TEST_F(ReceberPagamento, WhatEachFormAndCustomerAsksOfTheLine)
{
  // One row per form or customer setting, with the complete result expected from it: whether the
  // line is accepted, its four flags and the number of rows in each table.
  const struct {
    const char* caso;
    const char* preparo;
    int forma;
    bool gravada;
    const char* linha; // vinculado, prazo, cheque, cancelado
    // Receivables are counted over the whole table, including the one a preparation inserts. With
    // an overdue instalment already there, an accepted line gives 1 + 3 = 4 and a refused one
    // leaves 1.
    int receber, cheques;
  } casos[] = {
      {"receivables not set on the form", "update formapagamento set contasreceber = false where codformapagamento = 20",
       Crediario, true, "falsefalsefalsefalse", 0, 0},
      {"a card form", "update formapagamento set tef = true where codformapagamento = 20", Crediario, true,
       "falsefalsefalsefalse", 0, 0},
      {"a treatment other than exactly \"À Prazo\"",
       "update formapagamento set tipotratamento = 'À prazo' where codformapagamento = 20", Crediario, true,
       "falsefalsefalsefalse", 0, 0},
      {"a cheque form too", "update formapagamento set cheque = true, vendasemcadastro = true where codformapagamento = 20",
       Crediario, true, "falsefalsefalsefalse", 0, 0},
      {"cheque without registration, no customer",
       "update formapagamento set vendasemcadastro = true where codformapagamento = 21;"
       "update venda set codcliente = null where codvenda = 10",
       Cheque, true, "falsefalsefalsefalse", 0, 0},
      {"cheque without registration, cheque guide printed",
       "update formapagamento set vendasemcadastro = true where codformapagamento = 21;"
       "update configuracao set pdvimprimirguiacheque = true",
       Cheque, true, "truefalsetruefalse", 0, 0},
      {"overdue instalment, not authorised",
       "update configuracao2 set pdv_senhaadm_clientecrematraso = true;"
       "insert into contasareceber (codcliente, valor, valortotal, valorresto, datavencimento, situacao) "
       "values (70, 10, 10, 10, current_date - 1, '0')",
       Crediario, false, "falsefalsefalsetrue", 1, 0},
      {"overdue instalment, setting off",
       "insert into contasareceber (codcliente, valor, valortotal, valorresto, datavencimento, situacao) "
       "values (70, 10, 10, 10, current_date - 1, '0')",
       Crediario, true, "truetruefalsefalse", 4, 0},
      {"not allowed on account, the shop does not check it",
       "update cliente set permitirvenderaprazo = false where codcliente = 70", Crediario, true,
       "truetruefalsefalse", 3, 0},
      {"a customer of code 1", "delete from cliente where codcliente = 1; insert into cliente (codcliente, "
       "razaosocialnome, cnpjcpf, inativo, permitirvenderaprazo, verificalimitepdv, limite, solicitasenhaprazo) "
       "values (1, 'Ana Primeira', '39053344705', false, true, false, 500, false); update venda set codcliente = 1 "
       "where codvenda = 10",
       Crediario, true, "truetruefalsefalse", 3, 0},
      {"password asked for but empty", "update cliente set solicitasenhaprazo = true, senhaprazo = '' where codcliente = 70",
       Crediario, true, "truetruefalsefalse", 3, 0},
      {"inactive customer, the form sells despite it",
       "update formapagamento set vendacomimpedimento = true where codformapagamento = 20;"
       "update configuracao set pdvalertaclientebloqueado = 'Cliente Bloqueado';"
       "update cliente set inativo = true where codcliente = 70",
       Crediario, true, "truetruefalsefalse", 3, 0},
      {"over the credit, the form does not check the limit",
       "update formapagamento set baixarlimite = false where codformapagamento = 20;"
       "update configuracao set pdvalertaclientecompendencia = 'Cliente Sem Limite';"
       "update cliente set verificalimitepdv = true, limite = 50 where codcliente = 70",
       Crediario, true, "truetruefalsefalse", 3, 0},
      {"over the credit, the customer's limit not checked",
       "update configuracao set pdvalertaclientecompendencia = 'Cliente Sem Limite';"
       "update cliente set verificalimitepdv = false, limite = 50 where codcliente = 70",
       Crediario, true, "truetruefalsefalse", 3, 0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa(k.preparo);
    RelerConfiguracao();
    const int cod = F::InserePagamento(10, k.forma, 80);
    // Any positive code means accepted, so it is reduced to a boolean before it is compared with
    // the table.
    EXPECT_EQ(cod > 0, k.gravada) << presenter->Textos().join('|').toStdString();
    // None of these cases shows a text, not even the refused one: a consent missing for overdue
    // instalments cancels the line in silence.
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
    EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << presenter->janelasVistas.join('|').toStdString();
    // No password field may open in any case, which covers the customer whose password is asked
    // for but empty.
    EXPECT_TRUE(presenter->camposVistos.empty());
    // Read the text in fours: truefalsetruefalse means vinculado, not prazo, cheque, not
    // cancelled. That is the line with the cheque guide, marked as a cheque although no cheque row
    // goes with it.
    EXPECT_EQ(Texto("select vinculado::text || prazo::text || cheque::text || cancelado::text from pgtomovimentoecf"),
              QString::fromLatin1(k.linha));
    EXPECT_EQ(Receber(), k.receber);
    EXPECT_EQ(Texto("select count(*) from cheque").toInt(), k.cheques);
  }
}

// An administrator's consent lifts each restriction of the customer, after its alert (shown as stored):
// the line is stored with its instalments. Only instalments due before today and not received count as
// overdue, and a credit equal to the line is enough.
TEST_F(ReceberPagamento, AnAdministratorLiftsEachRestrictionOfTheCustomer)
{
  // The statement stops after "values " and each case appends its own row. The column datarecebido
  // is part of it because it separates an open instalment from a received one with the same due
  // date.
  const char* atraso =
      "update configuracao2 set pdv_senhaadm_clientecrematraso = true;"
      "insert into contasareceber (codcliente, valor, valortotal, valorresto, datavencimento, "
      "datarecebido, situacao) values ";
  const struct {
    const char* caso;
    QString preparo;
    QStringList mensagens;
    // Used twice: as the number of consents queued and as the number that must be requested. At 0
    // nothing is queued, so a needless request would go unanswered and show up in the count.
    size_t autorizacoes;
  } casos[] = {
      {"inactive",
       "update configuracao set pdvalertaclientebloqueado = ' Cliente Bloqueado ';"
       "update cliente set inativo = true where codcliente = 70",
       {" Cliente Bloqueado "},
       1},
      {"over the available credit",
       "update configuracao set pdvalertaclientecompendencia = ' Cliente Sem Limite ';"
       "update cliente set verificalimitepdv = true, limite = 50 where codcliente = 70",
       {" Cliente Sem Limite "},
       1},
      {"inactive and over the credit",
       "update configuracao set pdvalertaclientebloqueado = 'Cliente Bloqueado', "
       "pdvalertaclientecompendencia = 'Cliente Sem Limite';"
       "update cliente set inativo = true, verificalimitepdv = true, limite = 50 where codcliente = 70",
       {"Cliente Bloqueado", "Cliente Sem Limite"},
       2},
      {"a credit equal to the line",
       "update configuracao set pdvalertaclientecompendencia = 'Cliente Sem Limite';"
       "update cliente set verificalimitepdv = true, limite = 80 where codcliente = 70",
       {},
       0},
      {"overdue instalment",
       QString::fromUtf8(atraso) + "(70, 10, 10, 10, current_date - 1, null, '0')",
       {},
       1},
      {"an instalment due today",
       QString::fromUtf8(atraso) + "(70, 10, 10, 10, current_date, null, '0')",
       {},
       0},
      {"an overdue instalment received",
       QString::fromUtf8(atraso) + "(70, 10, 10, 10, current_date - 1, current_date - 1, '0')",
       {},
       0},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    // Any row with code 5 is removed first, so the insert cannot collide and administrador is
    // known to be true.
    Executa(
        "delete from funcionario where codfuncionario = 5; insert into funcionario (codfuncionario, usuario, "
        "senha, nome, administrador, inativo) values (5, 'ana', 'x', 'Ana Gerente', true, false)");
    bvtest::SenhasComoHash(*Conexao());
    Executa(k.preparo);
    RelerConfiguracao();
    presenter->autorizacoes.clear();
    presenter->autorizacoesVistas.clear();
    // An inactive customer who is also over the credit needs two consents, one for each
    // restriction; a single consent does not lift both.
    for (size_t i = 0; i < k.autorizacoes; ++i)
      presenter->autorizacoes.push_back(bv::ui::RespostaAutorizacao{false, 5, "x", {}});
    // Keyboard and mouse are the operator's again before each alert.
    bv::pdv::Estacao().TecladoMouseBloqueado() = true;
    // The state is sampled inside the callback, while an alert is on display. Reading it after the
    // insert would not tell whether the release came before or after the alert.
    QList<bool> bloqueadoNoAlerta;
    presenter->aoMostrar = [&](const bv::ui::Prompt&) {
      bloqueadoNoAlerta << bv::pdv::Estacao().TecladoMouseBloqueado();
    };
    const int cod = F::InserePagamento(10, Crediario, 80);
    // The callback holds a reference to a list that ends with this pass of the loop, while the
    // presenter lives on. It is removed here so that it cannot be called with a dangling
    // reference.
    presenter->aoMostrar = nullptr;
    EXPECT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(presenter->Textos(), k.mensagens);
    // Builds one expected type per expected text, so a case without alerts compares two empty
    // lists.
    EXPECT_EQ(presenter->Tipos(), std::vector<bv::TTipoAlerta>(k.mensagens.size(), bv::TAPressioneESC))
        << "each alert has one button";
    EXPECT_FALSE(bloqueadoNoAlerta.contains(true));
    EXPECT_EQ(presenter->autorizacoesVistas.size(), k.autorizacoes);
    // Counts just the instalments of this line, since some cases have put an older receivable in
    // the table. The converted text is a temporary that lasts until the end of the full
    // expression, long enough for the call to use its pointer.
    EXPECT_EQ(Receber(QStringLiteral("codpgtomovimentoecf = %1").arg(cod).toUtf8().constData()), 3);
  }
}

// The permitted path with both the limit and the password switched on, followed by a second line
// that the first one's open instalments push over the limit.
TEST_F(ReceberPagamento, WithinTheCreditAndWithTheRightPassword)
{
  Executa("update cliente set verificalimitepdv = true, limite = 100, solicitasenhaprazo = true, "
          "senhaprazo = 'Abc123' where codcliente = 70");
  // The stored password has no blanks around it, so acceptance shows that the typed text is
  // trimmed. Upper and lower case still count: abc123 is refused in the customer checks above.
  presenter->campos = {QStringLiteral(" Abc123 ")};
  EXPECT_GT(F::InserePagamento(10, Crediario, 80), 0) << presenter->Textos().join('|').toStdString();
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Liberação Cliente"));
  EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Informe a Senha Para Liberar a Operação"));
  EXPECT_EQ(presenter->camposVistos[0].Operacao, bv::ui::tcSenha);
  EXPECT_EQ(presenter->camposVistos[0].TamanhoMaximo, 0) << "blanks typed around the password are trimmed, not cut";
  EXPECT_EQ(Receber(), 3);
  // No customer code: nothing to ask.
  for (const int32_t semCliente : {0, -1}) EXPECT_TRUE(TReceberPagamento::ValidaSenhaCliente(semCliente)) << semCliente;
  // Still the one prompt from the insert: the codes 0 and -1 were accepted without opening a
  // field.
  EXPECT_EQ(presenter->camposVistos.size(), 1u);
  // The customer and the password were read by the data module's statements.
  for (const auto c : {bv::dm1sql::TComando::VerificaCliente, bv::dm1sql::TComando::ValidaSenhaCliente}) {
    bv::db::Query& q = bv::pdv::Estacao().Comando(c);
    // The statements are left open after use, so their last parameter can still be read. It is 70
    // from the insert, which also shows that the calls with 0 and -1 did not run the password
    // statement again.
    EXPECT_TRUE(q.Active());
    EXPECT_EQ(q.ParamByName(u"codcliente").AsInteger(), 70);
  }
  // The three open instalments now use 80.00 of the 100.00: a second line of 30.00 is over the credit.
  Executa("update configuracao set pdvalertaclientecompendencia = 'Cliente Sem Limite'");
  RelerConfiguracao();
  // The first answer was used up by the first line, and the second line asks for the password
  // again.
  presenter->campos = {QStringLiteral("Abc123")};
  // The sale is raised so that 80 + 30 = 110 still fits within it. What remains to refuse the
  // second line is the credit, of which 100 - 80 = 20 is left.
  Executa("update venda set valortotalnf = 200 where codvenda = 10");
  EXPECT_EQ(F::InserePagamento(10, Crediario, 30), 0);
  // The presenter has not been reset since the first line, so the text is searched for among those
  // recorded.
  EXPECT_TRUE(presenter->Textos().contains("Cliente Sem Limite"));
  EXPECT_EQ(Receber(), 3);
}

// Three endings of the cheque window: stored with the line, cancelled by the operator with the
// line kept as cancelled, and refused by the database with neither row kept.
TEST_F(ReceberPagamento, ChequeWindowStoresTheChequeOrCancelsTheLine)
{
  // The loading window is shown before the cheque window and ended after it.
  auto carregando = std::make_shared<bvtest::IndicadorTeste>();
  const auto indicadorAntes = bv::app::SetIndicadorCarregando(carregando);
  struct Devolve {
    std::shared_ptr<bv::app::IndicadorCarregando> i;
    ~Devolve() { bv::app::SetIndicadorCarregando(i); }
  } devolve{indicadorAntes};
  presenter->janelas.push_back([carregando](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TChequeRegras&>(p);
    EXPECT_EQ(carregando->chamadas, QStringList{QStringLiteral("mostra")});
    EXPECT_DOUBLE_EQ(r.Valor, 80);
    EXPECT_FALSE(bv::pdv::Estacao().Conexao().InTransaction()) << "no transaction waits on the window";
    r.Cheque.Numerocheque = QStringLiteral("000123");
    r.Cheque.Proprietario = QStringLiteral("Maria");
    // The filter drops the dots, the dash and the stray letter: 529.982.247-25x is stored as
    // 52998224725.
    r.Cheque.Cnpjcpfproprietario = TChequeRegras::FiltraDocumento(QStringLiteral("529.982.247-25x"));
    r.Cheque.Bompara = bv::EncodeDate(2026, 12, 20);
    r.Cheque.Bandamagnetica = QStringLiteral("<00100011<0000000012>");
    r.Cheque.Numerosequenciacheque = 7;
    r.Cheque.Observacoes = QStringLiteral("Banco 001");
    // The result of Gravar is also the window's answer, so a refused cheque and an abandoned
    // window reach the caller in the same way.
    return r.Gravar();
  });
  const int cod = F::InserePagamento(10, Cheque, 80);
  ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(carregando->chamadas, (QStringList{QStringLiteral("mostra"), QStringLiteral("fecha")}));
  EXPECT_EQ(
      Texto("select vinculado::text || cheque::text from pgtomovimentoecf where codpgtomovimentoecf = :c",
            {{"c", cod}}),
      QStringLiteral("truetrue"));
  // Inside concat_ws a boolean prints as t or f, while a cast to text gives true or false; that is
  // why this text differs in form from the one above. Customer, status, value and type were not
  // filled in by the callback: they come prepared with the cheque.
  EXPECT_EQ(Texto("select concat_ws('|', codvenda, codcliente, codpgtomovimentoecf = :c, status, "
                  "valor::numeric(15,2), tipocheque, numerocheque, cnpjcpfproprietario, bompara) from cheque",
                  {{"c", cod}}),
            QStringLiteral("10|70|t|Não Compensado|80.00|Recebido|000123|52998224725|2026-12-20"));
  // The magnetic band is kept exactly as typed, with its angle brackets, unlike the document
  // number, which was filtered.
  EXPECT_EQ(Texto("select concat_ws('|', proprietario, bandamagnetica, numerosequenciacheque, observacoes) from "
                  "cheque"),
            QStringLiteral("Maria|<00100011<0000000012>|7|Banco 001"));

  SetUp();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TChequeRegras&>(p).Cancelar();
    return false;
  });
  EXPECT_EQ(F::InserePagamento(10, Cheque, 80), 0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Operação Cancelada, Informações do Cheque não foram gravadas!"});
  EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
  EXPECT_EQ(Texto("select count(*) from cheque"), QStringLiteral("0"));

  // The database refuses the cheque, stored with the line: the operator reads the program's text, the error
  // log the cause, and neither the line nor the cheque is stored.
  SetUp();
  // The trigger makes the insert of the cheque fail inside the database, after the window has been
  // confirmed. Its text and its errcode are distinctive so that both can be looked for in the log.
  Executa("create or replace function falha_cheque() returns trigger language plpgsql as $$ begin raise "
          "exception 'cheque bloqueado' using errcode = '53100'; end $$; create trigger falha_cheque before "
          "insert on cheque for each row execute function falha_cheque()");
  // The log is removed beforehand so that the entries read below can only come from this insert.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) { return dynamic_cast<TChequeRegras&>(p).Gravar(); });
  EXPECT_EQ(F::InserePagamento(10, Cheque, 80), 0);
  // The trigger is dropped before the first check, because the ASSERT on the log file can end the
  // test early and would leave the trigger in the database for later tests.
  Executa("drop trigger falha_cheque on cheque; drop function falha_cheque()");
  // value(0) gives an empty text when nothing was shown, so a missing message fails the comparison
  // rather than the access. The database's own words must not be in what the operator reads.
  EXPECT_EQ(presenter->Textos().value(0), QStringLiteral("Impossível Inserir Pagamento!\r\nErro ao gravar o pagamento"));
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString registro = QString::fromUtf8(log.readAll());
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
  // The log has to name the operation, the database's message and its SQLSTATE; without them the
  // general text shown to the operator could not be traced to a cause.
  for (const char* linha : {"InserePagamento", "cheque bloqueado", "SQLSTATE: 53100"})
    EXPECT_TRUE(registro.contains(QString::fromLatin1(linha))) << linha << "\n" << registro.toStdString();
  EXPECT_EQ(Texto("select count(*) from cheque"), QStringLiteral("0"));
}

// "Gravar" with every field of the window empty: the cheque holds the prepared values only, written through
// the payment module's dataset of the sale's cheques.
TEST_F(ReceberPagamento, AnEmptyChequeIsStoredWithThePreparedValuesThroughThePaymentModule)
{
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) { return dynamic_cast<TChequeRegras&>(p).Gravar(); });
  const int cod = F::InserePagamento(10, Cheque, 80);
  ASSERT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
  // Coalesce returns the first value that is not null, so the dash appears only when each of the
  // listed columns is null. One filled column would replace it. The dates and the number are cast
  // to text because coalesce needs a common type.
  EXPECT_EQ(Texto("select concat_ws('|', codvenda, codcliente, codpgtomovimentoecf = :c, status, "
                  "valor::numeric(15,2), tipocheque, exportado, marcador, devolucao, coalesce(bandamagnetica, "
                  "cnpjcpfproprietario, dataemissao::text, observacoes, bompara::text, proprietario, numerocheque, "
                  "numerosequenciacheque::text, '-'), codcheque > 0) from cheque",
                  {{"c", cod}}),
            QStringLiteral("10|70|t|Não Compensado|80.00|Recebido|f|f|f|-|t"));
  // The dataset holds the cheques of its sale alone.
  Executa("insert into cheque (codvenda, numerocheque) values (9, 'antes'), (11, 'depois'), (null, 'solto')");
  bv::db::Query& q = CriaDMPagamentoPDV().TabCheque;
  // The dataset is closed before its connection and parameter are set, so that opening it runs the
  // query for sale 10. Sales 9 and 11 and a cheque without a sale were inserted to show that the
  // filter excludes them.
  q.Close();
  q.SetConnection(&bv::pdv::Estacao().Conexao());
  q.ParamByName(u"codvenda").SetAsInteger(10);
  q.Open();
  // The list is compared in order, so adding, removing or moving a column in the query fails here.
  EXPECT_EQ(q.FieldNames(),
            (QStringList{"codcheque", "codcliente", "bandamagnetica", "cnpjcpfproprietario", "valor", "dataemissao",
                         "observacoes", "bompara", "proprietario", "status", "exportado", "valorextenso",
                         "tipocheque", "codfornecedor", "datacompensado", "numerocheque", "codvenda",
                         "numerosequenciacheque", "marcador", "codgrupopagamentocheque", "codbanco", "devolucao",
                         "linha", "codpgtomovimentoecf"}));
  // The test stops if the count is wrong, because the field checks that follow rely on the current
  // row being the cheque of this line.
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName(u"codpgtomovimentoecf").AsInteger(), cod);
  EXPECT_EQ(q.FieldByName(u"codcheque").AsInteger(),
            Texto("select codcheque from cheque where codpgtomovimentoecf = :c", {{"c", cod}}).toInt());
  // The dataset was reached by reference in the payment module, so it is closed again instead of
  // being left open on the rows of this test.
  q.Close();
}

// The database refuses the second of three instalments, stored with the line: the operator reads the
// program's text, the error log the cause, and neither the line nor any instalment is kept.
TEST_F(ReceberPagamento, AnInstalmentTheDatabaseRefusesKeepsNeitherTheLineNorTheOthers)
{
  // The trigger returns new for the other rows, so 1/3 goes in and 2/3 fails. The first instalment
  // is thus already written when the error comes, and its absence afterwards shows that the whole
  // insert was rolled back. Returning null instead would skip a row without any error.
  Executa("create or replace function falha_parcela() returns trigger language plpgsql as $$ begin if "
          "new.parcela = '2/3' then raise exception 'parcela bloqueada' using errcode = '53100'; end if; "
          "return new; end $$; create trigger falha_parcela before insert on contasareceber for each row "
          "execute function falha_parcela()");
  QFile::remove(TFuncoesUteis::ArquivoLog());
  EXPECT_EQ(F::InserePagamento(10, Crediario, 80), 0);
  // Dropped straight after the insert, so that no early end of the test can leave it behind.
  Executa("drop trigger falha_parcela on contasareceber; drop function falha_parcela()");
  EXPECT_EQ(presenter->Textos().value(0),
            QStringLiteral("Impossível Inserir Pagamento!\r\nErro ao gravar o pagamento"));
  QFile log(TFuncoesUteis::ArquivoLog());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString registro = QString::fromUtf8(log.readAll());
  for (const char* linha : {"InserePagamento", "parcela bloqueada", "SQLSTATE: 53100"})
    EXPECT_TRUE(registro.contains(QString::fromLatin1(linha))) << linha << "\n" << registro.toStdString();
  EXPECT_EQ(Texto("select count(*) from pgtomovimentoecf"), QStringLiteral("0"));
  EXPECT_EQ(Receber(), 0);
}

// The typed dates: nothing typed keeps the prepared date; a date that does not exist or is half typed is
// shown and the line is cancelled, with no cheque stored.
TEST_F(ReceberPagamento, ChequeDatesReadWholeOrCancelTheLine)
{
  // A null gravado marks a refused case and goes with a message. An empty gravado is not the same:
  // the cheque is stored, with both dates null.
  const struct {
    const char* emissao;
    const char* bompara;
    const char* gravado; // dataemissao|bompara stored, or null when refused
    const char* mensagem;
  } casos[] = {
      {"15/03/2026", "20/12/2026", "2026-03-15|2026-12-20", nullptr},
      {"//", "  /  /    ", "", nullptr},
      {"31/02/2026", "20/12/2026", nullptr, "Data Inválida em \"Emissão\": 31/02/2026"},
      {"15/03/2026", "12/0/", nullptr, "Data Inválida em \"Bom Para\": 12/0/"},
      {"15/03/2026", "32/12/2026", nullptr, "Data Inválida em \"Bom Para\": 32/12/2026"},
  };
  for (const auto& c : casos) {
    // The two typed dates name the case in a failure, since the table has no separate title for
    // it.
    SCOPED_TRACE(std::string(c.emissao) + " " + c.bompara);
    SetUp();
    // The callback refers to the current row of the table and is consumed by the insert in the
    // same pass. The dates are set as typed text, and Gravar is what reads them.
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      auto& r = dynamic_cast<TChequeRegras&>(p);
      r.Emissao = QString::fromUtf8(c.emissao);
      r.BomPara = QString::fromUtf8(c.bompara);
      return r.Gravar();
    });
    const int cod = F::InserePagamento(10, Cheque, 80);
    if (c.gravado) {
      EXPECT_GT(cod, 0) << presenter->Textos().join('|').toStdString();
      // concat_ws skips nulls together with their separator, so two null dates give an empty text
      // and not a lone bar. Masks without digits, // and the one padded with blanks, must both end
      // up this way.
      EXPECT_EQ(Texto("select concat_ws('|', dataemissao, bompara) from cheque"), QString::fromUtf8(c.gravado));
      // Fields nobody filled in stay null and are not stored as empty texts, while exportado is
      // stored as false. The coalesce calls make the difference visible.
      EXPECT_EQ(Texto("select concat_ws('|', coalesce(numerocheque, 'null'), coalesce(proprietario, 'null'), "
                      "coalesce(valorextenso, 'null'), coalesce(agencia, 'null'), coalesce(linha, 'null'), "
                      "coalesce(codbanco::text, 'null'), coalesce(exportado::text, 'null')) from cheque"),
                QStringLiteral("null|null|null|null|null|null|false"));
    } else {
      EXPECT_EQ(cod, 0);
      // Comparing the first text is enough to see which field was refused and that it is quoted
      // back as typed, such as 12/0/ for a date left half finished.
      EXPECT_EQ(presenter->Textos().value(0), QString::fromUtf8(c.mensagem));
      // A date refused in the window is a cancelled line, not an error during storing, so the line
      // remains in the table.
      EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
      EXPECT_EQ(Texto("select count(*) from cheque"), QStringLiteral("0"));
    }
  }
}

// The customer the operator picks for the instalments stays on the sale when a later check refuses the line.
TEST_F(ReceberPagamento, ACustomerPickedForTheInstalmentsStaysWhenALaterCheckFails)
{
  // Without a customer on the sale the selection window opens, and customer 70 then brings a
  // password that the queued answer gets wrong. The failure therefore comes after the customer has
  // been chosen.
  Executa("update venda set codcliente = null where codvenda = 10;"
          "update cliente set solicitasenhaprazo = true, senhaprazo = 'Abc123' where codcliente = 70");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    // The operator's choice is made by setting the code and answering true. InserePagamento
    // continues with customer 70 from here.
    dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = 70;
    return true;
  });
  presenter->campos = {QStringLiteral("errada")};
  EXPECT_EQ(F::InserePagamento(10, Crediario, 80), 0);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
  EXPECT_EQ(presenter->Textos(), QStringList{"Senha Inválida!"});
  // The line is cancelled, yet the choice is already on the sale and is not undone, so it need not
  // be made again.
  EXPECT_EQ(Texto("select codcliente from venda where codvenda = 10"), "70");
  EXPECT_EQ(Receber(), 0);
}

// In an order's payment exchange the receivables only need a customer on the sale (none chosen cancels the
// line); the cheque still runs every check of the customer.
TEST_F(ReceberPagamento, InTheExchangeOnlyTheChequeRunsTheCustomerChecks)
{
  // An inactive customer with an alert text set: whichever path runs the customer checks shows the
  // text and, with no consent queued, refuses the line.
  Executa("update configuracao set pdvalertaclientebloqueado = 'Cliente Bloqueado'; "
          "update cliente set inativo = true where codcliente = 70");
  RelerConfiguracao();
  // The returned code is not used here; the outcome is read from the texts and the tables. All
  // three instalments are made although the customer is inactive.
  F::InserePagamentoTroca(10, Crediario, 80);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Receber(), 3);
  F::InserePagamentoTroca(10, Cheque, 80);
  EXPECT_EQ(presenter->Textos(), QStringList{"Cliente Bloqueado"});
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no instalment or cheque window";
  // Ordered by code, the flags follow the order of insertion: the on-account line stands and the
  // cheque line is cancelled.
  EXPECT_EQ(Texto("select string_agg(cancelado::text, ',' order by codpgtomovimentoecf) from pgtomovimentoecf"),
            QStringLiteral("false,true"));
  EXPECT_EQ(Texto("select count(*) from cheque"), QStringLiteral("0"));

  // A customer it does need: none on the sale and none picked cancels the line.
  SetUp();
  Executa("update venda set codcliente = null where codvenda = 10");
  // The selection window opens but no answer is queued for it, so no customer is chosen.
  F::InserePagamentoTroca(10, Crediario, 80);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaCliente"});
  EXPECT_EQ(presenter->Textos(), QStringList{"Não é Possível Gerar Parcelas."});
  EXPECT_EQ(Texto("select cancelado::text from pgtomovimentoecf"), QStringLiteral("true"));
  EXPECT_EQ(Receber(), 0);
}

// Checks the date rule directly with given days, then its effect on a line. The day to count from
// is a parameter of CalculaVencimentoDiaFixo, which keeps the first part independent of the clock.
TEST_F(ReceberPagamento, FixedDueDayOfTheCustomer)
{
  const auto d = [](int a, int m, int dia) { return bv::EncodeDate(a, m, dia); };
  // With proximo true the date falls in the next month, and 31 December moves on to 31 January of
  // the next year. With proximo false the day is taken in this month if it is still ahead: day 25
  // on 15 January gives 25 January, while day 5 has passed and gives 5 February. Day 15 on the
  // 15th gives the 16th, never today itself. Day 31 on 15 January gives 28 February, because the
  // next month lacks the day and its last day is used.
  const struct {
    int dia;
    bool proximo;
    TDate hoje, esperado;
  } casos[] = {
      {10, true, d(2026, 3, 20), d(2026, 4, 10)},
      {31, false, d(2026, 1, 15), d(2026, 2, 28)},
      {28, false, d(2026, 1, 15), d(2026, 1, 28)}, // next month has the day: it still comes this month
      {15, false, d(2026, 1, 15), d(2026, 1, 16)},
      {25, false, d(2026, 1, 15), d(2026, 1, 25)},
      {5, false, d(2026, 1, 15), d(2026, 2, 5)},
      {31, true, d(2026, 12, 31), d(2027, 1, 31)},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(bv::DateToStr(k.hoje).toStdString() + " dia " + std::to_string(k.dia));
    EXPECT_EQ(bv::DateToStr(TReceberPagamento::CalculaVencimentoDiaFixo(k.dia, k.proximo, k.hoje)),
              bv::DateToStr(k.esperado));
  }
  // A customer with a fixed day always gets one instalment, whatever the form says, and no window even
  // when the form would show it; the first of the month is a fixed day too.
  const struct {
    // Put into the statement as an SQL boolean, so it must be the word true or false.
    const char* direto;
    int dia;
  } fixos[] = {{"true", 10}, {"false", 10}, {"false", 1}};
  for (const auto& f : fixos) {
    SCOPED_TRACE(std::string(f.direto) + " dia " + std::to_string(f.dia));
    SetUp();
    Executa(
        QStringLiteral("update formapagamento set pdvcontasareceberdireto = %1 where codformapagamento = 20;"
                       "update cliente set diafixoareceber = %2, diafixoareceberproximomes = true where "
                       "codcliente = 70")
            .arg(QString::fromLatin1(f.direto))
            .arg(f.dia));
    ASSERT_GT(F::InserePagamento(10, Crediario, 80), 0) << presenter->Textos().join('|').toStdString();
    EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << presenter->janelasVistas.join('|').toStdString();
    // Just the day of the due date is compared, because its month depends on when the test runs.
    // Days 1 and 10 exist in every month, so no shortening to the month's end can change them. The
    // form's three instalments give way to a single 1/1 for the full 80.00.
    EXPECT_EQ(
        Texto("select parcela || ' ' || valor::numeric(15,2) || ' ' || extract(day from datavencimento) "
              "from contasareceber"),
        QStringLiteral("1/1 80.00 %1").arg(f.dia));
    // Read through the payment module's own query of the customer's fixed day.
    bv::db::Query& dia = CriaDMPagamentoPDV().QDiaParcelaCliente;
    // The query must still be open before its fields can be read, so the test stops here if it is
    // not.
    ASSERT_TRUE(dia.Active());
    EXPECT_EQ(dia.FieldByName(u"diafixoareceber").AsInteger(), f.dia);
    EXPECT_TRUE(dia.FieldByName(u"diafixoareceberproximomes").AsBoolean());
  }
}

} // namespace

} // namespace test_receberpagamento
