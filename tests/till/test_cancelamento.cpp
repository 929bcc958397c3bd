// Cancelling an item of the open sale and the open sale itself: prompts, authorisations, the stock given
// back once, and the routes of an open sale's cancellation (its number voided at the fake SEFAZ).
#include "ambiente_caixa.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "frame/bvPrograma.h"
#include "frame/uPixCDIntf.h"
#include "frame/uTEfApiIntf.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/bvTestEstacaoFiscal.h"
#include "tef/DTO.RespostaTEF.h"
#include "till/bvGanchosPDV.h"
#include "till/uCancelamentoProduto.h"
#include "till/uPDVJanelas.h"
#include "till/uPrincipalRegras.h"
#include "till/uVisualizarVendasRegras.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <optional>

namespace test_cancelamento {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

namespace G = bv::pdv::ganchos;

// Cancels items and whole sales on a till with a test database and a fake SEFAZ, then compares
// what the operator read, what the tables keep and which services were called. A test scripts the
// operator beforehand in the presenter (window answers, yes or no, consents, typed fields), runs
// the cancellation through the till's functions, a key or the sales viewer, and reads the
// presenter's lists afterwards. Settings are written to the tables and re-read before they count.
// Several tables of cases call SetUp and TearDown themselves, so the fixture has to bear being set
// up twice in a row.
const QString kJustificativa = QStringLiteral("venda desistida pelo cliente");

// An access key of the shop's NFC-e of this month: the 43 digits and their check digit (modulo 11).
QString Chave(int numero)
{
  // The parts have 2 + 4 + 14 + 7 + 7 + 9 = 43 digits. The number is padded to seven, 41 becoming
  // 0000041; one of eight digits would make the key too long.
  const QString base = QStringLiteral("35") + QDate::currentDate().toString(QStringLiteral("yyMM")) +
                       QStringLiteral("11222333000181") + QStringLiteral("6500100") +
                       QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0')) + QStringLiteral("112345678");
  int soma = 0;
  // The weights run from the last digit leftwards, 2 up to 9, and start again at 2.
  for (int i = int(base.size()) - 1, peso = 2; i >= 0; --i, peso = peso == 9 ? 2 : peso + 1)
    soma += (base.at(i).unicode() - u'0') * peso;
  // A remainder of 4 gives 7; remainders 0 and 1 give 11 and 10, which do not fit one digit and
  // become 0.
  const int dv = 11 - soma % 11;
  return base + QString::number(dv >= 10 ? 0 : dv);
}

class Cancelamento : public bvtest::AmbienteCaixa {
protected:
  // Folder of this set-up, with a closing slash, so that file names are simply appended.
  QString pasta;
  // The fiscal station with the fake SEFAZ. It hides the till's own station of the same name,
  // which the tests reach as Caixa::estacao.
  std::unique_ptr<bvtest::EstacaoFiscal> estacao;
  void SetUp() override
  {
    // Counts set-ups, not tests: a table of cases that sets up per row gets a new folder, and thus
    // a new log, for each.
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/cancelamento%1/").arg(++n);
    QDir().mkpath(pasta);
    // The program's path decides where its log goes; Log() looks for pdv.log in this folder.
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    // A new presenter drops the answers left unused and the messages gathered by an earlier row.
    presenter = std::make_shared<bvtest::PresenterTeste>();
    AmbienteCaixa::SetUp();
    // Dropped here as well as in TearDown, because a trigger left behind would make every stock
    // update fail.
    Executa("drop trigger if exists falha_estoque on produto");
    // The old station is destroyed before the new one is built. The assignment alone would build
    // the second while the first still exists, which happens when a test calls SetUp again without
    // a TearDown.
    estacao.reset();
    estacao = std::make_unique<bvtest::EstacaoFiscal>(pasta);
    RelerConfiguracao();
  }
  void TearDown() override
  {
    // The route test puts a lambda here that refers to a local list; it must not outlive that
    // list.
    G::CancelaPedido.Esvazia();
    estacao.reset();
    Executa("drop trigger if exists falha_estoque on produto");
    AmbienteCaixa::TearDown();
    bv::app::SetArquivoPrograma(QString());
  }
  QString Log() const
  {
    QFile f(pasta + QStringLiteral("pdv.log"));
    // A log not written yet reads as empty text, not as an error.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The window answered as the operator would: item number and reason typed, "Gravar" confirmed.
  void JanelaResponde(int codprodutovenda, const QString& motivo)
  {
    // Queues the answer to one window. It runs when the till opens that window, so the sale and
    // its items must exist by then, not now.
    presenter->janelas.push_back([codprodutovenda, motivo](bv::ui::PedidoJanela& p) {
      // A cast to a reference: if the till opens another kind of window first, it throws instead
      // of answering the wrong one.
      auto& j = dynamic_cast<TPedidoCancelamentoProduto&>(p);
      // Looked up in the sale the request names. A number the sale does not have, such as 9, is
      // how the tests reach "Item Não Localizado!".
      j.Produto = TController_ProdutoVenda::GetItem(j.CodVenda, codprodutovenda);
      j.Motivo = motivo;
      return true;
    });
  }
  // A sale of one item on the till, paid in cash with `valor`; its number.
  int VendaEmDinheiro(double valor)
  {
    // Leaves the sale open with its payment already recorded, ready for the station to issue it.
    const int codvenda = Inicia();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    // The payment line refers to this form of payment, which may be there already; hence the
    // conflict clause.
    Executa("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro') on conflict do "
            "nothing");
    // Written straight into the table, so no payment window has to be answered; tef is false, so
    // it is no card line.
    Executa("insert into pgtomovimentoecf (codvenda, codcaixa, vinculado, cancelado, tef, prazo, datahora, "
            "codformapagamento, valorpago) values (:codvenda, 1, true, false, false, false, now(), 1, :valor)",
            {{"codvenda", codvenda}, {"valor", valor}});
    return codvenda;
  }
  void Quiosque(bool sim)
  {
    // The update alone changes only the table; RelerCaixa makes the running till take up the new
    // value.
    Executa("update caixa set autoatendimento = :sim", {{"sim", sim}});
    RelerCaixa();
  }
  QString Estoque(int codproduto)
  {
    // The cast drops the trailing zeros of a numeric column, so that the text compares as "97".
    return Texto("select quantidade::float8 from produto where codproduto = :codproduto",
                 {{"codproduto", codproduto}});
  }
};

TEST_F(Cancelamento, AnItemIsMarkedItsStockGivenBackAndTheTotalsFollow)
{
  // "3*" before the code sells three units, so the stock of product 1 goes from 100 to 97; the
  // second search adds one unit of product 2 as item 2.
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("3*7890000000017", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  ASSERT_EQ(Estoque(1), "97");
  presenter->vistos.clear();
  // Something on the status line, so that finding it empty afterwards proves it was cleared.
  tela.texto = "digitado";
  // The blanks around the reason are deliberate: the stored text is expected without them.
  JanelaResponde(1, "  cliente desistiu  ");
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  // The previous indicator is kept and put back right after the call, before the expectations.
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  // Lower bound for the stored time; the query below takes localtimestamp as the upper one. Both
  // come from the database, so a difference with the program's clock cannot blur the result.
  const QString antes = Texto("select localtimestamp::text"); // the database's clock
  PDV::CancelaItem(0);
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"})) << "under the loading window";
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFCancelamentoProduto"});
  EXPECT_EQ(presenter->Textos(), QStringList{"Item Cancelado Com Sucesso!"});
  EXPECT_EQ(presenter->vistos.front().Tipo, bv::TAPressioneESC);
  EXPECT_EQ(Texto("select statusatualizado || '|' || motivocancelamento || '|' || "
                  "(datahoracancelamento between cast(:antes as timestamp) and localtimestamp) from produtovenda "
                  "where codvenda = :codvenda and codprodutovenda = 1",
                  {{"codvenda", codvenda}, {"antes", antes}}),
            "true|cliente desistiu|true")
      << "marked at the database's time of the cancellation";
  // 97 plus the three units of the item.
  EXPECT_EQ(Estoque(1), "100");
  EXPECT_EQ(Texto("select baixouestoque || '|' || voltouestoque from produtovenda where codvenda = :codvenda and "
                  "codprodutovenda = 1",
                  {{"codvenda", codvenda}}),
            "true|true")
      << "the item keeps the record of the stock it took and gave back";
  // Only item 2 is left. Each entry reads item number, quantity and total.
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 1 = 5.49"});
  // Before the cancellation the total was 3 x 18.90 + 5.49 = 62.19.
  EXPECT_DOUBLE_EQ(Caixa::estacao->TelaVenda().Venda.FieldByName("valortotalnf").AsFloat(), 5.49)
      << "the screen's sale re-read";
  EXPECT_EQ(tela.texto, QString()) << "status line cleared";

  // Through the kiosk the same item is refused, and the stock stays given back once.
  Quiosque(true);
  presenter->vistos.clear();
  // A kiosk passes the item number itself and opens no window; at the staffed till above, 0 was
  // passed and the window supplied the item.
  PDV::CancelaItem(1);
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Item Já Cancelado!")});
  EXPECT_EQ(Estoque(1), "100");
  presenter->vistos.clear();
  PDV::CancelaItem(2);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "a kiosk is told nothing on success";
  EXPECT_TRUE(Itens(codvenda).isEmpty());
  // One unit had been sold, so 99 goes back to 100.
  EXPECT_EQ(Estoque(2), "100");
}

// Two tills cancel the same item, the second from a screen read before the first one's cancellation:
// the second is told the item is already cancelled, the first reason stays and the stock is given back once.
TEST_F(Cancelamento, TheSecondOfTwoTillsCancellingOneItemIsToldItIsDone)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("3*7890000000017", "ENTER"));
  // The row's own key, which CancelaItemVenda takes instead of the item number; calling it
  // directly skips the window and its checks, as for a till whose screen is out of date.
  const int sequencia =
      Texto("select sequencia from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}})
          .toInt();
  // Both tills pass the same sale and row; only the reason differs, which shows whose cancellation
  // was kept.
  const struct {
    const char* motivo;
    const char* mensagem;
  } tills[] = {{"primeiro caixa", "Item Cancelado Com Sucesso!"}, {"segundo caixa", "Item Já Cancelado!"}};
  for (const auto& t : tills) {
    SCOPED_TRACE(t.motivo);
    presenter->vistos.clear();
    PDV::CancelaItemVenda(codvenda, sequencia, QString::fromUtf8(t.motivo));
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(t.mensagem)});
    EXPECT_EQ(Texto("select motivocancelamento from produtovenda where sequencia = :sequencia",
                    {{"sequencia", sequencia}}),
              "primeiro caixa");
    // 97 + 3 = 100 after the first till; a second give-back would show 103.
    EXPECT_EQ(Estoque(1), "100");
  }
  EXPECT_TRUE(Itens(codvenda).isEmpty());
}

TEST_F(Cancelamento, ItemCancellationsThatStopBeforeTheItem)
{
  const QString semVenda = QStringLiteral("Cancelamento de Item Permitido Somente Em Venda Aberta");
  const QString transmitida =
      QString::fromUtf8("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!");
  // Each row stops at another check, and the counts of consents and windows show how far it got.
  const struct {
    const char* nome;
    bool abre;        // a sale is open
    // Runs after the sale has its item, so it can change that sale; null leaves everything as set
    // up.
    const char* sql;  // :v: the sale
    bool quiosque;
    int item;         // the number passed
    // Rows that stop before the window still have an answer ready; the expected count of 0 windows
    // shows it went unused.
    int janela;       // the number typed in the window; -1: the window is cancelled
    // The consent comes before the check for an open sale: refused, the operator reads nothing
    // more; given, the missing sale is told.
    int autorizacoes; // consents asked (each refused unless given)
    QStringList mensagens;
    int janelas;
    // Last and with a default, so that just the row in which the administrator agrees has to name
    // it.
    bool consente = false;
  } casos[] = {
      {"no open sale", false, nullptr, false, 0, 1, 0, {semVenda}, 0},
      {"no open sale, after the consent", false, "update configuracao set cancelamentoitemsenha = true", false,
       0, 1, 1, {}, 0},
      {"no open sale, after a consent given", false, "update configuracao set cancelamentoitemsenha = true", false,
       0, 1, 1, {semVenda}, 0, true},
      {"transmission attempted", true, "update venda set cnfe = 12345678 where codvenda = :v", false, 0, 1, 0,
       {transmitida}, 0},
      {"transmission attempted, the first number", true, "update venda set cnfe = 1 where codvenda = :v", false, 0,
       1, 0, {transmitida}, 0},
      {"window cancelled", true, nullptr, false, 0, -1, 0, {}, 1},
      {"no such item", true, nullptr, false, 0, 9, 0, {QString::fromUtf8("Item Não Localizado!")}, 1},
      {"kiosk line matches no item", true, nullptr, true, 9, 0, 0, {}, 0},
      {"kiosk: no consent asked for the item setting", true, "update configuracao set cancelamentoitemsenha = "
                                                             "true; update produtovenda set codpedidocomanda = "
                                                             "null",
       true, 9, 0, 0, {}, 0},
      {"comanda item at a kiosk, consent refused", true, "update configuracao2 set "
                                                         "pdv_senhaadm_cancelaritem_importado = true; update "
                                                         "produtovenda set codpedidocomanda = 77",
       true, 1, 0, 1, {}, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The framework has already set up once before the body, so this is a second SetUp in a row
    // for the first case; the later ones follow the TearDown at the end of the loop.
    SetUp();
    int codvenda = 0;
    if (c.abre) {
      codvenda = Inicia();
      ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    }
    if (c.sql) {
      const QString texto = QString::fromUtf8(c.sql);
      // The sale is bound only where the statement has the placeholder; the updates of settings
      // have no parameter to bind.
      Executa(texto, texto.contains(u":v") ? bvtest::sql::Valores{{"v", codvenda}} : bvtest::sql::Valores{});
    }
    // Written as an explicit true or false, so that a value left in the settings cannot ask for a
    // consent in a row that expects none.
    Liga("configuracao", "cancelamentoitemsenha", c.sql && QString(c.sql).contains("cancelamentoitemsenha") ? "true" : "false");
    Quiosque(c.quiosque);
    presenter->vistos.clear();
    // An empty optional is a refusal; a filled one is an administrator who agrees.
    presenter->autorizacoes = {c.consente ? std::optional(bv::ui::RespostaAutorizacao{false, 5, "x", {}}) : std::nullopt};
    // Without a queued answer the window counts as cancelled by the operator, which is what -1
    // stands for.
    if (c.janela >= 0) JanelaResponde(c.janela, "motivo");
    PDV::CancelaItem(c.item);
    EXPECT_EQ(presenter->Textos(), c.mensagens);
    for (const auto& p : presenter->vistos)
      EXPECT_EQ(p.Tipo, bv::TAPressioneESC) << p.Texto.toStdString();
    // Counted from the new presenter of SetUp, so nothing of the previous row is in it.
    EXPECT_EQ(presenter->autorizacoesVistas.size(), size_t(c.autorizacoes));
    EXPECT_EQ(presenter->janelasVistas.size(), qsizetype(c.janelas));
    EXPECT_EQ(Texto("select count(*) from produtovenda where statusatualizado"), "0");
    // The open sale holds one unit, so 99 shows that nothing was given back; without a sale the
    // stock is still 100.
    EXPECT_EQ(Estoque(1), c.abre ? "99" : "100");
    TearDown();
  }
  // The loop ended with a TearDown; this SetUp gives the last part its fixture and the framework's
  // closing TearDown something to take down.
  SetUp();
  Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  // A comanda number on the item is what makes it count as imported.
  Executa("update produtovenda set codpedidocomanda = 77");
  Liga("configuracao2", "pdv_senhaadm_cancelaritem_importado");
  Quiosque(true);
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
  // The counterpart of the last row above: same kiosk, same setting, but the consent is given and
  // the item goes.
  PDV::CancelaItem(1);
  EXPECT_EQ(Texto("select count(*) from produtovenda where statusatualizado"), "1") << "consent given";
  EXPECT_EQ(Estoque(1), "100");
}

// An item of an imported comanda: the administrator is asked only when the shop says so, at a staffed till
// as at a kiosk, and never for an item already cancelled, which is told before anything else runs.
TEST_F(Cancelamento, AComandaItemAsksTheAdministratorOnlyWhenTheShopSaysSo)
{
  const struct {
    const char* nome;
    bool senha;      // pdv_senhaadm_cancelaritem_importado
    bool quiosque;
    // Such an item must be told as cancelled without a consent being asked, although the setting
    // is on and the answer would be yes.
    bool cancelado;  // the item was cancelled before
    bool consente;
    size_t pedidos;  // consents asked
    QStringList mensagens;
    // The loading window serves as the sign that the cancellation ran: it stays away when the
    // consent is refused and when the item was cancelled before.
    bool carrega;    // the cancellation itself ran (under the loading window)
    const char* status; // statusatualizado afterwards
  } casos[] = {
      {"setting off, kiosk", false, true, false, false, 0, {}, true, "true"},
      {"setting off, staffed till", false, false, false, false, 0, {"Item Cancelado Com Sucesso!"}, true, "true"},
      {"staffed till, consent refused", true, false, false, false, 1, {}, false, "null"},
      {"staffed till, consent given", true, false, false, true, 1, {"Item Cancelado Com Sucesso!"}, true, "true"},
      {"already cancelled, kiosk", true, true, true, true, 0, {QString::fromUtf8("Item Já Cancelado!")}, false,
       "true"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The first row uses the framework's own SetUp and the last is left for its TearDown; the rows
    // between change the fixture here.
    if (&c != casos) {
      TearDown();
      SetUp();
    }
    const int codvenda = Inicia();
    ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
    // The earlier cancellation is written by hand, only as the mark on the item; no stock is given
    // back for it.
    Executa(c.cancelado ? "update produtovenda set codpedidocomanda = 77, statusatualizado = true"
                        : "update produtovenda set codpedidocomanda = 77");
    Liga("configuracao2", "pdv_senhaadm_cancelaritem_importado", c.senha ? "true" : "false");
    // The other setting that asks for a consent is kept off, so that the count below belongs to
    // the comanda setting alone.
    Liga("configuracao", "cancelamentoitemsenha", "false");
    Quiosque(c.quiosque);
    presenter->vistos.clear();
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes = {c.consente ? std::optional(bv::ui::RespostaAutorizacao{false, 5, "x", {}})
                                          : std::nullopt};
    // Only the staffed till opens the window; the kiosk gets the item number in the call below.
    if (!c.quiosque) JanelaResponde(1, "motivo");
    auto indicador = std::make_shared<bvtest::IndicadorTeste>();
    auto anterior = bv::app::SetIndicadorCarregando(indicador);
    PDV::CancelaItem(c.quiosque ? 1 : 0);
    bv::app::SetIndicadorCarregando(anterior);
    EXPECT_EQ(presenter->autorizacoesVistas.size(), c.pedidos);
    EXPECT_EQ(presenter->Textos(), c.mensagens);
    for (const auto& p : presenter->vistos)
      EXPECT_EQ(p.Tipo, bv::TAPressioneESC) << p.Texto.toStdString();
    EXPECT_EQ(indicador->chamadas, c.carrega ? QStringList({"mostra", "fecha"}) : QStringList());
    // An item never cancelled holds null in this column, not false, so the null is turned into a
    // text that can be compared.
    EXPECT_EQ(Texto("select coalesce(statusatualizado::text, 'null') from produtovenda where codvenda = :codvenda",
                    {{"codvenda", codvenda}}),
              c.status);
  }
}

// The kiosk taking a unit from an item: only an item of an imported comanda asks the administrator.
TEST_F(Cancelamento, TheKioskAsksConsentOnlyForAComandaItem)
{
  Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  // No condition is needed: the sale just opened has the only item.
  const int seq = Texto("select sequencia from produtovenda").toInt();
  // Each row asks the same question on one shared sale; the function only answers whether the
  // kiosk may go on.
  const struct {
    const char* nome;
    bool comanda;
    // A key no item has (seq + 1000) is let through without a consent, since there is no comanda
    // item to protect.
    int sequencia;
    std::optional<bv::ui::RespostaAutorizacao> consentimento;
    bool esperado;
    size_t pedidos;
  } casos[] = {
      {"a typed item", false, seq, std::nullopt, true, 0},
      {"no such item", true, seq + 1000, std::nullopt, true, 0},
      {"a comanda item, consent refused", true, seq, std::nullopt, false, 1},
      {"a comanda item, consent given", true, seq, bv::ui::RespostaAutorizacao{false, 5, "x", {}}, true, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Turns the one item into a comanda's or back into a typed one, so that the rows do not depend
    // on their order.
    Executa(c.comanda ? "update produtovenda set codpedidocomanda = 77"
                      : "update produtovenda set codpedidocomanda = null");
    // The presenter serves all rows here, so the consents seen must be cleared for the count to be
    // this row's.
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes = {c.consentimento};
    EXPECT_EQ(PDV::AutorizaCancelamentoItemAutoAtendimento(c.sequencia), c.esperado);
    EXPECT_EQ(presenter->autorizacoesVistas.size(), c.pedidos);
  }
  EXPECT_EQ(Texto("select count(*) from produtovenda where statusatualizado"), "0") << "nothing cancelled";
}

TEST_F(Cancelamento, AFailedStockGiveBackLeavesTheItemAsItWasAndIsReported)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2*7890000000017", "ENTER"));
  // Makes any update of a product fail inside the database. It is created after the sale, because
  // selling the item updates the stock as well.
  Executa("create or replace function falha_estoque() returns trigger language plpgsql as $$ begin raise "
          "exception 'estoque bloqueado'; end $$; create trigger falha_estoque before update on produto for "
          "each row execute function falha_estoque()");
  presenter->vistos.clear();
  JanelaResponde(1, "errado");
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  PDV::CancelaItem(0);
  bv::app::SetIndicadorCarregando(anterior);
  EXPECT_EQ(indicador->chamadas, QStringList({"mostra", "fecha"})) << "the loading window closed after the failure too";
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Impossível Cancelar o Item!")});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC}) << "one button";
  // The item's mark and its stock stand or fall together: item 1 still has its 2 units, 2 x 18.90
  // = 37.80.
  EXPECT_EQ(Itens(codvenda), QStringList{"1 x 2 = 37.8"}) << "not marked cancelled with its stock still out";
  // 100 less the two units sold, untouched by the failed attempt.
  EXPECT_EQ(Estoque(1), "98");
  // The operator reads a general sentence; the routine's name and the database's own message go to
  // the log.
  EXPECT_TRUE(Log().contains("PDV.CancelaItemVenda")) << Log().toStdString();
  EXPECT_TRUE(Log().contains("estoque bloqueado"));

  // With the obstacle gone the same item can be cancelled, so the failure left nothing half done:
  // 98 + 2 = 100.
  Executa("drop trigger falha_estoque on produto");
  presenter->vistos.clear();
  JanelaResponde(1, "agora sim");
  PDV::CancelaItem(0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Item Cancelado Com Sucesso!"});
  EXPECT_EQ(Estoque(1), "100");
}

TEST_F(Cancelamento, TheOpenSaleTakesTheRouteOfItsTill)
{
  const QString pergunta = QStringLiteral("Deseja Realmente Cancelar Esta Venda?");
  const QString livre = QStringLiteral("Acesse o Menu CTRL + M Para Realizar o Cancelamento da Venda Desejada!");
  // The rows walk through the checks in order: consent, question, order route, contingency, and
  // SEFAZ last.
  const struct {
    const char* nome;
    const char* sql;
    bool quiosque;
    bool sim;          // the answer to the question
    // Asked before the question: when refused, the list of messages stays empty.
    bool consente;     // the administrator's answer, when asked
    int cstat;         // SEFAZ's answer to the voiding
    // True means a route was taken, not that the sale is gone: the refused voiding returns true
    // and the till remains "Em Venda".
    bool resultado;
    const char* rota;  // "sefaz": the number voided at SEFAZ; "contingencia": voided on the till; or the hook
    const char* caixa; // the till's status afterwards
    // Texts in the order shown; at SEFAZ one more follows, which is checked by its start.
    QStringList mensagens; // then SEFAZ's answer to a voiding
  } casos[] = {
      {"voided at SEFAZ", nullptr, false, true, false, 102, true, "sefaz", "Livre", {pergunta}},
      {"voiding refused", nullptr, false, true, false, 241, true, "sefaz", "Em Venda", {pergunta}},
      {"question refused", nullptr, false, false, false, 102, false, "", "Em Venda", {pergunta}},
      {"consent refused", "update configuracao set cancelamentosenha = true", false, true, false, 102, false, "",
       "Em Venda", {}},
      {"consent given", "update configuracao set cancelamentosenha = true", false, true, true, 102, true, "sefaz",
       "Livre", {pergunta}},
      {"kiosk: no question and no consent", "update configuracao set cancelamentosenha = true", true, false, false,
       102, true, "sefaz", "Livre", {}},
      {"every sale an order", "update configuracao2 set fecharsemprecomopedido = true", false, true, false, 102,
       true, "CancelaPedido", "Em Venda", {pergunta}},
      {"contingency", "update caixa set emcontigencia = true", false, true, false, 102, true, "contingencia",
       "Livre", {pergunta}},
      // The order route first: an order till in contingency voids no number.
      {"every sale an order, in contingency",
       "update configuracao2 set fecharsemprecomopedido = true; update caixa set emcontigencia = true", false, true,
       false, 102, true, "CancelaPedido", "Em Venda", {pergunta}},
      {"free till", "update caixa set status = 'Livre'", false, true, false, 102, true, "", "Livre",
       {pergunta, livre}},
      {"free kiosk till goes on", "update caixa set status = 'Livre'", true, true, false, 102, true, "sefaz",
       "Livre", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A new database state and presenter for each row, undone by the TearDown at the end of the
    // loop.
    SetUp();
    const int codvenda = Inicia();
    // Local to the row; TearDown empties the hook that refers to it before the row ends.
    QStringList chamadas;
    // Stands in for the order routine and only notes the sale. It changes no table, which is why
    // the till stays "Em Venda" on that route.
    G::CancelaPedido = [&](int v) { chamadas << QStringLiteral("CancelaPedido %1").arg(v); };
    estacao->Sefaz().CStatInutilizacao = c.cstat;
    // The reason typed for the voiding; rows that never ask for it simply leave it unused.
    presenter->campos.push_back(kJustificativa);
    if (c.sql) Executa(QString::fromUtf8(c.sql));
    // Set explicitly for each row, true only where the row's own statement names it.
    Liga("configuracao", "cancelamentosenha", c.sql && QString(c.sql).contains("cancelamentosenha") ? "true" : "false");
    Quiosque(c.quiosque);
    presenter->vistos.clear();
    presenter->respostas[pergunta] = c.sim;
    presenter->autorizacoes = {c.consente ? std::optional(bv::ui::RespostaAutorizacao{false, 5, "x", {}})
                                          : std::nullopt};
    EXPECT_EQ(PDV::CancelaVenda(), c.resultado);
    const QString rota = QString::fromUtf8(c.rota);
    const bool sefaz = rota == QLatin1String("sefaz");
    const QStringList textos = presenter->Textos();
    // Only as many texts as the row lists are compared here; the next check allows exactly one
    // more, and only on the SEFAZ route.
    EXPECT_EQ(textos.mid(0, c.mensagens.size()), c.mensagens) << textos.join('|').toStdString();
    EXPECT_EQ(textos.size(), c.mensagens.size() + (sefaz ? 1 : 0)) << textos.join('|').toStdString();
    // The question defaults to "Não"; the free till's pointer to Ctrl+M has one key.
    for (const auto& p : presenter->vistos)
      if (p.Texto == pergunta || p.Texto == livre)
        EXPECT_EQ(p.Tipo, p.Texto == pergunta ? bv::TANaoSim : bv::TAPressioneESC) << p.Texto.toStdString();
    if (sefaz) {
      // SEFAZ's answer: the voiding's status, or the refusal.
      const QString resposta = c.cstat == 102 ? QStringLiteral("102 - ") : QStringLiteral("Rejeição: ");
      EXPECT_TRUE(textos.last().startsWith(resposta)) << textos.last().toStdString();
    }
    // The query comes first: a number is voided only after SEFAZ has been asked whether it holds a
    // document of it. The other routes call no service at all.
    const QStringList servicos =
        sefaz ? QStringList{"NFeConsultaProtocolo4", "NFeInutilizacao4"} : QStringList{};
    EXPECT_EQ(estacao->Servicos(), servicos);
    const QStringList pedido =
        rota == QLatin1String("CancelaPedido") ? QStringList{QStringLiteral("CancelaPedido %1").arg(codvenda)} : QStringList{};
    EXPECT_EQ(chamadas, pedido);
    // The aggregate always yields one row, so a sale without a document record reads as empty
    // text.
    const QString nfce = Texto("select coalesce(max(status), '') from nfce where codvenda = :codvenda",
                               {{"codvenda", codvenda}});
    // A refused voiding leaves the status empty; contingency writes its own status without any
    // call to SEFAZ.
    EXPECT_EQ(nfce, sefaz && c.cstat == 102           ? QStringLiteral("Inutilizada")
                    : rota == QLatin1String("contingencia") ? QStringLiteral("Contingência Inut.")
                                                            : QString());
    EXPECT_EQ(Texto("select status from caixa"), c.caixa);
    TearDown();
  }
}

// F6 on the open sale voids its number at SEFAZ once SEFAZ says it holds no document of it: the stock
// given back, the sale kept as voided, the till freed. Refused, a document SEFAZ holds, or a route whose
// routine is missing: the operator is told and the sale stays as it was.
TEST_F(Cancelamento, F6VoidsTheSalesNumberAtSefaz)
{
  const QString pergunta = QStringLiteral("Deseja Realmente Cancelar Esta Venda?");
  const struct {
    const char* nome;
    const char* sql; // run after the sale got its item
    int cstat;       // SEFAZ's answer to the voiding
    // The number must then not be voided, although the fake would accept it with 102.
    bool conhecida;  // SEFAZ's query says it holds a document of the sale (denied)
    bool cancelada;
    const char* resposta; // the start of the message after the question
    // In the order called; the absence of the second service is what proves that no voiding was
    // tried.
    QStringList servicos;
  } casos[] = {
      {"voided", nullptr, 102, false, true, "102 - ", {"NFeConsultaProtocolo4", "NFeInutilizacao4"}},
      {"voiding refused", nullptr, 241, false, false, "Rejeição: ", {"NFeConsultaProtocolo4", "NFeInutilizacao4"}},
      {"SEFAZ holds its document", nullptr, 102, true, false, "Impossível Inutilizar NFC-e: a SEFAZ Informa 110",
       {"NFeConsultaProtocolo4"}},
      {"every sale an order, no order routine", "update configuracao2 set fecharsemprecomopedido = true", 102, false,
       false, "Função Não Disponível!", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    const int codvenda = Inicia();
    ASSERT_TRUE(PDV::PesquisaProduto("3*7890000000017", "ENTER"));
    ASSERT_EQ(Estoque(1), "97");
    if (c.sql) Executa(QString::fromUtf8(c.sql));
    // The row's statement went straight to the tables, so settings and till are both read again
    // before the key is pressed.
    RelerConfiguracao();
    RelerCaixa();
    estacao->Sefaz().CStatInutilizacao = c.cstat;
    if (c.conhecida) {
      // The sale's row names a key SEFAZ received and denied.
      const QString chave = Chave(41);
      // The status is left empty: the till knows the key but not yet what SEFAZ decided on it.
      Executa("insert into nfce (codvenda, chnfe, status) values (:codvenda, :chave, '')",
              {{"codvenda", codvenda}, {"chave", chave}});
      // The fake holds the key and its next scenario answers the query with 110, so the till
      // learns of the denial only through the query.
      estacao->Sefaz().chaves.Add(chave);
      estacao->Sefaz().Cenario(bvtest::fakes::CenarioSefaz::Consulta110);
    }
    presenter->vistos.clear();
    presenter->respostas[pergunta] = true;
    presenter->campos.push_back(kJustificativa);
    // Through the key handler, so that the way from F6 to the cancellation is tested too.
    TPrincipalRegras::TeclaPressionada(Qt::Key_F6, Qt::NoModifier);
    const QStringList textos = presenter->Textos();
    // A denial learnt by the query is final: told, the sale undone and the till free.
    ASSERT_EQ(textos.size(), c.conhecida ? 3 : 2) << textos.join('|').toStdString();
    // The question comes first in every row, also where the order routine turns out to be missing.
    EXPECT_EQ(textos[0], pergunta);
    EXPECT_TRUE(textos[1].startsWith(QString::fromUtf8(c.resposta))) << textos[1].toStdString();
    if (c.conhecida)
      EXPECT_TRUE(textos[2].startsWith(QStringLiteral("A SEFAZ Denegou a NFC-e nº ")) &&
                  textos[2].contains(QStringLiteral(" da Venda %1 (110 - Uso Denegado)").arg(codvenda)))
          << textos[2].toStdString();
    // A document found by the query ends the attempt after one call; the missing order routine
    // ends it before any.
    EXPECT_EQ(estacao->Servicos(), c.servicos);
    EXPECT_EQ(Texto("select coalesce(max(status), '') from nfce where codvenda = :codvenda",
                    {{"codvenda", codvenda}}),
              c.cancelada ? "Inutilizada" : c.conhecida ? "Denegada" : "");
    // Voided and denied both give the three units back, 97 + 3 = 100; after a refusal or a missing
    // routine they stay with the sale.
    EXPECT_EQ(Estoque(1), c.cancelada || c.conhecida ? "100" : "97");
    EXPECT_EQ(Texto("select status from caixa"), c.cancelada || c.conhecida ? "Livre" : "Em Venda");
    // The typed reason is looked for on the sale only when the voiding was accepted.
    if (c.cancelada) {
      EXPECT_EQ(Texto("select justificativacancelamento from venda where codvenda = :codvenda",
                      {{"codvenda", codvenda}}),
                kJustificativa);
    }
    TearDown();
  }
}

// The item-cancellation, seller, item-values and price-list windows, while they are not part of the
// program: each answers and the routine ends without a change.
TEST_F(Cancelamento, TillWindowsThatAreMissingAnswer)
{
  const QString indisponivel = QStringLiteral("Função Não Disponível!");
  // Queues one answer, good for a single window: it marks the window as unavailable and returns
  // false, as a cancelled one does. It must be called again before each step.
  const auto semJanela = [this] {
    presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
      dynamic_cast<TPedidoJanelaPDV&>(p).Indisponivel = true;
      return false;
    });
  };
  // This setting makes the opening of a sale ask for the seller, so the answer is queued before
  // Inicia.
  Liga("configuracao", "informavendedorcupomfiscal");
  semJanela();
  const int codvenda = Inicia();
  EXPECT_EQ(presenter->Textos(), QStringList{indisponivel}) << "the seller choice";
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));

  presenter->vistos.clear();
  semJanela();
  // The item window is reported as unavailable and the item sold above stays in the sale.
  TPrincipalRegras::TeclaPressionada(Qt::Key_F11, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{indisponivel});
  EXPECT_EQ(Itens(codvenda).size(), 1);

  Liga("configuracao2", "pdvinformavaloresproduto");
  presenter->vistos.clear();
  semJanela();
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{indisponivel}) << "the item values";
  // Switched off again, so that the next search reaches the price list and not this window.
  Liga("configuracao2", "pdvinformavaloresproduto", "false");

  // Deleted before it is inserted, so that a row left from elsewhere cannot stand beside the new
  // one.
  Executa("delete from config where chave = 'pdv' and nome = 'selecionaprecoproduto';"
          "insert into config (chave, nome, identificador, conteudo) values ('pdv', 'selecionaprecoproduto', '', 'True')");
  presenter->vistos.clear();
  semJanela();
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{indisponivel}) << "the price list, not also \"Operação Cancelada\"";
  // No answer is queued this time: the window is there but cancelled, and the text must differ
  // from that of a missing window.
  presenter->vistos.clear();
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{"Operação Cancelada"}) << "a window the operator cancelled";
  // Neither the missing windows nor the cancelled one added product 2.
  EXPECT_EQ(Itens(codvenda).size(), 1);
  // Removed by the test itself, since this fixture's TearDown does not touch the row and a later
  // search would ask for a price again.
  Executa("delete from config where chave = 'pdv' and nome = 'selecionaprecoproduto'");
}

TEST_F(Cancelamento, F11AndF6ReachTheCancellations)
{
  // No sale is open yet: F11 stops at once with a message, while F6 still asks its question.
  TPrincipalRegras::TeclaPressionada(Qt::Key_F11, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{"Cancelamento de Item Permitido Somente Em Venda Aberta"});
  presenter->vistos.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F6, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{"Deseja Realmente Cancelar Esta Venda?"});

  // With a sale open, the same key goes through the window to the item.
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  presenter->vistos.clear();
  JanelaResponde(1, "teclado");
  TPrincipalRegras::TeclaPressionada(Qt::Key_F11, Qt::NoModifier);
  EXPECT_EQ(presenter->Textos(), QStringList{"Item Cancelado Com Sucesso!"});
  EXPECT_TRUE(Itens(codvenda).isEmpty());
}

// A sale issued online and cancelled from the sales viewer keeps as its document the one SEFAZ then holds:
// the authorised document and the processed cancellation event, which the event's schema takes.
TEST_F(Cancelamento, ASaleCancelledFromTheViewerKeepsTheCancellationEvent)
{
  // Makes the fake remember the cancellation, so that a query made after the event answers with
  // it.
  estacao->Sefaz().LembraCancelamentos = true;
  // Switches the fake back when the body is left, also when an ASSERT returns early. The station
  // it refers to is destroyed later, in TearDown.
  struct Volta {
    bvtest::EstacaoFiscal& e;
    ~Volta() { e.Sefaz().LembraCancelamentos = false; }
  } volta{*estacao};
  const int codvenda = VendaEmDinheiro(10);
  estacao->Emite(codvenda);
  ASSERT_EQ(Texto("select status from nfce where codvenda = :codvenda", {{"codvenda", codvenda}}),
            "Transmitida");

  TVisualizarVendasRegras r;
  r.Mostrado();
  // The index of the sale's row in the viewer's list; the check that follows keeps a negative one
  // from being used.
  const int linha = r.AtualizaLista(codvenda);
  ASSERT_GE(linha, 0);
  presenter->vistos.clear();
  presenter->campos.push_back(kJustificativa);
  r.Cancelar(linha);
  EXPECT_EQ(Texto("select status from nfce where codvenda = :codvenda", {{"codvenda", codvenda}}),
            "Cancelada")
      << presenter->Textos().join('|').toStdString();
  // The query follows the event, so the document kept afterwards can include the cancellation.
  EXPECT_EQ(estacao->Servicos(), (QStringList{"NFeStatusServico4", "NFeRecepcaoEvento4", "NFeConsultaProtocolo4"}));

  // The highest code is the document stored last; its bytes are converted to text as UTF-8.
  const QByteArray xml = Texto("select convert_from(arquivoxml, 'UTF8') from xmlvenda where codvenda = "
                               ":codvenda order by codxmlvenda desc limit 1",
                               {{"codvenda", codvenda}})
                             .toUtf8();
  // The event must stand after the signed document. If its opening tag is missing, the index is -1
  // and the check below fails as well.
  const qsizetype inicio = xml.indexOf("<procEventoNFe"), fim = xml.indexOf("</procEventoNFe>");
  ASSERT_TRUE(inicio > xml.indexOf("</NFe>") && fim > inicio) << xml.constData();
  const QString arquivo = pasta + QStringLiteral("evento-cancelamento.xml");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // 16 is the length of the closing tag, so the piece cut out includes it.
  f.write(xml.mid(inicio, fim + 16 - inicio));
  // Closed before the other process opens it; otherwise part of the text could still be in the
  // buffer.
  f.close();
  QProcess xmllint;
  xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                            bvtest::PastaEsquemasNFe() + QStringLiteral("/procEventoCancNFe_v1.00.xsd"),
                                            arquivo});
  // False also when the program cannot be started, hence the hint at the package.
  ASSERT_TRUE(xmllint.waitForFinished(60000)) << "xmllint is needed (libxml2-utils)";
  EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().constData();
}

// The viewer's "Transmitir" asks before printing in the kind the setting names: "Não" first when it says so.
TEST_F(Cancelamento, TheViewersSendingAsksToPrintInTheKindItsSettingNames)
{
  const QString pergunta = QStringLiteral("Imprimir NFC-e?");
  for (const bool naoPrimeiro : {false, true}) {
    SCOPED_TRACE(naoPrimeiro);
    // The first setting turns the question on; the second decides which answer is offered first.
    Executa("update configuracao set pdvperguntaimprimircupom = true, pdvperguntaimprimirdiretononao = :n",
            {{"n", naoPrimeiro}});
    RelerConfiguracao();
    const int codvenda = VendaEmDinheiro(18.90);
    // Brings the sale's total in line with the 18.90 paid.
    Executa("update venda set valortotalnf = 18.90 where codvenda = :codvenda", {{"codvenda", codvenda}});
    TVisualizarVendasRegras r;
    // The sale has not been sent yet, so the list is asked for all statuses.
    r.FiltroStatus = QStringLiteral("Todos");
    r.Mostrado();
    const int linha = r.AtualizaLista(codvenda);
    ASSERT_EQ(r.Linhas.at(size_t(linha)).Codvenda, codvenda);
    presenter->vistos.clear();
    presenter->respostas[pergunta] = false;
    r.Transmitir(linha);
    EXPECT_EQ(Texto("select status from nfce where codvenda = :codvenda", {{"codvenda", codvenda}}),
              "Transmitida")
        << presenter->Textos().join('|').toStdString();
    ASSERT_EQ(presenter->Textos(), QStringList{pergunta});
    // Same question and same answer in both rounds; only the kind of message changes with the
    // setting.
    EXPECT_EQ(presenter->vistos.back().Tipo, naoPrimeiro ? TANaoSim : TASimNao);
    EXPECT_TRUE(estacao->cups.Trabalhos(0).isEmpty()) << "answered no: nothing printed";
    // Both rounds share one fixture, so the till is freed for the next sale.
    PDV::LiberaCaixa();
  }
}

// The card client and the PSP confirming every reversal; what each was asked, in one list.
std::unique_ptr<TRespostaTEF> Confirma(QStringList& pedidos, const QString& peer, int cod)
{
  // Peer and payment code become one entry such as "tef7". Both peers write to the same list,
  // which keeps their order.
  pedidos << peer + QString::number(cod);
  auto r = std::make_unique<TRespostaTEF>();
  r->Sucesso = true;
  r->E2E = QStringLiteral("E1234567820261217");
  // Derived from the payment's code, so that each reversal can be matched to its line: 7 becomes
  // 907 and 8 becomes 908.
  r->Codrespostatef = 900 + cod;
  return r;
}
// Card client that records reversals only; its payments return an empty answer, as the test never
// pays through it.
class TefEstorno final : public ibvTefApi {
public:
  explicit TefEstorno(QStringList& p) : pedidos(p) {}
  // A reference to the test's list, which must outlive this object.
  QStringList& pedidos;
  bool Inicializa() override { return true; }
  void FuncoesAdministrativas() override {}
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(const TFormaPagamento&, double, const QString&) override
  {
    return std::make_unique<TRespostaTEF>();
  }
  std::unique_ptr<TRespostaTEF> RecargaCelular() override { return std::make_unique<TRespostaTEF>(); }
  std::unique_ptr<TRespostaTEF> Cancelamento(int cod) override { return Confirma(pedidos, QStringLiteral("tef"), cod); }
};
// The PIX counterpart of the card client, writing to the same kind of list.
class PixEstorno final : public ibvPixCD {
public:
  explicit PixEstorno(QStringList& p) : pedidos(p) {}
  QStringList& pedidos;
  void Inicializa() override {}
  // Reports itself as active, so that the PIX line can be reversed.
  bool Ativo() override { return true; }
  std::unique_ptr<TRespostaTEF> EfetuaPagamento(double) override { return std::make_unique<TRespostaTEF>(); }
  std::unique_ptr<TRespostaTEF> EstornarPagamento(int cod) override { return Confirma(pedidos, QStringLiteral("pix"), cod); }
};

// The viewer's "Cancelar" of an authorised NFC-e: SEFAZ registers the event (135), and only then the
// card and PIX lines are reversed at their peers and marked.
TEST_F(Cancelamento, TheViewerCancelsAtSefazAndThenReversesTheCardAndPix)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  Executa("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro') on conflict do "
          "nothing");
  // 20.00 paid with 1.10 change covers the 18.90 of the item.
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
          "cancelado) values (:codvenda, 1, 'Dinheiro', 20, 1.10, '007', false)",
          {{"codvenda", codvenda}});
  // Issued while the sale has only its cash line; the card and PIX lines are added after that.
  estacao->Emite(codvenda);
  PDV::LiberaCaixa();
  // The lines a card and a PIX payment leave (the document carried the cash line).
  Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, "
          "ecf, cancelado, tef, pixpsp, nsu, codrespostatef) values "
          "(:codvenda, 1, 'Cartão Débito', 10, 0, '007', false, true, false, '123456', 7), "
          "(:codvenda, 1, 'PIX', 8.9, 0, '007', false, false, true, null, 8)",
          {{"codvenda", codvenda}});
  // One list for both peers, so that their order can be compared too.
  QStringList pedidos;
  // Given to the till's station, not to the fiscal one of this fixture.
  Caixa::estacao->TefTeste = std::make_shared<TefEstorno>(pedidos);
  Caixa::estacao->PixTeste = std::make_shared<PixEstorno>(pedidos);
  TVisualizarVendasRegras r;
  r.FiltroStatus = QStringLiteral("Todos");
  r.Mostrado();
  const int linha = r.AtualizaLista(codvenda);
  ASSERT_EQ(r.Linhas.at(size_t(linha)).Codvenda, codvenda);
  presenter->vistos.clear();
  presenter->campos.push_back(kJustificativa);
  r.Cancelar(linha);
  EXPECT_EQ(
      Texto("select status || '/' || cstat from nfce where codvenda = :codvenda", {{"codvenda", codvenda}}),
      "Cancelada/135");
  // Only the two electronic lines are sent out, each with the code of its own payment; the cash
  // line asks nobody.
  EXPECT_EQ(pedidos, (QStringList{QStringLiteral("tef7"), QStringLiteral("pix8")}));
  // In the order of the payment lines: cash without a reversal reads 0, then the card's and the
  // PIX's.
  EXPECT_EQ(Texto("select string_agg(coalesce(codrespostatefcancelamento, 0)::text, ' ' order by "
                  "codpgtomovimentoecf) from pgtomovimentoecf where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "0 907 908");
  const QStringList textos = presenter->Textos();
  // SEFAZ's answer comes first, then one text on the reversals, which opens with the card line.
  ASSERT_EQ(textos.size(), 2) << textos.join('|').toStdString();
  EXPECT_TRUE(textos[0].startsWith(QStringLiteral("135 - "))) << textos[0].toStdString();
  EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Estorno do Pagamento Cartão Débito R$ 10,00 (NSU 123456)")));
  // Both peers refer to the local list, so the station lets go of them before the list ends.
  Caixa::estacao->TefTeste.reset();
  Caixa::estacao->PixTeste.reset();
}

// SEFAZ answering with a fault of its server, or losing its answers, on the roads that void or cancel: F6, the
// viewer's "Cancelar" and "Inutilizar". The operator reads what became of the call in a Portuguese sentence,
// never SEFAZ's envelope or page, which the error log keeps; the sale stays as it was.
TEST_F(Cancelamento, SefazsServerFaultOnTheCancellationRoadsIsToldInPortuguese)
{
  const QString pergunta = QStringLiteral("Deseja Realmente Cancelar Esta Venda?");
  // Three ways to fail, each run on three roads: nine cases with the same expectations.
  const struct {
    bvtest::fakes::CenarioSefaz cenario;
    QString frase;     // the whole sentence, or its start when its answers are lost
    const char* bruto; // what the log keeps of SEFAZ's answer; nullptr: its answers lost
  } falhas[] = {
      {bvtest::fakes::CenarioSefaz::FalhaSoap,
       QStringLiteral("A SEFAZ respondeu com uma falha do seu servidor (soap:Receiver: Servidor indisponível)"),
       "<soap:Fault>"},
      {bvtest::fakes::CenarioSefaz::PaginaHtml500,
       QStringLiteral("A SEFAZ respondeu com o erro HTTP 500 do seu servidor (500 - Erro interno do servidor)"),
       "<h1>500 - Erro interno do servidor</h1>"},
      {bvtest::fakes::CenarioSefaz::Normal, QStringLiteral("Não foi possível comunicar com a SEFAZ: "), nullptr},
  };
  enum class Rota { F6, Cancelar, Inutilizar };
  const struct {
    const char* nome;
    // F6 works on the open sale; the two viewer roads need a sale already issued.
    Rota rota;
    const char* inicio; // the start of the operator's last text
    const char* status; // the sale's NFC-e status, before and after
  } rotas[] = {
      {"F6", Rota::F6, "Não Foi Possível Confirmar na SEFAZ Que a NFC-e Não Foi Autorizada, Nada Foi Inutilizado: ",
       ""},
      {"the viewer's Cancelar", Rota::Cancelar, "A NFC-e Não Foi Cancelada: ", "Transmitida"},
      {"the viewer's Inutilizar", Rota::Inutilizar,
       "Não Foi Possível Confirmar na SEFAZ Que a NFC-e Não Foi Autorizada, Nada Foi Inutilizado: ", "Contingência"},
  };
  for (const auto& f : falhas) {
    for (const auto& r : rotas) {
      SCOPED_TRACE(f.frase.toStdString() + " | " + r.nome);
      // Each pair starts from its own database state, folder and fake SEFAZ.
      SetUp();
      const int codvenda = Inicia();
      ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
      if (r.rota != Rota::F6) {
        Executa("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro') on conflict do "
                "nothing");
        Executa("insert into pgtomovimentoecf (codvenda, codformapagamento, formapagamento, valorpago, troco, ecf, "
                "cancelado) values (:codvenda, 1, 'Dinheiro', 20, 1.10, '007', false)",
                {{"codvenda", codvenda}});
        // The second argument is true only for the voiding road, whose sale has to end up in
        // "Contingência"; the other is authorised as "Transmitida".
        estacao->Emite(codvenda, r.rota == Rota::Inutilizar);
        PDV::LiberaCaixa();
        RelerCaixa();
      }
      // Used before and after the attempt, so that both readings compare the same thing.
      const QString nfce = QStringLiteral("select coalesce(max(status), '') from nfce where codvenda = :codvenda");
      ASSERT_EQ(Texto(nfce, {{"codvenda", codvenda}}), QString::fromUtf8(r.status));
      // Drops what issuing the sale may have logged; what is found below comes from the failing
      // call.
      QFile::remove(pasta + QStringLiteral("pdv.log"));
      // Set only now, because issuing the sale above needs a SEFAZ that answers.
      estacao->Sefaz().Cenario(f.cenario);
      // In this case the scenario itself is normal and the answers of the four services are
      // withheld.
      if (!f.bruto)
        estacao->Sefaz().ServicosSemResposta({"NFeStatusServico4", "NFeConsultaProtocolo4", "NFeRecepcaoEvento4",
                                              "NFeInutilizacao4"});
      presenter->vistos.clear();
      presenter->campos.push_back(kJustificativa);
      if (r.rota == Rota::F6) {
        presenter->respostas[pergunta] = true;
        TPrincipalRegras::TeclaPressionada(Qt::Key_F6, Qt::NoModifier);
      } else {
        TVisualizarVendasRegras v;
        // The roads start from different statuses, so the filter must not hide either sale.
        v.FiltroStatus = QStringLiteral("Todos");
        v.Mostrado();
        const int linha = v.AtualizaLista(codvenda);
        ASSERT_EQ(v.Linhas.at(size_t(linha)).Codvenda, codvenda);
        if (r.rota == Rota::Cancelar) v.Cancelar(linha);
        else v.Inutilizar(linha);
      }
      const QStringList textos = presenter->Textos();
      ASSERT_FALSE(textos.isEmpty());
      // With an answer in hand the whole sentence is known; with lost answers the rest of it
      // varies, so only its start is compared.
      if (f.bruto) {
        EXPECT_EQ(textos.last(), QString::fromUtf8(r.inicio) + f.frase) << textos.join('|').toStdString();
        EXPECT_TRUE(Log().contains(QString::fromUtf8(f.bruto))) << Log().toStdString();
      } else {
        EXPECT_TRUE(textos.last().startsWith(QString::fromUtf8(r.inicio) + f.frase)) << textos.join('|').toStdString();
      }
      // A single "<" in any text would mean that a piece of the envelope or page reached the
      // operator.
      for (const QString& t : textos) EXPECT_FALSE(t.contains(u'<')) << t.toStdString();
      // The same status as before the attempt: a failed call must not change the document.
      EXPECT_EQ(Texto(nfce, {{"codvenda", codvenda}}), QString::fromUtf8(r.status));
      TearDown();
    }
  }
}

} // namespace

} // namespace test_cancelamento
