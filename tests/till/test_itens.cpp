// Item entry: the rules that refuse a product or shape its quantity and price, and the storing of the
// item with its total, its checks and its stock.
#include "ambiente_caixa.h"
#include "devices/scale/KitBAL.h"
#include "entities/product/stock/bvEstoque.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "entities/sale/Controller.Venda.h"
#include "entities/sale/DTO.VTribProdutoPdv.h"
#include "entities/sale/uComandosVenda.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uDM1Sql.h"
#include "persistence/bvTransacao.h"
#include "platform/os/bvSom.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestDb.h"
#include "support/fakes/bvFakeSerial.h"
#include "till/uPDVJanelas.h"
#include "till/uSelecionaAdicionaisRegras.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cmath>
#include <map>
#include <optional>

namespace test_itens {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using EntradaItem = bvtest::AmbienteCaixa;

TEST_F(EntradaItem, TheRulesOfItemEntry)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, "
          "registraritenscompostoindividualmente, quantidademaxima) values "
          "(5, 'Sem Unidade', '', 100, 3, false, 'Normal', false, null),"
          "(6, 'Brinde', 'UN', 100, 0, false, 'Normal', false, null),"
          "(7, 'Sabão', 'UN', 100, 4, false, 'Normal', false, null),"
          "(8, 'Cesta', 'UN', 100, 20, false, 'Composto', true, null),"
          "(9, 'Último Pacote', 'UN', 2, 7, false, 'Normal', false, null),"
          "(12, 'Granel', 'KU', 100, 5, false, 'Normal', false, null),"
          "(13, 'Granel Miúdo', 'ku', 100, 5, false, 'Normal', false, null);"
          "insert into produtoorigemfinal (codprodutoorigem, codprodutofinal, quantidade, precoreceita) values "
          "(1, 8, 2, 1.5), (2, 8, 1, 3)");
  const struct {
    const char* nome;
    const char* ajuste; // settings for this case
    const char* texto;
    QStringList itens;
    const char* mensagem;
  } casos[] = {
      {"no unit", nullptr, "5", {}, "Impossível Registrar Item sem Unidade de Medida!"},
      {"price zero", nullptr, "6", {}, "Impossível Vender Item com Valor Zerado!"},
      {"price zero allowed", "update configuracao2 set permitirprodutozerado = true", "6", {"6 x 1 = 0"}, nullptr},
      {"fraction of a unit", nullptr, "1,5*2", {}, "Este Produto Não Permite Venda Fracionada!"},
      {"fraction of a kilo", nullptr, "0,5*3", {"3 x 0.5 = 8.45"}, nullptr},
      {"multiplying refused", "update configuracao2 set pdvnaopermitirinseriritemmultiplicando = true", "2*2", {},
       "Não Permitido Inserir Produto Multiplicando a Quantidade!"},
      {"multiplying a weight", "update configuracao2 set pdvnaopermitirinseriritemmultiplicando = true", "2*3",
       {"3 x 2 = 33.8"}, nullptr},
      {"multiplying a product sold by the gram", "update configuracao2 set pdvnaopermitirinseriritemmultiplicando = true",
       "2*12", {"12 x 2 = 10"}, nullptr},
      {"multiplying a product whose unit is written in small letters",
       "update configuracao2 set pdvnaopermitirinseriritemmultiplicando = true", "2*13", {"13 x 2 = 10"}, nullptr},
      {"a bar code's factor multiplies", "update configuracao2 set pdvnaopermitirinseriritemmultiplicando = true",
       "17890000000014", {}, "Não Permitido Inserir Produto Multiplicando a Quantidade!"},
      {"a single unit with multiplying refused",
       "update configuracao2 set pdvnaopermitirinseriritemmultiplicando = true", "1*7", {"7 x 1 = 4"}, nullptr},
      {"beyond the stock", nullptr, "3*9", {}, "Quantidade em Estoque Insuficiente!"},
      {"negative stock allowed", "update configuracao set estoquenegativo = true", "3*9", {"9 x 3 = 21"}, nullptr},
      {"stock at the end of the sale", "update configuracao2 set pdvbaixaestoquesomenteaofinalizarvenda = true",
       "3*9", {"9 x 3 = 21"}, nullptr},
      {"a value divided by the price", "update configuracao set utilizatotaldivididoporpreco = true", "10/7", {},
       "Este Produto Não Permite Venda Fracionada!"},
      {"a value that gives whole units", "update configuracao set utilizatotaldivididoporpreco = true", "12/7",
       {"7 x 3 = 12"}, nullptr},
      // 10 / 16,90 = 0,59171: four decimals, and a kilo may be a fraction.
      {"a value for a kilo product", "update configuracao set utilizatotaldivididoporpreco = true", "10/3",
       {"3 x 0.5917 = 10"}, nullptr},
      // A total value is no multiplied quantity.
      {"a value with multiplying refused",
       "update configuracao set utilizatotaldivididoporpreco = true;"
       "update configuracao2 set pdvnaopermitirinseriritemmultiplicando = true",
       "12/7", {"7 x 3 = 12"}, nullptr},
      // A value over a price of 0 gives no quantity, which the item's store refuses.
      {"a value for a product at 0",
       "update configuracao set utilizatotaldivididoporpreco = true;"
       "update configuracao2 set permitirprodutozerado = true",
       "10/6", {}, "Impossível Registrar Produto com Quantidade Zerada"},
      {"composite by its components", nullptr, "2*8", {"1 x 4 = 6", "2 x 2 = 6"}, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update configuracao set estoquenegativo = false, utilizatotaldivididoporpreco = false;"
            "update configuracao2 set permitirprodutozerado = false, pdvnaopermitirinseriritemmultiplicando = "
            "false, pdvbaixaestoquesomenteaofinalizarvenda = false");
    if (c.ajuste) Executa(QString::fromUtf8(c.ajuste));
    RelerConfiguracao();
    const int codvenda = Inicia();
    presenter->vistos.clear();
    tela.texto = "antes";
    PDV::PesquisaProduto(QString::fromUtf8(c.texto), "ENTER");
    EXPECT_EQ(Itens(codvenda), c.itens);
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    if (c.mensagem) EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC}) << "one button";
    // A refusal sets status 3, which clears the search text; a product without a unit leaves it.
    if (c.mensagem)
      EXPECT_EQ(tela.texto, QString::fromUtf8(c.mensagem).contains(u"Unidade de Medida") ? u"antes" : u"");
    PDV::LiberaCaixa();
  }
  EXPECT_EQ(Texto("select quantidade from produto where codproduto = 9").toDouble(), -1)
      << "taken out once, by the sale that did not defer it";
}

// A component of a composite product registered by its components is offered its add-ons as a product of
// its own is.
TEST_F(EntradaItem, AComponentIsOfferedItsAddOns)
{
  Liga("configuracao2", "pdv_adicionais_produto");
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, "
          "registraritenscompostoindividualmente) values (8, 'Cesta', 'UN', 100, 20, false, 'Composto', true);"
          "insert into produtoorigemfinal (codprodutoorigem, codprodutofinal, quantidade, precoreceita) values "
          "(1, 8, 1, 15), (2, 8, 1, 3);"
          "insert into grupo (codgrupo, nomegrupo) values (91, 'Extras') on conflict do nothing;"
          "insert into produtogrupoadicionais (codproduto, codgrupo, tipo, quantidademinima, quantidademaxima, "
          "posicao) values (2, 91, 'Pago', 0, 1, 1)");
  const int codvenda = Inicia();
  QList<int> oferecidos;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    oferecidos << dynamic_cast<const TSelecionaAdicionaisRegras&>(p).ProdPrincipal.Codproduto;
    return false;
  });
  PDV::PesquisaProduto("8", "ENTER");
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaAdicionais"});
  EXPECT_EQ(oferecidos, QList<int>{2});
  EXPECT_EQ(Itens(codvenda), (QStringList{"1 x 1 = 15", "2 x 1 = 3"}));
}

// A quantity of 0, below 0 or no number, as a caller of the entry may hand one, stores nothing.
TEST_F(EntradaItem, AQuantityOfZeroOrBelowIsRefused)
{
  const int codvenda = Inicia();
  for (const double quantidade : {0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(quantidade);
    presenter->vistos.clear();
    tela.texto = "antes";
    EXPECT_FALSE(PDV::LancaItem(quantidade, QString(), QStringLiteral("2"), QStringLiteral("*"), false));
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Informe Uma Quantidade Válida")});
    EXPECT_EQ(tela.texto, QString()) << "status 3";
  }
  EXPECT_TRUE(Itens(codvenda).isEmpty());
}

// The item-values window hands back the quantity and price the operator set, the price-list choice the
// price chosen; each is given what the entry worked out.
TEST_F(EntradaItem, TheItemValuesAndThePriceListShapeTheItem)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, precorevenda, inativo, "
          "tipo) values (7, 'Sabão', 'UN', 100, 4, 3.75, false, 'Normal')");
  QStringList vistos;
  Liga("configuracao2", "pdvinformavaloresproduto");
  int codvenda = Inicia();
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TPedidoInformaValoresProduto&>(p);
    vistos << QStringLiteral("%1 %2 %3").arg(j.descricao).arg(j.quantidade).arg(j.preco);
    j.quantidade = 3;
    j.preco = 2.5;
    return true;
  });
  EXPECT_TRUE(PDV::PesquisaProduto("2*7", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList{"7 x 3 = 7.5"});
  PDV::LiberaCaixa();
  Liga("configuracao2", "pdvinformavaloresproduto", "false");

  // The flag is the row without a sub-item: the price list's captions share its name.
  Executa("delete from config where chave = 'pdv' and nome = 'selecionaprecoproduto';"
          "insert into config (chave, nome, identificador, conteudo) values ('pdv', 'selecionaprecoproduto', "
          "'texto_1', 'Varejo'), ('pdv', 'selecionaprecoproduto', '', 'True')");
  codvenda = Inicia();
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    auto& j = dynamic_cast<TPedidoSelecionaPrecoProduto&>(p);
    vistos << QStringLiteral("%1 %2").arg(j.CodProduto).arg(j.PrecoSelecionado);
    j.PrecoSelecionado = 3.75;
    return true;
  });
  EXPECT_TRUE(PDV::PesquisaProduto("7", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList{"7 x 1 = 3.75"});
  EXPECT_EQ(vistos, (QStringList{QString::fromUtf8("Sabão 2 4"), "7 4"}));
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  // The price list left without a choice stores nothing.
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; });
  EXPECT_FALSE(PDV::PesquisaProduto("7", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList{"7 x 1 = 3.75"});
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Operação Cancelada")});
  // The flag is read by the Boolean rule: a stored "1" turns the choice on too.
  Executa("update config set conteudo = '1' where chave = 'pdv' and nome = 'selecionaprecoproduto' and "
          "identificador = ''");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TPedidoSelecionaPrecoProduto&>(p).PrecoSelecionado = 3.5;
    return true;
  });
  EXPECT_TRUE(PDV::PesquisaProduto("7", "ENTER"));
  EXPECT_EQ(Itens(codvenda), (QStringList{"7 x 1 = 3.75", "7 x 1 = 3.5"}));
  // The setting is read at every item: switched off in the middle of the sale, the next item is sold at its
  // own price without the choice.
  Executa("delete from config where chave = 'pdv' and nome = 'selecionaprecoproduto'");
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) {
    ADD_FAILURE() << "the price list with the setting off";
    return false;
  });
  EXPECT_TRUE(PDV::PesquisaProduto("7", "ENTER"));
  EXPECT_EQ(Itens(codvenda), (QStringList{"7 x 1 = 3.75", "7 x 1 = 3.5", "7 x 1 = 4"}));
  presenter->janelas.clear();
}

// A sale at the resale price sells at the product's resale price and refuses a product without one; the
// switch left on with the shop's setting off sells at the normal price.
TEST_F(EntradaItem, TheResalePriceOfTheSale)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, precorevenda, inativo, "
          "tipo) values (7, 'Sabão', 'UN', 100, 4, 3.75, false, 'Normal'), "
          "(6, 'Vela', 'UN', 100, 5, 0, false, 'Normal')");
  const QString pergunta = QString::fromUtf8("Deseja Utilizar O Preço Normal Para Essa Venda? ");
  const struct {
    const char* nome;
    bool configuracao;
    bool revenda;
    const char* texto;
    QStringList itens;
    const char* mensagem;
    bool zerado = false; // the shop sells products at price 0
    bool porValor = false; // a typed value is divided by the price
  } casos[] = {
      {"resale price", true, true, "7", {"7 x 1 = 3.75"}, nullptr},
      {"no resale price", true, true, "6", {}, "Impossível Vender Item com Valor Zerado!"},
      // Selling at 0 concerns the normal price only.
      {"no resale price, zero allowed", true, true, "6", {}, "Impossível Vender Item com Valor Zerado!", true},
      {"normal price", true, false, "6", {"6 x 1 = 5"}, nullptr},
      {"the setting off", false, true, "7", {"7 x 1 = 4"}, nullptr},
      // A value gives the quantity at the normal price (12 / 4), sold at the resale price.
      {"a value over the normal price", true, true, "12/7", {"7 x 3 = 11.25"}, nullptr, false, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Liga("configuracao2", "permitirprodutozerado", c.zerado ? "true" : "false");
    Liga("configuracao", "pdvutilizaprecorevenda", c.configuracao ? "true" : "false");
    Liga("configuracao", "utilizatotaldivididoporpreco", c.porValor ? "true" : "false");
    presenter->respostas[pergunta] = !c.revenda;
    const int codvenda = Inicia();
    tela.PrecoRevenda = c.revenda;
    presenter->vistos.clear();
    EXPECT_EQ(PDV::PesquisaProduto(c.texto, "ENTER"), !c.itens.isEmpty());
    EXPECT_EQ(Itens(codvenda), c.itens);
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    PDV::LiberaCaixa();
  }
}

// The quantity set in the item-values window is checked against the stock even when the stock is taken
// out only at the end of the sale; the window left stores nothing.
TEST_F(EntradaItem, TheItemValuesWindowsQuantityMeetsTheStock)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(9, 'Último Pacote', 'UN', 2, 7, false, 'Normal');"
          "update configuracao set estoquenegativo = false;"
          "update configuracao2 set pdvinformavaloresproduto = true, pdvbaixaestoquesomenteaofinalizarvenda = true");
  RelerConfiguracao();
  const struct {
    const char* nome;
    bool aoFinal; // the stock taken out at the end of the sale
    const char* texto;
    bool confirma;
    double quantidade;
    QStringList itens;
    QStringList mensagens;
  } casos[] = {
      {"beyond the stock", true, "9", true, 3, {}, {QString::fromUtf8("Quantidade em Estoque Insuficiente!")}},
      {"within it", true, "9", true, 2, {"9 x 2 = 14"}, {}},
      {"the window left", true, "9", false, 2, {}, {}},
      // The window alone waives the check of the typed quantity: only the window's own is checked.
      {"typed beyond, set within", false, "3*9", true, 2, {"9 x 2 = 14"}, {}},
      {"typed within, set beyond", false, "9", true, 3, {}, {QString::fromUtf8("Quantidade em Estoque Insuficiente!")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Liga("configuracao2", "pdvbaixaestoquesomenteaofinalizarvenda", c.aoFinal ? "true" : "false");
    Executa("update produto set quantidade = 2 where codproduto = 9");
    const int codvenda = Inicia();
    presenter->vistos.clear();
    presenter->janelas.push_back([&c](bv::ui::PedidoJanela& p) {
      dynamic_cast<TPedidoInformaValoresProduto&>(p).quantidade = c.quantidade;
      return c.confirma;
    });
    tela.texto = "antes";
    EXPECT_EQ(PDV::PesquisaProduto(c.texto, "ENTER"), !c.itens.isEmpty());
    EXPECT_EQ(Itens(codvenda), c.itens);
    EXPECT_EQ(presenter->Textos(), c.mensagens);
    EXPECT_EQ(tela.texto, QString()) << "every ending clears the status line, the window left too";
    PDV::LiberaCaixa();
  }
}

// The price prompts: a unit price typed over the product's (an administrator consenting unless the shop
// waives it, and written to the product when asked), and the total of a product sold by its total.
TEST_F(EntradaItem, ThePricePromptsShapeTheItemsPrice)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, "
          "solicitarprecovendapdv) values (7, 'Sabão', 'UN', 100, 4, false, 'Normal', false),"
          "(8, 'Frios', 'UN', 100, 4, false, 'Normal', true)");
  const QString atualiza = QString::fromUtf8("Deseja Atualizar o Preço no Cadastro do Produto?");
  const bv::ui::RespostaAutorizacao admin{false, 5, "x", {}};
  const struct {
    const char* nome;
    const char* ajuste;
    const char* texto;
    const char* campo; // typed in the prompt
    bool consente;     // an administrator consents
    bool grava;        // "Sim" to writing the product's price
    const char* item;
    double cadastro; // the product's price afterwards
    size_t autorizacoes;
  } casos[] = {
      {"waived", "update configuracao2 set naopedirparaatualizarprecocadastro = true", "7", "3,50", false, false,
       "7 x 1 = 3.5", 4, 0},
      {"not consented", nullptr, "7", "3,50", false, false, "7 x 1 = 4", 4, 1},
      {"the same price", nullptr, "7", "4,00", false, false, "7 x 1 = 4", 4, 0},
      {"consented, the product kept", nullptr, "7", "3,50", true, false, "7 x 1 = 3.5", 4, 1},
      // The typed price kept to cents: 3 x 3,56, not 3 x 3,556.
      {"waived, to cents", "update configuracao2 set naopedirparaatualizarprecocadastro = true", "3*7", "3,556",
       false, false, "7 x 3 = 10.68", 4, 0},
      {"consented, to cents", nullptr, "3*7", "3,556", true, true, "7 x 3 = 10.68", 3.56, 1},
      {"consented and written", nullptr, "7", "3,50", true, true, "7 x 1 = 3.5", 3.5, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update produto set preco = 4 where codproduto = 7;"
            "update configuracao set pdvsolicitaprecoproduto = true;"
            "update configuracao2 set naopedirparaatualizarprecocadastro = false");
    if (c.ajuste) Executa(c.ajuste);
    RelerConfiguracao();
    PDV::AtualizaListaProdutos();
    const int codvenda = Inicia();
    presenter->campos = {QString::fromUtf8(c.campo)};
    presenter->camposVistos.clear();
    presenter->autorizacoes.clear();
    if (c.consente) presenter->autorizacoes.push_back(admin);
    presenter->autorizacoesVistas.clear();
    presenter->respostas[atualiza] = c.grava;
    presenter->vistos.clear();
    EXPECT_TRUE(PDV::PesquisaProduto(c.texto, "ENTER"));
    // The question follows a consent only, with "Sim" and "Não".
    EXPECT_EQ(presenter->Tipos(), c.consente ? std::vector{bv::TASimNao} : std::vector<bv::TTipoAlerta>{});
    EXPECT_EQ(Itens(codvenda), QStringList{c.item});
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    EXPECT_EQ(presenter->camposVistos[0].Titulo, QString::fromUtf8("Preço Unitário do Produto"));
    EXPECT_EQ(presenter->camposVistos[0].Rotulo, QString::fromUtf8("Informe o Preço Unitário do Produto"));
    EXPECT_EQ(presenter->camposVistos[0].ValorInicial, 4) << "the product's price proposed";
    EXPECT_EQ(presenter->autorizacoesVistas.size(), c.autorizacoes);
    EXPECT_EQ(Texto("select preco from produto where codproduto = 7").toDouble(), c.cadastro);
    PDV::LiberaCaixa();
  }
  // The price written reaches the product list at once: the next sale sells at it unasked.
  Liga("configuracao", "pdvsolicitaprecoproduto", "false");
  int codvenda = Inicia();
  EXPECT_TRUE(PDV::PesquisaProduto("7", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList{"7 x 1 = 3.5"});
  // Within the sale too: the next item of the same product sells at the price just written.
  Liga("configuracao", "pdvsolicitaprecoproduto");
  presenter->campos = {QStringLiteral("3,25")};
  presenter->autorizacoes = {admin};
  presenter->respostas[atualiza] = true;
  EXPECT_TRUE(PDV::PesquisaProduto("7", "ENTER"));
  Liga("configuracao", "pdvsolicitaprecoproduto", "false");
  EXPECT_TRUE(PDV::PesquisaProduto("7", "ENTER"));
  EXPECT_EQ(Itens(codvenda), (QStringList{"7 x 1 = 3.5", "7 x 1 = 3.25", "7 x 1 = 3.25"}));
  PDV::LiberaCaixa();

  // Sold by its total: the unit price is the total over the quantity; no total above 0 keeps the price.
  // 10,01 / 4 = 2,5025: the unit price kept to cents. A text that is no number counts as 0.
  for (const auto& [campo, item] :
       {std::pair{"10,00", "8 x 4 = 10"}, std::pair{"0", "8 x 4 = 16"}, std::pair{"10,01", "8 x 4 = 10"},
        std::pair{"", "8 x 4 = 16"}}) {
    SCOPED_TRACE(campo);
    codvenda = Inicia();
    presenter->campos = {QString::fromUtf8(campo)};
    presenter->camposVistos.clear();
    EXPECT_TRUE(PDV::PesquisaProduto("4*8", "ENTER"));
    EXPECT_EQ(Itens(codvenda), QStringList{item});
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    EXPECT_EQ(presenter->camposVistos[0].Titulo, "Valor Total");
    EXPECT_EQ(presenter->camposVistos[0].Rotulo, "Informe o Valor Total do Produto");
    EXPECT_EQ(presenter->camposVistos[0].Texto, "") << "proposed empty";
    EXPECT_EQ(presenter->camposVistos[0].ValorInicial, 0);
    PDV::LiberaCaixa();
  }
}

// The bar code's index divides the price the unit-price prompt left: the prompt proposes the undivided
// price, and a typed one is divided too.
TEST_F(EntradaItem, TheBarCodesIndexDividesThePriceTheUnitPricePromptLeft)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(7, 'Sabão', 'UN', 100, 4, false, 'Normal');"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa, indicedesconto) values "
          "(7, '7890000000079', 1, 2);"
          "update configuracao set pdvsolicitaprecoproduto = true, pdvutilizadescontocodbarras = true;"
          "update configuracao2 set naopedirparaatualizarprecocadastro = true");
  RelerConfiguracao();
  PDV::AtualizaListaProdutos();
  const struct {
    const char* nome;
    std::optional<QString> campo; // typed in the prompt; none: the prompt left
    const char* item;
  } casos[] = {
      {"a price typed", QStringLiteral("10,00"), "7 x 1 = 5"},
      {"the prompt left", std::nullopt, "7 x 1 = 2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const int codvenda = Inicia();
    presenter->campos = {c.campo};
    presenter->camposVistos.clear();
    EXPECT_TRUE(PDV::PesquisaProduto("7890000000079", "ENTER"));
    ASSERT_EQ(presenter->camposVistos.size(), 1u);
    EXPECT_EQ(presenter->camposVistos[0].ValorInicial, 4) << "the price before the index";
    EXPECT_EQ(Itens(codvenda), QStringList{c.item});
    PDV::LiberaCaixa();
  }
}

// The bar code's own row shapes the item: its factor multiplies the quantity, its index divides the
// price (when the shop uses it), its text becomes the item's additional information; a code dropped by
// the weighing rules brings none of it.
TEST_F(EntradaItem, TheBarCodesRowShapesTheItem)
{
  Executa("insert into codigobarra (codproduto, codigobarra, fatorbaixa, indicedesconto, campo1) values "
          "(2, 'CX6-ACUCAR', 6, 0, 'caixa com 6'), (1, '7890000000031', 1, 2, null), "
          "(3, '7890000000055', 5, 2, 'pacote'), (4, '7890000000062', 10, 0, 'fatia'), "
          "(1, '7890000000093', null, 0, 'avulso'), (2, '7890000000086', 0, 0, null)");
  const struct {
    const char* nome;
    const char* ajuste;
    const char* texto;
    const char* item; // codproduto x quantidade = total | infadprod | the item's bar code
  } casos[] = {
      {"a factor, found ignoring case", nullptr, "cx6-acucar", "2 x 6 = 32.94 | caixa com 6 | cx6-acucar"},
      {"a factor times a typed quantity", nullptr, "2*CX6-ACUCAR", "2 x 12 = 65.88 | caixa com 6 | CX6-ACUCAR"},
      // A factor below 1 multiplies nothing.
      {"no factor", nullptr, "2*7890000000093", "1 x 2 = 37.8 | avulso | 7890000000093"},
      {"a factor of 0", nullptr, "7890000000086", "2 x 1 = 5.49 |  | 7890000000086"},
      {"an index not in use", nullptr, "7890000000031", "1 x 1 = 18.9 |  | 7890000000031"},
      {"an index dividing the price", "update configuracao set pdvutilizadescontocodbarras = true",
       "7890000000031", "1 x 1 = 9.45 |  | 7890000000031"},
      {"no scale: a kilo code keeps its row", nullptr, "0,5*7890000000055",
       "3 x 2.5 = 42.25 | pacote | 7890000000055"},
      {"a scale: a kilo code with a typed quantity is dropped", "update configuracao set balancaintegrada = true",
       "0,5*7890000000055", "3 x 0.5 = 8.45 |  | "},
      {"a unit counted by weight drops its scanned code", nullptr, "7890000000062", "4 x 1 = 0.05 |  | "},
      {"a weighed label is no item's bar code", nullptr, "2000003012503", "3 x 1.25 = 21.12 |  | "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update configuracao set pdvutilizadescontocodbarras = false, balancaintegrada = false");
    if (c.ajuste) Executa(QString::fromUtf8(c.ajuste));
    RelerConfiguracao();
    const int codvenda = Inicia();
    presenter->vistos.clear();
    EXPECT_TRUE(PDV::PesquisaProduto(QString::fromUtf8(c.texto), "ENTER")) << presenter->Textos().join(" | ").toStdString();
    const QStringList itens = Itens(codvenda);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0] + " | " +
                  Texto("select coalesce(infadprod, '') || ' | ' || coalesce(codigobarra, '') from produtovenda "
                        "where codvenda = :codvenda",
                        {{"codvenda", codvenda}}),
              QString::fromUtf8(c.item));
    PDV::LiberaCaixa();
  }
}

// The item of the entry is inserted in one statement: its row holds what the whole-row write of the
// same item holds, but its own key and item number.
TEST_F(EntradaItem, TheOneStatementInsertStoresWhatTheWholeRowWriteStores)
{
  const int codvenda = Inicia();
  std::unique_ptr<TVTribProdutoPdv> tributacao;
  QString motivo;
  ASSERT_TRUE(TController_Venda::ValidaFiscalProduto(1, 1, false, false, false, tributacao, motivo)) << motivo.toStdString();
  auto preenche = [&](TProdutoVenda& item) {
    item.Codvenda = codvenda;
    item.Codproduto = 1;
    item.Quantidade = 2.5;
    item.Valorunitario = 18.9;
    item.Valortotal = 47.25;
    item.CodigoBarra = "7890000000017";
    item.Descontoitem = 0.75;
    item.DataVenda = TDate(estacao->TelaVenda().Venda.FieldByName("dataemisao").AsDateTime());
    item.InfAdProd = QString::fromUtf8("caixa com 6");
    item.SequenciaPrincipal = 0;
    item.SetTributacao(*tributacao);
  };
  TProdutoVenda inteiro, direto;
  preenche(inteiro);
  preenche(direto);
  TController_ProdutoVenda::Salvar(inteiro);
  TController_ProdutoVenda::Insere(direto);
  ASSERT_GT(inteiro.Sequencia, 0);
  EXPECT_GT(direto.Sequencia, inteiro.Sequencia);
  const QString linha = QStringLiteral("select (to_jsonb(pv) - 'sequencia' - 'codprodutovenda')::text from "
                                       "produtovenda pv where sequencia = :s");
  EXPECT_EQ(Texto(linha, {{"s", direto.Sequencia}}), Texto(linha, {{"s", inteiro.Sequencia}}));
  EXPECT_EQ(Texto("select count(*) from produtovenda where codvenda = :codvenda and infadprod = "
                  "'caixa com 6' and versaoapp = '9.9'",
                  {{"codvenda", codvenda}}),
            "2");
}

// The item's IBPT tax comes with the product's tax data, from the row of its NCM.
TEST_F(EntradaItem, TheItemsIbptTaxFromTheRowOfItsNcm)
{
  Executa("insert into ncm (ncm) values ('22030000') on conflict do nothing;"
          "insert into ibpt (ncm, aliqnacional) values ('09012100', 13.45);"
          "update produto set ncm = '22030000' where codproduto = 1");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("3*2", "ENTER"));
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER")) << presenter->Textos().join(" | ").toStdString();
  // 3 x 5,49 = 16,47 at 13,45 %: 2,215215 -> 2,22; an NCM without a row: 0.
  EXPECT_EQ(Texto("select string_agg(codproduto || ':' || valorimpostoibpt::float8, ',' order by "
                  "sequencia) from produtovenda where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "2:2.22,1:0");
}

TEST_F(EntradaItem, ACodeOnAFreeTillAndASaleAlreadyTransmitted)
{
  tela.ativa = true;
  const int focos = tela.focos;
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{"Pressione F2 Para Iniciar a Venda!"});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
  EXPECT_EQ(tela.focos, focos + 1) << "the search field takes the focus back";
  tela.ativa = false;
  EXPECT_EQ(Texto("select count(*) from venda"), "0");

  // The code starts the sale, but the start is refused (a seller is compulsory): no item, no sale.
  presenter->vistos.clear();
  Liga("configuracao", "abrircupomcodigoitem");
  Liga("configuracao", "informavendedorcupomfiscal");
  Liga("configuracao", "bloqueiavendasemvendedor");
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Impossível Iniciar Venda sem Informar Vendedor!")});
  EXPECT_EQ(Texto("select count(*) from venda"), "0");
  EXPECT_EQ(Texto("select count(*) from produtovenda"), "0");
  EXPECT_EQ(Texto("select status from caixa"), "Livre");

  presenter->vistos.clear();
  Liga("configuracao", "bloqueiavendasemvendedor", "false");
  Liga("configuracao", "informavendedorcupomfiscal", "false");
  EXPECT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  const int codvenda = Texto("select max(codvenda) from venda").toInt();
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 1 = 5.49"});
  EXPECT_TRUE(presenter->Textos().isEmpty());

  Executa("update venda set cnfe = 12345678 where codvenda = :codvenda", {{"codvenda", codvenda}});
  EXPECT_FALSE(PDV::PesquisaProduto("1", "ENTER"));
  EXPECT_EQ(presenter->Textos(),
            QStringList{QString::fromUtf8("Já Houve uma Tentativa de Transmissão da Nfc-e, A Mesma Não Pode Ser "
                                          "Alterada!")});
  EXPECT_EQ(presenter->Tipos().back(), bv::TAPressioneESC);
  EXPECT_EQ(Itens(codvenda).size(), 1);
}

// A product found nowhere plays the shop's "not found" sound once, then says so.
TEST_F(EntradaItem, AProductFoundNowherePlaysItsSoundOnce)
{
  struct Tocador final : bv::os::TocadorSom {
    QStringList tocados;
    void Toca(const QString& a, bool repetir) override { tocados << a + (repetir ? " (repetindo)" : ""); }
    void Para() override {}
  };
  const QString som = bv::app::PastaPrograma() + QStringLiteral("Sons/produtonaoencontrado.wav");
  QDir().mkpath(QFileInfo(som).absolutePath());
  const bool criado = !QFile::exists(som);
  if (criado) {
    QFile f(som);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("RIFF");
  }
  const auto tocador = std::make_shared<Tocador>();
  const auto anterior = bv::os::SetTocadorSom(tocador);
  const int codvenda = Inicia();
  EXPECT_FALSE(PDV::LancaItem(1, QString(), QStringLiteral("99999"), QStringLiteral("*"), false));
  EXPECT_FALSE(PDV::LancaItem(1, QStringLiteral("0000000000000"), QString(), QStringLiteral("*"), false));
  bv::os::SetTocadorSom(anterior);
  if (criado) QFile::remove(som);
  EXPECT_EQ(tocador->tocados, (QStringList{QDir::cleanPath(som), QDir::cleanPath(som)})) << "once per code";
  EXPECT_EQ(presenter->Textos(), (QStringList{QString::fromUtf8("Produto Não Encontrado!"),
                                              QString::fromUtf8("Produto Não Encontrado!")}));
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TAPressioneESC}));
  EXPECT_TRUE(Itens(codvenda).isEmpty());
}

TEST_F(EntradaItem, StoringTheItem)
{
  const int codvenda = Inicia();
  // A sale issued on another day than today: its items carry its day.
  Executa("update venda set dataemisao = '2020-03-04' where codvenda = :codvenda", {{"codvenda", codvenda}});
  estacao->Comando(bv::dm1sql::TComando::Venda).Refresh();
  EXPECT_TRUE(PDV::RegistraProduto(2, 3, 0.335, 0, 0, QString(), QString(), false, 0));
  EXPECT_FALSE(PDV::RegistraProduto(2, 1, 0, 0, 0, QString(), QString(), false, 0));
  EXPECT_FALSE(PDV::RegistraProduto(2, 0, 5, 0, 0, QString(), QString(), false, 0));
  EXPECT_TRUE(PDV::RegistraProduto(2, 1, 0, 0, 0, QString(), QString(), false, 7)) << "a free add-on";
  EXPECT_EQ(presenter->Textos(), (QStringList{QString::fromUtf8("Impossível Registrar Produto com Valor Total Zerado"),
                                              QString::fromUtf8("Impossível Registrar Produto com Quantidade Zerada")}));
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TAPressioneESC}));
  // 3 x 0,335 = 1,005: ABNT keeps the even digit.
  EXPECT_EQ(Itens(codvenda), (QStringList{"2 x 3 = 1", "2 x 1 = 0"}));
  EXPECT_EQ(
      Texto("select valortotalnf from venda where codvenda = :codvenda", {{"codvenda", codvenda}}).toDouble(),
      1);
  EXPECT_EQ(Texto("select quantidade from produto where codproduto = 2").toDouble(), 96);
  EXPECT_EQ(Texto("select string_agg(codprodutovenda::text || ':' || versaoapp || ':' || "
                  "coalesce(sequenciaprincipal, 0), ',' order by sequencia) from produtovenda "
                  "where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "1:9.9:0,2:9.9:7");
  EXPECT_EQ(Texto("select count(*) from produtovenda pv join venda v on v.codvenda = pv.codvenda "
                  "where pv.codvenda = :codvenda and pv.datavenda = v.dataemisao and pv.datavenda = '2020-03-04'",
                  {{"codvenda", codvenda}}),
            "2")
      << "each item carries the sale's issue date";
  EXPECT_EQ(estacao->TelaVenda().ItensVenda.RecordCount(), 2) << "the screen list follows";
  EXPECT_EQ(Texto("select string_agg(codcfop || '/' || ncmvenda, ',') from produtovenda where "
                  "codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "1/09012100,1/09012100")
      << "the item takes the product's tax data";

  // The product's fiscal data refuse the sale: its message, status 3, nothing stored.
  const struct {
    const char* sql;
    const char* mensagem;
  } recusas[] = {
      {"update produto set cti = null where codproduto = 1", "Campo CTI no Cadastro do Produto Esta Vazio!"},
      {"update produto set ncm = '12345678' where codproduto = 1", "Campo NCM no Cadastro do Produto Esta Vazio!"},
  };
  for (const auto& r : recusas) {
    SCOPED_TRACE(r.sql);
    Executa(r.sql);
    presenter->vistos.clear();
    tela.texto = "antes";
    EXPECT_FALSE(PDV::RegistraProduto(1, 1, 18.9, 0, 0, QString(), QString(), false, 0));
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8(r.mensagem)});
    EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
    EXPECT_EQ(tela.texto, QString());
    EXPECT_EQ(Itens(codvenda).size(), 2);
    Executa("update produto set cti = 'TTT', ncm = '09012100', codcfop = 1 where codproduto = 1");
  }
  // A quantity above the maximum, declined under the administrator's consent: status 3, nothing stored.
  Executa("update produto set quantidademaxima = 10 where codproduto = 2");
  Liga("configuracao", "alertaquantidademaxima");
  presenter->respostas[QString::fromUtf8("Quantidade Informada Superior à Máxima, deseja Continuar?")] = false;
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
  tela.texto = "antes";
  EXPECT_FALSE(PDV::RegistraProduto(2, 11, 5.49, 0, 0, QString(), QString(), false, 0));
  EXPECT_EQ(tela.texto, QString());
  EXPECT_EQ(Itens(codvenda).size(), 2);
}

// Every ending of the store empties the status line for the next code: the item stored, and the refusals
// of a zero quantity and a zero total.
TEST_F(EntradaItem, EveryEndingOfTheStoreEmptiesTheStatusLine)
{
  const int codvenda = Inicia();
  const struct {
    const char* nome;
    double quantidade, preco;
    bool registra;
  } casos[] = {{"stored", 1, 5.49, true}, {"zero quantity", 0, 5.49, false}, {"zero total", 1, 0, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    tela.texto = "antes";
    EXPECT_EQ(PDV::RegistraProduto(2, c.quantidade, c.preco, 0, 0, QString(), QString(), false, 0), c.registra);
    EXPECT_EQ(tela.texto, QString());
  }
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 1 = 5.49"});
}

// The item's discount and surcharge are kept in their own columns; the item's total stays quantity × price.
TEST_F(EntradaItem, TheItemsDiscountAndSurchargeLeaveItsTotal)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::RegistraProduto(2, 2, 5, 1.5, 0.25, QString(), QString(), false, 0));
  EXPECT_EQ(Texto("select valortotal::float8 || ' ' || descontoitem::float8 || ' ' || acrescimoitem::float8 from "
                  "produtovenda where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "10 1.5 0.25");
}

// A till that finishes every sale as an order on the order route registers a product without fiscal data,
// with the order-only tax data; either setting alone leaves the full check.
TEST_F(EntradaItem, ATillOfOrdersOnlyRegistersAProductWithoutFiscalData)
{
  const int codvenda = Inicia();
  Executa("update produto set cti = null, ncm = null, codcfop = null where codproduto = 1");
  const struct {
    const char *comoPedido, *conferencia;
    bool registra;
  } casos[] = {{"true", "true", true}, {"true", "false", false}, {"false", "true", false}};
  for (const auto& k : casos) {
    SCOPED_TRACE(testing::Message() << k.comoPedido << " " << k.conferencia);
    Liga("configuracao2", "fecharsemprecomopedido", k.comoPedido);
    Liga("configuracao2", "conferenciapdv", k.conferencia);
    presenter->vistos.clear();
    EXPECT_EQ(PDV::RegistraProduto(1, 1, 18.9, 0, 0, QString(), QString(), false, 0), k.registra);
    EXPECT_EQ(presenter->Textos(), k.registra ? QStringList{}
                                              : QStringList{QStringLiteral("Campo CTI no Cadastro do Produto Esta Vazio!")});
  }
  EXPECT_EQ(Texto("select string_agg(cst || '/' || cti || '/' || aliquotaicms::float8 || '/' || "
                  "coalesce(ncmvenda, '') || '/' || (select codigo from cfop f where f.codcfop = pv.codcfop), ',') "
                  "from produtovenda pv where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "102/TTT/0//5102");
}

// The item, the sale's totals and the stock are one unit: a stock-out the database refuses after the
// item's insert leaves no item, no total and no stock movement behind; the guard tells the operator the
// program's text and writes the database's own text and SQL state to the error log.
TEST_F(EntradaItem, AStockFailureAfterTheInsertLeavesNothingBehind)
{
  const QString pasta = bvtest::TempDir() + QStringLiteral("/item-falha/");
  QDir().mkpath(pasta);
  QFile::remove(pasta + QStringLiteral("pdv.log"));
  bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::RegistraProduto(1, 1, 18.9, 0, 0, QString(), QString(), false, 0));
  Executa("update produto set quantidade = 0 where codproduto = 2;"
          "alter table produto add constraint bv_teste_saldo check (codproduto <> 2 or quantidade >= 0)");
  presenter->vistos.clear();
  EXPECT_FALSE(PDV::RegistraProduto(2, 1, 5.49, 0, 0, QString(), QString(), false, 0));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Erro ao lançar o item")});
  {
    QFile f(pasta + QStringLiteral("pdv.log"));
    const QString log = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    for (const char* parte : {"PDV.RegistraProduto", "bv_teste_saldo", "SQLSTATE: 23514"})
      EXPECT_TRUE(log.contains(QLatin1String(parte))) << parte << " in " << log.toStdString();
  }
  bv::app::SetArquivoPrograma(QString());
  EXPECT_EQ(Itens(codvenda), QStringList{"1 x 1 = 18.9"});
  EXPECT_EQ(
      Texto("select valortotalnf from venda where codvenda = :codvenda", {{"codvenda", codvenda}}).toDouble(),
      18.9);
  EXPECT_EQ(Texto("select quantidade from produto where codproduto = 2").toDouble(), 0);
  EXPECT_FALSE(Conexao()->InTransaction());
  Executa("alter table produto drop constraint bv_teste_saldo; update produto set quantidade = 100 where "
          "codproduto = 2");
  EXPECT_TRUE(PDV::RegistraProduto(2, 1, 5.49, 0, 0, QString(), QString(), false, 0)) << "the till goes on";
  EXPECT_EQ(Itens(codvenda), (QStringList{"1 x 1 = 18.9", "2 x 1 = 5.49"}));
}

TEST_F(EntradaItem, AQuantityAboveTheMaximumNeedsAnAdministrator)
{
  Executa("update produto set quantidademaxima = 10 where codproduto = 2");
  Liga("configuracao", "alertaquantidademaxima");
  const QString pergunta = QString::fromUtf8("Quantidade Informada Superior à Máxima, deseja Continuar?");
  EXPECT_TRUE(PDV::VerificaQuantidadeMaxima(2, 10.00004));
  EXPECT_TRUE(presenter->Textos().isEmpty());
  for (bool sim : {true, false}) {
    SCOPED_TRACE(sim);
    presenter->vistos.clear();
    presenter->respostas[pergunta] = sim;
    // Cancelled, wrong passwords and cancelled again: asked on until an administrator grants it.
    presenter->autorizacoes = {std::nullopt, bv::ui::RespostaAutorizacao{false, 5, "errada", {}},
                               bv::ui::RespostaAutorizacao{false, 5, "errada", {}}, std::nullopt,
                               bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
    presenter->autorizacoesVistas.clear();
    EXPECT_EQ(PDV::VerificaQuantidadeMaxima(2, 10.0001), sim);
    EXPECT_EQ(presenter->Textos().value(1),
              QString::fromUtf8(sim ? "Você Optou por Registrar o Item.\rInforme a Senha do Administrador Para Continuar!"
                                    : "Você Optou por Não Registrar o Item.\rInforme a Senha do Administrador Para "
                                      "Continuar!"));
    // The question with "Sim" and "Não", its decision with one button (the refused passwords follow).
    ASSERT_GE(presenter->vistos.size(), 2u);
    EXPECT_EQ(presenter->vistos[0].Tipo, bv::TASimNao);
    EXPECT_EQ(presenter->vistos[1].Tipo, bv::TAPressioneESC);
    EXPECT_EQ(presenter->autorizacoesVistas.size(), 5u) << "asked until granted";
    EXPECT_FALSE(presenter->Textos().contains(QString::fromUtf8("Quantidade Superior à Máxima Não Autorizada!")));
  }
  Liga("configuracao", "descontomaximovendapdv", "10");
  EXPECT_FALSE(PDV::ValidaLimiteDesconto(-5, 40));
  EXPECT_TRUE(PDV::ValidaLimiteDesconto(4, 40));
  EXPECT_TRUE(PDV::ValidaLimiteDesconto(0, 0));
}

// The discount limit is a percent of the total, rounded to cents by ABNT before it is compared; no limit
// above 0 lets any discount through.
TEST_F(EntradaItem, TheDiscountLimitComparesTheRoundedPercent)
{
  const QString recusa = QString::fromUtf8("Desconto informado Superior ao limite permitido nas configurações!");
  const struct {
    const char* limite;
    double desconto, total;
    bool aceito;
  } casos[] = {
      {"10", 4, 40, true},         // 10 %: not above the limit
      {"10", -4.0018, 40, true},   // 10.0045 % reads 10.00
      {"10", 4.002, 40, true},     // 10.005 % keeps the even digit: 10.00
      {"10", 4.0042, 40, false},   // 10.0105 % reads 10.01
      {"10", -5, 40, false},       // 12.5 %, the sign aside
      {"10", 0, 40, true},         // no discount
      {"0", -50, 40, true},        // no limit
      {"-1", -50, 40, true},       // a limit below 0 is none
      {"10", -1, 0, false},        // a discount on a total of 0 has no percentage: above every limit
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.limite << " " << c.desconto << "/" << c.total);
    Liga("configuracao", "descontomaximovendapdv", c.limite);
    presenter->vistos.clear();
    EXPECT_EQ(PDV::ValidaLimiteDesconto(c.desconto, c.total), c.aceito);
    EXPECT_EQ(presenter->Textos(), c.aceito ? QStringList{} : QStringList{recusa});
    if (!c.aceito) EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
  }
}

// The item entry holds a quantity above the product's maximum only while the shop asks for it; the
// decision either way stands under an administrator's consent.
TEST_F(EntradaItem, TheEntryAsksAboveTheMaximumOnlyWhenTheShopSaysSo)
{
  Executa("update produto set quantidademaxima = 10 where codproduto = 2");
  const QString pergunta = QString::fromUtf8("Quantidade Informada Superior à Máxima, deseja Continuar?");
  const char* const registra = "Você Optou por Registrar o Item.\rInforme a Senha do Administrador Para Continuar!";
  const char* const naoRegistra =
      "Você Optou por Não Registrar o Item.\rInforme a Senha do Administrador Para Continuar!";
  const struct {
    bool alerta;
    int quantidade;
    bool sim;
    const char* item;
    const char* decisao; // the message after the question, or null: no question
  } casos[] = {
      {false, 11, false, "2 x 11 = 60.39", nullptr},
      {true, 10, false, "2 x 10 = 54.9", nullptr},
      {true, 11, false, nullptr, naoRegistra},
      {true, 11, true, "2 x 11 = 60.39", registra},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.alerta << " " << c.quantidade << " " << c.sim);
    Liga("configuracao", "alertaquantidademaxima", c.alerta ? "true" : "false");
    const int codvenda = Inicia();
    presenter->respostas[pergunta] = c.sim;
    const QStringList textos = c.decisao ? QStringList{pergunta, QString::fromUtf8(c.decisao)} : QStringList{};
    // The check itself, then the item entry that runs it on the product it read.
    for (bool entrada : {false, true}) {
      SCOPED_TRACE(entrada ? "item entry" : "check");
      presenter->vistos.clear();
      presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
      presenter->autorizacoesVistas.clear();
      EXPECT_EQ(entrada ? PDV::PesquisaProduto(QStringLiteral("%1*2").arg(c.quantidade), "ENTER")
                        : PDV::VerificaQuantidadeMaxima(2, c.quantidade),
                entrada ? c.item != nullptr : !c.decisao || c.sim);
      EXPECT_EQ(presenter->Textos(), textos);
      EXPECT_EQ(presenter->autorizacoesVistas.size(), c.decisao ? 1u : 0u);
    }
    EXPECT_EQ(Itens(codvenda), c.item ? QStringList{c.item} : QStringList{});
    PDV::LiberaCaixa();
  }
}

TEST_F(EntradaItem, AKiloProductTakesTheCounterScalesWeight)
{
  bv::ganchos::NewBalanca = [] { return std::make_shared<kit::TKitBAL>(); };
  NovoModulo();
  Executa("insert into unidademedida (nomenclatura, vendafracionada) values ('Kg', true);"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(14, 'Queijo', 'Kg', 100, 10, false, 'Normal');"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (3, '7890000000048', 1), "
          "(14, '7890000000147', 1);"
          "update configuracao set balancaintegrada = true");
  bvtest::fakes::FakeSerial escala;
  escala.Responde("\x05", QByteArray("\x02") + "01.250" + QByteArray("\x03"));
  estacao->LigaBalanca(std::make_shared<kit::TKitBAL>());
  estacao->BalancaTeste->SetModelo(kit::balToledo);
  estacao->BalancaTeste->SetPorta(escala.Dispositivo());
  const int codvenda = Inicia();
  EXPECT_TRUE(PDV::PesquisaProduto("7890000000048", "ENTER"));
  EXPECT_TRUE(PDV::PesquisaProduto("0,5*7890000000048", "ENTER")) << "a typed weight: the scale is not read";
  EXPECT_TRUE(PDV::PesquisaProduto("2*7890000000048", "ENTER")) << "a typed weight above 1: the scale is not read";
  EXPECT_TRUE(PDV::PesquisaProduto("2000003010004", "ENTER")) << "a label of one kilo: the scale is not read";
  EXPECT_TRUE(PDV::PesquisaProduto("7890000000147", "ENTER")) << "a kilo unit written in other letters";
  EXPECT_EQ(Itens(codvenda), (QStringList{"3 x 1.25 = 21.12", "3 x 0.5 = 8.45", "3 x 2 = 33.8", "3 x 1 = 16.9",
                                          "14 x 1.25 = 12.5"}));
  EXPECT_EQ(Texto("select string_agg(coalesce(nullif(codigobarra, ''), '-'), ',' order by sequencia) from "
                  "produtovenda where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "7890000000048,-,-,-,7890000000147");
  // A reading the scale refuses stores nothing and ends the entry with the scale's own message alone.
  bvtest::fakes::FakeSerial sobrepeso;
  sobrepeso.Responde("\x05", QByteArray("\x02") + "+SSS,SSS" + QByteArray("\x03"));
  estacao->BalancaTeste->SetPorta(sobrepeso.Dispositivo());
  presenter->vistos.clear();
  EXPECT_FALSE(PDV::PesquisaProduto("7890000000048", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{"Sobrepeso!"});
  EXPECT_EQ(Itens(codvenda).size(), 5);
  estacao.reset();
  bv::ganchos::NewBalanca.Esvazia();
}

// The screen's datasets of the open sale, field by field: the sale row and every listed item.
QStringList Tela(const bv::dm1sql::TTelaVenda& tela)
{
  QStringList r;
  bv::db::Query& venda = tela.Venda;
  for (int i = 0; i < venda.FieldCount(); ++i)
    r << venda.Fields(i).FieldName() + "=" + venda.Fields(i).AsString();
  bv::db::Query& itens = tela.ItensVenda;
  const int atual = itens.RecNo();
  for (itens.First(); !itens.Eof(); itens.Next()) {
    QStringList linha;
    for (int i = 0; i < itens.FieldCount(); ++i)
      linha << itens.Fields(i).AsString();
    r << linha.join('|');
  }
  itens.SetRecNo(atual);
  r << QStringLiteral("atual %1 de %2").arg(atual).arg(itens.RecordCount());
  return r;
}

// A scanned item costs the same two round trips into a short sale and a long one, whether the shop has
// add-ons on or off: one read and one write, nothing that reads the sale's items again; the sale's first
// item at most one more. The screen holds afterwards what reading the sale again gives, the new item
// current.
TEST_F(EntradaItem, AScannedItemCostsTwoRoundTripsWhateverTheSalesSizeAndSettings)
{
  Executa("update produto set quantidade = 100000 where codproduto in (1, 2, 3)");
  // A station that sold before: its statements prepared.
  Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  PDV::LiberaCaixa();
  for (const bool adicionais : {false, true}) {
    SCOPED_TRACE(adicionais ? "add-ons on" : "add-ons off");
    Liga("configuracao2", "pdv_adicionais_produto", adicionais ? "true" : "false");
    std::map<int, QList<int>> custo; // round trips of each item, by the items the sale held
    for (const int antes : {2, 200}) {
      SCOPED_TRACE(antes);
      const int codvenda = Inicia();
      QStringList primeiro;
      bool registrou = false;
      EXPECT_LE(bvtest::IdasAoBanco([&] { registrou = PDV::PesquisaProduto("1", "ENTER"); }, &primeiro), 3)
          << "the sale's first item\n" << primeiro.join('\n').toStdString();
      ASSERT_TRUE(registrou) << presenter->Textos().join(" | ").toStdString();
      for (int i = 1; i < antes; ++i)
        ASSERT_TRUE(PDV::PesquisaProduto(i % 2 ? "7890000000024" : "1", "ENTER"))
            << presenter->Textos().join(" | ").toStdString();
      for (const char* texto : {"7890000000024", "2", "0,5*3"}) {
        SCOPED_TRACE(texto);
        int preparos = 0;
        const int idas =
            bvtest::IdasAoBanco([&] { registrou = PDV::PesquisaProduto(texto, "ENTER"); }, nullptr, &preparos);
        EXPECT_TRUE(registrou) << presenter->Textos().join(" | ").toStdString();
        EXPECT_LE(idas, 2);
        EXPECT_EQ(preparos, 0) << "the entry's statements stay prepared from the sale's earlier items";
        custo[antes] << idas;
        const QStringList tela = Tela(estacao->TelaVenda());
        PDV::AtualizaVendaAberta();
        EXPECT_EQ(tela, Tela(estacao->TelaVenda())) << "the screen as reading the sale again shows it";
      }
      EXPECT_EQ(Itens(codvenda).size(), antes + 3);
      EXPECT_EQ(Texto("select (valortotalnf = (select sum(valortotal) from produtovenda where "
                      "codvenda = :codvenda))::text from venda where codvenda = :codvenda",
                      {{"codvenda", codvenda}}),
                "true");
      PDV::LiberaCaixa();
    }
    EXPECT_EQ(custo[200], custo[2]) << "a long sale costs what a short one does";
  }
  // The read and the write are prepared statements of the station's session: the server parses and plans
  // them once, not at every item.
  for (const char* trecho : {"%as temcodigobarra%", "%as novo_sequencia%"})
    EXPECT_EQ(bvtest::Scalar(*Conexao(), "select count(*) from pg_prepared_statements where statement like :t",
                             {{"t", QString::fromLatin1(trecho)}}),
              1)
        << trecho;
}

// The item stored with its stock in one statement holds what storing it and then taking its stock out
// stores, and moves the same balances; a product whose own balance does not give by itself (a linked
// product) goes the general way; a CFOP that keeps stock and a stock-out deferred to the end move none.
TEST_F(EntradaItem, TheOneStatementStockOutStoresWhatTheGeneralStockOutStores)
{
  Executa("insert into cfop (codcfop, codigo, naoalteraestoque) values (2, 5949, true);"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(10, 'Kit', 'UN', 5, 3, false, 'Normal'), (11, 'Origem', 'UN', 10, 1, false, 'Normal');"
          "insert into produtoorigemfinal (codprodutoorigem, codprodutofinal, quantidade, precoreceita) values "
          "(11, 10, 0.5, 1)");
  const struct {
    const char* nome;
    const char* ajuste;
    bool baixa; // the stock goes out with the item
  } casos[] = {
      {"own balance gives", nullptr, true},
      {"a linked product, its own covering", "update produto set tipo = 'Produto Baixar' where codproduto = 10",
       true},
      {"a linked product gives", "update produto set tipo = 'Produto Baixar', quantidade = 1 where codproduto = 10",
       true},
      {"a composite without a recipe goes negative",
       "update produto set tipo = 'Composto', quantidade = 1 where codproduto = 10", true},
      {"a CFOP that keeps stock", "update produto set codcfop = 2 where codproduto = 10", true},
      {"deferred to the end of the sale", "update configuracao2 set pdvbaixaestoquesomenteaofinalizarvenda = true",
       false},
  };
  const QString linha = QStringLiteral("select (to_jsonb(pv) - 'sequencia' - 'codprodutovenda')::text from "
                                       "produtovenda pv where sequencia = :s");
  const QString saldos =
      QStringLiteral("select string_agg(codproduto || ':' || quantidade::float8, ',' order by codproduto) from "
                     "produto where codproduto in (10, 11)");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("update produto set tipo = 'Normal', quantidade = 5, codcfop = 1 where codproduto = 10;"
            "update produto set quantidade = 10 where codproduto = 11;"
            "update configuracao2 set pdvbaixaestoquesomenteaofinalizarvenda = false");
    if (c.ajuste) Executa(QString::fromUtf8(c.ajuste));
    RelerConfiguracao();
    const int codvenda = Inicia();
    const QString inicio = Texto(saldos);

    // The general way: the item stored, then its stock taken out, in one transaction.
    std::unique_ptr<TVTribProdutoPdv> tributacao;
    QString motivo;
    ASSERT_TRUE(TController_Venda::ValidaFiscalProduto(1, 10, false, false, false, tributacao, motivo))
        << motivo.toStdString();
    TProdutoVenda geral;
    geral.Codvenda = codvenda;
    geral.Codproduto = 10;
    geral.Quantidade = 2;
    geral.Valorunitario = 3;
    geral.Valortotal = 6;
    geral.DataVenda = TDate(estacao->TelaVenda().Venda.FieldByName("dataemisao").AsDateTime());
    geral.SetTributacao(*tributacao);
    bv::db::Connection* conn = Conexao();
    bv::EmTransacao(conn, [&] {
      bv::venda::InsereItemETotaliza(geral, conn);
      if (c.baixa) TbvEstoque::New(conn)->Saida()->BaixaItem(TTipoMovimentacao::tmVenda, geral.Sequencia);
    });
    const QString depoisGeral = Texto(saldos);
    Executa("update produto p set quantidade = split_part(s, ':', 2)::numeric from "
            "unnest(string_to_array(:inicio, ',')) s where p.codproduto = split_part(s, ':', 1)::int",
            {{"inicio", inicio}});

    presenter->vistos.clear();
    ASSERT_TRUE(PDV::RegistraProduto(10, 2, 3, 0, 0, QString(), QString(), false, 0))
        << presenter->Textos().join(" | ").toStdString();
    EXPECT_EQ(Texto(saldos), depoisGeral);
    const int sequencia =
        Texto("select max(sequencia) from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}})
            .toInt();
    EXPECT_EQ(Texto(linha, {{"s", sequencia}}), Texto(linha, {{"s", geral.Sequencia}}));
    PDV::LiberaCaixa();
  }
}

} // namespace

} // namespace test_itens
