// Storing the colour window's choices: the till row's list settings always, the colours and header text
// only online, the screen dressed again from what is stored.
#include "ambiente_caixa.h"
#include "support/bvTestConnection.h"

namespace test_cores {

using bvtest::sql::Executa;
using bvtest::sql::Texto;

namespace {

using Cores = bvtest::AmbienteCaixa;
// The colour's text needs no data module: the shop on the test's station.
using CoresEstacao = bvtest::EstacaoLoja;

// A standard or system colour by its name (a value two names share: the standard one), any other in "$"
// and blue, green, red.
TEST_F(CoresEstacao, AColourIsStoredByNameOrAsBlueGreenRed)
{
  const struct {
    uint32_t rgb;
    const char* texto;
  } casos[] = {{0xFF0000, "clRed"},      {0xFFFFFF, "clWhite"},   {0x000000, "clBlack"},
               {0xA6CAF0, "clSkyBlue"},  {0x0078D7, "clHighlight"}, {0xF0F0F0, "clBtnFace"}, {0x123456, "$00563412"},
               {0xFF0080FF, "$00FF8000"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(PDV::TextoDeCor(c.rgb), c.texto);
    uint32_t lido = 0;
    ASSERT_TRUE(PDV::CorDeTexto(PDV::TextoDeCor(c.rgb), lido));
    EXPECT_EQ(lido, c.rgb & 0xFFFFFF) << "read back as written";
  }
}

PDV::TEscolhaCores Escolha(const QString& tamanho)
{
  PDV::TEscolhaCores e;
  e.cores = {0xFF0000, 0xFFFFFF, 0xFFFF00, 0x6697D8, 0x000000,
             0x0000FF, 0x808080, 0xFFFFFF, 0x000080, 0x123456};
  e.corMensagens = 0x008000;
  e.tamanhoFonteValorTotal = tamanho;
  e.negritoValorTotal = true;
  e.textoCabecalho = QStringLiteral("Mercado Novo");
  return e;
}

TEST_F(Cores, TheChoicesAreStoredAndShown)
{
  const struct {
    const char* nome;
    const char* antes;
    const char* tamanho;
    const char* gravado; // the colour row afterwards
    int linhas;
  } casos[] = {
      {"an online till with its row",
       "insert into configuracaocorcaixa (corp1fundo, textocabecalho) values "
       "('clBlue', 'Mercado')",
       "", "clRed|$00D89766|$00563412|clGreen|22|true|Mercado Novo", 1},
      {"an online till without a row", "select 1", "30",
       "clRed|$00D89766|$00563412|clGreen|30|true|Mercado Novo", 1},
      {"an offline till",
       "insert into configuracaocorcaixa (corp1fundo, textocabecalho) values ('clBlue', "
       "'Mercado'); update caixa set pdvoffline = true",
       "", "clBlue|<null>|<null>|<null>|<null>|false|Mercado", 1},
  };
  const QString linha = QStringLiteral(
      "select concat_ws('|', corp1fundo, coalesce(corp2fundo, '<null>'), coalesce(corlistaproduto, "
      "'<null>'), "
      "coalesce(codfontemensagens, '<null>'), coalesce(tamanhofontevalortotal::text, '<null>'), "
      "coalesce(negritofontevalortotal::text, '<null>'), textocabecalho) from configuracaocorcaixa");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Executa("delete from configuracaocorcaixa; update caixa set pdvoffline = false, largura_codigo = null");
    Executa(QString::fromUtf8(c.antes));
    NovoModulo();
    // The window's second page edits the till row itself.
    estacao->LinhaCaixa().Edit();
    estacao->LinhaCaixa().FieldByName(QStringLiteral("largura_codigo")).SetAsInteger(14);
    PDV::GravaConfiguracaoCores(Escolha(QString::fromLatin1(c.tamanho)));
    EXPECT_EQ(Texto("select largura_codigo from caixa"), "14") << "the till row is stored in every case";
    EXPECT_EQ(Texto("select count(*) from configuracaocorcaixa"), QString::number(c.linhas));
    EXPECT_EQ(Texto(linha), QString::fromUtf8(c.gravado));
    // The screen shows what the row holds now.
    const TConfiguracaoTela& t = tela.configuracao;
    EXPECT_EQ(t.larguras[1], 14);
    EXPECT_EQ(t.textoCabecalho, QString::fromUtf8(c.gravado).section(u'|', 6));
  }
}

// Each of the ten colour choices goes to its own column and comes back to its own place on the screen; the
// messages' colour, the size, "Negrito" off and the header text go to theirs.
TEST_F(Cores, EachChoiceGoesToItsOwnColumnAndPlace)
{
  Executa("delete from configuracaocorcaixa; update caixa set pdvoffline = false");
  NovoModulo();
  PDV::TEscolhaCores e;
  for (uint32_t i = 0; i < e.cores.size(); ++i)
    e.cores[i] = i + 1; // 0x000001 .. 0x00000A, stored 00BBGGRR
  e.corMensagens = 0x0B;
  e.tamanhoFonteValorTotal = QStringLiteral("15");
  e.negritoValorTotal = false;
  e.textoCabecalho = QStringLiteral("Loja");
  PDV::GravaConfiguracaoCores(e);
  EXPECT_EQ(Texto("select concat_ws('|', corp1fundo, corp1titulo, corp1menu, corp2fundo, corp2titulo, corp2campo, "
                  "corp3fundo, corp3menu, corpesquisaproduto, corlistaproduto, codfontemensagens, "
                  "tamanhofontevalortotal, negritofontevalortotal, textocabecalho) from configuracaocorcaixa"),
            QStringLiteral("$00010000|$00020000|$00030000|$00040000|$00050000|$00060000|$00070000|$00080000|"
                           "$00090000|$000A0000|$000B0000|15|f|Loja"));
  const TConfiguracaoTela& t = tela.configuracao;
  const TConfiguracaoTela::Cor TConfiguracaoTela::* lugares[] = {
      &TConfiguracaoTela::p1Fundo, &TConfiguracaoTela::p1Titulo, &TConfiguracaoTela::p1Menu,
      &TConfiguracaoTela::p2Fundo, &TConfiguracaoTela::p2Titulo, &TConfiguracaoTela::p2Campo,
      &TConfiguracaoTela::p3Fundo, &TConfiguracaoTela::p3Menu, &TConfiguracaoTela::pesquisaProduto,
      &TConfiguracaoTela::listaProduto};
  for (size_t i = 0; i < std::size(lugares); ++i) {
    EXPECT_TRUE((t.*lugares[i]).definida) << i;
    EXPECT_EQ((t.*lugares[i]).rgb, uint32_t(i + 1)) << i;
  }
  EXPECT_EQ(t.textoCabecalho, QStringLiteral("Loja"));
}

// Online, the till row is read again once the colours are stored: the screen shows what another station
// stored in it since this one read it. On the data module's own station, whose record follows its dataset.
class CoresModulo : public bvtest::AmbienteCaixa {
protected:
  CoresModulo() : AmbienteCaixa(Posto::Modulo) {}
};

TEST_F(CoresModulo, AnOnlineSaveRereadsTheTillRow)
{
  Executa("delete from configuracaocorcaixa; update caixa set pdvoffline = false, largura_total = 5");
  ASSERT_EQ(bv::pdv::Estacao().Caixa(true).Largura_Total, 5);
  Executa("update caixa set largura_total = 17");
  PDV::GravaConfiguracaoCores(Escolha(QString()));
  EXPECT_EQ(tela.configuracao.larguras[6], 17);
}

TEST_F(Cores, ASizeThatIsNoNumberStoresNoColour)
{
  Executa("insert into configuracaocorcaixa (corp1fundo, textocabecalho) values ('clBlue', 'Mercado')");
  EXPECT_ANY_THROW(PDV::GravaConfiguracaoCores(Escolha(QStringLiteral("grande"))));
  EXPECT_EQ(Texto("select corp1fundo || textocabecalho from configuracaocorcaixa"), "clBlueMercado");
}

} // namespace

} // namespace test_cores
