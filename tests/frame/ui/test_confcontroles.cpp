// The bound controls of the key/value settings in a real window: seven controls on two tabs saved,
// changed by another till, loaded again; a window whose filling failed is not saved; the check box's
// reading of stored texts.
#include "entities/config/Controller.Config.h"
#include "entities/config/uHelperConfig.h"
#include "frame/uCarregando.h"
#include "frame/ui/confCheckBoxC.h"
#include "frame/ui/confEditC.h"
#include "frame/ui/uConfigFormulario.h"
#include "persistence/bvConexao.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace test_confcontroles {

using namespace bv;

namespace {

template <class C>
C* Controle(QWidget* pagina, const TConfigChave& k)
{
  auto* c = new C(pagina);
  c->setObjectName(k.Nome + k.Identificador);
  IconfComponenteC& ligado = *c; // the key parts through the binding's own setters
  ligado.Set_01_Chave(k.Chave);
  ligado.Set_02_Nome(k.Nome);
  ligado.Set_03_Identificador(k.Identificador);
  pagina->layout()->addWidget(c);
  return c;
}

QWidget* Pagina(QTabWidget* abas, const QString& titulo)
{
  auto* p = new QWidget;
  p->setLayout(new QVBoxLayout);
  abas->addTab(p, titulo);
  return p;
}

// The options tab of the configuration window: its seven bound controls, here over two tabs.
struct Janela {
  Janela()
  {
    w.setLayout(new QVBoxLayout);
    auto* abas = new QTabWidget(&w);
    w.layout()->addWidget(abas);
    QWidget* um = Pagina(abas, QStringLiteral("Opções - 07"));
    QWidget* dois = Pagina(abas, QStringLiteral("Pesquisa"));
    seleciona = Controle<TConfCheckBoxC>(um, cfgSelecionaPrecoProduto);
    texto1 = Controle<TConfEditC>(um, cfgSelecionaPrecoProdutoTexto1);
    texto2 = Controle<TConfEditC>(um, cfgSelecionaPrecoProdutoTexto2);
    texto3 = Controle<TConfEditC>(um, cfgSelecionaPrecoProdutoTexto3);
    f8 = Controle<TConfCheckBoxC>(dois, cfgProduto3PrecosF8);
    tres = Controle<TConfCheckBoxC>(dois, cfgPrincipalPesquisaProduto3Precos);
    titulo = Controle<TConfCheckBoxC>(dois, cfgPrincipalPesquisaProduto3PrecosComTitulo);
    w.show();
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
  CarregaConfiguracoesFormulario(&a.w);
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  EXPECT_FALSE(a.seleciona->isChecked());
  EXPECT_TRUE(a.texto1->text().isEmpty());

  QTest::mouseClick(a.seleciona, Qt::LeftButton, {}, QPoint(5, a.seleciona->height() / 2));
  QTest::keyClicks(a.texto1, QStringLiteral("  Varejo "));
  QTest::keyClicks(a.texto2, QStringLiteral("Atacado"));
  QTest::keyClicks(a.texto3, QStringLiteral("PMC"));
  a.titulo->setChecked(true);
  ASSERT_TRUE(a.seleciona->isChecked());
  GravaConfiguracoesFormulario(&a.w);
  GravaConfiguracoesFormulario(&a.w);
  EXPECT_EQ(Linhas(), 7);
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProduto), "True");
  EXPECT_EQ(LerConfigTexto(cfgProduto3PrecosF8), "False");
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1), "  Varejo ");

  // Another till changes two settings; a window opened afterwards shows them.
  conn->ExecSQL(QStringLiteral(
      "update config set conteudo = '0' where nome = 'selecionaprecoproduto' and identificador = ''"));
  conn->ExecSQL(QStringLiteral("update config set conteudo = 'Revenda' where identificador = 'texto_2'"));
  Janela b;
  CarregaConfiguracoesFormulario(&b.w);
  EXPECT_FALSE(b.seleciona->isChecked());
  EXPECT_EQ(b.texto1->text(), "  Varejo ");
  EXPECT_EQ(b.texto2->text(), "Revenda");
  EXPECT_EQ(b.texto3->text(), "PMC");
  EXPECT_FALSE(b.f8->isChecked());
  EXPECT_FALSE(b.tres->isChecked());
  EXPECT_TRUE(b.titulo->isChecked());
}

// A save that fails at one control keeps the controls the walk saved before it, writes none after it and
// takes the loading window away.
TEST_F(ControlesConfig, ASaveThatFailsHalfWayKeepsTheControlsBeforeIt)
{
  conn->ExecSQL(QStringLiteral(
      "create function recusa_texto_1() returns trigger language plpgsql as $$ begin "
      "if new.identificador = 'texto_1' then raise exception 'recusado'; end if; return new; end $$; "
      "create trigger tg_recusa_texto_1 before insert or update on config for each row "
      "execute function recusa_texto_1()"));
  Janela a;
  CarregaConfiguracoesFormulario(&a.w);
  a.seleciona->setChecked(true);
  a.texto1->setText(QStringLiteral("Varejo"));
  a.texto3->setText(QStringLiteral("PMC"));
  a.titulo->setChecked(true);
  EXPECT_ANY_THROW(GravaConfiguracoesFormulario(&a.w));
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  conn->ExecSQL(QStringLiteral("drop trigger tg_recusa_texto_1 on config; drop function recusa_texto_1()"));
  // The walk's order: the window's controls as it owns them.
  QStringList antes, depois;
  bool passou = false;
  for (QObject* o : a.w.findChildren<QObject*>()) {
    auto* c = dynamic_cast<IconfComponenteC*>(o);
    if (!c) continue;
    const QString chave = c->Get_02_Nome() + u'/' + c->Get_03_Identificador();
    if (c->Get_03_Identificador() == u"texto_1") passou = true;
    (passou ? depois : antes) << chave;
  }
  ASSERT_EQ(antes.size() + depois.size(), 7);
  ASSERT_FALSE(antes.isEmpty());
  const QStringList gravadas = bvtest::Coluna(
      *conn, QStringLiteral("select nome || '/' || identificador from config where chave = 'pdv' order by codconfig"));
  EXPECT_EQ(gravadas, antes);
  EXPECT_GE(depois.size(), 2); // controls after the failing one, none of them saved
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1), "");
}

TEST_F(ControlesConfig, AWindowWhoseFillingFailedIsNotSaved)
{
  Janela a;
  CarregaConfiguracoesFormulario(&a.w);
  a.texto1->setText(QStringLiteral("guardado"));
  GravaConfiguracoesFormulario(&a.w);

  // The store cannot be read: the window keeps what its controls hold and refuses to save it.
  auto fora = bvtest::OpenConnection(bvtest::PgSchema(), false);
  fora->SetPort(1);
  SetConexaoPadrao(fora.get());
  Janela b;
  EXPECT_ANY_THROW(CarregaConfiguracoesFormulario(&b.w));
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  SetConexaoPadrao(conn.get());
  EXPECT_ANY_THROW(GravaConfiguracoesFormulario(&b.w));
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1), "guardado");
  EXPECT_EQ(Linhas(), 7);
}

// Two edits bound to one row show its value; the later one in the window is what is saved. An empty value
// is shown and saved back as it is.
TEST_F(ControlesConfig, TwoEditsOfOneRowShowItAndTheLaterOneIsSaved)
{
  for (const auto& [k, v] : {std::pair{cfgSelecionaPrecoProdutoTexto1, QStringLiteral("Varejo")},
                              std::pair{cfgSelecionaPrecoProdutoTexto2, QString()}})
    TController_Config::SetConfigConteudo(0, k.Chave, k.Nome, k.Identificador, v);
  QWidget w;
  w.setLayout(new QVBoxLayout);
  auto* primeiro = Controle<TConfEditC>(&w, cfgSelecionaPrecoProdutoTexto1);
  auto* segundo = Controle<TConfEditC>(&w, cfgSelecionaPrecoProdutoTexto1);
  auto* vazio = Controle<TConfEditC>(&w, cfgSelecionaPrecoProdutoTexto2);
  vazio->setText(QStringLiteral("antes"));
  CarregaConfiguracoesFormulario(&w);
  EXPECT_EQ(primeiro->text(), "Varejo");
  EXPECT_EQ(segundo->text(), "Varejo");
  EXPECT_EQ(vazio->text(), "");
  primeiro->setText(QStringLiteral("um"));
  segundo->setText(QStringLiteral("dois"));
  GravaConfiguracoesFormulario(&w);
  EXPECT_EQ(LerConfigTexto(cfgSelecionaPrecoProdutoTexto1), "dois");
  EXPECT_EQ(bvtest::Scalar(*conn, QStringLiteral("select count(*) from config where chave = 'pdv' and "
                                                 "identificador = 'texto_2' and conteudo = ''")),
            1);
}

// A bound control of the test's own: it notes whether the loading window is up whenever it is filled or read.
class ControleEspiao final : public QWidget, public IconfComponenteC {
public:
  using QWidget::QWidget;
  void SetConteudo(const QString& valor) override
  {
    valor_ = valor;
    vistos << QStringLiteral("carrega ") + Indicador();
  }
  QString GetConteudo() const override
  {
    vistos << QStringLiteral("grava ") + Indicador();
    return valor_;
  }
  QString Get_01_Chave() const override { return QStringLiteral("pdv"); }
  QString Get_02_Nome() const override { return QStringLiteral("espiao"); }
  QString Get_03_Identificador() const override { return {}; }
  void Set_01_Chave(const QString&) override {}
  void Set_02_Nome(const QString&) override {}
  void Set_03_Identificador(const QString&) override {}
  mutable QStringList vistos;

private:
  static QString Indicador()
  {
    return bv::app::GetIndicadorCarregando()->Existe() ? QStringLiteral("sob") : QStringLiteral("sem");
  }
  QString valor_;
};

// Filling and saving run under the loading window, which is gone afterwards; any bound control of the
// window takes part, and one the window does not own is left alone.
TEST_F(ControlesConfig, FillingAndSavingRunUnderTheLoadingWindow)
{
  QWidget w;
  auto* espiao = new ControleEspiao(&w);
  QWidget outra;
  auto* alheio = new ControleEspiao(&outra);
  CarregaConfiguracoesFormulario(&w);
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  GravaConfiguracoesFormulario(&w);
  EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
  EXPECT_EQ(espiao->vistos, (QStringList{"carrega sob", "grava sob"}));
  EXPECT_TRUE(alheio->vistos.isEmpty());
  EXPECT_EQ(Linhas(), 1);
}

// Entering a bound control bolds its caption label, leaving gives the label its own style back (here a
// mandatory field's bold and underlined); _OnEnter and _OnExit fire after that, with the control as sender.
// A control with no label and no events (as the configuration window places them) is entered and left too.
TEST(ControleConfig, EnteringBoldsTheTitleAndLeavingGivesItsStyleBackThenEachEventFires)
{
  QWidget w;
  w.setLayout(new QVBoxLayout);
  auto* edit = new TConfEditC(&w);
  auto* caixa = new TConfCheckBoxC(&w);
  auto* solto = new TConfEditC(&w);
  auto* outro = new QLineEdit(&w);
  for (QWidget* c : {static_cast<QWidget*>(edit), static_cast<QWidget*>(caixa), static_cast<QWidget*>(solto),
                     static_cast<QWidget*>(outro)})
    w.layout()->addWidget(c);
  QStringList eventos;
  const auto liga = [&](auto* c, const char* nome) {
    auto* titulo = new QLabel(QString::fromLatin1(nome), &w);
    QFont f = titulo->font();
    f.setBold(true);
    f.setUnderline(true);
    titulo->setFont(f);
    c->_Titulo = titulo;
    const auto estilo = [titulo] {
      return QString::fromLatin1(titulo->font().bold() ? "negrito" : "normal") +
             (titulo->font().underline() ? QStringLiteral("+sublinhado") : QString());
    };
    c->_OnEnter = [&eventos, c, nome, estilo](QObject* s) {
      eventos << QStringLiteral("entra %1 %2 %3").arg(QLatin1String(nome), estilo()).arg(s == c);
    };
    c->_OnExit = [&eventos, c, nome, estilo](QObject* s) {
      eventos << QStringLiteral("sai %1 %2 %3").arg(QLatin1String(nome), estilo()).arg(s == c);
    };
  };
  liga(edit, "edit");
  liga(caixa, "caixa");
  w.show();
  QApplication::setActiveWindow(&w);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  edit->setFocus();
  ASSERT_TRUE(edit->hasFocus());
  QTest::keyClick(edit, Qt::Key_Tab);
  ASSERT_TRUE(caixa->hasFocus());
  QTest::keyClick(caixa, Qt::Key_Tab);
  ASSERT_TRUE(solto->hasFocus());
  QTest::keyClicks(solto, QStringLiteral("sem titulo"));
  QTest::keyClick(solto, Qt::Key_Tab);
  ASSERT_TRUE(outro->hasFocus());
  EXPECT_EQ(solto->GetConteudo(), QStringLiteral("sem titulo"));
  EXPECT_EQ(eventos, (QStringList{"entra edit negrito 1", "sai edit negrito+sublinhado 1", "entra caixa negrito 1",
                                  "sai caixa negrito+sublinhado 1"}));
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

} // namespace test_confcontroles
