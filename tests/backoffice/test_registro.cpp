// A register over the neighbourhoods table: insert, edit, browse and delete with their history rows
// written in the same transaction, the mandatory and duplicate checks, and the key sequence set to the
// highest key after a cancelled insert.
#include "backoffice/UFuncoesFormulariosPadrao.h"
#include "backoffice/cFuncoesModuloOrdenacao.h"
#include "support/bvTestBanco.h"
#include "support/bvTestFalhaBanco.h"
#include "support/bvTestPresenter.h"

#include <QRegularExpression>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

namespace test_registro {

using namespace bv::retaguarda;
namespace banco = bvtest::banco;

TDescricaoCadastro Bairro()
{
  TDescricaoCadastro d;
  d.Modulo = QStringLiteral("Bairro");
  d.Tabela = QStringLiteral("bairro");
  d.Chave = QStringLiteral("codbairro");
  d.SqlEdicao =
      QStringLiteral("select b.codbairro, b.nome, b.taxa from bairro b where b.codbairro = :codbairro");
  d.Rotulos = {{QStringLiteral("codbairro"), QStringLiteral("Código")},
               {QStringLiteral("nome"), QStringLiteral("Nome")},
               {QStringLiteral("taxa"), QStringLiteral("Taxa")}};
  return d;
}

class Registro : public ::testing::Test {
protected:
  void SetUp() override
  {
    banco::Exec("delete from historicoregistro; delete from bairro");
    banco::Exec(
        "insert into funcionario (codfuncionario, nome) values (901, 'Ana Caixa') on conflict do nothing");
    ctx.Conexao = &banco::Conexao();
    ctx.Funcionario = {901, QStringLiteral("Ana Caixa"), false};
    anterior = bv::ui::SetPresenter(presenter);
  }
  void TearDown() override { bv::ui::SetPresenter(anterior); }

  int64_t Historicos(const QString& tipo)
  {
    return banco::Numero(
        "select count(*) from historicoregistro where modulo = 'Bairro' and tipoalteracao = '" + tipo + "'");
  }
  QStringList Mensagens() const
  {
    QStringList r;
    for (const auto& p : presenter->vistos)
      r << p.Texto;
    return r;
  }

  TContextoRetaguarda ctx;
  std::shared_ptr<bvtest::PresenterTeste> presenter = std::make_shared<bvtest::PresenterTeste>();
  std::shared_ptr<bv::ui::Presenter> anterior;
};

TEST_F(Registro, InsertEditAndDeleteEachWriteOneHistoryRowWithTheirChanges)
{
  TCadastroPadrao r(ctx, Bairro());
  r.Novo();
  const int32_t cod = r.Codigo();
  ASSERT_GT(cod, 0) << "the key comes from the sequence as the row is appended";
  r.Tabela.FieldByName("nome").SetAsString("Centro");
  r.Tabela.FieldByName("taxa").SetAsFloat(5);
  ASSERT_TRUE(r.Grava());
  EXPECT_FALSE(r.Inserindo());
  EXPECT_EQ(banco::Texto(QStringLiteral("select nome from bairro where codbairro = :cod"), {{"cod", cod}}),
            "Centro");
  EXPECT_EQ(Historicos("Inserção"), 1);
  const QString ins =
      banco::Texto("select informacoes from historicoregistro where tipoalteracao = 'Inserção'");
  // The header: who, when (day and second), module, table, key and sub-record, then an empty line.
  const QString cabecalho = QRegularExpression::escape("Nome Funcionario.......: Ana Caixa\r\nData / Hora Alteração..: ") +
                            QStringLiteral("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d") +
                            QRegularExpression::escape("\r\nModulo.................: Bairro\r\nTabela Banco...........: bairro\r\n"
                                                       "Codigo.................: " + QString::number(cod) +
                                                       "\r\nsequência..............: 0\r\n\r\n**********");
  EXPECT_TRUE(QRegularExpression(QLatin1Char('^') + cabecalho).match(ins).hasMatch()) << ins.toStdString();
  EXPECT_TRUE(ins.contains("********** Registro Inserido **********\r\nCampo..: Código\r\n"));
  EXPECT_TRUE(ins.contains("Campo..: Nome\r\n.......: Centro\r\n-----------------------------\r\n"));
  EXPECT_EQ(banco::Numero("select codfuncionario from historicoregistro"), 901);

  // Browsing after the save; typing edits again. An edit that changes nothing writes no history.
  r.Tabela.Edit();
  ASSERT_TRUE(r.Grava());
  EXPECT_EQ(Historicos("Alteração"), 0);
  r.Tabela.Edit();
  r.Tabela.FieldByName("nome").SetAsString("Centro Velho");
  ASSERT_TRUE(r.Grava());
  EXPECT_EQ(Historicos("Alteração"), 1);
  const QString alt =
      banco::Texto("select informacoes from historicoregistro where tipoalteracao = 'Alteração'");
  EXPECT_TRUE(alt.contains("Campo......: Nome\r\n-Anterior..: Centro\r\n-Novo......: Centro Velho\r\n"))
      << alt.toStdString();
  EXPECT_FALSE(alt.contains("Taxa"));

  // Re-opened from the list for editing.
  ASSERT_TRUE(r.Alterar(cod));
  r.Tabela.FieldByName("taxa").SetAsFloat(7.5);
  ASSERT_TRUE(r.Grava());
  EXPECT_EQ(Historicos("Alteração"), 2);
  // A null given the empty text is a change, though both read as nothing.
  banco::Exec(QStringLiteral("update bairro set nome = null where codbairro = :cod"), {{"cod", cod}});
  ASSERT_TRUE(r.Alterar(cod));
  r.Tabela.FieldByName("nome").SetAsString(QString(""));
  ASSERT_TRUE(r.Grava());
  EXPECT_EQ(Historicos("Alteração"), 3);
  EXPECT_TRUE(banco::Texto("select informacoes from historicoregistro where tipoalteracao = 'Alteração' "
                           "order by codhistoricoregistro desc limit 1")
                  .contains("Campo......: Nome\r\n-Anterior..: \r\n-Novo......: \r\n"));

  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  ASSERT_TRUE(r.Exclui(cod));
  EXPECT_EQ(banco::Numero("select count(*) from bairro"), 0);
  EXPECT_EQ(Historicos("Exclusão"), 1);
  EXPECT_TRUE(banco::Texto("select informacoes from historicoregistro where tipoalteracao = 'Exclusão'")
                  .contains("********** REGISTRO EXCLUÍDO **********\r\nCampo..: Código\r\n"));
  EXPECT_FALSE(r.Alterar(cod));
  EXPECT_EQ(Mensagens().last(), "Não Existe Informação A Ser Alterada!");
}

// The history text of each kind whole, line by line (the clock's line aside): every field of an insertion
// or deletion with its value, a null as nothing, and of an alteration only the changed fields, a null
// against a value counting as a change.
// The history's kind of change takes 50 characters; module, table and kind default to empty.
TEST_F(Registro, TheHistoryColumnsTakeTheirSizesAndDefaults)
{
  EXPECT_EQ(banco::Texto("select string_agg(column_name || ' ' || coalesce(character_maximum_length::text, '-') || ' ' || "
                         "coalesce(column_default, '-'), ', ' order by column_name) from information_schema.columns "
                         "where table_name = 'historicoregistro' and column_name in ('modulo', 'tabelabanco', "
                         "'tipoalteracao')"),
            "modulo 100 ''::character varying, tabelabanco 100 ''::character varying, "
            "tipoalteracao 50 ''::character varying");
}

// The history is indexed on each column it is sought by, one index a column.
TEST_F(Registro, TheHistoryHasAnIndexOnEachColumnItIsSoughtBy)
{
  EXPECT_EQ(banco::Texto("select string_agg(a.attname, ',' order by a.attname) from pg_index i "
                         "join pg_class c on c.oid = i.indrelid "
                         "join pg_attribute a on a.attrelid = c.oid and a.attnum = i.indkey[0] "
                         "where c.relname = 'historicoregistro' and i.indnatts = 1 and not i.indisprimary"),
            "codfuncionario,codregistro,modulo,sequenciaregistro,tabelabanco,tipoalteracao");
}

// A change of the history names an employee on file: a row of an unknown employee is refused.
TEST_F(Registro, AHistoryRowNamesAnEmployeeOnFile)
{
  const QString insere = QStringLiteral(
      "insert into historicoregistro (codfuncionario, datahora, modulo, tabelabanco, codregistro, "
      "sequenciaregistro, informacoes, tipoalteracao) values (%1, now(), 'Bairro', 'bairro', 1, 0, 'x', 'Inserção')");
  banco::Exec("delete from funcionario where codfuncionario = 999901");
  EXPECT_ANY_THROW(banco::Exec(insere.arg(999901)));
  EXPECT_NO_THROW(banco::Exec(insere.arg(901)));
  EXPECT_EQ(banco::Numero("select count(*) from historicoregistro"), 1);
}

TEST_F(Registro, EachKindsHistoryTextIsWrittenWhole)
{
  // Each row is dated by the local clock as it is written: between the second before and the one after.
  const auto instante = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); };
  const QString antes = instante(QDateTime::currentDateTime());
  TCadastroPadrao r(ctx, Bairro());
  r.Novo();
  const int32_t cod = r.Codigo();
  r.Tabela.FieldByName("nome").SetAsString("Centro");
  for (int outro : {3, -1})
    r.GravaHistoricoRegistro(outro);
  EXPECT_EQ(banco::Numero("select count(*) from historicoregistro"), 0) << "a kind other than the three";
  ASSERT_TRUE(r.Grava());
  r.Tabela.Edit();
  r.Tabela.FieldByName("nome").SetAsString("Centro Velho");
  r.Tabela.FieldByName("taxa").SetAsFloat(7.5);
  ASSERT_TRUE(r.Grava());
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  ASSERT_TRUE(r.Exclui(cod));
  const QString depois = instante(QDateTime::currentDateTime().addSecs(1));

  const QString c = QString::number(cod);
  const QString cabecalho = "Nome Funcionario.......: Ana Caixa\r\nData / Hora Alteração..: @\r\n"
                            "Modulo.................: Bairro\r\nTabela Banco...........: bairro\r\n"
                            "Codigo.................: " + c + "\r\nsequência..............: 0\r\n\r\n";
  const struct {
    const char* tipo;
    QString corpo;
  } casos[] = {
      {"Inserção", "********** Registro Inserido **********\r\nCampo..: Código\r\n.......: " + c +
                       "\r\n-----------------------------\r\nCampo..: Nome\r\n.......: Centro\r\n"
                       "-----------------------------\r\nCampo..: Taxa\r\n.......: \r\n"
                       "-----------------------------\r\n"},
      {"Alteração", "---------- Informações Alteradas ----------\r\n\r\nCampo......: Nome\r\n-Anterior..: Centro\r\n"
                    "-Novo......: Centro Velho\r\n-----------------------------\r\nCampo......: Taxa\r\n"
                    "-Anterior..: \r\n-Novo......: 7,5\r\n-----------------------------\r\n"},
      {"Exclusão", "********** REGISTRO EXCLUÍDO **********\r\nCampo..: Código\r\n.......: " + c +
                       "\r\n-----------------------------\r\nCampo..: Nome\r\n.......: Centro Velho\r\n"
                       "-----------------------------\r\nCampo..: Taxa\r\n.......: 7,5\r\n"
                       "-----------------------------\r\n"},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.tipo);
    QString texto = banco::Texto(QStringLiteral("select informacoes from historicoregistro where tipoalteracao = :t"),
                                 {{"t", QString::fromUtf8(k.tipo)}});
    texto.replace(QRegularExpression(QStringLiteral("(?<=Alteração\\.\\.: )\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d")),
                  QStringLiteral("@"));
    EXPECT_EQ(texto, cabecalho + k.corpo);
    EXPECT_EQ(banco::Numero(QStringLiteral("select count(*) from historicoregistro where tipoalteracao = :t and "
                                           "codfuncionario = 901 and modulo = 'Bairro' and tabelabanco = 'bairro' "
                                           "and codregistro = :c and sequenciaregistro = 0 and datahora between "
                                           "cast(:antes as timestamp) and cast(:depois as timestamp)"),
                            {{"t", QString::fromUtf8(k.tipo)}, {"c", cod}, {"antes", antes}, {"depois", depois}}),
              1);
  }
}

// A plain blob column has no place in the history: an insertion lists the other fields, and a change of the
// blob alone is saved without a history row.
TEST_F(Registro, ABlobFieldIsLeftOutOfTheHistory)
{
  banco::Exec("delete from configuracaoformulariolistas; delete from configuracaoformulario");
  const int pai = int(banco::Numero("insert into configuracaoformulario (codfuncionario, formulario) values "
                                    "(901, 'FTeste') returning codconfiguracaoformulario"));
  TDescricaoCadastro d;
  d.Modulo = QStringLiteral("Layout");
  d.Tabela = QStringLiteral("configuracaoformulariolistas");
  d.Chave = QStringLiteral("configuracaoformulariolistas");
  d.SqlEdicao = QStringLiteral("select l.configuracaoformulariolistas, l.codconfiguracaoformulario, l.nomelista, "
                               "l.lista from configuracaoformulariolistas l where l.configuracaoformulariolistas = "
                               ":configuracaoformulariolistas");
  TCadastroPadrao r(ctx, d);
  r.Novo();
  r.Tabela.FieldByName("codconfiguracaoformulario").SetAsInteger(pai);
  r.Tabela.FieldByName("nomelista").SetAsString("DGLista");
  r.Tabela.FieldByName("lista").SetAsBytes(QByteArray("\x01\x02", 2));
  ASSERT_TRUE(r.Grava());
  const QString ins = banco::Texto("select informacoes from historicoregistro where modulo = 'Layout'");
  EXPECT_TRUE(ins.contains("Campo..: nomelista\r\n.......: DGLista\r\n")) << ins.toStdString();
  EXPECT_FALSE(ins.contains("Campo..: lista\r\n")) << ins.toStdString();

  ASSERT_TRUE(r.Alterar(r.Codigo()));
  r.Tabela.FieldByName("lista").SetAsBytes(QByteArray("\x03", 1));
  ASSERT_TRUE(r.Grava());
  EXPECT_EQ(banco::Numero("select count(*) from historicoregistro where modulo = 'Layout'"), 1);
  EXPECT_EQ(banco::Texto("select encode(lista, 'hex') from configuracaoformulariolistas"), "03")
      << "the change itself is saved";
}

// A memo column is listed with an insertion only: an alteration or a deletion leaves it out, and a change of
// the memo alone is saved without a history row.
TEST_F(Registro, AMemoFieldIsListedOnlyWhenTheRowIsInserted)
{
  banco::Exec("create table if not exists registro_memo (codigo serial primary key, nome varchar(40), obs text); "
              "delete from registro_memo");
  TDescricaoCadastro d;
  d.Modulo = QStringLiteral("Memo");
  d.Tabela = QStringLiteral("registro_memo");
  d.Chave = QStringLiteral("codigo");
  d.SqlEdicao = QStringLiteral("select m.codigo, m.nome, m.obs from registro_memo m where m.codigo = :codigo");
  TCadastroPadrao r(ctx, d);
  r.Novo();
  r.Tabela.FieldByName("nome").SetAsString("Ana");
  r.Tabela.FieldByName("obs").SetAsString("primeira");
  ASSERT_TRUE(r.Grava());
  const auto texto = [](const char* tipo) {
    return banco::Texto(QStringLiteral("select informacoes from historicoregistro where modulo = 'Memo' and "
                                       "tipoalteracao = :t order by codhistoricoregistro desc limit 1"),
                        {{"t", QString::fromUtf8(tipo)}});
  };
  EXPECT_TRUE(texto("Inserção").contains("Campo..: obs\r\n.......: primeira\r\n")) << texto("Inserção").toStdString();

  ASSERT_TRUE(r.Alterar(r.Codigo()));
  r.Tabela.FieldByName("obs").SetAsString("segunda");
  ASSERT_TRUE(r.Grava());
  EXPECT_EQ(banco::Numero("select count(*) from historicoregistro where modulo = 'Memo'"), 1);
  EXPECT_EQ(banco::Texto("select obs from registro_memo"), "segunda") << "the change itself is saved";

  ASSERT_TRUE(r.Alterar(r.Codigo()));
  r.Tabela.FieldByName("nome").SetAsString("Bia");
  r.Tabela.FieldByName("obs").SetAsString("terceira");
  ASSERT_TRUE(r.Grava());
  const QString alt = texto("Alteração");
  EXPECT_TRUE(alt.contains("Campo......: nome\r\n-Anterior..: Ana\r\n-Novo......: Bia\r\n")) << alt.toStdString();
  EXPECT_FALSE(alt.contains("obs")) << alt.toStdString();

  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  ASSERT_TRUE(r.Exclui(r.Codigo()));
  const QString exc = texto("Exclusão");
  EXPECT_TRUE(exc.contains("Campo..: nome\r\n.......: Bia\r\n")) << exc.toStdString();
  EXPECT_FALSE(exc.contains("obs")) << exc.toStdString();
}

// A row already in the calling list, saved from its window: the list is read again and shows the new values.
TEST_F(Registro, AnEditSavedFromTheWindowIsReadAgainIntoTheCallingList)
{
  banco::Exec("insert into bairro (codbairro, nome) values (9001, 'Centro'), (9002, 'Batel')");
  bv::db::Query lista(ctx.Conexao);
  lista.SetSQL("select b.codbairro, b.nome from bairro b order by b.codbairro");
  lista.Open();
  TCadastroPadrao r(ctx, Bairro());
  ASSERT_TRUE(r.Alterar(9002));
  r.Tabela.FieldByName("nome").SetAsString("Batel Novo");
  ASSERT_TRUE(GravaRegistro(r, &lista));
  EXPECT_EQ(lista.FieldByName("codbairro").AsInteger(), 9002);
  EXPECT_EQ(lista.FieldByName("nome").AsString(), "Batel Novo");
}

TEST_F(Registro, TheWindowsSaveReadsTheCallingListAgainOnTheSavedRowAndItsCancelIsConfirmed)
{
  banco::Exec("insert into bairro (codbairro, nome) values (9001, 'Centro')");
  bv::db::Query lista(ctx.Conexao);
  lista.SetSQL("select b.codbairro, b.nome from bairro b order by b.nome desc");
  lista.Open();
  TCadastroPadrao r(ctx, Bairro());
  r.Novo();
  r.Tabela.FieldByName("nome").SetAsString("Agua Verde");
  ASSERT_TRUE(GravaRegistro(r, &lista));
  EXPECT_EQ(lista.RecordCount(), 2);
  EXPECT_EQ(lista.FieldByName("codbairro").AsInteger(), r.Codigo());
  EXPECT_EQ(Historicos("Inserção"), 1);

  EXPECT_EQ(lista.RecNo(), 2);

  // A refused save leaves the list where it stood.
  lista.First();
  r.Tabela.Edit();
  r.Tabela.FieldByName("nome").SetAsString(QString(300, 'x'));
  EXPECT_FALSE(GravaRegistro(r, &lista));
  EXPECT_EQ(lista.FieldByName("nome").AsString(), "Centro");

  CancelaRegistro(r);
  EXPECT_EQ(Mensagens().last(), "Operação Cancelada Com Sucesso!");
  EXPECT_EQ(banco::Texto("select nome from bairro where codbairro = :cod", {{"cod", r.Codigo()}}), "Agua Verde");
}

TEST_F(Registro, AFailedSaveLeavesNeitherTheRowNorItsHistoryAndStaysPending)
{
  TCadastroPadrao r(ctx, Bairro());
  r.Novo();
  r.Tabela.FieldByName("nome").SetAsString(QString(150, 'x')); // the column holds 100
  EXPECT_FALSE(r.Grava());
  EXPECT_EQ(banco::Numero("select count(*) from bairro"), 0);
  EXPECT_EQ(banco::Numero("select count(*) from historicoregistro"), 0);
  EXPECT_TRUE(r.Inserindo()) << "the insert is still pending";
  EXPECT_EQ(Mensagens().last(), "Não Foi Possível Gravar o Registro!");

  r.Tabela.FieldByName("nome").SetAsString("Jardim");
  ASSERT_TRUE(r.Grava());
  EXPECT_EQ(banco::Numero("select count(*) from bairro"), 1);
  EXPECT_EQ(Historicos("Inserção"), 1) << "one row for the one insert, kept as an insertion";
  EXPECT_EQ(Historicos("Alteração"), 0);
}

// The history row refused: the save is logged under "Gravar", the row itself is not written and its insert
// or edit stays pending.
TEST_F(Registro, ARefusedHistoryRowKeepsTheRowFromTheTable)
{
  banco::Exec("insert into bairro (codbairro, nome) values (70, 'Centro')");
  const struct {
    const char* caso;
    std::function<void(TCadastroPadrao&)> prepara;
  } casos[] = {
      {"insert",
       [](TCadastroPadrao& r) {
         r.Novo();
         r.Tabela.FieldByName("nome").SetAsString("Jardim");
       }},
      {"edit",
       [](TCadastroPadrao& r) {
         ASSERT_TRUE(r.Alterar(70));
         r.Tabela.FieldByName("nome").SetAsString("Centro Velho");
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    TCadastroPadrao r(ctx, Bairro());
    c.prepara(r);
    const QString antes = bvtest::LogDeErros();
    {
      const auto falha = bvtest::FalhaBanco::NaInsercao(QStringLiteral("historicoregistro"), QStringLiteral("23514"));
      EXPECT_FALSE(r.Grava());
    }
    const QString novo = bvtest::LogDeErros().mid(antes.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Tabela      : bairro\r\n"))) << novo.toStdString();
    EXPECT_TRUE(novo.contains(QStringLiteral("Função      : Gravar\r\n"))) << novo.toStdString();
    EXPECT_EQ(banco::Texto("select string_agg(nome, ',' order by codbairro) from bairro"), "Centro");
    EXPECT_EQ(banco::Numero("select count(*) from historicoregistro"), 0);
    EXPECT_TRUE(r.Editando()) << "still pending";
    r.Cancela();
  }
}

// A failed save and a refused deletion are logged under the module and its own routine names: the saved
// orderings' "OrdenacaoGravar" and "OrdenacaoExcluir", their sort fields' "Campos_OrdenacaoGravar" and
// "Campos_OrdenacaoExcluir" (each with its own deletion message), a register without names of its own "Gravar".
TEST_F(Registro, FailuresAreLoggedUnderTheModulesRoutineNames)
{
  // An ordering that still has a sort field: the database refuses its deletion.
  banco::Exec("delete from ordenacaocampo; delete from ordenacao; insert into ordenacao (codordenacao, modulo, "
              "nomeordenacao) values (1, 'Bairro', 'Padrão'); insert into ordenacaocampo (codordenacaocampo, "
              "codordenacao, campo, decrescente, posicao) values (11, 1, 'nome', false, 1)");
  const struct {
    TDescricaoCadastro d;
    const char* campo;
    int32_t usado; // a row whose deletion the database refuses; 0: none
    const char* gravar;
    const char* excluir;
    const char* falhaExclusao;
    bool forcada; // the deletion refused by a forced failure, not by a row that refers to it
  } casos[] = {{DescricaoOrdenacao(), "nomeordenacao", 1, "OrdenacaoGravar", "OrdenacaoExcluir",
                "Não Foi Possível Excluir o Registro Selecionado!", false},
               {DescricaoCampos_Ordenacao(), "campo", 11, "Campos_OrdenacaoGravar", "Campos_OrdenacaoExcluir",
                "Não Foi Possível Excluir O Registro Selecionado!", true},
               {Bairro(), "nome", 0, "Gravar", "Excluir", "", false}};
  presenter->respostas["Deseja Excluir O Registro Selecionado?"] = true;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.gravar);
    TCadastroPadrao r(ctx, c.d);
    r.Novo();
    r.Tabela.FieldByName(QString::fromLatin1(c.campo)).SetAsString(QStringLiteral("Nova"));
    QString antes = bvtest::LogDeErros();
    {
      const auto falha = bvtest::FalhaBanco::NaInsercao(c.d.Tabela, QStringLiteral("23514"));
      EXPECT_FALSE(r.Grava());
    }
    QString novo = bvtest::LogDeErros().mid(antes.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : ") + c.d.Modulo + QStringLiteral("\r\nTabela      : ") +
                              c.d.Tabela + QStringLiteral("\r\n")))
        << novo.toStdString();
    EXPECT_TRUE(novo.contains(QStringLiteral("Função      : ") + QLatin1String(c.gravar) + QStringLiteral("\r\n")))
        << novo.toStdString();
    r.Cancela();
    if (c.usado == 0) continue;
    antes = bvtest::LogDeErros();
    std::optional<bvtest::FalhaBanco> falha;
    if (c.forcada) falha.emplace(bvtest::FalhaBanco::NaExclusao(c.d.Tabela, QStringLiteral("23503")));
    EXPECT_FALSE(r.Exclui(c.usado));
    falha.reset();
    novo = bvtest::LogDeErros().mid(antes.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Função      : ") + QLatin1String(c.excluir) + QStringLiteral("\r\n")))
        << novo.toStdString();
    EXPECT_EQ(Mensagens().last(), QString::fromUtf8(c.falhaExclusao));
  }
}

TEST_F(Registro, MandatoryAndDuplicateChecksRefuseWithTheirMessages)
{
  banco::Exec("insert into bairro (codbairro, nome) values (50, 'Vila D''Ouro')");
  TCadastroPadrao r(ctx, Bairro());

  // Browsing: Confirm does nothing and says nothing.
  r.Abre(50);
  std::vector<TCampoVerificado> campos{{"nome", "Nome", "", true, true}, {"taxa", "", "", true, false}};
  EXPECT_EQ(r.VerificaCamposObrigatorios(campos), -2);
  EXPECT_TRUE(presenter->vistos.empty());

  r.Novo();
  EXPECT_EQ(r.VerificaCamposObrigatorios(campos), 0);
  EXPECT_EQ(Mensagens().last(), "Nome Não Informado");
  campos[0].Texto = "   ";
  EXPECT_EQ(r.VerificaCamposObrigatorios(campos), 1) << "blanks fill a field";
  EXPECT_EQ(Mensagens().last(), "Verifique Os Campos Em Negrito!");
  campos[1].Texto = "1";
  EXPECT_EQ(r.VerificaCamposObrigatorios(campos), -1);

  // An empty value is not sought: another row without a name refuses nothing.
  banco::Exec("insert into bairro (codbairro, nome) values (51, '')");
  r.Tabela.FieldByName("nome").SetAsString("");
  campos[0].Texto = "";
  presenter->vistos.clear();
  EXPECT_EQ(r.VerificaRegistroExistente(campos), -1);
  EXPECT_TRUE(presenter->vistos.empty());

  // The same name in other letters, apostrophe included, is a duplicate; the row itself is not.
  r.Tabela.FieldByName("nome").SetAsString("vila d'ouro");
  campos[0].Texto = "vila d'ouro";
  EXPECT_EQ(r.VerificaRegistroExistente(campos), 0);
  EXPECT_EQ(Mensagens().last(), "Nome vila d'ouro já Informado no Código 50");
  r.Tabela.FieldByName("nome").SetAsString("Vila Nova");
  campos[0].Texto = "Vila Nova";
  EXPECT_EQ(r.VerificaRegistroExistente(campos), -1);
  ASSERT_TRUE(r.Alterar(50));
  EXPECT_TRUE(r.TestaCampoDuplicado("nome"));
  // A row of a higher key holding the name counts too.
  banco::Exec("insert into bairro (codbairro, nome) values (60, 'Batel')");
  r.Tabela.FieldByName("nome").SetAsString("BATEL");
  EXPECT_FALSE(r.TestaCampoDuplicado("nome"));
  EXPECT_EQ(Mensagens().last(), "Nome BATEL já Informado no Código 60");
  EXPECT_THROW(r.TestaCampoDuplicado("nome\"; drop table bairro; --"), std::exception);

  // A check that fails refuses the value, logged under the unit, the table and the routine that failed: the
  // search itself, or the walk over the controls (a control bound to no field of the row).
  const struct {
    const char* funcao;
    std::function<bool()> verifica;
  } falhas[] = {
      {"TestaCampoDuplicado",
       [&] {
         const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("bairro"), QStringLiteral("table"));
         return r.TestaCampoDuplicado("nome");
       }},
      {"VerificaRegistroExistente",
       [&] { return r.VerificaRegistroExistente({{"semcampo", "Sem Campo", "x", false, true}}) == -1; }},
  };
  for (const auto& f : falhas) {
    SCOPED_TRACE(f.funcao);
    presenter->vistos.clear();
    const QString antes = bvtest::LogDeErros();
    EXPECT_FALSE(f.verifica());
    const QString novo = bvtest::LogDeErros().mid(antes.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : FuncoesFormularioPadrao\r\nTabela      : bairro\r\n"
                                             "Função      : ") +
                              QLatin1String(f.funcao) + QStringLiteral("\r\n")))
        << novo.toStdString();
    EXPECT_EQ(Mensagens().last(), QStringLiteral("Não Foi Possível Verificar o Registro!"));
  }
}

// A number is sought by its value, not as text: the same fee on another row is a duplicate, another fee is not.
TEST_F(Registro, ANumberIsSoughtByItsValue)
{
  banco::Exec("insert into bairro (codbairro, nome, taxa) values (50, 'Batel', 3.5)");
  const struct {
    double taxa;
    int resultado;
  } casos[] = {{3.5, 0}, {3.25, -1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.taxa);
    presenter->vistos.clear();
    TCadastroPadrao r(ctx, Bairro());
    r.Novo();
    r.Tabela.FieldByName("taxa").SetAsFloat(c.taxa);
    const std::vector<TCampoVerificado> campos{
        {"taxa", "Taxa", r.Tabela.FieldByName("taxa").AsString(), true, true}};
    EXPECT_EQ(r.VerificaRegistroExistente(campos), c.resultado);
    if (c.resultado == 0)
      EXPECT_EQ(Mensagens().last(), "Taxa 3.5 já Informado no Código 50");
    else
      EXPECT_TRUE(presenter->vistos.empty()) << Mensagens().join('|').toStdString();
    r.Cancela();
  }
}

// A value checked within a scope is refused only among the rows of the same scope (a sort field within its
// ordering); without a scope, among every row of the table.
TEST_F(Registro, ADuplicateIsSoughtWithinItsScopeOrInTheWholeTable)
{
  banco::Exec("delete from ordenacaocampo; delete from ordenacao; insert into ordenacao (codordenacao, modulo, "
              "nomeordenacao) values (1, 'Bairro', 'Padrão'), (2, 'Bairro', 'Outra'); insert into ordenacaocampo "
              "(codordenacaocampo, codordenacao, campo, decrescente, posicao) values (11, 1, 'nome', false, 1)");
  const struct {
    const char* nome;
    int32_t pai;
    const char* escopo;
    int resultado;
  } casos[] = {
      {"another ordering, within it", 2, "codordenacao", -1},
      {"the same ordering", 1, "codordenacao", 0},
      {"another ordering, no scope", 2, "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    presenter->vistos.clear();
    TCadastroPadrao r(ctx, DescricaoCampos_Ordenacao());
    r.DefinePai(QStringLiteral("codordenacao"), c.pai);
    r.Novo();
    r.Tabela.FieldByName("campo").SetAsString("NOME");
    const std::vector<TCampoVerificado> campos{{"campo", "Campo", "NOME", true, true}};
    EXPECT_EQ(r.VerificaRegistroExistente(campos, QString::fromLatin1(c.escopo)), c.resultado);
    if (c.resultado == 0)
      EXPECT_EQ(Mensagens().last(), "Campo NOME já Informado no Código 11");
    else
      EXPECT_TRUE(presenter->vistos.empty());
    r.Cancela();
  }
}

TEST_F(Registro, TheKeySequenceNeverMovesBackSoNoKeyIsHandedOutTwice)
{
  banco::Exec("insert into bairro (codbairro, nome) values (10, 'A')");
  banco::Exec("select setval('bairro_codbairro_seq', 10)");
  TCadastroPadrao r(ctx, Bairro()), outra(ctx, Bairro());
  r.Novo();
  EXPECT_EQ(r.Codigo(), 11);
  outra.Novo();
  EXPECT_EQ(outra.Codigo(), 12) << "a second station adding a row at the same time";
  r.Cancela();
  EXPECT_EQ(Mensagens().last(), "Operação Cancelada Com Sucesso!");
  r.Novo();
  EXPECT_EQ(r.Codigo(), 13) << "a cancelled insert's key is not used again, nor the other station's";
  r.Cancela();
  outra.Cancela();

  banco::Exec("insert into bairro (codbairro, nome) values (40, 'B')");
  AtualizaSequencia(ctx.Conexao, "bairro", "codbairro");
  r.Novo();
  EXPECT_EQ(r.Codigo(), 41) << "a key written by hand is caught up with";
  r.Cancela();

  // The highest row deleted: its key and its change history stay its own.
  banco::Exec("delete from bairro where codbairro = 40");
  AtualizaSequencia(ctx.Conexao, "bairro", "codbairro");
  r.Novo();
  EXPECT_EQ(r.Codigo(), 42);
  r.Cancela();
  banco::Exec("delete from bairro");
  AtualizaSequencia(ctx.Conexao, "bairro", "codbairro");
  r.Novo();
  EXPECT_EQ(r.Codigo(), 43) << "an empty table leaves the sequence as it is";
  r.Cancela();
  // A fresh sequence behind the table is raised to the highest key.
  banco::Exec("insert into bairro (codbairro, nome) values (1, 'C'); select setval('bairro_codbairro_seq', 1, false)");
  AtualizaSequencia(ctx.Conexao, "bairro", "codbairro");
  r.Novo();
  EXPECT_EQ(r.Codigo(), 2);
  r.Cancela();
  for (const char* ruim : {"bairro;drop table bairro", "public.bairro", "bairro codbairro"}) {
    SCOPED_TRACE(ruim);
    EXPECT_THROW(AtualizaSequencia(ctx.Conexao, ruim, "codbairro"), std::exception);
    EXPECT_THROW(AtualizaSequencia(ctx.Conexao, "bairro", ruim), std::exception);
  }
  EXPECT_EQ(banco::Numero("select count(*) from information_schema.tables where table_name = 'bairro'"), 1);
}

// A cancelled insert whose key cannot be given back: the failure is logged under the sequence routine and
// the table, and the cancel is still confirmed.
TEST_F(Registro, ACancelWhoseSequenceResetFailsIsLoggedAndStillConfirmed)
{
  TCadastroPadrao r(ctx, Bairro());
  r.Novo();
  const QString antes = bvtest::LogDeErros();
  {
    const auto falha = bvtest::FalhaBanco::SemRelacao(QStringLiteral("bairro_codbairro_seq"), QStringLiteral("sequence"));
    r.Cancela();
  }
  const QString novo = bvtest::LogDeErros().mid(antes.size());
  EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : FuncoesFormularioPadrao\r\n"))) << novo.toStdString();
  EXPECT_TRUE(novo.contains(QStringLiteral("Tabela      : bairro\r\n"))) << novo.toStdString();
  EXPECT_TRUE(novo.contains(QStringLiteral("Função      : AtualizaSequencia\r\n"))) << novo.toStdString();
  EXPECT_EQ(Mensagens().last(), "Operação Cancelada Com Sucesso!");
  EXPECT_FALSE(r.Inserindo());
  EXPECT_EQ(banco::Numero("select count(*) from bairro"), 0);
}

TEST_F(Registro, QuickSearchFiltersTheSortedColumnsOrEveryWordInSomeVisibleColumn)
{
  banco::Exec("insert into bairro (codbairro, nome, taxa) values (1, 'Agua Verde', 5), (2, 'Centro', 3), "
              "(3, 'Verde Vale', 8), (4, 'Vila Agua', 2)");
  bv::db::Query q(ctx.Conexao);
  q.SetSQL("select codbairro, nome, taxa from bairro order by codbairro");
  q.Open();
  const QStringList visiveis{"codbairro", "nome"};
  auto linhas = [&] {
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.FieldByName("codbairro").AsString();
    return r.join(',');
  };

  PesquisaFiltrarLista(q, visiveis, "agua", 0);
  EXPECT_EQ(Mensagens().last(), "Selecione uma Coluna a ser Pesquisada!");
  EXPECT_EQ(presenter->vistos.back().Tipo, TAPressioneESC) << "one button";
  EXPECT_EQ(linhas(), "1,2,3,4");
  q.SetIndexFieldNames("nome DESC");
  PesquisaFiltrarLista(q, visiveis, "AGUA", 0);
  EXPECT_EQ(linhas(), "4,1");
  q.SetIndexFieldNames("codbairro");
  PesquisaFiltrarLista(q, visiveis, "verde agua", 1);
  EXPECT_EQ(linhas(), "1");
  PesquisaFiltrarLista(q, visiveis, "AGUA 4", 1);
  EXPECT_EQ(linhas(), "4") << "each word in some visible column, not all in one";
  PesquisaFiltrarLista(q, visiveis, "|vila agua|", 1);
  EXPECT_EQ(linhas(), "4");
  PesquisaFiltrarLista(q, visiveis, "5", 1);
  EXPECT_EQ(linhas(), "") << "the fee column is not shown";
  PesquisaFiltrarLista(q, visiveis, "", 1);
  EXPECT_EQ(linhas(), "1,2,3,4");
  // Every sorted column is searched, shown or not; "*" parts words like a blank; a word repeated adds nothing.
  const struct {
    const char* indice;
    const char* texto;
    int modo;
    const char* linhas;
  } casos[] = {{"taxa ASC, nome", "8", 0, "3"},        {"taxa ASC, nome", "centro", 0, "2"},
               {"taxa;nome DESC", "VILA", 0, "4"},     {"codbairro", "verde*agua", 1, "1"},
               {"codbairro", "agua agua", 1, "1,4"},   {"codbairro", "*agua**", 1, "1,4"}};
  for (const auto& c : casos) {
    q.SetIndexFieldNames(QString::fromLatin1(c.indice));
    PesquisaFiltrarLista(q, visiveis, QString::fromLatin1(c.texto), c.modo);
    QStringList r = linhas().split(',');
    r.sort();
    EXPECT_EQ(r.join(','), c.linhas) << c.indice << " / " << c.texto;
  }

  EXPECT_EQ(CamposDaOrdenacao("descricao ASC; nome DESC ,codigo"),
            QStringList({"descricao", "nome", "codigo"}));
}

// A search over a list whose pending change the database refuses is logged and keeps the filter it had,
// on or off.
TEST_F(Registro, AQuickSearchTheDatasetRefusesIsLoggedAndKeepsThePreviousFilter)
{
  banco::Exec("insert into bairro (codbairro, nome, taxa) values (1, 'Agua Verde', 5), (2, 'Centro', 3), "
              "(4, 'Vila Agua', 2)");
  const QStringList visiveis{"codbairro", "nome"};
  for (const char* antes : {"", "agua"}) {
    SCOPED_TRACE(antes);
    bv::db::Query q(ctx.Conexao);
    q.SetSQL("select codbairro, nome, taxa from bairro order by codbairro");
    q.Open();
    PesquisaFiltrarLista(q, visiveis, QString::fromLatin1(antes), 1);
    const bool filtrada = q.Filtered();
    q.First();
    q.Edit();
    q.FieldByName("codbairro").SetAsInteger(2); // another row's key
    const QString log = bvtest::LogDeErros();
    PesquisaFiltrarLista(q, visiveis, "centro", 1);
    const QString novo = bvtest::LogDeErros().mid(log.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : UFuncoesFormularioPadrao\r\n"))) << novo.toStdString();
    EXPECT_TRUE(novo.contains(QStringLiteral("Função      : PesquisaFiltrarLista\r\n"))) << novo.toStdString();
    q.Cancel();
    EXPECT_EQ(q.Filtered(), filtrada);
    q.Refresh();
    QStringList r;
    for (q.First(); !q.Eof(); q.Next())
      r << q.FieldByName("codbairro").AsString();
    EXPECT_EQ(r.join(','), QString::fromLatin1(filtrada ? "1,4" : "1,2,4"));
  }
}

TEST_F(Registro, FormRoutinesBindParametersFromTheListAndPositionOrFillRows)
{
  struct Caso {
    const char* texto;
    QStringList partes;
  } casos[] = {{"nome,taxa", {"nome", "taxa"}}, {"a,,b", {"a", "", "b"}}, {",x,", {"", "x", ""}}, {"", {""}}};
  for (const Caso& c : casos)
    EXPECT_EQ(ListaString(c.texto, ","), c.partes) << c.texto;

  banco::Exec("insert into bairro (codbairro, nome, taxa) values (1, 'Centro', 5), (2, 'Vila D''Ouro', 3)");
  bv::db::Query lista(ctx.Conexao);
  lista.SetSQL("select b.codbairro, b.nome from bairro b order by b.codbairro");
  lista.Open();
  lista.Last();
  // Every parameter of the row's query from the list's field of its name, the apostrophe bound as a value.
  bv::db::Query linha(ctx.Conexao);
  linha.SetSQL("select b.codbairro, b.taxa from bairro b where b.codbairro = :codbairro and b.nome = :nome");
  ASSERT_TRUE(PreencheParametro(linha, lista));
  ASSERT_EQ(linha.RecordCount(), 1);
  EXPECT_EQ(linha.FieldByName("taxa").AsInteger(), 3);
  // A failure is logged under the unit and the routine, without a table.
  const auto registrada = [](const std::function<void()>& f, const char* funcao) {
    const QString antes = bvtest::LogDeErros();
    f();
    const QString novo = bvtest::LogDeErros().mid(antes.size());
    EXPECT_TRUE(novo.contains(QStringLiteral("Modulo      : UFuncoesFormularioPadrao\r\nFunção      : ") +
                              QLatin1String(funcao) + QStringLiteral("\r\n")))
        << novo.toStdString();
  };
  linha.SetSQL("select b.codbairro from bairro b where b.codbairro = :codigo");
  registrada([&] { EXPECT_FALSE(PreencheParametro(linha, lista)) << "the list has no field of that name"; },
             "PreencheParametro");
  EXPECT_FALSE(linha.Active());
  EXPECT_EQ(Mensagens().last(), "Não Foi Possível Abrir o Registro!");

  // By key: a row written behind the list's back is found after the list is read again.
  banco::Exec("insert into bairro (codbairro, nome) values (7, 'Batel')");
  lista.First();
  for (const int32_t semChave : {0, -1}) {
    EXPECT_FALSE(PesquisaPadrao("codbairro", semChave, lista));
    EXPECT_EQ(lista.RecNo(), 1) << "no key, no move";
    EXPECT_EQ(lista.RecordCount(), 2) << "no key, the list is not read again";
  }
  ASSERT_TRUE(PesquisaPadrao("codbairro", 7, lista));
  EXPECT_EQ(lista.RecordCount(), 3);
  EXPECT_EQ(lista.FieldByName("nome").AsString(), "Batel");
  EXPECT_FALSE(PesquisaPadrao("codbairro", 99, lista));
  registrada([&] { EXPECT_FALSE(PesquisaPadrao("naoexiste", 7, lista)); }, "PesquisaPadrao");
  EXPECT_EQ(Mensagens().last(), "Não Foi Possível Localizar o Registro!");

  // Into an edit's field: a browsing row is put into edit first.
  TCadastroPadrao r(ctx, Bairro());
  r.Abre(1);
  ASSERT_TRUE(PesquisaPadrao("Agua Verde", r.Tabela, "nome"));
  EXPECT_EQ(r.Tabela.State(), bv::db::dsEdit);
  EXPECT_EQ(r.Tabela.FieldByName("nome").AsString(), "Agua Verde");
  registrada([&] { EXPECT_FALSE(PesquisaPadrao("x", r.Tabela, "naoexiste")); }, "PesquisaPadrao");
  EXPECT_EQ(Mensagens().last(), "Não Foi Possível Informar o Valor!");
}

} // namespace test_registro
