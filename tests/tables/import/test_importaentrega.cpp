// A delivery from its order to the till's sale: the refusals of the import, the sale it becomes (items with
// their add-ons, the card paid in advance, the neighbourhood's fee), the NFC-e of that sale and the
// delivery's final state; a discounted delivery whose payments were rounded line by line.
#include "ambiente_importacao.h"
#include "backoffice/cFuncoesModuloBairro.h"
#include "entities/order/Controller.Entrega.h"
#include "entities/sale/Controller.Venda.h"
#include "fiscal/nfce/bvNFe.h"
#include "payment/road/bvGanchosPagamento.h"
#include "payment/road/uFuncoesPagamentoPDV.h"
#include "persistence/bvConexao.h"
#include "persistence/bvTransacao.h"
#include "platform/db/DbError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestEstacaoFiscal.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestNFCe.h"
#include "tables/import/Controller.EntregaVenda.h"
#include "tables/import/uFuncoesImportaPedido.h"
#include "till/UPDV.h"
#include "till/bvGanchosPDV.h"
#include "till/uPDVInterno.h"

#include <future>
#include <thread>
#include <vector>

namespace test_importaentrega {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using bvtest::AmbienteImportacao;
using FI = TFuncoesImportaPedido;
using namespace kit;
using namespace kit::nfe;

class ImportaEntrega : public AmbienteImportacao {
protected:
  void SetUp() override
  {
    AmbienteImportacao::SetUp();
    Executa(QStringLiteral(
        "delete from pagamentoparcial; delete from produtoentrega; delete from entrega; delete from bairro; "
        "delete from configuracaonfce; delete from cidade; "
        "insert into cidade (codcidade, codigomunicipio, nomecidade, uf) values (1, 3550308, 'São Paulo', "
        "'SP');"
        "update emitente set cnpjcpf = '11.222.333/0001-81', razaosocial = 'Cozinha Teste Ltda', "
        "nomefantasia = "
        "'Cozinha', codcidade = 1, cep = '01001-000', logradouro = 'Rua Um', numero = '10', bairro = "
        "'Centro', "
        "inscricaoestadualrg = '111222333444', telefone = '1133334444';"
        "insert into configuracaonfce (webservicesambiente) values ('Homologação');"
        "update produto set csosn = '102', cst = '000', cstpis = '49', cstcofins = '49', aliquotaicms = 0;"
        "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, csosn, "
        "cst, "
        "cstpis, cstcofins) values (5, 'Borda Recheada', 'UN', 100, 3, false, 'Acréscimo', '102', '000', "
        "'49', "
        "'49');"
        "insert into formapagamento (codformapagamento, descricao, permitetroco, tef, cartaopos, "
        "valorminimo, "
        "obrigatorioselecionarcliente, porcentagemacrescimo, porcentagemdesconto, troca, nomepagamentonfce, "
        "exibirpdv) values (3, 'Cartão Crédito', false, false, true, 0, false, 0, 0, false, "
        "'Cartão de Crédito', true);"
        "insert into bairro (nome, taxa) values ('Centro', 6.5), ('Vila Nova', 0);"
        "update cliente set bairro = 'CENTRO', logradouro = 'Rua Dois', numero = '20' where codcliente = "
        "1;"));
    presenter->padrao = true;
  }
  // A delivery of customer 1, "Fechada" unless told.
  static void Entrega(int cod, double produtos, double taxa, double desconto, const char* status = "Fechada")
  {
    Executa(
        "insert into entrega (codentrega, sequencia, codcliente, tipo, status, totalprodutos, taxaentrega, "
        "descontoentrega, acrescimoentrega, taxatotalgeral, datahorasolicitacao) values (:cod, :cod + 100, "
        "1, "
        "'ENTREGA', :status, :produtos, :taxa, :desconto, 0, :produtos + :taxa - :desconto, now())",
        {{"cod", cod},
         {"status", QString::fromLatin1(status)},
         {"produtos", produtos},
         {"taxa", taxa},
         {"desconto", desconto}});
  }
  static int ItemEntrega(int cod, int produto, double quantidade, double total, int acrescimoDe = 0,
                         bool cancelado = false, const char* quando = "2026-05-01 19:30:00")
  {
    return Texto("insert into produtoentrega (codentrega, codproduto, quantidade, valorunitario, valortotal, "
                 "sequenciaacrescimo, cancelado, observacoes, datahorainsercao) values (:cod, :produto, "
                 ":quantidade, :unitario, :total, :acrescimo, :cancelado, 'sem cebola', :quando) returning "
                 "sequencia",
                 {{"cod", cod},
                  {"produto", produto},
                  {"quantidade", quantidade},
                  {"unitario", total / quantidade},
                  {"total", total},
                  {"acrescimo", acrescimoDe},
                  {"cancelado", cancelado},
                  {"quando", QString::fromLatin1(quando)}})
        .toInt();
  }
  static void PagamentoEntrega(int cod, int forma, double valor, bool cancelado = false)
  {
    Executa(
        "insert into pagamentoparcial (codentrega, codformapagamento, valorpago, troco, cancelado) values "
        "(:cod, :forma, :valor, 0, :cancelado)",
        {{"cod", cod}, {"forma", forma}, {"valor", valor}, {"cancelado", cancelado}});
  }
  static QString EstadoEntrega(int cod)
  {
    return Texto("select status || '/' || coalesce(codvenda, 0) || '/' || "
                 "coalesce(to_char(datahorafechamento, 'YYYY-MM-DD HH24:MI'), '-') from entrega "
                 "where codentrega = :cod",
                 {{"cod", cod}});
  }
  // The NFC-e of the sale, with a placeholder signature, checked against the schema package.
  static TNFe& NFCeValida(TbvNFe& nfe, int codvenda)
  {
    EXPECT_FALSE(nfe.GerarNFCe(codvenda, false).isEmpty());
    TNFe& n = nfe.NFe();
    bvtest::NFCeValidada(n);
    return n;
  }
  int Venda() const { return bv::pdv::CodVendaAberta(); }
};

TEST_F(ImportaEntrega, ADeliveryBecomesASaleWithItsAddOnsCardAndFeeAndItsNFCeIsValid)
{
  // The order-taking side charges the fee of the customer's neighbourhood.
  const double taxa = bv::retaguarda::bairro::TaxaBairroCliente(1, bv::ConexaoPadrao());
  ASSERT_DOUBLE_EQ(taxa, 6.5);
  Entrega(50, 40.8, taxa, 0);
  const int pizza = ItemEntrega(50, 1, 2, 37.8);
  ItemEntrega(50, 5, 1, 3, pizza, false, "2026-05-01 19:35:00"); // an add-on of the first item
  ItemEntrega(50, 2, 1, 5.49, 0, true, "2026-05-01 19:40:00");   // cancelled
  PagamentoEntrega(50, 3, 20);                                   // the card, paid in advance
  PagamentoEntrega(50, 1, 5, true);                              // a cancelled payment
  // Its surcharge and discount join the fee on the sale.
  Executa(QStringLiteral("update entrega set acrescimoentrega = 2, descontoentrega = 1.5 where codentrega = 50"));
  // Closed long ago: the sale is dated now all the same, and the closing time stays.
  Executa(QStringLiteral("update entrega set datahorafechamento = '2020-01-02 10:00' where codentrega = 50"));

  ASSERT_TRUE(FI::ImportaEntrega(50, true));
  EXPECT_EQ(presenter->Textos(),
            QStringList{QStringLiteral("Deseja Importar a Entrega / Balcão Nº 150 Valor R$ 47,30?")});
  const int venda = Venda();
  ASSERT_GT(venda, 0);
  EXPECT_EQ(bv::pdv::Estacao().Caixa().Status, u"Em Venda");
  // The screen shows that sale with its two lines.
  EXPECT_EQ(bv::pdv::Estacao().TelaVenda().Venda.FieldByName(QStringLiteral("codvenda")).AsInteger(), venda);
  EXPECT_EQ(bv::pdv::Estacao().TelaVenda().ItensVenda.RecordCount(), 2);
  EXPECT_EQ(Itens(venda), (QStringList{QStringLiteral("1 x 2 @ 18.9 = 37.8 cfop 1"),
                                       QStringLiteral("5 x 1 @ 0 = 0 cfop 1")}));
  EXPECT_EQ(Pagamentos(venda), QStringList{QStringLiteral("3 = 20")});
  EXPECT_EQ(Texto("select codcliente || '|' || descontoacrescimoproduto::numeric(15, 2) || '|' || "
                  "valortotalnf::numeric(15, 2) || '|' || informacaocomplementaradicional from venda "
                  "where codvenda = :venda",
                  {{"venda", venda}}),
            u"1|7.00|44.80|ENTREGA: 50");
  EXPECT_EQ(EstadoEntrega(50), QStringLiteral("Fechada/%1/2020-01-02 10:00").arg(venda));
  EXPECT_EQ(Texto("select (dataemisao <> date '2020-01-02')::text from venda where codvenda = :venda",
                  {{"venda", venda}}),
            u"true");

  // The rest in cash at the till; the NFC-e of the sale then holds every payment and is valid.
  ASSERT_GT(TFuncoesPagamentoPDV::InserePagamento(venda, 1, 24.8), 0);
  EXPECT_TRUE(TFuncoesPagamentoPDV::ValidaPagamentosVenda(venda));
  TbvNFe nfe;
  TNFe& n = NFCeValida(nfe, venda);
  ASSERT_EQ(n.pag.Count(), 2);
  EXPECT_EQ(n.pag[0]->tPag, fpCartaoCredito);
  EXPECT_EQ(n.pag[0]->vPag, Currency(20));
  EXPECT_EQ(n.pag[1]->tPag, fpDinheiro);
  EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(44.8));

  // Imported once: the delivery left the waiting state and a second import is refused by the open sale.
  presenter->vistos.clear();
  EXPECT_FALSE(FI::ImportaEntrega(50, true));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Caixa Não Está Livre!")});
}

// A counter order: the question names its own sequence and its total, the sale its kind and code; the sale is
// the station's own till's, here the second one.
TEST_F(ImportaEntrega, ACounterOrderIsAskedForByItsOwnSequenceAndNamedByItsKind)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento) values (2, '008', 1, 'Livre', '', true, false, false)");
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  presenter->vistos.clear();
  Entrega(70, 35, 0, 0);
  // Its sale written as 0 rather than null: still none.
  Executa(QStringLiteral("update entrega set tipo = 'BALCAO', sequencia = 7, codvenda = 0 where codentrega = 70"));
  ItemEntrega(70, 1, 1, 35);
  ASSERT_TRUE(FI::ImportaEntrega(70, true));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Deseja Importar a Entrega / Balcão Nº 7 Valor R$ 35,00?")});
  const int venda = Venda();
  ASSERT_GT(venda, 0);
  EXPECT_EQ(Texto("select informacaocomplementaradicional || '|' || valortotalnf::numeric(15, 2) from venda "
                  "where codvenda = :venda",
                  {{"venda", venda}}),
            u"BALCAO: 70|35.00");
  EXPECT_EQ(EstadoEntrega(70).section('/', 0, 1), QStringLiteral("Fechada/%1").arg(venda));
  EXPECT_EQ(Texto("select codcaixa from venda where codvenda = :venda", {{"venda", venda}}), u"2");
  EXPECT_EQ(Texto("select string_agg(codcaixa || ':' || status, ' ' order by codcaixa) from caixa"),
            u"1:Livre 2:Em Venda");
}

// The fiscal check asks about the station's own till: in contingency there, a product without its NCM goes
// on, though the first till is not in contingency.
TEST_F(ImportaEntrega, TheFiscalCheckIsThatOfTheStationsTill)
{
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento, emcontigencia) values (2, '008', 1, 'Livre', '', true, false, false, true)");
  AbreCaixa(2);
  EntraOperador(QStringLiteral("ana"));
  Executa(QStringLiteral("update caixa set emcontigencia = false where codcaixa = 1; "
                         "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, "
                         "tipo, ncm) values (6, 'Sem NCM', 'UN', 10, 2, false, 'Normal', '')"));
  Entrega(65, 2, 0, 0);
  ItemEntrega(65, 6, 1, 2);
  presenter->vistos.clear();
  ASSERT_TRUE(FI::ImportaEntrega(65, true)) << presenter->Textos().join('|').toStdString();
  EXPECT_EQ(Texto("select codcaixa from venda where codvenda = :venda", {{"venda", Venda()}}), u"2");
}

TEST_F(ImportaEntrega, RefusalsLeaveTheTillAndTheDeliveryAsTheyWere)
{
  struct Caso {
    const char* nome;
    int cod;
    bool pergunta;
    bool sim;
    const char* mensagem;
    const char* fica;
  };
  Entrega(60, 10, 0, 0); // only cancelled items and add-ons
  ItemEntrega(60, 1, 1, 10, 0, true);
  ItemEntrega(60, 5, 1, 3, 99);
  Executa(QStringLiteral("update entrega set status = 'Pronta' where codentrega = 60"));
  Entrega(61, 18.9, 0, 0); // the operator says Não
  ItemEntrega(61, 1, 1, 18.9);
  Entrega(62, 2, 0, 0); // a product without its NCM
  Executa(
      QStringLiteral("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, "
                     "tipo, ncm) values (6, 'Sem NCM', 'UN', 10, 2, false, 'Normal', '')"));
  ItemEntrega(62, 6, 1, 2);
  Entrega(64, 2, 0, 0); // a product without its unit of measure
  Executa(
      QStringLiteral("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, "
                     "tipo, ncm) select 7, 'Sem unidade', '', 10, 2, false, 'Normal', ncm from produto where "
                     "codproduto = 1"));
  ItemEntrega(64, 7, 1, 2);
  for (const Caso& c :
       {Caso{"not found", 99, true, true, "Entrega / Balcão não Localizada!", "<vazio>"},
        Caso{"not found, silent", 99, false, true, "Entrega / Balcão não Localizada!", "<vazio>"},
        Caso{"no live items", 60, true, true, "Entrega / Balcão Sem Produtos, Fechada Automaticamente!",
             "Fechada/0/-"},
        Caso{"no live items, again", 60, true, true, "Entrega / Balcão Sem Produtos, Fechada Automaticamente!",
             "Fechada/0/-"},
        Caso{"no live items, silent", 60, false, true, "", "Fechada/0/-"},
        Caso{"no", 61, true, false, "Deseja Importar a Entrega / Balcão Nº 161 Valor R$ 18,90?",
             "Fechada/0/-"},
        Caso{"fiscal check", 62, true, true, nullptr, "Fechada/0/-"},
        Caso{"fiscal check, silent", 62, false, true, "", "Fechada/0/-"},
        Caso{"unit of measure", 64, true, true, "Deseja Importar a Entrega / Balcão Nº 164 Valor R$ 2,00?",
             "Fechada/0/-"}}) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    presenter->padrao = c.sim;
    EXPECT_FALSE(FI::ImportaEntrega(c.cod, c.pergunta));
    if (c.cod == 64)
      EXPECT_EQ(presenter->Textos().last(),
                QStringLiteral("Cód. Produto: 7 Campo Unidade Medida no Cadastro do Produto Esta Vazio!"));
    if (c.mensagem)
      EXPECT_EQ(presenter->Textos().value(0), QString::fromUtf8(c.mensagem));
    else
      EXPECT_EQ(presenter->Textos().last(), QStringLiteral("Cód. Produto: 6 Campo NCM no Cadastro do Produto Esta Vazio!"))
          << presenter->Textos().join('|').toStdString();
    EXPECT_EQ(EstadoEntrega(c.cod), QString::fromUtf8(c.fica));
    EXPECT_EQ(Venda(), 0);
    EXPECT_EQ(bv::pdv::Estacao().Caixa().Status, u"Livre");
    // The question alone has Sim and Não; every refusal is told with one button.
    for (const bv::ui::Prompt& p : presenter->vistos)
      EXPECT_EQ(p.Tipo, p.Texto.startsWith(QStringLiteral("Deseja Importar")) ? TASimNao : TAPressioneESC)
          << p.Texto.toStdString();
  }
  // Two products without their NCM: the notice holds a line for each.
  Executa(QStringLiteral("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, "
                         "tipo, ncm) values (8, 'Outro sem NCM', 'UN', 10, 2, false, 'Normal', '')"));
  Entrega(66, 4, 0, 0);
  ItemEntrega(66, 6, 1, 2);
  ItemEntrega(66, 8, 1, 2);
  presenter->vistos.clear();
  presenter->padrao = true;
  EXPECT_FALSE(FI::ImportaEntrega(66, true));
  ASSERT_FALSE(presenter->Textos().isEmpty());
  QStringList linhas = presenter->Textos().last().split(QStringLiteral("\r\n"));
  linhas.sort();
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("Cód. Produto: 6 Campo NCM no Cadastro do Produto Esta Vazio!"),
                                 QStringLiteral("Cód. Produto: 8 Campo NCM no Cadastro do Produto Esta Vazio!")}));
  EXPECT_EQ(EstadoEntrega(66), QStringLiteral("Fechada/0/-"));
  EXPECT_EQ(Venda(), 0);

  // Never into a sale already open, even where tables may join one.
  Liga("configuracao", "importabalcaomultiplo");
  ASSERT_GT(PDV::IniciaVenda(), 0);
  const int aberta = Venda();
  presenter->padrao = true;
  presenter->vistos.clear();
  EXPECT_FALSE(FI::ImportaEntrega(61, true));
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Caixa Não Está Livre!")});
  presenter->vistos.clear();
  EXPECT_FALSE(FI::ImportaEntrega(61, false)); // not asking: nothing shown
  EXPECT_EQ(presenter->Textos(), QStringList());
  EXPECT_EQ(Venda(), aberta);
  EXPECT_TRUE(Itens(aberta).isEmpty());
  EXPECT_EQ(EstadoEntrega(61), QStringLiteral("Fechada/0/-"));
}

// A failure while the sale is built reaches the caller: no sale is loaded into the till, and the delivery
// still waits for its import.
TEST_F(ImportaEntrega, AFailureBuildingTheSaleReachesTheCallerAndLoadsNoSale)
{
  Entrega(63, 18.9, 0, 0);
  ItemEntrega(63, 1, 1, 18.9);
  {
    const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("produtovenda"), QStringLiteral("XX000"));
    EXPECT_THROW(FI::ImportaEntrega(63, true), bv::db::EDatabaseError);
  }
  EXPECT_EQ(Venda(), 0);
  EXPECT_EQ(bv::pdv::Estacao().Caixa(true).Status, u"Livre");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), QStringLiteral("0"));
  EXPECT_EQ(EstadoEntrega(63), QStringLiteral("Fechada/0/-"));
}

TEST_F(ImportaEntrega, ADiscountedDeliveryPaidLineByLineIssuesPaymentsThatSumToTheTotal)
{
  const struct {
    double produtos, desconto;
    std::vector<double> pagamentos;
    double total;
  } casos[] = {
      {20.08, 2.01, {9.04, 9.04}, 18.07},
      {20.08, 2.01, {18.08}, 18.07},
      {30.03, 3.00, {10.01, 10.01, 7.03}, 27.03},
      {10.00, 0.99, {9.00}, 9.01},
  };
  int cod = 70;
  for (const auto& k : casos) {
    SCOPED_TRACE(k.total);
    PDV::LiberaCaixa();
    Entrega(cod, k.produtos, 0, k.desconto);
    ItemEntrega(cod, 1, 1, k.produtos);
    for (double v : k.pagamentos)
      PagamentoEntrega(cod, 1, v);
    ASSERT_TRUE(FI::ImportaEntrega(cod, false));
    TbvNFe nfe;
    TNFe& n = NFCeValida(nfe, Venda());
    EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(k.total));
    Currency soma;
    for (int i = 0; i < n.pag.Count(); ++i)
      soma += n.pag[i]->vPag;
    EXPECT_EQ(soma - n.pag.vTroco, n.Total.ICMSTot.vNF);
    // Only the last line takes the remainder.
    for (int i = 0; i + 1 < n.pag.Count(); ++i)
      EXPECT_EQ(n.pag[i]->vPag, Currency(k.pagamentos[size_t(i)]));
    ++cod;
  }
}

// Without a till given, the sale is the app's till's; authorised by SEFAZ, its number is the delivery's link,
// the delivery read again is the answer and the receipt is printed when asked.
TEST_F(ImportaEntrega, GerarVendaWithoutATillIssuesOnTheAppsTillAndAnswersTheDeliveryReadAgain)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/gera-entrega"));
  Executa("insert into caixa (codcaixa, numerocaixa, codmodeloserie, status, codvenda, operadoraberto, pdvoffline, "
          "autoatendimento) values (2, '008', 1, 'Livre', '', true, false, false);"
          "update configuracao2 set app_codcaixa = 2");
  Entrega(91, 18.9, 0, 0);
  ItemEntrega(91, 1, 1, 18.9);
  PagamentoEntrega(91, 3, 18.9);
  const auto r = TController_EntregaVenda::GerarVenda(0, 91, false, false, true, true, QString(), QString());
  ASSERT_TRUE(r);
  const QString venda = Texto(QStringLiteral("select codvenda from entrega where codentrega = 91"));
  EXPECT_EQ(r->Codentrega, 91);
  EXPECT_EQ(QString::number(r->CodVenda), venda);
  EXPECT_EQ(r->Status, u"Fechada");
  EXPECT_EQ(Texto("select v.codcaixa || '/' || n.status from venda v join nfce n on n.codvenda = v.codvenda "
                  "where v.codvenda = :v",
                  {{"v", venda}}),
            QStringLiteral("2/Transmitida"));
  EXPECT_EQ(estacao.Mensagens(QStringLiteral("NFeAutorizacao4")).size(), 1);
  EXPECT_EQ(estacao.cups.Trabalhos(1).size(), 1) << "the receipt printed";
  // A till given is the one the sale is made on, though the app's till is set.
  Entrega(89, 18.9, 0, 0);
  ItemEntrega(89, 1, 1, 18.9);
  PagamentoEntrega(89, 3, 18.9);
  ASSERT_TRUE(TController_EntregaVenda::GerarVenda(1, 89, false, false, false, true, QString(), QString()));
  EXPECT_EQ(Texto(QStringLiteral("select v.codcaixa from venda v join entrega e on e.codvenda = v.codvenda where "
                                 "e.codentrega = 89")),
            u"1");

  // The order's closing time as the sale's date, kept through the transmission only when asked for.
  for (const bool usarDataPedido : {true, false}) {
    SCOPED_TRACE(usarDataPedido);
    const int cod = usarDataPedido ? 92 : 93;
    Entrega(cod, 18.9, 0, 0);
    ItemEntrega(cod, 1, 1, 18.9);
    PagamentoEntrega(cod, 3, 18.9);
    Executa("update entrega set datahorafechamento = date_trunc('second', localtimestamp) - interval '3 minutes' "
            "where codentrega = :cod",
            {{"cod", cod}});
    ASSERT_TRUE(TController_EntregaVenda::GerarVenda(0, cod, usarDataPedido, false, false, true, QString(), QString()));
    EXPECT_EQ(Texto("select (v.dataemisao + cast(v.horasaida as time) = e.datahorafechamento)::text from venda v "
                    "join entrega e on e.codvenda = v.codvenda where e.codentrega = :cod",
                    {{"cod", cod}}),
              usarDataPedido ? u"true" : u"false");
  }
  EXPECT_EQ(estacao.cups.Trabalhos(1).size(), 1) << "not asked for: no receipt";

  // A transmission that ends without the document issued answers none and prints nothing. A denial is final:
  // its sale is undone, so the order, still "Fechada", is free to be imported again.
  estacao.Sefaz().Cenario(bvtest::fakes::CenarioSefaz::Denega110);
  Entrega(94, 18.9, 0, 0);
  ItemEntrega(94, 1, 1, 18.9);
  PagamentoEntrega(94, 3, 18.9);
  const auto impressos = estacao.cups.Trabalhos(1).size();
  const QString ultima = Texto(QStringLiteral("select max(codvenda) from venda"));
  EXPECT_EQ(TController_EntregaVenda::GerarVenda(0, 94, false, false, true, true, QString(), QString()), nullptr);
  EXPECT_EQ(Texto("select n.status from nfce n join venda v on v.codvenda = n.codvenda where v.codvenda > :u",
                  {{"u", ultima}}),
            u"Denegada");
  EXPECT_EQ(EstadoEntrega(94).section(QLatin1Char('/'), 0, 1), QStringLiteral("Fechada/0"));
  EXPECT_EQ(estacao.cups.Trabalhos(1).size(), impressos) << "no receipt for a sale not issued";
}

// The NFC-e's status goes to the loading window only when asked for; an issue that stops without an error
// answers none and leaves the sale made and linked, the delivery "Fechada".
TEST_F(ImportaEntrega, GerarVendaShowsTheStatusWhenAskedAndKeepsTheLinkOfASaleNotIssued)
{
  bvtest::EstacaoFiscal estacao(bvtest::TempDir() + QStringLiteral("/gera-entrega-status"));
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  const auto antigo = bv::app::SetIndicadorCarregando(indicador);
  for (const bool exibe : {true, false}) {
    SCOPED_TRACE(exibe);
    const int cod = exibe ? 95 : 96;
    Entrega(cod, 18.9, 0, 0);
    ItemEntrega(cod, 1, 1, 18.9);
    PagamentoEntrega(cod, 3, 18.9);
    indicador->chamadas.clear();
    ASSERT_TRUE(TController_EntregaVenda::GerarVenda(1, cod, false, exibe, false, true, QString(), QString()));
    EXPECT_EQ(indicador->chamadas.contains(QStringLiteral("Enviando Dados da NFC-e...")), exibe)
        << qPrintable(indicador->chamadas.join('|'));
  }
  bv::app::SetIndicadorCarregando(antigo);

  // The prescription book stops the issue: no document, the sale stays with the delivery.
  auto& receituario = bv::pdv::ganchos::ReceituarioCompleto;
  ASSERT_FALSE(receituario) << "this binary wires no prescription book";
  receituario = [](int) { return false; };
  Entrega(97, 18.9, 0, 0);
  ItemEntrega(97, 1, 1, 18.9);
  PagamentoEntrega(97, 3, 18.9);
  QStringList progresso;
  const auto r = TController_EntregaVenda::GerarVenda(1, 97, false, false, false, true, QString(), QString(),
                                                      [&](int passo, const QString& t) {
                                                        progresso << QStringLiteral("%1 %2").arg(passo).arg(t);
                                                      });
  receituario.Esvazia();
  EXPECT_EQ(r, nullptr);
  const QString venda = Texto(QStringLiteral("select coalesce(codvenda, 0) from entrega where codentrega = 97"));
  EXPECT_NE(venda, u"0");
  EXPECT_EQ(EstadoEntrega(97).section(QLatin1Char('/'), 0, 1), QStringLiteral("Fechada/") + venda);
  EXPECT_EQ(Texto("select count(*) from nfce where codvenda = :v and status in ('Transmitida', 'Contingência')",
                  {{"v", venda}}),
            u"0");
  // Both told as step 0.
  EXPECT_EQ(progresso,
            (QStringList{QStringLiteral("0 Gerando a venda do pedido"), QStringLiteral("0 Venda ") + venda}));

  // A sale whose number's voiding already left is issued under a new number: the delivery follows that sale.
  Executa("delete from nfce where codvenda = :v", {{"v", venda}});
  Executa("insert into nfce (codvenda, status, naoconfirmada) values (:v, '', true)", {{"v", venda}});
  const auto novo = TController_EntregaVenda::GerarVenda(1, 97, false, false, false, true, QString(), QString());
  ASSERT_TRUE(novo);
  EXPECT_NE(QString::number(novo->CodVenda), venda);
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(codvenda, 0) from entrega where codentrega = 97")),
            QString::number(novo->CodVenda));
  EXPECT_EQ(Texto("select status from nfce where codvenda = :v", {{"v", novo->CodVenda}}), u"Transmitida");
}

TEST_F(ImportaEntrega, GerarVendaMakesOneSaleOnlyAndGivesALinkedSaleTheConsumer)
{
  Liga("configuracao", "contingenciaforcada"); // issued offline: no SEFAZ is reached
  Entrega(90, 18.9, 0, 0);
  ItemEntrega(90, 1, 1, 18.9);
  // A delivery without a row: refused before any sale.
  EXPECT_THROW(TController_EntregaVenda::GerarVenda(1, 99, false, false, false, true, QString(), QString()),
               bv::Exception);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), u"0");

  QStringList progresso;
  const auto anota = [&](int, const QString& t) { progresso << t; };
  // The offline issue cannot sign here (no certificate): the failure comes as a plain exception after the
  // sale was made and linked.
  EXPECT_THROW(
      TController_EntregaVenda::GerarVenda(1, 90, false, false, false, true, QString(), QString(), anota),
      bv::Exception);
  const QString venda = Texto(QStringLiteral("select codvenda from entrega where codentrega = 90"));
  ASSERT_NE(venda, u"<vazio>");
  EXPECT_EQ(progresso.mid(0, 2),
            (QStringList{QStringLiteral("Gerando a venda do pedido"), QStringLiteral("Venda ") + venda}));
  // Once linked, a later call goes straight to the transmission: no second sale, the consumer given replaces
  // the customer, the name cut to 45 characters.
  const QString nome = QStringLiteral("  Consumidor Com Um Nome Bem Mais Longo Que Quarenta e Cinco Letras ");
  progresso.clear();
  EXPECT_THROW(TController_EntregaVenda::GerarVenda(1, 90, false, false, false, true,
                                                    QStringLiteral("529.982.247-25"), nome, anota),
               bv::Exception);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), u"1");
  // No sale made, only the linked sale's number told.
  EXPECT_EQ(progresso.mid(0, 1), QStringList{QStringLiteral("Venda ") + venda});
  EXPECT_FALSE(progresso.contains(QStringLiteral("Gerando a venda do pedido")));
  EXPECT_EQ(Texto("select coalesce(codcliente, 0) || '|' || nome from venda where codvenda = :venda",
                  {{"venda", venda}}),
            QStringLiteral("0|") + nome.trimmed().left(45));
  // A document of blanks is none: the consumer stays.
  EXPECT_THROW(TController_EntregaVenda::GerarVenda(1, 90, false, false, false, true, QStringLiteral("   "),
                                                    QStringLiteral("Outro")),
               bv::Exception);
  EXPECT_EQ(Texto("select nome from venda where codvenda = :venda", {{"venda", venda}}), nome.trimmed().left(45));
  EXPECT_EQ(EstadoEntrega(90).section(QLatin1Char('/'), 0, 1), QStringLiteral("Fechada/") + venda);
}

// A new sale takes the document and the name given, and its products are checked only when asked.
TEST_F(ImportaEntrega, GerarVendaPassesTheDocumentTheNameAndTheProductCheckOn)
{
  Liga("configuracao", "contingenciaforcada"); // issued offline: no SEFAZ is reached
  Executa("update produto set cti = '' where codproduto = 1");
  Entrega(88, 18.9, 0, 0);
  ItemEntrega(88, 1, 1, 18.9);
  const QString cpf = QStringLiteral("529.982.247-25");
  EXPECT_THROW(TController_EntregaVenda::GerarVenda(1, 88, false, false, false, true, cpf, QStringLiteral("Ana")),
               bv::Exception);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), u"0") << "checked: refused before any sale";
  // Unchecked, the sale is made for that consumer; its offline issue cannot be signed here.
  EXPECT_THROW(TController_EntregaVenda::GerarVenda(1, 88, false, false, false, false, cpf, QStringLiteral(" Ana ")),
               bv::Exception);
  EXPECT_EQ(Texto("select coalesce(v.codcliente, 0) || '|' || v.nome || '|' || regexp_replace(v.cnpjcpf, '\\D', '', "
                  "'g') from venda v join entrega e on e.codvenda = v.codvenda where e.codentrega = 88"),
            u"0|Ana|52998224725");
}

TEST_F(ImportaEntrega, TheDeliveryFeeIsCountedOnceThroughTheDeliveryWindow)
{
  const QString pergunta = QStringLiteral(
      "Já Foi Informada Taxa de Entrega Para Esta Venda! Deseja Manter Estas Informações de Entrega?");
  Executa(QStringLiteral("update configuracao set pdvtavaentrega = 7.5; "
                         "update configuracao2 set pdvtaxaentregaporbairro = true; "
                         "update bairro set taxa = 9 where nome = 'Vila Nova'"));
  Entrega(80, 18.9, 6.5, 0);
  ItemEntrega(80, 1, 1, 18.9);
  ASSERT_TRUE(FI::ImportaEntrega(80, false));
  const int venda = Venda();
  ASSERT_GT(venda, 0);
  // valorfrete|descontoacrescimoproduto|valortotalnf|entrega
  const auto estado = [venda] {
    return Texto("select valorfrete::numeric(15, 2) || '|' || descontoacrescimoproduto::numeric(15, 2) "
                 "|| '|' || valortotalnf::numeric(15, 2) || '|' || entrega from venda where "
                 "codvenda = :venda",
                 {{"venda", venda}});
  };
  ASSERT_EQ(estado(), u"0.00|6.50|25.40|false");

  const struct {
    const char* passo;
    const char* bairro;   // of the customer, before the key
    const char* resposta; // to "keep the delivery?": "" when not asked
    double aberta;        // fee the window opens with, -1 when not opened
    double digitada;      // -1: the window cancelled
    const char* fica;
  } passos[] = {
      {"the fee the delivery window offers", "CENTRO", "", 6.5, 6.5, "6.50|0.00|25.40|true"},
      {"kept", "CENTRO", "sim", -1, 0, "6.50|0.00|25.40|true"},
      // not kept: cleared, the fee back in the surcharge; the delivery window is not opened
      {"cleared: back to the surcharge", "CENTRO", "não", -1, 0, "0.00|6.50|25.40|false"},
      {"a neighbourhood without fee: the order's", "Sem Bairro", "", 6.5, 6.5, "6.50|0.00|25.40|true"},
      {"cleared again", "Sem Bairro", "não", -1, 0, "0.00|6.50|25.40|false"},
      {"another neighbourhood", "Vila Nova", "", 9, 9, "9.00|0.00|27.90|true"},
  };
  for (const auto& k : passos) {
    SCOPED_TRACE(k.passo);
    Executa("update cliente set bairro = :bairro where codcliente = 1",
            {{"bairro", QString::fromUtf8(k.bairro)}});
    presenter->vistos.clear();
    if (*k.resposta) presenter->respostas[pergunta] = QLatin1String(k.resposta) == u"sim";
    double aberta = -1;
    bv::pagamento::ganchos::EditaDadosEntrega = [&](double& taxa, QString&, QString&) {
      aberta = taxa;
      if (k.digitada < 0) return false;
      taxa = k.digitada;
      return true;
    };
    auto v = TController_Venda::GetVenda(venda);
    TFuncoesPagamentoPDV::InformaEntregaVenda(*v);
    EXPECT_DOUBLE_EQ(aberta, k.aberta);
    EXPECT_EQ(presenter->Textos(), *k.resposta ? QStringList{pergunta} : QStringList{});
    EXPECT_EQ(estado(), QString::fromLatin1(k.fica));
  }

  // The NFC-e charges the fee once.
  Executa(QStringLiteral("update bairro set taxa = 6.5 where nome = 'Vila Nova'"));
  presenter->respostas[pergunta] = false;
  bv::pagamento::ganchos::EditaDadosEntrega = [](double&, QString&, QString&) { return true; };
  for (int i = 0; i < 2; ++i) {
    auto v = TController_Venda::GetVenda(venda);
    TFuncoesPagamentoPDV::InformaEntregaVenda(*v);
  }
  ASSERT_EQ(estado(), u"6.50|0.00|25.40|true");
  ASSERT_GT(TFuncoesPagamentoPDV::InserePagamento(venda, 1, 25.4), 0);
  TbvNFe nfe;
  TNFe& n = NFCeValida(nfe, venda);
  EXPECT_EQ(n.Total.ICMSTot.vFrete + n.Total.ICMSTot.vOutro, Currency(6.5));
  EXPECT_EQ(n.Total.ICMSTot.vNF, Currency(25.4));
}

// A delivery paid in part by card when it was ordered: clearing the sale's delivery data removes the
// payment taken at the till and keeps the card the customer already paid, and the operator reads which
// went and which stayed.
TEST_F(ImportaEntrega, ClearingTheDeliveryDataKeepsThePaymentReceivedWithTheOrder)
{
  const QString pergunta = QStringLiteral(
      "Já Foi Informada Taxa de Entrega Para Esta Venda! Deseja Manter Estas Informações de Entrega?");
  Entrega(60, 40.77, 0, 0);
  ItemEntrega(60, 1, 1, 40.77);
  PagamentoEntrega(60, 3, 20);
  ASSERT_TRUE(FI::ImportaEntrega(60, false));
  const int venda = Venda();
  ASSERT_GT(venda, 0);
  bv::pagamento::ganchos::EditaDadosEntrega = [](double& taxa, QString&, QString&) {
    taxa = 20;
    return true;
  };
  TFuncoesPagamentoPDV::InformaEntregaVenda(*TController_Venda::GetVenda(venda));
  ASSERT_GT(TFuncoesPagamentoPDV::InserePagamento(venda, 1, 40.77), 0); // the rest in cash at the till
  ASSERT_EQ(Pagamentos(venda), (QStringList{QStringLiteral("3 = 20"), QStringLiteral("1 = 40.77")}));

  presenter->vistos.clear();
  presenter->respostas[pergunta] = false;
  // Not kept: no delivery left, and the delivery window is not opened.
  bool aberta = false;
  bv::pagamento::ganchos::EditaDadosEntrega = [&aberta](double&, QString&, QString&) { return aberta = true; };
  TFuncoesPagamentoPDV::InformaEntregaVenda(*TController_Venda::GetVenda(venda));
  EXPECT_EQ(Pagamentos(venda), QStringList{QStringLiteral("3 = 20")});
  EXPECT_EQ(presenter->Textos(), (QStringList{pergunta, QStringLiteral("Pagamentos Excluídos:\r\nDinheiro R$ 40,77\r\n"
                                                                       "Pagamentos Mantidos, Recebidos Com o Pedido:\r\n"
                                                                       "Cartão Crédito R$ 20,00")}));
  EXPECT_EQ(Texto("select entrega || '|' || valorfrete::numeric(15, 2) from venda where codvenda = :v", {{"v", venda}}),
            u"false|0.00");
  EXPECT_FALSE(aberta);
}

// Two tills importing one delivery at once: this one waits on the other's claim (seen in pg_stat_activity)
// and is then told so, without an exception and without a sale of its own.
TEST_F(ImportaEntrega, TheLosingTillOfADeliveryIsToldAndStartsNoSale)
{
  Entrega(70, 18.9, 0, 0);
  ItemEntrega(70, 1, 1, 18.9);
  auto outro = bvtest::OpenConnection(bvtest::PgSchema());
  std::promise<void> tomou;
  std::thread dele([&] {
    bv::EmTransacao(outro.get(), [&] {
      bvtest::Executa(*outro, QStringLiteral("insert into venda (codvenda, codcaixa) values (9001, 1);"
                                             "update entrega set codvenda = 9001 where codentrega = 70"));
      tomou.set_value();
      EXPECT_TRUE(bvtest::EsperaSessaoBloqueada(bvtest::PgSchema())) << "this till did not wait";
    });
  });
  tomou.get_future().wait();
  presenter->vistos.clear();
  bool importou = true;
  EXPECT_NO_THROW(importou = FI::ImportaEntrega(70, false));
  dele.join();
  EXPECT_FALSE(importou);
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Entrega / Balcão Nº 170 Já Importada em Outra Venda!")});
  EXPECT_EQ(Venda(), 0);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from venda")), u"1");
  EXPECT_EQ(EstadoEntrega(70).section(QLatin1Char('/'), 1, 1), u"9001");
}

} // namespace

} // namespace test_importaentrega
