// The rules of the customer and city pickers over the utility data module's lists on the program's
// schema.
#include "frame/uDMUteis.h"
#include "frame/uSelecionaClienteRegras.h"
#include "frame/uSelecioneacidadeRegras.h"
#include "platform/db/Field.h"
#include "support/bvTestConnection.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_selecionacliente {

namespace {

class Pickers : public ::testing::Test {
protected:
  void SetUp() override
  {
    conn = bvtest::OpenConnection(bvtest::PgSchema());
    dm = std::make_unique<TDMUteis>(nullptr, conn.get());
    conn->ExecSQL(QStringLiteral(R"(
      delete from contasareceber; delete from cliente; delete from cidade;
      insert into cliente (codcliente, codigoficha, razaosocialnome, cnpjcpf, telefone, inativo) values
        (12, 3, 'Carlos Souza', '111.444.777-35', '(11)3333-4444', false),
        (3, 12, 'ana lima', '529.982.247-25', '(21)98888-7777', false),
        (7, 40, 'Bruno Dias', '04.252.011/0001-10', null, true);
      insert into cidade (codcidade, nomecidade, uf) values
        (1, 'Santos', 'SP'), (2, 'Salvador', 'BA'), (3, 'São Paulo', 'SP');
    )"));
  }
  TSelecionaClienteRegras Regras(TConfigSelecionaCliente c = {}) { return {dm->QListaCliente, c}; }
  int32_t Atual() { return dm->QListaCliente.FieldByName("codcliente").AsInteger(); }
  std::unique_ptr<bv::db::Connection> conn;
  std::unique_ptr<TDMUteis> dm;
};

TEST_F(Pickers, SettingsChooseTheCodeColumnTheFirstFocusAndTheListedCustomers)
{
  struct Caso {
    TConfigSelecionaCliente config;
    const char* coluna;
    const char* rotulo;
    TFocoCliente foco;
    int linhas;
  };
  TConfigSelecionaCliente ficha, nome, telefone, ambos, oculta;
  ficha.ExibeCodFicha = true;
  nome.PesquisaDiretoNome = true;
  telefone.PesquisaDiretoTelefone = true;
  ambos.PesquisaDiretoNome = ambos.PesquisaDiretoTelefone = true;
  oculta.NaoExibirBloqueado = true;
  const Caso casos[] = {
      {{}, "codcliente", "Código", TFocoCliente::Codigo, 3},
      {ficha, "codigoficha", "Cód. Ficha", TFocoCliente::Codigo, 3},
      {nome, "codcliente", "Código", TFocoCliente::Nome, 3},
      {telefone, "codcliente", "Código", TFocoCliente::Telefone, 3},
      {ambos, "codcliente", "Código", TFocoCliente::Nome, 3},
      {oculta, "codcliente", "Código", TFocoCliente::Codigo, 2}, // the inactive customer is not listed
  };
  for (const auto& c : casos) {
    auto r = Regras(c.config);
    EXPECT_EQ(r.Inicia(), c.foco);
    EXPECT_EQ(r.CodCliente, 0);
    EXPECT_EQ(r.ColunaCodigo(), QString::fromUtf8(c.coluna));
    EXPECT_EQ(r.RotuloCodigo(), QString::fromUtf8(c.rotulo));
    EXPECT_EQ(dm->QListaCliente.RecordCount(), c.linhas);
  }
  // Reloading takes the condition away again.
  auto r = Regras();
  r.AtivaListaCliente();
  EXPECT_EQ(dm->QListaCliente.RecordCount(), 3);
}

TEST_F(Pickers, OrderOfTheList)
{
  // Names out of the codes' order, so that each order shows.
  conn->ExecSQL(QStringLiteral("update cliente set razaosocialnome = 'Zeca Dias' where codcliente = 7"));
  auto r = Regras();
  const std::pair<int, std::vector<int32_t>> casos[] = {
      {-1, {3, 12, 7}}, // as the window starts: by name
      {0, {3, 7, 12}},  // codcliente
      {1, {3, 12, 7}},  // razaosocialnome, letter case aside
      {2, {7, 12, 3}},  // cnpjcpf
  };
  for (const auto& [ordem, codigos] : casos) {
    if (ordem >= 0) r.Ordem = ordem;
    r.AtivaListaCliente();
    std::vector<int32_t> lidos;
    for (dm->QListaCliente.First(); !dm->QListaCliente.Eof(); dm->QListaCliente.Next())
      lidos.push_back(Atual());
    EXPECT_EQ(lidos, codigos) << ordem;
  }
}

TEST_F(Pickers, SearchesMoveTheCurrentRow)
{
  TConfigSelecionaCliente ficha;
  ficha.ExibeCodFicha = true;
  struct Caso {
    TConfigSelecionaCliente config;
    bool (TSelecionaClienteRegras::*pesquisa)(const QString&);
    const char* texto;
    int32_t cliente; // where the list is afterwards; 0: unchanged
  };
  const Caso casos[] = {
      {{}, &TSelecionaClienteRegras::PesquisaNome, "AN", 3}, // letter case aside
      {{}, &TSelecionaClienteRegras::PesquisaNome, "bru", 7},
      {{}, &TSelecionaClienteRegras::PesquisaNome, "lima", 0}, // starts with, not contains
      {{}, &TSelecionaClienteRegras::PesquisaCPFCNPJ, "529.9", 3},
      {{}, &TSelecionaClienteRegras::PesquisaTelefone, "2198", 3}, // the phone's digits
      {{}, &TSelecionaClienteRegras::PesquisaTelefone, "(21)", 0},
      {{}, &TSelecionaClienteRegras::PesquisaCodigo, "12", 12},
      {ficha, &TSelecionaClienteRegras::PesquisaCodigo, "12", 3}, // the file number, not codcliente
      {{}, &TSelecionaClienteRegras::PesquisaCodigo, "1", 0},     // the code equals, never starts
      {{}, &TSelecionaClienteRegras::PesquisaCodigo, "99", 0},
  };
  for (const auto& c : casos) {
    auto r = Regras(c.config);
    r.Inicia();
    dm->QListaCliente.Locate("codcliente", bv::Value(int32_t(12)));
    dm->QListaCliente.Next(); // on the last row
    const int32_t antes = Atual();
    EXPECT_EQ((r.*c.pesquisa)(QString::fromUtf8(c.texto)), c.cliente != 0) << c.texto;
    EXPECT_EQ(Atual(), c.cliente ? c.cliente : antes) << c.texto;
  }
}

TEST_F(Pickers, EnterInTheCodeAndTheResult)
{
  TConfigSelecionaCliente ficha;
  ficha.ExibeCodFicha = true;
  auto r = Regras(ficha);
  r.Inicia();
  bool limpa = true;
  ASSERT_TRUE(r.PesquisaCodigo(QStringLiteral("12")));
  EXPECT_EQ(r.EnterCodigo(QStringLiteral("12"), limpa), TFocoCliente::Grade);
  EXPECT_FALSE(limpa);
  // A code that matched nothing: the list stays, Enter empties the code and goes to the name.
  EXPECT_FALSE(r.PesquisaCodigo(QStringLiteral("77")));
  EXPECT_EQ(r.EnterCodigo(QStringLiteral("77"), limpa), TFocoCliente::Nome);
  EXPECT_TRUE(limpa);
  EXPECT_EQ(r.EnterCodigo(QString(), limpa), TFocoCliente::Nome);
  EXPECT_TRUE(limpa);

  r.Confirmar();
  EXPECT_EQ(r.CodCliente, 3);
  // Shown again, the window keeps the earlier choice until one is confirmed or cancelled (Esc keeps it).
  r.Inicia();
  EXPECT_EQ(r.CodCliente, 3);
  r.Cancelar();
  EXPECT_EQ(r.CodCliente, 0);
  // Registered or edited elsewhere: the reloaded list is on that customer.
  r.Ordem = 0;
  r.AposCadastro(7);
  EXPECT_EQ(r.CodigoAtual(), 7);
  r.Confirmar();

  // "Confirmar" on an empty list leaves the result 0, or the earlier choice.
  conn->ExecSQL(QStringLiteral("delete from cliente"));
  r.Inicia();
  EXPECT_EQ(r.CodigoAtual(), 0);
  r.Confirmar();
  EXPECT_EQ(r.CodCliente, 7);
  auto nova = Regras();
  nova.Inicia();
  nova.Confirmar();
  EXPECT_EQ(nova.CodCliente, 0);
}

TEST_F(Pickers, InactiveCustomersDrawnInRedOnlyWhenAsked)
{
  TConfigSelecionaCliente destaca;
  destaca.DestacarBloqueado = true;
  EXPECT_TRUE(Regras(destaca).Destaca(true));
  EXPECT_FALSE(Regras(destaca).Destaca(false));
  EXPECT_FALSE(Regras().Destaca(true));
}

TEST_F(Pickers, CityPickerWritesTheRowBeingEdited)
{
  dm->TabCliente.ParamByName("codcliente").SetAsInteger(12);
  dm->TabCliente.Open();
  dm->TabCliente.Edit();
  TSelecaoCidadeRegras r(dm->QListaCidade, dm->TabCliente);
  r.Inicia();
  // Shown as "name - UF", by name.
  EXPECT_EQ(dm->QListaCidade.FieldByName("nomecidade").AsString(), QStringLiteral("Salvador - BA"));
  EXPECT_TRUE(r.Pesquisa(QStringLiteral("SÃO")));
  EXPECT_FALSE(r.Pesquisa(QStringLiteral("Rio")));
  EXPECT_EQ(dm->QListaCidade.FieldByName("codcidade").AsInteger(), 3);
  r.Confirmar();
  EXPECT_TRUE(r.Escolheu);
  EXPECT_EQ(r.Cidade.ToInt32(), 3);
  EXPECT_EQ(dm->TabCliente.FieldByName("codcidade").AsInteger(), 3);
  // Esc: no city.
  r.Esc();
  EXPECT_TRUE(r.Cidade.IsEmpty());
  EXPECT_TRUE(dm->TabCliente.FieldByName("codcidade").IsNull());
  dm->TabCliente.Cancel();
}

} // namespace

} // namespace test_selecionacliente
