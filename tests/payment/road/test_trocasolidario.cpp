// The solidarity-change donation offered while finishing a sale with change, and the exchanged payment of
// an order-sale recorded without change, minimum or surcharge.
#include "entities/sale/Controller.Venda.h"
#include "payment/records/DTO.FormaPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPagamento.h"

#include <QDateTime>

namespace test_trocasolidario {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
namespace g = bv::pagamento::ganchos;
using F = TFuncoesPagamentoPDV;

namespace {

// Fixes the starting point of the donation tests: sale 10 on shift 900, operator 8 logged in and
// the campaign switched on. The two static helpers read back what a donation leaves in the
// database, so a test can compare stored rows as plain text.
class TrocoSolidario : public EstacaoPagamento {
protected:
  // The table test calls this again for each of its rows, so it has to be repeatable: rows are
  // deleted before they are inserted, and operadordecaixa is emptied so that Doacoes() sees only
  // the current case.
  void SetUp() override
  {
    EstacaoPagamento::SetUp();
    // Caio is logged in and the sale belongs to his shift 900.
    Executa("delete from operadordecaixa; delete from movimentoacumulado where codmovimentoacumulado = 900;"
            "delete from funcionario where codfuncionario = 8; insert into funcionario (codfuncionario, usuario, "
            "senha, nome, administrador, inativo) values (8, 'caio', 'c', 'Caio Caixa', false, false);"
            "insert into movimentoacumulado (codmovimentoacumulado, codcaixa, codfuncionario, datainicial) values "
            "(900, 1, 8, now()); update venda set codmovimentoacumulado = 900 where codvenda = 10");
    // Logged in after the insert above, which creates this user. The expected donation rows carry
    // his code, 8, as codfuncionario.
    EntraOperador(QStringLiteral("caio"));
    // The message set here is the text the tests later expect in the sale's observation.
    Config(QStringLiteral("pdvtrocosolidario = true, pdvmsgtrocosolidario = 'Doação à campanha'"));
  }
  // Flattens the stored donations into one string, fields split by '|' and rows by ';'. With no
  // rows string_agg gives null, which coalesce turns into an empty string. A null in a joined
  // column would blank out its whole row, so an expected row also demands that each listed column
  // is filled. The timestamp is reduced to true or false because its value changes from run to
  // run.
  static QString Doacoes()
  {
    return Texto(
        "select coalesce(string_agg(tipo || '|' || motivo || '|' || valoroperacao || '|' || codvenda || '|' "
        "|| codcaixa || '|' || codfuncionario || '|' || codmovimentoacumulado || '|' || (datahoraaberutra is not "
        "null), ';'), '') from operadordecaixa");
  }
  // Reads the stored text rather than the loaded sale's; null and empty come out the same.
  static QString Observacao()
  {
    return Texto("select coalesce(informacaocomplementaradicional, '') from venda where codvenda = 10");
  }
};

// Runs the offer once per row on a fresh sale and compares four results: the questions asked, the
// movement stored, the text stored and the text in the loaded sale object.
TEST_F(TrocoSolidario, DonationsOfTheChange)
{
  const QString pergunta = QStringLiteral("Deseja Doar Para a Campanha Troco Solidário?");
  const QString acima =
      QStringLiteral("Valor Para Doação é Superior ao Troco Disponível. Deseja Prosseguir?");
  const struct {
    const char* caso;
    // Applied on top of SetUp's settings; null keeps the campaign as SetUp left it.
    const char* config; // or null
    double troco;
    // The answers to the first and second question. A row sets confirmaAcima even where the second
    // question is never reached; perguntas tells whether it was.
    bool doa, confirmaAcima;
    // Typed as the operator would, with a decimal comma: "1,50" is stored as 1.5000.
    std::optional<QString> digitado; // none: the prompt cancelled
    const char* observacaoAntes;
    const char* doacoes;
    // Empty when nothing is donated, meaning that the text must stay as observacaoAntes.
    const char* observacao;
    // In the order asked; empty when the offer must not appear at all, as with no change or the
    // campaign off.
    QStringList perguntas;
  } casos[] = {
      {"2.00 of 5.00",
       nullptr,
       5,
       true,
       false,
       QStringLiteral("2"),
       "",
       "Troco Solidário|Troco Solidário|2.0000|10|1|8|900|true",
       "Doação à campanha",
       {pergunta}},
      {"on a new line after an observation",
       nullptr,
       5,
       true,
       false,
       QStringLiteral("1,50"),
       "Entregar à tarde",
       "Troco Solidário|Troco Solidário|1.5000|10|1|8|900|true",
       "Entregar à tarde\rDoação à campanha",
       {pergunta}},
      // To the cent by the ABNT rule: the half goes to the even digit.
      {"to the cent",
       nullptr,
       5,
       true,
       false,
       QStringLiteral("1,245"),
       "",
       "Troco Solidário|Troco Solidário|1.2400|10|1|8|900|true",
       "Doação à campanha",
       {pergunta}},
      {"all of the change, not asked about",
       nullptr,
       5,
       true,
       false,
       QStringLiteral("5"),
       "",
       "Troco Solidário|Troco Solidário|5.0000|10|1|8|900|true",
       "Doação à campanha",
       {pergunta}},
      {"above the change, confirmed",
       nullptr,
       5,
       true,
       true,
       QStringLiteral("6"),
       "",
       "Troco Solidário|Troco Solidário|6.0000|10|1|8|900|true",
       "Doação à campanha",
       {pergunta, acima}},
      {"above the change, declined",
       nullptr,
       5,
       true,
       false,
       QStringLiteral("6"),
       "",
       "",
       "",
       {pergunta, acima}},
      {"not a number", nullptr, 5, true, false, QStringLiteral("dois"), "", "", "", {pergunta}},
      {"zero", nullptr, 5, true, false, QStringLiteral("0"), "", "", "", {pergunta}},
      {"prompt cancelled", nullptr, 5, true, false, std::nullopt, "", "", "", {pergunta}},
      {"operator declines", nullptr, 5, false, false, QStringLiteral("2"), "", "", "", {pergunta}},
      {"no change", nullptr, 0, true, false, QStringLiteral("2"), "", "", "", {}},
      {"campaign off", "pdvtrocosolidario = false", 5, true, false, QStringLiteral("2"), "", "", "", {}},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    // The framework has already run this once for the test; running it again clears the donation
    // and text left by the previous row.
    SetUp();
    if (k.config) Config(QString::fromUtf8(k.config));
    // Written before GetVenda, so that the loaded object starts with the same text as the row in
    // the database.
    Executa("update venda set informacaocomplementaradicional = :o where codvenda = 10",
            {{"o", k.observacaoAntes}});
    presenter->respostas[pergunta] = k.doa;
    presenter->respostas[acima] = k.confirmaAcima;
    // One queued reply. A cancelled prompt is still an entry in the list, holding no value.
    presenter->campos = {k.digitado};
    auto venda = TController_Venda::GetVenda(10);
    F::TrocoSolidario(*venda, k.troco);
    EXPECT_EQ(presenter->Textos(), k.perguntas);
    // The offer defaults to "Não"; going over the change is a plain yes-or-no question.
    for (const auto& p : presenter->vistos)
      EXPECT_EQ(p.Tipo, p.Texto == acima ? bv::TASimNao : bv::TANaoSim) << p.Texto.toStdString();
    EXPECT_EQ(Doacoes(), QString::fromUtf8(k.doacoes));
    // Looks at the first character: an empty expectation falls back to the earlier text. For "2.00
    // of 5.00" it gives "Doação à campanha"; for the declined row it gives the empty text the sale
    // began with.
    const QString esperada =
        *k.observacao ? QString::fromUtf8(k.observacao) : QString::fromUtf8(k.observacaoAntes);
    EXPECT_EQ(Observacao(), esperada);
    // The object in memory has to follow the database, since the rest of the sale goes on working
    // with it.
    EXPECT_EQ(venda->Informacaocomplementaradicional, esperada);
  }
}

// The typed 1 is below the change of 2.5, so the prompt's initial value can only come from the
// change and not from the reply.
TEST_F(TrocoSolidario, TheDonationPromptOffersTheChange)
{
  presenter->padrao = true;
  presenter->campos = {QStringLiteral("1")};
  auto venda = TController_Venda::GetVenda(10);
  F::TrocoSolidario(*venda, 2.5);
  // Stops the test here if no prompt was shown, as the next lines index the first one.
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Troco Solidário"));
  EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Informe Valor a Ser Doado"));
  EXPECT_DOUBLE_EQ(presenter->camposVistos[0].ValorInicial, 2.5);
  EXPECT_EQ(presenter->vistos.front().Tipo, bv::TANaoSim); // the question defaults to "Não"
}

// The donation belongs to the sale: its till and its shift, whatever the till row holds now; it names the
// operator and never a releasing employee, and carries the moment it was made.
TEST_F(TrocoSolidario, TheDonationTakesTheSalesTillAndShift)
{
  // Gives sale and till different shifts: 61 on the sale, now at till 3, and 62 on till 1. An
  // expected "3|61" therefore cannot come from the till row or from SetUp's shift 900.
  Executa("update venda set codcaixa = 3, codmovimentoacumulado = 61 where codvenda = 10;"
          "update caixa set codmovimentoacumulado = 62 where codcaixa = 1");
  // Puts a release in place, so that the null expected for codfuncionarioliberacao has something
  // to prove.
  Liberacao(5);
  presenter->padrao = true;
  presenter->campos = {QStringLiteral("2")};
  auto venda = TController_Venda::GetVenda(10);
  // The one-second margins matter because ISODate drops fractions: an end of 10:00:05.700 would be
  // written as 10:00:05 and exclude a donation made at 10:00:05.600.
  const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
  F::TrocoSolidario(*venda, 5);
  const QDateTime depois = QDateTime::currentDateTime().addSecs(1);
  // concat_ws skips nulls, which would shift the fields, so the employee columns are coalesced to
  // keep their places. It prints booleans as t and f, hence the "t|f" at the end.
  EXPECT_EQ(
      Texto("select concat_ws('|', codcaixa, codmovimentoacumulado, coalesce(codfuncionario, 0), "
            "coalesce(codfuncionarioliberacao::text, 'null'), datahoraaberutra between cast(:a as timestamp) and "
            "cast(:d as timestamp), fechamento) from operadordecaixa",
            {{"a", antes.toString(Qt::ISODate)}, {"d", depois.toString(Qt::ISODate)}}),
      QStringLiteral("3|61|%1|null|t|f").arg(bv::pdv::Estacao().Operador().Codfuncionario));
}

// Uses a trigger that rejects each update of venda, which makes the second of the two writes fail.
// Both have to be undone together, and the operator is told why.
TEST_F(TrocoSolidario, ADonationThatCannotBeStoredLeavesNeitherMovementNorText)
{
  // The sale's text cannot be stored: the movement, stored first, goes too.
  Executa("create or replace function venda_bloqueada() returns trigger language plpgsql as "
          "$$ begin raise exception 'venda bloqueada'; end $$;"
          "create trigger venda_bloqueada before update on venda for each row execute function "
          "venda_bloqueada()");
  // Drops the trigger when the test ends, even when an ASSERT returns early. Left behind, it would
  // make SetUp's own update of venda fail in later tests.
  struct Remove {
    ~Remove() { Executa("drop trigger venda_bloqueada on venda; drop function venda_bloqueada()"); }
  } remove;
  Executa("delete from operadordecaixa");
  presenter->padrao = true;
  presenter->campos = {QStringLiteral("2")};
  auto venda = TController_Venda::GetVenda(10);
  F::TrocoSolidario(*venda, 5);
  // The donation question and then the error. Asserted first because last() needs a list that is
  // not empty.
  ASSERT_EQ(presenter->Textos().size(), 2);
  EXPECT_TRUE(presenter->Textos().last().startsWith(
      QStringLiteral("Impossível Gravar a Doação do Troco Solidário!\r\n")));
  EXPECT_TRUE(presenter->Textos().last().contains(QStringLiteral("venda bloqueada")));
  EXPECT_EQ(Doacoes(), QString());
  EXPECT_EQ(Observacao(), QString());
  // The loaded sale must not keep the text either, or it would disagree with the database.
  EXPECT_EQ(venda->Informacaocomplementaradicional, QString());
}

// Adds nothing to the base station; it gives the exchange tests their own suite, without the
// campaign and operator setup above.
class PagamentoTroca : public EstacaoPagamento {};

// An accepted row must store the value exactly as given, with no change, surcharge or discount,
// and without any card terminal charge. A refused row must show its message and store no line.
TEST_F(PagamentoTroca, TheExchangedPaymentIsStoredAsItIs)
{
  const struct {
    const char* caso;
    int forma;
    double valor;
    // Extra SQL run after SetUp, for rows that need a different form, option or sale state.
    const char* preparo;
    bool aceito;
    const char* mensagem; // or null
    const char* linha = nullptr; // of an accepted line: form's text | code | cheque | vinculado
    bool financeiro = false;     // the receivables and cheques routine wired (a cheque form needs it)
  } casos[] = {
      {"surcharge form: no surcharge", Acrescimo, 50, nullptr, true, nullptr, "Crédito 10%|6|false|false"},
      {"above the total: no change", Dinheiro, 100, nullptr, true, nullptr, "Dinheiro|1|false|false"},
      {"under the minimum", Minimo, 5, nullptr, true, nullptr, "Cheque|4|false|false"},
      {"a cheque form without the cheque guide", Minimo, 80,
       "update formapagamento set cheque = true where codformapagamento = 4", true, nullptr,
       "Cheque|4|false|false", true},
      {"a cheque form with the cheque guide", Minimo, 80,
       "update formapagamento set cheque = true where codformapagamento = 4;"
       "update configuracao set pdvimprimirguiacheque = true",
       true, nullptr, "Cheque|4|true|true", true},
      {"a form not a cheque form with the cheque guide", Dinheiro, 80,
       "update configuracao set pdvimprimirguiacheque = true", true, nullptr, "Dinheiro|1|false|false"},
      {"NFC-e already tried", Dinheiro, 80, "update venda set cnfe = 1 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')", false,
       "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"},
      {"unknown form", 77, 80, nullptr, false, "Forma de Pagamento Não Localizada"},
      {"customer required, none picked", ComCliente, 80, nullptr, false,
       "Esta Forma de Pagamento Exige a Seleção do Cliente!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    // The sale's till, number and shift, not the station's.
    Executa("update venda set codmovimentoacumulado = 77, codcaixa = 3, ecf = '012' where codvenda = 10");
    if (k.preparo) Executa(k.preparo);
    // Has to follow preparo, which may change configuracao; the station would otherwise go on with
    // the options it had already read.
    estacao->RelerConfiguracao();
    if (k.financeiro)
      g::PreparaFinanceiroPagamento = [](const TFormaPagamento&, TVenda&, const TPgtoVenda&,
                                         bool) -> TGravaFinanceiro { return [](TPgtoVenda&) { return true; }; };
    // Records the charges asked of it, so the empty list expected below shows that none was
    // attempted.
    const auto tef = std::make_shared<bvtest::TefTeste>();
    Tef(tef);
    const int cod = F::InserePagamentoTroca(10, k.forma, k.valor);
    EXPECT_EQ(cod > 0, k.aceito);
    EXPECT_EQ(presenter->Textos(), k.mensagem ? QStringList{QString::fromUtf8(k.mensagem)} : QStringList{});
    EXPECT_EQ(tef->cobrancas, QStringList{});
    EXPECT_DOUBLE_EQ(Ajuste(), 0);
    if (k.aceito) {
      // The "%1.0000" pattern works because the table uses whole values: 50 becomes "50.0000". A
      // value of 12.5 would give "12.5.0000" and never match.
      EXPECT_EQ(Texto("select valorpago || '|' || troco || '|' || valoracrescimocupom || '|' || "
                      "cancelado::text || '|' || "
                      "codcaixa || '|' || ecf from pgtomovimentoecf where codpgtomovimentoecf = :c",
                      {{"c", cod}}),
                QStringLiteral("%1.0000|0.0000|0.0000|false|3|012").arg(k.valor));
      // linha is read only for accepted rows, since refused ones leave it null. Nulls in the two
      // flags are spelled out because one null would turn the whole joined text into null.
      EXPECT_EQ(Texto("select formapagamento || '|' || codformapagamento || '|' || coalesce(cheque::text, 'null') "
                      "|| '|' || coalesce(vinculado::text, 'null') from pgtomovimentoecf where "
                      "codpgtomovimentoecf = :c",
                      {{"c", cod}}),
                QString::fromUtf8(k.linha));
      EXPECT_EQ(Texto("select concat_ws('|', codvenda, codmovimentoacumulado, valordescontocupom, datahora is not "
                      "null) from pgtomovimentoecf where codpgtomovimentoecf = :c",
                      {{"c", cod}}),
                QStringLiteral("10|77|0.0000|t"))
          << "the sale's shift, no discount, stamped";
    } else {
      EXPECT_EQ(Linhas(), 0);
    }
  }
}

// Covers the two stages of the receivables hook. Returning no function is a refusal and leaves the
// line stored but cancelled; an exception from the returned function leaves no line at all.
// Neither returns a positive code.
TEST_F(PagamentoTroca, ACustomerCheckThatRefusesLeavesTheLineCancelled)
{
  const struct {
    const char* caso;
    bool recusa, falha;
    // Empty means no line exists, which differs from "true", a line that exists and is cancelled.
    const char* linhas; // cancelled flags of the stored lines
  } casos[] = {
      {"accepted", false, false, "false"},
      {"refused by the customer check", true, false, "true"},
      {"failing: nothing stored", false, true, ""},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    // Starts false, so the check below passes only if the hook really ran and was given true.
    bool soValidaCliente = false;
    g::PreparaFinanceiroPagamento = [&](const TFormaPagamento&, TVenda&, const TPgtoVenda&,
                                        bool soValida) -> TGravaFinanceiro {
      soValidaCliente = soValida;
      if (k.recusa) return {};
      return [&](TPgtoVenda&) -> bool {
        if (k.falha) throw bv::Exception(QStringLiteral("sem plano de contas"));
        return true;
      };
    };
    const int cod = F::InserePagamentoTroca(10, Dinheiro, 80);
    EXPECT_EQ(cod > 0, !k.recusa && !k.falha);
    EXPECT_TRUE(soValidaCliente);
    EXPECT_EQ(Texto("select coalesce(string_agg(cancelado::text, ','), '') from pgtomovimentoecf"),
              QString::fromUtf8(k.linhas));
    // Only the failing row compares messages; the exception's text must follow the general one on
    // a new line.
    if (k.falha)
      EXPECT_EQ(presenter->Textos(),
                QStringList{QStringLiteral("Impossível Inserir Pagamento!\r\nsem plano de contas")});
  }
}

// A POS card line of the exchange takes the authorisation number typed after its receivables were asked
// for; a cancelled prompt keeps the line without it.
TEST_F(PagamentoTroca, APosCardLineTakesTheAuthorisationNumberAfterItsReceivables)
{
  const struct {
    const char* caso;
    std::optional<QString> digitado;
    // An empty nsu before the bar is an empty string, not a null, which the query would print as
    // 'null'.
    const char* linha; // nsu | cartaopos
  } casos[] = {
      {"typed", QStringLiteral("123456"), "123456|true"},
      {"cancelled", std::nullopt, "|false"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("pdvinformacomprovantepos = true"));
    presenter->campos = {k.digitado};
    // Prompts of the previous row must not count, as both the hook and the size check below rely
    // on this list.
    presenter->camposVistos.clear();
    // A value the real count won't give: if the hook never ran, the comparison with 0 fails
    // instead of passing by accident.
    size_t promptsAntes = 99;
    g::PreparaFinanceiroPagamento = [&](const TFormaPagamento&, TVenda&, const TPgtoVenda&,
                                        bool) -> TGravaFinanceiro {
      // Taken at the moment the receivables are prepared; 0 shows that the authorisation prompt
      // had not yet appeared.
      promptsAntes = presenter->camposVistos.size();
      return [](TPgtoVenda&) { return true; };
    };
    const int cod = F::InserePagamentoTroca(10, Pos, 80);
    ASSERT_GT(cod, 0);
    EXPECT_EQ(promptsAntes, 0u) << "the receivables first";
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    EXPECT_EQ(presenter->camposVistos[0].Titulo, QStringLiteral("Cartão POS"));
    EXPECT_EQ(presenter->camposVistos[0].Rotulo, QStringLiteral("Informe o Número da Autorização."));
    EXPECT_EQ(Texto("select coalesce(nsu, 'null') || '|' || coalesce(cartaopos::text, 'null') from "
                    "pgtomovimentoecf where codpgtomovimentoecf = :c",
                    {{"c", cod}}),
              QString::fromUtf8(k.linha));
  }
}

} // namespace

} // namespace test_trocasolidario
