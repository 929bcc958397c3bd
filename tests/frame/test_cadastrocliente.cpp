// The rules of the quick customer registration on the program's schema.
#include "frame/uCadastroClienteRegras.h"
#include "frame/uDMUteis.h"
#include "platform/db/Field.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_cadastrocliente {

namespace {

class CadastroCliente : public ::testing::Test {
protected:
  void SetUp() override
  {
    conn = bvtest::OpenConnection(bvtest::PgSchema());
    dm = std::make_unique<TDMUteis>(nullptr, conn.get());
    presenter = bvtest::PresenterTeste::Instala();
    conn->ExecSQL(QStringLiteral("delete from contasareceber; delete from cliente"));
  }
  void TearDown() override { bv::ui::SetPresenter(nullptr); }
  void Novo(const char* nome, const char* documento)
  {
    bv::db::Query& t = dm->TabCliente;
    if (t.State() == bv::db::dsInsert) t.Cancel();
    t.Close();
    t.ParamByName("codcliente").SetAsInteger(0);
    t.Open();
    t.Append();
    t.FieldByName("razaosocialnome").SetAsString(QString::fromUtf8(nome));
    t.FieldByName("cnpjcpf").SetAsString(QString::fromUtf8(documento));
  }
  std::unique_ptr<bv::db::Connection> conn;
  std::unique_ptr<TDMUteis> dm;
  std::shared_ptr<bvtest::PresenterTeste> presenter;
};

TEST_F(CadastroCliente, RefusedRowsAndTheirMessages)
{
  struct Caso {
    const char* nome;
    const char* documento;
    bool aceito;
  };
  const Caso casos[] = {
      {"Ana", "", true},
      {"Ana", "529.982.247-25", true},
      {"Ana", "11.222.333/0001-81", true},
      {"   ", "", false},
      {"", "529.982.247-25", false},
      {"Ana", "529.982.247-24", false},   // check digit
      {"Ana", "11.222.333/0001-8", false}, // a 13-character CNPJ
  };
  for (const auto& c : casos) {
    Novo(c.nome, c.documento);
    EXPECT_EQ(TCadastroClienteRegras::Valida(dm->TabCliente).isEmpty(), c.aceito) << c.nome << c.documento;
  }
  Novo(" ", "");
  EXPECT_EQ(TCadastroClienteRegras::Valida(dm->TabCliente),
            QStringLiteral("Cadastro Incompleto, Informe o Campo Razão Social / Nome"));
}

TEST_F(CadastroCliente, ConfirmedRowIsAppliedWithItsDocumentFormatted)
{
  Novo("  Bia  ", "52998224725");
  TPedidoCadastroCliente p(false, dm->TabCliente, dm->QListaCidade);
  ASSERT_TRUE(TCadastroClienteRegras::Confirma(p));
  EXPECT_TRUE(p.confirmou);
  EXPECT_GT(p.CodCliente, 0);
  EXPECT_EQ(bvtest::Scalar(*conn, QStringLiteral("select count(*) from cliente where razaosocialnome = 'Bia' and "
                                                 "cnpjcpf = '529.982.247-25' and codcliente = %1")
                                      .arg(p.CodCliente)),
            1);
  // Refused: the message, nothing written, the row still being typed.
  Novo("", "");
  TPedidoCadastroCliente q(false, dm->TabCliente, dm->QListaCidade);
  EXPECT_FALSE(TCadastroClienteRegras::Confirma(q));
  EXPECT_FALSE(q.confirmou);
  EXPECT_EQ(q.CodCliente, 0);
  EXPECT_EQ(presenter->Textos(), QStringList{"Cadastro Incompleto, Informe o Campo Razão Social / Nome"});
  EXPECT_EQ(dm->TabCliente.State(), bv::db::dsInsert);
  EXPECT_EQ(bvtest::Scalar(*conn, QStringLiteral("select count(*) from cliente")), 1);
  dm->TabCliente.Cancel();
}

} // namespace

} // namespace test_cadastrocliente
