// The general settings controller on a seeded row, an empty table and two rows.
#include "entities/config/ConfigFormas.h"
#include "entities/config/Controller.Configuracao.h"
#include "entities/config/RegistroConfig.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"

#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

namespace test_configuracao {

using C = TController_Configuracao;
using bvtest::banco::Exec;
using bvtest::banco::Texto;

namespace {

// Each test starts from an empty configuracao table and seeds the rows it needs. Afterwards the
// table holds a single row again, with the version text that was read before the first test
// emptied it.
class Configuracao : public testing::Test {
protected:
  void SetUp() override
  {
    // The suite's set-up has already made both of these calls, and they run again before each
    // test, so they have to bear repetition.
    bv::RegistraEntidadesConfig();
    bvtest::banco::Conexao();
    Exec(QStringLiteral("delete from configuracao"));
  }
  void TearDown() override
  {
    // A test may end with no row, one or two, so the table is emptied before the single row goes
    // back in.
    Exec(QStringLiteral("delete from configuracao"));
    // Of the earlier row only versaobanco returns; the other columns take the schema's defaults,
    // whatever they held before the suite ran.
    Exec(QStringLiteral("insert into configuracao (versaobanco) values (:v)"), {{"v", versao_}});
  }
  static void SetUpTestSuite()
  {
    bv::RegistraEntidadesConfig();
    bvtest::banco::Conexao();
    // The version has to be read here, because SetUp deletes the rows before the first test body
    // runs.
    versao_ = Texto(QStringLiteral("select versaobanco from configuracao"));
  }
  // Static, because each test gets a fixture object of its own while the version is read once for
  // the whole suite.
  static inline QString versao_;
};

// Every single-column reader with the column it reads and a value that is not the default.
struct Leitor {
  const char* coluna;
  // Texts stand in single quotes, which Esperado takes off; numbers and flags stand bare.
  const char* valor;
  // Gives text whatever the reader's own type, so that flags, numbers and texts fit in one list
  // and are compared the same way.
  std::function<QString()> ler;
};

// Spells a flag with the same lower-case words that valor uses, so the two can be compared as
// text.
QString B(bool b)
{
  return b ? QStringLiteral("true") : QStringLiteral("false");
}

// One entry per reader, 26 in all. Numbers pass through QString::number, so valor must be written
// the way that function prints it: 12.5 comes back as "12.5", and an entry of "12.50" would not
// match.
std::vector<Leitor> Leitores()
{
  return {
      {"contingenciaforcada", "true", [] { return B(C::EmContingenciaForcada()); }},
      {"reduziricmsbasepiscofins", "true", [] { return B(C::ReduzirIcmsBasePisCofins()); }},
      {"utilizarbaixaestoquerestaurante", "true", [] { return B(C::BaixaEstoqueRestaurante()); }},
      {"utilizabaixaautomaticacomposicao", "true", [] { return B(C::BaixaComposicao()); }},
      {"estoquenegativo", "true", [] { return B(C::EstoqueNegativo()); }},
      {"prodbaixardireto", "true", [] { return B(C::ProdBaixarDireto()); }},
      {"calculacomissao", "true", [] { return B(C::CalculaComissao()); }},
      {"comissaopedido", "12.5", [] { return QString::number(C::ComissaoPedido()); }},
      {"pdvvisualizarimpressoes", "true", [] { return B(C::PdvVisualizarImpressoes()); }},
      {"venderreceitaproduto", "true", [] { return B(C::VenderReceitaProduto()); }},
      {"imprimirguiacancelamento", "true", [] { return B(C::ImprimirGuiaCancelamento()); }},
      {"permitirlancaritensmesaconta", "true", [] { return B(C::PermitirLancarItensMesaConta()); }},
      {"mesafuncionario", "true", [] { return B(C::MesaFuncionario()); }},
      {"gravarobspedidocomandamobile", "true", [] { return B(C::GravarObsPedidoComandaMobile()); }},
      {"imprimeguiatransfmesa", "true", [] { return B(C::ImprimeGuiaTransfMesa()); }},
      {"tefip", "true", [] { return B(C::TefIp()); }},
      {"pdvrecargacelular", "true", [] { return B(C::PdvRecargaCelular()); }},
      {"codigofreteautomatico", "'FRETE-9'", [] { return C::CodigoFreteAutomatico(); }},
      {"taxaentrega", "7.25", [] { return QString::number(C::Taxaentrega()); }},
      {"fechamentoautomaticobalcao", "true", [] { return B(C::Fechamentoautomaticobalcao()); }},
      {"informacoesadicionais", "'Obrigado; volte sempre'", [] { return C::InformacoesAdicionais(); }},
      {"informacoesfisco", "'Trib. aprox.'", [] { return C::InformacoesFisco(); }},
      {"produtoagrupadotablet", "true", [] { return B(C::ProdutoAgrupadoTablet()); }},
      {"utilizarlocalizacaorestaurante", "true", [] { return B(C::UtilizarLocalizacaoRestaurante()); }},
      {"sequenciaunificada", "true", [] { return B(C::SequenciaUnificada()); }},
      {"zerarsequenciadiaria", "true", [] { return B(C::ZerarSequenciaDiaria()); }},
  };
}

// Turns valor into the text that is both bound to the update and expected from the reader.
// 'FRETE-9' has 9 characters with its quotes, and mid(1, 7) leaves FRETE-9; true and 7.25 pass
// unchanged. Only the opening quote is looked for, so an entry that has one needs the closing one
// too.
QString Esperado(const char* valor)
{
  QString v = QString::fromUtf8(valor);
  if (v.startsWith(u'\'')) v = v.mid(1, v.size() - 2);
  return v;
}

TEST_F(Configuracao, SingleColumnReadersOnASeededRow)
{
  Exec(QStringLiteral("insert into configuracao (versaobanco) values ('1')"));
  // A new row holds the defaults of the schema.
  const std::vector<Leitor> leitores = Leitores();
  // Filled in the order of leitores, so padroes[i] is the default answer of leitores[i] in the
  // loop further down.
  QStringList padroes;
  for (const Leitor& l : leitores) {
    const QString v = l.ler();
    // Which of the three forms a default takes depends on the reader's type: flag, number or text.
    EXPECT_TRUE(v == u"false" || v == u"0" || v.isEmpty()) << l.coluna << " = " << v.toStdString();
    padroes << v;
  }
  // Each reader sees its own column and nothing else: one column changed at a time, every reader asked.
  for (const Leitor& l : leitores) {
    // Adds the changed column to each failure below, whose own message names only the reader that
    // answered wrongly.
    SCOPED_TRACE(l.coluna);
    // A new row in each turn puts the column of the previous turn back to its default; otherwise
    // that column's reader would no longer match padroes.
    Exec(QStringLiteral("delete from configuracao"));
    Exec(QStringLiteral("insert into configuracao (versaobanco) values ('1')"));
    // The column goes into the statement's text because a bound parameter can stand only for a
    // value.
    Exec(QStringLiteral("update configuracao set %1 = :v").arg(QLatin1String(l.coluna)), {{"v", Esperado(l.valor)}});
    // With 26 columns and 26 readers this makes 676 comparisons. The addresses tell whether entry
    // i is the one whose column was changed, which works because l refers into the same vector.
    // With comissaopedido at 12.5, its reader must answer "12.5" and the other 25 their defaults.
    for (size_t i = 0; i < leitores.size(); ++i)
      EXPECT_EQ(leitores[i].ler(), &leitores[i] == &l ? Esperado(l.valor) : padroes[qsizetype(i)])
          << leitores[i].coluna;
  }
  // NULL columns read as the defaults.
  Exec(QStringLiteral(
      "update configuracao set estoquenegativo = null, comissaopedido = null, informacoesfisco = null"));
  // The three nulls cover one flag, one number and one text.
  EXPECT_FALSE(C::EstoqueNegativo());
  EXPECT_EQ(C::ComissaoPedido(), 0.0);
  // A null and an empty QString compare as equal, so this does not settle which of the two comes
  // back.
  EXPECT_EQ(C::InformacoesFisco(), QString());
}

// Three behaviours meet on a table without rows: the single-column readers raise, the copies and
// the logo fall back to defaults, and the writers pass silently.
TEST_F(Configuracao, EmptyTable)
{
  for (const Leitor& l : Leitores()) {
    try {
      l.ler();
      // Records the failure without leaving the loop, so the remaining readers are still tried.
      ADD_FAILURE() << l.coluna << " leu uma tabela vazia";
    } catch (const EConfiguracaoAusente& e) {
      EXPECT_TRUE(e.Message().contains(QStringLiteral("configuracao"))) << e.Message().toStdString();
      // The column in the message ties the exception to the reader that was called, not merely to
      // the table.
      EXPECT_TRUE(e.Message().contains(QLatin1String(l.coluna))) << e.Message().toStdString();
    }
  }
  auto danfe = C::GetConfigDanfeNfce();
  EXPECT_EQ(danfe->Rel_largura, 0);
  EXPECT_EQ(danfe->Rel_margemtopo, 0);
  EXPECT_FALSE(danfe->PdvImprimiEmUmaLinha);
  auto localiza = C::getConfigLocalizaProduto();
  EXPECT_FALSE(localiza->ExibirCodAlternativoA || localiza->PerquisarPorReferencia ||
               localiza->TrocarCaractereEspecialCodigobarra);
  // Whole: every property of both copies at the default of a new entity.
  EXPECT_EQ(danfe->ToJSON(), TConfiguracao().ToJSON());
  EXPECT_EQ(localiza->ToJSON(), TConfiguracao().ToJSON());
  EXPECT_EQ(C::GetLogoDataString(), QString());
  // An update that matches no row is no error; the count below also shows that the writers do not
  // insert the missing row.
  EXPECT_NO_THROW(C::SetContingenciaForcada(true));
  EXPECT_NO_THROW(C::setZerarSequenciaDiaria(true));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from configuracao")), QStringLiteral("0"));
}

TEST_F(Configuracao, WritersChangeEveryRow)
{
  // Every row, the one numbered 0 included.
  Exec(QStringLiteral("insert into configuracao (codconfiguracao, versaobanco) values (0, '1')"));
  Exec(QStringLiteral("insert into configuracao (versaobanco) values ('2')"));
  C::SetContingenciaForcada(true);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from configuracao where contingenciaforcada")),
            QStringLiteral("2"));
  EXPECT_TRUE(C::EmContingenciaForcada());
  // Writing false after true shows that the argument is used; a new row alone could already hold
  // false.
  C::SetContingenciaForcada(false);
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from configuracao where not contingenciaforcada")),
            QStringLiteral("2"));
  // True comes first so that the false of the second pass has something to change. One call has to
  // set both columns, and the single :z serves both conditions.
  for (bool zerar : {true, false}) {
    C::setZerarSequenciaDiaria(zerar);
    EXPECT_EQ(Texto(QStringLiteral("select count(*) from configuracao where zerarsequenciadiaria = :z and "
                                   "zerarsequenciadiariabalcao = :z"),
                    {{"z", zerar}}),
              QStringLiteral("2"));
  }
}

TEST_F(Configuracao, CopiesOfTheFirstRowHoldOnlyTheirColumns)
{
  // The two rows differ in each column the copies are checked on, so the values tell which row was
  // read. The margins 1, 2, 3 and 4 of the first row also show up a swap between them. Its
  // contingenciaforcada and tefip are true, so reading them by mistake would be noticed.
  Exec(QStringLiteral(
      "insert into configuracao (versaobanco, pdvexibirdescontoacrescimoitem, pdvimprimiemumalinha, "
      "pdvvisualizarimpressoes, rel_largura, rel_margemtopo, rel_margemfundo, rel_margemesquerda, "
      "rel_margemdireita, rel_danfcasasdecimais, rel_larguralogo, rel_algutalogo, contingenciaforcada, "
      "tefip, exibircodalternativoa, exibircodalternativoc, perquisarporreferencia, "
      "trocarcaractereespecialcodigobarra) values ('1', true, true, true, 80, 1, 2, 3, 4, 3, 50, 40, "
      "true, true, true, true, true, false), ('2', false, false, false, 58, 0, 0, 0, 0, 2, 0, 0, "
      "false, false, false, false, false, true)"));
  auto d = C::GetConfigDanfeNfce();
  // Without an ordering the database chooses the row, so the test asks it the same way instead of
  // assuming the first one inserted.
  const QString primeira = Texto(QStringLiteral("select rel_largura from configuracao limit 1"));
  EXPECT_EQ(QString::number(d->Rel_largura), primeira);
  // Whichever row came first, each of the eleven properties holds that row's own column.
  const struct {
    int largura;
    bool desconto, umaLinha, visualiza;
    int topo, fundo, esquerda, direita, casas, larguraLogo, alturaLogo;
  } linhas[] = {{80, true, true, true, 1, 2, 3, 4, 3, 50, 40}, {58, false, false, false, 0, 0, 0, 0, 2, 0, 0}};
  // A width of 80 selects the first set of values and anything else the second; a width that is
  // neither 80 nor 58 then fails on the next line.
  const auto& e = d->Rel_largura == 80 ? linhas[0] : linhas[1];
  EXPECT_EQ(d->Rel_largura, e.largura);
  EXPECT_EQ(d->PdvExibirDescontoAcrescimoItem, e.desconto);
  EXPECT_EQ(d->PdvImprimiEmUmaLinha, e.umaLinha);
  EXPECT_EQ(d->PdvVisualizarImpressoes, e.visualiza);
  EXPECT_EQ(d->Rel_margemtopo, e.topo);
  EXPECT_EQ(d->Rel_margemfundo, e.fundo);
  EXPECT_EQ(d->Rel_margemesquerda, e.esquerda);
  EXPECT_EQ(d->Rel_margemdireita, e.direita);
  EXPECT_EQ(d->Rel_DanfCasasDecimais, e.casas);
  EXPECT_EQ(d->Rel_LarguraLogo, e.larguraLogo);
  EXPECT_EQ(d->Rel_AlgutaLogo, e.alturaLogo);
  // Outside the eleven columns everything keeps its default.
  EXPECT_FALSE(d->ContingenciaForcada);
  EXPECT_FALSE(d->TefIp);
  // The row does have a key, but the key is not among the columns read, so the property stays at
  // 0.
  EXPECT_EQ(d->CodConfiguracao, 0);

  auto l = C::getConfigLocalizaProduto();
  EXPECT_EQ(B(l->ExibirCodAlternativoA),
            Texto(QStringLiteral("select exibircodalternativoa from configuracao limit 1")).toLower());
  // One row has A, C and the reference flag true and the special-character flag false; the other
  // has them reversed. So in either row the first three agree and the last differs, and no choice
  // of row is needed.
  EXPECT_EQ(l->ExibirCodAlternativoA, l->ExibirCodAlternativoC);
  EXPECT_EQ(l->ExibirCodAlternativoA, l->PerquisarPorReferencia);
  EXPECT_NE(l->ExibirCodAlternativoA, l->TrocarCaractereEspecialCodigobarra);
  EXPECT_FALSE(l->ExibirCodAlternativoB);
  EXPECT_FALSE(l->ContingenciaForcada);
  EXPECT_EQ(l->CodConfiguracao, 0);

  // The single-column readers and the receipt copy ask for one row; the product search's copy loads them all.
  // Each statement names its own columns only, with no condition and no ordering.
  const struct {
    const char* caso;
    std::function<void()> le;
    QStringList colunas;
    // True where the statement must end its search at one row, false where it must carry no limit
    // at all.
    bool limite;
  } comandos[] = {
      {"TefIp", [] { C::TefIp(); }, {"tefip"}, true},
      {"GetConfigDanfeNfce", [] { C::GetConfigDanfeNfce(); },
       {"pdvexibirdescontoacrescimoitem", "pdvimprimiemumalinha", "pdvvisualizarimpressoes", "rel_largura",
        "rel_margemtopo", "rel_margemfundo", "rel_margemesquerda", "rel_margemdireita", "rel_danfcasasdecimais",
        "rel_larguralogo", "rel_algutalogo"},
       true},
      {"getConfigLocalizaProduto", [] { C::getConfigLocalizaProduto(); },
       {"exibircodalternativoa", "exibircodalternativob", "exibircodalternativoc", "perquisarporreferencia",
        "trocarcaractereespecialcodigobarra"},
       false},
  };
  for (const auto& k : comandos) {
    SCOPED_TRACE(k.caso);
    const QString sql = bvtest::ComandoExecutado(k.le, QStringLiteral("configuracao")).toLower();
    const QString lista = sql.section(QStringLiteral(" from "), 0, 0);
    QStringList nomes;
    // Skips the six letters of "select", cuts at the commas and reduces each piece to the bare
    // column: "c.tefip as x" becomes "tefip as x" after the last dot and "tefip" at the first
    // space.
    for (QString n : lista.mid(lista.indexOf(QStringLiteral("select")) + 6).split(u','))
      nomes << n.trimmed().section(u'.', -1).section(u' ', 0, 0);
    // The lists are compared in order, so a moved column fails as well as a missing or extra one.
    EXPECT_EQ(nomes, k.colunas) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral(" where ")) || sql.contains(QStringLiteral(" order by ")))
        << sql.toStdString();
    // The word boundaries keep "limit 10" from passing as "limit 1".
    EXPECT_EQ(sql.contains(QRegularExpression(QStringLiteral("\\blimit 1\\b"))), k.limite) << sql.toStdString();
    EXPECT_EQ(sql.contains(QStringLiteral("limit")), k.limite) << sql.toStdString();
  }
}

TEST_F(Configuracao, ReceiptLogoAsText)
{
  Exec(QStringLiteral("insert into configuracao (versaobanco) values ('1')"));
  EXPECT_EQ(C::GetLogoDataString(), QString()); // null
  Exec(QStringLiteral("update configuracao set pdvlogodanfe = ''::bytea"));
  EXPECT_EQ(C::GetLogoDataString(), QString());
  QByteArray bytes;
  // Covers each byte value once, the zero byte included, which would cut a text handled as a C
  // string.
  for (int i = 0; i < 256; ++i)
    bytes.append(char(i));
  Exec(QStringLiteral("update configuracao set pdvlogodanfe = :logo"), {{"logo", bytes}});
  const QString logo = C::GetLogoDataString();
  // One character per byte; a UTF-8 decoding would not keep this length for the values from 128
  // up.
  ASSERT_EQ(logo.size(), 256);
  EXPECT_EQ(logo.toLatin1(), bytes);
  // Two rows: the logo of the row the database returns first.
  Exec(QStringLiteral("insert into configuracao (versaobanco, pdvlogodanfe) values ('2', 'LOGO2'::bytea)"));
  // PostgreSQL stores an updated row as a new version, which may put it behind the other one.
  // Hence the expected logo is queried below and not fixed as LOGO1.
  Exec(QStringLiteral("update configuracao set pdvlogodanfe = 'LOGO1'::bytea where versaobanco = '1'"));
  EXPECT_EQ(C::GetLogoDataString(),
            Texto(QStringLiteral("select convert_from(pdvlogodanfe, 'LATIN1') from configuracao limit 1")));
}

} // namespace

namespace {

// The columns the schema update's own statements read and write beside the mapping.
TEST(ConfiguracaoEsquema, ColumnsBesideTheMapping)
{
  bv::RegistraEntidadesConfig();
  bvtest::banco::Conexao();
  // Type and length are joined without a space, so a varchar of 20 reads "character varying20".
  EXPECT_EQ(
      Texto(QStringLiteral("select data_type || character_maximum_length from information_schema.columns "
                           "where table_name = 'configuracao' and column_name = 'versaobanco'")),
      QStringLiteral("character varying20"));
  EXPECT_EQ(Texto(QStringLiteral("select data_type from information_schema.columns where table_name = "
                                 "'configuracao' and column_name = 'pdvlogodanfe'")),
            QStringLiteral("bytea"));
}

// On MySQL the record's data-access object works on a connection of its own: what the caller's open
// transaction changed is unseen.
TEST(ConfiguracaoMy, TheDataAccessObjectReadsOnAConnectionOfItsOwn)
{
  bv::RegistraEntidadesConfig();
  bvtest::banco::Conexao();
  auto c = bvtest::OpenConnection(bvtest::My());
  bvtest::ExecutaScript(*c, QStringLiteral(BV_SOURCE_DIR "/sql/mysql/config_empresas.sql"), {"config_empresas"});
  c->ExecSQL(QStringLiteral("delete from config_empresas"));
  c->ExecSQL(QStringLiteral("insert into config_empresas (empresa_id, nomecampo1) values (1, 'Lote')"));
  // The row with 'Lote' is inserted before the transaction opens, so other connections can see it;
  // the update to 'Aberto' stays inside the transaction.
  c->StartTransaction();
  c->ExecSQL(QStringLiteral("update config_empresas set nomecampo1 = 'Aberto'"));
  auto dao = C::GetDao(c.get());
  dao->Find(1);
  // Checks for an empty result before taking item 0, and the word "(none)" tells a missing row
  // from a wrong value.
  const QString lido = dao->Itens().isEmpty() ? QStringLiteral("(none)") : dao->Itens()[0].NomeCampo1;
  c->Rollback();
  // On the caller's own connection the read would have given 'Aberto'.
  EXPECT_EQ(lido, u"Lote");
}

} // namespace

} // namespace test_configuracao
