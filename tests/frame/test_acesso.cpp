// Who may come in: passwords and consent cards stored as hashes, the conversion of passwords kept as typed,
// the register's writes, and the bound on failed tries, on the program's schema.
#include "frame/bvInstalacao.h"
#include "frame/bvSenha.h"
#include "frame/bvTentativasSenha.h"
#include "frame/uCadastroFuncionario.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <barrier>
#include <iterator>
#include <thread>
#include <utility>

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
    chaveAntiga =
        std::exchange(bv::app::ConfigInstalacao().ChaveCartao, QStringLiteral("chave dos cartões da loja"));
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
  void TearDown() override { bv::app::ConfigInstalacao().ChaveCartao = chaveAntiga; }
  std::unique_ptr<bv::db::Connection> conn;
  QString chaveAntiga;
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

// With every statement logged by the server, the conversion sends no password kept as typed: not in a
// statement, not as a parameter; and the table is rewritten, so that its file keeps no old row version.
TEST_F(Acesso, TheConversionLeavesNoPasswordInTheServersLogAndRewritesTheTable)
{
  const QString clara = QStringLiteral("Clara-Xq7z-%1").arg(QDateTime::currentMSecsSinceEpoch());
  bvtest::Executa(*conn,
                  QStringLiteral("update funcionario set senha = :s || codfuncionario where senha <> ''"),
                  {{"s", clara}});
  const QString marca = QStringLiteral("marca-%1").arg(clara.mid(11));
  const QString arquivo = bvtest::Texto(*conn, QStringLiteral("select pg_relation_filenode('funcionario')"));
  bvtest::Executa(*conn, QStringLiteral("set log_statement = 'all'"));
  bvtest::Texto(*conn, QStringLiteral("select :m::text"), {{"m", marca}});
  EXPECT_EQ(TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo), 2);
  bvtest::Executa(*conn, QStringLiteral("reset log_statement"));
  bvtest::Executa(*conn, QStringLiteral("checkpoint"));
  EXPECT_TRUE(bv::senha::Confere(Senha(1), clara + QStringLiteral("1")));

  const QString log = bvtest::Texto(
      *conn, QStringLiteral("select pg_read_file(current_setting('data_directory') || '/../postgres.log')"));
  ASSERT_TRUE(log.contains(marca)) << "the server's statement log is read";
  EXPECT_TRUE(log.contains(QStringLiteral("for update"))) << "the conversion's statements are logged";
  EXPECT_FALSE(log.contains(clara));
  EXPECT_NE(bvtest::Texto(*conn, QStringLiteral("select pg_relation_filenode('funcionario')")), arquivo)
      << "the table is rewritten without the old row versions";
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

  // A card number is stored as its hash beside its keyed digest; a short one, one made of the employee's
  // code, another's card or a missing key are refused; empty removes.
  const auto cartao = [&] {
    return bvtest::Texto(*conn, QStringLiteral("select concat_ws('|', cartao, cartaochave) from funcionario "
                                               "where codfuncionario = 1"));
  };
  const struct {
    const char* numero;
    const char* erro;
  } recusados[] = {
      {"1234567", "Cartão Inválido: Informe o Número do Cartão com Pelo Menos 8 Caracteres."},
      {"1", "Cartão Inválido: Informe o Número do Cartão com Pelo Menos 8 Caracteres."},
      {"00000001", "Cartão Inválido: o Número Não Pode Conter o Código do Funcionário."},
      {"0000-0000-1", "Cartão Inválido: o Número Não Pode Conter o Código do Funcionário."},
      {"77000177", "Cartão Inválido: o Número Não Pode Conter o Código do Funcionário."},
      {"48151621", "Cartão Inválido: o Número Não Pode Conter o Código do Funcionário."},
      {"11111111", "Cartão Inválido: o Número Não Pode Ser Um Só Dígito Repetido."},
      {"2-2-2-2-2-2-2-2", "Cartão Inválido: o Número Não Pode Ser Um Só Dígito Repetido."},
  };
  for (const auto& r : recusados) {
    SCOPED_TRACE(r.numero);
    try {
      TCadastroFuncionario::GravaCartao(*conn, 1, QString::fromUtf8(r.numero), TCusto::Minimo);
      ADD_FAILURE() << "saved";
    } catch (const bv::Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(r.erro));
    }
  }
  EXPECT_EQ(cartao(), QString());
  TCadastroFuncionario::GravaCartao(*conn, 1, QStringLiteral(" 48151623 "), TCusto::Minimo);
  const QStringList gravado = cartao().split(u'|');
  ASSERT_EQ(gravado.size(), 2);
  EXPECT_TRUE(bv::senha::Confere(gravado[0], QStringLiteral("48151623")));
  EXPECT_EQ(gravado[1],
            bv::senha::ResumoCartao(QStringLiteral("chave dos cartões da loja"), QStringLiteral("48151623")));
  EXPECT_NE(gravado[1],
            bv::senha::ResumoCartao(QStringLiteral("outra chave dos cartões"), QStringLiteral("48151623")));
  EXPECT_THROW(TCadastroFuncionario::GravaCartao(*conn, 4, QStringLiteral("48151623"), TCusto::Minimo),
               bv::Exception)
      << "another employee's card";
  bv::app::ConfigInstalacao().ChaveCartao = QStringLiteral("curta");
  EXPECT_THROW(TCadastroFuncionario::GravaCartao(*conn, 4, QStringLiteral("59595959"), TCusto::Minimo),
               bv::Exception)
      << "no card key";
  TCadastroFuncionario::GravaCartao(*conn, 1, QString(), TCusto::Minimo);
  EXPECT_EQ(cartao(), QString());
}

TEST(Cartao, ANumberMadeOfTheEmployeesCodeIsKnown)
{
  const struct {
    const char* numero;
    int codigo;
    bool doCodigo;
  } casos[] = {
      {"00000019", 19, true},    {"19", 19, true},           {"AB-0019-CD", 19, true},
      {"12340019", 19, true},    {"00190000", 19, true},     {"48151623", 1, false},
      {"00123456", 123456, true}, {"91234567", 123456, true}, {"77000177", 1, true},
      {"71001077", 1, false},
      // The code at the end, or written again and again.
      {"12345619", 19, true},    {"19191919", 19, true},     {"1-9-1-9-1-9", 19, true},
      {"91919191", 19, true},    {"191919192", 19, false},   {"12345691", 19, false},
      {"11111111", 11, true},    {"10101010", 10, true},     {"48151621", 1, true},
      {"12312312", 123, true},   {"12312321", 123, false},   {"AB-CD-EF-GH", 19, false},
      {"ABCDEFG9", 19, false},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TCadastroFuncionario::CartaoDoCodigo(QString::fromUtf8(c.numero), c.codigo), c.doCodigo)
        << c.numero;
  const struct {
    const char* numero;
    bool umDigito;
  } digitos[] = {{"11111111", true},  {"2-2-2-2-2-2-2-2", true}, {"00000000", true}, {"11111112", false},
                 {"AAAAAAAA", false}, {"1", false}};
  for (const auto& c : digitos)
    EXPECT_EQ(TCadastroFuncionario::CartaoDeUmDigito(QString::fromUtf8(c.numero)), c.umDigito) << c.numero;
}

// The decision, on a clock of the test's own: the n-th failure in a row locks for the bound's minutes (one
// operacaoadm row), the lock holds until then at every till, and a release, a right password or a failure
// long after the one before starts the count again.
TEST_F(Acesso, TheBoundLocksAtTheNthFailureAtEveryTillUntilTheTimeOrARelease)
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
      {0, true, false},  {0, true, false}, {1, true, true}, // the third in a row locks
      {9, false, true},                                     // still locked at 9 minutes
      {2, false, false},                                    // free after 10
      {0, true, false},                                     // counting starts afresh
      {11, true, false},                                    // the one before is too old: 1 again
      {0, true, false},
  };
  for (size_t i = 0; i < std::size(passos); ++i) {
    SCOPED_TRACE(i);
    minutos(passos[i].minutos);
    if (passos[i].falha) caixa7.Falha(1, QStringLiteral("TFLogin"));
    EXPECT_EQ(caixa7.Bloqueio(1), passos[i].bloqueado ? mensagem : QString());
    EXPECT_EQ(caixa8.Bloqueio(1), caixa7.Bloqueio(1)) << "another till of the shop";
    EXPECT_EQ(caixa7.Bloqueio(2), QString()) << "another employee";
  }
  EXPECT_EQ(bvtest::Texto(*conn, QStringLiteral("select string_agg(concat_ws('|', formulario, codusuario, tipooperacao, "
                                                "codcaixa, to_char(dataoperacao, 'HH24:MI')), ' / ') from operacaoadm")),
            QStringLiteral("TFLogin|1|Bloqueio por Excesso de Tentativas|7|10:01"));

  // Failures at two tills add up.
  EXPECT_EQ(caixa8.Falha(1, QStringLiteral("TFADM")), mensagem);
  EXPECT_EQ(caixa7.Bloqueio(1), mensagem);
  TCadastroFuncionario::Libera(*conn, 1);
  EXPECT_EQ(caixa7.Bloqueio(1), QString());
  EXPECT_EQ(caixa7.Falha(1, QStringLiteral("TFADM")), QString()) << "the release forgets the failures";
}

// A try is counted before its check: the try that reaches the bound locks at once, so a try at another
// till made while it is checked is not checked at all; the failure keeps the lock (one operacaoadm row), a
// right password lifts it. Under tries at two tills at once the checks are exactly the bound.
TEST_F(Acesso, TriesAtOnceAtTwoTillsAreCheckedNoMoreThanTheBound)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  const bv::senha::TLimite limite{5, 15, {}};
  const QString formulario = QStringLiteral("TFLogin");
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  bv::senha::TTentativas caixa7(*conn, 7, limite), caixa8(*outra, 8, limite);
  const auto operacoes = [this] {
    return bvtest::Numero(*conn, QStringLiteral("select count(*) from operacaoadm"));
  };

  for (int i = 0; i < 4; ++i) EXPECT_EQ(caixa7.Falha(1, formulario), QString());
  const auto quinta = caixa7.Toma(1);
  EXPECT_TRUE(quinta.Bloqueio.isEmpty());
  EXPECT_TRUE(quinta.Ultima);
  const auto c = caixa8.ConfereSenha(1, QStringLiteral("antiga"), formulario);
  EXPECT_FALSE(c.Aceita) << "the fifth try is being checked: the lock already holds";
  EXPECT_FALSE(c.Bloqueio.isEmpty());
  EXPECT_FALSE(caixa7.Recusada(quinta, formulario).isEmpty());
  EXPECT_EQ(operacoes(), 1);
  EXPECT_FALSE(caixa8.Bloqueio(1).isEmpty());
  TCadastroFuncionario::Libera(*conn, 1);

  // The fifth try right: the lock it took is lifted and the count starts again.
  for (int i = 0; i < 4; ++i) caixa8.Falha(1, formulario);
  EXPECT_TRUE(caixa7.ConfereSenha(1, QStringLiteral("antiga"), formulario).Aceita);
  EXPECT_EQ(caixa8.Bloqueio(1), QString());
  EXPECT_EQ(caixa8.Falha(1, formulario), QString());
  TCadastroFuncionario::Libera(*conn, 1);

  // Two tills guessing at once, each try started together by a barrier.
  const uint64_t antes = bv::senha::Conferencias();
  std::barrier largada(2);
  int aceitas = 0;
  auto tenta = [&](bv::senha::TTentativas& t) {
    for (int i = 0; i < 5; ++i) {
      largada.arrive_and_wait();
      if (t.ConfereSenha(1, QStringLiteral("errada"), formulario).Aceita) ++aceitas;
    }
  };
  std::thread outroCaixa(tenta, std::ref(caixa8));
  tenta(caixa7);
  outroCaixa.join();
  EXPECT_EQ(aceitas, 0);
  EXPECT_EQ(bv::senha::Conferencias() - antes, 5u) << "ten tries, five checked";
  EXPECT_EQ(operacoes(), 2) << "one lock in the burst";
  EXPECT_FALSE(caixa7.ConfereSenha(1, QStringLiteral("antiga"), formulario).Aceita);
}

TEST_F(Acesso, APasswordIsCheckedInTheProgramAndALockedOneIsNotChecked)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  bv::senha::TTentativas t(*conn, 7, {2, 15, {}});
  EXPECT_TRUE(t.ConfereSenha(1, QStringLiteral("antiga"), QStringLiteral("TFADM")).Aceita);
  EXPECT_FALSE(t.ConfereSenha(2, QString(), QStringLiteral("TFADM")).Aceita) << "an empty password";
  EXPECT_FALSE(t.ConfereSenha(99, QStringLiteral("x"), QStringLiteral("TFADM")).Aceita);
  // An empty password counts as a wrong one.
  EXPECT_EQ(t.ConfereSenha(1, QString(), QStringLiteral("TFADM")).Bloqueio, QString());
  EXPECT_FALSE(t.ConfereSenha(1, QStringLiteral("errada"), QStringLiteral("TFADM")).Bloqueio.isEmpty());
  const auto c = t.ConfereSenha(1, QStringLiteral("antiga"), QStringLiteral("TFADM"));
  EXPECT_FALSE(c.Aceita) << "locked: the right password answers the lock";
  EXPECT_FALSE(c.Bloqueio.isEmpty());
}

} // namespace

} // namespace test_acesso
