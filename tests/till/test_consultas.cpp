// The product look-ups (the code look-up of F7, the two product lists of F8), the add-ons of a sale item
// and its batches, over the shop of the test server.
#include "ambiente_caixa.h"
#include "devices/scale/KitBAL.h"
#include "entities/sale/Controller.ProdutoVenda.h"
#include "frame/bvGanchos.h"
#include "frame/bvGuarda.h"
#include "platform/rtl/BrFormat.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestFalhaBanco.h"
#include "support/fakes/bvFakeSerial.h"
#include "support/fakes/bvRelayTcp.h"
#include "till/uConsultasRegras.h"
#include "till/uDMAdicionaisProduto.h"
#include "till/uFuncoesModuloAdicionaisProduto.h"
#include "till/uSelecionaAdicionaisRegras.h"

#include <QDate>

#include <algorithm>

#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace test_consultas {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

// No batches, add-on groups or brands.
void LimpaConsultas()
{
  Executa("delete from loteprodutovendanf; delete from loteproduto; delete from produtogrupoadicionais; "
          "update produto set codgrupo = null, codmarca = null; delete from grupo; delete from marca");
}

class Consultas : public bvtest::AmbienteCaixa {
protected:
  void SetUp() override
  {
    AmbienteCaixa::SetUp();
    LimpaConsultas();
  }
  // The shop's integrated scale, a Toledo on the fake serial port.
  void LigaBalanca(bvtest::fakes::FakeSerial& escala)
  {
    bv::ganchos::NewBalanca = [] { return std::make_shared<kit::TKitBAL>(); };
    Liga("configuracao", "balancaintegrada");
    estacao->LigaBalanca(std::make_shared<kit::TKitBAL>());
    estacao->BalancaTeste->SetModelo(kit::balToledo);
    estacao->BalancaTeste->SetPorta(escala.Dispositivo());
  }
};

// The look-ups, the look-up lists and the add-on window read only the station: the shop without the data
// module.
class ConsultasEstacao : public bvtest::EstacaoLoja {
protected:
  void SetUp() override
  {
    EstacaoLoja::SetUp();
    LimpaConsultas();
  }
};

TEST_F(ConsultasEstacao, CodeLookUpFindsByEveryCodeAndRefusesWhatIsNoCode)
{
  Liga("configuracao", "exibircodalternativoa");
  Liga("configuracao2", "pdvcodbalancaelgindtcodigo5"); // the shop's label: 5-digit product code
  // A product whose code has 7 digits: a code that long is never sought as a product code; one of 6 digits
  // is. A bar code of 8 characters is the shortest sought as one.
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(1234567, 'Sete Dígitos', 'UN', 1, 1, false, 'Normal'), (123456, 'Seis Dígitos', 'UN', 1, 2, false, "
          "'Normal'); insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, '12345670', 1)");
  const QString naoLocalizado = QStringLiteral("              Produto Não Localizado");
  const QString invalido = QStringLiteral("Valor inválido!\rDigite novamente.");
  const struct {
    QString texto;
    QString descricao, preco, mensagem;
  } casos[] = {
      {"3*7890000000017", "Café Torrado", "R$ 56,70", {}},
      {" 3*7890000000017 ", "Café Torrado", "R$ 56,70", {}}, // trimmed before it is split
      {"100*7890000000017", "Café Torrado", "R$ 1.890,00", {}}, // thousands separated
      {"2*17890000000014", "Café Torrado", "R$ 226,80", {}}, // pack of 12 in place of the typed 2
      {"2000030012507", "Pão Francês", "R$ 21,12", {}},      // 1,250 kg of product 3 (21,125) as the sale charges it
      {"5501", "Café Torrado", "R$ 18,90", {}},               // alternative code A
      {"2", "Açúcar Cristal", "R$ 5,49", {}},
      {"2000001000009", "Açúcar Cristal", "R$ 5,49", {}}, // a label that is a bar code: the bar code's product
      {"1234567", naoLocalizado, {}, {}},
      {"123456", "Seis Dígitos", "R$ 2,00", {}},
      {"12345670", "Açúcar Cristal", "R$ 5,49", {}},
      {QString(200, u'9'), naoLocalizado, {}, {}},
      {"12A", {}, {}, invalido},
      {"", {}, {}, invalido},
      {"3*", {}, {}, invalido},          // the last "*" splits nothing
      {"abc*1", {}, {}, invalido},       // a quantity that is no number
      {"2ABCDE0012502", {}, {}, invalido}, // a label with letters
      {"20003A0012502", {}, {}, invalido},
      {"2000030012502", {}, {}, invalido}, // a label whose check digit is wrong
      {QStringLiteral("7890000000017") + QChar(0), {}, {}, invalido}, // a scanner's stray byte
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString());
    presenter->vistos.clear();
    TConsultaCodigoRegras r;
    QString texto = c.texto;
    const auto res = r.Consulta(texto);
    EXPECT_EQ(res.Descricao, c.descricao);
    EXPECT_EQ(res.Preco, c.preco);
    EXPECT_EQ(res.Invalido, !c.mensagem.isEmpty());
    EXPECT_EQ(presenter->Textos(), c.mensagem.isEmpty() ? QStringList{} : QStringList{c.mensagem});
    if (!c.mensagem.isEmpty()) EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC}) << "one button";
  }
  EXPECT_EQ(Texto("select count(*) from produtovenda"), "0") << "a look-up stores nothing";
}

// The default label layout: characters 2 to 7 the product, 8 to 12 the weight.
TEST_F(ConsultasEstacao, CodeLookUpReadsTheDefaultWeighedLabel)
{
  TConsultaCodigoRegras r;
  QString texto = QStringLiteral("2000003012503"); // product 3, 1,250 kg
  const auto res = r.Consulta(texto);
  EXPECT_EQ(res.Descricao, QStringLiteral("Pão Francês"));
  EXPECT_EQ(res.Preco, QStringLiteral("R$ 21,12"));
}

// The settings that shape what the typed code is: ";" read as "/", which alternative codes are sought, and
// the shop's own weighed labels left undecoded while imported products' codes are in use. A code of 7
// characters is sought among the alternative codes only, a bar code of that length included.
TEST_F(ConsultasEstacao, CodeLookUpSettingsShapeWhatTheCodeIs)
{
  Executa("update produto set codalternativob = 'ABC/1234' where codproduto = 2;"
          "update produto set codalternativoc = '1234567' where codproduto = 3;"
          "update produto set codalternativoa = '77*' where codproduto = 3;"
          "update produto set codalternativoc = 'ABC/1234' where codproduto = 1;"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, '1234567', 1), "
          "(3, 'PAO-KG-01', 1)");
  Liga("configuracao2", "pdvcodbalancaelgindtcodigo5");
  const QString naoLocalizado = QStringLiteral("              Produto Não Localizado");
  const char* const chaves[] = {"trocarcaractereespecialcodigobarra", "exibircodalternativoa", "exibircodalternativob",
                                "exibircodalternativoc", "utilizacodbarraprodimportado"};
  const struct {
    QStringList ligadas;
    QString texto, descricao, textoDepois;
  } casos[] = {
      {{"trocarcaractereespecialcodigobarra", "exibircodalternativob"}, "ABC;1234", "Açúcar Cristal", "ABC/1234"},
      {{"exibircodalternativob"}, "ABC;1234", naoLocalizado, "ABC;1234"},
      // One code in two columns: B is sought before C.
      {{"exibircodalternativob", "exibircodalternativoc"}, "ABC/1234", "Açúcar Cristal", "ABC/1234"},
      {{"exibircodalternativob"}, "abc/1234", naoLocalizado, "abc/1234"}, // alternative codes match case and all
      {{}, "pao-kg-01", "Pão Francês", "pao-kg-01"}, // a bar code matches in any case
      {{"exibircodalternativob"}, "ABC/1234 ", naoLocalizado, "ABC/1234 "}, // a code without "*" is not trimmed
      {{"exibircodalternativoa"}, "77*", "Pão Francês", "77*"}, // a last "*" stays in the code
      {{"trocarcaractereespecialcodigobarra"}, "ABC;1234", naoLocalizado, "ABC/1234"},
      {{"exibircodalternativoc"}, "1234567", "Pão Francês", "1234567"},
      {{"exibircodalternativoa", "exibircodalternativob"}, "1234567", naoLocalizado, "1234567"},
      {{}, "2000030012507", "Pão Francês", "2000030012507"},
      {{"utilizacodbarraprodimportado"}, "2000030012507", naoLocalizado, "2000030012507"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto.toStdString() + " " + c.ligadas.join(',').toStdString());
    for (const char* chave : chaves)
      Liga("configuracao", chave, c.ligadas.contains(QLatin1String(chave)) ? "true" : "false");
    presenter->vistos.clear();
    TConsultaCodigoRegras r;
    QString texto = c.texto;
    EXPECT_EQ(r.Consulta(texto).Descricao, c.descricao);
    EXPECT_EQ(texto, c.textoDepois);
    EXPECT_TRUE(presenter->Textos().isEmpty());
  }
}

// The price check shows what the sale charges for the same code, to the cent, half cents included.
TEST_F(Consultas, CodeLookUpShowsWhatTheSaleCharges)
{
  Liga("configuracao2", "pdvcodbalancaelgindtcodigo5");
  Liga("configuracao", "pdvtotalizarconsultaf7");
  const int codvenda = Inicia();
  TConsultaCodigoRegras r;
  const struct {
    const char* codigo;
    const char* preco;
  } casos[] = {
      {"2000030012507", "R$ 21,12"}, // 1,250 kg x 16,90 = 21,125
      {"2000030013504", "R$ 22,82"}, // 1,350 kg x 16,90 = 22,815
      {"3*7890000000017", "R$ 56,70"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    QString texto = QString::fromLatin1(c.codigo);
    const auto res = r.Consulta(texto);
    EXPECT_EQ(res.Preco, QString::fromLatin1(c.preco));
    ASSERT_TRUE(PDV::PesquisaProduto(QString::fromLatin1(c.codigo), "ENTER")) << presenter->Textos().join(" | ").toStdString();
  }
  QStringList cobrados;
  for (const QString& l : Itens(codvenda)) cobrados << l.section(QStringLiteral(" = "), 1);
  EXPECT_EQ(cobrados, (QStringList{"21.12", "22.82", "56.7"}));
  QString acucar = QStringLiteral("2");
  EXPECT_EQ(r.Consulta(acucar).Devolucao, "Total R$ 106,13") << "the running total adds the figures shown";
}

TEST_F(ConsultasEstacao, CodeLookUpTotalsWhatItFoundAndShowsTheStockFigures)
{
  Liga("configuracao", "pdvtotalizarconsultaf7");
  EXPECT_EQ(TConsultaCodigoRegras::Leiaute(), TConsultaCodigoRegras::TLeiaute::Total);
  TConsultaCodigoRegras r;
  QString t;
  for (const char* c : {"1", "999", "2"}) {
    t = QString::fromLatin1(c);
    const auto res = r.Consulta(t);
    EXPECT_EQ(res.Devolucao.isEmpty(), !res.Achou) << c << ": the total line only for what was found";
  }
  t = QStringLiteral("7890000000024");
  EXPECT_EQ(r.Consulta(t).Devolucao, "Total R$ 29,88");
  Liga("configuracao", "pdvtotalizarconsultaf7", "false");
  Liga("configuracao", "pdvexibirdisponivelf7");
  t = QStringLiteral("1");
  const auto d = r.Consulta(t);
  EXPECT_EQ(d.CodQuantidade, "Código......: 1");
  EXPECT_EQ(d.Quantidade, "Quantidade..: 100,00");
  EXPECT_EQ(d.Devolucao, "Devolução...: 0,00");
  EXPECT_EQ(d.EmTransito, "Em Transito.: 0,00");
  EXPECT_EQ(d.Disponivel, "Disponível..: 100,00");
  // Both on: the total takes the returns line, the other stock figures stay.
  Liga("configuracao", "pdvtotalizarconsultaf7");
  TConsultaCodigoRegras ambos;
  const auto a = ambos.Consulta(t);
  EXPECT_EQ(a.Devolucao, "Total R$ 18,90");
  EXPECT_EQ(a.Quantidade, "Quantidade..: 100,00");
  EXPECT_EQ(a.Disponivel, "Disponível..: 100,00");
}

// Open stock-exit documents of any kind and whole units of purchases on their way, each row rounded to whole
// units; closed documents, purchases received and other products' rows count for nothing.
TEST_F(ConsultasEstacao, CodeLookUpsStockFiguresCountOpenReturnsAndGoodsInTransit)
{
  Executa("insert into vendadevolucao (codvendadevolucao, status, tiposaida) values (1, 'Aberta', 'Perda'), "
          "(2, 'Aberta', 'Devolução'), (3, 'Fechada', 'Perda');"
          "insert into vendadevolucaoproduto (codvendadevolucao, codproduto, quantidade) values (1, 1, 2.5), "
          "(2, 1, 1), (3, 1, 7), (1, 2, 9);"
          "insert into compra (codcompra, emtransito) values (1, true), (2, false);"
          "insert into produtocompra (codcompra, codproduto, quantidade) values (1, 1, 4.4), (1, 1, 2.6), (1, 1, 0.4), "
          "(1, 1, 0.4), "
          "(2, 1, 50), (1, 2, 9)");
  Liga("configuracao", "pdvexibeqtdeconsultacodigo");
  TConsultaCodigoRegras r;
  QString t = QStringLiteral("1");
  EXPECT_EQ(r.Consulta(t).CodQuantidade, QString::fromUtf8("Cód.: 1 - Qtd.: 100,00"));
  Liga("configuracao", "pdvexibirdisponivelf7");
  const auto d = r.Consulta(t);
  EXPECT_EQ(d.CodQuantidade, "Código......: 1");
  EXPECT_EQ(d.Devolucao, QString::fromUtf8("Devolução...: 3,50"));
  EXPECT_EQ(d.EmTransito, "Em Transito.: 7,00");
  EXPECT_EQ(d.Disponivel, QString::fromUtf8("Disponível..: 103,50"));
}

// The bar code and product code are sought through the station's own statements; the alternative codes
// and the stock figures through the window's, each prepared on its first run and then only run again.
TEST_F(ConsultasEstacao, CodeLookUpRunsTheStationsStatementsAndPreparesItsOwnOnce)
{
  using C = bv::dm1sql::TComando;
  Liga("configuracao", "exibircodalternativoa");
  Liga("configuracao", "pdvexibirdisponivelf7");
  TConsultaCodigoRegras r;
  const auto descricao = [&r](const char* codigo) {
    QString t = QString::fromLatin1(codigo);
    return r.Consulta(t).Descricao;
  };
  bv::pdv::IEstacao& estacao = bv::pdv::Estacao();
  EXPECT_EQ(descricao("7890000000017"), QStringLiteral("Café Torrado"));
  EXPECT_EQ(estacao.Comando(C::LocalizaCodigoBarraConsulta).ParamByName("codigobarra").AsString(), "7890000000017");
  // Each of the window's statements is sent with its preparation on its first run only.
  const auto vezes = [](const QStringList& textos, const char* trecho) {
    return std::count_if(textos.begin(), textos.end(), [trecho](const QString& t) { return t.contains(trecho); });
  };
  QStringList primeira, segunda;
  // The alternative code is sought first (no product has "2" as one), then the product code.
  bvtest::IdasAoBanco([&] { EXPECT_EQ(descricao("2"), QStringLiteral("Açúcar Cristal")); }, &primeira);
  EXPECT_EQ(vezes(primeira, "codalternativoa = 'sim'"), 2) << primeira.join('\n').toStdString();
  EXPECT_EQ(vezes(primeira, "as emtransito"), 1) << "the stock figures' statement ran before";
  EXPECT_EQ(estacao.Comando(C::LocalizaCodigoConsulta).ParamByName("codproduto").AsInteger(), 2);
  for (const C c : {C::LocalizaCodigoBarraConsulta, C::LocalizaCodigoConsulta})
    EXPECT_FALSE(estacao.Comando(c).Active()) << "closed once read";
  bvtest::IdasAoBanco([&] { EXPECT_EQ(descricao("5501"), QStringLiteral("Café Torrado")); }, &segunda);
  EXPECT_EQ(vezes(segunda, "codalternativoa = 'sim'"), 1) << segunda.join('\n').toStdString();
  EXPECT_EQ(r.QLocalizaCodigoAlternativo.ParamByName("codalternativoa").AsString(), "sim");
  EXPECT_EQ(r.QLocalizaCodigoAlternativo.ParamByName("codalternativob").AsString(), "");
}

TEST_F(ConsultasEstacao, ProductLookUpSearchesTheTypedCharactersAsTheyStand)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(10, 'Leite 50% Desnatado', 'UN', 5, 4, false, 'Normal'), (11, 'Leite_Integral', 'UN', 0, 4, false, "
          "'Normal'), (12, 'Leite D''Ouro', 'UN', 5, 4, false, 'Normal'), (13, 'Leite Inativo', 'UN', 5, 4, true, "
          "'Normal'), (14, 'Leite \\ Barra', 'UN', 5, 4, false, 'Normal'), (15, 'leite Condensado', 'UN', 5, 4, "
          "false, 'Normal')");
  Liga("configuracao", "tipodepesquisaconsultaproduto");
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  EXPECT_EQ(r.Linhas.size(), 9u) << "every active product";
  const auto codigos = [&r] {
    QStringList c;
    for (const auto& l : r.Linhas) c << QString::number(l.Codproduto);
    return c.join(',');
  };
  const struct {
    const char* texto;
    const char* codigos;
  } casos[] = {
      {"leite", "10,15,12,14,11"}, {"%", "10"}, {"_", "11"}, {"'", "12"}, {"\\", "14"}, {"D'O", "12"}, {"%'", ""},
  };
  // The description order ignores case ("leite Condensado" among the others).
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    QString t = QString::fromUtf8(c.texto);
    r.Pesquisa(t);
    EXPECT_EQ(codigos(), c.codigos);
  }
  r.SelecionaModo(1); // "Código"
  for (const char* t : {"12A", "1'; delete from produto; --", "-1"}) {
    QString s = QString::fromLatin1(t);
    r.Pesquisa(s);
    EXPECT_EQ(codigos(), "") << t;
  }
  QString s = QStringLiteral("12");
  r.Pesquisa(s);
  EXPECT_EQ(codigos(), "12");
  r.SelecionaModo(2); // "Código de Barras"
  s = QStringLiteral("7890000000024");
  r.Pesquisa(s);
  EXPECT_EQ(codigos(), "2");
  EXPECT_EQ(Texto("select count(*) from produto"), "10");
  // "Maior que 0": only products in stock.
  r.SelecionaModo(0);
  s = QStringLiteral("leite");
  r.Pesquisa(s);
  r.FiltroQuantidade(true);
  EXPECT_EQ(codigos(), "10,15,12,14");
  r.FiltroQuantidade(false);
  EXPECT_EQ(codigos(), "10,15,12,14,11");
}

// The optional grid columns widen the window and give the order group its columns; the stock shows to the
// decimals the shop reads it with, in both lists.
TEST_F(ConsultasEstacao, ProductLookUpLaysOutItsOptionalColumnsAndTheStocksDecimals)
{
  const struct {
    std::vector<const char*> ligados; // configuracao, or the key store's three prices
    int colunas, largura;
  } casos[] = {
      {{}, 3, 0},
      {{"exibircodalternativob"}, 4, 89},
      {{"exibircodalternativoa", "exibircodalternativoc"}, 4, 178},
      {{"exibircodalternativoa", "exibircodalternativob", "exibircodalternativoc"}, 5, 267},
      {{"exibircodalternativoa", "exibircodalternativob", "exibircodalternativoc", "produto_3_precos_f8"}, 5, 507},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ligados.size());
    for (const char* campo : {"exibircodalternativoa", "exibircodalternativob", "exibircodalternativoc"})
      Liga("configuracao", campo, "false");
    Executa("delete from config where chave = 'pdv' and nome = 'produto_3_precos_f8'");
    for (const char* l : c.ligados)
      if (QLatin1String(l) == u"produto_3_precos_f8")
        Executa("insert into config (chave, nome, identificador, conteudo) values ('pdv', 'produto_3_precos_f8', "
                "'', 'True')");
      else
        Liga("configuracao", l);
    TConsultaProdutoRegras r(*estacao);
    r.Abre();
    EXPECT_EQ(r.ColunasOrdem(), c.colunas);
    EXPECT_EQ(r.LarguraExtra, c.largura);
  }
  Executa("delete from config where chave = 'pdv' and nome = 'produto_3_precos_f8';"
          "update produto set quantidade = 1.23456 where codproduto = 1");
  for (const auto& [quatro, texto] : {std::pair{"true", "1,2346"}, std::pair{"false", "1,23"}}) {
    Liga("configuracao", "pdvquantidade4casasdecimais", quatro);
    TConsultaProdutoRegras r(*estacao);
    r.Abre();
    const auto l = std::find_if(r.Linhas.begin(), r.Linhas.end(), [](const auto& x) { return x.Codproduto == 1; });
    ASSERT_NE(l, r.Linhas.end());
    EXPECT_EQ(TextoQuantidadeConsulta(l->Quantidade, r.QuatroCasas), texto);
    TConsultaProduto2Regras r2(*estacao);
    r2.Abre();
    const auto l2 = std::find_if(r2.Linhas.begin(), r2.Linhas.end(), [](const auto& x) { return x.Codproduto == 1; });
    ASSERT_NE(l2, r2.Linhas.end());
    EXPECT_EQ(TextoQuantidadeConsulta(l2->Quantidade, r2.QuatroCasas), texto) << "the second look-up";
  }
}

// The shop's settings give the list its starting search mode, its price titles and columns and its
// quantity filter, and a scanned ";" finds the bar code with "/".
TEST_F(ConsultasEstacao, ProductLookUpStartsFromTheShopsSettings)
{
  Executa("insert into config (chave, nome, identificador, conteudo) values ('pdv', 'selecionaprecoproduto', "
          "'texto_2', 'Atacado');"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, 'AB/12', 1)");
  {
    TConsultaProdutoRegras r(*estacao);
    r.Abre();
    EXPECT_EQ(r.Modo, 0);
    EXPECT_FALSE(r.ExibeRevenda);
    EXPECT_FALSE(r.FiltroQuantidadeVisivel);
    EXPECT_EQ(r.TitulosPreco, (QStringList{QString::fromUtf8("Valor Unitário"), "Atacado", "P.M.C"}));
  }
  for (const char* campo : {"pesquisaf8codbarra", "pdvexibirfiltroquantidadef8", "trocarcaractereespecialcodigobarra"})
    Liga("configuracao", campo);
  Liga("configuracao2", "exibirprecorevendapmzf8pdv");
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  EXPECT_EQ(r.Modo, 2) << "Código de Barras";
  EXPECT_TRUE(r.FiltroQuantidadeVisivel);
  EXPECT_TRUE(r.ExibeRevenda);
  EXPECT_FALSE(r.ExibePMC);
  EXPECT_EQ(r.LarguraExtra, 120);
  QString texto = QStringLiteral("ab;12");
  r.Pesquisa(texto);
  EXPECT_EQ(texto, "ab/12");
  ASSERT_EQ(r.Linhas.size(), 1u);
  EXPECT_EQ(r.Linhas[0].Codproduto, 2);
  EXPECT_EQ(r.Linhas[0].Codigobarra, "AB/12");
}

// A kilo product confirmed without a quantity takes the counter scale's weight; with the item values
// typed on the sale screen no quantity is asked.
TEST_F(Consultas, ProductLookUpConfirmsAKiloByTheScaleAndOneUnitWithoutAsking)
{
  bvtest::fakes::FakeSerial escala;
  escala.Responde("\x05", QByteArray("\x02") + "00.000" + QByteArray("\x03"));
  escala.Responde("\x05", QByteArray("\x02") + "01.250" + QByteArray("\x03"));
  LigaBalanca(escala);
  const int codvenda = Inicia();
  TConsultaProdutoRegras r;
  r.Abre();
  const auto posiciona = [&r](int codproduto) {
    for (size_t i = 0; i < r.Linhas.size(); ++i)
      if (r.Linhas[i].Codproduto == codproduto) r.Atual = int(i);
  };
  posiciona(3); // Pão Francês, KG
  // A read that finds no weight tells its own fault and registers nothing; the next one registers its weight.
  presenter->campos = {QString()};
  EXPECT_FALSE(r.Confirma());
  EXPECT_EQ(presenter->Textos(), QStringList{"Peso Instável!\r\nTente Nova Leitura."});
  EXPECT_TRUE(Itens(codvenda).isEmpty());
  presenter->campos = {QString()};
  EXPECT_TRUE(r.Confirma());
  // A quantity typed is the weight: item entry reads the scale no more, not even for 1.
  presenter->campos = {QStringLiteral("1")};
  EXPECT_TRUE(r.Confirma());
  Liga("configuracao2", "pdvinformavaloresproduto");
  const size_t perguntas = presenter->camposVistos.size();
  double quantidadeDaJanela = 0;
  presenter->janelas.push_back([&](bv::ui::PedidoJanela& p) {
    quantidadeDaJanela = dynamic_cast<TPedidoInformaValoresProduto&>(p).quantidade;
    return true;
  });
  posiciona(2);
  EXPECT_TRUE(r.Confirma());
  EXPECT_EQ(presenter->camposVistos.size(), perguntas) << "no quantity asked";
  EXPECT_EQ(quantidadeDaJanela, 1) << "the item values window starts from one unit";
  EXPECT_EQ(Itens(codvenda).value(0), "3 x 1.25 = 21.12");
  EXPECT_EQ(Itens(codvenda).size(), 3);
  EXPECT_EQ(Itens(codvenda).value(1), "3 x 1 = 16.9");
  EXPECT_EQ(Itens(codvenda).value(2), "2 x 1 = 5.49");
  estacao.reset();
  bv::ganchos::NewBalanca.Esvazia();
}

// An unstable scale is read once more, not twice more: still unstable, it is told and nothing is registered.
TEST_F(Consultas, ProductLookUpReadsAnUnstableScaleOnceMore)
{
  bvtest::fakes::FakeSerial escala;
  const QByteArray instavel = QByteArray("\x02") + "IIIII" + QByteArray("\x03");
  escala.Responde("\x05", instavel);
  escala.Responde("\x05", instavel);
  escala.Responde("\x05", QByteArray("\x02") + "01.250" + QByteArray("\x03"));
  LigaBalanca(escala);
  const int codvenda = Inicia();
  TConsultaProdutoRegras r;
  r.Abre();
  for (size_t i = 0; i < r.Linhas.size(); ++i)
    if (r.Linhas[i].Codproduto == 3) r.Atual = int(i); // Pão Francês, KG
  presenter->campos = {QString()};
  EXPECT_FALSE(r.Confirma());
  EXPECT_EQ(escala.Recebido().count('\x05'), 2) << "read twice in all";
  EXPECT_EQ(presenter->Textos(), QStringList{"Peso Instável!\r\nTente Nova Leitura."});
  EXPECT_TRUE(Itens(codvenda).isEmpty());
  estacao.reset();
  bv::ganchos::NewBalanca.Esvazia();
}

// The list's own conditions: the saleable class where the shop sells only it, inactive products where the
// shop shows them, an alternative code found anywhere in any case, and "Maior que 0" over the stock as
// rounded to the decimals shown.
TEST_F(ConsultasEstacao, ProductLookUpListKeepsToTheShopsConditions)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, classe, "
          "codalternativoc) values (30, 'Sabao A', 'UN', 0.004, 1, false, 'Normal', 'Comercializável', 'XC-10'), "
          "(31, 'Sabao B', 'UN', 5, 1, false, 'Normal', 'Uso e Consumo', 'zxc-11'), "
          "(32, 'Sabao C', 'UN', 5, 1, true, 'Normal', 'Comercializável', 'XC-12')");
  Liga("configuracao", "tipodepesquisaconsultaproduto");
  const char* const chaves[] = {"pdvsomentecomercializavel", "pdvexibeprodutoinativo", "pdvquantidade4casasdecimais",
                                "exibircodalternativoc"};
  const struct {
    std::vector<const char*> ligados;
    int modo;
    const char* texto;
    bool maiorQueZero;
    const char* codigos;
  } casos[] = {
      {{}, 0, "sabao", false, "30,31"},
      {{"pdvexibeprodutoinativo"}, 0, "sabao", false, "30,31,32"},
      {{"pdvsomentecomercializavel"}, 0, "sabao", false, "30"},
      {{"pdvsomentecomercializavel", "pdvexibeprodutoinativo"}, 0, "sabao", false, "30,32"},
      {{}, 0, "sabao", true, "31"},
      {{"pdvquantidade4casasdecimais"}, 0, "sabao", true, "30,31"},
      {{"exibircodalternativoc"}, 3, "xc-1", false, "30,31"},
      {{"exibircodalternativoc", "pdvexibeprodutoinativo"}, 3, "XC-12", false, "32"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.texto << " " << c.codigos);
    for (const char* k : chaves)
      Liga("configuracao", k, std::find(c.ligados.begin(), c.ligados.end(), std::string_view(k)) != c.ligados.end()
                                  ? "true"
                                  : "false");
    TConsultaProdutoRegras r(*estacao);
    r.Abre();
    r.SelecionaModo(c.modo);
    r.FiltroQuantidade(c.maiorQueZero);
    QString t = QString::fromLatin1(c.texto);
    r.Pesquisa(t);
    QStringList codigos;
    for (const auto& l : r.Linhas) codigos << QString::number(l.Codproduto);
    EXPECT_EQ(codigos.join(','), c.codigos);
  }
}

// With the three alternative codes in use, each of their orders sorts by its own code.
TEST_F(ConsultasEstacao, ProductLookUpOrdersByEachAlternativeCodeInUse)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, "
          "codalternativoa, codalternativob, codalternativoc) values "
          "(40, 'Tinta Azul', 'UN', 1, 1, false, 'Normal', 'A3', 'B1', 'C2'), "
          "(41, 'Tinta Verde', 'UN', 1, 1, false, 'Normal', 'A1', 'B3', 'C3'), "
          "(42, 'Tinta Roxa', 'UN', 1, 1, false, 'Normal', 'A2', 'B2', 'C1')");
  for (const char* campo : {"exibircodalternativoa", "exibircodalternativob", "exibircodalternativoc",
                            "tipodepesquisaconsultaproduto"})
    Liga("configuracao", campo);
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  QString t = QStringLiteral("tinta");
  r.Pesquisa(t);
  const struct {
    int ordem;
    const char* titulo;
    const char* codigos;
  } casos[] = {{6, "Cód. Alternativo A", "41,42,40"}, {7, "Cód. Alternativo B", "40,42,41"},
               {8, "Cód. Alternativo C", "42,40,41"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo);
    ASSERT_EQ(r.Ordens.value(c.ordem), QString::fromUtf8(c.titulo));
    r.SelecionaOrdem(c.ordem);
    QStringList codigos;
    for (const auto& l : r.Linhas) codigos << QString::number(l.Codproduto);
    EXPECT_EQ(codigos.join(','), c.codigos);
  }
}

// "Confirmar" on an empty list does nothing; the quantity is asked as a number under its caption, and only a
// unit of exactly "KG" takes the scale's weight for an empty answer.
TEST_F(Consultas, ProductLookUpConfirmsARowOnlyAndAsksANumber)
{
  Liga("configuracao", "balancaintegrada");
  Liga("configuracao", "tipodepesquisaconsultaproduto");
  Executa("insert into unidademedida (nomenclatura, vendafracionada) values ('Kg', true);"
          "update produto set unidademedida = 'Kg' where codproduto = 4");
  const int codvenda = Inicia();
  TConsultaProdutoRegras r;
  r.Abre();
  r.SelecionaModo(1);
  QString nenhum = QStringLiteral("999");
  r.Pesquisa(nenhum);
  ASSERT_TRUE(r.Linhas.empty());
  EXPECT_FALSE(r.Confirma());
  EXPECT_TRUE(presenter->camposVistos.empty()) << "nothing asked";
  QString queijo = QStringLiteral("4");
  r.Pesquisa(queijo);
  ASSERT_EQ(r.Linhas.size(), 1u);
  presenter->campos = {QString()};
  EXPECT_FALSE(r.Confirma());
  ASSERT_EQ(presenter->camposVistos.size(), 1u);
  EXPECT_EQ(presenter->camposVistos[0].Titulo, "Quantidade");
  EXPECT_EQ(presenter->camposVistos[0].Operacao, bv::ui::tcDouble);
  EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade Não Informada!"}) << "no scale read for \"Kg\"";
  EXPECT_TRUE(Itens(codvenda).isEmpty());
}

// A name with an accent is listed in its letter, and a product with a pack's code shows its unit's.
TEST_F(ConsultasEstacao, ProductLookUpListsAccentedNamesInTheirLetterWithTheUnitsBarCode)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(20, 'Água Mineral', 'UN', 5, 2.5, false, 'Normal'), (21, 'Abacate', 'UN', 5, 1, false, 'Normal'), "
          "(22, 'Azeite', 'UN', 5, 1, false, 'Normal'), (23, 'Batata', 'UN', 5, 1, false, 'Normal');"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (20, '7890000000031', 1), "
          "(20, '17890000000038', 12)");
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  QStringList ordem;
  QString codigoAgua;
  for (const auto& l : r.Linhas)
    if (l.Codproduto >= 20 && l.Codproduto <= 23) {
      ordem << l.Descricao;
      if (l.Codproduto == 20) codigoAgua = l.Codigobarra;
    }
  EXPECT_EQ(ordem, (QStringList{"Abacate", QString::fromUtf8("Água Mineral"), "Azeite", "Batata"}));
  EXPECT_EQ(codigoAgua, "7890000000031");
}

TEST_F(Consultas, ProductLookUpPositionsWithoutNarrowingAndRegistersWithTheTypedQuantity)
{
  Liga("configuracao", "exibircodalternativob");
  Liga("configuracao", "gravaultimaconfiguracaof8");
  Executa("update produto set codalternativob = 'B-77' where codproduto = 2");
  TConsultaProdutoRegras r;
  r.Abre();
  // The alternative code in use is read, and positions the list.
  r.SelecionaModo(3);
  QString b = QStringLiteral("b-7");
  r.Pesquisa(b);
  ASSERT_GE(r.Atual, 0);
  EXPECT_EQ(r.Linhas[size_t(r.Atual)].Codproduto, 2);
  EXPECT_EQ(r.Linhas[size_t(r.Atual)].Codalternativob, "B-77");
  r.SelecionaModo(0);
  EXPECT_EQ(r.Modos, (QStringList{"Descrição", "Código", "Código de Barras", "Cód. Alternativo B"}));
  EXPECT_EQ(r.Ordens.size(), 7);
  EXPECT_EQ(r.Ordens.last(), "Cód. Alternativo B");
  EXPECT_EQ(r.Ordens, (QStringList{"Descrição", "Código", "Cód. de  Barras", "Un. Medida", "Quantidade",
                                   "Valor Unitário", "Cód. Alternativo B"}));
  EXPECT_EQ(r.LarguraExtra, 89);
  QString t = QStringLiteral("pão");
  r.Pesquisa(t);
  ASSERT_EQ(r.Linhas.size(), 4u) << "the list stays whole";
  EXPECT_EQ(r.Linhas[size_t(r.Atual)].Descricao, "Pão Francês");
  // Confirmed: the quantity asked, the item registered; refused quantities keep the window.
  const int codvenda = Inicia();
  presenter->campos = {std::nullopt};
  EXPECT_FALSE(r.Confirma());
  presenter->campos = {QString()};
  EXPECT_FALSE(r.Confirma());
  presenter->campos = {QStringLiteral("x")};
  EXPECT_FALSE(r.Confirma());
  presenter->campos = {QStringLiteral("0")};
  EXPECT_FALSE(r.Confirma());
  EXPECT_EQ(presenter->Textos(), (QStringList{"Quantidade Não Informada!", "Erro ao converter o valor!"}));
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TAPressioneESC})) << "one button each";
  presenter->campos = {QStringLiteral("0,5")};
  EXPECT_TRUE(r.Confirma());
  EXPECT_EQ(Itens(codvenda), QStringList{"3 x 0.5 = 8.45"});
  EXPECT_EQ(presenter->camposVistos.back().Rotulo, "Digite a quantidade do produto a ser inserido");
  // The user's search mode and order are kept for the next opening, in the user's own row only.
  Executa("insert into funcionario (codfuncionario, usuario, senha, nome, administrador, inativo, "
          "pdvf8ultimapesquisa, pdvf8ultimaordenacao) values (6, 'rui', 'x', 'Rui Operador', false, false, 1, 2)");
  r.SelecionaModo(3);
  r.SelecionaOrdem(6);
  r.Fecha();
  EXPECT_EQ(Texto("select string_agg(codfuncionario || ':' || pdvf8ultimapesquisa || '|' || pdvf8ultimaordenacao, "
                  "' ' order by codfuncionario) from funcionario"),
            "5:3|6 6:1|2");
  Executa("delete from funcionario where codfuncionario = 6");
  TConsultaProdutoRegras outra;
  outra.Abre();
  EXPECT_EQ(outra.Modo, 3);
  EXPECT_EQ(outra.Ordem, 6);
  // Below 0 a stored choice is none: the list opens on its own mode and order.
  Executa("update funcionario set pdvf8ultimapesquisa = -1, pdvf8ultimaordenacao = -1");
  TConsultaProdutoRegras nenhuma;
  nenhuma.Abre();
  EXPECT_EQ(nenhuma.Modo, 0);
  EXPECT_EQ(nenhuma.Ordem, 0);
  // A stored "Descrição" (0) is a choice too: it wins over the bar-code mode the shop starts with.
  Liga("configuracao", "pesquisaf8codbarra");
  const struct {
    int guardado;
    int modo;
  } guardados[] = {{0, 0}, {-1, 2}};
  for (const auto& g : guardados) {
    SCOPED_TRACE(g.guardado);
    Executa(QStringLiteral("update funcionario set pdvf8ultimapesquisa = %1").arg(g.guardado));
    TConsultaProdutoRegras c;
    c.Abre();
    EXPECT_EQ(c.Modo, g.modo);
  }
  // A shop that keeps no choices leaves the user's row as it is.
  Liga("configuracao", "gravaultimaconfiguracaof8", "false");
  Executa("update funcionario set pdvf8ultimapesquisa = -1, pdvf8ultimaordenacao = -1");
  r.Fecha();
  EXPECT_EQ(Texto("select string_agg(distinct pdvf8ultimapesquisa || '|' || pdvf8ultimaordenacao, ' ') from "
                  "funcionario"),
            "-1|-1");
}

// Positioning moves to a row whose field begins with the text; a text found only inside a value moves
// nothing.
TEST_F(ConsultasEstacao, ProductLookUpPositionsOnlyWhereTheFieldBeginsWithTheText)
{
  Executa("update produto set codalternativoa = 'XA-77' where codproduto = 3");
  Liga("configuracao", "exibircodalternativoa");
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  ASSERT_FALSE(r.Linhas.empty());
  ASSERT_NE(r.Linhas[0].Codproduto, 3);
  const struct {
    int modo;
    const char* texto;
    int codproduto; // the current row's product after the search
  } casos[] = {{0, "rancês", r.Linhas[0].Codproduto}, {0, "pão fr", 3}, {3, "-77", r.Linhas[0].Codproduto},
               {3, "xa-7", 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    r.SelecionaModo(c.modo);
    r.Atual = 0;
    QString t = QString::fromUtf8(c.texto);
    r.Pesquisa(t);
    ASSERT_GE(r.Atual, 0);
    EXPECT_EQ(r.Linhas[size_t(r.Atual)].Codproduto, c.codproduto);
    EXPECT_GE(r.Linhas.size(), 4u) << "the list stays whole";
  }
}

// Of two rows beginning with the text, positioning takes the first in the order chosen; in code mode the
// row of that very code, and an emptied text shows the whole list in the order chosen from its first row.
TEST_F(ConsultasEstacao, ProductLookUpPositionsOnTheFirstRowOfTheOrderChosen)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(30, 'Colar Dourado', 'UN', 5, 4, false, 'Normal'), (31, 'Cola Zero', 'UN', 5, 4, false, 'Normal')");
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  const struct {
    int modo, ordem;
    const char* texto;
    int codproduto; // the current row's product
  } casos[] = {{0, 0, "cola", 31}, {0, 1, "cola", 30}, {1, 0, "30", 30}, {0, 1, "", 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.modo << " " << c.ordem << " " << c.texto);
    r.SelecionaModo(c.modo);
    r.SelecionaOrdem(c.ordem);
    QString t = QString::fromLatin1(c.texto);
    r.Pesquisa(t);
    ASSERT_GE(r.Atual, 0);
    EXPECT_EQ(r.Linhas[size_t(r.Atual)].Codproduto, c.codproduto);
    EXPECT_EQ(int(r.Linhas.size()), Texto("select count(*) from produto where inativo is not true").toInt())
        << "the list stays whole";
  }
}

// The description search ignores accents and case, in the text typed and in the products alike, whether
// it positions the list or narrows it.
TEST_F(ConsultasEstacao, ProductLookUpIgnoresAccentsAndCase)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(20, 'Água Mineral', 'UN', 5, 2, false, 'Normal')");
  const struct {
    const char* texto;
    const char* descricao;
  } casos[] = {{"agu", "Água Mineral"}, {"ÁGUA", "Água Mineral"}, {"acucar", "Açúcar Cristal"},
               {"PAO FRANC", "Pão Francês"}, {"cafe", "Café Torrado"}};
  for (const bool filtra : {false, true}) {
    if (filtra) Liga("configuracao", "tipodepesquisaconsultaproduto");
    TConsultaProdutoRegras r(*estacao);
    r.Abre();
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(c.texto) + (filtra ? " narrowing" : " positioning"));
      QString t = QString::fromUtf8(c.texto);
      r.Pesquisa(t);
      ASSERT_GE(r.Atual, 0);
      ASSERT_LT(size_t(r.Atual), r.Linhas.size());
      EXPECT_EQ(r.Linhas[size_t(r.Atual)].Descricao, QString::fromUtf8(c.descricao));
      if (filtra) EXPECT_EQ(r.Linhas.size(), 1u);
    }
  }
}

// In a catalogue of thousands, the description search that narrows the list at every keystroke reads the
// products through an index: PostgreSQL's plan of the very statement the look-up ran, with the planner's
// own choice on fresh statistics, holds no sequential scan of the product table.
TEST_F(ConsultasEstacao, DescriptionSearchOfALargeCatalogueReadsAnIndex)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) select "
          "g, (array['ARROZ', 'FEIJÃO', 'MACARRÃO', 'ÓLEO'])[1 + g % 4] || ' ' || (array['TIPO 1', 'INTEGRAL', "
          "'CARIOCA', 'PRETO'])[1 + (g / 4) % 4] || ' ' || md5(g::text), 'UN', 10, 1 + g % 50, false, 'Normal' "
          "from generate_series(100, 20099) g; insert into codigobarra (codproduto, codigobarra, fatorbaixa) "
          "select g, (7890000000000 + g)::text, 1 from generate_series(100, 20099) g; analyze produto; "
          "analyze codigobarra");
  Liga("configuracao", "tipodepesquisaconsultaproduto");
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  for (const char* texto : {"feijao preto", "ÓLEO carioca", "f89913"}) {
    SCOPED_TRACE(texto);
    QString t = QString::fromUtf8(texto);
    const QString comando = bvtest::ComandoExecutado([&] { r.Pesquisa(t); }, QStringLiteral("from produto p"));
    ASSERT_FALSE(comando.isEmpty());
    ASSERT_FALSE(r.Linhas.empty());
    for (const auto& l : r.Linhas)
      EXPECT_TRUE(bv::RemoveAccents(l.Descricao).contains(bv::RemoveAccents(t), Qt::CaseInsensitive))
          << l.Descricao.toStdString();
    const QStringList plano =
        bvtest::Plano(estacao->Conexao(), comando,
                      {{"quatrocasas", false}, {"valor", TConsultaProdutoRegras::PadraoContem(t)}});
    EXPECT_FALSE(plano.join('\n').contains(QStringLiteral("Seq Scan on produto"))) << plano.join('\n').toStdString();
  }
}

// A catalogue larger than a page: the list comes a page at a time in each of its orders, the pages joined
// are the whole list in that order (ties by code, the description's case aside; a missing stock, price or
// text among the none), every keystroke reads one page in the same statements whatever it finds, and the
// positioning search reaches a row beyond the rows read.
TEST_F(ConsultasEstacao, ProductListComesAPageAtATimeInEveryOrder)
{
  // Many equal keys in every order, and products without stock figure, description, unit, price, bar code
  // or alternative code, as back-office loads leave them.
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, codalternativoa, inativo, "
          "tipo) select g, case when g % 9 = 0 then null else (array['feijão', 'Feijao', 'ARROZ', 'água', "
          "'Zebu'])[1 + g % 5] || ' ' || (g % 37) end, case when g % 11 = 0 then null else (array['UN', 'KG', "
          "'CX'])[1 + g % 3] end, case when g % 6 = 1 then null else (g % 7) - 2 end, case when g % 13 = 0 then "
          "null else 1 + g % 11 end, case when g % 17 = 0 then null else 'A' || (g % 13) end, false, 'Normal' "
          "from generate_series(100, 339) g; insert into codigobarra (codproduto, codigobarra, fatorbaixa) select "
          "g, (7891000000000 + (g * 7919) % 1000)::text, 1 from generate_series(100, 339) g where g % 19 <> 0");
  Liga("configuracao", "exibircodalternativoa");
  const int total = Texto("select count(*) from produto where inativo is not true").toInt();
  ASSERT_GT(total, 3 * TConsultaProdutoRegras::kPagina);
  TConsultaProdutoRegras r(*estacao);
  r.Abre();
  ASSERT_EQ(int(r.Linhas.size()), TConsultaProdutoRegras::kPagina);
  EXPECT_FALSE(r.Completa());
  using L = TConsultaProdutoRegras::Linha;
  const auto texto = [](QString L::*c) {
    return [c](const L& a, const L& b) { return a.*c < b.*c; };
  };
  const std::function<bool(const L&, const L&)> antes[] = {
      [](const L& a, const L& b) { return bv::RemoveAccents(a.Descricao.toUpper()) < bv::RemoveAccents(b.Descricao.toUpper()); },
      [](const L& a, const L& b) { return a.Codproduto < b.Codproduto; },
      texto(&L::Codigobarra),
      texto(&L::Unidademedida),
      [](const L& a, const L& b) { return a.Quantidade < b.Quantidade; },
      [](const L& a, const L& b) { return a.Preco < b.Preco; },
      texto(&L::Codalternativoa),
  };
  ASSERT_EQ(r.Ordens.size(), int(std::size(antes)));
  for (const bool estoque : {false, true}) {
    r.FiltroQuantidade(estoque);
    for (int o = 0; o < r.Ordens.size(); ++o) {
      SCOPED_TRACE(r.Ordens[o].toStdString() + (estoque ? " in stock" : ""));
      r.SelecionaOrdem(o);
      while (r.CarregaMais() > 0) {
      }
      ASSERT_TRUE(r.Completa());
      const std::vector<L> paginas = r.Linhas;
      r.SelecionaOrdem(o);
      r.CarregaTudo();
      ASSERT_EQ(paginas.size(), r.Linhas.size());
      EXPECT_EQ(int(paginas.size()),
                Texto(estoque ? "select count(*) from produto where inativo is not true and quantidade > 0"
                              : "select count(*) from produto where inativo is not true")
                    .toInt());
      for (size_t i = 0; i < paginas.size(); ++i) {
        ASSERT_EQ(paginas[i].Codproduto, r.Linhas[i].Codproduto) << i;
        if (estoque) EXPECT_GT(paginas[i].Quantidade, 0);
        if (i == 0) continue;
        const L &a = paginas[i - 1], &b = paginas[i];
        ASSERT_FALSE(antes[o](b, a)) << a.Codproduto << " before " << b.Codproduto;
        if (!antes[o](a, b)) ASSERT_LT(a.Codproduto, b.Codproduto) << "ties by code";
      }
    }
  }
  r.FiltroQuantidade(false);
  r.SelecionaOrdem(0);
  for (const L& l : {r.Linhas.front(), r.Linhas.back()})
    EXPECT_EQ(l.Codigobarra, Texto("select coalesce(min(codigobarra), '') from codigobarra where codproduto = :c",
                                   {{"c", l.Codproduto}}))
        << "the row's bar code read with its page";
  // Every keystroke reads one page, in as many round trips whether it finds most of the list or one row.
  Liga("configuracao", "tipodepesquisaconsultaproduto");
  for (const char* t : {"x", "xy"}) { // the statement prepared, as after the first keystrokes
    QString s = QString::fromLatin1(t);
    r.Pesquisa(s);
  }
  for (const char* t : {"f", "fe", "feijao 3", "Zebu 36", "água 2"}) {
    SCOPED_TRACE(t);
    QString s = QString::fromUtf8(t);
    EXPECT_EQ(bvtest::IdasAoBanco([&] { r.Pesquisa(s); }), 1);
    ASSERT_FALSE(r.Linhas.empty());
    EXPECT_LE(int(r.Linhas.size()), TConsultaProdutoRegras::kPagina);
    EXPECT_EQ(r.Atual, 0);
  }
  QString f = QStringLiteral("f");
  r.Pesquisa(f);
  EXPECT_EQ(int(r.Linhas.size()), TConsultaProdutoRegras::kPagina) << "a page of the many rows found";
  EXPECT_FALSE(r.Completa());
  // Positioning beyond the rows read: the rows up to it and a page after it, none twice.
  Liga("configuracao", "tipodepesquisaconsultaproduto", "false");
  QString vazio;
  r.Pesquisa(vazio);
  for (const auto& [modo, t, descricao] : {std::tuple{0, "zebu 1", "Zebu 1"}, std::tuple{1, "339", ""}}) {
    r.SelecionaModo(modo);
    QString s = QString::fromLatin1(t);
    r.Pesquisa(s);
    ASSERT_GE(r.Atual, TConsultaProdutoRegras::kPagina) << t;
    if (modo == 0) EXPECT_EQ(r.Linhas[size_t(r.Atual)].Descricao, QString::fromLatin1(descricao));
    else EXPECT_EQ(r.Linhas[size_t(r.Atual)].Codproduto, 339);
    EXPECT_GE(r.Linhas.size(), size_t(r.Atual) + 1);
    r.CarregaTudo();
    std::set<int> codigos;
    for (const auto& l : r.Linhas) codigos.insert(l.Codproduto);
    EXPECT_EQ(int(codigos.size()), total) << t;
    EXPECT_EQ(int(r.Linhas.size()), total) << t;
  }
}

TEST_F(Consultas, SecondLookUpListsEachBarCodeAndFiltersByEveryPartAndBrand)
{
  Executa("insert into marca (codmarca, descricao) values (1, 'Serra'), (2, 'Vale');"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, codmarca) "
          "values (20, 'AGUA MINERAL', 'UN', 50, 2, false, 'Normal', 1), "
          "(21, 'AGUA TONICA', 'UN', 9, 3, true, 'Normal', 1);"
          "update produto set codmarca = 2 where codproduto = 1;"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1, indicedesconto) values "
          "(20, '7891000000500', 1, '500ML', 0), (20, '7891000000512', 12, 'FARDO', 1.2), "
          "(21, '7891000000611', 1, '', 0)");
  TConsultaProduto2Regras r;
  r.Abre();
  const auto linhas = [&r] {
    QStringList c;
    for (const auto& l : r.Linhas) c << l.Descricao + '|' + l.Codigobarra + '|' + QString::number(l.Preco);
    return c;
  };
  r.Texto = QStringLiteral("agua 500");
  r.AplicaFiltro();
  EXPECT_EQ(linhas(), QStringList{"AGUA MINERAL - 500ML|7891000000500|2"});
  r.Texto = QStringLiteral("agua");
  r.AplicaFiltro();
  EXPECT_EQ(linhas(), (QStringList{"AGUA MINERAL|0|2", "AGUA MINERAL - 500ML|7891000000500|2",
                                   "AGUA MINERAL - FARDO|7891000000512|20"})
                          .replaceInStrings("|0|", "||"))
      << "an inactive product is listed neither as itself nor by its bar codes";
  r.Texto = QStringLiteral("|mineral - f|");
  r.AplicaFiltro();
  EXPECT_EQ(r.Linhas.size(), 1u);
  r.Texto = QStringLiteral(" * ");
  r.AplicaFiltro();
  EXPECT_EQ(r.Linhas.size(), 11u) << "separators alone keep every row";
  r.Texto = QStringLiteral("nenhum produto");
  r.AplicaFiltro();
  ASSERT_TRUE(r.Linhas.empty());
  EXPECT_FALSE(r.Confirma()) << "an empty list confirms nothing";
  EXPECT_TRUE(presenter->camposVistos.empty()) << "no quantity asked";
  r.Texto.clear();
  const struct {
    int marca;
    QStringList linhas;
  } marcas[] = {
      {1,
       {"AGUA MINERAL||2", "AGUA MINERAL - 500ML|7891000000500|2", "AGUA MINERAL - FARDO|7891000000512|20"}},
      {2, {"Café Torrado||18.9", "Café Torrado|17890000000014|18.9", "Café Torrado|7890000000017|18.9"}}};
  for (const auto& m : marcas) {
    r.CodMarca = m.marca;
    r.AplicaFiltro();
    EXPECT_EQ(linhas(), m.linhas) << m.marca;
  }
  r.Texto = QStringLiteral("agua");
  r.AplicaFiltro();
  EXPECT_EQ(linhas(), QStringList{}) << "the brand and the text both hold";
  r.CodMarca = 0;
  // A code and a bar code are sought whole: a code or bar code that only begins with the text is not found.
  const struct {
    TConsultaProduto2Regras::TTipo tipo;
    const char* texto;
    QStringList linhas;
  } codigos[] = {
      {TConsultaProduto2Regras::Codigo, "2", {"2|", "2|2000001000009", "2|7890000000024"}},
      {TConsultaProduto2Regras::Codigo, "20", {"20|", "20|7891000000500", "20|7891000000512"}},
      {TConsultaProduto2Regras::CodigoBarras, "789100000051", {}},
      {TConsultaProduto2Regras::CodigoBarras, "7891000000512", {"20|7891000000512"}},
  };
  for (const auto& c : codigos) {
    r.Tipo = c.tipo;
    r.Texto = QString::fromLatin1(c.texto);
    r.AplicaFiltro();
    QStringList achadas;
    for (const auto& l : r.Linhas) achadas << QString::number(l.Codproduto) + '|' + l.Codigobarra;
    achadas.sort();
    EXPECT_EQ(achadas, c.linhas) << c.texto;
  }
  r.Tipo = TConsultaProduto2Regras::CodigoBarras;
  r.Texto = QStringLiteral("7891000000512");
  r.AplicaFiltro();
  // The pack row registers its pack factor times the quantity typed; the product row the quantity.
  const int codvenda = Inicia();
  presenter->campos = {QStringLiteral("2")};
  ASSERT_TRUE(r.Confirma());
  r.Tipo = TConsultaProduto2Regras::Codigo;
  r.Texto = QStringLiteral("20");
  r.AplicaFiltro();
  ASSERT_TRUE(r.Linhas.front().Principal);
  presenter->campos = {QStringLiteral("2")};
  ASSERT_TRUE(r.Confirma());
  EXPECT_EQ(Itens(codvenda), (QStringList{"20 x 24 = 48", "20 x 2 = 4"}));
}

// The second look-up hands a kilo product to item entry with its scale rule in force: a quantity of 1 typed
// on an integrated scale is the weight the scale gives.
TEST_F(Consultas, SecondLookUpLeavesTheScaleRuleToItemEntry)
{
  bvtest::fakes::FakeSerial escala;
  escala.Responde("\x05", QByteArray("\x02") + "01.250" + QByteArray("\x03"));
  LigaBalanca(escala);
  const int codvenda = Inicia();
  TConsultaProduto2Regras r;
  r.Abre();
  r.Tipo = TConsultaProduto2Regras::Codigo;
  r.Texto = QStringLiteral("3"); // Pão Francês, KG
  r.AplicaFiltro();
  ASSERT_FALSE(r.Linhas.empty());
  ASSERT_TRUE(r.Linhas.front().Principal);
  presenter->campos = {QStringLiteral("1")};
  ASSERT_TRUE(r.Confirma());
  EXPECT_EQ(Itens(codvenda), QStringList{"3 x 1.25 = 21.12"});
  estacao.reset();
  bv::ganchos::NewBalanca.Esvazia();
}

// Each order of the second look-up over the loaded rows, a product's own row before its bar codes; with the
// saleable-only setting the list holds only the products of that class.
TEST_F(Consultas, SecondLookUpOrdersItsRowsAndKeepsToSaleableProducts)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, classe) "
          "values (20, 'AGUA MINERAL', 'UN', 50, 2, false, 'Normal', 'Uso e Consumo'), "
          "(21, 'BALA', 'UN', 5, 0.5, false, 'Normal', 'Comercializável');"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1, indicedesconto) values "
          "(20, '7891000000512', 12, 'FARDO', 1.2), (20, '1000', 1, '', 0)");
  TConsultaProduto2Regras r;
  r.Abre();
  const auto de = [&r](int cod) {
    QStringList c;
    for (const auto& l : r.Linhas)
      if (l.Codproduto == cod) c << (l.Principal ? QStringLiteral("produto") : l.Codigobarra);
    return c;
  };
  using R = TConsultaProduto2Regras;
  const auto emOrdem = [&r](auto chave) {
    for (size_t i = 1; i < r.Linhas.size(); ++i)
      if (chave(r.Linhas[i]) < chave(r.Linhas[i - 1])) return false;
    return true;
  };
  EXPECT_EQ(de(20), (QStringList{"produto", "1000", "7891000000512"})) << "by description";
  r.Ordem = R::OrdemPreco;
  r.AplicaOrdem();
  EXPECT_TRUE(emOrdem([](const R::Linha& l) { return l.Preco; }));
  r.Ordem = R::OrdemCodigo;
  r.AplicaOrdem();
  EXPECT_TRUE(emOrdem([](const R::Linha& l) { return l.Codproduto; }));
  for (size_t i = 0; i < r.Linhas.size(); ++i)
    if (i == 0 || r.Linhas[i].Codproduto != r.Linhas[i - 1].Codproduto)
      EXPECT_TRUE(r.Linhas[i].Principal) << r.Linhas[i].Codproduto << ": its own row first";
  r.Ordem = R::OrdemCodigoBarras;
  r.AplicaOrdem();
  EXPECT_TRUE(emOrdem([](const R::Linha& l) { return l.Codigobarra; }));
  EXPECT_TRUE(r.Linhas.front().Principal);

  Liga("configuracao", "pdvsomentecomercializavel");
  r.Abre();
  EXPECT_TRUE(de(20).isEmpty()) << "a product of another class is left out";
  EXPECT_EQ(de(21), QStringList{"produto"});
  EXPECT_EQ(r.Linhas.size(), 1u) << "a product without a class is no saleable one either";
  Liga("configuracao", "pdvsomentecomercializavel", "false");
  r.Abre();
  EXPECT_EQ(de(20).size(), 3);
}

// Each row of the second look-up carries its own second field, factor and pack price (to the cent, an index
// of 1 included); the product's own row has none of the first two and a factor of 1. A part between two "|" is sought whole.
TEST_F(Consultas, SecondLookUpRowsCarryTheirBarCodesFieldsAndAPartBetweenBarsStaysWhole)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) values "
          "(40, 'LEITE INTEGRAL', 'UN', 5, 10, false, 'Normal');"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1, campo2, indicedesconto) values "
          "(40, '7891000000400', 1, 'CX', 'GELADO', 3), (40, '7891000000406', 6, '', 'AMBIENTE', 0), "
          "(40, '7891000000412', 12, '', 'FARDO', 1)");
  using R = TConsultaProduto2Regras;
  R r;
  r.Abre();
  const struct {
    const char* codigobarra;
    const char* campo2;
    int fatorbaixa;
    double preco;
  } esperadas[] = {{"", "", 1, 10},
                   {"7891000000406", "AMBIENTE", 6, 10},
                   {"7891000000412", "FARDO", 12, 120},
                   {"7891000000400", "GELADO", 1, 3.33}};
  std::vector<R::Linha> linhas;
  std::copy_if(r.Linhas.begin(), r.Linhas.end(), std::back_inserter(linhas),
               [](const R::Linha& l) { return l.Codproduto == 40; });
  ASSERT_EQ(linhas.size(), std::size(esperadas));
  for (size_t i = 0; i < linhas.size(); ++i) {
    SCOPED_TRACE(esperadas[i].codigobarra);
    EXPECT_EQ(linhas[i].Codigobarra, QString::fromLatin1(esperadas[i].codigobarra));
    EXPECT_EQ(linhas[i].Campo2, QString::fromLatin1(esperadas[i].campo2));
    EXPECT_EQ(linhas[i].Fatorbaixa, esperadas[i].fatorbaixa);
    EXPECT_DOUBLE_EQ(linhas[i].Preco, esperadas[i].preco);
  }
  const struct {
    const char* texto;
    size_t linhas;
  } partes[] = {{"cx leite", 1}, {"|cx leite|", 0}, {"|integral - cx|", 1}};
  for (const auto& p : partes) {
    r.Texto = QString::fromLatin1(p.texto);
    r.AplicaFiltro();
    EXPECT_EQ(r.Linhas.size(), p.linhas) << p.texto;
  }
}

// A bar-code row shows at most 14 characters of its code and 103 of its description with the first field;
// the code is searched with both sides upper-cased.
TEST_F(Consultas, SecondLookUpCutsItsBarCodeRowsAndSearchesTheirCodesInAnyCase)
{
  const QString descricao = QStringLiteral("REFRIGERANTE ") + QString(82, u'X');
  Executa(QStringLiteral("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo) "
                         "values (30, '%1', 'UN', 5, 8, false, 'Normal');"
                         "insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1, indicedesconto) "
                         "values (30, 'abc1234567890xyz', 1, 'GARRAFA 2L', 0)")
              .arg(descricao));
  TConsultaProduto2Regras r;
  r.Abre();
  r.Tipo = TConsultaProduto2Regras::CodigoBarras;
  for (const char* t : {"ABC1234567890X", "abc1234567890x", "Abc1234567890X"}) {
    r.Texto = QString::fromLatin1(t);
    r.AplicaFiltro();
    ASSERT_EQ(r.Linhas.size(), 1u) << t;
    EXPECT_EQ(r.Linhas[0].Codigobarra, QStringLiteral("abc1234567890x"));
    EXPECT_EQ(r.Linhas[0].Descricao, (descricao + QStringLiteral(" - GARRAFA 2L")).left(103));
    EXPECT_EQ(r.Linhas[0].Descricao.size(), 103);
  }
  r.Texto = QStringLiteral("abc1234567890xyz");
  r.AplicaFiltro();
  EXPECT_TRUE(r.Linhas.empty()) << "the code beyond its 14 characters is no longer the row's";
  // Confirmed, the row registers the product by its whole code.
  r.Texto = QStringLiteral("abc1234567890x");
  r.AplicaFiltro();
  ASSERT_EQ(r.Linhas.size(), 1u);
  const int codvenda = Inicia();
  presenter->campos = {QStringLiteral("2")};
  presenter->vistos.clear();
  ASSERT_TRUE(r.Confirma());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Itens(codvenda), QStringList{"30 x 2 = 16"});
  EXPECT_EQ(Texto("select codigobarra from produtovenda where codvenda = :v", {{"v", codvenda}}), "abc1234567890x")
      << "the item's column holds 14 characters";
  // A bar code of blanks is no code: its row registers the product by its own code, the quantity typed.
  Executa("insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1, indicedesconto) values "
          "(30, '   ', 6, 'VAZIO', 0)");
  r.Abre();
  r.Tipo = TConsultaProduto2Regras::Descricao;
  r.Texto = QStringLiteral("vazio");
  r.AplicaFiltro();
  ASSERT_EQ(r.Linhas.size(), 1u);
  presenter->campos = {QStringLiteral("2")};
  ASSERT_TRUE(r.Confirma());
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  EXPECT_EQ(Itens(codvenda), (QStringList{"30 x 2 = 16", "30 x 2 = 16"}));
}

// A click on a column title of the second look-up orders the rows shown by that column, the other way on a
// second click, the chosen row kept; the next filter sets the look-up's own order again.
TEST_F(ConsultasEstacao, SecondLookUpOrdersByAClickOnAColumnTitle)
{
  Executa("insert into marca (codmarca, descricao) values (1, 'Serra'), (2, 'Vale');"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, codmarca) "
          "values (20, 'AGUA MINERAL', 'UN', 50, 2, false, 'Normal', 2), (21, 'BALA', 'UN', 7, 0.5, false, "
          "'Normal', 1);"
          "insert into codigobarra (codproduto, codigobarra, fatorbaixa, campo1, campo2, indicedesconto) values "
          "(20, '7891000000512', 12, 'FARDO', 'B', 1.2), (21, '7891000000529', 1, '', 'A', 0)");
  using R = TConsultaProduto2Regras;
  R r(*estacao);
  r.Abre();
  const auto chave = [](const R::Linha& l) { return QStringLiteral("%1/%2").arg(l.Codproduto).arg(l.Codigobarra); };
  const auto ordem = [&] {
    QStringList c;
    for (const auto& l : r.Linhas) c << chave(l);
    return c;
  };
  const QStringList propria = ordem();
  const struct {
    int coluna;
    std::function<QVariant(const R::Linha&)> valor;
    bool decrescente;
  } cliques[] = {
      {6, [](const R::Linha& l) { return QVariant(l.Preco); }, false},
      {6, [](const R::Linha& l) { return QVariant(l.Preco); }, true},
      {0, [](const R::Linha& l) { return QVariant(l.Codproduto); }, false},
      {1, [](const R::Linha& l) { return QVariant(l.Codigobarra); }, false},
      {2, [](const R::Linha& l) { return QVariant(l.Descricao); }, false},
      {4, [](const R::Linha& l) { return QVariant(l.Quantidade); }, false},
      {5, [](const R::Linha& l) { return QVariant(l.Fatorbaixa); }, false},
      {3, [](const R::Linha& l) { return QVariant(l.Campo2); }, false},
      {7, [](const R::Linha& l) { return QVariant(l.Marcadescricao); }, true},
      {7, [](const R::Linha& l) { return QVariant(l.Marcadescricao); }, false},
  };
  for (const auto& c : cliques) {
    SCOPED_TRACE(testing::Message() << c.coluna << (c.decrescente ? " descending" : " ascending"));
    r.Atual = int(r.Linhas.size()) / 2;
    const QString escolhida = chave(r.Linhas[size_t(r.Atual)]);
    if (c.coluna == 7 && c.decrescente) r.OrdenaPorTitulo(7); // from another column: ascending first
    r.OrdenaPorTitulo(c.coluna);
    ASSERT_GE(r.Atual, 0);
    EXPECT_EQ(chave(r.Linhas[size_t(r.Atual)]), escolhida) << "the chosen row stays chosen";
    for (size_t i = 1; i < r.Linhas.size(); ++i) {
      const QVariant a = c.valor(r.Linhas[i - 1]), b = c.valor(r.Linhas[i]);
      const int cmp = a.typeId() == QMetaType::QString
                          ? a.toString().localeAwareCompare(b.toString())
                          : (QVariant::compare(a, b) == QPartialOrdering::Greater ? 1
                             : QVariant::compare(a, b) == QPartialOrdering::Less  ? -1
                                                                                  : 0);
      EXPECT_TRUE(c.decrescente ? cmp >= 0 : cmp <= 0) << chave(r.Linhas[i - 1]).toStdString() << " before "
                                                       << chave(r.Linhas[i]).toStdString();
    }
  }
  EXPECT_EQ(r.Linhas.back().Codproduto, 20) << "the rows under Vale come last";
  r.Ordem = R::OrdemDescricao;
  r.AplicaFiltro();
  EXPECT_EQ(ordem(), propria) << "the filter sets the description order again";
  r.OrdenaPorTitulo(6);
  EXPECT_EQ(r.Linhas.front().Preco, 0.05) << "after the filter the first click is ascending again";
}

TEST_F(ConsultasEstacao, AddOnChoiceTextsAndLimits)
{
  using R = TSelecionaAdicionaisRegras;
  const struct {
    int minimo, maximo;
    const char* texto;
  } casos[] = {{1, 1, "Escolha 1 opção"},           {2, 2, "Escolha 2 opções"},
               {0, 3, "Escolha até 3 opções"},     {0, 1, "Escolha até 1 opção"},
               {2, 0, "Escolha no mínimo 2 opções"}, {1, 0, "Escolha no mínimo 1 opção"},
               {1, 3, "Escolha de 1 a 3 opções"},   {0, 0, ""},
               {-1, 2, ""},                  {2, -1, ""},
               {3, 2, "Escolha de 3 a 2 opções"}};
  for (const auto& c : casos)
    EXPECT_EQ(R::TextoQuantidadeOpcoes(c.minimo, c.maximo), QString::fromUtf8(c.texto)) << c.minimo << c.maximo;
}

// A snack (30) with two add-on groups, a paid one of two options under its group's name (its title blank)
// and a free one of an active and an inactive option, and a group without active products.
void EscreveAdicionais()
{
  Executa("insert into grupo (codgrupo, nomegrupo) values (1, 'Molhos'), (2, 'Bebidas'), (3, 'Vazio');"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, "
          "codgrupo, posicao) values (30, 'Lanche', 'UN', 100, 20, false, 'Normal', null, 0), "
          "(31, 'Maionese', 'UN', 100, 3, false, 'Normal', 1, 1), "
          "(32, 'Ketchup', 'UN', 100, 0, false, 'Normal', 1, 2), "
          "(33, 'Refri', 'UN', 100, 5, false, 'Normal', 2, 1), "
          "(34, 'Suco', 'UN', 100, 6, true, 'Normal', 2, 2);"
          "insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, tipo, obs, "
          "quantidademinima, quantidademaxima, posicao) values (1, 30, 1, 'Pago', '   ', 1, 2, 1), (2, 30, 2, "
          "'Grátis', 'Bebida da casa', 0, 1, 2), (3, 30, 3, 'Pago', '', 0, 0, 3)");
}

class AdicionaisEstacao : public ConsultasEstacao {
protected:
  void SetUp() override
  {
    ConsultasEstacao::SetUp();
    EscreveAdicionais();
    Liga("configuracao2", "pdv_adicionais_produto");
  }
};

class Adicionais : public Consultas {
protected:
  void SetUp() override
  {
    Consultas::SetUp();
    EscreveAdicionais();
    Liga("configuracao2", "pdv_adicionais_produto");
  }
  QString Estoque(int codproduto)
  {
    return Texto("select quantidade::float8 from produto where codproduto = :codproduto",
                 {{"codproduto", codproduto}});
  }
};

TEST_F(AdicionaisEstacao, TheWindowLeadsThroughTheGroupsWithinTheirLimits)
{
  // The group's own inactive flag is not the till's: the group is offered as any other.
  // An inactive product is no option: its group stays as empty as one without products.
  Executa("update produtogrupoadicionais set inativo = true where codprodutogrupoadicionais = 2;"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, codgrupo, "
          "posicao) values (36, 'Antigo', 'UN', 100, 1, true, 'Normal', 3, 1)");
  TSelecionaAdicionaisRegras r(*estacao);
  r.ProdPrincipal.Codproduto = 30;
  r.Abre();
  ASSERT_EQ(r.Grupos.size(), 2u) << "a group without active products is left out";
  EXPECT_EQ(r.Atual()->Titulo(), "Molhos");
  EXPECT_EQ(r.TextoAtual(), "Escolha de 1 a 2 opções");
  EXPECT_FALSE(r.VoltarVisivel());
  EXPECT_TRUE(r.AvancarVisivel());
  EXPECT_FALSE(r.FinalizarVisivel());
  ASSERT_EQ(r.Opcoes.size(), 2u);
  EXPECT_FALSE(r.ConcluiSelecao());
  r.ProximoGrupo();
  EXPECT_EQ(r.GrupoAtual, 0) << "the minimum holds the group";
  EXPECT_EQ(presenter->Textos(), (QStringList{"Selecione no mínimo 1 opção do grupo Molhos.",
                                              "Selecione no mínimo 1 opção do grupo Molhos."}));
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TAPressioneESC})) << "one button each";
  presenter->vistos.clear();
  r.SelecionaItem(0);
  r.SelecionaItem(1);
  r.SelecionaItem(0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Máximo de 2 opções atingido"});
  ASSERT_EQ(r.MTSelecionados.size(), 2u);
  EXPECT_EQ(r.MTSelecionados[1].Tipo, "Grátis") << "a paid group's option of price 0";
  // The word of the chosen tile follows the kind.
  EXPECT_EQ(r.MTSelecionados[0].Resumo + "|" + r.MTSelecionados[1].Resumo, QString::fromUtf8("Pago|Grátis"));
  r.ProximoGrupo();
  EXPECT_EQ(r.Atual()->Titulo(), "Bebida da casa");
  EXPECT_TRUE(r.VoltarVisivel()) << "the last of two groups";
  EXPECT_FALSE(r.AvancarVisivel());
  ASSERT_EQ(r.Opcoes.size(), 1u) << "inactive options are not offered";
  EXPECT_EQ(r.Opcoes[0].Preco, 0) << "a free group's options cost nothing";
  EXPECT_TRUE(r.FinalizarVisivel());
  presenter->vistos.clear();
  r.RemoveSelecionado(r.MTSelecionados[0].Sequencia);
  EXPECT_EQ(presenter->Textos(), QStringList{"Este item não é do grupo de opções atual."});
  r.SelecionaItem(0);
  r.SelecionaItem(0);
  EXPECT_EQ(presenter->Textos().last(), "Máximo de 1 opção atingido");
  EXPECT_EQ(presenter->Tipos(), (std::vector{bv::TAPressioneESC, bv::TAPressioneESC}))
      << "the removal and the maximum notices have one button";
  r.RemoveSelecionado(r.MTSelecionados[2].Sequencia);
  EXPECT_EQ(r.MTSelecionados.size(), 2u);
  r.SelecionaItem(0);
  EXPECT_TRUE(r.ConcluiSelecao());
}

// The module is made once; its groups come by position then name and a group's options by position then
// description, each statement with the columns it names.
TEST_F(AdicionaisEstacao, GroupsAndOptionsComeFromTheModuleInTheirOrder)
{
  Executa("update produtogrupoadicionais set posicao = 1 where codprodutogrupoadicionais in (1, 2);"
          "update produto set posicao = 1 where codproduto in (31, 32);"
          "insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, codgrupo, "
          "posicao) values (35, 'Mostarda', 'UN', 100, 2, false, 'Normal', 1, 0)");
  CriaDMAdicionaisProduto();
  TDMAdicionaisProduto* const dm = DMAdicionaisProduto;
  ASSERT_NE(dm, nullptr);
  TSelecionaAdicionaisRegras r(*estacao);
  r.ProdPrincipal.Codproduto = 30;
  r.Abre();
  ASSERT_EQ(r.Grupos.size(), 2u);
  EXPECT_EQ(r.Grupos[0].Nomegrupo + "|" + r.Grupos[1].Nomegrupo, "Bebidas|Molhos") << "one position: by name";
  r.ProximoGrupo();
  QStringList opcoes;
  for (const auto& o : r.Opcoes) opcoes << o.Descricao;
  EXPECT_EQ(opcoes, (QStringList{"Mostarda", "Ketchup", "Maionese"}));
  CriaDMAdicionaisProduto();
  EXPECT_EQ(DMAdicionaisProduto, dm) << "made once";

  bv::db::Query& g = dm->QGrupos;
  g.SetConnection(&estacao->Conexao());
  g.ParamByName(QStringLiteral("codproduto")).SetAsInteger(30);
  g.Open();
  EXPECT_EQ(g.FieldNames(), (QStringList{"codprodutogrupoadicionais", "codproduto", "codgrupo", "tipo", "nomegrupo",
                                         "obs", "quantidademinima", "quantidademaxima", "posicao"}));
  g.Close();
  bv::db::Query& i = dm->QItens;
  i.SetConnection(&estacao->Conexao());
  i.ParamByName(QStringLiteral("codprodutogrupoadicionais")).SetAsInteger(2);
  i.Open();
  EXPECT_EQ(i.FieldNames(), (QStringList{"codgrupo", "nomegrupo", "codproduto", "descricao", "preco", "fotonobanco",
                                         "codprodutogrupoadicionais"}));
  EXPECT_EQ(i.FieldByName("descricao").AsString(), "Refri");
  EXPECT_EQ(i.FieldByName("preco").AsFloat(), 0) << "a free group";
  EXPECT_EQ(i.FieldByName("nomegrupo").AsString(), "Bebidas");
  i.Close();
}

// A group without a maximum takes any number of choices; its minimum of two holds it until both are chosen.
TEST_F(AdicionaisEstacao, AGroupWithoutAMaximumTakesAnyNumberAndItsMinimumIsCounted)
{
  Executa("update produtogrupoadicionais set quantidademinima = 2, quantidademaxima = 0, obs = 'Molhos da casa' "
          "where codprodutogrupoadicionais = 1;"
          "update produtogrupoadicionais set quantidademinima = 1 where codprodutogrupoadicionais = 2");
  TSelecionaAdicionaisRegras r(*estacao);
  r.ProdPrincipal.Codproduto = 30;
  r.Abre();
  EXPECT_EQ(r.TextoAtual(), "Escolha no mínimo 2 opções");
  presenter->vistos.clear();
  r.SelecionaItem(0);
  r.ProximoGrupo();
  EXPECT_EQ(r.GrupoAtual, 0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Selecione no mínimo 2 opções do grupo Molhos da casa."})
      << "the group's title";
  presenter->vistos.clear();
  for (int i = 0; i < 4; ++i)
    r.SelecionaItem(i % 2);
  EXPECT_EQ(r.MTSelecionados.size(), 5u);
  EXPECT_TRUE(presenter->Textos().isEmpty()) << "no maximum";
  r.ProximoGrupo();
  EXPECT_EQ(r.GrupoAtual, 1);
  presenter->vistos.clear();
  r.GrupoAnterior();
  EXPECT_EQ(r.GrupoAtual, 0) << "back without a check, though the group left lacks its one required choice";
  EXPECT_TRUE(presenter->Textos().isEmpty());
  EXPECT_TRUE(r.AvancarVisivel());
  EXPECT_FALSE(r.VoltarVisivel());

  // A single group shows "Finalizar" alone.
  Executa("delete from produtogrupoadicionais where codprodutogrupoadicionais = 2");
  TSelecionaAdicionaisRegras so(*estacao);
  so.ProdPrincipal.Codproduto = 30;
  so.Abre();
  ASSERT_EQ(so.Grupos.size(), 1u);
  EXPECT_FALSE(so.VoltarVisivel());
  EXPECT_FALSE(so.AvancarVisivel());
  EXPECT_TRUE(so.FinalizarVisivel());
}

// Of three groups the middle one shows both steps and no "Finalizar"; the last one's minimum counts only its own
// choices, not those of the groups before it.
TEST_F(AdicionaisEstacao, AMiddleGroupStepsBothWaysAndALaterMinimumCountsItsOwnChoices)
{
  Executa("insert into produto (codproduto, descricao, unidademedida, quantidade, preco, inativo, tipo, codgrupo, "
          "posicao) values (37, 'Batata', 'UN', 100, 4, false, 'Normal', 3, 1);"
          "update produtogrupoadicionais set quantidademinima = 1 where codprodutogrupoadicionais = 3");
  TSelecionaAdicionaisRegras r(*estacao);
  r.ProdPrincipal.Codproduto = 30;
  r.Abre();
  ASSERT_EQ(r.Grupos.size(), 3u);
  r.SelecionaItem(0);
  r.SelecionaItem(1);
  r.ProximoGrupo();
  ASSERT_EQ(r.GrupoAtual, 1);
  EXPECT_TRUE(r.VoltarVisivel());
  EXPECT_TRUE(r.AvancarVisivel());
  EXPECT_FALSE(r.FinalizarVisivel());
  r.SelecionaItem(0);
  r.ProximoGrupo();
  ASSERT_EQ(r.GrupoAtual, 2);
  presenter->vistos.clear();
  EXPECT_FALSE(r.ConcluiSelecao());
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Selecione no mínimo 1 opção do grupo Vazio.")});
  r.SelecionaItem(0);
  EXPECT_TRUE(r.ConcluiSelecao());
}

TEST_F(Adicionais, ChosenAddOnsBecomeLinkedItemsAndGoWithTheirMainItemOnce)
{
  // An option with add-on groups of its own: as an add-on it gets none.
  Executa("insert into produtogrupoadicionais (codprodutogrupoadicionais, codproduto, codgrupo, tipo, "
          "quantidademinima, quantidademaxima, posicao) values (4, 31, 2, 'Pago', 0, 0, 1)");
  const int codvenda = Inicia();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    r.Abre();
    r.SelecionaItem(0); // Maionese 3,00
    r.ProximoGrupo();
    r.SelecionaItem(0); // Refri, free
    return r.ConcluiSelecao();
  });
  ASSERT_TRUE(PDV::PesquisaProduto("2*30", "ENTER"));
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaAdicionais"});
  EXPECT_EQ(Itens(codvenda), (QStringList{"30 x 2 = 40", "31 x 2 = 6", "33 x 2 = 0"}));
  const QString principal =
      Texto("select sequencia from produtovenda where codvenda = :codvenda and codproduto = 30",
            {{"codvenda", codvenda}});
  EXPECT_EQ(Texto("select string_agg(distinct sequenciaprincipal::text, ',') from produtovenda where "
                  "codvenda = :codvenda and codproduto in (31, 33)",
                  {{"codvenda", codvenda}}),
            principal);
  EXPECT_EQ(Estoque(31), "98");
  EXPECT_EQ(Estoque(33), "98");
  EXPECT_EQ(Texto("select valortotalproduto::float8 from venda where codvenda = :codvenda",
                  {{"codvenda", codvenda}}),
            "46");
  // Cancelling the main item cancels its add-ons, their stock given back once.
  PDV::CancelaItemVenda(codvenda, principal.toInt(), "desistiu");
  PDV::CancelaItemVenda(codvenda, principal.toInt(), "de novo");
  EXPECT_EQ(Itens(codvenda), QStringList{});
  EXPECT_EQ(Estoque(30), "100");
  EXPECT_EQ(Estoque(31), "100");
  EXPECT_EQ(Estoque(33), "100");
  // A product without add-on groups opens no window; with the setting off, neither does one with groups.
  presenter->janelasVistas.clear();
  ASSERT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
  EXPECT_EQ(presenter->janelasVistas, QStringList{});
  Liga("configuracao2", "pdv_adicionais_produto", "false");
  ASSERT_TRUE(PDV::PesquisaProduto("30", "ENTER"));
  EXPECT_EQ(presenter->janelasVistas, QStringList{});
  EXPECT_EQ(Itens(codvenda), (QStringList{"1 x 1 = 18.9", "30 x 1 = 20"}));
}

// A product whose only group is inactive still offers it; a kind in other letters than "Grátis" is charged, and a
// maximum below zero sets no limit.
TEST_F(Adicionais, AnInactiveGroupInOtherLettersAndWithoutALimitIsOfferedAndCharged)
{
  Executa("delete from produtogrupoadicionais where codprodutogrupoadicionais in (2, 3);"
          "update produtogrupoadicionais set inativo = true, tipo = 'grátis', quantidademinima = 0, "
          "quantidademaxima = -1 where codprodutogrupoadicionais = 1");
  const int codvenda = Inicia();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    r.Abre();
    for (int i = 0; i < 3; ++i)
      r.SelecionaItem(0); // Maionese 3,00
    return r.ConcluiSelecao();
  });
  presenter->vistos.clear();
  ASSERT_TRUE(PDV::PesquisaProduto("30", "ENTER"));
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFSelecionaAdicionais"});
  EXPECT_EQ(presenter->Textos(), QStringList{});
  EXPECT_EQ(Itens(codvenda), (QStringList{"30 x 1 = 20", "31 x 1 = 3", "31 x 1 = 3", "31 x 1 = 3"}));
}

// An add-on the database refuses is told by the item's own guard; the add-ons after it are still registered.
// With batches asked for too, the item's batch window comes before its add-on choice.
TEST_F(Adicionais, TheBatchWindowComesBeforeTheAddOnChoice)
{
  Liga("configuracao2", "pdvsolicitaloteaoinserirproduto");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("30", "ENTER"));
  EXPECT_EQ(presenter->janelasVistas, (QStringList{"TFListaLoteProduto", "TFSelecionaAdicionais"}));
  EXPECT_EQ(Itens(codvenda), QStringList{"30 x 1 = 20"});
}

TEST_F(Adicionais, AnAddOnRefusedLeavesTheNextOnesRegistered)
{
  Executa("create or replace function bv_teste_falha_adicional() returns trigger language plpgsql as $$ begin "
          "if new.codproduto = 31 then raise exception 'adicional recusado'; end if; return new; end $$;"
          "create trigger bv_teste_falha_adicional before insert on produtovenda for each row execute function "
          "bv_teste_falha_adicional()");
  struct Remove {
    ~Remove()
    {
      Executa("drop trigger if exists bv_teste_falha_adicional on produtovenda;"
              "drop function if exists bv_teste_falha_adicional()");
    }
  } remove;
  const int codvenda = Inicia();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    r.Abre();
    r.SelecionaItem(0); // Maionese, refused
    r.SelecionaItem(1); // Ketchup
    r.ProximoGrupo();
    r.SelecionaItem(0); // Refri
    return r.ConcluiSelecao();
  });
  presenter->vistos.clear();
  ASSERT_TRUE(PDV::PesquisaProduto("2*30", "ENTER"));
  EXPECT_EQ(Itens(codvenda), (QStringList{"30 x 2 = 40", "32 x 2 = 0", "33 x 2 = 0"}));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Erro ao lançar o item")});
  EXPECT_EQ(Estoque(31), "100");
}

TEST_F(Adicionais, AddOnsChosenBeforeTheWindowWasLeftAreRegisteredToo)
{
  const int codvenda = Inicia();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    r.Abre();
    r.SelecionaItem(1);
    return false;
  });
  ASSERT_TRUE(PDV::PesquisaProduto("30", "ENTER"));
  EXPECT_EQ(Itens(codvenda), (QStringList{"30 x 1 = 20", "32 x 1 = 0"}));
}

// A product whose add-on groups hold no active option: the window opens without a group, "Finalizar" alone,
// and ends with nothing to register. Tile sizes of none take three columns and two rows.
TEST_F(Adicionais, GroupsWithoutActiveOptionsOpenAnEmptyChoiceAndAddNothing)
{
  Executa("delete from produtogrupoadicionais where codprodutogrupoadicionais in (1, 2)");
  Liga("configuracao2", "pdv_adicionais_colunas", "0");
  Liga("configuracao2", "pdv_adicionais_linhas", "-1");
  const int codvenda = Inicia();
  bool aberta = false;
  presenter->janelas.push_back([&aberta](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    r.Abre();
    aberta = true;
    EXPECT_TRUE(r.Grupos.empty());
    EXPECT_EQ(r.Colunas, 3);
    EXPECT_EQ(r.Linhas, 2);
    EXPECT_EQ(r.TextoAtual(), QString());
    EXPECT_FALSE(r.VoltarVisivel());
    EXPECT_FALSE(r.AvancarVisivel());
    EXPECT_TRUE(r.FinalizarVisivel());
    r.SelecionaItem(0);
    EXPECT_TRUE(r.MTSelecionados.empty());
    return r.ConcluiSelecao();
  });
  ASSERT_TRUE(PDV::PesquisaProduto("30", "ENTER"));
  EXPECT_TRUE(aberta) << "the product has group rows";
  EXPECT_EQ(Itens(codvenda), QStringList{"30 x 1 = 20"});
}

// The add-on groups that cannot be read after the item is in: the operator is told, the item stays and no
// choice opens.
TEST_F(Adicionais, AnAddOnLookUpThatFailsIsToldAndTheItemStays)
{
  const int codvenda = Inicia();
  presenter->vistos.clear();
  {
    // The item's own read still finds the product's groups; their count by key fails.
    struct SemChave {
      SemChave() { Executa("alter table produtogrupoadicionais rename column codprodutogrupoadicionais to bv_falha"); }
      ~SemChave() { Executa("alter table produtogrupoadicionais rename column bv_falha to codprodutogrupoadicionais"); }
    } semChave;
    PDV::PesquisaProduto("30", "ENTER");
  }
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao lançar o item")});
  EXPECT_TRUE(presenter->janelasVistas.isEmpty());
  EXPECT_EQ(Itens(codvenda), QStringList{"30 x 1 = 20"});
}

// An add-on the registration refuses is passed over; the next one is registered.
TEST_F(Adicionais, AnAddOnTheRegistrationRefusesIsPassedOver)
{
  Executa("update produto set quantidademaxima = 1 where codproduto = 31");
  Liga("configuracao", "alertaquantidademaxima");
  const int codvenda = Inicia();
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TSelecionaAdicionaisRegras&>(p);
    r.Abre();
    r.SelecionaItem(0); // Maionese, above its maximum of 1
    r.SelecionaItem(1); // Ketchup
    return r.ConcluiSelecao();
  });
  presenter->respostas[QString::fromUtf8("Quantidade Informada Superior à Máxima, deseja Continuar?")] = false;
  presenter->autorizacoes = {bv::ui::RespostaAutorizacao{false, 5, "x", {}}};
  ASSERT_TRUE(PDV::PesquisaProduto("2*30", "ENTER"));
  EXPECT_EQ(Itens(codvenda), (QStringList{"30 x 2 = 40", "32 x 2 = 0"}));
}

TEST_F(Consultas, BatchesCoverTheSoldQuantityAndAreGivenBackWhenRemoved)
{
  Executa("insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
          "(1, 2, 'L-01', 10, '2027-03-31'), (2, 2, 'L-02', 1, '2027-01-31')");
  Liga("configuracao2", "pdvsolicitaloteaoinserirproduto");
  const int codvenda = Inicia();
  // The batch window after the item: two units of L-01 taken from the batch entry, then left with Esc.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TListaLoteProdutoRegras&>(p);
    r.AbreLista();
    EXPECT_EQ(r.Codigo + '|' + r.Descricao, QString::fromUtf8("2|Açúcar Cristal"));
    EXPECT_EQ(r.QtdVendida, 3);
    r.Inserir();
    EXPECT_EQ(r.Lotes.size(), 1u);
    return false;
  });
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& e = dynamic_cast<TPedidoLoteProdutoVenda&>(p);
    EXPECT_EQ(e.Necessaria(), 3) << "the item's whole quantity is needed";
    EXPECT_EQ(e.Quantidade, 0) << "the operator enters it";
    EXPECT_EQ(e.Lotes.size(), 2u);
    e.Escolhido = 1; // L-01 (by expiry date, L-02 first)
    e.Quantidade = 2;
    return e.Confirma();
  });
  ASSERT_TRUE(PDV::PesquisaProduto("3*2", "ENTER"));
  EXPECT_EQ(Texto("select quantidadelote from loteproduto where codloteproduto = 1"), "8");
  EXPECT_EQ(Texto("select codvenda || ':' || codproduto from loteprodutovendanf"), QStringLiteral("%1:2").arg(codvenda))
      << "the batch is written on the item's sale";
  const int sequencia =
      Texto("select sequencia from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}})
          .toInt();
  EXPECT_EQ(VerificaQuantidadeLote(sequencia), 2);
  EXPECT_EQ(VerificaQuantidadeLote(sequencia + 1000), 0) << "an item without batches";

  Executa("update produto set controlado = true, antimicrobiano = false where codproduto = 2");
  TListaLoteProdutoRegras r;
  r.Codvenda = codvenda;
  r.Codproduto = 2;
  r.Sequencia = sequencia;
  r.AbreLista();
  EXPECT_TRUE(r.Controlado);
  EXPECT_FALSE(r.Antimicrobiano);
  ASSERT_EQ(r.Lotes.size(), 1u);
  EXPECT_EQ((std::tuple{r.Lotes[0].Codproduto, r.Lotes[0].Codloteproduto, r.Lotes[0].Numerolote,
                        r.Lotes[0].Datavalidade, r.Lotes[0].Qlote, r.Lotes[0].Sequenciaprodutovenda}),
            (std::tuple{2, 1, QStringLiteral("L-01"), QDate(2027, 3, 31), 2.0, sequencia}));
  // What the item still lacks is the most it takes; more than that is refused and the window stays.
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    auto& e = dynamic_cast<TPedidoLoteProdutoVenda&>(p);
    EXPECT_EQ(e.Necessaria(), 1);
    e.Escolhido = 0;
    e.Quantidade = 2;
    EXPECT_FALSE(e.Confirma());
    e.Quantidade = 1;
    return e.Confirma();
  });
  r.Inserir();
  ASSERT_EQ(r.Lotes.size(), 2u);
  presenter->vistos.clear();
  r.Inserir();
  EXPECT_EQ(presenter->Textos(), QStringList{"Quantidade informada já é suficiente!"});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC}) << "one button";
  // Removing a batch gives its quantity back and offers the entry again.
  presenter->respostas["Deseja Apagar o Lote Selecionado?"] = true;
  r.Atual = 0;
  presenter->vistos.clear();
  r.Apagar();
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TANaoSim}) << "\"Não\" first: the batch stays";
  EXPECT_EQ(r.Lotes.size(), 1u);
  EXPECT_EQ(Texto("select quantidadelote from loteproduto where codloteproduto = 1"), "10");
  EXPECT_EQ(VerificaQuantidadeLote(sequencia), 1);
  presenter->janelasVistas.clear();
  r.Inserir(); // cancelled entry
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFLoteProdutoVenda"});
  r.Atual = 0;
  r.Apagar();
  presenter->vistos.clear();
  r.Apagar();
  EXPECT_EQ(presenter->Textos(), QStringList{"Não há Lote para ser Apagado!"});
  EXPECT_EQ(presenter->Tipos(), std::vector{bv::TAPressioneESC});
}

// The batch window left with Esc before any batch: the item stays on the sale, with no batch. Without the
// setting no batch window follows an item.
TEST_F(Consultas, ABatchWindowLeftAtOnceKeepsTheItemWithoutBatches)
{
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_TRUE(presenter->janelasVistas.isEmpty()) << "setting off";
  Liga("configuracao2", "pdvsolicitaloteaoinserirproduto");
  presenter->janelas.push_back([](bv::ui::PedidoJanela& p) {
    dynamic_cast<TListaLoteProdutoRegras&>(p).AbreLista();
    return false;
  });
  ASSERT_TRUE(PDV::PesquisaProduto("3*2", "ENTER"));
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFListaLoteProduto"});
  EXPECT_EQ(Itens(codvenda), (QStringList{"2 x 1 = 5.49", "2 x 3 = 16.47"}));
  EXPECT_EQ(Texto("select count(*) from loteprodutovendanf where codvenda = :v", {{"v", codvenda}}), "0");
}

// A batch window that fails once the item is stored: its message is shown, the item stays on the sale
// with its stock taken out, and the entry answers that it registered the item.
TEST_F(Consultas, ABatchWindowThatFailsAfterTheItemKeepsTheItem)
{
  Liga("configuracao2", "pdvsolicitaloteaoinserirproduto");
  const int codvenda = Inicia();
  const QString estoque = Texto("select quantidade::float8 from produto where codproduto = 2");
  presenter->janelas.push_back([](bv::ui::PedidoJanela&) -> bool { throw bv::Exception(QStringLiteral("lote falhou")); });
  presenter->vistos.clear();
  EXPECT_TRUE(PDV::RegistraProduto(2, 3, 5.49, 0, 0, QString(), QString(), false, 0));
  EXPECT_EQ(presenter->janelasVistas, QStringList{"TFListaLoteProduto"});
  EXPECT_EQ(presenter->Textos(), QStringList{"lote falhou"});
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 3 = 16.47"});
  EXPECT_EQ(Texto("select quantidade::float8 from produto where codproduto = 2").toDouble(), estoque.toDouble() - 3);
}

// "Não" keeps the batch; a removal the database refuses is logged, not shown, and the list still holds it.
TEST_F(Consultas, ABatchRemovalDeclinedOrRefusedKeepsTheRow)
{
  Executa("insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
          "(1, 2, 'L-01', 9, '2027-03-31')");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::RegistraProduto(2, 1, 10, 0, 0, QString(), QString(), false, 0));
  const int sequencia =
      Texto("select sequencia from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}}).toInt();
  Executa("insert into loteprodutovendanf (codproduto, codvenda, codloteproduto, qlote, sequenciaprodutovenda, "
          "cancelado) values (2, :v, 1, 1, :s, false)",
          {{"v", codvenda}, {"s", sequencia}});
  TListaLoteProdutoRegras r;
  r.Codvenda = codvenda;
  r.Codproduto = 2;
  r.Sequencia = sequencia;
  r.AbreLista();
  ASSERT_EQ(r.Lotes.size(), 1u);
  const QString pergunta = QStringLiteral("Deseja Apagar o Lote Selecionado?");
  presenter->respostas[pergunta] = false;
  r.Apagar();
  EXPECT_EQ(r.Lotes.size(), 1u) << "\"Não\" keeps it";
  QFile::remove(TFuncoesUteis::ArquivoLog());
  struct Recusa {
    Recusa()
    {
      bvtest::OpenConnection(bvtest::PgSchema())
          ->ExecSQL(QStringLiteral("create or replace function bv_recusa_lote() returns trigger language plpgsql "
                                   "as $$ begin raise exception 'lote travado'; end $$; create trigger "
                                   "bv_recusa_lote before update on loteprodutovendanf for each row execute "
                                   "function bv_recusa_lote()"));
    }
    ~Recusa()
    {
      bvtest::OpenConnection(bvtest::PgSchema())
          ->ExecSQL(QStringLiteral("drop trigger if exists bv_recusa_lote on loteprodutovendanf; drop function if "
                                   "exists bv_recusa_lote()"));
    }
  };
  {
    const Recusa recusa;
    presenter->respostas[pergunta] = true;
    presenter->vistos.clear();
    r.Apagar();
  }
  EXPECT_EQ(presenter->Textos(), QStringList{pergunta});
  EXPECT_EQ(r.Lotes.size(), 1u) << "the list read again shows the row still there";
  EXPECT_EQ(VerificaQuantidadeLote(sequencia), 1);
  EXPECT_EQ(Texto("select quantidadelote from loteproduto where codloteproduto = 1"), "9");
  EXPECT_TRUE(bvtest::LogDeErros().contains(QStringLiteral("CancelaLoteProdutoVenda")));
}

// The item's batches are listed in the order they were assigned, not by batch or by expiry; another
// item's batch of the same sale is not among them.
TEST_F(Consultas, TheItemsBatchesAreListedInTheOrderTheyWereAssigned)
{
  Executa("insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
          "(1, 2, 'L-01', 9, '2026-12-31'), (2, 2, 'L-02', 9, '2027-01-31'), (3, 2, 'L-03', 9, '2026-11-30'), "
          "(4, 2, 'L-04', 9, '2027-02-28')");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::RegistraProduto(2, 1, 10, 0, 0, QString(), QString(), false, 0)); // the other item
  ASSERT_TRUE(PDV::RegistraProduto(2, 3, 10, 0, 0, QString(), QString(), false, 0));
  const int outro =
      Texto("select min(sequencia) from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}}).toInt();
  const int sequencia =
      Texto("select max(sequencia) from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}}).toInt();
  ASSERT_NE(outro, sequencia);
  Executa("insert into loteprodutovendanf (codproduto, codvenda, codloteproduto, qlote, sequenciaprodutovenda, "
          "cancelado) values (2, :v, 4, 1, :s, false)",
          {{"v", codvenda}, {"s", outro}});
  for (const int lote : {2, 1, 3})
    Executa("insert into loteprodutovendanf (codproduto, codvenda, codloteproduto, qlote, sequenciaprodutovenda, "
            "cancelado) values (2, :v, :l, 1, :s, false)",
            {{"v", codvenda}, {"l", lote}, {"s", sequencia}});
  TListaLoteProdutoRegras r;
  r.Codvenda = codvenda;
  r.Codproduto = 2;
  r.Sequencia = sequencia;
  r.AbreLista();
  EXPECT_EQ(r.QtdVendida, 3) << "the item's own quantity";
  QStringList numeros;
  for (const auto& l : r.Lotes) numeros << l.Numerolote;
  EXPECT_EQ(numeros, (QStringList{"L-02", "L-01", "L-03"}));
}

// The link goes silent while a batch is removed: the operator is told at the statement's own limit, with
// no new connection waited for to read the list again. (Whether the server ran the removal is not known.)
TEST_F(Consultas, ALinkLostWhileABatchIsRemovedTellsTheLossAtTheLimit)
{
  Executa("insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
          "(1, 2, 'L-01', 9, '2027-03-31')");
  const int codvenda = Inicia();
  ASSERT_TRUE(PDV::RegistraProduto(2, 1, 10, 0, 0, QString(), QString(), false, 0));
  const int sequencia =
      Texto("select sequencia from produtovenda where codvenda = :codvenda", {{"codvenda", codvenda}}).toInt();
  Executa("insert into loteprodutovendanf (codproduto, codvenda, codloteproduto, qlote, sequenciaprodutovenda, "
          "cancelado) values (2, :v, 1, 1, :s, false)",
          {{"v", codvenda}, {"s", sequencia}});
  TListaLoteProdutoRegras r;
  r.Codvenda = codvenda;
  r.Codproduto = 2;
  r.Sequencia = sequencia;
  r.AbreLista();
  ASSERT_EQ(r.Lotes.size(), 1u);
  bvtest::fakes::Relay relay(bvtest::PgSchema().port);
  bv::db::Connection& conexao = *Conexao();
  int conexoes = -1;
  bvtest::CongelaNoComando(relay, conexao, bvtest::Executado(QStringLiteral("update loteprodutovendanf")), conexoes);
  presenter->respostas["Deseja Apagar o Lote Selecionado?"] = true;
  presenter->vistos.clear();
  bv::TGuarda::Protege("TFListaLoteProduto.Apagar", QStringLiteral("Erro ao apagar o lote"), [&] { r.Apagar(); });
  bv::db::Connection::SetMonitor(nullptr);
  EXPECT_GE(conexoes, 1) << "the link went silent in the removal";
  EXPECT_EQ(relay.Conexoes(), conexoes) << "no new connection waited for before the operator was told";
  EXPECT_EQ(presenter->Textos(), (QStringList{"Deseja Apagar o Lote Selecionado?",
                                              QString::fromUtf8("Erro de Conexão com o Banco de Dados")}));
  relay.Freeze(false);
  relay.Cut();
  conexao.Disconnect();
  conexao.SetPort(bvtest::PgSchema().port);
  conexao.SetCommandTimeout(bv::db::Connection::DefaultCommandTimeout);
}

// A batch without an expiry date shows none, in the batch entry and in the item's batch list.
TEST_F(Consultas, ABatchWithoutExpiryDateShowsNoDate)
{
  Executa("insert into loteproduto (codloteproduto, codproduto, numerolote, quantidadelote, datavalidade) values "
          "(1, 2, 'L-01', 10, null)");
  Liga("configuracao2", "pdvsolicitaloteaoinserirproduto");
  Inicia();
  std::optional<QDate> naLista, naEntrada;
  presenter->janelas.push_back([&naLista](bv::ui::PedidoJanela& p) {
    auto& r = dynamic_cast<TListaLoteProdutoRegras&>(p);
    r.AbreLista();
    r.Inserir();
    if (r.Lotes.size() == 1) naLista = r.Lotes[0].Datavalidade;
    return false;
  });
  presenter->janelas.push_back([&naEntrada](bv::ui::PedidoJanela& p) {
    auto& e = dynamic_cast<TPedidoLoteProdutoVenda&>(p);
    if (e.Lotes.size() == 1) naEntrada = e.Lotes[0].Datavalidade;
    e.Escolhido = 0;
    e.Quantidade = e.Necessaria();
    return e.Confirma();
  });
  ASSERT_TRUE(PDV::PesquisaProduto("2", "ENTER"));
  ASSERT_TRUE(naEntrada.has_value());
  EXPECT_FALSE(naEntrada->isValid()) << naEntrada->toString(Qt::ISODate).toStdString();
  ASSERT_TRUE(naLista.has_value());
  EXPECT_FALSE(naLista->isValid()) << naLista->toString(Qt::ISODate).toStdString();
}

} // namespace

} // namespace test_consultas
