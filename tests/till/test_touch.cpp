// The touch till: group and product tiles, the product search, the quantity window and the options
// panel's buttons.
#include "ambiente_caixa.h"
#include "devices/scale/KitBAL.h"
#include "frame/bvGanchos.h"
#include "platform/device/KitDevicesIntf.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/fakes/bvFakeSerial.h"
#include "till/bvLigacaoTill.h"
#include "till/uCampoImagem.h"
#include "till/uCancelamentoProduto.h"
#include "till/uCupomDeTrocaRegras.h"
#include "till/uFuncoesTouch.h"
#include "till/uOperador.h"
#include "till/uPrincipalRegras.h"

#include <QImage>

namespace test_touch {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

namespace G = bv::pdv::ganchos;

// Stands in for the touch screen: the till's touch routines call it as an ITelaTouch and it
// records what they asked for instead of drawing. The page flag works both ways, since the
// routines switch it through PaginaGrupos and PaginaProdutos and read it back through EmProdutos,
// while a test may set it directly to choose the page a call starts from.
class TelaTouchTeste final : public ITelaTouch {
public:
  // Empty until ModoTouch is called, so a comparison with an optional true or false also shows
  // that the call was made.
  std::optional<bool> modo;
  QStringList grupos, produtos;
  std::vector<TTileTouch> tilesProdutos;
  bool emProdutos = false;
  // Rola adds signed steps, so opposite moves cancel out; the other two count calls, so a repeated
  // call shows as 2 instead of passing unnoticed.
  int rolagem = 0, minimizada = 0, fechada = 0;
  static QStringList Nomes(const std::vector<TTileTouch>& t)
  {
    QStringList r;
    for (const auto& i : t)
      r << i.Nome;
    return r;
  }
  void ModoTouch(bool t) override { modo = t; }
  void MostraGrupos(const std::vector<TTileTouch>& g) override { grupos = Nomes(g); }
  // Replaces both lists whole, so an empty search result leaves them empty. The full tiles are
  // kept beside the names because the stock and position test reads their other fields. The page
  // flag is not touched here.
  void MostraProdutos(const std::vector<TTileTouch>& p) override
  {
    produtos = Nomes(p);
    tilesProdutos = p;
  }
  void PaginaGrupos() override { emProdutos = false; }
  void PaginaProdutos() override { emProdutos = true; }
  bool EmProdutos() const override { return emProdutos; }
  void Rola(int l) override { rolagem += l; }
  void Minimiza() override { ++minimizada; }
  void Fecha() override { ++fechada; }
};

class Touch : public bvtest::AmbienteCaixa {
protected:
  TelaTouchTeste toque;
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    bv::LigaTill();
    // The global holds a plain pointer to a member of this fixture and owns nothing, so TearDown
    // has to set it back to null before the fixture is destroyed.
    TelaTouch = &toque;
    // The groups cover one case apiece: 2 has no position and ranks as 0, 3 holds just an inactive
    // wine and is still shown, 4 is hidden by its flag, and 5 is visible but has no product, so it
    // gets no tile. That leaves Padaria (0), Inativos (1) and Mercearia (2), in that order.
    Executa("delete from grupo;"
            "insert into grupo (codgrupo, nomegrupo, exibirpdvtouch, posicaogrupotablet) values "
            "(1, 'Mercearia', true, 2), (2, 'Padaria', true, null), (3, 'Inativos', true, 1), "
            "(4, 'Oculto', false, 0), (5, 'Vazio', true, 0);"
            "update produto set codgrupo = 1 where codproduto in (1, 2);"
            "update produto set codgrupo = 2, posicao = -1 where codproduto = 3;"
            "update produto set codgrupo = 4 where codproduto = 4;"
            "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, codgrupo, "
            "posicao) values (12, 'Biscoito 12A Integral', 'UN', 10, 3.5, false, 'Normal', 1, 1), "
            "(123, 'Pão de Queijo', 'UN', 10, 2, false, 'Normal', 2, null), "
            "(20, 'Vinho Antigo', 'UN', 10, 50, true, 'Normal', 3, 0)");
    Liga("configuracao", "pdvtouch");
  }
  void TearDown() override
  {
    TelaTouch = nullptr;
    AmbienteCaixa::TearDown();
  }
};

TEST_F(Touch, GroupTilesCountInactiveProductsAndListOnlyActiveOnesInTheirPositions)
{
  // One call does two things that are checked next: it reports the mode to the screen and shows
  // the groups.
  TFuncoesTouch::ConfiguraTelaTouch();
  EXPECT_EQ(toque.modo, std::optional<bool>(true));
  EXPECT_EQ(toque.grupos, (QStringList{"Padaria", "Inativos", "Mercearia"}));
  const struct {
    int codgrupo;
    QStringList produtos;
  } casos[] = {
      {1, {"Biscoito 12A Integral", "Café Torrado", "Açúcar Cristal"}}, // by posicao, nulls last
      {2, {"Pão Francês", "Pão de Queijo"}}, // a negative position sorts by the product's code
      {3, {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codgrupo);
    // Put back to the group page for each case, so the check below proves that the listing
    // switched the page itself, even for group 3 whose list is empty.
    toque.emProdutos = false;
    TFuncoesTouch::ListaProdutosGrupo(c.codgrupo);
    EXPECT_EQ(toque.produtos, c.produtos);
    EXPECT_TRUE(toque.emProdutos);
  }
  // No group: nothing listed.
  toque.produtos = QStringList{"untouched"};
  // The marker list tells a listing that was skipped from one that came back empty: group 3 above
  // replaced the list with an empty one, while code 0 must leave the marker in place.
  TFuncoesTouch::ListaProdutosGrupo(0);
  EXPECT_EQ(toque.produtos, QStringList{"untouched"});
  // Back to the groups, read again, only from the product page; the rows move one at a time.
  toque.grupos.clear();
  // The recorded groups were cleared just before, so the names seen afterwards can come only from
  // a new MostraGrupos call.
  TFuncoesTouch::VoltaParaGrupos();
  EXPECT_FALSE(toque.emProdutos);
  EXPECT_EQ(toque.grupos, (QStringList{"Padaria", "Inativos", "Mercearia"}));
  toque.grupos.clear();
  // The call before left the page flag false, so this one must stop there; a reload would fill the
  // cleared list again.
  TFuncoesTouch::VoltaParaGrupos();
  EXPECT_TRUE(toque.grupos.isEmpty()) << "already on the groups: nothing";
  TFuncoesTouch::AvancaListaTouch();
  TFuncoesTouch::AvancaListaTouch();
  TFuncoesTouch::VoltaListaTouch();
  // Two steps forward and one back: 1 + 1 - 1 = 1.
  EXPECT_EQ(toque.rolagem, 1);

  Liga("configuracao", "pdvtouch", "false");
  TFuncoesTouch::ConfiguraTelaTouch();
  EXPECT_EQ(toque.modo, std::optional<bool>(false));

  // A tile holds at most 40 characters of a group's name and 50 of a product's description.
  Executa("update grupo set nomegrupo = repeat('G', 45) where codgrupo = 2;"
          "update produto set descricao = repeat('P', 60) where codproduto = 123");
  TFuncoesTouch::AbreGruposTouch();
  // The 45 letters are cut to 40. The renamed group is still first because its missing position
  // counts as 0, ahead of Inativos at 1 and Mercearia at 2.
  EXPECT_EQ(toque.grupos.value(0), QString(40, u'G'));
  TFuncoesTouch::ListaProdutosGrupo(2);
  // Index 1 because product 123 has no position and follows product 3; its 60 letters are cut to
  // 50.
  EXPECT_EQ(toque.produtos.value(1), QString(50, u'P'));

  // Groups at one position go by their names.
  Executa("insert into grupo (codgrupo, nomegrupo, exibirpdvtouch, posicaogrupotablet) values (6, 'Adega', true, 0);"
          "update produto set codgrupo = 6 where codproduto = 4");
  // The new group was given product 4 along with its row, since a group without products, such as
  // Vazio, is not shown. It sits at 0, level with group 2's missing position, so the names decide:
  // A before G.
  TFuncoesTouch::AbreGruposTouch();
  EXPECT_EQ(toque.grupos, (QStringList{"Adega", QString(40, u'G'), "Inativos", "Mercearia"}));
}

// A product's place on its page: its position, or its code where the position is negative, null positions
// last.
TEST_F(Touch, TheProductPageGoesByPositionOrByCodeForANegativeOne)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, codgrupo, "
          "posicao) values (60, 'Broa', 'UN', 10, 4, false, 'Normal', 2, 2), "
          "(200, 'Pão Doce', 'UN', 10, 6, false, 'Normal', 2, -5)");
  TFuncoesTouch::ListaProdutosGrupo(2);
  // The sort keys are 2 for Broa, 3 for Pão Francês (position -1, so its code), 200 for Pão Doce
  // (position -5, so its code) and none for Pão de Queijo. Sorting by the raw positions would have
  // put Pão Doce first.
  EXPECT_EQ(toque.produtos, (QStringList{"Broa", "Pão Francês", "Pão Doce", "Pão de Queijo"}));
}

// A product tile carries its stock to two decimals and its position (none: 0).
TEST_F(Touch, TheProductTilesCarryTheStockAndThePosition)
{
  Executa("update produto set quantidade = 10.456 where codproduto = 12; update produto set quantidade = 2 where "
          "codproduto = 123; update produto set quantidade = 0.004 where codproduto = 3");
  QStringList lidos;
  for (const int codgrupo : {1, 2}) {
    TFuncoesTouch::ListaProdutosGrupo(codgrupo);
    // Each listing overwrites the recorded tiles, so they are copied out before the next group is
    // asked for.
    for (const TTileTouch& t : toque.tilesProdutos)
      lidos << QStringLiteral("%1 %2 %3").arg(t.Codigo).arg(t.Quantidade).arg(t.Posicao);
  }
  // Group 1 gives three tiles, but the stock of products 1 and 2 is not set here, so just the
  // first is compared; group 2's tiles start at index 3.
  EXPECT_EQ(lidos.mid(0, 1), QStringList{"12 10.46 1"});
  // The tile keeps the stored position -1, although the page sorts that product by its code 3. A
  // stock of 0.004 rounds to 0 and a null position arrives as 0.
  EXPECT_EQ(lidos.mid(3), (QStringList{"3 0 -1", "123 2 0"}));
}

// The tiles' statements live in the touch module: prepared on their first run, afterwards only run again,
// the products' also for another group.
TEST_F(Touch, TheTilesStatementsArePreparedOnceThenOnlyRunAgain)
{
  // These two calls are the first run of the group and product statements in this test, so
  // whatever preparing they need happens before the counting starts.
  TFuncoesTouch::ConfiguraTelaTouch();
  TFuncoesTouch::ListaProdutosGrupo(1);
  // Starts at a value the check cannot accept, so a count that was never written fails instead of
  // passing as 0.
  int preparos = -1;
  bvtest::IdasAoBanco(
      [] {
        // This reads the groups again only because the listing above left the screen on the
        // product page; from the group page it would do nothing and the count would prove nothing
        // for that statement.
        TFuncoesTouch::VoltaParaGrupos();
        TFuncoesTouch::ListaProdutosGrupo(2);
      },
      nullptr, &preparos);
  EXPECT_EQ(preparos, 0);
  EXPECT_EQ(toque.grupos, (QStringList{"Padaria", "Inativos", "Mercearia"}));
  EXPECT_EQ(toque.produtos, (QStringList{"Pão Francês", "Pão de Queijo"}));
  // A count of 0 alone could also mean the tiles were read some other way; this ties the result to
  // the touch module's own two datasets.
  EXPECT_TRUE(TDMTouch::DM().QGrupo.Prepared());
  EXPECT_TRUE(TDMTouch::DM().QProduto.Prepared());
}

TEST_F(Touch, TheSearchTakesDigitsAsACodeAndAnythingElseAsPartOfTheDescription)
{
  // "123" is all digits and finds the product of that code. "12a" has a letter, so it is matched
  // inside descriptions without regard to case and finds "12A". "vinho" matches only an inactive
  // product, which counts as not found. A blank text and a cancelled box (no value) end the search
  // before the screen is touched.
  const struct {
    std::optional<QString> texto;
    QStringList produtos;
    bool emProdutos;
    const char* mensagem;
  } casos[] = {
      {QString("123"), {"Pão de Queijo"}, true, nullptr},
      {QString("12a"), {"Biscoito 12A Integral"}, true, nullptr},
      {QString("TORRADO"), {"Café Torrado"}, true, nullptr},
      {QString("vinho"), {}, false, "Produto Não Localizado."},
      {QString("   "), {"untouched"}, true, nullptr},
      {std::nullopt, {"untouched"}, true, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.value_or("cancelled").toStdString());
    toque.produtos = QStringList{"untouched"};
    toque.emProdutos = true; // on the product page: a search that finds nothing goes back to the groups
    presenter->vistos.clear();
    presenter->campos = {c.texto};
    TFuncoesTouch::LocalizaProdutoTouch();
    EXPECT_EQ(presenter->camposVistos.back().Titulo, QStringLiteral("Localiza Produto"));
    EXPECT_EQ(presenter->camposVistos.back().Rotulo, QStringLiteral(" Código  / Descrição"));
    EXPECT_EQ(toque.produtos, c.produtos);
    EXPECT_EQ(toque.emProdutos, c.emProdutos);
    // The whole list of messages is compared, so an unexpected extra box fails the case, and the
    // blank and cancelled searches must stay silent.
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    if (c.mensagem) EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC}) << "one button";
  }
}

TEST_F(Touch, ATouchedProductIsSoldAsTheKeysSellItOnlyWhenTheQuantityIsConfirmed)
{
  const int porTecla = Inicia();
  PDV::PesquisaProduto(QStringLiteral("3*2"), "ENTER");
  // The sale made by keys is the reference: its item line is kept and the touched sale must
  // produce the same one. "3*2" sells 3 of product 2, and 3 x 5.49 = 16.47.
  const QStringList esperado = Itens(porTecla);
  ASSERT_EQ(esperado, QStringList{"2 x 3 = 16.47"});
  // Frees the till from the first sale so that the next Inicia starts another one.
  PDV::LiberaCaixa();

  const int porToque = Inicia();
  QString visto;
  // Queued functions play the operator in the windows the till asks for: each receives the
  // window's request, may read or change it, and returns true for confirmed or false for
  // cancelled.
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    // A cast to a reference throws when the request is of another type, so this also checks that
    // the quantity window is the one being asked for.
    const auto& j = dynamic_cast<TPedidoInsereProduto&>(p);
    visto = QStringLiteral("%1 %2 x %3").arg(j.Descricao).arg(j.Quantidade).arg(j.Preco);
    return false; // "Cancelar"
  });
  TFuncoesTouch::LancaProdutoTouch(2, QStringLiteral("UN"), 5.49);
  // The caller passes the code, unit and price; the description was looked up from the code, and
  // the quantity starts at 1.
  EXPECT_EQ(visto, QStringLiteral("Açúcar Cristal 1 x 5.49"));
  EXPECT_TRUE(Itens(porToque).isEmpty());
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TPedidoInsereProduto&>(p).Quantidade = 3;
    return true;
  });
  TFuncoesTouch::LancaProdutoTouch(2, QStringLiteral("UN"), 5.49);
  EXPECT_EQ(Itens(porToque), esperado);
  TFuncoesTouch::LancaProdutoTouch(0, QStringLiteral("UN"), 5.49);
  // The two windows are those of the cancelled and the confirmed touch above; code 0 must not add
  // a third.
  EXPECT_EQ(presenter->janelasVistas.size(), 2) << "no window for no product";
}

// A product sold by the kilo starts its quantity window at the counter scale's weight, only when the shop
// weighs at the till and the reading was accepted.
TEST_F(Touch, AProductByTheKiloStartsAtTheWeightTheScaleGave)
{
  Inicia();
  estacao->LigaBalanca(std::make_shared<kit::TKitBAL>());
  // The pieces are joined at run time because a hex escape takes in all the hex digits that follow
  // it: written as one literal, the 0 and 1 of the weight would become part of the escape.
  const QByteArray estavel = QByteArray("\x02") + "01.250" + QByteArray("\x03");
  const QByteArray instavel = QByteArray("\x02") + "IIIII" + QByteArray("\x03");
  // The last field says whether the scale is asked at all. The unit is matched in either case
  // ("kg", "KG"); an unstable reading is requested but refused, leaving 1; a product by the unit,
  // or a shop with the setting off, never sends the request.
  const struct {
    const char* nome;
    bool integrada;
    const char* unidade;
    QByteArray resposta;
    double quantidade;
    bool lida;
  } casos[] = {
      {"kilo, stable", true, "kg", estavel, 1.25, true},
      {"kilo, unstable", true, "KG", instavel, 1, true},
      {"unit", true, "UN", estavel, 1, false},
      {"no scale at the till", false, "KG", estavel, 1, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Liga("configuracao", "balancaintegrada", c.integrada ? "true" : "false");
    // A new serial device per case keeps the received bytes of one case out of the next, which is
    // why the port is set again each time round.
    bvtest::fakes::FakeSerial escala;
    if (!c.resposta.isEmpty()) escala.Responde("\x05", c.resposta);
    estacao->BalancaTeste->SetModelo(kit::balToledo);
    estacao->BalancaTeste->SetPorta(escala.Dispositivo());
    double quantidade = -1;
    presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
      quantidade = dynamic_cast<TPedidoInsereProduto&>(p).Quantidade;
      return false;
    });
    // The product is the same in all four cases and the unit comes from the caller, so it is the
    // passed unit that decides whether to weigh.
    TFuncoesTouch::LancaProdutoTouch(3, QString::fromLatin1(c.unidade), 16.90);
    EXPECT_DOUBLE_EQ(quantidade, c.quantidade);
    EXPECT_EQ(escala.Recebido().contains('\x05'), c.lida);
  }
}

// The quantity confirmed in the window is the item's, even 1 on a scale that reads more: the scale is
// read once, before the window, never again when the item is registered.
TEST_F(Touch, AWeighedProductIsSoldWithTheConfirmedQuantityAndNoSecondReading)
{
  const int codvenda = Inicia();
  estacao->LigaBalanca(std::make_shared<kit::TKitBAL>());
  Liga("configuracao", "balancaintegrada");
  bvtest::fakes::FakeSerial escala;
  escala.Responde("\x05", QByteArray("\x02") + "01.250" + QByteArray("\x03"));
  estacao->BalancaTeste->SetModelo(kit::balToledo);
  estacao->BalancaTeste->SetPorta(escala.Dispositivo());
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    // 1 is also the quantity a window shows when nothing was weighed, so this is the value most
    // easily mistaken for "not weighed yet" when the item is registered.
    dynamic_cast<TPedidoInsereProduto&>(p).Quantidade = 1;
    return true;
  });
  TFuncoesTouch::LancaProdutoTouch(3, QStringLiteral("KG"), 16.90);
  // 1 x 16.90 = 16.9; had the weight of 1.250 replaced the confirmed quantity, the line would show
  // 1.25 instead.
  EXPECT_EQ(Itens(codvenda), QStringList{"3 x 1 = 16.9"});
  EXPECT_EQ(escala.Recebido().count('\x05'), 1);
}

TEST_F(Touch, OnlySaleableProductsWhenTheShopAsksForThem)
{
  // The class in other letters is not the saleable one.
  Executa("update produto set classe = 'Comercializável' where codproduto in (12, 123);"
          "update produto set classe = 'Uso e Consumo' where codproduto = 1;"
          "update produto set classe = 'COMERCIALIZÁVEL' where codproduto = 2");
  Liga("configuracao", "pdvsomentecomercializavel");
  TFuncoesTouch::ListaProdutosGrupo(1);
  EXPECT_EQ(toque.produtos, QStringList{"Biscoito 12A Integral"});
  // The search applies the same class filter as the tiles: "Torrado" matches product 1 by
  // description, but its class excludes it. "1" finds nothing either, which also shows that digits
  // must equal the whole code, since the saleable 12 and 123 begin with 1.
  const struct {
    const char* texto;
    QStringList produtos;
  } buscas[] = {{"123", {"Pão de Queijo"}}, {"Torrado", {}}, {"1", {}}};
  for (const auto& b : buscas) {
    SCOPED_TRACE(b.texto);
    presenter->campos = {QString::fromUtf8(b.texto)};
    TFuncoesTouch::LocalizaProdutoTouch();
    EXPECT_EQ(toque.produtos, b.produtos);
  }
  Liga("configuracao", "pdvsomentecomercializavel", "false");
  TFuncoesTouch::ListaProdutosGrupo(1);
  EXPECT_EQ(toque.produtos.size(), 3);
}

TEST_F(Touch, EveryButtonOfTheOptionsPanelReachesItsRoutine)
{
  // The till's own routines ask for their windows (an administrator consents where one is asked); the
  // routines of other parts of the program are recorded.
  QStringList chamadas;
  // The name is captured by value because the parameter is gone once registra returns, while the
  // list is captured by reference so that all the hooks write to the same one.
  auto registra = [&](const char* nome) { return [&chamadas, nome] { chamadas << QString::fromLatin1(nome); }; };
  G::ChamaImportacao = registra("ChamaImportacao");
  bv::pdv::ganchos::RecargaCelularTEF = registra("RecargaCelularTEF");
  G::MostraSuporte = registra("MostraSuporte");
  G::ChamaPagamento = [&](int v) { chamadas << QStringLiteral("ChamaPagamento %1").arg(v); };
  const struct {
    const char* botao;
    QString chamada; // a recorded routine, or the window asked for
    // Rows leave this out when the expected answer is true; "Manutenção" is the one row here that
    // states false.
    bool dispensa = true;
  } casos[] = {
      {"Finaliza Venda", "ChamaPagamento 0"},
      {"Consulta Produto", "TFConsulta"},
      {"Desc. / Acr. Item", "TFDescAcrescProduto"},
      {"Cupom de Troca", "TFCupomDeTroca"},
      {"Importar", "ChamaImportacao"},
      {"Operador", "TFSupervisor"},
      {"Recarga Celular", "RecargaCelularTEF"},
      {"Configuração", "TFConfiguracao"},
      {"Reimprimir Gerencial", "TFReimprimirGerencial"},
      {"Importar Itens", "TFItensImportarCupomAnterior"},
      {"Limite", "TFConsultaCliente"},
      {"Presentes", "TFInformarItensPresente"},
      {"Cor", "TFConfiguraCor"},
      {"Suporte", "MostraSuporte"},
      {"Manutenção", "TFVisualizarVendas", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    ASSERT_TRUE(TOpcoesTouchRegras::Botoes().contains(QString::fromUtf8(c.botao)));
    chamadas.clear();
    presenter->janelasVistas.clear();
    // One administrator's consent is laid out for each button, used or not. Assigning instead of
    // appending keeps an unused one from piling up for the next button.
    presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
    // Starts as true so that the false checked below must have been written by Executa.
    bool sair = true;
    TOpcoesTouchRegras::Executa(QString::fromUtf8(c.botao), sair);
    // Joining the two lists lets one check cover hooks and windows alike, and demands exactly one
    // entry: a button that called a hook and also opened a window would fail. "ChamaPagamento 0"
    // is the payment asked with no sale in progress.
    EXPECT_EQ(chamadas + presenter->janelasVistas, QStringList{c.chamada});
    EXPECT_FALSE(sair);
    EXPECT_EQ(TOpcoesTouchRegras::Dispensa(QString::fromUtf8(c.botao)), c.dispensa);
  }
  // A consent left over from the loop would let the configuration open, and the refusal below
  // would not be tested.
  presenter->autorizacoes.clear();
  EXPECT_EQ(TOpcoesTouchRegras::Botoes().size(), 23);
  // The configuration asks an administrator first: without the consent no window opens.
  presenter->janelasVistas.clear();
  presenter->autorizacoesVistas.clear();
  bool semConsentimento = false;
  TOpcoesTouchRegras::Executa(QStringLiteral("Configuração"), semConsentimento);
  EXPECT_EQ(presenter->autorizacoesVistas.size(), 1u);
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  // The exchange coupon opens with no sale chosen.
  int vendaDaTroca = -1;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    vendaDaTroca = dynamic_cast<TCupomDeTrocaRegras&>(p).CodVenda;
    return false;
  });
  TOpcoesTouchRegras::Executa(QStringLiteral("Cupom de Troca"), semConsentimento);
  EXPECT_EQ(vendaDaTroca, 0);
  EXPECT_FALSE(TOpcoesTouchRegras::Dispensa(QStringLiteral("Inicia Venda")));

  // "Atualizar Preço" reloads the product list and leaves the program on screen; "Minimizar" minimises.
  bool sair = false;
  QStringList lidos;
  // The texts of the statements run inside the call are gathered in lidos; the alias searched for
  // next picks out the product list's query.
  bvtest::IdasAoBanco([&] { TOpcoesTouchRegras::Executa(QStringLiteral("Atualizar Preço"), sair); }, &lidos);
  EXPECT_FALSE(lidos.filter(QStringLiteral("as versaolista")).isEmpty()) << "the product list read again";
  EXPECT_EQ(toque.minimizada, 0);
  TOpcoesTouchRegras::Executa(QStringLiteral("Minimizar"), sair);
  EXPECT_EQ(toque.minimizada, 1);

  // The sale routines: start, cancel an item, cancel the sale, leave.
  TOpcoesTouchRegras::Executa(QStringLiteral("Inicia Venda"), sair);
  EXPECT_EQ(Texto("select status from caixa"), QStringLiteral("Em Venda"));
  ASSERT_TRUE(PDV::PesquisaProduto(QStringLiteral("1"), "ENTER"));
  presenter->janelasVistas.clear();
  int proposto = -1;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    const auto& item = dynamic_cast<TPedidoCancelamentoProduto&>(p).Produto;
    // 0 stands for a request that carries no item, while the starting -1 would mean that the
    // window was never asked for.
    proposto = item ? item->Sequencia : 0;
    return false;
  });
  TOpcoesTouchRegras::Executa(QStringLiteral("Cancela Item"), sair);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFCancelamentoProduto"}) << "the item to cancel is asked";
  EXPECT_EQ(proposto, 0) << "no item proposed: the operator types its number";
  // From here, questions without a scripted reply are answered "Não". The sale therefore survives
  // "Cancelar Venda" and is still open for "Fechar PDV" to name in its question.
  presenter->padrao = false;
  presenter->vistos.clear();
  TOpcoesTouchRegras::Executa(QStringLiteral("Cancelar Venda"), sair);
  EXPECT_EQ(presenter->Textos(), QStringList{"Deseja Realmente Cancelar Esta Venda?"});
  presenter->vistos.clear();
  TOpcoesTouchRegras::Executa(QStringLiteral("Fechar PDV"), sair);
  EXPECT_FALSE(sair);
  EXPECT_EQ(presenter->Textos(), QStringList{"Existe uma Venda em Aberto!\rDeseja realmente sair do sistema?"})
      << "the question names the open sale";
  presenter->padrao = true;
  TOpcoesTouchRegras::Executa(QStringLiteral("Fechar PDV"), sair);
  EXPECT_TRUE(sair);
}

// Where the shop checks the sale's items before the payment, F3 asks the check first (left, no payment);
// the panel's "Finaliza Venda" goes to the payment of the sale at once.
TEST_F(Touch, FinalizaVendaTakesThePaymentWithoutTheItemCheck)
{
  QStringList pagamentos;
  G::ChamaPagamento = [&](int v) { pagamentos << QString::number(v); };
  Liga("configuracao2", "conferenciaprodutosaofecharvenda");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto(QStringLiteral("1"), "ENTER"));
  // Leaves the item check unconfirmed, so F3 must stop before the payment.
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) { return false; });
  presenter->janelasVistas.clear();
  TPrincipalRegras::TeclaPressionada(Qt::Key_F3, Qt::NoModifier);
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFConferenciaItensVenda"}) << "F3";
  EXPECT_TRUE(pagamentos.isEmpty());
  presenter->janelasVistas.clear();
  bool sair = false;
  TOpcoesTouchRegras::Executa(QStringLiteral("Finaliza Venda"), sair);
  EXPECT_EQ(presenter->janelasVistas, QStringList{}) << "the button";
  EXPECT_EQ(pagamentos, QStringList{QString::number(codvenda)});
  // The hook holds a reference to the local list, so it is emptied before that list goes out of
  // scope.
  G::ChamaPagamento.Esvazia();
}

// The drawer printer: its pulses counted.
class GavetaTeste final : public IKitPosPrinter {
public:
  int pulsos = 0;
  int Modelo() const override { return 1; }
  void SetModelo(int) override {}
  QString Porta() const override { return QStringLiteral("COM1"); }
  void SetPorta(const QString&) override {}
  bool Ativo() const override { return false; }
  void Ativar() override {}
  void Desativar() override {}
  void AbrirGaveta(int) override { ++pulsos; }
  void SetLinhasEntreCupons(int) override {}
  void SetCortaPapel(bool) override {}
  void SetConfigBarras(const TKitConfigBarras&) override {}
  void SetConfigQRCode(const TKitConfigQRCode&) override {}
  void PortasDisponiveis(QStringList&, QStringList&, QStringList&) override {}
};

// "Abrir Gaveta" asks the administrator first when the shop says so: the drawer opens only with the consent,
// which is recorded; refused or abandoned, nothing happens.
// The supervisor menu from F12 ends by setting the status line; from the touch panel's "Operador" it leaves
// the status line as it was.
TEST_F(Touch, TheOperatorButtonLeavesTheStatusLineThatF12Sets)
{
  Liga("configuracao", "supervisor");
  for (const bool toqueNoPainel : {false, true}) {
    SCOPED_TRACE(toqueNoPainel ? "Operador" : "F12");
    presenter->janelasVistas.clear();
    // A marker put on the status line before each run; both roads open the same window, and what
    // tells them apart is whether the marker is still there afterwards.
    tela.texto = "antes";
    bool sair = false;
    if (toqueNoPainel)
      TOpcoesTouchRegras::Executa(QStringLiteral("Operador"), sair);
    else
      TPrincipalRegras::TeclaPressionada(Qt::Key_F12, Qt::NoModifier);
    EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSupervisor"});
    if (toqueNoPainel)
      EXPECT_EQ(tela.texto, "antes");
    else
      EXPECT_NE(tela.texto, "antes");
  }
}

TEST_F(Touch, TheDrawerButtonOpensTheDrawerOnlyWithTheConsentTheShopAsksFor)
{
  // The test keeps its own share of the printer after handing it to the station, so it can reset
  // and read the pulse count.
  auto gaveta = std::make_shared<GavetaTeste>();
  estacao->ImpressoraTeste = gaveta;
  Liga("configuracao", "abrirgaveta");
  const struct {
    const char* passo;
    const char* senha; // configuracao2.pdvabrirgavetacomsenha
    std::optional<bv::ui::RespostaAutorizacao> resposta;
    bool pede, abre;
    const char* registro;
  } casos[] = {
      {"no consent asked", "false", std::nullopt, false, true, ""},
      {"allowed", "true", bv::ui::RespostaAutorizacao{false, 5, "x", {}}, true, true, "Abertura de Gaveta|TFPrincipal|1|5"},
      {"refused", "true", bv::ui::RespostaAutorizacao{false, 5, "errada", {}}, true, false, ""},
      {"abandoned", "true", std::nullopt, true, false, ""},
  };
  // The panel's button and the main window's Ctrl+G, each by its own road.
  for (const bool tecla : {false, true})
    for (const auto& c : casos) {
      SCOPED_TRACE(testing::Message() << (tecla ? "Ctrl+G, " : "button, ") << c.passo);
      Liga("configuracao2", "pdvabrirgavetacomsenha", c.senha);
      // Emptied for each case so that the record read below is this case's own and nothing left by
      // the wrong password reaches the next one.
      Executa("delete from operacaoadm; delete from tentativasenha");
      gaveta->pulsos = 0;
      presenter->autorizacoesVistas.clear();
      presenter->autorizacoes = {c.resposta};
      if (tecla) {
        EXPECT_EQ(TPrincipalRegras::TeclaPressionada(Qt::Key_G, Qt::ControlModifier),
                  TPrincipalRegras::Resultado::Nada);
      } else {
        bool sair = true;
        TOpcoesTouchRegras::Executa(QStringLiteral("Abrir Gaveta"), sair);
        EXPECT_FALSE(sair);
      }
      EXPECT_EQ(presenter->autorizacoesVistas.size(), c.pede ? 1u : 0u);
      EXPECT_EQ(gaveta->pulsos, c.abre ? 1 : 0);
      // string_agg over no rows gives null, which coalesce turns into the empty text expected when
      // nothing is recorded; a second row would show up after " / " and fail the comparison. The
      // recorded form is TFPrincipal for the button and the key alike.
      EXPECT_EQ(
          Texto("select coalesce(string_agg(concat_ws('|', tipooperacao, formulario, codcaixa, codusuario), "
                "' / '), '') from operacaoadm"),
          QString::fromLatin1(c.registro));
      presenter->autorizacoes.clear();
    }
  EXPECT_TRUE(TOpcoesTouchRegras::Dispensa(QStringLiteral("Abrir Gaveta")));
}

// On a till working offline the keys Ctrl+L, Ctrl+P and F5 are refused; the panel's buttons open the same
// routines all the same.
TEST_F(Touch, TheLimitGiftAndImportButtonsRunOnATillWorkingOffline)
{
  QStringList importacoes;
  G::ChamaImportacao = [&] { importacoes << QStringLiteral("ChamaImportacao"); };
  Executa("update caixa set pdvoffline = true, ip = '10.0.0.9', nomedb = 'loja'");
  // The row was changed directly in the database, so the station is made to read it again before
  // the keys are tried.
  RelerCaixa();
  const struct {
    const char* botao;
    int tecla;
    Qt::KeyboardModifiers modificadores;
    const char* chamada;
  } casos[] = {
      {"Limite", Qt::Key_L, Qt::ControlModifier, "TFConsultaCliente"},
      {"Presentes", Qt::Key_P, Qt::ControlModifier, "TFInformarItensPresente"},
      {"Importar", Qt::Key_F5, Qt::NoModifier, "ChamaImportacao"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    importacoes.clear();
    presenter->janelasVistas.clear();
    presenter->vistos.clear();
    TPrincipalRegras::TeclaPressionada(c.tecla, c.modificadores);
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Função Não Disponível!")}) << "the key";
    EXPECT_EQ(importacoes + presenter->janelasVistas, QStringList{});
    // Cleared between the key and the button, so the refusal given to the key is not counted
    // against the button.
    presenter->vistos.clear();
    bool sair = false;
    TOpcoesTouchRegras::Executa(QString::fromUtf8(c.botao), sair);
    EXPECT_EQ(presenter->Textos(), QStringList{}) << "the button";
    EXPECT_EQ(importacoes + presenter->janelasVistas, QStringList{QString::fromUtf8(c.chamada)});
  }
  G::ChamaImportacao.Esvazia();
}

// A blocked till refuses the panel's buttons with the block's message, as it refuses the keys, but for the
// supervisor menu; a touched tile registers nothing.
TEST_F(Touch, ABlockedTillRefusesThePanelsButtonsButTheSupervisorMenu)
{
  Liga("configuracao", "supervisor");
  estacao->Bloqueado = true;
  // The expected text comes from the till's own function, so rewording the message does not break
  // this test.
  const QString bloqueado = bv::pdv::MensagemCaixaBloqueado();
  const struct {
    const char* botao;
    QStringList textos, janelas;
  } casos[] = {
      {"Inicia Venda", {bloqueado}, {}},
      {"Consulta Produto", {bloqueado}, {}},
      {"Operador", {}, {"TFSupervisor"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.botao);
    presenter->vistos.clear();
    presenter->janelasVistas.clear();
    bool sair = true;
    TOpcoesTouchRegras::Executa(QString::fromUtf8(c.botao), sair);
    EXPECT_EQ(presenter->Textos(), c.textos);
    EXPECT_EQ(presenter->janelasVistas, c.janelas);
    EXPECT_FALSE(sair);
  }
  // Shows that the refused "Inicia Venda" stored no sale, beyond just showing the message.
  EXPECT_EQ(Texto("select count(*) from venda"), "0");
  presenter->vistos.clear();
  presenter->janelasVistas.clear();
  TFuncoesTouch::LancaProdutoTouch(2, QStringLiteral("UN"), 5.49);
  EXPECT_EQ(presenter->Textos(), QStringList{bloqueado});
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "no quantity window";
}

TEST_F(Touch, TheOptionsPanelAsksItsWindowAndEndsTheProgramWhenLeavingWasConfirmed)
{
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    // Does what the options window does when leaving was confirmed: it marks the request, and
    // AbreOpcoesTouch reads the mark after the window closes and calls Fecha once.
    dynamic_cast<TPedidoOpcoesTouch&>(p).Sair = true;
    return true;
  });
  TFuncoesTouch::AbreOpcoesTouch();
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFOpcoesTouch"});
  EXPECT_EQ(toque.fechada, 1);
}

TEST(TouchImagem, SmoothingTakesEveryPixelFormat)
{
  // A grey picture with a white centre, in the formats a loaded file comes in: the centre becomes the
  // truncated mean of its block whatever the bytes per pixel.
  const QImage::Format formatos[] = {QImage::Format_Indexed8, QImage::Format_Grayscale8, QImage::Format_RGB16,
                                     QImage::Format_RGB888, QImage::Format_BGR888, QImage::Format_RGB32,
                                     QImage::Format_ARGB32, QImage::Format_RGBA64};
  for (const QImage::Format f : formatos) {
    // At 3 by 3 the block around the centre is the whole picture, so the expected mean needs no
    // rule for the edges.
    QImage base(3, 3, QImage::Format_RGB32);
    base.fill(QColor(72, 72, 72));
    base.setPixelColor(1, 1, QColor(255, 255, 255));
    const QImage origem = base.convertToFormat(f);
    QImage alvo;
    bv::pdv::SuavizaBitmap(origem, alvo);
    const QColor centro = alvo.pixelColor(1, 1);
    // Eight pixels of 72 and one of 255 make 831, and 831 / 9 = 92.33, which integer division cuts
    // to 92.
    const int esperado = (8 * 72 + 255) / 9; // 92
    // RGB16 stores red and blue in five bits each, so 72 does not come back exactly and a
    // difference of up to 4 is allowed; the other formats must match to the unit.
    EXPECT_NEAR(centro.red(), esperado, f == QImage::Format_RGB16 ? 4 : 0) << int(f);
    EXPECT_NEAR(centro.blue(), esperado, f == QImage::Format_RGB16 ? 4 : 0) << int(f);
  }
}

} // namespace

} // namespace test_touch
