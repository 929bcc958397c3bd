// Whole-row writes on both servers: the keyless insert that updates an existing row, the upsert of a row
// that holds only its key, the null rules of an upsert, pictures as raw bytes, and the helpers of the
// dashboard synchronisation.
#include "ProdutoTeste.h"
#include "persistence/bvBlob.h"
#include "persistence/bvDAO.h"
#include "persistence/bvFuncoesSQL.h"
#include "platform/db/Query.h"
#include "support/bvTestConnection.h"

namespace test_gravacao {

using namespace bv;

namespace {

using bvtest::Texto;

// A row of nothing but its two-column key.
class TChaveDupla final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t A = 0;
  int32_t B = 0;
};

const EntityMeta& TChaveDupla::Meta()
{
  static const EntityMeta& m = entity<TChaveDupla>("Teste.TChaveDupla")
                                   .tabela("chave_dupla", "chave_dupla", "")
                                   .prop(BV_MEMBRO(A), PKPg | PKMy)
                                   .prop(BV_MEMBRO(B), PKPg | PKMy)
                                   .build();
  return m;
}

// One column of each value kind the null rules name.
class TNulos final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
  TDate Dia;
  TTime Hora;
  TDateTime Momento;
  Nullable<int32_t> NInt;
  Nullable<QString> NTexto;
  Nullable<double> NReal;
  Nullable<int32_t> NVazio;
  int32_t Fk = 0;
  int32_t Inteiro = 0;
  QString Texto;
  QString TextoVazioNull;
  bool Flag = false;
  double Fator = 0;
};

const EntityMeta& TNulos::Meta()
{
  static const EntityMeta& m = entity<TNulos>("Teste.TNulos")
                                   .tabela("nulos_t", "nulos_t", "")
                                   .prop(BV_MEMBRO(Cod), PKPg | PKMy)
                                   .prop(BV_MEMBRO(Dia))
                                   .prop(BV_MEMBRO(Hora))
                                   .prop(BV_MEMBRO(Momento))
                                   .prop(BV_MEMBRO(NInt))
                                   .prop(BV_MEMBRO(NTexto))
                                   .prop(BV_MEMBRO(NReal))
                                   .prop(BV_MEMBRO(NVazio))
                                   .prop(BV_MEMBRO(Fk), FKPg | FKMy)
                                   .prop(BV_MEMBRO(Inteiro))
                                   .prop(BV_MEMBRO(Texto))
                                   .prop(BV_MEMBRO(TextoVazioNull), VazioNull)
                                   .prop(BV_MEMBRO(Flag), BooleanFalseNull)
                                   .prop(BV_MEMBRO(Fator), DoubleZeroNull)
                                   .build();
  return m;
}

// A document stamped with its emitter's CNPJ and its last change.
class TNotaCl final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Cod = 0;
  QString Cnpjemitente;
  TDateTime Updated_at;
};

const EntityMeta& TNotaCl::Meta()
{
  static const EntityMeta& m = entity<TNotaCl>("Teste.TNotaCl")
                                   .tabela("nota_cl_t", "nota_cl_t", "")
                                   .prop(BV_MEMBRO(Cod), PKPg | PKMy)
                                   .prop(BV_MEMBRO(Cnpjemitente))
                                   .prop(BV_MEMBRO(Updated_at))
                                   .build();
  return m;
}

class Gravacao : public bvtest::DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    CriaTabelasProduto(My(), [this](const QString& s) { Exec(s); });
  }
  QString Tabela() const { return T("produto_t", "produtos_t"); }
  QString Chave() const { return T("codproduto", "id"); }
};

TEST_P(Gravacao, InsertSemPkERetornoUpdatesTheRowOfAnExistingKeyAndChains)
{
  auto dao = NewDAO<TProdutoTeste>(c.get());
  TProdutoTeste a, b;
  a.Descricao = "A";
  a.Codcidade = 1;
  b.Descricao = "B";
  b.Codcidade = 0; // a foreign key of 0 and a date of 0 are stored as null
  if (My()) {
    EXPECT_THROW(
        {
          try {
            dao->InsertSemPkERetorno(a);
          } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8("Função não suportada para Mysql"));
            throw;
          }
        },
        Exception);
    EXPECT_EQ(Scalar("select count(*) from " + Tabela()), 0);
    return;
  }
  // Two new rows in one chain; their keys come from the database.
  a.Codproduto = 0;
  b.Codproduto = 777; // not a stored key: the database assigns one all the same
  dao->InsertSemPkERetorno(a).InsertSemPkERetorno(b);
  EXPECT_EQ(Scalar("select count(*) from produto_t"), 2);
  EXPECT_EQ(Scalar("select count(*) from produto_t where codproduto = 777"), 0);
  EXPECT_EQ(Scalar("select count(*) from produto_t where descricao = 'B' and codcidade is null and cadastro is null"), 1);
  EXPECT_EQ(Scalar("select count(*) from produto_t where descricao = 'A' and codcidade = 1"), 1);
  const int64_t codB = Scalar("select codproduto from produto_t where descricao = 'B'");

  // The key of a stored row: that row changes, no row is added.
  TProdutoTeste alterado;
  alterado.Codproduto = int32_t(codB);
  alterado.Descricao = "B alterado";
  alterado.Preco = Currency(9);
  alterado.Codcidade = 1;
  dao->InsertSemPkERetorno(alterado);
  EXPECT_EQ(Scalar("select count(*) from produto_t"), 2);
  EXPECT_EQ(
      Texto(*c,
            QStringLiteral("select descricao || '/' || preco::int from produto_t where codproduto = :codB"),
            {{"codB", codB}}),
      QStringLiteral("B alterado/9"));
  EXPECT_EQ(Scalar("select count(*) from produto_t where descricao = 'A'"), 1);
}

TEST_P(Gravacao, InsertOrUpdateOfARowOfOnlyKeyColumns)
{
  Recreate("chave_dupla", "a integer not null, b integer not null, primary key (a, b)",
           "a int not null, b int not null, primary key (a, b)");
  auto dao = NewDAO<TChaveDupla>(c.get());
  TChaveDupla k;
  k.A = 3;
  k.B = 4;
  dao->InsertOrUpdate(k); // new
  dao->InsertOrUpdate(k); // already there: nothing to change, and no error
  EXPECT_EQ(Scalar("select count(*) from chave_dupla"), 1);
  EXPECT_EQ(Scalar("select a * 10 + b from chave_dupla"), 34);
  EXPECT_EQ(k.A, 3);
  EXPECT_EQ(k.B, 4);
}

TEST_P(Gravacao, InsertOrUpdateNullRules)
{
  Recreate(
      "nulos_t",
      "cod integer primary key, dia date, hora time, momento timestamp, nint integer, ntexto text, nreal "
      "double precision, nvazio integer, fk integer, inteiro integer, texto text, textovazionull text, flag boolean, "
      "fator double precision",
      "cod int primary key, dia date, hora time, momento datetime, nint int, ntexto text, nreal double, "
      "nvazio int, fk int, inteiro int, texto text, textovazionull text, flag boolean, fator double");
  TNulos zero; // every value at its zero
  zero.Cod = 1;
  zero.NInt = 0;
  zero.NTexto = QString();
  zero.NReal = 0.0;
  TNulos cheio;
  cheio.Cod = 2;
  cheio.Dia = TDate(EncodeDate(2024, 2, 29));
  cheio.Hora = TTime(EncodeTime(13, 14, 15));
  cheio.Momento = TDateTime(EncodeDate(2024, 2, 29) + EncodeTime(13, 14, 15));
  cheio.NInt = 7;
  cheio.NTexto = QStringLiteral("x");
  cheio.NReal = 1.5;
  cheio.Fk = 9;
  cheio.Inteiro = 5;
  cheio.Texto = QStringLiteral("y");
  cheio.TextoVazioNull = QStringLiteral("z");
  cheio.Flag = true;
  cheio.Fator = 2.5;
  const struct {
    const char* coluna;
    const char* zero; // what the zero entity stores
    const char* cheio;
  } casos[] = {
      {"dia", "<null>", "2024-02-29"},
      {"hora", "<null>", "13:14:15"},
      {"nint", "0", "7"},
      {"ntexto", "", "x"},
      {"nreal", "0", "1.5"},
      {"nvazio", "<null>", "<null>"},
      {"fk", "<null>", "9"},
      {"inteiro", "0", "5"},
      {"texto", "", "y"},
      {"textovazionull", "<null>", "z"},
      {"fator", "<null>", "2.5"},
  };
  for (int volta = 0; volta < 2; ++volta) { // insert, then update of the same rows
    auto dao = NewDAO<TNulos>(c.get());
    dao->InsertOrUpdate(zero);
    dao->InsertOrUpdate(cheio);
    for (const auto& k : casos) {
      const QString col = QString::fromLatin1(k.coluna);
      const QString texto = My() ? "cast(" + col + " as char)" : col + "::text";
      EXPECT_EQ(Texto(*c, "select " + texto + " from nulos_t where cod = 1"), QString::fromLatin1(k.zero))
          << k.coluna << " volta " << volta;
      EXPECT_EQ(Texto(*c, "select " + texto + " from nulos_t where cod = 2").left(10),
                QString::fromLatin1(k.cheio).left(10))
          << k.coluna << " volta " << volta;
    }
    EXPECT_EQ(Texto(*c, "select momento from nulos_t where cod = 1"), QStringLiteral("<null>"));
    // A false marked BooleanFalseNull is null; a true is stored.
    EXPECT_EQ(Scalar("select count(*) from nulos_t where cod = 1 and flag is null"), 1) << volta;
    EXPECT_EQ(Scalar("select count(*) from nulos_t where cod = 2 and flag = true"), 1) << volta;
    EXPECT_EQ(Scalar("select count(*) from nulos_t"), 2);
    // Read back into the entity, the Nullable values keep 0 and "".
    EXPECT_TRUE(zero.NInt.HasValue());
    EXPECT_EQ(zero.NInt.Value(), 0);
    EXPECT_TRUE(zero.NTexto.HasValue());
    EXPECT_FALSE(zero.NVazio.HasValue());
  }
}

// A row written through the edited dataset follows the same null rules: a stored row takes an entity of
// zeros and keeps its key.
TEST_P(Gravacao, ARowWrittenThroughTheDatasetKeepsTheNullRules)
{
  Recreate(
      "nulos_t",
      "cod integer primary key, dia date, hora time, momento timestamp, nint integer, ntexto text, nreal "
      "double precision, nvazio integer, fk integer, inteiro integer, texto text, textovazionull text, flag boolean, "
      "fator double precision",
      "cod int primary key, dia date, hora time, momento datetime, nint int, ntexto text, nreal double, "
      "nvazio int, fk int, inteiro int, texto text, textovazionull text, flag boolean, fator double");
  auto dao = NewDAO<TNulos>(c.get());
  TNulos zero; // every value at its zero
  zero.Cod = 1;
  zero.NInt = 0;
  zero.NTexto = QString();
  zero.NReal = 0.0;
  if (My()) {
    EXPECT_THROW(dao->InsertSemPkERetorno(zero), Exception);
    return;
  }
  Exec("insert into nulos_t values (1, '2024-02-29', '13:14:15', '2024-02-29 13:14:15', 7, 'x', 1.5, 3, 9, 5, "
       "'y', 'z', true, 2.5)");
  dao->InsertSemPkERetorno(zero);
  const struct {
    const char* coluna;
    const char* valor;
  } casos[] = {
      {"cod", "1"},        {"dia", "<null>"},   {"hora", "<null>"},   {"momento", "<null>"},
      {"nint", "0"},       {"ntexto", ""},      {"nreal", "0"},       {"nvazio", "<null>"},
      {"fk", "<null>"},    {"inteiro", "0"},    {"texto", ""},        {"textovazionull", "<null>"},
      {"flag", "<null>"},  {"fator", "<null>"},
  };
  for (const auto& k : casos)
    EXPECT_EQ(Texto(*c, "select " + QString::fromLatin1(k.coluna) + "::text from nulos_t"), QString::fromLatin1(k.valor))
        << k.coluna;
  EXPECT_EQ(Scalar("select count(*) from nulos_t"), 1);
}

// The row being edited takes the key unless told to leave it to the database, and a field that cannot be
// written is left as it is.
TEST_P(Gravacao, TheEditedRowTakesTheKeyUnlessToldAndLeavesAReadOnlyField)
{
  TProdutoTeste p;
  p.Codproduto = 41;
  p.Descricao = "D";
  p.Preco = Currency(3);
  p.Codcidade = 1;
  const TbvRTTI rtti(TProdutoTeste::Meta(), !My());
  for (const bool ignoraChave : {false, true}) {
    SCOPED_TRACE(ignoraChave ? "key left to the database" : "key written");
    db::Query q(c.get());
    q.SetSQL("select * from " + Tabela());
    q.Open();
    q.Append();
    q.FieldByName("descricao").SetReadOnly(true);
    rtti.EntityToDataSet(q, p, ignoraChave);
    EXPECT_EQ(q.FieldByName(Chave()).IsNull(), ignoraChave);
    if (!ignoraChave) EXPECT_EQ(q.FieldByName(Chave()).AsInteger(), 41);
    EXPECT_TRUE(q.FieldByName("descricao").IsNull());
    EXPECT_EQ(q.FieldByName("preco").AsCurrency(), Currency(3));
    EXPECT_EQ(q.FieldByName("codcidade").AsInteger(), 1);
    q.Cancel();
  }
}

TEST_P(Gravacao, PicturesAreTheirBytes)
{
  QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a46494600010100000100010000ffdb0043");
  for (int i = 0; i < 256; ++i)
    jpeg.append(char(i));
  auto dao = NewDAO<TProdutoTeste>(c.get());
  TProdutoTeste p;
  p.Descricao = "foto";
  p.Codcidade = 1;
  p.Foto = jpeg.toBase64(); // a picture is held as the Base64 text of its bytes
  dao->InsertOrUpdate(p);
  EXPECT_EQ(p.Foto, jpeg.toBase64()); // read back into the entity
  const QString hex =
      T("select encode(foto, 'hex') from produto_t", "select lower(hex(foto)) from produtos_t");
  EXPECT_EQ(Texto(*c, hex), QString::fromLatin1(jpeg.toHex()));
  auto lido = NewDAO<TProdutoTeste>(c.get())->AddWhere(&TProdutoTeste::Descricao, "foto").Find().First();
  EXPECT_EQ(lido->Foto, jpeg.toBase64());

  // JSON shows the picture in Base64 and reads it back to the same bytes.
  const QString json = lido->ToJSON();
  EXPECT_TRUE(json.contains(QString::fromLatin1(jpeg.toBase64()))) << json.toStdString();
  TProdutoTeste copia;
  copia.Parse(json);
  EXPECT_EQ(copia.Foto, jpeg.toBase64());
  // A null column and a text column give no picture.
  db::Query q(c.get());
  q.SetSQL(T("select cast(null as bytea) as b, 'abc' as t", "select cast(null as binary) as b, 'abc' as t"));
  q.Open();
  EXPECT_TRUE(CampoBlobParaBase64(&q.Fields(0)).isEmpty());
  EXPECT_TRUE(CampoBlobParaBase64(&q.Fields(1)).isEmpty());

  // Through a whole-entity update and through the list insert, an empty picture is empty bytes.
  lido->Foto.clear();
  NewDAO<TProdutoTeste>(c.get())->Update(*lido);
  EXPECT_EQ(Texto(*c, T("select coalesce(length(foto)::text, 'nulo') from produto_t",
                        "select coalesce(length(foto), 'nulo') from produtos_t")),
            QStringLiteral("0"));
  TObjectList<TProdutoTeste> lista;
  auto& sem = lista.Add(std::make_unique<TProdutoTeste>());
  sem.Codproduto = 50;
  sem.Descricao = "sem foto";
  sem.Codcidade = 1;
  NewDAO<TProdutoTeste>(c.get())->Insert(false, lista);
  EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where foto is null"), 0);
  EXPECT_EQ(Scalar("select count(*) from " + Tabela() + " where length(foto) = 0"), 2);
}

TEST_P(Gravacao, DashboardSyncHelpers)
{
  auto momento = [](int minuto) { return TDateTime(EncodeDate(2025, 1, 1) + EncodeTime(0, minuto, 0)); };
  auto dao = [&] { return NewDAO<TProdutoTeste>(c.get()); };
  // An empty table: the zero date-time.
  EXPECT_EQ(dao()->UltimoUpdateData(1), QStringLiteral("1899-12-30 00:00:00"));
  EXPECT_EQ(DescompactaTexto(dao()->UltimoUpdate(1)), QStringLiteral("1899-12-30 00:00:00"));
  EXPECT_EQ(dao()->Find().ItensJson(), QStringLiteral("[]"));

  TObjectList<TProdutoTeste> l;
  const struct {
    int cod, empresa, minuto;
  } linhas[] = {{1, 1, 5}, {2, 1, 10}, {3, 2, 20}, {4, 2, 15}};
  for (const auto& r : linhas) {
    auto& p = l.Add(std::make_unique<TProdutoTeste>());
    p.Codproduto = r.cod;
    p.Descricao = QStringLiteral("P%1").arg(r.cod);
    p.Codcidade = 1;
    p.Empresa_id = r.empresa;
    p.Updated_at = momento(r.minuto);
  }
  dao()->Insert(false, l);

  // The company narrows the newest change on MySQL only, where the column carries the company.
  const struct {
    int empresa;
    const char* pg;
    const char* my;
  } ultimos[] = {{1, "2025-01-01 00:20:00", "2025-01-01 00:10:00"},
                 {2, "2025-01-01 00:20:00", "2025-01-01 00:20:00"},
                 {3, "2025-01-01 00:20:00", "1899-12-30 00:00:00"}};
  for (const auto& u : ultimos) {
    const QString esperado = QString::fromLatin1(My() ? u.my : u.pg);
    EXPECT_EQ(dao()->UltimoUpdateData(u.empresa), esperado) << u.empresa;
    EXPECT_EQ(DescompactaTexto(dao()->UltimoUpdate(u.empresa)), esperado) << u.empresa;
  }

  // Conditions on the change stamp and the company, and the gzip form of what was read.
  const struct {
    const char* updatedAt;
    int empresa; // 0: no company condition
    int pg, my;  // rows found
  } filtros[] = {{"todos", 0, 4, 4},
                 {"", 0, 4, 4},
                 {"   ", 0, 4, 4},
                 {"2025-01-01 00:10:00", 0, 2, 2},
                 {"2025-01-01 00:04:59", 1, 4, 2},
                 {"todos", 2, 4, 2},
                 {"2025-01-01 00:20:00", 2, 0, 0}};
  for (const auto& f : filtros) {
    auto d = dao();
    d->AddWhereUpdateAt(QString::fromLatin1(f.updatedAt));
    if (f.empresa) d->AddEmpresaID(f.empresa);
    d->Order(&TProdutoTeste::Codproduto).Find();
    EXPECT_EQ(d->Itens().Count(), My() ? f.my : f.pg) << f.updatedAt << " / " << f.empresa;
    EXPECT_EQ(DescompactaTexto(d->ItensGzip()), d->ItensJson()) << f.updatedAt;
    if (d->Itens().Count() > 0) EXPECT_TRUE(d->ItensJson().startsWith(u"[{"));
  }
}

// The newest change of one emitter's rows, compressed; an emitter with none gets the zero date-time.
TEST_P(Gravacao, UltimoUpdateClOfOneEmitter)
{
  Recreate("nota_cl_t", "cod integer primary key, cnpjemitente varchar(14), updated_at timestamp",
           "cod int primary key, cnpjemitente varchar(14), updated_at datetime");
  Exec("insert into nota_cl_t values (1, '11222333000181', '2025-01-01 00:05:00'), "
       "(2, '11222333000181', '2025-01-01 00:10:00'), (3, '44555666000172', '2025-01-01 00:20:00')");
  const struct {
    const char* cnpj;
    const char* ultimo;
  } casos[] = {{"11222333000181", "2025-01-01 00:10:00"},
               {"44555666000172", "2025-01-01 00:20:00"},
               {"00000000000000", "1899-12-30 00:00:00"}};
  auto dao = NewDAO<TNotaCl>(c.get());
  for (const auto& k : casos)
    EXPECT_EQ(DescompactaTexto(dao->UltimoUpdateCl(QString::fromLatin1(k.cnpj))), QString::fromLatin1(k.ultimo))
        << k.cnpj;
  dao->Find(); // the emitter's condition is gone
  EXPECT_EQ(dao->Itens().Count(), 3);
}

// A company given for an entity without a company column narrows nothing, in either dialect: the newest
// change and the rows are the whole table's.
TEST_P(Gravacao, ACompanyForAnEntityWithoutOneNarrowsNothing)
{
  Recreate("nota_cl_t", "cod integer primary key, cnpjemitente varchar(14), updated_at timestamp",
           "cod int primary key, cnpjemitente varchar(14), updated_at datetime");
  Exec("insert into nota_cl_t values (1, '11222333000181', '2025-01-01 00:05:00'), "
       "(2, '44555666000172', '2025-01-01 00:10:00')");
  auto dao = NewDAO<TNotaCl>(c.get());
  EXPECT_EQ(dao->UltimoUpdateData(5), QStringLiteral("2025-01-01 00:10:00"));
  dao->AddEmpresaID(5).Find();
  EXPECT_EQ(dao->Itens().Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Servidores, Gravacao, testing::Bool(), bvtest::ServerName);

} // namespace

} // namespace test_gravacao
