// Customers: the recipient check, the whole record with its joins, and the e-mail address.
#include "BancoCompany.h"
#include "entities/company/Controller.Cliente.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"
#include "support/bvTestMapeamento.h"
#include "support/bvTestPrint.h"

#include <QFile>

#include <gtest/gtest.h>

namespace test_cliente {

using CC = TController_Cliente;
using teste::Exec;
using teste::Numero;
using teste::Texto;

namespace {

// SetUp stores this as the document of the only emitter. The two cases that give a customer the
// same number must then be refused.
const char* const EmitenteCnpj = "11.222.333/0001-81";

// Every test starts from the same rows: the four tables are emptied, then two cities, one emitter
// and one route go in. No customer is inserted here, so each test adds its own and is free to pick
// the codes.
class Clientes : public ::testing::Test {
protected:
  void SetUp() override
  {
    teste::Conexao();
    Exec(QStringLiteral("delete from cliente"));
    Exec(QStringLiteral("delete from rota"));
    Exec(QStringLiteral("delete from cidade"));
    Exec(QStringLiteral("delete from emitente"));
    // City 10 is complete. City 11 has a row but municipality code 0, so a customer there is found
    // by the city join and fails only when the address is asked for. Code 99, used further down,
    // has no row at all.
    Exec(QStringLiteral("insert into cidade (codcidade, codigomunicipio, nomecidade, uf, regiao) values "
                        "(10, 3550308, 'São Paulo', 'SP', 'Sudeste'), (11, 0, 'Sem código', 'SP', null)"));
    Exec(QStringLiteral("insert into emitente (codemitente, cnpjcpf, codcidade) values (1, :cnpj, 10)"),
         {{"cnpj", QString::fromLatin1(EmitenteCnpj)}});
    Exec(QStringLiteral("insert into rota (codrota, nomerota) values (5, 'Zona Norte')"));
  }

  // A customer with a complete address in city 10.
  struct Linha {
    // The check digits are right: the weights 10 down to 2 over 529982247 give 295, which leaves 9
    // modulo 11, so the first digit is 11 - 9 = 2. The weights 11 down to 2 with that 2 appended
    // give 347, which leaves 6, so the second is 5.
    QString doc = QStringLiteral("529.982.247-25");
    QString nome = QStringLiteral("Maria da Silva");
    QString rua = QStringLiteral("Av. Paulista");
    QString numero = QStringLiteral("1000");
    QString bairro = QStringLiteral("Bela Vista");
    int cidade = 10;
    QString cep = QStringLiteral("01310-100");
  };
  // Stores the fields exactly as the line holds them, masks and blanks included, so a case decides
  // what the check will read. Columns not named here, such as codrota and email, are left to the
  // table; a test that needs them runs its own update.
  void Insere(int cod, const Linha& l)
  {
    Exec(QStringLiteral(
             "insert into cliente (codcliente, cnpjcpf, razaosocialnome, logradouro, numero, bairro, "
             "codcidade, cep) values (:cod, :doc, :nome, :rua, :numero, :bairro, :cidade, :cep)"),
         {{"cod", cod},
          {"doc", l.doc},
          {"nome", l.nome},
          {"rua", l.rua},
          {"numero", l.numero},
          {"bairro", l.bairro},
          {"cidade", l.cidade},
          {"cep", l.cep}});
  }
};

// Every case starts from a customer that passes, changes one thing, stores it and asks for the
// verdict. A refusal can therefore be traced to that one change.
TEST_F(Clientes, ValidaDestinatarioOverDocumentsNamesAndAddresses)
{
  // muda edits the valid default line in place, endereco is handed to the check as its second
  // argument, and esperado is the verdict wanted. nome only labels a failure.
  struct Caso {
    const char* nome;
    std::function<void(Linha&)> muda;
    bool endereco;
    bool esperado;
  };
  // Cases about the name or the shop's own document do not ask for the address, so the address
  // cannot be what refuses them. Cases about the address ask for it, except the one showing that
  // an empty address passes when it is not asked for.
  const std::vector<Caso> casos = {
      {"CPF with mask, complete address", [](Linha&) {}, true, true},
      {"CPF without mask", [](Linha& l) { l.doc = "52998224725"; }, true, true},
      {"numeric CNPJ", [](Linha& l) { l.doc = "11.444.777/0001-61"; }, true, true},
      {"alphanumeric CNPJ", [](Linha& l) { l.doc = "12.ABC.345/01DE-35"; }, true, true},
      {"alphanumeric CNPJ in lower case", [](Linha& l) { l.doc = "12.abc.345/01de-35"; }, true, true},
      {"alphanumeric CNPJ with a wrong digit", [](Linha& l) { l.doc = "12.ABC.345/01DE-36"; }, true, false},
      {"CPF with a wrong digit", [](Linha& l) { l.doc = "529.982.247-24"; }, true, false},
      {"CPF of one repeated digit", [](Linha& l) { l.doc = "111.111.111-11"; }, true, false},
      {"CNPJ with a wrong digit", [](Linha& l) { l.doc = "11.444.777/0001-62"; }, true, false},
      {"CPF too short", [](Linha& l) { l.doc = "5299822472"; }, true, false},
      {"no document", [](Linha& l) { l.doc = ""; }, true, false},
      {"the emitter's own CNPJ", [](Linha& l) { l.doc = EmitenteCnpj; }, false, false},
      {"the emitter's CNPJ without punctuation", [](Linha& l) { l.doc = " 11222333000181 "; }, false, false},
      {"blank name", [](Linha& l) { l.nome = " \t "; }, false, false},
      {"empty name", [](Linha& l) { l.nome = ""; }, false, false},
      // Control characters are trimmed as blanks are, not only the whitespace among them.
      {"name of control characters", [](Linha& l) { l.nome = QStringLiteral("\x01\x1f"); }, false, false},
      {"street of control characters", [](Linha& l) { l.rua = QStringLiteral("\x02\x1b"); }, true, false},
      {"no address, address not asked", [](Linha& l) { l.rua = l.numero = l.bairro = l.cep = ""; }, false,
       true},
      {"street of blanks", [](Linha& l) { l.rua = "   "; }, true, false},
      {"no number", [](Linha& l) { l.numero = ""; }, true, false},
      {"no district", [](Linha& l) { l.bairro = ""; }, true, false},
      {"city without municipality code", [](Linha& l) { l.cidade = 11; }, true, false},
      {"CEP without hyphen", [](Linha& l) { l.cep = "01310100"; }, true, true},
      {"CEP of 7 digits", [](Linha& l) { l.cep = "0131010"; }, true, false},
      {"CEP of 9 digits", [](Linha& l) { l.cep = "013101000"; }, true, false},
      {"empty CEP", [](Linha& l) { l.cep = ""; }, true, false},
      {"city row missing (not found)", [](Linha& l) { l.cidade = 99; }, false, false},
  };
  // The increment comes before the insert, so the first case gets code 101 and each later one the
  // next code. The rows stay in the table together, and the check has to pick the right one by its
  // code.
  int cod = 100;
  for (const Caso& c : casos) {
    Linha l;
    c.muda(l);
    Insere(++cod, l);
    // EXPECT rather than ASSERT: a case that fails prints its label and the loop goes on to the
    // others.
    EXPECT_EQ(CC::ValidaDestinatario(cod, c.endereco), c.esperado) << c.nome;
  }
  // The shop's own document matches whatever the case of its letters and its punctuation.
  Linha propria;
  // The emitter still holds another CNPJ at this point, so the first check passes and proves the
  // document valid in itself. When the emitter is then changed and the same customer is refused,
  // the match is the only possible reason.
  propria.doc = QStringLiteral("12abc34501de35");
  Insere(++cod, propria);
  EXPECT_TRUE(CC::ValidaDestinatario(cod, false)) << "another company's CNPJ";
  Exec(QStringLiteral("update emitente set cnpjcpf = '12.ABC.345/01DE-35'"));
  EXPECT_FALSE(CC::ValidaDestinatario(cod, false)) << "the shop's CNPJ in lower case, unpunctuated";
  // Now the sides are swapped: the emitter has lower case with punctuation, the customer upper
  // case without. Normalizing only one of the two documents would pass one of these checks and
  // miss the other.
  Exec(QStringLiteral("update emitente set cnpjcpf = '12.abc.345/01de-35'"));
  Exec(QStringLiteral("update cliente set cnpjcpf = '12ABC34501DE35' where codcliente = :c"), {{"c", cod}});
  EXPECT_FALSE(CC::ValidaDestinatario(cod, false)) << "the shop's CNPJ stored in lower case";
  // A customer that is not found gives false and no exception, as long as an emitter can be read.
  // The next test covers the case where it cannot.
  EXPECT_FALSE(CC::ValidaDestinatario(9999, false)) << "no such customer";
  EXPECT_FALSE(CC::ValidaDestinatario(0, false)) << "code 0";
}

// Two emitter rows show which one is read, then two ways of having no usable emitter show that the
// check throws instead of answering false.
TEST_F(Clientes, TheEmitterIsTheRowOfTheLowestKeyAndItsAbsenceIsNamed)
{
  Insere(1, Linha{});
  // The customer's CPF is given to emitter 0 while emitter 1 keeps the shop's CNPJ. Reading row 1
  // would accept the customer, so the refusal shows that row 0 was chosen; deleting it turns the
  // answer back to true.
  Exec(QStringLiteral(
      "insert into emitente (codemitente, cnpjcpf, codcidade) values (0, '529.982.247-25', 10)"));
  EXPECT_FALSE(CC::ValidaDestinatario(1, false)) << "emitter 0 holds the customer's CPF";
  Exec(QStringLiteral("delete from emitente where codemitente = 0"));
  EXPECT_TRUE(CC::ValidaDestinatario(1, false));

  // An emitter whose city row is missing counts as none, like an empty table; the emitter is read for a
  // customer that is not found as well.
  for (const char* sem : {"update emitente set codcidade = 99", "delete from emitente"}) {
    // The statements build on each other: the first leaves the emitter row pointing at a city that
    // does not exist, the second then removes the row.
    Exec(QString::fromUtf8(sem));
    // Customer 1 exists and 9999 does not. Both must throw, so returning false early for a missing
    // customer would break this test.
    for (int32_t cod : {1, 9999}) {
      try {
        CC::ValidaDestinatario(cod, false);
        // Reached only when the call returns normally. Without this line a check that stopped
        // throwing would let the test pass unnoticed.
        ADD_FAILURE() << sem << ", customer " << cod << ": no error";
      } catch (const bv::Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Emitente não cadastrado")))
            << e.Message().toStdString();
      }
    }
  }
}

// Follows one customer through the full read, first with city and route, then without the route,
// then without the city, and ends by counting which calls reach the database.
TEST_F(Clientes, GetClienteReadsTheCityAndRouteAndAMissingOneIsEmpty)
{
  Insere(7, Linha{});
  // Fills columns that Insere does not write. The seller is set to null on purpose, to show below
  // that a null number is read as 0.
  Exec(QStringLiteral("update cliente set codrota = 5, email = 'maria@exemplo.com.br', codvendedor = null, "
                      "entrega_xnome = 'Portaria', dataalvara = '2026-03-01' where codcliente = 7"));
  const auto c = CC::GetCliente(7);
  EXPECT_EQ(c->Codcliente, 7);
  EXPECT_EQ(c->Razaosocialnome, u"Maria da Silva");
  EXPECT_EQ(c->CodigoMunicipio, 3550308);
  EXPECT_EQ(c->Nomecidade, u"São Paulo");
  EXPECT_EQ(c->Uf, u"SP");
  EXPECT_EQ(c->Regiao, u"Sudeste");
  EXPECT_EQ(c->NomeRota, u"Zona Norte");
  EXPECT_EQ(c->Codcidade, 10);
  EXPECT_EQ(c->Codvendedor, 0);
  EXPECT_EQ(c->Email, u"maria@exemplo.com.br");
  EXPECT_TRUE(c->EntregaXNome.HasValue());
  EXPECT_EQ(c->EntregaXNome.Value(), u"Portaria");
  // The delivery CEP was never written. Optional properties keep the difference between no value
  // and an empty one, unlike Codvendedor, where null and 0 look the same.
  EXPECT_FALSE(c->EntregaCep.HasValue());
  ASSERT_TRUE(c->DataAlvara.HasValue());
  EXPECT_EQ(c->DataAlvara.Value(), bv::EncodeDate(2026, 3, 1));

  Exec(QStringLiteral("update cliente set codrota = null where codcliente = 7"));
  EXPECT_EQ(CC::GetCliente(7)->NomeRota, u"") << "the route is a left join";

  // The city is an inner join, so a customer whose city row is missing drops out of the result
  // although its own row exists. The route, a left join, only leaves its name empty.
  Linha semCidade;
  semCidade.cidade = 99;
  Insere(8, semCidade);
  // Code 8 is stored without a city, 9999 and 0 are not stored. All three must give the same blank
  // record, and the pointer is used without a null check because a miss still returns an object.
  for (int cod : {8, 9999, 0}) {
    const auto v = CC::GetCliente(cod);
    EXPECT_EQ(v->Codcliente, 0) << cod;
    EXPECT_EQ(v->Razaosocialnome, u"") << cod;
    EXPECT_FALSE(v->DataAlvara.HasValue()) << cod;
    EXPECT_EQ(v->ToJSON(), TCliente().ToJSON()) << cod; // every property as a new customer has it
    EXPECT_EQ(CC::GetEmail(cod), u"") << cod;
  }
  // Code 0 asks nothing for the e-mail; the whole record and the recipient check still look it up.
  EXPECT_EQ(bvtest::IdasAoBanco([] { CC::GetEmail(0); }), 0);
  EXPECT_GT(bvtest::IdasAoBanco([] { CC::GetEmail(-1); }), 0) << "only code 0 skips the query";
  EXPECT_GT(bvtest::IdasAoBanco([] { CC::GetCliente(0); }), 0);
  EXPECT_GT(bvtest::IdasAoBanco([] { CC::ValidaDestinatario(0, false); }), 0);
}

// Covers the write on its own: which row it touches, what it leaves alone, the longest address it
// takes, and a code that matches no row.
TEST_F(Clientes, AtualizaEmailStoresOnlyTheAddressAndRefusesOneLongerThanTheColumn)
{
  Linha semCidade;
  semCidade.cidade = 99;
  Insere(3, semCidade); // not readable (no city row), still written: the update joins nothing
  Insere(4, Linha{});
  // Gives both rows a known address and an old change time, so that any column or row touched by
  // mistake shows up afterwards.
  Exec(QStringLiteral("update cliente set email = 'antigo@x.com', updated_at = '2020-01-01 00:00:00'"));

  CC::AtualizaEmail(4, QStringLiteral("novo@exemplo.com.br"));
  EXPECT_EQ(CC::GetEmail(4), u"novo@exemplo.com.br");
  // Both rows still carry the old time, hence 2. If the e-mail update also stamped updated_at,
  // customer 4 would drop out and the count would be 1.
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from cliente where updated_at = '2020-01-01 00:00:00'")), 2)
      << "the change time stays as it was";
  // Read with plain SQL because GetEmail joins the city and would return an empty text for
  // customer 3, whatever its row holds.
  EXPECT_EQ(Texto(QStringLiteral("select email from cliente where codcliente = 3")), u"antigo@x.com");

  CC::AtualizaEmail(3, QStringLiteral("outro@x.com"));
  EXPECT_EQ(Texto(QStringLiteral("select email from cliente where codcliente = 3")), u"outro@x.com");
  EXPECT_EQ(CC::GetEmail(4), u"novo@exemplo.com.br") << "only the row of the code given";

  // The limit is taken from the database itself, so the boundary below follows the real column and
  // not a number repeated in the test.
  const int coluna =
      int(Numero(QStringLiteral("select character_maximum_length from information_schema.columns "
                                "where table_name = 'cliente' and column_name = 'email'")));
  // The ending has 8 characters, so the address fills the column exactly: with a width of 1000 it
  // is 992 letters plus 8. The assertion after it guards that sum if the ending is ever edited.
  const QString cabe = QString(coluna - 8, u'a') + QStringLiteral("@x.com.b");
  ASSERT_EQ(cabe.size(), coluna);
  CC::AtualizaEmail(4, cabe);
  EXPECT_EQ(CC::GetEmail(4), cabe);
  // One character more than the column holds must raise an error. The stored address is then read
  // again, since a silent cut to the column's width would leave the very same text.
  EXPECT_THROW(CC::AtualizaEmail(4, cabe + u'r'), bv::Exception);
  EXPECT_EQ(CC::GetEmail(4), cabe) << "nothing is cut or written";

  // An unknown code is not an error: the update matches no row, and the count of 0 shows that none
  // was inserted either.
  EXPECT_NO_THROW(CC::AtualizaEmail(9999, QStringLiteral("ninguem@x.com")));
  EXPECT_EQ(Numero(QStringLiteral("select count(*) from cliente where email = 'ninguem@x.com'")), 0);
}

// Each read selects its own columns, in their order, with the joins and its row limit; the recipient
// check reads the customer before the emitter.
TEST_F(Clientes, EachReadSendsItsColumnsJoinsAndLimit)
{
  Insere(7, Linha{});
  // The part shared by the three customer reads, from the table to the condition. It is compared
  // after simplified(), which folds runs of blanks into one, so it needs exactly one blank at its
  // start.
  const QString de = QStringLiteral(" FROM cliente c inner join cidade cid on cid.codcidade = c.codcidade left join "
                                    "rota r on r.codrota = c.codrota where (c.codcliente = :p_0)");
  QStringList textos;
  bvtest::IdasAoBanco([] { CC::ValidaDestinatario(7, true); }, &textos);
  // Stops the test here if a statement is missing, because the lines below index the list
  // directly.
  ASSERT_GE(textos.size(), 2) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0].simplified(), "SELECT c.cnpjcpf, c.razaosocialnome, c.logradouro, c.numero, c.bairro, "
                                    "cid.codigomunicipio, c.cep" + de + " limit 1");
  EXPECT_TRUE(textos[1].contains(QStringLiteral("emitente"))) << textos[1].toStdString();
  // The list is emptied before each read so that the size checked next counts that read alone.
  textos.clear();
  bvtest::IdasAoBanco([] { CC::GetEmail(7); }, &textos);
  ASSERT_EQ(textos.size(), 1) << textos.join('\n').toStdString();
  EXPECT_EQ(textos[0].simplified(), "SELECT c.email" + de + " limit 1");
  textos.clear();
  bvtest::IdasAoBanco([] { CC::GetCliente(7); }, &textos);
  ASSERT_EQ(textos.size(), 1) << textos.join('\n').toStdString();
  // Ending with the condition itself means that the full read carries no limit, unlike the other
  // two.
  EXPECT_TRUE(textos[0].simplified().endsWith(de)) << textos[0].toStdString();
  EXPECT_TRUE(textos[0].simplified().startsWith("SELECT c.codcliente, c.codvendedor, c.razaosocialnome,"))
      << textos[0].toStdString();
}

// Needs no connection: it compares the metadata with fixed lists. Changing a property, its
// position or its column name on either database means changing the matching entry here.
TEST(ClientesMapeamento, EveryPropertyInItsOrderWithItsColumnsMarkersAndSizes)
{
  const bv::EntityMeta& m = TCliente::Meta();
  EXPECT_EQ(m.GetTableName(true, true), QStringLiteral("cliente c"));
  EXPECT_EQ(m.GetTableName(false, false), QStringLiteral("clientes"));
  // This text is compared without folding blanks, so the leading, trailing and doubled ones count.
  // Only the letter case is levelled, by toLower() on the expected side.
  EXPECT_EQ(m.GetJoin(true),
            QStringLiteral(" inner JOIN cidade cid ON cid.codcidade = c.codcidade  left join rota r on r.codrota = c.codrota ")
                .toLower());
  EXPECT_EQ(m.GetJoin(false), QStringLiteral("inner join cidades cid on cid.id = c.cidade_id"));
  // A row gives the property, its PostgreSQL column, its MySQL column, the PostgreSQL alias and
  // the markers; the seventh value is the size. Razaosocialnome, for example, is razaosocialnome
  // on one side and razao_social on the other, with size 65. The delivery fields have an empty
  // MySQL name and are marked IgnoreMy.
  const bvtest::PropEsperada props[] = {
      {"ID", "id", "id", "c", "AutoIncMy IgnorePg PKMy", "", 0, 0},
      {"Codcliente", "codcliente", "codcliente", "c", "AutoIncPG PKPg PKMy", "", 0, 0},
      {"Codvendedor", "codvendedor", "codvendedor", "c", "FKPg FKMy", "", 0, 0},
      {"Razaosocialnome", "razaosocialnome", "razao_social", "c", "", "", 65, 0},
      {"Nomefantasia", "nomefantasia", "nome_fantasia", "c", "", "", 41, 0},
      {"Contato", "contato", "contato", "c", "", "", 30, 0},
      {"Cep", "cep", "cep", "c", "", "", 9, 0},
      {"Logradouro", "logradouro", "rua", "c", "", "", 41, 0},
      {"Numero", "numero", "numero", "c", "", "", 20, 0},
      {"Complemento", "complemento", "complemento", "c", "", "", 40, 0},
      {"Bairro", "bairro", "bairro", "c", "", "", 41, 0},
      {"Telefone", "telefone", "telefone", "c", "", "", 14, 0},
      {"Fax", "fax", "fax", "c", "", "", 14, 0},
      {"Celular", "celular", "celular", "c", "", "", 14, 0},
      {"Inscricaoestadualrg", "inscricaoestadualrg", "ie_rg", "c", "", "", 20, 0},
      {"Inscricaomunicipal", "inscricaomunicipal", "inscricaomunicipal", "c", "", "", 10, 0},
      {"Rt_indfinal", "rt_indfinal", "rt_indfinal", "c", "", "", 40, 0},
      {"Rt_tpentegov", "rt_tpentegov", "rt_tpentegov", "c", "", "", 40, 0},
      // The existing column's width: a shorter cut would lose stored addresses.
      {"Email", "email", "email", "c", "", "", 1000, 0},
      {"Cnpjcpf", "cnpjcpf", "cpf_cnpj", "c", "", "", 18, 0},
      {"Tipopreco", "tipopreco", "tipopreco", "c", "", "", 15, 0},
      {"Exibirnodispositivo", "exibirnodispositivo", "exibirnodispositivo", "c", "", "", 0, 0},
      {"Inativo", "inativo", "inativo", "c", "", "", 0, 0},
      {"Acrescimoindividual", "acrescimoindividual", "acrescimoindividual", "c", "", "", 0, 0},
      {"Pedidocomst", "pedidocomst", "pedidocomst", "c", "", "", 0, 0},
      {"Codcidade", "codcidade", "cidade_id", "c", "", "", 0, 0},
      {"CodigoMunicipio", "codigomunicipio", "codigo", "cid", "CampoJoinPg CampoJoinMy", "", 0, 0},
      {"Nomecidade", "nomecidade", "nome", "cid", "CampoJoinPg CampoJoinMy", "", 41, 0},
      {"Uf", "uf", "uf", "cid", "CampoJoinPg CampoJoinMy", "", 2, 0},
      {"Created_at", "created_at", "created_at", "c", "", "", 0, 0},
      {"Updated_at", "updated_at", "updated_at", "c", "", "", 0, 0},
      {"Idapp", "idapp", "idapp", "c", "", "", 0, 0},
      {"Imei", "imei", "imei", "c", "", "", 200, 0},
      {"Empresa_id", "empresa_id", "empresa_id", "c", "IgnorePg PKMy", "", 0, 0},
      {"Regiao", "regiao", "regiao", "cid", "CampoJoinPg CampoJoinMy", "", 50, 0},
      {"CodigoOriginal", "codigooriginal", "codigooriginal", "c", "IgnoreMy", "", 0, 0},
      {"TipoAssinante", "tipoassinante", "tipoassinante", "c", "IgnoreMy", "", 30, 0},
      {"CodTabelaPreco", "codtabelapreco", "codtabelapreco", "c", "", "", 0, 0},
      {"NomeRota", "nomerota", "nomerota", "r", "CampoJoinPg", "", 0, 0},
      {"AnotaAi_Id", "anotaai_id", "anotaai_id", "c", "IgnoreMy", "", 0, 0},
      {"PontoReferencia", "pontoreferencia", "pontoreferencia", "c", "IgnoreMy", "", 41, 0},
      {"AnotaAi_Phone", "anotaai_phone", "anotaai_phone", "c", "IgnoreMy", "", 0, 0},
      {"DataAlvara", "dataalvara", "dataalvara", "c", "", "", 0, 0},
      {"EntregaCnpjCpf", "entrega_cnpjcpf", "", "c", "IgnoreMy", "", 14, 0},
      {"EntregaXNome", "entrega_xnome", "", "c", "IgnoreMy", "", 60, 0},
      {"EntregaLogradouro", "entrega_logradouro", "", "c", "IgnoreMy", "", 60, 0},
      {"EntregaNumero", "entrega_numero", "", "c", "IgnoreMy", "", 60, 0},
      {"EntregaComplemento", "entrega_complemento", "", "c", "IgnoreMy", "", 60, 0},
      {"EntregaBairro", "entrega_bairro", "", "c", "IgnoreMy", "", 60, 0},
      {"EntregaCodCidade", "entrega_codcidade", "", "c", "IgnoreMy", "", 0, 0},
      {"EntregaCep", "entrega_cep", "", "c", "IgnoreMy", "", 8, 0},
      {"EntregaTelefone", "entrega_telefone", "", "c", "IgnoreMy", "", 14, 0},
      {"EntregaEmail", "entrega_email", "", "c", "IgnoreMy", "", 60, 0},
      {"EntregaIE", "entrega_ie", "", "c", "IgnoreMy", "", 14, 0},
  };
  bvtest::ConfereProps(m, props);
  // On MySQL the route is a column of the customer's own table.
  const char* aliasMy[] = {"c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "cid", "cid", "cid", "c", "c", "c", "c", "c", "cid", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c", "c"};
  // The loop runs over the properties and uses the same index in the alias list, so unequal
  // lengths must end the test before it reads past the array.
  ASSERT_EQ(m.Props.size(), std::size(aliasMy));
  for (std::size_t i = 0; i < m.Props.size(); ++i)
    EXPECT_EQ(m.Props[i].GetAliasTabelaMy(), QLatin1String(aliasMy[i])) << m.Props[i].Name.toStdString();
}

// The cloud side: its own column names, the city joined by its key, the route an ordinary column.
TEST(ClientesMy, GetClienteReadsTheCloudColumnsAndTheCity)
{
  teste::Conexao(); // registers the entities
  // This connection belongs to the test and closes with it. It is passed to each controller call,
  // since without it the call would not be directed at this database.
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/clientes.sql"), {"clientes", "cidades"});
  // The key 3 is what the customer's cidade_id refers to; 4106902 is the municipality code, kept
  // in the column codigo. The two must not be confused when the record is read.
  c->ExecSQL(
      QStringLiteral("insert into cidades (id, codigo, nome, uf, regiao) values (3, 4106902, 'Curitiba', "
                     "'PR', 'Sul')"));
  // The route name is written straight into the customer's row, and no route table is filled. The
  // insert gives no id, so the reads below find the row by codcliente 12.
  c->ExecSQL(
      QStringLiteral("insert into clientes (codcliente, empresa_id, razao_social, rua, cpf_cnpj, cidade_id, "
                     "nomerota, email) values (12, 1, 'Loja Sul', 'Rua XV', '11.444.777/0001-61', 3, "
                     "'Centro', 'sul@x.com')"));
  const auto cli = CC::GetCliente(12, c.get());
  EXPECT_EQ(cli->Codcliente, 12);
  EXPECT_EQ(cli->Razaosocialnome, u"Loja Sul");
  EXPECT_EQ(cli->Logradouro, u"Rua XV");
  EXPECT_EQ(cli->Cnpjcpf, u"11.444.777/0001-61");
  EXPECT_EQ(cli->Codcidade, 3);
  EXPECT_EQ(cli->CodigoMunicipio, 4106902);
  EXPECT_EQ(cli->Nomecidade, u"Curitiba");
  EXPECT_EQ(cli->Regiao, u"Sul");
  EXPECT_EQ(cli->NomeRota, u"Centro");
  EXPECT_EQ(cli->Empresa_id, 1);
  EXPECT_EQ(CC::GetEmail(12, c.get()), u"sul@x.com");
  // The new address is read back through a different connection, so seeing it also shows that the
  // write was committed before the call returned.
  CC::AtualizaEmail(12, QStringLiteral("novo@x.com"), c.get());
  EXPECT_EQ(CC::GetEmail(12, c.get()), u"novo@x.com");

  // The reads go through a connection of their own: what the caller's open transaction changed is unseen.
  c->StartTransaction();
  // Sent on the caller's connection and left uncommitted. A read sharing that connection would
  // return the new address, so getting the previous one tells the two apart.
  c->ExecSQL(QStringLiteral("update clientes set email = 'aberto@x.com' where codcliente = 12"));
  EXPECT_EQ(CC::GetEmail(12, c.get()), u"novo@x.com");
  EXPECT_EQ(CC::GetCliente(12, c.get())->Email, u"novo@x.com");
  // Ends the open transaction and drops its change before the connection closes.
  c->Rollback();
}

} // namespace

} // namespace test_cliente
