// The main data module on a database made by the program's own schema update: its till-state datasets,
// the statements of the module's catalogue, its hooks into the logs, its error handler and its events.
#include "entities/config/Controller.Configuracao.h"
#include "entities/config/bvChavesConfig.h"
#include "frame/bvGanchos.h"
#include "frame/bvPrograma.h"
#include "frame/uCarregando.h"
#include "frame/uDM1.h"
#include "frame/uFuncoesUteis.h"
#include "maintenance/uAtualizacao.h"
#include "persistence/bvDAO.h"
#include "platform/db/DbError.h"
#include "platform/rtl/BrFormat.h"
#include "platform/rtl/bvLog.h"
#include "platform/ui/bvPresenter.h"
#include "support/bvTestBalanca.h"
#include "support/bvTestConnection.h"
#include "support/bvTestLojaFiscal.h"
#include "support/bvTestPresenter.h"
#include "support/bvTestSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace test_dm1 {

namespace {

using bvtest::PresenterTeste;

// The tests run a real data module against a live PostgreSQL schema and read back what it did. The
// fixture gives each test its own program folder and a presenter that records messages. A database
// test builds the module, calls Conecta to point the module's connection at the test server, then
// Semeia to replace the rows, and only then opens datasets or runs statements. Tests of hooks, log
// and devices instead prepare the ini file or the factories first, because the module reads them
// while it is being created.
void Conecta(TDM1& dm)
{
  const auto& pg = bvtest::PgSchema();
  bvtest::SetCoordinates(dm.ZConnection1, pg);
}

// Holds the process-wide state that the module depends on: the program path, the performance log
// switch and the presenter. SetUp installs them and TearDown takes them away, so one test's folder
// or messages do not reach the next.
class DataModule : public testing::Test {
protected:
  void SetUp() override
  {
    // The counter is static, so it outlives the fixture object that each test gets anew. The first
    // test works in dm1/, the second in dm2/, and a log written by one is not read by another.
    static int n = 0;
    pasta = bvtest::TempDir() + QStringLiteral("/dm%1/").arg(++n);
    QDir().mkpath(pasta);
    // The ini file and both logs are looked for beside this path, so moving it isolates them all.
    // The log switch is reset after the path changes, so that it is decided by the new folder and
    // not by a value kept from the previous one.
    bv::app::SetArquivoPrograma(pasta + QStringLiteral("pdv"));
    TFuncoesUteis::RedefineLogDesempenho();
    presenter = PresenterTeste::Instala();
    presenter->padrao = true;
  }
  // Undoes SetUp for the settings that live outside the fixture. The switch is again reset after
  // the path, in the same order as in SetUp.
  void TearDown() override
  {
    bv::ui::SetPresenter(nullptr);
    bv::app::SetArquivoPrograma(QString());
    TFuncoesUteis::RedefineLogDesempenho();
  }
  // Replaces the whole ini file, since opening for writing truncates it. The text is on disk once
  // the QFile is destroyed on return, so a module built afterwards sees it. The switch must still
  // be reset by the caller.
  void Ini(const char* texto)
  {
    QFile f(pasta + QStringLiteral("arquivo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(texto);
  }
  // A file that cannot be opened reads as an empty string. A test for some text then fails, while
  // a test for its absence passes, so an absence check needs a presence check on the same text
  // beside it.
  QString Ler(const QString& nome)
  {
    QFile f(pasta + nome);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QString pasta;
  std::shared_ptr<PresenterTeste> presenter;
};

// The rows a till needs: emitter, till, operator, one sale with three items (one cancelled).
void Semeia(TDM1& dm)
{
  // The tables are emptied first because the tests work on the same schema: the record counts and
  // fixed keys used below hold only if no earlier rows remain. Clients are not cleared here; the
  // test that needs one deletes them itself.
  dm.GetConn()->ExecSQL(QStringLiteral(R"(
    delete from produtovenda; delete from venda; delete from caixa; delete from funcionario; delete from emitente;
    delete from cidade; delete from regimetributario; delete from produto; delete from configuracaocorcaixa;
    delete from modeloserie; delete from pedido; delete from mesa; delete from pgtomovimentoecf;
  )"));
  bvtest::GravaLojaFiscal(*dm.GetConn(), {.Regime = QStringLiteral("Simples Nacional"),
                                          .RazaoSocial = QStringLiteral("Loja Teste"),
                                          .NomeFantasia = QString(),
                                          .Endereco = false,
                                          .NumeroInicioNF = 1,
                                          .ConfiguracaoNFCe = false});
  // Regime 2 is an extra row for tests that switch the company later; the company starts on the
  // 'Simples Nacional' written above. Item 2 has an empty bar code and item 3 is cancelled through
  // statusatualizado. Item 12 is inserted before item 11, so a sorted list must come from the
  // query. The update leaves each key at sequence plus 10: 11, 12 and 13.
  dm.GetConn()->ExecSQL(QStringLiteral(R"(
    insert into regimetributario (codregime, nomeregime) values (2, 'Normal');
    update emitente set farmacia = true;
    insert into caixa (codcaixa, codmodeloserie, numerocaixa, codvenda, status, diaaberto)
      values (5, 1, '005', '10', 'Em Venda', true);
    insert into funcionario (codfuncionario, usuario, senha, nome, administrador) values (3, 'ana', 'segredo', 'Ana', true);
    insert into produto (codproduto, descricao, unidademedida) values (1, 'Café', 'UN'), (2, 'Pão', 'KG');
    insert into venda (codvenda, codmodeloserie, codcaixa, numeronf, dataemisao, trocovenda, versaoapp)
      values (10, 1, 5, 77, current_date, 2.5, 'TaliscopePDV : 1.0');
    insert into produtovenda (codprodutovenda, codvenda, codproduto, sequencia, codigobarra, quantidade, valorunitario,
      valortotal, statusatualizado) values (12, 10, 2, 2, '', 1.5, 10, 15, null), (11, 10, 1, 1, '789', 1, 5, 5, null),
      (13, 10, 1, 3, '789', 1, 5, 5, true);
    update produtovenda set codprodutovenda = sequencia + 10;
    insert into configuracaocorcaixa (fundocabecalho, textocabecalho) values ('clNavy', 'Bem-vindo');
  )"));
}

// Goes through the datasets in the order a till uses them: defaults before any connection, then
// till, sale, items, users, company and colours. Later steps rely on the rows that earlier ones
// added or changed.
TEST_F(DataModule, TillStateDatasetsOpenOnTheWorkingConnection)
{
  TDM1 dm;
  // Creating a module also sets the global DM1 to it, and GetConn hands out the module's own
  // connection. Code that reaches the database by either way therefore works on the same session.
  EXPECT_EQ(DM1, &dm);
  EXPECT_EQ(dm.GetConn(), &dm.ZConnection1);
  // Creation only configures. Nothing is connected or opened yet, which is what lets Conecta
  // change the coordinates before the first statement.
  EXPECT_FALSE(dm.ZConnection1.Connected());
  EXPECT_FALSE(dm.QCaixa.Active());
  EXPECT_EQ(dm.ZConnection1.ProviderName(), QStringLiteral("PostgreSQL"));
  EXPECT_EQ(dm.ZConnection1.Username(), QStringLiteral("postgres"));
  EXPECT_EQ(dm.ZConnection1.Port(), 5432);
  EXPECT_FALSE(dm.BancoUnificado);
  EXPECT_TRUE(dm.VersaoApp.isEmpty());
  EXPECT_TRUE(dm.QCaixa.AutoPrepare() && dm.TabVenda.AutoPrepare() && dm.QListaProdutoVenda.AutoPrepare());
  // With cached updates, Post changes only the dataset's copy of the row. The database sees
  // nothing until ApplyUpdates, so a caller that forgets it loses the change when the dataset
  // closes.
  EXPECT_TRUE(dm.QCaixa.CachedUpdates() && dm.TabVenda.CachedUpdates() &&
              dm.QListaProdutoVenda.CachedUpdates() && dm.QFuncionario.CachedUpdates());
  Conecta(dm);
  Semeia(dm);
  // The shop's other tills, on either side of this station's key: only the station's own row is read.
  dm.GetConn()->ExecSQL(QStringLiteral("insert into caixa (codcaixa, codmodeloserie, numerocaixa, status, codvenda) values "
                                       "(4, 1, '004', 'Em Venda', '44'), (6, 1, '006', 'Em Venda', '66')"));

  // The key has to be set before Open, because the parameter value is what selects the row. Tills
  // 4 and 6 exist as well, so a count of 1 shows that the filter works.
  dm.QCaixa.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(5);
  dm.QCaixa.Open();
  ASSERT_EQ(dm.QCaixa.RecordCount(), 1);
  EXPECT_EQ(dm.QCaixa.FieldByName(QStringLiteral("numerocaixa")).AsString(), QStringLiteral("005"));
  // The screen's 44 columns and the five the station's till record adds (pin pad, Mercado Pago, till control).
  EXPECT_EQ(dm.QCaixa.FieldCount(), 49);
  EXPECT_EQ(dm.QCaixa.FieldByName(QStringLiteral("status")).AsString(), QStringLiteral("Em Venda"));
  EXPECT_EQ(dm.QCaixa.FieldByName(QStringLiteral("codvenda")).AsString(), QStringLiteral("10"));
  EXPECT_TRUE(dm.QCaixa.FieldByName(QStringLiteral("DiaAberto")).AsBoolean());
  EXPECT_EQ(dm.QCaixa.FieldByName(QStringLiteral("numerocaixa")).Size(), 4);
  // The till's state changes in the dataset and is applied explicitly.
  dm.QCaixa.Edit();
  dm.QCaixa.FieldByName(QStringLiteral("status")).SetAsString(QStringLiteral("Livre"));
  dm.QCaixa.FieldByName(QStringLiteral("codvenda")).Clear();
  dm.QCaixa.Post();
  dm.QCaixa.ApplyUpdates();
  // Setting ip to itself alters no value; the statement is run for its count of affected rows.
  // Only till 5 can match, as tills 4 and 6 are still 'Em Venda', so a result of 1 shows that both
  // the new status and the null codvenda reached the table.
  EXPECT_EQ(dm.GetConn()->ExecSQL(
                QStringLiteral("update caixa set ip = ip where status = 'Livre' and codvenda is null")),
            1);

  // The sale is read through the dataset's own column names: the 2.5 stored in trocovenda comes
  // back as troco.
  dm.TabVenda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(10);
  dm.TabVenda.Open();
  ASSERT_EQ(dm.TabVenda.RecordCount(), 1);
  EXPECT_EQ(dm.TabVenda.FieldCount(), 40);
  EXPECT_EQ(dm.TabVenda.FieldByName(QStringLiteral("troco")).AsFloat(), 2.5);
  EXPECT_EQ(dm.TabVenda.FieldByName(QStringLiteral("VersaoApp")).AsString(),
            QStringLiteral("TaliscopePDV : 1.0"));
  // Key 0 belongs to no sale. The dataset still opens, with no rows, so it can stand open before a
  // sale has begun. It is closed first so that the new parameter value takes effect on Open.
  dm.TabVenda.Close();
  dm.TabVenda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(0);
  dm.TabVenda.Open();
  EXPECT_TRUE(dm.TabVenda.IsEmpty());

  // A later sale's item is no item of this one.
  dm.GetConn()->ExecSQL(QStringLiteral(
      "insert into venda (codvenda, codmodeloserie, codcaixa, numeronf, dataemisao) values (11, 1, 5, 78, current_date);"
      "insert into produtovenda (codvenda, codproduto, sequencia, codigobarra, quantidade, valorunitario, valortotal) "
      "values (11, 1, 9, '999', 1, 5, 5)"));
  // The expected bar codes of sale 10 for each value of the autoatendimento parameter, in list
  // order.
  struct Caso {
    bool autoatendimento;
    QStringList esperado;
  };
  // An ordinary till lists the cancelled item too, giving 789, 2, 789; self-service leaves it out,
  // giving 789, 2. The "2" is the product code of the second item, which the query puts in place
  // of its empty bar code.
  for (const Caso& c : {Caso{false, {"789", "2", "789"}}, Caso{true, {"789", "2"}}}) {
    dm.QListaProdutoVenda.Close();
    dm.QListaProdutoVenda.ParamByName(QStringLiteral("codvenda")).SetAsInteger(10);
    dm.QListaProdutoVenda.ParamByName(QStringLiteral("autoatendimento")).SetAsBoolean(c.autoatendimento);
    dm.QListaProdutoVenda.Open();
    QStringList codigos;
    QList<int> chaves;
    for (dm.QListaProdutoVenda.First(); !dm.QListaProdutoVenda.Eof(); dm.QListaProdutoVenda.Next()) {
      codigos << dm.QListaProdutoVenda.FieldByName(QStringLiteral("codigobarra")).AsString();
      chaves << dm.QListaProdutoVenda.FieldByName(QStringLiteral("codprodutovenda")).AsInteger();
    }
    EXPECT_EQ(codigos, c.esperado) << c.autoatendimento;
    // The keys must rise, so the items appear in the order they were sold. Code that walks this
    // list, or takes its last row as the latest item, depends on that order.
    EXPECT_TRUE(std::is_sorted(chaves.begin(), chaves.end()));
  }
  // The item list's own columns and the bar code drawn on screen.
  EXPECT_EQ(dm.QListaProdutoVenda.FieldCount(), 12);

  // The logged user and the till's own user, by key; neither ever reads the password back.
  for (const auto& [codigo, achou] : {std::pair{3, true}, std::pair{4, false}}) {
    // User 3 exists and user 4 does not. An unknown key gives an empty dataset and no error, so
    // callers have to test IsEmpty before reading a field.
    dm.QFuncionario.Close();
    dm.QFuncionario.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(codigo);
    dm.QFuncionario.Open();
    EXPECT_EQ(!dm.QFuncionario.IsEmpty(), achou);
  }
  dm.QFuncionario.Close();
  dm.QFuncionario.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(3);
  dm.QFuncionario.Open();
  // The seed sets neither inativo nor tipousuario, so these two checks cover what a user gets when
  // nothing was stated: active, and of type 'Geral'.
  EXPECT_FALSE(dm.QFuncionario.FieldByName(QStringLiteral("inativo")).AsBoolean());
  EXPECT_EQ(dm.QFuncionario.FieldByName(QStringLiteral("tipousuario")).AsString(), QStringLiteral("Geral"));

  dm.QSenhaFuncionario.ParamByName(QStringLiteral("codfuncionario")).SetAsInteger(3);
  dm.QSenhaFuncionario.Open();
  EXPECT_EQ(dm.QSenhaFuncionario.FieldByName(QStringLiteral("usuario")).AsString(), QStringLiteral("ana"));
  // FindField answers null for a column that the dataset does not have, so it can test for
  // absence. The seeded user does have a password, which means that a null here comes from the
  // select leaving it out.
  for (bv::db::Query* q : {&dm.QFuncionario, &dm.QSenhaFuncionario})
    EXPECT_EQ(q->FindField("senha"), nullptr);

  dm.TabEmitente.Open();
  ASSERT_EQ(dm.TabEmitente.RecordCount(), 1);
  // The company was seeded with the regime 'Simples Nacional', whose name holds "Simples", hence
  // 1. The other regimes tried below show when the value becomes 3.
  EXPECT_EQ(dm.TabEmitente.FieldByName(QStringLiteral("regimetrib")).AsInteger(), 1);
  EXPECT_EQ(dm.TabEmitente.FieldByName(QStringLiteral("codpais")).AsInteger(), 1058);
  EXPECT_EQ(dm.TabEmitente.FieldByName(QStringLiteral("nomepais")).AsString(), QStringLiteral("BRASIL"));
  EXPECT_EQ(dm.TabEmitente.FieldByName(QStringLiteral("nomecidade")).AsString(), QStringLiteral("São Paulo"));
  EXPECT_TRUE(dm.TabEmitente.FieldByName(QStringLiteral("farmacia")).AsBoolean());
  // A regime whose name holds "Simples", anywhere and in those letters, is the simple one; any other the normal one.
  dm.GetConn()->ExecSQL(QStringLiteral(
      "insert into regimetributario (codregime, nomeregime) values (4, 'Optante pelo Simples'), (5, 'simples nacional')"));
  // Regime 4 has the word at the end of its name and gives 1. Regime 5 has it in lower case and
  // gives 3, as does regime 2, 'Normal'. Renaming a regime row can therefore change the tax regime
  // that the company reports.
  for (const auto& [regime, tributacao] : {std::pair{4, 1}, std::pair{5, 3}, std::pair{2, 3}}) {
    dm.GetConn()->ExecSQL(QStringLiteral("update emitente set codregime = %1").arg(regime));
    dm.TabEmitente.Close();
    dm.TabEmitente.Open();
    EXPECT_EQ(dm.TabEmitente.FieldByName(QStringLiteral("regimetrib")).AsInteger(), tributacao) << regime;
  }
  // A company whose regime or city row is missing is no issuing company.
  for (const char* falta : {"update emitente set codregime = 99", "update emitente set codregime = 2, codcidade = 99"}) {
    // The first case breaks the regime alone. The second puts regime 2 back before it breaks the
    // city, so that the empty result can be blamed on the missing city and not on the regime left
    // from the first round.
    dm.GetConn()->ExecSQL(QString::fromLatin1(falta));
    dm.TabEmitente.Close();
    dm.TabEmitente.Open();
    EXPECT_TRUE(dm.TabEmitente.IsEmpty()) << falta;
  }

  dm.TabCores.Open();
  EXPECT_EQ(dm.TabCores.FieldCount(), 26);
  EXPECT_EQ(dm.TabCores.FieldByName(QStringLiteral("textocabecalho")).AsString(),
            QStringLiteral("Bem-vindo"));
}

// Each till-state dataset has the columns the screens read, in order, and the text sizes they declare.
TEST_F(DataModule, TillStateDatasetsHaveTheirColumnsInOrderWithTheirSizes)
{
  TDM1 dm;
  Conecta(dm);
  Semeia(dm);
  // Opens a query and returns the same object, so that it can be called inside the table of cases
  // below. A null parameter name stands for a dataset without parameters, and the value is then
  // ignored.
  const auto abre = [](bv::db::Query& q, const char* param, int valor) -> bv::db::Query& {
    if (param) q.ParamByName(QString::fromLatin1(param)).SetAsInteger(valor);
    q.Open();
    return q;
  };
  // The item list takes two parameters but abre sets only one, so this one must be given before
  // the table of cases is built and the list opened.
  dm.QListaProdutoVenda.ParamByName(QStringLiteral("autoatendimento")).SetAsBoolean(false);
  // Each case pairs an opened dataset with its expected column names, parted by single spaces, and
  // the declared sizes of some text columns. The datasets are opened while this array is being
  // initialised, so everything they need has to be set above it.
  const struct {
    bv::db::Query& q;
    const char* colunas;
    std::vector<std::pair<const char*, int>> tamanhos;
  } casos[] = {
      {abre(dm.QCaixa, "codcaixa", 5),
       "codcaixa codmodeloserie numerocaixa modelo marca codvenda status modeloimpressoragaveta "
       "portaimpressoragaveta tamanhofontelistaprodutos negritofontelistaprodutos diaaberto datadiaaberto "
       "operadoraberto codfuncionarioaberturadia dataultimaabertura numeroloja numeroserieimpressora "
       "emcontigencia datahoraentradacontigencia qtdemcontigencia atualizarcontigencia codmovimentoacumulado "
       "ip pdvoffline nomedb restaurante pdvcomandatouch pdvusuariopadrao largura_item largura_codigo "
       "largura_descricao largura_quantidade largura_un largura_unitario largura_total sequenciadiaria "
       "autoatendimento largura_desconto largura_acrescimo codformapagamento retaguarda ultimaatualizacao "
       "imprimircomprovantetef portapinpad mp_ativo mp_caixa mp_qrcode controlacaixa",
       {{"numerocaixa", 4}, {"modelo", 30}, {"marca", 30}, {"codvenda", 15}, {"status", 50},
        {"numeroloja", 4}, {"numeroserieimpressora", 30}, {"ip", 15}, {"nomedb", 50}}},
      {abre(dm.TabVenda, "codvenda", 10),
       "codvenda codmodeloserie codvendedor numeronf codcaixa codcfop dataemisao datasaida horasaida tipo ecf "
       "valortotalproduto valortotalnf descontoacrescimoproduto troco codcliente "
       "informacaocomplementaradicional totalibpt ccf loja situacao codpedido entrega cupomvinculadofp "
       "nuautorizacao inautorizacaosolicitacao autorizacaofp retornoconfirmacaofp mensagemretornofp "
       "codfarmaciapopular cnfe codoperador cnpjcpf nome valorfrete trocosolidario codmovimentoacumulado "
       "sequenciadiaria versaoapp codpedidovenda",
       {{"tipo", 1}, {"ecf", 4}, {"informacaocomplementaradicional", 5000}, {"loja", 4}, {"situacao", 10},
        {"inautorizacaosolicitacao", 30}, {"autorizacaofp", 15}, {"retornoconfirmacaofp", 30}, {"cnpjcpf", 18},
        {"versaoapp", 150}}},
      {abre(dm.QListaProdutoVenda, "codvenda", 10),
       "codigobarra codproduto codprodutovenda codvenda sequencia descricao quantidade unidademedida "
       "valorunitario valortotal statusatualizado codigobarratela",
       {{"unidademedida", 10}}},
      {abre(dm.QFuncionario, "codfuncionario", 3),
       "codfuncionario usuario nome pdvf8ultimapesquisa pdvf8ultimaordenacao administrador inativo tipousuario",
       {{"nome", 41}}},
      {abre(dm.TabEmitente, nullptr, 0),
       "codemitente cnpjcpf inscricaoestadualrg razaosocial nomefantasia telefone cep logradouro numero "
       "complemento bairro codigomunicipio nomecidade uf codpais nomepais iest inscricaomunicipal regimetrib "
       "codcidade farmacia",
       {}},
      {abre(dm.TabCores, nullptr, 0),
       "codconfiguracaocorcaixa fundocabecalho fontecabecalho corfontetitulo corfundorodape "
       "corfontecampoinicial corfundolateraldireita corfontelateraldireita corfontecampolateraldireita "
       "corfontelistaprodutos codfontemensagens tamanhofontelistaprodutos negritofontelistaprodutos "
       "tamanhofontevalortotal negritofontevalortotal textocabecalho corp1fundo corp1titulo corp1menu "
       "corp2fundo corp2titulo corp2campo corp3fundo corp3menu corpesquisaproduto corlistaproduto",
       {{"fundocabecalho", 15}, {"fontecabecalho", 15}, {"corfontetitulo", 15}, {"corfundorodape", 15},
        {"corfontecampoinicial", 15}, {"corfundolateraldireita", 15}, {"corfontelateraldireita", 15},
        {"corfontecampolateraldireita", 15}, {"corfontelistaprodutos", 15}, {"codfontemensagens", 15},
        {"textocabecalho", 150}, {"corp1fundo", 15}, {"corp1titulo", 15}, {"corp1menu", 15}, {"corp2fundo", 15},
        {"corp2titulo", 15}, {"corp2campo", 15}, {"corp3fundo", 15}, {"corp3menu", 15},
        {"corpesquisaproduto", 15}, {"corlistaproduto", 15}}},
  };
  for (const auto& c : casos) {
    QStringList nomes;
    // Names are compared in lower case, since the case of a column name makes no difference to the
    // lookups by name: DiaAberto and diaaberto find the same field. Their order does matter and is
    // compared as it stands.
    for (int i = 0; i < c.q.FieldCount(); ++i) nomes << c.q.Fields(i).FieldName().toLower();
    QStringList esperado = QString::fromLatin1(c.colunas).split(u' ');
    if (&c.q == &dm.TabCores) { // select *: the table's own order
      nomes.sort();
      esperado.sort();
    }
    EXPECT_EQ(nomes, esperado);
    // Only the sizes listed are checked; a text column missing from the list is tested for its
    // name and place alone. The size is a limit in characters, for example 4 for numerocaixa.
    for (const auto& [nome, tamanho] : c.tamanhos)
      EXPECT_EQ(c.q.FieldByName(QString::fromLatin1(nome)).Size(), tamanho) << nome;
  }
}

// Every statement of the module's catalogue runs on the schema, with typed parameters.
// Every declared setting is a column of the module's row of its table, so no reader gets the key's
// default because the dataset left the column out.
TEST_F(DataModule, EveryDeclaredSettingIsSelectedByTheRowOfItsTable)
{
  // No rows are seeded here, because the columns of an open dataset are known even when it is
  // empty.
  TDM1 dm;
  Conecta(dm);
  dm.TabConfiguracao.Open();
  dm.TabConfiguracao2.Open();
  // The missing names are collected and reported together, so one run shows every column to add to
  // the selects.
  QStringList faltam;
  // The key's own Tabela decides which of the two datasets must have it. A setting declared for
  // one table but selected only by the other counts as missing.
  for (const bv::config::TChaveConfig& k : bv::config::ChavesConfig) {
    bv::db::Query& q =
        k.Tabela == bv::config::TTabelaConfig::Configuracao ? dm.TabConfiguracao : dm.TabConfiguracao2;
    if (!q.FindField(QLatin1String(k.Nome))) faltam << QString::fromLatin1(k.Nome);
  }
  EXPECT_TRUE(faltam.isEmpty()) << faltam.join(u' ').toStdString();
}

// Shows that each listed statement is accepted by the schema with values of the right type. Apart
// from the count at the end, results are not looked at; the next test checks what the updates
// write. Several updates name key or sequence 99, which matches no seeded row.
TEST_F(DataModule, CatalogueStatementsRunOnTheSchema)
{
  TDM1 dm;
  Conecta(dm);
  Semeia(dm);
  using bv::db::TFieldType;
  struct Par {
    const char* nome;
    bv::Value valor;
  };
  // A statement and the values to bind to it. An empty list means that it runs without parameters,
  // or with those set beforehand.
  struct Comando {
    bv::db::Query* q;
    std::vector<Par> pars;
  };
  // The two dates are set here as typed dates and stay bound through the Close in the loop. The
  // seeded sale is dated today, so both ends of the period are today, and the final count depends
  // on that.
  dm.QListaVendas.ParamByName(QStringLiteral("d1")).SetAsDate(bv::Date());
  dm.QListaVendas.ParamByName(QStringLiteral("d2")).SetAsDate(bv::Date());
  // The module's own statements, each with a value for its parameters.
  const std::vector<Comando> comandos = {
      {&dm.QListaVendas, {{"codmodeloserie", 1}, {"codcaixa", 5}}},
      {&dm.TabConfiguracao2, {}},
      {&dm.QConfiguracaoNFCe, {}},
      {&dm.QListaFormasPagamento, {}},
      {&dm.QVerificaVendaAberta, {{"codvenda", 10}}},
      {&dm.QListaCaixa, {}},
      {&dm.QLocalizaProduto, {{"quatrocasas", true},
        {"texto1", QStringLiteral("A")},
        {"texto2", QStringLiteral("B")},
        {"texto3", QStringLiteral("C")},
        {"p1", QStringLiteral("%caf%")},
        {"codalternativoa", QStringLiteral("sim")},
        {"codalternativob", QStringLiteral("nao")},
        {"codalternativoc", QStringLiteral("nao")}}},
      {&dm.QListaProduto, {}},
      {&dm.QListaProduto1, {{"quatrocasas", false},
        {"codigobarra", QString()},
        {"descricao", QString()},
        {"codproduto", 1},
        {"codalternativoa", QString()},
        {"codalternativob", QString()},
        {"codalternativoc", QString()}}},
      {&dm.QLocalizaCodigoBarraConsulta, {{"codigobarra", QStringLiteral("789")}}},
      {&dm.QLocalizaCodigoConsulta, {{"codproduto", 1}}},
      {&dm.QFatorBaixaCodBarras, {{"codigobarra", QStringLiteral("789")}}},
      {&dm.QVerificaQuantidadeMaxima, {{"codproduto", 1}}},
      {&dm.QLocalizaItemVendaPorCodigoBarra, {{"codvenda", 10}, {"codigobarra", QStringLiteral("789")}}},
      {&dm.QProdutosReceita, {{"codproduto", 1}}},
      {&dm.QListaProdutoAutoAtendimentoMod2, {}},
      {&dm.QCliente, {{"codcliente", 1}}},
      {&dm.QVerificaCliente, {{"codcliente", 1}}},
      {&dm.QSaldoDisponivelCliente, {{"codcliente", 1}}},
      {&dm.QValidaSenhaCliente, {{"codcliente", 1}}},
      {&dm.QVendedor, {{"codvendedor", 1}}},
      {&dm.QAtualizaTrocoVenda, {{"CODVENDA", 10}}},
      {&dm.QAtualizaQTDProdutoVenda, {{"quantidade", 2.0}, {"sequencia", 99}}},
      {&dm.QCancelaProdutoVenda, {{"motivo", QStringLiteral("x")}, {"sequencia", 99}}},
      {&dm.QAtualizaClienteObservacaovenda, {{"codvenda", 10}}},
      {&dm.QAtualizaPrecoProduto, {{"preco", 3.5}, {"codproduto", 99}}},
      {&dm.QAbrirGaveta, {{"codvenda", 10}}},
      {&dm.QPromoRecibo, {}},
      {&dm.QPromoValorVenda, {{"codvenda", 10}}},
      {&dm.QPromoQtdProdutos, {{"codvenda", 10}, {"codpromocao", 1}}},
      {&dm.QAplicaPromoCupomVenda, {{"codpromocao", 1}, {"qtdcupompromocao", 1}, {"qtdimpressaocupompromorecibo", 1}, {"codvenda", 99}}},
      {&dm.QValidaNumeroCaixa, {{"codcaixa", 5}, {"codmodeloserie", 1}, {"numerocaixa", QStringLiteral("005")}}},
      {&dm.QMovimentoEmail, {{"codmovimento", 1}}},
      {&dm.QConfiguracaoFormulario, {{"CODFUNCIONARIO", 3}}},
      {&dm.QListaPlanoConta, {}},
      {&dm.QAlertaAliquotaInvalida, {}},
      {&dm.QAlertaNaoConfiguradoST, {}},
  };
  for (const Comando& c : comandos) {
    bv::db::Query& q = *c.q;
    // Puts the start of the SQL text into any failure message. The loop is shared by all the
    // statements, and without this a failure would not tell which one broke.
    SCOPED_TRACE(q.SQLText().left(80).toStdString());
    q.Close();
    // Binding comes after Close, so that each statement runs with these values even if the dataset
    // was already open.
    for (const Par& p : c.pars)
      q.ParamByName(QString::fromLatin1(p.nome)).SetValue(p.valor);
    // A statement that returns rows has to be opened and the others executed. The choice is made
    // from the first word of the text, after trimming, so a query that begins with anything but
    // "select" would be executed instead of opened.
    if (q.SQLText().trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive))
      EXPECT_NO_THROW(q.Open());
    else
      EXPECT_NO_THROW(q.ExecSQL());
  }
  // The list was opened in the loop's first round and is still open. It holds sale 10, the only
  // one of till 5 and series 1 in the period.
  EXPECT_EQ(dm.QListaVendas.RecordCount(), 1);
}

// Runs the updates one after another on the same rows and reads each result back as text. The
// cases are not independent: moving one can change what a later one finds.
TEST_F(DataModule, CatalogueUpdatesChangeTheRowsTheyName)
{
  TDM1 dm;
  Conecta(dm);
  Semeia(dm);
  // The payments give change of 1.25 and 0.75, and a cancelled one has 9. The sale's change must
  // come out as 2.0000, so the cancelled payment is left out of the sum. Both products start at
  // price 1, so that changing one shows whether the other was touched.
  dm.GetConn()->ExecSQL(QStringLiteral(R"(
    delete from cliente;
    insert into cliente (codcliente, razaosocialnome, cnpjcpf) values (7, 'Maria Souza', '');
    update venda set codcliente = 7, informacaocomplementaradicional = 'Entrega' where codvenda = 10;
    insert into pgtomovimentoecf (codvenda, valorpago, troco, cancelado) values
      (10, 10, 1.25, false), (10, 5, 0.75, false), (10, 50, 9, true);
    update produto set preco = 1 where codproduto in (1, 2);
  )"));
  struct Par {
    const char* nome;
    bv::Value valor;
  };
  // One update and the single row that proves it. A null query means that nothing is run and the
  // row is only read, which is how a neighbour is checked between two updates.
  struct Caso {
    bv::db::Query* q;
    std::vector<Par> pars;
    const char* leitura; // the row read back
    const char* esperado;
  };
  // Each statement on a seeded row; a neighbour row that must stay as it was.
  const std::vector<Caso> casos = {
      {&dm.QAtualizaTrocoVenda, {{"CODVENDA", 10}}, "select trocovenda::text from venda where codvenda = 10", "2.0000"},
      {&dm.QAtualizaQTDProdutoVenda, {{"quantidade", 3.333}, {"sequencia", 1}},
       "select quantidade::text || ' ' || valortotal::text from produtovenda where sequencia = 1", "3.3330 16.67"},
      {nullptr, {}, "select quantidade::text || ' ' || valortotal::text from produtovenda where sequencia = 2", "1.5000 15.00"},
      {&dm.QCancelaProdutoVenda, {{"motivo", QStringLiteral("Desistiu")}, {"sequencia", 2}},
       "select statusatualizado::text || ' ' || motivocancelamento || ' ' || (datahoracancelamento is not null)::text "
       "from produtovenda where sequencia = 2", "true Desistiu true"},
      {&dm.QCancelaProdutoVenda, {{"motivo", QStringLiteral("Outro")}, {"sequencia", 3}}, // already cancelled
       "select coalesce(motivocancelamento, '-') || ' ' || (datahoracancelamento is null)::text "
       "from produtovenda where sequencia = 3", "- true"},
      {&dm.QAtualizaClienteObservacaovenda, {{"codvenda", 10}},
       "select informacaocomplementaradicional from venda where codvenda = 10",
       "Entrega Código Cliente : 7 Nome Cliente: Maria Souza"},
      {&dm.QAtualizaPrecoProduto, {{"preco", 3.5}, {"codproduto", 1}},
       "select string_agg(preco::float8::text, ' ' order by codproduto) from produto", "3.5 1"},
      {&dm.QAplicaPromoCupomVenda,
       {{"codpromocao", 4}, {"qtdcupompromocao", 2}, {"qtdimpressaocupompromorecibo", 3}, {"codvenda", 10}},
       "select concat_ws(' ', codpromocao, qtdcupompromocao, qtdimpressaocupompromorecibo) from venda "
       "where codvenda = 10", "4 2 3"},
  };
  // Order matters here. Item 1 goes to quantity 3.333 at 5 each, 16.665, stored as 16.67; item 2
  // is then read unchanged, before the next case cancels it. Item 3 was cancelled in the seed, so
  // a second cancellation must leave its reason and time null.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.leitura);
    if (c.q) {
      c.q->Close();
      for (const Par& p : c.pars)
        c.q->ParamByName(QString::fromLatin1(p.nome)).SetValue(p.valor);
      // A failed statement ends the test at once, since the rows read afterwards would no longer
      // mean anything.
      ASSERT_NO_THROW(c.q->ExecSQL());
    }
    // A new query reads the row from the database, so the result does not depend on anything a
    // module dataset still holds in memory.
    bv::db::Query l(dm.GetConn());
    l.SetSQL(QString::fromUtf8(c.leitura));
    l.Open();
    // The comparison below reads the first field of the current row, so there must be exactly one
    // row before it is made.
    ASSERT_EQ(l.RecordCount(), 1);
    EXPECT_EQ(l.Fields(0).AsString(), QString::fromUtf8(c.esperado));
  }
}

// Follows the performance log from its switch in the ini file, through the monitor, to the text
// written on disk. The switch takes effect when a module is created, so each setting needs a new
// module.
TEST_F(DataModule, PerformanceLogHooks)
{
  {
    TDM1 dm; // no arquivo.ini: off
    EXPECT_FALSE(dm.UniSQLMonitor1Ativo());
    // The monitor's state belongs to the connection class and not to one connection, so it is
    // asked for without an object. Each module here lives in its own block, and is gone before the
    // next setting is tried.
    EXPECT_FALSE(bv::db::Connection::MonitorActive());
  }
  for (const char* valor : {"0", "2", "sim", ""}) { // only "1" turns it on
    Ini((std::string("[parametros]\r\nlogdesempenho=") + valor + "\r\n").c_str());
    // The three steps have to keep this order: write the file, reset the switch, create the
    // module. Without the reset the module could go by the value read for the previous file.
    TFuncoesUteis::RedefineLogDesempenho();
    TDM1 dm;
    EXPECT_FALSE(dm.UniSQLMonitor1Ativo()) << valor;
    EXPECT_FALSE(bv::db::Connection::MonitorActive()) << valor;
  }
  Ini("[parametros]\r\nlogdesempenho=1\r\n");
  TFuncoesUteis::RedefineLogDesempenho();
  TDM1 dm;
  EXPECT_TRUE(dm.UniSQLMonitor1Ativo());
  Conecta(dm);
  // The log detail goes to one destination for the whole process. The previous one is kept and put
  // back after the measurement, so that later tests do not write into this folder.
  bv::TDestinoLog* antes = bv::InstalaDestinoLog(&TFuncoesUteis::DestinoLogPrograma());
  bv::LogDetalhe(QStringLiteral("DAO fora: 0 reg")); // outside a measurement: dropped
  // Opens the measurement that the two database calls below belong to. Its lines are read from the
  // file only after FinalizaDesempenho has closed it.
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("Teste"));
  dm.GetConn()->ExecSQL(QStringLiteral("select 42 as resposta"));
  TController_Configuracao::GetDao(dm.GetConn())->Find(); // its timing line through the module's LogDAO
  TFuncoesUteis::FinalizaDesempenho();
  bv::InstalaDestinoLog(antes);
  const QString bloco = Ler(QStringLiteral("LOG/desempenho.txt"));
  // The elapsed time before " ms" varies from run to run, so only the fixed part of the line is
  // compared, with its line ending.
  EXPECT_TRUE(bloco.contains(QStringLiteral(" ms  . select 42 as resposta\r\n"))) << bloco.toStdString();
  // The record count and the three times are matched as any digits, while the words, the
  // indentation and the order of the parts are fixed. A change in the wording of the timing line
  // has to be made here as well.
  EXPECT_TRUE(bloco.contains(QRegularExpression(QStringLiteral(
      "           > DAO TConfiguracao: \\d+ reg \\| monta SQL \\d+ ms, banco \\d+ ms, monta DTO \\d+ ms\r\n"))))
      << bloco.toStdString();
  EXPECT_FALSE(bloco.contains(QStringLiteral("DAO fora")));

  // Only statements, errors, connections and transactions of the monitor reach the log.
  using namespace bv::db;
  // Each kind of monitor event with whether it must be written. Prepared and executed statements,
  // errors, connections and transactions are; fetches, parameters, pool events and the rest are
  // not, which keeps the log readable.
  const struct {
    TTraceFlag evento;
    bool registrado;
  } eventos[] = {{tfQPrepare, true}, {tfQExecute, true},  {tfError, true},    {tfConnect, true},
                 {tfTransact, true}, {tfQFetch, false},   {tfStmt, false},    {tfBlob, false},
                 {tfService, false}, {tfMisc, false},     {tfParams, false},  {tfObjDestroy, false},
                 {tfPool, false}};
  // The first measurement has already written to this file. Removing it leaves only the lines of
  // the second one to be searched.
  QFile::remove(pasta + QStringLiteral("LOG/desempenho.txt"));
  TFuncoesUteis::IniciaDesempenho(QStringLiteral("Eventos"));
  // The handler is called directly, once for each kind, with the event's number in the text. No
  // database work is needed to produce the rarer events.
  for (const auto& e : eventos)
    dm.UniSQLMonitor1SQL(QStringLiteral("evento %1").arg(int(e.evento)), e.evento);
  TFuncoesUteis::FinalizaDesempenho();
  const QString eventosLidos = Ler(QStringLiteral("LOG/desempenho.txt"));
  // The search includes the line ending, so "evento 1" is not found inside "evento 12". Both
  // answers are checked: a recorded kind must be present and a dropped one absent.
  for (const auto& e : eventos)
    EXPECT_EQ(eventosLidos.contains(QStringLiteral(" ms  . evento %1\r\n").arg(int(e.evento))), e.registrado)
        << int(e.evento);
}

// The last resort ends an error as the guard does: the guard's record in the error log (a database
// failure with its SQL state), the program's text shown (never the driver's), the loading window closed.
TEST_F(DataModule, UnhandledErrorIsLoggedAsTheGuardLogsAndShownInTheProgramsWords)
{
  TDM1 dm;
  // The error log takes the program's file name, pdv, and lies in the program's folder.
  const QString log = pasta + QStringLiteral("pdv.log");
  // Each case holds a call to run later, the one message the user must see, and pieces of text
  // that the log must contain. The call is deferred so that the loop can clear the log and the
  // messages before it happens.
  const struct {
    const char* caso;
    std::function<void()> dispara;
    QString mostrado;
    QStringList registro;
  } casos[] = {
      {"program's error", [&] { dm.AppEventsException(nullptr, bv::Exception(QStringLiteral("Falha inesperada"))); },
       QStringLiteral("Falha inesperada"),
       {QStringLiteral("Função      : AppEventsException\r\n"), QStringLiteral("Erro        : Falha inesperada\r\n")}},
      {"database failure",
       [&] {
         // A named sender shows where the error arose: its object name is added to the function in
         // the log, giving AppEventsException.FPrincipal. With a null sender the log has
         // AppEventsException alone.
         QObject janela;
         janela.setObjectName(QStringLiteral("FPrincipal"));
         dm.AppEventsException(&janela, bv::db::EDatabaseError(QStringLiteral("relation \"x\" does not exist"),
                                                               QStringLiteral("42P01"), 0,
                                                               bv::db::EDatabaseError::Kind::Other));
       },
       QStringLiteral("Erro ao acessar o Banco de Dados"),
       {QStringLiteral("Função      : AppEventsException.FPrincipal\r\n"),
        QStringLiteral("relation \"x\" does not exist | SQLSTATE: 42P01")}},
      {"lost connection",
       [&] {
         // This error has no SQL state, so the kind ConnectionLost alone selects the message about
         // the connection. The driver's own text goes to the log and not to the screen.
         dm.AppEventsException(nullptr, bv::db::EDatabaseError(QStringLiteral("server closed the connection"), {}, 0,
                                                               bv::db::EDatabaseError::Kind::ConnectionLost));
       },
       QStringLiteral("Erro de Conexão com o Banco de Dados"), {QStringLiteral("server closed the connection")}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    // The log and the recorded messages are emptied for each case, so neither can pass on what the
    // previous one left.
    QFile::remove(log);
    presenter->excecoes.clear();
    // Opens the loading window first. The check that it no longer exists afterwards would mean
    // nothing if it had never been shown.
    TFuncoesUteis::Carregando(TCInicio);
    c.dispara();
    // The whole list is compared, so a second message for the same error would fail as well as a
    // wrong text.
    EXPECT_EQ(presenter->excecoes, QStringList{c.mostrado});
    EXPECT_FALSE(bv::app::GetIndicadorCarregando()->Existe());
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(f.readAll());
    for (const QString& parte : c.registro)
      EXPECT_TRUE(texto.contains(parte)) << parte.toStdString() << "\n" << texto.toStdString();
  }

  // A log that cannot be written still lets the message through and raises nothing.
  QFile::remove(log);
  // A folder with the log's own name makes opening it for writing fail on any platform. The file
  // has to be removed first, because a folder cannot be created over it.
  QDir().mkpath(log);
  presenter->excecoes.clear();
  // A plain standard exception, neither the program's own type nor a database error, is also
  // accepted, and its text is shown unchanged.
  EXPECT_NO_THROW(dm.AppEventsException(nullptr, std::runtime_error("outra")));
  // Reading the first element of an empty list is not allowed, so the test stops here if no
  // message came through.
  ASSERT_FALSE(presenter->excecoes.isEmpty());
  EXPECT_EQ(presenter->excecoes.first(), QStringLiteral("outra"));
}

// A scale without hardware. The test sets the weight that the event carries and the last weight
// read apart from each other, so it can tell which of the two the module copied into each of its
// fields.
class BalancaTeste final : public bvtest::BalancaFalsa {
public:
  bool Ativo() const override { return false; }
  QString Porta() const override { return porta; }
  void SetPorta(const QString& p) override { porta = p; }
  double LePeso(int) override
  {
    // The event is raised inside the call, before the weight is returned, so its effects can be
    // checked on the next line of the test. Nothing is called when no handler was set.
    if (evento) evento(pesoEvento, "resposta");
    return pesoEvento;
  }
  double UltimoPesoLido() const override { return ultimo; }
  void SetOnLePeso(TLePeso e) override { evento = std::move(e); }
  QString porta;
  TLePeso evento;
  double pesoEvento = 0, ultimo = 0;
};

// What the module sets on the drawer printer and the speech component when it is created.
class ImpressoraGaveta final : public IKitPosPrinter {
public:
  int Modelo() const override { return 0; }
  void SetModelo(int) override {}
  QString Porta() const override { return {}; }
  void SetPorta(const QString&) override {}
  bool Ativo() const override { return false; }
  void Ativar() override {}
  void Desativar() override {}
  void AbrirGaveta(int) override {}
  void SetLinhasEntreCupons(int l) override { linhas = l; }
  void SetCortaPapel(bool c) override { corta = c; }
  void SetConfigBarras(const TKitConfigBarras& c) override { barras = c; }
  void SetConfigQRCode(const TKitConfigQRCode& c) override { qr = c; }
  void PortasDisponiveis(QStringList&, QStringList&, QStringList&) override {}
  // The starting values differ from those the module must set: -1 against 0 lines, true against
  // false, 9 against the code sizes. A setter that was not called leaves its start value and fails
  // the check.
  int linhas = -1;
  bool corta = true;
  TKitConfigBarras barras{true, 9, 9, 9};
  TKitConfigQRCode qr{9, 9, 9};
};

// Keeps the three texts that the module sets and ignores the rest. They start empty, so a setting
// left out shows as an empty string.
class FalaTeste final : public IKitFala {
public:
  void SetExtensaoArquivo(const QString& e) override { extensao = e; }
  void SetSeparadores(const QString& s) override { separadores = s; }
  void SetComandoPlayer(const QString& c) override { player = c; }
  void SetOrigemArquivos(const QString&) override {}
  void SetStrFalar(const QString&) override {}
  void Falar() override {}
  QString extensao, separadores, player;
};

TEST_F(DataModule, DrawerPrinterAndSpeechAreSetUpAtCreation)
{
  auto impressora = std::make_shared<ImpressoraGaveta>();
  auto fala = std::make_shared<FalaTeste>();
  // The module asks these factories for its devices while it is being created, so they must be in
  // place before it exists. They return the test's own objects, which lets the test look at what
  // was set on them.
  bv::ganchos::NewPosPrinter = [&] { return impressora; };
  bv::ganchos::NewFala = [&] { return fala; };
  {
    // The module lives only inside this block. The test shares ownership of both devices, so the
    // settings can still be read after the module is gone.
    TDM1 dm;
    EXPECT_EQ(dm.ImpPOSGav, impressora);
    EXPECT_EQ(dm.falar, fala);
  }
  // The factories are global and hold references to local variables of this test. They are cleared
  // before those variables end, or the next module created would call into dead ones.
  bv::ganchos::NewPosPrinter = nullptr;
  bv::ganchos::NewFala = nullptr;
  // These are the module's choices for the drawer printer: bar codes without their text and with
  // sizes of 0, QR codes of type 2 with modules of 4, no lines between receipts and no paper cut.
  EXPECT_FALSE(impressora->barras.MostrarCodigo);
  EXPECT_EQ(impressora->barras.LarguraLinha, 0);
  EXPECT_EQ(impressora->barras.Altura, 0);
  EXPECT_EQ(impressora->barras.Margem, 0);
  EXPECT_EQ(impressora->qr.Tipo, 2);
  EXPECT_EQ(impressora->qr.LarguraModulo, 4);
  EXPECT_EQ(impressora->qr.ErrorLevel, 0);
  EXPECT_EQ(impressora->linhas, 0);
  EXPECT_FALSE(impressora->corta);
  EXPECT_EQ(fala->extensao, ".wav");
  EXPECT_EQ(fala->separadores, " ,;|");
  EXPECT_EQ(fala->player, "play");
}

// The scale's handler is tested through the fake: LePeso raises the event, and the module's
// handler updates its two weight fields.
TEST_F(DataModule, DevicesEvents)
{
  auto balanca = std::make_shared<BalancaTeste>();
  bv::ganchos::NewBalanca = [&] { return balanca; };
  {
    TDM1 dm;
    ASSERT_EQ(dm.balancacaixa, balanca);
    // The module gives the scale this port at creation, before any configuration has been read
    // from the database.
    EXPECT_EQ(balanca->porta, QStringLiteral("COM1"));
    EXPECT_EQ(dm.ImpPOSGav, nullptr); // no printer component registered
    // Both fields start at 9, which neither reading uses, so a field the handler did not write
    // would be noticed.
    dm.PesoLido = dm.UltimoPesolido = 9;
    balanca->pesoEvento = 0; // a reading of 0 sets both weights too
    balanca->ultimo = 0.25;
    // PesoLido takes the weight passed by the event, here 0, and UltimoPesolido takes the one the
    // scale reports as its last, here 0.25. A zero reading is thus stored like any other and does
    // not keep the previous weight. The fake ignores the 2000.
    balanca->LePeso(2000);
    EXPECT_EQ(dm.PesoLido, 0.0);
    EXPECT_EQ(dm.UltimoPesolido, 0.25);
    balanca->pesoEvento = 1.234;
    balanca->ultimo = 1.234;
    balanca->LePeso(2000);
    // The numbers are copied and not calculated with, so an exact comparison of floating-point
    // values holds.
    EXPECT_EQ(dm.PesoLido, 1.234);
    EXPECT_EQ(dm.UltimoPesolido, 1.234);
  }
  bv::ganchos::NewBalanca = nullptr;
}

// Moving through the list of sales reloads the items, payments and imported table of the current
// sale, but only while a viewer has registered its callback. The two sales are made opposites: one
// has items and no table, the other a table and no items.
TEST_F(DataModule, SalesViewerDetailsFollowTheList)
{
  TDM1 dm;
  Conecta(dm);
  Semeia(dm);
  dm.GetConn()->ExecSQL(QStringLiteral(
      "insert into venda (codvenda, codmodeloserie, codcaixa, dataemisao) values (20, 1, 5, current_date);"
      "insert into mesa (codmesa, nome) values (1, 'Mesa 1');"
      "insert into pedido (codpedido, codmesa, codvenda) values (7, 1, 20);"
      "insert into pgtomovimentoecf (codvenda, formapagamento, valorpago, troco) values (10, 'Dinheiro', 30, "
      "2.5), (20, 'PIX', 12, 0);"
      // One day of their own, so that a midnight during the test cannot split the two sales.
      "update venda set dataemisao = date '2024-05-10' where codvenda in (10, 20)"));
  // The same day serves as both ends of the period, so the filter must include its two limits for
  // the sales to appear.
  const TDate dia = bv::EncodeDate(2024, 5, 10);
  // Closes and reopens the list with all four parameters. The index on codvenda puts sale 10
  // before sale 20, which the moves below rely on.
  auto abre = [&] {
    dm.QListaVendas.Close();
    dm.QListaVendas.ParamByName(QStringLiteral("codmodeloserie")).SetAsInteger(1);
    dm.QListaVendas.ParamByName(QStringLiteral("codcaixa")).SetAsInteger(5);
    dm.QListaVendas.ParamByName(QStringLiteral("d1")).SetAsDate(dia);
    dm.QListaVendas.ParamByName(QStringLiteral("d2")).SetAsDate(dia);
    dm.QListaVendas.SetIndexFieldNames(QStringLiteral("codvenda"));
    dm.QListaVendas.Open();
  };
  // The viewer is not open: moving through the list reopens nothing.
  abre();
  dm.QListaVendas.Next();
  EXPECT_FALSE(dm.QListaVendasProdutos.Active());
  EXPECT_FALSE(dm.QMesaImportada.Active());

  // Records each value passed to the callback. Setting the callback is what tells the module that
  // the viewer is open.
  std::vector<bool> caixa;
  dm.ExibeMesaImportada = [&](bool v) { caixa.push_back(v); };
  // The list is opened again because the first opening happened without the callback and loaded no
  // details.
  abre();
  dm.QListaVendas.First();
  ASSERT_EQ(dm.QListaVendas.FieldByName(QStringLiteral("codvenda")).AsInteger(), 10);
  EXPECT_TRUE(dm.QListaVendasProdutos.Active());
  // The three items include the cancelled one, as the viewer shows a sale complete.
  EXPECT_EQ(dm.QListaVendasProdutos.RecordCount(), 3);
  EXPECT_EQ(dm.QListaVendasPagamentos.RecordCount(), 1);
  ASSERT_FALSE(caixa.empty());
  // The callback may run more than once as the list opens and moves to its first row. Only the
  // last value is what the screen would show.
  EXPECT_FALSE(caixa.back()); // no imported table
  dm.QListaVendas.Next();
  ASSERT_EQ(dm.QListaVendas.FieldByName(QStringLiteral("codvenda")).AsInteger(), 20);
  // Order 7 links sale 20 to table 1, so the flag turns true as soon as the list reaches that
  // sale.
  EXPECT_TRUE(caixa.back());
  // Sale 20 has no items. A count of 0 shows that the details were read again for the new sale and
  // that the three rows of sale 10 did not stay.
  EXPECT_EQ(dm.QListaVendasProdutos.RecordCount(), 0);
  ASSERT_EQ(dm.QListaVendasPagamentos.RecordCount(), 1);
  EXPECT_EQ(dm.QListaVendasPagamentos.FieldByName(QStringLiteral("formapagamento")).AsString(), QStringLiteral("PIX"));
  EXPECT_EQ(dm.QMesaImportada.FieldByName(QStringLiteral("nome")).AsString(), QStringLiteral("Mesa 1"));
}

} // namespace

} // namespace test_dm1
