// The rules of the quick customer registration on the program's schema.
#include "frame/uCadastroClienteRegras.h"
#include "frame/uDMUteis.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

namespace test_cadastrocliente {

namespace {

using bvtest::Executa;

// Each test gets its own connection, a data module built on it and a recording presenter, while
// the schema's rows are reset in SetUp. Tests therefore start with no customers and with known
// settings, and change a setting themselves when they need another.
class CadastroCliente : public ::testing::Test {
protected:
  void SetUp() override
  {
    conn = bvtest::OpenConnection(bvtest::PgSchema());
    dm = std::make_unique<TDMUteis>(nullptr, conn.get());
    presenter = bvtest::PresenterTeste::Instala();
    // Later tests count the whole cliente table and expect exact next card numbers, so rows left
    // by an earlier test would break them.
    conn->ExecSQL(QStringLiteral("delete from contasareceber; delete from cliente"));
    // The starting point is optional fields on, and card number, date of birth and phone all off.
    // Configuration tables are updated rather than refilled, so a test that needs other values
    // must set them before it calls Le.
    Executa(*conn, "update configuracao2 set pdv_cadastrocliente_campos_facultativo = true, pdvexibecodfichacliente = "
                   "false; update configuracao set pdvdatanascimentoclienteobrigatoria = false, "
                   "pdvtelefoneclienteobrigatorio = false");
  }
  // The presenter is installed globally, so it is taken out here before the fixture that shares it
  // goes away.
  void TearDown() override { bv::ui::SetPresenter(nullptr); }
  // Leaves TabCliente inserting a row with just a name and a document. It can be called again and
  // again without posting, because a pending insert is dropped first. A row left in edit is not
  // cancelled here, so the caller has to do that.
  void Novo(const char* nome, const char* documento)
  {
    bv::db::Query& t = dm->TabCliente;
    if (t.State() == bv::db::dsInsert) t.Cancel();
    t.Close();
    // The parameter is set while the query is closed and takes effect on Open. No customer in
    // these tests has number 0, so the new row is appended to an empty result.
    t.ParamByName("codcliente").SetAsInteger(0);
    t.Open();
    t.Append();
    t.FieldByName("razaosocialnome").SetAsString(QString::fromUtf8(nome));
    t.FieldByName("cnpjcpf").SetAsString(QString::fromUtf8(documento));
  }
  // Members are destroyed in reverse order of declaration. The data module holds a raw pointer to
  // the connection, so conn must stay declared before dm.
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
  // The name is required and the document is optional, but a document that is given must be valid.
  // For example, 529.982.247-25 passes and the same number ending in 24 does not, while a good
  // document does not make up for a missing name.
  const Caso casos[] = {
      {"Ana", "", true},
      {"Ana", "529.982.247-25", true},
      {"Ana", "11.222.333/0001-81", true},
      {"   ", "", false},
      {"", "529.982.247-25", false},
      {"Ana", "529.982.247-24", false},   // check digit
      {"Ana", "11.222.333/0001-8", false}, // a 13-character CNPJ
  };
  // Valida reports through its text: empty means accepted. The loop checks only that, and the
  // exact wording is compared once below.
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
  // The name has spaces around it and the document is bare digits, so the query below finds the
  // row only if Confirma trimmed the one and formatted the other.
  Novo("  Bia  ", "52998224725");
  TPedidoCadastroCliente p(false, dm->TabCliente, dm->QListaCidade);
  ASSERT_TRUE(TCadastroClienteRegras::Confirma(p, TConfigCadastroCliente::Le(conn.get(), false)));
  EXPECT_TRUE(p.confirmou);
  // The number starts at 0 and is filled in by a confirmed request; the query then uses it to
  // prove that it is the number of the stored row.
  EXPECT_GT(p.CodCliente, 0);
  EXPECT_EQ(bvtest::Scalar(*conn, QStringLiteral("select count(*) from cliente where razaosocialnome = 'Bia' and "
                                                 "cnpjcpf = '529.982.247-25' and codcliente = :CodCliente"), {{"CodCliente", p.CodCliente}}),
            1);
  // Refused: the message, nothing written, the row still being typed.
  Novo("", "");
  TPedidoCadastroCliente q(false, dm->TabCliente, dm->QListaCidade);
  EXPECT_FALSE(TCadastroClienteRegras::Confirma(q, TConfigCadastroCliente::Le(conn.get(), false)));
  EXPECT_FALSE(q.confirmou);
  EXPECT_EQ(q.CodCliente, 0);
  // The presenter keeps the texts of both requests in order, so this also shows that each request
  // gave exactly one message.
  EXPECT_EQ(presenter->Textos(), (QStringList{"Operação Realizada Com Sucesso!",
                                              "Cadastro Incompleto, Informe o Campo Razão Social / Nome"}));
  EXPECT_EQ(dm->TabCliente.State(), bv::db::dsInsert);
  EXPECT_EQ(bvtest::Scalar(*conn, QStringLiteral("select count(*) from cliente")), 1);
  dm->TabCliente.Cancel();
}

TEST_F(CadastroCliente, CompleteRowsDuplicateDocumentsAndCardNumbersOnlineAndOffline)
{
  // SetUp does not clear cidade, so the city may already be there from another test or pass.
  conn->ExecSQL("insert into cidade (codcidade, nomecidade, uf) values (4101, 'Curitiba', 'PR') on conflict do nothing");
  // The stored documents differ in form on purpose: bare digits, formatted digits, and formatted
  // with lower-case letters. Customer 901 has the highest card number, 41, which the check on
  // PreparaNovo further down relies on.
  conn->ExecSQL("insert into cliente (codcliente, razaosocialnome, cnpjcpf, codigoficha) values "
                "(901, 'Já', '52998224725', 41), (902, 'Outra', '11.222.333/0001-81', null), "
                "(903, 'Letras', '12.abc.345/01de-35', null)");
  // Fills in everything a complete row needs except the phone and the date of birth, so that a
  // later refusal can be traced to one of those two or to the CEP passed in.
  auto completo = [&](const char* nome, const char* doc, const char* cep) {
    Novo(nome, doc);
    bv::db::Query& t = dm->TabCliente;
    t.FieldByName("logradouro").SetAsString("Rua A");
    t.FieldByName("numero").SetAsString("10");
    t.FieldByName("bairro").SetAsString("Centro");
    t.FieldByName("codcidade").SetAsInteger(4101);
    t.FieldByName("cep").SetAsString(QString::fromUtf8(cep));
  };
  const QString incompleto = "Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!";
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline);
    // The settings are written again in each pass because the previous one ends with optional
    // fields off.
    Executa(*conn, "update configuracao2 set pdv_cadastrocliente_campos_facultativo = true; update configuracao set "
                   "pdvtelefoneclienteobrigatorio = true");
    const TConfigCadastroCliente online = TConfigCadastroCliente::Le(conn.get(), offline);
    EXPECT_EQ(online.CamposFacultativos, !offline) << "offline there is no optional-fields mode";
    Executa(*conn, "update configuracao2 set pdv_cadastrocliente_campos_facultativo = null");
    EXPECT_FALSE(TConfigCadastroCliente::Le(conn.get(), offline).CamposFacultativos) << "a setting never set is off";
    Executa(*conn, "update configuracao2 set pdv_cadastrocliente_campos_facultativo = true");
    completo("Ana", "", "80000-00");
    // Online, optional mode accepts both the short CEP and the missing phone, even though the
    // phone setting is on. Offline the same row is refused.
    EXPECT_EQ(TCadastroClienteRegras::Valida(dm->TabCliente, online), offline ? incompleto : QString())
        << "a seven-digit CEP";
    Executa(*conn, "update configuracao2 set pdv_cadastrocliente_campos_facultativo = false; update configuracao set "
                   "pdvtelefoneclienteobrigatorio = true");
    const TConfigCadastroCliente cfg = TConfigCadastroCliente::Le(conn.get(), offline);
    completo("Ana", "", "80000-000");
    EXPECT_EQ(TCadastroClienteRegras::Valida(dm->TabCliente, cfg), incompleto) << "the phone is asked for";
    dm->TabCliente.FieldByName("telefone").SetAsString("4133334444");
    EXPECT_EQ(TCadastroClienteRegras::Valida(dm->TabCliente, cfg), QString());
    // The settings are read again after the change, as cfg was filled before it. The row keeps its
    // phone, so only the date of birth can be missing.
    Executa(*conn, "update configuracao set pdvdatanascimentoclienteobrigatoria = true");
    const TConfigCadastroCliente nascimento = TConfigCadastroCliente::Le(conn.get(), offline);
    EXPECT_EQ(TCadastroClienteRegras::Valida(dm->TabCliente, nascimento), incompleto)
        << "the date of birth is asked for";
    dm->TabCliente.FieldByName("nascimento").SetAsDateTime(TDateTime(bv::FromQDate(QDate(1990, 5, 17))));
    EXPECT_EQ(TCadastroClienteRegras::Valida(dm->TabCliente, nascimento), QString());
    // The second pass expects a row without a date of birth to be accepted, so the setting must be
    // off again by then.
    Executa(*conn, "update configuracao set pdvdatanascimentoclienteobrigatoria = false");
    // The document of another customer, typed formatted or bare, stored either way.
    for (const char* doc : {"529.982.247-25", "52998224725", "11222333000181"}) {
      completo("Ana", doc, "80000-000");
      EXPECT_EQ(TCadastroClienteRegras::DocumentoDuplicado(dm->TabCliente, offline), "CNPJ/CPF Já Cadastrado.") << doc;
    }
    // Stored formatted in other letters: the till's list finds it in any case, the server only as stored.
    completo("Ana", "12ABC34501DE35", "80000-000");
    // The typed 12ABC34501DE35 differs from the stored 12.abc.345/01de-35 in both mask and letter
    // case. It counts as a duplicate when offline is false and not when it is true.
    EXPECT_EQ(TCadastroClienteRegras::DocumentoDuplicado(dm->TabCliente, offline),
              offline ? QString() : QStringLiteral("CNPJ/CPF Já Cadastrado."));
    completo("Ana", "", "80000-000");
    EXPECT_EQ(TCadastroClienteRegras::DocumentoDuplicado(dm->TabCliente, offline), QString()) << "no document, no check";
    dm->TabCliente.Cancel();
  }
  // A customer saved again with its own document.
  dm->TabCliente.Close();
  // Customer 901 is reopened with its stored document, which must not be reported as a duplicate
  // of itself.
  dm->TabCliente.ParamByName("codcliente").SetAsInteger(901);
  dm->TabCliente.Open();
  dm->TabCliente.Edit();
  EXPECT_EQ(TCadastroClienteRegras::DocumentoDuplicado(dm->TabCliente), QString());
  // Novo cancels only inserts, so this edit has to be ended before the loop below calls it.
  dm->TabCliente.Cancel();
  // The card number and the emitter's city of a new row.
  Executa(*conn, "update configuracao2 set pdvexibecodfichacliente = true; update configuracao set "
                 "pdvtelefoneclienteobrigatorio = false");
  // This changes existing rows only. With emitente empty nothing is updated, which is why the loop
  // asks whether such a row exists before it expects a city.
  conn->ExecSQL("update emitente set codcidade = 4101");
  for (const bool offline : {false, true}) {
    Novo("Bia", "");
    TPedidoCadastroCliente p(offline, dm->TabCliente, dm->QListaCidade);
    TCadastroClienteRegras::PreparaNovo(p);
    // The highest stored number is 41, so the next is 42. Both passes get 42 because the first row
    // is cancelled and never takes the number.
    EXPECT_EQ(dm->TabCliente.FieldByName("codigoficha").AsInteger(), 42);
    const bool temEmitente = bvtest::Scalar(*conn, "select count(*) from emitente where codcidade = 4101") > 0;
    EXPECT_EQ(dm->TabCliente.FieldByName("codcidade").IsNull(), offline || !temEmitente) << offline;
    dm->TabCliente.Cancel();
  }
  // With no card number left to count from, numbering starts at 1.
  conn->ExecSQL("update cliente set codigoficha = null");
  EXPECT_EQ(TCadastroClienteRegras::ProximoCodFicha(conn.get()), 1) << "the first card number";
}

// Without optional fields, each part of a complete row is asked for on its own, online and offline; the
// phone and the date of birth only when their settings ask.
TEST_F(CadastroCliente, EachFieldOfACompleteRowIsAskedForOnItsOwn)
{
  conn->ExecSQL("insert into cidade (codcidade, nomecidade, uf) values (4101, 'Curitiba', 'PR') on conflict do nothing");
  Executa(*conn, "update configuracao2 set pdv_cadastrocliente_campos_facultativo = false");
  const QString incompleto = "Cadastro Incompleto, Verifique os Campos em Negrito e Tente Novamente!";
  // Each case spoils a single field of an otherwise complete row, so a refusal can come only from
  // that field.
  struct Caso {
    const char* nome;
    const char* campo; // nullptr: the complete row
    const char* valor; // nullptr: NULL
    bool aceito;
  } casos[] = {
      {"complete, no phone or date of birth asked", nullptr, nullptr, true},
      {"blank name", "razaosocialnome", "  ", false},
      {"blank address", "logradouro", " ", false},
      {"no address", "logradouro", nullptr, false},
      {"blank number", "numero", "  ", false},
      {"blank neighbourhood", "bairro", " ", false},
      {"no neighbourhood", "bairro", nullptr, false},
      {"no city", "codcidade", nullptr, false},
      {"city 0", "codcidade", "0", false},
      {"no CEP", "cep", nullptr, false},
      {"CEP of seven digits", "cep", "80000-00", false},
      {"CEP of nine digits", "cep", "800000000", false},
      {"CEP without its hyphen", "cep", "80000000", true},
  };
  for (const bool offline : {false, true}) {
    const TConfigCadastroCliente cfg = TConfigCadastroCliente::Le(conn.get(), offline);
    for (const Caso& c : casos) {
      SCOPED_TRACE(std::string(c.nome) + (offline ? " offline" : " online"));
      // A fresh row for each case keeps the field spoilt by the previous one from carrying over.
      Novo("Ana", "");
      bv::db::Query& t = dm->TabCliente;
      t.FieldByName("logradouro").SetAsString("Rua A");
      t.FieldByName("numero").SetAsString("10");
      t.FieldByName("bairro").SetAsString("Centro");
      t.FieldByName("codcidade").SetAsInteger(4101);
      t.FieldByName("cep").SetAsString("80000-000");
      if (c.campo) {
        bv::db::Field& f = t.FieldByName(QLatin1String(c.campo));
        // Values are given as text even for the integer codcidade, so one table serves all
        // columns. City 0 is thus tested as a value that is present but still refused, apart from
        // NULL.
        if (c.valor)
          f.SetAsString(QString::fromUtf8(c.valor));
        else
          f.Clear();
      }
      // A blank name also gives the general message here, whereas Valida without settings names
      // the field.
      EXPECT_EQ(TCadastroClienteRegras::Valida(t, cfg), c.aceito ? QString() : incompleto);
    }
  }
  dm->TabCliente.Cancel();
}

} // namespace

} // namespace test_cadastrocliente
