#include "TestEntities.h"
#include "persistence/jsonbr.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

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
  // Blob text: Base64 with CR LF every 76 characters, escaped.
  EXPECT_TRUE(j.contains(QRegularExpression("\"foto\":\"[A-Za-z0-9+/]{76}\\\\r\\\\n[A-Za-z0-9+/=]{60}\"")));

  TTodosTipos z;
  z.NData = TDate(0.0);
  EXPECT_TRUE(z.ToJSON().contains("\"ndata\":\"\""));
  EXPECT_EQ(TJsonBr::ObjectListToJsonString(std::vector<std::unique_ptr<TItemTeste>>{}), "[]");
}

TEST(Json, LeituraDeMembros)
{
  TTodosTipos e;
  e.Codigo = 7;
  e.Nome = "x";
  e.Peso = 3;
  e.Parse("{\"CODIGO\": 9, \"desconhecido\": [1, {\"a\": 2}], nome=\"sem aspas\", peso: null}");
  EXPECT_EQ(e.Codigo, 9);
  EXPECT_EQ(e.Nome, "sem aspas");
  EXPECT_EQ(e.Peso, 0.0);
  e.Parse("{\"codigo\": null, \"nome\": null}");
  EXPECT_EQ(e.Codigo, 9);
  EXPECT_EQ(e.Nome, "");
  // The literal null is valid and changes nothing.
  e.Parse("null");
  EXPECT_EQ(e.Codigo, 9);
  // Lists are appended to.
  e.Parse("{\"itens\":[{\"coditem\":1}]}");
  e.Parse("{\"itens\":[{\"coditem\":2}, {\"coditem\":3}]}");
  ASSERT_EQ(e.Itens.Count(), 3);
  EXPECT_EQ(e.Itens[2].Coditem, 3);
  // Unicode escapes with surrogate pairs.
  e.Parse("{\"nome\":\"\\u00e9\\ud83d\\ude00\\/\"}");
  EXPECT_EQ(e.Nome, QString::fromUtf8("é😀/"));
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
