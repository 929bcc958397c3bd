// Units of work: a transaction of their own, or a savepoint inside the caller's, at any depth, on both
// servers; a failure leaves nothing of its unit behind and the caller decides about the rest.
#include "persistence/bvTransacao.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestConnection.h"

namespace test_transacao {

using namespace bv;

namespace {

class Transacao : public bvtest::DbTest {
protected:
  void SetUp() override
  {
    DbTest::SetUp();
    Recreate(QStringLiteral("t_unidade"), QStringLiteral("id integer primary key"),
             QStringLiteral("id integer primary key"));
  }
  void Grava(int id) { Exec(QStringLiteral("insert into t_unidade (id) values (:id)"), {{"id", id}}); }
  // The ids written, in order, read on a second connection (only what was committed).
  QString Gravados()
  {
    auto outra = bvtest::OpenConnection(My());
    db::Query q(outra.get());
    q.SetSQL(QStringLiteral("select id from t_unidade order by id"));
    q.Open();
    QStringList ids;
    for (; !q.Eof(); q.Next())
      ids << q.Fields(0).AsString();
    return ids.join(u',');
  }
  [[noreturn]] static void Falha() { throw Exception(QStringLiteral("falha de teste")); }
};

TEST_P(Transacao, PropriaGravaAoVoltarENadaAoFalhar)
{
  EXPECT_EQ(EmTransacao(c.get(), [&] {
              Grava(1);
              Grava(2);
              return 7;
            }),
            7);
  EXPECT_FALSE(c->InTransaction());
  EXPECT_THROW(EmTransacao(c.get(),
                           [&] {
                             Grava(3);
                             Falha();
                           }),
               Exception);
  EXPECT_FALSE(c->InTransaction());
  // A statement the server refuses half-way undoes the rows before it too.
  EXPECT_ANY_THROW(EmTransacao(c.get(), [&] {
    Grava(4);
    Grava(1);
  }));
  EXPECT_EQ(Gravados(), QStringLiteral("1,2"));
}

TEST_P(Transacao, AninhadaQueFalhaDesfazSoOSeuEQuemChamaDecide)
{
  EmTransacao(c.get(), [&] {
    Grava(1);
    EmTransacao(c.get(), [&] { Grava(2); });
    try {
      EmTransacao(c.get(), [&] {
        Grava(3);
        Grava(1); // refused by the server: the caller's transaction goes on
      });
      ADD_FAILURE() << "the duplicate key was accepted";
    } catch (const std::exception&) {
    }
    EXPECT_TRUE(c->InTransaction());
    Grava(4);
  });
  EXPECT_EQ(Gravados(), QStringLiteral("1,2,4"));

  // The caller that raises undoes its units that succeeded.
  EXPECT_THROW(EmTransacao(c.get(),
                           [&] {
                             EmTransacao(c.get(), [&] { Grava(5); });
                             Falha();
                           }),
               Exception);
  EXPECT_EQ(Gravados(), QStringLiteral("1,2,4"));
}

TEST_P(Transacao, TresNiveisGuardamCadaUmOSeu)
{
  EmTransacao(c.get(), [&] {
    Grava(1);
    EmTransacao(c.get(), [&] {
      Grava(2);
      EXPECT_THROW(EmTransacao(c.get(),
                               [&] {
                                 Grava(3);
                                 EmTransacao(c.get(), [&] { Grava(4); });
                                 Falha();
                               }),
                   Exception);
      EmTransacao(c.get(), [&] { Grava(5); });
    });
    try {
      EmTransacao(c.get(), [&] {
        EmTransacao(c.get(), [&] { Grava(6); });
        Falha();
      });
    } catch (const Exception&) {
    }
    Grava(7);
  });
  EXPECT_FALSE(c->InTransaction());
  EXPECT_EQ(Gravados(), QStringLiteral("1,2,5,7"));
}

// The caller's own transaction, begun by hand, is left to it.
TEST_P(Transacao, DentroDeTransacaoAbertaAMaoNaoConclui)
{
  c->StartTransaction();
  EmTransacao(c.get(), [&] { Grava(1); });
  EXPECT_TRUE(c->InTransaction());
  EXPECT_EQ(Gravados(), QString());
  c->Rollback();
  EXPECT_EQ(Gravados(), QString());
  EmTransacao(c.get(), [&] { Grava(2); });
  EXPECT_EQ(Gravados(), QStringLiteral("2"));
}

INSTANTIATE_TEST_SUITE_P(Servidores, Transacao, ::testing::Values(false, true), bvtest::ServerName);

} // namespace

} // namespace test_transacao
