/*
 * Checks how rows of a query result become entities, on two paths. LeLinha and LeLinhas are
 * strict: a missing column, an unfit type or an out-of-range number raises an error that names it.
 * The TbvRTTI mapper is lenient: it fills what the result has and converts text. Both follow the
 * metadata each entity builds in its Meta(). The Linha fixture prepares table linha_t with one
 * filled row and one of nulls, and Abre opens the queries the tests read. Linha tests run once per
 * server, My() choosing SQL and expected values; the last test uses no connection.
 */
#include "ProdutoTeste.h"
#include "TestEntities.h"
#include "persistence/bvDAO.h"
#include "persistence/bvLinha.h"
#include "persistence/bvRTTI.h"
#include "support/bvTestConnection.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace test_linha {

using namespace bv;

// A look-up row: no table, each member reads the column of its name.
struct TLinhaTeste final : TbvEntidade {
  // Declares the Meta() that is defined outside the struct, so the two have to stay together.
  BV_ENTIDADE
  int32_t Cod = 0;
  QString Nome;
  double Valor = 0;
  Currency Preco;
  bool Ativo = false;
  TDate Dia;
  TDateTime Momento;
  QDate DiaQt;
  QDateTime MomentoQt;
  // Needs 64 bits: the fixture stores 5000000000, which an int32_t cannot hold.
  int64_t Grande = 0;
  Nullable<int32_t> Opcional;
  Nullable<QString> Obs;
  // Padrao and Comprador start at values other than zero and false, so a null column that left
  // them alone can be told from one that wrote a zero.
  int32_t Padrao = 7;
  bool Comprador = true;
};

// The order of the props matters to the tests. With only cod and nome in the result, the first
// member without a column is Valor, the third one here, and that is the name the error cases
// expect. The metadata is built on the first call and shared by the later ones.
const EntityMeta& TLinhaTeste::Meta()
{
  static const EntityMeta& m = entity<TLinhaTeste>("Teste.TLinhaTeste")
                                   .prop(BV_MEMBRO(Cod))
                                   .prop(BV_MEMBRO(Nome))
                                   .prop(BV_MEMBRO(Valor))
                                   .prop(BV_MEMBRO(Preco))
                                   .prop(BV_MEMBRO(Ativo))
                                   .prop(BV_MEMBRO(Dia))
                                   .prop(BV_MEMBRO(Momento))
                                   .prop(BV_MEMBRO(DiaQt))
                                   .prop(BV_MEMBRO(MomentoQt))
                                   .prop(BV_MEMBRO(Grande))
                                   .prop(BV_MEMBRO(Opcional))
                                   .prop(BV_MEMBRO(Obs))
                                   .prop(BV_MEMBRO(Padrao))
                                   .prop(BV_MEMBRO(Comprador))
                                   .build();
  return m;
}

namespace {

// The aliases give every member a column of its own name. Four columns are selected twice, so one
// stored value reaches two member types: dia a TDate and a QDate, momento a TDateTime and a
// QDateTime, extra a Nullable and a plain integer, ativo two Booleans with opposite defaults.
const QString kTodas = QStringLiteral(
    "select cod, nome, valor, preco, ativo, dia, momento, dia as diaqt, momento as momentoqt, grande, "
    "extra as opcional, obs, extra as padrao, ativo as comprador from linha_t");

// The message of the error the call raises; empty when it raises none.
QString Erro(const std::function<void()>& f)
{
  // Only exceptions derived from std::exception are turned into text; anything else leaves through
  // the caller and fails the test.
  try {
    f();
  } catch (const std::exception& e) {
    return ExceptionMessage(e);
  }
  return {};
}

} // namespace

class Linha : public bvtest::DbTest {
protected:
  // The table is made anew before the inserts, so each test starts from the same two rows and may
  // add others from cod 3 on. Recreate takes the column list twice, first in PostgreSQL types and
  // then in MySQL ones; a new column has to go into both, and into the inserts that give no column
  // names.
  void SetUp() override
  {
    DbTest::SetUp();
    Recreate("linha_t",
             "cod integer, nome varchar(40), valor double precision, preco numeric(15,4), ativo boolean, dia "
             "date, "
             "momento timestamp, grande bigint, extra integer, obs text",
             "cod int, nome varchar(40), valor double, preco decimal(15,4), ativo tinyint(1), dia date, "
             "momento datetime, grande bigint, extra int, obs text");
    Exec("insert into linha_t values (1, 'Ana', 1.5, 2.25, true, '2026-12-01', '2026-12-01 10:20:30', "
         "5000000000, 3, 'obs')");
    // Only cod is given, so the other nine columns are null. The null tests rest on this row.
    Exec("insert into linha_t (cod) values (2)");
  }
  // Returns the query already open, so LeLinha can read the first row without a call to First().
  // The query works on the fixture's connection and belongs to the caller, which lets it go at the
  // end of the test.
  std::unique_ptr<db::Query> Abre(const QString& sql)
  {
    auto q = std::make_unique<db::Query>(c.get());
    q->SetSQL(sql);
    q->Open();
    return q;
  }
};

TEST_P(Linha, CadaMembroLeSuaColuna)
{
  // The rows are checked by index, so the order has to be fixed by the statement; without it the
  // server could return them in either order.
  auto q = Abre(kTodas + " order by cod");
  const auto l = LeLinhas<TLinhaTeste>(*q);
  ASSERT_EQ(l.size(), 2u);
  const TLinhaTeste& a = l[0];
  EXPECT_EQ(a.Cod, 1);
  EXPECT_EQ(a.Nome, "Ana");
  EXPECT_EQ(a.Valor, 1.5);
  // The raw value of a Currency counts ten-thousandths: 2.25 * 10000 = 22500.
  EXPECT_EQ(a.Preco, Currency::FromRaw(22500));
  EXPECT_TRUE(a.Ativo);
  EXPECT_EQ(a.Dia.Val, EncodeDate(2026, 12, 1).Val);
  EXPECT_EQ(a.Momento.Val, EncodeDate(2026, 12, 1).Val + EncodeTime(10, 20, 30).Val);
  EXPECT_EQ(a.DiaQt, QDate(2026, 12, 1));
  EXPECT_EQ(a.MomentoQt, QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30)));
  EXPECT_EQ(a.Grande, 5000000000LL);
  EXPECT_EQ(a.Opcional.Value(), 3);
  EXPECT_EQ(a.Obs.Value(), "obs");
  EXPECT_EQ(a.Padrao, 3);
  EXPECT_TRUE(a.Comprador);
  EXPECT_EQ(l[1].Cod, 2);

  // The current row alone, and only the members asked for: the columns of the others need not be there.
  auto s = Abre("select nome, extra as opcional from linha_t where cod = 1");
  TLinhaTeste r;
  LeLinha(*s, r, {&TLinhaTeste::Nome, &TLinhaTeste::Opcional});
  EXPECT_EQ(r.Nome, "Ana");
  EXPECT_EQ(r.Opcional.Value(), 3);
  // Cod was not in the member list, so it keeps its initial 0 although the row has cod 1 in the
  // table.
  EXPECT_EQ(r.Cod, 0);
}

TEST_P(Linha, NuloEsvaziaONulavelEDeixaOResto)
{
  auto q = Abre(kTodas + " where cod = 2");
  // Starts from a new record, so what a null leaves alone shows as the declared default: 0 for
  // most numbers, 7 for Padrao, true for Comprador.
  const TLinhaTeste n = LeLinha<TLinhaTeste>(*q);
  EXPECT_EQ(n.Nome, "");
  EXPECT_EQ(n.Valor, 0);
  EXPECT_EQ(n.Preco, Currency());
  EXPECT_FALSE(n.Ativo);
  EXPECT_EQ(n.Dia.Val, 0);
  EXPECT_FALSE(n.DiaQt.isValid());
  EXPECT_FALSE(n.MomentoQt.isValid());
  EXPECT_FALSE(n.Opcional.HasValue());
  EXPECT_FALSE(n.Obs.HasValue());
  EXPECT_EQ(n.Padrao, 7);   // the declared value
  EXPECT_TRUE(n.Comprador); // likewise

  // Into a record already filled: the Nullable and Qt dates are emptied, the others stay.
  TLinhaTeste r;
  r.Opcional = 9;
  r.Obs = QString("antes");
  r.DiaQt = QDate(2000, 1, 1);
  r.Padrao = 9;
  r.Nome = "antes";
  // The earlier LeLinha did not move the query, so the same row of nulls is read again, now over
  // filled members. Padrao keeps 9 rather than going back to the declared 7: a null skips the
  // assignment, it does not reset the member.
  LeLinha(*q, r);
  EXPECT_FALSE(r.Opcional.HasValue());
  EXPECT_FALSE(r.Obs.HasValue());
  EXPECT_FALSE(r.DiaQt.isValid());
  EXPECT_EQ(r.Padrao, 9);
  EXPECT_EQ(r.Nome, "antes");
}

TEST_P(Linha, ColunaQueFaltaOuDeOutroTipoEErroComONome)
{
  // Each case pairs a statement with the reading that must fail on it. The erro text may be just a
  // piece of the message, since the loop looks for it with contains; the common prefix is checked
  // apart. In the range case 5000000000 exceeds 2147483647, the largest int32_t, and must raise an
  // error instead of being cut down.
  struct Caso {
    const char* nome;
    QString sql;
    std::function<void(db::Query&)> le;
    QString erro;
  };
  using T = TLinhaTeste;
  // With no member list the reading asks for every member, so a result holding only cod and nome
  // has to fail. It fails even when there are no rows, which shows that the columns are checked
  // before any row is read.
  const auto todos = [](db::Query& q) { LeLinhas<T>(q); };
  const std::vector<Caso> casos = {
      {"a column missing", "select cod, nome from linha_t", todos, "falta a coluna valor de Valor"},
      {"a column missing, no rows", "select cod, nome from linha_t where cod < 0", todos,
       "falta a coluna valor de Valor"},
      {"a member asked for missing", "select cod from linha_t",
       [](db::Query& q) {
         T r;
         LeLinha(q, r, {&T::Cod, &T::Obs});
       },
       "falta a coluna obs de Obs"},
      {"text into a number", "select nome as cod from linha_t",
       [](db::Query& q) { LeLinhas<T>(q, {&T::Cod}); }, "a coluna cod é ftString, não cabe em Cod (Integer)"},
      {"text into a Nullable number", "select nome as opcional from linha_t",
       [](db::Query& q) { LeLinhas<T>(q, {&T::Opcional}); }, "a coluna opcional é ftString"},
      {"a number into a date", "select valor as dia from linha_t",
       [](db::Query& q) { LeLinhas<T>(q, {&T::Dia}); }, "a coluna dia é ftFloat, não cabe em Dia (TDate)"},
      {"a number into a QDate", "select cod as diaqt from linha_t",
       [](db::Query& q) { LeLinhas<T>(q, {&T::DiaQt}); }, "não cabe em DiaQt (QDate)"},
      {"a date into a number", "select dia as valor from linha_t",
       [](db::Query& q) { LeLinhas<T>(q, {&T::Valor}); },
       "a coluna valor é ftDate, não cabe em Valor (Double)"},
      {"a number into a text", "select cod as nome from linha_t",
       [](db::Query& q) { LeLinhas<T>(q, {&T::Nome}); }, "não cabe em Nome (string)"},
      {"beyond an int32", "select grande as cod from linha_t where cod = 1",
       [](db::Query& q) { LeLinhas<T>(q, {&T::Cod}); },
       "a coluna cod tem 5000000000, além do que cabe em Cod"},
      {"no row to read", "select cod from linha_t where cod < 0",
       [](db::Query& q) {
         // The column cod is present here, so the error comes from the lack of a row and not from
         // the column check.
         T r;
         LeLinha(q, r, {&T::Cod});
       },
       "a consulta não tem linhas"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nome);
    auto q = Abre(k.sql);
    const QString e = Erro([&] { k.le(*q); });
    EXPECT_TRUE(e.startsWith(u"Linha de TLinhaTeste: ")) << e.toStdString();
    EXPECT_TRUE(e.contains(k.erro)) << e.toStdString();
  }
}

TEST_P(Linha, EntidadeLidaPelasColunasDoSeuMapeamento)
{
  CriaTabelasProduto(My(), [this](const QString& s) { Exec(s); });
  TProdutoTeste p;
  p.Descricao = "Café";
  p.Preco = Currency(12);
  p.Ativo = true;
  p.Codcidade = 1;
  p.Nascimento = TDate(EncodeDate(1990, 12, 31));
  // The entity holds the picture as base64 while the column holds its bytes. The length 3 is given
  // because the first byte is zero, and a plain C string would end there.
  p.Foto = QByteArray("\x00\x01\xff", 3).toBase64();
  NewDAO<TProdutoTeste>(c.get())->InsertOrUpdate(p);

  // The mapping's own select: codproduto / id, the joined city's name, the picture's bytes.
  QString campos, tabela, join;
  // The second constructor argument picks the dialect, true for PostgreSQL. The chained calls fill
  // campos, tabela and join, which together make the statement below, so the column names read are
  // the mapping's own and not the member names.
  TbvRTTI(TProdutoTeste::Meta(), !My()).FieldsSelect(campos).TableName(tabela, true).JoinTables(join);
  auto q = Abre("select " + campos + " from " + tabela + join);
  const TProdutoTeste r = LeLinha<TProdutoTeste>(*q);
  EXPECT_EQ(r.Codproduto, p.Codproduto);
  EXPECT_EQ(r.Descricao, QString::fromUtf8("Café"));
  EXPECT_EQ(r.Preco, Currency(12));
  EXPECT_TRUE(r.Ativo);
  EXPECT_EQ(r.NomeCidade, QString::fromUtf8("São Paulo"));
  EXPECT_EQ(r.Nascimento.Value().Val, EncodeDate(1990, 12, 31).Val);
  EXPECT_FALSE(r.Obs.HasValue());
  EXPECT_EQ(r.Foto, QByteArray("\x00\x01\xff", 3).toBase64());

  // Reading every member leaves out those the other dialect maps only; naming one is an error.
  auto k =
      Abre(My() ? "select 5 as empresa_id"
                : "select 4 as codconfiguracao, cast(null as bytea) as app_logo_relatorio, 6 as app_ps_pix");
  // The result has only the columns of the current server. Empresa_id is mapped on MySQL alone and
  // CodConfiguracao on PostgreSQL alone, so the one that does not apply stays at 0 instead of
  // raising a missing column.
  const TConfig2Teste cfg = LeLinha<TConfig2Teste>(*k);
  EXPECT_EQ(cfg.Empresa_id, My() ? 5 : 0);
  EXPECT_EQ(cfg.CodConfiguracao, My() ? 0 : 4);
  EXPECT_EQ(cfg.App_ps_Pix.HasValue(), !My());
  TConfig2Teste outro;
  // Here the member without a column is named by the caller, so it cannot be skipped silently. The
  // error speaks of the mapping, not of the result, and names the server.
  const QString e = Erro([&] {
    if (My())
      LeLinha(*k, outro, {&TConfig2Teste::CodConfiguracao});
    else
      LeLinha(*k, outro, {&TConfig2Teste::Empresa_id});
  });
  EXPECT_EQ(e, My() ? "Linha de TConfig2Teste: CodConfiguracao não tem coluna no MySQL"
                    : "Linha de TConfig2Teste: Empresa_id não tem coluna no PostgreSQL");
}

TEST_P(Linha, LeitorDeResultadoDaOMesmoQueCadaCampo)
{
  // The result reader takes most cells straight from the server's text; each member must come out as the
  // field-by-field reading gives it, nulls (into filled members too), extremes and odd texts included.
  Exec("insert into linha_t values (3, '', -0.0001, -0.0001, false, '0001-01-01', '2026-12-01 "
       "10:20:30.123456', "
       "-9223372036854775808, -2147483648, '')");
  Exec(QString::fromUtf8("insert into linha_t values (4, 'ção ñ 😀 ''x''', 1e-300, 99999999999.9999, true, "
                         "'9999-12-31', '1899-12-30 00:00:00', 9223372036854775807, 2147483647, 'x')"));
  Exec(
      "insert into linha_t values (5, ' a ', 0.1, 0.5, false, '2026-02-28', '1900-03-01 23:59:59.999', 0, 0, "
      "null)");
  // NaN and the infinities go in for PostgreSQL only, since MySQL's double, date and datetime
  // columns do not take them. They are the three rows that make the count 8 instead of 5.
  if (!My())
    Exec("insert into linha_t values (6, 'n', 'NaN', 1, true, 'infinity', '-infinity', 1, 1, null), (7, 'i', "
         "'Infinity', 2, false, '-infinity', 'infinity', 2, 2, null), (8, 'm', '-Infinity', 3, true, "
         "'2000-01-01', '2000-01-01 12:00:00', 3, 3, null)");
  auto q = Abre(kTodas + " order by cod");
  const TbvRTTI rtti(TLinhaTeste::Meta(), !My());
  // The pairing of members with result columns is worked out once and reused for every row; it
  // points at fields of q, so q has to outlive it.
  const TbvRTTI::TCamposResultado campos = rtti.CamposResultado(*q);
  // Gives values that differ from the defaults, so that a null which empties a member, or leaves
  // it alone, has a visible effect. Both readings must start from equal records, hence a function
  // that builds a new one each time.
  const auto preenchido = [] {
    TLinhaTeste r;
    r.Cod = 11;
    r.Nome = "antes";
    r.Valor = 2.5;
    r.Preco = Currency(3);
    r.Ativo = true;
    r.Dia = TDate(40000);
    r.Momento = TDateTime(40000.5);
    r.Grande = 12;
    r.Opcional = 13;
    r.Obs = QString("antes");
    return r;
  };
  // Compares doubles by their bits. With == a NaN would differ from itself and fail on the NaN
  // row, while 0.0 and -0.0 would pass as equal.
  const auto bits = [](double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  int linhas = 0;
  for (q->First(); !q->Eof(); q->Next(), ++linhas) {
    for (const bool cheio : {false, true}) {
      SCOPED_TRACE(testing::Message()
                   << "cod " << q->FieldByName("cod").AsInteger() << (cheio ? ", filled" : ""));
      TLinhaTeste a = cheio ? preenchido() : TLinhaTeste();
      TLinhaTeste b = cheio ? preenchido() : TLinhaTeste();
      // The same row is read twice: into a by the result reader, into b by one SetValueFromField
      // per pair. No expected values are needed here; the two must simply agree.
      rtti.DataSetToEntity(campos, a);
      for (const TbvRTTI::TbvParPropCampo& k : campos)
        k.Prop->SetValueFromField(!My(), *k.Campo, b);
      EXPECT_EQ(a.Cod, b.Cod);
      EXPECT_EQ(a.Nome, b.Nome);
      EXPECT_EQ(bits(a.Valor), bits(b.Valor));
      EXPECT_EQ(a.Preco, b.Preco);
      EXPECT_EQ(a.Ativo, b.Ativo);
      EXPECT_EQ(bits(a.Dia.Val), bits(b.Dia.Val));
      EXPECT_EQ(bits(a.Momento.Val), bits(b.Momento.Val));
      EXPECT_EQ(a.DiaQt, b.DiaQt);
      EXPECT_EQ(a.MomentoQt, b.MomentoQt);
      EXPECT_EQ(a.Grande, b.Grande);
      // ASSERT stops the test when only one side has a value, so Value() below is not called on an
      // empty Nullable.
      ASSERT_EQ(a.Opcional.HasValue(), b.Opcional.HasValue());
      if (a.Opcional.HasValue()) EXPECT_EQ(a.Opcional.Value(), b.Opcional.Value());
      ASSERT_EQ(a.Obs.HasValue(), b.Obs.HasValue());
      if (a.Obs.HasValue()) EXPECT_EQ(a.Obs.Value(), b.Obs.Value());
      EXPECT_EQ(a.Padrao, b.Padrao);
      EXPECT_EQ(a.Comprador, b.Comprador);
    }
  }
  EXPECT_EQ(linhas, My() ? 5 : 8);

  // A value set on the row while editing is read, not the server's.
  q->First();
  // The pairing in campos was made before the edit and still serves: the edited nome and valor are
  // read back, while cod, left untouched, still gives the server's 1. Cancel then drops the edit,
  // so the list below gets stored values.
  q->Edit();
  q->FieldByName("nome").SetAsString("editado");
  q->FieldByName("valor").SetAsFloat(7.5);
  TLinhaTeste editada;
  rtti.DataSetToEntity(campos, editada);
  EXPECT_EQ(editada.Nome, "editado");
  EXPECT_EQ(editada.Valor, 7.5);
  EXPECT_EQ(editada.Cod, 1);
  q->Cancel();

  // And the values themselves, for the texts the reading takes apart.
  TObjectList<TLinhaTeste> l;
  rtti.DataSetToEntityList(*q, l);
  ASSERT_EQ(l.Count(), linhas);
  // Rows are ordered by cod from 1 without gaps, so index n holds cod n + 1: l[2] is cod 3, with
  // the lowest integers, and l[3] is cod 4, with the highest price.
  EXPECT_EQ(l[2].Grande, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(l[2].Padrao, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(l[2].Preco, Currency::FromRaw(-1));
  // MySQL's datetime keeps whole seconds
  EXPECT_EQ(l[2].Momento.Val,
            EncodeDate(2026, 12, 1).Val + (EncodeTime(10, 20, 30).Val + (My() ? 0 : 0.123 / 86400)));
  EXPECT_EQ(l[3].Nome, QString::fromUtf8("ção ñ 😀 'x'"));
  // 99999999999.9999 is the largest value numeric(15,4) takes; times 10000 it gives fifteen nines.
  EXPECT_EQ(l[3].Preco, Currency::FromRaw(999999999999999));
  EXPECT_TRUE(l[3].Ativo);
  EXPECT_FALSE(l[4].Ativo);
  EXPECT_EQ(l[4].Nome, " a ");
  EXPECT_EQ(l[4].Valor, 0.1);
  EXPECT_EQ(l[1].Nome, "");
  EXPECT_EQ(l[1].Valor, 0);
  if (!My()) {
    EXPECT_TRUE(std::isnan(l[5].Valor));
    EXPECT_EQ(l[6].Valor, HUGE_VAL);
    EXPECT_EQ(l[7].Valor, -HUGE_VAL);
    EXPECT_EQ(l[5].Dia.Val, 0); // infinity has no day
    EXPECT_EQ(l[6].Momento.Val, 0);
  }
}

// A value that does not convert: the rows read before stay in the list, the one being filled goes and
// the error passes to the caller.
TEST_P(Linha, AValueThatDoesNotConvertKeepsTheRowsBeforeIt)
{
  // The cast makes valor a text column, so 'abc' can stand beside '2.5'. The order by puts the
  // good row first. Unlike LeLinhas, which refuses text for a number by its type, the mapper tries
  // to convert each value, so the failure comes only at the second row.
  auto q = Abre("select * from (select 1 as cod, cast('2.5' as char(10)) as valor union all select 2, 'abc' "
                "union all select 3, '1') x order by cod");
  const TbvRTTI rtti(TLinhaTeste::Meta(), !My());
  TObjectList<TLinhaTeste> l;
  EXPECT_THROW(rtti.DataSetToEntityList(*q, l), std::exception);
  // One row, not two or three: cod 2 had started but is not kept, and cod 3 was never reached.
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l[0].Cod, 1);
  EXPECT_EQ(l[0].Valor, 2.5);
}

// An entity keyed by its code, its series and its company.
struct TChaveEmpresaTeste final : TbvEntidade {
  BV_ENTIDADE
  int32_t Cod = 0;
  int32_t Empresa_id = 0;
  QString Nome;
  QString Serie;
};

// Serie is a key on PostgreSQL only, whereas Cod and Empresa_id are keys on both servers. Nome is
// no key, which lets the test see that a plain column is not copied.
const EntityMeta& TChaveEmpresaTeste::Meta()
{
  static const EntityMeta& m =
      entity<TChaveEmpresaTeste>("Teste.TChaveEmpresaTeste")
          .tabela("chave_empresa_t", "chave_empresa_t", "k")
          .prop<&TChaveEmpresaTeste::Cod>("Cod", campo("cod", "cod"), PKPg | PKMy)
          .prop<&TChaveEmpresaTeste::Empresa_id>("Empresa_id", campo("empresa_id", "empresa_id"), PKPg | PKMy)
          .prop<&TChaveEmpresaTeste::Nome>("Nome", campo("nome", "nome"))
          .prop<&TChaveEmpresaTeste::Serie>("Serie", campo("serie", "serie"), PKPg)
          .build();
  return m;
}

// The row found for an entity gives it its PostgreSQL keys, the company's aside; a null key column and a
// MySQL mapper give nothing.
TEST_P(Linha, AFoundRowGivesTheEntityItsKeysButTheCompany)
{
  // The pg flag belongs to the mapper, not to the server in use, so each case runs on both
  // servers. The last row has no nome column, which does no harm since only keys are read.
  const struct {
    const char* linha;
    bool pg;
    int32_t cod;
    const char* serie;
  } casos[] = {
      {"select 5 as cod, 9 as empresa_id, 'lido' as nome, 'B' as serie", true, 5, "B"},
      {"select 5 as cod, 9 as empresa_id, 'lido' as nome, 'B' as serie", false, 1, "A"},
      {"select null as cod, 9 as empresa_id, cast(null as char(1)) as serie", true, 1, "A"},
  };
  // The loop variable c hides the fixture's connection of the same name; Abre still uses the
  // connection.
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.linha << (c.pg ? " (PostgreSQL mapper)" : " (MySQL mapper)"));
    auto q = Abre(QString::fromLatin1(c.linha));
    TChaveEmpresaTeste e;
    e.Cod = 1;
    e.Empresa_id = 3;
    e.Nome = "antes";
    e.Serie = "A";
    TbvRTTI(TChaveEmpresaTeste::Meta(), c.pg).SetPKPgNaEntidade(*q, e);
    EXPECT_EQ(e.Cod, c.cod);
    // The row offers 9, yet the entity keeps its own 3, although Empresa_id is marked as a key.
    EXPECT_EQ(e.Empresa_id, 3);
    EXPECT_EQ(e.Nome, "antes");
    EXPECT_EQ(e.Serie, QLatin1String(c.serie));
  }
}

// Two certificate texts, one marked for each server.
struct TCertificadoTeste final : TbvEntidade {
  BV_ENTIDADE
  QString DoPg;
  QString DoMy;
};

const EntityMeta& TCertificadoTeste::Meta()
{
  static const EntityMeta& m = entity<TCertificadoTeste>("Teste.TCertificadoTeste")
                                   .prop<&TCertificadoTeste::DoPg>("DoPg", campo("dopg", "dopg"), PfxPg)
                                   .prop<&TCertificadoTeste::DoMy>("DoMy", campo("domy", "domy"), PfxMy)
                                   .build();
  return m;
}

// Through the mapper a result lacking some of the entity's columns fills the others; the rest keep the values
// they were constructed with, or had. A certificate's bytes reach the member marked for the mapper's
// server one character per byte; the other server's mark counts for nothing there.
TEST_P(Linha, TheMapperFillsWhatTheResultHasAndCertificatesByItsServer)
{
  const TbvRTTI rtti(TLinhaTeste::Meta(), !My());
  auto q = Abre("select cod, nome from linha_t order by cod");
  TObjectList<TLinhaTeste> l;
  // The extra record must go: were it kept, the count below would be 3 and index 0 would show 99.
  l.Add(std::make_unique<TLinhaTeste>()).Cod = 99; // what the list held before is gone
  rtti.DataSetToEntityList(*q, l);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l[0].Cod, 1);
  EXPECT_EQ(l[0].Nome, "Ana");
  EXPECT_EQ(l[1].Nome, "");
  for (const TLinhaTeste* e : {&l[0], &l[1]}) {
    EXPECT_EQ(e->Valor, 0);
    EXPECT_EQ(e->Padrao, 7);
    EXPECT_TRUE(e->Comprador);
    EXPECT_FALSE(e->Opcional.HasValue());
  }
  q->First();
  TLinhaTeste cheio;
  cheio.Valor = 2.5;
  cheio.Padrao = 9;
  cheio.Obs = QString("antes");
  rtti.DataSetToEntity(*q, cheio);
  EXPECT_EQ(cheio.Nome, "Ana");
  EXPECT_EQ(cheio.Valor, 2.5);
  EXPECT_EQ(cheio.Padrao, 9);
  EXPECT_EQ(cheio.Obs.Value(), "antes");

  // Each byte becomes the character of the same code, so ff is U+00FF. The length 4 is given
  // because the third byte is zero.
  const QString bytes = QString::fromLatin1(QByteArray("\x41\xff\x00\x80", 4));
  auto b = Abre(My() ? "select x'41ff0080' as dopg, x'41ff0080' as domy"
                     : "select decode('41ff0080', 'hex') as dopg, decode('41ff0080', 'hex') as domy");
  const TbvRTTI certificados(TCertificadoTeste::Meta(), !My());
  TCertificadoTeste e;
  certificados.DataSetToEntity(*b, e);
  EXPECT_EQ(My() ? e.DoMy : e.DoPg, bytes);
  // A text column shows the difference: its bytes for the marked member, its text for the other.
  auto t = Abre(QString::fromUtf8("select 'ç' as dopg, 'ç' as domy"));
  certificados.DataSetToEntity(*t, e);
  // In UTF-8 the letter ç is the two bytes c3 a7, so the marked member gets two characters and the
  // other member gets one.
  EXPECT_EQ(My() ? e.DoMy : e.DoPg, QString::fromLatin1("\xc3\xa7"));
  EXPECT_EQ(My() ? e.DoPg : e.DoMy, QString::fromUtf8("ç"));
}

// A column is found by its name in any letters: a server gives the name as the statement wrote it.
TEST_P(Linha, AColumnIsFoundByItsNameInAnyLetters)
{
  // PostgreSQL folds unquoted names to lower case, so the quotes are needed for the mixed letters
  // to reach the reader. MySQL returns an alias as written.
  auto q = Abre(My() ? "select 5 as COD, 'Bia' as Nome, 2.5 as vAlOr"
                     : "select 5 as \"COD\", 'Bia' as \"Nome\", 2.5 as \"vAlOr\"");
  TLinhaTeste e;
  TbvRTTI(TLinhaTeste::Meta(), !My()).DataSetToEntity(*q, e);
  EXPECT_EQ(e.Cod, 5);
  EXPECT_EQ(e.Nome, "Bia");
  EXPECT_EQ(e.Valor, 2.5);
}

// A Boolean member read from a text column: true unless the text is empty, "0" or "false" in any case; a null
// gives false, also over a member that was true.
TEST_P(Linha, ABooleanFromATextColumn)
{
  const struct {
    const char* texto; // null: a null column
    bool ativo;
  } casos[] = {{"t", true},      {"S", true},      {"1", true},  {"0", false},   {"false", false},
               {"FALSE", false}, {"False", false}, {"", false},  {nullptr, false}};
  QStringList linhas;
  // Builds one select per case, numbered from 1, as in select 1 as cod, 't' as ativo. The order by
  // on cod then gives the rows in the order of casos, which the second loop relies on as it walks
  // both together.
  for (const auto& c : casos)
    linhas << QStringLiteral("select %1 as cod, %2 as ativo")
                  .arg(linhas.size() + 1)
                  .arg(c.texto ? QStringLiteral("'%1'").arg(QLatin1String(c.texto)) : QStringLiteral("null"));
  auto q = Abre("select cod, ativo from (" + linhas.join(" union all ") + ") t order by cod");
  const TbvRTTI rtti(TLinhaTeste::Meta(), !My());
  q->First();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto ? c.texto : "null");
    ASSERT_FALSE(q->Eof());
    TLinhaTeste e;
    // Starts from the opposite of the expected value, so a reading that left the member alone
    // would fail.
    e.Ativo = !c.ativo;
    rtti.DataSetToEntity(*q, e);
    EXPECT_EQ(e.Ativo, c.ativo);
    q->Next();
  }
}

// Bool gives two parameter values, so each Linha test runs twice, once per server, with ServerName
// supplying the suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Servidores, Linha, testing::Bool(), bvtest::ServerName);

TEST(LinhaDatasQt, JsonCopiaEParametroComoDatasNulaveis)
{
  TLinhaTeste a;
  a.DiaQt = QDate(2026, 12, 1);
  a.MomentoQt = QDateTime(QDate(2026, 12, 1), QTime(10, 20, 30));
  TLinhaTeste b;
  b.Parse(a.ToJSON());
  EXPECT_EQ(b.DiaQt, a.DiaQt);
  EXPECT_EQ(b.MomentoQt, a.MomentoQt);
  TLinhaTeste c;
  CopyObject(a, c);
  EXPECT_EQ(c.DiaQt, a.DiaQt);
  EXPECT_EQ(c.MomentoQt, a.MomentoQt);

  const TbvRTTI rtti(TLinhaTeste::Meta(), true);
  const PropertyMeta& dia = TLinhaTeste::Meta().PorMembro(&TLinhaTeste::DiaQt);
  // A QDate counts as nullable without being wrapped in Nullable, because an invalid date stands
  // for null.
  EXPECT_TRUE(dia.IsNullable());
  // The parameter comes as a pair, the value and its field type. ftDate keeps the column a date
  // even though the value is compared as a TDateTime.
  EXPECT_EQ(rtti.ValorParametro(dia, a).first.ToDateTime().Val, EncodeDate(2026, 12, 1).Val);
  EXPECT_EQ(rtti.ValorParametro(dia, a).second, db::ftDate);
  // A new record has an invalid DiaQt, so its parameter must be null and not some date zero.
  EXPECT_TRUE(rtti.ValorParametro(dia, TLinhaTeste()).first.IsNull());
}

} // namespace test_linha
