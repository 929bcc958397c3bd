// Employees: the name by code, the seller columns of the join, updated_at kept by the database, the
// password kept out of JSON, and the cloud table on MariaDB.
#include "BancoCompany.h"
#include "entities/company/Controller.Funcionario.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPrint.h"

#include <QFile>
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
  EXPECT_DOUBLE_EQ(sem.Valormaxdesconto, 0);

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
    C::GetDao(c.get())->InsertOrUpdate(e, empresa);
  }
  auto dao = C::GetDao(c.get());
  dao->AddEmpresaID(4).Find();
  ASSERT_EQ(dao->Itens().Count(), 1);
  EXPECT_EQ(dao->Itens()[0].Nome, "Ana 4");
  EXPECT_EQ(dao->Itens()[0].Empresa_id, 4);
  EXPECT_EQ(dao->Itens()[0].Usuario_id, 0);
  EXPECT_EQ(
      bvtest::Scalar(*c, QStringLiteral("select count(*) from funcionario_apps where usuario_id is null")),
      2);
}

} // namespace

} // namespace test_funcionario
