// The delivery data of sale 10: the fee the delivery window opens with (the customer's neighbourhood, else
// the till's default), what OK stores, keeping or clearing a delivery already entered (clearing cancels
// every payment line), and nothing changed once the NFC-e transmission was tried.
#include "backoffice/cFuncoesModuloBairro.h"
#include "entities/sale/Controller.Venda.h"
#include "frame/uSelecionaClienteRegras.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestPagamento.h"

namespace test_entregavenda {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

using namespace bvtest;
namespace g = bv::pagamento::ganchos;
using F = TFuncoesPagamentoPDV;

namespace {

// Shared ground for the delivery tests. The table loops below call SetUp again for each case, so
// whatever is added here has to bear being run several times in one test.
class EntregaVenda : public EstacaoPagamento {
protected:
  void SetUp() override
  {
    EstacaoPagamento::SetUp();
    LigaFinanceiroVenda();
    // The conflict clause lets a repeated SetUp pass when customer 3 is already there.
    Executa("insert into cliente (codcliente, razaosocialnome) values (3, 'Ana') on conflict do nothing");
    Config(QStringLiteral("pdvtavaentrega = 7.5"));
  }
  // valorfrete|entrega|entrega_obs|entrega_volumes|valortotalnf of the sale.
  static QString Entrega()
  {
    // The delivery columns are coalesced, so a null fee reads as 0.00 and a null note as blank; a
    // test that must tell null from zero cannot use this text. The numeric casts fix two decimals,
    // which is why the expected rows say 9.00 and not 9.
    return Texto(
        "select coalesce(valorfrete, 0)::numeric(15, 2) || '|' || coalesce(entrega, false)::text || '|' "
        "|| coalesce(entrega_obs, '') || '|' || coalesce(entrega_volumes, '') || '|' || "
        "valortotalnf::numeric(15, 2) from venda where codvenda = 10");
  }
};

// Both hooks are faked: one supplies the neighbourhood's fee, the other plays the window,
// recording the fee it was opened with and answering with another. The opening fee and the stored
// fee are thus checked apart: opened with 12, confirmed with 9, the sale of 80.00 ends at 89.00.
TEST_F(EntregaVenda, ANewDeliveryOpensTheWindowWithItsFeeAndStoresWhatIsConfirmed)
{
  const struct {
    const char* caso;
    bool porBairro;
    int cliente;       // of the sale
    int escolhido;     // by the customer choice, when the sale has none
    double taxaBairro; // of the customer's neighbourhood
    bool confirma;
    double taxaAberta;
    const char* fica;
    // Cases that leave this out confirm 9. The two that set it show the fee being normalised: -5
    // is stored as 0.00 with the delivery still marked, and 9.006 becomes 9.01, for a total of
    // 89.01.
    double digitada = 9; // the fee confirmed in the window
  } casos[] = {
      {"the till's default fee", false, 0, 0, 12, true, 7.5, "9.00|true|frágil|2 caixas|89.00"},
      {"the neighbourhood's fee", true, 3, 0, 12, true, 12, "9.00|true|frágil|2 caixas|89.00"},
      {"the neighbourhood's fee not asked for", false, 3, 0, 12, true, 7.5, "9.00|true|frágil|2 caixas|89.00"},
      {"a neighbourhood without fee: the default", true, 3, 0, 0, true, 7.5,
       "9.00|true|frágil|2 caixas|89.00"},
      {"the customer picked first", true, 0, 3, 12, true, 12, "9.00|true|frágil|2 caixas|89.00"},
      {"window cancelled", false, 0, 0, 0, false, 7.5, "0.00|false|||80.00"},
      {"a negative fee confirmed is stored as none", false, 0, 0, 0, true, 7.5, "0.00|true|frágil|2 caixas|80.00", -5},
      {"the fee rounded to cents", false, 0, 0, 0, true, 7.5, "9.01|true|frágil|2 caixas|89.01", 9.006},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Config(QStringLiteral("pdvtavaentrega = 7.5"));
    Executa("update configuracao2 set pdvtaxaentregaporbairro = :v", {{"v", k.porBairro}});
    NovoModulo();
    if (k.cliente) Executa("update venda set codcliente = :c where codvenda = 10", {{"c", k.cliente}});
    // A sale without its customer asks for one: the search window answers with the customer picked.
    presenter->janelasVistas.clear();
    // The answer is queued only when the sale has no customer; a sale that has one must not open
    // the search, which the check on janelasVistas confirms.
    if (!k.cliente)
      presenter->janelas.push_back([&k](bv::ui::PedidoJanela& p) {
        // Casting to a reference throws if some other window takes this answer, so a wrong window
        // cannot pass unnoticed.
        dynamic_cast<TSelecionaClienteRegras&>(p).CodCliente = k.escolhido;
        // With nobody picked the search counts as dismissed, and the delivery still goes on: the
        // first case opens with 7.5 and is stored.
        return k.escolhido > 0;
      });
    g::TaxaBairroCliente = [&](int codcliente) {
      // Fails the case if the fee is looked up for a sale left without a customer.
      EXPECT_EQ(codcliente, 3);
      return k.taxaBairro;
    };
    // No case expects -1, so a window that never opened fails the comparison below.
    double aberta = -1;
    // The three references carry values both ways: taxa arrives with the proposed fee and leaves
    // with the typed one. They are overwritten even when the window is cancelled, so that case
    // also proves the typed values are dropped.
    g::EditaDadosEntrega = [&](double& taxa, QString& obs, QString& volumes) {
      aberta = taxa;
      taxa = k.digitada;
      // The surrounding blanks are there to be trimmed; the expected rows hold both texts without
      // them.
      obs = QStringLiteral(" frágil ");
      volumes = QStringLiteral(" 2 caixas ");
      return k.confirma;
    };
    auto venda = TController_Venda::GetVenda(10);
    F::InformaEntregaVenda(*venda);
    EXPECT_DOUBLE_EQ(aberta, k.taxaAberta);
    EXPECT_EQ(presenter->janelasVistas, k.cliente ? QStringList{} : QStringList{"TFSelecionaCliente"});
    EXPECT_EQ(Entrega(), QString::fromUtf8(k.fica));
    // The caller's sale object has to follow the stored row, not just the database.
    EXPECT_EQ(venda->Entrega, k.confirma);
    EXPECT_TRUE(presenter->Textos().isEmpty());
  }
}

// Here the hook runs the real neighbourhood lookup against the tables. Letter case is ignored when
// names are matched, while accents and a trailing blank count; a fee that is null, zero or
// negative falls back to the till's 7.5.
TEST_F(EntregaVenda, TheRegisteredNeighbourhoodOfTheCustomerGivesTheFee)
{
  constexpr double kSemTaxa = -99; // stored as null
  const struct {
    const char* bairroCliente;
    double taxaBairro;
    double taxaAberta;
  } casos[] = {
      {"centro", 11.5, 11.5},  // another letter case
      {"Centro ", 11.5, 7.5},  // a trailing blank: no neighbourhood
      {"Céntro", 11.5, 7.5},   // other accents
      {"Centro", 0, 7.5},      // no fee: the till's default
      {"Centro", -3, 7.5},     // a negative fee counts as none
      {"Centro", kSemTaxa, 7.5}, // a fee never entered (null)
      {"", 11.5, 7.5},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.bairroCliente);
    SetUp();
    Config(QStringLiteral("pdvtavaentrega = 7.5"));
    Executa("update configuracao2 set pdvtaxaentregaporbairro = true");
    // Leaves a single registered neighbourhood, so the fee found can come from no other row.
    Executa("delete from bairro");
    // nullif turns the marker -99 into null and passes other fees through, so -3 is really stored
    // as a negative fee.
    Executa("insert into bairro (nome, taxa) values ('Centro', nullif(:t, :nula))",
            {{"t", k.taxaBairro}, {"nula", kSemTaxa}});
    Executa("update cliente set bairro = :b where codcliente = 3", {{"b", k.bairroCliente}});
    NovoModulo();
    Executa("update venda set codcliente = 3 where codvenda = 10");
    g::TaxaBairroCliente = [](int codcliente) {
      return bv::retaguarda::bairro::TaxaBairroCliente(codcliente, bv::ConexaoPadrao());
    };
    double aberta = -1;
    g::EditaDadosEntrega = [&](double& taxa, QString&, QString&) {
      aberta = taxa;
      // Confirms without touching the fee, so the amount stored must equal the amount the window
      // opened with.
      return true;
    };
    auto venda = TController_Venda::GetVenda(10);
    F::InformaEntregaVenda(*venda);
    EXPECT_DOUBLE_EQ(aberta, k.taxaAberta);
    EXPECT_DOUBLE_EQ(Texto("select valorfrete from venda where codvenda = 10").toDouble(), k.taxaAberta);
  }
  // The database's failure reaches the caller.
  const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("bairro"), QStringLiteral("table"));
  // The lookup is called directly, so this covers its own exception and not what
  // InformaEntregaVenda does with it.
  EXPECT_THROW(bv::retaguarda::bairro::TaxaBairroCliente(3, bv::ConexaoPadrao()), std::exception);
}

// The two payments, 50 and 39, cover the 89.00 that includes the fee. Clearing the delivery brings
// the total back to 80.00 and cancels both lines; keeping it leaves the row and the lines alone.
TEST_F(EntregaVenda, ADeliveryAlreadyEnteredIsKeptOrClearedWithEveryPayment)
{
  // Used as the key of the prepared answer as well as the expected text, so it must match the
  // question letter by letter.
  const QString pergunta = QStringLiteral(
      "Já Foi Informada Taxa de Entrega Para Esta Venda! Deseja Manter Estas Informações de Entrega?");
  const struct {
    bool mantem;
    const char* fica;
    const char* linhas; // cancelled flags
    const char* aviso;  // after the question: the payments the till removed
  } casos[] = {
      {true, "9.00|true|frágil|2|89.00", "false,false", nullptr},
      {false, "0.00|false|||80.00", "true,true", "Pagamentos Excluídos:\r\nDinheiro R$ 50,00\r\nDinheiro R$ 39,00"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.mantem);
    SetUp();
    Executa("update venda set valorfrete = 9, entrega = true, entrega_obs = 'frágil', entrega_volumes = '2', "
            "valortotalnf = 89 where codvenda = 10");
    presenter->padrao = true;
    ASSERT_GT(F::InserePagamento(10, Dinheiro, 50), 0);
    ASSERT_GT(F::InserePagamento(10, Dinheiro, 39), 0);
    // Drops whatever was shown while the payments were recorded; the checks below count only the
    // messages of InformaEntregaVenda.
    presenter->vistos.clear();
    presenter->respostas[pergunta] = k.mantem;
    int janelas = 0;
    // Should the window open after all, the counter shows it, and the fee of 6 and volume of 1
    // would show in the stored row too.
    g::EditaDadosEntrega = [&](double& taxa, QString&, QString& volumes) {
      ++janelas;
      taxa = 6;
      volumes = QStringLiteral("1");
      return true;
    };
    auto venda = TController_Venda::GetVenda(10);
    F::InformaEntregaVenda(*venda);
    EXPECT_EQ(presenter->Textos(),
              (k.aviso ? QStringList{pergunta, QString::fromUtf8(k.aviso)} : QStringList{pergunta}));
    // Stops here when nothing was shown, because front() on an empty list is undefined.
    ASSERT_FALSE(presenter->vistos.empty());
    EXPECT_EQ(presenter->Tipos().front(), bv::TASimNao) << "asked Sim/Não";
    EXPECT_EQ(janelas, 0) << "kept, or cleared: \"Dados Entrega\" is not opened";
    EXPECT_EQ(Entrega(), QString::fromUtf8(k.fica));
    // Cancelled lines stay in the table with their flag set, so the flags are read in the order of
    // the lines' codes. There is no filter by sale: the two lines above must be the only ones
    // stored.
    EXPECT_EQ(
        Texto("select string_agg(cancelado::text, ',' order by codpgtomovimentoecf) from pgtomovimentoecf"),
        QString::fromUtf8(k.linhas));
  }
}

// Each refusal shows one message and changes nothing. In the clearing case the sale already has a
// delivery, yet the question about keeping it is not asked: the NFC-e check comes first.
TEST_F(EntregaVenda, RefusedWithoutAWindowOrOnceTheNfceWasTried)
{
  const struct {
    const char* caso;
    const char* preparo;
    bool janela;
    const char* mensagem;
  } casos[] = {
      {"no delivery window", "update venda set cnfe = 0 where codvenda = 10", false,
       "Função Não Disponível!"},
      {"NFC-e tried, new delivery", "update venda set cnfe = 1 where codvenda = 10; insert into nfce (codvenda, status) values (10, '')", true,
       "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"},
      {"NFC-e tried, clearing",
       "update venda set cnfe = 1, valorfrete = 0, entrega = true where codvenda = 10; insert into nfce (codvenda, status) values (10, '')", true,
       "Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser Alterada!"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.caso);
    SetUp();
    Executa(k.preparo);
    // Read after the case's SQL, which may itself change the fee and the delivery flag.
    const QString antes = Entrega();
    // Without this hook there is no window to open, which is what the first case needs. Where it
    // is set, it would confirm a fee of 9, so a refusal that came too late would alter the row
    // compared below.
    if (k.janela)
      g::EditaDadosEntrega = [](double& taxa, QString&, QString&) {
        taxa = 9;
        return true;
      };
    auto venda = TController_Venda::GetVenda(10);
    F::InformaEntregaVenda(*venda);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(k.mensagem)});
    EXPECT_EQ(Entrega(), antes);
  }
}

} // namespace

} // namespace test_entregavenda
