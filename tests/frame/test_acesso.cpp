// Who may come in: passwords and consent cards stored as hashes, the conversion of passwords kept as typed,
// the register's writes, and the bound on failed tries, on the program's schema.
#include "frame/bvSenha.h"
#include "frame/bvTentativasSenha.h"
#include "frame/uCadastroFuncionario.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <iterator>

namespace test_acesso {

namespace {

using bv::senha::TCusto;

TEST(Senha, AHashIsSaltedSlowAndNeverTheText)
{
  const QString a = bv::senha::Gera(QStringLiteral("s3nha"), TCusto::Minimo);
  const QString b = bv::senha::Gera(QStringLiteral("s3nha"), TCusto::Minimo);
  EXPECT_NE(a, b) << "each hash has a salt of its own";
  EXPECT_FALSE(a.contains(QStringLiteral("s3nha")));
  const struct {
    const char* texto;
    bool confere;
  } casos[] = {{"s3nha", true}, {"S3nha", false}, {"s3nha ", false}, {"", false}};
  for (const auto& c : casos)
    EXPECT_EQ(bv::senha::Confere(a, QString::fromUtf8(c.texto)), c.confere) << c.texto;
  // A value kept as typed is no hash and matches nothing, not even itself.
  EXPECT_FALSE(bv::senha::EhHash(QStringLiteral("s3nha")));
  EXPECT_FALSE(bv::senha::Confere(QStringLiteral("s3nha"), QStringLiteral("s3nha")));
  EXPECT_FALSE(bv::senha::Confere(QString(), QString()));
  // The program's own cost: Argon2id with 64 MiB and two passes; the cost is read from the hash.
  const QString programa = bv::senha::Gera(QStringLiteral("ção"), TCusto::Interativo);
  EXPECT_TRUE(programa.startsWith(QStringLiteral("$argon2id$v=19$m=65536,t=2,"))) << programa.toStdString();
  EXPECT_TRUE(bv::senha::Confere(programa, QStringLiteral("ção")));
}

class Acesso : public testing::Test {
protected:
  void SetUp() override
  {
    conn = bvtest::OpenConnection(bvtest::PgSchema());
    bvtest::Executa(*conn, QStringLiteral(
        "delete from tentativasenha; delete from operacaoadm; delete from funcionario; "
        "insert into funcionario (codfuncionario, usuario, senha, nome, tipousuario) values "
        "(1, 'ana', 'antiga', 'Ana', 'Geral'), (2, 'beto', '', 'Beto', 'Geral'), (3, 'caio', null, 'Caio', "
        "'Retaguarda'), (4, 'dani', 'd', 'Dani', null)"));
  }
  QString Senha(int codigo)
  {
    return bvtest::Texto(*conn, QStringLiteral("select coalesce(senha, '') from funcionario where codfuncionario = :c"),
                         {{"c", codigo}});
  }
  std::unique_ptr<bv::db::Connection> conn;
};

// The schema update's own step: every password kept as typed becomes its hash, once; an empty one stays.
TEST_F(Acesso, PasswordsKeptAsTypedBecomeHashesOnce)
{
  EXPECT_EQ(TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo), 2);
  EXPECT_TRUE(bv::senha::Confere(Senha(1), QStringLiteral("antiga")));
  EXPECT_TRUE(bv::senha::Confere(Senha(4), QStringLiteral("d")));
  EXPECT_EQ(Senha(2), QString());
  EXPECT_EQ(Senha(3), QString());
  const QString hash = Senha(1);
  EXPECT_EQ(TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo), 0);
  EXPECT_EQ(Senha(1), hash) << "a hash is never hashed again";
}

TEST_F(Acesso, TheRegisterWritesHashesAndRefusesATillUserWithoutAPassword)
{
  const struct {
    int codigo;
    const char* senha;
    const char* erro; // null: saved
  } casos[] = {
      {1, "nova", nullptr},
      {2, "", "Informe a Senha: o Usuário do Caixa Não Pode Ficar Sem Senha!"},
      {4, "", "Informe a Senha: o Usuário do Caixa Não Pode Ficar Sem Senha!"}, // no type: a till user
      {3, "", nullptr},                                                         // back office
      {99, "x", "Funcionário 99 Não Cadastrado!"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const QString antes = c.codigo == 99 ? QString() : Senha(c.codigo);
    try {
      TCadastroFuncionario::GravaSenha(*conn, c.codigo, QString::fromUtf8(c.senha), TCusto::Minimo);
      EXPECT_EQ(c.erro, nullptr);
    } catch (const bv::Exception& e) {
      ASSERT_NE(c.erro, nullptr) << e.Message().toStdString();
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro));
      if (c.codigo != 99) EXPECT_EQ(Senha(c.codigo), antes) << "nothing written";
    }
  }
  EXPECT_TRUE(bv::senha::Confere(Senha(1), QStringLiteral("nova")));
  EXPECT_NE(Senha(1), QStringLiteral("nova"));

  // A card number is stored as its hash; a short one or the employee's own code is refused; empty removes.
  const auto cartao = [&] {
    return bvtest::Texto(*conn, QStringLiteral("select coalesce(cartao, '') from funcionario where codfuncionario = 1"));
  };
  for (const char* recusado : {"1234567", "1"})
    EXPECT_THROW(TCadastroFuncionario::GravaCartao(*conn, 1, QString::fromUtf8(recusado), TCusto::Minimo),
                 bv::Exception)
        << recusado;
  EXPECT_EQ(cartao(), QString());
  TCadastroFuncionario::GravaCartao(*conn, 1, QStringLiteral(" 90010001 "), TCusto::Minimo);
  EXPECT_TRUE(bv::senha::Confere(cartao(), QStringLiteral("90010001")));
  TCadastroFuncionario::GravaCartao(*conn, 1, QString(), TCusto::Minimo);
  EXPECT_EQ(cartao(), QString());
}

// The decision, on a clock of the test's own: the n-th failure in a row locks for the bound's minutes (one
// operacaoadm row), the lock holds until then, only at that till, and a release or a right password starts
// the count again.
TEST_F(Acesso, TheBoundLocksAtTheNthFailureUntilTheTimeOrARelease)
{
  TDateTime agora = bv::EncodeDate(2026, 3, 2) + bv::EncodeTime(10, 0, 0);
  const bv::senha::TLimite limite{3, 10, [&agora] { return agora; }};
  bv::senha::TTentativas caixa7(*conn, 7, limite), caixa8(*conn, 8, limite);
  const QString mensagem = QString::fromUtf8(
      "Usuário Bloqueado por Excesso de Tentativas. Aguarde 10 Minutos ou Solicite a Liberação a um Administrador.");
  const auto minutos = [&agora](int m) { agora = TDateTime(agora.Val + m / 1440.0); };

  EXPECT_EQ(caixa7.Falha(1, QStringLiteral("TFLogin")), QString());
  caixa7.Sucesso(1); // a right password: the count starts again
  const struct {
    int minutos;      // the clock moves on first
    bool falha;       // a failure, else only the lock is asked
    bool bloqueado;   // what the lock answers afterwards
  } passos[] = {
      {0, true, false}, {0, true, false}, {1, true, true}, // the third in a row locks
      {9, false, true},                                    // still locked at 9 minutes
      {2, false, false},                                   // free after 10
      {0, true, false},                                    // counting starts afresh
  };
  for (size_t i = 0; i < std::size(passos); ++i) {
    SCOPED_TRACE(i);
    minutos(passos[i].minutos);
    if (passos[i].falha) caixa7.Falha(1, QStringLiteral("TFLogin"));
    EXPECT_EQ(caixa7.Bloqueio(1), passos[i].bloqueado ? mensagem : QString());
    EXPECT_EQ(caixa8.Bloqueio(1), QString()) << "another till";
    EXPECT_EQ(caixa7.Bloqueio(2), QString()) << "another employee";
  }
  EXPECT_EQ(bvtest::Texto(*conn, QStringLiteral("select string_agg(concat_ws('|', formulario, codusuario, tipooperacao, "
                                                "codcaixa, to_char(dataoperacao, 'HH24:MI')), ' / ') from operacaoadm")),
            QStringLiteral("TFLogin|1|Bloqueio por Excesso de Tentativas|7|10:01"));

  caixa7.Falha(1, QStringLiteral("TFADM"));
  EXPECT_EQ(caixa7.Falha(1, QStringLiteral("TFADM")), mensagem);
  EXPECT_EQ(caixa7.Bloqueio(1), mensagem);
  TCadastroFuncionario::Libera(*conn, 1);
  EXPECT_EQ(caixa7.Bloqueio(1), QString());
  EXPECT_EQ(caixa7.Falha(1, QStringLiteral("TFADM")), QString()) << "the release forgets the failures";
}

TEST_F(Acesso, APasswordIsCheckedInTheProgramAndALockedOneIsNotChecked)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  bv::senha::TTentativas t(*conn, 7, {2, 15, {}});
  EXPECT_TRUE(t.ConfereSenha(1, QStringLiteral("antiga"), QStringLiteral("TFADM")).Aceita);
  EXPECT_FALSE(t.ConfereSenha(2, QString(), QStringLiteral("TFADM")).Aceita) << "an empty password";
  EXPECT_FALSE(t.ConfereSenha(1, QString(), QStringLiteral("TFADM")).Aceita);
  EXPECT_FALSE(t.ConfereSenha(99, QStringLiteral("x"), QStringLiteral("TFADM")).Aceita);
  EXPECT_EQ(t.ConfereSenha(1, QStringLiteral("errada"), QStringLiteral("TFADM")).Bloqueio, QString());
  EXPECT_FALSE(t.ConfereSenha(1, QStringLiteral("errada"), QStringLiteral("TFADM")).Bloqueio.isEmpty());
  const auto c = t.ConfereSenha(1, QStringLiteral("antiga"), QStringLiteral("TFADM"));
  EXPECT_FALSE(c.Aceita) << "locked: the right password answers the lock";
  EXPECT_FALSE(c.Bloqueio.isEmpty());
}

} // namespace

} // namespace test_acesso
