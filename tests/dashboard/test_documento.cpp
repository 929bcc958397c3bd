// The movement document as JSON: member order, value forms, the inner extras texts, reading back and the
// form without bookkeeping keys.
#include "dashboard/DTO.DashboardMovimento.h"
#include "dashboard/uDashboardJson.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "support/bvTestPrint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace test_documento {

using namespace bv;

// The movement as written when no property has been set: nullable members give null, texts give
// "", and id, empresa_id and tentativas give 0. It is compared as text, so a property added,
// renamed or moved in the document has to be changed here at the same place.
const char* const kMovimentoVazio =
    R"({"id":0,"empresa_id":0,"chave_integracao":"","origem":"","operacao":"","tipo":"","status_movimento":"",)"
    R"("cnpj_emitente":"","imei":"","cod_movimento_app":null,"cod_movimento_acumulado":null,"cod_caixa":null,)"
    R"("ecf":"","cod_funcionario":null,"funcionario":"","cod_cliente":null,"cliente":"","cod_movimento_local":"",)"
    R"("cod_movimento_servidor":"","cod_venda":null,"cod_mesa":null,"cod_pedido":null,"sequencia":null,)"
    R"("data_abertura":null,"data_fechamento":null,"data_cancelamento":null,"data_snapshot":null,)"
    R"("total_produtos":null,"taxa_entrega":null,"acrescimo":null,"desconto":null,"total_geral":null,)"
    R"("troco":null,"cancelado":null,"fechado":null,"observacoes":"","extras":"","status_fila":"","tentativas":0,)"
    R"("ultima_tentativa_em":null,"proxima_tentativa_em":null,"enviado_em":null,"ultimo_erro":"",)"
    R"("payload_json":"","created_at":null,"updated_at":null})";

TDateTime Momento(int h, int m, int s, int ms)
{
  // The date gives whole days and the time a fraction of a day, so the two add up to one moment.
  // Momento(0, 0, 0, 0) adds nothing and leaves the bare date, which the midnight case below
  // relies on.
  return TDateTime(EncodeDate(2025, 3, 3).Val + EncodeTime(h, m, s, ms).Val);
}

// Whole texts are compared, so a key missing, added or out of place fails, and so does any blank
// between members.
TEST(DocumentoDashboard, AnEmptyDocumentCarriesEveryKeyInOrderAndEmptyLists)
{
  const QString vazio = QStringLiteral(R"({"movimento":)") + QString::fromLatin1(kMovimentoVazio) +
                        QStringLiteral(R"(,"itens":[],"pagamentos":[]})");
  TDashboardMovimentoPayload p;
  EXPECT_EQ(p.ToJSON(), vazio);
  // Made again, a filled document is empty once more.
  p.Movimento->Cliente = QStringLiteral("Ana");
  // Default elements are enough here: one left behind by CriarObjetos would show as an object
  // inside the brackets.
  p.Itens.Add(std::make_unique<TDashboardMovimentoItem>());
  p.Pagamentos.Add(std::make_unique<TDashboardMovimentoPgto>());
  p.CriarObjetos();
  EXPECT_EQ(p.ToJSON(), vazio);
}

TEST(DocumentoDashboard, ItemsAndPaymentsAreWrittenKeyByKeyWithOneBlankBetweenElements)
{
  TDashboardMovimentoPayload p;
  // The two items differ only in Sequencia, so the text expected for the second can be made from
  // that of the first.
  for (int s : {1, 2}) {
    auto i = std::make_unique<TDashboardMovimentoItem>();
    i->Sequencia = s;
    i->Cod_produto = 7;
    i->Grupo = QStringLiteral("Bebidas");
    i->Descricao = QStringLiteral("Suco de maçã");
    i->Quantidade = 2.0;
    i->Valor_unitario = 6.25;
    i->Valor_total = 12.5;
    // A nullable amount set to zero is written as 0, while Acrescimo, never set here, is written
    // as null. Cancelado follows the same rule: false is a value, not an absence.
    i->Desconto = 0.0;
    i->Situacao = QStringLiteral("ATIVO");
    i->Cancelado = false;
    i->Imei = QStringLiteral("CAIXA3");
    i->Unidade = QStringLiteral("UN");
    // Extras is a text property that happens to hold JSON, so its quotation marks come out escaped
    // and it does not become a nested object.
    i->Extras = QStringLiteral(R"({"codprodutovenda":1})");
    p.Itens.Add(std::move(i));
  }
  auto g = std::make_unique<TDashboardMovimentoPgto>();
  g->Sequencia = 9;
  g->Valor_pago = 10.0;
  // The 750 milliseconds are dropped, not rounded: 14:05:09.750 is expected as 14:05:09, not
  // 14:05:10.
  g->Data_pagamento = Momento(14, 5, 9, 750);
  g->Tef = true;
  g->Numero_parcela = 3;
  p.Pagamentos.Add(std::move(g));
  // The lambda is called on the spot with 1, so item holds the finished text of the first element,
  // with %1 replaced by its sequence.
  const QString item = [](int s) {
    return QStringLiteral(
               R"({"id":0,"empresa_id":0,"dashboard_movimento_id":0,"sequencia":%1,"cod_produto":7,"cod_grupo":null,)"
               R"("grupo":"Bebidas","descricao":"Suco de maçã","quantidade":2,"valor_unitario":6.25,"valor_total":12.5,)"
               R"("desconto":0,"acrescimo":null,"observacao":"","situacao":"ATIVO","cancelado":false,)"
               R"("cod_funcionario":null,"funcionario":"","imei":"CAIXA3","unidade":"UN",)"
               R"("extras":"{\"codprodutovenda\":1}","created_at":null,"updated_at":null})")
        .arg(s);
  }(1);
  const QString json = p.ToJSON();
  // Elements are parted by a comma and a blank, members by a comma alone. The replacement works on
  // a copy because QString::replace changes the string it is called on, and the first item's text
  // is needed unchanged.
  EXPECT_TRUE(json.contains(QStringLiteral(R"("itens":[)") + item + QStringLiteral(", ") +
                            QString(item).replace(QStringLiteral(R"("sequencia":1)"), QStringLiteral(R"("sequencia":2)")) +
                            QStringLiteral("],")))
      << json.toStdString();
  // Matching the end of the text also fixes the payments as the last member: the closing "}]}"
  // ends the payment, the list and the document.
  EXPECT_TRUE(json.endsWith(QStringLiteral(
      R"("pagamentos":[{"id":0,"empresa_id":0,"dashboard_movimento_id":0,"sequencia":9,"cod_forma_pagamento":null,)"
      R"("descricao_forma_pagamento":"","valor_pago":10,"troco":null,"data_pagamento":"2025-03-03 14:05:09",)"
      R"("cancelado":null,"cod_funcionario":null,"funcionario":"","imei":"","nome_pagador":"","nsu":"",)"
      R"("bandeira":"","tipo_operacao":"","documento_vinculado":"","tef":true,"numero_parcela":3,)"
      R"("data_vencimento":null,"extras":"","created_at":null,"updated_at":null}]})")))
      << json.toStdString();
}

TEST(DocumentoDashboard, ValueFormsOfTheMovement)
{
  // Each case sets one property and names the fragment the document must then contain. Where a
  // fragment ends in a comma, the comma fixes the end of the number: 1.0 / 3 written with a
  // sixteenth digit would no longer match.
  struct Caso {
    const char* nome;
    std::function<void(TDashboardMovimento&)> define;
    const char* esperado;
  } casos[] = {
      {"time of day cut to seconds", [](auto& m) { m.Data_fechamento = Momento(14, 5, 9, 750); },
       R"("data_fechamento":"2025-03-03 14:05:09")"},
      {"midnight is the date alone", [](auto& m) { m.Data_fechamento = Momento(0, 0, 0, 0); },
       R"("data_fechamento":"2025-03-03")"},
      {"a nullable date holding zero is an empty text", [](auto& m) { m.Data_cancelamento = TDateTime(0); },
       R"("data_cancelamento":"")"},
      {"a plain zero date is null", [](auto& m) { m.Created_at = TDateTime(0); }, R"("created_at":null)"},
      {"a plain date that is set", [](auto& m) { m.Created_at = Momento(14, 5, 9, 750); },
       R"("created_at":"2025-03-03 14:05:09")"},
      {"fraction kept", [](auto& m) { m.Total_geral = 12.5; }, R"("total_geral":12.5)"},
      {"a whole amount has no fraction", [](auto& m) { m.Total_geral = 10.0; }, R"("total_geral":10)"},
      {"15 significant digits", [](auto& m) { m.Total_geral = 1.0 / 3; }, R"("total_geral":0.333333333333333,)"},
      {"15 significant digits, rounded", [](auto& m) { m.Troco = 123456789.123456789; },
       R"("troco":123456789.123457,)"},
      {"a quotation mark is escaped", [](auto& m) { m.Cliente = QStringLiteral("Bar \"do Zé\""); },
       R"("cliente":"Bar \"do Zé\"")"},
      {"ç stays as it is", [](auto& m) { m.Cliente = QStringLiteral("Açaí"); }, R"("cliente":"Açaí")"},
      {"control characters", [](auto& m) { m.Observacoes = QStringLiteral("a\tb\nc\x01"); },
       R"("observacoes":"a\tb\nc\u0001")"},
      {"the other escapes", [](auto& m) { m.Observacoes = QStringLiteral("a\\b\b\f\r\x1f"); },
       R"("observacoes":"a\\b\b\f\r\u001F")"},
  };
  for (const Caso& c : casos) {
    // A new document for each case keeps one case's value from satisfying or spoiling the next, as
    // several cases set the same property.
    TDashboardMovimentoPayload p;
    c.define(*p.Movimento);
    EXPECT_TRUE(p.ToJSON().contains(QString::fromUtf8(c.esperado))) << c.nome << "\n" << p.ToJSON().toStdString();
  }
}

// The extras texts follow rules of their own, unlike the document around them: 10 is written as
// 10.0 where the document writes 10, and letters beyond ASCII are encoded where the document keeps
// them.
TEST(DocumentoDashboard, ExtrasAreCompactAsciiWithFloatsKeepingAFraction)
{
  // Each call hands back the builder, and the members come out in the order of the calls. A null
  // QString is written as an empty text, not as null.
  const QString e = dashboard::TExtrasJson()
                        .Inteiro("codpedido", 15)
                        .Numero("valor_frete", 10)
                        .Numero("valor_seguro", 2.5)
                        .Logico("contingencia", true)
                        .Texto("cliente", QStringLiteral("João \"ç\" a/b\\c\n"))
                        .Texto("vazio", QString())
                        .Json();
  EXPECT_EQ(e, QStringLiteral(R"({"codpedido":15,"valor_frete":10.0,"valor_seguro":2.5,"contingencia":true,)"
                              R"("cliente":"Jo\u00E3o \"\u00E7\" a/b\\c\u000A","vazio":""})"));
  EXPECT_EQ(dashboard::TExtrasJson().Json(), QStringLiteral("{}"));
  // 127 is still ASCII; 128 is the first character encoded.
  EXPECT_EQ(dashboard::TExtrasJson().Texto("t", QString(QChar(127)) + QChar(128)).Json(),
            QStringLiteral("{\"t\":\"\x7f\\u0080\"}"));
  // 31 is the last control character encoded; 32 is written as it is.
  EXPECT_EQ(dashboard::TExtrasJson().Texto("t", QString(QChar(31)) + QChar(32)).Json(),
            QStringLiteral("{\"t\":\"\\u001F \"}"));
  // A value written with an exponent takes no fraction after it.
  EXPECT_EQ(dashboard::TExtrasJson().Numero("v", 1e20).Numero("w", -2.5e-7).Json(),
            QStringLiteral(R"({"v":1e+20,"w":-2.5e-07})"));
  // Inside the document the extras text is a string of its own.
  TDashboardMovimentoPayload p;
  p.Movimento->Extras = QStringLiteral(R"({"a":"\u00E7"})");
  // The backslash is doubled on the way into the document. Reading the document once gives back
  // the extras text with its escape intact, ready to be read as JSON itself.
  EXPECT_TRUE(p.ToJSON().contains(QStringLiteral(R"("extras":"{\"a\":\"\\u00E7\"}")"))) << p.ToJSON().toStdString();
}

TEST(DocumentoDashboard, ParseReadsTheNestedAndTheFlatFormAndRefusesOthers)
{
  // A text that is valid JSON but no object has a message of its own; a broken text and one cut
  // off halfway share the other.
  struct Caso {
    const char* texto;
    const char* erro;
  } erros[] = {
      {"[]", "Payload do dashboard deve ser um objeto JSON"},
      {"nao e json", "JSON do dashboard invalido"},
      {"{\"movimento\":", "JSON do dashboard invalido"},
  };
  for (const Caso& c : erros) {
    TDashboardMovimentoPayload p;
    // A value set beforehand shows whether a refused text touches the document.
    p.Movimento->Origem = QStringLiteral("PDV");
    try {
      p.Parse(QString::fromUtf8(c.texto));
      // Reached only when Parse returns normally, which for these texts is the failure.
      ADD_FAILURE() << c.texto;
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.erro)) << c.texto;
    }
    // Checked after the exception: a refused text must leave the earlier content standing, neither
    // cleared nor half replaced.
    EXPECT_EQ(p.Movimento->Origem, QStringLiteral("PDV")) << c.texto;
  }

  TDashboardMovimentoPayload origem;
  origem.Movimento->Chave_integracao = QStringLiteral("1:2:PDV:x");
  origem.Movimento->Total_geral = 12.5;
  origem.Movimento->Data_fechamento = Momento(14, 5, 9, 0);
  // Add returns the element now held by the list, so it can be filled after its ownership has
  // passed on.
  origem.Itens.Add(std::make_unique<TDashboardMovimentoItem>()).Descricao = QStringLiteral("Pão");
  TDashboardMovimentoPayload lido;
  lido.Parse(origem.ToJSON());
  // Comparing the two texts covers the unset members as well: a null read back as 0 or as an empty
  // text would show as a difference.
  EXPECT_EQ(lido.ToJSON(), origem.ToJSON());

  TDashboardMovimentoPayload plano;
  // In the flat form there is no "movimento" member: the movement's own keys stand beside the
  // lists, and an absent list is read as empty.
  plano.Parse(QStringLiteral(R"({"chave_integracao":"k","origem":"MESA","cliente":"Ana","pagamentos":[{"sequencia":4}]})"));
  EXPECT_EQ(plano.Movimento->Chave_integracao, QStringLiteral("k"));
  EXPECT_EQ(plano.Movimento->Cliente, QStringLiteral("Ana"));
  EXPECT_TRUE(plano.Itens.isEmpty());
  // ASSERT ends the test here on a wrong count, so the index below never reaches into an empty
  // list.
  ASSERT_EQ(plano.Pagamentos.Count(), 1);
  EXPECT_EQ(plano.Pagamentos[0].Sequencia.GetValueOrDefault(), 4);

  // The other half of the flat form: items given, payments absent; letters beyond ASCII come through whole.
  TDashboardMovimentoPayload planoComItens;
  planoComItens.Parse(QString::fromUtf8(R"({"cliente":"Conceição \"Zé\"","itens":[{"descricao":"Pão de açúcar"},)"
                                        R"({"descricao":"Café"}]})"));
  EXPECT_EQ(planoComItens.Movimento->Cliente, QString::fromUtf8("Conceição \"Zé\""));
  ASSERT_EQ(planoComItens.Itens.Count(), 2);
  EXPECT_EQ(planoComItens.Itens[0].Descricao, QString::fromUtf8("Pão de açúcar"));
  EXPECT_EQ(planoComItens.Itens[1].Descricao, QString::fromUtf8("Café"));
  EXPECT_TRUE(planoComItens.Pagamentos.isEmpty());

  // The lists are found wherever they stand among the members, the first place included.
  for (const char* texto : {R"({"itens":[{"descricao":"Pão"}],"pagamentos":[{"sequencia":4}],"cliente":"Ana"})",
                            R"({"pagamentos":[{"sequencia":4}],"itens":[{"descricao":"Pão"}],"cliente":"Ana"})"}) {
    TDashboardMovimentoPayload p;
    // With "cliente" standing last, the movement's members must still be read after both lists
    // have been passed.
    p.Parse(QString::fromUtf8(texto));
    EXPECT_EQ(p.Movimento->Cliente, QStringLiteral("Ana")) << texto;
    ASSERT_EQ(p.Itens.Count(), 1) << texto;
    EXPECT_EQ(p.Itens[0].Descricao, QStringLiteral("Pão")) << texto;
    ASSERT_EQ(p.Pagamentos.Count(), 1) << texto;
    EXPECT_EQ(p.Pagamentos[0].Sequencia.GetValueOrDefault(), 4) << texto;
  }

  // Keys are matched without regard to case; a key of no property is passed over.
  TDashboardMovimentoPayload caixa;
  caixa.Parse(QStringLiteral(R"({"movimento":{"CLIENTE":"Ana","Cod_Venda":15,"desconhecida":1},)"
                             R"("itens":[{"Descricao":"Pão","outra":"x"}],"pagamentos":[]})"));
  EXPECT_EQ(caixa.Movimento->Cliente, QStringLiteral("Ana"));
  EXPECT_EQ(caixa.Movimento->Cod_venda.GetValueOrDefault(), 15);
  ASSERT_EQ(caixa.Itens.Count(), 1);
  EXPECT_EQ(caixa.Itens[0].Descricao, QStringLiteral("Pão"));
}

TEST(DocumentoDashboard, TheSendFormDropsOnlyTheBookkeepingKeys)
{
  TDashboardMovimentoPayload p;
  p.Movimento->Chave_integracao = QStringLiteral("k");
  p.Movimento->Data_snapshot = Momento(10, 0, 0, 0);
  p.Movimento->Total_geral = 10.0;
  // Filled on purpose: the key has to go even when it holds a value.
  p.Movimento->Status_fila = QStringLiteral("PENDENTE");
  p.Movimento->Cliente = QStringLiteral("Açaí");
  p.Itens.Add(std::make_unique<TDashboardMovimentoItem>()).Sequencia = 1;
  const QString e = p.ToEnvioJSON();
  // The names are searched with both quotation marks, so "id" is not found inside "empresa_id" or
  // "dashboard_movimento_id".
  for (const char* fora : {"\"id\"", "\"empresa_id\"", "\"status_fila\"", "\"tentativas\"", "\"payload_json\"",
                           "\"created_at\"", "\"updated_at\"", "\"dashboard_movimento_id\"", "\"enviado_em\""})
    EXPECT_FALSE(e.contains(QString::fromLatin1(fora))) << fora << "\n" << e.toStdString();
  // With id, empresa_id and dashboard_movimento_id gone, sequencia becomes the item's first key. A
  // null member such as cod_venda stays, and letters beyond ASCII are encoded here, while ToJSON
  // keeps them.
  for (const char* dentro : {R"("chave_integracao":"k")", R"("data_snapshot":"2025-03-03 10:00:00")",
                             R"("total_geral":10,)", R"("itens":[{"sequencia":1,)", R"("cod_venda":null)",
                             R"("cliente":"A\u00E7a\u00ED")"})
    EXPECT_TRUE(e.contains(QString::fromLatin1(dentro))) << dentro << "\n" << e.toStdString();

  // Exactly the bookkeeping keys go, from the movement, every item and every payment.
  p.Pagamentos.Add(std::make_unique<TDashboardMovimentoPgto>()).Sequencia = 2;
  const QJsonObject cheio = QJsonDocument::fromJson(p.ToJSON().toUtf8()).object();
  const QJsonObject envio = QJsonDocument::fromJson(p.ToEnvioJSON().toUtf8()).object();
  // Lists the keys of the first object that the second lacks. QJsonObject returns its keys sorted,
  // so the expected lists below are alphabetical and not in the document's order.
  const auto retirados = [](const QJsonObject& de, const QJsonObject& para) {
    QStringList r;
    for (const QString& k : de.keys())
      if (!para.contains(k)) r << k;
    return r;
  };
  EXPECT_EQ(envio.keys(), (QStringList{"itens", "movimento", "pagamentos"}));
  // data_snapshot is not among the removed keys: it travels with the movement, unlike the queue's
  // own times.
  EXPECT_EQ(retirados(cheio["movimento"].toObject(), envio["movimento"].toObject()),
            (QStringList{"created_at", "empresa_id", "enviado_em", "id", "payload_json", "proxima_tentativa_em",
                         "status_fila", "tentativas", "ultima_tentativa_em", "ultimo_erro", "updated_at"}));
  // Items and payments lose the same five keys, so one expected list serves both.
  for (const char* lista : {"itens", "pagamentos"}) {
    ASSERT_EQ(envio[QLatin1String(lista)].toArray().size(), 1) << lista;
    EXPECT_EQ(retirados(cheio[QLatin1String(lista)].toArray()[0].toObject(), envio[QLatin1String(lista)].toArray()[0].toObject()),
              (QStringList{"created_at", "dashboard_movimento_id", "empresa_id", "id", "updated_at"}))
        << lista;
  }

  // Numbers keep the text the document wrote them with.
  TDashboardMovimentoPayload n;
  n.Movimento->Total_geral = 1.0 / 3;
  n.Movimento->Troco = 123456789.123456789;
  n.Movimento->Desconto = 12.5;
  n.Itens.Add(std::make_unique<TDashboardMovimentoItem>()).Quantidade = 0.001;
  const QString numeros = n.ToEnvioJSON();
  for (const char* numero : {R"("total_geral":0.333333333333333,)", R"("troco":123456789.123457,)",
                             R"("desconto":12.5,)", R"("quantidade":0.001,)"})
    EXPECT_TRUE(numeros.contains(QString::fromLatin1(numero))) << numero << "\n" << numeros.toStdString();
  // Also the exponent forms of very small and very large amounts.
  for (double v : {0.000001, 1.5e-7, 1e15, 2.5e20, -3e-9}) {
    TDashboardMovimentoPayload x;
    x.Movimento->Total_geral = v;
    const QString cheio = x.ToJSON();
    const int de = cheio.indexOf(QLatin1String("\"total_geral\":"));
    // Cuts from the key up to and including the next comma, which exists because troco follows
    // total_geral. The expected text is thus what ToJSON wrote, so the check is that both forms
    // agree, whichever notation is used, and the comma keeps a shorter number from matching the
    // start of a longer one.
    const QString texto = cheio.mid(de, cheio.indexOf(',', de) - de + 1);
    EXPECT_TRUE(x.ToEnvioJSON().contains(texto)) << texto.toStdString() << "\n" << x.ToEnvioJSON().toStdString();
  }
}

} // namespace test_documento
