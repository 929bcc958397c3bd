#include "ProdutoTeste.h"
#include "TestEntities.h"
#include "persistence/bvDAO.h"
#include "persistence/bvFuncoesSQL.h"
#include "persistence/bvPoolQuery.h"
#include "persistence/bvQuery.h"
#include "platform/rtl/bvLog.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLog.h"

#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <set>
#include <thread>

namespace test_dao {

using namespace bv;

namespace {

QByteArray TodosOsBytes()
{
  QByteArray b;
  for (int i = 0; i < 256; ++i)
    b.append(char(i));
  return b;
}

double DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, s);
}

class Dao : public bvtest::DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    CriaTabelasProduto(My(), [this](const QString& s) { Exec(s); });
  }
  ibvDAO<TProdutoTeste> D() { return NewDAO<TProdutoTeste>(c.get()); }

  std::unique_ptr<TProdutoTeste> Novo(const QString& descricao, int preco = 1)
  {
    auto p = std::make_unique<TProdutoTeste>();
    p->Descricao = descricao;
    p->Preco = Currency(preco);
    p->Codcidade = 1;
    return p;
  }

  // Rows 1..n with descriptions "P01".. and prices 1..n, inserted in one statement.
  void Popula(int n)
  {
    TObjectList<TProdutoTeste> l;
    for (int i = 1; i <= n; ++i) {
      auto p = Novo(QString("P%1").arg(i, 2, 10, QChar('0')), i);
      p->Codproduto = i;
      p->Updated_at = DT(2025, 1, 1) + i / 1440.0;
      l.Add(std::move(p));
    }
    D()->Insert(false, l);
    if (!My())
      Exec(
          "select setval(pg_get_serial_sequence('produto_t', 'codproduto'), max(codproduto)) from produto_t");
  }

  std::set<int> Codigos(TbvDAO<TProdutoTeste>& d)
  {
    std::set<int> s;
    for (const auto& p : d.Itens())
      s.insert(p->Codproduto);
    return s;
  }
};

TEST_P(Dao, InsereComChaveNovaELeDeVoltaComColunaUnida)
{
  auto p = Novo("Café 'especial'");
  p->Foto = TodosOsBytes().toBase64();
  p->Cadastro = DT(2024, 3, 5, 14, 7, 9);
  p->Nascimento = TDate(DT(1990, 12, 31));
  p->Peso = 1.23456;
  D()->InsertOrUpdate(*p);
  EXPECT_GT(p->Codproduto, 0);
  EXPECT_EQ(p->NomeCidade, QString::fromUtf8("São Paulo")); // refreshed from the stored row
  EXPECT_EQ(p->Peso, 1.235);                                // rounded to the column's precision

  auto d = D();
  d->AddWhere("codproduto", p->Codproduto).Find();
  ASSERT_EQ(d->Itens().Count(), 1);
  const TProdutoTeste& r = d->Itens()[0];
  EXPECT_EQ(r.Descricao, QString::fromUtf8("Café 'especial'"));
  EXPECT_EQ(r.Foto, TodosOsBytes().toBase64());
  EXPECT_EQ(r.Cadastro.Val, DT(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(r.Nascimento.Value().Val, DT(1990, 12, 31));
  EXPECT_FALSE(r.Obs.HasValue());
  EXPECT_EQ(r.NomeCidade, QString::fromUtf8("São Paulo"));

  // The same entity again is an update of the same row.
  const int id = p->Codproduto;
  p->Descricao = "Outro";
  p->Obs = QString("com obs");
  D()->InsertOrUpdate(*p);
  EXPECT_EQ(p->Codproduto, id);
  EXPECT_EQ(Scalar(T("select count(*) from produto_t", "select count(*) from produtos_t")), 1);
  auto f = D()->AddWhere("codproduto", id).Find().First();
  EXPECT_EQ(f->Descricao, "Outro");
  EXPECT_EQ(f->Obs.Value(), "com obs");

  // A second new row gets the next key.
  auto q = Novo("Segundo");
  D()->InsertOrUpdate(*q);
  EXPECT_EQ(q->Codproduto, id + 1);
}

// A record of one table, without joins: its key drawn by the database, a column a trigger fills, a uuid
// and a text column the write gives as text.
class TNotaTeste final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codnota = 0;
  QString Texto;
  QString Chave;
  TDateTime Data;
};
const EntityMeta& TNotaTeste::Meta()
{
  static const EntityMeta& m = entity<TNotaTeste>("Teste.TNotaTeste")
                                   .tabela("nota_t", "", "n")
                                   .prop<&TNotaTeste::Codnota>("Codnota", campo("codnota", "", "n"), PKPg)
                                   .prop<&TNotaTeste::Texto>("Texto", campo("texto", "", "n"))
                                   .prop<&TNotaTeste::Chave>("Chave", campo("chave", "", "n"))
                                   .prop<&TNotaTeste::Data>("Data", campo("data", "", "n"))
                                   .build();
  return m;
}

// A save is one statement on PostgreSQL (two with a joined column to read back), and stores and reads
// back what the check, the key's draw, the write and the read did: a new row, the same row changed, a row
// of a key given that does not exist yet, and never a second row.
TEST(DaoPg, ASaveIsOneStatementAndKeepsWhatTheSeparateStepsStored)
{
  auto c = bvtest::OpenConnection(false);
  bvtest::Executa(*c,
                  "drop table if exists nota_t; create table nota_t (codnota serial primary key, texto text, "
                  "chave uuid, data timestamp); create or replace function nota_t_data() returns trigger "
                  "language plpgsql as $$ begin new.data := coalesce(new.data, '2025-02-03 04:05:06'); "
                  "return new; end $$; create trigger nota_t_data before insert on nota_t for each row "
                  "execute function nota_t_data()");
  const auto grava = [&](TNotaTeste& e) {
    return bvtest::IdasAoBanco([&] { NewDAO<TNotaTeste>(c.get())->InsertOrUpdate(e); });
  };
  const QString uuid = QStringLiteral("0b0c6a4e-8f2d-4a53-9a57-2f1e8c5d7a1%1");
  TNotaTeste n, m, dada;
  n.Texto = QStringLiteral("primeira");
  n.Chave = uuid.arg(0);
  grava(n); // each form of the statement is prepared on its first use
  m.Texto = QStringLiteral("segunda");
  m.Chave = uuid.arg(1);
  EXPECT_EQ(grava(m), 1);
  ASSERT_GT(n.Codnota, 0);
  EXPECT_EQ(m.Codnota, n.Codnota + 1);
  EXPECT_EQ(m.Data.Val, DT(2025, 2, 3, 4, 5, 6)) << "the trigger's value read back";
  grava(n);
  n.Texto = QStringLiteral("alterada");
  n.Data = TDateTime(0.0);
  EXPECT_EQ(grava(n), 1);
  EXPECT_EQ(n.Data.Val, 0.0) << "an update fires no insert trigger";
  dada.Codnota = n.Codnota + 10;
  dada.Texto = QStringLiteral("chave dada");
  dada.Chave = uuid.arg(2);
  EXPECT_EQ(grava(dada), 1);
  EXPECT_EQ(dada.Codnota, n.Codnota + 10);
  EXPECT_EQ(dada.Data.Val, DT(2025, 2, 3, 4, 5, 6));
  EXPECT_EQ(
      bvtest::Texto(*c,
                    "select string_agg(codnota - :n || ':' || texto || ':' || right(chave::text, 1) || ':' "
                    "|| coalesce(data::text, ''), ',' order by codnota) from nota_t",
                    {{"n", n.Codnota}}),
      QStringLiteral("0:alterada:0:,1:segunda:1:2025-02-03 04:05:06,10:chave dada:2:2025-02-03 04:05:06"));
  EXPECT_EQ(bvtest::Scalar(*c, "select last_value from nota_t_codnota_seq"), m.Codnota)
      << "a key drawn per new row";

  // With a joined column: a row of a key drawn by the write is read again as the entity's own read gives
  // it; a row of a known key comes back with its joined columns from the write itself.
  CriaTabelasProduto(false, [&](const QString& s) { bvtest::Executa(*c, s); });
  TProdutoTeste p;
  p.Descricao = QStringLiteral("Unida");
  p.Codcidade = 1;
  NewDAO<TProdutoTeste>(c.get())->InsertOrUpdate(p);
  TProdutoTeste nova;
  nova.Descricao = QStringLiteral("Nova");
  nova.Codcidade = 1;
  EXPECT_EQ(bvtest::IdasAoBanco([&] { NewDAO<TProdutoTeste>(c.get())->InsertOrUpdate(nova); }), 2);
  EXPECT_GT(nova.Codproduto, p.Codproduto);
  EXPECT_EQ(nova.NomeCidade, QString::fromUtf8("São Paulo"));
  NewDAO<TProdutoTeste>(c.get())->InsertOrUpdate(p);
  p.Descricao = QStringLiteral("Unida 2");
  p.NomeCidade.clear();
  EXPECT_EQ(bvtest::IdasAoBanco([&] { NewDAO<TProdutoTeste>(c.get())->InsertOrUpdate(p); }), 1);
  EXPECT_EQ(p.NomeCidade, QString::fromUtf8("São Paulo"));
  EXPECT_EQ(bvtest::Texto(*c, "select descricao from produto_t where codproduto = :p", {{"p", p.Codproduto}}),
            "Unida 2");
  // A save that fails stores nothing and leaves a new entity without a key: none was put into it.
  bvtest::Executa(*c, "alter table nota_t add constraint nota_t_recusa check (texto <> 'recusada')");
  TNotaTeste recusada;
  recusada.Texto = QStringLiteral("recusada");
  EXPECT_THROW(grava(recusada), std::exception);
  EXPECT_EQ(recusada.Codnota, 0);
  bvtest::Executa(*c, "drop table nota_t; drop function nota_t_data()");
}

TEST_P(Dao, AlteraExcluiContaEPrimeiro)
{
  Popula(5);
  auto p = D()->AddWhere("codproduto", 2).Find().First();
  p->Descricao = "Dois";
  p->Preco = Currency::FromRaw(25000);
  D()->Update(*p);
  D()->Update(QStringList{"descricao"}, *D()->AddWhere("codproduto", 3).Find().First());
  D()->Update({NovoCampoValorFloat("preco", 9.5, twIgual)},
              {NovoCampoValorInteger("codproduto", 4, twMaiorIgual)});
  auto d = D();
  d->Order("codproduto").Find();
  ASSERT_EQ(d->Itens().Count(), 5);
  EXPECT_EQ(d->Itens()[1].Descricao, "Dois");
  EXPECT_EQ(d->Itens()[1].Preco, Currency::FromRaw(25000));
  EXPECT_EQ(d->Itens()[3].Preco, Currency::FromRaw(95000));
  EXPECT_EQ(d->Itens()[4].Preco, Currency::FromRaw(95000));
  EXPECT_EQ(d->Itens()[0].Preco, Currency(1));

  D()->Delete("codproduto", 5);
  D()->Delete({NovoCampoValorInteger("codproduto", 1, twIgual)});
  auto c2 = D();
  EXPECT_EQ(c2->AddWhere("preco", 2.6, twMaior).Count(), 2);
  c2->Find(); // Count keeps the conditions for the following read
  EXPECT_EQ(Codigos(*c2), (std::set<int>{3, 4}));
  EXPECT_EQ(D()->Count(), 3);
  EXPECT_EQ(D()->AddWhere("codproduto", 99).Find().First()->Codproduto, 0); // a new default entity
  EXPECT_EQ(D()->Order("codproduto").Find().First()->Codproduto, 2); // of several rows, the first read
  auto one = D();
  const QString texto = bvtest::ComandoExecutado([&] { one->Find(1); }, " limit ");
  EXPECT_EQ(one->Itens().Count(), 1);
  EXPECT_TRUE(texto.endsWith(" limit 1 ")) << texto.toStdString();
  auto todos = D();
  EXPECT_TRUE(bvtest::ComandoExecutado([&] { todos->Find(0); }, " limit ").isEmpty());
  EXPECT_EQ(todos->Itens().Count(), 3);
}

// The count leaves out the ordering and gives it back with the base statement: the read that follows
// keeps both, and the counted statement carries no ordering.
TEST_P(Dao, TheCountKeepsTheOrderingForTheFollowingRead)
{
  Popula(4);
  auto d = D();
  d->AddWhere("codproduto", 3, twMenorIgual).Order(NovoCampoOrder("codproduto", tcoDecrescente, true));
  const QString base = d->MontaSQL();
  const QString contado = bvtest::ComandoExecutado([&] { EXPECT_EQ(d->Count(), 3); }, "count(*)");
  ASSERT_TRUE(contado.contains("qcount")) << contado.toStdString();
  EXPECT_FALSE(contado.contains("order by", Qt::CaseInsensitive)) << contado.toStdString();
  EXPECT_EQ(d->MontaSQL(), base);
  d->Find();
  ASSERT_EQ(d->Itens().Count(), 3);
  EXPECT_EQ(d->Itens()[0].Codproduto, 3);
  EXPECT_EQ(d->Itens()[2].Codproduto, 1);

  // A count that fails (the table gone for a moment) gives back the ordering and the base as well.
  auto f = D();
  f->AddWhere("codproduto", 3, twMenorIgual).Order(NovoCampoOrder("codproduto", tcoDecrescente, true));
  const QString antes = f->MontaSQL();
  Exec(T("alter table produto_t rename to produto_fora", "rename table produtos_t to produtos_fora"));
  EXPECT_THROW(f->Count(), std::exception);
  Exec(T("alter table produto_fora rename to produto_t", "rename table produtos_fora to produtos_t"));
  EXPECT_EQ(f->MontaSQL(), antes);
}

// What each read leaves behind: Campos drops the conditions added before it, "todos" is matched exactly,
// FindField reads one column of the first row and clears the conditions, ExecuteQuery runs its text alone.
TEST_P(Dao, EstadoEntreLeituras)
{
  Popula(3);
  const QString t = My() ? "produtos_t" : "produto_t";
  auto d = D();
  d->AddWhere("codproduto", 2).Campos(QStringList{"descricao"});
  EXPECT_FALSE(d->MontaSQL().contains("where", Qt::CaseInsensitive)) << d->MontaSQL().toStdString();
  d->Find();
  ASSERT_EQ(d->Itens().Count(), 3);
  EXPECT_EQ(d->Itens()[0].Codproduto, 0); // not selected
  EXPECT_FALSE(d->Itens()[0].Descricao.isEmpty());

  auto u = D();
  u->AddWhereUpdateAt("Todos");
  EXPECT_TRUE(u->MontaSQL().contains("updated_at > :p_0")) << u->MontaSQL().toStdString();

  auto f = D();
  const db::Field* campo = f->AddWhere("codproduto", 2).FindField("descricao");
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->AsString(), "P02");
  EXPECT_FALSE(f->MontaSQL().contains("where", Qt::CaseInsensitive)) << f->MontaSQL().toStdString();
  f->Find(); // the same DAO reads on without the field's condition
  EXPECT_EQ(Codigos(*f), (std::set<int>{1, 2, 3}));
  EXPECT_EQ(campo->AsString(), "P02");
  auto semColuna = D();
  semColuna->Campos(QStringList{"descricao"});
  try {
    semColuna->FindField("preco");
    ADD_FAILURE() << "a column the read does not hold";
  } catch (const db::EDatabaseError& e) {
    EXPECT_EQ(e.Message(), QString::fromUtf8("Campo 'preco' não encontrado"));
  }
  // A Delete by field empties the own select also when it fails: the next read is the full select.
  auto del = D();
  del->Campos(QStringList{"descricao"});
  EXPECT_THROW(del->Delete("naoexiste", 1), Exception);
  del->Find();
  EXPECT_EQ(Codigos(*del), (std::set<int>{1, 2, 3}));

  auto x = D();
  x->AddWhere("codproduto", 1);
  x->ExecuteQuery("update " + t + " set descricao = 'Xis' where descricao = 'P03'");
  EXPECT_TRUE(x->MontaSQL().contains("where")); // the conditions stay for the next read
  x->Find();
  ASSERT_EQ(x->Itens().Count(), 1);
  EXPECT_EQ(Scalar("select count(*) from " + t + " where descricao = 'Xis'"), 1);
  EXPECT_TRUE(x->FirstJson().contains("\"P01\"")) << x->FirstJson().toStdString();
  EXPECT_EQ(DescompactaTexto(x->FirstGzip()), x->FirstJson());
}

// FindField takes a property's name and reads the column the dialect maps it to (the key is "id" on
// MySQL).
TEST_P(Dao, FindFieldReadsThePropertysColumnOfTheDialect)
{
  Popula(3);
  auto d = D();
  const db::Field* campo = d->AddWhere("descricao", QStringLiteral("P02")).FindField("Codproduto");
  ASSERT_NE(campo, nullptr);
  EXPECT_EQ(campo->AsInteger(), 2);
}

// A data-access object whose base statement is set by hand, as Campos, CamposAgrupado or a batch's own
// select leave it.
class DaoComBase final : public TbvDAOBase {
public:
  explicit DaoComBase(db::Connection* c) : TbvDAOBase(TProdutoTeste::Meta(), c, false) {}
  void Base(const QString& s) { FQuery.SetSQL(s); }
  void Onde(int cod) { AddWhereBase({NovoCampoValorInteger("codproduto", cod, twIgual)}, tAddAnd); }
  void Ordem(const QString& campo) { OrderBase({NovoCampoOrder(campo, tcoCrescente, true)}); }

protected:
  TObjectListBase& Lista() override { return l_; }

private:
  TObjectList<TProdutoTeste> l_;
};

// The condition goes before the last " order by " or " group by " of the base, the earlier of the two when
// both are there, found whatever their case; an ordering of the DAO goes at the end, the last one given.
TEST_P(Dao, TheConditionGoesBeforeTheBasesOrderingOrGrouping)
{
  const QString w = T("(p.codproduto = :p_0)", "(p.id = :p_0)");
  const struct {
    const char* base;
    QString esperado;
  } casos[] = {
      {"select a from t", "select a from t where " + w},
      {"select a from t order by a", "select a from t where " + w + "  order by a"},
      {"select a from t group by a", "select a from t where " + w + "  group by a"},
      {"select a from t group by a order by a", "select a from t where " + w + "  group by a order by a"},
      {"select a from t GROUP BY a ORDER BY a", "select a from t where " + w + "  GROUP BY a ORDER BY a"},
      {"select a from (select b from u order by b) s order by a",
       "select a from (select b from u order by b) s where " + w + "  order by a"},
  };
  for (const auto& c : casos) {
    DaoComBase d(this->c.get());
    d.Base(QString::fromLatin1(c.base));
    d.Onde(2);
    EXPECT_EQ(d.MontaSQL(), c.esperado) << c.base;
  }
  // An ordering given again replaces the one before it.
  DaoComBase uma(c.get()), duas(c.get());
  uma.Base("select a from t");
  duas.Base("select a from t");
  uma.Ordem("codproduto");
  duas.Ordem("preco");
  duas.Ordem("codproduto");
  EXPECT_EQ(duas.MontaSQL(), uma.MontaSQL());
  EXPECT_EQ(uma.MontaSQL(), QString("select a from t order by ") + T("p.codproduto", "p.id") + " asc ");
}

TEST_P(Dao, PaginaEAgregados)
{
  Popula(31);
  auto page = D()->Order("codproduto").FindPage(10, 20);
  EXPECT_EQ(page->TotalItems, 31);
  EXPECT_EQ(page->Items.Count(), 10);
  EXPECT_EQ(page->Items[0].Codproduto, 21);
  EXPECT_TRUE(page->HasNextPage);
  auto d30 = D();
  auto page30 = d30->AddWhere("codproduto", 31, twMenor).Order("codproduto").FindPage(10, 20);
  EXPECT_EQ(page30->TotalItems, 30);
  EXPECT_FALSE(page30->HasNextPage);
  auto umPorPagina = D()->Order("codproduto").FindPage(0, 3); // a limit of 0 reads pages of one row
  EXPECT_EQ(umPorPagina->Limit, 1);
  ASSERT_EQ(umPorPagina->Items.Count(), 1);
  EXPECT_EQ(umPorPagina->Items[0].Codproduto, 4);
  EXPECT_TRUE(umPorPagina->HasNextPage);
  // No matching row: the count alone runs, no page is read.
  std::unique_ptr<TPageResult<TProdutoTeste>> vazia;
  QStringList comandos;
  auto dv = D();
  bvtest::IdasAoBanco([&] { vazia = dv->AddWhere("codproduto", 0, twMenor).FindPage(0, -5); }, &comandos);
  EXPECT_TRUE(std::all_of(comandos.begin(), comandos.end(), [](const QString& t) {
    return t.contains("count(", Qt::CaseInsensitive) && !t.contains(" limit ", Qt::CaseInsensitive);
  })) << comandos.join('\n').toStdString();
  EXPECT_FALSE(comandos.isEmpty());
  EXPECT_EQ(vazia->Limit, 1);
  EXPECT_EQ(vazia->Offset, 0);
  EXPECT_EQ(vazia->ToJSON(),
            "{\"items\":[],\"limit\":1,\"offset\":0,\"total_items\":0,\"has_next_page\":false}");

  auto g = D();
  g->CamposAgrupado({NovoCampoAgrupado("codcidade", TCATNenhum), NovoCampoAgrupado("preco", TCATSum),
                     NovoCampoAgrupado("codproduto", TCATMax)})
      .AddWhere("codproduto", 10, twMenorIgual)
      .Find();
  ASSERT_EQ(g->Itens().Count(), 1);
  EXPECT_EQ(g->Itens()[0].Preco, Currency(55));
  EXPECT_EQ(g->Itens()[0].Codproduto, 10);
  EXPECT_EQ(g->Itens()[0].Codcidade, 1);
}

TEST_P(Dao, LoteDeSincronizacao)
{
  Popula(31);
  TAtualizacaoApp<TProdutoTeste> att;
  att.Pagina = 1;
  att.DataInicio = DT(2025, 1, 1) + 10 / 1440.0; // rows 11..31 changed after it
  D()->FindUpdate(att);
  EXPECT_EQ(att.QtdRegistros, 21);
  EXPECT_EQ(att.QtdPagina, 1);
  EXPECT_EQ(att.Dados.Count(), 21);
  EXPECT_EQ(att.Dados[0].Codproduto, 11);
  EXPECT_EQ(std::llround(att.MaxDate.Val * 1440), std::llround((DT(2025, 1, 1) + 31 / 1440.0) * 1440));
  EXPECT_EQ(att.DataInicio, att.MaxDate);

  TAtualizacaoApp<TProdutoTeste> todos;
  D()->FindUpdate(todos);
  EXPECT_EQ(todos.QtdRegistros, 31);
  const QString json = todos.ToJSON();
  EXPECT_TRUE(json.startsWith("{\"datainicio\":\"2025-01-01 00:31:00\"")) << json.left(80).toStdString();
  auto lido = TAtualizacaoApp<TProdutoTeste>::Parse({{"ATUALIZACAO", json}}, 7);
  EXPECT_EQ(lido->Empresa_id, 7);
  EXPECT_EQ(lido->Dados.Count(), 31);
  // "datainicio" as written is read back into DataInicio, the reader ignoring the case of the keys.
  EXPECT_EQ(lido->DataInicio, todos.DataInicio);
  EXPECT_EQ(lido->MaxDate, todos.MaxDate);
  EXPECT_EQ(lido->QtdRegistros, 31);
  EXPECT_EQ(lido->Dados[30].Descricao, "P31");
}

// FindOffset without a limit reads every row, the offset with it left out.
TEST_P(Dao, FindOffsetWithoutALimitReadsEveryRow)
{
  Popula(3);
  auto d = D();
  d->FindOffset(0, 2);
  EXPECT_EQ(Codigos(*d), (std::set<int>{1, 2, 3}));
}

// A batch's page replaces the rows the batch held: a request that carried rows gets the page alone, and
// the same batch asked again from its newest change holds no row of the page before.
TEST_P(Dao, ABatchPageReplacesTheRowsItHeld)
{
  Popula(3);
  TAtualizacaoApp<TProdutoTeste> att;
  att.Pagina = 1;
  att.Dados.Add(Novo("antes"));
  D()->FindUpdate(att);
  ASSERT_EQ(att.Dados.Count(), 3);
  for (const auto& p : att.Dados)
    EXPECT_NE(p->Descricao, "antes");
  D()->FindUpdate(att);
  EXPECT_EQ(att.QtdRegistros, 0);
  EXPECT_EQ(att.Dados.Count(), 0);
}

// The batch and the newest change start from their own statements: conditions added to the DAO before
// them do not narrow them.
TEST_P(Dao, TheBatchAndTheNewestChangeLeaveOutConditionsAddedBefore)
{
  Popula(3);
  auto d = D();
  d->AddWhere("codproduto", 1);
  EXPECT_EQ(d->UltimoUpdateData(0), "2025-01-01 00:03:00");
  auto b = D();
  b->AddWhere("codproduto", 1);
  TAtualizacaoApp<TProdutoTeste> att;
  att.Pagina = 1;
  b->FindUpdate(att);
  EXPECT_EQ(att.QtdRegistros, 3);
  EXPECT_EQ(att.Dados.Count(), 3);
}

// A read that fails after the count reaches the caller: the page's row read (its ordering names no
// column, which the count leaves out) and a later page of a batch whose table is gone.
TEST_P(Dao, FalhaDaLeituraDaPaginaChegaAoChamador)
{
  Popula(3);
  auto d = D();
  d->Order(NovoCampoOrderRaw("coluna_que_nao_existe", tcoCrescente));
  EXPECT_THROW(d->FindPage(2, 0), Exception);
  EXPECT_EQ(D()->Count(), 3); // the count alone goes through

  TAtualizacaoApp<TProdutoTeste> att;
  att.Pagina = 2;
  att.Dados.Add(Novo("antes"));
  auto dl = D();
  Exec(T("drop table produto_t", "drop table produtos_t"));
  EXPECT_THROW(dl->FindUpdate(att), Exception);
  ASSERT_EQ(att.Dados.Count(), 1) << "the rows the request carried stay";
  EXPECT_EQ(att.Dados[0].Descricao, "antes");
}

// A read that fails takes its conditions and ordering with it: the same DAO then reads every row.
TEST_P(Dao, AFailedReadLeavesNoConditionsBehind)
{
  Popula(3);
  const std::pair<const char*, std::function<void(TbvDAO<TProdutoTeste>&)>> leituras[] = {
      {"Find", [](auto& d) { d.Find(); }},
      {"FindOffset", [](auto& d) { d.FindOffset(2, 0); }},
      {"FindPage", [](auto& d) { d.FindPage(2, 0); }},
  };
  for (const auto& [nome, le] : leituras) {
    auto d = D();
    d->AddWhere("codproduto", 2).Order(NovoCampoOrderRaw("coluna_que_nao_existe", tcoCrescente));
    EXPECT_THROW(le(*d), Exception) << nome;
    EXPECT_FALSE(d->MontaSQL().contains("where", Qt::CaseInsensitive)) << nome << d->MontaSQL().toStdString();
    d->Find();
    EXPECT_EQ(Codigos(*d), (std::set<int>{1, 2, 3})) << nome;
  }
  // A page whose count fails (the table gone for a moment) takes them too.
  auto d = D();
  d->AddWhere("codproduto", 2);
  Exec(T("alter table produto_t rename to produto_fora", "rename table produtos_t to produtos_fora"));
  EXPECT_THROW(d->FindPage(2, 0), std::exception);
  Exec(T("alter table produto_fora rename to produto_t", "rename table produtos_fora to produtos_t"));
  EXPECT_FALSE(d->MontaSQL().contains("where", Qt::CaseInsensitive)) << d->MontaSQL().toStdString();
}

// A read that worked takes its conditions, ordering and parameters with it too. The base select of Campos
// stays for the next Find after a Find; FindOffset and Insert empty it, so the read after them is whole.
TEST_P(Dao, AReadThatWorkedLeavesNoConditionsAndTheBaseAsEachOperationSays)
{
  Popula(3);
  using Operacao = std::function<void(TbvDAO<TProdutoTeste>&)>;
  const std::pair<const char*, Operacao> leituras[] = {
      {"Find", [](auto& d) { d.Find(); }},
      {"FindOffset", [](auto& d) { d.FindOffset(2, 0); }},
      {"FindPage", [](auto& d) { d.FindPage(2, 0); }},
      {"FindPage of no row", [](auto& d) { d.AddWhere("codproduto", 3).FindPage(2, 0); }},
  };
  for (const auto& [nome, le] : leituras) {
    auto d = D();
    d->AddWhere("codproduto", 2).Order(NovoCampoOrder("codproduto", tcoDecrescente, true));
    le(*d);
    EXPECT_TRUE(d->Parametros().empty()) << nome;
    EXPECT_FALSE(d->MontaSQL().contains(" where ")) << nome << d->MontaSQL().toStdString();
    EXPECT_FALSE(d->MontaSQL().contains(" order by ")) << nome << d->MontaSQL().toStdString();
    d->Find();
    EXPECT_EQ(Codigos(*d), (std::set<int>{1, 2, 3})) << nome;
  }
  const struct {
    const char* nome;
    Operacao op;
    bool soDescricao; // the next Find still reads the description alone
  } bases[] = {
      {"Find", [](auto& d) { d.Find(); }, true},
      {"FindOffset", [](auto& d) { d.FindOffset(1, 0); }, false},
      {"Insert",
       [this](auto& d) {
         TObjectList<TProdutoTeste> l;
         l.Add(Novo("Nova")).Codproduto = 50;
         d.Insert(false, l);
       },
       false},
  };
  for (const auto& b : bases) {
    auto d = D();
    d->Campos(QStringList{"descricao"});
    b.op(*d);
    d->Order("codproduto").Find();
    ASSERT_GE(d->Itens().Count(), 3) << b.nome;
    EXPECT_EQ(d->Itens()[0].Codproduto, b.soDescricao ? 0 : 1) << b.nome;
    EXPECT_FALSE(d->Itens()[0].Descricao.isEmpty()) << b.nome;
  }
}

// Pages of 300: 601 changed rows are three pages, 600 two; later pages keep what the request carried;
// an empty table answers with the moment that was sent.
TEST_P(Dao, PaginasDoLoteETabelaVazia)
{
  Popula(60);
  {
    TObjectList<TProdutoTeste> l;
    for (int i = 61; i <= 601; ++i) {
      auto p = Novo(QString("Q%1").arg(i), i);
      p->Codproduto = i;
      p->Updated_at = DT(2025, 1, 2) + i / 1440.0;
      l.Add(std::move(p));
    }
    D()->Insert(false, l);
  }
  struct Pagina {
    int pagina, linhas, primeira;
  };
  for (const Pagina& pg : {Pagina{1, 300, 1}, Pagina{2, 300, 301}, Pagina{3, 1, 601}}) {
    TAtualizacaoApp<TProdutoTeste> att;
    att.Pagina = pg.pagina;
    if (pg.pagina > 1) att.QtdPagina = 9, att.QtdRegistros = 8, att.MaxDate = DT(2024, 5, 5);
    D()->FindUpdate(att);
    ASSERT_EQ(att.Dados.Count(), pg.linhas) << pg.pagina;
    EXPECT_EQ(att.Dados[0].Codproduto, pg.primeira) << pg.pagina;
    if (pg.pagina == 1) {
      EXPECT_EQ(att.QtdRegistros, 601);
      EXPECT_EQ(att.QtdPagina, 3);
    } else {
      EXPECT_EQ(att.QtdPagina, 9);
      EXPECT_EQ(att.QtdRegistros, 8);
      EXPECT_EQ(att.MaxDate, TDateTime(DT(2024, 5, 5)));
      EXPECT_EQ(att.DataInicio, TDateTime(0));
    }
  }
  D()->Delete("codproduto", 601);
  TAtualizacaoApp<TProdutoTeste> seiscentas;
  seiscentas.Pagina = 1;
  D()->FindUpdate(seiscentas);
  EXPECT_EQ(seiscentas.QtdRegistros, 600);
  EXPECT_EQ(seiscentas.QtdPagina, 2);

  Exec(T("delete from produto_t", "delete from produtos_t"));
  TAtualizacaoApp<TProdutoTeste> vazia;
  vazia.Pagina = 1;
  vazia.DataInicio = DT(2025, 3, 3, 14, 5);
  D()->FindUpdate(vazia);
  EXPECT_EQ(vazia.QtdRegistros, 0);
  EXPECT_EQ(vazia.QtdPagina, 0);
  EXPECT_EQ(vazia.Dados.Count(), 0);
  EXPECT_EQ(vazia.MaxDate, TDateTime(DT(2025, 3, 3, 14, 5)));
  EXPECT_EQ(vazia.DataInicio, vazia.MaxDate);
}

// On MySQL a batch holds the asking company's rows only (none asked: every company); its newest change is
// that company's, read without the time condition, so a batch with nothing new starts the next one there.
// PostgreSQL has one company and ignores the id.
TEST_P(Dao, LoteDaEmpresaPedida)
{
  Popula(4);
  Exec(T("update produto_t set empresa_id = case when codproduto <= 2 then 1 else 2 end",
         "update produtos_t set empresa_id = case when id <= 2 then 1 else 2 end"));
  auto minuto = [](TDateTime d) { return std::llround((d.Val - DT(2025, 1, 1)) * 1440); };
  struct Caso {
    int empresa;
    int inicioMinuto; // 0: from the beginning
    int registros, paginas, maxMinuto;
  } casos[] = {{1, 0, 2, 1, 2}, {0, 0, 4, 1, 4}, {1, 3, 0, 0, 2}, {2, 3, 1, 1, 4}};
  for (const Caso& k : casos) {
    TAtualizacaoApp<TProdutoTeste> att;
    att.Pagina = 1;
    att.Empresa_id = k.empresa;
    if (k.inicioMinuto > 0) att.DataInicio = DT(2025, 1, 1) + k.inicioMinuto / 1440.0;
    D()->FindUpdate(att);
    const int todos = k.inicioMinuto > 0 ? 4 - k.inicioMinuto : 4;
    const int registros = My() ? k.registros : todos;
    EXPECT_EQ(att.QtdRegistros, registros) << k.empresa << " " << k.inicioMinuto;
    EXPECT_EQ(att.QtdPagina, My() ? k.paginas : (todos > 0 ? 1 : 0)) << k.empresa << " " << k.inicioMinuto;
    ASSERT_EQ(att.Dados.Count(), registros) << k.empresa << " " << k.inicioMinuto;
    for (const auto& p : att.Dados)
      if (My() && k.empresa > 0) EXPECT_EQ(p->Empresa_id, k.empresa) << p->Codproduto;
    EXPECT_EQ(minuto(att.MaxDate), My() ? k.maxMinuto : 4) << k.empresa << " " << k.inicioMinuto;
    EXPECT_EQ(att.DataInicio, att.MaxDate);
  }
}

TEST_P(Dao, CondicoesDeCadaOperador)
{
  struct Linha {
    int cod;
    const char* descricao;
    const char* obs;
  } linhas[] = {{1, "Pão de açúcar", "(41) 3333-0001"},
                {2, "PAO FRANCES", nullptr},
                {3, "Café", "0042"},
                {4, "cafe_moido%", "42"}};
  for (const auto& l : linhas) {
    TProdutoTeste p;
    p.Codproduto = l.cod;
    p.Descricao = QString::fromUtf8(l.descricao);
    p.Preco = Currency(l.cod * 10);
    p.Codcidade = l.cod == 4 ? 0 : 1;
    if (l.obs) p.Obs = QString::fromUtf8(l.obs);
    D()->Insert(false, std::vector<TProdutoTeste*>{&p});
  }
  struct Caso {
    TCampoValor cond;
    std::set<int> pg, my; // expected rows in each dialect
  } casos[] = {
      {NovoCampoValorInteger("codproduto", 2, twIgual), {2}, {2}},
      {NovoCampoValorInteger("codproduto", 2, twDiferente), {1, 3, 4}, {1, 3, 4}},
      {NovoCampoValorFloat("preco", 20, twMenor), {1}, {1}},
      {NovoCampoValorFloat("preco", 20, twMaior), {3, 4}, {3, 4}},
      {NovoCampoValorFloat("preco", 20, twMenorIgual), {1, 2}, {1, 2}},
      {NovoCampoValorFloat("preco", 20, twMaiorIgual), {2, 3, 4}, {2, 3, 4}},
      {NovoCampoValorString("descricao", "%pao%", twLikeSemAcento), {1, 2}, {2}},
      {NovoCampoValorString("descricao", "caf", twLikeAll), {3, 4}, {3, 4}},
      {NovoCampoValorString("descricao", "cafe", twLikeAllSemAcento), {3, 4}, {3, 4}},
      {NovoCampoValorString("obs", "3333", twLikeAllOnlyNumber), {1}, {1}},
      {NovoCampoValorString("obs", "4133", twLikeEndOnlyNumber), {1}, {1}},
      {NovoCampoValorString("descricao", "pa", twLikeEnd), {2}, {1, 2}},
      {NovoCampoValorArrayInteger("codproduto", {1, 3}, twIn), {1, 3}, {1, 3}},
      {NovoCampoValorArrayString("descricao", {"Café", "nada"}, twIn), {3}, {3}},
      {NovoCampoValorArrayInteger("codproduto", {1, 3}, twNotIn), {2, 4}, {2, 4}},
      {NovoCampoValorArrayInteger("codproduto", {}, twIn), {}, {}},
      {NovoCampoValorArrayInteger("codproduto", {}, twNotIn), {1, 2, 3, 4}, {1, 2, 3, 4}},
      {NovoCampoValorNull("obs"), {2}, {2}},
      {NovoCampoValorNotNull("obs"), {1, 3, 4}, {1, 3, 4}},
      {NovoCampoValorString("obs", "42", twIgualSemZeros), {3, 4}, {3, 4}},
      // A foreign key 0 is null: an equality on it matches nothing, and the row holds null.
      {NovoCampoValorInteger("codcidade", 0, twIgual), {}, {}},
      {NovoCampoValorNull("codcidade"), {4}, {4}},
  };
  // MySQL compares with its case- and accent-insensitive collation.
  casos[6].my = {1, 2};
  casos[8].my = {3, 4};
  for (const auto& caso : casos) {
    auto d = D();
    d->AddWhere(caso.cond).Find();
    EXPECT_EQ(Codigos(*d), My() ? caso.my : caso.pg)
        << "operador " << caso.cond.TipoWhere << " " << caso.cond.Nome.toStdString();
  }
  // The DAO's own forms, each with the operator of its name.
  const struct {
    const char* forma;
    std::function<void(TbvDAO<TProdutoTeste>&)> condicao;
    std::set<int> linhas;
  } formas[] = {
      {"texto", [](auto& d) { d.AddWhere("descricao", QStringLiteral("Café")); }, {3}},
      {"inteiro", [](auto& d) { d.AddWhere("codproduto", 2, twMaior); }, {3, 4}},
      {"real", [](auto& d) { d.AddWhere("preco", 20.0, twMenorIgual); }, {1, 2}},
      {"In de textos", [](auto& d) { d.AddWhereIn("descricao", QList<QString>{"Café", "nada"}); }, {3}},
      {"In de inteiros", [](auto& d) { d.AddWhereIn("codproduto", QList<int32_t>{1, 3}); }, {1, 3}},
      {"NotIn de textos", [](auto& d) { d.AddWhereNotIn("descricao", QList<QString>{"Café", "nada"}); },
       {1, 2, 4}},
      {"NotIn de inteiros", [](auto& d) { d.AddWhereNotIn("codproduto", QList<int32_t>{1, 3}); }, {2, 4}},
      {"IsNull", [](auto& d) { d.AddWhereIsNull("obs"); }, {2}},
      {"IsNotNull", [](auto& d) { d.AddWhereIsNotNull("obs"); }, {1, 3, 4}},
  };
  for (const auto& f : formas) {
    auto d = D();
    f.condicao(*d);
    d->Find();
    EXPECT_EQ(Codigos(*d), f.linhas) << f.forma;
  }
  // Groups: an AND condition and an OR group of two.
  auto d = D();
  d->AddWhere("preco", 10.0, twMaior)
      .AddWhereOr(
          {NovoCampoValorInteger("codproduto", 2, twIgual), NovoCampoValorInteger("codproduto", 4, twIgual)});
  EXPECT_TRUE(
      d->MontaSQL().contains(T("where (p.preco > :p_0) and ((p.codproduto = :p_1 or p.codproduto = :p_2))",
                               "where (p.preco > :p_0) and ((p.id = :p_1 or p.id = :p_2))")))
      << d->MontaSQL().toStdString();
  d->Find();
  EXPECT_EQ(Codigos(*d), (std::set<int>{2, 4}));
}

// A group whose fields the dialect does not map adds nothing to the statement, AND and OR alike.
TEST_P(Dao, AGroupOfFieldsTheDialectLeavesOutAddsNothing)
{
  const QString mapeado = My() ? "empresa_id" : "codconfiguracao";
  const QList<TCampoValor> outros{NovoCampoValorInteger(My() ? "app_ps_pix" : "empresa_id", 1, twIgual),
                                  NovoCampoValorString(My() ? "app_logo_relatorio" : "empresa_id", "x", twIgual)};
  for (const bool ou : {false, true}) {
    SCOPED_TRACE(ou ? "OR group" : "AND group");
    for (const bool comOutra : {true, false}) {
      auto d = NewDAO<TConfig2Teste>(c.get());
      if (comOutra) d->AddWhere(mapeado, 1, twMaior);
      if (ou)
        d->AddWhereOr(outros);
      else
        d->AddWhere(outros);
      const QString sql = d->MontaSQL();
      if (comOutra)
        EXPECT_TRUE(sql.endsWith(" where (" + mapeado + " > :p_0)")) << sql.toStdString();
      else
        EXPECT_FALSE(sql.contains(" where ")) << sql.toStdString();
    }
  }
}

TEST_P(Dao, InsercaoEmMassaGuardaOsMesmosValores)
{
  // More rows than one statement's values can hold: several batches, every value bound.
  const int n = 4700;
  TObjectList<TProdutoTeste> l;
  for (int i = 1; i <= n; ++i) {
    auto p = std::make_unique<TProdutoTeste>();
    p->Codproduto = i;
    p->Descricao = QString::fromUtf8("O'Brien \\x ção %1").arg(i);
    p->Preco = Currency::FromRaw(i * 12345);
    if (i % 2) p->Obs = QString::fromUtf8("it's \\\\ \"q\" ñ");
    p->Codcidade = i % 3 ? 1 : 0;
    l.Add(std::move(p));
  }
  D()->Insert(false, l);
  TProdutoTeste single;
  single.Codproduto = n + 1;
  single.Descricao = "S" + l[0].Descricao;
  single.Preco = l[0].Preco;
  single.Obs = l[0].Obs;
  single.Codcidade = 1;
  D()->InsertOrUpdate(single);

  auto d = D();
  d->Order("codproduto").Find();
  ASSERT_EQ(d->Itens().Count(), n + 1);
  for (int i = 0; i < n; i += 997) {
    const auto& r = d->Itens()[i];
    EXPECT_EQ(r.Descricao, l[i].Descricao.left(20)) << i;
    EXPECT_EQ(r.Preco, l[i].Preco);
    EXPECT_EQ(r.Obs, l[i].Obs);
    EXPECT_EQ(r.Codcidade, l[i].Codcidade);
  }
  EXPECT_EQ(d->Itens()[n].Descricao, ("S" + d->Itens()[0].Descricao).left(20));
  EXPECT_EQ(d->Itens()[n].Obs, d->Itens()[0].Obs);
  EXPECT_EQ(Scalar(T("select count(*) from produto_t where codcidade is null",
                     "select count(*) from produtos_t where codcidade is null")),
            n / 3);
}

// A list of several sends whose last row fails stores none of the rows sent before it.
TEST_P(Dao, ABulkInsertFailingInItsLastSendStoresNothing)
{
  Popula(2);
  if (My()) Exec("alter table produtos_t add foreign key (codcidade) references cidades_t (id)");
  const int n = 10001; // past one send
  TObjectList<TProdutoTeste> l;
  for (int i = 1; i <= n; ++i) {
    auto p = Novo(QString("L%1").arg(i));
    p->Codproduto = 100 + i;
    if (i == n) p->Codcidade = 2; // no such city
    l.Add(std::move(p));
  }
  EXPECT_THROW(D()->Insert(false, l), db::EDatabaseError);
  EXPECT_EQ(D()->Count(), 2);
  // An empty list sends nothing and stores nothing.
  D()->Insert(false, TObjectList<TProdutoTeste>{});
  EXPECT_EQ(D()->Count(), 2);
}

// A company given to Insert goes into every row; InsertOrUpdate sets it on MySQL only.
TEST_P(Dao, ACompanyGivenToTheWritesGoesIntoTheRows)
{
  TObjectList<TProdutoTeste> l;
  for (int i = 1; i <= 2; ++i) {
    auto p = Novo(QString("E%1").arg(i));
    p->Codproduto = i;
    p->Empresa_id = 1;
    l.Add(std::move(p));
  }
  D()->Insert(false, l, 5);
  auto p = Novo("E3");
  p->Codproduto = 3;
  p->Empresa_id = 1;
  D()->InsertOrUpdate(*p, 6);
  EXPECT_EQ(Scalar(T("select sum(empresa_id) from produto_t where codproduto in (1, 2)",
                     "select sum(empresa_id) from produtos_t where id in (1, 2)")),
            10);
  EXPECT_EQ(Scalar(T("select empresa_id from produto_t where codproduto = 3",
                     "select empresa_id from produtos_t where id = 3")),
            My() ? 6 : 1);
  EXPECT_EQ(p->Empresa_id, My() ? 6 : 1);
}

// A company given to a delete narrows it to that company's rows on MySQL; PostgreSQL has one company and
// ignores it.
TEST_P(Dao, ACompanyGivenToTheDeletesNarrowsThemOnMySQL)
{
  Popula(4);
  Exec(T("update produto_t set empresa_id = case when codproduto <= 2 then 1 else 2 end",
         "update produtos_t set empresa_id = case when id <= 2 then 1 else 2 end"));
  D()->Delete("codproduto", 1, 2);
  D()->Delete({NovoCampoValorInteger("codproduto", 2, twMenorIgual)}, 2);
  D()->Delete("codproduto", 3, 2);
  auto d = D();
  d->Find();
  EXPECT_EQ(Codigos(*d), My() ? (std::set<int>{1, 2, 4}) : (std::set<int>{4}));
}

TEST_P(Dao, EntradaRuim)
{
  Popula(3);
  // A field the mapping does not know is an error naming it, never a wider statement.
  for (auto f : std::vector<std::function<void()>>{
           [&] { D()->AddWhere("naoexiste", 1); },
           [&] { D()->Order("naoexiste"); },
           [&] {
             D()->Campos({"codproduto", "naoexiste"});
           },
           [&] {
             D()->Update({NovoCampoValorInteger("naoexiste", 1, twIgual)},
                         {NovoCampoValorInteger("codproduto", 1, twIgual)});
           },
           [&] { D()->Delete({NovoCampoValorInteger("naoexiste", 1, twIgual)}); },
       }) {
    try {
      f();
      ADD_FAILURE() << "sem erro";
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().contains("[naoexiste]")) << e.what();
    }
  }
  EXPECT_EQ(D()->Count(), 3);

  // Text longer than its size is cut.
  auto longo = Novo(QString("x").repeated(30));
  D()->InsertOrUpdate(*longo);
  EXPECT_EQ(longo->Descricao, QString("x").repeated(20));

  // A unique violation reaches the caller with the driver's message, and a bulk insert stores nothing.
  TObjectList<TProdutoTeste> l;
  for (int i = 0; i < 3; ++i) {
    auto p = Novo(i == 2 ? "P01" : QString("Novo%1").arg(i));
    p->Codproduto = 100 + i;
    l.Add(std::move(p));
  }
  if (!My()) { // MySQL's upsert clause turns a duplicate into an update
    try {
      D()->Insert(false, l);
      ADD_FAILURE();
    } catch (const db::EDatabaseError& e) {
      EXPECT_TRUE(e.IsUniqueViolation()) << e.what();
      EXPECT_TRUE(e.Message().contains("duplicate", Qt::CaseInsensitive)) << e.what();
    }
    EXPECT_EQ(D()->Count(), 4);
  }
}

TEST_P(Dao, LinhaDeTempoDoFind)
{
  Popula(3);
  QStringList linhas;
  const TLogDAO antes = LogDAO.exchange(nullptr);
  {
    bvtest::LogGravado log;
    log.medindo = true;
    D()->Find(); // no routine set: no timing line
    EXPECT_TRUE(log.detalhes.isEmpty());
    LogDAO = &LogDetalhe;
    log.medindo = false; // no measurement open: no timing line
    D()->Find();
    EXPECT_TRUE(log.detalhes.isEmpty());
    log.medindo = true;
    D()->Find();
    linhas = log.detalhes;
  }
  LogDAO = antes;
  ASSERT_EQ(linhas.size(), 1);
  EXPECT_TRUE(
      QRegularExpression("^DAO TProdutoTeste: 3 reg \\| monta SQL \\d+ ms, banco \\d+ ms, monta DTO \\d+ ms$")
          .match(linhas[0])
          .hasMatch())
      << linhas[0].toStdString();
}

TEST_P(Dao, ConexaoPerdidaDaErroClaroEVolta)
{
  Popula(2);
  auto outra = bvtest::OpenConnection(My());
  bvtest::EncerraSessao(*outra, bvtest::Sessao(*c, My()), My());
  try {
    D()->Find();
  } catch (const Exception& e) {
    EXPECT_FALSE(e.Message().isEmpty());
  }
  EXPECT_EQ(D()->Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Servidores, Dao, ::testing::Values(false, true), bvtest::ServerName);

// The wrapper: a MySQL connection is ephemeral even when shared; an absent field is no field; a blank
// text runs the statement already held.
TEST_P(Dao, WrapperDaQuery)
{
  Popula(2);
  const QString t = My() ? "produtos_t" : "produto_t";
  TbvQuery q(c.get(), false);
  EXPECT_EQ(q.IsMySQL(), My());
  EXPECT_EQ(q.ConexaoEfemera(), My());
  EXPECT_EQ(q.Conn(), c.get());
  EXPECT_TRUE(q.DataSet().CachedUpdates());
  EXPECT_TRUE(q.DataSet().DefaultValues());
  EXPECT_FALSE(q.DataSet().Active());
  EXPECT_TRUE(q.SQL().trimmed().isEmpty());
  {
    TbvQuery propria(c.get(), true);
    EXPECT_EQ(propria.ConexaoEfemera(), My());
    EXPECT_EQ(propria.Conn() != c.get(), My());
    propria.Open("select count(*) as n from " + t);
    EXPECT_EQ(propria.FieldByName("n")->AsInteger(), 2);
  }
  if (My()) {
    // The provider named in any letter case is MySQL.
    const QString provedor = c->ProviderName();
    for (const char* nome : {"mysql", "MYSQL"}) {
      c->SetProviderName(QString::fromLatin1(nome));
      EXPECT_TRUE(TbvQuery(c.get(), false).IsMySQL()) << nome;
    }
    c->SetProviderName(provedor);
  }
  EXPECT_EQ(q.FieldByName("n"), nullptr); // not open
  q.Open("select count(*) as n from " + t);
  ASSERT_NE(q.FieldByName("n"), nullptr);
  EXPECT_EQ(q.FieldByName("n")->AsInteger(), 2);
  EXPECT_EQ(q.FieldByName("nenhum"), nullptr);
  Exec("delete from " + t + " where descricao = 'P01'");
  q.Open("  ");
  EXPECT_EQ(q.FieldByName("n")->AsInteger(), 1);
  q.ExecSQL("update " + t + " set preco = preco + 10");
  q.ExecSQL(" ");
  EXPECT_EQ(Scalar("select cast(sum(preco) as integer) from " + t), 22);

  // A row through the wrapper's own dataset: started when none was read, edited when one was.
  const QString chave = My() ? "id" : "codproduto";
  const QString umaLinha = "select " + chave + ", descricao, preco from " + t + " where descricao = 'P09'";
  TbvQuery w(c.get(), false);
  w.Open(umaLinha).InsertOrEdit();
  if (!My()) w.DataSet().FieldByName(chave).SetAsInteger(9);
  w.DataSet().FieldByName("descricao").SetAsString("P09");
  w.DataSet().FieldByName("preco").SetAsFloat(3);
  w.DataSet().Post();
  w.ApplyUpdates();
  if (My()) EXPECT_EQ(w.UltimoId(), Scalar("select id from produtos_t where descricao = 'P09'"));
  w.Open(umaLinha).InsertOrEdit();
  w.DataSet().FieldByName("preco").SetAsFloat(4);
  w.DataSet().Post();
  w.ApplyUpdates();
  EXPECT_EQ(Scalar("select count(*) from " + t), 2);
  EXPECT_EQ(Scalar("select cast(preco as integer) from " + t + " where descricao = 'P09'"), 4);

  // The WHERE and ORDER BY of the statement held, through the driver's own SQL facilities.
  w.SetSQL("select descricao from " + t);
  w.AddWhere("preco < 10").Open();
  ASSERT_EQ(w.DataSet().RecordCount(), 1);
  EXPECT_EQ(w.FieldByName("descricao")->AsString(), "P09");
  w.DeleteWhere().OrderBy("descricao desc").Open();
  ASSERT_EQ(w.DataSet().RecordCount(), 2);
  EXPECT_EQ(w.FieldByName("descricao")->AsString(), "P09");
  w.OrderBy("descricao").Open();
  EXPECT_EQ(w.FieldByName("descricao")->AsString(), "P02");
}

// A pooled query given back with pending cached updates has them cancelled: nothing reaches the table
// and the next user of the same text starts clean.
TEST_P(Dao, QueryDevolvidaCancelaAlteracoesPendentes)
{
  Popula(2);
  const QString t = My() ? "produtos_t" : "produto_t";
  const QString sql = "select descricao from " + t + " where descricao = 'P02'";
  db::Query* p = ObterQueryPool(c.get(), sql, false);
  p->Open();
  p->Edit();
  p->FieldByName("descricao").SetAsString("X02");
  p->Post();
  EXPECT_TRUE(p->UpdatesPending());
  DevolverQueryPool(p);
  db::Query* again = ObterQueryPool(c.get(), sql, false);
  EXPECT_EQ(again, p);
  EXPECT_FALSE(again->Active());
  EXPECT_FALSE(again->UpdatesPending());
  DevolverQueryPool(again);
  LiberarConexaoPool(c.get());
  EXPECT_EQ(Scalar("select count(*) from " + t + " where descricao = 'X02'"), 0);
}

// A read of up to 200 parameters keeps its query in the pool; one of more stays out of it.
TEST(DaoPg, AReadOfMoreThan200ParametersStaysOutOfThePool)
{
  auto conn = bvtest::OpenConnection(false);
  CriaTabelasProduto(false, [&](const QString& s) { bvtest::Executa(*conn, s); });
  LiberarConexaoPool(conn.get());
  for (const int n : {200, 201}) {
    SCOPED_TRACE(n);
    auto d = NewDAO<TProdutoTeste>(conn.get());
    for (int i = 0; i < n; ++i)
      d->AddWhere("codproduto", 1000 + i, twDiferente);
    ASSERT_EQ(int(d->Parametros().size()), n);
    const int antes = PoolQueryEntradas(conn.get());
    d->Find();
    EXPECT_EQ(PoolQueryEntradas(conn.get()) - antes, n <= 200 ? 1 : 0);
  }
  LiberarConexaoPool(conn.get());
}

// A MySQL data-access object keeps its statements out of the pool, with its own copy of the connection or
// the caller's.
TEST(DaoMy, StatementsOfAMySQLDaoStayOutOfThePool)
{
  auto conn = bvtest::OpenConnection(true);
  CriaTabelasProduto(true, [&](const QString& s) { bvtest::Executa(*conn, s); });
  for (const bool propria : {false, true}) {
    SCOPED_TRACE(propria);
    auto d = NewDAO<TProdutoTeste>(conn.get(), propria);
    d->AddWhere("codproduto", 1000, twDiferente);
    d->Find();
    EXPECT_EQ(PoolQueryEntradas(d->Conn()), 0);
  }
}

// ---- the query pool

TEST(PoolQuery, ReusoPorConexaoThreadETextoELimite)
{
  auto conn = bvtest::OpenConnection(false);
  db::Connection* cn = conn.get();
  const QString sql = "select 1 as um";
  db::Query* a = ObterQueryPool(cn, sql, false);
  DevolverQueryPool(a);
  db::Query* b = ObterQueryPool(cn, sql, false);
  EXPECT_EQ(a, b); // the same thread, connection and text get the same query back
  db::Query* b2 = ObterQueryPool(cn, sql, false);
  EXPECT_NE(b, b2); // while in use, a second entry with the same key
  DevolverQueryPool(b);
  DevolverQueryPool(b2);
  DevolverQueryPool(nullptr);
  EXPECT_EQ(PoolQueryEntradas(cn), 2);
  // Of two free entries of the key, the first one made is handed out.
  db::Query* primeira = ObterQueryPool(cn, sql, false);
  EXPECT_EQ(primeira, a);
  DevolverQueryPool(primeira);

  // Another thread gets its own entry; when it ends, its free entries go at the next new entry.
  db::Query* outra = nullptr;
  // Joined, so the thread has fully ended (its thread-local state included) before the pool is asked.
  std::thread t([&] {
    outra = ObterQueryPool(cn, sql, false);
    outra->Open();
    DevolverQueryPool(outra);
  });
  t.join();
  EXPECT_NE(outra, a);
  EXPECT_EQ(PoolQueryEntradas(cn), 3);
  DevolverQueryPool(ObterQueryPool(cn, "select 2", false));
  EXPECT_EQ(PoolQueryEntradas(cn), 3); // the ended thread's entry went, "select 2" came

  // A few hundred texts: the thread keeps at most 128 free entries.
  for (int i = 0; i < 300; ++i) {
    db::Query* q = ObterQueryPool(cn, QString("select %1").arg(i), false);
    q->Open();
    DevolverQueryPool(q);
  }
  EXPECT_EQ(PoolQueryEntradas(cn), 128);
  // Entries in use are never evicted.
  std::vector<db::Query*> emUso;
  for (int i = 0; i < 140; ++i)
    emUso.push_back(ObterQueryPool(cn, QString("select %1 as x").arg(i), false));
  EXPECT_EQ(PoolQueryEntradas(cn, true), 140);
  for (auto* q : emUso)
    DevolverQueryPool(q);
  // A standalone query is freed when given back; a released connection leaves no entry.
  DevolverQueryPool(ObterQueryPool(cn, sql, true));
  LiberarConexaoPool(cn);
  EXPECT_EQ(PoolQueryEntradas(cn), 0);
  // At the limit, a new text evicts the free entry used longest ago: each query is marked as it is given
  // back, so a survivor comes back marked and an evicted one comes back new.
  const auto texto = [](int i) { return QString("select %1 as lru").arg(i); };
  for (int i = 0; i < LimitePoolQuery; ++i) {
    db::Query* q = ObterQueryPool(cn, texto(i), false);
    q->SetDefaultValues(false);
    DevolverQueryPool(q);
  }
  DevolverQueryPool(ObterQueryPool(cn, texto(0), false)); // used again: now the newest
  DevolverQueryPool(ObterQueryPool(cn, "select 'novo'", false));
  EXPECT_EQ(PoolQueryEntradas(cn), 128);
  for (int i : {0, 2}) {
    db::Query* q = ObterQueryPool(cn, texto(i), false);
    EXPECT_FALSE(q->DefaultValues()) << i << " kept";
    DevolverQueryPool(q);
  }
  db::Query* evicted = ObterQueryPool(cn, texto(1), false);
  EXPECT_TRUE(evicted->DefaultValues()) << "1 evicted";
  DevolverQueryPool(evicted);
  LiberarConexaoPool(cn);
  // A new connection never gets another connection's queries, whatever its address.
  const QString chaveAntiga = ChavePoolQuery(cn, sql);
  conn.reset();
  auto nova = bvtest::OpenConnection(false);
  EXPECT_NE(ChavePoolQuery(nova.get(), sql), chaveAntiga);
}

// Pooled and standalone queries alike hold their text with cached updates and default values; only a pooled
// one prepares itself, and only it has an entry.
TEST(PoolQuery, ConsultaDoPoolEAvulsa)
{
  auto conn = bvtest::OpenConnection(false);
  const QString sql = "select 7 as sete";
  db::Query* pool = ObterQueryPool(conn.get(), sql, false);
  db::Query* avulsa = ObterQueryPool(conn.get(), sql, true);
  for (db::Query* q : {pool, avulsa}) {
    EXPECT_EQ(q->SQLText().trimmed(), sql);
    EXPECT_TRUE(q->CachedUpdates());
    EXPECT_TRUE(q->DefaultValues());
    EXPECT_FALSE(q->Active());
  }
  EXPECT_TRUE(pool->AutoPrepare());
  EXPECT_FALSE(avulsa->AutoPrepare());
  EXPECT_EQ(PoolQueryEntradas(conn.get()), 1);
  DevolverQueryPool(avulsa);
  DevolverQueryPool(pool);
  EXPECT_EQ(PoolQueryEntradas(conn.get()), 1);
  // Released while in use: the query lives on with its user, who frees it by giving it back.
  db::Query* emUso = ObterQueryPool(conn.get(), sql, false);
  EXPECT_EQ(emUso, pool);
  LiberarConexaoPool(conn.get());
  EXPECT_EQ(PoolQueryEntradas(conn.get()), 0);
  emUso->Open();
  EXPECT_EQ(emUso->Fields(0).AsInteger(), 7);
  DevolverQueryPool(emUso);
  EXPECT_EQ(PoolQueryEntradas(conn.get()), 0);
  // The next user of the text gets a new entry.
  db::Query* nova = ObterQueryPool(conn.get(), sql, false);
  EXPECT_EQ(PoolQueryEntradas(conn.get()), 1);
  DevolverQueryPool(nova);
  // Given back, a query keeps its text and loses its parameters' values.
  const QString comParametro = "select cast(:v as integer) + 1 as n";
  db::Query* p = ObterQueryPool(conn.get(), comParametro, false);
  p->ParamByName("v").SetAsInteger(41);
  p->Open();
  EXPECT_EQ(p->Fields(0).AsInteger(), 42);
  DevolverQueryPool(p);
  db::Query* devolvida = ObterQueryPool(conn.get(), comParametro, false);
  ASSERT_EQ(devolvida, p);
  EXPECT_EQ(devolvida->SQLText().trimmed(), comParametro);
  EXPECT_TRUE(devolvida->ParamByName("v").IsNull());
  DevolverQueryPool(devolvida);
  // A release takes only its own connection's entries.
  auto outra = bvtest::OpenConnection(false);
  DevolverQueryPool(ObterQueryPool(outra.get(), sql, false));
  LiberarConexaoPool(conn.get());
  EXPECT_EQ(PoolQueryEntradas(conn.get()), 0);
  EXPECT_EQ(PoolQueryEntradas(outra.get()), 1);
  LiberarConexaoPool(outra.get());
}

// The key: the connection in at least 8 upper-case hex digits, the thread in 8, then the text as given
// (a bar inside the text included).
TEST(PoolQuery, ChaveDaConexaoDaThreadEDoTexto)
{
  auto conn = bvtest::OpenConnection(false);
  const QString sql = "select 'a|b' as Texto ";
  const QString chave = ChavePoolQuery(conn.get(), sql);
  const QStringList partes = chave.split('|');
  ASSERT_GE(partes.size(), 3);
  const QRegularExpression hex("^[0-9A-F]+$");
  EXPECT_GE(partes[0].size(), 8);
  EXPECT_TRUE(hex.match(partes[0]).hasMatch()) << partes[0].toStdString();
  EXPECT_EQ(partes[1].size(), 8);
  EXPECT_TRUE(hex.match(partes[1]).hasMatch()) << partes[1].toStdString();
  EXPECT_EQ(chave.mid(partes[0].size() + partes[1].size() + 2), sql);
  EXPECT_NE(ChavePoolQuery(conn.get(), sql.toLower()), chave) << "the text compared as it stands";
  QString outraThread;
  std::thread t([&] { outraThread = ChavePoolQuery(conn.get(), sql); });
  t.join();
  EXPECT_EQ(outraThread.section('|', 0, 0), partes[0]);
  EXPECT_NE(outraThread.section('|', 1, 1), partes[1]);
  // Texts that differ only in letter case are two statements: each has its own query and its own answer.
  LiberarConexaoPool(conn.get());
  db::Query* maiuscula = ObterQueryPool(conn.get(), "select 'A' as letra", false);
  DevolverQueryPool(maiuscula);
  db::Query* minuscula = ObterQueryPool(conn.get(), "select 'a' as letra", false);
  EXPECT_NE(minuscula, maiuscula);
  minuscula->Open();
  EXPECT_EQ(minuscula->Fields(0).AsString(), "a");
  DevolverQueryPool(minuscula);
  LiberarConexaoPool(conn.get());
}

// An ended thread's entry still in use stays until it is given back; the next new entry then removes it.
TEST(PoolQuery, EntradaEmUsoDeThreadEncerradaFicaAteSerDevolvida)
{
  auto conn = bvtest::OpenConnection(false);
  db::Connection* cn = conn.get();
  LiberarConexaoPool(cn);
  db::Query* presa = nullptr;
  std::thread t([&] { presa = ObterQueryPool(cn, "select 5 as cinco", false); });
  t.join();
  ASSERT_NE(presa, nullptr);
  DevolverQueryPool(ObterQueryPool(cn, "select 6", false));
  EXPECT_EQ(PoolQueryEntradas(cn), 2);
  EXPECT_EQ(PoolQueryEntradas(cn, true), 1);
  presa->Open();
  EXPECT_EQ(presa->Fields(0).AsInteger(), 5);
  DevolverQueryPool(presa);
  EXPECT_EQ(PoolQueryEntradas(cn), 2); // given back, it waits for the next new entry
  DevolverQueryPool(ObterQueryPool(cn, "select 7", false));
  EXPECT_EQ(PoolQueryEntradas(cn), 2); // "select 6" and "select 7"
  EXPECT_EQ(PoolQueryEntradas(cn, true), 0);
  LiberarConexaoPool(cn);
}

// A query that cannot be made inactive when given back leaves the pool; the next user of its text gets a
// new entry.
TEST(PoolQuery, ConsultaQueNaoFechaSaiDoPool)
{
  auto conn = bvtest::OpenConnection(false);
  db::Connection* cn = conn.get();
  LiberarConexaoPool(cn);
  const QString sql = "select 8 as oito";
  db::Query* q = ObterQueryPool(cn, sql, false);
  q->Open();
  q->AddListener([](db::TDataEvent e) {
    if (e == db::TDataEvent::StateChange) throw std::runtime_error("o fechamento falhou");
  });
  EXPECT_NO_THROW(DevolverQueryPool(q));
  EXPECT_EQ(PoolQueryEntradas(cn), 0);
  db::Query* nova = ObterQueryPool(cn, sql, false);
  EXPECT_EQ(PoolQueryEntradas(cn), 1);
  nova->Open();
  EXPECT_EQ(nova->Fields(0).AsInteger(), 8);
  DevolverQueryPool(nova);
  EXPECT_EQ(PoolQueryEntradas(cn, true), 0);
  LiberarConexaoPool(cn);
}

bool gPoolNoFim = false;
db::Query* gEmUsoNoFim = nullptr;
// Runs after every static destructor of the program: the pool has ended by then.
__attribute__((destructor)) void PoolDepoisDoFim()
{
  if (!gPoolNoFim) return;
  // The query in use at the end lived on; given back now, it is freed (a freed one would be touched).
  if (PoolQueryEntradas() != 0) _exit(1);
  DevolverQueryPool(gEmUsoNoFim);
  // A new request gets a standalone query, which enters no entry.
  db::Query* q = ObterQueryPool(nullptr, "select 1", false);
  if (!q || PoolQueryEntradas() != 0 || q->AutoPrepare()) _exit(2);
  DevolverQueryPool(q);
  _exit(42);
}

TEST(PoolQuery, DepoisDoFimDoProgramaConsultasAvulsas)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        gEmUsoNoFim = ObterQueryPool(nullptr, "select 1", false);
        DevolverQueryPool(ObterQueryPool(nullptr, "select 2", false));
        if (PoolQueryEntradas() != 2) _exit(3);
        gPoolNoFim = true;
        std::exit(0);
      },
      testing::ExitedWithCode(42), "");
}

TEST(PoolQuery, DuasThreadsComDaos)
{
  std::atomic<int> erros{0};
  auto trabalho = [&] {
    try {
      auto conn = bvtest::OpenConnection(false);
      for (int i = 0; i < 150; ++i) {
        db::Query* q = ObterQueryPool(conn.get(), QString("select %1 as n").arg(i % 20), false);
        q->Open();
        if (q->Fields(0).AsInteger() != i % 20) ++erros;
        DevolverQueryPool(q);
      }
      if (PoolQueryEntradas(conn.get()) != 20) ++erros;
      LiberarConexaoPool(conn.get());
    } catch (...) {
      ++erros;
    }
  };
  std::unique_ptr<QThread> t1(QThread::create(trabalho)), t2(QThread::create(trabalho));
  t1->start();
  t2->start();
  t1->wait();
  t2->wait();
  EXPECT_EQ(erros.load(), 0);
}

} // namespace

} // namespace test_dao
