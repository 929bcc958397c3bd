// The data-access object with two writers on one row, under faults, with texts the servers read in their
// own way (backslashes, surrogate pairs); the query pool when a connection changes threads.
#include "ProdutoTeste.h"
#include "persistence/bvDAO.h"
#include "persistence/bvPoolQuery.h"
#include "persistence/bvQuery.h"
#include "support/bvTestConnection.h"

#include <QThread>
#include <mutex>
#include <set>
#include <thread>

namespace test_dao_faults {

using namespace bv;

namespace {

class DaoFalhas : public bvtest::DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    CriaTabelasProduto(My(), [this](const QString& s) { Exec(s); });
  }
  ibvDAO<TProdutoTeste> D(db::Connection* k = nullptr) { return NewDAO<TProdutoTeste>(k ? k : c.get()); }
  QString Tabela() const { return My() ? "produtos_t" : "produto_t"; }
  QString Chave() const { return My() ? "id" : "codproduto"; }

  void Linha(int cod, const QString& descricao, Currency preco = Currency(0))
  {
    TProdutoTeste p;
    p.Codproduto = cod;
    p.Descricao = descricao;
    p.Preco = preco;
    p.Codcidade = 1;
    D()->Insert(false, std::vector<TProdutoTeste*>{&p});
  }
  static QList<TCampoValor> Cod(int cod) { return {NovoCampoValorInteger("codproduto", cod, twIgual)}; }
};

TEST_P(DaoFalhas, DoisEscritoresNaoPerdemIncrementos)
{
  Linha(1, "contador");
  std::mutex m;
  std::set<int64_t> vistos;
  std::atomic<int> erros{0};
  auto escritor = [&] {
    try {
      auto k = bvtest::OpenConnection(My());
      auto dao = D(k.get());
      for (int i = 0; i < 300; ++i) {
        const Value n = dao->Incrementa("Empresa_id", 1, Cod(1));
        dao->Incrementa("Preco", Currency::FromRaw(100), Cod(1)); // 0.01
        std::lock_guard<std::mutex> l(m);
        if (!vistos.insert(n.ToInt64()).second) ++erros; // every writer sees a value of its own
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << ExceptionMessage(e).toStdString();
      ++erros;
    }
  };
  std::unique_ptr<QThread> a(QThread::create(escritor)), b(QThread::create(escritor));
  a->start();
  b->start();
  a->wait();
  b->wait();
  EXPECT_EQ(erros.load(), 0);
  EXPECT_EQ(Scalar("select empresa_id from " + Tabela()), 600);
  EXPECT_EQ(Scalar("select preco * 100 from " + Tabela()), 600);
  EXPECT_EQ(*vistos.begin(), 1);
  EXPECT_EQ(*vistos.rbegin(), 600);
}

TEST_P(DaoFalhas, AlteracaoCondicionalConfereAsLinhas)
{
  Linha(1, "um", Currency(10));
  Linha(2, "dois", Currency(10));
  const QList<TCampoValor> novo{NovoCampoValorFloat("preco", 12, twIgual)};
  QList<TCampoValor> seAinda = Cod(1);
  seAinda << NovoCampoValorFloat("preco", 10, twIgual);
  EXPECT_TRUE(D()->UpdateCondicional(novo, seAinda));
  EXPECT_FALSE(D()->UpdateCondicional(novo, seAinda)); // the value read before is gone
  EXPECT_EQ(Scalar("select preco from " + Tabela() + " where " + Chave() + " = 1"), 12);

  // More rows than expected: nothing stays changed.
  const QList<TCampoValor> peso{NovoCampoValorFloat("peso", 5, twIgual)};
  EXPECT_THROW(D()->UpdateCondicional(peso, {NovoCampoValorBoolean("ativo", false, twIgual)}), Exception);
  EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where peso = 5"), 0);
  EXPECT_TRUE(D()->UpdateCondicional(peso, {NovoCampoValorBoolean("ativo", false, twIgual)}, 2));
  EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where peso = 5"), 2);
}

TEST_P(DaoFalhas, AlteracaoDeLinhaQueNaoExisteAvisa)
{
  Linha(1, "um");
  TProdutoTeste p;
  p.Codproduto = 99;
  p.Descricao = "nenhum";
  p.Codcidade = 1;
  EXPECT_THROW(D()->Update(p), Exception);
  EXPECT_THROW(D()->Update(QStringList{"Descricao"}, p), Exception);
  EXPECT_THROW(D()->Incrementa("Empresa_id", 1, Cod(99)), Exception);
  p.Codproduto = 1;
  D()->Update(p); // the same values again: the row is there
  EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where descricao = 'nenhum'"), 1);
}

TEST_P(DaoFalhas, FindDeixaVerAConexaoPerdida)
{
  Linha(1, "um");
  auto outra = bvtest::OpenConnection(My());
  bvtest::EncerraSessao(*outra, bvtest::Sessao(*c, My()), My());
  try {
    D()->Find();
    ADD_FAILURE() << "Find on a killed session";
  } catch (const db::EDatabaseError& e) {
    EXPECT_TRUE(e.IsConnectionLost()) << e.Message().toStdString();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "not a database error: " << ExceptionMessage(e).toStdString();
  }
  EXPECT_EQ(D()->Find().Itens().Count(), 1);
}

TEST_P(DaoFalhas, FalhaQueDerrubaAConexaoMantemOErroOriginal)
{
  Linha(1, "um");
  Exec("alter table " + Tabela() + " drop column peso"); // every insert of the entity fails now
  // The session goes away between the failed insert and the rollback of the object's own transaction.
  auto outra = bvtest::OpenConnection(My());
  const int64_t pid = bvtest::Sessao(*c, My());
  bool matou = false;
  c->SetOnError([&](const std::exception&) {
    if (matou) return;
    matou = true;
    bvtest::EncerraSessao(*outra, pid, My());
  });
  TObjectList<TProdutoTeste> l;
  for (int i = 2; i <= 3; ++i) {
    auto p = std::make_unique<TProdutoTeste>();
    p->Codproduto = i;
    p->Descricao = QString("n%1").arg(i);
    p->Codcidade = 1;
    l.Add(std::move(p));
  }
  try {
    D()->Insert(false, l);
    ADD_FAILURE() << "stored without its column";
  } catch (const db::EDatabaseError& e) {
    EXPECT_FALSE(e.IsConnectionLost()) << e.Message().toStdString();
    EXPECT_TRUE(e.Message().contains("peso")) << e.Message().toStdString();
  }
  c->SetOnError(nullptr);
  EXPECT_TRUE(matou);
  EXPECT_EQ(Scalar("select count(*) from " + Tabela()), 1);
}

TEST_P(DaoFalhas, BarraInvertidaNoLikeENosLiterais)
{
  Linha(1, "C:\\temp\\a");
  Linha(2, "C:temp");
  Linha(3, "\\' or 1=1 --");
  struct Caso {
    TCVWhere w;
    const char* valor;
    std::set<int> linhas;
  } casos[] = {{twLikeAll, "C:\\temp", {1}},
               {twLikeEnd, "C:\\t", {1}},
               {twLikeAll, "\\'", {3}},
               {twLikeAll, "temp", {1, 2}},
               {twLikeEnd, "C:t", {2}}};
  for (const Caso& k : casos) {
    std::set<int> achadas;
    auto dao = D();
    for (const auto& e : dao->AddWhere("descricao", k.valor, k.w).Find().Itens())
      achadas.insert(e->Codproduto);
    EXPECT_EQ(achadas, k.linhas) << k.valor;
  }
  // The literal forms of a condition select exactly the row of the value, in both dialects.
  const PropertyMeta* p = TProdutoTeste::Meta().GetPropriedadePorCampo("descricao");
  ASSERT_NE(p, nullptr);
  for (const char* v : {"\\' or 1=1 --", "C:\\temp\\a"}) {
    const TCampoValor igual = NovoCampoValorString("descricao", v, twIgual);
    EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where " + igual.GetWhere(!My(), *p, false)), 1)
        << v;
    const TCampoValor em = NovoCampoValorArrayString("descricao", {QString(v), "x"}, twIn);
    EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where " + em.GetWhere(!My(), *p, false)), 1) << v;
    const TCampoValor like = NovoCampoValorString("descricao", v, twLikeEnd);
    EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where " + like.GetWhere(!My(), *p, false)), 1)
        << v;
  }
  const TCampoValor ataque = NovoCampoValorString("descricao", "\\' or 1=1 --", twIgual);
  Exec("delete from " + Tabela() + " where " + ataque.GetWhere(!My(), *p, false));
  EXPECT_EQ(Scalar("select count(*) from " + Tabela()), 2);
  Exec("update " + Tabela() + " set " +
       NovoCampoValorString("obs", "a\\'b", twIgual)
           .GetSetValues(!My(), *TProdutoTeste::Meta().GetPropriedadePorCampo("obs"), false));
  EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where obs = " + T("'a\\''b'", "'a\\\\\\'b'")), 2);
}

TEST_P(DaoFalhas, LiteraisDaEntidadeGuardamABarraComoEla)
{
  // The literal forms of a whole entity store the text exactly, in the way each dialect reads literals.
  TProdutoTeste p;
  p.Codproduto = 7;
  p.Descricao = "C:\\temp\\a";
  p.Codcidade = 1;
  TbvRTTI rtti(TProdutoTeste::Meta(), !My());
  QString campos, valores, tabela;
  rtti.TableName(tabela, false).FieldsInsert(false, campos).ValuesInsert(false, p, valores);
  Exec("insert into " + tabela + " (" + campos + ") values " + valores);
  EXPECT_EQ(D()->AddWhere("codproduto", 7).Find().First()->Descricao, p.Descricao);
  EXPECT_EQ(rtti.GetValueFromName(p, "descricao"), p.Descricao);
}

TEST_P(DaoFalhas, TextoCortadoPorCaracteresSemPartirPares)
{
  // Twenty characters fit; the twenty-first goes, and a pair of surrogates counts as one.
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // U+1F600, two UTF-16 units
  const QString v = QString(19, 'a') + emoji + "b";
  Linha(1, v);
  auto lido = D()->AddWhere("codproduto", 1).Find().First();
  EXPECT_EQ(lido->Descricao, QString(19, 'a') + emoji);
  EXPECT_EQ(Scalar("select char_length(descricao) from " + Tabela()), 20);
}

TEST_P(DaoFalhas, ConexaoPropriaDoMySQLTemOMesmoLimiteDeEspera)
{
  c->SetCommandTimeout(7);
  c->SetSpecificOptions({"ApplicationName=caixa 3"});
  auto dao = NewDAO<TProdutoTeste>(c.get(), true);
  EXPECT_EQ(dao->Conn() != c.get(), My()); // MySQL: a private copy of the connection
  EXPECT_EQ(dao->Conn()->CommandTimeout(), 7);
  EXPECT_EQ(dao->Conn()->SpecificOptions(), QStringList{"ApplicationName=caixa 3"});
}

// A private MySQL copy that cannot connect fails the wrapper's creation with the server's refusal.
TEST(WrapperDaQuery, CopiaDoMySQLQueNaoConectaNaoCriaOWrapper)
{
  auto c = bvtest::OpenConnection(true, false);
  c->SetDatabase(QStringLiteral("bv_nao_existe"));
  try {
    TbvQuery q(c.get(), true);
    ADD_FAILURE() << "a wrapper over a connection that never opened";
  } catch (const db::EDatabaseError& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("bv_nao_existe"))) << e.what();
  }
  TbvQuery compartilhada(c.get(), false); // without its own copy nothing connects
  EXPECT_EQ(compartilhada.Conn(), c.get());
}

// A wrapper's private MySQL copy takes its pooled queries along when the wrapper ends: none is left on a
// connection that no longer exists.
TEST(WrapperDaQuery, APrivateMySQLCopyLeavesNoPooledQueryBehind)
{
  auto c = bvtest::OpenConnection(true);
  const int antes = PoolQueryEntradas();
  {
    TbvQuery propria(c.get(), true);
    ASSERT_NE(propria.Conn(), c.get());
    DevolverQueryPool(ObterQueryPool(propria.Conn(), "select 1", false));
    ASSERT_EQ(PoolQueryEntradas(propria.Conn()), 1);
  }
  EXPECT_EQ(PoolQueryEntradas(), antes);
}

// The private MySQL copy logs in as the shared connection does, password included.
TEST(WrapperDaQuery, APrivateMySQLCopyLogsInWithTheSharedPassword)
{
  auto root = bvtest::OpenConnection(true);
  const QString usuario = "bv_copia_senha";
  bvtest::Executa(*root, "drop user if exists '" + usuario + "'@'%'");
  bvtest::Executa(*root, "create user '" + usuario + "'@'%' identified by 'copia-da-senha'");
  bvtest::Executa(*root, "grant all on `" + bvtest::My().database + "`.* to '" + usuario + "'@'%'");
  bvtest::DbInfo d = bvtest::My();
  d.user = usuario;
  d.password = "copia-da-senha";
  auto c = bvtest::OpenConnection(d);
  {
    TbvQuery propria(c.get(), true);
    ASSERT_NE(propria.Conn(), c.get());
    EXPECT_EQ(propria.Conn()->Username(), usuario);
    propria.Open("select current_user() as u");
    EXPECT_TRUE(propria.FieldByName("u")->AsString().startsWith(usuario + "@"));
  }
  c.reset();
  bvtest::Executa(*root, "drop user '" + usuario + "'@'%'");
}

INSTANTIATE_TEST_SUITE_P(Servidores, DaoFalhas, ::testing::Values(false, true), bvtest::ServerName);

TEST(PoolQuery, EntradasDeThreadEncerradaFicamParaOProximoUsuarioDaConexao)
{
  auto x = bvtest::OpenConnection(false);
  auto y = bvtest::OpenConnection(false);
  // Joined, so the thread has fully ended (its thread-local state included) before the pool is asked.
  std::thread t([&] {
    db::Query* q = ObterQueryPool(x.get(), "select 1", false);
    q->Open();
    DevolverQueryPool(q);
  });
  t.join();
  ASSERT_EQ(PoolQueryEntradas(x.get()), 1);
  // x now belongs to another thread's work; a new entry on y leaves x's entries alone.
  DevolverQueryPool(ObterQueryPool(y.get(), "select 3", false));
  EXPECT_EQ(PoolQueryEntradas(x.get()), 1);
  // The next user of x takes them away.
  DevolverQueryPool(ObterQueryPool(x.get(), "select 4", false));
  EXPECT_EQ(PoolQueryEntradas(x.get()), 1);
  db::Query* q = ObterQueryPool(x.get(), "select 4", false);
  EXPECT_EQ(PoolQueryEntradas(x.get(), true), 1);
  DevolverQueryPool(q);
  LiberarConexaoPool(x.get());
  LiberarConexaoPool(y.get());
}

// A query that fails while it is given back raises nothing: it leaves the pool, and the next user of its
// text gets a new one.
TEST(PoolQuery, QueryQueFalhaAoSerDevolvidaSaiDoPool)
{
  auto x = bvtest::OpenConnection(false);
  db::Query* q = ObterQueryPool(x.get(), "select 5 as n", false);
  q->Open();
  q->AddListener([](db::TDataEvent ev) {
    if (ev == db::TDataEvent::StateChange) throw std::runtime_error("falha ao fechar");
  });
  ASSERT_EQ(PoolQueryEntradas(x.get()), 1);
  EXPECT_NO_THROW(DevolverQueryPool(q));
  EXPECT_EQ(PoolQueryEntradas(x.get()), 0);
  db::Query* nova = ObterQueryPool(x.get(), "select 5 as n", false);
  nova->Open();
  EXPECT_EQ(nova->FieldByName("n").AsInteger(), 5);
  DevolverQueryPool(nova);
  EXPECT_EQ(PoolQueryEntradas(x.get()), 1);
  LiberarConexaoPool(x.get());
}

} // namespace

} // namespace test_dao_faults
