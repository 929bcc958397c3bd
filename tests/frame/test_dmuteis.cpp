// The utility data module on the program's schema: every statement of its catalogue, the customer and
// style lists, the query helpers, the approximate tax and the customers' city fix-up.
#include "entities/sale/uComandosVenda.h"
#include "frame/uCarregando.h"
#include "frame/uDMUteis.h"
#include "frame/uFuncoesUteis.h"
#include "frame/uHelperQuery.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestCarregando.h"
#include "support/bvTestConnection.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace test_dmuteis {

namespace {

using bvtest::Executa;

// Fixture that gives each test its own connection on the program's schema and a TDMUteis built on
// it. The module publishes itself through the global DMUteis, which is how the TFuncoesUteis
// helpers reach its statements without being handed a module. Tests read the module's queries
// directly, and prepare their rows with SQL on the same connection, deleting the ones they are
// about to insert so that a rerun starts from the same data.
class Uteis : public ::testing::Test {
protected:
  void SetUp() override
  {
    conn = bvtest::OpenConnection(bvtest::PgSchema());
    dm = std::make_unique<TDMUteis>(nullptr, conn.get());
  }
  // Gives every parameter a value of its declared kind and opens or executes the statement.
  static void Roda(bv::db::Query& q)
  {
    using namespace bv::db;
    // Closing first lets the helper take a statement that an earlier step left open: the
    // parameters are then set on a closed query, and the Open below reads with the new values.
    q.Close();
    for (int i = 0; i < q.ParamCount(); ++i) {
      Param& p = q.GetParams()[i];
      // The declared kind picks the value, so a parameter whose type the module forgot to declare
      // ends in the default branch. FAIL also returns from Roda there, and the statement is not
      // run. The values only have to suit the column's type; whether they match a row does not
      // matter here.
      switch (p.DataType()) {
      case ftInteger: p.SetAsInteger(10); break;
      case ftFloat: p.SetAsFloat(2); break;
      case ftBoolean: p.SetAsBoolean(false); break;
      case ftDateTime: p.SetAsDateTime(bv::Now()); break;
      case ftString: p.SetAsString(QStringLiteral("x")); break;
      default: FAIL() << "parameter without a declared type: " << p.Nome().toStdString();
      }
    }
    // A select is opened for its rows and any other text is executed. The catalogue mixes "SELECT"
    // and "select", hence the comparison without case, and trimming drops line breaks before the
    // first word.
    if (q.SQLText().trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
      q.Open();
    else
      q.ExecSQL();
  }
  // Collects one column as text, in the order of the query's rows. The query must be open. It is
  // left at its end, so a caller that goes on to read the current row has to call First again.
  static QStringList Coluna(bv::db::Query& q, const char* campo)
  {
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.FieldByName(QString::fromLatin1(campo)).AsString();
    return r;
  }
  // Declared before the module on purpose: members are destroyed in reverse order, so the module,
  // which holds a plain pointer to this connection, goes first.
  std::unique_ptr<bv::db::Connection> conn;
  std::unique_ptr<TDMUteis> dm;
};

// A statement added to the module must be counted here and, if it keeps its edits in the dataset,
// also be named in the set below.
TEST_F(Uteis, EveryStatementRunsOnce)
{
  // The constructor has already stored the new module in the global pointer; the helpers tested
  // further down depend on that.
  EXPECT_EQ(DMUteis, dm.get());
  const auto todas = dm->Catalogo();
  EXPECT_EQ(todas.size(), 27u);
  for (bv::db::Query* q : todas) {
    // Adds the start of the statement's text to a failure message, since the loop variable alone
    // would not tell which of the 27 statements failed.
    SCOPED_TRACE(q->SQLText().left(80).toStdString());
    // The module hands the connection it was built with on to its queries; a query left without
    // it, or on another one, would not see the rows the tests insert.
    EXPECT_EQ(q->GetConnection(), conn.get());
    EXPECT_FALSE(q->Active()); // nothing is opened at creation
    // A statement that throws is recorded as a failure and the loop goes on, so one run can report
    // several broken statements.
    EXPECT_NO_THROW(Roda(*q));
  }
  EXPECT_TRUE(dm->TabCliente.CachedUpdates());
  EXPECT_TRUE(dm->QAtualizaTributacaoSimples.CachedUpdates());
  EXPECT_FALSE(dm->QAtualizaTotalVenda.CachedUpdates());
  // Edits stay in the dataset for these statements only.
  const std::set<const bv::db::Query*> retidas{&dm->TabCliente,
                                               &dm->QListaCliente,
                                               &dm->QListaCidade,
                                               &dm->QListaUsuario,
                                               &dm->QFuncionarioCartao,
                                               &dm->QAtualizaTributacaoSimples,
                                               &dm->QAtualizaTributacaoICMS,
                                               &dm->QAtualizaTributacaoBaseIcms,
                                               &dm->QAtualizaTributacaoValorIcms,
                                               &dm->QAtualizaTributacaoBasePISCOFINS,
                                               &dm->QAtualizaTributacaoReduzBaseICMSPISCOFINS,
                                               &dm->QAtualizaTributacaoValoresPISCOFINS,
                                               &dm->QAtualizaTributacaoPisCofins,
                                               &dm->QListaIBPT};
  // Membership is checked in both directions: count gives 1 for a listed statement, which must
  // buffer its edits, and 0 for an unlisted one, which must not. QAtualizaTotalVenda, for example,
  // is absent from the set and so has to answer false.
  for (const bv::db::Query* q : todas)
    EXPECT_EQ(q->CachedUpdates(), retidas.count(q) == 1) << q->SQLText().left(80).toStdString();
  // Both queries were opened by the loop above, so these counts are of the fields of an open
  // result. 27 is the number of columns in the customer select, which the next test spells out.
  EXPECT_EQ(dm->TabCliente.FieldCount(), 27);
  EXPECT_EQ(dm->QListaCliente.FieldCount(), 23);
}

// The statements that run as the catalogue writes them, compared whole (line breaks and indentation reduced
// to single blanks): a changed condition or column that still runs on the schema is caught here.
TEST_F(Uteis, StatementsKeptAsWrittenAreTheirTextsWhole)
{
  // Neighbouring string pieces are joined by the compiler, so the blank at the end of a piece is
  // part of the text. Letter case counts too: "oRDER BY" and "PGTOCONTASARECEBER" have to stand
  // exactly as the module has them.
  const std::pair<bv::db::Query*, const char*> casos[] = {
      {&dm->TabCliente,
       "SELECT c.codcliente, c.codcidade, c.razaosocialnome, c.nomefantasia, c.contato, c.cep, c.logradouro, "
       "c.numero, c.complemento, c.bairro, c.telefone, c.celular, c.inscricaoestadualrg, c.email, c.observacao, "
       "c.datacadastro, c.cnpjcpf, c.inativo, c.nascimento, c.pontoreferencia, c.codigoficha, c.orgaoemissor, "
       "c.ufexpeditor, c.limite, c.diafixoareceber, c.codestilocliente, c.codtipocliente FROM cliente c where "
       "c.codcliente =:codcliente"},
      {&dm->QListaCidade, "SELECT codcidade, cast(nomecidade || ' - ' || uf as varchar(50)) as nomecidade, uf, "
                          "codigomunicipio, exterior FROM cidade order by nomecidade,uf"},
      {&dm->QListaUsuario, "SELECT f.codfuncionario, f.administrador, f.inativo FROM funcionario f WHERE "
                           "f.codfuncionario=:CODFUNCIONARIO AND f.senha=:SENHA"},
      {&dm->QFuncionarioCartao, "select codfuncionario, usuario, senha, nome, administrador, inativo from "
                                "funcionario where codfuncionario=:codfuncionario"},
      {&dm->QAjustaCidadeCliente, "update cliente set codcidade=e.codcidade from emitente e where "
                                  "cliente.codcidade is null;"},
      {&dm->qInsereOperacoes, "insert into operacaoadm( formulario, codusuario, dataoperacao, tipooperacao ) "
                              "values ( :formulario, :codusuario, :dataoperacao, :tipooperacao);"},
      {&dm->QAjustanItem, "update produtovenda set nitemnfe = q1.nitemnfe from ( select RANK () OVER ( oRDER BY "
                          "pv.sequencia ) nitemnfe, pv.sequencia from produtovenda pv where pv.codvenda "
                          "=:codvenda and pv.statusatualizado is null order by pv.sequencia ) q1 where "
                          "produtovenda.sequencia=q1.sequencia"},
      {&dm->QListaIBPT, "select codibpt, aliqnacional from ibpt where ncm = :ncm"},
      {&dm->QDeletaMovimentoPlanoConta, "delete from movimentoplanoconta where codcontasareceber=:codcontasareceber"},
      {&dm->QDeletaLivroCaixaBanco, "delete from livrocaixabanco where codcontasareceber=:codcontasareceber"},
      {&dm->QDeletaPGTOContasAreceber, "delete from PGTOCONTASARECEBER where codcontasareceber=:codcontasareceber"},
      {&dm->QDeletaReciboQuitacao, "delete from reciboquitacao where codcontasareceber=:codcontasareceber"},
  };
  // simplified() trims the ends and turns each run of white space into one blank. It is applied to
  // the module's side alone, so an expected text with a double blank or a line break could not
  // match.
  for (const auto& [q, sql] : casos)
    EXPECT_EQ(q->SQLText().simplified(), QString::fromUtf8(sql));
}

// The sale's tax statements, the reset of its tax-reform data and its totals are the very texts the sale
// records run, not copies of them.
TEST_F(Uteis, TheSaleTaxStatementsAreTheItemControllers)
{
  namespace v = bv::venda;
  // Pairs a query of the module with the constant of the sale code that it must carry. Changing
  // such a constant changes both users together; giving the module its own wording breaks this
  // test.
  const std::pair<bv::db::Query*, const char*> casos[] = {
      {&dm->QAtualizaTributacaoSimples, v::QAtualizaTributacaoSimples},
      {&dm->QAtualizaTributacaoICMS, v::QAtualizaTributacaoICMS},
      {&dm->QAtualizaTributacaoBaseIcms, v::QAtualizaTributacaoBaseIcms},
      {&dm->QAtualizaTributacaoValorIcms, v::QAtualizaTributacaoValorIcms},
      {&dm->QAtualizaTribCombustivel, v::QAtualizaTribCombustivel},
      {&dm->QAtualizaTributacaoPisCofins, v::QAtualizaTributacaoPisCofins},
      {&dm->QAtualizaTributacaoBasePISCOFINS, v::QAtualizaTributacaoBasePISCOFINS},
      {&dm->QAtualizaTributacaoReduzBaseICMSPISCOFINS, v::QAtualizaTributacaoReduzBaseICMSPISCOFINS},
      {&dm->QAtualizaTributacaoValoresPISCOFINS, v::QAtualizaTributacaoValoresPISCOFINS},
      {&dm->QAtualizaDadosRTProdutoVendaPDV, v::QAtualizaDadosRTProdutoVendaPDV},
      {&dm->QAtualizaTotalVenda, v::QAtualizaTotalVenda},
  };
  // Compared without reducing white space, unlike the test before: the same constant on both sides
  // leaves no room for even a different line break.
  for (const auto& [q, sql] : casos)
    EXPECT_EQ(q->SQLText(), QString::fromUtf8(sql));
}

// The look-ups the pickers and the authorisation read declare their columns whole, of their kinds (b Boolean,
// i integer, f float, d date (h a date and time), t text; "!" read-only), with their text sizes.
TEST_F(Uteis, LookUpsDeclareTheirColumnsWithTheirSizes)
{
  // Reduces a field to the letter used in the expected lists. Widths are merged on purpose, so a
  // smallint and a 64-bit integer both read "i", and currency and decimal kinds both read "f". A
  // kind not named in the switch falls to "t".
  const auto tipo = [](const bv::db::Field& f) -> QString {
    using namespace bv::db;
    QString k;
    switch (f.DataType()) {
    case ftBoolean: k = u'b'; break;
    case ftSmallint:
    case ftInteger:
    case ftLargeint: k = u'i'; break;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: k = u'f'; break;
    case ftDate: k = u'd'; break;
    case ftDateTime:
    case ftTimeStamp: k = u'h'; break;
    default: k = u't';
    }
    // The mark follows the letter, so a computed column such as disponivel reads "f!" while the
    // stored limite reads "f".
    return f.ReadOnly() ? k + u'!' : k;
  };
  // Holds a reference to the module's own query, not a copy. The sizes listed are the ones
  // checked: a column left out of them, such as numero, has its kind compared but not its size,
  // and an empty list skips the size check for that query.
  const struct {
    bv::db::Query& q;
    const char* colunas;
    std::vector<std::pair<const char*, int>> tamanhos;
  } casos[] = {
      {dm->TabCliente,
       "codigoficha:i codcliente:i codcidade:i razaosocialnome:t nomefantasia:t contato:t cep:t logradouro:t "
       "numero:t complemento:t bairro:t telefone:t celular:t inscricaoestadualrg:t email:t observacao:t "
       "datacadastro:d cnpjcpf:t inativo:b nascimento:d pontoreferencia:t orgaoemissor:t ufexpeditor:t limite:f "
       "diafixoareceber:i codestilocliente:i codtipocliente:i",
       {{"razaosocialnome", 65}, {"nomefantasia", 41}, {"contato", 30}, {"cep", 9}, {"logradouro", 41},
        {"complemento", 40}, {"bairro", 41}, {"telefone", 14}, {"celular", 14}, {"email", 1000},
        {"observacao", 255}, {"cnpjcpf", 18}, {"pontoreferencia", 41}, {"orgaoemissor", 5}, {"ufexpeditor", 2}}},
      {dm->QListaCliente,
       "codigoficha:i codcliente:i codcidade:i razaosocialnome:t nomefantasia:t contato:t cep:t logradouro:t "
       "numero:t complemento:t bairro:t cnpjcpf:t telefone:t celular:t inscricaoestadualrg:t email:t "
       "observacao:t datacadastro:d inativo:b nascimento:d pontoreferencia:t disponivel:f! telefonesemmascara:t!",
       {{"razaosocialnome", 65}, {"nomefantasia", 41}, {"contato", 30}, {"cep", 9}, {"logradouro", 41},
        {"complemento", 40}, {"bairro", 41}, {"cnpjcpf", 18}, {"telefone", 14}, {"celular", 14}, {"email", 1000},
        {"observacao", 255}, {"pontoreferencia", 41}}},
      {dm->QListaCidade, "codcidade:i uf:t codigomunicipio:i exterior:b nomecidade:t!",
       {{"uf", 2}, {"nomecidade", 50}}},
      {dm->qListaEstiloCliente, "codestilocliente:i! descricao:t!", {{"descricao", 100}}},
      {dm->qListaTipoCliente, "codtipocliente:i! descricao:t!", {{"descricao", 100}}},
      {dm->QListaUsuario, "codfuncionario:i administrador:b inativo:b", {}},
      {dm->QFuncionarioCartao, "codfuncionario:i usuario:t senha:t nome:t administrador:b inativo:b",
       {{"nome", 41}}},
      {dm->QListaIBPT, "aliqnacional:f codibpt:i", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.q.SQLText().left(60).toStdString());
    // The select need not find a row: its fields are known as soon as it is open, and the checks
    // below read field definitions, not values.
    Roda(c.q);
    QStringList colunas;
    for (int i = 0; i < c.q.FieldCount(); ++i)
      colunas << c.q.Fields(i).FieldName().toLower() + u':' + tipo(c.q.Fields(i));
    // Both lists are sorted before they are compared, so the order of the columns is free, while a
    // missing column, an extra one or a changed kind makes the lists differ. Names are lowered on
    // the query's side, so the expected text must be in lower case.
    QStringList esperado = QString::fromLatin1(c.colunas).split(u' ');
    colunas.sort();
    esperado.sort();
    EXPECT_EQ(colunas, esperado);
    for (const auto& [nome, tamanho] : c.tamanhos)
      EXPECT_EQ(c.q.FieldByName(QString::fromLatin1(nome)).Size(), tamanho) << nome;
  }
}

// The list's disponivel is the limit less the open receivables (unpaid rows only); a customer with no
// open receivable, or whose open receivables sum below zero, has the whole limit. After a partial
// settlement the customer owes its remainder only: the instalment it closed with nothing received no
// longer counts.
TEST_F(Uteis, CustomerListReportsTheAvailableLimit)
{
  // Receivables go before the customers they name. The rows are chosen so that a wrong sum shows:
  // Ana has two open rows and a settled one, Bia has none, Duda's sum to 5 - 25 = -20, and Cris
  // has instalments 9031 and 9032 closed into the remainder 9033, since 12.60 + 12.60 - 10 =
  // 15.20.
  Executa(*conn, R"(
    delete from contasareceber where codcliente in (901, 902, 903, 904);
    delete from cliente where codcliente in (901, 902, 903, 904);
    insert into cliente (codcliente, razaosocialnome, telefone, limite) values
      (901, 'Ana', '(11)3333-4444', 500), (902, 'Bia', '(11) 9888.7777', 80), (903, 'Cris', null, 100),
      (904, 'Duda', null, 60);
    insert into contasareceber (codcliente, valor, valorrecebido) values
      (901, 100, 0), (901, 50.5, 0), (901, 70, 70), (904, 5, 0), (904, -25, 0);
    insert into contasareceber (codcontasarecebeer, codcliente, documento, valor, valorrecebido, situacao,
      grupoquitacaoresto, resto) values (9031, 903, '7/1', 12.60, 10, '1', 9031, null),
      (9032, 903, '7/2', 12.60, 0, '1', 9031, null), (9033, 903, 'R 7/1', 15.20, 0, '0', null, 9031);
  )");
  // Narrows the list to the four customers inserted above; without it the count and the row
  // positions would depend on whatever else the customer table holds.
  dm->QListaCliente.AddWhere(QStringLiteral("c.codcliente in (901, 902, 903, 904)"));
  // The order by code is what lets the checks step with Next through 901, 902, 903 and 904.
  dm->QListaCliente.SetIndexFieldNames(QStringLiteral("codcliente"));
  dm->QListaCliente.Open();
  // ASSERT rather than EXPECT: the reads that follow take the customers by position and mean
  // nothing with another number of rows.
  ASSERT_EQ(dm->QListaCliente.RecordCount(), 4);
  // 500 - (100 + 50.5) = 349.5. The row of 70 with 70 received is settled and stays out; counting
  // it would give 279.5.
  EXPECT_DOUBLE_EQ(dm->QListaCliente.FieldByName("disponivel").AsFloat(), 349.5);
  EXPECT_EQ(dm->QListaCliente.FieldByName("telefonesemmascara").AsString(), QStringLiteral("1133334444"));
  dm->QListaCliente.Next();
  EXPECT_DOUBLE_EQ(dm->QListaCliente.FieldByName("disponivel").AsFloat(), 80);
  // The blank and the dot of a phone as typed are no digits either.
  EXPECT_EQ(dm->QListaCliente.FieldByName("telefonesemmascara").AsString(), QStringLiteral("1198887777"));
  dm->QListaCliente.Next();
  // 100 - 15.20 = 84.8. Instalment 9032 received nothing but was closed by the partial settlement;
  // if it still counted, the answer would be 72.2.
  EXPECT_DOUBLE_EQ(dm->QListaCliente.FieldByName("disponivel").AsFloat(), 84.8);
  dm->QListaCliente.Next();
  // The open rows sum to -20, and a plain subtraction would give 80; the credit is not added to
  // the limit of 60.
  EXPECT_DOUBLE_EQ(dm->QListaCliente.FieldByName("disponivel").AsFloat(), 60) << "never above the limit";
}

// Style and type lists offer an empty choice with code 0 first, then the rest by description.
TEST_F(Uteis, StyleAndTypeListsStartWithAnEmptyChoice)
{
  // The codes run against the alphabet, so sorting by code instead of description shows: Atacado
  // (2) comes before Varejo (1), giving 0, 2, 1. For the types it is Atacado (1), Pessoa Física
  // (4), Pessoa Jurídica (2).
  Executa(*conn, R"(
    delete from estilocliente; delete from tipocliente;
    insert into estilocliente (codestilocliente, descricao) values (1, 'Varejo'), (2, 'Atacado');
    insert into tipocliente (codtipocliente, descricao) values (4, 'Pessoa Física'), (2, 'Pessoa Jurídica'), (1, 'Atacado');
  )");
  struct Caso {
    bv::db::Query* q;
    const char* chave;
    QStringList codigos;
  };
  const Caso casos[] = {{&dm->qListaEstiloCliente, "codestilocliente", {"0", "2", "1"}},
                        {&dm->qListaTipoCliente, "codtipocliente", {"0", "1", "4", "2"}}};
  for (const auto& c : casos) {
    c.q->Open();
    EXPECT_EQ(Coluna(*c.q, c.chave), c.codigos);
    // Coluna has left the query at its end; this goes back to the empty choice, whose description
    // is read next.
    c.q->First();
    EXPECT_EQ(c.q->FieldByName("descricao").AsString(), QString());
    // Closed so that the second loop's Open reads the tables again after they have been emptied,
    // instead of keeping these rows.
    c.q->Close();
  }
  // An empty register still offers the empty choice.
  Executa(*conn, "delete from estilocliente; delete from tipocliente;");
  for (const auto& c : casos) {
    c.q->Open();
    EXPECT_EQ(Coluna(*c.q, c.chave), QStringList{"0"});
  }
}

// The city fix-up gives the emitter's city only to customers without one.
TEST_F(Uteis, CustomersWithoutCityGetTheEmittersCity)
{
  // Clearing the emitters leaves a single one, so the city to be handed out can be none but 77.
  // Customer 912 already has city 5, and exists to show that the update's "codcidade is null"
  // condition holds it back.
  Executa(*conn, R"(
    delete from cliente where codcliente in (911, 912); delete from emitente;
    insert into emitente (codemitente, codcidade) values (1, 77);
    insert into cliente (codcliente, codcidade) values (911, null), (912, 5);
  )");
  // The call names no customer: the fix-up covers the whole customer table in one statement.
  TFuncoesUteis::AjustaCidadeCliente();
  EXPECT_EQ(bvtest::Scalar(*conn, QStringLiteral("select codcidade from cliente where codcliente = 911")), 77);
  EXPECT_EQ(bvtest::Scalar(*conn, QStringLiteral("select codcidade from cliente where codcliente = 912")), 5);
}

// The tax is value times rate over 100, rounded to cents: 10.5 at 13.45 gives 1.41225 and so 1.41,
// and 0.2 gives 0.0269 and so 0.03. An NCM that is empty or not in the table costs nothing and
// raises nothing.
TEST_F(Uteis, ApproximateTaxByNcm)
{
  // The third row has a rate of 10 but the key 0. Were it accepted, a value of 50 would be taxed
  // 5; the case below expects 0.
  Executa(*conn, R"(
    delete from ibpt;
    insert into ibpt (codibpt, ncm, aliqnacional) values (1, '22030000', 13.45), (2, '19059090', 0),
      (0, '33333333', 10);
  )");
  struct Caso {
    const char* ncm;
    double valor;
    double tributo;
  };
  const Caso casos[] = {
      {"22030000", 100, 13.45}, {"22030000", 10.5, 1.41}, // 1.41225
      {"22030000", 0.2, 0.03},                            // 0.0269
      {"19059090", 50, 0},      {"99999999", 50, 0},      {"", 50, 0},
      {"33333333", 50, 0}, // a row whose key is below 1 counts as none
      {"22030000' or '1'='1", 100, 0}, // bound, never part of the statement
  };
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaTributoIBPT(QString::fromUtf8(c.ncm), c.valor), c.tributo)
        << c.ncm << " " << c.valor;
  // It is the module's statement that runs, reopened for the NCM.
  EXPECT_TRUE(dm->QListaIBPT.Active());
  // The parameter still holds the last case's text whole, quotes included, which shows that the
  // NCM travels as a value and is compared as such.
  EXPECT_EQ(dm->QListaIBPT.ParamByName("ncm").AsString(), QStringLiteral("22030000' or '1'='1"));
  dm->QListaIBPT.Close();
  // Swaps the text under the module's query, which has to be closed first, for one that knows a
  // single NCM. A helper with its own copy of the select would not notice the change: it would
  // find no rate for 11111111 and 13.45 for 22030000. Through the module, 20 at 10 gives 2 for the
  // first and 0 for the second.
  dm->QListaIBPT.SetSQL(QStringLiteral("select 7 as codibpt, 10.0 as aliqnacional where :ncm = '11111111'"));
  // The text is new, so its parameter gets its type declared again, as the module does for its
  // own.
  dm->QListaIBPT.ParamByName("ncm").SetDataType(bv::db::ftString);
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaTributoIBPT(QStringLiteral("11111111"), 20), 2);
  EXPECT_DOUBLE_EQ(TFuncoesUteis::CalculaTributoIBPT(QStringLiteral("22030000"), 20), 0);
}

// Rows are written through one connection and read through the other, so the insert has to be
// committed before the clone opens; a transaction left open around it would hide them.
TEST_F(Uteis, ClonedStatementRunsOnTheOtherConnectionWithItsParameterTypes)
{
  auto outra = bvtest::OpenConnection(bvtest::PgSchema());
  Executa(*conn, R"(
    delete from ibpt;
    insert into ibpt (codibpt, ncm, aliqnacional) values (1, '22030000', 13.45), (2, '19059090', 4);
  )");
  // The copy has to carry over more than the text: the buffering of edits, the default values
  // option and the declared type of each parameter, without which its first use would differ from
  // the original's. The connection is the one thing replaced.
  auto q = ClonaQuery(dm->QListaIBPT, outra.get());
  EXPECT_EQ(q->GetConnection(), outra.get());
  EXPECT_TRUE(q->CachedUpdates());
  EXPECT_TRUE(q->DefaultValues());
  EXPECT_EQ(q->ParamByName("ncm").DataType(), bv::db::ftString);
  q->ParamByName("ncm").SetAsString(QStringLiteral("19059090"));
  q->Open();
  EXPECT_EQ(Coluna(*q, "codibpt"), QStringList{"2"});
  // Takes the caller's own variable and leaves it null, so the released clone cannot be reached
  // through it afterwards.
  LiberaQuery(q);
  EXPECT_EQ(q, nullptr);

  // With the third argument true the clone loses its condition together with the parameter, and
  // returns both rows of the table, not just one NCM's.
  auto todas = ClonaQuery(dm->QListaIBPT, outra.get(), true);
  EXPECT_EQ(todas->ParamCount(), 0);
  // The select has no order of its own, so the clone is sorted here to make the list comparable.
  todas->SetIndexFieldNames(QStringLiteral("codibpt"));
  todas->Open();
  EXPECT_EQ(Coluna(*todas, "codibpt"), (QStringList{"1", "2"}));
}

// The rows come as 3, 1, 7, out of numeric order, so a result that was sorted on the way would not
// pass.
TEST_F(Uteis, ColumnToArray)
{
  bv::db::Query q(conn.get());
  q.SetSQL(QStringLiteral("select * from (values (3, true), (1, false), (7, true)) t(cod, marcado)"));
  q.Open();
  // The controls on the query see the walk as one change, not a scroll per row.
  QList<bv::db::TDataEvent> avisos;
  // The listener writes to a local list by reference, so it is removed by its number before the
  // later calls; otherwise their events would be added to the list too.
  const int ouvinte = q.AddListener([&](bv::db::TDataEvent e) { avisos << e; });
  EXPECT_EQ(ColunaParaArray(q, QStringLiteral("cod")), (QList<int32_t>{3, 1, 7}));
  EXPECT_EQ(avisos, QList<bv::db::TDataEvent>{bv::db::TDataEvent::DataSetChange});
  q.RemoveListener(ouvinte);
  // The walk ends past the last row and the former position is not restored; a caller that needs
  // its row must go back to it.
  EXPECT_TRUE(q.Eof());
  // The row with code 1 has marcado false and is skipped; the other two keep their order.
  EXPECT_EQ(ColunaParaArray(q, QStringLiteral("cod"), QStringLiteral("marcado")), (QList<int32_t>{3, 7}));
  // A filter column the query lacks takes every row.
  EXPECT_EQ(ColunaParaArray(q, QStringLiteral("cod"), QStringLiteral("outro")), (QList<int32_t>{3, 1, 7}));
  // Checked after several walks: had one of them disabled the controls without enabling them
  // again, the query would still be silent here.
  EXPECT_FALSE(q.ControlsDisabled());
  q.Close();
  // The column exists but there are no rows, which gives an empty list and not an exception.
  q.SetSQL(QStringLiteral("select 1 as cod where false"));
  q.Open();
  EXPECT_TRUE(ColunaParaArray(q, QStringLiteral("cod")).isEmpty());
  q.Close();
  q.SetSQL(QStringLiteral("select 3 as cod"));
  q.Open();
  // A missing column raises, and screen updates are resumed.
  EXPECT_ANY_THROW(ColunaParaArray(q, QStringLiteral("x")));
  EXPECT_FALSE(q.ControlsDisabled());
}

// The steps are sent in the order of a real sending. ParteMime and Erro have no message and leave
// no trace in the record, and Concluido closes the indicator instead of showing a text.
TEST_F(Uteis, MailProgressShowsEachStepAndShutsAtTheEnd)
{
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  // The recording indicator takes the place of the current one, which is returned and has to be
  // put back before the test ends, because the setting is shared by the whole program.
  auto antigo = bv::app::SetIndicadorCarregando(indicador);
  for (TEtapaEmail e : {TEtapaEmail::Inicio, TEtapaEmail::Login, TEtapaEmail::ParteMime, TEtapaEmail::EnviandoDados,
                        TEtapaEmail::Erro, TEtapaEmail::Logout, TEtapaEmail::Concluido})
    dm->VUVoRura1MailProcess(e);
  bv::app::SetIndicadorCarregando(antigo);
  // A shown step leaves two entries, the word "mostra" and its text; closing leaves the single
  // entry "fecha". Four steps shown and one close make nine entries.
  EXPECT_EQ(indicador->chamadas, (QStringList{"mostra", "Iniciando processo de envio.", "mostra",
                                              "Logando no servidor de e-mail.", "mostra", "Enviando dados.",
                                              "mostra", "Fazendo Logout no servidor de e-mail.", "fecha"}));

  // Messages are recorded by this presenter instead of being put on screen. The variable keeps it
  // alive after SetPresenter(nullptr) has taken it out, so its record can still be read.
  auto presenter = bvtest::PresenterTeste::Instala();
  dm->VUVoRura1MailException(QStringLiteral("Falha na autenticação"));
  bv::ui::SetPresenter(nullptr);
  EXPECT_EQ(presenter->Textos(), QStringList{"Falha na autenticação"});
  // Must hold before element 0 is touched; a failure stops the test here instead of reading past
  // an empty list.
  ASSERT_EQ(presenter->vistos.size(), 1u);
  EXPECT_EQ(presenter->vistos[0].Tipo, TAPressioneESC);
}

TEST_F(Uteis, EachMailStepHasItsText)
{
  // An empty text stands for a step that shows nothing. Concluido is left out because it closes
  // the indicator, which the test above covers.
  const std::pair<TEtapaEmail, const char*> casos[] = {
      {TEtapaEmail::Inicio, "Iniciando processo de envio."},
      {TEtapaEmail::Cabecalho, "Configurando o cabeçalho do e-mail."},
      {TEtapaEmail::Login, "Logando no servidor de e-mail."},
      {TEtapaEmail::InicioEnvios, "Iniciando os envios."},
      {TEtapaEmail::Destinatarios, "Processando lista de destinatários."},
      {TEtapaEmail::ListaCC, "Processando lista CC."},
      {TEtapaEmail::ListaBCC, "Processando lista BCC."},
      {TEtapaEmail::ListaReplyTo, "Processando lista ReplyTo."},
      {TEtapaEmail::EnviandoDados, "Enviando dados."},
      {TEtapaEmail::Logout, "Fazendo Logout no servidor de e-mail."},
      {TEtapaEmail::ParteMime, ""},
      {TEtapaEmail::Erro, ""},
  };
  auto indicador = std::make_shared<bvtest::IndicadorTeste>();
  auto antigo = bv::app::SetIndicadorCarregando(indicador);
  for (const auto& [etapa, texto] : casos) {
    // Cleared per step, so that what is compared belongs to this step and not to the ones before.
    indicador->chamadas.clear();
    dm->VUVoRura1MailProcess(etapa);
    const QString t = QString::fromUtf8(texto);
    // For a step without text the record must be empty: a "mostra" with a blank message would also
    // be a failure.
    EXPECT_EQ(indicador->chamadas, t.isEmpty() ? QStringList{} : (QStringList{"mostra", t})) << texto;
  }
  bv::app::SetIndicadorCarregando(antigo);
}

} // namespace

} // namespace test_dmuteis
