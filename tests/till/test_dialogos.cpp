// The rules of the windows around one sale item: the price-list choice, the item cancellation and its
// item choice, the item discount and surcharge, the seller choice, the item values, the sold-item price
// change and the item check before the payment; each against the shop of the test server.
#include "ambiente_caixa.h"
#include "devices/scale/KitBAL.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "platform/os/bvSom.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestConnection.h"
#include "support/fakes/bvFakeSerial.h"
#include "till/uDialogosItemRegras.h"

#include <QDir>
#include <QFile>

namespace test_dialogos {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

class Dialogos : public bvtest::AmbienteCaixa {
protected:
  // One item of the open sale by its number.
  std::unique_ptr<TProdutoVenda> Item(int codvenda, int numero)
  {
    return TController_ProdutoVenda::GetItem(codvenda, numero);
  }
  QString Coluna(int codvenda, int numero, const char* coluna)
  {
    return Texto(
        QStringLiteral("select %1::float8 from produtovenda where codvenda = :v and codprodutovenda = :n")
            .arg(QLatin1String(coluna)),
        {{"v", codvenda}, {"n", numero}});
  }
};

// The price-list choice and the item values read only the station: the shop without the data module.
using DialogosEstacao = bvtest::EstacaoLoja;

TEST_F(DialogosEstacao, PriceChoiceOffersThePricesAboveZeroUnderTheShopsCaptions)
{
  Executa("update produto set precorevista = 21.5, precorevenda = 0 where codproduto = 1;"
          "delete from config; insert into config (chave, nome, identificador, conteudo) values "
          "('pdv', 'selecionaprecoproduto', 'texto_3', 'Tabela'), ('pdv', 'selecionaprecoproduto', 'texto_2', '')");
  TPedidoSelecionaPrecoProduto pedido;
  pedido.CodProduto = 1;
  pedido.PrecoSelecionado = 18.9;
  TSelecionaPrecoProdutoRegras r(pedido, *estacao);
  r.Carrega();
  EXPECT_EQ(pedido.PrecoSelecionado, 0) << "nothing chosen yet";
  EXPECT_EQ(r.Descricao, "Café Torrado");
  EXPECT_EQ(r.Legendas[0], "F1 - Preço");
  EXPECT_EQ(r.Legendas[1], "F2 - R$ Revenda") << "an empty text keeps the caption";
  EXPECT_EQ(r.Legendas[2], "F3 - Tabela");
  EXPECT_EQ(TSelecionaPrecoProdutoRegras::TextoPreco(1234.5), "R$ 1.234,50");
  EXPECT_FALSE(r.Escolhe(1)) << "a resale price of 0 chooses nothing";
  EXPECT_EQ(pedido.PrecoSelecionado, 0);
  EXPECT_TRUE(r.Escolhe(2));
  EXPECT_EQ(pedido.PrecoSelecionado, 21.5);

  // A code of no product offers no price.
  TPedidoSelecionaPrecoProduto nenhum;
  nenhum.CodProduto = 999999;
  TSelecionaPrecoProdutoRegras semProduto(nenhum, *estacao);
  semProduto.Carrega();
  EXPECT_FALSE(semProduto.AlgumHabilitado());
}

TEST_F(Dialogos, CancellationFindsTheItemByNumberOrBarCodeAndTakesTheChosenOneOfTwo)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000024", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("7890000000017", "ENTER"));
  PDV::CancelaItemVenda(codvenda, Item(codvenda, 3)->Sequencia, "x");
  // Items 4 to 7 under codes of 8, 12, 14 and 9 characters: only the first three are bar code lengths.
  for (const char* codigo : {"12345678", "123456789012", "12345678901234", "123456789"}) {
    ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
    Executa("update produtovenda set codigobarra = :c where codvenda = :v and codprodutovenda = "
            "(select max(codprodutovenda) from produtovenda where codvenda = :v)",
            {{"c", QString::fromLatin1(codigo)}, {"v", codvenda}});
  }
  // Items 8 and 9 under the bar code 00000008, which also reads as item 8.
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  Executa("update produtovenda set codigobarra = '00000008' where codvenda = :v and codprodutovenda in (8, 9)",
          {{"v", codvenda}});
  // Another sale's item under the code of item 4.
  Executa("insert into produtovenda select (jsonb_populate_record(null::produtovenda, to_jsonb(pv) || "
          "jsonb_build_object('codvenda', pv.codvenda + 1, 'sequencia', (select max(sequencia) + 1 from "
          "produtovenda)))).* from produtovenda pv where pv.codvenda = :v and pv.codprodutovenda = 4",
          {{"v", codvenda}});
  const struct {
    const char* texto;
    int escolhido; // the item the choice window returns; -1: the window is not expected
    int item;      // the item found, 0 none
    const char* mensagem;
    bool confirmada = false; // the choice ends with OK whatever it returns
    const char* linhas = nullptr; // the rows offered: item, product, bar code, product's name, quantity
  } casos[] = {
      {"7890000000024", 2, 2, nullptr, false,            // two live items: the second row chosen
       "1 2 7890000000024 Açúcar Cristal 1|2 2 7890000000024 Açúcar Cristal 1"},
      {"7890000000024", 0, 0, "Produto Não Localizado"}, // the choice cancelled: read as a number
      {"00000008", 0, 8, nullptr},                       // cancelled: the text read as item 8
      {"00000008", 0, 0, "Produto Não Localizado", true}, // confirmed without a row: no item
      {"1", -1, 1, nullptr},
      {"3", -1, 0, "Produto Cancelado"},
      {"99", -1, 0, "Produto Não Localizado"},
      {"7890000000017", -1, 0, "Produto Não Localizado"}, // the bar code of a cancelled item only
      {"abc", -1, 0, "Produto Não Localizado"},
      {"12345678", -1, 4, nullptr},       // one live item under the code: that one
      {"00000001", -1, 1, nullptr},       // no live item under the code: read as item 1
      {"123456789012", -1, 5, nullptr},
      {"12345678901234", -1, 6, nullptr},
      {"123456789", -1, 0, "Produto Não Localizado"}, // no bar code length: read as item 123456789
      {"   ", -1, 0, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    if (c.escolhido >= 0)
      presenter->janelas.push_back([&c](bv::ui::PedidoJanela& p) {
        auto& j = dynamic_cast<TPedidoSelecionaItemCancelar&>(p);
        EXPECT_EQ(j.Linhas.size(), 2u);
        if (c.linhas) {
          QStringList linhas;
          for (const auto& l : j.Linhas)
            linhas << QStringLiteral("%1 %2 %3 %4 %5").arg(l.Item).arg(l.Codproduto).arg(l.Codigobarra, l.Descricao).arg(l.Quantidade);
          EXPECT_EQ(linhas.join('|'), QString::fromUtf8(c.linhas));
        }
        j.ItemSelecionado = c.escolhido;
        return c.escolhido > 0 || c.confirmada;
      });
    TPedidoCancelamentoProduto pedido;
    pedido.CodVenda = codvenda;
    TCancelamentoProdutoRegras r(pedido);
    EXPECT_EQ(r.SaiItem(c.texto), c.item > 0);
    EXPECT_EQ(pedido.Produto ? pedido.Produto->CodProdutoVenda : 0, c.item);
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    EXPECT_EQ(presenter->janelasVistas.size(), c.escolhido >= 0 ? 1u : 0u);
  }
}

TEST_F(Dialogos, CancellationAsksTheReasonWhenRequiredThenTheConfirmation)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  TPedidoCancelamentoProduto pedido;
  pedido.CodVenda = codvenda;
  TCancelamentoProdutoRegras r(pedido);
  EXPECT_EQ(r.Gravar(""), TFimJanela::Cancelada) << "no item: ends cancelled";
  Liga("configuracao2", "pdv_motivocancelamentoitemobrigatorio");
  EXPECT_EQ(r.RotuloMotivo(), "Motivo do Cancelamento (Obrigatório)");
  ASSERT_TRUE(r.SaiItem("1"));
  EXPECT_EQ(r.Gravar(""), TFimJanela::Fica);
  EXPECT_EQ(presenter->Textos(), QStringList{"Motivo do Cancelamento Obrigatório!"});
  presenter->respostas["Confirma o Cancelamento do Produto?"] = false;
  presenter->vistos.clear();
  EXPECT_EQ(r.Gravar("desistiu"), TFimJanela::Cancelada);
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TANaoSim}) << "\"Não\" first: the item stays";
  // Blanks are text: the memo is not empty, the question comes.
  presenter->vistos.clear();
  EXPECT_EQ(r.Gravar("  "), TFimJanela::Cancelada);
  EXPECT_EQ(presenter->Textos(), QStringList{"Confirma o Cancelamento do Produto?"});
  presenter->respostas["Confirma o Cancelamento do Produto?"] = true;
  EXPECT_EQ(r.Gravar("desistiu"), TFimJanela::Confirmada);
  EXPECT_EQ(pedido.Motivo, "desistiu");
}

TEST_F(Dialogos, DiscountAndSurchargeNeverStandTogetherAndAValueWinsOverAPercentage)
{
  Executa("update produto set preco = 25 where codproduto = 2");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2*2", "ENTER"));
  TDescAcrescProdutoRegras r;
  r.CodVenda = codvenda;
  ASSERT_TRUE(r.SaiItem("1"));
  EXPECT_EQ(r.Descricao, "Açúcar Cristal");
  EXPECT_EQ(r.Total, 50);
  r.DescontoValor = 10;
  r.SaiDescontoValor();
  EXPECT_EQ(r.DescontoPerc, 20);
  EXPECT_EQ(r.ValorFinal, 40);
  r.EntraAcrescimoPerc();
  r.AcrescimoPerc = 15;
  r.SaiAcrescimoPerc();
  EXPECT_EQ(r.DescontoValor, 0);
  EXPECT_EQ(r.DescontoPerc, 0);
  EXPECT_EQ(r.AcrescimoValor, 7.5);
  EXPECT_EQ(r.ValorFinal, 57.5);
  r.EntraAcrescimoPerc();
  r.AcrescimoValor = 2; // a value typed after the percentage stays while the percentage is unchanged
  r.SaiAcrescimoPerc();
  EXPECT_EQ(r.AcrescimoValor, 2);
  // The other two fields, the sides exchanged: a surcharge value clears the discount, a discount
  // percentage the surcharge.
  r.DescontoValor = 3;
  r.AcrescimoValor = 5;
  r.SaiAcrescimoValor();
  EXPECT_EQ(r.AcrescimoPerc, 10);
  EXPECT_EQ(r.DescontoValor, 0);
  EXPECT_EQ(r.ValorFinal, 55);
  r.EntraDescontoPerc();
  r.DescontoPerc = 30;
  r.SaiDescontoPerc();
  EXPECT_EQ(r.AcrescimoValor, 0);
  EXPECT_EQ(r.AcrescimoPerc, 0);
  EXPECT_EQ(r.DescontoValor, 15);
  EXPECT_EQ(r.ValorFinal, 35);
  r.EntraDescontoPerc();
  r.DescontoValor = 1; // a value typed after the percentage stays while the percentage is unchanged
  r.SaiDescontoPerc();
  EXPECT_EQ(r.DescontoValor, 1);
  // A value cleared takes its percentage with it, on either side.
  for (const bool acrescimo : {true, false}) {
    SCOPED_TRACE(acrescimo ? "surcharge" : "discount");
    double& valor = acrescimo ? r.AcrescimoValor : r.DescontoValor;
    const double& perc = acrescimo ? r.AcrescimoPerc : r.DescontoPerc;
    const auto sai = [&] { acrescimo ? r.SaiAcrescimoValor() : r.SaiDescontoValor(); };
    valor = 5;
    sai();
    ASSERT_EQ(perc, 10);
    valor = 0;
    sai();
    EXPECT_EQ(perc, 0);
    EXPECT_EQ(r.ValorFinal, 50);
  }
  // A percentage changed to 0 takes its value with it, on either side.
  for (const bool acrescimo : {true, false}) {
    SCOPED_TRACE(acrescimo ? "surcharge percentage" : "discount percentage");
    double& perc = acrescimo ? r.AcrescimoPerc : r.DescontoPerc;
    const double& valor = acrescimo ? r.AcrescimoValor : r.DescontoValor;
    const auto entra = [&] { acrescimo ? r.EntraAcrescimoPerc() : r.EntraDescontoPerc(); };
    const auto sai = [&] { acrescimo ? r.SaiAcrescimoPerc() : r.SaiDescontoPerc(); };
    entra();
    perc = 10;
    sai();
    ASSERT_EQ(valor, 5);
    entra();
    perc = 0;
    sai();
    EXPECT_EQ(valor, 0);
    EXPECT_EQ(r.ValorFinal, 50);
  }
  EXPECT_FALSE(r.SaiItem("7"));
  EXPECT_EQ(presenter->Textos().last(), "Produto Não Localizado");
  EXPECT_EQ(r.Total, 0);
  EXPECT_EQ(r.Gravar(), TFimJanela::Cancelada) << "no item: ends cancelled";
  EXPECT_EQ(presenter->Textos().last(), "Produto Não Localizado") << "without asking";
  // An item of total 0: a value on either side gives no percentage.
  Executa("update produtovenda set valortotal = 0, descontoitem = 0, acrescimoitem = 0 where codvenda = :v",
          {{"v", codvenda}});
  ASSERT_TRUE(r.SaiItem("1"));
  ASSERT_EQ(r.Total, 0);
  r.AcrescimoValor = 5;
  r.SaiAcrescimoValor();
  EXPECT_EQ(r.AcrescimoPerc, 0);
  EXPECT_EQ(r.ValorFinal, 5);
  r.DescontoValor = 2;
  r.SaiDescontoValor();
  EXPECT_EQ(r.DescontoPerc, 0);
  EXPECT_EQ(r.AcrescimoValor, 0);
  EXPECT_EQ(r.ValorFinal, -2);
}

// An item that already carries a discount or a surcharge opens on its value before them, with them shown.
TEST_F(Dialogos, TheDiscountWindowOpensOnTheItemsValueBeforeItsOwnDiscountOrSurcharge)
{
  Executa("update produto set preco = 25 where codproduto = 2");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2*2", "ENTER"));
  const struct {
    double valortotal, desconto, acrescimo;
  } casos[] = {{55, 0, 5}, {40, 10, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valortotal);
    Executa("update produtovenda set valortotal = :t, descontoitem = :d, acrescimoitem = :a where codvenda = :v",
            {{"t", c.valortotal}, {"d", c.desconto}, {"a", c.acrescimo}, {"v", codvenda}});
    TDescAcrescProdutoRegras r;
    r.CodVenda = codvenda;
    ASSERT_TRUE(r.SaiItem("1"));
    EXPECT_EQ(r.Total, 50);
    EXPECT_EQ(r.AcrescimoValor, c.acrescimo);
    EXPECT_EQ(r.DescontoValor, c.desconto);
    EXPECT_EQ(r.ValorFinal, c.valortotal);
  }
}

// A discount over the shop's limit is refused and the item keeps the discount it had.
TEST_F(Dialogos, ADiscountOverTheLimitIsRefusedAndTheItemKeepsItsDiscount)
{
  Executa("update produto set preco = 50 where codproduto = 2");
  Liga("configuracao", "descontomaximovendapdv", "10");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  presenter->padrao = true; // "Confirma?" answered Sim
  const struct {
    double desconto;
    TFimJanela fim;
    const char* descontoitem;
    const char* valortotal;
  } casos[] = {
      {2.00, TFimJanela::Confirmada, "2", "48"},
      {5.01, TFimJanela::Fica, "2", "48"}, // 10.02 %: refused, the 2.00 stays
      {5.00, TFimJanela::Confirmada, "5", "45"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.desconto);
    presenter->vistos.clear();
    TDescAcrescProdutoRegras r;
    r.CodVenda = codvenda;
    ASSERT_TRUE(r.SaiItem("1"));
    EXPECT_EQ(r.Total, 50) << "the total before the item's own discount";
    r.DescontoValor = c.desconto;
    r.SaiDescontoValor();
    EXPECT_EQ(r.Gravar(), c.fim);
    EXPECT_EQ(Coluna(codvenda, 1, "descontoitem"), c.descontoitem);
    EXPECT_EQ(Coluna(codvenda, 1, "valortotal"), c.valortotal);
    const QStringList limite{"Confirma?", "Desconto informado Superior ao limite permitido nas configurações!"};
    EXPECT_EQ(presenter->Textos(), c.fim == TFimJanela::Fica ? limite : QStringList{"Confirma?"});
  }
  EXPECT_EQ(Texto("select valortotalproduto::float8 from venda where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "45");
}

// Ctrl+D confirmed: the sale's totals summed again and the sale on screen read again.
TEST_F(Dialogos, AnItemDiscountConfirmedShowsTheNewTotalOnScreen)
{
  Executa("update produto set preco = 50 where codproduto = 2");
  Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  ASSERT_DOUBLE_EQ(estacao->TelaVenda().Venda.FieldByName("valortotalnf").AsFloat(), 50);
  presenter->padrao = true; // "Confirma?" answered Sim
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TDescAcrescProdutoRegras&>(p);
    if (!r.SaiItem("1")) return false;
    r.DescontoValor = 5;
    r.SaiDescontoValor();
    return r.Gravar() == TFimJanela::Confirmada;
  });
  PDV::AbreDescontoAcrescimoItem();
  EXPECT_DOUBLE_EQ(estacao->TelaVenda().Venda.FieldByName("valortotalnf").AsFloat(), 45);
}

TEST_F(Dialogos, AFinalValueOverThreeUnitsKeepsTheTotalAndRoundsTheUnitPrice)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("3*2", "ENTER"));
  presenter->padrao = true;
  TDescAcrescProdutoRegras r;
  r.CodVenda = codvenda;
  ASSERT_TRUE(r.SaiItem("1"));
  r.DescontoValor = bv::RoundABNT(r.Total - 10, 2);
  r.SaiDescontoValor();
  ASSERT_EQ(r.Gravar(), TFimJanela::Confirmada);
  EXPECT_EQ(Coluna(codvenda, 1, "valorunitario"), "3.33");
  EXPECT_EQ(Coluna(codvenda, 1, "valortotal"), "10");
}

// "Não" to the window's question ends it cancelled and leaves the item and the sale as they were.
TEST_F(Dialogos, ANoToTheItemWindowsQuestionStoresNothing)
{
  Executa("update produto set preco = 50 where codproduto = 2");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  presenter->vistos.clear();
  {
    TDescAcrescProdutoRegras r;
    r.CodVenda = codvenda;
    ASSERT_TRUE(r.SaiItem("1"));
    r.DescontoValor = 5;
    r.SaiDescontoValor();
    EXPECT_EQ(r.Gravar(), TFimJanela::Cancelada);
  }
  {
    TAlteraPrecoRegras r;
    r.CodVenda = codvenda;
    ASSERT_TRUE(r.SaiItem("1"));
    r.Preco = 40;
    r.SaiPreco();
    EXPECT_EQ(r.Gravar(), TFimJanela::Cancelada);
  }
  EXPECT_EQ(presenter->Textos(),
            (QStringList{"Confirma?", QString::fromUtf8("Confirma a Alteração do Preço de Venda Do Item Nessa Operação?")}));
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TASimNao, bv::TASimNao})) << "each with \"Sim\" and \"Não\"";
  EXPECT_EQ(Coluna(codvenda, 1, "valorunitario"), "50");
  EXPECT_EQ(Coluna(codvenda, 1, "valortotal"), "50");
  EXPECT_EQ(Texto("select valortotalproduto::float8 from venda where codvenda = :codvenda", {{"codvenda", codvenda}}),
            "50");
}

TEST_F(Dialogos, SellerChoiceRefusesInactiveOnesAndHidesThemWhenTheShopSaysSo)
{
  Executa("delete from vendedor; insert into funcionario (codfuncionario, usuario, nome, inativo) values "
          "(6, 'bia', 'Bia', true);"
          "insert into vendedor (codvendedor, nome, codfuncionario, inativo) values (1, 'Ana', 5, false), "
          "(2, 'Bia', 6, false), (3, 'Caio', 5, true)");
  TPedidoSelecionaVendedor pedido;
  TSelecionaVendedorRegras r(pedido);
  bv::pdv::Estacao().TecladoMouseBloqueado() = true;
  r.Carrega();
  EXPECT_FALSE(bv::pdv::Estacao().TecladoMouseBloqueado()) << "the window opens with the input unblocked";
  ASSERT_EQ(r.Linhas.size(), 4u);
  EXPECT_EQ(r.Linhas[0].Codvendedor, 0) << "the blank row first";
  EXPECT_TRUE(r.Confirma(0));
  EXPECT_EQ(pedido.codvendedor, 0);
  EXPECT_FALSE(r.Confirma(2));
  EXPECT_FALSE(r.Confirma(3));
  EXPECT_EQ(presenter->Textos(), (QStringList{"Usuário Inativo!", "Vendedor Inativo!"}));
  EXPECT_TRUE(r.Confirma(1));
  EXPECT_EQ(pedido.codvendedor, 1);
  r.Cancela();
  EXPECT_EQ(pedido.codvendedor, 0);
  // Each setting hides its own kind of inactive row; the blank row always stays.
  const struct {
    const char* usuario;
    const char* vendedor;
    const char* nomes;
  } filtros[] = {
      {"true", "false", "|Ana|Caio"},
      {"false", "true", "|Ana|Bia"},
      {"true", "true", "|Ana"},
  };
  for (const auto& f : filtros) {
    SCOPED_TRACE(std::string(f.usuario) + "/" + f.vendedor);
    Liga("configuracao2", "naoexibir_usuario_inativo", f.usuario);
    Liga("configuracao2", "naoexibir_vendedor_inativo", f.vendedor);
    r.Carrega();
    QStringList nomes;
    for (const auto& l : r.Linhas)
      nomes << l.Nome;
    EXPECT_EQ(nomes.join('|'), QString::fromUtf8(f.nomes));
  }
  // By code, whatever order the rows were stored in.
  Liga("configuracao2", "naoexibir_usuario_inativo", "false");
  Liga("configuracao2", "naoexibir_vendedor_inativo", "false");
  Executa("insert into vendedor (codvendedor, nome, codfuncionario, inativo) values (9, 'Zé', 5, false), "
          "(4, 'Dora', null, false), (7, 'Abel', 5, false)");
  r.Carrega();
  QStringList nomes;
  for (const auto& l : r.Linhas) nomes << QString::number(l.Codvendedor) + l.Nome;
  EXPECT_EQ(nomes.join('|'), QString::fromUtf8("0|1Ana|2Bia|3Caio|4Dora|7Abel|9Zé")) << "a seller without employee too";
  // Both inactive: the employee is named.
  Executa("update vendedor set codfuncionario = 6, inativo = true where codvendedor = 9");
  r.Carrega();
  presenter->vistos.clear();
  EXPECT_FALSE(r.Confirma(int(r.Linhas.size()) - 1));
  EXPECT_EQ(presenter->Textos(), QStringList{"Usuário Inativo!"});
}

TEST_F(DialogosEstacao, ItemValuesSetEachOther)
{
  using R = TInformaValoresProdutoRegras;
  EXPECT_EQ(R::Preco(10, 3, 5), 3.33);
  EXPECT_EQ(R::Total(3, 3.33), 9.99);
  EXPECT_EQ(R::Preco(10, 0, 5), 5) << "quantity 0 leaves the price";
  EXPECT_EQ(R::Total(0.755, 16.9), 12.76);
}

TEST_F(Dialogos, PriceChangeStoresThePriceForThisSaleAndClearsTheItemsDiscount)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("3*2", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  Executa("update produtovenda set descontoitem = 1, acrescimoitem = 2, valortotal = 17.47 where codvenda = "
          ":codvenda and codprodutovenda = 2",
          {{"codvenda", codvenda}});
  PDV::CancelaItemVenda(codvenda, Item(codvenda, 3)->Sequencia, "x");
  presenter->vistos.clear();
  {
    TAlteraPrecoRegras r;
    r.CodVenda = codvenda;
    EXPECT_FALSE(r.SaiItem("3"));
    EXPECT_EQ(presenter->Textos(), QStringList{"Produto Cancelado"});
    EXPECT_EQ(r.Gravar(), TFimJanela::Cancelada);
  }
  TAlteraPrecoRegras r;
  r.CodVenda = codvenda;
  ASSERT_TRUE(r.SaiItem("2"));
  EXPECT_EQ(r.Total, 16.47) << "price times quantity, not the stored total";
  r.Preco = 1.111;
  r.SaiPreco();
  EXPECT_EQ(r.Total, 3.33) << "the total to the cent";
  r.Preco = 4.5;
  r.SaiPreco();
  EXPECT_EQ(r.Total, 13.5);
  presenter->respostas["Confirma a Alteração do Preço de Venda Do Item Nessa Operação?"] = true;
  ASSERT_EQ(r.Gravar(), TFimJanela::Confirmada);
  EXPECT_EQ(Texto("select valorunitario::float8 || ' ' || valortotal::float8 || ' ' || descontoitem::float8 || ' ' "
                  "|| acrescimoitem::float8 from produtovenda "
                  "where codvenda = :codvenda and codprodutovenda = 2",
                  {{"codvenda", codvenda}}),
            "4.5 13.5 0 0");
  EXPECT_EQ(Texto("select preco from produto where codproduto = 2"), "5.49") << "the product's price stays";
  EXPECT_EQ(Texto("select valortotalproduto::float8 from venda where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "32.4");
  // Any price is taken, 0 too.
  r.Preco = 0;
  r.SaiPreco();
  ASSERT_EQ(r.Gravar(), TFimJanela::Confirmada);
  EXPECT_EQ(Texto("select valorunitario::float8 || ' ' || valortotal::float8 from produtovenda where codvenda = "
                  ":codvenda and codprodutovenda = 2",
                  {{"codvenda", codvenda}}),
            "0 0");
}

TEST_F(Dialogos, ItemCheckCountsEachScanOnTheFirstItemNotFullyCounted)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  using E = TConferenciaItensRegras::TEstado;
  TConferenciaItensRegras r;
  r.CodVenda = codvenda;
  r.Abre();
  const auto estados = [&r] {
    std::vector<E> e;
    for (const auto& l : r.Linhas) e.push_back(l.Estado());
    return e;
  };
  ASSERT_EQ(r.Linhas.size(), 3u);
  EXPECT_EQ(r.Linhas[0].Codigo, "1");
  EXPECT_FALSE(r.Le("  "));
  EXPECT_TRUE(r.Le("7890000000017"));
  EXPECT_EQ(estados(), (std::vector<E>{E::Conferido, E::NaoConferido, E::NaoConferido}));
  EXPECT_TRUE(r.Le("7890000000017"));
  EXPECT_EQ(r.Atual, 1);
  EXPECT_TRUE(r.Le("7890000000017"));
  EXPECT_EQ(estados(), (std::vector<E>{E::ComDivergencia, E::Conferido, E::NaoConferido}));
  // Not on the sale: the bell, the product named, nothing counted.
  struct Tocador final : bv::os::TocadorSom {
    QStringList tocados;
    void Toca(const QString& a, bool) override { tocados << a; }
    void Para() override {}
  };
  const QString campainha = QDir::cleanPath(bv::app::PastaPrograma() + QStringLiteral("campainha.wav"));
  const bool criada = !QFile::exists(campainha);
  if (criada) {
    QFile f(campainha);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
  }
  const auto tocador = std::make_shared<Tocador>();
  const auto anterior = bv::os::SetTocadorSom(tocador);
  EXPECT_TRUE(r.Le("3"));
  EXPECT_TRUE(r.Le("999999"));
  EXPECT_TRUE(r.Le("1 ")); // the text goes to the look-up as typed: a trailing blank is no product code
  bv::os::SetTocadorSom(anterior);
  if (criada) QFile::remove(campainha);
  EXPECT_EQ(tocador->tocados.size(), 1) << "the bell for the product not on the sale only";
  EXPECT_EQ(presenter->Textos(),
            (QStringList{"Produto Pão Francês Não Registrado Na Venda.", "Produto não localizado",
                         "Produto não localizado"}));
  EXPECT_EQ(estados(), (std::vector<E>{E::ComDivergencia, E::Conferido, E::NaoConferido}));
  // The difference: the list stands on the first item that differs and the operator is asked.
  presenter->vistos.clear();
  EXPECT_FALSE(r.Prossegue());
  EXPECT_EQ(r.Atual, 0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Existem Itens com Diferença na Conferência\r\nDeseja Prosseguir?"});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TASimNao});
  // Reopened: every row starts again from nothing.
  r.Abre();
  EXPECT_EQ(estados(), (std::vector<E>{E::NaoConferido, E::NaoConferido, E::NaoConferido}));
}

// A row shows the bar code its item was sold by, cut to 14 characters, or the product code when it was sold
// by that; a cancelled item is not on the list, and the rows go by the item's key.
TEST_F(Dialogos, ItemCheckShowsTheCodeEachItemWasSoldBy)
{
  Executa("insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, 'AB123456789012345', 1)");
  const int codvenda = Inicia();
  for (const char* codigo : {"2", "17890000000014", "AB123456789012345", "1"})
    ASSERT_TRUE(PDV::PesquisaProduto(QString::fromLatin1(codigo), "ENTER")) << codigo;
  PDV::CancelaItemVenda(codvenda, Item(codvenda, 4)->Sequencia, "x");
  // Stored again in their order with their keys reversed: the list goes by the key.
  Executa(QStringLiteral("create temp table copia as select * from produtovenda where codvenda = %1;"
                         "update copia set sequencia = 1000000 - sequencia; delete from produtovenda where codvenda = %1;"
                         "insert into produtovenda select * from copia order by codprodutovenda; drop table copia")
              .arg(codvenda));
  TConferenciaItensRegras r;
  r.CodVenda = codvenda;
  r.Abre();
  QStringList codigos;
  for (const auto& l : r.Linhas) codigos << l.Codigo;
  EXPECT_EQ(codigos, (QStringList{"AB123456789012", "17890000000014", "2"}));
}

// With the scale integrated, a kilo product counts the weight the scale reads, matched within 4 decimals;
// a unit product still counts one.
TEST_F(Dialogos, ItemCheckCountsAKiloProductByTheScalesWeight)
{
  bv::ganchos::NewBalanca = [] { return std::make_shared<kit::TKitBAL>(); };
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("0,755*3", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  Executa("update produto set unidademedida = 'Kg' where codproduto = 3"); // the unit in any letters
  Liga("configuracao", "balancaintegrada");
  bvtest::fakes::FakeSerial escala;
  escala.Responde("\x05", QByteArray("\x02") + "00.755" + QByteArray("\x03"));
  escala.Responde("\x05", QByteArray("\x02") + "00.750" + QByteArray("\x03"));
  estacao->LigaBalanca(std::make_shared<kit::TKitBAL>());
  estacao->BalancaTeste->SetModelo(kit::balToledo);
  estacao->BalancaTeste->SetPorta(escala.Dispositivo());
  using E = TConferenciaItensRegras::TEstado;
  const struct {
    double peso;
    E estado;
  } casos[] = {{0.755, E::Conferido}, {0.75, E::ComDivergencia}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.peso);
    TConferenciaItensRegras r;
    r.CodVenda = codvenda;
    r.Abre();
    ASSERT_EQ(r.Linhas.size(), 2u);
    EXPECT_TRUE(r.Le("3"));
    EXPECT_DOUBLE_EQ(r.Linhas[0].QtdConferido, c.peso);
    EXPECT_EQ(r.Linhas[0].Estado(), c.estado);
    if (c.estado == E::Conferido) {
      EXPECT_TRUE(r.Le("2"));
      EXPECT_DOUBLE_EQ(r.Linhas[1].QtdConferido, 1) << "a unit product does not read the scale";
    }
  }
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  estacao.reset();
  bv::ganchos::NewBalanca.Esvazia();
}

// The check finds a product as the sale screen does: a scan whose special character the shop swaps, and a
// description where the shop searches by it.
// Sold and counted quantities are compared to 4 decimals, as they are stored.
TEST_F(Dialogos, ItemCheckComparesQuantitiesToFourDecimals)
{
  using E = TConferenciaItensRegras::TEstado;
  const struct {
    double quantidade, conferido;
    E estado;
  } casos[] = {
      {0.7554, 0, E::NaoConferido},
      {0.7554, 0.755, E::ComDivergencia},
      {0.7554, 0.2554 + 0.5, E::Conferido}, // the sum of two reads
      {1, 2, E::ComDivergencia},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.conferido);
    TConferenciaItensRegras::Linha l;
    l.Quantidade = c.quantidade;
    l.QtdConferido = c.conferido;
    EXPECT_EQ(l.Estado(), c.estado);
  }
}

TEST_F(Dialogos, ItemCheckFindsTheProductAsTheSaleScreenDoes)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  Executa("insert into codigobarra (codproduto, codigobarra) values (2, '123/45');"
          "update configuracao set trocarcaractereespecialcodigobarra = true, perquisarporreferencia = true");
  RelerConfiguracao();
  TConferenciaItensRegras r;
  r.CodVenda = codvenda;
  r.Abre();
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_TRUE(r.Le("123;45"));
  EXPECT_DOUBLE_EQ(r.Linhas[0].QtdConferido, 1);
  EXPECT_TRUE(r.Le(Texto("select descricao from produto where codproduto = 2")));
  EXPECT_DOUBLE_EQ(r.Linhas[0].QtdConferido, 2);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

TEST_F(Dialogos, PaymentWaitsForTheItemCheckWhenTheShopChecks)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  EXPECT_TRUE(PDV::ConferenciaItensVenda(codvenda)) << "the shop does not check";
  Liga("configuracao2", "conferenciaprodutosaofecharvenda");
  EXPECT_TRUE(PDV::ConferenciaItensVenda(0));
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TConferenciaItensRegras&>(p);
    r.Abre();
    return r.Prossegue(); // nothing counted, "Não"
  });
  EXPECT_FALSE(PDV::ConferenciaItensVenda(codvenda));
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TConferenciaItensRegras&>(p);
    r.Abre();
    r.Le("1");
    return r.Prossegue();
  });
  EXPECT_TRUE(PDV::ConferenciaItensVenda(codvenda));
}

} // namespace

} // namespace test_dialogos
