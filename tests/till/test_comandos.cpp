// The till's other commands without their windows: the setting or consent each checks, the window it asks
// for, and what it does afterwards; leaving the program; the last sale printed again.
#include "ambiente_caixa.h"
#include "fiscal/nfce/ubvNFeSessao.h"
#include "frame/bvGanchos.h"
#include "frame/uDMModulos.h"
#include "platform/db/Query.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestFalhaBanco.h"
#include "till/uDialogosItemRegras.h"
#include "till/uPDVJanelas.h"
#include "till/uPrincipalRegras.h"
#include "till/uReimprimirGerencialRegras.h"

#include <QFile>

#include <functional>
#include <optional>

namespace test_comandos {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using Comandos = bvtest::AmbienteCaixa;
// The main window's logo reads only the station's settings: the shop without the data module.
using ComandosEstacao = bvtest::EstacaoLoja;

// The tests compare these texts whole with what the presenter showed, so a changed word or accent
// in the till's message fails them.
const QString kIndisponivel = QString::fromUtf8("Função Não Disponível!");
const QString kNaoLivre = QString::fromUtf8("Caixa Não Está Livre!");

// Answers a consent request as user 5. The default password is the one the tests expect to be
// accepted; a refusal is made by passing another, such as "errada". The 5 comes back as codusuario
// in operacaoadm, so the expected rows further down end in "|5".
bv::ui::RespostaAutorizacao Admin(const char* senha = "x")
{
  return bv::ui::RespostaAutorizacao{false, 5, QString::fromLatin1(senha), {}};
}

// Each gate: its setting or its consent, the window it asks for, and one operacaoadm row for each consent
// given (the gate's operation, the window, the till, who consented); none for a refusal or a cancel.
TEST_F(Comandos, EachRoutineChecksItsSettingOrConsentThenAsksForItsWindow)
{
  // One row per command. A row with a setting goes through the loop twice, off and then on; a row
  // with a null campo goes through once, because there is nothing to switch.
  const struct {
    const char* nome;
    std::function<void()> rotina;
    const char* tabela; // the setting that asks the administrator's consent; null: none
    const char* campo;
    bool sempre; // the consent is always asked
    // The two cancellations have a null window: with no sale and no item to cancel, only the
    // consent and its row can be observed.
    const char* janela; // null: none asked for
    // Null just where no pass of the row asks for a consent, since the text is read only when one
    // was asked and given.
    const char* operacao; // what the consent's row records
  } casos[] = {
      {"Ctrl+D", [] { PDV::AbreDescontoAcrescimoItem(); }, "configuracao", "descontoacrescitemcomsenha",
       false, "TFDescAcrescProduto", "Desconto / Acréscimo de Item"},
      {"Ctrl+I", [] { PDV::AbreImportacaoItensCupomAnterior(); }, "configuracao", "senhaimportaritenspdv",
       false, "TFItensImportarCupomAnterior", "Importação de Itens de Cupom Anterior"},
      {"Ctrl+C", [] { PDV::AbreConfiguracaoCor(); }, nullptr, nullptr, true, "TFConfiguraCor",
       "Configuração de Cores"},
      {"F7", [] { PDV::AbreConsultaCodigo(); }, nullptr, nullptr, false, "TFConsultaCodigo", nullptr},
      {"F8", [] { PDV::AbreConsultaProduto(); }, "configuracao", "pdvsolicitarsenhapesquisaf8", false,
       "TFConsulta", "Consulta de Produto"},
      {"Ctrl+L", [] { PDV::AbreConsultaCliente(); }, nullptr, nullptr, false, "TFConsultaCliente", nullptr},
      {"Ctrl+M", [] { PDV::VisualizarVendas(); }, "configuracao2", "pdv_senha_adm_visualizarvendas", false,
       "TFVisualizarVendas", "Visualização de Vendas"},
      {"Ctrl+R", [] { PDV::ReimprimirGerencial(); }, nullptr, nullptr, true, "TFReimprimirGerencial",
       "Reimpressão"},
      {"Ctrl+T", [] { PDV::AbreCupomDeTroca(0); }, nullptr, nullptr, false, "TFCupomDeTroca", nullptr},
      {"F10", [] { PDV::AbreConfiguracaoMinima(true); }, nullptr, nullptr, true, "TFConfiguracao", "Configuração"},
      {"F10 from a login without database", [] { PDV::AbreConfiguracaoMinima(false); }, nullptr, nullptr,
       false, "TFConfiguracao", nullptr},
      {"F6 without a sale", [] { PDV::CancelaVenda(); }, "configuracao", "cancelamentosenha", false, nullptr,
       "Cancelamento de Venda"},
      {"F11 of no item", [] { PDV::CancelaItem(0); }, "configuracao", "cancelamentoitemsenha", false, nullptr,
       "Cancelamento de Item"},
  };
  // All the rows are joined into one text, so a second, unwanted row fails the comparison as
  // surely as a wrong one. concat_ws leaves out null columns: with no sale the text ends at the
  // user, as in "Reimpressão|TFPrincipal|1|5". The coalesce turns an empty table into an empty
  // text.
  const auto registros = [] {
    return Texto("select coalesce(string_agg(concat_ws('|', tipooperacao, formulario, codcaixa, codusuario, "
                 "codvenda), ' / '), '') from operacaoadm");
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The first pass must see the setting off whatever value the row was created with.
    if (c.campo) Liga(c.tabela, c.campo, "false");
    const QStringList janela = c.janela ? QStringList{QString::fromLatin1(c.janela)} : QStringList{};
    // Without its setting (or always asked): allowed, refused (a wrong password) and abandoned.
    const struct {
      const char* passo;
      // An empty optional stands for an operator who leaves the consent window without answering,
      // as opposed to one who answers with a wrong password.
      std::optional<bv::ui::RespostaAutorizacao> resposta;
      bool abre;
    } passos[] = {
        {"allowed", Admin(), true}, {"refused", Admin("errada"), false}, {"abandoned", std::nullopt, false}};
    // The pass with the setting off comes first and relies on the state set just above; the second
    // pass switches it on itself.
    for (int ligado = 0; ligado < 2; ++ligado) {
      if (ligado && !c.campo) break;
      if (ligado) Liga(c.tabela, c.campo);
      // From here on this one flag decides how many requests, which window and which record are
      // expected.
      const bool pede = c.sempre || ligado;
      for (const auto& p : passos) {
        SCOPED_TRACE(testing::Message() << (ligado ? "setting on, " : "setting off, ") << p.passo);
        // Emptied before each call, so that the record compared below can only come from this call
        // and no password attempt is carried over from the pass before.
        Executa("delete from operacaoadm; delete from tentativasenha");
        presenter->janelasVistas.clear();
        presenter->autorizacoesVistas.clear();
        // The answer is queued even when no consent is expected: if the command asked for one by
        // mistake, it would be answered and then counted by the next check.
        presenter->autorizacoes = {p.resposta};
        c.rotina();
        EXPECT_EQ(presenter->autorizacoesVistas.size(), pede ? 1u : 0u);
        // Where no consent is asked the queued answer plays no part, so the window opens in all
        // three passes: F7 opens TFConsultaCodigo even in the one called "refused".
        EXPECT_EQ(presenter->janelasVistas, (!pede || p.abre) ? janela : QStringList{});
        // For F8 with its setting on and the consent given, the text is "Consulta de
        // Produto|TFPrincipal|1|5": operation, window, till, user.
        EXPECT_EQ(registros(), pede && p.abre ? QString::fromUtf8(c.operacao) + QStringLiteral("|TFPrincipal|1|5")
                                              : QString());
        // A command that asked for no consent leaves its answer in the queue, where the next
        // request would take it.
        presenter->autorizacoes.clear();
      }
    }
    // Off again, because the F8 check after the loop queues no answer and expects its window
    // straight away.
    if (c.campo) Liga(c.tabela, c.campo, "false");
  }
  // F8 opens the advanced look-up when the shop uses it.
  Liga("configuracao", "pdvpesquisaf8avancadacodigobarrascomcampo1");
  presenter->janelasVistas.clear();
  PDV::AbreConsultaProduto();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFConsultaProduto2"});
  // F10 hands the configuration screen whether the database is there: from the till yes, from a login
  // without database no.
  for (bool banco : {true, false}) {
    // Stays empty if the window is never asked for, which a plain bool could not tell apart from
    // "no database".
    std::optional<bool> dado;
    presenter->autorizacoes = {Admin()};
    // The queued function runs in the window's place and receives the request the till built, so
    // the test can read what the screen would have been given.
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      // Casting to a reference throws when the request is of another type, so a wrong window fails
      // here instead of giving a meaningless value.
      dado = dynamic_cast<TPedidoJanelaComando&>(p).Banco;
      return true;
    });
    PDV::AbreConfiguracaoMinima(banco);
    ASSERT_TRUE(dado.has_value()) << banco;
    EXPECT_EQ(*dado, banco);
    // Only the call from the till uses up the consent; the one from a login without database
    // leaves it queued.
    presenter->autorizacoes.clear();
  }
  // F10 on an offline till: the short configuration, after the consent; a refused consent opens nothing.
  Executa("update caixa set pdvoffline = true, ip = '10.0.0.9', nomedb = 'loja'");
  // The row was changed directly in the database, so the till has to read it again before it knows
  // it is offline.
  RelerCaixa();
  for (const auto& [resposta, janela] : {std::pair{Admin(), QStringList{"TFConfiguracaoMinima"}},
                                         std::pair{Admin("errada"), QStringList{}}}) {
    presenter->janelasVistas.clear();
    presenter->autorizacoesVistas.clear();
    presenter->autorizacoes = {resposta};
    PDV::AbreConfiguracaoMinima(true);
    // One request in both cases: the refusal stops the command after the consent was asked, not
    // before.
    EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
    EXPECT_EQ(presenter->janelasVistas, janela);
    presenter->autorizacoes.clear();
  }
}

// Shows the order of the checks: an open sale stops the exchange coupon, the reprint and the phone
// top-up with the same message, before any consent, window or hook. The second half, on a freed
// till, follows the top-up through a failing hook and then through none.
TEST_F(Comandos, TheFreeTillCommandsRefuseWhileASaleIsOpen)
{
  const int codvenda = Inicia();
  bool recarga = false;
  // Set while the sale is open only to prove that it is not reached.
  bv::pdv::ganchos::RecargaCelularTEF = [&] { recarga = true; };
  // The unary plus turns each lambda into a plain function pointer; without it the three would
  // have different types and could not share one list.
  for (auto rotina : {+[] { PDV::AbreCupomDeTroca(0); }, +[] { PDV::ReimprimirGerencial(); },
                      +[] { PDV::EfetuaRecargaCelular(); }}) {
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    // A valid consent is at hand, so the refusal can only come from the state of the till.
    presenter->autorizacoes = {Admin()};
    rotina();
    EXPECT_EQ(presenter->Textos(), QStringList{kNaoLivre});
    EXPECT_TRUE(presenter->janelasVistas.isEmpty());
    EXPECT_TRUE(presenter->autorizacoesVistas.empty()) << "the till is checked before the consent";
  }
  EXPECT_FALSE(recarga);
  // The top-up is refused while a sale is open, so the steps below need the till free.
  PDV::LiberaCaixa();
  // A top-up that fails is dropped without a message or a record.
  presenter->vistos.clear();
  // The old log goes first, so that the search below covers only what this top-up wrote.
  QFile::remove(TFuncoesUteis::ArquivoLog());
  // The flag is set before the throw: it proves that the hook ran and that the silence afterwards
  // is the error being dropped, not the command stopping early.
  bv::pdv::ganchos::RecargaCelularTEF = [&] {
    recarga = true;
    throw bv::Exception("TEF fora do ar");
  };
  PDV::EfetuaRecargaCelular();
  EXPECT_TRUE(recarga);
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_FALSE(bvtest::LogDeErros().contains(QStringLiteral("TEF fora do ar"))) << bvtest::LogDeErros().toStdString();
  // Emptying the hook makes the till one without the top-up, and also lets go of a function that
  // refers to this test's local flag.
  bv::pdv::ganchos::RecargaCelularTEF.Esvazia();
  PDV::EfetuaRecargaCelular();
  EXPECT_EQ(presenter->Textos(), QStringList{kIndisponivel}) << "a till without the top-up says so";
  (void)codvenda;
}

// F4, Ctrl+D and Ctrl+I ask a consent by their own settings only: the item cancellation's asks none of
// them. F4 moves the list to the changed item.
TEST_F(Comandos, F4OpensByItsOwnSettingAndMovesToTheChangedItem)
{
  PDV::AbreAlteracaoPreco();
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no sale open: nothing";
  const int codvenda = Inicia();
  // Two items, so that the list has another row to stand on and ending at the first one means
  // something.
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
  // The item cancellation's setting is on and the other two are off: a command that looked at the
  // wrong setting would ask for a consent here.
  Liga("configuracao", "cancelamentoitemsenha");
  Liga("configuracao", "descontoacrescitemcomsenha", "false");
  Liga("configuracao", "senhaimportaritenspdv", "false");
  for (auto rotina : {+[] { PDV::AbreDescontoAcrescimoItem(); }, +[] { PDV::AbreImportacaoItensCupomAnterior(); }}) {
    presenter->janelasVistas.clear();
    presenter->autorizacoesVistas.clear();
    rotina();
    EXPECT_TRUE(presenter->autorizacoesVistas.empty());
    EXPECT_EQ(presenter->janelasVistas.size(), 1);
  }
  // The lowest sequence is read from the table, because the list must end on the stored row and
  // the "1" typed in the window is only what the operator enters.
  const int primeiro =
      Texto("select min(sequencia) from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}})
          .toInt();
  int vendaDaJanela = 0;
  // The window changes the first item's price and stores it.
  presenter->respostas[QString::fromUtf8("Confirma a Alteração do Preço de Venda Do Item Nessa Operação?")] = true;
  // Plays the operator: enters item 1, types 7.25, leaves the price field and stores. The window
  // counts as confirmed only if Gravar says so; an item that is not accepted counts as leaving it.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TAlteraPrecoRegras&>(p);
    vendaDaJanela = j.CodVenda;
    if (!j.SaiItem(QStringLiteral("1"))) return false;
    j.Preco = 7.25;
    j.SaiPreco();
    return j.Gravar() == TFimJanela::Confirmada;
  });
  presenter->autorizacoesVistas.clear();
  PDV::AbreAlteracaoPreco();
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  // Only the last window is compared, since the one opened by the loop above is still in the list.
  EXPECT_EQ(presenter->janelasVistas.last(), "TFAlteraPrecoProdutoVendido");
  EXPECT_EQ(vendaDaJanela, codvenda);
  // This is the sale screen's own dataset and the test does not reopen it, so the row and the
  // price seen below are the work of AbreAlteracaoPreco.
  bv::db::Query& itens = estacao->TelaVenda().ItensVenda;
  EXPECT_EQ(itens.FieldByName(QStringLiteral("sequencia")).AsInteger(), primeiro) << "the list on the changed item";
  EXPECT_EQ(itens.FieldByName(QStringLiteral("valorunitario")).AsFloat(), 7.25) << "the list read again";
}

TEST_F(Comandos, TheItemDiscountRetotalsAndTheItemCheckAnswersForTheWindow)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    EXPECT_EQ(dynamic_cast<TDescAcrescProdutoRegras&>(p).CodVenda, codvenda);
    Executa("update produtovenda set valortotal = 10 where codvenda = :codvenda", {{"codvenda", codvenda}});
    return true;
  });
  PDV::AbreDescontoAcrescimoItem();
  EXPECT_EQ(
      Texto("select valortotalnf from venda where codvenda = :codvenda", {{"codvenda", codvenda}}).toDouble(),
      10.0)
      << "the sale's total follows the item";

  EXPECT_TRUE(PDV::ConferenciaItensVenda(codvenda)) << "the shop does not check";
  // From here the answer depends on the window: with no function queued it counts as left and
  // gives false, with one returning true it gives true.
  Liga("configuracao2", "conferenciaprodutosaofecharvenda");
  presenter->janelasVistas.clear();
  EXPECT_FALSE(PDV::ConferenciaItensVenda(codvenda)) << "window left";
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return true; });
  EXPECT_TRUE(PDV::ConferenciaItensVenda(codvenda));
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFConferenciaItensVenda", "TFConferenciaItensVenda"}));
  // Sale 0 is accepted without a window even with the check switched on.
  EXPECT_TRUE(PDV::ConferenciaItensVenda(0));
}

// Goes through the exits in turn, counting the backups: a "no" and an unconsented exit must leave
// the count as it was, and each exit that goes through with the setting on adds exactly one.
TEST_F(Comandos, LeavingTheProgramAsksThenBacksUpWhenTheShopSaysSo)
{
  const QString pergunta = QStringLiteral("Deseja realmente sair do sistema?");
  int copias = 0;
  bv::pdv::ganchos::EfetuaCopiaSeguranca = [&] { ++copias; };
  Liga("configuracao", "bkpaofecharpdv", "false"); // a new row backs up
  presenter->respostas[pergunta] = false;
  EXPECT_FALSE(PDV::SairSistema(false));
  // The answer stored for the question is still "no", so a true result shows that the question was
  // not used.
  EXPECT_TRUE(PDV::SairSistema(true)) << "the NFC-e start checks leave without asking";
  EXPECT_EQ(copias, 0);
  // "Sim" without the consent setting: nobody is asked.
  Liga("configuracao", "sairdosistemacomsenha", "false");
  presenter->respostas[pergunta] = true;
  presenter->autorizacoesVistas.clear();
  presenter->vistos.clear();
  EXPECT_TRUE(PDV::SairSistema(false));
  // The list of messages was emptied just before, so this also proves that a single question was
  // shown.
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TANaoSim}) << "\"Não\" first: a stray Enter never leaves";
  EXPECT_TRUE(presenter->autorizacoesVistas.empty());
  EXPECT_EQ(copias, 0);
  Liga("configuracao", "bkpaofecharpdv");
  Liga("configuracao", "sairdosistemacomsenha");
  presenter->respostas[pergunta] = true;
  // No consent is queued, which counts as an abandoned one: the "yes" alone is not enough, and the
  // backup must not have started.
  EXPECT_FALSE(PDV::SairSistema(false)) << "no consent";
  EXPECT_EQ(copias, 0);
  presenter->autorizacoes = {Admin()};
  EXPECT_TRUE(PDV::SairSistema(false));
  EXPECT_EQ(copias, 1);
  // The previous exit used up its consent, so Esc needs one of its own.
  presenter->autorizacoes = {Admin()};
  EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_Escape, Qt::NoModifier),
            TPrincipalRegras::Resultado::Sair);
  EXPECT_EQ(copias, 2) << "Esc runs the same routine";
}

// Ctrl+U and Ctrl+R run under the loading window: up before the print or the window, down after them.
TEST_F(Comandos, TheLastSaleAndTheReprintRunUnderTheLoadingWindow)
{
  namespace G = bv::pdv::ganchos;
  // Records each call in order, "mostra" when it goes up and "fecha" when it comes down, which
  // lets the test see the moment as well as the outcome.
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto anterior = bv::app::SetIndicadorCarregando(indicador);
  QStringList durante;
  Liga("configuracao2", "conferenciapdv");
  // False picks the second button, the order, so the print goes through the hook below.
  presenter->respostas[QString::fromUtf8("Qual o Tipo da Última Venda Que Deseja Imprimir?")] = false;
  // The calls made so far are copied while the print is running. Just "mostra" means the loading
  // window was already up and not yet closed; a "fecha" here would mean it went too early.
  G::ImprimePedidoPDV = [&](int v) { durante << QStringLiteral("pedido %1: ").arg(v) + indicador->chamadas.join(','); };
  PDV::ImprimeUltimaVenda();
  // The till has no finished order in this test, so the print is asked for sale 0.
  EXPECT_EQ(durante, QStringList{"pedido 0: mostra"});
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));
  // A print that fails passes its error on, and the loading window still goes.
  indicador->chamadas.clear();
  G::ImprimePedidoPDV = [](int) { throw bv::Exception("impressora fora do ar"); };
  // Both halves matter: the caller must receive the error, and the closing must happen on that
  // path too, or the loading window would stay over the till.
  EXPECT_THROW(PDV::ImprimeUltimaVenda(), bv::Exception);
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));

  durante.clear();
  indicador->chamadas.clear();
  presenter->autorizacoes = {Admin()};
  // The same check for a window: the calls are copied at the moment it is asked for, after the
  // consent.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    durante << p.Janela() + QStringLiteral(": ") + indicador->chamadas.join(',');
    return true;
  });
  PDV::ReimprimirGerencial();
  EXPECT_EQ(durante, QStringList{"TFReimprimirGerencial: mostra"});
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "fecha"}));
  G::ImprimePedidoPDV.Esvazia();
  // The indicator belongs to the whole program, so the one found at the start is put back.
  bv::app::SetIndicadorCarregando(anterior);
}

TEST_F(ComandosEstacao, TheMainWindowShowsTheShopsLogoOrItsOwnPicture)
{
  PDV::CarregaLogoPrincipal();
  EXPECT_TRUE(tela.logo.isEmpty()) << "no stored picture: the window's own";
  // The four bytes are 0x89 followed by the letters P, N and G, just enough to recognise the value
  // on its way from the column to the window.
  Executa("update configuracao set pdvlogoprincipal = '\\x89504e47'::bytea");
  RelerConfiguracao();
  PDV::CarregaLogoPrincipal();
  // The hexadecimal escape ends at the P, which is not a hexadecimal digit, so the literal holds
  // the same four bytes.
  EXPECT_EQ(tela.logo, QByteArray("\x89PNG"));
  // There is nothing to compare after this call; the test passes if it returns without touching
  // the missing window.
  TelaPrincipal = nullptr;
  PDV::CarregaLogoPrincipal(); // without a main window: nothing
}

// Ctrl+C: the colour window finds the till row in edit; what it does not store is dropped.
TEST_F(Comandos, TheColourWindowFindsTheTillRowInEdit)
{
  bv::db::Query& caixa = bv::pdv::Estacao().LinhaCaixa();
  const QString numero = caixa.FieldByName(u"numerocaixa").AsString();
  std::optional<bv::db::TDataSetState> estado;
  presenter->autorizacoes = {Admin()};
  // Notes the row's state, then leaves a changed number behind and closes unconfirmed, so that
  // there is something for the command to drop.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela&) {
    estado = caixa.State();
    caixa.FieldByName(u"numerocaixa").SetAsString(QStringLiteral("999"));
    return false;
  });
  PDV::AbreConfiguracaoCor();
  ASSERT_TRUE(estado.has_value());
  EXPECT_EQ(*estado, bv::db::dsEdit);
  // Back in browse with the old number: the pending edit was cancelled in the row held in memory,
  // and the query below shows that it never reached the table.
  EXPECT_EQ(caixa.State(), bv::db::dsBrowse);
  EXPECT_EQ(caixa.FieldByName(u"numerocaixa").AsString(), numero);
  EXPECT_EQ(Texto("select numerocaixa from caixa where codcaixa = 1"), numero);
}

// The two settings rows move together: edited, then discarded or stored (the kept NFC-e object then made
// again from them), and read again after a change made elsewhere.
TEST_F(Comandos, TheTwoSettingsRowsAreEditedDiscardedStoredAndReadAgain)
{
  bvtest::EstacaoFiscal fiscal(bvtest::TempDir() + QStringLiteral("/comandos-configuracao"));
  const auto cx = bvtest::caixa::Estacao(); // the connection module's settings row, read again with them
  // Both start false, so that each true seen later was put there by the test's own edit.
  Liga("configuracao", "supervisor", "false");
  Liga("configuracao2", "retaguardasupervisor", "false");
  bv::pdv::IEstacao& e = bv::pdv::Estacao();
  // References to the station's own rows, not copies: they show whatever the commands under test
  // leave in them.
  bv::db::Query& c1 = e.TabelaConfiguracao(bv::config::TTabelaConfig::Configuracao);
  bv::db::Query& c2 = e.TabelaConfiguracao(bv::config::TTabelaConfig::Configuracao2);
  // Reads the tables directly, to tell what was stored from what is only held in memory. A boolean
  // cast to text gives "true" or "false", the same words used for the rows below.
  const auto banco = [] {
    return Texto("select (select supervisor::text from configuracao) || '|' || "
                 "(select retaguardasupervisor::text from configuracao2)");
  };
  const auto texto = [](bv::db::Query& q, const char* campo) {
    return q.FieldByName(QLatin1String(campo)).AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
  };
  // Four values: the two station rows, then the same two settings as the connection module's
  // single row holds them. Its copy must follow the others, or parts of the program would work
  // with different settings.
  const auto linhas = [&] {
    return texto(c1, "supervisor") + u'|' + texto(c2, "retaguardasupervisor") + u'|' +
           texto(cx->QConfiguracao, "supervisor") + u'|' + texto(cx->QConfiguracao, "retaguardasupervisor");
  };
  // The edit must be opened before the fields are set, and one call opens it for both rows.
  const auto muda = [&] {
    PDV::EditaConfiguracao();
    c1.FieldByName(u"supervisor").SetAsBoolean(true);
    c2.FieldByName(u"retaguardasupervisor").SetAsBoolean(true);
  };
  PDV::AtualizaConfiguracao();
  muda();
  // Undoes both rows at once; were only one discarded, the four values would no longer agree.
  PDV::CancelaConfiguracao();
  EXPECT_EQ(linhas(), "false|false|false|false");
  EXPECT_EQ(banco(), "false|false");

  // A marker in the kept NFC-e object: it would survive the storing if the object did.
  NFeSessao().Acertos << QStringLiteral("feito com as regras anteriores");
  muda();
  PDV::GravaConfiguracao();
  EXPECT_EQ(banco(), "true|true");
  EXPECT_EQ(linhas(), "true|true|true|true");
  EXPECT_TRUE(NFeSessao().Acertos.isEmpty()) << "the kept NFC-e object is made again";

  const struct {
    const char* rotina;
    void (*rele)();
  } leituras[] = {{"AtualizaConfiguracao", &PDV::AtualizaConfiguracao},
                  {"ReabreConfiguracaoCaixa", &PDV::ReabreConfiguracaoCaixa}};
  // Two ways of reading the settings again, held to the same result.
  for (const auto& l : leituras) {
    SCOPED_TRACE(l.rotina);
    // Flipping the values, instead of setting them, makes the rows out of date in both passes:
    // true to false in the first, false to true in the second.
    Executa("update configuracao set supervisor = not supervisor; "
            "update configuracao2 set retaguardasupervisor = not retaguardasupervisor");
    // The pair is written twice to match the four values, as in "false|false|false|false".
    const QString agora = banco() + u'|' + banco();
    // Makes sure the rows are still the old ones; otherwise the check after the reading would
    // prove nothing.
    ASSERT_NE(linhas(), agora);
    l.rele();
    EXPECT_EQ(linhas(), agora);
  }
  bv::app::SetArquivoPrograma(QString());
}

// The last sale's payment documents: a non-fiscal sale ("2D") still open, a SAT sale transmitted, an NFC-e
// transmitted or in contingency; any other state gives none.
TEST_F(Comandos, TheLastSalesFirstPaymentByItsModelAndState)
{
  // Seven sales with the same kind of payment, so only the model, the sale's situation and the
  // document's status can make a difference. Each payment's code is its sale's less 20: 901 for
  // sale 921, 907 for sale 927.
  Executa("delete from pgtomovimentoecf;"
          "insert into modeloserie (codmodeloserie, modelo, serie) values (12, '2D', '1'), (13, '59', '1'), "
          "(14, '65', '9');"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf, situacao) values "
          "(921, 1, 12, 1, null), (922, 1, 12, 2, 'C'), (923, 1, 13, 3, null), (924, 1, 13, 4, null), "
          "(925, 1, 14, 5, null), (926, 1, 14, 6, null), (927, 1, 14, 7, null);"
          "insert into xmlsat (codvenda, status) values (923, 'Transmitida'), (924, 'Cancelada');"
          "insert into nfce (codvenda, status) values (925, 'Transmitida'), (926, 'Contingência'), "
          "(927, 'Cancelada');"
          "insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro') on conflict do nothing;"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codcaixa, vinculado, cancelado, tef, "
          "datahora, codformapagamento, valorpago) select 900 + codvenda - 920, codvenda, 1, true, false, true, "
          "'2026-03-02 10:00', 1, 5 from venda where codvenda between 921 and 927");
  const struct {
    int venda;
    bool achado;
  } casos[] = {{921, true}, {922, false}, {923, true}, {924, false}, {925, true}, {926, true}, {927, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.venda);
    const auto linha = bv::pdv::PrimeiroPagamentoGerencial(c.venda);
    // Must stop the case on a mismatch, because the line below reads the payment.
    ASSERT_EQ(linha.has_value(), c.achado);
    if (linha) EXPECT_EQ(linha->Codpgtomovimentoecf, 900 + c.venda - 920);
  }
}

// Two sales of the till with NFC-e; the last one, issued in contingency, has a card payment and a second
// one: its receipt reaches the print queue again, and only the earliest linked line's documents are printed.
TEST_F(Comandos, TheLastSaleIsPrintedAgainWithItsEarliestPaymentsDocuments)
{
  // This local hides the fixture's member of the same name for the rest of the test.
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/comandos-ultima"));
  RelerConfiguracao();
  // Surrounds the sale under test with wrong choices: 901 is an older NFC-e of the same till, 903
  // a later sale of the order model, 904 a later NFC-e of till 2. The sequence is set to 901 so
  // that the next sale opened is 902.
  Executa("delete from pgtomovimentoecf;"
          "insert into modeloserie (codmodeloserie, modelo, serie) values (2, '0', '1');"
          "insert into venda (codvenda, codcaixa, codmodeloserie, numeronf) values (901, 1, 1, 50), "
          "(903, 1, 2, 7), (904, 2, 1, 99);"
          "insert into nfce (codvenda, status) values (901, 'Transmitida'), (904, 'Transmitida');"
          "select setval(pg_get_serial_sequence('venda', 'codvenda'), 901)");
  // Sale 902 sold on the till and issued offline.
  ASSERT_EQ(Inicia(), 902);
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  // Payment 71 is a minute earlier than 72, which is the one on credit. Payment 70 has the latest
  // time of all but belongs to sale 901, so picking by time without looking at the sale would go
  // wrong.
  Executa("insert into formapagamento (codformapagamento, descricao) values (1, 'Dinheiro') on conflict do nothing;"
          "insert into pgtomovimentoecf (codpgtomovimentoecf, codvenda, codcaixa, vinculado, cancelado, tef, "
          "prazo, datahora, codformapagamento, valorpago) values "
          "(71, 902, 1, true, false, true, false, '2026-03-02 10:00', 1, 10), "
          "(72, 902, 1, true, false, true, true, '2026-03-02 10:01', 1, 8.90), (70, 901, 1, true, false, true, "
          "false, now(), 1, 5)");
  estacao.Emite(902, true);
  ASSERT_EQ(Texto("select status from nfce where codvenda = 902"), QString::fromUtf8("Contingência"));
  QStringList impressos;
  namespace G = bv::pdv::ganchos;
  // Each hook notes its kind and the code it was given, so the list shows what was printed, for
  // which line and in which order.
  G::ImprimeComprovanteTEF = [&](int p) { impressos << QStringLiteral("tef %1").arg(p); };
  G::ImprimePromissoria = [&](int p) { impressos << QStringLiteral("promissoria %1").arg(p); };
  G::ImprimePedidoPDV = [&](int v) { impressos << QStringLiteral("pedido %1").arg(v); };
  PDV::ImprimeUltimaVenda();
  // Payment 72 is on credit, yet no promissory note appears: only the earliest line's documents
  // are printed.
  EXPECT_EQ(impressos, (QStringList{"tef 71"}));
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join('|').toStdString();
  // The lines read are the printouts module's dataset, left with the sale's linked lines, earliest first.
  ASSERT_TRUE(DMPDVRelatorio);
  bv::db::Query& lidas = DMPDVRelatorio->QCupomGerencialUltimaVenda;
  ASSERT_TRUE(lidas.Active());
  QStringList linhas;
  // Walks the dataset the command left open, so the order checked is the one its own query gave.
  for (lidas.First(); !lidas.Eof(); lidas.Next()) linhas << lidas.FieldByName("codpgtomovimentoecf").AsString();
  EXPECT_EQ(linhas, (QStringList{"71", "72"}));
  // Issued in contingency: the consumer's copy and the shop's.
  QStringList cupons = estacao.Impressos(2);
  ASSERT_EQ(cupons.size(), 2) << estacao.cups.Log().constData();
  EXPECT_TRUE(cupons[0].contains(QString::fromUtf8("DOCUMENTO AUXILIAR DA NOTA FISCAL DE CONSUMIDOR"))) << cupons[0].toStdString();

  // Sales finished as orders: the operator chooses which kind.
  Liga("configuracao2", "conferenciapdv");
  const QString qual = QString::fromUtf8("Qual o Tipo da Última Venda Que Deseja Imprimir?");
  // False is the second button, the order, and true the first, the NFC-e. The order found is 903,
  // the till's own, while the NFC-e is still 902 although 903 has the higher code.
  for (bool nfce : {false, true}) {
    impressos.clear();
    presenter->respostas[qual] = nfce;
    PDV::ImprimeUltimaVenda();
    const QStringList esperado = nfce ? QStringList{"tef 71"} : QStringList{"pedido 903"};
    EXPECT_EQ(impressos, esperado);
  }
  // Two copies from the first print and two from the NFC-e pass; the order pass adds none.
  EXPECT_EQ(estacao.Impressos(4).size(), 4) << "the receipt again for the NFC-e only";
  EXPECT_EQ(presenter->vistos.back().Tipo, bv::TAPersonalizado);
  EXPECT_EQ(presenter->vistos.back().Botao1, "NFC-e");
  EXPECT_EQ(presenter->vistos.back().Botao2, "Pedido");
  // Sale 903 was the till's only order, so the same answer now finds none.
  Executa("delete from venda where codvenda = 903");
  impressos.clear();
  presenter->respostas[qual] = false;
  PDV::ImprimeUltimaVenda();
  EXPECT_EQ(impressos, QStringList{"pedido 0"})
      << "no order on the till: the order print is asked for sale 0";
  // Still four: asking for an order that is not there does not send the receipt instead.
  EXPECT_EQ(estacao.cups.Trabalhos(0).size(), 4);
  // The hooks outlive the test but refer to its local list, so they are emptied before it ends.
  for (bv::GanchoBase* g : std::initializer_list<bv::GanchoBase*>{&G::ImprimeComprovanteTEF, &G::ImprimePromissoria,
                                                                  &G::ImprimePedidoPDV})
    g->Esvazia();
  bv::app::SetArquivoPrograma(QString());
}

} // namespace

} // namespace test_comandos
