// Employees: the name by code, the seller columns of the join, updated_at kept by the database, the
// password kept out of JSON, and the cloud table on MariaDB.
#include "BancoCompany.h"
#include "entities/company/Controller.Funcionario.h"
#include "persistence/DTO.AtualizacaoApp.h"
#include "persistence/bvSQL.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPrint.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace test_funcionario {

using C = TController_Funcionario;
using teste::Exec;
using teste::Texto;

namespace {

class Funcionario : public testing::Test {
protected:
  void SetUp() override
  {
    teste::Conexao();
    Exec(QStringLiteral("delete from vendedor"));
    Exec(QStringLiteral("delete from funcionario"));
  }
  void TearDown() override { SetUp(); }
};

TEST_F(Funcionario, NameByCodeAsStoredOrEmpty)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome) values (4, ' Ana Souza ')"));
  Exec(QStringLiteral("insert into vendedor (codvendedor, nome, codfuncionario) values (8, 'Ana', 4)"));
  EXPECT_EQ(C::GetNome(4), " Ana Souza ");
  // Two seller rows of one employee: two joined rows, one name.
  Exec(QStringLiteral("insert into vendedor (codvendedor, nome, codfuncionario) values (9, 'Ana 2', 4)"));
  EXPECT_EQ(C::GetNome(4), " Ana Souza ");
  for (int32_t cod : {0, -1, 5})
    EXPECT_TRUE(C::GetNome(cod).isEmpty()) << cod;
  // A statement that fails reaches the caller.
  {
    Exec(QStringLiteral("alter table vendedor rename to vendedor_fora"));
    struct Volta {
      ~Volta() { Exec(QStringLiteral("alter table vendedor_fora rename to vendedor")); }
    } volta;
    EXPECT_THROW(C::GetNome(4), std::exception);
  }
  EXPECT_EQ(C::GetNome(4), " Ana Souza ");
}

TEST_F(Funcionario, SellerColumnsComeFromTheJoinAndAreNeverWritten)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome, inativo) values (1, 'Com', true), "
                      "(2, 'Sem', false)"));
  Exec(QStringLiteral(
      "insert into vendedor (codvendedor, codfuncionario, inativo, valormaxdesconto, saldo_dc, "
      "ultilizarmultiplosprecostabelapreco) values (30, 1, false, 12.5, 3.25, true)"));
  auto dao = C::GetDao();
  dao->Order(&TFuncionario::Codfuncionario).Find();
  ASSERT_EQ(dao->Itens().Count(), 2);
  const TFuncionario& com = dao->Itens()[0];
  EXPECT_EQ(com.Codvendedor, 30);
  EXPECT_TRUE(com.Inativo_funcionario);
  EXPECT_FALSE(com.Inativo);
  EXPECT_DOUBLE_EQ(com.Valormaxdesconto, 12.5);
  EXPECT_DOUBLE_EQ(com.Saldo_dc, 3.25);
  EXPECT_TRUE(com.Ultilizarmultiplosprecostabelapreco);
  const TFuncionario& sem = dao->Itens()[1];
  EXPECT_EQ(sem.Codvendedor, 0);
  EXPECT_FALSE(sem.Inativo);
  EXPECT_FALSE(sem.Inativo_funcionario);
  EXPECT_FALSE(sem.Ultilizarmultiplosprecostabelapreco);
  EXPECT_DOUBLE_EQ(sem.Valormaxdesconto, 0);
  EXPECT_DOUBLE_EQ(sem.Saldo_dc, 0);

  // An entity whose seller columns and own inactive flag differ from the rows: writing it changes none
  // of them, and the entity read back shows the stored values again.
  TFuncionario mudado = com;
  mudado.Nome = QStringLiteral("Com Novo");
  mudado.Codvendedor = 77;
  mudado.Inativo = true;
  mudado.Inativo_funcionario = false;
  mudado.Valormaxdesconto = 99;
  mudado.Saldo_dc = 88;
  mudado.Ultilizarmultiplosprecostabelapreco = false;
  C::GetDao()->InsertOrUpdate(mudado);
  EXPECT_EQ(mudado.Nome, "Com Novo");
  EXPECT_EQ(mudado.Codvendedor, 30);
  EXPECT_FALSE(mudado.Inativo);
  EXPECT_TRUE(mudado.Inativo_funcionario);
  EXPECT_DOUBLE_EQ(mudado.Valormaxdesconto, 12.5);
  EXPECT_DOUBLE_EQ(mudado.Saldo_dc, 3.25);
  EXPECT_TRUE(mudado.Ultilizarmultiplosprecostabelapreco);
  EXPECT_EQ(Texto(QStringLiteral("select f.inativo || '/' || v.codvendedor || '/' || v.inativo || '/' || "
                                 "v.valormaxdesconto || '/' || v.saldo_dc || '/' || "
                                 "v.ultilizarmultiplosprecostabelapreco from funcionario f join vendedor v "
                                 "on v.codfuncionario = f.codfuncionario where f.codfuncionario = 1")),
            "true/30/false/12.50/3.25/true");

  // A new employee takes its key from the sequence; the seller row and the own inactive flag stay.
  Exec(QStringLiteral("select setval(pg_get_serial_sequence('funcionario', 'codfuncionario'), 10)"));
  TFuncionario novo;
  novo.Nome = QString(42, u'n');
  novo.Usuario = QStringLiteral("caixa1");
  novo.Senha = QStringLiteral("s3nh@");
  novo.Codvendedor = 99;
  novo.Inativo_funcionario = true;
  C::GetDao()->InsertOrUpdate(novo);
  EXPECT_EQ(novo.Codfuncionario, 11);
  EXPECT_EQ(
      Texto(QStringLiteral("select inativo::text from funcionario where codfuncionario = :Codfuncionario"),
            {{"Codfuncionario", novo.Codfuncionario}}),
      "false");
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from vendedor")), "1");
  // A code of its own that no row has yet is inserted as it stands.
  TFuncionario proprio;
  proprio.Codfuncionario = 50;
  proprio.Nome = QStringLiteral("Cinquenta");
  C::GetDao()->InsertOrUpdate(proprio);
  EXPECT_EQ(proprio.Codfuncionario, 50);
  EXPECT_EQ(C::GetNome(50), "Cinquenta");

  // The password is written whole: a hash as long as the longest Argon2id text is never cut.
  novo.Senha = QStringLiteral("$argon2id$v=19$m=65536,t=2,p=1$") + QString(96, u'x');
  C::GetDao()->InsertOrUpdate(novo);
  EXPECT_EQ(Texto(QStringLiteral("select senha from funcionario where codfuncionario = :Codfuncionario"),
                  {{"Codfuncionario", novo.Codfuncionario}}),
            novo.Senha);
}

// A whole employee written by statement: the name cut at 41, the user name at 20, a city of 0 stored as none.
TEST_F(Funcionario, AStatementCutsTheNameAndUserAndStoresCityZeroAsNull)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome, usuario) values (1, 'Ana', 'ana')"));
  auto dao = C::GetDao();
  dao->AddWhere(&TFuncionario::Codfuncionario, 1).Find();
  auto f = dao->First();
  ASSERT_EQ(f->Codfuncionario, 1);
  f->Nome = QString(42, u'n');
  f->Usuario = QString(21, u'u');
  f->CodCidade = 0;
  C::GetDao()->Update(*f);
  EXPECT_EQ(Texto(QStringLiteral("select length(nome) || '/' || length(usuario) || '/' || "
                                 "coalesce(codcidade::text, 'nula') from funcionario")),
            "41/20/nula");
}

TEST_F(Funcionario, UpdatedAtFollowsTheEmployeeAndItsSellerRow)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome, updated_at) "
                      "values (1, 'Ana', '2001-01-01'), (2, 'Bia', '2001-01-01')"));
  const QString velho = QStringLiteral("2001-01-01 00:00:00");
  const QString sql = QStringLiteral("select updated_at::text from funcionario where codfuncionario = :cod");

  Exec(QStringLiteral("update funcionario set nome = 'Ana Maria' where codfuncionario = 1"));
  EXPECT_NE(Texto(sql, {{"cod", 1}}), velho);
  EXPECT_EQ(Texto(sql, {{"cod", 2}}), velho);

  Exec(QStringLiteral("update funcionario set updated_at = '2001-01-01'"));
  EXPECT_NE(Texto(sql, {{"cod", 1}}), velho); // an explicit stamp is overwritten too

  // Both stamps are whole seconds: the defaults of a new row and the stamp of an update.
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome) values (3, 'Cida')"));
  const QString fracoes =
      QStringLiteral("select count(*) from funcionario where created_at is null or updated_at is null "
                     "or created_at <> date_trunc('second', created_at) "
                     "or updated_at <> date_trunc('second', updated_at)");
  EXPECT_EQ(Texto(fracoes), "0");
  Exec(QStringLiteral("update funcionario set nome = nome || '.', updated_at = '2001-01-01 10:00:00.75'"));
  EXPECT_EQ(Texto(fracoes), "0");
}

// The flags the other applications read never hold null: a new row takes false.
TEST_F(Funcionario, FlagsThatAreNeverNullDefaultToFalse)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'Ana')"));
  EXPECT_EQ(Texto(QStringLiteral("select app_exibir_fp_restrita || '/' || app_pagamentoavulso || '/' || "
                                 "respvisor from funcionario")),
            "false/false/false");
  for (const char* coluna : {"app_exibir_fp_restrita", "app_pagamentoavulso", "respvisor"})
    EXPECT_EQ(Texto(QStringLiteral("select is_nullable from information_schema.columns where table_name = "
                                   "'funcionario' and column_name = :c"),
                    {{"c", QString::fromLatin1(coluna)}}),
              "NO")
        << coluna;
}

TEST_F(Funcionario, SellerChangesTouchTheOldAndNewEmployee)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome) values (1, 'Ana'), (2, 'Bia')"));
  Exec(QStringLiteral("alter table funcionario disable trigger tg_atualizar_timestamp_funcionario"));
  Exec(QStringLiteral("update funcionario set updated_at = '2001-01-01'"));
  Exec(QStringLiteral("alter table funcionario enable trigger tg_atualizar_timestamp_funcionario"));
  const QString tocados =
      QStringLiteral("select string_agg(codfuncionario::text, ',' order by codfuncionario) "
                     "from funcionario where updated_at > '2001-01-01'");
  Exec(QStringLiteral("insert into vendedor (codvendedor, codfuncionario) values (5, 1)"));
  EXPECT_EQ(Texto(tocados), "1");
  Exec(QStringLiteral("alter table funcionario disable trigger tg_atualizar_timestamp_funcionario"));
  Exec(QStringLiteral("update funcionario set updated_at = '2001-01-01'"));
  Exec(QStringLiteral("alter table funcionario enable trigger tg_atualizar_timestamp_funcionario"));
  Exec(QStringLiteral("update vendedor set codfuncionario = 2 where codvendedor = 5"));
  EXPECT_EQ(Texto(tocados), "1,2");
  Exec(QStringLiteral("alter table funcionario disable trigger tg_atualizar_timestamp_funcionario"));
  Exec(QStringLiteral("update funcionario set updated_at = '2001-01-01'"));
  Exec(QStringLiteral("alter table funcionario enable trigger tg_atualizar_timestamp_funcionario"));
  Exec(QStringLiteral("delete from vendedor where codvendedor = 5"));
  EXPECT_EQ(Texto(tocados), "2");

  // A seller whose employee code is 0 touches no employee, not even an employee of code 0.
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome) values (0, 'Sistema')"));
  Exec(QStringLiteral("alter table funcionario disable trigger tg_atualizar_timestamp_funcionario"));
  Exec(QStringLiteral("update funcionario set updated_at = '2001-01-01'"));
  Exec(QStringLiteral("alter table funcionario enable trigger tg_atualizar_timestamp_funcionario"));
  Exec(QStringLiteral("insert into vendedor (codvendedor, codfuncionario) values (6, 0)"));
  EXPECT_EQ(Texto(tocados), "<null>");
  Exec(QStringLiteral("update vendedor set codfuncionario = 1 where codvendedor = 6"));
  EXPECT_EQ(Texto(tocados), "1");
}

// The employee table as each side holds it, in declaration order: the column, its PostgreSQL alias
// ("f" the employee row, "v" the joined seller row, none when PostgreSQL lacks it) and whether MySQL has it.
struct Coluna {
  const char* nome;
  const char* pg;
  bool my;
};
const Coluna kColunas[] = {
    {"codfuncionario", "f", true},
    {"codvendedor", "v", true},
    {"usuario_id", nullptr, true},
    {"nome", "f", true},
    {"usuario", "f", true},
    {"senha", "f", true},
    {"administrador", "f", true},
    {"app_cardapio", "f", true},
    {"app_codmesa", "f", true},
    {"app_cliente", "f", true},
    {"app_consultaproduto", "f", true},
    {"app_solicitacaoproduto", "f", true},
    {"app_coleta", "f", true},
    {"app_rep", "f", true},
    {"app_conferenciaentrada", "f", true},
    {"app_pedido", "f", true},
    {"app_pdv", "f", true},
    {"app_ficha", "f", true},
    {"app_mesa", "f", true},
    {"app_entrega", "f", true},
    {"app_balcao", "f", true},
    {"app_ingresso", "f", true},
    {"app_ativo", "f", true},
    {"app_exibir_fp_restrita", "f", true},
    {"ultilizarmultiplosprecostabelapreco", "v", true},
    {"valormaxdesconto", "v", true},
    {"updated_at", "f", true},
    {"created_at", "f", true},
    {"empresa_id", nullptr, true},
    {"codcidade", "f", false},
    {"inativo", "v", false},
    {"inativo_funcionario", "f", false},
    {"app_receber", "f", true},
    {"app_alterarquantidadeproduto", "f", false},
    {"rest_rel_fechamento_listamesa", "f", false},
    {"rest_rel_fechamento_listaentrega", "f", false},
    {"rest_rel_fechamento_totalizadores", "f", false},
    {"rest_rel_fechamento_totalizadoresporpagamento", "f", false},
    {"rest_rel_fechamento_pagamentoportipo", "f", false},
    {"rest_rel_fechamento_movimentocaixa", "f", false},
    {"rest_rel_fechamento_comissao", "f", false},
    {"rest_rel_fechamento_vendaporvendedor", "f", false},
    {"rest_rel_fechamento_produtos", "f", false},
    {"rest_rel_fechamento_cancelamentos", "f", false},
    {"rest_rel_fechamento_produtocancelado", "f", false},
    {"rest_rel_fechamento_pagamentodetalhado", "f", false},
    {"restaurantepermitircancelarmesasemseradm", "f", false},
    {"rest_cancelamentoproduto", "f", false},
    {"rest_cancelamentomesa", "f", false},
    {"rest_cancelamentoentrega", "f", false},
    {"rest_rel_fechamento", "f", false},
    {"rest_rel_entrega", "f", false},
    {"rest_rel_curvaabc", "f", false},
    {"rest_rel_mensalista", "f", false},
    {"rest_rel_produtos", "f", false},
    {"rest_rel_ajusteformapagamento", "f", false},
    {"rest_rel_fechamento_horas_maximo_intervalo", "f", false},
    {"rest_permitir_zerarcomissao", "f", false},
    {"rest_rel_fechamento_comissaozerada", "f", false},
    {"rest_rel_fechamento_descontoacrescimo", "f", false},
    {"app_validaficha_ingresso", "f", true},
    {"app_producao", "f", false},
    {"app_pagamentoavulso", "f", true},
    {"app_alterar_produto_bloqueado", "f", false},
    {"saldo_dc", "v", true},
    {"entregador", "f", false},
    {"app_alterar_foto_produto", "f", false},
    {"respvisor", "f", false},
};

// What each side reads, inserts and updates: the seller columns and the employee's own inactive flag are
// read on PostgreSQL and never written there; MySQL has no join and keys on employee and company.
TEST(FuncionarioMapeamento, SelectInsertAndUpdateListsOfEachDialect)
{
  teste::Conexao(); // registers the entities
  for (bool pg : {true, false}) {
    SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
    QStringList select, insert, sets;
    for (const Coluna& c : kColunas) {
      const QString nome = QLatin1String(c.nome);
      if (pg) {
        if (!c.pg) continue;
        select << (nome == "inativo_funcionario" ? QStringLiteral("f.inativo as inativo_funcionario")
                                                 : QLatin1String(c.pg) + "." + nome);
        if (QLatin1String(c.pg) == "v" || nome == "inativo_funcionario") continue;
      } else {
        if (!c.my) continue;
        select << "f." + nome;
      }
      insert << nome;
      if (nome != "codfuncionario" && nome != "empresa_id") sets << nome;
    }
    ASSERT_EQ(select.size(), pg ? 66 : 33);
    ASSERT_EQ(insert.size(), pg ? 60 : 33);
    ASSERT_EQ(sets.size(), pg ? 59 : 31);

    bv::TbvSQL sql(TFuncionario::Meta(), pg);
    QString s;
    sql.Select(s);
    EXPECT_EQ(s.simplified(),
              "SELECT " + select.join(", ") +
                  (pg ? " FROM funcionario f left join vendedor v on v.codfuncionario = f.codfuncionario"
                      : " FROM funcionario_apps f"));
    // The join clause as written, one blank each side, between the blanks that set it off.
    EXPECT_TRUE(s.endsWith(pg ? QStringLiteral(" FROM funcionario f  left join vendedor v on v.codfuncionario = "
                                               "f.codfuncionario  ")
                              : QStringLiteral(" FROM funcionario_apps f")))
        << s.toStdString();

    TFuncionario e;
    e.Codfuncionario = 3;
    e.Empresa_id = 4;
    bv::TbvParams ps;
    s.clear();
    sql.InsertItem(false, e, s, &ps);
    const auto ins = QRegularExpression(R"(^INSERT INTO (\w+) \(([^)]*?) ?\))").match(s.simplified());
    ASSERT_TRUE(ins.hasMatch()) << s.toStdString();
    EXPECT_EQ(ins.captured(1), pg ? "funcionario" : "funcionario_apps");
    EXPECT_EQ(ins.captured(2), insert.join(", "));

    QStringList partes;
    for (int i = 0; i < sets.size(); ++i)
      partes << QStringLiteral("%1 = :p_%2").arg(sets[i]).arg(i);
    const int n = int(sets.size());
    const QString chave = pg ? QStringLiteral("codfuncionario = :p_%1").arg(n)
                             : QStringLiteral("codfuncionario = :p_%1 and empresa_id = :p_%2").arg(n).arg(n + 1);
    ps.clear();
    s.clear();
    sql.Update(e, s, &ps);
    EXPECT_EQ(s.simplified(), QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                                  .arg(pg ? "funcionario" : "funcionario_apps", partes.join(", "), chave));
  }
}

// The name is read by one statement that selects it alone, by a bound code, without order or limit.
TEST_F(Funcionario, TheNameIsReadAloneByOneStatement)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome) values (4, 'Ana')"));
  QStringList textos;
  QString nome;
  bvtest::IdasAoBanco([&] { nome = C::GetNome(4); }, &textos);
  EXPECT_EQ(nome, "Ana");
  ASSERT_EQ(textos.size(), 1) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0].simplified(),
            QStringLiteral("SELECT f.nome FROM funcionario f left join vendedor v on v.codfuncionario = "
                           "f.codfuncionario where (f.codfuncionario = :p_0)"));
}

// The markers beyond the column lists, whole: the two foreign keys and every length and precision.
TEST(FuncionarioMapeamento, ForeignKeysAndFormatsOfEveryColumn)
{
  teste::Conexao(); // registers the entities
  QStringList achados;
  for (const bv::PropertyMeta& p : TFuncionario::Meta().Props) {
    if (p.IsFKPg()) achados << p.Name + " FKPg";
    if (p.IsFKMy()) achados << p.Name + " FKMy";
    if (p.IsVazioNull() || p.IsDoubleZeroNull() || p.IsBooleanFalseNull() || p.IsAutoIncPG() ||
        p.IsAutoIncMy() || p.IsFotoBytea() || p.IsPfxPg() || p.IsPfxMy() || p.IsCampoJoinMy())
      achados << p.Name + " other";
    if (p.GetFormatSize() || p.GetFormatPrecision())
      achados << QStringLiteral("%1 %2/%3").arg(p.Name).arg(p.GetFormatSize()).arg(p.GetFormatPrecision());
    if (!p.campo || !p.campo->JsonName.isEmpty()) achados << p.Name + " campo";
  }
  // The password column holds a hash, longer than the 20 a clear password had.
  EXPECT_EQ(achados, QStringList({"Usuario_id FKMy", "Nome 41/0", "Usuario 20/0", "Senha 128/0",
                                  "Valormaxdesconto 10/2", "CodCidade FKPg"}));
}

// The synchronisation batch goes by the key, whatever order the rows are stored in.
TEST_F(Funcionario, TheSynchronisationBatchGoesByTheKey)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome) values (9, 'Nove'), (7, 'Sete'), (8, 'Oito')"));
  Exec(QStringLiteral("update funcionario set nome = 'Sete!' where codfuncionario = 7")); // stored last now
  bv::TAtualizacaoApp<TFuncionario> att;
  C::GetDao()->FindUpdate(att);
  QList<int32_t> chaves;
  for (int i = 0; i < att.Dados.Count(); ++i)
    chaves << att.Dados[i].Codfuncionario;
  EXPECT_EQ(chaves, (QList<int32_t>{7, 8, 9}));
}

// A condition names a column by its alias first: "inativo" is the seller's flag, "inativo_funcionario"
// the employee's own.
TEST_F(Funcionario, InactiveConditionsTellTheSellerFromTheEmployee)
{
  Exec(QStringLiteral("insert into funcionario (codfuncionario, nome, inativo) values (1, 'Ana', true), "
                      "(2, 'Bia', false)"));
  Exec(QStringLiteral("insert into vendedor (codvendedor, codfuncionario, inativo) values (5, 2, true)"));
  const struct {
    const char* campo;
    int32_t esperado;
  } casos[] = {{"inativo", 2}, {"inativo_funcionario", 1}};
  for (const auto& c : casos) {
    auto dao = C::GetDao();
    dao->AddWhere(QString::fromLatin1(c.campo), true).Find();
    ASSERT_EQ(dao->Itens().Count(), 1) << c.campo;
    EXPECT_EQ(dao->Itens()[0].Codfuncionario, c.esperado) << c.campo;
  }
}

TEST(FuncionarioMapeamento, TheDaoOpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<C>();
}

TEST(FuncionarioJson, PasswordNeverGoesIntoJson)
{
  TFuncionario f;
  f.Nome = QStringLiteral("Ana");
  f.Senha = QStringLiteral("s3gr3d0");
  const QString json = f.ToJSON();
  EXPECT_TRUE(json.contains(QStringLiteral("\"nome\":\"Ana\""))) << json.toStdString();
  EXPECT_FALSE(json.contains(QStringLiteral("s3gr3d0"))) << json.toStdString();
  EXPECT_FALSE(json.contains(QStringLiteral("\"senha\""))) << json.toStdString();
}

TEST(FuncionarioMy, CloudRowsRoundTripByEmployeeAndCompany)
{
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/funcionario_apps.sql"),
                        {"funcionario_apps"});
  teste::Conexao(); // registers the entities

  for (int32_t empresa : {3, 4}) {
    TFuncionario e;
    e.Codfuncionario = 7;
    e.Nome = QStringLiteral("Ana %1").arg(empresa);
    e.Valormaxdesconto = 1.005;
    // Columns the cloud table lacks: never written there, read back as zero.
    e.CodCidade = 5;
    e.Inativo = e.Inativo_funcionario = e.Respvisor = e.App_Producao = e.Entregador = true;
    e.rest_rel_fechamento_horas_maximo_intervalo = 8;
    C::GetDao(c.get())->InsertOrUpdate(e, empresa);
  }
  // Neither inactive flag is a cloud column: a condition on either is left out of the statement.
  for (const char* campo : {"inativo", "inativo_funcionario"}) {
    auto d = C::GetDao(c.get());
    d->AddWhere(QString::fromLatin1(campo), true).Find();
    EXPECT_EQ(d->Itens().Count(), 2) << campo;
  }
  auto dao = C::GetDao(c.get());
  dao->AddEmpresaID(4).Find();
  ASSERT_EQ(dao->Itens().Count(), 1);
  EXPECT_EQ(dao->Itens()[0].Nome, "Ana 4");
  EXPECT_EQ(dao->Itens()[0].Empresa_id, 4);
  EXPECT_EQ(dao->Itens()[0].Usuario_id, 0);
  const TFuncionario& lido = dao->Itens()[0];
  EXPECT_EQ(lido.CodCidade, 0);
  EXPECT_EQ(lido.rest_rel_fechamento_horas_maximo_intervalo, 0);
  for (const bool soPg : {lido.Inativo, lido.Inativo_funcionario, lido.Respvisor, lido.App_Producao, lido.Entregador})
    EXPECT_FALSE(soPg);
  EXPECT_EQ(
      bvtest::Scalar(*c, QStringLiteral("select count(*) from funcionario_apps where usuario_id is null")),
      2);

  // The same employee and company again: the row takes every value written, no second row.
  TFuncionario outra;
  outra.Codfuncionario = 7;
  outra.Nome = QStringLiteral("Ana Nova");
  outra.Usuario_id = 12;
  outra.Valormaxdesconto = 2.567; // written with its 2 decimals
  C::GetDao(c.get())->InsertOrUpdate(outra, 4);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from funcionario_apps")), 2);
  auto relida = C::GetDao(c.get());
  relida->AddEmpresaID(4).Find();
  ASSERT_EQ(relida->Itens().Count(), 1);
  EXPECT_EQ(relida->Itens()[0].Nome, "Ana Nova");
  EXPECT_EQ(relida->Itens()[0].Usuario_id, 12);
  EXPECT_DOUBLE_EQ(relida->Itens()[0].Valormaxdesconto, 2.57);

  // A delete for a company removes that company's row of the employee alone.
  C::GetDao(c.get())->Delete(QStringLiteral("codfuncionario"), 7, 3);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from funcionario_apps where empresa_id = 4")), 1);
  EXPECT_EQ(bvtest::Scalar(*c, QStringLiteral("select count(*) from funcionario_apps")), 1);
}

} // namespace

} // namespace test_funcionario
