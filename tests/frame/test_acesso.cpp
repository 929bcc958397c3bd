// Who may come in: passwords and consent cards stored as hashes, the conversion of passwords kept as typed,
// the register's writes, and the bound on failed tries, on the program's schema.
#include "frame/bvInstalacao.h"
#include "frame/bvSenha.h"
#include "frame/bvTentativasSenha.h"
#include "frame/uCadastroFuncionario.h"
#include "platform/db/Connection.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLigacaoCongelada.h"
#include "support/bvTestSchema.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <algorithm>
#include <barrier>
#include <functional>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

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
      {"10000000", "Cartão Inválido: o Número Não Pode Conter o Código do Funcionário."},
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

// Codes of 1, 2, 4 and 6 digits: the code alone, repeated or padded with zeros on either side is known;
// a number holding or ending with the code is, only for codes of 4 digits or more.
TEST(Cartao, ANumberMadeOfTheEmployeesCodeIsKnown)
{
  const struct {
    const char* numero;
    int codigo;
    bool doCodigo;
  } casos[] = {
      {"00000019", 19, true},
      {"19", 19, true},
      {"AB-0019-CD", 19, true},
      {"12340019", 19, true},
      {"00190000", 19, true},
      {"48151623", 1, false},
      {"00123456", 123456, true},
      {"91234567", 123456, true},
      {"77000177", 1, true},
      {"71001077", 1, false},
      // The code written again and again, or followed by zeros.
      {"19191919", 19, true},
      {"1-9-1-9-1-9", 19, true},
      {"91919191", 19, true},
      {"191919192", 19, false},
      {"12345691", 19, false},
      {"19000000", 19, true},
      {"1919190000", 19, true},
      {"1100000000", 11, true},
      {"10000000", 1, true},
      {"10000000", 10, true},
      {"10101010", 10, true},
      {"19000001", 19, false},
      {"11111111", 11, true},
      {"12312312", 123, true},
      {"12312321", 123, false},
      {"AB-CD-EF-GH", 19, false},
      {"ABCDEFG9", 19, false},
      // Holding or ending with the code: refused for 4 digits or more only.
      {"48151621", 1, false},
      {"48151627", 7, false},
      {"12345619", 19, false},
      {"83726419", 19, false},
      {"90817777", 7777, true},
      {"90814321", 4321, true},
      {"43219081", 4321, true},
      {"43210000", 4321, true},
      {"80654321", 654321, true},
      {"65432100", 654321, true},
      {"65432107", 654321, true},
      {"06543210", 654321, true},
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

// Time moves on for the tries: their rows grow older by the server's clock.
void Envelhece(bv::db::Connection& c, int Minutos)
{
  bvtest::Executa(
      c,
      QStringLiteral("update tentativasenha set ultimafalha = ultimafalha - make_interval(mins => :m), "
                     "bloqueadoate = bloqueadoate - make_interval(mins => :m)"),
      {{"m", Minutos}});
}

// The decision, by the server's clock: the n-th failure in a row locks for the bound's minutes (one
// operacaoadm row), the lock holds until then at every till, and a release, a right password or a failure
// long after the one before starts the count again.
TEST_F(Acesso, TheBoundLocksAtTheNthFailureAtEveryTillUntilTheTimeOrARelease)
{
  const bv::senha::TLimite limite{3, 10};
  bv::senha::TTentativas caixa7(*conn, 7, limite), caixa8(*conn, 8, limite);
  const QString mensagem = QString::fromUtf8("Usuário Bloqueado por Excesso de Tentativas. Aguarde 10 "
                                             "Minutos ou Solicite a Liberação a um Administrador.");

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
    Envelhece(*conn, passos[i].minutos);
    if (passos[i].falha) caixa7.Falha(1, QStringLiteral("TFLogin"));
    EXPECT_EQ(caixa7.Bloqueio(1), passos[i].bloqueado ? mensagem : QString());
    EXPECT_EQ(caixa8.Bloqueio(1), caixa7.Bloqueio(1)) << "another till of the shop";
    EXPECT_EQ(caixa7.Bloqueio(2), QString()) << "another employee";
  }
  EXPECT_EQ(bvtest::Texto(*conn, QStringLiteral(
                                     "select string_agg(concat_ws('|', formulario, codusuario, tipooperacao, "
                                     "codcaixa, dataoperacao is not null), ' / ') from operacaoadm")),
            QStringLiteral("TFLogin|1|Bloqueio por Excesso de Tentativas|7|t"));

  // Failures at two tills add up.
  EXPECT_EQ(caixa8.Falha(1, QStringLiteral("TFADM")), mensagem);
  EXPECT_EQ(caixa7.Bloqueio(1), mensagem);
  TCadastroFuncionario::Libera(*conn, 1);
  EXPECT_EQ(caixa7.Bloqueio(1), QString());
  EXPECT_EQ(caixa7.Falha(1, QStringLiteral("TFADM")), QString()) << "the release forgets the failures";
}

// Two tills whose clocks are 20 minutes apart (their sessions' zones too) guessing one employee in turns:
// the tries are dated by the server, so the fifth between them locks and no more than five are checked;
// each till sees the lock the other set.
TEST_F(Acesso, TillsWithClocksApartShareOneBound)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  bvtest::Executa(*outra, QStringLiteral("set time zone interval '+00:20' hour to minute"));
  bvtest::Executa(*conn, QStringLiteral("set time zone interval '+00:00' hour to minute"));
  ASSERT_NE(bvtest::Texto(*conn, QStringLiteral("select localtimestamp::time(0)::text")),
            bvtest::Texto(*outra, QStringLiteral("select localtimestamp::time(0)::text")));
  bv::senha::TTentativas caixa7(*conn, 7), caixa8(*outra, 8);
  const QString formulario = QStringLiteral("TFLogin");
  const uint64_t antes = bv::senha::Conferencias();
  QStringList bloqueios;
  for (int i = 0; i < 12; ++i) {
    auto& t = i % 2 == 0 ? caixa7 : caixa8;
    const auto c = t.ConfereSenha(1, QStringLiteral("errada"), formulario);
    EXPECT_FALSE(c.Aceita);
    bloqueios << (c.Bloqueio.isEmpty() ? QStringLiteral("-") : QStringLiteral("B"));
  }
  EXPECT_EQ(bloqueios.join(QString()), QStringLiteral("----BBBBBBBB")) << "the fifth locks";
  EXPECT_EQ(bv::senha::Conferencias() - antes, 5u);
  EXPECT_EQ(bvtest::Numero(*conn, QStringLiteral("select count(*) from operacaoadm")), 1);
  EXPECT_FALSE(caixa7.ConfereSenha(1, QStringLiteral("antiga"), formulario).Aceita);
  EXPECT_FALSE(caixa8.ConfereSenha(1, QStringLiteral("antiga"), formulario).Aceita);
  EXPECT_FALSE(caixa8.Bloqueio(1).isEmpty());
  // The lock ends for both at once, by the server's clock.
  Envelhece(*conn, 16);
  EXPECT_TRUE(caixa8.ConfereSenha(1, QStringLiteral("antiga"), formulario).Aceita);
  EXPECT_EQ(caixa7.Bloqueio(1), QString());
}

// A try holds a place while it is checked: with the fifth in flight the bound is full, so a try at another
// till waits for it rather than being checked or refused, and answers what the fifth decided: its failure
// locks (one operacaoadm row), a right password clears the count. Under tries at two tills at once the
// checks are exactly the bound.
TEST_F(Acesso, TriesAtOnceAtTwoTillsAreCheckedNoMoreThanTheBound)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  const bv::senha::TLimite limite{5, 15};
  const QString formulario = QStringLiteral("TFLogin");
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  const int pidOutra = int(bvtest::Numero(*outra, QStringLiteral("select pg_backend_pid()")));
  bv::senha::TTentativas caixa7(*conn, 7, limite), caixa8(*outra, 8, limite);
  const auto operacoes = [this] {
    return bvtest::Numero(*conn, QStringLiteral("select count(*) from operacaoadm"));
  };
  // caixa8 tries while caixa7's fifth is in flight, and caixa7 decides it once caixa8 waits.
  const auto comAQuintaEmCurso = [&](const char* senha,
                                     const std::function<void(bv::senha::TTentativas::TTentativa)>& decide) {
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(caixa7.Falha(1, formulario), QString());
    const auto quinta = caixa7.Toma(1);
    EXPECT_TRUE(quinta.Bloqueio.isEmpty());
    const uint64_t antes = bv::senha::Conferencias();
    bv::senha::TTentativas::TConferencia c;
    std::thread outroCaixa([&] { c = caixa8.ConfereSenha(1, QString::fromUtf8(senha), formulario); });
    bvtest::AguardaEsperaPorTrava(*conn, pidOutra);
    EXPECT_EQ(bv::senha::Conferencias(), antes) << "not checked while the fifth is";
    decide(quinta);
    outroCaixa.join();
    return c;
  };

  auto c = comAQuintaEmCurso("antiga", [&](auto quinta) {
    EXPECT_FALSE(caixa7.Recusada(quinta, formulario).isEmpty()) << "the fifth failure locks";
  });
  EXPECT_FALSE(c.Aceita) << "the right password waited and met the lock";
  EXPECT_FALSE(c.Bloqueio.isEmpty());
  EXPECT_EQ(operacoes(), 1);
  EXPECT_FALSE(caixa8.Bloqueio(1).isEmpty());
  TCadastroFuncionario::Libera(*conn, 1);

  c = comAQuintaEmCurso("antiga", [&](auto) { caixa7.Sucesso(1); });
  EXPECT_TRUE(c.Aceita) << "the fifth was right: the count starts again and the waiting one is checked";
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

// Only failures lock: eight tills logging one employee in at once with his right password, beside wrong
// guesses at him fewer than the bound, are all admitted; wrong guesses at another employee from ten tills
// at once meanwhile are checked no more than the bound.
TEST_F(Acesso, RightPasswordsAtOnceAreNeverLockedOut)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  const QString formulario = QStringLiteral("TFLogin");
  struct TCaixa {
    std::unique_ptr<bv::db::Connection> conexao;
    int32_t funcionario;
    const char* senha;
  };
  std::vector<TCaixa> caixas;
  for (int i = 0; i < 8; ++i)
    caixas.push_back({bvtest::OpenConnection(bvtest::PgSchema()), 1, "antiga"});
  for (int i = 0; i < 4; ++i)
    caixas.push_back({bvtest::OpenConnection(bvtest::PgSchema()), 1, "errada"});
  for (int i = 0; i < 10; ++i)
    caixas.push_back({bvtest::OpenConnection(bvtest::PgSchema()), 4, "errada"});
  const uint64_t antes = bv::senha::Conferencias();
  std::barrier largada(std::ptrdiff_t(caixas.size()));
  std::vector<int> aceitas(caixas.size(), -1);
  std::vector<std::thread> fios;
  for (size_t i = 0; i < caixas.size(); ++i)
    fios.emplace_back([&, i] {
      bv::senha::TTentativas t(*caixas[i].conexao, int32_t(10 + i));
      largada.arrive_and_wait();
      aceitas[i] =
          t.ConfereSenha(caixas[i].funcionario, QString::fromUtf8(caixas[i].senha), formulario).Aceita;
    });
  for (auto& f : fios)
    f.join();
  EXPECT_EQ(std::vector<int>(aceitas.begin(), aceitas.begin() + 8), std::vector<int>(8, 1));
  EXPECT_EQ(std::count(aceitas.begin() + 8, aceitas.end(), 1), 0);
  EXPECT_EQ(bv::senha::Conferencias() - antes, 8u + 4u + 5u) << "every try at Ana, five at Dani";
  bv::senha::TTentativas caixa7(*conn, 7);
  EXPECT_EQ(caixa7.Bloqueio(1), QString());
  EXPECT_FALSE(caixa7.Bloqueio(4).isEmpty());
  EXPECT_EQ(bvtest::Numero(*conn, QStringLiteral("select count(*) from operacaoadm")), 1);
}

// A try left in flight by a till whose session ends holds no place any longer; a connection never waits
// for its own try.
TEST_F(Acesso, APlaceOfATillWhoseSessionEndedIsLetGo)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  {
    auto morta = bvtest::OpenConnection(bvtest::PgSchema());
    bv::senha::TTentativas t(*morta, 9, {1, 15});
    EXPECT_TRUE(t.Toma(1).Bloqueio.isEmpty());
    bvtest::EncerraSessao(*conn, bvtest::Sessao(*morta, false), false);
  }
  EXPECT_TRUE(bv::senha::TTentativas(*conn, 7, {1, 15})
                  .ConfereSenha(1, QStringLiteral("antiga"), QStringLiteral("TFLogin"))
                  .Aceita);
  // A second try at the account on the connection that holds the only place would wait for itself.
  bv::senha::TTentativas t(*conn, 7, {1, 15});
  EXPECT_TRUE(t.Toma(1).Bloqueio.isEmpty());
  EXPECT_THROW(t.Toma(1), bv::Exception);
}

// An employee's row gone between the try and its check: no guess at anybody, the try is given back.
TEST_F(Acesso, ATryAtAnEmployeeWhoIsGoneIsGivenBack)
{
  bv::senha::TTentativas t(*conn, 7, {1, 15});
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(t.ConfereSenha(99, QStringLiteral("x"), QStringLiteral("TFADM")).Bloqueio, QString());
  EXPECT_EQ(bvtest::Numero(*conn, QStringLiteral("select coalesce(sum(falhas), 0) from tentativasenha")), 0);
}

TEST_F(Acesso, APasswordIsCheckedInTheProgramAndALockedOneIsNotChecked)
{
  TCadastroFuncionario::ConverteSenhas(*conn, TCusto::Minimo);
  bv::senha::TTentativas t(*conn, 7, {2, 15});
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
