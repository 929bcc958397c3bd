// The second settings controller and the NFC-e settings controller.
#include "entities/config/ConfigFormas.h"
#include "entities/config/Controller.Configuracao2.h"
#include "entities/config/Controller.ConfiguracaoNfce.h"
#include "entities/config/RegistroConfig.h"
#include "platform/rtl/DateTime.h"
#include "support/bvTestBanco.h"
#include "support/bvTestComandos.h"
#include "support/bvTestConnection.h"

#include <gtest/gtest.h>

namespace test_configuracao2 {

using C2 = TController_Configuracao2;
using bvtest::banco::Exec;
using bvtest::banco::Texto;

namespace {

// Gives the words that valor uses for flags, so a reader's answer can be compared with the entry
// as text.
QString B(bool b)
{
  return b ? QStringLiteral("true") : QStringLiteral("false");
}

struct Leitor {
  // Serves as the column in the update, as the expected column in the reader's statement and as
  // the label of a failure.
  const char* coluna;
  // A value that differs from the empty answer; single quotes mark a text and are taken off by
  // Esperado.
  const char* valor;
  // Turns the reader's answer into text, so that one loop can serve flags, numbers and texts.
  std::function<QString()> ler;
  char forma; // L raises on an empty table, F gives the default, G gives false
};

// The letter at the end of an entry decides what the empty-table test expects of it. The texts
// must be in the form the reader's answer is printed in, such as 2.5 for a number and true for a
// flag.
std::vector<Leitor> Leitores()
{
  auto I = [](int v) { return QString::number(v); };
  return {
      {"app_codcaixa", "3", [&] { return I(C2::AppCodCaixa()); }, 'L'},
      {"caminhocopiaxmlnfce", "'/srv/xml'", [] { return C2::CaminhoCopiaXmlNfce(); }, 'L'},
      {"identificacaoacrescimo", "'ADIC:'", [] { return C2::IdentificacaoAcrescimo(); }, 'L'},
      {"pdvqrcodetefnatela", "true", [] { return B(C2::PdvQrCodeTefNaTela()); }, 'L'},
      {"tef_codigoloja", "'00000001'", [] { return C2::Tef_Codigoloja(); }, 'L'},
      {"tef_ip", "'10.0.0.9'", [] { return C2::Tef_Ip(); }, 'L'},
      {"conferenciapdv", "true", [] { return B(C2::ConferenciaPdv()); }, 'L'},
      {"naoimprimircomprovantetef", "true", [] { return B(C2::NaoImprimirComprovanteTef()); }, 'L'},
      {"pdvconfirmaimpressaotef", "true", [] { return B(C2::PdvConfirmaImpressaoTef()); }, 'L'},
      {"perguntarimprimircomprovantetef", "true", [] { return B(C2::PerguntarImprimirComprovanteTef()); },
       'L'},
      {"guiaproducaopdv", "'COZINHA'", [] { return C2::GuiaProducaoPdv(); }, 'L'},
      {"pdvguiaretirada", "true", [] { return B(C2::PdvGuiaRetirada()); }, 'L'},
      {"pdvtamanhofonteprodutocupom", "9", [&] { return I(C2::PdvTamanhoFonteProdutoCupom()); }, 'L'},
      {"integracao_online", "11", [&] { return I(C2::Getintegracao_online()); }, 'L'},
      {"integracao_credito", "12", [&] { return I(C2::GetIntegracao_Credito()); }, 'L'},
      {"integracao_debito", "13", [&] { return I(C2::GetIntegracao_Debito()); }, 'L'},
      {"integracao_pix", "14", [&] { return I(C2::GetIntegracaoPorCampo(QStringLiteral("Integracao_Pix"))); },
       'L'},
      {"codcaixaintegracao", "4", [&] { return I(C2::GetCodCaixaIntegracao()); }, 'L'},
      {"integracao_etapa_em_rota", "true", [] { return B(C2::GetIntegracaoEtapaEmRota()); }, 'L'},
      {"integracao_solicitar_entregador", "true", [] { return B(C2::GetIntegracaoSolicitarEntregador()); },
       'L'},
      {"integracao_painel_refresh_seg", "30", [&] { return I(C2::GetIntegracaoPainelRefreshSeg()); }, 'L'},
      {"integracao_desconto_como_pagamento", "true",
       [] { return B(C2::GetIntegracaoDescontoComoPagamento()); }, 'L'},
      {"integracao_codforma_desconto", "5", [&] { return I(C2::GetIntegracaoCodFormaDesconto()); }, 'L'},
      {"integracao_impressao_local_integrador", "true",
       [] { return B(C2::GetIntegracaoImpressaoLocalIntegrador()); }, 'L'},
      {"integracao_impressao_local_painel", "true", [] { return B(C2::GetIntegracaoImpressaoLocalPainel()); },
       'L'},
      {"app_informartelefoneclienteaberturamesa", "true",
       [] { return B(C2::App_InformarTelefoneClienteAberturaMesa()); }, 'L'},
      {"app_pastaimagens", "'/img'", [] { return C2::App_PastaImagens(); }, 'L'},
      {"cashbackvalidade", "30", [&] { return I(C2::CashbackValidade()); }, 'F'},
      {"cashback_mesa", "true", [] { return B(C2::cashback_mesa()); }, 'F'},
      {"cashback_entrega", "true", [] { return B(C2::cashback_entrega()); }, 'F'},
      {"cashback_balcao", "true", [] { return B(C2::cashback_balcao()); }, 'F'},
      {"cashback_pdv", "true", [] { return B(C2::cashback_pdv()); }, 'F'},
      {"cashback_pedido", "true", [] { return B(C2::cashback_pedido()); }, 'F'},
      {"cashbackporcentagemmaxima", "2.5", [] { return QString::number(C2::CashbackPorcentagemMaxima()); },
       'F'},
      {"naoimportaracrescimoentrega", "true", [] { return B(C2::NaoImportarAcrescimoEntrega()); }, 'L'},
      {"rest_quebrarlinhaobsitens", "true", [] { return B(C2::Rest_QuebrarLinhaObsItens()); }, 'F'},
      {"entrega_impressora_promissoria", "'EPSON'", [] { return C2::Entrega_Impressora_Promissoria(); }, 'L'},
      {"pdv_alerta_tela_cheia", "true", [] { return B(C2::Pdv_Alerta_Tela_Cheia()); }, 'G'},
      {"ativaregrasreforma", "true", [] { return B(C2::AtivaRegrasReforma()); }, 'L'},
      {"tefsmartpos", "true", [] { return B(C2::TefSmartpos()); }, 'G'},
      {"app_restaurante_nomeaberturamesa", "true", [] { return B(C2::App_restaurante_nomeaberturamesa()); },
       'L'},
  };
}

// '/srv/xml' has 10 characters with its quotes, and mid(1, 8) leaves /srv/xml; an entry without an
// opening quote is returned as it stands.
QString Esperado(const char* valor)
{
  QString v = QString::fromUtf8(valor);
  if (v.startsWith(u'\'')) v = v.mid(1, v.size() - 2);
  return v;
}

// Each test begins with no row in configuracao2, so that it can choose between an empty table, one
// row and several.
class Configuracao2 : public testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesConfig();
    bvtest::banco::Conexao();
    Exec(QStringLiteral("delete from configuracao2"));
  }
  void TearDown() override
  {
    Exec(QStringLiteral("delete from configuracao2"));
    // Leaves one row with key 1 and the schema's defaults in the other columns; what the table
    // held before the tests is not kept.
    Exec(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1)"));
  }
};

TEST_F(Configuracao2, SingleColumnReadersOnASeededRow)
{
  // A row with the readers' columns empty (a new row gives the receipt's font size its default).
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao, pdvtamanhofonteprodutocupom) values (1, null)"));
  // The single row stays through the whole loop, so the columns set in earlier turns keep their
  // values. A reader that looked at one of those would already fail the first check of its own
  // turn, before its column is written.
  for (const Leitor& l : Leitores()) {
    const QString v = l.ler();
    EXPECT_TRUE(v == u"false" || v == u"0" || v.isEmpty()) << l.coluna << " = " << v.toStdString();
    // The name is part of the statement's text, since only the value can be bound.
    Exec(QStringLiteral("update configuracao2 set %1 = :v").arg(QLatin1String(l.coluna)), {{"v", Esperado(l.valor)}});
    // Reading again after the update also shows that the reader goes back to the table and does
    // not repeat its earlier answer.
    EXPECT_EQ(l.ler(), Esperado(l.valor)) << l.coluna;
    // One statement, reading that one column of one row.
    QStringList textos;
    EXPECT_EQ(bvtest::IdasAoBanco([&] { l.ler(); }, &textos), 1) << l.coluna;
    // Stops the test here if the count is wrong, because the next check takes the first text.
    ASSERT_EQ(textos.size(), 1) << l.coluna;
    // Runs of spaces and letter case are levelled first; after that the whole statement must
    // match, for example "select tef_ip from configuracao2 limit 1".
    EXPECT_EQ(textos[0].simplified().toLower(),
              QStringLiteral("select %1 from configuracao2 limit 1").arg(QLatin1String(l.coluna)))
        << textos[0].toStdString();
  }
}

TEST_F(Configuracao2, EmptyTableGivesTheFormsAnswer)
{
  for (const Leitor& l : Leitores()) {
    // L readers must raise. F and G readers look the same on an empty table; what sets the G
    // readers apart shows when the database itself fails, which has a test of its own below.
    if (l.forma == 'L') {
      EXPECT_THROW(l.ler(), EConfiguracaoAusente) << l.coluna;
    } else {
      QString v;
      EXPECT_NO_THROW(v = l.ler()) << l.coluna;
      // None of the F and G entries reads a text, so an empty answer is not accepted here.
      EXPECT_TRUE(v == u"false" || v == u"0") << l.coluna;
    }
  }
  // The list asks for this column in mixed case; here the lower-case spelling has to raise as
  // well.
  EXPECT_THROW(C2::GetIntegracaoPorCampo(QStringLiteral("integracao_pix")), EConfiguracaoAusente);
  try {
    C2::AppCodCaixa();
    ADD_FAILURE() << "an empty table read";
  } catch (const EConfiguracaoAusente& e) {
    // The text is compared whole, so changing the wording, the table or the column it names breaks
    // this test.
    EXPECT_EQ(e.Message(), QStringLiteral("Configuração não encontrada: a tabela configuracao2 não tem registro "
                                          "(leitura de app_codcaixa)"));
  }
  auto c = C2::GetConfig2();
  EXPECT_EQ(c->CodConfiguracao, 0);
  // A nullable property without a value is told apart from one that holds 0.
  EXPECT_FALSE(c->App_ps_Pix.HasValue());
  EXPECT_FALSE(c->tefsmartpos);
  // Comparing the JSON covers the fields that the three checks above do not name.
  EXPECT_EQ(c->ToJSON(), TConfiguracao2().ToJSON()) << "every field at the default of a new entity";
  // A new entity sets nothing: no row, and a row whose columns are all null but its key, give every
  // property its zero.
  const auto foraDoZero = [](const TConfiguracao2& r) {
    // Collects the names of the properties that are not at zero, so a failure lists them all at
    // once instead of stopping at the first.
    QStringList outros;
    for (const bv::PropertyMeta& p : TConfiguracao2::Meta().Props) {
      // The key is left out because the second call is made on a row whose key is 5.
      if (p.IsPKPg()) continue;
      const bv::Value v = p.GetValue(r);
      // Nullable comes first: such a property must be null, and a stored 0 or empty text would
      // count as wrong. The rest are judged by kind, and whatever is not text, bytes or flag has
      // to give 0 as a number.
      const bool zero = p.IsNullable()                   ? v.IsNull()
                        : p.Kind == bv::PropKind::String ? v.ToString().isEmpty()
                        : p.Kind == bv::PropKind::AnsiString ? v.ToBytes().isEmpty()
                        : p.Kind == bv::PropKind::Boolean    ? !v.ToBool()
                                                             : v.ToDouble() == 0;
      if (!zero) outros << p.Name;
    }
    return outros;
  };
  EXPECT_EQ(foraDoZero(*c), QStringList{});
  EXPECT_NO_THROW(C2::setTef_Ip(QStringLiteral("1.2.3.4")));
  // An update without a matching row is not an error, and the count on the next line shows that no
  // row was created.
  EXPECT_NO_THROW(C2::SetIntegracao(QStringLiteral("integracao_pix"), 5));
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from configuracao2")), QStringLiteral("0"));
  // Every column that can hold a null (the others keep the schema's defaults).
  const QStringList nulas = Texto(QStringLiteral("select string_agg(column_name, ',') from information_schema.columns "
                                                 "where table_schema = current_schema() and table_name = 'configuracao2' and "
                                                 "is_nullable = 'YES'"))
                                .split(u',');
  // Holds finished assignments of the form "column = null", ready to be joined into one update.
  // The key, the properties ignored on PostgreSQL and the columns declared not null are left out.
  QStringList nulados;
  for (const bv::PropertyMeta& p : TConfiguracao2::Meta().Props)
    if (!p.IsPKPg() && !p.IsIgnorePg() && nulas.contains(p.GetNomeCampoPg()))
      nulados << p.GetNomeCampoPg() + QStringLiteral(" = null");
  // Guards against a pass with nothing tested: if the catalogue query or the mapping gave few
  // names, the checks below would have little to look at.
  ASSERT_GT(nulados.size(), 100);
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao) values (5)"));
  Exec(QStringLiteral("update configuracao2 set ") + nulados.join(u','));
  c = C2::GetConfig2();
  // The 5 shows that the row was really read, since the defaults of an empty table would give 0.
  EXPECT_EQ(c->CodConfiguracao, 5);
  QStringList lidosForaDoZero;
  // Properties whose columns could not be nulled may hold a schema default, so only those with an
  // entry in nulados count. The lookup goes from the property's name to its column and rebuilds
  // the same "column = null" text.
  for (const QString& n : foraDoZero(*c))
    if (nulados.contains(TConfiguracao2::Meta().FindProperty(n)->GetNomeCampoPg() + QStringLiteral(" = null")))
      lidosForaDoZero << n;
  EXPECT_EQ(lidosForaDoZero, QStringList{});
}

TEST_F(Configuracao2, GuardedReadersAnswerFalseWhenTheDatabaseFails)
{
  // Both flags are stored as true, so a false further down can come only from the failed access.
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao, tefsmartpos, pdv_alerta_tela_cheia) "
                      "values (1, true, true)"));
  EXPECT_TRUE(C2::TefSmartpos());
  // Held by reference: the readers work on this same connection, so what is done to it here
  // reaches them.
  auto& conn = bvtest::banco::Conexao();
  const QString banco = conn.Database();
  conn.Disconnect();
  // Disconnecting alone might be undone by a new connection; with a database name that does not
  // exist, that attempt fails too.
  conn.SetDatabase(banco + QStringLiteral("_inexistente"));
  EXPECT_FALSE(C2::TefSmartpos());
  EXPECT_FALSE(C2::Pdv_Alerta_Tela_Cheia());
  // A reader of the L form lets the failure out to its caller, where the two guarded ones answer
  // false.
  EXPECT_THROW(C2::AppCodCaixa(), std::exception);
  conn.Disconnect();
  // The real name has to be back before the test ends, because TearDown and the tests after it use
  // this connection.
  conn.SetDatabase(banco);
  conn.Connect();
  // The true value returns once the database does, so the earlier false was not remembered.
  EXPECT_TRUE(C2::Pdv_Alerta_Tela_Cheia());
}

TEST_F(Configuracao2, WritersChangeEveryRow)
{
  // Every row, the one numbered 0 included.
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao) values (0), (2)"));
  // The apostrophe would end the literal if the value were pasted into the statement unescaped;
  // the check below writes it doubled, as SQL requires.
  C2::setTef_Codigoloja(QStringLiteral("LOJA'1"));
  C2::setTef_Ip(QStringLiteral("192.168.0.5"));
  C2::SetCodCaixaIntegracao(7);
  C2::SetIntegracaoEtapaEmRota(true);
  C2::SetIntegracaoSolicitarEntregador(true);
  C2::SetIntegracaoPainelRefreshSeg(45);
  C2::SetIntegracaoDescontoComoPagamento(true);
  // The column name is accepted in capitals, though the table spells it in lower case.
  C2::SetIntegracao(QStringLiteral("INTEGRACAO_PIX"), 9);
  // A row is counted if all eight conditions hold for it, so one setter that missed one row lowers
  // the result to 1.
  EXPECT_EQ(
      Texto(QStringLiteral("select count(*) from configuracao2 where tef_codigoloja = 'LOJA''1' and tef_ip = "
                           "'192.168.0.5' and codcaixaintegracao = 7 and integracao_etapa_em_rota and "
                           "integracao_solicitar_entregador and integracao_painel_refresh_seg = 45 and "
                           "integracao_desconto_como_pagamento and integracao_pix = 9")),
      QStringLiteral("2"));
  // A column the mapping does not know never reaches the statement.
  EXPECT_THROW(C2::SetIntegracao(QStringLiteral("integracao_pix = 1; drop table configuracao2; --"), 1),
               std::exception);
  // Both rows are still there, so nothing of the refused name was run.
  EXPECT_EQ(Texto(QStringLiteral("select count(*) from configuracao2")), QStringLiteral("2"));

  // Both columns start as true, so the one that is to be left alone can be told from the one set
  // to false.
  Exec(QStringLiteral("update configuracao2 set integracao_impressao_local_integrador = true, "
                      "integracao_impressao_local_painel = true"));
  // The first argument picks the column, true for the integrator's and false for the panel's; the
  // second is the value written.
  C2::SetIntegracaoImpressaoLocal(true, false);
  // bool_or gives false only if no row is true, and bool_and gives true only if each row is, so
  // the joined "falsetrue" speaks for both rows at once.
  EXPECT_EQ(Texto(QStringLiteral("select bool_or(integracao_impressao_local_integrador)::text || "
                                 "bool_and(integracao_impressao_local_painel)::text from configuracao2")),
            QStringLiteral("falsetrue"))
      << "the panel's column is left as it was";
  // Now the panel's column starts at false and the integrator's is still false, so the next call
  // has to change the first and leave the second.
  Exec(QStringLiteral("update configuracao2 set integracao_impressao_local_painel = false"));
  C2::SetIntegracaoImpressaoLocal(false, true);
  EXPECT_EQ(Texto(QStringLiteral("select bool_and(integracao_impressao_local_painel)::text || "
                                 "bool_or(integracao_impressao_local_integrador)::text from configuracao2")),
            QStringLiteral("truefalse"));
}

// Each setter writes its own column on every row and nothing else: one setter at a time on two new rows.
TEST_F(Configuracao2, EachSetterWritesItsOwnColumnOnly)
{
  // The position in this list is also the position in the joined text, which is how the changed
  // column is found again below.
  const QStringList colunas = {"tef_codigoloja",
                               "tef_ip",
                               "codcaixaintegracao",
                               "integracao_etapa_em_rota",
                               "integracao_solicitar_entregador",
                               "integracao_painel_refresh_seg",
                               "integracao_desconto_como_pagamento",
                               "integracao_pix",
                               "integracao_outros",
                               "integracao_impressao_local_integrador",
                               "integracao_impressao_local_painel"};
  // Nulls are turned into the word null because concat_ws skips null arguments, which would shift
  // the values after them to a wrong position.
  QStringList textos;
  for (const QString& c : colunas)
    textos << QStringLiteral("coalesce(%1::text, 'null')").arg(c);
  // Builds one line per row with the values between bars. The distinct folds equal rows into one
  // line, while two rows that differ come out joined by a semicolon.
  const QString linha = QStringLiteral("select string_agg(distinct concat_ws('|', %1), ';') from configuracao2")
                            .arg(textos.join(QStringLiteral(", ")));
  const struct {
    // Has to be one of the names in colunas, since its position there is looked up.
    const char* coluna;
    // Written as PostgreSQL casts the value to text, so a flag reads true and a number stands in
    // plain digits.
    const char* valor;
    std::function<void()> grava;
  } setters[] = {
      {"tef_codigoloja", "L1", [] { C2::setTef_Codigoloja(QStringLiteral("L1")); }},
      {"tef_ip", "10.1.1.1", [] { C2::setTef_Ip(QStringLiteral("10.1.1.1")); }},
      {"codcaixaintegracao", "7", [] { C2::SetCodCaixaIntegracao(7); }},
      {"integracao_etapa_em_rota", "true", [] { C2::SetIntegracaoEtapaEmRota(true); }},
      {"integracao_solicitar_entregador", "true", [] { C2::SetIntegracaoSolicitarEntregador(true); }},
      {"integracao_painel_refresh_seg", "45", [] { C2::SetIntegracaoPainelRefreshSeg(45); }},
      {"integracao_desconto_como_pagamento", "true", [] { C2::SetIntegracaoDescontoComoPagamento(true); }},
      {"integracao_pix", "9", [] { C2::SetIntegracao(QStringLiteral("integracao_pix"), 9); }},
      {"integracao_outros", "8", [] { C2::SetIntegracao(QStringLiteral("Integracao_Outros"), 8); }},
      {"integracao_impressao_local_integrador", "true", [] { C2::SetIntegracaoImpressaoLocal(true, true); }},
      {"integracao_impressao_local_painel", "true", [] { C2::SetIntegracaoImpressaoLocal(false, true); }},
  };
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1), (2)"));
  // The line of two untouched rows, from which the expected line of each setter is derived.
  const QString padrao = Texto(linha);
  ASSERT_FALSE(padrao.contains(u';')) << "both new rows alike";
  for (const auto& s : setters) {
    SCOPED_TRACE(s.coluna);
    // New rows for each setter; otherwise the columns written by the setters before it would no
    // longer match the default line.
    Exec(QStringLiteral("delete from configuracao2"));
    Exec(QStringLiteral("insert into configuracao2 (codconfiguracao) values (1), (2)"));
    s.grava();
    QStringList esperado = padrao.split(u'|');
    // Eleven columns must give eleven parts; a default that itself contained a bar would break the
    // count and stop the test before a part is replaced.
    ASSERT_EQ(esperado.size(), colunas.size()) << padrao.toStdString();
    esperado[colunas.indexOf(QLatin1String(s.coluna))] = QLatin1String(s.valor);
    // A setter that reached only one of the rows would leave two different lines and so a
    // semicolon in the text.
    EXPECT_EQ(Texto(linha), esperado.join(u'|')) << "one line for both rows, the setter's column changed";
  }
}

TEST_F(Configuracao2, IntegrationColumnByName)
{
  // Two different numbers, so that reading the wrong one of the two columns cannot pass.
  Exec(QStringLiteral(
      "insert into configuracao2 (codconfiguracao, integracao_pix, integracao_outros) values (1, 21, 22)"));
  EXPECT_EQ(C2::GetIntegracaoPorCampo(QStringLiteral("integracao_pix")), 21);
  EXPECT_EQ(C2::GetIntegracaoPorCampo(QStringLiteral("INTEGRACAO_PIX")), 21);
  EXPECT_EQ(C2::GetIntegracaoPorCampo(QStringLiteral("Integracao_Outros")), 22);
  // A column whose property has another name is read, but no property answers for it.
  Exec(QStringLiteral("update configuracao2 set pdv_email_enviarao_finalizarvenda = '5'"));
  // The 5 is in the row, yet the answer is 0 and not an exception: the value is looked up on the
  // entity by the name that was passed.
  EXPECT_EQ(C2::GetIntegracaoPorCampo(QStringLiteral("pdv_email_enviarao_finalizarvenda")), 0);
  // Without a row, a named column would raise, so the zeros below show that the blank name is
  // answered earlier.
  Exec(QStringLiteral("delete from configuracao2"));
  // A blank name answers 0 without a query, also on an empty table.
  EXPECT_EQ(C2::GetIntegracaoPorCampo(QString()), 0);
  EXPECT_EQ(C2::GetIntegracaoPorCampo(QStringLiteral("   ")), 0);
}

TEST_F(Configuracao2, WholeRowLogoAndExportStamp)
{
  QByteArray logo;
  // Runs from 255 down to 0, so that each byte value occurs once and a zero byte ends the
  // sequence.
  for (int i = 0; i < 256; ++i)
    logo.append(char(255 - i));
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao, app_ps_dinheiro, app_ps_pix, app_logo_relatorio, "
                      "apikeydashboard) values (1, 4, null, :logo, 'chave')"),
       {{"logo", logo}});
  // One statement: every mapped PostgreSQL column (all but empresa_id) of the first row.
  QStringList textos;
  // Declared outside the counted call, so that the entity read there can be examined afterwards.
  std::unique_ptr<TConfiguracao2> c;
  EXPECT_EQ(bvtest::IdasAoBanco([&] { c = C2::GetConfig2(); }, &textos), 1);
  // The checks below take the first text, so the test stops here if there is none.
  ASSERT_FALSE(textos.isEmpty());
  const QString sql = textos[0].simplified().toLower();
  EXPECT_TRUE(sql.startsWith(u"select codconfiguracao, informarnomeaoabrirmesa,")) << sql.toStdString();
  EXPECT_TRUE(sql.endsWith(u" from configuracao2 limit 1")) << sql.toStdString();
  // 164 commas separate 165 columns. A property added to the mapping for PostgreSQL changes this
  // number.
  EXPECT_EQ(sql.count(u','), 164);
  EXPECT_EQ(c->CodConfiguracao, 1);
  EXPECT_EQ(c->App_ps_Dinheiro.GetValueOrDefault(), 4);
  EXPECT_FALSE(c->App_ps_Pix.HasValue());
  EXPECT_EQ(c->ApiKeyDashboard, QStringLiteral("chave"));
  EXPECT_EQ(c->App_Logo_Relatorio, logo.toBase64()); // the Base64 text of the column's bytes

  // Written back through the data-access object, the column gets the bytes and they read back unchanged.
  QByteArray outro = logo;
  // The reversed bytes run from 0 up to 255: the same set of values in another order, so a column
  // left unwritten would be noticed.
  std::reverse(outro.begin(), outro.end());
  c->App_Logo_Relatorio = outro.toBase64();
  // The whole entity goes back, not the logo alone; the null of app_ps_pix has to survive this too
  // and must not turn into 0.
  C2::GetDao()->Update(*c);
  // Compared in hexadecimal on the database's side, which shows that the column got the bytes
  // themselves and not their Base64 text.
  EXPECT_EQ(Texto(QStringLiteral("select encode(app_logo_relatorio, 'hex') from configuracao2")),
            QString::fromLatin1(outro.toHex()));
  EXPECT_EQ(C2::GetConfig2()->App_Logo_Relatorio, outro.toBase64());
  EXPECT_EQ(Texto(QStringLiteral("select coalesce(app_ps_pix::text, 'nulo') from configuracao2")),
            QStringLiteral("nulo"));

  // The export stamp goes to the entity's row only, not to the rows with a lower or higher key.
  Exec(QStringLiteral("insert into configuracao2 (codconfiguracao) values (2), (3)"));
  const TDateTime antes = bv::Now();
  // The entity was loaded from row 1 and now carries the key 2, so the key it holds at the time of
  // the call decides which row is stamped.
  c->CodConfiguracao = 2;
  C2::AtualizaUltimaExportacaoApi(*c);
  // A TDateTime counts days, so 1.0 / 86400 is one second. That much is allowed below the starting
  // moment.
  EXPECT_GE(double(c->UltimaExportacaoImportacaoApi), double(antes) - 1.0 / 86400);
  EXPECT_EQ(Texto(QStringLiteral(
                "select count(*) from configuracao2 where ultimaexportacaoimportacaoapi is not null")),
            QStringLiteral("1"));
  // With the count of 1 above, this query can return only one key.
  EXPECT_EQ(Texto(QStringLiteral(
                "select codconfiguracao from configuracao2 where ultimaexportacaoimportacaoapi is not "
                "null")),
            QStringLiteral("2"));
  // The row holds the moment the entity was given, to the second the statement writes.
  EXPECT_EQ(Texto(QStringLiteral("select (abs(extract(epoch from ultimaexportacaoimportacaoapi - cast(:t as "
                                 "timestamp))) < 1)::text from configuracao2 where codconfiguracao = 2"),
                  {{"t", c->UltimaExportacaoImportacaoApi}}),
            QStringLiteral("true"));
  // No row has the key 99. The entity still gets its stamp, the update matches nothing, and the
  // count of stamped rows stays at 1.
  c->CodConfiguracao = 99;
  // Cleared first, so that a value above 0 can come only from the second call.
  c->UltimaExportacaoImportacaoApi = TDateTime(0);
  C2::AtualizaUltimaExportacaoApi(*c);
  EXPECT_GT(double(c->UltimaExportacaoImportacaoApi), 0);
  EXPECT_EQ(Texto(QStringLiteral(
                "select count(*) from configuracao2 where ultimaexportacaoimportacaoapi is not null")),
            QStringLiteral("1"));
}

// On MySQL the settings' data-access object works on a connection of its own; on PostgreSQL it shares the
// caller's.
TEST(Configuracao2Dao, TheDaoOpensItsOwnMySqlConnection)
{
  bvtest::ConfereDaoPropriaNoMySql<C2>();
}

// Works on configuracaonfce, which is emptied before and after each test.
class ConfiguracaoNfce : public testing::Test {
protected:
  void SetUp() override
  {
    bv::RegistraEntidadesConfig();
    bvtest::banco::Conexao();
    Exec(QStringLiteral("delete from configuracaonfce"));
  }
  // No row is put back here, unlike in the fixture of the second settings, so the table is left
  // empty.
  void TearDown() override { Exec(QStringLiteral("delete from configuracaonfce")); }
};

TEST_F(ConfiguracaoNfce, EmptyTableGivesDefaults)
{
  std::unique_ptr<TConfiguracaoNfce> c;
  // Stops the test if the call raises, because the pointer would still be null in the lines that
  // follow.
  ASSERT_NO_THROW(c = TController_ConfiguracaoNfce::GetConfiguracao());
  EXPECT_EQ(c->Codconfiguracao, 0);
  EXPECT_TRUE(c->Webservicesambiente.isEmpty());
  EXPECT_FALSE(c->Naoentraremcontingencia);
  EXPECT_EQ(c->Temposaidacontigencia, 0);

  // Every text empty, every flag false and every number 0: for no row, and for a row whose columns are
  // all null but its key.
  const auto padroes = [](const TConfiguracaoNfce& r, bool semChave) {
    // Gathers the names of the properties with a value other than the default, so that a failure
    // shows which ones they are.
    QStringList outros;
    for (const bv::PropertyMeta& p : TConfiguracaoNfce::Meta().Props) {
      // The key is checked for the empty table, where it must be 0, and skipped for the stored
      // row, where it is 5.
      if (semChave && p.IsPKPg()) continue;
      const bv::Value v = p.GetValue(r);
      // A kind other than text, flag or integer counts as not default, so a new property of
      // another kind fails here until a rule for it is added.
      const bool padrao = p.Kind == bv::PropKind::String    ? v.ToString().isEmpty()
                          : p.Kind == bv::PropKind::Boolean ? !v.ToBool()
                          : p.Kind == bv::PropKind::Integer ? v.ToInt32() == 0
                                                            : false;
      if (!padrao) outros << p.Name;
    }
    return outros;
  };
  // Pins the number of mapped properties, so that the loops below cannot pass on a shortened list.
  EXPECT_EQ(TConfiguracaoNfce::Meta().Props.size(), 64u);
  EXPECT_EQ(padroes(*c, false), QStringList{});
  // The two lists grow together, starting with the key and its 5, so that each column stands at
  // the same place as its value.
  QStringList colunas{QStringLiteral("codconfiguracao")}, valores{QStringLiteral("5")};
  for (const bv::PropertyMeta& p : TConfiguracaoNfce::Meta().Props)
    if (!p.IsPKPg()) colunas << p.GetNomeCampoPg(), valores << QStringLiteral("null");
  // Naming the columns with an explicit null keeps the schema's defaults from filling them.
  Exec(QStringLiteral("insert into configuracaonfce (%1) values (%2)").arg(colunas.join(u','), valores.join(u',')));
  // Confirms on one flag, one number and one text that the nulls were really stored before the
  // reading is judged.
  ASSERT_EQ(Texto(QStringLiteral("select count(*) from configuracaonfce where geralsalvar is null and "
                                 "qtdemcontigencia is null and emailhost is null")),
            QStringLiteral("1"));
  c = TController_ConfiguracaoNfce::GetConfiguracao();
  EXPECT_EQ(c->Codconfiguracao, 5);
  EXPECT_EQ(padroes(*c, true), QStringList{});
}

// The row is read whole by one statement: every mapped column in declaration order under the alias, no
// condition, no ordering, one row; of two rows the one the database returns first.
TEST_F(ConfiguracaoNfce, ReadsEveryColumnOfTheFirstRowTheDatabaseReturns)
{
  // The names are taken from the mapping in its own order, each with the alias c in front.
  QStringList colunas;
  for (const bv::PropertyMeta& p : TConfiguracaoNfce::Meta().Props)
    colunas << QStringLiteral("c.") + p.GetNomeCampoPg();
  ASSERT_EQ(colunas.size(), 64);
  const QString sql = bvtest::ComandoExecutado([] { TController_ConfiguracaoNfce::GetConfiguracao(); },
                                               QStringLiteral("configuracaonfce"));
  // Compared exactly as sent, without levelling spaces or case: the two spaces before FROM and the
  // one at the end belong to the expected text.
  EXPECT_EQ(sql, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                     QStringLiteral("  FROM configuracaonfce c limit 1 "));

  // The higher key is written first, so key order and order of writing give different answers.
  Exec(QStringLiteral("insert into configuracaonfce (codconfiguracao, emailassunto) values (9, 'nove'), "
                      "(4, 'quatro')"));
  // Read from the table's rows (the key alone would come from its index, in key order).
  const QString primeira =
      Texto(QStringLiteral("select codconfiguracao || '/' || emailassunto from configuracaonfce limit 1"));
  // Key and subject are joined into one text such as 9/nove, so a mix of two rows would not match.
  auto c = TController_ConfiguracaoNfce::GetConfiguracao();
  EXPECT_EQ(QString::number(c->Codconfiguracao) + u'/' + c->Emailassunto, primeira);
  EXPECT_EQ(primeira, QStringLiteral("9/nove")) << "the row written first, though its key is the higher";
}

// The mapping whole, in declaration order: property, column, kind, text size and markers; no MySQL side,
// no column alias, JSON name of its own or null marker on any property.
TEST_F(ConfiguracaoNfce, TheMappingIsTheListOfColumnsWhole)
{
  const QStringList esperado = {
      "Codconfiguracao codconfiguracao I 0 PK",
      "Certificadocaminho certificadocaminho S 250",
      "Certificadosenha certificadosenha S 250",
      "Certificadonumerodeserie certificadonumerodeserie S 250",
      "Certificadotipoemissao certificadotipoemissao S 250",
      "Geralatualizarxml geralatualizarxml B 0",
      "Geralexibirerroschemas geralexibirerroschemas B 0",
      "Geralformatoalerta geralformatoalerta S 250",
      "Geralformaaemissao geralformaaemissao S 250",
      "Geralmodelodf geralmodelodf I 0",
      "Geralversaodf geralversaodf I 0",
      "Geralidtoken geralidtoken S 250",
      "Geraltoken geraltoken S 250",
      "Geralsalvar geralsalvar B 0",
      "Geralretiraracentos geralretiraracentos B 0",
      "Geralpathsalvar geralpathsalvar S 250",
      "Geralpathschemas geralpathschemas S 250",
      "Webservicesuf webservicesuf S 250",
      "Webservicesambiente webservicesambiente S 250",
      "Webservicesvisualizar webservicesvisualizar B 0",
      "Webservicessalvarsoap webservicessalvarsoap B 0",
      "Webservicesajustaraut webservicesajustaraut B 0",
      "Webservicesaguardar webservicesaguardar S 250",
      "Webservicestentativas webservicestentativas S 250",
      "Webservicesintervalo webservicesintervalo S 250",
      "Arquivossalvar arquivossalvar B 0",
      "Arquivospastamensal arquivospastamensal B 0",
      "Arquivosaddliteral arquivosaddliteral B 0",
      "Arquivosemissaopathnfe arquivosemissaopathnfe B 0",
      "Arquivossalvarpathevento arquivossalvarpathevento B 0",
      "Arquivossepararporcnpj arquivossepararporcnpj B 0",
      "Arquivosepararpormodelo arquivosepararpormodelo B 0",
      "Arquivospathnfe arquivospathnfe S 250",
      "Arquivospathcan arquivospathcan S 250",
      "Arquivospathinul arquivospathinul S 250",
      "Arquivospathdpec arquivospathdpec S 250",
      "Arquivospathcce arquivospathcce S 250",
      "Arquivospathevento arquivospathevento S 250",
      "Emailhost emailhost S 250",
      "Emailport emailport S 250",
      "Emailuser emailuser S 250",
      "Emailpass emailpass S 250",
      "Emailassunto emailassunto S 250",
      "Emailssl emailssl B 0",
      "Emailmsg emailmsg S 250",
      "Danftipo danftipo S 0",
      "Danflogomarca danflogomarca S 250",
      "Exibirimpressao exibirimpressao B 0",
      "Impressorapadrao impressorapadrao S 250",
      "Exibirtipodanf exibirtipodanf B 0",
      "Senhacertificado senhacertificado S 30",
      "Qtdemcontigencia qtdemcontigencia I 0",
      "Temposaidacontigencia temposaidacontigencia I 0",
      "Naoentraremcontingencia naoentraremcontingencia B 0",
      "Viascontingencia viascontingencia I 0",
      "Exibirmsgalertaexcecao exibirmsgalertaexcecao B 0",
      "Naoatualizarnotascontingencia naoatualizarnotascontingencia B 0",
      "Motivopadraocancelamento motivopadraocancelamento S 0",
      "Justificativavendasempagamento justificativavendasempagamento S 100",
      "Inutilizarvendaorigemquenaopodesertransmitida inutilizarvendaorigemquenaopodesertransmitida B 0",
      "Justificativainutilizarvendaorigemquenaopodesertransmitida justificativainutilizarvendaorigemquenaopodesertransmitida S 0",
      "Senhapfx senhapfx S 20",
      "CertificadoPfx certificadopfx S 0 PFX",
      "TokenApiWhatsApp tokenapiwhatsapp S 255",
  };
  const bv::Tabela* t = TConfiguracaoNfce::Meta().GetTabela();
  ASSERT_NE(t, nullptr);
  // The empty part between the two bars is the MySQL table name, which this entity does not have.
  EXPECT_EQ(t->NamePg + '|' + t->NameMy + '|' + t->Alias, QStringLiteral("configuracaonfce||c"));
  QStringList lidos;
  for (const bv::PropertyMeta& p : TConfiguracaoNfce::Meta().Props) {
    // The question mark occurs in none of the expected lines, so a property of another kind makes
    // the comparison fail.
    const char tipo = p.Kind == bv::PropKind::String    ? 'S'
                      : p.Kind == bv::PropKind::Boolean ? 'B'
                      : p.Kind == bv::PropKind::Integer ? 'I'
                                                        : '?';
    // The three texts are filled in by one call and the size by a second one, which takes the
    // place that is left.
    QString linha = QStringLiteral("%1 %2 %3 %4").arg(p.Name, p.GetNomeCampoPg(), QChar::fromLatin1(tipo)).arg(p.GetFormatSize());
    if (p.IsPKPg()) linha += QStringLiteral(" PK");
    if (p.IsPfxPg()) linha += QStringLiteral(" PFX");
    // Thirteen markers that no property may carry. Each one found adds a question mark, and the
    // line then no longer matches.
    for (const bool outro : {p.IsPKMy(), p.IsFKPg(), p.IsFKMy(), p.IsIgnorePg(), p.IsIgnoreMy(), p.IsAutoIncPG(),
                             p.IsAutoIncMy(), p.IsVazioNull(), p.IsDoubleZeroNull(), p.IsBooleanFalseNull(),
                             p.IsFotoBytea(), p.IsPfxMy(), p.IsNullable()})
      if (outro) linha += QStringLiteral(" ?");
    // Qualified by the table's alias, as every short-form declaration is.
    if (!p.GetNomeCampoMy().isEmpty() || !p.GetAliasCampo().isEmpty() || p.GetAliasTabelaPg() != u"c" ||
        p.GetNomeJson() != p.GetNomeCampoPg() || p.GetFormatPrecision() != 0)
      linha += QStringLiteral(" +");
    lidos << linha;
  }
  // Compared in order, so the sequence of the declarations is checked together with their content.
  EXPECT_EQ(lidos, esperado);
}

TEST_F(ConfiguracaoNfce, WholeRowWithTheStoredCertificate)
{
  QByteArray pfx;
  // 512 bytes, twice through the values 0 to 255, so zero bytes stand inside the content and not
  // just at an edge.
  for (int i = 0; i < 512; ++i)
    pfx.append(char(i % 256));
  // The key is left to the database, which is why the check below asks only for a number above 0.
  // The column sincrono is in the table but not in the mapping, and its value must not disturb the
  // read.
  Exec(QStringLiteral(
           "insert into configuracaonfce (webservicesambiente, geralidtoken, qtdemcontigencia, "
           "temposaidacontigencia, naoentraremcontingencia, senhapfx, certificadopfx, emailport, "
           "sincrono) values ('Homologação', '000001', 20, 30, true, 'senha', :pfx, '587', true)"),
       {{"pfx", pfx}});
  auto c = TController_ConfiguracaoNfce::GetConfiguracao();
  EXPECT_GT(c->Codconfiguracao, 0);
  EXPECT_EQ(c->Webservicesambiente, QStringLiteral("Homologação"));
  EXPECT_EQ(c->Geralidtoken, QStringLiteral("000001"));
  EXPECT_EQ(c->Qtdemcontigencia, 20);
  EXPECT_EQ(c->Temposaidacontigencia, 30);
  EXPECT_TRUE(c->Naoentraremcontingencia);
  EXPECT_EQ(c->Senhapfx, QStringLiteral("senha"));
  EXPECT_EQ(c->Emailport, QStringLiteral("587"));
  // One character per byte gives 512; a zero byte that ended the text or a UTF-8 decoding would
  // change the length.
  ASSERT_EQ(c->CertificadoPfx.size(), 512);
  EXPECT_EQ(c->CertificadoPfx.toLatin1(), pfx); // byte values 128 to 255 included

  // The contingency check reads its two columns through the data-access object.
  auto dao = TController_ConfiguracaoNfce::GetDao();
  // Campos narrows the read to the two columns named.
  dao->Campos({&TConfiguracaoNfce::Temposaidacontigencia, &TConfiguracaoNfce::Qtdemcontigencia}).Find(1);
  auto par = dao->First();
  EXPECT_EQ(par->Temposaidacontigencia, 30);
  EXPECT_EQ(par->Qtdemcontigencia, 20);
  // The row holds a value for this property, so its being empty shows that the column was not
  // read.
  EXPECT_TRUE(par->Webservicesambiente.isEmpty());

  // Texts longer than their columns are cut when written.
  c->Senhapfx = QString(30, u's');
  c->TokenApiWhatsApp = QString(300, u't');
  TController_ConfiguracaoNfce::GetDao()->Update(*c);
  EXPECT_EQ(Texto(QStringLiteral(
                "select length(senhapfx) || '/' || length(tokenapiwhatsapp) from configuracaonfce")),
            QStringLiteral("20/255"));
  // The same update wrote the certificate back as well, and its bytes have to be those first
  // stored.
  EXPECT_EQ(Texto(QStringLiteral("select encode(certificadopfx, 'hex') from configuracaonfce")),
            QString::fromLatin1(pfx.toHex()));
}

} // namespace

} // namespace test_configuracao2
