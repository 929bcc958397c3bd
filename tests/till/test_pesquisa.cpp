// What the operator types into the search edit: the quantity forms, and the code resolved as bar code,
// weighed label, alternative code, product code or description, each ending as a stored item or a
// message.
#include "ambiente_caixa.h"
#include "support/bvTestConnection.h"
#include "till/uPrincipalRegras.h"

#include <cstring>

namespace test_pesquisa {

using bvtest::sql::Executa;

namespace {

using Pesquisa = bvtest::AmbienteCaixa;
// Splitting the typed text reads only the station's settings, the look-up list is the station's: the shop
// without the data module.
using PesquisaEstacao = bvtest::EstacaoLoja;

TEST_F(PesquisaEstacao, QuantityFormsSplitTheTypedText)
{
  const struct {
    const char* texto;
    bool dividido; // utilizatotaldivididoporpreco
    double quantidade;
    const char* forma;
    const char* codigo;
  } casos[] = {
      {"3*7890000000024", false, 3, "*", "7890000000024"},
      {"1.5*123", false, 1.5, "*", "123"},
      {"2,5*123", false, 2.5, "*", "123"},
      // A "." is read as the comma: with both, the left part is no number.
      {"1.250,5*123", false, 1, "*", "1.250,5*123"},
      {" 4 *123", false, 4, "*", "123"},
      {"1/2*123", false, 12, "*", "123"},
      // 0 and below are no quantity: the whole text is the code; a "-" is dropped like "+".
      {"0*123", false, 1, "*", "0*123"},
      {"0*123", true, 1, "*", "0*123"},
      {"0,0*123", false, 1, "*", "0,0*123"},
      {"-2*123", false, 2, "*", "123"},
      {"+3*123", false, 3, "*", "123"},
      {"*123", false, 1, "*", "*123"},
      {"x*123", false, 1, "*", "x*123"},
      {"abc", false, 1, "*", "abc"},
      {"12,50/123", false, 1, "*", "12,50/123"},
      {"12,50/123", true, 12.5, "/", "123"},
      {"abc/123", true, 1, "*", "abc/123"},
      {"12.50/123", true, 1, "*", "12.50/123"},
      {"1.250,00/123", true, 1, "*", "1.250,00/123"},
      {"2*12,50/123", true, 2, "*", "12,50/123"},
      // Split at the first delimiter: the rest is the code as typed.
      {"2*3*123", false, 2, "*", "3*123"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Liga("configuracao", "utilizatotaldivididoporpreco", c.dividido ? "true" : "false");
    QString forma, codigo;
    EXPECT_DOUBLE_EQ(PDV::ExtraiQuantidade(QString::fromUtf8(c.texto), forma, codigo), c.quantidade);
    EXPECT_EQ(forma, QString::fromLatin1(c.forma));
    EXPECT_EQ(codigo, QString::fromUtf8(c.codigo));
  }
  QString direita;
  EXPECT_EQ(PDV::SeparaTexto(" x ", "abXcd", direita), "ab");
  EXPECT_EQ(direita, "cd");
  EXPECT_EQ(PDV::SeparaTexto("*", "abc", direita), "0");
  EXPECT_EQ(direita, "abc");
}

TEST_F(Pesquisa, EveryCodeEndsAsItsItemOrItsMessage)
{
  const struct {
    const char* nome;
    const char* campo; // a setting switched on first, in configuracao
    const char* texto;
    const char* item;     // the stored item, or null
    const char* mensagem; // the message shown, or null
  } casos[] = {
      {"product code", nullptr, "2", "2 x 1 = 5.49", nullptr},
      {"leading zeros", nullptr, "0002", "2 x 1 = 5.49", nullptr},
      {"bar code", nullptr, "7890000000017", "1 x 1 = 18.9", nullptr},
      {"quantity and bar code", nullptr, "3*7890000000024", "2 x 3 = 16.47", nullptr},
      {"bar code with a factor", nullptr, "17890000000014", "1 x 12 = 226.8", nullptr},
      {"a label that is also a bar code", nullptr, "2000001000009", "2 x 1 = 5.49", nullptr},
      // 16,90 x 1,250 = 21,125: ABNT keeps the even digit.
      {"weighed label", nullptr, "2000003012503", "3 x 1.25 = 21.12", nullptr},
      {"a label weighs what it says, whatever quantity is typed", nullptr, "2*2000003012503", "3 x 1.25 = 21.12",
       nullptr},
      {"a label with a wrong check digit", nullptr, "2000003012501", nullptr, "Código de Barras Inválido!"},
      {"a label with another wrong check digit", nullptr, "2000003012509", nullptr, "Código de Barras Inválido!"},
      {"label of a KU product", nullptr, "2000004002503", "4 x 250 = 12.5", nullptr},
      // A price label gives a KU product its count as it stands: 2,50 at 0,05.
      {"price label of a KU product", "pdvcodbarrabalancaseisdigitospreco", "2000004002503", "4 x 50 = 2.5",
       nullptr},
      {"price label", "pdvcodbarrabalancapreco", "2000300008452", "3 x 0.5 = 8.45", nullptr},
      {"alternative code", "exibircodalternativoa", "5501", "1 x 1 = 18.9", nullptr},
      {"alternative code switched off", nullptr, "5501", nullptr, "Produto Não Encontrado!"},
      {"unknown code", nullptr, "99999", nullptr, "Produto Não Encontrado!"},
      {"label with letters", nullptr, "20A0003012504", nullptr, "Produto Não Encontrado!"},
      {"a description", nullptr, "Açúc", "2 x 1 = 5.49", nullptr},
      {"quantity and a description", nullptr, "2*franc", "3 x 2 = 33.8", nullptr},
      // Four descriptions hold an "a": the list's first, by description, is the one entered.
      {"a description several products hold", nullptr, "2*a", "2 x 2 = 10.98", nullptr},
      {"a minus before the quantity", nullptr, "-2*2", "2 x 2 = 10.98", nullptr},
      {"a zero quantity searches the whole text", nullptr, "0*7890000000024", nullptr, "Produto Não Encontrado!"},
      {"a percent sign is no wildcard", nullptr, "%", nullptr, "Produto Não Encontrado!"},
      {"an underscore is no wildcard", nullptr, "_", nullptr, "Produto Não Encontrado!"},
      {"a NUL", nullptr, "caf\\0", nullptr, "Produto Não Encontrado!"},
      {"a NUL in a bar code", nullptr, "789000000001\\07", nullptr, "Produto Não Encontrado!"},
      {"an escape", nullptr, "caf\x1b", nullptr, "Produto Não Encontrado!"},
      {"a carriage return", nullptr, "7890000000017\r", nullptr, "Produto Não Encontrado!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Liga("configuracao", "exibircodalternativoa", "false");
    Liga("configuracao", "pdvcodbarrabalancapreco", "false");
    Liga("configuracao", "pdvcodbarrabalancaseisdigitospreco", "false");
    if (c.campo) Liga("configuracao", c.campo);
    const int codvenda = Inicia();
    presenter->vistos.clear();
    // A backslash and "0" stand for a NUL character.
    const QString texto = QString::fromUtf8(c.texto).replace(QStringLiteral("\\0"), QString(QChar(0)));
    const bool lancou = PDV::PesquisaProduto(texto, "ENTER");
    EXPECT_EQ(lancou, c.item != nullptr);
    EXPECT_EQ(Itens(codvenda), c.item ? QStringList{QString::fromUtf8(c.item)} : QStringList{});
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    PDV::LiberaCaixa();
  }
}

// The three alternative codes, each searched only while it is shown: a piece of it in the look-up list, the
// whole of it, exactly, on Enter, a before b before c, after the weighed label; the columns in that order
// before the description.
TEST_F(Pesquisa, AlternativeCodesEachOnlyWhileShownInTheirOrder)
{
  Executa("update produto set codalternativoa = null where codproduto = 1;"
          "update produto set codalternativob = '4410' where codproduto = 2;"
          "update produto set codalternativoa = '4410', codalternativoc = '6620' where codproduto = 3;"
          "update produto set codalternativoc = '4410', codalternativoa = '2000003012503' where codproduto = 4");
  const struct {
    const char* exibe; // the alternative codes shown: letters of a, b, c
    const char* texto;
    const char* item; // the item Enter stores, or null: "Produto Não Encontrado!"
    QStringList lista; // the look-up list of the first three characters
  } casos[] = {
      {"abc", "4410", "3 x 1 = 16.9",
       {QString::fromUtf8("Açúcar Cristal"), QString::fromUtf8("Pão Francês"), QString::fromUtf8("Queijo Fatiado")}},
      {"bc", "4410", "2 x 1 = 5.49", {QString::fromUtf8("Açúcar Cristal"), QString::fromUtf8("Queijo Fatiado")}},
      {"c", "4410", "4 x 1 = 0.05", {QString::fromUtf8("Queijo Fatiado")}},
      {"a", "4410", "3 x 1 = 16.9", {QString::fromUtf8("Pão Francês")}},
      {"b", "4410", "2 x 1 = 5.49", {QString::fromUtf8("Açúcar Cristal")}},
      {"c", "6620", "3 x 1 = 16.9", {QString::fromUtf8("Pão Francês")}},
      {"ab", "6620", nullptr, {}},
      // Compared as written: no leading zero dropped, no piece taken.
      {"c", "06620", nullptr, {}},
      {"c", "662", nullptr, {QString::fromUtf8("Pão Francês")}},
      {"", "4410", nullptr, {}},
      // A weighed label is decoded before any alternative code is looked at.
      {"a", "2000003012503", "3 x 1.25 = 21.12", {QString::fromUtf8("Queijo Fatiado")}},
  };
  bv::db::Query& lista = estacao->TelaVenda().LocalizaProduto;
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.exibe << " " << c.texto);
    QStringList colunas;
    for (const char letra : {'a', 'b', 'c'}) {
      const QString campo = QStringLiteral("codalternativo") + QLatin1Char(letra);
      const bool exibe = std::strchr(c.exibe, letra) != nullptr;
      Liga("configuracao", ("exibir" + campo.toStdString()).c_str(), exibe ? "true" : "false");
      if (exibe) colunas << campo;
    }
    const int codvenda = Inicia();
    presenter->vistos.clear();
    PDV::FiltraLocalizaProduto(QString::fromLatin1(c.texto).left(3));
    EXPECT_EQ(tela.colunas, (colunas << QStringLiteral("descricao")).join(u';'));
    QStringList descricoes;
    for (lista.First(); !lista.Eof(); lista.Next())
      descricoes << lista.FieldByName("descricao").AsString();
    EXPECT_EQ(descricoes, c.lista);
    EXPECT_EQ(PDV::PesquisaProduto(QString::fromLatin1(c.texto), "ENTER"), c.item != nullptr);
    EXPECT_EQ(Itens(codvenda), c.item ? QStringList{QString::fromUtf8(c.item)} : QStringList{});
    EXPECT_EQ(presenter->Textos(),
              c.item ? QStringList{} : QStringList{QString::fromUtf8("Produto Não Encontrado!")});
    PDV::LiberaCaixa();
  }
}

// A bar code with letters is registered on Enter, whatever its case, and only on Enter; before it the text
// is a search. A status prompt of the search edit is no search.
TEST_F(Pesquisa, ABarCodeWithLettersWaitsForEnterAndAPromptIsNoSearch)
{
  Executa("insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, 'CX12AB', 1)");
  const int codvenda = Inicia();
  EXPECT_FALSE(PDV::PesquisaProduto("cx12ab", QString()));
  EXPECT_TRUE(tela.listaVisivel);
  EXPECT_TRUE(Itens(codvenda).isEmpty());
  EXPECT_TRUE(PDV::PesquisaProduto("2*cx12ab", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 2 = 10.98"});
  for (const char* prompt : {" Caixa Livre...., Pressione F2 ou Digite o Código do Item.",
                             " Caixa Livre...., Pressione F2.", " Abra o operador...., Pressione F12."}) {
    SCOPED_TRACE(prompt);
    PDV::PesquisaProduto("caf", QString());
    ASSERT_TRUE(tela.listaVisivel);
    presenter->vistos.clear();
    EXPECT_FALSE(PDV::PesquisaProduto(QString::fromUtf8(prompt), "ENTER"));
    EXPECT_FALSE(tela.listaVisivel);
    EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
  }
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 2 = 10.98"});
}

// The kiosk's scan takes bar codes and labels only; any other number is a comanda's.
TEST_F(Pesquisa, TheKiosksScan)
{
  Executa("insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, 'CX12AB', 1)");
  const struct {
    const char* nome;
    const char* texto;
    const char* item;
    const char* mensagem;
  } casos[] = {
      {"bar code", "7890000000017", "1 x 1 = 18.9", nullptr},
      {"quantity and bar code", "2*7890000000024", "2 x 2 = 10.98", nullptr},
      {"a bar code in other letters", "cx12ab", "2 x 1 = 5.49", nullptr},
      {"weighed label", "2000003012503", "3 x 1.25 = 21.12", nullptr},
      {"a label that is also a bar code", "2000001000009", "2 x 1 = 5.49", nullptr},
      {"label with letters", "20A0003012504", nullptr, "Produto Não Encontrado!"},
      {"a label with a wrong check digit", "2000003012509", nullptr, "Produto Não Encontrado!"},
      {"a NUL", "7890000000017\\0", nullptr, "Produto Não Encontrado!"},
      {"a product code is a comanda number", "2", nullptr, "Produto Não Encontrado!"},
      {"an alternative code is a comanda number", "5501", nullptr, "Produto Não Encontrado!"},
      {"blank", "  ", nullptr, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const int codvenda = Inicia();
    presenter->vistos.clear();
    // A backslash and "0" stand for a NUL character.
    const QString texto = QString::fromUtf8(c.texto).replace(QStringLiteral("\\0"), QString(QChar(0)));
    EXPECT_EQ(PDV::LancaItemAutoAtendimento(texto), c.item != nullptr);
    EXPECT_EQ(Itens(codvenda), c.item ? QStringList{QString::fromUtf8(c.item)} : QStringList{});
    EXPECT_EQ(presenter->Textos(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
    PDV::LiberaCaixa();
  }
}

TEST_F(PesquisaEstacao, TypingShowsTheLookUpListAndDigitsWaitForEnter)
{
  const int codvenda = Inicia();
  EXPECT_FALSE(PDV::PesquisaProduto("caf", QString()));
  EXPECT_TRUE(tela.listaVisivel);
  EXPECT_EQ(tela.colunas, "descricao");
  bv::db::Query& lista = estacao->TelaVenda().LocalizaProduto;
  ASSERT_EQ(lista.RecordCount(), 1);
  EXPECT_EQ(lista.FieldByName("descricao").AsString(), QString::fromUtf8("Café Torrado"));
  EXPECT_EQ(lista.FieldByName("precos").AsString(), ": R$ 18.90       : R$ 17.00       : R$ 0");

  EXPECT_FALSE(PDV::PesquisaProduto(QString(), QString()));
  EXPECT_FALSE(tela.listaVisivel) << "an empty text hides the list";
  PDV::PesquisaProduto("caf", QString());
  EXPECT_FALSE(PDV::PesquisaProduto(" Caixa Livre...., Pressione F2.", QString()));
  EXPECT_FALSE(tela.listaVisivel) << "a status prompt is no search";

  EXPECT_FALSE(PDV::PesquisaProduto("7890000000017", QString()));
  EXPECT_TRUE(Itens(codvenda).isEmpty()) << "digits register nothing before Enter";

  Liga("configuracao", "mostrarquantidadevalor");
  Liga("configuracao", "exibircodalternativob");
  PDV::PesquisaProduto("a", QString());
  EXPECT_EQ(tela.colunas, "codalternativob;descricao;quantidade;preco");
}

// The key store's three-price settings shape the look-up list's columns and its titled prices.
TEST_F(PesquisaEstacao, TheThreePriceSettingsShapeTheLookUpList)
{
  Inicia();
  Liga("configuracao", "mostrarquantidadevalor");
  Executa("insert into config (chave, nome, identificador, conteudo) values ('pdv', 'selecionaprecoproduto', "
          "'texto_1', 'Varejo'), ('pdv', 'selecionaprecoproduto', 'texto_2', 'Atacado'), ('pdv', "
          "'selecionaprecoproduto', 'texto_3', 'Revista')");
  const struct {
    bool tres, titulo;
    const char* colunas;
    const char* precos;
  } casos[] = {
      {false, false, "descricao;quantidade;preco", ": R$ 18.90       : R$ 17.00       : R$ 0"},
      {true, false, "descricao;quantidade;preco;precorevenda;precorevista",
       ": R$ 18.90       : R$ 17.00       : R$ 0"},
      {false, true, "descricao;quantidade;precos", "Varejo: R$ 18.90       Atacado: R$ 17.00       Revista: R$ 0"},
      {true, true, "descricao;quantidade;precorevenda;precorevista;precos",
       "Varejo: R$ 18.90       Atacado: R$ 17.00       Revista: R$ 0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.colunas);
    Executa("delete from config where chave = 'pdv' and nome like 'principal_pesquisa_produto_3_precos%'");
    if (c.tres)
      Executa("insert into config (chave, nome, identificador, conteudo) values ('pdv', "
              "'principal_pesquisa_produto_3_precos', '', 'True')");
    if (c.titulo)
      Executa("insert into config (chave, nome, identificador, conteudo) values ('pdv', "
              "'principal_pesquisa_produto_3_precos_com_titulo', '', 'True')");
    PDV::PesquisaProduto("caf", QString());
    EXPECT_EQ(tela.colunas, c.colunas);
    bv::db::Query& lista = estacao->TelaVenda().LocalizaProduto;
    ASSERT_EQ(lista.RecordCount(), 1);
    EXPECT_EQ(lista.FieldByName("precos").AsString(), QString::fromUtf8(c.precos));
  }
}

// The look-up list finds a piece of an alternative code only while that code is shown, lists by description
// and gives the stock with the digits the setting asks for.
TEST_F(PesquisaEstacao, TheLookUpListMatchesShownAlternativeCodesInDescriptionOrder)
{
  Executa("update produto set codalternativob = 'CX-77', quantidade = 12.34567 where codproduto = 3");
  Inicia();
  const struct {
    bool exibeb, quatro;
    const char* texto;
    QStringList descricoes;
    double quantidade; // of a single row
  } casos[] = {
      {false, false, "cx-7", {}, 0},
      {true, false, "cx-7", {QString::fromUtf8("Pão Francês")}, 12.35},
      {true, true, "CX-7", {QString::fromUtf8("Pão Francês")}, 12.3457},
      {false, false, "a",
       {QString::fromUtf8("Açúcar Cristal"), QString::fromUtf8("Café Torrado"), QString::fromUtf8("Pão Francês"),
        QString::fromUtf8("Queijo Fatiado")},
       0},
  };
  bv::db::Query& lista = estacao->TelaVenda().LocalizaProduto;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    Liga("configuracao", "exibircodalternativob", c.exibeb ? "true" : "false");
    Liga("configuracao", "pdvquantidade4casasdecimais", c.quatro ? "true" : "false");
    PDV::FiltraLocalizaProduto(QString::fromUtf8(c.texto));
    QStringList descricoes;
    for (lista.First(); !lista.Eof(); lista.Next())
      descricoes << lista.FieldByName("descricao").AsString();
    EXPECT_EQ(descricoes, c.descricoes);
    lista.First();
    if (c.descricoes.size() == 1)
      EXPECT_DOUBLE_EQ(lista.FieldByName("quantidade").AsFloat(), c.quantidade);
  }
}

// The look-up list takes no control character: the list stays closed and the operator is told. The list is
// the station's: on the test's station.
TEST_F(PesquisaEstacao, TheLookUpListRefusesControlCharacters)
{
  Inicia();
  bv::db::Query& lista = estacao->TelaVenda().LocalizaProduto;
  for (const QString& t : {QStringLiteral("caf") + QChar(0), QStringLiteral("a\x01" "b")}) {
    presenter->vistos.clear();
    EXPECT_NO_THROW(PDV::FiltraLocalizaProduto(t));
    EXPECT_FALSE(lista.Active());
    EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Produto Não Encontrado!")});
  }
  PDV::FiltraLocalizaProduto("caf");
  EXPECT_EQ(lista.RecordCount(), 1);
}

TEST_F(PesquisaEstacao, ASemicolonScannedForASlash)
{
  Executa("insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, 'AB/12', 1)");
  const int codvenda = Inicia();
  // Without the setting the ";" stays, and nothing holds it.
  EXPECT_FALSE(PDV::PesquisaProduto("ab;12", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Produto Não Encontrado!")});
  Liga("configuracao", "trocarcaractereespecialcodigobarra");
  // Only Enter exchanges it: typed, the text is a search of the look-up list.
  EXPECT_FALSE(PDV::PesquisaProduto("ab;12", QString()));
  EXPECT_TRUE(tela.listaVisivel);
  EXPECT_TRUE(Itens(codvenda).isEmpty());
  EXPECT_TRUE(PDV::PesquisaProduto("ab;12", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 1 = 5.49"});
  // The exchanged text is the one searched on: no bar code, so the description with its "/".
  Executa("update produto set descricao = 'Açúcar 1/2 kg' where codproduto = 2");
  presenter->vistos.clear();
  EXPECT_TRUE(PDV::PesquisaProduto("3*1;2 k", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList({"2 x 1 = 5.49", "2 x 3 = 16.47"}));
  EXPECT_TRUE(presenter->Textos().isEmpty()) << presenter->Textos().join(" | ").toStdString();
}

// The look-up list keeps to saleable products when the setting asks, names each product by its first bar
// code or else by its code, and cuts the three titled prices at 150 characters.
TEST_F(PesquisaEstacao, TheLookUpListsSaleableProductsItsBarCodeColumnAndItsPricesCut)
{
  Executa("update produto set classe = 'Comercializável' where codproduto in (1, 3)");
  Inicia();
  bv::db::Query& lista = estacao->TelaVenda().LocalizaProduto;
  const auto linhas = [&] {
    QStringList r;
    for (lista.First(); !lista.Eof(); lista.Next())
      r << lista.FieldByName("descricao").AsString() + '=' + lista.FieldByName("codigobarra").AsString();
    return r;
  };
  PDV::FiltraLocalizaProduto("a");
  const QStringList todas = linhas();
  ASSERT_EQ(todas.size(), 4);
  EXPECT_TRUE(todas.contains(QString::fromUtf8("Pão Francês=3"))) << "no bar code: its code";
  EXPECT_TRUE(todas.contains(QString::fromUtf8("Queijo Fatiado=4")));
  for (const char* c : {"Café Torrado=", "Açúcar Cristal="}) {
    const auto linha = std::find_if(todas.begin(), todas.end(), [&](const QString& l) { return l.startsWith(QString::fromUtf8(c)); });
    ASSERT_NE(linha, todas.end()) << c;
    const QString codigo = linha->section('=', 1);
    EXPECT_EQ(bvtest::sql::Texto("select count(*) from codigobarra where codigobarra = :c", {{"c", codigo}}), "1")
        << "one of its bar codes: " << codigo.toStdString();
  }
  Liga("configuracao", "pdvsomentecomercializavel");
  PDV::FiltraLocalizaProduto("a");
  EXPECT_EQ(linhas().size(), 2);
  EXPECT_TRUE(linhas().contains(QString::fromUtf8("Pão Francês=3"))) << linhas().join(' ').toStdString();
  Liga("configuracao", "pdvsomentecomercializavel", "false");

  const QString titulo(60, u'T');
  Executa("delete from config where chave = 'pdv' and (nome = 'selecionaprecoproduto' or nome like "
          "'principal_pesquisa_produto_3_precos%')");
  Executa("insert into config (chave, nome, identificador, conteudo) values ('pdv', 'selecionaprecoproduto', "
          "'texto_1', :t), ('pdv', 'selecionaprecoproduto', 'texto_2', :t), ('pdv', 'selecionaprecoproduto', "
          "'texto_3', :t), ('pdv', 'principal_pesquisa_produto_3_precos_com_titulo', '', 'True')",
          {{"t", titulo}});
  PDV::FiltraLocalizaProduto("caf");
  ASSERT_EQ(lista.RecordCount(), 1);
  const QString inteiro = titulo + ": R$ 18.90       " + titulo + ": R$ 17.00       " + titulo + ": R$ 0";
  EXPECT_EQ(lista.FieldByName("precos").AsString(), inteiro.left(150));
  Executa("delete from config where chave = 'pdv' and (nome = 'selecionaprecoproduto' or nome like "
          "'principal_pesquisa_produto_3_precos%')");
}

// The product list is the one read at the sale's start: a bar code registered meanwhile is found after
// Ctrl+A reads it again.
TEST_F(Pesquisa, ABarCodeRegisteredDuringTheSaleIsFoundAfterCtrlA)
{
  const int codvenda = Inicia();
  Executa("insert into codigobarra (codproduto, codigobarra, fatorbaixa) values (2, '7891234567895', 1)");
  EXPECT_FALSE(PDV::PesquisaProduto("7891234567895", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Produto Não Encontrado!")});
  TPrincipalRegras::TeclaPressionada(Qt::Key_A, Qt::NoModifier); // a letter of the search, not the command
  EXPECT_FALSE(PDV::PesquisaProduto("7891234567895", "ENTER"));
  TPrincipalRegras::TeclaPressionada(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(PDV::PesquisaProduto("7891234567895", "ENTER"));
  EXPECT_EQ(Itens(codvenda), QStringList{"2 x 1 = 5.49"});
}

// With the shop selling saleable products only, a code of any other product is found nowhere, also by its
// bar code.
TEST_F(Pesquisa, OnlySaleableProductsAreEnteredWhenTheShopSaysSo)
{
  Executa("update produto set classe = 'Comercializável' where codproduto = 1");
  for (const bool somente : {false, true}) {
    SCOPED_TRACE(somente);
    Liga("configuracao", "pdvsomentecomercializavel", somente ? "true" : "false");
    const int codvenda = Inicia();
    presenter->vistos.clear();
    EXPECT_TRUE(PDV::PesquisaProduto("1", "ENTER"));
    EXPECT_EQ(PDV::PesquisaProduto("2", "ENTER"), !somente);
    EXPECT_EQ(PDV::PesquisaProduto("7890000000024", "ENTER"), !somente);
    EXPECT_EQ(Itens(codvenda), somente ? QStringList({"1 x 1 = 18.9"})
                                       : QStringList({"1 x 1 = 18.9", "2 x 1 = 5.49", "2 x 1 = 5.49"}));
    const QString nenhum = QString::fromUtf8("Produto Não Encontrado!");
    EXPECT_EQ(presenter->Textos(), somente ? QStringList({nenhum, nenhum}) : QStringList());
    PDV::LiberaCaixa();
  }
}

TEST_F(Pesquisa, InactiveProductsLeaveTheListUnlessShown)
{
  Executa("update produto set inativo = true where codproduto = 2");
  const int codvenda = Inicia();
  bv::db::Query& localiza = estacao->TelaVenda().LocalizaProduto;
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{QString::fromUtf8("Produto Não Encontrado!")});
  PDV::FiltraLocalizaProduto(QString::fromUtf8("Açúcar"));
  EXPECT_EQ(localiza.RecordCount(), 0) << "the look-up list leaves it out too";
  // The second product list, as the product and price look-up opens it for that product.
  bv::db::Query& lista1 = estacao->TelaVenda().ListaProduto1;
  const auto produto2 = [&lista1] {
    lista1.Close();
    lista1.ParamByName("quatrocasas").SetAsBoolean(false);
    for (const char* p : {"codigobarra", "descricao", "codalternativoa", "codalternativob", "codalternativoc"})
      lista1.ParamByName(QLatin1String(p)).SetAsString(QString());
    lista1.ParamByName("codproduto").SetAsInteger(2);
    lista1.Open();
    return lista1.RecordCount();
  };
  EXPECT_EQ(produto2(), 0) << "the second product list leaves it out too";
  presenter->vistos.clear();
  Liga("configuracao", "pdvexibeprodutoinativo");
  PDV::AtualizaListaProdutos();
  EXPECT_FALSE(PDV::PesquisaProduto("2", "ENTER"));
  EXPECT_EQ(presenter->Textos(), QStringList{"Produto Bloqueado!"});
  EXPECT_TRUE(Itens(codvenda).isEmpty());
  PDV::FiltraLocalizaProduto(QString::fromUtf8("Açúcar"));
  ASSERT_EQ(localiza.RecordCount(), 1);
  EXPECT_EQ(localiza.FieldByName("codproduto").AsInteger(), 2);
  EXPECT_EQ(produto2(), 1);
}

} // namespace

} // namespace test_pesquisa
