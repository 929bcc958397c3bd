// The JSON of the payment-terminal service's records, both versions: member names and order, the payload
// carried as a string, reading without regard to case, and what a record keeps when a member is missing.
#include "persistence/bvRTTI.h"
#include "persistence/bvRTTIHelper.h"
#include "support/bvTestMapeamento.h"
#include "tef/DTO.MensagemWs.h"
#include "tef/DTO.MensagemWsV2.h"
#include "tef/DTO.Pagamento.h"
#include "tef/DTO.ParametrosPagamento.h"
#include "tef/DTO.RetornoOperacaoV2.h"
#include "tef/DTO.SolicitacaoOperacaoV2.h"
#include "tef/DTO.TransacaoPagamento_v2.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace test_registrossmartpos {

namespace {
// Qt returns an empty object for text that is not valid JSON or whose root is not an object. A
// broken record therefore shows up as missing members in the checks that follow, never as an
// exception.
QJsonObject Objeto(const QString& json)
{
  // The parser takes UTF-8 bytes, so accented values such as "Crédito" come back unchanged.
  return QJsonDocument::fromJson(json.toUtf8()).object();
}
} // namespace

// Order can only be checked on the raw text, because QJsonObject keeps its keys sorted. The short
// envelopes are compared as whole strings, and the longer record is scanned member by member.
TEST(RegistrosSmartpos, MembersAreWrittenInOrderWithTheirWireNames)
{
  TMensagemWs m;
  m.Canal = QStringLiteral("Canal_TerminalPagamento");
  m.Status = QStringLiteral("Status_Recebido");
  // Blanks are stripped so that the check does not depend on spacing between members, which works
  // because no value used here contains one. Operacao and Conteudo were never set and must still
  // go out, as empty strings.
  EXPECT_EQ(m.ToJSON().remove(u' '),
            QStringLiteral(R"({"canal":"Canal_TerminalPagamento","operacao":"","status":"Status_Recebido","conteudo":""})"));

  TMensagemWsV2 h;
  h.Versao = 2;
  h.Canal = QStringLiteral("terminal_pagamento");
  h.Operacao = QStringLiteral("hello");
  // The version travels as a bare number. CorrelationId goes out as correlation_id, so the wire
  // name is not simply the property name in lower case.
  EXPECT_EQ(h.ToJSON().remove(u' '),
            QStringLiteral(R"({"versao":2,"canal":"terminal_pagamento","operacao":"hello","correlation_id":"",)"
                           R"("status":"","timestamp":"","payload":""})"));

  TParametrosPagamento p;
  p.Tef = true;
  p.Tef_Tipo = QStringLiteral("Crédito");
  p.Tef_Parcelas = 1;
  p.Valor = 12.5;
  p.codcaixa = 3;
  p.Imei_Origem = QStringLiteral("PDV-3");
  // The parsed object serves the checks on values and types, while the raw text taken again below
  // serves the check on order.
  const QJsonObject o = Objeto(p.ToJSON());
  // Eight keys here and the same eight names found below leave no room for an extra member.
  EXPECT_EQ(o.keys().size(), 8);
  const QString pedido = p.ToJSON();
  // Starting at -1 lets the first member, which sits right after the opening brace, count as being
  // in order.
  qsizetype anterior = -1;
  for (const char* membro : {"tef", "tef_tipo", "tef_tipo_parcelamento", "tef_parcelas", "brivantpaytipo", "valor",
                             "codcaixa", "imei_origem"}) {
    // The search includes both quotes and the colon, so "tef" cannot match inside "tef_tipo", nor
    // "valor" inside a longer name that ends with it.
    const qsizetype em = pedido.indexOf(QLatin1Char('"') + QLatin1String(membro) + QLatin1String("\":"));
    // A missing member gives -1, which is never greater than the position already reached, so this
    // one check catches both absence and wrong order.
    EXPECT_GT(em, anterior) << membro;
    // Keeping the furthest position stops a missing member from lowering the bar to -1 and hiding
    // a misplaced one after it.
    anterior = std::max(anterior, em);
  }
  EXPECT_TRUE(o.value(QStringLiteral("tef")).toBool());
  EXPECT_EQ(o.value(QStringLiteral("tef_tipo")).toString(), QStringLiteral("Crédito"));
  EXPECT_EQ(o.value(QStringLiteral("codcaixa")).toInt(), 3);
  EXPECT_EQ(o.value(QStringLiteral("imei_origem")).toString(), QStringLiteral("PDV-3"));
  // A declared size does not cut the text on the wire.
  p.Tef_Tipo_Parcelamento = QString(150, u'x');
  // The mapping declares 100 characters for this member and the value has 150. All 150 must
  // arrive, since the declared size does not limit the JSON.
  EXPECT_EQ(Objeto(p.ToJSON()).value(QStringLiteral("tef_tipo_parcelamento")).toString().size(), 150);
}

TEST(RegistrosSmartpos, PaymentRecordOfTheFirstVersion)
{
  // A cancellation request carries "respostatef": null; the date member is "pay_datahora".
  TPagamento c;
  // The code of the answer is filled while the answer object itself is not. They are separate
  // members, so setting the code must not make "respostatef" anything but null.
  c.CodRespostaTef = 7;
  c.Pay_Data = QStringLiteral("x");
  const QJsonObject o = Objeto(c.ToJSON());
  // A member that is absent reads as undefined, not as null. Asserting its presence first tells a
  // dropped member apart from one with the wrong value.
  ASSERT_TRUE(o.contains(QStringLiteral("respostatef")));
  EXPECT_TRUE(o.value(QStringLiteral("respostatef")).isNull());
  EXPECT_EQ(o.value(QStringLiteral("pay_datahora")).toString(), QStringLiteral("x"));
  // The property is called Pay_Data, so its plain lower-case name would be "pay_data". That name
  // must not appear beside the declared one.
  EXPECT_FALSE(o.contains(QStringLiteral("pay_data")));
  // A zero date-time and a date-time without value travel as null.
  EXPECT_TRUE(o.value(QStringLiteral("datahora")).isNull());
  EXPECT_TRUE(o.value(QStringLiteral("canceladopos_data")).isNull());
  // Every member under its wire name, in the record's order.
  const QString texto = c.ToJSON();
  // This is the same scan as for the parameters record. The leading quote matters here as well,
  // because "respostatef" is also the tail of "codrespostatef", which comes just before it.
  qsizetype antes = -1;
  for (const char* membro :
       {"codpagamento", "datahora", "valor", "imei", "sequenciaapp", "cancelado", "pay_cnpj", "pay_bandeira",
        "pay_cartao", "pay_operacao", "pay_valor", "pay_tipo", "pay_datahora", "pay_hora", "pay_nsu", "pay_aid",
        "pay_ns", "pay_parcelas", "pay_tipo_operacao", "pix_psp", "pix_chave", "pix_pagador",
        "pix_pagador_documento", "pix_endtoendid", "pix_txid", "codmovimentoapp", "codmovimentoacumulado",
        "brivantpay_tipo", "pay_atk", "codrespostatef", "respostatef", "pay_documentovinculado", "respostasipag",
        "canceladopos", "canceladopos_data"}) {
    const qsizetype em = texto.indexOf(QLatin1Char('"') + QLatin1String(membro) + QLatin1String("\":"));
    EXPECT_GT(em, antes) << membro;
    antes = std::max(antes, em);
  }
  // The list above holds 35 names, so an equal count means that the record writes nothing beyond
  // them.
  EXPECT_EQ(o.keys().size(), 35);

  TPagamento r;
  // The keys come in mixed case, together with one that is close to a real name and one the record
  // does not know. Neither of those two may raise an error or touch a property.
  r.Parse(QStringLiteral(R"({"PAY_NSU":"123","Pay_Atk":"A1","pay_datahora":"01/02","pay_data":"no","valor":9.9,)"
                         R"("canceladopos":true,"unknown":1})"));
  EXPECT_EQ(r.Pay_Nsu, QStringLiteral("123"));
  EXPECT_EQ(r.Pay_Atk, QStringLiteral("A1"));
  // "pay_data" comes later in the text with the value "no". The property keeps "01/02", because
  // only the wire name "pay_datahora" reaches it.
  EXPECT_EQ(r.Pay_Data, QStringLiteral("01/02"));
  EXPECT_DOUBLE_EQ(r.Valor, 9.9);
  EXPECT_TRUE(r.CanceladoPos);
}

// This follows a request the way it travels: the record becomes text, the text becomes the
// envelope's payload, and the receiving side parses twice, first the envelope and then the
// payload.
TEST(RegistrosSmartpos, SecondVersionPayloadAndDefaults)
{
  TSolicitacaoOperacaoV2 s;
  // These two values come from the constructor. They are the only defaults of this record that the
  // tests expect to be something other than zero or empty, and the partial read further down
  // relies on them.
  EXPECT_TRUE(s.ImprimirComprovanteRemoto);
  EXPECT_EQ(s.Parcelas, 1);
  s.ReferenciaTipo = QStringLiteral("avulso");
  s.ValorEsperado = 25.75;
  s.ModoPagamento = QStringLiteral("Debito");

  TMensagemWsV2 env;
  env.Versao = 2;
  env.CorrelationId = QStringLiteral("ABC");
  // The request is serialised first and then placed in the envelope as ordinary text, so its
  // quotes are escaped when the envelope is written.
  env.Payload = s.ToJSON();
  const QJsonObject o = Objeto(env.ToJSON());
  // The payload must be a JSON string and not a nested object, because the reader passes it on as
  // text to a second Parse.
  ASSERT_TRUE(o.value(QStringLiteral("payload")).isString());

  TMensagemWsV2 lido;
  // The envelope is rebuilt with upper-case keys to show that reading ignores case. The payload
  // text is carried over untouched, so the inner record keeps its own lower-case names.
  const QJsonObject maiusculas{{QStringLiteral("CANAL"), QStringLiteral("terminal_pagamento")},
                               {QStringLiteral("CORRELATION_ID"), QStringLiteral("abc")},
                               {QStringLiteral("PAYLOAD"), o.value(QStringLiteral("payload"))}};
  lido.Parse(QString::fromUtf8(QJsonDocument(maiusculas).toJson(QJsonDocument::Compact)));
  EXPECT_EQ(lido.Canal, QStringLiteral("terminal_pagamento"));
  EXPECT_EQ(lido.CorrelationId, QStringLiteral("abc"));
  TSolicitacaoOperacaoV2 volta;
  // This is the second parse. It works on the unescaped payload text and must give back the values
  // set on the first record.
  volta.Parse(lido.Payload);
  EXPECT_EQ(volta.ReferenciaTipo, QStringLiteral("avulso"));
  EXPECT_DOUBLE_EQ(volta.ValorEsperado, 25.75);
  EXPECT_EQ(volta.ModoPagamento, QStringLiteral("Debito"));

  TRetornoOperacaoV2 r;
  r.Parse(QStringLiteral(R"({"resultado":"success","nsu":"9"})"));
  // The text has no transaction id, so the property stays at its initial 0 while the members that
  // are present are read.
  EXPECT_EQ(r.TransacaoPagamentoId, 0);
  EXPECT_EQ(r.Nsu, QStringLiteral("9"));

  // A member missing from the text leaves what the constructor gave, not a zero.
  TSolicitacaoOperacaoV2 parcial;
  parcial.Parse(QStringLiteral(R"({"descricao":"Estorno #7","referencia_id":7})"));
  EXPECT_EQ(parcial.Descricao, QStringLiteral("Estorno #7"));
  EXPECT_EQ(parcial.ReferenciaId, 7);
  // A reader that reset the record before filling it would leave 0 here and false below. Parse
  // only writes the members it finds, so the defaults of 1 and true survive.
  EXPECT_EQ(parcial.Parcelas, 1);
  EXPECT_TRUE(parcial.ImprimirComprovanteRemoto);
}

TEST(RegistrosSmartpos, ServerTransactionRecord)
{
  TTransacaoPagamentoV2DTO t;
  // The client takes the error as "not found".
  EXPECT_ANY_THROW(t.ParseGzip(QStringLiteral("not json at all")));
  // The failed read must leave the record as it was constructed, with an id of 0.
  EXPECT_EQ(t.ID, 0);

  // Despite its name, the method also accepts plain JSON text. The input carries both
  // "codmovimentoacumulado" and "abertura_id", the two column names of a single property.
  t.ParseGzip(QStringLiteral(R"({"id":41,"valor":10.5,"modo":"debito","codmovimentoacumulado":5,"abertura_id":9,)"
                             R"("comprovante_cliente":"VIA CLIENTE"})"));
  EXPECT_EQ(t.ID, 41);
  // The value is 5 and not 9: "abertura_id" is only the MySQL column name, so as a JSON key it is
  // not read into the property.
  EXPECT_EQ(t.Codmovimentoacumulado, 5);
  EXPECT_EQ(t.ComprovanteCliente, QStringLiteral("VIA CLIENTE"));
  EXPECT_TRUE(Objeto(t.ToJSON()).contains(QStringLiteral("codmovimentoacumulado")));
  EXPECT_FALSE(Objeto(t.ToJSON()).contains(QStringLiteral("abertura_id")));

  // An empty receipt is stored as null, on both sides; a filled one as its text.
  t.ComprovanteEstabelecimento.clear();
  // Both dialects are run, because column names and skipped columns differ between them and the
  // lists have to be built and paired separately.
  for (const bool pg : {true, false}) {
    SCOPED_TRACE(pg ? "PostgreSQL" : "MySQL");
    QString campos, valores;
    // The column list and the value list come from the same metadata for the chosen dialect, so
    // the value at a given position belongs to the column at that position.
    bv::TbvRTTI(TTransacaoPagamentoV2DTO::Meta(), pg).FieldsInsert(true, campos).ValuesInsert(true, t, valores);
    QStringList c = campos.split(u',');
    // The enclosing first and last characters are dropped before the split. Splitting on commas
    // only works while no stored value contains one, so keep that in mind when changing the sample
    // record.
    QStringList v = valores.trimmed().remove(0, 1).chopped(1).split(u',');
    for (QString& x : c) x = x.trimmed();
    // If the lists differ in length, positions no longer match and the lookups below would compare
    // unrelated entries, so the test stops here.
    ASSERT_EQ(c.size(), v.size()) << valores.toStdString();
    // The lookup finds the column's position and reads the value there. For an unknown column the
    // position is -1 and QList::value returns an empty text, which fails the comparison without
    // reading out of range.
    const auto valor = [&](const char* coluna) { return v.value(c.indexOf(QString::fromLatin1(coluna))).trimmed(); };
    EXPECT_EQ(valor("comprovante_cliente"), QStringLiteral("'VIA CLIENTE'"));
    // The value is lowered first so that the keyword may be written in either case. Being
    // unquoted, it is the SQL null and not a text.
    EXPECT_EQ(valor("comprovante_estabelecimento").toLower(), QStringLiteral("null"));
  }
}

// The envelope's columns are named on the PostgreSQL side only; its JSON is unchanged by it.
TEST(RegistrosSmartpos, EnvelopeNamesOnlyThePostgreSqlSide)
{
  // The two envelopes have seven and four properties, so each entry carries a vector of its own
  // length.
  const std::pair<const bv::EntityMeta*, std::vector<const char*>> envelopes[] = {
      {&TMensagemWsV2::Meta(), {"Versao", "Canal", "Operacao", "CorrelationId", "Status", "Timestamp", "Payload"}},
      {&TMensagemWs::Meta(), {"Canal", "Operacao", "Status", "Conteudo"}},
  };
  for (const auto& [m, nomes] : envelopes) {
    for (const char* nome : nomes) {
      SCOPED_TRACE(nome);
      const bv::PropertyMeta* p = m->FindProperty(QString::fromLatin1(nome));
      // Both pointers are read just below, so an unknown property or one without a column mapping
      // ends the test here.
      ASSERT_TRUE(p && p->campo);
      EXPECT_FALSE(p->campo->NamePg.isEmpty());
      EXPECT_TRUE(p->campo->NameMy.isEmpty());
    }
  }
}

// The second version's records, each property with its wire name (its PostgreSQL column), its other side,
// markers and declared size, in declaration order: a member misnamed or two swapped would go out wrong.
TEST(RegistrosSmartpos, TheSecondVersionsRecordsWholeMapping)
{
  using P = bvtest::PropEsperada;
  {
    // The trace adds the record's name to a failure raised inside the shared helper, which is
    // called for several records in this test.
    SCOPED_TRACE("TMensagemWsV2");
    // Each row gives the property, its PostgreSQL and MySQL columns, the table alias, the markers,
    // and near the end the declared size. The envelope leaves the MySQL column empty in all seven
    // rows.
    const P props[] = {{"Versao", "versao", "", "", "", "", 0, 0},
                       {"Canal", "canal", "", "", "", "", 0, 0},
                       {"Operacao", "operacao", "", "", "", "", 0, 0},
                       {"CorrelationId", "correlation_id", "", "", "", "", 0, 0},
                       {"Status", "status", "", "", "", "", 0, 0},
                       {"Timestamp", "timestamp", "", "", "", "", 0, 0},
                       {"Payload", "payload", "", "", "", "", 0, 0}};
    bvtest::ConfereProps(TMensagemWsV2::Meta(), props);
  }
  {
    SCOPED_TRACE("TSolicitacaoOperacaoV2");
    const P props[] = {
        {"ReferenciaTipo", "referencia_tipo", "referencia_tipo", "", "", "", 40, 0},
        {"ReferenciaId", "referencia_id", "referencia_id", "", "", "", 0, 0},
        {"TipoDocumento", "tipo_documento", "tipo_documento", "", "", "", 20, 0},
        {"ValorEsperado", "valor_esperado", "valor_esperado", "", "", "", 0, 0},
        {"OperadorId", "operador_id", "operador_id", "", "", "", 0, 0},
        {"Descricao", "descricao", "descricao", "", "", "", 120, 0},
        {"CnpjEmitente", "cnpj_emitente", "cnpj_emitente", "", "", "", 20, 0},
        {"ImeiOrigem", "imei_origem", "imei_origem", "", "", "", 200, 0},
        {"ModoPagamento", "modo_pagamento", "modo_pagamento", "", "", "", 20, 0},
        {"ImprimirComprovanteRemoto", "imprimir_comprovante_remoto", "imprimir_comprovante_remoto", "", "", "", 0, 0},
        {"Parcelas", "parcelas", "parcelas", "", "", "", 0, 0},
        {"ModalidadeCredito", "modalidade_credito", "modalidade_credito", "", "", "", 30, 0}};
    bvtest::ConfereProps(TSolicitacaoOperacaoV2::Meta(), props);
    TSolicitacaoOperacaoV2 s;
    // The count matches the twelve rows above, so each property is written even on a fresh record.
    EXPECT_EQ(QStringList(Objeto(s.ToJSON()).keys()).size(), 12);
    // Apart from Parcelas, the numbers of a new request start at zero.
    EXPECT_EQ(s.ReferenciaId, 0);
    EXPECT_EQ(s.OperadorId, 0);
    EXPECT_EQ(s.ValorEsperado, 0.0);
  }
  {
    SCOPED_TRACE("TRetornoOperacaoV2");
    const P props[] = {{"Resultado", "resultado", "resultado", "", "", "", 20, 0},
                       {"Codigo", "codigo", "codigo", "", "", "", 40, 0},
                       {"Mensagem", "mensagem", "mensagem", "", "", "", 0, 0},
                       {"TransacaoPagamentoId", "transacao_pagamento_id", "transacao_pagamento_id", "", "", "", 0, 0},
                       {"Nsu", "nsu", "nsu", "", "", "", 40, 0},
                       {"Autorizacao", "autorizacao", "autorizacao", "", "", "", 40, 0}};
    bvtest::ConfereProps(TRetornoOperacaoV2::Meta(), props);
  }
  {
    SCOPED_TRACE("TTransacaoPagamentoV2DTO");
    // Three rows break the pattern of equal columns on both sides: Empresa_id is ignored on
    // PostgreSQL, Codcaixa has no MySQL column, and Codmovimentoacumulado is stored there as
    // abertura_id. The two receipts carry VazioNull, the marker behind the null seen in the insert
    // test.
    const P props[] = {
        {"ID", "id", "id", "t", "PKPg PKMy AutoIncPG AutoIncMy", "", 0, 0},
        {"Empresa_id", "empresa_id", "empresa_id", "t", "IgnorePg PKMy", "", 0, 0},
        {"Idapp", "idapp", "idapp", "t", "", "", 0, 0},
        {"Codapp", "codapp", "codapp", "t", "", "", 0, 0},
        {"Uuid", "uuid", "uuid", "t", "", "", 36, 0},
        {"Sequenciaapp", "sequenciaapp", "sequenciaapp", "t", "", "", 0, 0},
        {"Imei", "imei", "imei", "t", "", "", 32, 0},
        {"Provider", "provider", "provider", "t", "", "", 16, 0},
        {"Modo", "modo", "modo", "t", "", "", 16, 0},
        {"Status", "status", "status", "t", "", "", 16, 0},
        {"Valor", "valor", "valor", "t", "", "", 15, 2},
        {"Instante", "instante", "instante", "t", "", "", 0, 0},
        {"Parcelas", "parcelas", "parcelas", "t", "", "", 0, 0},
        {"ModalidadeCredito", "modalidade_credito", "modalidade_credito", "t", "", "", 32, 0},
        {"SubtipoVoucher", "subtipo_voucher", "subtipo_voucher", "t", "", "", 16, 0},
        {"Bandeira", "bandeira", "bandeira", "t", "", "", 32, 0},
        {"Identificacao", "identificacao", "identificacao", "t", "", "", 64, 0},
        {"Nsu", "nsu", "nsu", "t", "", "", 64, 0},
        {"Autorizacao", "autorizacao", "autorizacao", "t", "", "", 32, 0},
        {"Endtoendid", "endtoendid", "endtoendid", "t", "", "", 64, 0},
        {"Codtransacaoestornada", "codtransacaoestornada", "codtransacaoestornada", "t", "FKPg FKMy", "", 0, 0},
        {"UuidEstornada", "uuid_estornada", "uuid_estornada", "t", "", "", 36, 0},
        {"ComprovanteCliente", "comprovante_cliente", "comprovante_cliente", "t", "VazioNull", "", 0, 0},
        {"ComprovanteEstabelecimento", "comprovante_estabelecimento", "comprovante_estabelecimento", "t", "VazioNull",
         "", 0, 0},
        {"PayloadRaw", "payload_raw", "payload_raw", "t", "", "", 0, 0},
        {"Datahorainsercao", "datahorainsercao", "datahorainsercao", "t", "", "", 0, 0},
        {"Created_at", "created_at", "created_at", "t", "", "", 0, 0},
        {"Updated_at", "updated_at", "updated_at", "t", "", "", 0, 0},
        {"Codcaixa", "codcaixa", "", "t", "FKPg IgnoreMy", "", 0, 0},
        {"Codmovimentoacumulado", "codmovimentoacumulado", "abertura_id", "t", "FKPg FKMy", "", 0, 0},
        {"Codmovimentoapp", "codmovimentoapp", "codmovimentoapp", "t", "FKPg FKMy", "", 0, 0},
        {"Pagamento_avulso", "pagamento_avulso", "pagamento_avulso", "t", "", "", 0, 0}};
    bvtest::ConfereProps(TTransacaoPagamentoV2DTO::Meta(), props);
  }
  // The tables they name, the same on both sides; only the server's transaction has an alias.
  const std::pair<const bv::EntityMeta*, const char*> tabelas[] = {
      {&TMensagemWsV2::Meta(), "MensagemWsV2||"},
      {&TSolicitacaoOperacaoV2::Meta(), "solicitacao_operacao_v2||"},
      {&TRetornoOperacaoV2::Meta(), "retorno_operacao_v2||"},
      {&TTransacaoPagamentoV2DTO::Meta(), "transacao_pagamento||t"}};
  for (const auto& [m, esperado] : tabelas) {
    // The table entry is read right after, so a record without one stops the test.
    ASSERT_NE(m->GetTabela(), nullptr) << esperado;
    const QString pg = m->GetTabela()->NamePg;
    EXPECT_EQ(m->GetTabela()->NameMy, pg) << esperado;
    // Name and alias are joined with a fixed separator, so an alias appearing on one of the first
    // three records would show as extra text at the end.
    EXPECT_EQ(pg + QStringLiteral("||") + m->GetTabela()->Alias, QLatin1String(esperado));
  }
}

// Every property of the first version's records under its own member, with its own value and JSON type,
// and each declared mapping whole (columns on both sides, sizes).
TEST(RegistrosSmartpos, FirstVersionRecordsWhole)
{
  TParametrosPagamento p;
  // Comparing parsed objects ignores member order, which is tested elsewhere, but not types: a
  // number written as "0" would differ from 0.
  EXPECT_EQ(Objeto(p.ToJSON()),
            Objeto(QStringLiteral(R"({"tef":false,"tef_tipo":"","tef_tipo_parcelamento":"","tef_parcelas":0,)"
                                  R"("brivantpaytipo":"","valor":0,"codcaixa":0,"imei_origem":""})")));
  p.Tef = true;
  p.Tef_Tipo = QStringLiteral("Débito");
  p.Tef_Tipo_Parcelamento = QStringLiteral("À Vista");
  p.Tef_Parcelas = 2;
  p.BrivantPayTipo = QStringLiteral("bp");
  p.Valor = 7.25;
  p.codcaixa = 4;
  p.Imei_Origem = QStringLiteral("PDV-4");
  EXPECT_EQ(Objeto(p.ToJSON()),
            Objeto(QStringLiteral(R"({"tef":true,"tef_tipo":"Débito","tef_tipo_parcelamento":"À Vista",)"
                                  R"("tef_parcelas":2,"brivantpaytipo":"bp","valor":7.25,"codcaixa":4,)"
                                  R"("imei_origem":"PDV-4"})")));

  TPagamento g;
  g.CodPagamento = 1;
  g.Valor = 2.5;
  g.Imei = QStringLiteral("i");
  g.SequenciaApp = 3;
  g.Cancelado = true;
  // The pointers list the text properties in the order the expected JSON numbers them, so one loop
  // can fill all 23. A new text property belongs both here and in the expected text.
  QString* const textos[] = {&g.Pay_Cnpj,      &g.Pay_Bandeira,        &g.Pay_Cartao,       &g.Pay_Operacao,
                             &g.Pay_Valor,     &g.Pay_Tipo,            &g.Pay_Data,         &g.Pay_Hora,
                             &g.Pay_Nsu,       &g.Pay_Aid,             &g.Pay_Ns,           &g.Pay_Parcelas,
                             &g.Pay_Tipo_Operacao, &g.Pix_Psp,         &g.Pix_Chave,        &g.Pix_Pagador,
                             &g.Pix_Pagador_Documento, &g.Pix_EndToEndId, &g.Pix_TxId,      &g.BrivantPay_Tipo,
                             &g.Pay_Atk,       &g.Pay_DocumentoVinculado, &g.RespostaSipag};
  int n = 0;
  // The counter goes up before use, giving t1 to t23. No two texts are equal, so two swapped
  // members would show.
  for (QString* t : textos) *t = QStringLiteral("t%1").arg(++n);
  g.CodMovimentoApp = 4;
  g.CodMovimentoAcumulado = 5;
  g.CodRespostaTef = 6;
  g.CanceladoPos = true;
  // Three members stay null: the two dates without a value and the answer object, even though its
  // code is 6.
  EXPECT_EQ(Objeto(g.ToJSON()),
            Objeto(QStringLiteral(
                R"({"codpagamento":1,"datahora":null,"valor":2.5,"imei":"i","sequenciaapp":3,"cancelado":true,)"
                R"("pay_cnpj":"t1","pay_bandeira":"t2","pay_cartao":"t3","pay_operacao":"t4","pay_valor":"t5",)"
                R"("pay_tipo":"t6","pay_datahora":"t7","pay_hora":"t8","pay_nsu":"t9","pay_aid":"t10",)"
                R"("pay_ns":"t11","pay_parcelas":"t12","pay_tipo_operacao":"t13","pix_psp":"t14","pix_chave":"t15",)"
                R"("pix_pagador":"t16","pix_pagador_documento":"t17","pix_endtoendid":"t18","pix_txid":"t19",)"
                R"("codmovimentoapp":4,"codmovimentoacumulado":5,"brivantpay_tipo":"t20","pay_atk":"t21",)"
                R"("codrespostatef":6,"respostatef":null,"pay_documentovinculado":"t22","respostasipag":"t23",)"
                R"("canceladopos":true,"canceladopos_data":null})")));

  using E = bvtest::PropEsperada;
  // The three texts of size 100 are the ones with a declared limit. Imei_Origem is a text too but
  // declares 0.
  const E parametros[] = {
      {"Tef", "tef", "tef", "", "", "", 0, 0},
      {"Tef_Tipo", "tef_tipo", "tef_tipo", "", "", "", 100, 0},
      {"Tef_Tipo_Parcelamento", "tef_tipo_parcelamento", "tef_tipo_parcelamento", "", "", "", 100, 0},
      {"Tef_Parcelas", "tef_parcelas", "tef_parcelas", "", "", "", 0, 0},
      {"BrivantPayTipo", "brivantpaytipo", "brivantpaytipo", "", "", "", 100, 0},
      {"Valor", "valor", "valor", "", "", "", 0, 0},
      {"codcaixa", "codcaixa", "codcaixa", "", "", "", 0, 0},
      {"Imei_Origem", "imei_origem", "imei_origem", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(TParametrosPagamento::Meta(), parametros);
  const E envelope[] = {
      {"Canal", "canal", "", "", "", "", 0, 0},
      {"Operacao", "operacao", "", "", "", "", 0, 0},
      {"Status", "status", "", "", "", "", 0, 0},
      {"Conteudo", "conteudo", "", "", "", "", 0, 0},
  };
  bvtest::ConfereProps(TMensagemWs::Meta(), envelope);
  // The payment record names the same column on both sides.
  for (const auto& prop : TPagamento::Meta().Props) {
    SCOPED_TRACE(prop.Name.toStdString());
    // The property is named in the trace, so a failure tells which column differs between the two
    // sides.
    EXPECT_EQ(prop.GetNomeCampoPg(), prop.GetNomeCampoMy());
  }
  const std::pair<const bv::EntityMeta*, const char*> tabelas[] = {
      {&TParametrosPagamento::Meta(), "parametrospagamento"},
      {&TMensagemWs::Meta(), "mensagemws"},
      {&TPagamento::Meta(), "pagamento"}};
  for (const auto& [m, tabela] : tabelas) {
    // The first argument is tried as true and as false, and both must give the same lower-case
    // name without an alias.
    EXPECT_EQ(m->GetTableName(true, true), QLatin1String(tabela));
    EXPECT_EQ(m->GetTableName(false, true), QLatin1String(tabela));
  }
}

} // namespace test_registrossmartpos
