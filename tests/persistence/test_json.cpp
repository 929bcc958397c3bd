#include "TestEntities.h"
#include "persistence/bvRTTIHelper.h"
#include "persistence/jsonbr.h"
#include "support/bvTestLocalidade.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace test_json {

using namespace bv;

namespace {
double DT(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
  const double day = EncodeDate(y, mo, d), time = EncodeTime(h, mi, s);
  return day >= 0 ? day + time : day - time;
}

std::unique_ptr<TTodosTipos> Cheio()
{
  auto e = std::make_unique<TTodosTipos>();
  e->Codigo = -12;
  e->Grande = 9007199254740993LL;
  e->Ativo = true;
  e->Cor = TCor::Verde;
  e->Peso = 1234.5;
  e->Valor = Currency::FromRaw(-123456789);
  e->Dia = DT(2024, 3, 5);
  e->Hora = EncodeTime(12, 0, 0);
  e->Momento = DT(2024, 3, 5, 14, 7, 9);
  e->Nome = QString::fromUtf8("Jo\"ão\\ / \n\x1f fim");
  e->Oito = QByteArray("\x01\x7f\xe9\xff", 4);
  e->Livre = Value("livre");
  e->NTexto = QString("texto");
  e->NBool = false;
  e->NInt = 5;
  e->NInt64 = -7;
  e->NDouble = 0.1;
  e->NCurr = Currency::FromRaw(15);
  e->NData = TDate(DT(2000, 1, 1));
  e->NHora = TTime(EncodeTime(8, 9, 10));
  e->NMomento = TDateTime(DT(2026, 12, 15, 18, 0, 1));
  QByteArray blob;
  for (int i = 0; i < 100; ++i)
    blob.append(char(i * 7));
  e->Foto.SetBytes(blob);
  e->Bytes = QByteArray("\x00\x10\xff", 3);
  e->Textos = {"a", "b, c", "d\"e"};
  e->Inteiros = {1, -2, 3};
  e->Reais = {0.5, 1E20};
  e->Principal = std::make_unique<TItemTeste>();
  e->Principal->Coditem = 1;
  e->Principal->Descricao = "principal";
  auto& i1 = e->Itens.Add(std::make_unique<TItemTeste>());
  i1.Coditem = 2;
  i1.Descricao = "dois";
  return e;
}

void ExpectIguais(const TTodosTipos& a, const TTodosTipos& b)
{
  EXPECT_EQ(a.Codigo, b.Codigo);
  EXPECT_EQ(a.Grande, b.Grande);
  EXPECT_EQ(a.Ativo, b.Ativo);
  EXPECT_EQ(a.Cor, b.Cor);
  EXPECT_EQ(a.Peso, b.Peso);
  EXPECT_EQ(a.Valor, b.Valor);
  EXPECT_EQ(a.Dia, b.Dia);
  EXPECT_EQ(a.Hora, b.Hora);
  EXPECT_EQ(a.Momento, b.Momento);
  EXPECT_EQ(a.Nome, b.Nome);
  EXPECT_EQ(a.Oito, b.Oito);
  EXPECT_EQ(a.Livre, b.Livre);
  EXPECT_EQ(a.NTexto, b.NTexto);
  EXPECT_EQ(a.NBool, b.NBool);
  EXPECT_EQ(a.NInt, b.NInt);
  EXPECT_EQ(a.NInt64, b.NInt64);
  EXPECT_EQ(a.NDouble, b.NDouble);
  EXPECT_EQ(a.NCurr, b.NCurr);
  EXPECT_EQ(a.NData, b.NData);
  EXPECT_EQ(a.NHora, b.NHora);
  EXPECT_EQ(a.NMomento, b.NMomento);
  EXPECT_EQ(a.Foto, b.Foto);
  EXPECT_EQ(a.Bytes, b.Bytes);
  EXPECT_EQ(a.Inteiros, b.Inteiros);
  EXPECT_EQ(a.Reais, b.Reais);
}
} // namespace

TEST(Json, IdaEVoltaDeTodosOsTipos)
{
  auto a = Cheio();
  const QString json = a->ToJSON();
  TTodosTipos b;
  b.Principal = std::make_unique<TItemTeste>();
  b.Parse(json);
  ExpectIguais(*a, b);
  EXPECT_EQ(b.Textos, (QList<QString>{"a", "b, c", "d\"e"}));
  EXPECT_EQ(b.Principal->Descricao, "principal");
  ASSERT_EQ(b.Itens.Count(), 1);
  EXPECT_EQ(b.Itens[0].Descricao, "dois");

  // The gzip text carries the same.
  TTodosTipos c;
  c.ParseGzip(a->ToGzip());
  ExpectIguais(*a, c);
  EXPECT_EQ(c.Principal, nullptr); // nested objects are never created by the reader

  // Empty values come back empty.
  TTodosTipos vazio, d;
  vazio.Livre = Value::Null();
  d.NInt = 3;
  d.Parse(vazio.ToJSON());
  ExpectIguais(vazio, d);
}

// A copy between two entities of one type takes a value of every kind; the destination keeps its objects.
TEST(Copia, EveryKindOfValueIsCopiedAndTheObjectsStay)
{
  auto a = Cheio();
  TTodosTipos b;
  b.Principal = std::make_unique<TItemTeste>();
  b.Principal->Coditem = 7;
  const TItemTeste* proprio = b.Principal.get();
  CopyObject(*a, b);
  ExpectIguais(*a, b);
  EXPECT_EQ(b.Textos, a->Textos);
  EXPECT_EQ(b.Principal.get(), proprio);
  EXPECT_EQ(b.Principal->Coditem, 7);
  EXPECT_EQ(b.Itens.Count(), 0);
}

// Written and read back, a time loses its fraction of a second (dropped, not rounded) and a double keeps
// 15 significant digits.
TEST(Json, IdaEVoltaPerdeFracaoDeSegundoEGuardaQuinzeDigitos)
{
  TTodosTipos a;
  a.Momento = DT(2024, 3, 5, 14, 7, 9) + 0.75 / 86400;
  a.Peso = 0.12345678901234567;
  a.Codigo = 3;
  TTodosTipos b;
  b.Parse(a.ToJSON());
  EXPECT_EQ(b.Momento.Val, DT(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(b.Peso, 0.123456789012346);
  EXPECT_EQ(b.Codigo, 3);
}

TEST(Json, FormaDaEscrita)
{
  TTodosTipos e;
  const QString vazio = e.ToJSON();
  EXPECT_TRUE(vazio.startsWith("{\"codigo\":0,\"grande\":0,\"ativo\":false,\"cor\":0,\"peso\":0,\"valor\":0,"
                               "\"dia\":null,\"hora\":null,\"momento\":null,\"nome\":\"\",\"oito\":\"\","
                               "\"livre\":null,\"ntexto\":null,"))
      << vazio.toStdString();
  EXPECT_TRUE(vazio.endsWith(",\"foto\":\"\",\"bytes\":[],\"Textos\":[],\"Inteiros\":[],\"Reais\":[],"
                             "\"Principal\":null,\"Itens\":[]}"))
      << vazio.toStdString();

  // Every member, in the order declared, keyed by its column (the property's name without one).
  EXPECT_EQ(vazio, "{\"codigo\":0,\"grande\":0,\"ativo\":false,\"cor\":0,\"peso\":0,\"valor\":0,\"dia\":null,"
                   "\"hora\":null,\"momento\":null,\"nome\":\"\",\"oito\":\"\",\"livre\":null,\"ntexto\":null,"
                   "\"nbool\":null,\"nint\":null,\"nint64\":null,\"ndouble\":null,\"ncurr\":null,\"ndata\":null,"
                   "\"nhora\":null,\"nmomento\":null,\"foto\":\"\",\"bytes\":[],\"Textos\":[],\"Inteiros\":[],"
                   "\"Reais\":[],\"Principal\":null,\"Itens\":[]}");

  auto c = Cheio();
  const QString j = c->ToJSON();
  for (const char* trecho :
       {"\"momento\":\"2024-03-05 14:07:09\"", "\"dia\":\"2024-03-05\"", "\"hora\":\"1899-12-30 12:00:00\"",
        "\"peso\":1234.5", "\"ndouble\":0.1", "\"valor\":-12345.6789", "\"nint\":5", "\"nbool\":false",
        "\"cor\":1", "\"reais\":[0.5, 1E20]", "\"inteiros\":[1, -2, 3]",
        "\"textos\":[\"a\", \"b, c\", \"d\\\"e\"]", "\"nome\":\"Jo\\\"ão\\\\ / \\n\\u001F fim\"",
        "\"principal\":{\"coditem\":1,\"descricao\":\"principal\"}",
        "\"itens\":[{\"coditem\":2,\"descricao\":\"dois\"}]", "\"bytes\":[0, 16, 255]"}) {
    EXPECT_TRUE(j.contains(QString::fromUtf8(trecho), Qt::CaseInsensitive)) << trecho << "\n"
                                                                            << j.toStdString();
  }
  // A list property's items are joined by a comma and a blank.
  auto tres = std::make_unique<TItemTeste>();
  tres->Coditem = 3;
  c->Itens.Add(std::move(tres));
  EXPECT_TRUE(c->ToJSON().contains("\"itens\":[{\"coditem\":2,\"descricao\":\"dois\"}, {\"coditem\":3,"
                                   "\"descricao\":\"\"}]",
                                   Qt::CaseInsensitive))
      << c->ToJSON().toStdString();
  // Blob text: Base64 with CR LF every 76 characters, escaped.
  EXPECT_TRUE(j.contains(QRegularExpression("\"foto\":\"[A-Za-z0-9+/]{76}\\\\r\\\\n[A-Za-z0-9+/=]{60}\"")));

  TTodosTipos z;
  z.NData = TDate(0.0);
  EXPECT_TRUE(z.ToJSON().contains("\"ndata\":\"\""));
  EXPECT_EQ(TJsonBr::ObjectListToJsonString(std::vector<std::unique_ptr<TItemTeste>>{}), "[]");

  // With the class name asked for, it leads the object's members.
  TItemTeste item;
  item.Coditem = 3;
  EXPECT_EQ(TJsonBr::ObjectToJsonString(&item, true),
            "{\"ClassName\":\"TItemTeste\",\"coditem\":3,\"descricao\":\"\"}");
  // A nested object carries its class name as the object holding it does.
  const QString comClasse = TJsonBr::ObjectToJsonString(c.get(), true);
  EXPECT_TRUE(comClasse.contains(
      "\"Principal\":{\"ClassName\":\"TItemTeste\",\"coditem\":1,\"descricao\":\"principal\"},"))
      << comClasse.toStdString();
  EXPECT_EQ(TJsonBr::ObjectToJsonString(nullptr), "null");
}

namespace {
class TSemPropriedadesJson final : public TbvEntidade {
  BV_ENTIDADE
};
} // namespace

const EntityMeta& TSemPropriedadesJson::Meta()
{
  static const EntityMeta& m = entity<TSemPropriedadesJson>("TesteJson.TSemPropriedadesJson").build();
  return m;
}

// An object without a property to write is an empty object.
TEST(Json, ObjetoSemPropriedadesEUmObjetoVazio)
{
  const TSemPropriedadesJson v;
  EXPECT_EQ(TJsonBr::ObjectToJsonString(&v), "{}");
}

// Numbers in the general format (15 significant digits, exponent past 15 integer digits or below 0.00001)
// and texts with every escape the writer makes.
TEST(Json, NumerosETextosComoEscritos)
{
  const std::pair<double, const char*> numeros[] = {
      {0, "0"},
      {-2.5, "-2.5"},
      {100, "100"},
      {123456789012345.0, "123456789012345"},
      {1E15, "1E15"},
      {-1.5E16, "-1.5E16"},
      {0.00001, "0.00001"},
      {0.000009, "9E-6"},
      {1.5E-7, "1.5E-7"},
      {2.0 / 3.0, "0.666666666666667"},
  };
  for (const auto& [valor, texto] : numeros)
    EXPECT_EQ(TJsonBrObject::ValueToJson(Value(valor)), QString::fromLatin1(texto)) << texto;
  EXPECT_EQ(TJsonBrObject::ValueToJson(Value(Currency::FromRaw(-5))), "-0.0005");
  EXPECT_EQ(TJsonBrObject::ValueToJson(Value(int64_t(-9007199254740993LL))), "-9007199254740993");
  // A date value: its text quoted, the zero date null.
  EXPECT_EQ(TJsonBrObject::ValueToJson(Value(TDateTime(DT(2024, 3, 5, 14, 7, 9)))), "\"2024-03-05 14:07:09\"");
  EXPECT_EQ(TJsonBrObject::ValueToJson(Value(TDateTime(0.0))), "null");

  const std::pair<const char*, const char*> textos[] = {
      {"simples", "\"simples\""},
      {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {"\x01\x1f", "\"\\u0001\\u001F\""},
      {"\"\\", "\"\\\"\\\\\""},
      {"a/é\x7f", "\"a/é\x7f\""},
  };
  for (const auto& [texto, json] : textos)
    EXPECT_EQ(TJsonBrObject::StringToJson(QString::fromUtf8(texto)), QString::fromUtf8(json)) << json;
}

TEST(Json, LeituraDeMembros)
{
  TTodosTipos e;
  e.Codigo = 7;
  e.Nome = "x";
  e.Peso = 3;
  e.Parse("{\"CODIGO\": 9, \"desconhecido\": [1, {\"a\": 2}], \"Nome\":\"outro\", \"peso\": null}");
  EXPECT_EQ(e.Codigo, 9);
  EXPECT_EQ(e.Nome, "outro");
  EXPECT_EQ(e.Peso, 0.0);
  e.Parse("{\"codigo\": null, \"nome\": null}");
  EXPECT_EQ(e.Codigo, 9);
  EXPECT_EQ(e.Nome, "");
  // A number given to a text property is stored as its text.
  e.Parse("{\"nome\": 12, \"oito\": -3}");
  EXPECT_EQ(e.Nome, "12");
  EXPECT_EQ(e.Oito, "-3");
  // A null date, time or date-time is the zero date.
  e.Dia = TDate(DT(2024, 3, 5));
  e.Hora = TTime(0.5);
  e.Momento = TDateTime(DT(2024, 3, 5, 14, 7, 9));
  e.Parse("{\"dia\": null, \"hora\": null, \"momento\": null}");
  EXPECT_EQ(e.Dia.Val, 0.0);
  EXPECT_EQ(e.Hora.Val, 0.0);
  EXPECT_EQ(e.Momento.Val, 0.0);
  // The literal null is valid and changes nothing.
  e.Parse("null");
  EXPECT_EQ(e.Codigo, 9);
  // A later member of the same name wins; a null for an integer keeps what was read before.
  e.Parse("{\"codigo\": 1, \"codigo\": 2, \"nome\": \"a\", \"nome\": \"b\"}");
  EXPECT_EQ(e.Codigo, 2);
  EXPECT_EQ(e.Nome, "b");
  e.Parse("{\"codigo\": 5, \"codigo\": null}");
  EXPECT_EQ(e.Codigo, 5);
  // An empty text leaves a 32- or 64-bit integer as it was too.
  e.Grande = 8;
  e.Parse("{\"codigo\": \"\", \"grande\": \"\"}");
  EXPECT_EQ(e.Codigo, 5);
  EXPECT_EQ(e.Grande, 8);
  // An enumeration keeps its value on null; a text list takes any other element in its JSON form.
  e.Cor = TCor::Verde;
  e.Parse("{\"cor\": null, \"textos\": [\"a\", 1, {\"b\": [true, null]}, null, 2.5]}");
  EXPECT_EQ(e.Cor, TCor::Verde);
  EXPECT_EQ(e.Textos, (QList<QString>{"a", "1", "{\"b\":[true, null]}", "null", "2.5"}));
  // A text in place of an array: brackets and quotes dropped, cut at the commas, each piece's leading blanks
  // skipped and its trailing ones kept.
  e.Parse("{\"textos\": \"[a , \\\"b\\\",\\tc]\"}");
  EXPECT_EQ(e.Textos, (QList<QString>{"a ", "b", "c"}));
  e.Parse("{\"cor\": 0}");
  EXPECT_EQ(e.Cor, TCor(0));
  // A nested object takes only an object.
  e.Principal = std::make_unique<TItemTeste>();
  try {
    e.Parse("{\"principal\": 5}");
    ADD_FAILURE() << "sem erro";
  } catch (const Exception& ex) {
    EXPECT_TRUE(ex.Message().contains("JSONBrVariantData.Data(20<>JSONVariant)")) << ex.what();
  }
  e.Principal.reset();
  EXPECT_FALSE(TJsonBr::Object().JsonToObject(&e, "[{\"codigo\": 6}]"));
  e.Codigo = 6;
  for (const char* nulo : {"null", " null "}) {
    EXPECT_TRUE(TJsonBr::Object().JsonToObject(&e, nulo)) << nulo;
    EXPECT_EQ(e.Codigo, 6) << nulo;
  }
  EXPECT_TRUE(TJsonBr::Object().JsonToObject(&e, "{\"codigo\": 7}"));
  EXPECT_EQ(e.Codigo, 7);
  e.Codigo = 9;
  // Lists are appended to.
  e.Parse("{\"itens\":[{\"coditem\":1}]}");
  e.Parse("{\"itens\":[{\"coditem\":2}, {\"coditem\":3}]}");
  ASSERT_EQ(e.Itens.Count(), 3);
  EXPECT_EQ(e.Itens[2].Coditem, 3);
  // Unicode escapes with surrogate pairs.
  e.Parse("{\"nome\":\"\\u00e9\\ud83d\\ude00\\/\"}");
  EXPECT_EQ(e.Nome, QString::fromUtf8("é😀/"));
}

// An array given to a nested object, or an object given to a list, fills nothing and is no error: the
// members around it are still read.
TEST(Json, ListaParaObjetoEObjetoParaListaNaoEnchemNada)
{
  TTodosTipos e;
  e.Principal = std::make_unique<TItemTeste>();
  e.Principal->Coditem = 4;
  e.Itens.Add(std::make_unique<TItemTeste>()).Coditem = 5;
  e.Parse("{\"principal\": [{\"coditem\": 9}], \"itens\": {\"coditem\": 9}, \"codigo\": 3}");
  EXPECT_EQ(e.Codigo, 3);
  EXPECT_EQ(e.Principal->Coditem, 4);
  ASSERT_EQ(e.Itens.Count(), 1);
  EXPECT_EQ(e.Itens[0].Coditem, 5);
}

// The writer's keys are the JSON names (a given name, else the alias, else the column, in lower case; the
// property's own name without a column); the reader finds members by alias, else column, else property
// name, in any case: a key written from a given JSON name is not read back.
TEST(Json, ChavesDaEscritaELeituraPorColuna)
{
  TEmitenteTeste e;
  e.Codemitente = 3;
  e.Total = 2.5;
  e.SemCampo = "s";
  e.Observacao = "nota";
  const QString j = e.ToJSON();
  for (const char* chave : {"\"codemitente\":3,", "\"total\":2.5,", "\"SemCampo\":\"s\",", "\"Nota\":\"nota\""})
    EXPECT_TRUE(j.contains(QLatin1String(chave))) << chave << " in " << j.toStdString();
  EXPECT_FALSE(j.contains("\"obs\"")) << j.toStdString();

  TEmitenteTeste b;
  b.Parse(j);
  EXPECT_EQ(b.Codemitente, 3);
  EXPECT_EQ(b.Total, 2.5);
  EXPECT_EQ(b.SemCampo, "s");
  EXPECT_EQ(b.Observacao, "") << "a given JSON name is no column";
  b.Parse("{\"OBS\":\"lida\",\"VALORTOTAL\":9,\"semcampo\":\"t\",\"TOTAL\":4}");
  EXPECT_EQ(b.Observacao, "lida");
  EXPECT_EQ(b.Total, 4) << "the alias, not the column";
  EXPECT_EQ(b.SemCampo, "t");
}

TEST(Json, EntradaRuimDaErroClaroENaoMexeNaEntidade)
{
  struct {
    const char* json;
    const char* trecho;
  } casos[] = {
      {"isto não é json", "JSON inválido"},
      {"[1, 2]", "esperado um objeto"},
      {"{\"codigo\": 1,}", "JSON inválido"},
      {"{\"codigo\": 1", "JSON inválido"},
      {"{\"nome\": \"sem fim}", "JSON inválido"},
      {"{\"nome\": \"\\u12G4\"}", "JSON inválido"},
      {"{\"codigo\": 1, \"ativo\": null}", "Erro no SetValue() da propriedade [Ativo]"},
      {"{\"codigo\": 1, \"nint\": \"doze\"}", "Erro no SetValue() da propriedade [NInt]"},
      {"{\"codigo\": 1, \"inteiros\": [1, \"x\"]}", "Erro no SetValue() da propriedade [Inteiros]"},
      {"{\"codigo\": 1, \"itens\": [1]}", "JSONBrVariantData.Data(20<>JSONVariant)"},
      {"{\"codigo\": \"abc\"}", "Erro no SetValue() da propriedade [Codigo]"},
  };
  for (const auto& c : casos) {
    TTodosTipos e;
    e.Codigo = 42;
    e.Nome = "antes";
    try {
      e.Parse(QString::fromUtf8(c.json));
      ADD_FAILURE() << "sem erro: " << c.json;
    } catch (const Exception& ex) {
      EXPECT_TRUE(ex.Message().contains(c.trecho)) << c.json << " -> " << ex.what();
    }
    EXPECT_EQ(e.Codigo, 42) << c.json;
    EXPECT_EQ(e.Nome, "antes") << c.json;
    EXPECT_EQ(e.Itens.Count(), 0) << c.json;
  }
}

TEST(Json, AninhamentoLimitado)
{
  const QString fundo = QString("[").repeated(kJsonMaxDepth + 1) + QString("]").repeated(kJsonMaxDepth + 1);
  const QString raso = QString("[").repeated(kJsonMaxDepth) + QString("]").repeated(kJsonMaxDepth);
  EXPECT_TRUE(ParseJson(raso).error.isEmpty());
  EXPECT_TRUE(ParseJson(fundo).error.contains("Aninhamento"));
  TTodosTipos e;
  EXPECT_THROW(e.Parse("{\"livre\":" + fundo + "}"), EJsonBrException);
}

TEST(Json, DocumentoEListas)
{
  TJsonParseResult r = ParseJson("{\"a\": 1, \"a\": 2.5, \"b\": [true, null, \"x\"], \"c\": {}}");
  ASSERT_TRUE(r.error.isEmpty());
  EXPECT_EQ(r.data->FVCount, 4);
  EXPECT_EQ(r.data->GetValueByName("a"), Value(int64_t(1)));
  EXPECT_EQ(TJsonBrObject::DataToJson(*r.data), "{\"a\":1, \"a\":2.5, \"b\":[true, null, \"x\"], \"c\":{}}");
  r.data->SetValueByName("a", Value("z"));
  EXPECT_EQ(r.data->GetValueByName("a"), Value("z"));
  // Names are compared exactly; a name not there reads null, and setting it appends a member.
  EXPECT_TRUE(r.data->GetValueByName("A").IsNull());
  EXPECT_TRUE(r.data->GetValueByName("nenhum").IsNull());
  r.data->SetValueByName("d", Value(int64_t(3)));
  EXPECT_EQ(r.data->FVCount, 5);
  EXPECT_EQ(TJsonBrObject::DataToJson(*r.data), "{\"a\":\"z\", \"a\":2.5, \"b\":[true, null, \"x\"], \"c\":{}, \"d\":3}");
  EXPECT_THROW(r.data->SetValueByName("", Value(1)), EJsonBrException);
  EXPECT_THROW(r.data->AddValue(Value(1)), EJsonBrException);
  EXPECT_EQ(TJsonBrObject::JsonVariant("42"), Value(int64_t(42)));

  auto lista =
      TJsonBr::JsonToObjectList("[{\"coditem\":1}, {\"coditem\":2,\"descricao\":\"b\"}]", TItemTeste::Meta());
  ASSERT_TRUE(lista);
  ASSERT_EQ(lista->size(), 2u);
  EXPECT_EQ(static_cast<TItemTeste&>(*(*lista)[1]).Descricao, "b");
  EXPECT_EQ(TJsonBr::JsonToObjectList("{}", TItemTeste::Meta()), nullptr);
  EXPECT_EQ(TJsonBr::ObjectListToJsonString(*lista),
            "[{\"coditem\":1,\"descricao\":\"\"}, {\"coditem\":2,\"descricao\":\"b\"}]");
}

// A list element that is no object, or whose member does not fit its property, is an error naming it.
TEST(Json, ListaComElementoQueNaoCabeDaErro)
{
  const std::pair<const char*, const char*> casos[] = {
      {"[{\"coditem\":1}, 5]", "JSONBrVariantData.Data(20<>JSONVariant)"},
      {"[{\"coditem\":1}, \"x\"]", "JSONBrVariantData.Data(258<>JSONVariant)"},
      {"[{\"coditem\":1}, 2.5]", "JSONBrVariantData.Data(5<>JSONVariant)"},
      {"[true]", "JSONBrVariantData.Data(11<>JSONVariant)"},
      {"[null]", "JSONBrVariantData.Data(1<>JSONVariant)"},
      {"[{\"coditem\":\"um\"}]", "Erro no SetValue() da propriedade [Coditem]"},
  };
  for (const auto& [json, trecho] : casos) {
    try {
      TJsonBr::JsonToObjectList(QString::fromUtf8(json), TItemTeste::Meta());
      ADD_FAILURE() << "sem erro: " << json;
    } catch (const Exception& e) {
      EXPECT_TRUE(e.Message().contains(QString::fromUtf8(trecho))) << json << " -> " << e.what();
    }
  }
}

// The document's own operations refuse what its kind does not hold, naming it.
TEST(Json, DocumentoRecusaOQueSeuTipoNaoGuarda)
{
  TJsonData vazio;
  vazio.AddValue(Value(int64_t(1)));
  EXPECT_EQ(vazio.FVKind, TJsonTypeKind::jtkArray);
  TJsonData objeto;
  objeto.AddNameValue("a", Value(int64_t(1)));
  EXPECT_EQ(objeto.FVKind, TJsonTypeKind::jtkObject);
  const std::pair<std::function<void()>, const char*> casos[] = {
      {[&] { vazio.AddNameValue("nome", Value(1)); }, "AddNameValue(nome) over array"},
      {[&] { objeto.AddValue(Value(1)); }, "AddValue() over object"},
      {[&] { objeto.SetValueByName("", Value(1)); }, "Unexpected Value['']"},
  };
  for (const auto& [chamada, texto] : casos) {
    try {
      chamada();
      ADD_FAILURE() << "sem erro: " << texto;
    } catch (const EJsonBrException& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(texto));
    }
  }
  EXPECT_EQ(vazio.FVCount, 1);
  EXPECT_EQ(objeto.FVCount, 1);
}

// A value read from a text, or an array made of values, in their JSON form.
TEST(Json, VariantesDeTextoEDeValores)
{
  const std::pair<const char*, const char*> casos[] = {
      {"42", "42"}, {" \"t\\u00e9\" ", "\"t\u00e9\""}, {"true", "true"}, {"null", "null"}, {"-1.5", "-1.5"},
      {"{\"a\": [1, {}], \"b\": null}", "{\"a\":[1, {}], \"b\":null}"}, {"[]", "[]"}};
  for (const auto& [texto, json] : casos)
    EXPECT_EQ(TJsonBrObject::ValueToJson(TJsonBrObject::JsonVariant(QString::fromUtf8(texto))), QString::fromUtf8(json))
        << texto;
  // A text that breaks off raises nothing and gives what was read before the break.
  const std::pair<const char*, const char*> partidos[] = {
      {"42 x", "42"}, {"[1, 2, x]", "[1, 2]"}, {"{\"a\": 1, \"b\": }", "{\"a\":1}"}, {"[]]", "[]"},
      {"nul", "null"}, {"", "null"}};
  for (const auto& [partido, lido] : partidos) {
    Value v;
    EXPECT_NO_THROW(v = TJsonBrObject::JsonVariant(QString::fromUtf8(partido))) << partido;
    EXPECT_EQ(TJsonBrObject::ValueToJson(v), QString::fromUtf8(lido)) << partido;
  }
  const Value lista = TJsonBrObject::JsonVariant(QList<Value>{Value(int64_t(1)), Value("x"), Value::Null()});
  EXPECT_EQ(TJsonBrObject::ValueToJson(lista), "[1, \"x\", null]");
  ASSERT_NE(JsonDataOf(lista), nullptr);
  EXPECT_EQ(JsonDataOf(lista)->FVKind, TJsonTypeKind::jtkArray);
}

// The grammar of RFC 8259, and member names without quotes: what it does not allow is an error with its
// reason and the 1-based position of the character that broke it, and leaves the entity as it was.
TEST(Json, SoOQueARfcAceita)
{
  struct {
    const char* json;
    const char* erro; // nullptr: valid
  } casos[] = {
      {"{\"codigo\":1}{\"codigo\":2}", "Conteúdo após o fim do documento na posição 13"},
      {"{\"codigo\":1} x", "Conteúdo após o fim do documento na posição 14"},
      {"{\"codigo\":1}]", "Conteúdo após o fim do documento na posição 13"},
      // a name unquoted: "$", a letter or "_" first, directly followed by ":" or "="
      {"{1a:1}", "Nome de membro esperado na posição 2"},
      {"{a :1}", "Esperado ':' na posição 3"},
      {"{a-b:1}", "Esperado ':' na posição 3"},
      {"{codigo", "Objeto não terminado na posição 8"},
      {"{a:1}", nullptr},
      {"{a=1, $b:2, _c=3, d9:\"x\"}", nullptr},
      {"{'codigo':1}", "Nome de membro esperado na posição 2"},
      {"{\"codigo\"=1}", "Esperado ':' na posição 10"},
      {"{\"codigo\":1,}", "Nome de membro esperado na posição 13"},
      {"{\"livre\":[01]}", "Número com zero à esquerda na posição 12"},
      {"{\"livre\":[-01]}", "Número com zero à esquerda na posição 13"},
      {"{\"livre\":[1.]}", "Número inválido na posição 13"},
      {"{\"livre\":[.5]}", "Caractere inesperado na posição 11"},
      {"{\"livre\":[+1]}", "Caractere inesperado na posição 11"},
      {"{\"livre\":[1e]}", "Número inválido na posição 13"},
      {"{\"livre\":[-]}", "Número inválido na posição 12"},
      {"{\"livre\":[0x10]}", "Esperado ',' ou ']' na posição 12"},
      {"{\"livre\":[1,]}", "Caractere inesperado na posição 13"},
      {"{\"livre\":[1e999]}", "Número fora do intervalo na posição 11"},
      {"{\"livre\":True}", "Caractere inesperado na posição 10"},
      {"{\"livre\":nul}", "Valor inválido na posição 13"},
      {"{\"nome\":\"a\\qb\"}", "Escape inválido na posição 12"},
      {"{\"nome\":\"a\\'b\"}", "Escape inválido na posição 12"},
      {"{\"nome\":\"a\\u00G1\"}", "Escape \\u inválido na posição 15"},
      {"{\"nome\":\"a\tb\"}", "Caractere de controle em texto na posição 11"},
      {"{\"nome\":\"a\nb\"}", "Caractere de controle em texto na posição 11"},
      {"{\"nome\":\"a\x01\"}", "Caractere de controle em texto na posição 11"},
      {"{\"desconhecido\":\"a\tb\"}", "Caractere de controle em texto na posição 19"},
      {"{\"codigo\":\f1}", "Caractere inesperado na posição 11"},
      {"{\"codigo\":1", "Objeto não terminado na posição 12"},
      {"", "Documento vazio na posição 1"},
      {" \t\r\n{\"codigo\" : 7 , \"livre\":[0, -0, 0.5, -1.5e-3, 1E+5, 2e-1]}\r\n ", nullptr},
      {"{\"nome\":\"\\/\\b\\f\\n\\r\\t\\\"\\\\\\u00e7\"}", nullptr},
  };
  for (const auto& c : casos) {
    TTodosTipos e;
    e.Codigo = 42;
    e.Nome = "antes";
    const QString json = QString::fromUtf8(c.json);
    if (!c.erro) {
      e.Parse(json);
      EXPECT_TRUE(ParseJson(json).error.isEmpty()) << c.json;
      continue;
    }
    try {
      e.Parse(json);
      ADD_FAILURE() << "sem erro: " << c.json;
    } catch (const EJsonBrException& ex) {
      EXPECT_EQ(ex.Message(), "JSON inválido para TTodosTipos: " + QString::fromUtf8(c.erro)) << c.json;
    }
    EXPECT_EQ(e.Codigo, 42) << c.json;
    EXPECT_EQ(e.Nome, "antes") << c.json;
    EXPECT_FALSE(ParseJson(json).error.isEmpty()) << c.json;
    EXPECT_FALSE(TJsonBr::Object().JsonToObject(&e, json)) << c.json;
    if (!json.isEmpty()) {
      EXPECT_EQ(TJsonBr::JsonToObjectList("[" + json + "]", TTodosTipos::Meta()), nullptr) << c.json;
    }
  }
  TTodosTipos e;
  e.Parse(QString::fromUtf8(casos[std::size(casos) - 1].json));
  EXPECT_EQ(e.Nome, QString::fromUtf8("/\b\f\n\r\t\"\\ç"));
  // Unquoted names are read as quoted ones.
  e.Parse(QStringLiteral("{codigo:7, nome=\"sem aspas\"}"));
  EXPECT_EQ(e.Codigo, 7);
  EXPECT_EQ(e.Nome, QStringLiteral("sem aspas"));
  const TJsonParseResult r = ParseJson(QStringLiteral("{a=1, $b:2}"));
  ASSERT_TRUE(r.error.isEmpty());
  EXPECT_EQ(TJsonBrObject::DataToJson(*r.data), "{\"a\":1, \"$b\":2}");
  EXPECT_EQ(TJsonBr::JsonToObjectList("[{\"coditem\":1}] x", TItemTeste::Meta()), nullptr);
  EXPECT_EQ(ParseJson("[1] [2]").error, "Conteúdo após o fim do documento na posição 5");
}

// Money is read from the digits of the text, never through a double: four decimals kept, the fifth rounded
// half away from zero, the limits raise.
// The station's locale writes decimals with a comma: numbers beyond a double's range are still told
// apart by the C library, which must not stop at the point.
// The writer's numbers keep the point whatever the station's locale.
TEST(Json, EscritaDeNumerosSobLocalidadeBrasileira)
{
  const auto e = Cheio();
  const QString semLocalidade = TJsonBr::ObjectToJsonString(e.get());
  const bvtest::LocalidadeBrasileira br;
  const QString json = TJsonBr::ObjectToJsonString(e.get());
  EXPECT_EQ(json, semLocalidade);
  for (const char* numero : {":1234.5", ":-12345.6789", ":0.1", ":0.0015"})
    EXPECT_TRUE(json.contains(QLatin1String(numero))) << numero << " in " << json.toStdString();
}

TEST(Json, NumerosForaDoIntervaloSobLocalidadeBrasileira)
{
  const bvtest::LocalidadeBrasileira br;
  EXPECT_EQ(ParseJson(QStringLiteral("[1.5e999]")).error.isEmpty(), false);
  EXPECT_EQ(ParseJson(QStringLiteral("[-2.5e400]")).error.isEmpty(), false);
  const QString longo = QStringLiteral("[") + QString(310, u'9') + QStringLiteral(".5]");
  EXPECT_EQ(ParseJson(longo).error.isEmpty(), false);
  const auto pequeno = ParseJson(QStringLiteral("[2.5e-999]"));
  ASSERT_TRUE(pequeno.error.isEmpty()) << pequeno.error.toStdString();
  TTodosTipos e;
  e.Parse(QStringLiteral("{\"peso\":1.25e2}"));
  EXPECT_EQ(e.Peso, 125);
}

TEST(Json, MoedaLidaExataDoTexto)
{
  struct {
    const char* valor;
    int64_t raw; // INT64_MIN: an error
  } casos[] = {
      {"123456789012.3456", 1234567890123456},
      {"-123456789012.3456", -1234567890123456},
      {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
      {"922337203685477.5808", INT64_MIN},
      {"9223372036854775807", INT64_MIN},
      {"0.00005", 1},
      {"-0.00005", -1},
      {"0.000049999", 0},
      {"1.99995", 20000},
      {"12", 120000},
      {"1.5e3", 15000000},
      {"1234.5E-4", 1235},
      {"1e30", INT64_MIN},
      {"\"12,5\"", 125000},
      {"null", 0},
  };
  for (const auto& c : casos) {
    for (const char* membro : {"valor", "ncurr"}) {
      TTodosTipos e;
      e.Valor = Currency(7);
      const QString json = QString("{\"%1\":%2}").arg(membro, c.valor);
      if (c.raw == INT64_MIN) {
        EXPECT_THROW(e.Parse(json), Exception) << json.toStdString();
        EXPECT_EQ(e.Valor, Currency(7));
        continue;
      }
      ASSERT_NO_THROW(e.Parse(json)) << json.toStdString();
      if (QLatin1String(membro) == QLatin1String("valor")) {
        EXPECT_EQ(e.Valor.Raw(), c.raw) << json.toStdString();
      } else if (QLatin1String(c.valor) == QLatin1String("null")) {
        EXPECT_FALSE(e.NCurr.HasValue());
      } else {
        EXPECT_EQ(e.NCurr.Value().Raw(), c.raw) << json.toStdString();
      }
    }
  }
  TTodosTipos a, b;
  a.Valor = Currency::FromRaw(1234567890123456);
  a.NCurr = Currency::FromRaw(-std::numeric_limits<int64_t>::max());
  b.Parse(a.ToJSON());
  EXPECT_EQ(b.Valor, a.Valor);
  EXPECT_EQ(b.NCurr, a.NCurr);
}

// A date text that is no date is an error naming the property; the empty text and null are no date.
TEST(Json, DataQueNaoEDataEErro)
{
  for (const char* membro : {"dia", "hora", "momento", "ndata", "nhora", "nmomento"}) {
    for (const char* ruim : {"\"2024-13-45 99:99:99\"", "\"ontem\"", "\"2024-02-30\"", "\"31/02/2024\"",
                             "45000", "true", "{}"}) {
      TTodosTipos e;
      e.Codigo = 42;
      const QString json = QString("{\"codigo\":1,\"%1\":%2}").arg(membro, ruim);
      try {
        e.Parse(json);
        ADD_FAILURE() << "sem erro: " << json.toStdString();
      } catch (const Exception& ex) {
        EXPECT_TRUE(ex.Message().startsWith("Erro no SetValue() da propriedade [", Qt::CaseInsensitive))
            << ex.what();
        EXPECT_TRUE(ex.Message().contains(QString(membro) + "]", Qt::CaseInsensitive)) << ex.what();
      }
      EXPECT_EQ(e.Codigo, 42) << json.toStdString();
    }
  }
  TTodosTipos e;
  e.Parse("{\"momento\":\"2024-03-05 14:07:09\",\"dia\":\"05/03/2024\",\"hora\":\"\",\"ndata\":\"\","
          "\"nmomento\":null}");
  EXPECT_EQ(e.Momento.Val, DT(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(e.Dia.Val, DT(2024, 3, 5));
  EXPECT_EQ(e.Hora.Val, 0.0);
  EXPECT_TRUE(e.NData.HasValue());
  EXPECT_EQ(e.NData.Value().Val, 0.0);
  EXPECT_FALSE(e.NMomento.HasValue());
}

// NaN and the infinities have no JSON form: they are written as null, so that every reader takes the text;
// a null in a list of doubles reads back as NaN.
TEST(Json, SemNumeroViraNull)
{
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  TTodosTipos e;
  e.Peso = nan;
  e.NDouble = -inf;
  e.Livre = Value(inf);
  e.Reais = {1.5, nan, inf, -inf};
  const QString j = e.ToJSON();
  for (const char* trecho :
       {"\"peso\":null", "\"ndouble\":null", "\"livre\":null", "\"Reais\":[1.5, null, null, null]"})
    EXPECT_TRUE(j.contains(trecho)) << trecho << "\n" << j.toStdString();
  EXPECT_FALSE(j.contains("NAN", Qt::CaseInsensitive) || j.contains("INF", Qt::CaseInsensitive))
      << j.toStdString();
  QJsonParseError erro;
  QJsonDocument::fromJson(j.toUtf8(), &erro);
  EXPECT_EQ(erro.error, QJsonParseError::NoError) << erro.errorString().toStdString();
  EXPECT_EQ(TJsonBrObject::ValueToJson(Value(nan)), "null");
  EXPECT_EQ(TJsonBrObject::DynArrayDoubleToJson({-inf, 2}), "[null, 2]");

  TTodosTipos b;
  b.Peso = 3;
  b.NDouble = 1.0;
  b.Parse(j);
  EXPECT_EQ(b.Peso, 0.0);
  EXPECT_FALSE(b.NDouble.HasValue());
  ASSERT_EQ(b.Reais.size(), 4);
  EXPECT_EQ(b.Reais[0], 1.5);
  EXPECT_TRUE(std::isnan(b.Reais[1]) && std::isnan(b.Reais[2]) && std::isnan(b.Reais[3]));
}

namespace {

class TLinhaJson final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Item = 0;
  Currency Valor;
};

class TClienteJson final : public TbvEntidade {
  BV_ENTIDADE
public:
  QString Nome;
  std::unique_ptr<TLinhaJson> Ultima;
  TObjectList<TLinhaJson> Compras;
};

class TPedidoJson final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Codigo = 0;
  std::unique_ptr<TClienteJson> Cliente;
  TObjectList<TLinhaJson> Linhas;
};

} // namespace

const EntityMeta& TLinhaJson::Meta()
{
  static const EntityMeta& m = entity<TLinhaJson>("TesteJson.TLinhaJson")
                                   .prop<&TLinhaJson::Item>("Item", campo("item", ""))
                                   .prop<&TLinhaJson::Valor>("Valor", campo("valor", ""))
                                   .build();
  return m;
}

const EntityMeta& TClienteJson::Meta()
{
  static const EntityMeta& m = entity<TClienteJson>("TesteJson.TClienteJson")
                                   .prop<&TClienteJson::Nome>("Nome", campo("nome", ""))
                                   .prop<&TClienteJson::Ultima>("Ultima", campo("ultima", ""))
                                   .prop<&TClienteJson::Compras>("Compras", campo("compras", ""))
                                   .build();
  return m;
}

const EntityMeta& TPedidoJson::Meta()
{
  static const EntityMeta& m = entity<TPedidoJson>("TesteJson.TPedidoJson")
                                   .prop<&TPedidoJson::Codigo>("Codigo", campo("codigo", ""))
                                   .prop<&TPedidoJson::Cliente>("Cliente", campo("cliente", ""))
                                   .prop<&TPedidoJson::Linhas>("Linhas", campo("linhas", ""))
                                   .build();
  return m;
}

namespace {
std::unique_ptr<TPedidoJson> Pedido()
{
  auto p = std::make_unique<TPedidoJson>();
  p->Codigo = 1;
  p->Cliente = std::make_unique<TClienteJson>();
  p->Cliente->Nome = "Ana";
  p->Cliente->Ultima = std::make_unique<TLinhaJson>();
  p->Cliente->Ultima->Item = 1;
  p->Cliente->Ultima->Valor = Currency(10);
  auto& compra = p->Cliente->Compras.Add(std::make_unique<TLinhaJson>());
  compra.Item = 1;
  auto& linha = p->Linhas.Add(std::make_unique<TLinhaJson>());
  linha.Item = 1;
  return p;
}
} // namespace

namespace {
class TChaveJson final : public TbvEntidade {
  BV_ENTIDADE
public:
  int32_t Primeiro = 0;
  int32_t Segundo = 0;
};
} // namespace

const EntityMeta& TChaveJson::Meta()
{
  static const EntityMeta& m =
      entity<TChaveJson>("TesteJson.TChaveJson")
          .prop<&TChaveJson::Primeiro>("Primeiro", campo("valor", ""))
          .prop<&TChaveJson::Segundo>("Segundo", campo("segundo", ""), aliasCampo("Valor"))
          .build();
  return m;
}

// A member goes to the first property whose alias, or column when it has none, it names, however often
// it comes; integers are read whole up to the limits of their property, a number beyond them is an error.
TEST(Json, MembroDaPrimeiraChaveEInteirosNosLimites)
{
  TChaveJson c;
  c.Parse("{\"valor\": 1, \"VALOR\": 2}");
  EXPECT_EQ(c.Primeiro, 2);
  EXPECT_EQ(c.Segundo, 0);

  TTodosTipos e;
  for (const int64_t limite : {std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}) {
    e.Grande = limite;
    TTodosTipos b;
    b.Parse(e.ToJSON());
    EXPECT_EQ(b.Grande, limite);
  }
  e.Parse("{\"codigo\": 2147483647}");
  EXPECT_EQ(e.Codigo, std::numeric_limits<int32_t>::max());
  e.Parse("{\"codigo\": -2147483648}");
  EXPECT_EQ(e.Codigo, std::numeric_limits<int32_t>::min());
  for (const char* fora : {"{\"codigo\": 2147483648}", "{\"codigo\": -2147483649}"}) {
    EXPECT_THROW(e.Parse(fora), Exception) << fora;
    EXPECT_EQ(e.Codigo, std::numeric_limits<int32_t>::min()) << fora;
  }
}

// A value that does not fit, or a syntax error, anywhere in the document (a nested object, a list inside it,
// after everything else) leaves the entity exactly as it was: nested objects and lists included.
TEST(Json, ErroEmQualquerNivelNaoMexeEmNada)
{
  struct {
    const char* json;
    const char* erro;
  } casos[] = {
      {"{\"cliente\":{\"nome\":\"Bia\"},\"codigo\":\"x\"}", "Erro no SetValue() da propriedade [Codigo]"},
      {"{\"codigo\":2,\"cliente\":{\"nome\":\"Bia\",\"ultima\":{\"item\":3,\"valor\":\"x\"}}}",
       "Erro no SetValue() da propriedade [Cliente]\r\nErro no SetValue() da propriedade [Ultima]\r\n"
       "Erro no SetValue() da propriedade [Valor]\r\n"},
      {"{\"codigo\":2,\"cliente\":{\"nome\":\"Bia\",\"compras\":[{\"item\":2},{\"item\":\"x\"}]}}",
       "Erro no SetValue() da propriedade [Cliente]\r\nErro no SetValue() da propriedade [Compras]\r\n"
       "Erro no SetValue() da propriedade [Item]\r\n"},
      {"{\"linhas\":[{\"item\":2}],\"cliente\":{\"compras\":[{\"item\":3}]},\"codigo\":\"x\"}",
       "Erro no SetValue() da propriedade [Codigo]"},
      {"{\"linhas\":[{\"item\":2}, 5]}",
       "Erro no SetValue() da propriedade [Linhas]\r\nJSONBrVariantData.Data(20<>JSONVariant)"},
      {"{\"cliente\":\"Bia\"}", "JSONBrVariantData.Data(258<>JSONVariant)"},
      {"{\"cliente\":{\"ultima\":{\"valor\":1e30}}}", "Estouro"},
      {"{\"codigo\":2,\"cliente\":{\"nome\":\"Bia\",\"compras\":[{\"item\":2}]},\"linhas\":[{\"item\":2}]",
       "JSON inválido para TPedidoJson: Objeto não terminado na posição 82"},
      {"{\"codigo\":\"x\",\"cliente\":{\"nome\":\"Bia\"}}{}",
       "JSON inválido para TPedidoJson: Conteúdo após"},
  };
  for (const auto& c : casos) {
    auto p = Pedido();
    const QString antes = p->ToJSON();
    try {
      p->Parse(QString::fromUtf8(c.json));
      ADD_FAILURE() << "sem erro: " << c.json;
    } catch (const Exception& ex) {
      EXPECT_TRUE(ex.Message().contains(QString::fromUtf8(c.erro))) << c.json << " -> " << ex.what();
    }
    EXPECT_EQ(p->ToJSON(), antes) << c.json;
  }

  // Valid, every level takes its values over; members absent stay, lists are appended to.
  auto p = Pedido();
  p->Parse("{\"codigo\":2,\"cliente\":{\"nome\":\"Bia\",\"ultima\":{\"item\":7},\"compras\":[{\"item\":2}]},"
           "\"linhas\":[{\"item\":3,\"valor\":1.5}]}");
  EXPECT_EQ(p->Codigo, 2);
  EXPECT_EQ(p->Cliente->Nome, "Bia");
  EXPECT_EQ(p->Cliente->Ultima->Item, 7);
  EXPECT_EQ(p->Cliente->Ultima->Valor, Currency(10));
  ASSERT_EQ(p->Cliente->Compras.Count(), 2);
  EXPECT_EQ(p->Cliente->Compras[1].Item, 2);
  ASSERT_EQ(p->Linhas.Count(), 2);
  EXPECT_EQ(p->Linhas[1].Valor, Currency(1.5));
  const QString json = p->ToJSON();
  TPedidoJson q;
  q.Parse(json); // no nested object to fill: it is not created
  EXPECT_EQ(q.Cliente, nullptr);
  EXPECT_EQ(q.Linhas.Count(), 2);
}

} // namespace test_json
