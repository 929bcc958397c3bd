// The observation text of order and delivery items: note, options and add-ons in both layouts.
#include "BancoPedido.h"
#include "entities/order/DTO.ProdutoEntrega.h"
#include "entities/order/DTO.ProdutoPedido.h"

#include <QStringList>

namespace test_observacao {

namespace {

using bvtest::Executa;

// One case's input, with the note and the add-on descriptions as UTF-8 text. An add-on is a
// quantity and its description, so {0.5, "PÃO Extra"} is expected back as "0,5 pÃo extra".
struct Item {
  const char* obs;
  QStringList opcoes;
  QList<std::pair<double, const char*>> acrescimos;
};

// Works for any item type that has Observacoes, Opcoes and Acrescimos, which is how both tests
// share it. It appends to the two lists and never clears them, so every case needs a newly built
// item.
template <typename T>
void Preenche(T& e, const Item& i)
{
  e.Observacoes = QString::fromUtf8(i.obs);
  for (const QString& o : i.opcoes) {
    // The list receives the option as a moved unique_ptr, so op must not be used after Add.
    auto op = std::make_unique<TOpcoesItens>();
    op->Descricao = o;
    e.Opcoes.Add(std::move(op));
  }
  for (const auto& [qtd, desc] : i.acrescimos) {
    auto a = std::make_unique<TAcrescimo>();
    a->Quantidade = qtd;
    a->Descricao = QString::fromUtf8(desc);
    e.Acrescimos.Add(std::move(a));
  }
}

TEST(ObservacaoPedido, NoteOptionsAndAddOnsInBothLayouts)
{
  const struct {
    const char* nome;
    Item item;
    const char* titulo;
    const char* umaLinha;
    const char* quebrada;
  } casos[] = {
      {"vazio", {"", {}, {}}, "", "", ""},
      {"nota em branco", {"   ", {}, {}}, "", "", ""},
      {"nota como gravada", {" sem sal ", {}, {}}, "", "OBS:  sem sal ", "OBS:  sem sal \r\n"},
      {"opções vazias", {"", {"", ""}, {}}, "", "", "OPÇÕES: \r\n        \r\n        \r\n"},
      // The separator follows a text already built, even before an empty description.
      {"opção vazia depois de outra", {"", {"Sem gelo", ""}, {}}, "", "OPÇÕES: Sem gelo, ",
       "OPÇÕES: \r\n        Sem gelo\r\n        \r\n"},
      {"título em branco", {"", {}, {{2, "BACON"}}}, "  ", "ACRESC: 2 bacon", "ACRESC:\r\n        2 bacon\r\n"},
      {"título próprio, maiúsculas acentuadas", {"", {}, {{0.5, "PÃO Extra"}}}, "Extras:", "Extras: 0,5 pÃo extra",
       "Extras:\r\n        0,5 pÃo extra\r\n"},
      {"título e descrição como gravados", {"", {}, {{1, " Ovo "}}}, " Extras ", " Extras  1  ovo ",
       " Extras \r\n        1  ovo \r\n"},
      // Both ends of A to Z lowered; the characters just outside them kept.
      {"de A a Z", {"", {}, {{3, "ZEBRA@[Z"}}}, "", "ACRESC: 3 zebra@[z", "ACRESC:\r\n        3 zebra@[z\r\n"},
      {"três seções",
       {"sem sal", {" Mal passado ", "Sem gelo"}, {{1, "Ovo"}}},
       "",
       "OBS: sem sal\r\nOPÇÕES:  Mal passado , Sem gelo\r\nACRESC: 1 ovo",
       "OBS: sem sal\r\nOPÇÕES: \r\n        Mal passado\r\n        Sem gelo\r\nACRESC:\r\n        1 ovo\r\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    TProdutoPedido p;
    Preenche(p, caso.item);
    // With false the sections are joined by \r\n and nothing follows the last one: the
    // three-section case holds two breaks. A heading of blanks only falls back to "ACRESC:".
    EXPECT_EQ(p.GetObs(QString::fromUtf8(caso.titulo), false), QString::fromUtf8(caso.umaLinha));
    // With true every line ends in \r\n and options are trimmed behind eight blanks, so " Mal
    // passado " loses its outer blanks. Add-on descriptions keep theirs: " Ovo " gives "1  ovo ".
    EXPECT_EQ(p.GetObs(QString::fromUtf8(caso.titulo), true), QString::fromUtf8(caso.quebrada));
  }
}

class ObservacaoEntrega : public BancoPedido {};

TEST_F(ObservacaoEntrega, EveryLineEndsWithALineBreakAsTheSettingsSay)
{
  const struct {
    const char* nome;
    Item item;
    const char* titulo;
    bool quebra;
    const char* esperado;
  } casos[] = {
      {"vazio", {"", {}, {}}, "", false, ""},
      {"nota e dois acréscimos", {"portão", {}, {{1, "Queijo"}, {2, "BACON"}}}, "", false,
       "OBS: portão\r\nACRESC: 1 queijo, 2 bacon\r\n"},
      {"primeira opção vazia", {"", {"", " Sem gelo"}, {}}, "", false, "OPÇÕES:  Sem gelo\r\n"},
      {"opções aparadas na quebra", {"", {" Sem gelo "}, {}}, "", true, "OPÇÕES: \r\n        Sem gelo\r\n"},
      {"título de brancos", {"", {}, {{1, "Ovo"}}}, "   ", true, "ACRESC:\r\n        1 ovo\r\n"},
      {"título próprio", {"", {}, {{1, "Ovo"}}}, "Adicionais", false, "Adicionais 1 ovo\r\n"},
      // A note of blanks is left out; the heading is used as stored, its blanks kept.
      {"nota em branco, título com brancos", {"   ", {"Sem gelo"}, {{0.5, "ÁGUA"}}}, " Extras ", false,
       "OPÇÕES: Sem gelo\r\n Extras  0,5 Água\r\n"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    // GetObsComAcrescimo takes no arguments; heading and layout come from this table, so the
    // settings must be written before the call. The update has no key and reaches every row.
    Executa(*c, QStringLiteral("update configuracao2 set identificacaoacrescimo = :titulo, rest_quebrarlinhaobsitens = :quebra"),
            {{"titulo", caso.titulo}, {"quebra", caso.quebra}});
    TProdutoEntrega e;
    Preenche(e, caso.item);
    // Here the one-line layout also ends its last section with \r\n, unlike GetObs with false. An
    // empty first option adds no separator: {"", " Sem gelo"} gives "OPÇÕES:  Sem gelo", one blank
    // from the label and one from the option.
    EXPECT_EQ(e.GetObsComAcrescimo(), QString::fromUtf8(caso.esperado));
  }
}

} // namespace

} // namespace test_observacao
