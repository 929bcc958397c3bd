// A failure passed on by the drawer and the e-mail routines reaches the guard with its own kind: a database
// failure is logged with its SQL state and read as the caller's text, a mail failure stays a mail failure.
#include "frame/bvGuarda.h"
#include "frame/uFuncoesUteis.h"
#include "platform/net/bvSmtp.h"
#include "support/bvTestCaixa.h"
#include "support/bvTestFalhaBanco.h"
#include "till/UPDV.h"

#include <QFile>
#include <gtest/gtest.h>

namespace test_relanca {

namespace {

class Relanca : public bvtest::Caixa {
protected:
  void SetUp() override
  {
    Executa("delete from configuracao; delete from configuracao2;"
            "insert into configuracao (abrirgaveta) values (true); insert into configuracao2 default values");
    AbreCaixa(0);
  }
};

TEST_F(Relanca, TheDrawersDatabaseFailureReachesTheGuardAsOne)
{
  QFile::remove(TFuncoesUteis::ArquivoLog());
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("pgtomovimentoecf"), QStringLiteral("table"));
    bv::TGuarda::Protege("TFPrincipal.AbreGaveta", QStringLiteral("Erro ao abrir a gaveta"), [] { TPDV::AbreGaveta(7); });
  }
  EXPECT_EQ(presenter->Textos(), QStringList{QStringLiteral("Erro ao abrir a gaveta")});
  const QString registros = bvtest::LogDeErros();
  for (const char* parte : {"TFPrincipal.AbreGaveta", "pgtomovimentoecf", "SQLSTATE: 42P01"})
    EXPECT_TRUE(registros.contains(QLatin1String(parte))) << parte << "\n" << registros.toStdString();
}

TEST_F(Relanca, TheMailFailureKeepsItsKind)
{
  EXPECT_THROW(TFuncoesUteis::EnviaEmail(QStringLiteral("127.0.0.1"), QStringLiteral("porta"), QString(), QString(),
                                         false, QStringLiteral("cliente@exemplo.com.br"), QStringLiteral("Assunto"),
                                         QString(), QStringLiteral("Corpo"), false, false),
               bv::net::ESmtp);
}

} // namespace

} // namespace test_relanca
