// The combined product look-up over its settings and inputs, the code of a typed text, and the
// classification codes of a sale's products.
#include "entities/product/Controller.Produto.h"
#include "entities/product/RegistroProduct.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <functional>

namespace test_localizaproduto {

using CP = TController_Produto;

namespace {

using bvtest::Executa;

TEST(CodigoDoTexto, DecimalOrPrefixedHexadecimalDigitsMakeAProductCode)
{
  const struct {
    const char* texto;
    int32_t codigo;
  } casos[] = {
      {"42", 42},          {"  42", 42},      {"+42", 42},         {"-5", -5},     {"42 ", 0},
      {"4 2", 0},          {"$2A", 42},       {"0x2A", 42},        {"x2A", 42},    {"X2a", 42},
      {"0X2a", 42},        {" -$2A", -42},    {"+0x10", 16},       {"$", 0},       {"0x", 0},
      {"$2G", 0},          {"2A", 0},         {"$ 2A", 0},         {"$7FFFFFFF", 2147483647},
      {"$80000000", 0},    {"-$80000000", INT32_MIN},              {"0x1FFFFFFFF", 0}, {"abc", 0},
      {"", 0},             {"-", 0},          {"2147483647", 2147483647}, {"2147483648", 0},
      {"-2147483648", INT32_MIN},             {"7891000100103", 0}, {"1e3", 0},    {"12.0", 0},
      {"012", 12},
  };
  for (const auto& k : casos)
    EXPECT_EQ(CP::CodigoDoTexto(QString::fromLatin1(k.texto)), k.codigo) << k.texto;
}

class Localiza : public ::testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesProduct();
    c = bvtest::OpenConnection(bvtest::PgSchema());
    for (const char* t : {"produto", "grupo", "codigobarra", "configuracao", "produtovenda"})
      Executa(*c, QStringLiteral("delete from ") + QString::fromLatin1(t));
    Executa(*c, QStringLiteral("insert into grupo (codgrupo, descricao) values (1, 'Geral')"));
    Executa(*c, QStringLiteral(
        "insert into produto (codproduto, descricao, codgrupo, inativo, codalternativoa, codalternativob, "
        "codalternativoc) values "
        "(42, 'Feijão preto', 1, false, 'A-42', '', ''), "
        "(12, 'Sabão em pó', 1, true, '', '', 'INAT'), "
        "(30, 'Arroz tipo 12', 1, false, 'REF1', 'B1', 'C1'), "
        "(31, 'Açúcar 7891/234', 1, false, '7891/234', '', ''), "
        "(32, 'Café', 1, false, '', 'COD;B', 'CODC'), "
        "(33, 'Sem grupo', 99, false, 'SG', '', ''), "
        "(2147483, 'Código grande', 1, false, '', '', ''), "
        "(34, 'Código A longo', 1, false, 'ABCDEFGHIJKLMNOPQRSTUVWXY', '', '')"));
    Executa(*c, QStringLiteral("insert into codigobarra (codproduto, codigobarra) values (30, '7891000100103'), "
                        "(0, 'REF1'), (999, 'A-42'), (42, '00000042'), (12, '7891;234'), (31, '78/91/234')"));
  }
  static QString L(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
  void Config(bool a, bool b, bool c_, bool ref, bool troca)
  {
    Executa(*c, QStringLiteral("delete from configuracao"));
    Executa(*c, QStringLiteral("insert into configuracao (exibircodalternativoa, exibircodalternativob, "
                        "exibircodalternativoc, perquisarporreferencia, trocarcaractereespecialcodigobarra) "
                        "values (:p1, :p2, :p3, :p4, :p5)"), {{"p1", L(a)}, {"p2", L(b)}, {"p3", L(c_)}, {"p4", L(ref)}, {"p5", L(troca)}});
  }
  std::unique_ptr<bv::db::Connection> c;
};

TEST_F(Localiza, ResolvesInTheOrderTheSettingsGive)
{
  // Product 1, the lowest code that counts as found, with a bar code.
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, codgrupo) values (1, 'Leite', 1); "
                             "insert into codigobarra (codproduto, codigobarra) values (1, '7890000000017')"));
  enum : uint8_t { A = 1, B = 2, C = 4, REF = 8, TROCA = 16, SEMLINHA = 32, NULOS = 64 };
  const struct {
    int cfg;
    const char* texto;
    int32_t esperado;
  } casos[] = {
      {0, "42", 42},                   // product code
      {0, "  42", 42},                 // leading blanks still convert
      {0, "12", 12},                   // inactive products are found
      {REF, "sab", 12},                // ... by description
      {C, "INAT", 12},                 // ... and by an alternative code
      {REF, "12", 30},                 // description first: "Arroz tipo 12"
      {REF, "arroz", 30},              // case-insensitive description
      {REF, "arroz%12", 30},           // the text is a pattern: "%" and "_" keep their meaning
      {REF, "sab_o", 12},
      {0, "7891000100103", 30},        // EAN-13: not a code, found by bar code
      {0, "00000042", 42},             // digits within range: tried as code 42 first
      {0, "42 ", 0},                   // trailing blank: no code, no bar code, no alternatives
      {0, "0", 0},                     {0, "-5", 0}, {0, "abc", 0},
      {0, "$2A", 42},                  // hexadecimal codes
      {0, "0x2A", 42},
      {0, "REF1", 0},                  // bar code without product; code A off
      {A, "REF1", 30},                 // ... falls through to code A
      {A, "A-42", 42},                 // bar code of a missing product falls through to code A
      {B, "B1", 30},                   {C, "C1", 30},
      {A, "B1", 0},                    // B off
      {A | B | C, "CODC", 32},
      {A | B | C, "1", 1},             // product 1 by code, the later searches finding none
      {A | B | C, "7890000000017", 1}, // ... and by bar code
      {A, "SG", 0},                    // a product without its group is never found
      {0, "7891;234", 12},             // semicolon kept: bar code 7891;234
      {TROCA | A, "7891;234", 31},     // swapped to 7891/234 in every step
      {TROCA | REF, "7891;234", 31},   // ... the description search too
      {TROCA | B, "COD;B", 0},         // swapped, so B "COD;B" no longer matches
      {TROCA, "78;91;234", 31},        // every semicolon swapped
      {B, "COD;B", 32},
      {A | B | C | REF | TROCA, "   ", 0}, // blanks only
      {A | B | C | REF | TROCA, "", 0},
      {SEMLINHA, "REF1", 0},           // no settings row: all off
      {SEMLINHA, "42", 42},
      {NULOS, "REF1", 0},              // settings left null: off
      {NULOS, "sab", 0},
      {NULOS, "42", 42},
      {A, "ABCDEFGHIJKLMNOPQRSTUVWXY", 34},  // code A as long as its column
      {A, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 0},  // longer: never the code of its first 25 characters
  };
  for (const auto& k : casos) {
    if (k.cfg & (SEMLINHA | NULOS))
      Executa(*c, QStringLiteral("delete from configuracao"));
    if (k.cfg & NULOS)
      Executa(*c, QStringLiteral("insert into configuracao (exibircodalternativoa, exibircodalternativob, "
                                 "exibircodalternativoc, perquisarporreferencia, trocarcaractereespecialcodigobarra) "
                                 "values (null, null, null, null, null)"));
    else if (!(k.cfg & SEMLINHA))
      Config(k.cfg & A, k.cfg & B, k.cfg & C, k.cfg & REF, k.cfg & TROCA);
    auto p = CP::LocalizaProduto(QString::fromLatin1(k.texto), c.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Codproduto, k.esperado) << k.cfg << " '" << k.texto << "'";
  }

  // A blank text reads the settings and no product.
  Config(true, true, true, true, true);
  QStringList comandos;
  bvtest::IdasAoBanco([&] { CP::LocalizaProduto(QStringLiteral(" \t\x01\x1f "), c.get()); }, &comandos);
  ASSERT_FALSE(comandos.isEmpty());
  for (const QString& t : comandos)
    EXPECT_FALSE(t.contains(QLatin1String("from produto"), Qt::CaseInsensitive) ||
                 t.contains(QLatin1String("from codigobarra"), Qt::CaseInsensitive))
        << t.toStdString();

  // Two products under one code A: one of them answers, neither is taken for "not found".
  Executa(*c, QStringLiteral("insert into produto (codproduto, descricao, codgrupo, codalternativoa) values "
                             "(35, 'Duplo um', 1, 'DUP'), (36, 'Duplo dois', 1, 'DUP')"));
  Config(true, false, false, false, false);
  const int32_t duplo = CP::LocalizaProduto(QStringLiteral("DUP"), c.get())->Codproduto;
  EXPECT_TRUE(duplo == 35 || duplo == 36) << duplo;
}

TEST_F(Localiza, SearchesInTurnUntilTheFirstSuccessAndOnlyWhereTheSettingsAllow)
{
  // What each statement of the look-up reads, in the order sent.
  auto passos = [&](const char* texto) {
    QStringList textos;
    bvtest::IdasAoBanco([&] { CP::LocalizaProduto(QString::fromLatin1(texto), c.get()); }, &textos);
    QStringList r;
    // A statement's first run sends its preparation ahead of it.
    for (qsizetype i = 0; i < textos.size(); ++i) {
      if (i > 0 && textos[i] == textos[i - 1]) continue;
      const QString s = textos[i].toLower();
      if (s.contains(u"from configuracao")) r << QStringLiteral("config");
      else if (s.contains(u"from codigobarra")) r << QStringLiteral("barra");
      else if (s.contains(u"from produto")) {
        const QString onde = s.mid(s.lastIndexOf(u" where "));
        for (const char* col : {"descricao", "codalternativoa", "codalternativob", "codalternativoc", "codproduto"})
          if (onde.contains(QLatin1String(col))) {
            r << QLatin1String(col) + (onde.contains(u" limit ") ? QStringLiteral(" limit") : QString());
            break;
          }
      }
    }
    return r.join(u',').toStdString();
  };
  Config(true, true, true, true, false);
  EXPECT_EQ(passos("NADA"), "config,descricao limit,codproduto,barra,codalternativoa,codalternativob,codalternativoc");
  // A bar code of a missing product: its product is asked for, then the alternative codes.
  EXPECT_EQ(passos("A-42"), "config,descricao limit,codproduto,barra,codproduto,codalternativoa");
  EXPECT_EQ(passos("sab"), "config,descricao limit");
  EXPECT_EQ(passos("B1"), "config,descricao limit,codproduto,barra,codalternativoa,codalternativob");
  Config(false, false, false, false, false);
  EXPECT_EQ(passos("NADA"), "config,codproduto,barra");
  EXPECT_EQ(passos("42"), "config,codproduto");
  EXPECT_EQ(passos("7891000100103"), "config,codproduto,barra,codproduto");
}

TEST_F(Localiza, ADescriptionLongerThanItsColumnStillMatchesWhereTheOperatorAllows)
{
  const QString longo = QStringLiteral("X").repeated(60);
  EXPECT_EQ(CP::GetPorDescricao(longo, bv::twIgual, c.get())->Codproduto, 0);
  EXPECT_EQ(CP::GetPorDescricao(longo, bv::twLikeAll, c.get())->Codproduto, 0);
  // A pattern longer than the column may still match a shorter description, and "<>" matches any other.
  EXPECT_EQ(CP::GetPorDescricao(QStringLiteral("Feij") + QStringLiteral("%").repeated(60), bv::twLikeAll, c.get())
                ->Codproduto,
            42);
  EXPECT_GT(CP::GetPorDescricao(longo, bv::twDiferente, c.get())->Codproduto, 0);
}

// A failing database reaches the caller with its message: no look-up passes it off as "nothing found".
TEST_F(Localiza, AFailingLookUpReachesTheCaller)
{
  Config(true, true, true, true, false);
  struct SemProduto {
    bv::db::Connection& c;
    explicit SemProduto(bv::db::Connection& c) : c(c)
    {
      Executa(c, QStringLiteral("alter table produto rename to produto_fora"));
    }
    ~SemProduto() { Executa(c, QStringLiteral("alter table produto_fora rename to produto")); }
  };
  const std::function<void()> leituras[] = {
      [&] { CP::LocalizaProduto(QStringLiteral("42"), c.get()); },
      [&] { CP::GetCClassTribVenda(7, c.get()); },
  };
  SemProduto fora(*c);
  for (const auto& le : leituras) {
    try {
      le();
      ADD_FAILURE() << "a failing look-up answered";
    } catch (const std::exception& e) {
      EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("produto"))) << e.what();
    }
  }
}

TEST_F(Localiza, TheClassificationCodesOfASaleAreTrimmedAndOncePerProduct)
{
  Executa(*c, QStringLiteral("update produto set cclasstrib_nfe = E' \\x01000001\\x1f ', cclasstrib_nfce = E'\\t\\x01200032\\x1f ' where "
                      "codproduto = 42"));
  // A row without classification (as written before products took their NCM's default).
  Executa(*c, QStringLiteral("alter table produto disable trigger tg_produto_cclasstrib; "
                             "update produto set cclasstrib_nfe = null, cclasstrib_nfce = null where codproduto = 30; "
                             "alter table produto enable trigger tg_produto_cclasstrib"));
  Executa(*c, QStringLiteral("insert into produtovenda (codvenda, codproduto) values (7, 42), (7, 42), (7, 30), "
                      "(8, 12)"));
  const auto r = CP::GetCClassTribVenda(7, c.get());
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r.value(42).Nfe, u"000001");
  EXPECT_EQ(r.value(42).Nfce, u"200032");
  EXPECT_TRUE(r.value(30).Nfe.isEmpty());
  EXPECT_TRUE(r.value(30).Nfce.isEmpty());
  EXPECT_TRUE(CP::GetCClassTribVenda(404, c.get()).isEmpty());
  EXPECT_EQ(bvtest::ComandoExecutado([&] { CP::GetCClassTribVenda(7, c.get()); }, QStringLiteral("cclasstrib_nfe")),
            QStringLiteral("select distinct p.codproduto,        coalesce(p.cclasstrib_nfe, '')  as cclasstrib_nfe,  "
                           "      coalesce(p.cclasstrib_nfce, '') as cclasstrib_nfce from produtovenda pv inner join "
                           "produto p on p.codproduto = pv.codproduto where pv.codvenda = :codvenda"));
  // A cancelled item's product is listed too.
  Executa(*c, QStringLiteral("insert into produtovenda (codvenda, codproduto, statusatualizado) values (8, 31, true)"));
  const auto comCancelado = CP::GetCClassTribVenda(8, c.get());
  EXPECT_EQ(comCancelado.size(), 2);
  EXPECT_TRUE(comCancelado.contains(31));
}

} // namespace

} // namespace test_localizaproduto
