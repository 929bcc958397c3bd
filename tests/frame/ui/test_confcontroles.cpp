// The bound controls of the key/value settings in a real window: seven controls saved, changed by
// another till, loaded again; the check box's reading of stored texts.
#include "entities/config/Controller.Config.h"
#include "entities/config/uHelperConfig.h"
#include "frame/ui/confCheckBoxC.h"
#include "frame/ui/confEditC.h"
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace bv;

namespace {

template <class C>
C* Controle(QWidget* janela, const TConfigChave& k)
{
  auto* c = new C(janela);
  c->setObjectName(k.Nome + k.Identificador);
  c->_01_Chave = k.Chave;
  c->_02_Nome = k.Nome;
  c->_03_Identificador = k.Identificador;
  janela->layout()->addWidget(c);
  return c;
}

// The options tab of the configuration window: its seven bound controls.
struct Janela {
  Janela()
  {
    w.setLayout(new QVBoxLayout);
    seleciona = Controle<TConfCheckBoxC>(&w, cfgSelecionaPrecoProduto);
    texto1 = Controle<TConfEditC>(&w, cfgSelecionaPrecoProdutoTexto1);
    texto2 = Controle<TConfEditC>(&w, cfgSelecionaPrecoProdutoTexto2);
    texto3 = Controle<TConfEditC>(&w, cfgSelecionaPrecoProdutoTexto3);
    f8 = Controle<TConfCheckBoxC>(&w, cfgProduto3PrecosF8);
    tres = Controle<TConfCheckBoxC>(&w, cfgPrincipalPesquisaProduto3Precos);
    titulo = Controle<TConfCheckBoxC>(&w, cfgPrincipalPesquisaProduto3PrecosComTitulo);
    w.show();
  }
  TConfigFormulario Formulario()
  {
    return TConfigFormulario({seleciona, texto1, texto2, texto3, f8, tres, titulo});
  }

  QWidget w;
  TConfCheckBoxC *seleciona, *f8, *tres, *titulo;
  TConfEditC *texto1, *texto2, *texto3;
};

class ControlesConfig : public testing::Test {
protected:
  void SetUp() override
  {
    conn = bvtest::OpenConnection(bvtest::PgSchema());
    anterior = ConexaoPadrao();
    SetConexaoPadrao(conn.get());
    conn->ExecSQL(QStringLiteral("delete from config where chave = 'pdv'"));
  }
  void TearDown() override { SetConexaoPadrao(anterior); }
  int64_t Linhas()
  {
    return bvtest::Scalar(*conn, QStringLiteral("select count(*) from config where chave = 'pdv'"));
  }

  std::unique_ptr<db::Connection> conn;
  db::Connection* anterior = nullptr;
};

TEST_F(ControlesConfig, SevenControlsOfAWindowSavedChangedElsewhereAndLoaded)
{
  Janela a;
  auto fa = a.Formulario();
  fa.Carrega();
  EXPECT_FALSE(a.seleciona->isChecked());
  EXPECT_TRUE(a.texto1->text().isEmpty());

  QTest::mouseClick(a.seleciona, Qt::LeftButton, {}, QPoint(5, a.seleciona->height() / 2));
  QTest::keyClicks(a.texto1, QStringLiteral("  Varejo "));
  QTest::keyClicks(a.texto2, QStringLiteral("Atacado"));
  QTest::keyClicks(a.texto3, QStringLiteral("PMC"));
  a.titulo->setChecked(true);
  ASSERT_TRUE(a.seleciona->isChecked());
  fa.Grava();
  fa.Grava();
  EXPECT_EQ(Linhas(), 7);
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProduto), "True");
  EXPECT_EQ(LerConfigTexto(cfgProduto3PrecosF8), "False");
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1), "  Varejo ");

  // Another till changes two settings; a window opened afterwards shows them.
  conn->ExecSQL(QStringLiteral(
      "update config set conteudo = '0' where nome = 'selecionaprecoproduto' and identificador = ''"));
  conn->ExecSQL(QStringLiteral("update config set conteudo = 'Revenda' where identificador = 'texto_2'"));
  Janela b;
  auto fb = b.Formulario();
  fb.Carrega();
  EXPECT_FALSE(b.seleciona->isChecked());
  EXPECT_EQ(b.texto1->text(), "  Varejo ");
  EXPECT_EQ(b.texto2->text(), "Revenda");
  EXPECT_EQ(b.texto3->text(), "PMC");
  EXPECT_FALSE(b.f8->isChecked());
  EXPECT_FALSE(b.tres->isChecked());
  EXPECT_TRUE(b.titulo->isChecked());
}

TEST(ControleConfig, CheckBoxReadsStoredTextsEditKeepsThem)
{
  TConfCheckBoxC caixa;
  for (const char* t : {"True", "true", "1", "-1"}) {
    caixa.setChecked(false);
    caixa.SetConteudo(QString::fromUtf8(t));
    EXPECT_TRUE(caixa.isChecked()) << t;
    EXPECT_EQ(caixa.GetConteudo(), "True");
  }
  for (const char* t : {"False", "0", "", "Sim", " True"}) {
    caixa.setChecked(true);
    caixa.SetConteudo(QString::fromUtf8(t));
    EXPECT_FALSE(caixa.isChecked()) << t;
    EXPECT_EQ(caixa.GetConteudo(), "False");
  }
  TConfEditC edit;
  edit.SetConteudo(QStringLiteral(" a b "));
  EXPECT_EQ(edit.GetConteudo(), " a b ");
}

} // namespace
